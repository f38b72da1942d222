// TestReportLibrary.cpp: the test type library and the object implementing it.
#include "tests/platform/com/TestReportLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvane::com::testing {

// These four identifiers share their last eight bytes and differ only in the first field. The
// registration test spells the library and both interface identifiers as registry key strings, so
// changing a value here means changing those strings too.
const GUID LIBID_TestReportLibrary = {
    0x5A0C1D10, 0x2B3C, 0x4D5E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}};
const IID IID_ITestReport = {
    0x5A0C1D11, 0x2B3C, 0x4D5E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}};
const IID DIID_ITestReportEvents = {
    0x5A0C1D12, 0x2B3C, 0x4D5E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}};
const CLSID CLSID_TestReport = {
    0x5A0C1D13, 0x2B3C, 0x4D5E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}};

TypeLibraryDescription testReportLibraryDescription() {
    // These flags mark a parameter as input, optional and carrying a default value. Both Report
    // parameters use them: the preview flag defaults to -1 and the count defaults to 1.
    const USHORT optionalWithDefault = PARAMFLAG_FIN | PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT;

    TypeDescription dual;
    dual.kind = TKIND_DISPATCH;
    dual.guid = IID_ITestReport;
    dual.name = u"ITestReport";
    dual.helpString = u"Dispatch interface for TestReport Object";
    dual.typeFlags = TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE;
    // Entries are listed in vtable slot order, which is the declaration order of ITestReport, but
    // their DISPIDs (2, 2, 3, 4, 5, 1) are not sorted: AddDictionaryElement is last by slot yet
    // has DISPID 1. The property getter and setter share DISPID 2 and are told apart only by the
    // invoke kind. The getter's single parameter is an out, retval BSTR pointer.
    dual.functions = {
        {2,
         INVOKE_PROPERTYGET,
         u"ReportFileName",
         u"Get report file name",
         0,
         0,
         {{u"Value", VT_BYREF | VT_BSTR, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL, {}}},
         VT_HRESULT},
        {2,
         INVOKE_PROPERTYPUT,
         u"ReportFileName",
         u"Get report file name",
         0,
         0,
         {{u"", VT_BSTR, PARAMFLAG_FIN, {}}},
         VT_HRESULT},
        {3, INVOKE_FUNC, u"DesignNew", u"Create New Report", 0, 0, {}, VT_HRESULT},
        {4,
         INVOKE_FUNC,
         u"Report",
         u"Print current report",
         0,
         0,
         {{u"bEnablePreview", VT_BOOL, optionalWithDefault, -1},
          {u"nTimes", VT_UI2, optionalWithDefault, 1}},
         VT_HRESULT},
        {5, INVOKE_FUNC, u"DesignExist", u"Edit current report", 0, 0, {}, VT_HRESULT},
        {1,
         INVOKE_FUNC,
         u"AddDictionaryElement",
         u"Add Dictionary Element",
         0,
         0,
         {{u"nElement", VT_UI2, PARAMFLAG_FIN, {}},
          {u"vData", VT_VARIANT, PARAMFLAG_FIN, {}},
          {u"vName", VT_VARIANT, PARAMFLAG_FIN, {}}},
         VT_HRESULT},
    };

    // The events dispinterface has no functions and no type flags. It serves as the coclass's
    // source interface and as the IID under which the TestReport constructor registers its
    // connection point.
    TypeDescription events;
    events.kind = TKIND_DISPATCH;
    events.guid = DIID_ITestReportEvents;
    events.name = u"ITestReportEvents";
    events.helpString = u"Events interface for TestReport Object";

    TypeDescription coclass;
    coclass.kind = TKIND_COCLASS;
    coclass.guid = CLSID_TestReport;
    coclass.name = u"TestReport";
    coclass.helpString = u"TestReport Object";
    // Both implemented interfaces are default, and only the events one is also a source.
    // Implemented type 1 is therefore the events interface, which is the flag value the C client
    // reports as sourceImplFlags.
    coclass.typeFlags = TYPEFLAG_FCANCREATE;
    coclass.implementedInterfaces = {
        {IID_ITestReport, IMPLTYPEFLAG_FDEFAULT},
        {DIID_ITestReportEvents, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE},
    };

    TypeLibraryDescription library;
    library.libraryId = LIBID_TestReportLibrary;
    library.name = u"OrvaneTest";
    library.helpString = u"Orvane Test Library";
    library.helpFile = u"TestHelp.hlp";
    library.majorVersion = 1;
    library.minorVersion = 0;
    library.lcid = 0x409;
    library.sysKind = SYS_WIN32;
    // The order fixes the type indices: dual interface 0, events 1, coclass 2. The C client
    // fetches the coclass by index 2.
    library.types = {dual, events, coclass};
    return library;
}

