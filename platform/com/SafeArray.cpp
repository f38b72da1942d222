// SafeArray.cpp: SAFEARRAY creation, element access, locking, copying and destruction.
//
// Memory layout of an array made here:
//   descriptor block: [16-byte prefix][SAFEARRAY with cDims bounds]; the element type is kept
//                     in the last 4 bytes of the prefix (FADF_HAVEVARTYPE), as on Windows
//   data block:       cElements(1) * ... * cElements(cDims) elements, zero-initialised
// Dimensions: SafeArrayCreate's rgsabound[0] is dimension 1; the descriptor lists them from
// the last to the first (psa->rgsabound[cDims - 1] is dimension 1), index vectors list them
// from the first (rgIndices[0] indexes dimension 1), and dimension 1 varies fastest in memory.
//
// How elements are copied and freed follows the feature flags, so arrays made elsewhere with
// FADF_AUTO, FADF_STATIC or FADF_EMBEDDED (their memory is not ours to free) work as well.
#include "platform/com/OrvaneCom.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The descriptor handed to callers sits kDescriptorPrefix bytes into its allocation. Every free
// and every access to the stored type goes through prefixOf.
constexpr size_t kDescriptorPrefix = 16;
constexpr UINT kMaxDimensions = 64;
// Upper limit on a data block's size in bytes. countElements and SafeArrayCreate reject any shape
// whose element count times element size exceeds it.
constexpr uint64_t kMaxDataBytes = 0x7FFFFFFF;  // 2 GiB
constexpr ULONG kMaxLocks = 0xFFFF;
// Arrays with any of these flags do not own their data block, so SafeArrayDestroy leaves it alone.
constexpr USHORT kNotOwnedFlags = FADF_AUTO | FADF_STATIC | FADF_EMBEDDED;

// A result of 0 marks the type as unsupported. SafeArrayCreate uses that to reject the call.
ULONG elementSizeOf(VARTYPE vt) {
    switch (vt) {
    case VT_I1:
    case VT_UI1: return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR: return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE: return 8;
    case VT_BSTR:
    case VT_UNKNOWN:
    case VT_DISPATCH: return sizeof(void*);
    case VT_DECIMAL: return sizeof(DECIMAL);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
    }
}

// The kind flag decides how elements are freed, stored, read and copied. Types returning 0 are
// handled as plain bytes.
USHORT elementKindFlag(VARTYPE vt) {
    switch (vt) {
    case VT_BSTR: return FADF_BSTR;
    case VT_UNKNOWN: return FADF_UNKNOWN;
    case VT_DISPATCH: return FADF_DISPATCH;
    case VT_VARIANT: return FADF_VARIANT;
    default: return 0;
    }
}

char* prefixOf(SAFEARRAY* psa) { return reinterpret_cast<char*>(psa) - kDescriptorPrefix; }

// calloc zeroes the block, so fFeatures, cLocks, pvData and the prefix all start at zero.
SAFEARRAY* allocateDescriptor(UINT cDims) {
    const size_t size =
        kDescriptorPrefix + offsetof(SAFEARRAY, rgsabound) + cDims * sizeof(SAFEARRAYBOUND);
    auto* block = static_cast<char*>(std::calloc(1, size));
    if (block == nullptr) return nullptr;
    auto* psa = reinterpret_cast<SAFEARRAY*>(block + kDescriptorPrefix);
    psa->cDims = static_cast<USHORT>(cDims);
    return psa;
}

void storeVartype(SAFEARRAY* psa, VARTYPE vt) {
    const DWORD value = vt;
    // Writes to prefix offset 12 with memcpy, so no alignment of the prefix bytes is assumed.
    std::memcpy(prefixOf(psa) + kDescriptorPrefix - sizeof value, &value, sizeof value);
}

// Number of elements, or false when the shape is unusable (no dimensions, too large).
bool countElements(const SAFEARRAY* psa, uint64_t& count) {
    if (psa->cDims == 0 || psa->cDims > kMaxDimensions || psa->cbElements == 0) return false;
    count = 1;
    for (USHORT d = 0; d < psa->cDims; ++d) {
        const uint64_t elements = psa->rgsabound[d].cElements;
        // The guard runs before each multiply. For example, with count = 65536 and elements =
        // 65536, the product is 2^32, which exceeds the limit, so the shape is rejected before
        // multiplying.
        if (elements != 0 && count > kMaxDataBytes / elements) return false;
        count *= elements;
    }
    return count * psa->cbElements <= kMaxDataBytes;  // count <= 2^31: no overflow
}

