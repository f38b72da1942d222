// TrgChartForm.cpp: the chart editor dialog.
#include "addins/chart/TrgChartForm.h"

#include "addins/chart/ChartRendering.h"
#include "addins/chart/TrgChartView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/expr/TextConversion.h"
#include "platform/gui/DialogButtons.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane {
namespace {

using namespace resources;

QString stringOf(int id) { return QString::fromStdString(RgLocale().LoadStr(id)); }

// A small chart of `kind` for its button.
QIcon kindIcon(std::uint8_t kind) {
    // The icon is rendered at one pixel per design unit.
    constexpr int kWidth = 48, kHeight = 36;
    ChartLook look;
    look.SeriesKind = kind;
    look.LegendVisible = false;
    look.MarksVisible = false;
    look.PointColors = true;
    ChartContent sample;
    sample.Series.push_back({"", {{"a", 3}, {"b", 5}, {"c", 2}, {"d", 4}}});
    const canvas::RasterImage picture =
        RenderChart(look, &sample, kWidth, kHeight, kWidth, kHeight);
    if (picture.isNull()) return {};
    // The QImage only wraps the picture's buffer; copy() makes an independent image before that
    // buffer is freed at return.
    QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                 picture.height, QImage::Format_ARGB32);
    return QIcon(QPixmap::fromImage(image.copy()));
}

// Lists the named memo objects on the view's page. The box stays editable, so a name not listed,
// or any name when the view has no page, can be typed; the current source is shown either way.
QComboBox* objectNameBox(const TrgChartView& view, const std::string& current, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    if (const TrgPage* page = view.Page()) {
        for (int i = 0; i < page->Objects.Count(); ++i) {
            const TrgView& object = page->Objects[i];
            if (object.ObjectKind == kObjectKindMemo && !object.Name().empty())
                box->addItem(QString::fromStdString(object.Name()));
        }
    }
    box->setCurrentText(QString::fromStdString(current));
    return box;
}

}  // namespace

