// RichTextExpansion.cpp: the scan of a document for brackets, and the replacement of each.
#include "addins/richtext/RichTextExpansion.h"

#include "engine/core/scripting/BracketExpansion.h"
#include "engine/core/scripting/BracketSubstitution.h"

#include <QTextCursor>
#include <QTextDocument>

namespace orvane {

void ExpandDocumentBrackets(QTextDocument& document) {
    int position = 0;
    while (true) {
        const int size = document.characterCount() - 1;  // without the final paragraph mark
        const QTextCursor found = document.find(QStringLiteral("["), position);
        if (found.isNull()) return;
        const int open = found.selectionStart();
        // A "[" as the last character opens nothing.
        if (open + 1 >= size) return;
        const auto charAt = [&document](std::size_t i) {
            return document.characterAt(static_cast<int>(i)).unicode();
        };
        const std::size_t close =
            MatchingBracket(charAt, static_cast<std::size_t>(size), static_cast<std::size_t>(open));
        // Without its "]" the expression runs to the end, the last character left out.
        const int end = close < static_cast<std::size_t>(size) ? static_cast<int>(close) + 1 : size;
        const int insideEnd = close < static_cast<std::size_t>(size) ? end - 1 : size - 1;
        QTextCursor cursor(&document);
        cursor.setPosition(open + 1);
        cursor.setPosition(insideEnd, QTextCursor::KeepAnchor);
        const std::string inside = cursor.selectedText().toStdString();
        const QString replacement = QString::fromStdString(SubstituteExpression(inside));
        cursor.setPosition(open + 1);  // the format of the "[" itself
        const QTextCharFormat format = cursor.charFormat();
        cursor.setPosition(open);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.insertText(replacement, format);
        position = open + static_cast<int>(replacement.size());
    }
}

}  // namespace orvane
