// ConnectionString.h: connection strings and data-link files.
//
// A connection string is a list of `Key=Value` entries separated by ";":
//
//   Provider=SQLite;Data Source=/data/sales.db
//   Provider=PostgreSQL;Host=127.0.0.1;Port=5432;Database=sales;User ID=report;Password='a;b'
//   Provider=MSDASQL;DSN=Sales
//   FILE NAME=/data/sales.udl
//
// Keys ignore ASCII case and the blanks around them; a value may be quoted with " or ' (a
// doubled quote inside stands for one), which is how a value holds ";" or "=". Empty entries
// (";;") are skipped. A text without any "=" is not a list of entries: the connection takes it
// as the path of an SQLite database file (DbConnection.h).
//
// A data-link file (.udl) holds one connection string: UTF-16LE with its byte order mark or
// plain UTF-8 text; the line "[oledb]" and lines beginning with ";" are skipped, the first other
// non-blank line is the connection string.
//
// Not here: what the keys mean to a database (DbConnection.h).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::db {

class ConnectionString {
public:
    ConnectionString() = default;

    // Parses `text`; throws DatabaseError for an entry without "=", an empty key, an unclosed
    // quote or a text longer than kMaxLength.
    static ConnectionString parse(std::string_view text);

    // The value of `key` (case-insensitive), or "" when absent. The last entry of a key wins.
    std::string value(std::string_view key) const;
    // The value of the first of `keys` present, or "" when none is.
    std::string firstValue(std::initializer_list<std::string_view> keys) const;
    bool contains(std::string_view key) const;
    // Replaces the value of `key`, or appends the entry when absent.
    void set(std::string_view key, std::string value);
    void remove(std::string_view key);

    // The entries as written (keys with their case, blanks trimmed).
    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

    // The string again, values quoted where they need it; parse(toString()) gives the same
    // entries.
    std::string toString() const;

    static constexpr std::size_t kMaxLength = 64 * 1024;

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

// Reads the connection string kept in a data-link file; throws DatabaseError naming the file
// when it cannot be read, is larger than 64 KiB or holds no connection string.
std::string readDataLinkFile(const std::string& path);

// Writes a data-link file holding `connectionString`, in UTF-16LE with its byte order mark
// and the "[oledb]" header; throws DatabaseError when the file cannot be written.
void writeDataLinkFile(const std::string& path, std::string_view connectionString);

}  // namespace orvane::db
