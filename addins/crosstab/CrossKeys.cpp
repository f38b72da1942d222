// CrossKeys.cpp: splitting, building, comparing and hashing the cross-tab table's keys.
#include "addins/crosstab/CrossKeys.h"

#include "platform/text/CaseMapping.h"

#include <algorithm>

namespace orvane {

namespace {

// A part without its trailing "+" marks, and how many there were.
struct MarkedPart {
    // A view into the part given to withoutMarks.
    std::string_view base;
    std::size_t marks;
};

MarkedPart withoutMarks(std::string_view part) {
    // "A++" gives base "A" with 2 marks; "+++" gives an empty base with 3; "" gives an empty base
    // with 0.
    const std::size_t end = part.find_last_not_of('+');
    const std::size_t baseLength = end == std::string_view::npos ? 0 : end + 1;
    return {part.substr(0, baseLength), part.size() - baseLength};
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// The parts are views into `key`, which must outlive them; "a;" gives "a" and "", and there is
// always at least one part.
std::vector<std::string_view> SplitCrossKey(std::string_view key) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = key.find(';', start);
        if (end == std::string_view::npos) {
            parts.push_back(key.substr(start));
            return parts;
        }
        parts.push_back(key.substr(start, end - start));
        start = end + 1;
    }
}

bool IsTotalKey(std::string_view key) { return key.find("+;+") != std::string_view::npos; }

// parts must hold at least level + 1 entries: for "North" and "Oslo", level 0 gives "North+;+" and
// level 1 gives "North;Oslo+;+".
std::string SubtotalKey(const std::vector<std::string_view>& parts, int level) {
    std::string key;
    for (int i = 0; i < level; ++i) {
        key += parts[static_cast<std::size_t>(i)];
        key += ';';
    }
    key += parts[static_cast<std::size_t>(level)];
    key += "+;+";
    return key;
}

// index becomes a char code, so it must lie in 0 to kMaxCrossFields for HeaderKeyIndex to read it
// back.
std::string HeaderKey(int index) { return std::string(1, static_cast<char>(index)); }

int HeaderKeyIndex(std::string_view key) {
    // Any one-byte key with a code up to kMaxCrossFields counts, whichever way it was built.
    if (key.size() != 1) return -1;
    const auto code = static_cast<unsigned char>(key[0]);
    return code <= kMaxCrossFields ? code : -1;
}

int CompareKeyParts(std::string_view a, std::string_view b) {
    const MarkedPart x = withoutMarks(a);
    const MarkedPart y = withoutMarks(b);
    // Bases are compared first; "a" and "A+" have equal bases and differ only by marks, so "a"
    // sorts first.
    if (const int result = text::compareIgnoreCase(x.base, y.base)) return result;
    return x.marks < y.marks ? -1 : (x.marks > y.marks ? 1 : 0);
}

int CompareCrossKeys(std::string_view a, std::string_view b) {
    const int headerA = HeaderKeyIndex(a);
    const int headerB = HeaderKeyIndex(b);
    if (headerA >= 0 || headerB >= 0) {
        // Two header keys order by code; headerA > headerB converts to 1 or 0.
        if (headerA >= 0 && headerB >= 0) return headerA < headerB ? -1 : (headerA > headerB);
        // A header key sorts before every key that is not one.
        return headerA >= 0 ? -1 : 1;
    }
    std::size_t startA = 0;
    std::size_t startB = 0;
    while (true) {
        // find returns npos for the last part, and clamping it to the size makes that part run to
        // the end.
        const std::size_t endA = std::min(a.find(';', startA), a.size());
        const std::size_t endB = std::min(b.find(';', startB), b.size());
        const int result =
            CompareKeyParts(a.substr(startA, endA - startA), b.substr(startB, endB - startB));
        if (result != 0) return result;
        const bool moreA = endA < a.size();
        const bool moreB = endB < b.size();
        // When the parts so far are equal and one key runs out, the shorter sorts first, so "A"
        // precedes "A;B".
        if (!moreA || !moreB) return moreA ? 1 : (moreB ? -1 : 0);
        startA = endA + 1;
        startB = endB + 1;
    }
}

bool CrossKeysEqual(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // ASCII keys are equal part by part exactly when they are equal ignoring case.
    if (isAscii(a) && isAscii(b)) return a.size() == b.size() && text::equalsIgnoreCase(a, b);
    return CompareCrossKeys(a, b) == 0;
}

std::size_t CrossKeyHash(std::string_view key) {
    // FNV-1a over the case-folded bytes; ASCII texts fold byte by byte.
    std::size_t hash = 14695981039346656037ull;
    const auto mix = [&hash](unsigned char c) {
        hash ^= c;
        hash *= 1099511628211ull;
    };
    if (isAscii(key)) {
        // Uppercase ASCII is lowered by adding 32, so keys that differ only in ASCII letter case
        // hash alike.
        for (const char c : key) mix(static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
    } else {
        // Non-ASCII keys hash the folded text, whose length may differ from the key's.
        for (const char c : text::foldCase(key)) mix(static_cast<unsigned char>(c));
    }
    return hash;
}

}  // namespace orvane
