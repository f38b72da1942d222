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
    // The destructor closes the descriptor only if it is still owned here, and deletes the file
    // unless keep was called.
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
    // After keep and release, the destructor neither closes nor deletes, which is how the
    // constructor below hands both over to TrgFileReplacement.
    void keep() { kept_ = true; }
    // Hands the open descriptor over: it is not closed here any more.
    void release() { fd_ = -1; }

private:
    std::string path_;
    int fd_;
    bool kept_ = false;
};

[[noreturn]] void fail(const std::string& fileName, int error) {
    throw EStreamError("Cannot write file \"" + fileName + "\": " + std::strerror(error));
}

// The name is the target's name plus a random 48-bit hex suffix, so it lies in the target's
// directory. O_EXCL never reuses an existing name; a clash retries, any other error throws at
// once, and 100 clashes in a row throw EEXIST.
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

TrgFileReplacement::TrgFileReplacement(const std::string& fileName) : fileName_(fileName) {
    // A missing name is refused before any file is created.
    if (fileName.empty()) throw EStreamError("Cannot write a file without a name");
    TemporaryFile temporary = createBeside(fileName);
    struct stat existing {};
    // Only the mode bits of an existing regular file are copied; a failing fchmod is ignored and
    // the new file keeps its creation mode.
    if (::stat(fileName.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(temporary.fd(), existing.st_mode & 07777);
    temporary.keep();  // this object removes it from now on
    path_ = temporary.path();
    fd_ = temporary.fd();
    temporary.release();
}

TrgFileReplacement::~TrgFileReplacement() {
    if (fd_ >= 0) ::close(fd_);
    // The new file is deleted whenever Commit did not finish, including when its close or rename
    // failed.
    if (!committed_) ::unlink(path_.c_str());
}

void TrgFileReplacement::Write(std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. EINTR
    // retries, and any other error throws, leaving the partial file for the destructor to delete.
    while (left > 0) {
        const ssize_t written = ::write(fd_, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            fail(fileName_, errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

void TrgFileReplacement::Commit() {
    // fsync runs before the rename so the new name never points at data that is not yet on disk.
    if (::fsync(fd_) != 0) fail(fileName_, errno);
    const int fd = fd_;
    // fd_ is cleared before close so the destructor does not close the descriptor a second time
    // even when close fails.
    fd_ = -1;
    if (::close(fd) != 0) fail(fileName_, errno);
    if (::rename(path_.c_str(), fileName_.c_str()) != 0) fail(fileName_, errno);
    committed_ = true;
}

void WriteFileReplacing(const std::string& fileName, std::string_view bytes) {
    // If Write or Commit throws, the destructor of `file` deletes the new file and the target is
    // left untouched.
    TrgFileReplacement file(fileName);
    file.Write(bytes);
    file.Commit();
}

}  // namespace orvane
