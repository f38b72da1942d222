// TrgADODatabase.h: the database connection of a dialog page.
//
// The object stands on a dialog page as an icon; the connection itself is a
// DatabaseConnectionComponent of the same name on the engine's DialogForm, created with the
// object, renamed with it and destroyed with it, so that tables, queries and expressions find
// it by name ("Database1", "DialogForm.Database1").
//
// By name: DATABASENAME (the connection string), LOGINPROMPT, CONNECTED (opens or closes).
// Stored form after the common object data: connection string, LoginPrompt, connected; a
// connection stored as connected is opened while the report loads, and a failure to open is
// ignored there. The connection string is kept as written; the connection itself gets it with
// a relative SQLite path taken relative to the report's folder (ConnectionPath.h).
//
// Outside a build, a failing open throws the database layer's DatabaseError; while a report is
// being formed, EngineError with the same message.
//
// Not here: the data-link dialog of the designer.
#pragma once

#include "dialogs/database/ComponentWatch.h"
#include "engine/core/model/TrgControl.h"
#include "engine/data/DatabaseComponents.h"

#include <memory>
#include <string>

namespace orvane {

class TrgADODatabase : public TrgNonVisualControl {
public:
    TrgADODatabase();
    ~TrgADODatabase() override;

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Database"; }
    void SetName(std::string name) override;

    void DefineProperties() override;
    const TrgFieldTables& FieldTables() const override;

    void LoadFromStream(TrgStreamReader& stream) override;
    void SaveToStream(TrgStreamWriter& stream) override;

    // --- The connection ---

    const std::string& DatabaseName() const noexcept { return databaseName_; }
    void SetDatabaseName(std::string connectionString);
    bool LoginPrompt() const;
    void SetLoginPrompt(bool prompt);
    bool Connected() const;
    // Opens or closes; see above for errors.
    void SetConnected(bool connected);
    // Whether the connection is to be open: set by SetConnected and by loading, kept when an
    // open fails, so that saving a report whose database is not at hand keeps the author's
    // choice.
    bool ConnectedWanted() const noexcept { return connectedWanted_; }

    // The component on DialogForm; nullptr once DialogForm has gone.
    DatabaseConnectionComponent* Component() const noexcept { return component_; }

private:
    ComponentWatch watch_;
    DatabaseConnectionComponent* component_ = nullptr;
    std::string databaseName_;
    bool connectedWanted_ = false;
};

}  // namespace orvane
