// IBrenlo.h: the automation interface of the Brenlo object and the identifiers of the Orvane
// type library, for C++ code that implements or calls the object directly.
//
// A COM host needs none of this: it activates "Orvane.Brenlo" by ProgID and drives it through
// IDispatch, with the names and DISPIDs the type library (BrenloTypeLibrary.h) describes.
// IBrenlo is a dual interface: the seven IDispatch slots, then the six members below in this
// slot order. Their DISPIDs are not in slot order (AddDictionaryElement, the last slot, is 1).
// Every member returns an HRESULT; on failure the thread's error information says why.
#pragma once

#include "platform/com/OrvaneAutomation.h"

namespace orvane {

// {D74F5E20-43A5-45DF-B576-5F4B22E7727D}: the type library "Orvane" 1.0.
inline constexpr GUID LIBID_Orvane = {
    0xD74F5E20, 0x43A5, 0x45DF, {0xB5, 0x76, 0x5F, 0x4B, 0x22, 0xE7, 0x72, 0x7D}};
// {02EDF438-37E1-4FD3-AFE5-958A596DAC0A}: the dual interface IBrenlo.
inline constexpr IID IID_IBrenlo = {
    0x02EDF438, 0x37E1, 0x4FD3, {0xAF, 0xE5, 0x95, 0x8A, 0x59, 0x6D, 0xAC, 0x0A}};
// {95D1FFF7-EEC6-488F-90F8-41652F7B9CB5}: the event dispinterface IBrenloEvents.
inline constexpr IID DIID_IBrenloEvents = {
    0x95D1FFF7, 0xEEC6, 0x488F, {0x90, 0xF8, 0x41, 0x65, 0x2F, 0x7B, 0x9C, 0xB5}};
// {7F157868-4DA6-4827-AFE3-BED693710E18}: the creatable class Brenlo.
inline constexpr CLSID CLSID_Brenlo = {
    0x7F157868, 0x4DA6, 0x4827, {0xAF, 0xE3, 0xBE, 0xD6, 0x93, 0x71, 0x0E, 0x18}};

// The ProgID, formed as the library's name + "." + the class name.
inline constexpr char16_t kBrenloProgId[] = u"Orvane.Brenlo";

// The DISPIDs of IBrenlo's members.
enum BrenloDispId : DISPID {
    DISPID_BRENLO_ADDDICTIONARYELEMENT = 1,
    DISPID_BRENLO_REPORTFILENAME = 2,
    DISPID_BRENLO_DESIGNNEW = 3,
    DISPID_BRENLO_REPORT = 4,
    DISPID_BRENLO_DESIGNEXIST = 5,
};

struct IBrenlo : public IDispatch {
    // Slot 7, DISPID 2: a new BSTR holding the report file name (the caller frees it).
    virtual HRESULT get_ReportFileName(BSTR* Value) = 0;
    // Slot 8, DISPID 2: replaces the report file name with a copy of the argument.
    virtual HRESULT put_ReportFileName(BSTR Value) = 0;
    // Slot 9, DISPID 3: opens the request window for the designer on a new, empty report.
    virtual HRESULT DesignNew() = 0;
    // Slot 10, DISPID 4: builds the named report, then previews it (bEnablePreview non-zero,
    // default -1) or prints nTimes copies (default 1). This version loads the report and then
    // fails: building reports is not available yet (TfrmMain::RunReport).
    virtual HRESULT Report(VARIANT_BOOL bEnablePreview, USHORT nTimes) = 0;
    // Slot 11, DISPID 5: opens the request window for the designer on the named report.
    virtual HRESULT DesignExist() = 0;
    // Slot 12, DISPID 1: value slot nElement = vData, then name slot nElement + 10 = vName.
    virtual HRESULT AddDictionaryElement(USHORT nElement, VARIANT vData, VARIANT vName) = 0;
};

// The event interface: a dispinterface without members. No event is ever raised; a sink
// advised to the object's connection point is only kept.
struct IBrenloEvents : public IDispatch {};

}  // namespace orvane
