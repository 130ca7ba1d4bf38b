/*
 * Exercises the link between the application and an external updater process over a real local
 * socket. Each test wires a fresh LocalServer and LocalUpdater together through
 * initializeUpdaterLink, connects an OutsideUpdater as the other end, and compares the bytes it
 * received, the updater's state, the signals and the log lines. A client first sends an
 * identification line; number 2 is accepted and answered with the version line, other numbers get
 * the connection closed. After that, status lines flow in through the server to the updater's
 * status object, and commands flow out to the client. The socket file lives in a per-test folder
 * reached through TMPDIR, so that variable must be set before the server starts.
 */
#include "LogLineCatcher.h"
#include "LogManager.h"
#include "LogTestHelpers.h"
#include "OutsideUpdater.h"

#include "localserver/LocalServer.h"
#include "localserver/LocalUpdater.h"
#include "localserver/UpdaterLink.h"
#include "localserver/ZtIpc.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(std::function<bool(LocalUpdater &)>)

namespace {

// The user the peer check's other process runs as.
constexpr int OtherUserId = 65534;

// What an accepted client receives first, so expected output in the tests below starts with it. A
// space precedes the newline here and in the command lines, and comparisons are byte for byte.
QByteArray const versionLine("5 1.4.13 \n");
// Sent by the client. Its last field is what the tests expect in applicationUpdateVersion, here
// 1.4.14.
QByteArray const statusLine("1 1 1 0 none 1.4.14 \n");

// A socket file as a crashed run leaves it: bound, nobody listening.
bool leaveStaleSocketFile(QString const &path)
{
    // The type must be a stream socket in the Unix domain, as closing the descriptor of such a
    // bound socket leaves its file on disk, which is the state wanted here.
    int const fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    QByteArray const name = QFile::encodeName(path);
    // qstrncpy cuts an overlong path and still terminates it. The bind would then create a file
    // under the shortened name.
    qstrncpy(address.sun_path, name.constData(), sizeof(address.sun_path));
    bool const bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    // Checking the full path as well as the bind result makes a shortened name count as failure
    // instead of leaving the test with no stale file in place.
    return bound && QFileInfo::exists(path);
}

} // namespace

// Qt Test runs the private slots in declaration order on one instance of this class, with init()
// and cleanup() around each test and each data row. State kept in members therefore has to be
// rebuilt in init(), or it leaks into the next row.
class TestLocalServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void leftoverSocketFileDoesNotBlockStart();
    void identification_data();
    void identification();
    void secondUpdaterReplacesTheFirst();
    void refusedClientDisconnectionChangesNothing_data();
    void refusedClientDisconnectionChangesNothing();
    void commandsNeedTheUpdater();
    void receivedChunksReachTheDecoderUnchanged();
    void debugLineMasksTheLogin();
    void peerOfAnotherUser_data();
    void peerOfAnotherUser();
    void stopAndDestructorCloseEverything();
    void failedStartPublishesNothing();
    void publishedToQml();

private:
    // Built from the current folder on each call, so it may be used only between init() and
    // cleanup(), while m_folder is set.
    QString socketPath() const { return m_folder->filePath(QString::fromLatin1(ZtIpc::applicationLocalServer)); }
    // Starts the link as the platform does.
    void startLink();
    // An outside client that identified itself as the updater and got the version line.
    std::unique_ptr<OutsideUpdater> connectUpdater(QByteArrayList const &chunks = { "2\n" });

    // Lives for the whole run, unlike m_folder, which is replaced for each row.
    QTemporaryDir m_paths;
    QByteArray m_savedTmpDir;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QQmlEngine> m_engine;
    // Held by pointer so that init() can recreate the objects and cleanup() can fix the order in
    // which they go. A test may also destroy the server early.
    std::unique_ptr<LocalServer> m_server;
    std::unique_ptr<LocalUpdater> m_updater;
};

void TestLocalServer::initTestCase()
{
    // Read before the first init() overwrites the variable; cleanup() writes this value back after
    // each row.
    m_savedTmpDir = qgetenv("TMPDIR");
    QVERIFY(m_paths.isValid());
    initTestPaths(m_paths);
    // Debug lines of this module have to be switched on for debugLineMasksTheLogin, which looks
    // for one of them.
    LogManager::instance()->enableModuleDebugging(Log::LocalServer);
}

