// TrgVariablesTest.cpp: the named value list: case-insensitive names (also Cyrillic), the
// order of unsorted and sorted lists, Insert's Byte 0 and move, and the tolerance of missing
// names and bad indexes.
#include "engine/expr/TrgVariables.h"

#include "engine/expr/EngineErrors.h"
#include "platform/text/CaseMapping.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace orvane {
namespace {

std::vector<std::string> namesOf(const TrgVariables& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list.GetName(i));
    return names;
}

using Names = std::vector<std::string>;

void expectListError(const std::function<void()>& operation, const std::string& message) {
    try {
        operation();
        ADD_FAILURE() << "no EListError";
    } catch (const EListError& error) {
        EXPECT_EQ(error.what(), message);
    }
}

// Runs the same checks on an unsorted and a sorted list, so both lookup paths must fold case the
// same way, for Latin letters and for Cyrillic ones including ё and Ё.
TEST(TrgVariablesTest, NamesMatchIgnoringCaseIncludingCyrillic) {
    for (bool sorted : {false, true}) {
        SCOPED_TRACE(sorted ? "sorted" : "unsorted");
        TrgVariables vars;
        // Set before any entry is added, so in the sorted pass each SetVariable puts its name
        // straight into its sorted place.
        vars.SetSorted(sorted);
        vars.SetVariable("Total", Value::integer(5));
        vars.SetVariable("Итог", Value::string("сумма"));
        vars.SetVariable("ёлка", Value::real(1.5));

        EXPECT_EQ(vars.GetVariable("TOTAL"), Value::integer(5));
        EXPECT_EQ(vars.GetVariable("total"), Value::integer(5));
        EXPECT_EQ(vars.GetVariable("ИТОГ"), Value::string("сумма"));
        EXPECT_EQ(vars.GetVariable("итог"), Value::string("сумма"));
        EXPECT_EQ(vars.GetVariable("ЁЛКА"), Value::real(1.5));
        // Any spelling resolves to the same index, so IndexOf can stand in for the stored name.
        EXPECT_EQ(vars.IndexOf("итоГ"), vars.IndexOf("Итог"));

        // Setting through another spelling replaces the value and keeps the stored name.
        vars.SetVariable("TOTAL", Value::byte(7));
        // Count stays 3 because "TOTAL" matched the existing "Total" instead of adding a fourth
        // entry.
        EXPECT_EQ(vars.Count(), 3);
        const int total = vars.IndexOf("total");
        // The name keeps the spelling from the first SetVariable ("Total"), not "TOTAL". Only the
        // value changes, and its kind changes too, from Integer to Byte.
        EXPECT_EQ(vars.GetName(total), "Total");
        EXPECT_EQ(vars.GetValue(total), Value::byte(7));
        EXPECT_EQ(*vars.Find("tOtAl"), Value::byte(7));
    }
}

// No SetSorted call here, so the list runs in its unsorted default.
TEST(TrgVariablesTest, UnsortedListKeepsInsertionOrderAndReplacesInPlace) {
    TrgVariables vars;
    vars.SetVariable("b", Value::integer(1));
    vars.SetVariable("C", Value::integer(2));
    vars.SetVariable("a", Value::integer(3));
    // "B" matches "b" at index 0, so this replaces that value with 4 rather than appending. The
    // order stays b, C, a.
    vars.SetVariable("B", Value::integer(4));
    EXPECT_EQ(namesOf(vars), (Names{"b", "C", "a"}));
    EXPECT_EQ(vars.GetValue(0), Value::integer(4));

    // Index 2 is "a". SetValue by index changes the value and leaves the name alone.
    vars.SetValue(2, Value::string("x"));
    // Renaming is allowed on an unsorted list. After it the old name "C" no longer resolves, and
    // its value 2 is reached through the new name in any case.
    vars.SetName(1, "Renamed");
    EXPECT_EQ(vars.GetVariable("renamed"), Value::integer(2));
    EXPECT_EQ(vars.IndexOf("C"), -1);
    EXPECT_EQ(vars.GetVariable("A"), Value::string("x"));

    // Deleting index 0 shifts the rest down, so "Renamed" moves from index 1 to 0 and keeps its
    // value 2.
    vars.Delete(0);
    EXPECT_EQ(namesOf(vars), (Names{"Renamed", "a"}));
    EXPECT_EQ(vars.GetValue(0), Value::integer(2));
}

