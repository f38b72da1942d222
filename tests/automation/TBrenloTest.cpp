// The automation object seen from inside (the static orvane_automation library): its state
// after each member, its interfaces, its event connection point, the error convention, and the
// requests it hands to the request window.
#include "automation/BrenloClassFactory.h"
#include "automation/BrenloTypeLibrary.h"
#include "automation/ServerLifetime.h"
#include "automation/TBrenlo.h"
#include "engine/core/EngineContext.h"
#include "platform/gui/ModalWindow.h"
#include "tests/automation/AutomationTestSupport.h"
#include "tests/support/ScopedEnvironment.h"

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include "engine/expr/Value.h"
#include "platform/text/Utf8.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane {
namespace {

using com::ComPtr;
using namespace orvane::testing;

// An event sink: a dispatch object that answers the events interface when told to.
class EventSink final : public com::ComObject<EventSink, IDispatch> {
public:
    // implementsEvents_ decides whether the sink answers DIID_IBrenloEvents; a sink that does not
    // is the one Advise must refuse.
    explicit EventSink(bool implementsEvents) : implementsEvents_(implementsEvents) {}
    // Only IDispatch is listed here; the events interface is answered by the QueryInterface
    // override instead.
    static std::span<const com::InterfaceEntry> interfaceTable() {
        static const com::InterfaceEntry table[] = {
            com::interfaceEntry<EventSink, IDispatch>(IID_IDispatch)};
        return table;
    }
    // The events IID gets the IDispatch pointer plus a reference, as QueryInterface requires.
    // Every other request goes to the table-driven base.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
        if (implementsEvents_ && ppvObject != nullptr && IsEqualIID(riid, DIID_IBrenloEvents)) {
            *ppvObject = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        return ComObject::QueryInterface(riid, ppvObject);
    }
    HRESULT GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return DISP_E_UNKNOWNNAME;
    }
    // Events are accepted and ignored; the tests only check connection and disconnection.
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return S_OK;
    }

private:
    bool implementsEvents_;
};

// A plain object, for a value that cannot be converted to text.
class PlainObject final : public com::ComObject<PlainObject, IUnknown> {
public:
    static std::span<const com::InterfaceEntry> interfaceTable() { return {}; }
};

// Objects are built straight from the shared factory's type info, not through CreateInstance.
// Error information is cleared on both sides, so takeThreadError sees only what the call under
// test set.
class TBrenloTest : public ::testing::Test {
protected:
    void SetUp() override { SetErrorInfo(0, nullptr); }
    void TearDown() override { SetErrorInfo(0, nullptr); }

    ComPtr<TBrenlo> makeObject() { return com::makeComObject<TBrenlo>(factory_.objectTypeInfo()); }

    // Converts through IBrenlo, so the result is that interface's IDispatch base, which the
    // name-based helpers call.
    IDispatch* dispatchOf(TBrenlo& object) { return static_cast<IBrenlo*>(&object); }

    // Declared before factory_, which is built from *library_, so the library exists first.
    ComPtr<ITypeLib> library_ = createBrenloTypeLibrary();
    BrenloClassFactory factory_{*library_, CLSID_Brenlo};
};

TEST_F(TBrenloTest, NewObjectHasNoFileNameAndTwentyEmptySlots) {
    ComPtr<TBrenlo> object = makeObject();
    EXPECT_EQ(getTextProperty(dispatchOf(*object), u"ReportFileName"), "");

    // The array still belongs to the object; the test reads it and never destroys it.
    SAFEARRAY* values = object->valueArray();
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(SafeArrayGetDim(values), 1u);
    LONG lower = -1, upper = -1;
    VARTYPE type = VT_EMPTY;
    EXPECT_EQ(SafeArrayGetLBound(values, 1, &lower), S_OK);
    EXPECT_EQ(SafeArrayGetUBound(values, 1, &upper), S_OK);
    EXPECT_EQ(SafeArrayGetVartype(values, &type), S_OK);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 19);
    EXPECT_EQ(type, VT_VARIANT);
    // No slots given, so all twenty are expected to be Empty.
    EXPECT_EQ(describeSlots(values), slotsWith({}));
}

