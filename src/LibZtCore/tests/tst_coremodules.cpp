/*
 * Builds core environments with different module sets and checks what came into being: the module
 * objects and their creation order, the logged steps, and the signal connections between them. The
 * main test holds the wanted wiring in a table of links and compares it twice, first by counting
 * the receivers of each signal, then by removing the connections one by one, so the counting has
 * to come first. The other tests cover repeated instantiation, the separate initialisation step,
 * reactions that act once and then drop out, and the order of destruction. The customer edition
 * switch is state shared by all the tests; it has to be set before an environment is created and
 * is reset after each test.
 */
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "ReceiverCount.h"
#include "TestCoreEnvironment.h"
#include "TestHardware.h"

#include "LogNode.h"
#include "Path.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "envvar/EnvVars.h"
#include "filesystemutility/FileSystemUtility.h"
#include "loyalty/Manager.h"
#include "machine/Machine.h"
#include "media/PlaylistUsbImport.h"
#include "monitoring/MonitoringTools.h"
#include "payment/Payment.h"
#include "recipes/Recipe.h"
#include "usermanual/UserManual.h"
#include "userselection/UserSelectionManager.h"

#include <QMap>
#include <QPointer>
#include <QTest>

#include <functional>

using zttools::envvar::EnvVars::ModelNewFenzoTossani;

namespace {

using Env = CoreEnvironment;
// The full set of flags from which rows are derived: a module is left out with a mask, as in
// allFour & ~Env::PaymentModule, and an extra one is added with a bitwise or.
int const allFour
    = Env::ConfigurationManagerModule | Env::UserSelectionManagerModule | Env::PaymentModule | Env::MachineModule;

// One connection the wiring must (or must not) make; take() removes it and tells whether it existed.
// Reactions made of lambdas are only counted.
struct Link
{
    // Shown as the failure text when take() disagrees with expected.
    QString name;
    // Used twice: it adds 1 or 0 to the receiver count wanted for the signal, and it is the answer
    // wanted from take().
    bool expected;
    // Null when the module that would send the signal is absent in this row; such an entry is left
    // out of the counting.
    QObject const *sender;
    // The SIGNAL() text, which together with the sender forms the key under which links are
    // summed. Entries for the same signal must spell it identically: two spellings would make two
    // keys, each compared with the full number of receivers.
    QByteArray signal;
    // Left empty for a reaction made of a lambda, because there is no receiver and slot pair by
    // which to disconnect it.
    std::function<bool()> take;
};

// For connections made with member function pointers. Qt keeps these apart from connections made
// by signature text, and disconnecting in one form does not find the other, so an entry has to use
// the same form as the connection it describes.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
Link link(QString const &name, bool expected, Sender *sender, char const *signal, Signal signalPointer,
    Receiver *receiver, Slot slotPointer)
{
    // The pointers are captured by value because the closure runs long after this call has
    // returned. A null sender or receiver answers false without asking Qt, which is the wanted
    // result for an absent module. A connection made twice would be removed by one call and still
    // answer true, so duplicates are left to the receiver count.
    return { name, expected, sender, signal,
        [=] { return sender && receiver && QObject::disconnect(sender, signalPointer, receiver, slotPointer); } };
}

// A connection made by signature text.
Link textLink(
    QString const &name, bool expected, QObject *sender, char const *signal, QObject *receiver, char const *method)
{
    // Same null handling as in link(); here the signal and the method are matched by their
    // signatures, which also reaches slots that are not public and allows a signal as the
    // receiving method.
    return { name, expected, sender, signal,
        [=] { return sender && receiver && QObject::disconnect(sender, signal, receiver, method); } };
}

// The framework's messages while the modules are wired (a failed connection is one).
QStringList s_frameworkMessages;

// Qt takes a plain function as message handler, with no room for captured state, which is why the
// messages are collected in a variable at file level.
void catchFrameworkMessage(QtMsgType, QMessageLogContext const &, QString const &message)
{
    // The severity is ignored, so even a debug message from the framework during the wiring makes
    // the test fail.
    s_frameworkMessages.append(message);
}

// One combination of modules and hardware for the wiring test; the defaults describe a desktop
// without modules.
struct Row
{
    // A bit mask of the environment's module flags; 0 asks for none.
    int modules = 0;
    int platform = HardwareEnvironment::PlatformDesktop;
    // Has an effect on the expected wiring only together with the board platform and the machine
    // module.
    bool boardOutputs = false;
    bool customerEdition = false;
    // On by default, so a row has to switch it off explicitly; one row does so.
    bool safetySwitch = true;
};

// A model whose hardware settings choose the safety switch.
class SafetySwitchSettings : public TestCoreSettings
{
public:
    // Writes the inherited member directly, so the value is in place before the settings are
    // handed to the fixture.
    explicit SafetySwitchSettings(bool hasSafetySwitch) { m_hasSafetySwitch = hasSafetySwitch; }
};

} // namespace

