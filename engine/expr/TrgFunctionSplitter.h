// TrgFunctionSplitter.h: finding the calls of chosen functions (the aggregates) in expression
// texts, before a build, so that each can register with its band.
//
// Split(text) walks an expression and adds the text of every call of a function in
// MatchFuncs to SplitTo, innermost arguments first, descending into the expressions of
// dictionary variables it meets:
//   - a text that is empty or starts with a single quote is skipped;
//   - a text that starts with "[" is read as bracket groups only: each group (a dictionary
//     variable's name standing for its expression) is split on its own, and nothing after the
//     first group outside brackets is looked at ("[A] + SUM(x)" gathers nothing from SUM);
//   - otherwise identifiers are read in turn: a call has its third, second and first argument
//     split, then its own text ("SUM([Qty], MasterData1)") added when its name is matched
//     (letter case ignored); a dictionary variable has its expression split; the walk steps
//     over blanks, carriage returns and the operators * + - / < = >, and stops at anything
//     else it cannot read.
// Dictionary variables nested deeper than 64 levels (a variable that refers to itself) are
// not followed further.
//
//     std::vector<std::string> calls;
//     TAggregateFunctionsSplitter splitter(noVariables, calls);
//     splitter.SplitMemo({"Total: [SUM([Qty] * [Price])]"});  // calls: {"SUM([Qty] * [Price])"}
//
// Not here: evaluating the gathered calls (the build's collection pass), compiling scripts
// (TrgInterpretator.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The expression text of the dictionary variable `name`, or nothing when no variable has that
// name. An empty function knows no variables.
using TrgVariableExpressions = std::function<std::optional<std::string>(const std::string& name)>;

class TrgFunctionSplitter {
public:
    TrgFunctionSplitter(std::vector<std::string> matchFuncs, TrgVariableExpressions variables,
                        std::vector<std::string>& splitTo);
    virtual ~TrgFunctionSplitter() = default;

    // Adds the texts of the matched calls in `text` to SplitTo.
    void Split(std::string_view text);

    const std::vector<std::string>& MatchFuncs() const noexcept { return matchFuncs_; }

protected:
    const TrgVariableExpressions& Variables() const noexcept { return variables_; }
    std::vector<std::string>& SplitTo() noexcept { return splitTo_; }

private:
    void split(std::string_view text, int depth);
    bool isMatched(std::string_view name) const;
    std::optional<std::string> variableExpression(const std::string& name) const;

    std::vector<std::string> matchFuncs_;
    TrgVariableExpressions variables_;
    std::vector<std::string>& splitTo_;
};

// The splitter of the aggregate functions AVG, COUNT, MAX, MIN and SUM.
class TAggregateFunctionsSplitter : public TrgFunctionSplitter {
public:
    TAggregateFunctionsSplitter(TrgVariableExpressions variables,
                                std::vector<std::string>& splitTo);

    // Passes every bracket group of every line (brackets included) to Split, left to right.
    void SplitMemo(const std::vector<std::string>& lines);

    // Passes every expression of a script (conditions, assignments, procedure calls) to Split,
    // through a script interpreter's compilation; nothing for an empty script. A script with a
    // syntax error gives the expressions compiled before the error.
    void SplitScript(const std::vector<std::string>& lines);
};

}  // namespace orvane
