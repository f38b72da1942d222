// DbValue.h: the value of one field of one record, or of a query parameter.
//
// A small tagged value of the database layer's own, so that no Qt type crosses this layer's
// public headers:
//
//   Null       SQL NULL
//   Boolean    bool
//   Integer    signed 32-bit (smallint, integer, word fields)
//   LargeInt   signed 64-bit (largeint fields)
//   Float      double
//   Currency   signed 64-bit count of ten-thousandths (12.5 is 125000)
//   Date       double: days since 30 December 1899, the fraction being the time of day (the
//              OLE date; 1.5 is 31 December 1899, 12:00)
//   String     UTF-8 text
//   Bytes      raw bytes (blobs)
//
// The as…() accessors return the content of their own kind and throw DatabaseError for any
// other kind; toDouble() reads every numeric kind (and Date and Boolean) as a number.
// Not here: how the engine turns a DbValue into its own Value (engine/data).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace orvane::db {

class DbValue {
public:
    enum class Kind { Null, Boolean, Integer, LargeInt, Float, Currency, Date, String, Bytes };

    DbValue() = default;  // Null

    static DbValue null() { return DbValue(); }
    static DbValue fromBoolean(bool value);
    static DbValue fromInteger(std::int32_t value);
    static DbValue fromLargeInt(std::int64_t value);
    static DbValue fromFloat(double value);
    // `tenThousandths` is the amount times 10 000.
    static DbValue fromCurrency(std::int64_t tenThousandths);
    static DbValue fromDate(double oleDate);
    static DbValue fromString(std::string text);
    static DbValue fromBytes(std::vector<std::uint8_t> bytes);

    Kind kind() const noexcept { return kind_; }
    bool isNull() const noexcept { return kind_ == Kind::Null; }
    // True for Integer, LargeInt, Float and Currency.
    bool isNumber() const noexcept;

    bool asBoolean() const;
    std::int32_t asInteger() const;
    std::int64_t asLargeInt() const;
    double asFloat() const;
    std::int64_t asCurrency() const;  // ten-thousandths
    double asDate() const;            // OLE date
    const std::string& asString() const;
    const std::vector<std::uint8_t>& asBytes() const;

    // Boolean (1 or 0), Integer, LargeInt, Float, Currency (as the amount) and Date (as the
    // OLE date) as a double; throws DatabaseError for Null, String and Bytes.
    double toDouble() const;

    // Same kind and same content (Null equals Null). Field comparisons that match numbers
    // across kinds (3 equals 3.0) are the filter's and the master-detail link's business.
    bool operator==(const DbValue& other) const;

    // The OLE date of a calendar date and time of day; throws DatabaseError for a date out of
    // the range 1 January 100 .. 31 December 9999 or a time out of range.
    static double oleDateFrom(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, int millisecond = 0);

    struct DateParts {
        int year, month, day, hour, minute, second, millisecond;
    };
    // The calendar date and time of day of an OLE date (rounded to the millisecond).
    static DateParts datePartsOf(double oleDate);

    // The kind's name ("Integer"), for messages.
    static const char* kindName(Kind kind) noexcept;

private:
    using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string,
                                 std::vector<std::uint8_t>>;
    DbValue(Kind kind, Storage storage) : kind_(kind), storage_(std::move(storage)) {}
    [[noreturn]] void throwWrongKind(Kind wanted) const;

    Kind kind_ = Kind::Null;
    Storage storage_;
};

}  // namespace orvane::db
