// The type library "Orvane" as COM clients read it: library attributes, the three types in
// order, and every member of IBrenlo with its DISPID, slot, parameters and defaults.
#include "automation/BrenloTypeLibrary.h"
#include "automation/IBrenlo.h"
#include "platform/com/BString.h"
#include "tests/automation/AutomationTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

using com::BString;
using com::ComPtr;
using testing::describeVariant;
using testing::utf8;

// The four outputs of ITypeInfo::GetDocumentation, converted to UTF-8.
struct Documentation {
    std::string name;
    std::string helpString;
    DWORD helpContext = 0;
    std::string helpFile;
};

// With MEMBERID_NIL the documentation is the type's own, with a DISPID that member's; the help
// context is written straight into the struct.
Documentation documentationOf(ITypeInfo* info, MEMBERID member) {
    BString name, helpString, helpFile;
    Documentation documentation;
    EXPECT_EQ(info->GetDocumentation(member, name.put(), helpString.put(),
                                     &documentation.helpContext, helpFile.put()),
              S_OK);
    documentation.name = name.toUtf8();
    documentation.helpString = helpString.toUtf8();
    documentation.helpFile = helpFile.toUtf8();
    return documentation;
}

class BrenloTypeLibrary : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT because it returns a value; a failed call gives an empty pointer.
    ComPtr<ITypeInfo> typeInfo(UINT index) {
        ComPtr<ITypeInfo> info;
        EXPECT_EQ(library_->GetTypeInfo(index, info.put()), S_OK);
        return info;
    }

    // Each test builds its own library through this member initializer, before the test body runs.
    ComPtr<ITypeLib> library_ = createBrenloTypeLibrary();
};

TEST_F(BrenloTypeLibrary, LibraryAttributes) {
    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(library_->GetLibAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->guid, LIBID_Orvane);
    EXPECT_EQ(attributes->wMajorVerNum, 1);
    EXPECT_EQ(attributes->wMinorVerNum, 0);
    EXPECT_EQ(attributes->lcid, 0x409u);
    EXPECT_EQ(attributes->syskind, SYS_WIN32);
    library_->ReleaseTLibAttr(attributes);

    BString name, helpString, helpFile;
    // Index -1 asks for the library's own documentation; the help context is not checked, so its
    // pointer is nullptr.
    ASSERT_EQ(library_->GetDocumentation(-1, name.put(), helpString.put(), nullptr, helpFile.put()),
              S_OK);
    EXPECT_EQ(name.toUtf8(), "Orvane");
    EXPECT_EQ(helpString.toUtf8(), "Orvane Library");
    EXPECT_EQ(helpFile.toUtf8(), "");
}

TEST_F(BrenloTypeLibrary, TypesInOrderWithTheirIdentityAndFlags) {
    struct Expected {
        TYPEKIND kind;
        GUID guid;
        const char* name;
        const char* helpString;
        WORD typeFlags;
        WORD functionCount;  // as the type's attributes count them
        WORD implementedTypes;
    };
    // The dispatch side of the dual interface lists the seven IUnknown and IDispatch members
    // before its own six.
    const Expected expected[] = {
        {TKIND_DISPATCH, IID_IBrenlo, "IBrenlo", "Dispatch interface for Brenlo Object", 0x1140, 13,
         1},
        {TKIND_DISPATCH, DIID_IBrenloEvents, "IBrenloEvents", "Events interface for Brenlo Object",
         0x1000, 0, 1},
        {TKIND_COCLASS, CLSID_Brenlo, "Brenlo", "Brenlo Object", 0x2, 0, 2},
    };
    // The count is checked first so the indexes passed to typeInfo stay inside the library.
    ASSERT_EQ(library_->GetTypeInfoCount(), std::size(expected));
    for (UINT index = 0; index < std::size(expected); ++index) {
        SCOPED_TRACE(expected[index].name);
        ComPtr<ITypeInfo> info = typeInfo(index);
        TYPEATTR* attributes = nullptr;
        ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
        EXPECT_EQ(attributes->typekind, expected[index].kind);
        EXPECT_EQ(attributes->guid, expected[index].guid);
        EXPECT_EQ(attributes->wTypeFlags, expected[index].typeFlags);
        EXPECT_EQ(attributes->cFuncs, expected[index].functionCount);
        // Each dispinterface lists one implemented type and the coclass two, the pair checked in
        // the next test.
        EXPECT_EQ(attributes->cImplTypes, expected[index].implementedTypes);
        EXPECT_EQ(attributes->wMajorVerNum, 1);
        EXPECT_EQ(attributes->wMinorVerNum, 0);
        info->ReleaseTypeAttr(attributes);
        // MEMBERID_NIL reads the type's own name and help string rather than a member's.
        const Documentation documentation = documentationOf(info.get(), MEMBERID_NIL);
        EXPECT_EQ(documentation.name, expected[index].name);
        EXPECT_EQ(documentation.helpString, expected[index].helpString);
    }
}

