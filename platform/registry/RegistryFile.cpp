// Reading and atomically replacing a hive file, with the hive's lock held across a change.
#include "platform/registry/RegistryFile.h"

#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryLimits.h"
#include "platform/registry/RegistryLock_p.h"
#include "platform/registry/RegistryText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace orvane::registry {

namespace {

std::string systemErrorText(int error) { return std::system_category().message(error); }

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor() {
        // A negative descriptor means either a failed open or one already closed by closeNow, so
        // nothing is closed twice.
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const noexcept { return descriptor_; }
    // Closes now and reports the error of close(), which can be the first sign of a failed write.
    int closeNow() noexcept { return ::close(std::exchange(descriptor_, -1)) == 0 ? 0 : errno; }

private:
    int descriptor_;
};

// Repeats open() while a signal interrupts it; any other failure returns -1 with errno set for the
// caller.
int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int descriptor;
    do {
        descriptor = ::open(path, flags, mode);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// The file's bytes, or nullopt when there is no file.
std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    FileDescriptor file(openRetrying(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        // A missing file is an empty hive, not an error.
        if (errno == ENOENT) return std::nullopt;
        throw RegistryError(path, 0, "cannot open: " + systemErrorText(errno));
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        throw RegistryError(path, 0, "cannot read: " + systemErrorText(errno));
    }
    if (!S_ISREG(status.st_mode)) throw RegistryError(path, 0, "not a regular file");
    const auto tooLarge = [&] {
        return RegistryError(
            path, 0, "the file is larger than " + std::to_string(limits::kMaxFileSize) + " bytes");
    };
    // Checked before allocating, so an oversized file is refused without reserving its size in
    // memory.
    if (static_cast<std::uintmax_t>(status.st_size) > limits::kMaxFileSize) throw tooLarge();

    std::string bytes;
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    while (true) {
        // Read one byte past the expected end to notice a file that grew meanwhile.
        if (filled == bytes.size()) {
            // Example: a 100-byte file fills the buffer, which then grows to 4196; the next read
            // returns 0 and the buffer is cut back to 100.
            if (bytes.size() > limits::kMaxFileSize) throw tooLarge();
            bytes.resize(bytes.size() + 4096);
        }
        const ssize_t count = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw RegistryError(path, 0, "cannot read: " + systemErrorText(errno));
        }
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
    }
    // Catches a file that grew past the limit after fstat.
    if (filled > limits::kMaxFileSize) throw tooLarge();
    bytes.resize(filled);
    return bytes;
}

// write() may take fewer bytes than asked, so the loop resumes with the rest.
void writeAll(int descriptor, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            throw RegistryError(path, 0, "cannot write: " + systemErrorText(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

// A name for a temporary file beside `path` that no other writer in any process picks.
std::filesystem::path temporaryPathBeside(const std::filesystem::path& path) {
    // Atomic so that threads get distinct numbers; the process ID keeps processes apart.
    static std::atomic<unsigned long> counter{0};
    return path.parent_path() / ("." + path.filename().string() + ".tmp-" +
                                 std::to_string(::getpid()) + "-" + std::to_string(++counter));
}

// Makes the rename itself durable; file systems that cannot sync a directory are left alone.
void syncDirectory(const std::filesystem::path& directory) {
    FileDescriptor handle(openRetrying(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Failures are ignored because the rename has already succeeded.
    if (handle.get() >= 0) ::fsync(handle.get());
}

// Replaces `path` with `bytes`: a temporary file, flushed, renamed over the old file.
void replaceFile(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path temporary = temporaryPathBeside(path);
    FileDescriptor file(
        openRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.get() < 0) {
        throw RegistryError(temporary, 0, "cannot create: " + systemErrorText(errno));
    }
    try {
        // A file its owner made private stays private.
        struct stat previous {};
        // When there is no old file, stat fails and the umask-derived mode stays.
        if (::stat(path.c_str(), &previous) == 0 &&
            ::fchmod(file.get(), previous.st_mode & 07777) != 0) {
            throw RegistryError(temporary, 0, "cannot set permissions: " + systemErrorText(errno));
        }
        writeAll(file.get(), bytes, temporary);
        // Flushed before the rename so that the name never points at contents not yet on disk.
        if (::fsync(file.get()) != 0) {
            throw RegistryError(temporary, 0, "cannot flush: " + systemErrorText(errno));
        }
        // Closed explicitly so that a close error is reported; the destructor would discard it.
        if (const int error = file.closeNow(); error != 0) {
            throw RegistryError(temporary, 0, "cannot close: " + systemErrorText(error));
        }
        // A rename within one directory replaces the file in one step, so readers see the whole
        // old text or the whole new one.
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            throw RegistryError(path, 0, "cannot replace: " + systemErrorText(errno));
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        // The temporary file has already been unlinked, so a failure leaves the hive file as it
        // was.
        throw;
    }
    syncDirectory(path.parent_path());
}

}  // namespace

// Made absolute once, so a later change of the current directory does not move the hive.
RegistryFile::RegistryFile(std::filesystem::path filePath, Hive hive)
    : path_(std::filesystem::absolute(filePath)), hive_(hive) {}

std::filesystem::path RegistryFile::lockPath() const {
    std::filesystem::path lock = path_;
    lock += ".lock";
    return lock;
}

RegistryTree RegistryFile::load() const {
    const std::optional<std::string> bytes = readWholeFile(path_);
    if (!bytes) return RegistryTree();
    return parseHiveText(*bytes, hive_, path_);
}

void RegistryFile::update(const std::function<void(RegistryTree&)>& change) const {
    const std::filesystem::path directory = path_.parent_path();
    std::error_code error;
    // Created before the lock is taken, because the lock file lives in this directory.
    std::filesystem::create_directories(directory, error);
    if (error) {
        throw RegistryError(directory, 0,
                            "cannot create the registry directory: " + error.message());
    }
    // Held until update returns or throws, covering the read, the change and the replacement.
    const detail::RegistryLock lock(lockPath());

    const std::optional<std::string> original = readWholeFile(path_);
    // Parsed before `change` runs, so a damaged hive throws here and is never rewritten.
    RegistryTree tree = original ? parseHiveText(*original, hive_, path_) : RegistryTree();
    change(tree);
    const std::string text = formatHiveText(tree, hive_);
    // Without a file, only a non-empty tree is written, so a change that adds nothing creates no
    // file; with a file, identical text skips the write.
    const bool unchanged = original ? *original == text : tree.empty();
    if (!unchanged) replaceFile(path_, text);
}

}  // namespace orvane::registry
