// ReportFunctionsTest.cpp: the report's CallFunction: the libraries first, then the report
// commands, the designated object's DoMethod and the OnUserFunction event; and what the engine
// sets up for functions when it starts (the standard library, the evaluator, the constants).
#include "engine/core/model/TrgReport.h"

#include "CleanEngineTest.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/scripting/ReportCommands.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgFunctionLibrary.h"
#include "engine/expr/TrgInstalledFunctions.h"
#include "engine/expr/TrgStdFunctionLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

using testing::CleanEngineTest;

// Answers TWICE(x) with 2 * x, and FAIL with an error.
class TestLibrary : public TrgFunctionLibrary {
public:
    static constexpr const char* kClassName = "TestLibrary";
    TestLibrary() : TrgFunctionLibrary(kClassName) { List = {"TWICE", "FAIL"}; }
    void DoFunction(int index, const Value& p1, const Value&, const Value&, Value& val) override {
        if (index == 1) throw EConvertError("library failed");
        val = Value::real(2 * Calc(p1).asDouble());
    }
};

// A report whose Page1 holds Memo1 (the current object) and Memo2; it is the current report.
class ReportFunctionsTest : public CleanEngineTest {
protected:
    void SetUp() override {
        CleanEngineTest::SetUp();
        TrgPage& page1 = report.Pages.Add();
        page1.Name = "Page1";
        memo1 = &add(page1, "Memo1");
        memo2 = &add(page1, "Memo2");
        report.Pages.Add().Name = "Page2";
        Engine().CurrentReport = &report;
        Engine().CurrentView = memo1;
        report.OnUserFunction = [this](const std::string& name, const Value& p1, const Value&,
                                       const Value&, Value& val) {
            userCalls.push_back(name + "(" + p1.debugString() + ") saw " + val.debugString());
            if (name == "USERFN") val = Value::integer(99);
        };
        RegisterFunctionLibrary<TestLibrary>();
    }
    void TearDown() override {
        UnRegisterFunctionLibrary<TestLibrary>();
        CleanEngineTest::TearDown();
    }

    TrgMemoView& add(TrgPage& page, const std::string& name) {
        auto& view = static_cast<TrgMemoView&>(page.Objects.Add(std::make_unique<TrgMemoView>()));
        view.SetName(name);
        return view;
    }

    Value call(const std::string& name, const std::string& p1 = "") {
        Value val = Value::string("stale");
        report.CallFunction(name, Value::string(p1), Value::string(""), Value::string(""), val);
        return val;
    }

    TrgReport report;
    TrgMemoView* memo1 = nullptr;
    TrgMemoView* memo2 = nullptr;
    std::vector<std::string> userCalls;
};

TEST_F(ReportFunctionsTest, ALibraryThatKnowsTheNameEndsTheCall) {
    EXPECT_EQ(call("UPPERCASE", "'abc'"), Value::string("ABC"));  // the standard library
    EXPECT_EQ(call("TWICE", "21"), Value::real(42));
    EXPECT_TRUE(memo1->Visible);
    EXPECT_TRUE(userCalls.empty());
    // A library's error ends the call: no object method, no user event.
    EXPECT_THROW(call("FAIL"), EConvertError);
    EXPECT_TRUE(userCalls.empty());
}

TEST_F(ReportFunctionsTest, AnUnknownNameGoesToTheDesignatedObjectThenToTheUserEvent) {
    const Value unknownMethodResult = Value::null();
    EXPECT_EQ(call("NOSUCHMETHOD", "'x'"), unknownMethodResult);
    EXPECT_EQ(call("HIDE"), memo1->DoMethod("HIDE"));
    EXPECT_FALSE(memo1->Visible);
    EXPECT_TRUE(memo2->Visible);
    call("Memo2.HIDE");
    EXPECT_FALSE(memo2->Visible);
    // No object of that name: the value stays the String 0.
    EXPECT_EQ(call("Nobody.HIDE"), Value::string("0"));
    // The user event runs after the object and may replace the value.
    EXPECT_EQ(call("USERFN"), Value::integer(99));
    ASSERT_EQ(userCalls.size(), 5u);
    EXPECT_EQ(userCalls[0],
              "NOSUCHMETHOD(String \"'x'\") saw " + unknownMethodResult.debugString());
    EXPECT_EQ(userCalls[3], "Nobody.HIDE(String \"\") saw String \"0\"");
    // A page knows no methods either.
    EXPECT_TRUE(call("Page2.Refresh").isNull());
}

