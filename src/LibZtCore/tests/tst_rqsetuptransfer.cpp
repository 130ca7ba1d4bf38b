/*
 * Moves a setup block between a scripted slave and a temporary folder through
 * RemoteRqSetupManager, and checks signals, files, results and the guard timer. An export takes
 * two steps: exportSetup() fetches the block over the link, then saveSetup() writes it to disk,
 * and the sequence timer stays active in between. An import is one call that reads a file and
 * sends it, and it ends when the slave reports completion. SetupRecorder turns the manager's
 * signals into lines that can be compared. Time-out tests shorten the timers through the static
 * TimerScale factor, which init() and cleanup() set back to 1.
 */
#include "LogCatcher.h"
#include "ScriptedSlaveMachine.h"
#include "SlaveLink.h"
#include "TestCoreEnvironment.h"

#include "multimachines/DataTransmissionManager.h"
#include "multimachines/RemoteRqSetupManager.h"

#include "LogLevel.h"
#include "TimerScale.h"

#include "canbus/CanZt.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace MultiMachines;

namespace {

constexpr int SlaveAddress = 1313;
constexpr char const *SetupName = "2026-12-31-10-00-00_RQSetup.stp";

// A file that can't be opened gives the same empty array as an empty file, so the result is
// meaningful when compared with content that is not empty, as the tests here do.
QByteArray readAll(QString const &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True when the file opened and write() accepted the full length. The file is closed on return,
// before the manager reads it.
bool writeAll(QString const &path, QByteArray const &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The manager's signals in order: "<signal> <value> <message>", progress apart.
class SetupRecorder : public QObject
{
public:
    explicit SetupRecorder(RemoteRqSetupManager *manager)
    {
        // Makes one slot for each signal name, so the four signals with a value and a message
        // share the same formatting. The name is kept as a pointer, which is fine for the string
        // literals passed in.
        auto record = [this](char const *name) {
            return [this, name](int value, QString const &message) {
                events.append(QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(value).arg(message));
            };
        };
        // The recorder is the context object of the connections, so they end with it when a test's
        // local recorder goes out of scope.
        connect(manager, &RemoteRqSetupManager::rqExportStarted, this, record("exportStarted"));
        connect(manager, &RemoteRqSetupManager::rqExportCompleted, this, record("exportCompleted"));
        connect(manager, &RemoteRqSetupManager::rqImportStarted, this, record("importStarted"));
        connect(manager, &RemoteRqSetupManager::rqImportCompleted, this, record("importCompleted"));
        connect(manager, &RemoteRqSetupManager::communicationError, this,
            [this]() { events.append(QStringLiteral("communicationError")); });
        connect(manager, &RemoteRqSetupManager::updatePercentageDataReceived, this,
            [this](int value) { received.append(value); });
        connect(manager, &RemoteRqSetupManager::updatePercentageDataTransmitted, this,
            [this](int value) { transmitted.append(value); });
    }

    QStringList events;
    // Progress is kept out of the events, so that the order of start and completion can be
    // compared without the percentages in between.
    QList<int> received;
    QList<int> transmitted;
};

// The number is the signal's value: 0 on a start or a failure, 1 on a success. Lines are compared
// whole, so each text must match the manager's message letter for letter.
QString const exportStarted = QStringLiteral("exportStarted 0 Rq Slave machine Setup export in progress");
QString const exportDone = QStringLiteral("exportCompleted 1 Rq Slave machine exported successully");
QString const exportFailed = QStringLiteral("exportCompleted 0 Failed");
QString const importStarted = QStringLiteral("importStarted 0 Rq Slave machine Setup import in progress");
QString const importDone = QStringLiteral("importCompleted 1 Rq Slave machine imported successully");
QString const importFailed = QStringLiteral("importCompleted 0 Failed");

} // namespace

// An RQ slave's setup to a file and back, over the CAN link of a scripted slave.
class TestRqSetupTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void exportThenSave();
    void refusedExport();
    void noSetupWithinTheLimit();
    void saveRefusals_data();
    void saveRefusals();
    void importWithProgress();
    void importRefusals_data();
    void importRefusals();
    void completionAfterTheTimeout();
    void strayCompletionIgnored();

private:
    // A finished export holding the slave's setup, not yet saved.
    void exportSetup();

    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<SlaveLink> m_link;
    ScriptedSlaveMachine *m_slave = nullptr;
    std::unique_ptr<RemoteRqSetupManager> m_manager;
    // A new folder for each test, removed with its files when cleanup() resets it.
    std::unique_ptr<QTemporaryDir> m_folder;
    // The 700 bytes the slave hands out on an export, kept to compare with the saved file.
    QByteArray m_setup;
};

void TestRqSetupTransfer::initTestCase()
{
    CoreEnvironmentOptions options;
    options.createModules = false;
    m_core = std::make_unique<CoreEnvironmentFixture>(options);
}

void TestRqSetupTransfer::init()
{
    TimerScale::setFactor(1);
    m_link = std::make_unique<SlaveLink>();
    m_slave = &m_link->addSlave(SlaveAddress);
    QVERIFY(m_link->open());
    m_setup = ScriptedSlaveMachine::pattern(700, 21);
    // The block type is named from the slave's side: it sends its setup for an export and receives
    // one, as ReceiveSetup, for an import.
    m_slave->setBlock(SendSetup, m_setup);
    m_manager = std::make_unique<RemoteRqSetupManager>(CanZt::ChannelFirstSlaveMachine);
    m_manager->setRemoteMachineAddress(SlaveAddress);
    m_manager->connectToCanBus();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestRqSetupTransfer::cleanup()
{
    m_manager.reset();
    m_slave = nullptr;
    m_link.reset();
    m_folder.reset();
    TimerScale::setFactor(1);
}

void TestRqSetupTransfer::cleanupTestCase() { m_core.reset(); }

// A failed check in here returns from this helper alone, not from the test that called it. Callers
// therefore test currentTestFailed() before they go on.
void TestRqSetupTransfer::exportSetup()
{
    SetupRecorder recorder(m_manager.get());
    // Starts with some text to show that a successful start empties the error string.
    // importSetup() differs and leaves the string as it was.
    QString error = QStringLiteral("earlier");
    QVERIFY(m_manager->exportSetup(m_folder->path(), QLatin1String(SetupName), error));
    QCOMPARE(error, QString());
    QTRY_COMPARE(recorder.events, (QStringList { exportStarted, exportDone }));
    // Progress in whole percent of the 700 bytes; the last step is exactly 100.
    QCOMPARE(recorder.received, (QList<int> { 38, 77, 100 }));
}

void TestRqSetupTransfer::exportThenSave()
{
    exportSetup();
    QVERIFY(!QTest::currentTestFailed());
    // The export is complete, but the guard keeps running until the setup is saved: a caller that
    // waits too long before saveSetup() runs into the time-out.
    QVERIFY(m_manager->isSequenceTimerActive());
    QVERIFY(m_manager->saveSetup());
    QCOMPARE(readAll(m_folder->filePath(QLatin1String(SetupName))), m_setup);
    QCOMPARE(m_manager->remoteRqSetupManagementDataResult(), RqSetupResultSucceeded);
    // The guard is off: no time-out follows.
    QVERIFY(!m_manager->isSequenceTimerActive());
    // Nothing but the file was left in the folder.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList { QLatin1String(SetupName) });
}

void TestRqSetupTransfer::refusedExport()
{
    // This manager has been given no remote address, so opening the transfer fails inside the call
    // and no waiting is needed.
    RemoteRqSetupManager unaddressed(CanZt::ChannelSecondSlaveMachine);
    SetupRecorder recorder(&unaddressed);
    QString error;
    QVERIFY(!unaddressed.exportSetup(m_folder->path(), QLatin1String(SetupName), error));
    QCOMPARE(error, QStringLiteral("Error in delivering OpenDataTransmission to start uploading Rq Setup"));
    // A refused export reports its failure without a start before it. A refused import does the
    // reverse: it reports the start and no completion.
    QCOMPARE(recorder.events, QStringList { exportFailed });
    QCOMPARE(unaddressed.remoteRqSetupManagementDataResult(), RqSetupResultFailed);
    QVERIFY(!unaddressed.isSequenceTimerActive());
}

void TestRqSetupTransfer::noSetupWithinTheLimit()
{
    // Must be set before the export starts the guard timer, which then runs for a hundredth of its
    // normal time.
    TimerScale::setFactor(0.01);
    m_slave->setFault(ScriptedSlaveMachine::FaultSilent);
    SetupRecorder recorder(m_manager.get());
    LogCatcher log;
    QString error;
    // True says that the export was started, not that a setup will arrive; the failure follows by
    // signal.
    QVERIFY(m_manager->exportSetup(m_folder->path(), QLatin1String(SetupName), error));
    QTRY_COMPARE(recorder.events, (QStringList { exportStarted, exportFailed, QStringLiteral("communicationError") }));
    // The expected text begins with the full signature of the logging method, so renaming that
    // method or changing its parameters means changing this line too.
    QVERIFY(log.contains(QStringLiteral("void MultiMachines::RemoteRqSetupManager::onRqSetupSequenceTimeout() Rq "
                                        "Setup Sequence Timeout for Import/Export"),
        LogLevel::Error));
    QCOMPARE(m_manager->remoteRqSetupManagementDataResult(), RqSetupResultFailed);
    // A setup that comes now is dropped.
    m_manager->connectRqSetupSignals(RqSetupDirectionExport);
    // The block is emitted by hand after the export signals were connected again. With the
    // connection in place, it has to be the manager's own state that drops the data.
    emit m_manager->dataTransmissionManager()->requestedDataReceived(SendSetup, m_setup);
    QCOMPARE(recorder.events.size(), 3);
    QCOMPARE(m_manager->remoteRqSetupManagementDataResult(), RqSetupResultFailed);
}

// An empty folder stands for the test's own temporary folder. The errors are searched for within
// the log line, so "can't write on " need not include the path.
void TestRqSetupTransfer::saveRefusals_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty name") << ""
                                << ""
                                << "Invalid setup file name";
    QTest::newRow("a path") << ""
                            << "../x_RQSetup.stp"
                            << "Invalid setup file name";
    // Back-slashes are refused as well, although they are ordinary characters in file names on
    // Unix systems.
    QTest::newRow("a back-slashed path") << ""
                                         << "..\\x_RQSetup.stp"
                                         << "Invalid setup file name";
    QTest::newRow("dot") << ""
                         << "."
                         << "Invalid setup file name";
    QTest::newRow("dot dot") << ""
                             << ".."
                             << "Invalid setup file name";
    // The link points to an existing file in the same folder, so writing through it would replace
    // target.stp.
    QTest::newRow("symbolic link") << ""
                                   << "link.stp"
                                   << "refusing to write through the symbolic link";
    // Neither part of this path exists, and the refused save must not create it.
    QTest::newRow("missing folder") << "missing/deeper" << SetupName << "can't write on ";
    QTest::newRow("folder is a file") << "plain" << SetupName << "can't write on ";
}

void TestRqSetupTransfer::saveRefusals()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, error);
    QByteArray const earlier("earlier setup");
    QString const root = m_folder->path();
    QVERIFY(writeAll(m_folder->filePath(QStringLiteral("plain")), earlier));
    QVERIFY(writeAll(m_folder->filePath(QStringLiteral("target.stp")), earlier));
    QVERIFY(
        QFile::link(m_folder->filePath(QStringLiteral("target.stp")), m_folder->filePath(QStringLiteral("link.stp"))));
    // A good export comes first, so that a setup is ready to be saved and the folder or name is
    // the sole reason for the refusal.
    exportSetup();
    QVERIFY(!QTest::currentTestFailed());

    LogCatcher log;
    // exportSetup() was given a valid folder and name; they are replaced here, between the export
    // and the save.
    m_manager->setExportFolder(folder.isEmpty() ? root : m_folder->filePath(folder));
    m_manager->setSetupFileName(name);
    QVERIFY(!m_manager->saveSetup());
    QVERIFY(log.contains(
        QStringLiteral("bool MultiMachines::RemoteRqSetupManager::saveSetup() ") + error, LogLevel::Error));
    QCOMPARE(m_manager->remoteRqSetupManagementDataResult(), RqSetupResultFailed);
    // A refused save ends the sequence just as a successful one does, so no time-out follows.
    QVERIFY(!m_manager->isSequenceTimerActive());
    // Earlier files stay whole, and nothing was written outside the folder.
    QCOMPARE(readAll(m_folder->filePath(QStringLiteral("plain"))), earlier);
    QCOMPARE(readAll(m_folder->filePath(QStringLiteral("target.stp"))), earlier);
    QVERIFY(!QFile::exists(QDir(root).absoluteFilePath(QStringLiteral("../x_RQSetup.stp"))));
    // The three entries are plain, target.stp and link.stp. Hidden ones are listed too, so a
    // temporary file left behind would raise the count.
    QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size(), 3);
}

