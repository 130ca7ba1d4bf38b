/*
 * Checks the registry of log modules, the sets built from them and the switching of modules
 * through ZT_DEBUG_ environment variables. The data rows name modules by string, and byName turns
 * each string into the registered object. The environment is process-wide state shared by the test
 * functions, so cleanup, which Qt Test runs after each test function and each data row, unsets the
 * variables before the next case starts.
 */
#include "Log.h"
#include "LogModules.h"

#include <QTest>

class TestLogModules : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void catalogue();
    void envVarNames();
    void setOperations();
    void updateFromEnvVars_data();
    void updateFromEnvVars();
    void copiesStayOutOfRegistry();
};

// The module variables are taken from getEnvVars rather than listed here; only the global switch
// is spelled out.
static void clearDebugVariables()
{
    qunsetenv("ZT_DEBUG_ALL");
    for (QString const &name : LogModules::getEnvVars())
        qunsetenv(name.toLatin1().constData());
}

void TestLogModules::cleanup()
{
    clearDebugVariables();
}

void TestLogModules::catalogue()
{
    auto const &modules = LogModule::registeredModulesConst();
    QCOMPARE(modules.size(), 51);
    QCOMPARE(Log::None.id(), 0u);
    QCOMPARE(Log::Database.id(), 4u);
    QCOMPARE(Log::Database.name(), QStringLiteral("DataBase"));
    QCOMPARE(Log::Datamodel.name(), QStringLiteral("DataModel"));
    QCOMPARE(Log::EventSimulation.name(), QStringLiteral("EventsSimulation"));
    QCOMPARE(Log::Global.id(), 8u);
    QCOMPARE(Log::ComponentTest.id(), 50u);
    // Ids equal positions in the registry, 0 to 50 for the 51 modules, so a module inserted in the
    // middle would shift the later ids and break the fixed ones expected above.
    for (int i = 0; i < modules.size(); ++i)
        QCOMPARE(modules.at(i)->id(), static_cast<quint32>(i));
    // None has no variable, which is why envVarNames expects 50 names for 51 modules.
    QVERIFY(Log::None.debugEnvVarName().isNull());
    // The variable follows the display name in upper case, not the C++ identifier EventSimulation.
    QCOMPARE(Log::EventSimulation.debugEnvVarName(), QStringLiteral("ZT_DEBUG_EVENTSSIMULATION"));
}

void TestLogModules::envVarNames()
{
    QStringList const names = LogModules::getEnvVars();
    QCOMPARE(names.size(), 50);
    QCOMPARE(names.first(), QStringLiteral("ZT_DEBUG_CONFIGURATION"));
    QCOMPARE(names.last(), QStringLiteral("ZT_DEBUG_COMPONENTTEST"));
    QVERIFY(names.contains(QStringLiteral("ZT_DEBUG_DATABASE")));
}

void TestLogModules::setOperations()
{
    LogModules const single(Log::Failure);
    QVERIFY(single == Log::Failure);
    LogModules const both = single | Log::Global;
    // Combining builds a new set; the left operand still holds one module.
    QVERIFY(single.count() == 1);
    QVERIFY(!(both == Log::Failure));
    QVERIFY(both.containsOneOf(Log::Global));
    QVERIFY(!both.containsOneOf(LogModules()));
    QVERIFY(!LogModules().containsOneOf(both));
    LogModules modules = Log::CanBus | Log::Payment;
    // Removing an absent module and adding a present one change nothing: {CanBus, Payment} becomes
    // {Payment} at the first remove and stays so.
    modules.remove(Log::CanBus);
    modules.remove(Log::CanBus);
    modules.add(Log::Payment);
    QVERIFY(modules == Log::Payment);
}

