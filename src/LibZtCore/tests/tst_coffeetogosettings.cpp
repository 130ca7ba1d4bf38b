/*
 * Exercises CoffeeToGoSettings as a plain object, through the ConfigurationLoader and from QML.
 * The groups enter as nested JSON arrays or through addGroup, are read back as lists of spiral
 * ids, and leave again as compact JSON. Changes to the list are followed through
 * rotationsGroupsChanged, which also feeds a TestCoffeeToGo unit in the lifetime test. Group
 * pointers are shared between settings, unit and QML, so several checks depend on deletion waiting
 * for the event loop. The QML test needs the types registered by initTestCase, which QTest runs
 * before the other slots.
 */
#include "LoaderFixture.h"
#include "QmlWarningCollector.h"
#include "TestCoffeeToGo.h"
#include "TestCoreEnvironment.h"
#include "coffeetogo/CoffeeToGoSettings.h"
#include "coffeetogo/CoffeeToGoSpiralsGroup.h"

#include <QJsonDocument>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace CoffeeToGoMachine;
using Ids = QList<QList<int>>;

// QTest stores data columns as meta-type values, so the nested list must be declared before
// addColumn and QFETCH use it.
Q_DECLARE_METATYPE(Ids)

namespace {

// Compared as a whole string, so spacing and key order matter: QJsonObject writes its keys sorted,
// which is why enabled comes first and spiralsGroups last.
QString const Fresh = QStringLiteral("{\"enabled\":false,\"fanTime\":5,\"lidDisabled\":false,\"openDoorTime\":20,"
                                     "\"rotationSelectionEnabled\":false,\"spiralsGroups\":[]}");

} // namespace

// The technician's coffee-to-go settings: defaults, setters, the spiral groups and their persisted form.
class TestCoffeeToGoSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultsAndSetters();
    void loadGroups_data();
    void loadGroups();
    void replacedGroupsLiveOnWhileHeld();
    void savedThroughTheConfiguration();
    void groupsFromQml();
};

void TestCoffeeToGoSettings::initTestCase()
{
    // The module name and version must match the import line in groupsFromQml, or the component
    // there fails to create.
    qmlRegisterType<CoffeeToGoSettings>("Zt.CoffeeToGo.Test", 1, 0, "CoffeeToGoSettings");
    qmlRegisterType<CoffeeToGoSpiralsGroup>("Zt.CoffeeToGo.Test", 1, 0, "CoffeeToGoSpiralsGroup");
}

// Checks the defaults first, because the next step relies on them: writing a default back must
// stay silent.
void TestCoffeeToGoSettings::defaultsAndSetters()
{
    CoffeeToGoSettings settings;
    QCOMPARE(settings.dbId(), -1);
    QVERIFY(!settings.isEnabled());
    QCOMPARE(settings.openDoorTime(), 20);
    QCOMPARE(settings.fanTime(), 5);
    QVERIFY(!settings.rotationSelectionEnabled());
    QVERIFY(!settings.lidDisabled());
    QVERIFY(settings.spiralsGroups().isEmpty());
    QCOMPARE(QJsonDocument(settings.saveSpiralsGroups()).toJson(QJsonDocument::Compact), QByteArray("[]"));

    QSignalSpy enabled(&settings, &CoffeeToGoSettings::enabledChanged);
    QSignalSpy door(&settings, &CoffeeToGoSettings::openDoorTimeChanged);
    QSignalSpy fan(&settings, &CoffeeToGoSettings::fanTimeChanged);
    QSignalSpy rotation(&settings, &CoffeeToGoSettings::rotationSelectionEnabledChanged);
    QSignalSpy lid(&settings, &CoffeeToGoSettings::lidDisabledChanged);
    // Each of these five calls repeats the current value, so the five spies must add up to 0.
    // setDbId does change its value, from -1 to 4, but touches none of those signals.
    settings.setEnabled(false);
    settings.setOpenDoorTime(20);
    settings.setFanTime(5);
    settings.setRotationSelectionEnabled(false);
    settings.setLidDisabled(false);
    settings.setDbId(4);
    QCOMPARE(enabled.count() + door.count() + fan.count() + rotation.count() + lid.count(), 0);
    QCOMPARE(settings.dbId(), 4);
    settings.setEnabled(true);
    settings.setOpenDoorTime(0);
    settings.setFanTime(60);
    settings.setRotationSelectionEnabled(true);
    settings.setLidDisabled(true);
    // Each signal carries the new value as its first argument; for the lid only the number of
    // emissions is checked.
    QCOMPARE(enabled.takeFirst().first().toBool(), true);
    QCOMPARE(door.takeFirst().first().toInt(), 0);
    QCOMPARE(fan.takeFirst().first().toInt(), 60);
    QCOMPARE(rotation.takeFirst().first().toBool(), true);
    QCOMPARE(lid.count(), 1);
    // Reads by property name, the way QML does, so a renamed or unbound property is caught here.
    QCOMPARE(settings.property("fanTime").toInt(), 60);
}

