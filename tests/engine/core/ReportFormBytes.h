// ReportFormBytes.h: a byte-by-byte builder for hand-made report form streams in tests, kept
// apart from the engine's own writer so the tests state the layout independently of it.
//
//     Bytes b;
//     b.u8(24).i16(0).i16(-1).str("\x01");   // version, KeepPrinter, TwoPass, printer name
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace orvane::testing {

class Bytes {
public:
    Bytes& u8(int v) {
        data_.push_back(static_cast<char>(v & 0xFF));
        return *this;
    }
    Bytes& i16(int v) { return u8(v).u8(v >> 8); }
    Bytes& i32(std::int64_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        return u8(static_cast<int>(u & 0xFF))
            .u8(static_cast<int>((u >> 8) & 0xFF))
            .u8(static_cast<int>((u >> 16) & 0xFF))
            .u8(static_cast<int>(u >> 24));
    }
    Bytes& raw(std::string_view bytes) {
        data_.append(bytes);
        return *this;
    }
    // String, current form: u16 length, bytes, terminator 0.
    Bytes& str(std::string_view s) { return i16(static_cast<int>(s.size())).raw(s).u8(0); }
    // String, old form: bytes and a 0.
    Bytes& strOld(std::string_view s) { return raw(s).u8(0); }
    // String list, current form.
    Bytes& list(std::initializer_list<std::string_view> lines) {
        if (lines.size() == 0) return i16(0).u8(0);
        i16(static_cast<int>(lines.size()));
        std::size_t i = 0;
        for (std::string_view line : lines) {
            i16(static_cast<int>(line.size())).raw(line);
            u8(++i < lines.size() ? 13 : 0);
        }
        return *this;
    }
    // String list, old form: lines joined by 13, then a 0.
    Bytes& listOld(std::initializer_list<std::string_view> lines) {
        std::size_t i = 0;
        for (std::string_view line : lines) {
            raw(line);
            if (++i < lines.size()) u8(13);
        }
        return u8(0);
    }

    std::size_t size() const { return data_.size(); }
    const std::string& str() const { return data_; }
    // Overwrites the i32 at `offset`.
    void patchI32(std::size_t offset, std::int64_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (std::size_t i = 0; i < 4; ++i)
            data_[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    }

private:
    std::string data_;
};

}  // namespace orvane::testing
