// SpoolerJobs.h: what the private test scheduler did with the jobs sent to its queue: the
// jobs it finished, with their titles and copy counts, and the file the queue printed into.
// For the tests of the printing layer and of the engine's printer; needs CUPS_SERVER set to
// the scheduler's socket (CupsQueueFixture.cmake).
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane::testing {

inline constexpr const char* kTestQueue = "OrvaneTest";

struct SpoolerJob {
    int id = 0;
    std::string title;
    int copies = 1;  // the job states it only when more
    int state = 0;   // IPP job state: 9 completed, 7 cancelled, 8 aborted
};

// The socket of the private scheduler (CUPS_SERVER), or empty when the test runs without it.
std::string testSchedulerSocket();

// The file the test queue prints into (beside the socket).
std::filesystem::path testQueueOutput();

// Every job of the test queue that has ended, oldest first. Throws std::runtime_error when the
// scheduler does not answer.
std::vector<SpoolerJob> endedJobs();

// The highest job id the queue has ended so far (0 for none).
int lastEndedJobId();

// Waits until a job with an id above `previousJobId` has ended, for at most `timeout`, and
// returns it; nothing when none ended in time.
std::optional<SpoolerJob> waitForEndedJob(int previousJobId,
                                          std::chrono::seconds timeout = std::chrono::seconds(30));

// Waits until `count` jobs with ids above `previousJobId` have ended, for at most `timeout`,
// and returns the jobs that have (oldest first), however many that is.
std::vector<SpoolerJob> waitForEndedJobs(int previousJobId, std::size_t count,
                                         std::chrono::seconds timeout = std::chrono::seconds(30));

// The document of job `jobId` as the scheduler keeps it in its spool (the scheduler keeps the
// files of ended jobs).
std::filesystem::path spooledDocument(int jobId);

// The number of pages of a PDF document in `bytes` (its page objects).
int pdfPageCount(const std::string& bytes);

}  // namespace orvane::testing
