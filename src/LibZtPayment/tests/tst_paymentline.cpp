/*
 * Runs two MDB protocols against one simulated line on a worker thread and checks that they share
 * it in turn, and that tearing everything down in the middle of an exchange completes in three
 * different orders. The test thread hands blocks of work to the worker through
 * ProtocolsThread::run(), which blocks until they are done, and copies the results out through
 * captured locals. Finished exchanges come back the other way, as queued signals handled by the
 * test thread's event loop. The destructor of the helper clears up what a test has left, then
 * stops the worker.
 */
#include "LogTestHelpers.h"
#include "ScriptedSimulators.h"
#include "TestDumpConfiguration.h"
#include "TestProtocol.h"

#include "payment/interface/InterfaceManager.h"
#include "payment/interface/PaymentInterfaceSimulator.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <functional>
#include <future>
#include <mutex>

namespace {

// One flagged byte, 0x0B, followed by its checksum: the sum of a single byte is the byte itself.
// The dump shows it as "0b* 0b", the star marking the flagged byte.
MdbMessage const s_command { { true, 0x0B }, { false, 0x0B } };

// The line, its manager and two protocols living on a worker thread that stands for the payment protocols
// thread; the test reaches them only through blocking calls onto that thread.
struct ProtocolsThread
{
    // The objects are created inside run() so that they belong to the worker and their queued
    // events are handled there. The worker has to be started first, since run() waits for its
    // event loop.
    ProtocolsThread()
    {
        worker.setObjectName(QStringLiteral("Payment protocols thread"));
        worker.start();
        // A queued call executes in the thread its context object lives in. Without this move,
        // run() would block the very thread that has to execute the work.
        context.moveToThread(&worker);
        run([this]() {
            line = new PaymentInterfaceSimulator(QStringLiteral("payment"), testDumpConfiguration(), sims.factory());
            line->open(QString());
            line->setGeneralProtocol(Payment::GeneralProtocolMdb);
            manager = new InterfaceManager;
            manager->setUartInterface(line);
            manager->setMdbMode(true);
            a = new TestProtocol(QStringLiteral("A"));
            b = new TestProtocol(QStringLiteral("B"));
            for (TestProtocol *protocol : { a, b }) {
                protocol->setInterfaceManager(manager);
                protocol->connectToInterfaceManager();
            }
        });
    }

    ~ProtocolsThread()
    {
        // Harmless after a test has called destroy() itself: the pointers are null by then, and
        // deleting null does nothing. It must precede quit(), as run() needs a running event loop.
        run([this]() { destroy(QStringLiteral("PML")); });
        worker.quit();
        worker.wait();
    }

    // Runs the work on the thread and waits for it. The hand-over goes through standard library locks, which a
    // thread checker sees (the framework's event queue lock is invisible to it).
    void run(std::function<void()> const &work)
    {
        std::promise<void> done;
        {
            std::lock_guard<std::mutex> lock(handOver);
            // Only the address is stored. It stays valid because run() does not return before the
            // work has finished. There is one slot, so calls must not overlap, and a call from the
            // worker itself would wait for itself forever.
            pending = &work;
        }
        QMetaObject::invokeMethod(
            &context,
            [this, &done]() {
                std::function<void()> const *next = nullptr;
                {
                    std::lock_guard<std::mutex> lock(handOver);
                    next = pending;
                }
                (*next)();
                // Releases the caller, so it comes last: after it, the caller may leave run() and
                // destroy both the promise and the work.
                done.set_value();
            },
            Qt::QueuedConnection);
        done.get_future().wait();
    }

    // Deletes in the order given: P protocols, M manager, L line.
    void destroy(QString const &order)
    {
        // The string is read left to right, so "LMP" deletes the line while the manager and both
        // protocols still exist. A letter other than P or M counts as the line.
        for (QChar const step : order) {
            if (step == QLatin1Char('P')) {
                delete a;
                delete b;
                a = b = nullptr;
            } else if (step == QLatin1Char('M')) {
                delete manager;
                manager = nullptr;
            } else {
                delete line;
                line = nullptr;
            }
        }
    }

    QThread worker;
    QObject context;
    std::mutex handOver;
    std::function<void()> const *pending = nullptr;
    ScriptedSet sims;
    PaymentInterfaceSimulator *line = nullptr;
    InterfaceManager *manager = nullptr;
    TestProtocol *a = nullptr;
    TestProtocol *b = nullptr;
};

} // namespace

// Whole exchanges of protocols on their own thread over the simulated line.
class TestPaymentLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exchangeWhileSecondWaits();
    void destructionDuringExchange_data();
    void destructionDuringExchange();

private:
    QTemporaryDir m_root;
};

void TestPaymentLine::initTestCase()
{
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    QThreadPool::globalInstance()->setMaxThreadCount(8);
}

