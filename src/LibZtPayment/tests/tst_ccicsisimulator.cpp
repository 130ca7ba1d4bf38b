#include "CciCsiFrames.h"
#include "LogCounting.h"
#include "LogLineCatcher.h"

#include "payment/devices/CciCsiDevice.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/simulators/CciCsiDeviceSimulator.h"

#include "Log.h"

#include <QSignalSpy>
#include <QTest>

namespace f = ccicsiframes;

namespace {

char const s_invalid[] = "void CciCsiDeviceSimulator::handleRawBytes(const QByteArray&) Invalid data received";

// A request of the machine: the letter and its data characters in a frame.
QByteArray request(char letter, QByteArray const &data = QByteArray()) { return f::frame(letter, data); }

// The answers the router sent back for one block.
QList<QByteArray> answersTo(InterfaceReaderSimulator &router, QByteArray const &block)
{
    QSignalSpy spy(&router, &InterfaceReaderSimulator::bytesFromDevice);
    router.onRawByteWritten(block);
    QList<QByteArray> answers;
    for (QList<QVariant> const &emission : qAsConst(spy))
        answers.append(emission.at(0).toByteArray());
    return answers;
}

} // namespace

// The CCI/CSI device simulator behind the router on a CCI/CSI line: one fixed answer per command letter, read
// back by the real device model.
class TestCciCsiSimulator : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void answersDecodedByTheDevice_data();
    void answersDecodedByTheDevice();
    void blockForms_data();
    void blockForms();
    void commTimeoutHasNoEffect();

private:
    InterfaceReaderSimulator *newRouter();
};

InterfaceReaderSimulator *TestCciCsiSimulator::newRouter()
{
    auto *const router = new InterfaceReaderSimulator(this);
    router->setGeneralProtocol(Payment::GeneralProtocolCciCsi);
    return router;
}

void TestCciCsiSimulator::answers_data()
{
    // The request, the answer's data and its check digits as written on the line.
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("check");
    QTest::newRow("status") << request('S') << QByteArray("1\x9C?0") << QByteArray("F2");
    QTest::newRow("identification") << request('X')
                                    << QByteArray("200123\x83"
                                                  "4")
                                    << QByteArray("EE");
    QTest::newRow("credit, odd product") << request('C', "0071") << QByteArray("0001002") << QByteArray("73");
    QTest::newRow("price, odd product") << request('C', "9990") << QByteArray("0001002") << QByteArray("73");
    QTest::newRow("credit, even product") << request('C', "0081") << QByteArray("FFFFFF2") << QByteArray("72");
    QTest::newRow("price, product 0") << request('C', "0000") << QByteArray("FFFFFF2") << QByteArray("72");
    QTest::newRow("no digits read as product 0") << request('C', "ABC1") << QByteArray("FFFFFF2") << QByteArray("72");
    QTest::newRow("vend inquiry") << request('I', "0121") << QByteArray("1") << QByteArray("7B");
    QTest::newRow("machine mode") << request('M', QByteArray("10\x80")) << QByteArray("0\x80") << QByteArray("FE");
}

void TestCciCsiSimulator::answers()
{
    QFETCH(QByteArray, block);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, check);
    InterfaceReaderSimulator *const router = newRouter();
    QList<QByteArray> const answers = answersTo(*router, block);
    QCOMPARE(answers.size(), 1);
    // ACK, then the answer frame with the request's letter; the check digits computed here again.
    QCOMPARE(answers.first(), f::answer(block.at(1), data));
    QCOMPARE(answers.first().mid(answers.first().size() - 3, 2), check);
    QByteArray read;
    QVERIFY(f::dataField(answers.first(), &read));
    QCOMPARE(read, data);
}

void TestCciCsiSimulator::answersDecodedByTheDevice_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::newRow("status") << request('S');
    QTest::newRow("identification") << request('X');
    QTest::newRow("credit of product 7") << request('C', "0071");
    QTest::newRow("price of product 7") << request('C', "0070");
    QTest::newRow("credit of product 8") << request('C', "0081");
    QTest::newRow("price of product 0") << request('C', "0000");
    QTest::newRow("inquiry") << request('I', "0121");
}