ComPtr<ITypeLib> makeTestReportLibrary() {
    ComPtr<ITypeLib> library;
    // EXPECT_EQ is used because gtest's ASSERT macros need a void function. On failure the test is
    // marked failed and a null pointer is returned, so callers such as the registration fixture's
    // SetUp check it with ASSERT_TRUE.
    EXPECT_EQ(CreateTypeLibrary(testReportLibraryDescription(), library.put()), S_OK);
    return library;
}

// --- TestReport -------------------------------------------------------------------------------

ComPtr<ITypeInfo> TestReport::typeInfoOf(ITypeLib& library, const GUID& guid) {
    // Throwing here keeps the constructor from building the dispatcher or the class info around a
    // missing type.
    ComPtr<ITypeInfo> info;
    if (FAILED(library.GetTypeInfoOfGuid(guid, info.put()))) {
        throw std::runtime_error("the test library lacks a type");
    }
    return info;
}

TestReport::TestReport(ITypeLib& library)
    : classInfo_(typeInfoOf(library, CLSID_TestReport)),
      dispatcher_(typeInfoOf(library, IID_ITestReport)),
      container_(static_cast<ITestReport&>(*this)) {
    // Both VARIANTs start empty, so the VariantCopy in AddDictionaryElement and the VariantClear
    // in the destructor always see valid VARIANTs.
    VariantInit(&lastData_);
    VariantInit(&lastName_);
    // The connection point accepts one sink at a time. The callback stores the sink on connect and
    // resets the stored pointer to null on disconnect, which is what currentSink() reports.
    container_.addConnectionPoint(DIID_ITestReportEvents, SinkLimit::Single,
                                  [this](IUnknown* sink, bool connecting) {
                                      currentSink_ = connecting ? ComPtr<IUnknown>(sink) : nullptr;
                                  });
}

TestReport::~TestReport() {
    // This frees whatever VariantCopy last placed in the two VARIANTs, for example a BSTR passed
    // to AddDictionaryElement.
    VariantClear(&lastData_);
    VariantClear(&lastName_);
}

std::span<const InterfaceEntry> TestReport::interfaceTable() {
    // IID_ITestReport and IID_IDispatch map to the same pointer because ITestReport derives from
    // IDispatch. The container is a member, not a base, so its entry is a lambda that casts the
    // object back to TestReport and returns the member's address.
    static const InterfaceEntry table[] = {
        interfaceEntry<TestReport, ITestReport>(IID_ITestReport),
        interfaceEntry<TestReport, ITestReport>(IID_IDispatch),
        interfaceEntry<TestReport, ISupportErrorInfo>(IID_ISupportErrorInfo),
        interfaceEntry<TestReport, IProvideClassInfo>(IID_IProvideClassInfo),
        {&IID_IConnectionPointContainer,
         [](void* object) -> void* {
             return static_cast<IConnectionPointContainer*>(
                 &static_cast<TestReport*>(object)->container_);
         }},
    };
    return table;
}

void TestReport::failWith(HRESULT hr, std::u16string description) {
    // This only stores the values, which take effect on the next DesignExist call. Passing a
    // success code makes DesignExist succeed again.
    failure_ = hr;
    failureDescription_ = std::move(description);
}

HRESULT TestReport::GetTypeInfoCount(UINT* pctinfo) {
    return dispatcher_.getTypeInfoCount(pctinfo);
}

HRESULT TestReport::GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) {
    return dispatcher_.getTypeInfo(iTInfo, lcid, ppTInfo);
}

HRESULT TestReport::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                  DISPID* rgDispId) {
    return dispatcher_.getIDsOfNames(riid, rgszNames, cNames, lcid, rgDispId);
}

HRESULT TestReport::Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                           DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                           UINT* puArgErr) {
    // All four IDispatch members delegate to the dispatcher built from the ITestReport type info.
    // Invoke passes this object as ITestReport* so that calls go through the dual interface's
    // vtable.
    return dispatcher_.invoke(static_cast<ITestReport*>(this), dispIdMember, riid, lcid, wFlags,
                              pDispParams, pVarResult, pExcepInfo, puArgErr);
}

HRESULT TestReport::get_ReportFileName(BSTR* value) {
    // The caller owns the returned BSTR. An empty name yields a zero-length BSTR, not null.
    if (value == nullptr) return E_POINTER;
    *value = SysAllocStringLen(fileName_.data(), static_cast<UINT>(fileName_.size()));
    return S_OK;
}

