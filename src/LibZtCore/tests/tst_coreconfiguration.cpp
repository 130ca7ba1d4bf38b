/*
 * Builds a new core environment for each case and checks how it reacts when its configuration
 * manager installs a group or a configuration. An install travels from the manager to the
 * environment's virtual hooks, and from there to the model settings, the products and the payment;
 * the tests observe each of these ends. Further cases set up payment, machine and network state
 * and compare the environment's answers, with free vend codes and their lock-out covered in the
 * most detail. The environment variables and the timer factor are process-wide, so they are put
 * back after each row.
 */
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "TestCoreEnvironment.h"

#include "LogNode.h"
#include "TimerScale.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/PaymentSettings.h"
#include "configuration/SerializedSetting.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseEnvironment.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/Product.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace zttools::envvar;

namespace {

using Env = CoreEnvironment;
// The modules are bit flags, so a test can take one out with & and ~, as networkAvailable does
// with the machine.
int const allFour
    = Env::ConfigurationManagerModule | Env::UserSelectionManagerModule | Env::PaymentModule | Env::MachineModule;

// Model settings that record the core's notifications and support hydraulic circuits 1 and 3.
class RecordingSettings : public TestCoreSettings
{
public:
    // A null database is appended like any other, so the removal of a group shows as an entry of
    // its own.
    void onDatabaseChanged(AbstractPhysicalDatabase *database) const override { databases.append(database); }
    void onConfigurationChanged(int configurationId) const override { configurationIds.append(configurationId); }
    QList<int> supportedHydraulicCircuits() const override { return { 1, 3 }; }
    // Circuit 1 is supported but has no subtype, circuit 3 has subtype 7. The two differ so that a
    // test can tell support from subtype.
    int modelSubtypeFromHydraulicCircuit(int circuit) const override { return circuit == 3 ? 7 : -1; }

    // Mutable because the notification hooks that fill these lists are const.
    mutable QList<AbstractPhysicalDatabase *> databases;
    mutable QList<int> configurationIds;
};

// A product that counts the refreshes of its possible failures.
class CountingProduct : public Product
{
public:
    // Does not call the base class, so counting is the only effect of a refresh.
    void updatePossibleFailures() override { ++refreshes; }
    int refreshes = 0;
};

// A level above the core that follows each new configuration.
class OverridingEnvironment : public TestCoreEnvironment
{
public:
    using TestCoreEnvironment::TestCoreEnvironment;
    // Must pass the call on to the base: the refresh of the products happens there, and
    // derivedLevelHearsTheConfiguration checks both the count and the refresh.
    void onConfigurationChanged(const Configuration *configuration) override
    {
        ++calls;
        TestCoreEnvironment::onConfigurationChanged(configuration);
    }
    int calls = 0;
};

// An environment with the given modules and a loaded group and configuration (id 5).
struct Loaded
{
    // Creates the environment but installs nothing yet. Tests can therefore prepare the group, the
    // configuration and the payment first and call load() when the reactions should run.
    explicit Loaded(int modules, HardwareEnvironment::OperatingSystem system = HardwareEnvironment::Linux)
    {
        CoreEnvironmentOptions options;
        options.coreModules = modules;
        options.operatingSystem = system;
        auto recording = std::make_unique<RecordingSettings>();
        // The pointer has to be taken before the move below, which leaves recording empty. From
        // then on the fixture has the object and this pointer only looks at it.
        settings = recording.get();
        fixture = std::make_unique<CoreEnvironmentFixture>(options, std::move(recording));
        configuration = std::make_unique<Configuration>(5, nullptr);
    }
    // Opens the group and the configuration in the manager.
    void load()
    {
        // The group goes first. Without one the environment reports no configuration even after
        // installConfiguration(), as configurationAccessors shows.
        manager()->installConfigurationGroup(&group);
        manager()->installConfiguration(configuration.get());
    }
    TestCoreEnvironment *env() const { return fixture->environment(); }
    ConfigurationManager *manager() const { return env()->configurationManager(); }

