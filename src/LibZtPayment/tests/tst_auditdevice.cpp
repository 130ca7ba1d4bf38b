/*
 * Checks the simulated MDB audit peripheral byte by byte and the AuditDevice model by its slots.
 * MdbTestMaster sends raw commands to the simulator and sorts what comes back into data, ACK,
 * silence or a frame still waiting for bytes. The model tests use no line at all: they set values
 * directly and read them back through the meta-object system, where a renamed slot fails at run
 * time and not at compile time.
 */
#include "MdbTestMaster.h"

#include "payment/devices/AuditDevice.h"
#include "payment/simulators/AuditDeviceSimulator.h"

#include <QMetaObject>
#include <QSignalSpy>
#include <QTest>

using Reply = MdbTestMaster::Reply;
using Bytes = QList<int>;

namespace {

Bytes zeros(int count) { return QVector<int>(count, 0).toList(); }

// The audit simulator whose identity a test may change.
class IdentitySimulator : public AuditDeviceSimulator
{
public:
    // Exposes the fixed-size text encoding of the base class. The answer buffer is cleared before
    // and after, so a call sees just its own bytes.
    Bytes identification(QString const &text, int size)
    {
        clearAnswer();
        appendStringFixedSize(text, size);
        Bytes bytes;
        // A byte with the mode bit set becomes -1, which matches no expected value, so a stray
        // mode bit in the text fails the comparison.
        for (MdbByte const &byte : answer())
            bytes.append(byte.mode ? -1 : byte.data);
        clearAnswer();
        return bytes;
    }
};

QString callByName(QObject *object, char const *slot)
{
    QString value;
    // invokeMethod() returns false when no slot of that name and return type exists. The marker
    // text keeps this apart from a slot that returns an empty string.
    bool const called = QMetaObject::invokeMethod(object, slot, Q_RETURN_ARG(QString, value));
    return called ? value : QStringLiteral("<not callable>");
}

} // namespace

// The MDB audit device at 0x18 and its model, read by name by the audit reports.
class TestAuditDevice : public QObject
{
    Q_OBJECT

private slots:
    void commandTable_data();
    void commandTable();
    void answersWhileDisabledAndSilentOnTimeout();
    void fixedSizeTexts_data();
    void fixedSizeTexts();
    void slotsByName();
    void scalingFactor();
};

void TestAuditDevice::commandTable_data()
{
    QTest::addColumn<Bytes>("command");
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<Bytes>("data");
    // The one-byte message 0x00 with its checksum.
    QTest::newRow("RESET") << Bytes { 0x18 } << Reply::Data << Bytes { 0x00 };
    QTest::newRow("SETUP") << Bytes { 0x19, 0x01, 0x02 } << Reply::Data << Bytes { 0x01, 0x03, 0x13, 0x88 };
    QTest::newRow("POLL") << Bytes { 0x1A } << Reply::Ack << Bytes();
    // 1 + 3 + 12 + 12 + 6 gives the 34 bytes that commandTable() checks again. The model name is
    // cut to its 12-byte field.
    QTest::newRow("IDENTIFICATION") << Bytes { 0x1F, 0x00 } << Reply::Data
                                    << Bytes { 0x06 } + asciiBytes("KST") + asciiBytes("CGKST000SIMU")
            + asciiBytes("SimulatedKes") + zeros(6);
    QTest::newRow("other expansion") << Bytes { 0x1F, 0x01 } << Reply::Silent << Bytes();
    // The simulator keeps waiting after these commands and two further bytes, so the expected
    // outcome is an unfinished frame and not silence.
    for (int command = 0x1B; command <= 0x1E; ++command)
        QTest::addRow("0x%x", command) << Bytes { command, 0x00, 0x00 } << Reply::Pending << Bytes();
}

void TestAuditDevice::commandTable()
{
    QFETCH(Bytes, command);
    QFETCH(Reply, reply);
    QFETCH(Bytes, data);
    MdbTestMaster master;
    MdbTestMaster::Answer const answer = master.command(command);
    QCOMPARE(answer.reply, reply);
    QCOMPARE(answer.data, data);
    if (reply == Reply::Data && command.first() == 0x1F)
        QCOMPARE(answer.data.size(), 34);
    // The unfinished frame has to be dropped first, or the poll below would be taken as more of
    // its bytes.
    if (reply == Reply::Pending)
        master.abandonFrame();
    // Whatever the row sent, the peripheral must still answer an ordinary poll afterwards.
    QCOMPARE(master.command({ 0x1A }).reply, Reply::Ack);
    QCOMPARE(master.faults(), QStringList());
}

