// PageListTest.cpp: page lists read into page indexes: every form of item, spaces, repetitions,
// ranges cut to the report, and the lists that raise the conversion error with its text.
#include "output/PageList.h"

#include "engine/expr/EngineErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

TEST(PageList, ListsGiveTheirPagesInOrder) {
    struct Case {
        const char* list;
        int pageCount;
        std::vector<int> indexes;
    };
    const Case cases[] = {
        {"", 3, {0, 1, 2}},
        {"   ", 2, {0, 1}},
        {"", 0, {}},
        {"2", 3, {1}},
        {"3,1", 3, {2, 0}},
        {" 1 - 3 , 2 ", 5, {0, 1, 2, 1}},
        {"2-2", 3, {1}},
        {"3-1", 5, {}},  // a falling range has no pages
        {"1,1,1", 2, {0, 0, 0}},
        {"4-", 6, {3, 4, 5}},  // to the last page
        {"1,5-", 6, {0, 4, 5}},
        {"7-", 6, {}},
        {"0,1", 2, {0}},  // pages the report does not have are left out
        {"9", 3, {}},
        {"0-2", 3, {0, 1}},
        {"2-2000000000", 4, {1, 2, 3}},  // cut to the report: no huge allocation
        {"1-2147483647", 2, {0, 1}},
        {"007", 8, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.list + "' of " + std::to_string(c.pageCount));
        EXPECT_EQ(ParsePageList(c.list, c.pageCount), c.indexes);
    }
}

TEST(PageList, AnythingElseIsNotAValidInteger) {
    struct Case {
        const char* list;
        const char* number;  // the text the message names
    };
    const Case cases[] = {
        {"a", "a"},
        {"1,x2", "x2"},
        {"1;2", "1;2"},
        {"1,,2", ""},
        {"1,", ""},
        {",1", ""},
        {"-3", ""},
        {"-", ""},
        {"2-,5", ""},
        {"1-2-3", "2-3"},
        {"2-5-", "5-"},
        {"+1", "+1"},
        {"1\t2", "1\t2"},
        {"2147483648", "2147483648"},
        {"1-99999999999", "99999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        try {
            ParsePageList(c.list, 10);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("'") + c.number + "' is not a valid integer value");
        }
    }
}

}  // namespace
}  // namespace orvane
