#include "ConfigurationFileFuzz.h"

#include "FuzzSupport.h"

#include "BaseConfigurationGroup.h"
#include "OlderConfigurationGroup.h"
#include "UpgradeRows.h"

#include "LogNode.h"
#include "Path.h"
#include "SimpleCrypt.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configurationupgrader/ConfigurationSchema.h"
#include "configurationupgrader/SchemaComparison.h"
#include "database/AbstractPhysicalDatabase.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseEnvironment.h"
#include "database/DatabaseSecrets.h"
#include "envvar/EnvVars.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sanitizer/asan_interface.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

using zttools::envvar::EnvVars::EncryptedConfig;

namespace {

// ---- SQLite's memory

// SQLite's blocks come from free lists of a few sizes, fed from large chunks that are never given back, rather than
// from the sanitizer's allocator: an opening of a file of 88 tables makes about 100,000 of them, most for the schema
// that every connection reads, and they cost most of an input's time there, counted by libFuzzer, which runs an input
// that keeps a block more than it frees a second time for its leak check (SQLite's page caches and file records do).
// SQLite is not instrumented: the sanitizer checked no access of its own. A freed block stays poisoned until it is
// given again, so that instrumented code reading a block SQLite freed is still stopped; a leaked connection or driver
// is still found by the leak check, through the objects that hold it.
namespace sqlitememory {

// The block's class (or Big) and, while it is free, the next free block of its class; a big block's size.
struct Header
{
    uint32_t sizeClass;
    uint32_t magic;
    union {
        Header *next;
        size_t size;
    };
};
static_assert(sizeof(Header) == 16, "blocks stay aligned on 16 bytes");

uint32_t const Magic = 0x5a7d0b1c;
uint32_t const Big = 0xffffffff;
// Classes of 16 bytes to 1 MiB, in powers of two; larger blocks come from the allocator one by one.
int const ClassCount = 17;
size_t const ChunkSize = size_t(8) << 20;

Header *s_free[ClassCount] = {};
char *s_chunk = nullptr;
size_t s_chunkLeft = 0;
std::atomic_flag s_lock = ATOMIC_FLAG_INIT;

// The allocator is the target's own machinery: neither its edges nor its accesses are instrumented, its poisoning
// of free blocks is what the sanitizer checks.
#define SQLITE_MEMORY FUZZ_UNCOVERED __attribute__((no_sanitize("address")))

SQLITE_MEMORY size_t classSize(int sizeClass) { return size_t(16) << sizeClass; }

SQLITE_MEMORY int classOf(size_t size)
{
    if (size <= 16)
        return 0;
    int const sizeClass = 64 - __builtin_clzll(uint64_t(size - 1)) - 4;
    return sizeClass < ClassCount ? sizeClass : -1;
}

struct Lock
{
    SQLITE_MEMORY Lock()
    {
        while (s_lock.test_and_set(std::memory_order_acquire)) { }
    }
    SQLITE_MEMORY ~Lock() { s_lock.clear(std::memory_order_release); }
};

SQLITE_MEMORY Header *headerOf(void *block)
{
    Header *const header = reinterpret_cast<Header *>(static_cast<char *>(block) - sizeof(Header));
    FUZZ_CHECK(header->magic == Magic, "SQLite frees a block it was given");
    return header;
}

SQLITE_MEMORY size_t sizeOf(void *block)
{
    Header const *const header = headerOf(block);
    return header->sizeClass == Big ? header->size : classSize(int(header->sizeClass));
}

SQLITE_MEMORY void *allocate(int bytes)
{
    size_t const size = size_t(bytes > 0 ? bytes : 1);
    int const sizeClass = classOf(size);
    Header *header = nullptr;
    if (sizeClass < 0) {
        header = static_cast<Header *>(std::malloc(sizeof(Header) + size));
        if (!header)
            return nullptr;
        header->sizeClass = Big;
        header->size = size;
    } else {
        size_t const block = sizeof(Header) + classSize(sizeClass);
        Lock const lock;
        header = s_free[sizeClass];
        if (header) {
            s_free[sizeClass] = header->next;
        } else {
            if (s_chunkLeft < block) {
                // Chunks are never freed: every block stays reachable from its free list or from SQLite.
                s_chunkLeft = std::max(ChunkSize, block);
                s_chunk = static_cast<char *>(std::malloc(s_chunkLeft));
                if (!s_chunk) {
                    s_chunkLeft = 0;
                    return nullptr;
                }
                ASAN_POISON_MEMORY_REGION(s_chunk, s_chunkLeft);
            }
            header = reinterpret_cast<Header *>(s_chunk);
            s_chunk += block;
            s_chunkLeft -= block;
            ASAN_UNPOISON_MEMORY_REGION(header, sizeof(Header));
        }
        header->sizeClass = uint32_t(sizeClass);
        ASAN_UNPOISON_MEMORY_REGION(header + 1, classSize(sizeClass));
    }
    header->magic = Magic;
    return header + 1;
}

SQLITE_MEMORY void release(void *block)
{
    if (!block)
        return;
    Header *const header = headerOf(block);
    if (header->sizeClass == Big) {
        header->magic = 0;
        std::free(header);
        return;
    }
    ASAN_POISON_MEMORY_REGION(block, classSize(int(header->sizeClass)));
    Lock const lock;
    header->next = s_free[header->sizeClass];
    s_free[header->sizeClass] = header;
}

SQLITE_MEMORY void *reallocate(void *block, int bytes)
{
    size_t const size = sizeOf(block);
    if (size_t(bytes) <= size && headerOf(block)->sizeClass != Big)
        return block;
    void *const moved = allocate(bytes);
    if (moved) {
        std::memcpy(moved, block, std::min(size, size_t(bytes)));
        release(block);
    }
    return moved;
}

SQLITE_MEMORY int blockSize(void *block) { return int(sizeOf(block)); }

SQLITE_MEMORY int roundUp(int bytes)
{
    int const sizeClass = classOf(size_t(bytes > 0 ? bytes : 1));
    return sizeClass < 0 ? (bytes + 7) & ~7 : int(classSize(sizeClass));
}

SQLITE_MEMORY int init(void *) { return SQLITE_OK; }
SQLITE_MEMORY void shutdown(void *) { }

// Before SQLite's first use: its configuration is fixed once it is initialised. Without its memory statistics,
// which take a lock at each block, SQLite calls the allocator from any thread: the lock above serves.
void install()
{
    static sqlite3_mem_methods const methods { allocate, release, reallocate, blockSize, roundUp, init, shutdown,
        nullptr };
    FUZZ_CHECK(sqlite3_shutdown() == SQLITE_OK, "SQLite is not in use yet");
    FUZZ_CHECK(sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK, "SQLite takes its allocator");
    FUZZ_CHECK(sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK, "SQLite keeps no memory statistics");
    FUZZ_CHECK(sqlite3_initialize() == SQLITE_OK, "SQLite starts");
}

} // namespace sqlitememory

enum Mode : uint8_t
{
    Enciphered = 1,
    Edited = 2,
    CipherBytes = 4,
    HeaderAsGiven = 8,
    // A raw file naming none of the recent releases is stamped with one: the current one, 1.55, 1.54.
    StampBits = 48,
    // Of the recent releases' target: the file, raw or edited, is stamped with a version newer than this release's
    // unless it names one already, and the opening takes it down first.
    Newer = 64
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
    // The tables and columns of the row edits: "Infos" and the module names of the serialized settings (the
    // update flags are one) left out.
    QList<TableShape> dataTables;
};

// The releases of the target's files, the current one last for the recent ones.
std::vector<int> s_releases;
configurationfilefuzz::Releases s_kind = configurationfilefuzz::Releases::Recent;
std::vector<Template> s_templates;
QList<TableShape> s_definition;
SchemaComparison::Schema s_definitionSchema;
ConfigurationManager *s_manager = nullptr;
QString s_plainPath;
QString s_encipheredPath;
QString s_checkPath;

// The rows of the update flags stay out of the row edits.
QString const FlagsTable = QStringLiteral("Json_Persistent_Settings");
QString const FlagsGuard = QStringLiteral("module IS NOT 'DBUpgradeFlags'");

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
        Template const older = buildTemplate(OlderConfigurationGroup::Release155);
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
    Template result { release, fuzz::readFile(path), tablesOf(path), storedVersion(path), QByteArray(), {} };
    for (TableShape table : result.tables) {
        if (table.name == QLatin1String("Infos"))
            continue;
        if (table.name == FlagsTable)
            table.columns.removeAll(QStringLiteral("module"));
        result.dataTables.append(table);
    }
    QString const enciphered = path + QStringLiteral(".enciphered");
    FUZZ_CHECK(AbstractPhysicalDatabase::writeEnciphered(path, enciphered, dbsecrets::configurationGroupKey()),
        "the file of an older release enciphers");
    result.enciphered = fuzz::readFile(enciphered);
    QFile::remove(enciphered);
    removeGroupFiles(path);
    return result;
}

