#include "DeathTest.h"
#include "LogTestHelpers.h"
#include "ScriptedPayment.h"
#include "ScriptedSimulators.h"
#include "TestDumpConfiguration.h"

#include "payment/Payment.h"
#include "payment/PaymentCreator.h"
#include "payment/devices/AuditDevice.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/CciCsiDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"
#include "payment/hi/HiManager.h"
#include "payment/hi/PaymentProtocol_Hi.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/protocol/ccicsi/PaymentProtocol_CciCsiDevice.h"
#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"
#include "payment/protocol/mdb/PaymentProtocol_Audit.h"
#include "payment/protocol/mdb/PaymentProtocol_BillValidator.h"
#include "payment/protocol/mdb/PaymentProtocol_Cashless.h"
#include "payment/protocol/mdb/PaymentProtocol_ChangeGiver.h"
#include "payment/simulators/CashlessDeviceSimulator.h"
#include "payment/simulators/ChangeGiverDeviceSimulator.h"

#include "HardwareInterface.h"
#include "RotatingLogFileConfiguration.h"
#include "uart/AbstractUartInterface.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <climits>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

int const s_wait = 10000;

// A protocol of any type, to stand as an extension.
class ExtensionStub : public AbstractPaymentProtocol
{
public:
    explicit ExtensionStub(Payment::PaymentProtocolType type)
        : AbstractPaymentProtocol(type)
    {
    }
    Payment::PaymentGeneralProtocol generalProtocolType() const override { return Payment::GeneralProtocolExe; }
};

// ZT_NO_PAYMENT_THREAD as a test sets it, restored afterwards.
class NoThreadVariable
{
public:
    NoThreadVariable()
        : m_wasSet(qEnvironmentVariableIsSet(s_name))
        , m_value(qgetenv(s_name))
    {
    }
    ~NoThreadVariable()
    {
        if (m_wasSet)
            qputenv(s_name, m_value);
        else
            qunsetenv(s_name);
    }
    void set(QByteArray const &value, bool isSet)
    {
        if (isSet)
            qputenv(s_name, value);
        else
            qunsetenv(s_name);
    }

private:
    static constexpr char const *s_name = "ZT_NO_PAYMENT_THREAD";
    bool m_wasSet;
    QByteArray m_value;
};

// The six set-up calls of the start sequence on one line.
bool startSequence(Payment &payment, HardwareInterface::Type type, QString const &path = QString())
{
    bool ok = true;
    ok = payment.setup(type, path, Payment::ProtocolTypeMdbChangeGiver, 0) && ok;
    ok = payment.setup(type, path, Payment::ProtocolTypeMdbCashless, 0) && ok;
    ok = payment.setup(type, path, Payment::ProtocolTypeMdbCashless, 1) && ok;
    ok = payment.setup(type, path, Payment::ProtocolTypeMdbBillValidator, 0) && ok;
    ok = payment.setup(type, path, Payment::ProtocolTypeMdbAudit, 0) && ok;
    ok = payment.setup(type, path, Payment::ProtocolTypeExecutiveChangeGiver, 0) && ok;
    return ok;
}

// Whether a caught line at that level holds the text.
bool logged(LogLineCatcher const &catcher, LogLevel::Level level, QString const &text)
{
    return anyContains(caughtMessages(catcher, level), text);
}

// The value a call answers on the object's own thread.
template <typename T> T onThreadOf(QObject *object, std::function<T()> const &call)
{
    T value {};
    if (object->thread() == QThread::currentThread())
        value = call();
    else
        QMetaObject::invokeMethod(
            object, [&] { value = call(); }, Qt::BlockingQueuedConnection);
    return value;
}

// Every device of the payment object leaves operation.
void allNotOperational(Payment &payment)
{
    for (AbstractPaymentDevice *device : payment.devices()) {
        device->setPaymentEnabled(false);
        device->setOperational(false);
    }
}

// A signal driven on a device, a protocol or the payment object, and what shows that it reached its slot.
struct WiringCase
{
    std::function<void(ScriptedPayment &)> drive;
    std::function<bool(ScriptedPayment &, LogLineCatcher const &)> reached;
};

} // namespace

Q_DECLARE_METATYPE(WiringCase)

class TestPayment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void construction();
    void threadPlacement_data();
    void threadPlacement();
    void processEndings_data();
    void processEndings();
    void objectsGoWithAPaymentObjectPastTheApplication();

    void startSequenceOnTheSimulatedLine();
    void setupInterfaceReplacesTheLine();
    void serialLineThatDoesNotOpen();
    void interfaceRefusals();
    void refusedProtocol();

    void generalProtocol_data();
    void generalProtocol();
    void refusedGeneralProtocol_data();
    void refusedGeneralProtocol();
    void enablingWaitsForTheMachine();
    void inhibiting();
    void inhibitingSparesTheVendReader();

    void operationalEvaluation_data();
    void operationalEvaluation();
    void evaluationWindowAndLog();

    void deviceWiring();
    void registrationWiring_data();
    void registrationWiring();
    void dumpSwitches();
    void remoteSelectionPaidInCash_data();
    void remoteSelectionPaidInCash();
    void lookupsAndSettings();
    void changeGiverAlternativePayout_data();
    void changeGiverAlternativePayout();
    void protocolEvents();
    void hiRegistration();

    void currencyTable();
    void currencyTableAgainstIso4217();
    void currencyChoice();
    void currencyLists();
    void decimals();
    void convertDecimalPlaces_data();
    void convertDecimalPlaces();
    void formatPrice_data();
    void formatPrice();

    void hooksWithoutTheInProcessLine();
    void hooksReachTheSimulatedPeripherals();
    void hooksReachTheRouter_data();
    void hooksReachTheRouter();

    void repoHashes();
    void destructionWaitsForDevices();
    void destructionDisablesFirstAndStopsReception();
    void destructionBound();

private:
    // The debug-log folder, where a line's dump file goes.
    QTemporaryDir m_root;
};

void TestPayment::initTestCase()
{
    // No payment object may be left from another case.
    QVERIFY(!Payment::m_pInstance);
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    // Lines logged on the protocols thread reach the catchers too.
    qRegisterMetaType<LogLevel::Level>("LogLevel::Level");
    qRegisterMetaType<LogModules>("Log::Modules");
}

void TestPayment::init()
{
    // A simulated changer stays operational once it runs: the destruction does not wait long for it.
    Payment::setDestructionWaitLimitMs(1000);
}

void TestPayment::cleanup()
{
    PaymentCreator::resetProtocolFactories();
    Payment::setDestructionWaitLimitMs(10000);
    QVERIFY(!Payment::m_pInstance);
}

void TestPayment::construction()
{
    QObject owner;
    auto *payment = new Payment(&owner);
    QCOMPARE(Payment::m_pInstance, payment);
    QCOMPARE(payment->parent(), &owner);

    QList<int> types;
    for (AbstractPaymentDevice *device : payment->devices()) {
        types << int(device->type());
        QCOMPARE(device->parent(), payment);
        QCOMPARE(device->thread(), payment->thread());
    }
    QCOMPARE(types, (QList<int> { 1, 3, 3, 4, 2, 5, 6, 7 }));
    QCOMPARE(payment->cashlessDevice(0)->deviceIndex, 0);
    QCOMPARE(payment->cashlessDevice(1)->deviceIndex, 1);
    QVERIFY(payment->chains().isEmpty());
    QVERIFY(!payment->currentInterface());
    QVERIFY(!payment->isSimulationEnabled());
    QVERIFY(payment->freeVend());
    QVERIFY(!payment->paidVend());
    QCOMPARE(payment->generalProtocol(), Payment::GeneralProtocolNone);
    QCOMPARE(payment->decimals(), 2);
    QCOMPARE(payment->currency(), QStringLiteral("€"));
    QVERIFY(payment->hiManager() && payment->hiManager()->parent() == payment);
    // The error window is open until the first enabling ends it.
    QVERIFY(payment->paymentErrorInhibited());
    // The interface manager is the creator's first object, on the protocols thread.
    QCOMPARE(payment->creator()->createdObjects(), (QList<QObject *> { payment->interfaceManager() }));
    QCOMPARE(payment->interfaceManager()->thread(), payment->protocolsThread());
    for (char const *type : { "MdbMessage", "MdbByte", "PaymentEvent", "ExecutiveAlignmentEventType",
             "ExecutiveAlignmentMode", "Payment::PaymentEvent", "Payment::VendEvent" })
        QVERIFY2(QMetaType::type(type) != QMetaType::UnknownType, type);

    QPointer<InterfaceManager> manager = payment->interfaceManager();
    QSignalSpy finished(payment->protocolsThread(), &QThread::finished);
    delete payment;
    QVERIFY(!Payment::m_pInstance);
    QVERIFY(manager.isNull());
    QCOMPARE(finished.count(), 1);
}

void TestPayment::threadPlacement_data()
{
    QTest::addColumn<bool>("isSet");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("ownThread");
    QTest::newRow("unset") << false << QByteArray() << true;
    QTest::newRow("zero") << true << QByteArray("0") << true;
    QTest::newRow("empty") << true << QByteArray("") << false;
    QTest::newRow("one") << true << QByteArray("1") << false;
    QTest::newRow("zero with a blank") << true << QByteArray("0 ") << false;
}

void TestPayment::threadPlacement()
{
    QFETCH(bool, isSet);
    QFETCH(QByteArray, value);
    QFETCH(bool, ownThread);
    NoThreadVariable variable;
    variable.set(value, isSet);
    LogLineCatcher catcher;
    Payment payment;
    QCOMPARE(payment.usesProtocolsThread(), ownThread);
    QThread *const protocols = payment.protocolsThread();
    QCOMPARE(protocols != QThread::currentThread(), ownThread);
    if (ownThread) {
        QVERIFY(protocols->isRunning());
        QCOMPARE(protocols->objectName(), QStringLiteral("Payment protocols thread"));
        QCOMPARE(protocols->priority(), QThread::TimeCriticalPriority);
    }
    QCOMPARE(payment.creator()->thread(), protocols);
    QVERIFY(
        payment.setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbChangeGiver, 0));
    QCOMPARE(payment.currentInterface()->thread(), protocols);
    QCOMPARE(payment.chains().first().protocol->thread(), protocols);
    QCOMPARE(payment.interfaceManager()->thread(), protocols);
    QCOMPARE(logged(catcher, LogLevel::Debug, "will run payment protocols in main thread"), !ownThread);
    // A hook reaches the line on either thread without blocking itself.
    QVERIFY(payment.debug_setCashlessModel(0, 2));
    QCOMPARE(payment.debug_cashlessModel(0), 2);
}

