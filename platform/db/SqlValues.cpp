// SqlValues.cpp: field types of declared column types, fetched values, bound parameter values,
// and the date and number texts of the layer.
#include "platform/db/SqlValues_p.h"

#include "platform/db/DatabaseError.h"
#include "platform/text/Ascii.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QUuid>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace orvane::db {

namespace {

// Plain substring test. Callers pass upper-cased text, so the checks ignore case.
bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// The first number in "(n" of a declared type, 0 when none.
int declaredSize(std::string_view declared) {
    // Only the first '(' is looked at, and a type without one has no size.
    const std::size_t open = declared.find('(');
    if (open == std::string_view::npos) return 0;
    int size = 0;
    std::size_t pos = open + 1;
    while (pos < declared.size() && declared[pos] == ' ') ++pos;
    // from_chars reads a leading minus and stops at the first non-digit, so "(40)" and "(40,2)"
    // both give 40.
    const auto result =
        std::from_chars(declared.data() + pos, declared.data() + declared.size(), size);
    // Unparsable sizes, negative sizes and sizes above 65535 give 0, the same as no size.
    if (result.ec != std::errc() || size < 0 || size > 0xFFFF) return 0;
    return size;
}

// Uses QString's UTF-8 conversion.
std::string utf8(const QString& text) { return text.toStdString(); }

// Whole days as counted by DbValue::oleDateFrom, with no time part.
double oleDateFromQDate(const QDate& date) {
    return DbValue::oleDateFrom(date.year(), date.month(), date.day());
}

double oleTimeFromQTime(const QTime& time) {
    // A fraction of a day: 06:00:00.000 gives 21600 / 86400 = 0.25.
    return ((time.hour() * 60.0 + time.minute()) * 60.0 + time.second() + time.msec() / 1000.0) /
           86400.0;
}

// Converts Qt dates, times, texts and numbers to the layer's day-count double. Other types give
// nothing, and so does any conversion that throws.
std::optional<double> oleDateFromQt(const QVariant& value) {
    try {
        switch (value.metaType().id()) {
        case QMetaType::QDate: return oleDateFromQDate(value.toDate());
        case QMetaType::QTime: return oleTimeFromQTime(value.toTime());
        case QMetaType::QDateTime: {
            const QDateTime dateTime = value.toDateTime();
            // The date supplies the whole days and the time the fraction, so the two parts add.
            return oleDateFromQDate(dateTime.date()) + oleTimeFromQTime(dateTime.time());
        }
        case QMetaType::QString: return parseDateText(utf8(value.toString()));
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        // Numbers are read the way SQLite stores dates, through oleDateFromSqliteNumber.
        case QMetaType::Double: return oleDateFromSqliteNumber(value.toDouble());
        default: return std::nullopt;
        }
    } catch (const DatabaseError&) {
        return std::nullopt;  // a date out of range keeps its own kind
    }
}

// Every integer type Qt can hold, signed or unsigned, including the char types.
bool isIntegral(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar: return true;
    default: return false;
    }
}

