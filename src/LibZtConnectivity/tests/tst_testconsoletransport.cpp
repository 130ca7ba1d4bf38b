/*
 * Drives the test console over real sockets on loopback port 5133 and checks when it listens, how
 * it cuts incoming bytes into commands and how it encodes its answers. One manager and its console
 * connector, built on fake factories, serve the whole run; the "probe" command registered at the
 * start appends its words to m_seen, where the tests read what arrived. The console stops
 * listening while it has a client and listens again afterwards, so the connect and disconnect
 * helpers use the listening address as their handshake. A test has to end with the console
 * listening and no client connected, because the next one starts from there.
 */
#include "FakeFactories.h"
#include "ProcNetTcp.h"

#include "common/Manager.h"
#include "testconsole/Connector.h"

#include <QDebug>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using connectivity::ConnectorId;

namespace {

// Shared by the whole run: log lines and recipes stay until a test clears them.
FakeCatalogue &data() { return FakeCatalogue::instance(); }

// Compared as a one-element list, so a second listening address or a wildcard address fails the
// test too.
QString const Console = QStringLiteral("127.0.0.1:5133");

} // namespace

// The console's transport on the real loopback port 5133 (the tests of this program hold the port's lock).
class TestTestConsoleTransport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set before the manager is built: the console is expected to listen straight after
        // construction, with no activation call.
        qputenv("KIO_ENABLE_TEST_CONSOLE", "1");
        QString const taken = foreignListeners(5133);
        QVERIFY2(taken.isEmpty(), qPrintable(QStringLiteral("Port 5133 is taken: ") + taken));
        m_manager = std::make_unique<connectivity::Manager>(m_factories, nullptr);
        m_console = qobject_cast<testconsole::Connector *>(m_manager->connector(ConnectorId::TestConsole));
        QVERIFY(m_console);
        QVERIFY2(
            m_console->isActive(), qPrintable(QStringLiteral("The console did not listen: ") + foreignListeners(5133)));
        QCOMPARE(listeningAddresses(5133), QStringList { Console });
        QVERIFY(listensInProcess(5133));
        QCOMPARE(
            data().linesWith(QStringLiteral("The unauthenticated test console listens on 127.0.0.1:5133")).size(), 1);
        // The 2 is the number of words after the command's name. "probe a b" is recorded as "a|b";
        // another count is answered with the usage text.
        m_console->api().registerCommand(
            QStringLiteral("probe"), [this](QStringList const &words) { m_seen.append(words.join(QLatin1Char('|'))); },
            2, QStringLiteral("<a> <b> probe"));
    }

    // Qt Test runs this before each test function and each data row, so the counts on m_seen start
    // from zero.
    void init() { m_seen.clear(); }

    // Values that must keep the console off. Only the exact text "1" is used to turn it on, and
    // the rows with a blank show that the value is not trimmed. The second column tells a missing
    // variable from one set to empty text.
    void switchValues_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("unset");
        QTest::newRow("unset") << QByteArray() << true;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("true") << QByteArray("true") << false;
        QTest::newRow("blank then 1") << QByteArray(" 1") << false;
        QTest::newRow("1 then blank") << QByteArray("1 ") << false;
        QTest::newRow("empty") << QByteArray("") << false;
    }

    void switchValues()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, unset);
        // The connector has to be down first, since the variable is tested through a fresh
        // activation.
        QVERIFY(m_manager->deactivateConnector(ConnectorId::TestConsole));
        QVERIFY(listeningAddresses(5133).isEmpty());
        if (unset)
            qunsetenv("KIO_ENABLE_TEST_CONSOLE");
        else
            qputenv("KIO_ENABLE_TEST_CONSOLE", value);
        QVERIFY(!m_manager->activateConnector(ConnectorId::TestConsole));
        QVERIFY(listeningAddresses(5133).isEmpty());
        // Puts back the state that the next row and the later tests rely on.
        qputenv("KIO_ENABLE_TEST_CONSOLE", "1");
        QVERIFY(m_manager->activateConnector(ConnectorId::TestConsole));
        QCOMPARE(listeningAddresses(5133), QStringList { Console });
    }

    void portTaken()
    {
        QVERIFY(m_manager->deactivateConnector(ConnectorId::TestConsole));
        {
            // The inner scope matters: the server's destructor frees the port before the
            // activation below is tried again.
            QTcpServer holder;
            QVERIFY(holder.listen(QHostAddress::LocalHost, 5133));
            QVERIFY(!m_manager->activateConnector(ConnectorId::TestConsole));
            QVERIFY(!m_console->isActive());
        }
        QVERIFY(m_manager->activateConnector(ConnectorId::TestConsole));
        // Activating again keeps the one set of commands: a command is answered once.
        QTcpSocket client;
        QVERIFY(connectClient(client));
        client.write("probe a b\n");
        QTRY_COMPARE(m_seen, QStringList { QStringLiteral("a|b") });
        // The check above returns at the first answer; this pause gives a second handler, if one
        // were registered, time to add a duplicate.
        QTest::qWait(100);
        QCOMPARE(m_seen.size(), 1);
        disconnectClient(client);
    }

    void oneClientAtATime()
    {
        QTcpSocket first;
        QVERIFY(connectClient(first));
        QTRY_VERIFY(listeningAddresses(5133).isEmpty());
        QTcpSocket second;
        second.connectToHost(QHostAddress::LocalHost, 5133);
        // With nothing listening, the system itself refuses the second client; it is not queued
        // behind the first.
        QTRY_COMPARE_WITH_TIMEOUT(second.error(), QAbstractSocket::ConnectionRefusedError, 10000);
        disconnectClient(first);
        QTcpSocket third;
        QVERIFY(connectClient(third));
        third.write("probe c d\n");
        QTRY_COMPARE(m_seen, QStringList { QStringLiteral("c|d") });
        disconnectClient(third);
    }

    void stoppedWhileConnected()
    {
        QTcpSocket client;
        QVERIFY(connectClient(client));
        QVERIFY(m_manager->deactivateConnector(ConnectorId::TestConsole));
        // The connected client stays served until it leaves; then nothing listens.
        client.write("probe s t\n");
        QTRY_COMPARE(m_seen, QStringList { QStringLiteral("s|t") });
        client.disconnectFromHost();
        QTRY_COMPARE(client.state(), QAbstractSocket::UnconnectedState);
        // A retrying check would pass at once here, as nothing listens yet. The fixed pause leaves
        // time for a wrong return to listening to show up.
        QTest::qWait(200);
        QVERIFY(listeningAddresses(5133).isEmpty());
        QVERIFY(m_manager->activateConnector(ConnectorId::TestConsole));
        QCOMPARE(listeningAddresses(5133), QStringList { Console });
    }

    void framing_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("seen");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("CR LF") << QByteArray("probe x y\r\n") << QStringList { "x|y" } << QByteArray();
        // The length is given because a plain literal would end at the NUL and lose the line feed:
        // 9 bytes of "probe x y", the NUL, 4 bytes of " z w" and the line feed make 15.
        QTest::newRow("NUL cut") << QByteArray("probe x y\0 z w\n", 15) << QStringList { "x|y" } << QByteArray();
        QTest::newRow("leading blanks") << QByteArray("  \tprobe x y \n") << QStringList { "x|y" } << QByteArray();
        QTest::newRow("UTF-8 word") << QByteArray("probe caf\xc3\xa9 y\n")
                                    << QStringList { QStringLiteral("caf\u00e9|y") } << QByteArray();
        // Blanks separate words one by one, so two in a row enclose an empty word. Here the words
        // are "" and "y", which is the right count of two.
        QTest::newRow("two blanks") << QByteArray("probe  y\n") << QStringList { "|y" } << QByteArray();
        // The same rule gives "", "x" and "y": three words, so the handler is not called and the
        // usage text comes back.
        QTest::newRow("two blanks, wrong count")
            << QByteArray("probe  x y\n") << QStringList {}
            << QByteArray("Invalid syntax for command probe\nExpected:\nprobe\n    <a> <b> probe\n");
        QTest::newRow("empty line") << QByteArray("\r\n") << QStringList {} << QByteArray();
    }

    void framing()
    {
        QFETCH(QByteArray, line);
        QFETCH(QStringList, seen);
        QFETCH(QByteArray, reply);
        QTcpSocket client;
        QVERIFY(connectClient(client));
        client.write(line);
        QByteArray received;
        // Replies are collected while waiting. The socket is read only once enough commands were
        // seen; until then the bytes stay in its buffer.
        QTRY_VERIFY(m_seen.size() >= seen.size() && (received += client.readAll()).size() >= reply.size());
        // With nothing expected, the wait above is satisfied immediately, so unexpected output
        // needs this time to appear.
        if (seen.isEmpty() && reply.isEmpty())
            QTest::qWait(300);
        // A marker command in its own packet: its handling shows nothing of the case was left waiting.
        client.write("probe end end\n");
        QTRY_VERIFY(m_seen.contains(QStringLiteral("end|end")));
        m_seen.removeAll(QStringLiteral("end|end"));
        QCOMPARE(m_seen, seen);
        // Reads once more, so that surplus bytes which came after the wait also fail the
        // comparison.
        QCOMPARE(received + client.readAll(), reply);
        disconnectClient(client);
    }

    void oneLinePerNotification()
    {
        QTcpSocket client;
        QVERIFY(connectClient(client));
        // Both lines go out in one write. The console handles one line per arrival of data, so
        // "c|d" stays buffered until further bytes come; the later "p" has no line feed and serves
        // just as that trigger.
        client.write("probe a b\nprobe c d\n");
        QTRY_COMPARE(m_seen.size(), 1);
        QTest::qWait(300);
        QCOMPARE(m_seen, QStringList { QStringLiteral("a|b") });
        // More data: the waiting line is handled.
        client.write("p");
        QTRY_COMPARE(m_seen.size(), 2);
        QCOMPARE(m_seen.at(1), QStringLiteral("c|d"));
        disconnectClient(client);
    }

    void repliesEncoding()
    {
        // No client: dropped.
        emit m_console->api().notifyString(QStringLiteral("lost\n"));
        emit m_console->api().notifyResult(true, 1u);
        QTcpSocket client;
        QVERIFY(connectClient(client));
        emit m_console->api().notifyString(QStringLiteral("caf\u00e9 \u20ac\n"));
        emit m_console->api().notifyResult(true, 7u);
        emit m_console->api().notifyResult(false);
        // Replies are Latin-1, unlike the UTF-8 input: é becomes the single byte E9 and the euro
        // sign, which has no code there, becomes "?". The number follows "OK" when one is passed.
        QByteArray const expected("caf\xe9 ?\nOK 7\nNOK\n");
        QByteArray received;
        QTRY_VERIFY((received += client.readAll()).size() >= expected.size());
        // Comparing the whole text also proves that the two replies sent without a client were not
        // kept for this one.
        QCOMPARE(received, expected);
        disconnectClient(client);
    }

    void overlongInputClosesTheConnection_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // 65537 bytes, one above the limit, show that the console does not wait for a line feed
        // before it gives up. The next row has its line feed, but far too late.
        QTest::newRow("64 KiB + 1 without line feed") << QByteArray(64 * 1024 + 1, 'a');
        QTest::newRow("1 MiB line") << QByteArray(1024 * 1024, 'b') + '\n';
    }

    void overlongInputClosesTheConnection()
    {
        QFETCH(QByteArray, bytes);
        // Cleared so that the single warning counted below belongs to this row.
        data().logLines.clear();
        QTcpSocket client;
        QVERIFY(connectClient(client));
        client.write(bytes);
        QTRY_COMPARE_WITH_TIMEOUT(client.state(), QAbstractSocket::UnconnectedState, 15000);
        QCOMPARE(m_seen, QStringList());
        QCOMPARE(data().linesWith(QStringLiteral("Line longer than 65536 bytes: client disconnected")).size(), 1);
        QCOMPARE(data().logLines.back().level, kio::persistence::Logs::Level::Warning);
        QTRY_COMPARE(listeningAddresses(5133), QStringList { Console });
        // A line of exactly the limit still passes.
        QTcpSocket next;
        QVERIFY(connectClient(next));
        // "probe x " takes 8 bytes and the filler 65528, together exactly 65536; the line feed
        // does not count towards the limit.
        next.write("probe x " + QByteArray(64 * 1024 - 8, 'c') + "\n");
        QTRY_COMPARE(m_seen.size(), 1);
        disconnectClient(next);
    }

    void socatClient()
    {
        data().recipes[kio::RecipeDbId(4u)].name = QStringLiteral("Latte");
        QProcess socat;
        socat.setProgram(QStringLiteral("socat"));
        // With "-t 3" socat lingers up to three seconds for the other direction after one side has
        // closed.
        socat.setArguments(
            { QStringLiteral("-t"), QStringLiteral("3"), QStringLiteral("-"), QStringLiteral("TCP:127.0.0.1:5133") });
        socat.start();
        QVERIFY(socat.waitForStarted());
        socat.write("showRecipe 4\nshowRecipe\n");
        QByteArray const expected(" * Recipe: \n    - id: 4\n    - name: Latte\n");
        QByteArray received;
        QTRY_VERIFY_WITH_TIMEOUT((received += socat.readAllStandardOutput()).size() >= expected.size(), 15000);
        QCOMPARE(received.left(expected.size()), expected);
        // The second line waits for more data; closing the client's side ends the session.
        socat.closeWriteChannel();
        QVERIFY(socat.waitForFinished(15000));
        QCOMPARE(socat.exitCode(), 0);
        QTRY_COMPARE(listeningAddresses(5133), QStringList { Console });
        data().recipes.clear();
    }

