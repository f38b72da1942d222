// ByteIo_p.h: bounded little-endian reading and writing of the byte layouts of image files.
//
// ByteReader never reads past its data: a read that would gives the ImageError of the format
// being read (the reader is made with that error's factory), so parsers need no length checks
// of their own before each field. ByteWriter appends fields to a byte vector.
#pragma once

#include "platform/image/ImageError.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orvane::image::detail {

using ErrorFactory = ImageError (*)(std::string reason);

class ByteReader {
public:
    ByteReader(std::span<const std::uint8_t> data, ErrorFactory error) noexcept
        : data_(data), error_(error) {}

    std::size_t size() const noexcept { return data_.size(); }
    std::size_t position() const noexcept { return position_; }
    std::size_t remaining() const noexcept { return data_.size() - position_; }
    bool canRead(std::size_t count) const noexcept { return count <= remaining(); }

    // Moves to an absolute offset; past the end is an error.
    void seek(std::size_t offset) {
        if (offset > data_.size()) fail("an offset points past the end of the data");
        position_ = offset;
    }
    void skip(std::size_t count) {
        require(count);
        position_ += count;
    }

    std::uint8_t u8() {
        require(1);
        return data_[position_++];
    }
    std::uint16_t u16() {
        require(2);
        const std::uint16_t value =
            static_cast<std::uint16_t>(data_[position_] | (data_[position_ + 1] << 8));
        position_ += 2;
        return value;
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32() {
        require(4);
        const std::uint32_t value = static_cast<std::uint32_t>(data_[position_]) |
                                    (static_cast<std::uint32_t>(data_[position_ + 1]) << 8) |
                                    (static_cast<std::uint32_t>(data_[position_ + 2]) << 16) |
                                    (static_cast<std::uint32_t>(data_[position_ + 3]) << 24);
        position_ += 4;
        return value;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

    // The next `count` bytes, consumed.
    std::span<const std::uint8_t> bytes(std::size_t count) {
        require(count);
        const auto result = data_.subspan(position_, count);
        position_ += count;
        return result;
    }

    [[noreturn]] void fail(const std::string& reason) const { throw error_(reason); }

private:
    void require(std::size_t count) const {
        if (!canRead(count)) fail("the data ends early");
    }

    std::span<const std::uint8_t> data_;
    ErrorFactory error_;
    std::size_t position_ = 0;
};

class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) noexcept : out_(out) {}

    void u8(std::uint8_t value) { out_.push_back(value); }
    void u16(std::uint16_t value) {
        out_.push_back(static_cast<std::uint8_t>(value));
        out_.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void i16(std::int16_t value) { u16(static_cast<std::uint16_t>(value)); }
    void u32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            out_.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void bytes(std::span<const std::uint8_t> data) {
        out_.insert(out_.end(), data.begin(), data.end());
    }
    void zeros(std::size_t count) { out_.insert(out_.end(), count, 0); }

    std::size_t size() const noexcept { return out_.size(); }
    // Overwrites a 32-bit field written earlier at `offset`.
    void patchU32(std::size_t offset, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) out_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }

private:
    std::vector<std::uint8_t>& out_;
};

}  // namespace orvane::image::detail
