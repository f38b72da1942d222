// TrgCross.cpp: making the table from its field lists, the data pass that fills the raw cells,
// and the order of the steps that Build runs.
#include "addins/crosstab/TrgCross.h"

#include "addins/crosstab/CrossKeys.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/data/FieldValues.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/ValueArithmetic.h"
#include "platform/text/LocaleSettings.h"

#include <algorithm>
#include <cstdio>

namespace orvane {

// A dataset field looked up once per pass. TextField decides whether a Null key part is left empty
// or written as the number 0.
struct TrgCross::BoundField {
    db::DbField* Field = nullptr;
    bool TextField = false;
};

namespace {

// Number parts are padded on the left to this width, so numbers of different lengths give parts of
// equal width.
constexpr std::size_t kNumberPartWidth = 32;

std::vector<TrgCrossField> parseFields(const std::vector<std::string>& names, bool cells) {
    std::vector<TrgCrossField> fields;
    fields.reserve(names.size());
    for (const std::string& name : names)
        fields.push_back(cells ? ParseCellField(name) : ParseGroupingField(name));
    return fields;
}

// Only the row and column lists are capped at kMaxCrossFields; the cell list just must not be
// empty.
void requireFields(const std::vector<std::string>& fields, const char* list, bool limited) {
    if (fields.empty()) throw EngineError(std::string("The cross-tab has no ") + list);
    if (limited && fields.size() > static_cast<std::size_t>(kMaxCrossFields))
        throw EngineError("The cross-tab has " + std::to_string(fields.size()) + " " + list +
                          "; at most " + std::to_string(kMaxCrossFields) + " are possible");
}

bool isTextType(db::FieldType type) {
    switch (type) {
    case db::ftString:
    case db::ftFixedChar:
    case db::ftWideString:
    case db::ftGuid:
    case db::ftMemo:
    case db::ftFmtMemo: return true;
    default: return false;
    }
}

// The dataset's field of a configured name (an alias of the data dictionary is translated back
// to the field's real name).
db::DbField& findField(const db::DbDataset& dataSet, const std::string& configured) {
    // Without a current report there is no dictionary, and the configured name is used as it
    // stands.
    const TrgReport* report = Engine().CurrentReport;
    const std::string name = report ? report->Dictionary.RealFieldName(configured) : configured;
    if (db::DbField* field = dataSet.FindField(name)) return *field;
    const std::string where = dataSet.Name().empty() ? "the dataset" : dataSet.Name();
    throw EngineError("Cross-tab field '" + name + "' not found in " + where);
}

// A cell value as the engine adds it: 64-bit integers as reals rather than as their text.
Value cellValue(const db::DbValue& value) {
    // A 64-bit integer becomes a real, so sums of such cells use real arithmetic.
    if (value.kind() == db::DbValue::Kind::LargeInt)
        return Value::real(static_cast<double>(value.asLargeInt()));
    return ToValue(value);
}

// A number as a key part: "%2.6f" with the locale's decimal separator, padded with blanks on
// the left to 32 characters.
void appendNumberPart(double number, char decimalSeparator, std::string& key) {
    // snprintf returns the length the text needs. When that does not fit in 64 characters, as with
    // very large reals, the text is formatted again into a string of length + 1, and the
    // terminator is dropped. A negative length gives an empty part.
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%2.6f", number);
    std::string_view text(buffer, static_cast<std::size_t>(std::max(length, 0)));
    std::string wide;
    if (length >= static_cast<int>(sizeof buffer)) {
        wide.resize(static_cast<std::size_t>(length) + 1);
        std::snprintf(wide.data(), wide.size(), "%2.6f", number);
        wide.pop_back();
        text = wide;
    }
    // For example, 5 gives "5.000000" (8 characters) after 24 blanks. A text of 32 or more
    // characters gets no padding.
    if (text.size() < kNumberPartWidth) key.append(kNumberPartWidth - text.size(), ' ');
    const std::size_t start = key.size();
    key += text;
    // The replace starts after the padding, at the number itself, so separators in earlier parts
    // of the key stay as they are.
    if (decimalSeparator != '.')
        std::replace(key.begin() + start, key.end(), '.', decimalSeparator);
}

}  // namespace

TrgCross::TrgCross(db::DbDataset& dataSet, std::string_view rowFields,
                   std::string_view columnFields, std::string_view cellFields)
    : TrgArray(static_cast<int>(SplitFieldList(cellFields).size())),
      SourceDataSet(dataSet),
      RowFields(SplitFieldList(TrimGroupingFields(rowFields))),
      ColumnFields(SplitFieldList(TrimGroupingFields(columnFields))),
      CellFields(SplitFieldList(cellFields)) {
    // The lists are checked before parsing, so an empty or too long list is refused before any
    // field is parsed.
    requireFields(RowFields, "row fields", true);
    requireFields(ColumnFields, "column fields", true);
    requireFields(CellFields, "cell fields", false);
    rowFields_ = parseFields(RowFields, false);
    columnFields_ = parseFields(ColumnFields, false);
    cellFields_ = parseFields(CellFields, true);
    LastValues.resize(RowFields.size() + ColumnFields.size());
}

bool TrgCross::IsTotalRow(int position) const {
    return position >= 0 && position < RowCount() && IsTotalKey(RowKeys().Key(position));
}

bool TrgCross::IsTotalColumn(int position) const {
    return position >= 0 && position < ColumnCount() && IsTotalKey(ColumnKeys().Key(position));
}

void TrgCross::Build() {
    // built_ is set before any reading, so a Build that throws part-way still refuses a second
    // call. Without column keys, as with a dataset without records, the table is left with its raw
    // keys only.
    if (built_) throw EngineError("The cross-tab table is built already");
    built_ = true;
    ReadRecords();
    if (ColumnCount() == 0) return;

    AddTotalKeys(true);
    // Writing Integer 0 at the first row key and at the last column key plus "+" adds that column
    // key and its cell. This happens after the column totals' keys and before the row totals'
    // keys. The next SetCell does the same for rows.
    SetCell(std::string(RowKeys().Key(0)), ColumnKeys().Key(ColumnCount() - 1) + "+",
            Value::integer(0), 0);
    AddTotalKeys(false);
    SetCell(RowKeys().Key(RowCount() - 1) + "+", std::string(ColumnKeys().Key(0)),
            Value::integer(0), 0);

    ComputeTotals(true);
    ComputeTotals(false);
    // FixAverages runs only when at least one cell field uses Avg.
    const bool averages = std::any_of(cellFields_.begin(), cellFields_.end(), [](const auto& f) {
        return f.Function == TrgCrossFunction::Avg;
    });
    if (averages) FixAverages();
    ClearGroupStarts();

    BuildColumnHeaders();
    BuildRowHeaders();
}

// Parts are joined with ";", with none before the first. Only non-text, non-null values update
// LastValues, so text and Null keep the previous entry. For example, rows "North" and 2024 give
// "North;", then 21 blanks, then "2024.000000".
void TrgCross::MakeKey(const std::vector<BoundField>& fields, int lastValuesBase,
                       std::string& key) {
    key.clear();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) key += ';';
        const BoundField& bound = fields[i];
        const db::DbValue value = bound.Field->Value();
        switch (value.kind()) {
        case db::DbValue::Kind::String: key += value.asString(); break;
        // Bytes have no text of their own, so the field's AsString gives the key part.
        case db::DbValue::Kind::Bytes: key += bound.Field->AsString(); break;
        case db::DbValue::Kind::Null:
            // A text field without a value groups with the empty text, a number with 0.
            if (!bound.TextField) appendNumberPart(0.0, decimalSeparator_, key);
            break;
        default:
            appendNumberPart(value.toDouble(), decimalSeparator_, key);
            LastValues[static_cast<std::size_t>(lastValuesBase) + i] = cellValue(value);
            break;
        }
    }
}

