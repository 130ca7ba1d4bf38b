#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Statements run on a database file through a connection of their own, outside any database object.
// Returns "failed: " and the statement for each failed statement, then the rows of the select (columns
// joined by "|", NULL written as "NULL"); "cannot open" when the file cannot be opened.
QStringList runOnFile(QString const &file, QStringList const &statements, QString const &select = QString());

// The bytes of a file; empty when it cannot be read.
QByteArray readFileBytes(QString const &name);
