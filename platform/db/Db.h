// Db.h: the database layer in one include.
//
//   DbConnection   a connection string, Open/Close, table and index names, statements
//   DbTable        the records of one table: order, filter, master-detail link
//   DbQuery        the records of SQL with :Name parameters, optionally following a master
//   DbDataset      what both share: cursor, bookmarks, fields, filter, field definitions
//   DbField        one column: type, value, display text, blob bytes; DbFieldDef for lookups
//   DbDataSource   a reference to a dataset that clears itself
//   DbValue        the Qt-free value of a field or parameter
//   DatabaseError  the one exception of the layer (EDSError below it)
//
// Backed by Qt Sql (SQLite, PostgreSQL, ODBC); no Qt type appears in these headers.
#pragma once

#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbDataSource.h"
#include "platform/db/DbDataset.h"
#include "platform/db/DbField.h"
#include "platform/db/DbParam.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTable.h"
#include "platform/db/DbValue.h"
#include "platform/db/FieldType.h"
