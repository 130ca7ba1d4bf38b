/*
 * Emits the core objects' signals by hand and checks what they set off in the GUI manager, the
 * start-up screen, the playlist controller, the customisation and the information services. The
 * tests share one environment in m_fixture, so a test sets the state it relies on and takes back
 * pointers to its local objects. A test that needs other modules, or strips or doubles
 * connections, drops that environment, and init() builds the next one. Signal spies and caught log
 * lines do the counting, so a doubled connection fails a count of one just as a missing one does.
 */
#include "GuiManagerFixture.h"

#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "Path.h"
#include "QmlWarningCollector.h"
#include "SystemRootFixture.h"
#include "TestGuiEnvironment.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "cupsensor/AbstractCupSensor.h"
#include "dialog/ModalItem.h"
#include "envvar/EnvVars.h"
#include "erogation/ErogationManager.h"
#include "guicustomization/GuiCustomization.h"
#include "guimodule/GuiManager.h"
#include "guimodule/GuiTimer.h"
#include "guimodule/InitLoadingModule.h"
#include "guimodule/PlaylistController.h"
#include "guimodule/ServiceMenuModule.h"
#include "guimodule/UserActivityMonitoring.h"
#include "guipackage/GuiPackageManager.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "media/VideoPlaylist.h"
#include "newsfeeds/NewsFeeds.h"
#include "payment/Payment.h"
#include "product/Product.h"
#include "product/Promotion.h"
#include "reboot/RebootManager.h"
#include "userselection/UserSelectionManager.h"
#include "weather/Weather.h"

#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Whether the connection is made: a unique connection to the same slot is refused then. Leaves none behind.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
bool isConnected(Sender *sender, Signal signal, Receiver *receiver, Slot slot)
{
    // Null counts as not connected. Without this check QObject::connect() would return an invalid
    // connection for a null object, which is read below as "already connected".
    if (!sender || !receiver)
        return false;
    // The slot has to be a pointer to a member function, since Qt can't compare lambdas or other
    // functors for a unique connection.
    QMetaObject::Connection const probe = QObject::connect(sender, signal, receiver, slot, Qt::UniqueConnection);
    if (!probe)
        return true;
    // The probe was a real connection, so it is removed; left in place, it would deliver later
    // emissions to the slot and hide that the wiring is absent.
    QObject::disconnect(probe);
    return false;
}

// Whether the receiver gets the sender's signal, whatever its slot (private ones included); the connections
// are removed, so only for environments thrown away afterwards.
template <typename Sender, typename Signal> bool takeConnection(Sender *sender, Signal signal, QObject const *receiver)
{
    // The null slot is a wildcard, so a lambda connected with the receiver as its context is found
    // too. A null receiver would also be a wildcard and remove the signal's connections to every
    // object, hence the check before it. The result says that something was removed, not how much,
    // and a second call with the same arguments returns false.
    return sender && receiver && QObject::disconnect(sender, signal, receiver, nullptr);
}

} // namespace

// The GUI level over the real core: the core objects' signals reach the GUI objects, the configured GUI package
// is selected on every configuration change, the technician menu pauses the information services and the
// playlist follows the selected product.
class TestGuiEnvironmentWiring : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the test slots in the order declared here, and a _data slot before the test of
    // the same name to fill its table. The order matters for the shared environment, as each test
    // finds what the one before it left.
    void initTestCase();
    // Runs before each test and also before each row of a data-driven test, so a row may drop the
    // environment and the next one still finds a new one.
    void init();
    void cleanupTestCase();
    void defaultFontFamily();
    void heatingDialogChecks_data();
    void heatingDialogChecks();
    void activity();
    void startUpScreen();
    void playlistsReloaded();
    void machineStateAndDispensing();
    void paymentInputs();
    void configurationInputs();
    void rebootToasts_data();
    void rebootToasts();
    void webuiRestartQueued();
    void technicianMenuPausesInformation();
    void followedPlaylist();
    void promotionPlaylist();
    void translatedShortNames();
    void newsThenWeather();
    void wiredTwice();
    void coreModuleCombinations_data();
    void coreModuleCombinations();
    void loadShowsThePackage();
    void packageSelection_data();
    void packageSelection();

private:
    // Null when the configuration holds nothing but promotions, so callers verify the result
    // before they use it.
    Product *firstProduct() const;

    // The shared environment. It is null after a test has dropped it, until the next init();
    // pointers fetched from it must not be kept across a reset.
    std::unique_ptr<GuiManagerFixture> m_fixture;
};

// The backend is set before the first fixture because Qt wants the choice made before the first
// QQuickWindow is constructed. It holds for the whole run, including the window that
// loadShowsThePackage opens.
void TestGuiEnvironmentWiring::initTestCase()
{
    // The offscreen platform draws without OpenGL.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    m_fixture = std::make_unique<GuiManagerFixture>();
    QVERIFY(m_fixture->isReady());
}

// Tests that build environments of their own leave none behind.
void TestGuiEnvironmentWiring::init()
{
    // An environment that is still there is reused with its machine state, dialogs and playlists
    // as they are, not reset.
    if (m_fixture)
        return;
    m_fixture = std::make_unique<GuiManagerFixture>();
    QVERIFY(m_fixture->isReady());
}

void TestGuiEnvironmentWiring::cleanupTestCase()
{
    // The warnings are those gathered by the environment alive at the end. There may be none:
    // wiredTwice run alone drops the environment and no init() follows.
    if (m_fixture)
        QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
    m_fixture.reset();
}

// Promotions are skipped because selecting one applies the playlist of one of its products first,
// as promotionPlaylist shows. The playlist tests need a product whose own playlist is applied
// directly.
Product *TestGuiEnvironmentWiring::firstProduct() const
{
    for (Product *product : m_fixture->configuration()->products()) {
        if (product->productType() != Product::PromotionType)
            return product;
    }
    return nullptr;
}

void TestGuiEnvironmentWiring::defaultFontFamily()
{
    // The default is reported as a family name, not as the name of a font file, and the same
    // family has to be among those the environment lists.
    QCOMPARE(m_fixture->manager()->defaultApplicationFontFamily(), QStringLiteral("DejaVu Sans"));
    QVERIFY(m_fixture->environment()->fontFamilyNames().contains(QStringLiteral("DejaVu Sans")));
}

