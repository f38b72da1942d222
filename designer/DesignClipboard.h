// DesignClipboard.h: the designer's clipboard of page objects, and copying and pasting them.
//
// The clipboard is process-wide and independent of the system clipboard: an ordered list of
// blocks, one per copied object, each holding the object's kind (one byte), its class name
// (a stream string) and its design-form stream. Copying also puts the same blocks on the
// system clipboard under kDesignClipboardMimeType, so that a designer in another process can
// paste them; pasting takes the system clipboard's blocks when it holds them, else the
// designer's own.
//
//     CopySelection(selection);                 // both clipboards hold the selected objects
//     std::vector<TrgView*> pasted = PasteInto(selection, {});
//
// Not here: deleting the cut objects (DesignDeletion.h), the undo entries (DesignUndo.h).
#pragma once

#include "platform/canvas/Geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class TrgDesignSelection;
class TrgView;

inline constexpr std::string_view kDesignClipboardMimeType = "application/x-orvane-report-objects";

// One clipboard block: the object's kind, its class name and its design-form stream. Two
// objects with the same block are the same to a report file.
std::string DesignFormOf(TrgView& view);

// The clipboard's contents.
class TrgDesignClipboard {
public:
    bool IsEmpty() const { return blocks_.empty(); }
    int Count() const { return static_cast<int>(blocks_.size()); }
    const std::vector<std::string>& Blocks() const { return blocks_; }

    void Clear() { blocks_.clear(); }
    // Appends the block of `view` (kind, class name, design-form stream).
    void Append(TrgView& view);

    // The blocks as one byte string for the system clipboard: a count, then each block as a
    // length and its bytes (little-endian 32-bit integers).
    std::string Serialize() const;
    // The clipboard `bytes` (made by Serialize) hold; nullopt when they are damaged.
    static std::optional<TrgDesignClipboard> Deserialize(std::string_view bytes);

private:
    std::vector<std::string> blocks_;
};

// The process-wide designer clipboard.
TrgDesignClipboard& DesignClipboard();

// The designer clipboard, or the blocks on the system clipboard when it holds undamaged ones.
TrgDesignClipboard ClipboardToPaste();

// Empties both clipboards, then puts every selected object on them in Objects order.
void CopySelection(const TrgDesignSelection& selection);

// Pastes `clipboard` onto the selection's page: when a band is selected, every pasted object
// gets the Top of the first selected band. The objects keep their relative positions, the leftmost
// at x `origin.x` and the topmost at y `origin.y`. Skipped are objects of a one-per-page class
// already on the page, bands of a type the page may have only once that it has, and blocks that
// cannot be read. A pasted object whose name is taken gets a new one. The pasted objects are
// appended and returned, and they alone are selected; then the bands are put in order.
std::vector<TrgView*> PasteInto(TrgDesignSelection& selection, const TrgDesignClipboard& clipboard,
                                canvas::Point origin);

}  // namespace orvane
