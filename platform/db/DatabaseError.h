// DatabaseError.h: the exceptions of the database layer.
//
//   DatabaseError      any failure of this layer: a connection that does not open, SQL the
//                      database rejects (what() carries the database's own message, e.g.
//                      "no such table: Orders"), a bad connection string, filter or parameter,
//                      navigation on a closed dataset, an unknown field name
//    └─ EDSError       a dataset that cannot be reached ("Unable to open dataset Table1"),
//                      raised by the engine's dataset adapter when no dataset stands behind it
//
// className() gives the platform's name of the error, for the places that show it beside the
// message. Not here: the engine's own error hierarchy (engine/expr/EngineErrors.h).
#pragma once

#include <stdexcept>
#include <string>

namespace orvane::db {

class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& message) : std::runtime_error(message) {}

    virtual const char* className() const noexcept { return "EDatabaseError"; }
};

class EDSError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;

    const char* className() const noexcept override { return "EDSError"; }
};

}  // namespace orvane::db
