// DesignClipboard.cpp: the clipboard's blocks, the system clipboard, copy and paste.
#include "designer/DesignClipboard.h"

#include "designer/DesignSelection.h"
#include "designer/DesignStacking.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/UniqueNames.h"
#include "engine/expr/EngineErrors.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <limits>
#include <memory>

namespace orvane {
namespace {

// At most this many objects come from the system clipboard; more means the data is damaged.
constexpr std::int32_t kMaxClipboardObjects = 200000;

// Returns nullptr when the running application is not a QGuiApplication; copy and paste then use
// only the in-process clipboard.
QClipboard* systemClipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
               ? QGuiApplication::clipboard()
               : nullptr;
}

// Built from the view's data and size, so no terminating character is needed.
QString mimeType() {
    return QString::fromLatin1(kDesignClipboardMimeType.data(),
                               static_cast<qsizetype>(kDesignClipboardMimeType.size()));
}

// The object a block holds, read in the current stream version; nullptr when the block
// cannot be read (an unknown kind or class, or damaged data).
std::unique_ptr<TrgView> objectOf(const std::string& block) {
    // A block holds a kind byte, a class name, then the object's own stream, as DesignFormOf
    // writes it. The stream version is set to the current one because blocks are always written in
    // it.
    try {
        TrgStreamReader reader(block);
        const std::uint8_t kind = reader.ReadByte();
        const std::string className = reader.ReadString();
        std::unique_ptr<TrgView> view = CreateObject(kind, className);
        if (!view) return nullptr;
        Engine().CurrentStreamVersion = kCurrentStreamVersion;
        view->LoadFromStream(reader);
        view->ObjectKind = kind;
        return view;
    } catch (const EngineError&) {
        // A missing class is reported by the factory as a load error; a paste is no load.
        Engine().ErrorOccurred = false;
        Engine().ErrorMessage.clear();
        return nullptr;
    }
}

// Band types from MasterHeader to SubdetailFooter, plus group headers and footers, may occur
// several times on a page; every other band type may occur only once.
bool bandTypeRepeats(std::uint16_t type) {
    return (type >= kBandMasterHeader && type <= kBandSubdetailFooter) ||
           type == kBandGroupHeader || type == kBandGroupFooter;
}

// Whether `view` may be placed on `page` (again).
bool mayPlace(const TrgPage& page, const TrgView& view) {
    // Checks against the page as it stands. A one-per-page object is refused when one of the same
    // kind and class is already there, and a band is refused when a non-repeating band of the same
    // type exists.
    for (int i = 0; i < page.Objects.Count(); ++i) {
        const TrgView& there = page.Objects[i];
        if ((view.Flags & kFlagOnePerPage) != 0 && there.ObjectKind == view.ObjectKind &&
            there.ClassName() == view.ClassName())
            return false;
        if (view.ObjectKind == kObjectKindBand && there.ObjectKind == kObjectKindBand &&
            there.FrameTyp == view.FrameTyp && !bandTypeRepeats(view.FrameTyp))
            return false;
    }
    return true;
}

}  // namespace

// PageMode is cleared while saving and then restored, so the block carries the object's design
// form.
std::string DesignFormOf(TrgView& view) {
    Engine().CurrentStreamVersion = kCurrentStreamVersion;
    const bool pageMode = std::exchange(view.PageMode, false);
    TrgStreamWriter writer;
    writer.WriteByte(view.ObjectKind);
    writer.WriteString(view.ClassName());
    view.SaveToStream(writer);
    view.PageMode = pageMode;
    return writer.TakeBytes();
}

void TrgDesignClipboard::Append(TrgView& view) { blocks_.push_back(DesignFormOf(view)); }

// Layout: a 32-bit count, then each block as a 32-bit size followed by its bytes.
std::string TrgDesignClipboard::Serialize() const {
    TrgStreamWriter writer;
    writer.WriteI32(static_cast<std::int32_t>(blocks_.size()));
    for (const std::string& block : blocks_) {
        writer.WriteI32(static_cast<std::int32_t>(block.size()));
        writer.WriteBytes(block);
    }
    return writer.TakeBytes();
}

