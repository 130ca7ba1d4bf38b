// links: ZtGui1 ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon
#include "LogTestHelpers.h"
#include "OlderConfigurationGroup.h"
#include "QtBenchmarkMain.h"
#include "TestGuiSettings.h"
#include "UpgradeBench.h"

#include "Path.h"
#include "configurationupgrader/ConfigurationUpgrader.h"
#include "database/ZtSqlQuery.h"
#include "guienvironment/GuiEnvironment.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// A file of an older release on a connection of its own; every run of a step is rolled back.
struct StepGroup : OlderReleaseFile
{
    StepGroup(int release, std::function<void(QSqlQuery &)> const &fill)
    {
        initTestPaths(dir);
        prepare(QStringLiteral("group.sqlite"), release, [&fill](QSqlDatabase &db) {
            QSqlQuery insert(db);
            for (int c : { 3, 8 })
                insert.exec(QStringLiteral("INSERT INTO Configuration (id_configuration, label, description) "
                                           "VALUES (%1, 'c', 'd')")
                                .arg(c));
            fill(insert);
        });
    }

    // Runs the step with foreign keys off in a transaction that is rolled back.
    bool run(std::function<bool(ZtSqlQuery &)> const &step) { return runRolledBack(connection, step, true); }
};

int const Beverages = 500;

// Ten pictures of about 200 KB (noise, 640 x 110, PNG), wider than the 512 limit, as Base64.
QList<QByteArray> const &pictures()
{
    static QList<QByteArray> const all = [] {
        QList<QByteArray> result;
        QRandomGenerator random(11);
        for (int i = 0; i < 10; ++i) {
            QImage image(640, 110, QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y) {
                auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    line[x] = 0xff000000u | (random.generate() & 0xffffffu);
            }
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            result.append(bytes.toBase64());
        }
        return result;
    }();
    return all;
}

void fillPictures(QSqlQuery &insert)
{
    insert.prepare(QStringLiteral("INSERT INTO Beverage (id_beverage, name, source, source_custom) VALUES (?, ?, ?, '')"));
    for (int i = 1; i <= Beverages; ++i) {
        insert.addBindValue(i);
        insert.addBindValue(QStringLiteral("Beverage %1").arg(i));
        insert.addBindValue(QString::fromLatin1(pictures().at(i % pictures().size())));
        insert.exec();
    }
}

// Step 1.20 from its picture pass (stored 1.20.02) in the GUI process: 500 beverages with 200 KB pictures
// scaled to 512 x 512 and written back, then the rest of the step.
void BM_PicturePass(benchmark::State &state)
{
    StepGroup group(12002, fillPictures);
    if (group.path.isEmpty()) {
        state.SkipWithError("no file");
        return;
    }
    TestGuiSettings settings;
    GuiEnvironment environment(HardwareEnvironment::NewFenzo, &settings);
    measure(state, [&group] {
        return group.run([](ZtSqlQuery &query) { return ConfigurationUpgrader::upgradeDatabaseTo120(query, 12002); });
    });
    state.counters["picture KiB"] = double(QByteArray::fromBase64(pictures().first()).size()) / 1024;
}
BENCHMARK(BM_PicturePass)->Unit(benchmark::kMillisecond);

// The anchor: decoding, scaling and re-encoding the same 500 pictures with QImage alone.
void BM_PicturePassAnchor(benchmark::State &state)
{
    measure(state, [] {
        for (int i = 1; i <= Beverages; ++i) {
            QImage const image = QImage::fromData(QByteArray::fromBase64(pictures().at(i % pictures().size())));
            QImage const scaled = image.scaled(512, 512, Qt::KeepAspectRatio, Qt::FastTransformation);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            if (image.isNull() || !scaled.save(&buffer, "PNG"))
                return false;
            benchmark::DoNotOptimize(bytes.toBase64());
        }
        return true;
    });
}
BENCHMARK(BM_PicturePassAnchor)->Unit(benchmark::kMillisecond);

// Step 1.17 on a 1.16 file: 500 beverages sharing 50 distinct video lists of three files, each beverage linked
// in two configurations, become playlists.
void BM_PlaylistBuilding(benchmark::State &state)
{
    StepGroup group(OlderConfigurationGroup::Release116, [](QSqlQuery &insert) {
        for (int i = 1; i <= Beverages; ++i) {
            int const list = i % 50;
            insert.exec(QStringLiteral("INSERT INTO Beverage (id_beverage, name, videos_playlist) VALUES (%1, 'b', "
                                       "'clip%2a.mp4;clip%2b.mp4;clip%2c.mp4')")
                            .arg(i)
                            .arg(list));
            for (int c : { 3, 8 })
                insert.exec(QStringLiteral("INSERT INTO Configuration_link_Beverage_link_Recipe (id_configuration, "
                                           "id_beverage, id_recipe) VALUES (%1, %2, 1)")
                                .arg(c)
                                .arg(i));
        }
    });
    if (group.path.isEmpty()) {
        state.SkipWithError("no file");
        return;
    }
    measure(state, [&group] {
        return group.run([](ZtSqlQuery &query) {
            return ConfigurationUpgrader::upgradeDatabaseTo117(query, OlderConfigurationGroup::Release116);
        });
    });
}
BENCHMARK(BM_PlaylistBuilding)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