// A fetched value in its own kind, whatever the field type.
DbValue naturalValue(const QVariant& value) {
    // Integers that fit in 32 bits become Integer and the rest LargeInt, whatever their Qt type.
    if (isIntegral(value)) {
        const qlonglong number = value.toLongLong();
        if (number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max())
            return DbValue::fromInteger(static_cast<std::int32_t>(number));
        return DbValue::fromLargeInt(number);
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool: return DbValue::fromBoolean(value.toBool());
    case QMetaType::Double:
    case QMetaType::Float: return DbValue::fromFloat(value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return DbValue::fromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        if (auto date = oleDateFromQt(value)) return DbValue::fromDate(*date);
        // A Qt date that cannot be converted keeps its text rather than being lost.
        return DbValue::fromString(utf8(value.toString()));
    case QMetaType::QUuid: return DbValue::fromString(utf8(value.toUuid().toString()));
    // Any other type, QString included, becomes text.
    default: return DbValue::fromString(utf8(value.toString()));
    }
}

// The integer in a fetched Qt value, or nothing when it is not a whole number.
std::optional<std::int64_t> integerOf(const QVariant& value) {
    if (isIntegral(value)) return value.toLongLong();
    if (value.metaType().id() == QMetaType::Bool) return value.toBool() ? 1 : 0;
    double number = 0;
    if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float) {
        number = value.toDouble();
    } else if (value.metaType().id() == QMetaType::QString) {
        const std::string text = utf8(value.toString());
        std::int64_t integer = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), integer);
        // A text that is entirely an integer is taken exactly, so digits beyond a double's
        // precision survive. "12.0" falls to the double path and gives 12.
        if (result.ec == std::errc() && result.ptr == text.data() + text.size()) return integer;
        auto parsed = doubleFromText(text);
        if (!parsed) return std::nullopt;
        number = *parsed;
    } else {
        return std::nullopt;
    }
    // Fractions, infinities and NaN give nothing; the 9.0e18 bound keeps the cast below the int64
    // limit.
    if (!std::isfinite(number) || number != std::trunc(number) || std::fabs(number) > 9.0e18)
        return std::nullopt;
    return static_cast<std::int64_t>(number);
}

// Accepts integers, doubles, Booleans as 1 or 0, and number texts.
std::optional<double> doubleOf(const QVariant& value) {
    if (isIntegral(value) || value.metaType().id() == QMetaType::Double ||
        value.metaType().id() == QMetaType::Float)
        return value.toDouble();
    if (value.metaType().id() == QMetaType::Bool) return value.toBool() ? 1.0 : 0.0;
    if (value.metaType().id() == QMetaType::QString) return doubleFromText(utf8(value.toString()));
    return std::nullopt;
}

std::optional<bool> booleanOf(const QVariant& value) {
    if (value.metaType().id() == QMetaType::Bool) return value.toBool();
    // Any nonzero number is true.
    if (isIntegral(value) || value.metaType().id() == QMetaType::Double)
        return value.toDouble() != 0.0;
    if (value.metaType().id() == QMetaType::QString) {
        // The text is trimmed and upper-cased first, so " yes " counts as true. Texts outside the
        // two lists give nothing.
        const std::string text = text::upperAscii(utf8(value.toString().trimmed()));
        if (text == "TRUE" || text == "T" || text == "YES" || text == "Y" || text == "1")
            return true;
        if (text == "FALSE" || text == "F" || text == "NO" || text == "N" || text == "0")
            return false;
    }
    return std::nullopt;
}

}  // namespace

// Maps a declared column type by substring tests on its upper-cased text, so the order of the
// tests decides overlaps: BIGINT and SMALLINT are tested before plain INT, and DATETIME or
// TIMESTAMP before DATE and TIME. Example: VARCHAR(40) reaches the CHAR test and gives ftString
// with size 40.
FieldType fieldTypeFromDeclaredType(std::string_view declaredType, bool enableBCD, int& size) {
    // size is reset here, so only string types report a size.
    size = 0;
    const std::string type = text::upperAscii(declaredType);
    if (type.empty()) return ftUnknown;
    if (contains(type, "BIGINT") || contains(type, "INT8")) return ftLargeint;
    if (contains(type, "SMALLINT") || contains(type, "TINYINT") || contains(type, "INT2"))
        return ftSmallint;
    // Only the exact type BIT counts as Boolean; other types that merely contain BIT do not.
    if (contains(type, "BOOL") || type == "BIT") return ftBoolean;
    if (contains(type, "DATETIME") || contains(type, "TIMESTAMP")) return ftDateTime;
    if (contains(type, "DATE")) return ftDate;
    if (contains(type, "TIME")) return ftTime;
    if (contains(type, "MONEY") || contains(type, "CURRENCY")) return ftCurrency;
    // enableBCD chooses between ftBCD and ftFloat for NUMERIC and DECIMAL.
    if (contains(type, "NUMERIC") || contains(type, "DECIMAL")) return enableBCD ? ftBCD : ftFloat;
    // Checked after the more specific integer and NUMERIC tests, so INTEGER, MEDIUMINT and INT4
    // land here.
    if (contains(type, "INT")) return ftInteger;
    if (contains(type, "REAL") || contains(type, "DOUBLE") || contains(type, "FLOAT"))
        return ftFloat;
    // CLOB and MEMO are tested before the CHAR and TEXT test, so these types become memos rather
    // than strings.
    if (contains(type, "CLOB") || contains(type, "MEMO")) return ftMemo;
    if (contains(type, "BLOB") || contains(type, "BINARY") || contains(type, "BYTEA"))
        return ftBlob;
    if (contains(type, "GUID") || contains(type, "UUID")) return ftGuid;
    if (contains(type, "CHAR") || contains(type, "TEXT") || contains(type, "STRING")) {
        size = declaredSize(type);
        return ftString;
    }
    // A type that matches no test gives ftUnknown with size 0.
    return ftUnknown;
}

