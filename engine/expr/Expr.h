// Expr.h: the parts of the expression layer, and the header to read first. Each line names a
// public header and what it offers; include the ones you use.
//
// Values
//   Value.h                   the engine's tagged value
//   ValueArithmetic.h         arithmetic on Values by the platform's variant rules
//   ValueComparison.h         comparisons of Values
//   ValueConversion.h         a Value as a number, currency amount or truth value
//   ValueText.h               the text form of a Value
//   TextConversion.h          typed text conversions: numbers, dates and times from text
//   FormatMasks.h             number, date and edit masks (FORMATFLOAT, FORMATDATETIME, ...)
//   DisplayFormats.h          display formats of report objects: descriptor, FormatValue, suffix
//   TrgVariables.h            the engine's named value list
//
// Expressions
//   TrgParser.h               the expression evaluator
//   TrgFunctionLibrary.h      function libraries and their registry
//   TrgStdFunctionLibrary.h   the standard function library
//   TrgInstalledFunctions.h   the designer's catalogue of function descriptions
//   GlobalConstantsTable.h    the named constants of every expression (clRed, mrOk, CRLF, ...)
//   AggregateFunctions.h      how SUM, AVG, MAX, MIN and COUNT find their band
//   TrgFunctionSplitter.h     finding the aggregate calls in expressions
//
// Scripts
//   TrgInterpretator.h        the script compiler and executor
//   ScriptCheck.h             the designer's check of a script
//
// Errors
//   EngineErrors.h            the exceptions the engine raises
#pragma once
