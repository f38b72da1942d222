// ReportFormObjects.cpp: the object data of the report form stream: the common part every
// object stores, the own data of the built-in kinds, the FrameWidth coding and copying an
// object through a stream. Both the design form and the finished-page form (PageMode) are
// here; which fields a version holds is decided field by field against the engine's
// CurrentStreamVersion.
#include "engine/core/format/ReportForm.h"

#include "engine/core/EngineContext.h"
#include "engine/core/format/ReportFormNaming_p.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgSubReportView.h"
#include "engine/core/model/UniqueNames.h"
#include "engine/expr/EngineErrors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace orvane {

namespace {

// Reads the engine's CurrentStreamVersion, which the caller sets before objects are read
// (AssignObject sets it to kCurrentStreamVersion), so each load below decides its optional fields
// against that one value.
std::uint8_t streamVersion() { return Engine().CurrentStreamVersion; }

// StreamMajor x 10 + StreamMinor: the object record version some fields depend on.
int recordVersion(const TrgView& view) { return view.StreamMajor * 10 + view.StreamMinor; }

// Restores FrameWidth when SaveToStream ends, however it ends.
class FrameWidthRestorer {
public:
    explicit FrameWidthRestorer(float& width) : width_(width), saved_(width) {}
    // Writes back the value copied at construction; being a destructor, it also runs when a write
    // throws partway.
    ~FrameWidthRestorer() { width_ = saved_; }
    FrameWidthRestorer(const FrameWidthRestorer&) = delete;
    FrameWidthRestorer& operator=(const FrameWidthRestorer&) = delete;

private:
    float& width_;
    float saved_;
};

}  // namespace

// --- FrameWidth coding ---

std::int32_t EncodeFrameWidth(float width) noexcept {
    // Widths are stored as an i32: whole numbers as they are and fractions as thousandths, so 3.0
    // is stored as 3 and 1.25 as 1250; NaN and infinities are stored as 1.
    const double w = width;
    if (!std::isfinite(w)) return 1;
    const double limit = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    auto clamp = [limit](double v) {
        // The value is limited to ±2147483647 before the cast, because converting an out-of-range
        // double to int32 is undefined.
        return static_cast<std::int32_t>(std::max(-limit, std::min(limit, v)));
    };
    if (w == std::trunc(w)) return clamp(w);
    return clamp(std::nearbyint(w * 1000.0));  // the default rounding mode: halves to even
}

float DecodeFrameWidth(std::int32_t stored) noexcept {
    // Stored values up to 10 are read back as whole widths; larger ones as thousandths, so 3 gives
    // 3.0 and 500 gives 0.5.
    if (stored <= 10) return static_cast<float>(stored);
    return static_cast<float>(static_cast<double>(stored) / 1000.0);
}

// --- TrgView: the common part ---

void TrgView::LoadFromStream(TrgStreamReader& stream) {
    // A name is read only from version 24 on, or in version 23's design form. Otherwise one is
    // generated: by the running load's TrgLoadNaming when one is active for the current report,
    // else by the general rule.
    const std::uint8_t version = streamVersion();
    if (version >= kStreamVersion24 || (version == kStreamVersion23 && !PageMode)) {
        SetName(stream.ReadStringVersion());
    } else if (TrgLoadNaming* naming = TrgLoadNaming::ForCurrentReport()) {
        naming->NameObject(*this);
    } else {
        CreateUniqueName(*this);
    }
    // Before version 24 these two bytes are not stored. The fields keep the values the object
    // already had, and the BandAlign test at the end reads those values.
    if (version >= kStreamVersion24) {
        StreamMajor = stream.ReadByte();
        StreamMinor = stream.ReadByte();
    }
    Left = stream.ReadI32();
    Top = stream.ReadI32();
    Width = stream.ReadI32();
    Height = stream.ReadI32();
    Flags = stream.ReadU16();
    FrameTyp = stream.ReadU16();
    FrameWidth = DecodeFrameWidth(stream.ReadI32());
    FrameColor = stream.ReadU32();
    FrameStyle = stream.ReadU16();
    FillColor = stream.ReadU32();
    // DisplayFormat and CustomFormat exist only in the design form.
    if (!PageMode) {
        DisplayFormat = stream.ReadU32();
        CustomFormat = stream.ReadStringVersion();
    }
    Memo = stream.ReadStringListVersion();
    // Script and Visible belong to the design form from version 23 on.
    if (!PageMode && version >= kStreamVersion23) {
        Script = stream.ReadStringListVersion();
        Visible = stream.ReadI16();
    }
    if (version >= kStreamVersion24) {
        Restrictions = stream.ReadU16();
        Tag = stream.ReadStringVersion();
        GapX = stream.ReadI32();
        GapY = stream.ReadI32();
    }
    // BandAlign is present only when the object record's major version is at least kRecordMajor2.
    if (StreamMajor >= kRecordMajor2) BandAlign = stream.ReadByte();
}