// Each sender makes the GUI manager check the heating dialog while the machine heats, once.
void TestGuiEnvironmentWiring::heatingDialogChecks_data()
{
    // The number selects the branch in heatingDialogChecks(): 0 to 2 have a case of their own, 3
    // takes the default branch.
    QTest::addColumn<int>("sender");
    QTest::newRow("multi machines active") << 0;
    QTest::newRow("coffee to go active") << 1;
    QTest::newRow("snack availability") << 2;
    QTest::newRow("coffee to go availability") << 3;
}

void TestGuiEnvironmentWiring::heatingDialogChecks()
{
    QFETCH(int, sender);
    Machine *machine = m_fixture->machine();
    // The state carries over from row to row, so heating is entered only when the machine isn't
    // there yet.
    if (machine->state() != CpuStateMachine::StateHeating)
        QVERIFY(m_fixture->enterState(CpuStateMachine::StateHeating));
    // Created after the change of state, so that a check caused by entering the heating state
    // isn't counted.
    QSignalSpy checked(m_fixture->manager(), &GuiManager::heatingDialogVisibleChanged);
    UserSelectionManager *selection = m_fixture->environment()->userSelectionManager();
    switch (sender) {
    case 0:
        emit machine->multiMachinesActiveChanged();
        break;
    case 1:
        emit machine->coffeeToGoMachineActiveChanged();
        break;
    case 2:
        // An empty argument will do, because the check is set off by the signal's arrival and not
        // by its contents.
        emit selection->snackAndFoodAvailabilityChanged({});
        break;
    default:
        emit selection->coffeeToGoAvailabilityChanged({});
        break;
    }
    // Zero would mean that the sender isn't connected, two that it is connected twice.
    QCOMPARE(checked.count(), 1);
}

void TestGuiEnvironmentWiring::activity()
{
    UserActivityMonitoring *monitor = m_fixture->manager()->userActivityMonitoring();
    QSignalSpy detected(monitor, &UserActivityMonitoring::activityDetected);
    // The credit itself isn't touched; the emission alone has to count as activity.
    emit m_fixture->environment()->payment()->creditChanged();
    QCOMPARE(detected.count(), 1);

    // The delivery door restarts the screen saver's count.
    GuiTimer *screenSaver = m_fixture->manager()->screenSaverTimer();
    screenSaver->setInactivityIntervalInMinutes(5);
    screenSaver->setEnabled(true);
    // The spy comes after the timer is enabled, so a start caused by enabling it isn't counted and
    // the one start left is the door's.
    QSignalSpy restarted(screenSaver, &GuiTimer::timerStarted);
    emit m_fixture->machine()->doorOpenedChanged();
    QCOMPARE(restarted.count(), 1);
    // Switched off again, as the timer belongs to the shared environment and would run on into the
    // later tests.
    screenSaver->setEnabled(false);
}

// The start-up screen follows the machine database, the configuration, the board's start-up and the CPU state,
// each through one connection.
void TestGuiEnvironmentWiring::startUpScreen()
{
    InitLoadingModule *startUp = m_fixture->manager()->initLoadingModule();
    Machine *machine = m_fixture->machine();
    // Nothing is emitted for this one: the fixture already holds a loaded configuration, and the
    // start-up screen must know it.
    QVERIFY(startUp->configurationLoaded());
    // False is sent before true, so that the flag has to move both ways. Sending only true would
    // pass without any connection if the flag were already set.
    emit machine->machineDbLoadedChanged(false);
    QVERIFY(!startUp->machineDbLoaded());
    emit machine->machineDbLoadedChanged(true);
    QVERIFY(startUp->machineDbLoaded());

    QVERIFY(m_fixture->setErogationState(ErogationManager::StateInitializationDone));
    QVERIFY(startUp->initializationDone());

    // Set up after the steps above, so that the count covers only the change to out of service.
    QSignalSpy cpuText(startUp, &InitLoadingModule::cpuStateStringChanged);
    QVERIFY(m_fixture->enterState(CpuStateMachine::StateOutOfService));
    QCOMPARE(startUp->cpuStateString(), QStringLiteral("Out of service"));
    QCOMPARE(cpuText.count(), 1);
}

// A reload of the playlists: the controller lets go of a playlist the configuration no longer holds, and keeps
// one of the reloaded list that was handed over before the signal came.
void TestGuiEnvironmentWiring::playlistsReloaded()
{
    TestGuiEnvironment *environment = m_fixture->environment();
    Configuration *configuration = m_fixture->configuration();
    PlaylistController *controller = environment->playlistController();
    UserSelectionManager *selection = environment->userSelectionManager();
    // Never added to the configuration, so to the controller it looks like a playlist that a
    // reload has dropped.
    VideoPlaylist released;
    controller->setPlaylist(&released);
    QSignalSpy changed(controller, &PlaylistController::playlistChanged);
    emit configuration->playlistsChanged();
    // Both the pointer and the announcement are checked: the controller has to be empty and must
    // have said so once.
    QCOMPARE(controller->playlist(), nullptr);
    QCOMPARE(changed.count(), 1);

    // The selected product relinked to the reloaded list first.
    auto *reloaded = new VideoPlaylist;
    // With the playlist in the configuration's list, the next playlistsChanged has to leave it in
    // the controller, unlike the released one.
    configuration->addPlaylist(reloaded);
    Product *product = firstProduct();
    QVERIFY(product);
    product->setVideoPlaylist(&released);
    emit selection->selectedProductChanged(product);
    QCOMPARE(controller->playlist(), &released);
    // The controller follows the selected product, so it already holds the new playlist when
    // playlistsChanged comes. The signal must not clear it, though the controller changed before
    // the announcement.
    product->setVideoPlaylist(reloaded);
    emit configuration->playlistsChanged();
    QCOMPARE(controller->playlist(), reloaded);

    // Without a playlist nothing is announced.
    controller->setPlaylist(nullptr);
    // Setting the playlist to null may have been announced itself, so the count starts again from
    // zero here.
    changed.clear();
    emit configuration->playlistsChanged();
    QCOMPARE(changed.count(), 0);
    // The selection is emptied first, which ends the following; clearing the product's playlist
    // afterwards then no longer reaches the controller. The product outlives this test, so it must
    // not keep the playlist set here.
    emit selection->selectedProductChanged(nullptr);
    product->setVideoPlaylist(nullptr);
}

