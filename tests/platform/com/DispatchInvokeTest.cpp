// DispatchInvokeTest.cpp: IDispatch::Invoke through type information: the test report object's
// members late-bound (property put and get, defaults of optional arguments, named arguments,
// conversions, VARIANT arguments, errors and EXCEPINFO), the calling convention of many
// parameter kinds through libffi, CreateStdDispatch, DispGetParam and dispinterfaces.
#include "platform/com/BString.h"
#include "platform/com/TypeLibraryDescription.h"
#include "tests/platform/com/ComTestSupport.h"
#include "tests/platform/com/TestReportLibrary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace orvane::com::testing {
namespace {

// Each test gets a fresh test report library and one TestReport built from it. The object is then
// reached late-bound through dispatch_, so every call goes through the dispatcher driven by type
// information.
class DispatchInvokeTest : public ComTest {
protected:
    // The base fixture's SetUp runs first. The library is checked before the object is made from
    // it, because ASSERT_TRUE returns from SetUp before *library_ would be dereferenced.
    void SetUp() override {
        ComTest::SetUp();
        library_ = makeTestReportLibrary();
        ASSERT_TRUE(library_);
        report_ = makeComObject<TestReport>(*library_);
        // dispatch_ borrows the reference held by report_ and adds none of its own, so it is valid
        // only while report_ keeps the object.
        dispatch_ = report_.get();
    }