void TestPayment::processEndings_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("aborts");
    QTest::addColumn<QString>("message");
    QTest::newRow("second object") << "second" << true << "Payment already instanciated";
    QTest::newRow("no interface manager") << "manager" << true << "Failed creating interfaceManager !";
    QTest::newRow("cashless index 2") << "cashless2" << true << "Failed adding protocol !";
    QTest::newRow("Hi as a protocol") << "hiProtocol" << true << "Invalid protocol";
    QTest::newRow("Hi extension of another class") << "hiExtension" << false << "Failed casting extension protocol";
    QTest::newRow("other extension") << "otherExtension" << false << "Unsupported extension protocol type";
}

void TestPayment::processEndings()
{
    QFETCH(QString, which);
    QFETCH(bool, aborts);
    QFETCH(QString, message);
    DeathResult const result = runDeathCase(which);
    if (aborts) {
        QVERIFY2(!result.finished, qPrintable(result.output));
    } else {
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 1);
    }
    QVERIFY2(result.output.contains(message), qPrintable(result.output));
}

void TestPayment::objectsGoWithAPaymentObjectPastTheApplication()
{
    // A payment object that outlives the application, as one held by a static object: its objects must still go
    // on the protocols thread, with no leak left for the sanitizer.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZT_DEATH_CASE"), QStringLiteral("afterApplication"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(60000));
    QString const output = QString::fromUtf8(child.readAll());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 99, qPrintable(output));
    QVERIFY2(output.contains("protocol deleted on Payment protocols thread"), qPrintable(output));
    QVERIFY2(output.contains("manager deleted on Payment protocols thread"), qPrintable(output));
    QVERIFY2(output.indexOf("protocol deleted") < output.indexOf("manager deleted"), qPrintable(output));
    QVERIFY2(!output.contains("LeakSanitizer"), qPrintable(output));
    QVERIFY2(!output.contains("Timers cannot be stopped"), qPrintable(output));
}

void TestPayment::startSequenceOnTheSimulatedLine()
{
    Payment payment;
    QSignalSpy initErrors(&payment, &Payment::paymentInterfaceInitError);
    QVERIFY(startSequence(payment, HardwareInterface::TypeInProcessSimulator));
    QVERIFY(qobject_cast<PaymentInterfaceSimulator *>(payment.currentInterface()));
    QVERIFY(payment.isSimulationEnabled());
    // The line opened once, when the first call made it.
    QCOMPARE(initErrors.count(), 1);
    QCOMPARE(initErrors.first().first().toBool(), false);

    QList<Payment::PaymentDeviceChain> const chains = payment.chains();
    QCOMPARE(chains.size(), 6);
    QList<QPair<int, AbstractPaymentDevice *>> const expected { { Payment::ProtocolTypeMdbChangeGiver,
                                                                    payment.changeGiverDevice() },
        { Payment::ProtocolTypeMdbCashless, payment.cashlessDevice(0) },
        { Payment::ProtocolTypeMdbCashless, payment.cashlessDevice(1) },
        { Payment::ProtocolTypeMdbBillValidator, payment.billValidatorDevice() },
        { Payment::ProtocolTypeMdbAudit, payment.auditDevice() },
        { Payment::ProtocolTypeExecutiveChangeGiver, payment.executiveChangeGiverDevice() } };
    for (int i = 0; i < chains.size(); ++i) {
        QCOMPARE(int(chains.at(i).protocol->protocolType()), expected.at(i).first);
        QCOMPARE(chains.at(i).device, expected.at(i).second);
        QCOMPARE(chains.at(i).protocol->abstractDevice(), expected.at(i).second);
        QCOMPARE(chains.at(i).protocol->interfaceManager(), payment.interfaceManager());
        QCOMPARE(chains.at(i).protocol->thread(), payment.protocolsThread());
    }
    // The second reader's protocol drives the device of index 1.
    QCOMPARE(&payment.mdbCashlessProtocol(1)->device(), payment.cashlessDevice(1));
    QCOMPARE(payment.cashlessDeviceFromProtocol(payment.mdbCashlessProtocol(1)), payment.cashlessDevice(1));

    // The technician's device test ends when the line reports data.
    QSignalSpy passed(payment.changeGiverDevice(), &AbstractPaymentDevice::deviceTestPassed);
    emit payment.currentInterface()->pollDataReady();
    QTRY_COMPARE(passed.count(), 1);
}

void TestPayment::setupInterfaceReplacesTheLine()
{
    Payment payment;
    QVERIFY(startSequence(payment, HardwareInterface::TypeInProcessSimulator));
    AbstractUartInterface *const first = payment.currentInterface();
    QSignalSpy firstGone(first, &QObject::destroyed);
    // The new line may be given the first one's address: a name tells them apart.
    QString const firstName = QStringLiteral("first line");
    first->setObjectName(firstName);
    int const madeBefore = payment.creator()->createdObjects().size();

    LogLineCatcher catcher;
    QVERIFY(payment.setupInterface(HardwareInterface::TypeInProcessSimulator, QStringLiteral("sim")));
    QCOMPARE(firstGone.count(), 1);
    QVERIFY(payment.currentInterface());
    QVERIFY(payment.currentInterface()->objectName() != firstName);
    for (QObject const *made : payment.creator()->createdObjects())
        QVERIFY(made->objectName() != firstName);
    // Nine results: seven more pairs (the CCI/CSI one among them), one new line.
    QCOMPARE(payment.chains().size(), 6 + 7);
    QCOMPARE(payment.creator()->createdObjects().size(), madeBefore - 1 + 1 + 7);
    QCOMPARE(payment.chains().last().device, payment.cciCsiDevice());
    QVERIFY(payment.cciCsiDeviceProtocol());
    QVERIFY(logged(catcher, LogLevel::Info, "interfaceType  1  interfacePath  \"sim\""));
    QVERIFY(!logged(catcher, LogLevel::Error, "FAILED TO SETUP PAYMENT LIBRARY"));

    // Clearing twice deletes the line once.
    QPointer<AbstractUartInterface> second = payment.currentInterface();
    payment.clearCurrentInterface();
    QVERIFY(second.isNull());
    QVERIFY(!payment.currentInterface());
    payment.clearCurrentInterface();

    // A failing call makes the whole set-up fail, the rest is still done.
    PaymentCreator::setProtocolFactory(Payment::ProtocolTypeMdbAudit, [](AbstractPaymentDevice *) { return nullptr; });
    QVERIFY(!payment.setupInterface(HardwareInterface::TypeInProcessSimulator, QString()));
    QCOMPARE(payment.chains().size(), 13 + 6);
    QVERIFY(logged(catcher, LogLevel::Error, "FAILED TO SETUP PAYMENT LIBRARY! Payment won't work"));
}

void TestPayment::serialLineThatDoesNotOpen()
{
    Payment payment;
    QSignalSpy initErrors(&payment, &Payment::paymentInterfaceInitError);
    LogLineCatcher catcher;
    QString const path = QStringLiteral("/nonexistent/ttyPayment");
    QVERIFY(payment.setup(HardwareInterface::TypeBoardSerial, path, Payment::ProtocolTypeMdbChangeGiver, 0));
    QVERIFY(payment.currentInterface());
    QCOMPARE(payment.currentInterface()->interfaceType(), int(HardwareInterface::TypeBoardSerial));
    QCOMPARE(initErrors.count(), 1);
    QCOMPARE(initErrors.first().first().toBool(), true);
    QVERIFY(logged(catcher, LogLevel::Error, "Failed to open interface on \"" + path + "\""));
    QVERIFY(!payment.isSimulationEnabled());
}

void TestPayment::interfaceRefusals()
{
    Payment payment;
    LogLineCatcher catcher;
    // A type the creator cannot make.
    QVERIFY(!payment.setup(HardwareInterface::TypeI2C, QString(), Payment::ProtocolTypeMdbChangeGiver, 0));
    QVERIFY(logged(catcher, LogLevel::Error, "Failed to allocate interface"));
    QVERIFY(logged(catcher, LogLevel::Error, ": Failed to set Interface"));
    QVERIFY(payment.chains().isEmpty());

    QVERIFY(payment.setup(
        HardwareInterface::TypeInProcessSimulator, QStringLiteral("a"), Payment::ProtocolTypeMdbChangeGiver, 0));
    AbstractUartInterface *const line = payment.currentInterface();
    // The same type on another path keeps the line.
    QCOMPARE(payment.setInterfaceType(HardwareInterface::TypeInProcessSimulator, QStringLiteral("b")), line);
    // Another type is refused.
    QVERIFY(!payment.setup(HardwareInterface::TypeTcpSimulator, QString(), Payment::ProtocolTypeMdbBillValidator, 0));
    QVERIFY(logged(catcher, LogLevel::Error, "An interface with different type is already set !"));
    QCOMPARE(payment.currentInterface(), line);
    QCOMPARE(payment.chains().size(), 1);
    // A second interface is refused.
    QVERIFY(!payment.setInterface(line));
    QVERIFY(logged(catcher, LogLevel::Error, "Interface is already set"));
}

void TestPayment::refusedProtocol()
{
    Payment payment;
    PaymentCreator::setProtocolFactory(
        Payment::ProtocolTypeMdbBillValidator, [](AbstractPaymentDevice *) { return nullptr; });
    LogLineCatcher catcher;
    QVERIFY(
        !payment.setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbBillValidator, 0));
    QVERIFY(logged(catcher, LogLevel::Error, ": Failed to set Protocol"));
    QVERIFY(payment.chains().isEmpty());
    QVERIFY(!payment.protocolForDevice(payment.billValidatorDevice()));
}

void TestPayment::generalProtocol_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("mdbMode");
    // Which of changer (MDB), Executive changer (Executive), CCI/CSI and parallel validator get enabled.
    QTest::addColumn<QList<bool>>("enabled");
    QTest::newRow("MDB") << int(Payment::GeneralProtocolMdb) << true << QList<bool> { true, false, false, true };
    QTest::newRow("Executive") << int(Payment::GeneralProtocolExe) << false << QList<bool> { false, true, false, true };
    QTest::newRow("CCI/CSI") << int(Payment::GeneralProtocolCciCsi) << false
                             << QList<bool> { false, false, true, true };
}

