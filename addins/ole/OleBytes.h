// OleBytes.h: the little-endian fields of the streams inside an embedded document
// (presentations, package data), read without ever reading past the data, and written.
//
//     OleByteReader reader(stream);
//     std::uint32_t format = 0;
//     if (!reader.u32(format)) return std::nullopt;   // cut short
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvane {

class OleByteReader {
public:
    explicit OleByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    // Each read answers false (nullopt), reading nothing, when the data end before it.
    bool u16(std::uint16_t& value) {
        if (left() < 2) return false;
        value = static_cast<std::uint16_t>(data_[pos_] | data_[pos_ + 1] << 8);
        pos_ += 2;
        return true;
    }
    bool u32(std::uint32_t& value) {
        if (left() < 4) return false;
        value = 0;
        for (int i = 3; i >= 0; --i) value = value << 8 | data_[pos_ + static_cast<std::size_t>(i)];
        pos_ += 4;
        return true;
    }
    bool skip(std::uint64_t count) {
        if (left() < count) return false;
        pos_ += static_cast<std::size_t>(count);
        return true;
    }
    std::optional<std::span<const std::uint8_t>> bytes(std::uint64_t count) {
        if (left() < count) return std::nullopt;
        const auto piece = data_.subspan(pos_, static_cast<std::size_t>(count));
        pos_ += static_cast<std::size_t>(count);
        return piece;
    }
    // The bytes up to a 0 byte, which is passed over.
    bool zeroTerminated(std::string& value) {
        const auto rest = data_.subspan(pos_);
        for (std::size_t i = 0; i < rest.size(); ++i)
            if (rest[i] == 0) {
                value.assign(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(i));
                pos_ += i + 1;
                return true;
            }
        return false;
    }

private:
    std::size_t left() const noexcept { return data_.size() - pos_; }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

inline void appendU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void appendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace orvane
