// TrgDateEditControl.h: a date picker on a dialog page (a QDateEdit with a calendar).
//
// Base name "DateEdit", 145 x 21, showing today. DateFormat: dfShort 0 (the locale's short date
// format), dfLong 1 (its long date format); constants a new date picker (re)defines in
// GlobalConstants. By name: DATE (written from a date, a number of days or a date text in the
// locale's order; read as a date without its time of day) and DATEFORMAT. Own stream data:
// DateFormat (byte); the date is not stored. Its answer is a date as yyyy-mm-dd or in the
// locale's short date order.
#pragma once

#include "dialogs/TrgStdControl.h"

namespace orvane {

inline constexpr std::uint8_t dfShort = 0;
inline constexpr std::uint8_t dfLong = 1;

class TrgDateEditControl : public TrgStdControl {
public:
    TrgDateEditControl();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "DateEdit"; }

    double Date = 0;  // days since 30 December 1899, whole days
    std::uint8_t DateFormat = dfShort;

    // DATE written by name: from a date or number, or a date text.
    void SetDate(const Value& value);

    void DefineProperties() override;
    const TrgFieldTables& FieldTables() const override;
    void SetAnswer(const std::string& answer) override;

protected:
    void UpdateOwnWidget() override;
    void LoadOwnData(TrgStreamReader& stream) override;
    void SaveOwnData(TrgStreamWriter& stream) override;
};

}  // namespace orvane