    RecordingSettings *settings;
    ConfigurationGroup group;
    std::unique_ptr<Configuration> configuration;
    // Declared last so that it is destroyed first: the environment goes while the group and the
    // configuration installed in its manager still exist.
    std::unique_ptr<CoreEnvironmentFixture> fixture;
};

} // namespace

// Lets a QVariant carry the pointer, which configurationChanged() needs to read the argument back
// from its signal spy.
Q_DECLARE_METATYPE(const Configuration *)

class TestCoreConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void configurationAccessors();
    void configurationGroupChanged_data();
    void configurationGroupChanged();
    void configurationChanged_data();
    void configurationChanged();
    void nullConfiguration();
    void derivedLevelHearsTheConfiguration();
    void erogateProduct_data();
    void erogateProduct();
    void networkAvailable_data();
    void networkAvailable();
    void canExitServiceMenu_data();
    void canExitServiceMenu();
    void freeVendCodes_data();
    void freeVendCodes();
    void freeVendCodesNeedAConfiguration();
    void freeVendCodeLockout_data();
    void freeVendCodeLockout();
    void databaseLayerAsksTheEnvironment();
    void executiveLinesNeedThePayment();

private:
    QTemporaryDir m_logRoot;
};

// Qt Test runs this once before the first case. The paths are set up before the log node is first
// requested.
void TestCoreConfiguration::initTestCase()
{
    initTestPaths(m_logRoot);
    LogNode::instance();
    qRegisterMetaType<const Configuration *>();
}

// Runs after each data row, also after a failed one. QCOMPARE and QVERIFY leave a test function
// early, so a reset at the end of the test itself could be skipped and change the rows that
// follow.
void TestCoreConfiguration::cleanup()
{
    EnvVars::EncryptedConfig.set(false);
    TimerScale::setFactor(1);
}

// Goes through the states in order: no manager, nothing installed, a configuration without a
// group, both installed, and the configuration taken away again.
void TestCoreConfiguration::configurationAccessors()
{
    {
        // With the machine module alone there is no configuration manager to ask, and both
        // accessors must still answer null.
        Loaded withoutManager(Env::MachineModule);
        QVERIFY(!withoutManager.env()->configurationGroup() && !withoutManager.env()->configuration());
    }
    Loaded loaded(allFour);
    TestCoreEnvironment *env = loaded.env();
    QVERIFY(!env->configurationGroup() && !env->hasConfiguration() && !env->configuration());
    // Installed without a group, the configuration must stay invisible to the environment. The
    // test installs it again further down, once the group is in place.
    loaded.manager()->installConfiguration(loaded.configuration.get());
    QVERIFY(!env->hasConfiguration());
    QVERIFY(!env->configuration());
    loaded.manager()->installConfigurationGroup(&loaded.group);
    // The environment hands out the database of the group, not the ConfigurationGroup object that
    // was installed.
    QCOMPARE(env->configurationGroup(), loaded.group.database());
    loaded.manager()->installConfiguration(loaded.configuration.get());
    QVERIFY(env->hasConfiguration());
    QCOMPARE(env->configuration(), loaded.configuration.get());
    // Installing null takes the configuration away while the group stays.
    loaded.manager()->installConfiguration(nullptr);
    QVERIFY(!env->hasConfiguration() && !env->configuration());
}

void TestCoreConfiguration::configurationGroupChanged_data()
{
    // The enum values travel as int and are cast back in the test.
    QTest::addColumn<int>("system");
    QTest::addColumn<bool>("subtypeTaken");
    QTest::newRow("Linux") << int(HardwareEnvironment::Linux) << false;
    QTest::newRow("Windows") << int(HardwareEnvironment::Windows) << true;
}

