// UndoTest.cpp: the undo and redo histories on the surface: what is recorded (and what is
// not), the 100-entry limit, restoring every property of changed objects, insertions,
// deletions and the stacking order, and entries of another page.
#include "tests/designer/SurfaceFixture.h"

#include "engine/core/format/ReportForm.h"
#include "engine/core/model/TrgMemoView.h"

#include <string>

namespace orvane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixture on SurfaceFixture that adds ways to read the page's objects and the sizes of the
// surface's two histories. The helpers add, addBand, key, click, drag, rectOf and selected, and
// the members page_, surface_ and report_, come from the base fixture.
class UndoTest : public SurfaceFixture {
protected:
    // The object as a file keeps it: every stored property.
    static std::string streamOf(TrgView& view) {
        // The stream version is set before every write so that all snapshots are written with the
        // same version and comparing their bytes stays meaningful.
        Engine().CurrentStreamVersion = kCurrentStreamVersion;
        TrgStreamWriter writer;
        view.SaveToStream(writer);
        return writer.Bytes();
    }
    std::vector<TrgView*> objects() const {
        // Pointers are collected in page order, so ElementsAre checks two things at once: the
        // objects are the same instances, not copies, and they keep their stacking order.
        std::vector<TrgView*> all;
        for (int i = 0; i < page_->Objects.Count(); ++i) all.push_back(&page_->Objects[i]);
        return all;
    }
    int undoCount() { return surface_->History().UndoHistory.Count(); }
    int redoCount() { return surface_->History().RedoHistory.Count(); }
};

