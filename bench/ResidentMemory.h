// ResidentMemory.h: the memory a benchmark's process holds, as the system counts it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace orvane::bench {

// Resident memory of this process in bytes (VmRSS of /proc/self/status); 0 when unknown.
inline std::int64_t ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6) * 1024;
    return 0;
}

}  // namespace orvane::bench