void TestLocalServer::init()
{
    // A private folder with a short path: a socket's path is limited to about a hundred bytes.
    m_folder = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/zt-ls-XXXXXX"));
    QVERIFY(m_folder->isValid());
    // Qt takes its temporary directory from TMPDIR on Unix, and startLink() checks that the socket
    // file really appears in this folder. Setting it here, ahead of the server, keeps parallel
    // runs and an installed application apart from the test.
    qputenv("TMPDIR", QFile::encodeName(m_folder->path()));
    m_engine = std::make_unique<QQmlEngine>();
    m_updater = std::make_unique<LocalUpdater>();
    m_server = std::make_unique<LocalServer>();
}

void TestLocalServer::cleanup()
{
    // The server goes first because its destruction still changes the updater's connected state,
    // as stopAndDestructorCloseEverything shows. The folder goes last, since the socket file sits
    // inside it. Resetting a server the test already destroyed does nothing.
    m_server.reset();
    m_updater.reset();
    m_engine.reset();
    m_folder.reset();
    qputenv("TMPDIR", m_savedTmpDir);
}

void TestLocalServer::startLink()
{
    // Starts the server, joins it to the updater and publishes the QML properties in one call, so
    // the tests cover the same wiring as the application.
    QVERIFY(ztstandardplatform::initializeUpdaterLink(*m_server, *m_updater, m_engine->rootContext()));
    QVERIFY(QFileInfo::exists(socketPath()));
}

// Returns null on failure, because QVERIFY expands to a bare return and can't be used in a
// function with a result. Callers must check the pointer before using it.
std::unique_ptr<OutsideUpdater> TestLocalServer::connectUpdater(QByteArrayList const &chunks)
{
    auto client = std::make_unique<OutsideUpdater>(socketPath(), chunks);
    if (!client->start())
        return nullptr;
    // Waiting runs the event loop, which the server needs to accept and answer, as it lives in
    // this same thread. The comparison is exact: a client that got more than the version line
    // fails too.
    if (!QTest::qWaitFor([&client] { return client->received() == versionLine; }, 10000)) {
        qWarning() << "The updater got" << client->received() << client->status();
        return nullptr;
    }
    return client;
}

void TestLocalServer::leftoverSocketFileDoesNotBlockStart()
{
    QVERIFY(leaveStaleSocketFile(socketPath()));
    startLink();
    auto client = connectUpdater();
    QVERIFY(client);
    QVERIFY(m_updater->isConnected());
}

void TestLocalServer::identification_data()
{
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<bool>("isUpdater");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("applicationUpdateVersion");

    // The refusal text carries the parsed identifier, so each row shows how its input was read.
    QString const unknown = QStringLiteral("Unknown process connected to local server, with identifier %1");
    QTest::newRow("the updater") << QByteArrayList { "2\n" } << true << QString() << QString();
    QTest::newRow("another number") << QByteArrayList { "7\n" } << false << unknown.arg(7) << QString();
    // Text that is no number is reported as -1.
    QTest::newRow("not a number") << QByteArrayList { "updater\n" } << false << unknown.arg(-1) << QString();
    // Bytes following the identification in the same write must not be lost: the version 1.4.14
    // has to arrive from them.
    QTest::newRow("identification and status in one write")
        << QByteArrayList { "2\n" + statusLine } << true << QString() << QStringLiteral("1.4.14");
    // The identifier counts once its newline is there. Judging the first write alone would give 1,
    // while the joined line gives 17.
    QTest::newRow("identifier split over two writes")
        << QByteArrayList { "1", "7\n" } << false << unknown.arg(17) << QString();
    // Here the newline that completes the identification arrives together with the status line, so
    // one read has to serve both steps.
    QTest::newRow("identification split from the status")
        << QByteArrayList { "2", "\n" + statusLine } << true << QString() << QStringLiteral("1.4.14");
}

