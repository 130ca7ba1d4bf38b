/*
 * Drives bridge::persistence::Logs through its whole surface: lines for the program log, exports
 * of events and failures, assertion reports, and custom log files that rotate. One environment and
 * the log manager are set up once for the run, while each test gets an empty folder for its files.
 * Program log lines arrive with a delay, so tests wait for them in a catcher, and to prove that a
 * line is absent they first wait for a marker pushed after it. The release assertion ends its
 * process, so main can also run that one case as a separate program.
 */
#include "BridgeTestEnvironment.h"
#include "DeathTest.h"
#include "GuiTestMain.h"
#include "LogCatcher.h"

#include "FailureCommonList.h"
#include "GuiManagerFixture.h"
#include "LogManager.h"
#include "RotatingLogFile.h"
#include "TimerScale.h"
#include "bridge/persistence/Logs.h"
#include "machine/Machine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutexLocker>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

using KLogs = kio::persistence::Logs;

namespace persistencelogs {

// Returns an empty array both for an empty file and for one that cannot be opened; a test that
// must tell the two apart checks for existence as well.
QByteArray readRaw(QString const &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole file. A short write counts as a failure, and a missing parent folder is not
// created.
bool writeRaw(QString const &path, QByteArray const &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The older count leaves out the current file: with 2, the log may consist of the path itself,
// path.1 and path.2.
KLogs::CustomLogConfig config(
    QString const &path, std::uint32_t size, std::uint8_t older, QIODevice::OpenMode mode = QIODevice::Append)
{
    KLogs::CustomLogConfig result;
    result.maximumSize = size;
    result.file = QFileInfo(path);
    result.secondaryFileCount = older;
    result.openMode = mode;
    return result;
}

// The date must already be formatted as dd/MM/yyyy. The time is fixed, so events differ by day and
// message alone.
QString eventLine(QString const &date, QString const &message)
{
    return QStringLiteral("%1 10:00:00:000| Cleaning| %2 \n").arg(date, message);
}

// The event markers of an export, in their order.
QStringList markers(QString const &text)
{
    QStringList result;
    // The pattern takes a single digit, so event numbers must stay below 10: "bridgeevent-12"
    // would be reported as "bridgeevent-1".
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("bridgeevent-\\d")).globalMatch(text);
    while (it.hasNext())
        result.append(it.next().captured(0));
    return result;
}

// Levels and modules by their program-log counterparts.
LogModule const *moduleOf(int module)
{
    // The position is the interface's module value, from 0 for Configuration to 7 for
    // Customization. The index is not checked, so a new row in push_data with a higher module
    // needs an entry here first.
    LogModule const *const modules[] = { &Log::Configuration, &Log::Database, &Log::Global, &Log::InputOutput,
        &Log::Payment, &Log::Playlist, &Log::Product, &Log::Customization };
    return modules[module];
}

void deathDispatch(QString const &name)
{
    // When the assertion works, this call does not come back. A return, or an unknown name, leads
    // to exit code 99 in main.
    if (name == QLatin1String("releaseAssert")) {
        bridge::persistence::Logs logs(nullptr);
        logs.onReleaseAssertFail("cloud.ready()", "The cloud link is gone", "connectivity/Link.cpp", 42);
    }
}

} // namespace persistencelogs

using namespace persistencelogs;

class TestPersistenceLogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls this before each test function and again before each data row, so rows never
    // see one another's files.
    void init();

    void push_data();
    void push();
    void pushWithoutCounterpartThrows_data();
    void pushWithoutCounterpartThrows();
    void eventsHistory_data();
    void eventsHistory();
    void failureHistory();
    void softAssertion();
    void releaseAssertionEndsTheProcess();

    void creationFollowsTheConfiguration_data();
    void creationFollowsTheConfiguration();
    void pushesAddNoLineEnd();
    void rotationDropsTheOldestFile();
    void contentsAndPages_data();
    void contentsAndPages();
    void invalidOrderThrows();
    void connectivityLogRotates();
    void logsThatAreNotReady_data();
    void logsThatAreNotReady();
    void twoLogsStayApart();
    void foreignHandle();
    void flushSyncsEveryLog();
    void destructionClosesEveryLogInOrder();
    void noFlushAfterDestruction();

private:
    // Lives from initTestCase to cleanupTestCase, and so is released while the application object
    // of main still exists.
    std::unique_ptr<BridgeTestEnvironment> m_environment;
    // Assigning a new folder in init() destroys the previous one, which removes its files from the
    // disk.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestPersistenceLogs::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    // The program's log files, the events log among them, as the program opens them at start.
    LogManager::initialize();
}

