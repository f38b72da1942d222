// TestPrinterDevice.h: a scripted printing device for tests of the report model.
//
// It lists the printers it is given and keeps one device mode for all of them. Its resolution
// is 254 pixels per inch, so one device pixel is a tenth of a millimetre and sheet sizes come
// back exactly: a standard paper size gets its size from the paper table, a custom size the
// width and length written into the mode. Codes listed in `rejectedPaperCodes` make
// WriteDeviceMode throw, as a driver that refuses a format does.
#pragma once

#include "engine/core/printer/PaperTable.h"
#include "engine/core/printer/TrgPrinter.h"

#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace orvane::testing {

class TestPrinterDevice : public PrinterDevice {
public:
    explicit TestPrinterDevice(std::vector<std::string> names) : names_(std::move(names)) {
        mode_.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_DEFAULTSOURCE;
        mode_.dmPaperSize = static_cast<std::int16_t>(kA4PaperCode);
        mode_.dmDefaultSource = 7;
    }

    std::set<std::int32_t> rejectedPaperCodes;

    std::vector<std::string> PrinterNames() override { return names_; }
    int SelectedPrinter() override { return selected_; }
    void SelectPrinter(int index) override { selected_ = index; }
    bool IsPrinting() override { return false; }

    std::optional<PrinterDeviceMode> ReadDeviceMode() override { return mode_; }
    void WriteDeviceMode(const PrinterDeviceMode& mode) override {
        if (rejectedPaperCodes.count(mode.dmPaperSize) != 0)
            throw std::runtime_error("the driver refuses paper " +
                                     std::to_string(mode.dmPaperSize));
        mode_ = mode;
    }
    PrinterDeviceMetrics Metrics() override {
        std::int32_t width = mode_.dmPaperWidth;
        std::int32_t height = mode_.dmPaperLength;
        if (const int row = PaperTableRowOf(mode_.dmPaperSize);
            row >= 0 && mode_.dmPaperSize != kCustomPaperCode) {
            width = PaperTable()[row].Width;
            height = PaperTable()[row].Height;
        }
        if (mode_.dmOrientation == DMORIENT_LANDSCAPE) std::swap(width, height);
        PrinterDeviceMetrics m;
        m.LogPixelsX = m.LogPixelsY = 254;
        m.PhysicalWidth = width;
        m.PhysicalHeight = height;
        m.PhysicalOffsetX = m.PhysicalOffsetY = 40;
        m.PrintableWidth = width - 80;
        m.PrintableHeight = height - 80;
        return m;
    }
    std::vector<PrinterDeviceForm> Papers() override {
        return {{9, "A4"}, {1, "Letter"}, {256, "Custom"}};
    }
    std::vector<PrinterDeviceForm> Bins() override { return {{7, "Auto"}}; }
    void ShowDocumentProperties() override {}

private:
    std::vector<std::string> names_;
    int selected_ = 0;
    PrinterDeviceMode mode_;
};

}  // namespace orvane::testing