    ComPtr<ITypeLib> library_;
    ComPtr<TestReport> report_;
    IDispatch* dispatch_ = nullptr;
};

// Member id 2 acts as the file-name property here: a put changes fileName() and a get returns the
// same text.
TEST_F(DispatchInvokeTest, PropertyPutThenGetRoundTripsTheFileName) {
    Arguments put;
    // The value is passed as the single named argument with id DISPID_PROPERTYPUT, which is the
    // form a property put takes.
    put.named(DISPID_PROPERTYPUT, bstr(u"C:\\Reports\\Sales.rgf"));
    InvokeOutcome putOutcome;
    invoke(dispatch_, 2, DISPATCH_PROPERTYPUT, put, putOutcome);
    EXPECT_EQ(putOutcome.hr, S_OK);
    EXPECT_EQ(report_->fileName(), u"C:\\Reports\\Sales.rgf");
    // A property put produces no value, so the result VARIANT is left VT_EMPTY.
    EXPECT_EQ(putOutcome.result.vt, VT_EMPTY);

    // A property get is found with DISPATCH_PROPERTYGET alone or together with DISPATCH_METHOD.
    for (WORD flags : {WORD(DISPATCH_PROPERTYGET), WORD(DISPATCH_METHOD | DISPATCH_PROPERTYGET)}) {
        Arguments none;
        InvokeOutcome get;
        invoke(dispatch_, 2, flags, none, get);
        EXPECT_EQ(get.hr, S_OK);
        EXPECT_EQ(describeVariant(get.result), "BSTR:'C:\\Reports\\Sales.rgf'");
    }

    // The value may also come as the only positional argument, and is converted to BSTR.
    Arguments positional{i4(42)};
    InvokeOutcome putNumber;
    invoke(dispatch_, 2, DISPATCH_PROPERTYPUT, positional, putNumber);
    EXPECT_EQ(putNumber.hr, S_OK);
    // The I4 42 is coerced to the BSTR parameter type, giving the text "42".
    EXPECT_EQ(report_->fileName(), u"42");
}

// Member id 4 takes two optional parameters, a VARIANT_BOOL preview and an unsigned short count.
// The tests show their defaults are -1 (true) and 1.
TEST_F(DispatchInvokeTest, OptionalArgumentsTakeTheirDefaults) {
    auto call = [&](Arguments& arguments) {
        InvokeOutcome outcome;
        invoke(dispatch_, 4, DISPATCH_METHOD, arguments, outcome);
        EXPECT_EQ(outcome.hr, S_OK);
        // value_or(99) turns "the member recorded nothing" into 99, which cannot be mistaken for a
        // real default or a passed value.
        return std::pair{report_->lastPreview().value_or(99), report_->lastTimes().value_or(99)};
    };
    {
        Arguments none;
        // No arguments, so both defaults apply: preview -1, count 1.
        EXPECT_EQ(call(none), (std::pair<VARIANT_BOOL, USHORT>{-1, 1}));
    }
    {
        // One positional argument fills only the first parameter; the count keeps its default of
        // 1.
        Arguments first{boolean(false)};
        EXPECT_EQ(call(first), (std::pair<VARIANT_BOOL, USHORT>{0, 1}));
    }
    {
        // i4(0) is coerced to VARIANT_BOOL 0 and i4(3) to the unsigned short 3.
        Arguments both{i4(0), i4(3)};
        EXPECT_EQ(call(both), (std::pair<VARIANT_BOOL, USHORT>{0, 3}));
    }
    {
        // Text converts to the parameter type: "3" to unsigned short.
        Arguments text{boolean(false), bstr(u"3")};
        EXPECT_EQ(call(text), (std::pair<VARIANT_BOOL, USHORT>{0, 3}));
    }
    {
        // The "missing" marker in the middle takes the default.
        Arguments skipped{missing(), ui2(7)};
        // missing() in the first place makes the preview take its default -1, while ui2(7) still
        // fills the count.
        EXPECT_EQ(call(skipped), (std::pair<VARIANT_BOOL, USHORT>{-1, 7}));
    }
    {
        // Named: nTimes only (its position is 1), the preview defaults.
        Arguments named;
        // A named id is the parameter's zero-based position, so id 1 is the count and the preview
        // keeps -1.
        named.named(1, i4(5));
        EXPECT_EQ(call(named), (std::pair<VARIANT_BOOL, USHORT>{-1, 5}));
    }
    {
        // Named ids as GetIDsOfNames gives them, in any order.
        Arguments named;
        // named() returns the Arguments, so ids can be chained. The dispatcher matches them by id,
        // not by the order they were added.
        named.named(1, i4(2)).named(0, boolean(false));
        EXPECT_EQ(call(named), (std::pair<VARIANT_BOOL, USHORT>{0, 2}));
    }
}

// Each refusal is checked for both its HRESULT and the rgvarg index written through puArgErr. The
// index is given from the end, because the last positional argument sits in rgvarg[0].
TEST_F(DispatchInvokeTest, ArgumentsThatDoNotFitAreRefused) {
    // This is the argumentError expected when the dispatcher reports no argument position, as for
    // count and member-lookup errors.
    const UINT unset = 0xFFFFFFFF;
    auto run = [&](DISPID member, WORD flags, Arguments& arguments, HRESULT hr, UINT argErr) {
        InvokeOutcome outcome;
        invoke(dispatch_, member, flags, arguments, outcome);
        EXPECT_EQ(outcome.hr, hr);
        EXPECT_EQ(outcome.argumentError, argErr);
    };
    {
        SCOPED_TRACE("text that is no number, in rgvarg[0]");
        Arguments a{boolean(true), bstr(u"many")};
        // "many" is the last positional argument, so it sits in rgvarg[0]. It cannot be converted
        // to the unsigned short count.
        run(4, DISPATCH_METHOD, a, DISP_E_TYPEMISMATCH, 0);
    }
    {
        SCOPED_TRACE("a number too big for unsigned short, in rgvarg[2]");
        // Member 1 takes three arguments, so the first positional one is rgvarg[2]. 70000 is above
        // the unsigned short maximum of 65535, so it overflows.
        Arguments a{i4(70000), i4(0), i4(0)};
        run(1, DISPATCH_METHOD, a, DISP_E_OVERFLOW, 2);
    }
    {
        SCOPED_TRACE("too many arguments");
        Arguments a{i4(1), i4(2), i4(3)};
        // Member 4 accepts at most two arguments, and member 3 accepts none. Neither count error
        // names a position.
        run(4, DISPATCH_METHOD, a, DISP_E_BADPARAMCOUNT, unset);
        Arguments b{i4(1)};
        run(3, DISPATCH_METHOD, b, DISP_E_BADPARAMCOUNT, unset);
    }
    {
        SCOPED_TRACE("a required argument left out");
        Arguments positional{i4(1)};
        // Member 1 needs three arguments; one positional argument is too few.
        run(1, DISPATCH_METHOD, positional, DISP_E_BADPARAMCOUNT, unset);
        Arguments named;
        named.named(1, i4(1)).named(2, i4(2));
        // Named ids 1 and 2 leave required position 0 empty. That is reported as a parameter that
        // is not optional, not as a bad count.
        run(1, DISPATCH_METHOD, named, DISP_E_PARAMNOTOPTIONAL, unset);
        Arguments marker{missing(), i4(1), i4(2)};
        // The missing() marker stands in for the first, required, parameter. Its slot, rgvarg[2],
        // is the index reported.
        run(1, DISPATCH_METHOD, marker, DISP_E_PARAMNOTOPTIONAL, 2);
    }
    {
        SCOPED_TRACE("a named id that is no parameter, or a parameter given twice");
        Arguments unknown;
        unknown.named(7, i4(1));
        // Id 7 names no parameter of member 4. The named argument occupies rgvarg[0], so index 0
        // is reported.
        run(4, DISPATCH_METHOD, unknown, DISP_E_PARAMNOTFOUND, 0);
        Arguments twice{boolean(true)};
        twice.named(0, boolean(false));
        // The named argument takes rgvarg[0] and the positional one rgvarg[1]. Both aim at
        // parameter 0, and index 1, the positional slot, is reported.
        run(4, DISPATCH_METHOD, twice, DISP_E_PARAMNOTFOUND, 1);
    }
    {
        SCOPED_TRACE("no member of that id and kind");
        Arguments none;
        run(99, DISPATCH_METHOD, none, DISP_E_MEMBERNOTFOUND, unset);
        run(4, DISPATCH_PROPERTYGET, none, DISP_E_MEMBERNOTFOUND, unset);
        // Member 2 is a property, so a call flagged only DISPATCH_METHOD does not find it,
        // although METHOD combined with PROPERTYGET does.
        run(2, DISPATCH_METHOD, none, DISP_E_MEMBERNOTFOUND, unset);
        run(0x60000001, DISPATCH_METHOD, none, DISP_E_MEMBERNOTFOUND, unset);  // AddRef
        Arguments value{i4(1)};
        run(3, DISPATCH_PROPERTYPUT, value, DISP_E_MEMBERNOTFOUND, unset);
    }
    // None of the refused calls reached members 4 or 1, so neither recorded a value.
    EXPECT_FALSE(report_->lastTimes().has_value());
    EXPECT_FALSE(report_->lastElement().has_value());

    // An interface id other than IID_NULL is refused with DISP_E_UNKNOWNINTERFACE, even though
    // every pointer argument is null.
    EXPECT_EQ(dispatch_->Invoke(4, IID_ITestReport, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr,
                                nullptr),
              DISP_E_UNKNOWNINTERFACE);
    // With IID_NULL but no DISPPARAMS at all, the call is refused as an invalid argument.
    EXPECT_EQ(
        dispatch_->Invoke(4, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
        E_INVALIDARG);
}

TEST_F(DispatchInvokeTest, VariantArgumentsArriveIntact) {
    const std::pair<std::function<VARIANT()>, std::string> values[] = {
        {[] { return bstr(u"Customer"); }, "BSTR:'Customer'"},
        {[] { return i4(-42); }, "I4:-42"},
        {[] { return r8(2.5); }, "R8:2.5"},
        {[] { return boolean(true); }, "BOOL:True"},
        {[] {
             VARIANT v;
             VariantInit(&v);
             return v;
         },
         "EMPTY"},
    };
    for (const auto& [make, text] : values) {
        Arguments arguments{ui2(3), make(), bstr(u"Name")};
        InvokeOutcome outcome;
        invoke(dispatch_, 1, DISPATCH_METHOD, arguments, outcome);
        EXPECT_EQ(outcome.hr, S_OK);
        EXPECT_EQ(report_->lastElement(), 3);
        EXPECT_EQ(describeVariant(report_->lastData()), text);
        EXPECT_EQ(describeVariant(report_->lastName()), "BSTR:'Name'");
    }

    // A reference to a VARIANT is followed: the member gets the VARIANT referred to.
    VARIANT referred = i4(7);
    VARIANT reference;
    VariantInit(&reference);
    reference.vt = VT_BYREF | VT_VARIANT;
    reference.pvarVal = &referred;
    Arguments arguments{ui2(4), reference, i4(8)};
    InvokeOutcome outcome;
    invoke(dispatch_, 1, DISPATCH_METHOD, arguments, outcome);
    EXPECT_EQ(outcome.hr, S_OK);
    EXPECT_EQ(describeVariant(report_->lastData()), "I4:7");
}

// failWith makes member 5 fail with the given HRESULT and description. The remaining EXCEPINFO
// fields come from the error information the object supplies.
TEST_F(DispatchInvokeTest, FailingMemberGivesExceptionInformation) {
    report_->failWith(E_UNEXPECTED, u"Report file not found");
    Arguments none;
    InvokeOutcome outcome;
    invoke(dispatch_, 5, DISPATCH_METHOD, none, outcome);
    // When the member fails and an EXCEPINFO is given, Invoke returns DISP_E_EXCEPTION and moves
    // the member's own HRESULT into scode.
    EXPECT_EQ(outcome.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(outcome.exception.scode, E_UNEXPECTED);
    EXPECT_EQ(utf8(outcome.exception.bstrSource), "Orvane.TestReport");
    EXPECT_EQ(utf8(outcome.exception.bstrDescription), "Report file not found");
    EXPECT_EQ(utf8(outcome.exception.bstrHelpFile), "TestHelp.hlp");
    EXPECT_EQ(outcome.exception.dwHelpContext, 77u);
    ComPtr<IErrorInfo> left;
    // S_FALSE shows the thread's error slot is empty: the dispatcher took the error object out of
    // it while filling the EXCEPINFO.
    EXPECT_EQ(GetErrorInfo(0, left.put()), S_FALSE);  // taken into the EXCEPINFO

    // Without error information support for the interface: the code alone.
    report_->setSupportsErrorInfo(false);
    InvokeOutcome bare;
    invoke(dispatch_, 5, DISPATCH_METHOD, none, bare);
    EXPECT_EQ(bare.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(bare.exception.scode, E_UNEXPECTED);
    EXPECT_EQ(bare.exception.bstrDescription, nullptr);
    // Clears the thread's slot, so that no error object left by the unsupported-interface call
    // carries into the next step.
    SetErrorInfo(0, nullptr);

    // Without an EXCEPINFO to fill, the member's own HRESULT.
    report_->failWith(E_ACCESSDENIED);
    // With a null EXCEPINFO there is nothing to fill, so Invoke passes the member's HRESULT
    // straight through instead of DISP_E_EXCEPTION.
    EXPECT_EQ(dispatch_->Invoke(5, IID_NULL, 0, DISPATCH_METHOD, none.params(), nullptr, nullptr,
                                nullptr),
              E_ACCESSDENIED);
}

TEST_F(DispatchInvokeTest, GetIDsOfNamesThroughTheObject) {
    // Both names are deliberately mis-cased, which shows matching ignores case. The second name is
    // a parameter of the first: its id is its zero-based position, 1.
    LPOLESTR names[] = {const_cast<LPOLESTR>(u"adddictionaryelement"),
                        const_cast<LPOLESTR>(u"VDATA")};
    DISPID ids[2] = {};
    EXPECT_EQ(dispatch_->GetIDsOfNames(IID_NULL, names, 2, LOCALE_USER_DEFAULT, ids), S_OK);
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], 1);
    // A non-null interface id is refused here just as it is in Invoke.
    EXPECT_EQ(dispatch_->GetIDsOfNames(IID_ITestReport, names, 2, 0, ids), DISP_E_UNKNOWNINTERFACE);

    UINT count = 0;
    EXPECT_EQ(dispatch_->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
    ComPtr<ITypeInfo> info;
    // Only index 0 exists, since GetTypeInfoCount reported one type.
    EXPECT_EQ(dispatch_->GetTypeInfo(1, 0, info.put()), DISP_E_BADINDEX);
    EXPECT_EQ(dispatch_->GetTypeInfo(0, 0, info.put()), S_OK);
    BString name;
    // MEMBERID_NIL asks for the documentation of the type itself rather than one member, so the
    // name returned is the interface's.
    info->GetDocumentation(MEMBERID_NIL, name.put(), nullptr, nullptr, nullptr);
    EXPECT_EQ(name.toUtf8(), "ITestReport");
}

// --- parameter kinds through the calling convention ---------------------------------------------

const IID IID_IKinds = {
    0x5A0C1D20, 0x2B3C, 0x4D5E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}};

// These methods are called through the vtable according to the type information built by
// kindsDescription, so their order and signatures are expected to match its function list.
struct IKinds : public IDispatch {
    virtual HRESULT Mix(signed char a, BYTE b, SHORT c, USHORT d, LONG e, ULONG f, LONGLONG g,
                        ULONGLONG h, FLOAT i, DOUBLE j, CY k, DATE l, BSTR m, VARIANT_BOOL n,
                        VARIANT o, LONG* p, BSTR* result) = 0;
    virtual HRESULT Echo(VARIANT value, VARIANT* result) = 0;
    virtual HRESULT Sum(SAFEARRAY* values, LONG* total) = 0;
    virtual HRESULT Shout(BSTR* text) = 0;
    virtual HRESULT Scale(DOUBLE factor, VARIANT offset, DOUBLE* result) = 0;
    virtual HRESULT Locale(LONG value, LONG lcid, LONG* result) = 0;
};

// Describes a dual interface of six methods. Mix takes one parameter of each scalar kind plus a
// by-reference in/out LONG; the others cover VARIANT results, arrays, by-reference BSTR, an
// optional VARIANT and an LCID parameter.
TypeLibraryDescription kindsDescription() {
    const USHORT in = PARAMFLAG_FIN;
    // A parameter marked out and retval is not supplied by the caller. Its value comes back in
    // Invoke's result VARIANT.
    const USHORT retval = PARAMFLAG_FOUT | PARAMFLAG_FRETVAL;
    TypeDescription kinds;
    kinds.guid = IID_IKinds;
    kinds.name = u"IKinds";
    // The dual flag lets Invoke reach the vtable methods of this interface.
    kinds.typeFlags = TYPEFLAG_FDUAL;
    kinds.functions = {
        {1,
         INVOKE_FUNC,
         u"Mix",
         u"",
         0,
         0,
         {{u"a", VT_I1, in, {}},
          {u"b", VT_UI1, in, {}},
          {u"c", VT_I2, in, {}},
          {u"d", VT_UI2, in, {}},
          {u"e", VT_I4, in, {}},
          {u"f", VT_UI4, in, {}},
          {u"g", VT_I8, in, {}},
          {u"h", VT_UI8, in, {}},
          {u"i", VT_R4, in, {}},
          {u"j", VT_R8, in, {}},
          {u"k", VT_CY, in, {}},
          {u"l", VT_DATE, in, {}},
          {u"m", VT_BSTR, in, {}},
          {u"n", VT_BOOL, in, {}},
          {u"o", VT_VARIANT, in, {}},
          {u"p", VT_BYREF | VT_I4, in | PARAMFLAG_FOUT, {}},
          {u"result", VT_BYREF | VT_BSTR, retval, {}}}},
        {2,
         INVOKE_FUNC,
         u"Echo",
         u"",
         0,
         0,
         {{u"value", VT_VARIANT, in, {}}, {u"result", VT_BYREF | VT_VARIANT, retval, {}}}},
        {3,
         INVOKE_FUNC,
         u"Sum",
         u"",
         0,
         0,
         {{u"values", VT_ARRAY | VT_I4, in, {}}, {u"total", VT_BYREF | VT_I4, retval, {}}}},
        {4,
         INVOKE_FUNC,
         u"Shout",
         u"",
         0,
         0,
         {{u"text", VT_BYREF | VT_BSTR, in | PARAMFLAG_FOUT, {}}}},
        {5,
         INVOKE_FUNC,
         u"Scale",
         u"",
         0,
         0,
         {{u"factor", VT_R8, in, {}},
          {u"offset", VT_VARIANT, in | PARAMFLAG_FOPT, {}},
          {u"result", VT_BYREF | VT_R8, retval, {}}}},
        {6,
         INVOKE_FUNC,
         u"Locale",
         u"",
         0,
         0,
         {{u"value", VT_I4, in, {}},
          {u"lcid", VT_I4, in | PARAMFLAG_FLCID, {}},
          {u"result", VT_BYREF | VT_I4, retval, {}}}},
    };
    // The library holds only the IKinds type, under its own library id.
    TypeLibraryDescription library;
    library.libraryId = {
        0x5A0C1D21, 0x2B3C, 0x4D5E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}};
    library.name = u"Kinds";
    library.types = {kinds};
    return library;
}

// IKinds is implemented directly. The four IDispatch methods hand everything to
// TypeInfoDispatcher, which converts the DISPPARAMS and calls the matching vtable method.
class Kinds final : public ComObject<Kinds, IKinds> {
public:
    // Both interface ids resolve to the IKinds entry, so IDispatch and IKinds share one vtable.
    static std::span<const InterfaceEntry> interfaceTable() {
        static const InterfaceEntry table[] = {interfaceEntry<Kinds, IKinds>(IID_IKinds),
                                               interfaceEntry<Kinds, IKinds>(IID_IDispatch)};
        return table;
    }
    explicit Kinds(ComPtr<ITypeInfo> info) : dispatcher_(std::move(info)) {}

