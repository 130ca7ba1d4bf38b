/*
 * Checks the declared shape of eight connectivity interfaces: their meta-objects, enumeration
 * numbers, value types and some exact member function types. Part of this happens at compile time
 * through static assertions and designated initialisers, the rest at run time under QtTest. A
 * shared table of expected slot and signal signatures drives the meta-object test, one row per
 * interface, and is read again by the check on published enumerations. A small recording
 * implementation of Management shows that calls made through the base reach the matching
 * overrides. Changing a signature, number or member name in an interface therefore means changing
 * the expectation here too.
 */
#include "kio/Interfaces.h"
#include "kio/connectivity/Ardea.h"
#include "kio/connectivity/Management.h"
#include "kio/connectivity/Nimbex.h"
#include "kio/connectivity/Orbix.h"
#include "kio/connectivity/Tamber.h"
#include "kio/connectivity/Televend.h"
#include "kio/connectivity/Touchless.h"
#include "kio/connectivity/VSPProtocol.h"

#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaType>
#include <QStringList>
#include <QTest>

#include <cstddef>
#include <list>
#include <type_traits>

// Designated initialisers check each value type's member names and their order.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wc++20-designator"
#endif

namespace kioconnectivity {

namespace c = kio::connectivity;

struct Interface
{
    // Serves both as the test row's name and as the expected className(), so it has to be the
    // fully qualified name.
    char const *name;
    QMetaObject const *meta;
    // Signatures are in moc's normalised text: no spaces after commas, and a const reference
    // reduced to the bare type. localVamApiVersionChanged, which takes ApiVersion const &, is
    // therefore listed as "localVamApiVersionChanged(ApiVersion)". Type names stay as the
    // interface spells them, so an alias or an added qualifier changes the text.
    QStringList slotNames;
    QStringList signalNames;
};

// Builds the table on the first call and returns the same vector afterwards, so an index stored in
// a test row still names the same entry when the test body runs. An empty list is an expectation
// too: Tamber must declare neither slots nor signals.
std::vector<Interface> const &interfaces()
{
    static std::vector<Interface> const all {
        { "kio::connectivity::Orbix", &c::Orbix::staticMetaObject, {},
            { "updateApplication()", "importConfigGroup()", "configurationGroupNotUpdated()", "importCompleteBackup()",
                "completeBackupNotUpdated()", "importUiUpdate()", "updateNetworkLog(std::size_t)",
                "beverageConfigurationActivationRunning(bool)" } },
        { "kio::connectivity::Management", &c::Management::staticMetaObject, {},
            { "orbixEnabledChanged(bool)", "tavloEnabledChanged(bool)", "tamberEnabledChanged(bool)",
                "ardeaEnabledChanged(bool)", "vspprotocolEnabledChanged(bool)", "televendEnabledChanged(bool)",
                "touchlessEnabledChanged(bool)", "remoteSelectorEnabledChanged(bool)", "nimbexEnabledChanged(bool)" } },
        { "kio::connectivity::VSPProtocol", &c::VSPProtocol::staticMetaObject, {},
            { "settingsChanged()", "availableChanged()" } },
        { "kio::connectivity::Ardea", &c::Ardea::staticMetaObject, {},
            { "modemDaemonStartAsked()", "modemDaemonStopAsked()", "modemStateChanged()",
                "updateNetworkLog(std::size_t)", "isConnectedChanged()", "activeChanged()" } },
        { "kio::connectivity::Tamber", &c::Tamber::staticMetaObject, {}, {} },
        { "kio::connectivity::Televend", &c::Televend::staticMetaObject,
            { "localVamApiVersionChanged(ApiVersion)", "localTamApiVersionChanged(ApiVersion)",
                "remoteVamApiVersionChanged(ApiVersion)", "remoteTamApiVersionChanged(ApiVersion)",
                "cloudConnectionStatusChanged(CloudConnectionStatus)", "onPendingEventsChanged(int)",
                "onPendingVendsChanged(int)", "onActivationStatusChanged(ActivationStatus)", "onAckReceived(QString)",
                "onNakReceived(QString)" },
            { "updateNetworkLog(std::size_t)", "sendAction(ActionType)", "enabledChanged(bool)",
                "sendFactoryReset(bool)", "sendActivation(QString,QString)",
                "periodicMessageSendingEnabledChanged(bool)", "automaticSendingPeriodChanged(int)", "pidChanged()" } },
        { "kio::connectivity::Nimbex", &c::Nimbex::staticMetaObject,
            { "cloudConnectionStatusChanged(CloudConnectionStatus)", "applicationUpdateAvailableChanged(bool)",
                "applicationUpdateFinished(bool,QString)", "configGroupAvailableChanged(bool)",
                "configGroupUncompressFinished(bool,QString)", "configGroupImportFinished(bool)",
                "importConfigurationGroup(QString)", "saveConfigurationGroupConnectivityId(QString)",
                "completeBackupAvailableChanged(bool)", "completeBackupUncompressFinished(bool,QString)",
                "completeBackupImportFinished(bool,QString)", "importBackup(QString)", "uiUpdateAvailableChanged(bool)",
                "uiUpdateUncompressFinished(bool,QString)" },
            { "updateNetworkLog(std::size_t)", "enabledChanged(bool)", "deviceIdChanged(QString)",
                "credentialsSecretChanged(QString)", "credentialsSecretImported()", "verboseLogsEnabledChanged(bool)",
                "updateApplication()", "importConfigGroup()", "configurationGroupNotUpdated()",
                "importCompleteBackup()", "completeBackupNotUpdated()", "importUiUpdate()" } },
        { "kio::connectivity::Touchless", &c::Touchless::staticMetaObject, {},
            { "generateQrCode()", "qrCodeUsageChanged(float)", "updateNetworkLog(std::size_t)" } },
    };
    return all;
}

// Operations by their types, where a slip of argument or constness would go unseen elsewhere.
static_assert(
    std::is_same<decltype(&c::VSPProtocol::selectionNumber),
        nonstd::optional_lite::optional<std::uint8_t> (c::VSPProtocol::*)(kio::ProductDbId const &) const>::value,
    "");
static_assert(std::is_same<decltype(&c::VSPProtocol::dbId),
                  nonstd::optional_lite::optional<kio::ProductDbId> (c::VSPProtocol::*)(std::uint8_t) const>::value,
    "");
// The argument order is pinned as product first, number second, and the missing const marks this
// as the changing counterpart of the two lookups above.
static_assert(std::is_same<decltype(&c::VSPProtocol::setSelectionNumber),
                  void (c::VSPProtocol::*)(kio::ProductDbId const &, std::uint8_t)>::value,
    "");
// profileChanged is absent from Orbix's list of signals and slots, so the meta-object test would
// not notice a change to it; this assertion does.
static_assert(std::is_same<decltype(&c::Orbix::profileChanged),
                  void (c::Orbix::*)(nonstd::optional_lite::optional<c::Orbix::Profile> const &)>::value,
    "");
// This one takes its QString by value, while completeBackupImportFinished below takes it by const
// reference. Both normalise to "(bool,QString)" in the signature table, so only a comparison of
// the member pointer types tells them apart.
static_assert(
    std::is_same<decltype(&c::Nimbex::applicationUpdateFinished), void (c::Nimbex::*)(bool, QString)>::value, "");
static_assert(
    std::is_same<decltype(&c::Nimbex::completeBackupImportFinished), void (c::Nimbex::*)(bool, QString const &)>::value,
    "");
static_assert(std::is_same<decltype(&c::Televend::localVamApiVersionChanged),
                  void (c::Televend::*)(c::Televend::ApiVersion const &)>::value,
    "");
static_assert(
    std::is_same<decltype(&c::Touchless::confirmationCodes), std::list<double> (c::Touchless::*)() const>::value, "");
static_assert(std::is_same<decltype(&c::Ardea::updateNetworkLog), void (c::Ardea::*)(std::size_t)>::value, "");
static_assert(
    std::is_same<decltype(&c::Tamber::versionsChanged), void (c::Tamber::*)(c::Tamber::Versions const &)>::value, "");
// Each interface must keep at least one pure virtual function; giving all of them a body would
// make the class instantiable and stop the build here.
static_assert(std::is_abstract<c::Orbix>::value && std::is_abstract<c::Management>::value
        && std::is_abstract<c::VSPProtocol>::value && std::is_abstract<c::Ardea>::value
        && std::is_abstract<c::Tamber>::value && std::is_abstract<c::Televend>::value
        && std::is_abstract<c::Nimbex>::value && std::is_abstract<c::Touchless>::value,
    "");
// The factory offers them in this order.
static_assert(std::is_base_of<kio::priv::AbstractFactoryImp<c::Touchless>, c::Factory>::value, "");

// The operations' slots in declaration order: a stand-in that answers each call with its own number.
class OrderedManagement : public c::Management
{
public:
    OrderedManagement()
        : c::Management(nullptr)
    {
    }
    // Each override passes its own number to record(), so the contents of calls show which
    // overrides ran and in what order. The returned false carries no information. A new pure
    // virtual function in Management needs an override here, or the class stays abstract and the
    // test cannot create it.
    bool orbixEnabled() const override { return record(1); }
    bool tavloEnabled() const override { return record(2); }
    bool tamberEnabled() const override { return record(3); }
    bool ardeaEnabled() const override { return record(4); }
    bool vspprotocolEnabled() const override { return record(5); }
    bool televendEnabled() const override { return record(6); }
    bool touchlessEnabled() const override { return record(7); }
    bool remoteSelectorMdbEnabled() const override { return record(8); }
    bool nimbexEnabled() const override { return record(9); }

