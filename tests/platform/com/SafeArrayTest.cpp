// Tests of SAFEARRAY: shape and bounds, element copies and ownership, bounds checks that change
// nothing, locking, several dimensions, and copies.
#include "tests/platform/com/ComTestSupport.h"

#include "platform/com/ComPtr.h"
#include "platform/com/OrvaneCom.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace orvane::com;
using namespace orvane::com::testing;

TEST(SafeArray, VectorShapeAndScalarElements) {
    // Lower bound 1 with three elements gives indices 1 to 3.
    SAFEARRAY* psa = SafeArrayCreateVector(VT_I4, 1, 3);
    ASSERT_NE(psa, nullptr);
    EXPECT_EQ(SafeArrayGetDim(psa), 1u);
    EXPECT_EQ(SafeArrayGetElemsize(psa), 4u);
    LONG bound = 0;
    EXPECT_EQ(SafeArrayGetLBound(psa, 1, &bound), S_OK);
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(SafeArrayGetUBound(psa, 1, &bound), S_OK);
    EXPECT_EQ(bound, 3);
    // Dimension numbers start at 1, so 0 and 2 are outside a vector.
    EXPECT_EQ(SafeArrayGetLBound(psa, 2, &bound), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayGetUBound(psa, 0, &bound), DISP_E_BADINDEX);
    VARTYPE vt = VT_EMPTY;
    EXPECT_EQ(SafeArrayGetVartype(psa, &vt), S_OK);
    EXPECT_EQ(vt, VT_I4);

    for (LONG i = 1; i <= 3; ++i) {
        LONG value = i * 10;
        ASSERT_EQ(SafeArrayPutElement(psa, &i, &value), S_OK);
    }
    LONG index = 2, value = 0;
    ASSERT_EQ(SafeArrayGetElement(psa, &index, &value), S_OK);
    EXPECT_EQ(value, 20);
    void* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(psa, &data), S_OK);
    // The lower bound is 1, so data[2] is index 3, which holds 30.
    EXPECT_EQ(static_cast<LONG*>(data)[2], 30);
    EXPECT_EQ(SafeArrayUnaccessData(psa), S_OK);
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);

    // An empty vector has bounds that describe no element.
    SAFEARRAY* empty = SafeArrayCreateVector(VT_R8, 0, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SafeArrayGetUBound(empty, 1, &bound), S_OK);
    // Zero elements from lower bound 0 give an upper bound of -1.
    EXPECT_EQ(bound, -1);
    index = 0;
    EXPECT_EQ(SafeArrayGetElement(empty, &index, &value), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayDestroy(empty), S_OK);
}

TEST(SafeArray, OutOfBoundsWritesReturnBadIndexAndChangeNothing) {
    SAFEARRAY* psa = SafeArrayCreateVector(VT_BSTR, 0, 2);
    BSTR first = SysAllocString(u"first");
    LONG index = 0;
    ASSERT_EQ(SafeArrayPutElement(psa, &index, first), S_OK);
    BSTR other = SysAllocString(u"other");
    for (LONG bad : {-1, 2, 1000000}) {
        EXPECT_EQ(SafeArrayPutElement(psa, &bad, other), DISP_E_BADINDEX) << bad;
        // The value 0x1 is only a marker that is never dereferenced. It stays put, showing a
        // failed read writes nothing.
        BSTR read = reinterpret_cast<BSTR>(0x1);
        EXPECT_EQ(SafeArrayGetElement(psa, &bad, &read), DISP_E_BADINDEX);
        EXPECT_EQ(read, reinterpret_cast<BSTR>(0x1));
    }
    BSTR* elements = static_cast<BSTR*>(psa->pvData);
    EXPECT_EQ(utf8(elements[0]), "first");
    // Element 1 was never written, so it is still the null BSTR the array started with.
    EXPECT_EQ(elements[1], nullptr);
    SysFreeString(other);
    SysFreeString(first);
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}

