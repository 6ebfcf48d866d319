// The install of this build into a prefix of its own: what lands where,
// that the programs start from there and find the installed profile, that
// the desktop entry, the manual page and the icons are what their tools
// take, and that installing again keeps the user's profile.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "icon_raster.h"
#include "png_reader.h"
#include "run_program.h"
#include "resources.h"
#include "temptree.h"

namespace fs = std::filesystem;

namespace {

struct Ran {
    int status = -1;
    std::string output; // standard output and error together
};

std::string quoted(const std::string &text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

Ran run(const std::string &command)
{
    Ran ran;
    FILE *pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return ran;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        ran.output.append(buffer, n);
    const int status = pclose(pipe);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

std::string contents(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// This build, installed with cmake into `prefix`; `environment` goes before
// the command (DESTDIR=...).
Ran install(const std::string &prefix, const std::string &environment = "")
{
    return run(environment + " " + quoted(CMAKE_COMMAND) + " --install " + quoted(FOSSIK_BUILD_DIR) + " --prefix " +
               quoted(prefix));
}

class Installed : public testing::Test {
protected:
    void SetUp() override
    {
        const Ran ran = install(prefix);
        ASSERT_EQ(ran.status, 0) << ran.output;
    }
    std::string at(const std::string &relative) const { return prefix + "/" + relative; }

    TempTree tree;
    const std::string prefix = tree.host("prefix");
};

const int ICON_SIZES[] = {16, 32, 48, 64, 128};

// Alpha pixel for pixel, and grey where a pixel shows at all.
void expect_same_pixels(const Raster &got, const Raster &expected)
{
    ASSERT_EQ(got.pixels.size(), expected.pixels.size());
    for (size_t k = 0; k < expected.pixels.size(); ++k) {
        ASSERT_EQ(got.pixels[k].alpha, expected.pixels[k].alpha) << "pixel " << k;
        if (expected.pixels[k].alpha != 0) {
            ASSERT_EQ(got.pixels[k].grey, expected.pixels[k].grey) << "pixel " << k;
        }
    }
}

std::string icon_png(int size)
{
    return "share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/fossik.png";
}

} // namespace

TEST_F(Installed, PutsEachFileInItsPlace)
{
    for (const char *program : {"bin/fossik430", "bin/fossik421", "bin/fossik221"}) {
        const fs::path path = at(program);
        EXPECT_TRUE(fs::is_regular_file(path)) << program;
        EXPECT_NE(fs::status(path).permissions() & fs::perms::others_exec, fs::perms::none) << program;
    }
    ASSERT_TRUE(fs::is_symlink(at("bin/fossik")));
    EXPECT_TRUE(fs::equivalent(at("bin/fossik"), at("bin/fossik430")));
    for (const char *file : {"bin/FOSSIK.PRO", "share/applications/fossik.desktop", "share/man/man1/fossik.1",
                             "share/icons/hicolor/scalable/apps/fossik.svg"})
        EXPECT_TRUE(fs::is_regular_file(at(file))) << file;
    for (int size : ICON_SIZES)
        EXPECT_TRUE(fs::is_regular_file(at(icon_png(size)))) << icon_png(size);
}

// Each program starts from the prefix as its own edition: 4.30 and 4.21
// tell theirs in the About box, 2.21 in its title; `fossik` is 4.30.
TEST_F(Installed, EachProgramStartsAsItsEdition)
{
    struct Case {
        const char *program;
        const char *shows;
    } const cases[] = {
        {"fossik", "msgbox \"FOSSIK Notice\" \"FOSSIK v4.30"},
        {"fossik430", "msgbox \"FOSSIK Notice\" \"FOSSIK v4.30"},
        {"fossik421", "msgbox \"FOSSIK Notice\" \"FOSSIK v4.21"},
        {"fossik221", "window \"FOSSIK v2.21\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        const Outcome r = run_program(tree, {}, "dump\nmenu 290\n",
                                      {{"PATH=" + at("bin") + ":/usr/bin:/bin"},
                                       std::chrono::milliseconds(60000),
                                       at(std::string("bin/") + c.program)});
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.starting(c.shows).empty()) << testing::PrintToString(r.lines);
    }
}

// Started through PATH from anywhere else, the program reads the profile
// beside it, whose MAXIMIZE keeps the dialog open; without the prefix on
// PATH there is no profile, and the start says so and minimises.
TEST_F(Installed, AStartThroughPathReadsTheProfileBesideThePrograms)
{
    struct Case {
        const char *what;
        std::string path;
        bool found;
    } const cases[] = {
        {"the prefix on PATH", at("bin") + ":/usr/bin:/bin", true},
        {"the prefix not on PATH", "/usr/bin:/bin", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r =
            run_program(tree, {}, "dump\n", {{"PATH=" + c.path}, std::chrono::milliseconds(60000), at("bin/fossik")});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.starting("msgbox \"FOSSIK Notice\" \"Unable to read FOSSIK.PRO").empty(), c.found)
            << testing::PrintToString(r.lines);
        ASSERT_FALSE(r.dump().empty());
        EXPECT_TRUE(r.dump()[0].starts_with(c.found ? "window \"FOSSIK\" normal " : "window \"FOSSIK\" minimized "))
            << r.dump()[0];
    }
}

// desktop-file-validate takes the entry without a word, and what it starts
// and shows are in the prefix.
TEST_F(Installed, TheDesktopEntryIsValidAndNamesTheProgramAndItsIcon)
{
    const std::string entry = at("share/applications/fossik.desktop");
    const Ran ran = run("desktop-file-validate " + quoted(entry));
    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_EQ(ran.output, "");
    std::ifstream in(entry);
    std::string exec, icon;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("Exec=")) exec = line.substr(5);
        if (line.starts_with("Icon=")) icon = line.substr(5);
    }
    EXPECT_TRUE(fs::is_symlink(at("bin/" + exec)) || fs::is_regular_file(at("bin/" + exec))) << exec;
    EXPECT_TRUE(fs::is_regular_file(at("share/icons/hicolor/48x48/apps/" + icon + ".png"))) << icon;
    EXPECT_TRUE(fs::is_regular_file(at("share/icons/hicolor/scalable/apps/" + icon + ".svg"))) << icon;
}

