// BuildFixture.h: what the building engine's tests share: a clean engine with the data layer
// installed, reports composed from the JSON fixtures of tests/fixtures/reports, record sources
// that publish their fields as global variables, and the finished pages read back as texts
// with their places.
#pragma once

#include "engine/build/Preparation.h"
#include "engine/core/EngineContext.h"
#include "engine/core/drawing/MemoWrapping.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/data/DataAccess.h"
#include "engine/data/TrgDataset.h"
#include "tools/orvane/ReportJson.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace orvane::testing {

// A finished object: where it printed and its text (lines joined by "|", paragraph marks
// removed).
struct Printed {
    std::int32_t left;
    std::int32_t top;
    std::string text;
    friend bool operator==(const Printed&, const Printed&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Printed& printed) {
    return out << "(" << printed.left << "," << printed.top << ") " << printed.text;
}

using Sheet = std::vector<Printed>;

inline std::vector<std::string> textsOf(const Sheet& sheet) {
    std::vector<std::string> texts;
    for (const Printed& printed : sheet) texts.push_back(printed.text);
    return texts;
}

// The finished pages of `report`, each as the objects its page stream holds.
inline std::vector<Sheet> finishedSheets(TrgReport& report) {
    std::vector<Sheet> sheets;
    for (int i = 0; i < report.EMFPages.Count(); ++i) {
        Sheet sheet;
        TrgStreamReader reader(report.EMFPages[i].Stream);
        reader.ReadByte();
        while (!reader.AtEnd()) {
            const std::unique_ptr<TrgView> view = ReadPageRecord(reader);
            std::string text;
            for (const std::string& line : view->Memo) {
                if (!text.empty()) text += "|";
                text += line;
            }
            std::erase(text, kParagraphMark);
            sheet.push_back({view->Left, view->Top, text});
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

using Row = std::map<std::string, std::string>;

// Records whose fields become global variables as the dataset moves. `rows` is asked again
// at every First, so that a detail source can follow its master.
class RecordSource : public TrgUserDataset {
public:
    RecordSource(std::string name, std::function<std::vector<Row>()> rows)
        : TrgUserDataset(std::move(name)), rows_(std::move(rows)) {
        RangeEnd = TRangeEnd::reCount;
        const auto publish = [this](TrgDataset&) { publishRow(); };
        OnFirst = publish;
        OnNext = publish;
        OnPrior = publish;
    }
    void First() override {
        current_ = rows_();
        RangeEndCount = static_cast<std::int32_t>(current_.size());
        TrgUserDataset::First();
    }

private:
    void publishRow() {
        const auto index = static_cast<std::size_t>(RecNo);
        if (index >= current_.size()) return;
        for (const auto& [field, value] : current_[index]) {
            const bool number =
                !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
            Engine().GlobalVariables().SetVariable(
                field, number ? Value::integer(std::stoi(value)) : Value::string(value));
        }
    }

    std::function<std::vector<Row>()> rows_;
    std::vector<Row> current_;
};

class BuildFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        InstallReportBuilding();
        form_ = std::make_unique<TrgComponent>("Form1");
        report_ = std::make_unique<TrgReport>();
        report_->SetOwnerReference(form_.get());
    }
    void TearDown() override {
        report_.reset();
        form_.reset();
        FinalizeEngine();
    }

    // Composes tests/fixtures/reports/`name`.
    void compose(const std::string& name) {
        tool::composeReportFile(std::string(ORVANE_FIXTURES_DIR) + "/reports/" + name, *report_);
    }
    // A record source the report's bands find by `name`.
    RecordSource& addSource(const std::string& name, std::function<std::vector<Row>()> rows) {
        return form_->InsertComponent(std::make_unique<RecordSource>(name, std::move(rows)));
    }
    // Builds the report and reads its finished pages back; the build must not fail.
    std::vector<Sheet> build() {
        EXPECT_TRUE(report_->Prepare());
        EXPECT_FALSE(Engine().ErrorOccurred) << Engine().ErrorMessage;
        return finishedSheets(*report_);
    }

    std::unique_ptr<TrgComponent> form_;  // the report's owner, holding the record sources
    std::unique_ptr<TrgReport> report_;
};

}  // namespace orvane::testing
