// ObjectFactory.cpp: creating page objects by kind code and stored class name.
#include "engine/core/model/ObjectFactory.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgLineView.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgSubReportView.h"
#include "engine/expr/EngineErrors.h"

#include <string>

namespace orvane {

namespace {

// Kind codes with no case here, kObjectKindAddIn among them, return nullptr; CreateObject then
// hands that back without drawing an id.
std::unique_ptr<TrgView> createBuiltInKind(int kind) {
    switch (kind) {
    case kObjectKindMemo: return std::make_unique<TrgMemoView>();
    case kObjectKindPicture: return std::make_unique<TrgPictureView>();
    case kObjectKindBand: return std::make_unique<TrgBandView>();
    case kObjectKindSubReport: return std::make_unique<TrgSubReportView>();
    case kObjectKindLine: return std::make_unique<TrgLineView>();
    default: return nullptr;
    }
}

std::unique_ptr<TrgView> createAddIn(EngineContext& engine, std::string_view className) {
    const TrgAddInObjectInfo* entry = engine.AddInObjects().FindClassName(className);
    if (entry == nullptr) {
        // The load is missing a component; the message names every class missing so far.
        engine.ErrorOccurred = true;
        // ErrorMessage is appended to and never reset here. If "A" and then "B" are missing, the
        // second exception's text is "A\rB\r".
        engine.ErrorMessage.append(className);
        engine.ErrorMessage.push_back('\r');
        throw EClassNotFound(engine.ErrorMessage);
    }
    std::unique_ptr<TrgView> view = entry->ObjectClass->Create();
    // Set after Create, so this overwrites whatever ObjectKind the add-in class's construction
    // left.
    view->ObjectKind = kObjectKindAddIn;
    return view;
}

}  // namespace

std::unique_ptr<TrgView> CreateObject(int kind, std::string_view className) {
    EngineContext& engine = Engine();
    std::unique_ptr<TrgView> view =
        kind == kObjectKindAddIn ? createAddIn(engine, className) : createBuiltInKind(kind);
    // An id is drawn only once an object exists, so an unknown kind code or a thrown class lookup
    // does not advance the counter.
    if (view != nullptr) view->Id = engine.NextObjectId();
    return view;
}

}  // namespace orvane
