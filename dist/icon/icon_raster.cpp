#include "icon_raster.h"

#include <algorithm>
#include <cstring>

namespace {

// As the X11 driver draws a picture: '#' black, 'o' white, anything else
// (and whatever lies past a short row) transparent.
GreyAlpha source_pixel(const POINTERRES &picture, int x, int y)
{
    const char *row = picture.rows[y];
    if (row == nullptr || static_cast<size_t>(x) >= strnlen(row, picture.cx)) return {0, 0};
    if (row[x] == '#') return {0, 255};
    if (row[x] == 'o') return {255, 255};
    return {0, 0};
}

// How much of source cell k (scaled to [k * out, (k + 1) * out)) lies in
// output cell j (at [j * in, (j + 1) * in)), in units where the output cell
// is `in` long.
long overlap(int k, int j, int in, int out)
{
    const long begin = std::max<long>(static_cast<long>(k) * out, static_cast<long>(j) * in);
    const long end = std::min<long>(static_cast<long>(k + 1) * out, static_cast<long>(j + 1) * in);
    return std::max<long>(end - begin, 0);
}

uint8_t rounded(long long numerator, long long denominator)
{
    return static_cast<uint8_t>((numerator + denominator / 2) / denominator);
}

} // namespace

Raster render_picture(const POINTERRES &picture, int width, int height)
{
    Raster raster{width, height, std::vector<GreyAlpha>(static_cast<size_t>(width) * height, GreyAlpha{0, 0})};
    if (picture.cx == 0 || picture.cy == 0 || picture.rows == nullptr) return raster;
    const int cx = picture.cx, cy = picture.cy;
    const long long area = static_cast<long long>(cx) * cy;
    for (int y = 0; y < height; ++y) {
        // The source rows and columns an output pixel touches.
        const int top = y * cy / height, bottom = std::min(((y + 1) * cy + height - 1) / height, cy);
        for (int x = 0; x < width; ++x) {
            const int left = x * cx / width, right = std::min(((x + 1) * cx + width - 1) / width, cx);
            long long alpha = 0, light = 0;
            for (int sy = top; sy < bottom; ++sy)
                for (int sx = left; sx < right; ++sx) {
                    const long long weight = overlap(sx, x, cx, width) * overlap(sy, y, cy, height);
                    const GreyAlpha p = source_pixel(picture, sx, sy);
                    alpha += weight * p.alpha;
                    light += weight * p.alpha * p.grey;
                }
            // Grey is averaged over the opaque part only, so that a black
            // edge against transparency stays black, only fainter.
            raster.pixels[static_cast<size_t>(y) * width + x] =
                alpha == 0 ? GreyAlpha{0, 0} : GreyAlpha{rounded(light, alpha), rounded(alpha, area)};
        }
    }
    return raster;
}
