// TrgDateEditControl.cpp: the date picker's fields, its widget and its stream data.
#include "dialogs/TrgDateEditControl.h"

#include "dialogs/ControlWidgets.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/TrgStream.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TextConversion.h"
#include "engine/expr/ValueConversion.h"
#include "platform/text/LocaleSettings.h"

#include <QDateEdit>

#include <cmath>

namespace orvane {

namespace {

// Values in the same order as the EnumNames: dfShort maps to 0 and dfLong to 1.
constexpr std::int32_t kDateFormatValues[] = {dfShort, dfLong};

const TrgField kDateEditFields[] = {
    {.Name = "Date",
     .Uses = kFieldListed | kFieldByName,
     .Get =
         [](TrgObject& o) {
             // Reading drops any fraction, so 45000.75 reads as 45000.
             return Value::date(std::floor(static_cast<TrgDateEditControl&>(o).Date));
         },
     .Set = [](TrgObject& o, const Value& v) { static_cast<TrgDateEditControl&>(o).SetDate(v); }},
    {.Name = "DateFormat",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .Member = ORVANE_FIELD(TrgDateEditControl, DateFormat),
     .EnumNames = "dfShort;dfLong",
     .EnumValues = kDateFormatValues},
};

// A locale date format as Qt's display format: the locale spells months with M and days with
// d as Qt does; a lower-case m (minutes for Qt) also means the month there.
QString qtDateFormatOf(std::string format) {
    // For example, "dd/mm/yyyy" becomes "dd/MM/yyyy". Upper-case letters and other characters are
    // left as they are.
    for (char& c : format)
        if (c == 'm') c = 'M';
    return ToQString(format);
}

// The days of a date given as yyyy-mm-dd; nothing for any other text.
std::optional<double> isoDateDays(const std::string& text) {
    // Qt::ISODate expects four-digit year, month and day joined by hyphens. A text in any other
    // form, or an impossible day, gives an invalid date and so nullopt.
    const QDate date = QDate::fromString(ToQString(text), Qt::ISODate);
    if (!date.isValid()) return std::nullopt;
    return EngineDateOf(date);
}

}  // namespace

TrgDateEditControl::TrgDateEditControl()
    : TrgStdControl(NewControlWidget<QDateEdit>(), kColorWindow) {
    Width = 145;
    Height = 21;
    // A new picker starts on today as an engine day count. The date is not stored, so a loaded
    // picker also shows today.
    Date = EngineDateOf(QDate::currentDate());
    TrgVariables& constants = Engine().GlobalConstants();
    // Each new date picker sets these constants again in the shared GlobalConstants.
    constants.SetVariable("dfShort", Value::integer(dfShort));
    constants.SetVariable("dfLong", Value::integer(dfLong));

    auto* picker = static_cast<QDateEdit*>(Widget());
    picker->setCalendarPopup(true);
    // Fires on user edits and also on the setDate in UpdateOwnWidget, so Date always follows the
    // widget.
    QObject::connect(picker, &QDateEdit::dateChanged, picker,
                     [this](QDate date) { Date = EngineDateOf(date); });
    UpdateWidget();
}

const TrgViewClass& TrgDateEditControl::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgDateEditControl", &TrgStdControl::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgDateEditControl>(); });
    return descriptor;
}

const TrgFieldTables& TrgDateEditControl::FieldTables() const {
    static const TrgFieldTables tables =
        WithOwnFields(TrgStdControl::FieldTables(), kDateEditFields);
    return tables;
}

void TrgDateEditControl::DefineProperties() {
    TrgStdControl::DefineProperties();
    ListFields(*this, kDateEditFields);
}

void TrgDateEditControl::SetDate(const Value& value) {
    // A string is parsed by textToDate in the locale's order; any other value is taken as a number
    // of days. A text that cannot be parsed raises an EngineError, which SetAnswer turns into an
    // answer failure.
    const double days = value.isString() ? textToDate(value.asString()).days : valueToReal(value);
    // The picker keeps whole days within what a calendar can show.
    Date = EngineDateOf(QtDateOf(days));
}

void TrgDateEditControl::SetAnswer(const std::string& answer) {
    // The ISO form is tried first, so such an answer is accepted whatever the locale's date order
    // is.
    if (const std::optional<double> iso = isoDateDays(answer)) {
        Date = *iso;
    } else {
        try {
            SetDate(Value::string(answer));
        } catch (const EngineError&) {
            FailAnswer("\"" + answer + "\" is no date");
        }
    }
    UpdateWidget();
}

void TrgDateEditControl::UpdateOwnWidget() {
    auto* picker = static_cast<QDateEdit*>(Widget());
    const text::LocaleSettings& locale = text::currentLocaleSettings();
    // The format is taken from the current locale on every update, so a locale change shows at the
    // next update.
    picker->setDisplayFormat(
        qtDateFormatOf(DateFormat == dfLong ? locale.longDateFormat : locale.shortDateFormat));
    picker->setDate(QtDateOf(Date));
}

// Only the format byte is read; Date keeps the constructor's today.
void TrgDateEditControl::LoadOwnData(TrgStreamReader& stream) { DateFormat = stream.ReadByte(); }

void TrgDateEditControl::SaveOwnData(TrgStreamWriter& stream) { stream.WriteByte(DateFormat); }

}  // namespace orvane
