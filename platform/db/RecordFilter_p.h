// RecordFilter_p.h: the dataset filter: parsed once into a small tree over the dataset's fields,
// then evaluated for every fetched record. Internal to platform/db; the syntax is described in
// DbDataset.h. The parser bounds the text's length, the nesting depth and the number of terms.
#pragma once

#include "platform/db/DbValue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::db {

// Compares two non-null values: numbers, Booleans and dates by number, texts ignoring case, a
// text against a number by number when the text reads as one (by text otherwise). Nothing when
// either is Null or they cannot be compared.
std::optional<int> compareValues(const DbValue& a, const DbValue& b);

// Whether `text` matches `pattern` with * and % for any run and ? and _ for one character,
// ignoring case.
bool matchesLikePattern(std::string_view text, std::string_view pattern);

class RecordFilter {
public:
    // Resolves a field name to the field's index, or nothing when the dataset has no such field.
    using FieldResolver = std::function<std::optional<int>(std::string_view name)>;
    // The value of field `index` in the record being tested.
    using FieldReader = std::function<DbValue(int index)>;
    // A field's text, for LIKE on fields that are not text.
    using TextReader = std::function<std::string(int index)>;

    // Throws DatabaseError "Invalid filter …" naming the problem and where it is.
    RecordFilter(std::string_view text, const FieldResolver& resolveField);
    ~RecordFilter();
    RecordFilter(RecordFilter&&) noexcept;
    RecordFilter& operator=(RecordFilter&&) noexcept;

    bool matches(const FieldReader& readField, const TextReader& readText) const;

    static constexpr std::size_t kMaxLength = 16 * 1024;
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxTerms = 1024;

    struct Node;

private:
    std::unique_ptr<Node> root_;
};

}  // namespace orvane::db
