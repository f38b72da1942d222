// TDrawPanel.h: the cross-tab editor's preview, a schematic of the table the settings make.
//
// The row fields head the columns at the left, the column fields head the rows at the top, two
// sample data rows and columns show the cell captions ("Sum of Amount"), and a field with
// subtotals adds a light grey total row or column ("Σ Region"); the grand total row and column
// are drawn in darker grey. The colours are those of the cross-tab's total styles.
//
//     panel->SetSettings(settings);   // redraws
//
// Not here: the editor (TrgCrossForm.h).
#pragma once

#include "addins/crosstab/CrossTabFields.h"

#include <QWidget>

class QPainter;

namespace orvane {

class TDrawPanel : public QWidget {
public:
    explicit TDrawPanel(QWidget* parent = nullptr);

    void SetSettings(const CrossTabSettings& settings);
    const CrossTabSettings& Settings() const { return settings_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CrossTabSettings settings_;
};

// Draws the schematic of `settings` into `area`.
void DrawCrossTabSchematic(QPainter& painter, const QRect& area, const CrossTabSettings& settings);

// The fill colours of the schematic: headers, subtotals and grand totals.
inline constexpr unsigned kSchematicHeaderColor = 0xE8E8E8;
inline constexpr unsigned kSchematicSubtotalColor = 0xF5F5F5;
inline constexpr unsigned kSchematicGrandTotalColor = 0xC0C0C0;

}  // namespace orvane