    HRESULT GetTypeInfoCount(UINT* n) override { return dispatcher_.getTypeInfoCount(n); }
    HRESULT GetTypeInfo(UINT i, LCID lcid, ITypeInfo** t) override {
        return dispatcher_.getTypeInfo(i, lcid, t);
    }
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                          DISPID* ids) override {
        return dispatcher_.getIDsOfNames(riid, names, count, lcid, ids);
    }
    HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* exception, UINT* argErr) override {
        // The IKinds pointer is passed so that the dispatcher calls through that interface's
        // vtable.
        return dispatcher_.invoke(static_cast<IKinds*>(this), id, riid, lcid, flags, params, result,
                                  exception, argErr);
    }

    HRESULT Mix(signed char a, BYTE b, SHORT c, USHORT d, LONG e, ULONG f, LONGLONG g, ULONGLONG h,
                FLOAT i, DOUBLE j, CY k, DATE l, BSTR m, VARIANT_BOOL n, VARIANT o, LONG* p,
                BSTR* result) override {
        char buffer[512];
        // Every parameter is printed in order, so the test can compare the whole call in one
        // string. CY appears as its raw int64, and the VARIANT through describeVariant.
        std::snprintf(buffer, sizeof buffer,
                      "%d %u %d %u %d %u %lld %llu %g %g %lld %g %s %d %s %d", a, b, c, d,
                      static_cast<int>(e), static_cast<unsigned>(f), static_cast<long long>(g),
                      static_cast<unsigned long long>(h), static_cast<double>(i), j,
                      static_cast<long long>(k.int64), l, utf8(m).c_str(), n,
                      describeVariant(o).c_str(), static_cast<int>(*p));
        *p *= 2;
        *result = BString::fromUtf8(buffer).detach();
        return S_OK;
    }
    // VariantCopy gives the result its own copy of the argument, including its own BSTR.
    HRESULT Echo(VARIANT value, VARIANT* result) override { return VariantCopy(result, &value); }
    HRESULT Sum(SAFEARRAY* values, LONG* total) override {
        // Starting from bounds 0 and -1 makes the loop run zero times if reading the bounds fails.
        LONG lower = 0, upper = -1;
        SafeArrayGetLBound(values, 1, &lower);
        SafeArrayGetUBound(values, 1, &upper);
        *total = 0;
        for (LONG index = lower; index <= upper; ++index) {
            LONG element = 0;
            // Each I4 element is copied out by index and added, so a vector of 10, 20 and 30 sums
            // to 60.
            SafeArrayGetElement(values, &index, &element);
            *total += element;
        }
        return S_OK;
    }
    HRESULT Shout(BSTR* text) override {
        // The BSTR's stored length is used rather than a terminator to build the copy.
        std::u16string louder(*text, SysStringLen(*text));
        louder += u"!";
        // The caller's BSTR is reallocated in place, so a by-reference argument sees "hello"
        // become "hello!".
        return SysReAllocString(text, louder.c_str()) ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT Scale(DOUBLE factor, VARIANT offset, DOUBLE* result) override {
        // An omitted optional VARIANT arrives as VT_ERROR carrying DISP_E_PARAMNOTFOUND. For
        // example, factor 1.25 gives 2.5 without an offset and 12.5 with offset 10.
        const bool missing = offset.vt == VT_ERROR && offset.scode == DISP_E_PARAMNOTFOUND;
        *result = factor * 2 + (missing ? 0.0 : offset.dblVal);
        return S_OK;
    }
    // The sum exposes which LCID the dispatcher placed in the lcid parameter.
    HRESULT Locale(LONG value, LONG lcid, LONG* result) override {
        *result = value + lcid;
        return S_OK;
    }

private:
    // The dispatcher holds the IKinds type information used to look up and call members.
    TypeInfoDispatcher dispatcher_;
};

