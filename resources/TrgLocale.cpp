// TrgLocale.cpp: the process-wide text loader (see the header).
#include "resources/TrgLocale.h"

#include "platform/text/Utf8.h"
#include "resources/OwnStringTable.h"

#include <algorithm>
#include <vector>

namespace orvane::resources {

namespace {

// Set while this thread runs a host callback, so that a LoadStr from inside it answers with
// the own text instead of asking the callback again.
thread_local bool insideHostCallback = false;

class HostCallbackScope {
public:
    HostCallbackScope() { insideHostCallback = true; }
    ~HostCallbackScope() { insideHostCallback = false; }
    HostCallbackScope(const HostCallbackScope&) = delete;
    HostCallbackScope& operator=(const HostCallbackScope&) = delete;
};

}  // namespace

std::string TrgLocale::LoadStr(int id) const {
    if (!insideHostCallback) {
        std::shared_ptr<const HostTextCallback> callback;
        {
            std::lock_guard lock(mutex_);
            callback = callback_;
        }
        if (callback) {
            HostCallbackScope scope;
            std::string answer = (*callback)(id);
            if (!answer.empty()) return answer;
        }
    }
    return std::string(OwnText(id));
}

std::string_view TrgLocale::OwnText(int id) const noexcept {
    return orvane::text::truncateToCodePointsView(ownStringText(id), kMaxStringTextLength);
}

void TrgLocale::SetHostCallback(HostTextCallback callback) {
    auto installed =
        callback ? std::make_shared<const HostTextCallback>(std::move(callback)) : nullptr;
    std::lock_guard lock(mutex_);
    callback_.swap(installed);
    // The previous callback (now in `installed`) is released after the lock, outside any
    // call that may still hold its own reference.
}

void TrgLocale::ClearHostCallback() { SetHostCallback({}); }

bool TrgLocale::HasHostCallback() const {
    std::lock_guard lock(mutex_);
    return callback_ != nullptr;
}

TrgLocale& RgLocale() {
    // Never destroyed, so that code running at process exit can still load texts.
    static TrgLocale* const locale = new TrgLocale();
    return *locale;
}

TrgLocale::HostTextCallback makeHostTextCallback(CHostTextCallback callback, void* userData) {
    if (callback == nullptr) return {};
    return [callback, userData](int id) -> std::string {
        std::vector<char> buffer(kCHostTextBufferSize, '\0');
        const int written = callback(id, buffer.data(), kCHostTextBufferSize, userData);
        if (written <= 0) return {};
        // Never past the buffer's last byte, which is kept for a NUL the host may not write.
        const std::string_view filled(
            buffer.data(), std::min(static_cast<std::size_t>(written), buffer.size() - 1));
        const std::string_view answer = filled.substr(0, filled.find('\0'));
        return std::string(orvane::text::withoutIncompleteTail(answer));
    };
}

}  // namespace orvane::resources