// The CPU state reaches the GUI manager once; the machine's dispensing state reaches the GUI manager's handler,
// which changes nothing.
void TestGuiEnvironmentWiring::machineStateAndDispensing()
{
    GuiManager *manager = m_fixture->manager();
    Machine *machine = m_fixture->machine();
    // Heating is entered first, so that out of service is a real change of state even if an
    // earlier test, such as startUpScreen, left the machine there.
    QVERIFY(m_fixture->enterState(CpuStateMachine::StateHeating));
    // The flag is lowered by hand before the spy is created. The rise from false to true is then
    // the one change that is counted.
    manager->setOutOfServiceDialogVisible(false);
    QSignalSpy outOfService(manager, &GuiManager::outOfServiceDialogVisibleChanged);
    QVERIFY(m_fixture->enterState(CpuStateMachine::StateOutOfService));
    QVERIFY(manager->outOfServiceDialogVisible());
    QCOMPARE(outOfService.count(), 1);
    QVERIFY(manager->userSelectionModule()->visible());

    // The heating dialog's check serves as the sign that the handler did something; the
    // out-of-service dialog must stay up as well.
    QSignalSpy anyFlag(manager, &GuiManager::heatingDialogVisibleChanged);
    emit machine->erogationStateChanged();
    QCOMPARE(anyFlag.count(), 0);
    QVERIFY(manager->outOfServiceDialogVisible());
}

// The machine leaving its start lets the payment start its devices; the reservation flag sets the customer
// timer.
void TestGuiEnvironmentWiring::paymentInputs()
{
    GuiManager *manager = m_fixture->manager();
    Payment *payment = m_fixture->environment()->payment();
    // Has to exist before the emission, since the payment's reaction is observed only through the
    // line it logs.
    LogLineCatcher log;
    emit m_fixture->machine()->leftInitState();
    QVERIFY(anyContains(trimmedMessages(log, LogLevel::Debug),
        QStringLiteral("Machine left init state, will start payment devices initialization")));

    // Showing the user selection starts the customer timer, which gives the reservation something
    // to stop.
    manager->showUserSelection();
    QVERIFY(manager->userUiTimer()->enabled());
    // The timer is the inverse of the flag: true disables it, false enables it again. Both
    // directions are checked because the timer was running to begin with.
    payment->setIsReservationActive(true);
    QVERIFY(!manager->userUiTimer()->enabled());
    payment->setIsReservationActive(false);
    QVERIFY(manager->userUiTimer()->enabled());
}

// The configuration manager's reload after the editor reaches the GUI manager, and the environment's
// configuration change the customisation; both handlers do nothing here, so the connections are looked at.
void TestGuiEnvironmentWiring::configurationInputs()
{
    GuiManager *manager = m_fixture->manager();
    TestGuiEnvironment *environment = m_fixture->environment();
    QVERIFY(isConnected(m_fixture->configurationManager(), &ConfigurationManager::configurationReloadedPostEditor,
        manager, &GuiManager::onConfigurationReloadedPostEditor));
    QVERIFY(isConnected(environment, &CoreEnvironment::configurationChanged, environment->guiCustomization(),
        &GuiCustomization::onConfigurationChanged));
    // Nothing is compared after this; the handler only has to get through a call with a real
    // configuration.
    emit m_fixture->configurationManager()->configurationReloadedPostEditor(m_fixture->configuration());

    LogLineCatcher log;
    // A null configuration is enough, as the GUI manager logs the call whatever it is given.
    emit m_fixture->configurationManager()->configurationChanged(nullptr);
    // The list counts entries equal to the whole text, not substrings, so the signature has to
    // match the logged line exactly. One entry means one connection.
    QCOMPARE(trimmedMessages(log, LogLevel::Debug)
                 .count(QStringLiteral("void GuiManager::onConfigurationChanged(const Configuration*)")),
        1);
}

// Which connections are made for the core modules switched on, with and without the GUI manager and a cup
// sensor. Each case in an environment of its own, without a configuration.
void TestGuiEnvironmentWiring::coreModuleCombinations_data()
{
    QTest::addColumn<int>("modules");
    QTest::addColumn<bool>("guiManager");
    QTest::addColumn<bool>("cupSensor");
    // One bit for each module, so "all & ~PaymentModule" leaves the other three on.
    int const all = CoreEnvironment::ConfigurationManagerModule | CoreEnvironment::UserSelectionManagerModule
        | CoreEnvironment::PaymentModule | CoreEnvironment::MachineModule;
    QTest::newRow("the platform's four") << all << true << false;
    QTest::newRow("the platform's four, cup sensor") << all << true << true;
    QTest::newRow("no payment") << (all & ~CoreEnvironment::PaymentModule) << true << false;
    // The sensor exists but its activity connection also needs the machine, so this row expects
    // readings that don't count as activity.
    QTest::newRow("no machine, cup sensor") << (all & ~CoreEnvironment::MachineModule) << true << true;
    QTest::newRow("no configuration manager") << (all & ~CoreEnvironment::ConfigurationManagerModule) << true << false;
    QTest::newRow("no user selection") << (all & ~CoreEnvironment::UserSelectionManagerModule) << true << false;
    QTest::newRow("user selection only") << int(CoreEnvironment::UserSelectionManagerModule) << true << false;
    // Every connection in the table needs the GUI manager, so this row expects none of them,
    // although the four core modules are on. Only the followed product stays connected.
    QTest::newRow("no GUI manager, cup sensor") << all << false << true;
}

