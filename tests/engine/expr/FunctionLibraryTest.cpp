// FunctionLibraryTest.cpp: the library base (name lookup, DoFunction index, argument
// evaluation), the registry (order, one instance per class, 32 at most, unregistering) and
// the catalogue's rules.
#include "engine/expr/TrgFunctionLibrary.h"

#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgInstalledFunctions.h"
#include "engine/expr/TrgParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

// A library that answers its names with "<class>:<index>:<p1 text>".
class RecordingLibrary : public TrgFunctionLibrary {
public:
    // Each name in List also gets a catalogue entry in category "Test" with the description
    // "<name>()/test". The unregister test reads these entries back through InstalledFunctions(),
    // so they have to exist from construction on.
    RecordingLibrary(std::string className, std::vector<std::string> names)
        : TrgFunctionLibrary(std::move(className)) {
        List = std::move(names);
        for (const std::string& name : List) AddFunctionDesc(name, "Test", name + "()/test");
    }
    // index is the name's position in List. For example, "SHARED" is List[1] of First, so calling
    // it with "x" gives "First:1:x".
    void DoFunction(int index, const Value& p1, const Value&, const Value&, Value& val) override {
        val = Value::string(ClassName() + ":" + std::to_string(index) + ":" + p1.asString());
    }
    using TrgFunctionLibrary::Calc;
};

TrgFunctionLibraryFactory recording(const std::string& className, std::vector<std::string> names) {
    // The lambda copies className and names, so each call of the factory builds a new, separate
    // library from the same values.
    return [=] { return std::make_unique<RecordingLibrary>(className, names); };
}

class FunctionLibraryTest : public ::testing::Test {
protected:
    // Both the registry and the global catalogue are emptied after every test, so names and
    // descriptions added through RecordingLibrary do not reach the next test.
    ~FunctionLibraryTest() override {
        libraries_.Clear();
        InstalledFunctions().Clear();
    }
    TrgFunctionLibraries libraries_;
};

TEST_F(FunctionLibraryTest, LibrariesAreAskedInRegistrationOrderIgnoringCase) {
    EXPECT_TRUE(libraries_.Register("First", recording("First", {"ONE", "SHARED"})));
    EXPECT_TRUE(libraries_.Register("Second", recording("Second", {"SHARED", "TWO"})));
    Value val = Value::string("untouched");
    // Both libraries know SHARED. The lookup ignores case and the first library registered
    // answers, so Second is not asked.
    EXPECT_TRUE(libraries_.CallLibraries("shared", Value::string("x"), {}, {}, val));
    EXPECT_EQ(val, Value::string("First:1:x"));
    EXPECT_TRUE(libraries_.CallLibraries("TWO", Value::string("y"), {}, {}, val));
    EXPECT_EQ(val, Value::string("Second:1:y"));
    val = Value::string("untouched");
    // An unknown name returns false and leaves val as it was.
    EXPECT_FALSE(libraries_.CallLibraries("THREE", {}, {}, {}, val));
    EXPECT_EQ(val, Value::string("untouched"));
}

TEST_F(FunctionLibraryTest, SameClassKeepsOneInstanceAndTheThirtyThirdIsRefused) {
    EXPECT_TRUE(libraries_.Register("Lib0", recording("Lib0", {"F"})));
    const TrgFunctionLibrary* first = libraries_.Find("Lib0");
    // Registering a class name that is already present returns false and keeps the first instance,
    // as the pointer comparison below confirms.
    EXPECT_FALSE(libraries_.Register("Lib0", recording("Lib0", {"G"})));
    EXPECT_EQ(libraries_.Count(), 1);
    EXPECT_EQ(libraries_.Find("Lib0"), first);
    // Lib0 is already registered, so this loop brings the count to exactly kMaxLibraries, 32.
    for (int i = 1; i < TrgFunctionLibraries::kMaxLibraries; ++i)
        libraries_.Register("Lib" + std::to_string(i), recording("Lib" + std::to_string(i), {}));
    EXPECT_EQ(libraries_.Count(), 32);
    EXPECT_THROW(libraries_.Register("Lib32", recording("Lib32", {})), EListError);
    EXPECT_EQ(libraries_.Count(), 32);
    // A class already registered is still no error when the registry is full.
    EXPECT_FALSE(libraries_.Register("Lib5", recording("Lib5", {})));
}