// Needed for Row to be used as a test data column and fetched again. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace, and ahead of the
// first use.
Q_DECLARE_METATYPE(Row)

class TestCoreModules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the private slots by name: initTestCase() runs once before the tests,
    // cleanup() after each test function and each data row, and a slot ending in _data supplies
    // the rows for the slot it is named after.
    void initTestCase();
    void cleanup();

    void wiring_data();
    void wiring();
    void secondInstantiationAddsNothing();
    void initializeModules();
    void testProceduresInitialisedOnce_data();
    void testProceduresInitialisedOnce();
    void loyaltyManagerTakesTheFirstSerialNumber();
    void playlistImportGoesBeforeItsUtility();

private:
    // A member rather than a local, so the folder lasts as long as the test object and is deleted
    // with it, after the last test.
    QTemporaryDir m_logRoot;
};

void TestCoreModules::initTestCase()
{
    initTestPaths(m_logRoot);
    LogNode::instance();
    // The machine's safety switch logs from its driver-script thread.
    qRegisterMetaType<LogLevel::Level>("LogLevel::Level");
    // Signal arguments that cross threads are queued by type name, and Qt refuses to queue a type
    // it does not know. Both names must therefore be registered before the other thread logs for
    // the first time.
    qRegisterMetaType<Log::Modules>("Log::Modules");
}

// Runs after a failed row too, so a customer edition row cannot leave the switch on for the tests
// that follow.
void TestCoreModules::cleanup() { ModelNewFenzoTossani.set(false); }

void TestCoreModules::wiring_data()
{
    QTest::addColumn<Row>("row");
    // Keeps the rows short by letting the trailing arguments fall back to a desktop without
    // outputs in the normal edition. The safety switch is not a parameter and stays on.
    auto row = [](int modules, int platform = HardwareEnvironment::PlatformDesktop, bool boardOutputs = false,
                   bool customerEdition = false) {
        Row r;
        r.modules = modules;
        r.platform = platform;
        r.boardOutputs = boardOutputs;
        r.customerEdition = customerEdition;
        return r;
    };
    int const board = HardwareEnvironment::PlatformBoard;
    // Even with the mask at 0 the test expects the monitoring tools, the payment object, the file
    // system utility and the user manual.
    QTest::newRow("no module") << row(0);
    QTest::newRow("configuration manager") << row(Env::ConfigurationManagerModule);
    QTest::newRow("user selection") << row(Env::UserSelectionManagerModule);
    QTest::newRow("machine") << row(Env::MachineModule);
    QTest::newRow("payment") << row(Env::PaymentModule);
    QTest::newRow("the platform's four") << row(allFour);
    // Clearing the payment flag does not remove the payment object: the same connections are
    // expected as with the flag, and the difference shows as one additional "disabling" step in
    // the log.
    QTest::newRow("payment disabled but present") << row(allFour & ~Env::PaymentModule);
    QTest::newRow("selection and machine") << row(Env::UserSelectionManagerModule | Env::MachineModule);
    QTest::newRow("multi-machines") << row(allFour | Env::MultiMachinesModule);
    QTest::newRow("coffee-to-go") << row(allFour | Env::CoffeeToGoModule);
    QTest::newRow("board with digital outputs") << row(allFour, board, true);
    // Built as a named variable because the helper cannot clear the safety switch. This is the one
    // row in which the machine must report an emulated switch.
    Row noSafetySwitch = row(allFour, board, true);
    noSafetySwitch.safetySwitch = false;
    QTest::newRow("board with digital outputs, no safety switch") << noSafetySwitch;
    // This row and the next each miss one half of the condition for the board wiring, outputs or
    // platform, so neither may connect the buttons and inputs.
    QTest::newRow("board without digital outputs") << row(allFour, board, false);
    QTest::newRow("desktop with digital outputs") << row(allFour, HardwareEnvironment::PlatformDesktop, true);
    // The three customer edition rows separate the conditions of the loyalty manager: it needs the
    // machine, while without the user selection it still exists but loses its link to the
    // selection state.
    QTest::newRow("customer edition") << row(allFour, HardwareEnvironment::PlatformDesktop, false, true);
    QTest::newRow("customer edition without selection")
        << row(allFour & ~Env::UserSelectionManagerModule, HardwareEnvironment::PlatformDesktop, false, true);
    QTest::newRow("customer edition without machine")
        << row(allFour & ~Env::MachineModule, HardwareEnvironment::PlatformDesktop, false, true);
}

