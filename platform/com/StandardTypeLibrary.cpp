// StandardTypeLibrary.cpp: the standard library "stdole" with the type information of IUnknown
// and IDispatch, the interfaces every dual interface and dispinterface derives from. Their
// GetRefTypeOfImplType/GetRefTypeInfo chains end here, and the dispatch side of a dual interface
// lists these members first. Structure pointers (GUID*, DISPPARAMS*, EXCEPINFO*) are described
// as void*, since no record types are kept.
#include "platform/com/TypeLibrary_p.h"

namespace orvane::com::detail {

namespace {

// LIBID of the standard OLE automation library, version 2.0.
constexpr GUID kStandardLibraryId = {
    0x00020430, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The type is a chain of VARTYPEs read from the outside in. For example, {VT_PTR, VT_PTR, VT_VOID}
// describes a pointer to a pointer to void.
ParameterEntry parameter(std::u16string name, std::vector<VARTYPE> chain, USHORT flags) {
    ParameterEntry entry;
    entry.name = std::move(name);
    entry.type = TypeShape{std::move(chain)};
    entry.flags = flags;
    return entry;
}

FunctionEntry function(MEMBERID memid, std::u16string name, SHORT slot, VARTYPE result,
                       std::vector<ParameterEntry> parameters) {
    FunctionEntry entry;
    entry.memid = memid;
    entry.invokeKind = INVOKE_FUNC;
    entry.funcKind = FUNC_PUREVIRTUAL;
    // The stored offset is in bytes, not slots. With 8-byte pointers, Invoke in slot 6 gets 48 and
    // Release in slot 2 gets 16.
    entry.vtableOffset = static_cast<SHORT>(slot * sizeof(void*));
    // Every member built here is a pure-virtual INVOKE_FUNC marked restricted, and none of them is
    // a property accessor.
    entry.flags = FUNCFLAG_FRESTRICTED;
    entry.name = std::move(name);
    entry.parameters = std::move(parameters);
    entry.result = TypeShape{{result}};
    return entry;
}

LibraryContents standardContents() {
    const USHORT in = PARAMFLAG_FIN;
    const USHORT out = PARAMFLAG_FOUT;

    TypeEntry unknown;
    unknown.kind = TKIND_INTERFACE;
    unknown.guid = IID_IUnknown;
    unknown.name = u"IUnknown";
    unknown.typeFlags = TYPEFLAG_FHIDDEN;
    // The three pointer-sized slots match slots 0 to 2, which are given below to QueryInterface,
    // AddRef and Release.
    unknown.vtableSize = 3 * sizeof(void*);
    unknown.listIndex = kStandardUnknownEntry;
    // IUnknown members take ids from 0x60000000 upward and IDispatch members from 0x60010000
    // upward, so the two interfaces never share a member id.
    unknown.functions = {
        function(0x60000000, u"QueryInterface", 0, VT_HRESULT,
                 {parameter(u"riid", {VT_PTR, VT_VOID}, in),
                  parameter(u"ppvObj", {VT_PTR, VT_PTR, VT_VOID}, out)}),
        function(0x60000001, u"AddRef", 1, VT_UI4, {}),
        function(0x60000002, u"Release", 2, VT_UI4, {}),
    };

    TypeEntry dispatch;
    dispatch.kind = TKIND_INTERFACE;
    dispatch.guid = IID_IDispatch;
    dispatch.name = u"IDispatch";
    dispatch.typeFlags = TYPEFLAG_FRESTRICTED;
    // The seven slots are IUnknown's three followed by the four IDispatch members. That is why the
    // IDispatch functions below start at slot 3 and not 0.
    dispatch.vtableSize = 7 * sizeof(void*);
    dispatch.listIndex = kStandardDispatchEntry;
    // IUnknown is the only implemented type, referenced by its entry index with flags 0.
    // GetRefTypeOfImplType(0) on IDispatch therefore leads back to the IUnknown entry.
    dispatch.implementedTypes = {{referenceOfEntry(kStandardUnknownEntry), 0}};
    dispatch.functions = {
        function(0x60010000, u"GetTypeInfoCount", 3, VT_HRESULT,
                 {parameter(u"pctinfo", {VT_PTR, VT_UINT}, out)}),
        function(0x60010001, u"GetTypeInfo", 4, VT_HRESULT,
                 {parameter(u"itinfo", {VT_UINT}, in), parameter(u"lcid", {VT_UI4}, in),
                  parameter(u"pptinfo", {VT_PTR, VT_PTR, VT_VOID}, out)}),
        function(0x60010002, u"GetIDsOfNames", 5, VT_HRESULT,
                 {parameter(u"riid", {VT_PTR, VT_VOID}, in),
                  parameter(u"rgszNames", {VT_PTR, VT_PTR, VT_I1}, in),
                  parameter(u"cNames", {VT_UINT}, in), parameter(u"lcid", {VT_UI4}, in),
                  parameter(u"rgdispid", {VT_PTR, VT_I4}, out)}),
        function(
            0x60010003, u"Invoke", 6, VT_HRESULT,
            {parameter(u"dispidMember", {VT_I4}, in), parameter(u"riid", {VT_PTR, VT_VOID}, in),
             parameter(u"lcid", {VT_UI4}, in), parameter(u"wFlags", {VT_UI2}, in),
             parameter(u"pdispparams", {VT_PTR, VT_VOID}, in),
             parameter(u"pvarResult", {VT_PTR, VT_VARIANT}, out),
             parameter(u"pexcepinfo", {VT_PTR, VT_VOID}, out),
             parameter(u"puArgErr", {VT_PTR, VT_UINT}, out)}),
    };

    LibraryContents contents;
    contents.attributes.libraryId = kStandardLibraryId;
    contents.attributes.name = u"stdole";
    contents.attributes.helpString = u"OLE Automation";
    contents.attributes.majorVersion = 2;
    contents.attributes.minorVersion = 0;
    contents.attributes.sysKind = SYS_WIN32;
    contents.entries.push_back(std::move(unknown));
    contents.entries.push_back(std::move(dispatch));
    // Both pushed entries are counted as listed types of the library.
    contents.listedCount = 2;
    return contents;
}

}  // namespace

// The library is built from standardContents on the first call, and every later call returns that
// same object.
TypeLibrary& standardTypeLibrary() {
    // Kept for the life of the process: every library made refers to it.
    static TypeLibrary* const library = new TypeLibrary(standardContents());
    return *library;
}

}  // namespace orvane::com::detail
