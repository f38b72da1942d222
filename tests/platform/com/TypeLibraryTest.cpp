// TypeLibraryTest.cpp: ITypeLib and ITypeInfo made from a TypeLibraryDescription: attributes,
// function descriptions, names, documentation, the links between a dual interface's two sides,
// the coclass and its source interface, name look-ups, and the checks of a description.
#include "platform/com/BString.h"
#include "platform/com/TypeLibraryDescription.h"
#include "tests/platform/com/ComTestSupport.h"
#include "tests/platform/com/TestReportLibrary.h"
#include "tests/platform/com/TypeInfoCClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::com::testing {
namespace {

// Each test gets its own library from makeTestReportLibrary. The helpers check every COM call with
// EXPECT, so a failed lookup is reported and the helper returns an empty pointer instead of
// stopping the test.
class TypeLibraryTest : public ComTest {
protected:
    void SetUp() override {
        // The base setup runs first, so whatever ComTest prepares is in place before the library
        // is built.
        ComTest::SetUp();
        library_ = makeTestReportLibrary();
        // ASSERT stops the test when no library was made, so every test body can dereference
        // library_ without a check.
        ASSERT_TRUE(library_);
    }

    // Finds a type by its GUID. If the lookup fails, the EXPECT records it and the caller gets an
    // empty ComPtr.
    ComPtr<ITypeInfo> typeInfo(const GUID& guid) {
        ComPtr<ITypeInfo> info;
        EXPECT_EQ(library_->GetTypeInfoOfGuid(guid, info.put()), S_OK);
        return info;
    }

    // Reaching a referenced type takes two steps: GetRefTypeOfImplType gives an HREFTYPE handle,
    // and GetRefTypeInfo turns that handle into the ITypeInfo. Index 0 is the base interface.
    // Index -1, cast to UINT, crosses between the two sides of a dual interface.
    static ComPtr<ITypeInfo> referenced(ITypeInfo* info, UINT implIndex) {
        HREFTYPE reference = 0;
        EXPECT_EQ(info->GetRefTypeOfImplType(implIndex, &reference), S_OK);
        ComPtr<ITypeInfo> result;
        EXPECT_EQ(info->GetRefTypeInfo(reference, result.put()), S_OK);
        return result;
    }

    // With MEMBERID_NIL this returns the type's own name; any other id returns that member's name.
    // Only the name out-parameter is asked for; the three nulls skip the doc string, help context
    // and help file.
    static std::string nameOf(ITypeInfo* info, MEMBERID memid = MEMBERID_NIL) {
        BString name;
        EXPECT_EQ(info->GetDocumentation(memid, name.put(), nullptr, nullptr, nullptr), S_OK);
        return name.toUtf8();
    }

    // The attributes as a tuple-like record, copied out of the handed-out TYPEATTR.
    static TYPEATTR attributesOf(ITypeInfo* info) {
        TYPEATTR* attr = nullptr;
        EXPECT_EQ(info->GetTypeAttr(&attr), S_OK);
        // The copy is taken before ReleaseTypeAttr, because the handed-out TYPEATTR belongs to the
        // type info and must not be read after it is released.
        TYPEATTR copy = *attr;
        info->ReleaseTypeAttr(attr);
        return copy;
    }

    // GetNames fills at most maxNames slots and reports how many it used in count. BString::attach
    // takes ownership of each returned BSTR, so the strings are freed when the temporaries go
    // away. A small maxNames cuts the list short, as the maxNames of 2 test shows.
    static std::vector<std::string> namesOf(ITypeInfo* info, MEMBERID memid, UINT maxNames = 10) {
        std::vector<BSTR> names(maxNames, nullptr);
        UINT count = 0;
        EXPECT_EQ(info->GetNames(memid, names.data(), maxNames, &count), S_OK);
        std::vector<std::string> result;
        for (UINT i = 0; i < count; ++i) result.push_back(BString::attach(names[i]).toUtf8());
        return result;
    }

