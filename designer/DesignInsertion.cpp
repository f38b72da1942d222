// DesignInsertion.cpp: the last-used attributes, default sizes, allowed band types and the
// creation of new objects.
#include "designer/DesignInsertion.h"

#include "designer/DesignStacking.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgSubReportView.h"
#include "engine/core/model/UniqueNames.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace orvane {
namespace {

// AllowedBandTypes tries every type from 0 up to, but not including, this count.
constexpr std::uint16_t kBandTypeCount = 22;

// These are the repeatable types: the range from master header to subdetail footer, plus group and
// child bands. The range depends on the numeric order of the type constants.
bool alwaysAllowed(std::uint16_t type) {
    return (type >= kBandMasterHeader && type <= kBandSubdetailFooter) ||
           type == kBandGroupHeader || type == kBandGroupFooter || type == kBandChild;
}

// Like alwaysAllowed, this relies on the numeric order of the constants: every type up to the page
// footer, and the range from column header to group footer.
bool forbiddenOnSubReportPage(std::uint16_t type) {
    return type <= kBandPageFooter || (type >= kBandColumnHeader && type <= kBandGroupFooter);
}

bool hasBandOfType(const TrgPage& page, std::uint16_t type) {
    for (int i = 0; i < page.Objects.Count(); ++i) {
        const TrgView& view = page.Objects[i];
        // Only band objects count, so another kind of object with the same FrameTyp value does not
        // block a type.
        if (view.ObjectKind == kObjectKindBand && view.FrameTyp == type) return true;
    }
    return false;
}

bool isSubReportPage(const TrgReport& report, const TrgPage& page) {
    // The page is found by address, so it must be an element of report.Pages; any other page gives
    // false.
    int pageIndex = -1;
    for (int i = 0; i < report.Pages.Count(); ++i)
        if (&report.Pages[i] == &page) pageIndex = i;
    if (pageIndex < 0) return false;
    // Every page is searched, including the page itself, for a sub-report object whose
    // SubPageIndex names this page.
    for (int p = 0; p < report.Pages.Count(); ++p) {
        const TrgViewList& objects = report.Pages[p].Objects;
        for (int i = 0; i < objects.Count(); ++i) {
            const auto* sub = dynamic_cast<const TrgSubReportView*>(&objects[i]);
            if (sub != nullptr && sub->SubPageIndex == pageIndex) return true;
        }
    }
    return false;
}

// Names `view` `base` + n for the first n the current report does not use yet.
void nameWithBase(TrgView& view, const std::string& base) {
    // Names are checked against the engine's current report, not against a report passed in. With
    // no current report, base + "1" is taken without any check.
    const TrgReport* report = Engine().CurrentReport;
    // If every number up to kMaxUniqueNameNumber is used, the loop ends and the view keeps the
    // name it was created with.
    for (int n = 1; n <= kMaxUniqueNameNumber; ++n) {
        std::string name = base + std::to_string(n);
        if (report == nullptr || report->FindObject(name) == nullptr) {
            view.SetName(std::move(name));
            return;
        }
    }
}

void applyLastUsed(TrgView& view) {
    const TrgDesignLastUsed& last = DesignLastUsed();
    // An add-in object keeps its own frame width but still takes the frame and fill colours.
    if (view.ObjectKind != kObjectKindAddIn) view.FrameWidth = last.FrameWidth;
    view.FrameColor = last.FrameColor;
    view.FillColor = last.FillColor;
    // The font, frame type and alignment apply only to objects that are TrgMemoView.
    if (auto* memo = dynamic_cast<TrgMemoView*>(&view)) {
        memo->FrameTyp = last.FrameTyp;
        memo->Font.Name = last.FontName;
        memo->Font.Size = last.FontSize;
        memo->Font.Color = last.FontColor;
        memo->Font.Style = last.FontStyle;
        memo->Font.Charset = last.FontCharset;
        memo->Alignment = last.Alignment;
    }
}

// The select and line tools map to -1, which makes InsertObject return nullptr. Lines are made by
// InsertLine instead.
int kindOf(DesignTool tool) {
    switch (tool) {
    case DesignTool::Text: return kObjectKindMemo;
    case DesignTool::Picture: return kObjectKindPicture;
    case DesignTool::Band: return kObjectKindBand;
    case DesignTool::SubReport: return kObjectKindSubReport;
    case DesignTool::AddIn: return kObjectKindAddIn;
    default: return -1;
    }
}

}  // namespace

TrgDesignLastUsed& DesignLastUsed() {
    // The function-local static is created on the first call and shared by every caller until the
    // process ends.
    static TrgDesignLastUsed lastUsed;
    return lastUsed;
}

canvas::Size DefaultInsertSize(DesignTool tool, std::int32_t gridSize, std::int32_t fontSize) {
    if (tool != DesignTool::Text) return {36, 36};
    // For example, DefaultInsertSize(Text, 8, 12) gives {96, 20}. Font sizes 11 and 17 keep the
    // height of 18.
    const std::int32_t width = gridSize == 18 ? 108 : 96;
    std::int32_t height = 18;
    if (fontSize == 12 || fontSize == 13) height = 20;
    if (fontSize >= 14 && fontSize <= 16) height = 24;
    return {width, height};
}

