#include "window_manager.h"

#include <X11/Xatom.h>
#include <fcntl.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "await.h"
#include "exec_args.h"

namespace {

void write(const std::string &path, const std::string &text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

// Fluxbox makes the files of ~/.fluxbox that are missing, from the
// machine's defaults: every one is here, and the resource file names them.
// It would start its wallpaper setter, which shows a message box of its own
// when it finds no image program or the one it finds fails: for the
// style's background, and even for a background of none ("fbsetbg -z"),
// which only an overlay's "unset" stops. The tool bar's clock would change
// the screen from one second to the next.
std::vector<std::string> configure_fluxbox(const std::string &dir)
{
    const std::string config = dir + "/.fluxbox";
    const std::pair<const char *, const char *> files[] = {{"session.menuFile", "menu"},
                                                           {"session.keyFile", "keys"},
                                                           {"session.appsFile", "apps"},
                                                           {"session.styleFile", "style"},
                                                           {"session.styleOverlay", "overlay"},
                                                           {"session.slitlistFile", "slitlist"},
                                                           {"session.screen0.windowMenu", "windowmenu"}};
    std::string init = "session.configVersion: 13\n"
                       "session.screen0.rootCommand:\n"
                       "session.screen0.toolbar.visible: false\n"
                       "session.screen0.workspaces: 1\n";
    for (const auto &[resource, file] : files)
        init += std::string(resource) + ": " + config + "/" + file + "\n";
    write(config + "/init", init);
    // The mouse as fluxbox's own keys file binds it; no key starts a program.
    write(config + "/keys", "OnDesktop Mouse1 :HideMenus\n"
                            "OnTitlebar Mouse1 :MacroCmd {Raise} {Focus} {ActivateTab}\n"
                            "OnTitlebar Move1 :StartMoving\n"
                            "OnWindowBorder Move1 :StartMoving\n"
                            "OnLeftGrip Move1 :StartResizing bottomleft\n"
                            "OnRightGrip Move1 :StartResizing bottomright\n");
    write(config + "/menu", "[begin] (fluxbox)\n[end]\n");
    write(config + "/windowmenu", "[begin]\n[iconify]\n[raise]\n[lower]\n[close]\n[end]\n");
    write(config + "/style", "background: none\n");
    write(config + "/overlay", "background: unset\n");
    write(config + "/apps", "");
    write(config + "/slitlist", "");
    return {"fluxbox", "-rc", config + "/init"};
}

// The mouse as openbox's own rc file binds it on frames and clients; no key
// is bound, so nothing can start a program. The menu file is named in it.
const char OPENBOX_RC[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
<theme><name>Plain</name></theme>
<desktops><number>1</number></desktops>
<mouse>
<context name="Titlebar">
  <mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
</context>
<context name="Titlebar Top Right Bottom Left TLCorner TRCorner BRCorner BLCorner">
  <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
</context>
<context name="Top"><mousebind button="Left" action="Drag"><action name="Resize"><edge>top</edge></action></mousebind></context>
<context name="Left"><mousebind button="Left" action="Drag"><action name="Resize"><edge>left</edge></action></mousebind></context>
<context name="Right"><mousebind button="Left" action="Drag"><action name="Resize"><edge>right</edge></action></mousebind></context>
<context name="Bottom"><mousebind button="Left" action="Drag"><action name="Resize"><edge>bottom</edge></action></mousebind></context>
<context name="TRCorner BRCorner TLCorner BLCorner">
  <mousebind button="Left" action="Drag"><action name="Resize"/></mousebind>
</context>
<context name="Client">
  <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
  <mousebind button="Middle" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
  <mousebind button="Right" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
</context>
<context name="Iconify"><mousebind button="Left" action="Click"><action name="Iconify"/></mousebind></context>
<context name="Close"><mousebind button="Left" action="Click"><action name="Close"/></mousebind></context>
</mouse>
)";

// Openbox takes its theme from the XDG data directories; plain openbox runs
// no autostart (only its session script does).
std::vector<std::string> configure_openbox(const std::string &dir)
{
    write(dir + "/data/themes/Plain/openbox-3/themerc", "! Openbox's own defaults for every part of a frame.\n");
    write(dir + "/menu.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<openbox_menu xmlns=\"http://openbox.org/3.4/menu\"></openbox_menu>\n");
    write(dir + "/rc.xml",
          std::string(OPENBOX_RC) + "<menu><file>" + dir + "/menu.xml</file></menu>\n</openbox_config>\n");
    return {"openbox", "--sm-disable", "--config-file", dir + "/rc.xml"};
}

// A window manager names its check window on the root once it has taken it.
bool manages(const XClient &x)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    Display *display = x.display();
    bool found =
        XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False),
                           0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        count == 1;
    if (data != nullptr) XFree(data);
    return found;
}

// Its check window shows before it reads its events, and a window mapped
// while it starts may never be framed: it manages the display once it has
// framed a window of the test's own, asked again now and then.
bool frames_windows(const XClient &x)
{
    Display *display = x.display();
    const ::Window root = DefaultRootWindow(display);
    ::Window probe = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
    bool framed = await([&] {
        XMapWindow(display, probe);
        XSync(display, False);
        return await([&] { return x.parent(probe) != root; }, std::chrono::milliseconds(500));
    });
    XDestroyWindow(display, probe);
    XSync(display, False);
    return framed;
}

} // namespace

WindowManager::WindowManager(const XClient &x, const std::string &display, const std::string &program,
                             const std::string &dir)
{
    std::vector<std::string> argv = program == "fluxbox"   ? configure_fluxbox(dir)
                                    : program == "openbox" ? configure_openbox(dir)
                                                           : std::vector<std::string>{program};
    // Its home and every XDG directory lie in dir, and its PATH holds no
    // program, so that nothing it would start can run.
    std::filesystem::create_directories(dir + "/bin");
    std::vector<std::string> env = {"DISPLAY=" + display,
                                    "HOME=" + dir,
                                    "PATH=" + dir + "/bin",
                                    "XDG_CONFIG_HOME=" + dir + "/config",
                                    "XDG_CONFIG_DIRS=" + dir + "/config",
                                    "XDG_DATA_HOME=" + dir + "/data",
                                    "XDG_DATA_DIRS=" + dir + "/data",
                                    "XDG_CACHE_HOME=" + dir + "/cache",
                                    "XDG_STATE_HOME=" + dir + "/state"};
    std::vector<char *> envp = exec_args(env);
    const std::string path = "/usr/bin/" + argv.front();
    std::vector<char *> argvp = exec_args(argv);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argvp.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (pid_ <= 0) return;
    managing_ = await([&] {
                    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                        pid_ = -1;
                        return true;
                    }
                    return manages(x);
                }) &&
                pid_ > 0 && frames_windows(x);
}

WindowManager::~WindowManager()
{
    if (pid_ <= 0) return;
    // Killed outright: fluxbox's handler of SIGTERM calls Xlib, and hangs
    // for good when the signal comes in the middle of a request of its own,
    // as when the test ends right after closing a window it frames.
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
}
