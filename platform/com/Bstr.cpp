// Bstr.cpp: BSTR allocation. A BSTR is a pointer to UTF-16 text that is preceded by a 32-bit
// byte length and followed by a NUL character; the text may hold NULs of its own.
//
// Block layout: [uint32 byte length][text bytes][zero padding, at least one NUL character].
// The BSTR points just after the length. Not here: conversion to UTF-8 (BString.h).
#include "platform/com/OrvaneCom.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kLengthPrefix = sizeof(uint32_t);
// Zero bytes after the text: a NUL character at the next character boundary even when the byte
// length is odd (SysAllocStringByteLen).
constexpr size_t kTerminatorBytes = 4;
// The largest byte length: the prefix is 32-bit, and the block size must not overflow.
constexpr uint32_t kMaxByteLength = 0x7FFFFFF0u;

uint32_t* blockOf(BSTR bstr) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(bstr) - kLengthPrefix);
}

// Allocates a BSTR of `byteLength` bytes, copied from `bytes` when not null, zero otherwise.
BSTR allocateBytes(const void* bytes, size_t byteLength) {
    if (byteLength > kMaxByteLength) return nullptr;
    auto* block = static_cast<char*>(std::malloc(kLengthPrefix + byteLength + kTerminatorBytes));
    if (block == nullptr) return nullptr;
    const auto length = static_cast<uint32_t>(byteLength);
    std::memcpy(block, &length, sizeof length);
    char* text = block + kLengthPrefix;
    if (bytes != nullptr && byteLength > 0) std::memcpy(text, bytes, byteLength);
    else std::memset(text, 0, byteLength);
    std::memset(text + byteLength, 0, kTerminatorBytes);
    return reinterpret_cast<BSTR>(text);
}

size_t lengthOf(const OLECHAR* psz) {
    size_t n = 0;
    while (psz[n] != u'\0') ++n;
    return n;
}

}  // namespace

BSTR SysAllocString(const OLECHAR* psz) {
    if (psz == nullptr) return nullptr;
    return allocateBytes(psz, lengthOf(psz) * sizeof(OLECHAR));
}

BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui) {
    return allocateBytes(strIn, static_cast<size_t>(ui) * sizeof(OLECHAR));
}

BSTR SysAllocStringByteLen(const char* psz, UINT len) { return allocateBytes(psz, len); }

INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz) {
    if (pbstr == nullptr) return FALSE;
    BSTR replacement = nullptr;
    if (psz != nullptr) {
        // Allocated before the old one is freed: psz may point into *pbstr.
        replacement = SysAllocString(psz);
        if (replacement == nullptr) return FALSE;
    }
    SysFreeString(*pbstr);
    *pbstr = replacement;
    return TRUE;
}

INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len) {
    if (pbstr == nullptr) return FALSE;
    BSTR replacement = SysAllocStringLen(psz, len);
    if (replacement == nullptr) return FALSE;
    SysFreeString(*pbstr);
    *pbstr = replacement;
    return TRUE;
}

void SysFreeString(BSTR bstrString) {
    if (bstrString != nullptr) std::free(blockOf(bstrString));
}

UINT SysStringByteLen(BSTR bstr) {
    if (bstr == nullptr) return 0;
    uint32_t length;
    std::memcpy(&length, blockOf(bstr), sizeof length);
    return length;
}

UINT SysStringLen(BSTR pbstr) { return SysStringByteLen(pbstr) / sizeof(OLECHAR); }
