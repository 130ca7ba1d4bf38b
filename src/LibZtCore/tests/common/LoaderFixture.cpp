/*
 * A group file is built in a temporary folder and opened through m_database, which the loader uses
 * by plain pointer. Writes go through that open connection, while rows() and value() read the file
 * separately with the command line tool. Each open() makes a new database object and binds the
 * loader to it again.
 */
#include "LoaderFixture.h"

#include "TestDatabase.h"

#include "database/DatabaseSecrets.h"
#include "envvar/EnvVars.h"

#include <QSqlError>
#include <QSqlQuery>

using zttools::envvar::EnvVars::EncryptedConfig;

LoaderFixture::LoaderFixture(bool enciphered)
    : m_enciphered(enciphered)
{
    ConfigurationGroupFixture::Files const files
        = ConfigurationGroupFixture().build(m_folder.path(), QStringLiteral("group"), enciphered, &m_error);
    m_file = enciphered ? files.enciphered : files.plain;
    if (m_file.isEmpty())
        return;
    // Leaves the enciphered file as the only one of the two, so a test cannot read the plain one
    // by mistake.
    if (enciphered)
        QFile::remove(files.plain);
    m_ready = open();
}

LoaderFixture::~LoaderFixture()
{
    // The loader works on the database, so its shared transaction is cleaned up before the
    // database goes.
    m_loader.cleanSharedTransaction();
    m_database.reset();
    EncryptedConfig.set(false);
}

bool LoaderFixture::open()
{
    // Set ahead of opening, and again on each reopen(), since the variable is shared by the whole
    // process.
    EncryptedConfig.set(m_enciphered);
    m_database = std::make_unique<ConfigurationGroupDatabase>();
    if (!m_database->open(m_file, AbstractDatabase::MustExist)) {
        m_error = QStringLiteral("cannot open %1").arg(m_file);
        return false;
    }
    m_loader.setDatabase(m_database.get());
    m_loader.setConfigurationId(ConfigurationGroupFixture::FirstConfigurationId);
    return true;
}

bool LoaderFixture::reopen()
{
    m_database.reset();
    return open();
}

QStringList LoaderFixture::rows(QString const &statement) const
{
    if (!m_enciphered)
        return sqliteCli(m_file, statement);
    QString const plain = m_folder.filePath(QStringLiteral("deciphered.sqlite"));
    QFile::remove(plain);
    // The failure comes back as a row, so it cannot pass for a statement that found nothing.
    if (!AbstractPhysicalDatabase::decipherFile(m_file, plain, dbsecrets::configurationGroupKey()))
        return { QStringLiteral("cannot decipher") };
    return sqliteCli(plain, statement);
}

QString LoaderFixture::value(QString const &statement) const
{
    // Just the first row counts, and no rows gives a null string.
    QStringList const found = rows(statement);
    return found.isEmpty() ? QString() : found.first();
}

bool LoaderFixture::run(QStringList const &statements)
{
    QSqlQuery query(m_database->db());
    // Stops at the first failing statement, in which case queryExecuted() is not reached.
    for (QString const &statement : statements) {
        if (!query.exec(statement)) {
            qWarning() << statement << query.lastError().text();
            return false;
        }
    }
    // The statements reach an enciphered file as a commit's would.
    return m_database->queryExecuted();
}
