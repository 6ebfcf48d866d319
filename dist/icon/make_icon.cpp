// Writes the program's icon for the desktop's icon theme, from the same
// picture the program shows:
//   make_icon png SIZE FILE   a SIZE by SIZE PNG image
//   make_icon svg FILE        the scalable SVG image

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "icon_raster.h"
#include "png_file.h"
#include "resources.h"
#include "svg_file.h"

namespace {

int usage()
{
    fprintf(stderr, "usage: make_icon png SIZE FILE | make_icon svg FILE\n");
    return 2;
}

int write(const char *path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (out) return 0;
    fprintf(stderr, "make_icon: cannot write %s\n", path);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && strcmp(argv[1], "png") == 0) {
        char *end = nullptr;
        const long size = strtol(argv[2], &end, 10);
        if (*end != '\0' || size < 1 || size > 1024) return usage();
        const int side = static_cast<int>(size);
        return write(argv[3], png_of(render_picture(pointer_eyes, side, side)));
    }
    if (argc == 3 && strcmp(argv[1], "svg") == 0) return write(argv[2], svg_of(pointer_eyes));
    return usage();
}
