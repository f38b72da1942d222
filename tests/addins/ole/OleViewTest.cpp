// OleViewTest.cpp: the embedded-document object: its stored form byte for byte (with and
// without a document, damaged forms), database fields, names and property list, and drawing:
// a document's metafile or bitmap presentation stretched into the object, the presentation of
// the drawn aspect chosen first, static pictures, and the "[OLE]" look without a document, or
// with one whose storage is damaged.
#include "addins/ole/OlePresentation.h"
#include "addins/ole/TrgOLEView.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/TrgStream.h"
#include "engine/expr/EngineErrors.h"
#include "tests/addins/ole/OleTestDocuments.h"
#include "tests/addins/shapes/ShapeCanvas.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::testing {
namespace {

// Each test starts from a reset engine with the OLE object registered and a view at (20, 20) sized
// 160 × 80, so the object covers x 20 to 180 and y 20 to 100 of the drawn image.
class OleViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        RegisterOleObject();
        view_.Left = 20;
        view_.Top = 20;
        view_.Width = 160;
        view_.Height = 80;
        view_.FrameTyp = 0;
    }
    // Teardown runs in the reverse order of SetUp: the object is unregistered before the engine is
    // finalized.
    void TearDown() override {
        UnregisterOleObject();
        FinalizeEngine();
    }

    // The picture drawn, as counts of red and blue pixels in the left and right halves.
    struct Halves {
        int redLeft = 0, blueLeft = 0, redRight = 0, blueRight = 0;
    };
    // The scan covers x 22 to 177 and y 22 to 97, two pixels inside each edge, so a frame on the
    // border is never counted; x < 100 splits the object at its middle (20 + 160 / 2).
    Halves halvesDrawn(bool printing = true) {
        const QImage image = drawn(view_, printing);
        Halves halves;
        for (int y = 22; y < 98; ++y)
            for (int x = 22; x < 178; ++x) {
                const canvas::Color color = pixel(image, x, y);
                const bool left = x < 100;
                if (color == kRed) ++(left ? halves.redLeft : halves.redRight);
                if (color == kBlue) ++(left ? halves.blueLeft : halves.blueRight);
            }
        return halves;
    }
    // Each inner half is 78 × 76 = 5928 pixels, and more than 4900 of them must hold the expected
    // colour while none holds the other, so a presentation drawn small or with its halves swapped
    // fails.
    void expectRedBlueHalves(bool printing = true) {
        const Halves halves = halvesDrawn(printing);
        EXPECT_GT(halves.redLeft, 70 * 70);
        EXPECT_GT(halves.blueRight, 70 * 70);
        EXPECT_EQ(halves.blueLeft, 0);
        EXPECT_EQ(halves.redRight, 0);
    }
    // Whether the "[OLE]" look was drawn: the grey mark at the top left, nothing of the halves.
    bool placeholderDrawn(bool printing = true) {
        // The image is drawn twice, once for the grey mark at (21, 23) just inside the top-left
        // corner and once through halvesDrawn; both conditions must hold.
        const QImage image = drawn(view_, printing);
        const Halves halves = halvesDrawn(printing);
        return pixel(image, 21, 23) == kGrey && halves.redLeft + halves.blueRight == 0;
    }
    // Replaces any earlier document; the aspect defaults to the content aspect.
    void setDocument(Bytes storage, std::int32_t aspect = kOleAspectContent) {
        view_.Document = TrgOleDocument{aspect, std::move(storage)};
    }

    TrgOLEView view_;
};

