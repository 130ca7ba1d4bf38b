// links: ZtCore1
// sources: ../src/LibZtCore/tests/common/OlderConfigurationGroup.cpp
// sources: ../src/LibZtCore/tests/common/BaseConfigurationGroup.cpp
// sources: ../src/LibZtCore/tests/common/UpgradeRows.cpp
// max_len: 110592
// A configuration-group file opened through the configuration manager, with the upgrade chain, plain or
// enciphered (ConfigurationManager::setConfigurationGroup).
//
// Input: a mode byte, then
//   - raw (bit 1 clear): the bytes of the file. Unless bit 3 is set the SQLite header is mended first (magic,
//     page size, WAL mode), so that mutations reach the pages. Enciphered (bit 0), the bytes are the plain
//     database that the target enciphers, or with bit 2 the enciphered file itself.
//   - edited (bit 1 set): a byte choosing a file of an older release (built at start from the upgrade tests'
//     writers; past the list, the current release), then edits made on it through SQLite before it is opened:
//     the stored version, the update flags, a cell, a new row, emptied or dropped tables and columns, tables or
//     columns in the chain's way.
// Checks: an opening that succeeds leaves the file at the current version and, when it was stamped older, holding
// every table and column of the definition (the schema comparison finds none missing, names taken whatever their
// case as SQLite takes them; a file of this release is taken as it stands), and a file it upgraded opens again; a
// refusal names one error line; a refusal by the opening itself (open, downgrade or update error) leaves the file byte
// for byte as it was (a file in the rollback-journal mode may differ where SQLite's switch to WAL mode rewrites the
// header); a file refused after it opened (not loadable, another model) holds the current schema as above.
// ZT_FUZZ_WRITE_SEEDS=<folder> writes the seed inputs (files of real older schemas, plain and enciphered, and
// edits of them) and exits.

#include "FuzzSupport.h"

#include "BaseConfigurationGroup.h"
#include "OlderConfigurationGroup.h"
#include "UpgradeRows.h"

#include "LogNode.h"
#include "Path.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configurationupgrader/ConfigurationSchema.h"
#include "configurationupgrader/SchemaComparison.h"
#include "database/AbstractPhysicalDatabase.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseEnvironment.h"
#include "database/DatabaseSecrets.h"
#include "envvar/EnvVars.h"

#include <QEvent>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <cstring>
#include <functional>
#include <vector>

using zttools::envvar::EnvVars::EncryptedConfig;

namespace {

enum Mode : uint8_t
{
    Enciphered = 1,
    Edited = 2,
    CipherBytes = 4,
    HeaderAsGiven = 8
};

int const PageSize = 512;

struct TableShape
{
    QString name;
    QStringList columns;
};

// A file of an older release as its release left it, in memory, with its tables for the edits, the version the
// database layer reads from it and its enciphered form.
struct Template
{
    int release = 0;
    QByteArray bytes;
    QList<TableShape> tables;
    int version = -1;
    QByteArray enciphered;
};

std::vector<Template> s_templates;
QList<TableShape> s_definition;
SchemaComparison::Schema s_definitionSchema;
ConfigurationManager *s_manager = nullptr;
QString s_plainPath;
QString s_encipheredPath;
QString s_checkPath;

// Statements on a file outside any database object; failures are ignored (an edit that SQLite refuses is none).
void onFile(QString const &path, std::function<void(QSqlQuery &)> const &work)
{
    QString const connection = QStringLiteral("fuzz-file");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            work(query);
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
}

void removeGroupFiles(QString const &path)
{
    for (char const *suffix : { "", "-wal", "-shm", "-journal" })
        QFile::remove(path + QLatin1String(suffix));
}

QList<TableShape> tablesOf(QString const &path)
{
    QList<TableShape> tables;
    onFile(path, [&tables](QSqlQuery &query) {
        query.exec(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
        while (query.next())
            tables.append({ query.value(0).toString(), {} });
        for (TableShape &table : tables) {
            query.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table.name));
            while (query.next())
                table.columns.append(query.value(1).toString());
        }
    });
    return tables;
}

