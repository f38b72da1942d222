// Tests of RequestValues: copying the automation object's value array, rejecting arrays of
// another shape, and owning the copied variants (strings, interface references, references
// into the host's memory).

#include "automation/RequestValues.h"

#include "platform/com/BString.h"
#include "tests/support/DispatchArguments.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace orvane {
namespace {

using com::BString;

using testing::i4;

// A variant that lends `text` (not owned: do not clear it).
VARIANT borrowedString(const BString& text) {
    // VariantInit first, so every field besides vt and bstrVal is in a known state.
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = VT_BSTR;
    // The variant must not outlive `text`, which still owns the string.
    variant.bstrVal = text.get();
    return variant;
}

// A non-string variant is reported as a failure and yields an empty string. The caller's
// comparison then fails too, instead of reading the wrong union member.
std::u16string stringOf(const VARIANT& variant) {
    EXPECT_EQ(variant.vt, VT_BSTR);
    // The length comes from SysStringLen, so embedded nulls are kept.
    return variant.vt == VT_BSTR ? std::u16string(variant.bstrVal, SysStringLen(variant.bstrVal))
                                 : std::u16string();
}

// An array as the automation object keeps it: variants, bounds 0 to 19, all Empty.
struct ValueArray {
    // SafeArrayCreateVector zero-fills the data, and a zeroed VARIANT is VT_EMPTY.
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 20);
    ~ValueArray() { SafeArrayDestroy(array); }
    void put(LONG index, VARIANT variant) {
        // SafeArrayPutElement copies the variant into the array. The array therefore owns its own
        // string, even when the source is a borrowed string of a temporary BString.
        ASSERT_EQ(SafeArrayPutElement(array, &index, &variant), S_OK);
    }
};

// An object that only counts its references.
struct CountedObject final : IUnknown {
    // Starts at 1 for the stack owner. Nothing is freed at zero; the tests read the count
    // directly.
    ULONG references = 1;
    HRESULT QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++references; }
    ULONG Release() override { return --references; }
};

TEST(RequestValuesTest, NewValuesAreAllEmpty) {
    const RequestValues values;
    for (std::size_t index = 0; index < RequestValues::SlotCount; ++index)
        EXPECT_EQ(values.slot(index).vt, VT_EMPTY) << index;
}

// The source array and its strings are destroyed at the end of the block, so the checks after it
// pass only if copyOf made deep copies.
TEST(RequestValuesTest, CopyOfTakesEverySlotAndOutlivesTheArray) {
    RequestValues values;
    {
        ValueArray source;
        const BString total(u"Total");
        source.put(0, i4(125));
        source.put(10, borrowedString(total));
        source.put(9, i4(-1));
        source.put(19, borrowedString(BString(u"Последний")));
        values = RequestValues::copyOf(source.array);
    }
    EXPECT_EQ(values.value(0).vt, VT_I4);
    EXPECT_EQ(values.value(0).lVal, 125);
    // name(0) reads slot 10 and value(9) reads slot 9: value(i) is slot i and name(i) is slot i +
    // 10, for pairs 0 to 9.
    EXPECT_EQ(stringOf(values.name(0)), u"Total");
    EXPECT_EQ(values.value(9).lVal, -1);
    EXPECT_EQ(stringOf(values.slot(19)), u"Последний");
    EXPECT_EQ(values.value(1).vt, VT_EMPTY);
}

TEST(RequestValuesTest, ReferenceInTheArrayIsCopiedAsItsValue) {
    LONG hostNumber = 7;
    VARIANT reference;
    VariantInit(&reference);
    reference.vt = VT_BYREF | VT_I4;
    reference.plVal = &hostNumber;

    ValueArray source;
    source.put(3, reference);
    const RequestValues fromArray = RequestValues::copyOf(source.array);
    RequestValues fromSlot;
    fromSlot.setSlot(3, reference);
    // Changed after both copies were made; a copy that kept the reference would now read 8.
    hostNumber = 8;

    for (const RequestValues* values : {&fromArray, static_cast<const RequestValues*>(&fromSlot)}) {
        EXPECT_EQ(values->value(3).vt, VT_I4);
        EXPECT_EQ(values->value(3).lVal, 7);
    }
}

