// SeedCorpus.h: what the text seed programs share: their command line (`PROGRAM
// CORPUS_DIRECTORY` writes each seed text into its own file "seed-N" of that folder, made when
// missing) and a helper for the long, repetitive seeds that start mutation near the limits.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace orvane::fuzz {

// `piece` written `count` times.
inline std::string repeated(const std::string& piece, std::size_t count) {
    std::string text;
    text.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i) text += piece;
    return text;
}

// The whole main() of a seed program: returns its exit status (2 for a wrong command line,
// 1 when the folder cannot be made or written).
inline int writeSeedCorpus(const char* program, int argc, char** argv,
                           const std::vector<std::string>& seeds) {
    if (argc != 2) {
        std::cerr << "usage: " << program << " CORPUS_DIRECTORY\n";
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        std::cerr << program << ": " << directory << ": " << error.message() << '\n';
        return 1;
    }
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream file(directory / ("seed-" + std::to_string(i)), std::ios::binary);
        file << seeds[i];
        if (!file) {
            std::cerr << program << ": cannot write into " << directory << '\n';
            return 1;
        }
    }
    return 0;
}

}  // namespace orvane::fuzz
