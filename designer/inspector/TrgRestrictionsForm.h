// TrgRestrictionsForm.h: the "Object's restrictions" dialog: one check box for each
// Restrictions bit, from "Don't edit memo" (1) to "Don't delete" (64).
//
//     if (std::optional<std::uint16_t> bits = AskRestrictions(view.Restrictions, &window))
//         view.Restrictions = *bits;
//
// Not here: what each restriction blocks (the design surface), recording the change
// (PropertyEditors.h).
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <optional>

class QCheckBox;
class QPushButton;

namespace orvane {

class TrgRestrictionsForm : public QDialog {
public:
    explicit TrgRestrictionsForm(std::uint16_t restrictions, QWidget* parent = nullptr);

    // The bits of the checked boxes.
    std::uint16_t Restrictions() const;

    std::array<QCheckBox*, 7> CB{};  // CB1 … CB7: bits 1, 2, 4 … 64
    QPushButton* OkB;
    QPushButton* CancelB;
};

// Shows the dialog modally: the chosen bits on OK, nullopt on Cancel. The bits above the seven
// are kept as they were.
std::optional<std::uint16_t> AskRestrictions(std::uint16_t restrictions, QWidget* parent);

}  // namespace orvane
