// BrenloTypeLibrary.cpp: the description of the type library "Orvane" and the ITypeLib made
// from it.
#include "automation/BrenloTypeLibrary.h"

#include "automation/AutomationErrors.h"
#include "automation/IBrenlo.h"

namespace orvane {

using com::FunctionDescription;
using com::ParameterDescription;
using com::TypeDescription;
using com::TypeLibraryDescription;

namespace {

// The vector order is the vtable slot order, 7 to 12. It must match the declaration order in
// IBrenlo.h, because dual calls through this type information reach the methods by slot. The get
// and put of ReportFileName share one DISPID.
TypeDescription brenloInterface() {
    // This marks an input that the caller may omit, where the description supplies the value.
    // Report uses it for bEnablePreview (-1) and nTimes (1).
    constexpr USHORT optionalWithDefault = PARAMFLAG_FIN | PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT;
    TypeDescription type;
    // A dual interface is described as a dispatch type. The FDUAL flag below is what also exposes
    // its vtable members.
    type.kind = TKIND_DISPATCH;
    type.guid = IID_IBrenlo;
    type.name = u"IBrenlo";
    type.helpString = u"Dispatch interface for Brenlo Object";
    // Dual and oleautomation; the library adds dispatchable, giving 0x1140.
    type.typeFlags = TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE;
    // Members in vtable slot order (slots 7 to 12); the put accessor carries the get
    // accessor's help string.
    type.functions = {
        FunctionDescription{
            DISPID_BRENLO_REPORTFILENAME,
            INVOKE_PROPERTYGET,
            u"ReportFileName",
            u"Get report file name",
            0,
            0,
            {ParameterDescription{
                u"Value", VT_BYREF | VT_BSTR, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL, {}}},
            VT_HRESULT},
        FunctionDescription{DISPID_BRENLO_REPORTFILENAME,
                            INVOKE_PROPERTYPUT,
                            u"ReportFileName",
                            u"Get report file name",
                            0,
                            0,
                            {ParameterDescription{u"", VT_BSTR, PARAMFLAG_FIN, {}}},
                            VT_HRESULT},
        FunctionDescription{DISPID_BRENLO_DESIGNNEW,
                            INVOKE_FUNC,
                            u"DesignNew",
                            u"Create New Report",
                            0,
                            0,
                            {},
                            VT_HRESULT},
        FunctionDescription{
            DISPID_BRENLO_REPORT,
            INVOKE_FUNC,
            u"Report",
            u"Print current report",
            0,
            0,
            {ParameterDescription{u"bEnablePreview", VT_BOOL, optionalWithDefault,
                                  std::int32_t{-1}},
             ParameterDescription{u"nTimes", VT_UI2, optionalWithDefault, std::int32_t{1}}},
            VT_HRESULT},
        FunctionDescription{DISPID_BRENLO_DESIGNEXIST,
                            INVOKE_FUNC,
                            u"DesignExist",
                            u"Edit current report",
                            0,
                            0,
                            {},
                            VT_HRESULT},
        FunctionDescription{DISPID_BRENLO_ADDDICTIONARYELEMENT,
                            INVOKE_FUNC,
                            u"AddDictionaryElement",
                            u"Add Dictionary Element",
                            0,
                            0,
                            {ParameterDescription{u"nElement", VT_UI2, PARAMFLAG_FIN, {}},
                             ParameterDescription{u"vData", VT_VARIANT, PARAMFLAG_FIN, {}},
                             ParameterDescription{u"vName", VT_VARIANT, PARAMFLAG_FIN, {}}},
                            VT_HRESULT},
    };
    // The description is returned by value, and a new one is built on each call.
    return type;
}

// The events interface lists no functions, so it describes nothing a sink could receive.
TypeDescription brenloEventsInterface() {
    TypeDescription type;
    type.kind = TKIND_DISPATCH;
    type.guid = DIID_IBrenloEvents;
    type.name = u"IBrenloEvents";
    type.helpString = u"Events interface for Brenlo Object";
    // A pure dispinterface: the library gives it dispatchable only (0x1000).
    type.typeFlags = 0;
    return type;
}

// FCANCREATE marks the class as one whose instances can be created.
TypeDescription brenloClass() {
    TypeDescription type;
    type.kind = TKIND_COCLASS;
    type.guid = CLSID_Brenlo;
    type.name = u"Brenlo";
    type.helpString = u"Brenlo Object";
    type.typeFlags = TYPEFLAG_FCANCREATE;
    // BrenloClassFactory picks these two entries by their flags, not by their position. Each must
    // keep exactly one default entry per source setting.
    type.implementedInterfaces = {
        {IID_IBrenlo, IMPLTYPEFLAG_FDEFAULT},
        {DIID_IBrenloEvents, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE},
    };
    return type;
}

}  // namespace

// Each call builds a new description from these values and from the three type builders.
TypeLibraryDescription brenloTypeLibraryDescription() {
    TypeLibraryDescription library;
    library.libraryId = LIBID_Orvane;
    library.name = u"Orvane";
    library.helpString = u"Orvane Library";
    library.majorVersion = 1;
    library.minorVersion = 0;
    library.lcid = 0x409;
    library.sysKind = SYS_WIN32;
    // The types are listed in the order the header promises: IBrenlo, IBrenloEvents, Brenlo.
    library.types = {brenloInterface(), brenloEventsInterface(), brenloClass()};
    return library;
}

com::ComPtr<ITypeLib> createBrenloTypeLibrary() {
    com::ComPtr<ITypeLib> library;
    // The thread's error information is cleared first, so oleCheckWithErrorInfo does not take a
    // description left by an earlier failing call on this thread.
    SetErrorInfo(0, nullptr);
    // On failure this throws EOleSysError, and library_ stays empty.
    oleCheckWithErrorInfo(com::CreateTypeLibrary(brenloTypeLibraryDescription(), library.put()));
    return library;
}

}  // namespace orvane