TEST_F(OleViewTest, StoredFormKeepsTheDocumentByteForByte) {
    TrgOLEView fresh;
    EXPECT_EQ(fresh.Flags, kFlagStretched);
    EXPECT_EQ(fresh.BaseName(), "Ole");
    EXPECT_EQ(fresh.Class().ClassName(), "TrgOLEView");

    // Without a document: the single byte 0 after the common data.
    TrgStreamWriter commonOnly;
    // Calling the base class's SaveToStream explicitly yields only the common data, so the
    // object's own bytes are whatever follows that prefix in a full save.
    view_.TrgView::SaveToStream(commonOnly);
    TrgStreamWriter empty;
    view_.SaveToStream(empty);
    EXPECT_EQ(empty.Bytes(), commonOnly.Bytes() + std::string(1, '\0'));

    const Bytes storage =
        storageWith({{"\x02OlePres000", presentationStream(kClipboardDib, 1, halvesDib())}});
    // The icon aspect is used so the round trip shows the drawn aspect is stored rather than
    // defaulted.
    setDocument(storage, kOleAspectIcon);
    TrgStreamWriter writer;
    view_.SaveToStream(writer);
    const std::string bytes = writer.TakeBytes();
    const std::string own = bytes.substr(commonOnly.Bytes().size());
    // The object's own data is 13 bytes of header, then the storage verbatim: a presence byte (1
    // here, 0 without a document), a four-byte signature, the aspect as four bytes and the storage
    // size.
    ASSERT_EQ(own.size(), 13 + storage.size());
    const std::size_t size = storage.size();
    // The size is written lowest byte first: a size of 0x1234 gives the bytes 34 12 00 00.
    const std::string sizeBytes = {static_cast<char>(size & 0xFF), static_cast<char>(size >> 8),
                                   static_cast<char>(size >> 16), static_cast<char>(size >> 24)};
    EXPECT_EQ(own.substr(0, 13), std::string("\x01"
                                             "BDOC\x04\0\0\0",
                                             9) +
                                     sizeBytes);
    EXPECT_EQ(own.substr(13), std::string(storage.begin(), storage.end()));

    // Reading must consume exactly the written bytes, and saving the read object must reproduce
    // them byte for byte.
    TrgStreamReader reader(bytes);
    TrgOLEView back;
    back.LoadFromStream(reader);
    EXPECT_TRUE(reader.AtEnd());
    ASSERT_TRUE(back.Document.has_value());
    EXPECT_EQ(back.Document->DrawAspect, kOleAspectIcon);
    EXPECT_EQ(back.Document->Storage, storage);
    TrgStreamWriter again;
    back.SaveToStream(again);
    EXPECT_EQ(again.Bytes(), bytes);

    // Reading clears the document first: an object read from a form without one has none.
    TrgStreamReader emptyReader(empty.Bytes());
    back.LoadFromStream(emptyReader);
    EXPECT_FALSE(back.Document.has_value());
}

TEST_F(OleViewTest, DamagedStoredFormsAreRefused) {
    // Builds a document record without the presence byte: signature, aspect, a declared size, then
    // `present` bytes actually there.
    const auto form = [](std::int32_t signature, std::int32_t size, std::size_t present) {
        TrgStreamWriter writer;
        writer.WriteI32(signature);
        writer.WriteI32(kOleAspectContent);
        writer.WriteI32(size);
        writer.WriteBytes(std::string(present, 'x'));
        return writer.TakeBytes();
    };
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"another signature", form(0x434F4443, 3, 3), "Invalid stream format"},
        {"negative size", form(kOleDocumentSignature, -1, 3), "Invalid stream format"},
        {"size beyond the end", form(kOleDocumentSignature, 0x7FFFFFFF, 3), "Stream read error"},
        {"cut within the header", form(kOleDocumentSignature, 3, 3).substr(0, 6),
         "Stream read error"},
    };
    // A wrong signature or a negative size is a format error, while a size beyond the remaining
    // bytes or a header cut after 6 bytes (inside the aspect) is a read error.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        try {
            TrgStreamReader reader(test.bytes);
            ReadOleDocument(reader);
            // Reached only if ReadOleDocument returned without throwing.
            ADD_FAILURE() << "read";
        } catch (const EStreamError& error) {
            EXPECT_STREQ(error.what(), test.message);
        }
        // A database field holding the same bytes fails the same way.
        const Bytes field(test.bytes.begin(), test.bytes.end());
        EXPECT_THROW(view_.LoadFromField(field, false), EStreamError);
    }
}

TEST_F(OleViewTest, DatabaseFieldHoldsTheStoredDocument) {
    const Bytes storage =
        storageWith({{"\x02OlePres000", presentationStream(kClipboardDib, 1, halvesDib())}});
    TrgStreamWriter writer;
    // The field holds the record WriteOleDocument writes, the form ReadOleDocument reads, with no
    // presence byte before it.
    WriteOleDocument(writer, TrgOleDocument{kOleAspectContent, storage});
    const Bytes field(writer.Bytes().begin(), writer.Bytes().end());
    view_.LoadFromField(field, false);
    ASSERT_TRUE(view_.Document.has_value());
    EXPECT_EQ(view_.Document->Storage, storage);
    expectRedBlueHalves();
    // An empty field clears the document, and the object falls back to the placeholder.
    view_.LoadFromField({}, true);
    EXPECT_FALSE(view_.Document.has_value());
    EXPECT_TRUE(placeholderDrawn());
}

TEST_F(OleViewTest, NamesAndPropertyList) {
    // Property names match without regard to case: set as "STRETCHED", read back as "Stretched",
    // and clearing it clears kFlagStretched in Flags.
    view_.SetPropValue("STRETCHED", Value::boolean(false));
    EXPECT_EQ(view_.Flags & kFlagStretched, 0);
    EXPECT_EQ(view_.GetPropValue("Stretched"), Value::boolean(false));
    // The property list is filled only by DefineProperties, so the lookups below must follow it.
    view_.DefineProperties();
    ASSERT_NE(view_.FindProperty("OLE"), nullptr);
    EXPECT_EQ(view_.FindProperty("OLE")->PropType, 0x140);
    EXPECT_EQ(view_.FindProperty("Stretched")->PropType, 0x08);
    EXPECT_EQ(view_.FindProperty("DataField")->PropType, 0x141);
}

