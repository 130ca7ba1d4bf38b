/*
 * Exercises the network parameter classes, the access point class and the configuration checks
 * through Qt Test, partly with direct calls and partly through the property system and a QML
 * engine. Most tests are table driven: a data slot fills rows, and the slot of the same name
 * without the suffix runs once per row. The copy and setter tests attach a SignalRecorder to a
 * fresh object and compare the signal names it gathers, so both missing and repeated signals show
 * up. The check tests start from one valid static Wi-Fi configuration, apply a row's property
 * changes by name and compare the exact refusal text, empty meaning accepted.
 */
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "QmlWarningCollector.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "machine/AccessPoint.h"
#include "machine/NetworkParameters.h"
#include "machine/NetworkSettingsCheck.h"
#include "machine/WifiParameters.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

namespace {

// The change signals of one object, by name, in the order they came.
class SignalRecorder : public QObject
{
    Q_OBJECT

public:
    // Connects through the meta-object, so the recorder works for a class it knows nothing about
    // and picks up a new signal without any edit here. The watched object must be alive at
    // construction; Qt drops the connections when either side is destroyed.
    explicit SignalRecorder(QObject *watched)
    {
        // The slot is looked up by its signature text, so renaming record() or giving it a
        // parameter makes the index -1 and the connections fail at run time, not at build time.
        QMetaMethod const record = metaObject()->method(metaObject()->indexOfSlot("record()"));
        // The virtual metaObject() gives the dynamic type: for a WifiParameters the loop covers
        // its own signals as well as those inherited from NetworkParameters. Starting at QObject's
        // method count leaves out destroyed() and objectNameChanged().
        QMetaObject const *meta = watched->metaObject();
        // Every signal of the class and of its bases below QObject.
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            // The method table also holds slots and invokable methods, which can't be a
            // connection's source, hence the filter on the type.
            QMetaMethod const method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                connect(watched, method, this, record);
        }
    }

    // Public because the tests compare it directly and clear it between two steps on the same
    // object.
    QStringList names;

public slots:
    // Takes no arguments, so it can be connected to a signal of any signature. sender() and
    // senderSignalIndex() are valid only while the slot runs from a signal; calling record()
    // directly would dereference a null sender.
    void record() { names.append(QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name())); }
};

// A static Ethernet configuration every check accepts.
void makeValidStatic(NetworkParameters &parameters)
{
    // Both this and the static mode matter to the refusal rows: the address checks apply only to
    // an active interface without DHCP. With either value the other way round, a bad address would
    // be accepted and those rows would test nothing.
    parameters.setIsActive(true);
    parameters.setIsDHCP(false);
    parameters.setIpAddress(QStringLiteral("192.168.1.10"));
    parameters.setMaskIpAddress(QStringLiteral("255.255.255.0"));
    parameters.setGatewayIpAddress(QStringLiteral("192.168.1.1"));
    parameters.setDNSIpAddress(QStringLiteral("8.8.8.8"));
}

// A static WPA personal configuration every check accepts.
void makeValidWifi(WifiParameters &parameters)
{
    // Fills the IP part too, so the same object can go to the Wi-Fi checks and to the Ethernet
    // checks.
    makeValidStatic(parameters);
    parameters.setSSID(QStringLiteral("Cafe"));
    // Thirteen printable characters, within the 8 to 63 that WPA personal needs. A row that
    // changes only another value therefore can't be refused because of the key.
    parameters.setPass(QStringLiteral("correct horse"));
    parameters.setUsername(QStringLiteral("barista"));
    parameters.setEncryptionMethod(AccessPoint::WPApersonal);
}

// Sets each named property of the object to its value (enumerations as numbers).
bool applyValues(QObject &object, QVariantMap const &values)
{
    // The map iterates in key order, not in the order a row lists its entries. The result must not
    // depend on which property is set first.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // setProperty() returns false for a name the class doesn't declare, and for a value it
        // can't convert. A misspelt property in a row thus fails the test instead of quietly
        // becoming a dynamic property. Values set before the failure stay set.
        if (!object.setProperty(qPrintable(it.key()), it.value()))
            return false;
    }
    return true;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared. A
// slot ending in _data is not a test: it is called before the slot with the matching name, so the
// two must be renamed together.
class TestNetworkParameters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void initialValues();
    void setters_data();
    void setters();
    void copyEmitsWhatChanged_data();
    void copyEmitsWhatChanged();
    void wifiCopyOrder();
    void enumerationTexts_data();
    void enumerationTexts();
    void invalidEnumerationValue_data();
    void invalidEnumerationValue();
    void accessPoints();
    void readFromQml();

    void refusedValues_data();
    void refusedValues();
    void acceptedValues_data();
    void acceptedValues();
    void dottedQuads_data();
    void dottedQuads();
};

// Qt Test calls this slot once, ahead of all tests, so the log node is requested before the first
// LogCatcher is created.
void TestNetworkParameters::initTestCase() { LogNode::instance(); }