void TestLocalServer::identification()
{
    QFETCH(QByteArrayList, chunks);
    QFETCH(bool, isUpdater);
    QFETCH(QString, refusal);
    QFETCH(QString, applicationUpdateVersion);

    startLink();
    // Spy and catcher are created after the link is up, so start-up signals and log lines stay out
    // of the counts below.
    QSignalSpy connections(m_updater.get(), &LocalUpdater::isConnectedChanged);
    LogLineCatcher catcher;
    OutsideUpdater client(socketPath(), chunks);
    QVERIFY(client.start());
    if (isUpdater) {
        QTRY_COMPARE_WITH_TIMEOUT(client.received(), versionLine, 10000);
        // Retried because the status may be decoded after the version line has gone out. Rows
        // without a status line expect an empty version, which matches at once.
        QTRY_COMPARE(m_updater->updaterStatus()->applicationUpdateVersion(), applicationUpdateVersion);
        QVERIFY(m_updater->isConnected());
        QCOMPARE(connections.count(), 1);
        QVERIFY(trimmedMessages(catcher, LogLevel::Info).contains(QStringLiteral("Updater connected to local server")));
        QVERIFY(caughtMessages(catcher, LogLevel::Error).isEmpty());
        QVERIFY(!client.isClosed());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(client.isClosed(), 10000);
        // Compares the whole list, so an additional error line fails the test as well.
        QCOMPARE(
            trimmedMessages(catcher, LogLevel::Error), QStringList({ refusal, QStringLiteral("Closing connection") }));
        // Looks at the untrimmed message, since the two leading spaces that indent it under the
        // refusal are lost in trimmedMessages.
        QVERIFY(caughtMessages(catcher, LogLevel::Error).last().startsWith(QLatin1String("  Closing connection")));
        // A refused client must not learn the version, and the updater object must not notice it
        // at all.
        QCOMPARE(client.received(), QByteArray());
        QVERIFY(!m_updater->isConnected());
        QCOMPARE(connections.count(), 0);
    }
    QVERIFY(client.finish());
}

void TestLocalServer::secondUpdaterReplacesTheFirst()
{
    startLink();
    QSignalSpy connections(m_updater.get(), &LocalUpdater::isConnectedChanged);
    auto first = connectUpdater();
    QVERIFY(first);
    // Each updater that identifies itself learns the running version.
    auto second = connectUpdater();
    QVERIFY(second);
    QVERIFY(m_updater->isConnected());
    QCOMPARE(first->received(), versionLine);

    // Commands go to the new updater alone; the old one leaving changes nothing.
    QVERIFY(m_updater->checkRemoteUpdates());
    // The second client's text grows with each command, while the first stays at its version line,
    // which proves that nothing is sent to both.
    QTRY_COMPARE(second->received(), versionLine + "3 1 \n");
    // Ends the replaced client on purpose before the next command: its disconnection must not
    // clear the socket that now belongs to the second one.
    QVERIFY(first->finish());
    QCOMPARE(first->received(), versionLine);
    QVERIFY(m_updater->startApplicationUpdate());
    QTRY_COMPARE(second->received(), versionLine + "3 1 \n3 3 1 \n");
    QVERIFY(m_updater->isConnected());

    // The count so far is taken as a baseline, leaving open how many signals the replacement
    // itself emits. What matters is that the last updater's departure adds exactly one.
    int const changesWhileConnected = connections.count();
    QVERIFY(second->finish());
    QTRY_VERIFY(!m_updater->isConnected());
    QCOMPARE(connections.count(), changesWhileConnected + 1);
}

void TestLocalServer::refusedClientDisconnectionChangesNothing_data()
{
    QTest::addColumn<bool>("withUpdater");
    QTest::newRow("no updater") << false;
    QTest::newRow("updater connected") << true;
}

void TestLocalServer::refusedClientDisconnectionChangesNothing()
{
    QFETCH(bool, withUpdater);
    startLink();
    std::unique_ptr<OutsideUpdater> updater;
    if (withUpdater) {
        updater = connectUpdater();
        QVERIFY(updater);
    }
    // Created after the accepted updater connected, so its own change isn't counted and the
    // expected number is 0 in both rows.
    QSignalSpy connections(m_updater.get(), &LocalUpdater::isConnectedChanged);
    OutsideUpdater refused(socketPath(), { "7\n" });
    QVERIFY(refused.start());
    QTRY_VERIFY_WITH_TIMEOUT(refused.isClosed(), 10000);
    QVERIFY(refused.finish());
    QCOMPARE(m_updater->isConnected(), withUpdater);
    QCOMPARE(connections.count(), 0);
    if (withUpdater) {
        // The updater still gets what the application sends.
        QVERIFY(m_updater->checkLocalUpdates());
        QTRY_COMPARE(updater->received(), versionLine + "3 2 \n");
    }
}

