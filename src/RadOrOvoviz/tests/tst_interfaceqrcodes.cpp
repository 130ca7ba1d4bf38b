/*
 * Checks the bridge's receipt, selection and loyalty QR code objects against the machine and
 * configuration of one shared environment. A test writes on the core side, through the settings or
 * the machine's code objects, and reads the value back through a bridge object; the machine data
 * goes the other way. The environment is built once in initTestCase(), and init() brings the first
 * group back before a test function or data row, so a test may leave the group unloaded. Signals
 * are counted on the receiving side to show that a change is passed on.
 */
#include "BridgeTestEnvironment.h"
#include "GuiTestMain.h"
#include "LogLineCatcher.h"

#include "Log.h"
#include "LogLevel.h"
#include "bridge/interface/LoyaltyQRCode.h"
#include "bridge/interface/ReceiptQRCode.h"
#include "bridge/interface/SelectionQRCode.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "qrcode/QrCode.h"
#include "qrcode/SelectionQrCode.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

using KioSelectionQRCode = kio::interface::SelectionQRCode;

namespace interfaceqrcodes {

// Keeps the Global module's warnings in the order they were logged, so that a test can compare the
// whole list and an additional warning fails it too.
QStringList warnings(LogLineCatcher const &log)
{
    QStringList result;
    for (LogLineCatcher::Line const &line : log.lines) {
        if (line.level == LogLevel::Warning && line.modules.contains(Log::Global))
            result.append(line.message);
    }
    return result;
}

} // namespace interfaceqrcodes

using namespace interfaceqrcodes;

// The receipt, selection and loyalty QR codes on the machine of the bridge's environment, without the
// customer edition (so without a loyalty manager).
class TestInterfaceQrCodes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void receiptSettings_data();
    void receiptSettings();
    void receiptData();
    void selectionMode_data();
    void selectionMode();
    void selectionDataAndMachine();
    void withoutConfiguration();
    void loyaltyWithoutManager();

private:
    Configuration *configuration() const { return m_environment->gui().configuration(); }
    Machine *machine() const { return m_environment->gui().machine(); }

    // Set in initTestCase() and released in cleanupTestCase(); configuration(), machine() and
    // init() dereference it unchecked.
    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

void TestInterfaceQrCodes::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    // The environment reports a failed setup as text in error(); failing here keeps Qt Test from
    // running the test functions on a broken environment.
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    QVERIFY(!CoreEnvironment::getTossaniVariable());
}

void TestInterfaceQrCodes::init()
{
    // The group is loaded again only when another one, or none, is current. Settings written by
    // one row therefore stay for the next, and a test has to write the values it relies on.
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    QVERIFY(configuration());
}

