/*
 * Checks the ten accessor factories of a bridge through one table: a row pairs a kio interface
 * with the answer expected from its factory and with type-erased calls to hasImp and createImp.
 * The data-driven test walks that table over one shared environment, built first and torn down
 * last. The remaining tests use the crypt accessor as a sample for object identity and ownership,
 * count QObject constructions through Qt's hook table to show that building factories makes none,
 * and check the simulated payment and cup sensor.
 */
#include "BridgeTestEnvironment.h"
#include "ConsoleCapture.h"
#include "LogCatcher.h"

#include "LogLevel.h"
#include "bridge/Bridge.h"
#include "bridge/localimagestore/LocalImageStore.h"
#include "bridge/misc/Crypt.h"
#include "cupsensor/AbstractCupSensor.h"
#include "kio/connectivity/Ardea.h"
#include "kio/connectivity/Management.h"
#include "kio/connectivity/Nimbex.h"
#include "kio/connectivity/Orbix.h"
#include "kio/connectivity/Tamber.h"
#include "kio/connectivity/Televend.h"
#include "kio/connectivity/Touchless.h"
#include "kio/connectivity/VSPProtocol.h"
#include "kio/hardware/BLE.h"
#include "kio/hardware/BoilerParametersLimits.h"
#include "kio/hardware/BoilerTemperature.h"
#include "kio/hardware/Boilers.h"
#include "kio/hardware/Brewer.h"
#include "kio/hardware/CodeScanner.h"
#include "kio/hardware/CupDispenser.h"
#include "kio/hardware/CupSensor.h"
#include "kio/hardware/DADD.h"
#include "kio/hardware/DiskSpace.h"
#include "kio/hardware/DispensingCalibration.h"
#include "kio/hardware/Door.h"
#include "kio/hardware/EspressoGroup.h"
#include "kio/hardware/Ethernet.h"
#include "kio/hardware/Fan.h"
#include "kio/hardware/Modem.h"
#include "kio/hardware/Pumps.h"
#include "kio/hardware/Reboot.h"
#include "kio/hardware/Sensors.h"
#include "kio/hardware/SlaveMachines.h"
#include "kio/hardware/TestComponents.h"
#include "kio/hardware/UART.h"
#include "kio/hardware/Wifi.h"
#include "kio/interface/Dispensing.h"
#include "kio/interface/EnergySaving.h"
#include "kio/interface/EnergySavingParametersLimits.h"
#include "kio/interface/FooterLogo.h"
#include "kio/interface/Logo.h"
#include "kio/interface/LoyaltyQRCode.h"
#include "kio/interface/NativeUI.h"
#include "kio/interface/NewsFeed.h"
#include "kio/interface/Playlists.h"
#include "kio/interface/ReceiptQRCode.h"
#include "kio/interface/Screensaver.h"
#include "kio/interface/Selection.h"
#include "kio/interface/SelectionQRCode.h"
#include "kio/interface/UIOptions.h"
#include "kio/maintenance/AutomaticRinsing.h"
#include "kio/maintenance/Cleaning.h"
#include "kio/maintenance/Configurations.h"
#include "kio/maintenance/Failures.h"
#include "kio/maintenance/InactivityCleaning.h"
#include "kio/maintenance/Maintenance.h"
#include "kio/maintenance/SolidWaste.h"
#include "kio/misc/Crypt.h"
#include "kio/misc/States.h"
#include "kio/misc/Watchdog.h"
#include "kio/payment/Payments.h"
#include "kio/payment/ProductsPrice.h"
#include "kio/payment/RemoteSelectorMdb.h"
#include "kio/payment/Tavlo.h"
#include "kio/payment/TimeBands.h"
#include "kio/persistence/FileDownloadsLog.h"
#include "kio/persistence/Logs.h"
#include "kio/persistence/ObjectDownloadsLog.h"
#include "kio/persistence/RemoteRequests.h"
#include "kio/products/Beverages.h"
#include "kio/products/Canisters.h"
#include "kio/products/Categories.h"
#include "kio/products/CoffeesToGo.h"
#include "kio/products/Cups.h"
#include "kio/products/Customizations.h"
#include "kio/products/Filters.h"
#include "kio/products/NutritionalInformation.h"
#include "kio/products/Products.h"
#include "kio/products/Promotions.h"
#include "kio/products/Upsellings.h"
#include "kio/staticsettings/BoilerCapabilities.h"
#include "kio/staticsettings/Characteristics.h"
#include "kio/staticsettings/Date.h"
#include "kio/staticsettings/Display.h"
#include "kio/staticsettings/EndLineTest.h"
#include "kio/staticsettings/EnergySavingCapabilities.h"
#include "kio/staticsettings/Languages.h"
#include "kio/staticsettings/Network.h"
#include "kio/staticsettings/Operator.h"
#include "kio/staticsettings/Paths.h"
#include "kio/staticsettings/RollingTextsCapabilities.h"
#include "kio/statistics/CleaningEvents.h"
#include "kio/statistics/Delivery.h"
#include "kio/statistics/Evadts.h"
#include "payment/Payment.h"
#include "payment/interface/PaymentInterfaceSimulator.h"