class ParameterKindsTest : public ComTest {
protected:
    void SetUp() override {
        ComTest::SetUp();
        // CreateTypeLibrary turns the in-memory description into a type library, from which the
        // IKinds type information is fetched.
        ASSERT_EQ(CreateTypeLibrary(kindsDescription(), library_.put()), S_OK);
        ComPtr<ITypeInfo> info;
        ASSERT_EQ(library_->GetTypeInfoOfGuid(IID_IKinds, info.put()), S_OK);
        kinds_ = makeComObject<Kinds>(info);
    }

    // Every call reuses outcome_, so the returned reference is overwritten by the next call; read
    // it before calling again.
    InvokeOutcome& call(DISPID member, Arguments& arguments) {
        invoke(kinds_.get(), member, DISPATCH_METHOD, arguments, outcome_);
        return outcome_;
    }

    ComPtr<ITypeLib> library_;
    ComPtr<Kinds> kinds_;
    InvokeOutcome outcome_;
};

// Each positional argument feeds one Mix parameter, converted where its type differs. For example,
// "-5" becomes signed char -5, r8(4e9) becomes ULONG 4000000000, and i4(1) becomes VARIANT_BOOL
// -1.
TEST_F(ParameterKindsTest, EveryScalarKindReachesItsParameter) {
    VARIANT byte;
    VariantInit(&byte);
    byte.vt = VT_UI1;
    byte.bVal = 200;
    VARIANT big;
    VariantInit(&big);
    big.vt = VT_I8;
    big.llVal = -9000000000LL;
    VARIANT currency;
    VariantInit(&currency);
    currency.vt = VT_CY;
    currency.cyVal.int64 = 12345;
    VARIANT date;
    VariantInit(&date);
    date.vt = VT_DATE;
    date.date = 45000.5;
    LONG counter = 21;
    VARIANT counterRef;
    VariantInit(&counterRef);
    counterRef.vt = VT_BYREF | VT_I4;
    // The by-reference LONG lets Mix print 21 and then double the caller's variable through the
    // pointer.
    counterRef.plVal = &counter;

    // Exact types where given, text and numbers of other types converted.
    Arguments arguments{bstr(u"-5"),   byte,      i4(-300), bstr(u"60000"),
                        i4(-70000),    r8(4e9),   big,      bstr(u"18000000000000000000"),
                        r8(1.5),       r8(-2.25), currency, date,
                        bstr(u"text"), i4(1),     i4(42),   counterRef};
    InvokeOutcome& outcome = call(1, arguments);
    ASSERT_EQ(outcome.hr, S_OK);
    EXPECT_EQ(describeVariant(outcome.result),
              "BSTR:'-5 200 -300 60000 -70000 4000000000 -9000000000 18000000000000000000 1.5 "
              "-2.25 12345 45000.5 text -1 I4:42 21'");
    EXPECT_EQ(counter, 42);  // written back through the reference
}