// Entries are added unsorted, then SetSorted(true) reorders them in place. The names compare
// without case, Latin before Cyrillic. As both expected lists show, ё sorts after Д but before Е.
TEST(TrgVariablesTest, SortedListKeepsNamesInCaseInsensitiveOrder) {
    TrgVariables vars;
    for (const char* name : {"Жук", "b", "ёж", "C", "абв", "a", "Дом"}) {
        vars.SetVariable(name, Value::string(name));
    }
    // Turning sorting on after the list is filled must reorder the entries already there, not only
    // later ones.
    vars.SetSorted(true);
    const Names expected = {"a", "b", "C", "абв", "Дом", "ёж", "Жук"};
    EXPECT_EQ(namesOf(vars), expected);

    // New entries go to their sorted place; existing names are found by binary search.
    vars.SetVariable("Bz", Value::integer(1));
    vars.SetVariable("A0", Value::integer(2));
    vars.SetVariable("ЕЛЬ", Value::integer(3));
    vars.SetVariable("ЖУК", Value::integer(4));  // already there: replaced, not added
    EXPECT_EQ(namesOf(vars), (Names{"a", "A0", "b", "Bz", "C", "абв", "Дом", "ёж", "ЕЛЬ", "Жук"}));
    // Each name looked up in upper case must give back its own index. This checks that the sorted
    // search folds case with the same ordering the list was sorted by; a mismatch would send the
    // binary search the wrong way.
    for (int i = 0; i < vars.Count(); ++i) {
        EXPECT_EQ(vars.IndexOf(text::toUpper(vars.GetName(i))), i) << vars.GetName(i);
    }
    EXPECT_EQ(vars.GetVariable("жук"), Value::integer(4));
    // Names that would fall inside the sorted range ("Aa" between "A0" and "b") and past the Latin
    // names ("zzz") both report -1.
    EXPECT_EQ(vars.IndexOf("Aa"), -1);
    EXPECT_EQ(vars.IndexOf("zzz"), -1);

    // Switching sorting off keeps the order; new names then go to the end.
    vars.SetSorted(false);
    vars.SetVariable("0", Value::null());
    EXPECT_EQ(vars.GetName(0), "a");
    EXPECT_EQ(vars.GetName(vars.Count() - 1), "0");
}

// Only the operations that could break the order are refused; adding through SetVariable still
// works on a sorted list.
TEST(TrgVariablesTest, SortedListRefusesRenameAndMove) {
    TrgVariables vars;
    vars.SetSorted(true);
    vars.SetVariable("b", Value::integer(1));
    const std::string sortedError = "Operation not allowed on sorted list";

    // A rename could put the entry out of order, so the sorted list refuses it with EListError and
    // keeps the old name.
    expectListError([&] { vars.SetName(0, "z"); }, sortedError);
    EXPECT_EQ(vars.GetName(0), "b");

    // Insert adds the entry with Byte 0 at its sorted place before the move is refused.
    expectListError([&] { vars.Insert(1, "a"); }, sortedError);
    // Insert is not all-or-nothing: "a" stays in the list at index 0, ahead of "b", even though
    // the call threw.
    EXPECT_EQ(namesOf(vars), (Names{"a", "b"}));
    EXPECT_EQ(vars.GetVariable("a"), Value::byte(0));
}

// Insert(index, name) either adds the name or finds it case-insensitively, sets its value to Byte
// 0, and then moves the entry to index.
TEST(TrgVariablesTest, InsertSetsByteZeroAndMovesTheEntry) {
    TrgVariables vars;
    for (const char* name : {"a", "b", "c"}) vars.SetVariable(name, Value::integer(9));

    vars.Insert(0, "New");
    EXPECT_EQ(namesOf(vars), (Names{"New", "a", "b", "c"}));
    EXPECT_EQ(vars.GetValue(0), Value::byte(0));

    // An existing name is reset to Byte 0 and moved, backwards or forwards.
    vars.Insert(1, "C");
    EXPECT_EQ(namesOf(vars), (Names{"New", "c", "a", "b"}));
    EXPECT_EQ(vars.GetValue(1), Value::byte(0));
    // "new" matches "New" at index 0. Moving it forward to index 3 shifts the other three down,
    // and the stored spelling "New" is kept.
    vars.Insert(3, "new");
    EXPECT_EQ(namesOf(vars), (Names{"c", "a", "b", "New"}));
    // "a" already sits at index 1, so only its value changes, to Byte 0. "b" keeps its 9.
    vars.Insert(1, "a");  // already there
    EXPECT_EQ(namesOf(vars), (Names{"c", "a", "b", "New"}));
    EXPECT_EQ(vars.GetVariable("a"), Value::byte(0));
    EXPECT_EQ(vars.GetVariable("b"), Value::integer(9));

    // A position outside the list after adding: list error, the entry stays at the end.
    expectListError([&] { vars.Insert(5, "x"); }, "List index out of bounds (5)");
    expectListError([&] { vars.Insert(-1, "y"); }, "List index out of bounds (-1)");
    EXPECT_EQ(namesOf(vars), (Names{"c", "a", "b", "New", "x", "y"}));
}

