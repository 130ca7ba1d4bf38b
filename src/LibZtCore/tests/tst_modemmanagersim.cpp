/*
 * Runs the SIM check of a ModemManager against scripted AT replies and judges it by two traces:
 * the info texts collected by the rig and the AT+CPIN= lines the modem received. Each test
 * prepares the rig, plugs and links the modem, scripts the replies, creates the manager, saves a
 * PIN, waits for idle and then emits checkSimRequest. Replies given with setReplyAfter stand for
 * what the SIM says once a certain PIN line has arrived, so one script covers the time before and
 * after the attempt.
 */
#include "ModemManagerRig.h"

#include <QSignalSpy>

using namespace tstmodemmanager;

// The SIM checks of the modem manager against a scripted modem: the status it reports and when a PIN is sent.
class TestModemManagerSim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row
    // added there, so the two names must change together.
    void simStatus_data();
    void simStatus();
    void wrongPinSentOnce_data();
    void wrongPinSentOnce();
    void noPinAtOneAttemptLeft();
    void pinVerdictNeedsAnAnswer_data();
    void pinVerdictNeedsAnAnswer();
};

// Qt Test calls this before the first test, and a QSKIP here skips the whole class instead of
// failing it.
void TestModemManagerSim::initTestCase()
{
    if (!PtyPair::socatAvailable())
        QSKIP("socat is needed for the pseudo-terminals");
}

void TestModemManagerSim::simStatus_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("pinSent");

    // The values of a row are streamed in the order of the addColumn calls, and their types must
    // match the columns.
    QTest::newRow("ready") << FakeModem::answer("+CPIN: READY") << "1357"
                           << "SIM is ready" << false;
    // With no PIN saved there is nothing to send, so the info shows the count as first scripted,
    // 3.
    QTest::newRow("PIN, none set") << FakeModem::answer("+CPIN: SIM PIN") << ""
                                   << "PIN inserted is not valid, chance left: 3" << false;
    QTest::newRow("PUK left alone") << FakeModem::answer("+CPIN: SIM PUK") << "1357"
                                    << "SIM request PUK code, insert it into smartphone and unlock it" << false;
    QTest::newRow("PUK2 left alone") << FakeModem::answer("+CPIN: SIM PUK2") << "1357"
                                     << "SIM request PUK2 code, insert it into smartphone and unlock it" << false;
    QTest::newRow("not inserted") << FakeModem::answer("+CME ERROR: SIM not inserted", "ERROR") << "1357"
                                  << "SIM is not inserted.\nInsert SIM and reboot system" << false;
    QTest::newRow("unknown answer") << FakeModem::answer("", "ERROR") << "1357"
                                    << "Impossible get SIM status" << false;
    // The one row that sends a PIN. The count reads 3 before it and 2 after it, so an info ending
    // in 2 also proves that the attempts were queried again after the refusal.
    QTest::newRow("PIN refused") << FakeModem::answer("+CPIN: SIM PIN") << "1357"
                                 << "PIN inserted is not valid, chance left: 2" << true;
}

void TestModemManagerSim::simStatus()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, pin);
    QFETCH(QString, info);
    QFETCH(bool, pinSent);

    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plug(quectelFolder, "2c7c", "0125"));
    QVERIFY(rig.linkModem(QStringLiteral("/dev/ttyUSB3")));
    rig.modem->setReply("AT+CPIN?", answer);
    rig.modem->setReply("AT+QPINC?", FakeModem::answer("+QPINC: \"SC\",3,10"));
    rig.modem->setReply("AT+CPIN=\"1357\"", FakeModem::answer("+CME ERROR: incorrect password", "ERROR"));
    rig.modem->setReplyAfter("AT+CPIN=\"1357\"", "AT+QPINC?", FakeModem::answer("+QPINC: \"SC\",2,10"));
    // Created before the manager, so that the lines logged while it starts are searched for the
    // PIN too.
    LogCatcher log;
    ModemManager *manager = rig.create();
    manager->modemSettings()->setPin(pin);
    // The startup must be over, with one state entered, before the check is requested; otherwise
    // its traffic could mix with that of the check.
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);

    emit manager->checkSimRequest();
    QTRY_VERIFY_WITH_TIMEOUT(rig.infos.contains(info), WaitMs);
    // The info may show up while the machine is still at work. Waiting for idle before reading the
    // received lines keeps a PIN sent late from being missed.
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
    bool sent = false;
    // The equals sign matters: the status query AT+CPIN? shares the rest of the prefix and must
    // not count as a PIN.
    for (QByteArray const &line : rig.modem->receivedLines())
        sent = sent || line.startsWith("AT+CPIN=");
    QCOMPARE(sent, pinSent);
    // The PIN must not appear in any caught log message. The empty PIN is let through because
    // every string contains the empty one, which would fail the row for no reason.
    for (QString const &line : log.messages())
        QVERIFY2(pin.isEmpty() || !line.contains(pin), qPrintable(line));
}

