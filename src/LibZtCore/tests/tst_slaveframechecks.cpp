/*
 * Hands bad frames straight to the message handler of five slave components and checks that each
 * logs the expected error exactly once. droppedFrames_data() crosses the components with three
 * kinds of frame, giving 15 rows, and droppedFrames() builds the component named by the row, calls
 * its handler and searches the log. The core environment and the open link are shared by all rows,
 * while the component is new in each, so traffic started by one row can still be under way in the
 * next.
 */
#include "LogCatcher.h"
#include "SlaveLink.h"
#include "TestCoreEnvironment.h"

#include "multimachines/DataTransmissionManager.h"
#include "multimachines/EVADTSEventsManager.h"
#include "multimachines/RemoteDisplay.h"
#include "multimachines/RemoteRqSetupManager.h"
#include "multimachines/RemoteTemperatureManager.h"

#include "LogLevel.h"

#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"

#include <QTest>

#include <memory>

using namespace MultiMachines;

namespace {

constexpr int SlaveAddress = 1314;

} // namespace

// Every slave component drops a frame that is missing, of another CAN command or undecodable, with its line.
class TestSlaveFrameChecks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void droppedFrames_data();
    void droppedFrames();

private:
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<SlaveLink> m_link;
};

void TestSlaveFrameChecks::initTestCase()
{
    CoreEnvironmentOptions options;
    options.createModules = false;
    m_core = std::make_unique<CoreEnvironmentFixture>(options);
    m_link = std::make_unique<SlaveLink>();
    m_link->addSlave(SlaveAddress);
    QVERIFY(m_link->open());
}

void TestSlaveFrameChecks::cleanupTestCase()
{
    // The link is closed down before the core environment it was created in.
    m_link.reset();
    m_core.reset();
}

void TestSlaveFrameChecks::droppedFrames_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QSharedPointer<const CanMessage>>("frame");
    QTest::addColumn<QString>("line");

    // A null pointer, for the row in which the handler gets no frame at all.
    QSharedPointer<const CanMessage> const none;
    // Only the command differs from what the components accept; the handler has to turn the frame
    // down for that and not for its content.
    QSharedPointer<const CanMessage> const foreign(
        new CanMessage(SlaveAddress, CanZt::BatteryCommand + 1, QByteArray(4, '\0')));
    // Two bytes: not even the length word and the sub-command.
    QSharedPointer<const CanMessage> const shortFrame(
        new CanMessage(SlaveAddress, CanZt::BatteryCommand, QByteArray(2, '\0')));
    QString const foreignError = QStringLiteral("Received a message which should not have been received");
    QString const foreignAssertion = QStringLiteral(
        "ASSERT failure: Received a message which should not have been received (not a CanZt::BatteryCommand)");

    struct Row
    {
        char const *name;
        // True for the components that report a foreign command through an assertion, whose logged
        // text has a prefix and a suffix around the plain message.
        bool assertion;
    };
    // The name serves twice, as part of the row's title and as the key by which droppedFrames()
    // picks the class, so the two lists must agree.
    for (Row const &row : { Row { "data transmission", false }, Row { "audit events", false },
             Row { "setup transfer", true }, Row { "temperature", true }, Row { "display", true } }) {
        QTest::addRow("%s, no frame", row.name) << row.name << none << "NULL message received";
        QTest::addRow("%s, another command", row.name)
            << row.name << foreign << (row.assertion ? foreignAssertion : foreignError);
        QTest::addRow("%s, undecodable", row.name) << row.name << shortFrame << "Failed to decode received message";
    }
}

void TestSlaveFrameChecks::droppedFrames()
{
    QFETCH(QString, component);
    QFETCH(QSharedPointer<const CanMessage>, frame);
    QFETCH(QString, line);

    std::unique_ptr<QObject> pComponent;
    if (component == QLatin1String("data transmission")) {
        auto pTransfer = std::make_unique<DataTransmissionManager>(CanZt::ChannelFirstSlaveMachine);
        // The address has to be set before the request, which goes to that machine. The macro
        // evaluates requestData() repeatedly until it returns true, so a refusal while the line is
        // still occupied only delays the row.
        pTransfer->setRemoteMachineAddress(SlaveAddress);
        // A transfer under way, so that frames are read at all (once the last row's request is answered).
        QTRY_VERIFY_WITH_TIMEOUT(pTransfer->requestData(SendStatistics), 20000);
        pComponent = std::move(pTransfer);
    } else if (component == QLatin1String("audit events")) {
        pComponent = std::make_unique<EVADTSEventsManager>(CanZt::ChannelFirstSlaveMachine);
    } else if (component == QLatin1String("setup transfer")) {
        pComponent = std::make_unique<RemoteRqSetupManager>(CanZt::ChannelFirstSlaveMachine);
    } else if (component == QLatin1String("temperature")) {
        pComponent = std::make_unique<RemoteTemperatureManager>(CanZt::ChannelFirstSlaveMachine);
    } else {
        // Any name not matched above ends up here, so a new component needs its own branch or it
        // would silently be tested as the display.
        pComponent = std::make_unique<RemoteDisplay>(CanZt::ChannelFirstSlaveMachine);
    }

    // Started after the component is set up, so lines logged during construction or by the data
    // request do not count.
    LogCatcher log;
    // As the component's dispatch rule hands it a frame.
    QVERIFY(QMetaObject::invokeMethod(
        pComponent.get(), "onMessageReceived", Qt::DirectConnection, Q_ARG(QSharedPointer<const CanMessage>, frame)));
    // The direct call has finished by now, so the log can be checked without waiting. Exactly one
    // match is required: a second line would mean that the handler went on after dropping the
    // frame.
    QVERIFY2(log.count(line, LogLevel::Error) == 1, qPrintable(log.messages().join('\n')));
    if (line.startsWith(QLatin1String("ASSERT"))) {
        // The assertion names the component's own source file.
        QString const file = QString::fromLatin1(pComponent->metaObject()->className()).section("::", -1) + ".cpp";
        // Taking the part after the last "::" strips the namespace, so
        // MultiMachines::RemoteDisplay is looked up as RemoteDisplay.cpp. Renaming a class without
        // its source file breaks this check.
        QVERIFY2(log.count(file, LogLevel::Error) == 1, qPrintable(log.messages().join('\n')));
    } else {
        // The line carries the component's own handler's signature.
        QString const handler
            = QString::fromLatin1(pComponent->metaObject()->className()).section("::", -1) + "::onMessageReceived(";
        QVERIFY2(log.count(handler, LogLevel::Error) == 1, qPrintable(log.messages().join('\n')));
    }
}

QTEST_GUILESS_MAIN(TestSlaveFrameChecks)
#include "tst_slaveframechecks.moc"