void TestRqSetupTransfer::importWithProgress()
{
    QByteArray const setup = ScriptedSlaveMachine::pattern(600, 22);
    QString const path = m_folder->filePath(QLatin1String(SetupName));
    QVERIFY(writeAll(path, setup));
    SetupRecorder recorder(m_manager.get());
    // Shows that a successful import does not touch the error string, so a caller must go by the
    // return value and not by an empty text.
    QString error = QStringLiteral("untouched");
    QVERIFY(m_manager->importSetup(path, error));
    QCOMPARE(error, QStringLiteral("untouched"));
    QTRY_COMPARE(recorder.events, (QStringList { importStarted, importDone }));
    QCOMPARE(recorder.transmitted, (QList<int> { 90, 100 }));
    QCOMPARE(m_slave->receivedBlocks().size(), 1);
    QCOMPARE(m_slave->receivedBlocks().first().type, int(ReceiveSetup));
    // The slave got the 600 bytes in a single block, identical to the file.
    QCOMPARE(m_slave->receivedBlocks().first().data, setup);
    QCOMPARE(m_manager->remoteRqSetupManagementDataResult(), RqSetupResultSucceeded);
    QVERIFY(!m_manager->isSequenceTimerActive());
}

// The size also says what to create: 0 or more is a file of that many bytes, -1 nothing, -2 a
// folder and -3 a link to a regular file of 100 bytes. In the errors, %1 becomes the full path.
void TestRqSetupTransfer::importRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing") << "missing.stp" << -1 << "File %1 does not exists";
    QTest::newRow("empty") << "empty.stp" << 0 << "Not possible to send Rq Setup with 0 size";
    // One byte over the limit: 65535 bytes would still be accepted by size.
    QTest::newRow("oversized") << "large.stp" << 65536 << "File %1 is too large (65536 bytes, at most 65535)";
    QTest::newRow("a folder") << "folder.stp" << -2 << "File %1 is not a regular file";
    // The link's target is a regular setup file beside it.
    QTest::newRow("a link to a file") << "link.stp" << -3 << "File %1 is a symbolic link, not a regular file";
}