// The rows vary whether the PIN gets an error or silence, and whether the attempts can be read.
// Either an error or a missing count limits the PIN to one sending.
void TestModemManagerSim::wrongPinSentOnce_data()
{
    QTest::addColumn<int>("pinBehaviour"); // how the answer to the PIN leaves the modem
    QTest::addColumn<QByteArray>("countBefore"); // the answers to the attempts query
    QTest::addColumn<QByteArray>("countAfter");
    QTest::addColumn<QString>("info");
    QTest::addColumn<int>("pinsSent"); // over three checks

    QByteArray const noCount = FakeModem::answer("", "ERROR");
    QByteArray const three = FakeModem::answer("+QPINC: \"SC\",3,10");
    // The count is shown as -1 when the attempts query gives no number.
    QString const unknown = QStringLiteral("PIN inserted is not valid, chance left: -1");
    QTest::newRow("error, no count") << int(FakeModem::Whole) << noCount << noCount << unknown << 1;
    QTest::newRow("error, count unchanged")
        << int(FakeModem::Whole) << three << three << "PIN inserted is not valid, chance left: 3" << 1;
    // Silence alone is no verdict, but here the SIM still asks for a PIN and no count shows that
    // attempts remain, so the PIN is not repeated.
    QTest::newRow("no answer, no count") << int(FakeModem::Silent) << noCount << noCount << unknown << 1;
    // No verdict, but the SIM asks with attempts to spare: each check may try.
    QTest::newRow("no answer, attempts to spare")
        << int(FakeModem::Silent) << three << three << "PIN inserted is not valid, chance left: 3" << 3;
}