// The core settings hear of every group; only the Windows build takes the model subtype from it.
void TestCoreConfiguration::configurationGroupChanged()
{
    QFETCH(int, system);
    QFETCH(bool, subtypeTaken);
    Loaded loaded(allFour, static_cast<HardwareEnvironment::OperatingSystem>(system));
    TestCoreEnvironment *env = loaded.env();
    HardwareSettings::MachineModelSubtype const before = env->modelSubtype();
    HardwareSettings::MachineModelSubtype const stored = HardwareSettings::SubtypeNewFenzoTossani;
    // If the stored subtype equalled the initial one, the Windows and Linux rows could not be told
    // apart and both would pass without any change.
    QVERIFY(before != stored);
    // The subtype the group stores.
    loaded.group.database()
        ->serializedSetting(configdb::ConfigurationGroup)
        ->setValue(configdb::modelSubtype, int(stored));
    // The subtype is already written at this point, so it is there when the environment hears of
    // the group. The Windows row then reports the stored subtype, the Linux row still the one from
    // before.
    loaded.manager()->installConfigurationGroup(&loaded.group);
    QCOMPARE(loaded.settings->databases, (QList<AbstractPhysicalDatabase *> { loaded.group.database() }));
    QCOMPARE(env->modelSubtype(), subtypeTaken ? stored : before);
    loaded.manager()->installConfigurationGroup(nullptr);
    // The recorder keeps its earlier entry, so the list now holds two: the group's database and
    // the null for its removal.
    QCOMPARE(loaded.settings->databases, (QList<AbstractPhysicalDatabase *> { loaded.group.database(), nullptr }));
}

void TestCoreConfiguration::configurationChanged_data()
{
    QTest::addColumn<bool>("paymentModule");
    QTest::addColumn<bool>("paidVend");
    QTest::addColumn<bool>("freeVend");
    QTest::newRow("paid vend") << true << true << false;
    QTest::newRow("free vend configured") << true << false << true;
    // The configuration has a coin device here, yet free vend is expected: without the payment
    // module there is nothing to pay with, whatever the configuration says.
    QTest::newRow("payment disabled") << false << true << true;
}

void TestCoreConfiguration::configurationChanged()
{
    QFETCH(bool, paymentModule);
    QFETCH(bool, paidVend);
    QFETCH(bool, freeVend);
    Loaded loaded(paymentModule ? allFour : allFour & ~Env::PaymentModule);
    TestCoreEnvironment *env = loaded.env();
    // Two products, so that a refresh reaching only the first one in the configuration would be
    // noticed.
    CountingProduct first;
    CountingProduct second;
    loaded.configuration->addProduct(&first);
    loaded.configuration->addProduct(&second);
    // The coin device decides the vend mode: with it the vend is paid and free vend ends up off,
    // without it free vend ends up on.
    loaded.configuration->physicalMachine()->setHasCoin(paidVend);
    // A paid vend left over from before must be replaced by the configuration's choice.
    env->payment()->setFreeVend(!freeVend);
    // Has to exist before load(), because a spy records only what is emitted after its
    // construction.
    QSignalSpy relayed(env, &CoreEnvironment::configurationChanged);

    loaded.load();
    // load() makes two installs but only one signal is expected: the group alone is not announced
    // as a new configuration.
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.at(0).at(0).value<const Configuration *>(), loaded.configuration.get());
    QCOMPARE(loaded.settings->configurationIds, QList<int> { 5 });
    QCOMPARE(first.refreshes, 1);
    QCOMPARE(second.refreshes, 1);
    QCOMPARE(env->payment()->freeVend(), freeVend);
}

// The null configuration is announced too, with the id -1 for the settings, and nothing may fail
// for want of an object. Free vend was switched on beforehand and must still be on afterwards.
void TestCoreConfiguration::nullConfiguration()
{
    Loaded loaded(allFour);
    TestCoreEnvironment *env = loaded.env();
    env->payment()->setFreeVend(true);
    loaded.manager()->installConfiguration(nullptr);
    QCOMPARE(loaded.settings->configurationIds, QList<int> { -1 });
    QVERIFY(env->payment()->freeVend());
}

// The manager reaches the most derived level's override, which runs the core's reactions through its base.
void TestCoreConfiguration::derivedLevelHearsTheConfiguration()
{
    CoreEnvironmentOptions options;
    options.coreModules = allFour;
    // The fixture calls this factory instead of creating its default environment. The static_cast
    // to OverridingEnvironment below is valid only because of it.
    options.create = [](HardwareEnvironment::MachineModel model, TestCoreSettings *settings) {
        return std::make_unique<OverridingEnvironment>(model, settings);
    };
    CoreEnvironmentFixture fixture(options);
    auto *env = static_cast<OverridingEnvironment *>(fixture.environment());
    Configuration configuration(5, nullptr);
    CountingProduct product;
    configuration.addProduct(&product);
    // No group is installed here. The notification does not depend on one, although the
    // environment's accessors would still report no configuration.
    env->configurationManager()->installConfiguration(&configuration);
    QCOMPARE(env->calls, 1);
    QCOMPARE(product.refreshes, 1);
}

