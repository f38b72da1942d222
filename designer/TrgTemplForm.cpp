// TrgTemplForm.cpp: the "New report" dialog.
#include "designer/TrgTemplForm.h"

#include "designer/editors/EditorTexts_p.h"
#include "designer/editors/TrgPicturePreview.h"
#include "platform/gui/DialogButtons.h"
#include "platform/gui/ModalWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {

using editors::qText;
using editors::textOf;
using namespace resources;

namespace {

// Size of every list icon, the thumbnails included.
constexpr QSize kIconSize(32, 32);

// Joins the description lines with newlines; an empty vector gives an empty text.
QString joinedLines(const std::vector<std::string>& lines) {
    QStringList joined;
    for (const std::string& line : lines) joined.append(qText(line));
    return joined.join(QLatin1Char('\n'));
}

// Replaces every "%s" in the localized text with `text`.
QString withText(int id, const std::string& text) {
    return textOf(id).replace(QStringLiteral("%s"), qText(text));
}

}  // namespace

// templates_ is filled before any widget exists. List rows match templates_ index for index, which
// chosenEntry relies on.
TrgTemplForm::TrgTemplForm(const std::string& directory, QWidget* parent)
    : QDialog(parent), templates_(ListTemplates(directory)) {
    setWindowTitle(textOf(kStrHintNewReport));
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout();
    TemplateList = new QListWidget(this);
    TemplateList->setObjectName("TemplateList");
    TemplateList->setIconSize(kIconSize);
    TemplateList->setMinimumWidth(200);
    TemplateList->setUniformItemSizes(true);
    // Templates without a picture get an empty icon, so that every name starts in one column.
    QPixmap noPicture(kIconSize);
    noPicture.fill(Qt::transparent);
    for (const TrgTemplateEntry& entry : templates_) {
        auto* item =
            new QListWidgetItem(QFileInfo(qText(entry.FileName)).completeBaseName(), TemplateList);
        item->setToolTip(qText(entry.FileName));
        QPixmap thumbnail;
        // Damaged entries get no thumbnail and are drawn in the disabled text colour.
        if (entry.Error.empty())
            thumbnail = PictureThumbnail(DecodedOrEmpty(entry.Picture), kIconSize);
        else item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
        // A null thumbnail, from a missing or undecodable picture, falls back to the transparent
        // pixmap.
        item->setIcon(QIcon(thumbnail.isNull() ? noPicture : thumbnail));
    }
    columns->addWidget(TemplateList, 1);

    auto* details = new QVBoxLayout();
    Picture = new TrgPicturePreview(this);
    Picture->setObjectName("PictureP");
    details->addWidget(Picture, 1);
    details->addWidget(new QLabel(textOf(kStrDescription), this));
    Description = new QPlainTextEdit(this);
    Description->setObjectName("DescriptionM");
    Description->setReadOnly(true);
    Description->setMaximumHeight(100);
    details->addWidget(Description);
    columns->addLayout(details, 2);
    layout->addLayout(columns, 1);

    NoTemplatesLabel = new QLabel(withText(kStrNoTemplatesIn, directory), this);
    NoTemplatesLabel->setObjectName("NoTemplatesL");
    NoTemplatesLabel->setVisible(templates_.empty());
    layout->addWidget(NoTemplatesLabel);

    const gui::DialogButtons buttons =
        gui::addOkCancelRow(*this, *layout, textOf(kStrOk), textOf(kStrCancel));
    OkButton = buttons.Ok;
    CancelButton = buttons.Cancel;

    QObject::connect(TemplateList, &QListWidget::currentRowChanged, this, [this] { showChosen(); });
    // Makes the double-clicked item current first, then accepts only if it is a readable template;
    // a damaged one leaves the dialog open.
    QObject::connect(TemplateList, &QListWidget::itemDoubleClicked, this,
                     [this](QListWidgetItem* item) {
                         TemplateList->setCurrentItem(item);
                         if (!ChosenFile().empty()) accept();
                     });
    // Selecting row 0 fires currentRowChanged. The explicit showChosen covers an empty directory,
    // where the row stays -1 and no signal fires.
    TemplateList->setCurrentRow(templates_.empty() ? -1 : 0);
    showChosen();
}

const TrgTemplateEntry* TrgTemplForm::chosenEntry() const {
    const int row = TemplateList->currentRow();
    // Guards row -1 and any row outside templates_.
    if (row < 0 || row >= static_cast<int>(templates_.size())) return nullptr;
    return &templates_[static_cast<std::size_t>(row)];
}

std::string TrgTemplForm::ChosenFile() const {
    const TrgTemplateEntry* entry = chosenEntry();
    // A damaged entry counts as no choice.
    return entry != nullptr && entry->Error.empty() ? entry->FileName : std::string();
}

void TrgTemplForm::showChosen() {
    const TrgTemplateEntry* entry = chosenEntry();
    if (entry == nullptr) {
        Picture->SetPicture({});
        Description->clear();
    } else if (!entry->Error.empty()) {
        Picture->SetPicture({});
        Description->setPlainText(withText(kStrTemplateCannotBeRead, entry->Error));
    } else {
        Picture->SetPicture(DecodedOrEmpty(entry->Picture));
        Description->setPlainText(joinedLines(entry->Description));
    }
    // OK is enabled only while a readable template is current.
    OkButton->setEnabled(!ChosenFile().empty());
}

std::optional<std::string> ChooseTemplate(const std::string& directory, QWidget* parent) {
    TrgTemplForm form(directory, parent);
    if (gui::runModal(&form) != gui::mrOk) return std::nullopt;
    std::string file = form.ChosenFile();
    // An empty choice yields nothing, even after OK.
    if (file.empty()) return std::nullopt;
    return file;
}

}  // namespace orvane