    // Released early on purpose in TypeInfosKnowTheirLibraryAndKeepItAlive, to show that the type
    // infos keep the library alive.
    ComPtr<ITypeLib> library_;
};

// The library holds three types in this order: the dual interface, the events dispinterface and
// the coclass. Index 3 is one past the end, and every index-based call then fails with
// TYPE_E_ELEMENTNOTFOUND.
TEST_F(TypeLibraryTest, LibraryListsItsTypesWithAttributesAndDocumentation) {
    EXPECT_EQ(library_->GetTypeInfoCount(), 3u);
    const TYPEKIND kinds[] = {TKIND_DISPATCH, TKIND_DISPATCH, TKIND_COCLASS};
    const char* names[] = {"ITestReport", "ITestReportEvents", "TestReport"};
    const char* helpStrings[] = {"Dispatch interface for TestReport Object",
                                 "Events interface for TestReport Object", "TestReport Object"};
    for (UINT i = 0; i < 3; ++i) {
        TYPEKIND kind = TKIND_MAX;
        EXPECT_EQ(library_->GetTypeInfoType(i, &kind), S_OK);
        EXPECT_EQ(kind, kinds[i]);
        BString name, doc, helpFile;
        // The context starts at 99, so the check that it is 0 proves GetDocumentation wrote it.
        DWORD context = 99;
        EXPECT_EQ(library_->GetDocumentation(static_cast<INT>(i), name.put(), doc.put(), &context,
                                             helpFile.put()),
                  S_OK);
        EXPECT_EQ(name.toUtf8(), names[i]);
        EXPECT_EQ(doc.toUtf8(), helpStrings[i]);
        EXPECT_EQ(helpFile.toUtf8(), "TestHelp.hlp");
        EXPECT_EQ(context, 0u);
    }

    BString name, doc;
    // Index -1 asks for the documentation of the library itself, not of one of its types.
    EXPECT_EQ(library_->GetDocumentation(-1, name.put(), doc.put(), nullptr, nullptr), S_OK);
    EXPECT_EQ(name.toUtf8(), "OrvaneTest");
    EXPECT_EQ(doc.toUtf8(), "Orvane Test Library");

    TLIBATTR* attr = nullptr;
    ASSERT_EQ(library_->GetLibAttr(&attr), S_OK);
    EXPECT_TRUE(IsEqualGUID(attr->guid, LIBID_TestReportLibrary));
    EXPECT_EQ(attr->lcid, 0x409u);
    EXPECT_EQ(attr->syskind, SYS_WIN32);
    EXPECT_EQ(attr->wMajorVerNum, 1);
    EXPECT_EQ(attr->wMinorVerNum, 0);
    // TLIBATTR is handed out like TYPEATTR and must be given back through ReleaseTLibAttr.
    library_->ReleaseTLibAttr(attr);

    ComPtr<ITypeInfo> none;
    TYPEKIND kind;
    EXPECT_EQ(library_->GetTypeInfo(3, none.put()), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(library_->GetTypeInfoType(3, &kind), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(library_->GetDocumentation(3, nullptr, nullptr, nullptr, nullptr),
              TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(library_->GetTypeInfoOfGuid(IID_IDispatch, none.put()), TYPE_E_ELEMENTNOTFOUND);
    // After all the failed lookups, the out pointer was never filled.
    EXPECT_FALSE(none);
}

// On the dispatch side, cFuncs counts the seven inherited IUnknown and IDispatch members plus its
// own six. Its vtable is only IDispatch's seven slots of 8 bytes, because its own members are
// reached through Invoke. The interface side has the real vtable: (7 + 6) * 8 = 104 bytes.
TEST_F(TypeLibraryTest, DualInterfaceHasADispatchSideAndAnInterfaceSide) {
    ComPtr<ITypeInfo> dispatchSide = typeInfo(IID_ITestReport);
    const TYPEATTR dispatchAttr = attributesOf(dispatchSide.get());
    EXPECT_EQ(dispatchAttr.typekind, TKIND_DISPATCH);
    EXPECT_TRUE(IsEqualGUID(dispatchAttr.guid, IID_ITestReport));
    EXPECT_EQ(dispatchAttr.wTypeFlags, 0x1140);
    EXPECT_EQ(dispatchAttr.cFuncs, 7 + 6);  // IUnknown and IDispatch, then its own
    EXPECT_EQ(dispatchAttr.cImplTypes, 1);
    EXPECT_EQ(dispatchAttr.cbSizeVft, 7 * 8);
    EXPECT_EQ(dispatchAttr.lcid, 0x409u);
    EXPECT_EQ(dispatchAttr.wMajorVerNum, 1);
    EXPECT_EQ(dispatchAttr.cVars, 0);

    // From the dispatch side, impl type -1 leads to the interface side, which has the same GUID
    // and the same flags.
    ComPtr<ITypeInfo> interfaceSide = referenced(dispatchSide.get(), static_cast<UINT>(-1));
    const TYPEATTR interfaceAttr = attributesOf(interfaceSide.get());
    EXPECT_EQ(interfaceAttr.typekind, TKIND_INTERFACE);
    EXPECT_TRUE(IsEqualGUID(interfaceAttr.guid, IID_ITestReport));
    EXPECT_EQ(interfaceAttr.wTypeFlags, 0x1140);
    // The interface side counts only its own six functions; the inherited ones are reached through
    // its base.
    EXPECT_EQ(interfaceAttr.cFuncs, 6);
    EXPECT_EQ(interfaceAttr.cbSizeVft, (7 + 6) * 8);
    EXPECT_EQ(nameOf(interfaceSide.get()), "ITestReport");

    // -1 leads back, and both sides derive from IDispatch, which derives from IUnknown.
    EXPECT_EQ(referenced(interfaceSide.get(), static_cast<UINT>(-1)).get(), dispatchSide.get());
    // Both sides must give the same chain. Each step goes through impl type 0 until IUnknown,
    // which has no base.
    for (ITypeInfo* side : {dispatchSide.get(), interfaceSide.get()}) {
        ComPtr<ITypeInfo> base = referenced(side, 0);
        EXPECT_EQ(nameOf(base.get()), "IDispatch");
        const TYPEATTR baseAttr = attributesOf(base.get());
        EXPECT_TRUE(IsEqualGUID(baseAttr.guid, IID_IDispatch));
        EXPECT_EQ(baseAttr.cbSizeVft, 7 * 8);
        ComPtr<ITypeInfo> unknown = referenced(base.get(), 0);
        EXPECT_EQ(nameOf(unknown.get()), "IUnknown");
        HREFTYPE none;
        EXPECT_EQ(unknown->GetRefTypeOfImplType(0, &none), TYPE_E_ELEMENTNOTFOUND);
    }
    HREFTYPE reference;
    // A plain dispinterface has no interface side, so -1 is not found on the events type.
    EXPECT_EQ(
        typeInfo(DIID_ITestReportEvents)->GetRefTypeOfImplType(static_cast<UINT>(-1), &reference),
        TYPE_E_ELEMENTNOTFOUND);
    ComPtr<ITypeInfo> nothing;
    // A handle that was never handed out by GetRefTypeOfImplType is refused.
    EXPECT_EQ(dispatchSide->GetRefTypeInfo(0x7FFFFFF0, nothing.put()), TYPE_E_ELEMENTNOTFOUND);
}

TEST_F(TypeLibraryTest, InterfaceSideDescribesTheVtableMembers) {
    ComPtr<ITypeInfo> interfaceSide =
        referenced(typeInfo(IID_ITestReport).get(), static_cast<UINT>(-1));
    // One row per vtable function, in declaration order. Parameter types and flags are matched
    // index by index.
    struct Expected {
        MEMBERID memid;
        INVOKEKIND kind;
        std::vector<VARTYPE> parameterTypes;  // VT_PTR parameters as VT_PTR, pointee below
        std::vector<USHORT> parameterFlags;
    };
    const USHORT optionalWithDefault = PARAMFLAG_FIN | PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT;
    // The property get and put share memid 2 and differ only in invkind. The get's only parameter
    // is its out/retval pointer. Report (memid 4) has two optional parameters with defaults.
    const Expected expected[] = {
        {2, INVOKE_PROPERTYGET, {VT_PTR}, {PARAMFLAG_FOUT | PARAMFLAG_FRETVAL}},
        {2, INVOKE_PROPERTYPUT, {VT_BSTR}, {PARAMFLAG_FIN}},
        {3, INVOKE_FUNC, {}, {}},
        {4, INVOKE_FUNC, {VT_BOOL, VT_UI2}, {optionalWithDefault, optionalWithDefault}},
        {5, INVOKE_FUNC, {}, {}},
        {1,
         INVOKE_FUNC,
         {VT_UI2, VT_VARIANT, VT_VARIANT},
         {PARAMFLAG_FIN, PARAMFLAG_FIN, PARAMFLAG_FIN}},
    };
    // Own slots follow IDispatch's seven, so function i sits at (7 + i) * 8. For example, the last
    // one (i = 5) is at 96 bytes, which is the offset the C client checks.
    for (UINT i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        FUNCDESC* desc = nullptr;
        ASSERT_EQ(interfaceSide->GetFuncDesc(i, &desc), S_OK);
        EXPECT_EQ(desc->memid, expected[i].memid);
        EXPECT_EQ(desc->invkind, expected[i].kind);
        EXPECT_EQ(desc->funckind, FUNC_PUREVIRTUAL);
        EXPECT_EQ(desc->callconv, CC_STDCALL);
        EXPECT_EQ(desc->oVft, static_cast<SHORT>((7 + i) * 8));
        EXPECT_EQ(desc->elemdescFunc.tdesc.vt, VT_HRESULT);
        // This is an ASSERT so the inner loop never indexes past the expected vectors when the
        // counts differ.
        ASSERT_EQ(desc->cParams, static_cast<SHORT>(expected[i].parameterTypes.size()));
        for (SHORT p = 0; p < desc->cParams; ++p) {
            EXPECT_EQ(desc->lprgelemdescParam[p].tdesc.vt, expected[i].parameterTypes[p]);
            EXPECT_EQ(desc->lprgelemdescParam[p].paramdesc.wParamFlags,
                      expected[i].parameterFlags[p]);
        }
        interfaceSide->ReleaseFuncDesc(desc);
    }

    // The retval pointer points to a BSTR; the defaults are VARIANT_BOOL -1 and unsigned short 1.
    FUNCDESC* getter = nullptr;
    ASSERT_EQ(interfaceSide->GetFuncDesc(0, &getter), S_OK);
    // lptdesc is the pointee description; it is meaningful only because the top-level type is
    // VT_PTR.
    EXPECT_EQ(getter->lprgelemdescParam[0].tdesc.lptdesc->vt, VT_BSTR);
    interfaceSide->ReleaseFuncDesc(getter);
    FUNCDESC* report = nullptr;
    ASSERT_EQ(interfaceSide->GetFuncDesc(3, &report), S_OK);
    // Both of Report's parameters count as optional.
    EXPECT_EQ(report->cParamsOpt, 2);
    const PARAMDESCEX* preview = report->lprgelemdescParam[0].paramdesc.pparamdescex;
    const PARAMDESCEX* times = report->lprgelemdescParam[1].paramdesc.pparamdescex;
    // pparamdescex is read only for parameters flagged FHASDEFAULT, and both Report parameters
    // are.
    ASSERT_TRUE(preview != nullptr && times != nullptr);
    EXPECT_EQ(describeVariant(preview->varDefaultValue), "BOOL:True");
    EXPECT_EQ(preview->varDefaultValue.boolVal, VARIANT_TRUE);
    // Comparing against a described ui2(1) checks the default's VARTYPE as well as its value.
    EXPECT_EQ(describeVariant(times->varDefaultValue), describeVariant(ui2(1)));
    interfaceSide->ReleaseFuncDesc(report);

    FUNCDESC* beyond = nullptr;
    // Index 6 is one past the six own functions.
    EXPECT_EQ(interfaceSide->GetFuncDesc(6, &beyond), TYPE_E_ELEMENTNOTFOUND);
    VARDESC* variable = nullptr;
    // The interface declares no variables, matching cVars 0 on the dispatch side.
    EXPECT_EQ(interfaceSide->GetVarDesc(0, &variable), TYPE_E_ELEMENTNOTFOUND);
}

TEST_F(TypeLibraryTest, DispatchSideListsInheritedMembersThenItsOwnInDispatchForm) {
    ComPtr<ITypeInfo> dispatchSide = typeInfo(IID_ITestReport);
    const char* inherited[] = {"QueryInterface", "AddRef",        "Release", "GetTypeInfoCount",
                               "GetTypeInfo",    "GetIDsOfNames", "Invoke"};
    // IUnknown's three members are numbered from 0x60000000 and IDispatch's four from 0x60010000,
    // so each base has its own id range.
    const MEMBERID inheritedIds[] = {0x60000000, 0x60000001, 0x60000002, 0x60010000,
                                     0x60010001, 0x60010002, 0x60010003};
    // The first seven dispatch functions are the inherited ones. Each is restricted and in
    // dispatch form, and GetNames resolves its memid back to the method name.
    for (UINT i = 0; i < 7; ++i) {
        FUNCDESC* desc = nullptr;
        ASSERT_EQ(dispatchSide->GetFuncDesc(i, &desc), S_OK);
        EXPECT_EQ(desc->memid, inheritedIds[i]);
        EXPECT_EQ(desc->wFuncFlags, FUNCFLAG_FRESTRICTED);
        EXPECT_EQ(desc->funckind, FUNC_DISPATCH);
        EXPECT_EQ(namesOf(dispatchSide.get(), desc->memid).front(), inherited[i]);
        dispatchSide->ReleaseFuncDesc(desc);
    }

    // ReportFileName get: the retval became the result; no parameter is left.
    FUNCDESC* getter = nullptr;
    // Own functions start after the seven inherited ones: dispatch index 7 is interface index 0,
    // the property get.
    ASSERT_EQ(dispatchSide->GetFuncDesc(7, &getter), S_OK);
    EXPECT_EQ(getter->memid, 2);
    EXPECT_EQ(getter->funckind, FUNC_DISPATCH);
    EXPECT_EQ(getter->invkind, INVOKE_PROPERTYGET);
    EXPECT_EQ(getter->cParams, 0);
    EXPECT_EQ(getter->elemdescFunc.tdesc.vt, VT_BSTR);
    dispatchSide->ReleaseFuncDesc(getter);
    // Report: the HRESULT is hidden behind a void result; its parameters stay.
    FUNCDESC* report = nullptr;
    // Dispatch index 10 = 7 + 3, which is interface index 3: Report.
    ASSERT_EQ(dispatchSide->GetFuncDesc(10, &report), S_OK);
    EXPECT_EQ(report->memid, 4);
    EXPECT_EQ(report->cParams, 2);
    EXPECT_EQ(report->elemdescFunc.tdesc.vt, VT_VOID);
    dispatchSide->ReleaseFuncDesc(report);
}

TEST_F(TypeLibraryTest, GetNamesListsTheMemberAndItsParameters) {
    ComPtr<ITypeInfo> dispatchSide = typeInfo(IID_ITestReport);
    ComPtr<ITypeInfo> interfaceSide = referenced(dispatchSide.get(), static_cast<UINT>(-1));
    using Names = std::vector<std::string>;
    // On the dispatch side, the get's retval is the result, so only the member name comes back.
    // The interface side still lists the retval parameter, named Value.
    EXPECT_EQ(namesOf(dispatchSide.get(), 2), Names{"ReportFileName"});
    EXPECT_EQ(namesOf(interfaceSide.get(), 2), (Names{"ReportFileName", "Value"}));
    EXPECT_EQ(namesOf(dispatchSide.get(), 4), (Names{"Report", "bEnablePreview", "nTimes"}));
    EXPECT_EQ(namesOf(dispatchSide.get(), 1),
              (Names{"AddDictionaryElement", "nElement", "vData", "vName"}));
    // A maxNames of 2 cuts AddDictionaryElement's list to the member and its first parameter.
    EXPECT_EQ(namesOf(dispatchSide.get(), 1, 2), (Names{"AddDictionaryElement", "nElement"}));

    BSTR name = nullptr;
    // The count starts at 5, so the check shows that an unknown memid resets it to 0.
    UINT count = 5;
    EXPECT_EQ(dispatchSide->GetNames(99, &name, 1, &count), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(count, 0u);

    // A property put leaves its value parameter out, named or not.
    TypeLibraryDescription description = testReportLibraryDescription();
    // Type 0 now has only two property puts. Title's only parameter is its value. Item has an
    // index and an unnamed value. Neither value parameter should appear in GetNames.
    description.types[0].functions = {
        {7, INVOKE_PROPERTYPUT, u"Title", u"", 0, 0, {{u"pVal", VT_BSTR, PARAMFLAG_FIN, {}}}},
        {8,
         INVOKE_PROPERTYPUT,
         u"Item",
         u"",
         0,
         0,
         {{u"index", VT_I4, PARAMFLAG_FIN, {}}, {u"", VT_VARIANT, PARAMFLAG_FIN, {}}}},
    };
    ComPtr<ITypeLib> library;
    // A second library is built from the changed description; its type 0 is the changed interface.
    ASSERT_EQ(CreateTypeLibrary(description, library.put()), S_OK);
    ComPtr<ITypeInfo> setters;
    ASSERT_EQ(library->GetTypeInfo(0, setters.put()), S_OK);
    EXPECT_EQ(namesOf(setters.get(), 7), Names{"Title"});
    EXPECT_EQ(namesOf(setters.get(), 8), (Names{"Item", "index"}));
}

TEST_F(TypeLibraryTest, GetDocumentationOfMembersAndOfTheTypeItself) {
    ComPtr<ITypeInfo> dispatchSide = typeInfo(IID_ITestReport);
    // MEMBERID_NIL gives the type's own help string. Each member gives its own text, and every
    // entry reports the library's help file.
    const std::pair<MEMBERID, const char*> expected[] = {
        {MEMBERID_NIL, "Dispatch interface for TestReport Object"},
        {2, "Get report file name"},  // the put carries the get's text
        {3, "Create New Report"},
        {4, "Print current report"},
        {5, "Edit current report"},
        {1, "Add Dictionary Element"},
    };
    for (const auto& [memid, text] : expected) {
        BString doc, helpFile;
        EXPECT_EQ(
            dispatchSide->GetDocumentation(memid, nullptr, doc.put(), nullptr, helpFile.put()),
            S_OK);
        EXPECT_EQ(doc.toUtf8(), text);
        EXPECT_EQ(helpFile.toUtf8(), "TestHelp.hlp");
    }
    EXPECT_EQ(nameOf(dispatchSide.get(), 1), "AddDictionaryElement");
    // No member has id 42.
    EXPECT_EQ(dispatchSide->GetDocumentation(42, nullptr, nullptr, nullptr, nullptr),
              TYPE_E_ELEMENTNOTFOUND);
}

TEST_F(TypeLibraryTest, GetIDsOfNamesIgnoresCaseAndNumbersParametersByPosition) {
    ComPtr<ITypeInfo> dispatchSide = typeInfo(IID_ITestReport);
    struct Case {
        std::vector<std::u16string> names;
        HRESULT hr;
        std::vector<MEMBERID> ids;
    };
    // The first name resolves to a member id. Later names resolve to their zero-based position in
    // that member's parameter list: AddDictionaryElement declares nElement, vData, vName, so VNAME
    // is 2 and nElement is 0. An unknown name gets MEMBERID_NIL while the others still resolve. A
    // prefix such as Repor does not match.
    const Case cases[] = {
        {{u"ReportFileName"}, S_OK, {2}},
        {{u"reportfilename"}, S_OK, {2}},
        {{u"REPORT"}, S_OK, {4}},
        {{u"adddictionaryelement", u"VNAME", u"nElement"}, S_OK, {1, 2, 0}},
        {{u"Report", u"ntimes"}, S_OK, {4, 1}},
        {{u"Print"}, DISP_E_UNKNOWNNAME, {MEMBERID_NIL}},
        {{u"Report", u"nCopies", u"bEnablePreview"}, DISP_E_UNKNOWNNAME, {4, MEMBERID_NIL, 0}},
        {{u"Repor"}, DISP_E_UNKNOWNNAME, {MEMBERID_NIL}},
    };
    for (const Case& c : cases) {
        std::vector<LPOLESTR> names;
        for (const auto& name : c.names) names.push_back(const_cast<LPOLESTR>(name.c_str()));
        // Every id starts at 12345, so each slot must be written, even in the failing cases.
        std::vector<MEMBERID> ids(names.size(), 12345);
        EXPECT_EQ(
            dispatchSide->GetIDsOfNames(names.data(), static_cast<UINT>(names.size()), ids.data()),
            c.hr);
        EXPECT_EQ(ids, c.ids);
        // The ids are reset before the same names go through DispGetIDsOfNames, which must give
        // the same result and the same ids.
        ids.assign(names.size(), 12345);
        EXPECT_EQ(DispGetIDsOfNames(dispatchSide.get(), names.data(),
                                    static_cast<UINT>(names.size()), ids.data()),
                  c.hr);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(TypeLibraryTest, CoclassLeadsToItsDefaultAndSourceInterfaces) {
    // As a host does: IProvideClassInfo on the object, then the coclass's implemented types.
    ComPtr<TestReport> object = makeComObject<TestReport>(*library_);
    ComPtr<IProvideClassInfo> provider;
    // The object is asked for IProvideClassInfo through its ITestReport pointer.
    ASSERT_EQ(ComPtr<ITestReport>(object).queryInterface(IID_IProvideClassInfo, provider), S_OK);
    ComPtr<ITypeInfo> coclass;
    ASSERT_EQ(provider->GetClassInfo(coclass.put()), S_OK);
    const TYPEATTR attr = attributesOf(coclass.get());
    EXPECT_EQ(attr.typekind, TKIND_COCLASS);
    EXPECT_TRUE(IsEqualGUID(attr.guid, CLSID_TestReport));
    EXPECT_EQ(attr.wTypeFlags, TYPEFLAG_FCANCREATE);
    ASSERT_EQ(attr.cImplTypes, 2);

    ComPtr<ITypeInfo> defaultInterface, sourceInterface;
    // The flags are compared for exact equality. So the default interface must carry FDEFAULT
    // alone, and the event source must carry FDEFAULT together with FSOURCE.
    for (UINT i = 0; i < attr.cImplTypes; ++i) {
        INT flags = 0;
        ASSERT_EQ(coclass->GetImplTypeFlags(i, &flags), S_OK);
        if (flags == IMPLTYPEFLAG_FDEFAULT) defaultInterface = referenced(coclass.get(), i);
        if (flags == (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)) {
            sourceInterface = referenced(coclass.get(), i);
        }
    }
    ASSERT_TRUE(defaultInterface && sourceInterface);
    EXPECT_EQ(nameOf(defaultInterface.get()), "ITestReport");
    EXPECT_EQ(attributesOf(defaultInterface.get()).typekind, TKIND_DISPATCH);
    const TYPEATTR events = attributesOf(sourceInterface.get());
    EXPECT_EQ(nameOf(sourceInterface.get()), "ITestReportEvents");
    EXPECT_TRUE(IsEqualGUID(events.guid, DIID_ITestReportEvents));
    EXPECT_EQ(events.typekind, TKIND_DISPATCH);
    // The events type is dispatchable only and declares no functions.
    EXPECT_EQ(events.wTypeFlags, TYPEFLAG_FDISPATCHABLE);
    EXPECT_EQ(events.cFuncs, 0);

    INT flags;
    // The coclass has two implemented types, so index 2 is out of range.
    EXPECT_EQ(coclass->GetImplTypeFlags(2, &flags), TYPE_E_ELEMENTNOTFOUND);
    void* instance = nullptr;
    // Only a coclass can create instances; an interface type is refused with TYPE_E_WRONGTYPEKIND.
    EXPECT_EQ(defaultInterface->CreateInstance(nullptr, IID_IUnknown, &instance),
              TYPE_E_WRONGTYPEKIND);
    // The class is not registered in this test's registry.
    EXPECT_EQ(coclass->CreateInstance(nullptr, IID_IUnknown, &instance), REGDB_E_CLASSNOTREG);
    // Neither failed CreateInstance wrote the out pointer.
    EXPECT_EQ(instance, nullptr);
}

TEST_F(TypeLibraryTest, TypeInfosKnowTheirLibraryAndKeepItAlive) {
    ComPtr<ITypeInfo> events = typeInfo(DIID_ITestReportEvents);
    ComPtr<ITypeInfo> interfaceSide =
        referenced(typeInfo(IID_ITestReport).get(), static_cast<UINT>(-1));
    library_ = nullptr;  // the type infos hold the only references now

    // The events type sits at library index 1. The interface side reports index 0, the index it
    // shares with its dispatch side. GetContainingTypeLib hands out a reference that keeps the
    // library usable after library_ was dropped.
    for (auto [info, index] : {std::pair{events.get(), 1u}, std::pair{interfaceSide.get(), 0u}}) {
        ComPtr<ITypeLib> containing;
        UINT found = 99;
        ASSERT_EQ(info->GetContainingTypeLib(containing.put(), &found), S_OK);
        EXPECT_EQ(found, index);
        BString name;
        EXPECT_EQ(containing->GetDocumentation(-1, name.put(), nullptr, nullptr, nullptr), S_OK);
        EXPECT_EQ(name.toUtf8(), "OrvaneTest");
    }
}

TEST_F(TypeLibraryTest, IsNameAndFindNameCorrectTheCaseOfTheName) {
    struct Case {
        std::u16string asked;
        BOOL found;
        std::u16string corrected;
    };
    // A match is found without regard to case, and the buffer is rewritten with the stored
    // spelling. The library's own name and the members inherited from IUnknown and IDispatch are
    // not found, and the buffer is then left as asked.
    const Case cases[] = {
        {u"testreport", TRUE, u"TestReport"},
        {u"designexist", TRUE, u"DesignExist"},
        {u"NTIMES", TRUE, u"nTimes"},  // parameter names count too
        {u"OrvaneTest", FALSE, u"OrvaneTest"},
        {u"queryinterface", FALSE, u"queryinterface"},  // inherited, not the library's
        {u"Nothing", FALSE, u"Nothing"},
    };
    for (const Case& c : cases) {
        std::u16string buffer = c.asked;
        // found starts at 7, so each result must be written as TRUE or FALSE.
        BOOL found = 7;
        EXPECT_EQ(library_->IsName(buffer.data(), 0, &found), S_OK);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(buffer, c.corrected);
    }

    std::u16string buffer = u"designNEW";
    // On input, count is the capacity of infos and ids; on output, it is how many matches were
    // written.
    ITypeInfo* infos[4] = {};
    MEMBERID ids[4] = {};
    USHORT count = 4;
    EXPECT_EQ(library_->FindName(buffer.data(), 0, infos, ids, &count), S_OK);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(buffer, u"DesignNew");
    EXPECT_EQ(ids[0], 3);
    EXPECT_EQ(nameOf(infos[0]), "ITestReport");
    // FindName hands out a referenced ITypeInfo, which the caller must Release.
    infos[0]->Release();

    buffer = u"itestreportevents";
    count = 4;
    EXPECT_EQ(library_->FindName(buffer.data(), 0, infos, ids, &count), S_OK);
    ASSERT_EQ(count, 1);
    // A match on a type name gives MEMBERID_NIL instead of a member id.
    EXPECT_EQ(ids[0], MEMBERID_NIL);
    infos[0]->Release();

    buffer = u"Unknown";
    count = 4;
    EXPECT_EQ(library_->FindName(buffer.data(), 0, infos, ids, &count), S_OK);
    // With no match, count is 0 and nothing was written to infos, so there is nothing to release.
    EXPECT_EQ(count, 0);
}

TEST_F(TypeLibraryTest, CClientSeesTheSameSlotsAsCpp) {
    ComPtr<TestReport> object = makeComObject<TestReport>(*library_);
    TypeInfoCView view{};
    ASSERT_EQ(orvane_type_info_c_view(library_.get(), &IID_ITestReport,
                                      static_cast<ITestReport*>(object.get()), &view),
              S_OK);
    // 13 = 7 + 6 dispatch functions. 104 = 13 * 8 bytes of interface vtable. 96 is the offset of
    // the last slot, (7 + 5) * 8. AddDictionaryElement has three parameters.
    EXPECT_EQ(view.dispatchFunctionCount, 13);
    EXPECT_EQ(view.interfaceFunctionCount, 6);
    EXPECT_EQ(view.interfaceVtableSize, 104);
    EXPECT_EQ(view.lastSlotOffset, 96);
    EXPECT_EQ(view.lastParameterCount, 3);
    EXPECT_EQ(view.sourceImplFlags, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
    EXPECT_EQ(view.invokeResult, S_OK);
    // A single DesignNew call together with the S_OK invoke result shows that the C client's call
    // reached the object.
    EXPECT_EQ(object->designNewCalls(), 1);
}

TEST_F(TypeLibraryTest, RefusesInconsistentDescriptionsWithAReason) {
    using Change = void (*)(TypeLibraryDescription&);
    struct Case {
        const char* reason;
        Change change;
    };
    const Case cases[] = {
        {"has no name", [](TypeLibraryDescription& d) { d.name.clear(); }},
        {"same GUID", [](TypeLibraryDescription& d) { d.types[1].guid = d.types[0].guid; }},
        {"two types are named",
         [](TypeLibraryDescription& d) { d.types[1].name = u"itestreport"; }},
        {"not supported", [](TypeLibraryDescription& d) { d.types[1].kind = TKIND_RECORD; }},
        {"not the last parameter",
         [](TypeLibraryDescription& d) {
             // Adds a parameter after the property get's retval parameter.
             auto& params = d.types[0].functions[0].parameters;
             params.push_back({u"extra", VT_I4, PARAMFLAG_FIN, {}});
         }},
        {"not a pointer",
         [](TypeLibraryDescription& d) { d.types[0].functions[0].parameters[0].type = VT_BSTR; }},
        {"does not return HRESULT",
         [](TypeLibraryDescription& d) { d.types[0].functions[2].returnType = VT_I4; }},
        {"does not convert",
         [](TypeLibraryDescription& d) {
             // Text that cannot become the parameter's declared type is given as the default of
             // the second Report parameter.
             d.types[0].functions[3].parameters[1].defaultValue = std::u16string(u"many");
         }},
        {"but has none",
         [](TypeLibraryDescription& d) {
             // The parameter keeps its has-default flag but loses its value.
             d.types[0].functions[3].parameters[1].defaultValue = std::monostate{};
         }},
        {"follows an optional parameter",
         [](TypeLibraryDescription& d) {
             // Adds a required parameter after Report's optional ones.
             d.types[0].functions[3].parameters.push_back({u"nMore", VT_I4, PARAMFLAG_FIN, {}});
         }},
        {"only a VARIANT",
         [](TypeLibraryDescription& d) {
             // Optional without a default is refused here, because the parameter is not a VARIANT.
             d.types[0].functions[3].parameters[1].flags = PARAMFLAG_FIN | PARAMFLAG_FOPT;
             d.types[0].functions[3].parameters[1].defaultValue = std::monostate{};
         }},
        {"share a name or id", [](TypeLibraryDescription& d) { d.types[0].functions[4].id = 3; }},
        {"same name as parameter",
         [](TypeLibraryDescription& d) { d.types[0].functions[5].parameters[2].name = u"VDATA"; }},
        {"type that is not supported",
         [](TypeLibraryDescription& d) {
             d.types[0].functions[5].parameters[1].type = VT_DECIMAL;
         }},
        {"not in the library",
         [](TypeLibraryDescription& d) { d.types[2].implementedInterfaces[1].iid.Data1 ^= 1; }},
        {"property get without",
         [](TypeLibraryDescription& d) { d.types[0].functions[0].parameters.clear(); }},
        {"derives from IDispatch only",
         [](TypeLibraryDescription& d) {
             d.types[1].implementedInterfaces = {{IID_IDispatch, 0}};
         }},
        {"[retval], which only",
         [](TypeLibraryDescription& d) {
             // A retval parameter on a function whose return type is void.
             d.types[1].functions = {
                 {1,
                  INVOKE_FUNC,
                  u"Done",
                  u"",
                  0,
                  0,
                  {{u"r", VT_BYREF | VT_I4, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL, {}}},
                  VT_VOID}};
         }},
    };
    // Each case changes a fresh copy of the valid description. It must be refused with
    // E_INVALIDARG, no library must be made, and the thread's error info must carry a description
    // containing the reason fragment.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        TypeLibraryDescription description = testReportLibraryDescription();
        c.change(description);
        ComPtr<ITypeLib> library;
        EXPECT_EQ(CreateTypeLibrary(description, library.put()), E_INVALIDARG);
        EXPECT_FALSE(library);
        ComPtr<IErrorInfo> error;
        // GetErrorInfo(0) takes the error info that CreateTypeLibrary set on this thread.
        ASSERT_EQ(GetErrorInfo(0, error.put()), S_OK);
        BString text;
        error->GetDescription(text.put());
        EXPECT_NE(text.toUtf8().find(c.reason), std::string::npos) << text.toUtf8();
    }
    // A null out pointer is refused before the description is used.
    EXPECT_EQ(CreateTypeLibrary(testReportLibraryDescription(), nullptr), E_POINTER);
}

}  // namespace
}  // namespace orvane::com::testing
