/*
 * Runs EmailSender against a scripted SMTP server on the local host and checks ticket numbers,
 * feedback order, queue length and the retry. The server shares the main thread with the tests, so
 * an exchange gets on only while that thread runs its event loop, which the QTRY macros do while
 * they wait. The same loop delivers the feedback into m_feedback. A test scripts its faults on the
 * server, builds the sender through makeSender, which reads the server's port, and then queues its
 * requests.
 */
#include "LogCatcher.h"
#include "ScriptedSmtpServer.h"
#include "SmtpClient.h"
#include "TimerScale.h"
#include "machine/connectivity/EmailSender.h"

#include <QTemporaryDir>
#include <QThread>

#include <QtTest>
#include <atomic>

namespace emailsendertest {
// What a row of failedAttemptOutcome expects: Sent is a true feedback in spite of refusals,
// Dropped a false feedback with the queue moving on, Kept no feedback but an armed retry. The
// values travel as int because the data column is declared as int.
enum Outcome
{
    Sent,
    Dropped,
    Kept
};

// One feedback signal cut down to what the tests compare; the time that comes with it is left out.
struct Feedback
{
    int ticket;
    bool isSent;
};
} // namespace emailsendertest

using namespace emailsendertest;

class tst_EmailSender : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sendsInOrderAndRemovesFlaggedAttachments();
    void failedAttemptOutcome_data();
    void failedAttemptOutcome();
    void queueLimitWithoutLinkThenRetry();
    void connectivityTestLogsFailure();
    void droppedWhileSendingGetsBothFeedbacks();
    void destructionDuringSend();

private:
    void makeSender(bool networkAvailable);
    bool sendNow(QStringList const &recipients);
    QString address(int index) const { return QStringLiteral("r%1@example.org").arg(index); }

    // Declared before the sender, so member destruction ends the sender first as well, in the same
    // order as cleanup.
    std::unique_ptr<ScriptedSmtpServer> m_server;
    std::unique_ptr<EmailSender> m_sender;
    // Holds the feedback in the order of delivery. It is cleared in init, so a test can compare
    // sizes and indexes from zero.
    QList<emailsendertest::Feedback> m_feedback;
};

void tst_EmailSender::init()
{
    m_feedback.clear();
    m_server = std::make_unique<ScriptedSmtpServer>();
    // makeSender passes this port on. When the check fails, Qt Test skips the test function
    // instead of letting it wait for a server that does not listen.
    QVERIFY(m_server->port() != 0);
}

void tst_EmailSender::cleanup()
{
    // The sender goes first, since a test that stopped half way may leave an exchange running
    // against the server.
    m_sender.reset();
    m_server.reset();
    // The factor is set without any object and would last into the next test, where the
    // five-minute retry would then fire after milliseconds.
    TimerScale::setFactor(1);
}

void tst_EmailSender::makeSender(bool networkAvailable)
{
    m_sender = std::make_unique<EmailSender>();
    EmailServerSnapshot snapshot;
    snapshot.hasConfiguration = true;
    // False stands for a missing link although the server does listen, so a message that still
    // arrived would show that the flag was ignored.
    snapshot.networkAvailable = networkAvailable;
    snapshot.smtpAddress = QStringLiteral("127.0.0.1");
    snapshot.smtpPort = m_server->port();
    snapshot.senderAddress = QStringLiteral("machine@example.org");
    m_sender->setServerSnapshot(snapshot);
    // The worker emits from a pool thread: collected on the main thread only.
    connect(
        m_sender.get(), &EmailSender::feedback, this,
        [this](int ticket, bool isSent, QDateTime const &) {
            // Runs only when the main thread handles its events. Until a test waits with a QTRY
            // macro or sends the posted events, m_feedback stays unchanged even if the signal has
            // been emitted.
            m_feedback.append({ ticket, isSent });
        },
        Qt::QueuedConnection);
}

