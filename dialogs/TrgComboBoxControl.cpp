// TrgComboBoxControl.cpp: the combo box's fields, list methods, widget and stream data.
#include "dialogs/TrgComboBoxControl.h"

#include "dialogs/ControlWidgets.h"
#include "dialogs/TrgListBoxControl.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/PropValues_p.h"
#include "platform/text/CaseMapping.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace orvane {

using detail::PropName;
using detail::PropText;

namespace {

constexpr std::uint16_t kPropListEditor = kPropEditor | kPropSingleObject;  // 0x140
// These are the values of the three styles, in the order of EnumNames.
constexpr std::int32_t kComboStyleValues[] = {csDropDown, csDropDownList, csLookup};

// The item records of combo boxes from version 21 on number the styles as they are now.
constexpr int kRecordVersionWithStyle = 11;
// The version is StreamMajor * 10 + StreamMinor. Below 11 there is no style byte and Style keeps
// its default. From 11 to 20 a non-zero stored style is raised by one, so 1 becomes 2 while 0
// stays 0.
constexpr int kRecordVersionRenumbered = 21;

// The whole item text is kept with each shown item.
constexpr int kItemTextRole = Qt::UserRole;

// Items.Count reads the size of Items through the Count access. TEXT goes through TextValue and
// SetText rather than reaching Text directly.
const TrgField kComboBoxFields[] = {
    {.Name = "Items",
     .Uses = kFieldListed | kFieldStored,
     .PropType = kPropListEditor,
     .Member = ORVANE_FIELD(TrgComboBoxControl, Items)},
    {.Name = "ItemIndex",
     .Uses = kFieldListed | kFieldByName,
     .Member = ORVANE_FIELD(TrgComboBoxControl, ItemIndex)},
    {.Name = "Items.Count",
     .Uses = kFieldListed | kFieldByName,
     .Member = ORVANE_FIELD(TrgComboBoxControl, Items),
     .Access = TrgFieldAccess::Count},
    {.Name = "Style",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .Member = ORVANE_FIELD(TrgComboBoxControl, Style),
     .EnumNames = "csDropDown;csDropDownList;csLookup",
     .EnumValues = kComboStyleValues},
    {.Name = "Text",
     .Uses = kFieldListed | kFieldByName,
     .Get =
         [](TrgObject& o) {
             // In csLookup style, reading TEXT gives the value part of the text when it has one.
             return Value::string(static_cast<TrgComboBoxControl&>(o).TextValue());
         },
     .Set = [](TrgObject& o,
               const Value& v) { static_cast<TrgComboBoxControl&>(o).SetText(PropText(v)); }},
};

}  // namespace

TrgComboBoxControl::TrgComboBoxControl()
    : TrgStdControl(NewControlWidget<QComboBox>(), kColorWindow) {
    Width = 145;
    Height = 21;
    // Every combo box constructed sets the three style names as global constants, so scripts can
    // compare Style with them. Repeated constructions write the same values.
    TrgVariables& constants = Engine().GlobalConstants();
    constants.SetVariable("csDropDown", Value::integer(csDropDown));
    constants.SetVariable("csDropDownList", Value::integer(csDropDownList));
    constants.SetVariable("csLookup", Value::integer(csLookup));

    auto* combo = static_cast<QComboBox*>(Widget());
    // NoInsert keeps typed text out of the widget's list, so the list shows only Items.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Picking an item copies the whole item into Text. With no pick (-1), Text is cleared only
    // where text cannot be typed, so typed text survives in editable styles.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this](int index) {
        ItemIndex = index;
        if (index >= 0 && index < static_cast<int>(Items.size()))
            Text = Items[static_cast<std::size_t>(index)];
        else if (!textCanBeTyped()) Text.clear();
    });
    QObject::connect(combo, &QComboBox::editTextChanged, combo, [this](const QString& shown) {
        const std::string typed = FromQString(shown);
        // Picking an item shows its display part; the text stays the whole item.
        const bool isPicked = ItemIndex >= 0 && ItemIndex < static_cast<int>(Items.size()) &&
                              DisplayPartOf(Items[static_cast<std::size_t>(ItemIndex)]) == typed;
        // Typed text that differs from the picked item's display part replaces Text, while
        // ItemIndex is left as it was.
        if (!isPicked) Text = typed;
    });
    // Delete and Backspace clear the selection of a list that only picks.
    InstallEventHook(*combo, [this](QEvent& event) {
        // Returning true consumes the key. Setting index -1 goes through the currentIndexChanged
        // handler, which sets ItemIndex to -1.
        if (event.type() != QEvent::KeyPress || Style != csDropDownList) return false;
        const int key = static_cast<QKeyEvent&>(event).key();
        if (key != Qt::Key_Delete && key != Qt::Key_Backspace) return false;
        static_cast<QComboBox*>(Widget())->setCurrentIndex(-1);
        return true;
    });
    WatchMouseClicks(combo);
    UpdateWidget();
}

const TrgViewClass& TrgComboBoxControl::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgComboBoxControl", &TrgStdControl::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgComboBoxControl>(); });
    return descriptor;
}

