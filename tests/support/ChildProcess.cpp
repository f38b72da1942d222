// ChildProcess.cpp: fork, exec, and read both output pipes to the end.
#include "tests/support/ChildProcess.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace orvane::testing {
namespace {

// Both pipes are drained in one loop, so a child that fills one pipe while the test reads the
// other cannot stall. A read of 0 bytes or an error closes that descriptor and sets it to -1, and
// the loop ends when both are closed.
void readBoth(int outFd, int errFd, std::string& out, std::string& err) {
    std::array<pollfd, 2> fds{{{outFd, POLLIN, 0}, {errFd, POLLIN, 0}}};
    std::array<std::string*, 2> sinks{&out, &err};
    int open = 2;
    while (open > 0) {
        // A return of 0 means 30 seconds passed with no output or end on either pipe; a negative
        // return is an error.
        if (poll(fds.data(), fds.size(), 30000) <= 0) throw std::runtime_error("tool hung");
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // poll skips negative descriptors and reports no events for them, so closed pipes are
            // passed over here as well.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

ToolResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& registryDirectory) {
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // The child's standard output and error now write into the pipes. The read ends are closed
        // so that only the parent holds them.
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(errPipe[0]);
        setenv("ORVANE_REGISTRY_DIR", registryDirectory.c_str(), 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails, so a program that cannot be started shows as exit status
        // 127.
        _exit(127);
    }
    // The parent must drop its write ends, or read would never see end of file, since a writer
    // would still be open.
    close(outPipe[1]);
    close(errPipe[1]);
    ToolResult result;
    readBoth(outPipe[0], errPipe[0], result.standardOutput, result.standardError);
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal is reported as 128 + the signal; SIGKILL (9) gives 137.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace orvane::testing
