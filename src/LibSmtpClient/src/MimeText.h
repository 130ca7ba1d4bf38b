/*
 * One text, kept readable for getText and as the bytes that MimePart encodes.
 */
#pragma once

#include "MimePart.h"

// A plain-text part in UTF-8.
class ZTSMTPCLIENT_EXPORT MimeText : public MimePart
{
public:
    explicit MimeText(const QString &text = QString());

    void setText(const QString &text);
    QString getText() const { return m_text; }

private:
    QString m_text;
};