void TestLogModules::updateFromEnvVars_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("initiallyOn");
    QTest::addColumn<QStringList>("reported");
    QTest::addColumn<QStringList>("onAfter");
    QTest::addColumn<QStringList>("offAfter");

    QTest::newRow("all wins over a module's 0")
        << QStringList{"ZT_DEBUG_ALL=1", "ZT_DEBUG_PAYMENT=0"} << QStringList{"Global"}
        << QStringList() << QStringList{"Payment", "Global", "ComponentTest"} << QStringList{"None"};
    // CanBus is on beforehand, so its 1 is not reported: the returned list holds only modules that
    // this call switched on.
    QTest::newRow("module 1 and 0")
        << QStringList{"ZT_DEBUG_PAYMENT=1", "ZT_DEBUG_GLOBAL=0", "ZT_DEBUG_CANBUS=1"}
        << QStringList{"Global", "CanBus"} << QStringList{"Payment"} << QStringList{"Payment", "CanBus"}
        << QStringList{"Global"};
    QTest::newRow("only exact 1 counts")
        << QStringList{"ZT_DEBUG_PAYMENT=true", "ZT_DEBUG_GLOBAL= 1", "ZT_DEBUG_ALL=yes", "ZT_DEBUG_RECIPE=1"}
        << QStringList() << QStringList{"Recipe"} << QStringList{"Recipe"} << QStringList{"Payment", "Global"};
    QTest::newRow("display names reported")
        << QStringList{"ZT_DEBUG_DATABASE=1", "ZT_DEBUG_EVENTSSIMULATION=1"} << QStringList()
        << QStringList{"DataBase", "EventsSimulation"} << QStringList{"DataBase"} << QStringList();
}

// Matches the display name exactly, case included. The callers dereference the result unchecked,
// so a name in the data rows that is not registered would crash the test.
static LogModule const *byName(QString const &name)
{
    for (LogModule const *module : LogModule::registeredModulesConst()) {
        if (module->name() == name)
            return module;
    }
    return nullptr;
}

void TestLogModules::updateFromEnvVars()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, initiallyOn);
    QFETCH(QStringList, reported);
    QFETCH(QStringList, onAfter);
    QFETCH(QStringList, offAfter);

    for (QString const &assignment : environment) {
        // An assignment needs one '=' and a value without another, as only the part up to the next
        // '=' is used. The space in "ZT_DEBUG_GLOBAL= 1" is kept.
        QStringList const kv = assignment.split('=');
        qputenv(kv.at(0).toLatin1().constData(), kv.at(1).toLatin1());
    }
    LogModules set;
    for (QString const &name : initiallyOn)
        set.add(*byName(name));
    QStringList const switchedOn = set.updateFromEnvVars();
    // A row with an empty reported list whose first assignment is exactly ZT_DEBUG_ALL=1 is
    // checked by count instead of by names: with Global already on, 50 - 1 = 49 modules are
    // reported.
    if (!reported.isEmpty() || environment.first() != "ZT_DEBUG_ALL=1")
        QCOMPARE(switchedOn, reported);
    else
        QCOMPARE(switchedOn.size(), 50 - initiallyOn.size());
    for (QString const &name : onAfter)
        QVERIFY2(set.contains(*byName(name)), qPrintable(name));
    for (QString const &name : offAfter)
        QVERIFY2(!set.contains(*byName(name)), qPrintable(name));
}

void TestLogModules::copiesStayOutOfRegistry()
{
    int const before = LogModule::registeredModulesConst().size();
    {
        // The inner scope ends the copy's life before the last checks, so that neither its
        // construction nor its destruction may alter the registry.
        LogModule const copy(Log::Payment);
        QCOMPARE(copy.id(), Log::Payment.id());
        QVERIFY(copy == Log::Payment);
        QCOMPARE(LogModule::registeredModulesConst().size(), before);
    }
    QCOMPARE(LogModule::registeredModulesConst().size(), before);
    QVERIFY(LogModule::registeredModulesConst().contains(&Log::Payment));
}

QTEST_GUILESS_MAIN(TestLogModules)
#include "tst_logmodules.moc"
