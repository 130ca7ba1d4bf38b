/*
 * Runs the Televend, Nimbex and Orbix accessors against a real configuration group and a temporary
 * machine database, checking both directions of traffic. Settings go from an accessor or the
 * configuration to the other side, to the property objects and, when saved, to the database;
 * reports given to an accessor end in its property object, and requests raised on the property
 * object come out of the live accessors. The property objects and the machine live as long as the
 * process, so values set in one test are still there in the next, and tests that count signals
 * first bring the state to a different value. The environment must exist before the database is
 * opened, and the database must be open before a group is loaded.
 */
#include "BridgeTestEnvironment.h"
#include "LogCatcher.h"
#include "TestDatabase.h"

#include "LogLevel.h"
#include "Path.h"
#include "bridge/Bridge.h"
#include "bridge/NimbexProperties.h"
#include "bridge/OrbixProperties.h"
#include "bridge/TelevendProperties.h"
#include "bridge/connectivity/Nimbex.h"
#include "bridge/connectivity/Orbix.h"
#include "bridge/connectivity/Televend.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/MachineDatabaseNames.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/MachineDatabase.h"
#include "envvar/EnvVars.h"
#include "guicustomization/GuiCustomization.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <limits>
#include <memory>

using KioTelevend = kio::connectivity::Televend;
using KioNimbex = kio::connectivity::Nimbex;
using KioOrbix = kio::connectivity::Orbix;
using bridge::qml::NimbexProperties;
using bridge::qml::OrbixProperties;
using bridge::qml::TelevendProperties;

// QTest::addColumn and QFETCH store the values as QVariant, which needs the enum types declared as
// meta types. The macro specializes a template of Qt, so it has to stand at global scope, outside
// the namespace below and ahead of the data functions that use the types.
Q_DECLARE_METATYPE(KioTelevend::CloudConnectionStatus)
Q_DECLARE_METATYPE(KioNimbex::CloudConnectionStatus)
Q_DECLARE_METATYPE(KioTelevend::ActivationStatus::State)

namespace bridgecloudservices {

// Asks the core environment on each call because the configuration is null while no group is
// loaded. A settings pointer taken from it belongs to that load, so tests fetch it again after
// loading or unloading a group.
Configuration *configuration() { return gCoreEnv->configuration(); }

KioTelevend::ApiVersion version(int major, int minor, int patch)
{
    // The parts are set one by one, so version(2, 1, 0) stands for what the property objects show
    // as "2.1.0".
    KioTelevend::ApiVersion result;
    result.majorVersion = major;
    result.minorVersion = minor;
    result.patchVersion = patch;
    return result;
}

// A negative error leaves the optional error field unset. Zero can't serve as that mark because it
// is an error of its own, the one shown as "HTTP driver problems". The cast takes numbers outside
// the enumeration too, which the row with error 16 uses to reach the "Unknown error" text.
KioTelevend::ActivationStatus activation(KioTelevend::ActivationStatus::State state, int error = -1)
{
    KioTelevend::ActivationStatus status;
    status.state = state;
    if (error >= 0)
        status.error = KioTelevend::ActivationStatus::Error(error);
    return status;
}

// The Nimbex settings that the machine database holds, read back through the machine.
std::unique_ptr<NimbexSettings> storedNimbex()
{
    // The settings are a QObject and can't be copied, so a new object is filled and handed to the
    // caller, who owns it. Changing it has no effect on the live settings of the configuration.
    auto settings = std::make_unique<NimbexSettings>();
    gCoreEnv->machine()->loadNimbexSettings(*settings);
    return settings;
}

// The same, the record read anew from the machine database's file.
std::unique_ptr<NimbexSettings> reloadedNimbex()
{
    // Tells a value that reached the file from one that is only held in memory. The refused-store
    // rows depend on this: without the reload, a value kept in the machine's memory could pass for
    // a stored one.
    gCoreEnv->machine()->machineDatabase()->reloadSerializedSetting(QString::fromLatin1(machinedb::nimbexSettings), -1);
    return storedNimbex();
}

// Makes every write of the Nimbex record in the machine database fail, or lets them through again.
bool refuseNimbexWrites(bool refused)
{
    // The triggers are made on the machine database's own connection, so they meet the writes that
    // the machine itself does. Calls must alternate: a second call with true fails because the
    // triggers exist already, and a call with false fails when there are none to drop.
    QSqlQuery query(gCoreEnv->machine()->machineDatabase()->db());
    // An SQLite trigger answers to one kind of event, so there is one for each way in which a
    // write may touch the record, whether it inserts, updates in place or deletes first.
    for (char const *event : { "INSERT", "UPDATE", "DELETE" }) {
        // A DELETE trigger sees only the row that goes, as OLD, and an INSERT trigger only the new
        // one, as NEW. UPDATE has both and takes NEW here.
        QString const row
            = QLatin1String(event) == QLatin1String("DELETE") ? QStringLiteral("OLD") : QStringLiteral("NEW");
        // For INSERT the text becomes CREATE TRIGGER refuse_nimbex_INSERT BEFORE INSERT, with the
        // condition on NEW.module. The condition limits the refusal to the Nimbex record, so other
        // settings in the same table are still written. RAISE(ABORT) undoes the statement that
        // fired the trigger and gives its caller an SQL error.
        QString const statement = refused
            ? QStringLiteral("CREATE TRIGGER refuse_nimbex_%1 BEFORE %1 ON Json_Persistent_Settings WHEN %2.module = "
                             "'Database:nimbexSettings' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                  .arg(QLatin1String(event), row)
            : QStringLiteral("DROP TRIGGER refuse_nimbex_%1").arg(QLatin1String(event));
        // Stops at the first statement that fails; triggers already created or dropped by earlier
        // rounds stay as they are. Callers therefore check the result with QVERIFY.
        if (!query.exec(statement))
            return false;
    }
    return true;
}

} // namespace bridgecloudservices

using namespace bridgecloudservices;

// The Televend, Nimbex and Orbix accessors over the fixture's group at the GUI level: enable flags and settings
// following the configuration, reports stored in the process-wide property objects, the technician's requests
// reaching every live accessor, and the offers shared by the two cloud services.
class TestBridgeCloudServices : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once before the tests, init ahead of each test function and again
    // ahead of each of its data rows, and cleanupTestCase at the end. The tests run in the order
    // of their declaration here, which matters because the property objects carry their values
    // from one to the next.
    void initTestCase();
    void init();
    void cleanupTestCase();

    // A slot whose name ends in _data isn't run as a test: it fills the table for the slot of the
    // same name without the ending.
    void factoryRows();

    void televendEnabled();
    void televendEnabledWithoutConfiguration();
    void televendReportsOnChangeOnly();
    void televendVersions_data();
    void televendVersions();
    void televendCloudStatus_data();
    void televendCloudStatus();
    void televendActivation_data();
    void televendActivation();
    void televendTranslatedText();
    void televendRequests();
    void televendPeriodicSending();
    void televendOneReactionAfterManyLoads();

    void nimbexSettings();
    void nimbexWithoutConfiguration();
    void nimbexHandlerSavesOnce();
    void nimbexSettingsStored_data();
    void nimbexSettingsStored();
    void nimbexStatusTexts_data();
    void nimbexStatusTexts();
    void offers_data();
    void offers();
    void finishedReports_data();
    void finishedReports();
    void uiUpdateRefreshesTheWebUi();

    void orbixProfile();
    void orbixCredits();
    void orbixVersionsActivityNetwork();
    void orbixTaskRunner();

private:
    // The null pointer carries only a type, which selects the factory's overload for the
    // interface; nothing is read through it. The new accessor gets m_parent as its parent, yet the
    // tests hold it in a unique_ptr. Both can stand together because a QObject that is deleted
    // takes itself off its parent's list, so it isn't deleted twice.
    template <typename Interface> Interface *create()
    {
        return m_environment->bridge().connectivityFactory->createImp(static_cast<Interface *>(nullptr), &m_parent);
    }

    // Members are destroyed in reverse order, so the folder with the database files, declared
    // first, outlasts the environment that has them open.
    QTemporaryDir m_machineFolder;
    std::unique_ptr<BridgeTestEnvironment> m_environment;
    QObject m_parent;
};

// The order is fixed: the environment comes first because gCoreEnv is used right after it, the
// encryption switch is set before the database is opened, and the group is loaded last because its
// configuration takes settings from that database. A failed check here keeps Qt Test from running
// any of the tests.
void TestBridgeCloudServices::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    // The machine's own settings store, where the Televend and Nimbex settings live.
    zttools::envvar::EnvVars::EncryptedMachine.set(false);
    QVERIFY(m_machineFolder.isValid());
    // The file lies in a new temporary folder, so CreateIfMissing makes an empty database, and
    // each run starts without settings stored by an earlier one.
    QVERIFY(gCoreEnv->machine()->machineDatabase()->open(
        m_machineFolder.filePath(QStringLiteral("machine")), AbstractDatabase::CreateIfMissing));
    QVERIFY(m_environment->loadFirstGroup());
}

