// ReportFormNaming_p.h: the names a load gives the objects and pages that older report form
// streams store without a name, at a constant cost each.
//
// The general rule (UniqueNames.h) gives the base name and the first free number, and it
// searches the whole report for every number it tries: right for the one object the designer
// creates, but cubic in the number of objects when a load names every object of a file. A
// version-22 file of a few thousand objects, or a version-23 file of a few thousand pages,
// would keep the loader busy for hours. While a TrgLoadNaming is alive for the report being
// loaded, the loader instead keeps the names taken so far in a set and, per base name, the
// first number not yet known to be taken. A load only adds names, so that number never goes
// down, and the names given are exactly those the general rule gives.
//
// Private to the report form reader. Not here: names for objects made in the designer.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace orvane {

class TrgPage;
class TrgReport;
class TrgView;

class TrgLoadNaming {
public:
    // Active for the loads of `report` (which starts empty: the loader clears it first) until
    // destroyed; an enclosing one comes back then.
    explicit TrgLoadNaming(const TrgReport& report);
    ~TrgLoadNaming();
    TrgLoadNaming(const TrgLoadNaming&) = delete;
    TrgLoadNaming& operator=(const TrgLoadNaming&) = delete;

    // The naming of the load now running into the engine's current report, or nullptr when
    // none is (then the general rule applies).
    static TrgLoadNaming* ForCurrentReport() noexcept;

    // As CreateUniqueName(view) and CreateUniquePageName(page) would name them in the report.
    void NameObject(TrgView& view);
    void NamePage(TrgPage& page);

    // A name an object or page of the report now has (stored in the file, or generated).
    void NoteObjectName(std::string_view name);
    void NotePageName(const std::string& name);

private:
    const TrgReport& report_;
    TrgLoadNaming* enclosing_;
    std::unordered_set<std::string> objectNames_;            // case-folded, as FindObject compares
    std::unordered_map<std::string, int> nextObjectNumber_;  // by base name
    std::unordered_set<std::string> pageNames_;              // exact, as page names are compared
    int nextPageNumber_ = 1;
};

}  // namespace orvane
