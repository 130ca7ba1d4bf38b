/*
 * Drives Failure and Troubleshooting through their public calls and checks the result from
 * outside: QSignalSpy counts the signals, LogCatcher the log lines, and history() shows the stored
 * events. A table-driven slot takes its rows from the slot of the same name ending in _data and
 * builds a new Failure for each row, so no counter or history passes from one row to the next. Two
 * things live outside a Failure and change its answers: the simulation setting, put back by
 * cleanup(), and the core environment, which exists only while a test holds a
 * CoreEnvironmentFixture. Several tests use that scope to check behaviour both before and after an
 * environment exists.
 */
#include "LogCatcher.h"
#include "TestCatalogues.h"
#include "TestCoreEnvironment.h"

#include "LogLevel.h"
#include "envvar/EnvVars.h"
#include "machine/Failure.h"
#include "translation/Translator.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using F = FailureCommonList;
using Models = QList<HardwareEnvironment::MachineModel>;

using Setter = std::function<void(Failure &, bool)>;

// QTest::addColumn and QFETCH carry values through QVariant, so the types must be known to the
// meta-type system. The macro has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(F::FailureID)
Q_DECLARE_METATYPE(Setter)

namespace {

// Keeps the stored order, so a single comparison checks both which events are present and how they
// are arranged.
QList<int> values(QList<Failure::FailureEvent> const &history)
{
    QList<int> result;
    for (Failure::FailureEvent const &event : history)
        result.append(event.value);
    return result;
}

// The cast turns the signed difference type of std::count_if into the int that the comparisons
// use.
int savedCount(QList<Failure::FailureEvent> const &history)
{
    return int(std::count_if(history.begin(), history.end(), [](auto const &event) { return event.savedInDb; }));
}

} // namespace

class TestFailure : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, also when a check has failed
    // and left the slot early. Without it a resetAtStart() row that switches simulation on would
    // leave it on for the tests that follow.
    void cleanup() { zttools::envvar::EnvVars::CanBusSimulation.set(false); }
    void defaults();
    void activation_data();
    void activation();
    void loadFromDbIsSilent();
    void capsuleLine();
    void resetAtStart_data();
    void resetAtStart();
    void availability_data();
    void availability();
    void savedInDb();
    void boundedHistory();
    void settersSignalOnlyOnChange_data();
    void settersSignalOnlyOnChange();
    void troubleshooting();
    void translatedNameFollowsTheLanguage();
};

void TestFailure::defaults()
{
    // A Failure built without arguments carries FailureMaxUUID as its id and is reset at start,
    // unlike the one below, which passes false for that flag.
    Failure plain;
    QCOMPARE(plain.id(), F::FailureMaxUUID);
    QCOMPARE(plain.name(), QStringLiteral("empty"));
    QVERIFY(!plain.isBlocker());
    QVERIFY(plain.isResetAtStart());
    QCOMPARE(plain.activationValue(), 0);
    QVERIFY(plain.isSharedWithActuatorBoard() && plain.isResettable() && plain.isShowToUser());
    QVERIFY(plain.evadtsName().isNull());

    Failure blocking(F::FailureEmptyWater, QStringLiteral("Empty water"), true, false, { HardwareEnvironment::Tamber });
    QCOMPARE(blocking.id(), F::FailureEmptyWater);
    // Reading through property() goes by the Qt property name, so this also covers the property
    // declarations. The blocker flag is published as isBlocking, not under the name of its getter.
    QCOMPARE(blocking.property("id").toInt(), int(F::FailureEmptyWater));
    QVERIFY(blocking.isBlocker() && blocking.property("isBlocking").toBool());
    QVERIFY(!blocking.isResetAtStart());
    QCOMPARE(blocking.machineModels(), Models({ HardwareEnvironment::Tamber }));
    QVERIFY(blocking.detailsStr(3).isEmpty());
}