bool isRecent(int version)
{
    return version == OlderConfigurationGroup::Release154 || version == OlderConfigurationGroup::Release155
        || version == ConfigurationSchema::Version;
}

// The version a file of the Newer bit is stamped with.
int const NewerVersion = ConfigurationSchema::Version + 1;

// The versions an input's file keeps as they are: a recent release, or with the Newer bit one newer than this one.
bool keepsVersion(int version, bool newer)
{
    return newer ? version > ConfigurationSchema::Version : isRecent(version);
}

void buildTemplates()
{
    if (!s_templates.empty())
        return;
    if (s_kind == configurationfilefuzz::Releases::Recent)
        s_releases = { OlderConfigurationGroup::Release154, OlderConfigurationGroup::Release155,
            ConfigurationSchema::Version };
    else
        s_releases = { baseconfigurationgroup::NoVersion, OlderConfigurationGroup::Release121,
            OlderConfigurationGroup::Release123, OlderConfigurationGroup::Release136,
            OlderConfigurationGroup::Release141, OlderConfigurationGroup::Release146 };
    for (int release : s_releases)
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

// The edits of a file of the oldest releases: data rows only, never the version or the update flags.
Edit const RowEdits[] = { SetCell, InsertRow, DeleteRows };

// The rows an edit reaches: every row, or one chosen by its place; a row edit never reaches the update flags' row.
QString rowsOf(QString const &table, uint8_t place, bool rowsOnly)
{
    QStringList conditions;
    if (place != 0)
        conditions.append(
            QStringLiteral("rowid IN (SELECT rowid FROM %1 LIMIT 1 OFFSET %2)").arg(quoted(table)).arg(place - 1));
    if (rowsOnly && table == FlagsTable)
        conditions.append(FlagsGuard);
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

// Identifiers come from the file's and the definition's tables only, values are bound: an edit never reaches
// outside the file.
void runEdits(QSqlQuery &query, Template const &file, fuzz::Input &input)
{
    bool const rowsOnly = s_kind == configurationfilefuzz::Releases::Oldest;
    QList<TableShape> const &tables = rowsOnly ? file.dataTables : file.tables;
    for (int edits = 0; edits < 16 && !input.empty(); ++edits) {
        uint8_t const choice = input.byte();
        Edit const edit = rowsOnly ? RowEdits[choice % std::size(RowEdits)] : Edit(choice % EditCount);
        TableShape const &table = pick(tables, input.byte());
        QString const column = table.columns.isEmpty() ? QString() : pick(table.columns, input.byte());
        QString statement;
        QVariant bound;
        bool binds = true;
        switch (edit) {
        case SetVersion:
            // One of the releases the target opens, by its place.
            statement = QStringLiteral("UPDATE Infos SET Value = ? WHERE Name = 'Version'");
            bound = QString::number(s_releases.at(input.byte() % s_releases.size()));
            break;
        case SetFlags:
            statement = QStringLiteral("UPDATE Json_Persistent_Settings SET data = ? WHERE module = 'DBUpgradeFlags'");
            break;
        case SetCell:
            statement = QStringLiteral("UPDATE %1 SET %2 = ?").arg(quoted(table.name), quoted(column))
                + rowsOf(table.name, input.byte(), rowsOnly);
            break;
        case InsertRow:
            statement = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(quoted(table.name), quoted(column));
            break;
        case DeleteRows:
            statement
                = QStringLiteral("DELETE FROM %1").arg(quoted(table.name)) + rowsOf(table.name, input.byte(), rowsOnly);
            binds = false;
            break;
        case DropTable:
            statement = QStringLiteral("DROP TABLE %1").arg(quoted(table.name));
            binds = false;
            break;
        case DropColumn:
            statement = QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoted(table.name), quoted(column));
            binds = false;
            break;
        case TableInTheWay:
            statement = QStringLiteral("CREATE TABLE %1 (x)").arg(quoted(pick(s_definition, input.byte()).name));
            binds = false;
            break;
        default: {
            TableShape const &defined = pick(s_definition, input.byte());
            statement = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                            .arg(quoted(defined.name), quoted(pick(defined.columns, input.byte())));
            binds = false;
            break;
        }
        }
        if (!query.prepare(statement))
            continue;
        if (binds)
            query.addBindValue(bound.isValid() ? bound : value(input));
        query.exec();
    }
    query.finish();
}

// The edits on the file at path, each committed on its own; returns the version the file holds afterwards, read
// on the same connection.
int applyEdits(QString const &path, Template const &file, fuzz::Input &input)
{
    if (input.empty())
        return file.version;
    int version = -1;
    onFile(path, [&file, &input, &version](QSqlQuery &query) {
        runEdits(query, file, input);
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

// Whether the database layer upgrades the plain file on a working copy, as it decides it: SQLite reads the file and
// the version stored there is older than this release's. The file itself is then written only by the upgraded copy
// that replaces it: a refused upgrade leaves it byte for byte, its header too.
bool upgradedOnWorkingCopy(QByteArray const &plain)
{
    removeGroupFiles(s_checkPath);
    fuzz::writeFile(s_checkPath, plain);
    bool older = false;
    onFile(s_checkPath, [&older](QSqlQuery &query) {
        older = query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))
            && AbstractDatabase::version(query) < dbenv::coreVersion();
    });
    removeGroupFiles(s_checkPath);
    return older;
}

// The same bytes; a plain file in the rollback-journal mode that the opening took as it stands (one it did not
// upgrade on a working copy) may differ only where the layer's switch to WAL mode rewrites the header (format
// versions, change counter, version-valid-for number, SQLite version).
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
    return masked == maskedAfter && !upgradedOnWorkingCopy(before);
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

    void note(QString const &what)
    {
        if (count++ == 0)
            first = what;
    }
};

// The columns of every table in one statement, where reading the whole schema took three statements a table.
Missing missingFromDefinition(QSqlDatabase const &db)
{
    Missing missing;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT m.name, c.name FROM sqlite_master AS m, pragma_table_info(m.name) AS c "
                                   "WHERE m.type = 'table'")))
        return missing;
    QHash<QString, QSet<QString>> found;
    while (query.next())
        found[query.value(0).toString().toLower()].insert(query.value(1).toString().toLower());
    if (query.lastError().isValid())
        return missing;
    missing.count = 0;
    for (auto table = s_definitionSchema.cbegin(); table != s_definitionSchema.cend(); ++table) {
        auto const columns = found.constFind(table.key());
        if (columns == found.cend()) {
            missing.note(table.key() + QStringLiteral(": missing table"));
            continue;
        }
        for (SchemaComparison::ColumnShape const &column : table.value().columns) {
            if (!columns->contains(column.name))
                missing.note(table.key() + QStringLiteral(": missing column ") + column.name);
        }
    }
    return missing;
}

