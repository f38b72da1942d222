// InspectorEdit.cpp: an inspector edit applied to the selection or the page.
#include "designer/inspector/InspectorEdit.h"

#include "designer/TrgDesignSurface.h"
#include "designer/inspector/InspectorValues.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgView.h"
#include "platform/gui/MessageBox.h"
#include "platform/text/CaseMapping.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace orvane {
namespace {

using resources::RgLocale;

void showError(const std::string& text) {
    // The caption is the "Error" resource text, with a single OK button and the error icon.
    gui::messageBox(text, RgLocale().LoadStr(resources::kStrError), gui::MB_OK | gui::MB_ICONERROR);
}

bool isName(std::string_view propName, std::string_view name) {
    // Property names are compared without regard to case, so "left" matches "Left".
    return text::equalsIgnoreCase(propName, name);
}

// The restriction bit that keeps `propName` from being written, or 0.
std::uint16_t restrictionFor(std::string_view propName) {
    // 0 means no restriction. Masking any object's Restrictions with 0 gives 0, so every object is
    // then written.
    if (isName(propName, "Left") || isName(propName, "Top")) return kRestrictMove;
    if (isName(propName, "Width") || isName(propName, "Height")) return kRestrictSize;
    if (isName(propName, "Name")) return kRestrictModify;
    return 0;
}

// True when `name` may be given to `view`: not empty and no other object of the report (or,
// without a report, of the page) has it.
bool nameIsFree(const TrgView& view, TrgReport* report, const std::string& name) {
    // An empty name is never free. The name is looked up across the whole report when one is
    // given, and otherwise only in the view's page. Finding the view itself counts as free, so an
    // object may keep its own name.
    if (name.empty()) return false;
    const TrgView* owner =
        report != nullptr ? report->FindObject(name) : view.Page()->FindObject(name);
    return owner == nullptr || owner == &view;
}

// The bands of `page` whose ChildBand names `band`.
std::vector<TrgView*> childBandReferences(TrgPage& page, const TrgView& band) {
    // The band itself is skipped, and each ChildBand is compared case-insensitively with the
    // band's current name. The caller runs this before the rename, so the bands found are those
    // that point at the old name.
    std::vector<TrgView*> referring;
    for (int i = 0; i < page.Objects.Count(); ++i) {
        TrgView& view = page.Objects[i];
        if (&view != &band && view.ObjectKind == kObjectKindBand &&
            text::equalsIgnoreCase(static_cast<TrgBandView&>(view).ChildBand, band.Name()))
            referring.push_back(&view);
    }
    return referring;
}

void reportModified(TrgDesignSurface& surface) {
    // The surface repaints first, then the callback runs if one is set.
    surface.update();
    if (surface.OnModified) surface.OnModified();
}

InspectorEditResult editPage(TrgDesignSurface& surface, std::string_view propName,
                             std::string_view text, int unitKind) {
    TrgPage& page = *surface.Page();
    const TrgPropRec* record = page.FindProperty(propName);
    // PropType 0 marks a property that is listed but not editable. Both it and an unknown name are
    // refused without any message.
    if (record == nullptr || record->PropType == 0) return InspectorEditResult::Refused;
    const std::optional<Value> value =
        PropertyValueFromText(*record, text, unitKind, page.PageType == ptDialog);
    if (!value) {
        showError(InvalidValueMessage(*record, text));
        return InspectorEditResult::Invalid;
    }
    const std::string name = record->PropName;
    // The warning appears only when Type really changes and the page holds objects. Setting the
    // same type, or any type on an empty page, goes ahead without asking.
    if (isName(name, "Type") && page.Objects.Count() > 0 && !(page.GetPropValue(name) == *value)) {
        const int answer = gui::messageBox(
            RgLocale().LoadStr(resources::kStrDeleteAllObjectsWarning),
            RgLocale().LoadStr(resources::kStrWarning), gui::MB_YESNO | gui::MB_ICONWARNING);
        if (answer != gui::IDYES) return InspectorEditResult::Refused;
        // The selection is emptied first, so it refers to none of the objects the clear removes.
        surface.Selection()->DeselectAll();
        page.Clear();
    }
    InspectorEditResult result = InspectorEditResult::Applied;
    try {
        page.SetPropValue(name, *value);
        // After any property is set, ChangePaper is called with the page's own current paper size,
        // width, height, bin and orientation.
        page.ChangePaper(page.PaperSize, page.PaperWidth, page.PaperHeight, page.PaperBin,
                         page.Orientation);
    } catch (const std::exception& error) {
        showError(error.what());
        result = InspectorEditResult::Failed;
    }
    // This and the steps below run even when the write failed, so the property list and the shown
    // page follow whatever state the page reached.
    page.DefineProperties();  // the list depends on the page type
    surface.SetPage(page, surface.PageIndex());
    reportModified(surface);
    return result;
}

}  // namespace

