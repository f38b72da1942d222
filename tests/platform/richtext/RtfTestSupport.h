// RtfTestSupport.h: what the RTF tests share: reading a text into a document and looking at its
// blocks and the formats of its text.
#pragma once

#include "platform/richtext/RtfReader.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <string>

namespace orvane::richtext::test {

inline std::unique_ptr<QTextDocument> read(const std::string& rtf) { return readRtf(rtf); }

// The text with paragraphs on lines of their own, every other character as it is.
inline std::string plainText(const QTextDocument& document) {
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text.toStdString();
}

// The character format of the first occurrence of `text` in the document.
inline QTextCharFormat formatOf(const QTextDocument& document, const QString& text) {
    const QTextCursor found = document.find(text);
    if (found.isNull()) return {};
    QTextCursor at(const_cast<QTextDocument*>(&document));
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

// The block that contains `text`.
inline QTextBlock blockOf(const QTextDocument& document, const QString& text) {
    const QTextCursor found = document.find(text);
    return found.isNull() ? QTextBlock() : found.block();
}

}  // namespace orvane::richtext::test