void TestPayment::generalProtocol()
{
    QFETCH(int, protocol);
    QFETCH(bool, mdbMode);
    QFETCH(QList<bool>, enabled);
    Payment payment;
    QVERIFY(payment.setupInterface(HardwareInterface::TypeInProcessSimulator, QString()));
    payment.setFreeVend(false);
    payment.onMachineLeftInitState();
    QSignalSpy changed(&payment, &Payment::generalProtocolChanged);
    QSignalSpy done(&payment, &Payment::initializationDone);

    QVERIFY(payment.setGeneralProtocol(Payment::PaymentGeneralProtocol(protocol)));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(done.count(), 1);
    QCOMPARE(int(payment.generalProtocol()), protocol);
    QCOMPARE(payment.interfaceManager()->mdbMode(), mdbMode);
    auto *line = qobject_cast<PaymentInterfaceSimulator *>(payment.currentInterface());
    QCOMPARE(
        int(onThreadOf<Payment::PaymentGeneralProtocol>(line, [line] { return line->router().generalProtocol(); })),
        protocol);
    QList<bool> const actual { payment.changeGiverDevice()->paymentEnabled(),
        payment.executiveChangeGiverDevice()->paymentEnabled(), payment.cciCsiDevice()->paymentEnabled(),
        payment.parallelCoinValidatorDevice()->paymentEnabled() };
    QCOMPARE(actual, enabled);
    QCOMPARE(payment.billValidatorDevice()->paymentEnabled(), enabled.first());

    // The same value again: true, nothing else.
    QVERIFY(payment.setGeneralProtocol(Payment::PaymentGeneralProtocol(protocol)));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(done.count(), 1);
    // None detaches every family; only devices without protocol stay enabled.
    QVERIFY(payment.setGeneralProtocol(Payment::GeneralProtocolNone));
    QVERIFY(!payment.interfaceManager()->mdbMode());
    QVERIFY(!payment.changeGiverDevice()->paymentEnabled());
    QVERIFY(payment.parallelCoinValidatorDevice()->paymentEnabled());
    allNotOperational(payment);
}

void TestPayment::refusedGeneralProtocol_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("warning");
    QTest::newRow("BDV") << int(Payment::GeneralProtocolBdv) << "BDV Protocol is not supported yet";
    QTest::newRow("above") << 5 << "Invalid protocol 5";
    QTest::newRow("below") << -1 << "Invalid protocol -1";
}

void TestPayment::refusedGeneralProtocol()
{
    QFETCH(int, protocol);
    QFETCH(QString, warning);
    Payment payment;
    QVERIFY(startSequence(payment, HardwareInterface::TypeInProcessSimulator));
    payment.setFreeVend(false);
    payment.onMachineLeftInitState();
    QVERIFY(payment.setGeneralProtocol(Payment::GeneralProtocolMdb));
    QSignalSpy changed(&payment, &Payment::generalProtocolChanged);
    QSignalSpy done(&payment, &Payment::initializationDone);
    LogLineCatcher catcher;
    for (int round = 0; round < 2; ++round) {
        QVERIFY(!payment.setGeneralProtocol(Payment::PaymentGeneralProtocol(protocol)));
        QCOMPARE(payment.generalProtocol(), Payment::GeneralProtocolMdb);
    }
    QCOMPARE(trimmedMessages(catcher, LogLevel::Warning).filter(warning).size(), 2);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(done.count(), 0);
    QVERIFY(payment.interfaceManager()->mdbMode());
    QVERIFY(payment.changeGiverDevice()->paymentEnabled());
    allNotOperational(payment);
}

void TestPayment::enablingWaitsForTheMachine()
{
    Payment payment;
    payment.setFreeVend(false);
    QSignalSpy done(&payment, &Payment::initializationDone);
    payment.setEnabled(true);
    payment.changeGiverDevice()->setOperational(true);
    QVERIFY(!payment.changeGiverDevice()->paymentEnabled());
    QCOMPARE(done.count(), 0);

    LogLineCatcher catcher;
    payment.onMachineLeftInitState();
    QVERIFY(logged(catcher, LogLevel::Debug, "Machine left init state, will start payment devices initialization"));
    // No protocol yet: every device follows the vend modes alone.
    for (AbstractPaymentDevice *device : payment.devices())
        QVERIFY(device->paymentEnabled());
    payment.setTestVend(true);
    payment.setEnabled(true);
    for (AbstractPaymentDevice *device : payment.devices())
        QVERIFY(!device->paymentEnabled());
    payment.setTestVend(false);
    payment.setEnabled(false);
    QVERIFY(!payment.changeGiverDevice()->paymentEnabled());
    allNotOperational(payment);
}

void TestPayment::inhibiting()
{
    Payment payment;
    payment.setInhibited(true);
    for (AbstractPaymentDevice *device : payment.devices())
        QVERIFY(device->isInhibited());
    payment.setInhibited(false);
    for (AbstractPaymentDevice *device : payment.devices())
        QVERIFY(!device->isInhibited());

    // A value token held: the changer is only inhibited, never released.
    payment.setFreeVend(false);
    payment.onChangeGiverVendTokenInserted(50);
    QCOMPARE(payment.vendMode(), int(Payment::VendModeValueToken));
    payment.setInhibited(true);
    QVERIFY(payment.changeGiverDevice()->isInhibited());
    payment.setInhibited(false);
    QVERIFY(payment.changeGiverDevice()->isInhibited());
    QVERIFY(!payment.billValidatorDevice()->isInhibited());
}

void TestPayment::inhibitingSparesTheVendReader()
{
    // A reader with an open session is the vend device of the purchase.
    ScriptedPayment f;
    QVERIFY(f.ok);
    Payment &payment = *f.payment;
    CashlessDevice *const reader = payment.cashlessDevice(1);
    reader->setOperational(true);
    reader->setCashlessSessionStarted(true);
    payment.setInhibited(true);
    QVERIFY(reader->isInhibited());
    payment.storeVendDevices();
    QCOMPARE(payment.vendDevices(), (QList<AbstractPaymentDevice *> { reader }));

    // Inhibiting leaves it alone; releasing reaches it.
    payment.setInhibited(false);
    QVERIFY(!reader->isInhibited());
    payment.setInhibited(true);
    QVERIFY(!reader->isInhibited());
    QVERIFY(payment.cashlessDevice(0)->isInhibited());
    QVERIFY(payment.changeGiverDevice()->isInhibited());
    QVERIFY(payment.billValidatorDevice()->isInhibited());
    reader->setInhibited(true);
    payment.setInhibited(false);
    QVERIFY(!reader->isInhibited());
    QVERIFY(!payment.cashlessDevice(0)->isInhibited());
}

void TestPayment::operationalEvaluation_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QList<int>>("operational");
    QTest::addColumn<bool>("success");
    QList<int> const none;
    int const mdb = Payment::GeneralProtocolMdb;
    int const noProtocol = Payment::GeneralProtocolNone;
    QTest::newRow("paid, nothing operational") << "paid" << mdb << none << false;
    QTest::newRow("free vend") << "free" << mdb << none << true;
    QTest::newRow("test vend") << "test" << mdb << none << true;
    QTest::newRow("external vend") << "external" << mdb << none << true;
    QTest::newRow("changer") << "paid" << mdb << QList<int> { PaymentDevice::TypeChangeGiver } << true;
    QTest::newRow("cashless") << "paid" << mdb << QList<int> { PaymentDevice::TypeCashless } << true;
    QTest::newRow("only audit") << "paid" << mdb << QList<int> { PaymentDevice::TypeAudit } << false;
    QTest::newRow("only parallel, no protocol")
        << "paid" << noProtocol << QList<int> { PaymentDevice::TypeParallelCoinValidator } << true;
    QTest::newRow("only parallel, MDB") << "paid" << mdb << QList<int> { PaymentDevice::TypeParallelCoinValidator }
                                        << false;
    QTest::newRow("only parallel, Executive") << "paid" << int(Payment::GeneralProtocolExe)
                                              << QList<int> { PaymentDevice::TypeParallelCoinValidator } << false;
    QTest::newRow("only parallel, CCI/CSI") << "paid" << int(Payment::GeneralProtocolCciCsi)
                                            << QList<int> { PaymentDevice::TypeParallelCoinValidator } << false;
}

void TestPayment::operationalEvaluation()
{
    QFETCH(QString, mode);
    QFETCH(int, protocol);
    QFETCH(QList<int>, operational);
    QFETCH(bool, success);
    Payment payment;
    payment.setFreeVend(mode == QLatin1String("free"));
    payment.setTestVend(mode == QLatin1String("test"));
    payment.setExternalVend(mode == QLatin1String("external"));
    QVERIFY(payment.setGeneralProtocol(Payment::PaymentGeneralProtocol(protocol)));
    payment.onMachineLeftInitState();
    for (AbstractPaymentDevice *device : payment.devices())
        device->setOperational(operational.contains(device->type()));
    // The window after enabling: success whatever the devices do, ended by the first timer to expire.
    QStringList trail;
    connect(&payment, &Payment::initializationDone, this, [&](bool result) { trail << QString::number(result); });
    connect(&payment, &Payment::creditChanged, this, [&] { trail << "credit"; });
    connect(&payment, &Payment::beveragePriceDeviceChanged, this, [&] { trail << "price device"; });
    payment.onPaymentDeviceOperationalChanged();
    // Every credit change also announces the device whose prices apply.
    QCOMPARE(trail, (QStringList { "1", "price device", "credit", "price device" }));
    trail.clear();
    payment.inhibitPaymentError(1);
    QTRY_COMPARE(trail.size(), 4);
    QCOMPARE(trail, (QStringList { QString::number(success), "price device", "credit", "price device" }));
    disconnect(&payment, nullptr, this, nullptr);
    allNotOperational(payment);
}

void TestPayment::evaluationWindowAndLog()
{
    Payment payment;
    payment.setFreeVend(false);
    payment.setValidatorEnabled(false);
    QVERIFY(payment.setGeneralProtocol(Payment::GeneralProtocolMdb));
    QSignalSpy done(&payment, &Payment::initializationDone);
    LogLineCatcher catcher;
    auto blocks = [&] {
        return trimmedMessages(catcher, LogLevel::Info).filter("Operational payment devices changed:").size();
    };
    payment.onMachineLeftInitState();
    QCOMPARE(blocks(), 0);
    // Within the window, success whatever the devices do; the list is logged on each change only.
    payment.changeGiverDevice()->setOperational(true);
    QCOMPARE(blocks(), 1);
    QStringList const lines = trimmedMessages(catcher, LogLevel::Info);
    QVERIFY(lines.contains(QStringLiteral("- CGD0     operational true")));
    QVERIFY(lines.contains(QStringLiteral("- CLD1     operational false")));
    QVERIFY(lines.contains(QStringLiteral("- PARALLEL operational false")));
    QVERIFY(lines.contains(QStringLiteral("- AUDIT    operational false")));
    QVERIFY(lines.contains(QStringLiteral("- EXE CGD  operational false")));
    QVERIFY(lines.contains(QStringLiteral("- CCI/CSI  operational false")));
    payment.changeGiverDevice()->setOperational(false);
    QCOMPARE(blocks(), 2);
    QCOMPARE(done.last().first().toBool(), true);
    payment.onPaymentDeviceOperationalChanged();
    QCOMPARE(blocks(), 2);

    // The real state once the window is over.
    done.clear();
    payment.inhibitPaymentError(1);
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(done.first().first().toBool(), false);

    // An operational bill validator takes the changer's exact-change mode.
    payment.changeGiverDevice()->setExactChangeMode(true);
    payment.billValidatorDevice()->setOperational(true);
    QVERIFY(payment.billValidatorDevice()->exactChangeMode());
    QCOMPARE(done.last().first().toBool(), true);
    allNotOperational(payment);
}

