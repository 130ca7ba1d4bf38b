// links: ZtCore1 ZtCore1TestCommon sqlite3
#include "ConfigurationGroupFixture.h"
#include "OlderConfigurationGroup.h"
#include "QtBenchmarkMain.h"
#include "configurationupgrader/ConfigurationSchema.h"
#include "configurationupgrader/ConfigurationUpgrader.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/ZtSqlQuery.h"
#include "envvar/EnvVars.h"

#include "Path.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QUuid>

#include <sqlite3.h>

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

} // namespace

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

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
