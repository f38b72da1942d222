// DispatchArguments.cpp: argument VARIANTs, DISPPARAMS layout and Invoke outcomes.
#include "tests/support/DispatchArguments.h"

#include "platform/text/Utf8.h"

namespace orvane::testing {
namespace {

// VariantInit leaves VT_EMPTY, so each builder below sets only vt and the one field that goes with
// it.
VARIANT emptyVariant() {
    VARIANT v;
    VariantInit(&v);
    return v;
}

// After the BSTRs are freed, EXCEPINFO is zeroed so that its pointers are null, and a later clear
// frees nothing twice.
void clearOutcome(InvokeOutcome& outcome) {
    VariantClear(&outcome.result);
    SysFreeString(outcome.exception.bstrSource);
    SysFreeString(outcome.exception.bstrDescription);
    SysFreeString(outcome.exception.bstrHelpFile);
    outcome.exception = EXCEPINFO{};
}

}  // namespace

VARIANT i4(LONG value) {
    VARIANT v = emptyVariant();
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

VARIANT ui2(USHORT value) {
    VARIANT v = emptyVariant();
    v.vt = VT_UI2;
    v.uiVal = value;
    return v;
}

VARIANT r8(double value) {
    VARIANT v = emptyVariant();
    v.vt = VT_R8;
    v.dblVal = value;
    return v;
}

VARIANT boolean(bool value) {
    VARIANT v = emptyVariant();
    v.vt = VT_BOOL;
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

VARIANT bstr(std::u16string_view text) {
    VARIANT v = emptyVariant();
    v.vt = VT_BSTR;
    // SysAllocStringLen copies exactly size() UTF-16 units, so embedded zero characters are kept.
    v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return v;
}

VARIANT null() {
    VARIANT v = emptyVariant();
    v.vt = VT_NULL;
    return v;
}

VARIANT missing() {
    VARIANT v = emptyVariant();
    v.vt = VT_ERROR;
    v.scode = DISP_E_PARAMNOTFOUND;
    return v;
}

Arguments::Arguments(std::initializer_list<VARIANT> positional) : positional_(positional) {}

Arguments::~Arguments() {
    for (VARIANT& v : positional_) VariantClear(&v);
    for (VARIANT& v : named_) VariantClear(&v);
}

// namedIds_ stays parallel to named_, so index i of one pairs with index i of the other.
Arguments& Arguments::named(DISPID id, VARIANT value) {
    named_.push_back(value);
    namedIds_.push_back(id);
    return *this;
}

// laidOut_ is rebuilt on each call and holds copies of the stored VARIANTs, which the destructor
// does not clear. For example, Arguments{a, b}.named(7, c) lays out [c, b, a] with cArgs 3,
// cNamedArgs 1 and rgdispidNamedArgs [7]. The returned pointers stay valid until the next params()
// call or destruction.
DISPPARAMS* Arguments::params() {
    laidOut_ = named_;
    laidOut_.insert(laidOut_.end(), positional_.rbegin(), positional_.rend());
    params_.rgvarg = laidOut_.empty() ? nullptr : laidOut_.data();
    params_.rgdispidNamedArgs = namedIds_.empty() ? nullptr : namedIds_.data();
    params_.cArgs = static_cast<UINT>(laidOut_.size());
    params_.cNamedArgs = static_cast<UINT>(namedIds_.size());
    return &params_;
}

InvokeOutcome::InvokeOutcome() { VariantInit(&result); }

InvokeOutcome::~InvokeOutcome() { clearOutcome(*this); }

std::string InvokeOutcome::source() const { return utf8(exception.bstrSource); }
std::string InvokeOutcome::description() const { return utf8(exception.bstrDescription); }

void invoke(IDispatch* dispatch, DISPID member, WORD flags, Arguments& arguments,
            InvokeOutcome& outcome) {
    clearOutcome(outcome);
    // 0xFFFFFFFF tells a test that Invoke did not name an argument as the failing one.
    outcome.argumentError = 0xFFFFFFFF;
    outcome.hr = dispatch->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, arguments.params(),
                                  &outcome.result, &outcome.exception, &outcome.argumentError);
}

std::string utf8(BSTR text) {
    // SysStringLen of a null BSTR is 0, and u"" gives the view a non-null pointer for that case.
    return text::utf16ToUtf8(std::u16string_view(text ? text : u"", SysStringLen(text)));
}

}  // namespace orvane::testing