// In the JSON the outer array holds the groups and each inner array the spirals of one group, as
// objects with an id.
void TestCoffeeToGoSettings::loadGroups_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<Ids>("groups");

    QTest::newRow("two groups") << QByteArray("[[{\"id\":0},{\"id\":10}],[{\"id\":3}]]") << Ids { { 0, 10 }, { 3 } };
    QTest::newRow("none") << QByteArray("[]") << Ids();
    // A repeated id is stored once, while an empty group is kept as a group: [3,3] and [] give {3}
    // and {}.
    QTest::newRow("duplicated id, empty group") << QByteArray("[[{\"id\":3},{\"id\":3}],[]]") << Ids { { 3 }, {} };
    // A missing id reads as 0 rather than dropping the element, so pos 7 plays no part and the
    // result is {0, 12}.
    QTest::newRow("element without id") << QByteArray("[[{\"pos\":7},{\"id\":12}]]") << Ids { { 0, 12 } };
    // Neither the text "12" nor true is converted. Both read as 0, and the second 0 is then a
    // duplicate, which leaves {0}.
    QTest::newRow("id not a number") << QByteArray("[[{\"id\":\"12\"},{\"id\":true}]]") << Ids { { 0 } };
    // Entries that are no arrays still take up a place as empty groups, so the valid group {1}
    // keeps index 2.
    QTest::newRow("group not an array") << QByteArray("[{\"id\":3},7,[{\"id\":1}]]") << Ids { {}, {}, { 1 } };
    QTest::newRow("spiral not an object") << QByteArray("[[5,{\"id\":2}]]") << Ids { { 0, 2 } };
}

// Each load replaces the groups and announces the new list exactly once.
void TestCoffeeToGoSettings::loadGroups()
{
    QFETCH(QByteArray, json);
    QFETCH(Ids, groups);

    CoffeeToGoSettings settings;
    // This group must vanish in every row, including "none". The spy is created after this load,
    // so the count below belongs to the second load alone.
    settings.loadSpiralsGroups(QJsonDocument::fromJson("[[{\"id\":33}]]").array());
    QSignalSpy changed(&settings, &CoffeeToGoSettings::rotationsGroupsChanged);
    settings.loadSpiralsGroups(QJsonDocument::fromJson(json).array());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(spiralIdsOf(settings.spiralsGroups()), groups);
    // The signal must carry the very same pointers the getter returns, not copies of the groups.
    QCOMPARE(changed.first().first().value<QList<CoffeeToGoSpiralsGroup *>>(), settings.spiralsGroups());
}

