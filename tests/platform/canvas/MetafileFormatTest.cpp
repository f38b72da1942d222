// MetafileFormatTest.cpp: the stored form of a recording: it round-trips byte for byte and
// replays the same, and every kind of damage gives a MetafileError rather than a crash or a
// huge allocation.
#include "CanvasTestSupport.h"

#include "platform/canvas/QtCanvas.h"
#include "platform/canvas/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cstring>

namespace orvane::canvas {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every drawing case recorded into one metafile.
Metafile everything() {
    RecordingCanvas recording(Size{100, 60});
    for (const testing::DrawingCase& drawingCase : testing::drawingCases()) {
        recording.save();
        drawingCase.draw(recording, 1);
        recording.restore();
    }
    return recording.metafile();
}

// A metafile with one line record, written out by hand so that single fields can be damaged.
//   0  "ORVMETA"  7  version  8  frame w  12  frame h  16  count
//   20 kind  21 length  25 payload: 4 x i32
Bytes oneLine() {
    RecordingCanvas recording(Size{10, 10});
    recording.setPen(Pen{rgb(1, 2, 3), 1});
    recording.drawLine({1, 2}, {3, 4});
    Bytes bytes = recording.metafile().toBytes();
    return bytes;
}

void putU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

QImage played(const Metafile& metafile) {
    QImage image = testing::makeImage(100, 60);
    QtCanvas canvas(image);
    metafile.play(canvas);
    return image;
}

TEST(MetafileFormat, RoundTripsByteForByteAndReplaysTheSame) {
    Metafile original = everything();
    Bytes bytes = original.toBytes();
    Metafile loaded = Metafile::fromBytes(bytes);
    EXPECT_EQ(loaded.toBytes(), bytes);
    EXPECT_EQ(loaded, original);
    EXPECT_EQ(loaded.frameSize(), original.frameSize());
    EXPECT_EQ(loaded.texts(), original.texts());
    EXPECT_EQ(testing::differingPixels(played(loaded), played(original)), 0);

    Metafile empty = Metafile::fromBytes(Metafile().toBytes());
    EXPECT_TRUE(empty.isEmpty());
}

TEST(MetafileFormat, EveryTruncationIsAnError) {
    Bytes bytes = everything().toBytes();
    // Every prefix of the stored form, up to a few thousand lengths spread over the whole.
    std::size_t step = std::max<std::size_t>(1, bytes.size() / 3000);
    for (std::size_t length = 0; length < bytes.size(); length += step)
        EXPECT_THROW(Metafile::fromBytes(std::span(bytes.data(), length)), MetafileError) << length;
    Bytes line = oneLine();
    for (std::size_t length = 0; length < line.size(); ++length)
        EXPECT_THROW(Metafile::fromBytes(std::span(line.data(), length)), MetafileError) << length;
}

TEST(MetafileFormat, DamagedFieldsAreErrors) {
    // The line record sits after the pen record; find it by its kind byte and length.
    Bytes good = oneLine();
    ASSERT_NO_THROW(Metafile::fromBytes(good));
    std::size_t line = good.size() - 16 - 5;
    ASSERT_EQ(good[line], 16);  // line record

    struct Damage {
        std::string name;
        std::function<void(Bytes&)> apply;
    };
    const std::vector<Damage> damages = {
        {"signature", [](Bytes& b) { b[0] = 'X'; }},
        {"version", [](Bytes& b) { b[7] = 2; }},
        {"negative frame", [](Bytes& b) { putU32(b, 8, 0xFFFFFFFF); }},
        {"record count larger than the records", [](Bytes& b) { putU32(b, 16, b[16] + 1u); }},
        {"huge record count", [](Bytes& b) { putU32(b, 16, 0xFFFFFFFF); }},
        {"record count smaller than the records", [](Bytes& b) { putU32(b, 16, 1); }},
        {"unknown record kind", [&](Bytes& b) { b[line] = 99; }},
        {"record length too short", [&](Bytes& b) { putU32(b, line + 1, 15); }},
        {"record length too long", [&](Bytes& b) { putU32(b, line + 1, 17); }},
        {"huge record length", [&](Bytes& b) { putU32(b, line + 1, 0x7FFFFFFF); }},
        {"coordinate out of range", [&](Bytes& b) { putU32(b, line + 5, 0x7FFFFFFF); }},
        {"pen style", [](Bytes& b) { b[20 + 5 + 8] = 9; }},
        {"trailing bytes", [](Bytes& b) { b.push_back(0); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        Bytes bytes = good;
        damage.apply(bytes);
        EXPECT_THROW(Metafile::fromBytes(bytes), MetafileError);
    }
}

TEST(MetafileFormat, CountsInsideRecordsAreChecked) {
    RecordingCanvas recording(Size{10, 10});
    Point points[] = {{0, 0}, {5, 5}, {9, 0}};
    recording.drawPolyline(points);
    recording.setFont(Font{.height = -13});
    recording.textOut({0, 0}, "abc");
    recording.drawImage({0, 0, 4, 4}, testing::smallPicture());
    Bytes good = recording.metafile().toBytes();
    ASSERT_NO_THROW(Metafile::fromBytes(good));

    auto find = [&](std::uint8_t kind) {
        // Walks the records: kind byte, length, payload.
        std::size_t at = 20;
        while (at < good.size()) {
            std::uint32_t length;
            std::memcpy(&length, &good[at + 1], 4);
            if (good[at] == kind) return at + 5;
            at += 5 + length;
        }
        ADD_FAILURE() << "no record of kind " << int(kind);
        return std::size_t(0);
    };
    std::size_t polyline = find(17);
    std::size_t text = find(27);
    std::size_t image = find(26);

    struct Damage {
        std::string name;
        std::size_t at;
        std::uint32_t value;
    };
    const Damage damages[] = {
        {"more points than present", polyline, 4},
        {"huge point count", polyline, 0xFFFFFFF0},
        {"huge text length", text + 8, 0x7FFFFFFF},
        {"advances not matching the text", text + 8 + 4 + 3, 2},
        {"huge picture width", image + 32, 0x7FFFFFFF},
        {"picture larger than its pixels", image + 32, 4000},
        {"picture part outside the picture", image + 16 + 8, 9},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        Bytes bytes = good;
        putU32(bytes, damage.at, damage.value);
        EXPECT_THROW(Metafile::fromBytes(bytes), MetafileError);
    }
}

}  // namespace
}  // namespace orvane::canvas
