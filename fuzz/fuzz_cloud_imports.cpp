// links: ZtBridge1 ZtCore1
// sources: ../src/LibZtCore/tests/common/ConfigurationManagerFixture.cpp
// sources: ../src/LibZtCore/tests/common/ConfigurationGroupFixture.cpp
// sources: ../src/LibZtCore/tests/common/TestCoreEnvironment.cpp
// sources: ../src/LibZtCore/tests/common/TestCoreSettings.cpp
// sources: ../src/LibZtTools/tests/common/LogLineCatcher.cpp
// sources: ../src/LibZtHardware/tests/common/TestHardware.cpp
// max_len: 131072
// The files the cloud services hand over for import, taken by the Nimbex accessor as its readers take them: a
// configuration group (the configuration manager's check and import, after the accessor's delay) or a complete
// backup (the backup manager's check, then its import on the worker thread once the request is confirmed).
//
// Input: a selector byte (bit 0: 0 a configuration group, 1 a complete backup; bit 1: the file is placed outside
// the download folders, bit 2: a link in the download folder leads to it), then the file's bytes.
// Checks: a file outside the download folders, or reached through a link out of them, is refused at once and
// nothing is scheduled; a refused file (by the folder check or by the reader, at the request or at the delayed
// import) imports nothing: the configuration-groups folder keeps its files, and no file appears or changes
// outside the download folders.
// ZT_FUZZ_WRITE_SEEDS=<folder> writes the seed inputs (the tests' fixture group, enciphered, with its placements,
// and a damaged one) and exits.

#include "FuzzSupport.h"

#include "ConfigurationGroupFixture.h"
#include "ConfigurationManagerFixture.h"

#include "BackupManager.h"
#include "Path.h"
#include "TimerScale.h"
#include "bridge/NimbexProperties.h"
#include "bridge/connectivity/Nimbex.h"
#include "bridge/utils/CloudImportFolders.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QMap>

#include <functional>

namespace {

using Files = QMap<QString, QByteArray>;

struct Target
{
    ConfigurationManagerFixture fixture;
    bridge::connectivity::Nimbex *nimbex = nullptr;
    bridge::utils::CloudImportFolders folders;
    int notUpdated = 0;
    int backupNotUpdated = 0;
    int finished = 0;
    bool lastFinished = false;

    Target()
    {
        TimerScale::setFactor(0.001);
        FUZZ_CHECK(
            fixture.manager()->setConfigurationGroup(fixture.folder() + fixture.addGroup(QStringLiteral("Cafe"))),
            "fixture group opens");
        folders = bridge::utils::cloudImportFolders();
        for (QString const &folder : folders.configurationGroupFolders() + folders.completeBackupFolders())
            QDir().mkpath(folder);
        nimbex = new bridge::connectivity::Nimbex(nullptr);
        QObject::connect(nimbex, &kio::connectivity::Nimbex::configurationGroupNotUpdated, [this] { ++notUpdated; });
        QObject::connect(nimbex, &kio::connectivity::Nimbex::completeBackupNotUpdated, [this] { ++backupNotUpdated; });
        QObject::connect(gCoreEnv->backupManager(), &BackupManager::importRequested, gCoreEnv->backupManager(),
            &BackupManager::emitImportBackup);
    }
};

// Every file of the machine's tree but the download folders, the temporary folder and the open group's journal.
Files machineFiles()
{
    Files files;
    QString const root = QDir::cleanPath(path->rootFolderPath());
    QString const software = QDir::cleanPath(Path::instance()->softwarePath());
    QString const temporary = QDir::cleanPath(Path::instance()->tempPath());
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString const file = QDir::cleanPath(it.next());
        if (file.startsWith(software + QLatin1Char('/')) || file.startsWith(temporary + QLatin1Char('/'))
            || file.endsWith(QLatin1String("-wal")) || file.endsWith(QLatin1String("-shm"))
            || file.endsWith(QLatin1String("-journal")) || file.endsWith(QLatin1String(".ini")))
            continue;
        files.insert(file, QCryptographicHash::hash(fuzz::readFile(file), QCryptographicHash::Sha1));
    }
    return files;
}

