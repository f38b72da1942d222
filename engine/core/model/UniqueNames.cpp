// UniqueNames.cpp: generated names for objects ("Memo1") and pages ("Page1").
#include "engine/core/model/UniqueNames.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgView.h"

#include <string>

namespace orvane {

// Tries BaseName() followed by 1, 2, 3 and so on up to kMaxUniqueNameNumber, and sets the first
// candidate that passes both checks below. For example, with objects "Memo1" and "Memo2" in the
// report and a base name "Memo", the result is "Memo3". When every number is taken, SetName is
// never called.
void CreateUniqueName(TrgView& view, const std::function<bool(std::string_view name)>& alsoTaken) {
    const TrgReport* report = Engine().CurrentReport;
    const std::string baseName(view.BaseName());
    for (int n = 1; n <= kMaxUniqueNameNumber; ++n) {
        std::string candidate = baseName + std::to_string(n);
        // With no current report, only alsoTaken can reject a candidate.
        if (report != nullptr && report->FindObject(candidate) != nullptr) continue;
        // An empty function object tests false, so it is never called.
        if (alsoTaken && alsoTaken(candidate)) continue;
        view.SetName(std::move(candidate));
        return;
    }
}

namespace {

// Compares each page's Name exactly, so case counts.
bool isPageNameTaken(const TrgReport& report, const std::string& name) {
    for (int i = 0; i < report.Pages.Count(); ++i) {
        if (report.Pages[i].Name == name) return true;
    }
    return false;
}

}  // namespace

// Uses the same numbering as CreateUniqueName, but with the fixed prefix "Page" and no extra
// check.
void CreateUniquePageName(TrgPage& page) {
    const TrgReport* report = Engine().CurrentReport;
    for (int n = 1; n <= kMaxUniqueNameNumber; ++n) {
        std::string candidate = "Page" + std::to_string(n);
        if (report != nullptr && isPageNameTaken(*report, candidate)) continue;
        page.Name = std::move(candidate);
        return;
    }
}

}  // namespace orvane
