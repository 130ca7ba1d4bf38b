// links: ZtKio1 ZtTools1 Qt5::Sql
// sources: ../src/RadOrOvoviz/src/bridge/persistence/FileDownloadsLogRows.cpp
// sources: ../src/RadOrOvoviz/src/bridge/persistence/ObjectDownloadsLogRows.cpp
// sources: ../src/RadOrOvoviz/src/bridge/persistence/RemoteRequestsRows.cpp
// sources: ../src/RadOrOvoviz/src/bridge/persistence/UtilEncoding.cpp
// max_len: 4096
// The bridge's stored remote requests, file downloads and object downloads, read back from rows of an
// SQLite table as the bridge finds them.
//
// Input: a table byte (0: file downloads, 1: object downloads, 2: remote requests), then the row's columns
// without "id", separated by 0x1f; a column "NULL" is stored as NULL, any other is stored as its text (the
// column's affinity makes numbers of numeric texts).
// Checks: a row the bridge reads (a stored enumeration without counterpart refuses it) is written back
// through the bridge's own mapping, and that row reads as the same entry and maps to the same columns.
// ZT_FUZZ_WRITE_SEEDS=<folder> writes the seed inputs (the unit tests' rows) and exits.

#include "FuzzSupport.h"

#include "bridge/persistence/FileDownloadsLog.h"
#include "bridge/persistence/ObjectDownloadsLog.h"
#include "bridge/persistence/RemoteRequests.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <stdexcept>

namespace {

struct Table
{
    char const *name;
    QStringList columns;
    char const *create;
};

Table const kTables[] = {
    { "Connectivity_File_Download",
        { "uuid", "status", "source", "start", "end", "file_uuid", "file_url", "file_destination", "file_size",
            "file_type", "chunk_size", "chunks_states", "consumed_credits", "credit_size" },
        "CREATE TABLE Connectivity_File_Download (id INTEGER PRIMARY KEY AUTOINCREMENT, uuid VARCHAR(36), status "
        "INTEGER NOT NULL, source INTEGER NOT NULL, start INTEGER NOT NULL, \"end\" INTEGER NOT NULL, file_uuid "
        "VARCHAR(36) NOT NULL, file_url TEXT NOT NULL, file_destination TEXT NOT NULL, file_size INTEGER NOT NULL, "
        "file_type INTEGER NOT NULL, chunk_size INTEGER NOT NULL, chunks_states TEXT NOT NULL, consumed_credits "
        "INTEGER NOT NULL, credit_size INTEGER NOT NULL)" },
    { "Connectivity_Object_Download", { "status", "source", "object_uuid", "object_type", "files", "data" },
        "CREATE TABLE Connectivity_Object_Download (id INTEGER PRIMARY KEY AUTOINCREMENT, status INTEGER NOT NULL, "
        "source INTEGER NOT NULL, object_uuid VARCHAR(36) NOT NULL, object_type INTEGER NOT NULL, files TEXT NOT "
        "NULL, data TEXT NOT NULL)" },
    { "Connectivity_Requests", { "delivery_id", "status", "type" },
        "CREATE TABLE Connectivity_Requests (id INTEGER PRIMARY KEY AUTOINCREMENT, delivery_id VARCHAR(36) NOT NULL, "
        "status INTEGER NOT NULL, type VARCHAR(36) NOT NULL)" },
};

QSqlDatabase database()
{
    static bool opened = false;
    if (!opened) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        FUZZ_CHECK(db.open(), "in-memory database opens");
        for (Table const &table : kTables) {
            QSqlQuery query(db);
            FUZZ_CHECK(query.exec(QString::fromLatin1(table.create)), "table created");
        }
        opened = true;
    }
    return QSqlDatabase::database(QStringLiteral("fuzz"), false);
}

// Inserts one row of column values; its id, or -1 when SQLite refuses it (a NOT NULL column given NULL).
qint64 insert(Table const &table, QMap<QString, QVariant> const &values)
{
    QStringList names;
    QStringList bindings;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names.append(QLatin1Char('"') + it.key() + QLatin1Char('"'));
        bindings.append(QStringLiteral("?"));
    }
    QSqlQuery query(database());
    FUZZ_CHECK(query.prepare(
                   QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(QLatin1String(table.name), names.join(QLatin1Char(',')), bindings.join(QLatin1Char(',')))),
        "insert prepared");
    for (QVariant const &value : values)
        query.addBindValue(value);
    return query.exec() ? query.lastInsertId().toLongLong() : -1;
}

template <typename Read> bool readRow(Table const &table, qint64 id, Read read)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(QLatin1String(table.name)));
    query.addBindValue(id);
    FUZZ_CHECK(query.exec() && query.next(), "the row inserted is read");
    read(query);
    return true;
}

