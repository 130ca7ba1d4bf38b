#include "CciCsiFrames.h"
#include "Log.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "SignalRecorder.h"

#include "payment/devices/CciCsiDevice.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The data field of a device answer, taken from the answer's bytes on the line as the protocol takes it.
QByteArray handed(char letter, QByteArray const &data)
{
    QByteArray field;
    if (!ccicsiframes::dataField(ccicsiframes::answer(letter, data), &field))
        return QByteArrayLiteral("<malformed frame>");
    return field;
}

QByteArray status(char state, quint8 flags, char timeout)
{
    return handed('S', QByteArray(1, state) + QByteArray(1, char(flags)) + QByteArray(1, timeout));
}

QString const flagsSignature = QStringLiteral("void CciCsiDevice::decodeIfStatFlags(quint8) ");

} // namespace

// The CCI/CSI device model decoding the device's answers and keeping the machine mode.
class TestCciCsiDevice : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void statusAnswer_data();
    void statusAnswer();
    void statusFlags();
    void identification();
    void credit_data();
    void credit();
    void creditOfANewZero();
    void price_data();
    void price();
    void currentItemPrice();
    void inquiryResult_data();
    void inquiryResult();
    void machineMode();
    void checkFlag_data();
    void checkFlag();
    void shortFieldsAreRefused_data();
    void shortFieldsAreRefused();
};

void TestCciCsiDevice::construction()
{
    CciCsiDevice device;
    QCOMPARE(device.type(), PaymentDevice::TypeCciCsi);
    QCOMPARE(device.deviceName, QStringLiteral("CA"));
    QCOMPARE(int(device.deviceState()), 4);
    QCOMPARE(device.inquiryTimeout(), 5500);
    QCOMPARE(device.machineMode(), CciCsiDevice::MachineModeNormal);
    QCOMPARE(device.currentItemPrice(), 0);
    QCOMPARE(int(device.flags()), 0);
    QCOMPARE(device.softwareVersion(), QString());
    QVERIFY(!device.waitingForInquiryAnswer());
    QVERIFY(!device.outOfService());
    QVERIFY(!device.techInterventionInProgress());
}

void TestCciCsiDevice::statusAnswer_data()
{
    QTest::addColumn<char>("stateChar");
    QTest::addColumn<char>("timeoutChar");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("timeout");
    QTest::newRow("idle, 6 s") << '0' << '6' << 0 << 6000;
    QTest::newRow("credit, 15 s") << '1' << '?' << 1 << 15000;
    QTest::newRow("state 2, 10 s") << '2' << ':' << 2 << 10000;
    QTest::newRow("state 3, 5 s raised") << '3' << '5' << 3 << 5500;
    QTest::newRow("state 4, 0 raised") << '4' << '0' << 4 << 5500;
    QTest::newRow("state 9, below digits") << '9' << '/' << 9 << 5500;
    QTest::newRow("non-digit state, zero byte") << 'A' << '\0' << 0 << 5500;
    QTest::newRow("top of the range") << '1' << char(0xFF) << 1 << 207000;
}

void TestCciCsiDevice::statusAnswer()
{
    QFETCH(char, stateChar);
    QFETCH(char, timeoutChar);
    QFETCH(int, state);
    QFETCH(int, timeout);
    CciCsiDevice device;
    QSignalSpy stateChanged(&device, &CciCsiDevice::deviceStateChanged);
    QSignalSpy timeoutChanged(&device, &CciCsiDevice::inquiryTimeoutChanged);
    LogLineCatcher catcher;
    device.decodeStatusInformation(status(stateChar, 0, timeoutChar));
    QCOMPARE(int(device.deviceState()), state);
    QCOMPARE(device.inquiryTimeout(), timeout);
    QCOMPARE(stateChanged.count(), state == 4 ? 0 : 1);
    if (timeout == 5500) {
        QCOMPARE(timeoutChanged.count(), 0);
        QVERIFY(catcher.lines.isEmpty());
    } else {
        QCOMPARE(timeoutChanged.count(), 1);
        QCOMPARE(timeoutChanged.first(), QVariantList { timeout });
        QCOMPARE(trimmedMessages(catcher, LogLevel::Debug),
            QStringList {
                QStringLiteral("void CciCsiDevice::setInquiryTimeout(int) TO_PS received:  %1").arg(timeout) });
    }
}

