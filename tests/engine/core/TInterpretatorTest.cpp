// The engine's script interpreter and the report commands: scripts run against a report as
// during a build (the engine's evaluator answering through the report's LookupValue and
// CallFunction), assignments take the first matching rule, and the commands that steer a build
// reach a recording build control.
#include "engine/core/scripting/TInterpretator.h"

#include "CleanEngineTest.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/scripting/ReportLookupSources.h"
#include "engine/core/scripting/TrgBuildControl.h"
#include "engine/expr/EngineErrors.h"
#include "platform/text/CaseMapping.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

using testing::CleanEngineTest;
using ::testing::ElementsAre;

// Each request this control receives is appended to `requests` as one readable entry, such as
// "show Band1" or "modal result 2", in call order. This lets a test compare the whole sequence
// with a single ElementsAre.
class RecordingBuild : public TrgBuildControl {
public:
    std::vector<std::string> requests;
    // HasPendingBreak answers from this flag. BuildNamesReachTheRunningBuild sets it before
    // assigning CurY and then expects a "keep cury" request.
    bool pendingBreak = false;

    void NewPageRequested() override { requests.push_back("new page"); }
    void NewColumnRequested() override { requests.push_back("new column"); }
    void ShowBand(const std::string& name) override { requests.push_back("show " + name); }
    bool HasPendingBreak() override { return pendingBreak; }
    void KeepCurYAfterBreak() override { requests.push_back("keep cury"); }
    void SetModalResult(std::int32_t result) override {
        requests.push_back("modal result " + std::to_string(result));
    }
    void ShowProgress(const std::string& text) override { requests.push_back("progress " + text); }
};

// A dictionary that knows a few variables (any letter case) and records assignments.
class TestDictionary : public TrgDictionaryLookup {
public:
    // Keys are stored as written, but both overrides go through find, so "rate", "Rate" and "RATE"
    // all reach the same entry.
    std::map<std::string, Value> variables;

    // A false return means the dictionary does not know the name. On a hit the stored value is
    // copied into `value`.
    bool LookupVariable(const std::string& name, Value& value) override {
        const auto found = find(name);
        if (found == variables.end()) return false;
        value = found->second;
        return true;
    }
    // Only names already in the map can be assigned. For a new name such as "Fresh" this returns
    // false and the map stays unchanged.
    bool AssignVariable(const std::string& name, const Value& value) override {
        const auto found = find(name);
        if (found == variables.end()) return false;
        found->second = value;
        return true;
    }

private:
    // A linear scan with equalsIgnoreCase, because std::map's own find compares keys
    // case-sensitively. The first entry in map order that matches wins.
    std::map<std::string, Value>::iterator find(const std::string& name) {
        for (auto entry = variables.begin(); entry != variables.end(); ++entry) {
            if (text::equalsIgnoreCase(entry->first, name)) return entry;
        }
        return variables.end();
    }
};

// Page1 holds Memo1 (the current object) and Memo2; the report answers the engine's evaluator.
class TInterpretatorTest : public CleanEngineTest {
protected:
    // The base SetUp runs first, then the engine is pointed at this report, Page1 and Memo1. The
    // evaluator's OnValue and OnFunction callbacks forward to the report, so names in scripts
    // resolve as they would during a build.
    void SetUp() override {
        CleanEngineTest::SetUp();
        TrgPage& page = report.Pages.Add();
        page.Name = "Page1";
        memo1 = &add(page, "Memo1");
        memo2 = &add(page, "Memo2");
        // Rate is a dictionary variable so that AssignmentsTakeTheFirstMatchingRule can show a
        // global RATE taking the assignment while this entry keeps "expression".
        dictionary.variables["Rate"] = Value::string("expression");
        report.DictionaryLookup = &dictionary;
        EngineContext& engine = Engine();
        engine.CurrentReport = &report;
        engine.CurrentPage = &page;
        engine.CurrentView = memo1;
        engine.GlobalParser().OnValue = [this](const std::string& name, Value& value) {
            report.LookupValue(name, value);
        };
        engine.GlobalParser().OnFunction = [this](const std::string& name, const Value& p1,
                                                  const Value& p2, const Value& p3, Value& val) {
            report.CallFunction(name, p1, p2, p3, val);
        };
    }

    // Objects.Add hands back the base type. The static_cast matches because the object added here
    // was just created as a TrgMemoView.
    TrgMemoView& add(TrgPage& page, const std::string& name) {
        auto& view = static_cast<TrgMemoView&>(page.Objects.Add(std::make_unique<TrgMemoView>()));
        view.SetName(name);
        return view;
    }

