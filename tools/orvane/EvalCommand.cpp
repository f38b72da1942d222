// EvalCommand.cpp: `orvane eval EXPR [--var NAME=VALUE]... [--report FILE [--object NAME]]`:
// evaluates one expression the way a report build does and prints the kind of the result and
// its text form, so that expressions can be tried out and checked from a terminal.
//
// The evaluator is the engine's global one, with the report's LookupValue and CallFunction as
// its callbacks; without --report an empty report answers, so special names, variables and
// the function libraries still resolve. Not here: building or showing the report.
#include "engine/core/EngineContext.h"
#include "engine/core/TrgReport.h"
#include "engine/core/TrgView.h"
#include "engine/expr/TrgParser.h"
#include "engine/expr/Value.h"
#include "engine/expr/ValueText.h"
#include "tools/orvane/Command.h"
#include "tools/orvane/DesignFile.h"

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::tool {
namespace {

void printEvalHelp(std::ostream& out) {
    out << "usage: orvane eval EXPR [--var NAME=VALUE]... [--report FILE [--object NAME]]\n"
           "\n"
           "Evaluates the expression EXPR as a report build does and prints one line: the\n"
           "kind of the result (Empty, Null, Boolean, Byte, Integer, Double, Currency, Date,\n"
           "String), a blank and the result's text form.\n"
           "\n"
           "  --var NAME=VALUE  sets the global variable NAME to the String VALUE (repeatable)\n"
           "  --report FILE     loads the report FILE first, so that its objects and pages\n"
           "                    resolve (Memo1.Left, Page1.Width)\n"
           "  --object NAME     makes the report's object NAME the current object, so that\n"
           "                    its bare property names resolve (Left, Visible)\n"
           "  --                ends the options; the next word is EXPR even when it begins\n"
           "                    with \"--\"\n"
           "\n"
           "Errors of the expression or of loading the report go to standard error and the\n"
           "exit status is 1; a wrong command line gives exit status 2.\n";
}

struct EvalOptions {
    std::string expression;
    std::vector<std::pair<std::string, std::string>> variables;
    std::optional<std::string> reportFile;
    std::optional<std::string> objectName;
};

// Reads the command line into `options`; on a mistake returns its description.
std::optional<std::string> parseEvalArguments(const Arguments& args, EvalOptions& options) {
    bool haveExpression = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const bool isOption = !optionsEnded && word.size() > 2 && word.compare(0, 2, "--") == 0;
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
            continue;
        }
        if (!isOption) {
            if (haveExpression) return "eval takes one EXPR (quote an expression with blanks)";
            options.expression = word;
            haveExpression = true;
            continue;
        }
        if (word != "--var" && word != "--report" && word != "--object")
            return "eval: unknown option '" + word + "'";
        if (i + 1 >= args.size()) return "eval: " + word + " needs a value";
        const std::string& value = args[++i];
        if (word == "--var") {
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos || equals == 0)
                return "eval: --var takes NAME=VALUE, not '" + value + "'";
            options.variables.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        } else if (word == "--report") {
            if (options.reportFile) return "eval: --report given twice";
            if (value.empty()) return "eval: --report needs a file name";
            options.reportFile = value;
        } else {
            if (options.objectName) return "eval: --object given twice";
            if (value.empty()) return "eval: --object needs an object name";
            options.objectName = value;
        }
    }
    if (!haveExpression) return "eval takes an expression EXPR";
    if (options.objectName && !options.reportFile) return "eval: --object needs --report FILE";
    return std::nullopt;
}

// The expression's value, with `report` answering names and calls as it does during a build.
Value evaluate(TrgReport& report, const std::string& expression) {
    TrgParser& parser = Engine().GlobalParser();
    parser.OnValue = [&report](const std::string& name, Value& value) {
        report.LookupValue(name, value);
    };
    parser.OnFunction = [&report](const std::string& name, const Value& p1, const Value& p2,
                                  const Value& p3, Value& val) {
        report.CallFunction(name, p1, p2, p3, val);
    };
    return parser.Calc(expression);
}

}  // namespace

int runEval(const Arguments& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        printEvalHelp(std::cout);
        return kExitSuccess;
    }
    EvalOptions options;
    if (const std::optional<std::string> mistake = parseEvalArguments(args, options)) {
        std::cerr << "orvane: " << *mistake << " (see orvane eval --help)\n";
        return kExitUsage;
    }

    EngineSession engine;
    LoadedDesign design;
    TrgReport& report = design.report;
    if (options.reportFile && !loadDesignFile(*options.reportFile, design)) return kExitFailure;

    EngineContext& context = Engine();
    context.CurrentReport = &report;
    if (options.objectName) {
        TrgView* object = report.FindObject(*options.objectName);
        if (object == nullptr) {
            std::cerr << "orvane: " << *options.reportFile << ": no object named '"
                      << *options.objectName << "'\n";
            return kExitFailure;
        }
        context.CurrentView = object;
        context.CurrentPage = object->Page();
    }

    std::string line;
    try {
        for (const auto& [name, value] : options.variables)
            context.GlobalVariables().SetVariable(name, Value::string(value));
        const Value result = evaluate(report, options.expression);
        line = std::string(kindName(result.kind())) + ' ' + valueText(result);
    } catch (const std::exception& error) {
        std::cerr << "orvane: " << options.expression << ": " << error.what() << '\n';
        return kExitFailure;
    }
    std::cout << line << '\n';
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "orvane: cannot write to standard output\n";
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace orvane::tool
