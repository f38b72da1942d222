// TrgBandTypesForm.h: the "Insert new band" dialog the band tool asks for the new band's type
// with: a radio button for each of the 22 band types in two columns of 11, only the allowed
// types enabled, the first of them preselected, and OK and Cancel below. Each radio button is
// named "Type<code>" ("Type5" for master data), so that a test finds it.
//
//     surface.ChooseBandType = [&](const std::vector<std::uint16_t>& allowed) {
//         return ChooseBandTypeByDialog(allowed, &window);
//     };
//
// Not here: which types are allowed (DesignInsertion.h).
#pragma once

#include <QDialog>

#include <cstdint>
#include <optional>
#include <vector>

class QRadioButton;

namespace orvane {

class TrgBandTypesForm : public QDialog {
public:
    explicit TrgBandTypesForm(const std::vector<std::uint16_t>& allowed, QWidget* parent = nullptr);

    // The checked type, or nullopt when none is (no type was allowed).
    std::optional<std::uint16_t> CheckedType() const;
    // The radio button of `type` (0 to 21).
    QRadioButton* TypeButton(std::uint16_t type) const { return buttons_.at(type); }

private:
    std::vector<QRadioButton*> buttons_;
};

// Shows the dialog modally: the chosen type on OK, nullopt on Cancel.
std::optional<std::uint16_t> ChooseBandTypeByDialog(const std::vector<std::uint16_t>& allowed,
                                                    QWidget* parent = nullptr);

}  // namespace orvane
