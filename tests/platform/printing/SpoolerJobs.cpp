// SpoolerJobs.cpp: asks the test scheduler for its ended jobs over IPP through libcups.
#include "tests/platform/printing/SpoolerJobs.h"

#include <cups/cups.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <thread>

namespace orvane::testing {

// Returns CUPS_SERVER exactly as set, or an empty string when it is unset. The output and spool
// paths below are both derived from this value's parent directory.
std::string testSchedulerSocket() {
    const char* server = std::getenv("CUPS_SERVER");
    return server != nullptr ? server : "";
}

// The output file sits beside the socket. With CUPS_SERVER=/tmp/s/cups.sock this gives /tmp/s/out.
// With the variable unset, the parent of "" is empty, so the result is the relative path "out".
std::filesystem::path testQueueOutput() {
    return std::filesystem::path(testSchedulerSocket()).parent_path() / "out";
}

// Sends one IPP Get-Jobs request for the test queue and rebuilds each job from the flat attribute
// list of the answer.
std::vector<SpoolerJob> endedJobs() {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    const std::string uri = std::string("ipp://localhost/printers/") + kTestQueue;
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    // The scheduler shows a job's name only to its owner.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    // In IPP, "completed" asks for every job in a terminal state. Cancelled and aborted jobs are
    // therefore listed too, which is why each job's state is kept.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "completed");
    static const char* const kAttributes[] = {"job-id", "job-name", "copies", "job-state"};
    // The count 4 must stay equal to the number of entries in kAttributes.
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr,
                  kAttributes);
    // cupsDoRequest frees the request itself, so only the response is deleted below.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (response == nullptr)
        throw std::runtime_error(std::string("the test scheduler does not answer: ") +
                                 cupsLastErrorString());

    std::vector<SpoolerJob> jobs;
    SpoolerJob job;
    // A response lists its jobs as runs of job-group attributes separated by other attributes.
    // flush ends the run being built. It keeps the job only if a job-id was seen, then resets to
    // the defaults, so a job that omits "copies" reports 1.
    const auto flush = [&] {
        if (job.id != 0) jobs.push_back(job);
        job = SpoolerJob();
    };
    for (ipp_attribute_t* a = ippFirstAttribute(response); a != nullptr;
         a = ippNextAttribute(response)) {
        // Unnamed separator attributes and attributes of other groups both mark the boundary of a
        // job.
        if (ippGetGroupTag(a) != IPP_TAG_JOB || ippGetName(a) == nullptr) {
            flush();
            continue;
        }
        const std::string name = ippGetName(a);
        // Attribute names outside these four are ignored.
        if (name == "job-id") job.id = ippGetInteger(a, 0);
        else if (name == "job-name") job.title = ippGetString(a, 0, nullptr);
        else if (name == "copies") job.copies = ippGetInteger(a, 0);
        else if (name == "job-state") job.state = ippGetInteger(a, 0);
    }
    // The last job has no separator after it, so it is flushed here.
    flush();
    ippDelete(response);
    return jobs;
}

int lastEndedJobId() {
    int last = 0;
    // No ended jobs gives 0, so a later wait for ids above it accepts any job.
    for (const SpoolerJob& job : endedJobs()) last = std::max(last, job.id);
    return last;
}

// Polls every 100 ms until the deadline. It returns the first job above previousJobId in
// endedJobs' order, and nothing if the deadline passes first.
std::optional<SpoolerJob> waitForEndedJob(int previousJobId, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        for (const SpoolerJob& job : endedJobs()) {
            if (job.id > previousJobId) return job;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

// Each pass rebuilds the list from a fresh query, so a job is never counted twice. The result can
// hold more than count jobs, or fewer on timeout, and is empty when timeout is zero because the
// loop never runs.
std::vector<SpoolerJob> waitForEndedJobs(int previousJobId, std::size_t count,
                                         std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<SpoolerJob> jobs;
    while (std::chrono::steady_clock::now() < deadline) {
        jobs.clear();
        for (const SpoolerJob& job : endedJobs())
            if (job.id > previousJobId) jobs.push_back(job);
        if (jobs.size() >= count) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::sort(jobs.begin(), jobs.end(),
              [](const SpoolerJob& a, const SpoolerJob& b) { return a.id < b.id; });
    return jobs;
}

// The spool name pads the id to five digits. Job 42 becomes d00042-001, the first document of that
// job. The 32-byte buffer holds any int.
std::filesystem::path spooledDocument(int jobId) {
    char name[32];
    std::snprintf(name, sizeof name, "d%05d-001", jobId);
    return std::filesystem::path(testSchedulerSocket()).parent_path() / "spool" / name;
}

// Counts "/Type /Page" entries in the raw bytes, with any whitespace allowed between the two
// names. The lookahead drops "/Type /Pages" tree nodes, so only page objects written as plain text
// are counted.
int pdfPageCount(const std::string& bytes) {
    static const std::regex kPageObject(R"(/Type\s*/Page(?![a-zA-Z]))");
    return static_cast<int>(std::distance(
        std::sregex_iterator(bytes.begin(), bytes.end(), kPageObject), std::sregex_iterator()));
}

}  // namespace orvane::testing
