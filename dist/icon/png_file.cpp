/*
 * Builds the whole PNG in memory as one string: the raster becomes scanlines, these are wrapped in
 * a zlib stream, and chunks frame the result after the signature. Adler-32 covers the scanlines
 * before wrapping, CRC-32 each chunk's type and data afterwards.
 */
#include "png_file.h"

#include <array>
#include <cstdint>

namespace {

void put32(std::string &out, uint32_t value)
{
    // Highest byte first, as PNG and the zlib checksum need: 258 gives the bytes 0, 0, 1, 2.
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

uint32_t crc32(const std::string &bytes)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t adler32(const std::string &bytes)
{
    uint32_t a = 1, b = 0;
    for (unsigned char byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// Length, type, data, and the CRC of type and data.
void chunk(std::string &out, const char *type, const std::string &data)
{
    put32(out, static_cast<uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    put32(out, crc32(body));
}

// A zlib stream of stored blocks, each at most 65,535 bytes.
std::string zlib_stored(const std::string &data)
{
    std::string out = "\x78\x01";
    size_t at = 0;
    // Tested at the end so that empty data still gets one final block. With 70,000 bytes the first
    // block takes 65,535 and is not last; the second takes 4,465 and is.
    do {
        const size_t length = std::min<size_t>(data.size() - at, 65535);
        const bool last = at + length == data.size();
        out += static_cast<char>(last ? 1 : 0);
        // Block lengths go low byte first, unlike put32, and are followed by their complement; the
        // 65,535 cap keeps them within two bytes.
        out += static_cast<char>(length & 0xFF);
        out += static_cast<char>(length >> 8);
        out += static_cast<char>(~length & 0xFF);
        out += static_cast<char>((~length >> 8) & 0xFF);
        out.append(data, at, length);
        at += length;
    } while (at < data.size());
    put32(out, adler32(data));
    return out;
}

} // namespace

std::string png_of(const Raster &raster)
{
    std::string header;
    put32(header, static_cast<uint32_t>(raster.width));
    put32(header, static_cast<uint32_t>(raster.height));
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    header += std::string("\x08\x04\x00\x00\x00", 5); // 8 bits, grey and alpha, deflate, no filter, no interlace

    // Each row after its filter byte, 0: no filter.
    std::string scanlines;
    for (int y = 0; y < raster.height; ++y) {
        scanlines += '\0';
        for (int x = 0; x < raster.width; ++x) {
            scanlines += static_cast<char>(raster.at(x, y).grey);
            scanlines += static_cast<char>(raster.at(x, y).alpha);
        }
    }

    std::string out = "\x89PNG\r\n\x1a\n";
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", zlib_stored(scanlines));
    chunk(out, "IEND", "");
    return out;
}