void TestRqSetupTransfer::importRefusals()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(QString, error);
    QString const path = m_folder->filePath(name);
    if (size >= 0)
        QVERIFY(writeAll(path, QByteArray(size, 's')));
    else if (size == -2)
        QVERIFY(QDir().mkpath(path));
    else if (size == -3)
        QVERIFY(writeAll(m_folder->filePath(QStringLiteral("target.stp")), QByteArray(100, 's'))
            && QFile::link(m_folder->filePath(QStringLiteral("target.stp")), path));
    SetupRecorder recorder(m_manager.get());
    QString message;
    QVERIFY(!m_manager->importSetup(path, message));
    // The message for an empty file has no place for a path, and QString::arg() prints a warning
    // when there is no marker to replace.
    QCOMPARE(message, error.contains(QLatin1String("%1")) ? error.arg(path) : error);
    // The start is signalled before the file is checked, and no completion follows a refusal.
    // Callers learn of it from the return value and the message.
    QCOMPARE(recorder.events, QStringList { importStarted });
    QCOMPARE(m_manager->remoteRqSetupManagementDataResult(), RqSetupResultFailed);
    QVERIFY(!m_manager->isSequenceTimerActive());
    // The checks come before the transfer: the transmission manager is still idle and the slave
    // has received no frame.
    QCOMPARE(m_manager->dataTransmissionManager()->mode(), DataTransmissionManager::Standby);
    QVERIFY(m_slave->payloads().isEmpty());
}

