/*
 * Checks the text of a log line on its way from LogFormatter through the process-wide LogNode to
 * its receivers, and the static functions of LogRenderer that add timestamp, level and event
 * names. A line is delivered when its formatter is destroyed, so the cases use temporaries or an
 * inner block and read the captured messages afterwards. One case swaps in a node of its own to
 * see what happens when nobody listens.
 */
#include "Log.h"
#include "LogFormatter.h"
#include "LogManager.h"
#include "LogNode.h"
#include "LogRenderer.h"
#include "Path.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

// Captures the lines leaving the process-wide node.
class LineCatcher : public QObject
{
public:
    LineCatcher()
    {
        // With the catcher as context, the connection ends when the catcher is destroyed, so each
        // case sees just its own lines.
        connect(LogNode::instance(), &LogNode::logged, this,
                [this](LogLevel::Level level, LogModules const &modules, QString const &message) {
                    levels.append(level);
                    modules_.append(modules);
                    messages.append(message);
                });
    }
    // The three lists grow together: the same index in each belongs to the same line.
    QList<LogLevel::Level> levels;
    QList<LogModules> modules_;
    QStringList messages;
};

class TestLogLine : public QObject
{
    Q_OBJECT

private slots:
    // The log manager needs the path table to exist.
    void initTestCase() { Path::instance(); }
    void streaming_data();
    void streaming();
    void contextText();
    void untaggedLineCarriesNone();
    void eventLine();
    void lineWithoutReceiver();
    void renderedLine_data();
    void renderedLine();
    void eventNames_data();
    void eventNames();
    void eventFlagsText();
    void startEventAnnouncedOnce();
};

void TestLogLine::streaming_data()
{
    // Selects the branch in streaming(), so a new row needs a matching case there.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("c string") << 0 << "abc ";
    QTest::newRow("qstring quoted") << 1 << "\"x y\" ";
    QTest::newRow("empty qstring") << 2 << "\"\" ";
    // Each value is followed by one space, even an empty one: b, its space, then nothing and
    // another space give the two spaces at the end.
    QTest::newRow("noquote") << 3 << "\"a\" b  ";
    // The bytes are read as UTF-8, two for each accented letter, and quoted like a QString.
    QTest::newRow("bytes") << 4 << "\"\xc3\xa9t\xc3\xa9\" ";
    QTest::newRow("bool") << 5 << "true false ";
    QTest::newRow("integers") << 6 << "-3 7 -2 9 -123456789012 ";
    // Reals keep six significant digits, so 123456.7 becomes 123457, and large or tiny values
    // switch to exponent form.
    QTest::newRow("reals") << 7 << "0.1 1e+06 123457 1e-05 2.5 ";
}

void TestLogLine::streaming()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    LineCatcher catcher;
    {
        // The block ends the formatter's life, which sends the line; checking inside it would find
        // no message.
        LogFormatter f(LogLevel::Info);
        switch (kind) {
        case 0: f << "abc"; break;
        case 1: f << QStringLiteral("x y"); break;
        case 2: f << QString(); break;
        case 3: f << QStringLiteral("a"); f.noquote() << QStringLiteral("b") << QString(); break;
        case 4: f << QByteArray("\xc3\xa9t\xc3\xa9"); break;
        case 5: f << true << false; break;
        case 6: f << -3 << 7u << short(-2) << static_cast<unsigned short>(9) << -123456789012LL; break;
        case 7: f << 0.1 << 1e6 << 123456.7 << 0.00001 << 2.5f; break;
        }
    }
    QCOMPARE(catcher.messages.size(), 1);
    QCOMPARE(catcher.messages.first(), expected);
}