void TestPersistenceLogs::cleanupTestCase() { m_environment.reset(); }

void TestPersistenceLogs::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestPersistenceLogs::push_data()
{
    // Level and module are the interface's numbers, coreLevel is what the program log must show.
    // The rows cover levels 0 to 4 and modules 0 to 7.
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("coreLevel");
    QTest::newRow("debug configuration") << 0 << 0 << int(LogLevel::Debug);
    QTest::newRow("info database") << 1 << 1 << int(LogLevel::Info);
    QTest::newRow("warning database") << 2 << 1 << int(LogLevel::Warning);
    QTest::newRow("error global") << 3 << 2 << int(LogLevel::Error);
    QTest::newRow("critical input-output") << 4 << 3 << int(LogLevel::Critical);
    QTest::newRow("info payment") << 1 << 4 << int(LogLevel::Info);
    QTest::newRow("info playlist") << 1 << 5 << int(LogLevel::Info);
    QTest::newRow("info product") << 1 << 6 << int(LogLevel::Info);
    QTest::newRow("info customization") << 1 << 7 << int(LogLevel::Info);
}

void TestPersistenceLogs::push()
{
    QFETCH(int, level);
    QFETCH(int, module);
    QFETCH(int, coreLevel);
    bridge::persistence::Logs logs(nullptr);
    // The catcher has to exist before the push, or the line could pass unseen.
    LogCatcher catcher;
    QString const text = QStringLiteral("cloud line %1-%2").arg(level).arg(module);
    logs.push(KLogs::Level(level), KLogs::Module(module), text);
    auto const found = [&catcher, &text] {
        for (LogLineCatcher::Line const &line : catcher.lines) {
            if (line.message.contains(text))
                return true;
        }
        return false;
    };
    // The line need not be there when push returns, so the catcher is polled while events are
    // processed.
    QTRY_VERIFY_WITH_TIMEOUT(found(), 30000);
    // The catcher may hold lines from other parts of the program, so only those carrying the text
    // are judged.
    for (LogLineCatcher::Line const &line : catcher.lines) {
        if (!line.message.contains(text))
            continue;
        QCOMPARE(int(line.level), coreLevel);
        QVERIFY(line.modules == *moduleOf(module));
        // One text item: the formatter quotes it.
        QVERIFY2(line.message.contains(QLatin1Char('"') + text + QLatin1Char('"')), qPrintable(line.message));
    }
}

void TestPersistenceLogs::pushWithoutCounterpartThrows_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("message");
    // Eight modules are numbered from 0, so 8 is the first without a counterpart. For the five
    // levels that is 5.
    QTest::newRow("module 8") << 1 << 8
                              << QStringLiteral("Invalid external enum value 8 (static const char* "
                                                "kuvim::SecureEnumConverter<InternalType, ExternalType, "
                                                "Tag>::converter() [with InternalType = const LogModule*; "
                                                "ExternalType = kio::persistence::Logs::Module; Tag = void])");
    QTest::newRow("level 5") << 5 << 0
                             << QStringLiteral("Invalid external enum value 5 (static const char* "
                                               "kuvim::SecureEnumConverter<InternalType, ExternalType, "
                                               "Tag>::converter() [with InternalType = LogLevel::Level; "
                                               "ExternalType = kio::persistence::Logs::Level; Tag = void])");
    // The module is converted first.
    QTest::newRow("both invalid") << 9 << -1
                                  << QStringLiteral("Invalid external enum value -1 (static const char* "
                                                    "kuvim::SecureEnumConverter<InternalType, ExternalType, "
                                                    "Tag>::converter() [with InternalType = const "
                                                    "LogModule*; ExternalType = "
                                                    "kio::persistence::Logs::Module; Tag = void])");
}

void TestPersistenceLogs::pushWithoutCounterpartThrows()
{
    QFETCH(int, level);
    QFETCH(int, module);
    QFETCH(QString, message);
    bridge::persistence::Logs logs(nullptr);
    LogCatcher catcher;
    // Stays empty when nothing is thrown, and the comparison below then fails.
    QString thrown;
    try {
        logs.push(KLogs::Level(level), KLogs::Module(module), QStringLiteral("refused cloud line"));
    } catch (std::invalid_argument const &error) {
        thrown = QString::fromUtf8(error.what());
    }
    QCOMPARE(thrown, message);
    // A line written afterwards arrives; the refused one never did.
    logs.push(KLogs::Level::Info, KLogs::Module::Global, QStringLiteral("marker after refusal"));
    // Waiting for the marker gives the absence check an end: a refused line that had been written
    // before it would be in the catcher by now.
    QTRY_VERIFY_WITH_TIMEOUT(catcher.contains(QStringLiteral("marker after refusal")), 30000);
    QVERIFY(!catcher.contains(QStringLiteral("refused cloud line")));
}

