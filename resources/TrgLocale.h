// TrgLocale.h: the process-wide text loader through which the engine fetches every caption
// and message by its numeric identifier.
//
// Asked for an identifier, the loader first offers it to the callback a host may install; a
// non-empty answer is the text. Otherwise the text is the program's own string-table text of
// that identifier (OwnStringTable.h), at most kMaxStringTextLength (1023) characters, or the
// empty string when the table holds none. A host thus translates or rewords any text without
// touching the library, and the engine never needs to know whether it did.
//
//     std::string caption = RgLocale().LoadStr(kStrError);  // "Error" unless the host answers
//
// Texts are UTF-8; lengths count characters (code points), never bytes.
//
// Threads: the engine runs on one thread, but installing or removing the callback is safe
// from any thread while texts are being loaded; a call already running keeps the callback it
// started with. A callback that itself calls LoadStr on the same thread gets the own text
// (the loader does not ask the callback again), so a host may fall back to the program's
// text from inside its callback without recursing.
//
// One instance per program image: liborvane.so and a host that both link this static library
// each hold their own RgLocale().
#pragma once

#include "resources/OwnStringTable.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace orvane::resources {

class TrgLocale {
public:
    // Answers the text of an identifier, or the empty string to leave it to the program's own
    // table. Exceptions it throws pass through LoadStr to the caller.
    using HostTextCallback = std::function<std::string(int id)>;

    TrgLocale() = default;
    TrgLocale(const TrgLocale&) = delete;
    TrgLocale& operator=(const TrgLocale&) = delete;

    // The text of `id`: the host callback's answer when it gives a non-empty one (used as
    // given), else OwnText(id).
    std::string LoadStr(int id) const;

    // The program's own text of `id`, cut to kMaxStringTextLength characters; empty when the
    // table holds no text for the id. Ignores the host callback. Views static storage.
    std::string_view OwnText(int id) const noexcept;

    // Installs the host callback, replacing any earlier one; an empty function removes it.
    void SetHostCallback(HostTextCallback callback);
    void ClearHostCallback();
    bool HasHostCallback() const;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const HostTextCallback> callback_;  // null while none is installed
};

// The process-wide loader the engine uses; it lives until the process ends.
TrgLocale& RgLocale();

// A host written in C answers through a function that writes the text as a NUL-terminated
// UTF-8 string into `buffer` (`bufferSize` bytes, room for the NUL included) and returns the
// number of bytes written, or 0 (or less) to leave the id to the program's table.
using CHostTextCallback = int (*)(int id, char* buffer, int bufferSize, void* userData);

// The buffer size a C callback receives: room for kMaxStringTextLength characters of up to 4
// bytes each, and the NUL.
inline constexpr int kCHostTextBufferSize = static_cast<int>(4 * kMaxStringTextLength + 1);

// Wraps a C callback (with the pointer it gets back on every call) as a HostTextCallback for
// SetHostCallback. The answer is read up to the first NUL and never beyond the buffer, whatever
// the callback returns; a multi-byte character cut short at its end is dropped. A null
// `callback` gives an empty function, which removes the host callback when installed.
TrgLocale::HostTextCallback makeHostTextCallback(CHostTextCallback callback, void* userData);

}  // namespace orvane::resources
