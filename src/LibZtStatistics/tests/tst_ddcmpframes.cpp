/*
 * Checks the DDCMP frame functions one at a time, with no port or session involved. Most tests
 * take one of two ways: a builder fills a Frame whose bytes are compared with expected hex, or
 * frameOf loads fixed bytes, valid or damaged, which are then read, verified or rendered as text.
 * The builders test also collects the frames that pass in a member, and the CRC test recomputes
 * their checksums with an outside Python helper. That CRC test therefore needs builders to have
 * run before it in the same process. Tests that count log lines create their catcher before the
 * calls that log.
 */
#include "LogCounting.h"
#include "LogLineCatcher.h"

#include "Log.h"
#include "LogNode.h"
#include "ddcmp/Ddcmp.h"

#include <QProcess>
#include <QTest>

#include <functional>
#include <memory>

using namespace Ddcmp;

namespace {

// Takes the length from the frame because its bytes may include zeros. The QByteArray is a copy,
// so it stays valid when the frame is built again or freed.
QByteArray bytesOf(Frame const &frame) { return QByteArray(reinterpret_cast<char const *>(frame.bytes), frame.length); }

// Loads raw bytes without checking them, which lets tests make frames that are too short, damaged
// or of no known type. The length is narrowed to 16 bits, so the input must stay below 65536
// bytes. The frame lives on the heap because it has room for more than 16000 bytes.
std::unique_ptr<Frame> frameOf(QByteArray const &bytes)
{
    auto frame = std::make_unique<Frame>();
    // Must come before the append, which adds at the frame's current length.
    frameInit(*frame);
    frameAppendBuffer(*frame, bytes.constData(), quint16(bytes.size()));
    return frame;
}

using Builder = std::function<void(Frame &, quint8 &)>;

} // namespace

// Lets QTest::addColumn and QFETCH carry a Builder in a QVariant. The macro has to stand outside
// any namespace and ahead of the first use of the type there. A Builder gets the frame and the
// running transmit number by reference; the control rows ignore the number, while the data
// builders advance it.
Q_DECLARE_METATYPE(Builder)

class tst_DdcmpFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void builders_data();
    void builders();
    // Has to stay declared after builders: Qt Test runs the slots in declaration order, and this
    // one reads what builders stored. Run alone it fails at its first check.
    void crcAgainstCrcmod();
    void numbering();
    void whoAreYouDate();
    void serialNumber_data();
    void serialNumber();
    void completeness_data();
    void completeness();
    void checksums_data();
    void checksums();
    void accessors();
    void shortFrameWarnings();
    void texts();
    void shortStrings_data();
    void shortStrings();
    void baudRateCodes();
    void bufferThatDoesNotFit();

private:
    // Frames that passed every check in builders, one per row. It survives from row to row because
    // Qt Test uses a single object for the whole run.
    QList<QByteArray> m_built;
};

// Runs once before the first test, so the log node has been fetched before any frame function
// logs.
void tst_DdcmpFrames::initTestCase() { LogNode::instance(); }