TEST(TrgVariablesTest, MissingNamesGiveNullAndBadIndexesAreHarmless) {
    TrgVariables vars;
    vars.SetVariable("Kept", Value::integer(1));

    // A missing name reads as Null through GetVariable but as nullptr through Find. So only Find
    // can tell a stored Null, like "Stored null" below, from an absent name.
    EXPECT_EQ(vars.GetVariable("Missing"), Value::null());
    EXPECT_EQ(vars.Find("Missing"), nullptr);
    EXPECT_EQ(vars.IndexOf("Missing"), -1);
    EXPECT_EQ(vars.IndexOf(""), -1);

    vars.SetVariable("Stored null", Value::null());
    // ASSERT stops the test if Find returned nullptr, before the next line dereferences it.
    ASSERT_NE(vars.Find("stored NULL"), nullptr);
    EXPECT_TRUE(vars.Find("stored NULL")->isNull());

    // The same bad indexes are tried in both modes. SetSorted(true) also sorts the two existing
    // entries.
    for (bool sorted : {false, true}) {
        vars.SetSorted(sorted);
        // -1 and 2 lie just outside the two-entry list, and INT_MIN and INT_MAX test the extremes
        // of int.
        for (int bad : {-1, 2, INT_MIN, INT_MAX}) {
            SCOPED_TRACE(bad);
            // Unlike Insert, out-of-range reads raise no error: they give Byte 0 and an empty
            // name. The writes and Delete that follow are expected to change nothing.
            EXPECT_EQ(vars.GetValue(bad), Value::byte(0));
            EXPECT_EQ(vars.GetName(bad), "");
            vars.SetValue(bad, Value::string("ignored"));
            vars.SetName(bad, "ignored");  // ignored even on a sorted list
            vars.Delete(bad);
        }
        // A Count of 2 with "Kept" unchanged shows that none of the ignored calls altered or
        // removed an entry.
        EXPECT_EQ(vars.Count(), 2);
        EXPECT_EQ(vars.GetVariable("Kept"), Value::integer(1));
        EXPECT_EQ(vars.IndexOf("ignored"), -1);
    }
}

// Assign replaces all of the target's entries with copies of the source's, so "old" disappears.
// The target's own sorted flag decides the order of the copies.
TEST(TrgVariablesTest, ClearAndAssignCopyEntriesAndKeepTheSortedFlag) {
    TrgVariables source;
    source.SetVariable("z", Value::integer(1));
    source.SetVariable("Y", Value::string("two"));
    source.SetVariable("x", Value::date(3.5));

    TrgVariables sortedTarget;
    sortedTarget.SetSorted(true);
    sortedTarget.SetVariable("old", Value::null());
    sortedTarget.Assign(source);
    EXPECT_TRUE(sortedTarget.Sorted());
    // The source was filled unsorted as z, Y, x. In the sorted target they come out as x, Y, z.
    EXPECT_EQ(namesOf(sortedTarget), (Names{"x", "Y", "z"}));
    EXPECT_EQ(sortedTarget.GetVariable("y"), Value::string("two"));

    TrgVariables plainTarget;
    plainTarget.Assign(source);
    // The unsorted target keeps the source's insertion order.
    EXPECT_EQ(namesOf(plainTarget), (Names{"z", "Y", "x"}));

    // The copies are independent of the source.
    source.SetVariable("z", Value::integer(100));
    // Changing the source after Assign does not show in the target, so the two lists share no
    // entries.
    EXPECT_EQ(plainTarget.GetVariable("z"), Value::integer(1));

    // Self-assignment must leave the entries intact rather than clearing them before copying from
    // itself.
    plainTarget.Assign(plainTarget);
    EXPECT_EQ(namesOf(plainTarget), (Names{"z", "Y", "x"}));

    // Clear removes the entries but not the sorted flag. Index 0 of the empty list then reads as
    // Byte 0, like any bad index.
    sortedTarget.Clear();
    EXPECT_EQ(sortedTarget.Count(), 0);
    EXPECT_TRUE(sortedTarget.Sorted());
    EXPECT_EQ(sortedTarget.GetValue(0), Value::byte(0));
}

}  // namespace
}  // namespace orvane
