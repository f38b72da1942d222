// Orvane.Brenlo as a COM host meets it: liborvane.so registers itself in a private registry,
// the runtime activates the class by ProgID, and every call goes through IDispatch. The engine
// inside the library is hidden, so these tests see only what a host sees.
#include "automation/IBrenlo.h"
#include "platform/com/ComPtr.h"
#include "platform/gui/ModalWindow.h"
#include "tests/automation/AutomationTestSupport.h"
#include "tests/support/ApartmentTest.h"

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

using com::ComPtr;
using namespace orvane::testing;

// The library's entry points, looked up as a host's runtime does.
class ServerLibrary {
public:
    // RTLD_NOW resolves every symbol at load, so an unresolved import fails here with dlerror's
    // text; RTLD_LOCAL keeps the library's symbols out of the global lookup.
    ServerLibrary() : handle_(dlopen(ORVANE_SERVER_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
        // A failed load is recorded as a non-fatal failure and the handle stays null.
        if (handle_ == nullptr) ADD_FAILURE() << dlerror();
    }
    ~ServerLibrary() {
        // Only a handle dlopen returned is closed; copying is deleted below so each handle is
        // closed once.
        if (handle_ != nullptr) dlclose(handle_);
    }
    ServerLibrary(const ServerLibrary&) = delete;
    ServerLibrary& operator=(const ServerLibrary&) = delete;

    HRESULT registerServer() const { return entry<LPFNREGISTERSERVER>("DllRegisterServer")(); }
    HRESULT unregisterServer() const {
        return entry<LPFNUNREGISTERSERVER>("DllUnregisterServer")();
    }
    HRESULT canUnloadNow() const { return entry<LPFNCANUNLOADNOW>("DllCanUnloadNow")(); }
    HRESULT getClassObject(REFCLSID clsid, REFIID iid, void** object) const {
        return entry<LPFNGETCLASSOBJECT>("DllGetClassObject")(clsid, iid, object);
    }

private:
    template <typename Function>
    Function entry(const char* name) const {
        // dlsym returns an untyped address; the cast gives it the entry point's function type,
        // such as LPFNCANUNLOADNOW.
        return reinterpret_cast<Function>(dlsym(handle_, name));
    }

    void* handle_;
};

class BrenloHostTest : public testing::ApartmentTest {
protected:
    void SetUp() override {
        // The apartment is set up first, and a fatal failure there returns before
        // DllRegisterServer is called.
        ApartmentTest::SetUp();
        if (HasFatalFailure()) return;
        // Registration writes into registry_; an ASSERT failing in SetUp ends the test before its
        // body runs.
        ASSERT_EQ(library_.registerServer(), S_OK);
    }

    // A new Brenlo object, activated by ProgID.
    ComPtr<IDispatch> createBrenlo() {
        // EXPECT rather than ASSERT because this helper returns a value; on failure it gives back
        // an empty pointer, and each test then stops on ASSERT_TRUE.
        CLSID clsid{};
        // The ProgID resolves through the keys DllRegisterServer wrote in SetUp.
        EXPECT_EQ(CLSIDFromProgID(u"Orvane.Brenlo", &clsid), S_OK);
        EXPECT_EQ(clsid, CLSID_Brenlo);
        ComPtr<IDispatch> object;
        EXPECT_EQ(
            CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, object.putVoid()),
            S_OK);
        return object;
    }

    // Declared before library_, so the private registry is created first and destroyed after the
    // library is closed.
    TemporaryRegistry registry_;
    ServerLibrary library_;
};

TEST_F(BrenloHostTest, RegistrationNamesThisLibraryAndUnregistrationRemovesIt) {
    // The whole hive is compared, so a stray key fails the test as well as a missing one.
    EXPECT_EQ(listClassesRoot(), brenloRegistration(ORVANE_SERVER_LIBRARY));
    EXPECT_EQ(library_.unregisterServer(), S_OK);
    EXPECT_EQ(listClassesRoot(), brenloUnregistered());
    CLSID clsid{};
    // Once unregistered, the ProgID no longer resolves.
    EXPECT_EQ(CLSIDFromProgID(u"Orvane.Brenlo", &clsid), CO_E_CLASSSTRING);
}

