#include "window_manager.h"

#include <X11/Xatom.h>
#include <fcntl.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <vector>

#include "await.h"

namespace {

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
                             const std::string &home)
{
    std::vector<std::string> env = {"DISPLAY=" + display, "HOME=" + home, "PATH=/usr/bin:/bin"};
    std::vector<char *> envp;
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string name = program;
    char *argv[] = {name.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, home.c_str());
    if (posix_spawnp(&pid_, name.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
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
    kill(pid_, SIGTERM);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
}