// Creates the environment for one row, then checks in turn the modules, their creation order, the
// logged steps, some initial values and finally the connections. The connection checks come last
// because they take the wiring apart.
void TestCoreModules::wiring()
{
    QFETCH(Row, row);
    // Has to precede the creation of the environment, as the edition decides whether a loyalty
    // manager is made.
    ModelNewFenzoTossani.set(row.customerEdition);
    CoreEnvironmentOptions options;
    options.coreModules = row.modules;
    options.platform = row.platform;
    if (row.boardOutputs)
        options.hardwareModules = HardwareEnvironment::BoardDigitalOutputModule;
    std::unique_ptr<TestCoreSettings> settings = std::make_unique<SafetySwitchSettings>(row.safetySwitch);
    // A controller whose digital inputs and outputs touch nothing.
    settings->controllerFactory = [] { return new TestOutputController(); };
    // Holds back the creation until the log catcher and the message handler are in place, so that
    // createEnvironment() below runs under observation.
    options.createModules = false;
    LogCatcher catcher;
    CoreEnvironmentFixture fixture(options, std::move(settings));
    TestCoreEnvironment *env = fixture.environment();
    // The list is shared between rows, so leftovers of the previous row are dropped first. The
    // former handler returns directly after the creation, which keeps messages from the later
    // checks out of the list.
    s_frameworkMessages.clear();
    QtMessageHandler const handler = qInstallMessageHandler(catchFrameworkMessage);
    env->createEnvironment();
    qInstallMessageHandler(handler);

    bool const hasConfiguration = row.modules & Env::ConfigurationManagerModule;
    bool const hasSelection = row.modules & Env::UserSelectionManagerModule;
    bool const hasMachine = row.modules & Env::MachineModule;
    // Either flag is enough. With allFour alone this is false, and the link that resets a cold
    // product must then be missing.
    bool const coldProducts = row.modules & (Env::MultiMachinesModule | Env::CoffeeToGoModule);
    // All three conditions have to hold: allFour on the board with outputs gives true, while the
    // same modules on the desktop with outputs give false.
    bool const boardWiring = hasMachine && row.boardOutputs && row.platform == HardwareEnvironment::PlatformBoard;

    // Creation: which modules exist, in which order.
    ConfigurationManager *manager = env->configurationManager();
    UserSelectionManager *selection = env->userSelectionManager();
    Machine *machine = env->machine();
    Payment *payment = env->payment();
    QCOMPARE(manager != nullptr, hasConfiguration);
    QCOMPARE(selection != nullptr, hasSelection);
    QCOMPARE(machine != nullptr, hasMachine);
    // These are checked without regard to the row's flags. The checks also guard the code below,
    // which dereferences the payment object without a further test.
    QVERIFY(payment && env->monitoringTools() && env->fileSystemUtility() && env->userManual());
    QVERIFY(env->playlistUsbImport());
    QStringList created;
    // QObject appends children as they are parented, so this list reflects the order of creation.
    // Children of other classes are skipped; a module created twice would appear twice and break
    // the comparison.
    for (QObject *child : env->children()) {
        QString const name = QString::fromLatin1(child->metaObject()->className());
        if (QStringList { "MonitoringTools", "ConfigurationManager", "UserSelectionManager", "Machine", "Payment",
                "FileSystemUtility", "UserManual" }
                .contains(name))
            created << name;
    }
    // Optional modules are inserted at their place between the fixed ones. With only the machine
    // flag the order is MonitoringTools, Machine, Payment, FileSystemUtility, UserManual.
    QStringList expectedOrder { "MonitoringTools" };
    if (hasConfiguration)
        expectedOrder << "ConfigurationManager";
    if (hasSelection)
        expectedOrder << "UserSelectionManager";
    if (hasMachine)
        expectedOrder << "Machine";
    expectedOrder << "Payment"
                  << "FileSystemUtility"
                  << "UserManual";
    QCOMPARE(created, expectedOrder);
    // The function signature that starts the messages of interest; it serves as filter and as part
    // of the expected text. The lists are compared exactly, so the trailing blanks in the step
    // texts matter.
    QString const prefix = QStringLiteral("void CoreEnvironment::instantiateCoreModules() ");
    QStringList const steps = caughtMessages(catcher, LogLevel::Debug).filter(prefix);
    QStringList expectedSteps;
    if (hasConfiguration)
        expectedSteps << prefix + "enabling ConfigurationManagerModule ";
    if (hasSelection)
        expectedSteps << prefix + "enabling UserSelectionManagerModule ";
    if (hasMachine)
        expectedSteps << prefix + "enabling MachineModule ";
    // Creating the payment object and enabling its notifications are logged in every row. With the
    // mask at 0 the result is three steps: creating, disabling, enabling notifications.
    expectedSteps << prefix + "creating PaymentModule ";
    if (!(row.modules & Env::PaymentModule))
        expectedSteps << prefix + "disabling PaymentModule ";
    expectedSteps << prefix + "enabling PaymentModule notifications ";
    QCOMPARE(steps, expectedSteps);

    // Payment: free vend from its construction (a configuration decides paid vend later, never without the
    // module); its logs folder is the debug-logs folder.
    QVERIFY(payment->freeVend());
    QCOMPARE(Payment::LogsFolderPath, Path::instance()->debugLogsPath());
    // Without a machine the left side counts as false, which agrees with the right side because
    // the board wiring requires a machine.
    QCOMPARE(machine ? machine->isSafetySwitchEmulated() : false, boardWiring && !row.safetySwitch);

    // Customer edition: the loyalty manager exists, without parent.
    bool const loyalty = hasMachine && row.customerEdition;
    QCOMPARE(env->loyaltyManager() != nullptr, loyalty);
    if (loyalty)
        QVERIFY(!env->loyaltyManager()->parent());

    // These stay null when there is no machine. The table accepts that, since a null sender or
    // receiver simply means that no connection exists.
    StatisticsInterface *statistics = machine ? machine->statisticsInterface() : nullptr;
    MdbDevice *mdb = machine ? machine->mdbDevice() : nullptr;
    core::loyalty::Manager *loyaltyManager = env->loyaltyManager();
    // The arguments are evaluated while the list is being built, in every row, so anything reached
    // through an optional module needs its own null check here. The disconnecting closures do not
    // run until the second loop below.
    QList<Link> const links {
        // Configuration manager.
        link("group changed", hasConfiguration, manager, SIGNAL(configurationGroupChanged()),
            &ConfigurationManager::configurationGroupChanged, env, &TestCoreEnvironment::onConfigurationGroupChanged),
        link("configuration relayed", hasConfiguration, manager, SIGNAL(configurationChanged(const Configuration *)),
            &ConfigurationManager::configurationChanged, env, &Env::configurationChanged),
        link("configuration handled", hasConfiguration, manager, SIGNAL(configurationChanged(const Configuration *)),
            &ConfigurationManager::configurationChanged, env, &TestCoreEnvironment::onConfigurationChanged),
        link("beverages", hasConfiguration, manager, SIGNAL(beveragesChanged(QList<Beverage *>)),
            &ConfigurationManager::beveragesChanged, env, &Env::onDisplayedBeveragesChanged),
        // User selection.
        link("categories", hasConfiguration && hasSelection, manager,
            SIGNAL(displayedBeveragesCategoriesChanged(QList<Category *>)),
            &ConfigurationManager::displayedBeveragesCategoriesChanged, selection,
            &UserSelectionManager::onCategoriesChanged),
        link("selection configuration", hasConfiguration && hasSelection, manager,
            SIGNAL(configurationChanged(const Configuration *)), &ConfigurationManager::configurationChanged, selection,
            &UserSelectionManager::onConfigurationChanged),
        link("selection post editor", hasConfiguration && hasSelection, manager,
            SIGNAL(configurationReloadedPostEditor(const Configuration *)),
            &ConfigurationManager::configurationReloadedPostEditor, selection,
            &UserSelectionManager::onConfigurationChanged),
        // Statistics.
        link("statistics configuration", hasConfiguration && hasMachine, manager,
            SIGNAL(configurationChanged(const Configuration *)), &ConfigurationManager::configurationChanged,
            machine ? machine->statistics() : nullptr, &Statistics::onConfigurationChanged),
        // Machine.
        link("machine configuration", hasConfiguration && hasMachine, env,
            SIGNAL(configurationChanged(const Configuration *)), &Env::configurationChanged, machine,
            &Machine::onConfigurationChanged),
        // The user manual follows every configuration through its private slot.
        { "user manual", true, env, SIGNAL(configurationChanged(const Configuration *)),
            [env] {
                // The slot is private and cannot be named from here, so the null method matches
                // any slot of the user manual connected to this signal. The preceding receiver
                // count ensures that there was no more than the expected one.
                return env->userManual()
                    && QObject::disconnect(
                        env, SIGNAL(configurationChanged(const Configuration *)), env->userManual(), nullptr);
            } },
        // The selection's custom recipe and its empty beverage's recipe follow the configuration as every recipe
        // does.
        link("custom recipe configuration", hasSelection, env, SIGNAL(configurationChanged(const Configuration *)),
            &Env::configurationChanged, selection ? selection->selectedCustomRecipe() : nullptr,
            &Recipe::onConfigurationChanged),
        link("empty beverage configuration", hasSelection, env, SIGNAL(configurationChanged(const Configuration *)),
            &Env::configurationChanged,
            selection ? qobject_cast<Beverage *>(selection->emptyProduct())->recipe() : nullptr,
            &Recipe::onConfigurationChanged),
        // The machine's serial-line provider connects to its private slot.
        { "serial-line provider", hasMachine, env, SIGNAL(configurationChanged(const Configuration *)),
            [env, provider = machine ? machine->uartManager()->provider() : nullptr] {
                // As with the user manual, any slot of the provider matches. The provider is
                // looked up when the table is built; without a machine it is null and the answer
                // is false, as expected for such a row.
                return provider
                    && QObject::disconnect(env, SIGNAL(configurationChanged(const Configuration *)), provider, nullptr);
            } },
        textLink("machine database configuration", hasConfiguration && hasMachine, manager,
            SIGNAL(configurationChanged(const Configuration *)), machine ? machine->machineDatabase() : nullptr,
            SLOT(onConfigurationChanged(const Configuration *))),
        link("machine post editor", hasConfiguration && hasMachine, manager,
            SIGNAL(configurationReloadedPostEditor(const Configuration *)),
            &ConfigurationManager::configurationReloadedPostEditor, machine,
            &Machine::onConfigurationReloadedPostEditor),
        link("erogation done", hasSelection && hasMachine, machine, SIGNAL(erogationDone()), &Machine::erogationDone,
            selection, &UserSelectionManager::onErogationDone),
        link("cup removed", hasSelection && hasMachine, machine, SIGNAL(erogationDoneCupRemoved()),
            &Machine::erogationDoneCupRemoved, selection, &UserSelectionManager::resetSelectedProduct),
        link("cold product reset", hasSelection && hasMachine && coldProducts, machine,
            SIGNAL(resetSelectedColdProduct()), &Machine::resetSelectedColdProduct, selection,
            &UserSelectionManager::resetSelectedProduct),
        link("erogation started", hasSelection && hasMachine, machine, SIGNAL(erogationStarted()),
            &Machine::erogationStarted, selection, &UserSelectionManager::onErogationStarted),
        textLink("erogation started, the machine's own", hasMachine, machine, SIGNAL(erogationStarted()), machine,
            SLOT(onErogationStarted())),
        link("failures", hasSelection && hasMachine, machine,
            SIGNAL(activeFailuresChanged(QList<FailureCommonList::FailureID>)), &Machine::activeFailuresChanged,
            selection, &UserSelectionManager::onActiveFailuresChanged),
        link("out of service", hasSelection && hasMachine, machine, SIGNAL(outOfService(bool)), &Machine::outOfService,
            selection, &UserSelectionManager::onOutOfService),
        link("selection erogation failed", hasSelection && hasMachine, machine, SIGNAL(erogationFailed()),
            &Machine::erogationFailed, selection, &UserSelectionManager::onErogationFailed),
        link("selected beverage", hasSelection && hasMachine, selection, SIGNAL(selectedProductChanged(Product *)),
            &UserSelectionManager::selectedProductChanged, machine, &Machine::onSelectedBeverageChanged),
        link("selected special", hasSelection && hasMachine, selection, SIGNAL(selectedProductChanged(Product *)),
            &UserSelectionManager::selectedProductChanged, machine, &Machine::onSelectedSpecialProductChanged),
        link("selected promotion", hasSelection && hasMachine, selection, SIGNAL(selectedProductChanged(Product *)),
            &UserSelectionManager::selectedProductChanged, machine, &Machine::onSelectedPromotionChanged),
        link("button", boardWiring, env, SIGNAL(buttonPressed(int)), &Env::buttonPressed, machine,
            &Machine::onMachineButtonPressed),
        link("long button", boardWiring, env, SIGNAL(buttonLongPressed(int)), &Env::buttonLongPressed, machine,
            &Machine::onMachineButtonLongPressed),
        link("gpio rising", boardWiring, env, SIGNAL(gpioRising(int)), &Env::gpioRising, machine,
            &Machine::onGpioRising),
        link("gpio falling", boardWiring, env, SIGNAL(gpioFalling(int)), &Env::gpioFalling, machine,
            &Machine::onGpioFalling),
        link("telemetry", hasMachine, machine, SIGNAL(notifyTelemetryEvent(QString, bool, QString, QString)),
            &Machine::notifyTelemetryEvent, statistics, &StatisticsInterface::onTelemetryEvent),
        link("infusion time", hasMachine, machine, SIGNAL(notifyInfusionTimeEvent(int, int)),
            &Machine::notifyInfusionTimeEvent, statistics, &StatisticsInterface::onInfusionTimeEvent),
        { "test procedures", hasMachine, machine, SIGNAL(stateChanged()), {} },
        { "loyalty serial number", loyalty, machine, SIGNAL(machineSerialNumberChanged()), {} },
        link("loyalty selection", loyalty && hasSelection, selection,
            SIGNAL(currentStateChanged(UserSelectionManager::CurrentState)), &UserSelectionManager::currentStateChanged,
            loyaltyManager, &core::loyalty::Manager::handleSelectionStateChanged),
        // Payment.
        link("delivery failed", hasMachine, machine, SIGNAL(erogationFailed()), &Machine::erogationFailed, payment,
            &Payment::onDeliveryFailed),
        link("delivery finished", hasMachine, machine, SIGNAL(deliveryFinished()), &Machine::deliveryFinished, payment,
            &Payment::onDeliveryFinished),
        link("all delivered", hasMachine, machine, SIGNAL(allErogationDone()), &Machine::allErogationDone, payment,
            &Payment::onAllDeliveryFinished),
        // The machine's own inputs of its CPU state machine.
        textLink("CPU state, erogation started", hasMachine, machine, SIGNAL(erogationStarted()),
            machine ? machine->cpuStateMachine() : nullptr, SLOT(handleSignal())),
        textLink("CPU state, cup removed", hasMachine, machine, SIGNAL(erogationDoneCupRemoved()),
            machine ? machine->cpuStateMachine() : nullptr, SLOT(handleSignal())),
        textLink("CPU state, all delivered", hasMachine, machine, SIGNAL(allErogationDone()),
            machine ? machine->cpuStateMachine() : nullptr, SLOT(handleSignal())),
        link("vend denied", hasMachine, machine, SIGNAL(vendDenied()), &Machine::vendDenied, payment,
            &Payment::onVendDenied),
        link("vend approved", hasMachine, machine, SIGNAL(vendApproved()), &Machine::vendApproved, payment,
            &Payment::onVendApproved),
        textLink("payment event", hasMachine, payment, SIGNAL(notifyPaymentEvent(Payment::PaymentEvent)), statistics,
            SLOT(onPaymentEvent(Payment::PaymentEvent))),
        textLink("vend event", hasMachine, payment, SIGNAL(notifyVendEvent(Payment::VendEvent)), statistics,
            SLOT(onVendEvent(Payment::VendEvent))),
        textLink("payment telemetry", hasMachine, payment,
            SIGNAL(notifyTelemetryEvent(QString, bool, QString, QString)), machine,
            SIGNAL(notifyTelemetryEvent(QString, bool, QString, QString))),
        textLink("payment initialised", hasMachine, payment, SIGNAL(initializationDone(bool)), machine,
            SLOT(onPaymentInitializationDone(bool))),
        textLink("credit", hasSelection, payment, SIGNAL(creditChanged()), selection, SLOT(updatePaymentInformation())),
        // The payment object's own handling of its credit and vend mode.
        link("own credit", true, payment, SIGNAL(creditChanged()), &Payment::creditChanged, payment,
            &Payment::onCreditChanged),
        link("payment method", true, payment, SIGNAL(creditChanged()), &Payment::creditChanged,
            &payment->paymentSelection(), &payment::Selection::handleCreditChange),
        link("own vend mode", true, payment, SIGNAL(vendModeChanged()), &Payment::vendModeChanged, payment,
            &Payment::onVendModeChanged),
        textLink("delivery in progress", hasSelection, payment, SIGNAL(deliveryInProgressChanged()), selection,
            SLOT(updatePaymentInformation())),
        textLink(
            "vend mode", hasSelection, payment, SIGNAL(vendModeChanged()), selection, SLOT(updatePaymentInformation())),
        textLink("general protocol", hasConfiguration, payment, SIGNAL(generalProtocolChanged()), manager,
            SLOT(updatePaymentExecutiveLines())),
        textLink("EVA-DTS request", hasMachine, payment, SIGNAL(evadtsFileRequested()), mdb,
            SLOT(onPaymentRequestEvadtsFile())),
    };

    // Every signal has exactly the receivers the table expects: nothing missing, doubled or extra.
    QMap<QPair<QObject const *, QByteArray>, int> expectedReceivers;
    // Adding 0 still creates the key, so a signal for which no connection is wanted is checked to
    // have no receivers. Example: the manager's configurationChanged sums to 2 when only the
    // configuration manager is present, because its other three links add 0, and to 5 with all
    // four modules.
    for (Link const &entry : links) {
        if (entry.sender)
            expectedReceivers[qMakePair(entry.sender, entry.signal)] += entry.expected ? 1 : 0;
    }
    // Must run before the links are taken, as taking them lowers the counts. It is also the check
    // that covers the lambda reactions and finds connections that are missing from the table.
    for (auto it = expectedReceivers.cbegin(); it != expectedReceivers.cend(); ++it) {
        QByteArray const signal = it.key().second;
        int const receivers = ReceiverCount::of(it.key().first, signal.constData());
        QVERIFY2(receivers == it.value(),
            qPrintable(QStringLiteral("%1: %2 receivers").arg(QString::fromLatin1(signal)).arg(receivers)));
    }
    // The count alone could match with the wrong receivers, so this pass confirms the identity of
    // each link. Entries with an empty take, the lambda reactions, are passed over.
    for (Link const &entry : links) {
        if (entry.take)
            QVERIFY2(entry.take() == entry.expected, qPrintable(entry.name));
    }
    // No connection failed at run time.
    QVERIFY2(s_frameworkMessages.isEmpty(), qPrintable(s_frameworkMessages.join(QLatin1Char('\n'))));
}

