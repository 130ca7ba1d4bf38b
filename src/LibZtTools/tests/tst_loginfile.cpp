/*
 * Runs LogInFile against a temporary log folder and checks which lines go to the debug log, which
 * go to the dump file, and what becomes of them when the file is closed, cannot be opened,
 * rotates, or the object is destroyed first. The folder is set up once and emptied after each
 * case, so no case sees another's files. Lines for the file are queued and written once the event
 * loop runs, so the cases poll with the QTRY macros or process events before they judge the
 * content.
 */
#include "Log.h"
#include "LogInFile.h"
#include "LogNode.h"
#include "LogTestHelpers.h"
#include "Path.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// The first value is a size in MiB; at 1 MiB, none of the cases using this configuration writes
// enough to rotate.
RotatingLogFileConfiguration const s_configuration { 1.0f, 1, false };

} // namespace

class TestLogInFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void copiesToDebugLogByDefault();
    void dumpFileName_data();
    void dumpFileName();
    void switches();
    void stampedLines();
    void closedFileDropsLines();
    void openingFailureIsReported();
    void linesKeepOrderAcrossThreads();
    void longLineRotates();
    void destructionDiscardsQueuedLines();
    void destructionInAnotherThreadDiscardsQueuedLines();

private:
    // Joins without a separator, so debugLogsPath() has to end with one.
    QString dumpPath(QString const &name) const { return path->debugLogsPath() + name; }

    QTemporaryDir m_root;
};

void TestLogInFile::initTestCase()
{
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    LogNode::instance();
}

void TestLogInFile::cleanup()
{
    QDir(path->debugLogsPath()).removeRecursively();
    // Recreated at once, because a file in a missing folder cannot be opened, which
    // openingFailureIsReported makes use of.
    QDir().mkpath(path->debugLogsPath());
}

void TestLogInFile::copiesToDebugLogByDefault()
{
    QList<LogModules> modules;
    QStringList infos;
    // The lambda writes to local lists while its context is the long-lived test object, so the
    // connection must be cut before this function returns.
    QMetaObject::Connection const connection = connect(LogNode::instance(), &LogNode::logged, this,
        [&](LogLevel::Level level, LogModules const &lineModules, QString const &message) {
            if (level == LogLevel::Info) {
                modules.append(lineModules);
                infos.append(message);
            }
        });
    {
        LogInFile dump(nullptr, QStringLiteral("payment.txt"), Log::Payment, s_configuration);
        dump.logString(QStringLiteral("TX 0A \"01\""));
        QCoreApplication::processEvents();
    }
    disconnect(connection);
    // The text passes through unescaped and without added quotes; only the trailing space of a
    // streamed value is appended.
    QCOMPARE(infos, QStringList { "TX 0A \"01\" " });
    QVERIFY(modules.first() == Log::Payment);
    QVERIFY(!QFile::exists(dumpPath(QStringLiteral("payment.txt"))));
}

void TestLogInFile::dumpFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << "payment.txt"
                           << "payment.txt";
    QTest::newRow("with folder") << "logs/canBus.txt"
                                 << "canBus.txt";
}

void TestLogInFile::dumpFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    LogInFile dump(nullptr, name, Log::CanBus, s_configuration);
    // Index 0 is the primary file. A folder given in the name is dropped, and construction alone
    // opens nothing.
    QCOMPARE(dump.dumpFile().filename(0), dumpPath(file));
    QVERIFY(!dump.dumpFile().file.isOpen());
}

