// Tests of the component model: ownership and the order of destruction, lookup by name, the
// global list of forms and modules, free notification in both directions, owner references,
// and the report's Owner and Dataset references.
#include "engine/core/components/TrgComponent.h"

#include "CleanEngineTest.h"
#include "engine/core/model/TrgReport.h"
#include "engine/expr/EngineErrors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

// Records its destruction and the notifications it receives; keeps one reference that it
// clears when the referenced component is destroyed.
class Probe : public TrgComponent {
public:
    Probe(std::string name, std::vector<std::string>* log)
        : TrgComponent(std::move(name)), log_(log) {}
    ~Probe() override {
        if (log_ != nullptr) log_->push_back("destroyed " + Name);
    }

    void Refer(TrgComponent* other) {
        if (reference != nullptr) reference->RemoveFreeNotification(*this);
        reference = other;
        if (other != nullptr) other->FreeNotification(*this);
    }

    TrgComponent* reference = nullptr;

protected:
    void Notification(TrgComponent& component, TOperation operation) override {
        if (log_ != nullptr) {
            log_->push_back(Name + (operation == TOperation::opInsert ? " insert " : " remove ") +
                            component.Name);
        }
        if (operation == TOperation::opRemove && &component == reference) reference = nullptr;
        TrgComponent::Notification(component, operation);
    }

private:
    std::vector<std::string>* log_;
};

TEST(TrgComponentTest, OwnerDestroysItsComponentsLastFirst) {
    std::vector<std::string> log;
    auto form = std::make_unique<Probe>("Form1", &log);
    Probe& table = form->InsertComponent(std::make_unique<Probe>("Table1", &log));
    Probe& query = form->InsertComponent(std::make_unique<Probe>("Query1", &log));
    EXPECT_EQ(table.Owner(), form.get());
    EXPECT_TRUE(table.IsOwned());
    ASSERT_EQ(form->ComponentCount(), 2);
    EXPECT_EQ(&form->Components(1), &query);
    EXPECT_THROW(form->Components(2), EListError);

    log.clear();
    form.reset();
    // Destroyed while the owner goes: the owner is no longer told about them.
    EXPECT_EQ(
        log, (std::vector<std::string>{"destroyed Form1", "destroyed Query1", "destroyed Table1"}));
}

TEST(TrgComponentTest, FindComponentIgnoresCaseAndLooksAtDirectChildrenOnly) {
    TrgComponent form("Form1");
    TrgComponent& module = form.InsertComponent(std::make_unique<TrgComponent>("Module"));
    module.InsertComponent(std::make_unique<TrgComponent>("Table1"));
    EXPECT_EQ(form.FindComponent("MODULE"), &module);
    EXPECT_EQ(form.FindComponent("Table1"), nullptr);
    EXPECT_NE(module.FindComponent("table1"), nullptr);
    EXPECT_EQ(form.FindComponent(""), nullptr);
}

TEST(TrgComponentTest, InsertingAndRemovingTellTheOwner) {
    std::vector<std::string> log;
    Probe form("Form1", &log);
    Probe& table = form.InsertComponent(std::make_unique<Probe>("Table1", nullptr));
    std::unique_ptr<TrgComponent> removed = form.RemoveComponent(table);
    EXPECT_EQ(removed->Owner(), nullptr);
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Form1 insert Table1", "Form1 remove Table1"}));

    // A component destroyed directly while owned leaves its owner's list.
    log.clear();
    TrgComponent& other = form.InsertComponent(std::make_unique<Probe>("Query1", nullptr));
    delete &other;
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(log.back(), "Form1 remove Query1");
}

TEST(TrgComponentTest, InsertRefusesComponentsThatCannotMove) {
    TrgComponent form("Form1");
    TrgComponent& table = form.InsertComponent(std::make_unique<TrgComponent>("Table1"));
    TrgComponent other("Form2");
    EXPECT_THROW(form.InsertComponent(std::unique_ptr<TrgComponent>()), EngineError);
    EXPECT_THROW(other.RemoveComponent(table), EngineError);

    // A component cannot come to own its own owner.
    std::unique_ptr<TrgComponent> detached = form.RemoveComponent(table);
    TrgComponent& child = detached->InsertComponent(std::make_unique<TrgComponent>("Child"));
    EXPECT_THROW(child.InsertComponent(std::move(detached)), EngineError);
    ASSERT_NE(detached, nullptr);  // the caller still holds it
    EXPECT_EQ(detached->ComponentCount(), 1);
}

TEST(TrgComponentTest, FreeNotificationClearsReferencesWhicheverGoesFirst) {
    std::vector<std::string> log;
    auto listener = std::make_unique<Probe>("Report", &log);
    auto dataset = std::make_unique<Probe>("Table1", nullptr);
    listener->Refer(dataset.get());
    dataset->FreeNotification(*listener);  // asking twice is asking once
    dataset.reset();
    EXPECT_EQ(listener->reference, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"Report remove Table1"}));

    // The listener goes first: the observed component must not call it afterwards.
    auto other = std::make_unique<Probe>("Table2", nullptr);
    listener->Refer(other.get());
    listener.reset();
    other.reset();  // would touch the destroyed listener if the link were one-way

    // A withdrawn request is not answered.
    log.clear();
    Probe keeper("Keeper", &log);
    auto third = std::make_unique<Probe>("Table3", nullptr);
    third->FreeNotification(keeper);
    third->RemoveFreeNotification(keeper);
    third.reset();
    EXPECT_TRUE(log.empty());
}

TEST(TrgComponentTest, GlobalComponentsAreFoundByNameUntilTheyGo) {
    auto form = std::make_unique<TrgComponent>("SalesForm");
    RegisterGlobalComponent(*form);
    RegisterGlobalComponent(*form);
    EXPECT_EQ(FindGlobalComponent("salesform"), form.get());
    UnregisterGlobalComponent(*form);
    EXPECT_EQ(FindGlobalComponent("SalesForm"), nullptr);
    RegisterGlobalComponent(*form);
    form.reset();
    EXPECT_EQ(FindGlobalComponent("SalesForm"), nullptr);
    EXPECT_EQ(FindGlobalComponent(""), nullptr);
}

using TrgReportComponentTest = testing::CleanEngineTest;

TEST_F(TrgReportComponentTest, ReportOwnerIsClearedWhenItGoes) {
    TrgReport report;
    report.Name = "rgReport1";
    auto form = std::make_unique<TrgComponent>("Form1");
    report.SetOwnerReference(form.get());
    EXPECT_EQ(report.Owner(), form.get());
    EXPECT_FALSE(report.IsOwned());
    EXPECT_EQ(form->ComponentCount(), 0);  // named as owner, not handed over
    form.reset();
    EXPECT_EQ(report.Owner(), nullptr);

    // A component that an owner holds cannot take an owner reference.
    TrgComponent holder("Form2");
    TrgComponent& held = holder.InsertComponent(std::make_unique<TrgComponent>("Held"));
    EXPECT_THROW(held.SetOwnerReference(nullptr), EngineError);
}

}  // namespace
}  // namespace orvane
