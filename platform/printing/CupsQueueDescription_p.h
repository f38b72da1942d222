// CupsQueueDescription_p.h: what Qt does not publish about a spooler queue, read from the
// printer description the CUPS scheduler keeps for it: the input slots (paper bins) and the
// device's default resolution. A queue without a description has neither. Not here: the bin
// codes given to the slots (PrinterForms.h).
#pragma once

#include <string>
#include <vector>

namespace orvane::printing {

struct InputSlot {
    std::string keyword;  // the spooler's name, as a job option takes it ("Upper")
    std::string text;     // the name shown to people ("Upper Tray")
    bool isDefault = false;
};

struct QueueDescription {
    std::vector<InputSlot> inputSlots;  // in the description's order, at most kMaxInputSlots
    int defaultResolution = 0;          // dots per inch across; 0 when not stated
};

inline constexpr int kMaxInputSlots = 64;

// The description of queue `printerName`; empty when the scheduler cannot be reached or has
// none for the queue.
QueueDescription readQueueDescription(const std::string& printerName);

// The horizontal resolution of a description's resolution choice: "300dpi" and "600x300dpi"
// give 300 and 600, "118dpcm" 300 (dots per centimetre); 0 for anything else or a value
// outside 1..9600.
int resolutionFromChoice(const std::string& choice);

}  // namespace orvane::printing
