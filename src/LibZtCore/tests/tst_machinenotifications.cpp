/*
 * Puts a Machine through its notification list, troubleshooting catalogue, warnings and sounds,
 * and checks what comes out. Each test builds its own Hub, which owns the core environment and
 * hands out the machine, so no list or count carries over from one test to the next. Results are
 * read from the machine's lists, from log lines gathered by a LogCatcher and from the buzzer
 * switches that the Hub's controller records with their times. Removed objects are deleted through
 * posted events, so a test that checks destruction has to deliver those events itself.
 */
#include "LogCatcher.h"
#include "RecordingOutputController.h"
#include "TestCoreEnvironment.h"

#include "machine/Machine.h"
#include "machine/Notification.h"

#include "HardwareEnvironment.h"
#include "LogLevel.h"
#include "Path.h"

#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using F = FailureCommonList;

namespace {

// The recorded output and the gpio directory made by the Hub have to name the same pin, so both
// take it from here.
constexpr int BuzzerGpio = 21;

// A machine whose buzzer switches are recorded.
class Hub
{
public:
    Hub()
    {
        auto settings = std::make_unique<TestCoreSettings>();
        // The assignment keeps a raw, non-owning pointer for the tests and returns the same
        // controller to the caller. The lambda holds the Hub's address, so a Hub must not be
        // moved. It is set before the settings are moved into the fixture.
        settings->controllerFactory = [this] {
            return controller = new RecordingOutputController({ { HardwareEnvironment::OutputBuzzer, BuzzerGpio } });
        };
        CoreEnvironmentOptions options;
        options.coreModules = CoreEnvironment::MachineModule;
        options.platform = HardwareEnvironment::PlatformBoard;
        fixture = std::make_unique<CoreEnvironmentFixture>(options, std::move(settings));
        // gpioPath() is joined without a separator, giving a last part of gpio21. mkpath() also
        // creates missing parents and succeeds when the directory exists.
        QDir().mkpath(Path::instance()->gpioPath() + QStringLiteral("gpio%1").arg(BuzzerGpio));
    }

    Machine *machine() const { return fixture->environment()->machine(); }
    // Keeps list order and duplicates, so comparing the result checks both.
    QStringList titles() const
    {
        QStringList result;
        for (Notification *notification : machine()->notificationList())
            result << notification->title();
        return result;
    }

    // Null until the factory has run; the tests that read switches verify it first.
    RecordingOutputController *controller = nullptr;
    std::unique_ptr<CoreEnvironmentFixture> fixture;
};

// Delivers pending deleteLater() requests at once, for all receivers of this thread. The tests run
// no event loop between their steps, so without this call the removed objects would still be alive
// when checked.
void deletePosted() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

class TestMachineNotifications : public QObject
{
    Q_OBJECT

private slots:
    void failureNotifications();
    void addAndDelete();
    void troubleshootingCatalogue();
    void solidWasteWarning();
    void safetySwitchWarning();
    void safetySwitchChangingTooQuicklyWarns();
    void exportTones_data();
    void exportTones();
};

// One notification per activation, typed by the blocking flag; clearing removes only the first of its id.
void TestMachineNotifications::failureNotifications()
{
    Hub hub;
    Machine *machine = hub.machine();
    Failure *water = machine->failure(F::FailureEmptyWater);
    Failure *tray = machine->failure(F::FailureDripTrayFull);
    // A warning beside the blocking one.
    tray->setIsBlocker(false);
    QSignalSpy changes(machine, &Machine::notificationsChanged);

    water->setIsActive(true);
    // Repeated while already active: no second entry and no signal, so three calls leave two
    // titles and two changes.
    water->setIsActive(true);
    tray->setIsActive(true);
    QCOMPARE(hub.titles(), (QStringList { "No water", "Drip Tray full" }));
    QCOMPARE(changes.count(), 2);
    // A copy of the list: made.at(0) still names the water entry after the machine has dropped it,
    // though the pointer is usable only until the posted delete is delivered.
    QList<Notification *> const made = machine->notificationList();
    QCOMPARE(made.at(0)->type(), Notification::Error);
    QCOMPARE(made.at(1)->type(), Notification::Warning);
    QCOMPARE(made.at(0)->failureID(), int(F::FailureEmptyWater));
    QCOMPARE(made.at(1)->failureID(), int(F::FailureDripTrayFull));
    QVERIFY(made.at(0)->message().isEmpty());
    QCOMPARE(made.at(0)->parent(), machine);
    // The value depends on when the test runs, so just its shape is compared.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"))
                .match(made.at(0)->dateTime())
                .hasMatch());