TEST_F(BrenloHostTest, ReportFileNameStartsEmptyAndKeepsWhatIsPut) {
    ComPtr<IDispatch> brenlo = createBrenlo();
    ASSERT_TRUE(brenlo);
    EXPECT_EQ(getTextProperty(brenlo.get(), u"ReportFileName"), "");
    // A path with Cyrillic letters checks that text survives the UTF-16 BSTR and the UTF-8
    // conversion both ways.
    EXPECT_EQ(putProperty(brenlo.get(), u"ReportFileName", bstr(u"/data/Отчёт.rgf")), S_OK);
    EXPECT_EQ(getTextProperty(brenlo.get(), u"ReportFileName"), "/data/Отчёт.rgf");
    // A number is converted to the property's type, BSTR.
    EXPECT_EQ(putProperty(brenlo.get(), u"ReportFileName", i4(42)), S_OK);
    EXPECT_EQ(getTextProperty(brenlo.get(), u"ReportFileName"), "42");
}

TEST_F(BrenloHostTest, TwoObjectsKeepSeparateState) {
    ComPtr<IDispatch> first = createBrenlo();
    ComPtr<IDispatch> second = createBrenlo();
    ASSERT_TRUE(first && second);
    // Each activation makes a new object rather than handing out a shared one.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(putProperty(first.get(), u"ReportFileName", bstr(u"first.rgf")), S_OK);
    EXPECT_EQ(putProperty(second.get(), u"ReportFileName", bstr(u"second.rgf")), S_OK);
    EXPECT_EQ(getTextProperty(first.get(), u"ReportFileName"), "first.rgf");
    EXPECT_EQ(getTextProperty(second.get(), u"ReportFileName"), "second.rgf");
}

// Without a report file nothing is built or shown, whatever the arguments; left-out optional
// arguments take their defaults.
TEST_F(BrenloHostTest, ReportWithoutAFileSucceedsWithAnyArguments) {
    ComPtr<IDispatch> brenlo = createBrenlo();
    ASSERT_TRUE(brenlo);
    int windows = 0;
    // Any modal window is counted and cancelled at once, so a dialog cannot block the test;
    // windows staying 0 shows none opened.
    const gui::ScopedModalStartedHook hook([&](QWidget* window) {
        ++windows;
        gui::endModal(window, gui::mrCancel);
    });
    for (const char16_t* fileName : {u"", u"/no/such/directory/report.rgf"}) {
        ASSERT_EQ(putProperty(brenlo.get(), u"ReportFileName", bstr(fileName)), S_OK);
        EXPECT_EQ(callMethod(brenlo.get(), u"Report"), S_OK);
        // Positional arguments fill bEnablePreview then nTimes; {i4(0), i4(0)} is coerced to the
        // declared BOOL and UI2, and missing() leaves bEnablePreview at its default.
        EXPECT_EQ(callMethod(brenlo.get(), u"Report", {boolean(false)}), S_OK);
        EXPECT_EQ(callMethod(brenlo.get(), u"Report", {boolean(false), ui2(3)}), S_OK);
        EXPECT_EQ(callMethod(brenlo.get(), u"Report", {i4(0), i4(0)}), S_OK);
        EXPECT_EQ(callMethod(brenlo.get(), u"Report", {missing(), ui2(2)}), S_OK);
        Arguments namedTimes;
        // The named argument with id 1 supplies only nTimes, the parameter at position 1, leaving
        // bEnablePreview to its default.
        namedTimes.named(1, ui2(2));
        InvokeOutcome outcome;
        invoke(brenlo.get(), u"Report", DISPATCH_METHOD, namedTimes, outcome);
        EXPECT_EQ(outcome.hr, S_OK);
    }
    EXPECT_EQ(windows, 0);
    // Three arguments exceed the two declared parameters, so the call is refused.
    EXPECT_EQ(callMethod(brenlo.get(), u"Report", {boolean(true), ui2(1), i4(3)}),
              DISP_E_BADPARAMCOUNT);
}

