// AggregateFunctions.cpp: aggregate codes, default bands, keys and the two phases of an
// aggregate call.
#include "engine/expr/AggregateFunctions.h"

#include "engine/expr/ValueArithmetic.h"
#include "engine/expr/ValueComparison.h"
#include "engine/expr/ValueConversion.h"
#include "platform/text/Ascii.h"
#include "platform/text/CaseMapping.h"

namespace orvane {

namespace {

// Character code 1, which joins the parts of a key so that band part, code, argument text and flag
// stay apart.
constexpr char kKeySeparator = '\x01';

// The evaluator's "/": a zero or Empty divisor gives Byte 0.
Value evaluatorDivide(const Value& left, const Value& right) {
    // A Null divisor raises the invalid-variant-operation error instead of giving a value.
    if (right.isNull()) throw invalidVariantOperation();
    // The comparison catches a zero of any numeric kind (Byte 0, Double 0.0), so an AVG over no
    // records yields Byte 0 rather than dividing.
    if (right.isEmpty() || valueRelationHolds(right, ValueRelation::Equal, Value::byte(0)))
        return Value::byte(0);
    return divideValues(left, right);
}

}  // namespace

int AggregateCode(std::string_view name) {
    if (text::equalsIgnoreCase(name, "SUM")) return kAggregateSum;
    if (text::equalsIgnoreCase(name, "MIN")) return kAggregateMin;
    if (text::equalsIgnoreCase(name, "MAX")) return kAggregateMax;
    if (text::equalsIgnoreCase(name, "AVG")) return kAggregateAvg;
    if (text::equalsIgnoreCase(name, "COUNT")) return kAggregateCount;
    return 0;
}

// Only footer-like bands have a default, e.g. a group footer (17) aggregates over Master data (5);
// any other holder gets kNone, which no scanned band type matches.
int DefaultAggregateBandType(int holdingBandType) {
    using namespace aggregate_band;
    switch (holdingBandType) {
    case kReportSummary:
    case kPageFooter:
    case kMasterFooter:
    case kGroupFooter: return kMasterData;
    case kDetailFooter: return kDetailData;
    case kSubdetailFooter: return kSubdetailData;
    case kCrossFooter: return kCrossData;
    default: return kNone;
    }
}

std::string AggregateRegistrationBandPart(const TrgAggregateBand& holdingBand) {
    // E.g. a band "Column1" holding a column template, not a Cross footer, gives "0" ^A "Column1";
    // a Cross footer always gives its plain name.
    if (holdingBand.HoldsColumnTemplate && holdingBand.BandType != aggregate_band::kCrossFooter)
        return std::string("0") + kKeySeparator + holdingBand.Name;
    return holdingBand.Name;
}

std::string AggregateLookupBandPart(const TrgAggregateBand& holdingBand, std::int32_t column,
                                    std::string_view aggregateBandName) {
    // E.g. column 3 with aggregate band "CrossData1" gives "3" ^A "CrossData1", so each cross
    // column reads its own cell.
    if (holdingBand.BandType == aggregate_band::kCrossData)
        return std::to_string(column) + kKeySeparator + std::string(aggregateBandName);
    return AggregateRegistrationBandPart(holdingBand);
}

std::string AggregateKey(std::string_view bandPart, int code, std::string_view firstArgument,
                         std::string_view flag) {
    std::string key(bandPart);
    key += kKeySeparator;
    // The code (11 to 15) goes in as one character, not as decimal digits.
    key += static_cast<char>(code);
    key += kKeySeparator;
    key += firstArgument;
    key += kKeySeparator;
    key += flag;
    key += kKeySeparator;
    return key;
}

Value AggregateInitialValue(int code) {
    // MIN starts very high so that the first value accumulated replaces it; SUM, MAX, AVG and
    // COUNT start at Byte 0.
    return code == kAggregateMin ? Value::real(1e300) : Value::byte(0);
}

Value CalculateAggregate(TrgAggregateContext* context, std::string_view name, std::string_view p1,
                         std::string_view p2, std::string_view p3) {
    // Every path but the real-pass lookup returns this String "0".
    const Value zeroText = Value::string("0");
    const int code = AggregateCode(name);
    if (context == nullptr || code == 0) return zeroText;
    const std::optional<TrgAggregateBand> holding = context->HoldingBand();
    if (!holding) return zeroText;
    // COUNT takes no expression, so its band is the first argument and its flag the second; the
    // key's argument text is p1 in both cases.
    const bool isCount = code == kAggregateCount;
    const std::string_view bandArgument = isCount ? p1 : p2;
    const std::string_view flag = isCount ? p2 : p3;

    if (context->CollectingAggregates()) {
        const std::optional<TrgAggregateBand> scanned = context->ScannedBand();
        if (!scanned) return zeroText;
        std::string bandName(text::trimBlanksAndControls(bandArgument));
        // With no band named, the call registers only while a band of the default type is scanned,
        // and then with that band's name.
        if (bandName.empty()) {
            if (scanned->BandType != DefaultAggregateBandType(holding->BandType)) return zeroText;
            bandName = scanned->Name;
        }
        // Scans of other bands leave the key unregistered; the call still yields "0".
        if (text::equalsIgnoreCase(bandName, scanned->Name)) {
            context->RegisterAggregate(
                AggregateKey(AggregateRegistrationBandPart(*holding), code, p1, flag),
                AggregateInitialValue(code));
        }
        return zeroText;
    }

    const std::optional<TrgAggregateBand> aggregateBand = context->AggregateBand();
    if (!aggregateBand) return zeroText;
    const std::string key =
        AggregateKey(AggregateLookupBandPart(*holding, context->CrossColumn(), aggregateBand->Name),
                     code, p1, flag);
    Value stored = context->StoredAggregate(key);
    // AVG divides the stored sum by the record count: sum 10 over 4 records gives 2.5.
    if (code == kAggregateAvg) stored = evaluatorDivide(stored, context->AggregateRecordCount());
    return stored;
}

}  // namespace orvane
