// ClipboardTest.cpp: delete, cut, copy and paste on the design surface: restrictions, child
// bands, pasting onto a band, bands a page may have only once, the system clipboard's copy of
// the objects, and the undo entry of each command.
#include "SurfaceFixture.h"

#include "designer/DesignClipboard.h"
#include "engine/core/model/TrgMemoView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace orvane::testing {
namespace {

class ClipboardTest : public SurfaceFixture {
protected:
    // The report is hooked to both the engine and the surface, and both the in-process design
    // clipboard and the system clipboard are emptied, so a paste can never pick up objects left
    // over from an earlier test.
    void SetUp() override {
        SurfaceFixture::SetUp();
        Engine().CurrentReport = report_.get();
        surface_->Report = report_.get();
        DesignClipboard().Clear();
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override {
        // The design clipboard is emptied again before the base fixture tears the surface down, so
        // its copies do not outlive the test.
        DesignClipboard().Clear();
        SurfaceFixture::TearDown();
    }
    // DeselectAll runs first, so afterwards the selection holds exactly the given views and none
    // from earlier steps.
    void select(std::initializer_list<TrgView*> views) {
        surface_->Selection()->DeselectAll();
        for (TrgView* view : views) surface_->Selection()->Select(*view, true);
    }
    // This counts the entries in the surface's undo history, which lets a test check that a whole
    // command leaves exactly one entry.
    int undoCount() { return surface_->History().UndoHistory.Count(); }
};

// Delete removes only the selected views without kRestrictDelete and leaves the selection empty.
// Undo puts "A" back at index 0, its place before the delete.
TEST_F(ClipboardTest, DeleteSkipsRestrictedObjectsAndUndoes) {
    TrgView& a = add(kObjectKindMemo, 10, 10, 40, 20);
    TrgView& fixed = add(kObjectKindMemo, 60, 10, 40, 20);
    fixed.Restrictions = kRestrictDelete;
    a.SetName("A");
    select({&a, &fixed});
    key(Qt::Key_Delete);
    ASSERT_EQ(page_->Objects.Count(), 1);
    EXPECT_EQ(&page_->Objects[0], &fixed);
    EXPECT_TRUE(selected().empty());
    surface_->Undo();
    ASSERT_EQ(page_->Objects.Count(), 2);
    EXPECT_EQ(page_->Objects[0].Name(), "A");
}

// Four bands become three. Each band whose ChildBand names the deleted child, matched without
// regard to case, is cleared, while a band naming another child keeps its value.
TEST_F(ClipboardTest, DeletingAChildBandClearsTheBandsThatNamedIt) {
    auto& master = dynamic_cast<TrgBandView&>(addBand(kBandMasterData, 0, 40));
    auto& header = dynamic_cast<TrgBandView&>(addBand(kBandPageHeader, 40, 40));
    auto& other = dynamic_cast<TrgBandView&>(addBand(kBandMasterFooter, 80, 40));
    TrgView& child = addBand(kBandChild, 120, 40);
    child.SetName("Child1");
    master.ChildBand = "Child1";
    header.ChildBand = "child1";  // names are compared ignoring case
    other.ChildBand = "Child2";
    select({&child});
    surface_->DeleteSelection();
    EXPECT_EQ(page_->Objects.Count(), 3);
    EXPECT_EQ(master.ChildBand, "");
    EXPECT_EQ(header.ChildBand, "");
    EXPECT_EQ(other.ChildBand, "Child2");
}

// The copies keep their horizontal spacing but take the band's top. With a at x 40 and b at x 96,
// the leftmost copy lands at x 0 and the other at 96 - 40 = 56, and both get y 300. The count is 3
// + 2 = 5. Because "A" is taken, the copy gets a new name and a new Id.
TEST_F(ClipboardTest, PasteOntoASelectedBandTakesItsTop) {
    TrgView& a = add(kObjectKindMemo, 40, 100, 40, 20);
    TrgView& b = add(kObjectKindMemo, 96, 130, 40, 20);
    a.SetName("A");
    TrgView& band = addBand(kBandMasterData, 300, 40);
    select({&a, &b});
    surface_->CopySelection();
    select({&band});
    surface_->Paste();
    ASSERT_EQ(page_->Objects.Count(), 5);
    const std::vector<TrgView*> pasted = selected();
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(rectOf(*pasted[0]), std::make_tuple(0, 300, 40, 20));
    EXPECT_EQ(rectOf(*pasted[1]), std::make_tuple(56, 300, 40, 20));
    EXPECT_NE(pasted[0]->Name(), "A");  // the name was taken
    EXPECT_NE(pasted[0]->Id, a.Id);

    surface_->Undo();  // one insert entry for the whole paste
    EXPECT_EQ(page_->Objects.Count(), 3);
}

// A page may hold the title band only once, so of the two copied bands only the master data band
// is pasted. Copying adds no undo entry, so the paste's entry is the only one.
TEST_F(ClipboardTest, PastingASecondTitleBandPastesOnlyTheRepeatableBand) {
    TrgView& title = addBand(kBandReportTitle, 0, 40);
    TrgView& data = addBand(kBandMasterData, 40, 40);
    select({&title, &data});
    surface_->CopySelection();
    surface_->Selection()->DeselectAll();
    surface_->Paste();
    ASSERT_EQ(page_->Objects.Count(), 3);
    ASSERT_EQ(selected().size(), 1u);
    EXPECT_EQ(selected().front()->FrameTyp, kBandMasterData);
    EXPECT_EQ(undoCount(), 1);
}

// Shift+Delete cuts and Shift+Insert pastes. Because the cut frees the name "A", the paste takes
// it back, and the font size of 17 survives the round trip. Each command adds one undo entry.
TEST_F(ClipboardTest, CutDeletesWithOneEntryAndPastesBack) {
    TrgView& a = add(kObjectKindMemo, 40, 100, 40, 20);
    a.SetName("A");
    dynamic_cast<TrgMemoView&>(a).Font.Size = 17;
    select({&a});
    key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(page_->Objects.Count(), 0);
    EXPECT_EQ(undoCount(), 1);
    key(Qt::Key_Insert, Qt::ShiftModifier);
    ASSERT_EQ(page_->Objects.Count(), 1);
    const auto& pasted = dynamic_cast<const TrgMemoView&>(page_->Objects[0]);
    EXPECT_EQ(pasted.Name(), "A");  // free again after the cut
    EXPECT_EQ(pasted.Font.Size, 17);
    EXPECT_EQ(undoCount(), 2);
}

// CopySelection also puts the serialized objects on the system clipboard under
// kDesignClipboardMimeType. After the in-process copy is cleared, Paste reads them from there,
// which gives 1 + 1 = 2 objects.
TEST_F(ClipboardTest, SystemClipboardCarriesTheObjectsBetweenProcesses) {
    TrgView& a = add(kObjectKindMemo, 40, 100, 40, 20);
    select({&a});
    surface_->CopySelection();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString type = QString::fromLatin1(kDesignClipboardMimeType.data());
    ASSERT_TRUE(data != nullptr && data->hasFormat(type));
    const QByteArray bytes = data->data(type);

    // Another process's designer has only the system clipboard's bytes.
    DesignClipboard().Clear();
    // QClipboard::setMimeData takes ownership of the QMimeData, so nothing here deletes it.
    auto* shared = new QMimeData;
    shared->setData(type, bytes);
    QGuiApplication::clipboard()->setMimeData(shared);
    surface_->Paste();
    EXPECT_EQ(page_->Objects.Count(), 2);
}

// Deserialize refuses a frame that is one byte short, one byte long, four 0xff bytes, or empty.
TEST_F(ClipboardTest, DamagedClipboardBytesAreRefused) {
    TrgDesignClipboard clipboard;
    clipboard.Append(add(kObjectKindMemo, 40, 100, 40, 20));
    const std::string bytes = clipboard.Serialize();
    ASSERT_TRUE(TrgDesignClipboard::Deserialize(bytes).has_value());
    for (const std::string& damaged : {bytes.substr(0, bytes.size() - 1), bytes + "x",
                                       std::string("\xff\xff\xff\xff", 4), std::string()}) {
        EXPECT_FALSE(TrgDesignClipboard::Deserialize(damaged).has_value());
    }
    // Blocks of an unknown kind or with a cut-off stream are skipped by the paste.
    const std::string unknownKind(
        "\x01\0\0\0\x03\0\0\0\x07"
        "ab",
        11);
    // Lowering the byte at index 4 by 5 and dropping the last 5 bytes keeps the frame acceptable
    // to Deserialize, as asserted below, while the object's stream ends early.
    std::string cutOff = bytes;
    cutOff[4] = static_cast<char>(cutOff[4] - 5);
    cutOff.resize(cutOff.size() - 5);
    for (const std::string& frame : {unknownKind, cutOff}) {
        const std::optional<TrgDesignClipboard> readable = TrgDesignClipboard::Deserialize(frame);
        ASSERT_TRUE(readable.has_value());
        // For both frames, PasteInto returns an empty list of pasted views.
        EXPECT_TRUE(PasteInto(*surface_->Selection(), *readable, {}).empty());
    }
    // Only the memo made for the clipboard at the top of this test is on the page, since neither
    // frame pasted anything.
    EXPECT_EQ(page_->Objects.Count(), 1);
}

}  // namespace
}  // namespace orvane::testing
