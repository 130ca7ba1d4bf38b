/*
 * Pins the Hi wire format. Hand-written hex frames are held against what the frame builders
 * return, what the checksum, completeness and conversion helpers say, and the text the traffic log
 * shows. A well-formed frame is a header byte (3B for a command, 2B for an answer), a command
 * byte, big-endian fields and a two-byte checksum. Qt Test calls a slot once for each row of the
 * _data slot of the same name. The slots share no state, so they can run in any order or alone.
 */
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"

#include "payment/hi/AbstractHiProtocol.h"
#include "payment/hi/HiDefines.h"
#include "payment/hi/HiLogs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Takes hex text because frames hold zero bytes, at which a plain C string converted to QByteArray
// would stop.
QByteArray bytes(char const *hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }

} // namespace

// The Hi frames byte by byte, their checksum and signature, and their traffic texts.
class TestHiFrames : public QObject
{
    Q_OBJECT

private slots:
    void answerBuilders_data();
    void answerBuilders();
    void readPacketAdvancesPosition();
    void checksum();
    void verification_data();
    void verification();
    void completeness_data();
    void completeness();
    void packetWordAndConversions();
    void signatureAgainstCrcmod();
    void frameTexts_data();
    void frameTexts();
    void nameTables();
};

// The last two bytes of an expected frame are the 16-bit sum of the bytes before them, high byte
// first: for STS Ready 2B + DD + 00 + 01 = 0x0109, so 01 09. A byte changed in a row needs its
// checksum changed too.
void TestHiFrames::answerBuilders_data()
{
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("expected");
    int position = 0;
    QTest::newRow("STS Ready") << AbstractHiProtocol::createPacketSTS(HiDefines::StatusReady)
                               << bytes("2B DD 00 01 01 09");
    QTest::newRow("STS CompleteConfAvailable")
        << AbstractHiProtocol::createPacketSTS(HiDefines::StatusCompleteConfAvailable) << bytes("2B DD 00 02 01 0A");
    QTest::newRow("STE OK") << AbstractHiProtocol::createPacketSTE(true) << bytes("2B EE 01 01 1A");
    QTest::newRow("STE Denied") << AbstractHiProtocol::createPacketSTE(false) << bytes("2B EE 00 01 19");
    QTest::newRow("RTR Denied, nothing staged")
        << AbstractHiProtocol::createPacketRTR(QByteArray()) << bytes("2B DC 00 00 02 00 01 01 0A");
    // After the type 00 02 come the size 00 09 and the signature BB 3D, the value that
    // signatureAgainstCrcmod expects for the same nine characters. With an empty file, as in the
    // row above, a single word 00 01 stands in their place.
    QTest::newRow("RTR OK, size and signature")
        << AbstractHiProtocol::createPacketRTR("123456789") << bytes("2B DC 01 00 02 00 09 BB 3D 02 0B");
    // The packet word 10 00 is packet 0 with the last-packet flag, since these two bytes use up
    // the file. Then come the block length 02 and the data 41 42.
    QTest::newRow("RDP OK, whole file in one block")
        << AbstractHiProtocol::createPacketRDP(HiDefines::ReceiveCompleteConfig, 0, position, "AB")
        << bytes("2B DA 01 00 02 10 00 02 41 42 01 9D");
    // createPacketRDP takes the position by reference, and the call above moved it past its two
    // bytes.
    position = 0;
    QTest::newRow("RDP Denied, nothing staged, flagged last")
        << AbstractHiProtocol::createPacketRDP(HiDefines::ReceiveCompleteConfig, 3, position, QByteArray())
        << bytes("2B DA 00 00 02 10 03 00 01 01 1B");
    QTest::newRow("RTS OK") << AbstractHiProtocol::createPacketRTS(HiDefines::SendPricesTable, true)
                            << bytes("2B CD 01 00 02 00 FB");
    QTest::newRow("RTS Denied") << AbstractHiProtocol::createPacketRTS(HiDefines::SendPricesTable, false)
                                << bytes("2B CD 00 00 02 00 01 00 FB");
    // The answer repeats the packet number as a word of its own. A refusal, as in the next row,
    // puts 00 01 between that word and the checksum.
    QTest::newRow("WDP OK packet 1") << AbstractHiProtocol::createPacketWDP(HiDefines::SendPricesTable, true, 1)
                                     << bytes("2B CA 01 00 02 00 01 00 F9");
    QTest::newRow("WDP Denied packet 5") << AbstractHiProtocol::createPacketWDP(HiDefines::SendPricesTable, false, 5)
                                         << bytes("2B CA 00 00 02 00 05 00 01 00 FD");
}

