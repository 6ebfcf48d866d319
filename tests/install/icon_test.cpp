// The icon drawn from the program's picture: its pixels at each size, and
// the PNG file that carries them.

#include <gtest/gtest.h>

#include "icon_raster.h"
#include "png_file.h"
#include "png_reader.h"
#include "resources.h"

namespace {

GreyAlpha source(const POINTERRES &picture, int x, int y)
{
    const char c = picture.rows[y][x];
    return c == '#' ? GreyAlpha{0, 255} : c == 'o' ? GreyAlpha{255, 255} : GreyAlpha{0, 0};
}

bool operator==(GreyAlpha a, GreyAlpha b) { return a.alpha == b.alpha && (a.alpha == 0 || a.grey == b.grey); }

std::string shown(GreyAlpha p) { return "grey " + std::to_string(p.grey) + " alpha " + std::to_string(p.alpha); }

} // namespace

// At the picture's own size and whole multiples of it, each of the
// picture's pixels becomes a square of pixels of its own colour.
TEST(IconRaster, WholeMultiplesKeepEveryPixel)
{
    for (int scale : {1, 2, 4}) {
        const int size = 32 * scale;
        const Raster raster = render_picture(pointer_eyes, size, size);
        ASSERT_EQ(raster.pixels.size(), static_cast<size_t>(size * size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_TRUE(raster.at(x, y) == source(pointer_eyes, x / scale, y / scale))
                    << "scale " << scale << " at " << x << "," << y << ": " << shown(raster.at(x, y));
    }
}

// Whatever the size, the image covers as much as the picture does: the
// alpha of all its pixels, each weighted by its area in the picture, adds
// up to the picture's, give or take each pixel's rounding.
TEST(IconRaster, EverySizeCoversWhatThePictureCovers)
{
    double picture = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            picture += source(pointer_eyes, x, y).alpha;
    for (int size : {16, 24, 48, 100}) {
        const Raster raster = render_picture(pointer_eyes, size, size);
        double image = 0;
        for (const GreyAlpha &p : raster.pixels)
            image += p.alpha;
        const double area = (32.0 / size) * (32.0 / size);
        EXPECT_NEAR(image * area, picture, 0.5 * size * size * area) << "size " << size;
    }
}

// A pixel that covers parts of several of the picture's pixels takes their
// alpha by area, and their grey by area of the opaque part alone.
TEST(IconRaster, PixelsBetweenThePicturesPixelsBlendThemByArea)
{
    const char *const checker[] = {"#o", ".#"};
    const POINTERRES two = {2, 2, 0, 0, checker};
    const char *const ragged[] = {"#", "##"};
    const POINTERRES short_row = {2, 2, 0, 0, ragged};
    struct Case {
        const char *what;
        const POINTERRES &picture;
        int size, x, y;
        GreyAlpha expected;
    } const cases[] = {
        {"all four in one pixel", two, 1, 0, 0, {85, 191}},
        {"a quarter of each in the middle", two, 3, 1, 1, {85, 191}},
        {"a corner of black alone", two, 3, 0, 0, {0, 255}},
        {"a corner of white alone", two, 3, 2, 0, {255, 255}},
        {"a corner of nothing", two, 3, 0, 2, {0, 0}},
        {"half black, half white", two, 3, 1, 0, {128, 255}},
        {"half black, half nothing", two, 3, 0, 1, {0, 128}},
        {"past a short row's end", short_row, 2, 1, 0, {0, 0}},
        {"within a short row", short_row, 2, 0, 0, {0, 255}},
    };
    for (const Case &c : cases) {
        const Raster raster = render_picture(c.picture, c.size, c.size);
        EXPECT_TRUE(raster.at(c.x, c.y) == c.expected) << c.what << ": " << shown(raster.at(c.x, c.y));
    }
}

// The PNG file is read back, by another reader, as the pixels written:
// small, at the theme's size, and larger than one stored block of 65,535
// bytes.
TEST(IconPng, ReadsBackAsItsPixels)
{
    for (int size : {1, 48, 200}) {
        const Raster raster = render_picture(pointer_eyes, size, size);
        const PngImage image = read_png(png_of(raster));
        ASSERT_TRUE(image.ok) << "size " << size << ": " << image.error;
        EXPECT_EQ(image.raster.width, size);
        EXPECT_EQ(image.raster.height, size);
        ASSERT_EQ(image.raster.pixels.size(), raster.pixels.size());
        for (size_t k = 0; k < raster.pixels.size(); ++k) {
            ASSERT_EQ(image.raster.pixels[k].grey, raster.pixels[k].grey) << "size " << size << " pixel " << k;
            ASSERT_EQ(image.raster.pixels[k].alpha, raster.pixels[k].alpha) << "size " << size << " pixel " << k;
        }
    }
}
