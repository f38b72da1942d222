// TrgRichView.h: the rich text report object: formatted text (fonts, sizes, styles, colours,
// paragraph alignment and indents, line spacing, lists, tables) kept as RTF, with bracketed
// expressions replaced by their values when it prints (unless "TextOnly"), stretching to its
// content and continuing on the next page by character positions when it does not fit.
//
// ObjectKind 10 (an add-in kind), base name "Rich", class name "TrgRichView"; gaps 2 and 1.
// Flags bit 0x10 "TextOnly" (TEXTONLY by name). After the common object data it stores a byte
// (1: text follows), the end offset (the stream position after the text) and the RTF text;
// the reader moves to the end offset whatever the text's length. In finished pages the text
// is the part printed there, expressions replaced.
//
// During a build the object works on a document of its own (the design text read, expressions
// replaced, cut to the part still to print from StartPos), so RichText keeps the design.
//
//     RegisterRichObject();   // the designer's tool button, report files that use it
//
// Not here: RTF itself (platform/richtext), layout and drawing (RichTextLayout.h), the editor
// (TrgRichEditForm.h).
#pragma once

#include "engine/core/model/TrgStretcheable.h"

#include <memory>
#include <string>
#include <vector>

class QTextDocument;

namespace orvane {

inline constexpr std::uint16_t kRichTextOnly = 0x10;

class TrgRichView : public TrgStretcheable {
public:
    TrgRichView();
    ~TrgRichView() override;

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Rich"; }

    std::string RichText;  // the RTF text as stored; empty for none
    // During a build: the first character still to print, and the first after the part that
    // fits.
    std::int32_t StartPos = 0;
    std::int32_t EndPos = 0;

    const TrgFieldTables& FieldTables() const override;
    void DefineProperties() override;
    void LoadFromStream(TrgStreamReader& stream) override;
    void SaveToStream(TrgStreamWriter& stream) override;

    // The height the text needs at the object's width, gaps included (8 for almost nothing).
    std::int32_t MeasureHeight() override;
    std::int32_t MinimumHeight() override { return 8; }
    std::int32_t LeftoverHeight() override;
    // Writes the text (or, split, the part that fits from StartPos) into the finished page.
    void PrintToPage(std::string& pageStream) override;
    void Draw(canvas::Canvas& canvas) override;
    // The RTF text of a blob field (a null field empties the object).
    void LoadFromField(const std::vector<std::uint8_t>& bytes, bool isNull) override;
    // "Stretched", then "Text only".
    void BuildPopupMenu(TrgPopupMenu& menu) override;
    // The rich text editor (TrgRichEditForm.h).
    void ShowEditor() override;

    // The design text as a document (an empty one for no text or text that is not RTF).
    std::unique_ptr<QTextDocument> DesignDocument() const;

private:
    // The working document: the design text with its expressions replaced (unless TextOnly).
    void prepareText();
    // A copy of the working document from StartPos on, cut at `end` (-1: to its end).
    std::unique_ptr<QTextDocument> workingPart(int end) const;
    double layoutWidth() const;
    // Where the part that fits the object's height ends in the rest of the working document.
    struct PartFit {
        int End = 0;        // in the working document
        double Height = 0;  // of the part's lines
    };
    PartFit fitRest() const;

    std::unique_ptr<QTextDocument> working_;
    std::string printedText_;  // the RTF of the part being written into a finished page
};

void RegisterRichObject();
void UnregisterRichObject();

}  // namespace orvane
