#pragma once

#include "BenchMemory.h"
#include "OlderConfigurationGroup.h"

#include "database/ZtSqlQuery.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

// Runs a step on the connection in a transaction that is rolled back, so every iteration starts from the same file.
inline bool runRolledBack(QString const &connection, std::function<bool(ZtSqlQuery &)> const &step, bool foreignKeysOff)
{
    QSqlDatabase db = QSqlDatabase::database(connection);
    if (foreignKeysOff)
        QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db.transaction();
    bool ok = false;
    {
        ZtSqlQuery query(db, "bench");
        ok = step(query);
    }
    db.rollback();
    return ok;
}

// Times the run and counts the growth of the peak resident size; a failed run ends the benchmark.
template <typename Run> void measure(benchmark::State &state, Run const &run)
{
    long peak = 0;
    for (auto _ : state) {
        resetPeak();
        long const before = statusKiB("VmRSS");
        if (!run()) {
            state.SkipWithError("the run failed");
            return;
        }
        peak = std::max(peak, statusKiB("VmHWM") - before);
    }
    state.counters["peak growth KiB"] = double(peak);
}

// A file of an older release in a folder of its own, on a connection of its own.
struct OlderReleaseFile
{
    QTemporaryDir dir;
    QString path; // empty until the file is written and filled
    QString connection = QUuid::createUuid().toString();

    OlderReleaseFile() = default;
    OlderReleaseFile(OlderReleaseFile const &) = delete;
    OlderReleaseFile &operator=(OlderReleaseFile const &) = delete;
    ~OlderReleaseFile() { QSqlDatabase::removeDatabase(connection); }

    // Writes the release's file under the name, opens it and fills it in one transaction.
    bool prepare(QString const &name, int release, std::function<void(QSqlDatabase &)> const &fill)
    {
        QString const file = dir.filePath(name);
        if (!OlderConfigurationGroup::write(file, release, {}))
            return false;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        if (!db.open())
            return false;
        db.transaction();
        fill(db);
        db.commit();
        path = file;
        return true;
    }
};
