// TrgView.h: the base of every object placed on a page: text, picture, line, band,
// sub-report, the add-in kinds and the dialog-page controls.
//
// Every object has a Name (unique in its report when generated, see UniqueNames.h), an Id
// (given by the object factory from the engine's counter, relating the objects of one build),
// an ObjectKind code (0 text, 1 picture, 2 band, 3 sub-report, 4 line, 10 add-in: files name
// an add-in by its class name), a BaseName from which generated names are made ("Memo1"), and
// its class (TrgViewClass.h), whose ClassName() is the name files store. An object on a page
// knows that page. Then come the fields every object draws and prints with: position and size
// in design units (18 units = 5 mm) relative to the page, Flags, frame and fill, display
// format, visibility, text gaps, designer restrictions, Tag, and the string lists Memo,
// Script and WorkLines.
//
// Property access by name (TrgObject.h): NAME, LEFT, TOP, WIDTH, HEIGHT, FLAGS, FRAMETYP,
// FRAMEWIDTH, FRAMECOLOR, FRAMESTYLE, FILLCOLOR, VISIBLE, GAPX, GAPY, BANDALIGN, TAG map to the
// fields; MEMO is the lines joined by CR LF (written: split into lines); MEMO.COUNT the line
// count; STRETCHED bit 0 of Flags; DATAFIELD the first line of Memo (written: Memo becomes the
// text). An unknown name reads Null and writes nothing. Methods: HIDE, SHOW, and the list
// methods on Memo (SETINDEXPROPERTY, GETINDEXPROPERTY, MEMO.ADD, MEMO.CLEAR, MEMO.DELETE,
// MEMO.INDEXOF; the .ADD, .DELETE and .INDEXOF parameter is an expression, evaluated by the
// engine's GlobalParser).
//
// A kind derives from TrgView (or one of the bases TrgStretcheable, TrgControl,
// TrgNonVisualControl), overrides Class() to return its own StaticClass(), and BaseName() when
// its generated names differ; its constructor sets its ObjectKind and its own defaults. It
// describes its fields once, in a table (TrgFields.h) that FieldTables() returns after its
// base's; DefineProperties lists the table's rows, and property access by name reads it here.
//
// Virtual operations, in slot order after TrgObject's four: 4 PaintFill, 5 PaintFrame,
// 6 LoadFromField, 7 NotifyObjectPrinted, 8 ResolveReferences, 9 the virtual constructor
// (TrgViewClass::Create), 10 ApplyDrawScale, 11 RestoreDesignCoords, 12 Draw, 13 PrintToPage,
// 14 ExportText, 15 LoadFromStream, 16 SaveToStream, 17 AfterResize, 18 BuildPopupMenu,
// 19 HitRegion, 20 ShowEditor. This header declares those whose base behaviour needs no
// drawing surface or menu (7, 8, 15, 16, 17, 20); the drawing and designer slots arrive with
// the canvas and the designer.
//
// Streaming (slots 15 and 16): LoadFromStream reads the object data of a report form stream
// (ReportForm.h) in the version the engine's CurrentStreamVersion names, in the design form,
// or in the finished-page form when PageMode is set. The common part comes first; a kind
// overrides both, calls its base first and then reads or writes its own data. SaveToStream
// always writes the current version: it sets StreamMajor to 2 and StreamMinor to the kind's
// StreamMinorVersion() first.
//
// Not here: the drawing fields and the run-time references of a build; the built-in kinds
// (TrgMemoView.h, ...).
#pragma once

#include "engine/core/model/TrgObject.h"
#include "engine/core/model/TrgPopupMenu.h"
#include "engine/core/model/TrgViewClass.h"
#include "platform/canvas/Geometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane {

namespace canvas {
class Canvas;
class Region;
}  // namespace canvas

class TrgBand;
class TrgComponent;
class TrgExportSink;
class TrgPage;
class TrgStreamReader;
class TrgStreamWriter;
class TrgViewList;

// ObjectKind codes.
inline constexpr std::uint8_t kObjectKindMemo = 0;
inline constexpr std::uint8_t kObjectKindPicture = 1;
inline constexpr std::uint8_t kObjectKindBand = 2;
inline constexpr std::uint8_t kObjectKindSubReport = 3;
inline constexpr std::uint8_t kObjectKindLine = 4;
inline constexpr std::uint8_t kObjectKindAddIn = 10;

// Flags bits every kind shares (the kinds' own bits are in their headers).
inline constexpr std::uint16_t kFlagStretched = 0x0001;
inline constexpr std::uint16_t kFlagOnePerPage = 0x2000;     // one object of the class a page
inline constexpr std::uint16_t kFlagNoUndo = 0x4000;         // never in the designer's undo
inline constexpr std::uint16_t kFlagPrintListener = 0x8000;  // gets NotifyObjectPrinted

