/*
 * Checks where LogManager sends each line: to one of five files, the console or a signal,
 * depending on level, modules and debug switches. Further cases cover rotation, clearing,
 * framework messages and logging from several threads. One manager serves all cases; init()
 * empties its files before each, but does not reset debug switches, size limits or environment
 * variables, so a case that changes those has to restore them itself. Lines logged on the main
 * thread are written before the statement ends and can be read at once; with LOG_FROM_MAIN_THREAD
 * set while connecting, worker lines wait for the event loop.
 */
#include "ConsoleCapture.h"
#include "Log.h"
#include "LogFormatter.h"
#include "LogLineCatcher.h"
#include "LogManager.h"
#include "LogNode.h"
#include "LogRenderer.h"
#include "LogTestHelpers.h"
#include "Path.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

class TestLogManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void filesWherePathSays();
    void routing_data();
    void routing();
    void debugLinesFollowSwitches();
    void generalFileFollowsLogToFileSwitch();
    void failureLineWrittenOnce();
    void frameworkMessages_data();
    void frameworkMessages();
    void frameworkMessageSignal();
    void rotationAtLimit();
    void clearingSetsEventLogAside();
    void clearingThatFailsIsReported();
    void withoutFiles();
    void logContentKeepsLastCharacters();
    void debugSwitchesFromEnvironment();
    void categoryFilterRules();
    void threadsLogWholeLines();
    void linesQueuedToMainThread();
    void debugSwitchesTakeEffectAtNextLine_data();
    void debugSwitchesTakeEffectAtNextLine();

private:
    QString fileOf(LogManager::LogFileId id) const;

    QTemporaryDir m_root;
    // Borrowed from the singleton; the test never deletes it.
    LogManager *m_manager = nullptr;
};

void TestLogManager::initTestCase()
{
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    // The paths have to point into the temporary folder first, since the manager places its files
    // by them.
    LogManager::initialize();
    m_manager = LogManager::instance();
}

void TestLogManager::init()
{
    // Runs before each case and each data row, in case an earlier one left the switch off.
    m_manager->enableLogToFile(true);
    // Relies on the file ids following one another without a gap, with the M4 file last. A new id
    // after it would have to be added to these loops and to fileOf().
    for (int id = LogManager::GeneralFile; id <= LogManager::M4ActuatorBoardFile; ++id)
        QVERIFY(m_manager->deleteLogFile(static_cast<LogManager::LogFileId>(id)));
}

QString TestLogManager::fileOf(LogManager::LogFileId id) const
{
    // Indexed by LogFileId, so the order has to match the enumeration: general 0, events 1,
    // grinder 2, capsule 3, M4 4.
    static char const *const s_names[] = { "debug/zt_logs.log", "events/zt_events.log", "events/zt_grinder.log",
        "events/zt_capsule.log", "debug/m4_ab.log" };
    // Spelled out rather than taken from the path table, so that filesWherePathSays() compares two
    // independent sources.
    return m_root.filePath(QStringLiteral("share/zt/logs/")) + QLatin1String(s_names[id]);
}

void TestLogManager::filesWherePathSays()
{
    QCOMPARE(m_manager->appLogFilePath(), path->debugLogsPath() + QStringLiteral("zt_logs.log"));
    QCOMPARE(fileOf(LogManager::GeneralFile), QDir::cleanPath(m_manager->appLogFilePath()));
    // init() has just deleted these files and nothing was logged since, so this also shows that
    // deleting leaves a new file in place.
    for (int id = LogManager::GeneralFile; id <= LogManager::M4ActuatorBoardFile; ++id)
        QVERIFY2(QFile::exists(fileOf(static_cast<LogManager::LogFileId>(id))), qPrintable(QString::number(id)));
}