void TestPersistenceLogs::eventsHistory_data()
{
    // An invalid QDate stands for a date that is not passed; the test turns it into an empty
    // optional.
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("expected");
    // The log manager lists the newest event first.
    QStringList const all { "bridgeevent-5", "bridgeevent-4", "bridgeevent-3", "bridgeevent-2", "bridgeevent-1" };
    // Both ends belong to the range: 2 to 4 February gives events 4, 3 and 2.
    QTest::newRow("both dates") << QDate(2026, 2, 2) << QDate(2026, 2, 4) << 10 << 0
                                << QStringList { "bridgeevent-4", "bridgeevent-3", "bridgeevent-2" };
    // One date alone does not filter. Applied as a lower bound, 4 February would leave events 5
    // and 4, yet all five are expected.
    QTest::newRow("first date only") << QDate(2026, 2, 4) << QDate() << 10 << 0 << all;
    QTest::newRow("second date only") << QDate() << QDate(2026, 2, 1) << 10 << 0 << all;
    QTest::newRow("no date") << QDate() << QDate() << 10 << 0 << all;
    QTest::newRow("newest page") << QDate() << QDate() << 2 << 0 << QStringList { "bridgeevent-5", "bridgeevent-4" };
    QTest::newRow("second page") << QDate() << QDate() << 2 << 1 << QStringList { "bridgeevent-3", "bridgeevent-2" };
    // Pages count from 0, so page 2 with size 2 starts at index 4, where one of the five events is
    // left.
    QTest::newRow("clipped last page") << QDate() << QDate() << 2 << 2 << QStringList { "bridgeevent-1" };
    QTest::newRow("page size 0") << QDate() << QDate() << 0 << 0 << QStringList();
}

void TestPersistenceLogs::eventsHistory()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, pageSize);
    QFETCH(int, page);
    QFETCH(QStringList, expected);
    LogManager *manager = LogManager::instance();
    // Removes the events of the previous row and of the program's start, so that the export holds
    // exactly the five written below.
    QVERIFY(manager->deleteEventFile());
    // The oldest day is written first, so the export has to reverse the order of the file.
    for (int day = 1; day <= 5; ++day) {
        manager->writeLogFile(LogManager::EventFile,
            eventLine(
                QDate(2026, 2, day).toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("bridgeevent-%1").arg(day)));
    }
    bridge::persistence::Logs const logs(nullptr);
    nonstd::optional_lite::optional<QDate> const first = from.isValid() ? nonstd::make_optional(from) : nonstd::nullopt;
    nonstd::optional_lite::optional<QDate> const second = to.isValid() ? nonstd::make_optional(to) : nonstd::nullopt;
    QString const text = logs.exportEventsHistory(first, second, std::uint32_t(pageSize), std::uint32_t(page));
    QCOMPARE(markers(text), expected);
    // The marker list would also be empty for text without markers, so for page size 0 the whole
    // text is checked.
    if (pageSize == 0)
        QCOMPARE(text, QString());
}

void TestPersistenceLogs::failureHistory()
{
    Machine *machine = m_environment->gui().machine();
    // Raising the failure and clearing it again must add entries to the history. The wait accepts
    // more than two, because the machine may have recorded others.
    machine->setFailure(FailureCommonList::FailureEmptyWater, 1);
    machine->setFailure(FailureCommonList::FailureEmptyWater, 0);
    QTRY_VERIFY_WITH_TIMEOUT(machine->failuresHistoryExport().size() >= 2, 30000);
    bridge::persistence::Logs const logs(nullptr);
    // Read directly before the export, so that both show the same state of the history.
    QStringList const lines = machine->failuresHistoryExport();
    QString const text = logs.exportFailureHistory();
    // The lines are joined by single line feeds with none at the end; a closing one would add an
    // empty string to the split list.
    QCOMPARE(text.split(QLatin1Char('\n')), lines);
    QVERIFY(!text.endsWith(QLatin1Char('\n')));
}

void TestPersistenceLogs::softAssertion()
{
    bridge::persistence::Logs logs(nullptr);
    LogCatcher catcher;
    logs.onDebugAssertFail("link.isUp()", "The link must be up", "connectivity/Link.cpp", 17);
    QTRY_VERIFY_WITH_TIMEOUT(catcher.contains(QStringLiteral("ASSERT failure:")), 30000);
    QString line;
    // When several lines match, the last one is kept.
    for (LogLineCatcher::Line const &entry : catcher.lines) {
        if (entry.message.contains(QStringLiteral("ASSERT failure:")))
            line = entry.message;
    }
    // The parts are searched one by one, which leaves their order and the text between them open.
    for (QString const &part : { QStringLiteral("link.isUp()"), QStringLiteral("The link must be up"),
             QStringLiteral("connectivity/Link.cpp"), QStringLiteral("17") })
        QVERIFY2(line.contains(part), qPrintable(line));
    // "RELEASE ASSERT failure:" also contains the text waited for above, so this check is what
    // tells the soft report from the fatal one.
    QVERIFY(!line.contains(QStringLiteral("RELEASE")));
}