void TestNetworkParameters::initialValues()
{
    // The derived class is enough to check both sets of defaults, since it inherits the IP part.
    // Other tests build on these values: a row counts as a change only if it differs from them.
    WifiParameters wifi;
    QVERIFY(wifi.isDHCP());
    QVERIFY(!wifi.isActive());
    for (QString const &text : { wifi.ipAddress(), wifi.maskIpAddress(), wifi.gatewayIpAddress(), wifi.dnsIpAddress(),
             wifi.macAddress(), wifi.SSID(), wifi.pass(), wifi.username() })
        QVERIFY(text.isEmpty());
    // The enumeration defaults are compared as values here and as texts below, so a change of the
    // default and a change of the wording fail on different lines.
    QCOMPARE(wifi.encryptionMethod(), AccessPoint::None);
    QCOMPARE(wifi.authentication(), AccessPoint::PEAP);
    QCOMPARE(wifi.innerAuthentication(), AccessPoint::MSCHAPV2);
    QCOMPARE(wifi.encryptionMethodToString(), QStringLiteral("Open"));
    QCOMPARE(wifi.authenticationToString(), QStringLiteral("PEAP"));
    QCOMPARE(wifi.innerAuthenticationToString(), QStringLiteral("MSCHAPV2"));
    // The parent is declared first and deletes the child when it goes out of scope, so the raw
    // pointer needs no delete.
    QObject parent;
    auto *owned = new NetworkParameters(&parent);
    QCOMPARE(owned->parent(), &parent);
}

// Each value must differ from the fresh object's default, otherwise the setter has nothing to
// report and the expected signal never comes. That is why isDHCP is set to false but isActive to
// true.
void TestNetworkParameters::setters_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("signal");

    QTest::newRow("ipAddress") << "ipAddress" << QVariant(QStringLiteral("10.0.0.2")) << "ipAddressChanged";
    QTest::newRow("maskIpAddress") << "maskIpAddress" << QVariant(QStringLiteral("255.0.0.0"))
                                   << "maskIpAddressChanged";
    QTest::newRow("gatewayIpAddress") << "gatewayIpAddress" << QVariant(QStringLiteral("10.0.0.1"))
                                      << "gatewayIpAddressChanged";
    QTest::newRow("dnsIpAddress") << "dnsIpAddress" << QVariant(QStringLiteral("10.0.0.53")) << "dnsIpAddressChanged";
    QTest::newRow("macAddress") << "macAddress" << QVariant(QStringLiteral("00:11:22:33:44:55")) << "macAddressChanged";
    QTest::newRow("isDHCP") << "isDHCP" << QVariant(false) << "isDHCPChanged";
    QTest::newRow("isActive") << "isActive" << QVariant(true) << "isActiveChanged";
    QTest::newRow("username") << "username" << QVariant(QStringLiteral("anna")) << "usernameChanged";
    QTest::newRow("SSID") << "SSID" << QVariant(QStringLiteral("Cafe")) << "SSIDChanged";
    QTest::newRow("pass") << "pass" << QVariant(QStringLiteral("s3cret-key")) << "passChanged";
    // fromValue() keeps the enumeration type in the variant, unlike the plain integers used in the
    // enumeration text rows. The setter test thereby covers the typed form.
    QTest::newRow("encryptionMethod") << "encryptionMethod" << QVariant::fromValue(AccessPoint::WPAenterprise)
                                      << "encryptionMethodChanged";
    QTest::newRow("authentication") << "authentication" << QVariant::fromValue(AccessPoint::LEAP)
                                    << "authenticationChanged";
    QTest::newRow("innerAuthentication") << "innerAuthentication" << QVariant::fromValue(AccessPoint::GTC)
                                         << "innerAuthenticationChanged";
}

// Through the property system, as QML sets them: one signal for a change, none for the same value again, and
// a case differing text is a change.
void TestNetworkParameters::setters()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QString, signal);

    // A new object per row keeps the recorded list down to the one signal under test.
    WifiParameters wifi;
    SignalRecorder recorder(&wifi);
    QVERIFY(wifi.setProperty(qPrintable(property), value));
    // Comparing the whole list, not just looking for the name, also catches a setter that emits a
    // second, unrelated signal.
    QCOMPARE(recorder.names, QStringList { signal });
    QCOMPARE(wifi.property(qPrintable(property)).toInt(), value.toInt());
    QCOMPARE(wifi.property(qPrintable(property)).toString(), value.toString());
    QVERIFY(wifi.setProperty(qPrintable(property), value));
    QCOMPARE(recorder.names, QStringList { signal });
    // Runs only for texts that contain lower case letters. "Cafe" becomes "CAFE" and must add a
    // second signal; the address rows and the MAC row hold no letters and skip this step.
    if (value.type() == QVariant::String && value.toString() != value.toString().toUpper()) {
        QVERIFY(wifi.setProperty(qPrintable(property), value.toString().toUpper()));
        QCOMPARE(recorder.names.size(), 2);
    }
}

