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

// The same, written piece by piece (an export page by page): the pieces go to the new file,
// which takes the target's name at Commit. Destroyed uncommitted, it removes the new file and
// the target stays as it was. Write and Commit throw EStreamError naming the file.
class TrgFileReplacement {
public:
    explicit TrgFileReplacement(const std::string& fileName);
    ~TrgFileReplacement();
    TrgFileReplacement(const TrgFileReplacement&) = delete;
    TrgFileReplacement& operator=(const TrgFileReplacement&) = delete;

    void Write(std::string_view bytes);
    void Commit();

private:
    std::string fileName_;
    std::string path_;  // the new file
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace orvane