void TestPayment::deviceWiring()
{
    Payment payment;
    QSignalSpy credit(&payment, &Payment::creditChanged);
    QSignalSpy capabilities(&payment, &Payment::changeGiverCapabilitiesChanged);
    QSignalSpy notEnough(&payment, &Payment::notEnoughCredit);
    QSignalSpy price(&payment, &Payment::currentPriceFromDeviceChanged);
    QSignalSpy service(&payment, &Payment::serviceModeOnDeviceActiveChanged);
    QSignalSpy waiting(&payment, &Payment::waitingForPaymentTransactionChanged);
    QSignalSpy decimals(&payment, &Payment::decimalsChanged);
    for (AbstractPaymentDevice *device : payment.devices())
        emit device->creditChanged();
    QCOMPARE(credit.count(), 8);
    emit payment.changeGiverDevice()->capabilitiesChanged();
    QCOMPARE(capabilities.count(), 1);
    emit payment.executiveChangeGiverDevice()->notEnoughCredit();
    QCOMPARE(notEnough.count(), 1);
    CciCsiDevice *cci = payment.cciCsiDevice();
    emit cci->currentItemPriceChanged(120);
    emit cci->serviceModeRequestedByDeviceChanged(true);
    emit cci->waitingForInquiryAnswerChanged();
    QCOMPARE(price.count(), 1);
    QCOMPARE(service.count(), 1);
    QCOMPARE(waiting.count(), 1);
    // The CCI/CSI device's decimals become the payment object's, with rescaling.
    cci->setDecimals(1);
    QCOMPARE(payment.decimals(), 1);
    QCOMPARE(decimals.count(), 1);
    QCOMPARE(decimals.first(), (QVariantList { 2, 1, true }));
    // The changer's exact-change mode is relayed by the bill validator, added after it.
    QSignalSpy relayed(payment.billValidatorDevice(), &BillValidatorDevice::exactChangeModeChanged);
    payment.changeGiverDevice()->setExactChangeMode(true);
    QCOMPARE(relayed.count(), 1);
    // The devices' operational changes run the evaluation.
    QSignalSpy done(&payment, &Payment::initializationDone);
    payment.onMachineLeftInitState();
    payment.auditDevice()->setOperational(true);
    QCOMPARE(done.count(), 1);
    allNotOperational(payment);
}

void TestPayment::registrationWiring_data()
{
    QTest::addColumn<WiringCase>("wiring");
    // The payment object's signals in the order they came, of those listed in the test.
    QTest::addColumn<QStringList>("signalTrail");
    using F = ScriptedPayment;
    using L = LogLineCatcher const;
    auto const row = [](char const *name, std::function<void(F &)> drive, std::function<bool(F &, L &)> reached,
                         QStringList const &trail) {
        QTest::newRow(name) << WiringCase { std::move(drive), std::move(reached) } << trail;
    };
    auto const noCheck = [](F &, L &) { return true; };

    // Devices and protocols report on the protocols thread, as their protocols do.
    row(
        "changer vend token",
        [](F &f) {
            ChangeGiverDevice *changer = f.payment->changeGiverDevice();
            f.onProtocolsThread([changer] { emit changer->vendTokenInserted(0); });
        },
        [](F &f, L &) {
            return f.payment->freeVendToken() && f.payment->freeVendTokenType() == Token::TokenTypeVendToken;
        },
        { "vend mode", "vend mode" });
    row(
        "changer exact change",
        [](F &f) {
            ChangeGiverDevice *changer = f.payment->changeGiverDevice();
            f.onProtocolsThread([changer] { changer->setExactChangeMode(true); });
        },
        [](F &f, L &) { return f.payment->exactChangeMode(); }, { "exact change" });
    row(
        "Executive exact change",
        [](F &f) {
            ExecutiveChangeGiverDevice *executive = f.payment->executiveChangeGiverDevice();
            f.onProtocolsThread([executive] { executive->setExactChangeMode(true); });
        },
        [](F &f, L &) { return f.payment->exactChangeMode(); }, { "exact change" });
    // The status answer also clears the free-vend flag, which announces the vend modes again.
    row(
        "CCI/CSI exact change",
        [](F &f) {
            CciCsiDevice *cci = f.payment->cciCsiDevice();
            f.onProtocolsThread([cci] { cci->decodeIfStatFlags(CciCsiDevice::DeviceFlagAbGeld); });
        },
        [](F &f, L &) { return f.payment->exactChangeMode(); }, { "exact change", "vend mode" });
    row(
        "bill validator coupon",
        [](F &f) {
            BillValidatorDevice *validator = f.payment->billValidatorDevice();
            f.onProtocolsThread([validator] { emit validator->couponInserted(0); });
        },
        [](F &f, L &) {
            return f.payment->freeVendToken() && f.payment->freeVendTokenType() == Token::TokenTypeCoupon;
        },
        { "vend mode", "vend mode" });
    row(
        "CCI/CSI free vend flag",
        [](F &f) {
            CciCsiDevice *cci = f.payment->cciCsiDevice();
            f.onProtocolsThread([cci] { cci->decodeIfStatFlags(CciCsiDevice::DeviceFlagFree); });
        },
        [](F &f, L &) {
            return f.payment->freeVendToken() && f.payment->freeVendTokenType() == Token::TokenTypeVendToken;
        },
        { "vend mode", "vend mode", "vend mode" });
    row("CCI/CSI price alignment state",
        [](F &f) {
            PaymentProtocol_CciCsiDevice *cci = f.cci();
            f.onProtocolsThread([cci] { emit cci->priceAlignmentStateChanged(); });
        },
        noCheck, { "alignment in progress", "price update" });
    row("CCI/CSI price alignment progress",
        [](F &f) {
            PaymentProtocol_CciCsiDevice *cci = f.cci();
            f.onProtocolsThread([cci] { emit cci->priceAlignmentProgressChanged(40); });
        },
        noCheck, { "alignment progress 40" });
    row("CCI/CSI line disconnected",
        [](F &f) {
            PaymentProtocol_CciCsiDevice *cci = f.cci();
            f.onProtocolsThread([cci] { emit cci->serialDeviceDisconnected(); });
        },
        noCheck, { "init error true" });

    // The payment object's signals reach the CCI/CSI protocol on its thread and the CCI/CSI device.
    row(
        "energy saving to the CCI/CSI protocol", [](F &f) { emit f.payment->notifyEnergySavingActive(true); },
        [](F &, L &catcher) {
            return logged(catcher, LogLevel::Info,
                "PaymentProtocol_CciCsiDevice::onEnergySavingActiveChanged(bool) Energy saving active true");
        },
        {});
    row(
        "out of service to the CCI/CSI device", [](F &f) { emit f.payment->outOfServiceChanged(true); },
        [](F &f, L &) {
            return f.payment->cciCsiDevice()->outOfService()
                && f.payment->cciCsiDevice()->machineMode() == CciCsiDevice::MachineModeOutOfService;
        },
        {});
    row(
        "technician intervention to the CCI/CSI device", [](F &f) { emit f.payment->notifyTechIntervention(true); },
        [](F &f, L &) {
            return f.payment->cciCsiDevice()->techInterventionInProgress()
                && f.payment->cciCsiDevice()->machineMode() == CciCsiDevice::MachineModeTechIntervention;
        },
        {});

    // An ignored cancel leaves the reader's session to be closed at the end of the deliveries.
    row(
        "cashless session cancel ignored",
        [](F &f) {
            f.payment->cashlessDevice(1)->setCashlessSessionStarted(true);
            ScriptedCashlessProtocol *reader = f.reader(1);
            f.onProtocolsThread([reader] { emit reader->sessionCancelRequestIgnored(1); });
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            f.payment->onAllDeliveryFinished();
        },
        [](F &f, L &) { return f.reader(1)->log.calls().contains(QStringLiteral("close")); }, {});
    // A started session gives the changer and the bill validator their room for cash again.
    row(
        "cashless session started",
        [](F &f) {
            f.payment->changeGiverDevice()->setMaximumCredit(0, 2);
            f.payment->billValidatorDevice()->setMaximumCredit(0, 2);
            ScriptedCashlessProtocol *reader = f.reader(0);
            f.onProtocolsThread([reader] { emit reader->deviceSessionStarted(); });
        },
        [](F &f, L &) {
            int const room = f.payment->maxCashCredit();
            int const decimals = f.payment->decimals();
            return f.payment->changeGiverDevice()->maximumCredit(decimals) == room
                && f.payment->billValidatorDevice()->maximumCredit(decimals) == room;
        },
        {});
}

void TestPayment::registrationWiring()
{
    QFETCH(WiringCase, wiring);
    QFETCH(QStringList, signalTrail);
    ScriptedPayment f;
    QVERIFY(f.ok);
    Payment *const payment = f.payment.get();
    QStringList trail;
    connect(payment, &Payment::vendModeChanged, this, [&] { trail << "vend mode"; });
    connect(payment, &Payment::exactChangeModeChanged, this, [&] { trail << "exact change"; });
    connect(payment, &Payment::cciPriceAlignmentInProgressChanged, this, [&] { trail << "alignment in progress"; });
    connect(payment, &Payment::priceUpdateRequested, this, [&] { trail << "price update"; });
    connect(payment, &Payment::cciPriceAlignmentProgressionChanged, this,
        [&](int value) { trail << QStringLiteral("alignment progress %1").arg(value); });
    connect(payment, &Payment::paymentInterfaceInitError, this,
        [&](bool active) { trail << QStringLiteral("init error %1").arg(active ? "true" : "false"); });
    LogLineCatcher catcher;

    wiring.drive(f);
    QTRY_VERIFY_WITH_TIMEOUT(wiring.reached(f, catcher), s_wait);
    QTRY_COMPARE(trail, signalTrail);
    disconnect(payment, nullptr, this, nullptr);
}

void TestPayment::dumpSwitches()
{
    Payment payment;
    // Kept before any line; the first line takes them at its set-up.
    payment.setDumpMdbToFile(true);
    payment.setDumpMdbToLog(false);
    QVERIFY(payment.setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbAudit, 0));
    AbstractUartInterface *line = payment.currentInterface();
    QVERIFY(line->isLogInFile());
    QVERIFY(!line->isLogInDebug());

    // A change reaches the line at once.
    payment.setDumpMdbToFile(false);
    payment.setDumpMdbToLog(true);
    QVERIFY(!line->isLogInFile());
    QVERIFY(line->isLogInDebug());
    // The stored value again does nothing, also to a line switched meanwhile.
    line->setDumpToFile(true);
    line->setDumpToLog(false);
    payment.setDumpMdbToFile(false);
    payment.setDumpMdbToLog(true);
    QVERIFY(line->isLogInFile());
    QVERIFY(!line->isLogInDebug());
    // The next set-up hands the stored switches to the line again.
    QVERIFY(
        payment.setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbBillValidator, 0));
    QVERIFY(!line->isLogInFile());
    QVERIFY(line->isLogInDebug());

    // A new line takes the stored switches through its set-up.
    payment.setDumpMdbToFile(true);
    payment.clearCurrentInterface();
    QVERIFY(payment.setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbAudit, 0));
    QVERIFY(payment.currentInterface()->isLogInFile());
    QVERIFY(payment.currentInterface()->isLogInDebug());
    payment.setDumpMdbToFile(false);
}

