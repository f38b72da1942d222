// TestReportLibrary.h: the automation fixture of the type-information, dispatch, registration
// and connection-point tests: a type library shaped like a report server's (a dual interface
// whose DISPIDs are not in slot order, an event dispinterface, a coclass), and a small object
// implementing it that records what its members received.
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoints.h"
#include "platform/com/TypeInfoDispatcher.h"
#include "platform/com/TypeLibraryDescription.h"
#include "tests/support/DispatchArguments.h"

#include <optional>
#include <string>

namespace orvane::com::testing {

extern const GUID LIBID_TestReportLibrary;
extern const IID IID_ITestReport;
extern const IID DIID_ITestReportEvents;
extern const CLSID CLSID_TestReport;

// The dual interface, slots in this order after IDispatch's:
//   7  DISPID 2  propget ReportFileName([out, retval] BSTR* Value)
//   8  DISPID 2  propput ReportFileName([in] BSTR)
//   9  DISPID 3  DesignNew()
//   10 DISPID 4  Report([in, optional, defaultvalue(-1)] VARIANT_BOOL bEnablePreview,
//                       [in, optional, defaultvalue(1)] unsigned short nTimes)
//   11 DISPID 5  DesignExist()
//   12 DISPID 1  AddDictionaryElement([in] unsigned short nElement, [in] VARIANT vData,
//                                     [in] VARIANT vName)
struct ITestReport : public IDispatch {
    virtual HRESULT get_ReportFileName(BSTR* value) = 0;
    virtual HRESULT put_ReportFileName(BSTR value) = 0;
    virtual HRESULT DesignNew() = 0;
    virtual HRESULT Report(VARIANT_BOOL enablePreview, USHORT times) = 0;
    virtual HRESULT DesignExist() = 0;
    virtual HRESULT AddDictionaryElement(USHORT element, VARIANT data, VARIANT name) = 0;
};

// Library "OrvaneTest" 1.0, LCID 0x409, SYS_WIN32, help file "TestHelp.hlp"; types in this
// order: ITestReport (dual, 0x1140), ITestReportEvents (dispinterface without members),
// coclass TestReport (creatable) with ITestReport [default] and ITestReportEvents
// [default, source].
TypeLibraryDescription testReportLibraryDescription();

// The library made from that description (the test fails when it cannot be made).
ComPtr<ITypeLib> makeTestReportLibrary();

// The object: members record their arguments; DesignExist fails as told by failWith.
class TestReport final
    : public ComObject<TestReport, ITestReport, ISupportErrorInfo, IProvideClassInfo> {
public:
    explicit TestReport(ITypeLib& library);
    ~TestReport() override;

    static std::span<const InterfaceEntry> interfaceTable();

    // DesignExist returns `hr`; with a description it also sets error information first.
    void failWith(HRESULT hr, std::u16string description = {});
    // Whether ISupportErrorInfo answers S_OK for ITestReport (it does by default).
    void setSupportsErrorInfo(bool supports) { supportsErrorInfo_ = supports; }

    const std::u16string& fileName() const { return fileName_; }
    int designNewCalls() const { return designNewCalls_; }
    std::optional<VARIANT_BOOL> lastPreview() const { return lastPreview_; }
    std::optional<USHORT> lastTimes() const { return lastTimes_; }
    std::optional<USHORT> lastElement() const { return lastElement_; }
    const VARIANT& lastData() const { return lastData_; }
    const VARIANT& lastName() const { return lastName_; }
    ConnectionPointContainer& connectionPoints() { return container_; }
    // The event sink the connection point reported last (null when none).
    IUnknown* currentSink() const { return currentSink_.get(); }

    // IDispatch, through the type information.
    HRESULT GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                          DISPID* rgDispId) override;
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                   DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                   UINT* puArgErr) override;

    // ITestReport
    HRESULT get_ReportFileName(BSTR* value) override;
    HRESULT put_ReportFileName(BSTR value) override;
    HRESULT DesignNew() override;
    HRESULT Report(VARIANT_BOOL enablePreview, USHORT times) override;
    HRESULT DesignExist() override;
    HRESULT AddDictionaryElement(USHORT element, VARIANT data, VARIANT name) override;

    // ISupportErrorInfo
    HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

    // IProvideClassInfo
    HRESULT GetClassInfo(ITypeInfo** ppTI) override;

private:
    static ComPtr<ITypeInfo> typeInfoOf(ITypeLib& library, const GUID& guid);

    ComPtr<ITypeInfo> classInfo_;
    TypeInfoDispatcher dispatcher_;
    ConnectionPointContainer container_;
    ComPtr<IUnknown> currentSink_;
    std::u16string fileName_;
    int designNewCalls_ = 0;
    std::optional<VARIANT_BOOL> lastPreview_;
    std::optional<USHORT> lastTimes_;
    std::optional<USHORT> lastElement_;
    VARIANT lastData_;
    VARIANT lastName_;
    HRESULT failure_ = S_OK;
    std::u16string failureDescription_;
    bool supportsErrorInfo_ = true;
};

// An event sink: answers IUnknown, IDispatch and, when asked to, the events interface; counts
// the Invoke calls it gets.
class TestEventSink final : public ComObject<TestEventSink, IDispatch> {
public:
    TestEventSink(const IID& eventsInterface, bool implementsEvents);
    static std::span<const InterfaceEntry> interfaceTable();
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

    int invokeCount() const { return invokeCount_; }
    DISPID lastInvoked() const { return lastInvoked_; }

    HRESULT GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override;
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                   DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                   UINT* puArgErr) override;

private:
    IID eventsInterface_;
    bool implementsEvents_;
    int invokeCount_ = 0;
    DISPID lastInvoked_ = DISPID_UNKNOWN;
};

// Argument VARIANTs and Invoke helpers, from the shared test support.
using orvane::testing::Arguments;
using orvane::testing::boolean;
using orvane::testing::bstr;
using orvane::testing::i4;
using orvane::testing::invoke;
using orvane::testing::InvokeOutcome;
using orvane::testing::missing;
using orvane::testing::r8;
using orvane::testing::ui2;

}  // namespace orvane::com::testing