// Expected bytes worked out by hand from the layouts; the two CRC bytes of each were computed with crcmod
// ("crc-16") and are checked again against it in crcAgainstCrcmod.
void tst_DdcmpFrames::builders_data()
{
    QTest::addColumn<Builder>("build");
    QTest::addColumn<QByteArray>("expected");
    // Compared for data frames only; the 0 in the control rows is never looked at.
    QTest::addColumn<int>("txAfter");
    // Byte 0 is 05 for a control frame, byte 1 the type, byte 3 the receive number 5. The last two
    // bytes are the CRC of the six before them, low byte first: f9 94 is 0x94f9.
    QTest::newRow("ACK 5") << Builder([](Frame &f, quint8 &) { frameForgeCtrlRespAck(f, 5, 0x01, 1); })
                           << QByteArray::fromHex("050140050001f994") << 0;
    QTest::newRow("NAK 3") << Builder([](Frame &f, quint8 &) { frameForgeCtrlRespNak(f, 3, 0x01, 1); })
                           << QByteArray::fromHex("0502400300015d95") << 0;
    // Receive number 9 is passed in, yet byte 3 stays 00. The rate code goes into byte 4, as the
    // next row shows with code 8.
    QTest::newRow("START code 0, rx not written")
        << Builder([](Frame &f, quint8 &) { frameForgeCtrlCmdStart(f, 9, 0x01, 1, 0); })
        << QByteArray::fromHex("0506400000015c55") << 0;
    QTest::newRow("START code 8") << Builder([](Frame &f, quint8 &) { frameForgeCtrlCmdStart(f, 0, 0x01, 1, 8); })
                                  << QByteArray::fromHex("0506400008015b95") << 0;
    QTest::newRow("STACK 8 8") << Builder([](Frame &f, quint8 &) { frameForgeCtrlRespStack(f, 7, 0x01, 1, 8, 8); })
                               << QByteArray::fromHex("050740080801e797") << 0;
    // Data frames start with 81. Byte 1 is the count 2, covering 77 ff; byte 3 is the receive
    // number 2 and byte 4 the transmit number, raised from 2 to 3. The header has its own CRC in
    // bytes 6 and 7, and the data a second one at the end.
    QTest::newRow("finish-communication")
        << Builder([](Frame &f, quint8 &tx) { frameForgeDataCmdFinishComm(f, 2, tx, 0x01, 1); })
        << QByteArray::fromHex("81024002030112e177ff67b0") << 3;
    // Words go low byte first: 800 is 0x0320 and appears as 20 03, after list number 64 as 40.
    QTest::newRow("write-data command") << Builder(
        [](Frame &f, quint8 &tx) { frameForgeDataCmdWriteData(f, 1, tx, 0x01, 1, 64, 800); })
                                        << QByteArray::fromHex("810640010301132177e3004020039744") << 3;
    // The length 600 is 0x0258, written as 58 02. The refused form in the next row carries neither
    // list nor length, so its count drops from 9 to 4.
    QTest::newRow("read-data response, accepted")
        << Builder([](Frame &f, quint8 &tx) { frameForgeDataRespReadData(f, 5, tx, 0x01, 1, true, 1, 600); })
        << QByteArray::fromHex("81094005030106e188e2010101000058021f47") << 3;
    QTest::newRow("read-data response, refused")
        << Builder([](Frame &f, quint8 &tx) { frameForgeDataRespReadData(f, 5, tx, 0x01, 1, false, 1, 600); })
        << QByteArray::fromHex("8104400503012b2088e202008af6") << 3;
    QTest::newRow("write-data response, accepted")
        << Builder([](Frame &f, quint8 &tx) { frameForgeDataRespWriteData(f, 0, tx, 0x01, 1, true); })
        << QByteArray::fromHex("8103400003018ee188e30108da") << 3;
    QTest::newRow("write-data response, refused")
        << Builder([](Frame &f, quint8 &tx) { frameForgeDataRespWriteData(f, 0, tx, 0x01, 1, false); })
        << QByteArray::fromHex("8103400003018ee188e300c91a") << 3;
    // The serial is padded on the left to eight characters, and the block size 512 closes the data
    // as 00 02. The count is 0x15, that is 21 bytes; a refusal leaves out the numbers, serial and
    // block size and has a count of 4.
    QTest::newRow("who-are-you response, accepted") << Builder([](Frame &f, quint8 &tx) {
        frameForgeDataRespWhoAreYou(f, 3, tx, 0x01, 1, true, 0x1234, 0x5678, QStringLiteral("ZT42"), 1, 1, false, 512);
    }) << QByteArray::fromHex("811540030301372288e00134127856202020205a5434320101000000029e24")
                                                    << 3;
    QTest::newRow("who-are-you response, refused") << Builder([](Frame &f, quint8 &tx) {
        frameForgeDataRespWhoAreYou(f, 3, tx, 0x01, 1, false, 0x1234, 0x5678, QStringLiteral("ZT42"), 1, 1, true, 512);
    }) << QByteArray::fromHex("810440030301cb2188e00001eb96")
                                                   << 3;
    // Flags 0x03 set both top bits of byte 2, giving c0, where flags 0x01 give 40. The count 5
    // covers 99, the list number 02 and the three letters.
    QTest::newRow("application data, select and quick-sync")
        << Builder([](Frame &f, quint8 &tx) { frameForgeDataAppReadData(f, 7, tx, 0x03, 1, 2, "ABC", 3); })
        << QByteArray::fromHex("8105c00703019ee099024142433ce1") << 3;
    QTest::newRow("application data written, same frame")
        << Builder([](Frame &f, quint8 &tx) { frameForgeDataAppWriteData(f, 7, tx, 0x03, 1, 2, "ABC", 3); })
        << QByteArray::fromHex("8105c00703019ee099024142433ce1") << 3;
}

