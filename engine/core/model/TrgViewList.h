// TrgViewList.h: the objects on one page, in z-order (the first is drawn first), owned.
//
// The list frees its objects when they are deleted or the list is destroyed, and tells each
// object which page it is on while it is in the list. Indexes are zero-based; an index outside
// the list throws EListError "List index out of bounds (i)".
//
//     page.Objects.Add(std::make_unique<TrgMemoView>());
//     for (int i = 0; i < page.Objects.Count(); ++i) draw(page.Objects[i]);
//
// Not here: finding objects by name (TrgPage::FindObject, TrgReport::FindObject).
#pragma once

#include "engine/core/model/TrgView.h"

#include <memory>
#include <vector>

namespace orvane {

class TrgPage;

class TrgViewList {
public:
    // `page` is the page the objects are on (nullptr for a list outside any page).
    explicit TrgViewList(TrgPage* page) noexcept : page_(page) {}
    ~TrgViewList();
    TrgViewList(const TrgViewList&) = delete;
    TrgViewList& operator=(const TrgViewList&) = delete;

    int Count() const noexcept { return static_cast<int>(views_.size()); }
    TrgView& operator[](int index) const;

    // Appends `view` (not null) and returns it. When Add or Insert throws, the object handed
    // in is freed.
    TrgView& Add(std::unique_ptr<TrgView> view);
    // Inserts `view` at `index` (0..Count()) and returns it.
    TrgView& Insert(int index, std::unique_ptr<TrgView> view);
    // Removes the object at `index` without freeing it and hands it to the caller.
    std::unique_ptr<TrgView> Extract(int index);
    // Moves the object at `from` to position `to`; the objects between shift by one.
    void Move(int from, int to);
    // Frees the object at `index` and removes it.
    void Delete(int index);
    // Frees every object.
    void Clear() noexcept;

    // Index of `view` in the list, or -1.
    int IndexOf(const TrgView& view) const noexcept;

private:
    void checkIndex(int index) const;
    void adopt(TrgView& view);

    TrgPage* page_;
    std::vector<std::unique_ptr<TrgView>> views_;
};

}  // namespace orvane
