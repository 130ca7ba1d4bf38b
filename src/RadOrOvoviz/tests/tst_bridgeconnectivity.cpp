/*
 * Qt Test suite that drives the bridge's implementations of the kio::connectivity interfaces
 * against a real group file. A test gets an interface from the bridge's factory through create(),
 * changes a setting on the loaded configuration or reports a value through the interface, and then
 * checks getters, signals, log lines or stored files. One environment serves the whole run, and
 * init() brings the first group and the switches back to a known state before each test. Property
 * singletons, the image store and the Tamber handler keep their state from one test to the next,
 * so some tests depend on their place in the declaration order.
 */
#include "BridgeTestEnvironment.h"
#include "LogCatcher.h"
#include "SqliteShell.h"

#include "LogLevel.h"
#include "bridge/ArdeaProperties.h"
#include "bridge/Bridge.h"
#include "bridge/connectivity/Ardea.h"
#include "bridge/connectivity/Management.h"
#include "bridge/connectivity/Tamber.h"
#include "bridge/connectivity/TamberImageHandler.h"
#include "bridge/connectivity/VSPProtocol.h"
#include "bridge/localimagestore/LocalImageStore.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "product/SelectionNumberAdapter.h"
#include "product/Snack.h"
#include "uart/UARTManager.h"
#include "uart/VSPProtocolSerialSettings.h"
#include "vsp/VSPProtocolProperties.h"

#include <QDir>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <functional>
#include <memory>
#include <stdexcept>

using KioManagement = kio::connectivity::Management;
using KioVSP = kio::connectivity::VSPProtocol;
using KioArdea = kio::connectivity::Ardea;
using KioTamber = kio::connectivity::Tamber;

using SwitchSource = std::function<void(bool)>;
using StatusReport = void (KioVSP::*)(KioVSP::Status);
using StatusTarget = std::function<_private::Properties *()>;
// QTest::addColumn() and QFETCH() carry values through QVariant, so each column type has to be
// declared as a metatype. The macro must stand at global scope, which is why these aliases live
// outside the namespace below.
Q_DECLARE_METATYPE(SwitchSource)
Q_DECLARE_METATYPE(StatusReport)
Q_DECLARE_METATYPE(StatusTarget)

namespace bridgeconnectivity {

// Switching off passes an empty optional instead of writing the value false, so the variable goes
// back to having no value of its own. The tests for the off state rely on an unset variable
// reading as false.
void setTivra(bool on)
{
    if (on)
        zttools::envvar::EnvVars::Tivra.set(true);
    else
        zttools::envvar::EnvVars::Tivra.setStringValueOpt(zttools::envvar::EnvVar::ValueType::Env, {});
}

// Looked up afresh on each call because loading a group replaces the configuration. The result is
// null while no group is loaded, and a pointer taken from it must not be kept across a load or
// unload.
Configuration *configuration() { return gCoreEnv->configuration(); }

// The machine's selection QR code: the setting on a paying machine.
void setSelectionQrCode(bool on)
{
    // The coin setting is switched on for both values of on and is not taken back by init(). The
    // QR mode alone decides the outcome afterwards.
    configuration()->physicalMachine()->setHasCoin(true);
    configuration()->generalSettings()->setQrcodeMode(on ? GeneralSettings::QRCodeOn : GeneralSettings::QRCodeOff);
}

// A log line without the formatter's closing blank.
QString text(LogLineCatcher::Line const &line) { return line.message.trimmed(); }

// Every signal of the switchboard as "name value", in emission order.
class SwitchRecorder
{
public:
    // Create the recorder after the setup whose signals do not matter: it notes what is emitted
    // from its construction on, so the tests place it just before the step they check.
    explicit SwitchRecorder(KioManagement *management)
    {
        watch(management, &KioManagement::orbixEnabledChanged, "orbix");
        watch(management, &KioManagement::tavloEnabledChanged, "tavlo");
        watch(management, &KioManagement::tamberEnabledChanged, "tamber");
        watch(management, &KioManagement::ardeaEnabledChanged, "ardea");
        watch(management, &KioManagement::vspprotocolEnabledChanged, "vspprotocol");
        watch(management, &KioManagement::televendEnabledChanged, "televend");
        watch(management, &KioManagement::touchlessEnabledChanged, "touchless");
        // The signal is named without Mdb, while the matching getter is
        // remoteSelectorMdbEnabled().
        watch(management, &KioManagement::remoteSelectorEnabledChanged, "remoteSelector");
        watch(management, &KioManagement::nimbexEnabledChanged, "nimbex");
    }
    ~SwitchRecorder()
    {
        // The connections have no context object and their lambdas hold this. Without the
        // disconnect, a management object that outlives the recorder would append to a destroyed
        // list.
        for (auto const &connection : m_connections)
            QObject::disconnect(connection);
    }

    // Open to the tests, which compare the whole list or clear it to start a new stretch. Signals
    // of different switches share the list, so a comparison also fixes their order relative to
    // each other.
    QStringList events;

private:
    // The name is kept as a bare pointer inside the lambda, so it has to be a string literal or
    // something else that lives as long as the connection.
    void watch(KioManagement *management, void (KioManagement::*signal)(bool), char const *name)
    {
        m_connections.append(QObject::connect(management, signal, [this, name](bool enabled) {
            events.append(QString::fromLatin1(name) + (enabled ? QLatin1String(" true") : QLatin1String(" false")));
        }));
    }

    QList<QMetaObject::Connection> m_connections;
};

// The files that the image store holds for beverages.
QStringList beverageFiles()
{
    // The names start with "source_" and the product id, as in "source_12_...", and the tests
    // filter on that prefix. QDir gives an empty list for a folder that does not exist, so a store
    // that was never filled looks the same as an emptied one.
    return QDir(bridge::LocalImageStore::rootedFolder(bridge::LocalImageStore::BeverageFolder))
        .entryList({ QStringLiteral("source_*") }, QDir::Files, QDir::Name);
}

} // namespace bridgeconnectivity

using namespace bridgeconnectivity;

// The connectivity switchboard, the remote-selection protocol, the Ardea client and the Tamber service over the
// fixture's groups on the default model.
class TestBridgeConnectivity : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order of declaration. init() runs before each test and, for
    // a test with a _data function, before each of its rows.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void switchesFollowTheirSources_data();
    void switchesFollowTheirSources();
    void switchesWithoutConfiguration();
    void tavloRule_data();
    void tavloRule();
    void remoteSelectorReportedEveryTime();
    void unloadingInOrder();
    void oneReactionAfterManyLoads();

    void protocolSettings();
    void protocolSettingsWithoutConfiguration();
    void selectionNumbers();
    void negativeProductId();
    void statuses_data();
    void statuses();
    void unprovidedStatuses();
    void availableChanged();

    // Has to stay ahead of the other Ardea tests: it checks the initial values of the
    // ArdeaProperties singleton, and those tests write to the same object.
    void modemDataBeforeReports();
    void ardeaSettings();
    void clientSwitchesTheTestServer();
    void modemStates_data();
    void modemStates();
    void modemData();
    void propertySetters();
    void ardeaWithoutConfiguration();
    void modemRequests();

    // Has to stay ahead of the other Tamber tests, because it expects the first accessor to create
    // the shared handler and so to trigger the first saving of images.
    void tamberImages();
    void tamberImageThatIsNotAnImage();
    void tamberVersions();

