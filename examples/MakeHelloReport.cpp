// MakeHelloReport.cpp: writes the sample report hello.rgf through the engine's own writer, the
// same bytes on every run:
//
//     orvane_make_hello_report examples/hello.rgf
//
// The report has one page with two text objects: a greeting, and the variable Total in
// brackets, which a host hands over with the request (`orvane report hello.rgf --var
// Total=12.5`).
//
// Not here: reading or running the report (the engine, the orvane tool).
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"

#include <cstdint>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

void addText(orvane::TrgPage& page, const std::string& name, std::int32_t top,
             std::vector<std::string> lines) {
    auto memo = std::make_unique<orvane::TrgMemoView>();
    memo->SetName(name);
    memo->Left = 40;
    memo->Top = top;
    memo->Width = 300;
    memo->Height = 20;
    memo->Memo = std::move(lines);
    // General display with "." as the decimal separator, whatever the writer's locale, so the
    // file is the same everywhere.
    memo->DisplayFormat = 0x200u + '.';
    page.Objects.Add(std::move(memo));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: orvane_make_hello_report OUTPUT.rgf\n";
        return 2;
    }
    orvane::InitializeEngine();
    int status = 0;
    try {
        orvane::TrgReport report;
        orvane::TrgPage& page = report.Pages.Add();
        addText(page, "Greeting", 40, {"Hello from Orvane"});
        addText(page, "TotalText", 70, {"Total: [Total]"});
        report.SaveToFile(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "orvane_make_hello_report: " << error.what() << '\n';
        status = 1;
    }
    orvane::FinalizeEngine();
    return status;
}