void TestGuiEnvironmentWiring::coreModuleCombinations()
{
    QFETCH(int, modules);
    QFETCH(bool, guiManager);
    QFETCH(bool, cupSensor);
    // The environment that init() built for this row goes first, so that it doesn't live beside
    // the row's own.
    m_fixture.reset();
    // The simulated sensor reads its file until the environment goes.
    QTemporaryDir sensorFolder;
    QString const sensorFile = sensorFolder.filePath(QStringLiteral("cupsensor.txt"));
    {
        // The inner block closes the file, so the value is on disk before the sensor is pointed at
        // it. The text "200" and its newline make the four bytes compared.
        QFile file(sensorFile);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("200\n") == 4);
    }
    zttools::envvar::EnvVars::CupSensorSimulationFilePath.set(sensorFile);
    // Declared before the environment and after the sensor's folder. Locals are destroyed in
    // reverse order, so the environment goes first and its files are still there while it shuts
    // down.
    SystemRootFixture system;
    GuiEnvironmentFixture fixture(false);
    TestGuiEnvironment *environment = fixture.environment();
    // Both sets of modules are chosen before the first phase, as the phases then build and connect
    // according to them.
    environment->setCoreModules(CoreEnvironment::CoreModules(modules));
    environment->setGuiModules(guiManager ? GuiEnvironment::GuiManagerModule : GuiEnvironment::NoGuiModule);
    environment->initialize();
    environment->instantiateModules();
    // The sensor is created between the two phases because initializeModules() makes the
    // connections and can only connect a sensor that exists by then.
    if (cupSensor)
        QVERIFY(environment->createCupSensor(AbstractCupSensor::CupSensorTypeSimulated));
    environment->initializeModules();

    // True only if every needed bit is set; a plain "modules & needed" would also accept a part of
    // a combined mask.
    auto on = [modules](int needed) { return (modules & needed) == needed; };
    bool const selection = on(CoreEnvironment::UserSelectionManagerModule);
    bool const configurations = on(CoreEnvironment::ConfigurationManagerModule);
    bool const machineOn = on(CoreEnvironment::MachineModule);
    bool const paymentOn = on(CoreEnvironment::PaymentModule);
    GuiManager *manager = environment->guiManager();
    QCOMPARE(manager != nullptr, guiManager);
    UserSelectionManager *users = environment->userSelectionManager();
    Machine *machine = environment->machine();
    Payment *payment = environment->payment();
    QCOMPARE(machine != nullptr, machineOn);

    // The followed product, through both selection signals.
    PlaylistController *controller = environment->playlistController();
    Product product;
    VideoPlaylist playlist;
    product.setVideoPlaylist(&playlist);
    // Guarded because the emission needs an object. Where there is one, the playlist must reach
    // the controller exactly when the module is switched on.
    if (users) {
        emit users->setDispensingPlaylistForMultipleProductsInExecution(&product);
        QCOMPARE(controller->playlist() == &playlist, selection);
        // Ends the following of the local product, which is declared after the environment and so
        // destroyed before it.
        emit users->selectedProductChanged(nullptr);
    }
    // Checked after the emissions, because takeConnection() removes what it finds. With users null
    // it returns false, which is right when the module is off.
    QCOMPARE(takeConnection(users, &UserSelectionManager::selectedProductChanged, environment), selection);

    // One row for each connection: the name shown on failure, whether it was found, and whether
    // the modules switched on call for it.
    struct Expected
    {
        char const *name;
        bool connected;
        bool expected;
    };
    // Null without a GUI manager. takeConnection() turns null into "not connected", so the table
    // needs a guard of its own only where an argument is fetched through the manager or the
    // machine.
    InitLoadingModule *startUp = manager ? manager->initLoadingModule() : nullptr;
    UserActivityMonitoring *monitor = manager ? manager->userActivityMonitoring() : nullptr;
    ConfigurationManager *configurationManager = environment->configurationManager();
    GuiCustomization *customization = environment->guiCustomization();
    AbstractCupSensor *sensor = environment->cupSensor();
    QCOMPARE(sensor != nullptr, cupSensor);
    // Building the list already removes the connections, so none of these signals can be tested by
    // emission afterwards. The cup sensor's connection is left out for that reason: its readings
    // are tried first and it is taken last.
    QList<Expected> const connections {
        { "snack availability", takeConnection(users, &UserSelectionManager::snackAndFoodAvailabilityChanged, manager),
            selection && guiManager },
        { "coffee-to-go availability",
            takeConnection(users, &UserSelectionManager::coffeeToGoAvailabilityChanged, manager),
            selection && guiManager },
        { "package key",
            takeConnection(environment->guiPackageManager(), &GuiPackageManager::guiCustomizationEncryptionKeyChanged,
                customization),
            guiManager },
        { "configuration to start-up", takeConnection(environment, &CoreEnvironment::configurationChanged, startUp),
            guiManager },
        { "configuration to customisation",
            takeConnection(environment, &CoreEnvironment::configurationChanged, customization), guiManager },
        { "technician menu shown",
            manager && takeConnection(manager->serviceMenuModule(), &GuiModule::visibleChanged, environment),
            guiManager },
        { "system reboot",
            machine && takeConnection(machine->rebootManager(), &RebootManager::systemRebootsMessage, manager),
            guiManager && machineOn },
        { "application reboot",
            machine && takeConnection(machine->rebootManager(), &RebootManager::appRebootsMessage, manager),
            guiManager && machineOn },
        { "playlists", takeConnection(startUp, &InitLoadingModule::playlistsChanged, environment), guiManager },
        { "configuration change",
            takeConnection(configurationManager, &ConfigurationManager::configurationChanged, manager),
            guiManager && configurations },
        { "reload after the editor",
            takeConnection(configurationManager, &ConfigurationManager::configurationReloadedPostEditor, manager),
            guiManager && configurations },
        { "machine state", takeConnection(machine, &Machine::stateChanged, manager), guiManager && machineOn },
        { "machine state to start-up", takeConnection(machine, &Machine::stateChanged, startUp),
            guiManager && machineOn },
        { "multi machines", takeConnection(machine, &Machine::multiMachinesActiveChanged, manager),
            guiManager && machineOn },
        { "coffee-to-go machine", takeConnection(machine, &Machine::coffeeToGoMachineActiveChanged, manager),
            guiManager && machineOn },
        { "dispensing state", takeConnection(machine, &Machine::erogationStateChanged, manager),
            guiManager && machineOn },
        { "machine database", takeConnection(machine, &Machine::machineDbLoadedChanged, startUp),
            guiManager && machineOn },
        { "dispensing manager's start-up",
            machine && takeConnection(machine->erogationManager(), &StateMachine::stateEnter, startUp),
            guiManager && machineOn },
        { "delivery door", manager && takeConnection(machine, &Machine::doorOpenedChanged, manager->screenSaverTimer()),
            guiManager && machineOn },
        { "credit", takeConnection(payment, &Payment::creditChanged, monitor), guiManager && paymentOn },
        { "machine left its start", takeConnection(machine, &Machine::leftInitState, payment),
            guiManager && paymentOn && machineOn },
        { "reservation", takeConnection(payment, &Payment::isReservationActiveChanged, manager),
            guiManager && paymentOn },
        { "web interface restart", takeConnection(customization, &GuiCustomization::webuiRestartRequired, manager),
            guiManager },
    };
    // QVERIFY2 leaves the function at the first mismatch, so the name printed is that of the first
    // wrong connection.
    for (Expected const &connection : connections)
        QVERIFY2(connection.connected == connection.expected, connection.name);

    // The sensor's readings count as activity, through the sensor's own file.
    if (sensor && monitor) {
        QSignalSpy activity(monitor, &UserActivityMonitoring::activityDetected);
        QVERIFY(sensor->startMeasureLoop());
        QFile file(sensorFile);
        // Truncated, so that nothing of the earlier "200" is left behind the shorter "20". The
        // close that follows writes the text out before the wait for the sensor begins.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write("20\n") == 3);
        file.close();
        // Waits with the event loop running until the sensor has read the new value; 20 stands for
        // a cup being present.
        QTRY_VERIFY(sensor->isCupPresent());
        // Two negatives: with the machine on, the list must not be empty (false equals false);
        // without it, the list must be empty (true equals true).
        QCOMPARE(activity.isEmpty(), !machineOn);
    }
    // Comes after the readings, since taking the connection would have cut the sensor off from the
    // activity monitor.
    if (sensor)
        QCOMPARE(takeConnection(sensor, &AbstractCupSensor::cupPresenceChanged, monitor), guiManager && machineOn);
    // The setting outlives this row and would otherwise still name a file in a temporary folder
    // that is about to be deleted.
    zttools::envvar::EnvVars::CupSensorSimulationFilePath.set(QString());
}

