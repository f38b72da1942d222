// TrgCrossHeaders.cpp: the header rows above the data and the header columns beside it: their
// texts (group values and total captions) and the frame lines that join equal neighbouring
// values into one merged cell.
#include "addins/crosstab/CrossKeys.h"
#include "addins/crosstab/TrgCross.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TextConversion.h"
#include "engine/expr/ValueConversion.h"
#include "engine/expr/ValueText.h"
#include "platform/text/Ascii.h"

#include <algorithm>

namespace orvane {

namespace {

// Frame lines.
constexpr int kRight = 1;
constexpr int kBottom = 2;
constexpr int kLeft = 4;
constexpr int kTop = 8;

Value mask(int lines) { return Value::integer(lines); }

int separatorCount(std::string_view key) {
    return static_cast<int>(std::count(key.begin(), key.end(), ';'));
}

}  // namespace

// The value a header cell shows for a key part, by the kind of the field's last value: a date
// as a date, a number as its shortest text, a text (or a field without values) as the part
// without surrounding blanks.
Value TrgCross::HeaderValue(std::string_view part, const Value& lastValue) const {
    const std::string_view trimmed = text::trimBlanksAndControls(part);
    if (lastValue.isString() || lastValue.isEmpty() || lastValue.isNull())
        return Value::string(trimmed);
    try {
        const double number = textToFloat(part);
        return lastValue.isDate() ? Value::date(number) : Value::string(realText(number));
    } catch (const EConvertError&) {
        return Value::string(trimmed);  // a text among the numbers of a column without type
    }
}

void TrgCross::OrMask(int row, int column, int lines) {
    const Value& existing = GetCell(row, column, -1);
    const int old = existing.isNull() ? 0 : valueToInteger(existing);
    SetCell(row, column, mask(old | lines), -1);
}

void TrgCross::BuildColumnHeaders() {
    const int levels = static_cast<int>(SplitCrossKey(ColumnKeys().Key(0)).size());
    columnLevels_ = levels;
    const std::string firstColumn = ColumnKeys().Key(0);
    for (int i = 0; i <= levels; ++i) SetCell(HeaderKey(i), firstColumn, Value::string(""), 0);

    // The caption row (the header columns do not exist yet).
    const int last = ColumnCount() - 1;
    for (int c = 0; c <= last; ++c) SetCell(0, c, mask(kBottom | kTop), -1);
    SetCell(0, 0, Value::string(ColumnFieldsCaption), 0);
    SetCell(0, 0, mask(kBottom | kLeft | kTop), -1);
    SetCell(0, last, mask(kRight | kTop), -1);

    // The grand total column: its caption reaches down through every level.
    for (int r = 1; r <= levels; ++r) SetCell(r, last, mask(kRight | kLeft), -1);
    SetCell(1, last, Value::string(GrandColumnTotalCaption), 0);
    SetCell(1, last, mask(kRight | kLeft | kTop), -1);

    const std::size_t valuesBase = RowFields.size();
    std::vector<std::string_view> previous;
    for (int c = 0; c < last; ++c) {
        const std::string& key = ColumnKeys().Key(c);
        std::vector<std::string_view> parts = SplitCrossKey(key);
        if (IsTotalKey(key)) {
            const int level = std::min(separatorCount(key), levels);
            for (int r = 1; r < level; ++r) SetCell(r, c, mask(kTop), -1);
            SetCell(level, c, Value::string(ColumnTotalCaption), 0);
            SetCell(level, c, mask(kRight | kLeft | kTop), -1);
            for (int r = level + 1; r <= levels; ++r) SetCell(r, c, mask(kRight | kLeft), -1);
        } else {
            bool texted = false;
            for (int i = 0; i < levels; ++i) {
                const auto at = static_cast<std::size_t>(i);
                const std::string_view part = at < parts.size() ? parts[at] : std::string_view();
                if (!texted && at < previous.size() && KeyPartsEqual(part, previous[at])) {
                    SetCell(i + 1, c, mask(kTop), -1);  // continues the value to its left
                    continue;
                }
                SetCell(i + 1, c, HeaderValue(part, LastValues[valuesBase + at]), 0);
                SetCell(i + 1, c, mask(kRight | kLeft | kTop), -1);
                texted = true;
            }
        }
        previous = std::move(parts);
    }
}

void TrgCross::BuildRowHeaders() {
    const int levels = columnLevels_;
    const int rowFields = static_cast<int>(SplitCrossKey(RowKeys().Key(levels + 1)).size());
    const int columns = rowFields + (ShowDataCaptions ? 1 : 0);
    headerColumns_ = columns;
    const std::string captionRow = RowKeys().Key(0);
    for (int j = 0; j < columns; ++j) SetCell(captionRow, HeaderKey(j), Value::string(""), 0);

    const int last = RowCount() - 1;
    SetCell(last, 0, Value::string(GrandRowTotalCaption), 0);
    SetCell(last, 0, mask(kBottom | kLeft | kTop), -1);
    for (int j = 1; j < columns; ++j) SetCell(last, j, mask(kBottom | kTop), -1);
    if (ShowDataCaptions) {
        for (int r = levels + 1; r <= last; ++r) {
            SetCell(r, columns - 1, Value::string(CellCaptions), 0);
            SetCell(r, columns - 1, mask(kRight | kBottom | kLeft | kTop), -1);
        }
    }
    for (int r = 0; r <= levels; ++r)
        for (int j = 0; j < columns; ++j) SetCell(r, j, mask(0), -1);

    std::vector<std::string_view> previous;
    for (int r = levels + 1; r < last; ++r) {
        const std::string& key = RowKeys().Key(r);
        std::vector<std::string_view> parts = SplitCrossKey(key);
        if (IsTotalKey(key)) {
            const int level = std::min(separatorCount(key), rowFields);
            for (int j = 0; j < level - 1; ++j) SetCell(r, j, mask(kLeft), -1);
            SetCell(r, level - 1, Value::string(RowTotalCaption), 0);
            SetCell(r, level - 1, mask(kLeft | kTop), -1);
            for (int j = level; j < rowFields; ++j) SetCell(r, j, mask(kBottom | kTop), -1);
        } else {
            bool texted = false;
            for (int i = 0; i < rowFields; ++i) {
                const auto at = static_cast<std::size_t>(i);
                const std::string_view part = at < parts.size() ? parts[at] : std::string_view();
                if (!texted && at < previous.size() && KeyPartsEqual(part, previous[at])) {
                    SetCell(r, i, mask(kLeft), -1);  // continues the value above
                    continue;
                }
                SetCell(r, i, HeaderValue(part, LastValues[at]), 0);
                SetCell(r, i, mask(kLeft | kTop), -1);
                texted = true;
            }
        }
        previous = std::move(parts);
    }

    for (int c = columns; c < ColumnCount(); ++c) {
        OrMask(last, c, kRight | kBottom | kLeft | kTop);
        OrMask(levels, c, kBottom);
    }
    for (int j = 0; j < rowFields; ++j) OrMask(last - 1, j, kBottom);
}

}  // namespace orvane
