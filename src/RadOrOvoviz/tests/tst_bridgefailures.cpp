/*
 * Checks the bridge's failures accessor against the live machine: the failure numbering, the info
 * and active lists it returns, its signals, its remote resets and its cup availability. One
 * environment with a simulated board is built once and shared by the test functions, so whatever a
 * test changes in the failures, the configuration or the loaded group is carried into the next one
 * unless it is put back. A test normally builds its own accessor, changes failures on the machine
 * or on the failure object, and compares the accessor's answers with the machine, the log and, for
 * resets, the database files. init() brings the first group back and cleanup() switches off the
 * failures listed in m_touched.
 */
#include "BridgeTestEnvironment.h"
#include "LogCatcher.h"
#include "SqliteShell.h"

#include "LogLevel.h"
#include "bridge/maintenance/FailureIdConverter.h"
#include "bridge/maintenance/Failures.h"
#include "bridge/maintenance/ResetMessageConverter.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/CanBusNodeFix.h"
#include "erogation/ErogationManager.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "machine/Failure.h"
#include "machine/Machine.h"

#include <QMetaEnum>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <set>
#include <stdexcept>

using kio::maintenance::FailureId;
using Failures = kio::maintenance::Failures;
using Converter = bridge::maintenance::FailureIdConverter;

// Lets these types travel inside a QVariant. The signal spies store arguments that way, and
// everyCoreFailureSignals() reads the identifier back with value<FailureId>().
Q_DECLARE_METATYPE(FailureId)
Q_DECLARE_METATYPE(kio::maintenance::Failures::Notification)
Q_DECLARE_METATYPE(FailureCommonList::FailureID)

// The failures accessor over the machine's own failure table.
class TestBridgeFailures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // Qt Test runs these slots in the order of declaration, with init() and cleanup() around each
    // one and, where a _data slot exists, around each of its rows.
    void numberingEdges();
    void everyInterfaceValue();
    void everyCoreFailureSignals();
    void activeFailuresSkipsUnmapped();
    void failureInfoFields();
    void missingFailureObject();
    void resets_data();
    void resets();
    void resetsWithoutConfiguration();
    void cupsAvailable_data();
    void cupsAvailable();
    void constructorSignals();

private:
    Machine *machine() const { return m_environment->gui().machine(); }
    // Looked up on each call and not kept, because it is null while no group is loaded, as after
    // unloadGroup().
    Configuration *configuration() const { return m_environment->gui().configuration(); }
    // Makes a failure active or not through the machine, as a board report does.
    void setActive(FailureCommonList::FailureID id, bool active)
    {
        machine()->setFailureState(id, active ? 1 : 0, true);
    }

    // Sets the remote-reset switch and stores it with the configuration; the group file's value after it.
    QString storeRemoteSwitch(bool enabled) const
    {
        // The setter alone changes the object in memory; the row in the group file is read back to
        // show that the save reached it. A failed save returns "not saved", which matches neither
        // "0" nor "1", so the caller's comparison fails with a readable text.
        configuration()->generalSettings()->setRemoteResetFailuresEnabled(enabled);
        if (!configuration()->saveGeneralSettings())
            return QStringLiteral("not saved");
        return sqliteshell::run(m_environment->gui().groupFile(),
            QStringLiteral("SELECT remote_reset_failures_enabled FROM Orbix_Settings WHERE id_settings = %1")
                .arg(configuration()->generalSettings()->id()))
            .trimmed();
    }

    std::unique_ptr<BridgeTestEnvironment> m_environment;
    // Failures that cleanup() must switch off again. Tests fill it before they activate anything,
    // so that a check or skip that leaves the test halfway still gets its failures cleared.
    QList<FailureCommonList::FailureID> m_touched;
};