void TestHiFrames::answerBuilders()
{
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, expected);
    // Compared as spaced hex, so a failure prints the frames in the notation of the rows.
    QCOMPARE(built.toHex(' '), expected.toHex(' '));
}

// Reads a 500-byte file packet by packet, with the caller keeping the position between calls. A
// block holds at most 240 bytes, so the packets carry 240, 240 and 20, and the third is flagged
// last. The fourth finds nothing left: it is denied, still flagged last, and leaves the position
// at 500.
void TestHiFrames::readPacketAdvancesPosition()
{
    QByteArray file(500, 'x');
    for (int i = 0; i < file.size(); ++i)
        file[i] = char('a' + i % 26);
    int position = 0;
    QList<int> blocks;
    QList<bool> lasts;
    for (quint16 packet = 0; packet < 4; ++packet) {
        QByteArray const frame
            = AbstractHiProtocol::createPacketRDP(HiDefines::ReceiveCompleteConfig, packet, position, file);
        QVERIFY(HiDefines::msgVerifyChecksum(frame));
        QCOMPARE(HiDefines::packetNumber(frame.at(5), frame.at(6)), packet);
        lasts << HiDefines::isLastPacket(frame.at(5));
        if (frame.at(2) == HiDefines::AnswerOk) {
            // Where char is signed, a length of 240 would read as -16 without the cast.
            blocks << quint8(frame.at(7));
            // Ten bytes surround the block: header, command, answer, type (2), packet word (2),
            // length and checksum (2).
            QCOMPARE(frame.size(), 10 + quint8(frame.at(7)));
        } else {
            // -1 marks a denied packet, as no block length is negative. Its 11 bytes are the seven
            // up to the packet word, a reason word and the checksum.
            blocks << -1;
            QCOMPARE(frame.size(), 11);
        }
    }
    QCOMPARE(blocks, (QList<int> { 240, 240, 20, -1 }));
    QCOMPARE(lasts, (QList<bool> { false, false, true, true }));
    QCOMPARE(position, 500);
}

// The flag tells whether the frame already ends in its checksum. With true the last two bytes stay
// out of the sum, with false they count: 0x3B + 0xDD = 0x0118 against 0x0118 + 0x01 + 0x18 =
// 0x0131.
void TestHiFrames::checksum()
{
    QByteArray const sts = bytes("3B DD 01 18");
    QCOMPARE(HiDefines::msgComputeChecksum(sts, true), quint16(0x0118));
    QCOMPARE(HiDefines::msgComputeChecksum(sts, false), quint16(0x0118 + 0x01 + 0x18));
    // 300 bytes of 0xFF add up to 76500, kept modulo 65536.
    QByteArray big(300, char(0xFF));
    // 76500 - 65536 = 10964, which is 0x2AD4. Bytes have to be added as unsigned values, or 0xFF
    // would count as -1.
    QCOMPARE(HiDefines::msgComputeChecksum(big, false), quint16(76500 % 65536));
    // Appends the sum in place, high byte first, so bytes 300 and 301 become 2A and D4.
    HiDefines::addChecksum(big);
    QCOMPARE(big.size(), 302);
    QCOMPARE(HiDefines::convertBytesToUInt16(big.at(300), big.at(301)), quint16(76500 % 65536));
    QVERIFY(HiDefines::msgVerifyChecksum(big));
}