void TestLocalServer::commandsNeedTheUpdater()
{
    using Command = std::function<bool(LocalUpdater &)>;
    struct Case
    {
        char const *name;
        Command command;
        QByteArray line;
    };
    // Pairs each command with the exact line it puts on the wire. The first one carries the URL,
    // port, login and password set on the status object below, in that order.
    QList<Case> const cases {
        { "sendUpdateParameters", &LocalUpdater::sendUpdateParameters,
            "2 2 - ftp://updates.local/zt 21 tech s3cret \n" },
        { "sendApplicationVersion", &LocalUpdater::sendApplicationVersion, versionLine },
        { "checkRemoteUpdates", &LocalUpdater::checkRemoteUpdates, "3 1 \n" },
        { "checkLocalUpdates", &LocalUpdater::checkLocalUpdates, "3 2 \n" },
        { "startApplicationUpdate", &LocalUpdater::startApplicationUpdate, "3 3 1 \n" },
        { "startUpdaterUpdate", &LocalUpdater::startUpdaterUpdate, "3 3 2 \n" },
    };
    UpdaterStatus *status = m_updater->updaterStatus();
    status->setUpdateLocationType(UpdaterStatus::Ftp);
    status->setFtpUpdateUrl(QStringLiteral("ftp://updates.local/zt"));
    status->setFtpPort(21);
    status->setFtpLogin(QStringLiteral("tech"));
    status->setFtpPassword(QStringLiteral("s3cret"));

    startLink();
    QSignalSpy sent(m_updater.get(), &LocalUpdater::newMessageToSend);
    {
        LogLineCatcher catcher;
        // Without an updater each command must return false and emit nothing, so the caller can
        // tell that it wasn't sent.
        for (Case const &c : cases)
            QVERIFY2(!c.command(*m_updater), c.name);
        QCOMPARE(sent.count(), 0);
        // Nothing reached the server either.
        QVERIFY(caughtMessages(catcher, LogLevel::Error).isEmpty());

        // What still reaches the server without an updater is dropped.
        m_server->sendMessageToUpdater("3 1 \n");
        m_server->processUpdaterMessage();
        QCOMPARE(trimmedMessages(catcher, LogLevel::Error),
            QStringList({ QStringLiteral("void LocalServer::sendMessageToUpdater(QByteArray) : Updater socket is NULL"),
                QStringLiteral("void LocalServer::processUpdaterMessage() : Updater socket is NULL") }));
    }

    auto client = connectUpdater();
    QVERIFY(client);
    // Discards anything emitted while connecting, so that the final count is one signal per
    // command.
    sent.clear();
    QByteArray expected = versionLine;
    for (Case const &c : cases) {
        QVERIFY2(c.command(*m_updater), c.name);
        expected += c.line;
        // Compares the accumulated text after each command, which checks the order too: after two
        // commands it is the version line, the parameters, then the version line again.
        QTRY_COMPARE(client->received(), expected);
    }
    QCOMPARE(sent.count(), cases.size());
}

void TestLocalServer::receivedChunksReachTheDecoderUnchanged()
{
    startLink();
    QSignalSpy chunks(m_server.get(), &LocalServer::updaterMessageReceived);
    QSignalSpy updating(m_updater->updaterStatus(), &UpdaterStatus::updatingValueChanged);
    auto client = connectUpdater();
    QVERIFY(client);
    // Several lines in one write, then one line cut in two.
    QByteArray const stream = statusLine + "6 2 40 \n" + "6 3 9" + "0 \n";
    // The 13 extra bytes are the 8 of "6 2 40 \n" plus the 5 of "6 3 9", so the cut falls inside
    // the number 90.
    client->write(stream.left(statusLine.size() + 13));
    // Waiting for the first state before writing the rest keeps the two writes from being read as
    // one.
    QTRY_COMPARE(m_updater->updaterStatus()->updatingState(), UpdaterStatus::Downloading);
    client->write(stream.mid(statusLine.size() + 13));
    QTRY_COMPARE(m_updater->updaterStatus()->updatingState(), UpdaterStatus::Installing);
    // A decoder that took the cut line as complete would report 9 here, not 90.
    QCOMPARE(m_updater->updaterStatus()->updatingProgress(), 90);
    QCOMPARE(m_updater->updaterStatus()->applicationUpdateVersion(), QStringLiteral("1.4.14"));

    QByteArray joined;
    for (QList<QVariant> const &chunk : qAsConst(chunks))
        joined += chunk.first().toByteArray();
    // The chunks add up to exactly what was written after the identification: nothing is dropped,
    // repeated or altered, and the identification line itself isn't passed on.
    QCOMPARE(joined, stream);
    // A lower bound, because a stream socket may deliver one write in several reads.
    QVERIFY(chunks.count() >= 2);
}