// The file holds the current version and, when the opening upgraded it (it was stamped older), every table and
// column of the definition as the schema comparison judges it; a file already of this release is taken as it
// stands. Declared types, constraints and column order are left to the comparison's own tests: the base file's
// definitions were chosen, and older files keep their own column order.
void checkSchemaOn(QSqlDatabase const &db, bool upgraded)
{
    int version = -2;
    Missing missing;
    if (db.isOpen()) {
        // The version as the database layer reads it: the first row of "Infos", whatever its name.
        QSqlQuery query(db);
        version = AbstractDatabase::version(query);
        query.finish();
        if (upgraded)
            missing = missingFromDefinition(db);
        else
            missing.count = 0;
    }
    if (missing.count != 0)
        std::fprintf(stderr, "missing from the schema: %d, first: %s\n", missing.count, qPrintable(missing.first));
    FUZZ_CHECK(version == dbenv::coreVersion(), "an opened file holds the current version");
    FUZZ_CHECK(missing.count == 0, "an opened file holds every table and column of the definition");
}

void checkCurrentSchema(QString const &path, bool enciphered, bool upgraded)
{
    QString const plain = plainOf(path, enciphered);
    FUZZ_CHECK(!plain.isEmpty(), "an opened enciphered file deciphers");
    QString const connection = QStringLiteral("fuzz-check");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(plain);
        db.open();
        checkSchemaOn(db, upgraded);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// Whether the file is a database without the table that the group's validity test asks for ("Beverage"): the
// manager reports the group refused by that test, which runs once the database opened and was updated, as a
// refusal to open.
bool lacksGroupTable(QString const &path, bool enciphered)
{
    QString const plain = plainOf(path, enciphered);
    if (plain.isEmpty())
        return false;
    QString const connection = QStringLiteral("fuzz-validity");
    bool lacks = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(plain);
        if (db.open()) {
            QSqlQuery query(db);
            lacks = query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'Beverage'"))
                && query.first() && query.value(0).toInt() == 0;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return lacks;
}

// The same on the connection of the group the manager holds open on a plain file: with no transaction open there,
// it reads what the file holds, as a connection of its own would, without reading the whole schema once more.
void checkOpenGroupSchema(bool upgraded)
{
    ConfigurationGroup *const group = s_manager->configurationGroup();
    FUZZ_CHECK(group, "an opened group is the manager's");
    QSqlDatabase const &db = group->database()->dbConst();
    QVariant const handle = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
    FUZZ_CHECK(handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0, "an opened group has a connection");
    FUZZ_CHECK(sqlite3_get_autocommit(*static_cast<sqlite3 *const *>(handle.constData())) != 0,
        "an opened group leaves no transaction open");
    checkSchemaOn(db, upgraded);
}

// The files in the private folders of this process's enciphered openings (the database layer's "zt-db-<pid>-*").
int plainCopiesOnDisk()
{
    int files = 0;
    QDir const temp(QDir::tempPath());
    QString const prefix = QStringLiteral("zt-db-%1-*").arg(QCoreApplication::applicationPid());
    for (QString const &folder : temp.entryList({ prefix }, QDir::Dirs | QDir::NoDotAndDotDot))
        files += QDir(temp.filePath(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System).size();
    return files;
}

// The working copy an upgrade runs on beside the file.
QString workingCopyOf(QString const &path)
{
    QFileInfo const info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".upgrade");
}

void closeGroup()
{
    s_manager->resetConfigurationGroup();
    // The group leaves by deferred deletion, and its destructor hands its configurations to a deferred deletion of
    // their own: a second round deletes them within this input, or libFuzzer's leak check would run it again.
    // Nothing else runs an event loop here.
    for (int round = 0; round < 2; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// True when the file opened; stored is the version the file held before.
bool checkOpening(QString const &path, bool enciphered, int stored)
{
    bool const upgraded = stored < ConfigurationSchema::Version;
    QByteArray const before = fuzz::readFile(path);
    // The plain copies are counted when the refusal is recorded: the manager deletes the refused group before it
    // returns, and the private folder of an enciphered opening goes with it, whatever it holds.
    int copiesAtRefusal = 0;
    QMetaObject::Connection const refusal
        = QObject::connect(s_manager, &ConfigurationManager::lastErrorChanged, [&copiesAtRefusal]() {
              if (s_manager->lastErrorCode() != ConfigurationManager::NoError)
                  copiesAtRefusal = plainCopiesOnDisk();
          });
    bool const opened = s_manager->setConfigurationGroup(path);
    QObject::disconnect(refusal);
    ConfigurationManager::ErrorCode const code = s_manager->lastErrorCode();
    QString const error = s_manager->lastErrorString();
    if (opened) {
        FUZZ_CHECK(code == ConfigurationManager::NoError, "an opening that succeeds records no error");
        // An enciphered group is held in memory: its file is judged, and no plain copy of it stays on disk.
        if (!enciphered)
            checkOpenGroupSchema(upgraded);
        else
            FUZZ_CHECK(plainCopiesOnDisk() == 0, "an opened enciphered group leaves no plain copy on disk");
        FUZZ_CHECK(!QFileInfo::exists(workingCopyOf(path)), "an opening leaves no working copy");
        closeGroup();
        if (enciphered)
            checkCurrentSchema(path, enciphered, upgraded);
        // The chain has nothing left to do on a file it upgraded or took down; a file that was current would only
        // repeat this opening.
        if (stored != ConfigurationSchema::Version) {
            FUZZ_CHECK(s_manager->setConfigurationGroup(path), "an opened file opens again");
            closeGroup();
        }
        return true;
    }
    closeGroup();
    FUZZ_CHECK(code != ConfigurationManager::NoError, "a refusal records its reason");
    FUZZ_CHECK(!error.trimmed().isEmpty() && !error.contains(QLatin1Char('\n')), "a refusal names one error line");
    // A group its validity test refused was opened and updated first: the manager names it an opening error.
    bool const unchanged = sameFile(before, fuzz::readFile(path), enciphered);
    bool const openedThenInvalid
        = code == ConfigurationManager::OpenError && !unchanged && lacksGroupTable(path, enciphered);
    if (isOpeningError(code) && !openedThenInvalid) {
        FUZZ_CHECK(unchanged, "a file refused by the opening is left as it was");
        FUZZ_CHECK(!QFile::exists(path + QStringLiteral("-journal")), "a refused opening leaves no journal");
    } else {
        checkCurrentSchema(path, enciphered, upgraded);
    }
    FUZZ_CHECK(!QFileInfo::exists(workingCopyOf(path)), "a refused opening leaves no working copy");
    FUZZ_CHECK(copiesAtRefusal == 0, "a refused opening leaves no plain copy on disk");
    FUZZ_CHECK(plainCopiesOnDisk() == 0, "a refused group leaves no plain copy once it is gone");
    return false;
}

// The version a plain file holds, made one of the recent releases (the release given) when it names another, or
// with newer one newer than this release's when it names none: -1 when SQLite cannot read the file as a database
// or it holds no table (the opening refuses or creates it), -2 when it holds tables but no version that can be
// stamped: such a file is not opened, for its opening would walk the chain from the oldest release (the other
// target's ground). restamped tells whether it was written.
int stampRecent(QSqlQuery &query, int release, bool newer, bool *restamped = nullptr)
{
    int const stored = AbstractDatabase::version(query);
    if (keepsVersion(stored, newer))
        return stored;
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !query.first()
        || query.value(0).toInt() == 0)
        return -1;
    query.finish();
    // The first row, as the database layer reads the version; a table without one gets a row.
    QString const number = QString::number(newer ? NewerVersion : release);
    query.prepare(
        QStringLiteral("UPDATE Infos SET Value = ? WHERE rowid = (SELECT rowid FROM Infos NOT INDEXED LIMIT 1)"));
    query.addBindValue(number);
    if (query.exec() && query.numRowsAffected() == 0) {
        query.prepare(QStringLiteral("INSERT INTO Infos (Name, Value) VALUES ('Version', ?)"));
        query.addBindValue(number);
        query.exec();
    }
    int const version = AbstractDatabase::version(query);
    if (restamped)
        *restamped = keepsVersion(version, newer);
    return keepsVersion(version, newer) ? version : -2;
}

int stampRecent(QString const &plain, int release, bool newer, bool *restamped = nullptr)
{
    int version = -1;
    onFile(plain, [release, newer, restamped, &version](QSqlQuery &query) {
        version = stampRecent(query, release, newer, restamped);
    });
    return version;
}

// ---- The edited files

// Each release's file stays open on a connection of its own for the edits, so that SQLite reads its schema once
// rather than at every input: an input's edits run in one transaction there, the file as edited is taken from the
// connection's pages and the transaction is rolled back. Never destroyed, as the scratch folder.
std::vector<QSqlDatabase> *s_editConnections = nullptr;

QString editPath(size_t index) { return fuzz::scratchDir() + QStringLiteral("/edit-%1.sqlite").arg(index); }

QSqlDatabase &editConnection(size_t index)
{
    if (!s_editConnections)
        s_editConnections = new std::vector<QSqlDatabase>(s_templates.size());
    QSqlDatabase &db = s_editConnections->at(index);
    if (!db.isOpen()) {
        QString const name = QStringLiteral("fuzz-edit-%1").arg(index);
        if (!db.isValid()) {
            removeGroupFiles(editPath(index));
            fuzz::writeFile(editPath(index), s_templates.at(index).bytes);
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(editPath(index));
        }
        FUZZ_CHECK(db.open(), "a release's file opens for its edits");
    }
    return db;
}

// A release's file that may hold edits of an earlier input is written again.
void resetEditConnection(size_t index)
{
    QSqlDatabase &db = s_editConnections->at(index);
    QString const name = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    editConnection(index);
}

// The file of a release with the input's edits, and for the recent releases restamped when the edits left it naming
// none of them (with newer, when it names no newer version); returns its version as stampRecent does. The file is
// the one the edits would leave when each was committed on its own: a statement that fails is rolled back alone
// either way, and SQLite ends a transaction itself only on faults (memory, disk) that send the edits to a file of
// their own.
int editedFile(Template const &file, fuzz::Input &input, bool newer, QByteArray *bytes)
{
    bool const recent = s_kind == configurationfilefuzz::Releases::Recent;
    if (input.empty() && !newer) {
        *bytes = file.bytes;
        return file.version;
    }
    size_t const index = size_t(&file - s_templates.data());
    fuzz::Input const edits = input;
    QSqlDatabase &db = editConnection(index);
    int version = -1;
    bool taken = false;
    if (db.transaction()) {
        {
            QSqlQuery query(db);
            runEdits(query, file, input);
            version = AbstractDatabase::version(query);
            if (recent && !keepsVersion(version, newer))
                version = stampRecent(query, file.release, newer);
            query.finish();
        }
        taken = AbstractPhysicalDatabase::serializedImage(db, bytes);
        // A rollback that fails finds the transaction ended by SQLite: later edits may have reached the file.
        taken = db.rollback() && taken;
    }
    if (taken)
        return version;
    resetEditConnection(index);
    input = edits;
    fuzz::writeFile(s_plainPath, file.bytes);
    version = applyEdits(s_plainPath, file, input);
    if (recent && !keepsVersion(version, newer))
        version = stampRecent(s_plainPath, file.release, newer);
    *bytes = fuzz::readFile(s_plainPath);
    return version;
}

// Choices past the list take the last release: the current one for the recent releases, whose openings are the
// quickest.
Template const &chosenTemplate(uint8_t choice)
{
    return s_templates.at(choice < s_templates.size() ? choice : s_templates.size() - 1);
}

// The group file enciphered from a plain one in the form the database layer writes its groups back in, without
// compression: compressing each input cost more than deciphering it. The releases' files as written keep the
// compressed form of an export.
void encipher(QString const &plain)
{
    SimpleCrypt crypt(dbsecrets::configurationGroupKey());
    crypt.setCompressionMode(SimpleCrypt::CompressionNever);
    QByteArray const bytes = fuzz::readFile(plain);
    QByteArray const enciphered = crypt.encryptToByteArray(bytes);
    FUZZ_CHECK(!enciphered.isEmpty() || bytes.isEmpty(), "the plain file enciphers");
    fuzz::writeFile(s_encipheredPath, enciphered);
}

// True when the file opened.
bool run(fuzz::Input &input)
{
    uint8_t const mode = input.byte();
    bool const enciphered = mode & Enciphered;
    bool const recent = s_kind == configurationfilefuzz::Releases::Recent;
    bool const newer = recent && (mode & Newer);
    EncryptedConfig.set(enciphered);
    removeGroupFiles(s_plainPath);
    removeGroupFiles(s_encipheredPath);
    QString const path = enciphered ? s_encipheredPath : s_plainPath;
    // The release a raw file is stamped with when it names none of the recent ones: the current one first.
    int const stamp = s_releases.at(s_releases.size() - 1 - ((mode & StampBits) >> 4) % s_releases.size());

    int stored = -1;
    if ((mode & Edited) || !recent) {
        Template const &file = chosenTemplate(input.byte());
        if (enciphered && input.empty() && !newer) {
            // The release as written: its enciphered form is made once.
            fuzz::writeFile(s_encipheredPath, file.enciphered);
            return checkOpening(path, enciphered, file.version);
        }
        QByteArray bytes;
        stored = editedFile(file, input, newer, &bytes);
        fuzz::writeFile(s_plainPath, bytes);
    } else {
        QByteArray bytes = input.rest();
        bool const cipherBytes = enciphered && (mode & CipherBytes);
        if (!(mode & HeaderAsGiven) && !cipherBytes)
            mendHeader(bytes);
        if (cipherBytes) {
            fuzz::writeFile(s_encipheredPath, bytes);
            QString const plain = plainOf(s_encipheredPath, true);
            if (!plain.isEmpty()) {
                bool restamped = false;
                stored = stampRecent(plain, stamp, newer, &restamped);
                if (restamped)
                    encipher(plain);
            }
            if (stored == -2)
                return false;
            return checkOpening(path, enciphered, stored);
        }
        fuzz::writeFile(s_plainPath, bytes);
        stored = stampRecent(s_plainPath, stamp, newer);
    }
    if (stored == -2)
        return false;
    if (enciphered) {
        encipher(s_plainPath);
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

// Writes the seed input and runs it; a seed that must open and does not stops the writing.
void seed(QString const &folder, QString const &name, QByteArray const &bytes, bool mustOpen = false)
{
    fuzz::writeFile(folder + QLatin1Char('/') + name, bytes);
    fuzz::Input input(reinterpret_cast<uint8_t const *>(bytes.constData()), size_t(bytes.size()));
    bool const opened = run(input);
    if (mustOpen && !opened)
        std::fprintf(stderr, "seed %s: %s\n", qPrintable(name), qPrintable(s_manager->lastErrorString()));
    FUZZ_CHECK(opened || !mustOpen, "a seed file opens");
}

Template const &templateOf(int release)
{
    for (Template const &file : s_templates) {
        if (file.release == release)
            return file;
    }
    FUZZ_CHECK(false, "a known release");
    return s_templates.front();
}

// The files of the recent releases, whole and edited, and what the fuzzing found.
void writeRecentSeeds(QString const &folder)
{
    // The files as written open; what an edit does is left to the checks.
    for (int release : s_releases)
        seed(folder, QStringLiteral("file_%1").arg(releaseName(release)),
            QByteArray(1, '\0') + templateOf(release).bytes, true);
    seed(folder, QStringLiteral("enciphered_%1").arg(OlderConfigurationGroup::Release154),
        QByteArray(1, char(Enciphered)) + templateOf(OlderConfigurationGroup::Release154).bytes, true);
    QByteArray const flags("{\"appliedUpdates\":[\"12401\",\"13503\"]}");
    QByteArray const flagsOf1_24("{\"appliedUpdates\":[\"12113\",\"12401\"]}");
    // What the fuzzing found: update flags naming changes the file does not hold (1.24's, here on a 1.55 file),
    // and a one-byte file, which SQLite takes for a new database.
    seed(folder, QStringLiteral("finding_flags_claim_missing_changes"),
        QByteArray(1, char(Edited)) + char(1) + char(SetFlags) + '\0' + '\0' + char(flagsOf1_24.size()) + flagsOf1_24);
    seed(folder, QStringLiteral("finding_one_byte_file"), QByteArray("\xfc\x02", 2));
    // A file given a row of "Infos" with an empty name (enciphered): the update wrote the new version under the
    // version's name only, and the file still read as one of its old version.
    seed(folder, QStringLiteral("finding_version_row_without_name"),
        QByteArray("\x03\x00\x12\x00\x01\x00\x00\xf2\x06\x03\x00\x32\x30\x30\x12\x00\x38", 17));
    // A current file whose "Infos" row lost its name: the layer reads the version from the first row, whatever its
    // name, and the file opens (enciphered, a column dropped, every name in "Infos" emptied).
    seed(folder, QStringLiteral("infos_row_without_name"), QByteArray("\x9f?index"));
    for (size_t index = 0; index < s_templates.size(); ++index)
        seed(folder, QStringLiteral("edited_%1").arg(releaseName(s_templates.at(index).release)),
            QByteArray(1, char(Edited)) + char(index), true);
    struct Variant
    {
        char const *name;
        QByteArray edits;
    };
    Variant const variants[] = {
        { "enciphered", QByteArray() },
        { "flags", QByteArray(1, char(SetFlags)) + '\0' + '\0' + char(flags.size()) + flags },
        // Stamped 1.55 (the second release).
        { "version", QByteArray(1, char(SetVersion)) + '\0' + '\0' + '\1' },
        { "cell", QByteArray(1, char(SetCell)) + '\7' + '\1' + '\0' + '\4' + "{\"a\"" },
    };
    for (Variant const &variant : variants) {
        char const mode = char(Edited | (variant.edits.isEmpty() ? Enciphered : 0));
        for (size_t index = 0; index < s_templates.size(); ++index) {
            seed(folder,
                QStringLiteral("edited_%1_%2")
                    .arg(releaseName(s_templates.at(index).release), QLatin1String(variant.name)),
                QByteArray(1, mode) + char(index) + variant.edits, variant.edits.isEmpty());
        }
    }

    // A file of this release stamped newer, plain and enciphered: taken down, it opens. With update flags whose last
    // change that cannot be taken back is the newer one, the downgrade is refused.
    Template const &current = templateOf(ConfigurationSchema::Version);
    seed(folder, QStringLiteral("newer"), QByteArray(1, char(Newer)) + current.bytes, true);
    seed(folder, QStringLiteral("newer_enciphered"), QByteArray(1, char(Newer | Enciphered)) + current.bytes, true);
    QByteArray const unrevertable = QByteArrayLiteral("{\"appliedUpdates\":[\"12401\",\"13503\"],\"")
        + AbstractDatabase::SSDBUpgrade_LastUnrevertableUpdate.toUtf8() + "\":" + QByteArray::number(NewerVersion)
        + '}';
    QByteArray const refusedDowngrade = char(s_templates.size() - 1) + QByteArray(1, char(SetFlags)) + '\0' + '\0'
        + char(unrevertable.size()) + unrevertable;
    seed(folder, QStringLiteral("newer_refused"), char(Edited | Newer) + refusedDowngrade);
    seed(folder, QStringLiteral("newer_refused_enciphered"), char(Edited | Newer | Enciphered) + refusedDowngrade);

    // A file of 1.54 in the rollback-journal mode whose upgrade is refused, a column of a later release in the chain's
    // way: its upgrade ran on a working copy, and it is left byte for byte, its header too.
    Template const &oldest = templateOf(OlderConfigurationGroup::Release154);
    QByteArray edit;
    for (int table = 0; table < s_definition.size() && edit.isEmpty(); ++table) {
        TableShape const &defined = s_definition.at(table);
        auto const found = std::find_if(oldest.tables.cbegin(), oldest.tables.cend(),
            [&defined](TableShape const &held) { return held.name.compare(defined.name, Qt::CaseInsensitive) == 0; });
        if (found == oldest.tables.cend())
            continue;
        for (int column = 0; column < defined.columns.size() && edit.isEmpty(); ++column) {
            if (!found->columns.contains(defined.columns.at(column), Qt::CaseInsensitive))
                edit = QByteArray(1, char(ColumnInTheWay)) + '\0' + '\0' + char(table) + char(column);
        }
    }
    FUZZ_CHECK(!edit.isEmpty(), "a later release adds a column");
    fuzz::Input input(reinterpret_cast<uint8_t const *>(edit.constData()), size_t(edit.size()));
    QByteArray journal;
    editedFile(oldest, input, false, &journal);
    journal[18] = 1;
    journal[19] = 1;
    seed(folder, QStringLiteral("journal_refused_upgrade"), char(HeaderAsGiven) + journal);
}

// The files of the oldest releases as written, plain and enciphered, and a few row edits of them.
void writeOldSeeds(QString const &folder)
{
    for (size_t index = 0; index < s_templates.size(); ++index) {
        QString const name = releaseName(s_templates.at(index).release);
        seed(folder, QStringLiteral("edited_%1").arg(name), QByteArray(1, '\0') + char(index), true);
        seed(folder, QStringLiteral("enciphered_%1").arg(name), QByteArray(1, char(Enciphered)) + char(index), true);
    }
    // Edits by their place in the row edits: a cell, a new row, deleted rows.
    struct Variant
    {
        char const *name;
        int release; // the template's place
        QByteArray edits;
    };
    Variant const variants[] = {
        { "cell", 4, QByteArray(1, '\0') + '\7' + '\1' + '\0' + '\4' + "{\"a\"" },
        { "row", 2, QByteArray(1, '\1') + '\5' + '\0' + '\2' + "17" },
        { "deleted", 0, QByteArray(1, '\2') + '\3' + '\0' + '\1' },
        { "enciphered_cell", 5, QByteArray(1, '\0') + '\12' + '\2' + '\0' + '\xff' },
    };
    for (Variant const &variant : variants) {
        char const mode = QByteArray(variant.name).startsWith("enciphered") ? char(Enciphered) : '\0';
        seed(folder,
            QStringLiteral("edited_%1_%2")
                .arg(releaseName(s_templates.at(size_t(variant.release)).release), QLatin1String(variant.name)),
            QByteArray(1, mode) + char(variant.release) + variant.edits);
    }
}

} // namespace

namespace configurationfilefuzz {

void initialise(Releases releases)
{
    sqlitememory::install();
    fuzz::initialise();
    LogNode::instance();
    s_kind = releases;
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
    fuzz::writeSeedsIfAsked(releases == Releases::Recent ? writeRecentSeeds : writeOldSeeds);
}

void testOneInput(uint8_t const *data, size_t size)
{
    if (size == 0)
        return;
    fuzz::Input input(data, size);
    run(input);
}

} // namespace configurationfilefuzz
