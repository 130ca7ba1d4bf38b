// links: ZtCore1 ZtCore1TestCommon sqlite3
#include "BaseConfigurationGroup.h"
#include "BenchMemory.h"
#include "ConfigurationGroupFixture.h"
#include "OlderConfigurationGroup.h"
#include "QtBenchmarkMain.h"
#include "UpgradeBench.h"
#include "configuration/ConfigurationManager.h"
#include "configurationupgrader/ConfigurationSchema.h"
#include "configurationupgrader/ConfigurationUpgrader.h"
#include "database/AbstractDatabase.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/ZtSqlQuery.h"
#include "envvar/EnvVars.h"

#include "Path.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// The fixture group with a catalogue of 200 products, written once per run.
QString const &upToDateGroup()
{
    static QTemporaryDir dir;
    static QString const path = [] {
        ConfigurationGroupFixture fixture;
        fixture.products = 200;
        return fixture.build(dir.path(), QStringLiteral("bench")).plain;
    }();
    return path;
}

int traceStatement(unsigned, void *context, void *statement, void *)
{
    char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
    if (sql && QByteArray(sql).contains("DBUpgradeFlags") && QByteArray(sql).trimmed().toUpper().startsWith("SELECT"))
        ++*static_cast<int *>(context);
    sqlite3_free(sql);
    return 0;
}

// A file of release 1.46 with two configurations and their filters, the pictures in the installation folders.
struct OlderGroup
{
    QTemporaryDir dir;
    QString path;

    explicit OlderGroup(int filters)
    {
        Path::instance()->setSystemRoot(dir.filePath(QStringLiteral("system")));
        Path::instance()->init(dir.filePath(QStringLiteral("app/bin")), QStringLiteral("default"), QString());
        QString const resources = Path::instance()->databaseResourcesPath() + QStringLiteral("/14901");
        QDir().mkpath(resources);
        QDir().mkpath(Path::instance()->imagesFolderPath());
        QStringList rows { QStringLiteral("INSERT INTO Configuration (id_configuration, label, description) VALUES "
                                          "(3, 'a', 'b'), (8, 'c', 'd')") };
        for (int configuration : { 3, 8 }) {
            QStringList items;
            for (int i = 0; i < filters / 2; ++i) {
                QString const name = QStringLiteral("f%1_%2.png").arg(configuration).arg(i);
                bool const resource = i % 2 == 0;
                QString const folder = resource ? resources : Path::instance()->imagesFolderPath();
                QImage image(48, 48, QImage::Format_RGB32);
                image.fill(QColor::fromHsv(i % 360, 200, 200));
                image.save(folder + QLatin1Char('/') + name, "PNG");
                items.append(QStringLiteral("{\"name\":\"F%1\",\"image\":\"%2%3\",\"position\":%4,\"property\":%1}")
                                 .arg(i)
                                 .arg(resource ? QStringLiteral("qrc:/images/") : QString(), name)
                                 .arg(i % 3 == 0 ? 0 : i + 1));
            }
            rows.append(QStringLiteral("INSERT INTO Json_Persistent_Settings (module, data, id_configuration) VALUES "
                                       "('Database:ProductFilterSettings', '{\"ProductFilters\":[%1]}', %2)")
                            .arg(items.join(QLatin1Char(',')))
                            .arg(configuration));
        }
        QString const file = dir.filePath(QStringLiteral("release146.sqlite"));
        if (OlderConfigurationGroup::write(file, OlderConfigurationGroup::Release146, rows))
            path = file;
    }
};

// A file of an older release with a catalogue: products with Base64 pictures of the given size, category
// pictures and playlists named by recipe links and screen savers; the given updates left unflagged.
struct CatalogueGroup : OlderReleaseFile
{
    QList<QByteArray> decoded; // the pictures' bytes, for the anchor

    CatalogueGroup(
        int release, int products, int pictureBytes, int categories, int playlists, QStringList const &unflagged)
    {
        QRandomGenerator random(42);
        auto picture = [&]() {
            QByteArray bytes(pictureBytes, Qt::Uninitialized);
            random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), pictureBytes / 4);
            decoded.append(bytes);
            return bytes.toBase64();
        };
        bool const written = prepare(QStringLiteral("catalogue.sqlite"), release, [&](QSqlDatabase &db) {
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("INSERT INTO Product (id_product, type, data, source) VALUES (?, ?, ?, ?)"));
            for (int i = 1; i <= products; ++i) {
                insert.addBindValue(i);
                insert.addBindValue(1);
                insert.addBindValue(i % 2 ? QByteArray("{\"product\":{\"name\":\"P\"}}")
                                          : QByteArray("{\"product\":{\"selection_number\":7}}"));
                insert.addBindValue(pictureBytes > 0 ? picture() : QByteArray());
                insert.exec();
            }
            insert.prepare(QStringLiteral("INSERT INTO Product_Category (product_category_id, image) VALUES (?, ?)"));
            for (int i = 1; i <= categories; ++i) {
                insert.addBindValue(i);
                insert.addBindValue(picture());
                insert.exec();
            }
            for (int i = 1; i <= playlists; ++i) {
                insert.exec(
                    QStringLiteral("INSERT INTO Playlist (id_playlist, type_flag) VALUES (%1, %2)").arg(i).arg(i % 8));
                insert.exec(QStringLiteral("INSERT INTO Configuration_link_Beverage_link_Recipe (id_configuration, "
                                           "id_product, id_playlist) VALUES (1, %1, %2)")
                                .arg(i)
                                .arg(i % 3 ? i : -1));
                if (i % 10 == 0)
                    insert.exec(QStringLiteral("INSERT INTO ScreenSaver (id_playlist) VALUES (%1)").arg(i));
            }
        });
        if (!written)
            return;
        QSqlDatabase db = QSqlDatabase::database(connection);
        ZtSqlQuery query(db, "bench");
        QStringList ids = AbstractDatabase::loadUpdateList(query);
        for (QString const &id : unflagged)
            ids.removeAll(id);
        if (!AbstractDatabase::saveUpdateList(query, ids))
            path.clear(); // no catalogue: the benchmark is told
    }

    // Runs a step in a transaction that is rolled back, so every iteration starts from the same file.
    bool run(bool (*step)(ZtSqlQuery &)) { return runRolledBack(connection, step, false); }
};