HRESULT TestReport::put_ReportFileName(BSTR value) {
    // A null BSTR counts as empty: SysStringLen returns 0 for null, and the u"" literal keeps
    // assign from reading through a null pointer.
    fileName_.assign(value != nullptr ? value : u"", SysStringLen(value));
    return S_OK;
}

HRESULT TestReport::DesignNew() {
    ++designNewCalls_;
    return S_OK;
}

HRESULT TestReport::Report(VARIANT_BOOL enablePreview, USHORT times) {
    // Tests read lastPreview and lastTimes to see which values actually reached the method,
    // including when the caller omitted the arguments.
    lastPreview_ = enablePreview;
    lastTimes_ = times;
    return S_OK;
}

HRESULT TestReport::DesignExist() {
    // Any success code returns S_OK, not failure_. For example, failWith(S_FALSE) still makes
    // DesignExist return S_OK, and the thread's error information is left untouched.
    if (SUCCEEDED(failure_)) return S_OK;
    // Error information is set only when a description was given. A bare failure code is returned
    // without it.
    if (!failureDescription_.empty()) {
        ComPtr<ICreateErrorInfo> create;
        if (SUCCEEDED(CreateErrorInfo(create.put()))) {
            create->SetGUID(IID_ITestReport);
            create->SetSource(const_cast<LPOLESTR>(u"Orvane.TestReport"));
            create->SetDescription(failureDescription_.data());
            create->SetHelpFile(const_cast<LPOLESTR>(u"TestHelp.hlp"));
            create->SetHelpContext(77);
            ComPtr<IErrorInfo> error;
            // The created error object also implements IErrorInfo, and SetErrorInfo installs it
            // for the calling thread. If any step fails, it is skipped silently and failure_ is
            // still returned.
            if (SUCCEEDED(create.queryInterface(IID_IErrorInfo, error))) {
                SetErrorInfo(0, error.get());
            }
        }
    }
    return failure_;
}

HRESULT TestReport::AddDictionaryElement(USHORT element, VARIANT data, VARIANT name) {
    lastElement_ = element;
    // VariantCopy clears the previous content before copying. The by-value arguments stay owned by
    // the caller.
    VariantCopy(&lastData_, &data);
    VariantCopy(&lastName_, &name);
    return S_OK;
}

HRESULT TestReport::InterfaceSupportsErrorInfo(REFIID riid) {
    // && binds tighter than ?:, so S_OK comes only when support is enabled and the IID is
    // ITestReport. Every other case returns S_FALSE.
    return supportsErrorInfo_ && IsEqualIID(riid, IID_ITestReport) ? S_OK : S_FALSE;
}

HRESULT TestReport::GetClassInfo(ITypeInfo** ppTI) { return classInfo_.copyTo(ppTI); }

// --- TestEventSink ------------------------------------------------------------------------------

TestEventSink::TestEventSink(const IID& eventsInterface, bool implementsEvents)
    : eventsInterface_(eventsInterface), implementsEvents_(implementsEvents) {}

std::span<const InterfaceEntry> TestEventSink::interfaceTable() {
    // Only IDispatch is in the table, since the events IID is known only at run time.
    // QueryInterface handles that IID separately.
    static const InterfaceEntry table[] = {interfaceEntry<TestEventSink, IDispatch>(IID_IDispatch)};
    return table;
}

HRESULT TestEventSink::QueryInterface(REFIID riid, void** ppvObject) {
    // A sink built with implementsEvents false, or asked with a null output pointer, falls through
    // to the base. Such a sink therefore answers only the table's interfaces.
    if (implementsEvents_ && ppvObject != nullptr && IsEqualIID(riid, eventsInterface_)) {
        *ppvObject = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    return ComObject::QueryInterface(riid, ppvObject);
}

HRESULT TestEventSink::GetTypeInfoCount(UINT* pctinfo) {
    // The sink describes itself as having no type information, so GetTypeInfo always fails and
    // GetIDsOfNames knows no names.
    if (pctinfo == nullptr) return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

HRESULT TestEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
    if (ppTInfo != nullptr) *ppTInfo = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT TestEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return DISP_E_UNKNOWNNAME;
}

HRESULT TestEventSink::Invoke(DISPID dispIdMember, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                              EXCEPINFO*, UINT*) {
    // Every DISPID is accepted and the arguments are ignored. Only the call count and the last
    // DISPID are kept.
    ++invokeCount_;
    lastInvoked_ = dispIdMember;
    return S_OK;
}

}  // namespace orvane::com::testing
