/*
 * Checks that payment objects are made and deleted on the thread their PaymentCreator lives on,
 * whichever thread asks for them. CreatorThread supplies a creator on a running worker, Devices
 * supplies the device models the protocols are bound to, and Deaths notes the order and the thread
 * of deletions. A test asks from its own thread, gets the finished pointer back and compares its
 * thread, its class and the creator's list, where a refused request leaves a null entry. Protocol
 * factories are static and outlive a creator, so they are reset after each test. Refusals with a
 * message are checked through the caught log lines.
 */
#include "LogTestHelpers.h"
#include "ThreadRunner.h"

#include "payment/Payment.h"
#include "payment/PaymentCreator.h"
#include "payment/devices/AuditDevice.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/CciCsiDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/interface/PaymentInterfaceSimulatorTcp.h"
#include "payment/interface/PaymentInterfaceUart.h"
#include "payment/interface/PaymentInterfaceVspProtocol.h"
#include "payment/protocol/mdb/PaymentProtocol_Cashless.h"
#include "payment/protocol/mdb/PaymentProtocol_ChangeGiver.h"
#include "simulationinterface/SimulationInterfaceAddress.h"
#include "simulationinterface/TcpClientSimulationInterface.h"

#include "HardwareInterface.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// A cashless protocol whose vend requests always pass.
class ScriptedCashless : public PaymentProtocol_Cashless
{
public:
    using PaymentProtocol_Cashless::PaymentProtocol_Cashless;
    bool sendVendRequest(int, int, int) override { return true; }
};

// Records which object died on which thread, in order.
struct Deaths
{
    // A null object is ignored, so the result of a refused creation can be passed straight in. The
    // name is captured by value because the object is already being destroyed when the signal
    // arrives and can no longer tell what it was.
    void watch(QObject *object, QString const &name)
    {
        if (!object)
            return;
        // The direct connection makes the lambda run on the thread that deletes the object, which
        // is what currentThread() has to record. With the default connection type a deletion on
        // the worker would be queued to the thread of context, and the test's own thread would be
        // noted instead.
        QObject::connect(
            object, &QObject::destroyed, &context,
            [this, name]() {
                QMutexLocker locker(&mutex);
                names.append(name);
                threads.append(QThread::currentThread());
            },
            Qt::DirectConnection);
    }

    // Returns a copy made under the lock, because the lambda in watch() may append from the worker
    // while the test thread reads.
    QStringList taken()
    {
        QMutexLocker locker(&mutex);
        return names;
    }

    QList<QThread *> takenThreads()
    {
        QMutexLocker locker(&mutex);
        return threads;
    }

    // Receiver of the connections made in watch(): when it is destroyed they are cut, so an object
    // that outlives the record no longer reaches its lists.
    QObject context;
    QMutex mutex;
    QStringList names;
    QList<QThread *> threads;
};

// The six device models of the payment object.
struct Devices
{
    ChangeGiverDevice changer;
    CashlessDevice cashless { 0 };
    BillValidatorDevice validator;
    ExecutiveChangeGiverDevice executive;
    AuditDevice audit;
    CciCsiDevice cciCsi;

    AbstractPaymentDevice *forType(int type)
    {
        switch (type) {
        case Payment::ProtocolTypeMdbChangeGiver:
            return &changer;
        case Payment::ProtocolTypeMdbCashless:
            return &cashless;
        case Payment::ProtocolTypeMdbBillValidator:
            return &validator;
        case Payment::ProtocolTypeExecutiveChangeGiver:
            return &executive;
        case Payment::ProtocolTypeMdbAudit:
            return &audit;
        case Payment::ProtocolTypeCciCsi:
            return &cciCsi;
        default:
            // A type without its own device still gets a non-null one, so a creation with it is
            // judged by its type and not by a missing device.
            return &changer;
        }
    }
};

