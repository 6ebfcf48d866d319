// BMsearch against the plain form of its loop: one window at a time,
// compared from the right, moved by the skip table, over blocks that keep
// the last bytes of the block before. Whatever BMsearch does to be quick,
// it must give the same result and the same found-text lines as this loop
// on every file and text.

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine.h"
#include "engine_fixture.h"
#include "ids.h"
#include "state.h"

namespace {

constexpr size_t BLOCK = 31744;

struct Outcome {
    SHORT result;
    std::vector<std::string> lines;
    bool operator==(const Outcome &) const = default;
};

void PrintTo(const Outcome &o, std::ostream *os)
{
    *os << "result " << o.result << ", " << o.lines.size() << " found-text lines";
    for (const std::string &line : o.lines)
        *os << "\n  " << testing::PrintToString(line);
}

std::string found_line(const std::string &data, size_t q)
{
    std::string line(80, ' ');
    line.replace(0, 9, "-------> ");
    const size_t from = q > 30 ? q - 30 : 0;
    for (size_t k = 0; k < 60 && from + k < data.size(); ++k)
        line[9 + k] = data[from + k];
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::replace(line.begin(), line.end(), '\0', ' ');
    return line;
}

// The loop in its plain form.
Outcome plain_search(const std::string &file, const std::string &text, bool nocase, bool display)
{
    UCHAR table[256];
    BMinit(text.c_str(), table);
    const auto *T = reinterpret_cast<const UCHAR *>(text.data());
    const size_t m = text.size();
    auto at = [nocase](char byte) {
        const auto c = static_cast<UCHAR>(byte);
        return nocase && c >= 'a' && c <= 'z' ? static_cast<UCHAR>(c - 'a' + 'A') : c;
    };
    Outcome out{1, {}};
    bool found = false;
    std::string data;
    for (size_t offset = 0;;) {
        const size_t got = std::min(BLOCK, file.size() - offset);
        data += file.substr(offset, got);
        offset += got;
        const size_t n = data.size();
        for (size_t e = m - 1; e < n;) {
            size_t j = m - 1, k = e;
            while (at(data[k]) == T[j] && j > 0) {
                --j;
                --k;
            }
            if (at(data[k]) == T[j]) {
                if (!display) return out;
                out.lines.push_back(found_line(data, k));
                found = true;
                e += k > 0 ? table[at(data[k - 1])] : 1;
                continue;
            }
            const UCHAR c = at(data[k]);
            if (k == e)
                e += table[c];
            else
                e = table[c] == 1 ? e + 1 : k + m;
        }
        ++out.result;
        if (got < BLOCK) break;
        data.erase(0, n - std::min(m - 1, n));
    }
    if (!found) out.result = 0;
    return out;
}

// Random files and texts: few distinct bytes so that windows match in part
// and occurrences overlap, both cases of letters, NULs and line feeds in the
// file, and the text planted whole, in other cases and spoilt by one byte,
// also across the boundaries of blocks.
class Cases {
public:
    explicit Cases(unsigned seed) : random_(seed) {}

    std::string text()
    {
        static const std::vector<std::string> alphabets = {
            "A", "AB", "ABa", "aAbB", "ABC", "xyzXYZ\x80\xff 01", "needleNEEDLE42"};
        alphabet_ = alphabets[below(alphabets.size())];
        static const size_t lengths[] = {1, 2, 3, 4, 5, 7, 8, 15, 16, 17, 31, 32, 33, 64, 100, 118, 119};
        const size_t m = below(3) == 0 ? 1 + below(119) : lengths[below(std::size(lengths))];
        // Some texts repeat a short piece, as ABAB does.
        const size_t period = below(2) == 0 ? 1 + below(4) : m;
        std::string text;
        for (size_t k = 0; k < m; ++k)
            text += k < period ? pick() : text[k - period];
        return text;
    }