private:
    // The tests put the result into a unique_ptr and delete it themselves. A QObject that is
    // deleted leaves its parent first, so m_parent does not delete it a second time.
    template <typename Interface> Interface *create()
    {
        // The null pointer carries no object. Its static type selects the createImp overload for
        // the wanted interface.
        return m_environment->bridge().connectivityFactory->createImp(static_cast<Interface *>(nullptr), &m_parent);
    }
    // Runs one statement directly on the group file, past the application's own access to it.
    // Returns false if the file can't be opened or the statement fails.
    bool write(QString const &statement) const
    {
        bool done = false;
        {
            // A connection name of its own keeps this apart from the connections of the
            // application. The inner block ends the life of the QSqlDatabase handle before
            // removeDatabase() below, which would otherwise complain that the connection is still
            // in use.
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("judge"));
            database.setDatabaseName(m_environment->gui().groupFile());
            done = database.open() && QSqlQuery(database).exec(statement);
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("judge"));
        return done;
    }

    // Built in initTestCase() and released in cleanupTestCase(), not in the destructor, so the
    // environment goes while the Qt application object still exists.
    std::unique_ptr<BridgeTestEnvironment> m_environment;
    QObject m_parent;
};

void TestBridgeConnectivity::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    // The constructor reports its trouble through error(), so that text is checked before anything
    // is loaded. A failure in initTestCase() makes Qt Test skip all the tests.
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    QVERIFY(m_environment->loadFirstGroup());
}