void TrgView::SaveToStream(TrgStreamWriter& stream) {
    // Saving always writes the newest layout, whatever CurrentStreamVersion says: it writes the
    // name, the version bytes, Restrictions, Tag, the gaps and BandAlign every time. Reading it
    // back therefore needs CurrentStreamVersion at 24 or later.
    StreamMajor = kStreamMajor;
    StreamMinor = StreamMinorVersion();
    // The stored coding is an integer; the field itself keeps its real value.
    FrameWidthRestorer restoreFrameWidth(FrameWidth);
    const std::int32_t storedFrameWidth = EncodeFrameWidth(FrameWidth);

    stream.WriteString(Name());
    stream.WriteByte(StreamMajor);
    stream.WriteByte(StreamMinor);
    stream.WriteI32(Left);
    stream.WriteI32(Top);
    stream.WriteI32(Width);
    stream.WriteI32(Height);
    stream.WriteU16(Flags);
    stream.WriteU16(FrameTyp);
    stream.WriteI32(storedFrameWidth);
    stream.WriteU32(FrameColor);
    stream.WriteU16(FrameStyle);
    stream.WriteU32(FillColor);
    if (!PageMode) {
        stream.WriteU32(DisplayFormat);
        stream.WriteString(CustomFormat);
    }
    // In page mode the worked-out WorkLines are written where Memo goes, and a load reads them
    // into Memo.
    stream.WriteStringList(PageMode ? WorkLines : Memo);
    if (!PageMode) {
        stream.WriteStringList(Script);
        stream.WriteI16(Visible);
    }
    // Only the low byte of Restrictions is written.
    stream.WriteU16(static_cast<std::uint16_t>(Restrictions & 0x00FF));
    stream.WriteString(Tag);
    stream.WriteI32(GapX);
    stream.WriteI32(GapY);
    stream.WriteByte(BandAlign);
}

// --- Text object ---

void TrgMemoView::LoadFromStream(TrgStreamReader& stream) {
    // The base part comes first; the field order below must match SaveToStream.
    TrgStretcheable::LoadFromStream(stream);
    const std::uint8_t version = streamVersion();
    Font.Name = stream.ReadStringVersion();
    Font.Size = stream.ReadI32();
    Font.Style = static_cast<std::uint16_t>(stream.ReadI16());
    Font.Color = stream.ReadU32();
    Alignment = stream.ReadI32();
    // The character set is stored as a u16, and only its low byte is kept.
    const auto charset = static_cast<std::uint8_t>(stream.ReadU16() & 0xFF);
    // Before version 23 the stored character set means nothing.
    Font.Charset = version >= kStreamVersion23 ? charset : kDefaultCharset;
    if (!PageMode) {
        Highlight.FontStyle = stream.ReadU16();
        Highlight.FontColor = stream.ReadU32();
        Highlight.FillColor = stream.ReadU32();
        HighlightCondition = stream.ReadStringVersion();
    }
    // Line and character spacing exist from version 24 on; older streams leave the fields
    // unchanged.
    if (version >= kStreamVersion24) {
        LineSpacing = stream.ReadI32();
        CharSpacing = stream.ReadI32();
    }
    // Text objects of the first version always wrapped their words.
    if (version == kStreamVersion21) Flags |= kMemoWordWrap;
}

void TrgMemoView::SaveToStream(TrgStreamWriter& stream) {
    TrgStretcheable::SaveToStream(stream);
    stream.WriteString(Font.Name);
    stream.WriteI32(Font.Size);
    stream.WriteI16(static_cast<std::int16_t>(Font.Style));
    stream.WriteU32(Font.Color);
    stream.WriteI32(Alignment);
    // The charset byte is widened to a u16 here; the load keeps only its low byte.
    stream.WriteU16(Font.Charset);
    if (!PageMode) {
        stream.WriteU16(Highlight.FontStyle);
        stream.WriteU32(Highlight.FontColor);
        stream.WriteU32(Highlight.FillColor);
        stream.WriteString(HighlightCondition);
    }
    stream.WriteI32(LineSpacing);
    stream.WriteI32(CharSpacing);
}

// --- Band ---

void TrgBandView::LoadFromStream(TrgStreamReader& stream) {
    TrgView::LoadFromStream(stream);
    // Before version 24 a band stores no data of its own, so these fields keep their current
    // values.
    if (streamVersion() < kStreamVersion24) return;
    ChildBand = stream.ReadString();
    Columns = stream.ReadI32();
    ColumnWidth = stream.ReadI32();
    ColumnGap = stream.ReadI32();
    NewColumnAfter = stream.ReadI32();
    // Master is present only when StreamMajor*10+StreamMinor is at least kRecordVersion21; for
    // example, major 2 and minor 1 give 21.
    if (recordVersion(*this) >= kRecordVersion21) Master = stream.ReadString();
}

