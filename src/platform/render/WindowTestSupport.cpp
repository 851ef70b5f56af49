#include "platform/render/WindowTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern char** environ;

namespace Engine::Render::TestSupport {

namespace {

class VirtualDisplay {
public:
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }

    std::string Start(std::string& why) {
        if (const char* display = std::getenv("DISPLAY"); display && *display) return display;
        std::string xvfb;
        for (const char* c : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
            if (access(c, X_OK) == 0) xvfb = c;
        if (xvfb.empty()) {
            why = "no DISPLAY and no Xvfb installed";
            return {};
        }
        // Xvfb picks a free display itself and writes its number to the descriptor given, so
        // tests started side by side never share (or fight over) one.
        int fds[2];
        if (pipe(fds) != 0) {
            why = "no pipe for Xvfb";
            return {};
        }
        std::vector<std::string> args = {xvfb, "-displayfd",   "3",         "-screen",
                                         "0",  "1600x1600x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // The read end goes first: it is often descriptor 3 itself, and closing it after the
        // dup2 would close the very descriptor Xvfb is told to write to.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            why = "Xvfb could not be started";
            return {};
        }
        // The number arrives once the server is ready; it gets ten seconds (an outside process:
        // no manual clock can drive it).
        std::string number;
        pollfd poller{fds[0], POLLIN, 0};
        while (poll(&poller, 1, 10000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number.push_back(c);
        }
        close(fds[0]);
        if (!number.empty()) {
            pid_ = pid;
            return ":" + number;
        }
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        why = "Xvfb did not start";
        return {};
    }

private:
    pid_t pid_ = 0;
};

}  // namespace

std::string DisplayForWindowTests(std::string& why) {
    static VirtualDisplay display;
    static std::string reason;
    static const std::string name = display.Start(reason);
    why = reason;
    return name;
}

}  // namespace Engine::Render::TestSupport
