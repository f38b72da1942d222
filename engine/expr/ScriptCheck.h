// ScriptCheck.h: the designer's check of a script: compiles it as a build would and tells
// where the first error is, without running anything.
//
//     if (std::optional<ScriptError> error = CheckScript(lines))
//         show(error->Text());   // "Line 3/5: Need \"then\" here"
//
// Not here: compiling for a build and running (TrgInterpretator.h), the editor window.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvane {

struct ScriptError {
    int Line = 1;    // from 1, in the script as written
    int Column = 1;  // from 1, in characters
    // The compiler's message. Empty when the text at that place is no expression at all: the
    // compiler stops there without a message of its own.
    std::string Message;

    // "Line L/C: message", the form of the interpreter's error lines.
    std::string Text() const;
};

// The first error of the script `lines`, or nothing when it compiles.
std::optional<ScriptError> CheckScript(const std::vector<std::string>& lines);

}  // namespace orvane