void TrgCross::ReadRecords() {
    SourceDataSet.Open();
    SourceDataSet.First();
    const std::string& separator = text::currentLocaleSettings().decimalSeparator;
    // An empty locale separator falls back to '.'. The separator is read once per pass, so every
    // key of the table uses the same one.
    decimalSeparator_ = separator.empty() ? '.' : separator.front();
    // All three lists are bound before the first record is keyed, so a missing field throws before
    // any key or cell is added.
    const auto bind = [this](const std::vector<TrgCrossField>& fields) {
        std::vector<BoundField> bound;
        for (const TrgCrossField& field : fields) {
            db::DbField& found = findField(SourceDataSet, field.FieldName);
            bound.push_back({&found, isTextType(found.DataType())});
        }
        return bound;
    };
    const std::vector<BoundField> rows = bind(rowFields_);
    const std::vector<BoundField> columns = bind(columnFields_);
    const std::vector<BoundField> cells = bind(cellFields_);

    // Keys are gathered unsorted and sorted once at the end.
    rowKeys_.DeferSorting();
    columnKeys_.DeferSorting();
    std::string rowKey;
    std::string columnKey;
    const int columnValuesBase = static_cast<int>(rows.size());
    for (; !SourceDataSet.Eof(); SourceDataSet.Next()) {
        MakeKey(rows, 0, rowKey);
        MakeKey(columns, columnValuesBase, columnKey);
        const int row = AddRowKey(rowKey);
        const int column = AddColumnKey(columnKey);
        // The reference is used only for this record; the next record's AddRowKey and
        // CellOfOrdinals may move the cells.
        TrgCell& cell = CellOfOrdinals(row, column);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const db::DbValue raw = cells[i].Field->Value();
            Value& slot = cell.Slot(static_cast<int>(i));
            // Each record adds 0 or 1, so a Count slot becomes an integer even when every value is
            // Null. For example, the values Null, 5 and 7 give 2.
            if (cellFields_[i].Function == TrgCrossFunction::Count) {
                const Value counted = Value::integer(raw.isNull() ? 0 : 1);
                slot = slot.isNull() ? counted : addValues(slot, counted);
            } else if (!raw.isNull()) {
                // A Null is skipped, as the totals skip Null cells.
                const Value value = cellValue(raw);
                // The first non-null value replaces the Null slot, and later values are added to
                // it with addValues.
                slot = slot.isNull() ? value : addValues(slot, value);
            }
        }
    }
    rowKeys_.Sort();
    columnKeys_.Sort();
}

}  // namespace orvane
