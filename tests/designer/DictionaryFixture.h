// DictionaryFixture.h: what the fields window and dictionary editor tests share: a clean
// engine, a report owned by a host form that holds two database datasets and two band data
// sources (through a data access that only lists them), a dictionary with two categories, and
// a message box handler that keeps the texts it was asked to show.
#pragma once

#include "designer/DictionaryAliases.h"
#include "engine/core/EngineContext.h"
#include "engine/core/components/TrgComponent.h"
#include "engine/core/dictionary/TrgDataAccess.h"
#include "engine/core/dictionary/TrgDataDictionary.h"
#include "engine/core/model/TrgReport.h"
#include "platform/gui/Application.h"
#include "platform/gui/MessageBox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane::testing {

// Lists datasets, fields and band data sources; resolves nothing.
class ListingDataAccess final : public TrgDataAccess {
public:
    std::vector<TrgDatasetFields> Datasets;
    std::vector<std::string> BandSources;

    TrgFieldBinding FindFieldReference(const std::string&) override { return {}; }
    Value FieldValue(TrgComponent&, const std::string&) override { return Value(); }
    std::vector<std::string> DatabaseDatasetNames(const TrgComponent&) override {
        std::vector<std::string> names;
        for (const TrgDatasetFields& dataset : Datasets) names.push_back(dataset.Name);
        return names;
    }
    std::vector<std::string> BandDatasetNames(const TrgComponent&) override { return BandSources; }
    std::optional<std::vector<std::string>> FieldNames(const TrgComponent&,
                                                       const std::string& name) override {
        for (const TrgDatasetFields& dataset : Datasets) {
            if (dataset.Name == name) return dataset.Fields;
        }
        return std::nullopt;
    }
};

class DictionaryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        gui::ensureApplication();
        access_.Datasets = {{"Orders", {"OrderNo", "Total", "Internal"}},
                            {"Customers", {"CustNo", "Name"}}};
        access_.BandSources = {"Dataset1", "Dataset2"};
        report_ = std::make_unique<TrgReport>();
        report_->SetOwnerReference(&hostForm_);
        Engine().CurrentReport = report_.get();
        Engine().DataAccess = &access_;
        TrgVariables& variables = report_->Dictionary.Variables;
        variables.SetVariable(" Totals", Value::string(""));
        variables.SetVariable("Net", Value::string("Orders.\"Total\""));
        variables.SetVariable("Tax", Value::string("Net * 0.2"));
        variables.SetVariable(" Texts", Value::string(""));
        variables.SetVariable("Greeting", Value::string("'Hello'"));
    }
    void TearDown() override {
        Engine().DataAccess = nullptr;
        Engine().CurrentReport = nullptr;
        report_.reset();
        FinalizeEngine();
    }

    static std::vector<std::string> namesOf(const TrgVariables& list) {
        std::vector<std::string> names;
        for (int i = 0; i < list.Count(); ++i) names.push_back(list.GetName(i));
        return names;
    }

    TrgComponent hostForm_{"Form1"};
    std::unique_ptr<TrgReport> report_;
    ListingDataAccess access_;
    std::vector<std::string> messages_;
    gui::ScopedMessageBoxHandler messageBoxes_{[this](const gui::MessageBoxRequest& request) {
        messages_.push_back(request.text);
        return gui::IDYES;
    }};
};

}  // namespace orvane::testing
