// TextConversion.cpp: the typed text conversions of expressions with the platform's error
// texts. Numbers are read here (strictly: one form, no grouping); dates and times by the
// platform's variant conversion.
#include "engine/expr/TextConversion.h"

#include "engine/expr/EngineErrors.h"
#include "engine/expr/VariantBridge_p.h"
#include "platform/com/OrvaneCom.h"
#include "platform/text/Ascii.h"
#include "platform/text/LocaleSettings.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

#include <locale.h>
#include <stdlib.h>

namespace orvane {

namespace {

// No number, date or time anyone writes is longer; longer texts are refused unread.
constexpr std::size_t kMaxConvertedTextLength = 400;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

EConvertError notAFloat(std::string_view text) {
    return EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

// The day number the platform's date conversion reads from `text`; false when it reads none.
bool parseDateTime(std::string_view text, double& days) {
    if (text.size() > kMaxConvertedTextLength) return false;
    VARIANT out;
    if (!detail::convertText(text, VT_DATE, out)) return false;
    days = out.date;
    return true;
}

}  // namespace

double textToFloat(std::string_view text) {
    if (text.size() > kMaxConvertedTextLength) throw notAFloat(text);
    const std::string& separator = text::currentLocaleSettings().decimalSeparator;
    std::string_view rest = text::trimSpaces(text);
    // Rewritten in the C form that from_chars reads whatever locale the process has set.
    std::string normalized;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        if (rest.front() == '-') normalized.push_back('-');
        rest.remove_prefix(1);
    }
    std::size_t mantissaDigits = 0;
    auto takeDigits = [&](std::size_t& count) {
        while (!rest.empty() && isDigit(rest.front())) {
            normalized.push_back(rest.front());
            rest.remove_prefix(1);
            ++count;
        }
    };
    takeDigits(mantissaDigits);
    if (!separator.empty() && rest.substr(0, separator.size()) == separator) {
        normalized.push_back('.');
        rest.remove_prefix(separator.size());
        takeDigits(mantissaDigits);
    }
    if (mantissaDigits == 0) throw notAFloat(text);
    if (!rest.empty() && (rest.front() == 'e' || rest.front() == 'E')) {
        normalized.push_back('e');
        rest.remove_prefix(1);
        if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
            normalized.push_back(rest.front());
            rest.remove_prefix(1);
        }
        std::size_t exponentDigits = 0;
        takeDigits(exponentDigits);
        if (exponentDigits == 0) throw notAFloat(text);
    }
    if (!rest.empty()) throw notAFloat(text);
    // strtod_l with the C locale: it reads "." whatever locale the process has set, and tells
    // an overflow (a huge result) from an underflow (a tiny one, which is fine).
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (cLocale == static_cast<locale_t>(nullptr)) throw notAFloat(text);
    errno = 0;
    char* end = nullptr;
    const double result = strtod_l(normalized.c_str(), &end, cLocale);
    if (end != normalized.c_str() + normalized.size() ||
        (errno == ERANGE && std::fabs(result) > 1.0))
        throw notAFloat(text);
    return result;
}

std::int32_t textToInteger(std::string_view text) {
    const EConvertError notAnInteger = EConvertError::invalidInteger(text);
    std::string_view digits = text::trimSpaces(text);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.size() > 20) throw notAnInteger;
    std::int64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (error != std::errc() || end != digits.data() + digits.size()) throw notAnInteger;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        throw notAnInteger;
    }
    return static_cast<std::int32_t>(value);
}

DateTime textToDate(std::string_view text) {
    const text::LocaleSettings& locale = text::currentLocaleSettings();
    const bool namesATime = text.find(':') != std::string_view::npos ||
                            (!locale.timeSeparator.empty() &&
                             text.find(locale.timeSeparator) != std::string_view::npos);
    double days = 0.0;
    if (namesATime || !parseDateTime(text, days) || days != std::floor(days))
        throw EConvertError("'" + std::string(text) + "' is not a valid date");
    return DateTime{days};
}

DateTime textToTime(std::string_view text) {
    double days = 0.0;
    if (!parseDateTime(text, days) || days < 0.0 || days >= 1.0)
        throw EConvertError("'" + std::string(text) + "' is not a valid time");
    return DateTime{days};
}

}  // namespace orvane