    // The whole script is one line, and PrepareScript is given the same vector as source and
    // destination. A failed preparation ends this helper with the script in the failure message,
    // and DoScript is then skipped. Errors raised while running are not caught here and reach the
    // test.
    void run(const std::string& script) {
        TInterpretator& interpreter = Engine().GlobalInterpreter();
        std::vector<std::string> lines{script};
        std::vector<std::string> errors;
        ASSERT_TRUE(interpreter.PrepareScript(lines, lines, errors)) << script;
        interpreter.DoScript(lines);
    }

    Value global(const std::string& name) { return Engine().GlobalVariables().GetVariable(name); }
    // IndexOf tells an absent variable from one that holds Null, which global alone cannot do.
    bool hasGlobal(const std::string& name) {
        return Engine().GlobalVariables().IndexOf(name) >= 0;
    }

    TrgReport report;
    TrgMemoView* memo1 = nullptr;
    TrgMemoView* memo2 = nullptr;
    TestDictionary dictionary;
    // The build is attached to the engine only in the tests that set Engine().BuildControl.
    RecordingBuild build;
};

// The script walks the rules in order: an existing global (Top, and RATE reached as "rate"), then
// a dictionary variable (price), then a named object's property (Memo2.Left), then a property of
// the current view (left), and finally a new global (Fresh). Numbers assigned by a script read
// back as real values, so 99 is Value::real(99).
TEST_F(TInterpretatorTest, AssignmentsTakeTheFirstMatchingRule) {
    TrgVariables& globals = Engine().GlobalVariables();
    globals.SetVariable("Top", Value::integer(0));   // a global shadows the object's property
    globals.SetVariable("RATE", Value::integer(1));  // and the dictionary's variable
    dictionary.variables["Price"] = Value::string("expression");
    run("begin Top := 99; rate := 2; price := 3; Memo2.Left := 40; left := 12; "
        "Fresh := 'new' end");
    EXPECT_EQ(global("Top"), Value::real(99));
    EXPECT_EQ(memo1->Top, TrgMemoView().Top);
    EXPECT_EQ(global("Rate"), Value::real(2));
    EXPECT_EQ(dictionary.variables["Rate"], Value::string("expression"));
    EXPECT_EQ(dictionary.variables["Price"], Value::real(3));
    EXPECT_FALSE(hasGlobal("Price"));
    EXPECT_EQ(memo2->Left, 40);
    EXPECT_EQ(memo1->Left, 12);
    EXPECT_FALSE(hasGlobal("Left"));
    EXPECT_FALSE(hasGlobal("Memo2.Left"));
    EXPECT_EQ(global("fresh"), Value::string("new"));
    // A name of an object that does not exist becomes a global variable too.
    run("Memo9.Left := 5");
    // Memo9 does not exist, so the whole dotted name becomes the variable's name.
    EXPECT_EQ(global("Memo9.Left"), Value::real(5));
}

// ModalResult, CurY and Progress go to the build. ModalResult only reaches it on a dialog page,
// and CurY 120.4 ends as position 120.
TEST_F(TInterpretatorTest, BuildNamesReachTheRunningBuild) {
    Engine().BuildControl = &build;
    report.Pages[0].PageType = ptDialog;
    run("begin ModalResult := 2; CurY := 120.4; Progress := 'Page 3' end");
    EXPECT_EQ(Engine().Position().CurrentY, 120);
    build.pendingBreak = true;
    // With a break pending, the CurY assignment also asks the build to keep the position, which
    // produces the third request.
    run("cury := 300");
    EXPECT_EQ(Engine().Position().CurrentY, 300);
    report.Pages[0].PageType = ptReport;
    run("MODALRESULT := 1");  // not a dialog page: nothing happens
    EXPECT_THAT(build.requests, ElementsAre("modal result 2", "progress Page 3", "keep cury"));
    for (const char* name : {"MODALRESULT", "CURY", "PROGRESS"}) EXPECT_FALSE(hasGlobal(name));

    // Without a build the names still never become variables; CURY still moves the position.
    Engine().BuildControl = nullptr;
    run("begin ModalResult := 2; CurY := 7; Progress := 'x' end");
    EXPECT_EQ(Engine().Position().CurrentY, 7);
    EXPECT_EQ(Engine().GlobalVariables().Count(), 0);
}

// The first run has no build attached and records nothing, so the expected list holds only the
// second run's three requests. Band1 is passed unquoted and arrives as the band's name.
TEST_F(TInterpretatorTest, BuildCommandsReachTheRunningBuildOrDoNothing) {
    run("begin NewPage; NewColumn; ShowBand(Band1) end");  // no build: nothing happens
    Engine().BuildControl = &build;
    run("begin NewPage; NewColumn; ShowBand(Band1) end");
    EXPECT_THAT(build.requests, ElementsAre("new page", "new column", "show Band1"));
    EXPECT_EQ(Engine().GlobalVariables().Count(), 0);
}