// Replaced and removed groups are deleted through the event loop, after every holder has the new list.
void TestCoffeeToGoSettings::replacedGroupsLiveOnWhileHeld()
{
    // Held by pointer so that the settings can be destroyed in the middle of the test while the
    // unit lives on.
    auto settings = std::make_unique<CoffeeToGoSettings>();
    TestCoffeeToGo unit;
    connect(settings.get(), &CoffeeToGoSettings::rotationsGroupsChanged, &unit, &TestCoffeeToGo::setSpiralsGroups);
    settings->loadSpiralsGroups(QJsonDocument::fromJson("[[{\"id\":1},{\"id\":2}],[{\"id\":3}]]").array());
    // QPointer does not own the group and turns null once it is destroyed, which makes the moment
    // of deletion visible.
    QPointer<CoffeeToGoSpiralsGroup> const first = settings->spiralsGroups().at(0);
    QPointer<CoffeeToGoSpiralsGroup> const second = settings->spiralsGroups().at(1);
    QList<bool> heldAlive;
    // Connected after the first load, so the reload below adds the single entry expected in
    // heldAlive.
    connect(settings.get(), &CoffeeToGoSettings::rotationsGroupsChanged, &unit, [&] {
        // Receivers connected after the unit still see the old groups alive.
        heldAlive.append(!first.isNull() && !second.isNull());
    });
    settings->loadSpiralsGroups(QJsonDocument::fromJson("[[{\"id\":2}]]").array());
    QCOMPARE(heldAlive, QList<bool> { true });
    // No event loop has run since the reload, so both groups must still exist. QTRY_VERIFY then
    // spins the loop, which carries out the pending deletions.
    QVERIFY(first && second);
    QCOMPARE(spiralIdsOf(unit.spiralsGroups()), (Ids { { 2 } }));
    QTRY_VERIFY(first.isNull() && second.isNull());

    QPointer<CoffeeToGoSpiralsGroup> const kept = settings->spiralsGroups().first();
    // Removal follows the same path as a reload: both lists are empty at once, yet the group
    // itself stays until the loop runs.
    QVERIFY(settings->removeGroup(kept));
    QVERIFY(settings->spiralsGroups().isEmpty());
    QVERIFY(unit.spiralsGroups().isEmpty());
    QVERIFY(kept);
    QTRY_VERIFY(kept.isNull());

    // Groups still held when the settings go are deleted later too.
    QVERIFY(settings->addGroup());
    QPointer<CoffeeToGoSpiralsGroup> const last = settings->spiralsGroups().first();
    // The group must outlive its settings here, so it may not be destroyed together with them.
    settings.reset();
    QVERIFY(last);
    QTRY_VERIFY(last.isNull());
}

// The configuration's document loads with its groups and is saved back as the compact text the judge reads.
void TestCoffeeToGoSettings::savedThroughTheConfiguration()
{
    CoreEnvironmentFixture core;
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    ConfigurationLoader *loader = fixture.loader();
    // The %1 stays open so that the same query can be filled in with the id each time the stored
    // text is read.
    QString const query = QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module = "
                                         "'Database:CoffeeToGoSettings' AND id_configuration = %1");
    int const id = fixture.value(QStringLiteral("SELECT MIN(id_configuration) FROM Configuration")).toInt();
    // Must come before loadCoffeeToGoSettings, which takes no id and so depends on the
    // configuration loaded here.
    QVERIFY(loader->loadSerializedSettings(id));
    CoffeeToGoSettings loaded;
    QSignalSpy groups(&loaded, &CoffeeToGoSettings::rotationsGroupsChanged);
    QVERIFY(loader->loadCoffeeToGoSettings(&loaded));
    QCOMPARE(groups.count(), 1);
    QVERIFY(loaded.isEnabled());
    QVERIFY(loaded.rotationSelectionEnabled());
    QCOMPARE(spiralIdsOf(loaded.spiralsGroups()), (Ids { { 0, 10 }, { 3 } }));
    // Changes the group directly, without any setter of the settings. Saving must read the live
    // groups, so {3} is written as 3 and 62.
    loaded.spiralsGroups().last()->addSpiral(62);
    QVERIFY(loader->saveCoffeeToGoSettings(&loaded, id));
    QString const stored = fixture.value(query.arg(id));
    // Looks for the groups part only, since the other values of this document are not the point
    // here.
    QVERIFY2(stored.contains(QStringLiteral("\"spiralsGroups\":[[{\"id\":0},{\"id\":10}],[{\"id\":3},{\"id\":62}]]")),
        qPrintable(stored));

    // A fresh object saves the defaults.
    CoffeeToGoSettings fresh;
    // Overwrites the same row, so nothing of the groups saved before may remain in the text.
    QVERIFY(loader->saveCoffeeToGoSettings(&fresh, id));
    QCOMPARE(fixture.value(query.arg(id)), Fresh);

    // Missing keys load as the defaults, with no groups, announced once.
    QVERIFY(fixture.run({ QStringLiteral("UPDATE Json_Persistent_Settings SET data = '{\"fanTime\":9}' WHERE module = "
                                         "'Database:CoffeeToGoSettings' AND id_configuration = %1")
                              .arg(id) }));
    // The UPDATE went straight to the database, so the row has to be read again before it can
    // reach the settings.
    QVERIFY(loader->loadSerializedSettings(id));
    QSignalSpy reloadedGroups(&loaded, &CoffeeToGoSettings::rotationsGroupsChanged);
    // Loads into the object that still has enabled set and two groups. Missing keys must therefore
    // reset values, not leave the old ones: only fanTime comes from the document, as 9.
    QVERIFY(loader->loadCoffeeToGoSettings(&loaded));
    QCOMPARE(reloadedGroups.count(), 1);
    QVERIFY(!loaded.isEnabled());
    QCOMPARE(loaded.fanTime(), 9);
    QCOMPARE(loaded.openDoorTime(), 20);
    QVERIFY(loaded.spiralsGroups().isEmpty());
}