private:
    // Returns true once the console itself has accepted the client, not merely when the connection
    // is made.
    bool connectClient(QTcpSocket &client)
    {
        // The console listens again on its next turn of the event loop after a disconnection.
        if (!QTest::qWaitFor([] { return listeningAddresses(5133) == QStringList { Console }; }, 10000))
            return false;
        // Our console's, not another process's that took the port meanwhile.
        if (!listensInProcess(5133)) {
            qWarning() << "Port 5133 is taken:" << foreignListeners(5133);
            return false;
        }
        client.connectToHost(QHostAddress::LocalHost, 5133);
        // This can succeed while the connection still sits in the system's accept queue, hence the
        // further wait below.
        if (!client.waitForConnected(10000))
            return false;
        // Accepted by the console once it stops listening.
        return QTest::qWaitFor([] { return listeningAddresses(5133).isEmpty(); }, 10000);
    }

    void disconnectClient(QTcpSocket &client)
    {
        client.disconnectFromHost();
        // The disconnection may already be complete, and waiting on an unconnected socket is an
        // error in Qt.
        if (client.state() != QAbstractSocket::UnconnectedState)
            client.waitForDisconnected(5000);
        // On failure this macro returns from the helper alone; the test is marked failed but its
        // next lines still run.
        QTRY_COMPARE(listeningAddresses(5133), QStringList { Console });
    }

    // Declared before the manager built on it, so it is destroyed after it.
    FakeFactories m_factories;
    std::unique_ptr<connectivity::Manager> m_manager;
    // Owned by the manager. The object outlives a deactivation, which is why tests may still query
    // it then.
    testconsole::Connector *m_console = nullptr;
    QStringList m_seen;
};

QTEST_GUILESS_MAIN(TestTestConsoleTransport)

#include "tst_testconsoletransport.moc"