void tst_DdcmpFrames::builders()
{
    QFETCH(Builder, build);
    QFETCH(QByteArray, expected);
    QFETCH(int, txAfter);
    auto frame = std::make_unique<Frame>();
    // The data builders raise the number before writing it, so starting at 2 they put 3 in the
    // frame and leave 3 here. For a control frame it must still be 2.
    quint8 tx = 2;
    build(*frame, tx);
    QByteArray const bytes = bytesOf(*frame);
    // Compared as hex so that a failure prints readable bytes.
    QCOMPARE(bytes.toHex(), expected.toHex());
    QVERIFY(frameVerifyChecksum(*frame));
    QVERIFY(isFrameComplete(*frame));
    QCOMPARE(int(tx), bytes.at(0) == char(0x81) ? txAfter : 2);
    // Reached only if the checks above passed, since a failing QCOMPARE or QVERIFY returns from
    // the function.
    m_built.append(bytes);
}

void tst_DdcmpFrames::crcAgainstCrcmod()
{
    // Every frame built above, its CRCs recomputed by crcmod in one run of the terminal's CRC helper.
    QVERIFY(!m_built.isEmpty());
    QStringList parts;
    // One part for a control frame, two for a data frame: the six header bytes before the header
    // CRC, then the data without the 8-byte header and the 2-byte CRC. A 13-byte frame gives
    // mid(8, 3). The loop further down takes the answers in this same order.
    for (QByteArray const &bytes : qAsConst(m_built)) {
        parts.append(QString::fromLatin1(bytes.left(6).toHex()));
        if (bytes.at(0) == char(0x81))
            parts.append(QString::fromLatin1(bytes.mid(8, bytes.size() - 10).toHex()));
    }
    QProcess process;
    process.start(QStringLiteral(ZT_EVADTS_PYTHON),
        { QStringLiteral(ZT_DDCMP_TERMINAL), QStringLiteral("-"), QStringLiteral("crc"), QStringLiteral("--hex"),
            parts.join(QLatin1Char(',')) });
    QVERIFY(process.waitForFinished(30000));
    // The helper is expected to print one CRC per part, separated by commas, as four lower-case
    // hex digits without a prefix; the size check stops the test before the loop could index past
    // the end.
    QList<QByteArray> const crcs = process.readAllStandardOutput().trimmed().split(',');
    QCOMPARE(crcs.size(), parts.size());
    int index = 0;
    for (QByteArray const &bytes : qAsConst(m_built)) {
        // Joins the two CRC bytes low byte first and pads to four digits, so f9 94 becomes "94f9"
        // and a CRC below 0x1000 keeps its leading zero.
        auto const word = [&bytes](int pos) {
            return QByteArray::number(quint8(bytes.at(pos)) | (quint8(bytes.at(pos + 1)) << 8), 16)
                .rightJustified(4, '0');
        };
        QCOMPARE(crcs.at(index++), word(6));
        if (bytes.at(0) == char(0x81))
            QCOMPARE(crcs.at(index++), word(bytes.size() - 2));
    }
}