TEST_F(FunctionLibraryTest, UnregisteringRemovesTheLibraryAndItsDescriptionsAndClosesTheGap) {
    libraries_.Register("A", recording("A", {"FA"}));
    libraries_.Register("B", recording("B", {"FB"}));
    libraries_.Register("C", recording("C", {"FC"}));
    EXPECT_EQ(InstalledFunctions().GetFunctionList("Test"),
              (std::vector<std::string>{"FA", "FB", "FC"}));
    // A second Unregister of the same class returns false. The remaining libraries shift down so
    // that indexes 0 and 1 stay dense.
    EXPECT_TRUE(libraries_.Unregister("B"));
    EXPECT_FALSE(libraries_.Unregister("B"));
    ASSERT_EQ(libraries_.Count(), 2);
    EXPECT_EQ(libraries_[0].ClassName(), "A");
    EXPECT_EQ(libraries_[1].ClassName(), "C");
    EXPECT_EQ(InstalledFunctions().GetFunctionList("Test"), (std::vector<std::string>{"FA", "FC"}));
    // Descriptions are looked up ignoring case, and a name that is gone yields an empty string.
    EXPECT_EQ(InstalledFunctions().GetFunctionDescription("fb"), "");
}

TEST_F(FunctionLibraryTest, ArgumentsAreEvaluatedByTheInstalledEvaluator) {
    TrgParser parser;
    // The evaluator pointer lives in the global FunctionLibraries(), so it is saved here and put
    // back at the end.
    TrgParser* previous = FunctionLibraries().Evaluator;
    FunctionLibraries().Evaluator = nullptr;
    // With no evaluator installed, Calc on an argument throws instead of evaluating it.
    EXPECT_THROW(RecordingLibrary::Calc(Value::string("1")), EngineError);
    FunctionLibraries().Evaluator = &parser;
    EXPECT_EQ(RecordingLibrary::Calc(Value::string("1 + 2")), Value::real(3));
    // An empty text evaluates to Byte 0 rather than failing.
    EXPECT_EQ(RecordingLibrary::Calc(Value::string("")), Value::byte(0));
    FunctionLibraries().Evaluator = previous;
}

TEST(InstalledFunctionsTest, AddRefusesEmptyCategoriesAndExactDuplicateNames) {
    TrgInstalledFunctions catalogue;
    EXPECT_TRUE(catalogue.Add(nullptr, "Sum", "Math", "Sum()/adds"));
    // Duplicates are judged by exact name. "Sum" is refused even under another category, while
    // "SUM" is accepted, so Count ends at 2.
    EXPECT_FALSE(catalogue.Add(nullptr, "Sum", "Other", "again"));
    EXPECT_TRUE(catalogue.Add(nullptr, "SUM", "Other", "upper case is another name"));
    EXPECT_FALSE(catalogue.Add(nullptr, "X", "", "no category"));
    EXPECT_EQ(catalogue.Count(), 2);
    // Description lookup ignores case and finds the "Sum" entry. GetFunctionList with an empty
    // category gives every name in the order added.
    EXPECT_EQ(catalogue.GetFunctionDescription("sum"), "Sum()/adds");
    EXPECT_EQ(catalogue.GetFunctionDescription("none"), "");
    EXPECT_EQ(catalogue.GetFunctionList(""), (std::vector<std::string>{"Sum", "SUM"}));
    EXPECT_EQ(catalogue.GetFunctionList("Other"), (std::vector<std::string>{"SUM"}));
    EXPECT_TRUE(catalogue.GetFunctionList("Nothing").empty());
}

}  // namespace
}  // namespace orvane