TEST_F(ParameterKindsTest, VariantResultsArraysReferencesOptionalAndLocale) {
    {
        Arguments echo{bstr(u"round trip")};
        EXPECT_EQ(describeVariant(call(2, echo).result), "BSTR:'round trip'");
    }
    {
        // This builds a zero-based vector holding 10, 20 and 30, whose sum is 60.
        SAFEARRAY* values = SafeArrayCreateVector(VT_I4, 0, 3);
        for (LONG i = 0; i < 3; ++i) {
            LONG element = (i + 1) * 10;
            SafeArrayPutElement(values, &i, &element);
        }
        VARIANT array;
        VariantInit(&array);
        array.vt = VT_ARRAY | VT_I4;
        array.parray = values;
        Arguments sum{array};
        EXPECT_EQ(describeVariant(call(3, sum).result), "I4:60");
        Arguments wrong{i4(1)};
        // A plain I4 cannot be converted to the SAFEARRAY parameter, so the call is refused.
        EXPECT_EQ(call(3, wrong).hr, DISP_E_TYPEMISMATCH);
    }
    {
        // A BSTR reference is changed in place; a plain BSTR goes through a temporary.
        BSTR text = SysAllocString(u"hello");
        VARIANT reference;
        VariantInit(&reference);
        reference.vt = VT_BYREF | VT_BSTR;
        reference.pbstrVal = &text;
        Arguments byReference{reference};
        EXPECT_EQ(call(4, byReference).hr, S_OK);
        EXPECT_EQ(utf8(text), "hello!");
        // The caller still owns the BSTR after the call, because Shout reallocated it in place.
        SysFreeString(text);

        Arguments byValue{bstr(u"quiet")};
        EXPECT_EQ(call(4, byValue).hr, S_OK);
        // A BSTR passed by value is left unchanged; Shout worked on a temporary.
        EXPECT_EQ(describeVariant(byValue.params()->rgvarg[0]), "BSTR:'quiet'");
    }
    {
        Arguments withoutOffset{r8(1.25)};
        EXPECT_EQ(describeVariant(call(5, withoutOffset).result), "R8:2.5");
        Arguments withOffset{r8(1.25), r8(10)};
        EXPECT_EQ(describeVariant(call(5, withOffset).result), "R8:12.5");
    }
    {
        // The LCID parameter is filled in, not counted among the arguments.
        Arguments value{i4(1)};
        EXPECT_EQ(describeVariant(call(6, value).result), "I4:1025");  // 1 + 0x400
        Arguments tooMany{i4(1), i4(2)};
        // The LCID parameter is not counted, so Locale accepts exactly one argument and two are
        // too many.
        EXPECT_EQ(call(6, tooMany).hr, DISP_E_BADPARAMCOUNT);
    }
}

