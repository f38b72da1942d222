// DesignEditors.h: the dialogs the design surface opens to edit an object (Enter, a double
// click, "Edit..."), as hooks the designer window fills in. Each answers what the user chose,
// or nothing when the dialog was cancelled; none of them changes the object itself: the surface
// records an undo entry first and then writes the answer.
//
//     surface.Editors.EditText = [&](const TrgView& view, bool) { return ShowTextEditor(view); };
//     surface.EditObject();   // the only selected text object's text and script, undoable
//
// An object kind with an editor of its own (an add-in's ShowEditor) changes itself in place;
// the surface compares the object before and after and records an undo entry only when it
// changed.
//
// Not here: the dialogs (designer/editors), which object opens which editor
// (TrgDesignSurfaceEdit.cpp).
#pragma once

#include "engine/core/model/TrgPictureView.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class TrgView;

// The text editor's answer: the object's new text lines and script lines.
struct TrgTextEdit {
    std::vector<std::string> Memo;
    std::vector<std::string> Script;

    friend bool operator==(const TrgTextEdit&, const TrgTextEdit&) = default;
};

// What a band's source is, by its type: a data band's data source (master, detail, subdetail),
// a group header's condition, a cross data band's data source.
enum class DesignBandSource { DataSource, GroupCondition, CrossDataSource };

struct TrgDesignEditors {
    // The text editor for the object's text and script (for a band, its script).
    std::function<std::optional<TrgTextEdit>(const TrgView& view)> EditText;
    // The picture editor: the new picture (an empty one when the picture was cleared).
    std::function<std::optional<TrgPictureData>(const TrgPictureView& view)> EditPicture;
    // A band's data source or group condition, kept in its CustomFormat.
    std::function<std::optional<std::string>(const TrgView& band, DesignBandSource source)>
        EditBandSource;
    // A sub-report object was edited: the page it prints (its index) is to be shown.
    std::function<void(int pageIndex)> OpenPage;
};

}  // namespace orvane
