// Tests of VariantInit, VariantClear, VariantCopy and VariantCopyInd: ownership of BSTRs,
// interfaces and arrays, references, and failures that must leave the destination alone.
#include "tests/platform/com/ComTestSupport.h"

#include "platform/com/ComPtr.h"
#include "platform/com/OrvaneCom.h"

#include <gtest/gtest.h>

namespace {

using namespace orvane::com;
using namespace orvane::com::testing;

// Returns a VT_BSTR variant that owns a new copy of text, so every variant made here must end in
// VariantClear or be used as a VariantCopy destination, which releases the old string.
VARIANT bstrVariant(const char16_t* text) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
    return v;
}

TEST(Variant, ClearReleasesWhatTheVariantOwns) {
    ComPtr<PlainObject> object = makeComObject<PlainObject>();
    VARIANT v;
    VariantInit(&v);
    // punkVal is only a raw pointer, so the explicit AddRef gives the variant its own reference:
    // the count goes from 1, held by object, to 2, and VariantClear must bring it back to 1.
    v.vt = VT_UNKNOWN;
    v.punkVal = object.get();
    object->AddRef();
    EXPECT_EQ(referenceCount(object.get()), 2u);
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);
    EXPECT_EQ(referenceCount(object.get()), 1u);

    // A BSTR and an array of BSTRs are freed (LeakSanitizer would report them otherwise).
    VARIANT text = bstrVariant(u"owned");
    EXPECT_EQ(VariantClear(&text), S_OK);
    VARIANT array;
    VariantInit(&array);
    array.vt = VT_ARRAY | VT_BSTR;
    array.parray = SafeArrayCreateVector(VT_BSTR, 0, 2);
    LONG index = 0;
    // The null element checks that clearing the array copes with an empty BSTR slot.
    ASSERT_EQ(SafeArrayPutElement(array.parray, &index, nullptr), S_OK);  // a null BSTR
    index = 1;
    BSTR element = SysAllocString(u"element");
    ASSERT_EQ(SafeArrayPutElement(array.parray, &index, element), S_OK);
    // Freeing element right after the put relies on the array keeping its own copy, so that copy
    // is the one VariantClear must free.
    SysFreeString(element);
    EXPECT_EQ(VariantClear(&array), S_OK);
}

TEST(Variant, ClearOfAReferenceFreesNothing) {
    BSTR text = SysAllocString(u"kept");
    VARIANT reference;
    VariantInit(&reference);
    // The by-reference variant points at a string the test owns, so clearing may only reset vt;
    // the test itself frees text afterwards.
    reference.vt = VT_BSTR | VT_BYREF;
    reference.pbstrVal = &text;
    EXPECT_EQ(VariantClear(&reference), S_OK);
    EXPECT_EQ(reference.vt, VT_EMPTY);
    EXPECT_EQ(std::u16string_view(text), u"kept");
    SysFreeString(text);
}