void TestLocalServer::debugLineMasksTheLogin()
{
    UpdaterStatus *status = m_updater->updaterStatus();
    status->setUpdateLocationType(UpdaterStatus::Ftp);
    status->setFtpUpdateUrl(QStringLiteral("ftp://updates.local/zt"));
    status->setFtpPort(2121);
    status->setFtpLogin(QStringLiteral("technician7"));
    status->setFtpPassword(QStringLiteral("pa55word"));
    startLink();
    auto client = connectUpdater();
    QVERIFY(client);

    LogLineCatcher catcher;
    QVERIFY(m_updater->sendUpdateParameters());
    QByteArray const wire("2 2 - ftp://updates.local/zt 2121 technician7 pa55word \n");
    // The client has to get the real login and password; masking applies to the logged copy alone.
    QTRY_COMPARE(client->received(), versionLine + wire);
    QStringList const lines = trimmedMessages(catcher, LogLevel::Debug);
    QVERIFY2(lines.contains(QStringLiteral("send to updater 2 2 - ftp://updates.local/zt 2121 **** ****")),
        qPrintable(lines.join(QLatin1Char('\n'))));
    // Goes through the caught lines of every level, so a login or password logged outside the
    // debug line is found as well.
    for (LogLineCatcher::Line const &line : qAsConst(catcher.lines)) {
        QVERIFY(!line.message.contains(QLatin1String("pa55word")));
        QVERIFY(!line.message.contains(QLatin1String("technician7")));
    }
}

void TestLocalServer::peerOfAnotherUser_data()
{
    QTest::addColumn<bool>("relaxedAccess");
    QTest::addColumn<QByteArrayList>("chunks");
    QByteArrayList const atOnce { "2\n" + statusLine };
    QTest::newRow("socket file of the user") << false << atOnce;
    // With the file open to all, the connection itself succeeds and it is the server's check of
    // the peer's user that has to end it.
    QTest::newRow("socket file open to all") << true << atOnce;
    // The server has closed the link before the intruder writes.
    QTest::newRow("socket file open to all, late write") << true << QByteArrayList { "", "2\n" + statusLine };
}

void TestLocalServer::peerOfAnotherUser()
{
    QFETCH(bool, relaxedAccess);
    QFETCH(QByteArrayList, chunks);
    if (::geteuid() != 0)
        QSKIP("Starting a process as another user needs root");
    // The other user must reach the socket file through the folder.
    QVERIFY(QFile::setPermissions(m_folder->path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ExeGroup
            | QFileDevice::ExeOther));
    // Has to come before the start, as QLocalServer applies its socket options when it begins to
    // listen.
    if (relaxedAccess)
        m_server->setSocketOptions(QLocalServer::WorldAccessOption);
    startLink();

    LogLineCatcher catcher;
    QSignalSpy received(m_server.get(), &LocalServer::updaterMessageReceived);
    OutsideUpdater intruder(socketPath(), chunks, OtherUserId);
    QVERIFY(intruder.start());
    QTRY_VERIFY_WITH_TIMEOUT(intruder.isClosed(), 10000);
    QVERIFY(intruder.finish());
    QCOMPARE(intruder.received(), QByteArray());
    // Not even the raw bytes may be handed on, so a correct identification from another user has
    // no effect.
    QCOMPARE(received.count(), 0);
    QVERIFY(!m_updater->isConnected());
    QVERIFY(m_updater->updaterStatus()->applicationUpdateVersion().isEmpty());
    QVERIFY(!anyContains(caughtMessages(catcher, LogLevel::Info), QStringLiteral("Updater connected")));
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    // The two cases fail at different points. With open access the client connects and the server
    // logs one error; otherwise the connection attempt is refused and the server has nothing to
    // log.
    if (relaxedAccess) {
        QVERIFY2(intruder.status().contains(QLatin1String("connected")), qPrintable(intruder.status()));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(
                     QStringLiteral("Process of another user connected to local server, user id %1").arg(OtherUserId)),
            qPrintable(errors.first()));
    } else {
        QVERIFY2(intruder.status().startsWith(QLatin1String("refused")), qPrintable(intruder.status()));
        QVERIFY(errors.isEmpty());
    }

    // The application's own user still gets through.
    auto updater = connectUpdater();
    QVERIFY(updater);
}