void TestLogInFile::switches()
{
    LogLineCatcher catcher;
    LogInFile dump(nullptr, QStringLiteral("audit.txt"), Log::Statistics, s_configuration);
    dump.setLogInFile(true);
    QVERIFY(dump.dumpFile().file.isOpen());
    // Switching on twice must be harmless: openFile() on an open file would log a warning, which
    // the empty catcher below rules out. The second switching off is checked the same way.
    dump.setLogInFile(true);
    dump.setLogInDebug(false);
    dump.logString(QStringLiteral("one"));
    QTRY_COMPARE(readTextFile(dumpPath(QStringLiteral("audit.txt"))).count(QStringLiteral("|one\n")), 1);
    QVERIFY(catcher.lines.isEmpty());
    dump.setLogInFile(false);
    QVERIFY(!dump.dumpFile().file.isOpen());
    dump.setLogInFile(false);
    dump.logString(QStringLiteral("two"));
    // Gives a wrongly queued line the chance to reach the file before its absence is checked.
    QCoreApplication::processEvents();
    QVERIFY(!readTextFile(dumpPath(QStringLiteral("audit.txt"))).contains(QStringLiteral("two")));
    QVERIFY(catcher.lines.isEmpty());
}

void TestLogInFile::stampedLines()
{
    LogInFile dump(nullptr, QStringLiteral("cup.txt"), Log::Hardware, s_configuration);
    dump.setLogInDebug(false);
    dump.setLogInFile(true);
    dump.logString(QStringLiteral("TX 0A 01"));
    dump.logString(QStringLiteral("ends in a break\n"));
    // A break at the end of the text is kept and the usual one is added, so the second line is
    // followed by an empty one.
    QRegularExpression const expected(
        QStringLiteral("^%1\\|TX 0A 01\\n%1\\|ends in a break\\n\\n$").arg(timestampPattern()));
    QTRY_VERIFY2(expected.match(readTextFile(dumpPath(QStringLiteral("cup.txt")))).hasMatch(),
        qPrintable(readTextFile(dumpPath(QStringLiteral("cup.txt")))));
}

void TestLogInFile::closedFileDropsLines()
{
    LogLineCatcher catcher;
    LogInFile dump(nullptr, QStringLiteral("mdb.txt"), Log::Payment, s_configuration);
    dump.setLogInDebug(false);
    dump.setLogInFile(true);
    // The switch stays on while the file is closed. A line logged in between is dropped, not held
    // back for the next openFile().
    QVERIFY(dump.closeFile());
    dump.logString(QStringLiteral("vanishes"));
    QCoreApplication::processEvents();
    // Closing a closed file still returns true and leaves a Debug line, whereas opening an open
    // one returns false and leaves a Warning.
    QVERIFY(dump.closeFile());
    QVERIFY(dump.openFile());
    QVERIFY(!dump.openFile());
    dump.logString(QStringLiteral("kept"));
    QTRY_VERIFY(readTextFile(dumpPath(QStringLiteral("mdb.txt"))).contains(QStringLiteral("|kept\n")));
    QVERIFY(!readTextFile(dumpPath(QStringLiteral("mdb.txt"))).contains(QStringLiteral("vanishes")));
    QCOMPARE(caughtMessages(catcher, LogLevel::Debug),
        QStringList { "bool LogInFile::closeFile() Log file is not opened " });
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning),
        QStringList { "bool LogInFile::openFile() Log file is already opened ! " });
}

void TestLogInFile::openingFailureIsReported()
{
    LogLineCatcher catcher;
    LogInFile dump(nullptr, QStringLiteral("x.txt"), Log::Payment, s_configuration);
    QString const unwritable = m_root.filePath(QStringLiteral("missing-folder/x.txt"));
    // Setting the name succeeds although its folder does not exist; the failure shows up only in
    // openFile().
    QVERIFY(dump.dumpFile().setPrimaryFilename(unwritable));
    QVERIFY(!dump.openFile());
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning),
        QStringList { "bool LogInFile::openFile() Failed opening log file \"" + unwritable + "\" " });
}

