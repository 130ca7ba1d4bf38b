/*
 * Keeps the text twice: as the QString given and as UTF-8 content bytes.
 */
#include "MimeText.h"

MimeText::MimeText(const QString &text)
{
    setContentType("text/plain");
    setCharset("utf-8");
    setEncoding(EncodingQuotedPrintable);
    setText(text);
}

void MimeText::setText(const QString &text)
{
    m_text = text;
    setContent(text.toUtf8());
}