void TestLogManager::routing_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<LogModules>("modules");
    QTest::addColumn<int>("file"); // -1: no file
    QTest::addColumn<bool>("console");
    QTest::addColumn<bool>("failure");
    QTest::newRow("info") << int(LogLevel::Info) << LogModules(Log::Global) << 0 << true << false;
    QTest::newRow("critical") << int(LogLevel::Critical) << LogModules(Log::Payment) << 0 << true << false;
    QTest::newRow("failure alone") << int(LogLevel::Warning) << LogModules(Log::Failure) << 0 << true << true;
    // A line counts as a failure only if Failure is its sole module; with Global added,
    // failureLogged stays silent.
    QTest::newRow("failure and global") << int(LogLevel::Warning) << (Log::Failure | Log::Global) << 0 << true << false;
    QTest::newRow("event") << int(LogLevel::Event) << LogModules(Log::Global) << 1 << true << false;
    // Grinder lines depend on the debug switch of GrinderRegulation, whatever modules they carry,
    // as debugLinesFollowSwitches() shows.
    QTest::newRow("grinder switched off") << int(LogLevel::Grinder) << LogModules(Log::Global) << -1 << false << false;
    // Capsule and M4 lines go to their own files without a copy on the console, unlike event
    // lines.
    QTest::newRow("capsule") << int(LogLevel::Capsule) << LogModules(Log::Global) << 3 << false << false;
    QTest::newRow("m4") << int(LogLevel::M4) << LogModules(Log::Global) << 4 << false << false;
    QTest::newRow("debug switched off") << int(LogLevel::Debug) << LogModules(Log::Payment) << -1 << false << false;
}

void TestLogManager::routing()
{
    QFETCH(int, level);
    QFETCH(LogModules, modules);
    QFETCH(int, file);
    QFETCH(bool, console);
    QFETCH(bool, failure);
    // Goes unescaped into the pattern below, so row names must not contain characters special to
    // regular expressions.
    QString const marker = QStringLiteral("marker-%1").arg(QTest::currentDataTag());
    QSignalSpy failures(m_manager, &LogManager::failureLogged);
    ConsoleCapture capture;
    LogFormatter(static_cast<LogLevel::Level>(level)).log(modules) << "void Test::run()"
                                                                   << ": text" << marker;

    // Goes through every file, so a line written to a second one is noticed as well. With -1 no id
    // matches and all files must lack the marker.
    for (int id = LogManager::GeneralFile; id <= LogManager::M4ActuatorBoardFile; ++id) {
        QString const content = readTextFile(fileOf(static_cast<LogManager::LogFileId>(id)));
        QCOMPARE(content.count(marker), id == file ? 1 : 0);
    }
    QCOMPARE(capture.text().count(marker), console ? 1 : 0);
    QCOMPARE(failures.size(), failure ? 1 : 0);
    if (file == 0) {
        QString const expected
            = QStringLiteral("^%1\\| %2 \\| void Test::run\\(\\) : text \"%3\" \\n$")
                  .arg(timestampPattern(),
                      QRegularExpression::escape(LogRenderer::levelToString(static_cast<LogLevel::Level>(level))),
                      marker);
        QString const content = readTextFile(fileOf(LogManager::GeneralFile));
        QVERIFY2(QRegularExpression(expected).match(content).hasMatch(), qPrintable(content));
    }
}

void TestLogManager::debugLinesFollowSwitches()
{
    QSignalSpy grinder(m_manager, &LogManager::grinderLogged);
    LogFormatter(LogLevel::Debug).log(Log::Payment | Log::CanBus) << "off";
    m_manager->enableModuleDebugging(Log::CanBus);
    m_manager->enableModuleDebugging(Log::GrinderRegulation);
    QVERIFY(m_manager->debugModules().contains(Log::CanBus));
    // One enabled module among those of the line is enough, although debugging for Payment stays
    // off.
    LogFormatter(LogLevel::Debug).log(Log::Payment | Log::CanBus) << "on";
    LogFormatter(LogLevel::Debug).log(Log::Payment) << "other module";
    LogFormatter(LogLevel::Grinder).log(Log::Global) << "regulation";
    m_manager->disableModuleDebugging(Log::CanBus);
    m_manager->disableModuleDebugging(Log::GrinderRegulation);
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << "off again";

    QString const general = readTextFile(fileOf(LogManager::GeneralFile));
    // Covers both the first and the last line, as "off again" contains the same word.
    QVERIFY(!general.contains(QStringLiteral("off")));
    QVERIFY(!general.contains(QStringLiteral("other module")));
    QCOMPARE(general.count(QStringLiteral("| Debug    | on \n")), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^%1\\|regulation \\n$").arg(timestampPattern()))
                .match(readTextFile(fileOf(LogManager::GrinderFile)))
                .hasMatch());
    QCOMPARE(grinder.size(), 1);
}