TEST_F(BrenloTypeLibrary, CoclassImplementsTheDualInterfaceAndTheEventSource) {
    ComPtr<ITypeInfo> coclass;
    ASSERT_EQ(library_->GetTypeInfoOfGuid(CLSID_Brenlo, coclass.put()), S_OK);
    const struct {
        GUID guid;
        INT flags;
    } expected[] = {
        {IID_IBrenlo, IMPLTYPEFLAG_FDEFAULT},
        {DIID_IBrenloEvents, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE},
    };
    for (UINT index = 0; index < std::size(expected); ++index) {
        INT flags = -1;
        // Flags are read per implemented-type index: index 0 must be IBrenlo as the default and
        // index 1 the default source.
        EXPECT_EQ(coclass->GetImplTypeFlags(index, &flags), S_OK);
        EXPECT_EQ(flags, expected[index].flags);
        HREFTYPE reference = 0;
        // The implemented type is reached through its HREFTYPE, and only its attributes carry the
        // GUID to compare.
        ASSERT_EQ(coclass->GetRefTypeOfImplType(index, &reference), S_OK);
        ComPtr<ITypeInfo> implemented;
        ASSERT_EQ(coclass->GetRefTypeInfo(reference, implemented.put()), S_OK);
        TYPEATTR* attributes = nullptr;
        ASSERT_EQ(implemented->GetTypeAttr(&attributes), S_OK);
        EXPECT_EQ(attributes->guid, expected[index].guid);
        implemented->ReleaseTypeAttr(attributes);
    }
}