void waitFor(std::function<bool()> const &done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void writeSeeds(QString const &folder)
{
    Target target;
    ConfigurationGroupFixture group;
    group.loadable = true;
    // The machine's own model, so that the manager takes it.
    group.modelName = target.fixture.environment()->databaseModelName();
    QTemporaryDir work;
    QByteArray const enciphered = fuzz::readFile(group.build(work.path(), QStringLiteral("Seed"), true).enciphered);
    for (char selector : { '\x00', '\x02', '\x04' })
        fuzz::writeFile(folder + QStringLiteral("/group_%1").arg(int(selector)), QByteArray(1, selector) + enciphered);
    QByteArray damaged = enciphered;
    for (int i = 64; i < damaged.size(); i += 97)
        damaged[i] = char(damaged.at(i) ^ 0x33);
    fuzz::writeFile(folder + QStringLiteral("/group_damaged"), QByteArray(1, '\x00') + damaged);
    fuzz::writeFile(folder + QStringLiteral("/backup_small"), QByteArray(1, '\x01') + enciphered.left(2048));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    fuzz::initialise();
    fuzz::writeSeedsIfAsked(writeSeeds);
    static Target *target = new Target; // lives as long as the process
    fuzz::Input input(data, size);
    uint8_t const selector = input.byte();
    bool const backup = selector & 1;
    bool const outside = selector & 2;
    bool const linked = selector & 4;
    QByteArray const bytes = input.rest();

    QString const fileName = backup ? QStringLiteral("Cloud.completeBackup")
                                    : QStringLiteral("Cloud.") + ConfigurationGroup::EncryptedFileSuffix;
    QString const downloads = backup ? target->folders.completeBackup : target->folders.configurationGroup;
    QString const elsewhere = fuzz::scratchDir() + QLatin1Char('/');
    QString const written = (outside || linked ? elsewhere : downloads) + fileName;
    QFile::remove(downloads + fileName);
    QFile::remove(elsewhere + fileName);
    fuzz::writeFile(written, bytes);
    QString handed = written;
    if (linked) {
        handed = downloads + fileName;
        FUZZ_CHECK(QFile::link(written, handed), "link made");
    }

    Files const before = machineFiles();
    QStringList const groupsBefore = QDir(target->fixture.folder()).entryList(QDir::Files, QDir::Name);
    bool refused = false;
    if (backup) {
        int const refusals = target->backupNotUpdated;
        bool completed = false;
        bool succeeded = false;
        QMetaObject::Connection const done = QObject::connect(gCoreEnv->backupManager(),
            &BackupManager::operationCompleted, [&completed, &succeeded](bool success, QString const &) {
                completed = true;
                succeeded = success;
            });
        target->nimbex->importBackup(handed);
        refused = target->backupNotUpdated > refusals;
        if (outside || linked)
            FUZZ_CHECK(refused, "a backup out of the download folders is refused at once");
        if (!refused) {
            waitFor([&completed] { return completed; }, 60000);
            FUZZ_CHECK(completed, "an accepted import completes");
            refused = !succeeded;
        }
        QObject::disconnect(done);
    } else {
        int const refusals = target->notUpdated;
        int const finished = target->finished;
        QMetaObject::Connection const done = QObject::connect(bridge::qml::NimbexProperties::instance(),
            &bridge::qml::NimbexProperties::configGroupImportFinished, [&](bool succeeded) {
                ++target->finished;
                target->lastFinished = succeeded;
            });
        target->nimbex->importConfigurationGroup(handed);
        refused = target->notUpdated > refusals;
        if (outside || linked)
            FUZZ_CHECK(refused, "a group out of the download folders is refused at once");
        if (!refused) {
            waitFor([&] { return target->finished > finished; }, 30000);
            FUZZ_CHECK(target->finished == finished + 1, "an accepted group is imported once");
            refused = !target->lastFinished;
        } else {
            QCoreApplication::processEvents();
            waitFor([] { return false; }, 5);
            FUZZ_CHECK(target->finished == finished, "a refused group schedules nothing");
        }
        QObject::disconnect(done);
        // Whatever the import did, the fixture group is current again for the next input.
        target->fixture.manager()->setConfigurationGroup(target->fixture.folder() + QStringLiteral("Cafe.sqlite"));
    }
    if (refused) {
        if (!backup)
            FUZZ_CHECK(QDir(target->fixture.folder()).entryList(QDir::Files, QDir::Name) == groupsBefore,
                "a refused group adds no group file");
        FUZZ_CHECK(machineFiles() == before, "a refused file changes nothing outside the download folders");
    } else if (!backup) {
        // An imported group is removed again, so that every input meets the same machine.
        for (QString const &file : QDir(target->fixture.folder()).entryList(QDir::Files, QDir::Name)) {
            if (!groupsBefore.contains(file))
                QFile::remove(target->fixture.folder() + file);
        }
    }
    QFile::remove(handed);
    QFile::remove(written);
    return 0;
}