void TestLogManager::generalFileFollowsLogToFileSwitch()
{
    // Affects the general file alone; the event file below still gets its line.
    m_manager->enableLogToFile(false);
    LogFormatter(LogLevel::Error).log(Log::Global) << "not in file";
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::CleaningEvent) << "cleaned";
    // Switched on before reading, so the check also shows that the dropped line is not written
    // later.
    m_manager->enableLogToFile(true);
    QCOMPARE(readTextFile(fileOf(LogManager::GeneralFile)), QString());
    QVERIFY(QRegularExpression(QStringLiteral("^%1\\| CleaningEvent\\| cleaned \\n$").arg(timestampPattern()))
                .match(readTextFile(fileOf(LogManager::EventFile)))
                .hasMatch());
}

void TestLogManager::failureLineWrittenOnce()
{
    QSignalSpy failures(m_manager, &LogManager::failureLogged);
    ConsoleCapture capture;
    // Takes a line that is already rendered: only a line break is added, no timestamp or level,
    // and console, file and signal each get it once.
    m_manager->logFailure(QStringLiteral("rendered failure"));
    QCOMPARE(capture.text(), QStringLiteral("rendered failure\n"));
    QCOMPARE(readTextFile(fileOf(LogManager::GeneralFile)), QStringLiteral("rendered failure\n"));
    QCOMPARE(failures.size(), 1);
    QCOMPARE(failures.at(0).at(0).toString(), QStringLiteral("rendered failure\n"));
}

void TestLogManager::frameworkMessages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("column"); // empty: dropped
    QTest::newRow("debug") << int(QtDebugMsg) << "framework debug"
                           << "Debug   ";
    QTest::newRow("info") << int(QtInfoMsg) << "framework info"
                          << "Info    ";
    QTest::newRow("warning") << int(QtWarningMsg) << "Warning: something else"
                             << "Warning ";
    QTest::newRow("critical") << int(QtCriticalMsg) << "framework critical"
                              << "Critical";
    // The texts to drop are matched at the start of the message; the last row has one further in
    // and is therefore kept.
    QTest::newRow("font size") << int(QtWarningMsg) << "QFont::setPointSizeF: Point size <= 0"
                               << "";
    QTest::newRow("glyph") << int(QtWarningMsg) << "Warning: distance-field glyph is not available x"
                           << "";
    QTest::newRow("player") << int(QtWarningMsg) << "DirectShowPlayerService::doSetUrlSource"
                            << "";
    QTest::newRow("sizes") << int(QtWarningMsg) << "Both point size and pixel size set. Using"
                           << "";
    QTest::newRow("png") << int(QtWarningMsg) << "libpng warning: iCCP: known incorrect sRGB profile"
                         << "";
    QTest::newRow("not at start") << int(QtWarningMsg) << "x QFont::setPointSizeF"
                                  << "Warning ";
}

void TestLogManager::frameworkMessages()
{
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(QString, column);
    // Called directly, without going through Qt's own message dispatch.
    LogManager::messageHandler(static_cast<QtMsgType>(type), QMessageLogContext(), message);
    // Unlike streamed lines, framework messages have no space before the line break, and the
    // pattern insists on that.
    QString const content = readTextFile(fileOf(LogManager::GeneralFile));
    if (column.isEmpty())
        QCOMPARE(content, QString());
    else
        QVERIFY2(QRegularExpression(QStringLiteral("^%1\\| %2 \\| %3\\n$")
                                        .arg(timestampPattern(), column, QRegularExpression::escape(message)))
                     .match(content)
                     .hasMatch(),
            qPrintable(content));
}

void TestLogManager::frameworkMessageSignal()
{
    QSignalSpy framework(m_manager, &LogManager::qtLogged);
    QtMessageHandler const previous = qInstallMessageHandler(&LogManager::qtMessageHandler);
    qWarning("seen by the handler");
    // Put back before the checks, since Qt Test uses a message handler of its own for its reports.
    qInstallMessageHandler(previous);
    QCOMPARE(framework.size(), 1);
    // The signal carries the bare message, while the file has it with timestamp and level.
    QCOMPARE(framework.at(0).at(0).toString(), QStringLiteral("seen by the handler"));
    QCOMPARE(
        readTextFile(fileOf(LogManager::GeneralFile)).count(QStringLiteral("| Warning  | seen by the handler\n")), 1);
}

