/*
 * Runs Qt Test cases against SlaveMachinesSettings, SlaveMachineInfo, the list accessors and
 * SlaveMachinesManager, from plain setters through database storage to QML bindings. Signal checks
 * go through recordChanges, which turns emissions into an ordered list of texts that a test
 * compares with the expected one. The storage tests write or delete rows by SQL, call
 * loadSerializedSettings for configuration 7, then load or save a settings object and read the row
 * back. One core environment, built before the first test, serves the whole run, while settings
 * objects and database fixtures are made afresh inside the tests that use them.
 */
#include "LoaderFixture.h"
#include "LogCatcher.h"
#include "QmlWarningCollector.h"
#include "TestCoreEnvironment.h"

#include "LogLevel.h"
#include "multimachines/SlaveMachineInfo.h"
#include "multimachines/SlaveMachinesManager.h"
#include "multimachines/SlaveMachinesSettings.h"

#include "canbus/CanBus.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace MultiMachines;

namespace {

// Joins the configuration id and the raw text with a bar, so one string comparison checks both, as
// in "7|{}".
QString const SlaveRow = QStringLiteral(
    "SELECT IFNULL(id_configuration, 'NULL') || '|' || data FROM Json_Persistent_Settings WHERE module = "
    "'Database:SlaveMachinesSettings' AND id_configuration = 7");

// The leading wildcard and the absence of an id condition remove the rows of every configuration
// and module prefix, so a test starts with no stored slave settings.
QString const DeleteRows
    = QStringLiteral("DELETE FROM Json_Persistent_Settings WHERE module LIKE '%SlaveMachinesSettings'");

// Parsing to an object makes comparisons independent of key order and spacing. Text that is not a
// JSON object gives an empty object, which then differs from any expected document that has keys.
QJsonObject storedDocument(LoaderFixture const &fixture)
{
    QString const data = fixture.value(QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module = "
                                                      "'Database:SlaveMachinesSettings' AND id_configuration = 7"));
    return QJsonDocument::fromJson(data.toUtf8()).object();
}

// The full set of six keys with the values of an untouched settings object; 65535 is the type that
// newObjects expects for both positions.
QJsonObject defaultDocument()
{
    return QJsonObject { { QStringLiteral("enabled"), false }, { QStringLiteral("slave_machine"), 65535 },
        { QStringLiteral("second_slave_machine"), 65535 }, { QStringLiteral("skip_customization"), false },
        { QStringLiteral("slave_machine_name"), QString() },
        { QStringLiteral("second_slave_machine_name"), QString() } };
}

// Every change signal of the settings, one text per emission, in order.
QStringList *recordChanges(SlaveMachinesSettings &settings, QObject *context)
{
    // The list lives on the heap because the lambdas outlive this call. It is deleted when the
    // context is destroyed, which also ends the connections, so the returned pointer is valid only
    // as long as the context. Callers declare the context after the settings, so it goes first.
    auto *changes = new QStringList;
    QObject::connect(context, &QObject::destroyed, [changes]() { delete changes; });
    QObject::connect(&settings, &SlaveMachinesSettings::slaveMachineTypeChanged, context,
        [changes](BaseSlaveMachine::SlaveMachinesNumber number, int type) {
            // The position is written as its number, so type 1313 at the first position gives
            // "type 0 1313".
            changes->append(QStringLiteral("type %1 %2").arg(number).arg(type));
        });
    QObject::connect(&settings, &SlaveMachinesSettings::slaveMachineNameChanged, context,
        [changes](BaseSlaveMachine::SlaveMachinesNumber number, QString const &name) {
            changes->append(QStringLiteral("name %1 %2").arg(number).arg(name));
        });
    QObject::connect(&settings, &SlaveMachinesSettings::enabledChanged, context,
        [changes](bool enabled) { changes->append(QStringLiteral("enabled %1").arg(enabled)); });
    // Only the fact of the change is recorded here, so tests check the new value through the
    // property itself.
    QObject::connect(&settings, &SlaveMachinesSettings::skipProductCustomizationChanged, context,
        [changes]() { changes->append(QStringLiteral("skip")); });
    return changes;
}

} // namespace

