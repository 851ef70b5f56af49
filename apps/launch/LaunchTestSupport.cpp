/*
 * Runs a program as a child process, waits for it to end and returns its exit code with what it
 * wrote to its output streams. The fixture supplies the binary, the prefix and its own folder; the
 * process runner builds the argument and environment arrays, sends the child's output to two files
 * in that folder and reads them back after the wait. Each run truncates the same two files, so
 * runs that share a folder must follow one another.
 */
#include "LaunchTestSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

extern char** environ;

namespace Launch::TestSupport {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened yields an empty string, not an error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

RunResult RunProcess(const fs::path& binary, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, const std::string& ownPrefix,
                     const fs::path& scratch) {
    std::vector<std::string> args = {binary.string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must not change or grow until the spawn.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    // The caller's entries win over the inherited ones; no window unless a test asks; the
    // player has accepted the privacy policy unless a test takes it back.
    std::map<std::string, std::string> mine = {
        {"SDL_VIDEODRIVER", "SDL_VIDEODRIVER=dummy"},
        {"BREVANTO_ACCEPT_PRIVACY_POLICY", "BREVANTO_ACCEPT_PRIVACY_POLICY=1"}};
    auto keyOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    // Of two entries with one name the later wins; "NAME=" sets an empty value and does not remove
    // the variable.
    for (const std::string& entry : environment) mine[keyOf(entry)] = entry;
    std::vector<std::string> env;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        // The prefix test covers inherited variables only, so a caller can still pass one of the
        // application's own settings. An empty prefix would match, and drop, every inherited
        // variable.
        if (entry.rfind(ownPrefix, 0) != 0 && mine.count(keyOf(entry)) == 0) env.push_back(entry);
    }
    for (const auto& [key, entry] : mine) env.push_back(entry);
    std::vector<char*> envp;
    for (std::string& variable : env) envp.push_back(variable.data());
    envp.push_back(nullptr);

    const fs::path outFile = scratch / "stdout.txt";
    const fs::path errFile = scratch / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    // posix_spawn returns the error number itself and does not search PATH.
    const int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    RunResult result;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << args[0];
        return result;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Signal 11, for example, gives 139.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadAll(outFile);
    result.err = ReadAll(errFile);
    return result;
}

std::vector<std::string> WindowEnvironment(const std::string& display, std::vector<std::string> more) {
    std::vector<std::string> entries = {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11",
                                        "LIBGL_ALWAYS_SOFTWARE=1", "ASAN_OPTIONS=detect_leaks=0"};
    entries.insert(entries.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    return entries;
}

// root_ takes its value from rootHolder_ in the class body, so rootHolder_ must stay declared
// first.
AppRunFixture::AppRunFixture(fs::path binary, std::string ownPrefix, std::string_view folderPrefix)
    : rootHolder_(folderPrefix), binary_(std::move(binary)), ownPrefix_(std::move(ownPrefix)) {}

RunResult AppRunFixture::Run(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment) const {
    return RunProcess(binary_, arguments, environment, ownPrefix_, root_);
}

}  // namespace Launch::TestSupport