// Wired a second time, as a platform running the phase again would: each unique connection still delivers once.
void TestGuiEnvironmentWiring::wiredTwice()
{
    TestGuiEnvironment *environment = m_fixture->environment();
    GuiManager *manager = m_fixture->manager();
    Machine *machine = m_fixture->machine();
    InitLoadingModule *startUp = manager->initLoadingModule();
    UserSelectionManager *selection = environment->userSelectionManager();
    // The fixture has wired the environment once already, so this is the second pass over the same
    // objects.
    environment->initializeModules();

    if (machine->state() != CpuStateMachine::StateHeating)
        QVERIFY(m_fixture->enterState(CpuStateMachine::StateHeating));
    // Four different signals follow, each emitted once, so the count has to be four; with all four
    // connected twice it would be eight.
    QSignalSpy heating(manager, &GuiManager::heatingDialogVisibleChanged);
    emit machine->multiMachinesActiveChanged();
    emit machine->coffeeToGoMachineActiveChanged();
    emit selection->snackAndFoodAvailabilityChanged({});
    emit selection->coffeeToGoAvailabilityChanged({});
    QCOMPARE(heating.count(), 4);

    // Lowered before the spies are created, so that the change to out of service raises the flag
    // exactly once.
    manager->setOutOfServiceDialogVisible(false);
    QSignalSpy outOfService(manager, &GuiManager::outOfServiceDialogVisibleChanged);
    QSignalSpy cpuText(startUp, &InitLoadingModule::cpuStateStringChanged);
    QVERIFY(m_fixture->enterState(CpuStateMachine::StateOutOfService));
    QCOMPARE(outOfService.count(), 1);
    QCOMPARE(cpuText.count(), 1);

    // Entering the state may emit stateEnter more than once, so the changes of text are compared
    // with the number of emissions and not with a fixed one. The check for at least one keeps zero
    // against zero from passing.
    QSignalSpy entered(machine->erogationManager(), &StateMachine::stateEnter);
    QSignalSpy stateText(startUp, &InitLoadingModule::stateStringChanged);
    QVERIFY(m_fixture->setErogationState(ErogationManager::StateNotInitialized));
    QVERIFY(!entered.isEmpty());
    QCOMPARE(stateText.count(), entered.count());

    // One toast for each reboot message, two in all; a doubled connection would raise the count.
    QSignalSpy toast(manager, &GuiManager::toastChanged);
    emit machine->rebootManager()->systemRebootsMessage(QStringLiteral("System reboots soon"), 5);
    emit machine->rebootManager()->appRebootsMessage(QStringLiteral("Application restarts soon"), 5);
    QCOMPARE(toast.count(), 2);
    manager->hideToast();

    LogLineCatcher log;
    // Both signals go into the same log, and the lines are told apart afterwards by their text.
    emit m_fixture->configurationManager()->configurationChanged(nullptr);
    emit machine->leftInitState();
    QStringList const debug = trimmedMessages(log, LogLevel::Debug);
    QCOMPARE(debug.count(QStringLiteral("void GuiManager::onConfigurationChanged(const Configuration*)")), 1);
    // Counted by substring, because the payment's line goes on after these words, as the full text
    // in paymentInputs shows.
    int payments = 0;
    for (QString const &line : debug)
        payments += line.contains(QStringLiteral("Machine left init state")) ? 1 : 0;
    QCOMPARE(payments, 1);
    // The connections made without the unique flag are doubled now.
    m_fixture.reset();
}

void TestGuiEnvironmentWiring::rebootToasts_data()
{
    QTest::addColumn<bool>("system");
    QTest::newRow("system") << true;
    QTest::newRow("application") << false;
}

void TestGuiEnvironmentWiring::rebootToasts()
{
    QFETCH(bool, system);
    RebootManager *reboot = m_fixture->machine()->rebootManager();
    QString const text = system ? QStringLiteral("System reboots soon") : QStringLiteral("Application restarts soon");
    if (system)
        emit reboot->systemRebootsMessage(text, 5);
    else
        emit reboot->appRebootsMessage(text, 5);
    // Compared straight after the emission, without running the event loop: these connections
    // deliver at once, unlike the one in webuiRestartQueued.
    QCOMPARE(m_fixture->manager()->toastText(), text);
    QVERIFY(m_fixture->manager()->toastVisible());
    // Hidden again so that the next row, or the next test, doesn't find this toast still showing.
    m_fixture->manager()->hideToast();
}