// FrameTyp sides (a band keeps its band type in FrameTyp instead).
inline constexpr std::uint16_t kFrameRight = 1;
inline constexpr std::uint16_t kFrameBottom = 2;
inline constexpr std::uint16_t kFrameLeft = 4;
inline constexpr std::uint16_t kFrameTop = 8;

// FrameStyle codes.
inline constexpr std::uint16_t psSolid = 0;
inline constexpr std::uint16_t psDash = 1;
inline constexpr std::uint16_t psDot = 2;
inline constexpr std::uint16_t psDashDot = 3;
inline constexpr std::uint16_t psDashDotDot = 4;
inline constexpr std::uint16_t psDouble = 5;

// BandAlign codes.
inline constexpr std::uint8_t baNone = 0;
inline constexpr std::uint8_t baLeft = 1;
inline constexpr std::uint8_t baRight = 2;
inline constexpr std::uint8_t baCenter = 3;
inline constexpr std::uint8_t baWidth = 4;
inline constexpr std::uint8_t baBottom = 5;
inline constexpr std::uint8_t baTop = 6;
inline constexpr std::uint8_t baRest = 7;

// Restrictions bits (the designer's "Object's restrictions").
inline constexpr std::uint16_t kRestrictMemoEdit = 1;      // don't edit memo
inline constexpr std::uint16_t kRestrictScriptEdit = 2;    // don't edit script
inline constexpr std::uint16_t kRestrictContentsEdit = 4;  // don't edit contents
inline constexpr std::uint16_t kRestrictModify = 8;        // don't modify
inline constexpr std::uint16_t kRestrictSize = 16;         // don't size
inline constexpr std::uint16_t kRestrictMove = 32;         // don't move
inline constexpr std::uint16_t kRestrictDelete = 64;       // don't delete

// The colour value meaning "no colour" (transparent fill).
inline constexpr std::uint32_t kNoColor = 0x1FFFFFFF;

class TrgView : public TrgObject {
public:
    // Clears the engine's CurrentView when it names this object.
    ~TrgView() override;

    // The class descriptor of TrgView itself (abstract).
    static const TrgViewClass& StaticClass();
    // The object's own class.
    virtual const TrgViewClass& Class() const = 0;
    // The stored class name, e.g. "TrgMemoView".
    std::string_view ClassName() const noexcept { return Class().ClassName(); }

    // Prefix of generated names: "View" here; "Memo", "Picture", "Band", "SubReport", "Line"
    // for the built-in kinds.
    virtual std::string_view BaseName() const { return "View"; }

    const std::string& Name() const noexcept { return name_; }
    // The Name property's write: kinds that keep the name elsewhere too override this.
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // The page whose Objects hold this object, or nullptr.
    TrgPage* Page() const noexcept { return page_; }

    // --- Fields, with a new object's values ---

    std::int32_t Id = 0;  // from the object factory's counter
    std::uint8_t ObjectKind = kObjectKindAddIn;
    std::uint8_t StreamMajor = 0;  // object record version of a loaded object
    std::uint8_t StreamMinor = 0;
    bool PageMode = false;  // streams use the finished-page form
    std::int32_t Left = 0;  // design units, relative to the page
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint16_t Flags = kFlagStretched;  // kFlag* and the kind's bits
    std::uint16_t FrameTyp = 0;            // kFrame* sides; a band's band type
    float FrameWidth = 1.0f;
    std::uint32_t FrameColor = 0;  // black
    std::uint16_t FrameStyle = psSolid;
    std::uint32_t FillColor = kNoColor;
    std::uint32_t DisplayFormat;  // descriptor, DisplayFormats.h
    std::string CustomFormat;     // custom format mask
    std::int16_t Visible = -1;    // 16-bit Boolean, true
    std::int32_t GapX = 2;        // inner text gaps
    std::int32_t GapY = 1;
    std::uint16_t Restrictions = 0;      // kRestrict* bits
    std::string Tag;                     // free text, may hold bracketed expressions
    std::vector<std::string> Memo;       // text or expression lines
    std::vector<std::string> Script;     // the OnBeforePrint script
    std::vector<std::string> WorkLines;  // working text of a build
    std::uint8_t BandAlign = baNone;

    // --- Drawing (ViewDrawing.h): set by whoever draws the object, never stored ---

    double DrawScaleX = 1.0;  // draw factors of finished pages
    double DrawScaleY = 1.0;
    std::int32_t DrawOffsetX = 0;  // pixel offsets added after scaling
    std::int32_t DrawOffsetY = 0;
    bool DrawToPrinter = false;        // the canvas is a printer's
    canvas::Rect TextRect;             // the inner rectangle of the coordinate step
    canvas::Canvas* Canvas = nullptr;  // the canvas of the drawing under way, not owned
    // The database field whose content the object shows, set by page formation when the
    // object's whole text is one field reference; none otherwise.
    TrgComponent* DataSet = nullptr;
    std::string DataField;
    // The run-time band the object prints with while its page is being built (a cross band for
    // the cells of cross bands); none outside a build. Set and cleared by the build.
    TrgBand* Band = nullptr;

