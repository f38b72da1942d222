// TerminalProgress.h: what the tool's long jobs (building a report, writing an export) share at
// a terminal: a progress line redrawn in place on standard error, and Ctrl-C asking the job to
// stop instead of ending the process, so that nothing half-written is left behind.
#pragma once

#include <signal.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace orvane::tool {

// A line on standard error, redrawn in place, ended with a line break when the object goes.
// Draws nothing unless `shown` (the tool is not quiet and standard error is a terminal).
class ProgressLine {
public:
    explicit ProgressLine(bool shown);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Replaces the line with `text` ("orvane: " is put before it).
    void show(const std::string& text);
    // Seconds since the line was made.
    double seconds() const;
    bool shown() const noexcept { return shown_; }

private:
    using Clock = std::chrono::steady_clock;
    bool shown_;
    bool drawn_ = false;
    std::size_t width_ = 0;
    Clock::time_point start_;
};

// For the life of the object, Ctrl-C (SIGINT) is only noted; the job asks interrupted().
class InterruptCatcher {
public:
    InterruptCatcher();
    ~InterruptCatcher();
    InterruptCatcher(const InterruptCatcher&) = delete;
    InterruptCatcher& operator=(const InterruptCatcher&) = delete;

    // True once Ctrl-C was pressed.
    static bool interrupted();

private:
    struct sigaction previous_ {};
};

}  // namespace orvane::tool