void TestLogManager::rotationAtLimit()
{
    m_manager->setAppLogFileMaximumSizeMiB(0.005); // 5242 bytes
    m_manager->setAppLogFileSecondaryFilesCount(2);
    // A line takes about 55 bytes, so a file holds some 95 of them. 300 lines would fill more than
    // three files, and the oldest part is discarded, not kept as ".3".
    for (int i = 0; i < 300; ++i)
        LogFormatter(LogLevel::Info).log(Log::Global) << "rotating line" << i;
    QString const general = fileOf(LogManager::GeneralFile);
    for (QString const &name : { general, general + ".1", general + ".2" }) {
        QVERIFY2(QFileInfo::exists(name), qPrintable(name));
        QVERIFY(QFileInfo(name).size() <= 5242);
    }
    QVERIFY(!QFileInfo::exists(general + ".3"));
    QVERIFY(readTextFile(general).endsWith(QStringLiteral("| Info     | rotating line 299 \n")));
    QVERIFY(m_manager->logContent(false).contains(QStringLiteral("rotating line 250 \n")));
    // Deleting the general file takes its rotated parts along.
    QVERIFY(m_manager->deleteGeneralFile());
    QVERIFY(!QFileInfo::exists(general + ".2"));
    // init() leaves these limits alone, and later cases count on 1 MiB with one rotated file.
    m_manager->setAppLogFileSecondaryFilesCount(1);
    m_manager->setAppLogFileMaximumSizeMiB(1);
}

void TestLogManager::clearingSetsEventLogAside()
{
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuAccess) << "before clearing";
    LogFormatter(LogLevel::Info).log(Log::Global) << "general before clearing";
    // Clearing the event file moves its content to a file of another name, whereas the general
    // file is deleted without a copy.
    QVERIFY(m_manager->deleteEventFile());
    QVERIFY(m_manager->deleteGeneralFile());
    QString const setAside = QDir(path->eventLogsPath()).canonicalPath() + QStringLiteral("/zt_events_deleted.log");
    QVERIFY(readTextFile(setAside).contains(QStringLiteral("| MenuAccess| before clearing \n")));
    QCOMPARE(readTextFile(fileOf(LogManager::EventFile)), QString());
    QCOMPARE(readTextFile(fileOf(LogManager::GeneralFile)), QString());
    QVERIFY(QDir(path->debugLogsPath()).entryList({ QStringLiteral("*_deleted*") }, QDir::Files).isEmpty());
    // The event file must accept lines again after its content was moved away.
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuAccess) << "after clearing";
    QVERIFY(readTextFile(fileOf(LogManager::EventFile)).contains(QStringLiteral("after clearing")));
}

void TestLogManager::clearingThatFailsIsReported()
{
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuAccess) << "before a refused clearing";
    // A folder under the set-aside name stops the clearing, even for root.
    QString const setAside = QDir(path->eventLogsPath()).filePath(QStringLiteral("zt_events_deleted.log"));
    // Earlier clearings may have left a file here, and a folder cannot be created while a file has
    // that name.
    QVERIFY(QFile::remove(setAside) || !QFileInfo::exists(setAside));
    // The inner folder keeps the outer one from being removed as an empty folder.
    QVERIFY(QDir().mkpath(setAside + QStringLiteral("/inside")));
    // Has to run even if a check fails: while the folder exists, init() cannot clear the event
    // file for the next case.
    auto const removeFolder = qScopeGuard([&] { QDir(setAside).removeRecursively(); });
    // Created after the event line above, so that the failed clearing is the only source of errors
    // it can catch.
    LogLineCatcher catcher;
    QVERIFY(!m_manager->deleteEventFile());
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().contains(QStringLiteral(": Failed to delete the log files of")));
    // The events stay where they were, and new ones follow them.
    QVERIFY(readTextFile(fileOf(LogManager::EventFile)).contains(QStringLiteral("before a refused clearing")));
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuAccess) << "after a refused clearing";
    QVERIFY(readTextFile(fileOf(LogManager::EventFile)).contains(QStringLiteral("after a refused clearing")));
}

void TestLogManager::withoutFiles()
{
    m_manager->finalizeLogFiles();
    // Without open files there is nothing to delete, and that counts as success.
    QVERIFY(m_manager->deleteGrinderFile());
    QCOMPARE(m_manager->appLogFilePath(), QString());
    ConsoleCapture capture;
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuAccess) << "console only";
    // Lines still reach the console while there are no files.
    QVERIFY(capture.text().contains(QStringLiteral("| MenuAccess| console only \n")));
    QCOMPARE(readTextFile(fileOf(LogManager::EventFile)), QString());
    // Needed by the cases that follow, which all expect open files.
    m_manager->initLogFiles();
    LogFormatter(LogLevel::Info).log(Log::Global) << "files again";
    QVERIFY(readTextFile(fileOf(LogManager::GeneralFile)).contains(QStringLiteral("files again")));
}