TEST_F(TInterpretatorTest, StopReportEndsTheScriptAndTheBuild) {
    // The loop condition is always true, so only StopReport ends it. i stays 5, because the script
    // stops at the StopReport call and the loop never runs a sixth time.
    run("begin i := 0; while 1 = 1 do begin i := i + 1; if i >= 5 then StopReport end end");
    EXPECT_TRUE(report.Terminated);
    EXPECT_EQ(global("i"), Value::real(5));

    // The build's report decides: a terminated MasterReport stops scripts before their first
    // line, whatever the current report's flag.
    report.Terminated = false;
    // The current report is no longer terminated; only the MasterReport is, and "j := 1" still
    // does not run.
    TrgReport master;
    master.Terminated = true;
    Engine().MasterReport = &master;
    run("j := 1");
    EXPECT_FALSE(hasGlobal("j"));
}

TEST_F(TInterpretatorTest, IncAndDecAssignThroughTheInterpreter) {
    memo2->Left = 10;
    // n goes 1, 2, 3 and back to 2. Inc(Memo2.Left) turns 10 into 11, and Dec(Left) acts on the
    // current view, Memo1.
    run("begin n := 1; Inc(n); Inc(n); Dec(n); Inc(Memo2.Left); Dec(Left) end");
    EXPECT_EQ(global("n"), Value::real(2));
    EXPECT_EQ(memo2->Left, 11);
    EXPECT_EQ(memo1->Left, TrgMemoView().Left - 1);
    // The EParserError thrown for a name no rule can assign passes through run to the test.
    EXPECT_THROW(run("Inc(Undefined)"), EParserError);
}

TEST_F(TInterpretatorTest, ArraysAreGlobalVariablesOrObjectLists) {
    // arr[1] is stored as the global "Arr_arr_1" and is read back through the same name by
    // GETARRAY and by arr[1]. Index 2.6 becomes 3, and arr[9] was never set, so it reads Null.
    run("begin arr[1] := 7; x := GETARRAY(arr, 1); arr['a'] := 'text'; y := arr[1] + 1; "
        "arr[2.6] := 3; z := arr[9] end");
    EXPECT_EQ(global("Arr_arr_1"), Value::real(7));
    EXPECT_EQ(global("x"), Value::real(7));
    EXPECT_EQ(global("ARR_ARR_A"), Value::string("text"));
    EXPECT_EQ(global("y"), Value::real(8));
    EXPECT_EQ(global("Arr_arr_3"), Value::real(3));  // an index is rounded to an integer
    EXPECT_TRUE(global("z").isNull());

    // With "." the array is a list property of an object.
    memo2->Memo = {"first", "second"};
    // With a dot, the index addresses a line of Memo2's Memo list rather than a global.
    run("begin Memo2.Memo[0] := 'new ' + 'first'; s := Memo2.Memo[1] end");
    EXPECT_THAT(memo2->Memo, ElementsAre("new first", "second"));
    EXPECT_EQ(global("s"), Value::string("second"));
    run("Nobody.Memo[0] := 1");  // no such object: nothing happens
    EXPECT_FALSE(hasGlobal("Arr_Nobody.Memo_0"));
}

TEST_F(TInterpretatorTest, OtherNamesAreMethodsOfTheDesignatedObject) {
    // Hide with no object name acts on the current view, Memo1. NoSuchMethod is unknown to Memo1
    // and yields Null.
    run("begin Memo2.Hide; Hide; r := NoSuchMethod(1) end");
    EXPECT_FALSE(memo2->Visible);
    EXPECT_FALSE(memo1->Visible);
    EXPECT_TRUE(global("r").isNull());  // an unknown method yields Null
    // Without a current object an unknown procedure does nothing.
    Engine().CurrentView = nullptr;
    // With no current view, Show does nothing, and the test expects Unknown(1) to leave the string
    // "0".
    run("begin Show; r := Unknown(1) end");
    EXPECT_EQ(global("r"), Value::string("0"));
}

TEST_F(TInterpretatorTest, NamesAndCallsGoThroughTheEnginesEvaluatorCallbacks) {
    std::vector<std::string> seen;
    Engine().GlobalParser().OnValue = [&](const std::string& name, Value& value) {
        seen.push_back(name);
        value = Value::integer(4);
    };
    Engine().GlobalParser().OnFunction = [&](const std::string& name, const Value& p1, const Value&,
                                             const Value&, Value& val) {
        seen.push_back(name + "(" + p1.asString() + ")");
        val = Value::integer(10);
    };
    // Plain names reach OnValue upper-cased, and function names are upper-cased as well. A
    // bracketed name arrives as written, without its brackets. The result is 4 + 10 + 4 = 18.
    run("x := Anything + Twice(2) + [As Written]");
    EXPECT_THAT(seen, ElementsAre("ANYTHING", "TWICE(2)", "As Written"));
    EXPECT_EQ(global("x"), Value::integer(18));
}

}  // namespace
}  // namespace orvane