// Two independent choices are crossed here. The id decides whether events enter the history, and
// the EVA-DTS name decides whether telemetry is sent and which name the e-mail carries.
void TestFailure::activation_data()
{
    QTest::addColumn<F::FailureID>("id");
    QTest::addColumn<QString>("evadtsName");
    QTest::addColumn<int>("historyEntries");
    QTest::addColumn<int>("telemetryEvents");
    QTest::addColumn<QString>("emailName");

    QTest::newRow("no EVA-DTS name") << F::FailureEmptyWater << QString() << 2 << 0 << "Empty water";
    QTest::newRow("EVA-DTS name") << F::FailureEmptyWater << "EA2*1" << 2 << 2 << "EA2*1";
    // With this id both changes stay out of the history, yet counters, signals and e-mails must
    // behave as in the other rows.
    QTest::newRow("not logged in history") << F::FailureEspressoTemperatureLow << QString() << 0 << 0 << "Empty water";
    // The expected e-mail name is the EVA-DTS one even though the test gives the failure the name
    // "Empty water" in each row.
    QTest::newRow("instant temperature") << F::FailureInstantTemperatureLow << "EB*3" << 0 << 2 << "EB*3";
}

// On, on again, then off: one change each way.
void TestFailure::activation()
{
    QFETCH(F::FailureID, id);
    QFETCH(QString, evadtsName);
    QFETCH(int, historyEntries);
    QFETCH(int, telemetryEvents);
    QFETCH(QString, emailName);

    // Built as a non-blocker with no machine models, so activation is shown not to depend on the
    // model list.
    Failure failure(id, QStringLiteral("Empty water"), false, false, {});
    failure.setEvadtsName(evadtsName);
    QSignalSpy active(&failure, &Failure::activeChanged);
    QSignalSpy telemetry(&failure, &Failure::notifyTelemetryEvent);
    QSignalSpy email(&failure, &Failure::sendFailureEmail);
    QSignalSpy time(&failure, &Failure::lastFailureTimeChanged);
    LogCatcher log;

    // The value is set before the state changes because each history entry records the value
    // current at that moment. Setting 7 before ON and 0 before OFF gives the values 7, 0 checked
    // below.
    failure.setActivationValue(7);
    // Taken before activation, so it is a lower bound for both the failure time and the time of
    // the first history entry.
    qint64 const before = QDateTime::currentMSecsSinceEpoch();
    failure.setIsActive(true);
    // Repeating the current state must do nothing: activeChanged stays at two signals in total and
    // the counters at 1.
    failure.setIsActive(true);
    failure.setActivationValue(0);
    failure.setIsActive(false);

    QCOMPARE(active.count(), 2);
    QCOMPARE(active.at(0).at(0).toBool(), true);
    QCOMPARE(active.at(1).at(0).toBool(), false);
    QCOMPARE(failure.totalCounter(), 1L);
    QCOMPARE(failure.partialCounter(), 1L);
    // Only switching on stamps the failure time; switching off must leave it alone, hence one
    // signal for two changes.
    QCOMPARE(time.count(), 1);
    QVERIFY(failure.lastFailureTime().toMSecsSinceEpoch() >= before);
    QCOMPARE(telemetry.count(), telemetryEvents);
    // Both directions send an e-mail, and the second argument tells them apart: true for ON, false
    // for OFF.
    QCOMPARE(email.count(), 2);
    QCOMPARE(email.at(0).at(0).toString(), emailName);
    QCOMPARE(email.at(0).at(1).toBool(), true);
    QCOMPARE(email.at(1).at(1).toBool(), false);
    QList<Failure::FailureEvent> const history = failure.history();
    QCOMPARE(history.size(), historyEntries);
    if (historyEntries > 0) {
        QCOMPARE(values(history), QList<int>({ 7, 0 }));
        QVERIFY(history.at(0).active && !history.at(1).active);
        QVERIFY(history.at(0).time >= before);
        // Entries made by a live change start as unsaved; setIsSaveInDb() is what marks them
        // later.
        QCOMPARE(savedCount(history), 0);
    }
    QString const tag = QStringLiteral("#%1").arg(int(id));
    // The id is part of the log text. Switching on logs a warning, switching off only an
    // information line, and the text before OFF has two spaces.
    QCOMPARE(log.count(QStringLiteral("Failure Empty water %1 ON !").arg(tag), LogLevel::Warning), 1);
    QCOMPARE(log.count(QStringLiteral("Failure Empty water %1  OFF").arg(tag), LogLevel::Info), 1);
    // Messages begin with the signature of the logging function. As the catcher was already
    // listening when setActivationValue(7) ran, this also shows that the call logged nothing.
    QVERIFY(log.messages().first().startsWith(QStringLiteral("void Failure::setIsActive(bool)")));

    // Only the partial counter restarts. After one more activation the total goes from 1 to 2,
    // while the partial one goes from 0 to 1.
    failure.resetPartialCounter();
    failure.setIsActive(true);
    QCOMPARE(failure.totalCounter(), 2L);
    QCOMPARE(failure.partialCounter(), 1L);
}

