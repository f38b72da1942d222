// DesignPages.cpp: page tab captions, moving and deleting pages.
#include "designer/DesignPages.h"

#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgSubReportView.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <functional>

namespace orvane {
namespace {

void forEachSubReport(const TrgReport& report,
                      const std::function<void(TrgPage&, int, TrgSubReportView&)>& visit) {
    for (int p = 0; p < report.Pages.Count(); ++p) {
        TrgPage& page = report.Pages[p];
        // Backwards, so that a visit may delete the object it is given.
        for (int i = page.Objects.Count() - 1; i >= 0; --i)
            if (auto* sub = dynamic_cast<TrgSubReportView*>(&page.Objects[i])) visit(page, i, *sub);
    }
}

}  // namespace

std::string PageTabCaption(const TrgReport& report, int index) {
    std::string caption;
    forEachSubReport(report, [&](TrgPage&, int, TrgSubReportView& sub) {
        // When several sub-reports print the page, the last one visited wins. That is the one on
        // the highest-numbered page, earliest in that page's Objects. A sub-report with an empty
        // Name falls back to "Page".
        if (sub.SubPageIndex == index) caption = sub.Name();
    });
    if (!caption.empty()) return caption;
    return resources::RgLocale().LoadStr(resources::kStrPage) + std::to_string(index + 1);
}

void MoveDesignPage(TrgReport& report, int from, int to) {
    const int count = report.Pages.Count();
    if (from == to || from < 0 || to < 0 || from >= count || to >= count) return;
    // Indices are remapped before the pages move, so every comparison uses the old positions. For
    // example, moving 0 to 2 turns targets 0, 1 and 2 into 2, 0 and 1.
    forEachSubReport(report, [&](TrgPage&, int, TrgSubReportView& sub) {
        int& target = sub.SubPageIndex;
        if (target == from) target = to;
        else if (from < to && target > from && target <= to) --target;
        else if (from > to && target >= to && target < from) ++target;
    });
    report.Pages.Move(from, to);
}

void DeleteDesignPage(TrgReport& report, int index) {
    if (index < 0 || index >= report.Pages.Count()) return;
    // The only page stays, emptied of every object, including any sub-report objects on it.
    if (report.Pages.Count() == 1) {
        report.Pages[0].Objects.Clear();
        return;
    }
    // The page is deleted before the visit, so its own objects are not visited. Deleting page 1 of
    // 3 makes a sub-report printing page 2 print page 1.
    report.Pages.Delete(index);
    forEachSubReport(report, [&](TrgPage& page, int at, TrgSubReportView& sub) {
        if (sub.SubPageIndex == index) page.Objects.Delete(at);
        else if (sub.SubPageIndex > index) --sub.SubPageIndex;
    });
}

}  // namespace orvane