// Maps a PostgreSQL type oid through a fixed table; any other oid gives ftUnknown.
FieldType fieldTypeFromPostgresType(int oid, int length, bool enableBCD, int& size) {
    size = 0;
    switch (oid) {
    case 16: return ftBoolean;
    case 17: return ftBlob;
    case 20: return ftLargeint;
    case 21: return ftSmallint;
    case 23:
    case 26: return ftInteger;
    case 700:
    case 701: return ftFloat;
    case 790: return ftCurrency;
    // The same enableBCD choice as for declared NUMERIC types.
    case 1700: return enableBCD ? ftBCD : ftFloat;
    case 1082: return ftDate;
    case 1083:
    case 1266: return ftTime;
    case 1114:
    case 1184: return ftDateTime;
    case 2950: return ftGuid;
    case 18:
    case 19:
    case 25:
    case 1042:
    // Only these string oids report a size, taken from length when it is between 1 and 65535.
    case 1043: size = length > 0 && length <= 0xFFFF ? length : 0; return ftString;
    default: return ftUnknown;
    }
}

FieldType fieldTypeFromQtValue(const QVariant& value, bool enableBCD) {
    (void)enableBCD;
    // Decides from the value alone. Qt 64-bit integers become ftLargeint only when the value
    // itself lies outside 32 bits, and every smaller integer type gives ftInteger.
    if (isIntegral(value))
        return value.metaType().id() == QMetaType::LongLong ||
                       value.metaType().id() == QMetaType::ULongLong
                   ? (value.toLongLong() >= std::numeric_limits<std::int32_t>::min() &&
                              value.toLongLong() <= std::numeric_limits<std::int32_t>::max()
                          ? ftInteger
                          : ftLargeint)
                   : ftInteger;
    switch (value.metaType().id()) {
    case QMetaType::Bool: return ftBoolean;
    case QMetaType::Double:
    case QMetaType::Float: return ftFloat;
    case QMetaType::QDate: return ftDate;
    case QMetaType::QTime: return ftTime;
    case QMetaType::QDateTime: return ftDateTime;
    case QMetaType::QByteArray: return ftBlob;
    case QMetaType::QUuid: return ftGuid;
    // Strings and every other type give ftString.
    default: return ftString;
    }
}