void tst_DdcmpFrames::numbering()
{
    auto frame = std::make_unique<Frame>();
    // The number is eight bits wide, so the step after 255 is 0.
    quint8 tx = 255;
    framePrepareDataFrame(*frame, 4, tx, 0x01, 1);
    QCOMPARE(int(tx), 0);
    QCOMPARE(frameGetTxNumber(*frame), 0);
    QCOMPARE(frameGetRxNumber(*frame), 4);
    // Preparing a frame already reserves the full header, including the two CRC bytes, so data
    // starts at byte 8.
    QCOMPARE(int(frame->length), 8);
    // A frame built and never sent still takes its number.
    frameForgeDataCmdFinishComm(*frame, 4, tx, 0x01, 1);
    frameForgeDataCmdFinishComm(*frame, 4, tx, 0x01, 1);
    // Two frames forged from 0 take 1 and 2, and the second build replaces the first in the same
    // Frame.
    QCOMPARE(int(tx), 2);
    QCOMPARE(frameGetTxNumber(*frame), 2);
}

void tst_DdcmpFrames::whoAreYouDate()
{
    auto frame = std::make_unique<Frame>();
    quint8 tx = 0;
    frameForgeDataCmdWhoAreYou(*frame, 4, tx, 0x01, 1, 0x1234, 0x5678, QDateTime(QDate(2024, 3, 25), QTime(14, 7, 9)));
    // The date is in plain binary in the order day, year, month, then hour, minute, second: 19 18
    // 03 0e 07 09 is 25, 24, 3, 14, 7, 9. The year keeps its last two digits.
    QCOMPARE(bytesOf(*frame).toHex(), QByteArray("8110400401014b8377e000341278561918030e07090000417055"));
    // Built from the clock when no time is given.
    QDateTime const before = QDateTime::currentDateTime();
    frameForgeDataCmdWhoAreYou(*frame, 4, tx, 0x01, 1, 0, 0);
    // Data starts at byte 8, and the day follows seven bytes into it, after 77 e0 00 and the two
    // words.
    QCOMPARE(int(frame->bytes[8 + 7]), before.date().day());
    QCOMPARE(int(frame->bytes[8 + 8]), before.date().year() % 100);
    QCOMPARE(int(frame->bytes[8 + 9]), before.date().month());
}

void tst_DdcmpFrames::serialNumber_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("four characters") << QStringLiteral("ZT42") << QByteArray("    ZT42");
    QTest::newRow("eight") << QStringLiteral("ABCDEFGH") << QByteArray("ABCDEFGH");
    QTest::newRow("ten, cut") << QStringLiteral("ABCDEFGHIJ") << QByteArray("ABCDEFGH");
    QTest::newRow("empty") << QString() << QByteArray("        ");
    // The padding is counted from the whole string, 8 - 5 = 3 spaces, while the text stops at the
    // zero. Five bytes are expected here, not eight.
    QTest::newRow("zero inside") << QStringLiteral("AB") + QChar(0) + QStringLiteral("CD") << QByteArray("   AB");
}

void tst_DdcmpFrames::serialNumber()
{
    QFETCH(QString, serial);
    QFETCH(QByteArray, written);
    auto frame = std::make_unique<Frame>();
    frameInit(*frame);
    frameAppendString(*frame, serial, 8);
    QCOMPARE(bytesOf(*frame), written);
}

void tst_DdcmpFrames::completeness_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("complete");
    QByteArray const ack = QByteArray::fromHex("050140050001f994");
    QByteArray const data = QByteArray::fromHex("8103400003018ee188e30108da");
    QTest::newRow("control, 7 bytes") << ack.left(7) << false;
    QTest::newRow("control, 8 bytes") << ack << true;
    // The length must match exactly: one byte too many is as incomplete as one too few.
    QTest::newRow("control, 9 bytes") << ack + 'x' << false;
    QTest::newRow("data count 3, 12 bytes") << data.left(12) << false;
    // A data frame needs 8 header bytes, the count and 2 CRC bytes: 8 + 3 + 2 = 13.
    QTest::newRow("data count 3, 13 bytes") << data << true;
    QTest::newRow("data header only") << data.left(8) << false;
    // A frame of unknown type follows the 8-byte rule of the control frames.
    QTest::newRow("other first byte, 8 bytes") << QByteArray(8, 'x') << true;
    QTest::newRow("other first byte, 7 bytes") << QByteArray(7, 'x') << false;
}