void TestPersistenceLogs::releaseAssertionEndsTheProcess()
{
    // Called directly, the assertion would end the test program itself, so it runs in a process of
    // its own.
    DeathResult const result = runDeathCase(QStringLiteral("releaseAssert"));
    QVERIFY2(result.finished, qPrintable(result.output));
    // 1 comes from the assertion; a case that returned normally would give 99.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.output.contains(QStringLiteral("RELEASE ASSERT failure:")), qPrintable(result.output));
    QVERIFY2(result.output.contains(QStringLiteral("The cloud link is gone")), qPrintable(result.output));
    QVERIFY2(result.output.contains(QStringLiteral("cloud.ready()")), qPrintable(result.output));
}

void TestPersistenceLogs::creationFollowsTheConfiguration_data()
{
    // The open mode travels as an int, because a combination such as WriteOnly with Truncate is
    // not a single flag. The test casts it back.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("append keeps what is there") << int(QIODevice::Append) << QByteArray("old line\nnew line\n");
    QTest::newRow("truncate drops it") << int(QIODevice::WriteOnly | QIODevice::Truncate) << QByteArray("new line\n");
}

void TestPersistenceLogs::creationFollowsTheConfiguration()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, expected);
    QString const path = m_folder->filePath(QStringLiteral("service.log"));
    // The earlier content is what makes the two modes distinguishable.
    QVERIFY(writeRaw(path, "old line\n"));
    bridge::persistence::Logs logs(nullptr);
    // A relative name resolves to the absolute path.
    QString const relative = QDir::current().relativeFilePath(path);
    KLogs::RotatingLogId const id
        = logs.createCustomLog(config(relative, 1000, 3, QIODevice::OpenMode(QIODevice::OpenModeFlag(mode))));
    // Looks up the file object behind the handle, so that the configured limits can be read back.
    RotatingLogFile const *file = logs.customLogForId(id);
    QVERIFY(file);
    QCOMPARE(file->maximumSize, qint64(1000));
    QCOMPARE(file->secondaryFilesCount, 3);
    // Index 0 is the current file.
    QCOMPARE(file->filename(0), QFileInfo(path).absoluteFilePath());
    logs.pushToCustomLog(id, QStringLiteral("new line\n"));
    // Nothing is flushed or closed before reading, so a push must have reached the file by the
    // time it returns.
    QCOMPARE(readRaw(path), expected);
}

void TestPersistenceLogs::pushesAddNoLineEnd()
{
    QString const path = m_folder->filePath(QStringLiteral("service.log"));
    bridge::persistence::Logs logs(nullptr);
    KLogs::RotatingLogId const id = logs.createCustomLog(config(path, 1000, 1));
    logs.pushToCustomLog(id, QStringLiteral("first"));
    // The umlaut takes two bytes in UTF-8. The file is compared as bytes and the contents call as
    // text, which checks both directions of the conversion.
    logs.pushToCustomLog(id, QStringLiteral(" käse\n"));
    QCOMPARE(readRaw(path), QStringLiteral("first käse\n").toUtf8());
    QCOMPARE(logs.getCustomLogContents(id, KLogs::LinesOrder::OldestFirst), QStringLiteral("first käse\n"));
}

void TestPersistenceLogs::rotationDropsTheOldestFile()
{
    QString const path = m_folder->filePath(QStringLiteral("service.log"));
    bridge::persistence::Logs logs(nullptr);
    KLogs::RotatingLogId const id = logs.createCustomLog(config(path, 20, 2));
    // Ten bytes each: two fit, the third rotates.
    for (int line = 1; line <= 7; ++line)
        logs.pushToCustomLog(id, QStringLiteral("line %1 ..\n").arg(line));
    QCOMPARE(readRaw(path), QByteArray("line 7 ..\n"));
    QCOMPARE(readRaw(path + ".1"), QByteArray("line 5 ..\nline 6 ..\n"));
    QCOMPARE(readRaw(path + ".2"), QByteArray("line 3 ..\nline 4 ..\n"));
    QVERIFY(!QFile::exists(path + ".3"));
    // The contents run through the files from the highest number down to the current one.
    QCOMPARE(logs.getCustomLogContents(id, KLogs::LinesOrder::OldestFirst),
        QStringLiteral("line 3 ..\nline 4 ..\nline 5 ..\nline 6 ..\nline 7 ..\n"));
}