// Reads the row, writes the entry back through the mapping, reads that row: the entry and its columns agree.
template <typename Log> void roundTrip(Table const &table, qint64 id)
{
    using Entry = decltype(Log::extractRow(std::declval<QSqlQuery const &>()));
    Entry first;
    try {
        readRow(table, id, [&first](QSqlQuery const &query) { first = Log::extractRow(query); });
    } catch (std::invalid_argument const &) {
        // A stored enumeration without counterpart: the whole query refuses the row.
        return;
    }
    QMap<QString, QVariant> const written = Log::updateMap(first);
    qint64 const copy = insert(table, written);
    FUZZ_CHECK(copy >= 0, "what the bridge writes is stored");
    Entry second;
    readRow(table, copy, [&second](QSqlQuery const &query) { second = Log::extractRow(query); });
    QMap<QString, QVariant> const rewritten = Log::updateMap(second);
    FUZZ_CHECK(rewritten == written, "writing what was read gives the same row");
}

void clear()
{
    for (Table const &table : kTables) {
        QSqlQuery query(database());
        query.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table.name)));
    }
}

QByteArray seed(int table, QList<QByteArray> const &columns)
{
    QByteArray out(1, char(table));
    for (int i = 0; i < columns.size(); ++i)
        out += (i ? QByteArray(1, '\x1f') : QByteArray()) + columns.at(i);
    return out;
}

void writeSeeds(QString const &folder)
{
    QList<QPair<QString, QByteArray>> const seeds {
        { "file_full",
            seed(0,
                { "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0", "1", "2", "1767225600123", "1767225700456", "file-uuid-1",
                    "https://cloud.example.org/files/recipe set.zip?v=2", "/var/zt/downloads/recipe set.zip",
                    "123456789012", "9", "65536", "[3,-200,255]", "-1", "4096" }) },
        { "file_markers", seed(0, { "NULL", "0", "0", "0", "0", "f", "", "", "-1", "3", "0", "[3,-3,0]", "0", "0" }) },
        { "file_damaged_chunks", seed(0, { "", "1", "1", "5", "6", "f", "u", "d", "7", "6", "1", "[3,", "1", "1" }) },
        { "file_bad_type", seed(0, { "u", "1", "1", "5", "6", "f", "u", "d", "7", "11", "1", "[]", "1", "1" }) },
        { "object_package",
            seed(1,
                { "0", "1", "pkg", "10",
                    "[{\"data\":{\"hash\":\"a-hash\"},\"destination\":\"/var/zt/objects/a.bin\",\"file-id\":\"a\","
                    "\"file-size\":10,\"file-type\":2,\"type\":\"file\",\"url\":\"https://cloud.example.org/"
                    "objects/a.bin\"},{\"download\":77,\"type\":\"object\"}]",
                    "{\"label\":\"pkg\",\"n\":3}" }) },
        { "object_untyped",
            seed(1,
                { "1", "1", "m", "2",
                    "[{\"file-id\":\"untyped\",\"file-type\":0},{\"type\":\"bundle\",\"download\":5},{\"type\":7},"
                    "42,{\"type\":\"object\",\"download\":4294967297}]",
                    "not json" }) },
        { "object_no_size", seed(1, { "0", "1", "fw", "5", "[{\"file-size\":-1,\"file-type\":1}]", "{}" }) },
        { "request_open", seed(2, { "delivery--1", "-1", "reboot" }) },
        { "request_done", seed(2, { "delivery-2", "2", "done" }) },
    };
    for (auto const &entry : seeds)
        fuzz::writeFile(folder + QLatin1Char('/') + entry.first, entry.second);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    fuzz::writeSeedsIfAsked(writeSeeds);
    database();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    fuzz::Input input(data, size);
    int const which = input.byte() % 3;
    Table const &table = kTables[which];
    QList<QByteArray> const fields = input.rest().split('\x1f');
    QMap<QString, QVariant> values;
    for (int i = 0; i < table.columns.size(); ++i) {
        QByteArray const field = fields.value(i);
        values.insert(
            table.columns.at(i), field == "NULL" ? QVariant(QVariant::String) : QVariant(QString::fromUtf8(field)));
    }
    clear();
    qint64 const id = insert(table, values);
    if (id < 0)
        return 0;
    if (which == 0)
        roundTrip<bridge::persistence::FileDownloadsLog>(table, id);
    else if (which == 1)
        roundTrip<bridge::persistence::ObjectDownloadsLog>(table, id);
    else
        roundTrip<bridge::persistence::RemoteRequests>(table, id);
    return 0;
}