void tst_DdcmpFrames::completeness()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, complete);
    QCOMPARE(isFrameComplete(*frameOf(bytes)), complete);
}

void tst_DdcmpFrames::checksums_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Index of the byte to damage, or -1 to leave the frame as it is.
    QTest::addColumn<int>("flip");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("headerValid");
    QByteArray const ack = QByteArray::fromHex("050140050001f994");
    QByteArray const data = QByteArray::fromHex("8105c00703019ee099024142433ce1");
    QTest::newRow("control") << ack << -1 << true << true;
    // The header check looks at data frames only, so it stays true for a damaged control frame,
    // which the full check rejects.
    QTest::newRow("control, byte 3 changed") << ack << 3 << false << true;
    QTest::newRow("control, CRC changed") << ack << 7 << false << true;
    QTest::newRow("data") << data << -1 << true << true;
    // A bad header fails both checks. With a good header and bad data, two rows down, only the
    // full check fails, which is how a caller can tell the two cases apart.
    QTest::newRow("data, header changed") << data << 3 << false << false;
    QTest::newRow("data, header CRC changed") << data << 6 << false << false;
    QTest::newRow("data, good header, data changed") << data << 10 << false << true;
    QTest::newRow("data, good header, data CRC changed") << data << 14 << false << true;
    QTest::newRow("seven bytes") << ack.left(7) << -1 << false << true;
    // Both checks return true for an unknown first byte, so a true result does not prove that the
    // frame is of a known type.
    QTest::newRow("other first byte") << QByteArray(9, 'x') << -1 << true << true;
}

void tst_DdcmpFrames::checksums()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, flip);
    QFETCH(bool, valid);
    QFETCH(bool, headerValid);
    if (flip >= 0)
        bytes[flip] = char(bytes.at(flip) ^ 0x10);
    auto const frame = frameOf(bytes);
    QCOMPARE(frameVerifyChecksum(*frame), valid);
    QCOMPARE(frameVerifyHeaderChecksum(*frame), headerValid);
}

void tst_DdcmpFrames::accessors()
{
    auto const data = frameOf(QByteArray::fromHex("8105c00703019ee099024142433ce1"));
    QCOMPARE(int(frameGetDataLen(*data)), 5);
    QVERIFY(frameGetSelectFlag(*data));
    QVERIFY(frameGetQuickSyncFlag(*data));
    QCOMPARE(frameGetTxNumber(*data), 3);
    QCOMPARE(frameGetRxNumber(*data), 7);
    QCOMPARE(int(frameReadUint8(*data, 9)), 2);
    // Bytes 10 and 11 are 41 42, read low byte first as 0x4241.
    QCOMPARE(int(frameReadUint16(*data, 10)), 0x4241);

    auto const ack = frameOf(QByteArray::fromHex("050140050001f994"));
    QCOMPARE(frameGetRxNumber(*ack), 5);
    // -1 means that this kind of frame has no such number. An ACK carries just the receive number,
    // a START neither.
    QCOMPARE(frameGetTxNumber(*ack), -1);
    QVERIFY(!frameGetSelectFlag(*ack));
    QVERIFY(frameGetQuickSyncFlag(*ack));
    auto const start = frameOf(QByteArray::fromHex("0506400008015b95"));
    QCOMPARE(frameGetRxNumber(*start), -1);
    QCOMPARE(frameGetTxNumber(*start), -1);

    // Count and flags rewritten in place, each keeping the other.
    auto frame = std::make_unique<Frame>();
    quint8 tx = 0;
    framePrepareDataFrame(*frame, 0, tx, 0x02, 1);
    // 300 does not fit in one byte, so the upper part of the count shares byte 2 with the flags. A
    // smaller block would not notice a flag update that wipes the count.
    QByteArray const block(300, 'x');
    frameAppendBuffer(*frame, block.constData(), quint16(block.size()));
    frameUpdateDataLen(*frame);
    QCOMPARE(int(frameGetDataLen(*frame)), 300);
    QVERIFY(frameGetSelectFlag(*frame));
    frameUpdateFlags(*frame, false, true);
    QCOMPARE(int(frameGetDataLen(*frame)), 300);
    QVERIFY(!frameGetSelectFlag(*frame));
    QVERIFY(frameGetQuickSyncFlag(*frame));
}

