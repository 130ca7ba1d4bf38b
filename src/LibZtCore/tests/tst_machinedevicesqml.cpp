#include "GuiTestMain.h"
#include "QmlWarningCollector.h"
#include "RecipeFixture.h"

#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "machine/Machine.h"
#include "machine/MachineDeviceQmlTypes.h"
#include "machine/multicup/Column.h"
#include "machine/multicup/MulticupCup.h"
#include "machine/multicup/MulticupManager.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

#include <memory>

// The door and multicup managers as the technician pages read them in QML.
class TestMachineDevicesQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerMachineDeviceQmlTypes(); }
    void managersInQml();
};

void TestMachineDevicesQml::managersInQml()
{
    RecipeFixture fixture;
    Machine *machine = fixture.machine();
    multicup::MulticupManager *manager = machine->multicupManager();
    auto *cup = new multicup::MulticupCup(QStringLiteral("Tasse \"XL\" à café"), 1200, true, 3);
    manager->setCupTypes({ cup, new multicup::MulticupCup(QStringLiteral("Mug"), 80, false, 4) });
    manager->setColumns({ new multicup::Column(1, 1, cup, QStringLiteral(R"([{"2":2}])"), true),
        new multicup::Column(2, 2, nullptr, QString(), false) });
    manager->device()
        ->subDevice(multicup::AbstractMultiCupDevice::CupClaw)
        ->setStatus(multicup::AbstractMultiCupDevice::ErrorMotorBlocked);
    manager->setVersion(0x4123);

    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("multicupManager", manager);
        engine.rootContext()->setContextProperty("daddManager", machine->deliveryAreaDoorDeviceManager());
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml 2.15
            import com.zt 1.0
            QtObject {
                property string devices: {
                    var list = multicupManager.device.multicupSubDevicesStatusList
                    var texts = []
                    for (var i = 0; i < list.length; ++i)
                        texts.push(list[i].name + "=" + list[i].statusToString(list[i].status))
                    return texts.join(",")
                }
                property bool clawBlocked: multicupManager.device.multicupSubDevicesStatusList[2].status
                                           === AbstractMultiCupDevice.ErrorMotorBlocked
                property string cupTypes: {
                    var texts = []
                    for (var i = 0; i < multicupManager.cupTypes.length; ++i) {
                        var cup = multicupManager.cupTypes[i]
                        texts.push(cup.id + ":" + cup.name + ":" + cup.gripperPosition + ":" + cup.isReadOnly)
                    }
                    return texts.join(",")
                }
                property string columns: {
                    var texts = []
                    for (var i = 0; i < multicupManager.columns.length; ++i) {
                        var column = multicupManager.columns[i]
                        var connections = []
                        for (var j = 0; j < column.connections.length; ++j)
                            connections.push(column.connections[j].connectedColumn + column.connections[j].connection)
                        texts.push(column.id + "[" + (column.cup ? column.cup.name : "-") + "]"
                                   + connections.join(" "))
                    }
                    return texts.join(",")
                }
                property string version: multicupManager.version
                property bool anyColumn: multicupManager.anyColumnAvailable
                property int maxGripper: multicupManager.getMaxGripperPosition()
                property bool doorEnabled: daddManager.enabled
                property bool doorClosed: daddManager.isDoorClosed
            })",
            QUrl("qrc:/MachineDevices.qml"));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
        QCOMPARE(root->property("devices").toString(),
            QStringLiteral("MultiCup module=Undefined,Cup Drop module=Undefined,Cup Claw module=Motor Blocked,"
                           "Cup Columns module=Undefined,Cup Block Columns module=Undefined"));
        QVERIFY(root->property("clawBlocked").toBool());
        QCOMPARE(
            root->property("cupTypes").toString(), QStringLiteral("3:Tasse \"XL\" à café:1200:true,4:Mug:80:false"));
        QCOMPARE(root->property("columns").toString(),
            QStringLiteral("1[Tasse \"XL\" à café]1== 2>=1 3-- 4-- 5--,2[-]1-- 2== 3-- 4-- 5--"));
        QCOMPARE(root->property("version").toString(), QStringLiteral("3.5A"));
        QVERIFY(root->property("anyColumn").toBool());
        QCOMPARE(root->property("maxGripper").toInt(), 3600);
        QCOMPARE(root->property("doorEnabled").toBool(), machine->deliveryAreaDoorDeviceManager()->enabled());
        root.reset();
        engine.collectGarbage();
    }
    manager->setColumns({});
    manager->setCupTypes({});
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

ZT_GUI_TEST_MAIN(TestMachineDevicesQml)
#include "tst_machinedevicesqml.moc"