// Converts a fetched Qt value into the kind its field type expects. When a value cannot be
// converted, naturalValue keeps it in its own kind instead of failing. Example: an ftInteger field
// holding the text abc gives the String abc.
DbValue dbValueFromQt(const QVariant& value, FieldType type) {
    // Null and invalid Qt values both become a Null value before the field type is consulted.
    if (value.isNull() || !value.isValid()) return DbValue();
    switch (type) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
    case ftFmtMemo:
    case ftGuid:
    case ftOraClob:
        // Byte arrays are taken byte for byte as text and are not decoded.
        if (value.metaType().id() == QMetaType::QByteArray)
            return DbValue::fromString(value.toByteArray().toStdString());
        if (value.metaType().id() == QMetaType::QUuid)
            return DbValue::fromString(utf8(value.toUuid().toString()));
        return DbValue::fromString(utf8(value.toString()));
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
        // Integers that fit in 32 bits stay Integer; larger ones become LargeInt, even for
        // ftSmallint or ftWord fields.
        if (auto integer = integerOf(value)) {
            if (*integer >= std::numeric_limits<std::int32_t>::min() &&
                *integer <= std::numeric_limits<std::int32_t>::max())
                return DbValue::fromInteger(static_cast<std::int32_t>(*integer));
            return DbValue::fromLargeInt(*integer);
        }
        return naturalValue(value);
    case ftLargeint:
        if (auto integer = integerOf(value)) return DbValue::fromLargeInt(*integer);
        return naturalValue(value);
    case ftBoolean:
        if (auto boolean = booleanOf(value)) return DbValue::fromBoolean(*boolean);
        return naturalValue(value);
    case ftFloat:
        if (auto number = doubleOf(value)) return DbValue::fromFloat(*number);
        return naturalValue(value);
    case ftCurrency:
    case ftBCD:
        // Texts are parsed exactly as decimals. Numbers are scaled to ten-thousandths with
        // llround, so 12.345 becomes 123450, and the 9.0e14 bound keeps the scaled amount below
        // 9.0e18, inside int64.
        if (value.metaType().id() == QMetaType::QString) {
            if (auto amount = currencyFromText(utf8(value.toString())))
                return DbValue::fromCurrency(*amount);
        } else if (auto number = doubleOf(value)) {
            if (std::fabs(*number) < 9.0e14)
                return DbValue::fromCurrency(std::llround(*number * 10000.0));
        }
        return naturalValue(value);
    case ftDate:
    case ftTime:
    case ftDateTime:
        if (auto date = oleDateFromQt(value)) return DbValue::fromDate(*date);
        return naturalValue(value);
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftOraBlob: {
        // Text read for a binary field is stored as its UTF-8 bytes.
        const QByteArray bytes = value.metaType().id() == QMetaType::QString
                                     ? value.toString().toUtf8()
                                     : value.toByteArray();
        return DbValue::fromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    // Types without a conversion of their own, such as ftCursor or ftVariant, keep the value's own
    // kind.
    default: return naturalValue(value);
    }
}

namespace {

// The message names the parameter and the type name from paramTypeName, then gives the reason.
[[noreturn]] void failParam(const DbParam& param, const std::string& why) {
    throw DatabaseError("Parameter '" + param.Name + "' (" +
                        std::string(paramTypeName(param.DataType)) + "): " + why);
}

}  // namespace

// Display text of a value. Dates include milliseconds when they have any, bytes are copied as raw
// characters, and Null gives an empty text.
std::string valueText(const DbValue& value) {
    switch (value.kind()) {
    case DbValue::Kind::String: return value.asString();
    case DbValue::Kind::Boolean: return value.asBoolean() ? "True" : "False";
    case DbValue::Kind::Integer: return std::to_string(value.asInteger());
    case DbValue::Kind::LargeInt: return std::to_string(value.asLargeInt());
    case DbValue::Kind::Float: return floatText(value.asFloat());
    case DbValue::Kind::Currency: return currencyText(value.asCurrency());
    case DbValue::Kind::Date: return dateTimeText(value.asDate(), true);
    case DbValue::Kind::Bytes: return std::string(value.asBytes().begin(), value.asBytes().end());
    case DbValue::Kind::Null: break;
    }
    return {};
}