// A creator moved onto a running worker that stands for the payment protocols thread.
struct CreatorThread
{
    // The creator is built on the test thread and pushed to the worker from there, since
    // moveToThread() must be called from the thread an object currently belongs to. It has no
    // parent, which moveToThread() also requires.
    CreatorThread()
    {
        worker.setObjectName(QStringLiteral("Payment protocols thread"));
        worker.start();
        creator = std::make_unique<PaymentCreator>();
        creator->moveToThread(&worker);
    }
    // The order matters. The created objects live on the worker, so they are deleted while its
    // event loop still runs. Then the loop is ended and waited for, because destroying a QThread
    // that is still running aborts the program.
    ~CreatorThread()
    {
        creator->deleteCreatedObjects();
        worker.quit();
        worker.wait();
    }

    // Declared before creator, so it is destroyed after it: members go in reverse order, and the
    // creator's thread object still exists while the creator is deleted.
    QThread worker;
    std::unique_ptr<PaymentCreator> creator;
};

} // namespace

class TestPaymentCreator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void createsOnProtocolsThread();
    void runsDirectlyOnOwnThread();
    void interfaces_data();
    void interfaces();
    void protocols_data();
    void protocols();
    void refusedProtocols_data();
    void refusedProtocols();
    void deletesNewestFirstOnItsThread();
    void deletesOneObjectOnce();
    void factoryTable();
    void linesThatDoNotOpen_data();
    void linesThatDoNotOpen();
    void tcpSimulatorLineOpensOnFreePort();

private:
    // Kept for the whole run, since the paths set up in initTestCase() lie in it. The directory is
    // removed when the test object is destroyed.
    QTemporaryDir m_root;
};

void TestPaymentCreator::initTestCase()
{
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    // Queued signals can carry these two types between threads only once they are registered under
    // the names used in the signatures. Without that Qt drops the queued call with a warning.
    qRegisterMetaType<LogLevel::Level>("LogLevel::Level");
    qRegisterMetaType<LogModules>("Log::Modules");
}

// Runs after each test function and each data row, also after a failed check. A factory left in
// the static table would otherwise replace the real class in the tests that follow.
void TestPaymentCreator::cleanup() { PaymentCreator::resetProtocolFactories(); }

void TestPaymentCreator::createsOnProtocolsThread()
{
    CreatorThread thread;
    Devices devices;
    // The three calls come from the test thread but hand back finished objects, so each has to
    // wait until the worker has done the work. The pointers are used right away.
    InterfaceManager *const manager = thread.creator->createInterfaceManager();
    AbstractUartInterface *const line = thread.creator->createInterface(HardwareInterface::TypeInProcessSimulator);
    AbstractPaymentProtocol *const protocol
        = thread.creator->createProtocol(Payment::ProtocolTypeMdbChangeGiver, 0, &devices.changer);
    QVERIFY(manager);
    QVERIFY(line);
    QVERIFY(protocol);
    for (QObject *object :
        { static_cast<QObject *>(manager), static_cast<QObject *>(line), static_cast<QObject *>(protocol) }) {
        QCOMPARE(object->thread(), &thread.worker);
        // No parent means that the QObject tree does not delete these objects. They stay until the
        // creator is told to delete them, and its list, kept in creation order, is the record of
        // what there is.
        QVERIFY(!object->parent());
    }
    QCOMPARE(protocol->abstractDevice(), &devices.changer);
    QCOMPARE(thread.creator->createdObjects(), (QList<QObject *> { manager, line, protocol }));
}

void TestPaymentCreator::runsDirectlyOnOwnThread()
{
    // On the caller's thread.
    PaymentCreator creator;
    InterfaceManager *const manager = creator.createInterfaceManager();
    QVERIFY(manager);
    QCOMPARE(manager->thread(), QThread::currentThread());

    // Called from the protocols thread itself: no blocking request to its own thread.
    CreatorThread thread;
    // The lambda runs on the worker, where the creator lives too. A blocking queued call from a
    // thread to itself waits for an event loop that is busy waiting, so a wrong choice here would
    // hang the test and not merely fail it.
    ThreadRunner runner(&thread.worker);
    InterfaceManager *made = nullptr;
    runner.run([&]() { made = thread.creator->createInterfaceManager(); });
    QVERIFY(made);
    QCOMPARE(made->thread(), &thread.worker);
    // This creator is a plain local without the clean-up of CreatorThread's destructor, so its
    // object is deleted by hand. The one made on the worker is left to the destructor of thread.
    creator.deleteCreatedObjects();
}