TEST(RequestValuesTest, ArraysOfAnotherShapeAreRejected) {
    struct Case {
        const char* what;
        SAFEARRAY* array;
    };
    // Each SAFEARRAYBOUND is {element count, lower bound}: a 20 by 2 array.
    SAFEARRAYBOUND twoDimensions[2] = {{20, 0}, {2, 0}};
    // Each case differs from the accepted shape (variants, one dimension, bounds 0 to 19) in one
    // way only.
    const Case cases[] = {
        {"null", nullptr},
        {"strings", SafeArrayCreateVector(VT_BSTR, 0, 20)},
        {"bounds 1 to 20", SafeArrayCreateVector(VT_VARIANT, 1, 20)},
        {"19 elements", SafeArrayCreateVector(VT_VARIANT, 0, 19)},
        {"21 elements", SafeArrayCreateVector(VT_VARIANT, 0, 21)},
        {"two dimensions", SafeArrayCreate(VT_VARIANT, 2, twoDimensions)},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(RequestValues::copyOf(c.array), std::invalid_argument) << c.what;
        SafeArrayDestroy(c.array);
    }
}

TEST(RequestValuesTest, CopiesAreIndependentAndMovesEmptyTheSource) {
    RequestValues original;
    original.setPair(2, i4(5), borrowedString(BString(u"Count")));

    RequestValues copy(original);
    // Different pointers: the copy holds its own duplicate of the string, not the original's.
    EXPECT_NE(copy.name(2).bstrVal, original.name(2).bstrVal);  // its own string
    EXPECT_EQ(stringOf(copy.name(2)), u"Count");

    original.setPair(2, i4(6), borrowedString(BString(u"Other")));
    EXPECT_EQ(copy.value(2).lVal, 5);
    EXPECT_EQ(stringOf(copy.name(2)), u"Count");

    RequestValues moved(std::move(copy));
    EXPECT_EQ(stringOf(moved.name(2)), u"Count");
    EXPECT_EQ(copy.name(2).vt, VT_EMPTY);  // NOLINT(bugprone-use-after-move): moved-from state

    // Copy assignment replaces the moved-into object's pair with the current pair of `original`,
    // "Other".
    moved = original;
    EXPECT_EQ(stringOf(moved.name(2)), u"Other");
}

TEST(RequestValuesTest, InterfaceReferencesAreTakenAndGivenBack) {
    CountedObject object;
    VARIANT holder;
    VariantInit(&holder);
    holder.vt = VT_UNKNOWN;
    holder.punkVal = &object;
    {
        RequestValues values;
        values.setSlot(4, holder);
        // One reference for the stack owner plus one taken by the slot; the copy below takes a
        // third.
        EXPECT_EQ(object.references, 2u);
        const RequestValues copy(values);
        EXPECT_EQ(object.references, 3u);
        values.setSlot(4, i4(0));  // replacing a slot releases what it held
        EXPECT_EQ(object.references, 2u);
    }
    // Both RequestValues are gone, and each gave back its reference, leaving only the stack
    // owner's.
    EXPECT_EQ(object.references, 1u);
}

// Slots run 0 to 19 and pairs 0 to 9, so 20 is out of range for slots and 10 for pairs.
TEST(RequestValuesTest, IndexesOutsideTheArrayAreErrors) {
    RequestValues values;
    EXPECT_THROW(values.slot(20), std::out_of_range);
    EXPECT_THROW(values.value(10), std::out_of_range);
    EXPECT_THROW(values.name(10), std::out_of_range);
    EXPECT_THROW(values.setSlot(20, i4(1)), std::out_of_range);
    EXPECT_THROW(values.setPair(10, i4(1), i4(2)), std::out_of_range);
}

TEST(RequestValuesTest, VariantThatCannotBeCopiedLeavesTheSlotAsItWas) {
    RequestValues values;
    values.setSlot(1, i4(3));
    VARIANT unknownType;
    VariantInit(&unknownType);
    unknownType.vt = 0x0FFE;
    // Both failing calls leave pair 1 unchanged, so setPair copies both variants before it writes
    // either one.
    EXPECT_THROW(values.setSlot(1, unknownType), std::runtime_error);
    EXPECT_THROW(values.setPair(1, i4(4), unknownType), std::runtime_error);
    EXPECT_EQ(values.value(1).lVal, 3);
    EXPECT_EQ(values.name(1).vt, VT_EMPTY);
}

}  // namespace
}  // namespace orvane
