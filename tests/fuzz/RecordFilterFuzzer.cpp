// RecordFilterFuzzer.cpp: a libFuzzer target that feeds arbitrary text to the database layer's
// filter (parsing, then testing a few records with every kind of value and a Null).
//
// Filter texts come from report files (a table's or query's Filter property), so no text may
// crash the parser, overflow its stack or make matching run away: it filters, or it is refused
// with a DatabaseError.
//
// Build and run: see tests/fuzz/CMakeLists.txt.
#include "platform/db/DatabaseError.h"
#include "platform/db/RecordFilter_p.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using orvane::db::DbValue;

constexpr std::array<std::string_view, 5> kFieldNames = {"Name", "Amount", "Born", "Paid", "Note"};

const std::array<std::array<DbValue, 5>, 3>& records() {
    static const std::array<std::array<DbValue, 5>, 3> rows = {{
        {DbValue::fromString("Müller"), DbValue::fromFloat(12.5), DbValue::fromDate(45000.25),
         DbValue::fromBoolean(true), DbValue::null()},
        {DbValue::fromString("a*b%c_d?"), DbValue::fromInteger(-7), DbValue::fromDate(0),
         DbValue::fromBoolean(false), DbValue::fromString(std::string(300, 'x'))},
        {DbValue::fromString(""), DbValue::fromCurrency(123456), DbValue::null(), DbValue::null(),
         DbValue::fromLargeInt(1LL << 40)},
    }};
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const orvane::db::RecordFilter filter(
            text, [](std::string_view name) -> std::optional<int> {
                for (std::size_t i = 0; i < kFieldNames.size(); ++i)
                    if (name == kFieldNames[i]) return static_cast<int>(i);
                return std::nullopt;
            });
        for (const auto& row : records()) {
            filter.matches([&](int index) { return row.at(static_cast<std::size_t>(index)); },
                           [&](int index) {
                               const DbValue& value = row.at(static_cast<std::size_t>(index));
                               return value.kind() == DbValue::Kind::String ? value.asString()
                                                                            : std::string("1");
                           });
        }
    } catch (const orvane::db::DatabaseError&) {
        // A refused filter is a fine outcome.
    }
    return 0;
}
