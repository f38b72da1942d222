// SqlValues_p.h: between Qt Sql and the layer's own types: the field type of a column's
// declared type, a fetched QVariant as a DbValue of a field type, a parameter as a QVariant,
// and the date texts SQLite keeps. Internal to platform/db.
#pragma once

#include "platform/db/DbConnection.h"
#include "platform/db/DbParam.h"
#include "platform/db/DbValue.h"
#include "platform/db/FieldType.h"

#include <QVariant>

#include <optional>
#include <string>
#include <string_view>

namespace orvane::db {

// The field type of an SQLite declared column type ("VARCHAR(40)" → ftString, size 40);
// ftUnknown when the declared type says nothing (the first value decides then).
FieldType fieldTypeFromDeclaredType(std::string_view declaredType, bool enableBCD, int& size);
// The field type of a PostgreSQL column type (its oid); ftUnknown for types without one.
FieldType fieldTypeFromPostgresType(int oid, int length, bool enableBCD, int& size);
// The field type a fetched value suggests (a column whose declared type said nothing).
FieldType fieldTypeFromQtValue(const QVariant& value, bool enableBCD);

// A fetched value as a value of the field type (kept in its own kind when it does not convert).
DbValue dbValueFromQt(const QVariant& value, FieldType type);

// A parameter's value converted to its type, as bound for `provider`; throws DatabaseError
// naming the parameter when it does not convert.
QVariant qtValueForParam(const DbParam& param, DbProvider provider);
// A plain value bound as it is (dates as ISO text for SQLite).
QVariant qtValueForPlain(const DbValue& value, DbProvider provider);

// 'YYYY-MM-DD', 'YYYY-MM-DD HH:MM[:SS[.fff]]' (or with "T"), 'HH:MM[:SS[.fff]]',
// 'DD.MM.YY[YY]' as an OLE date; nothing when the text is none of these.
std::optional<double> parseDateText(std::string_view text);
// A number stored in an SQLite date column, read as SQLite's date functions read it.
double oleDateFromSqliteNumber(double number);

// Fixed texts of dates: 'YYYY-MM-DD', 'HH:MM:SS', 'YYYY-MM-DD HH:MM:SS' (with ".fff" when the
// milliseconds are not zero and `withMilliseconds`).
std::string dateText(double oleDate);
std::string timeText(double oleDate, bool withMilliseconds = false);
std::string dateTimeText(double oleDate, bool withMilliseconds = false);

// A value as plain text: text as it is, numbers in their shortest form, "True"/"False",
// dates as 'YYYY-MM-DD HH:MM:SS[.fff]', bytes as they are, Null as "".
std::string valueText(const DbValue& value);

// Shortest text that reads back as the same double ("0.1", "1e+20").
std::string floatText(double value);
// Ten-thousandths as a decimal text without trailing zeros ("12.5", "-0.0001").
std::string currencyText(std::int64_t tenThousandths);
// A decimal text as ten-thousandths, rounded half to even; nothing when it is not a number or
// out of range.
std::optional<std::int64_t> currencyFromText(std::string_view text);
std::optional<double> doubleFromText(std::string_view text);

}  // namespace orvane::db
