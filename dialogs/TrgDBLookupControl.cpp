// TrgDBLookupControl.cpp: the lookup combo box's fields, its dataset, widget and stream data.
#include "dialogs/TrgDBLookupControl.h"

#include "dialogs/ControlWidgets.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/PropValues_p.h"
#include "engine/expr/EngineErrors.h"
#include "platform/db/DbField.h"

#include <QComboBox>

#include <algorithm>
#include <exception>
#include <vector>

namespace orvane {

using detail::PropText;

namespace {

// Each list entry keeps its record's key as item data under this role. The currentIndexChanged
// handler reads the key back into Text, and findData looks Text up under the same role, so all of
// them must use this one role.
constexpr int kKeyRole = Qt::UserRole;

// The most records a lookup list shows; a larger dataset is cut there.
constexpr int kMaxListedRecords = 100000;

// Offers the names of the DialogForm components that are database dataset components, sorted so
// the property list shows them in order. The object argument is not used.
void listSourceChoices(TrgObject&, TrgPropRec& record) {
    std::vector<std::string> names;
    const TrgComponent& form = Engine().DialogForm();
    for (int i = 0; i < form.ComponentCount(); ++i) {
        if (dynamic_cast<const DatabaseDataSetComponent*>(&form.Components(i)) != nullptr)
            names.push_back(form.Components(i).Name);
    }
    std::sort(names.begin(), names.end());
    record.EnumNames = std::move(names);
}

// Offers the field names of the dataset now behind the list source. With no dataset attached, it
// returns early and the record's choices stay as they were.
void fieldChoices(TrgObject& object, TrgPropRec& record) {
    const DatabaseDataSetComponent* dataSet =
        static_cast<TrgDBLookupControl&>(object).ListDataSet();
    if (dataSet == nullptr) return;
    try {
        record.EnumNames = dataSet->Dataset().GetFieldNames();
    } catch (const std::exception&) {
        // A dataset that cannot tell its fields offers none.
    }
}

// KeyField and ListField are plain members whose choices come from the dataset. ListSource reads
// the attached dataset's name, not the stored string, and writes through SetListSource so the
// dataset is attached and the list refilled. Text is listed and reached by name but not stored.
const TrgField kLookupFields[] = {
    {.Name = "KeyField",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .Member = ORVANE_FIELD(TrgDBLookupControl, KeyField),
     .FillChoices = fieldChoices},
    {.Name = "ListField",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .Member = ORVANE_FIELD(TrgDBLookupControl, ListField),
     .FillChoices = fieldChoices},
    {.Name = "ListSource",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .Member = ORVANE_FIELD(TrgDBLookupControl, ListSource),
     .FillChoices = listSourceChoices,
     .Get =
         [](TrgObject& o) {
             // Empty when no dataset is attached, for example while a loaded name has not yet been
             // resolved.
             const auto* dataSet = static_cast<TrgDBLookupControl&>(o).ListDataSet();
             return Value::string(dataSet != nullptr ? dataSet->Name : std::string());
         },
     .Set = [](TrgObject& o,
               const Value& v) { static_cast<TrgDBLookupControl&>(o).SetListSource(PropText(v)); }},
    {.Name = "Text",
     .Uses = kFieldListed | kFieldByName,
     .Member = ORVANE_FIELD(TrgDBLookupControl, Text)},
};

}  // namespace

TrgDBLookupControl::TrgDBLookupControl()
    : TrgStdControl(NewControlWidget<QComboBox>(), kColorWindow) {
    Width = 145;
    Height = 21;
    auto* combo = static_cast<QComboBox*>(Widget());
    // Keeps Text in step with the pick. An index of -1 (a cleared list or no matching key) empties
    // Text. For example, picking the second entry of keys "5","7" sets Text to "7".
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this, combo](int index) {
        Text =
            index >= 0 ? FromQString(combo->itemData(index, kKeyRole).toString()) : std::string();
    });
    WatchMouseClicks(combo);
    UpdateWidget();
}

const TrgViewClass& TrgDBLookupControl::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgDBLookupControl", &TrgStdControl::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgDBLookupControl>(); });
    return descriptor;
}