// man formats the page with groff's warnings on and none comes; the page
// has the parts a user looks for.
TEST_F(Installed, TheManualPageRendersWithoutWarnings)
{
    const std::string warnings = tree.host("man-warnings");
    const Ran ran = run("MANROFFSEQ= MANWIDTH=80 LC_ALL=C man -l --warnings " + quoted(at("share/man/man1/fossik.1")) +
                        " 2>" + quoted(warnings));
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(contents(warnings), "");
    for (const char *heading :
         {"NAME", "SYNOPSIS", "LOCATIONS", "KEYS", "PROFILE", "DRIVES", "DRIVERS", "EDITIONS", "ENVIRONMENT", "FILES"})
        EXPECT_NE(ran.output.find("\n" + std::string(heading) + "\n"), std::string::npos) << heading;
    for (const char *word : {"OS2_DRIVES", "PMDRIVER", "FOSSIK.PRO", "fossik221"})
        EXPECT_NE(ran.output.find(word), std::string::npos) << word;
}

// man finds the page under the name of each program.
TEST_F(Installed, EachProgramsNameFindsTheManualPage)
{
    for (const char *name : {"fossik", "fossik430", "fossik421", "fossik221"}) {
        const Ran ran = run("MANPATH=" + quoted(at("share/man")) + " MANWIDTH=80 LC_ALL=C man " + name);
        EXPECT_EQ(ran.status, 0) << name << ": " << ran.output;
        EXPECT_TRUE(ran.output.starts_with("FOSSIK(1)")) << name << ": " << ran.output.substr(0, 200);
    }
}

// pngcheck takes each PNG as a valid image of its folder's size, and each
// holds the program's picture drawn at that size.
TEST_F(Installed, EachPngIconIsAValidImageOfItsSize)
{
    for (int size : ICON_SIZES) {
        SCOPED_TRACE(icon_png(size));
        const Ran ran = run("pngcheck " + quoted(at(icon_png(size))));
        EXPECT_EQ(ran.status, 0) << ran.output;
        const std::string dimensions = "(" + std::to_string(size) + "x" + std::to_string(size) + ",";
        EXPECT_NE(ran.output.find(dimensions), std::string::npos) << ran.output;
        const PngImage image = read_png(contents(at(icon_png(size))));
        ASSERT_TRUE(image.ok) << image.error;
        expect_same_pixels(image.raster, render_picture(pointer_eyes, size, size));
    }
}

// Drawn by another program at the picture's size and twice it, the SVG
// icon is the picture, pixel for pixel.
TEST_F(Installed, TheScalableIconDrawsThePicture)
{
    for (int size : {32, 64}) {
        SCOPED_TRACE(size);
        const std::string drawn = tree.host("drawn.png");
        const Ran ran = run("rsvg-convert -w " + std::to_string(size) + " -h " + std::to_string(size) + " -o " +
                            quoted(drawn) + " " + quoted(at("share/icons/hicolor/scalable/apps/fossik.svg")));
        ASSERT_EQ(ran.status, 0) << ran.output;
        const PngImage image = read_png(contents(drawn));
        ASSERT_TRUE(image.ok) << image.error;
        EXPECT_TRUE(image.grey_only);
        expect_same_pixels(image.raster, render_picture(pointer_eyes, size, size));
    }
}

// The installed profile is the user's: installing again leaves an edited
// one as it is, and puts one back only where there is none.
TEST_F(Installed, InstallingAgainKeepsTheProfile)
{
    const std::string profile = at("bin/FOSSIK.PRO");
    const std::string shipped = contents(profile);
    ASSERT_NE(shipped, "");
    {
        std::ofstream(profile, std::ios::trunc) << "* mine\nless\nvi\n";
    }
    Ran ran = install(prefix);
    ASSERT_EQ(ran.status, 0) << ran.output;
    EXPECT_EQ(contents(profile), "* mine\nless\nvi\n");

    fs::remove(profile);
    ran = install(prefix);
    ASSERT_EQ(ran.status, 0) << ran.output;
    EXPECT_EQ(contents(profile), shipped);
}

// A staged install (DESTDIR, as packagers make) puts the profile with
// everything else below the staging folder.
TEST(StagedInstall, PutsTheProfileBelowTheStagingFolder)
{
    TempTree tree;
    const std::string stage = tree.host("stage");
    const std::string prefix = tree.host("prefix");
    const Ran ran = install(prefix, "DESTDIR=" + quoted(stage));
    ASSERT_EQ(ran.status, 0) << ran.output;
    EXPECT_TRUE(fs::is_regular_file(stage + prefix + "/bin/FOSSIK.PRO"));
    EXPECT_TRUE(fs::is_regular_file(stage + prefix + "/bin/fossik430"));
    EXPECT_FALSE(fs::exists(prefix));
}