// All three rows expect a refusal, each for a different reason: a product of the wrong kind, no
// product at all, and no machine to dispense it.
void TestCoreConfiguration::erogateProduct_data()
{
    QTest::addColumn<int>("modules");
    QTest::addColumn<bool>("withProduct");
    QTest::addColumn<bool>("started");
    // A plain product is of no kind the machine dispenses: its dispensing manager refuses it.
    QTest::newRow("machine, product of no dispensable kind") << int(Env::MachineModule) << true << false;
    QTest::newRow("machine, no product") << int(Env::MachineModule) << false << false;
    QTest::newRow("no machine module") << int(Env::ConfigurationManagerModule | Env::PaymentModule) << true << false;
}

void TestCoreConfiguration::erogateProduct()
{
    QFETCH(int, modules);
    QFETCH(bool, withProduct);
    QFETCH(bool, started);
    Loaded loaded(modules);
    TestCoreEnvironment *env = loaded.env();
    Product product;
    // Stays null in the row without a machine, since a spy needs an existing sender. The count
    // below is then skipped and only the return value is checked.
    std::unique_ptr<QSignalSpy> starts;
    if (env->machine())
        starts = std::make_unique<QSignalSpy>(env->machine(), &Machine::erogationStarted);
    // The return value and the signal have to agree: a refused product must not announce a start
    // either.
    QCOMPARE(env->erogateProduct(withProduct ? &product : nullptr, nullptr), started);
    if (starts)
        QCOMPARE(starts->count(), started ? 1 : 0);
}

// One active connection is enough. The single rows show that each of the three counts on its own,
// the last that they do not disturb one another.
void TestCoreConfiguration::networkAvailable_data()
{
    QTest::addColumn<bool>("machine");
    QTest::addColumn<bool>("ethernet");
    QTest::addColumn<bool>("wifi");
    QTest::addColumn<bool>("modem");
    QTest::addColumn<bool>("available");
    QTest::newRow("no machine") << false << false << false << false << false;
    QTest::newRow("nothing active") << true << false << false << false << false;
    QTest::newRow("Ethernet") << true << true << false << false << true;
    QTest::newRow("Wi-Fi") << true << false << true << false << true;
    // For the modem the enabled setting counts; for Ethernet and Wi-Fi it is the active flag.
    QTest::newRow("modem enabled") << true << false << false << true << true;
    QTest::newRow("all") << true << true << true << true << true;
}

void TestCoreConfiguration::networkAvailable()
{
    QFETCH(bool, machine);
    QFETCH(bool, ethernet);
    QFETCH(bool, wifi);
    QFETCH(bool, modem);
    QFETCH(bool, available);
    Loaded loaded(machine ? allFour : allFour & ~Env::MachineModule);
    TestCoreEnvironment *env = loaded.env();
    // Without the machine module there are no connections to set, and the environment has to
    // answer false by itself.
    if (Machine *hub = env->machine()) {
        hub->networkManager()->ethernetParameters()->setIsActive(ethernet);
        hub->networkManager()->wifiParameters()->setIsActive(wifi);
        hub->modemManager()->modemSettings()->setIsEnabled(modem);
    }
    QCOMPARE(env->isNetworkAvailable(), available);
}

// Each blocker row puts exactly one obstacle in an otherwise ready machine, so a check that was
// dropped shows up in its own row.
void TestCoreConfiguration::canExitServiceMenu_data()
{
    QTest::addColumn<int>("modules");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<bool>("canExit");
    QTest::newRow("nothing in the way") << allFour << true << "" << true;
    QTest::newRow("no configuration") << allFour << false << "" << false;
    QTest::newRow("dispensing") << allFour << true << "erogating" << false;
    QTest::newRow("door open") << allFour << true << "door" << false;
    QTest::newRow("boilers not installed") << allFour << true << "boilers" << false;
    QTest::newRow("component test") << allFour << true << "test" << false;
    // Without a machine nothing can be dispensing, open or under test, so the loaded configuration
    // alone is enough to leave.
    QTest::newRow("no machine") << (allFour & ~Env::MachineModule) << true << "" << true;
    // There is no manager to call load() on, so loaded has to be false in this row.
    QTest::newRow("no configuration manager") << int(Env::MachineModule) << false << "" << false;
}

