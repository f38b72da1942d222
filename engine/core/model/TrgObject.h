// TrgObject.h: the root of the report model's objects: every object placed on a page
// (TrgView) and every page of the design (TrgPage).
//
// TrgObject holds one thing: the object's property list, an ordered list of property records
// (TrgPropRec.h) through which scripts, expressions and the designer's inspector reach the
// object by name. On it rest the four virtual operations every object answers:
//
//   SetPropValue(name, value)         writes a property; an unknown name sets nothing
//   GetPropValue(name)                reads a property; Empty here, Null for any view or page
//                                     whose kind does not know the name
//   DoMethod(name, par1, par2, par3)  calls a method ("MEMO.ADD", "HIDE", ...); Empty here,
//                                     Null for any view whose kind gives no result for it
//   DefineProperties()                (re)builds the property list
//
// Names are compared upper-cased, so "left", "Left" and "LEFT" are one property. A kind
// describes its fields in a table (TrgFields.h), which drives its property list and its access
// by name; a kind that overrides the operations itself first lets its base class handle a name
// and then handles its own.
//
//     TrgMemoView memo;
//     memo.SetPropValue("Left", Value::integer(40));
//     memo.GetPropValue("LEFT");                  // Integer 40
//     memo.DoMethod("MEMO.ADD", Value::string("'Total'"));
//     memo.FindProperty("memo.count")->PropName;  // "Memo.Count"
//
// The property list is built on first use (PropList, FindProperty) by DefineProperties, and
// rebuilt whenever DefineProperties runs again: TrgObject::DefineProperties frees the old
// records and adds none; every kind's override calls its base's first and then adds its own.
// Call DefineProperties again after a change that alters the list (a band's type).
//
// Objects of the model are owned by their containers, never copied, and destroyed through
// this base.
//
// Not here: objects on pages (TrgView.h), pages (TrgPage.h); copying an object through a
// design-form stream (the report file format's AssignObject).
#pragma once

#include "engine/core/model/TrgFields.h"
#include "engine/core/model/TrgPropRec.h"
#include "engine/expr/Value.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace orvane {

class TrgObject {
public:
    virtual ~TrgObject() = default;
    TrgObject(const TrgObject&) = delete;
    TrgObject& operator=(const TrgObject&) = delete;

    // --- The four virtual operations ---

    // Writes the property `name` (any case). Does nothing here.
    virtual void SetPropValue(std::string_view name, const Value& value);
    // Reads the property `name` (any case). Empty here.
    virtual Value GetPropValue(std::string_view name);
    // Calls the method `name` (any case) with up to three parameters. Empty here.
    virtual Value DoMethod(std::string_view name, const Value& par1 = Value(),
                           const Value& par2 = Value(), const Value& par3 = Value());
    // Frees the property records and adds none. Overrides call this first, then add theirs.
    virtual void DefineProperties();

    // --- The property list ---

    // The records in list order, built by DefineProperties on first use. References into the
    // list stay valid until the list next changes.
    const std::vector<TrgPropRec>& PropList();

    // The first record whose PropName equals `name` ignoring case, or nullptr. Builds the list
    // on first use.
    TrgPropRec* FindProperty(std::string_view name);

    // Appends a record (after building the list, when that has not happened yet). Throws
    // EngineError for an empty name or one longer than kMaxPropNameLength characters.
    TrgPropRec& AddProperty(std::string_view name, std::uint16_t type, TrgPropEditor editor = {});

    // Appends an enumeration record (PropType kPropEnum): `names` is one text separated by
    // ";" (a separator after the last name ends it; "a;b;" is the two names a and b), `values`
    // the integers that belong to the names in the same order.
    TrgPropRec& AddEnumProperty(std::string_view name, std::string_view names,
                                const std::vector<std::int32_t>& values);

    // Removes the first record whose name equals `name` ignoring case; none: nothing happens.
    void DeleteProperty(std::string_view name);

    // --- The fields ---

    // The kind's field tables (TrgFields.h), its bases' first; none here. Each kind returns
    // one list made once: its base's tables with its own added (WithOwnFields).
    virtual const TrgFieldTables& FieldTables() const;

protected:
    TrgObject() = default;

    // `base` with `own` added at the end.
    static TrgFieldTables WithOwnFields(const TrgFieldTables& base, std::span<const TrgField> own);

private:
    void ensurePropList();

    std::vector<TrgPropRec> props_;
    bool propsDefined_ = false;
};

}  // namespace orvane