void TestBridgeFailures::initTestCase()
{
    // Registration at run time complements the declarations above: QSignalSpy needs the argument
    // types known by name to record them.
    qRegisterMetaType<FailureId>();
    qRegisterMetaType<kio::maintenance::Failures::Notification>();
    m_environment = std::make_unique<BridgeTestEnvironment>(HardwareEnvironment::NewFenzo, true);
    // A failed check in initTestCase() makes Qt Test skip the test functions, so none of them runs
    // on a half-built environment.
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    // A failure without interface number in the machine's table, as the fresh-milk models have.
    if (!machine()->failure(FailureCommonList::FailureFreshMilkExpired))
        QVERIFY(
            machine()->addFailure(FailureCommonList::FailureFreshMilkExpired, QStringLiteral("Fresh milk expired")));
}

void TestBridgeFailures::init()
{
    // resetsWithoutConfiguration() leaves the group unloaded; without this reload the tests after
    // it would find no configuration.
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    QVERIFY(configuration());
    m_touched.clear();
}

void TestBridgeFailures::cleanup()
{
    // This happens here and not at the end of each test because a failing QVERIFY or QCOMPARE
    // returns from the test function at once, while cleanup() still runs. The object is cleared
    // directly and the state is then also reported through the machine.
    for (FailureCommonList::FailureID const id : m_touched) {
        if (Failure *const failure = machine()->failure(id))
            failure->setIsActive(false);
        machine()->setFailureState(id, 0, true);
    }
    // The configuration is null here after the test that unloads the group.
    if (configuration())
        configuration()->generalSettings()->setRemoteResetFailuresEnabled(false);
}