// The customisation's request reaches the GUI manager only once the event loop runs.
void TestGuiEnvironmentWiring::webuiRestartQueued()
{
    GuiManager *manager = m_fixture->manager();
    // The next checks need a hidden toast, or one left by an earlier test would look like an early
    // delivery.
    manager->hideToast();
    emit m_fixture->environment()->guiCustomization()->webuiRestartRequired();
    // Still hidden right after the emission. A direct connection would have shown the toast inside
    // the emit and failed here.
    QVERIFY(!manager->toastVisible());
    QVERIFY(!manager->toastText().contains(QStringLiteral("Restarting Web UI ...")));
    // QTRY_VERIFY runs the event loop, which is what delivers the queued call.
    QTRY_VERIFY(manager->toastVisible());
    // Only the end is compared, so the toast may carry other text before the message.
    QVERIFY(manager->toastText().endsWith(QStringLiteral("Restarting Web UI ...")));
    manager->hideToast();
}

void TestGuiEnvironmentWiring::technicianMenuPausesInformation()
{
    TestGuiEnvironment *environment = m_fixture->environment();
    ServiceMenuModule *menu = m_fixture->manager()->serviceMenuModule();
    // The menu starts hidden and both services active, so that showing the menu is a real change
    // with something to pause.
    menu->setVisible(false);
    environment->weather()->setIsActive(true);
    environment->newsFeeds()->setIsActive(true);

    menu->setVisible(true);
    QVERIFY(environment->isTechnicalUiVisible());
    QVERIFY(!environment->weather()->isActive());
    QVERIFY(!environment->newsFeeds()->isActive());

    // Hiding the menu has to bring both services back without setIsActive() being called again
    // here.
    menu->setVisible(false);
    QVERIFY(!environment->isTechnicalUiVisible());
    QVERIFY(environment->weather()->isActive());
    QVERIFY(environment->newsFeeds()->isActive());
}

// The selected product's playlist, and its later changes, until another product is selected.
void TestGuiEnvironmentWiring::followedPlaylist()
{
    TestGuiEnvironment *environment = m_fixture->environment();
    UserSelectionManager *selection = environment->userSelectionManager();
    PlaylistController *controller = environment->playlistController();
    Product *product = firstProduct();
    QVERIFY(product);
    // Locals that the product and the controller will point to, which is why the end of the test
    // clears both.
    VideoPlaylist first;
    VideoPlaylist second;
    product->setVideoPlaylist(&first);
    emit selection->selectedProductChanged(product);
    QCOMPARE(controller->playlist(), &first);
    // Only the product changes here, with no new selection; the controller has to notice through
    // the product it follows.
    product->setVideoPlaylist(&second);
    QCOMPARE(controller->playlist(), &second);

    // Null keeps the playlist and stops following.
    emit selection->selectedProductChanged(nullptr);
    // The product now holds first, but nobody follows it any more, so the controller stays with
    // second.
    product->setVideoPlaylist(&first);
    QCOMPARE(controller->playlist(), &second);

    // The playlist of the products dispensed one after the other follows the same way.
    emit selection->setDispensingPlaylistForMultipleProductsInExecution(product);
    // No playlist is set on the product at this point: it has held first since the change that was
    // ignored above, and being followed again brings it to the controller.
    QCOMPARE(controller->playlist(), &first);
    // The following ends before the product's playlist is cleared, and the controller is emptied
    // by hand, since a null selection keeps its playlist.
    emit selection->selectedProductChanged(nullptr);
    product->setVideoPlaylist(nullptr);
    controller->setPlaylist(nullptr);
}

void TestGuiEnvironmentWiring::promotionPlaylist()
{
    TestGuiEnvironment *environment = m_fixture->environment();
    UserSelectionManager *selection = environment->userSelectionManager();
    PlaylistController *controller = environment->playlistController();
    Product *product = firstProduct();
    QVERIFY(product);
    VideoPlaylist productPlaylist;
    VideoPlaylist own;
    VideoPlaylist previous;
    product->setVideoPlaylist(&productPlaylist);

    // Without products the playlist stays.
    Promotion empty;
    // A known playlist is put in first, so that "left alone" can be told from "cleared".
    controller->setPlaylist(&previous);
    emit selection->selectedProductChanged(&empty);
    QCOMPARE(controller->playlist(), &previous);

    Promotion promotion;
    // The promotion names its product by database id, and the product is looked up from it when
    // the promotion is selected.
    promotion.setFirstProductId(product->dbId());
    promotion.setVideoPlaylist(&own);
    emit selection->selectedProductChanged(&promotion);
    // On selection the product's playlist wins, even though the promotion has one of its own.
    QCOMPARE(controller->playlist(), &productPlaylist);
    // A change of the promotion applies its own playlist.
    emit promotion.videosChanged();
    QCOMPARE(controller->playlist(), &own);

    // Stops following the promotion, which is a local object, before the playlists are cleared
    // from the product and the controller.
    emit selection->selectedProductChanged(nullptr);
    product->setVideoPlaylist(nullptr);
    controller->setPlaylist(nullptr);
}

// Read through the translator with their comments, and notified again on a change of language.
void TestGuiEnvironmentWiring::translatedShortNames()
{
    TestGuiEnvironment *environment = m_fixture->environment();
    QSignalSpy changed(environment, &GuiEnvironment::dateTimeChanged);
    environment->translator()->setLanguage(QLocale::Italian);
    // At least one notification is enough; the number sent for a change of language isn't fixed
    // here.
    QVERIFY(changed.count() >= 1);
    QStringList months;
    // Months count from 1, so 1 gives "gen" and 12 gives "dic".
    for (int month = 1; month <= 12; ++month)
        months.append(environment->getShortMonthName(month));
    QCOMPARE(months.join(' '), QStringLiteral("gen feb mar apr mag giu lug ago set ott nov dic"));
    QStringList days;
    // Days count from 1 with Monday first: 1 gives "lun" and 7 gives "dom".
    for (int day = 1; day <= 7; ++day)
        days.append(environment->getShortDayOfWeekName(day));
    QCOMPARE(days.join(' '), QStringLiteral("lun mar mer gio ven sab dom"));
    // Set back for the tests that share this environment; it also shows that the names follow a
    // second change.
    environment->translator()->setLanguage(QLocale::English);
    QCOMPARE(environment->getShortMonthName(2), QStringLiteral("Feb"));
}