void TestCciCsiSimulator::answersDecodedByTheDevice()
{
    QFETCH(QByteArray, block);
    InterfaceReaderSimulator *const router = newRouter();
    QList<QByteArray> const answers = answersTo(*router, block);
    QCOMPARE(answers.size(), 1);
    QByteArray data;
    QVERIFY(f::dataField(answers.first(), &data));
    CciCsiDevice device;
    device.setOperational(true);
    LogLineCatcher catcher;
    switch (block.at(1)) {
    case 'S':
        device.decodeStatusInformation(data);
        QCOMPARE(int(device.deviceState()), 1);
        QCOMPARE(int(device.flags()), 0x9C);
        QVERIFY(device.checkFlag(CciCsiDevice::DeviceFlags(QFlag(0x14))));
        QVERIFY(!device.checkFlag(CciCsiDevice::DeviceFlagService));
        QCOMPARE(device.inquiryTimeout(), 15000);
        break;
    case 'X':
        device.decodeIdentificationData(data);
        QCOMPARE(int(device.identificationCode()), 0x32);
        QCOMPARE(int(device.identificationNumber()), 0x3030);
        QCOMPARE(device.softwareVersion(), QStringLiteral("1.2.3"));
        break;
    case 'C': {
        bool const odd = block.mid(2, 3).toInt() % 2 != 0;
        if (block.at(5) == '1') {
            device.decodeCredit(data);
            QCOMPARE(device.credit(-1), odd ? 100 : 0);
            QCOMPARE(device.decimals(), 2);
        } else {
            device.decodeCurrentItemPrice(data);
            QCOMPARE(device.currentItemPrice(), odd ? 100 : -1);
            QCOMPARE(countLines(catcher, LogLevel::Warning, QStringLiteral("Product index overflow")), odd ? 0 : 1);
        }
        break;
    }
    case 'I': {
        QSignalSpy result(&device, &CciCsiDevice::inquiryAnswerReceived);
        device.handleInquiryResult(data);
        QCOMPARE(result.size(), 1);
        QCOMPARE(result.first().at(0).toBool(), true);
        break;
    }
    default:
        QFAIL("no such request in the table");
    }
}

void TestCciCsiSimulator::blockForms_data()
{
    // The block written by the machine, the answers sent back, whether the block is refused with a Warning.
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<bool>("invalid");
    QByteArray const ack(1, f::ack);
    QList<QByteArray> const status { f::answer('S', "1\x9C?0") };
    QTest::newRow("lone ACK") << ack << QList<QByteArray>() << false;
    QTest::newRow("ACK then a request") << ack + request('S') << status << false;
    QTest::newRow("STX at the second byte") << QByteArray("x") + request('S') << status << false;
    QTest::newRow("vend mode: ACK alone") << request('V', "1") << QList<QByteArray> { ack } << false;
    QTest::newRow("other letter: no answer") << request('Z', "12") << QList<QByteArray>() << false;
    QTest::newRow("STX at the third byte") << QByteArray("xy") + request('S') << QList<QByteArray>() << true;
    QTest::newRow("no STX") << QByteArray("S\x03") << QList<QByteArray>() << true;
    QTest::newRow("empty block") << QByteArray() << QList<QByteArray>() << true;
    QTest::newRow("STX without a letter") << QByteArray(1, f::stx) << QList<QByteArray>() << true;
    QTest::newRow("two ACKs") << ack + ack << QList<QByteArray>() << true;
}

void TestCciCsiSimulator::blockForms()
{
    QFETCH(QByteArray, block);
    QFETCH(QList<QByteArray>, answers);
    QFETCH(bool, invalid);
    InterfaceReaderSimulator *const router = newRouter();
    LogLineCatcher catcher;
    QCOMPARE(answersTo(*router, block), answers);
    QCOMPARE(countLines(catcher, LogLevel::Warning, Log::Payment, QLatin1String(s_invalid)), invalid ? 1 : 0);
    // Nothing else is logged by the simulator.
    QCOMPARE(countLines(catcher, LogLevel::Warning, QString()), invalid ? 1 : 0);
}

void TestCciCsiSimulator::commTimeoutHasNoEffect()
{
    InterfaceReaderSimulator *const router = newRouter();
    QVERIFY(router->cciCsiDeviceSimulator()->simulateCommTimeout(60000));
    QVERIFY(router->cciCsiDeviceSimulator()->isCommTimeoutActive());
    QCOMPARE(answersTo(*router, request('I', "0121")), QList<QByteArray> { f::answer('I', "1") });
}

QTEST_GUILESS_MAIN(TestCciCsiSimulator)
#include "tst_ccicsisimulator.moc"
