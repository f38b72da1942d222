// BandAggregates.cpp: a data band accumulating the aggregates the bands that show them read,
// and the reset of a showing band's aggregates (a group header's: its group value).
//
// A key is  band ^A code ^A expression ^A flag ^A  (AggregateFunctions.h); a band holding the
// cells of cross bands keeps template keys led by "0" ^A and copies them per cross column.
#include "engine/build/TrgBand.h"
#include "engine/build/TrgPageBuild.h"
#include "engine/build/TrgReportBuild.h"
#include "engine/core/EngineContext.h"
#include "engine/expr/AggregateFunctions.h"
#include "engine/expr/TrgParser.h"
#include "engine/expr/ValueArithmetic.h"
#include "engine/expr/ValueComparison.h"
#include "platform/text/Ascii.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvane {
namespace {

constexpr char kSeparator = '\x01';

// The fields of a key: band, code, expression, flag.
std::vector<std::string_view> keyFields(std::string_view key) {
    // Only text ended by a separator counts as a field: "Data1^As^AQty^A0^A" gives four fields,
    // and without the last ^A the flag would be lost.
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start < key.size()) {
        const std::size_t end = key.find(kSeparator, start);
        if (end == std::string_view::npos) break;
        fields.push_back(key.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

// Only spaces are trimmed.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

Value zeroIfNull(const Value& value) {
    // A null or empty value counts as integer 0, so the first add or compare has a number to work
    // with.
    return value.isNull() || value.isEmpty() ? Value::integer(0) : value;
}

}  // namespace

void TrgBand::Accumulate() {
    // For cross column 3 the prefix is "3" ^A.
    const std::string column = std::to_string(Page.CrossColumn) + kSeparator;
    if (HoldsCrossObjects) {
        // Each column's keys are copied, once, from the template keys.
        const std::string templatePrefix = std::string("0") + kSeparator;
        // The template names are gathered first because SetVariable adds entries to the list being
        // scanned.
        std::vector<std::string> templates;
        for (int i = 0; i < Aggregates.Count(); ++i)
            if (Aggregates.GetName(i).rfind(templatePrefix, 0) == 0)
                templates.push_back(Aggregates.GetName(i));
        for (const std::string& key : templates) {
            const std::string columnKey = column + key.substr(templatePrefix.size());
            if (Aggregates.IndexOf(columnKey) < 0)
                Aggregates.SetVariable(columnKey, Value::integer(0));
        }
    }

    TrgParser& parser = Engine().GlobalParser();
    std::string previousExpression;
    Value previousResult;
    bool havePrevious = false;
    for (int i = 0; i < Aggregates.Count(); ++i) {
        const std::string key = Aggregates.GetName(i);
        std::string_view fieldsOf = key;
        if (HoldsCrossObjects) {
            if (key.rfind(column, 0) != 0) continue;
            fieldsOf.remove_prefix(column.size());
        }
        const std::vector<std::string_view> fields = keyFields(fieldsOf);
        // Keys with fewer than four fields or an empty code are skipped; the code is the first
        // character of its field.
        if (fields.size() < 4 || fields[1].empty()) continue;
        const int code = static_cast<unsigned char>(fields[1].front());
        const std::string expression(fields[2]);
        Value result;
        // Count evaluates nothing; keys with the same expression one after another reuse the
        // previous result, so the expression is calculated once.
        if (code != kAggregateCount) {
            if (havePrevious && expression == previousExpression) {
                result = previousResult;
            } else {
                result = parser.Calc(expression);
                previousExpression = expression;
                previousResult = result;
                havePrevious = true;
            }
        }
        // Expressions are evaluated before this check, but an invisible band accumulates only keys
        // whose flag, spaces trimmed, is "1".
        if (!Visible && trimmed(fields[3]) != "1") continue;
        const Value stored = zeroIfNull(Aggregates.GetValue(i));
        const Value operand = zeroIfNull(result);
        Value updated = stored;
        switch (code) {
        case kAggregateSum:
        // Avg accumulates the sum here like Sum.
        case kAggregateAvg: updated = addValues(stored, operand); break;
        case kAggregateMin:
            // Min relies on ResetAggregates starting it at 1e300 so the first record's value
            // replaces it.
            if (valueRelationHolds(operand, ValueRelation::Less, stored)) updated = operand;
            break;
        case kAggregateMax:
            if (valueRelationHolds(operand, ValueRelation::Greater, stored)) updated = operand;
            break;
        case kAggregateCount: updated = addValues(stored, Value::integer(1)); break;
        // An unknown code writes the stored value back, with null turned into 0.
        default: break;
        }
        Aggregates.SetValue(i, updated);
    }
    // Raised once per call, whatever keys accumulated.
    ++AggregateCount;
}

void TrgBand::ResetAggregates() {
    // A group header resets no aggregates; it recomputes LastGroupValue for itself and every group
    // after it along NextGroup that has a condition.
    if (BandType == kBandGroupHeader) {
        TrgParser& parser = Engine().GlobalParser();
        for (TrgBand* group = this; group != nullptr; group = group->NextGroup)
            if (!group->GroupCondition.empty())
                group->LastGroupValue = parser.CalcPostfix(group->GroupCondition);
        return;
    }
    // A band that shows no aggregates has nothing to reset.
    if (AggregateBand == nullptr) return;
    TrgVariables& list = AggregateBand->Aggregates;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string key = list.GetName(i);
        std::vector<std::string_view> fields = keyFields(key);
        if (fields.size() < 4) continue;
        // Keys of a band holding cross cells lead with their column.
        if (fields.size() >= 5) fields.erase(fields.begin());
        // Only keys of this band, compared ignoring ASCII case, are reset.
        if (!text::equalsIgnoringAsciiCase(fields[0], Name) || fields[1].empty()) continue;
        const int code = static_cast<unsigned char>(fields[1].front());
        // Min restarts at 1e300 so any first value is smaller; every other code restarts at 0.
        list.SetValue(i, code == kAggregateMin ? Value::real(1e300) : Value::integer(0));
    }
    // The data band's record count restarts with its aggregates.
    AggregateBand->AggregateCount = 0;
}

}  // namespace orvane