void TestLocalServer::stopAndDestructorCloseEverything()
{
    startLink();
    auto updater = connectUpdater();
    QVERIFY(updater);
    // Connects but never identifies itself, so it isn't the current updater. Stopping must close
    // such pending clients too.
    OutsideUpdater silent(socketPath(), {});
    QVERIFY(silent.start());
    // Without this wait, stop() could run before the client is connected, and its closing would
    // prove nothing.
    QTRY_VERIFY(silent.status().contains(QLatin1String("connected")));

    m_server->stop();
    QTRY_VERIFY_WITH_TIMEOUT(updater->isClosed(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(silent.isClosed(), 10000);
    QVERIFY(!m_updater->isConnected());
    QVERIFY(!QFileInfo::exists(socketPath()));
    QVERIFY(!m_updater->checkRemoteUpdates());

    // Started again, then destroyed with a client on it.
    QVERIFY(m_server->start());
    auto again = connectUpdater();
    QVERIFY(again);
    QVERIFY(m_updater->isConnected());
    m_server.reset();
    // Checked without waiting: the updater must already be told when the destructor returns.
    QVERIFY(!m_updater->isConnected());
    QTRY_VERIFY_WITH_TIMEOUT(again->isClosed(), 10000);
    QVERIFY(!QFileInfo::exists(socketPath()));
}

void TestLocalServer::failedStartPublishesNothing()
{
    // Points to a folder that doesn't exist, so the socket file can't be created and the start
    // fails. cleanup() puts the variable back.
    qputenv("TMPDIR", QFile::encodeName(m_folder->filePath(QStringLiteral("missing"))));
    LogLineCatcher catcher;
    QVERIFY(!ztstandardplatform::initializeUpdaterLink(*m_server, *m_updater, m_engine->rootContext()));
    QStringList const errors = trimmedMessages(catcher, LogLevel::Error);
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors.at(0).startsWith(QLatin1String("bool LocalServer::start() : Failed to start local server")),
        qPrintable(errors.at(0)));
    QCOMPARE(
        errors.at(1), QStringLiteral("bool PlatformEnvironment::initializeUpdater() Failed to start local server"));
    // contextProperty returns an invalid QVariant for a name that was never set.
    QVERIFY(!m_engine->rootContext()->contextProperty(QStringLiteral("updater")).isValid());
    QVERIFY(!m_engine->rootContext()->contextProperty(QStringLiteral("updaterStatus")).isValid());
    // Nothing joins the two objects.
    emit m_server->connected(true);
    QVERIFY(!m_updater->isConnected());
}

void TestLocalServer::publishedToQml()
{
    startLink();
    QQmlContext *context = m_engine->rootContext();
    // Returns the error text when evaluation fails, so a missing property or method shows up in
    // the comparison output. Booleans come back as "true" or "false".
    auto evaluate = [context](QString const &expression) {
        QQmlExpression qml(context, nullptr, expression);
        QVariant const value = qml.evaluate();
        return qml.hasError() ? qml.error().toString() : value.toString();
    };
    QCOMPARE(evaluate(QStringLiteral("updater.isConnected")), QStringLiteral("false"));
    // Calling the method from QML also proves that it is invokable there and passes on its result,
    // false while no updater is connected.
    QCOMPARE(evaluate(QStringLiteral("updater.checkLocalUpdates()")), QStringLiteral("false"));

    auto client = connectUpdater({ "2\n" + statusLine });
    QVERIFY(client);
    QCOMPARE(evaluate(QStringLiteral("updater.isConnected")), QStringLiteral("true"));
    // Retried because connectUpdater() waits for the version line, not for the status sent along
    // with the identification.
    QTRY_COMPARE(evaluate(QStringLiteral("updaterStatus.applicationUpdateVersion")), QStringLiteral("1.4.14"));
    QCOMPARE(evaluate(QStringLiteral("updater.checkLocalUpdates()")), QStringLiteral("true"));
    QTRY_COMPARE(client->received(), versionLine + "3 2 \n");
}

// Runs with a QCoreApplication, so no display is needed; the QML engine evaluates expressions
// without one. The moc include below is required because the Q_OBJECT class is defined in this
// source file.
QTEST_GUILESS_MAIN(TestLocalServer)
#include "tst_localserver.moc"