    // A hand-added notification of the same failure stays when the failure clears.
    machine->addNotification(
        QStringLiteral("Check the water tap"), QStringLiteral("tap"), Notification::Info, F::FailureEmptyWater);
    // Becomes null when the object is destroyed, which tells leaving the list (at once) from
    // destruction (after deletePosted()).
    QPointer<Notification> const first = made.at(0);
    water->setIsActive(false);
    QCOMPARE(hub.titles(), (QStringList { "Drip Tray full", "Check the water tap" }));
    deletePosted();
    QVERIFY(first.isNull());
    // Cleared again (through a new activation), the next one of the id goes.
    water->setIsActive(true);
    // The list now holds the tray entry, the hand-added one and a new "No water". The hand-added
    // one is the first with this id, so it goes and the newer one stays.
    water->setIsActive(false);
    QCOMPARE(hub.titles(), (QStringList { "Drip Tray full", "No water" }));
    // The water entry outlives this although its failure is inactive: one clearing takes one
    // entry, and two had been left.
    tray->setIsActive(false);
    QCOMPARE(hub.titles(), (QStringList { "No water" }));
}

void TestMachineNotifications::addAndDelete()
{
    Hub hub;
    Machine *machine = hub.machine();
    QSignalSpy changes(machine, &Machine::notificationsChanged);
    // The list is still empty, yet the change is announced; a listener can't take the signal as
    // proof that something was removed.
    machine->deleteAllNotifications();
    QCOMPARE(changes.count(), 1);

    auto *shared = new Notification(machine);
    shared->setTitle(QStringLiteral("Twice"));
    machine->addNotification(shared);
    machine->addNotification(QStringLiteral("Other"), QString(), Notification::Critical, 4000);
    machine->addNotification(shared);
    QCOMPARE(hub.titles(), (QStringList { "Twice", "Other", "Twice" }));
    QPointer<Notification> watched = shared;
    // Both "Twice" entries are the same object, so one call has to drop both. An entry left behind
    // would point to a deleted object after deletePosted().
    machine->deleteNotification(shared);
    QCOMPARE(hub.titles(), (QStringList { "Other" }));
    deletePosted();
    QVERIFY(watched.isNull());

    watched = machine->notificationList().first();
    QCOMPARE(watched->type(), Notification::Critical);
    changes.clear();
    machine->deleteAllNotifications();
    QCOMPARE(changes.count(), 1);
    QVERIFY(machine->notificationList().isEmpty());
    deletePosted();
    QVERIFY(watched.isNull());
}

void TestMachineNotifications::troubleshootingCatalogue()
{
    Hub hub;
    Machine *machine = hub.machine();
    Failure *water = machine->failure(F::FailureEmptyWater);
    Failure *tray = machine->failure(F::FailureDripTrayFull);
    // The table's water hint comes first.
    QList<Troubleshooting *> const table = machine->troubleshootings();
    // On a new machine the water failure holds the whole table, so the counts below are given
    // relative to the table's size and survive a longer table.
    QCOMPARE(water->troubleshootings(), table);

    Troubleshooting *tap = machine->addTroubleshooting(
        F::FailureEmptyWater, QStringLiteral("Tap"), QStringLiteral("Open the tap"), QStringLiteral("tap.gif"));
    QCOMPARE(tap->parent(), machine);
    QCOMPARE(tap->description(), QStringLiteral("Open the tap"));
    // Read the way QML reads a list property: count and at are functions stored in the list that
    // take its own address, so it needs a named variable.
    auto firstList = water->troubleshootingList();
    QCOMPARE(firstList.count(&firstList), table.size() + 1);
    // Added without a failure: it enters the catalogue but belongs to no failure until it is
    // attached below.
    Troubleshooting *power = machine->addTroubleshooting(QStringLiteral("Power"), QString(), QString());
    QCOMPARE(machine->troubleshootings(), table + QList<Troubleshooting *>({ tap, power }));

    // The same hint for two failures, and twice for one: one catalogue entry, the failures keep every addition.
    QVERIFY(machine->addTroubleshooting(F::FailureEmptyWater, power));
    QVERIFY(machine->addTroubleshooting(F::FailureDripTrayFull, power));
    QVERIFY(machine->addTroubleshooting(F::FailureDripTrayFull, power));
    QCOMPARE(machine->troubleshootings(), table + QList<Troubleshooting *>({ tap, power }));
    auto waterList = water->troubleshootingList();
    auto trayList = tray->troubleshootingList();
    QCOMPARE(waterList.count(&waterList), table.size() + 2);
    // The table fills 0 to size - 1, tap is at size and power at size + 1.
    QCOMPARE(waterList.at(&waterList, table.size() + 1), power);
    QCOMPARE(trayList.count(&trayList), 2);
}