void TestLogManager::logContentKeepsLastCharacters()
{
    // 500 lines of 100 characters: exactly the bound, kept whole.
    for (int i = 0; i < 500; ++i)
        m_manager->log(QString(99, QLatin1Char('a')));
    // Each line is 99 characters plus the break added by log(), which adds no timestamp: 500 times
    // 100 is 50000, not over the bound yet.
    QCOMPARE(m_manager->logContent(), m_manager->logContent(false));
    QCOMPARE(m_manager->logContent().size(), 50000);

    m_manager->log(QStringLiteral("last line"));
    QString const whole = m_manager->logContent(false);
    QString const kept = m_manager->logContent();
    // The last line adds 10 characters, making 50010, so the first 10 are cut, in the middle of a
    // line. The notice comes on top of the 50000 kept characters.
    QCOMPARE(kept, QStringLiteral("---- Log truncated ----\r\n") + whole.right(50000));
    QVERIFY(kept.endsWith(QStringLiteral("last line\n")));
}

void TestLogManager::debugSwitchesFromEnvironment()
{
    QStringList const before = QProcessEnvironment::systemEnvironment().keys().filter(QStringLiteral("ZT_DEBUG_"));
    // A variable already set outside the test would switch modules on and spoil the checks below.
    QVERIFY(before.isEmpty());
    // A fixed count, to be changed along with the set of variables.
    QCOMPARE(m_manager->getModulesDebuggingEnvVars().size(), 50);
    m_manager->enableModulesDebuggingFromEnvVars();
    // With no variable set, not even the line listing the enabled modules is written.
    QCOMPARE(readTextFile(fileOf(LogManager::GeneralFile)), QString());

    qputenv("ZT_DEBUG_PAYMENT", "1");
    m_manager->enableModulesDebuggingFromEnvVars();
    // The variable is read during the call above and can go straight away; the module stays
    // enabled until it is disabled explicitly.
    qunsetenv("ZT_DEBUG_PAYMENT");
    QVERIFY(m_manager->debugModules().contains(Log::Payment));
    m_manager->disableModuleDebugging(Log::Payment);
    QCOMPARE(
        readTextFile(fileOf(LogManager::GeneralFile))
            .count(QStringLiteral(
                "| Info     | Debugging was enabled from env variables for the following modules: \"Payment\" \n")),
        1);
}

void TestLogManager::categoryFilterRules()
{
    // Given with b before a, yet applied in sorted order, as the logged text shows.
    m_manager->enableQLoggingCategoryFilterRules({ QStringLiteral("zt.b.debug"), QStringLiteral("zt.a.debug") }, false);
    // Changes the rule for zt.a and keeps the earlier one for zt.b, so rules add up across calls
    // and a repeated name replaces its old value.
    m_manager->enableQLoggingCategoryFilterRules({ QStringLiteral("zt.a.debug") }, true);
    QLoggingCategory a("zt.a");
    QLoggingCategory b("zt.b");
    QVERIFY(a.isDebugEnabled());
    QVERIFY(!b.isDebugEnabled());
    QString const content = readTextFile(fileOf(LogManager::GeneralFile));
    QVERIFY(content.contains(QStringLiteral("| Applying filter rules: \"zt.a.debug=false,zt.b.debug=false\" \n")));
    QVERIFY(content.contains(QStringLiteral("| Applying filter rules: \"zt.a.debug=true,zt.b.debug=false\" \n")));
    // Filter rules hold for the whole process, so they are cleared for the later cases.
    QLoggingCategory::setFilterRules(QString());
}