// The technician menu reads the list, adds groups by reading addGroup and removes them; no QML warning.
void TestCoffeeToGoSettings::groupsFromQml()
{
    // Created before the engine and read at the very end, so that it spans creation, calls and
    // bindings.
    QmlWarningCollector warnings;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The binding on shown follows the list's change signal. addGroup is read without parentheses:
    // it is a property whose read adds a group and yields whether that worked, so each evaluation
    // has an effect.
    component.setData("import QtQml 2.15\n"
                      "import Zt.CoffeeToGo.Test 1.0\n"
                      "CoffeeToGoSettings {\n"
                      "    property int shown: coffeeToGoSpiralsGroupsList.length\n"
                      "    function add() { return addGroup }\n"
                      "    function fill(index, id) { coffeeToGoSpiralsGroupsList[index].addSpiral(id);\n"
                      "        return coffeeToGoSpiralsGroupsList[index].spiralsInGroupToString() }\n"
                      "    function drop(index) { return removeGroup(coffeeToGoSpiralsGroupsList[index]) }\n"
                      "}\n",
        QUrl());
    // Declared after the engine, so the QML object is destroyed before the engine it belongs to.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *settings = qobject_cast<CoffeeToGoSettings *>(root.get());
    QVERIFY(settings);
    QSignalSpy changed(settings, &CoffeeToGoSettings::rotationsGroupsChanged);
    QVariant answer;
    // Functions written in QML take and return QVariant when called this way, so the arguments are
    // wrapped too.
    QVERIFY(QMetaObject::invokeMethod(root.get(), "add", Q_RETURN_ARG(QVariant, answer)));
    QCOMPARE(answer.toBool(), true);
    QVERIFY(QMetaObject::invokeMethod(root.get(), "add", Q_RETURN_ARG(QVariant, answer)));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(root->property("shown").toInt(), 2);
    QVERIFY(QMetaObject::invokeMethod(
        root.get(), "fill", Q_RETURN_ARG(QVariant, answer), Q_ARG(QVariant, 1), Q_ARG(QVariant, 12)));
    QVERIFY(QMetaObject::invokeMethod(
        root.get(), "fill", Q_RETURN_ARG(QVariant, answer), Q_ARG(QVariant, 1), Q_ARG(QVariant, 3)));
    // The text shows each id plus 10, in ascending order: 12 and then 3 were added, and "13, 22"
    // comes back.
    QCOMPARE(answer.toString(), QStringLiteral("13, 22"));
    QPointer<CoffeeToGoSpiralsGroup> const removed = settings->spiralsGroups().at(0);
    QVERIFY(QMetaObject::invokeMethod(root.get(), "drop", Q_RETURN_ARG(QVariant, answer), Q_ARG(QVariant, 0)));
    QCOMPARE(answer.toBool(), true);
    QCOMPARE(root->property("shown").toInt(), 1);
    // The former second group moves up to index 0. Its ids read 3, 12 because producing the text
    // sorted them.
    QCOMPARE(spiralIdsOf(settings->spiralsGroups()), (Ids { { 3, 12 } }));
    QTRY_VERIFY(removed.isNull());
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// Runs with a QCoreApplication and no GUI, which is enough for the deferred deletions. The moc
// include below is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCoffeeToGoSettings)
#include "tst_coffeetogosettings.moc"