// Instantiating a second time must change nothing: no new children, no replaced import, no doubled
// connections and no creation steps in the log.
void TestCoreModules::secondInstantiationAddsNothing()
{
    CoreEnvironmentOptions options;
    options.coreModules = allFour;
    CoreEnvironmentFixture fixture(options);
    TestCoreEnvironment *env = fixture.environment();
    // Compared as a list of pointers, so a child that was replaced or reordered is noticed as well
    // as one that was added.
    QList<QObject *> const before = env->children();
    Payment *payment = env->payment();
    Machine *machine = env->machine();
    int const vendModeReceivers = ReceiverCount::of(payment, SIGNAL(vendModeChanged()));
    int const erogationFailedReceivers = ReceiverCount::of(machine, SIGNAL(erogationFailed()));
    PlaylistUsbImport *import = env->playlistUsbImport();

    // Created after the fixture has built its modules, so the messages of the first instantiation
    // are not caught and any "enabling" found below stems from the second call.
    LogCatcher catcher;
    env->instantiateCoreModules();
    QCOMPARE(env->children(), before);
    QCOMPARE(env->playlistUsbImport(), import);
    QCOMPARE(ReceiverCount::of(payment, SIGNAL(vendModeChanged())), vendModeReceivers);
    QCOMPARE(ReceiverCount::of(machine, SIGNAL(erogationFailed())), erogationFailedReceivers);
    // The reaction to the state change is a lambda, which Qt cannot recognise as a duplicate; a
    // single receiver shows that it was not connected again.
    QCOMPARE(ReceiverCount::of(machine, SIGNAL(stateChanged())), 1);
    QVERIFY(!catcher.contains(QStringLiteral("enabling")));
    QVERIFY(!catcher.contains(QStringLiteral("creating PaymentModule")));
}