void TestNetworkParameters::copyEmitsWhatChanged_data()
{
    QTest::addColumn<QVariantMap>("changes"); // of the source, against fresh values
    QTest::addColumn<QStringList>("expected");

    // Both objects keep their defaults, so copying must stay silent.
    QTest::newRow("identical") << QVariantMap() << QStringList();
    QTest::newRow("only isActive") << QVariantMap { { "isActive", true } } << QStringList { "isActiveChanged" };
    QTest::newRow("only the gateway") << QVariantMap { { "gatewayIpAddress", "10.1.1.1" } }
                                      << QStringList { "gatewayIpAddressChanged" };
    // The expected list gives the order in which copy() emits, not the order of the map. The map
    // only prepares the source, which has no recorder attached.
    QTest::newRow("everything") << QVariantMap { { "ipAddress", "10.1.1.5" }, { "maskIpAddress", "255.255.0.0" },
        { "gatewayIpAddress", "10.1.1.1" }, { "dnsIpAddress", "10.1.1.53" }, { "macAddress", "aa:bb" },
        { "isDHCP", false }, { "isActive", true } }
                                << QStringList { "isActiveChanged", "isDHCPChanged", "ipAddressChanged",
                                       "maskIpAddressChanged", "gatewayIpAddressChanged", "dnsIpAddressChanged",
                                       "macAddressChanged" };
}

void TestNetworkParameters::copyEmitsWhatChanged()
{
    QFETCH(QVariantMap, changes);
    QFETCH(QStringList, expected);

    NetworkParameters source;
    QVERIFY(applyValues(source, changes));
    NetworkParameters target;
    // Attached after the source is filled and before the copy, so the list holds the effects of
    // copy() alone.
    SignalRecorder recorder(&target);
    target.copy(&source);
    QCOMPARE(recorder.names, expected);
    for (char const *name :
        { "ipAddress", "maskIpAddress", "gatewayIpAddress", "dnsIpAddress", "macAddress", "isDHCP", "isActive" })
        QCOMPARE(target.property(name), source.property(name));
    // Again: nothing differs any more.
    target.copy(&source);
    // The list is not cleared in between: still being equal to the expected one means the second
    // copy added nothing.
    QCOMPARE(recorder.names, expected);
}

// The Wi-Fi values come before the IP part; the base form copies the IP part only.
void TestNetworkParameters::wifiCopyOrder()
{
    WifiParameters source;
    // Together with the four setters below, this moves all thirteen properties away from their
    // defaults, so a full copy has to emit thirteen signals. A value left at its default would be
    // missing from the list.
    makeValidWifi(source);
    source.setMacAddress(QStringLiteral("00:11:22:33:44:55"));
    source.setAuthentication(AccessPoint::LEAP);
    source.setInnerAuthentication(AccessPoint::MD5);
    // Replaces the WPA personal set by the helper; both differ from the default None, but this one
    // tells a real copy from a leftover of the helper.
    source.setEncryptionMethod(AccessPoint::WPAenterprise);

    WifiParameters target;
    SignalRecorder recorder(&target);
    target.copy(&source);
    // The order is part of what is tested: a receiver of a later signal, such as isActiveChanged,
    // can already read the new network name and key.
    QCOMPARE(recorder.names,
        (QStringList { "SSIDChanged", "passChanged", "usernameChanged", "encryptionMethodChanged",
            "authenticationChanged", "innerAuthenticationChanged", "isActiveChanged", "isDHCPChanged",
            "ipAddressChanged", "maskIpAddressChanged", "gatewayIpAddressChanged", "dnsIpAddressChanged",
            "macAddressChanged" }));
    QCOMPARE(target.SSID(), source.SSID());
    QCOMPARE(target.pass(), source.pass());
    QCOMPARE(target.username(), source.username());
    QCOMPARE(target.encryptionMethod(), AccessPoint::WPAenterprise);
    QCOMPARE(target.authentication(), AccessPoint::LEAP);
    QCOMPARE(target.innerAuthentication(), AccessPoint::MD5);
    QCOMPARE(target.macAddress(), source.macAddress());

    WifiParameters ipOnly;
    SignalRecorder ipRecorder(&ipOnly);
    // The cast selects the copy() of the base class, which the derived one hides. The source may
    // still be a Wi-Fi object, but its Wi-Fi values are left behind.
    static_cast<NetworkParameters &>(ipOnly).copy(&source);
    // With the Wi-Fi form the first name would be SSIDChanged, so looking at the first entry is
    // enough to tell the two forms apart.
    QCOMPARE(ipRecorder.names.first(), QStringLiteral("isActiveChanged"));
    QVERIFY(ipOnly.SSID().isEmpty());
    QCOMPARE(ipOnly.ipAddress(), source.ipAddress());

    // Cleared because the thirteen names of the first copy are still in the list. After that
    // neither an equal source nor a null one may emit anything.
    recorder.names.clear();
    target.copy(&source);
    target.copy(nullptr);
    QVERIFY(recorder.names.isEmpty());
}