void TestAuditDevice::answersWhileDisabledAndSilentOnTimeout()
{
    MdbTestMaster master;
    AuditDeviceSimulator *const audit = master.audit();
    // The MDB protocol does not enable it: it answers all the same.
    QVERIFY(!master.get<bool>([&]() { return audit->isEnabled(); }));
    QCOMPARE(master.command({ 0x19, 0x00, 0x00 }).data, (Bytes { 0x01, 0x03, 0x13, 0x88 }));
    // The first poll has to fall within the 50 ms of silence. QTRY_COMPARE evaluates its
    // expression anew at each try, so it sends fresh polls until one is acknowledged.
    master.run([&]() { audit->simulateCommTimeout(50); });
    QCOMPARE(master.command({ 0x1A }).reply, Reply::Silent);
    QTRY_COMPARE(master.command({ 0x1A }).reply, Reply::Ack);
    QCOMPARE(master.faults(), QStringList());
}

void TestAuditDevice::fixedSizeTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<Bytes>("bytes");
    QTest::newRow("exact") << QStringLiteral("KST") << 3 << asciiBytes("KST");
    QTest::newRow("short") << QStringLiteral("KS") << 3 << asciiBytes("KS") + zeros(1);
    // 14 characters for 12 bytes: the last two, "to", are dropped.
    QTest::newRow("long") << QStringLiteral("SimulatedKesto") << 12 << asciiBytes("SimulatedKes");
    QTest::newRow("empty") << QString() << 3 << zeros(3);
    // Each accented letter takes one byte, so three characters and one zero fill the four bytes.
    // In UTF-8 the text alone would need five.
    QTest::newRow("Latin-1") << QStringLiteral("\u00e9t\u00e9") << 4 << Bytes { 0xE9, 't', 0xE9, 0 };
}

void TestAuditDevice::fixedSizeTexts()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(Bytes, bytes);
    IdentitySimulator simulator;
    QCOMPARE(simulator.identification(text, size), bytes);
}

void TestAuditDevice::slotsByName()
{
    AuditDevice device;
    QCOMPARE(device.type(), PaymentDevice::TypeAudit);
    QCOMPARE(device.deviceName, QStringLiteral("Audit"));
    device.setManufacturerCode(QStringLiteral("KST"));
    device.setSerialNumber(QStringLiteral("CGKST000SIMU"));
    device.setModelNumber(QStringLiteral("SimulatedKesto"));
    // The arguments come in the opposite order to the text: 5 then 10 reads back as "10" followed
    // by "5".
    device.setSoftwareVersion(5, 10);
    // The highest and the lowest bit are both set, so a value narrowed on its way through the
    // meta-object call would show.
    device.setOptFeatures(0x80000001u);
    QCOMPARE(callByName(&device, "manufacturerCode"), QStringLiteral("KST"));
    QCOMPARE(callByName(&device, "serialNumber"), QStringLiteral("CGKST000SIMU"));
    QCOMPARE(callByName(&device, "serialNumberWithPrefix"), QStringLiteral("KSTCGKST000SIMU"));
    QCOMPARE(callByName(&device, "modelNumber"), QStringLiteral("SimulatedKesto"));
    // High byte then low byte, no separator.
    QCOMPARE(callByName(&device, "softwareVersion"), QStringLiteral("105"));
    unsigned int features = 0;
    QVERIFY(QMetaObject::invokeMethod(&device, "optFeatures", Q_RETURN_ARG(unsigned int, features)));
    QCOMPARE(features, 0x80000001u);
    // Nothing read yet: empty texts, version "00".
    AuditDevice fresh;
    QCOMPARE(callByName(&fresh, "serialNumberWithPrefix"), QString());
    QCOMPARE(callByName(&fresh, "softwareVersion"), QStringLiteral("00"));
}

void TestAuditDevice::scalingFactor()
{
    AuditDevice device;
    QSignalSpy changed(&device, &AuditDevice::scalingFactorChanged);
    QCOMPARE(device.scalingFactor(), 1);
    // 1 is already the value of a new device, so setting it must not signal a change.
    device.setScalingFactor(1);
    QCOMPARE(changed.count(), 0);
    device.setScalingFactor(5);
    // The repeated 5 must stay silent as well, which leaves one signal for the two calls.
    device.setScalingFactor(5);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(device.scalingFactor(), 5);
}

QTEST_GUILESS_MAIN(TestAuditDevice)
#include "tst_auditdevice.moc"
