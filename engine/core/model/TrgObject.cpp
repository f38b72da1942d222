// TrgObject.cpp: the property list of report objects and pages, and the base behaviour of the
// four by-name operations.
#include "engine/core/model/TrgObject.h"

#include "engine/expr/EngineErrors.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <string>

namespace orvane {

void TrgObject::SetPropValue(std::string_view, const Value&) {}

Value TrgObject::GetPropValue(std::string_view) { return Value(); }

Value TrgObject::DoMethod(std::string_view, const Value&, const Value&, const Value&) {
    return Value();
}

void TrgObject::DefineProperties() {
    // Clearing here is what lets each override rebuild by calling its base first; setting the flag
    // here means an override that never calls its base leaves propsDefined_ false, so every later
    // PropList or FindProperty runs DefineProperties again.
    props_.clear();
    propsDefined_ = true;
}

void TrgObject::ensurePropList() {
    // Marked first: a kind's DefineProperties may look its own records up while it builds.
    if (!propsDefined_) DefineProperties();
}

const std::vector<TrgPropRec>& TrgObject::PropList() {
    ensurePropList();
    return props_;
}

TrgPropRec* TrgObject::FindProperty(std::string_view name) {
    ensurePropList();
    // A linear scan in list order: when two records share a name ignoring case, only the first is
    // ever found.
    for (TrgPropRec& record : props_) {
        if (text::equalsIgnoreCase(record.PropName, name)) return &record;
    }
    return nullptr;
}

TrgPropRec& TrgObject::AddProperty(std::string_view name, std::uint16_t type,
                                   TrgPropEditor editor) {
    ensurePropList();  // a record added from outside joins the kind's list, not the reverse
    if (name.empty()) throw EngineError("A property needs a name");
    // The length is counted in code points, not bytes, so a UTF-8 name of exactly
    // kMaxPropNameLength characters passes even though it takes more bytes.
    if (text::codePointCount(name) > static_cast<std::size_t>(kMaxPropNameLength)) {
        throw EngineError("Property name \"" + std::string(name) + "\" is longer than " +
                          std::to_string(kMaxPropNameLength) + " characters");
    }
    TrgPropRec record;
    record.PropName = std::string(name);
    record.PropType = type;
    record.Editor = std::move(editor);
    props_.push_back(std::move(record));
    // A reference to the vector's last element; a later AddProperty can reallocate props_ and
    // leave it dangling.
    return props_.back();
}

TrgPropRec& TrgObject::AddEnumProperty(std::string_view name, std::string_view names,
                                       const std::vector<std::int32_t>& values) {
    TrgPropRec& record = AddProperty(name, kPropEnum);
    // Example "a;b;": "a" is taken and "b;" remains, then "b" is taken and "" remains, and the
    // loop ends; "a;;b" gives an empty middle name, and an empty `names` adds none.
    while (!names.empty()) {
        const std::size_t separator = names.find(';');
        record.EnumNames.emplace_back(names.substr(0, separator));
        if (separator == std::string_view::npos) break;
        names.remove_prefix(separator + 1);
    }
    // Values are appended as Integer values in the given order; their count is not checked against
    // the names.
    for (std::int32_t value : values) record.EnumValues.push_back(Value::integer(value));
    return record;
}

const TrgFieldTables& TrgObject::FieldTables() const {
    static const TrgFieldTables none;
    return none;
}

// The spans are copied, not the fields, so `own` must outlive the result; each kind passes a
// namespace-scope array.
TrgFieldTables TrgObject::WithOwnFields(const TrgFieldTables& base, std::span<const TrgField> own) {
    TrgFieldTables tables = base;
    tables.push_back(own);
    return tables;
}

void TrgObject::DeleteProperty(std::string_view name) {
    ensurePropList();
    const auto found = std::find_if(props_.begin(), props_.end(), [&](const TrgPropRec& record) {
        return text::equalsIgnoreCase(record.PropName, name);
    });
    // Only the first match goes; a later record with the same name stays, and references to
    // records after the erased one no longer point where they did.
    if (found != props_.end()) props_.erase(found);
}

}  // namespace orvane
