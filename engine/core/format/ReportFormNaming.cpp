// ReportFormNaming.cpp: generated names for the objects and pages of an old report form
// stream, kept in sets while the load runs (see ReportFormNaming_p.h).
#include "engine/core/format/ReportFormNaming_p.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgView.h"
#include "engine/core/model/UniqueNames.h"
#include "platform/text/CaseMapping.h"

namespace orvane {
namespace {

TrgLoadNaming* activeNaming = nullptr;

}  // namespace

TrgLoadNaming::TrgLoadNaming(const TrgReport& report) : report_(report), enclosing_(activeNaming) {
    activeNaming = this;
}

TrgLoadNaming::~TrgLoadNaming() { activeNaming = enclosing_; }

TrgLoadNaming* TrgLoadNaming::ForCurrentReport() noexcept {
    if (activeNaming == nullptr || Engine().CurrentReport != &activeNaming->report_) return nullptr;
    return activeNaming;
}

void TrgLoadNaming::NameObject(TrgView& view) {
    const std::string baseName(view.BaseName());
    int& next = nextObjectNumber_.try_emplace(baseName, 1).first->second;
    for (; next <= kMaxUniqueNameNumber; ++next) {
        std::string candidate = baseName + std::to_string(next);
        if (objectNames_.count(text::foldCase(candidate)) != 0) continue;
        NoteObjectName(candidate);
        view.SetName(std::move(candidate));
        return;
    }
    // Every number is taken: the object keeps its name, as with the general rule.
}

void TrgLoadNaming::NamePage(TrgPage& page) {
    for (; nextPageNumber_ <= kMaxUniqueNameNumber; ++nextPageNumber_) {
        std::string candidate = "Page" + std::to_string(nextPageNumber_);
        if (pageNames_.count(candidate) != 0) continue;
        NotePageName(candidate);
        page.Name = std::move(candidate);
        return;
    }
}

void TrgLoadNaming::NoteObjectName(std::string_view name) {
    objectNames_.insert(text::foldCase(name));
}

void TrgLoadNaming::NotePageName(const std::string& name) { pageNames_.insert(name); }

}  // namespace orvane