// The multi-machine settings and the detected-slave entries: their values, their change signals, the stored
// document, and what QML reads and edits of them.
class TestSlaveMachinesSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots and cleanupTestCase once after them. A slot
    // whose name ends in _data supplies the rows for the test of the same name.
    void initTestCase();
    void cleanupTestCase();

    void newObjects();
    void setters_data();
    void setters();
    void numbersOutsideThePositions();
    void infoSetters();
    void listAccessors();
    void documentLoaded_data();
    void documentLoaded();
    void savedAndLoadedAgain();
    void qmlReadsAndEdits();

private:
    std::unique_ptr<CoreEnvironmentFixture> m_core;
};

void TestSlaveMachinesSettings::initTestCase()
{
    CoreEnvironmentOptions options;
    // The option has to be set before the fixture is built, since the fixture receives it in its
    // constructor.
    options.createModules = false;
    m_core = std::make_unique<CoreEnvironmentFixture>(options);
}

void TestSlaveMachinesSettings::cleanupTestCase() { m_core.reset(); }

void TestSlaveMachinesSettings::newObjects()
{
    SlaveMachinesSettings settings;
    QCOMPARE(settings.dbId(), -1);
    QVERIFY(!settings.isEnabled());
    QVERIFY(!settings.skipProductCustomization());
    QCOMPARE(settings.firstSlaveMachineType(), 65535);
    QCOMPARE(settings.secondSlaveMachineType(), 65535);
    QCOMPARE(settings.firstSlaveMachineName(), QString());
    QCOMPARE(settings.secondSlaveMachineName(), QString());

    SlaveMachineInfo info;
    QCOMPARE(info.baseAddress(), 65535);
    QCOMPARE(info.address(), 65535);
    QCOMPARE(info.name(), QString());
    // The casts let QCOMPARE compare the enum values with plain integers.
    QCOMPARE(int(info.mode()), 21343);
    QCOMPARE(int(info.type()), 21318);
    QVERIFY(!info.isSlaveRq());
}

void TestSlaveMachinesSettings::setters_data()
{
    // Each row names a property, a value that differs from the default, and the one text that
    // recordChanges must produce. With a default value no signal would be expected and the row
    // would fail.
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("change");

    QTest::newRow("first type") << "firstSlaveMachineType" << QVariant(1313) << "type 0 1313";
    QTest::newRow("second type") << "secondSlaveMachineType" << QVariant(1315) << "type 1 1315";
    QTest::newRow("first name") << "firstSlaveMachineName" << QVariant(QStringLiteral("Snacks")) << "name 0 Snacks";
    QTest::newRow("second name") << "secondSlaveMachineName" << QVariant(QStringLiteral("Cold")) << "name 1 Cold";
    QTest::newRow("enabled") << "enabled" << QVariant(true) << "enabled 1";
    QTest::newRow("skip customisation") << "skipProductCustomization" << QVariant(true) << "skip";
}

void TestSlaveMachinesSettings::setters()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QString, change);

    SlaveMachinesSettings settings;
    QObject context;
    QStringList *changes = recordChanges(settings, &context);
    // setProperty returns true only for a property declared in the class. A misspelt name would
    // become a dynamic property and return false, so this check also guards the row names.
    QVERIFY(settings.setProperty(qPrintable(property), value));
    QCOMPARE(settings.property(qPrintable(property)), value);
    QCOMPARE(*changes, QStringList { change });
    // The same value again changes nothing.
    QVERIFY(settings.setProperty(qPrintable(property), value));
    QCOMPARE(*changes, QStringList { change });
}