// A file of release 1.20 with 10 configurations and beverages with Base64 pictures, each linked to every
// configuration and priced in it, or a file of 1.35.03 with the given number of product prices.
struct SplitGroup : OlderReleaseFile
{
    SplitGroup(int release, int beverages, int pictureBytes, int configurations, int prices)
    {
        prepare(QStringLiteral("split.sqlite"), release, [&](QSqlDatabase &db) {
            bool const before121 = release < 12100;
            QRandomGenerator random(7);
            QSqlQuery insert(db);
            for (int c = 1; c <= configurations; ++c)
                insert.exec(QStringLiteral("INSERT INTO Configuration (id_configuration, label, description) "
                                           "VALUES (%1, 'c', 'd')")
                                .arg(c));
            insert.prepare(QStringLiteral("INSERT INTO Beverage (id_beverage, name, source, source_custom, "
                                          "jug_enabled, jug_default_value, stop_feature) "
                                          "VALUES (?, ?, ?, '', 1, 0, 1)"));
            for (int i = 1; i <= beverages; ++i) {
                QByteArray bytes(pictureBytes, Qt::Uninitialized);
                random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), pictureBytes / 4);
                insert.addBindValue(i);
                insert.addBindValue(QStringLiteral("Beverage %1").arg(i));
                insert.addBindValue(bytes.toBase64());
                insert.exec();
            }
            QString const product = before121 ? QStringLiteral("id_beverage") : QStringLiteral("id_product");
            QString const table = before121 ? QStringLiteral("Beverage_Price") : QStringLiteral("Product_Price");
            for (int c = 1; c <= configurations; ++c) {
                insert.exec(QStringLiteral("INSERT INTO Configuration_link_Beverage_link_Recipe (id_configuration, %1) "
                                           "SELECT %2, id_beverage FROM Beverage")
                                .arg(product)
                                .arg(c));
            }
            insert.prepare(QStringLiteral("INSERT INTO %1 (id_configuration, %2, price, payment_type, user_group, "
                                          "time_band, price_list, executive_line) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(table, product));
            for (int i = 0; i < prices; ++i) {
                for (int value :
                    { 1 + i % configurations, 1 + i % qMax(1, beverages), 100 + i, i % 4, i % 5, i % 6, i % 7, i % 3 })
                    insert.addBindValue(value);
                insert.exec();
            }
        });
    }

    // Runs the function with foreign keys off in a transaction that is rolled back.
    bool run(std::function<bool(ZtSqlQuery &)> const &step) { return runRolledBack(connection, step, true); }

    // The SQLite C library's own copy of the statements, in a transaction that is rolled back.
    bool anchor(char const *statements)
    {
        QSqlDatabase db = QSqlDatabase::database(connection);
        sqlite3 *handle = *static_cast<sqlite3 *const *>(db.driver()->handle().data());
        bool ok = sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK
            && sqlite3_exec(handle, statements, nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        return ok;
    }
};

} // namespace

// Step 1.21 on a 1.20 file: 500 beverages with 200 KB pictures become products, 10 configurations.
static void BM_ProductSplit(benchmark::State &state)
{
    SplitGroup group(OlderConfigurationGroup::Release120, 500, 200 * 1024, 10, 0);
    if (group.path.isEmpty()) {
        state.SkipWithError("no file");
        return;
    }
    measure(state, [&group] {
        return group.run([](ZtSqlQuery &query) {
            return ConfigurationUpgrader::upgradeDatabaseTo121(query, OlderConfigurationGroup::Release120);
        });
    });
}
BENCHMARK(BM_ProductSplit)->Unit(benchmark::kMillisecond);

// The anchor: the SQLite C library copies the same beverage rows into a product table.
static void BM_ProductSplitAnchor(benchmark::State &state)
{
    SplitGroup group(OlderConfigurationGroup::Release120, 500, 200 * 1024, 10, 0);
    measure(state, [&group] {
        return group.anchor("CREATE TABLE Copied (id_product INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER NOT NULL, "
                            "data TEXT, source BLOB, source_custom BLOB); INSERT INTO Copied SELECT id_beverage, 1, "
                            "name, source, source_custom FROM Beverage");
    });
}
BENCHMARK(BM_ProductSplitAnchor)->Unit(benchmark::kMillisecond);

// "13504" on a 1.35.03 file with 20000 product prices.
static void BM_PriceRebuild(benchmark::State &state)
{
    SplitGroup group(OlderConfigurationGroup::Release13503, 0, 0, 10, 20000);
    if (group.path.isEmpty()) {
        state.SkipWithError("no file");
        return;
    }
    measure(state, [&group] { return group.run(&ConfigurationUpgrader::upgradeDatabaseTo13504); });
}
BENCHMARK(BM_PriceRebuild)->Unit(benchmark::kMillisecond);