TEST(Variant, ClearRefusesUnknownTypesAndLockedArrays) {
    VARIANT v;
    VariantInit(&v);
    // Each type in the list must be refused with vt left unchanged, which is why the one variant
    // can be reused on every pass of the loop.
    for (VARTYPE bad : {VARTYPE(VT_RECORD), VARTYPE(0x7F), VARTYPE(VT_VARIANT),
                        VARTYPE(VT_EMPTY | VT_BYREF), VARTYPE(VT_I4 | VT_VECTOR)}) {
        v.vt = bad;
        EXPECT_EQ(VariantClear(&v), DISP_E_BADVARTYPE) << bad;
        EXPECT_EQ(v.vt, bad);
    }
    v.vt = VT_ARRAY | VT_I4;
    v.parray = SafeArrayCreateVector(VT_I4, 0, 1);
    // While the array is locked, VariantClear must refuse and keep the variant as it was; once the
    // array is unlocked, the same variant clears normally.
    ASSERT_EQ(SafeArrayLock(v.parray), S_OK);
    EXPECT_EQ(VariantClear(&v), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(v.vt, VT_ARRAY | VT_I4);
    ASSERT_EQ(SafeArrayUnlock(v.parray), S_OK);
    EXPECT_EQ(VariantClear(&v), S_OK);
}

TEST(Variant, CopyIsDeep) {
    VARIANT source = bstrVariant(u"text");
    VARIANT copy = bstrVariant(u"old value, released by the copy");
    ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
    EXPECT_EQ(copy.vt, VT_BSTR);
    // Different pointers, and the text surviving VariantClear(&source), show that the copy owns a
    // string of its own.
    EXPECT_NE(copy.bstrVal, source.bstrVal);
    EXPECT_EQ(utf8(copy.bstrVal), "text");
    VariantClear(&source);
    EXPECT_EQ(utf8(copy.bstrVal), "text");
    VariantClear(&copy);

    ComPtr<PlainObject> object = makeComObject<PlainObject>();
    VARIANT unknown;
    VariantInit(&unknown);
    // unknown holds no reference of its own and is never cleared; only the copy adds one, taking
    // the count from 1 to 2 and back to 1 on clearing.
    unknown.vt = VT_UNKNOWN;
    unknown.punkVal = object.get();
    VARIANT unknownCopy;
    VariantInit(&unknownCopy);
    ASSERT_EQ(VariantCopy(&unknownCopy, &unknown), S_OK);
    EXPECT_EQ(unknownCopy.punkVal, object.get());
    EXPECT_EQ(referenceCount(object.get()), 2u);
    VariantClear(&unknownCopy);
    EXPECT_EQ(referenceCount(object.get()), 1u);

    VARIANT array;
    VariantInit(&array);
    array.vt = VT_ARRAY | VT_I4;
    array.parray = SafeArrayCreateVector(VT_I4, 0, 1);
    VARIANT arrayCopy;
    VariantInit(&arrayCopy);
    ASSERT_EQ(VariantCopy(&arrayCopy, &array), S_OK);
    // An array copy gets its own SAFEARRAY, so both variants are cleared separately.
    EXPECT_NE(arrayCopy.parray, array.parray);
    VariantClear(&array);
    VariantClear(&arrayCopy);

    DECIMAL decimal = {};
    decimal.scale = 2;
    decimal.Lo64 = 12345;
    VARIANT decimalSource;
    // vt is set after decVal because, in the standard VARIANT layout, the DECIMAL overlays the vt
    // field; the reverse order would overwrite it.
    decimalSource.decVal = decimal;
    decimalSource.vt = VT_DECIMAL;
    VARIANT decimalCopy;
    VariantInit(&decimalCopy);
    // 12345 with scale 2 stands for 123.45; both fields must come through the copy by value.
    ASSERT_EQ(VariantCopy(&decimalCopy, &decimalSource), S_OK);
    EXPECT_EQ(decimalCopy.vt, VT_DECIMAL);
    EXPECT_EQ(decimalCopy.decVal.scale, 2);
    EXPECT_EQ(decimalCopy.decVal.Lo64, 12345u);
}

TEST(Variant, FailedCopyLeavesTheDestinationAlone) {
    VARIANT destination = bstrVariant(u"keep");
    VARIANT bad;
    VariantInit(&bad);
    bad.vt = 0x7F;
    // The bad source type must be rejected before the destination's BSTR is released, so "keep" is
    // still readable afterwards.
    EXPECT_EQ(VariantCopy(&destination, &bad), DISP_E_BADVARTYPE);
    EXPECT_EQ(utf8(destination.bstrVal), "keep");
    // Copying a variant onto itself must not free the string it is about to copy.
    EXPECT_EQ(VariantCopy(&destination, &destination), S_OK);
    EXPECT_EQ(utf8(destination.bstrVal), "keep");
    VariantClear(&destination);
}

TEST(Variant, CopyIndFollowsReferences) {
    LONG number = 42;
    VARIANT reference;
    VariantInit(&reference);
    reference.vt = VT_I4 | VT_BYREF;
    reference.plVal = &number;
    VARIANT value;
    VariantInit(&value);
    // The reference is followed, so value holds 42 by value rather than a pointer to number.
    ASSERT_EQ(VariantCopyInd(&value, &reference), S_OK);
    EXPECT_EQ(describeVariant(value), "I4:42");

    BSTR text = SysAllocString(u"referenced");
    reference.vt = VT_BSTR | VT_BYREF;
    reference.pbstrVal = &text;
    ASSERT_EQ(VariantCopyInd(&value, &reference), S_OK);
    // The referenced BSTR is copied into a new allocation, and text stays owned by the test.
    EXPECT_NE(value.bstrVal, text);
    EXPECT_EQ(utf8(value.bstrVal), "referenced");

    // A reference to a variant is followed once; a reference to a reference is refused.
    VARIANT inner = bstrVariant(u"inner");
    reference.vt = VT_VARIANT | VT_BYREF;
    reference.pvarVal = &inner;
    ASSERT_EQ(VariantCopyInd(&value, &reference), S_OK);
    EXPECT_EQ(utf8(value.bstrVal), "inner");
    VARIANT innerReference;
    innerReference.vt = VT_BSTR | VT_BYREF;
    innerReference.pbstrVal = &text;
    reference.pvarVal = &innerReference;
    // innerReference needs no VariantInit because only vt and pbstrVal are read; the refusal
    // leaves value still holding "inner".
    EXPECT_EQ(VariantCopyInd(&value, &reference), E_INVALIDARG);
    EXPECT_EQ(utf8(value.bstrVal), "inner");

    // In place: the reference is replaced by its value.
    reference.vt = VT_BSTR | VT_BYREF;
    reference.pbstrVal = &text;
    // The source and destination are the same variant; afterwards it owns a copy of the string, so
    // clearing it on the next lines leaves text for the final SysFreeString.
    ASSERT_EQ(VariantCopyInd(&reference, &reference), S_OK);
    EXPECT_EQ(reference.vt, VT_BSTR);
    EXPECT_EQ(utf8(reference.bstrVal), "referenced");
    VariantClear(&reference);

    reference.vt = VT_I4 | VT_BYREF;
    reference.plVal = nullptr;
    // A by-reference variant with a null pointer is refused rather than followed.
    EXPECT_EQ(VariantCopyInd(&value, &reference), E_INVALIDARG);

    VariantClear(&inner);
    VariantClear(&value);
    SysFreeString(text);
}

}  // namespace