    // Mutable because the overrides are const and still have to append to it.
    mutable QList<int> calls;

private:
    // Returns a bool so that an override can log and answer in a single expression.
    bool record(int number) const
    {
        calls.append(number);
        return false;
    }
};

} // namespace kioconnectivity

using namespace kioconnectivity;

// The connectivity group of the interface API: meta-objects, slots, signals, enumerations, value types.
class TestKioConnectivity : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs private slots as tests, except that one ending in _data is called beforehand to
    // fill the table for the test of the same name. Renaming one of a pair without the other
    // breaks that link.
    void metaObjects_data();
    void metaObjects();
    void publishedEnumerations();
    void enumerationNumbers_data();
    void enumerationNumbers();
    void valueTypeMembersInOrder();
    void freshValues();
    void managementThroughItsBase();
};

void TestKioConnectivity::metaObjects_data()
{
    // The rows carry an index rather than the entry itself, so the column uses a built-in metatype
    // and the test body looks the entry up again.
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < interfaces().size(); ++i)
        QTest::newRow(interfaces()[i].name) << int(i);
}

void TestKioConnectivity::metaObjects()
{
    QFETCH(int, index);
    Interface const &entry = interfaces()[std::size_t(index)];
    // For C strings QCOMPARE compares the text, not the pointers.
    QCOMPARE(entry.meta->className(), entry.name);
    // Comparing addresses requires QObject to be the direct parent in the meta-object chain; an
    // intermediate class with its own Q_OBJECT would fail here.
    QCOMPARE(entry.meta->superClass(), &QObject::staticMetaObject);
    // propertyCount() includes inherited properties and propertyOffset() is the number inherited,
    // so equality means the interface declares none of its own.
    QCOMPARE(entry.meta->propertyCount(), entry.meta->propertyOffset());
    QStringList slotNames;
    QStringList signalNames;
    // Starting at methodOffset() skips what QObject contributes, such as destroyed() and
    // deleteLater().
    for (int i = entry.meta->methodOffset(); i < entry.meta->methodCount(); ++i) {
        QMetaMethod const method = entry.meta->method(i);
        QString const signature = QString::fromLatin1(method.methodSignature());
        // Signals and slots are sorted into separate lists, each keeping declaration order.
        // Anything else, such as a Q_INVOKABLE method, ends the test for this row with its
        // signature in the message.
        if (method.methodType() == QMetaMethod::Signal)
            signalNames.append(signature);
        else if (method.methodType() == QMetaMethod::Slot)
            slotNames.append(signature);
        else
            QFAIL(qPrintable(QStringLiteral("unexpected method ") + signature));
    }
    // List equality covers order and count as well as text, so moving a declaration fails just as
    // removing one does. A default argument would also show up, since moc adds a shortened extra
    // entry for it.
    QCOMPARE(slotNames, entry.slotNames);
    QCOMPARE(signalNames, entry.signalNames);
}

