// TBrenlo.cpp: the automation object: its state, the six IBrenlo members under the error
// convention, and the interfaces that describe it (IDispatch, ISupportErrorInfo,
// IProvideClassInfo, IConnectionPointContainer).
#include "automation/TBrenlo.h"

#include "automation/AutomationErrors.h"
#include "automation/RequestValues.h"
#include "automation/ServerLifetime.h"
#include "automation/TfrmMain.h"
#include "engine/expr/EngineErrors.h"
#include "platform/text/CodePage.h"
#include "platform/text/Utf8.h"

#include <new>
#include <stdexcept>

namespace orvane {

namespace {

// The source every error of the object names: the ProgID.
constexpr char16_t kErrorSource[] = u"Orvane.Brenlo";

// The platform's texts for the value array's own failures.
constexpr char kArrayIndexOutOfBounds[] = "Variant or safe array index out of bounds";
constexpr char kArrayLocked[] = "Variant or safe array is locked";

// The interface id of a type, read from its attributes.
IID interfaceIdOf(ITypeInfo& typeInfo) {
    // GetTypeAttr hands out attributes that must go back through ReleaseTypeAttr, so the guid is
    // copied out first; a failed GetTypeAttr throws through oleCheck before the pointer is used.
    TYPEATTR* attributes = nullptr;
    oleCheck(typeInfo.GetTypeAttr(&attributes));
    const IID iid = attributes->guid;
    typeInfo.ReleaseTypeAttr(attributes);
    return iid;
}

// The value array: one dimension, bounds 0 to 19, variants, all Empty.
SAFEARRAY* createValueArray() {
    // SAFEARRAYBOUND is {element count, lower bound}: 20 elements from 0 give bounds 0 to 19, the
    // shape RequestValues::copyOf demands.
    SAFEARRAYBOUND bound{static_cast<ULONG>(TBrenlo::ValueSlotCount), 0};
    SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 1, &bound);
    if (array == nullptr) oleCheck(E_OUTOFMEMORY);
    return array;
}

}  // namespace

// objectCreated comes last, so a constructor that throws (missing class info, no memory for the
// array) never counts an object; only a finished object reaches the destructor's objectDestroyed.
TBrenlo::TBrenlo(const BrenloTypeInfo& typeInfo)
    : typeInfo_(typeInfo),
      dispatcher_(typeInfo.dispatchInfo),
      container_(static_cast<IBrenlo&>(*this)) {
    if (!typeInfo_.classInfo) {
        throw std::invalid_argument("TBrenlo needs the type information of its class");
    }
    values_.reset(createValueArray());
    // Without event type information the container offers no connection point. With it, the point
    // takes a single sink, and its callback keeps or drops the sink reference.
    if (typeInfo_.eventInfo) {
        eventPoint_ = &container_.addConnectionPoint(
            interfaceIdOf(*typeInfo_.eventInfo), com::SinkLimit::Single,
            [this](IUnknown* sink, bool connecting) {
                // Connecting keeps a reference of our own to the sink; disconnecting releases it
                // by assigning null.
                eventSink_ = connecting ? com::ComPtr<IUnknown>(sink) : nullptr;
            });
    }
    ServerLifetime::instance().objectCreated();
}

TBrenlo::~TBrenlo() {
    // The sink is let go before the object count drops, so the count reaches zero only after this
    // object holds no sink reference.
    eventSink_ = nullptr;
    ServerLifetime::instance().objectDestroyed();
}

std::span<const com::InterfaceEntry> TBrenlo::interfaceTable() {
    // IID_IDispatch is answered with the IBrenlo pointer. The container is a member object, so its
    // entry returns the member's address instead of a cast of the object.
    // InterfaceSupportsErrorInfo also reads this table.
    static const com::InterfaceEntry table[] = {
        com::interfaceEntry<TBrenlo, IBrenlo>(IID_IBrenlo),
        com::interfaceEntry<TBrenlo, IBrenlo>(IID_IDispatch),
        com::interfaceEntry<TBrenlo, ISupportErrorInfo>(IID_ISupportErrorInfo),
        com::interfaceEntry<TBrenlo, IProvideClassInfo>(IID_IProvideClassInfo),
        {&IID_IConnectionPointContainer,
         [](void* object) -> void* {
             return static_cast<IConnectionPointContainer*>(
                 &static_cast<TBrenlo*>(object)->container_);
         }},
    };
    return table;
}

