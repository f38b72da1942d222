// ValueText.cpp: the text form of Values. Dates go through the platform's variant conversion
// (platform/com), so they read the same here as in every other text of the process.
#include "engine/expr/ValueText.h"

#include "engine/expr/EngineErrors.h"
#include "platform/com/BString.h"
#include "platform/com/OrvaneCom.h"
#include "platform/text/LocaleSettings.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace orvane {

namespace {

std::string withLocaleDecimalSeparator(std::string text) {
    const std::size_t point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, text::currentLocaleSettings().decimalSeparator);
    return text;
}

}  // namespace

std::string realText(double value) {
    // Returned as fixed texts before formatting, so they never pass the exponent and separator
    // rewriting below.
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buffer[64];
    // %.15G keeps at most 15 significant digits, drops trailing zeros and switches to exponent
    // form when the exponent is below -4 or at least 15: 123.5 gives "123.5", 1e20 gives "1E+20".
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text(buffer);
    // printf writes "1E+20" and "1E-05"; the general form is "1E20" and "1E-5".
    const std::size_t e = text.find('E');
    if (e == std::string::npos) return withLocaleDecimalSeparator(std::move(text));
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    // The sign is noted before it is stripped; a "+" is dropped from the output.
    const bool negativeExponent = !exponent.empty() && exponent.front() == '-';
    if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+'))
        exponent.erase(0, 1);
    // Leading zeros go: "05" becomes "5"; an all-zero exponent erases to empty and is restored as
    // "0".
    exponent.erase(0, exponent.find_first_not_of('0'));
    if (exponent.empty()) exponent = "0";
    // Tracing 1.5e-7: printf gives "1.5E-07", mantissa "1.5", exponent "7" negative, result
    // "1.5E-7" with the locale's separator in the mantissa.
    return withLocaleDecimalSeparator(mantissa) + "E" + (negativeExponent ? "-" : "") + exponent;
}

std::string currencyText(Currency amount) {
    const bool negative = amount.scaled < 0;
    // The magnitude as unsigned, so that the most negative amount converts too.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(amount.scaled)
                                             : static_cast<std::uint64_t>(amount.scaled);
    // The sign is written apart from the integer part, so scaled -5000 gives "-0" and then the
    // fraction, "-0.5".
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / Currency::kScale);
    std::string fraction = std::to_string(magnitude % Currency::kScale);
    // Padding to four digits keeps a fraction of 500 as "0500", not "500", before trailing zeros
    // go ("05").
    fraction.insert(0, 4 - fraction.size(), '0');
    // An all-zero fraction erases to empty, so a whole amount shows no separator.
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (!fraction.empty()) text += text::currentLocaleSettings().decimalSeparator + fraction;
    return text;
}

std::string dateTimeText(DateTime date) {
    VARIANT source;
    VariantInit(&source);
    source.vt = VT_DATE;
    source.date = date.days;
    VARIANT textForm;
    VariantInit(&textForm);
    // The failure is turned into EConvertError naming the day number in realText's form.
    if (FAILED(VariantChangeType(&textForm, &source, 0, VT_BSTR)))
        throw EConvertError("Date " + realText(date.days) + " is out of the range of dates");
    return com::BString::attach(textForm.bstrVal).toUtf8();
}

std::string valueText(const Value& value) {
    switch (value.kind()) {
    case ValueKind::Empty:
    // Both give the empty string, so the text cannot tell Empty from Null.
    case ValueKind::Null: return std::string();
    case ValueKind::Boolean: return value.asBoolean() ? "True" : "False";
    case ValueKind::Byte: return std::to_string(value.asByte());
    case ValueKind::Integer: return std::to_string(value.asInteger());
    case ValueKind::Double: return realText(value.asDouble());
    case ValueKind::Currency: return currencyText(value.asCurrency());
    case ValueKind::Date: return dateTimeText(value.asDate());
    case ValueKind::String: return value.asString();
    }
    // Reached only for a kind outside the enumerators.
    return std::string();
}

}  // namespace orvane