// Small pages and the journal mode the database layer sets: the file stays small, and an opening that is
// refused has nothing of the header to rewrite.
void compact(QString const &path)
{
    onFile(path, [](QSqlQuery &query) {
        for (QString const &statement :
            { QStringLiteral("PRAGMA journal_mode=DELETE"), QStringLiteral("PRAGMA page_size=%1").arg(PageSize),
                QStringLiteral("VACUUM"), QStringLiteral("PRAGMA journal_mode=WAL") })
            query.exec(statement);
    });
}

QString row(int release, QString const &table, QMap<QString, QString> const &values)
{
    return OlderConfigurationGroup::insertRow(release, table, values);
}

// Rows for the releases after the upgrade tests' common rows: configurations with settings, products with
// their documents and promotions, playlists with their links, filter settings.
QStringList laterRows(int release)
{
    auto const r
        = [release](QString const &table, QMap<QString, QString> const &values) { return row(release, table, values); };
    QStringList rows {
        r(QStringLiteral("Configuration"),
            { { "id_configuration", "3" }, { "label", "'first'" }, { "description", "'one'" } }),
        r(QStringLiteral("Configuration"),
            { { "id_configuration", "8" }, { "label", "'second'" }, { "description", "'two'" } }),
        r(QStringLiteral("General_Settings"), { { "id_settings", "5" }, { "id_configuration", "3" } }),
        r(QStringLiteral("General_Settings"), { { "id_settings", "9" }, { "id_configuration", "8" } }),
        r(QStringLiteral("Payment_Settings"), { { "id_configuration", "3" }, { "maximumCredit", "5000" } }),
        r(QStringLiteral("Machine_Settings"), { { "id_configuration", "3" } }),
        r(QStringLiteral("Machine_Settings"), { { "id_configuration", "8" } }),
        r(QStringLiteral("Playlist"), { { "id_playlist", "2" } }),
        r(QStringLiteral("Playlist_Media"),
            { { "id_playlist_media", "4" }, { "id_playlist", "2" }, { "source", "'defaultVideo/a.mp4'" } }),
        r(QStringLiteral("Configuration_link_Beverage_link_Recipe"),
            { { "id_configuration", "3" }, { "id_product", "10" }, { "id_playlist", "2" } }),
        r(QStringLiteral("ScreenSaver"), { { "id_ScreenSaver", "1" }, { "id_playlist", "7" } }),
        r(QStringLiteral("Product"),
            { { "id_product", "10" }, { "type", "1" }, { "data", sqlQuoted("{\"product\":{\"name\":\"Tea\"}}") } }),
        r(QStringLiteral("Product"),
            { { "id_product", "20" }, { "type", "4" },
                { "data",
                    sqlQuoted("{\"promotion\":{\"first_product_id\":10,\"first_product_type\":1,"
                              "\"second_product_id\":11,\"second_product_type\":1,\"name\":\"two\"}}") } }),
        r(QStringLiteral("Product"), { { "id_product", "23" }, { "type", "4" }, { "data", sqlQuoted("{broken") } }),
    };
    if (release >= OlderConfigurationGroup::Release146) {
        rows.append(r(QStringLiteral("Json_Persistent_Settings"),
            { { "module", sqlQuoted("Database:ProductFilterSettings") },
                { "data",
                    sqlQuoted("{\"ProductFilters\":[{\"name\":\"Hot\",\"image\":\"qrc:/images/filters/hot.png\","
                              "\"position\":2,\"property\":1},{\"name\":\"Bare\"}]}") },
                { "id_configuration", "3" } }));
    }
    return rows;
}

int storedVersion(QString const &plain);
SchemaComparison::Schema namesAsSqliteFindsThem(SchemaComparison::Schema const &schema);

