/*
 * Checks that the assertion printers log one line of fixed layout and then call the installed
 * handler, that a warning calls none, and how LastErrorTracker logs its errors. A LogLineCatcher
 * collects the lines, while recordingHandler notes its arguments in s_calls. The installed
 * handler, s_calls and s_catcher are shared by the whole process, so cleanup() resets them between
 * tests.
 */
#include "LastErrorTracker.h"
#include "Log.h"
#include "LogLineCatcher.h"
#include "LogRenderer.h"
#include "ZtAssert.h"

#include <QTest>

namespace {

// What the recording handler saw, including how many lines had been emitted when it ran.
struct HandlerCall
{
    QByteArray condition;
    QByteArray message;
    QByteArray file;
    int line = 0;
    // Stays comparable only while s_catcher is set; without a catcher the handler records -1.
    int linesBefore = 0;
};

LogLineCatcher *s_catcher = nullptr;
QList<HandlerCall> s_calls;

void recordingHandler(char const *condition, char const *message, char const *file, int line)
{
    // QByteArray copies the text, so a record stays valid after the pointers passed to the handler
    // have expired.
    s_calls.append({ condition, message, file, line, s_catcher ? int(s_catcher->lines.size()) : -1 });
}

} // namespace

class TestAssert : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void lines_data();
    void lines();
    void handlerRunsAfterTheLine();
    void defaultHandlerRestored();
    void renderedInGeneralLog();
    void lastErrorTracker();
};

// Runs after each data row as well. A failed check leaves its test early, and without this reset
// the next one would inherit the recording handler and a pointer to a destroyed catcher.
void TestAssert::cleanup()
{
    installZtAssertionHandler(&defaultZtAssertionHandler);
    s_calls.clear();
    s_catcher = nullptr;
}

void TestAssert::lines_data()
{
    // Selects the call in the switch of lines(), which lets one table cover functions and
    // overloads with different parameters.
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("handlerCalled");
    QTest::newRow("assert") << 0 << int(LogLevel::Error)
                            << "ASSERT failure: Constructor was already called ! ( path == nullptr ), file "
                               "..\\src\\path , line 14 "
                            << true;
    QTest::newRow("assert, QString message")
        << 1 << int(LogLevel::Error) << "ASSERT failure: caf\u00e9 ( a < b ), file x.cpp , line 7 " << true;
    // A null message is printed as empty text, which leaves two spaces after the colon.
    QTest::newRow("assert, null message")
        << 2 << int(LogLevel::Error) << "ASSERT failure:  ( ok ), file x.cpp , line 0 " << true;
    QTest::newRow("release assert") << 3 << int(LogLevel::Error)
                                    << "RELEASE ASSERT failure: fatal ( p ), file y.cpp , line -1 " << true;
    QTest::newRow("release assert, QString message")
        << 4 << int(LogLevel::Error) << "RELEASE ASSERT failure: gone ( q ), file y.cpp , line 123456 " << true;
    // A warning has no condition and no handler call, so its line lacks the parenthesised part.
    QTest::newRow("warning") << 5 << int(LogLevel::Warning) << "void f() is not implemented. , file z.h , line 35 "
                             << false;
}

void TestAssert::lines()
{
    QFETCH(int, entry);
    QFETCH(int, level);
    QFETCH(QString, expected);
    QFETCH(bool, handlerCalled);
    installZtAssertionHandler(&recordingHandler);
    LogLineCatcher catcher;
    switch (entry) {
    case 0:
        printAssertMsg("path == nullptr", "Constructor was already called !", "..\\src\\path", 14);
        break;
    case 1:
        printAssertMsg("a < b", QStringLiteral("caf\u00e9"), "x.cpp", 7);
        break;
    case 2:
        printAssertMsg("ok", static_cast<char const *>(nullptr), "x.cpp", 0);
        break;
    case 3:
        printReleaseAssertMsg("p", "fatal", "y.cpp", -1);
        break;
    case 4:
        printReleaseAssertMsg("q", QStringLiteral("gone"), "y.cpp", 123456);
        break;
    case 5:
        printWarningMsg("void f() is not implemented.", "z.h", 35);
        break;
    }
    // A failed QCOMPARE returns from the function, so at(0) below is reached only when a line
    // exists.
    QCOMPARE(catcher.lines.size(), 1);
    QCOMPARE(int(catcher.lines.at(0).level), level);
    QVERIFY(catcher.lines.at(0).modules == Log::Global);
    QCOMPARE(catcher.lines.at(0).message, expected);
    QCOMPARE(s_calls.size(), handlerCalled ? 1 : 0);
}

