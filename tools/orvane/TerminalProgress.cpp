// TerminalProgress.cpp: the progress line and Ctrl-C of the tool's long jobs.
#include "tools/orvane/TerminalProgress.h"

#include <csignal>
#include <iostream>

namespace orvane::tool {
namespace {

// Written by onInterrupt and read by interrupted(); volatile sig_atomic_t is the type a signal
// handler may write.
volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void onInterrupt(int) { g_interrupted = 1; }

}  // namespace

ProgressLine::ProgressLine(bool shown) : shown_(shown), start_(Clock::now()) {}

ProgressLine::~ProgressLine() {
    if (drawn_) std::cerr << '\n';
}

void ProgressLine::show(const std::string& text) {
    if (!shown_) return;
    const std::string line = "orvane: " + text;
    // Pads with spaces up to the widest line drawn so far, so a shorter line covers the old one's
    // tail: after a 26-character line, a 24-character one gets 2 spaces.
    std::cerr << '\r' << line << std::string(width_ > line.size() ? width_ - line.size() : 0, ' ')
              << std::flush;
    if (line.size() > width_) width_ = line.size();
    drawn_ = true;
}

double ProgressLine::seconds() const {
    return std::chrono::duration<double>(Clock::now() - start_).count();
}

InterruptCatcher::InterruptCatcher() {
    // Cleared so that an earlier Ctrl-C does not stop this job.
    g_interrupted = 0;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_);
}

InterruptCatcher::~InterruptCatcher() { sigaction(SIGINT, &previous_, nullptr); }

bool InterruptCatcher::interrupted() { return g_interrupted != 0; }

}  // namespace orvane::tool
