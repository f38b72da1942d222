// TrgStdFunctionLibrary.h: the standard function library, registered when the engine starts.
//
// Functions (List order, which is the DoFunction index):
//   AVG COUNT MAX MIN SUM     aggregates over a band (AggregateFunctions.h)
//   DAYOF(d) MONTHOF(d) YEAROF(d)   Integer day, month, year of a date
//   FORMATDATETIME(fmt, dt)   String: dt through the date mask fmt (FormatMasks.h)
//   FORMATFLOAT(fmt, n)       String: n through the number mask fmt
//   FORMATTEXT(mask, s)       String: s through the edit mask  mask + ";0; "
//   INPUT(caption [, def])    String: the input box's answer (def when cancelled); the box has
//                             no title, and an absent def reads 0 like any absent argument
//   LENGTH(s)                 Integer: characters (code points) of s
//   LOWERCASE(s) UPPERCASE(s) String: s in lower / upper case, locale-aware
//   NAMECASE(s)               String: s in lower case with its first character upper-cased
//   TRIM(s)                   String: s without leading and trailing characters up to blank
//   POS(sub, s)               Integer: one-based position of sub in s (case counts), 0 absent
//   MAXNUM(a, b) MINNUM(a, b) the value of a when a > b (a < b), else the value of b
//   MESSAGEBOX(text, title, buttons)   Integer: the button pressed (1 OK, 2 Cancel, 6, 7)
// Arguments arrive as texts and are evaluated with the registry's evaluator; errors of the
// evaluation and of the conversions pass to the caller.
//
// Its constructor also fills the catalogue (TrgInstalledFunctions) with the descriptions of
// its own functions and of the evaluator's built-ins and special names (IF, COPY, PAGE#, ...).
//
// Not here: the built-ins the evaluator computes itself (IF, COPY, STR, ...), the report's
// special names (the report's lookup), the report commands of scripts.
#pragma once

#include "engine/expr/TrgFunctionLibrary.h"

namespace orvane {

class TrgStdFunctionLibrary : public TrgFunctionLibrary {
public:
    static constexpr const char* kClassName = "TrgStdFunctionLibrary";

    TrgStdFunctionLibrary();

    void DoFunction(int index, const Value& p1, const Value& p2, const Value& p3,
                    Value& val) override;
};

}  // namespace orvane