void TestPayment::remoteSelectionPaidInCash_data()
{
    QTest::addColumn<int>("funds");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("cash");
    QTest::newRow("no funds, pending") << 0 << true << true;
    QTest::newRow("funds, pending") << 150 << true << false;
    QTest::newRow("no funds, answered") << 0 << false << false;
}

void TestPayment::remoteSelectionPaidInCash()
{
    QFETCH(int, funds);
    QFETCH(bool, pending);
    QFETCH(bool, cash);
    ScriptedPayment f;
    QVERIFY(f.ok);
    QVERIFY(!f.payment->isRemSelMdbWithCashPayment());
    QSignalSpy selections(f.payment.get(), &Payment::mdbRemoteSelection);
    Mdb::SelectionRequest request;
    request.fundsAvailable = funds;
    request.itemNumber = 7;
    ScriptedCashlessProtocol *const reader = f.reader(1);
    reader->selectionRequested = true;
    f.onProtocolsThread([reader, request] { emit reader->remoteSelection(request); });
    QTRY_COMPARE_WITH_TIMEOUT(selections.count(), 1, s_wait);
    reader->selectionRequested = pending;
    QCOMPARE(f.payment->isRemSelMdbWithCashPayment(), cash);
}

void TestPayment::protocolEvents()
{
    // A protocol made on the protocols thread reports its events there; the payment object passes them on from
    // its own thread, payment amounts in its decimals.
    PaymentCreator::setProtocolFactory(Payment::ProtocolTypeMdbAudit,
        [](AbstractPaymentDevice *) { return new ExtensionStub(Payment::ProtocolTypeMdbAudit); });
    Payment payment;
    payment.setDecimals(1, false);
    QVERIFY(payment.setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbAudit, 0));
    AbstractPaymentProtocol *const protocol = payment.protocolForDevice(payment.auditDevice());
    QVERIFY(protocol);
    QCOMPARE(protocol->thread(), payment.protocolsThread());
    QVERIFY(protocol->thread() != QThread::currentThread());

    QSignalSpy telemetry(&payment, &Payment::notifyTelemetryEvent);
    QSignalSpy money(&payment, &Payment::connectivityMoneyEvent);
    QSignalSpy paymentEvents(&payment, &Payment::notifyPaymentEvent);
    QList<QThread *> threads;
    auto const recordThread = [&threads] { threads.append(QThread::currentThread()); };
    connect(&payment, &Payment::notifyTelemetryEvent, this, recordThread, Qt::DirectConnection);
    connect(&payment, &Payment::connectivityMoneyEvent, this, recordThread, Qt::DirectConnection);
    connect(&payment, &Payment::notifyPaymentEvent, this, recordThread, Qt::DirectConnection);

    payment::Cme cme;
    cme.type = payment::CmeType::BillStacked;
    cme.quantity = 1;
    cme.tokenIndex = 3;
    cme.amount = 500;
    cme.tokenCount = 7;
    Payment::PaymentEvent event;
    event.type = 2;
    event.deviceName = QStringLiteral("BA");
    event.amount = 150;
    QMetaObject::invokeMethod(
        protocol,
        [&] {
            emit protocol->notifyTelemetryEvent(
                QStringLiteral("EGS"), true, QStringLiteral("first"), QStringLiteral("second"));
            emit protocol->notifyCme(cme);
            emit protocol->notifyPaymentEvent(event, 2);
        },
        Qt::BlockingQueuedConnection);

    QTRY_COMPARE_WITH_TIMEOUT(threads.size(), 3, s_wait);
    QThread *const mainThread = QThread::currentThread();
    QCOMPARE(threads, (QList<QThread *> { mainThread, mainThread, mainThread }));
    QCOMPARE(telemetry.count(), 1);
    QCOMPARE(telemetry.first(),
        (QVariantList { QStringLiteral("EGS"), true, QStringLiteral("first"), QStringLiteral("second") }));
    QCOMPARE(money.count(), 1);
    auto const received = money.first().first().value<payment::Cme>();
    QCOMPARE(int(received.type), 9);
    QCOMPARE(received.sourceDeviceIndex, 0);
    QCOMPARE(received.quantity, 1);
    QCOMPARE(received.tokenIndex, 3);
    QCOMPARE(received.amount, 500);
    QCOMPARE(received.tokenCount, 7);
    QCOMPARE(paymentEvents.count(), 1);
    auto const converted = paymentEvents.first().first().value<Payment::PaymentEvent>();
    QCOMPARE(converted.type, 2);
    QCOMPARE(converted.deviceName, QStringLiteral("BA"));
    QCOMPARE(converted.amount, 15);
}

void TestPayment::hiRegistration()
{
    using payment::hi::HiManager;
    Payment payment;
    // Before the Executive protocol exists: nothing, and not remembered.
    payment.setDumpHiFilesToLog(true);
    QVERIFY(payment.setupInterface(HardwareInterface::TypeInProcessSimulator, QString()));
    PaymentProtocol_ExecutiveChangeGiver *const executive = payment.executiveChangeGiverProtocol();
    PaymentProtocol_Hi *const hi = executive->hiProtocol();
    QVERIFY(hi && hi->parent() == executive);
    QCOMPARE(executive->extensionProtocols(), (QList<AbstractPaymentProtocol *> { hi }));
    QCOMPARE(hi->protocolType(), Payment::ProtocolTypeHi);
    QCOMPARE(hi->interfaceManager(), executive->interfaceManager());
    QVERIFY(!hi->dumpFilesToLog());
    payment.setDumpHiFilesToLog(true);
    QVERIFY(hi->dumpFilesToLog());
    payment.setDumpHiFilesToLog(false);
    QVERIFY(!hi->dumpFilesToLog());

    // The manager stages the file on the protocols thread, then asks the Executive protocol for the switch.
    HiManager *const manager = payment.hiManager();
    QVERIFY(onThreadOf<bool>(executive, [executive] { return executive->isHiProtocolEnabled(); }));
    manager->sendFileToDevice(HiManager::CompleteConfig, "conf");
    QTRY_COMPARE(onThreadOf<QByteArray>(hi, [hi] { return hi->txFile(); }), QByteArray("conf"));
    QTRY_VERIFY(onThreadOf<bool>(executive, [executive] { return executive->isSwitchToHiRequested(); }));
    manager->setEnabled(false);
    QTRY_VERIFY(!onThreadOf<bool>(executive, [executive] { return executive->isHiProtocolEnabled(); }));

    // The Hi protocol's reports reach the manager from the protocols thread.
    QSignalSpy from(manager, &HiManager::fileFromDevice);
    QSignalSpy sent(manager, &HiManager::fileSentToDevice);
    QSignalSpy selections(manager, &HiManager::remoteSelection);
    onThreadOf<bool>(hi, [hi, executive] {
        emit hi->fileTransferProgressChanged(0, 10, true);
        emit hi->fileFromHi(HiManager::PricesTable, "prices");
        emit hi->fileSentToDevice(HiManager::CompleteConfig, "conf");
        Executive::RemoteSelection selection;
        selection.productId = 4;
        emit executive->remoteSelection(selection);
        return true;
    });
    QTRY_COMPARE(manager->state(), HiManager::Receiving);
    QTRY_COMPARE(sent.count(), 1);
    // Hi is off: the file from the device, which came before the file sent, is not handed on.
    QCOMPARE(from.count(), 0);
    manager->setEnabled(true);
    onThreadOf<bool>(hi, [hi] {
        emit hi->fileFromHi(HiManager::PricesTable, "prices");
        return true;
    });
    QTRY_COMPARE(from.count(), 1);
    QCOMPARE(from.at(0).at(1).toByteArray(), QByteArray("prices"));
    QTRY_COMPARE(selections.count(), 1);
    QCOMPARE(selections.at(0).at(0).value<Executive::RemoteSelection>().productId, 4);
    onThreadOf<bool>(hi, [hi] {
        emit hi->enteredDisabledState();
        return true;
    });
    QTRY_COMPARE(manager->state(), HiManager::Idle);

    // The Executive device's alignment reaches the manager's flag.
    payment.executiveChangeGiverDevice()->emitAlignmentEvent(Payment::ExecutiveAlignmentEventStarted, 0, 1, 100, 2);
    QVERIFY(manager->executiveAlignmentPending());
    payment.executiveChangeGiverDevice()->emitAlignmentEvent(Payment::ExecutiveAlignmentEventSuccess, 100, 1, 100, 2);
    QVERIFY(!manager->executiveAlignmentPending());
    payment.executiveChangeGiverDevice()->setAlignmentMode(Payment::ExecutiveAlignmentRequestOnly);
    QVERIFY(manager->executiveAlignmentPending());
}

void TestPayment::changeGiverAlternativePayout_data()
{
    // The last byte of the simulated changer's optional features, and the settings' switch.
    QTest::addColumn<int>("supported");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("supported and enabled") << 1 << true;
    QTest::newRow("supported, not enabled") << 1 << false;
    QTest::newRow("not supported, enabled") << 0 << true;
    QTest::newRow("neither") << 0 << false;
}

void TestPayment::changeGiverAlternativePayout()
{
    QFETCH(int, supported);
    QFETCH(bool, enabled);
    Payment payment;
    QVERIFY(
        payment.setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbChangeGiver, 0));
    auto *const line = qobject_cast<PaymentInterfaceSimulator *>(payment.currentInterface());
    QVERIFY(line);
    ChangeGiverDeviceSimulator *const simulator = line->router().changeGiverDeviceSimulator();
    onThreadOf<bool>(simulator, [&] {
        simulator->setAlternativePayoutSupported(quint8(supported));
        return true;
    });
    ChangeGiverDevice *const changer = payment.changeGiverDevice();
    changer->setAlternativePayoutEnabled(enabled);
    payment.setFreeVend(false);
    payment.onMachineLeftInitState();
    QVERIFY(payment.setGeneralProtocol(Payment::GeneralProtocolMdb));
    // The changer identifies itself before it is ready.
    QTRY_VERIFY_WITH_TIMEOUT(changer->operational(), s_wait);
    QCOMPARE(payment.changeGiverHasAlternativePayout(), supported && enabled);
    QCOMPARE(changer->hasCapability(ChangeGiverDevice::CapabilityGiveChange), true);

    // The switch of the settings is followed while the changer runs.
    QSignalSpy notified(&payment, &Payment::changeGiverCapabilitiesChanged);
    changer->setAlternativePayoutEnabled(!enabled);
    PaymentProtocol_ChangeGiver *const protocol = payment.mdbChangeGiverProtocol();
    QVERIFY(protocol);
    onThreadOf<bool>(protocol, [] { return true; });
    QCOMPARE(payment.changeGiverHasAlternativePayout(), supported && !enabled);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(notified.count(), supported ? 1 : 0);
}