TrgChartForm::TrgChartForm(const TrgChartView& view, QWidget* parent) : QDialog(parent) {
    setObjectName("TrgChartForm");
    setWindowTitle(stringOf(kStrChartCaption));
    auto* layout = new QVBoxLayout(this);
    Tabs = new QTabWidget(this);
    Tabs->setObjectName("Tabs");
    layout->addWidget(Tabs);

    // Type.
    auto* typePage = new QWidget(Tabs);
    auto* typeLayout = new QVBoxLayout(typePage);
    auto* kindRow = new QHBoxLayout();
    // Button ids are the kind numbers, so checkedId() maps straight back to SeriesKind in Store.
    kinds_ = new QButtonGroup(this);
    kinds_->setExclusive(true);
    // Each kind's button gets a rendered preview, one RenderChart call per kind each time the
    // dialog is built.
    for (std::uint8_t kind = 0; kind < KindButtons.size(); ++kind) {
        auto* button = new QToolButton(typePage);
        button->setObjectName(QStringLiteral("SeriesKind%1").arg(kind));
        button->setCheckable(true);
        button->setIcon(kindIcon(kind));
        button->setIconSize(QSize(48, 36));
        kinds_->addButton(button, kind);
        kindRow->addWidget(button);
        KindButtons[kind] = button;
    }
    kindRow->addStretch();
    typeLayout->addLayout(kindRow);
    auto* checks = new QGridLayout();
    // Creates each checkbox, names it, and places it in the two-column grid.
    const auto check = [&](QCheckBox*& box, int id, const char* name, int row, int column) {
        box = new QCheckBox(stringOf(id), typePage);
        box->setObjectName(name);
        checks->addWidget(box, row, column);
    };
    check(ck3D, kStrChart3d, "ck3D", 0, 0);
    check(ckSingle, kStrChartSingle, "ckSingle", 1, 0);
    check(ckLegend, kStrChartShowLegend, "ckLegend", 2, 0);
    check(ckAxis, kStrChartShowAxis, "ckAxis", 0, 1);
    check(ckMarks, kStrChartShowMarks, "ckMarks", 1, 1);
    check(ckColors, kStrChartMultiColor, "ckColors", 2, 1);
    typeLayout->addLayout(checks);
    typeLayout->addStretch();
    Tabs->addTab(typePage, stringOf(kStrChartType));

    // Data.
    auto* dataPage = new QWidget(Tabs);
    auto* dataLayout = new QVBoxLayout(dataPage);
    auto* sources = new QFormLayout();
    cbLegend = objectNameBox(view, view.LegendSource, dataPage);
    cbLegend->setObjectName("cbLegend");
    cbValues = objectNameBox(view, view.ValueSource, dataPage);
    cbValues->setObjectName("cbValues");
    sources->addRow(stringOf(kStrChartForLegend), cbLegend);
    sources->addRow(stringOf(kStrChartForValues), cbValues);
    dataLayout->addLayout(sources);
    auto* top = new QGroupBox(stringOf(kStrChartTop10Group), dataPage);
    auto* topLayout = new QFormLayout(top);
    auto* countRow = new QHBoxLayout();
    // Free text, converted to a number only in Store.
    eTopCount = new QLineEdit(QString::number(view.TopCount), top);
    eTopCount->setObjectName("eTopCount");
    eTopCount->setMaximumWidth(60);
    countRow->addWidget(eTopCount);
    countRow->addWidget(new QLabel(stringOf(kStrChartValues), top));
    countRow->addStretch();
    topLayout->addRow(stringOf(kStrChartShowTop), countRow);
    eOthersLabel = new QLineEdit(QString::fromStdString(view.OthersLabel), top);
    eOthersLabel->setObjectName("eOthersLabel");
    topLayout->addRow(stringOf(kStrChartLabel53613), eOthersLabel);
    dataLayout->addWidget(top);
    dataLayout->addStretch();
    Tabs->addTab(dataPage, stringOf(kStrChartData));

    // Marks.
    auto* marksPage = new QWidget(Tabs);
    auto* marksLayout = new QVBoxLayout(marksPage);
    auto* style = new QGroupBox(stringOf(kStrChartStyle), marksPage);
    auto* styleLayout = new QVBoxLayout(style);
    const int markTexts[] = {kStrChartValue, kStrChartPercent, kStrChartLabel,
                             kStrChartLabelAndPercent, kStrChartLabelAndValue};
    // Button index i matches mark-text constant i, so the order of markTexts must follow
    // kMarkValue to kMarkLabelAndValue.
    for (std::size_t i = 0; i < MarkButtons.size(); ++i) {
        MarkButtons[i] = new QRadioButton(stringOf(markTexts[i]), style);
        MarkButtons[i]->setObjectName(QStringLiteral("MarkText%1").arg(i));
        styleLayout->addWidget(MarkButtons[i]);
    }
    marksLayout->addWidget(style);
    marksLayout->addStretch();
    Tabs->addTab(marksPage, stringOf(kStrChartMarks));

    gui::addOkCancelRow(*this, *layout, stringOf(kStrOk), stringOf(kStrCancel), "bOk", "bCancel");

    // The dialog's values from the object.
    if (view.SeriesKind < KindButtons.size()) KindButtons[view.SeriesKind]->setChecked(true);
    ck3D->setChecked(view.View3D);
    ckSingle->setChecked(view.SingleSeries);
    ckLegend->setChecked(view.LegendVisible);
    ckAxis->setChecked(view.AxesVisible);
    ckMarks->setChecked(view.MarksVisible);
    ckColors->setChecked(view.PointColors);
    // An out-of-range MarkText selects the first button, the value.
    MarkButtons[view.MarkText < MarkButtons.size() ? view.MarkText : 0]->setChecked(true);
    Tabs->setCurrentIndex(0);
}

void TrgChartForm::Store(TrgChartView& view) const {
    // An out-of-range stored kind leaves no kind button checked; checkedId() is then -1 and the
    // view's kind is kept.
    const std::int32_t topCount = textToInteger(eTopCount->text().toStdString());
    if (kinds_->checkedId() >= 0) view.SeriesKind = static_cast<std::uint8_t>(kinds_->checkedId());
    view.View3D = ck3D->isChecked();
    view.SingleSeries = ckSingle->isChecked();
    view.LegendVisible = ckLegend->isChecked();
    view.AxesVisible = ckAxis->isChecked();
    view.MarksVisible = ckMarks->isChecked();
    view.PointColors = ckColors->isChecked();
    view.LegendSource = cbLegend->currentText().toStdString();
    view.ValueSource = cbValues->currentText().toStdString();
    view.TopCount = topCount;
    view.OthersLabel = eOthersLabel->text().toStdString();
    // The checked radio button's index becomes MarkText.
    for (std::size_t i = 0; i < MarkButtons.size(); ++i)
        if (MarkButtons[i]->isChecked()) view.MarkText = static_cast<std::uint8_t>(i);
}

// The view is written only when the dialog ends with OK; on any other result it stays untouched
// and false is returned.
bool EditChart(TrgChartView& view, QWidget* parent) {
    TrgChartForm form(view, parent);
    if (gui::runModal(&form) != gui::mrOk) return false;
    form.Store(view);
    return true;
}

}  // namespace orvane
