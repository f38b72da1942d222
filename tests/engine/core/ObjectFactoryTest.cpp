// Tests of the object factory: built-in kinds, add-ins by class name, ids, and the error a
// missing add-in class raises.
#include "engine/core/model/ObjectFactory.h"

#include "CleanEngineTest.h"
#include "TestAddInViews.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/AddInRegistry.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgLineView.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgSubReportView.h"
#include "engine/expr/EngineErrors.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

using testing::CleanEngineTest;
using testing::TestGaugeView;

using ObjectFactoryTest = CleanEngineTest;

// Walks kinds 0 to 4 in order. The fixture starts a clean engine, so each created object takes the
// next id: kind k gets id k+1, and the create after the loop gets 6.
TEST_F(ObjectFactoryTest, BuiltInKindsGetGrowingIds) {
    const TrgViewClass* expected[] = {&TrgMemoView::StaticClass(), &TrgPictureView::StaticClass(),
                                      &TrgBandView::StaticClass(), &TrgSubReportView::StaticClass(),
                                      &TrgLineView::StaticClass()};
    for (int kind = 0; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        // The class name is not consulted for built-in kinds.
        std::unique_ptr<TrgView> view = CreateObject(kind, "TrgGaugeView");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(&view->Class(), expected[kind]);
        EXPECT_EQ(view->ObjectKind, kind);
        // Ids start at 1 and grow by one for each object made. For example, kind 4 is the fifth
        // object, so it gets id 5.
        EXPECT_EQ(view->Id, kind + 1);
    }
    // An empty class name is accepted for a built-in kind. The counter goes on from the five
    // objects above, so this one gets id 6.
    std::unique_ptr<TrgView> again = CreateObject(0, "");
    EXPECT_EQ(again->Id, 6);
}

TEST_F(ObjectFactoryTest, KindCodesThatNameNothingCreateNothing) {
    // Each of these codes yields null without an exception.
    for (int kind : {5, 6, 9, 11, 255, -1}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(CreateObject(kind, "TrgMemoView"), nullptr);
    }
    // Ids are taken only when an object is made, so the counter is still 0 after six refused
    // codes.
    EXPECT_EQ(Engine().LastObjectId(), 0);  // no object, no id used
    EXPECT_FALSE(Engine().ErrorOccurred);
}

TEST_F(ObjectFactoryTest, AddInIsFoundByItsExactClassName) {
    // Lookup of an add-in goes by the exact class name the descriptor was made with.
    RegisterObject(TestGaugeView::StaticClass(), "", "");
    std::unique_ptr<TrgView> gauge = CreateObject(kObjectKindAddIn, "TrgGaugeView");
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(&gauge->Class(), &TestGaugeView::StaticClass());
    EXPECT_EQ(gauge->ObjectKind, kObjectKindAddIn);
    // The first object of the clean engine, so its id is 1.
    EXPECT_EQ(gauge->Id, 1);

    // Only the letter case differs here, and that is enough to miss the class: lookup does not
    // fold case.
    EXPECT_THROW(CreateObject(kObjectKindAddIn, "TRGGAUGEVIEW"), EClassNotFound);
}

// Each missing class appends its name and a "\r" to the engine's ErrorMessage. The thrown text is
// the whole accumulated message, not just the latest name.
TEST_F(ObjectFactoryTest, MissingClassesAccumulateInTheErrorMessage) {
    try {
        CreateObject(kObjectKindAddIn, "TrgChartView");
        ADD_FAILURE() << "a missing class created an object";
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(std::string(e.what()), "TrgChartView\r");
    }
    EXPECT_TRUE(Engine().ErrorOccurred);

    try {
        CreateObject(kObjectKindAddIn, "TrgOLEView");
        ADD_FAILURE() << "a missing class created an object";
    } catch (const EClassNotFound& e) {
        // The second failure still carries the first name ahead of its own.
        EXPECT_EQ(std::string(e.what()), "TrgChartView\rTrgOLEView\r");
    }
    EXPECT_EQ(Engine().ErrorMessage, "TrgChartView\rTrgOLEView\r");
    // Failed add-in lookups take no ids.
    EXPECT_EQ(Engine().LastObjectId(), 0);
}

// A class that is registered but has no creator function cannot be instantiated. Creation throws
// EngineError without marking anything as missing.
TEST_F(ObjectFactoryTest, RegisteredAbstractClassIsAnError) {
    // The null creator is what makes this class abstract.
    const TrgViewClass abstractKind("TrgAbstractKind", &TrgView::StaticClass(), nullptr);
    RegisterObject(abstractKind, "", "");
    EXPECT_THROW(CreateObject(kObjectKindAddIn, "TrgAbstractKind"), EngineError);
    EXPECT_FALSE(Engine().ErrorOccurred);  // the class exists; nothing is missing from the load
    // abstractKind lives on this test's stack, so it is unregistered before it goes out of scope.
    UnregisterObject(abstractKind);
}

}  // namespace
}  // namespace orvane