const TrgFieldTables& TrgComboBoxControl::FieldTables() const {
    static const TrgFieldTables tables =
        WithOwnFields(TrgStdControl::FieldTables(), kComboBoxFields);
    return tables;
}

void TrgComboBoxControl::DefineProperties() {
    TrgStdControl::DefineProperties();
    ListFields(*this, kComboBoxFields);
}

std::string TrgComboBoxControl::TextValue() const {
    // In csLookup style, an item without a value part is answered whole.
    if (Style == csLookup) {
        if (std::optional<std::string> value = ValuePartOf(Text)) return *value;
    }
    return Text;
}

void TrgComboBoxControl::pickItem(std::int32_t index) {
    const bool valid = index >= 0 && index < static_cast<std::int32_t>(Items.size());
    // Example: index 5 with 3 items gives ItemIndex -1, and Text is cleared unless text can be
    // typed.
    ItemIndex = valid ? index : -1;
    if (valid) Text = Items[static_cast<std::size_t>(index)];
    else if (!textCanBeTyped()) Text.clear();
}

void TrgComboBoxControl::SetText(const std::string& text) {
    std::int32_t index = -1;
    // The comparison is exact and case-sensitive, and the first of any duplicate items wins.
    for (std::size_t i = 0; i < Items.size() && index < 0; ++i)
        if (Items[i] == text) index = static_cast<std::int32_t>(i);
    // Unmatched text is kept with no pick in a style that takes typing. In a style that only
    // picks, it picks none and clears Text.
    if (index >= 0 || !textCanBeTyped()) {
        pickItem(index);
    } else {
        ItemIndex = -1;
        Text = text;
    }
}

Value TrgComboBoxControl::DoMethod(std::string_view name, const Value& par1, const Value& par2,
                                   const Value& par3) {
    Value result = Value::null();
    // Methods on ITEMS change Items and then refresh the widget so the list shows the change.
    // Every other method goes to the base class.
    if (DoListMethod(PropName(name), "ITEMS", Items, par1, par2, par3, result)) {
        UpdateWidget();
        return result;
    }
    return TrgStdControl::DoMethod(name, par1, par2, par3);
}

void TrgComboBoxControl::SetAnswer(const std::string& answer) {
    // FindItemAnswer is tried first. Then each item's value part is compared case-insensitively,
    // so an answer of "2" picks an item whose value part is "2".
    std::int32_t index = FindItemAnswer(Items, answer);
    for (std::size_t i = 0; i < Items.size() && index < 0; ++i) {
        const std::optional<std::string> value = ValuePartOf(Items[i]);
        if (value && text::equalsIgnoreCase(*value, answer)) index = static_cast<std::int32_t>(i);
    }
    if (index >= 0) {
        pickItem(index);
    } else if (textCanBeTyped()) {
        ItemIndex = -1;
        Text = answer;
    } else {
        FailAnswer("no item \"" + answer + "\"");
    }
    UpdateWidget();
}

void TrgComboBoxControl::UpdateOwnWidget() {
    auto* combo = static_cast<QComboBox*>(Widget());
    combo->setEditable(textCanBeTyped());
    // Shown items are compared by the whole item text kept in kItemTextRole, because different
    // items may share a display part.
    bool same = combo->count() == static_cast<int>(Items.size());
    for (int i = 0; same && i < combo->count(); ++i)
        same = FromQString(combo->itemData(i, kItemTextRole).toString()) ==
               Items[static_cast<std::size_t>(i)];
    if (!same) {
        combo->clear();
        for (const std::string& item : Items)
            combo->addItem(ToQString(DisplayPartOf(item)), ToQString(item));
    }
    // An index written by name picks its item; one outside the items picks none.
    if (ItemIndex >= static_cast<std::int32_t>(Items.size()) || ItemIndex < -1) ItemIndex = -1;
    // An index written by name without its text gets the whole item copied into Text here.
    if (ItemIndex >= 0 && Text != Items[static_cast<std::size_t>(ItemIndex)]) pickItem(ItemIndex);
    if (ItemIndex < 0 && !textCanBeTyped()) Text.clear();
    combo->setCurrentIndex(ItemIndex);
    if (combo->isEditable()) {
        // A picked item shows its display part and typed text shows whole. Putting the cursor at 0
        // keeps the start of long text in view.
        const std::string shown = ItemIndex >= 0 ? std::string(DisplayPartOf(Text)) : Text;
        combo->setEditText(ToQString(shown));
        combo->lineEdit()->setCursorPosition(0);
    }
}

void TrgComboBoxControl::LoadOwnData(TrgStreamReader& stream) {
    Items = stream.ReadStringList();
    ItemIndex = -1;
    Text.clear();
    // Example: StreamMajor 2 and StreamMinor 0 give 20, so a non-zero style byte is raised by one.
    const int version = StreamMajor * 10 + StreamMinor;
    if (version >= kRecordVersionWithStyle) {
        Style = stream.ReadByte();
        if (version < kRecordVersionRenumbered && Style != 0) ++Style;
    }
}

void TrgComboBoxControl::SaveOwnData(TrgStreamWriter& stream) {
    stream.WriteStringList(Items);
    // The style is always written in the current numbering.
    stream.WriteByte(Style);
}

}  // namespace orvane