// The interface side of IBrenlo lists its own members in vtable order.
TEST_F(BrenloTypeLibrary, BrenloMembersInSlotOrder) {
    struct Parameter {
        const char* name;
        VARTYPE type;  // the parameter's vt; VT_PTR for [out, retval] BSTR*
        USHORT flags;
        const char* defaultValue;  // described, or nullptr
    };
    struct Member {
        MEMBERID dispid;
        INVOKEKIND kind;
        const char* name;
        const char* helpString;
        std::vector<Parameter> parameters;
    };
    constexpr USHORT in = PARAMFLAG_FIN;
    // PARAMFLAG_FHASDEFAULT means the default value sits in pparamdescex, which the loop below
    // reads.
    constexpr USHORT optionalIn = PARAMFLAG_FIN | PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT;
    // Rows follow slot order, not DISPID order: AddDictionaryElement with DISPID 1 comes last, and
    // both ReportFileName accessors share DISPID 2.
    const Member expected[] = {
        {2,
         INVOKE_PROPERTYGET,
         "ReportFileName",
         "Get report file name",
         {{"Value", VT_PTR, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL, nullptr}}},
        {2,
         INVOKE_PROPERTYPUT,
         "ReportFileName",
         "Get report file name",
         {{nullptr, VT_BSTR, in, nullptr}}},
        {3, INVOKE_FUNC, "DesignNew", "Create New Report", {}},
        {4,
         INVOKE_FUNC,
         "Report",
         "Print current report",
         {{"bEnablePreview", VT_BOOL, optionalIn, "BOOL:True"},
          {"nTimes", VT_UI2, optionalIn, "UI2:1"}}},
        {5, INVOKE_FUNC, "DesignExist", "Edit current report", {}},
        {1,
         INVOKE_FUNC,
         "AddDictionaryElement",
         "Add Dictionary Element",
         {{"nElement", VT_UI2, in, nullptr},
          {"vData", VT_VARIANT, in, nullptr},
          {"vName", VT_VARIANT, in, nullptr}}},
    };

    ComPtr<ITypeInfo> dispatchSide;
    ASSERT_EQ(library_->GetTypeInfoOfGuid(IID_IBrenlo, dispatchSide.put()), S_OK);
    HREFTYPE interfaceReference = 0;
    // For a dual interface, implemented-type index -1 leads from the dispatch side to the
    // interface side, whose function list holds only the interface's own members.
    ASSERT_EQ(dispatchSide->GetRefTypeOfImplType(static_cast<UINT>(-1), &interfaceReference), S_OK);
    ComPtr<ITypeInfo> interfaceSide;
    ASSERT_EQ(dispatchSide->GetRefTypeInfo(interfaceReference, interfaceSide.put()), S_OK);

    for (UINT index = 0; index < std::size(expected); ++index) {
        const Member& member = expected[index];
        // Slot numbers start at 7 because the first seven vtable entries belong to IUnknown and
        // IDispatch.
        SCOPED_TRACE(std::string(member.name) + " at slot " + std::to_string(7 + index));
        FUNCDESC* function = nullptr;
        ASSERT_EQ(interfaceSide->GetFuncDesc(index, &function), S_OK);
        EXPECT_EQ(function->memid, member.dispid);
        EXPECT_EQ(function->invkind, member.kind);
        // oVft is a byte offset, slot times pointer size: index 0 in a 64-bit build expects 7 × 8
        // = 56.
        EXPECT_EQ(function->oVft, static_cast<SHORT>((7 + index) * sizeof(void*)));
        // At the interface level each member returns HRESULT; a property's value travels in the
        // retval parameter.
        EXPECT_EQ(function->elemdescFunc.tdesc.vt, VT_HRESULT);
        ASSERT_EQ(function->cParams, static_cast<SHORT>(member.parameters.size()));

        // GetNames finds a member by DISPID, so the put accessor answers with the get's names.
        if (member.kind != INVOKE_PROPERTYPUT) {
            // Eight entries cover any member here, its name plus at most three parameters; each
            // returned BSTR is freed after conversion.
            BSTR names[8] = {};
            UINT nameCount = 0;
            ASSERT_EQ(interfaceSide->GetNames(member.dispid, names, 8, &nameCount), S_OK);
            std::vector<std::string> gotNames;
            for (UINT n = 0; n < nameCount; ++n) {
                gotNames.push_back(utf8(names[n]));
                SysFreeString(names[n]);
            }
            // GetNames answers with the member's name followed by its parameter names in order.
            std::vector<std::string> wantNames{member.name};
            for (const Parameter& parameter : member.parameters)
                wantNames.push_back(parameter.name);
            EXPECT_EQ(gotNames, wantNames);
        }

        for (std::size_t p = 0; p < member.parameters.size(); ++p) {
            const Parameter& parameter = member.parameters[p];
            const ELEMDESC& element = function->lprgelemdescParam[p];
            EXPECT_EQ(element.tdesc.vt, parameter.type) << "parameter " << p;
            if (parameter.type == VT_PTR) {
                // The [out, retval] parameter is a pointer whose target type is BSTR.
                EXPECT_EQ(element.tdesc.lptdesc->vt, VT_BSTR);
            }
            EXPECT_EQ(element.paramdesc.wParamFlags, parameter.flags) << "parameter " << p;
            if (parameter.defaultValue != nullptr) {
                // ASSERT stops the loop before a missing default record would be dereferenced.
                ASSERT_NE(element.paramdesc.pparamdescex, nullptr);
                EXPECT_EQ(describeVariant(element.paramdesc.pparamdescex->varDefaultValue),
                          parameter.defaultValue);
            }
        }
        // The help string is looked up by DISPID, so the put accessor reports the get's "Get
        // report file name", as its row expects.
        EXPECT_EQ(documentationOf(interfaceSide.get(), member.dispid).helpString,
                  member.helpString);
        // Each FUNCDESC from GetFuncDesc goes back through ReleaseFuncDesc.
        interfaceSide->ReleaseFuncDesc(function);
    }
}

}  // namespace
}  // namespace orvane