// Walks through the start-up by hand to show that creating the modules and initialising them are
// separate steps: the selection and the encrypted group extension change only with the last call.
void TestCoreModules::initializeModules()
{
    CoreEnvironmentOptions options;
    options.coreModules = allFour;
    options.createModules = false;
    auto settings = std::make_unique<TestCoreSettings>();
    settings->configurationGroupName = QStringLiteral("fenzoGroup");
    CoreEnvironmentFixture fixture(options, std::move(settings));
    TestCoreEnvironment *env = fixture.environment();
    env->initialize();
    env->instantiateModules();
    QVERIFY(!env->userSelectionManager()->isInitialized());
    // Establishes that the value differs beforehand; otherwise the comparison after the
    // initialisation would prove nothing.
    QVERIFY(env->configurationManager()->encryptedGroupExtension() != QStringLiteral("fenzoGroup"));
    env->initializeModules();
    QVERIFY(env->userSelectionManager()->isInitialized());
    QCOMPARE(env->configurationManager()->encryptedGroupExtension(), QStringLiteral("fenzoGroup"));
    // The extension is set through a static function and so is not tied to this fixture. It is
    // given another value here so that the name used by this test does not carry over.
    ConfigurationGroup::setEncryptedExtension(QStringLiteral("confGroup"));
}