TEST_F(TBrenloTest, ReportFileNameKeepsAnyText) {
    ComPtr<TBrenlo> object = makeObject();
    // A non-ASCII name with blanks, a three-character name with an embedded null, and an empty
    // name.
    for (const std::u16string& name : {std::u16string(u"/reports/Отчёт за год.rgf"),
                                       std::u16string(u"a\0b", 3), std::u16string()}) {
        // The explicit length keeps the embedded null, which a length taken from a null terminator
        // would cut off.
        BSTR argument = SysAllocStringLen(name.data(), static_cast<UINT>(name.size()));
        EXPECT_EQ(object->put_ReportFileName(argument), S_OK);
        SysFreeString(argument);
        EXPECT_EQ(object->reportFileName(), name);
        BSTR read = reinterpret_cast<BSTR>(0x1);  // must be overwritten
        EXPECT_EQ(object->get_ReportFileName(&read), S_OK);
        // An empty name may come back as a null BSTR. SysStringLen of null is 0 and the ternary
        // supplies a valid pointer, so null and empty both compare equal to the empty name.
        EXPECT_EQ(std::u16string_view(read ? read : u"", SysStringLen(read)), name);
        SysFreeString(read);
    }
}

// AddDictionaryElement writes the value slot, then the name slot ten further on, checking
// nothing: past slot 9 the second write, past slot 19 already the first, fails.
TEST_F(TBrenloTest, AddDictionaryElementWritesValueThenName) {
    struct Call {
        USHORT element;
        std::u16string data;
        std::u16string name;
        HRESULT result;
    };
    struct Scenario {
        const char* what;
        std::vector<Call> calls;
        std::vector<std::string> expectedSlots;
    };
    // Worked traces: element 12 writes value slot 12, which is pair 2's name, and then fails at
    // name slot 22. Element 20 already fails at value slot 20, so nothing changes. 65535, the
    // largest USHORT, is rejected the same way.
    const Scenario scenarios[] = {
        {"a pair, written twice, is replaced",
         {{3, u"x", u"Name", S_OK}, {3, u"y", u"Other", S_OK}},
         slotsWith({{3, "BSTR:'y'"}, {13, "BSTR:'Other'"}})},
        {"the first and the last pair",
         {{0, u"a", u"A", S_OK}, {9, u"j", u"J", S_OK}},
         slotsWith({{0, "BSTR:'a'"}, {10, "BSTR:'A'"}, {9, "BSTR:'j'"}, {19, "BSTR:'J'"}})},
        {"12 overwrites the name of pair 2, then fails",
         {{2, u"v", u"n", S_OK}, {12, u"w", u"m", E_UNEXPECTED}},
         slotsWith({{2, "BSTR:'v'"}, {12, "BSTR:'w'"}})},
        {"19 overwrites the name of pair 9, then fails",
         {{19, u"w", u"m", E_UNEXPECTED}},
         slotsWith({{19, "BSTR:'w'"}})},
        {"20 and 25 change nothing",
         {{1, u"v", u"n", S_OK},
          {20, u"w", u"m", E_UNEXPECTED},
          {25, u"w", u"m", E_UNEXPECTED},
          {65535, u"w", u"m", E_UNEXPECTED}},
         slotsWith({{1, "BSTR:'v'"}, {11, "BSTR:'n'"}})},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.what);
        ComPtr<TBrenlo> object = makeObject();
        for (const Call& call : scenario.calls) {
            const ScopedVariant data(bstr(call.data));
            const ScopedVariant name(bstr(call.name));
            EXPECT_EQ(object->AddDictionaryElement(call.element, data, name), call.result)
                << "element " << call.element;
        }
        EXPECT_EQ(describeSlots(object->valueArray()), scenario.expectedSlots);
    }
}