const TrgFieldTables& TrgDBLookupControl::FieldTables() const {
    // Built once, on the first call, from the base tables with this control's own fields added.
    static const TrgFieldTables tables = WithOwnFields(TrgStdControl::FieldTables(), kLookupFields);
    return tables;
}

void TrgDBLookupControl::DefineProperties() {
    TrgStdControl::DefineProperties();
    ListFields(*this, kLookupFields);
}

// A name that no component has gives a null dataset, which detaches the list and still returns
// true. Only a component that is there but is no dataset returns false, and then the current
// connection is left as it was.
bool TrgDBLookupControl::attach(const std::string& name) {
    TrgComponent* component = Engine().DialogForm().FindComponent(name);
    auto* dataSet = dynamic_cast<DatabaseDataSetComponent*>(component);
    if (component != nullptr && dataSet == nullptr) return false;
    dataSource_.SetDataSet(dataSet);
    return true;
}

void TrgDBLookupControl::SetListSource(const std::string& name) {
    // ListSource changes only after a successful attach, so a rejected name keeps the old name and
    // dataset.
    if (!attach(name)) throw EngineError("Invalid class typecast");
    ListSource = name;
    RefreshList();
}

// Runs only when a name was loaded but nothing could be attached then.
void TrgDBLookupControl::ResolveReferences() {
    // The dataset may have been loaded after the control.
    if (ListDataSet() == nullptr && !ListSource.empty() && attach(ListSource)) RefreshList();
}

void TrgDBLookupControl::RefreshList() {
    auto* combo = static_cast<QComboBox*>(Widget());
    // Clearing and adding items moves the current index, and the handler would then overwrite
    // Text. Blocking signals keeps Text, so the findData below can restore the pick after the
    // refill.
    const QSignalBlocker blocker(combo);
    combo->clear();
    DatabaseDataSetComponent* dataSet = ListDataSet();
    if (dataSet != nullptr && dataSet->Dataset().IsOpen()) {
        db::DbDataset& records = dataSet->Dataset();
        const db::DbField* key = records.FindField(KeyField);
        const db::DbField* shown = records.FindField(ListField);
        // When ListField names no field, the list shows the keys. Without a key field, the list
        // stays empty.
        if (shown == nullptr) shown = key;
        if (key != nullptr) {
            // The list leaves the dataset on the record it was on.
            const db::DbBookmark place = records.GetBookmark();
            records.First();
            // Stops at the end of the dataset or after kMaxListedRecords entries, whichever comes
            // first.
            for (int count = 0; !records.Eof() && count < kMaxListedRecords; ++count) {
                combo->addItem(ToQString(shown->AsString()), ToQString(key->AsString()));
                records.Next();
            }
            // Moves back only when a bookmark was taken and the dataset still accepts it.
            if (!place.IsNull() && records.BookmarkValid(place)) records.GotoBookmark(place);
        }
    }
    // findData gives -1 when no key equals Text, which leaves nothing picked while Text keeps its
    // value. The signals are still blocked here.
    combo->setCurrentIndex(combo->findData(ToQString(Text), kKeyRole));
}

void TrgDBLookupControl::SetAnswer(const std::string& answer) {
    Text = answer;
    UpdateWidget();
}

// Signals are not blocked here. If the index actually moves, the handler sets Text to the found
// key, or to empty when no key matched.
void TrgDBLookupControl::UpdateOwnWidget() {
    auto* combo = static_cast<QComboBox*>(Widget());
    combo->setCurrentIndex(combo->findData(ToQString(Text), kKeyRole));
}

// Reads ListSource, KeyField and ListField in that order, the order SaveOwnData writes them. The
// result of attach is ignored on purpose, so RefreshList may leave the list empty until
// ResolveReferences attaches the dataset.
void TrgDBLookupControl::LoadOwnData(TrgStreamReader& stream) {
    std::string listSource = stream.ReadString();
    KeyField = stream.ReadString();
    ListField = stream.ReadString();
    // A name that is no dataset (yet) stays: the whole report may bring it.
    ListSource = std::move(listSource);
    attach(ListSource);
    RefreshList();
}

void TrgDBLookupControl::SaveOwnData(TrgStreamWriter& stream) {
    // The same order as LoadOwnData; a change must be made in both.
    stream.WriteString(ListSource);
    stream.WriteString(KeyField);
    stream.WriteString(ListField);
}

}  // namespace orvane
