// BandBuilding.cpp: the run-time bands of a report page made from its design.
//
// Every object is prepared; cross bands take the objects lying within them horizontally; each
// horizontal band view becomes a band (the first of a type fills the page's band of that type)
// and takes the objects whose Top lies within it, then the cells of cross bands, then
// sub-reports; bands of one type are chained by Top; objects on no band join the loose-objects
// band; headers and footers find their data bands by position; group headers and footers pair
// innermost first; cross data sources, child bands and group-to-data-band links are resolved.
// Objects are taken in the page's object order, band types from 0 up, so an object whose Top
// lies on the boundary of two bands belongs to the band of the lower type, or of the same
// type, to the band that comes first.
#include "engine/build/TrgBand.h"
#include "engine/build/TrgPageBuild.h"
#include "engine/build/TrgReportBuild.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgSubReportView.h"
#include "engine/data/DataAccess.h"
#include "platform/text/Ascii.h"

#include <algorithm>
#include <cstdint>

namespace orvane {
namespace {

bool isSubReport(const TrgView& view) { return view.ObjectKind == kObjectKindSubReport; }

TrgBandView* asBandView(TrgView& view) {
    return view.ObjectKind == kObjectKindBand ? static_cast<TrgBandView*>(&view) : nullptr;
}

std::int64_t bottomOf(const TrgBand& band) { return std::int64_t{band.Top} + band.Height; }

// What a band takes from the band view it is made of: place, flags, name; the view's run-time
// band becomes the band, and the view's text field its data source or group condition.
void takeView(TrgBand& band, TrgBandView& view) {
    band.Left = view.Left;
    band.Top = view.Top;
    band.Width = view.Width;
    band.Height = view.Height;
    band.View = &view;
    band.Flags = view.Flags;
    band.Visible = view.Visible != 0;
    band.Name = view.Name();
    view.Band = &band;
    band.SetDataSource(view.CustomFormat);
}

}  // namespace

TrgBand& TrgPageBuild::newBand(int type) {
    allBands_.push_back(std::make_unique<TrgBand>(*this, type));
    return *allBands_.back();
}

void TrgPageBuild::buildBands() {
    TrgViewList& objects = Page.Objects;
    const int count = objects.Count();
    std::vector<bool> assignable(static_cast<std::size_t>(count), false);

    // 1. Every object prepared for the build.
    for (int i = 0; i < count; ++i) {
        TrgView& view = objects[i];
        view.PageMode = true;
        view.Band = nullptr;
        if ((view.Flags & kFlagPrintListener) != 0) Build.State.PrintListeners.push_back(&view);
        assignable[static_cast<std::size_t>(i)] = asBandView(view) == nullptr;
        view.PrepareScript();
        if (isSubReport(view)) {
            const auto& sub = static_cast<const TrgSubReportView&>(view);
            if (TrgPageBuild* subPage = Build.PageBuild(sub.SubPageIndex))
                if (subPage != this) subPage->IsSubReportPage = true;
        }
    }

    // 2. Cross bands: a second view of a type replaces the first.
    for (int i = 0; i < count; ++i) {
        TrgBandView* view = asBandView(objects[i]);
        if (view == nullptr || !view->IsCrossBand()) continue;
        takeView(Band(view->BandType()), *view);
    }

    // 3. Objects of cross bands (Left made relative to the band; they stay assignable).
    for (int type = kBandCrossHeader; type <= kBandCrossFooter; ++type) {
        TrgBand& band = Band(type);
        if (band.View == nullptr) continue;
        for (int i = 0; i < count; ++i) {
            TrgView& view = objects[i];
            if (!assignable[static_cast<std::size_t>(i)] || view.Band != nullptr) continue;
            if (view.Left >= band.Left &&
                std::int64_t{view.Left} + view.Width <= std::int64_t{band.Left} + band.Width) {
                view.Left -= band.Left;
                view.Band = &band;
                band.Objects.push_back(&view);
            }
        }
    }

    // 4. Horizontal bands by type, each with its objects; bands of a type chained by Top.
    for (int type = 0; type <= kBandChild; ++type) {
        if (type >= kBandCrossHeader && type <= kBandCrossFooter) continue;
        std::vector<TrgBand*> ofType;
        for (int i = 0; i < count; ++i) {
            TrgBandView* view = asBandView(objects[i]);
            if (view == nullptr || view->BandType() != type) continue;
            TrgBand& band = ofType.empty() ? Band(type) : newBand(type);
            ofType.push_back(&band);
            takeView(band, *view);
            band.ColumnIndex = 1;
            band.Stretched = (band.Flags & kFlagStretched) != 0;
            band.FormNewPage = (band.Flags & kBandFormNewPage) != 0 && !IsSubReportPage;
            band.PrintIfSubsetEmpty = (band.Flags & kBandPrintIfSubsetEmpty) != 0;
            band.Breaked = (band.Flags & kBandBreaked) != 0 && !IsSubReportPage;
            band.PrintChildIfInvisible = (band.Flags & kBandPrintChildIfInvisible) != 0;
            collectObjects(band, assignable);
        }
        if (ofType.empty()) continue;
        // Ordered by Top: repeatedly the first band with the smallest Top of those left.
        std::stable_sort(ofType.begin(), ofType.end(),
                         [](const TrgBand* a, const TrgBand* b) { return a->Top < b->Top; });
        for (std::size_t k = 0; k < ofType.size(); ++k) {
            ofType[k]->Prev = k > 0 ? ofType[k - 1] : nullptr;
            ofType[k]->Next = k + 1 < ofType.size() ? ofType[k + 1] : nullptr;
        }
        Bands[static_cast<std::size_t>(type)] = ofType.front();
    }

    // 5. The loose-objects band keeps the page positions of what lies on no band.
    TrgBand& loose = Band(kBandNone);
    loose.Top = 0;
    for (int i = 0; i < count; ++i) {
        TrgView& view = objects[i];
        if (!assignable[static_cast<std::size_t>(i)]) continue;
        assignable[static_cast<std::size_t>(i)] = false;
        // A cell of a cross band that no row took keeps its cross band and is not printed.
        if (view.Band == nullptr) view.Band = &loose;
        loose.Objects.push_back(&view);
    }

    linkHeadersAndFooters();
    pairGroups();

    // 8. Per-band cross data sources: "BandName=DataSource;..." in the cross data band's text.
    TrgBand& crossData = Band(kBandCrossData);
    if (crossData.IsValid() && crossData.View != nullptr &&
        crossData.View->CustomFormat.find(';') != std::string::npos) {
        const std::string& list = crossData.View->CustomFormat;
        std::size_t start = 0;
        while (start < list.size()) {
            const std::size_t end = list.find(';', start);
            if (end == std::string::npos) break;
            const std::string entry = list.substr(start, end - start);
            start = end + 1;
            const std::size_t equals = entry.find('=');
            if (equals == std::string::npos) continue;
            const std::string bandName = entry.substr(0, equals);
            const std::string source = entry.substr(equals + 1);
            for (int type = kBandMasterHeader; type <= kBandChild; ++type)
                for (TrgBand* band = Bands[static_cast<std::size_t>(type)]; band != nullptr;
                     band = band->Next) {
                    if (band->View == nullptr ||
                        !text::equalsIgnoringAsciiCase(band->Name, bandName))
                        continue;
                    TrgBandDataset resolved = ResolveBandDataset(source);
                    band->CrossDataset = resolved.Dataset;
                    band->OwnedCrossDataset = std::move(resolved.Owned);
                }
        }
    }

    // 9. Child bands.
    for (const auto& band : allBands_) {
        if (band->View == nullptr || band->View->ChildBand.empty()) continue;
        TrgView* child = Page.FindObject(band->View->ChildBand);
        if (child != nullptr && child != band->View) band->Child = child->Band;
    }

    // 10. Group headers join the data band they group.
    if (Band(kBandMasterData).IsValid()) {
        for (TrgBand* group = &Band(kBandGroupHeader); group != nullptr; group = group->Next) {
            if (group->View == nullptr) continue;
            TrgBand* data = &Band(kBandMasterData);
            if (!group->View->Master.empty()) {
                TrgView* named = Page.FindObject(group->View->Master);
                if (named == nullptr || named->ObjectKind != kObjectKindBand) continue;
                data = named->Band;
                if (data == nullptr) continue;
            }
            if (data->LastGroup == nullptr) {
                data->FirstGroup = group;
            } else {
                data->LastGroup->NextGroup = group;
                group->PrevGroup = data->LastGroup;
            }
            data->LastGroup = group;
        }
    }
}

void TrgPageBuild::collectObjects(TrgBand& band, std::vector<bool>& assignable) {
    TrgViewList& objects = Page.Objects;
    const std::int64_t bottom = bottomOf(band);
    auto within = [&](const TrgView& view) { return view.Top >= band.Top && view.Top <= bottom; };
    auto take = [&](std::size_t i, TrgView& view, bool ownBand) {
        view.Top -= band.Top;
        if (ownBand) view.Band = &band;
        band.Objects.push_back(&view);
        assignable[i] = false;
    };
    const auto count = static_cast<std::size_t>(objects.Count());
    // (a) objects on no band yet, sub-reports aside
    for (std::size_t i = 0; i < count; ++i) {
        TrgView& view = objects[static_cast<int>(i)];
        if (assignable[i] && view.Band == nullptr && !isSubReport(view) && within(view))
            take(i, view, true);
    }
    // (b) cells of cross bands
    for (std::size_t i = 0; i < count; ++i) {
        TrgView& view = objects[static_cast<int>(i)];
        if (assignable[i] && view.Band != nullptr && within(view)) {
            take(i, view, false);
            band.HoldsCrossObjects = true;
        }
    }
    // (c) sub-reports
    for (std::size_t i = 0; i < count; ++i) {
        TrgView& view = objects[static_cast<int>(i)];
        if (assignable[i] && view.Band == nullptr && isSubReport(view) && within(view))
            take(i, view, true);
    }
}

void TrgPageBuild::linkHeadersAndFooters() {
    const int levels[][3] = {{kBandMasterHeader, kBandMasterData, kBandMasterFooter},
                             {kBandDetailHeader, kBandDetailData, kBandDetailFooter},
                             {kBandSubdetailHeader, kBandSubdetailData, kBandSubdetailFooter}};
    for (const auto& level : levels) {
        // A header belongs to the first data band that lies below its bottom.
        for (TrgBand* header = &Band(level[0]); header != nullptr; header = header->Next) {
            if (header->View == nullptr) continue;
            for (TrgBand* data = &Band(level[1]); data != nullptr; data = data->Next) {
                if (data->View == nullptr || data->Top <= bottomOf(*header)) continue;
                if (data->Header == nullptr) {
                    data->Header = header;
                    header->DataBand = data;
                }
                break;
            }
        }
        // A footer belongs to the last data band whose bottom is not below its Top.
        for (TrgBand* footer = &Band(level[2]); footer != nullptr; footer = footer->Next) {
            if (footer->View == nullptr) continue;
            TrgBand* found = nullptr;
            for (TrgBand* data = &Band(level[1]); data != nullptr; data = data->Next)
                if (data->View != nullptr && bottomOf(*data) <= footer->Top) found = data;
            if (found != nullptr && found->Footer == nullptr) {
                found->Footer = footer;
                footer->DataBand = found;
            }
        }
    }
}

void TrgPageBuild::pairGroups() {
    TrgBand* header = &Band(kBandGroupHeader);
    if (header->View == nullptr) return;
    while (header->Next != nullptr) header = header->Next;
    TrgBand* footer = &Band(kBandGroupFooter);
    if (footer->View == nullptr) return;
    // From the last header and the first footer: nested groups close innermost first.
    for (; header != nullptr && footer != nullptr; header = header->Prev, footer = footer->Next)
        header->Footer = footer;
}

}  // namespace orvane