TEST_F(TBrenloTest, AddDictionaryElementKeepsAnyVariantAndFollowsReferences) {
    ComPtr<TBrenlo> object = makeObject();
    LONG referenced = 42;
    VARIANT byReference;
    VariantInit(&byReference);
    byReference.vt = VT_BYREF | VT_I4;
    byReference.plVal = &referenced;
    const ScopedVariant answer(bstr(u"Answer"));
    EXPECT_EQ(object->AddDictionaryElement(0, byReference, answer), S_OK);
    // Any variant type is kept as a value or a name: a double, NULL, a boolean, or an integer used
    // as a name.
    EXPECT_EQ(object->AddDictionaryElement(1, r8(12.5), null()), S_OK);
    EXPECT_EQ(object->AddDictionaryElement(2, boolean(true), i4(7)), S_OK);
    referenced = 0;  // the slot holds the value, not the reference
    EXPECT_EQ(describeSlots(object->valueArray()), slotsWith({{0, "I4:42"},
                                                              {10, "BSTR:'Answer'"},
                                                              {1, "R8:12.5"},
                                                              {11, "NULL"},
                                                              {2, "BOOL:True"},
                                                              {12, "I4:7"}}));
}

// Every answered interface must lead back to one IUnknown pointer, which is COM identity.
// InterfaceSupportsErrorInfo must say S_OK for exactly the interfaces that QueryInterface answers.
TEST_F(TBrenloTest, AnswersExactlyItsInterfaces) {
    ComPtr<TBrenlo> object = makeObject();
    const struct {
        const char* name;
        const IID& iid;
        bool answered;
    } cases[] = {
        {"IUnknown", IID_IUnknown, true},
        {"IBrenlo", IID_IBrenlo, true},
        {"IDispatch", IID_IDispatch, true},
        {"ISupportErrorInfo", IID_ISupportErrorInfo, true},
        {"IProvideClassInfo", IID_IProvideClassInfo, true},
        {"IConnectionPointContainer", IID_IConnectionPointContainer, true},
        {"IBrenloEvents", DIID_IBrenloEvents, false},
        {"IClassFactory", IID_IClassFactory, false},
        {"IConnectionPoint", IID_IConnectionPoint, false},
        {"ITypeInfo", IID_ITypeInfo, false},
    };
    ComPtr<IUnknown> identity;
    ASSERT_EQ(object.queryInterface(IID_IUnknown, identity), S_OK);
    ComPtr<ISupportErrorInfo> supportsErrorInfo;
    ASSERT_EQ(object.queryInterface(IID_ISupportErrorInfo, supportsErrorInfo), S_OK);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ComPtr<IUnknown> answered;
        EXPECT_EQ(object->QueryInterface(c.iid, answered.putVoid()),
                  c.answered ? S_OK : E_NOINTERFACE);
        EXPECT_EQ(supportsErrorInfo->InterfaceSupportsErrorInfo(c.iid),
                  c.answered ? S_OK : S_FALSE);
        if (!c.answered) continue;
        ComPtr<IUnknown> sameIdentity;
        ASSERT_EQ(answered->QueryInterface(IID_IUnknown, sameIdentity.putVoid()), S_OK);
        EXPECT_EQ(sameIdentity.get(), identity.get());
    }
}

TEST_F(TBrenloTest, DescribesItselfThroughTypeInformation) {
    ComPtr<TBrenlo> object = makeObject();
    // The GUID is copied out before ReleaseTypeAttr frees the block it sits in.
    const auto guidOf = [](ITypeInfo* info) {
        TYPEATTR* attributes = nullptr;
        EXPECT_EQ(info->GetTypeAttr(&attributes), S_OK);
        const GUID guid = attributes->guid;
        info->ReleaseTypeAttr(attributes);
        return guid;
    };
    ComPtr<ITypeInfo> classInfo;
    ASSERT_EQ(object->GetClassInfo(classInfo.put()), S_OK);
    EXPECT_EQ(guidOf(classInfo.get()), CLSID_Brenlo);

    UINT count = 0;
    EXPECT_EQ(object->GetTypeInfoCount(&count), S_OK);
    // A single type info, at index 0, which describes IBrenlo.
    EXPECT_EQ(count, 1u);
    ComPtr<ITypeInfo> dispatchInfo;
    ASSERT_EQ(object->GetTypeInfo(0, LOCALE_USER_DEFAULT, dispatchInfo.put()), S_OK);
    EXPECT_EQ(guidOf(dispatchInfo.get()), IID_IBrenlo);

    EXPECT_EQ(dispidOf(dispatchOf(*object), u"AddDictionaryElement"), 1);
    // The lower-case spelling still resolves, so name lookup ignores case; the two members have
    // dispids 1 and 2.
    EXPECT_EQ(dispidOf(dispatchOf(*object), u"reportfilename"), 2);
}