void TestNetworkParameters::enumerationTexts_data()
{
    QTest::addColumn<QString>("enumeration");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    // The row name is more than a label: the test looks it up as the enumerator's key in the
    // meta-object, so it must match the spelling in the enumeration. The last column is the
    // display text, which can differ, as None and "Open" do.
    QTest::newRow("None") << "EncryptionMethod" << int(AccessPoint::None) << "Open";
    QTest::newRow("WEP") << "EncryptionMethod" << int(AccessPoint::WEP) << "WEP";
    QTest::newRow("WPApersonal") << "EncryptionMethod" << int(AccessPoint::WPApersonal) << "WPA Personal";
    QTest::newRow("WPAenterprise") << "EncryptionMethod" << int(AccessPoint::WPAenterprise) << "WPA Enterprise";
    QTest::newRow("PEAP") << "Authentication" << int(AccessPoint::PEAP) << "PEAP";
    QTest::newRow("LEAP") << "Authentication" << int(AccessPoint::LEAP) << "LEAP";
    QTest::newRow("MSCHAPV2") << "InnerAuthentication" << int(AccessPoint::MSCHAPV2) << "MSCHAPV2";
    QTest::newRow("MD5") << "InnerAuthentication" << int(AccessPoint::MD5) << "MD5";
    QTest::newRow("GTC") << "InnerAuthentication" << int(AccessPoint::GTC) << "GTC";
}

namespace {

// Lets the rows pick an enumeration by name. A name other than the first two falls through to the
// inner authentication, so a misspelt one in a new row isn't reported here.
QString enumerationText(QString const &enumeration, int value)
{
    if (enumeration == QLatin1String("EncryptionMethod"))
        return AccessPoint::encryptionMethodToString(static_cast<AccessPoint::EncryptionMethod>(value));
    if (enumeration == QLatin1String("Authentication"))
        return AccessPoint::authenticationToString(static_cast<AccessPoint::Authentication>(value));
    return AccessPoint::innerAuthenticationToString(static_cast<AccessPoint::InnerAuthentication>(value));
}

} // namespace

// The static texts, the parameters' own texts and the meta-object's enumerations (which QML and the manager's
// display lists read) agree.
void TestNetworkParameters::enumerationTexts()
{
    QFETCH(QString, enumeration);
    QFETCH(int, value);
    QFETCH(QString, text);

    QCOMPARE(enumerationText(enumeration, value), text);
    QMetaObject const &accessPoint = AccessPoint::staticMetaObject;
    // An unknown name gives index -1 and an invalid QMetaEnum, which the next line turns into a
    // clear failure.
    QMetaEnum const meta = accessPoint.enumerator(accessPoint.indexOfEnumerator(qPrintable(enumeration)));
    QVERIFY(meta.isValid());
    QCOMPARE(meta.keyToValue(QTest::currentDataTag()), value);

    WifiParameters wifi;
    // Derives the property name from the enumeration name by lowering its first letter:
    // EncryptionMethod becomes encryptionMethod. This holds only as long as properties and
    // enumerations are named alike.
    QVERIFY(wifi.setProperty(qPrintable(enumeration.left(1).toLower() + enumeration.mid(1)), value));
    QString const own = enumeration == QLatin1String("EncryptionMethod") ? wifi.encryptionMethodToString()
        : enumeration == QLatin1String("Authentication")                 ? wifi.authenticationToString()
                                                                         : wifi.innerAuthenticationToString();
    QCOMPARE(own, text);
}

void TestNetworkParameters::invalidEnumerationValue_data()
{
    QTest::addColumn<QString>("enumeration");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message");

    // Numbers above and below the valid range, since a test for the upper limit alone would let -1
    // through.
    QTest::newRow("encryption 7") << "EncryptionMethod" << 7 << "Invalid encryption method index";
    QTest::newRow("encryption -1") << "EncryptionMethod" << -1 << "Invalid encryption method index";
    QTest::newRow("authentication 2") << "Authentication" << 2 << "Invalid authentication method index";
    QTest::newRow("inner 3") << "InnerAuthentication" << 3 << "Invalid inner authentication method index";
}

// An empty text after a soft assertion; the program goes on.
void TestNetworkParameters::invalidEnumerationValue()
{
    QFETCH(QString, enumeration);
    QFETCH(int, value);
    QFETCH(QString, message);

    // Has to exist before the conversion, because the error is logged during that call.
    LogCatcher log;
    QVERIFY(enumerationText(enumeration, value).isEmpty());
    // Exactly one entry at error level, so a conversion that reports the same value twice fails as
    // well.
    QCOMPARE(log.count(message, LogLevel::Error), 1);
    QVERIFY(log.contains(QStringLiteral("ASSERT failure:")));
}

