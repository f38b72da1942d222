// TBrenlo.h: the automation object Brenlo, the one creatable class of liborvane.so.
//
// The object keeps a report file name and a value array of twenty variants between calls, and
// runs each request (Report, DesignNew, DesignExist) in a fresh request window (TfrmMain.h)
// that it creates, runs and releases before the call returns. It never keeps a report, a
// window or prepared pages.
//
// It answers QueryInterface for IUnknown, IBrenlo, IDispatch, ISupportErrorInfo,
// IProvideClassInfo and IConnectionPointContainer; IDispatch works through the type
// information of IBrenlo (names, DISPIDs, optional arguments and their defaults).
//
// Error convention of the six IBrenlo members: every exception is caught at the member's
// boundary. An EOleSysError with a failing code returns that code; anything else returns
// E_UNEXPECTED. Both set the thread's error information: GUID = IID_IBrenlo, source
// "Orvane.Brenlo", description = the exception's message, its help context (EOleSysError's, else
// 0), an empty help file. Problems the request window and the engine show in message boxes are
// not errors here: the request still returns S_OK.
//
// Not here: the class factory that creates the object (BrenloClassFactory.h); the requests
// themselves (TfrmMain.h).
#pragma once

#include "automation/IBrenlo.h"
#include "platform/com/BString.h"
#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoints.h"
#include "platform/com/TypeInfoDispatcher.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace orvane {

class RequestValues;
class TfrmMain;

// The type information an object answers with, as the class factory found it in the type
// library.
struct BrenloTypeInfo {
    com::ComPtr<ITypeInfo> classInfo;     // the coclass Brenlo (IProvideClassInfo)
    com::ComPtr<ITypeInfo> dispatchInfo;  // IBrenlo (IDispatch)
    com::ComPtr<ITypeInfo> eventInfo;     // IBrenloEvents, or null: then no event point
};

class TBrenlo final
    : public com::ComObject<TBrenlo, IBrenlo, ISupportErrorInfo, IProvideClassInfo> {
public:
    // The number of slots of the value array: slots 0 to 9 hold values, slot i + 10 the name
    // of the value in slot i.
    static constexpr LONG ValueSlotCount = 20;

    // A new object: empty file name, twenty Empty slots, a connection point container, and
    // the single-sink event connection point when typeInfo.eventInfo is given. Counts as a
    // live object of the server (ServerLifetime.h) until destroyed. Throws
    // std::invalid_argument when the class or dispatch type information is missing,
    // EOleSysError when the array or the event interface's attributes cannot be had.
    explicit TBrenlo(const BrenloTypeInfo& typeInfo);
    ~TBrenlo() override;

    static std::span<const com::InterfaceEntry> interfaceTable();

    // --- State, as the members leave it ---

    // The report file name as set through ReportFileName (UTF-16, possibly empty).
    std::u16string_view reportFileName() const noexcept { return reportFileName_.view(); }
    // The value array: one dimension, VT_VARIANT, bounds 0 to 19. Owned by the object.
    SAFEARRAY* valueArray() const noexcept { return values_.get(); }
    // The event connection point, or null when the factory found no event type information.
    com::ConnectionPoint* eventConnectionPoint() const noexcept { return eventPoint_; }
    // The sink advised to the event connection point now (its IBrenloEvents pointer, as the
    // connection point got it from QueryInterface), or null.
    IUnknown* eventSink() const noexcept { return eventSink_.get(); }

    // --- IDispatch, through the type information of IBrenlo ---
    HRESULT GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                          DISPID* rgDispId) override;
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                   DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                   UINT* puArgErr) override;

    // --- IBrenlo ---
    // Sets *Value to null, then to a copy of the report file name.
    HRESULT get_ReportFileName(BSTR* Value) override;
    HRESULT put_ReportFileName(BSTR Value) override;
    // A design request with the value array and an empty file name.
    HRESULT DesignNew() override;
    // A report request with the value array, the file name in the system code page, nTimes
    // copies, and preview for any non-zero bEnablePreview.
    HRESULT Report(VARIANT_BOOL bEnablePreview, USHORT nTimes) override;
    // A design request with the value array and the file name in the system code page.
    HRESULT DesignExist() override;
    // Writes vData into slot nElement, then vName into slot nElement + 10; the number is not
    // checked. 0 to 9 set a pair (again: replaced). 10 to 19: the first write succeeds, the
    // second fails with the array's index-out-of-bounds error, so E_UNEXPECTED after a change.
    // 20 and above: the first write fails, nothing changes, E_UNEXPECTED. A variant that refers
    // to its value (VT_BYREF) is stored as that value.
    HRESULT AddDictionaryElement(USHORT nElement, VARIANT vData, VARIANT vName) override;

    // --- ISupportErrorInfo: S_OK for every interface the object answers, else S_FALSE ---
    HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

    // --- IProvideClassInfo: the coclass's type information ---
    HRESULT GetClassInfo(ITypeInfo** ppTI) override;

private:
    using Request = std::function<void(TfrmMain& window, const RequestValues& values)>;

    // Runs `body` under the error convention: S_OK, or the error result with error info set.
    template <typename Body>
    HRESULT runMember(Body&& body) noexcept;
    // Sets the thread's error information for a failed member and returns `code`.
    static HRESULT setMemberError(HRESULT code, std::string_view message,
                                  DWORD helpContext) noexcept;
    // Copies the value array, creates a request window, runs `request` in it and releases it,
    // also when the request fails.
    void runRequest(const Request& request) const;
    // The report file name as a narrow string in the system code page.
    std::string narrowReportFileName() const;
    // Stores a copy of `value` in slot `index` of the value array.
    void putValueSlot(LONG index, const VARIANT& value);

    struct SafeArrayDestroyer {
        void operator()(SAFEARRAY* array) const noexcept { SafeArrayDestroy(array); }
    };

    BrenloTypeInfo typeInfo_;
    com::TypeInfoDispatcher dispatcher_;
    com::BString reportFileName_;
    std::unique_ptr<SAFEARRAY, SafeArrayDestroyer> values_;
    com::ConnectionPointContainer container_;
    com::ConnectionPoint* eventPoint_ = nullptr;
    // Kept as the connection point hands it over; it is the sink's IBrenloEvents pointer.
    com::ComPtr<IUnknown> eventSink_;
};

}  // namespace orvane