void TestAssert::handlerRunsAfterTheLine()
{
    installZtAssertionHandler(&recordingHandler);
    LogLineCatcher catcher;
    s_catcher = &catcher;
    printAssertMsg("cond", "msg", "file.cpp", 42);
    printReleaseAssertMsg("cond2", QStringLiteral("msg2"), "file2.cpp", 43);
    QCOMPARE(s_calls.size(), 2);
    QCOMPARE(s_calls.at(0).condition, QByteArray("cond"));
    QCOMPARE(s_calls.at(0).message, QByteArray("msg"));
    QCOMPARE(s_calls.at(0).file, QByteArray("file.cpp"));
    QCOMPARE(s_calls.at(0).line, 42);
    // The line must be out before the handler runs, since a handler may end the process. The
    // counts 1 and 2 show this; calling the handler first would give 0 and 1.
    QCOMPARE(s_calls.at(0).linesBefore, 1);
    QCOMPARE(s_calls.at(1).message, QByteArray("msg2"));
    QCOMPARE(s_calls.at(1).linesBefore, 2);
}

void TestAssert::defaultHandlerRestored()
{
    QVERIFY(ztAssertionHandler == &defaultZtAssertionHandler);
    installZtAssertionHandler(&recordingHandler);
    QVERIFY(ztAssertionHandler == &recordingHandler);
    // Null selects the default handler, so ztAssertionHandler does not become null here.
    installZtAssertionHandler(nullptr);
    QVERIFY(ztAssertionHandler == &defaultZtAssertionHandler);
    LogLineCatcher catcher;
    // The default handler lets the caller go on: the line is logged and execution reaches the
    // checks below.
    printAssertMsg("x", "returns normally", "f.cpp", 1);
    QCOMPARE(catcher.lines.size(), 1);
    QVERIFY(s_calls.isEmpty());
}

void TestAssert::renderedInGeneralLog()
{
    LogLineCatcher catcher;
    printAssertMsg("path == nullptr", "Constructor was already called !", "f", 14);
    QString const rendered = LogRenderer::formattedMessage(catcher.lines.at(0).level, catcher.lines.at(0).message);
    // Skips the timestamp, which differs on each run: 10 characters of date, a space and 12 of
    // time make 23.
    QCOMPARE(rendered.mid(23),
        QStringLiteral("| Error    | ASSERT failure: Constructor was already called ! "
                       "( path == nullptr ), file f , line 14 "));
}

void TestAssert::lastErrorTracker()
{
    zttools::LastErrorTracker tracker(Log::Payment | Log::Hardware);
    QVERIFY(!tracker.hasError());
    QVERIFY(tracker.error().isEmpty());

    LogLineCatcher catcher;
    tracker.setError(QStringLiteral("Door open"));
    // Repeating the same text is deliberate: it is logged again, while clearing the error logs
    // nothing. Three setError() calls therefore give the two lines expected below, both naming
    // "Door open".
    tracker.setError(QStringLiteral("Door open"));
    QVERIFY(tracker.hasError());
    QCOMPARE(tracker.error(), QStringLiteral("Door open"));
    tracker.setError(QString());
    QVERIFY(!tracker.hasError());

    QCOMPARE(catcher.lines.size(), 2);
    for (LogLineCatcher::Line const &line : qAsConst(catcher.lines)) {
        QCOMPARE(line.level, LogLevel::Warning);
        QVERIFY(line.modules == (Log::Payment | Log::Hardware));
        QCOMPARE(line.message, QStringLiteral("Last error message updated into:  \"Door open\" "));
    }

    // QML reaches both readers.
    bool hasError = true;
    // The variable starts as true, so the false checked next must have been written by the invoked
    // method. Calling by name works only for methods registered with the meta-object.
    QVERIFY(QMetaObject::invokeMethod(&tracker, "hasError", Q_RETURN_ARG(bool, hasError)));
    QVERIFY(!hasError);
}

QTEST_GUILESS_MAIN(TestAssert)
#include "tst_assert.moc"
