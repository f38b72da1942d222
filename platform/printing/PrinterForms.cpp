// PrinterForms.cpp: bin codes for a spooler's input slots.
#include "platform/printing/PrinterForms.h"

#include "platform/text/CaseMapping.h"

#include <algorithm>
#include <array>
#include <set>

namespace orvane::printing {

namespace {

// Several keywords may share one code, as "Top" and "Upper" both give 1.
struct WellKnownSlot {
    std::string_view keyword;
    std::int32_t code;
};

// Input slot names as spoolers spell them, with the platform's bin code of each.
constexpr std::array<WellKnownSlot, 19> kWellKnownSlots{{
    {"Upper", 1},          {"Top", 1},
    {"OnlyOne", 1},        {"Lower", 2},
    {"Bottom", 2},         {"Middle", 3},
    {"Manual", 4},         {"ManualFeed", 4},
    {"Envelope", 5},       {"EnvelopeManual", 6},
    {"EnvManual", 6},      {"Auto", 7},
    {"AutoSelect", 7},     {"Tractor", 8},
    {"SmallFormat", 9},    {"LargeFormat", 10},
    {"LargeCapacity", 11}, {"Cassette", 14},
    {"FormSource", 15},
}};

// A linear scan ignoring case that returns the first matching code. No entry uses 0, so 0 means no
// match.
std::int32_t wellKnownCode(std::string_view keyword) {
    for (const WellKnownSlot& slot : kWellKnownSlots) {
        if (text::equalsIgnoreCase(slot.keyword, keyword)) return slot.code;
    }
    return 0;
}

}  // namespace

// For example, {"Tray1", "upper", "Top"} gives 257, 1, 258: "Tray1" is not well known, "upper"
// matches "Upper", and "Top" also maps to 1, which is already taken.
std::vector<std::int32_t> binCodesForSlots(const std::vector<std::string>& keywords) {
    std::vector<std::int32_t> codes;
    codes.reserve(keywords.size());
    std::set<std::int32_t> taken;
    std::int32_t nextOwnCode = kFirstDriverBinCode;
    for (const std::string& keyword : keywords) {
        std::int32_t code = wellKnownCode(keyword);
        if (code == 0 || !taken.insert(code).second) code = nextOwnCode++;
        codes.push_back(code);
    }
    return codes;
}

}  // namespace orvane::printing
