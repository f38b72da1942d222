// TemplateList.cpp: the templates of a directory with their descriptions and pictures.
#include "designer/TemplateList.h"

#include "engine/core/model/TrgReport.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace orvane {

std::vector<TrgTemplateEntry> ListTemplates(const std::string& directory) {
    std::vector<TrgTemplateEntry> entries;
    if (directory.empty()) return entries;
    const QDir folder(QString::fromStdString(directory));
    if (!folder.exists()) return entries;
    const QFileInfoList files =
        folder.entryInfoList({QStringLiteral("*.rgt")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // Reading the description and picture leaves the report untouched: one serves them all.
    TrgReport reader;
    for (const QFileInfo& file : files) {
        TrgTemplateEntry entry;
        entry.FileName = file.absoluteFilePath().toStdString();
        try {
            reader.LoadTemplate(entry.FileName, entry.Description, entry.Picture, false);
        } catch (const std::exception& error) {
            entry.Description.clear();
            entry.Picture.Clear();
            entry.Error = error.what();
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace orvane
