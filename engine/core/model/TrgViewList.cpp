// TrgViewList.cpp: the owned, ordered object list of a page.
#include "engine/core/model/TrgViewList.h"

#include "engine/expr/EngineErrors.h"

#include <stdexcept>
#include <utility>

namespace orvane {

// Clear frees every remaining object and resets each one's page first.
TrgViewList::~TrgViewList() { Clear(); }

void TrgViewList::checkIndex(int index) const {
    if (index < 0 || index >= Count()) throw EListError::indexOutOfBounds(index);
}

// Only the list sets page_, which TrgView allows through friendship.
void TrgViewList::adopt(TrgView& view) { view.page_ = page_; }

TrgView& TrgViewList::operator[](int index) const {
    checkIndex(index);
    return *views_[static_cast<size_t>(index)];
}

TrgView& TrgViewList::Add(std::unique_ptr<TrgView> view) {
    return Insert(Count(), std::move(view));
}

TrgView& TrgViewList::Insert(int index, std::unique_ptr<TrgView> view) {
    // Both checks throw before the pointer is moved into the vector, so the parameter still owns
    // the object and frees it. An index equal to Count() appends.
    if (view == nullptr) throw std::invalid_argument("TrgViewList: no object to add");
    if (index < 0 || index > Count()) throw EListError::indexOutOfBounds(index);
    TrgView& added = *view;
    views_.insert(views_.begin() + index, std::move(view));
    adopt(added);
    return added;
}

std::unique_ptr<TrgView> TrgViewList::Extract(int index) {
    checkIndex(index);
    std::unique_ptr<TrgView> view = std::move(views_[static_cast<size_t>(index)]);
    views_.erase(views_.begin() + index);
    // page_ is cleared before the hook runs, and RemovedFromPage is called only for a list that
    // belongs to a page.
    view->page_ = nullptr;
    if (page_ != nullptr) view->RemovedFromPage(*page_);
    return view;
}

void TrgViewList::Move(int from, int to) {
    checkIndex(from);
    // `to` must be an existing position, not Count(). Erasing then inserting leaves the object at
    // index `to`: Move(0, 2) on A, B, C gives B, C, A.
    checkIndex(to);
    if (from == to) return;
    std::unique_ptr<TrgView> view = std::move(views_[static_cast<size_t>(from)]);
    views_.erase(views_.begin() + from);
    views_.insert(views_.begin() + to, std::move(view));
}

void TrgViewList::Delete(int index) {
    // Extracting first keeps the list whole while the object's destructor runs.
    Extract(index).reset();
}

void TrgViewList::Clear() noexcept {
    while (!views_.empty()) {
        // Objects are freed from the back; each loses its page but gets no RemovedFromPage call.
        std::unique_ptr<TrgView> view = std::move(views_.back());
        views_.pop_back();
        view->page_ = nullptr;
    }
}

int TrgViewList::IndexOf(const TrgView& view) const noexcept {
    for (int i = 0; i < Count(); ++i) {
        // Matching is by object identity, not by name.
        if (views_[static_cast<size_t>(i)].get() == &view) return i;
    }
    return -1;
}

}  // namespace orvane
