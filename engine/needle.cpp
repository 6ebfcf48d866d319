/*
 * Finds the first window of a block that holds the text, by testing two bytes of many windows at
 * once. The constructor picks the last two places of the text and the file bytes accepted there;
 * find then passes one position q through ever narrower loops, each going on where the one before
 * stopped. A window that passes both tests is a candidate only, and occurs_at decides.
 */
#include "needle.h"

#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#define NEEDLE_X86 1
#endif

// Only the pointer to the text is kept, so the text must outlive the needle.
Needle::Needle(const UCHAR *text, size_t length, bool ignore_case) : text_(text), m_(length), nocase_(ignore_case)
{
    // An empty text has no last byte: m_ - 1 would wrap round. find turns such a needle down
    // before it uses the places.
    if (m_ == 0) return;
    at1_ = m_ - 1;
    // A text of one byte has both places at 0, so the same byte is tested twice.
    at2_ = m_ > 1 ? m_ - 2 : m_ - 1;
    cases_of(text_[at1_], one_);
    cases_of(text_[at2_], two_);
}

void Needle::cases_of(UCHAR c, UCHAR (&bytes)[2]) const
{
    bytes[0] = c;
    bytes[1] = nocase_ && c >= 'A' && c <= 'Z' ? static_cast<UCHAR>(c - 'A' + 'a') : c;
}

#if NEEDLE_X86
// The windows from p on whose two tried bytes match, one bit each.
__attribute__((target("avx2"))) inline unsigned matches32(const UCHAR *first, const UCHAR *second, __m256i a0,
                                                          __m256i a1, __m256i b0, __m256i b1)
{
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(first));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(second));
    const __m256i both = _mm256_and_si256(_mm256_or_si256(_mm256_cmpeq_epi8(x, a0), _mm256_cmpeq_epi8(x, a1)),
                                          _mm256_or_si256(_mm256_cmpeq_epi8(y, b0), _mm256_cmpeq_epi8(y, b1)));
    // Unsigned, so that a match in window 31, the top bit, is not spread over the upper half when
    // find32 widens the mask.
    return static_cast<unsigned>(_mm256_movemask_epi8(both));
}

__attribute__((target("avx2"))) size_t Needle::find32(const UCHAR *data, size_t last, size_t &q) const
{
    const __m256i a0 = _mm256_set1_epi8(static_cast<char>(one_[0])), a1 = _mm256_set1_epi8(static_cast<char>(one_[1]));
    const __m256i b0 = _mm256_set1_epi8(static_cast<char>(two_[0])), b1 = _mm256_set1_epi8(static_cast<char>(two_[1]));
    // Locals, so that the loop keeps them in registers: q and the members
    // could change behind each other's back for all the compiler knows.
    const UCHAR *first = data + at1_, *second = data + at2_;
    size_t p = q;
    // 64 windows a turn, as two halves, so that the loop's own work is paid
    // once for both.
    for (; p <= last && last - p >= 63; p += 64) {
        uint64_t bits = matches32(first + p, second + p, a0, a1, b0, b1) |
                        static_cast<uint64_t>(matches32(first + p + 32, second + p + 32, a0, a1, b0, b1)) << 32;
        // The lowest bit is the earliest window, and each turn clears it, so the first candidate
        // that holds the text is the first occurrence.
        for (; bits != 0; bits &= bits - 1) {
            const size_t start = p + static_cast<size_t>(__builtin_ctzll(bits));
            if (occurs_at(data + start)) return start;
        }
    }
    // With n = 100 and m_ = 5, last is 95: the loop above takes windows 0 to 63, this one 64 to
    // 95, and p ends at 96, past last.
    for (; p <= last && last - p >= 31; p += 32) {
        for (unsigned bits = matches32(first + p, second + p, a0, a1, b0, b1); bits != 0; bits &= bits - 1) {
            const size_t start = p + static_cast<size_t>(__builtin_ctz(bits));
            if (occurs_at(data + start)) return start;
        }
    }
    q = p;
    return NONE;
}

size_t Needle::find16(const UCHAR *data, size_t last, size_t &q) const
{
    const __m128i a0 = _mm_set1_epi8(static_cast<char>(one_[0])), a1 = _mm_set1_epi8(static_cast<char>(one_[1]));
    const __m128i b0 = _mm_set1_epi8(static_cast<char>(two_[0])), b1 = _mm_set1_epi8(static_cast<char>(two_[1]));
    const UCHAR *first = data + at1_, *second = data + at2_;
    size_t p = q;
    // p <= last comes first because the unsigned difference would wrap; 15 more windows must fit
    // for both loads to stay within data.
    for (; p <= last && last - p >= 15; p += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(first + p));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(second + p));
        const __m128i both = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(x, a0), _mm_cmpeq_epi8(x, a1)),
                                           _mm_or_si128(_mm_cmpeq_epi8(y, b0), _mm_cmpeq_epi8(y, b1)));
        for (auto bits = static_cast<unsigned>(_mm_movemask_epi8(both)); bits != 0; bits &= bits - 1) {
            const size_t start = p + static_cast<size_t>(__builtin_ctz(bits));
            if (occurs_at(data + start)) return start;
        }
    }
    q = p;
    return NONE;
}
#endif

size_t Needle::find(const UCHAR *data, size_t n, size_t from) const
{
    // Must come before n - m_, which would wrap for a block shorter than the text.
    if (m_ == 0 || n < m_) return NONE;
    const size_t last = n - m_;
    size_t q = from;
#if NEEDLE_X86
    // The wide loop leaves fewer than 32 windows to the narrow one, which
    // leaves fewer than 16 to the loop of one window at a time.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        if (const size_t start = find32(data, last, q); start != NONE) return start;
    if (const size_t start = find16(data, last, q); start != NONE) return start;
#endif
    // Takes the windows left over. A from beyond last runs no loop and gives NONE.
    for (; q <= last; ++q) {
        const UCHAR x = data[q + at1_], y = data[q + at2_];
        if ((x == one_[0] || x == one_[1]) && (y == two_[0] || y == two_[1]) && occurs_at(data + q)) return q;
    }
    return NONE;
}