// --- CreateStdDispatch, DispGetParam, dispinterfaces
// ------------------------------------------------

TEST_F(DispatchInvokeTest, CreateStdDispatchForwardsToTheTypeInfo) {
    ComPtr<ITypeInfo> info;
    ASSERT_EQ(library_->GetTypeInfoOfGuid(IID_ITestReport, info.put()), S_OK);
    ComPtr<IUnknown> standard;
    // No outer object is given, and the ITestReport pointer is the object whose vtable the
    // standard dispatcher calls.
    ASSERT_EQ(CreateStdDispatch(nullptr, static_cast<ITestReport*>(report_.get()), info.get(),
                                standard.put()),
              S_OK);
    ComPtr<IDispatch> dispatch;
    ASSERT_EQ(standard.queryInterface(IID_IDispatch, dispatch), S_OK);
    ComPtr<IUnknown> identity;
    ASSERT_EQ(dispatch.queryInterface(IID_IUnknown, identity), S_OK);
    // Without aggregation, IUnknown obtained from the IDispatch is the object CreateStdDispatch
    // returned.
    EXPECT_EQ(identity.get(), standard.get());

    LPOLESTR name = const_cast<LPOLESTR>(u"designnew");
    DISPID id = 0;
    ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
    Arguments none;
    InvokeOutcome outcome;
    invoke(dispatch.get(), id, DISPATCH_METHOD, none, outcome);
    EXPECT_EQ(outcome.hr, S_OK);
    // The call went through the standard dispatcher into the report object's method.
    EXPECT_EQ(report_->designNewCalls(), 1);

    IUnknown* unused = nullptr;
    // A null object is refused, and the out pointer is set to null.
    EXPECT_EQ(CreateStdDispatch(nullptr, nullptr, info.get(), &unused), E_INVALIDARG);
    EXPECT_EQ(unused, nullptr);
}

