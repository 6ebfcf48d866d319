/*
 * Turns the picture's character rows into SVG text with one path per colour, both made by the same
 * run scan. Characters other than the two marks draw nothing and so stay transparent.
 */
#include "svg_file.h"

#include <cstring>

namespace {

// One path of every run of pixels drawn with `mark`.
std::string runs_path(const POINTERRES &picture, char mark)
{
    std::string d;
    for (int y = 0; y < picture.cy; ++y) {
        const char *row = picture.rows[y];
        // A null row counts as empty and a short one ends early, so the scan never reads past a
        // row's end.
        const int length = row != nullptr ? static_cast<int>(strnlen(row, picture.cx)) : 0;
        for (int x = 0; x < length;) {
            if (row[x] != mark) {
                ++x;
                continue;
            }
            int end = x;
            while (end < length && row[end] == mark)
                ++end;
            // Row 2 holding "..##" gives "M2 2h2v1h-2z": right along the run, down one, back, and
            // closed.
            d += "M" + std::to_string(x) + " " + std::to_string(y) + "h" + std::to_string(end - x) + "v1h-" +
                 std::to_string(end - x) + "z";
            x = end;
        }
    }
    return d;
}

} // namespace

std::string svg_of(const POINTERRES &picture)
{
    const std::string cx = std::to_string(picture.cx), cy = std::to_string(picture.cy);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           cx + "\" height=\"" + cy + "\" viewBox=\"0 0 " + cx + " " + cy +
           "\" shape-rendering=\"crispEdges\">\n"
           "<path fill=\"#000000\" d=\"" +
           runs_path(picture, '#') +
           "\"/>\n"
           "<path fill=\"#ffffff\" d=\"" +
           runs_path(picture, 'o') +
           "\"/>\n"
           "</svg>\n";
}