void TrgBandView::SaveToStream(TrgStreamWriter& stream) {
    TrgView::SaveToStream(stream);
    stream.WriteString(ChildBand);
    stream.WriteI32(Columns);
    stream.WriteI32(ColumnWidth);
    stream.WriteI32(ColumnGap);
    stream.WriteI32(NewColumnAfter);
    stream.WriteString(Master);
}

// --- Sub-report ---

void TrgSubReportView::LoadFromStream(TrgStreamReader& stream) {
    TrgView::LoadFromStream(stream);
    // The sub-report's only own field follows the common part.
    SubPageIndex = stream.ReadI32();
}

void TrgSubReportView::SaveToStream(TrgStreamWriter& stream) {
    TrgView::SaveToStream(stream);
    stream.WriteI32(SubPageIndex);
}

// --- Picture: the image is kept as the bytes it was stored as ---

void TrgPictureView::LoadFromStream(TrgStreamReader& stream) {
    TrgView::LoadFromStream(stream);
    const std::uint8_t imageType = stream.ReadByte();
    // BlobType is stored from record version 11 on; older records leave it unchanged.
    if (recordVersion(*this) >= kRecordVersion11) BlobType = stream.ReadByte();
    // The cast to u32 turns a negative stored offset into a large one, which the range check below
    // then rejects.
    const auto endOffset = static_cast<std::uint32_t>(stream.ReadI32());
    // All checks run before any bytes are read or Picture is changed, so a throw leaves the
    // picture as it was.
    if (imageType > static_cast<std::uint8_t>(TrgPictureKind::Jpeg))
        throw EStreamError("Unknown picture type " + std::to_string(imageType));
    if (endOffset < stream.Position() || endOffset > stream.EndPosition())
        throw EStreamError("Picture end offset " + std::to_string(endOffset) +
                           " is outside the stream");
    // The previous check guarantees endOffset is not below Position(), so this subtraction cannot
    // wrap.
    if (endOffset - stream.Position() > TrgPictureData::kMaxBytes)
        throw EStreamError("Picture is larger than " + std::to_string(TrgPictureData::kMaxBytes) +
                           " bytes");
    std::string image = stream.ReadBytesUpTo(endOffset);
    Picture.Kind = static_cast<TrgPictureKind>(imageType);
    Picture.Bytes.assign(image.begin(), image.end());
    // A kind of None keeps no bytes, even when some were stored.
    if (Picture.Kind == TrgPictureKind::None) Picture.Bytes.clear();
}

void TrgPictureView::SaveToStream(TrgStreamWriter& stream) {
    TrgView::SaveToStream(stream);
    const bool hasImage = !Picture.IsEmpty();
    // An empty picture is written as None with no image bytes.
    stream.WriteByte(static_cast<std::uint8_t>(hasImage ? Picture.Kind : TrgPictureKind::None));
    stream.WriteByte(BlobType);
    // A placeholder for the end offset is written now. PatchEndOffset fills it in once the bytes
    // are written, and the loader reads up to that offset.
    const std::uint64_t endOffset = stream.WritePlaceholderI32();
    if (hasImage) {
        stream.WriteBytes(std::string_view(reinterpret_cast<const char*>(Picture.Bytes.data()),
                                           Picture.Bytes.size()));
    }
    stream.PatchEndOffset(endOffset);
}

// --- Copying through a stream ---

void AssignObject(TrgView& target, TrgView& source) {
    // Name and kind are set directly; every other field travels through a save and a load.
    target.SetName(source.Name());
    target.ObjectKind = source.ObjectKind;
    EngineContext& engine = Engine();
    // Setting the newest version makes the load expect the newest layout that SaveToStream always
    // writes. The engine keeps this version after the call returns.
    engine.CurrentStreamVersion = kCurrentStreamVersion;
    // PageMode is cleared on both sides so that the design-form fields are written and read. Each
    // side's own value comes back afterwards, also when the call throws.
    const bool sourcePageMode = std::exchange(source.PageMode, false);
    TrgStreamWriter writer;
    try {
        source.SaveToStream(writer);
    } catch (...) {
        source.PageMode = sourcePageMode;
        throw;
    }
    source.PageMode = sourcePageMode;
    const bool targetPageMode = std::exchange(target.PageMode, false);
    TrgStreamReader reader(writer.Bytes());
    try {
        target.LoadFromStream(reader);
    } catch (...) {
        target.PageMode = targetPageMode;
        throw;
    }
    target.PageMode = targetPageMode;
}

}  // namespace orvane
