/*
 * Drives the network manager from a small QML object and checks what its bindings and functions
 * see. A machine-only core on the board platform answers the Wi-Fi scan from a canned command
 * output, so the access points and their order are known in advance. The QML root is read through
 * its properties and driven by invoking its functions: first the unscanned state, then the scan,
 * then duplicates that are changed, applied and dropped. The engine lives in an inner scope, and
 * the collected warnings are judged only after it is gone.
 */
#include "GuiTestMain.h"
#include "LogLineCatcher.h"
#include "QmlWarningCollector.h"
#include "TestCoreEnvironment.h"

#include "coreenvironment/CoreEnvironment.h"
#include "guienvironment/GuiEnvironment.h"
#include "machine/Machine.h"
#include "machine/NetworkManager.h"

#include "HardwareEnvironment.h"
#include "TimerScale.h"

#include <QDir>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

#include <memory>

// The technician pages' view of the network manager: its lists, its scan and the duplicates it hands out,
// which belong to the engine from then on.
class TestNetworkManagerQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GuiEnvironment::registerQmlTypes(); }
    void readsManager();
};

void TestNetworkManagerQml::readsManager()
{
    // The project's log lines go to the log node, not to the warnings the QML run is judged by.
    LogLineCatcher log;
    CoreEnvironmentOptions options;
    options.platform = HardwareEnvironment::PlatformBoard;
    options.coreModules = CoreEnvironment::MachineModule;
    CoreEnvironmentFixture core(options);
    Machine *machine = core.environment()->machine();
    NetworkManager *network = machine->networkManager();
    // The manager may still be busy after the core is built; the working property further down is
    // expected to read false, so the case waits first.
    QTRY_VERIFY(!network->isWorking());
    machine->emulateSafetySwitch(true);
    QTRY_COMPARE(machine->connectivitySwitch()->driverState(), DriverScript::StateOn);
    // The output is in place before the QML scan asks for it. Quality becomes a percentage: 70/70
    // gives 100 and 35/70 gives 50. "Encryption key:off" reads as Open, while key on with WPA2 and
    // an 802.1x suite reads as WPA Enterprise; the checks after the scan spell out both results.
    core.system()->setOutput(QStringLiteral("iwlist wlan0 scan"),
        "wlan0     Scan completed :\n"
        "          Cell 01 - Address: 00:11:22:33:44:55\n"
        "                    Quality=70/70  Signal level=-40 dBm\n"
        "                    Encryption key:off\n"
        "                    ESSID:\"Bar\"\n"
        "          Cell 02 - Address: 00:11:22:33:44:56\n"
        "                    Quality=35/70  Signal level=-66 dBm\n"
        "                    Encryption key:on\n"
        "                    ESSID:\"Corp\"\n"
        "                    IE: IEEE 802.11i/WPA2 Version 1\n"
        "                    Authentication Suites (1) : 802.1x\n");
    // The stored SSID differs from the "Bar" the QML side applies later, so finding "Bar"
    // afterwards proves that the apply reached the manager's own parameters.
    network->wifiParameters()->setSSID(QStringLiteral("Shop"));
    // The apply writes the interfaces file: its folder is there, as on the board.
    QVERIFY(QDir().mkpath(core.root().path() + QStringLiteral("/system/etc/network")));

    // Built before the engine and outside its scope, so that warnings raised while the engine is
    // torn down are collected too.
    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("network"), network);
        QQmlComponent component(&engine);
        // The lists are joined into strings because plain strings are easy to compare from C++.
        // The properties are bindings: they follow the manager only through its change signals, so
        // a signal left out shows up as a stale value after the scan.
        component.setData(R"(
            import QtQml 2.12
            import com.zt 1.0
            QtObject {
                property int count: network.availableAPs.length
                property string names: {
                    var found = [];
                    for (var i = 0; i < network.availableAPs.length; ++i)
                        found.push(network.availableAPs[i].name + ":" + network.availableAPs[i].encryptionMethodToString()
                                   + ":" + network.availableAPs[i].rssi + ":" + network.availableAPs[i].quality);
                    return found.join(",");
                }
                property bool enterprise: count > 1 && network.availableAPs[1].encryptionMethod === AccessPoint.WPAenterprise
                property string encryptions: network.encryptionMethodList.join(",")
                property string authentications: network.authenticationList.join(",")
                property string innerAuthentications: network.innerAuthenticationList.join(",")
                property bool linked: network.wifiConnectionStatus === NetworkManager.Connected
                property bool strong: network.wifiSignalStrength === NetworkManager.High
                property bool working: network.isWorking
                property string error: network.lastError
                property NetworkParameters ethernet: null
                property WifiParameters wifi: null
                property bool applied: false
                function scan() { return network.scanWifiNetworks() }
                function takeDuplicates() {
                    ethernet = network.getEthernetParametersDuplicate()
                    wifi = network.getWifiParametersDuplicate()
                    wifi.SSID = "Bar"
                    applied = network.setWifiParameters(wifi, false)
                }
                function dropDuplicates() { ethernet = null; wifi = null }
            }
        )",
            QUrl(QStringLiteral("qrc:/networkmanager.qml")));
        // Declared after the engine and the component, so the root object is destroyed before both
        // of them.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("count").toInt(), 0);
        QCOMPARE(root->property("encryptions").toString(), QStringLiteral("Open,WEP,WPA Personal,WPA Enterprise"));
        QCOMPARE(root->property("authentications").toString(), QStringLiteral("PEAP,LEAP"));
        QCOMPARE(root->property("innerAuthentications").toString(), QStringLiteral("MSCHAPV2,MD5,GTC"));
        QCOMPARE(root->property("linked").toBool(), false);
        QCOMPARE(root->property("strong").toBool(), true);
        QCOMPARE(root->property("working").toBool(), false);

        // An untyped QML function returns a QVariant, so the return argument has to be declared as
        // one for the call to match.
        QVariant scanned;
        QVERIFY(QMetaObject::invokeMethod(root.get(), "scan", Q_RETURN_ARG(QVariant, scanned)));
        QVERIFY(scanned.toBool());
        QCOMPARE(root->property("count").toInt(), 2);
        QCOMPARE(root->property("names").toString(), QStringLiteral("Bar:Open:-40:100,Corp:WPA Enterprise:-66:50"));
        QCOMPARE(root->property("enterprise").toBool(), true);

        QVERIFY(QMetaObject::invokeMethod(root.get(), "takeDuplicates"));
        // These pointers own nothing and turn null when their object is destroyed, which is how
        // the end of each duplicate is observed below.
        QPointer<QObject> const ethernet = root->property("ethernet").value<QObject *>();
        QPointer<QObject> const wifi = root->property("wifi").value<QObject *>();
        QVERIFY(ethernet && wifi);
        QCOMPARE(QQmlEngine::objectOwnership(wifi), QQmlEngine::JavaScriptOwnership);
        QVERIFY(root->property("applied").toBool());
        // The apply copied the duplicate and left it to the engine.
        QCOMPARE(network->wifiParameters()->SSID(), QStringLiteral("Bar"));
        QVERIFY(wifi);
        // The two QML properties hold the duplicates. Once they are null the collector may take
        // the objects, and since the deletion can come later than the collection, the check polls.
        QVERIFY(QMetaObject::invokeMethod(root.get(), "dropDuplicates"));
        engine.collectGarbage();
        QTRY_VERIFY(!ethernet && !wifi);
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

ZT_GUI_TEST_MAIN(TestNetworkManagerQml)

#include "tst_networkmanagerqml.moc"
