// EditorTexts_p.h: string-table texts as the object editors' widgets take them.
#pragma once

#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QString>

#include <string>

namespace orvane::editors {

inline QString textOf(int id) { return QString::fromStdString(resources::RgLocale().LoadStr(id)); }

inline QString qText(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace orvane::editors
