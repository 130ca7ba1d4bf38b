/*
 * Follows the cloud property objects from their first values, through publication into the GUI's
 * root QML context, to their destruction. Qt Test runs the private slots in declaration order, and
 * that order matters here: the first test reads the shared instances before a report has filled
 * them, the third publishes them, and the QML texts after it rely on that. Reports enter as
 * signals or calls on connectivity accessors, land in the shared instances and are read back
 * through bindings of a QML item. The last test works on objects of its own, which it fills, spies
 * on and deletes.
 */
#include "BridgeTestEnvironment.h"
#include "QmlWarningCollector.h"

#include "bridge/ArdeaProperties.h"
#include "bridge/Bridge.h"
#include "bridge/NimbexProperties.h"
#include "bridge/OrbixProperties.h"
#include "bridge/TelevendProperties.h"
#include "guienvironment/GuiEnvironment.h"
#include "kio/connectivity/Nimbex.h"
#include "kio/connectivity/Orbix.h"
#include "kio/connectivity/Televend.h"

#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using bridge::qml::NimbexProperties;
using bridge::qml::OrbixProperties;
using bridge::qml::TelevendProperties;

// The cloud services' property objects as the process first makes them, and as QML sees them once the bridge
// has published them to the GUI's root context. Its own program: the objects must be fresh.
class TestBridgeQmlPublication : public QObject
{
    Q_OBJECT

private slots:
    // A failed check here makes Qt Test skip the test slots, so they can take the environment, the
    // machine database and the loaded group for granted.
    void initTestCase();
    void cleanupTestCase();

    // Has to stay the first test: reportsShowAtOnce writes a profile, credits and a device id into
    // the same shared instances, and nothing here sets them back.
    void initialValues();
    void instanceMadeOnce();
    // Later tests name Orbix, Televend and Nimbex in their QML. The names resolve because this
    // test has published them on the root context; run without it, those tests would find them
    // undefined.
    void publishedContextProperties();
    void reportsShowAtOnce();
    void orbixTypeIsUncreatable();
    void filledObjectsDestroyedSilently();

private:
    // Dereferences gGuiEnv unchecked, so it may be called only while the environment of
    // initTestCase is up.
    QQmlEngine *engine() const { return gGuiEnv->rootContext()->engine(); }
    // The component of the QML text; nullptr with its errors in errors.
    std::unique_ptr<QObject> create(QByteArray const &qml, QStringList *errors = nullptr);

    // Held by pointer so that it is built in initTestCase, where its error can be checked, and
    // released in cleanupTestCase instead of with the test object.
    std::unique_ptr<BridgeTestEnvironment> m_environment;
    // Parent of the accessors in reportsShowAtOnce. Their unique pointers delete them first, and a
    // destroyed QObject leaves its parent's child list, so no second delete follows.
    QObject m_parent;
};

void TestBridgeQmlPublication::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    // Where the Nimbex accessor stores what it is given: a refused store would put it back.
    QVERIFY(m_environment->openMachineDatabase());
    QVERIFY(m_environment->loadFirstGroup());
}

void TestBridgeQmlPublication::cleanupTestCase() { m_environment.reset(); }

// Compiles the text as a document of the given address and instantiates it in the root context,
// which is what lets the published names resolve. The result is nullptr when compiling fails, with
// the list filled, and also when create() yields no object, with the list untouched. The caller
// owns the object, which outlives the local component.
std::unique_ptr<QObject> TestBridgeQmlPublication::create(QByteArray const &qml, QStringList *errors)
{
    QQmlComponent component(engine());
    component.setData(qml, QUrl(QStringLiteral("qrc:/publication/Test.qml")));
    if (component.isError()) {
        if (errors) {
            // The description leaves out address and line, so tests match on the message alone.
            // Entries are appended: a caller that counts them has to pass an empty list.
            for (QQmlError const &error : component.errors())
                errors->append(error.description());
        }
        return nullptr;
    }
    return std::unique_ptr<QObject>(component.create(gGuiEnv->rootContext()));
}