void tst_EmailSender::sendsInOrderAndRemovesFlaggedAttachments()
{
    makeSender(true);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString const removed = dir.filePath(QStringLiteral("report_removed.txt"));
    QString const kept = dir.filePath(QStringLiteral("kept.txt"));
    for (QString const &path : { removed, kept }) {
        // The file object ends with each pass, which flushes and closes the file before any
        // request names it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("attached bytes\n");
    }

    QCOMPARE(m_sender->sendEmailRequest(QStringLiteral("first"), QStringLiteral("one"), { address(1) }, {}), 1);
    // The flag beside each path decides what happens to the file after sending: true has it
    // deleted, false leaves it. Both files go with one message, so the two cases are told apart
    // within a single send.
    QCOMPARE(m_sender->sendEmailRequest(QStringLiteral("second"), QStringLiteral("two"), { address(1), address(2) },
                 { { removed, true }, { kept, false } }),
        2);
    QCOMPARE(m_sender->sendEmailRequest(QStringLiteral("third"), QStringLiteral("three"), { address(3) }, {}), 3);

    QTRY_COMPARE_WITH_TIMEOUT(m_feedback.size(), 3, 30000);
    // The tickets count from 1, so index 0 must carry ticket 1 and index 2 ticket 3; any other
    // order of sending shows here.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(m_feedback.at(i).ticket, i + 1);
        QVERIFY(m_feedback.at(i).isSent);
    }
    QList<QByteArray> const messages = m_server->messages();
    QCOMPARE(messages.size(), 3);
    QVERIFY(messages.at(0).contains("Subject: first"));
    QVERIFY(messages.at(1).contains("Subject: second"));
    QVERIFY(messages.at(1).contains("report_removed.txt"));
    QVERIFY(messages.at(2).contains("Subject: third"));
    QVERIFY(!QFile::exists(removed));
    QVERIFY(QFile::exists(kept));
    QCOMPARE(m_sender->queueSize(), 0);
    QVERIFY(!m_sender->isRetryPending());
}

// Each row scripts a fault at one step of the exchange, or refusals by recipient, or a missing
// file, and names the expected outcome. The enumerators are converted to int to fit the columns
// and cast back in the test.
void tst_EmailSender::failedAttemptOutcome_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QStringList>("recipients");
    // Recipients the server refuses for good (5xx) and for now (4xx).
    QTest::addColumn<QStringList>("refusedForGood");
    QTest::addColumn<QStringList>("refusedForNow");
    QTest::addColumn<bool>("missingAttachment");
    QTest::addColumn<int>("outcome");

    QStringList const one { QStringLiteral("r1@example.org") };
    QStringList const three { QStringLiteral("r1@example.org"), QStringLiteral("r2@example.org"),
        QStringLiteral("r3@example.org") };
    int const none = int(ScriptedSmtpServer::StepNone);
    int const noFault = int(ScriptedSmtpServer::FaultNone);
    QTest::newRow("4xx to the sender kept")
        << int(ScriptedSmtpServer::StepMail) << int(ScriptedSmtpServer::FaultTemporary) << one << QStringList()
        << QStringList() << false << int(Kept);
    // A cut connection carries no reply code, and it has to count as a failure for now, like the
    // 4xx row above.
    QTest::newRow("cut connection kept") << int(ScriptedSmtpServer::StepData) << int(ScriptedSmtpServer::FaultCut)
                                         << one << QStringList() << QStringList() << false << int(Kept);
    QTest::newRow("5xx to the sender dropped")
        << int(ScriptedSmtpServer::StepMail) << int(ScriptedSmtpServer::FaultPermanent) << one << QStringList()
        << QStringList() << false << int(Dropped);
    QTest::newRow("5xx to the message dropped")
        << int(ScriptedSmtpServer::StepDataEnd) << int(ScriptedSmtpServer::FaultPermanent) << one << QStringList()
        << QStringList() << false << int(Dropped);
    QTest::newRow("no recipient dropped")
        << none << noFault << QStringList() << QStringList() << QStringList() << false << int(Dropped);
    // r1 is refused for good and r3 for now while r2 is accepted. One accepted recipient is enough
    // for Sent, and even the refusal for now brings no retry.
    QTest::newRow("some recipients refused, sent to the others")
        << none << noFault << three << QStringList { three.at(0) } << QStringList { three.at(2) } << false << int(Sent);
    QTest::newRow("every recipient refused for good dropped")
        << none << noFault << three << three << QStringList() << false << int(Dropped);
    // Splits the list into r1 and r2, refused for good, and r3, refused for now. That single
    // temporary refusal is what turns Dropped into Kept. The QStringList around mid() matches the
    // column type, as mid() may return a plain QList.
    QTest::newRow("every recipient refused, one for now, kept")
        << none << noFault << three << QStringList(three.mid(0, 2)) << QStringList(three.mid(2)) << false << int(Kept);
    QTest::newRow("missing attachment dropped")
        << none << noFault << one << QStringList() << QStringList() << true << int(Dropped);
}