// An error answer is the SIM's refusal, whether or not the modem tells the attempts left: the PIN goes once, and
// the next one saved goes as soon as the SIM is checked.
void TestModemManagerSim::wrongPinSentOnce()
{
    QFETCH(int, pinBehaviour);
    QFETCH(QByteArray, countBefore);
    QFETCH(QByteArray, countAfter);
    QFETCH(QString, info);
    QFETCH(int, pinsSent);

    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plug(quectelFolder, "2c7c", "0125"));
    QVERIFY(rig.linkModem(QStringLiteral("/dev/ttyUSB3")));
    QByteArray const wrongLine = "AT+CPIN=\"1111\"";
    QByteArray const rightLine = "AT+CPIN=\"2222\"";
    rig.modem->setReply("AT+CPIN?", FakeModem::answer("+CPIN: SIM PIN"));
    rig.modem->setReply("AT+QPINC?", countBefore);
    // The behaviour travels through the table as an int, which needs no metatype registration, and
    // is cast back to the enum here.
    rig.modem->setReply(
        wrongLine, FakeModem::answer("+CME ERROR: incorrect password", "ERROR"), FakeModem::Behaviour(pinBehaviour));
    rig.modem->setReplyAfter(wrongLine, "AT+QPINC?", countAfter);
    rig.modem->setReply(rightLine, FakeModem::answer(""));
    // The status turns to READY only after the second PIN, so the final info cannot come from the
    // first one.
    rig.modem->setReplyAfter(rightLine, "AT+CPIN?", FakeModem::answer("+CPIN: READY"));
    ModemManager *manager = rig.create();
    manager->modemSettings()->setPin(QStringLiteral("1111"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    // Counts whole lines equal to the given one, which keeps the two PINs apart.
    auto sent = [&rig](QByteArray const &pinLine) { return rig.modem->receivedLines().count(pinLine); };

    for (int check = 0; check < 3; ++check) {
        // The three checks report the same text, so the text cannot tell a new check from the last
        // one. A fresh spy starts empty and makes the wait hold until a state is entered; without
        // it the idle state from before the request would pass at once.
        QSignalSpy entered(&manager->stateMachine(), &StateMachine::stateEnter);
        emit manager->checkSimRequest();
        QTRY_VERIFY_WITH_TIMEOUT(!entered.isEmpty() && rig.idle(), WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(rig.manager->lastInfo(), info, WaitMs);
    }
    QCOMPARE(sent(wrongLine), pinsSent);

    // Another PIN is sent.
    manager->modemSettings()->setPin(QStringLiteral("2222"));
    emit manager->checkSimRequest();
    QTRY_VERIFY_WITH_TIMEOUT(rig.infos.contains(QStringLiteral("SIM is ready")), WaitMs);
    // The count of the old PIN must not move: saving a new one does not bring the refused one
    // back.
    QCOMPARE(sent(wrongLine), pinsSent);
    QCOMPARE(sent(rightLine), 1);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
}

// With a single attempt left the PIN is withheld even though it was never tried, since a wrong one
// would lock the SIM and make it ask for the PUK. The info still tells the count, 1.
void TestModemManagerSim::noPinAtOneAttemptLeft()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plug(quectelFolder, "2c7c", "0125"));
    QVERIFY(rig.linkModem(QStringLiteral("/dev/ttyUSB3")));
    rig.modem->setReply("AT+CPIN?", FakeModem::answer("+CPIN: SIM PIN"));
    rig.modem->setReply("AT+QPINC?", FakeModem::answer("+QPINC: \"SC\",1,10"));
    ModemManager *manager = rig.create();
    manager->modemSettings()->setPin(QStringLiteral("4321"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    emit manager->checkSimRequest();
    QTRY_VERIFY_WITH_TIMEOUT(rig.infos.contains(QStringLiteral("PIN inserted is not valid, chance left: 1")), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
    for (QByteArray const &line : rig.modem->receivedLines())
        QVERIFY2(!line.startsWith("AT+CPIN="), line.constData());
}

// After the PIN the manager can learn its fate from the status or from the count. Each row leaves
// one or both unread, and either one is enough for a refusal: the SIM asking again, or the count
// falling from 3 to 2. An unchanged count of 3 with no status proves nothing.
void TestModemManagerSim::pinVerdictNeedsAnAnswer_data()
{
    QTest::addColumn<QByteArray>("statusAfter"); // the answers to the reads after the PIN
    QTest::addColumn<QByteArray>("countAfter");
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("refused");

    // No answer at all: no status and no count.
    QByteArray const unread;
    QString const unknown = QStringLiteral("Impossible get SIM status");
    QTest::newRow("nothing read") << unread << unread << unknown << false;
    QTest::newRow("count unchanged") << unread << FakeModem::answer("+QPINC: \"SC\",3,10") << unknown << false;
    QTest::newRow("still asks") << FakeModem::answer("+CPIN: SIM PIN") << unread
                                << "PIN inserted is not valid, chance left: -1" << true;
    QTest::newRow("an attempt used") << unread << FakeModem::answer("+QPINC: \"SC\",2,10") << unknown << true;
}

// A PIN counts as refused only on the SIM's answer: without one it goes again at the next check (after a reset,
// say), where a SIM that takes it gets ready.
void TestModemManagerSim::pinVerdictNeedsAnAnswer()
{
    QFETCH(QByteArray, statusAfter);
    QFETCH(QByteArray, countAfter);
    QFETCH(QString, info);
    QFETCH(bool, refused);

    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plug(quectelFolder, "2c7c", "0125"));
    QVERIFY(rig.linkModem(QStringLiteral("/dev/ttyUSB3")));
    QByteArray const pinLine = "AT+CPIN=\"1357\"";
    rig.modem->setReply("AT+CPIN?", FakeModem::answer("+CPIN: SIM PIN"));
    rig.modem->setReply("AT+QPINC?", FakeModem::answer("+QPINC: \"SC\",3,10"));
    // The PIN itself gets no error, so the verdict hangs on the two reads that follow.
    rig.modem->setReply(pinLine, FakeModem::answer(""));
    rig.modem->setReplyAfter(pinLine, "AT+CPIN?", statusAfter);
    rig.modem->setReplyAfter(pinLine, "AT+QPINC?", countAfter);
    ModemManager *manager = rig.create();
    manager->modemSettings()->setPin(QStringLiteral("1357"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    auto pinsSent = [&rig, &pinLine] { return rig.modem->receivedLines().count(pinLine); };

    emit manager->checkSimRequest();
    QTRY_VERIFY_WITH_TIMEOUT(rig.infos.contains(info), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
    QCOMPARE(pinsSent(), 1);

    // The SIM asks again, and takes the PIN when it comes.
    rig.modem->setReply("AT+CPIN?", FakeModem::answer("+CPIN: SIM PIN"));
    // The count is back at 3 for the second check, so in the refused rows it is the remembered
    // refusal, not a low count, that holds the PIN back.
    rig.modem->setReply("AT+QPINC?", FakeModem::answer("+QPINC: \"SC\",3,10"));
    rig.modem->setReplyAfter(pinLine, "AT+CPIN?", FakeModem::answer("+CPIN: READY"));
    // Drops the texts of the first check, so that the waits below can be met only by the second.
    rig.infos.clear();
    emit manager->checkSimRequest();
    // A refused PIN stays at one sending in total. One without a verdict is sent a second time,
    // and the new reply after it makes the SIM ready.
    if (refused) {
        QTRY_VERIFY_WITH_TIMEOUT(
            rig.infos.contains(QStringLiteral("PIN inserted is not valid, chance left: 3")), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
        QCOMPARE(pinsSent(), 1);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(rig.infos.contains(QStringLiteral("SIM is ready")), WaitMs);
    QCOMPARE(pinsSent(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
}

QTEST_GUILESS_MAIN(TestModemManagerSim)
#include "tst_modemmanagersim.moc"