// The template of a release: the plain file written, compacted and read back.
Template buildTemplate(int release)
{
    QString const path = fuzz::scratchDir() + QStringLiteral("/template-%1.sqlite").arg(release);
    removeGroupFiles(path);
    QString error;
    bool written = false;
    if (release == baseconfigurationgroup::NoVersion) {
        written = baseconfigurationgroup::write(path, release, baseconfigurationgroup::catalogue(), &error);
    } else if (release == ConfigurationSchema::Version) {
        // A file of this release: the newest older file, upgraded by an opening.
        Template const older = buildTemplate(OlderConfigurationGroup::Release146);
        fuzz::writeFile(path, older.bytes);
        ConfigurationGroupDatabase database;
        written = database.open(path, AbstractDatabase::MustExist);
        database.close();
    } else {
        QStringList const rows
            = release >= OlderConfigurationGroup::Release141 ? laterRows(release) : upgraderows::rows(release);
        written = OlderConfigurationGroup::write(path, release, rows, &error);
    }
    if (!written)
        std::fprintf(stderr, "release %d not written: %s\n", release, qPrintable(error));
    FUZZ_CHECK(written, "the file of an older release is written");
    compact(path);
    Template result { release, fuzz::readFile(path), tablesOf(path), storedVersion(path), QByteArray() };
    QString const enciphered = path + QStringLiteral(".enciphered");
    FUZZ_CHECK(AbstractPhysicalDatabase::writeEnciphered(path, enciphered, dbsecrets::configurationGroupKey()),
        "the file of an older release enciphers");
    result.enciphered = fuzz::readFile(enciphered);
    QFile::remove(enciphered);
    removeGroupFiles(path);
    return result;
}

int const Releases[] = { baseconfigurationgroup::NoVersion, OlderConfigurationGroup::Release121,
    OlderConfigurationGroup::Release123, OlderConfigurationGroup::Release136, OlderConfigurationGroup::Release141,
    OlderConfigurationGroup::Release146, ConfigurationSchema::Version };

void buildTemplates()
{
    if (!s_templates.empty())
        return;
    for (int release : Releases)
        s_templates.push_back(buildTemplate(release));
    for (ConfigurationSchema::Table const &table : ConfigurationSchema::tables())
        s_definition.append({ table.name, table.columnNames() });
    bool ok = false;
    s_definitionSchema = namesAsSqliteFindsThem(SchemaComparison::definition(&ok));
    FUZZ_CHECK(ok, "the definition's schema reads");
}

// ---- Edits

QVariant value(fuzz::Input &input)
{
    uint8_t const length = input.byte();
    // A null.
    if (length == 0xff)
        return QVariant();
    return QString::fromUtf8(input.bytes(length));
}

template <typename T> T const &pick(QList<T> const &list, uint8_t choice) { return list.at(choice % list.size()); }

QString quoted(QString const &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

enum Edit : uint8_t
{
    SetVersion,
    SetFlags,
    SetCell,
    InsertRow,
    DeleteRows,
    DropTable,
    DropColumn,
    TableInTheWay,
    ColumnInTheWay,
    EditCount
};

// Identifiers come from the file's and the definition's tables only, values are bound: an edit never reaches
// outside the file. Returns the version the file holds afterwards, read on the same connection.
int applyEdits(QString const &path, Template const &file, fuzz::Input &input)
{
    if (input.empty())
        return file.version;
    int version = -1;
    onFile(path, [&file, &input, &version](QSqlQuery &query) {
        for (int edits = 0; edits < 16 && !input.empty(); ++edits) {
            uint8_t const edit = input.byte() % EditCount;
            TableShape const &table = pick(file.tables, input.byte());
            QString const column = table.columns.isEmpty() ? QString() : pick(table.columns, input.byte());
            QString statement;
            bool bound = true;
            switch (edit) {
            case SetVersion:
                statement = QStringLiteral("UPDATE Infos SET Value = ? WHERE Name = 'Version'");
                break;
            case SetFlags:
                statement
                    = QStringLiteral("UPDATE Json_Persistent_Settings SET data = ? WHERE module = 'DBUpgradeFlags'");
                break;
            case SetCell: {
                // Every row, or one chosen by its place.
                uint8_t const place = input.byte();
                statement = QStringLiteral("UPDATE %1 SET %2 = ?").arg(quoted(table.name), quoted(column));
                if (place != 0)
                    statement += QStringLiteral(" WHERE rowid IN (SELECT rowid FROM %1 LIMIT 1 OFFSET %2)")
                                     .arg(quoted(table.name))
                                     .arg(place - 1);
                break;
            }
            case InsertRow:
                statement = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(quoted(table.name), quoted(column));
                break;
            case DeleteRows:
                statement = QStringLiteral("DELETE FROM %1").arg(quoted(table.name));
                bound = false;
                break;
            case DropTable:
                statement = QStringLiteral("DROP TABLE %1").arg(quoted(table.name));
                bound = false;
                break;
            case DropColumn:
                statement = QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoted(table.name), quoted(column));
                bound = false;
                break;
            case TableInTheWay:
                statement = QStringLiteral("CREATE TABLE %1 (x)").arg(quoted(pick(s_definition, input.byte()).name));
                bound = false;
                break;
            default: {
                TableShape const &defined = pick(s_definition, input.byte());
                statement = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                .arg(quoted(defined.name), quoted(pick(defined.columns, input.byte())));
                bound = false;
                break;
            }
            }
            if (!query.prepare(statement))
                continue;
            if (bound)
                query.addBindValue(value(input));
            query.exec();
        }
        version = AbstractDatabase::version(query);
    });
    return version;
}

