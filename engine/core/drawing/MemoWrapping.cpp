// MemoWrapping.cpp: the line-wrapping algorithm of text objects and the syllable points of the
// word break.
#include "engine/core/drawing/MemoWrapping.h"

#include "platform/text/CaseMapping.h"
#include "platform/text/Utf8.h"

#include <algorithm>

namespace orvane {

namespace {

bool isLineBreak(char32_t c) { return c == U'\n' || c == U'\r'; }

bool isWordDelimiter(char32_t c) { return c == U' ' || c == U',' || c == U'-' || c == U'.'; }

bool isVowel(char32_t c) {
    switch (c) {
    case U'\u0401':  // Ё
    case U'\u0410':  // А
    case U'\u0415':  // Е
    case U'\u0418':  // И
    case U'\u041E':  // О
    case U'\u0423':  // У
    case U'\u042B':  // Ы
    case U'\u042D':  // Э
    case U'\u042E':  // Ю
    case U'\u042F':  // Я
        return true;
    default: return false;
    }
}

bool isSign(char32_t c) {
    return c == U'\u042A' || c == U'\u042C';  // Ъ, Ь
}

// One line of text as code points, with the byte offset where each starts, so that parts of
// it are cut from the original bytes (invalid bytes pass through unchanged).
class CodePoints {
public:
    explicit CodePoints(std::string_view text) : text_(text) {
        for (std::size_t offset = 0; offset < text.size();) {
            const text::DecodedCodePoint decoded = text::decodeCodePoint(text, offset);
            offsets_.push_back(offset);
            points_.push_back(decoded.codePoint);
            offset += std::max<std::size_t>(decoded.length, 1);
        }
        offsets_.push_back(text.size());
    }

    std::size_t size() const { return points_.size(); }
    // Code point `i`, 1-based as the wrapping counts.
    char32_t at(std::size_t i) const { return points_[i - 1]; }
    // The bytes of code points first..last (1-based, inclusive); empty when last < first.
    std::string_view part(std::size_t first, std::size_t last) const {
        if (last < first) return {};
        return text_.substr(offsets_[first - 1], offsets_[last] - offsets_[first - 1]);
    }

private:
    std::string_view text_;
    std::vector<std::size_t> offsets_;
    std::vector<char32_t> points_;
};

}  // namespace

std::vector<std::size_t> HyphenationPoints(std::u32string_view word) {
    std::vector<std::size_t> points;
    const std::size_t length = word.size();
    if (length < 4) return points;
    std::u32string upper(word);
    for (char32_t& c : upper) c = text::toUpper(c);
    auto at = [&](std::size_t k) { return upper[k - 1]; };  // 1-based
    for (std::size_t k = 2; k + 2 <= length; ++k) {
        const bool vowelHere = isVowel(at(k));
        if (vowelHere && (isVowel(at(k + 1)) || isVowel(at(k + 2)))) points.push_back(k);
        else if (!vowelHere && !isVowel(at(k + 1)) && !isSign(at(k + 1)) && isVowel(at(k + 2)))
            points.push_back(k);
    }
    return points;
}

void WrapLine(std::string_view line, std::span<const std::int32_t> advances,
              std::int32_t availableWidth, bool wordBreak, std::int32_t hyphenWidth,
              std::vector<std::string>& out) {
    const CodePoints chars(line);
    const std::size_t n = chars.size();
    // prefix[i]: the width of code points 1..i.
    std::vector<std::int64_t> prefix(n + 1, 0);
    for (std::size_t i = 1; i <= n; ++i)
        prefix[i] = prefix[i - 1] + (i - 1 < advances.size() ? advances[i - 1] : 0);
    auto width = [&](std::size_t first, std::size_t last) {
        return last < first ? std::int64_t{0} : prefix[last] - prefix[first - 1];
    };
    auto add = [&](std::size_t first, std::size_t last, std::string_view ending) {
        std::string text(chars.part(first, last));
        text += ending;
        out.push_back(std::move(text));
    };
    const std::string_view mark(&kParagraphMark, 1);

    bool hasLineBreak = false;
    for (std::size_t i = 1; i <= n && !hasLineBreak; ++i) hasLineBreak = isLineBreak(chars.at(i));
    if (!hasLineBreak && (n <= 1 || width(1, n) <= availableWidth)) {
        add(1, n, mark);
        return;
    }

    std::size_t start = 1;
    std::size_t brk = 1;
    for (std::size_t i = 1; i <= n; ++i) {
        if (isLineBreak(chars.at(i))) {
            add(start, i - 1, mark);
            while (i < n && isLineBreak(chars.at(i))) ++i;
            start = i;
            brk = i;
            if (isLineBreak(chars.at(i))) return;  // the line ended in line breaks
        }
        const char32_t c = chars.at(i);
        // A first character wider than the line stays on it: it cannot go anywhere else.
        if (c != U' ' && i > start && width(start, i) > availableWidth) {
            bool hyphenated = false;
            if (wordBreak) {
                std::u32string word;
                for (std::size_t k = brk + 1; k <= n && !isWordDelimiter(chars.at(k)); ++k)
                    word += chars.at(k);
                std::size_t accepted = 0;
                for (const std::size_t point : HyphenationPoints(word)) {
                    if (width(start, brk + point) + hyphenWidth > availableWidth) break;
                    accepted = point;
                }
                if (accepted != 0) {
                    brk += accepted;
                    i = brk;
                    hyphenated = true;
                }
            }
            // No blank since the start of the output line: cut at the overflowing character.
            if (!hyphenated && brk == start) brk = i;
            if (hyphenated) {
                add(start, brk, "-");
            } else if (chars.at(brk) == U' ') {
                add(start, brk - 1, {});
            } else {
                add(start, brk - 1, {});
                --brk;
            }
            start = brk + 1;
            brk = start;
        }
        if (chars.at(i) == U' ') brk = i;
    }
    if (start <= n) add(start, n, mark);
}

}  // namespace orvane