void TestBridgeFailures::cleanupTestCase()
{
    // Only messages that name a QML source count, so unrelated warnings do not fail the run.
    QStringList const qmlWarnings = m_environment->gui().qmlWarnings().filter(QRegularExpression("qrc:|\\.qml"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    m_environment.reset();
}

void TestBridgeFailures::numberingEdges()
{
    // The interface numbering does not follow the core's.
    QCOMPARE(Converter::toInternalOrThrow(FailureId(75)), FailureCommonList::FailureEmptyWater);
    QCOMPARE(int(FailureCommonList::FailureEmptyWater), 32768);
    QCOMPARE(Converter::toInternalOrThrow(FailureId(0)), FailureCommonList::FailureActuatorBoard);
    // 335 values ending at 334 is the count of 0 to 334 inclusive. The loops in
    // everyInterfaceValue() and missingFailureObject() walk exactly that range with
    // toInternalOrThrow(), which would throw at a gap.
    QCOMPARE(int(Converter::convertibleExternalValues().size()), 335);
    QCOMPARE(int(*Converter::convertibleExternalValues().rbegin()), 334);
    QCOMPARE(int(Converter::convertibleInternalValues().size()), 335);
    using Reset = bridge::maintenance::ResetMessageConverter;
    QCOMPARE(Reset::toExternalOrThrow(Machine::ShowNothing), Failures::ResetMessage::ShowNothing);
    QCOMPARE(int(Reset::toExternalOrThrow(Machine::ShowNothing)), 3);
    // The number 2 has no core message, so the optional conversion comes back empty. The reset
    // answers expected further down are 0, 1 and 3.
    QVERIFY(!Reset::toInternalOpt(Failures::ResetMessage(2)));
    bridge::maintenance::Failures failures(nullptr);
    // Numbers just outside the range, 335 and -1, throw. That differs from a valid number whose
    // failure the machine lacks, which gives an empty info and a logged error.
    QVERIFY_EXCEPTION_THROWN(failures.failureInfo(FailureId(335)), std::invalid_argument);
    QVERIFY_EXCEPTION_THROWN(failures.failureActive(FailureId(-1)), std::invalid_argument);
}

void TestBridgeFailures::everyInterfaceValue()
{
    bridge::maintenance::Failures failures(nullptr);
    for (int value = 0; value <= 334; ++value) {
        FailureCommonList::FailureID const coreId = Converter::toInternalOrThrow(FailureId(value));
        Failure const *const failure = machine()->failure(coreId);
        // A new catcher on each pass, so that the error looked for below belongs to this value and
        // not to an earlier one.
        LogCatcher catcher;
        Failures::FailureInfo const info = failures.failureInfo(FailureId(value));
        // A missing object is no exception for the caller: the info is empty, the failure counts
        // as inactive, and the log names the core number, not the interface number.
        if (!failure) {
            QVERIFY(info.name.isEmpty());
            QVERIFY(!failures.failureActive(FailureId(value)));
            QVERIFY(catcher.contains(QString::number(int(coreId)), LogLevel::Error));
            continue;
        }
        QCOMPARE(info.name, failure->name());
        QCOMPARE(info.blocking, failure->isBlocker());
        QCOMPARE(info.resettable, failure->isResettable());
        QCOMPARE(info.resetAtStart, failure->isResetAtStart());
        QCOMPARE(info.solvedByUser, failure->isSolveByUser());
        // The accessor leaves the time unset even when the failure object exists, so a reader of
        // the info must expect a null dateTime.
        QVERIFY(info.dateTime.isNull());
        QVERIFY(info.translations.size() <= 1);
        QCOMPARE(failures.failureActive(FailureId(value)), failure->isActive());
    }
}

void TestBridgeFailures::everyCoreFailureSignals()
{
    bridge::maintenance::Failures failures(nullptr);
    QSignalSpy activity(&failures, &Failures::failureActivityChanged);
    QList<Failures::Notification> telemetry;
    connect(&failures, &Failures::telemetryNotification, this,
        [&telemetry](Failures::Notification const &notification) { telemetry.append(notification); });
    int unmapped = 0;
    for (Failure *const failure : machine()->failures()) {
        // The counts below need a failure that starts inactive, so that switching it on and off
        // makes two real changes.
        if (failure->isActive())
            continue;
        auto const id = Converter::toExternalOpt(failure->id());
        unmapped += id ? 0 : 1;
        // Both records are emptied for each failure; otherwise signals from the previous pass
        // would be counted here.
        activity.clear();
        telemetry.clear();
        // One change to active and one back, each of which must give one activity signal: hence
        // the expected two.
        failure->setIsActive(true);
        failure->setIsActive(false);
        // A failure without interface number must stay silent on both signals, since there is no
        // identifier to send with them.
        if (!id) {
            QCOMPARE(activity.count(), 0);
            QCOMPARE(telemetry.count(), 0);
            continue;
        }
        // Other failures may follow this one; only its own signals count.
        int own = 0;
        for (QList<QVariant> const &arguments : activity)
            own += arguments.at(0).value<FailureId>() == *id ? 1 : 0;
        QVERIFY2(own == 2, qPrintable(failure->name()));
        QList<Failures::Notification> notifications;
        for (Failures::Notification const &notification : telemetry) {
            if (notification.id == *id)
                notifications.append(notification);
        }
        // Telemetry depends on evadtsName(), and the test is for null, not for empty: a name that
        // is empty but not null still expects both notifications. A null name expects none,
        // although the two activity signals are still due.
        bool const reported = !failure->evadtsName().isNull();
        QCOMPARE(notifications.size(), reported ? 2 : 0);
        if (reported) {
            // The order matters: the first notification reports the activation with the failure's
            // details, the second its end.
            QVERIFY(notifications.at(0).active);
            QCOMPARE(notifications.at(0).info.name, failure->name());
            QCOMPARE(notifications.at(0).userDefined1, failure->userData1());
            QCOMPARE(notifications.at(0).userDefined2, failure->userData2());
            QVERIFY(!notifications.at(1).active);
        }
    }
    // An upper bound and not an equality, because the machine's table may hold only some of the
    // unmapped failures and those already active were passed over.
    QVERIFY(unmapped <= 26);
    // The 26 core identifiers without interface number.
    std::set<FailureCommonList::FailureID> const excluded { FailureCommonList::FailureActiveSurveillanceWarningBlocking,
        FailureCommonList::FailureBoilerSolubleLeakage, FailureCommonList::FailureBoilerSolubleSwitch,
        FailureCommonList::FailureBoilerSolubleFillingTimeOut, FailureCommonList::FailureFreshMilkEmptySteam,
        FailureCommonList::FailureFreshMilkLowTemperature, FailureCommonList::FailureFreshMilkDetectorBoilerSteam,
        FailureCommonList::FailureFreshMilkPumpMilk, FailureCommonList::FailureFreshMilkWaterSensor,
        FailureCommonList::FailureFreshMilkFridgeTemperature, FailureCommonList::FailureFreshMilkExpired,
        FailureCommonList::FailureFreshMilkEmptyMilk, FailureCommonList::FailureFreshMilkNoCommunication,
        FailureCommonList::FailureCoffeeBellRemoved, FailureCommonList::FailureTopDoorOpened,
        FailureCommonList::FailureWaterExternalTankLow, FailureCommonList::FailureMilk2Level,
        FailureCommonList::FailureMilkMustCleanWarning, FailureCommonList::FailureMilkExpired,
        FailureCommonList::FailureFreshMilkWaitingCleaning, FailureCommonList::FailureFreshMilkExpiredCleaning,
        FailureCommonList::FailureFreshMilkADCWater, FailureCommonList::FailureFreshMilkADCSteam,
        FailureCommonList::FailureFreshMilkADCFridge, FailureCommonList::FailureFreshMilkFailureErogation,
        FailureCommonList::FailureMaxUUID };
    // A set drops duplicates, so an identifier listed twice would show here as 25.
    QCOMPARE(int(excluded.size()), 26);
    for (FailureCommonList::FailureID const id : excluded)
        QVERIFY2(!Converter::toExternalOpt(id), qPrintable(QString::number(int(id))));
    // Every other core identifier has its interface number.
    QMetaEnum const all = QMetaEnum::fromType<FailureCommonList::FailureID>();
    // 361 is the 335 mapped identifiers plus the 26 excluded ones. A key added to the core
    // enumeration fails here until the numbers, and the mapping or the list above, are brought up
    // to date.
    QCOMPARE(all.keyCount(), 361);
    for (int i = 0; i < all.keyCount(); ++i) {
        auto const id = static_cast<FailureCommonList::FailureID>(all.value(i));
        // Checks both directions at once: an identifier has an interface number exactly when it is
        // not in the excluded list.
        QVERIFY2(bool(Converter::toExternalOpt(id)) == !excluded.count(id), all.key(i));
    }
}

void TestBridgeFailures::activeFailuresSkipsUnmapped()
{
    bridge::maintenance::Failures failures(nullptr);
    // The baseline, since failures may already be active on the machine before the test adds its
    // own.
    std::map<FailureId, Failures::FailureInfo> const before = failures.activeFailures();
    // A failure of the machine's table without interface number.
    FailureCommonList::FailureID unmapped = FailureCommonList::FailureMaxUUID;
    for (Failure *const failure : machine()->failures()) {
        if (!Converter::toExternalOpt(failure->id()) && !failure->isActive()) {
            unmapped = failure->id();
            break;
        }
    }
    if (unmapped == FailureCommonList::FailureMaxUUID)
        QSKIP("the machine's table holds no failure without interface number");
    m_touched = { FailureCommonList::FailureDripTrayFull, FailureCommonList::FailureEmptyWater, unmapped };
    for (FailureCommonList::FailureID const id : m_touched) {
        if (!machine()->failure(id))
            QSKIP("the machine's table lacks a failure of the case");
        setActive(id, true);
    }
    // Proves that the unmapped failure really is active; otherwise its absence from the result
    // would show nothing.
    QVERIFY(machine()->failure(unmapped)->isActive());
    // Created after the baseline call, so that only the errors of the one call below are counted.
    LogCatcher catcher;
    std::map<FailureId, Failures::FailureInfo> const active = failures.activeFailures();
    QVERIFY(active.count(*Converter::toExternalOpt(FailureCommonList::FailureDripTrayFull)));
    QVERIFY(active.count(FailureId(75)));
    QCOMPARE(active.at(FailureId(75)).name, machine()->failure(FailureCommonList::FailureEmptyWater)->name());
    // Three failures were switched on but the map grows by two: the unmapped one has no key to be
    // stored under. With 1 entry before, 3 are expected after.
    QCOMPARE(active.size(), before.size() + 2);
    QCOMPARE(
        catcher.count(QStringLiteral("bridge::maintenance::Failures::activeFailures() const"), LogLevel::Error), 1);
    // The one error names the core number of the failure left out, which is the only trace of it
    // the caller's side gets.
    QVERIFY(catcher.contains(QString::number(int(unmapped)), LogLevel::Error));
}

void TestBridgeFailures::failureInfoFields()
{
    bridge::maintenance::Failures failures(nullptr);
    Failure *const failure = machine()->failure(FailureCommonList::FailureEmptyWater);
    QVERIFY(failure);
    Failures::FailureInfo const info = failures.failureInfo(FailureId(75));
    QCOMPARE(info.name, failure->name());
    QVERIFY(info.dateTime.isNull());
    // The current language gives at most one text.
    QVERIFY(info.translations.size() <= 1);
    // A missing text must lead to an absent translation, never to an entry with an empty text.
    for (auto const &translation : info.translations)
        QVERIFY(!translation.text.isEmpty());
}

void TestBridgeFailures::missingFailureObject()
{
    bridge::maintenance::Failures failures(nullptr);
    // Some interface value whose failure the machine's table lacks, when there is one.
    for (int value = 0; value <= 334; ++value) {
        FailureCommonList::FailureID const coreId = Converter::toInternalOrThrow(FailureId(value));
        if (machine()->failure(coreId))
            continue;
        LogCatcher catcher;
        Failures::FailureInfo const info = failures.failureInfo(FailureId(value));
        QVERIFY(info.name.isEmpty() && info.translations.empty() && !info.blocking && !info.resettable
            && !info.resetAtStart && !info.solvedByUser);
        // Counted before failureActive() is called, so that only failureInfo() can have written
        // the error.
        QCOMPARE(catcher.count(QStringLiteral("failureInfo"), LogLevel::Error), 1);
        QVERIFY(!failures.failureActive(FailureId(value)));
        // The first missing failure is enough; the skip below is reached only when the whole range
        // has its objects.
        return;
    }
    QSKIP("every interface failure has its object on this machine");
}

void TestBridgeFailures::resets_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("byUser");
    QTest::addColumn<QList<int>>("active");
    QTest::addColumn<bool>("resettable");
    QTest::addColumn<bool>("userMay");
    // The answer as the interface number of the reset message. In these rows 0 goes with failures
    // that stay active, while 1 and 3 go with failures that were reset; 3 is ShowNothing, as
    // numberingEdges() checks.
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("stillActive");
    // With the bus present, the node's queue already holding all the groups it takes.
    QTest::addColumn<bool>("queueFull");
    // The reset messages go to the simulated board over the bus.
    int const drip = FailureCommonList::FailureDripTrayFull;
    int const sugar = FailureCommonList::FailureSugarAndStirrerModule;
    // Its reset also empties the waste count.
    int const waste = FailureCommonList::FailureWasteSolidFull;
    QTest::newRow("all, reset") << true << false << QList<int> { drip } << true << false << 1 << false << false;
    QTest::newRow("all, waste bin reset")
        << true << false << QList<int> { drip, waste } << true << false << 1 << false << false;
    // The same reset as in the first row, but with the sugar module among the failures the answer
    // changes from 1 to 3.
    QTest::newRow("all, sugar module, nothing to show")
        << true << false << QList<int> { drip, sugar } << true << false << 3 << false << false;
    QTest::newRow("all, nothing qualified")
        << true << false << QList<int> { drip } << false << false << 0 << true << false;
    QTest::newRow("user, reset") << true << true << QList<int> { drip } << true << true << 1 << false << false;
    // The failure is resettable but not by the user, so resetUserFailures() leaves it. The first
    // row has the same two flags and succeeds, because resetAllFailures() does not ask for the
    // user's permission.
    QTest::newRow("user, not the user's") << true << true << QList<int> { drip } << true << false << 0 << true << false;
    QTest::newRow("all, switch off") << false << false << QList<int> { drip } << true << true << 0 << true << false;
    QTest::newRow("user, switch off") << false << true << QList<int> { drip } << true << true << 0 << true << false;
    // The board takes nothing: nothing is reset, in memory or stored, and the waste count stays.
    QTest::newRow("all, send refused") << true << false << QList<int> { drip } << true << false << 0 << true << true;
    QTest::newRow("all, waste bin, send refused")
        << true << false << QList<int> { drip, waste } << true << false << 0 << true << true;
}

void TestBridgeFailures::resets()
{
    QFETCH(bool, enabled);
    QFETCH(bool, byUser);
    QFETCH(QList<int>, active);
    QFETCH(bool, resettable);
    QFETCH(bool, userMay);
    QFETCH(int, expected);
    QFETCH(bool, stillActive);
    QFETCH(bool, queueFull);
    // A count in the bin, which the waste failure's reset empties.
    int const wasteCount = machine()->solidWasteCount();
    // A count other than zero makes it visible whether the reset emptied the bin.
    machine()->setSolidWasteCount(1);
    // A guard, because a failed check returns from the function before any line at its end could
    // restore the count.
    auto const restoreCount = qScopeGuard([this, wasteCount] { machine()->setSolidWasteCount(wasteCount); });
    // Nothing else may qualify.
    for (Failure *const other : machine()->failures()) {
        // Such a failure would be reset as well and could change the answer, so the case is
        // skipped rather than judged on a wrong basis.
        if (other->isActive() && other->isResettable())
            QSKIP("another resettable failure is active");
    }
    QList<Failure *> entries;
    for (int const value : active) {
        Failure *const entry = machine()->failure(static_cast<FailureCommonList::FailureID>(value));
        if (!entry)
            QSKIP("the machine's table lacks a failure of the case");
        entries.append(entry);
    }
    struct Saved
    {
        bool resettable;
        bool userMay;
    };
    QList<Saved> saved;
    // Stored as active in the machine database, as the board's reports leave them.
    QVERIFY(m_environment->openMachineDatabase());
    for (Failure *const entry : entries) {
        saved.append({ entry->isResettable(), entry->canBeResetByUser() });
        entry->setIsResettable(resettable);
        entry->setCanBeResetByUser(userMay);
        // Noted before the activation, so that cleanup() clears the failure even if saving it
        // fails on the next lines.
        m_touched.append(entry->id());
        entry->setIsActive(true);
        // Setting the flag and storing it are separate steps. The row must hold 1 before the
        // reset, or the later look at the file could not tell a refused reset from a completed
        // one.
        QVERIFY(machine()->machineDatabase()->saveFailure(machine(), entry->id()));
    }
    QCOMPARE(storeRemoteSwitch(enabled), enabled ? QStringLiteral("1") : QStringLiteral("0"));
    bridge::maintenance::Failures failures(nullptr);
    // The queue functions used below belong to this node type; with another one the cast gives
    // null and the test stops here.
    auto *const node = qobject_cast<CanBusNodeFix *>(machine()->erogationManager()->canBusNode());
    QVERIFY(node);
    if (queueFull) {
        // Filled in one go: the node sends its first group only once the event loop runs again.
        while (node->queuedGroups() < CanBusNodeFix::MaxQueuedGroups)
            QVERIFY(machine()->erogationManager()->sendMessagesList(
                machine()->erogationProtocol()->createSendCheckWaterLevel()));
    }
    LogCatcher catcher;
    Failures::ResetMessage const answer = byUser ? failures.resetUserFailures() : failures.resetAllFailures();
    if (queueFull) {
        // The queue is exactly as full as before, so the refused reset added nothing. It is then
        // emptied, because groups left in it would make the sends of later rows fail too.
        QCOMPARE(node->queuedGroups(), CanBusNodeFix::MaxQueuedGroups);
        node->removeQueued([](CanProtocolMessage const &) { return true; });
    }
    QCOMPARE(catcher.contains(QStringLiteral("Queue full"), LogLevel::Error), queueFull);
    // The failure text carries the log lines that mention CAN, to show why the board did not take
    // the messages.
    QVERIFY2(int(answer) == expected,
        qPrintable(QString::number(int(answer)) + " " + catcher.messages().filter("CAN").join(" | ")));
    for (Failure *const entry : entries) {
        QCOMPARE(entry->isActive(), stillActive);
        // Read from the file with a separate shell and not through the machine, so that the stored
        // state is checked apart from the one in memory.
        QString const stored = sqliteshell::run(m_environment->machineDatabaseFile(),
            QStringLiteral("SELECT state FROM Failures_State WHERE id_failure = %1").arg(int(entry->id())));
        QCOMPARE(stored.trimmed(), stillActive ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // The bin is emptied only when its own failure was part of a successful reset. Drip tray
    // alone: the count stays 1. Drip tray and waste: 0. Drip tray and waste with a full queue:
    // still 1.
    bool const wasteEmptied = !stillActive && active.contains(int(FailureCommonList::FailureWasteSolidFull));
    QCOMPARE(machine()->solidWasteCount(), wasteEmptied ? 0 : 1);
    // One line for the whole refusal, even in the row with two failures.
    QCOMPARE(catcher.count(QStringLiteral("reset messages refused, failures kept active"), LogLevel::Error),
        queueFull ? 1 : 0);
    // With the switch off the reset is turned down with a warning naming the setting; with it on
    // that warning must not appear.
    QCOMPARE(catcher.contains(QStringLiteral("remoteResetFailuresEnabled"), LogLevel::Warning), !enabled);
    if (!enabled)
        QVERIFY(catcher.contains(
            byUser ? QStringLiteral("resetUserFailures()") : QStringLiteral("resetAllFailures()"), LogLevel::Warning));
    for (int i = 0; i < entries.size(); ++i) {
        entries[i]->setIsResettable(saved[i].resettable);
        entries[i]->setCanBeResetByUser(saved[i].userMay);
    }
}

void TestBridgeFailures::resetsWithoutConfiguration()
{
    Failure *const entry = machine()->failure(FailureCommonList::FailureDripTrayFull);
    QVERIFY(entry);
    m_touched = { FailureCommonList::FailureDripTrayFull };
    setActive(FailureCommonList::FailureDripTrayFull, true);
    bridge::maintenance::Failures failures(nullptr);
    // The failure is activated and the accessor built while the group is still loaded. The
    // accessor therefore has to notice at call time that the configuration is gone.
    QVERIFY(m_environment->unloadGroup());
    LogCatcher catcher;
    QCOMPARE(int(failures.resetAllFailures()), 0);
    QCOMPARE(int(failures.resetUserFailures()), 0);
    QVERIFY(entry->isActive());
    // One warning for each of the two reset calls, both of which answered 0 and left the failure
    // active.
    QCOMPARE(catcher.count(QStringLiteral("remoteResetFailuresEnabled"), LogLevel::Warning), 2);
    QVERIFY(!failures.anyCupsAvailable());
    QVERIFY(catcher.contains(
        QStringLiteral("virtual bool bridge::maintenance::Failures::anyCupsAvailable() const Configuration is not "
                       "loaded. Operation canceled."),
        LogLevel::Warning));
}

void TestBridgeFailures::cupsAvailable_data()
{
    QTest::addColumn<bool>("turret1Error");
    QTest::addColumn<bool>("turret2Error");
    // Says whether turret 2 counts at all. Cups are available when turret 1 is fine, or when the
    // machine is dual and turret 2 is fine. In the second row turret 2 has no error, but without
    // dual the result is still false.
    QTest::addColumn<bool>("dual");
    QTest::addColumn<bool>("expected");
    QTest::newRow("turret 1 fine") << false << true << false << true;
    QTest::newRow("turret 1 out, single") << true << false << false << false;
    QTest::newRow("turret 1 out, turret 2 fine") << true << false << true << true;
    QTest::newRow("both out") << true << true << true << false;
}

void TestBridgeFailures::cupsAvailable()
{
    QFETCH(bool, turret1Error);
    QFETCH(bool, turret2Error);
    QFETCH(bool, dual);
    QFETCH(bool, expected);
    bool const wasDual = configuration()->physicalMachine()->hasDualCup();
    configuration()->physicalMachine()->setHasDualCup(dual);
    m_touched = { FailureCommonList::FailureNoCups7oz, FailureCommonList::FailureVuotoBic2 };
    if (!machine()->failure(FailureCommonList::FailureNoCups7oz)
        || !machine()->failure(FailureCommonList::FailureVuotoBic2))
        QSKIP("the machine's table lacks a cup failure");
    setActive(FailureCommonList::FailureNoCups7oz, turret1Error);
    setActive(FailureCommonList::FailureVuotoBic2, turret2Error);
    // Confirms first that each failure puts its own turret in error: FailureNoCups7oz the first,
    // FailureVuotoBic2 the second. A wrong result further down then points to the accessor.
    QCOMPARE(machine()->isInErrorCupTurret1(), turret1Error);
    QCOMPARE(machine()->isInErrorCupTurret2(), turret2Error);
    bridge::maintenance::Failures failures(nullptr);
    QCOMPARE(failures.anyCupsAvailable(), expected);
    configuration()->physicalMachine()->setHasDualCup(wasDual);
}

void TestBridgeFailures::constructorSignals()
{
    bridge::maintenance::Failures failures(nullptr);
    QSignalSpy cups(&failures, &Failures::cupFailuresChanged);
    QSignalSpy filter(&failures, &Failures::cloggedFilterFailureChanged);
    QSignalSpy list(&failures, &Failures::activeFailureChanged);
    QSignalSpy position(&failures, &Failures::cupPositionOkChanged);
    struct Case
    {
        FailureCommonList::FailureID id;
        // Signals expected for one change of the failure's state; 0 marks a failure that has
        // nothing to do with cups.
        int cupSignals;
    };
    // The 7 oz empty turret is connected twice.
    for (Case const &c :
        { Case { FailureCommonList::FailureNoCups7oz, 2 }, Case { FailureCommonList::FailureNoCups12oz, 1 },
            Case { FailureCommonList::FailureReleaseCup7oz, 1 }, Case { FailureCommonList::FailureNoCups7ozCheck, 1 },
            Case { FailureCommonList::FailureDropCup7oz, 1 }, Case { FailureCommonList::FailureVuotoBic2, 1 },
            Case { FailureCommonList::FailureSgancioBic2, 1 }, Case { FailureCommonList::FailureEmptyWater, 0 } }) {
        Failure *const entry = machine()->failure(c.id);
        if (!entry)
            continue;
        cups.clear();
        // Inverted twice, so the failure ends in the state it started from, whichever that was.
        // Two changes give twice the signals per change: 4 for FailureNoCups7oz, 2 for
        // FailureSgancioBic2, 0 for FailureEmptyWater.
        entry->setIsActive(!entry->isActive());
        entry->setIsActive(!entry->isActive());
        QCOMPARE(cups.count(), 2 * c.cupSignals);
    }
    if (Failure *const clogged = machine()->failure(FailureCommonList::FailureCloggedFilter)) {
        QVERIFY(!failures.isCloggedFilterFailureActive());
        m_touched = { FailureCommonList::FailureCloggedFilter };
        setActive(FailureCommonList::FailureCloggedFilter, true);
        QVERIFY(clogged->isActive());
        QVERIFY(failures.isCloggedFilterFailureActive());
        // This spy was never cleared, so the count also shows that none of the failures toggled
        // above raised the filter signal.
        QCOMPARE(filter.count(), 1);
        QCOMPARE(filter.at(0).at(0).toBool(), true);
        // Only a lower bound, since this spy has been recording since before the cup failures were
        // toggled.
        QVERIFY(list.count() >= 1);
    }
    // Emitted straight from the machine, without a real change of the cup position, to check only
    // that the accessor passes it on once.
    emit machine()->cupPositionOkChanged();
    QCOMPARE(position.count(), 1);
}

// The class with Q_OBJECT stands in a source file, so the generated moc code has to be included
// after it or the program would not link.
QTEST_MAIN(TestBridgeFailures)

#include "tst_bridgefailures.moc"