void TestPersistenceLogs::contentsAndPages_data()
{
    // Order 0 is oldest first and 1 is newest first. Page -1 asks for the whole contents, and
    // pageSize is then unused.
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<QString>("expected");
    // Older file "a".."e", current "f".."y" (25 lines).
    QTest::newRow("oldest first, whole") << 0 << -1 << 0
                                         << QStringLiteral("a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm\nn\no\np\nq\nr\ns\nt"
                                                           "\nu\nv\nw\nx\ny\n");
    QTest::newRow("newest first, whole") << 1 << -1 << 0
                                         << QStringLiteral("y\nx\nw\nv\nu\nt\ns\nr\nq\np\no\nn\nm\nl\nk\nj\ni\nh\ng\nf"
                                                           "\ne\nd\nc\nb\na\n");
    // Page 1 skips the first ten lines, a to j. Unlike the whole contents, a page has no line feed
    // after its last line.
    QTest::newRow("oldest first, page 1 of 10") << 0 << 1 << 10 << QStringLiteral("k\nl\nm\nn\no\np\nq\nr\ns\nt");
    QTest::newRow("newest first, page 1 of 10") << 1 << 1 << 10 << QStringLiteral("o\nn\nm\nl\nk\nj\ni\nh\ng\nf");
    // Page 1 of size 4 starts at index 4: e is the last line of the older file, and f to h come
    // from the current one.
    QTest::newRow("across the files") << 0 << 1 << 4 << QStringLiteral("e\nf\ng\nh");
    // Page 2 starts at index 20 of 25 lines, which leaves five.
    QTest::newRow("last, short page") << 1 << 2 << 10 << QStringLiteral("e\nd\nc\nb\na");
    QTest::newRow("beyond the end") << 0 << 3 << 10 << QString();
}

void TestPersistenceLogs::contentsAndPages()
{
    QFETCH(int, order);
    QFETCH(int, page);
    QFETCH(int, pageSize);
    QFETCH(QString, expected);
    QString const path = m_folder->filePath(QStringLiteral("service.log"));
    // Empty lines, runs of line feeds and NULs vanish.
    QVERIFY(writeRaw(path + ".1", QByteArray("\n\na\nb\n\n\nc\nd", 12) + QByteArray("\0e\n", 3)));
    QByteArray current;
    // The letter k is followed by an empty line, so the current file has a gap to skip as well.
    for (char letter = 'f'; letter <= 'y'; ++letter)
        current += QByteArray(1, letter) + (letter == 'k' ? "\n\n" : "\n");
    QVERIFY(writeRaw(path, current));
    bridge::persistence::Logs logs(nullptr);
    // The maximum is far above the size of the files, so nothing rotates. Two older files are
    // allowed but just one exists, and the missing one must not disturb reading.
    KLogs::RotatingLogId const id = logs.createCustomLog(config(path, 100000, 2));
    QString const text = page < 0
        ? logs.getCustomLogContents(id, KLogs::LinesOrder(order))
        : logs.getCustomLogPage(id, std::uint32_t(page), std::uint32_t(pageSize), KLogs::LinesOrder(order));
    QCOMPARE(text, expected);
}

void TestPersistenceLogs::invalidOrderThrows()
{
    bridge::persistence::Logs logs(nullptr);
    LogCatcher catcher;
    // The valid orders are 0 and 1, so 2 is the first value refused.
    QString const expected = QStringLiteral("Invalid external enum value 2 (static const char* "
                                            "kuvim::SecureEnumConverter<InternalType, ExternalType, Tag>::converter() "
                                            "[with InternalType = RotatingLogFile::Order; ExternalType = "
                                            "kio::persistence::Logs::LinesOrder; Tag = void])");
    // The order is converted before the handle is looked up: no assertion for the foreign handle.
    int foreign = 0;
    // Variant 0 asks for the whole contents and variant 1 for a page; both must refuse with the
    // same text.
    for (int variant = 0; variant < 2; ++variant) {
        QString thrown;
        try {
            if (variant == 0)
                logs.getCustomLogContents(&foreign, KLogs::LinesOrder(2));
            else
                logs.getCustomLogPage(&foreign, 0, 10, KLogs::LinesOrder(2));
        } catch (std::invalid_argument const &error) {
            thrown = QString::fromUtf8(error.what());
        }
        QCOMPARE(thrown, expected);
    }
    logs.push(KLogs::Level::Info, KLogs::Module::Global, QStringLiteral("marker after orders"));
    // An assertion report from the calls above would have been logged before this marker.
    QTRY_VERIFY_WITH_TIMEOUT(catcher.contains(QStringLiteral("marker after orders")), 30000);
    QVERIFY(!catcher.contains(QStringLiteral("ASSERT failure:")));
}