void TestCoreConfiguration::canExitServiceMenu()
{
    QFETCH(int, modules);
    QFETCH(bool, loaded);
    QFETCH(QString, blocker);
    QFETCH(bool, canExit);
    Loaded setup(modules);
    if (loaded)
        setup.load();
    // Null in the row without the machine module. That is fine because only the blocker branches
    // use it, and the rows that name a blocker all have the module.
    Machine *machine = setup.env()->machine();
    if (blocker == QLatin1String("erogating"))
        machine->erogationManager()->setIsErogating(true);
    else if (blocker == QLatin1String("door"))
        machine->setDoorOpened(true);
    else if (blocker == QLatin1String("boilers"))
        machine->failure(FailureCommonList::FailureBoilerEspressoMustBeManuallyInstalled)->setIsActive(true);
    else if (blocker == QLatin1String("test"))
        machine->erogationManager()->setActiveTest(3);
    QCOMPARE(setup.env()->canExitServiceMenu(), canExit);
}

// The columns describe the settings, the entry, the payment's modes before it, the expected answer
// and the modes after it. A matching code works as a toggle: entered once it switches its mode on,
// entered again it switches it off.
void TestCoreConfiguration::freeVendCodes_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("singleCode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("testVend");
    QTest::addColumn<bool>("freeVendBefore");
    QTest::addColumn<bool>("singleBefore");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("freeVendAfter");
    QTest::addColumn<bool>("singleAfter");
    QString const single = QStringLiteral("4711");
    QString const code = QStringLiteral("0815");
    QTest::newRow("single code switches single free vend on")
        << true << single << code << single << false << false << false << true << false << true;
    QTest::newRow("single code switches it off")
        << true << single << code << single << false << false << true << true << false << false;
    QTest::newRow("code switches free vend on")
        << true << single << code << code << false << false << false << true << true << false;
    QTest::newRow("code switches free vend off")
        << true << single << code << code << false << true << false << true << false << false;
    // Free vend reads off during a test vend, so a plain toggle of that reading has only one
    // direction: on. This row and the next start from opposite modes and expect the same end.
    QTest::newRow("code keeps free vend on during a test vend")
        << true << single << code << code << true << true << false << true << true << false;
    QTest::newRow("code switches free vend on during a test vend")
        << true << single << code << code << true << false << false << true << true << false;
    // The entry is matched against the single code first and the search ends there, so free vend
    // itself stays off.
    QTest::newRow("same code for both: the single one wins")
        << true << code << code << code << false << false << false << true << false << true;
    QTest::newRow("unknown code") << true << single << code << "9999" << false << false << false << false << false
                                  << false;
    // The stored code has a leading blank and is compared as it stands. The entry without the
    // blank is therefore refused.
    QTest::newRow("codes keep their stored form")
        << true << single << QStringLiteral(" 0815") << code << false << false << false << false << false << false;
    QTest::newRow("codes switched off") << false << single << code << code << false << false << false << false << false
                                        << false;
    QTest::newRow("empty entry, empty single code")
        << true << "" << code << "" << false << false << false << false << false << false;
    QTest::newRow("empty entry, empty codes") << true << ""
                                              << ""
                                              << "" << false << true << false << false << true << false;
}

