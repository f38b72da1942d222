// ConsolePrompt.cpp: prompts as single lines on standard error.
// Not here: deciding that there is no display (Application.cpp).
#include "platform/gui/ConsolePrompt_p.h"

#include <cstdio>

namespace orvane::gui::detail {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Bytes below 0x20 and DEL count as control characters; bytes from 0x80 up, such as UTF-8
// sequences, are kept.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// "Caption: text", or the text alone when the caption is empty.
std::string captionAndText(const std::string& caption, const std::string& text) {
    std::string line = oneReadableLine(caption);
    const std::string body = oneReadableLine(text);
    // The separator is added only when both caption and text have something left, so neither side
    // ends up with a dangling ": ".
    if (!line.empty() && !body.empty()) line += ": ";
    line += body;
    return line;
}

}  // namespace

// Splits at CR, LF or CRLF, trims spaces and tabs from each piece, drops empty pieces and joins
// the rest with " / "; "a\r\n\n  b\t" gives "a / b".
std::string oneReadableLine(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t position = 0;
    while (position <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", position);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(position, end - position);
        while (!piece.empty() && isBlank(piece.front())) piece.remove_prefix(1);
        while (!piece.empty() && isBlank(piece.back())) piece.remove_suffix(1);
        if (!piece.empty()) {
            if (!result.empty()) result += " / ";
            // Control characters left inside a piece, such as a tab between words, become spaces.
            for (char c : piece) result += isControl(static_cast<unsigned char>(c)) ? ' ' : c;
        }
        if (end == text.size()) break;
        position = end + 1;
        if (text[end] == '\r' && position < text.size() && text[position] == '\n') ++position;
    }
    return result;
}

std::string consoleLine(const MessageBoxRequest& request, int answer) {
    std::string line = captionAndText(request.caption, request.text);
    // The answer is named only when there was a choice; a single button has just one possible
    // answer.
    if (request.buttons.size() > 1) {
        line += " (answered ";
        line += messageBoxButtonName(answer);
        line += ')';
    }
    return line;
}

std::string consoleLine(const InputBoxRequest& request) {
    std::string line = captionAndText(request.caption, request.prompt);
    line += " (answered \"";
    // The default text is reported as the answer.
    line += oneReadableLine(request.defaultText);
    line += "\")";
    return line;
}

void writeConsoleLine(const std::string& line) {
    // The break is appended first so that line and break go out in one write, and the flush shows
    // them at once.
    const std::string withBreak = line + '\n';
    std::fwrite(withBreak.data(), 1, withBreak.size(), stderr);
    std::fflush(stderr);
}

}  // namespace orvane::gui::detail
