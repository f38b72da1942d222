// CrossHandlerChain.h: how cross-tab objects take part in four handler slots of their report
// (OnBeforeBuild, OnBeforePrint, OnPrintColumn, OnEndDoc).
//
// Joining saves the report's four current handlers in the object and installs the object's
// own; objects therefore chain in the order they joined, the newest called first and the
// report's own handlers (a host's) last. Leaving relinks the objects that remain in the same
// order: the first over the report's own handlers, each later one over the one before it, and
// the report's slots get the last one's. Each report keeps a chain of its own, so that objects
// of two reports never call each other.
#pragma once

namespace orvane {

class TrgCrossView;
class TrgReport;

void JoinCrossChain(TrgCrossView& view, TrgReport& report);
// Does nothing for an object that did not join.
void LeaveCrossChain(TrgCrossView& view);

}  // namespace orvane