// Byte offset of the element at rgIndices (dimension 1 first, varying fastest).
HRESULT elementOffset(const SAFEARRAY* psa, const LONG* rgIndices, size_t& offset) {
    if (rgIndices == nullptr) return E_INVALIDARG;
    uint64_t count = 0;
    // A rejected shape, including cbElements 0, makes every index lookup fail.
    if (!countElements(psa, count)) return E_INVALIDARG;  // bounds the arithmetic below
    uint64_t index = 0;
    uint64_t stride = 1;
    for (USHORT k = 0; k < psa->cDims; ++k) {
        // Index k walks dimension k+1, which is stored at slot cDims - 1 - k. With bounds {3, 0}
        // and {4, 1} and indices {2, 3}: index = 2, stride = 3, then index += 2 * 3, giving 8.
        // With 4-byte elements the offset is 32.
        const SAFEARRAYBOUND& bound = psa->rgsabound[psa->cDims - 1 - k];
        const int64_t position = static_cast<int64_t>(rgIndices[k]) - bound.lLbound;
        if (position < 0 || position >= static_cast<int64_t>(bound.cElements))
            return DISP_E_BADINDEX;
        index += static_cast<uint64_t>(position) * stride;
        stride *= bound.cElements;
    }
    offset = static_cast<size_t>(index * psa->cbElements);
    return S_OK;
}

bool holdsInterfaces(const SAFEARRAY* psa) {
    // Called only after the BSTR and VARIANT flags have been checked, so it picks out arrays of
    // raw interface pointers.
    return (psa->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) != 0;
}

// Releases what the elements own and zeroes them.
void destroyElements(SAFEARRAY* psa) {
    uint64_t count = 0;
    if (psa->pvData == nullptr || !countElements(psa, count)) return;
    if ((psa->fFeatures & FADF_BSTR) != 0) {
        auto* elements = static_cast<BSTR*>(psa->pvData);
        for (uint64_t i = 0; i < count; ++i) SysFreeString(elements[i]);
    } else if ((psa->fFeatures & FADF_VARIANT) != 0) {
        auto* elements = static_cast<VARIANT*>(psa->pvData);
        for (uint64_t i = 0; i < count; ++i) VariantClear(&elements[i]);
    } else if (holdsInterfaces(psa)) {
        auto* elements = static_cast<IUnknown**>(psa->pvData);
        for (uint64_t i = 0; i < count; ++i)
            if (elements[i] != nullptr) elements[i]->Release();
    }
    // Zeroing leaves null pointers and VT_EMPTY variants, so nothing dangles if the elements are
    // read or destroyed again.
    std::memset(psa->pvData, 0, static_cast<size_t>(count * psa->cbElements));
}

