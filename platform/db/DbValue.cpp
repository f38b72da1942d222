// DbValue.cpp: the tagged value of a field or parameter, and OLE dates from and to their parts
// (the calendar itself is platform/text/Calendar.h).
#include "platform/db/DbValue.h"

#include "platform/db/DatabaseError.h"
#include "platform/text/Calendar.h"

#include <cmath>
#include <cstdlib>

namespace orvane::db {

namespace {

// Used to turn the day fraction into milliseconds and back.
constexpr double kMillisecondsPerDay = 86400000.0;

}  // namespace

DbValue DbValue::fromBoolean(bool value) { return DbValue(Kind::Boolean, value); }
DbValue DbValue::fromInteger(std::int32_t value) {
    // Widened into the int64 slot that Integer shares with LargeInt and Currency; kind_ alone
    // tells them apart.
    return DbValue(Kind::Integer, std::int64_t{value});
}
DbValue DbValue::fromLargeInt(std::int64_t value) { return DbValue(Kind::LargeInt, value); }
DbValue DbValue::fromFloat(double value) { return DbValue(Kind::Float, value); }
DbValue DbValue::fromCurrency(std::int64_t tenThousandths) {
    return DbValue(Kind::Currency, tenThousandths);
}
DbValue DbValue::fromDate(double oleDate) { return DbValue(Kind::Date, oleDate); }
DbValue DbValue::fromString(std::string text) { return DbValue(Kind::String, std::move(text)); }
DbValue DbValue::fromBytes(std::vector<std::uint8_t> bytes) {
    return DbValue(Kind::Bytes, std::move(bytes));
}

bool DbValue::isNumber() const noexcept {
    return kind_ == Kind::Integer || kind_ == Kind::LargeInt || kind_ == Kind::Float ||
           kind_ == Kind::Currency;
}

const char* DbValue::kindName(Kind kind) noexcept {
    switch (kind) {
    case Kind::Null: return "Null";
    case Kind::Boolean: return "Boolean";
    case Kind::Integer: return "Integer";
    case Kind::LargeInt: return "LargeInt";
    case Kind::Float: return "Float";
    case Kind::Currency: return "Currency";
    case Kind::Date: return "Date";
    case Kind::String: return "String";
    case Kind::Bytes: return "Bytes";
    }
    return "Unknown";
}

void DbValue::throwWrongKind(Kind wanted) const {
    throw DatabaseError(std::string("A ") + kindName(kind_) + " value cannot be read as " +
                        kindName(wanted));
}

bool DbValue::asBoolean() const {
    if (kind_ != Kind::Boolean) throwWrongKind(Kind::Boolean);
    return std::get<bool>(storage_);
}

std::int32_t DbValue::asInteger() const {
    if (kind_ != Kind::Integer) throwWrongKind(Kind::Integer);
    // Only fromInteger makes an Integer, from an int32, so this narrowing returns the value
    // unchanged.
    return static_cast<std::int32_t>(std::get<std::int64_t>(storage_));
}

std::int64_t DbValue::asLargeInt() const {
    if (kind_ != Kind::LargeInt) throwWrongKind(Kind::LargeInt);
    return std::get<std::int64_t>(storage_);
}

double DbValue::asFloat() const {
    if (kind_ != Kind::Float) throwWrongKind(Kind::Float);
    return std::get<double>(storage_);
}

std::int64_t DbValue::asCurrency() const {
    if (kind_ != Kind::Currency) throwWrongKind(Kind::Currency);
    return std::get<std::int64_t>(storage_);
}

double DbValue::asDate() const {
    if (kind_ != Kind::Date) throwWrongKind(Kind::Date);
    return std::get<double>(storage_);
}

const std::string& DbValue::asString() const {
    if (kind_ != Kind::String) throwWrongKind(Kind::String);
    return std::get<std::string>(storage_);
}

const std::vector<std::uint8_t>& DbValue::asBytes() const {
    if (kind_ != Kind::Bytes) throwWrongKind(Kind::Bytes);
    return std::get<std::vector<std::uint8_t>>(storage_);
}

double DbValue::toDouble() const {
    switch (kind_) {
    case Kind::Boolean: return std::get<bool>(storage_) ? 1.0 : 0.0;
    case Kind::Integer:
    case Kind::LargeInt: return static_cast<double>(std::get<std::int64_t>(storage_));
    // The count of ten-thousandths as the amount: 125000 gives 12.5.
    case Kind::Currency: return static_cast<double>(std::get<std::int64_t>(storage_)) / 10000.0;
    case Kind::Float:
    // A Date gives its OLE date number as it is, day and fraction together.
    case Kind::Date: return std::get<double>(storage_);
    default: break;
    }
    // Null, String and Bytes reach this throw.
    throw DatabaseError(std::string("A ") + kindName(kind_) + " value is not a number");
}

bool DbValue::operator==(const DbValue& other) const {
    // The kind is compared too because several kinds share one storage type: fromInteger(5)
    // differs from fromLargeInt(5), and a Float differs from a Date with the same number.
    return kind_ == other.kind_ && storage_ == other.storage_;
}

double DbValue::oleDateFrom(int year, int month, int day, int hour, int minute, int second,
                            int millisecond) {
    // daysInMonth bounds the day, so 2023-02-29 throws while 2024-02-29 passes.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > static_cast<int>(text::daysInMonth(year, static_cast<unsigned>(month))))
        throw DatabaseError("Invalid date " + std::to_string(year) + "-" + std::to_string(month) +
                            "-" + std::to_string(day));
    // A second of 60 is rejected; no leap second is allowed.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        throw DatabaseError("Invalid time " + std::to_string(hour) + ":" + std::to_string(minute) +
                            ":" + std::to_string(second));
    const std::int64_t days =
        text::dayNumberOf({year, static_cast<unsigned>(month), static_cast<unsigned>(day)});
    // The time in milliseconds, then as a fraction of the day: 12:00 is 43200000 ms, which gives
    // 0.5.
    const double time = ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond;
    return text::dateValueOf(days, time / kMillisecondsPerDay);
}

