/*
 * Calls operations of the bridge accessors that the machine does not provide and checks that each
 * call logs exactly one warning, returns an empty value and emits no signal. One environment and
 * one set of accessors are built before the first row and shared by all rows. Each row carries a
 * callable together with the signature, path and line its warning must show. The test method runs
 * that callable twice, each time between a fresh signal recorder and a fresh log catcher, and
 * finally checks that the machine and configuration are still in place.
 */
#include "ActiveConfigurationFixture.h"
#include "LogLineCatcher.h"

#include "Log.h"
#include "LogLevel.h"
#include "bridge/connectivity/Ardea.h"
#include "bridge/connectivity/Touchless.h"
#include "bridge/hardware/Boilers.h"
#include "bridge/hardware/CodeScanner.h"
#include "bridge/hardware/Modem.h"
#include "bridge/interface/EnergySaving.h"
#include "bridge/interface/NativeUI.h"
#include "bridge/interface/Selection.h"
#include "bridge/maintenance/Cleaning.h"
#include "bridge/maintenance/Failures.h"
#include "bridge/maintenance/Maintenance.h"
#include "bridge/payment/Payments.h"
#include "bridge/payment/TimeBands.h"
#include "bridge/staticsettings/Network.h"
#include "bridge/staticsettings/Paths.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

#include <QMetaMethod>
#include <QTest>

#include <functional>
#include <memory>

namespace unprovidedoperations {

// Every accessor with an operation this machine does not provide, built on a running machine.
struct Accessors
{
    // The pointers lead to members of this struct, so they are valid only while it lives. A new
    // accessor has to be added here as well as below, or its signals go unwatched.
    QList<QObject *> all()
    {
        return { &touchless, &ardea, &paths, &network, &cleaning, &failures, &maintenance, &selection, &energySaving,
            &nativeUI, &payments, &timeBands, &boilers, &codeScanner, &modem };
    }

    // These initialisers rely on C++17 constructing the member in place, since a QObject can be
    // neither copied nor moved.
    bridge::connectivity::Touchless touchless = bridge::connectivity::Touchless(nullptr);
    bridge::connectivity::Ardea ardea = bridge::connectivity::Ardea(nullptr);
    bridge::staticsettings::Paths paths = bridge::staticsettings::Paths(nullptr);
    bridge::staticsettings::Network network = bridge::staticsettings::Network(nullptr);
    bridge::maintenance::Cleaning cleaning = bridge::maintenance::Cleaning(nullptr);
    bridge::maintenance::Failures failures = bridge::maintenance::Failures(nullptr);
    bridge::maintenance::Maintenance maintenance = bridge::maintenance::Maintenance(nullptr);
    bridge::interface::Selection selection = bridge::interface::Selection(nullptr);
    bridge::interface::EnergySaving energySaving = bridge::interface::EnergySaving(nullptr);
    bridge::interface::NativeUI nativeUI = bridge::interface::NativeUI(nullptr);
    bridge::payment::Payments payments = bridge::payment::Payments(nullptr);
    bridge::payment::TimeBands timeBands = bridge::payment::TimeBands(nullptr);
    bridge::hardware::Boilers boilers = bridge::hardware::Boilers(nullptr);
    bridge::hardware::CodeScanner codeScanner = bridge::hardware::CodeScanner(nullptr);
    bridge::hardware::Modem modem = bridge::hardware::Modem(nullptr);
};

// Calls one operation; true when it answered the empty value (an operation without result answers true).
using Call = std::function<bool(Accessors &)>;

// Records every signal the objects emit from its construction on, whatever their parameter types.
class SignalWatch : public QObject
{
    Q_OBJECT

public:
    // Connects at run time through the meta-object, so no signal has to be named here. The watched
    // objects must be alive at this point; the connections end when either side is destroyed.
    explicit SignalWatch(QList<QObject *> const &objects)
    {
        // The slot is looked up by its normalised signature, so renaming record() or giving it a
        // parameter means changing this string too.
        QMetaMethod const record = metaObject()->method(metaObject()->indexOfSlot("record()"));
        for (QObject *const object : objects) {
            QMetaObject const *const meta = object->metaObject();
            // Starting at QObject's own method count leaves out destroyed() and
            // objectNameChanged(). Methods of classes between QObject and the accessor are still
            // covered, because the indexes run through the whole inheritance chain.
            for (int index = QObject::staticMetaObject.methodCount(); index < meta->methodCount(); ++index) {
                // Slots and invokable methods share this index range, hence the filter. A slot
                // without parameters can be connected to a signal with any parameters, which is
                // why one slot is enough.
                if (meta->method(index).methodType() == QMetaMethod::Signal)
                    connect(object, meta->method(index), this, record);
            }
        }
    }

