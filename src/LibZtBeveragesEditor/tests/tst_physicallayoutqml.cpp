/*
 * Runs a QML page over a layout helper and a canister group that live on the C++ stack, and
 * compares the strings the page assembles with what the layout text should give. One slot does the
 * whole run: build the layout, create the page, read its properties, call its functions, read
 * again. The locals are declared so that the page dies before the engine, and both before the
 * helper and group they point to.
 */
#include "AbstractPhysicalLayoutHelper.h"
#include "CanisterGroup.h"
#include "LayoutEditorFixture.h"
#include "LayoutText.h"

#include "GuiTestMain.h"
#include "QmlWarningCollector.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// QML functions without type annotations take and return QVariant, hence the argument types. A
// call that cannot be made leaves result invalid, and toBool() on that is false, so a QVERIFY
// around a call also catches a misspelt function name.
QVariant call(QObject *root, char const *function, QVariant const &argument = QVariant())
{
    QVariant result;
    if (argument.isValid())
        QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
    else
        QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result));
    return result;
}

} // namespace

// A page's read of the layout helper and a canister group in a real QML engine, the two types registered as the
// editor registers them: every position, the names and lists, and the bindings after a change.
class TestPhysicalLayoutQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void positionsAndGroup();

private:
    std::unique_ptr<LayoutEditorFixture> m_fixture;
};

void TestPhysicalLayoutQml::initTestCase()
{
    m_fixture = std::make_unique<LayoutEditorFixture>();
    QVERIFY2(m_fixture->isReady(), qPrintable(m_fixture->error()));
    qmlRegisterType<AbstractPhysicalLayoutHelper>("com.zt.beverageseditor", 1, 0, "AbstractPhysicalLayoutHelper");
    qmlRegisterType<CanisterGroup>("com.zt.beverageseditor", 1, 0, "CanisterGroup");
    // The canisters and pumps the GUI registers.
    qmlRegisterUncreatableType<Pump>("com.zt", 1, 0, "Pump", "owned");
    // A page can read and pass on an uncreatable type but not instantiate it; the last argument is
    // the message QML reports on an attempt.
    qmlRegisterUncreatableType<Canister>("com.zt", 1, 0, "Canister", "owned");
}

void TestPhysicalLayoutQml::cleanupTestCase() { m_fixture.reset(); }