// --- error convention ---------------------------------------------------------------------------

template <typename Body>
HRESULT TBrenlo::runMember(Body&& body) noexcept {
    try {
        body();
        return S_OK;
    } catch (const EOleSysError& error) {
        // An EOleSysError carrying a success code still means the member failed, so such a code
        // (S_OK, say) is reported as E_UNEXPECTED; the caller always gets a failure with its
        // description.
        const HRESULT code = FAILED(error.errorCode()) ? error.errorCode() : E_UNEXPECTED;
        return setMemberError(code, error.what(), error.helpContext());
    } catch (const std::bad_alloc&) {
        return setMemberError(E_UNEXPECTED, "Out of memory", 0);
    } catch (const std::exception& error) {
        return setMemberError(E_UNEXPECTED, error.what(), 0);
    } catch (...) {
        return setMemberError(E_UNEXPECTED, "Unknown exception", 0);
    }
}

// Fills the thread's error information with source, IID_IBrenlo, description, an empty help file
// and the help context. Every path, including one where no error information can be made, returns
// `code` unchanged.
HRESULT TBrenlo::setMemberError(HRESULT code, std::string_view message,
                                DWORD helpContext) noexcept {
    try {
        com::ComPtr<ICreateErrorInfo> create;
        if (FAILED(CreateErrorInfo(create.put()))) return code;
        const com::BString source{std::u16string_view(kErrorSource)};
        const com::BString description = com::BString::fromUtf8(message);
        const com::BString helpFile{std::u16string_view()};
        create->SetGUID(IID_IBrenlo);
        create->SetSource(source.get());
        create->SetDescription(description.get());
        create->SetHelpFile(helpFile.get());
        create->SetHelpContext(helpContext);
        com::ComPtr<IErrorInfo> info;
        if (SUCCEEDED(create.queryInterface(IID_IErrorInfo, info))) SetErrorInfo(0, info.get());
    } catch (...) {
        // Out of memory while describing the error: the code alone must do.
    }
    return code;
}

// --- requests -----------------------------------------------------------------------------------

void TBrenlo::runRequest(const Request& request) const {
    // The array is copied before the window exists, so a copy failure creates no window, and the
    // request reads a snapshot that later AddDictionaryElement calls cannot change.
    const RequestValues values = RequestValues::copyOf(values_.get());
    // Guard: the window is released on both exits, after the request returns or when it throws.
    struct ReleaseWindow {
        TfrmMain* window;
        ~ReleaseWindow() {
            try {
                window->Release();
            } catch (...) {
                // Releasing only posts a request; there is nothing left to undo if it fails.
            }
        }
    };
    // The window is never deleted here; dropping it goes through Release in the guard.
    const ReleaseWindow release{new TfrmMain()};
    request(*release.window, values);
}

std::string TBrenlo::narrowReportFileName() const {
    // UTF-16 to UTF-8, then to the system code page the engine takes for file names.
    return text::toSystemCodePage(text::utf16ToUtf8(reportFileName_.view()));
}

// VariantCopyInd resolves a VT_BYREF argument into a value of its own. SafeArrayPutElement stores
// its own copy, so the local one is cleared whatever the outcome. The bad-index and locked results
// become EVariantError with the platform's texts; any other failure goes through oleCheck.
void TBrenlo::putValueSlot(LONG index, const VARIANT& value) {
    VARIANT copy;
    VariantInit(&copy);
    oleCheck(VariantCopyInd(&copy, &value));
    const HRESULT stored = SafeArrayPutElement(values_.get(), &index, &copy);
    VariantClear(&copy);
    if (stored == DISP_E_BADINDEX) throw EVariantError(kArrayIndexOutOfBounds);
    if (stored == DISP_E_ARRAYISLOCKED) throw EVariantError(kArrayLocked);
    oleCheck(stored);
}