TEST_F(DispatchInvokeTest, CreateStdDispatchAggregatesIntoAnOuterObject) {
    ComPtr<ITypeInfo> info;
    ASSERT_EQ(library_->GetTypeInfoOfGuid(IID_ITestReport, info.put()), S_OK);
    ComPtr<PlainObject> outer = makeComObject<PlainObject>();
    // Baseline count of the outer object before aggregation.
    const ULONG outerBefore = referenceCount(outer.get());
    ComPtr<IUnknown> inner;
    ASSERT_EQ(CreateStdDispatch(outer.get(), static_cast<ITestReport*>(report_.get()), info.get(),
                                inner.put()),
              S_OK);
    ComPtr<IDispatch> dispatch;
    ASSERT_EQ(inner.queryInterface(IID_IDispatch, dispatch), S_OK);
    // The IDispatch counts on the outer object and answers QueryInterface as the outer does.
    EXPECT_EQ(referenceCount(outer.get()), outerBefore + 1);
    ComPtr<IUnknown> identity;
    ASSERT_EQ(dispatch.queryInterface(IID_IUnknown, identity), S_OK);
    // The IDispatch delegates QueryInterface for IUnknown to the outer object, so identity is the
    // outer object.
    EXPECT_EQ(identity.get(), static_cast<IUnknown*>(outer.get()));
    identity = nullptr;
    dispatch = nullptr;
    // Dropping both borrowed references returns the outer count to baseline, although inner is
    // still held.
    EXPECT_EQ(referenceCount(outer.get()), outerBefore);
}