// Makes the tests independent of how the previous one ended. oneReactionAfterManyLoads also calls
// it directly to get the same clean switches in the middle of a test.
void TestBridgeConnectivity::init()
{
    setTivra(false);
    // Some tests leave the group unloaded and others leave the second group loaded. Both cases end
    // here in a reload, and the settings pointers below are fetched after it because the load
    // replaces their owner.
    if (!configuration() || m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    GeneralSettings *const general = configuration()->generalSettings();
    general->setEnableOrbix(false);
    general->setQrcodeMode(GeneralSettings::QRCodeOff);
    general->setIsArdeaTestServerEnabled(false);
    PaymentSettings *const payment = configuration()->paymentSettings();
    payment->setTavloEnabled(false);
    payment->setCashless1RemoteSelection(false);
    payment->setCashless2RemoteSelection(false);
    configuration()->televendSettings()->setEnabled(false);
    configuration()->nimbexSettings()->setEnabled(false);
}

void TestBridgeConnectivity::cleanupTestCase()
{
    setTivra(false);
    m_environment.reset();
}

// The name column does double duty: it is the prefix of the recorded events and the key of the
// getter map in the test. The setters call configuration() when they run instead of capturing it,
// since this function runs before init(), which may load another configuration.
void TestBridgeConnectivity::switchesFollowTheirSources_data()
{
    using Setter = SwitchSource;
    QTest::addColumn<Setter>("set");
    QTest::addColumn<QString>("name");
    QTest::newRow("Orbix") << Setter([](bool on) { configuration()->generalSettings()->setEnableOrbix(on); })
                           << "orbix";
    QTest::newRow("Televend") << Setter([](bool on) { configuration()->televendSettings()->setEnabled(on); })
                              << "televend";
    QTest::newRow("Nimbex") << Setter([](bool on) { configuration()->nimbexSettings()->setEnabled(on); }) << "nimbex";
    QTest::newRow("Tavlo") << Setter([](bool on) { configuration()->paymentSettings()->setTavloEnabled(on); })
                           << "tavlo";
    // Two rows lead to the same switch: vspprotocol is turned on by the selection QR code or by
    // the environment variable, each one on its own.
    QTest::newRow("selection QR code") << Setter(&setSelectionQrCode) << "vspprotocol";
    // The variable is read at each use: a configuration announced again reads it anew.
    QTest::newRow("ZT_TIVRA") << Setter([this](bool on) {
        setTivra(on);
        m_environment->gui().announceConfiguration();
    }) << "vspprotocol";
}

void TestBridgeConnectivity::switchesFollowTheirSources()
{
    using Setter = SwitchSource;
    QFETCH(Setter, set);
    QFETCH(QString, name);
    std::unique_ptr<KioManagement> management(create<KioManagement>());
    QVERIFY(qobject_cast<bridge::connectivity::Management *>(management.get()));
    // Declared after the management object and therefore destroyed before it. Construction of the
    // accessor is over by now, so the list holds just what follows.
    SwitchRecorder recorder(management.get());
    // Reads the switch under test anew at each call, as the retry macros below need. at() throws
    // for a name without a getter, so a new row with a new name also needs an entry here.
    auto const flag = [&management, &name] {
        std::map<QString, std::function<bool()>> const getters { { "orbix",
                                                                     [&] { return management->orbixEnabled(); } },
            { "televend", [&] { return management->televendEnabled(); } },
            { "nimbex", [&] { return management->nimbexEnabled(); } },
            { "tavlo", [&] { return management->tavloEnabled(); } },
            { "vspprotocol", [&] { return management->vspprotocolEnabled(); } } };
        return getters.at(name)();
    };
    QVERIFY(!flag());
    set(true);
    // The retry macro runs the event loop for up to 10 seconds, because a switch may follow its
    // source with a delay. For a switch that reacts at once the first look already succeeds.
    QTRY_VERIFY_WITH_TIMEOUT(flag(), 10000);
    QCOMPARE(recorder.events, QStringList { name + " true" });
    // The same value again, and the configuration announced again: nothing.
    set(true);
    m_environment->gui().announceConfiguration();
    // For the Orbix row the list is still "orbix true" after two calls of set(true) and an
    // announcement. A second entry would mean that an unchanged value was reported again.
    QCOMPARE(recorder.events, QStringList { name + " true" });
    set(false);
    QTRY_VERIFY_WITH_TIMEOUT(!flag(), 10000);
    QCOMPARE(recorder.events, (QStringList { name + " true", name + " false" }));
    // None of the rows drives these three, so they must have stayed off whatever source was
    // switched.
    QVERIFY(!management->ardeaEnabled());
    QVERIFY(!management->touchlessEnabled());
    QVERIFY(!management->tamberEnabled());
}

void TestBridgeConnectivity::switchesWithoutConfiguration()
{
    // Orbix is on when the group goes. The false read below therefore comes from the absence of a
    // configuration and not from the setting.
    configuration()->generalSettings()->setEnableOrbix(true);
    QVERIFY(m_environment->unloadGroup());
    for (bool const tivra : { false, true }) {
        setTivra(tivra);
        std::unique_ptr<KioManagement> management(create<KioManagement>());
        QVERIFY(!management->orbixEnabled() && !management->tavloEnabled() && !management->tamberEnabled());
        QVERIFY(!management->ardeaEnabled() && !management->televendEnabled() && !management->touchlessEnabled());
        QVERIFY(!management->remoteSelectorMdbEnabled() && !management->nimbexEnabled());
        // The one switch that can be on without a configuration: it follows the environment
        // variable alone, while the other getters give false for both values.
        QCOMPARE(management->vspprotocolEnabled(), tivra);
    }
    // A configuration loaded later is followed; the settings saved earlier are not there, Orbix stays off.
    setTivra(false);
    std::unique_ptr<KioManagement> management(create<KioManagement>());
    SwitchRecorder recorder(management.get());
    QVERIFY(m_environment->loadFirstGroup());
    // What the group file holds is not fixed here, so each switch is compared with the setting it
    // mirrors instead of a constant.
    QCOMPARE(management->orbixEnabled(), configuration()->generalSettings()->enableOrbix());
    QCOMPARE(management->remoteSelectorMdbEnabled(),
        configuration()->paymentSettings()->cashless1RemoteSelection()
            || configuration()->paymentSettings()->cashless2RemoteSelection());
    QCOMPARE(management->televendEnabled(), configuration()->televendSettings()->enabled());
    QCOMPARE(management->nimbexEnabled(), configuration()->nimbexSettings()->enabled());
    // Loading may have reported switches already. From here on exactly one event is expected, for
    // the one setting that changes.
    recorder.events.clear();
    // Writing the opposite of the present value makes this a real change whatever the file
    // contained.
    configuration()->nimbexSettings()->setEnabled(!management->nimbexEnabled());
    QCOMPARE(recorder.events.size(), 1);
    QVERIFY(recorder.events.first().startsWith(QLatin1String("nimbex")));
}

// The rule is an OR: Tavlo is on if its own setting or either cashless remote selection is on.
void TestBridgeConnectivity::tavloRule_data()
{
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("cashless1");
    QTest::addColumn<bool>("cashless2");
    QTest::addColumn<bool>("tavlo");
    QTest::newRow("nothing") << false << false << false << false;
    QTest::newRow("setting alone") << true << false << false << true;
    QTest::newRow("cashless 1 alone") << false << true << false << true;
    QTest::newRow("cashless 2 alone") << false << false << true << true;
    QTest::newRow("setting and both") << true << true << true << true;
}

void TestBridgeConnectivity::tavloRule()
{
    QFETCH(bool, setting);
    QFETCH(bool, cashless1);
    QFETCH(bool, cashless2);
    QFETCH(bool, tavlo);
    PaymentSettings *const payment = configuration()->paymentSettings();
    // Created before the settings are written, so it has to reach the result by following their
    // signals. The second object further down is created afterwards and has to reach it by reading
    // the present values.
    std::unique_ptr<KioManagement> management(create<KioManagement>());
    payment->setTavloEnabled(setting);
    payment->setCashless1RemoteSelection(cashless1);
    payment->setCashless2RemoteSelection(cashless2);
    QCOMPARE(management->tavloEnabled(), tavlo);
    QCOMPARE(management->remoteSelectorMdbEnabled(), cashless1 || cashless2);
    // Built on a configuration that already holds these values: the same answer.
    std::unique_ptr<KioManagement> later(create<KioManagement>());
    QCOMPARE(later->tavloEnabled(), tavlo);

    // Remote selection switched off again: Tavlo stays as the setting says.
    SwitchRecorder recorder(management.get());
    payment->setCashless1RemoteSelection(false);
    payment->setCashless2RemoteSelection(false);
    QCOMPARE(management->tavloEnabled(), setting);
    // In the row "cashless 1 alone" Tavlo goes from true to false and gives one event. In "setting
    // and both" it stays true through its own setting and gives none, and in "nothing" it was off
    // all along.
    QCOMPARE(recorder.events.filter(QStringLiteral("tavlo")).size(), tavlo != setting ? 1 : 0);
}

// The remote selector signal is sent for each change of a cashless setting, even if the combined
// value stays the same. Whoever receives it must cope with repeats, unlike the Tavlo signal, which
// comes once for the same two changes.
void TestBridgeConnectivity::remoteSelectorReportedEveryTime()
{
    std::unique_ptr<KioManagement> management(create<KioManagement>());
    SwitchRecorder recorder(management.get());
    PaymentSettings *const payment = configuration()->paymentSettings();
    payment->setCashless1RemoteSelection(true);
    payment->setCashless2RemoteSelection(true);
    QCOMPARE(recorder.events.filter(QStringLiteral("remoteSelector")),
        (QStringList { "remoteSelector true", "remoteSelector true" }));
    QCOMPARE(recorder.events.filter(QStringLiteral("tavlo")), QStringList { "tavlo true" });
    QVERIFY(management->remoteSelectorMdbEnabled());
}

// Pins the exact sequence of reports when the configuration goes away with all its switches on.
// Receivers see each switch go off while the management object lives on.
void TestBridgeConnectivity::unloadingInOrder()
{
    configuration()->generalSettings()->setEnableOrbix(true);
    configuration()->paymentSettings()->setTavloEnabled(true);
    configuration()->paymentSettings()->setCashless1RemoteSelection(true);
    configuration()->paymentSettings()->setCashless2RemoteSelection(true);
    configuration()->televendSettings()->setEnabled(true);
    configuration()->nimbexSettings()->setEnabled(true);
    std::unique_ptr<KioManagement> management(create<KioManagement>());
    QVERIFY(management->orbixEnabled() && management->tavloEnabled() && management->televendEnabled());
    QVERIFY(management->remoteSelectorMdbEnabled() && management->nimbexEnabled());
    SwitchRecorder recorder(management.get());
    QVERIFY(m_environment->unloadGroup());
    // Tavlo holds while remote selection does, and goes with its last report.
    QCOMPARE(recorder.events,
        (QStringList { "orbix false", "televend false", "remoteSelector true", "tavlo false", "remoteSelector false",
            "nimbex false" }));
    QVERIFY(!management->tavloEnabled());
}

// Guards against connections that pile up with each load or announcement. The remote selector is
// the telling entry: it is reported even for an unchanged value, so a leftover connection would
// show as a second "remoteSelector true".
void TestBridgeConnectivity::oneReactionAfterManyLoads()
{
    std::unique_ptr<KioManagement> management(create<KioManagement>());
    for (int i = 0; i < 3; ++i) {
        m_environment->gui().announceConfiguration();
        QVERIFY(m_environment->loadSecondGroup());
        QVERIFY(m_environment->loadFirstGroup());
    }
    // The loads brought back the settings of the file, so the switches are cleared by hand. The
    // recorder comes after this, or the resets would end up in its list.
    init();
    m_environment->gui().announceConfiguration();
    SwitchRecorder recorder(management.get());
    configuration()->generalSettings()->setEnableOrbix(true);
    configuration()->paymentSettings()->setCashless1RemoteSelection(true);
    configuration()->televendSettings()->setEnabled(true);
    configuration()->nimbexSettings()->setEnabled(true);
    setSelectionQrCode(true);
    // Waits for the last switch in the list, which may follow its setting with a delay. The
    // comparison below would otherwise miss the final "vspprotocol true".
    QTRY_VERIFY_WITH_TIMEOUT(management->vspprotocolEnabled(), 10000);
    QCOMPARE(recorder.events,
        (QStringList {
            "orbix true", "tavlo true", "remoteSelector true", "televend true", "nimbex true", "vspprotocol true" }));
}

void TestBridgeConnectivity::protocolSettings()
{
    std::unique_ptr<KioVSP> protocol(create<KioVSP>());
    QVERIFY(qobject_cast<bridge::connectivity::VSPProtocol *>(protocol.get()));
    Machine *const machine = m_environment->gui().machine();
    VSPProtocolSerialSettings const *const serial = machine->vspProtocolSerialSettings();
    KioVSP::Settings settings = protocol->settings();
    QVERIFY(!settings.qrCodePSEnabled && !settings.cupSignalEnabled && !settings.grivoLinkEnabled);
    QVERIFY(!settings.tivraEnabled);
    // Port and baud rate are passed through from the machine's serial settings. The check for a
    // port name below makes sure that this comparison is not one of two empty strings.
    QCOMPARE(settings.serialPort, serial->portName());
    QCOMPARE(settings.baudRate, serial->baudRate());
    QVERIFY(!settings.serialPort.isEmpty());

    setSelectionQrCode(true);
    // The flag in the settings is checked after the machine has taken over the new QR mode, which
    // may need a turn of the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(machine->isSelectionQrCodeActive(), 10000);
    setTivra(true);
    // settings() returns a snapshot, so it has to be fetched again. No announcement is needed in
    // between: the variable is read during the call.
    settings = protocol->settings();
    QVERIFY(settings.qrCodePSEnabled && settings.tivraEnabled);
    QVERIFY(!settings.cupSignalEnabled && !settings.grivoLinkEnabled);
}

void TestBridgeConnectivity::protocolSettingsWithoutConfiguration()
{
    // The variable is on, yet tivraEnabled is expected to be false below. Without a configuration
    // the call gives up before it looks at any source and returns the defaults, with an empty port
    // and a baud rate of -1.
    setTivra(true);
    QVERIFY(m_environment->unloadGroup());
    std::unique_ptr<KioVSP> protocol(create<KioVSP>());
    // Created after the accessor, so the single warning counted below belongs to settings() and
    // not to construction.
    LogCatcher log;
    KioVSP::Settings const settings = protocol->settings();
    QVERIFY(!settings.qrCodePSEnabled && !settings.cupSignalEnabled && !settings.grivoLinkEnabled);
    QVERIFY(!settings.tivraEnabled);
    QVERIFY(settings.serialPort.isEmpty());
    QCOMPARE(settings.baudRate, -1);
    QCOMPARE(log.count(QStringLiteral("virtual kio::connectivity::VSPProtocol::Settings "
                                      "bridge::connectivity::VSPProtocol::settings() const Configuration is not "
                                      "loaded. Operation canceled."),
                 int(LogLevel::Warning)),
        1);
    // Lookups in both directions give an empty optional without a configuration. The setter after
    // them has nothing to write to and just has to return.
    QVERIFY(!protocol->selectionNumber(kio::ProductDbId(1u)));
    QVERIFY(!protocol->dbId(1));
    protocol->setSelectionNumber(kio::ProductDbId(1u), 7);
}

void TestBridgeConnectivity::selectionNumbers()
{
    std::unique_ptr<KioVSP> protocol(create<KioVSP>());
    Product *const product = configuration()->products().first();
    kio::ProductDbId const id(static_cast<std::uint32_t>(product->dbId()));
    // A number that no product carries.
    int free = -1;
    // The counter is an int because a quint8 would wrap from 0 to 255 and the loop could not end
    // there. A result of -1 means that all 256 numbers are taken, which the check below turns into
    // a failure.
    for (int number = 255; number >= 0 && free < 0; --number) {
        if (!SelectionNumberAdapter::try_id(quint8(number)))
            free = number;
    }
    QVERIFY(free >= 0);
    QVERIFY(!protocol->dbId(std::uint8_t(free)));

    // The number written through the interface must be found by id, by number and on the product
    // itself, so one write is seen from all three sides.
    protocol->setSelectionNumber(id, std::uint8_t(free));
    QCOMPARE(protocol->selectionNumber(id), nonstd::optional_lite::optional<std::uint8_t>(std::uint8_t(free)));
    QCOMPARE(protocol->dbId(std::uint8_t(free)), nonstd::optional_lite::optional<kio::ProductDbId>(id));
    QCOMPARE(product->selectionNumber(), free);

    // An id without a product: reading gives an empty optional and writing is dropped. The product
    // from above must keep its number.
    QVERIFY(!protocol->selectionNumber(kio::ProductDbId(987654u)));
    protocol->setSelectionNumber(kio::ProductDbId(987654u), 3);
    QCOMPARE(protocol->selectionNumber(id), nonstd::optional_lite::optional<std::uint8_t>(std::uint8_t(free)));
}

// Shows how an id that doesn't fit the unsigned id type of the interface is handled: the failed
// expectation is logged as an error, and the converted value is returned all the same.
void TestBridgeConnectivity::negativeProductId()
{
    std::unique_ptr<KioVSP> protocol(create<KioVSP>());
    int free = -1;
    for (int number = 0; number < 256 && free < 0; ++number) {
        if (!SelectionNumberAdapter::try_id(quint8(number)))
            free = number;
    }
    QVERIFY(free >= 0);
    // A stand-in that the configuration releases with its catalogue, as its child.
    auto *const unstored = new Snack(configuration());
    unstored->setName(QStringLiteral("unstored"));
    // The conversion to 32 bits unsigned turns -4 into 4294967292, the value compared below.
    unstored->setDbId(-4);
    unstored->setSelectionNumber(free);
    configuration()->addProduct(unstored);
    LogCatcher log;
    auto const id = protocol->dbId(std::uint8_t(free));
    // Done before the checks, so that a failing one doesn't leave the extra product in the loaded
    // configuration. The id was obtained earlier and does not depend on the product any more.
    QVERIFY(m_environment->loadSecondGroup());
    QVERIFY(id);
    QCOMPARE(id->get(), std::uint32_t(-4));
    QCOMPARE(log.count(QStringLiteral("ASSERT failure: Expected valid identifier"), int(LogLevel::Error)), 1);
    QCOMPARE(log.count(QStringLiteral("coreId >= 0"), int(LogLevel::Error)), 1);
}

// Each row pairs a report method with the property object it should reach. The target is a
// function, so the singleton is fetched when the test runs and not while the table is built.
void TestBridgeConnectivity::statuses_data()
{
    using Report = StatusReport;
    using Target = StatusTarget;
    QTest::addColumn<Report>("report");
    QTest::addColumn<Target>("target");
    QTest::newRow("QR-code payment") << Report(&KioVSP::setQRCodePSStatus)
                                     << Target([] { return VSPProtocolProperties::instance()->qrcodePS(); });
    QTest::newRow("Tivra") << Report(&KioVSP::setTivraStatus)
                           << Target([] { return VSPProtocolProperties::instance()->tivra(); });
}

void TestBridgeConnectivity::statuses()
{
    using Report = StatusReport;
    using Target = StatusTarget;
    QFETCH(Report, report);
    QFETCH(Target, target);
    std::unique_ptr<KioVSP> protocol(create<KioVSP>());
    _private::Properties *const status = target();
    // Indexed by the status code, so the order of the texts is the order of the enum values 0 to
    // 5.
    QStringList const texts { "Running", "Not running", "Not running: payment must be disabled",
        "Not running: modem not connected", "Not running: bluetooth is not available",
        "Not running: serial is not available in technical menu" };
    // Visits all six states, out of order, and comes back to 0. That last step matters: the report
    // of Running after the loop has to be a repeat, and active has to be true so that NotRunning
    // changes it at the end.
    for (int value : { 0, 3, 1, 2, 5, 4, 0 }) {
        (protocol.get()->*report)(KioVSP::Status(value));
        QCOMPARE(status->statusCode(), value);
        QCOMPARE(status->status(), texts.at(value));
        QCOMPARE(status->active(), value == 0);
    }
    // The spies start after the loop, since its changes would spoil the counts of zero.
    QSignalSpy statusChanged(status, &_private::Properties::statusChanged);
    QSignalSpy activeChanged(status, &_private::Properties::activeChanged);
    (protocol.get()->*report)(KioVSP::Status::Running);
    QCOMPARE(statusChanged.count(), 0);
    QCOMPARE(activeChanged.count(), 0);
    try {
        (protocol.get()->*report)(KioVSP::Status(6));
        QFAIL("a state outside the six was accepted");
    } catch (std::invalid_argument const &error) {
        QVERIFY2(QString::fromLatin1(error.what()).startsWith(QLatin1String("Invalid external enum value 6 (")),
            error.what());
    }
    QCOMPARE(status->statusCode(), 0);
    QCOMPARE(statusChanged.count(), 0);
    (protocol.get()->*report)(KioVSP::Status::NotRunning);
    // Active goes from true to false here, and this is the first change the spy sees.
    QCOMPARE(activeChanged.count(), 1);
}

// These two reports are logged as warnings and change neither of the existing status objects.
// Their codes are noted first, because earlier tests may have left any value in the singleton.
void TestBridgeConnectivity::unprovidedStatuses()
{
    std::unique_ptr<KioVSP> protocol(create<KioVSP>());
    int const qrCode = VSPProtocolProperties::instance()->qrcodePS()->statusCode();
    int const tivra = VSPProtocolProperties::instance()->tivra()->statusCode();
    LogCatcher log;
    // 9 lies outside the known states, yet no exception is expected: this method does not convert
    // the value, in contrast to the two reports in statuses().
    protocol->setCupSignalStatus(KioVSP::Status(9));
    protocol->setGrivoLinkStatus(KioVSP::Status::Running);
    QCOMPARE(log.lines.size(), 2);
    QCOMPARE(log.lines.at(0).level, LogLevel::Warning);
    QCOMPARE(text(log.lines.at(0)),
        QStringLiteral("virtual void bridge::connectivity::VSPProtocol::setCupSignalStatus(kio::connectivity::"
                       "VSPProtocol::Status) Not implemented"));
    QCOMPARE(log.lines.at(1).level, LogLevel::Warning);
    QVERIFY2(log.lines.at(1).message.startsWith(
                 QStringLiteral("virtual void bridge::connectivity::VSPProtocol::setGrivoLinkStatus(kio::connectivity::"
                                "VSPProtocol::Status) is not implemented.")),
        qPrintable(log.lines.at(1).message));
    QVERIFY2(log.lines.at(1).message.contains(
                 QStringLiteral("../../../src/RadOrOvoviz/src/bridge/connectivity/vspprotocol")),
        qPrintable(log.lines.at(1).message));
    // The message ends with the source position of the method, so moving that method within its
    // own source file means adapting this text.
    QVERIFY2(text(log.lines.at(1)).endsWith(QStringLiteral(", line 27")), qPrintable(log.lines.at(1).message));
    QCOMPARE(VSPProtocolProperties::instance()->qrcodePS()->statusCode(), qrCode);
    QCOMPARE(VSPProtocolProperties::instance()->tivra()->statusCode(), tivra);
}

// Three sources make the protocol report that its availability may have changed: the QR-code
// state, the loaded configuration and the active UART feature.
void TestBridgeConnectivity::availableChanged()
{
    std::unique_ptr<KioVSP> protocol(create<KioVSP>());
    QSignalSpy available(protocol.get(), &KioVSP::availableChanged);
    QSignalSpy settingsChanged(protocol.get(), &KioVSP::settingsChanged);
    Machine *const machine = m_environment->gui().machine();
    // A source's signal may make another source signal too: one emission per source signal, all told.
    QSignalSpy qrCode(machine, &Machine::isSelectionQrCodeActiveChanged);
    QSignalSpy loaded(m_environment->gui().configurationManager(), &ConfigurationManager::configurationChanged);
    QSignalSpy feature(machine->uartManager(), &UARTManager::activeFeatureChanged);
    auto const sources = [&] { return qrCode.count() + loaded.count() + feature.count(); };
    // The signals are emitted directly, with no state changed behind them. The protocol has to
    // pass on each one without comparing values first.
    emit machine->isSelectionQrCodeActiveChanged(true);
    QCOMPARE(qrCode.count(), 1);
    QCOMPARE(available.count(), sources());
    emit machine->uartManager()->activeFeatureChanged();
    QCOMPARE(feature.count(), 1);
    QCOMPARE(available.count(), sources());
    emit m_environment->gui().configurationManager()->configurationChanged(configuration());
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(available.count(), sources());
    QVERIFY(m_environment->unloadGroup());
    // One emission came from the test above and at least one more must come from the unloading
    // itself.
    QVERIFY(loaded.count() >= 2);
    QCOMPARE(available.count(), sources());
    // None of the three sources leads to settingsChanged, so a receiver has to fetch the settings
    // again on availableChanged.
    QCOMPARE(settingsChanged.count(), 0);
}

// Checks what an accessor gives before a client has reported anything, and that the accessor and
// the singleton agree on it.
void TestBridgeConnectivity::modemDataBeforeReports()
{
    std::unique_ptr<KioArdea> ardea(create<KioArdea>());
    KioArdea::ModemData const data = ardea->modemData();
    QVERIFY(data.simIdentifier.isEmpty() && data.firmware.isEmpty() && data.auxiliaryText.isEmpty());
    QCOMPARE(data.dbm, 0);
    QCOMPARE(data.auxiliaryLevel, 99);
    bridge::qml::ArdeaProperties *const properties = bridge::qml::ArdeaProperties::instance();
    QCOMPARE(bridge::qml::ArdeaProperties::instance(), properties);
    // No parent owns the singleton, so it does not go away together with an accessor or the
    // environment.
    QVERIFY(!properties->parent());
    QCOMPARE(properties->state(), bridge::qml::ArdeaProperties::FirstStart);
    QCOMPARE(ardea->modemState(), KioArdea::ModemState::FirstStart);
    QCOMPARE(properties->networkLog(), QStringLiteral("~~ unset ~~"));
    QCOMPARE(properties->linesPerLogPage(), 100);
    QVERIFY(properties->hostname().isEmpty());
    QCOMPARE(properties->port(), 0);
    QMetaEnum const state = QMetaEnum::fromType<bridge::qml::ArdeaProperties::State>();
    QCOMPARE(state.keyCount(), 6);
    // This enum numbers its states differently from KioArdea::ModemState: WaitData is 2 here and 4
    // there. modemStates_data() holds the whole mapping.
    QCOMPARE(state.valueToKey(2), "WaitData");
    QCOMPARE(state.valueToKey(5), "ErrorCollectingData");
}

void TestBridgeConnectivity::ardeaSettings()
{
    std::unique_ptr<KioArdea> ardea(create<KioArdea>());
    QVERIFY(qobject_cast<bridge::connectivity::Ardea *>(ardea.get()));
    // One accessor is asked twice with the setting changed in between, so the settings must be
    // worked out at each call. The setting moves the host alone, while the port and the options
    // stay as they are.
    for (bool const testServer : { false, true }) {
        configuration()->generalSettings()->setIsArdeaTestServerEnabled(testServer);
        KioArdea::Settings const settings = ardea->settings();
        QVERIFY(!settings.firstOption && !settings.secondOption && settings.thirdOption && !settings.fourthOption);
        QCOMPARE(settings.host,
            QString::fromLatin1(testServer ? bridge::connectivity::Ardea::TestServerAddress
                                           : bridge::connectivity::Ardea::ProductionHost));
        QCOMPARE(settings.port, 12007);
        QCOMPARE(settings.testServerEnabled, testServer);
        QVERIFY(settings.optionText.isEmpty());
    }
    QVERIFY(m_environment->unloadGroup());
    LogCatcher log;
    // Without a configuration the production host is used and nothing is logged. The property
    // object is different in this respect: it warns, as ardeaWithoutConfiguration() shows.
    KioArdea::Settings const settings = ardea->settings();
    QCOMPARE(settings.host, QString::fromLatin1(bridge::connectivity::Ardea::ProductionHost));
    QCOMPARE(settings.port, 12007);
    QVERIFY(!settings.testServerEnabled);
    QVERIFY(log.lines.isEmpty());
}

// Follows a settings report from the client into the configuration and back out to the property
// object.
void TestBridgeConnectivity::clientSwitchesTheTestServer()
{
    std::unique_ptr<KioArdea> ardea(create<KioArdea>());
    bridge::qml::ArdeaProperties *const properties = bridge::qml::ArdeaProperties::instance();
    QSignalSpy testServerChanged(properties, &bridge::qml::ArdeaProperties::isTestServerEnabledChanged);
    LogCatcher log;
    KioArdea::Settings reported;
    // Host and port differ from both built-in servers, so the checks below can tell the client's
    // values from those that the machine sets.
    reported.host = QStringLiteral("client.invalid");
    reported.port = 4000;
    reported.testServerEnabled = true;
    ardea->setSettings(reported);
    QVERIFY(configuration()->generalSettings()->isArdeaTestServerEnabled());
    QVERIFY(properties->isTestServerEnabled());
    QCOMPARE(testServerChanged.count(), 1);
    // The machine's setting changed, and the property object follows it.
    QCOMPARE(properties->hostname(), QString::fromLatin1(bridge::connectivity::Ardea::TestServerAddress));
    QCOMPARE(properties->port(), 12007);
    QCOMPARE(log.count(QStringLiteral("Ardea test server switched from false to true"), int(LogLevel::Info)), 1);

    // The same choice again writes nothing.
    ardea->setSettings(reported);
    QCOMPARE(testServerChanged.count(), 1);
    // This time the setting was already true, so no change of it replaces the host and the
    // client's value stays.
    QCOMPARE(properties->hostname(), QStringLiteral("client.invalid"));

    // A change made on the machine.
    configuration()->generalSettings()->setIsArdeaTestServerEnabled(false);
    QCOMPARE(properties->hostname(), QString::fromLatin1(bridge::connectivity::Ardea::ProductionHost));
    QVERIFY(!properties->isTestServerEnabled());
}

// States are matched by name and not by number. Just 0 and 1 agree on both sides: for example,
// ErrorCollectingData is 2 for the client and 5 in the property object, so a plain cast would show
// NotReady's neighbour values wrongly.
void TestBridgeConnectivity::modemStates_data()
{
    QTest::addColumn<int>("kio");
    QTest::addColumn<int>("core");
    QTest::newRow("FirstStart") << 0 << 0;
    QTest::newRow("NotFound") << 1 << 1;
    QTest::newRow("ErrorCollectingData") << 2 << 5;
    QTest::newRow("NotReady") << 3 << 4;
    QTest::newRow("WaitData") << 4 << 2;
    QTest::newRow("Ready") << 5 << 3;
}

void TestBridgeConnectivity::modemStates()
{
    QFETCH(int, kio);
    QFETCH(int, core);
    std::unique_ptr<KioArdea> ardea(create<KioArdea>());
    bridge::qml::ArdeaProperties *const properties = bridge::qml::ArdeaProperties::instance();
    // From another state, so that the report is a change.
    ardea->setModemState(kio == 0 ? KioArdea::ModemState::Ready : KioArdea::ModemState::FirstStart);
    // Created after the preparing report, so the count of 1 is the change under test alone. The
    // repeat of the same state below must not raise it.
    QSignalSpy changed(ardea.get(), &KioArdea::modemStateChanged);
    ardea->setModemState(KioArdea::ModemState(kio));
    QCOMPARE(int(properties->state()), core);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(ardea->modemState(), KioArdea::ModemState(kio));
    ardea->setModemState(KioArdea::ModemState(kio));
    QCOMPARE(changed.count(), 1);
    // 6 is one past the last state. The conversion throws before the stored state is touched, and
    // the two checks after it confirm that.
    QVERIFY_EXCEPTION_THROWN(ardea->setModemState(KioArdea::ModemState(6)), std::invalid_argument);
    QCOMPARE(int(properties->state()), core);
    QCOMPARE(changed.count(), 1);
}

void TestBridgeConnectivity::modemData()
{
    std::unique_ptr<KioArdea> ardea(create<KioArdea>());
    bridge::qml::ArdeaProperties *const properties = bridge::qml::ArdeaProperties::instance();
    QSignalSpy dataChanged(properties, &bridge::qml::ArdeaProperties::modemDataChanged);
    QSignalSpy simChanged(properties, &bridge::qml::ArdeaProperties::simIdentifierChanged);
    QSignalSpy firmwareChanged(properties, &bridge::qml::ArdeaProperties::firmwareChanged);
    QSignalSpy dbmChanged(properties, &bridge::qml::ArdeaProperties::dbmChanged);
    KioArdea::ModemData reported;
    reported.simIdentifier = QStringLiteral("8939");
    reported.firmware = QStringLiteral("fw 2");
    reported.dbm = -71;
    reported.auxiliaryLevel = 5;
    reported.auxiliaryText = QStringLiteral("aux");
    // The same data is reported twice. The general signal comes for each report, while the signals
    // of the single values come for a change only, hence counts of 2 and 1.
    ardea->setModemData(reported);
    ardea->setModemData(reported);
    QCOMPARE(dataChanged.count(), 2);
    QCOMPARE(simChanged.count(), 1);
    QCOMPARE(firmwareChanged.count(), 1);
    QCOMPARE(dbmChanged.count(), 1);
    KioArdea::ModemData const data = ardea->modemData();
    QCOMPARE(data.simIdentifier, reported.simIdentifier);
    QCOMPARE(data.firmware, reported.firmware);
    QCOMPARE(data.dbm, -71);
    // The auxiliary values are not kept: 5 and "aux" were reported, but reading gives the same 99
    // and empty text as before any report.
    QCOMPARE(data.auxiliaryLevel, 99);
    QVERIFY(data.auxiliaryText.isEmpty());
}

// Runs one check over many properties: a setter signals a change once and stays silent when the
// value is repeated.
void TestBridgeConnectivity::propertySetters()
{
    using Setter = std::function<void(bridge::qml::ArdeaProperties *, int)>;
    using P = bridge::qml::ArdeaProperties;
    // The setter turns a number into a value of the property's own type. 0 and 1 must give
    // different values, as in 1000 and 1001 for the port or NotReady and Ready for the state.
    struct Case
    {
        char const *name;
        void (P::*changed)();
        Setter set;
    };
    std::unique_ptr<KioArdea> ardea(create<KioArdea>());
    QList<Case> const cases {
        { "active", &P::activeChanged, [](P *p, int v) { p->setActive(v % 2); } },
        { "hostname", &P::hostnameChanged, [](P *p, int v) { p->setHostname(QString::number(v)); } },
        { "port", &P::portChanged, [](P *p, int v) { p->setPort(1000 + v); } },
        { "simIdentifier", &P::simIdentifierChanged, [](P *p, int v) { p->setSimIdentifier(QString::number(v)); } },
        { "firmware", &P::firmwareChanged, [](P *p, int v) { p->setFirmware(QString::number(v)); } },
        { "dbm", &P::dbmChanged, [](P *p, int v) { p->setDbm(-v); } },
        { "isConnected", &P::isConnectedChanged, [](P *p, int v) { p->setIsConnected(v % 2); } },
        { "state", &P::stateChanged, [](P *p, int v) { p->setState(v % 2 ? P::Ready : P::NotReady); } },
        { "networkLog", &P::networkLogChanged, [](P *p, int v) { p->setNetworkLog(QString::number(v)); } },
    };
    P *const properties = P::instance();
    for (Case const &entry : cases) {
        // Sets a known starting value before the spy exists, because the singleton still holds
        // whatever an earlier test left there.
        entry.set(properties, 0);
        QSignalSpy changed(properties, entry.changed);
        entry.set(properties, 1);
        entry.set(properties, 1);
        QVERIFY2(changed.count() == 1, entry.name);
        // Going back to 0 is a second real change, so the count goes from 1 to 2. It also leaves
        // isConnected at false, which the accessor check below needs for its single signal.
        entry.set(properties, 0);
        QVERIFY2(changed.count() == 2, entry.name);
    }
    // The accessor passes the reports on.
    QSignalSpy connected(properties, &P::isConnectedChanged);
    ardea->setIsConnected(true);
    QVERIFY(ardea->isConnected());
    ardea->setActive(true);
    QVERIFY(properties->active());
    ardea->setNetworkLog(QStringLiteral("line 1\nline 2"));
    QCOMPARE(properties->networkLog(), QStringLiteral("line 1\nline 2"));
    QCOMPARE(connected.count(), 1);
}

// Reading and writing the test server flag both need a configuration. Without one, the getter
// gives false, the setter does nothing, and each of them leaves one warning.
void TestBridgeConnectivity::ardeaWithoutConfiguration()
{
    QVERIFY(m_environment->unloadGroup());
    bridge::qml::ArdeaProperties *const properties = bridge::qml::ArdeaProperties::instance();
    QSignalSpy changed(properties, &bridge::qml::ArdeaProperties::isTestServerEnabledChanged);
    LogCatcher log;
    QVERIFY(!properties->isTestServerEnabled());
    properties->setIsTestServerEnabled(true);
    // Exactly two lines, in the order of the calls. Neither message may come twice, and the
    // earlier loading is not included because the catcher was created after it.
    QCOMPARE(log.lines.size(), 2);
    QCOMPARE(text(log.lines.at(0)),
        QStringLiteral("bool bridge::qml::ArdeaProperties::isTestServerEnabled() const Configuration is not loaded. "
                       "Operation canceled."));
    QCOMPARE(text(log.lines.at(1)),
        QStringLiteral("void bridge::qml::ArdeaProperties::setIsTestServerEnabled(bool) Configuration is not loaded. "
                       "Operation canceled."));
    QCOMPARE(log.lines.at(0).level, LogLevel::Warning);
    QCOMPARE(log.lines.at(1).level, LogLevel::Warning);
    QCOMPARE(changed.count(), 0);
}

// Covers the way from the user interface to the client: a request on the property object comes out
// as a signal of the accessor.
void TestBridgeConnectivity::modemRequests()
{
    std::unique_ptr<KioArdea> ardea(create<KioArdea>());
    bridge::qml::ArdeaProperties *const properties = bridge::qml::ArdeaProperties::instance();
    QSignalSpy start(ardea.get(), &KioArdea::modemDaemonStartAsked);
    QSignalSpy stop(ardea.get(), &KioArdea::modemDaemonStopAsked);
    QSignalSpy connectedChanged(ardea.get(), &KioArdea::isConnectedChanged);
    QSignalSpy activeChanged(ardea.get(), &KioArdea::activeChanged);
    std::vector<std::size_t> pages;
    connect(ardea.get(), &KioArdea::updateNetworkLog, this, [&pages](std::size_t page) { pages.push_back(page); });
    // Called by name through the meta-object, the way QML reaches it. invokeMethod() gives false
    // if no such method is invokable, so a renamed one fails here and not at compile time.
    QVERIFY(QMetaObject::invokeMethod(properties, "startModemDeamon"));
    QCOMPARE(start.count(), 1);
    QCOMPARE(stop.count(), 0);
    QVERIFY(QMetaObject::invokeMethod(properties, "stopModemDeamon"));
    QCOMPARE(stop.count(), 1);
    // Page numbers pass through unchanged, 0 included, and in the order of the requests.
    emit properties->updateNetworkLog(3);
    emit properties->updateNetworkLog(0);
    QCOMPARE(pages, (std::vector<std::size_t> { 3, 0 }));
    // Both values really change, yet the accessor's own signals stay silent. The modem state is
    // different: modemStates() expects a signal from the accessor for it.
    properties->setIsConnected(!properties->isConnected());
    properties->setActive(!properties->active());
    QCOMPARE(connectedChanged.count(), 0);
    QCOMPARE(activeChanged.count(), 0);
}

void TestBridgeConnectivity::tamberImages()
{
    // Files from earlier runs or tests would make the count below meaningless, so the store starts
    // empty.
    bridge::LocalImageStore::instance().clear();
    QVERIFY(beverageFiles().isEmpty());
    QList<Product *> const used = configuration()->usedProducts();
    QVERIFY(used.size() >= 2);
    std::unique_ptr<KioTamber> first(create<KioTamber>());
    QVERIFY(qobject_cast<bridge::connectivity::Tamber *>(first.get()));
    QStringList const written = beverageFiles();
    // Creating the first accessor is enough to have one image file written for each product in
    // use.
    QCOMPARE(written.size(), used.size());
    for (Product const *product : used)
        QCOMPARE(written.filter(QStringLiteral("source_%1_").arg(product->dbId())).size(), 1);

    // A second accessor shares the handler: nothing requested again.
    bridge::LocalImageStore::instance().clear();
    std::unique_ptr<KioTamber> second(create<KioTamber>());
    QVERIFY(beverageFiles().isEmpty());
    first.reset();
    second.reset();

    // Every rebuild requests them again, the handler outliving its accessors.
    configuration()->updateProductUsability();
    QCOMPARE(beverageFiles().size(), used.size());
    // Another configuration, rebuilt: its products.
    QVERIFY(m_environment->loadSecondGroup());
    // Cleared after the load, so that the files counted below come from the rebuild alone and not
    // from the first group or the load.
    bridge::LocalImageStore::instance().clear();
    configuration()->updateProductUsability();
    QCOMPARE(beverageFiles().size(), configuration()->usedProducts().size());

    // Without configuration, nothing.
    QVERIFY(m_environment->unloadGroup());
    bridge::LocalImageStore::instance().clear();
    // Called directly, since no rebuild can trigger it without a configuration. It must return
    // without writing.
    bridge::connectivity::TamberImageHandler::getInstatnce()->saveProductsImage();
    QVERIFY(beverageFiles().isEmpty());
}

// A product whose image can't be saved costs one log entry and its own file, while the other
// products are still saved.
void TestBridgeConnectivity::tamberImageThatIsNotAnImage()
{
    // Fetching the handler makes sure that it exists and reacts to the rebuild, even if this test
    // is run alone. The pointer itself is not needed.
    bridge::connectivity::TamberImageHandler *const handler = bridge::connectivity::TamberImageHandler::getInstatnce();
    QList<Product *> const used = configuration()->usedProducts();
    int const broken = used.first()->dbId();
    // Kept as text so that the row can be put back afterwards. The query goes to the group file
    // itself, just as write() does.
    QString const original = sqliteshell::run(m_environment->gui().groupFile(),
        QStringLiteral("SELECT source FROM Product WHERE id_product = %1").arg(broken))
                                 .trimmed();
    QVERIFY(write(QStringLiteral("UPDATE Product SET source = 'bm90IGFuIGltYWdl' WHERE id_product = %1").arg(broken)));
    bridge::LocalImageStore::instance().clear();
    LogCatcher log;
    configuration()->updateProductUsability();
    // The row is restored before the first check. A failing check leaves the function at once and
    // would otherwise leave the altered image in the file for the tests that follow.
    QVERIFY(write(QStringLiteral("UPDATE Product SET source = '%1' WHERE id_product = %2").arg(original).arg(broken)));
    QStringList errors = log.messages().filter(QStringLiteral("saveProductsImage"));
    for (QString &error : errors)
        error = error.trimmed();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QStringLiteral("Could not save")), qPrintable(errors.first()));
    QVERIFY2(errors.first().endsWith(QStringLiteral("product %1").arg(broken)), qPrintable(errors.first()));
    // With five products in use, four files are expected, and the next check makes sure that the
    // missing one belongs to the altered product.
    QCOMPARE(beverageFiles().size(), used.size() - 1);
    QCOMPARE(beverageFiles().filter(QStringLiteral("source_%1_").arg(broken)).size(), 0);
    Q_UNUSED(handler)
}

