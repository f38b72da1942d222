// TypeInfoDispatcher.h: IDispatch implemented through type information, for objects with a dual
// interface. The object keeps a TypeInfoDispatcher for its interface's ITypeInfo and forwards
// the four IDispatch methods to it, passing its interface pointer as the instance:
//
//   class Report final : public ComObject<Report, IReport> {
//   public:
//       explicit Report(ComPtr<ITypeInfo> info) : dispatcher_(std::move(info)) {}
//       HRESULT GetTypeInfoCount(UINT* n) override { return dispatcher_.getTypeInfoCount(n); }
//       HRESULT GetTypeInfo(UINT i, LCID lcid, ITypeInfo** t) override {
//           return dispatcher_.getTypeInfo(i, lcid, t);
//       }
//       HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
//                             DISPID* ids) override {
//           return dispatcher_.getIDsOfNames(riid, names, count, lcid, ids);
//       }
//       HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
//                      VARIANT* result, EXCEPINFO* exception, UINT* argErr) override {
//           return dispatcher_.invoke(static_cast<IReport*>(this), id, riid, lcid, flags,
//                                     params, result, exception, argErr);
//       }
//       ...
//   private:
//       TypeInfoDispatcher dispatcher_;
//   };
//
// The C function CreateStdDispatch (OrvaneAutomation.h) does the same as a separate object.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/OrvaneAutomation.h"

namespace orvane::com {

class ORVANE_COM_CPP_API TypeInfoDispatcher {
public:
    // `typeInfo` describes the interface the instance pointer of invoke() points to: for a
    // dual interface the type info of its IID as ITypeLib::GetTypeInfoOfGuid gives it.
    // Throws std::invalid_argument for a null type info.
    explicit TypeInfoDispatcher(ComPtr<ITypeInfo> typeInfo);

    ITypeInfo* typeInfo() const noexcept { return typeInfo_.get(); }

    // One type info: *count = 1.
    HRESULT getTypeInfoCount(UINT* count) const noexcept;
    // The type info for index 0 (AddRef'd); DISP_E_BADINDEX for any other index.
    HRESULT getTypeInfo(UINT index, LCID lcid, ITypeInfo** typeInfo) const noexcept;
    // DispGetIDsOfNames; riid must be IID_NULL, else DISP_E_UNKNOWNINTERFACE.
    HRESULT getIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                          DISPID* ids) const noexcept;
    // DispInvoke on `instance`; riid must be IID_NULL, else DISP_E_UNKNOWNINTERFACE.
    HRESULT invoke(void* instance, DISPID member, REFIID riid, LCID lcid, WORD flags,
                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                   UINT* argumentError) const noexcept;

private:
    ComPtr<ITypeInfo> typeInfo_;
};

}  // namespace orvane::com