// Each configuration change reloads the news feeds, then the weather, from the configuration's general settings.
void TestGuiEnvironmentWiring::newsThenWeather()
{
    TestGuiEnvironment *environment = m_fixture->environment();
    GeneralSettings *general = m_fixture->configuration()->generalSettings();
    general->setFeedAddresses({ QStringLiteral("https://feeds.example/1"), QStringLiteral("https://feeds.example/2"),
        QStringLiteral("https://feeds.example/user") });
    // Indexes count from zero: 2 picks the third feed address, the one ending in "user", and the
    // weather's 1 picks its second address.
    general->setFeedsIndex(2);
    general->setWeatherAddresses({ QStringLiteral("https://weather.example/1"),
        QStringLiteral("https://weather.example/2"), QStringLiteral("https://weather.example/user") });
    general->setWeatherIndex(1);
    general->setWeatherCity(QStringLiteral("Lyon"));

    LogLineCatcher log;
    // A null configuration comes first and must load nothing. The log is already being caught, so
    // a load caused by it would show up as an extra entry in the list compared at the end.
    emit m_fixture->configurationManager()->configurationChanged(nullptr);
    QCOMPARE(environment->newsFeeds()->address(), QString());
    m_fixture->announceConfiguration();
    QCOMPARE(environment->newsFeeds()->address(), QStringLiteral("https://feeds.example/user"));
    QCOMPARE(environment->weather()->address(), QStringLiteral("https://weather.example/2"));
    QCOMPARE(environment->weather()->city(), QStringLiteral("Lyon"));
    QStringList loads;
    // A logged line such as "void NewsFeeds::load()" is split at its spaces; section 0 is "void"
    // and section 1 is the function that gets compared.
    for (QString const &line : trimmedMessages(log, LogLevel::Debug)) {
        // After the result type of the signature.
        QString const function = line.section(QLatin1Char(' '), 1, 1);
        if (function == QLatin1String("NewsFeeds::load()") || function == QLatin1String("Weather::load()"))
            loads.append(function);
    }
    // The lists are compared in order, so the weather loading before the news would fail, as would
    // a second load of either.
    QCOMPARE(loads, (QStringList { QStringLiteral("NewsFeeds::load()"), QStringLiteral("Weather::load()") }));
}

// load: the types are registered, the root context is set and the packages are listed before the root file
// is built. The root file plays the platform's window layer: it shows the layout and the package selected
// later, a dialog above the modal mask and the toast above both.
void TestGuiEnvironmentWiring::loadShowsThePackage()
{
    // This test needs other modules and settings than the shared environment has, so it builds its
    // own.
    m_fixture.reset();
    QTemporaryDir folder;
    // Succeeds only if every byte was written; the file is closed when the lambda returns, before
    // the engine reads it.
    auto writeFile = [&folder](QString const &name, QByteArray const &text) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    QVERIFY(writeFile(QStringLiteral("Layout.qml"), "import QtQuick 2.15\nItem { objectName: \"testLayout\" }\n"));
    // The object names are what the test finds the items by. The listedPackages property starts at
    // -1, so a root file that never completed can be told from an empty list, which would give 0.
    QVERIFY(writeFile(QStringLiteral("root.qml"), R"(
import QtQuick 2.15
import QtQuick.Window 2.15
import com.zt 1.0

Window {
    id: root
    width: 400
    height: 300
    visible: true
    // What the root file found while it was built.
    property int listedPackages: -1
    Component.onCompleted: {
        listedPackages = guiPackageManager.packagesList.length
        gGuiEnv.setMainWindow(root)
        gGuiEnv.setMainItem(layer)
    }

    Item {
        id: layer
        objectName: "layer"
        anchors.fill: parent

        Loader { objectName: "layout"; anchors.fill: parent; source: guiManager.layoutFile }
        Loader { objectName: "package"; anchors.fill: parent; source: guiPackageManager.packageQmlPath }
        Rectangle {
            objectName: "modalMask"
            anchors.fill: parent
            z: 100
            visible: guiManager.topMostDialog !== null
            color: guiManager.topMostDialog ? guiManager.topMostDialog.modalMaskColor : "black"
            opacity: guiManager.topMostDialog ? guiManager.topMostDialog.modalMaskOpacity : 0
        }
        Text {
            objectName: "toast"
            z: 200
            width: 50
            height: 20
            text: guiManager.toastText
            visible: guiManager.toastVisible
        }
    }

    ModalItem { objectName: "dialog"; width: 400; height: 300 }
}
)"));
    // The addresses are percent-encoded, so a quote or a space in a path can't break the JSON text
    // they are pasted into.
    QByteArray const style = QUrl::fromLocalFile(QStringLiteral(ZT_TEST_DATA_DIR "/TechnicianStyle.qml")).toEncoded();
    QByteArray const layout = QUrl::fromLocalFile(folder.filePath(QStringLiteral("Layout.qml"))).toEncoded();
    QByteArray const settings = QByteArrayLiteral(R"({ "gui": { "technicalStylePath": ")") + style
        + QByteArrayLiteral(R"(", "layoutFile": ")") + layout
        + QByteArrayLiteral(R"(", "fonts": [ { "font": "DejaVuSans.ttf", "isDefaultFont": true } ] } })");
    SystemRootFixture system;
    GuiEnvironmentFixture fixture(false, HardwareEnvironment::NewFenzo, settings);
    TestGuiEnvironment *environment = fixture.environment();
    // Without a configuration manager no configuration change picks a package, so the test can
    // look at the layout alone and select the package itself.
    environment->setCoreModules(CoreEnvironment::UserSelectionManagerModule);
    environment->setGuiModules(GuiEnvironment::GuiManagerModule);
    environment->createEnvironment();
    QString const packages = Path::instance()->guiPackagesPath();
    QVERIFY(QDir().mkpath(packages));
    // Copied before load(), because the packages are listed there. The file is named "lib", the
    // package's name and ".so", so it is listed as TestGuiPackage.
    QVERIFY(QFile::copy(ZT_PACKAGE_FILE, packages + QStringLiteral("libTestGuiPackage.so")));

    // Set up before load(), so that warnings from building the root file are caught as well.
    QmlWarningCollector warnings;
    QVERIFY(environment->load(QUrl::fromLocalFile(folder.filePath(QStringLiteral("root.qml")))));
    QObject *root = environment->engine()->rootObjects().value(0);
    QVERIFY2(root, qPrintable(warnings.text()));
    // The root file saw one package while it was being built, so the listing came first.
    QCOMPARE(root->property("listedPackages").toInt(), 1);
    QCOMPARE(environment->mainWindow(), qobject_cast<QWindow *>(root));
    QQuickItem *layer = environment->mainItem();
    QVERIFY(layer);
    QVERIFY(root->findChild<QObject *>(QStringLiteral("testLayout")));
    // Listing a package doesn't show it: the layout is there, but the package's own root item
    // isn't.
    QVERIFY(!root->findChild<QObject *>(QStringLiteral("testGuiPackageMain")));

    // The configuration change selects the package later.
    QVERIFY(environment->guiPackageManager()->select(QStringLiteral("TestGuiPackage")));
    // The loader follows the manager's path, and the event loop may have to run before the item
    // exists.
    QTRY_VERIFY(root->findChild<QObject *>(QStringLiteral("testGuiPackageMain")));

    GuiManager *manager = environment->guiManager();
    auto *dialog = root->findChild<gui::dialog::ModalItem *>(QStringLiteral("dialog"));
    auto *mask = root->findChild<QQuickItem *>(QStringLiteral("modalMask"));
    auto *toast = root->findChild<QQuickItem *>(QStringLiteral("toast"));
    QVERIFY(dialog && mask && toast);
    manager->stackDialog(dialog);
    manager->displayToast(QStringLiteral("Hello"), 5, false);
    QVERIFY(mask->isVisible() && toast->isVisible());
    // The dialog is declared in the window, outside the layer, and stacking it moves it into the
    // main item. Only there does its z compare with that of the mask and the toast.
    QCOMPARE(dialog->parentItem(), layer);
    // Siblings are painted by z: the mask, the dialog on it, the toast above both.
    QCOMPARE(mask->parentItem(), layer);
    QCOMPARE(toast->parentItem(), layer);
    // The root file gives the mask 100 and the toast 200, so the dialog's z has to lie strictly
    // between them.
    QVERIFY(mask->z() < dialog->z() && dialog->z() < toast->z());
    QVERIFY(dialog->isEnabled());
    // With the only dialog gone, topMostDialog is null again and the mask's binding hides it.
    manager->popDialog(dialog);
    QVERIFY(!mask->isVisible());
    manager->hideToast();
    // The log's own lines pass through the message handler too.
    QStringList qmlWarnings = warnings.warnings();
    // The list is cut down to lines that don't begin with "LogNode", so the logger's own output
    // doesn't count as a QML warning.
    qmlWarnings.erase(std::remove_if(qmlWarnings.begin(), qmlWarnings.end(),
                          [](QString const &line) { return line.startsWith(QLatin1String("LogNode")); }),
        qmlWarnings.end());
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
}