void TestSlaveMachinesSettings::numbersOutsideThePositions()
{
    SlaveMachinesSettings settings;
    settings.setFirstSlaveMachineType(1313);
    settings.setFirstSlaveMachineName(QStringLiteral("Snacks"));
    // Recording starts after the first position is filled, so the list shows only what the loop
    // causes.
    QObject context;
    QStringList *changes = recordChanges(settings, &context);
    LogCatcher log;
    // The valid positions are 0 and 1, so these are the nearest numbers on either side. Writing
    // must leave both positions alone, and reading must return the defaults.
    for (int number : { -1, 2 }) {
        auto const position = BaseSlaveMachine::SlaveMachinesNumber(number);
        settings.setSlaveMachineType(position, 1314);
        settings.setSlaveMachineName(position, QStringLiteral("Other"));
        QCOMPARE(settings.slaveMachineType(position), 65535);
        QCOMPARE(settings.slaveMachineName(position), QString());
    }
    QVERIFY(changes->isEmpty());
    QCOMPARE(settings.firstSlaveMachineType(), 1313);
    QCOMPARE(settings.firstSlaveMachineName(), QStringLiteral("Snacks"));
    QCOMPARE(settings.secondSlaveMachineType(), 65535);
    // Two numbers times two setters make at least four warnings; the lower bound leaves room for
    // the getters to log as well.
    QVERIFY(log.count(QStringLiteral("No slave machine numbered"), LogLevel::Warning) >= 4);
}

void TestSlaveMachinesSettings::infoSetters()
{
    SlaveMachineInfo info;
    QSignalSpy base(&info, &SlaveMachineInfo::baseAddressChanged);
    QSignalSpy name(&info, &SlaveMachineInfo::nameChanged);
    QSignalSpy address(&info, &SlaveMachineInfo::addressChanged);
    QSignalSpy mode(&info, &SlaveMachineInfo::modeChanged);
    QSignalSpy type(&info, &SlaveMachineInfo::typeChanged);
    QSignalSpy rq(&info, &SlaveMachineInfo::isSlaveRqChanged);
    // The first round changes every field from its default and the second repeats the same values,
    // so a count of 1 shows both that a change is signalled and that a repeat is not.
    for (int round = 0; round < 2; ++round) {
        info.setBaseAddress(0x301);
        info.setName(QStringLiteral("RQ"));
        info.setAddress(1314);
        info.setMode(MachineModeSlaveRQ6XX);
        info.setType(MachineTypeHotAndCold);
        info.setIsSlaveRq(true);
    }
    for (QSignalSpy *spy : { &base, &name, &address, &mode, &type, &rq })
        QCOMPARE(spy->count(), 1);
    QCOMPARE(info.baseAddress(), 0x301);
    QCOMPARE(info.mode(), MachineModeSlaveRQ6XX);
    QCOMPARE(info.type(), MachineTypeHotAndCold);
}

void TestSlaveMachinesSettings::listAccessors()
{
    QList<SlaveMachineInfo *> list;
    QObject owner;
    // The property works on the list through a pointer and has only count and at functions, so
    // later additions to the list are visible through it, but QML could not append or clear.
    QQmlListProperty<SlaveMachineInfo> property(&owner, &list, &slaveMachinesInfoList_count, &slaveMachinesInfoList_at);
    QCOMPARE(slaveMachinesInfoList_count(&property), 0);
    QCOMPARE(slaveMachinesInfoList_at(&property, 0), nullptr);
    // The owner deletes the entries; the list only holds their pointers.
    auto *first = new SlaveMachineInfo(&owner);
    auto *second = new SlaveMachineInfo(&owner);
    list << first << second;
    QCOMPARE(slaveMachinesInfoList_count(&property), 2);
    QCOMPARE(slaveMachinesInfoList_at(&property, 0), first);
    QCOMPARE(slaveMachinesInfoList_at(&property, 1), second);
    // With two entries, index 2 is the first one past the end. It and -1 must give null instead of
    // reaching into the list.
    QCOMPARE(slaveMachinesInfoList_at(&property, 2), nullptr);
    QCOMPARE(slaveMachinesInfoList_at(&property, -1), nullptr);
}