void TestRqSetupTransfer::completionAfterTheTimeout()
{
    TimerScale::setFactor(0.01);
    // The slave takes the whole block but does not report completion, so the guard timer is what
    // ends the import.
    m_slave->setFault(ScriptedSlaveMachine::FaultNoCompletion);
    QString const path = m_folder->filePath(QLatin1String(SetupName));
    QVERIFY(writeAll(path, QByteArray(100, 'c')));
    SetupRecorder recorder(m_manager.get());
    QString error;
    QVERIFY(m_manager->importSetup(path, error));
    QTRY_COMPARE(recorder.events, (QStringList { importStarted, importFailed, QStringLiteral("communicationError") }));
    // The data did arrive; the import counts as failed because its confirmation is missing.
    QCOMPARE(m_slave->receivedBlocks().size(), 1);
    m_slave->sendSetupCompletion();
    // The late completion adds a fourth event, a second failure. It must not turn the import that
    // timed out into a success.
    QTRY_COMPARE(recorder.events.size(), 4);
    QCOMPARE(recorder.events.last(), importFailed);
    QCOMPARE(m_manager->remoteRqSetupManagementDataResult(), RqSetupResultFailed);
}

void TestRqSetupTransfer::strayCompletionIgnored()
{
    SetupRecorder recorder(m_manager.get());
    LogCatcher log;
    // No import has been started, so the completion is logged as a warning and emits nothing,
    // unlike one that comes after a time-out.
    m_slave->sendSetupCompletion();
    QTRY_COMPARE(
        log.count(QStringLiteral("Rq Setup import completion received while no import is running"), LogLevel::Warning),
        1);
    QVERIFY(recorder.events.isEmpty());

    // After an import's own completion, a repeated one is stray too.
    QString const path = m_folder->filePath(QLatin1String(SetupName));
    QVERIFY(writeAll(path, QByteArray(10, 'c')));
    QString error;
    QVERIFY(m_manager->importSetup(path, error));
    QTRY_COMPARE(recorder.events, (QStringList { importStarted, importDone }));
    m_slave->sendSetupCompletion();
    // The same log catcher is still in use, so the count of 2 includes the first stray completion.
    QTRY_COMPARE(
        log.count(QStringLiteral("Rq Setup import completion received while no import is running"), LogLevel::Warning),
        2);
    // The repeated completion adds no event and leaves the successful result of the import as it
    // was.
    QCOMPARE(recorder.events.size(), 2);
    QCOMPARE(m_manager->remoteRqSetupManagementDataResult(), RqSetupResultSucceeded);
}

QTEST_GUILESS_MAIN(TestRqSetupTransfer)
#include "tst_rqsetuptransfer.moc"