void TestBridgeQmlPublication::initialValues()
{
    OrbixProperties const *const orbix = OrbixProperties::instance();
    // Without a parent, no object tree deletes the shared instance behind the pointers that QML
    // and the accessors use.
    QCOMPARE(orbix->parent(), nullptr);
    for (QString const &text :
        { orbix->libraryVersion(), orbix->protocolVersion(), orbix->profileName(), orbix->networkLog() })
        QCOMPARE(text, QStringLiteral("~~ unset ~~"));
    QVERIFY(orbix->profileUuid().isEmpty());
    QVERIFY(!orbix->active() && !orbix->networkAvailable());
    QVERIFY(orbix->creditsLastUpdate().isNull());
    // QCOMPARE wants both sides of the same type, hence the explicit quint64 zeros.
    QCOMPARE(orbix->creditsReal(), quint64(0));
    QCOMPARE(orbix->creditsProjection(), quint64(0));
    QCOMPARE(orbix->linesPerLogPage(), 100);
    QVERIFY(orbix->softwareUpdateAvailableList().isEmpty());
    QCOMPARE(orbix->applicationUpdateName(), QStringLiteral("Application update"));
    QCOMPARE(orbix->configGroupName(), QStringLiteral("Configuration group"));
    QCOMPARE(orbix->completeBackupName(), QStringLiteral("Complete backup"));
    QCOMPARE(orbix->uiUpdateName(), QStringLiteral("GUI update"));
    QVERIFY(!orbix->configGroupPending() && !orbix->softwareAvailable());

    TelevendProperties const *const televend = TelevendProperties::instance();
    QCOMPARE(televend->parent(), nullptr);
    for (QString const &version : { televend->localVamApiVersion(), televend->remoteVamApiVersion(),
             televend->localTamApiVersion(), televend->remoteTamApiVersion() })
        QCOMPARE(version, QStringLiteral("0.0.0"));
    QVERIFY(!televend->hasVamApiVersionMismatch() && !televend->hasTamApiVersionMismatch());
    QCOMPARE(televend->cloudConnectionStatusString(), QStringLiteral("Not connected"));
    QCOMPARE(televend->activationStatusString(), QStringLiteral("Not activated"));
    QVERIFY(!televend->isCloudConnected() && !televend->isActivated() && !televend->enabled());
    QVERIFY(televend->pid().isEmpty() && televend->networkLog().isEmpty());
    QCOMPARE(televend->pendingEvents(), 0);
    QCOMPARE(televend->linesPerLogPage(), 100);

    NimbexProperties const *const nimbex = NimbexProperties::instance();
    QCOMPARE(nimbex->parent(), nullptr);
    // One word without a space, unlike the Televend text "Not connected" above. QML that compares
    // these strings has to keep the two apart.
    QCOMPARE(nimbex->cloudConnectionStatusString(), QStringLiteral("NotConnected"));
    QVERIFY(!nimbex->isCloudConnected() && !nimbex->enabled() && !nimbex->verboseLogsEnabled());
    QVERIFY(nimbex->deviceId().isEmpty() && nimbex->networkLog().isEmpty());
}

void TestBridgeQmlPublication::instanceMadeOnce()
{
    QCOMPARE(OrbixProperties::instance(), OrbixProperties::instance());
    QCOMPARE(TelevendProperties::instance(), TelevendProperties::instance());
    QCOMPARE(NimbexProperties::instance(), NimbexProperties::instance());
    // Accessors come and go, the objects stay.
    QPointer<OrbixProperties> orbix = OrbixProperties::instance();
    // The null pointer carries no object: its type selects the createImp overload. As the parent
    // is null too, the accessor belongs to the caller, hence the delete.
    delete m_environment->bridge().connectivityFactory->createImp(
        static_cast<kio::connectivity::Orbix *>(nullptr), nullptr);
    // A QPointer turns null once its object is destroyed, so this fails if the accessor's
    // destructor takes the shared properties with it.
    QVERIFY(orbix);
}

