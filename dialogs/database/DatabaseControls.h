// DatabaseControls.h: registering the database components as dialog controls, so that report
// files load them and the designer offers them.
//
//   TrgADODatabase   "RG_ADODBCONTROL"     55470 "Insert database"
//   TrgADOTable      "RG_ADOTABLECONTROL"  55471 "Insert table"
//   TrgADOQuery      "RG_ADOQUERYCONTROL"  55472 "Insert query"
//
// The library's load hook and the orvane tool call this after the engine starts; calling it
// again changes nothing.
#pragma once

namespace orvane {

void RegisterDatabaseControls();

}  // namespace orvane
