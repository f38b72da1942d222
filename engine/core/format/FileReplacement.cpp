// FileReplacement.cpp: whole-file writes through a temporary file and a rename.
#include "engine/core/format/FileReplacement.h"

#include "engine/expr/EngineErrors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane {

namespace {

// Closes the descriptor and removes the temporary file unless the write completed.
class TemporaryFile {
public:
    TemporaryFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!kept_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    // Closes the descriptor; false when closing reports an error.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void keep() { kept_ = true; }

private:
    std::string path_;
    int fd_;
    bool kept_ = false;
};

[[noreturn]] void fail(const std::string& fileName, int error) {
    throw EStreamError("Cannot write file \"" + fileName + "\": " + std::strerror(error));
}

TemporaryFile createBeside(const std::string& fileName) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".tmp-%012llx",
                      static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
        std::string path = fileName + suffix;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return TemporaryFile(std::move(path), fd);
        if (errno != EEXIST) fail(fileName, errno);
    }
    fail(fileName, EEXIST);
}

}  // namespace

void WriteFileReplacing(const std::string& fileName, std::string_view bytes) {
    if (fileName.empty()) throw EStreamError("Cannot write a file without a name");
    TemporaryFile temporary = createBeside(fileName);

    struct stat existing {};
    if (::stat(fileName.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(temporary.fd(), existing.st_mode & 07777);

    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(temporary.fd(), data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            fail(fileName, errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(temporary.fd()) != 0) fail(fileName, errno);
    if (!temporary.close()) fail(fileName, errno);
    if (::rename(temporary.path().c_str(), fileName.c_str()) != 0) fail(fileName, errno);
    temporary.keep();
}

}  // namespace orvane