    std::string contents(const std::string &text)
    {
        static const size_t sizes[] = {
            0, 1, 10, 100, 200, BLOCK - 100, BLOCK, BLOCK + 1, BLOCK + 150, 2 * BLOCK, 2 * BLOCK + 77, 3 * BLOCK - 5};
        std::string file(sizes[below(std::size(sizes))] + below(40), ' ');
        // The file's own bytes: the text's alphabet with NULs and line feeds,
        // or now and then anything at all.
        const std::string bytes = below(5) == 0 ? std::string() : alphabet_ + std::string("\0\n", 2);
        for (char &c : file)
            c = bytes.empty() ? static_cast<char>(below(256)) : bytes[below(bytes.size())];
        const size_t plants = below(12);
        for (size_t p = 0; p < plants && text.size() <= file.size(); ++p) {
            std::string piece = text;
            if (below(2) == 0)
                for (char &c : piece)
                    if (below(2) == 0 && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) c ^= 0x20;
            if (below(3) == 0) piece[below(piece.size())] = pick();
            size_t at = below(file.size() - piece.size() + 1);
            // Across or beside a block boundary, the place that most needs it.
            const size_t boundary = BLOCK * (1 + below(3));
            if (below(2) == 0 && boundary < file.size())
                at = std::min(boundary - below(piece.size() + 2), file.size() - piece.size());
            file.replace(at, piece.size(), piece);
        }
        return file;
    }

    size_t below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

private:
    char pick() { return alphabet_[below(alphabet_.size())]; }

    std::mt19937 random_;
    std::string alphabet_;
};

class PlainSearch : public testing::Test {
protected:
    void SetUp() override { map_drives("C=" + tree.root(), tree.root()); }
    void TearDown() override { reset_state(); }

    Outcome scan(const std::string &text, bool nocase, bool display)
    {
        caseflag = nocase;
        displayflag = display;
        WinSendDlgItemMsg(window.hwnd(), IDD_LIST, LM_DELETEALL, MPVOID(), MPVOID());
        UCHAR table[256];
        BMinit(text.c_str(), table);
        const SHORT result = BMsearch("C:\\f.bin", text.c_str(), table, window.hwnd(), IDD_LIST);
        return {result, window.lines()};
    }

    TempTree tree;
    SearchWindow window;
};

TEST_F(PlainSearch, SameResultAndLinesOnRandomFiles)
{
    Cases cases(20240611);
    for (int n = 0; n < 300; ++n) {
        std::string text = cases.text();
        const std::string file = cases.contents(text);
        tree.file("f.bin", file);
        for (bool nocase : {false, true})
            for (bool display : {false, true}) {
                // The dialog upper-cases the text for Ignore Case; a text left
                // as typed must still be searched the same way.
                std::string searched = text;
                if (nocase && cases.below(4) != 0)
                    for (char &c : searched)
                        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
                ASSERT_EQ(scan(searched, nocase, display), plain_search(file, searched, nocase, display))
                    << "case " << n << ": " << testing::PrintToString(searched) << " in " << file.size()
                    << " bytes, ignore case " << nocase << ", found text " << display;
            }
    }
}

// The block buffer still holds the bytes of the file before: a file that
// ends one byte short of the text must not find its last byte there, at
// any place of the window among the ones looked at together.
TEST_F(PlainSearch, BytesPastTheEndNeverCount)
{
    for (const std::string &text :
         std::vector<std::string>{"Q", "QZ", "HELLO", std::string(16, 'Q') + "Z", std::string(118, 'Q') + "Z"})
        for (size_t filler = 0; filler < 40; ++filler) {
            const std::string whole = std::string(filler, 'x') + text;
            tree.file("f.bin", whole);
            scan(text, false, true);
            tree.file("f.bin", whole.substr(0, whole.size() - 1));
            ASSERT_EQ(scan(text, false, true), (Outcome{0, {}})) << text << " after " << filler << " bytes";
        }
}

} // namespace
