// AggregateFunctions.h: how SUM, AVG, MAX, MIN and COUNT find their band and the key of the
// cell they accumulate in.
//
// An aggregate is computed in two phases. In the aggregate-collection pass each call
// registers a key with the band whose records it sums (its aggregate band) and yields the
// String "0"; the band then accumulates under that key while its records print; in the real
// passes the call reads the value stored under the same key.
//
//   SUM(expr [, band [, 1]])   AVG(...)   MAX(...)   MIN(...)   COUNT(band [, 1])
//   codes: SUM 11, MIN 12, MAX 13, AVG 14, COUNT 15
//
// The key is  bandPart ^A code ^A firstArgumentText ^A flagText ^A  where ^A is the character
// with code 1, `code` the character with the function's code, and bandPart the name of the
// band holding the expression (prefixed by "0" ^A when it holds the column template of
// another band; for a Cross data band in the real passes: column number ^A aggregate band
// name).
//
// This module knows the rules; the bands of a build supply the facts through
// TrgAggregateContext (installed as FunctionLibraries().Aggregates).
//
// Not here: the accumulation of values while records print (the bands), finding aggregate
// calls in texts (TrgFunctionSplitter.h).
#pragma once

#include "engine/expr/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// Band types the aggregate rules name.
namespace aggregate_band {
inline constexpr int kReportSummary = 1;
inline constexpr int kPageFooter = 3;
inline constexpr int kMasterData = 5;
inline constexpr int kMasterFooter = 6;
inline constexpr int kDetailData = 8;
inline constexpr int kDetailFooter = 9;
inline constexpr int kSubdetailData = 11;
inline constexpr int kSubdetailFooter = 12;
inline constexpr int kGroupFooter = 17;
inline constexpr int kCrossData = 19;
inline constexpr int kCrossFooter = 20;
inline constexpr int kNone = -1;
}  // namespace aggregate_band

// The function codes.
inline constexpr int kAggregateSum = 11;
inline constexpr int kAggregateMin = 12;
inline constexpr int kAggregateMax = 13;
inline constexpr int kAggregateAvg = 14;
inline constexpr int kAggregateCount = 15;

// The code of SUM, MIN, MAX, AVG or COUNT (any case); 0 for any other name.
int AggregateCode(std::string_view name);

// The band type an aggregate without band argument refers to, by the type of the band that
// holds the expression: Master data for report summary, page footer, master footer and group
// footer; Detail data for a detail footer; Subdetail data for a subdetail footer; Cross data
// for a cross footer; aggregate_band::kNone otherwise.
int DefaultAggregateBandType(int holdingBandType);

// A band as the aggregate rules see it.
struct TrgAggregateBand {
    std::string Name;
    int BandType = 0;
    bool HoldsColumnTemplate = false;  // holds objects of another band (the column template)
};

// The band part of a key at registration: the holding band's name, prefixed by "0" ^A when it
// holds a column template and is not a Cross footer.
std::string AggregateRegistrationBandPart(const TrgAggregateBand& holdingBand);
// The band part of a key in the real passes: as at registration, except that a Cross data band
// gives the column number, ^A and its aggregate band's name.
std::string AggregateLookupBandPart(const TrgAggregateBand& holdingBand, std::int32_t column,
                                    std::string_view aggregateBandName);
// bandPart ^A code ^A firstArgument ^A flag ^A.
std::string AggregateKey(std::string_view bandPart, int code, std::string_view firstArgument,
                         std::string_view flag);
// The value a key starts with: 1e300 for MIN, Byte 0 for the others.
Value AggregateInitialValue(int code);

// What the bands of a build tell the aggregate functions.
class TrgAggregateContext {
public:
    virtual ~TrgAggregateContext() = default;
    // True during the aggregate-collection pass.
    virtual bool CollectingAggregates() const = 0;
    // The band holding the expression being evaluated, if any.
    virtual std::optional<TrgAggregateBand> HoldingBand() const = 0;
    // Collection pass: the band being scanned, if any.
    virtual std::optional<TrgAggregateBand> ScannedBand() const = 0;
    // Collection pass: adds `key` with `initial` to the scanned band's aggregate list and
    // records the scanned band as the holding band's aggregate band.
    virtual void RegisterAggregate(const std::string& key, const Value& initial) = 0;
    // Real passes: the holding band's aggregate band, if it has one.
    virtual std::optional<TrgAggregateBand> AggregateBand() const = 0;
    // Real passes: the value stored under `key` in the aggregate band's list, or Null.
    virtual Value StoredAggregate(const std::string& key) const = 0;
    // Real passes: the aggregate band's record count.
    virtual Value AggregateRecordCount() const = 0;
    // The current cross column number (from 1).
    virtual std::int32_t CrossColumn() const = 0;
};

// One aggregate call, as the standard library computes it: `name` is the function, p1..p3 the
// argument texts as written. With no context installed (no build), or no holding band, the
// result is the String "0".
Value CalculateAggregate(TrgAggregateContext* context, std::string_view name, std::string_view p1,
                         std::string_view p2, std::string_view p3);

}  // namespace orvane