void TestBridgeCloudServices::init()
{
    // Some tests leave no configuration or the second group behind, above all when a check fails
    // midway and returns early. Loading only in these cases spares the other tests a load. The
    // null check comes first because the lines below need a configuration.
    if (!configuration() || m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    // Both services start switched off, so setEnabled(true) in a test is a real change and gives
    // one signal. Nothing else is reset here: texts, flags and counters in the property objects
    // keep what earlier tests or rows gave them.
    configuration()->televendSettings()->setEnabled(false);
    configuration()->nimbexSettings()->setEnabled(false);
}

// Ends the environment as the last step of the run, while the temporary folder and the other
// members still exist, instead of leaving it to the destructor of the test object.
void TestBridgeCloudServices::cleanupTestCase() { m_environment.reset(); }

void TestBridgeCloudServices::factoryRows()
{
    std::unique_ptr<KioTelevend> televend(create<KioTelevend>());
    std::unique_ptr<KioNimbex> nimbex(create<KioNimbex>());
    std::unique_ptr<KioOrbix> orbix(create<KioOrbix>());
    // qobject_cast gives null unless the object is of the named class or derived from it, so these
    // lines prove that the factory chose the bridge's own implementation for each interface. The
    // parent is compared to show that the factory's second argument is passed on.
    QVERIFY(qobject_cast<bridge::connectivity::Televend *>(televend.get()));
    QVERIFY(qobject_cast<bridge::connectivity::Nimbex *>(nimbex.get()));
    QVERIFY(qobject_cast<bridge::connectivity::Orbix *>(orbix.get()));
    QCOMPARE(televend->parent(), &m_parent);
}

void TestBridgeCloudServices::televendEnabled()
{
    std::unique_ptr<KioTelevend> televend(create<KioTelevend>());
    // The spies are attached after the accessor is created, so signals from its construction
    // aren't counted. One spy listens to the accessor and one to the property object, because a
    // change of the configuration has to reach both.
    QSignalSpy accessor(televend.get(), &KioTelevend::enabledChanged);
    QSignalSpy property(TelevendProperties::instance(), &TelevendProperties::enabledChanged);
    QVERIFY(!televend->enabled());
    QVERIFY(!TelevendProperties::instance()->enabled());
    configuration()->televendSettings()->setEnabled(true);
    QVERIFY(televend->enabled());
    QCOMPARE(accessor.size(), 1);
    // A spy keeps one argument list per emission: the first constFirst picks the first emission,
    // the second its first argument. The test so checks the value sent with the signal as well as
    // the getter.
    QCOMPARE(accessor.constFirst().constFirst().toBool(), true);
    QCOMPARE(property.size(), 1);
    QVERIFY(TelevendProperties::instance()->enabled());
    configuration()->televendSettings()->setEnabled(false);
    QCOMPARE(accessor.size(), 2);
    QVERIFY(!TelevendProperties::instance()->enabled());
}

void TestBridgeCloudServices::televendEnabledWithoutConfiguration()
{
    // Enabled before the accessor exists, so the property object must take over the current state
    // at creation and not only follow later changes.
    configuration()->televendSettings()->setEnabled(true);
    std::unique_ptr<KioTelevend> televend(create<KioTelevend>());
    QVERIFY(TelevendProperties::instance()->enabled());
    QSignalSpy accessor(televend.get(), &KioTelevend::enabledChanged);
    // Without a configuration the service counts as disabled. Nobody calls setEnabled here, yet
    // the accessor has to announce false once, since its listeners would otherwise go on with the
    // old true.
    QVERIFY(m_environment->unloadGroup());
    QVERIFY(!televend->enabled());
    QVERIFY(!TelevendProperties::instance()->enabled());
    QCOMPARE(accessor.size(), 1);
    QCOMPARE(accessor.constFirst().constFirst().toBool(), false);
    // A configuration loaded later is followed, and its settings are saved and read back by the machine.
    QVERIFY(m_environment->loadFirstGroup());
    // Drops the signals of the unload and the load. The single signal expected next needs the load
    // to have brought the flag back as off, since setting true on an enabled service would change
    // nothing.
    accessor.clear();
    configuration()->televendSettings()->setEnabled(true);
    QCOMPARE(accessor.size(), 1);
    QVERIFY(TelevendProperties::instance()->enabled());
    QVERIFY(configuration()->saveTelevendSettings());
    // A separate settings object is filled from the machine, so the check reads what was saved and
    // not the live flag that was just set.
    TelevendSettings stored;
    gCoreEnv->machine()->loadTelevendSettings(stored);
    QVERIFY(stored.enabled());
}

void TestBridgeCloudServices::televendReportsOnChangeOnly()
{
    std::unique_ptr<KioTelevend> televend(create<KioTelevend>());
    TelevendProperties *const properties = TelevendProperties::instance();
    QSignalSpy vam(properties, &TelevendProperties::vamConnectedChanged);
    QSignalSpy tam(properties, &TelevendProperties::tamConnectedChanged);
    QSignalSpy events(properties, &TelevendProperties::pendingEventsChanged);
    QSignalSpy vends(properties, &TelevendProperties::pendingVendsChanged);
    QSignalSpy log(properties, &TelevendProperties::networkLogChanged);
    QSignalSpy pid(properties, &TelevendProperties::pidChanged);
    QSignalSpy accessorPid(televend.get(), &KioTelevend::pidChanged);
    // The second round repeats the first with equal values. The property object must swallow the
    // repeats, so each spy below ends at one although each report came twice. The values must also
    // differ from those already in the shared object, or even the first round would stay silent.
    for (int round = 0; round < 2; ++round) {
        televend->vamConnectedChanged(true);
        televend->tamConnectedChanged(true);
        televend->onPendingEventsChanged(12);
        televend->onPendingVendsChanged(3);
        televend->networkLogChanged(QStringLiteral("line 1\nline 2"));
        televend->onPidChanged(QStringLiteral("PID-42"));
    }
    QCOMPARE(vam.size(), 1);
    QCOMPARE(tam.size(), 1);
    QCOMPARE(events.size(), 1);
    QCOMPARE(vends.size(), 1);
    QCOMPARE(log.size(), 1);
    QCOMPARE(pid.size(), 1);
    // The accessor announces every report of the product identifier.
    QCOMPARE(accessorPid.size(), 2);
    QVERIFY(properties->vamConnected() && properties->tamConnected());
    QCOMPARE(properties->pendingEvents(), 12);
    QCOMPARE(properties->pendingVends(), 3);
    QCOMPARE(properties->networkLog(), QStringLiteral("line 1\nline 2"));
    QCOMPARE(televend->pid(), QStringLiteral("PID-42"));
    // Another accessor sees the same state.
    std::unique_ptr<KioTelevend> other(create<KioTelevend>());
    // The second accessor never got a report of its own. It can know the identifier only from
    // state shared by the accessors, which is why a new accessor needs no fresh report to be up to
    // date.
    QCOMPARE(other->pid(), QStringLiteral("PID-42"));
    // A different value passes again: true to false is the second change, so the count goes from
    // one to two.
    televend->vamConnectedChanged(false);
    QCOMPARE(vam.size(), 2);
    QVERIFY(!properties->vamConnected());
}

void TestBridgeCloudServices::televendVersions_data()
{
    QTest::addColumn<bool>("vam");
    QTest::addColumn<int>("localMajor");
    QTest::addColumn<int>("remoteMajor");
    QTest::addColumn<bool>("mismatch");
    // The test gives the local side minor 1 and patch 0 and the remote side 3 and 7, so the rows
    // vary only the major number. 2.1.0 against 2.3.7 is no mismatch, 2.1.0 against 3.3.7 is one,
    // and 4.1.0 against 1.3.7 shows that an older remote side counts as well.
    QTest::newRow("VAM minor and patch differ") << true << 2 << 2 << false;
    QTest::newRow("VAM major differs") << true << 2 << 3 << true;
    QTest::newRow("TAM minor and patch differ") << false << 1 << 1 << false;
    QTest::newRow("TAM major differs") << false << 4 << 1 << true;
}

void TestBridgeCloudServices::televendVersions()
{
    QFETCH(bool, vam);
    QFETCH(int, localMajor);
    QFETCH(int, remoteMajor);
    QFETCH(bool, mismatch);
    std::unique_ptr<KioTelevend> televend(create<KioTelevend>());
    TelevendProperties *const properties = TelevendProperties::instance();
    // The conditional picks a member function pointer, which works because the VAM and TAM signals
    // have the same signature. One test body so serves both halves of the table.
    QSignalSpy remoteSpy(properties,
        vam ? &TelevendProperties::remoteVamApiVersionChanged : &TelevendProperties::remoteTamApiVersionChanged);
    QSignalSpy mismatchSpy(properties,
        vam ? &TelevendProperties::hasVamApiVersionMismatchChanged
            : &TelevendProperties::hasTamApiVersionMismatchChanged);
    // Listens to the half that isn't reported in this row. It must stay silent, which would fail
    // if a VAM report touched the TAM flag or the other way round.
    QSignalSpy otherMismatch(properties,
        vam ? &TelevendProperties::hasTamApiVersionMismatchChanged
            : &TelevendProperties::hasVamApiVersionMismatchChanged);
    KioTelevend::ApiVersion const local = version(localMajor, 1, 0);
    KioTelevend::ApiVersion const remote = version(remoteMajor, 3, 7);
    // The local version is set first. The flag is worked out from both versions, and the shared
    // object may still hold a local version from an earlier row; what counts is the result after
    // the last report.
    if (vam) {
        televend->localVamApiVersionChanged(local);
        televend->remoteVamApiVersionChanged(remote);
        televend->remoteVamApiVersionChanged(remote);
    } else {
        televend->localTamApiVersionChanged(local);
        televend->remoteTamApiVersionChanged(remote);
        televend->remoteTamApiVersionChanged(remote);
    }
    // Every report announces itself and its mismatch flag, equal or not.
    QCOMPARE(remoteSpy.size(), 2);
    // Three is one local report plus two remote ones: the flag is announced with each, even where
    // its value stays the same. These version signals are thus unlike the plain values above,
    // which are announced on change only.
    QCOMPARE(mismatchSpy.size(), 3);
    QCOMPARE(otherMismatch.size(), 0);
    QString const localText = QStringLiteral("%1.1.0").arg(localMajor);
    QString const remoteText = QStringLiteral("%1.3.7").arg(remoteMajor);
    QCOMPARE(vam ? properties->localVamApiVersion() : properties->localTamApiVersion(), localText);
    QCOMPARE(vam ? properties->remoteVamApiVersion() : properties->remoteTamApiVersion(), remoteText);
    QCOMPARE(vam ? properties->hasVamApiVersionMismatch() : properties->hasTamApiVersionMismatch(), mismatch);
}

void TestBridgeCloudServices::televendCloudStatus_data()
{
    using Status = KioTelevend::CloudConnectionStatus;
    // The text column is a QString, while the rows pass plain literals: Qt Test converts a char
    // pointer to QString when it is streamed into a row. Other types must match their column
    // exactly.
    QTest::addColumn<Status>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("connected");
    // Active and idle both count as connected; the texts alone tell them apart. A number outside
    // the enumeration, as in the last row, falls back to "Connecting" and counts as not connected.
    QTest::newRow("connected, active") << Status::ConnectedActive << "Connected, active" << true;
    QTest::newRow("not connected") << Status::NotConnected << "Not connected" << false;
    QTest::newRow("connected, idle") << Status::ConnectedIdle << "Connected, idle" << true;
    QTest::newRow("connecting") << Status::Connecting << "Connecting" << false;
    QTest::newRow("outside the four") << Status(9) << "Connecting" << false;
}

void TestBridgeCloudServices::televendCloudStatus()
{
    using Status = KioTelevend::CloudConnectionStatus;
    QFETCH(Status, status);
    QFETCH(QString, text);
    QFETCH(bool, connected);
    std::unique_ptr<KioTelevend> televend(create<KioTelevend>());
    TelevendProperties *const properties = TelevendProperties::instance();
    // From the opposite state, so that the machine's flag must change.
    televend->cloudConnectionStatusChanged(connected ? Status::NotConnected : Status::ConnectedIdle);
    // Makes sure that the preparation took effect. For the row "connecting" the accessor first
    // reports ConnectedIdle, so the machine says connected, and the later false must come from the
    // status under test and not be left over from before.
    QCOMPARE(gCoreEnv->machine()->isTelevendCloudConnected(), !connected);
    QSignalSpy changed(properties, &TelevendProperties::cloudConnectionStatusChanged);
    televend->cloudConnectionStatusChanged(status);
    televend->cloudConnectionStatusChanged(status);
    // The spy was attached after the preparing report, so it sees only the two equal ones, and the
    // second of them must be dropped.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(properties->cloudConnectionStatusString(), text);
    QCOMPARE(properties->isCloudConnected(), connected);
    QCOMPARE(gCoreEnv->machine()->isTelevendCloudConnected(), connected);
}

void TestBridgeCloudServices::televendActivation_data()
{
    using State = KioTelevend::ActivationStatus::State;
    QTest::addColumn<State>("state");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("activated");
    // An error of -1 means that the status carries none. The error decides the text only for a
    // failed activation; the other states have a fixed text, and an unknown state reads
    // "Activating".
    QTest::newRow("activated") << State::Activated << -1 << "Activated" << true;
    QTest::newRow("activating") << State::Activating << -1 << "Activating" << false;
    QTest::newRow("state outside the four") << State(8) << -1 << "Activating" << false;
    QTest::newRow("not activated") << State::NotActivated << -1 << "Not activated" << false;
    QTest::newRow("failed: first error") << State::ActivationFailed << 0 << "HTTP driver problems" << false;
    // The blank at the end belongs to the expected text and the comparison is exact, so trimming
    // it here makes the row fail.
    QTest::newRow("failed: name resolution, trailing blank")
        << State::ActivationFailed << 8 << "Error resolving Activation server domain name " << false;
    QTest::newRow("failed: invalid key") << State::ActivationFailed << 13 << "Invalid activation key" << false;
    QTest::newRow("failed: last error") << State::ActivationFailed << 15 << "Activation server response timeout"
                                        << false;
    // A failure without an error and one with a number past the last known error, 15, end in the
    // same text. The menu so has something to show in both cases.
    QTest::newRow("failed without error") << State::ActivationFailed << -1 << "Unknown error" << false;
    QTest::newRow("failed: unknown error") << State::ActivationFailed << 16 << "Unknown error" << false;
}

void TestBridgeCloudServices::televendActivation()
{
    using State = KioTelevend::ActivationStatus::State;
    QFETCH(State, state);
    QFETCH(int, error);
    QFETCH(QString, text);
    QFETCH(bool, activated);
    std::unique_ptr<KioTelevend> televend(create<KioTelevend>());
    TelevendProperties *const properties = TelevendProperties::instance();
    // From a status that differs in state or error.
    televend->onActivationStatusChanged(activation(State::ActivationFailed, 3));
    // The status reported before this, failed with error 3, occurs in no row. The first of the two
    // reports below is therefore a change in each row, and the expected count of one holds
    // throughout.
    QSignalSpy changed(properties, &TelevendProperties::activationStatusChanged);
    televend->onActivationStatusChanged(activation(state, error));
    televend->onActivationStatusChanged(activation(state, error));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(properties->activationStatusString(), text);
    QCOMPARE(properties->isActivated(), activated);
    // Only the error differs, or only its presence: a change each time.
    televend->onActivationStatusChanged(activation(State::ActivationFailed, 4));
    // Sets the count back after the report with error 4. Then 4 to 5 changes the number and 5 to
    // none changes its presence while the state stays the same, which makes two changes. Comparing
    // the state alone would miss both.
    changed.clear();
    televend->onActivationStatusChanged(activation(State::ActivationFailed, 5));
    televend->onActivationStatusChanged(activation(State::ActivationFailed));
    QCOMPARE(changed.size(), 2);
}

void TestBridgeCloudServices::televendTranslatedText()
{
    using State = KioTelevend::ActivationStatus::State;
    std::unique_ptr<KioTelevend> televend(create<KioTelevend>());
    // Italian has the test catalogues, with the activation text under its disambiguation.
    m_environment->gui().setLanguages({ 31, 58 }, 31, 31);
    GuiManager *gui = m_environment->gui().manager();
    // The manager builds its list of languages some time after the call, so the test waits in the
    // event loop instead of reading the list at once.
    QTRY_COMPARE(gui->languages().size(), 2);
    GuiLanguage *italian = nullptr;
    for (GuiLanguage *language : gui->languages()) {
        if (language->language() == QLocale::Italian)
            italian = language;
    }
    // A missing language stops the test here, before the null pointer is handed to the manager.
    QVERIFY(italian);
    gui->setCurrentLanguage(italian);
    televend->onActivationStatusChanged(activation(State::ActivationFailed, 13));
    QTRY_COMPARE(
        TelevendProperties::instance()->activationStatusString(), QStringLiteral("Chiave di attivazione non valida"));
    // The list without Italian brings the first language back. No new status is reported in
    // between, so the English text shows that the stored status is put into words again for the
    // current language and that no finished text is kept. It also leaves the usual language for
    // the tests that follow.
    m_environment->gui().setLanguages({ 31 }, 31, 31);
    QTRY_COMPARE(TelevendProperties::instance()->activationStatusString(), QStringLiteral("Invalid activation key"));
}

void TestBridgeCloudServices::televendRequests()
{
    using Action = KioTelevend::ActionType;
    std::unique_ptr<KioTelevend> first(create<KioTelevend>());
    std::unique_ptr<KioTelevend> second(create<KioTelevend>());
    // Has its two entries from the start and must not grow later: the lambdas below hold
    // references to its elements, and adding an entry could move them.
    QList<QStringList> heard { QStringList(), QStringList() };
    int index = 0;
    for (KioTelevend *televend : { first.get(), second.get() }) {
        // A reference to one element, not to the loop variable. Captured by reference, it still
        // means that element after the loop round has ended, so each accessor writes into its own
        // list.
        QStringList &events = heard[index++];
        connect(televend, &KioTelevend::sendAction, this,
            [&events](Action action) { events.append(QStringLiteral("action %1").arg(int(action))); });
        connect(televend, &KioTelevend::sendFactoryReset, this,
            [&events](bool deactivate) { events.append(QStringLiteral("reset %1").arg(deactivate)); });
        connect(televend, &KioTelevend::sendActivation, this, [&events](QString const &server, QString const &code) {
            events.append(QStringLiteral("activation %1 %2").arg(server, code));
        });
        connect(televend, &KioTelevend::updateNetworkLog, this,
            [&events](std::size_t page) { events.append(QStringLiteral("log %1").arg(page)); });
    }
    TelevendProperties *const properties = TelevendProperties::instance();
    // Calls by name through the meta-object, as QML does. invokeMethod returns false if the method
    // is missing, isn't invokable or has other argument types, so a renamed method shows up here
    // and not first in the menu.
    QVERIFY(QMetaObject::invokeMethod(properties, "sendActionCashCollection"));
    QVERIFY(QMetaObject::invokeMethod(properties, "sendActionRefill"));
    QVERIFY(QMetaObject::invokeMethod(properties, "sendActionPullConfiguration"));
    QVERIFY(QMetaObject::invokeMethod(properties, "sendActionPullPrices"));
    QVERIFY(QMetaObject::invokeMethod(properties, "sendFactoryResetFromQml", Q_ARG(bool, true)));
    QVERIFY(QMetaObject::invokeMethod(
        properties, "sendActivationFromQml", Q_ARG(QString, "10.0.0.7"), Q_ARG(QString, "ACT-CODE")));
    emit properties->updateNetworkLog(2);
    // The action numbers are the enumerator values in the order of the calls: cash collection 0,
    // refill 1, configuration 2, prices 3. The factory reset reads "reset 1" because a bool is
    // formatted as a number. Both accessors must hear all seven requests in this order.
    QStringList const expected { "action 0", "action 1", "action 2", "action 3", "reset 1",
        "activation 10.0.0.7 ACT-CODE", "log 2" };
    QCOMPARE(heard.at(0), expected);
    QCOMPARE(heard.at(1), expected);
    // A destroyed accessor hears nothing more.
    second.reset();
    // Cleared so that the next comparison shows just the one request sent after the second
    // accessor is gone. The first must still get it, which shows that the connections of the two
    // don't depend on each other.
    heard[0].clear();
    properties->sendActionPullPrices();
    QCOMPARE(heard.at(0), QStringList { "action 3" });
    // The box's answers reach the menu.
    QSignalSpy ack(properties, &TelevendProperties::ackReceived);
    QSignalSpy nak(properties, &TelevendProperties::nakReceived);
    // This is the way back: an answer given to one accessor is passed on by the shared property
    // object with its text unchanged.
    first->onAckReceived(QStringLiteral("refill"));
    first->onNakReceived(QStringLiteral("prices"));
    QCOMPARE(ack.size(), 1);
    QCOMPARE(ack.constFirst().constFirst().toString(), QStringLiteral("refill"));
    QCOMPARE(nak.constFirst().constFirst().toString(), QStringLiteral("prices"));
}

void TestBridgeCloudServices::televendPeriodicSending()
{
    std::unique_ptr<KioTelevend> televend(create<KioTelevend>());
    QSignalSpy enabled(televend.get(), &KioTelevend::periodicMessageSendingEnabledChanged);
    QSignalSpy period(televend.get(), &KioTelevend::automaticSendingPeriodChanged);
    // Created after the accessor, so the lines it holds come from the two calls in the loop: one
    // line for each call, repeats included.
    LogCatcher log;
    for (int call = 0; call < 2; ++call) {
        KioTelevend::PeriodicMessageSendingSettings const settings = televend->periodicMessageSendingSettings();
        QVERIFY(!settings.enabled);
        QCOMPARE(settings.automaticSendingPeriod, 0);
    }
    QCOMPARE(log.lines.size(), 2);
    for (LogLineCatcher::Line const &line : qAsConst(log.lines)) {
        QCOMPARE(line.level, LogLevel::Warning);
        QVERIFY2(line.message.startsWith(QStringLiteral(
                     "virtual kio::connectivity::Televend::PeriodicMessageSendingSettings "
                     "bridge::connectivity::Televend::periodicMessageSendingSettings() const is not implemented.")),
            qPrintable(line.message));
        QVERIFY2(line.message.contains(QStringLiteral("../../../src/RadOrOvoviz/src/bridge/connectivity/televend")),
            qPrintable(line.message));
        // The expected message ends with a line number of the accessor's source. Moving that
        // function, even by adding a line above it, means changing the number here.
        QVERIFY2(line.message.trimmed().endsWith(QStringLiteral(", line 24")), qPrintable(line.message));
    }
    QVERIFY(enabled.isEmpty() && period.isEmpty());
}

void TestBridgeCloudServices::televendOneReactionAfterManyLoads()
{
    std::unique_ptr<KioTelevend> televend(create<KioTelevend>());
    std::unique_ptr<KioNimbex> nimbex(create<KioNimbex>());
    // Each announcement and each load gives the accessors an occasion to connect to the settings.
    // If a handler connected again without dropping the earlier connection, one change would later
    // be signalled several times. Three announcements, two loads and one more announcement make
    // such a surplus plain.
    for (int load = 0; load < 3; ++load)
        m_environment->gui().announceConfiguration();
    QVERIFY(m_environment->loadSecondGroup());
    QVERIFY(m_environment->loadFirstGroup());
    m_environment->gui().announceConfiguration();
    QSignalSpy televendEnabled(televend.get(), &KioTelevend::enabledChanged);
    QSignalSpy nimbexEnabled(nimbex.get(), &KioNimbex::enabledChanged);
    QSignalSpy deviceId(nimbex.get(), &KioNimbex::deviceIdChanged);
    QSignalSpy secret(nimbex.get(), &KioNimbex::credentialsSecretChanged);
    QSignalSpy imported(nimbex.get(), &KioNimbex::credentialsSecretImported);
    QSignalSpy verbose(nimbex.get(), &KioNimbex::verboseLogsEnabledChanged);
    // Fetched only now because the group loads above replaced the configuration, and its settings
    // with it.
    NimbexSettings *const settings = configuration()->nimbexSettings();
    // The machine's stored flags came back with the loads.
    configuration()->televendSettings()->setEnabled(false);
    // Both flags are put to off before the spies are cleared, so these changes aren't counted and
    // the true set next is a change whatever the database held.
    settings->setEnabled(false);
    televendEnabled.clear();
    nimbexEnabled.clear();
    configuration()->televendSettings()->setEnabled(true);
    settings->setEnabled(true);
    settings->setDeviceId(QStringLiteral("device-once"));
    settings->setCredentialsSecret(QStringLiteral("secret-once"));
    emit settings->credentialsSecretImported();
    // Negated instead of set to a fixed value: an equal value would be no change and give no
    // signal.
    settings->setVerboseLogsEnabled(!settings->verboseLogsEnabled());
    QCOMPARE(televendEnabled.size(), 1);
    QCOMPARE(nimbexEnabled.size(), 1);
    QCOMPARE(deviceId.size(), 1);
    QCOMPARE(secret.size(), 1);
    QCOMPARE(imported.size(), 1);
    QCOMPARE(verbose.size(), 1);
}

void TestBridgeCloudServices::nimbexSettings()
{
    std::unique_ptr<KioNimbex> nimbex(create<KioNimbex>());
    NimbexProperties *const properties = NimbexProperties::instance();
    QSignalSpy deviceId(nimbex.get(), &KioNimbex::deviceIdChanged);
    QSignalSpy secret(nimbex.get(), &KioNimbex::credentialsSecretChanged);
    QSignalSpy verbose(nimbex.get(), &KioNimbex::verboseLogsEnabledChanged);
    QSignalSpy enabled(nimbex.get(), &KioNimbex::enabledChanged);
    // Starts before the first setter, so it holds all log lines of this test when they are
    // searched for the secret at the end.
    LogCatcher log;

    // One call on the accessor has to show in four places: its own getter, the settings of the
    // configuration, one signal with the new value, and the property object that the menu reads.
    nimbex->setDeviceId(QStringLiteral("machine-0042"));
    QCOMPARE(nimbex->deviceId(), QStringLiteral("machine-0042"));
    QCOMPARE(configuration()->nimbexSettings()->deviceId(), QStringLiteral("machine-0042"));
    QCOMPARE(deviceId.size(), 1);
    QCOMPARE(deviceId.constFirst().constFirst().toString(), QStringLiteral("machine-0042"));
    QCOMPARE(properties->deviceId(), QStringLiteral("machine-0042"));

    // The secret goes to the client and into the stored settings, never into the log.
    QString const secretText = QStringLiteral("zt-nimbex-secret-7f3a");
    nimbex->setCredentialsSecret(secretText);
    QCOMPARE(nimbex->credentialsSecret(), secretText);
    QCOMPARE(secret.size(), 1);
    QCOMPARE(secret.constFirst().constFirst().toString(), secretText);
    // Nobody has called saveNimbexSettings yet, so the value read here proves that the accessor's
    // setter stores the secret by itself.
    QCOMPARE(storedNimbex()->credentialsSecret(), secretText);

    // The flag may have either value after earlier tests, so the test works with its opposite,
    // which is a change in both cases.
    bool const wasVerbose = nimbex->verboseLogsEnabled();
    nimbex->setVerboseLogsEnabled(!wasVerbose);
    QCOMPARE(nimbex->verboseLogsEnabled(), !wasVerbose);
    QCOMPARE(verbose.size(), 1);
    QCOMPARE(verbose.constFirst().constFirst().toBool(), !wasVerbose);
    QCOMPARE(properties->verboseLogsEnabled(), !wasVerbose);

    configuration()->nimbexSettings()->setEnabled(true);
    QVERIFY(nimbex->enabled());
    QCOMPARE(enabled.size(), 1);
    QVERIFY(properties->enabled());

    // The machine stores the flags with the secret.
    QVERIFY(configuration()->saveNimbexSettings());
    // The enabled flag was set on the configuration and not through the accessor, so it is checked
    // after the explicit save. The secret is compared again because the save writes the settings
    // as a whole and must not lose it.
    std::unique_ptr<NimbexSettings> const stored = storedNimbex();
    QCOMPARE(stored->credentialsSecret(), secretText);
    QCOMPARE(stored->verboseLogsEnabled(), !wasVerbose);
    QVERIFY(stored->enabled());
    // The lines are joined so that one search covers them all. If the secret is found, the check
    // prints the caught lines to show where it came from.
    QVERIFY2(!log.messages().join('\n').contains(secretText), qPrintable(log.messages().join('\n')));
}

void TestBridgeCloudServices::nimbexWithoutConfiguration()
{
    // An identifier that isn't empty makes the empty one after the unload a visible change, both
    // in the getter and in the signal.
    configuration()->nimbexSettings()->setDeviceId(QStringLiteral("before-unload"));
    std::unique_ptr<KioNimbex> nimbex(create<KioNimbex>());
    QSignalSpy deviceId(nimbex.get(), &KioNimbex::deviceIdChanged);
    QSignalSpy secret(nimbex.get(), &KioNimbex::credentialsSecretChanged);
    QVERIFY(m_environment->unloadGroup());
    QVERIFY(!nimbex->enabled());
    QVERIFY(nimbex->deviceId().isEmpty());
    QVERIFY(nimbex->credentialsSecret().isEmpty());
    QVERIFY(!nimbex->verboseLogsEnabled());
    // The handler ran: the empty identifier announced, no secret without a configuration.
    QCOMPARE(deviceId.size(), 1);
    QVERIFY(deviceId.constFirst().constFirst().toString().isEmpty());
    QVERIFY(NimbexProperties::instance()->deviceId().isEmpty());
    QVERIFY(secret.isEmpty());
    // With no configuration there is nowhere to keep a value, so the setters drop it. The getters
    // stay empty or off, and the identifier's signal count stays at the one from the unload, so no
    // listener hears of a value that was lost.
    nimbex->setDeviceId(QStringLiteral("lost"));
    nimbex->setCredentialsSecret(QStringLiteral("lost"));
    nimbex->setVerboseLogsEnabled(true);
    QVERIFY(nimbex->deviceId().isEmpty());
    QVERIFY(!nimbex->verboseLogsEnabled());
    QCOMPARE(deviceId.size(), 1);
}

void TestBridgeCloudServices::nimbexHandlerSavesOnce()
{
    std::unique_ptr<KioNimbex> nimbex(create<KioNimbex>());
    NimbexSettings *const settings = configuration()->nimbexSettings();
    // Brings the database and the live settings to the same state first, so the difference made
    // below is the only one.
    QVERIFY(configuration()->saveNimbexSettings());
    // Changed in memory without a save of its own: each configuration announcement saves the settings once,
    // announcing the secret once.
    bool const verboseBefore = settings->verboseLogsEnabled();
    // With the signals blocked the settings change without anyone hearing of it. Otherwise the
    // accessor would react to the change at once and the verbose spy could not show that the
    // announcement leaves it alone. The signals must be let through again before the announcement,
    // which relies on them.
    settings->blockSignals(true);
    settings->setVerboseLogsEnabled(!verboseBefore);
    settings->blockSignals(false);
    // The database still has the old value, so the new one found after the announcement can only
    // have been written by the handler.
    QCOMPARE(storedNimbex()->verboseLogsEnabled(), verboseBefore);
    QSignalSpy secret(nimbex.get(), &KioNimbex::credentialsSecretChanged);
    QSignalSpy deviceId(nimbex.get(), &KioNimbex::deviceIdChanged);
    QSignalSpy enabled(nimbex.get(), &KioNimbex::enabledChanged);
    QSignalSpy verbose(nimbex.get(), &KioNimbex::verboseLogsEnabledChanged);
    m_environment->gui().announceConfiguration();
    QCOMPARE(storedNimbex()->verboseLogsEnabled(), !verboseBefore);
    QCOMPARE(secret.size(), 1);
    // An announcement repeats the identifier and the enabled flag once even though neither
    // changed, so that clients learn the values of the new configuration. The verbose flag isn't
    // announced, although its value differs.
    QCOMPARE(deviceId.size(), 1);
    QCOMPARE(enabled.size(), 1);
    QVERIFY(verbose.isEmpty());
}

void TestBridgeCloudServices::nimbexSettingsStored_data()
{
    // The column names the setter and getter to use, so one body covers the three settings, each
    // with a store that works and one that refuses. The failure text counts only in the refused
    // rows; the others leave it empty.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("failure");
    QString const secretPutBack
        = QStringLiteral("The Nimbex settings were not stored; the credentials secret is put back");
    QTest::newRow("device id") << "deviceId" << false << QString();
    QTest::newRow("device id, store refused")
        << "deviceId" << true << "The Nimbex device id was not stored; it is put back";
    QTest::newRow("verbose logs") << "verbose" << false << QString();
    QTest::newRow("verbose logs, store refused")
        << "verbose" << true << "The Nimbex verbose logs flag was not stored; it is put back";
    QTest::newRow("credentials secret") << "secret" << false << QString();
    QTest::newRow("credentials secret, store refused") << "secret" << true << secretPutBack;
}

// What the accessor sets is in the machine database's file, and back after the configuration is loaded anew; a
// refused store puts the live value back, the file and the factory settings keep the previous one.
void TestBridgeCloudServices::nimbexSettingsStored()
{
    QFETCH(QString, setting);
    QFETCH(bool, refused);
    QFETCH(QString, failure);
    std::unique_ptr<KioNimbex> nimbex(create<KioNimbex>());
    NimbexSettings *const settings = configuration()->nimbexSettings();
    // Gives the secret a known earlier value and saves it, so that the file and the factory
    // settings have something to fall back to in the refused row.
    settings->setCredentialsSecret(QStringLiteral("secret-before"));
    QVERIFY(configuration()->saveNimbexSettings());
    // Turns each setting into a string, the flag into "0" or "1", so the comparisons below are the
    // same for all three. The next lambda does this for a settings object read from the database.
    auto value = [&setting](KioNimbex const &accessor) {
        if (setting == QLatin1String("deviceId"))
            return accessor.deviceId();
        if (setting == QLatin1String("verbose"))
            return QString::number(accessor.verboseLogsEnabled());
        return accessor.credentialsSecret();
    };
    auto valueOf = [&setting](NimbexSettings const &stored) {
        if (setting == QLatin1String("deviceId"))
            return stored.deviceId();
        if (setting == QLatin1String("verbose"))
            return QString::number(stored.verboseLogsEnabled());
        return stored.credentialsSecret();
    };
    QString const before = value(*nimbex);
    // The file must agree with the live value before the change. Otherwise an old difference could
    // later look like a refused or a completed store.
    QCOMPARE(valueOf(*reloadedNimbex()), before);
    // For the flag this is the opposite: "0" gives true, written as "1", and "1" gives "0". The
    // other settings add the row's name, as in "deviceId-device id, store refused", so no row asks
    // for the value that an earlier one left.
    QString const wanted = setting == QLatin1String("verbose")
        ? QString::number(before == QLatin1String("0"))
        : QStringLiteral("%1-%2").arg(setting, QString::fromLatin1(QTest::currentDataTag()));
    if (refused)
        QVERIFY(refuseNimbexWrites(true));
    // Drops the triggers if the function is left before the explicit drop below. They live in the
    // database and would refuse the Nimbex writes of the tests that follow.
    auto allowAgain = qScopeGuard([refused] {
        if (refused)
            refuseNimbexWrites(false);
    });
    LogCatcher log;
    if (setting == QLatin1String("deviceId"))
        nimbex->setDeviceId(wanted);
    else if (setting == QLatin1String("verbose"))
        nimbex->setVerboseLogsEnabled(wanted == QLatin1String("1"));
    else
        nimbex->setCredentialsSecret(wanted);
    // Dismissed first because the drop is now done openly, with its result checked. Running the
    // guard as well would try to drop triggers that no longer exist.
    allowAgain.dismiss();
    if (refused)
        QVERIFY(refuseNimbexWrites(false));
    // A refused row expects the old value in both places read next: in the accessor, which has to
    // put it back, and in the file, which never took the new one.
    QString const expected = refused ? before : wanted;
    QCOMPARE(value(*nimbex), expected);
    QCOMPARE(valueOf(*reloadedNimbex()), expected);
    // A refused store must be reported by one error, not passed over and not repeated. In the
    // other rows no error that mentions Nimbex may appear.
    if (refused)
        QCOMPARE(log.count(QStringLiteral(": ") + failure, LogLevel::Error), 1);
    else
        QCOMPARE(log.count(QStringLiteral("Nimbex"), LogLevel::Error), 0);
    QVERIFY(!path->machineFactorySettingsFile().isEmpty());
    // A new QSettings object reads the file itself. The secret there is compared in each row, also
    // when another setting was changed, because it has to stay equal to the live one whether the
    // store worked or not.
    QCOMPARE(QSettings(path->machineFactorySettingsFile(), QSettings::IniFormat)
                 .value(QString::fromLatin1(machinedb::nimbex_credentialsSecret))
                 .toString(),
        nimbex->credentialsSecret());
    // A restart: the configuration loaded anew takes the settings from the machine database.
    QVERIFY(m_environment->loadSecondGroup());
    // Going by way of the second group makes this a new load. The pointer in settings belongs to
    // the earlier configuration and isn't used from here on; the accessor stays and must follow
    // the new one.
    QVERIFY(m_environment->loadFirstGroup());
    QCOMPARE(value(*nimbex), expected);
}

void TestBridgeCloudServices::nimbexStatusTexts_data()
{
    using Status = KioNimbex::CloudConnectionStatus;
    QTest::addColumn<Status>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("connected");
    // These texts are the bare names of the states, "NotConnected" without a blank, unlike those
    // of Televend. Only Connected counts as connected, and a number outside the enumeration reads
    // "Unknown".
    QTest::newRow("connected") << Status::Connected << "Connected" << true;
    QTest::newRow("not connected") << Status::NotConnected << "NotConnected" << false;
    QTest::newRow("connecting") << Status::Connecting << "Connecting" << false;
    QTest::newRow("reconnecting") << Status::Reconnecting << "Reconnecting" << false;
    QTest::newRow("outside the four") << Status(7) << "Unknown" << false;
}

void TestBridgeCloudServices::nimbexStatusTexts()
{
    using Status = KioNimbex::CloudConnectionStatus;
    QFETCH(Status, status);
    QFETCH(QString, text);
    QFETCH(bool, connected);
    std::unique_ptr<KioNimbex> nimbex(create<KioNimbex>());
    NimbexProperties *const properties = NimbexProperties::instance();
    // Starts from a status other than the one under test: Connecting as a rule, and Connected for
    // the row that tests Connecting itself. Without it, a row could repeat the status left by the
    // row before and see no signal.
    nimbex->cloudConnectionStatusChanged(status == Status::Connecting ? Status::Connected : Status::Connecting);
    QSignalSpy changed(properties, &NimbexProperties::cloudConnectionStatusChanged);
    nimbex->cloudConnectionStatusChanged(status);
    nimbex->cloudConnectionStatusChanged(status);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(properties->cloudConnectionStatusString(), text);
    QCOMPARE(properties->isCloudConnected(), connected);
    QSignalSpy log(properties, &NimbexProperties::networkLogChanged);
    nimbex->networkLogChanged(QStringLiteral("nimbex page"));
    nimbex->networkLogChanged(QStringLiteral("nimbex page"));
    QCOMPARE(properties->networkLog(), QStringLiteral("nimbex page"));
    // At most one, because the page stays in the shared property object. The first row changes it
    // and sees one signal; the later rows send the page that is already there and see none.
    QVERIFY(log.size() <= 1);
}

void TestBridgeCloudServices::offers_data()
{
    QTest::addColumn<bool>("orbix");
    QTest::newRow("Nimbex") << false;
    QTest::newRow("Orbix") << true;
}

// The four kinds in the interface's order: application, configuration group, complete backup, GUI update.
void TestBridgeCloudServices::offers()
{
    // The two services keep their offers in separate objects of a common base class, so the same
    // steps must give the same results for both.
    QFETCH(bool, orbix);
    // Held as a plain QObject because the two interfaces are different types and a conditional
    // needs a common one. The virtual destructor of QObject deletes the right class.
    std::unique_ptr<QObject> accessor(
        orbix ? static_cast<QObject *>(create<KioOrbix>()) : static_cast<QObject *>(create<KioNimbex>()));
    bridge::qml::CloudUpdateProperties *const properties = orbix
        ? static_cast<bridge::qml::CloudUpdateProperties *>(OrbixProperties::instance())
        : static_cast<bridge::qml::CloudUpdateProperties *>(NimbexProperties::instance());
    // Turns the number of an offer into the matching call through a table of member function
    // pointers, 0 for the application up to 3 for the GUI update. The static casts hold because
    // the same flag decided which accessor was created. A number above 3 makes at() throw.
    auto const offer = [&accessor, orbix](int kind, bool available) {
        if (orbix) {
            auto *const client = static_cast<KioOrbix *>(accessor.get());
            std::array<void (KioOrbix::*)(bool), 4> const setters { &KioOrbix::applicationUpdateAvailableChanged,
                &KioOrbix::configGroupAvailableChanged, &KioOrbix::completeBackupAvailableChanged,
                &KioOrbix::uiUpdateAvailableChanged };
            (client->*setters.at(std::size_t(kind)))(available);
        } else {
            auto *const client = static_cast<KioNimbex *>(accessor.get());
            std::array<void (KioNimbex::*)(bool), 4> const setters { &KioNimbex::applicationUpdateAvailableChanged,
                &KioNimbex::configGroupAvailableChanged, &KioNimbex::completeBackupAvailableChanged,
                &KioNimbex::uiUpdateAvailableChanged };
            (client->*setters.at(std::size_t(kind)))(available);
        }
    };
    QSignalSpy available(properties, &bridge::qml::CloudUpdateProperties::softwareAvailableChanged);
    // The list must be empty on entry, though it belongs to an object that outlives the test. The
    // steps below withdraw each offer they make, so they leave it as they found it.
    QVERIFY(!properties->softwareAvailable());
    offer(0, true);
    // The same offer made twice is listed once, and softwareAvailable is announced once.
    offer(0, true);
    QCOMPARE(properties->softwareUpdateAvailableList(), QStringList { "Application update" });
    QCOMPARE(available.size(), 1);
    offer(0, false);
    QVERIFY(properties->softwareUpdateAvailableList().isEmpty());
    QVERIFY(!properties->softwareAvailable());
    QCOMPARE(available.size(), 2);
    // Withdrawing what is not offered changes nothing.
    offer(2, false);
    QCOMPARE(available.size(), 2);

    // The list keeps the order in which offers arrive, not the order of the kinds: 3, 1, 2 gives
    // GUI update, configuration group, complete backup. Taking out the middle one leaves the
    // others in their places.
    offer(3, true);
    offer(1, true);
    offer(2, true);
    QCOMPARE(properties->softwareUpdateAvailableList(),
        (QStringList { "GUI update", "Configuration group", "Complete backup" }));
    offer(1, false);
    QCOMPARE(properties->softwareUpdateAvailableList(), (QStringList { "GUI update", "Complete backup" }));
    QVERIFY(properties->softwareAvailable());
    // The signal tells only whether there is any offer at all. It stood at two; the first of the
    // three new offers makes it three, the next two and the withdrawal of one add nothing. It
    // reaches four below, when the last offer goes.
    QCOMPARE(available.size(), 3);
    offer(3, false);
    offer(2, false);
    QVERIFY(!properties->softwareAvailable());
    QCOMPARE(available.size(), 4);
}

void TestBridgeCloudServices::finishedReports_data()
{
    QTest::addColumn<bool>("orbix");
    QTest::newRow("Nimbex") << false;
    QTest::newRow("Orbix") << true;
}

void TestBridgeCloudServices::finishedReports()
{
    QFETCH(bool, orbix);
    using Properties = bridge::qml::CloudUpdateProperties;
    // One of the two pointers is null in each row, so each later use has to ask the flag first.
    std::unique_ptr<KioOrbix> orbixAccessor(orbix ? create<KioOrbix>() : nullptr);
    std::unique_ptr<KioNimbex> nimbexAccessor(orbix ? nullptr : create<KioNimbex>());
    Properties *const properties = orbix ? static_cast<Properties *>(OrbixProperties::instance())
                                         : static_cast<Properties *>(NimbexProperties::instance());
    QStringList events;
    // The property object lives on after this test, while the lambdas write into local variables.
    // The connections are therefore collected and cut at the end.
    QList<QMetaObject::Connection> connections;
    // The four signals with a result and a message have the same signature, so one helper connects
    // them. The import signal has no message and is connected separately.
    auto const watch = [&](void (Properties::*signal)(bool, QString const &), QString const &name) {
        connections.append(connect(properties, signal, this, [&events, name](bool succeeded, QString const &message) {
            // Gives lines such as "application 1 a" or "group 0 b", where 1 and 0 are the result.
            // The one list for all signals shows their order as well as their content.
            events.append(QStringLiteral("%1 %2 %3").arg(name).arg(succeeded).arg(message));
        }));
    };
    watch(&Properties::applicationUpdateFinished, "application");
    watch(&Properties::configGroupUncompressFinished, "group");
    watch(&Properties::completeBackupUncompressFinished, "backup");
    watch(&Properties::uiUpdateUncompressFinished, "ui");
    connections.append(connect(properties, &Properties::configGroupImportFinished, this,
        [&events](bool succeeded) { events.append(QStringLiteral("import %1").arg(succeeded)); }));
    QSignalSpy pending(properties, &Properties::configGroupPendingChanged);
    if (orbix) {
        orbixAccessor->applicationUpdateFinished(true, "a");
        orbixAccessor->configGroupUncompressFinished(false, "b");
        orbixAccessor->completeBackupUncompressFinished(true, "c");
        orbixAccessor->uiUpdateUncompressFinished(false, "d");
        orbixAccessor->configGroupImportFinished(true);
    } else {
        nimbexAccessor->applicationUpdateFinished(true, "a");
        nimbexAccessor->configGroupUncompressFinished(false, "b");
        nimbexAccessor->completeBackupUncompressFinished(true, "c");
        nimbexAccessor->uiUpdateUncompressFinished(false, "d");
        nimbexAccessor->configGroupImportFinished(true);
    }
    QCOMPARE(events, (QStringList { "application 1 a", "group 0 b", "backup 1 c", "ui 0 d", "import 1" }));
    QVERIFY(properties->configGroupPending());
    // A successful import marks the group as pending, once. The unpacking reports before it leave
    // the flag alone.
    QCOMPARE(pending.size(), 1);
    // QML finishes the import.
    QVERIFY(properties->setProperty("configGroupPending", false));
    QVERIFY(!properties->configGroupPending());
    if (orbix)
        orbixAccessor->configGroupImportFinished(false);
    else
        nimbexAccessor->configGroupImportFinished(false);
    QCOMPARE(events.last(), QStringLiteral("import 0"));
    // Two is the set by the successful import and the clearing from QML. The failed import is
    // passed on as an event but must not mark a group as pending.
    QCOMPARE(pending.size(), 2);

    // The technician's picks reach the accessor.
    QObject *const accessor = orbix ? static_cast<QObject *>(orbixAccessor.get()) : nimbexAccessor.get();
    // The accessor's class is known only at run time here, and a plain QObject has no such signals
    // to point to, so they are given by name. Such names are checked when the spy connects, not by
    // the compiler.
    QSignalSpy application(accessor, SIGNAL(updateApplication()));
    QSignalSpy group(accessor, SIGNAL(importConfigGroup()));
    QSignalSpy backup(accessor, SIGNAL(importCompleteBackup()));
    QSignalSpy ui(accessor, SIGNAL(importUiUpdate()));
    std::size_t page = 0;
    if (orbix)
        connect(orbixAccessor.get(), &KioOrbix::updateNetworkLog, this, [&page](std::size_t asked) { page = asked; });
    else
        connect(nimbexAccessor.get(), &KioNimbex::updateNetworkLog, this, [&page](std::size_t asked) { page = asked; });
    emit properties->updateApplication();
    emit properties->importConfigGroup();
    emit properties->importCompleteBackup();
    emit properties->importUiUpdate();
    emit properties->updateNetworkLog(4);
    // The sum is four and the next line finds one each for three of the signals, so the GUI update
    // was heard once as well. No pick reached the wrong signal.
    QCOMPARE(application.size() + group.size() + backup.size() + ui.size(), 4);
    QVERIFY(application.size() == 1 && group.size() == 1 && backup.size() == 1);
    QCOMPARE(page, std::size_t(4));
    for (auto const &connection : connections)
        disconnect(connection);
}

void TestBridgeCloudServices::uiUpdateRefreshesTheWebUi()
{
    std::unique_ptr<KioNimbex> nimbex(create<KioNimbex>());
    std::unique_ptr<KioOrbix> orbix(create<KioOrbix>());
    GuiCustomization *const customization = gGuiEnv->guiCustomization();
    QVERIFY(customization);
    // The file names are added to this path without a separator, so the path has to end with one
    // for the files to land in the folder.
    QString const folder = Path::instance()->webuiCustomConfigPath();
    QVERIFY(QDir().mkpath(folder));
    QSignalSpy refreshed(customization, &GuiCustomization::webuiCustomConfigFilesChanged);
    QStringList order;
    connect(customization, &GuiCustomization::webuiCustomConfigFilesChanged, this,
        [&order] { order.append(QStringLiteral("refresh")); });
    connect(NimbexProperties::instance(), &NimbexProperties::uiUpdateUncompressFinished, this,
        [&order] { order.append(QStringLiteral("nimbex")); });
    connect(OrbixProperties::instance(), &OrbixProperties::uiUpdateUncompressFinished, this,
        [&order] { order.append(QStringLiteral("orbix")); });

    // A failed unpacking refreshes too: the list follows the folder.
    QFile first(folder + QStringLiteral("cloud-first.json"));
    // write returns the number of bytes taken, two for the empty JSON object. The file is closed
    // before the report so that it is complete on disk when the folder is listed.
    QVERIFY(first.open(QIODevice::WriteOnly) && first.write("{}") == 2);
    first.close();
    nimbex->uiUpdateUncompressFinished(false, QStringLiteral("broken archive"));
    QVERIFY(customization->webuiCustomConfigFiles().contains(QStringLiteral("cloud-first.json")));
    QFile second(folder + QStringLiteral("cloud-second.json"));
    QVERIFY(second.open(QIODevice::WriteOnly) && second.write("{}") == 2);
    second.close();
    orbix->uiUpdateUncompressFinished(true, QString());
    QVERIFY(customization->webuiCustomConfigFiles().contains(QStringLiteral("cloud-second.json")));
    // The list is refreshed before the finished report goes out, for both services. A listener
    // that reads the list on that report finds the new file in it; with the order reversed it
    // would see the old list.
    QCOMPARE(order, (QStringList { "refresh", "nimbex", "refresh", "orbix" }));
    // The files are removed and the list read once more, so it names no file that is gone when
    // later tests use it.
    QVERIFY(QFile::remove(first.fileName()) && QFile::remove(second.fileName()));
    customization->refreshWebuiCustomConfigFiles();
}

void TestBridgeCloudServices::orbixProfile()
{
    std::unique_ptr<KioOrbix> orbix(create<KioOrbix>());
    OrbixProperties *const properties = OrbixProperties::instance();
    KioOrbix::Profile profile;
    profile.uuid = QStringLiteral("profile-uuid-1");
    profile.name = QStringLiteral("Premium");
    profile.imageCredits = 11;
    profile.videoCredits = 22;
    profile.monthlyPackage = 33;
    // Above 32 bits on purpose: the value is 1099511627781, and a property that kept only 32 bits
    // would show 5. The number is widened before the shift because shifting a plain int by 40
    // places is undefined.
    profile.octetsPerCredit = (std::uint64_t(1) << 40) + 5;
    QSignalSpy uuid(properties, &OrbixProperties::profileUuidChanged);
    QSignalSpy name(properties, &OrbixProperties::profileNameChanged);
    QSignalSpy octets(properties, &OrbixProperties::profileOctetsPerCreditChanged);
    orbix->profileChanged(profile);
    orbix->profileChanged(profile);
    QCOMPARE(uuid.size(), 1);
    QCOMPARE(name.size(), 1);
    QCOMPARE(octets.size(), 1);
    QCOMPARE(properties->profileUuid(), QStringLiteral("profile-uuid-1"));
    QCOMPARE(properties->profileName(), QStringLiteral("Premium"));
    QCOMPARE(properties->profileImageCredits(), quint64(11));
    QCOMPARE(properties->profileVideoCredits(), quint64(22));
    QCOMPARE(properties->profileMonthlyPackage(), quint64(33));
    QCOMPARE(properties->profileOctetsPerCredit(), (quint64(1) << 40) + 5);

    // Without a profile only the identifier goes.
    orbix->profileChanged(nonstd::nullopt);
    QVERIFY(properties->profileUuid().isEmpty());
    QCOMPARE(uuid.size(), 2);
    // The name and the amounts keep their last values when the profile goes, without a signal. An
    // empty identifier is thus the only sign that there is no profile, and a reader of the other
    // values has to look at it first.
    QCOMPARE(name.size(), 1);
    QCOMPARE(properties->profileName(), QStringLiteral("Premium"));
    QCOMPARE(properties->profileImageCredits(), quint64(11));
    QCOMPARE(properties->profileOctetsPerCredit(), (quint64(1) << 40) + 5);
}

void TestBridgeCloudServices::orbixCredits()
{
    std::unique_ptr<KioOrbix> orbix(create<KioOrbix>());
    OrbixProperties *const properties = OrbixProperties::instance();
    KioOrbix::Credits credits;
    // The two amounts differ by one, so swapping them would show, and both exceed 32 bits, so
    // cutting them would show too.
    credits.real = std::uint64_t(1) << 40;
    credits.projection = (std::uint64_t(1) << 40) + 1;
    credits.lastUpdate = QDateTime(QDate(2026, 12, 31), QTime(21, 30), Qt::UTC);
    credits.extensionActive = true;
    credits.countDisabled = true;
    // One list for five signals records their order, which separate spies could not show.
    QStringList order;
    auto const watch = [&](void (OrbixProperties::*signal)(), char const *name) {
        connect(properties, signal, this, [&order, name] { order.append(QString::fromLatin1(name)); });
    };
    watch(&OrbixProperties::creditsRealChanged, "real");
    watch(&OrbixProperties::creditsProjectionChanged, "projection");
    watch(&OrbixProperties::creditsLastUpdateChanged, "lastUpdate");
    watch(&OrbixProperties::creditsExtensionActiveChanged, "extension");
    watch(&OrbixProperties::creditsCountDisabledChanged, "countDisabled");
    orbix->creditsChanged(credits);
    QCOMPARE(order, (QStringList { "real", "projection", "lastUpdate", "extension", "countDisabled" }));
    QCOMPARE(properties->creditsReal(), quint64(1) << 40);
    QCOMPARE(properties->creditsProjection(), (quint64(1) << 40) + 1);
    QCOMPARE(properties->creditsLastUpdate(), credits.lastUpdate);
    QVERIFY(properties->creditsExtensionActive() && properties->creditsCountDisabled());
    // The same account again: nothing.
    orbix->creditsChanged(credits);
    // Still five: each field is compared on its own, so an equal account announces none of them.
    QCOMPARE(order.size(), 5);
    // The whole 64-bit amount reaches QML.
    QCOMPARE(properties->property("creditsReal").toULongLong(), quint64(1) << 40);
    // Only this field changes, so one signal is added and the count is six. The largest 64-bit
    // value also reveals a conversion to a signed or floating type on the way through the
    // meta-object, which is the way QML reads the property.
    credits.real = std::numeric_limits<std::uint64_t>::max();
    orbix->creditsChanged(credits);
    QCOMPARE(order.size(), 6);
    QCOMPARE(properties->property("creditsReal").toULongLong(), std::numeric_limits<quint64>::max());
}

void TestBridgeCloudServices::orbixVersionsActivityNetwork()
{
    std::unique_ptr<KioOrbix> orbix(create<KioOrbix>());
    OrbixProperties *const properties = OrbixProperties::instance();
    QSignalSpy active(properties, &OrbixProperties::activeChanged);
    QSignalSpy network(properties, &OrbixProperties::networkAvailableChanged);
    QSignalSpy library(properties, &OrbixProperties::libraryVersionChanged);
    QSignalSpy protocol(properties, &OrbixProperties::protocolVersionChanged);
    QSignalSpy log(properties, &OrbixProperties::networkLogChanged);
    for (int round = 0; round < 2; ++round) {
        orbix->activeChanged(true);
        orbix->networkAvailableChanged(true);
        orbix->libraryVersionChanged(QStringLiteral("lib 3.2.1"));
        orbix->protocolVersionChanged(QStringLiteral("proto 7"));
        orbix->networkLogChanged(QStringLiteral("orbix page"));
    }
    // Two equal rounds give one signal each, as with the other services.
    QVERIFY(active.size() == 1 && network.size() == 1 && library.size() == 1 && protocol.size() == 1);
    QCOMPARE(log.size(), 1);
    QVERIFY(properties->active() && properties->networkAvailable());
    QCOMPARE(properties->libraryVersion(), QStringLiteral("lib 3.2.1"));
    QCOMPARE(properties->protocolVersion(), QStringLiteral("proto 7"));
    QCOMPARE(properties->networkLog(), QStringLiteral("orbix page"));
    orbix->activeChanged(false);
    orbix->networkAvailableChanged(false);
    // The return to false is a second change for the two flags, and it leaves them off for later
    // tests.
    QVERIFY(active.size() == 2 && network.size() == 2);
    QVERIFY(!properties->active() && !properties->networkAvailable());
}

void TestBridgeCloudServices::orbixTaskRunner()
{
    std::unique_ptr<KioOrbix> first(create<KioOrbix>());
    std::unique_ptr<KioOrbix> second(create<KioOrbix>());
    // Two accessors are watched because the change of view concerns each live one, not just the
    // first or the last created.
    QSignalSpy firstRunning(first.get(), &KioOrbix::beverageConfigurationActivationRunning);
    QSignalSpy secondRunning(second.get(), &KioOrbix::beverageConfigurationActivationRunning);
    GuiManager *const gui = m_environment->gui().manager();
    gui->showTaskRunner();
    // The view changes in the event loop, so the test waits, up to ten seconds instead of the
    // usual five. The second accessor is then compared without waiting, since it hears of the same
    // change.
    QTRY_COMPARE_WITH_TIMEOUT(firstRunning.size(), 1, 10000);
    QCOMPARE(firstRunning.constFirst().constFirst().toBool(), true);
    QCOMPARE(secondRunning.size(), 1);
    // Leaving the task runner for another view ends the activation, so the signal now carries
    // false and both counts rise to two.
    gui->showServiceMenu();
    QTRY_COMPARE_WITH_TIMEOUT(firstRunning.size(), 2, 10000);
    QCOMPARE(firstRunning.last().constFirst().toBool(), false);
    QCOMPARE(secondRunning.size(), 2);
    // The first accessor must go on reporting after the other is destroyed. Its count rises to
    // three on entering the task runner and to four on leaving it for the user selection, a
    // different view from the one before, so the end doesn't depend on where the user goes.
    second.reset();
    gui->showTaskRunner();
    QTRY_COMPARE_WITH_TIMEOUT(firstRunning.size(), 3, 10000);
    gui->showUserSelection();
    QTRY_COMPARE_WITH_TIMEOUT(firstRunning.size(), 4, 10000);
}

// Supplies main with an application object, which the event loop, the signals and the waits above
// need. The moc output is included after it because a class with Q_OBJECT that is declared in a
// source file has no header from which it could be compiled separately.
QTEST_MAIN(TestBridgeCloudServices)
#include "tst_bridgecloudservices.moc"
