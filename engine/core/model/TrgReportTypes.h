// TrgReportTypes.h: the small types of the report's published properties and events.
//
// The preview zoom and report type enumerations, the set of preview tool buttons, and the
// handler types of the report's events. A handler is a std::function; an empty one is an
// unassigned event. Arguments marked in/out in the engine's description are references.
//
// Not here: the report itself (TrgReport.h).
#pragma once

#include "engine/expr/Value.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace orvane {

class TrgBand;
class TrgObject;
class TrgPage;
class TrgView;

// The preview's first zoom.
enum class TrgPreviewZoom : std::uint8_t { pzDefault, pzPageWidth, pzOnePage, pzTwoPages };

// rtSimple builds the report once; rtMultiple builds it once per record of its data source.
enum class TrgReportType : std::uint8_t { rtSimple, rtMultiple };

// Which pages of the page range a print job prints.
enum class TrgPageParity : std::uint8_t { PrintAll, PrintOdd, PrintEven };

// The preview's tool buttons, in their ordinal order (bit i of a TrgPreviewButtons).
enum class TrgPreviewButton : std::uint8_t {
    pbZoom,
    pbLoad,
    pbSave,
    pbPrint,
    pbFind,
    pbHelp,
    pbExit,
    pbPageSetup,
};

// A set of preview buttons: bit i stands for the button of ordinal i.
class TrgPreviewButtons {
public:
    constexpr TrgPreviewButtons() = default;
    constexpr TrgPreviewButtons(std::initializer_list<TrgPreviewButton> buttons) {
        for (TrgPreviewButton button : buttons) Include(button);
    }
    // Every button but pbPageSetup: the set a new report has.
    static constexpr TrgPreviewButtons Default() {
        return {TrgPreviewButton::pbZoom,  TrgPreviewButton::pbLoad, TrgPreviewButton::pbSave,
                TrgPreviewButton::pbPrint, TrgPreviewButton::pbFind, TrgPreviewButton::pbHelp,
                TrgPreviewButton::pbExit};
    }
    // The set with exactly the buttons whose bits are set; bits beyond pbPageSetup are dropped.
    static constexpr TrgPreviewButtons FromBits(std::uint32_t bits) {
        TrgPreviewButtons set;
        set.bits_ = static_cast<std::uint8_t>(bits & 0xFF);
        return set;
    }

    constexpr bool Contains(TrgPreviewButton button) const { return (bits_ & bit(button)) != 0; }
    constexpr TrgPreviewButtons& Include(TrgPreviewButton button) {
        bits_ = static_cast<std::uint8_t>(bits_ | bit(button));
        return *this;
    }
    constexpr TrgPreviewButtons& Exclude(TrgPreviewButton button) {
        bits_ = static_cast<std::uint8_t>(bits_ & ~bit(button));
        return *this;
    }
    constexpr std::uint32_t Bits() const { return bits_; }

    friend constexpr bool operator==(TrgPreviewButtons, TrgPreviewButtons) = default;

private:
    static constexpr std::uint8_t bit(TrgPreviewButton button) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(button));
    }
    std::uint8_t bits_ = 0;
};

// Event handler types, named as the engine names them. Arguments in the listed order.
using TBeginDocEvent = std::function<void()>;
using TEndDocEvent = std::function<void()>;
using TBeginPageEvent = std::function<void(std::int32_t pgNo)>;
using TEndPageEvent = std::function<void(std::int32_t pgNo)>;
using TBeginBandEvent = std::function<void(TrgBand& Band)>;
using TEndBandEvent = std::function<void(TrgBand& Band)>;
// ParValue comes in as the lookup's current result; a kind other than Empty answers the name.
using TDetailEvent = std::function<void(const std::string& ParName, Value& ParValue)>;
using TEnterRectEvent = std::function<void(std::vector<std::string>& Memo, TrgView& View)>;
using TFunctionEvent = std::function<void(const std::string& Name, const Value& p1, const Value& p2,
                                          const Value& p3, Value& Val)>;
using TProgressEvent = std::function<void(std::int32_t n)>;
using TBeginColumnEvent = std::function<void(TrgBand& Band)>;
using TPrintColumnEvent = std::function<void(std::int32_t ColNo, std::int32_t& Width)>;
using TManualBuildEvent = std::function<void(TrgPage& Page)>;
using TObjectClickEvent = std::function<void(TrgView& View)>;
// Cursor is a cursor identifier; 0 is the default cursor.
using TMouseOverObjectEvent = std::function<void(TrgView& View, std::int32_t& Cursor)>;
using TPrintReportEvent = std::function<void()>;
using TNotifyEvent = std::function<void(TrgObject* Sender)>;

}  // namespace orvane
