// TrgADODatabase.cpp: the connection object: its component, fields, by-name access and stored
// form.
#include "dialogs/database/TrgADODatabase.h"

#include "dialogs/database/ConnectionPath.h"
#include "dialogs/database/DatabaseErrors.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/PropValues_p.h"

#include <exception>

namespace orvane {

namespace {

using detail::PropBoolean;
using detail::PropText;

// The field lambdas receive the object as TrgObject; these tables are handed out only by
// TrgADODatabase's FieldTables and DefineProperties, which is what lets the static cast stand.
TrgADODatabase& self(TrgObject& object) { return static_cast<TrgADODatabase&>(object); }

// Connected appears twice: this listed, by-name entry reads and sets the live state and lets a
// failing open through, while the stored entry below works from the wish instead.
const TrgField kDatabaseFields[] = {
    {.Name = "Connected",
     .Uses = kFieldListed | kFieldByName,
     .PropType = kPropBoolean,
     .Get = [](TrgObject& o) { return Value::boolean(self(o).Connected()); },
     .Set = [](TrgObject& o, const Value& v) { self(o).SetConnected(PropBoolean(v)); }},
    {.Name = "DatabaseName",
     .Uses = kFieldAll,
     .PropType = kPropText | kPropEditor,
     .Get = [](TrgObject& o) { return Value::string(self(o).DatabaseName()); },
     .Set = [](TrgObject& o, const Value& v) { self(o).SetDatabaseName(PropText(v)); }},
    {.Name = "LoginPrompt",
     .Uses = kFieldAll,
     .PropType = kPropBoolean,
     .Get = [](TrgObject& o) { return Value::boolean(self(o).LoginPrompt()); },
     .Set = [](TrgObject& o, const Value& v) { self(o).SetLoginPrompt(PropBoolean(v)); }},
    // Stored as the author left it; composing a report opens nothing that fails.
    {.Name = "Connected",
     .Uses = kFieldStored,
     .Get = [](TrgObject& o) { return Value::boolean(self(o).ConnectedWanted()); },
     .Set =
         [](TrgObject& o, const Value& v) {
             // SetConnected has already kept the wish before it tries to open, so swallowing the
             // error here still saves the author's choice later.
             try {
                 self(o).SetConnected(PropBoolean(v));
             } catch (const std::exception&) {}
         }},
};

}  // namespace

// The watch clears component_ when DialogForm destroys the component first, so every accessor
// below sees nullptr instead of a dangling pointer.
TrgADODatabase::TrgADODatabase()
    : watch_([this](TrgComponent& gone) {
          if (&gone == component_) component_ = nullptr;
      }) {
    Flags |= kFlagNoUndo;
    // The component starts without a name; SetName gives it the object's name, which is how tables
    // and queries find it.
    auto connection = std::make_unique<DatabaseConnectionComponent>(
        std::string(), std::make_unique<db::DbConnection>());
    // DialogForm takes the component; component_ is only a pointer into it.
    component_ = &Engine().DialogForm().InsertComponent(std::move(connection));
    watch_.Watch(*component_);
}

// Nothing is removed when DialogForm already dropped the component; unwatching first keeps the
// watch from calling back into this object while it is being destroyed.
TrgADODatabase::~TrgADODatabase() {
    if (component_ != nullptr && component_->Owner() != nullptr) {
        DatabaseConnectionComponent* component = component_;
        watch_.Unwatch(*component);
        component_ = nullptr;
        component->Owner()->RemoveComponent(*component);
    }
}

const TrgViewClass& TrgADODatabase::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgADODatabase", &TrgNonVisualControl::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgADODatabase>(); });
    return descriptor;
}

// The component is renamed with the object, so a lookup by the object's name keeps finding the
// connection.
void TrgADODatabase::SetName(std::string name) {
    if (component_ != nullptr) component_->Name = name;
    TrgNonVisualControl::SetName(std::move(name));
}

const TrgFieldTables& TrgADODatabase::FieldTables() const {
    static const TrgFieldTables tables =
        WithOwnFields(TrgNonVisualControl::FieldTables(), kDatabaseFields);
    return tables;
}

void TrgADODatabase::DefineProperties() {
    TrgNonVisualControl::DefineProperties();
    ListFields(*this, kDatabaseFields);
}

// databaseName_ keeps the text as written even with no component, so a later save still writes it;
// only the connection gets the path resolved against the current report folder.
void TrgADODatabase::SetDatabaseName(std::string connectionString) {
    databaseName_ = std::move(connectionString);
    if (component_ == nullptr) return;
    component_->Connection().SetConnectionString(
        ResolveConnectionPath(databaseName_, CurrentReportFolder()));
}

bool TrgADODatabase::LoginPrompt() const {
    return component_ != nullptr && component_->Connection().LoginPrompt();
}

void TrgADODatabase::SetLoginPrompt(bool prompt) {
    if (component_ != nullptr) component_->Connection().SetLoginPrompt(prompt);
}

bool TrgADODatabase::Connected() const {
    return component_ != nullptr && component_->Connection().IsOpen();
}

// The wish is recorded before the component check and before the open, so neither a gone component
// nor a failing open loses it.
void TrgADODatabase::SetConnected(bool connected) {
    connectedWanted_ = connected;
    if (component_ == nullptr) return;
    RunDatabaseOperation([&] { component_->Connection().SetConnected(connected); });
}

// The reads follow SaveToStream's order: connection string, LoginPrompt, connected flag.
void TrgADODatabase::LoadFromStream(TrgStreamReader& stream) {
    TrgNonVisualControl::LoadFromStream(stream);
    SetDatabaseName(stream.ReadString());
    SetLoginPrompt(stream.ReadBoolean());
    const bool connected = stream.ReadBoolean();
    try {
        SetConnected(connected);
    } catch (const std::exception&) {
        // A database that is not at hand does not stop the report from loading.
    }
}

void TrgADODatabase::SaveToStream(TrgStreamWriter& stream) {
    TrgNonVisualControl::SaveToStream(stream);
    stream.WriteString(databaseName_);
    stream.WriteBoolean(LoginPrompt());
    // True when open now or merely wanted, so a report saved while its database is not at hand
    // stays marked as connected.
    stream.WriteBoolean(Connected() || connectedWanted_);
}

}  // namespace orvane
