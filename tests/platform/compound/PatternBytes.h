// PatternBytes.h: stream contents for compound file tests that differ from one offset and seed
// to the next, so that a stream read from the wrong place or in the wrong order shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvane::compound {

inline std::vector<std::uint8_t> patternBytes(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 31 + (i >> 8) * 7 + seed) & 0xFF);
    return bytes;
}

}  // namespace orvane::compound