void TestKioConnectivity::publishedEnumerations()
{
    // fromType() compiles only for an enumeration registered with the meta-object system, so this
    // line already demands the registration.
    QMetaEnum const status = QMetaEnum::fromType<c::Televend::CloudConnectionStatus>();
    QCOMPARE(status.name(), "CloudConnectionStatus");
    QCOMPARE(status.keyCount(), 4);
    QCOMPARE(status.valueToKey(0), "NotConnected");
    QCOMPARE(status.keyToValue("ConnectedActive"), 3);
    QVERIFY(QMetaType::fromType<c::Televend::CloudConnectionStatus>().isValid());
    // Televend's other enumerations, such as ActionType, must stay unregistered: a second one
    // would make this count 2.
    QCOMPARE(c::Televend::staticMetaObject.enumeratorCount(), 1);
    // Entries are told apart by meta-object address, and the interface name is the failure
    // message.
    for (Interface const &entry : interfaces()) {
        if (entry.meta != &c::Televend::staticMetaObject)
            QVERIFY2(entry.meta->enumeratorCount() == 0, entry.name);
    }
}

void TestKioConnectivity::enumerationNumbers_data()
{
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("expected");
// Turns one enumerator into one row. ZT_NUMBER(S, Running, 0) gives a row named "S::Running"
// holding int(S::Running) and 0. The alias is put into the name unexpanded, which keeps
// T::NotConnected and N::NotConnected distinct. The explicit cast also works for scoped
// enumerations.
#define ZT_NUMBER(type, name, number) QTest::newRow(#type "::" #name) << int(type::name) << number
    using S = c::VSPProtocol::Status;
    using M = c::Ardea::ModemState;
    using T = c::Televend::CloudConnectionStatus;
    using A = c::Televend::ActionType;
    using AS = c::Televend::ActivationStatus::State;
    using E = c::Televend::ActivationStatus::Error;
    using N = c::Nimbex::CloudConnectionStatus;
    ZT_NUMBER(S, Running, 0);
    ZT_NUMBER(S, NotRunning, 1);
    ZT_NUMBER(S, PaymentMustBeDisabled, 2);
    ZT_NUMBER(S, ModemNotConnected, 3);
    ZT_NUMBER(S, BluetoothNotAvailable, 4);
    ZT_NUMBER(S, SerialNotAvailable, 5);
    ZT_NUMBER(M, FirstStart, 0);
    ZT_NUMBER(M, NotFound, 1);
    ZT_NUMBER(M, ErrorCollectingData, 2);
    ZT_NUMBER(M, NotReady, 3);
    ZT_NUMBER(M, WaitData, 4);
    ZT_NUMBER(M, Ready, 5);
    ZT_NUMBER(T, NotConnected, 0);
    ZT_NUMBER(T, Connecting, 1);
    ZT_NUMBER(T, ConnectedIdle, 2);
    ZT_NUMBER(T, ConnectedActive, 3);
    ZT_NUMBER(A, CashCollection, 0);
    ZT_NUMBER(A, Refill, 1);
    ZT_NUMBER(A, PullConfiguration, 2);
    ZT_NUMBER(A, PullPrices, 3);
    ZT_NUMBER(AS, NotActivated, 0);
    ZT_NUMBER(AS, Activating, 1);
    ZT_NUMBER(AS, Activated, 2);
    ZT_NUMBER(AS, ActivationFailed, 3);
    // The numbers run without a gap from 0 to 15. An enumerator inserted after InvalidJsonDocument
    // would move BadHttpResponseCode from 3 to 4 and fail its row and the later ones, whereas one
    // appended at the end disturbs none of them.
    ZT_NUMBER(E, HttpDriverProblem, 0);
    ZT_NUMBER(E, HttpConnectionFailed, 1);
    ZT_NUMBER(E, InvalidJsonDocument, 2);
    ZT_NUMBER(E, BadHttpResponseCode, 3);
    ZT_NUMBER(E, InvalidJsonSignature, 4);
    ZT_NUMBER(E, HttpsTransportError, 5);
    ZT_NUMBER(E, InvalidServerCertificate, 6);
    ZT_NUMBER(E, ProvisioningInProgress, 7);
    ZT_NUMBER(E, ActivationServerNameResolutionFailed, 8);
    ZT_NUMBER(E, ActivationServerConnectionFailed, 9);
    ZT_NUMBER(E, ActivationServerSendFailed, 10);
    ZT_NUMBER(E, ActivationServerReceiveFailed, 11);
    ZT_NUMBER(E, ActivationServerTlsError, 12);
    ZT_NUMBER(E, InvalidActivationKey, 13);
    ZT_NUMBER(E, ActivationServerInternalError, 14);
    ZT_NUMBER(E, ActivationServerTimeout, 15);
    // Not interchangeable with Televend's enumeration of the same name: 3 is Reconnecting here but
    // ConnectedActive there.
    ZT_NUMBER(N, NotConnected, 0);
    ZT_NUMBER(N, Connecting, 1);
    ZT_NUMBER(N, Connected, 2);
    ZT_NUMBER(N, Reconnecting, 3);
#undef ZT_NUMBER
}