void TestPersistenceLogs::connectivityLogRotates()
{
    QString const path = m_folder->filePath(QStringLiteral("Connectivity.log"));
    // All five older places are taken, so the rotation has to drop "older 5" and move the others
    // up by one.
    for (int older = 1; older <= 5; ++older)
        QVERIFY(
            writeRaw(path + QLatin1Char('.') + QString::number(older), "older " + QByteArray::number(older) + "\n"));
    // Ten bytes short of the maximum.
    QVERIFY(writeRaw(path, QByteArray(2499989, 'x') + "\n"));
    bridge::persistence::Logs logs(nullptr);
    KLogs::RotatingLogId const id = logs.createCustomLog(config(path, 2500000, 5, QIODevice::Append));
    // Five bytes bring the file from 2499990 to 2499995, still within the maximum.
    logs.pushToCustomLog(id, QStringLiteral("fits\n"));
    QCOMPARE(QFileInfo(path).size(), qint64(2499995));
    // Thirteen more bytes would make 2500008, so the file is moved away first and the text starts
    // a new one. The text is not split between the two.
    logs.pushToCustomLog(id, QStringLiteral("does not fit\n"));
    QCOMPARE(readRaw(path), QByteArray("does not fit\n"));
    QCOMPARE(QFileInfo(path + ".1").size(), qint64(2499995));
    QCOMPARE(readRaw(path + ".2"), QByteArray("older 1\n"));
    QCOMPARE(readRaw(path + ".3"), QByteArray("older 2\n"));
    QCOMPARE(readRaw(path + ".4"), QByteArray("older 3\n"));
    QCOMPARE(readRaw(path + ".5"), QByteArray("older 4\n"));
    QVERIFY(!QFile::exists(path + ".6"));
    // The new current file is open for appending.
    logs.pushToCustomLog(id, QStringLiteral("next\n"));
    QCOMPARE(readRaw(path), QByteArray("does not fit\nnext\n"));
}

void TestPersistenceLogs::logsThatAreNotReady_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("mode");
    // The parent folder does not exist and is not created, so the file cannot be opened.
    QTest::newRow("file that did not open") << QStringLiteral("missing/service.log") << 1000 << int(QIODevice::Append);
    QTest::newRow("read-only file that does not exist")
        << QStringLiteral("absent.log") << 1000 << int(QIODevice::ReadOnly);
    // The path itself is usable here; the maximum of 0 alone keeps the log from being ready.
    QTest::newRow("size 0") << QStringLiteral("service.log") << 0 << int(QIODevice::Append);
}

void TestPersistenceLogs::logsThatAreNotReady()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(int, mode);
    QString const path = m_folder->filePath(name);
    bridge::persistence::Logs logs(nullptr);
    KLogs::RotatingLogId const id = logs.createCustomLog(
        config(path, std::uint32_t(size), 2, QIODevice::OpenMode(QIODevice::OpenModeFlag(mode))));
    // A log that is not ready still gets a handle, so callers have to ask isReady() to learn its
    // state.
    QVERIFY(id);
    QVERIFY(!logs.customLogForId(id)->isReady());
    LogCatcher catcher;
    logs.pushToCustomLog(id, QStringLiteral("dropped\n"));
    logs.pushToCustomLog(id, QStringLiteral("dropped too\n"));
    // readRaw is empty for a missing file too, so this holds whether or not a row created the
    // file.
    QVERIFY(readRaw(path).isEmpty());
    // Said once for the run of failed writes.
    logs.push(KLogs::Level::Info, KLogs::Module::Global, QStringLiteral("marker after the drops"));
    QTRY_VERIFY_WITH_TIMEOUT(catcher.contains(QStringLiteral("marker after the drops")), 30000);
    // Two texts were dropped, but just one warning is expected. The marker came after both pushes,
    // so a second warning would already have arrived.
    QCOMPARE(catcher.count(QStringLiteral(": Could not write to the custom log"), LogLevel::Warning), 1);
    QVERIFY(catcher.contains(QFileInfo(path).absoluteFilePath()));
    QCOMPARE(logs.getCustomLogContents(id, KLogs::LinesOrder::OldestFirst), QString());
    QCOMPARE(logs.getCustomLogPage(id, 0, 10, KLogs::LinesOrder::NewestFirst), QString());
}