void TestPayment::lookupsAndSettings()
{
    Payment payment;
    payment.setDumpMdbToFile(true);
    payment.setNumOfDisplayRows(3);
    QVERIFY(payment.setupInterface(HardwareInterface::TypeInProcessSimulator, QString()));
    QVERIFY(!payment.cashlessDevice(2));
    QVERIFY(!payment.cashlessDevice(-1));
    QCOMPARE(payment.cashlessDevices().keys(), (QList<int> { 0, 1 }));
    QVERIFY(!payment.protocolForDevice(payment.parallelCoinValidatorDevice()));
    QCOMPARE(payment.protocolForDevice(payment.changeGiverDevice()), payment.mdbChangeGiverProtocol());
    QCOMPARE(payment.mdbBillValidatorProtocol()->abstractDevice(), payment.billValidatorDevice());
    QCOMPARE(payment.executiveChangeGiverProtocol()->abstractDevice(), payment.executiveChangeGiverDevice());
    QCOMPARE(payment.cashlessProtocolForDevice(payment.cashlessDevice(0)), payment.mdbCashlessProtocol(0));
    QVERIFY(!payment.mdbCashlessProtocol(2));
    QVERIFY(!payment.cashlessDeviceFromProtocol(nullptr));

    // Display rows set before the set-up reach protocols made later only through a new call.
    QCOMPARE(payment.mdbCashlessProtocol(0)->numDisplayRows, 0);
    payment.setNumOfDisplayRows(2);
    QCOMPARE(payment.numOfDisplayRows(), 2);
    QCOMPARE(payment.mdbCashlessProtocol(0)->numDisplayRows, 2);
    QCOMPARE(payment.mdbCashlessProtocol(1)->numDisplayRows, 2);
    payment.setCashlessMinMsgDelay(15);
    QCOMPARE(payment.mdbCashlessProtocol(0)->minimumMessageDelay(), 15);
    QCOMPARE(payment.mdbCashlessProtocol(1)->minimumMessageDelay(), 15);

    // Retries: a signal only on a change, the value handed to every MDB protocol in both cases.
    QSignalSpy retries(&payment, &Payment::maxMdbInitRetriesChanged);
    payment.setMaxMdbInitRetries(0);
    QCOMPARE(retries.count(), 0);
    payment.setMaxMdbInitRetries(4);
    QCOMPARE(retries.count(), 1);
    QVERIFY(payment.maxMdbInitRetries());
    for (AbstractMdbProtocol *protocol : { static_cast<AbstractMdbProtocol *>(payment.mdbChangeGiverProtocol()),
             static_cast<AbstractMdbProtocol *>(payment.mdbBillValidatorProtocol()),
             static_cast<AbstractMdbProtocol *>(payment.mdbCashlessProtocol(1)) })
        QCOMPARE(protocol->maxInitRetries(), 4u);
    payment.mdbChangeGiverProtocol()->setMaxInitRetries(9);
    payment.setMaxMdbInitRetries(4);
    QCOMPARE(retries.count(), 1);
    QCOMPARE(payment.mdbChangeGiverProtocol()->maxInitRetries(), 4u);

    // The parallel validator and the audit device follow their switches.
    payment.setValidatorEnabled(false);
    QVERIFY(!payment.parallelCoinValidatorDevice()->configEnabled());
    payment.setValidatorEnabled(true);
    QVERIFY(payment.parallelCoinValidatorDevice()->configEnabled());
    payment.setAuditDevice(false);
    QVERIFY(!payment.auditDevice()->configEnabled());
    QVERIFY(!payment.auditDeviceEnabled());

    // The Executive protocol follows the Hi manager's switch.
    payment.hiManager()->setEnabled(true);
    PaymentProtocol_ExecutiveChangeGiver *executive = payment.executiveChangeGiverProtocol();
    QTRY_VERIFY(onThreadOf<bool>(executive, [executive] { return executive->isHiProtocolEnabled(); }));
}

void TestPayment::currencyTable()
{
    QCOMPARE(Payment::currencies.size(), 82);
    Payment::Currency const &empty = Payment::currencies.at(0);
    QVERIFY(empty.symbol.isEmpty() && empty.alphabeticCode.isEmpty() && empty.numericCode == 0);
    struct Row
    {
        int row;
        char const *symbol;
        char const *code;
        int number;
        bool before;
    };
    for (Row const &row :
        { Row { 1, "$", "USD", 840, true }, Row { 2, "£", "GBP", 826, true }, Row { 3, "€", "EUR", 978, false },
            Row { 7, "¥", "JPY", 392, true }, Row { 16, "﷼", "IRR", 364, false }, Row { 41, "РСД", "RSD", 941, false },
            Row { 53, "Sh", "", 0, false }, Row { 59, "դր.", "AMD", 51, false }, Row { 60, ".ج.س", "SDG", 938, false },
            Row { 73, "د.ب.", "BHD", 48, false }, Row { 74, ".ރ", "MVR", 462, false },
            Row { 80, "د.إ", "AED", 784, false }, Row { 81, "Dhs", "AED", 784, false } }) {
        Payment::Currency const &currency = Payment::currencies.at(row.row);
        QCOMPARE(currency.symbol, QString::fromUtf8(row.symbol));
        QCOMPARE(currency.alphabeticCode, QString::fromLatin1(row.code));
        QCOMPARE(currency.numericCode, row.number);
        QCOMPARE(currency.symbolBefore, row.before);
    }
    // The right-to-left symbols keep their stored order of code points.
    QCOMPARE(Payment::currencies.at(60).symbol.toUcs4(), (QVector<uint> { 0x2e, 0x62c, 0x2e, 0x633 }));
    QCOMPARE(Payment::currencies.at(62).symbol.toUcs4(), (QVector<uint> { 0x2e, 0x62f, 0x2e, 0x645 }));
    // Only the first three rows put the symbol in front, with the yen.
    int before = 0;
    for (Payment::Currency const &currency : Payment::currencies)
        before += currency.symbolBefore ? 1 : 0;
    QCOMPARE(before, 3);

    // Lookups are exact and find the first row.
    QCOMPARE(Payment::currencyForSymbol(QStringLiteral("CHF")), &Payment::currencies.at(6));
    QCOMPARE(Payment::currencyForSymbol(QStringLiteral("Kr")), &Payment::currencies.at(4));
    LogLineCatcher catcher;
    QVERIFY(!Payment::currencyForSymbol(QStringLiteral("kr")));
    QVERIFY(!Payment::currencyForSymbol(QStringLiteral("chf")));
    QVERIFY(logged(catcher, LogLevel::Warning, "Unknown currency symbol  \"kr\""));
}

void TestPayment::currencyTableAgainstIso4217()
{
    QFile file(QStringLiteral("/usr/share/iso-codes/json/iso_4217.json"));
    if (!file.open(QIODevice::ReadOnly))
        QSKIP("The iso-codes package is not installed");
    QMap<QString, int> iso;
    for (QJsonValue const &entry : QJsonDocument::fromJson(file.readAll()).object().value("4217").toArray()) {
        QJsonObject const currency = entry.toObject();
        iso.insert(currency.value("alpha_3").toString(), currency.value("numeric").toString().toInt());
    }
    QVERIFY(iso.size() > 100);
    int checked = 0;
    for (Payment::Currency const &currency : Payment::currencies) {
        if (!iso.contains(currency.alphabeticCode))
            continue;
        QVERIFY2(iso.value(currency.alphabeticCode) == currency.numericCode, qPrintable(currency.alphabeticCode));
        ++checked;
    }
    QVERIFY(checked > 60);
}

void TestPayment::currencyChoice()
{
    Payment payment;
    QSignalSpy currency(&payment, &Payment::currencyChanged);
    QSignalSpy credit(&payment, &Payment::creditChanged);
    QCOMPARE(payment.alphabeticCurrencyCode(), QStringLiteral("EUR"));
    QCOMPARE(payment.numericCurrencyCode(), QStringLiteral("978"));

    payment.setCurrency(QStringLiteral("£"));
    QVERIFY(payment.currencySymbolBefore());
    QCOMPARE(currency.count(), 1);
    QCOMPARE(credit.count(), 1);
    QCOMPARE(payment.changeGiverDevice()->currency, QStringLiteral("£"));
    payment.setCurrency(QStringLiteral("€"));
    QVERIFY(!payment.currencySymbolBefore());
    QCOMPARE(currency.count(), 2);
    payment.setCurrency(QStringLiteral("€"));
    QCOMPARE(currency.count(), 2);
    QCOMPARE(credit.count(), 2);

    payment.setCurrency(QStringLiteral("LEK"));
    QCOMPARE(payment.numericCurrencyCode(), QStringLiteral("8"));
    payment.setCurrency(QStringLiteral("Ar"));
    QCOMPARE(payment.numericCurrencyCode(), QStringLiteral("32"));
    QCOMPARE(payment.alphabeticCurrencyCode(), QStringLiteral("ARS"));

    // The empty symbol is row 0.
    payment.setCurrency(QString());
    QCOMPARE(payment.alphabeticCurrencyCode(), QString());
    QCOMPARE(payment.numericCurrencyCode(), QStringLiteral("0"));
    QCOMPARE(payment.formatPrice(150), QStringLiteral("1.50 "));

    // An unknown symbol is kept, after the amount, without codes.
    payment.setCurrency(QStringLiteral("£"));
    LogLineCatcher catcher;
    payment.setCurrency(QStringLiteral("EUR"));
    QCOMPARE(payment.currency(), QStringLiteral("EUR"));
    QVERIFY(!payment.currencySymbolBefore());
    QVERIFY(logged(catcher, LogLevel::Warning, ": Currency definition was not found for symbol  \"EUR\""));
    QCOMPARE(payment.alphabeticCurrencyCode(), QStringLiteral("???"));
    QCOMPARE(payment.numericCurrencyCode(), QStringLiteral("???"));
    QCOMPARE(payment.formatPrice(150), QStringLiteral("1.50 EUR"));
}

