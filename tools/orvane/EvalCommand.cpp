// EvalCommand.cpp: `orvane eval (EXPR | --script FILE) [--var NAME=VALUE]... [--report FILE
// [--object NAME]]`: evaluates one expression, or compiles and runs a script, the way a report
// build does, so that expressions and scripts can be tried out and checked from a terminal.
// An expression prints the kind of its result and its text form; a script prints every global
// variable it created or changed.
//
// The evaluator and the script interpreter are the engine's global ones, with the report's
// LookupValue and CallFunction as the evaluator's callbacks; without --report an empty report
// answers, so special names, variables and the function libraries still resolve. Not here:
// building or showing the report.
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgView.h"
#include "engine/core/scripting/TInterpretator.h"
#include "engine/expr/ScriptCheck.h"
#include "engine/expr/TrgParser.h"
#include "engine/expr/TrgVariables.h"
#include "engine/expr/Value.h"
#include "engine/expr/ValueText.h"
#include "tools/orvane/Command.h"
#include "tools/orvane/DesignFile.h"

#include <cstddef>
#include <exception>
#include <fstream>
#include <iostream>
#include <istream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::tool {
namespace {

void printEvalHelp(std::ostream& out) {
    out << "usage: orvane eval EXPR [--var NAME=VALUE]... [--report FILE [--object NAME]]\n"
           "       orvane eval --script FILE [--var NAME=VALUE]... [--report FILE [--object "
           "NAME]]\n"
           "\n"
           "Evaluates the expression EXPR as a report build does and prints one line: the\n"
           "kind of the result (Empty, Null, Boolean, Byte, Integer, Double, Currency, Date,\n"
           "String), a blank and the result's text form.\n"
           "\n"
           "With --script, compiles and runs the script in FILE (\"-\": standard input) instead\n"
           "and prints every global variable the script created or changed, one per line in\n"
           "name order: the name, a blank, the kind, a blank and the text form.\n"
           "\n"
           "  --script FILE     runs the script FILE instead of evaluating an expression\n"
           "  --var NAME=VALUE  sets the global variable NAME to the String VALUE (repeatable)\n"
           "  --report FILE     loads the report FILE first, so that its objects and pages\n"
           "                    resolve (Memo1.Left, Page1.Width)\n"
           "  --object NAME     makes the report's object NAME the current object, so that\n"
           "                    its bare property names resolve (Left, Visible)\n"
           "  --                ends the options; the next word is EXPR even when it begins\n"
           "                    with \"--\"\n"
           "\n"
           "Errors of the expression, of running the script or of loading the report go to\n"
           "standard error and the exit status is 1; so do the compile errors of a script\n"
           "(\"Line L/C: message\"). A wrong command line gives exit status 2.\n";
}

struct EvalOptions {
    std::string expression;
    std::optional<std::string> scriptFile;  // "-" for standard input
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
        if (word != "--var" && word != "--report" && word != "--object" && word != "--script")
            return "eval: unknown option '" + word + "'";
        if (i + 1 >= args.size()) return "eval: " + word + " needs a value";
        const std::string& value = args[++i];
        if (word == "--var") {
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos || equals == 0)
                return "eval: --var takes NAME=VALUE, not '" + value + "'";
            options.variables.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        } else if (word == "--script") {
            if (options.scriptFile) return "eval: --script given twice";
            if (value.empty()) return "eval: --script needs a file name";
            options.scriptFile = value;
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
    if (haveExpression && options.scriptFile) return "eval takes EXPR or --script FILE, not both";
    if (!haveExpression && !options.scriptFile)
        return "eval takes an expression EXPR or --script FILE";
    if (options.objectName && !options.reportFile) return "eval: --object needs --report FILE";
    return std::nullopt;
}

// Lets `report` answer the engine's evaluator as it does during a build.
void answerWithReport(TrgReport& report) {
    TrgParser& parser = Engine().GlobalParser();
    parser.OnValue = [&report](const std::string& name, Value& value) {
        report.LookupValue(name, value);
    };
    parser.OnFunction = [&report](const std::string& name, const Value& p1, const Value& p2,
                                  const Value& p3,
                                  Value& val) { report.CallFunction(name, p1, p2, p3, val); };
}

// A script file is read up to this size; a longer one is refused before it fills memory (the
// interpreter itself takes 32000 characters).
constexpr std::size_t kMaxScriptFileBytes = 1 << 20;

// The lines of the script file `fileName` ("-": standard input); nothing after a message on
// standard error when it cannot be read.
std::optional<std::vector<std::string>> readScriptLines(const std::string& fileName) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (fileName != "-") {
        file.open(fileName, std::ios::binary);
        if (!file) {
            std::cerr << "orvane: " << fileName << ": cannot open the script file\n";
            return std::nullopt;
        }
        in = &file;
    }
    std::string text;
    char buffer[4096];
    while (*in) {
        in->read(buffer, sizeof buffer);
        text.append(buffer, static_cast<std::size_t>(in->gcount()));
        if (text.size() > kMaxScriptFileBytes) {
            std::cerr << "orvane: " << fileName << ": the script file is larger than "
                      << kMaxScriptFileBytes << " bytes\n";
            return std::nullopt;
        }
    }
    if (in->bad()) {
        std::cerr << "orvane: " << fileName << ": cannot read the script file\n";
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Compiles and runs `lines`; prints the compile errors or the run-time error on standard error
// and answers false when there was one.
bool runScript(const std::string& fileName, const std::vector<std::string>& lines) {
    TInterpretator& interpreter = Engine().GlobalInterpreter();
    std::vector<std::string> compiled;
    std::vector<std::string> errors;
    if (!interpreter.PrepareScript(lines, compiled, errors)) {
        for (const std::string& error : errors)
            std::cerr << "orvane: " << fileName << ": " << error << '\n';
        if (errors.empty()) {
            // The compiler stops without a message where no expression can start.
            ScriptError where = CheckScript(lines).value_or(ScriptError{});
            where.Message = "no statement or expression can start here";
            std::cerr << "orvane: " << fileName << ": " << where.Text() << '\n';
        }
        return false;
    }
    try {
        interpreter.DoScript(compiled);
    } catch (const std::exception& error) {
        std::cerr << "orvane: " << fileName << ": " << error.what() << '\n';
        return false;
    }
    return true;
}

// "NAME KIND TEXT" for every global variable that is not in `before` with the same value.
std::string changedVariables(const TrgVariables& before, const TrgVariables& after) {
    std::string lines;
    for (int index = 0; index < after.Count(); ++index) {
        const std::string name = after.GetName(index);
        const Value value = after.GetValue(index);
        const Value* old = before.Find(name);
        if (old != nullptr && *old == value) continue;
        lines += name + ' ' + kindName(value.kind()) + ' ' + valueText(value) + '\n';
    }
    return lines;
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
    if (options.reportFile &&
        loadDesignFile(*options.reportFile, design) != DesignLoadResult::Complete)
        return kExitFailure;

    EngineContext& context = Engine();
    context.CurrentReport = &report;
    // DATE and TIME as a build sees them: the day and the time it starts.
    SetBuildDateAndTime();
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

    for (const auto& [name, value] : options.variables)
        context.GlobalVariables().SetVariable(name, Value::string(value));
    answerWithReport(report);

    std::string output;
    if (options.scriptFile) {
        const std::optional<std::vector<std::string>> lines = readScriptLines(*options.scriptFile);
        if (!lines) return kExitFailure;
        TrgVariables before;
        before.Assign(context.GlobalVariables());
        if (!runScript(*options.scriptFile, *lines)) return kExitFailure;
        try {
            output = changedVariables(before, context.GlobalVariables());
        } catch (const std::exception& error) {  // a value without a text form (a date)
            std::cerr << "orvane: " << *options.scriptFile << ": " << error.what() << '\n';
            return kExitFailure;
        }
    } else {
        try {
            const Value result = Engine().GlobalParser().Calc(options.expression);
            output = std::string(kindName(result.kind())) + ' ' + valueText(result) + '\n';
        } catch (const std::exception& error) {
            std::cerr << "orvane: " << options.expression << ": " << error.what() << '\n';
            return kExitFailure;
        }
    }
    std::cout << output;
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "orvane: cannot write to standard output\n";
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace orvane::tool