namespace {

// Turns a day-count date into what the provider binds: Qt date, time and date-time objects for
// ODBC, ISO texts for the others. The parameter type picks the date only, the time only, or both.
QVariant dateForProvider(double oleDate, ParamType type, DbProvider provider) {
    const DbValue::DateParts parts = DbValue::datePartsOf(oleDate);
    if (provider == DbProvider::ODBC) {
        const QDate date(parts.year, parts.month, parts.day);
        const QTime time(parts.hour, parts.minute, parts.second, parts.millisecond);
        if (type == ParamType::Date) return date;
        if (type == ParamType::Time) return time;
        return QDateTime(date, time);
    }
    // SQLite keeps dates as ISO text; PostgreSQL reads the same text into its date types.
    if (type == ParamType::Date) return QString::fromStdString(dateText(oleDate));
    if (type == ParamType::Time)
        return QString::fromStdString(timeText(oleDate, parts.millisecond != 0));
    return QString::fromStdString(dateTimeText(oleDate, parts.millisecond != 0));
}

}  // namespace

// Converts a parameter's value for binding according to its declared DataType, coercing between
// kinds where it can and throwing DatabaseError through failParam where it cannot. A Null value
// binds as an invalid QVariant for every type.
QVariant qtValueForParam(const DbParam& param, DbProvider provider) {
    const DbValue& value = param.Value;
    if (value.isNull()) return QVariant();
    switch (param.DataType) {
    // Every kind is bound as its valueText, so a Boolean binds as True or False.
    case ParamType::String: return QString::fromStdString(valueText(value));
    case ParamType::Boolean:
        if (value.kind() == DbValue::Kind::Boolean) return value.asBoolean();
        // A number binds as true when it is nonzero.
        if (value.isNumber()) return value.toDouble() != 0.0;
        if (value.kind() == DbValue::Kind::String) {
            if (auto boolean = booleanOf(QString::fromStdString(value.asString()))) return *boolean;
        }
        // Bytes, dates and unrecognised texts end here. failParam throws, so control never falls
        // into the next case.
        failParam(param, "the value is not a Boolean");
    case ParamType::Integer:
    case ParamType::SmallInt:
    case ParamType::Word: {
        double number = 0;
        if (value.isNumber() || value.kind() == DbValue::Kind::Boolean) {
            number = value.toDouble();
        } else if (value.kind() == DbValue::Kind::String) {
            auto parsed = doubleFromText(value.asString());
            if (!parsed)
                failParam(param, "'" + value.asString() + "' is not a valid integer value");
            number = *parsed;
        } else {
            failParam(param, std::string("a ") + DbValue::kindName(value.kind()) +
                                 " value is not an integer");
        }
        // Example: 2.5 rounds to 2 and 3.5 to 4 before the range test.
        number = std::nearbyint(number);  // halves to even, as the platform rounds
        const double low = param.DataType == ParamType::SmallInt ? -32768.0
                           : param.DataType == ParamType::Word   ? 0.0
                                                                 : -2147483648.0;
        const double high = param.DataType == ParamType::SmallInt ? 32767.0
                            : param.DataType == ParamType::Word   ? 65535.0
                                                                  : 2147483647.0;
        // Written as a negated test so that NaN, which fails every comparison, is also rejected as
        // out of range.
        if (!(number >= low && number <= high)) failParam(param, "the value is out of range");
        return static_cast<int>(number);
    }
    case ParamType::Float:
    case ParamType::Currency:
    case ParamType::BCD: {
        if (value.kind() == DbValue::Kind::Currency && param.DataType != ParamType::Float)
            return QString::fromStdString(currencyText(value.asCurrency())).toDouble();
        if (value.isNumber() || value.kind() == DbValue::Kind::Boolean ||
            value.kind() == DbValue::Kind::Date)
            return value.toDouble();
        if (value.kind() == DbValue::Kind::String) {
            if (auto parsed = doubleFromText(value.asString())) return *parsed;
            failParam(param, "'" + value.asString() + "' is not a valid floating point value");
        }
        failParam(param,
                  std::string("a ") + DbValue::kindName(value.kind()) + " value is not a number");
    }
    case ParamType::Date:
    case ParamType::DateTime:
    case ParamType::Time: {
        double date = 0;
        // Numbers are taken as day counts as they are.
        if (value.kind() == DbValue::Kind::Date || value.isNumber()) {
            date = value.toDouble();
        } else if (value.kind() == DbValue::Kind::String) {
            auto parsed = parseDateText(value.asString());
            if (!parsed) failParam(param, "'" + value.asString() + "' is not a valid date");
            date = *parsed;
        } else {
            failParam(param,
                      std::string("a ") + DbValue::kindName(value.kind()) + " value is not a date");
        }
        // Infinities, NaN and day counts beyond the fixed bound are rejected before
        // dateForProvider splits them into parts.
        if (!std::isfinite(date) || std::fabs(date) > 2958466.0)
            failParam(param, "the date is out of range");
        return dateForProvider(date, param.DataType, provider);
    }
    }
    // Reached only for a DataType outside the cases above.
    failParam(param, "unknown parameter type");
}