void TestLogManager::threadsLogWholeLines()
{
    int const threads = 6;
    int const perThread = 150;
    ConsoleCapture capture;
    QList<QThread *> workers;
    for (int t = 0; t < threads; ++t) {
        workers.append(QThread::create([t] {
            for (int i = 0; i < perThread; ++i) {
                // Thread 0 writes events and the other five write to the general file, so that
                // both files and the console are in use at the same time.
                if (t == 0)
                    LogFormatter(LogLevel::Event).logEvent(LogEventModule::DispensedDrinkEvent) << "drink" << i;
                else
                    LogFormatter(LogLevel::Info).log(Log::Global) << "worker" << t << "line" << i << "end";
            }
        }));
        workers.last()->start();
    }
    for (QThread *worker : qAsConst(workers)) {
        QVERIFY(worker->wait(120000));
        delete worker;
    }
    // Returns an empty text on success, otherwise the first torn line or the number of lines
    // found, so that a failed comparison shows the reason.
    auto checkLines = [](QString const &text, QString const &pattern, int expected) {
        QRegularExpression const whole(QStringLiteral("^%1%2$").arg(timestampPattern(), pattern));
        int matched = 0;
        for (QString const &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!whole.match(line).hasMatch())
                return QStringLiteral("torn: ") + line;
            ++matched;
        }
        return matched == expected ? QString() : QStringLiteral("%1 lines").arg(matched);
    };
    QString const info = QStringLiteral("\\| Info     \\| worker \\d line \\d+ end ");
    QString const drink = QStringLiteral("\\| DispensedDrinkEvent\\| drink \\d+ ");
    // Five workers with 150 lines each make 750 here; the event file gets 150 and the console all
    // 900.
    QCOMPARE(checkLines(readTextFile(fileOf(LogManager::GeneralFile)), info, (threads - 1) * perThread), QString());
    QCOMPARE(checkLines(readTextFile(fileOf(LogManager::EventFile)), drink, perThread), QString());
    // The parentheses keep the start and end anchors valid for both alternatives.
    QCOMPARE(checkLines(capture.text(), QStringLiteral("(%1|%2)").arg(info, drink), threads * perThread), QString());
    QString const general = readTextFile(fileOf(LogManager::GeneralFile));
    for (int t = 1; t < threads; ++t) {
        // Takes samples only (0, 37, 74, 111 and 148), as each one searches the whole text. The
        // count of one rules out doubled lines.
        for (int i = 0; i < perThread; i += 37)
            QCOMPARE(general.count(QStringLiteral("| worker %1 line %2 end \n").arg(t).arg(i)), 1);
    }
}

void TestLogManager::linesQueuedToMainThread()
{
    qputenv("LOG_FROM_MAIN_THREAD", "1");
    // The variable matters while connecting, so it can be removed right after this call.
    QVERIFY(m_manager->connectNode(LogNode::instance()));
    qunsetenv("LOG_FROM_MAIN_THREAD");
    QThread *worker = QThread::create([] { LogFormatter(LogLevel::Info).log(Log::Global) << "from a worker"; });
    worker->start();
    // Blocks the main thread without running its event loop, so the worker's line is still queued
    // afterwards.
    QVERIFY(worker->wait(10000));
    delete worker;
    // The line waits for the main thread's event loop.
    QVERIFY(!readTextFile(fileOf(LogManager::GeneralFile)).contains(QStringLiteral("from a worker")));
    QTRY_VERIFY(
        readTextFile(fileOf(LogManager::GeneralFile)).contains(QStringLiteral("| Info     | from a worker \n")));
    // Lines from the main thread itself are not queued even in this mode.
    LogFormatter(LogLevel::Info).log(Log::Global) << "direct on main";
    QVERIFY(readTextFile(fileOf(LogManager::GeneralFile)).contains(QStringLiteral("direct on main")));
    // Connecting again without the variable brings back direct writing from workers. It replaces
    // the earlier connection; if both stayed, the next case would find its probe lines twice.
    QVERIFY(m_manager->connectNode(LogNode::instance()));
}

void TestLogManager::debugSwitchesTakeEffectAtNextLine_data()
{
    QTest::addColumn<QByteArray>("variable");
    // An empty name stands for direct calls to enableModuleDebugging() and
    // disableModuleDebugging().
    QTest::newRow("enable and disable") << QByteArray();
    QTest::newRow("module variable") << QByteArray("ZT_DEBUG_PAYMENT");
    QTest::newRow("all variable") << QByteArray("ZT_DEBUG_ALL");
}