    // Signatures in the order of emission. Keeping the text instead of a count lets a failed
    // comparison name the signals.
    QStringList emitted;

private slots:
    void record()
    {
        // sender() and senderSignalIndex() are meaningful only while a signal is being delivered
        // to this slot, so record() must not be called directly. The index belongs to the sender's
        // meta-object, hence the lookup there.
        emitted.append(QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).methodSignature()));
    }
};

// The values are streamed in the order in which warnsAndAnswersEmpty_data() adds its columns:
// call, signature, path, line. Changing one order means changing the other.
void row(char const *name, QString const &signature, QString const &path, int line, Call const &call)
{
    QTest::newRow(name) << call << signature << path << line;
}

} // namespace unprovidedoperations

// Lets a std::function travel through a test table column and QFETCH. The macro has to stand
// outside any namespace, which is why the type is written with its full name.
Q_DECLARE_METATYPE(unprovidedoperations::Call)

using namespace unprovidedoperations;

// A call of an operation this machine does not provide warns once and answers the empty value; the machine
// program goes on.
class TestUnprovidedOperations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void warnsAndAnswersEmpty_data();
    void warnsAndAnswersEmpty();

private:
    // Declared before the accessors, so even without cleanupTestCase() the accessors would be
    // destroyed first.
    std::unique_ptr<ActiveConfigurationFixture> m_fixture;
    std::unique_ptr<Accessors> m_accessors;
};

// Runs once before the first row. If a check fails here, Qt Test does not run the rows, so they
// can use both pointers without testing them.
void TestUnprovidedOperations::initTestCase()
{
    CoreEnvironmentOptions options;
    options.coreModules = CoreEnvironment::MachineModule;
    m_fixture = std::make_unique<ActiveConfigurationFixture>(options);
    QVERIFY(m_fixture->isReady());
    QVERIFY(gCoreEnv->machine());
    // Built last, so that the accessors are constructed when the machine already exists.
    m_accessors = std::make_unique<Accessors>();
}

void TestUnprovidedOperations::cleanupTestCase()
{
    // Reverse order of construction: the accessors go while the environment they were built on
    // still exists.
    m_accessors.reset();
    m_fixture.reset();
}

