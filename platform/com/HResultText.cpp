// HResultText.cpp: the table of known HRESULT codes with their names and system texts.
#include "platform/com/HResultText.h"

#include <array>

namespace orvane::com {
namespace {

struct KnownCode {
    HRESULT code;
    std::string_view name;
    std::string_view message;  // empty: the system has no text for the code
};

// One entry supplies both the name and the message for a code; the lookup is a linear scan, and
// with duplicate codes the first entry wins.
constexpr std::array kKnownCodes{
    KnownCode{S_OK, "S_OK", {}},
    KnownCode{S_FALSE, "S_FALSE", {}},
    KnownCode{E_UNEXPECTED, "E_UNEXPECTED", "Catastrophic failure"},
    KnownCode{E_NOTIMPL, "E_NOTIMPL", "Not implemented"},
    KnownCode{E_NOINTERFACE, "E_NOINTERFACE", "No such interface supported"},
    KnownCode{E_POINTER, "E_POINTER", "Invalid pointer"},
    KnownCode{E_ABORT, "E_ABORT", "Operation aborted"},
    KnownCode{E_FAIL, "E_FAIL", "Unspecified error"},
    KnownCode{E_ACCESSDENIED, "E_ACCESSDENIED", "Access is denied."},
    KnownCode{E_OUTOFMEMORY, "E_OUTOFMEMORY",
              "Not enough storage is available to complete this operation."},
    KnownCode{E_INVALIDARG, "E_INVALIDARG", "The parameter is incorrect."},
    KnownCode{CLASS_E_NOAGGREGATION, "CLASS_E_NOAGGREGATION",
              "Class does not support aggregation (or class object is remote)"},
    KnownCode{CLASS_E_CLASSNOTAVAILABLE, "CLASS_E_CLASSNOTAVAILABLE",
              "ClassFactory cannot supply requested class"},
    KnownCode{REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG", "Class not registered"},
    KnownCode{DISP_E_BADINDEX, "DISP_E_BADINDEX", "Invalid index."},
    KnownCode{DISP_E_TYPEMISMATCH, "DISP_E_TYPEMISMATCH", "Type mismatch."},
    KnownCode{DISP_E_OVERFLOW, "DISP_E_OVERFLOW", "Out of present range."},
    KnownCode{DISP_E_ARRAYISLOCKED, "DISP_E_ARRAYISLOCKED", "Memory is locked."},
    KnownCode{DISP_E_BADVARTYPE, "DISP_E_BADVARTYPE", "Bad variable type."},
    KnownCode{TYPE_E_REGISTRYACCESS, "TYPE_E_REGISTRYACCESS", "Error accessing the OLE registry."},
    KnownCode{TYPE_E_ELEMENTNOTFOUND, "TYPE_E_ELEMENTNOTFOUND", "Element not found."},
    KnownCode{SELFREG_E_CLASS, "SELFREG_E_CLASS", {}},
    KnownCode{SELFREG_E_TYPELIB, "SELFREG_E_TYPELIB", {}},
};

// Null for a code not in the table; both lookups build on this, so they always agree on which
// codes are known.
const KnownCode* findCode(HRESULT code) {
    for (const KnownCode& known : kKnownCodes) {
        if (known.code == code) return &known;
    }
    return nullptr;
}

}  // namespace

// The view points into a string literal of the table, so it stays valid for the life of the
// program.
std::string_view hresultName(HRESULT code) {
    const KnownCode* known = findCode(code);
    return known ? known->name : std::string_view();
}

// An empty result means either an unknown code or a known code without text, such as S_OK;
// hresultName tells the two cases apart.
std::string_view hresultMessage(HRESULT code) {
    const KnownCode* known = findCode(code);
    return known ? known->message : std::string_view();
}

}  // namespace orvane::com