// --- IDispatch ----------------------------------------------------------------------------------

HRESULT TBrenlo::GetTypeInfoCount(UINT* pctinfo) { return dispatcher_.getTypeInfoCount(pctinfo); }

HRESULT TBrenlo::GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) {
    return dispatcher_.getTypeInfo(iTInfo, lcid, ppTInfo);
}

HRESULT TBrenlo::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                               DISPID* rgDispId) {
    return dispatcher_.getIDsOfNames(riid, rgszNames, cNames, lcid, rgDispId);
}

HRESULT TBrenlo::Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                        DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                        UINT* puArgErr) {
    return dispatcher_.invoke(static_cast<IBrenlo*>(this), dispIdMember, riid, lcid, wFlags,
                              pDispParams, pVarResult, pExcepInfo, puArgErr);
}

// --- IBrenlo ------------------------------------------------------------------------------------

HRESULT TBrenlo::get_ReportFileName(BSTR* Value) {
    return runMember([&] {
        // E_POINTER goes through runMember as any other error. The out value is nulled before the
        // copy, so a failed copy leaves the caller null, not garbage.
        if (Value == nullptr) oleCheck(E_POINTER);
        *Value = nullptr;
        *Value = com::BString(reportFileName_).detach();
    });
}

HRESULT TBrenlo::put_ReportFileName(BSTR Value) {
    return runMember([&] {
        // A null BSTR is taken as the empty string; SysStringLen of null is 0.
        const std::u16string_view text(Value != nullptr ? Value : u"", SysStringLen(Value));
        reportFileName_ = com::BString(text);
    });
}

HRESULT TBrenlo::DesignNew() {
    return runMember([&] {
        runRequest([](TfrmMain& window, const RequestValues& values) {
            window.RunDesign(values, std::string());
        });
    });
}

HRESULT TBrenlo::Report(VARIANT_BOOL bEnablePreview, USHORT nTimes) {
    return runMember([&] {
        // The name is converted before runRequest, so a conversion failure creates no window.
        const std::string fileName = narrowReportFileName();
        // Any value other than VARIANT_FALSE, not just VARIANT_TRUE, enables the preview.
        const bool preview = bEnablePreview != VARIANT_FALSE;
        runRequest([&](TfrmMain& window, const RequestValues& values) {
            window.RunReport(values, fileName, nTimes, preview);
        });
    });
}

HRESULT TBrenlo::DesignExist() {
    return runMember([&] {
        const std::string fileName = narrowReportFileName();
        runRequest([&](TfrmMain& window, const RequestValues& values) {
            window.RunDesign(values, fileName);
        });
    });
}

HRESULT TBrenlo::AddDictionaryElement(USHORT nElement, VARIANT vData, VARIANT vName) {
    return runMember([&] {
        // Element 3 writes slots 3 and 13. The value is stored before the name, so when the name's
        // write fails the value stays in place.
        putValueSlot(nElement, vData);
        putValueSlot(static_cast<LONG>(nElement) + 10, vName);
    });
}

// --- ISupportErrorInfo, IProvideClassInfo -------------------------------------------------------

HRESULT TBrenlo::InterfaceSupportsErrorInfo(REFIID riid) {
    // IUnknown and every interface in the table report error information; any other interface gets
    // S_FALSE.
    if (IsEqualIID(riid, IID_IUnknown)) return S_OK;
    for (const com::InterfaceEntry& entry : interfaceTable()) {
        if (IsEqualIID(riid, *entry.iid)) return S_OK;
    }
    return S_FALSE;
}

HRESULT TBrenlo::GetClassInfo(ITypeInfo** ppTI) { return typeInfo_.classInfo.copyTo(ppTI); }

}  // namespace orvane