// Fails as a whole: a count outside 0 to kMaxClipboardObjects, a size beyond the remaining bytes,
// trailing bytes, or a reader error all give nullopt and never a partial clipboard.
std::optional<TrgDesignClipboard> TrgDesignClipboard::Deserialize(std::string_view bytes) {
    try {
        TrgStreamReader reader(bytes);
        const std::int32_t count = reader.ReadI32();
        if (count < 0 || count > kMaxClipboardObjects) return std::nullopt;
        TrgDesignClipboard clipboard;
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t size = reader.ReadI32();
            if (size < 0 || static_cast<std::size_t>(size) > reader.Remaining())
                return std::nullopt;
            clipboard.blocks_.push_back(reader.ReadBytes(static_cast<std::size_t>(size)));
        }
        if (!reader.AtEnd()) return std::nullopt;
        return clipboard;
    } catch (const EngineError&) {
        return std::nullopt;
    }
}

// A function-local static, created on first use and shared by copy and paste within the process.
TrgDesignClipboard& DesignClipboard() {
    static TrgDesignClipboard clipboard;
    return clipboard;
}

// Data in the design MIME type on the system clipboard wins. When it is absent or fails to
// deserialize, a copy of the in-process clipboard is returned.
TrgDesignClipboard ClipboardToPaste() {
    if (QClipboard* system = systemClipboard()) {
        const QMimeData* data = system->mimeData();
        if (data != nullptr && data->hasFormat(mimeType())) {
            const QByteArray bytes = data->data(mimeType());
            if (std::optional<TrgDesignClipboard> shared = TrgDesignClipboard::Deserialize(
                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
                return std::move(*shared);
        }
    }
    return DesignClipboard();
}

// Replaces the in-process contents with the selection in Objects order, then puts the same
// serialized bytes on the system clipboard when one exists.
void CopySelection(const TrgDesignSelection& selection) {
    TrgDesignClipboard& clipboard = DesignClipboard();
    clipboard.Clear();
    for (TrgView* view : selection.Objects()) clipboard.Append(*view);
    if (QClipboard* system = systemClipboard()) {
        const std::string bytes = clipboard.Serialize();
        auto* data = new QMimeData;  // the system clipboard takes it over
        data->setData(mimeType(), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        system->setMimeData(data);
    }
}

std::vector<TrgView*> PasteInto(TrgDesignSelection& selection, const TrgDesignClipboard& clipboard,
                                canvas::Point origin) {
    TrgPage& page = selection.Page();
    const TrgView* targetBand = nullptr;
    for (TrgView* view : selection.Objects()) {
        if (view->ObjectKind == kObjectKindBand && targetBand == nullptr) targetBand = view;
    }

    std::vector<std::unique_ptr<TrgView>> objects;
    // Only objects that may be placed set the minimum. If none may be placed, the maximum stays,
    // but nothing is added, so it is never used.
    std::int32_t mx = std::numeric_limits<std::int32_t>::max();
    std::int32_t my = std::numeric_limits<std::int32_t>::max();
    for (const std::string& block : clipboard.Blocks()) {
        std::unique_ptr<TrgView> view = objectOf(block);
        if (view && mayPlace(page, *view)) {
            mx = std::min(mx, view->Left);
            my = std::min(my, view->Top);
        }
        // Unreadable blocks are kept as nullptr and skipped below.
        objects.push_back(std::move(view));
    }

    std::vector<TrgView*> pasted;
    for (std::unique_ptr<TrgView>& view : objects) {
        // Checked again because each object already added changes the page. For example, of two
        // copies of a one-per-page object in one paste, only the first is placed.
        if (!view || !mayPlace(page, *view)) continue;
        const TrgReport* report = Engine().CurrentReport;
        // An object is renamed only when its name already exists in the current report; with no
        // current report, names are kept.
        if (report != nullptr && report->FindObject(view->Name()) != nullptr)
            CreateUniqueName(*view);
        // Keeps the objects' offsets from the leftmost one. Example: Lefts 100 and 160 with
        // origin.x 20 become 20 and 80.
        view->Left = view->Left - mx + origin.x;
        // With a band selected, every pasted object takes the band's Top, and their vertical
        // offsets are dropped.
        view->Top = targetBand != nullptr ? targetBand->Top : view->Top - my + origin.y;
        TrgView& added = page.Objects.Add(std::move(view));
        pasted.push_back(&added);
    }
    // Only the pasted objects stay selected, so that the insert entry recorded for the
    // selection names nothing but them.
    selection.DeselectAll();
    for (TrgView* view : pasted) selection.Select(*view, true);
    // Bands are reordered only when something was actually added.
    if (!pasted.empty()) ReorderBands(page);
    return pasted;
}

}  // namespace orvane