// Restoring a stored state is not a new occurrence. The active flag and its signal follow, so
// listeners stay in step, but history, counters, failure time, telemetry and e-mail are left
// untouched.
void TestFailure::loadFromDbIsSilent()
{
    Failure failure(F::FailureEmptyWater, QStringLiteral("Empty water"), false, false, {});
    failure.setEvadtsName(QStringLiteral("EA2*1"));
    QSignalSpy active(&failure, &Failure::activeChanged);
    QSignalSpy telemetry(&failure, &Failure::notifyTelemetryEvent);
    QSignalSpy email(&failure, &Failure::sendFailureEmail);
    LogCatcher log;
    failure.loadFromDb(true);
    // Loading the same state again must neither signal nor log, which is why the counts below stay
    // at 1.
    failure.loadFromDb(true);
    QVERIFY(failure.isActive());
    QCOMPARE(active.count(), 1);
    QVERIFY(failure.history().isEmpty());
    QCOMPARE(failure.totalCounter(), 0L);
    QVERIFY(failure.lastFailureTime().isNull());
    // Counts cannot be negative, so a sum of zero proves that both are zero.
    QCOMPARE(telemetry.count() + email.count(), 0);
    // A failure restored as active is logged as an error, while activation() expects a warning for
    // the live change.
    QCOMPARE(log.count(QStringLiteral("ON !"), LogLevel::Error), 1);
    failure.loadFromDb(false);
    QCOMPARE(active.count(), 2);
    QCOMPARE(log.count(QStringLiteral(" OFF"), LogLevel::Info), 1);
}

void TestFailure::capsuleLine()
{
    // The first two ids write an extra line at the Capsule level for each change. FailureNoCoffee
    // is the counter-example and must write none.
    for (F::FailureID id : { F::FailureCapsulesDistributor, F::FailureNoCoffee3, F::FailureNoCoffee }) {
        Failure failure(id, QStringLiteral("Capsules"), true, false, {});
        // A new catcher for each id makes the counts start from zero.
        LogCatcher log;
        failure.setIsActive(true);
        failure.setIsActive(false);
        int const expected = id == F::FailureNoCoffee ? 0 : 1;
        QString const tag = QStringLiteral("Failure Capsules #%1").arg(int(id));
        QCOMPARE(log.count(tag + QStringLiteral(" ON"), LogLevel::Capsule), expected);
        QCOMPARE(log.count(tag + QStringLiteral(" OFF"), LogLevel::Capsule), expected);
    }
}

// The expected value is the reset flag, or simulation together with sharing. The second row gives
// false or (true and true), so true; the third gives false or (true and false), so false.
void TestFailure::resetAtStart_data()
{
    QTest::addColumn<bool>("resetToStart");
    QTest::addColumn<bool>("simulated");
    QTest::addColumn<bool>("shared");
    QTest::addColumn<bool>("expected");
    QTest::newRow("reset flag") << true << false << false << true;
    QTest::newRow("simulated board, shared") << false << true << true << true;
    QTest::newRow("simulated board, not shared") << false << true << false << false;
    QTest::newRow("real board, shared") << false << false << true << false;
}