// An empty warning column means that no warning may be logged. Three bytes cannot hold header,
// command and checksum, and are refused silently; a wrong checksum is refused with a line that
// names both sums and the frame.
void TestHiFrames::verification_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("warning");
    QTest::newRow("STS command") << bytes("3B DD 01 18") << true << QString();
    QTest::newRow("STE command") << bytes("3B EE 01 29") << true << QString();
    QTest::newRow("RTR command") << bytes("3B DC 00 02 01 19") << true << QString();
    QTest::newRow("RDP command") << bytes("3B DA 00 02 00 00 01 17") << true << QString();
    QTest::newRow("three bytes, no line") << bytes("3B 00 3B") << false << QString();
    QTest::newRow("bad checksum") << bytes("3B DD 01 19") << false
                                  << QStringLiteral(
                                         "Bad checksum (computed(0x0118) != expected(0x0119)) for frame: 3bdd0119");
}

void TestHiFrames::verification()
{
    QFETCH(QByteArray, frame);
    QFETCH(bool, valid);
    QFETCH(QString, warning);
    // Has to exist before the call under test to see the lines logged by it.
    LogLineCatcher catcher;
    QCOMPARE(HiDefines::msgVerifyChecksum(frame), valid);
    QStringList const warnings = trimmedMessages(catcher, LogLevel::Warning);
    if (warning.isEmpty()) {
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    } else {
        QCOMPARE(warnings.size(), 1);
        // Compares the end of the line, so the check holds whatever the log puts in front of the
        // message.
        QVERIFY2(warnings.first().endsWith(warning), qPrintable(warnings.first()));
    }
}

// Lengths count the whole command, checksum included. Among these rows WDP alone varies: nine
// bytes plus the block length in byte 6 (counted from 0), so F0 gives 9 + 240 = 249. Its rows
// therefore need a head of seven bytes, while two bytes settle the others.
void TestHiFrames::completeness_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<int>("length");
    QTest::newRow("STS") << bytes("3B DD") << 4;
    QTest::newRow("STE") << bytes("3B EE") << 4;
    QTest::newRow("RTR") << bytes("3B DC") << 6;
    QTest::newRow("RDP") << bytes("3B DA") << 8;
    QTest::newRow("RTS") << bytes("3B CD") << 10;
    QTest::newRow("WDP block 0") << bytes("3B CA 00 02 00 01 00") << 9;
    QTest::newRow("WDP block 5") << bytes("3B CA 00 02 00 01 05") << 14;
    QTest::newRow("WDP block 240") << bytes("3B CA 00 02 00 01 F0") << 249;
}

void TestHiFrames::completeness()
{
    QFETCH(QByteArray, head);
    QFETCH(int, length);
    QByteArray frame = head;
    // Asked after each byte, as the receiver does: complete at the expected length only.
    for (int size = 1; size <= length + 1; ++size) {
        // A head longer than size is cut by left() below, so the small sizes also ask about frames
        // that still lack the command byte or the block length. These must count as incomplete.
        while (frame.size() < size)
            frame.append(char(0x01));
        QCOMPARE(HiDefines::isRxMsgComplete(frame.left(size)), size == length);
    }
}