// Only the payment's vend modes change; the codes never reach the log.
void TestCoreConfiguration::freeVendCodes()
{
    QFETCH(bool, enabled);
    QFETCH(QString, singleCode);
    QFETCH(QString, code);
    QFETCH(QString, entered);
    QFETCH(bool, testVend);
    QFETCH(bool, freeVendBefore);
    QFETCH(bool, singleBefore);
    QFETCH(bool, accepted);
    QFETCH(bool, freeVendAfter);
    QFETCH(bool, singleAfter);
    Loaded loaded(allFour);
    loaded.load();
    // The codes are set after load(), so they must take effect without the configuration being
    // installed again.
    PaymentSettings *settings = loaded.configuration->paymentSettings();
    settings->setFreeVendCodeEnabled(enabled);
    settings->setFreeVendSingleCode(singleCode);
    settings->setFreeVendCode(code);
    Payment *payment = loaded.env()->payment();
    payment->setTestVend(testVend);
    payment->setFreeVend(freeVendBefore);
    // Otherwise left alone: a new payment has the single free vend off, which the check below
    // confirms.
    if (singleBefore)
        payment->setFreeVendSingleVend(true);
    // Free vend reads off while test vend is on.
    QCOMPARE(payment->freeVend(), freeVendBefore && !testVend);
    QCOMPARE(payment->freeVendSingleVend(), singleBefore);

    // Created after the preparation, so it catches only what the entry itself logs.
    LogCatcher catcher;
    // Starts as the opposite of the expected answer. If the call did not write its return value,
    // the comparison below would fail.
    bool answer = !accepted;
    // Calls the method by name through the meta-object system, which works only while it stays
    // invokable there. A missing or renamed method makes invokeMethod return false.
    QVERIFY(QMetaObject::invokeMethod(
        loaded.env(), "processFreeVendCode", Q_RETURN_ARG(bool, answer), Q_ARG(QString, entered)));
    QCOMPARE(answer, accepted);
    // The reading is masked by the test vend. With freeVendAfter true and testVend true the
    // expected value is true && !true, which is false.
    QCOMPARE(payment->freeVend(), freeVendAfter && !testVend);
    QCOMPARE(payment->freeVendSingleVend(), singleAfter);
    QCOMPARE(payment->testVend(), testVend);
    for (QString const &secret : { singleCode, code }) {
        // An empty string is contained in any text, so an empty code would fail this check without
        // having been logged.
        if (!secret.isEmpty())
            QVERIFY(!catcher.messages().join(QLatin1Char('\n')).contains(secret));
    }
}

// The same entry is tried twice, before and after load(). The codes are set and enabled from the
// start, so only the installed configuration can make the difference.
void TestCoreConfiguration::freeVendCodesNeedAConfiguration()
{
    Loaded loaded(allFour);
    loaded.configuration->paymentSettings()->setFreeVendCodeEnabled(true);
    loaded.configuration->paymentSettings()->setFreeVendCode(QStringLiteral("0815"));
    // The payment object starts in free vend.
    loaded.env()->payment()->setFreeVend(false);
    QVERIFY(!loaded.env()->processFreeVendCode(QStringLiteral("0815")));
    QVERIFY(!loaded.env()->payment()->freeVend());
    loaded.load();
    QVERIFY(loaded.env()->processFreeVendCode(QStringLiteral("0815")));
    QVERIFY(loaded.env()->payment()->freeVend());
}

