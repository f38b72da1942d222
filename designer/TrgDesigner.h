// TrgDesigner.h: the component a host program puts on its form to customise the designer:
// whether closing asks about unsaved changes, whether buttons the window's mode disables are
// hidden, the folders of the Open, Save as and template dialogs, and events that replace
// loading and saving or follow the window being shown. At most one exists at a time; while it
// does, every designer window uses it.
//
//     auto& designer = form.InsertComponent(std::make_unique<TrgDesigner>("rgDesigner1"));
//     designer.OnSaveReport = [&](TrgReport& report, std::string& name, bool saveAs,
//                                 bool& saved) { saved = store(report, name); };
//
// Not here: the window (TrgDesignerForm.h).
#pragma once

#include "engine/core/components/TrgComponent.h"

#include <functional>
#include <string>

namespace orvane {

class TrgReport;

class TrgDesigner : public TrgComponent {
public:
    // Throws EngineError "You already have one TrgDesigner component" while another exists.
    explicit TrgDesigner(std::string name = {});
    ~TrgDesigner() override;

    // The one that exists, or nullptr.
    static TrgDesigner* Instance() noexcept;

    bool CloseQuery = true;           // ask about unsaved changes when the window closes
    bool HideDisabledButtons = true;  // hide, not grey, what the window's mode disables
    std::string OpenDir;
    std::string SaveDir;
    std::string TemplateDir;

    // Replaces the Open dialog and the loading: `name` and `opened` come back.
    std::function<void(TrgReport& report, std::string& name, bool& opened)> OnLoadReport;
    // Replaces the saving (and the Save as dialog): `name` and `saved` come back.
    std::function<void(TrgReport& report, std::string& name, bool saveAs, bool& saved)>
        OnSaveReport;
    // The window was shown (and again after a preview from the designer).
    std::function<void()> OnShow;
};

}  // namespace orvane