// DispGetParam finds a parameter position among the named ids first, and otherwise among the
// positional arguments counted from the first. It converts the value to the requested type.
TEST(DispGetParamTest, FindsNamedOrPositionalArgumentsAndConverts) {
    Arguments arguments{i4(10), bstr(u"20")};
    arguments.named(2, bstr(u"thirty"));
    // A fresh Arguments holds no rgvarg yet; params() gives the DISPPARAMS laid out as this
    // comment shows.
    DISPPARAMS* params = arguments.params();  // rgvarg: "thirty" (id 2), "20", 10
    struct Case {
        UINT position;
        VARTYPE type;
        HRESULT hr;
        std::string value;
        UINT argumentError;
    };
    const UINT unset = 0xFFFFFFFF;
    const Case cases[] = {
        {0, VT_I4, S_OK, "I4:10", unset},
        {1, VT_I4, S_OK, "I4:20", unset},
        {2, VT_BSTR, S_OK, "BSTR:'thirty'", unset},
        {2, VT_VARIANT, S_OK, "BSTR:'thirty'", unset},
        {2, VT_I4, DISP_E_TYPEMISMATCH, "EMPTY", 0},
        {3, VT_I4, DISP_E_PARAMNOTFOUND, "EMPTY", unset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // Left uninitialised because the cases expect DispGetParam to write EMPTY even on failure,
        // which describeVariant and VariantClear then read.
        VARIANT value;
        // Reset every round, so each case shows whether the call wrote an index.
        UINT argumentError = unset;
        EXPECT_EQ(DispGetParam(params, c.position, c.type, &value, &argumentError), c.hr);
        EXPECT_EQ(describeVariant(value), c.value);
        EXPECT_EQ(argumentError, c.argumentError);
        VariantClear(&value);
    }
}

// For a dispinterface there is no vtable method to call, so DispInvoke is expected to pass the
// call to the object's own Invoke.
TEST_F(DispatchInvokeTest, DispinterfaceMembersGoToTheObjectsOwnInvoke) {
    TypeLibraryDescription description = testReportLibraryDescription();
    // Replaces the functions of types[1] with one method, id 1, that takes a single I4.
    description.types[1].functions = {{1,
                                       INVOKE_FUNC,
                                       u"Progress",
                                       u"",
                                       0,
                                       0,
                                       {{u"percent", VT_I4, PARAMFLAG_FIN, {}}},
                                       VT_VOID}};
    ComPtr<ITypeLib> library;
    ASSERT_EQ(CreateTypeLibrary(description, library.put()), S_OK);
    ComPtr<ITypeInfo> events;
    ASSERT_EQ(library->GetTypeInfoOfGuid(DIID_ITestReportEvents, events.put()), S_OK);

    ComPtr<TestEventSink> sink = makeComObject<TestEventSink>(DIID_ITestReportEvents, true);
    Arguments percent{i4(50)};
    EXPECT_EQ(DispInvoke(static_cast<IDispatch*>(sink.get()), events.get(), 1, DISPATCH_METHOD,
                         percent.params(), nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(sink->invokeCount(), 1);
    EXPECT_EQ(sink->lastInvoked(), 1);
    // Id 2 is not in the type information, so the call is refused before reaching the sink, and
    // its count stays 1.
    EXPECT_EQ(DispInvoke(static_cast<IDispatch*>(sink.get()), events.get(), 2, DISPATCH_METHOD,
                         percent.params(), nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(sink->invokeCount(), 1);
}

}  // namespace
}  // namespace orvane::com::testing