TEST(SafeArray, BstrAndVariantElementsAreCopiedDeeply) {
    SAFEARRAY* strings = SafeArrayCreateVector(VT_BSTR, 0, 1);
    LONG index = 0;
    BSTR text = SysAllocString(u"stored");
    ASSERT_EQ(SafeArrayPutElement(strings, &index, text), S_OK);
    SysFreeString(text);  // the array holds its own copy
    BSTR read = nullptr;
    ASSERT_EQ(SafeArrayGetElement(strings, &index, &read), S_OK);
    EXPECT_EQ(utf8(read), "stored");
    // Reading returns a new copy, not the stored pointer, so the caller frees it.
    EXPECT_NE(read, static_cast<BSTR*>(strings->pvData)[0]);
    SysFreeString(read);
    text = SysAllocString(u"replaced");  // the old element is freed on replacement
    ASSERT_EQ(SafeArrayPutElement(strings, &index, text), S_OK);
    SysFreeString(text);
    EXPECT_EQ(SafeArrayDestroy(strings), S_OK);

    ComPtr<PlainObject> object = makeComObject<PlainObject>();
    SAFEARRAY* variants = SafeArrayCreateVector(VT_VARIANT, 0, 2);
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_UNKNOWN;
    value.punkVal = object.get();
    ASSERT_EQ(SafeArrayPutElement(variants, &index, &value), S_OK);
    // Storing a VT_UNKNOWN VARIANT adds a reference, reading one adds another, and destroying the
    // array releases the array's.
    EXPECT_EQ(referenceCount(object.get()), 2u);
    VARIANT out;
    ASSERT_EQ(SafeArrayGetElement(variants, &index, &out), S_OK);
    EXPECT_EQ(out.punkVal, object.get());
    EXPECT_EQ(referenceCount(object.get()), 3u);
    VariantClear(&out);
    EXPECT_EQ(SafeArrayDestroy(variants), S_OK);
    EXPECT_EQ(referenceCount(object.get()), 1u);
}

TEST(SafeArray, InterfaceElementsAreCounted) {
    ComPtr<PlainObject> first = makeComObject<PlainObject>();
    ComPtr<PlainObject> second = makeComObject<PlainObject>();
    SAFEARRAY* psa = SafeArrayCreateVector(VT_UNKNOWN, 0, 1);
    VARTYPE vt = VT_EMPTY;
    EXPECT_EQ(SafeArrayGetVartype(psa, &vt), S_OK);
    EXPECT_EQ(vt, VT_UNKNOWN);
    LONG index = 0;
    ASSERT_EQ(SafeArrayPutElement(psa, &index, static_cast<IUnknown*>(first.get())), S_OK);
    EXPECT_EQ(referenceCount(first.get()), 2u);
    ASSERT_EQ(SafeArrayPutElement(psa, &index, static_cast<IUnknown*>(second.get())), S_OK);
    // Replacing an interface element releases the old one and adds a reference to the new one.
    EXPECT_EQ(referenceCount(first.get()), 1u);
    EXPECT_EQ(referenceCount(second.get()), 2u);
    IUnknown* read = nullptr;
    ASSERT_EQ(SafeArrayGetElement(psa, &index, &read), S_OK);
    EXPECT_EQ(read, static_cast<IUnknown*>(second.get()));
    read->Release();
    SAFEARRAY* copy = nullptr;
    ASSERT_EQ(SafeArrayCopy(psa, &copy), S_OK);
    // Copying the array adds a reference for each interface element it holds.
    EXPECT_EQ(referenceCount(second.get()), 3u);
    EXPECT_EQ(SafeArrayDestroy(copy), S_OK);
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
    EXPECT_EQ(referenceCount(second.get()), 1u);
}

