/*
 * Opens web addresses in an external program, or passes them to a handler when one is set. Open
 * checks the address, starts the configured command with the address as its last argument and
 * reports whether the program could be run. Started process ids stay in shared state until a later
 * Open or a Wait collects them.
 */
#include "engine/net/Browser.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <functional>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// The engine's browser command and the programs it started that were not collected yet.
struct BrowserState {
    std::vector<std::string> argv{"xdg-open"};
    std::function<void(const std::string&)> handler;
    std::vector<int> pids;
    // WNOHANG collects only programs that have ended, so shutdown does not wait for an open
    // browser.
    ~BrowserState() {
        std::erase_if(pids, [](int pid) { return waitpid(pid, nullptr, WNOHANG) == pid; });
    }
};

BrowserState& S() { return Subsystem<BrowserState>(); }
std::vector<std::string>& Command() { return S().argv; }
std::vector<int>& Children() { return S().pids; }

// Only web addresses go to the browser program: other schemes (file:, javascript:, smb:, ...)
// and bare paths could open local files or start other programs.
constexpr std::string_view kSchemes[] = {"http://", "https://"};

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool WebScheme(std::string_view url) {
    for (auto scheme : kSchemes)
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

// Also rejects control characters and DEL; spaces and bytes above 127 pass.
bool Acceptable(std::string_view url) {
    if (!WebScheme(url)) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
    return true;
}

// Collects programs that have ended, so none is left as a zombie.
void Reap() {
    std::erase_if(Children(), [](int pid) { return waitpid(pid, nullptr, WNOHANG) == pid; });
}

}  // namespace

// The first entry is the program, searched for in PATH, and the rest are its leading arguments.
void Browser::SetCommand(std::vector<std::string> argv) { Command() = std::move(argv); }
void Browser::SetHandler(std::function<void(const std::string&)> handler) { S().handler = std::move(handler); }
const std::vector<std::string>& Browser::command() { return Command(); }

// Returns the process id, 0 when the handler took the address, or -1 on failure.
int Browser::Open(std::string_view url) {
    Reap();
    if (!Acceptable(url)) {
        Log::Error("Browser: refusing to open \"" + std::string(url) + "\"");
        return -1;
    }
    if (S().handler) {
        S().handler(std::string(url));
        return 0;
    }
    if (Command().empty()) {
        Log::Error("Browser: no command configured");
        return -1;
    }
    // A copy, so the address is not added to the stored command.
    std::vector<std::string> args = Command();
    args.emplace_back(url);
    std::vector<char*> argv;
    // Pointers are taken only after args is complete, since adding to it could move the strings.
    // execvp needs the null entry as end marker.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The child reports a failed exec through a pipe that closes on a successful one.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(report[0]);
        // Runs without a shell, so the address stays one argument. It returns only on failure.
        execvp(argv[0], argv.data());
        int err = errno;
        (void)!write(report[1], &err, sizeof err);
        // Skips exit handlers and buffered output inherited from the parent.
        _exit(127);
    }
    // Must precede the read: while the parent holds a write end, the pipe never reports its end.
    close(report[1]);
    if (pid < 0) {
        close(report[0]);
        Log::Error("Browser: cannot start a process: " + std::string(std::strerror(errno)));
        return -1;
    }
    int err = 0;
    ssize_t n;
    // Blocks until the child's exec succeeds, giving 0 bytes, or its error number arrives.
    do n = read(report[0], &err, sizeof err);
    while (n < 0 && errno == EINTR);
    close(report[0]);
    if (n == sizeof err) {
        // The child is already exiting, so it is collected here and never listed.
        waitpid(pid, nullptr, 0);
        Log::Error("Browser: cannot run \"" + args[0] + "\": " + std::strerror(err));
        return -1;
    }
    Children().push_back(pid);
    return pid;
}

// Blocks until the program ends and returns its exit code. The result is -1 if a signal ended it
// or if an earlier Open already collected it.
int Browser::Wait(int pid) {
    int status = 0;
    pid_t r;
    do r = waitpid(pid, &status, 0);
    while (r < 0 && errno == EINTR);
    // Removed because the system may reuse a collected id.
    std::erase(Children(), pid);
    if (r != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace eng
