// UniqueNames.h: names for objects and pages that have none yet.
//
// An object created in the designer, or loaded from an old file that stored no names, gets its
// kind's base name and the first free number: "Memo1", "Memo2", ... A page loaded from a file
// older than version 24 gets "Page1", "Page2", ... Numbers run from 1 to 10000; when every one
// is taken the object or page keeps the name it had (empty).
//
// "Free" is judged against the engine's current report (Engine().CurrentReport); with no
// current report the first number is free.
//
// Not here: checking names the user types in (the designer does that).
#pragma once

#include <functional>
#include <string_view>

namespace orvane {

class TrgPage;
class TrgView;

inline constexpr int kMaxUniqueNameNumber = 10000;

// Names `view` BaseName() + n for the first n that the current report's FindObject does not
// find (names compared ignoring case), and for which `alsoTaken` (when given) is false: a
// dialog-page control passes the names of its dialog window's components there. The name is
// set through view.SetName().
void CreateUniqueName(TrgView& view,
                      const std::function<bool(std::string_view name)>& alsoTaken = {});

// Names `page` "Page" + n for the first n such that no page of the current report has exactly
// that name (case-sensitive).
void CreateUniquePageName(TrgPage& page);

}  // namespace orvane
