/*
 * Runs the bridge on a machine of the Tamber model and checks its simulated devices, its accessors
 * and the switching of groups. One environment serves all tests, with no reset between them, so
 * the tests that change the group finish by loading the first one again. Accessors come from the
 * factories of the shared bridge, and loading or unloading a group is what turns the model's own
 * service on or off.
 */
#include "BridgeTestEnvironment.h"
#include "ConsoleCapture.h"

#include "HardwareEnvironment.h"
#include "bridge/Bridge.h"
#include "bridge/connectivity/Management.h"
#include "bridge/misc/Crypt.h"
#include "configuration/Configuration.h"
#include "cupsensor/AbstractCupSensor.h"
#include "kio/connectivity/Management.h"
#include "kio/misc/Crypt.h"
#include "kio/misc/Events.h"
#include "payment/Payment.h"
#include "payment/interface/PaymentInterfaceSimulator.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The bridge on a Tamber machine: the same environment as on the default model, with the model's own
// hardware environment underneath.
class TestBridgeTamber : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void environmentOfTheModel();
    void factoriesAnswerAsOnEveryModel();
    void groupSwitches();
    void tamberSwitch();

private:
    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

void TestBridgeTamber::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>(HardwareEnvironment::Tamber);
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
}

void TestBridgeTamber::cleanupTestCase()
{
    QStringList const qmlWarnings = m_environment->gui().qmlWarnings().filter(QRegularExpression("qrc:|\\.qml"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    m_environment.reset();
}

void TestBridgeTamber::environmentOfTheModel()
{
    QCOMPARE(m_environment->gui().environment()->machineModel(), HardwareEnvironment::Tamber);
    QVERIFY(m_environment->gui().configuration());
    // The cast gives null for any other interface, so this fails unless payment is simulated.
    QVERIFY(qobject_cast<PaymentInterfaceSimulator *>(m_environment->payment()->currentInterface()));
    QVERIFY(m_environment->cupSensor());
    QCOMPARE(m_environment->cupSensor()->cupSensorType(), AbstractCupSensor::CupSensorTypeSimulated);
    QVERIFY(m_environment->setCupPresent(true));
    // Leaves the simulated sensor without a cup for the tests that follow.
    QVERIFY(m_environment->setCupPresent(false));
}

void TestBridgeTamber::factoriesAnswerAsOnEveryModel()
{
    kio::misc::Factory &misc = *m_environment->bridge().miscFactory;
    QObject parent;
    // The null pointer is passed for its static type, which tells the factory which accessor is
    // meant.
    QVERIFY(misc.hasImp(static_cast<kio::misc::Crypt *>(nullptr)));
    kio::misc::Crypt *const crypt = misc.createImp(static_cast<kio::misc::Crypt *>(nullptr), &parent);
    QVERIFY(qobject_cast<bridge::misc::Crypt *>(crypt));
    // The same key is used both ways, so the round trip must give back the original bytes.
    kio::misc::Crypt::Key const key(0x0123456789abcdefull);
    QCOMPARE(
        crypt->decrypt(key, crypt->encrypt(key, QByteArrayLiteral("on a Tamber"))), QByteArrayLiteral("on a Tamber"));

    // No accessor on any model: null and the critical line in the program log.
    ConsoleCapture console;
    // Both calls run under the capture but one line is expected in total: asking with hasImp()
    // must not log, only the failed creation does.
    QVERIFY(!misc.hasImp(static_cast<kio::misc::Events *>(nullptr)));
    QVERIFY(!misc.createImp(static_cast<kio::misc::Events *>(nullptr), &parent));
    QStringList const lines
        = console.text()
              .split(QLatin1Char('\n'))
              .filter(QStringLiteral(
                  "ConcreteAccessor = kio::misc::Events; AccessorBase = kio::misc::Events] Cannot instanciate "
                  "accessor: not implemented on this machine"));
    // The filter text, spelling included, has to match the program's message exactly, or no line
    // is found.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QLatin1String("| Critical | ")), qPrintable(lines.first()));
}

void TestBridgeTamber::groupSwitches()
{
    QVERIFY(m_environment->loadSecondGroup());
    QVERIFY(m_environment->currentGroupFile().endsWith(QLatin1String("Second.sqlite")));
    // Without a group the file name is empty, not that of the group loaded last.
    QVERIFY(m_environment->unloadGroup());
    QVERIFY(m_environment->currentGroupFile().isEmpty());
    QVERIFY(m_environment->loadFirstGroup());
    QCOMPARE(m_environment->currentGroupFile(), m_environment->firstGroupFile());
}

// The model's own service is switched on with every configuration and off without one.
void TestBridgeTamber::tamberSwitch()
{
    kio::connectivity::Factory &connectivity = *m_environment->bridge().connectivityFactory;
    QObject parent;
    // The accessor is created while no group is loaded, so that it starts switched off and its
    // first change is a known one.
    QVERIFY(m_environment->unloadGroup());
    auto *const management = connectivity.createImp(static_cast<kio::connectivity::Management *>(nullptr), &parent);
    QVERIFY(qobject_cast<bridge::connectivity::Management *>(management));
    QVERIFY(!management->tamberEnabled());
    // Watching starts after the check for off, so the first recorded change has to be on.
    QSignalSpy changed(management, &kio::connectivity::Management::tamberEnabledChanged);
    QVERIFY(m_environment->loadFirstGroup());
    QVERIFY(management->tamberEnabled());
    QVERIFY(m_environment->loadSecondGroup());
    QVERIFY(m_environment->unloadGroup());
    QVERIFY(!management->tamberEnabled());
    // On, then off and on again around the group switch, off at the end: each report a change.
    QVERIFY(changed.count() >= 2);
    // The argument alternates from true at index 0. Both true, false and true, false, true, false
    // pass, and the even count makes the last one false.
    for (int i = 0; i < changed.count(); ++i)
        QCOMPARE(changed.at(i).at(0).toBool(), i % 2 == 0);
    QCOMPARE(changed.count() % 2, 0);
    QVERIFY(m_environment->loadFirstGroup());
    // A new accessor must know the current state at once, without having seen the change.
    QVERIFY(connectivity.createImp(static_cast<kio::connectivity::Management *>(nullptr), &parent)->tamberEnabled());
}

QTEST_MAIN(TestBridgeTamber)
#include "tst_bridgetamber.moc"