// Each row lists the states to pass through and how often the test procedures must be initialised:
// states 2 and 6 trigger it, the others do not, and it happens once at most.
void TestCoreModules::testProceduresInitialisedOnce_data()
{
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<int>("initialisations");
    QTest::newRow("never out of service or ready") << QList<int> { 1, 3, 4, 5, 7 } << 0;
    QTest::newRow("out of service") << QList<int> { 2 } << 1;
    QTest::newRow("ready after others") << QList<int> { 1, 3, 6 } << 1;
    // The first 6 triggers the initialisation; the later 2, 6 and 2 must find the reaction already
    // gone, so the total stays at 1.
    QTest::newRow("both, again and again") << QList<int> { 6, 2, 1, 6, 2 } << 1;
}

// Counts initialisations indirectly, through the log message that an initialisation writes for a
// test found interrupted.
void TestCoreModules::testProceduresInitialisedOnce()
{
    QFETCH(QList<int>, states);
    QFETCH(int, initialisations);
    CoreEnvironmentOptions options;
    options.coreModules = Env::MachineModule;
    CoreEnvironmentFixture fixture(options);
    TestCoreEnvironment *env = fixture.environment();
    Machine *machine = env->machine();
    // A test a reboot interrupted: each initialisation resumes it.
    QQmlListProperty<core::test::procedures::TestProcedure> procedures = env->testProcedureManager()->procedures();
    core::test::procedures::TestProcedure *procedure = procedures.at(&procedures, 0);
    // The counter file is what makes the procedure look interrupted. Without it an initialisation
    // would leave no "Resuming test" message to count.
    QVERIFY(procedure->createCounterFile());
    LogCatcher log;
    for (int state : states) {
        // State changes take effect through the event loop. Waiting for a pending transition to
        // end, and afterwards for the new state to arrive, makes sure each state in the list is
        // really entered before the next is requested.
        QTRY_VERIFY(!machine->cpuStateMachine()->inTransition());
        machine->setState(state);
        QTRY_COMPARE(machine->state(), state);
    }
    QCOMPARE(log.count(QStringLiteral("Resuming test: Cup catcher"), LogLevel::Info), initialisations);
    // The reaction is gone once it acted.
    QCOMPARE(ReceiverCount::of(env->machine(), SIGNAL(stateChanged())), initialisations ? 0 : 1);
}