// Worker threads keep logging Debug lines of the module while the main thread switches its debugging on and
// off: the main thread's next line follows the switch every time, and the workers' lines stay whole.
void TestLogManager::debugSwitchesTakeEffectAtNextLine()
{
    QFETCH(QByteArray, variable);
    auto switchPayment = [this, &variable](bool on) {
        if (variable.isEmpty()) {
            if (on)
                m_manager->enableModuleDebugging(Log::Payment);
            else
                m_manager->disableModuleDebugging(Log::Payment);
            return;
        }
        qputenv(variable.constData(), on ? "1" : "0");
        // The module's own variable stays at 0 through the next switching on, so from the second
        // round on ZT_DEBUG_ALL at 1 has to win over it.
        if (!on && variable == "ZT_DEBUG_ALL")
            qputenv("ZT_DEBUG_PAYMENT", "0");
        m_manager->enableModulesDebuggingFromEnvVars();
    };
    LogModules const before = m_manager->debugModules();
    // Goes through all registered modules, because ZT_DEBUG_ALL affects more than Payment. The
    // variables are removed first.
    auto restoreSwitches = qScopeGuard([this, &before] {
        qunsetenv("ZT_DEBUG_ALL");
        qunsetenv("ZT_DEBUG_PAYMENT");
        for (LogModule const *module : LogModule::registeredModulesConst()) {
            if (before.contains(*module))
                m_manager->enableModuleDebugging(*module);
            else
                m_manager->disableModuleDebugging(*module);
        }
    });
    ConsoleCapture capture;
    // Only the manager listens, so switched-off lines are dropped before they are built.
    QVERIFY(LogNode::instance()->hasOnlyFilteringListeners());
    // A relaxed flag is enough, since it only ends the loops and wait() does the synchronising.
    // The workers hold a reference to it, so they have to finish before it goes out of scope.
    QAtomicInteger<bool> stop(false);
    QList<QThread *> workers;
    for (int t = 0; t < 3; ++t) {
        workers.append(QThread::create([t, &stop] {
            for (int i = 0; i < 2000 && !stop.loadRelaxed(); ++i) {
                LogFormatter(LogLevel::Debug).log(Log::Payment) << "worker" << t << "debug" << i << "end";
                LogFormatter(LogLevel::Info).log(Log::Global) << "worker" << t << "info" << i << "end";
            }
        }));
        workers.last()->start();
    }
    int const rounds = 40;
    for (int round = 0; round < rounds; ++round) {
        switchPayment(true);
        // Logged by the thread that has just switched, so the outcome is fixed: on must be written
        // and off must not, however the workers run.
        LogFormatter(LogLevel::Debug).log(Log::Payment) << "probe on" << round;
        switchPayment(false);
        LogFormatter(LogLevel::Debug).log(Log::Payment) << "probe off" << round;
    }
    stop.storeRelaxed(true);
    for (QThread *worker : qAsConst(workers)) {
        QVERIFY(worker->wait(30000));
        delete worker;
    }
    // The lines as written, a rotated part included.
    QString const general = fileOf(LogManager::GeneralFile);
    // The rotated part comes first to keep the order of writing. The workers write at most 12000
    // lines of about 61 bytes, some 730 KB, so no probe can be lost to the 1 MiB limit.
    QString const content = readTextFile(general + QStringLiteral(".1")) + readTextFile(general);
    for (int round = 0; round < rounds; ++round) {
        // The space after the number keeps round 1 from matching round 11.
        QCOMPARE(content.count(QStringLiteral("| Debug    | probe on %1 \n").arg(round)), 1);
        QVERIFY(!content.contains(QStringLiteral("probe off %1 ").arg(round)));
    }
    // Only the form of the workers' lines is checked; how many Debug lines get through depends on
    // timing.
    QRegularExpression const whole(
        QStringLiteral("^%1\\| (Debug    \\| worker \\d debug|Info     \\| worker \\d info) \\d+ end $")
            .arg(timestampPattern()));
    for (QString const &line : content.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.contains(QStringLiteral("| worker ")))
            QVERIFY2(whole.match(line).hasMatch(), qPrintable(line));
    }

    // A receiver other than the manager still gets the switched-off lines.
    LogLineCatcher catcher;
    QVERIFY(!LogNode::instance()->hasOnlyFilteringListeners());
    // Payment was switched off by the last round, so the manager drops this line and only the
    // catcher asks for it.
    LogFormatter(LogLevel::Debug).log(Log::Payment) << "caught" << 1;
    QCOMPARE(caughtMessages(catcher, LogLevel::Debug), QStringList { QStringLiteral("caught 1 ") });
}

QTEST_GUILESS_MAIN(TestLogManager)
#include "tst_logmanager.moc"
