// TemplateList.h: the templates of a directory as the "New report" dialog offers them: each
// *.rgt file with its description and picture, read without loading its design.
//
//     for (const TrgTemplateEntry& entry : ListTemplates(templateDir))
//         if (entry.Error.empty()) show(entry.FileName, entry.Description, entry.Picture);
//
// A file that cannot be read is listed with the reason instead of a description, so the user
// sees it is there and why it cannot be chosen; it never stops the listing.
//
// Not here: the template file itself (ReportTemplate.h), the dialog (TrgTemplForm.h).
#pragma once

#include "engine/core/model/TrgPictureView.h"

#include <string>
#include <vector>

namespace orvane {

struct TrgTemplateEntry {
    std::string FileName;  // the full path
    std::vector<std::string> Description;
    TrgPictureData Picture;  // empty when the template has none
    std::string Error;       // not empty: the file cannot be read, and why
};

// The *.rgt files of `directory` (the extension in any letter case), sorted by name ignoring
// case. An empty or missing directory gives none.
std::vector<TrgTemplateEntry> ListTemplates(const std::string& directory);

}  // namespace orvane
