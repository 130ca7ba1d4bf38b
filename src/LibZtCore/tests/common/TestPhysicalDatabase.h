#pragma once

#include "database/AbstractDatabasePlugin.h"
#include "database/AbstractPhysicalDatabase.h"

#include <QStringList>
#include <QVariant>

#include <functional>

// A file database whose version and schema steps a test chooses. A new file gets the table "Item";
// every update step that a test adds runs when the stored version is below its own version.
class TestPhysicalDatabase : public AbstractPhysicalDatabase
{
    Q_OBJECT

public:
    using Step = std::function<bool(ZtSqlQuery &)>;

    explicit TestPhysicalDatabase(int latest = 100, QObject *parent = nullptr);

    int latestVersion() const override { return m_latest; }
    void setLatestVersion(int latest) { m_latest = latest; }
    bool onCreateTables(ZtSqlQuery &query) override;
    bool onUpdateTables(ZtSqlQuery &query, int version) override;
    bool queryExecuted() override
    {
        ++m_commits;
        return true;
    }

    void addStep(int version, Step const &step) { m_steps.append({ version, step }); }

    QStringList calls;
    int commits() const { return m_commits; }

    // The single value of a statement on the open connection.
    QVariant scalar(QString const &statement);
    QStringList columns(QString const &table);

private:
    struct VersionStep
    {
        int version;
        Step step;
    };

    int m_latest;
    int m_commits = 0;
    QList<VersionStep> m_steps;
};

// A plug-in that records its calls in the host's list.
class TestDatabasePlugin : public AbstractDatabasePlugin
{
    Q_OBJECT

public:
    TestDatabasePlugin(TestPhysicalDatabase *host, QString const &name);

    bool onCreateTables(ZtSqlQuery &query) override;
    bool onUpdateTables(ZtSqlQuery &query, int version) override;
    bool onInitialize(ZtSqlQuery &query) override
    {
        return !failInitialize && AbstractDatabasePlugin::onInitialize(query);
    }
    QString serializedSettingModuleName() override { return m_name; }

    bool failUpdate = false;
    bool failInitialize = false;

private:
    TestPhysicalDatabase *m_host;
    QString m_name;
};
