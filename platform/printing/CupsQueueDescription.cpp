// CupsQueueDescription.cpp: reads a queue's printer description through libcups. The
// scheduler hands it out as a temporary file, removed again here.
#include "platform/printing/CupsQueueDescription_p.h"

#include <cups/cups.h>
#include <cups/ppd.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// The printer-description calls are marked deprecated in libcups (the spooler is moving to
// driverless queues), but they are still how a queue's slots are published. The marks are
// silenced for this file only.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace orvane::printing {

namespace {

constexpr int kMaxResolution = 9600;

// Removes the temporary copy of the description and closes it, whatever happens.
class DescriptionFile {
public:
    explicit DescriptionFile(const char* path) : path_(path != nullptr ? path : "") {
        if (!path_.empty()) file_ = ppdOpenFile(path_.c_str());
    }
    ~DescriptionFile() {
        if (file_ != nullptr) ppdClose(file_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    DescriptionFile(const DescriptionFile&) = delete;
    DescriptionFile& operator=(const DescriptionFile&) = delete;

    ppd_file_t* get() const { return file_; }

private:
    std::string path_;
    ppd_file_t* file_ = nullptr;
};

// A fixed-size text field of the description as a string, never reading past the field.
template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

std::vector<InputSlot> inputSlotsOf(ppd_file_t* description) {
    const ppd_option_t* option = ppdFindOption(description, "InputSlot");
    if (option == nullptr || option->choices == nullptr) return {};
    std::vector<InputSlot> inputSlots;
    const int count = std::clamp(option->num_choices, 0, kMaxInputSlots);
    const std::string defaultChoice = fieldText(option->defchoice);
    for (int i = 0; i < count; ++i) {
        const ppd_choice_t& choice = option->choices[i];
        InputSlot slot;
        slot.keyword = fieldText(choice.choice);
        slot.text = fieldText(choice.text);
        if (slot.text.empty()) slot.text = slot.keyword;
        slot.isDefault = slot.keyword == defaultChoice;
        if (!slot.keyword.empty()) inputSlots.push_back(std::move(slot));
    }
    return inputSlots;
}

int defaultResolutionOf(ppd_file_t* description) {
    if (const ppd_option_t* option = ppdFindOption(description, "Resolution"); option != nullptr)
        return resolutionFromChoice(fieldText(option->defchoice));
    if (const ppd_attr_t* attribute = ppdFindAttr(description, "DefaultResolution", nullptr);
        attribute != nullptr && attribute->value != nullptr)
        return resolutionFromChoice(std::string(attribute->value, strnlen(attribute->value, 64)));
    return 0;
}

}  // namespace

int resolutionFromChoice(const std::string& choice) {
    std::size_t digits = 0;
    while (digits < choice.size() && digits < 6 && choice[digits] >= '0' && choice[digits] <= '9')
        ++digits;
    if (digits == 0) return 0;
    const int across = std::stoi(choice.substr(0, digits));
    std::size_t rest = digits;
    if (rest < choice.size() && choice[rest] == 'x') {
        std::size_t down = rest + 1;
        while (down < choice.size() && down - rest <= 6 && choice[down] >= '0' &&
               choice[down] <= '9')
            ++down;
        if (down == rest + 1) return 0;
        rest = down;
    }
    const std::string unit = choice.substr(rest);
    int resolution = 0;
    if (unit == "dpi") resolution = across;
    else if (unit == "dpcm") resolution = static_cast<int>(std::lround(across * 2.54));
    return resolution >= 1 && resolution <= kMaxResolution ? resolution : 0;
}

QueueDescription readQueueDescription(const std::string& printerName) {
    if (printerName.empty() || printerName.size() > 127) return {};
    DescriptionFile description(cupsGetPPD2(CUPS_HTTP_DEFAULT, printerName.c_str()));
    if (description.get() == nullptr) return {};
    ppdMarkDefaults(description.get());
    return {inputSlotsOf(description.get()), defaultResolutionOf(description.get())};
}

}  // namespace orvane::printing
