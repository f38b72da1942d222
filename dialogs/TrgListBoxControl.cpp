// TrgListBoxControl.cpp: the list box's fields, list methods, widget and stream data.
#include "dialogs/TrgListBoxControl.h"

#include "dialogs/ControlWidgets.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/PropValues_p.h"
#include "platform/text/CaseMapping.h"

#include <QListWidget>

namespace orvane {

using detail::PropName;

namespace {

constexpr std::uint16_t kPropListEditor = kPropEditor | kPropSingleObject;  // 0x140

// Items is listed and stored but is not reachable by name, where the list methods serve instead.
// Items.Count reads the size of the same vector. ItemIndex is not stored.
const TrgField kListBoxFields[] = {
    {.Name = "Items",
     .Uses = kFieldListed | kFieldStored,
     .PropType = kPropListEditor,
     .Member = ORVANE_FIELD(TrgListBoxControl, Items)},
    {.Name = "ItemIndex",
     .Uses = kFieldListed | kFieldByName,
     .Member = ORVANE_FIELD(TrgListBoxControl, ItemIndex)},
    {.Name = "Items.Count",
     .Uses = kFieldListed | kFieldByName,
     .Member = ORVANE_FIELD(TrgListBoxControl, Items),
     .Access = TrgFieldAccess::Count},
};

}  // namespace

// Returns the first item whose whole text or display part equals the answer, ignoring case, or -1
// when none does. For example, items "Red","Blue" with the answer "BLUE" give 1.
std::int32_t FindItemAnswer(const std::vector<std::string>& items, const std::string& answer) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (text::equalsIgnoreCase(items[i], answer) ||
            text::equalsIgnoreCase(DisplayPartOf(items[i]), answer))
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

TrgListBoxControl::TrgListBoxControl()
    : TrgStdControl(NewControlWidget<QListWidget>(), kColorWindow) {
    Width = 121;
    Height = 97;
    auto* list = static_cast<QListWidget*>(Widget());
    // Keeps ItemIndex equal to the widget's current row, which is -1 when no row is current.
    QObject::connect(list, &QListWidget::currentRowChanged, list,
                     [this](int row) { ItemIndex = row; });
    // The list's rows are drawn in its viewport, so clicks are watched there rather than on the
    // list itself.
    WatchMouseClicks(list->viewport());
    UpdateWidget();
}

const TrgViewClass& TrgListBoxControl::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgListBoxControl", &TrgStdControl::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgListBoxControl>(); });
    return descriptor;
}

const TrgFieldTables& TrgListBoxControl::FieldTables() const {
    static const TrgFieldTables tables =
        WithOwnFields(TrgStdControl::FieldTables(), kListBoxFields);
    return tables;
}

void TrgListBoxControl::DefineProperties() {
    TrgStdControl::DefineProperties();
    ListFields(*this, kListBoxFields);
}

Value TrgListBoxControl::DoMethod(std::string_view name, const Value& par1, const Value& par2,
                                  const Value& par3) {
    Value result = Value::null();
    // DoListMethod handles the list methods named on ITEMS and reports whether it did. After one
    // of them, the widget is refreshed so it shows the changed list. Any other name goes to the
    // base class.
    if (DoListMethod(PropName(name), "ITEMS", Items, par1, par2, par3, result)) {
        UpdateWidget();
        return result;
    }
    return TrgStdControl::DoMethod(name, par1, par2, par3);
}

void TrgListBoxControl::SetAnswer(const std::string& answer) {
    const std::int32_t index = FindItemAnswer(Items, answer);
    // FailAnswer is called only when no item matches the answer.
    if (index < 0) FailAnswer("no item \"" + answer + "\"");
    ItemIndex = index;
    UpdateWidget();
}

void TrgListBoxControl::UpdateOwnWidget() {
    auto* list = static_cast<QListWidget*>(Widget());
    // The widget's items are compared with Items one by one, and the list is rebuilt only when the
    // count or any text differs.
    bool same = list->count() == static_cast<int>(Items.size());
    for (int i = 0; same && i < list->count(); ++i)
        same = FromQString(list->item(i)->text()) == Items[static_cast<std::size_t>(i)];
    if (!same) {
        list->clear();
        for (const std::string& item : Items) list->addItem(ToQString(item));
    }
    // An index outside the list becomes -1. For example, ItemIndex 5 with 3 items gives no pick.
    if (ItemIndex < 0 || ItemIndex >= static_cast<std::int32_t>(Items.size())) ItemIndex = -1;
    list->setCurrentRow(ItemIndex);
}

void TrgListBoxControl::LoadOwnData(TrgStreamReader& stream) {
    // Only the items are stored, so a loaded list box starts with nothing picked.
    Items = stream.ReadStringList();
    ItemIndex = -1;
}

void TrgListBoxControl::SaveOwnData(TrgStreamWriter& stream) { stream.WriteStringList(Items); }

}  // namespace orvane