// Each Ctrl+Right makes one entry, and the history keeps only the newest 100. After 101 moves Left
// is 101. The first 100 undos bring it back to 1, and the 101st finds the history empty and does
// nothing.
TEST_F(UndoTest, OnlyTheLast100ActionsCanBeUndone) {
    TrgView& memo = add(kObjectKindMemo, 0, 80, 96, 18);
    surface_->Selection()->SelectOnly(memo);
    for (int i = 0; i < 101; ++i) key(Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(memo.Left, 101);
    EXPECT_EQ(undoCount(), 100);

    for (int i = 0; i < 101; ++i) surface_->Undo();
    EXPECT_EQ(memo.Left, 1);  // the first move's entry was dropped
    EXPECT_EQ(undoCount(), 0);
    EXPECT_EQ(redoCount(), 100);

    for (int i = 0; i < 100; ++i) surface_->Redo();
    EXPECT_EQ(memo.Left, 101);
    EXPECT_EQ(redoCount(), 0);
}

TEST_F(UndoTest, UndoOfAMoveRestoresEveryPropertyAndRedoMovesAgain) {
    // Many properties are set so that the stream snapshot also covers text, font, fill, frame and
    // script, not only geometry.
    auto& memo = dynamic_cast<TrgMemoView&>(add(kObjectKindMemo, 80, 80, 96, 18));
    memo.SetName("Memo1");
    memo.Memo = {"[Customer.Name]", "second line"};
    memo.Font.Size = 14;
    memo.FillColor = 0x00FF00;
    memo.FrameTyp = kFrameLeft | kFrameTop;
    memo.Script = {"begin end"};
    TrgView& other = add(kObjectKindLine, 300, 300, 100, 0);
    // The snapshot and the Id are taken before the click and drag, so they hold the state the undo
    // entry must bring back.
    const std::string before = streamOf(memo);
    const std::int32_t id = memo.Id;

    click({90, 85});
    // The drag moves the pointer from (90,85) to (114,101), which is +24,+16, so the memo goes
    // from (80,80) to (104,96).
    drag({90, 85}, {{98, 85}, {106, 93}, {114, 101}});  // one entry for the whole drag
    EXPECT_EQ(undoCount(), 1);
    ASSERT_EQ(rectOf(memo), std::make_tuple(104, 96, 96, 18));
    // Changed outside any recorded action: undo brings back the recorded state of it all,
    // redo the state undo left.
    memo.Memo = {"changed"};
    memo.FillColor = 0xFF;
    other.Left = 50;
    const std::string changed = streamOf(memo);

    surface_->Undo();
    // The same addresses in the same order: undo wrote the recorded state into the existing
    // objects rather than replacing them.
    ASSERT_THAT(objects(), ElementsAre(&memo, &other));  // the same objects, restored in place
    EXPECT_EQ(streamOf(memo), before);
    EXPECT_EQ(memo.Id, id);
    EXPECT_EQ(other.Left, 50);  // not selected, not recorded
    EXPECT_THAT(selected(), IsEmpty());

    surface_->Redo();
    // Redo gives back `changed` and not the dragged state, so the entry that undo moved to the
    // redo history recorded the objects as undo found them.
    EXPECT_EQ(streamOf(memo), changed);
    EXPECT_EQ(undoCount(), 1);
    EXPECT_EQ(redoCount(), 0);
}

TEST_F(UndoTest, ResizesSplitterAndBandDragsUndoWhatTheyChanged) {
    TrgView& band = addBand(kBandMasterData, 100, 60);
    TrgView& inside = add(kObjectKindMemo, 40, 110, 96, 18);
    TrgView& beside = add(kObjectKindMemo, 136, 110, 50, 18);

    // The click at y 105 falls inside the band (top 100, height 60) and selects it. Dragging 16
    // down takes `inside` from 110 to 126.
    click({500, 105});
    drag({500, 105}, {{500, 121}});  // the band carries its contents
    ASSERT_EQ(inside.Top, 126);
    surface_->Undo();
    EXPECT_EQ(band.Top, 100);
    EXPECT_EQ(inside.Top, 110);
    EXPECT_EQ(beside.Top, 110);

    surface_->Selection()->Select(inside, true);
    surface_->Selection()->Select(beside, true);
    // x 137 is one past `inside`'s right edge (40+96) and one past `beside`'s left edge. Dragging
    // there 8 to the right widens `inside` from 96 to 104, and undo restores both rectangles.
    drag({137, 115}, {{145, 115}});  // the splitter between them
    ASSERT_EQ(rectOf(inside), std::make_tuple(40, 110, 104, 18));
    surface_->Undo();
    EXPECT_EQ(rectOf(inside), std::make_tuple(40, 110, 96, 18));
    EXPECT_EQ(rectOf(beside), std::make_tuple(136, 110, 50, 18));

    surface_->Selection()->SelectOnly(inside);
    // Two entries follow, hence two undos. Shift+Down makes the height 19. The handle drag is then
    // +16,+8, giving width 96+16=112 and height 19+8=27.
    key(Qt::Key_Down, Qt::ShiftModifier);
    drag({136, 128}, {{152, 136}});  // the bottom-right handle
    ASSERT_EQ(rectOf(inside), std::make_tuple(40, 110, 112, 27));
    surface_->Undo();
    surface_->Undo();
    EXPECT_EQ(rectOf(inside), std::make_tuple(40, 110, 96, 18));
}

TEST_F(UndoTest, AltArrowsAndNoUndoObjectsAreNeverRecorded) {
    TrgView& memo = add(kObjectKindMemo, 100, 100, 50, 20);
    add(kObjectKindMemo, 200, 100, 50, 20);
    surface_->Selection()->SelectOnly(memo);
    // Alt+Right moves the memo to Left 150, which puts its right edge (150+50) at 200, the second
    // memo's left edge, and records nothing.
    key(Qt::Key_Right, Qt::AltModifier);
    ASSERT_EQ(memo.Left, 150);
    EXPECT_EQ(undoCount(), 0);

    TrgView& component = add(kObjectKindMemo, 100, 300, 50, 20);
    // With this flag the move still happens (Left 101), but the object is left out of the entry.
    // With nothing else selected there is nothing to record, so no entry is made.
    component.Flags |= kFlagNoUndo;
    surface_->Selection()->SelectOnly(component);
    key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(undoCount(), 0);  // no object to record: no entry

    surface_->Selection()->Select(memo, true);
    // Both objects move by one: the memo to 151, the component to 102. The entry holds only the
    // memo, so undo puts the memo back to 150 and leaves the component at 102.
    key(Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(undoCount(), 1);
    surface_->Undo();
    EXPECT_EQ(memo.Left, 150);
    EXPECT_EQ(component.Left, 102);
}

TEST_F(UndoTest, NewActionsClearTheRedoHistory) {
    TrgView& memo = add(kObjectKindMemo, 100, 100, 50, 20);
    surface_->Selection()->SelectOnly(memo);
    key(Qt::Key_Right, Qt::ControlModifier);
    surface_->Undo();
    ASSERT_EQ(redoCount(), 1);
    surface_->Selection()->SelectOnly(memo);
    // The new action empties the redo history, so the Redo below does nothing and the rectangle
    // keeps the down move.
    key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(redoCount(), 0);
    surface_->Redo();
    EXPECT_EQ(rectOf(memo), std::make_tuple(100, 101, 50, 20));
}

TEST_F(UndoTest, InsertAndDeleteEntriesTakeObjectsOutAndPutThemBack) {
    TrgView& first = add(kObjectKindMemo, 10, 10, 50, 20);
    TrgView& inserted = add(kObjectKindLine, 10, 50, 100, 0);
    TrgView& last = add(kObjectKindMemo, 10, 90, 50, 20);
    const std::int32_t id = inserted.Id;
    const std::string stored = streamOf(inserted);
    surface_->Selection()->SelectOnly(inserted);
    // The entry records the selected object as inserted. Undo takes it out, and redo puts a copy
    // back at its old index 1 with the same Id and stored properties.
    surface_->AddUndoAction(UndoAction::Insert);

    surface_->Undo();
    EXPECT_THAT(objects(), ElementsAre(&first, &last));
    surface_->Redo();  // a copy goes back in where it was
    ASSERT_EQ(page_->Objects.Count(), 3);
    // `back` is a new object, not `inserted`, so everything from here on refers to it.
    TrgView& back = page_->Objects[1];
    EXPECT_EQ(back.Id, id);
    EXPECT_EQ(streamOf(back), stored);

    // A delete of two objects of which one may not be deleted and stays.
    last.Restrictions = kRestrictDelete;
    surface_->Selection()->Select(back, true);
    surface_->Selection()->Select(last, true);
    surface_->AddUndoAction(UndoAction::Delete);
    // Only `back` is actually removed, by hand; `last` stays because of its restriction, although
    // it was selected when the entry was recorded.
    page_->Objects.Delete(1);
    ASSERT_THAT(objects(), ElementsAre(&first, &last));

    surface_->Undo();
    // Undo puts back only the object that is missing from the page, so `last` is not inserted a
    // second time.
    ASSERT_EQ(page_->Objects.Count(), 3);  // no second `last`
    EXPECT_EQ(page_->Objects[1].Id, id);
    EXPECT_EQ(&page_->Objects[2], &last);
    surface_->Redo();  // takes out only what the undo put back
    EXPECT_THAT(objects(), ElementsAre(&first, &last));
}

TEST_F(UndoTest, UndoOfBringToFrontRestoresTheWholeStackingOrder) {
    TrgView& a = add(kObjectKindMemo, 10, 10, 50, 20);
    TrgView& band = addBand(kBandMasterData, 100, 60);
    TrgView& b = add(kObjectKindMemo, 10, 110, 50, 20);
    TrgView& c = add(kObjectKindLine, 10, 150, 50, 0);
    surface_->Selection()->SelectOnly(a);
    surface_->Selection()->Select(b, true);
    // a and b move to the end and keep their relative order, as do band and c. Undo must restore
    // all four positions, not only those of the two moved objects.
    surface_->BringToFront();
    ASSERT_THAT(objects(), ElementsAre(&band, &c, &a, &b));

    surface_->Undo();
    EXPECT_THAT(objects(), ElementsAre(&a, &band, &b, &c));
    surface_->Redo();
    EXPECT_THAT(objects(), ElementsAre(&band, &c, &a, &b));
}

TEST_F(UndoTest, EntriesOfAnotherPageWaitUntilThatPageIsEdited) {
    TrgView& memo = add(kObjectKindMemo, 100, 100, 50, 20);
    surface_->Selection()->SelectOnly(memo);
    key(Qt::Key_Right, Qt::ControlModifier);

    TrgPage& second = report_->Pages.Add();
    surface_->SetPage(second, 1);
    // The entry belongs to page 0, so while page 1 is shown Undo leaves it in the history and the
    // memo untouched. After switching back to page 0 it applies.
    surface_->Undo();
    EXPECT_EQ(memo.Left, 101);
    EXPECT_EQ(undoCount(), 1);

    surface_->SetPage(*page_, 0);
    surface_->Undo();
    EXPECT_EQ(memo.Left, 100);
}

}  // namespace
}  // namespace orvane::testing