void TestCciCsiDevice::statusFlags()
{
    CciCsiDevice device;
    SignalRecorder signalsOf(&device);
    LogLineCatcher catcher;
    QByteArray const answer = status('1', 0x9C, '?');
    device.decodeStatusInformation(answer);
    QCOMPARE(int(device.flags()), 0x9C);
    QCOMPARE(signalsOf.names(),
        (QStringList { "deviceStateChanged", "flagsChanged", "exactChangeModeChanged",
            "serviceModeRequestedByDeviceChanged", "freeVendFlagChanged", "inquiryTimeoutChanged" }));
    QCOMPARE(signalsOf.of("exactChangeModeChanged"), (QList<QVariantList> { { true } }));
    QCOMPARE(signalsOf.of("serviceModeRequestedByDeviceChanged"), (QList<QVariantList> { { false } }));
    QCOMPARE(signalsOf.of("freeVendFlagChanged"), (QList<QVariantList> { { false } }));
    QCOMPARE(signalsOf.of("inquiryTimeoutChanged"), (QList<QVariantList> { { 15000 } }));
    QCOMPARE(trimmedMessages(catcher, LogLevel::Info),
        (QStringList { flagsSignature + "Flags updated:", flagsSignature + "- Free:  false",
            flagsSignature + "- Service:  false", flagsSignature + "- AbGeld:  true",
            flagsSignature + "- JustReset:  true", flagsSignature + "- CreditHidden:  true" }));
    for (LogLineCatcher::Line const &line : catcher.lines)
        QVERIFY(line.modules.contains(Log::Payment));

    // The same answer again changes nothing.
    signalsOf.clear();
    catcher.lines.clear();
    device.decodeStatusInformation(answer);
    QVERIFY(signalsOf.emissions.isEmpty());
    QVERIFY(catcher.lines.isEmpty());

    // The service and free bits reach their mirrored signals; clearing the flags is silent.
    device.decodeIfStatFlags(0x03);
    QCOMPARE(signalsOf.names(),
        (QStringList {
            "flagsChanged", "exactChangeModeChanged", "serviceModeRequestedByDeviceChanged", "freeVendFlagChanged" }));
    QCOMPARE(signalsOf.emissions.at(1).arguments, QVariantList { false });
    QCOMPARE(signalsOf.emissions.at(2).arguments, QVariantList { true });
    QCOMPARE(signalsOf.emissions.at(3).arguments, QVariantList { true });
    signalsOf.clear();
    device.resetIfFlags();
    QCOMPARE(int(device.flags()), 0);
    QVERIFY(signalsOf.emissions.isEmpty());
}

void TestCciCsiDevice::identification()
{
    CciCsiDevice device;
    SignalRecorder signalsOf(&device);
    // The simulated device's identification, with a trailing byte beyond the six read.
    device.decodeIdentificationData(handed('X', QByteArray("200123") + char(0x83) + "4"));
    QCOMPARE(int(device.identificationCode()), 0x32);
    QCOMPARE(int(device.identificationNumber()), 0x3030);
    QCOMPARE(device.softwareVersion(), QStringLiteral("1.2.3"));
    // High bytes are unsigned.
    device.decodeIdentificationData(handed('X',
        QByteArray("\xF1\x81\xFE"
                   "4A7",
            6)));
    QCOMPARE(int(device.identificationCode()), 0xF1);
    QCOMPARE(int(device.identificationNumber()), 0x81FE);
    QCOMPARE(device.softwareVersion(), QStringLiteral("4.A.7"));
    // The characters are taken as they are, a '%' among them too.
    device.decodeIdentificationData(handed('X', "200%19"));
    QCOMPARE(device.softwareVersion(), QStringLiteral("%.1.9"));
    QVERIFY(signalsOf.emissions.isEmpty());
}

void TestCciCsiDevice::credit_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("credit");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QStringList>("signalNames");
    QTest::addColumn<QString>("error");
    QTest::newRow("new credit") << QByteArray("0012502") << 1250 << 2 << QStringList { "creditChanged" } << "";
    QTest::newRow("unchanged credit") << QByteArray("0005002") << 500 << 2 << QStringList() << "";
    QTest::newRow("decimals digit") << QByteArray("0005001") << 500 << 1 << QStringList { "decimalsChanged" } << "";
    QTest::newRow("non-digit decimals read 0")
        << QByteArray("000500x") << 500 << 0 << QStringList { "decimalsChanged" } << "";
    QTest::newRow("not a number") << QByteArray("00A5002") << 0 << 2
                                  << QStringList { "sendCreditReset", "creditChanged" } << "";
    QTest::newRow("free vend") << QByteArray("FFFFFB") << 500 << 2 << QStringList { "freeVendFlagChanged" } << "";
    QTest::newRow("free vend up to a zero byte") << QByteArray("FFFFFB\0"
                                                               "12",
        9) << 500 << 2 << QStringList { "freeVendFlagChanged" }
                                                 << "";
    QTest::newRow("incorrect value") << QByteArray("FFFFFC") << 500 << 2 << QStringList()
                                     << "Exec value incorrect, bug or transmission flaw? Not updating credit";
    QTest::newRow("special values are case-sensitive")
        << QByteArray("fffffb2") << 0 << 2 << QStringList { "sendCreditReset", "creditChanged" } << "";
}