// The anchor: the SQLite C library copies the same price rows into a new table.
static void BM_PriceRebuildAnchor(benchmark::State &state)
{
    SplitGroup group(OlderConfigurationGroup::Release13503, 0, 0, 10, 20000);
    measure(state, [&group] {
        return group.anchor("CREATE TABLE Copied AS SELECT * FROM Product_Price; CREATE TABLE CopiedGlobal AS "
                            "SELECT * FROM Global_Price");
    });
}
BENCHMARK(BM_PriceRebuildAnchor)->Unit(benchmark::kMillisecond);

// The chain on an up-to-date file: every step finds its work done. Counts the reads of the update flags.
static void BM_ChainOnUpToDateFile(benchmark::State &state)
{
    if (upToDateGroup().isEmpty()) {
        state.SkipWithError("no fixture");
        return;
    }
    QString const connection = QUuid::createUuid().toString();
    int reads = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(upToDateGroup());
        db.open();
        auto *handle = *static_cast<sqlite3 *const *>(db.driver()->handle().data());
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, traceStatement, &reads);
        ZtSqlQuery query(db, "bench");
        int runs = 0;
        for (auto _ : state) {
            db.transaction();
            if (!ConfigurationUpgrader::upgradeDatabase(query, ConfigurationSchema::Version)) {
                state.SkipWithError("the chain failed");
                break;
            }
            db.rollback();
            ++runs;
        }
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        state.counters["flag reads per run"] = runs ? double(reads) / runs : 0;
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}
BENCHMARK(BM_ChainOnUpToDateFile)->Unit(benchmark::kMillisecond);

namespace {

// A file written before 1.13: 10 configurations, 500 beverages with pictures of the given size (Base64 in
// Beverage.source) and a price each.
struct EarliestGroup
{
    QTemporaryDir dir;
    QString path;
    qint64 pictureBytes = 0;

    EarliestGroup(int configurations, int beverages, int pictureSize)
    {
        using baseconfigurationgroup::insertRow;
        QStringList rows;
        for (int c = 1; c <= configurations; ++c) {
            int const id = 10 * c + 3;
            rows << insertRow(QStringLiteral("Configuration"),
                { { QStringLiteral("id_configuration"), QString::number(id) },
                    { QStringLiteral("label"), QStringLiteral("'c%1'").arg(c) },
                    { QStringLiteral("description"), QStringLiteral("'d'") },
                    { QStringLiteral("id_settings"), QString::number(id) },
                    { QStringLiteral("id_physical_machine"), QString::number(id) },
                    { QStringLiteral("id_machine_settings"), QString::number(id) } })
                 << insertRow(
                        QStringLiteral("General_Settings"), { { QStringLiteral("id_settings"), QString::number(id) } })
                 << insertRow(QStringLiteral("Physical_Machine"),
                        { { QStringLiteral("id_physical_machine"), QString::number(id) } })
                 << insertRow(QStringLiteral("Machine_Settings"),
                        { { QStringLiteral("id_machine_settings"), QString::number(id) } });
        }
        QString const file = dir.filePath(QStringLiteral("earliest.sqlite"));
        if (!baseconfigurationgroup::write(file, 0, rows))
            return;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("earliest"));
        {
            db.setDatabaseName(file);
            db.open();
            db.transaction();
            QSqlQuery insert(db);
            insert.prepare(
                QStringLiteral("INSERT INTO Beverage (id_beverage, name, source, id_recipe) VALUES (?, ?, ?, NULL)"));
            QSqlQuery price(db);
            price.prepare(QStringLiteral("INSERT INTO Price (id_beverage, standard_coin) VALUES (?, ?)"));
            QRandomGenerator random(42);
            for (int b = 1; b <= beverages; ++b) {
                QByteArray bytes(pictureSize, Qt::Uninitialized);
                for (char &byte : bytes)
                    byte = char(random.bounded(256));
                pictureBytes += bytes.size();
                insert.addBindValue(b);
                insert.addBindValue(QStringLiteral("b%1").arg(b));
                insert.addBindValue(bytes.toBase64());
                price.addBindValue(b);
                price.addBindValue(100 + b);
                if (!insert.exec() || !price.exec())
                    return;
            }
            insert.finish();
            price.finish();
            db.commit();
            db.close();
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("earliest"));
        path = file;
    }
};

EarliestGroup &earliestGroup()
{
    static EarliestGroup group(10, 500, 200 * 1024);
    return group;
}

} // namespace

// The first opening of a file written before 1.13 (500 beverages with 200 KB pictures, 10 configurations):
// the whole chain. The peak memory is set against the pictures' volume.
static void BM_UpgradeBeforeRelease113(benchmark::State &state)
{
    EarliestGroup &group = earliestGroup();
    if (group.path.isEmpty()) {
        state.SkipWithError("no file written before 1.13");
        return;
    }
    QString const copy = group.dir.filePath(QStringLiteral("copy.sqlite"));
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(copy);
        QFile::copy(group.path, copy);
        resetPeak();
        long const before = statusKiB("VmRSS");
        state.ResumeTiming();
        ConfigurationGroupDatabase db;
        if (!db.open(copy, AbstractDatabase::MustExist)) {
            state.SkipWithError("the upgrade failed");
            return;
        }
        peak = std::max(peak, statusKiB("VmHWM") - before);
    }
    state.counters["peak growth KiB"] = double(peak);
    state.counters["pictures KiB"] = double(group.pictureBytes / 1024);
}
BENCHMARK(BM_UpgradeBeforeRelease113)->Unit(benchmark::kMillisecond)->Iterations(2);