void TestSlaveMachinesSettings::documentLoaded_data()
{
    QTest::addColumn<QString>("stored"); // empty: no row at all
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QJsonObject>("writtenBack");

    // A null string stands for the missing row. The last column is not read in this case, because
    // the test compares the raw row instead.
    QTest::newRow("no row") << QString() << QStringList() << QJsonObject();
    QTest::newRow("empty document") << QStringLiteral("{}") << QStringList() << defaultDocument();
    // Keys absent from the stored text are filled in with defaults, and the unknown key "other"
    // survives the rewrite.
    QJsonObject partial = defaultDocument();
    partial.insert(QStringLiteral("enabled"), true);
    partial.insert(QStringLiteral("second_slave_machine"), 1314);
    partial.insert(QStringLiteral("second_slave_machine_name"), QStringLiteral("Cold"));
    partial.insert(QStringLiteral("other"), 3);
    QTest::newRow("partial document") << QStringLiteral(
        R"({"second_slave_machine_name":"Cold","other":3,"second_slave_machine":1314,"enabled":true})")
                                      << QStringList { QStringLiteral("enabled 1"), QStringLiteral("type 1 1314"),
                                             QStringLiteral("name 1 Cold") }
                                      << partial;
}

void TestSlaveMachinesSettings::documentLoaded()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, changes);
    QFETCH(QJsonObject, writtenBack);

    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QStringList statements { DeleteRows };
    // The test is for null, not empty, to match the "no row" case. The text is placed inside SQL
    // quotes as it is, so a row's JSON must not contain a single quote.
    if (!stored.isNull())
        statements << QStringLiteral("INSERT INTO Json_Persistent_Settings (module, data, id_configuration) VALUES "
                                     "('Database:SlaveMachinesSettings', '%1', 7)")
                          .arg(stored);
    QVERIFY(fixture.run(statements));
    // The rows must be in the table before this call, and this call comes before the settings
    // object is loaded.
    QVERIFY(fixture.loader()->loadSerializedSettings(7));

    SlaveMachinesSettings settings;
    QObject context;
    QStringList *seen = recordChanges(settings, &context);
    QVERIFY(fixture.loader()->loadSlaveMachinesSettings(&settings, 7));
    QCOMPARE(*seen, changes);
    // A missing row ends up as a bare "{}" for configuration 7, whereas a stored "{}" is rewritten
    // with all six defaults.
    if (stored.isNull())
        QCOMPARE(fixture.rows(SlaveRow), QStringList { QStringLiteral("7|{}") });
    else
        QCOMPARE(storedDocument(fixture), writtenBack);
}

void TestSlaveMachinesSettings::savedAndLoadedAgain()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(fixture.run({ DeleteRows }));
    QVERIFY(fixture.loader()->loadSerializedSettings(7));
    SlaveMachinesSettings settings;
    settings.setEnabled(true);
    settings.setSkipProductCustomization(true);
    settings.setFirstSlaveMachineType(1313);
    settings.setSecondSlaveMachineType(1315);
    // The quotes need escaping in JSON and the accented letter below needs intact UTF-8, so both
    // names test the encoding on the way out and back.
    settings.setFirstSlaveMachineName(QStringLiteral("Snacks \"A\""));
    settings.setSecondSlaveMachineName(QStringLiteral("Froid é"));
    QVERIFY(fixture.loader()->saveSlaveMachinesSettings(&settings, 7));
    // The outer parentheses keep the preprocessor from splitting the macro argument at the commas
    // inside the braces.
    QCOMPARE(storedDocument(fixture),
        (QJsonObject { { QStringLiteral("enabled"), true }, { QStringLiteral("slave_machine"), 1313 },
            { QStringLiteral("second_slave_machine"), 1315 }, { QStringLiteral("skip_customization"), true },
            { QStringLiteral("slave_machine_name"), QStringLiteral("Snacks \"A\"") },
            { QStringLiteral("second_slave_machine_name"), QStringLiteral("Froid é") } }));

    QVERIFY(fixture.reopen());
    QVERIFY(fixture.loader()->loadSerializedSettings(7));
    // A fresh object starts from defaults, so the values checked below can only come from the
    // load.
    SlaveMachinesSettings loaded;
    QVERIFY(fixture.loader()->loadSlaveMachinesSettings(&loaded, 7));
    QVERIFY(loaded.isEnabled());
    QVERIFY(loaded.skipProductCustomization());
    QCOMPARE(loaded.firstSlaveMachineType(), 1313);
    QCOMPARE(loaded.secondSlaveMachineType(), 1315);
    QCOMPARE(loaded.firstSlaveMachineName(), QStringLiteral("Snacks \"A\""));
    QCOMPARE(loaded.secondSlaveMachineName(), QStringLiteral("Froid é"));
}