// Binds a value by its own kind, with no declared type: Currency binds as a double and a Date as a
// date-time for the provider.
QVariant qtValueForPlain(const DbValue& value, DbProvider provider) {
    switch (value.kind()) {
    case DbValue::Kind::Null: return QVariant();
    case DbValue::Kind::Boolean: return value.asBoolean();
    case DbValue::Kind::Integer: return value.asInteger();
    case DbValue::Kind::LargeInt: return static_cast<qlonglong>(value.asLargeInt());
    case DbValue::Kind::Float: return value.asFloat();
    case DbValue::Kind::Currency: return value.toDouble();
    case DbValue::Kind::Date: return dateForProvider(value.asDate(), ParamType::DateTime, provider);
    case DbValue::Kind::String: return QString::fromStdString(value.asString());
    case DbValue::Kind::Bytes:
        return QByteArray(reinterpret_cast<const char*>(value.asBytes().data()),
                          static_cast<qsizetype>(value.asBytes().size()));
    }
    return QVariant();
}

namespace {

// Reads `count` digits at `pos`; false when there are not that many.
bool readDigits(std::string_view text, std::size_t& pos, int count, int& out) {
    // Reads exactly count digits. pos moves past each digit read, so on failure it is left at the
    // first non-digit.
    out = 0;
    for (int i = 0; i < count; ++i, ++pos) {
        if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') return false;
        out = out * 10 + (text[pos] - '0');
    }
    return true;
}

// 1 or 2 digits.
bool readShortNumber(std::string_view text, std::size_t& pos, int& out) {
    // Reads one digit, and a second only when one follows: "7." gives 7, and "123" gives 12,
    // leaving 3 for the caller. The probe copy leaves pos unchanged when there is no second digit.
    if (!readDigits(text, pos, 1, out)) return false;
    int next = 0;
    std::size_t probe = pos;
    if (readDigits(text, probe, 1, next)) {
        out = out * 10 + next;
        pos = probe;
    }
    return true;
}

// "HH:MM[:SS[.fff]]" from `pos` to the end.
bool readTime(std::string_view text, std::size_t pos, int& hour, int& minute, int& second,
              int& millisecond) {
    // The hour takes one or two digits, the minutes and seconds exactly two. No value is
    // range-checked here.
    second = millisecond = 0;
    if (!readShortNumber(text, pos, hour) || pos >= text.size() || text[pos++] != ':' ||
        !readDigits(text, pos, 2, minute))
        return false;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!readDigits(text, pos, 2, second)) return false;
        if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
            ++pos;
            int digits = 0;
            int fraction = 0;
            // Any number of fraction digits is accepted, but only the first three are kept and
            // fewer are padded: ".5" gives 500 and ".1234" gives 123.
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                if (digits < 3) {
                    fraction = fraction * 10 + (text[pos] - '0');
                    ++digits;
                }
                ++pos;
            }
            if (digits == 0) return false;
            while (digits < 3) {
                fraction *= 10;
                ++digits;
            }
            millisecond = fraction;
        }
    }
    // A time zone suffix ("Z", "+02:00") is accepted and ignored: the time is taken as written.
    if (pos < text.size() && (text[pos] == 'Z' || text[pos] == '+' || text[pos] == '-'))
        pos = text.size();
    // Anything left after the time, other than a zone suffix, rejects the whole text.
    return pos == text.size();
}

