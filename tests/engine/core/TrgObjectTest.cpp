// Tests of the property list every report object and page carries: building it on first use
// and rebuilding it, the support operations, and the bare base's answers.
#include "engine/core/model/TrgObject.h"

#include "engine/expr/EngineErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

// An object whose list is "Alpha" plus one record per `extra`, counting its rebuilds.
class CountingObject : public TrgObject {
public:
    int defineCalls = 0;
    std::vector<std::string> extra;

    void DefineProperties() override {
        TrgObject::DefineProperties();
        ++defineCalls;
        AddProperty("Alpha", kPropText);
        for (const std::string& name : extra) AddProperty(name, kPropInteger);
        // A kind may look up its own records while it builds them.
        if (TrgPropRec* alpha = FindProperty("alpha")) alpha->PropType |= kPropSingleObject;
    }
};

class BareObject : public TrgObject {};

std::vector<std::string> namesOf(const std::vector<TrgPropRec>& list) {
    std::vector<std::string> names;
    for (const TrgPropRec& record : list) names.push_back(record.PropName);
    return names;
}

TEST(TrgObjectTest, BareBaseHasNoPropertiesAndAnswersEmpty) {
    BareObject object;
    EXPECT_TRUE(object.PropList().empty());
    EXPECT_EQ(object.GetPropValue("Anything"), Value());
    EXPECT_EQ(object.DoMethod("HIDE"), Value());
    object.SetPropValue("Anything", Value::integer(1));  // sets nothing, raises nothing
    EXPECT_EQ(object.FindProperty("Anything"), nullptr);
}

TEST(TrgObjectTest, ListIsBuiltOnFirstUseAndRebuiltOnlyWhenDefinePropertiesRunsAgain) {
    CountingObject object;
    EXPECT_EQ(object.defineCalls, 0);  // nothing is built before it is needed
    EXPECT_NE(object.FindProperty("ALPHA"), nullptr);
    object.PropList();
    EXPECT_EQ(object.defineCalls, 1);
    EXPECT_EQ(object.FindProperty("Alpha")->PropType, kPropText | kPropSingleObject);

    object.extra = {"Beta", "Gamma"};
    EXPECT_EQ(namesOf(object.PropList()), (std::vector<std::string>{"Alpha"}));
    object.DefineProperties();  // frees the old records first: no duplicates
    EXPECT_EQ(namesOf(object.PropList()), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(object.defineCalls, 2);
}

TEST(TrgObjectTest, FindAndDeleteIgnoreCaseAndTakeTheFirstMatch) {
    CountingObject object;
    object.extra = {"Memo.Count", "MEMO.COUNT"};
    TrgPropRec* found = object.FindProperty("memo.count");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->PropName, "Memo.Count");

    object.DeleteProperty("MEMO.count");
    EXPECT_EQ(namesOf(object.PropList()), (std::vector<std::string>{"Alpha", "MEMO.COUNT"}));
    object.DeleteProperty("Missing");  // nothing happens
    EXPECT_EQ(object.PropList().size(), 2u);
}

TEST(TrgObjectTest, AddPropertyKeepsTypeAndEditorAndBoundsTheName) {
    BareObject object;
    int opened = 0;
    TrgPropRec& record =
        object.AddProperty("Tag", kPropEditor | kPropSingleObject, [&](TrgObject&) { ++opened; });
    EXPECT_EQ(record.PropType, 0x140);
    ASSERT_TRUE(record.Editor);
    record.Editor(object);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(object.AddProperty("Plain", 0).Editor);

    object.AddProperty(std::string(32, 'x'), 0);        // 32 characters: fine
    object.AddProperty("Ж" + std::string(31, 'y'), 0);  // counted in characters
    EXPECT_THROW(object.AddProperty(std::string(33, 'x'), 0), EngineError);
    EXPECT_THROW(object.AddProperty("", 0), EngineError);
    EXPECT_EQ(object.PropList().size(), 4u);
}

TEST(TrgObjectTest, EnumPropertySplitsItsNamesAndKeepsItsValues) {
    struct EnumCase {
        const char* names;
        std::vector<std::string> expected;
    };
    const std::vector<EnumCase> cases = {
        {"psSolid;psDash;psDot", {"psSolid", "psDash", "psDot"}},
        {"Child1;Child2;", {"Child1", "Child2"}},  // a final separator ends the last name
        {"a;;b", {"a", "", "b"}},
        {"", {}},
        {"single", {"single"}},
    };
    for (const EnumCase& c : cases) {
        SCOPED_TRACE(c.names);
        BareObject object;
        TrgPropRec& record = object.AddEnumProperty("Choice", c.names, {});
        EXPECT_EQ(record.PropType, kPropEnum);
        EXPECT_EQ(record.EnumNames, c.expected);
        EXPECT_TRUE(record.EnumValues.empty());
    }
    BareObject object;
    const TrgPropRec& record = object.AddEnumProperty("BorderStyle", "bsDialog;bsSizeable", {3, 2});
    EXPECT_EQ(record.EnumValues, (std::vector<Value>{Value::integer(3), Value::integer(2)}));
}

}  // namespace
}  // namespace orvane
