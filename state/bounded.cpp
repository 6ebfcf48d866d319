/*
 * Every writer here is given the destination's whole size, NUL included. textcat appends by
 * handing textcpy the room left after the text, and textfmt_path calls textfmt directly when
 * nothing needs cutting or the buffer is too small to cut well.
 */
#include "bounded.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

char *textcpy(char *dst, size_t size, const char *src)
{
    if (size == 0) return dst;
    size_t n = strnlen(src, size - 1);
    // memmove, so that src may overlap dst.
    memmove(dst, src, n);
    dst[n] = '\0';
    return dst;
}

char *textcat(char *dst, size_t size, const char *src)
{
    size_t used = strnlen(dst, size);
    if (used < size) textcpy(dst + used, size - used, src);
    return dst;
}

char *textcat_doubled(char *dst, size_t size, const char *src)
{
    size_t at = strnlen(dst, size);
    // Leaves room for a doubled quote and the NUL: with size 8 and at 5, the pair takes bytes 5
    // and 6.
    for (const char *c = src; *c != '\0' && at + 2 < size; ++c) {
        if (*c == '"') dst[at++] = '"';
        dst[at++] = *c;
    }
    if (at < size) dst[at] = '\0';
    return dst;
}

char *textupper(char *text)
{
    for (char *p = text; *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - ('a' - 'A'));
    return text;
}

char *textfmt(char *dst, size_t size, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    vsnprintf(dst, size, format, args);
    va_end(args);
    return dst;
}

char *textfmt_path(char *dst, size_t size, const char *format, const char *path)
{
    constexpr char ELLIPSIS[] = "...";
    constexpr size_t CUT = sizeof ELLIPSIS - 1;
    const size_t words = strlen(format) - 2;
    const size_t length = strlen(path);
    if (size == 0 || words + length < size || size <= words + CUT + 2) return textfmt(dst, size, format, path);
    // Size 20 and "Bad %s." give words 5 and room 11: head 5, tail 6.
    const size_t room = size - 1 - words - CUT;
    const size_t head = room / 2;
    const size_t tail = room - head;
    const std::string shortened = std::string(path, head) + ELLIPSIS + (path + length - tail);
    return textfmt(dst, size, format, shortened.c_str());
}