TEST_F(OleViewTest, DrawsTheDocumentsPresentation) {
    const struct {
        const char* name;
        Bytes storage;
    } cases[] = {
        {"metafile", storageWith({{"\x01Ole", Bytes(20, 0)},
                                  {"\x02OlePres000", presentationStream(kClipboardMetafilePict, 1,
                                                                        halvesMetafile(), 24)}})},
        {"bitmap",
         storageWith({{"\x02OlePres000", presentationStream(kClipboardDib, 1, halvesDib())}})},
        {"the content aspect before the icon",
         storageWith({{"\x02OlePres000", presentationStream(kClipboardDib, 4, greenDib())},
                      {"\x02OlePres001", presentationStream(kClipboardDib, 1, halvesDib())}})},
        {"a registered format passed over",
         storageWith({{"\x02OlePres000", Bytes{5, 0, 0, 0, 'R', 'i', 'c', 'h', 0}},
                      {"\x02OlePres001", presentationStream(kClipboardDib, 1, halvesDib())}})},
        {"a static picture's contents",
         storageWith(
             {{"CONTENTS", presentationStream(kClipboardMetafilePict, 1, halvesMetafile())}})},
    };
    // Each storage must draw red left and blue right: a metafile behind a 24-byte target device, a
    // content-aspect stream found after an icon-aspect one, a stream that does not begin with the
    // 0xFFFFFFFF marker skipped for the next one, and a CONTENTS stream read as a presentation.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        setDocument(test.storage);
        expectRedBlueHalves(true);
        expectRedBlueHalves(false);  // the same in the designer
    }

    // An icon aspect draws the icon presentation.
    setDocument(storageWith({{"\x02OlePres000", presentationStream(kClipboardDib, 1, halvesDib())},
                             {"\x02OlePres001", presentationStream(kClipboardDib, 4, greenDib())}}),
                kOleAspectIcon);
    // The one green pixel of the icon presentation is stretched over the whole object: both (40,
    // 40) near the top left and (160, 80) near the bottom right are green, though the content
    // presentation comes first in the storage.
    const QImage icon = drawn(view_, true);
    EXPECT_EQ(pixel(icon, 40, 40), canvas::rgb(0, 255, 0));
    EXPECT_EQ(pixel(icon, 160, 80), canvas::rgb(0, 255, 0));
}

TEST_F(OleViewTest, WithoutADrawablePresentationShowsThePlaceholder) {
    // A fresh view has no document: the placeholder is drawn in both modes and no problem is
    // reported.
    EXPECT_TRUE(placeholderDrawn(true));
    EXPECT_TRUE(placeholderDrawn(false));
    EXPECT_TRUE(view_.PresentationProblem().empty());

    // A document without a presentation, and one whose bitmap is cut short.
    Bytes cut = presentationStream(kClipboardDib, 1, halvesDib());
    // Removing 4 bytes leaves the bitmap shorter than its declared data size.
    cut.resize(cut.size() - 4);
    for (Bytes storage :
         {storageWith({{"\x01Ole", Bytes(20, 0)}}), storageWith({{"\x02OlePres000", cut}})}) {
        setDocument(storage);
        EXPECT_TRUE(placeholderDrawn());
        // A missing or short presentation only gives the placeholder; PresentationProblem stays
        // empty, since the storage itself reads.
        EXPECT_TRUE(view_.PresentationProblem().empty());
    }

    // A damaged storage: the placeholder, and the reader's fault kept for the editor.
    setDocument(Bytes{'n', 'o', 't', ' ', 'a', ' ', 'f', 'i', 'l', 'e'});
    // Ten bytes of text are no compound file, and the reader's message about the header is kept.
    EXPECT_TRUE(placeholderDrawn());
    EXPECT_NE(view_.PresentationProblem().find("shorter than its header"), std::string::npos)
        << view_.PresentationProblem();
    Bytes damaged =
        storageWith({{"\x02OlePres000", presentationStream(kClipboardDib, 1, halvesDib())}});
    std::fill(damaged.begin() + 76, damaged.begin() + 80, 0x7F);  // the first FAT sector
    setDocument(damaged);
    EXPECT_TRUE(placeholderDrawn());
    // Only that some problem is kept is checked, not its wording.
    EXPECT_FALSE(view_.PresentationProblem().empty());

    // Nothing is drawn into an object without area.
    setDocument(
        storageWith({{"\x02OlePres000", presentationStream(kClipboardDib, 1, halvesDib())}}));
    // With a width of 0 the pixel at (21, 23) keeps the background: neither the presentation nor
    // the placeholder is drawn.
    view_.Width = 0;
    const QImage image = drawn(view_, true);
    EXPECT_EQ(pixel(image, 21, 23), kBackground);
}

}  // namespace
}  // namespace orvane::testing
