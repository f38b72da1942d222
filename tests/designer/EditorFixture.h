// EditorFixture.h: what the object editor tests share: a clean engine and a widget application,
// a dictionary's worth of variables and fields to insert, and a message box handler that keeps
// the texts it was asked to show.
#pragma once

#include "designer/editors/TrgDictionaryItems.h"
#include "engine/core/EngineContext.h"
#include "platform/gui/Application.h"
#include "platform/gui/MessageBox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::testing {

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        gui::ensureApplication();
    }
    void TearDown() override { FinalizeEngine(); }

    const TrgDictionaryItems items_{{{"Totals", {"Total", "Unit Price"}}, {"Empty", {}}},
                                    {{"Orders", {"Order No", "Amount"}}}};
    std::vector<std::string> messages_;
    gui::ScopedMessageBoxHandler messageBoxes_{[this](const gui::MessageBoxRequest& request) {
        messages_.push_back(request.text);
        return gui::IDOK;
    }};
};

}  // namespace orvane::testing
