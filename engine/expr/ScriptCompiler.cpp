// ScriptCompiler.cpp: the script compiler (see ScriptCompiler_p.h and, for the language and
// the compiled form, TrgInterpretator.h).
//
// The source lines are joined into one buffer, each followed by a carriage return, tabs turned
// into blanks. A recursive-descent pass reads it with one position:
//   - the chunk reader takes everything up to the next blank or control character; keywords
//     are recognised only as whole chunks (upper-cased), so they need blanks around them;
//   - before a chunk is looked at, a comment in it ("{...}" or "//" to the line end) is cut
//     out of the buffer, unless the chunk begins with a single quote. The cut is recorded so
//     that error positions still count the comment's characters;
//   - expressions are only checked here (one comparison at most, sums, products, factors) and
//     kept as written; they become postfix text after the whole program is compiled.
// Not here: running compiled lines (TrgInterpretator.cpp).
#include "engine/expr/ScriptCompiler_p.h"

#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgInterpretator.h"
#include "engine/expr/TrgParser.h"
#include "platform/text/Ascii.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

namespace orvane::script_detail {

namespace {

// The compiler's own message texts.
constexpr const char* kNeedSemicolonOrEnd = "Need \";\" or \"end\" here";
constexpr const char* kNeedThen = "Need \"then\" here";
constexpr const char* kNeedSemicolonOrUntil = "Need \";\" or \"until\" here";
constexpr const char* kNeedDo = "Need \"do\" here";
constexpr const char* kNeedTo = "Need \"to\" here";
constexpr const char* kGotoLabelNotNumber = "\"goto\" label must be a number";
constexpr const char* kNeedAssignment = "Need \":=\" here";
constexpr const char* kNeedClosingParenthesis = "Need \")\" here";
constexpr const char* kNeedClosingBracket = "Need \"]\" here";
constexpr const char* kNeedCommaOrParenthesis = "Need \",\" or \")\" here";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Letters of names: ASCII letters and every byte of a UTF-8 sequence, so that names in other
// scripts ("Итог") read as names too.
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool isNameCharacter(char c) { return isLetter(c) || isDigit(c) || c == '.' || c == '_'; }

std::string targetBytes(std::size_t target) {
    return {static_cast<char>(target & 0xFF), static_cast<char>((target >> 8) & 0xFF)};
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

// Chunks are only ever compared with keywords (the longest, REPEAT, has six letters) or looked
// at for their first character; a chunk can run far (a statement sequence without blanks), so
// no more than this of it is read.
constexpr std::size_t kChunkPrefix = 8;

// The beginning of one chunk of the buffer.
struct Chunk {
    std::string_view text;  // as written, at most kChunkPrefix characters
    std::size_t start;      // where it begins in the buffer

    bool empty() const { return text.empty(); }
    bool beginsWithSemicolon() const { return !text.empty() && text.front() == ';'; }
    // True when the chunk is `keyword` (upper case) in any letter case.
    bool is(std::string_view keyword) const { return text::equalsIgnoringAsciiCase(text, keyword); }
};

class ScriptCompiler {
public:
    ScriptCompiler(const std::vector<std::string>& source, ExpressionForm form)
        : source_(source), form_(form) {}

    CompileResult compile() {
        if (buildBuffer() && !buffer_.empty()) compileStatement();
        if (failed_) settlePendingTargets();
        postProcess();
        return {std::move(lines_), std::move(error_)};
    }

private:
    // --- The buffer ---

    bool buildBuffer() {
        std::size_t characters = 0;
        for (std::size_t index = 0; index < source_.size(); ++index) {
            const std::string& line = source_[index];
            const std::size_t lineCharacters = text::codePointCount(line) + 1;
            if (characters + lineCharacters > kMaxSourceCharacters) {
                failAt(static_cast<int>(index) + 1,
                       static_cast<int>(kMaxSourceCharacters - characters) + 1,
                       "Script is too long: more than " + std::to_string(kMaxSourceCharacters) +
                           " characters");
                return false;
            }
            characters += lineCharacters;
            for (char c : line) buffer_.push_back(c == '\t' ? ' ' : c);
            buffer_.push_back('\r');
        }
        return true;
    }

    char at(std::size_t position) const {
        return position < buffer_.size() ? buffer_[position] : '\0';
    }

    // The first comment of the chunk at pos_, looked for from `from` on; npos when none (or
    // when the chunk begins with a single quote).
    std::size_t findCommentInChunk(std::size_t from) {
        if (at(pos_) == '\'') return std::string::npos;
        // The parser looks at the rest of one chunk many times (after every operand of a
        // long expression); text already found free of comments is not scanned again.
        std::size_t i = from;
        if (from >= commentFreeFrom_ && from < commentFreeTo_) i = commentFreeTo_;
        for (; i < buffer_.size() && !text::isBlankOrControl(buffer_[i]); ++i) {
            if (buffer_[i] == '{' || (buffer_[i] == '/' && at(i + 1) == '/')) return i;
        }
        if (!(from >= commentFreeFrom_ && from < commentFreeTo_)) commentFreeFrom_ = from;
        commentFreeTo_ = i;
        return std::string::npos;
    }

    void removeCommentAt(std::size_t start) {
        std::size_t end;
        if (buffer_[start] == '{') {
            end = buffer_.find('}', start + 1);
            end = end == std::string::npos ? buffer_.size() : end + 1;
        } else {
            end = buffer_.find('\r', start);
            if (end == std::string::npos) end = buffer_.size();
        }
        buffer_.erase(start, end - start);
        removals_.push_back({start, end - start});
        commentFreeFrom_ = commentFreeTo_ = 0;
    }

    // Skips blanks and control characters and cuts the comments out of the chunk there.
    void skipToChunk() {
        std::size_t scanFrom = pos_;
        for (;;) {
            while (pos_ < buffer_.size() && text::isBlankOrControl(buffer_[pos_])) ++pos_;
            scanFrom = std::max(scanFrom, pos_);
            const std::size_t comment = findCommentInChunk(scanFrom);
            if (comment == std::string::npos) return;
            removeCommentAt(comment);
            // The cut may join a "/" before it with one after it into "//".
            scanFrom = comment > pos_ ? comment - 1 : pos_;
        }
    }

    // Reads the next chunk (its first kChunkPrefix characters). pos_ moves past it when it is
    // no longer than that, which every keyword is; callers that find no keyword go back to
    // its start.
    Chunk readChunk() {
        skipToChunk();
        const std::size_t start = pos_;
        while (pos_ < buffer_.size() && pos_ - start < kChunkPrefix &&
               !text::isBlankOrControl(buffer_[pos_]))
            ++pos_;
        return {std::string_view(buffer_).substr(start, pos_ - start), start};
    }

    Chunk peekChunk() {
        const std::size_t saved = pos_;
        Chunk chunk = readChunk();
        pos_ = saved;
        return chunk;
    }

    // --- Errors ---

    // Line and column in the source as written of a buffer position.
    std::pair<int, int> sourcePosition(std::size_t position) const {
        // Comments that began before the position (in the buffer of their time) add their
        // length; one cut out exactly there leaves it at the comment's start as written.
        for (auto removal = removals_.rbegin(); removal != removals_.rend(); ++removal) {
            if (position > removal->position) position += removal->length;
        }
        for (std::size_t index = 0; index < source_.size(); ++index) {
            const std::string& line = source_[index];
            if (position <= line.size()) {
                return {static_cast<int>(index) + 1,
                        static_cast<int>(
                            text::codePointCount(std::string_view(line).substr(0, position))) +
                            1};
            }
            position -= line.size() + 1;
        }
        if (source_.empty()) return {1, 1};
        return {static_cast<int>(source_.size()),
                static_cast<int>(text::codePointCount(source_.back())) + 1};
    }

    void failAt(int line, int column, std::string message) {
        if (failed_) return;
        failed_ = true;
        error_ = CompileError{line, column, std::move(message)};
    }

    void fail(std::size_t position, std::string message) {
        if (failed_) return;
        const auto [line, column] = sourcePosition(position);
        failAt(line, column, std::move(message));
    }

    // A factor that is none of the grammar's: the error state without a message.
    void failWithoutMessage(std::size_t position) { fail(position, std::string()); }

    // Counts one level of nesting for as long as it lives; refuses one too many.
    class NestingLevel {
    public:
        explicit NestingLevel(ScriptCompiler& compiler) : compiler_(compiler) {
            if (++compiler_.depth_ > kMaxNestingDepth) {
                compiler_.fail(compiler_.pos_, "Script is nested too deeply (more than " +
                                                   std::to_string(kMaxNestingDepth) + " levels)");
            }
        }
        ~NestingLevel() { --compiler_.depth_; }
        NestingLevel(const NestingLevel&) = delete;
        NestingLevel& operator=(const NestingLevel&) = delete;

    private:
        ScriptCompiler& compiler_;
    };

    // --- Output ---

    // Adds a compiled line whose expression starts at buffer position `expressionStart`;
    // returns its index, or npos when the program has become too long.
    std::size_t addLine(std::string line, std::size_t expressionStart) {
        if (lines_.size() >= kMaxCompiledLines) {
            fail(expressionStart, "Script is too long: more than " +
                                      std::to_string(kMaxCompiledLines) + " compiled lines");
            return std::string::npos;
        }
        lines_.push_back(std::move(line));
        expressionStarts_.push_back(expressionStart);
        isGoto_.push_back(false);
        return lines_.size() - 1;
    }

    // Adds a jump line (character 1 or 2) whose target is filled in later.
    std::size_t addPendingJump(char opcode, const std::string& expression,
                               std::size_t expressionStart) {
        const std::size_t index =
            addLine(std::string(1, opcode) + targetBytes(0) + expression, expressionStart);
        if (index != std::string::npos) pendingTargets_.push_back(index);
        return index;
    }

    void setTarget(std::size_t lineIndex, std::size_t target) {
        std::string& line = lines_[lineIndex];
        line.replace(1, 2, targetBytes(target));
        std::erase(pendingTargets_, lineIndex);
    }

    // After an error, jumps whose target was never filled in go to the end of what was
    // compiled, so that running the partial program cannot loop on a placeholder.
    void settlePendingTargets() {
        for (std::size_t index : std::vector<std::size_t>(pendingTargets_))
            setTarget(index, lines_.size());
    }

    // --- Statements ---

    void compileStatement() {
        if (failed_) return;
        NestingLevel level(*this);
        if (failed_) return;
        const Chunk chunk = readChunk();
        if (chunk.is("BEGIN")) return compileBlock();
        if (chunk.is("IF")) return compileIf();
        if (chunk.is("WHILE")) return compileWhile();
        if (chunk.is("REPEAT")) return compileRepeat();
        if (chunk.is("FOR")) return compileFor();
        if (chunk.is("GOTO")) return compileGoto();
        pos_ = chunk.start;
        // The empty statement: the chunk is left for the enclosing construct. ELSE is no such
        // chunk: "then else" reads ELSE as a name.
        if (chunk.empty() || chunk.beginsWithSemicolon() || chunk.is("END") || chunk.is("END;") ||
            chunk.is("UNTIL"))
            return;
        compileSimpleStatement();
    }

    // After BEGIN: statements separated by ";" up to END.
    void compileBlock() {
        for (;;) {
            compileStatement();
            if (failed_) return;
            const Chunk chunk = readChunk();
            if (chunk.beginsWithSemicolon()) {
                pos_ = chunk.start + 1;  // text after the ";" in the same chunk is read next
                continue;
            }
            if (chunk.is("END")) return;
            if (chunk.is("END;")) {
                pos_ = chunk.start + 3;  // the ";" separates this block from what follows
                return;
            }
            return fail(chunk.start, kNeedSemicolonOrEnd);
        }
    }

    void compileIf() {
        std::size_t conditionStart = 0;
        const std::string condition = readExpression(conditionStart);
        if (failed_) return;
        const std::size_t ifLine =
            addPendingJump(script::kConditionalJump, condition, conditionStart);
        if (failed_) return;
        const Chunk then = readChunk();
        if (!then.is("THEN")) return fail(then.start, kNeedThen);
        compileStatement();
        if (failed_) return;
        const std::size_t afterThen = pos_;
        const Chunk elseChunk = readChunk();
        if (!elseChunk.is("ELSE")) {
            pos_ = afterThen;
            setTarget(ifLine, lines_.size());
            return;
        }
        const std::size_t jumpLine = addPendingJump(script::kJump, "", elseChunk.start);
        if (failed_) return;
        setTarget(ifLine, jumpLine + 1);
        compileStatement();
        if (failed_) return;
        setTarget(jumpLine, lines_.size());
    }

    void compileWhile() {
        std::size_t conditionStart = 0;
        const std::string condition = readExpression(conditionStart);
        if (failed_) return;
        const std::size_t whileLine =
            addPendingJump(script::kConditionalJump, condition, conditionStart);
        if (failed_) return;
        const Chunk doChunk = readChunk();
        if (!doChunk.is("DO")) return fail(doChunk.start, kNeedDo);
        compileStatement();
        if (failed_) return;
        if (addLine(std::string(1, script::kJump) + targetBytes(whileLine), pos_) ==
            std::string::npos)
            return;
        setTarget(whileLine, lines_.size());
    }

    void compileRepeat() {
        const std::size_t loopStart = lines_.size();
        for (;;) {
            compileStatement();
            if (failed_) return;
            const Chunk chunk = readChunk();
            if (chunk.beginsWithSemicolon()) {
                pos_ = chunk.start + 1;
                continue;
            }
            if (chunk.is("UNTIL")) break;
            return fail(chunk.start, kNeedSemicolonOrUntil);
        }
        std::size_t conditionStart = 0;
        const std::string condition = readExpression(conditionStart);
        if (failed_) return;
        addLine(std::string(1, script::kConditionalJump) + targetBytes(loopStart) + condition,
                conditionStart);
    }

    void compileFor() {
        skipToChunk();
        std::string variable;
        if (!variableStartsAt(pos_)) return fail(pos_, kNeedAssignment);
        compileAssignment(variable);
        if (failed_) return;
        const Chunk to = readChunk();
        if (!to.is("TO")) return fail(to.start, kNeedTo);
        std::size_t limitStart = 0;
        const std::string limit = readExpression(limitStart);
        if (failed_) return;
        const std::size_t testLine =
            addPendingJump(script::kConditionalJump, variable + "<=" + limit, limitStart);
        if (failed_) return;
        const Chunk doChunk = readChunk();
        if (!doChunk.is("DO")) return fail(doChunk.start, kNeedDo);
        compileStatement();
        if (failed_) return;
        if (addLine(variable + " " + variable + "+1", limitStart) == std::string::npos) return;
        if (addLine(std::string(1, script::kJump) + targetBytes(testLine), pos_) ==
            std::string::npos)
            return;
        setTarget(testLine, lines_.size());
    }

    void compileGoto() {
        skipToChunk();
        const std::size_t start = pos_;
        while (isDigit(at(pos_))) ++pos_;
        const char after = at(pos_);
        if (pos_ == start || !(text::isBlankOrControl(after) || after == ';'))
            return fail(start, kGotoLabelNotNumber);
        const std::size_t index =
            addLine(std::string(1, script::kJump) + buffer_.substr(start, pos_ - start), start);
        if (index != std::string::npos) isGoto_[index] = true;
    }

    // A label (digits and ":"), an assignment, a procedure call or an expression statement,
    // starting at pos_.
    void compileSimpleStatement() {
        const std::size_t start = pos_;
        std::size_t digitsEnd = start;
        while (isDigit(at(digitsEnd))) ++digitsEnd;
        if (digitsEnd > start && at(digitsEnd) == ':') {
            pos_ = digitsEnd + 1;
            addLabel(buffer_.substr(start, pos_ - start), start);
            return compileStatement();
        }
        if (!variableStartsAt(start)) {
            std::size_t expressionStart = 0;
            const std::string expression = readExpression(expressionStart);
            if (failed_) return;
            addLine(std::string(1, script::kCall) + expression, expressionStart);
            return;
        }
        std::string unused;
        compileAssignment(unused, /*procedureCallAllowed=*/true);
    }

    // variable := expression at pos_; `variable` receives the variable as written. With
    // `procedureCallAllowed`, a variable that ends the statement is a call of that name.
    void compileAssignment(std::string& variable, bool procedureCallAllowed = false) {
        const std::size_t start = pos_;
        std::string name;
        std::string index;
        bool indexed = false;
        readVariable(name, index, indexed);
        if (failed_) return;
        variable = buffer_.substr(start, pos_ - start);
        skipToChunk();
        if (buffer_.compare(pos_, 2, ":=") != 0) {
            const Chunk next = peekChunk();
            if (procedureCallAllowed && (next.empty() || next.beginsWithSemicolon() ||
                                         next.is("END") || next.is("END;") || next.is("ELSE"))) {
                addLine(std::string(1, script::kCall) + variable + "(0)", start);
                return;
            }
            return fail(next.start, kNeedAssignment);
        }
        pos_ += 2;
        std::size_t expressionStart = 0;
        const std::string expression = readExpression(expressionStart);
        if (failed_) return;
        if (indexed) {
            addLine(std::string(1, script::kCall) + "SETARRAY(" + name + ", " + index + ", " +
                        expression + ")",
                    expressionStart);
        } else {
            addLine(name + " " + expression, expressionStart);
        }
    }

    void addLabel(const std::string& label, std::size_t position) {
        const bool known = std::any_of(labels_.begin(), labels_.end(),
                                       [&](const auto& entry) { return entry.first == label; });
        if (known) return;  // a second label with the same text is ignored
        if (labels_.size() >= kMaxLabels) {
            return fail(position,
                        "Too many labels: a script may have at most " + std::to_string(kMaxLabels));
        }
        labels_.emplace_back(label, lines_.size());
    }

    // --- Names ---

    // True when a variable starts at `position`: a letter, then name characters, not followed
    // by "(" (a call is an expression).
    bool variableStartsAt(std::size_t position) const {
        if (!isLetter(at(position))) return false;
        std::size_t end = position;
        while (isNameCharacter(at(end))) ++end;
        return at(end) != '(';
    }

    // A name and, when "[" follows it, the index expression up to its "]".
    void readVariable(std::string& name, std::string& index, bool& indexed) {
        const std::size_t start = pos_;
        while (isNameCharacter(at(pos_))) ++pos_;
        name = buffer_.substr(start, pos_ - start);
        indexed = at(pos_) == '[';
        if (!indexed) return;
        ++pos_;
        std::size_t indexStart = 0;
        index = readExpression(indexStart);
        if (failed_) return;
        skipToChunk();
        if (at(pos_) != ']') return fail(pos_, kNeedClosingBracket);
        ++pos_;
    }

    // True when the word at pos_ (name characters) is `keyword` (upper case).
    bool keywordAt(std::string_view keyword) const {
        std::size_t end = pos_;
        while (isNameCharacter(at(end))) ++end;
        return text::equalsIgnoringAsciiCase(std::string_view(buffer_).substr(pos_, end - pos_),
                                             keyword);
    }

    // --- Expressions (checked, kept as written) ---

    // Checks the expression at the next chunk and returns its text; `start` receives where it
    // begins.
    std::string readExpression(std::size_t& start) {
        skipToChunk();
        start = pos_;
        expression();
        if (failed_) return std::string();
        return buffer_.substr(start, pos_ - start);
    }

    // simple [ ( ">=" | "<=" | "<>" | "<" | "=" | ">" ) simple ]
    void expression() {
        NestingLevel level(*this);
        if (failed_) return;
        simple();
        if (failed_) return;
        const std::size_t afterSimple = pos_;
        skipToChunk();
        const char c = at(pos_);
        if (c == '<' || c == '>' || c == '=') {
            const char next = at(pos_ + 1);
            pos_ += (c == '<' && (next == '>' || next == '=')) || (c == '>' && next == '=') ? 2 : 1;
            simple();
        } else {
            pos_ = afterSimple;
        }
    }

    // term { ( "+" | "-" | OR ) term }
    void simple() {
        term();
        while (!failed_) {
            const std::size_t afterTerm = pos_;
            skipToChunk();
            if (at(pos_) == '+' || at(pos_) == '-') {
                ++pos_;
            } else if (keywordAt("OR")) {
                pos_ += 2;
            } else {
                pos_ = afterTerm;
                return;
            }
            term();
        }
    }

    // factor { ( "*" | "/" | AND | MOD ) factor }
    void term() {
        factor();
        while (!failed_) {
            const std::size_t afterFactor = pos_;
            skipToChunk();
            if (at(pos_) == '*' || at(pos_) == '/') {
                ++pos_;
            } else if (keywordAt("AND") || keywordAt("MOD")) {
                pos_ += 3;
            } else {
                pos_ = afterFactor;
                return;
            }
            factor();
        }
    }

    void factor() {
        skipToChunk();
        const std::size_t start = pos_;
        const char c = at(pos_);
        if (c == '(') {
            ++pos_;
            expression();
            if (failed_) return;
            skipToChunk();
            if (at(pos_) != ')') return fail(pos_, kNeedClosingParenthesis);
            ++pos_;
        } else if (c == '[') {
            std::size_t opening = pos_ + 1;  // the evaluator's helpers count from 1
            std::size_t closing = 0;
            TrgParser::GetBracketed(buffer_, opening, closing);
            if (closing > buffer_.size()) return fail(start, kNeedClosingBracket);
            pos_ = closing;  // one past the "]"
        } else if (c == '+' || c == '-') {
            ++pos_;
            expression();
        } else if (keywordAt("NOT")) {
            pos_ += 3;
            expression();
        } else if (isDigit(c)) {
            while (isDigit(at(pos_))) ++pos_;
            if (at(pos_) == '.' && isDigit(at(pos_ + 1))) {
                ++pos_;
                while (isDigit(at(pos_))) ++pos_;
            }
        } else if (c == '\'') {
            readString(start);
        } else if (isLetter(c)) {
            readNameFactor();
        } else {
            failWithoutMessage(start);
        }
    }

    // 'text' with '' standing for a quote.
    void readString(std::size_t start) {
        ++pos_;
        for (;;) {
            const std::size_t quote = buffer_.find('\'', pos_);
            if (quote == std::string::npos) return failWithoutMessage(start);
            pos_ = quote + 1;
            if (at(pos_) != '\'') return;
            ++pos_;
        }
    }

    // A variable (with its optional index) or a call name(arguments).
    void readNameFactor() {
        while (isNameCharacter(at(pos_))) ++pos_;
        if (at(pos_) == '[') {
            ++pos_;
            expression();
            if (failed_) return;
            skipToChunk();
            if (at(pos_) != ']') return fail(pos_, kNeedClosingBracket);
            ++pos_;
            return;
        }
        if (at(pos_) != '(') return;
        ++pos_;
        skipToChunk();
        if (at(pos_) == ')') {
            ++pos_;
            return;
        }
        for (;;) {
            expression();
            if (failed_) return;
            skipToChunk();
            if (at(pos_) == ',') {
                ++pos_;
                continue;
            }
            if (at(pos_) == ')') {
                ++pos_;
                return;
            }
            return fail(pos_, kNeedCommaOrParenthesis);
        }
    }

    // --- After compilation ---

    // Fills GOTO targets from the labels table and turns every expression into postfix text
    // (expressions stay as written for the aggregate scan).
    void postProcess() {
        TrgParser converter;
        for (std::size_t index = 0; index < lines_.size(); ++index) {
            std::string& line = lines_[index];
            if (form_ == ExpressionForm::AsWritten) {
                if (line.front() == script::kJump) resolveGoto(index);
                continue;
            }
            try {
                switch (line.front()) {
                case script::kJump: resolveGoto(index); break;
                case script::kConditionalJump:
                    line =
                        line.substr(0, 3) + converter.ToPostfix(std::string_view(line).substr(3));
                    break;
                case script::kCall:
                    line =
                        line.substr(0, 1) + converter.ToPostfix(std::string_view(line).substr(1));
                    break;
                default: {
                    const std::size_t blank = line.find(' ');
                    line = line.substr(0, blank + 1) +
                           converter.ToPostfix(std::string_view(line).substr(blank + 1));
                    break;
                }
                }
            } catch (const EngineError& error) {
                // Text the grammar lets through but the evaluator refuses (a fourth argument).
                fail(expressionStarts_[index], error.what());
            }
        }
    }

    void resolveGoto(std::size_t index) {
        std::string& line = lines_[index];
        if (!isGoto_[index]) {
            // A jump the compiler filled in may have digits for bytes too (line 12336 is "00"):
            // marked like a resolved GOTO below, so that it never reads as an undefined label.
            if (allDigits(std::string_view(line).substr(1))) line += ':';
            return;
        }
        const std::string label = line.substr(1) + ":";
        const auto found = std::find_if(labels_.begin(), labels_.end(),
                                        [&](const auto& entry) { return entry.first == label; });
        if (found == labels_.end()) return;  // stays as digits: the jump fails when run
        std::string resolved = std::string(1, script::kJump) + targetBytes(found->second);
        if (line.size() > 3) resolved += line.substr(3);
        // A target whose two bytes happen to be digits must not read as an undefined label.
        if (allDigits(std::string_view(resolved).substr(1))) resolved += ':';
        line = std::move(resolved);
    }

    struct Removal {
        std::size_t position;  // in the buffer as it was when the comment was cut
        std::size_t length;
    };

    const std::vector<std::string>& source_;
    const ExpressionForm form_;
    std::string buffer_;
    std::size_t pos_ = 0;
    std::vector<Removal> removals_;
    // Buffer text known to hold no comment (the end of a chunk that was scanned through).
    std::size_t commentFreeFrom_ = 0;
    std::size_t commentFreeTo_ = 0;
    std::vector<std::pair<std::string, std::size_t>> labels_;  // "10:" → line index
    std::vector<std::string> lines_;
    // Per compiled line: where its text began in the buffer, and whether it is a GOTO.
    std::vector<std::size_t> expressionStarts_;
    std::vector<bool> isGoto_;
    std::vector<std::size_t> pendingTargets_;  // jump lines whose target is not filled in yet
    bool failed_ = false;
    std::optional<CompileError> error_;
    int depth_ = 0;
};

}  // namespace

CompileResult compileScript(const std::vector<std::string>& source, ExpressionForm form) {
    return ScriptCompiler(source, form).compile();
}

std::string errorLineText(const CompileError& error) {
    return "Line " + std::to_string(error.line) + "/" + std::to_string(error.column) + ": " +
           error.message;
}

}  // namespace orvane::script_detail