void TestLogInFile::linesKeepOrderAcrossThreads()
{
    LogInFile dump(nullptr, QStringLiteral("order.txt"), Log::CanBus, s_configuration);
    dump.setLogInDebug(false);
    dump.setLogInFile(true);
    QMutex order;
    int sequence = 0;
    int const threads = 4;
    int const perThread = 100;
    QList<QThread *> workers;
    for (int t = 0; t < threads; ++t) {
        workers.append(QThread::create([&, t] {
            for (int i = 0; i < perThread; ++i) {
                // Held over both the increment and the logging. Otherwise a thread could take
                // number 5 and log it after another had logged 6, and the order check below would
                // fail without any fault in the queue.
                QMutexLocker locker(&order);
                dump.logString(QStringLiteral("%1 from thread %2").arg(sequence++, 4, 10, QLatin1Char('0')).arg(t));
            }
        }));
        workers.last()->start();
    }
    for (QThread *worker : qAsConst(workers)) {
        QVERIFY(worker->wait(60000));
        delete worker;
    }
    QString const name = dumpPath(QStringLiteral("order.txt"));
    QTRY_COMPARE(readTextFile(name).count(QLatin1Char('\n')), threads * perThread);
    QStringList const lines = readTextFile(name).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QRegularExpression const whole(QStringLiteral("^%1\\|(\\d{4}) from thread \\d$").arg(timestampPattern()));
    for (int i = 0; i < lines.size(); ++i) {
        auto const match = whole.match(lines.at(i));
        QVERIFY2(match.hasMatch(), qPrintable(lines.at(i)));
        // Line i must carry number i, which rules out lost, doubled and swapped lines at once.
        QCOMPARE(match.captured(1).toInt(), i);
    }
}

void TestLogInFile::longLineRotates()
{
    LogInFile dump(
        nullptr, QStringLiteral("long.txt"), Log::CanBus, RotatingLogFileConfiguration { 0.0001f, 1, false });
    // 0.0001 MiB is 104.86 bytes, cut down to 104.
    QCOMPARE(dump.dumpFile().maximumSize, qint64(104));
    dump.setLogInDebug(false);
    dump.setLogInFile(true);
    dump.logString(QStringLiteral("short"));
    // Longer than the whole limit, yet written in one piece: the short line moves to ".1" and the
    // long one starts a new file.
    dump.logString(QString(150, QLatin1Char('z')));
    QString const name = dumpPath(QStringLiteral("long.txt"));
    QTRY_VERIFY(readTextFile(name).contains(QString(150, QLatin1Char('z'))));
    QVERIFY(readTextFile(name + QStringLiteral(".1")).endsWith(QStringLiteral("|short\n")));
}

void TestLogInFile::destructionDiscardsQueuedLines()
{
    QString const name = dumpPath(QStringLiteral("gone.txt"));
    {
        LogInFile dump(nullptr, QStringLiteral("gone.txt"), Log::CanBus, s_configuration);
        dump.setLogInDebug(false);
        dump.setLogInFile(true);
        for (int i = 0; i < 50; ++i)
            dump.logString(QStringLiteral("queued"));
    }
    // The event loop has not run since the lines were logged, so all 50 were still queued when the
    // object died. The file exists because switching it on opened it, and it must stay empty.
    QCoreApplication::processEvents();
    QVERIFY(QFile::exists(name));
    QCOMPARE(readTextFile(name), QString());
}

// An interface moved to a worker thread is destroyed there, while its lines wait in this thread's queue.
void TestLogInFile::destructionInAnotherThreadDiscardsQueuedLines()
{
    QString const name = dumpPath(QStringLiteral("moved.txt"));
    auto *dump = new LogInFile(nullptr, QStringLiteral("moved.txt"), Log::Payment, s_configuration);
    dump->setLogInDebug(false);
    dump->setLogInFile(true);
    for (int i = 0; i < 50; ++i)
        dump->logString(QStringLiteral("queued"));
    QThread worker;
    // Works only because the object has no parent. As it is also the context of the connection
    // below, the lambda runs in the worker thread.
    dump->moveToThread(&worker);
    QObject::connect(&worker, &QThread::started, dump, [dump, &worker] {
        delete dump;
        worker.quit();
    });
    worker.start();
    QVERIFY(worker.wait(60000));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(QFile::exists(name));
    QCOMPARE(readTextFile(name), QString());
}

QTEST_GUILESS_MAIN(TestLogInFile)
#include "tst_loginfile.moc"