void TestBridgeQmlPublication::publishedContextProperties()
{
    QQmlContext *const root = gGuiEnv->rootContext();
    // Shows that the valid results below come from exposeToQml and not from the setup of the
    // environment.
    QVERIFY(!root->contextProperty(QStringLiteral("Orbix")).isValid());
    m_environment->bridge().exposeToQml(*root);
    // Compares identity and not mere presence: another object of the same class under this name
    // would not show what is written into the shared instance.
    QCOMPARE(root->contextProperty(QStringLiteral("Orbix")).value<QObject *>(), OrbixProperties::instance());
    QCOMPARE(root->contextProperty(QStringLiteral("Televend")).value<QObject *>(), TelevendProperties::instance());
    QCOMPARE(root->contextProperty(QStringLiteral("Nimbex")).value<QObject *>(), NimbexProperties::instance());
    QVERIFY(!root->contextProperty(QStringLiteral("Ardea")).isValid());

    QmlWarningCollector warnings;
    // For an unknown name typeof gives 'undefined', while reading the name directly would raise a
    // ReferenceError and leave a warning. So the absent Ardea can be asked for beside the others
    // and the warning check at the end still holds.
    std::unique_ptr<QObject> item = create("import QtQuick 2.0\n"
                                           "Item {\n"
                                           "    property bool orbix: typeof Orbix !== 'undefined'\n"
                                           "    property bool televend: typeof Televend !== 'undefined'\n"
                                           "    property bool nimbex: typeof Nimbex !== 'undefined'\n"
                                           "    property bool ardea: typeof Ardea !== 'undefined'\n"
                                           "    property string library: Orbix.libraryVersion\n"
                                           "    property string nimbexStatus: Nimbex.cloudConnectionStatusString\n"
                                           "    property string remoteVam: Televend.remoteVamApiVersion\n"
                                           "}\n");
    QVERIFY(item);
    QVERIFY(item->property("orbix").toBool());
    QVERIFY(item->property("televend").toBool());
    QVERIFY(item->property("nimbex").toBool());
    QVERIFY(!item->property("ardea").toBool());
    QCOMPARE(item->property("library").toString(), QStringLiteral("~~ unset ~~"));
    QCOMPARE(item->property("nimbexStatus").toString(), QStringLiteral("NotConnected"));
    QCOMPARE(item->property("remoteVam").toString(), QStringLiteral("0.0.0"));
    // Neither is the Ardea object a type of the module.
    QStringList errors;
    QVERIFY(!create("import QtQuick 2.0\nimport com.zt 1.0\nArdeaProperties {}\n", &errors));
    QVERIFY2(
        errors.join('\n').contains(QStringLiteral("ArdeaProperties is not a type")), qPrintable(errors.join('\n')));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// Sends reports in through the accessors and reads them back from QML bindings, then goes the
// other way from QML functions to the accessors' signals. No event loop is run between a report
// and its check, so a change that arrived through a queued connection would come too late and
// fail.
void TestBridgeQmlPublication::reportsShowAtOnce()
{
    using KioTelevend = kio::connectivity::Televend;
    std::unique_ptr<KioTelevend> televend(
        m_environment->bridge().connectivityFactory->createImp(static_cast<KioTelevend *>(nullptr), &m_parent));
    std::unique_ptr<kio::connectivity::Orbix> orbix(m_environment->bridge().connectivityFactory->createImp(
        static_cast<kio::connectivity::Orbix *>(nullptr), &m_parent));
    std::unique_ptr<kio::connectivity::Nimbex> nimbex(m_environment->bridge().connectivityFactory->createImp(
        static_cast<kio::connectivity::Nimbex *>(nullptr), &m_parent));
    QmlWarningCollector warnings;
    // The properties are bindings, which are evaluated again on the change signal of what they
    // read. A setter that stored its value without emitting would leave the old text in the item.
    std::unique_ptr<QObject> item
        = create("import QtQuick 2.0\n"
                 "Item {\n"
                 "    property string cloud: Televend.cloudConnectionStatusString\n"
                 "    property bool connected: Televend.isCloudConnected\n"
                 "    property bool mismatch: Televend.hasVamApiVersionMismatch\n"
                 "    property string activation: Televend.activationStatusString\n"
                 "    property string profile: Orbix.profileUuid\n"
                 "    property double credits: Orbix.creditsReal\n"
                 "    property bool offered: Nimbex.softwareAvailable\n"
                 "    property string device: Nimbex.deviceId\n"
                 "    property bool pending: Orbix.configGroupPending\n"
                 "    function finish() { Orbix.configGroupPending = false }\n"
                 "    function pullPrices() { Televend.sendActionPullPrices() }\n"
                 "    function activate() { Televend.sendActivationFromQml('10.1.1.1', 'K') }\n"
                 "}\n");
    QVERIFY(item);
    QCOMPARE(item->property("cloud").toString(), QStringLiteral("Not connected"));
    // The test emits the interface's own signal in place of a service. One status feeds two
    // properties: the text and the connected flag.
    televend->cloudConnectionStatusChanged(KioTelevend::CloudConnectionStatus::ConnectedActive);
    QCOMPARE(item->property("cloud").toString(), QStringLiteral("Connected, active"));
    QVERIFY(item->property("connected").toBool());
    KioTelevend::ApiVersion remote;
    // A remote major version of 3 is enough to raise the mismatch; the other parts of the version
    // keep their defaults.
    remote.majorVersion = 3;
    televend->remoteVamApiVersionChanged(remote);
    QVERIFY(item->property("mismatch").toBool());
    KioTelevend::ActivationStatus failed;
    failed.state = KioTelevend::ActivationStatus::State::ActivationFailed;
    // The text follows the error and not just the state: the failed activation is shown as
    // "Invalid activation key".
    failed.error = KioTelevend::ActivationStatus::Error::InvalidActivationKey;
    televend->onActivationStatusChanged(failed);
    QCOMPARE(item->property("activation").toString(), QStringLiteral("Invalid activation key"));

    kio::connectivity::Orbix::Profile profile;
    profile.uuid = QStringLiteral("p-1");
    orbix->profileChanged(profile);
    QCOMPARE(item->property("profile").toString(), QStringLiteral("p-1"));
    kio::connectivity::Orbix::Credits credits;
    // 1 shifted by 40 is 1099511627776, which does not fit 32 bits, so a narrowing on the way
    // would show. QML holds it as a double, which is exact for whole numbers up to 2 to the power
    // of 53.
    credits.real = std::uint64_t(1) << 40;
    orbix->creditsChanged(credits);
    QCOMPARE(item->property("credits").toDouble(), double(std::uint64_t(1) << 40));
    // The names differ on the two sides: the report about a UI update is what sets
    // softwareAvailable for QML.
    nimbex->uiUpdateAvailableChanged(true);
    QVERIFY(item->property("offered").toBool());
    nimbex->setDeviceId(QStringLiteral("qml-device"));
    QCOMPARE(item->property("device").toString(), QStringLiteral("qml-device"));

    // QML writes the pending flag and emits the technician's requests.
    orbix->configGroupImportFinished(true);
    QVERIFY(item->property("pending").toBool());
    QVERIFY(QMetaObject::invokeMethod(item.get(), "finish"));
    QVERIFY(!OrbixProperties::instance()->configGroupPending());
    // The interface registers no argument types: counted by a direct connection.
    QList<KioTelevend::ActionType> actions;
    // A signal spy stores arguments as QVariant and so needs the enumeration registered, while the
    // lambda gets the value as a plain argument.
    connect(televend.get(), &KioTelevend::sendAction, this,
        [&actions](KioTelevend::ActionType type) { actions.append(type); });
    QSignalSpy activation(televend.get(), &KioTelevend::sendActivation);
    QVERIFY(QMetaObject::invokeMethod(item.get(), "pullPrices"));
    QVERIFY(QMetaObject::invokeMethod(item.get(), "activate"));
    QVERIFY(actions == QList<KioTelevend::ActionType> { KioTelevend::ActionType::PullPrices });
    QCOMPARE(activation.size(), 1);
    QCOMPARE(activation.constFirst().at(0).toString(), QStringLiteral("10.1.1.1"));
    // The lines of the log (the device id's store) are not the engine's.
    QStringList engine;
    for (QString const &warning : warnings.warnings()) {
        // Skips lines by their beginning, so another warning of the engine still ends up in the
        // list and fails the test.
        if (!warning.startsWith(QLatin1String("LogNode node installed")))
            engine.append(warning);
    }
    QVERIFY2(engine.isEmpty(), qPrintable(engine.join(QLatin1Char('\n'))));
}

void TestBridgeQmlPublication::orbixTypeIsUncreatable()
{
    QmlWarningCollector warnings;
    QStringList errors;
    QVERIFY(!create("import QtQuick 2.0\nimport com.zt 1.0\nOrbixProperties {}\n", &errors));
    // Exactly one error: the import itself resolves, and the refusal with its reason is all that
    // is reported.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.constFirst().contains(QStringLiteral("Orbix properties can only be created from the bridge.")),
        qPrintable(errors.constFirst()));
    // The module's import stays usable beside the published object.
    std::unique_ptr<QObject> item = create("import QtQuick 2.0\nimport com.zt 1.0\n"
                                           "Item { property bool typed: Orbix.linesPerLogPage === 100 }\n");
    QVERIFY(item);
    QVERIFY(item->property("typed").toBool());
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// Only defines main(). The helpers and the last test below still belong to the program, since the
// class has declared that slot above.
QTEST_MAIN(TestBridgeQmlPublication)
// A spy on every signal of the object but destroyed(), so that a destructor emitting a change shows.
static std::vector<std::unique_ptr<QSignalSpy>> spyAll(QObject *object)
{
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    QMetaObject const *meta = object->metaObject();
    // Starting at QObject's own method count passes over the methods each QObject has, destroyed()
    // and objectNameChanged() among them. Signals of classes between QObject and the object's
    // class are still included.
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        QMetaMethod const method = meta->method(i);
        // The "2" in front is the code the SIGNAL() macro puts before a signature, which
        // QSignalSpy expects in its text form. The temporary byte array lives until the
        // constructor has returned.
        if (method.methodType() == QMetaMethod::Signal)
            spies.push_back(std::make_unique<QSignalSpy>(object, ("2" + method.methodSignature()).constData()));
    }
    return spies;
}