// The configured package, else the first listed one with a Warning; both failing leaves the current one.
void TestGuiEnvironmentWiring::packageSelection_data()
{
    // The columns give the name in the settings, the file to install, the package expected
    // afterwards, whether the fallback warning is logged, and the key expected in the
    // customisation.
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("packageFile");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<quint64>("key");
    QTest::newRow("configured") << "TestGuiPackage" << ZT_PACKAGE_FILE << "TestGuiPackage" << false << quint64(0);
    // The key has its top bit set, so one cut to 32 bits on its way to the customisation would no
    // longer compare equal.
    QTest::newRow("configured with a key") << "VeltaMiravelTossani" << ZT_KEYED_PACKAGE_FILE << "VeltaMiravelTossani"
                                           << false << quint64(0xFEDCBA9876543210ULL);
    QTest::newRow("missing, first listed")
        << "NoSuchPackage" << ZT_PACKAGE_FILE << "TestGuiPackage" << true << quint64(0);
    // With nothing installed the fallback fails too: the warning is still logged and no package is
    // selected.
    QTest::newRow("none at all") << "NoSuchPackage"
                                 << ""
                                 << "" << true << quint64(0);
}

void TestGuiEnvironmentWiring::packageSelection()
{
    QFETCH(QString, configured);
    QFETCH(QString, packageFile);
    QFETCH(QString, selected);
    QFETCH(bool, warning);
    QFETCH(quint64, key);
    // Each case in a fresh environment: a package once loaded stays loaded with its manager.
    m_fixture.reset();
    m_fixture = std::make_unique<GuiManagerFixture>();
    QVERIFY(m_fixture->isReady());
    TestGuiEnvironment *environment = m_fixture->environment();
    QString const folder = Path::instance()->guiPackagesPath();
    QVERIFY(QDir().mkpath(folder));
    // An empty file name leaves the folder without any package.
    if (!packageFile.isEmpty()) {
        // The file is installed under the name expected to be selected. In the row "missing, first
        // listed" that is libTestGuiPackage.so, so the configured NoSuchPackage isn't found and
        // the fallback has one package to take.
        QString const name = selected.isEmpty() ? configured : selected;
        QVERIFY(QFile::copy(packageFile, folder + QStringLiteral("lib%1.so").arg(name)));
    }
    // The files were copied after the environment was built, so the list has to be read again
    // before a package can be selected.
    QVERIFY(environment->guiPackageManager()->updatePackagesList());
    // Setting the name selects nothing yet; that happens when the configuration is announced
    // below.
    m_fixture->configuration()->generalSettings()->setGuiPackageName(configured);

    LogLineCatcher log;
    // A null configuration selects nothing.
    emit m_fixture->configurationManager()->configurationChanged(nullptr);
    QVERIFY(!anyContains(trimmedMessages(log, LogLevel::Warning), QStringLiteral("Can't load gui package")));
    QCOMPARE(environment->guiPackageManager()->packageName(), QString());

    // Now the real configuration arrives: the name is looked up, and if that fails the first
    // listed package is tried.
    m_fixture->announceConfiguration();
    QCOMPARE(environment->guiPackageManager()->packageName(), selected);
    QCOMPARE(environment->getInformation(CoreEnvironment::GuiPackageInformation), selected);
    QString const line = QStringLiteral("GuiEnvironment::onConfigurationChanged(const Configuration*) Can't load gui "
                                        "package \"%1\" . Loading default one.")
                             .arg(configured);
    // Compared with the expected value, so a warning logged for a package that did load fails as
    // well as one that is missing.
    QCOMPARE(anyContains(trimmedMessages(log, LogLevel::Warning), line), warning);
    // The package's key reaches the customisation service.
    QCOMPARE(quint64(environment->guiCustomization()->encryptionKey()), key);
}

int main(int argc, char *argv[])
{
    ZT_GUI_APPLICATION(app)
    TestGuiEnvironmentWiring test;
    // The result is the number of failed tests, so the process ends with 0 only when all of them
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guienvironmentwiring.moc"