// The anchor: the SQLite C library reading every row of every table of the same file.
static void BM_UpgradeBeforeRelease113Anchor(benchmark::State &state)
{
    EarliestGroup &group = earliestGroup();
    for (auto _ : state) {
        sqlite3 *handle = nullptr;
        sqlite3_open_v2(group.path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
        QStringList tables;
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(handle, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            tables.append(QString::fromUtf8(reinterpret_cast<char const *>(sqlite3_column_text(statement, 0))));
        sqlite3_finalize(statement);
        qint64 bytes = 0;
        for (QString const &table : tables) {
            QByteArray const select = "SELECT * FROM \"" + table.toUtf8() + "\"";
            sqlite3_prepare_v2(handle, select.constData(), -1, &statement, nullptr);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                for (int i = 0; i < sqlite3_column_count(statement); ++i)
                    bytes += sqlite3_column_bytes(statement, i);
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(handle);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_UpgradeBeforeRelease113Anchor)->Unit(benchmark::kMillisecond);

namespace {

sqlite3_stmt *prepared(sqlite3 *handle, char const *sql)
{
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    return statement;
}

// Hashes every non-empty Base64 picture the select yields (id, picture) and hands it on with its hash.
template <typename Write> bool hashPictures(sqlite3_stmt *select, Write const &write)
{
    while (sqlite3_step(select) == SQLITE_ROW) {
        int const size = sqlite3_column_bytes(select, 1);
        auto const *text = static_cast<char const *>(sqlite3_column_blob(select, 1));
        if (size == 0)
            continue;
        QByteArray const decoded = QByteArray::fromBase64(QByteArray::fromRawData(text, size));
        QByteArray const hash = QCryptographicHash::hash(decoded, QCryptographicHash::Sha1).toHex();
        if (!write(sqlite3_column_int64(select, 0), text, size, hash))
            return false;
    }
    return true;
}

} // namespace

// The honest anchor: the SQLite C library reading every picture of a copy of the same file, decoding and hashing it
// and writing picture and hash once into a new table, in one committed transaction.
static void BM_UpgradeBeforeRelease113PictureAnchor(benchmark::State &state)
{
    EarliestGroup &group = earliestGroup();
    QString const copy = group.dir.filePath(QStringLiteral("anchor.sqlite"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(copy);
        QFile::copy(group.path, copy);
        state.ResumeTiming();
        sqlite3 *handle = nullptr;
        sqlite3_open_v2(copy.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(handle, "BEGIN; CREATE TABLE Pictures (id INTEGER PRIMARY KEY, picture BLOB, hash TEXT)", nullptr,
            nullptr, nullptr);
        sqlite3_stmt *select = prepared(handle, "SELECT id_beverage, source FROM Beverage");
        sqlite3_stmt *insert = prepared(handle, "INSERT INTO Pictures (id, picture, hash) VALUES (?, ?, ?)");
        bool const ok
            = hashPictures(select, [insert](sqlite3_int64 id, char const *text, int size, QByteArray const &hash) {
                  sqlite3_bind_int64(insert, 1, id);
                  sqlite3_bind_blob(insert, 2, text, size, SQLITE_STATIC);
                  sqlite3_bind_text(insert, 3, hash.constData(), hash.size(), SQLITE_STATIC);
                  bool const done = sqlite3_step(insert) == SQLITE_DONE;
                  sqlite3_reset(insert);
                  return done;
              });
        sqlite3_finalize(select);
        sqlite3_finalize(insert);
        if (!ok || sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(handle);
            state.SkipWithError("the anchor failed");
            return;
        }
        sqlite3_close(handle);
    }
}
BENCHMARK(BM_UpgradeBeforeRelease113PictureAnchor)->Unit(benchmark::kMillisecond);

namespace {

// The time of each step of the chain on a copy of the file, every step in one transaction, on a connection in
// write-ahead-log mode with synchronous FULL (an upgrade in place) or with the journal in memory and synchronous off
// (a working copy); the commit is counted apart. The steps that take at least the given milliseconds are reported.
// As the driver's run, the steps go through it, each timed apart ("run" is the rest of it: the flags and the journal's
// rows it writes); otherwise they are called one after the other.
void measureSteps(
    benchmark::State &state, QString const &file, QString const &copy, bool workingCopy, double least, bool asRun)
{
    QMap<QString, double> milliseconds;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (char const *suffix : { "", "-wal", "-shm", "-journal" })
            QFile::remove(copy + QLatin1String(suffix));
        QFile::copy(file, copy);
        state.ResumeTiming();
        QString const name = QUuid::createUuid().toString();
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(copy);
            db.open();
            QSqlQuery pragmas(db);
            for (QString const &pragma : workingCopy ? QStringList { QStringLiteral("PRAGMA journal_mode=MEMORY"),
                                             QStringLiteral("PRAGMA synchronous=OFF") }
                                                     : QStringList { QStringLiteral("PRAGMA synchronous=FULL"),
                                                         QStringLiteral("PRAGMA journal_mode=WAL") })
                pragmas.exec(pragma);
            pragmas.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
            pragmas.finish();
            db.transaction();
            {
                ZtSqlQuery query(db, "bench");
                ok = true;
                QElapsedTimer timer;
                if (asRun) {
                    QList<ConfigurationUpgrader::Step> timed;
                    for (ConfigurationUpgrader::Step const &step : ConfigurationUpgrader::steps()) {
                        timed.append({ step.name, step.failureText, [&milliseconds, step](ZtSqlQuery &q, int version) {
                                          QElapsedTimer stepTimer;
                                          stepTimer.start();
                                          bool const done = step.run(q, version);
                                          milliseconds[step.name] += stepTimer.nsecsElapsed() / 1e6;
                                          milliseconds[QStringLiteral("run")] -= stepTimer.nsecsElapsed() / 1e6;
                                          return done;
                                      } });
                    }
                    timer.start();
                    ok = ConfigurationUpgrader::runSteps(query, 0, timed);
                    milliseconds[QStringLiteral("run")] += timer.nsecsElapsed() / 1e6;
                } else {
                    for (ConfigurationUpgrader::Step const &step : ConfigurationUpgrader::steps()) {
                        timer.start();
                        ok = step.run(query, 0);
                        milliseconds[step.name] += timer.nsecsElapsed() / 1e6;
                        if (!ok)
                            break;
                    }
                }
            }
            QElapsedTimer timer;
            timer.start();
            ok = db.commit() && ok;
            db.close();
            milliseconds[QStringLiteral("commit")] += timer.nsecsElapsed() / 1e6;
        }
        QSqlDatabase::removeDatabase(name);
        if (!ok) {
            state.SkipWithError("the chain failed");
            return;
        }
        ++runs;
    }
    for (auto it = milliseconds.cbegin(); it != milliseconds.cend(); ++it) {
        if (it.value() / runs >= least)
            state.counters[it.key().toStdString()] = it.value() / runs;
    }
}

} // namespace

// The time of each step of the chain on a copy of the same file: in place (0) or on a working copy (1).
static void BM_UpgradeBeforeRelease113Steps(benchmark::State &state)
{
    EarliestGroup &group = earliestGroup();
    measureSteps(state, group.path, group.dir.filePath(QStringLiteral("steps.sqlite")), state.range(0) == 1, 1, false);
}
BENCHMARK(BM_UpgradeBeforeRelease113Steps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// Re-opening the upgraded file: every step finds its work done.
static void BM_ReopenAfterRelease113(benchmark::State &state)
{
    EarliestGroup &group = earliestGroup();
    QString const upgraded = group.dir.filePath(QStringLiteral("upgraded.sqlite"));
    if (!QFile::exists(upgraded)) {
        QFile::copy(group.path, upgraded);
        ConfigurationGroupDatabase db;
        if (!db.open(upgraded, AbstractDatabase::MustExist)) {
            state.SkipWithError("the upgrade failed");
            return;
        }
    }
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    for (auto _ : state) {
        ConfigurationGroupDatabase db;
        if (!db.open(upgraded, AbstractDatabase::MustExist)) {
            state.SkipWithError("the opening failed");
            return;
        }
    }
}
BENCHMARK(BM_ReopenAfterRelease113)->Unit(benchmark::kMillisecond);

// Opening a file of release 1.46 with 200 filters and their pictures: the whole upgrade to 1.56.
static void BM_UpgradeRelease146(benchmark::State &state)
{
    OlderGroup group(200);
    if (group.path.isEmpty()) {
        state.SkipWithError("no file of release 1.46");
        return;
    }
    QString const copy = group.dir.filePath(QStringLiteral("copy.sqlite"));
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(copy);
        QFile::copy(group.path, copy);
        state.ResumeTiming();
        ConfigurationGroupDatabase db;
        if (!db.open(copy, AbstractDatabase::MustExist)) {
            state.SkipWithError("the upgrade failed");
            return;
        }
    }
}
BENCHMARK(BM_UpgradeRelease146)->Unit(benchmark::kMillisecond);

// The anchor: the SQLite C library reading the same filter rows and picture files' rows of the upgraded file.
static void BM_SqliteReadsFilterRows(benchmark::State &state)
{
    OlderGroup group(200);
    if (group.path.isEmpty()) {
        state.SkipWithError("no file of release 1.46");
        return;
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(group.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open");
        sqlite3_close(db);
        return;
    }
    for (auto _ : state) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM Json_Persistent_Settings", -1, &statement, nullptr);
        int64_t bytes = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            bytes += sqlite3_column_bytes(statement, 1);
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(bytes);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_SqliteReadsFilterRows)->Unit(benchmark::kMillisecond);

// "14609": SHA-1 of 500 product pictures of 200 KB and 50 category pictures; peak memory of the step.
static void BM_PictureHashes(benchmark::State &state)
{
    CatalogueGroup group(OlderConfigurationGroup::Release146, 500, 200 * 1024, 50, 0, { QStringLiteral("14609") });
    if (group.path.isEmpty()) {
        state.SkipWithError("no catalogue");
        return;
    }
    long peak = 0;
    for (auto _ : state) {
        resetPeak();
        long const before = statusKiB("VmRSS");
        if (!group.run(&ConfigurationUpgrader::upgradeDatabaseTo146)) {
            state.SkipWithError("the step failed");
            return;
        }
        peak = std::max(peak, statusKiB("VmHWM") - before);
    }
    state.counters["peak growth KiB"] = double(peak);
}
BENCHMARK(BM_PictureHashes)->Unit(benchmark::kMillisecond);

// The anchor: SHA-1 of the same decoded bytes, without the database.
static void BM_PictureHashesAnchor(benchmark::State &state)
{
    CatalogueGroup group(OlderConfigurationGroup::Release146, 500, 200 * 1024, 50, 0, {});
    for (auto _ : state) {
        for (QByteArray const &bytes : qAsConst(group.decoded))
            benchmark::DoNotOptimize(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
    }
}
BENCHMARK(BM_PictureHashesAnchor)->Unit(benchmark::kMillisecond);

// The honest anchor: the SQLite C library reading the same pictures, decoding and hashing them and writing each hash
// into its row, in a transaction that is rolled back as the step's is.
static void BM_PictureHashesSqliteAnchor(benchmark::State &state)
{
    CatalogueGroup group(OlderConfigurationGroup::Release146, 500, 200 * 1024, 50, 0, {});
    QSqlDatabase db = QSqlDatabase::database(group.connection);
    sqlite3 *handle = *static_cast<sqlite3 *const *>(db.driver()->handle().data());
    for (auto _ : state) {
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        bool ok = true;
        static char const *const statements[][2] = {
            { "SELECT product_category_id, image FROM Product_Category",
                "UPDATE Product_Category SET image_hash = ? WHERE product_category_id = ?" },
            { "SELECT id_product, source FROM Product", "UPDATE Product SET source_hash = ? WHERE id_product = ?" },
        };
        for (auto const &table : statements) {
            sqlite3_stmt *select = prepared(handle, table[0]);
            sqlite3_stmt *update = prepared(handle, table[1]);
            ok = hashPictures(select, [update](sqlite3_int64 id, char const *, int, QByteArray const &hash) {
                sqlite3_bind_text(update, 1, hash.constData(), hash.size(), SQLITE_STATIC);
                sqlite3_bind_int64(update, 2, id);
                bool const done = sqlite3_step(update) == SQLITE_DONE;
                sqlite3_reset(update);
                return done;
            }) && ok;
            sqlite3_finalize(select);
            sqlite3_finalize(update);
        }
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        if (!ok) {
            state.SkipWithError("the anchor failed");
            return;
        }
    }
}
BENCHMARK(BM_PictureHashesSqliteAnchor)->Unit(benchmark::kMillisecond);

// "14605": playlist roles over 500 products and 100 playlists.
static void BM_PlaylistRoles(benchmark::State &state)
{
    CatalogueGroup group(OlderConfigurationGroup::Release146, 500, 0, 0, 100, { QStringLiteral("14605") });
    for (auto _ : state) {
        if (!group.run(&ConfigurationUpgrader::upgradeDatabaseTo146)) {
            state.SkipWithError("the step failed");
            return;
        }
    }
}
BENCHMARK(BM_PlaylistRoles)->Unit(benchmark::kMillisecond);

// Step 1.45 with "14502" (selection numbers) on a file of release 1.44 with 500 products and 100 playlists.
static void BM_SelectionNumbers(benchmark::State &state)
{
    CatalogueGroup group(14400, 500, 0, 0, 100, {});
    for (auto _ : state) {
        if (!group.run(&ConfigurationUpgrader::upgradeDatabaseTo145)) {
            state.SkipWithError("the step failed");
            return;
        }
    }
}
BENCHMARK(BM_SelectionNumbers)->Unit(benchmark::kMillisecond);

// A program root in the folder and the oldest seed file written in it; empty, with the benchmark told, on failure.
static QString stageOldestSeed(QTemporaryDir const &dir, benchmark::State &state)
{
    Path::instance()->setSystemRoot(dir.filePath(QStringLiteral("system")));
    Path::instance()->init(dir.filePath(QStringLiteral("app/bin")), QStringLiteral("default"), QString());
    QString const source = dir.filePath(QStringLiteral("base.sqlite"));
    QString error;
    if (!baseconfigurationgroup::write(
            source, baseconfigurationgroup::NoVersion, baseconfigurationgroup::catalogue(), &error)) {
        state.SkipWithError(qPrintable(error));
        return QString();
    }
    return source;
}

// The oldest file of the fuzzing seeds (written before 1.13, the base catalogue, no version row) opened through the
// configuration manager: the whole chain, then the group's checks. The group leaves before the next copy.
static void BM_ManagerOpensOldestSeed(benchmark::State &state)
{
    QTemporaryDir dir;
    QString const source = stageOldestSeed(dir, state);
    if (source.isEmpty())
        return;
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    ConfigurationManager manager;
    manager.setConfigurationGroupsFolderPath(dir.filePath(QStringLiteral("groups")));
    QString const copy = dir.filePath(QStringLiteral("groups/group.sqlite"));
    for (auto _ : state) {
        state.PauseTiming();
        for (char const *suffix : { "", "-wal", "-shm" })
            QFile::remove(copy + QLatin1String(suffix));
        QFile::copy(source, copy);
        state.ResumeTiming();
        if (!manager.setConfigurationGroup(copy)) {
            state.SkipWithError(qPrintable(manager.lastErrorString()));
            return;
        }
        state.PauseTiming();
        manager.resetConfigurationGroup();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ManagerOpensOldestSeed)->Unit(benchmark::kMillisecond);

// The time of each step of the chain on the oldest seed, in the driver's run on a working copy's connection (the
// steps, the rest of the run and the commit that take a tenth of a millisecond or more).
static void BM_OldestSeedSteps(benchmark::State &state)
{
    QTemporaryDir dir;
    QString const source = stageOldestSeed(dir, state);
    if (source.isEmpty())
        return;
    measureSteps(state, source, dir.filePath(QStringLiteral("steps.sqlite")), true, 0.1, true);
}
BENCHMARK(BM_OldestSeedSteps)->Unit(benchmark::kMillisecond);

namespace {

// The schema changes each open connection runs, recorded by a trace that every new connection gets, and those of
// the connections closed since (a later connection may get the address of a closed one).
QMap<sqlite3 *, QList<QByteArray>> s_schemaChanges;
QList<QList<QByteArray>> s_closedSchemaChanges;

int recordSchemaChange(unsigned event, void *, void *statement, void *text)
{
    if (event == SQLITE_TRACE_CLOSE) {
        s_closedSchemaChanges.append(s_schemaChanges.take(static_cast<sqlite3 *>(statement)));
        return 0;
    }
    QByteArray const sql = QByteArray(static_cast<char const *>(text)).trimmed();
    QByteArray const upper = sql.left(32).toUpper();
    for (char const *kind : { "ALTER ", "CREATE ", "DROP ", "PRAGMA LEGACY_ALTER_TABLE=" }) {
        if (upper.startsWith(kind)) {
            s_schemaChanges[sqlite3_db_handle(static_cast<sqlite3_stmt *>(statement))].append(sql);
            break;
        }
    }
    return 0;
}

int traceNewConnection(sqlite3 *handle, char const **, void const *)
{
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT | SQLITE_TRACE_CLOSE, recordSchemaChange, nullptr);
    return SQLITE_OK;
}

// The schema changes of one opening of the oldest seed through the manager, in their order: those of the
// connection that ran the most of them (the upgrade's).
QList<QByteArray> oldestSeedSchemaChanges(QString const &source, QString const &groups)
{
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    QString const copy = groups + QStringLiteral("/group.sqlite");
    QDir().mkpath(groups);
    QFile::copy(source, copy);
    s_schemaChanges.clear();
    s_closedSchemaChanges.clear();
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceNewConnection));
    {
        ConfigurationManager manager;
        manager.setConfigurationGroupsFolderPath(groups);
        manager.setConfigurationGroup(copy);
        manager.resetConfigurationGroup();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(traceNewConnection));
    QList<QByteArray> changes;
    for (QList<QByteArray> const &list : s_closedSchemaChanges + s_schemaChanges.values()) {
        if (list.size() > changes.size())
            changes = list;
    }
    return changes;
}

// The recorded schema changes run by the SQLite C library in one transaction that is rolled back; the number
// refused.
int replaySchemaChanges(sqlite3 *handle, QList<QByteArray> const &changes)
{
    sqlite3_exec(handle, "PRAGMA foreign_keys=OFF; BEGIN", nullptr, nullptr, nullptr);
    int refused = 0;
    for (QByteArray const &change : changes) {
        if (sqlite3_exec(handle, change.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            ++refused;
    }
    sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    return refused;
}

// The file the replays run on, opened by the SQLite C library; null, with the benchmark told, when it cannot be.
sqlite3 *openForReplay(QString const &source, benchmark::State &state)
{
    sqlite3 *handle = nullptr;
    if (sqlite3_open_v2(source.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        return handle;
    state.SkipWithError("cannot open");
    sqlite3_close(handle);
    return nullptr;
}

// The oldest seed staged in the folder (its path in source) and the schema changes of its opening, recorded by an
// opening of a copy in the folder's subfolder named; empty, with the benchmark told, on failure.
QList<QByteArray> stagedSchemaChanges(
    QTemporaryDir const &dir, QString const &recording, benchmark::State &state, QString *source)
{
    *source = stageOldestSeed(dir, state);
    if (source->isEmpty())
        return {};
    QList<QByteArray> const changes = oldestSeedSchemaChanges(*source, dir.filePath(recording));
    if (changes.isEmpty())
        state.SkipWithError("no schema change recorded");
    return changes;
}

} // namespace

// The anchor: the SQLite C library running only the schema changes of that opening on the same file, in one
// transaction that is rolled back. SQLite reads the whole schema again after each added column and each renamed
// table; this is the part of the opening that no caching above SQLite can take away.
static void BM_ManagerOpensOldestSeedSchemaChanges(benchmark::State &state)
{
    QTemporaryDir dir;
    QString source;
    QList<QByteArray> const changes = stagedSchemaChanges(dir, QStringLiteral("groups"), state, &source);
    if (changes.isEmpty())
        return;
    sqlite3 *const handle = openForReplay(source, state);
    if (!handle)
        return;
    int refused = 0;
    for (auto _ : state)
        refused = replaySchemaChanges(handle, changes);
    sqlite3_close(handle);
    state.counters["schema changes"] = double(changes.size());
    state.counters["refused"] = double(refused);
}
BENCHMARK(BM_ManagerOpensOldestSeedSchemaChanges)->Unit(benchmark::kMillisecond);

// The opening and its anchor paired: each iteration runs one opening of a fresh copy through the manager and one
// replay of its schema changes, each timed apart, so that a noisy machine slows both alike. The counters give the
// means and medians in milliseconds and their ratios.
static void BM_ManagerOpensOldestSeedRatio(benchmark::State &state)
{
    QTemporaryDir dir;
    QString source;
    QList<QByteArray> const changes = stagedSchemaChanges(dir, QStringLiteral("recorded"), state, &source);
    if (changes.isEmpty())
        return;
    sqlite3 *const handle = openForReplay(source, state);
    if (!handle)
        return;
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    ConfigurationManager manager;
    manager.setConfigurationGroupsFolderPath(dir.filePath(QStringLiteral("groups")));
    QDir().mkpath(dir.filePath(QStringLiteral("groups")));
    QString const copy = dir.filePath(QStringLiteral("groups/group.sqlite"));
    using Clock = std::chrono::steady_clock;
    auto milliseconds
        = [](Clock::duration elapsed) { return std::chrono::duration<double, std::milli>(elapsed).count(); };
    std::vector<double> openings;
    std::vector<double> anchors;
    for (auto _ : state) {
        for (char const *suffix : { "", "-wal", "-shm" })
            QFile::remove(copy + QLatin1String(suffix));
        QFile::copy(source, copy);
        Clock::time_point const opened = Clock::now();
        if (!manager.setConfigurationGroup(copy)) {
            state.SkipWithError(qPrintable(manager.lastErrorString()));
            break;
        }
        openings.push_back(milliseconds(Clock::now() - opened));
        manager.resetConfigurationGroup();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Clock::time_point const replayed = Clock::now();
        replaySchemaChanges(handle, changes);
        anchors.push_back(milliseconds(Clock::now() - replayed));
    }
    sqlite3_close(handle);
    if (openings.empty() || openings.size() != anchors.size())
        return;
    auto mean = [](std::vector<double> const &values) {
        return std::accumulate(values.cbegin(), values.cend(), 0.0) / double(values.size());
    };
    auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        std::size_t const middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    };
    state.counters["opening ms"] = mean(openings);
    state.counters["anchor ms"] = mean(anchors);
    state.counters["ratio"] = mean(openings) / mean(anchors);
    state.counters["opening median ms"] = median(openings);
    state.counters["anchor median ms"] = median(anchors);
    state.counters["median ratio"] = median(openings) / median(anchors);
}
BENCHMARK(BM_ManagerOpensOldestSeedRatio)->Unit(benchmark::kMillisecond)->Iterations(20);

namespace {

// The statements of the traced connections by kind (the first word, with the pragma's name, the kind of change of
// an ALTER, or sqlite_master for its reads): how many ran, the milliseconds from their first step to their end, and
// the milliseconds since the statement before ended (the caller's work in between and this one's preparation).
struct StatementKind
{
    double milliseconds = 0;
    double before = 0;
    int count = 0;
};
QMap<QByteArray, StatementKind> s_statementKinds;
std::chrono::steady_clock::time_point s_lastEnd;
std::chrono::steady_clock::time_point s_stepStart;
double s_gap = 0;

QByteArray statementKind(QByteArray const &sql)
{
    QList<QByteArray> const words = sql.simplified().toUpper().split(' ');
    QByteArray kind = words.value(0);
    if (kind == "PRAGMA")
        kind += ' ' + words.value(1).split('(').value(0).split('=').value(0);
    else if (sql.contains("sqlite_master"))
        kind += " sqlite_master";
    else if (kind == "ALTER")
        kind += ' ' + words.value(3);
    return kind;
}

int profileStatement(unsigned event, void *, void *statement, void *)
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point const now = Clock::now();
    if (event == SQLITE_TRACE_STMT) {
        if (s_lastEnd != Clock::time_point())
            s_gap = std::chrono::duration<double, std::milli>(now - s_lastEnd).count();
        s_stepStart = now;
        return 0;
    }
    if (event != SQLITE_TRACE_PROFILE)
        return 0;
    StatementKind &entry = s_statementKinds[statementKind(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)))];
    entry.milliseconds += std::chrono::duration<double, std::milli>(now - s_stepStart).count();
    entry.before += std::exchange(s_gap, 0.0);
    ++entry.count;
    s_lastEnd = now;
    return 0;
}

int profileNewConnection(sqlite3 *handle, char const **, void const *)
{
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, profileStatement, nullptr);
    return SQLITE_OK;
}

} // namespace

// The statements of one opening of the oldest seed by kind, and those of the anchor's replay of its schema changes
// ("anchor ..."), per opening: where the opening's time goes besides the schema changes themselves.
static void BM_ManagerOpensOldestSeedStatements(benchmark::State &state)
{
    QTemporaryDir dir;
    QString const source = stageOldestSeed(dir, state);
    if (source.isEmpty())
        return;
    QList<QByteArray> const changes = oldestSeedSchemaChanges(source, dir.filePath(QStringLiteral("recorded")));
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    ConfigurationManager manager;
    manager.setConfigurationGroupsFolderPath(dir.filePath(QStringLiteral("groups")));
    QDir().mkpath(dir.filePath(QStringLiteral("groups")));
    QString const copy = dir.filePath(QStringLiteral("groups/group.sqlite"));
    s_statementKinds.clear();
    s_lastEnd = {};
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(profileNewConnection));
    int openings = 0;
    for (auto _ : state) {
        for (char const *suffix : { "", "-wal", "-shm" })
            QFile::remove(copy + QLatin1String(suffix));
        QFile::copy(source, copy);
        if (!manager.setConfigurationGroup(copy)) {
            state.SkipWithError(qPrintable(manager.lastErrorString()));
            break;
        }
        manager.resetConfigurationGroup();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ++openings;
    }
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(profileNewConnection));
    if (openings == 0)
        return;
    QMap<QByteArray, StatementKind> const opened = std::exchange(s_statementKinds, {});
    sqlite3 *handle = nullptr;
    if (sqlite3_open_v2(source.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, profileStatement, nullptr);
        s_lastEnd = {};
        for (int i = 0; i < openings; ++i)
            replaySchemaChanges(handle, changes);
    }
    sqlite3_close(handle);
    QMap<QByteArray, StatementKind> const replayed = std::exchange(s_statementKinds, {});
    auto report = [&state, openings](QMap<QByteArray, StatementKind> const &kinds, QByteArray const &prefix) {
        for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) {
            std::string const name = (prefix + it.key()).toStdString();
            state.counters[name + " n"] = double(it.value().count) / openings;
            state.counters[name + " ms"] = it.value().milliseconds / openings;
            state.counters[name + " before ms"] = it.value().before / openings;
        }
    };
    report(opened, QByteArray());
    report(replayed, "anchor ");
}
BENCHMARK(BM_ManagerOpensOldestSeedStatements)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