#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <type_traits>

// Qt's table of object hooks (what debugging tools install): slot 3 is called as each QObject is constructed.
extern Q_CORE_EXPORT quintptr qtHookData[];

namespace bridgefactories {

// Tells at compile time whether T is defined or merely forward declared: sizeof of an incomplete
// type is a substitution failure, which leaves this false primary. The answer is fixed where a
// type is first asked about, so an interface header has to be included above the table to count.
template <typename T, typename = void> struct IsComplete : std::false_type
{
};
// Chosen when sizeof(T) is well formed; void_t then yields void, matching the default second
// argument.
template <typename T> struct IsComplete<T, std::void_t<decltype(sizeof(T))>> : std::true_type
{
};

// One interface of one factory: its name, whether an accessor class serves it, and the two calls.
struct Row
{
    // Scope and class without the leading namespace, such as "misc::Crypt". It serves as the data
    // row's tag, and the tests prepend "bridge::" or "kio::" to it to form full class names.
    char const *name;
    // The expected answer, compared both with what hasImp says and with whether createImp hands
    // back an object.
    bool hasImp;
    std::function<bool(kio::Factories const &)> askHasImp;
    // The new object (null when none); objects of interfaces whose header is not included come back as a flag.
    std::function<QObject *(kio::Factories const &, QObject *, bool *)> create;
};

// Erases the interface and factory types, so that rows for unrelated interfaces fit in one vector.
// The pointer to member picks the factory at call time, which lets the same row be run against the
// environment's bridge or a freshly built one.
template <typename Interface, typename Factory>
Row row(char const *name, bool hasImp, std::unique_ptr<Factory> kio::Factories::*member)
{
    // Both functions start empty and are filled in below; name is kept as a bare pointer, so it
    // must outlive the row, as the string literals from ZT_ROW do.
    Row result { name, hasImp, {}, {} };
    result.askHasImp = [member](kio::Factories const &factories) {
        // The null pointer is never an object here: its static type selects the overload for this
        // interface among those the factory offers.
        return (factories.*member)->hasImp(static_cast<Interface *>(nullptr));
    };
    result.create = [member](kio::Factories const &factories, QObject *parent, bool *created) -> QObject * {
        // Whether an object came back is recorded apart from the return value, since a null return
        // can also mean that the interface type is incomplete. The flag is written
        // unconditionally, so the caller must pass a valid pointer.
        Interface *const object = (factories.*member)->createImp(static_cast<Interface *>(nullptr), parent);
        *created = object != nullptr;
        // Converting to QObject * needs the full class definition, to know the base. With if
        // constexpr the conversion is not instantiated for a forward-declared interface, which
        // would otherwise fail to compile.
        if constexpr (IsComplete<Interface>::value)
            return object;
        else
            return nullptr;
    };
    return result;
}

// Builds the row's name and its types from the same tokens, so they cannot drift apart:
// ZT_ROW(misc, miscFactory, Crypt, true) becomes row<kio::misc::Crypt>("misc::Crypt", true,
// &kio::Factories::miscFactory). A row marked true also needs its interface's definition visible
// here, because everyInterface inspects the returned object.
#define ZT_ROW(ns, member, name, has) row<kio::ns::name>(#ns "::" #name, has, &kio::Factories::member)

// Every interface in the factories' base order; a row turns true when its accessor class is built.
std::vector<Row> const &rows()
{
    // clang-format off
    static std::vector<Row> const table{
        ZT_ROW(interface, interfaceFactory, Playlists, true),
        ZT_ROW(interface, interfaceFactory, Screensaver, true),
        ZT_ROW(interface, interfaceFactory, UIOptions, true),
        ZT_ROW(interface, interfaceFactory, NativeUI, true),
        ZT_ROW(interface, interfaceFactory, EnergySaving, true),
        ZT_ROW(interface, interfaceFactory, Logo, true),
        ZT_ROW(interface, interfaceFactory, Selection, true),
        ZT_ROW(interface, interfaceFactory, FooterLogo, false),
        ZT_ROW(interface, interfaceFactory, NewsFeed, true),
        ZT_ROW(interface, interfaceFactory, EnergySavingParametersLimits, true),
        ZT_ROW(interface, interfaceFactory, SelectionQRCode, true),
        ZT_ROW(interface, interfaceFactory, ReceiptQRCode, true),
        ZT_ROW(interface, interfaceFactory, Dispensing, true),
        ZT_ROW(interface, interfaceFactory, LoyaltyQRCode, true),
        ZT_ROW(hardware, hardwareFactory, Door, true),
        ZT_ROW(hardware, hardwareFactory, Brewer, true),
        ZT_ROW(hardware, hardwareFactory, CupSensor, true),
        ZT_ROW(hardware, hardwareFactory, BoilerTemperature, true),
        ZT_ROW(hardware, hardwareFactory, DiskSpace, true),
        ZT_ROW(hardware, hardwareFactory, SlaveMachines, true),
        ZT_ROW(hardware, hardwareFactory, Reboot, true),
        ZT_ROW(hardware, hardwareFactory, TestComponents, true),
        ZT_ROW(hardware, hardwareFactory, DispensingCalibration, true),
        ZT_ROW(hardware, hardwareFactory, Boilers, true),
        ZT_ROW(hardware, hardwareFactory, Pumps, true),
        ZT_ROW(hardware, hardwareFactory, Fan, true),
        ZT_ROW(hardware, hardwareFactory, EspressoGroup, true),
        ZT_ROW(hardware, hardwareFactory, CupDispenser, true),
        ZT_ROW(hardware, hardwareFactory, Sensors, true),
        ZT_ROW(hardware, hardwareFactory, Modem, true),
        ZT_ROW(hardware, hardwareFactory, CodeScanner, true),
        ZT_ROW(hardware, hardwareFactory, BLE, false),
        ZT_ROW(hardware, hardwareFactory, UART, true),
        ZT_ROW(hardware, hardwareFactory, DADD, true),
        ZT_ROW(hardware, hardwareFactory, BoilerParametersLimits, true),
        ZT_ROW(hardware, hardwareFactory, Ethernet, false),
        ZT_ROW(hardware, hardwareFactory, Wifi, false),
        ZT_ROW(misc, miscFactory, States, true),
        ZT_ROW(misc, miscFactory, Events, false),
        ZT_ROW(misc, miscFactory, Crypt, true),
        ZT_ROW(misc, miscFactory, Files, false),
        ZT_ROW(misc, miscFactory, Watchdog, true),
        ZT_ROW(staticsettings, staticSettingsFactory, Characteristics, true),
        ZT_ROW(staticsettings, staticSettingsFactory, Operator, true),
        ZT_ROW(staticsettings, staticSettingsFactory, Paths, true),
        ZT_ROW(staticsettings, staticSettingsFactory, Date, true),
        ZT_ROW(staticsettings, staticSettingsFactory, Languages, true),
        ZT_ROW(staticsettings, staticSettingsFactory, Network, true),
        ZT_ROW(staticsettings, staticSettingsFactory, Display, true),
        ZT_ROW(staticsettings, staticSettingsFactory, EndLineTest, true),
        ZT_ROW(staticsettings, staticSettingsFactory, BoilerCapabilities, true),
        ZT_ROW(staticsettings, staticSettingsFactory, EnergySavingCapabilities, true),
        ZT_ROW(staticsettings, staticSettingsFactory, RollingTextsCapabilities, true),
        ZT_ROW(statistics, statisticsFactory, Delivery, true),
        ZT_ROW(statistics, statisticsFactory, Settings, false),
        ZT_ROW(statistics, statisticsFactory, Evadts, true),
        ZT_ROW(statistics, statisticsFactory, CleaningEvents, true),
        ZT_ROW(products, productsFactory, Recipes, true),
        ZT_ROW(products, productsFactory, Categories, true),
        ZT_ROW(products, productsFactory, Canisters, true),
        ZT_ROW(products, productsFactory, Beverages, true),
        ZT_ROW(products, productsFactory, Customizations, true),
        ZT_ROW(products, productsFactory, NutritionalInformation, true),
        ZT_ROW(products, productsFactory, Products, true),
        ZT_ROW(products, productsFactory, Promotions, true),
        ZT_ROW(products, productsFactory, CoffeesToGo, true),
        ZT_ROW(products, productsFactory, Upsellings, true),
        ZT_ROW(products, productsFactory, Cups, true),
        ZT_ROW(products, productsFactory, Filters, true),
        ZT_ROW(products, productsFactory, FlatRecipes, false),
        ZT_ROW(payment, paymentFactory, Payments, true),
        ZT_ROW(payment, paymentFactory, TimeBands, true),
        ZT_ROW(payment, paymentFactory, ProductsPrice, true),
        ZT_ROW(payment, paymentFactory, Tavlo, true),
        ZT_ROW(payment, paymentFactory, RemoteSelectorMdb, true),
        ZT_ROW(payment, paymentFactory, VirtualCredits, false),
        ZT_ROW(maintenance, maintenanceFactory, Cleaning, true),
        ZT_ROW(maintenance, maintenanceFactory, AutomaticRinsing, true),
        ZT_ROW(maintenance, maintenanceFactory, InactivityCleaning, true),
        ZT_ROW(maintenance, maintenanceFactory, Maintenance, true),
        ZT_ROW(maintenance, maintenanceFactory, SolidWaste, true),
        ZT_ROW(maintenance, maintenanceFactory, Failures, true),
        ZT_ROW(maintenance, maintenanceFactory, Configurations, true),
        ZT_ROW(persistence, persistenceFactory, Logs, true),
        ZT_ROW(persistence, persistenceFactory, ObjectDownloadsLog, true),
        ZT_ROW(persistence, persistenceFactory, FileDownloadsLog, true),
        ZT_ROW(persistence, persistenceFactory, RemoteRequests, true),
        ZT_ROW(connectivity, connectivityFactory, Orbix, true),
        ZT_ROW(connectivity, connectivityFactory, Management, true),
        ZT_ROW(connectivity, connectivityFactory, VSPProtocol, true),
        ZT_ROW(connectivity, connectivityFactory, Ardea, true),
        ZT_ROW(connectivity, connectivityFactory, Tamber, true),
        ZT_ROW(connectivity, connectivityFactory, Televend, true),
        ZT_ROW(connectivity, connectivityFactory, Nimbex, true),
        ZT_ROW(connectivity, connectivityFactory, Touchless, true),
    };
    // clang-format on
    return table;
}

#undef ZT_ROW

// Searched for verbatim in the log, so it must equal the logged text letter for letter. If the two
// diverged, everyInterface would find no lines for the unimplemented interfaces, while the zero
// count in buildingCreatesNoAccessor would pass without proving anything.
char const NotImplemented[] = "Cannot instanciate accessor: not implemented on this machine";

// Counts the objects constructed on the calling thread while it exists; threads of the simulators go on
// building theirs unseen.
class ObjectCreationCounter
{
public:
    // Thread and count are set before the hook goes in, so the first call already compares against
    // the right thread. Both are static, because the hook is a plain function without an instance;
    // a second counter alive at the same time would therefore restart the first one's count.
    ObjectCreationCounter()
    {
        s_thread = std::this_thread::get_id();
        s_count = 0;
        m_previous = qtHookData[AddQObjectHook];
        qtHookData[AddQObjectHook] = reinterpret_cast<quintptr>(&ObjectCreationCounter::added);
    }
    // Puts back whatever hook was there before, which keeps later constructions from reaching this
    // counter.
    ~ObjectCreationCounter() { qtHookData[AddQObjectHook] = m_previous; }
    // A copy would restore the saved hook a second time, possibly while another counter is
    // installed.
    ObjectCreationCounter(ObjectCreationCounter const &) = delete;
    ObjectCreationCounter &operator=(ObjectCreationCounter const &) = delete;