void TestPersistenceLogs::twoLogsStayApart()
{
    QString const first = m_folder->filePath(QStringLiteral("first.log"));
    QString const second = m_folder->filePath(QStringLiteral("second.log"));
    bridge::persistence::Logs logs(nullptr);
    KLogs::RotatingLogId const a = logs.createCustomLog(config(first, 1000, 1));
    KLogs::RotatingLogId const b = logs.createCustomLog(config(second, 1000, 1));
    // The handle identifies the log, so two logs of one accessor must have different ones.
    QVERIFY(a != b);
    logs.pushToCustomLog(a, QStringLiteral("into a\n"));
    logs.pushToCustomLog(b, QStringLiteral("into b\n"));
    QCOMPARE(readRaw(first), QByteArray("into a\n"));
    QCOMPARE(readRaw(second), QByteArray("into b\n"));
    QCOMPARE(logs.getCustomLogContents(b, KLogs::LinesOrder::NewestFirst), QStringLiteral("into b\n"));
}

void TestPersistenceLogs::foreignHandle()
{
    QString const path = m_folder->filePath(QStringLiteral("shared.log"));
    bridge::persistence::Logs owner(nullptr);
    bridge::persistence::Logs other(nullptr);
    // Both accessors open the same path, so a text written through the wrong handle would show up
    // in the file compared below.
    KLogs::RotatingLogId const ownHandle = other.createCustomLog(config(path, 1000, 1));
    KLogs::RotatingLogId const foreign = owner.createCustomLog(config(path, 1000, 1));
    other.pushToCustomLog(ownHandle, QStringLiteral("kept\n"));
    LogCatcher catcher;
    // Its address is a handle that no accessor generated. The condition expected in the report
    // compares addresses only, so the handle need not point to a log.
    int notALog = 0;
    // Three wrong handles: one from another accessor, one that is no log at all, and null.
    for (KLogs::RotatingLogId const handle :
        { foreign, static_cast<KLogs::RotatingLogId>(&notALog), static_cast<KLogs::RotatingLogId>(nullptr) }) {
        other.pushToCustomLog(handle, QStringLiteral("never written\n"));
        QCOMPARE(other.getCustomLogContents(handle, KLogs::LinesOrder::OldestFirst), QString());
        QCOMPARE(other.getCustomLogPage(handle, 0, 10, KLogs::LinesOrder::OldestFirst), QString());
    }
    QCOMPARE(readRaw(path), QByteArray("kept\n"));
    // Three handles with three calls each make nine assertion reports, while the three pushes
    // alone add the warnings about dropped text.
    QTRY_COMPARE_WITH_TIMEOUT(
        catcher.count(QStringLiteral("A custom log handle must be used with the accessor that generated it")), 9,
        30000);
    // Each dropped text is said as such, besides the assertion report.
    QCOMPARE(catcher.count(
                 QStringLiteral(": The handle names no custom log of this accessor, text dropped"), LogLevel::Warning),
        3);
    // Any of the nine reports would do; the last one is examined.
    QString line;
    for (LogLineCatcher::Line const &entry : catcher.lines) {
        if (entry.message.contains(QStringLiteral("A custom log handle must be used")))
            line = entry.message;
    }
    QVERIFY2(line.contains(QStringLiteral("ASSERT failure:")), qPrintable(line));
    // Condition, path and number have to match what the accessor passes to its assertion, down to
    // the backslashes in the path.
    QVERIFY2(line.contains(QStringLiteral("std::find_if(m_customLogs.begin(), m_customLogs.end(), [ptr](const "
                                          "std::unique_ptr<RotatingLogFile>& knownPtr) { return ptr == "
                                          "knownPtr.get(); }) != m_customLogs.end()")),
        qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral("src\\RadOrOvoviz\\src\\bridge\\persistence\\logs")), qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral("158")), qPrintable(line));
}