void TestKioConnectivity::enumerationNumbers()
{
    QFETCH(int, actual);
    QFETCH(int, expected);
    QCOMPARE(actual, expected);
}

// Much of the checking is done by compiling the initialisers: a renamed or removed member no
// longer matches its designator, and C++20 requires designators to follow declaration order. The
// comparisons afterwards read back selected members, mostly the last of each type.
void TestKioConnectivity::valueTypeMembersInOrder()
{
    c::VSPProtocol::Settings const vsp { .qrCodePSEnabled = true,
        .cupSignalEnabled = false,
        .grivoLinkEnabled = true,
        .tivraEnabled = false,
        .serialPort = "ttyS1",
        .baudRate = 9600 };
    c::Televend::ApiVersion const api { .majorVersion = 1, .minorVersion = 2, .patchVersion = 3 };
    c::Televend::ActivationStatus const activation { .state = c::Televend::ActivationStatus::State::ActivationFailed,
        .error = c::Televend::ActivationStatus::Error::InvalidActivationKey };
    c::Televend::PeriodicMessageSendingSettings const periodic { .enabled = true, .automaticSendingPeriod = 5 };
    c::Orbix::Profile const profile {
        .uuid = "u", .name = "n", .imageCredits = 1, .videoCredits = 2, .monthlyPackage = 3, .octetsPerCredit = 4
    };
    // The empty braces value-initialise lastUpdate, keeping its place in the sequence without
    // tying the test to a particular time.
    c::Orbix::Credits const credits {
        .real = 5, .projection = 6, .lastUpdate = {}, .extensionActive = true, .countDisabled = false
    };
    c::Ardea::Settings const ardea { .firstOption = true,
        .secondOption = false,
        .host = "h",
        .port = 12007,
        .thirdOption = true,
        .fourthOption = false,
        .testServerEnabled = true,
        .optionText = "o" };
    // The negative dbm also rules out an unsigned member, because narrowing a negative constant
    // inside braces is ill-formed.
    c::Ardea::ModemData const modem {
        .simIdentifier = "s", .firmware = "f", .dbm = -70, .auxiliaryLevel = 99, .auxiliaryText = "a"
    };
    c::Tamber::Versions const versions { .sdkVersion = "1.0", .uiVersion = "2.0" };
    QCOMPARE(vsp.serialPort, QStringLiteral("ttyS1"));
    QCOMPARE(vsp.baudRate, 9600);
    QCOMPARE(api.patchVersion, 3);
    // error is an optional; dereferencing it is valid because the initialiser above set it.
    QCOMPARE(*activation.error, c::Televend::ActivationStatus::Error::InvalidActivationKey);
    QCOMPARE(periodic.automaticSendingPeriod, 5);
    QCOMPARE(profile.octetsPerCredit, std::uint64_t(4));
    QVERIFY(credits.extensionActive);
    QCOMPARE(ardea.optionText, QStringLiteral("o"));
    QCOMPARE(modem.auxiliaryText, QStringLiteral("a"));
    QCOMPARE(versions.uiVersion, QStringLiteral("2.0"));
}