void TestPaymentCreator::interfaces_data()
{
    QTest::addColumn<int>("type");
    // An empty class name marks a type that must be refused. The dump file columns of such a row
    // are placeholders which the test does not read, as it returns before reaching them.
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("dumpFile");
    QTest::addColumn<double>("maximumMiB");
    QTest::addColumn<int>("secondaryFiles");

    QTest::newRow("serial") << int(HardwareInterface::TypeBoardSerial) << "PaymentInterfaceUart"
                            << "payment.txt" << 10.0 << 25;
    QTest::newRow("in-process simulator")
        << int(HardwareInterface::TypeInProcessSimulator) << "PaymentInterfaceSimulator"
        << "paymentSimulator.txt" << 2.5 << 1;
    QTest::newRow("TCP simulator") << int(HardwareInterface::TypeTcpSimulator) << "PaymentInterfaceSimulatorTcp"
                                   << "paymentSimulatorTcp.txt" << 2.5 << 1;
    QTest::newRow("remote selection") << int(HardwareInterface::TypeRemoteSelection) << "PaymentInterfaceVspProtocol"
                                      << "payment.txt" << 10.0 << 25;
    QTest::newRow("I2C") << int(HardwareInterface::TypeI2C) << QString() << QString() << 0.0 << 0;
    QTest::newRow("plain UART") << int(HardwareInterface::TypeUart) << QString() << QString() << 0.0 << 0;
    QTest::newRow("unknown") << 3 << QString() << QString() << 0.0 << 0;
}

void TestPaymentCreator::interfaces()
{
    QFETCH(int, type);
    QFETCH(QString, className);
    QFETCH(QString, dumpFile);
    QFETCH(double, maximumMiB);
    QFETCH(int, secondaryFiles);

    LogLineCatcher catcher;
    CreatorThread thread;
    AbstractUartInterface *const line = thread.creator->createInterface(type);
    // Holds for both outcomes: a refused type is entered in the list as a null pointer, so one
    // request gives one entry.
    QCOMPARE(thread.creator->createdObjects().size(), 1);
    if (className.isEmpty()) {
        QVERIFY(!line);
        QVERIFY(!thread.creator->createdObjects().first());
        // Polls with the event loop running until the message appears, because the request is
        // handled on the worker and its log line need not have been caught when createInterface()
        // returns.
        QTRY_COMPARE(trimmedMessages(catcher, LogLevel::Error),
            QStringList { QStringLiteral("void PaymentCreator::onInterfaceCreationRequest(int) Invalid or "
                                         "unavailable interface %1")
                              .arg(type) });
        return;
    }
    QVERIFY(line);
    // Compares the name of the actual class, where a cast would also accept a subclass.
    QCOMPARE(QString::fromLatin1(line->metaObject()->className()), className);
    QCOMPARE(line->interfaceType(), type);
    QCOMPARE(line->name(), QStringLiteral("payment"));
    // Only the end of the path is compared, since the directory in front of it differs from run to
    // run.
    QVERIFY(line->dumpFile().filename(0).endsWith(dumpFile));
    // The limit is kept in bytes: 2.5 MiB gives 2.5 * 1024 * 1024 = 2621440, and 10 MiB gives
    // 10485760.
    QCOMPARE(line->dumpFile().maximumSize, qint64(maximumMiB * 1024 * 1024));
    QCOMPARE(line->dumpFile().secondaryFilesCount, secondaryFiles);
    QVERIFY(caughtMessages(catcher, LogLevel::Error).isEmpty());
}