// Sequences of entries: "~" waits for the lock-out to end; answers holds one letter per entry, y accepted.
void TestCoreConfiguration::freeVendCodeLockout_data()
{
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("answers");
    // Each entry that is not accepted adds to at most one of these counts: wrongLines while entry
    // is open, refusedLines while it is locked. lockLines counts how often a lock-out began.
    QTest::addColumn<int>("wrongLines");
    QTest::addColumn<int>("lockLines");
    QTest::addColumn<int>("refusedLines");
    QString const wrong = QStringLiteral("2580");
    QString const other = QStringLiteral("3691");
    QString const code = QStringLiteral("0815");
    QString const single = QStringLiteral("4711");
    QString const wait = QStringLiteral("~");
    // Two different wrong codes take turns, so the count must go by wrong entries and not by
    // repeats of one code.
    QStringList const five { wrong, other, wrong, other, wrong };
    QStringList const four { wrong, other, wrong, other };
    // Five wrong entries start the lock-out. The two right codes and the wrong one after them are
    // all refused unseen, which gives 5 wrong lines, 1 lock line and 3 refused lines.
    QTest::newRow("five wrong codes lock out the right ones")
        << 5 << 60 << five + QStringList { code, single, wrong } << "nnnnnnnn" << 5 << 1 << 3;
    // Four wrong entries, a right one, four more wrong, a right one, one wrong: 4 + 4 + 1 = 9
    // wrong lines, but the count never gets to five. Either of the two codes resets it.
    QTest::newRow("a right code starts the count again")
        << 5 << 60 << four + QStringList { code } + four + QStringList { single, wrong } << "nnnnynnnnyn" << 9 << 0
        << 0;
    // The dash in answers stands for the wait, so that letters and entries keep the same index. If
    // the old count of five survived the lock-out, the first of the four new wrong entries would
    // lock again and the final code would be refused.
    QTest::newRow("the lock-out ends with five new tries")
        << 5 << 60 << five + QStringList { wait } + four + QStringList { code } << "nnnnn-nnnny" << 9 << 1 << 0;
    // Four wrong entries leave one try. If either empty entry counted, the lock-out would begin
    // there and the right code at the end would be refused.
    QTest::newRow("empty entries are no tries")
        << 5 << 60 << four + QStringList { QString(), QString(), code } << "nnnnnny" << 4 << 0 << 0;
    QTest::newRow("three tries when the setting says so")
        << 3 << 60 << QStringList { wrong, wrong, wrong, code } << "nnnn" << 3 << 1 << 1;
    // A limit of 0 switches the lock-out off. Ten wrong entries are still logged one by one, and
    // the right code is accepted after them.
    QTest::newRow("no lock-out without tries")
        << 0 << 60 << five + five + QStringList { code } << "nnnnnnnnnny" << 10 << 0 << 0;
    QTest::newRow("no lock-out without its time") << 5 << 0 << five + QStringList { code } << "nnnnny" << 5 << 0 << 0;
}

// The count and the lock-out act for every caller; the event lines never carry an entered or configured code.
void TestCoreConfiguration::freeVendCodeLockout()
{
    QFETCH(int, attempts);
    QFETCH(int, seconds);
    QFETCH(QStringList, entries);
    QFETCH(QString, answers);
    QFETCH(int, wrongLines);
    QFETCH(int, lockLines);
    QFETCH(int, refusedLines);
    // Guards the table itself: a row with a letter too many or too few would be judged against the
    // wrong entries.
    QCOMPARE(answers.size(), entries.size());
    bool const waits = entries.contains(QStringLiteral("~"));
    // A waiting row's minute passes in milliseconds; the others keep theirs so the lock-out holds.
    TimerScale::setFactor(waits ? 0.001 : 1);
    Loaded loaded(allFour);
    loaded.load();
    PaymentSettings *settings = loaded.configuration->paymentSettings();
    // The defaults of a new configuration are checked here, before the row's own values replace
    // them below.
    QCOMPARE(settings->freeVendCodeMaxAttempts(), 5);
    QCOMPARE(settings->freeVendCodeLockoutSeconds(), 60);
    settings->setFreeVendCodeEnabled(true);
    settings->setFreeVendSingleCode(QStringLiteral("4711"));
    settings->setFreeVendCode(QStringLiteral("0815"));
    settings->setFreeVendCodeMaxAttempts(attempts);
    settings->setFreeVendCodeLockoutSeconds(seconds);
    Payment *payment = loaded.env()->payment();
    payment->setFreeVend(false);

    LogCatcher catcher;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i) == QLatin1String("~")) {
            // 60 s times 0.001 is 60 ms, well within the five seconds QTRY_VERIFY waits by
            // default. It also keeps the event loop running, without which a timer could not fire.
            QTRY_VERIFY(catcher.contains(QStringLiteral("Free vend code entry allowed again"), LogLevel::Event));
            continue;
        }
        // Reads both modes as a pair, so that a change in either one makes before and after
        // differ.
        auto const modes = [payment] { return qMakePair(payment->freeVend(), payment->freeVendSingleVend()); };
        auto const before = modes();
        bool const accepted = loaded.env()->processFreeVendCode(entries.at(i));
        // Prints the index of the entry, since the row name alone does not tell which step of the
        // sequence failed.
        QVERIFY2(accepted == (answers.at(i) == QLatin1Char('y')), qPrintable(QString::number(i)));
        // Only an accepted code changes a vend mode.
        QCOMPARE(modes() != before, accepted);
    }
    QCOMPARE(catcher.count(QStringLiteral("Wrong free vend code entered"), LogLevel::Event), wrongLines);
    // The seconds fill %1 and the attempts %2: the first row looks for "locked for 60 s after 5
    // wrong codes".
    QCOMPARE(catcher.count(
                 QStringLiteral("Free vend code entry locked for %1 s after %2 wrong codes").arg(seconds).arg(attempts),
                 LogLevel::Event),
        lockLines);
    QCOMPARE(catcher.count(QStringLiteral("Free vend code refused: code entry locked"), LogLevel::Event), refusedLines);
    QString const all = catcher.messages().join(QLatin1Char('\n'));
    for (QString const &typed : entries + QStringList { QStringLiteral("4711"), QStringLiteral("0815") }) {
        // The codes used here have four characters. The size check leaves out the wait mark and
        // the empty entries, which would be found in any text.
        if (typed.size() == 4)
            QVERIFY2(!all.contains(typed), qPrintable(typed));
    }
}