TEST_F(TBrenloTest, EventConnectionPointTakesOneSinkAndTracksIt) {
    ComPtr<TBrenlo> object = makeObject();
    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(object.queryInterface(IID_IConnectionPointContainer, container), S_OK);
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(DIID_IBrenloEvents, point.put()), S_OK);
    EXPECT_EQ(point.get(), object->eventConnectionPoint());
    EXPECT_EQ(object->eventSink(), nullptr);

    ComPtr<EventSink> notASink = com::makeComObject<EventSink>(false);
    DWORD cookie = 0;
    // This sink answers only IDispatch, not the events interface, so the point refuses it.
    EXPECT_EQ(point->Advise(notASink.get(), &cookie), CONNECT_E_CANNOTCONNECT);

    ComPtr<EventSink> sink = com::makeComObject<EventSink>(true);
    ComPtr<EventSink> secondSink = com::makeComObject<EventSink>(true);
    ASSERT_EQ(point->Advise(sink.get(), &cookie), S_OK);
    EXPECT_EQ(object->eventSink(), static_cast<IUnknown*>(sink.get()));
    DWORD secondCookie = 0;
    // The point holds one sink at most: the second is refused and the first stays connected.
    EXPECT_EQ(point->Advise(secondSink.get(), &secondCookie), CONNECT_E_ADVISELIMIT);
    EXPECT_EQ(object->eventSink(), static_cast<IUnknown*>(sink.get()));

    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    EXPECT_EQ(object->eventSink(), nullptr);
    // Unadvise frees the single place, so the sink refused before now connects.
    ASSERT_EQ(point->Advise(secondSink.get(), &secondCookie), S_OK);
    EXPECT_EQ(object->eventSink(), static_cast<IUnknown*>(secondSink.get()));
}

TEST_F(TBrenloTest, WithoutEventTypeInformationThereIsNoConnectionPoint) {
    BrenloTypeInfo typeInfo = factory_.objectTypeInfo();
    // Without event type info the object still answers IConnectionPointContainer but has no point
    // to find.
    typeInfo.eventInfo = nullptr;
    ComPtr<TBrenlo> object = com::makeComObject<TBrenlo>(typeInfo);
    EXPECT_EQ(object->eventConnectionPoint(), nullptr);
    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(object.queryInterface(IID_IConnectionPointContainer, container), S_OK);
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(DIID_IBrenloEvents, point.put()),
              CONNECT_E_NOCONNECTION);

    typeInfo.dispatchInfo = nullptr;
    // Dispatch and class type info are both required; missing either one makes construction throw.
    EXPECT_THROW(com::makeComObject<TBrenlo>(typeInfo), std::invalid_argument);
    typeInfo = factory_.objectTypeInfo();
    typeInfo.classInfo = nullptr;
    EXPECT_THROW(com::makeComObject<TBrenlo>(typeInfo), std::invalid_argument);
}

// The count is process-wide, so it is compared with its value before the block, not with zero.
TEST_F(TBrenloTest, ObjectsCountAsLiveWhileTheyExist) {
    const long before = ServerLifetime::instance().objectCount();
    {
        ComPtr<TBrenlo> first = makeObject();
        ComPtr<TBrenlo> second = makeObject();
        EXPECT_EQ(ServerLifetime::instance().objectCount(), before + 2);
    }
    EXPECT_EQ(ServerLifetime::instance().objectCount(), before);
}