void tst_DdcmpFrames::shortFrameWarnings()
{
    LogLineCatcher log;
    // Five bytes are less than a header. The three accessors called below fall back to 0 or false
    // and log one warning each, hence the count of 3.
    auto const shortFrame = frameOf(QByteArray::fromHex("8105c00703"));
    QCOMPARE(int(frameGetDataLen(*shortFrame)), 0);
    QVERIFY(!frameGetSelectFlag(*shortFrame));
    QVERIFY(!frameGetQuickSyncFlag(*shortFrame));
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("Frame is too short !")), 3);
}

void tst_DdcmpFrames::texts()
{
    struct Text
    {
        QString (*render)(quint8);
        int value;
        char const *text;
    };
    // Type names are padded to ten characters so that log columns line up, while the subtype names
    // are not. Codes 4, 0x78 and 0xE7 stand for the unknown ones, which get a text of their own.
    Text const table[] = { { ctrlCmdTypeToString, 1, "CTRL ACK  " }, { ctrlCmdTypeToString, 2, "CTRL NAK  " },
        { ctrlCmdTypeToString, 3, "CTRL REP  " }, { ctrlCmdTypeToString, 6, "CTRL START" },
        { ctrlCmdTypeToString, 7, "CTRL STACK" }, { ctrlCmdTypeToString, 4, "CTRL INVAL" },
        { dataCmdTypeToString, 0x77, "DATA CMD  " }, { dataCmdTypeToString, 0x88, "DATA REP  " },
        { dataCmdTypeToString, 0x99, "DATA APP  " }, { dataCmdTypeToString, 0x78, "DATA INVAL" },
        { dataCmdSubTypeToString, 0xE0, "WhoAreYou" }, { dataCmdSubTypeToString, 0xE1, "PgmSlaveDevice" },
        { dataCmdSubTypeToString, 0xE2, "ReadData" }, { dataCmdSubTypeToString, 0xE3, "WriteData" },
        { dataCmdSubTypeToString, 0xE4, "DeleteData" }, { dataCmdSubTypeToString, 0xE5, "PgmModule" },
        { dataCmdSubTypeToString, 0xE6, "ReadMemory" }, { dataCmdSubTypeToString, 0xFF, "FinishComm" },
        { dataCmdSubTypeToString, 0xE7, "Invalid" }, { byteToString, 0x0A, "0x0a" }, { byteToString, 0xFF, "0xff" } };
    for (Text const &row : table)
        QCOMPARE(row.render(quint8(row.value)), QString::fromLatin1(row.text));
    QCOMPARE(frameToString(*frameOf(QByteArray::fromHex("050140050001f994")), true),
        QStringLiteral("<== 0x05:0x01:0x40:0x05:0x00:0x01:0xf9:0x94"));
    QCOMPARE(frameToString(*frameOf(QByteArray::fromHex("05")), false), QStringLiteral("==> 0x05"));
}

