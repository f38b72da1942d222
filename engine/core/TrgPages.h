// TrgPages.h: the ordered list of a report's pages, owned.
//
// Indexes are zero-based; an index outside the list throws EListError
// "List index out of bounds (i)". The list belongs to one report for its whole life.
//
//     TrgPage& page = report.Pages.Add();   // a report page in the startup paper size
//     report.Pages.Move(0, 2);
//     report.Pages[1].Name;
//
// Not here: reading and writing the pages of a report file.
#pragma once

#include "engine/core/TrgPage.h"

#include <memory>
#include <vector>

namespace orvane {

class TrgReport;

class TrgPages {
public:
    explicit TrgPages(TrgReport& owner) noexcept : owner_(owner) {}
    ~TrgPages();
    TrgPages(const TrgPages&) = delete;
    TrgPages& operator=(const TrgPages&) = delete;

    TrgReport& Report() const noexcept { return owner_; }

    int Count() const noexcept { return static_cast<int>(pages_.size()); }
    TrgPage& operator[](int index) const;

    // Appends a new report page created with the printer's StartupPaperCode, width and height
    // 0, the default bin (-1) and portrait orientation; its change-paper step fills the real
    // size from the printer. Returns the page.
    TrgPage& Add();
    // Appends `page` (not null) and returns it: for pages a loader made in a stored format.
    TrgPage& Add(std::unique_ptr<TrgPage> page);

    // Frees page `index` and removes it.
    void Delete(int index);
    // Moves page `from` to position `to`; the pages between shift by one.
    void Move(int from, int to);
    // Frees every page.
    void Clear() noexcept;

    // Index of `page` in the list, or -1.
    int IndexOf(const TrgPage& page) const noexcept;

private:
    void checkIndex(int index) const;

    TrgReport& owner_;
    std::vector<std::unique_ptr<TrgPage>> pages_;
};

}  // namespace orvane
