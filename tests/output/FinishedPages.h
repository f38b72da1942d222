// FinishedPages.h: finished pages for the export tests, as a build leaves them in a report's
// store: A4 sheets, and text and picture objects recorded on them.
#pragma once

#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::testing {

// Appends `count` empty A4 sheets (orientation 1: landscape) to `report`'s finished pages.
inline void AddFinishedPages(TrgReport& report, int count, std::uint8_t orientation = 0) {
    TrgPage page(9, 0, 0, -1, orientation);
    for (int i = 0; i < count; ++i) report.EMFPages.Add(page);
}

// Records a one-line text object at (left, top) on finished page `page`.
inline void AddFinishedText(TrgReport& report, int page, std::int32_t left, std::int32_t top,
                            const std::string& text, std::int32_t width = 200,
                            std::uint16_t style = 0) {
    TrgMemoView memo;
    memo.Left = left;
    memo.Top = top;
    memo.Width = width;
    memo.Height = 20;
    memo.Font.Style = style;
    memo.Memo = {text};
    memo.WorkLines = memo.Memo;
    AppendPageRecord(report.EMFPages[page].Stream, memo);
}

// Records a picture object showing the image file `bytes` of `kind` on finished page `page`.
inline void AddFinishedPicture(TrgReport& report, int page, std::int32_t left, std::int32_t top,
                               std::int32_t width, std::int32_t height, TrgPictureKind kind,
                               std::vector<std::uint8_t> bytes) {
    TrgPictureView picture;
    picture.Left = left;
    picture.Top = top;
    picture.Width = width;
    picture.Height = height;
    picture.Picture.Kind = kind;
    picture.Picture.Bytes = std::move(bytes);
    AppendPageRecord(report.EMFPages[page].Stream, picture);
}

}  // namespace orvane::testing