TEST(SafeArray, LockedArraysCannotBeDestroyed) {
    SAFEARRAY* psa = SafeArrayCreateVector(VT_UI1, 0, 4);
    // Unlocking an array that holds no lock is refused.
    EXPECT_EQ(SafeArrayUnlock(psa), E_UNEXPECTED);
    ASSERT_EQ(SafeArrayLock(psa), S_OK);
    void* data = nullptr;
    // Access also takes a lock, which brings the count to two.
    ASSERT_EQ(SafeArrayAccessData(psa, &data), S_OK);  // a second lock
    EXPECT_EQ(psa->cLocks, 2u);
    EXPECT_EQ(SafeArrayDestroy(psa), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(SafeArrayUnaccessData(psa), S_OK);
    // One lock is still held after unaccess, so destroy is still refused.
    EXPECT_EQ(SafeArrayDestroy(psa), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(SafeArrayUnlock(psa), S_OK);
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}

TEST(SafeArray, SeveralDimensionsWithTheFirstVaryingFastest) {
    // Dimension 1: indices 0..1; dimension 2: indices 10..12.
    const SAFEARRAYBOUND bounds[] = {{2, 0}, {3, 10}};
    SAFEARRAY* psa = SafeArrayCreate(VT_I2, 2, bounds);
    ASSERT_NE(psa, nullptr);
    EXPECT_EQ(SafeArrayGetDim(psa), 2u);
    // The descriptor stores bounds in reverse, so rgsabound[1] describes dimension 1, which has 2
    // elements.
    EXPECT_EQ(psa->rgsabound[1].cElements, 2u);  // the descriptor lists the last dimension first
    LONG bound = 0;
    EXPECT_EQ(SafeArrayGetLBound(psa, 2, &bound), S_OK);
    EXPECT_EQ(bound, 10);
    EXPECT_EQ(SafeArrayGetUBound(psa, 2, &bound), S_OK);
    EXPECT_EQ(bound, 12);
    EXPECT_EQ(SafeArrayGetUBound(psa, 1, &bound), S_OK);
    EXPECT_EQ(bound, 1);

    for (LONG j = 10; j <= 12; ++j) {
        for (LONG i = 0; i <= 1; ++i) {
            const LONG indices[] = {i, j};
            // Each value encodes its index as i*100+j, so where it lands shows the memory order.
            SHORT value = static_cast<SHORT>(i * 100 + j);
            ASSERT_EQ(SafeArrayPutElement(psa, indices, &value), S_OK);
        }
    }
    const SHORT* data = static_cast<const SHORT*>(psa->pvData);
    // The first index varies fastest: data[0] is (0,10), data[1] is (1,10), data[2] is (0,11), and
    // data[5] is (1,12).
    EXPECT_EQ(data[0], 10);
    EXPECT_EQ(data[1], 110);
    EXPECT_EQ(data[2], 11);
    EXPECT_EQ(data[5], 112);
    const LONG element[] = {1, 11};
    void* pointer = nullptr;
    ASSERT_EQ(SafeArrayPtrOfIndex(psa, element, &pointer), S_OK);
    // The offset of (1,11) is (1-0) + (11-10)*2 = 3.
    EXPECT_EQ(pointer, &data[3]);
    // Each pair is out of range in exactly one dimension, at one of its two ends.
    const std::pair<LONG, LONG> outside[] = {{2, 10}, {0, 13}, {-1, 11}, {0, 9}};
    for (const auto& bad : outside) {
        const LONG indices[] = {bad.first, bad.second};
        EXPECT_EQ(SafeArrayPtrOfIndex(psa, indices, &pointer), DISP_E_BADINDEX);
    }
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}

TEST(SafeArray, CopiesAreIndependent) {
    // Lower bound 5 with two elements gives indices 5 and 6, so index 6 is the second.
    SAFEARRAY* psa = SafeArrayCreateVector(VT_BSTR, 5, 2);
    LONG index = 6;
    BSTR text = SysAllocString(u"original");
    SafeArrayPutElement(psa, &index, text);
    SysFreeString(text);
    SAFEARRAY* copy = nullptr;
    ASSERT_EQ(SafeArrayCopy(psa, &copy), S_OK);
    ASSERT_NE(copy, nullptr);
    // Destroying the original before reading the copy shows the copy owns its own strings.
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
    LONG bound = 0;
    EXPECT_EQ(SafeArrayGetLBound(copy, 1, &bound), S_OK);
    EXPECT_EQ(bound, 5);
    VARTYPE vt = VT_EMPTY;
    EXPECT_EQ(SafeArrayGetVartype(copy, &vt), S_OK);
    EXPECT_EQ(vt, VT_BSTR);
    BSTR read = nullptr;
    ASSERT_EQ(SafeArrayGetElement(copy, &index, &read), S_OK);
    EXPECT_EQ(utf8(read), "original");
    SysFreeString(read);
    EXPECT_EQ(SafeArrayDestroy(copy), S_OK);
    // Copying a null array succeeds and yields null.
    EXPECT_EQ(SafeArrayCopy(nullptr, &copy), S_OK);
    EXPECT_EQ(copy, nullptr);
}

TEST(SafeArray, RefusesShapesItCannotHold) {
    const SAFEARRAYBOUND one = {1, 0};
    // Element types the array cannot hold are refused, as are zero dimensions and missing bounds.
    EXPECT_EQ(SafeArrayCreate(VT_EMPTY, 1, &one), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_RECORD, 1, &one), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_I4, 0, &one), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_I4, 1, nullptr), nullptr);
    EXPECT_EQ(SafeArrayCreateVector(VT_VARIANT, 0, 0x40000000), nullptr);  // beyond 2 GiB
    const SAFEARRAYBOUND large[] = {{0x10000, 0}, {0x10000, 0}};
    // 65536 times 65536 one-byte elements totals 4 GiB, which is refused.
    EXPECT_EQ(SafeArrayCreate(VT_UI1, 2, large), nullptr);
    EXPECT_EQ(SafeArrayCreateVector(VT_I4, 0x7FFFFFFF, 2), nullptr);  // upper bound past LONG
    // Destroying null succeeds, and a null array has zero dimensions.
    EXPECT_EQ(SafeArrayDestroy(nullptr), S_OK);
    EXPECT_EQ(SafeArrayGetDim(nullptr), 0u);
}

}  // namespace
