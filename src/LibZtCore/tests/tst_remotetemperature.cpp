/*
 * Sends temperature reports from a scripted slave over a CAN link and checks the text that
 * RemoteTemperatureManager publishes and how often it signals a change. The link, slave and
 * manager are rebuilt around each test, while the core environment lasts for the whole run.
 * Reports arrive through the event loop, so the tests wait with the QTRY macros before they
 * compare the final text.
 */
#include "LogCatcher.h"
#include "ScriptedSlaveMachine.h"
#include "SlaveLink.h"
#include "TestCoreEnvironment.h"

#include "multimachines/RemoteTemperatureManager.h"

#include "LogLevel.h"

#include "canbus/CanZt.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace MultiMachines;

namespace {

constexpr int SlaveAddress = 1314;
// A second slave on the same link whose address is not given to the manager, so its reports must
// leave the shown temperature alone.
constexpr int OtherAddress = 1313;

} // namespace

// The cold slave's fridge temperature as its reports over the CAN link leave it.
class TestRemoteTemperature : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void reportShapes_data();
    void reportShapes();
    void everyReportIsSignalled();
    void reportsThatChangeNothing();

private:
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<SlaveLink> m_link;
    // Points at the slave held by m_link; cleanup() clears it before the link is destroyed.
    ScriptedSlaveMachine *m_slave = nullptr;
    std::unique_ptr<RemoteTemperatureManager> m_manager;
};

void TestRemoteTemperature::initTestCase()
{
    CoreEnvironmentOptions options;
    options.createModules = false;
    m_core = std::make_unique<CoreEnvironmentFixture>(options);
}

void TestRemoteTemperature::init()
{
    m_link = std::make_unique<SlaveLink>();
    m_slave = &m_link->addSlave(SlaveAddress);
    QVERIFY(m_link->open());
    m_manager = std::make_unique<RemoteTemperatureManager>(CanZt::ChannelSecondSlaveMachine);
    m_manager->setRemoteMachineAddress(SlaveAddress);
    m_manager->connectToCanBus();
}

// The manager goes first, while the link it works over still exists.
void TestRemoteTemperature::cleanup()
{
    m_manager.reset();
    m_slave = nullptr;
    m_link.reset();
}

void TestRemoteTemperature::cleanupTestCase() { m_core.reset(); }

void TestRemoteTemperature::reportShapes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The explicit length 5 keeps both zero bytes in the array; without it the constructor would
    // stop at the first one. The text ends at that zero, so 4.5 remains and the unit follows.
    QTest::newRow("ended by a zero byte") << QByteArray("4.5\0\0", 5) << QString::fromUtf8("4.5 °C");
    QTest::newRow("five text bytes") << QByteArray("-12.5") << QString::fromUtf8("-12.5 °C");
    // The literal is split because "\012" would be read as one octal escape. The five bytes are a
    // zero and then 12.5, so the text before the unit is empty and the result is a space and the
    // unit.
    QTest::newRow("a zero first") << QByteArray("\0"
                                                "12.5",
        5) << QString::fromUtf8(" °C");
    // Split so that the hex escape does not swallow the digit 3. The byte b1 is the plus-minus
    // sign in Latin-1, but would be invalid on its own as UTF-8.
    QTest::newRow("Latin-1 bytes") << QByteArray("\xb1"
                                                 "3.0\0",
        5) << QString::fromUtf8("±3.0 °C");
}

void TestRemoteTemperature::reportShapes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // Before the first report the text is wholly empty, without even the unit, which tells it
    // apart from the report that starts with a zero.
    QCOMPARE(m_manager->fridgeTemperature(), QString());
    QSignalSpy changed(m_manager.get(), &RemoteTemperatureManager::fridgeTemperatureChanged);
    m_slave->sendTemperature(bytes);
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(m_manager->fridgeTemperature(), text);
    QCOMPARE(m_manager->property("fridgeTemperature").toString(), text);
}

// An equal report still emits the change signal: two times +04.0 gives a count of 2 although the
// text stays the same.
void TestRemoteTemperature::everyReportIsSignalled()
{
    QSignalSpy changed(m_manager.get(), &RemoteTemperatureManager::fridgeTemperatureChanged);
    m_slave->sendTemperature("+04.0");
    m_slave->sendTemperature("+04.0");
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(m_manager->fridgeTemperature(), QString::fromUtf8("+04.0 °C"));
}

void TestRemoteTemperature::reportsThatChangeNothing()
{
    ScriptedSlaveMachine &other = m_link->addSlave(OtherAddress);
    QSignalSpy changed(m_manager.get(), &RemoteTemperatureManager::fridgeTemperatureChanged);
    m_slave->sendTemperature("+03.0");
    QTRY_COMPARE(changed.count(), 1);
    LogCatcher log;
    // Four bytes here and six in the next report: both miss the five-byte length and account for
    // the two decode errors awaited below. The other slave's -18.0 has the right length and is
    // ignored without such an error.
    m_slave->sendTemperature("+3.0");
    m_slave->sendTemperature("+03.00");
    other.sendTemperature("-18.0");
    // All of them acknowledged by the master, hence offered to the rules.
    QTRY_COMPARE(m_slave->board().messages(1).size(), 3);
    QTRY_COMPARE(other.board().messages(1).size(), 1);
    QTRY_COMPARE(log.count(QStringLiteral("Failed to decode received message"), LogLevel::Error), 2);
    // Checked after the waits above, when the three later reports have been handled; earlier, an
    // unchanged count would prove nothing.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_manager->fridgeTemperature(), QString::fromUtf8("+03.0 °C"));
}

QTEST_GUILESS_MAIN(TestRemoteTemperature)
#include "tst_remotetemperature.moc"