void TestPhysicalLayoutQml::positionsAndGroup()
{
    m_fixture->reset();
    // With -1 there is no canister limit; the switches below keep the size suffixes, the
    // roast-and-ground and the HRC layouts out of the offered list.
    m_fixture->settings()->m_maxCanistersCount = -1;
    m_fixture->settings()->hasEspressoBrewerSizes = false;
    m_fixture->settings()->m_hasRoastAndGroundSupport = false;
    m_fixture->settings()->allowsLeftLayouts3And4 = false;
    AbstractPhysicalLayoutHelper helper;
    QString refused;
    // "P2@81>71" is pump id 2 on valve 81 feeding mixer 71, "C52@3" a canister on output 52 with
    // pump 3. A refused text leaves its reason in refused, which becomes the failure message.
    QVERIFY2(layouttext::build(helper,
                 "espresso P1@86 C59@1 P2@81>71 P3@82>72 P12@92>71 P9@87 P11@96 P0@255 C51@2 C52@3 C53@3", &refused),
        qPrintable(refused));
    CanisterGroup group(CanisterGroup::PowderGroup);
    // Output 53 goes in first, yet select(2) further down must end on 53, so the result depends on
    // the group's own order and not on the order of adding.
    for (int output : { 53, 51, 52 })
        group.addCanister(helper.canisterByOutput(output));

    // The collector has to exist before the engine so that messages from loading the page are kept
    // as well.
    QmlWarningCollector warnings;
    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(ZT_TEST_DATA_DIR "/LayoutReader.qml")));
    // beginCreate() holds the bindings back until completeCreate(), so helper and group can be set
    // in between and the first evaluation already sees them instead of null.
    std::unique_ptr<QObject> root(component.beginCreate(engine.rootContext()));
    QVERIFY2(root, qPrintable(component.errorString()));
    root->setProperty("helper", QVariant::fromValue(&helper));
    root->setProperty("group", QVariant::fromValue(&group));
    component.completeCreate();

    QCOMPARE(root->property("canisters").toString(),
        "solubleCanister1=51 solubleCanister2=52 solubleCanister3=53 solubleCanister4=- solubleCanister5=- "
        "solubleCanister6=- doorCanister=- drySugarCanister=- leftGroupLeftCanister=59 leftGroupMiddleCanister=- "
        "leftGroupRightCanister=- rightGroupLeftCanister=51 rightGroupMiddleCanister=52 rightGroupRightCanister=51");
    QCOMPARE(root->property("pumps").toString(),
        "fakeDrySugar=255 rightGroupLeftPump=82 rightGroupRightPump=81 hotWaterLeftPump=96 leftGroupRightPump=- "
        "leftGroupLeftPump=86 mixerA=81 mixerB=82 mixerC=- mixerD=- mixerE=- mixerHotWater=- coldPumpMixerA=92 "
        "coldPumpMixerB=- coldPumpMixerC=- coldPumpMixerD=- coldPumpMixerE=- cupOutletPump=-");
    // Pump 2 carries canister 51 and pump 3 carries 52 and 53, which gives +1IN+2IN after the
    // brewer part.
    QCOMPARE(root->property("configurationName").toString(), QStringLiteral("1B2C+1IN+2IN"));
    QCOMPARE(root->property("flags").toString(), QStringLiteral("false,false,true,true,true,true"));
    QCOMPARE(root->property("lists").toString(),
        QStringLiteral("2B2C|1B2C;0;0;EV Cold 2 (3 ways)|EV Cold 3 (3 ways)|EV Cold 1 (1 ways)|None;0"));
    QCOMPARE(root->property("groupName").toString(), QStringLiteral("powder"));
    QCOMPARE(root->property("groupNames").toString(), group.canisterNames().join(","));
    QCOMPARE(root->property("groupSize").toInt(), 3);
    QCOMPARE(root->property("kindCount").toInt(), 17);
    QCOMPARE(root->property("selected").toString(), QStringLiteral("none"));
    QVERIFY(call(root.get(), "select", 2).toBool());
    QCOMPARE(root->property("selected").toString(), helper.canisterByOutput(53)->name());

    // The page's change reaches every binding through the helper's signal.
    QVERIFY(call(root.get(), "toLayout", QStringLiteral("Full Instant")).toBool());
    QCOMPARE(root->property("canisters").toString(),
        "solubleCanister1=51 solubleCanister2=52 solubleCanister3=53 solubleCanister4=54 solubleCanister5=55 "
        "solubleCanister6=56 doorCanister=- drySugarCanister=- leftGroupLeftCanister=56 leftGroupMiddleCanister=55 "
        "leftGroupRightCanister=54 rightGroupLeftCanister=51 rightGroupMiddleCanister=52 rightGroupRightCanister=51");
    QCOMPARE(root->property("flags").toString(), QStringLiteral("true,true,true,true,true,true"));
    QCOMPARE(root->property("leftName").toString(), QStringLiteral("Canister"));
    QCOMPARE(root->property("configurationName").toString(), QStringLiteral("2IN+1IN+1IN+2IN+1IN+2IN"));
    QSignalSpy restart(&helper, &AbstractPhysicalLayoutHelper::modificationNeedRestartChanged);
    call(root.get(), "clearRestart");
    QVERIFY(!helper.modificationNeedRestart());
    QCOMPARE(restart.count(), 1);
    group.clear();
    QCOMPARE(root->property("groupSize").toInt(), 0);
    QCOMPARE(root->property("selected").toString(), QStringLiteral("none"));

    // Destroying the page first lets messages from its teardown reach the collector before the
    // list is read.
    root.reset();
    // The system's own log lines reach the handler too; only the engine's messages count here.
    QStringList engineWarnings;
    for (QString const &warning : warnings.warnings()) {
        if (!warning.startsWith(QLatin1String("LogNode node installed")))
            engineWarnings.append(warning);
    }
    QVERIFY2(engineWarnings.isEmpty(), qPrintable(engineWarnings.join('\n')));
}

ZT_GUI_TEST_MAIN(TestPhysicalLayoutQml)
#include "tst_physicallayoutqml.moc"
