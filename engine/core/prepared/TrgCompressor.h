// TrgCompressor.h: the replaceable compression hook of prepared report files, and its one
// process-wide instance.
//
// The engine's own compressor is disabled and cannot decompress: prepared files are written
// uncompressed, and a compressed file is refused with a clear error when it is read.
//
// Not here: the prepared report file itself (TrgEMFPages.h).
#pragma once

#include <string>

namespace orvane {

class TrgCompressor {
public:
    virtual ~TrgCompressor() = default;

    // True: page streams are written through Compress, with the file's compression flag 1.
    bool Enabled = false;

    // The compressed form of `source`; here the bytes unchanged.
    virtual std::string Compress(const std::string& source) { return source; }
    // Whether Decompress can read compressed page streams; not here.
    virtual bool CanDecompress() const { return false; }
    // The bytes `source` was compressed from; here the bytes unchanged.
    virtual std::string Decompress(const std::string& source) { return source; }
};

// The process-wide compressor.
TrgCompressor& GlobalCompressor();

}  // namespace orvane