// The loyalty manager starts without a serial number and adopts the first one the machine reports.
// SN-2 has to be ignored, and the signal must have no receivers left.
void TestCoreModules::loyaltyManagerTakesTheFirstSerialNumber()
{
    // Set before the fixture is built, since the loyalty manager is made along with the modules.
    // cleanup() switches it off again.
    ModelNewFenzoTossani.set(true);
    CoreEnvironmentOptions options;
    options.coreModules = allFour;
    CoreEnvironmentFixture fixture(options);
    TestCoreEnvironment *env = fixture.environment();
    core::loyalty::Manager *loyalty = env->loyaltyManager();
    QVERIFY(loyalty);
    QVERIFY(loyalty->machineSerialNumber().isEmpty());
    env->machine()->setMachineSerialNumber(QStringLiteral("SN-1"));
    QCOMPARE(loyalty->machineSerialNumber(), QStringLiteral("SN-1"));
    env->machine()->setMachineSerialNumber(QStringLiteral("SN-2"));
    QCOMPARE(loyalty->machineSerialNumber(), QStringLiteral("SN-1"));
    QCOMPARE(ReceiverCount::of(env->machine(), SIGNAL(machineSerialNumberChanged())), 0);
}

// Created without parent, the import is deleted by the environment before the utility it works on; the
// sanitizer build reports a leak or a use after free.
void TestCoreModules::playlistImportGoesBeforeItsUtility()
{
    // Held by pointer so that the environment can be destroyed in the middle of the test while the
    // watchers below stay alive.
    auto fixture = std::make_unique<CoreEnvironmentFixture>();
    PlaylistUsbImport *import = fixture->environment()->playlistUsbImport();
    QVERIFY(import);
    // With no parent, Qt's object tree does not delete the import, so its deletion depends on the
    // environment.
    QVERIFY(!import->parent());
    QCOMPARE(import->fileSystemUtility(), fixture->environment()->fileSystemUtility());
    // A QPointer becomes null when its object is destroyed, so it can be asked about the import
    // after the deletion without touching freed memory.
    QPointer<PlaylistUsbImport> watch = import;
    QPointer<FileSystemUtility> utility = fixture->environment()->fileSystemUtility();
    bool importGoneFirst = false;
    // Runs during the destruction of the utility and notes whether the import had gone by then.
    // The flag starts as false, so the test also fails if the utility is never destroyed. The
    // captured locals outlive the reset below.
    QObject::connect(utility.data(), &QObject::destroyed, [&] { importGoneFirst = watch.isNull(); });
    fixture.reset();
    QVERIFY(watch.isNull());
    QVERIFY(importGoneFirst);
}

// Runs the tests with an event loop but without a GUI, so no display is needed. The moc output is
// included afterwards because the class with Q_OBJECT is defined in a source file rather than in a
// header.
QTEST_GUILESS_MAIN(TestCoreModules)

#include "tst_coremodules.moc"
