// TrgTextExport.h: finished pages as plain text on a character grid.
//
// Each page's fragments are sorted into lines of 14 / ScaleY page units and placed in columns of
// 6.5 / ScaleX units; right-aligned text ends at its object's right edge. Frames of objects can be
// drawn with "|", "-" and "+", or with box-drawing characters, two frames sharing the border row
// between them. Pages end with a form feed line. The file is UTF-8, or the DOS code page of the
// system (ConvertToOEM). It is also the base of the RTF, CSV and HTML filters, which keep its
// line collection and write their own pages.
//
// Not here: the options dialog (TrgTXTExportForm.h).
#pragma once

#include "output/TrgExportFilter.h"

#include <string>
#include <vector>

namespace orvane {

class TrgTextExport : public TrgExportFilter {
public:
    // Registers "ASCII Text file (*.txt)"; the entry goes with the filter.
    explicit TrgTextExport(std::string name = {});

    std::string_view FilterClassName() const override { return "TrgTextExport"; }

    double ScaleX = 1.0;  // one column is 6.5 / ScaleX page units wide
    double ScaleY = 1.0;  // one line is 14 / ScaleY page units high
    bool KillEmptyLines = true;
    bool ConvertToOEM = false;
    bool ExportFrames = false;
    bool UsePseudographic = false;
    bool PageBreaks = true;

    // The output rows of the current page, as written (UTF-8, frames as characters).
    std::vector<std::string> PageLines;

    std::vector<TrgExportOption> PublishedOptions() override;
    // Shows "TXT export options" when ShowDialog is set (TrgTXTExportForm.cpp).
    std::int16_t AskOptions() override;
    void StartPage() override;
    void FinishPage() override;
    // Sorts the fragment into its line. A line outside 0..200 throws EListError.
    void AddText(const canvas::Rect& objectRect, std::int32_t x, std::int32_t y,
                 const std::string& text, std::int32_t sides, TrgView* view) override;

protected:
    // For the filters built on this one: they register their own entry, not the text file's.
    struct DescendantTag {};
    TrgTextExport(std::string name, DescendantTag);

    // The line a fragment at `y` belongs to: round(y / (14 / ScaleY)). Outside the page's
    // lines it throws EListError.
    std::size_t lineOf(std::int32_t y) const;
    // Puts `record` into `line` before the first fragment at or right of it (among equal Left
    // the newest comes first).
    void insertIntoLine(std::size_t line, TrgTextRec record);

    // The page's text rows, each a row of cells: a character, or a frame's direction code.
    struct Row {
        std::u32string text;
        std::vector<std::uint8_t>
            frame;  // 0, or the frame's directions (1 up 2 right 4 down 8 left)
    };
    void layOutPage(std::vector<Row>& rows);
    std::string rowText(const Row& row) const;

private:
    void drawFrame(std::vector<Row>& rows, std::size_t& row, const TrgTextRec& record) const;
};

}  // namespace orvane