// Only spaces and tabs are trimmed, not line breaks.
std::string_view trimmedText(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

// Reads three forms: ISO YYYY-MM-DD with an optional time after a space or T; dotted DD.MM.YY or
// DD.MM.YYYY without a time; and a bare time, which gives a fraction of a day with no date part. A
// text over 64 characters after trimming gives nothing.
std::optional<double> parseDateText(std::string_view input) {
    const std::string_view text = trimmedText(input);
    if (text.empty() || text.size() > 64) return std::nullopt;
    try {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
        std::size_t pos = 0;
        // The size test keeps the reads at index 4 and beyond in bounds. ISO years take exactly
        // four digits.
        if (text.size() >= 10 && text[4] == '-') {
            if (!readDigits(text, pos, 4, year) || text[pos++] != '-' ||
                !readDigits(text, pos, 2, month) || text[pos++] != '-' ||
                !readDigits(text, pos, 2, day))
                return std::nullopt;
            if (pos < text.size()) {
                if (text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
                if (!readTime(text, pos + 1, hour, minute, second, millisecond))
                    return std::nullopt;
            }
            return DbValue::oleDateFrom(year, month, day, hour, minute, second, millisecond);
        }
        // A text with both a dot and a colon, such as 12:30:15.5, is a time with fractional
        // seconds, so it skips the dotted-date form.
        if (text.find('.') != std::string_view::npos && text.find(':') == std::string_view::npos) {
            // DD.MM.YY or DD.MM.YYYY; two-digit years below 50 are 20xx, the others 19xx.
            if (!readShortNumber(text, pos, day) || pos >= text.size() || text[pos++] != '.' ||
                !readShortNumber(text, pos, month) || pos >= text.size() || text[pos++] != '.')
                return std::nullopt;
            const std::size_t yearDigits = text.size() - pos;
            if ((yearDigits != 2 && yearDigits != 4) ||
                !readDigits(text, pos, static_cast<int>(yearDigits), year))
                return std::nullopt;
            // Example: year 49 becomes 2049, and year 50 becomes 1950.
            if (yearDigits == 2) year += year < 50 ? 2000 : 1900;
            return DbValue::oleDateFrom(year, month, day);
        }
        if (readTime(text, 0, hour, minute, second, millisecond)) {
            // Only the bare-time form is range-checked here. The dated forms hand their parts to
            // DbValue::oleDateFrom, and a DatabaseError it throws becomes nothing below.
            if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
            // Example: 06:00 gives 21600 / 86400 = 0.25.
            return ((hour * 60.0 + minute) * 60.0 + second + millisecond / 1000.0) / 86400.0;
        }
    } catch (const DatabaseError&) {
        return std::nullopt;
    }
    return std::nullopt;
}

double oleDateFromSqliteNumber(double number) {
    // SQLite's "auto" rule: Julian day numbers up to 5373484.5, Unix seconds above.
    constexpr double kJulianDayOfOleEpoch = 2415018.5;  // 30 December 1899, 00:00
    constexpr double kUnixEpochAsOleDate = 25569.0;     // 1 January 1970
    // Julian day 2440587.5 gives 2440587.5 - 2415018.5 = 25569, the day count of the Unix epoch.
    // Every number in this range is taken as a Julian day, so a Unix time such as 86400 is read as
    // one too.
    if (number >= 0.0 && number <= 5373484.5) return number - kJulianDayOfOleEpoch;
    // Negative numbers and numbers above the Julian limit are Unix seconds: 1e9 gives 25569 +
    // 11574.07, about 37143.07.
    return kUnixEpochAsOleDate + number / 86400.0;
}

// Date part only, zero-padded in ISO order.
std::string dateText(double oleDate) {
    const DbValue::DateParts p = DbValue::datePartsOf(oleDate);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", p.year, p.month, p.day);
    return buffer;
}

std::string timeText(double oleDate, bool withMilliseconds) {
    const DbValue::DateParts p = DbValue::datePartsOf(oleDate);
    char buffer[32];
    // Milliseconds appear only when they are asked for and are nonzero.
    if (withMilliseconds && p.millisecond != 0)
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d.%03d", p.hour, p.minute, p.second,
                      p.millisecond);
    else std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", p.hour, p.minute, p.second);
    return buffer;
}

std::string dateTimeText(double oleDate, bool withMilliseconds) {
    return dateText(oleDate) + " " + timeText(oleDate, withMilliseconds);
}

// NaN and infinities get fixed words. Other values use to_chars' shortest text that reads back to
// the same double, so 0.1 gives 0.1.
std::string floatText(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Formats a currency held as ten-thousandths: 123450 gives 12.345, -5 gives -0.0005, and 120000
// gives 12 with no point.
std::string currencyText(std::int64_t tenThousandths) {
    const bool negative = tenThousandths < 0;
    // Magnitude as unsigned so that the most negative value does not overflow.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(tenThousandths)
                                             : static_cast<std::uint64_t>(tenThousandths);
    std::string text = std::to_string(magnitude / 10000);
    std::uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04llu", static_cast<unsigned long long>(fraction));
        std::string part(digits);
        while (!part.empty() && part.back() == '0') part.pop_back();
        text += "." + part;
    }
    return negative ? "-" + text : text;
}

// Parses a decimal text exactly into ten-thousandths, without going through a double, rounding at
// the fifth fraction digit half to even. Only exponent forms go through doubleFromText and
// llround.
std::optional<std::int64_t> currencyFromText(std::string_view input) {
    std::string_view text = trimmedText(input);
    if (text.empty() || text.size() > 64) return std::nullopt;
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.find_first_of("eE") != std::string_view::npos) {
        // Passes the untrimmed input with its sign; doubleFromText trims it and reads the sign
        // itself.
        auto number = doubleFromText(input);
        if (!number || std::fabs(*number) >= 9.0e14) return std::nullopt;
        return std::llround(*number * 10000.0);
    }
    // 128 bits, so units can pass the int64 limit by one step and be checked without overflowing.
    __int128 units = 0;
    int fractionDigits = 0;
    bool seenPoint = false, seenDigit = false;
    int roundingDigit = -1;
    bool stickyNonZero = false;
    for (char c : text) {
        // A second point is not skipped here and fails below as a non-digit.
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        seenDigit = true;
        // Digits after the fourth fraction digit do not enter units: the first one is kept for
        // rounding, and any later nonzero one marks the value as above the half.
        if (seenPoint && fractionDigits >= 4) {
            if (roundingDigit < 0) roundingDigit = c - '0';
            else if (c != '0') stickyNonZero = true;
            continue;
        }
        units = units * 10 + (c - '0');
        if (seenPoint) ++fractionDigits;
        if (units > static_cast<__int128>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
    }
    // A text holding only a sign or a point has no digit and gives nothing.
    if (!seenDigit) return std::nullopt;
    // Scales to four fraction digits: "12.3" has units 123, which becomes 123000.
    for (; fractionDigits < 4; ++fractionDigits) {
        units *= 10;
        if (units > static_cast<__int128>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
    }
    // Half to even: 1.23455 has units 12345, which is odd, with rounding digit 5, so it becomes
    // 12346. 1.23445 stays 12344, and 1.234451 has a sticky nonzero digit, so it becomes 12345.
    if (roundingDigit > 5 || (roundingDigit == 5 && (stickyNonZero || units % 2 != 0))) ++units;
    if (units > static_cast<__int128>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    // units is at most the int64 maximum, so its negation fits.
    return negative ? -static_cast<std::int64_t>(units) : static_cast<std::int64_t>(units);
}

std::optional<double> doubleFromText(std::string_view input) {
    std::string_view text = trimmedText(input);
    if (text.empty() || text.size() > 128) return std::nullopt;
    // std::from_chars does not accept a leading '+', so it is dropped first; from_chars reads a
    // leading '-' itself.
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text must be a number, so "12abc" gives nothing rather than 12.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace orvane::db