// Every failure leaves error information naming the object, and returns the code of an OLE
// system error or E_UNEXPECTED.
TEST_F(TBrenloTest, FailingMembersSetErrorInformation) {
    ComPtr<TBrenlo> object = makeObject();
    struct Case {
        const char* what;
        std::function<HRESULT()> call;
        HRESULT result;
        const char* description;
    };
    // Element 15 writes value slot 15 and then fails at name slot 25; element 20 fails at its
    // value slot, 20. Both report the same description.
    const Case cases[] = {
        {"a null out-pointer (OLE system error)",
         [&] { return object->get_ReportFileName(nullptr); }, E_POINTER, "Invalid pointer"},
        {"the name slot of element 15",
         [&] { return object->AddDictionaryElement(15, i4(1), i4(2)); }, E_UNEXPECTED,
         "Variant or safe array index out of bounds"},
        {"the value slot of element 20",
         [&] { return object->AddDictionaryElement(20, i4(1), i4(2)); }, E_UNEXPECTED,
         "Variant or safe array index out of bounds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(), c.result);
        // Reads the error information that the failing call left on this thread.
        const ThreadError error = takeThreadError();
        ASSERT_TRUE(error.present);
        EXPECT_EQ(error.guid, IID_IBrenlo);
        EXPECT_EQ(error.source, "Orvane.Brenlo");
        EXPECT_EQ(error.description, c.description);
        EXPECT_EQ(error.helpFile, "");
        EXPECT_EQ(error.helpContext, 0u);
    }
}

// The requests, each in a request window of its own. Modal windows are closed by the hook,
// which records their captions.
class TBrenloRequestTest : public TBrenloTest {
protected:
    // The engine is reset on both sides, so global variables published by one request cannot reach
    // another test.
    void SetUp() override {
        TBrenloTest::SetUp();
        ResetEngine();
    }
    void TearDown() override {
        ResetEngine();
        TBrenloTest::TearDown();
    }

    // Runs `request` with every modal window closed at once; the captions of those windows.
    std::vector<std::string> closingModalWindows(const std::function<void()>& request) {
        std::vector<std::string> captions;
        // Each modal window is cancelled as soon as it starts, so a request returns without user
        // input. Its caption is recorded first.
        gui::ScopedModalStartedHook hook([&](QWidget* window) {
            captions.push_back(window->windowTitle().toStdString());
            gui::endModal(window, gui::mrCancel);
        });
        request();
        return captions;
    }

    // Sets pair 0 to the value "12.5" named "Total".
    void setTotal(TBrenlo& object) {
        const ScopedVariant value(bstr(u"12.5"));
        const ScopedVariant name(bstr(u"Total"));
        EXPECT_EQ(object.AddDictionaryElement(0, value, name), S_OK);
    }

    void setFileName(TBrenlo& object, const std::u16string& name) {
        BSTR argument = SysAllocStringLen(name.data(), static_cast<UINT>(name.size()));
        EXPECT_EQ(object.put_ReportFileName(argument), S_OK);
        SysFreeString(argument);
    }

    // Null when no request has published a global named "Total".
    static const Value* total() { return Engine().GlobalVariables().Find("Total"); }

    TemporaryDirectory files_;
};

TEST_F(TBrenloRequestTest, ReportWithoutAFileDoesNothingAndSucceeds) {
    ComPtr<TBrenlo> object = makeObject();
    setTotal(*object);
    // An empty name and a path that does not exist both lead to no window and no published value,
    // and the call still succeeds.
    for (const std::u16string& name : {std::u16string(), std::u16string(u"/no/such/report.rgf")}) {
        setFileName(*object, name);
        const auto windows = closingModalWindows([&] {
            EXPECT_EQ(object->Report(VARIANT_TRUE, 1), S_OK);
            // Both argument combinations behave the same without a report file.
            EXPECT_EQ(object->Report(VARIANT_FALSE, 3), S_OK);
        });
        EXPECT_TRUE(windows.empty());
        EXPECT_EQ(total(), nullptr);
    }
}

TEST_F(TBrenloRequestTest, DesignNewOpensTheWindowOnANewReportWithoutTheValues) {
    ComPtr<TBrenlo> object = makeObject();
    setTotal(*object);
    const std::filesystem::path existing = files_.path() / "a.rgf";
    // Writes an empty file, so the name refers to an existing report.
    std::ofstream(existing) << "";
    setFileName(*object, text::utf8ToUtf16(existing.string()));
    // DesignNew ignores both the file name and the values: the caption does not name a.rgf, and
    // Total stays unpublished.
    const auto windows = closingModalWindows([&] { EXPECT_EQ(object->DesignNew(), S_OK); });
    EXPECT_EQ(windows, std::vector<std::string>{"Orvane -- Новый отчет"});
    EXPECT_EQ(total(), nullptr);
}

TEST_F(TBrenloRequestTest, DesignExistOpensTheWindowOnTheNamedReportWithTheValues) {
    ComPtr<TBrenlo> object = makeObject();
    setTotal(*object);
    const std::filesystem::path existing = files_.path() / "Отчёт.rgf";
    std::ofstream(existing) << "";
    setFileName(*object, text::utf8ToUtf16(existing.string()));
    const auto windows = closingModalWindows([&] { EXPECT_EQ(object->DesignExist(), S_OK); });
    EXPECT_EQ(windows, std::vector<std::string>{"Orvane -- Отчёт.rgf"});
    // The values were published to the engine's global variables; the value slot held the text
    // "12.5".
    ASSERT_NE(total(), nullptr);
    EXPECT_EQ(total()->asString(), "12.5");

    // The object keeps its name and values for the next request.
    EXPECT_EQ(object->reportFileName(), text::utf8ToUtf16(existing.string()));
    EXPECT_EQ(describeSlots(object->valueArray()),
              slotsWith({{0, "BSTR:'12.5'"}, {10, "BSTR:'Total'"}}));
}

// The request gets the file name in the system code page; the request window reads it back.
TEST_F(TBrenloRequestTest, FileNameReachesTheRequestInTheSystemCodePage) {
    ComPtr<TBrenlo> object = makeObject();
    const std::filesystem::path existing = files_.path() / "Отчёт.rgf";
    std::ofstream(existing) << "";
    setFileName(*object, text::utf8ToUtf16(existing.string()));
    // With ORVANE_CODEPAGE set, the caption still shows the Cyrillic file name, so the name
    // survives the conversion to the code page and back.
    const ScopedEnvironment codePage("ORVANE_CODEPAGE", "1251");
    const auto windows = closingModalWindows([&] { EXPECT_EQ(object->DesignExist(), S_OK); });
    EXPECT_EQ(windows, std::vector<std::string>{"Orvane -- Отчёт.rgf"});
}

TEST_F(TBrenloRequestTest, AnErrorInsideARequestEndsItWithErrorInformation) {
    ComPtr<TBrenlo> object = makeObject();
    const std::filesystem::path existing = files_.path() / "a.rgf";
    std::ofstream(existing) << "";
    setFileName(*object, text::utf8ToUtf16(existing.string()));
    // A value that has no text: the request window cannot publish it.
    ComPtr<PlainObject> plain = com::makeComObject<PlainObject>();
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_UNKNOWN;
    value.punkVal = plain.get();
    const ScopedVariant name(bstr(u"Total"));
    // AddDictionaryElement accepts the interface value; the failure shows only when a request
    // tries to publish it.
    ASSERT_EQ(object->AddDictionaryElement(0, value, name), S_OK);

    const auto windows =
        closingModalWindows([&] { EXPECT_EQ(object->DesignExist(), E_UNEXPECTED); });
    // Publishing fails before any window opens. DesignExist returns E_UNEXPECTED with error
    // information that names the object.
    EXPECT_TRUE(windows.empty());
    const ThreadError error = takeThreadError();
    ASSERT_TRUE(error.present);
    EXPECT_EQ(error.guid, IID_IBrenlo);
    EXPECT_EQ(error.source, "Orvane.Brenlo");
    EXPECT_NE(error.description, "");
}

}  // namespace
}  // namespace orvane
