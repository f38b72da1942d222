// RecordingBrenlo.h: what the recording stand-in for liborvane.so writes, for the tests of the
// tool's report and design commands.
//
// The stand-in (RecordingBrenlo.cpp, built as liborvane_recording_brenlo.so) registers itself as
// Orvane.Brenlo and answers through the real type library, so the tool meets the same names,
// DISPIDs and default arguments as with the real server. Every IBrenlo member it receives
// appends one line to kRequestLogName in the registry directory (ORVANE_REGISTRY_DIR):
//
//   ReportFileName = 'sales.rgf'
//   AddDictionaryElement(0, 'Total', 'Name')    value and name, BSTRs quoted; else VT:<type>
//   Report(-1, 1)                                bEnablePreview, nTimes
//   DesignNew()
//   DesignExist()
//
// It opens no window and builds nothing: each member only records and returns S_OK.
// Not here: the real server (automation/), which the automation tests drive.
#pragma once

namespace orvane::testing {

inline constexpr const char* kRequestLogName = "brenlo-requests.log";

}  // namespace orvane::testing