    // The number so far, not a final one: tests read it repeatedly and compare the differences.
    int count() const { return s_count.load(); }

private:
    // An index into Qt's private table, which the compiler cannot check against the Qt in use. If
    // the slot moved, the zero checks would still hold, but the request for one accessor in
    // buildingCreatesNoAccessor would no longer raise the count.
    static constexpr int AddQObjectHook = 3;

    // Runs inside the QObject constructor, when the derived class does not exist yet, so the
    // argument is good for nothing but counting and is left unnamed.
    static void added(QObject *)
    {
        if (std::this_thread::get_id() == s_thread)
            ++s_count;
    }

    // Written by the counter's constructor and read by the hook on whichever thread is
    // constructing a QObject.
    static std::thread::id s_thread;
    static std::atomic<int> s_count;
    // Value of the slot before this counter took it, possibly zero when no hook was installed.
    quintptr m_previous;
};

std::thread::id ObjectCreationCounter::s_thread;
std::atomic<int> ObjectCreationCounter::s_count { 0 };

} // namespace bridgefactories

using namespace bridgefactories;

// Qt Test runs the slots in the order declared here, with initTestCase first and cleanupTestCase
// last wherever they stand. The tests share one environment, so files and accessors' side effects
// from an earlier test are still there for a later one.
class TestBridgeFactories : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyInterface_data();
    void everyInterface();
    void newObjectPerRequest();
    void ownership();
    void buildingCreatesNoAccessor();
    void simulatedPeripherals();
    void cipherFromMiscFactory();

