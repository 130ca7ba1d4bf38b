/*
 * Gives tests direct access to a file, either by SQL over a short-lived SQLite connection or as
 * plain bytes.
 */
#include "RawFile.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

QStringList runOnFile(QString const &file, QStringList const &statements, QString const &select)
{
    QString const connection = QStringLiteral("raw");
    QStringList rows;
    {
        // The database and query objects live in this inner block because they must be gone before
        // removeDatabase, or Qt warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        if (!db.open()) {
            rows.append(QStringLiteral("cannot open"));
        } else {
            QSqlQuery query(db);
            for (QString const &statement : statements) {
                // A failed statement is noted and the following ones still run.
                if (!query.exec(statement))
                    rows.append(QStringLiteral("failed: ") + statement);
            }
            // A select that fails adds no text, so it looks the same as one without rows.
            if (!select.isEmpty() && query.exec(select)) {
                while (query.next()) {
                    QStringList values;
                    // A row of 1, NULL and 'a' becomes "1|NULL|a".
                    for (int i = 0; i < query.record().count(); ++i)
                        values.append(query.value(i).isNull() ? QStringLiteral("NULL") : query.value(i).toString());
                    rows.append(values.join(QLatin1Char('|')));
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

QByteArray readFileBytes(QString const &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