void TestFailure::resetAtStart()
{
    QFETCH(bool, resetToStart);
    QFETCH(bool, simulated);
    QFETCH(bool, shared);
    QFETCH(bool, expected);
    CoreEnvironmentFixture fixture;
    zttools::envvar::EnvVars::CanBusSimulation.set(simulated);
    Failure failure(F::FailureActuatorBoard, QStringLiteral("Board"), true, resetToStart, {});
    // Sharing with the actuator board is on by default, as defaults() shows, so the rows that
    // expect it off depend on this call.
    failure.setIsSharedWithActuatorBoard(shared);
    QCOMPARE(failure.isResetAtStart(), expected);
}

void TestFailure::availability_data()
{
    QTest::addColumn<Models>("models");
    QTest::addColumn<bool>("available");
    QTest::newRow("empty list") << Models() << false;
    QTest::newRow("other model") << Models({ HardwareEnvironment::Tamber }) << false;
    // The current model stands second of three, so a match must be found at any position and not
    // just at the front.
    QTest::newRow("among others") << Models(
        { HardwareEnvironment::Tamber, HardwareEnvironment::NewFenzo, HardwareEnvironment::VeltaMiravel })
                                  << true;
}

void TestFailure::availability()
{
    QFETCH(Models, models);
    QFETCH(bool, available);
    Failure failure(F::FailureEmptyWater, QStringLiteral("Empty water"), false, false, { HardwareEnvironment::Tamber });
    QVERIFY(!failure.isAvailableForThisMachine()); // no environment yet
    CoreEnvironmentFixture fixture; // a NewFenzo
    // Makes the failure available first, so that a false result after the next call proves the old
    // list is gone. If the call added to the list instead, NewFenzo would remain and the "empty
    // list" row would answer true.
    failure.appendMachineModel({ HardwareEnvironment::NewFenzo });
    QVERIFY(failure.isAvailableForThisMachine());
    failure.appendMachineModel(models); // replaces
    QCOMPARE(failure.isAvailableForThisMachine(), available);
}

// The saved copy moves to the end; out of range and the failures kept out of the history change nothing.
void TestFailure::savedInDb()
{
    Failure failure(F::FailureEmptyWater, QStringLiteral("Empty water"), false, false, {});
    // This form takes time, active state and value, and its entry counts as saved from the start.
    // It is the one saved event found before setIsSaveInDb(1) is called.
    failure.addToHistory(1000, true, 1);
    for (int value : { 2, 3 }) {
        failure.setActivationValue(value);
        // The short form takes its value from activationValue(), hence the call before it, and
        // leaves the entry unsaved.
        failure.addToHistory(value == 2);
    }
    // With three entries the valid indexes are 0 to 2, so 3 and -1 test just beyond each end.
    failure.setIsSaveInDb(3);
    failure.setIsSaveInDb(-1);
    QCOMPARE(values(failure.history()), QList<int>({ 1, 2, 3 }));
    QCOMPARE(savedCount(failure.history()), 1);
    // Index 1 holds value 2. It is marked as saved and moved to the end, turning 1, 2, 3 into 1,
    // 3, 2. Every later entry shifts down by one, so an index obtained before this call may point
    // to another event afterwards.
    failure.setIsSaveInDb(1);
    QCOMPARE(values(failure.history()), QList<int>({ 1, 3, 2 }));
    QVERIFY(failure.history().last().savedInDb);
    QVERIFY(!failure.history().at(1).savedInDb);
    QCOMPARE(failure.history().first().time, 1000);
    failure.clearHistory();
    QVERIFY(failure.history().isEmpty());

    Failure excluded(F::FailureSteamTemperatureLow, QStringLiteral("Steam"), false, false, {});
    excluded.addToHistory(false);
    excluded.setIsSaveInDb(0);
    // Checks the saved count only, so it holds whether or not addToHistory() kept an entry for
    // this id.
    QCOMPARE(savedCount(excluded.history()), 0);
}