// Adds up the emissions of the spies. One that failed to connect counts as 1000, so a broken spy
// makes the comparison with 0 fail instead of passing as silence.
static int emittedCount(std::vector<std::unique_ptr<QSignalSpy>> const &spies)
{
    int count = 0;
    for (auto const &spy : spies)
        count += spy->isValid() ? spy->count() : 1000;
    return count;
}

// Uses objects made with new and not the shared instances, which must survive for the process.
// Lists, texts and long logs are filled first so that the destructors have something to release.
void TestBridgeQmlPublication::filledObjectsDestroyedSilently()
{
    auto *orbix = new OrbixProperties();
    orbix->addSoftwareUpdateAvailable(QStringLiteral("ui-2.1.zip"));
    orbix->addSoftwareUpdateAvailable(QStringLiteral("group-7.zip"));
    orbix->setProfileName(QStringLiteral("Shop profile"));
    orbix->setProfileUuid(QStringLiteral("3f2c1a"));
    orbix->setLibraryVersion(QStringLiteral("4.2.0"));
    orbix->setProtocolVersion(QStringLiteral("2"));
    orbix->setNetworkLog(QString(4096, QLatin1Char('o')));
    // The spies come after the setters, whose change signals would otherwise be counted. They are
    // separate objects, so their counts can still be read once the spied object is gone.
    auto const orbixSpies = spyAll(orbix);
    // An empty list would add up to 0 and let the check after the delete pass without having
    // watched a signal.
    QVERIFY(!orbixSpies.empty());
    delete orbix;
    QCOMPARE(emittedCount(orbixSpies), 0);

    auto *nimbex = new NimbexProperties();
    nimbex->addSoftwareUpdateAvailable(QStringLiteral("app-9.bin"));
    nimbex->setDeviceId(QStringLiteral("device-17"));
    nimbex->setNetworkLog(QString(4096, QLatin1Char('n')));
    auto const nimbexSpies = spyAll(nimbex);
    QVERIFY(!nimbexSpies.empty());
    delete nimbex;
    QCOMPARE(emittedCount(nimbexSpies), 0);

    auto *televend = new TelevendProperties();
    televend->setPid(QStringLiteral("pid-42"));
    televend->setNetworkLog(QString(4096, QLatin1Char('t')));
    auto const televendSpies = spyAll(televend);
    QVERIFY(!televendSpies.empty());
    delete televend;
    QCOMPARE(emittedCount(televendSpies), 0);

    auto *ardea = new bridge::qml::ArdeaProperties();
    ardea->setHostname(QStringLiteral("ardea.example"));
    ardea->setFirmware(QStringLiteral("1.0.3"));
    ardea->setNetworkLog(QString(4096, QLatin1Char('a')));
    auto const ardeaSpies = spyAll(ardea);
    QVERIFY(!ardeaSpies.empty());
    delete ardea;
    QCOMPARE(emittedCount(ardeaSpies), 0);
}

#include "tst_bridgeqmlpublication.moc"