void TestLogLine::contextText()
{
    LineCatcher catcher;
    LogFormatter(LogLevel::Info).log(Log::Global).log("ctx");
    LogFormatter(LogLevel::Info).log(Log::Global) << "a";
    {
        LogFormatter f(LogLevel::Info);
        f << "a";
        // The context is set off by a space, plus a colon and a space if text came before: "a "
        // followed by " : ctx " gives two spaces before the colon. With no text before it, the
        // result is " ctx ".
        f.log("ctx");
    }
    LogFormatter(LogLevel::Info).log(Log::Global)
        << "void Db::open()" << ": Database already opened." << QStringLiteral("file.db");
    QCOMPARE(catcher.messages.at(0), QStringLiteral(" ctx "));
    QCOMPARE(catcher.messages.at(2), QStringLiteral("a  : ctx "));
    // Plain character literals are not quoted, while a QString is.
    QCOMPARE(catcher.messages.at(3), QStringLiteral("void Db::open() : Database already opened. \"file.db\" "));
    QVERIFY(catcher.modules_.at(3) == Log::Global);
}

void TestLogLine::untaggedLineCarriesNone()
{
    LineCatcher catcher;
    LogFormatter(LogLevel::Debug) << "x";
    LogFormatter(LogLevel::Debug).log(Log::Payment | Log::Failure) << "y";
    QVERIFY(catcher.modules_.at(0) == Log::None);
    QVERIFY(catcher.modules_.at(1).contains(Log::Payment));
    QVERIFY(catcher.modules_.at(1).contains(Log::Failure));
    // Comparison looks at the whole set of modules, contains() at a single member.
    QVERIFY(!(catcher.modules_.at(1) == Log::Failure));
}

void TestLogLine::eventLine()
{
    LineCatcher catcher;
    QSignalSpy announced(LogManager::instance(), &LogManager::newLogEvent);
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::ApplicationStartEvent) << LogManager::APP_STARTED_MSG;
    LogFormatter(LogLevel::Event) << "plain";
    QCOMPARE(catcher.messages.at(0), QStringLiteral(" ApplicationStartEvent| \"Application started\" "));
    QCOMPARE(catcher.messages.at(1), QStringLiteral(" NONE| plain "));
    // An event line without an event module is announced too, under the name NONE.
    QCOMPARE(announced.size(), 2);
    QCOMPARE(announced.at(0).at(0).value<LogEventModule::EventModule>(), LogEventModule::ApplicationStartEvent);
    // The signal carries the finished line, including the event name in front.
    QCOMPARE(announced.at(0).at(1).toStringList(), QStringList{catcher.messages.at(0)});
}

void TestLogLine::lineWithoutReceiver()
{
    // A node of its own, so that no receiver of the other cases (the manager among them) listens.
    LogNode *const shared = LogNode::s_instance;
    LogNode lone;
    LogNode::s_instance = &lone;
    // Declared after the lone node and so run before that node is destroyed; the shared pointer
    // never refers to a dead node, even if a check fails and returns early.
    auto const restore = qScopeGuard([shared] { LogNode::s_instance = shared; });
    {
        LogFormatter line(LogLevel::Warning);
        line.log(Log::Global) << "unread" << 1;
        // With no receiver the streamed values are not even turned into text.
        QVERIFY2(line.message().isEmpty(), qPrintable(line.message()));
    }
    // Once someone listens, the same line is built and delivered.
    QStringList delivered;
    QObject receiver;
    connect(&lone, &LogNode::logged, &receiver,
        [&delivered](LogLevel::Level, LogModules const &, QString const &message) { delivered.append(message); });
    LogFormatter(LogLevel::Warning).log(Log::Global) << "read" << 1;
    QCOMPARE(delivered, QStringList { QStringLiteral("read 1 ") });
}