BSTR copyBstr(BSTR source) {
    // Copies by byte length, so embedded nulls and odd-length strings are kept.
    return SysAllocStringByteLen(reinterpret_cast<const char*>(source), SysStringByteLen(source));
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* rgsabound) {
    const ULONG elementSize = elementSizeOf(vt);
    // elementSizeOf returns 0 for any type it does not list, so only those element types can be
    // created here; for example, VT_RECORD gives a null result.
    if (elementSize == 0 || cDims == 0 || cDims > kMaxDimensions || rgsabound == nullptr)
        return nullptr;
    // bytes starts at the element size and is multiplied by each dimension's count. For example,
    // VT_I4 with bounds {10, 0} and {20, 1} gives 4 * 10 * 20 = 800. Checking after each multiply
    // stops the total before it can wrap, because each factor fits in 32 bits.
    uint64_t bytes = elementSize;
    for (UINT d = 0; d < cDims; ++d) {
        const int64_t upper = static_cast<int64_t>(rgsabound[d].lLbound) +
                              static_cast<int64_t>(rgsabound[d].cElements) - 1;
        // The last index must fit in a LONG so that SafeArrayGetUBound can report it. For example,
        // lLbound = INT32_MAX with cElements = 2 gives upper = INT32_MAX + 1, and the call fails.
        if (upper > INT32_MAX) return nullptr;
        bytes *= rgsabound[d].cElements;
        if (bytes > kMaxDataBytes) return nullptr;
    }
    SAFEARRAY* psa = allocateDescriptor(cDims);
    if (psa == nullptr) return nullptr;
    psa->fFeatures = FADF_HAVEVARTYPE | elementKindFlag(vt);
    psa->cbElements = elementSize;
    // Bounds are reversed on the way in: caller dimension 1 (rgsabound[0]) is stored in the last
    // descriptor slot.
    for (UINT d = 0; d < cDims; ++d) psa->rgsabound[cDims - 1 - d] = rgsabound[d];
    storeVartype(psa, vt);
    // A dimension with zero elements makes bytes 0, so the array is valid but pvData stays null.
    if (bytes > 0) {
        psa->pvData = std::calloc(1, static_cast<size_t>(bytes));
        if (psa->pvData == nullptr) {
            // The descriptor block begins before psa, so it must be freed through prefixOf.
            std::free(prefixOf(psa));
            return nullptr;
        }
    }
    return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements) {
    // The SAFEARRAYBOUND field order is {cElements, lLbound}, the reverse of this function's
    // parameters.
    const SAFEARRAYBOUND bound = {cElements, lLbound};
    return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa) {
    if (psa == nullptr) return S_OK;
    // An array with outstanding SafeArrayLock or SafeArrayAccessData calls is left untouched until
    // every one of them is undone.
    if (psa->cLocks > 0) return DISP_E_ARRAYISLOCKED;
    // Owned BSTRs, VARIANTs and interface pointers are released even when the data block itself
    // belongs to someone else.
    destroyElements(psa);
    if ((psa->fFeatures & kNotOwnedFlags) == 0) std::free(psa->pvData);
    psa->pvData = nullptr;
    // The descriptor is kept when it lives inside another object (FADF_EMBEDDED) or in caller
    // storage (FADF_AUTO).
    if ((psa->fFeatures & (FADF_AUTO | FADF_EMBEDDED)) == 0) std::free(prefixOf(psa));
    return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* psa) { return psa != nullptr ? psa->cDims : 0; }

UINT SafeArrayGetElemsize(SAFEARRAY* psa) { return psa != nullptr ? psa->cbElements : 0; }

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound) {
    if (psa == nullptr || plLbound == nullptr) return E_INVALIDARG;
    if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
    *plLbound = psa->rgsabound[psa->cDims - nDim].lLbound;
    return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound) {
    if (psa == nullptr || plUbound == nullptr) return E_INVALIDARG;
    if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
    const SAFEARRAYBOUND& bound = psa->rgsabound[psa->cDims - nDim];
    *plUbound = static_cast<LONG>(static_cast<int64_t>(bound.lLbound) + bound.cElements - 1);
    return S_OK;
}

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt) {
    if (psa == nullptr || pvt == nullptr) return E_INVALIDARG;
    // With FADF_HAVEVARTYPE, the type comes from the last 4 bytes of the prefix, the same spot
    // storeVartype wrote to.
    if ((psa->fFeatures & FADF_HAVEVARTYPE) != 0) {
        DWORD value;
        std::memcpy(&value, prefixOf(psa) + kDescriptorPrefix - sizeof value, sizeof value);
        *pvt = static_cast<VARTYPE>(value);
    } else if ((psa->fFeatures & FADF_BSTR) != 0) {
        *pvt = VT_BSTR;
    } else if ((psa->fFeatures & FADF_VARIANT) != 0) {
        *pvt = VT_VARIANT;
    } else if ((psa->fFeatures & FADF_DISPATCH) != 0) {
        *pvt = VT_DISPATCH;
    } else if ((psa->fFeatures & FADF_UNKNOWN) != 0) {
        *pvt = VT_UNKNOWN;
    } else {
        // Without a stored type or kind flag, plain numeric arrays made elsewhere cannot be told
        // apart by element size, so the call fails.
        return E_INVALIDARG;
    }
    return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* psa) {
    if (psa == nullptr) return E_INVALIDARG;
    // The lock count is capped at 0xFFFF; beyond that, locking fails rather than counting further.
    if (psa->cLocks >= kMaxLocks) return E_UNEXPECTED;
    ++psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* psa) {
    if (psa == nullptr) return E_INVALIDARG;
    if (psa->cLocks == 0) return E_UNEXPECTED;
    --psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData) {
    if (psa == nullptr || ppvData == nullptr) return E_INVALIDARG;
    // Access takes a lock, so SafeArrayDestroy refuses the array until SafeArrayUnaccessData
    // releases it.
    const HRESULT hr = SafeArrayLock(psa);
    if (FAILED(hr)) return hr;
    *ppvData = psa->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa) { return SafeArrayUnlock(psa); }

HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, const LONG* rgIndices, void** ppvData) {
    if (psa == nullptr || ppvData == nullptr) return E_INVALIDARG;
    size_t offset = 0;
    // When the array has no elements, every index fails here with DISP_E_BADINDEX, because each
    // position must be below a cElements of 0.
    const HRESULT hr = elementOffset(psa, rgIndices, offset);
    if (FAILED(hr)) return hr;
    // The returned pointer points into the array's own data; no lock is taken for it.
    if (psa->pvData == nullptr) return E_UNEXPECTED;
    *ppvData = static_cast<char*>(psa->pvData) + offset;
    return S_OK;
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, const LONG* rgIndices, void* pv) {
    void* element = nullptr;
    HRESULT hr = SafeArrayPtrOfIndex(psa, rgIndices, &element);
    if (FAILED(hr)) return hr;
    if ((psa->fFeatures & FADF_BSTR) != 0) {
        auto source = static_cast<BSTR>(pv);
        BSTR copy = nullptr;
        // The new string is copied before the old one is freed, so a failed allocation leaves the
        // element unchanged. A null source stores null.
        if (source != nullptr && (copy = copyBstr(source)) == nullptr) return E_OUTOFMEMORY;
        BSTR* slot = static_cast<BSTR*>(element);
        SysFreeString(*slot);
        *slot = copy;
    } else if ((psa->fFeatures & FADF_VARIANT) != 0) {
        if (pv == nullptr) return E_INVALIDARG;
        // VariantCopy copies in full before it clears the old element.
        return VariantCopy(static_cast<VARIANT*>(element), static_cast<const VARIANT*>(pv));
    } else if (holdsInterfaces(psa)) {
        auto* source = static_cast<IUnknown*>(pv);
        // AddRef happens before the old pointer is released. If pv already holds the same object,
        // its count goes up and then down, and it is never freed in between.
        if (source != nullptr) source->AddRef();
        IUnknown** slot = static_cast<IUnknown**>(element);
        IUnknown* old = *slot;
        *slot = source;
        if (old != nullptr) old->Release();
    } else if ((psa->fFeatures & FADF_RECORD) != 0) {
        // Record arrays would need IRecordInfo to copy their elements, so they are refused.
        return DISP_E_BADVARTYPE;
    } else {
        if (pv == nullptr) return E_INVALIDARG;
        // Plain elements are copied byte for byte, cbElements bytes from pv.
        std::memcpy(element, pv, psa->cbElements);
    }
    return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* psa, const LONG* rgIndices, void* pv) {
    if (pv == nullptr) return E_INVALIDARG;
    void* element = nullptr;
    HRESULT hr = SafeArrayPtrOfIndex(psa, rgIndices, &element);
    if (FAILED(hr)) return hr;
    if ((psa->fFeatures & FADF_BSTR) != 0) {
        // The caller receives its own copy: a BSTR it must free, a VARIANT it must clear, or an
        // interface it must Release.
        BSTR source = *static_cast<BSTR*>(element);
        BSTR copy = nullptr;
        if (source != nullptr && (copy = copyBstr(source)) == nullptr) return E_OUTOFMEMORY;
        *static_cast<BSTR*>(pv) = copy;
    } else if ((psa->fFeatures & FADF_VARIANT) != 0) {
        // The destination is taken as uninitialised: it is not cleared first.
        VARIANT copy;
        VariantInit(&copy);
        // The copy is made into a local first, so pv is written only when VariantCopy succeeds.
        hr = VariantCopy(&copy, static_cast<const VARIANT*>(element));
        if (FAILED(hr)) return hr;
        *static_cast<VARIANT*>(pv) = copy;
    } else if (holdsInterfaces(psa)) {
        IUnknown* source = *static_cast<IUnknown**>(element);
        if (source != nullptr) source->AddRef();
        *static_cast<IUnknown**>(pv) = source;
    } else if ((psa->fFeatures & FADF_RECORD) != 0) {
        return DISP_E_BADVARTYPE;
    } else {
        std::memcpy(pv, element, psa->cbElements);
    }
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut) {
    if (ppsaOut == nullptr) return E_INVALIDARG;
    *ppsaOut = nullptr;
    if (psa == nullptr) return S_OK;
    if ((psa->fFeatures & FADF_RECORD) != 0) return DISP_E_BADVARTYPE;
    uint64_t count = 0;
    if (!countElements(psa, count)) return E_INVALIDARG;
    SAFEARRAY* copy = allocateDescriptor(psa->cDims);
    if (copy == nullptr) return E_OUTOFMEMORY;
    // The copy always owns its memory, so the flags that mark memory as not ours are dropped, and
    // SafeArrayDestroy will free both blocks.
    copy->fFeatures = psa->fFeatures & ~kNotOwnedFlags;
    copy->cbElements = psa->cbElements;
    std::memcpy(copy->rgsabound, psa->rgsabound, psa->cDims * sizeof(SAFEARRAYBOUND));
    // The prefix holds the stored element type or IID, so copying all 16 bytes carries that over
    // to the new array.
    if ((psa->fFeatures & (FADF_HAVEVARTYPE | FADF_HAVEIID)) != 0)
        std::memcpy(prefixOf(copy), prefixOf(psa), kDescriptorPrefix);
    const size_t bytes = static_cast<size_t>(count * psa->cbElements);
    // An array with a zero-sized dimension is copied as a descriptor only, with pvData left null,
    // like SafeArrayCreate.
    if (bytes == 0) {
        *ppsaOut = copy;
        return S_OK;
    }
    if (psa->pvData == nullptr) {  // a shape with elements but no data: not a usable array
        // SafeArrayDestroy is safe on the partly built copy: it has pvData null and no locks, so
        // only the descriptor is freed.
        SafeArrayDestroy(copy);
        return E_UNEXPECTED;
    }
    // The data block starts zeroed, so elements not yet copied are null BSTRs or VT_EMPTY VARIANTs
    // that cleanup can release.
    copy->pvData = std::calloc(1, bytes);
    if (copy->pvData == nullptr) {
        SafeArrayDestroy(copy);
        return E_OUTOFMEMORY;
    }
    HRESULT hr = S_OK;
    if ((psa->fFeatures & FADF_BSTR) != 0) {
        const auto* from = static_cast<const BSTR*>(psa->pvData);
        auto* to = static_cast<BSTR*>(copy->pvData);
        // The loop stops at the first failed allocation. The strings already copied are freed when
        // the copy is destroyed below.
        for (uint64_t i = 0; i < count && SUCCEEDED(hr); ++i)
            if (from[i] != nullptr && (to[i] = copyBstr(from[i])) == nullptr) hr = E_OUTOFMEMORY;
    } else if ((psa->fFeatures & FADF_VARIANT) != 0) {
        const auto* from = static_cast<const VARIANT*>(psa->pvData);
        auto* to = static_cast<VARIANT*>(copy->pvData);
        for (uint64_t i = 0; i < count && SUCCEEDED(hr); ++i) hr = VariantCopy(&to[i], &from[i]);
    } else {
        // Interface arrays are copied as raw pointers first; each non-null pointer then gets one
        // AddRef, because the copy holds its own reference.
        std::memcpy(copy->pvData, psa->pvData, bytes);
        if (holdsInterfaces(psa)) {
            auto* to = static_cast<IUnknown**>(copy->pvData);
            for (uint64_t i = 0; i < count; ++i)
                if (to[i] != nullptr) to[i]->AddRef();
        }
    }
    if (FAILED(hr)) {
        SafeArrayDestroy(copy);
        return hr;
    }
    *ppsaOut = copy;
    return S_OK;
}