// A takes the line and B has to queue; B's exchange must then follow without further help from the
// test. Both are checked by their answers, the acknowledgements and the traffic dump.
void TestPaymentLine::exchangeWhileSecondWaits()
{
    ProtocolsThread thread;
    QString dumpName;
    thread.run([&]() {
        SimulatorScript &script = thread.sims.changeGiver->script;
        script.frameLength = 2;
        // The data bytes alone. The answers expected below end with a flagged 0x46, the checksum
        // 0x12 + 0x34.
        script.answer = { { false, 0x12 }, { false, 0x34 } };
        dumpName = thread.line->dumpFile().filename(0);
        // A dump left from before would upset the count of four lines below.
        QFile::remove(dumpName);
        thread.line->setDumpToFile(true);
    });
    QStringList finished;
    for (TestProtocol *protocol : { thread.a, thread.b }) {
        // Connected before an exchange starts, so no result is missed. The queued delivery makes
        // the list belong to the test thread alone, without a lock. An answered exchange of A adds
        // "A1", an unanswered one "A0".
        connect(
            protocol, &TestProtocol::exchangeFinished, this,
            [&finished, protocol](
                bool answered) { finished.append(protocol->objectName() + QString::number(answered)); },
            Qt::QueuedConnection);
    }

    QString queueWhileAOwns;
    // Both start within one block: no event of the worker can be handled in between, so B asks
    // while A still owns the line.
    thread.run([&]() {
        thread.a->startExchange(s_command, 1000);
        thread.b->startExchange(s_command, 1000);
        for (AbstractPaymentProtocol *waiting : thread.manager->waitingProtocols())
            queueWhileAOwns += waiting->objectName();
    });
    QCOMPARE(queueWhileAOwns, QStringLiteral("B"));
    QTRY_COMPARE(finished, (QStringList { QStringLiteral("A1"), QStringLiteral("B1") }));

    QList<MdbMessage> answersA;
    QList<MdbMessage> answersB;
    int attemptsB = 0;
    QThread *receptionThread = nullptr;
    QList<MdbByte> signalizations;
    // Starts as something other than the expected null, as waiting starts at -1, so the
    // comparisons prove that the block below has filled them in.
    AbstractPaymentProtocol *owner = thread.a;
    int waiting = -1;
    // Copies everything on the worker and compares afterwards on the test thread. A failing
    // QCOMPARE inside the lambda would leave just the lambda, not the test.
    thread.run([&]() {
        answersA = thread.a->answers();
        answersB = thread.b->answers();
        attemptsB = thread.b->lockAttempts();
        receptionThread = thread.a->testTranslator()->lastDataReadyThread();
        signalizations = thread.sims.changeGiver->script.signalizations;
        owner = thread.manager->owner();
        waiting = thread.manager->waitingProtocols().size();
    });
    MdbMessage const answer { { false, 0x12 }, { false, 0x34 }, { true, 0x46 } };
    QCOMPARE(answersA, QList<MdbMessage> { answer });
    QCOMPARE(answersB, QList<MdbMessage> { answer });
    // The first attempt is refused while A owns the line, so B needs at least one more.
    QVERIFY(attemptsB >= 2);
    QVERIFY(receptionThread != nullptr);
    QVERIFY(receptionThread != &thread.worker);
    // One unflagged 0x00, the MDB acknowledgement, for each of the two answers.
    QCOMPARE(signalizations, (QList<MdbByte> { { false, 0x00 }, { false, 0x00 } }));
    QCOMPARE(owner, nullptr);
    QCOMPARE(waiting, 0);

    QString text;
    // Read again until the TX and RX lines of both exchanges are there; the assignment keeps the
    // very text that met the condition.
    QTRY_VERIFY((text = readTextFile(dumpName)).count(QLatin1Char('\n')) == 4);
    thread.run([&]() { thread.line->setDumpToFile(false); });
    QStringList traffic;
    for (QString const &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        traffic.append(line.section(QLatin1Char('|'), 1));
    QCOMPARE(traffic, (QStringList { "A TX 0b* 0b", "A RX 12 34 46*", "B TX 0b* 0b", "B RX 12 34 46*" }));
}

void TestPaymentLine::destructionDuringExchange_data()
{
    QTest::addColumn<QString>("order");
    QTest::newRow("protocols, manager, line") << "PML";
    QTest::newRow("line, manager, protocols") << "LMP";
    QTest::newRow("manager, protocols, line") << "MPL";
}

void TestPaymentLine::destructionDuringExchange()
{
    QFETCH(QString, order);
    ProtocolsThread thread;
    thread.run([&]() {
        // Nobody answers at 0x40: A's reception runs on while B waits for the line.
        thread.a->startExchange({ { true, 0x40 } }, 10000);
        thread.b->startExchange(s_command, 1000);
    });
    // Long enough for the reception to get going, and far short of A's 10000, so the exchange is
    // still open when the objects go.
    QTest::qWait(20);
    bool receiving = false;
    bool ownedByA = false;
    thread.run([&]() {
        // Read in the same block as the destruction, so no event of the worker can end the
        // exchange between the two.
        receiving = thread.manager->isReceptionStarted();
        ownedByA = thread.manager->owner() == thread.a;
        thread.destroy(order);
    });
    // These prove that the destruction really hit a running exchange. That it returned at all is
    // the other half of the test.
    QVERIFY(receiving);
    QVERIFY(ownedByA);
}

QTEST_GUILESS_MAIN(TestPaymentLine)
#include "tst_paymentline.moc"