void TestHiFrames::packetWordAndConversions()
{
    // One word packs the flag and the number: 0x10 in the high byte marks the last packet and the
    // low 12 bits are the number. So 0x1005 is packet 5 and last, and 0x0FFF is 4095, the highest
    // number, and not last.
    QCOMPARE(HiDefines::packetNumber(char(0x10), char(0x05)), quint16(5));
    QVERIFY(HiDefines::isLastPacket(char(0x10)));
    QCOMPARE(HiDefines::packetNumber(char(0x0F), char(0xFF)), quint16(4095));
    QVERIFY(!HiDefines::isLastPacket(char(0x0F)));
    // As a signed char 0xFE is negative; widened without a cast it would fill the high byte and
    // give 0xFFFE.
    QCOMPARE(HiDefines::convertBytesToUInt16(char(0x12), char(0xFE)), quint16(0x12FE));
    QCOMPARE(HiDefines::convertUInt16ToBytes(0xA9C8), qMakePair(char(0xA9), char(0xC8)));
    QByteArray appended("x");
    HiDefines::appendUInt16ToByteArray(0x0102, appended);
    QCOMPARE(appended, QByteArray("x\x01\x02"));
    QCOMPARE(HiDefines::byteToCmd(0xCA), HiDefines::CmdWDP);
    QCOMPARE(HiDefines::cmdToByte(HiDefines::CmdSTE), quint8(0xEE));
    QCOMPARE(HiDefines::byteToHeader(0x3B), HiDefines::HeaderCommand);
    QCOMPARE(HiDefines::headerToByte(HiDefines::HeaderAnswer), quint8(0x2B));
    QCOMPARE(HiDefines::byteToAnswer(1), HiDefines::AnswerOk);
    QCOMPARE(HiDefines::answerToByte(HiDefines::AnswerDenied), quint8(0));
    // Send and receive types are numbered separately: 2 is the prices table here, but the complete
    // configuration among the receive types, so a type word can be read only together with its
    // command.
    QCOMPARE(HiDefines::uint16ToSendDataType(2), HiDefines::SendPricesTable);
    QCOMPARE(HiDefines::sendDataTypeToUint16(HiDefines::SendPaymentSystemInfo), quint16(1));
    QCOMPARE(HiDefines::uint16ToReceiveDataType(129), HiDefines::ReceiveProductAudit);
    QCOMPARE(HiDefines::receiveDataTypeToUint16(HiDefines::ReceiveAllAudit), quint16(128));
    // A value outside the table converts all the same.
    QCOMPARE(int(HiDefines::uint16ToReceiveDataType(7)), 7);
}

// Checks the signature against two fixed values, then against crcmod for files of several shapes,
// up to 65535 bytes, the largest size that 16 bits can state. Without the interpreter the slot
// stops at the skip, after the two fixed values but before the table's signature at the end.
void TestHiFrames::signatureAgainstCrcmod()
{
    QCOMPARE(HiDefines::computeFileSignature("123456789"), quint16(0xBB3D));
    QCOMPARE(HiDefines::computeFileSignature(QByteArray()), quint16(0));
    // The same files signed by an outside implementation of the same CRC, in one process.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QList<QByteArray> files { QByteArray(), QByteArray("123456789"), QByteArray(1, '\0'), QByteArray(240, char(0xFF)) };
    QByteArray table;
    // The table has 2592 bytes: 100 lines of 24 fixed characters plus 192 digits for the numbers 1
    // to 100. That size and the signature 0xA9C8 are what the RTS command row in frameTexts_data
    // carries as 0A 20 A9 C8.
    for (int i = 1; i <= 100; ++i)
        table += "NL1*" + QByteArray::number(i) + "*10*10*10*10*10*10\r\n";
    files << table;
    QByteArray counting(65535, '\0');
    // i * 7 alone would repeat every 256 bytes; the i / 256 term makes the blocks differ.
    for (int i = 0; i < counting.size(); ++i)
        counting[i] = char((i * 7 + i / 256) & 0xFF);
    files << counting;
    QStringList names;
    // Files are named by index and passed in the same order, so output line i belongs to
    // files.at(i). The QFile leaves scope at the end of each pass, which flushes and closes it
    // before the script reads it.
    for (int i = 0; i < files.size(); ++i) {
        QFile file(folder.filePath(QString::number(i)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(files.at(i));
        names << file.fileName();
    }
    QString const python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(python))
        QSKIP("Debian's python3 with python3-crcmod is not installed");
    QProcess judge;
    judge.start(python,
        QStringList { "-c",
            "import sys, crcmod.predefined as p\n"
            "f = p.mkCrcFun('crc-16')\n"
            "for name in sys.argv[1:]:\n"
            "    print(f(open(name, 'rb').read()))\n" }
            + names);
    QVERIFY(judge.waitForFinished(20000));
    QCOMPARE(judge.exitCode(), 0);
    // The script prints one decimal number per line. Without SkipEmptyParts the final newline
    // would add an empty entry and upset the count below.
    QStringList const lines = QString::fromLatin1(judge.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), files.size());
    for (int i = 0; i < files.size(); ++i)
        QCOMPARE(int(HiDefines::computeFileSignature(files.at(i))), lines.at(i).toInt());
    QCOMPARE(HiDefines::computeFileSignature(table), quint16(0xA9C8));
}