// The signature, path and line become part of the expected message and are compared character by
// character. Spelling therefore matters, down to "const QString&" without a space before the
// ampersand and "> >" in the nested template.
void TestUnprovidedOperations::warnsAndAnswersEmpty_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("line");
    // The paths are relative and end without a file extension, as they appear in the message.
    QString const bridge = QStringLiteral("../../../src/RadOrOvoviz/src/bridge/");
    QString const touchless = bridge + QStringLiteral("connectivity/touchless");
    QString const paths = bridge + QStringLiteral("staticsettings/paths");
    QString const network = bridge + QStringLiteral("staticsettings/network");
    QString const cleaning = bridge + QStringLiteral("maintenance/cleaning");

    // A void operation has no result to judge, so the lambda returns true and the row rests on the
    // log and signal checks.
    row("Touchless::qrCodeGenerated", "virtual void bridge::connectivity::Touchless::qrCodeGenerated(const QString&)",
        touchless, 18, [](Accessors &a) {
            a.touchless.qrCodeGenerated("code");
            return true;
        });
    row("Touchless::isActiveChanged", "virtual void bridge::connectivity::Touchless::isActiveChanged(bool)", touchless,
        19, [](Accessors &a) {
            a.touchless.isActiveChanged(true);
            return true;
        });
    row("Touchless::confirmationCodes",
        "virtual std::list<double> bridge::connectivity::Touchless::confirmationCodes() const", touchless, 20,
        [](Accessors &a) { return a.touchless.confirmationCodes().empty(); });
    row("Touchless::invalidSelectionQrCode", "virtual void bridge::connectivity::Touchless::invalidSelectionQrCode()",
        touchless, 21, [](Accessors &a) {
            a.touchless.invalidSelectionQrCode();
            return true;
        });
    // The record has no fields to compare.
    row("Touchless::settings",
        "virtual kio::connectivity::Touchless::Settings bridge::connectivity::Touchless::settings() const", touchless,
        22, [](Accessors &a) {
            a.touchless.settings();
            return true;
        });
    row("Touchless::setNetworkLog", "virtual void bridge::connectivity::Touchless::setNetworkLog(const QString&)",
        touchless, 23, [](Accessors &a) {
            a.touchless.setNetworkLog("log");
            return true;
        });
    row("Touchless::setStatus",
        "virtual void bridge::connectivity::Touchless::setStatus(kio::connectivity::Touchless::Status)", touchless, 24,
        [](Accessors &a) {
            a.touchless.setStatus({});
            return true;
        });
    row("Ardea::active", "virtual bool bridge::connectivity::Ardea::active() const", bridge + "connectivity/ardea", 32,
        [](Accessors &a) { return !a.ardea.active(); });

    // For the path operations the empty value is an empty string.
    row("Paths::sales", "virtual QString bridge::staticsettings::Paths::sales() const", paths, 43,
        [](Accessors &a) { return a.paths.sales().isEmpty(); });
    row("Paths::grivoLinkPersistentDir",
        "virtual QString bridge::staticsettings::Paths::grivoLinkPersistentDir() const", paths, 47,
        [](Accessors &a) { return a.paths.grivoLinkPersistentDir().isEmpty(); });
    row("Paths::grivoLinkActivationDataFile",
        "virtual QString bridge::staticsettings::Paths::grivoLinkActivationDataFile() const", paths, 48,
        [](Accessors &a) { return a.paths.grivoLinkActivationDataFile().isEmpty(); });
    // The empty record is recognised by its enabled field alone.
    row("Network::bluetoothSettings",
        "virtual kio::staticsettings::Network::BluetoothSettings bridge::staticsettings::Network::bluetoothSettings() "
        "const",
        network, 20, [](Accessors &a) { return !a.network.bluetoothSettings().enabled; });
    row("Network::setBluetoothSettings",
        "virtual void bridge::staticsettings::Network::setBluetoothSettings(const "
        "kio::staticsettings::Network::BluetoothSettings&)",
        network, 21, [](Accessors &a) {
            a.network.setBluetoothSettings({ true });
            return true;
        });

    // The argument is a list with one default entry, not an empty list, and the answer expected is
    // still false.
    row("Cleaning::setCleanings",
        "virtual bool bridge::maintenance::Cleaning::setCleanings(const "
        "std::vector<kio::maintenance::Cleaning::Settings>&)",
        cleaning, 19, [](Accessors &a) { return !a.cleaning.setCleanings({ {} }); });
    row("Cleaning::states",
        "virtual std::vector<kio::maintenance::Cleaning::CleaningState> bridge::maintenance::Cleaning::states() const",
        cleaning, 21, [](Accessors &a) { return a.cleaning.states().empty(); });
    row("Failures::failuresHistory",
        "virtual std::vector<kio::maintenance::Failures::FailureHistory> "
        "bridge::maintenance::Failures::failuresHistory() const",
        bridge + "maintenance/failures", 21, [](Accessors &a) { return a.failures.failuresHistory().empty(); });
    row("Maintenance::waterQuantityToNextFilterMaintenance_L",
        "virtual int bridge::maintenance::Maintenance::waterQuantityToNextFilterMaintenance_L() const",
        bridge + "maintenance/maintenance", 21,
        [](Accessors &a) { return a.maintenance.waterQuantityToNextFilterMaintenance_L() == 0; });

    row("Selection::updateSelectionRecipe", "virtual void bridge::interface::Selection::updateSelectionRecipe()",
        bridge + "interface/selection", 27, [](Accessors &a) {
            a.selection.updateSelectionRecipe();
            return true;
        });
    // Empty means an optional without a value, which is different from a pair of zeros.
    row("EnergySaving::selfModeSalesLimits",
        "virtual nonstd::optional_lite::optional<QPair<int, int> > "
        "bridge::interface::EnergySaving::selfModeSalesLimits() const",
        bridge + "interface/energysaving", 25, [](Accessors &a) { return !a.energySaving.selfModeSalesLimits(); });
    row("NativeUI::showCreditMessage", "virtual void bridge::interface::NativeUI::showCreditMessage(kio::ProductDbId)",
        bridge + "interface/nativeui", 20, [](Accessors &a) {
            a.nativeUI.showCreditMessage(kio::ProductDbId(3));
            return true;
        });
    row("Payments::canPay", "virtual bool bridge::payment::Payments::canPay(int) const", bridge + "payment/payments",
        47, [](Accessors &a) { return !a.payments.canPay(100); });
    // An enum has no natural empty value; here Standard takes that part.
    row("TimeBands::currentTimeBand",
        "virtual kio::payment::TimeBands::TimeBand bridge::payment::TimeBands::currentTimeBand() const",
        bridge + "payment/timebands", 24,
        [](Accessors &a) { return a.timeBands.currentTimeBand() == kio::payment::TimeBands::TimeBand::Standard; });

    row("Boilers::steamPresetBoilerAvailable",
        "virtual bool bridge::hardware::Boilers::steamPresetBoilerAvailable() const", bridge + "hardware/boilers", 25,
        [](Accessors &a) { return !a.boilers.steamPresetBoilerAvailable(); });
    row("CodeScanner::connected", "virtual bool bridge::hardware::CodeScanner::connected() const",
        bridge + "hardware/codescanner", 17, [](Accessors &a) { return !a.codeScanner.connected(); });
    // Power is asked to go on, and the expected answer is false.
    row("Modem::setPower", "virtual bool bridge::hardware::Modem::setPower(kio::hardware::Modem::Model, bool) const",
        bridge + "hardware/modem", 46,
        [](Accessors &a) { return !a.modem.setPower(kio::hardware::Modem::Model::QuectelEG25G, true); });
}

