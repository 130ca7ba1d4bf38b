#pragma once

#include "ConfigurationGroupFixture.h"

#include "database/ConfigurationGroupDatabase.h"
#include "database/ConfigurationLoader.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A loader bound to a configuration-group file written by ConfigurationGroupFixture in a temporary folder,
// plain or enciphered, with the first configuration as its current one. Rows are read back from the file
// by the outside judge, a connection of its own (an enciphered file is deciphered into a copy first), so what
// a save left in the file shows, not what the open connection holds.
class LoaderFixture
{
public:
    explicit LoaderFixture(bool enciphered = false);
    ~LoaderFixture();
    LoaderFixture(LoaderFixture const &) = delete;
    LoaderFixture &operator=(LoaderFixture const &) = delete;

    bool isReady() const { return m_ready; }
    QString error() const { return m_error; }
    bool enciphered() const { return m_enciphered; }
    ConfigurationLoader *loader() { return &m_loader; }
    ConfigurationGroupDatabase *database() { return m_database.get(); }
    QString file() const { return m_file; }
    QString folder() const { return m_folder.path(); }

    // Closes the database and opens the file again, the loader bound to the new object.
    bool reopen();
    // Rows of a statement on the group file as the sqlite3 tool prints them (columns joined by "|").
    QStringList rows(QString const &statement) const;
    QString value(QString const &statement) const;
    // Statements run on the open connection; false when one fails.
    bool run(QStringList const &statements);

private:
    bool open();

    bool m_enciphered;
    bool m_ready = false;
    QString m_error;
    QTemporaryDir m_folder;
    QString m_file;
    std::unique_ptr<ConfigurationGroupDatabase> m_database;
    ConfigurationLoader m_loader;
};
