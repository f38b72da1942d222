// TrgPages.cpp: the report's owned, ordered page list.
#include "engine/core/model/TrgPages.h"

#include "engine/core/EngineContext.h"
#include "engine/core/printer/TrgPrinter.h"
#include "engine/expr/EngineErrors.h"

#include <stdexcept>
#include <utility>

namespace orvane {

// Frees every page through Clear, which pops them from the back, so the pages are destroyed last
// to first.
TrgPages::~TrgPages() { Clear(); }

// Used by operator[], Delete, Extract and Move; with 3 pages, the indexes 0 to 2 pass, while -1
// and 3 throw.
void TrgPages::checkIndex(int index) const {
    if (index < 0 || index >= Count()) throw EListError::indexOutOfBounds(index);
}

TrgPage& TrgPages::operator[](int index) const {
    checkIndex(index);
    return *pages_[static_cast<size_t>(index)];
}

TrgPage& TrgPages::Add() {
    const std::int32_t startupCode = Engine().GlobalPrinter().StartupPaperCode;
    // The width and height of 0 and the default bin are only a request: the page's constructor
    // runs its change-paper step, which replaces them with the size and bin the printer reports.
    return Add(std::make_unique<TrgPage>(startupCode, 0, 0, kDefaultPaperBin, kPortrait));
}

TrgPage& TrgPages::Add(std::unique_ptr<TrgPage> page) {
    // Null is refused, so every slot of pages_ holds a page, which operator[] dereferences and
    // IndexOf compares against.
    if (page == nullptr) throw std::invalid_argument("TrgPages: no page to add");
    pages_.push_back(std::move(page));
    return *pages_.back();
}

void TrgPages::Delete(int index) {
    checkIndex(index);
    // Taken out first, so the list is whole while the page and its objects are destroyed.
    std::unique_ptr<TrgPage> page = std::move(pages_[static_cast<size_t>(index)]);
    // The page is destroyed when `page` goes out of scope, after the erase.
    pages_.erase(pages_.begin() + index);
}

std::unique_ptr<TrgPage> TrgPages::Extract(int index) {
    checkIndex(index);
    // Same steps as Delete, but the caller gets the page and becomes its owner.
    std::unique_ptr<TrgPage> page = std::move(pages_[static_cast<size_t>(index)]);
    pages_.erase(pages_.begin() + index);
    return page;
}

void TrgPages::Move(int from, int to) {
    checkIndex(from);
    checkIndex(to);
    // Both indexes were checked first, so Move(2, 2) on a 2-page list still throws.
    if (from == to) return;
    // `to` is the page's final index: for pages A B C D, Move(0, 2) erases A to give B C D, then
    // inserts it at 2, giving B C A D.
    std::unique_ptr<TrgPage> page = std::move(pages_[static_cast<size_t>(from)]);
    pages_.erase(pages_.begin() + from);
    pages_.insert(pages_.begin() + to, std::move(page));
}

void TrgPages::Clear() noexcept {
    while (!pages_.empty()) {
        // Each page leaves the vector before it is destroyed at the end of the iteration.
        std::unique_ptr<TrgPage> page = std::move(pages_.back());
        pages_.pop_back();
    }
}

int TrgPages::IndexOf(const TrgPage& page) const noexcept {
    for (int i = 0; i < Count(); ++i) {
        // Matches by address, not by Name, so a page with the same contents elsewhere gives -1.
        if (pages_[static_cast<size_t>(i)].get() == &page) return i;
    }
    return -1;
}

}  // namespace orvane