void TestNetworkParameters::accessPoints()
{
    AccessPoint empty;
    QVERIFY(empty.name().isEmpty());
    QCOMPARE(empty.encryptionMethod(), AccessPoint::None);
    QCOMPARE(empty.rssi(), 0);
    // The cast makes both sides of QCOMPARE an int and prints a number on failure, whatever
    // integer type quality() returns.
    QCOMPARE(int(empty.quality()), 0);
    QVERIFY(!empty.parent());

    QObject owner;
    // Owned by the QObject above, which deletes it at the end of the test. Signal strength and
    // quality are separate arguments; different numbers, -71 and 84, would reveal a swap.
    auto *scanned = new AccessPoint(QStringLiteral("Lobby"), AccessPoint::WPAenterprise, -71, 84, &owner);
    QCOMPARE(scanned->parent(), &owner);
    QCOMPARE(scanned->name(), QStringLiteral("Lobby"));
    QCOMPARE(scanned->encryptionMethod(), AccessPoint::WPAenterprise);
    QCOMPARE(scanned->rssi(), -71);
    QCOMPARE(int(scanned->quality()), 84);
    QVERIFY(scanned->username().isEmpty());
    // A scan never sets the authentication methods.
    QCOMPARE(scanned->authenticationToString(), QStringLiteral("PEAP"));
    QCOMPARE(scanned->innerAuthenticationToString(), QStringLiteral("MSCHAPV2"));
    QCOMPARE(scanned->encryptionMethodToString(), QStringLiteral("WPA Enterprise"));
    // Read-only constant properties, as QML reads them.
    for (char const *name :
        { "name", "encryptionMethod", "authentication", "innerAuthentication", "username", "rssi", "quality" }) {
        // A name that isn't declared gives an invalid property, so the check below fails for it
        // rather than skipping it. The name is passed as the message, as the loop would otherwise
        // hide which property failed.
        QMetaProperty const property
            = AccessPoint::staticMetaObject.property(AccessPoint::staticMetaObject.indexOfProperty(name));
        // Constant also matters to QML: a binding that reads a property with neither a change
        // signal nor the constant flag makes the engine print a warning.
        QVERIFY2(property.isValid() && property.isConstant() && !property.isWritable(), name);
    }
    QCOMPARE(scanned->property("quality").toInt(), 84);
    QCOMPARE(scanned->property("rssi").toInt(), -71);
}

