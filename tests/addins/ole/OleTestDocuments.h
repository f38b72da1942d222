// OleTestDocuments.h: embedded documents as other programs save them, written here byte by
// byte: presentation streams of a metafile, an enhanced metafile or a bitmap, compound files
// holding them, and small picture and PDF files to embed.
#pragma once

#include "platform/compound/CompoundWriter.h"
#include "tests/platform/image/ImageTestSupport.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvane::testing {

using Bytes = std::vector<std::uint8_t>;

inline void putU32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A presentation stream of a standard clipboard format, with a target device of `deviceBytes`
// bytes (which readers pass over).
inline Bytes presentationStream(std::uint32_t format, std::uint32_t aspect, const Bytes& data,
                                std::uint32_t deviceBytes = 0) {
    Bytes out;
    putU32(out, 0xFFFFFFFF);
    putU32(out, format);
    putU32(out, 4 + deviceBytes);
    out.insert(out.end(), deviceBytes, 0x5A);
    putU32(out, aspect);
    putU32(out, 0xFFFFFFFF);  // lindex
    putU32(out, 2);           // advise flags
    putU32(out, 0);
    putU32(out, 5080);  // 50.8 mm wide
    putU32(out, 2540);  // 25.4 mm high
    putU32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// A compound file holding `streams` in its root storage, in this order.
inline Bytes storageWith(const std::vector<std::pair<std::string, Bytes>>& streams) {
    compound::CompoundWriter writer;
    for (const auto& [name, bytes] : streams) writer.addStream(name, bytes);
    return writer.write().bytes;
}

// A plain 16-bit metafile of 200 × 100 logical units: the left half red, the right half blue.
inline Bytes halvesMetafile() {
    const auto lo = [](std::uint32_t v) { return static_cast<int>(v & 0xFFFF); };
    const auto hi = [](std::uint32_t v) { return static_cast<int>(v >> 16); };
    image::testing::WmfWriter w(false, 0, 0, 0, 0);
    w.record(0x020B, {0, 0}).record(0x020C, {100, 200});   // window origin and extent (y, x)
    w.record(0x02FA, {5, 0, 0, 0, 0});                     // null pen: slot 0
    w.record(0x02FC, {0, lo(0x0000FF), hi(0x0000FF), 0});  // red brush: slot 1
    w.record(0x012D, {0}).record(0x012D, {1});
    w.record(0x041B, {100, 100, 0, 0});                    // rectangle (bottom, right, top, left)
    w.record(0x02FC, {0, lo(0xFF0000), hi(0xFF0000), 0});  // blue brush: slot 2
    w.record(0x012D, {2});
    w.record(0x041B, {100, 200, 0, 100});
    return w.finish();
}

// A packed 24-bit bitmap of two pixels: red on the left, blue on the right.
inline Bytes halvesDib() { return image::testing::packedDib24(2, 1, {0xFF0000, 0x0000FF}); }

// A packed bitmap of one green pixel.
inline Bytes greenDib() { return image::testing::packedDib24(1, 1, {0x00FF00}); }

// A PDF document of one 200 × 100 point page whose left half is blue.
inline std::string halvesPdf() {
    const std::string content = "0 0 1 rg 0 0 100 100 re f\n";
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 5\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char line[24];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace orvane::testing
