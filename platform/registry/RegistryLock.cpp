// The advisory lock that serialises read-modify-write of one hive.
#include "platform/registry/RegistryLock_p.h"

#include "platform/registry/RegistryError.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace orvane::registry::detail {

RegistryLock::RegistryLock(const std::filesystem::path& lockFile) {
    do {
        // O_CREAT lets the first writer create the lock file; the open is retried while a signal
        // interrupts it.
        descriptor_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    } while (descriptor_ < 0 && errno == EINTR);
    if (descriptor_ < 0) {
        throw RegistryError(lockFile, 0,
                            "cannot open the lock file: " + std::system_category().message(errno));
    }
    int result;
    do {
        // LOCK_EX blocks until no other open file holds the lock, and the call is retried after
        // signals.
        result = ::flock(descriptor_, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // errno is saved first because close may change it; the descriptor is closed here because
        // a throwing constructor runs no destructor.
        const int error = errno;
        ::close(descriptor_);
        throw RegistryError(lockFile, 0, "cannot lock: " + std::system_category().message(error));
    }
}

RegistryLock::~RegistryLock() {
    // Closing the descriptor releases the lock.
    ::close(descriptor_);
}

}  // namespace orvane::registry::detail
