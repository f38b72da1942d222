// BrenloTypeLibrary.h: the type library "Orvane", kept as data in the code.
//
// The library describes the automation object for COM: its dual interface IBrenlo (members,
// DISPIDs, parameter names, optional parameters and their defaults), the event dispinterface
// IBrenloEvents and the coclass Brenlo. The class factory reads the class's name, description
// and interfaces from it, the object's IDispatch answers through it, and registration records
// it in the registry.
//
// Not here: the interface as C++ (IBrenlo.h); registration (ServerRegistration.h).
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/TypeLibraryDescription.h"

namespace orvane {

// LIBID_Orvane 1.0, LCID 0x409, SYS_WIN32, help string "Orvane Library", no help file; the
// types IBrenlo, IBrenloEvents and Brenlo, in this order, each at version 1.0.
com::TypeLibraryDescription brenloTypeLibraryDescription();

// The ITypeLib made from that description. Throws EOleSysError (AutomationErrors.h) with the
// runtime's code and message when it cannot be made.
com::ComPtr<ITypeLib> createBrenloTypeLibrary();

}  // namespace orvane