// A failed head either stays for the retry (then goes out) or leaves at once so that the next one goes; a
// message that some recipients refused goes to the others and is not retried.
void tst_EmailSender::failedAttemptOutcome()
{
    QFETCH(int, step);
    QFETCH(int, fault);
    QFETCH(QStringList, recipients);
    QFETCH(QStringList, refusedForGood);
    QFETCH(QStringList, refusedForNow);
    QFETCH(bool, missingAttachment);
    QFETCH(int, outcome);

    // The faults are in place before the request is queued, because the exchange may start as soon
    // as the sender has it.
    m_server->setFault(static_cast<ScriptedSmtpServer::Step>(step), static_cast<ScriptedSmtpServer::Fault>(fault));
    for (QString const &address : refusedForGood)
        m_server->setRecipientFault(address, ScriptedSmtpServer::FaultPermanent);
    for (QString const &address : refusedForNow)
        m_server->setRecipientFault(address, ScriptedSmtpServer::FaultTemporary);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QMap<QString, bool> attachments;
    // Named in a fresh folder but never created, so the path is sure to be missing.
    QString const missing = dir.filePath(QStringLiteral("report_gone.txt"));
    if (missingAttachment)
        attachments.insert(missing, true);
    makeSender(true);
    LogCatcher log;
    QCOMPARE(m_sender->sendEmailRequest(QStringLiteral("failing"), QStringLiteral("body"), recipients, attachments), 1);

    if (outcome == Sent) {
        QTRY_COMPARE_WITH_TIMEOUT(m_feedback.size(), 1, 30000);
        QCOMPARE(m_feedback.at(0).ticket, 1);
        QVERIFY(m_feedback.at(0).isSent);
        QCOMPARE(m_sender->queueSize(), 0);
        QVERIFY(!m_sender->isRetryPending());
        QCOMPARE(m_server->messages().size(), 1);
        // Every recipient was offered; the warning names the message and how many were refused.
        for (QString const &address : recipients)
            QVERIFY(m_server->commands().contains(QStringLiteral("RCPT TO:<%1>").arg(address)));
        // For the one row that gets here this is 1 + 1 = 2, so the warning looked for ends in
        // "refused: 2 of 3".
        int const refused = refusedForGood.size() + refusedForNow.size();
        QTRY_COMPARE(log.count(QStringLiteral("\"failing\" refused: %1 of %2").arg(refused).arg(recipients.size()),
                         int(LogLevel::Warning)),
            1);
        return;
    }
    if (outcome == Dropped) {
        QTRY_COMPARE_WITH_TIMEOUT(m_feedback.size(), 1, 30000);
        QCOMPARE(m_feedback.at(0).ticket, 1);
        QVERIFY(!m_feedback.at(0).isSent);
        QCOMPARE(m_sender->queueSize(), 0);
        QVERIFY(!m_sender->isRetryPending());
        // Nothing was handed over, except where the server refused the message after its data.
        if (step != int(ScriptedSmtpServer::StepDataEnd))
            QVERIFY(m_server->messages().isEmpty());
        if (missingAttachment) {
            QTRY_VERIFY(
                log.contains(QStringLiteral("Attachment not readable: \"%1\"").arg(missing), int(LogLevel::Error)));
            // Found unreadable before any connection.
            QVERIFY(m_server->commands().isEmpty());
        }
        // Without this the next message would meet the same scripted fault. The refusals by
        // recipient may stay, since r4 is in none of the rows.
        m_server->setFault(ScriptedSmtpServer::StepNone, ScriptedSmtpServer::FaultNone);
        QCOMPARE(m_sender->sendEmailRequest(QStringLiteral("next"), QStringLiteral("body"), { address(4) }, {}), 2);
        QTRY_COMPARE_WITH_TIMEOUT(m_feedback.size(), 2, 30000);
        QCOMPARE(m_feedback.at(1).ticket, 2);
        QVERIFY(m_feedback.at(1).isSent);
        return;
    }

    // Kept at the head with no feedback and the five-minute retry armed.
    QTRY_VERIFY_WITH_TIMEOUT(m_sender->isRetryPending(), 30000);
    QVERIFY(m_feedback.isEmpty());
    QCOMPARE(m_sender->queueSize(), 1);

    // The retry, scaled down, sends it once the server takes it.
    m_server->setFault(static_cast<ScriptedSmtpServer::Step>(step), ScriptedSmtpServer::FaultNone);
    // Only the refusals for now are lifted. In the row with r1 and r2 refused for good, the retry
    // still counts as sent because r3 now accepts.
    for (QString const &address : refusedForNow)
        m_server->setRecipientFault(address, ScriptedSmtpServer::FaultNone);
    // Scales five minutes down to 300000 ms x 0.0001 = 30 ms. The factor has to be set before the
    // slot is called, so that the timing which follows uses it.
    TimerScale::setFactor(0.0001);
    QMetaObject::invokeMethod(m_sender.get(), "onReloadTimerForEmailSending");
    QTRY_COMPARE_WITH_TIMEOUT(m_feedback.size(), 1, 30000);
    QCOMPARE(m_feedback.at(0).ticket, 1);
    QVERIFY(m_feedback.at(0).isSent);
    QCOMPARE(m_sender->queueSize(), 0);
}

