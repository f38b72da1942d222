// DesignerIcons.h: the pictures of the designer's tool buttons and menu items, drawn here so
// that they look alike on every style, 16 x 16 and sharp at twice that on high-density screens.
//
//     button->setIcon(DesignerIcon(TrgDesignerIcon::Bold));
//     ColorSwatchIcon(0x0000FF, TrgDesignerIcon::FontColor);   // the colour under the letter
//
// Not here: the buttons (TrgDesignerForm.h).
#pragma once

#include <QIcon>

#include <cstdint>

namespace orvane {

enum class TrgDesignerIcon {
    // Standard tool bar
    New,
    Open,
    Save,
    Preview,
    Cut,
    Copy,
    Paste,
    Undo,
    Redo,
    BringToFront,
    SendToBack,
    SelectAll,
    AddPage,
    RemovePage,
    PageOptions,
    AddDialogForm,
    Grid,
    GridAlign,
    FitToGrid,
    Help,
    Exit,
    // Text tool bar
    AlignLeft,
    AlignRight,
    AlignCenter,
    Rotate90,
    VerticalCenter,
    AlignTop,
    AlignBottom,
    AlignWidth,
    Bold,
    Italic,
    Underline,
    FontColor,
    Highlight,
    // Rectangle tool bar
    FrameTop,
    FrameLeft,
    FrameBottom,
    FrameRight,
    FrameAll,
    FrameNone,
    FillColor,
    FrameColor,
    LineStyle,
    // Objects tool bar
    Select,
    Text,
    Band,
    Picture,
    SubReport,
    Line,
    AddIn,
    // Alignment palette
    AlignLeftEdges,
    AlignHorizontalCenters,
    CenterHorizontally,
    SpaceHorizontally,
    AlignRightEdges,
    AlignTops,
    AlignVerticalCenters,
    CenterVertically,
    SpaceVertically,
    AlignBottoms,
    // Tools
    InsertFields,
    Dictionary,
    Inspector,
};

QIcon DesignerIcon(TrgDesignerIcon icon);

// A colour button's picture: `icon` with a strip of `color` (an engine colour, red in the
// lowest byte) along its bottom; the no-fill colour 0x1FFFFFFF shows white crossed by a grey
// line.
QIcon ColorSwatchIcon(std::uint32_t color, TrgDesignerIcon icon);

}  // namespace orvane
