// PropertiesTest.cpp: the property tool bars' commands on a selection of every kind of object:
// which objects each changes and which it skips (bands, "Don't modify", non-text objects for
// the font and alignment commands), the one change entry each records and undoing it, the
// last-used attributes they update, values no object can take, and what the tool bars show.
#include "tests/designer/SurfaceFixture.h"

#include "designer/DesignProperties.h"
#include "engine/core/model/TrgMemoView.h"

#include <functional>
#include <limits>
#include <string>
#include <tuple>

namespace orvane::testing {
namespace {

// Every property a tool bar command may change.
using Properties = std::tuple<std::uint16_t, float, std::uint32_t, std::uint16_t, std::uint32_t,
                              TrgFont, std::int32_t>;

// Gives non-text objects a default font and -1 as their alignment, so a whole selection can be
// compared with one tuple type.
Properties propertiesOf(const TrgView& view) {
    const auto* memo = dynamic_cast<const TrgMemoView*>(&view);
    return {view.FrameTyp,
            view.FrameWidth,
            view.FrameColor,
            view.FrameStyle,
            view.FillColor,
            memo ? memo->Font : TrgFont{},
            memo ? memo->Alignment : -1};
}

// A reference dynamic_cast throws std::bad_cast for an object that is not a text object, so the
// predicates apply it only to objects the case expects to hold text.
TrgMemoView& memoOf(TrgView& view) { return dynamic_cast<TrgMemoView&>(view); }

class PropertiesTest : public SurfaceFixture {
protected:
    // DesignLastUsed is shared state that the commands update. It is reset on both sides of each
    // test so values cannot carry over between tests.
    void SetUp() override {
        SurfaceFixture::SetUp();
        DesignLastUsed() = {};
    }
    void TearDown() override {
        DesignLastUsed() = {};
        SurfaceFixture::TearDown();
    }

    // A text object, a line, a picture, a band and a text object with "Don't modify", all
    // selected.
    void addMixedSelection() {
        // The band is added first, so the page's Objects list holds the five objects in the same
        // order as `all` below.
        band_ = &addBand(4, 300, 100);
        text_ = &add(kObjectKindMemo, 16, 16, 96, 18);
        // Rotated and bottom are set so the alignment cases can show which bits each command
        // keeps.
        memoOf(*text_).Alignment = kAlignRotated | kAlignBottom;
        line_ = &add(kObjectKindLine, 16, 64, 100, 0);
        picture_ = &add(kObjectKindPicture, 16, 96, 36, 36);
        locked_ = &add(kObjectKindMemo, 160, 16, 96, 18);
        locked_->Restrictions = kRestrictModify;
        // The band is selected too, so every command must skip it by itself.
        surface_->Selection()->SelectAll();
    }