// ---- Raw files

// The magic, a valid page size, WAL mode and the fixed payload fractions.
void mendHeader(QByteArray &bytes)
{
    if (bytes.size() < 100)
        return;
    static char const magic[] = "SQLite format 3";
    std::memcpy(bytes.data(), magic, sizeof magic);
    auto const byte = [&bytes](int at) { return uint8_t(bytes.at(at)); };
    int const pageSize = byte(16) << 8 | byte(17);
    if (pageSize != 1 && (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)) {
        bytes[16] = char(PageSize >> 8);
        bytes[17] = char(PageSize & 0xff);
    }
    bytes[18] = 2;
    bytes[19] = 2;
    bytes[21] = 64;
    bytes[22] = 32;
    bytes[23] = 32;
}

// ---- The opening and its checks

bool isOpeningError(ConfigurationManager::ErrorCode code)
{
    return code == ConfigurationManager::OpenError || code == ConfigurationManager::UpdateError
        || code == ConfigurationManager::DowngradeError;
}

// The same bytes; a plain file in the rollback-journal mode may differ only where the layer's switch to WAL
// mode rewrites the header (format versions, change counter, version-valid-for number, SQLite version).
bool sameFile(QByteArray const &before, QByteArray const &after, bool enciphered)
{
    if (before == after)
        return true;
    if (enciphered || before.size() != after.size() || before.size() < 100 || before.at(18) != 1)
        return false;
    QByteArray masked = before;
    QByteArray maskedAfter = after;
    for (QByteArray *bytes : { &masked, &maskedAfter }) {
        bytes->replace(18, 2, "\0\0", 2);
        bytes->replace(24, 4, "\0\0\0\0", 4);
        bytes->replace(92, 8, "\0\0\0\0\0\0\0\0", 8);
    }
    return masked == maskedAfter;
}

// The plain content of the group file as it is now; empty when it cannot be had.
QString plainOf(QString const &path, bool enciphered)
{
    if (!enciphered)
        return path;
    removeGroupFiles(s_checkPath);
    return AbstractPhysicalDatabase::decipherFile(path, s_checkPath, dbsecrets::configurationGroupKey()) ? s_checkPath
                                                                                                         : QString();
}

// The version the database layer reads from a plain file (-1 without one, or for a file it cannot read).
int storedVersion(QString const &plain)
{
    int version = -1;
    onFile(plain, [&version](QSqlQuery &query) { version = AbstractDatabase::version(query); });
    return version;
}