private:
    // Held by pointer so that it is built inside initTestCase, once the application object exists,
    // and can be destroyed explicitly in cleanupTestCase.
    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

void TestBridgeFactories::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    // Setup problems are reported as text rather than thrown here. A failure in initTestCase makes
    // Qt Test skip the test functions, so they may rely on a usable environment.
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
}

void TestBridgeFactories::cleanupTestCase()
{
    // Keeps just the warnings that mention a qrc: address or a .qml file; other messages do not
    // fail the run. They are read before the reset because the environment holds them.
    QStringList const qmlWarnings = m_environment->gui().qmlWarnings().filter(QRegularExpression("qrc:|\\.qml"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    m_environment.reset();
}

// Passes an index instead of the row itself, as a Row is not a registered meta type and holds
// functions that are of no use in a test log.
void TestBridgeFactories::everyInterface_data()
{
    QTest::addColumn<int>("index");
    // Pins the table's length, so adding or dropping an interface has to be acknowledged here: 14
    // interface, 23 hardware, 5 misc, 11 staticsettings, 4 statistics, 13 products, 6 payment, 7
    // maintenance, 4 persistence and 8 connectivity rows make 95.
    QCOMPARE(rows().size(), std::size_t(95));
    for (std::size_t i = 0; i < rows().size(); ++i)
        QTest::newRow(rows()[i].name) << int(i);
}

// Runs once per table row and has two endings: an implemented interface must yield an object of
// the matching bridge class and log no refusal, an unimplemented one must yield null and log a
// refusal for each request.
void TestBridgeFactories::everyInterface()
{
    QFETCH(int, index);
    Row const &entry = rows()[std::size_t(index)];
    kio::Factories const &factories = m_environment->bridge();
    // Asked before the console is captured, so the lines examined below come from the two create
    // calls.
    QCOMPARE(entry.askHasImp(factories), entry.hasImp);

    // The program log's general lines, as the console receives them.
    ConsoleCapture console;
    // Declared after the capture and so destroyed before it; it deletes the accessors made below
    // when the test function returns, on failure as well.
    QObject parent;
    bool created = false;
    QObject *const first = entry.create(factories, &parent, &created);
    QCOMPARE(created, entry.hasImp);
    bool createdAgain = false;
    // A second request shows that the answer does not change after the first and, for an
    // unimplemented interface, that the refusal is logged again rather than once per run.
    entry.create(factories, &parent, &createdAgain);
    QCOMPARE(createdAgain, entry.hasImp);
    QStringList const lines = console.text().split(QLatin1Char('\n')).filter(QLatin1String(NotImplemented));
    if (entry.hasImp) {
        QVERIFY(first);
        // The factory must pass the parent on, since the accessors created here are not deleted in
        // any other way.
        QCOMPARE(first->parent(), &parent);
        // The meta-object gives the dynamic class, not the interface asked for: the row
        // "misc::Crypt" must produce "bridge::misc::Crypt".
        QCOMPARE(QString::fromLatin1(first->metaObject()->className()),
            QStringLiteral("bridge::") + QLatin1String(entry.name));
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
        return;
    }
    // One Critical line per call: the creating function's signature, a blank and the text.
    QCOMPARE(lines.size(), 2);
    // Drops what stands before the first bar, which may differ between the calls, and requires the
    // rest to be identical.
    QCOMPARE(lines.at(0).section(QLatin1Char('|'), 1), lines.at(1).section(QLatin1Char('|'), 1));
    // For misc::Events this becomes "; ConcreteAccessor = kio::misc::Events; AccessorBase =
    // kio::misc::Events] " followed by the refusal text. Both parameters name the interface
    // itself, as there is no accessor class to put in the first.
    QString const expectedEnd = QStringLiteral("; ConcreteAccessor = kio::%1; AccessorBase = kio::%1] %2")
                                    .arg(QLatin1String(entry.name), QLatin1String(NotImplemented));
    // Takes what follows the level marker. Were the line logged at another level, the marker would
    // be absent, the section empty and the next check would fail, so this tests the level too.
    QString const message = lines.at(0).section(QStringLiteral("| Critical | "), 1);
    // Start and end are compared separately, leaving out the factory's own template arguments in
    // between. The "[with ...]" form is GCC's way of writing a template signature, and the
    // parameter names are part of it: renaming one in the factory helper changes this text.
    QVERIFY2(message.startsWith(QStringLiteral("AccessorBase* kio::helpers::NewImp<FactoryBase, ConcreteAccessor, "
                                               "AccessorBase, true>::createImp(AccessorBase*, QObject*) [with "
                                               "FactoryBase = kio::priv::AbstractFactory<")),
        qPrintable(lines.at(0)));
    QVERIFY2(message.endsWith(expectedEnd), qPrintable(lines.at(0)));
}

// Shows that the factory does not cache. Both objects stay alive under the same parent while
// compared; had the first been deleted, the second could have received its address.
void TestBridgeFactories::newObjectPerRequest()
{
    kio::misc::Factory &misc = *m_environment->bridge().miscFactory;
    QObject parent;
    kio::misc::Crypt *const first = misc.createImp(static_cast<kio::misc::Crypt *>(nullptr), &parent);
    kio::misc::Crypt *const second = misc.createImp(static_cast<kio::misc::Crypt *>(nullptr), &parent);
    QVERIFY(first && second);
    QVERIFY(first != second);
}

void TestBridgeFactories::ownership()
{
    kio::misc::Factory &misc = *m_environment->bridge().miscFactory;
    auto parent = std::make_unique<QObject>();
    // A QPointer turns null when its object is destroyed, which makes the deletion observable
    // without touching freed memory.
    QPointer<kio::misc::Crypt> const owned = misc.createImp(static_cast<kio::misc::Crypt *>(nullptr), parent.get());
    QVERIFY(owned);
    // Deleting a QObject deletes its children, so the accessor must go with it.
    parent.reset();
    QVERIFY(owned.isNull());

    // Without a parent the caller owns it, also beyond the factories that made it.
    std::unique_ptr<kio::misc::Crypt> orphan;
    {
        // A separate bridge, destroyed at the end of this block, while orphan is declared outside
        // and lives on.
        bridge::Bridge other;
        orphan.reset(other.miscFactory->createImp(static_cast<kio::misc::Crypt *>(nullptr), nullptr));
    }
    QVERIFY(orphan);
    QVERIFY(!orphan->parent());
    // Using the object after its factories are gone would expose an accessor that still refers to
    // them. The round trip uses the same key both ways and asks just for a non-empty result, not
    // for the original text.
    QVERIFY(!orphan->decrypt(kio::misc::Crypt::Key(5), orphan->encrypt(kio::misc::Crypt::Key(5), "x")).isEmpty());
}

// Guards the laziness of the factories: neither constructing a bridge nor calling hasImp may
// create QObjects, log a refusal or touch the image folder. Such work belongs to createImp or
// later.
void TestBridgeFactories::buildingCreatesNoAccessor()
{
    // A Tamber accessor asked for earlier wrote the used products' images: start without their folder.
    bridge::LocalImageStore::instance().clear();
    // removeRecursively also succeeds when the folder does not exist, so this works when the test
    // is run alone. The final check depends on the folder being gone now.
    QVERIFY(QDir(bridge::LocalImageStore::rootedFolder(bridge::LocalImageStore::TamberFolder)).removeRecursively());
    LogCatcher log;
    std::unique_ptr<bridge::Bridge> bridge;
    {
        // Accessors are objects: building the factories makes none, nor any other object.
        ObjectCreationCounter created;
        // Built on the thread that created the counter; constructions on other threads would not
        // show in the count.
        bridge = std::make_unique<bridge::Bridge>();
        QCOMPARE(created.count(), 0);
        QVERIFY(bridge->interfaceFactory && bridge->hardwareFactory && bridge->miscFactory
            && bridge->staticSettingsFactory && bridge->statisticsFactory && bridge->productsFactory
            && bridge->paymentFactory && bridge->maintenanceFactory && bridge->persistenceFactory
            && bridge->connectivityFactory);
        // Asking whether an accessor exists makes none either.
        for (Row const &entry : rows())
            QCOMPARE(entry.askHasImp(*bridge), entry.hasImp);
        // Still zero after asking for all 95 rows, including the unimplemented ones.
        QCOMPARE(created.count(), 0);

        // The counter sees what a request makes.
        QObject parent;
        // The local parent is a QObject too and has just been counted, so the baseline is taken
        // after it: 0 becomes 1 with the parent and 2 with the accessor.
        int const withParent = created.count();
        QVERIFY(bridge->miscFactory->createImp(static_cast<kio::misc::Crypt *>(nullptr), &parent));
        // Exactly one more: the accessor may not construct further QObjects on this thread in its
        // constructor. It also proves that the hook works, without which the zeros above would
        // mean little.
        QCOMPARE(created.count(), withParent + 1);
        // The factories go first here; the accessor is destroyed afterwards with its parent at the
        // end of the block.
        bridge.reset();
    }
    // Unlike createImp, hasImp must answer for an unimplemented interface without logging the
    // refusal.
    QCOMPARE(log.count(QLatin1String(NotImplemented)), 0);
    // Nor does it bring up the image store: its folder is made by the first request for an image.
    QVERIFY(!QFileInfo::exists(bridge::LocalImageStore::rootedFolder(bridge::LocalImageStore::TamberFolder)));
}

// Confirms that the environment wired in simulators, so the tests run without real peripherals.
void TestBridgeFactories::simulatedPeripherals()
{
    // Payment speaks over the in-process simulated line.
    Payment *payment = m_environment->payment();
    QVERIFY(payment);
    // The cast gives null for a different interface class as well as for no interface, so either
    // fails here.
    QVERIFY(qobject_cast<PaymentInterfaceSimulator *>(payment->currentInterface()));
    // The machine's cup sensor is the simulated one, following its file both ways.
    AbstractCupSensor *sensor = m_environment->cupSensor();
    QVERIFY(sensor);
    QCOMPARE(sensor->cupSensorType(), AbstractCupSensor::CupSensorTypeSimulated);
    // Both directions are tried because a sensor stuck in one state would pass a single check; the
    // last call leaves the cup absent.
    QVERIFY(m_environment->setCupPresent(true));
    QVERIFY(m_environment->setCupPresent(false));
}

// Looks at one accessor in detail, from both sides: the concrete bridge class that is built and
// the kio interface it is used through.
void TestBridgeFactories::cipherFromMiscFactory()
{
    QObject parent;
    kio::misc::Crypt *const crypt
        = m_environment->bridge().miscFactory->createImp(static_cast<kio::misc::Crypt *>(nullptr), &parent);
    // Comes before crypt is dereferenced: a null pointer casts to null and ends the test here.
    QVERIFY(qobject_cast<bridge::misc::Crypt *>(crypt));
    QVERIFY(m_environment->bridge().miscFactory->hasImp(static_cast<kio::misc::Crypt *>(nullptr)));
    // Stricter than the cast above, which would also accept a class derived from it.
    QCOMPARE(crypt->metaObject()->className(), "bridge::misc::Crypt");
    // inherits compares class names along the meta-object chain, so it holds only while the
    // interface class has a meta-object of its own.
    QVERIFY(crypt->inherits("kio::misc::Crypt"));
}

// Supplies main with the application object. The moc file is included after it because the
// Q_OBJECT class is defined in this source, and its generated code must be compiled where that
// definition is visible.
QTEST_MAIN(TestBridgeFactories)
#include "tst_bridgefactories.moc"