void TestPayment::currencyLists()
{
    Payment payment;
    QStringList const all = payment.currencySymbolStringList();
    QCOMPARE(all.size(), 82);
    QCOMPARE(all.first(), QString());
    QVariantList list = payment.currencySymbolList();
    QCOMPARE(list.size(), 82);
    QCOMPARE(list.first().toMap().value("text").toString(), QStringLiteral("(No symbol)"));
    QCOMPARE(list.first().toMap().value("value").toString(), QString());
    QCOMPARE(list.at(3).toMap().value("text").toString(), QStringLiteral("€"));

    payment.disableCurrency(QStringLiteral("€"));
    payment.disableCurrency(QStringLiteral("€"));
    LogLineCatcher catcher;
    payment.disableCurrency(QStringLiteral("XYZ"));
    QCOMPARE(trimmedMessages(catcher, LogLevel::Warning).size(), 2);
    QVERIFY(logged(catcher, LogLevel::Warning, "Attempting to disable non existing currency"));
    QCOMPARE(payment.currencySymbolStringList().size(), 81);
    QVERIFY(!payment.currencySymbolStringList().contains(QStringLiteral("€")));
    list = payment.currencySymbolList();
    QCOMPARE(list.size(), 81);
    for (QVariant const &entry : list)
        QVERIFY(entry.toMap().value("value").toString() != QStringLiteral("€"));
}

void TestPayment::decimals()
{
    Payment payment;
    QSignalSpy decimals(&payment, &Payment::decimalsChanged);
    QSignalSpy credit(&payment, &Payment::creditChanged);
    payment.setDecimals(2, true);
    QCOMPARE(decimals.count(), 0);
    QCOMPARE(credit.count(), 0);
    payment.setDecimals(3, false);
    QCOMPARE(decimals.count(), 1);
    QCOMPARE(decimals.first(), (QVariantList { 2, 3, false }));
    QCOMPARE(credit.count(), 1);
    QCOMPARE(payment.decimals(), 3);
}

void TestPayment::convertDecimalPlaces_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("saturated");
    QTest::newRow("down truncates") << 1999 << 2 << 0 << 19 << false;
    QTest::newRow("up") << 5 << 0 << 2 << 500 << false;
    QTest::newRow("negative toward zero") << -155 << 2 << 1 << -15 << false;
    QTest::newRow("same") << 123 << 2 << 2 << 123 << false;
    QTest::newRow("from -1") << 123 << -1 << 3 << 123 << false;
    QTest::newRow("to -1") << 123 << 3 << -1 << 123 << false;
    QTest::newRow("largest that fits") << 21474836 << 0 << 2 << 2147483600 << false;
    QTest::newRow("too large") << 21474837 << 0 << 2 << INT_MAX << true;
    QTest::newRow("too small") << -21474837 << 0 << 2 << INT_MIN << true;
    QTest::newRow("huge power") << 1 << 0 << 40 << INT_MAX << true;
}

void TestPayment::convertDecimalPlaces()
{
    QFETCH(int, amount);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, result);
    QFETCH(bool, saturated);
    LogLineCatcher catcher;
    QCOMPARE(Payment::convertDecimalPlaces(amount, from, to), result);
    QCOMPARE(logged(catcher, LogLevel::Warning, "out of range"), saturated);
}

void TestPayment::formatPrice_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("price");
    QTest::addColumn<QString>("text");
    int const mdb = Payment::GeneralProtocolMdb;
    int const cci = Payment::GeneralProtocolCciCsi;
    QTest::newRow("after") << mdb << 2 << "€" << 150 << "1.50 €";
    QTest::newRow("before") << mdb << 2 << "$" << 150 << "$ 1.50";
    QTest::newRow("-1 is 0") << mdb << 2 << "€" << -1 << "0.00 €";
    QTest::newRow("-1 under CCI/CSI") << cci << 2 << "€" << -1 << "----";
    QTest::newRow("0 under CCI/CSI") << cci << 2 << "€" << 0 << "0.00 €";
    QTest::newRow("no decimals") << mdb << 0 << "€" << 150 << "150 €";
    QTest::newRow("three decimals") << mdb << 3 << "£" << 1505 << "£ 1.505";
    QTest::newRow("large, no grouping") << mdb << 2 << "€" << 123456789 << "1234567.89 €";
    QTest::newRow("negative") << mdb << 2 << "€" << -250 << "-2.50 €";
}

void TestPayment::formatPrice()
{
    QFETCH(int, protocol);
    QFETCH(int, decimals);
    QFETCH(QString, symbol);
    QFETCH(int, price);
    QFETCH(QString, text);
    // The user's language never changes the point.
    QLocale const previous;
    QLocale::setDefault(QLocale(QLocale::German));
    Payment payment;
    QVERIFY(payment.setGeneralProtocol(Payment::PaymentGeneralProtocol(protocol)));
    payment.setDecimals(decimals, false);
    payment.setCurrency(symbol);
    QCOMPARE(payment.formatPrice(price), text);
    QLocale::setDefault(previous);
}

void TestPayment::hooksWithoutTheInProcessLine()
{
    Payment payment;
    for (int round = 0; round < 2; ++round) {
        // First no line at all, then the line simulated over TCP.
        if (round == 1)
            QVERIFY(payment.setup(HardwareInterface::TypeTcpSimulator, QStringLiteral("tcpserver/127.0.0.1/0"),
                Payment::ProtocolTypeMdbChangeGiver, 0));
        QVERIFY(!payment.isSimulationEnabled());
        QVERIFY(payment.debug_insertCoin(0));
        QVERIFY(payment.debug_insertCoinWithValue(50));
        QVERIFY(payment.debug_insertCoinWithLine(1));
        QVERIFY(payment.debug_insertBillWithValue(500));
        QVERIFY(payment.debug_insertBillWithLine(1));
        QVERIFY(payment.debug_changeGiverCommTimeout(1));
        QVERIFY(payment.debug_cashlessCommTimeout(0, 1));
        QVERIFY(payment.debug_billValidatorCommTimeout(1));
        QVERIFY(payment.debug_setCoinsList(1));
        QVERIFY(payment.debug_setBillsList(1));
        QVERIFY(payment.debug_executivePricesChanged());
        QVERIFY(payment.debug_tavloSendPrices());
        QVERIFY(payment.debug_insertKey(0, 1));
        QVERIFY(payment.debug_ejectKey(0, 1));
        QCOMPARE(payment.debug_cashlessModel(0), 0);
        QVERIFY(!payment.debug_setCashlessModel(0, 2));
        QCOMPARE(payment.debug_cashlessModelStrings(), CashlessDeviceSimulator::modelStrings());
        // Not operational: refused, line or not.
        QVERIFY(!payment.debug_insertParallelCoinWithValue(1));
    }
    QVERIFY(payment.setSimulationEnabled(true));
    QVERIFY(!payment.isSimulationEnabled());
}