// The schema with its table and column names in lower case: SQLite finds a table or column whatever the case of
// the name that a statement gives, so a name the file spells in another case is no missing one.
SchemaComparison::Schema namesAsSqliteFindsThem(SchemaComparison::Schema const &schema)
{
    SchemaComparison::Schema lowered;
    for (auto it = schema.cbegin(); it != schema.cend(); ++it) {
        SchemaComparison::TableShape table = it.value();
        for (SchemaComparison::ColumnShape &column : table.columns)
            column.name = column.name.toLower();
        lowered.insert(it.key().toLower(), table);
    }
    return lowered;
}

// What the schema comparison finds missing (tables and columns of the definition): the count, -1 when the schema
// cannot be read, and the first one. Nothing is kept from one input to the next: an input that keeps more blocks
// than it frees is run a second time by libFuzzer's leak check, which costs far more than this comparison.
struct Missing
{
    int count = -1;
    QString first;
};

Missing missingFromDefinition(QSqlDatabase const &db)
{
    Missing missing;
    bool read = false;
    SchemaComparison::Schema const schema = namesAsSqliteFindsThem(SchemaComparison::read(db, &read));
    if (read) {
        missing.count = 0;
        for (SchemaComparison::Difference const &difference : SchemaComparison::compare(s_definitionSchema, schema)) {
            if (difference.kind != SchemaComparison::MissingTable && difference.kind != SchemaComparison::MissingColumn)
                continue;
            if (missing.count++ == 0)
                missing.first = difference.text();
        }
    }
    return missing;
}