    TrgView* band_ = nullptr;
    TrgView* text_ = nullptr;
    TrgView* line_ = nullptr;
    TrgView* picture_ = nullptr;
    TrgView* locked_ = nullptr;
};

TEST_F(PropertiesTest, EachCommandChangesWhatItAppliesToAndUndoesAsOneEntry) {
    using Surface = TrgDesignSurface;
    struct Case {
        const char* name;
        std::function<void(Surface&)> apply;
        bool textOnly;
        std::function<bool(TrgView&)> changed;
    };
    // "all frame lines" expects the low four bits of FrameTyp, one per side. The alignment cases
    // show that the horizontal, rotation and vertical bits change independently of each other.
    const Case cases[] = {
        {"top frame line", [](Surface& s) { s.SetFrameLine(kFrameTop, true); }, false,
         [](TrgView& v) { return (v.FrameTyp & kFrameTop) != 0; }},
        {"all frame lines", [](Surface& s) { s.SetAllFrameLines(); }, false,
         [](TrgView& v) { return (v.FrameTyp & 15) == 15; }},
        {"frame width", [](Surface& s) { s.SetFrameWidth(3.5f); }, false,
         [](TrgView& v) { return v.FrameWidth == 3.5f; }},
        {"frame colour", [](Surface& s) { s.SetFrameColor(0xFF); }, false,
         [](TrgView& v) { return v.FrameColor == 0xFF; }},
        {"line style", [](Surface& s) { s.SetFrameStyle(psDashDot); }, false,
         [](TrgView& v) { return v.FrameStyle == psDashDot; }},
        {"fill colour", [](Surface& s) { s.SetFillColor(0xFF00); }, false,
         [](TrgView& v) { return v.FillColor == 0xFF00; }},
        {"font name", [](Surface& s) { s.SetFontName("Courier New"); }, true,
         [](TrgView& v) { return memoOf(v).Font.Name == "Courier New"; }},
        {"font size", [](Surface& s) { s.SetFontSize(14); }, true,
         [](TrgView& v) { return memoOf(v).Font.Size == 14; }},
        {"font colour", [](Surface& s) { s.SetFontColor(0xFF0000); }, true,
         [](TrgView& v) { return memoOf(v).Font.Color == 0xFF0000; }},
        {"bold", [](Surface& s) { s.SetFontStyleBit(fsBold, true); }, true,
         [](TrgView& v) { return memoOf(v).Font.Style == fsBold; }},
        {"right align keeps rotation and vertical alignment",
         [](Surface& s) { s.SetHorizontalAlignment(DesignHorizontalAlign::Right); }, true,
         [](TrgView& v) {
             return memoOf(v).Alignment == (kAlignRight | kAlignRotated | kAlignBottom);
         }},
        {"normal text", [](Surface& s) { s.SetRotated(false); }, true,
         [](TrgView& v) { return memoOf(v).Alignment == kAlignBottom; }},
        {"vertical centre", [](Surface& s) { s.SetVerticalAlignment(DesignVerticalAlign::Center); },
         true,
         [](TrgView& v) { return memoOf(v).Alignment == (kAlignRotated | kAlignVerticalCenter); }},
        {"font dialog",
         [](Surface& s) {
             // The font dialog's object supplies the starting font. Only the style differs, so
             // only the style is applied to the text objects.
             TrgFont chosen = s.FontDialogObject()->Font;
             chosen.Style = fsUnderline;
             s.SetChangedFontAttributes(s.FontDialogObject()->Font, chosen);
         },
         true, [](TrgView& v) { return memoOf(v).Font.Style == fsUnderline; }},
        {"highlight",
         [](Surface& s) {
             s.SetHighlight({fsItalic, 0xFF, 0xFF00}, "[Amount] > 1");
         },
         true,
         [](TrgView& v) {
             return memoOf(v).HighlightCondition == "[Amount] > 1" &&
                    memoOf(v).Highlight == TrgHighlight{fsItalic, 0xFF, 0xFF00};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The page and undo history are cleared on each pass, so the count of one entry belongs to
        // this command alone.
        page_->Clear();
        surface_->SetPage(*page_);
        surface_->History().ClearUndo();
        addMixedSelection();
        const std::vector<TrgView*> all{band_, text_, line_, picture_, locked_};
        std::vector<Properties> before;
        for (TrgView* view : all) before.push_back(propertiesOf(*view));

        c.apply(*surface_);

        EXPECT_EQ(surface_->History().UndoHistory.Count(), 1);
        EXPECT_TRUE(c.changed(*text_));
        if (!c.textOnly) {
            EXPECT_TRUE(c.changed(*line_));
            EXPECT_TRUE(c.changed(*picture_));
        } else {
            EXPECT_EQ(propertiesOf(*line_), before[2]);
            EXPECT_EQ(propertiesOf(*picture_), before[3]);
        }
        EXPECT_EQ(propertiesOf(*band_), before[0]);  // its band type stays in FrameTyp
        EXPECT_EQ(propertiesOf(*locked_), before[4]);

        // A single Undo must restore all five objects. The objects are read in page order, which
        // matches `before` because of the order they were added in.
        surface_->Undo();
        std::vector<Properties> after;
        for (int i = 0; i < page_->Objects.Count(); ++i)
            after.push_back(propertiesOf(page_->Objects[i]));
        EXPECT_EQ(after, before);
    }
}

TEST_F(PropertiesTest, FontDialogGivesOnlyTheAttributesThatDiffer) {
    TrgMemoView& small = memoOf(add(kObjectKindMemo, 16, 16, 96, 18));
    TrgMemoView& large = memoOf(add(kObjectKindMemo, 16, 48, 96, 18));
    small.Font.Size = 8;
    large.Font.Size = 20;
    // FontDialogObject skips this line, which has no font, and picks the last text object.
    add(kObjectKindLine, 16, 96, 100, 0);  // last in Objects, but has no font
    surface_->Selection()->SelectAll();
    ASSERT_EQ(surface_->FontDialogObject(), &large);

    TrgFont chosen = large.Font;
    chosen.Name = "Courier New";
    chosen.Charset = 204;
    // Only the attributes that differ between the two fonts, here the name and charset, are copied
    // to each text object, so each keeps its own size.
    surface_->SetChangedFontAttributes(large.Font, chosen);
    EXPECT_EQ(small.Font.Name, "Courier New");
    EXPECT_EQ(small.Font.Size, 8);  // the size was not changed in the dialog
    EXPECT_EQ(large.Font.Size, 20);
    EXPECT_EQ(small.Font.Charset, 204);
    EXPECT_EQ(DesignLastUsed().FontCharset, 204);
    // The charset updates the last-used values, but the font name there stays "Arial".
    EXPECT_EQ(DesignLastUsed().FontName, "Arial");

    large.Restrictions = kRestrictContentsEdit;
    // Once the chosen object is restricted, the result is null. It does not fall back to the other
    // text object.
    EXPECT_EQ(surface_->FontDialogObject(), nullptr);
}

TEST_F(PropertiesTest, FrameLineButtonsAndNoFrameKeepTheOtherBits) {
    TrgView& text = add(kObjectKindMemo, 16, 16, 96, 18);
    // 0x10 lies outside the four frame-line bits. The frame commands must leave it set.
    text.FrameTyp = 0x10 | kFrameTop | kFrameRight;
    surface_->Selection()->SelectAll();
    surface_->SetFrameLine(kFrameTop, false);
    EXPECT_EQ(text.FrameTyp, 0x10 | kFrameRight);
    surface_->SetFrameLine(kFrameLeft, true);
    EXPECT_EQ(text.FrameTyp, 0x10 | kFrameRight | kFrameLeft);
    surface_->SetNoFrame();
    EXPECT_EQ(text.FrameTyp, 0x10);
    // Each of the three commands records its own undo entry.
    EXPECT_EQ(surface_->History().UndoHistory.Count(), 3);
}

TEST_F(PropertiesTest, CommandsUpdateTheLastUsedAttributes) {
    addMixedSelection();
    surface_->SetFrameWidth(3);  // a line and other objects are selected: both widths
    EXPECT_EQ(DesignLastUsed().LineWidth, 3.0f);
    EXPECT_EQ(DesignLastUsed().FrameWidth, 3.0f);
    surface_->Selection()->SelectOnly(*line_);
    surface_->SetFrameWidth(5);
    EXPECT_EQ(DesignLastUsed().LineWidth, 5.0f);
    // With only a line selected, only the line width is remembered, and FrameWidth keeps the 3
    // from before.
    EXPECT_EQ(DesignLastUsed().FrameWidth, 3.0f);

    surface_->Selection()->SelectOnly(*text_);
    surface_->SetAllFrameLines();
    EXPECT_EQ(DesignLastUsed().FrameTyp, 15);
    surface_->SetNoFrame();
    EXPECT_EQ(DesignLastUsed().FrameTyp, 0);
    surface_->SetFontStyleBit(fsItalic, true);
    surface_->SetFontStyleBit(fsUnderline, true);
    // The last-used style follows the bits as they are set and cleared: italic on, underline on,
    // italic off leaves only underline.
    surface_->SetFontStyleBit(fsItalic, false);
    EXPECT_EQ(DesignLastUsed().FontStyle, fsUnderline);
    surface_->SetHorizontalAlignment(DesignHorizontalAlign::Center);
    EXPECT_EQ(DesignLastUsed().Alignment, kAlignCenter);
    surface_->SetHorizontalAlignment(DesignHorizontalAlign::Width);  // keeps the last used
    EXPECT_EQ(DesignLastUsed().Alignment, kAlignCenter);
    surface_->SetFontName("Courier New");
    surface_->SetFontSize(12);
    surface_->SetFontColor(0x80);
    surface_->SetFillColor(0x40);
    surface_->SetFrameColor(0x20);
    EXPECT_EQ(DesignLastUsed().FontName, "Courier New");
    EXPECT_EQ(DesignLastUsed().FontSize, 12);
    EXPECT_EQ(DesignLastUsed().FontColor, 0x80u);
    EXPECT_EQ(DesignLastUsed().FillColor, 0x40u);
    EXPECT_EQ(DesignLastUsed().FrameColor, 0x20u);
}

// Font size 0, an empty font name, a negative or NaN width, and a style beyond psDouble are all
// refused. A command with nothing selected also does nothing.
TEST_F(PropertiesTest, ValuesNoObjectCanTakeAndNoSelectionChangeNothing) {
    addMixedSelection();
    const Properties before = propertiesOf(*text_);
    surface_->SetFontSize(0);
    surface_->SetFontName("");
    surface_->SetFrameWidth(-1);
    surface_->SetFrameWidth(std::numeric_limits<float>::quiet_NaN());
    surface_->SetFrameStyle(psDouble + 1);
    surface_->Selection()->DeselectAll();
    surface_->SetFillColor(0xFF);
    EXPECT_EQ(propertiesOf(*text_), before);
    EXPECT_EQ(surface_->History().UndoHistory.Count(), 0);
    // The last-used values stay at their defaults of 10 and 1.0, so refused values are not
    // remembered either.
    EXPECT_EQ(DesignLastUsed().FontSize, 10);
    EXPECT_EQ(DesignLastUsed().FrameWidth, 1.0f);
}

TEST_F(PropertiesTest, ToolBarsShowTheSingleObjectAndClearForSeveral) {
    addMixedSelection();
    TrgMemoView& memo = memoOf(*text_);
    memo.FrameTyp = kFrameTop | kFrameBottom;
    memo.FrameWidth = 2.5f;
    memo.FillColor = 0xFF00;
    memo.Font.Name = "Courier New";
    memo.Font.Size = 14;
    memo.Font.Style = fsBold | fsItalic;
    memo.Font.Color = 0xFF;

    // With several objects selected, both control groups stay enabled, but every value is cleared
    // rather than taken from any one object.
    TrgPropertyToolBarState several = surface_->ToolBarState();
    EXPECT_TRUE(several.FrameControlsEnabled && several.TextControlsEnabled);
    EXPECT_EQ(several.FrameLines, 0);
    EXPECT_EQ(several.FrameWidth, 1.0f);
    EXPECT_EQ(several.FontName, "");
    EXPECT_EQ(several.FontSize, 0);
    EXPECT_EQ(several.FontStyle, 0);
    EXPECT_FALSE(several.FillColor || several.FrameColor || several.FontColor || several.Alignment);

    surface_->Selection()->SelectOnly(*text_);
    TrgPropertyToolBarState text = surface_->ToolBarState();
    EXPECT_EQ(text.FrameLines, kFrameTop | kFrameBottom);
    EXPECT_EQ(text.FrameWidth, 2.5f);
    EXPECT_EQ(text.FillColor, 0xFF00u);
    EXPECT_EQ(text.FontName, "Courier New");
    EXPECT_EQ(text.FontSize, 14);
    EXPECT_EQ(text.FontStyle, fsBold | fsItalic);
    EXPECT_EQ(text.FontColor, 0xFFu);
    EXPECT_EQ(text.Alignment, kAlignRotated | kAlignBottom);

    // For a lone line, only the frame values are shown and the text controls are disabled.
    surface_->Selection()->SelectOnly(*line_);
    TrgPropertyToolBarState line = surface_->ToolBarState();
    EXPECT_EQ(line.FrameWidth, line_->FrameWidth);
    EXPECT_FALSE(line.FontName || line.FontSize || line.FontStyle || line.Alignment);
    EXPECT_TRUE(line.FrameControlsEnabled);
    EXPECT_FALSE(line.TextControlsEnabled);

    surface_->Selection()->SelectOnly(*band_);  // its band type is no frame
    TrgPropertyToolBarState band = surface_->ToolBarState();
    EXPECT_FALSE(band.FrameLines || band.FrameWidth || band.FontName);
    EXPECT_FALSE(band.FrameControlsEnabled || band.TextControlsEnabled);
    surface_->Selection()->DeselectAll();
    EXPECT_FALSE(surface_->ToolBarState().FrameLines);

    // A dialog page disables only the frame controls. The text controls stay enabled for a text
    // object.
    page_->PageType = ptDialog;  // no frame controls on a dialog page
    surface_->Selection()->SelectOnly(*text_);
    EXPECT_FALSE(surface_->ToolBarState().FrameControlsEnabled);
    EXPECT_TRUE(surface_->ToolBarState().TextControlsEnabled);
}

}  // namespace
}  // namespace orvane::testing
