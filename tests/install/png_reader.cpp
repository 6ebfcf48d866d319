/*
 * Decodes a PNG held in memory into grey and alpha pixels, giving up at the first problem with a
 * text that says why. The chunk walk checks every CRC it passes, takes size and colour type from
 * IHDR and joins the IDAT data until IEND. Only then is the joined data inflated, since it is one
 * zlib stream however it was cut up. The row filters are undone in that buffer before pixels are
 * copied out, because filtered bytes are only differences.
 */
#include "png_reader.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>

namespace {

// Big-endian, as PNG stores numbers: 00 00 01 2C gives 300. The caller makes sure that four bytes
// are there.
uint32_t get32(const std::string &bytes, size_t at)
{
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
    return v;
}

PngImage failed(const std::string &why)
{
    PngImage image;
    image.error = why;
    return image;
}

// Picks the neighbour nearest to a + b - c, ties going to a, then b. With a=50, b=60, c=52 the
// estimate is 58, at distances 8, 2 and 6, so b is taken.
int paeth(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes each row's filter in place; rows of `stride` bytes after their
// filter byte, `bpp` bytes a pixel.
bool unfilter(std::string &data, size_t rows, size_t stride, size_t bpp)
{
    for (size_t y = 0; y < rows; ++y) {
        unsigned char *row = reinterpret_cast<unsigned char *>(&data[y * (stride + 1)]);
        const unsigned char *above = y > 0 ? row - (stride + 1) : nullptr;
        const int filter = row[0];
        for (size_t x = 1; x <= stride; ++x) {
            // Left, above and above-left are already restored, as the loops run forwards; those
            // outside the image count as 0.
            const int a = x > bpp ? row[x - bpp] : 0, b = above ? above[x] : 0,
                      c = above && x > bpp ? above[x - bpp] : 0;
            int add = 0;
            switch (filter) {
            case 0:
                break;
            case 1:
                add = a;
                break;
            case 2:
                add = b;
                break;
            case 3:
                add = (a + b) / 2;
                break;
            case 4:
                add = paeth(a, b, c);
                break;
            default:
                return false;
            }
            // The sum wraps at 256, which the filters rely on: 200 + 100 gives 44.
            row[x] = static_cast<unsigned char>(row[x] + add);
        }
    }
    return true;
}

} // namespace

PngImage read_png(const std::string &bytes)
{
    if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return failed("no PNG signature");
    uint32_t width = 0, height = 0;
    int type = -1;
    std::string compressed;
    bool ended = false;
    for (size_t at = 8; !ended;) {
        if (at + 12 > bytes.size()) return failed("the file ends inside a chunk");
        const uint32_t length = get32(bytes, at);
        // The check above keeps this subtraction from wrapping below zero.
        if (length > bytes.size() - at - 12) return failed("a chunk runs past the file's end");
        const std::string kind = bytes.substr(at + 4, 4), data = bytes.substr(at + 8, length);
        // The CRC covers the kind and the data but not the length.
        const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(&bytes[at + 4]), length + 4);
        if (crc != get32(bytes, at + 8 + length)) return failed("bad CRC in " + kind);
        if (kind == "IHDR") {
            if (length != 13) return failed("IHDR of " + std::to_string(length) + " bytes");
            width = get32(data, 0);
            height = get32(data, 4);
            type = static_cast<unsigned char>(data[9]);
            if (data[8] != 8 || (type != 4 && type != 6) || data[10] != 0 || data[11] != 0 || data[12] != 0)
                return failed("not an 8-bit, non-interlaced grey-alpha or RGBA image");
        } else if (kind == "IDAT") {
            compressed += data;
        } else if (kind == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (type < 0) return failed("no IHDR");
    if (width == 0 || height == 0 || width > 4096 || height > 4096) return failed("an unlikely size");

    const size_t bpp = type == 4 ? 2 : 4, stride = width * bpp;
    // Each row has a filter byte in front: 16x16 grey-alpha needs 16 * 33 = 528 bytes.
    std::string data(height * (stride + 1), '\0');
    uLongf size = data.size();
    if (uncompress(reinterpret_cast<Bytef *>(data.data()), &size, reinterpret_cast<const Bytef *>(compressed.data()),
                   compressed.size()) != Z_OK)
        return failed("the image data does not inflate");
    // Too much data already failed in uncompress; this catches too little.
    if (size != data.size()) return failed("image data of " + std::to_string(size) + " bytes");
    if (!unfilter(data, height, stride, bpp)) return failed("an unknown row filter");

    PngImage image;
    image.ok = true;
    image.raster = Raster{static_cast<int>(width), static_cast<int>(height), {}};
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x) {
            const auto *p = reinterpret_cast<const unsigned char *>(&data[y * (stride + 1) + 1 + x * bpp]);
            if (type == 4) {
                image.raster.pixels.push_back(GreyAlpha{p[0], p[1]});
            } else {
                // One coloured pixel clears the flag for the whole image, even where it is fully
                // transparent.
                if (p[0] != p[1] || p[1] != p[2]) image.grey_only = false;
                image.raster.pixels.push_back(GreyAlpha{p[0], p[3]});
            }
        }
    return image;
}
