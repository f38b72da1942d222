// BrenloClassFactory.h: the class factory of the Brenlo class.
//
// The factory learns what it makes from the type library: the coclass's name ("Brenlo") and
// description ("Brenlo Object"), its default interface (IBrenlo, the object's dispatch
// interface) and its default source interface (IBrenloEvents, the events). It creates a new,
// independent object on every CreateInstance (multi-instance) for the apartment model: each
// object lives in the single-threaded apartment that created it.
//
// The server keeps one factory for the library's whole life; Release never destroys it. The
// references clients hold and the locks they take count towards DllCanUnloadNow
// (ServerLifetime.h).
//
// Not here: the object (TBrenlo.h); how COM reaches the factory (InprocServer.h).
#pragma once

#include "automation/TBrenlo.h"
#include "platform/com/ComPtr.h"
#include "platform/com/OrvaneAutomation.h"

#include <atomic>
#include <string>

namespace orvane {

enum class Instancing {
    SingleInstance,  // one object for all clients
    MultiInstance,   // a new object for each CreateInstance
};

class BrenloClassFactory final : public IClassFactory {
public:
    // Reads the coclass `clsid` from `library`. Throws EOleSysError when the library lacks that
    // coclass (TYPE_E_ELEMENTNOTFOUND) or the coclass has no default interface
    // (TYPE_E_ELEMENTNOTFOUND); a missing default source interface only means no events.
    BrenloClassFactory(ITypeLib& library, const CLSID& clsid);
    ~BrenloClassFactory();
    BrenloClassFactory(const BrenloClassFactory&) = delete;
    BrenloClassFactory& operator=(const BrenloClassFactory&) = delete;

    const CLSID& classId() const noexcept { return classId_; }
    // The coclass's name and help string, UTF-8.
    const std::string& className() const noexcept { return className_; }
    const std::string& description() const noexcept { return description_; }
    // The ProgID: the library's name + "." + the class name ("Orvane.Brenlo").
    const std::string& progId() const noexcept { return progId_; }
    Instancing instancing() const noexcept { return Instancing::MultiInstance; }
    // The registry's name of the threading model.
    const char* threadingModel() const noexcept { return "Apartment"; }
    ITypeLib* typeLibrary() const noexcept { return library_.get(); }
    // The type information every object gets: the coclass, IBrenlo and (if found)
    // IBrenloEvents, each as ITypeLib::GetTypeInfoOfGuid gives it.
    const BrenloTypeInfo& objectTypeInfo() const noexcept { return objectTypeInfo_; }

    // IUnknown: IUnknown and IClassFactory. AddRef and Release count client references.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // IClassFactory
    // A new TBrenlo, queried for riid. CLASS_E_NOAGGREGATION with an outer unknown;
    // E_NOINTERFACE for an interface the object lacks; E_OUTOFMEMORY; the code of an
    // EOleSysError, or E_UNEXPECTED, when the object cannot be made.
    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override;
    HRESULT LockServer(BOOL fLock) override;

private:
    CLSID classId_;
    com::ComPtr<ITypeLib> library_;
    std::string className_;
    std::string description_;
    std::string progId_;
    BrenloTypeInfo objectTypeInfo_;
    std::atomic<ULONG> clientReferences_{0};
};

}  // namespace orvane