DbValue::DateParts DbValue::datePartsOf(double oleDate) {
    // The parts returned for a non-finite value or one beyond the limit below: 30 December 1899,
    // midnight, the OLE date 0.
    DateParts parts{1899, 12, 30, 0, 0, 0, 0};
    // 3.0e6 days is about 8200 years either side of the epoch.
    if (!std::isfinite(oleDate) || std::fabs(oleDate) > 3.0e6) return parts;
    const text::DayAndTime split = text::splitDateValue(oleDate);
    std::int64_t days = split.dayNumber;
    // Rounding can reach a whole day: a fraction of 0.9999999999 rounds to 86400000 ms, which
    // rolls over to 00:00:00.000 of the neighbouring day.
    long long milliseconds = std::llround(split.timeOfDay * kMillisecondsPerDay);
    if (milliseconds >= static_cast<long long>(kMillisecondsPerDay)) {
        milliseconds -= static_cast<long long>(kMillisecondsPerDay);
        days += oleDate < 0 ? -1 : 1;
    }
    const text::CalendarDate date = text::dateOfDayNumber(days);
    parts.year = date.year;
    parts.month = static_cast<int>(date.month);
    parts.day = static_cast<int>(date.day);
    // The milliseconds split into parts: 45296789 ms gives 12:34:56.789.
    parts.millisecond = static_cast<int>(milliseconds % 1000);
    long long seconds = milliseconds / 1000;
    parts.second = static_cast<int>(seconds % 60);
    parts.minute = static_cast<int>(seconds / 60 % 60);
    parts.hour = static_cast<int>(seconds / 3600);
    return parts;
}

}  // namespace orvane::db