void TestPaymentCreator::protocols_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("family");

    QTest::newRow("change giver") << int(Payment::ProtocolTypeMdbChangeGiver) << "PaymentProtocol_ChangeGiver"
                                  << int(Payment::GeneralProtocolMdb);
    QTest::newRow("cashless") << int(Payment::ProtocolTypeMdbCashless) << "PaymentProtocol_Cashless"
                              << int(Payment::GeneralProtocolMdb);
    QTest::newRow("bill validator") << int(Payment::ProtocolTypeMdbBillValidator) << "PaymentProtocol_BillValidator"
                                    << int(Payment::GeneralProtocolMdb);
    QTest::newRow("Executive") << int(Payment::ProtocolTypeExecutiveChangeGiver)
                               << "PaymentProtocol_ExecutiveChangeGiver" << int(Payment::GeneralProtocolExe);
    QTest::newRow("audit") << int(Payment::ProtocolTypeMdbAudit) << "PaymentProtocol_Audit"
                           << int(Payment::GeneralProtocolMdb);
    QTest::newRow("CCI/CSI") << int(Payment::ProtocolTypeCciCsi) << "PaymentProtocol_CciCsiDevice"
                             << int(Payment::GeneralProtocolCciCsi);
}

void TestPaymentCreator::protocols()
{
    QFETCH(int, type);
    QFETCH(QString, className);
    QFETCH(int, family);

    CreatorThread thread;
    Devices devices;
    AbstractPaymentDevice *const device = devices.forType(type);
    AbstractPaymentProtocol *const protocol = thread.creator->createProtocol(type, 0, device);
    QVERIFY(protocol);
    QCOMPARE(QString::fromLatin1(protocol->metaObject()->className()), className);
    QCOMPARE(int(protocol->protocolType()), type);
    QCOMPARE(int(protocol->generalProtocolType()), family);
    QCOMPARE(protocol->abstractDevice(), device);
    // A protocol just made has not started: its state is -1 and it is not operational, although it
    // is already bound to its device.
    QCOMPARE(protocol->state(), -1);
    QVERIFY(!protocol->isOperational());
}

void TestPaymentCreator::refusedProtocols_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("withDevice");
    // An empty error means refused without any Error line. The device is looked at before the
    // type: 42 without a device stays silent, while 42 with a device logs "Invalid protocol 42".
    QTest::addColumn<QString>("error");

    QTest::newRow("no device") << int(Payment::ProtocolTypeMdbChangeGiver) << false << QString();
    QTest::newRow("no device, unknown type") << 42 << false << QString();
    QTest::newRow("unknown type") << 42 << true
                                  << "void PaymentCreator::onProtocolCreationRequest(int, int, AbstractPaymentDevice*) "
                                     "Invalid protocol 42";
    // The Hi protocol is made by the Executive protocol, not here.
    QTest::newRow("Hi") << int(Payment::ProtocolTypeHi) << true
                        << "void PaymentCreator::onProtocolCreationRequest(int, int, AbstractPaymentDevice*) "
                           "Invalid protocol 6";
}

void TestPaymentCreator::refusedProtocols()
{
    QFETCH(int, type);
    QFETCH(bool, withDevice);
    QFETCH(QString, error);

    LogLineCatcher catcher;
    CreatorThread thread;
    ChangeGiverDevice device;
    QVERIFY(!thread.creator->createProtocol(type, 0, withDevice ? &device : nullptr));
    // The refusal leaves a null entry, so code that walks the list has to expect null pointers.
    QCOMPARE(thread.creator->createdObjects(), QList<QObject *> { nullptr });
    if (error.isEmpty()) {
        // The absence of a message cannot be polled for, so pending events are delivered first. A
        // line already queued to this thread would then be caught before the check.
        QCoreApplication::processEvents();
        QVERIFY(caughtMessages(catcher, LogLevel::Error).isEmpty());
    } else {
        QTRY_COMPARE(trimmedMessages(catcher, LogLevel::Error), QStringList { error });
    }
}