// Older saved events leave memory first; unsaved ones stay whatever their age.
void TestFailure::boundedHistory()
{
    int const max = Failure::MaxSavedHistoryEvents;
    Failure failure(F::FailureEmptyWater, QStringLiteral("Empty water"), false, false, {});
    failure.setActivationValue(-1);
    failure.addToHistory(true); // unsaved, oldest of all
    // Adds saved events with values 0 to max + 4, five more than the limit. Values 0 to 4 are
    // dropped, so the oldest saved one left is 5. The unsaved event is not counted against the
    // limit, which makes the size max + 1.
    for (int i = 0; i < max + 5; ++i)
        failure.addToHistory(1000 + i, i % 2 == 0, i);
    QList<Failure::FailureEvent> history = failure.history();
    QCOMPARE(history.size(), max + 1);
    QCOMPARE(savedCount(history), max);
    QCOMPARE(history.first().value, -1);
    QCOMPARE(history.at(1).value, 5);
    QCOMPARE(history.last().value, max + 4);

    // Index 0 is the unsaved event with value -1. Once saved it moves to the end and counts
    // against the limit, so the oldest saved event, value 5, has to leave and 6 becomes the first.
    failure.setIsSaveInDb(0);
    history = failure.history();
    QCOMPARE(history.size(), max);
    QCOMPARE(savedCount(history), max);
    QCOMPARE(history.first().value, 6);
    QCOMPARE(history.last().value, -1);
}

// Each row pairs a setter with the signal it must emit, so one test body serves all these
// properties. The true call must differ from the starting value, or the first expected signal
// would not come.
void TestFailure::settersSignalOnlyOnChange_data()
{
    QTest::addColumn<Setter>("setter");
    QTest::addColumn<QByteArray>("signal");
    // The lambdas below capture both dates by value because they run after this function has
    // returned.
    QDateTime const a = QDateTime::fromMSecsSinceEpoch(1000000);
    QDateTime const b = QDateTime::fromMSecsSinceEpoch(2000000);
    QTest::newRow("name") << Setter([](Failure &f, bool on) { f.setName(on ? "One" : "Two"); })
                          << QByteArray(SIGNAL(nameChanged()));
    QTest::newRow("last failure time") << Setter([a, b](Failure &f, bool on) { f.setLastFailureTime(on ? a : b); })
                                       << QByteArray(SIGNAL(lastFailureTimeChanged()));
    QTest::newRow("blocker") << Setter([](Failure &f, bool on) { f.setIsBlocker(on); })
                             << QByteArray(SIGNAL(isBlockingChanged()));
    QTest::newRow("hidden") << Setter([](Failure &f, bool on) { f.setIsHidden(on); })
                            << QByteArray(SIGNAL(isHiddenChanged()));
    QTest::newRow("solve by user") << Setter([](Failure &f, bool on) { f.setIsSolveByUser(on); })
                                   << QByteArray(SIGNAL(isSolveByUserChanged()));
    QTest::newRow("reset by user") << Setter([](Failure &f, bool on) { f.setCanBeResetByUser(on); })
                                   << QByteArray(SIGNAL(canBeResetByUserChanged()));
    QTest::newRow("e-mail time") << Setter([a, b](Failure &f, bool on) { f.setLastEmailTime(on ? a : b); })
                                 << QByteArray(SIGNAL(lastEmailTimeChanged()));
    // The flag is inverted because this property starts as true; passing true first would change
    // nothing.
    QTest::newRow("show to user") << Setter([](Failure &f, bool on) { f.setIsShowToUser(!on); })
                                  << QByteArray(SIGNAL(isShowToUserChanged()));
    QTest::newRow("empty boiler") << Setter([](Failure &f, bool on) { f.setIsShowDuringEmptyBoilerProcedure(on); })
                                  << QByteArray(SIGNAL(isShowDuringEmptyBoilerProcedureChanged()));
}

// Each setter emits on a change only: on, on again, off.
void TestFailure::settersSignalOnlyOnChange()
{
    QFETCH(Setter, setter);
    QFETCH(QByteArray, signal);
    Failure failure(F::FailureEmptyWater, QStringLiteral("Empty water"), false, false, {});
    // This form of QSignalSpy looks the signal up by its text at run time. A wrong signature still
    // compiles but leaves the spy at zero, so the first count check would fail.
    QSignalSpy spy(&failure, signal.constData());
    setter(failure, true);
    setter(failure, true);
    QCOMPARE(spy.count(), 1);
    setter(failure, false);
    QCOMPARE(spy.count(), 2);
}