// The database layer's answers come from the environment while one exists, and fall back without it.
void TestCoreConfiguration::databaseLayerAsksTheEnvironment()
{
    // The fallback for the time without an environment. Its id differs from the 5 of the loaded
    // configuration, and the pointers are compared directly.
    Configuration standIn(9, nullptr);
    dbenv::setConfiguration(&standIn);
    QCOMPARE(dbenv::configuration(), &standIn);
    QVERIFY(!dbenv::hydraulicCircuitValid(3));
    QCOMPARE(dbenv::modelSubtypeFromHydraulicCircuit(3), -1);
    {
        Loaded loaded(allFour);
        // An environment without a configuration answers null. Its mere existence hides the
        // fallback, which is not used to fill the gap.
        QCOMPARE(dbenv::configuration(), static_cast<Configuration *>(nullptr));
        loaded.load();
        QCOMPARE(dbenv::configuration(), loaded.configuration.get());
        QVERIFY(dbenv::hydraulicCircuitValid(1));
        QVERIFY(dbenv::hydraulicCircuitValid(3));
        QVERIFY(!dbenv::hydraulicCircuitValid(2));
        QCOMPARE(dbenv::modelSubtypeFromHydraulicCircuit(3), 7);
        // The same -1 as without an environment, so only circuit 3 with its 7 proves that the
        // settings were asked.
        QCOMPARE(dbenv::modelSubtypeFromHydraulicCircuit(1), -1);
        QVERIFY(!dbenv::useEncryptedConfig());
        // Changed while the environment exists, so the answer must follow the variable at once.
        // cleanup() switches it off again.
        EnvVars::EncryptedConfig.set(true);
        QVERIFY(dbenv::useEncryptedConfig());
        QCOMPARE(dbenv::coreVersion(), loaded.env()->version());
    }
    // The block above has destroyed its environment, and the fallback set at the start must be
    // back without being set again.
    QCOMPARE(dbenv::configuration(), &standIn);
    QVERIFY(!dbenv::hydraulicCircuitValid(3));
    QCOMPARE(dbenv::modelSubtypeFromHydraulicCircuit(3), -1);
    // The fallback is a local object, so the database layer must let go of it before this function
    // returns.
    dbenv::setConfiguration(nullptr);
}

// Without modules there is no payment. The call has to log one error and return instead of using
// the null pointer.
void TestCoreConfiguration::executiveLinesNeedThePayment()
{
    CoreEnvironmentOptions options;
    options.createModules = false;
    CoreEnvironmentFixture fixture(options);
    // Starts after the environment is built, so that only errors from the call below are compared.
    LogCatcher catcher;
    fixture.environment()->updatePaymentExecutiveLines();
    QCOMPARE(caughtMessages(catcher, LogLevel::Error),
        QStringList { "void CoreEnvironment::updatePaymentExecutiveLines() Payment is NULL ! " });
}

// Runs with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestCoreConfiguration)

#include "tst_coreconfiguration.moc"
