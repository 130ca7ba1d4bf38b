#pragma once

#include <QString>
#include <QStringList>

// The lines of an EVA-DTS report text that start with a prefix ("EA1*"), in report order.
inline QStringList evadtsLinesStarting(QString const &text, QString const &prefix)
{
    QStringList lines;
    for (QString const &line : text.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(prefix))
            lines.append(line);
    }
    return lines;
}
