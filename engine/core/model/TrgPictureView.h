// TrgPictureView.h: the picture object: a bitmap, metafile, icon or JPEG image, fixed or
// from a data field.
//
// ObjectKind 1 (picture), base name "Picture", stored class name "TrgPictureView"; Flags 5
// (stretched, keep aspect). The picture is kept as the image file's bytes with its type
// (TrgPictureData); decoding and drawing the image are the image layer's and the drawing
// code's. BlobType names the image type expected in a database field (btBMP ... btWMF).
//
// Property access by name adds CENTER and KEEPASPECT (Flags bits) and BLOBTYPE; the method
// LOADFROMFILE(expression) evaluates the expression to a file name and loads the picture from
// that file, or clears the picture when no such file exists.
//
// Creating the engine context defines the constants btBMP 0, btJPG 1, btICO 2, btWMF 3 in
// GlobalConstants (RegisterPictureConstants).
//
// In a report form stream the picture keeps its image bytes exactly as they were read and
// writes them back unchanged: image type byte, BlobType, end offset, image bytes.
//
// Not here: decoding, drawing, loading from a data field.
#pragma once

#include "engine/core/model/TrgView.h"
#include "platform/image/Picture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

class TrgVariables;

// Flags bits of a picture object.
inline constexpr std::uint16_t kPictureCenter = 0x02;
inline constexpr std::uint16_t kPictureKeepAspect = 0x04;

// BlobType codes: the image type expected in a database field.
inline constexpr std::uint8_t btBMP = 0;
inline constexpr std::uint8_t btJPG = 1;
inline constexpr std::uint8_t btICO = 2;
inline constexpr std::uint8_t btWMF = 3;

// Defines btBMP, btJPG, btICO and btWMF (Integer values) in `constants`.
void RegisterPictureConstants(TrgVariables& constants);

// The type of a picture's image; the codes are those stored formats use.
enum class TrgPictureKind : std::uint8_t {
    None = 0,
    Bitmap = 1,
    Metafile = 2,  // Windows metafile, placeable metafile or enhanced metafile
    Icon = 3,
    Jpeg = 4,
};

// A picture's image: the bytes of its file, kept as they are, and their type.
struct TrgPictureData {
    // Larger files are refused.
    static constexpr std::size_t kMaxBytes = 64u * 1024u * 1024u;

    TrgPictureKind Kind = TrgPictureKind::None;
    std::vector<std::uint8_t> Bytes;

    bool IsEmpty() const noexcept { return Kind == TrgPictureKind::None; }
    void Clear() noexcept;

    // The type the bytes start like: BMP ("BM"), icon (reserved 0, type 1), JPEG (FF D8 FF),
    // placeable, plain or enhanced metafile; None for anything else.
    static TrgPictureKind DetectKind(const std::vector<std::uint8_t>& bytes) noexcept;

    // Reads the file and keeps its bytes. Throws EStreamError when the file cannot be read,
    // is larger than kMaxBytes, or is none of the known image types; the picture is then left
    // as it was.
    void LoadFromFile(const std::string& fileName);

    friend bool operator==(const TrgPictureData&, const TrgPictureData&) = default;
};

class TrgPictureView : public TrgView {
public:
    TrgPictureView();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Picture"; }

    TrgPictureData Picture;
    std::uint8_t BlobType = btBMP;

    const TrgFieldTables& FieldTables() const override;
    Value DoMethod(std::string_view name, const Value& par1 = Value(), const Value& par2 = Value(),
                   const Value& par3 = Value()) override;
    void DefineProperties() override;

    // Streaming (ReportForm.h): the common part, then the kind's own data.
    void LoadFromStream(TrgStreamReader& stream) override;
    void SaveToStream(TrgStreamWriter& stream) override;

    // Drawing (PictureDrawing.cpp): the image stretched, kept in aspect or centred as Flags
    // say; an empty picture shows "[Picture]" in the designer and nothing when printed; an
    // image that cannot be decoded draws as an empty one.
    void Draw(canvas::Canvas& canvas) override;
    // The image of a blob field, read as the BlobType says (a null field empties the
    // picture). Throws image::ImageError when the bytes are no image of that type.
    void LoadFromField(const std::vector<std::uint8_t>& bytes, bool isNull) override;
    // The image decoded, decoded again only after Picture changed. Throws image::ImageError.
    const image::Picture& DecodedPicture();

private:
    image::Picture decoded_;
    TrgPictureKind decodedKind_ = TrgPictureKind::None;
    std::vector<std::uint8_t> decodedBytes_;
};

}  // namespace orvane