void TestLogLine::renderedLine_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("afterTimestamp");
    // Level names are padded to eight characters so that the text lines up. Event, Grinder and
    // Capsule lines get no level column, M4 is not padded, and a value beyond the known levels
    // leaves the name empty.
    QTest::newRow("debug") << 0 << "| Debug    | msg";
    QTest::newRow("info") << 1 << "| Info     | msg";
    QTest::newRow("event") << 2 << "|msg";
    QTest::newRow("warning") << 3 << "| Warning  | msg";
    QTest::newRow("error") << 4 << "| Error    | msg";
    QTest::newRow("critical") << 5 << "| Critical | msg";
    QTest::newRow("grinder") << 6 << "|msg";
    QTest::newRow("capsule") << 7 << "|msg";
    QTest::newRow("m4") << 8 << "| M4 | msg";
    QTest::newRow("out of range") << 9 << "|  | msg";
}

void TestLogLine::renderedLine()
{
    QFETCH(int, level);
    QFETCH(QString, afterTimestamp);
    QString const line = LogRenderer::formattedMessage(static_cast<LogLevel::Level>(level), QStringLiteral("msg"));
    QRegularExpression const stamp(QStringLiteral("^(\\d\\d)/(\\d\\d)/(\\d{4}) (\\d\\d):(\\d\\d):(\\d\\d):(\\d{3})"));
    auto const match = stamp.match(line);
    QVERIFY2(match.hasMatch(), qPrintable(line));
    // The timestamp takes 23 characters: ten for the date, one space and twelve for the time with
    // milliseconds.
    QCOMPARE(line.mid(23), afterTimestamp);
    QDateTime const parsed = QDateTime::fromString(line.left(23), QStringLiteral("dd/MM/yyyy hh:mm:ss:zzz"));
    QVERIFY(qAbs(parsed.msecsTo(QDateTime::currentDateTime())) < 60000);
}

void TestLogLine::eventNames_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << 1 << "NONE";
    QTest::newRow("2") << 2 << "MenuAccess";
    QTest::newRow("16") << 16 << "DispensedDrinkEvent";
    QTest::newRow("128") << 128 << "UpdateUpdateEvent";
    QTest::newRow("512") << 512 << "ApplicationStartEvent";
    QTest::newRow("8192") << 8192 << "EnergySavingEvent";
    // 65534 is bits 1 to 15 set together, without the lowest bit, which stands for NONE. A mix
    // such as 3 matches no single value and gives Undefined.
    QTest::newRow("65534") << 65534 << "ALL";
    QTest::newRow("3") << 3 << "Undefined";
}

void TestLogLine::eventNames()
{
    QFETCH(int, value);
    QFETCH(QString, name);
    QCOMPARE(LogRenderer::eventToString(static_cast<LogEventModule::EventModule>(value)), name);
}

void TestLogLine::eventFlagsText()
{
    using E = LogEventModule;
    // The overload for flag sets puts a slash after each name. It does not name every flag: the
    // last pair here yields an empty text.
    QCOMPARE(LogRenderer::eventToString(E::EventModules(E::MenuAccess) | E::UpdateEvent),
             QStringLiteral("MenuAccess/UpdateUpdateEvent/"));
    QCOMPARE(LogRenderer::eventToString(E::EventModules(E::ConfigurationEvent) | E::UpdateEvent),
             QStringLiteral("ConfigurationEvent/UpdateUpdateEvent/"));
    QCOMPARE(LogRenderer::eventToString(E::EventModules(E::DispensedDrinkEvent) | E::ApplicationStartEvent),
             QString());
}

void TestLogLine::startEventAnnouncedOnce()
{
    QSignalSpy announced(LogManager::instance(), &LogManager::newLogEvent);
    LogManager::instance()->emitStartApplicationEvent();
    LogManager::instance()->emitStartApplicationEvent();
    // The manager is shared by the whole process and announces the start once, so no other case
    // may call emitStartApplicationEvent() before this one. Here the signal carries the bare
    // message, without an event name.
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced.at(0).at(1).toStringList(), QStringList{LogManager::APP_STARTED_MSG});
}

QTEST_GUILESS_MAIN(TestLogLine)
#include "tst_logline.moc"