void TestSlaveMachinesSettings::qmlReadsAndEdits()
{
    // Registration has to precede the component, whose import of Test.Slaves would otherwise fail.
    // The uncreatable types can be used from QML but not instantiated there.
    qmlRegisterType<SlaveMachinesSettings>("Test.Slaves", 1, 0, "SlaveMachinesSettings");
    qmlRegisterUncreatableType<SlaveMachineInfo>("Test.Slaves", 1, 0, "SlaveMachineInfo", QStringLiteral("no"));
    qmlRegisterUncreatableType<SlaveMachinesManager>("Test.Slaves", 1, 0, "SlaveMachinesManager", QStringLiteral("no"));

    SlaveMachinesSettings settings;
    settings.setSecondSlaveMachineName(QStringLiteral("Cold"));
    // Held by pointer so that it can be destroyed at a chosen moment, before the CanBus instance.
    auto manager = std::make_unique<SlaveMachinesManager>();
    // No bus here: the request is refused, and the list still holds its "no slave" entry.
    QVERIFY(!manager->sendGetMachineOnCanRequest());

    QmlWarningCollector warnings;
    QQmlEngine engine;
    // The context does not take ownership of these objects. They are set before the component is
    // created because its bindings look them up by name.
    engine.rootContext()->setContextProperty(QStringLiteral("settings"), &settings);
    engine.rootContext()->setContextProperty(QStringLiteral("manager"), manager.get());
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml 2.15
        import Test.Slaves 1.0
        QtObject {
            property int count: manager.slaveMachinesInfoList.length
            property string firstEntry: manager.slaveMachinesInfoList[0].name
            property int firstAddress: manager.slaveMachinesInfoList[0].address
            property bool enabled: manager.isEnabled
            property int minimum: manager.minValuePlanogramId
            property int maximum: manager.maxValuePlanogramId
            property bool active: manager.isMultiMachinesActive
            property int rqxx: SlaveMachinesSettings.PirrelRQXX
            property int undefinedType: SlaveMachinesSettings.Undefined
            property string secondName: settings.slaveMachineName(1)
            function edit() {
                settings.enabled = true
                settings.firstSlaveMachineType = SlaveMachinesSettings.PirrelRQ6XX
                settings.secondSlaveMachineName = "Froid"
                settings.skipProductCustomization = true
            }
        })",
        QUrl(QStringLiteral("qrc:/settings.qml")));
    // create returns null when the QML has errors, and the check below then prints them.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QCOMPARE(root->property("count").toInt(), 1);
    QCOMPARE(root->property("firstEntry").toString(), QStringLiteral("No Slave machine"));
    QCOMPARE(root->property("firstAddress").toInt(), 0xFFFF);
    QCOMPARE(root->property("enabled").toBool(), false);
    QCOMPARE(root->property("minimum").toInt(), 10);
    QCOMPARE(root->property("maximum").toInt(), 79);
    QCOMPARE(root->property("active").toBool(), false);
    QCOMPARE(root->property("rqxx").toInt(), 1313);
    QCOMPARE(root->property("undefinedType").toInt(), 65535);
    QVERIFY(QMetaObject::invokeMethod(root.get(), "edit"));
    QVERIFY(settings.isEnabled());
    // The edit assigned PirrelRQ6XX, which is 1314, one above the 1313 of PirrelRQXX.
    QCOMPARE(settings.firstSlaveMachineType(), 1314);
    QCOMPARE(settings.secondSlaveMachineName(), QStringLiteral("Froid"));
    QVERIFY(settings.skipProductCustomization());
    // The binding calls a method with an argument, and a method call gives the binding no change
    // signal to follow. It keeps "Cold" although the settings already hold "Froid".
    QCOMPARE(root->property("secondName").toString(), QStringLiteral("Cold"));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
    // The root goes first because its bindings read the manager, then the manager, and the CanBus
    // instance last.
    root.reset();
    manager.reset();
    CanBus::deleteInstance();
}

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSlaveMachinesSettings)
#include "tst_slavemachinessettings.moc"