    // --- Property access by name ---

    void SetPropValue(std::string_view name, const Value& value) override;
    Value GetPropValue(std::string_view name) override;
    Value DoMethod(std::string_view name, const Value& par1 = Value(), const Value& par2 = Value(),
                   const Value& par3 = Value()) override;
    void DefineProperties() override;
    const TrgFieldTables& FieldTables() const override;

    // --- Virtual operations with a base behaviour ---

    // A build calls this on its print listeners (Flags bit kFlagPrintListener) for each object
    // printed after them. Does nothing here.
    virtual void NotifyObjectPrinted(TrgView& view);
    // Called for every object once a whole report is loaded, so that it can find others by
    // name. Does nothing here.
    virtual void ResolveReferences();
    // Called after the object's size changed. Does nothing here.
    virtual void AfterResize();
    // Called when the object is taken out of the objects of `page` (deleted, or extracted to
    // go elsewhere), not when the page itself goes. Does nothing here.
    virtual void RemovedFromPage(TrgPage& page);
    // Opens the kind's editor in the designer. Does nothing here.
    virtual void ShowEditor();
    // Adds the kind's items to the designer's context menu: here a separator and "Stretched".
    virtual void BuildPopupMenu(TrgPopupMenu& menu);

    // --- Drawing (ViewDrawing.cpp) ---

    // The coordinate step: saves the design values, then scales and offsets the position,
    // size, frame width and gaps by the draw factors and computes TextRect. In design mode the
    // factors are 1 and the offsets 0 first. RestoreDesignCoords puts the design values back.
    virtual void ApplyDrawScale();
    virtual void RestoreDesignCoords();
    // The background and the frame on Canvas (after the coordinate step).
    virtual void PaintFill();
    virtual void PaintFrame();
    // Sets Canvas and the engine's CurrentView, then applies the horizontal band alignment.
    void PlaceByBandAlign(canvas::Canvas& canvas);
    // Draws the object on `canvas`. Here: placement, coordinate step, background, frame.
    virtual void Draw(canvas::Canvas& canvas);
    // Takes the content of a database blob field (null: `isNull`). Does nothing here.
    virtual void LoadFromField(const std::vector<std::uint8_t>& bytes, bool isNull);
    // The designer's region of the object: its rectangle grown by its frame, and by 10 pixels
    // on every side when `enlarged`.
    virtual canvas::Region HitRegion(bool enlarged);

    // --- Printing into a finished page (PagePrinting.cpp) ---

    // The compiled Script (PrepareScript); compiled on first use when a build did not.
    std::vector<std::string> CompiledScript;
    bool ScriptPrepared = false;
    // Compiles Script into CompiledScript. Throws EParserError with the first error line.
    void PrepareScript();
    // Runs the script with this object as the engine's CurrentView.
    void RunScript();
    // The working text from Memo, then a blob field's content (LoadFromField) and the report's
    // OnBeforePrint event. True when the event or the field changed the working text.
    bool LoadPrintingContent();
    // Evaluates the object for the current band and appends its record to `pageStream`, the
    // page stream of the finished page being built.
    virtual void PrintToPage(std::string& pageStream);
    // Replays the object of a finished page to an export filter: here, that it begins.
    virtual void ExportText(TrgExportSink& sink);

    // --- Streaming ---

    // Reads the object's data (the common part here). Throws EStreamError for a stream that
    // ends early or holds a value the kind cannot take; the fields read so far stay.
    virtual void LoadFromStream(TrgStreamReader& stream);
    // Writes the object's data in the current version (the common part here).
    virtual void SaveToStream(TrgStreamWriter& stream);
    // The object record minor version the kind writes: 0 here, 1 for bands; add-ins give
    // their own.
    virtual std::uint8_t StreamMinorVersion() const { return 0; }

protected:
    TrgView();

    // The list methods of DoMethod on `lines`, reached as list property `listName` (upper
    // case, "MEMO"): true when `upperName` was one of them (`result` set for the reading ones).
    static bool DoListMethod(std::string_view upperName, std::string_view listName,
                             std::vector<std::string>& lines, const Value& par1, const Value& par2,
                             const Value& par3, Value& result);

private:
    friend class TrgViewList;  // sets page_ as the object enters or leaves a page

    std::string name_;
    TrgPage* page_ = nullptr;

    // The design values the coordinate step saves, and the right and bottom edges it scales
    // from them (before the frame's corrections); the fill and the frame draw up to those.
    struct DesignCoords {
        std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
        float FrameWidth = 1.0f;
        std::int32_t GapX = 0, GapY = 0;
    };
    DesignCoords design_;
    std::int32_t scaledRight_ = 0;
    std::int32_t scaledBottom_ = 0;
};

}  // namespace orvane