void TestPaymentCreator::deletesNewestFirstOnItsThread()
{
    CreatorThread thread;
    Devices devices;
    Deaths deaths;
    deaths.watch(thread.creator->createInterfaceManager(), QStringLiteral("manager"));
    deaths.watch(thread.creator->createInterface(HardwareInterface::TypeInProcessSimulator), QStringLiteral("line"));
    // This type is refused, so nothing is watched, but its null entry still counts: five requests
    // give a list of five and only four deaths.
    deaths.watch(thread.creator->createInterface(HardwareInterface::TypeI2C), QStringLiteral("refused"));
    deaths.watch(thread.creator->createProtocol(Payment::ProtocolTypeMdbChangeGiver, 0, &devices.changer),
        QStringLiteral("changer"));
    deaths.watch(thread.creator->createProtocol(Payment::ProtocolTypeMdbCashless, 0, &devices.cashless),
        QStringLiteral("cashless"));
    QCOMPARE(thread.creator->createdObjects().size(), 5);

    thread.creator->deleteCreatedObjects();
    // Read without waiting, so deleteCreatedObjects() must return only after the worker has
    // finished. The names are the creation order reversed, with the null entry passed over.
    QCOMPARE(deaths.taken(), (QStringList { "cashless", "changer", "line", "manager" }));
    for (QThread *dyingThread : deaths.takenThreads())
        QCOMPARE(dyingThread, &thread.worker);
    QVERIFY(thread.creator->createdObjects().isEmpty());

    // Nothing is left to delete.
    thread.creator->deleteCreatedObjects();
    QCOMPARE(deaths.taken().size(), 4);
}

void TestPaymentCreator::deletesOneObjectOnce()
{
    CreatorThread thread;
    Deaths deaths;
    InterfaceManager *const manager = thread.creator->createInterfaceManager();
    AbstractUartInterface *const line = thread.creator->createInterface(HardwareInterface::TypeInProcessSimulator);
    deaths.watch(manager, QStringLiteral("manager"));
    deaths.watch(line, QStringLiteral("line"));

    // True means that the object was found and has been deleted by the time the call returns. The
    // manager, made before it, stays in the list.
    QVERIFY(thread.creator->deleteCreatedObject(line));
    QCOMPARE(deaths.taken(), QStringList { "line" });
    QCOMPARE(deaths.takenThreads().first(), &thread.worker);
    QCOMPARE(thread.creator->createdObjects(), QList<QObject *> { manager });

    // Not in the list any more, or never was.
    QVERIFY(!thread.creator->deleteCreatedObject(line));
    QVERIFY(!thread.creator->deleteCreatedObject(nullptr));
    thread.creator->deleteCreatedObjects();
    QCOMPARE(deaths.taken(), (QStringList { "line", "manager" }));
}

void TestPaymentCreator::factoryTable()
{
    CreatorThread thread;
    Devices devices;
    // The entry is set for one protocol type and applies to every creator, as the table is static.
    // The factory dereferences the result of its cast at once, so it must be given a
    // CashlessDevice, as both cashless creations in this test do.
    PaymentCreator::setProtocolFactory(Payment::ProtocolTypeMdbCashless,
        [](AbstractPaymentDevice *device) { return new ScriptedCashless(*qobject_cast<CashlessDevice *>(device)); });
    // ScriptedCashless has no Q_OBJECT, so only dynamic_cast can tell it from its base class. The
    // same holds for the negative check at the end.
    auto *scripted = dynamic_cast<ScriptedCashless *>(
        thread.creator->createProtocol(Payment::ProtocolTypeMdbCashless, 0, &devices.cashless));
    QVERIFY(scripted);
    QCOMPARE(scripted->thread(), &thread.worker);
    QVERIFY(scripted->sendVendRequest(100, 2, 1));

    // The other types keep their real classes; a reset brings the real cashless class back.
    QVERIFY(qobject_cast<PaymentProtocol_ChangeGiver *>(
        thread.creator->createProtocol(Payment::ProtocolTypeMdbChangeGiver, 0, &devices.changer)));
    // An empty function takes the entry out of the table. Objects already made are not touched:
    // the scripted one stays in the creator's list beside the real one made next.
    PaymentCreator::setProtocolFactory(Payment::ProtocolTypeMdbCashless, {});
    AbstractPaymentProtocol *const real
        = thread.creator->createProtocol(Payment::ProtocolTypeMdbCashless, 0, &devices.cashless);
    QVERIFY(real);
    QVERIFY(!dynamic_cast<ScriptedCashless *>(real));
}