TEST_F(ReportFunctionsTest, WithoutCurrentObjectTheValueIsZeroTextUnlessTheUserEventSetsOne) {
    Engine().CurrentView = nullptr;
    EXPECT_EQ(call("HIDE"), Value::string("0"));
    EXPECT_TRUE(memo1->Visible);
    EXPECT_EQ(call("USERFN"), Value::integer(99));
    report.OnUserFunction = nullptr;
    EXPECT_EQ(call("USERFN"), Value::string("0"));
}

// Knows the name of a report command, to show that the libraries are asked first.
class ShadowingLibrary : public TrgFunctionLibrary {
public:
    static constexpr const char* kClassName = "ShadowingLibrary";
    ShadowingLibrary() : TrgFunctionLibrary(kClassName) { List = {"STOPREPORT"}; }
    void DoFunction(int, const Value&, const Value&, const Value&, Value& val) override {
        val = Value::string("library");
    }
};

TEST_F(ReportFunctionsTest, ReportCommandsComeAfterTheLibrariesAndBeforeObjects) {
    Value val;
    report.CallFunction("SETARRAY", Value::string("list"), Value::string("2"), Value::string("'x'"),
                        val);
    EXPECT_EQ(val, Value::string("0"));
    EXPECT_EQ(Engine().GlobalVariables().GetVariable("Arr_list_2"), Value::string("x"));
    EXPECT_TRUE(memo1->Visible);
    call("HIDE");  // not a command: the object's method
    EXPECT_FALSE(memo1->Visible);
    EXPECT_EQ(userCalls.size(), 2u);  // the user event runs after a command as well

    RegisterFunctionLibrary<ShadowingLibrary>();
    EXPECT_EQ(call("STOPREPORT"), Value::string("library"));
    EXPECT_FALSE(report.Terminated);
    UnRegisterFunctionLibrary<ShadowingLibrary>();
    EXPECT_EQ(call("STOPREPORT"), Value::string("0"));
    EXPECT_TRUE(report.Terminated);
}

TEST_F(ReportFunctionsTest, TheEvaluatorReachesTheLibrariesThroughCallFunction) {
    TrgParser& parser = Engine().GlobalParser();
    parser.OnFunction = [this](const std::string& name, const Value& p1, const Value& p2,
                               const Value& p3,
                               Value& val) { report.CallFunction(name, p1, p2, p3, val); };
    EXPECT_EQ(parser.Calc("LENGTH(UPPERCASE('ab') + 'c') + twice(2)"), Value::real(7));
}

using EngineFunctionSetupTest = CleanEngineTest;

TEST_F(EngineFunctionSetupTest, TheEngineRegistersTheStandardLibraryAndFillsTheConstants) {
    EXPECT_NE(FunctionLibraries().Find(TrgStdFunctionLibrary::kClassName), nullptr);
    EXPECT_EQ(FunctionLibraries().Evaluator, &Engine().GlobalParser());
    EXPECT_FALSE(InstalledFunctions().GetFunctionDescription("POS").empty());
    TrgVariables& constants = Engine().GlobalConstants();
    EXPECT_EQ(constants.GetVariable("CLRED"), Value::integer(0xFF));
    EXPECT_EQ(constants.GetVariable("mrOk"), Value::byte(1));
    EXPECT_TRUE(constants.GetVariable("Null").isNull());
    EXPECT_NE(constants.Find("btJPG"), nullptr);  // the picture constants stay

    FinalizeEngine();
    EXPECT_EQ(FunctionLibraries().Find(TrgStdFunctionLibrary::kClassName), nullptr);
    EXPECT_EQ(FunctionLibraries().Evaluator, nullptr);
    EXPECT_EQ(InstalledFunctions().GetFunctionDescription("POS"), "");
    ResetEngine();
    EXPECT_NE(FunctionLibraries().Find(TrgStdFunctionLibrary::kClassName), nullptr);
    EXPECT_EQ(InstalledFunctions().Count(), 57);
}

}  // namespace
}  // namespace orvane