// A text starts with at most the first six bytes in hex, then the command name and the decoded
// fields. Both directions use the same command bytes, so isCommand has to tell the layouts apart:
// the type is in bytes 2 and 3 of a command, but in bytes 3 and 4 of an answer, behind the answer
// byte.
void TestHiFrames::frameTexts_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("isCommand");
    QTest::addColumn<QString>("text");
    QTest::newRow("STS command") << bytes("3B DD 01 18") << true << "0x3b0xdd0x010x18 STatuS";
    QTest::newRow("STE command") << bytes("3B EE 01 29") << true << "0x3b0xee0x010x29 SwitchToExe";
    QTest::newRow("RTR command") << bytes("3B DC 00 02 01 19") << true
                                 << "0x3b0xdc0x000x020x010x19 ReadyToReceive, CompleteConfig";
    QTest::newRow("RTR command, type outside the table")
        << bytes("3B DC 00 07 01 1E") << true << "0x3b0xdc0x000x070x010x1e ReadyToReceive, Undefined fileType";
    QTest::newRow("RDP command") << bytes("3B DA 00 02 00 05 01 1C") << true
                                 << "0x3b0xda0x000x020x000x05 ReadDataPacket, CompleteConfig, packet number 5";
    QTest::newRow("RTS command") << bytes("3B CD 00 02 0A 20 A9 C8 02 A5") << true
                                 << "0x3b0xcd0x000x020x0a0x20 ReadyToSend, PricesTable, len: 2592, csum: 0xa9c8";
    // The packet word 10 0B splits into the last flag and number 11.
    QTest::newRow("WDP command last") << bytes("3B CA 00 02 10 0B 02 41 42 01 A7") << true
                                      << "0x3b0xca0x000x020x100x0b WriteDataPacket, PricesTable, packet number 11, "
                                         "isLast 1, block len 2";
    QTest::newRow("STS answer") << bytes("2B DD 00 01 01 09") << false << "0x2b0xdd0x000x010x010x09 STatuS, Ready";
    QTest::newRow("STS answer, status outside the table")
        << bytes("2B DD 00 09 01 11") << false << "0x2b0xdd0x000x090x010x11 STatuS, Invalid status";
    QTest::newRow("STE answer") << bytes("2B EE 01 01 1A") << false << "0x2b0xee0x010x010x1a SwitchToExe, OK";
    QTest::newRow("STE answer, answer outside the table")
        << bytes("2B EE 07 01 20") << false << "0x2b0xee0x070x010x20 SwitchToExe, Invalid answer";
    QTest::newRow("RTR answer OK")
        << bytes("2B DC 01 00 02 00 09 BB 3D 02 0B") << false
        << "0x2b0xdc0x010x000x020x00 ReadyToReceive, OK, CompleteConfig, len: 9, csum: 0xbb3d";
    QTest::newRow("RTR answer Denied") << bytes("2B DC 00 00 02 00 01 01 0A") << false
                                       << "0x2b0xdc0x000x000x020x00 ReadyToReceive, Denied, CompleteConfig";
    QTest::newRow("RDP answer OK") << bytes("2B DA 01 00 02 10 00 02 41 42 01 9D") << false
                                   << "0x2b0xda0x010x000x020x10 ReadDataPacket, OK, CompleteConfig, packet number 0, "
                                      "isLast 1, block len 2";
    QTest::newRow("RDP answer Denied") << bytes("2B DA 00 00 02 10 03 00 01 01 1B") << false
                                       << "0x2b0xda0x000x000x020x10 ReadDataPacket, Denied, CompleteConfig, packet "
                                          "number 3, isLast 1, reason: 1";
    QTest::newRow("RTS answer OK") << bytes("2B CD 01 00 02 00 FB") << false
                                   << "0x2b0xcd0x010x000x020x00 ReadyToSend, OK, PricesTable";
    QTest::newRow("RTS answer Denied") << bytes("2B CD 00 00 02 00 01 00 FB") << false
                                       << "0x2b0xcd0x000x000x020x00 ReadyToSend, Denied, PricesTable, reason: 1";
    QTest::newRow("WDP answer OK") << bytes("2B CA 01 00 02 00 01 00 F9") << false
                                   << "0x2b0xca0x010x000x020x00 WriteDataPacket, OK, PricesTable, packet number 1";
    QTest::newRow("WDP answer Denied")
        << bytes("2B CA 00 00 02 00 05 00 01 00 FD") << false
        << "0x2b0xca0x000x000x020x00 WriteDataPacket, Denied, PricesTable, packet number 5, reason: 1";
    QTest::newRow("WDP answer, send type outside the table")
        << bytes("2B CA 01 00 09 00 01 01 00") << false
        << "0x2b0xca0x010x000x090x00 WriteDataPacket, OK, Undefined fileType, packet number 1";
    QTest::newRow("command byte 0x00") << bytes("3B 00 00 3B") << true << "0x3b0x000x000x3b Invalid command byte";
    // Too short to decode, so the text has no hex head either.
    QTest::newRow("three bytes") << bytes("3B DD 01") << true << "Too short string";
}