void TestCciCsiDevice::credit()
{
    QFETCH(QByteArray, data);
    QFETCH(int, credit);
    QFETCH(int, decimals);
    QFETCH(QStringList, signalNames);
    QFETCH(QString, error);
    CciCsiDevice device;
    device.setOperational(true);
    device.decodeCredit(handed('C', "0005002"));
    QCOMPARE(device.credit(-1), 500);
    SignalRecorder signalsOf(&device);
    LogLineCatcher catcher;
    device.decodeCredit(handed('C', data));
    QCOMPARE(device.credit(-1), credit);
    QCOMPARE(device.decimals(), decimals);
    QCOMPARE(signalsOf.names(), signalNames);
    if (signalNames.contains("freeVendFlagChanged"))
        QCOMPARE(signalsOf.of("freeVendFlagChanged"), (QList<QVariantList> { { true } }));
    QStringList const errors = trimmedMessages(catcher, LogLevel::Error);
    if (error.isEmpty()) {
        QVERIFY(errors.isEmpty());
    } else {
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith("void CciCsiDevice::decodeCredit(QByteArray)"), qPrintable(errors.first()));
        QVERIFY2(errors.first().endsWith(error), qPrintable(errors.first()));
    }
}

void TestCciCsiDevice::creditOfANewZero()
{
    CciCsiDevice device;
    SignalRecorder signalsOf(&device);

    // Not operational: the credit reads 0, so a credit of 0 is no change and stays silent.
    device.decodeCredit(handed('C', "0000002"));
    QVERIFY(signalsOf.emissions.isEmpty());

    device.setOperational(true);
    device.decodeCredit(handed('C', "0012502"));
    QCOMPARE(device.credit(-1), 1250);
    signalsOf.clear();
    device.decodeCredit(handed('C', "0000002"));
    QCOMPARE(device.credit(-1), 0);
    QCOMPARE(signalsOf.names(), (QStringList { "sendCreditReset", "creditChanged" }));
    // Unchanged afterwards: nothing more.
    signalsOf.clear();
    device.decodeCredit(handed('C', "0000002"));
    QVERIFY(signalsOf.emissions.isEmpty());
}

void TestCciCsiDevice::price_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("price");
    QTest::addColumn<QString>("reason");
    QTest::newRow("price") << QByteArray("000150") << 150 << "";
    QTest::newRow("with the query kind") << QByteArray("0001002") << 100 << "";
    QTest::newRow("overflow") << QByteArray("FFFFFF2") << -1 << "Product index overflow";
    QTest::newRow("invalid") << QByteArray("FFFFFC") << -1 << "Exec value invalid";
    QTest::newRow("not calculated") << QByteArray("FFFFFD") << -1 << "Price of item cannot be calculated";
    QTest::newRow("locked") << QByteArray("FFFFFE") << -1 << "Product is locked";
    QTest::newRow("free vend is no price") << QByteArray("FFFFFB") << 0 << "";
    QTest::newRow("not a number") << QByteArray("01 150") << 0 << "";
}

void TestCciCsiDevice::price()
{
    QFETCH(QByteArray, data);
    QFETCH(int, price);
    QFETCH(QString, reason);
    LogLineCatcher catcher;
    QCOMPARE(CciCsiDevice::decodePrice(handed('C', data)), price);
    QStringList const warnings = trimmedMessages(catcher, LogLevel::Warning);
    if (reason.isEmpty()) {
        QVERIFY(warnings.isEmpty());
        return;
    }
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().endsWith(
                 QStringLiteral("Last price index was not handled by device, reason:  \"%1\"").arg(reason)),
        qPrintable(warnings.first()));
    QVERIFY(catcher.lines.first().modules.contains(Log::Payment));
}