// The last subject checked is "mail 21", so the limit is 20 here: 21 requests go in, ticket 1 is
// pushed out and tickets 2 to 21 remain. A changed limit needs a changed subject below.
void tst_EmailSender::queueLimitWithoutLinkThenRetry()
{
    makeSender(false);
    for (int i = 1; i <= EmailSender::MaxQueueSize + 1; ++i)
        QCOMPARE(
            m_sender->sendEmailRequest(QStringLiteral("mail %1").arg(i), QStringLiteral("body"), { address(i) }, {}),
            i);

    // The oldest leaves with a false feedback; nothing is sent without a link, but a retry is armed.
    QTRY_COMPARE(m_feedback.size(), 1);
    QCOMPARE(m_feedback.at(0).ticket, 1);
    QVERIFY(!m_feedback.at(0).isSent);
    QCOMPARE(m_sender->queueSize(), EmailSender::MaxQueueSize);
    QTRY_VERIFY_WITH_TIMEOUT(m_sender->isRetryPending(), 30000);
    QVERIFY(m_server->messages().isEmpty());

    // Reads the snapshot back and changes one field, which keeps the address and port that
    // makeSender filled in.
    EmailServerSnapshot snapshot = m_sender->serverSnapshot();
    snapshot.networkAvailable = true;
    m_sender->setServerSnapshot(snapshot);
    TimerScale::setFactor(0.0001);
    QMetaObject::invokeMethod(m_sender.get(), "onReloadTimerForEmailSending");

    // One false feedback for the request pushed out plus 20 true ones make 21. Index 0 is the
    // dropped one, so from index 1 on the ticket is again the index plus one.
    QTRY_COMPARE_WITH_TIMEOUT(m_feedback.size(), EmailSender::MaxQueueSize + 1, 60000);
    for (int i = 1; i < m_feedback.size(); ++i) {
        QCOMPARE(m_feedback.at(i).ticket, i + 1);
        QVERIFY(m_feedback.at(i).isSent);
    }
    QList<QByteArray> const messages = m_server->messages();
    QCOMPARE(messages.size(), EmailSender::MaxQueueSize);
    // The line end belongs to the match: without it "mail 2" would also be found in "mail 20" and
    // "mail 21".
    QVERIFY(messages.first().contains("Subject: mail 2\r\n"));
    QVERIFY(messages.last().contains("Subject: mail 21\r\n"));
}

