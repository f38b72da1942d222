// TrgDesignerFormTemplates.cpp: reports made from templates, templates saved, and the data
// dictionary dialog.
#include "designer/TrgDesignerForm.h"

namespace orvane {

void TrgDesignerForm::NewFromTemplate() {}

bool TrgDesignerForm::saveTemplate(const std::string&) { return false; }

void TrgDesignerForm::EditDictionary() {}

}  // namespace orvane
