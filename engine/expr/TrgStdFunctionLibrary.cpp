// TrgStdFunctionLibrary.cpp: the standard function library and its catalogue entries.
#include "engine/expr/TrgStdFunctionLibrary.h"

#include "engine/expr/AggregateFunctions.h"
#include "engine/expr/FormatMasks.h"
#include "engine/expr/TextConversion.h"
#include "engine/expr/TrgInstalledFunctions.h"
#include "engine/expr/ValueComparison.h"
#include "engine/expr/ValueConversion.h"
#include "engine/expr/ValueText.h"
#include "platform/gui/InputBox.h"
#include "platform/gui/MessageBox.h"
#include "platform/text/Ascii.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Utf8.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <cstdint>

namespace orvane {

namespace {

using namespace resources;  // the string-table names of the catalogue

// List order; the DoFunction index.
enum StdFunction {
    // The enumerators must stay in the same order as the names the constructor puts in List.
    // DoFunction casts its index straight to this enum, and the aggregate branch reads List[index]
    // back as the function name, so adding a name in one place and not the other shifts every
    // later function.
    fnAvg,
    fnCount,
    fnDayOf,
    fnFormatDateTime,
    fnFormatFloat,
    fnFormatText,
    fnInput,
    fnLength,
    fnLowerCase,
    fnMax,
    fnMaxNum,
    fnMessageBox,
    fnMin,
    fnMinNum,
    fnMonthOf,
    fnNameCase,
    fnPos,
    fnSum,
    fnTrim,
    fnUpperCase,
    fnYearOf,
};

// Catalogue rows: name, category id, description id; in the order they are added.
struct CatalogueRow {
    // The name is the identifier as written in expressions. Category and description are
    // string-table ids, turned into text through the locale when the constructor runs.
    const char* name;
    int category;
    int description;
};

// Rows such as STRTODATE, IF, PAGE# or MROK have no entry in List, so DoFunction never receives
// them. They are here only to give the catalogue a category and a description, and AddFunctionDesc
// sees the rows in this order.
constexpr CatalogueRow kCatalogue[] = {
    {"AVG", kStrCategoryAggregate, kStrFuncAvg},
    {"COUNT", kStrCategoryAggregate, kStrFuncCount},
    {"DAYOF", kStrCategoryDateAndTime, kStrFuncDayOf},
    {"FORMATDATETIME", kStrCategoryString, kStrFuncFormatDateTime},
    {"FORMATFLOAT", kStrCategoryString, kStrFuncFormatFloat},
    {"FORMATTEXT", kStrCategoryString, kStrFuncFormatText},
    {"INPUT", kStrCategoryOther, kStrFuncInput},
    {"LENGTH", kStrCategoryString, kStrFuncLength},
    {"LOWERCASE", kStrCategoryString, kStrFuncLowerCase},
    {"MAX", kStrCategoryAggregate, kStrFuncMax},
    {"MIN", kStrCategoryAggregate, kStrFuncMin},
    {"MONTHOF", kStrCategoryDateAndTime, kStrFuncMonthOf},
    {"NAMECASE", kStrCategoryString, kStrFuncNameCase},
    {"STRTODATE", kStrCategoryDateAndTime, kStrFuncStrToDate},
    {"STRTOTIME", kStrCategoryDateAndTime, kStrFuncStrToTime},
    {"SUM", kStrCategoryAggregate, kStrFuncSum},
    {"TRIM", kStrCategoryString, kStrFuncTrim},
    {"UPPERCASE", kStrCategoryString, kStrFuncUpperCase},
    {"YEAROF", kStrCategoryDateAndTime, kStrFuncYearOf},
    {"MAXNUM", kStrCategoryMath, kStrFuncMaxNum},
    {"MINNUM", kStrCategoryMath, kStrFuncMinNum},
    {"POS", kStrCategoryString, kStrFuncPos},
    {"MESSAGEBOX", kStrCategoryOther, kStrFuncMessageBox},
    {"IF", kStrCategoryOther, kStrFuncIf},
    {"COPY", kStrCategoryString, kStrFuncCopy},
    {"MOD", kStrCategoryMath, kStrFuncMod},
    {"STR", kStrCategoryString, kStrFuncStr},
    {"NOT", kStrCategoryBoolean, kStrFuncNot},
    {"AND", kStrCategoryBoolean, kStrFuncAnd},
    {"OR", kStrCategoryBoolean, kStrFuncOr},
    {"ROUND", kStrCategoryMath, kStrFuncRound},
    {"FRAC", kStrCategoryMath, kStrFuncFrac},
    {"INT", kStrCategoryMath, kStrFuncInt},
    {"TRUE", kStrCategoryBoolean, kStrFuncTrue},
    {"FALSE", kStrCategoryBoolean, kStrFuncFalse},
    {"PAGE#", kStrCategoryOther, kStrFuncPage},
    {"DATE", kStrCategoryDateAndTime, kStrFuncDate},
    {"TIME", kStrCategoryDateAndTime, kStrFuncTime},
    {"LINE#", kStrCategoryOther, kStrFuncLine},
    {"LINETHROUGH#", kStrCategoryOther, kStrFuncLineThrough},
    {"COLUMN#", kStrCategoryOther, kStrFuncColumn},
    {"TOTALPAGES", kStrCategoryOther, kStrFuncTotalPages},
    {"MROK", kStrCategoryInterpreter, kStrFuncMrOk},
    {"MRCANCEL", kStrCategoryInterpreter, kStrFuncMrCancel},
    {"CURY", kStrCategoryInterpreter, kStrFuncCurY},
    {"FREESPACE", kStrCategoryInterpreter, kStrFuncFreeSpace},
    {"FINALPASS", kStrCategoryInterpreter, kStrFuncFinalPass},
    {"PAGEHEIGHT", kStrCategoryInterpreter, kStrFuncPageHeight},
    {"PAGEWIDTH", kStrCategoryInterpreter, kStrFuncPageWidth},
    {"PROGRESS", kStrCategoryInterpreter, kStrFuncProgress},
    {"MODALRESULT", kStrCategoryInterpreter, kStrFuncModalResult},
    {"STOPREPORT", kStrCategoryInterpreter, kStrFuncStopReport},
    {"NEWPAGE", kStrCategoryInterpreter, kStrFuncNewPage},
    {"NEWCOLUMN", kStrCategoryInterpreter, kStrFuncNewColumn},
    {"SHOWBAND", kStrCategoryInterpreter, kStrFuncShowBand},
    {"INC", kStrCategoryInterpreter, kStrFuncInc},
    {"DEC", kStrCategoryInterpreter, kStrFuncDec},
};

// A String argument passes through as its own text, and any other kind goes through valueText. The
// aggregates therefore always get three texts, whatever kinds the arguments arrived as.
std::string argumentText(const Value& argument) {
    return argument.isString() ? argument.asString() : valueText(argument);
}

// A date part read back as an integer from the date's text under a one-code mask.
Value datePart(const Value& argumentValue, std::string_view mask) {
    // The date is first written out as text under the mask, then that text is parsed back with
    // textToInteger. The Integer is whatever number the mask's text reads as, and errors of both
    // conversions pass up unchanged.
    return Value::integer(textToInteger(formatDateMask(mask, valueToDateTime(argumentValue))));
}

std::string nameCase(std::string_view textValue) {
    // The whole text is lowered first, so "mcDONALD" becomes "mcdonald" and then "Mcdonald". Only
    // the first character is raised again.
    std::string lower = text::toLower(textValue);
    // Empty input returns at once, so decodeCodePoint is never asked to read past the end of an
    // empty string.
    if (lower.empty()) return lower;
    // The first character's length is taken in bytes from its UTF-8 sequence. A multi-byte first
    // letter is therefore upper-cased whole rather than cut in the middle of its encoding.
    const std::size_t firstLength = text::decodeCodePoint(lower, 0).length;
    return text::toUpper(std::string_view(lower).substr(0, firstLength)) +
           lower.substr(firstLength);
}

std::int32_t position(std::string_view sub, std::string_view textValue) {
    // An empty sub gives 0 rather than a match at position 1.
    if (sub.empty()) return 0;
    const std::size_t found = text::findCodePoints(textValue, sub);
    // The zero-based index from findCodePoints is shifted to one-based, so POS("b", "abc") finds 1
    // and returns 2. kNotFound maps to 0, and 0 is never a real position.
    return found == text::kNotFound ? 0 : static_cast<std::int32_t>(found + 1);
}

}  // namespace

TrgStdFunctionLibrary::TrgStdFunctionLibrary() : TrgFunctionLibrary(kClassName) {
    // This is the index space of DoFunction and must keep the order of the StdFunction
    // enumerators.
    List = {"AVG",        "COUNT",      "DAYOF",  "FORMATDATETIME", "FORMATFLOAT",
            "FORMATTEXT", "INPUT",      "LENGTH", "LOWERCASE",      "MAX",
            "MAXNUM",     "MESSAGEBOX", "MIN",    "MINNUM",         "MONTHOF",
            "NAMECASE",   "POS",        "SUM",    "TRIM",           "UPPERCASE",
            "YEAROF"};
    // The locale is fetched once, and then each row's two ids are resolved through it.
    const resources::TrgLocale& locale = resources::RgLocale();
    for (const CatalogueRow& row : kCatalogue)
        AddFunctionDesc(row.name, locale.LoadStr(row.category), locale.LoadStr(row.description));
}

void TrgStdFunctionLibrary::DoFunction(int index, const Value& p1, const Value& p2, const Value& p3,
                                       Value& val) {
    // The arguments arrive unevaluated. Each branch evaluates them itself through Calc or
    // CalcText, and only the ones it uses.
    switch (static_cast<StdFunction>(index)) {
    case fnAvg:
    case fnCount:
    case fnMax:
    case fnMin:
    case fnSum:
        // The aggregates receive their arguments as unevaluated texts plus their own name from
        // List[index]. All five share one call into the registry's Aggregates table.
        val = CalculateAggregate(FunctionLibraries().Aggregates, List[index], argumentText(p1),
                                 argumentText(p2), argumentText(p3));
        break;
    case fnDayOf: val = datePart(Calc(p1), "d"); break;
    case fnMonthOf: val = datePart(Calc(p1), "m"); break;
    case fnYearOf: val = datePart(Calc(p1), "yyyy"); break;
    case fnFormatDateTime: {
        // The mask is evaluated in its own statement so that p1 is always evaluated before p2.
        // Inside a single call expression, C++ leaves the order of argument evaluation
        // unspecified.
        const std::string mask = CalcText(p1);
        val = Value::string(formatDateMask(mask, valueToDateTime(Calc(p2))));
        break;
    }
    case fnFormatFloat: {
        const std::string mask = CalcText(p1);
        val = Value::string(formatNumberMask(mask, valueToReal(Calc(p2))));
        break;
    }
    case fnFormatText: {
        // The suffix ";0; " is appended to every mask before formatEditMask sees it.
        const std::string mask = CalcText(p1) + ";0; ";
        val = Value::string(formatEditMask(mask, CalcText(p2)));
        break;
    }
    case fnInput: {
        const std::string prompt = CalcText(p1);
        // The box gets an empty title, the evaluated p1 as its prompt and the evaluated p2 as the
        // default answer. Evaluating the prompt first keeps p1 ahead of p2, as above.
        val = Value::string(gui::inputBox(std::string(), prompt, CalcText(p2)));
        break;
    }
    case fnLength:
        // This counts code points, not bytes: "é" is two bytes in UTF-8 but adds 1 to the length.
        val = Value::integer(static_cast<std::int32_t>(text::codePointCount(CalcText(p1))));
        break;
    case fnLowerCase: val = Value::string(text::toLower(CalcText(p1))); break;
    case fnUpperCase: val = Value::string(text::toUpper(CalcText(p1))); break;
    case fnNameCase: val = Value::string(nameCase(CalcText(p1))); break;
    case fnTrim: val = Value::string(std::string(text::trimBlanksAndControls(CalcText(p1)))); break;
    case fnPos: {
        // Evaluated first so that sub (p1) is computed before the searched text (p2).
        const std::string sub = CalcText(p1);
        val = Value::integer(position(sub, CalcText(p2)));
        break;
    }
    case fnMaxNum:
    case fnMinNum: {
        Value a = Calc(p1);
        Value b = Calc(p2);
        // MAXNUM and MINNUM differ only in the relation tested. When it does not hold, including
        // for equal values, b wins, so MAXNUM(3, 3) returns the value of b.
        const ValueRelation wins = index == fnMaxNum ? ValueRelation::Greater : ValueRelation::Less;
        // a and b are locals, so the winner is moved into val rather than copied.
        val = valueRelationHolds(a, wins, b) ? std::move(a) : std::move(b);
        break;
    }
    case fnMessageBox: {
        const std::string message = CalcText(p1);
        const std::string title = CalcText(p2);
        // The third argument is converted to a 32-bit integer and reinterpreted as unsigned for
        // the flags. The box's return is handed back as an Integer.
        const auto flags = static_cast<unsigned>(valueToInteger(Calc(p3)));
        val = Value::integer(gui::messageBox(message, title, flags));
        break;
    }
    }
}

}  // namespace orvane
