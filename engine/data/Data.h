// Data.h: the parts of the data layer, and the header to read first. Each line names a public
// header and what it offers; include the ones you use.
//
//   TrgDataset.h              the record source a band iterates
//   TrgDBDataSet.h            a band's record source over a database table or query
//   DatabaseComponents.h      the database layer's objects as components
//   DataAccess.h              names to datasets: components by dotted name, band data sources,
//                             field references; InstallDataAccess()
//   FieldValues.h             database fields as the engine's Values
#pragma once