void TestHiFrames::frameTexts()
{
    QFETCH(QByteArray, frame);
    QFETCH(bool, isCommand);
    QFETCH(QString, text);
    QCOMPARE(payment::hi::logs::frameToString(frame, isCommand), text);
}

// Calls the name functions directly, with numbers outside the tables to reach their fallback
// texts. These differ: type 9 gives "Invalid data type" as a send type and "Undefined fileType" as
// a receive type.
void TestHiFrames::nameTables()
{
    using namespace payment::hi::logs;
    // A long answer shows only its first six bytes in the head.
    int position = 0;
    QByteArray const long_
        = AbstractHiProtocol::createPacketRDP(HiDefines::ReceiveCompleteConfig, 0, position, QByteArray(240, 'z'));
    QCOMPARE(long_.size(), 250);
    QVERIFY(frameToString(long_, false).startsWith("0x2b0xda0x010x000x020x10 ReadDataPacket, OK"));
    QCOMPARE(sendDataTypeToString(HiDefines::uint16ToSendDataType(9)), QStringLiteral("Invalid data type"));
    QCOMPARE(receiveDataTypeToString(HiDefines::ReceiveProductAudit), QStringLiteral("ProductAudit"));
    QCOMPARE(receiveDataTypeToString(HiDefines::uint16ToReceiveDataType(9)), QStringLiteral("Undefined fileType"));
    QCOMPARE(statusToString(HiDefines::StatusBusy), QStringLiteral("Busy"));
    QCOMPARE(statusToString(HiDefines::StatusPartialConfAvailable), QStringLiteral("PartialConfAvailable"));
    QCOMPARE(cmdCodeToString(HiDefines::CmdRTS), QStringLiteral("ReadyToSend"));
    QCOMPARE(appendString("x"), QStringLiteral(", x"));
}

// No slot needs a window, so a core application is enough. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestHiFrames)
#include "tst_hiframes.moc"