void TestCciCsiDevice::currentItemPrice()
{
    CciCsiDevice device;
    QSignalSpy changed(&device, &CciCsiDevice::currentItemPriceChanged);
    device.decodeCurrentItemPrice(handed('C', "0001002"));
    device.decodeCurrentItemPrice(handed('C', "0001001"));
    QCOMPARE(device.currentItemPrice(), 100);
    // A refusal shows as -1.
    device.decodeCurrentItemPrice(handed('C', "FFFFFD2"));
    QCOMPARE(device.currentItemPrice(), -1);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0), QVariantList { 100 });
    QCOMPARE(changed.at(1), QVariantList { -1 });
    // The protocol's own price of an inquiry.
    device.setCurrentItemPrice(-1);
    device.setCurrentItemPrice(250);
    QCOMPARE(changed.count(), 3);
}

void TestCciCsiDevice::inquiryResult_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("waiting");
    QTest::addColumn<bool>("result");
    QTest::newRow("accepted while waiting") << QByteArray("1") << true << true;
    QTest::newRow("accepted, not waiting") << QByteArray("1") << false << true;
    QTest::newRow("refused while waiting") << QByteArray("0") << true << false;
    QTest::newRow("any digit but 0") << QByteArray("7") << false << true;
    QTest::newRow("non-digit reads 0") << QByteArray("Y") << true << false;
    QTest::newRow("empty answer is a refusal") << QByteArray() << true << false;
}

void TestCciCsiDevice::inquiryResult()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, waiting);
    QFETCH(bool, result);
    CciCsiDevice device;
    device.setWaitingForInquiryAnswer(waiting);
    QCOMPARE(device.waitingForInquiryAnswer(), waiting);
    SignalRecorder signalsOf(&device);
    LogLineCatcher catcher;
    device.handleInquiryResult(handed('I', data));
    QVERIFY(!device.waitingForInquiryAnswer());
    QStringList expected;
    if (waiting)
        expected << "waitingForInquiryAnswerChanged";
    expected << "inquiryAnswerReceived";
    QCOMPARE(signalsOf.names(), expected);
    QCOMPARE(signalsOf.of("inquiryAnswerReceived"), (QList<QVariantList> { { result } }));
    QCOMPARE(trimmedMessages(catcher, LogLevel::Warning).size(), data.isEmpty() ? 1 : 0);
    QCOMPARE(trimmedMessages(catcher, LogLevel::Info),
        QStringList { QStringLiteral("void CciCsiDevice::handleInquiryResult(QByteArray) Result:  %1")
                          .arg(result ? "true" : "false") });

    signalsOf.clear();
    device.emitVendAuthorizedFailed();
    QCOMPARE(signalsOf.names(), QStringList { "inquiryAnswerReceived" });
    QCOMPARE(signalsOf.emissions.first().arguments, QVariantList { false });
}

void TestCciCsiDevice::machineMode()
{
    CciCsiDevice device;
    SignalRecorder signalsOf(&device);
    LogLineCatcher catcher;

    device.onOutOfServiceChanged(true);
    QCOMPARE(device.machineMode(), CciCsiDevice::MachineModeOutOfService);
    QCOMPARE(trimmedMessages(catcher, LogLevel::Info),
        QStringList { "void CciCsiDevice::updateMachineMode() current MachineMode:  1  techInterventionInProgress  "
                      "false  outOfService  true" });
    QCOMPARE(trimmedMessages(catcher, LogLevel::Debug),
        (QStringList { "void CciCsiDevice::setMachineMode(CciCsiDevice::MachineMode) currentMode  1",
            "void CciCsiDevice::setMachineMode(CciCsiDevice::MachineMode) newMode  4" }));

    // The intervention wins over out of service.
    device.onNotifyTechIntervention(true);
    QCOMPARE(device.machineMode(), CciCsiDevice::MachineModeTechIntervention);
    QCOMPARE(signalsOf.names(), (QStringList { "machineModeChanged", "machineModeChanged" }));

    // Repeated values change nothing.
    signalsOf.clear();
    catcher.lines.clear();
    device.onNotifyTechIntervention(true);
    device.onOutOfServiceChanged(true);
    QVERIFY(signalsOf.emissions.isEmpty());
    QVERIFY(catcher.lines.isEmpty());

    // The end of an intervention asks for a price alignment after the mode change.
    device.onNotifyTechIntervention(false);
    QCOMPARE(device.machineMode(), CciCsiDevice::MachineModeOutOfService);
    QCOMPARE(signalsOf.names(), (QStringList { "machineModeChanged", "requestPriceAlignment" }));

    signalsOf.clear();
    device.onOutOfServiceChanged(false);
    QCOMPARE(device.machineMode(), CciCsiDevice::MachineModeNormal);
    QCOMPARE(signalsOf.names(), QStringList { "machineModeChanged" });

    // An intervention on a machine in service also asks for the alignment when it ends; the mode goes back.
    signalsOf.clear();
    device.onNotifyTechIntervention(true);
    device.onNotifyTechIntervention(false);
    QCOMPARE(device.machineMode(), CciCsiDevice::MachineModeNormal);
    QCOMPARE(signalsOf.names(), (QStringList { "machineModeChanged", "machineModeChanged", "requestPriceAlignment" }));
}

