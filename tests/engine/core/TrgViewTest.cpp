// Tests of the page object classes (class references, base names, kind codes) and of the
// owned object list of a page.
#include "engine/core/model/TrgView.h"

#include "CleanEngineTest.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgControl.h"
#include "engine/core/model/TrgLineView.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgStretcheable.h"
#include "engine/core/model/TrgSubReportView.h"
#include "engine/core/model/TrgViewList.h"
#include "engine/expr/EngineErrors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

using testing::CleanEngineTest;

using TrgViewListTest = CleanEngineTest;

// One built-in class: its descriptor, the expected parent descriptor, names, and the kind code
// that its objects carry.
struct BuiltInKind {
    const TrgViewClass& objectClass;
    const TrgViewClass& parent;
    const char* className;
    const char* baseName;
    std::uint8_t objectKind;
};

// Each built-in class is concrete, derives from TrgView but not from TrgControl, and creates an
// unnamed object that is on no page and reports this same class.
TEST(TrgViewClassTest, BuiltInKindsCreateThemselvesWithTheirNamesAndCodes) {
    const std::vector<BuiltInKind> kinds = {
        {TrgMemoView::StaticClass(), TrgStretcheable::StaticClass(), "TrgMemoView", "Memo", 0},
        {TrgPictureView::StaticClass(), TrgView::StaticClass(), "TrgPictureView", "Picture", 1},
        {TrgBandView::StaticClass(), TrgView::StaticClass(), "TrgBandView", "Band", 2},
        {TrgSubReportView::StaticClass(), TrgView::StaticClass(), "TrgSubReportView", "SubReport",
         3},
        {TrgLineView::StaticClass(), TrgStretcheable::StaticClass(), "TrgLineView", "Line", 4},
    };
    for (const BuiltInKind& kind : kinds) {
        SCOPED_TRACE(kind.className);
        EXPECT_EQ(kind.objectClass.ClassName(), kind.className);
        // Parents are compared by address, since each class has one static descriptor.
        EXPECT_EQ(kind.objectClass.Parent(), &kind.parent);
        EXPECT_FALSE(kind.objectClass.IsAbstract());
        EXPECT_TRUE(kind.objectClass.InheritsFrom(TrgView::StaticClass()));
        EXPECT_FALSE(kind.objectClass.InheritsFrom(TrgControl::StaticClass()));

        std::unique_ptr<TrgView> view = kind.objectClass.Create();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(&view->Class(), &kind.objectClass);
        EXPECT_EQ(view->ClassName(), kind.className);
        EXPECT_EQ(view->BaseName(), kind.baseName);
        EXPECT_EQ(view->ObjectKind, kind.objectKind);
        EXPECT_EQ(view->Name(), "");
        // Objects made directly through the class have Id 0; ids are assigned elsewhere.
        EXPECT_EQ(view->Id, 0);  // ids come from the object factory
        EXPECT_EQ(view->Page(), nullptr);
    }
}

// Creating an object from any of the four abstract bases throws an EngineError that names the
// class.
TEST(TrgViewClassTest, AbstractBasesRefuseToCreateObjects) {
    for (const TrgViewClass* abstractClass :
         {&TrgView::StaticClass(), &TrgStretcheable::StaticClass(), &TrgControl::StaticClass(),
          &TrgNonVisualControl::StaticClass()}) {
        SCOPED_TRACE(std::string(abstractClass->ClassName()));
        EXPECT_TRUE(abstractClass->IsAbstract());
        try {
            abstractClass->Create();
            ADD_FAILURE() << "an abstract class created an object";
        } catch (const EngineError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot create an object of the abstract class " +
                                                 std::string(abstractClass->ClassName()));
        }
    }
    // Inheritance goes one way: the non-visual control is a control, but a control is not
    // non-visual.
    EXPECT_TRUE(TrgNonVisualControl::StaticClass().InheritsFrom(TrgControl::StaticClass()));
    EXPECT_FALSE(TrgControl::StaticClass().InheritsFrom(TrgNonVisualControl::StaticClass()));
}

// Names of the objects in `list`, in order.
std::vector<std::string> namesOf(const TrgViewList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list[i].Name());
    return names;
}

// Returns a memo with the given name, as the base-class pointer that the list methods take.
std::unique_ptr<TrgView> memoNamed(const std::string& name) {
    auto view = std::make_unique<TrgMemoView>();
    view->SetName(name);
    return view;
}

// Insertion keeps the given order. Objects added to the page's list point back to that page, and
// an extracted object loses both its page and its place in the list.
TEST_F(TrgViewListTest, KeepsOrderAndTellsObjectsTheirPage) {
    TrgPage page(9, 0, 0, -1, 0);
    TrgViewList& list = page.Objects;
    TrgView& a = list.Add(memoNamed("A"));
    list.Add(memoNamed("C"));
    // Inserting at index 1 puts B between A and C.
    list.Insert(1, memoNamed("B"));
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(a.Page(), &page);
    EXPECT_EQ(list.IndexOf(a), 0);

    // Move(0, 2) takes the object at index 0 and puts it at index 2, shifting the objects between
    // them left; Move(2, 0) undoes it.
    list.Move(0, 2);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"B", "C", "A"}));
    list.Move(2, 0);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"A", "B", "C"}));

    // Extract hands ownership back to the caller and clears the object's page, so `taken` outlives
    // its removal from the list.
    std::unique_ptr<TrgView> taken = list.Extract(1);
    EXPECT_EQ(taken->Name(), "B");
    EXPECT_EQ(taken->Page(), nullptr);
    EXPECT_EQ(list.IndexOf(*taken), -1);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"A", "C"}));

    list.Delete(0);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"C"}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// Every out-of-range index throws an EListError whose message gives the bad index, and no failing
// call changes the list.
TEST_F(TrgViewListTest, RejectsBadIndexesWithoutChanging) {
    TrgPage page(9, 0, 0, -1, 0);
    TrgViewList& list = page.Objects;
    list.Add(memoNamed("A"));

    // Runs the call and expects exactly this EListError message; a call that returns normally is
    // recorded as a failure.
    const auto expectOutOfBounds = [](const auto& call, const std::string& message) {
        try {
            call();
            ADD_FAILURE() << "no error for " << message;
        } catch (const EListError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    };
    expectOutOfBounds([&] { (void)list[1]; }, "List index out of bounds (1)");
    expectOutOfBounds([&] { (void)list[-1]; }, "List index out of bounds (-1)");
    expectOutOfBounds([&] { list.Delete(5); }, "List index out of bounds (5)");
    // With one object, the target index 1 is out of range, and the message reports the target
    // index, not the source.
    expectOutOfBounds([&] { list.Move(0, 1); }, "List index out of bounds (1)");
    expectOutOfBounds([&] { list.Insert(2, memoNamed("X")); }, "List index out of bounds (2)");
    // A null object is rejected with std::invalid_argument, not EListError.
    EXPECT_THROW(list.Add(nullptr), std::invalid_argument);

    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"A"}));
}

}  // namespace
}  // namespace orvane
