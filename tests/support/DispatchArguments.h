// DispatchArguments.h: the pieces of IDispatch tests: VARIANTs for arguments, the arguments of
// one Invoke laid out as DISPPARAMS, what an Invoke gave back, and BSTR text as UTF-8. How a
// test describes a VARIANT for its assertions stays with the test program.
#pragma once

#include "platform/com/OrvaneAutomation.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::testing {

// VARIANTs for arguments; the caller (or Arguments) owns them.
VARIANT i4(LONG value);
VARIANT ui2(USHORT value);
VARIANT r8(double value);
VARIANT boolean(bool value);
VARIANT bstr(std::u16string_view text);
VARIANT null();
// VT_ERROR / DISP_E_PARAMNOTFOUND, the marker of a left-out argument.
VARIANT missing();

// The arguments of one Invoke, written in call order; they own their VARIANTs and lay them out
// as DISPPARAMS wants: named arguments first, then the positional ones last to first.
class Arguments {
public:
    Arguments() = default;
    Arguments(std::initializer_list<VARIANT> positional);
    ~Arguments();
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    Arguments& named(DISPID id, VARIANT value);
    DISPPARAMS* params();

private:
    std::vector<VARIANT> positional_;
    std::vector<VARIANT> named_;
    std::vector<DISPID> namedIds_;
    std::vector<VARIANT> laidOut_;
    DISPPARAMS params_{};
};

// What an Invoke gave back; owns the result and the EXCEPINFO strings.
struct InvokeOutcome {
    HRESULT hr = S_OK;
    VARIANT result;
    EXCEPINFO exception{};
    UINT argumentError = 0xFFFFFFFF;

    InvokeOutcome();
    ~InvokeOutcome();
    InvokeOutcome(const InvokeOutcome&) = delete;
    InvokeOutcome& operator=(const InvokeOutcome&) = delete;

    // The exception's source and description as UTF-8.
    std::string source() const;
    std::string description() const;
};

// dispatch->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, arguments, ...), with a
// result VARIANT, an EXCEPINFO and an argument-error index given; `outcome` is emptied first,
// so it can be reused.
void invoke(IDispatch* dispatch, DISPID member, WORD flags, Arguments& arguments,
            InvokeOutcome& outcome);

// The text of a BSTR as UTF-8 (null reads as "").
std::string utf8(BSTR text);

}  // namespace orvane::testing