// These aggregates are const and have no initialiser, which the language accepts only if each
// member gets a value from a default member initialiser or its own constructor. Adding a plain
// bool or int without a default would therefore stop this function compiling.
void TestKioConnectivity::freshValues()
{
    c::VSPProtocol::Settings const vsp;
    QVERIFY(!vsp.qrCodePSEnabled && !vsp.cupSignalEnabled && !vsp.grivoLinkEnabled && !vsp.tivraEnabled);
    QVERIFY(vsp.serialPort.isEmpty());
    // An unset baud rate is -1, not 0, so code testing for "not configured" must not rely on zero.
    QCOMPARE(vsp.baudRate, -1);
    c::Ardea::Settings const ardea;
    QVERIFY(!ardea.firstOption);
    c::Televend::ActivationStatus const activation;
    QCOMPARE(activation.state, c::Televend::ActivationStatus::State::NotActivated);
    // A fresh status has an empty optional, which differs from holding HttpDriverProblem, whose
    // number is 0.
    QVERIFY(!activation.error);
    c::Orbix::Profile const profile;
    QVERIFY(profile.uuid.isEmpty());
}

void TestKioConnectivity::managementThroughItsBase()
{
    OrderedManagement management;
    // Calling through a const base reference requires the operations to be const and virtual:
    // without virtual dispatch the recorder would stay empty.
    c::Management const &base = management;
    base.orbixEnabled();
    base.tavloEnabled();
    base.tamberEnabled();
    base.ardeaEnabled();
    base.vspprotocolEnabled();
    base.televendEnabled();
    base.touchlessEnabled();
    base.remoteSelectorMdbEnabled();
    base.nimbexEnabled();
    // The parentheses around the list keep the preprocessor from splitting it at its commas into
    // extra macro arguments. Equality requires one call per override, in the order made above.
    QCOMPARE(management.calls, (QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
}

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include that follows
// is required because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestKioConnectivity)
#include "tst_kioconnectivity.moc"
