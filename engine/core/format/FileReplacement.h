// FileReplacement.h: writing a whole file so that a failure never leaves it half-written.
//
// The bytes go to a new file in the target's directory, are flushed to the disk, and the new
// file then takes the target's name in one rename. Until that rename the target is untouched;
// after it, it holds every byte. An existing target's permission bits carry over; a new file
// gets the usual ones (0666 less the process's umask).
//
// Used by the engine's stored formats (report files, templates, dictionaries, prepared
// reports). Not here: reading files.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

// Replaces (or creates) `fileName` with `bytes`. Throws EStreamError naming the file when it
// cannot be written; any temporary file is removed then.
void WriteFileReplacing(const std::string& fileName, std::string_view bytes);

}  // namespace orvane