InspectorEditResult ApplyInspectorEdit(TrgDesignSurface& surface, TrgReport* report, int unitKind,
                                       std::string_view propName, std::string_view text) {
    if (surface.Page() == nullptr) return InspectorEditResult::Refused;
    TrgDesignSelection& selection = *surface.Selection();
    // The selection is pruned before its objects are read, so the edit sees only objects that are
    // still selected.
    selection.Prune();
    const std::vector<TrgView*> objects = selection.Objects();
    if (objects.empty()) return editPage(surface, propName, text, unitKind);

    // The record comes from the first selected object. Its PropName spelling is then used for
    // every object, and the text is parsed into a value only once.
    const TrgPropRec* record = objects.front()->FindProperty(propName);
    if (record == nullptr || record->PropType == 0) return InspectorEditResult::Refused;
    const std::string name = record->PropName;
    const bool plainLengths = surface.Page()->PageType == ptDialog;
    const std::optional<Value> value = PropertyValueFromText(*record, text, unitKind, plainLengths);
    if (!value) {
        showError(InvalidValueMessage(*record, text));
        return InspectorEditResult::Invalid;
    }

    // What the change entry records: the selection, and for a band's new name the bands whose
    // ChildBand follows it.
    TrgDesignSelection recorded(*surface.Page());
    for (TrgView* view : objects) recorded.Select(*view, true);
    std::vector<TrgView*> childReferences;
    if (isName(name, "Name")) {
        // A value that is not a string becomes an empty name, which nameIsFree always refuses.
        const std::string newName = value->isString() ? value->asString() : std::string();
        // A rename needs exactly one selected object, without "Don't modify", and a free name. A
        // refusal returns before the undo entry, so nothing is recorded.
        if (objects.size() != 1 || (objects.front()->Restrictions & kRestrictModify) != 0 ||
            !nameIsFree(*objects.front(), report, newName))
            return InspectorEditResult::Refused;
        if (objects.front()->ObjectKind == kObjectKindBand) {
            // The referring bands are gathered while their ChildBand still names the old name.
            // They join the recorded selection, so the change entry covers them too.
            childReferences = childBandReferences(*surface.Page(), *objects.front());
            for (TrgView* band : childReferences) recorded.Select(*band, true);
        }
    }
    // The change entry is recorded before any write, so it holds the old values of every object
    // the loop may touch.
    surface.History().AddUndoAction(UndoAction::Change, recorded, surface.PageIndex());

    InspectorEditResult result = InspectorEditResult::Applied;
    const std::uint16_t restriction = restrictionFor(name);
    try {
        for (TrgView* view : objects) {
            // Objects carrying the property's restriction bit are skipped silently, and the result
            // still reads Applied.
            if ((view->Restrictions & restriction) != 0) continue;
            const TrgPropRec* own = view->FindProperty(name);
            // Each object's own record is checked, so an object without the property, or with
            // PropType 0, is skipped.
            if (own == nullptr || own->PropType == 0) continue;
            view->SetPropValue(name, *value);
        }
        // By this point objects.front() already carries its new name, which each referring band
        // copies.
        for (TrgView* band : childReferences)
            static_cast<TrgBandView&>(*band).ChildBand = objects.front()->Name();
    } catch (const std::exception& error) {
        // An exception stops the loop. Objects written before it keep their values, and the
        // surface is still reported modified below.
        showError(error.what());
        result = InspectorEditResult::Failed;
    }
    reportModified(surface);
    return result;
}

}  // namespace orvane
