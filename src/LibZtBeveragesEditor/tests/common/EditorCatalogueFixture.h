#pragma once

#include "ConfigurationGroupFixture.h"
#include "ConfigurationManagerFixture.h"

#include <QString>
#include <QStringList>

#include <memory>

class BeveragesEditor;
class ConfigurationManager;

// An initialised editor on a fresh copy of a fixture group then made the current group of a configuration manager (its
// first configuration current). Build the fixture once per test program (initTestCase); open a group per case (init)
// and close it in cleanup.
class EditorCatalogueFixture
{
public:
    explicit EditorCatalogueFixture(
        bool encrypted = false, int coreModules = CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule);
    EditorCatalogueFixture(bool encrypted, CoreEnvironmentOptions options);
    ~EditorCatalogueFixture();

    bool isReady() const { return m_manager && m_manager->environment(); }
    ConfigurationManagerFixture *managerFixture() const { return m_manager.get(); }
    ConfigurationManager *manager() const { return m_manager->manager(); }
    BeveragesEditor *editor() const { return m_editor.get(); }
    QString groupFile() const { return m_groupFile; }

    // Writes the group as <name>.sqlite, makes it current with its first configuration and builds an initialised
    // editor; with show, the editor is made visible and the catalogue must have loaded.
    bool open(QString const &name, ConfigurationGroupFixture const &group, bool show = true);
    // Makes the editor visible; true when the catalogue is loaded.
    bool show();
    // The editor released, the current group reset and the deferred deletions run.
    void close();

    // The rows of a statement on the group file (columns separated by '|').
    QStringList query(QString const &statement) const;
    // The first column of the first row as a number.
    int count(QString const &statement) const;
    // A trigger aborting every <event> (INSERT, UPDATE or DELETE) on the table; true when created.
    bool failWrites(QString const &table, QString const &event = QStringLiteral("INSERT")) const;
    bool dropTrigger(QString const &table, QString const &event = QStringLiteral("INSERT")) const;

    // Statements giving a group's pumps real ids (2 on the first pump, 3 on the others) and putting every canister
    // in the powder group on the first pump, on distinct logical ids from 3 and outputs from 51.
    static QStringList canistersOnFirstPump();

private:
    std::unique_ptr<ConfigurationManagerFixture> m_manager;
    std::unique_ptr<BeveragesEditor> m_editor;
    QString m_groupFile;
};