void tst_DdcmpFrames::shortStrings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<QString>("text");
    // The direction also sets the order of the numbers: outgoing frames show rx first, incoming
    // ones tx first. A number the frame lacks appears as three dashes.
    QTest::newRow("outgoing ACK") << QByteArray::fromHex("050140050001f994") << false
                                  << QStringLiteral("==> CTRL ACK   rx 005 tx ---");
    QTest::newRow("incoming write-data command") << QByteArray::fromHex("81064001020112b177e3004020039744") << true
                                                 << QStringLiteral("<== DATA CMD   tx 002 rx 001 WriteData");
    // The length is the whole data count, 5 for 99, 02 and ABC, not just the three letters.
    QTest::newRow("outgoing application data") << QByteArray::fromHex("8105c00703019ee099024142433ce1") << false
                                               << QStringLiteral("==> DATA APP   rx 007 tx 003 (Len 5)");
    QTest::newRow("START") << QByteArray::fromHex("0506400008015b95") << true
                           << QStringLiteral("<== CTRL START tx --- rx --- (Mbd 115200)");
    QTest::newRow("STACK") << QByteArray::fromHex("050740080801e797") << false
                           << QStringLiteral("==> CTRL STACK rx --- tx --- (Mbd 115200, Sbd 115200)");
    // Codes 9 and 0 have no rate and show as 0. The two zero bytes bring the frame to its 8 bytes;
    // rendering does not depend on the CRC.
    QTest::newRow("STACK, invalid codes") << QByteArray::fromHex("050740090001") + QByteArray(2, 0) << false
                                          << QStringLiteral("==> CTRL STACK rx --- tx --- (Mbd 0, Sbd 0)");
    QTest::newRow("other first byte") << QByteArray(8, 'x') << true << QStringLiteral("<== INVALID");
}

void tst_DdcmpFrames::shortStrings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, incoming);
    QFETCH(QString, text);
    QCOMPARE(frameToShortString(*frameOf(bytes), incoming), text);
}

void tst_DdcmpFrames::baudRateCodes()
{
    int const rates[] = { 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200 };
    // Codes start at 1 and the table at 0, so code 8 is rates[7], 115200.
    for (int code = 1; code <= 8; ++code) {
        int rate = 0;
        QVERIFY(getBaudRateForMbd(quint8(code), &rate));
        QCOMPARE(rate, rates[code - 1]);
    }
    for (int code : { 0, 9, 255 }) {
        // A value that is no rate, to show that a refused code leaves the output untouched.
        int rate = 77;
        QVERIFY(!getBaudRateForMbd(quint8(code), &rate));
        QCOMPARE(rate, 77);
    }
}

void tst_DdcmpFrames::bufferThatDoesNotFit()
{
    LogLineCatcher log;
    auto frame = std::make_unique<Frame>();
    quint8 tx = 0;
    framePrepareDataFrame(*frame, 0, tx, 0x01, 1);
    // With the 8 header bytes this makes 16380. Adding 20 more would make 16400, which is over the
    // capacity, so that append is refused whole instead of being cut.
    QByteArray const big(16372, 'x');
    frameAppendBuffer(*frame, big.constData(), quint16(big.size()));
    QCOMPARE(int(frame->length), 16380);
    QByteArray const more(20, 'y');
    frameAppendBuffer(*frame, more.constData(), quint16(more.size()));
    QCOMPARE(int(frame->length), 16380);
    QCOMPARE(countLines(log, LogLevel::Error, Log::Statistics, QStringLiteral("Buffer if too long !")), 1);
    // Single bytes and words up to the capacity, no further, without a message.
    frameAppendUint16(*frame, 0x1234);
    // Twenty are enough to hit the limit: the length is 16382 by now and the capacity lies below
    // 16400. The surplus bytes are dropped.
    for (int i = 0; i < 20; ++i)
        frameAppendByte(*frame, 0x55);
    QCOMPARE(int(frame->length), kFrameCapacity);
    frameAppendUint16(*frame, 0x1234);
    QCOMPARE(int(frame->length), kFrameCapacity);
    // Has to be checked before the next build, which is refused a buffer again and may log once
    // more.
    QCOMPARE(log.lines.size(), 1);
    // The builder still finishes what is there: an application-data frame too big for the capacity.
    QByteArray const block(16390, 'z');
    // Header, 99, list number and block would again make 16400, so the block is left out. The
    // count of 2 covers just 99 and the list number, and the checksums are still correct for that.
    frameForgeDataAppReadData(*frame, 0, tx, 0x01, 1, 0, block.constData(), quint16(block.size()));
    QCOMPARE(int(frameGetDataLen(*frame)), 2);
    QVERIFY(frameVerifyChecksum(*frame));
}

// The moc include after it is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(tst_DdcmpFrames)
#include "tst_ddcmpframes.moc"