std::vector<std::uint16_t> AllowedBandTypes(const TrgReport* report, const TrgPage& page) {
    // Whether this is a sub-report page is decided once, before the loop over the types.
    const bool subReportPage = report != nullptr && isSubReportPage(*report, page);
    std::vector<std::uint16_t> allowed;
    for (std::uint16_t type = 0; type < kBandTypeCount; ++type) {
        if (subReportPage && forbiddenOnSubReportPage(type)) continue;
        if (alwaysAllowed(type) || !hasBandOfType(page, type)) allowed.push_back(type);
    }
    return allowed;
}

std::string BandBaseName(std::uint16_t type) {
    // The type names are string ids numbered consecutively from kStrFirstBandTypeName, in type
    // order.
    std::string name = resources::RgLocale().LoadStr(resources::kStrFirstBandTypeName + type);
    const std::size_t blank = name.find(' ');
    if (blank != std::string::npos) {
        name.erase(blank, 1);
        // A name that ends in its first blank, such as "Band ", loses the blank. The blank's
        // position then equals the new size, so no letter is upper-cased.
        if (blank < name.size())
            name[blank] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[blank])));
    }
    return name;
}

bool OnePerPageObjectPresent(const TrgPage& page, std::string_view className) {
    for (int i = 0; i < page.Objects.Count(); ++i) {
        const TrgView& view = page.Objects[i];
        // An object needs both the flag and the matching class name. A flagged object of another
        // class does not count.
        if ((view.Flags & kFlagOnePerPage) != 0 && view.ClassName() == className) return true;
    }
    return false;
}

TrgView* InsertObject(TrgPage& page, TrgReport* report, const TrgInsertRequest& request,
                      canvas::Rect area) {
    const int kind = kindOf(request.Tool);
    // Every rejection happens before CreateObject and Add, so a nullptr result leaves the page as
    // it was.
    if (kind < 0) return nullptr;
    if (request.Tool == DesignTool::SubReport && report == nullptr) return nullptr;
    if (request.Tool == DesignTool::Band) {
        const std::vector<std::uint16_t> allowed = AllowedBandTypes(report, page);
        if (std::find(allowed.begin(), allowed.end(), request.BandType) == allowed.end())
            return nullptr;
    }
    if (request.Tool == DesignTool::AddIn && OnePerPageObjectPresent(page, request.AddInClass))
        return nullptr;
    // CreateObject runs before Add, so if it throws for an unregistered add-in class, nothing has
    // been appended.
    std::unique_ptr<TrgView> created = CreateObject(kind, request.AddInClass);
    if (!created) return nullptr;
    // The list takes ownership of the object. From here on, `view` refers to the element in
    // Objects.
    TrgView& view = page.Objects.Add(std::move(created));
    if (request.Tool == DesignTool::Band) {
        view.FrameTyp = request.BandType;
        nameWithBase(view, BandBaseName(request.BandType));
    } else {
        CreateUniqueName(view);
    }
    if (auto* sub = dynamic_cast<TrgSubReportView*>(&view)) {
        // Count is read before Add, so the sub-report prints the page appended on the next line.
        // `report` is non-null here because the sub-report tool was rejected earlier without one.
        sub->SubPageIndex = report->Pages.Count();
        report->Pages.Add();
    }
    view.Left = area.left;
    view.Top = area.top;
    // An object created with a size keeps it. Only a 0 x 0 object takes the area's size: {36, 36,
    // 144, 54} gives 108 x 18.
    if (view.Width == 0 && view.Height == 0) {
        view.Width = area.right - area.left;
        view.Height = area.bottom - area.top;
    }
    applyLastUsed(view);
    // ReorderBands runs last, after the band has its type, name, position, size and attributes.
    if (view.ObjectKind == kObjectKindBand) ReorderBands(page);
    return &view;
}

TrgView* InsertLine(TrgPage& page, canvas::Point start, canvas::Point end) {
    std::int32_t width = end.x - start.x;
    std::int32_t height = end.y - start.y;
    if (width == 0 && height == 0) return nullptr;
    std::int32_t left = start.x;
    std::int32_t top = start.y;
    if (width < 0) {
        width = -width;
        // The end's x is used only when the line is wider than it is high. Start (100, 50) to end
        // (40, 60) gives left 40, top 50, and size 60 x 10. Start (100, 50) to end (90, 0) keeps
        // left 100, then takes top 0, with size 10 x 50.
        if (std::abs(height) < width) left = end.x;
    }
    if (height < 0) {
        height = -height;
        if (width < height) top = end.y;
    }
    // No attributes are applied here other than the two below. The width comes from LineWidth, not
    // FrameWidth.
    TrgView& line = page.Objects.Add(CreateObject(kObjectKindLine, ""));
    CreateUniqueName(line);
    line.Left = left;
    line.Top = top;
    line.Width = width;
    line.Height = height;
    line.FrameWidth = DesignLastUsed().LineWidth;
    line.FrameColor = DesignLastUsed().FrameColor;
    return &line;
}

}  // namespace orvane