TEST_F(BrenloHostTest, DesignNewShowsTheRequestWindowUntilItIsClosed) {
    ComPtr<IDispatch> brenlo = createBrenlo();
    ASSERT_TRUE(brenlo);
    std::vector<std::string> captions;
    // Each window's title is recorded and the window cancelled, so both calls return.
    const gui::ScopedModalStartedHook hook([&](QWidget* window) {
        captions.push_back(window->windowTitle().toStdString());
        gui::endModal(window, gui::mrCancel);
    });
    EXPECT_EQ(callMethod(brenlo.get(), u"DesignNew"), S_OK);
    ASSERT_EQ(putProperty(brenlo.get(), u"ReportFileName", bstr(u"/no/such/report.rgf")), S_OK);
    // A report file that does not exist leads DesignExist to the same window as DesignNew, as the
    // two equal captions show.
    EXPECT_EQ(callMethod(brenlo.get(), u"DesignExist"), S_OK);
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Orvane -- Новый отчет", "Orvane -- Новый отчет"}));
}

// AddDictionaryElement with 3 (twice), 12 and 25: the first two succeed; 12 and 25 fail with
// the error convention, which Invoke hands over as DISP_E_EXCEPTION with its EXCEPINFO.
TEST_F(BrenloHostTest, AddDictionaryElementFailuresArriveAsExceptions) {
    ComPtr<IDispatch> brenlo = createBrenlo();
    ASSERT_TRUE(brenlo);
    EXPECT_EQ(callMethod(brenlo.get(), u"AddDictionaryElement", {i4(3), bstr(u"x"), bstr(u"Name")}),
              S_OK);
    // The same element number 3 is accepted a second time.
    EXPECT_EQ(
        callMethod(brenlo.get(), u"AddDictionaryElement", {i4(3), bstr(u"y"), bstr(u"Other")}),
        S_OK);
    for (const LONG element : {12, 25}) {
        SCOPED_TRACE(element);
        // A double for vData and a string for vName fit the VARIANT parameters, so only the
        // element number decides the failure.
        Arguments arguments{i4(element), r8(12.5), bstr(u"Total")};
        InvokeOutcome outcome;
        invoke(brenlo.get(), u"AddDictionaryElement", DISPATCH_METHOD, arguments, outcome);
        // With an EXCEPINFO supplied, the member's failure comes back as DISP_E_EXCEPTION and its
        // own code sits in scode.
        EXPECT_EQ(outcome.hr, DISP_E_EXCEPTION);
        EXPECT_EQ(outcome.exception.scode, E_UNEXPECTED);
        EXPECT_EQ(outcome.source(), "Orvane.Brenlo");
        EXPECT_EQ(outcome.description(), "Variant or safe array index out of bounds");
        EXPECT_EQ(utf8(outcome.exception.bstrHelpFile), "");
        EXPECT_EQ(outcome.exception.dwHelpContext, 0u);
    }
    // An element number that is no number is refused by the dispatch layer before the call.
    Arguments notANumber{bstr(u"three"), i4(1), i4(2)};
    InvokeOutcome outcome;
    invoke(brenlo.get(), u"AddDictionaryElement", DISPATCH_METHOD, notANumber, outcome);
    EXPECT_EQ(outcome.hr, DISP_E_TYPEMISMATCH);
}

// Without an EXCEPINFO the member's own result comes back, and the error information is left
// for the caller, which asks ISupportErrorInfo first.
TEST_F(BrenloHostTest, FailingMemberLeavesErrorInformation) {
    ComPtr<IDispatch> brenlo = createBrenlo();
    ASSERT_TRUE(brenlo);
    Arguments arguments{ui2(25), i4(1), i4(2)};
    UINT argumentError = 0;
    // pVarResult and pExcepInfo are nullptr, so Invoke returns the member's own HRESULT instead of
    // DISP_E_EXCEPTION.
    EXPECT_EQ(brenlo->Invoke(dispidOf(brenlo.get(), u"AddDictionaryElement"), IID_NULL,
                             LOCALE_USER_DEFAULT, DISPATCH_METHOD, arguments.params(), nullptr,
                             nullptr, &argumentError),
              E_UNEXPECTED);
    ComPtr<ISupportErrorInfo> supports;
    ASSERT_EQ(brenlo.queryInterface(IID_ISupportErrorInfo, supports), S_OK);
    // S_OK for IBrenlo and S_FALSE for another interface tell a caller that error information is
    // to be read only after IBrenlo calls.
    EXPECT_EQ(supports->InterfaceSupportsErrorInfo(IID_IBrenlo), S_OK);
    EXPECT_EQ(supports->InterfaceSupportsErrorInfo(IID_IClassFactory), S_FALSE);
    // Taking it clears the thread's error information as well as reading it.
    const ThreadError error = takeThreadError();
    ASSERT_TRUE(error.present);
    EXPECT_EQ(error.guid, IID_IBrenlo);
    EXPECT_EQ(error.source, "Orvane.Brenlo");
    EXPECT_EQ(error.description, "Variant or safe array index out of bounds");
    EXPECT_EQ(error.helpFile, "");
}