void TestCciCsiDevice::checkFlag_data()
{
    QTest::addColumn<quint8>("flags");
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("set");
    QTest::newRow("both of 0x14") << quint8(0x14) << 0x14 << true;
    QTest::newRow("one of 0x14 missing") << quint8(0x04) << 0x14 << false;
    QTest::newRow("one of several") << quint8(0x9C) << 0x04 << true;
    QTest::newRow("service clear") << quint8(0x9C) << 0x02 << false;
    QTest::newRow("bit 7") << quint8(0x80) << 0x80 << true;
    QTest::newRow("0 with no flag") << quint8(0x00) << 0 << true;
    QTest::newRow("0 with flags") << quint8(0x01) << 0 << false;
}

void TestCciCsiDevice::checkFlag()
{
    QFETCH(quint8, flags);
    QFETCH(int, mask);
    QFETCH(bool, set);
    CciCsiDevice device;
    device.decodeIfStatFlags(flags);
    QCOMPARE(device.checkFlag(CciCsiDevice::DeviceFlags(QFlag(mask))), set);
}

void TestCciCsiDevice::shortFieldsAreRefused_data()
{
    QTest::addColumn<char>("letter");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("decoder");
    QTest::newRow("status") << 'S' << QByteArray("1\x9C") << "decodeStatusInformation";
    QTest::newRow("empty status") << 'S' << QByteArray() << "decodeStatusInformation";
    QTest::newRow("identification") << 'X' << QByteArray("20012") << "decodeIdentificationData";
    QTest::newRow("credit") << 'C' << QByteArray("001250") << "decodeCredit";
    QTest::newRow("credit of one digit") << 'C' << QByteArray("1") << "decodeCredit";
    QTest::newRow("current item price") << 'C' << QByteArray("00150") << "decodeCurrentItemPrice";
    QTest::newRow("price") << 'C' << QByteArray("FFFFF") << "decodePrice";
}

void TestCciCsiDevice::shortFieldsAreRefused()
{
    QFETCH(char, letter);
    QFETCH(QByteArray, data);
    QFETCH(QString, decoder);
    CciCsiDevice device;
    device.setOperational(true);
    device.decodeCredit(handed('C', "0012502"));
    device.decodeIdentificationData(handed('X', "200123"));
    device.decodeCurrentItemPrice(handed('C', "000150"));
    SignalRecorder signalsOf(&device);
    LogLineCatcher catcher;
    QByteArray const field = handed(letter, data);
    if (decoder == "decodeStatusInformation")
        device.decodeStatusInformation(field);
    else if (decoder == "decodeIdentificationData")
        device.decodeIdentificationData(field);
    else if (decoder == "decodeCredit")
        device.decodeCredit(field);
    else if (decoder == "decodeCurrentItemPrice")
        device.decodeCurrentItemPrice(field);
    else
        QCOMPARE(CciCsiDevice::decodePrice(field), -1);
    QVERIFY(signalsOf.emissions.isEmpty());
    QCOMPARE(int(device.deviceState()), 4);
    QCOMPARE(int(device.flags()), 0);
    QCOMPARE(device.inquiryTimeout(), 5500);
    QCOMPARE(device.softwareVersion(), QStringLiteral("1.2.3"));
    QCOMPARE(device.credit(-1), 1250);
    QCOMPARE(device.currentItemPrice(), 150);
    QStringList const warnings = trimmedMessages(catcher, LogLevel::Warning);
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains("CciCsiDevice::" + decoder + "(QByteArray)"), qPrintable(warnings.first()));
    QVERIFY2(warnings.first().endsWith(QStringLiteral(" %1").arg(data.size())), qPrintable(warnings.first()));
    QCOMPARE(catcher.lines.size(), 1);
}

QTEST_GUILESS_MAIN(TestCciCsiDevice)

#include "tst_ccicsidevice.moc"