// The pair reported by the client is stored in the core environment as SDK version first and UI
// version second. Each is compared on its own, so the last report, with just the UI part new,
// raises the UI count to 2 and leaves the SDK count at 1.
void TestBridgeConnectivity::tamberVersions()
{
    std::unique_ptr<KioTamber> tamber(create<KioTamber>());
    QSignalSpy sdk(gCoreEnv, &CoreEnvironment::tamberSdkVersionChanged);
    QSignalSpy ui(gCoreEnv, &CoreEnvironment::tamberUiVersionChanged);
    tamber->versionsChanged({ QStringLiteral("sdk 1.2"), QStringLiteral("ui 3.4") });
    QCOMPARE(gCoreEnv->tamberSdkVersion(), QStringLiteral("sdk 1.2"));
    QCOMPARE(gCoreEnv->tamberUiVersion(), QStringLiteral("ui 3.4"));
    QCOMPARE(sdk.count(), 1);
    QCOMPARE(ui.count(), 1);
    tamber->versionsChanged({ QStringLiteral("sdk 1.2"), QStringLiteral("ui 3.4") });
    QCOMPARE(sdk.count(), 1);
    QCOMPARE(ui.count(), 1);
    tamber->versionsChanged({ QStringLiteral("sdk 1.2"), QStringLiteral("ui 3.5") });
    QCOMPARE(sdk.count(), 1);
    QCOMPARE(ui.count(), 2);
}

// Supplies main(), which creates the Qt application and runs the slots of the class. The class is
// declared in this source file, so the moc output has to be included after it for its meta-object
// code to be compiled.
QTEST_MAIN(TestBridgeConnectivity)
#include "tst_bridgeconnectivity.moc"
