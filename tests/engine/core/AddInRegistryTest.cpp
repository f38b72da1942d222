// Tests of the add-in object registry: registration order, duplicates, the 32-entry limit and
// removal, on a stand-alone table and on the engine's.
#include "engine/core/model/AddInRegistry.h"

#include "CleanEngineTest.h"
#include "TestAddInViews.h"
#include "engine/core/EngineContext.h"
#include "engine/expr/EngineErrors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

using testing::CleanEngineTest;
using testing::TestEditControl;
using testing::TestGaugeView;

using EngineAddInRegistryTest = CleanEngineTest;

// `count` distinct class references named TrgKind0, TrgKind1, ...
class ClassSet {
public:
    // Each entry is a separate TrgViewClass object with TrgView's class as parent. The registry
    // tells classes apart by reference, and the distinct names only make the listings readable.
    explicit ClassSet(int count) {
        for (int i = 0; i < count; ++i) names_.push_back("TrgKind" + std::to_string(i));
        for (const std::string& name : names_)
            classes_.push_back(
                std::make_unique<TrgViewClass>(name, &TrgView::StaticClass(), nullptr));
    }
    // There is no bounds check; i must lie in 0..count-1.
    const TrgViewClass& operator[](int i) const { return *classes_[static_cast<size_t>(i)]; }

private:
    std::vector<std::string> names_;
    std::vector<std::unique_ptr<TrgViewClass>> classes_;
};

// Lists the class names in registry order, so tests can compare order after removals.
std::vector<std::string> classNamesOf(const TrgAddInRegistry& registry) {
    std::vector<std::string> names;
    for (int i = 0; i < registry.Count(); ++i)
        names.emplace_back(registry[i].ObjectClass->ClassName());
    return names;
}

TEST(AddInRegistryTest, EntriesKeepRegistrationOrderAndTheirSettings) {
    TrgAddInRegistry registry;
    // RegisterObject stores IsControl false and RegisterControl stores true. The bitmap and hint
    // are kept as given, even when empty.
    registry.RegisterObject(TestGaugeView::StaticClass(), "RG_GAUGE", "55300");
    registry.RegisterControl(TestEditControl::StaticClass(), "", "Edit box");

    ASSERT_EQ(registry.Count(), 2);
    const TrgAddInObjectInfo& gauge = registry[0];
    EXPECT_EQ(gauge.ObjectClass, &TestGaugeView::StaticClass());
    EXPECT_EQ(gauge.ButtonBitmap, "RG_GAUGE");
    EXPECT_EQ(gauge.ButtonHint, "55300");
    EXPECT_FALSE(gauge.IsControl);
    const TrgAddInObjectInfo& edit = registry[1];
    EXPECT_EQ(edit.ButtonBitmap, "");
    EXPECT_EQ(edit.ButtonHint, "Edit box");
    EXPECT_TRUE(edit.IsControl);

    // The returned pointer is the stored entry itself, so it can be compared with a reference
    // taken through operator[].
    EXPECT_EQ(registry.FindClassName("TrgEditControl"), &edit);
    EXPECT_EQ(registry.FindClassName("trgeditcontrol"), nullptr);  // exact case only
    EXPECT_EQ(registry.IndexOf(TestEditControl::StaticClass()), 1);
    // An index past the end throws EListError; the cast to void only keeps the unused result
    // quiet.
    EXPECT_THROW((void)registry[2], EListError);
}

TEST(AddInRegistryTest, RegisteringAClassTwiceKeepsTheFirstEntry) {
    TrgAddInRegistry registry;
    registry.RegisterObject(TestGaugeView::StaticClass(), "RG_GAUGE", "first");
    // Registering the same class again is ignored even as a control, so the first entry's hint and
    // IsControl stay.
    registry.RegisterControl(TestGaugeView::StaticClass(), "RG_OTHER", "second");
    ASSERT_EQ(registry.Count(), 1);
    EXPECT_EQ(registry[0].ButtonHint, "first");
    EXPECT_FALSE(registry[0].IsControl);

    // A different class reference with the same name is a different class.
    const TrgViewClass lookalike("TrgGaugeView", &TrgView::StaticClass(), nullptr);
    registry.RegisterObject(lookalike, "", "");
    EXPECT_EQ(registry.Count(), 2);
}

TEST(AddInRegistryTest, TheThirtyThirdKindIsRefused) {
    // 33 classes: 32 to fill the registry and one more to be refused.
    const ClassSet classes(33);
    TrgAddInRegistry registry;
    for (int i = 0; i < 32; ++i) registry.RegisterObject(classes[i], "", "");
    ASSERT_EQ(registry.Count(), 32);
    // A duplicate at the limit is ignored, not refused, so the duplicate check comes before the
    // limit check.
    registry.RegisterObject(classes[5], "", "");  // already there: no error, no entry

    try {
        registry.RegisterControl(classes[32], "", "");
        ADD_FAILURE() << "a 33rd kind was accepted";
    } catch (const EListError& e) {
        EXPECT_EQ(std::string(e.what()), "Too many add-in object kinds (at most 32)");
    }
    // The refused class leaves no partial entry behind.
    EXPECT_EQ(registry.Count(), 32);
    EXPECT_EQ(registry.IndexOf(classes[32]), -1);

    // Room made by removing one is usable again.
    registry.UnregisterObject(classes[0]);
    registry.RegisterControl(classes[32], "", "");
    EXPECT_EQ(registry.IndexOf(classes[32]), 31);
}

TEST(AddInRegistryTest, UnregisterMovesLaterEntriesUp) {
    const ClassSet classes(4);
    TrgAddInRegistry registry;
    for (int i = 0; i < 4; ++i) registry.RegisterObject(classes[i], "", "");

    // Removing index 1 shifts TrgKind2 and TrgKind3 up one place each, keeping their order.
    registry.UnregisterObject(classes[1]);
    EXPECT_EQ(classNamesOf(registry),
              (std::vector<std::string>{"TrgKind0", "TrgKind2", "TrgKind3"}));
    registry.UnregisterObject(classes[1]);  // not registered: nothing happens
    registry.UnregisterObject(classes[3]);
    EXPECT_EQ(classNamesOf(registry), (std::vector<std::string>{"TrgKind0", "TrgKind2"}));
}

// The free functions act on the engine context's registry. CleanEngineTest gives each test a fresh
// context, so that registry starts empty here.
TEST_F(EngineAddInRegistryTest, FreeFunctionsWorkOnTheEnginesRegistry) {
    RegisterObject(TestGaugeView::StaticClass(), "RG_GAUGE", "Gauge");
    RegisterControl(TestEditControl::StaticClass(), "RG_EDIT", "Edit");
    EXPECT_EQ(classNamesOf(Engine().AddInObjects()),
              (std::vector<std::string>{"TrgGaugeView", "TrgEditControl"}));
    EXPECT_TRUE(Engine().AddInObjects()[1].IsControl);
    UnregisterObject(TestGaugeView::StaticClass());
    EXPECT_EQ(classNamesOf(Engine().AddInObjects()), (std::vector<std::string>{"TrgEditControl"}));
}

}  // namespace
}  // namespace orvane