// The event line only when the warning becomes true.
void TestMachineNotifications::solidWasteWarning()
{
    Hub hub;
    Machine *machine = hub.machine();
    QSignalSpy changes(machine, &Machine::isSolidWasteWarningChanged);
    LogCatcher log;
    QString const line = QStringLiteral("Solid waste is in warning state");
    machine->setIsSolidWasteWarning(true);
    machine->setIsSolidWasteWarning(true);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(log.count(line, LogLevel::Event), 1);
    // first() needs a match, which the count just above has established.
    QVERIFY2(log.messages().filter(line).first().trimmed().startsWith(QStringLiteral("WasteLevel|")),
        qPrintable(log.messages().filter(line).first()));
    machine->setIsSolidWasteWarning(false);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(log.count(line), 1);
    // A second rise logs again, so the line follows each change to true and not just the first
    // one.
    machine->setIsSolidWasteWarning(true);
    QCOMPARE(log.count(line, LogLevel::Event), 2);
    QVERIFY(machine->isSolidWasteWarning());
}

// The switch's own check of its changes reaches the warning.
void TestMachineNotifications::safetySwitchChangingTooQuicklyWarns()
{
    Hub hub;
    Machine *machine = hub.machine();
    LogCatcher log;
    QString const line = QStringLiteral("void Machine::onSafetySwitchWarning() safety switch changed too quickly");
    machine->emulateSafetySwitch(true);
    QCOMPARE(log.count(line, LogLevel::Warning), 0);
    // The first change must pass silently; these two follow it at once and must not.
    machine->emulateSafetySwitch(false);
    machine->emulateSafetySwitch(true);
    QVERIFY(log.count(line, LogLevel::Warning) >= 1);
    machine->soundEmitter()->clear();
}

// exportTones() runs once per row and fetches the columns by name, so the names have to agree. The
// times are lower limits in milliseconds.
void TestMachineNotifications::exportTones_data()
{
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("toneMs");
    QTest::addColumn<int>("pauseMs");
    QTest::newRow("export done") << true << 1000 << 500;
    QTest::newRow("export failed") << false << 500 << 250;
}

// The end of an EVA-DTS export is heard: the first of its three tones and the pause after it.
void TestMachineNotifications::exportTones()
{
    QFETCH(bool, success);
    QFETCH(int, toneMs);
    QFETCH(int, pauseMs);
    Hub hub;
    QVERIFY(hub.controller);
    Machine *machine = hub.machine();
    // Called by name through the meta-object: after a rename this still compiles, but
    // invokeMethod() answers false.
    QVERIFY(QMetaObject::invokeMethod(machine, "onEvadtsExportFinished", Q_ARG(bool, success)));
    // On, off and on again enclose one full tone and one full pause. For a finished export the
    // third switch comes 1000 + 500 ms after the first.
    QVERIFY(hub.controller->waitForSwitches(3, 5000));
    QList<RecordingOutputController::Switch> const switches = hub.controller->switches();
    QVERIFY(switches.at(0).on);
    QVERIFY(!switches.at(1).on);
    QVERIFY(switches.at(2).on);
    qint64 const tone = switches.at(1).nsecs - switches.at(0).nsecs;
    qint64 const pause = switches.at(2).nsecs - switches.at(1).nsecs;
    // Just a lower limit, since a busy system can stretch a tone. The product is formed in 64
    // bits, as an int would overflow from 2148 ms on.
    QVERIFY2(tone >= qint64(toneMs) * 1000000, qPrintable(QString::number(tone)));
    QVERIFY2(pause >= qint64(pauseMs) * 1000000, qPrintable(QString::number(pause)));
    machine->soundEmitter()->clear();
}

// The warning line, the toast of 8 and four tones of 500 ms 500 ms apart.
void TestMachineNotifications::safetySwitchWarning()
{
    Hub hub;
    QVERIFY(hub.controller);
    Machine *machine = hub.machine();
    LogCatcher log;
    QVERIFY(QMetaObject::invokeMethod(machine, "onSafetySwitchWarning"));
    QCOMPARE(log.count(QStringLiteral("void Machine::onSafetySwitchWarning() safety switch changed too quickly"),
                 LogLevel::Warning),
        1);
    QList<QPair<QString, int>> const toasts = hub.fixture->environment()->toasts;
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first().first,
        QStringLiteral(
            "Safety switch changed status too quickly,\nplease restart machine if connectivity doesn't work."));
    QCOMPARE(toasts.first().second, 8);
    // The first tone and the pause after it.
    QVERIFY(hub.controller->waitForSwitches(3, 5000));
    QList<RecordingOutputController::Switch> const switches = hub.controller->switches();
    QVERIFY(switches.at(0).on);
    QVERIFY(!switches.at(1).on);
    QVERIFY(switches.at(2).on);
    QVERIFY(switches.at(1).nsecs - switches.at(0).nsecs >= qint64(500) * 1000000);
    QVERIFY(switches.at(2).nsecs - switches.at(1).nsecs >= qint64(500) * 1000000);
    machine->soundEmitter()->clear();
}

// Runs the slots with a QCoreApplication, without a GUI. The moc output is included after the
// class because the class is declared in this source file.
QTEST_GUILESS_MAIN(TestMachineNotifications)
#include "tst_machinenotifications.moc"