void TestPersistenceLogs::flushSyncsEveryLog()
{
    // One minute passes in 60 ms.
    TimerScale::setFactor(0.001);
    QString const first = m_folder->filePath(QStringLiteral("first.log"));
    QString const second = m_folder->filePath(QStringLiteral("second.log"));
    bridge::persistence::Logs logs(nullptr);
    // The short scale is needed only while the accessor is built and sets up its flush; afterwards
    // the normal scale applies again.
    TimerScale::setFactor(1);
    QList<RotatingLogFile *> files;
    for (QString const &path : { first, second })
        files.append(static_cast<RotatingLogFile *>(logs.createCustomLog(config(path, 1000, 1))));
    // Written past the log, into the file object's buffer: only a sync brings it to the file.
    for (RotatingLogFile *file : files) {
        // The flush and the holder thread below use the same mutex, so the buffer is touched only
        // under it. The lock ends with each pass of the loop, otherwise a tick could not get
        // through.
        QMutexLocker locker(&file->mutex);
        QCOMPARE(file->file.write("buffered\n"), qint64(9));
    }
    QTRY_COMPARE_WITH_TIMEOUT(readRaw(first), QByteArray("buffered\n"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(readRaw(second), QByteArray("buffered\n"), 30000);

    // Every tick, in creation order: while another thread holds the second file's lock, a tick still brings the
    // first file's new lines through, then waits for the second.
    std::atomic<bool> held { false };
    // Set when the first file's new line was seen on disk while the second file was still locked.
    std::atomic<bool> firstWhileHeld { false };
    std::atomic<bool> done { false };
    std::thread holder([&] {
        QMutexLocker locker(&files.at(1)->mutex);
        held = true;
        // At most 400 waits of 50 ms, about 20 seconds, so the lock is released even when the line
        // never arrives. The 40 seconds allowed below are longer than that.
        for (int wait = 0; wait < 400 && !firstWhileHeld; ++wait) {
            firstWhileHeld = readRaw(first) == QByteArray("buffered\nagain\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        locker.unlock();
        done = true;
    });
    // The line may be written only once the holder has the second lock; otherwise a tick could
    // serve both files before anything is blocked.
    while (!held)
        std::this_thread::yield();
    {
        // The inner block releases the first file's lock before the wait below lets the next tick
        // run.
        QMutexLocker locker(&files.at(0)->mutex);
        QCOMPARE(files.at(0)->file.write("again\n"), qint64(6));
    }
    // Waiting processes events, which lets the flush timer fire. The tick then syncs the first
    // file and stands still at the second until the holder lets go.
    QTRY_VERIFY_WITH_TIMEOUT(done, 40000);
    // The thread refers to local variables, so it must have ended before the function returns.
    holder.join();
    QVERIFY(firstWhileHeld);
}

void TestPersistenceLogs::noFlushAfterDestruction()
{
    TimerScale::setFactor(0.001);
    auto logs = std::make_unique<bridge::persistence::Logs>(nullptr);
    TimerScale::setFactor(1);
    for (int index = 0; index < 3; ++index)
        logs->createCustomLog(config(m_folder->filePath(QStringLiteral("gone%1.log").arg(index)), 1000, 1));
    logs.reset();
    // Several flush intervals pass: a timer left behind would reach the freed logs (the sanitizer's report).
    QTest::qWait(500);
    // Destroying the accessor leaves the log files on the disk.
    for (int index = 0; index < 3; ++index)
        QVERIFY(QFileInfo::exists(m_folder->filePath(QStringLiteral("gone%1.log").arg(index))));
}

void TestPersistenceLogs::destructionClosesEveryLogInOrder()
{
    auto logs = std::make_unique<bridge::persistence::Logs>(nullptr);
    QStringList destroyed;
    // A QPointer turns null when its object is destroyed, so it can be checked after the accessor
    // is gone.
    QList<QPointer<RotatingLogFile>> files;
    for (int index = 0; index < 3; ++index) {
        QString const name = QStringLiteral("log%1.log").arg(index);
        // The handle is the address of the file object, which allows the cast and the connection
        // to its destroyed signal.
        auto *file = static_cast<RotatingLogFile *>(logs->createCustomLog(config(m_folder->filePath(name), 1000, 1)));
        QVERIFY(file->file.isOpen());
        // The name is captured by value because it ends with the loop pass; the list is captured
        // by reference and outlives the file objects.
        connect(file, &QObject::destroyed, this, [&destroyed, name] { destroyed.append(name); });
        files.append(file);
    }
    logs.reset();
    // The files must go in the order of their creation, which a change of the container or of its
    // clean-up could alter.
    QCOMPARE(destroyed, (QStringList { "log0.log", "log1.log", "log2.log" }));
    for (QPointer<RotatingLogFile> const &file : files)
        QVERIFY(file.isNull());
}

int main(int argc, char **argv)
{
    // With the variable set, the program runs just the named case under a plain core application,
    // without the test object or the GUI.
    if (qEnvironmentVariableIsSet("ZT_DEATH_CASE")) {
        QCoreApplication app(argc, argv);
        persistencelogs::deathDispatch(qEnvironmentVariable("ZT_DEATH_CASE"));
        // Reached only when the case returned, and different from the 1 of an assertion, so the
        // parent can tell the two apart.
        return 99;
    }
    // The application has to exist before the test object, whose environment and timers depend on
    // it.
    ZT_GUI_APPLICATION(app)
    TestPersistenceLogs test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_persistencelogs.moc"