TEST_F(BrenloHostTest, ObjectOffersClassInfoAndConnectionPoints) {
    ComPtr<IDispatch> brenlo = createBrenlo();
    ASSERT_TRUE(brenlo);
    ComPtr<IProvideClassInfo> provider;
    ASSERT_EQ(brenlo.queryInterface(IID_IProvideClassInfo, provider), S_OK);
    ComPtr<ITypeInfo> classInfo;
    ASSERT_EQ(provider->GetClassInfo(classInfo.put()), S_OK);
    // The attributes belong to the type info and are handed back with ReleaseTypeAttr.
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(classInfo->GetTypeAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->guid, CLSID_Brenlo);
    classInfo->ReleaseTypeAttr(attributes);

    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(brenlo.queryInterface(IID_IConnectionPointContainer, container), S_OK);
    ComPtr<IConnectionPoint> point;
    // The events dispinterface is the one the container offers a connection point for.
    EXPECT_EQ(container->FindConnectionPoint(DIID_IBrenloEvents, point.put()), S_OK);
    ComPtr<IClassFactory> notAFactory;
    // The object itself is not a class factory.
    EXPECT_EQ(brenlo.queryInterface(IID_IClassFactory, notAFactory), E_NOINTERFACE);
}

TEST_F(BrenloHostTest, UnknownClassIsNotAvailable) {
    const CLSID unknown = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    // A non-null marker shows that the call writes nullptr on failure rather than leaving the out
    // pointer as it was.
    void* object = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(library_.getClassObject(unknown, IID_IClassFactory, &object),
              static_cast<HRESULT>(0x80040111));
    EXPECT_EQ(object, nullptr);
    object = reinterpret_cast<void*>(0x1);
    // A known class whose factory is asked for an interface it lacks also fails and clears the
    // pointer.
    EXPECT_EQ(library_.getClassObject(CLSID_Brenlo, IID_IDispatch, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
}

TEST_F(BrenloHostTest, CanUnloadOnlyWithoutObjectsLocksAndFactoryReferences) {
    // Each step below changes one of the three things that keep the library loaded: factory
    // references, live objects and server locks.
    EXPECT_EQ(library_.canUnloadNow(), S_OK);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(library_.getClassObject(CLSID_Brenlo, IID_IClassFactory, factory.putVoid()), S_OK);
    // A held factory reference alone keeps the library loaded.
    EXPECT_EQ(library_.canUnloadNow(), S_FALSE);
    ComPtr<IDispatch> object;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, object.putVoid()), S_OK);
    ASSERT_EQ(factory->LockServer(TRUE), S_OK);
    factory = nullptr;
    // The factory is released, but the object and the lock remain.
    EXPECT_EQ(library_.canUnloadNow(), S_FALSE);
    object = nullptr;
    // Only the lock remains.
    EXPECT_EQ(library_.canUnloadNow(), S_FALSE);
    // LockServer(FALSE) needs a factory, so a fresh reference is taken and released again.
    ASSERT_EQ(library_.getClassObject(CLSID_Brenlo, IID_IClassFactory, factory.putVoid()), S_OK);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    factory = nullptr;
    EXPECT_EQ(library_.canUnloadNow(), S_OK);

    // The runtime's own activation leaves nothing behind either.
    createBrenlo();
    EXPECT_EQ(library_.canUnloadNow(), S_OK);
}

}  // namespace
}  // namespace orvane