// The file holds the current version and, when the opening upgraded it (it was stamped older), every table and
// column of the definition as the schema comparison judges it; a file already of this release is taken as it
// stands. Declared types, constraints and column order are left to the comparison's own tests: the base file's
// definitions were chosen, and older files keep their own column order.
void checkCurrentSchema(QString const &path, bool enciphered, bool upgraded)
{
    QString const plain = plainOf(path, enciphered);
    FUZZ_CHECK(!plain.isEmpty(), "an opened enciphered file deciphers");
    QString const connection = QStringLiteral("fuzz-check");
    int version = -2;
    Missing missing;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(plain);
        if (db.open()) {
            // The version as the database layer reads it: the first row of "Infos", whatever its name.
            QSqlQuery query(db);
            version = AbstractDatabase::version(query);
            query.finish();
            if (upgraded)
                missing = missingFromDefinition(db);
            else
                missing.count = 0;
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (missing.count != 0)
        std::fprintf(stderr, "missing from the schema: %d, first: %s\n", missing.count, qPrintable(missing.first));
    FUZZ_CHECK(version == dbenv::coreVersion(), "an opened file holds the current version");
    FUZZ_CHECK(missing.count == 0, "an opened file holds every table and column of the definition");
}

void closeGroup()
{
    s_manager->resetConfigurationGroup();
    // The group leaves by deferred deletion; nothing else runs an event loop here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// True when the file opened; stored is the version the file held before.
bool checkOpening(QString const &path, bool enciphered, int stored)
{
    bool const upgraded = stored < ConfigurationSchema::Version;
    QByteArray const before = fuzz::readFile(path);
    bool const opened = s_manager->setConfigurationGroup(path);
    ConfigurationManager::ErrorCode const code = s_manager->lastErrorCode();
    QString const error = s_manager->lastErrorString();
    closeGroup();
    if (opened) {
        FUZZ_CHECK(code == ConfigurationManager::NoError, "an opening that succeeds records no error");
        checkCurrentSchema(path, enciphered, upgraded);
        // The chain has nothing left to do on a file it upgraded; a file that was current would only repeat this
        // opening.
        if (upgraded) {
            FUZZ_CHECK(s_manager->setConfigurationGroup(path), "an opened file opens again");
            closeGroup();
        }
        return true;
    }
    FUZZ_CHECK(code != ConfigurationManager::NoError, "a refusal records its reason");
    FUZZ_CHECK(!error.trimmed().isEmpty() && !error.contains(QLatin1Char('\n')), "a refusal names one error line");
    if (isOpeningError(code)) {
        FUZZ_CHECK(
            sameFile(before, fuzz::readFile(path), enciphered), "a file refused by the opening is left as it was");
        FUZZ_CHECK(!QFile::exists(path + QStringLiteral("-journal")), "a refused opening leaves no journal");
    } else {
        checkCurrentSchema(path, enciphered, upgraded);
    }
    return false;
}

// True when the file opened.
bool run(fuzz::Input &input)
{
    uint8_t const mode = input.byte();
    bool const enciphered = mode & Enciphered;
    EncryptedConfig.set(enciphered);
    removeGroupFiles(s_plainPath);
    removeGroupFiles(s_encipheredPath);
    QString const path = enciphered ? s_encipheredPath : s_plainPath;

    int stored = -1;
    if (mode & Edited) {
        // Choices past the list take the current release, whose openings are the quickest.
        uint8_t const choice = input.byte();
        Template const &file = s_templates.at(choice < s_templates.size() ? choice : s_templates.size() - 1);
        if (enciphered && input.empty()) {
            // The release as written: its enciphered form is made once.
            fuzz::writeFile(s_encipheredPath, file.enciphered);
            return checkOpening(path, enciphered, file.version);
        }
        fuzz::writeFile(s_plainPath, file.bytes);
        stored = applyEdits(s_plainPath, file, input);
    } else {
        QByteArray bytes = input.rest();
        bool const cipherBytes = enciphered && (mode & CipherBytes);
        if (!(mode & HeaderAsGiven) && !cipherBytes)
            mendHeader(bytes);
        if (cipherBytes) {
            fuzz::writeFile(s_encipheredPath, bytes);
            QString const plain = plainOf(s_encipheredPath, true);
            if (!plain.isEmpty())
                stored = storedVersion(plain);
            return checkOpening(path, enciphered, stored);
        }
        fuzz::writeFile(s_plainPath, bytes);
        stored = storedVersion(s_plainPath);
    }
    if (enciphered) {
        FUZZ_CHECK(AbstractPhysicalDatabase::writeEnciphered(
                       s_plainPath, s_encipheredPath, dbsecrets::configurationGroupKey()),
            "the plain file enciphers");
        removeGroupFiles(s_plainPath);
    }
    return checkOpening(path, enciphered, stored);
}

// ---- Seeds

// A release as the seeds name it: its version, "base" for a file older than 1.13.
QString releaseName(int release)
{
    return release == baseconfigurationgroup::NoVersion ? QStringLiteral("base") : QString::number(release);
}

void writeSeeds(QString const &folder)
{
    // The files as written open; what an edit does is left to the checks.
    auto const seed = [&folder](QString const &name, QByteArray const &bytes, bool mustOpen = false) {
        fuzz::writeFile(folder + QLatin1Char('/') + name, bytes);
        fuzz::Input input(reinterpret_cast<uint8_t const *>(bytes.constData()), size_t(bytes.size()));
        bool const opened = run(input);
        if (mustOpen && !opened)
            std::fprintf(stderr, "seed %s: %s\n", qPrintable(name), qPrintable(s_manager->lastErrorString()));
        FUZZ_CHECK(opened || !mustOpen, "a seed file opens");
    };
    auto const templateOf = [](int release) -> Template const & {
        for (Template const &file : s_templates) {
            if (file.release == release)
                return file;
        }
        FUZZ_CHECK(false, "a known release");
        return s_templates.front();
    };
    // Whole files of real older schemas.
    for (int release : { int(baseconfigurationgroup::NoVersion), int(OlderConfigurationGroup::Release123),
             int(OlderConfigurationGroup::Release141), int(ConfigurationSchema::Version) })
        seed(
            QStringLiteral("file_%1").arg(releaseName(release)), QByteArray(1, '\0') + templateOf(release).bytes, true);
    seed(QStringLiteral("enciphered_%1").arg(OlderConfigurationGroup::Release136),
        QByteArray(1, char(Enciphered)) + templateOf(OlderConfigurationGroup::Release136).bytes, true);
    QByteArray const flags("{\"appliedUpdates\":[\"12401\",\"13503\"]}");
    QByteArray const flagsOf1_24("{\"appliedUpdates\":[\"12113\",\"12401\"]}");
    // What the fuzzing found: update flags naming changes the file does not hold (1.24's on a 1.21 file), and a
    // one-byte file, which SQLite takes for a new database.
    seed(QStringLiteral("finding_flags_claim_missing_changes"),
        QByteArray(1, char(Edited)) + char(1) + char(SetFlags) + '\0' + '\0' + char(flagsOf1_24.size()) + flagsOf1_24);
    seed(QStringLiteral("finding_one_byte_file"), QByteArray("\xfc\x02", 2));
    // A 1.21 file stamped by a newer release: its downgrade was committed before the update failed, and the refused
    // file was left changed.
    seed(QStringLiteral("finding_newer_stamp_failed_update"),
        QByteArray(1, char(Edited)) + char(1) + char(SetVersion) + '\0' + '\0' + '\6' + "200008");
    // A file written before 1.13 given a row of "Infos" with an empty name (enciphered): the update wrote the new
    // version under the version's name only, and the file still read as one of version 0. (The other finding, an
    // older file with a column name in another letter case, is a raw file of the seed folder.)
    seed(QStringLiteral("finding_version_row_without_name"),
        QByteArray("\x03\x00\x12\x00\x01\x00\x00\xf2\x06\x03\x00\x32\x30\x30\x12\x00\x38", 17));
    // A current file whose "Infos" row lost its name: the layer reads the version from the first row, whatever its
    // name, and the file opens (enciphered, a column dropped, every name in "Infos" emptied).
    seed(QStringLiteral("infos_row_without_name"), QByteArray("\xdf?index"));
    // Every release as written, then a few edits: an older release costs about a second an opening, so each edit
    // is seeded on one of them and on the current release.
    for (size_t index = 0; index < s_templates.size(); ++index)
        seed(QStringLiteral("edited_%1").arg(releaseName(s_templates.at(index).release)),
            QByteArray(1, char(Edited)) + char(index), true);
    int const current = int(s_templates.size()) - 1;
    struct Variant
    {
        char const *name;
        int older; // index of the older release it is also seeded on
        QByteArray edits;
    };
    Variant const variants[] = {
        { "enciphered", 5, QByteArray() },
        { "flags", 3, QByteArray(1, char(SetFlags)) + '\0' + '\0' + char(flags.size()) + flags },
        { "version", 2, QByteArray(1, char(SetVersion)) + '\0' + '\0' + '\5' + "12000" },
        { "cell", 4, QByteArray(1, char(SetCell)) + '\7' + '\1' + '\0' + '\4' + "{\"a\"" },
    };
    for (Variant const &variant : variants) {
        char const mode = char(Edited | (variant.edits.isEmpty() ? Enciphered : 0));
        for (int index : { variant.older, current }) {
            seed(QStringLiteral("edited_%1_%2")
                     .arg(releaseName(s_templates.at(size_t(index)).release), QLatin1String(variant.name)),
                QByteArray(1, mode) + char(index) + variant.edits, variant.edits.isEmpty());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    LogNode::instance();
    QString const root = fuzz::scratchDir();
    // The database layer's private folders of deciphered copies follow the temporary folder.
    QDir().mkpath(root + QStringLiteral("/tmp"));
    qputenv("TMPDIR", QFile::encodeName(root + QStringLiteral("/tmp")));
    Path::instance()->setSystemRoot(root + QStringLiteral("/system"));
    Path::instance()->init(root + QStringLiteral("/app/bin"), QStringLiteral("default"), QString());
    EncryptedConfig.set(false);
    s_manager = new ConfigurationManager();
    s_manager->setConfigurationGroupsFolderPath(root + QStringLiteral("/groups"));
    s_plainPath = root + QStringLiteral("/groups/group.sqlite");
    s_encipheredPath = root + QStringLiteral("/groups/group.") + ConfigurationGroup::EncryptedFileSuffix;
    s_checkPath = root + QStringLiteral("/check.sqlite");
    buildTemplates();
    fuzz::writeSeedsIfAsked(writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz::Input input(data, size);
    run(input);
    return 0;
}