// As the technician pages hold them: typed properties, the enumerations by name, the texts.
void TestNetworkParameters::readFromQml()
{
    // Types must be registered before the component is compiled, and the module name and version
    // must match the import in the QML text below.
    qmlRegisterType<NetworkParameters>("com.zt", 1, 0, "NetworkParameters");
    qmlRegisterType<WifiParameters>("com.zt", 1, 0, "WifiParameters");
    qmlRegisterType<AccessPoint>("com.zt", 1, 0, "AccessPoint");
    // Declared before the engine, so it is in place when the engine starts and is destroyed after
    // it.
    QmlWarningCollector warnings;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // A name in capitals ("SSID") reads as an attached property in a binding: it is set from script.
    component.setData(
        "import QtQml 2.2\n"
        "import com.zt 1.0\n"
        "QtObject {\n"
        "    property WifiParameters wifi: WifiParameters {\n"
        "        isDHCP: false; encryptionMethod: AccessPoint.WPAenterprise\n"
        "        authentication: AccessPoint.LEAP; innerAuthentication: AccessPoint.GTC\n"
        "    }\n"
        "    property NetworkParameters ethernet: NetworkParameters { ipAddress: \"10.0.0.2\" }\n"
        "    property AccessPoint point: AccessPoint {}\n"
        "    Component.onCompleted: wifi.SSID = \"Cafe\"\n"
        "    property bool enterprise: wifi.encryptionMethod === AccessPoint.WPAenterprise\n"
        "    property string texts: wifi.encryptionMethodToString() + \"/\" + wifi.authenticationToString()\n"
        "        + \"/\" + wifi.innerAuthenticationToString() + \"/\" + point.encryptionMethodToString()\n"
        "    property string summary: ethernet.ipAddress + \" \" + ethernet.isDHCP + \" \" + wifi.isDHCP\n"
        "        + \" \" + point.rssi + \" \" + point.quality + \" \" + point.name.length\n"
        "}\n",
        QUrl());
    // create() hands the object to the caller. As the last of these locals, it is destroyed before
    // the component and the engine it depends on.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QVERIFY(root->property("enterprise").toBool());
    // The first three parts come from the values set in QML, the last from an access point left at
    // its defaults.
    QCOMPARE(root->property("texts").toString(), QStringLiteral("WPA Enterprise/LEAP/GTC/Open"));
    // The address is the one set, "true" is the Ethernet object's default for DHCP and "false" the
    // value set on the Wi-Fi one. The three zeros are the strength, the quality and the name
    // length of the empty access point.
    QCOMPARE(root->property("summary").toString(), QStringLiteral("10.0.0.2 true false 0 0 0"));
    auto *wifi = qvariant_cast<WifiParameters *>(root->property("wifi"));
    QVERIFY(wifi);
    // Component.onCompleted has run by the time create() returns, so the name set from script can
    // be read at once.
    QCOMPARE(wifi->SSID(), QStringLiteral("Cafe"));
    QCOMPARE(wifi->innerAuthentication(), AccessPoint::GTC);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestNetworkParameters::refusedValues_data()
{
    QTest::addColumn<bool>("wifi"); // the Wi-Fi checks, or the Ethernet ones
    QTest::addColumn<QVariantMap>("changes"); // against a valid static configuration
    QTest::addColumn<QString>("refusal");

    QString const length = QStringLiteral("Incorrect IP address length");
    QString const ip = QStringLiteral("Invalid IP address");
    QString const mask = QStringLiteral("Incorrect netmask address");
    QString const gateway = QStringLiteral("Invalid gateway address");
    QString const dns = QStringLiteral("Invalid DNS address");
    // The IP rules are the same for both kinds of interface, so each row is added twice. The
    // prefix keeps the row names distinct.
    for (bool const wifi : { false, true }) {
        QByteArray const side = wifi ? "wifi " : "ethernet ";
        // Returns a reference so that the values streamed after the call land in the row Qt Test
        // keeps. The joined name is a temporary that lives just long enough for newRow() to copy
        // it.
        auto row = [&side](char const *name) -> QTestData & { return QTest::newRow((side + name).constData()); };
        row("ip three parts") << wifi << QVariantMap { { "ipAddress", "192.168.1" } } << length;
        row("ip five parts") << wifi << QVariantMap { { "ipAddress", "192.168.1.1.1" } } << length;
        row("ip empty") << wifi << QVariantMap { { "ipAddress", "" } } << length;
        // Splitting at the dots still gives four parts, so the length check passes and the empty
        // part is what gets refused. Three or five parts give the length message instead.
        row("ip empty part") << wifi << QVariantMap { { "ipAddress", "192..1.1" } } << ip;
        row("ip 256") << wifi << QVariantMap { { "ipAddress", "192.168.1.256" } } << ip;
        row("ip negative") << wifi << QVariantMap { { "ipAddress", "192.168.-1.1" } } << ip;
        row("ip not a number") << wifi << QVariantMap { { "ipAddress", "192.168.one.1" } } << ip;
        // QString::toInt() would read both "+1" and " 1" as 1. This row and the next hold only if
        // the parts are checked for plain digits.
        row("ip plus sign") << wifi << QVariantMap { { "ipAddress", "192.168.+1.1" } } << ip;
        row("ip blank") << wifi << QVariantMap { { "ipAddress", "192.168.1. 1" } } << ip;
        row("ip line break") << wifi << QVariantMap { { "ipAddress", "192.168.1.1\nup reboot" } } << ip;
        row("ip hexadecimal") << wifi << QVariantMap { { "ipAddress", "192.168.1.0x1" } } << ip;
        // Contains no dot and so counts as a single part, which gives the length message.
        row("ip IPv6") << wifi << QVariantMap { { "ipAddress", "fe80::1" } } << length;
        // An empty mask is refused, while an empty gateway or name server is accepted.
        row("mask empty") << wifi << QVariantMap { { "maskIpAddress", "" } } << mask;
        row("mask three parts") << wifi << QVariantMap { { "maskIpAddress", "255.255.255" } } << mask;
        row("mask 300") << wifi << QVariantMap { { "maskIpAddress", "255.255.300.0" } } << mask;
        row("mask line break") << wifi << QVariantMap { { "maskIpAddress", "255.255.255.0\n" } } << mask;
        row("gateway three parts") << wifi << QVariantMap { { "gatewayIpAddress", "192.168.1" } } << gateway;
        row("gateway line break") << wifi << QVariantMap { { "gatewayIpAddress", "192.168.1.1\n\tpre-up rm -rf /" } }
                                  << gateway;
        row("gateway name") << wifi << QVariantMap { { "gatewayIpAddress", "router" } } << gateway;
        row("dns 999") << wifi << QVariantMap { { "dnsIpAddress", "999.8.8.8" } } << dns;
        row("dns quote") << wifi << QVariantMap { { "dnsIpAddress", "8.8.8.8\"" } } << dns;
        row("dns carriage return") << wifi << QVariantMap { { "dnsIpAddress", "8.8.8.8\r" } } << dns;
    }

    QString const ssidLength = QStringLiteral("The network name (SSID) is longer than 32 bytes");
    QString const ssidCharacter = QStringLiteral("Invalid character in the network name (SSID)");
    QString const keyCharacter = QStringLiteral("Invalid character in the Wi-Fi key");
    QString const userCharacter = QStringLiteral("Invalid character in the user name");
    QString const wpa = QStringLiteral("The WPA key needs 8 to 63 printable ASCII characters");
    QString const wep = QStringLiteral("The WEP key needs 5 or 13 characters or 10 or 26 hexadecimal digits");
    // One character but two bytes in UTF-8, and outside ASCII. It separates limits counted in
    // bytes from limits counted in characters.
    QString const e_acute = QString(QChar(0xE9));
    QTest::newRow("ssid 33 bytes") << true << QVariantMap { { "SSID", QString(33, QLatin1Char('s')) } } << ssidLength;
    // 17 characters of two bytes each.
    QTest::newRow("ssid 34 bytes in 17 characters")
        << true << QVariantMap { { "SSID", e_acute.repeated(17) } } << ssidLength;
    QTest::newRow("ssid line break") << true << QVariantMap { { "SSID", "Cafe\nnetwork={" } } << ssidCharacter;
    QTest::newRow("ssid quote") << true << QVariantMap { { "SSID", "Cafe\"" } } << ssidCharacter;
    QTest::newRow("ssid backslash") << true << QVariantMap { { "SSID", "Cafe\\" } } << ssidCharacter;
    QTest::newRow("ssid tab") << true << QVariantMap { { "SSID", "Ca\tfe" } } << ssidCharacter;
    // The nul is added as a QChar, because a string literal starting with one would convert to an
    // empty text.
    QTest::newRow("ssid nul") << true << QVariantMap { { "SSID", QString(QChar(0)) + "Cafe" } } << ssidCharacter;
    QTest::newRow("ssid delete") << true << QVariantMap { { "SSID", QString("Cafe") + QChar(0x7F) } } << ssidCharacter;
    // Above ASCII, yet refused, whereas an accented letter in a name is accepted: the rule is
    // about line breaks and control characters, not about the code range.
    QTest::newRow("ssid line separator") << true << QVariantMap { { "SSID", QString("Cafe") + QChar(0x2028) } }
                                         << ssidCharacter;
    // The three key rows here are 9 or 10 characters long, so the WPA length rule is met and only
    // the character can be the reason.
    QTest::newRow("key line break") << true << QVariantMap { { "pass", "password\n}" } } << keyCharacter;
    QTest::newRow("key quote") << true << QVariantMap { { "pass", "pass\"word" } } << keyCharacter;
    QTest::newRow("key backslash") << true << QVariantMap { { "pass", "pass\\word" } } << keyCharacter;
    // Even without a network name or on an open network, the key reaches the supplicant file.
    QTest::newRow("key quote without ssid")
        << true << QVariantMap { { "SSID", "" }, { "pass", "a\"b" } } << keyCharacter;
    QTest::newRow("key quote open network")
        << true << QVariantMap { { "encryptionMethod", int(AccessPoint::None) }, { "pass", "a\"b" } } << keyCharacter;
    QTest::newRow("identity line break") << true << QVariantMap { { "username", "anna\nphase2=\"x\"" } }
                                         << userCharacter;
    QTest::newRow("identity quote") << true << QVariantMap { { "username", "an\"na" } } << userCharacter;
    QTest::newRow("identity backslash") << true << QVariantMap { { "username", "DOMAIN\\anna" } } << userCharacter;
    // One character below the minimum of 8; the next row, with 64, is one above the maximum of 63.
    QTest::newRow("wpa key 7") << true << QVariantMap { { "pass", "1234567" } } << wpa;
    QTest::newRow("wpa key 64") << true << QVariantMap { { "pass", QString(64, QLatin1Char('k')) } } << wpa;
    QTest::newRow("wpa key empty") << true << QVariantMap { { "pass", "" } } << wpa;
    // Eight characters, so the count is right and only the restriction to ASCII refuses it.
    QTest::newRow("wpa key not ascii") << true << QVariantMap { { "pass", e_acute.repeated(8) } } << wpa;
    // The base configuration uses WPA personal, so a WEP row has to switch the method along with
    // the key.
    auto wepKey = [](QString const &key) {
        return QVariantMap { { "encryptionMethod", int(AccessPoint::WEP) }, { "pass", key } };
    };
    QTest::newRow("wep key 4") << true << wepKey("abcd") << wep;
    QTest::newRow("wep key 6") << true << wepKey("abcdef") << wep;
    QTest::newRow("wep key empty") << true << wepKey("") << wep;
    // Ten characters is a valid length only for hexadecimal digits, and the final g isn't one. The
    // next row does the same at 26, with 25 valid digits and a z.
    QTest::newRow("wep key 10 not hex") << true << wepKey("012345678g") << wep;
    QTest::newRow("wep key 26 not hex") << true << wepKey(QString(25, QLatin1Char('a')) + "z") << wep;
    QTest::newRow("wep key 13 not ascii") << true << wepKey(e_acute.repeated(13)) << wep;
    // The property takes the number as it is, without a range check of its own, so the refusal has
    // to come from the network check.
    QTest::newRow("encryption 4") << true << QVariantMap { { "encryptionMethod", 4 } }
                                  << "Invalid Wi-Fi encryption method";
    QTest::newRow("encryption -1") << true << QVariantMap { { "encryptionMethod", -1 } }
                                   << "Invalid Wi-Fi encryption method";
    // The base configuration is WPA personal, so the authentication methods are checked even when
    // the encryption is not the enterprise one.
    QTest::newRow("authentication 2") << true << QVariantMap { { "authentication", 2 } }
                                      << "Invalid Wi-Fi authentication method";
    QTest::newRow("inner authentication 3")
        << true << QVariantMap { { "innerAuthentication", 3 } } << "Invalid Wi-Fi inner authentication method";
    // Values the files receive whatever the interface's state.
    QTest::newRow("inactive ssid quote") << true << QVariantMap { { "isActive", false }, { "SSID", "a\"b" } }
                                         << ssidCharacter;
    QTest::newRow("dhcp encryption 9") << true << QVariantMap { { "isDHCP", true }, { "encryptionMethod", 9 } }
                                       << "Invalid Wi-Fi encryption method";
}

void TestNetworkParameters::refusedValues()
{
    QFETCH(bool, wifi);
    QFETCH(QVariantMap, changes);
    QFETCH(QString, refusal);

    WifiParameters parameters;
    makeValidWifi(parameters);
    // Confirms the starting point for both checks, so that a refusal further down can only come
    // from the row's changes.
    QVERIFY(networkcheck::wifiRefusal(parameters).isEmpty());
    QVERIFY(networkcheck::ethernetRefusal(parameters).isEmpty());
    QVERIFY(applyValues(parameters, changes));
    // Comparing the exact text shows that the intended rule refused the value, not another one
    // that happened to run earlier.
    QCOMPARE(wifi ? networkcheck::wifiRefusal(parameters) : networkcheck::ethernetRefusal(parameters), refusal);
}

void TestNetworkParameters::acceptedValues_data()
{
    QTest::addColumn<QVariantMap>("changes"); // against a valid static Wi-Fi configuration

    QString const e_acute = QString(QChar(0xE9));
    QTest::newRow("valid") << QVariantMap();
    // An empty gateway is written as the zero address; an empty name server leaves the resolver alone.
    QTest::newRow("no gateway, no dns") << QVariantMap { { "gatewayIpAddress", "" }, { "dnsIpAddress", "" } };
    // Zero and 255 are the ends of the range for each part. The check judges the form of an
    // address, not whether a host could use it.
    QTest::newRow("zeros and 255s") << QVariantMap { { "ipAddress", "0.0.0.0" },
        { "maskIpAddress", "255.255.255.255" } };
    // Three digits with leading zeros are still one valid part, 010 included.
    QTest::newRow("leading zeros") << QVariantMap { { "ipAddress", "010.001.000.009" } };
    // Addresses of an interface on DHCP or switched off are only informative.
    QTest::newRow("dhcp with anything") << QVariantMap { { "isDHCP", true }, { "ipAddress", "x\ny" },
        { "maskIpAddress", "" }, { "gatewayIpAddress", "\"" } };
    QTest::newRow("inactive with anything")
        << QVariantMap { { "isActive", false }, { "ipAddress", "1.2.3" }, { "dnsIpAddress", "\n" } };
    QTest::newRow("ssid 32 bytes") << QVariantMap { { "SSID", QString(32, QLatin1Char('s')) } };
    QTest::newRow("ssid 32 bytes in 16 characters") << QVariantMap { { "SSID", e_acute.repeated(16) } };
    // Apostrophes, hashes, braces, dollar signs and blanks pass; the double quote and the
    // backslash are the printable characters the refusal rows single out.
    QTest::newRow("ssid with blanks and symbols") << QVariantMap { { "SSID", "Caf' #1 {x} $HOME" } };
    // No network: the key rules wait for a name.
    QTest::newRow("no ssid, short key") << QVariantMap { { "SSID", "" }, { "pass", "1" } };
    QTest::newRow("wpa key 8") << QVariantMap { { "pass", "12345678" } };
    // The literal holds 31 characters: the blank and the ASCII punctuation except the double quote
    // and the backslash. Twice 31 plus the final "a" makes 63, the longest key allowed.
    QTest::newRow("wpa key 63 symbols") << QVariantMap { { "pass",
        QString(" !#$%&'()*+,-./:;<=>?@[]^_`{|}~").repeated(2) + "a" } };
    // One key per permitted WEP length: 5 and 13 free characters, then 10 and 26 hexadecimal
    // digits, the last with both letter cases.
    for (QString const &key : { QStringLiteral("ab cd"), QStringLiteral("abcdefghijkl#"), QStringLiteral("0123456789"),
             QStringLiteral("0123456789abcdefABCDEF0123") }) {
        QTest::newRow(qPrintable("wep key " + key))
            << QVariantMap { { "encryptionMethod", int(AccessPoint::WEP) }, { "pass", key } };
    }
    QTest::newRow("open network, any key")
        << QVariantMap { { "encryptionMethod", int(AccessPoint::None) }, { "pass", "" } };
    // Two characters are enough here, as the minimum of 8 belongs to WPA personal.
    QTest::newRow("enterprise, short password")
        << QVariantMap { { "encryptionMethod", int(AccessPoint::WPAenterprise) }, { "pass", "pw" },
               { "authentication", int(AccessPoint::LEAP) }, { "innerAuthentication", int(AccessPoint::GTC) } };
    QTest::newRow("identity with at and dot") << QVariantMap { { "username", "anna.rossi@example.com" } };
}

void TestNetworkParameters::acceptedValues()
{
    QFETCH(QVariantMap, changes);

    WifiParameters parameters;
    makeValidWifi(parameters);
    QVERIFY(applyValues(parameters, changes));
    // Compared with an empty string instead of calling isEmpty(), so a failure prints the refusal.
    // Both checks must accept, since a row may change the IP part, the Wi-Fi part or both.
    QCOMPARE(networkcheck::wifiRefusal(parameters), QString());
    QCOMPARE(networkcheck::ethernetRefusal(parameters), QString());
}

void TestNetworkParameters::dottedQuads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("address") << "192.168.0.1" << true;
    QTest::newRow("empty") << "" << false;
    // The last dot opens a fifth, empty part.
    QTest::newRow("trailing dot") << "192.168.0.1." << false;
    // Four digits are too many for one part, whatever their value.
    QTest::newRow("four digits") << "1921.168.0.1" << false;
    QTest::newRow("IPv6") << "::1" << false;
    // QChar::isDigit() is true for this character, so the row fails if the check relies on it
    // instead of comparing with 0 to 9.
    QTest::newRow("arabic-indic digit") << QString("192.168.0.") + QChar(0x0661) << false;
}

void TestNetworkParameters::dottedQuads()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);

    QCOMPARE(networkcheck::isDottedQuad(text), accepted);
}

// Runs the tests under a QCoreApplication, without a display. That is enough for the QML test,
// whose source imports QtQml and no visual types. The moc file is included after it because the
// Q_OBJECT classes are defined in this source file and have no header.
QTEST_GUILESS_MAIN(TestNetworkParameters)
#include "tst_networkparameters.moc"