void TestInterfaceQrCodes::cleanupTestCase()
{
    // Only messages that mention "qrc:" or ".qml" count as QML warnings; the list must be read
    // before the environment is released.
    QStringList const qmlWarnings = m_environment->gui().qmlWarnings().filter(QRegularExpression("qrc:|\\.qml"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    m_environment.reset();
}

void TestInterfaceQrCodes::receiptSettings_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("show");
    QTest::addColumn<int>("wait");
    // The times are not zero although the code is off, so they must be reported regardless of
    // enabled. Show is below wait in this row and above it in the next, so exchanged values would
    // be noticed.
    QTest::newRow("off") << false << 1 << 99;
    QTest::newRow("on") << true << 30 << 5;
}

void TestInterfaceQrCodes::receiptSettings()
{
    QFETCH(bool, enabled);
    QFETCH(int, show);
    QFETCH(int, wait);
    PaymentSettings *const payment = configuration()->paymentSettings();
    payment->setReceiptQrCodeEnabled(enabled);
    payment->setReceiptQrCodeShowTime(show);
    payment->setReceiptQrCodeWaitTime(wait);
    bridge::interface::ReceiptQRCode receipt(nullptr);
    kio::interface::ReceiptQRCode::Settings const read = receipt.settings();
    QCOMPARE(read.enabled, enabled);
    // QCOMPARE needs the same type on both sides, hence the cast of the int column.
    QCOMPARE(read.showTime, std::int64_t(show));
    QCOMPARE(read.waitTime, std::int64_t(wait));
}

void TestInterfaceQrCodes::receiptData()
{
    auto *const code = qobject_cast<QrCode *>(machine()->receiptQrCode());
    QVERIFY(code);
    // The machine and its code outlive the test, so the text is emptied before the spy is
    // attached. The counts then start from a known state: 1 after the text is set, 2 after it is
    // emptied.
    code->setData(QString());
    bridge::interface::ReceiptQRCode receipt(nullptr);
    QSignalSpy changed(&receipt, &kio::interface::ReceiptQRCode::dataChanged);
    QCOMPARE(receipt.data(), QString());
    code->setData(QStringLiteral("https://receipt.example/r?id=12"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(receipt.data(), QStringLiteral("https://receipt.example/r?id=12"));
    code->setData(QString());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(receipt.data(), QString());
}

void TestInterfaceQrCodes::selectionMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("off") << 0;
    QTest::newRow("on") << 1;
    QTest::newRow("free vend by modem") << 2;
}

void TestInterfaceQrCodes::selectionMode()
{
    QFETCH(int, mode);
    configuration()->generalSettings()->setQrcodeMode(GeneralSettings::QRCodeMode(mode));
    bridge::interface::SelectionQRCode selection(nullptr);
    QCOMPARE(int(selection.mode()), mode);
    // 3 lies one past the last mode in the rows. The setting accepts it, and mode() must throw
    // instead of handing on a number without a meaning in the interface.
    configuration()->generalSettings()->setQrcodeMode(GeneralSettings::QRCodeMode(3));
    QVERIFY_EXCEPTION_THROWN(selection.mode(), std::invalid_argument);
    // Put back by hand, because init() does not reload a group that is still current.
    configuration()->generalSettings()->setQrcodeMode(GeneralSettings::QRCodeOff);
}

void TestInterfaceQrCodes::selectionDataAndMachine()
{
    auto *const code = qobject_cast<SelectionQrCode *>(machine()->selectionQrCode());
    QVERIFY(code);
    // Index 0 with an empty text is the state without a selection, in which data() is empty.
    code->setSelectionData(0, QString());
    bridge::interface::SelectionQRCode selection(nullptr);
    QSignalSpy changed(&selection, &KioSelectionQRCode::dataChanged);
    QCOMPARE(selection.data(), QString());

    QSignalSpy machineData(code, &SelectionQrCode::machineDataChanged);
    selection.setMachine({ 17, QStringLiteral("https://machines.example/17") });
    QCOMPARE(machineData.count(), 1);
    QCOMPARE(code->machineId(), 17);
    kio::QRCodeData const read = selection.machine();
    QCOMPARE(read.id, 17);
    QCOMPARE(read.url, QStringLiteral("https://machines.example/17"));
    // The same id and address again: the core's signal count must stay at 1, so an unchanged value
    // is not announced.
    selection.setMachine({ 17, QStringLiteral("https://machines.example/17") });
    QCOMPARE(machineData.count(), 1);
    // Machine data alone, without a selection, leaves the code's text as it was, so the bridge has
    // nothing to announce yet.
    QCOMPARE(changed.count(), 0);

    code->setSelectionData(4, QStringLiteral("https://sel.example/pay"));
    QVERIFY(code->isValid());
    QCOMPARE(selection.data(), code->data());
    QVERIFY(selection.data().startsWith(QStringLiteral("https://sel.example/pay?")));
    // The number of announcements for one selection is left open; only their presence is required.
    QVERIFY(changed.count() >= 1);
    code->setSelectionData(0, QString());
    QCOMPARE(selection.data(), QString());
}

void TestInterfaceQrCodes::withoutConfiguration()
{
    // Both objects are created while the configuration is still loaded, so they have to notice its
    // absence at the time of the call.
    bridge::interface::ReceiptQRCode receipt(nullptr);
    bridge::interface::SelectionQRCode selection(nullptr);
    QVERIFY(m_environment->unloadGroup());
    // Starts after the unloading, so that lines logged by unloadGroup() do not enter the
    // comparison.
    LogLineCatcher log;
    kio::interface::ReceiptQRCode::Settings const read = receipt.settings();
    QVERIFY(!read.enabled && read.showTime == 0 && read.waitTime == 0);
    QCOMPARE(int(selection.mode()), 0);
    // The codes themselves do not consult the configuration.
    QCOMPARE(receipt.data(), QString());
    // Called only for its log: the list below has no entry for it, so a warning from machine()
    // would fail the test.
    selection.machine();
    QString const refusal = QStringLiteral(" Configuration is not loaded. Operation canceled. ");
    // Exactly two warnings, settings() before mode(). Each begins with the full signature of the
    // method, so a changed name, namespace or return type changes the expected text.
    QCOMPARE(warnings(log),
        (QStringList { QStringLiteral("virtual kio::interface::ReceiptQRCode::Settings "
                                      "bridge::interface::ReceiptQRCode::settings() const")
                + refusal,
            QStringLiteral("virtual kio::interface::SelectionQRCode::Mode bridge::interface::SelectionQRCode::mode() "
                           "const")
                + refusal }));
}

void TestInterfaceQrCodes::loyaltyWithoutManager()
{
    // The precondition of this test: without a manager the settings must come back disabled and
    // empty instead of failing.
    QVERIFY(!gCoreEnv->loyaltyManager());
    bridge::interface::LoyaltyQRCode loyalty(nullptr);
    kio::interface::LoyaltyQRCode::Settings const read = loyalty.settings();
    QVERIFY(!read.enabled);
    QVERIFY(!read.date);
    QVERIFY(read.validityText.isEmpty() && read.infoText.isEmpty());
    QCOMPARE(loyalty.data(), QString());
}

ZT_GUI_TEST_MAIN(TestInterfaceQrCodes)

#include "tst_interfaceqrcodes.moc"