void TestPayment::hooksReachTheSimulatedPeripherals()
{
    Payment payment;
    QVERIFY(payment.usesProtocolsThread());
    QVERIFY(startSequence(payment, HardwareInterface::TypeInProcessSimulator));
    QVERIFY(payment.isSimulationEnabled());
    QCOMPARE(payment.debug_cashlessModelStrings(), CashlessDeviceSimulator::modelStrings());
    QCOMPARE(payment.property("cashlessModelStrings").toStringList(), CashlessDeviceSimulator::modelStrings());
    // The model hooks run on the router's thread.
    QVERIFY(payment.debug_setCashlessModel(1, 2));
    QCOMPARE(payment.debug_cashlessModel(1), 2);
    QVERIFY(!payment.debug_setCashlessModel(0, 99));
    QVERIFY(!payment.debug_insertParallelCoinWithValue(1));

    // The changer master polls the simulated changer; an inserted coin reaches the device.
    ChangeGiverDevice *changer = payment.changeGiverDevice();
    QSignalSpy inserted(changer, &ChangeGiverDevice::creditInserted);
    payment.setFreeVend(false);
    payment.onMachineLeftInitState();
    QVERIFY(payment.setGeneralProtocol(Payment::GeneralProtocolMdb));
    QVERIFY(changer->paymentEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(changer->operational(), s_wait);
    QTRY_VERIFY_WITH_TIMEOUT(!changer->coinTypeValues().isEmpty(), s_wait);
    QVERIFY(payment.debug_insertCoin(3));
    QTRY_COMPARE_WITH_TIMEOUT(inserted.count(), 1, s_wait);
    QCOMPARE(inserted.first().first().toInt(), 10);

    // A communication time-out takes the changer out of operation.
    QVERIFY(payment.debug_changeGiverCommTimeout(60000));
    QTRY_VERIFY_WITH_TIMEOUT(!changer->operational(), s_wait);
}

void TestPayment::hooksReachTheRouter_data()
{
    QTest::addColumn<QByteArray>("hook");
    QTest::addColumn<QList<int>>("arguments");
    QTest::addColumn<QString>("peripheral");
    // What the peripheral's simulator recorded; empty for a communication time-out.
    QTest::addColumn<QString>("call");
    QTest::newRow("coin") << QByteArray("debug_insertCoin") << QList<int> { 3 } << "changer"
                          << "coins(3,1)";
    QTest::newRow("coin value") << QByteArray("debug_insertCoinWithValue") << QList<int> { 50 } << "changer"
                                << "coinValue(50,2)";
    QTest::newRow("coin line") << QByteArray("debug_insertCoinWithLine") << QList<int> { 2 } << "changer"
                               << "coinLine(2)";
    QTest::newRow("bill value") << QByteArray("debug_insertBillWithValue") << QList<int> { 500 } << "bills"
                                << "billValue(500,2)";
    QTest::newRow("bill line") << QByteArray("debug_insertBillWithLine") << QList<int> { 3 } << "bills"
                               << "billLine(3)";
    QTest::newRow("parallel coin") << QByteArray("debug_insertParallelCoinWithValue") << QList<int> { 20 } << "parallel"
                                   << "parallelCoin(20)";
    QTest::newRow("coins list") << QByteArray("debug_setCoinsList") << QList<int> { 2 } << "changer"
                                << "coinsList(2)";
    QTest::newRow("bills list") << QByteArray("debug_setBillsList") << QList<int> { 1 } << "bills"
                                << "billsList(1)";
    QTest::newRow("Executive prices") << QByteArray("debug_executivePricesChanged") << QList<int>() << "executive"
                                      << "prices()";
    QTest::newRow("Hi prices") << QByteArray("debug_tavloSendPrices") << QList<int>() << "executive"
                               << "hiFile()";
    QTest::newRow("key inserted") << QByteArray("debug_insertKey") << QList<int> { 1, 2 } << "cashless2"
                                  << "keyIn(2,750)";
    QTest::newRow("key ejected") << QByteArray("debug_ejectKey") << QList<int> { 0, 3 } << "cashless1"
                                 << "keyOut(3)";
    QTest::newRow("changer time-out") << QByteArray("debug_changeGiverCommTimeout") << QList<int> { 60000 } << "changer"
                                      << QString();
    QTest::newRow("cashless time-out") << QByteArray("debug_cashlessCommTimeout") << QList<int> { 1, 60000 }
                                       << "cashless2" << QString();
    QTest::newRow("bill validator time-out")
        << QByteArray("debug_billValidatorCommTimeout") << QList<int> { 60000 } << "bills" << QString();
}

void TestPayment::hooksReachTheRouter()
{
    QFETCH(QByteArray, hook);
    QFETCH(QList<int>, arguments);
    QFETCH(QString, peripheral);
    QFETCH(QString, call);
    Payment payment;
    QVERIFY(payment.usesProtocolsThread());
    // The in-process line with recording simulators, on the protocols thread as the creator would place it.
    ScriptedSet sims;
    auto *const line
        = new PaymentInterfaceSimulator(QStringLiteral("payment"), testDumpConfiguration(), sims.factory());
    InterfaceReaderSimulator *const router = &line->router();
    router->moveToThread(payment.protocolsThread());
    line->moveToThread(payment.protocolsThread());
    QCOMPARE(payment.setInterface(line), line);
    // Not the creator's line: deleted on its thread when the case ends, however it ends.
    struct LineRelease
    {
        Payment &payment;
        ~LineRelease()
        {
            allNotOperational(payment);
            payment.clearCurrentInterface();
        }
    } const release { payment };
    QVERIFY(payment.setGeneralProtocol(Payment::GeneralProtocolMdb));
    QCOMPARE(
        onThreadOf<int>(router, [router] { return int(router->generalProtocol()); }), int(Payment::GeneralProtocolMdb));
    payment.parallelCoinValidatorDevice()->setOperational(true);

    QMap<QString, AbstractDeviceSimulator *> const simulators { { "changer", sims.changeGiver },
        { "cashless1", sims.cashless1 }, { "cashless2", sims.cashless2 }, { "bills", sims.billValidator },
        { "parallel", sims.parallel }, { "executive", sims.executive } };
    QMap<QString, SimulatorScript *> const scripts { { "changer", &sims.changeGiver->script },
        { "cashless1", &sims.cashless1->script }, { "cashless2", &sims.cashless2->script },
        { "bills", &sims.billValidator->script }, { "parallel", &sims.parallel->script },
        { "executive", &sims.executive->script } };
    bool result = false;
    // Called from the main thread: the hook crosses to the router's thread and waits for its answer.
    if (arguments.isEmpty())
        QVERIFY(QMetaObject::invokeMethod(&payment, hook.constData(), Q_RETURN_ARG(bool, result)));
    else if (arguments.size() == 1)
        QVERIFY(QMetaObject::invokeMethod(
            &payment, hook.constData(), Q_RETURN_ARG(bool, result), Q_ARG(int, arguments.at(0))));
    else
        QVERIFY(QMetaObject::invokeMethod(&payment, hook.constData(), Q_RETURN_ARG(bool, result),
            Q_ARG(int, arguments.at(0)), Q_ARG(int, arguments.at(1))));
    QVERIFY(result);

    SimulatorScript *const script = scripts.value(peripheral);
    AbstractDeviceSimulator *const simulator = simulators.value(peripheral);
    if (call.isEmpty()) {
        QTRY_VERIFY(onThreadOf<bool>(router, [simulator] { return simulator->isCommTimeoutActive(); }));
    } else {
        QCOMPARE(onThreadOf<QStringList>(router, [script] { return script->calls; }), QStringList { call });
    }
    // No other simulator saw anything.
    for (auto it = scripts.cbegin(); it != scripts.cend(); ++it) {
        if (it.key() != peripheral)
            QVERIFY2(
                onThreadOf<QStringList>(router, [it] { return it.value()->calls; }).isEmpty(), qPrintable(it.key()));
    }
}

void TestPayment::repoHashes()
{
    QRegularExpression const hex(QStringLiteral("^[0-9a-f]+$"));
    QCOMPARE(Payment::repoHash().size(), 40);
    QCOMPARE(Payment::repoShortHash().size(), 9);
    QVERIFY(hex.match(Payment::repoHash()).hasMatch());
    QVERIFY(Payment::repoHash().startsWith(Payment::repoShortHash()));
}

void TestPayment::destructionWaitsForDevices()
{
    auto payment = std::make_unique<Payment>();
    QVERIFY(startSequence(*payment, HardwareInterface::TypeInProcessSimulator));
    QList<QThread *> deathThreads;
    QMutex mutex;
    QObject context;
    for (QObject *object : payment->creator()->createdObjects()) {
        connect(
            object, &QObject::destroyed, &context,
            [&] {
                QMutexLocker locker(&mutex);
                deathThreads << QThread::currentThread();
            },
            Qt::DirectConnection);
    }
    QThread *const protocols = payment->protocolsThread();
    // A device without a master in this set-up (the audit device's master takes its own out at the end).
    AbstractPaymentDevice *const held = payment->cciCsiDevice();
    held->setOperational(true);
    // Another thread takes the device out of operation while the destructor waits.
    std::thread releaser([held] {
        QThread::msleep(250);
        held->setOperational(false);
    });
    LogLineCatcher catcher;
    QElapsedTimer timer;
    timer.start();
    payment.reset();
    releaser.join();
    QVERIFY(timer.elapsed() >= 200);
    QStringList const info = trimmedMessages(catcher, LogLevel::Info);
    QVERIFY(anyContains(info, "Waiting until device \"CA\" is not operational"));
    QVERIFY(anyContains(info, "No more devices are operational, will destroy payment threaded objects"));
    QVERIFY(anyContains(info, "Waiting for payment protocols thread"));
    QVERIFY(caughtMessages(catcher, LogLevel::Error).isEmpty());
    QCOMPARE(deathThreads.size(), 8);
    for (QThread *thread : qAsConst(deathThreads))
        QCOMPARE(thread, protocols);
    QVERIFY(!Payment::m_pInstance);
}

void TestPayment::destructionDisablesFirstAndStopsReception()
{
    auto payment = std::make_unique<Payment>();
    QVERIFY(payment->setInterfaceType(HardwareInterface::TypeInProcessSimulator, QString()));
    payment->setFreeVend(false);
    payment->onMachineLeftInitState();
    QStringList disabled;
    for (AbstractPaymentDevice *device : payment->devices()) {
        QVERIFY(device->paymentEnabled());
        connect(device, &AbstractPaymentDevice::enabledChanged, this, [&disabled, device] {
            if (!device->paymentEnabled())
                disabled << device->deviceName;
        });
    }
    // The audit device leaves operation once it is disabled, as its protocol would take it out.
    AuditDevice *const audit = payment->auditDevice();
    audit->setOperational(true);
    connect(audit, &AbstractPaymentDevice::enabledChanged, this, [audit] {
        if (!audit->paymentEnabled())
            audit->setOperational(false);
    });
    InterfaceManager *const manager = payment->interfaceManager();
    QVERIFY(onThreadOf<bool>(manager, [manager] { return manager->startReception(); }));
    QVERIFY(manager->isReceptionStarted());
    QStringList names;
    for (AbstractPaymentDevice *device : payment->devices())
        names << device->deviceName;

    LogLineCatcher catcher;
    payment.reset();
    QCOMPARE(disabled, names);
    QStringList const info = trimmedMessages(catcher, LogLevel::Info);
    QVERIFY(!anyContains(info, "Waiting until device"));
    QStringList const warnings = trimmedMessages(catcher, LogLevel::Warning);
    QCOMPARE(warnings.filter("Reception is still active, stopping it !").size(), 1);
    // In the order of the destruction: the wait is over before reception stops.
    QStringList const steps { "No more devices are operational", "Reception is still active",
        "Waiting for payment protocols thread" };
    QStringList order;
    for (LogLineCatcher::Line const &line : catcher.lines) {
        for (QString const &step : steps) {
            if (line.message.contains(step))
                order << step;
        }
    }
    QCOMPARE(order, steps);
    QVERIFY(!Payment::m_pInstance);
}

void TestPayment::destructionBound()
{
    Payment::setDestructionWaitLimitMs(300);
    auto payment = std::make_unique<Payment>();
    payment->billValidatorDevice()->setOperational(true);
    LogLineCatcher catcher;
    QElapsedTimer timer;
    timer.start();
    payment.reset();
    QVERIFY(timer.elapsed() >= 300);
    QVERIFY(timer.elapsed() < 5000);
    QStringList const errors = trimmedMessages(catcher, LogLevel::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains("BA (BillValidatorDevice)"), qPrintable(errors.first()));
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Info), "Waiting for payment protocols thread"));
    QVERIFY(!Payment::m_pInstance);
}

// Reports on the standard error where an object went.
static void reportDeletion(QObject *object, char const *what)
{
    QObject::connect(object, &QObject::destroyed, [what] {
        std::fprintf(stderr, "%s deleted on %s\n", what, qPrintable(QThread::currentThread()->objectName()));
    });
}

// A payment object with its changer master on the simulated line, held until the program's end.
static void keepPaymentPastTheApplication()
{
    PaymentCreator::setInterfaceManagerFactory([] {
        auto *const manager = new InterfaceManager;
        reportDeletion(manager, "manager");
        return manager;
    });
    PaymentCreator::setProtocolFactory(Payment::ProtocolTypeMdbChangeGiver, [](AbstractPaymentDevice *device) {
        auto *const protocol = new PaymentProtocol_ChangeGiver(*static_cast<ChangeGiverDevice *>(device));
        reportDeletion(protocol, "protocol");
        return protocol;
    });
    // Made before its holder registers its end: the log's own statics, first used here, outlive it.
    static std::unique_ptr<Payment> const payment = std::make_unique<Payment>();
    payment->setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbChangeGiver, 0);
    payment->setGeneralProtocol(Payment::GeneralProtocolMdb);
    QTest::qWait(200);
}

// The cases that end the process, each in a child copy of this program.
static void endProcess(QString const &which)
{
    if (which == QLatin1String("afterApplication")) {
        keepPaymentPastTheApplication();
        return;
    }
    if (which == QLatin1String("manager"))
        PaymentCreator::setInterfaceManagerFactory([]() -> InterfaceManager * { return nullptr; });
    auto *payment = new Payment;
    if (which == QLatin1String("second"))
        new Payment;
    else if (which == QLatin1String("cashless2"))
        payment->addProtocolType(Payment::ProtocolTypeMdbCashless, 2);
    else if (which == QLatin1String("hiProtocol"))
        payment->addProtocolType(Payment::ProtocolTypeHi, 0);
    else if (which == QLatin1String("hiExtension"))
        payment->connectExtensionProtocol(new ExtensionStub(Payment::ProtocolTypeHi));
    else if (which == QLatin1String("otherExtension"))
        payment->connectExtensionProtocol(new ExtensionStub(Payment::ProtocolTypeCciCsi));
}

ZT_DEATH_TEST_MAIN(TestPayment, endProcess)

#include "tst_payment.moc"