// Runs once per row on the shared accessors, so a row must not leave them in a state that disturbs
// the next.
void TestUnprovidedOperations::warnsAndAnswersEmpty()
{
    QFETCH(Call, call);
    QFETCH(QString, signature);
    QFETCH(QString, path);
    QFETCH(int, line);
    QString const expected
        = QStringLiteral("%1 is not implemented. , file %2 , line %3 ").arg(signature, path).arg(line);
    // Twice: each call warns once, and the first leaves the machine working for the second.
    for (int round = 0; round < 2; ++round) {
        // Watch and catcher are created anew in each round, before the call, so nothing from the
        // first round counts in the second. A warning given only the first time would fail the
        // size check in round two.
        SignalWatch const watch(m_accessors->all());
        LogLineCatcher log;
        QVERIFY(call(*m_accessors));
        // Comparing with an empty list, instead of testing for emptiness, prints the recorded
        // signatures on failure.
        QCOMPARE(watch.emitted, QStringList());
        // Has to come before the first() calls below, which need a non-empty list. It also rejects
        // any additional line caught during the call.
        QCOMPARE(log.lines.size(), 1);
        QCOMPARE(log.lines.first().level, LogLevel::Warning);
        QVERIFY(log.lines.first().modules.contains(Log::Global));
        QCOMPARE(log.lines.first().message, expected);
    }
    // After both rounds the environment must still have its machine, and its configuration must
    // still be the one the fixture set up.
    QVERIFY(gCoreEnv->machine());
    QCOMPARE(gCoreEnv->configuration(), m_fixture->configuration());
}

// The moc output included below covers both Q_OBJECT classes of this source file, SignalWatch and
// the test class.
QTEST_GUILESS_MAIN(TestUnprovidedOperations)

#include "tst_unprovidedoperations.moc"