void TestPaymentCreator::linesThatDoNotOpen_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("error");

    QTest::newRow("serial on the desktop")
        << int(HardwareInterface::TypeBoardSerial)
        << "virtual bool PaymentInterfaceUart::open(const QString&) payment No payment serial line on this platform";
}

void TestPaymentCreator::linesThatDoNotOpen()
{
    QFETCH(int, type);
    QFETCH(QString, error);

    LogLineCatcher catcher;
    // Not moved to a worker, so line and test share one thread, and the caught errors can be read
    // straight after open() without polling.
    PaymentCreator creator;
    AbstractUartInterface *const line = creator.createInterface(type);
    QVERIFY(line);
    QVERIFY(!line->open(QStringLiteral("/dev/ttymxc1")));
    QVERIFY(!line->isOpen());
    QStringList const errors = trimmedMessages(catcher, LogLevel::Error);
    QCOMPARE(errors.size(), 1);
    // Only the beginning is fixed, so the message may go on after it. The full text is printed
    // when the check fails.
    QVERIFY2(errors.first().startsWith(error), qPrintable(errors.first()));
    creator.deleteCreatedObjects();
}

void TestPaymentCreator::tcpSimulatorLineOpensOnFreePort()
{
    using namespace zttools::simulationinterface;
    LogLineCatcher catcher;
    CreatorThread thread;
    auto *const line = qobject_cast<PaymentInterfaceSimulatorTcp *>(
        thread.creator->createInterface(HardwareInterface::TypeTcpSimulator));
    QVERIFY(line);
    // Opened from this thread, as the payment object does: the link is made on the protocols thread.
    QVERIFY(line->open(QStringLiteral("tcpserver/127.0.0.1/0")));
    QVERIFY(line->isOpen());
    // Port 0 in the address lets the system choose a free one, so the number has to be asked for
    // before a client can be pointed at it.
    quint16 const port = line->serverPort();
    QVERIFY(port != 0);
    // An open line without a peer refuses to send. The same call succeeds further down, once the
    // simulator is connected.
    QVERIFY(!line->writeByte(0x0B, true));

    TcpClientSimulationInterface simulator(
        SimulationInterfaceAddress(QStringLiteral("tcpclient/127.0.0.1/%1").arg(port)), nullptr);
    QList<QByteArray> received;
    QObject::connect(&simulator, &SimulationInterface::dataReceived,
        [&received](QByteArray const &message) { received.append(message); });
    // Both ends are waited for, since the client can see the connection before the server side has
    // accepted it.
    QTRY_VERIFY(simulator.connected() && line->isPeerConnected());
    QVERIFY(line->setDatabits(9));
    QVERIFY(line->writeByte(0x0B, true));
    QVERIFY(line->writeByte(0x00, false));
    // Each written byte arrives as a message of its own, in order. The second byte carries the
    // mode flag and the third the data: 0x0B with true gives 01 0b, and 0x00 with false gives 00
    // 00.
    QTRY_COMPARE(received, (QList<QByteArray> { QByteArray::fromHex("4d010b"), QByteArray::fromHex("4d0000") }));
    QVERIFY(simulator.write(QByteArray::fromHex("4d0100")));
    QTRY_VERIFY(line->isDataReady());
    // Both start with values other than what is expected of the mode, so the flag must really have
    // been set from the received 01.
    quint8 byte = 0;
    bool mode = false;
    QVERIFY(line->readByte(byte, mode));
    QCOMPARE(byte, quint8(0x00));
    QVERIFY(mode);

    QVERIFY(line->close());
    QVERIFY(!line->isOpen());
    // The closing reaches the client through the event loop, so it is polled for, while the line
    // itself reports closed at once.
    QTRY_VERIFY(!simulator.connected());
    QVERIFY(!line->writeByte(0x0B, true));
    QVERIFY(caughtMessages(catcher, LogLevel::Error).isEmpty());
}

// Gives the tests a QCoreApplication, whose event loop the polling and the sockets need, without
// asking for a display. The moc file is included below because the Q_OBJECT class is declared in a
// source file.
QTEST_GUILESS_MAIN(TestPaymentCreator)
#include "tst_paymentcreator.moc"