// The scripted server answers on the main thread, so the blocking exchange runs on a thread of its own here.
bool tst_EmailSender::sendNow(QStringList const &recipients)
{
    // Written by the other thread and read here. The lambda holds a reference to it, which stays
    // valid because this method returns only after the thread has ended.
    std::atomic<bool> result { false };
    std::unique_ptr<QThread> thread(QThread::create([this, &result, recipients]() {
        result = m_sender->sendEmailNow(
            QStringLiteral("TEST - "), QStringLiteral("secret body text"), recipients, {}, true);
    }));
    thread->start();
    // Waiting with wait() alone would block the main thread, the server could not answer, and the
    // exchange would not get its replies.
    while (!thread->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // isFinished() can turn true shortly before the thread has wound down; the QThread object must
    // not be destroyed before that.
    thread->wait();
    return result;
}

void tst_EmailSender::connectivityTestLogsFailure()
{
    m_server->setFault(ScriptedSmtpServer::StepDataEnd, ScriptedSmtpServer::FaultPermanent);
    makeSender(true);
    LogCatcher log;
    QVERIFY(!sendNow({ address(1) }));
    QTRY_VERIFY(log.contains(QStringLiteral("Error on sending message:")));
    // The refusal has to be logged without the text of the message, so the body is a phrase that
    // would stand out in any line.
    QVERIFY(!log.messages().join('\n').contains(QStringLiteral("secret body text")));

    m_server->setFault(ScriptedSmtpServer::StepNone, ScriptedSmtpServer::FaultNone);
    QVERIFY(sendNow({ address(1) }));
    // The server takes everything at this point, so the failure can come only from the empty
    // recipient list.
    QVERIFY(!sendNow({}));
    QTRY_VERIFY(log.contains(QStringLiteral("No valid recipients")));
}

// Ticket 1 is reported twice: false when the full queue pushes it out, then true when the exchange
// already under way succeeds after all. A receiver of the signal has to cope with both.
void tst_EmailSender::droppedWhileSendingGetsBothFeedbacks()
{
    m_server->setFault(ScriptedSmtpServer::StepDataEnd, ScriptedSmtpServer::FaultHold);
    makeSender(true);
    QCOMPARE(m_sender->sendEmailRequest(QStringLiteral("held"), QStringLiteral("body"), { address(1) }, {}), 1);
    // The requests below may come only once the exchange is running; earlier, ticket 1 would be
    // pushed out as a merely waiting request, which is a different case.
    QTRY_VERIFY_WITH_TIMEOUT(m_server->isHolding(), 30000);

    // The queue limit pushes out the request whose exchange is running.
    for (int i = 2; i <= EmailSender::MaxQueueSize + 1; ++i)
        QCOMPARE(
            m_sender->sendEmailRequest(QStringLiteral("mail %1").arg(i), QStringLiteral("body"), { address(i) }, {}),
            i);
    QTRY_COMPARE(m_feedback.size(), 1);
    QCOMPARE(m_feedback.at(0).ticket, 1);
    QVERIFY(!m_feedback.at(0).isSent);
    QCOMPARE(m_sender->queueSize(), EmailSender::MaxQueueSize);

    m_server->release();
    // One false feedback, one true feedback for the held message and 20 for the rest make 22. From
    // index 2 on, the ticket equals the index.
    QTRY_COMPARE_WITH_TIMEOUT(m_feedback.size(), EmailSender::MaxQueueSize + 2, 60000);
    QCOMPARE(m_feedback.at(1).ticket, 1);
    QVERIFY(m_feedback.at(1).isSent);
    // The new head was kept and everything behind it went out in order.
    for (int i = 2; i < m_feedback.size(); ++i) {
        QCOMPARE(m_feedback.at(i).ticket, i);
        QVERIFY(m_feedback.at(i).isSent);
    }
    QList<QByteArray> const messages = m_server->messages();
    QCOMPARE(messages.size(), EmailSender::MaxQueueSize + 1);
    QVERIFY(messages.first().contains("Subject: held\r\n"));
    QVERIFY(messages.at(1).contains("Subject: mail 2\r\n"));
    QCOMPARE(m_sender->queueSize(), 0);
}

// The server never answers the end of the message: the destruction waits for the worker, which the client's
// time-out ends.
void tst_EmailSender::destructionDuringSend()
{
    // Set before the sender exists, so the exchange started below finds it, and removed only after
    // the destruction that depends on it.
    qputenv(SmtpClient::TimeoutSettingName, "1");
    m_server->setFault(ScriptedSmtpServer::StepDataEnd, ScriptedSmtpServer::FaultHold);
    makeSender(true);
    QCOMPARE(m_sender->sendEmailRequest(QStringLiteral("held"), QStringLiteral("body"), { address(1) }, {}), 1);
    // A second request waits behind the held one, to show that the destructor does not go on to
    // send what is left in the queue.
    QCOMPARE(m_sender->sendEmailRequest(QStringLiteral("behind"), QStringLiteral("body"), { address(2) }, {}), 2);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->isHolding(), 30000);

    // Blocks the main thread, where the server lives, so no reply can arrive to end the exchange.
    m_sender.reset();
    qunsetenv(SmtpClient::TimeoutSettingName);
    // Queued calls outlive the object that emitted them. Delivering them now gives the empty check
    // a meaning; otherwise a feedback could still be waiting unseen.
    QCoreApplication::sendPostedEvents();
    QVERIFY(m_feedback.isEmpty());
    // The server had taken the data of the held message before it stopped answering, so that one
    // is counted and "behind" is not.
    QCOMPARE(m_server->messages().size(), 1);
}

// Provides the application object whose event loop both the queued feedback and the server's
// replies need.
QTEST_MAIN(tst_EmailSender)
#include "tst_emailsender.moc"
