#pragma once

#include "database/AbstractDatabase.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// A database on a real SQLite file, opened through Qt's driver with the connection pragmas of
// onInitialize (WAL, synchronous FULL, foreign keys on).
class TestDatabase : public AbstractDatabase
{
    Q_OBJECT

public:
    explicit TestDatabase(
        QString const &path, QString const &prefix = QStringLiteral("Database"), QObject *parent = nullptr);
    ~TestDatabase() override;

    QSqlDatabase &db() override { return m_db; }
    QSqlDatabase const &dbConst() const override { return m_db; }
    QFileInfo const &fileInfoConst() const override { return m_fileInfo; }
    bool onCreateTables(ZtSqlQuery &) override { return true; }
    bool onUpdateTables(ZtSqlQuery &, int) override { return true; }
    QString serializedSettingModuleName() override { return m_prefix; }
    bool queryExecuted() override
    {
        ++m_commits;
        return true;
    }

    void close();
    int commits() const { return m_commits; }

    // Runs statements that must succeed; fails the current test otherwise.
    bool run(QStringList const &statements);
    // Every row of a statement, columns joined by "|", NULL written as "NULL".
    QStringList rows(QString const &statement);
    // The single value of a statement, invalid when there is no row.
    QVariant scalar(QString const &statement);
    QString tableSql(QString const &table);
    ZtSqlQuery query(char const *label = "test query");

private:
    QSqlDatabase m_db;
    QFileInfo m_fileInfo;
    QString m_prefix;
    int m_commits = 0;
};

// The lines the sqlite3 tool prints for a statement or dot-command on a database file, read by the in-process
// judge (SqliteShell); empty lines left out.
QStringList sqliteCli(QString const &path, QString const &statement);

// Writes a file of one table "Rows" (id, v) of 2000 rows whose leaf page in the middle is damaged: a read of its rows
// ends on an error after the first ones. False when the file could not be written so.
bool writeDamagedRowsFile(QString const &path);