void TestFailure::troubleshooting()
{
    Troubleshooting first(QStringLiteral("Refill"), QStringLiteral("Refill the tank"), QStringLiteral("tank.gif"));
    Troubleshooting second;
    QVERIFY(!(first == second));
    QSignalSpy names(&second, &Troubleshooting::nameChanged);
    QSignalSpy descriptions(&second, &Troubleshooting::descriptionChanged);
    QSignalSpy animations(&second, &Troubleshooting::sourceAnimationChanged);
    // Assignment goes through the three texts and signals each one that changes. The target was
    // empty, so name, description and animation give one signal each, three in total.
    second = first;
    QVERIFY(first == second);
    QCOMPARE(names.count() + descriptions.count() + animations.count(), 3);
    // The contents are already equal, so the total must stay at 3.
    second = first;
    QCOMPARE(names.count() + descriptions.count() + animations.count(), 3);
    // One differing text is enough to make two entries unequal.
    second.setSourceAnimation(QStringLiteral("other.gif"));
    QVERIFY(!(first == second));

    Failure failure(F::FailureEmptyWater, QStringLiteral("Empty water"), false, false, {});
    failure.appendTroubleShooting(&first);
    // Both forms add to the list, the single pointer and the QList, so two entries are expected.
    failure.appendTroubleShooting(QList<Troubleshooting *>({ &second }));
    // The property reads the failure's list on each call and keeps no copy: the same object
    // reports 0 after the clearing below. Its count and at members are plain function pointers, so
    // the property itself must be passed to them.
    QQmlListProperty<Troubleshooting> list = failure.troubleshootingList();
    QCOMPARE(list.count(&list), 2);
    QCOMPARE(list.at(&list, 1), &second);
    // Valid indexes are 0 and 1; one past the end answers null.
    QCOMPARE(list.at(&list, 2), nullptr);
    // A QPointer turns null when its object is destroyed, so it would reveal a deletion. The
    // entries live on this function's stack, so the failure may only drop its pointers to them.
    QPointer<Troubleshooting> const kept(&first);
    failure.clearTroubleShooting();
    QCOMPARE(list.count(&list), 0);
    QVERIFY(kept); // not owned
}

void TestFailure::translatedNameFollowsTheLanguage()
{
    {
        // Without a translator the failure still answers its name.
        Failure alone(F::FailureTopDoorOpened, QStringLiteral("Door open"), false, false, {});
        QCOMPARE(alone.translatedName(), QStringLiteral("Door open"));
    }
    // Created after the block above, so that the first failure is asked for its name while no
    // translator exists.
    CoreEnvironmentFixture fixture;
    QVERIFY(installTestCatalogues(*fixture.environment()));
    // Both failures exist before the language changes, because the test is about names being
    // announced again to listeners that are already connected.
    Failure failure(F::FailureTopDoorOpened, QStringLiteral("Door open"), false, false, {});
    Failure defaulted;
    QSignalSpy names(&failure, &Failure::nameChanged);
    QSignalSpy defaultNames(&defaulted, &Failure::nameChanged);
    QSignalSpy email(&failure, &Failure::sendFailureEmail);
    fixture.environment()->translator()->setLanguage(QLocale::Italian, false);
    QCOMPARE(names.count(), 1);
    QCOMPARE(defaultNames.count(), 1);
    QCOMPARE(failure.translatedName(), QStringLiteral("Porta aperta"));
    QCOMPARE(failure.property("translatedName").toString(), QStringLiteral("Porta aperta"));
    failure.setIsActive(true);
    // No EVA-DTS name is set here, so the e-mail falls back to the failure's name, and to its
    // translated form.
    QCOMPARE(email.at(0).at(0).toString(), QStringLiteral("Porta aperta"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestFailure)

#include "tst_failure.moc"
