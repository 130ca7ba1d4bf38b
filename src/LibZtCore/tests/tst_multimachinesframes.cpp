/*
 * Checks the multi-machine codec on bytes in memory, without a bus: received bytes become records,
 * records become payloads, and bad input is refused with a log line. Received data starts with a
 * length word, whereas encoded payloads start at the sub-command, so the same frame is two bytes
 * shorter in the encoding tables. Helpers turn records and messages into text, with "null" for a
 * refusal, so that one comparison covers the whole result. A LogCatcher is created before the call
 * under test, because what was logged is checked as strictly as what was returned.
 */
#include "LogCatcher.h"
#include "MultiMachineFrames.h"

#include "multimachines/MultiMachinesProtocol.h"

#include "Log.h"
#include "LogLevel.h"

#include <QHash>
#include <QScopedPointer>
#include <QTest>

#include <functional>
#include <memory>

using namespace MultiMachines;
using namespace MultiMachines::Commands;
using namespace multimachineframes;

using Record = std::shared_ptr<MultiMachineCommand const>;
// Lets a table cell hold a record. Copies of the cell share one object through the pointer, and
// the const keeps a test from changing it.
Q_DECLARE_METATYPE(Record)

namespace {

using Decoder = std::function<MultiMachineCommand const *(QSharedPointer<const CanMessage>)>;

// Every frame decoder by the frame's name.
QHash<QString, Decoder> const &decoders()
{
    using P = MultiMachinesProtocol;
    // Built on the first call and kept for the run. A key must spell the method's name after
    // "decode" exactly, because refusals() also looks for that name in the logged signature. The
    // decoders return pointers to their own record classes; std::function converts them to the
    // common base.
    static QHash<QString, Decoder> const table = { { "VendRequest", P::decodeVendRequest },
        { "VendDenied", P::decodeVendDenied }, { "VendApproved", P::decodeVendApproved },
        { "VendSuccess", P::decodeVendSuccess }, { "VendFailure", P::decodeVendFailure },
        { "SelectionState", P::decodeSelectionState }, { "ErogateSelectionDirect", P::decodeErogateSelectionDirect },
        { "UploadSelectionsStatusRequest", P::decodeUploadSelectionsStatusRequest },
        { "UploadSelectionsStatusReply", P::decodeUploadSelectionsStatusReply },
        { "CheckSelectionForSuperMasterBank", P::decodeCheckSelectionForSuperMasterBank },
        { "GetMachineOnCanReply", P::decodeGetMachineOnCanReply },
        { "GetMachineOnCanRequest", P::decodeGetMachineOnCanRequest }, { "SlaveStartUp", P::decodeSlaveStartUp },
        { "BankMode", P::decodeBankMode },
        { "Master4xx6xxSlavesTypesRequest", P::decodeMaster4xx6xxSlavesTypesRequest },
        { "Master4xx6xxSlavesTypesReply", P::decodeMaster4xx6xxSlavesTypesReply },
        { "SlaveSoftwareRevisionRequest", P::decodeSlaveSoftwareRevisionRequest },
        { "SlaveSoftwareRevisionReply", P::decodeSlaveSoftwareRevisionReply },
        { "ConfigurationSlave", P::decodeConfigurationSlave }, { "CommParameter", P::decodeCommParameter },
        { "SlavePayType", P::decodeSlavePayType }, { "EnableStringsOnCan", P::decodeEnableStringsOnCan },
        { "OpenDataTransmission", P::decodeOpenDataTransmission }, { "DataTransmission", P::decodeDataTransmission },
        { "CloseDataTransmission", P::decodeCloseDataTransmission }, { "EVADTSCommand", P::decodeEVADTSCommand },
        { "WriteGrafRemote", P::decodeWriteGrafRemote }, { "WritePrgGrafRemote", P::decodeWritePrgGrafRemote },
        { "SendKey", P::decodeSendKey }, { "RemoteTemperatureRequest", P::decodeRemoteTemperatureRequest },
        { "RemoteTemperature", P::decodeRemoteTemperature } };
    return table;
}

// Builds a record for a table row. Without a fill function the record keeps the defaults of its
// class, which several rows use on purpose: some defaults encode, such as those of SlavePayType,
// and others are refused as out of range.
template <typename T> Record record(std::function<void(T &)> fill = {})
{
    auto made = std::make_shared<T>();
    // Calling an empty std::function throws, so the default argument has to be caught here.
    if (fill)
        fill(*made);
    return made;
}

// Describes one display row for the encoder tests. The parameter, the command and the text pass
// through untouched, so that values such as 256, -1 or a text of 23 characters reach the encoder
// and are refused there, not here.
RowDescription rowOf(int row, int parameter, int command, QString const &text, int column = 0, int length = 22)
{
    RowDescription description;
    // Row, column and length are narrowed to eight bits: 255 is the largest row that can be asked
    // for, and 256 would silently become 0.
    description.row = static_cast<quint8>(row);
    description.parameter = parameter;
    description.lcdCommand = command;
    description.text = text;
    description.column = static_cast<quint8>(column);
    description.length = static_cast<quint8>(length);
    return description;
}

// A plain display row as the table lays it out: row, parameter, command high and low, 22 text bytes.
QByteArray plainRow(int row, int parameter, int command, QByteArray text)
{
    QByteArray bytes;
    // The command goes high byte first: 1000 is 0x03e8 and gives 03 e8.
    bytes.append(char(row)).append(char(parameter)).append(char(command >> 8)).append(char(command & 0xff));
    // The last argument also cuts a longer text, so a row is 1 + 1 + 2 + 22 = 26 bytes whatever it
    // is given. "row 0" gets 17 zero bytes after its 5 characters.
    return bytes + text.leftJustified(22, '\0', true);
}

// Counts the lines of one level whatever they say. It complements the catcher's count by text,
// which can't show that some other, unexpected line was logged as well.
int lineCount(LogCatcher const &catcher, int level)
{
    int count = 0;
    for (LogLineCatcher::Line const &line : catcher.lines)
        count += line.level == level ? 1 : 0;
    return count;
}

} // namespace

class TestMultiMachinesFrames : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once per
    // row. Slots without such a partner run once.
    void subCommandOfMessage_data();
    void subCommandOfMessage();
    void decodeEveryFrame_data();
    void decodeEveryFrame();
    void decodeUnhandled_data();
    void decodeUnhandled();
    void encodeEveryFrame_data();
    void encodeEveryFrame();
    void encodeUnhandled();
    void refusals_data();
    void refusals();
    void fieldsOutOfRange_data();
    void fieldsOutOfRange();
    void fixedWidthTexts_data();
    void fixedWidthTexts();
    void displayRowsBeyondTheLimit();
    void revisionCutWithWarning();
    void slaveCharacters_data();
    void slaveCharacters();
};

// The sub-command is the word in bytes 2 and 3, after the length word, and -1 stands for a message
// that has none. An empty warning column means that nothing may be logged.
void TestMultiMachinesFrames::subCommandOfMessage_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("warning");
    QTest::newRow("vend request") << 90 << hex("00 08 00 01 00 0a 00 00 00 00") << 1 << QString();
    QTest::newRow("bare envelope") << 90 << hex("00 02 00 47") << 71 << QString();
    // The word is read as unsigned, which keeps the largest sub-command, 65535, apart from the
    // error value -1.
    QTest::newRow("word 0xffff is not -1") << 90 << hex("00 02 ff ff") << 65535 << QString();
    // 91 is not the CAN command of this protocol, so the payload isn't interpreted, although it
    // would read as sub-command 1.
    QTest::newRow("foreign command") << 91 << hex("00 02 00 01") << -1
                                     << "Invalid message's command. Expected 90 , got 91";
    // Two length bytes and two sub-command bytes make the minimum of 4; here the second half of
    // the sub-command is absent.
    QTest::newRow("three bytes") << 90 << hex("00 01 00") << -1
                                 << "Invalid messages's data len. Expected at least 4 bytes, got 3";
}

void TestMultiMachinesFrames::subCommandOfMessage()
{
    QFETCH(int, command);
    QFETCH(QByteArray, data);
    QFETCH(int, expected);
    QFETCH(QString, warning);

    LogCatcher catcher;
    QCOMPARE(MultiMachinesProtocol::commandFromMessage(received(data, command)), expected);
    QCOMPARE(catcher.count(warning, LogLevel::Warning), warning.isEmpty() ? 0 : 1);
    // The line above counts the expected text; this one counts lines of any level and text, so an
    // extra message fails the row too.
    QCOMPARE(catcher.lines.size(), warning.isEmpty() ? 0 : 1);
    // The checks below take the first line, which exists only when a warning was expected.
    if (!warning.isEmpty()) {
        QVERIFY(catcher.lines.first().modules.contains(Log::MultiMachines));
        // A logged message begins with the signature of the function that wrote it, so renaming
        // that function or changing its return type also changes the expected text.
        QVERIFY(catcher.lines.first().message.startsWith(
            "static int MultiMachines::MultiMachinesProtocol::commandFromMessage("));
    }
}

// Each decodable frame in its received form (length word first), and the record it gives.
void TestMultiMachinesFrames::decodeEveryFrame_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("record");
    // The length word is 8, the number of bytes after it; the message has 10. The sizes quoted in
    // the refusal messages count the length word as well.
    QTest::newRow("1 vend request") << hex("00 08 00 01 00 0a 00 00 00 00") << "1 selection 10";
    QTest::newRow("2 vend denied") << hex("00 06 00 02 00 0c 00 00") << "2 selection 12 price 0";
    QTest::newRow("3 vend approved") << hex("00 06 00 03 00 0b 01 2c") << "3 selection 11 price 300";
    QTest::newRow("4 vend success") << hex("00 0a 00 04 00 0d 00 64 00 00 00 00")
                                    << "4 selection 13 price 100 status 0";
    // The status is not tied to the sub-command: a success frame carrying 128, the status of a
    // failure, decodes and keeps both facts. Values other than 0 and 128 are refused, as the rows
    // with status 1 and 2 in refusals_data() show.
    QTest::newRow("4 success saying failed")
        << hex("00 0a 00 04 00 0d 00 64 00 00 00 80") << "4 selection 13 price 100 status 128";
    // 16-bit fields are unsigned.
    QTest::newRow("5 vend failure") << hex("00 0a 00 05 80 00 ff ff 00 00 00 80")
                                    << "5 selection 32768 price 65535 status 128";
    QTest::newRow("9 selection state") << hex("00 06 00 09 00 0e 00 01") << "9 selection 14 state 1";
    QTest::newRow("9 dispensing fault") << hex("00 06 00 09 00 0e 00 00") << "9 selection 14 state 0";
    QTest::newRow("12 send key") << hex("00 04 00 0c 00 5b") << "12 key 91";
    // 05 21 is 5 x 256 + 33 = 1313 and 04 ae is 4 x 256 + 174 = 1198; the slave comes before the
    // master.
    QTest::newRow("13 configuration slave") << hex("00 06 00 0d 05 21 04 ae") << "13 slave 1313 master 1198";
    QTest::newRow("14 strings on can") << hex("00 06 00 0e 00 01 04 ae") << "14 enabled 1 target 1198";
    QTest::newRow("19 slave pay type") << hex("00 04 00 13 00 03") << "19 payment 3";
    // No size check: the parameter word is read when it is there, the default kept otherwise.
    QTest::newRow("22 comm parameter") << hex("00 04 00 16 00 07") << "22 parameter 7";
    QTest::newRow("22 without word") << hex("00 02 00 16") << "22 parameter 1";
    QTest::newRow("22 longer") << hex("00 06 00 16 00 01 ff ff") << "22 parameter 1";
    // Sub-command 23 covers a family of frames. The byte after it is the type, which selects the
    // record and the size that is accepted, so these rows differ first in that byte.
    QTest::newRow("23 configuration") << hex("00 03 00 17 00") << "23 type 0";
    QTest::newRow("23 data request") << hex("00 05 00 17 03 00 00") << "23 type 3";
    // After the type come the data length in one byte, the frame number in two and then the data:
    // 03, 00 02, 41 42 43.
    QTest::newRow("23 data frame") << hex("00 09 00 17 04 03 00 02 41 42 43") << "23 type 4 frame 2 data '41 42 43'";
    // Only the low 7 bits of the length byte count.
    QTest::newRow("23 data frame high bit")
        << hex("00 09 00 17 04 83 ff fe 41 42 43") << "23 type 4 frame 65534 data '41 42 43'";
    QTest::newRow("23 end") << hex("00 03 00 17 06") << "23 type 6";
    QTest::newRow("23 configuration request") << hex("00 03 00 17 08") << "23 type 8";
    // The word follows a single type byte, so it lies at an odd offset: bytes 5 and 6 are 01 0e,
    // 256 + 14 = 270.
    QTest::newRow("23 slave event") << hex("00 05 00 17 09 01 0e") << "23 type 9 length 270";
    QTest::newRow("23 master config") << hex("00 04 00 17 0a 02") << "23 type 10 mode 2";
    // The status byte is signed.
    QTest::newRow("23 slave event end") << hex("00 04 00 17 0b ff") << "23 type 11 status -1";
    // 2 length bytes + 2 for the sub-command + 4 address + 16 name + 2 mode + 2 type + 1 closing
    // byte = 29. The padding around the name is part of the record; the decoder doesn't trim it.
    QTest::newRow("26 discovery reply") << hex(
        "00 1b 00 1a 00 00 05 21 20 20 20 20 52 51 20 53 4e 41 4b 20 20 20 20 20 53 36 53 46 00")
                                        << "26 address 1313 name '    RQ SNAK     ' mode 21302 type 21318";
    // Every name byte is one Latin-1 character.
    QTest::newRow("26 discovery reply Latin-1")
        << hex("00 1b 00 1a 12 34 56 78 43 41 46 c9 80 7f 20 20 20 20 20 20 20 20 20 20 20 20 48 43 00")
        << QStringLiteral("26 address 305419896 name 'CAF\u00c9\u0080\u007f          ' mode 8224 type 18499");
    QTest::newRow("27 discovery request") << hex("00 02 00 1b") << "27";
    // Frames without fields aren't held to an exact size here: the two trailing bytes are ignored.
    QTest::newRow("27 longer accepted") << hex("00 04 00 1b 00 00") << "27";
    QTest::newRow("28 slave start-up") << hex("00 02 00 1c") << "28";
    // The row count stands in one byte after the sub-command, so a display frame has at least 5
    // bytes.
    QTest::newRow("31 no rows") << hex("00 03 00 1f 00") << "31 rows 0";
    // One row gives 5 + 26 = 31 bytes, 29 in the length word. A plain row carries neither column
    // nor length, so the record shows 0 and 22 for them.
    QTest::newRow("31 one row") << hex("00 1d 00 1f 01 01 07 03 e8 48 45 4c 4c 4f 00 00 00 00 00 00 00 00 00 00 00 00"
                                       " 00 00 00 00 00")
                                << "31 rows 1 [row 1 column 0 length 22 parameter 7 command 1000 'HELLO']";
    // 5 + 2 x 26 = 57 bytes, 0x37 = 55 in the length word. The first text stops at the 0 after 41,
    // so the 42 behind it is lost. The second fills its 22 bytes without a 0: 21 characters are
    // kept, the last being e9, and the final 76 is dropped.
    QTest::newRow("31 two rows, text up to the 0 byte, at most 21 characters")
        << hex("00 37 00 1f 02"
               " 00 00 13 88 41 00 42 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
               " 07 ff 0b b8 61 62 63 64 65 66 67 68 69 6a 6b 6c 6d 6e 6f 70 71 72 73 74 e9 76")
        << "31 rows 2 [row 0 column 0 length 22 parameter 0 command 5000 'A'] "
           "[row 7 column 0 length 22 parameter 255 command 3000 'abcdefghijklmnopqrst\u00e9']";
    // A programming row is two bytes longer than a plain one, since column (0x14 = 20) and length
    // (4) stand between the row and the parameter. That makes 28 bytes a row and 33 for this
    // message.
    QTest::newRow("32 one row") << hex("00 1f 00 20 01 00 14 04 09 17 70 41 42 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                       " 00 00 00 00 00 00 00")
                                << "32 rows 1 [row 0 column 20 length 4 parameter 9 command 6000 'AB']";
    QTest::newRow("33 revision request") << hex("00 02 00 21") << "33";
    // A word that the record doesn't show stands between the sub-command and the text, so the text
    // starts at byte 6 and takes the remaining 20 of 26 bytes.
    QTest::newRow("34 revision reply") << hex(
        "00 18 00 22 00 00 56 31 2e 32 2e 33 00 00 00 00 00 00 00 00 00 00 00 00 00 00")
                                       << "34 revision 'V1.2.3'";
    // Unlike a display text, a revision may use its whole width: all 20 bytes are kept with no
    // closing 0. The ff ff before it shows that the word in front of the text isn't checked.
    QTest::newRow("34 revision of 20 bytes")
        << hex("00 18 00 22 ff ff 41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50 51 52 53 e9")
        << QStringLiteral("34 revision 'ABCDEFGHIJKLMNOPQRS\u00e9'");
    // Index 10 counts from the start of the message: 6 bytes come before the text and 4 letters
    // after that. The 58 bytes behind the 0 are not part of the revision.
    QTest::newRow("34 0 byte at index 10")
        << hex("00 18 00 22 00 00 52 45 56 31 00 58 58 58 58 58 58 58 58 58 58 58 58 58 58 58") << "34 revision 'REV1'";
    QTest::newRow("38 open data transmission") << hex("00 06 00 26 00 07 00 46") << "38 description 7 length 70";
    QTest::newRow("38 words not range-checked")
        << hex("00 06 00 26 ff ff ff ff") << "38 description 65535 length 65535";
    QTest::newRow("39 data transmission") << hex("00 07 00 27 00 03 01 02 03") << "39 data '01 02 03'";
    // The length word is not read.
    QTest::newRow("39 length word says 5, 7 bytes")
        << hex("00 0b 00 27 00 05 01 02 03 04 05 06 07") << "39 data '01 02 03 04 05 06 07'";
    // The length word is there but no data follows it, which gives an empty record and not a
    // refusal.
    QTest::newRow("39 six bytes") << hex("00 04 00 27 00 00") << "39 data ''";
    // Even the length word may be absent. The decoder accepts this shortest frame and returns
    // empty data, so a caller can't tell the two cases apart from the record.
    QTest::newRow("39 four bytes") << hex("00 02 00 27") << "39 data ''";
    QTest::newRow("40 close data transmission") << hex("00 02 00 28") << "40";
    QTest::newRow("45 bank mode all bits") << hex("00 06 00 2d ff ff 00 01") << "45 touch 65535 immediate 1";
    // 0x0040 sets a single bit, 64. Not every combination passes: pattern 3 is among the refusals.
    QTest::newRow("45 bank mode one flag") << hex("00 06 00 2d 00 40 00 00") << "45 touch 64 immediate 0";
    QTest::newRow("46 layout request") << hex("00 02 00 2e") << "46";
    // Layouts 1 to 3 decode; their neighbours 0 and 4 are in the refusal table.
    QTest::newRow("47 layout reply") << hex("00 04 00 2f 00 03") << "47 layout 3";
    QTest::newRow("47 layout XX") << hex("00 04 00 2f 00 01") << "47 layout 1";
    QTest::newRow("53 erogate direct") << hex("00 04 00 35 00 0f") << "53 selection 15";
    QTest::newRow("54 statuses request") << hex("00 02 00 36") << "54";
    QTest::newRow("55 statuses reply") << hex("00 02 00 37") << "55";
    // The received form ends after the selection, so it says nothing about a promotion and the
    // record reports 0.
    QTest::newRow("56 check selection, six-byte form") << hex("00 04 00 38 00 10") << "56 selection 16 promotion 0";
    QTest::newRow("62 temperature request") << hex("00 02 00 3e") << "62";
    // The record's text shows the sub-command alone, so this row proves that a frame of nine bytes
    // is accepted, not what becomes of its last five.
    QTest::newRow("63 temperature") << hex("00 07 00 3f 2d 31 32 2e 35") << "63";
}

// Goes through the general entry point, which reads the sub-command and picks the decoder itself.
// The rows therefore test the choice of decoder together with the decoding.
void TestMultiMachinesFrames::decodeEveryFrame()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, record);

    LogCatcher catcher;
    QScopedPointer<MultiMachineCommand const> decoded(MultiMachinesProtocol::decodeMultiMachineCommand(received(data)));
    QCOMPARE(describe(decoded.data()), record);
    // Only warnings and errors are ruled out, so a decoder may still log at other levels. The
    // encoding test is stricter and allows no line at all.
    QCOMPARE(lineCount(catcher, LogLevel::Warning) + lineCount(catcher, LogLevel::Error), 0);
}

// Lists the warnings for frames that end without a record. A well-formed message logs its bytes as
// a dump; a sub-command with no decoder adds a warning of its own before that.
void TestMultiMachinesFrames::decodeUnhandled_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("warnings");
    QTest::newRow("6: a name, no record") << 90 << hex("00 02 00 06")
                                          << QStringList { "Unhandled multi machine sub command 6 (0x6)",
                                                 "Failed to decode message: \"0x00 0x02 0x00 0x06\"" };
    // 17 shows that the two numbers in the text are in different bases, which the row for 6 can't:
    // decimal 17, hexadecimal 11.
    QTest::newRow("17 in hexadecimal") << 90 << hex("00 02 00 11")
                                       << QStringList { "Unhandled multi machine sub command 17 (0x11)",
                                              "Failed to decode message: \"0x00 0x02 0x00 0x11\"" };
    // Encodable, not decodable.
    QTest::newRow("71") << 90 << hex("00 02 00 47")
                        << QStringList { "Unhandled multi machine sub command 71 (0x47)",
                               "Failed to decode message: \"0x00 0x02 0x00 0x47\"" };
    QTest::newRow("0xffff") << 90 << hex("00 02 ff ff")
                            << QStringList { "Unhandled multi machine sub command 65535 (0xffff)",
                                   "Failed to decode message: \"0x00 0x02 0xff 0xff\"" };
    // Key code 12 is turned down by the key decoder, which logs an error. The list holds warnings
    // alone, so just the dump of the bytes is expected here.
    QTest::newRow("a refused frame") << 90 << hex("00 04 00 0c 00 0c")
                                     << QStringList { "Failed to decode message: \"0x00 0x04 0x00 0x0c 0x00 0x0c\"" };
    // The general decoder checks the CAN command itself and stops there, so the signature in the
    // text is its own and no dump follows.
    QTest::newRow("foreign command") << 91 << hex("00 02 00 01")
                                     << QStringList { "static const MultiMachines::Commands::MultiMachineCommand* "
                                                      "MultiMachines::MultiMachinesProtocol::decodeMultiMachineCommand("
                                                      "QSharedPointer<const CanMessage>) Invalid message's command. "
                                                      "Expected 90 , got 91" };
    // Here the warning comes from reading the sub-command. No dump and no "Unhandled" line follow,
    // because there is no sub-command to report.
    QTest::newRow("three bytes") << 90 << hex("00 01 00")
                                 << QStringList { "Invalid messages's data len. Expected at least 4 bytes, got 3" };
}

void TestMultiMachinesFrames::decodeUnhandled()
{
    QFETCH(int, command);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, warnings);

    LogCatcher catcher;
    QScopedPointer<MultiMachineCommand const> decoded(
        MultiMachinesProtocol::decodeMultiMachineCommand(received(data, command)));
    QVERIFY(!decoded);
    // The number of warnings and the single match for each text together rule out any warning that
    // the row doesn't list.
    QCOMPARE(lineCount(catcher, LogLevel::Warning), warnings.size());
    for (QString const &warning : warnings)
        QCOMPARE(catcher.count(warning, LogLevel::Warning), 1);
    // Takes in lines of all levels, so the error of a refused frame has to carry the module as
    // well.
    for (LogLineCatcher::Line const &line : catcher.lines)
        QVERIFY(line.modules.contains(Log::MultiMachines));
}

// Each encodable record and the payload it gives, sub-command first.
void TestMultiMachinesFrames::encodeEveryFrame_data()
{
    // Payloads are kept as spaced hexadecimal text, the form payloadOf() returns, so a mismatch
    // can be read byte by byte.
    QTest::addColumn<Record>("record");
    QTest::addColumn<QString>("payload");
    // The four bytes after the selection are written as zeros; the record sets nothing for them.
    QTest::newRow("1") << record<VendRequest>([](VendRequest &r) { r.setSelectionNumber(10); })
                       << "00 01 00 0a 00 00 00 00";
    QTest::newRow("2") << record<VendDenied>([](VendDenied &r) {
        r.setSelectionNumber(12);
        r.setPrice(0);
    }) << "00 02 00 0c 00 00";
    // 65535 is the highest price that two bytes can hold and selection 0 the lowest selection; one
    // step beyond either is refused.
    QTest::newRow("3 highest price") << record<VendApproved>([](VendApproved &r) {
        r.setSelectionNumber(0);
        r.setPrice(65535);
    }) << "00 03 00 00 ff ff";
    // No status is set here nor in the failure below, yet the bytes differ: the classes start with
    // 0 and 128 (0x80) respectively.
    QTest::newRow("4") << record<VendSuccess>([](VendSuccess &r) {
        r.setSelectionNumber(13);
        r.setPrice(100);
    }) << "00 04 00 0d 00 64 00 00 00 00";
    // 258 is 0x0102, a value with two different bytes, so a swapped byte order would show as 02
    // 01.
    QTest::newRow("5") << record<VendFailure>([](VendFailure &r) {
        r.setSelectionNumber(79);
        r.setPrice(258);
    }) << "00 05 00 4f 01 02 00 00 00 80";
    QTest::newRow("9") << record<SelectionState>([](SelectionState &r) {
        r.setSelectionNumber(14);
        r.setState(NotDispensing);
    }) << "00 09 00 0e 00 02";
    QTest::newRow("12") << record<SendKey>([](SendKey &r) { r.setKeyCode(RemoteDisplay::KeyEnter); }) << "00 0c 00 5a";
    QTest::newRow("13") << record<ConfigurationSlave>([](ConfigurationSlave &r) {
        r.setSlaveAddress(1313);
        r.setMasterAddress(1198);
    }) << "00 0d 05 21 04 ae";
    QTest::newRow("14 on") << record<EnableStringsOnCan>([](EnableStringsOnCan &r) {
        r.setEnabled(true);
        r.setTargetAddress(1198);
    }) << "00 0e 00 01 04 ae";
    // The defaults are off and target 0, which both fit their fields, so an unfilled record can be
    // encoded.
    QTest::newRow("14 off") << record<EnableStringsOnCan>() << "00 0e 00 00 00 00";
    // The payment type starts at 5 and the parameter in the next row at 1, so neither is refused
    // when left unset.
    QTest::newRow("19") << record<SlavePayType>() << "00 13 00 05";
    QTest::newRow("22") << record<CommParameter>() << "00 16 00 01";
    QTest::newRow("23 configuration") << record<EVADTSConfiguration>() << "00 17 00";
    // Eight bytes on reception, where the decoder takes seven.
    QTest::newRow("23 data request") << record<EVADTSDataRequest>() << "00 17 03 00 00 00";
    // The length byte is taken from the size of the data, 3 for "ABC"; the caller sets just the
    // frame number and the data.
    QTest::newRow("23 data frame") << record<EVADTSDataFrame>([](EVADTSDataFrame &r) {
        r.frameNumber = 2;
        r.data = "ABC";
    }) << "00 17 04 03 00 02 41 42 43";
    QTest::newRow("23 end") << record<EVADTSEnd>() << "00 17 06";
    QTest::newRow("23 configuration request") << record<EVADTSConfigurationRequest>() << "00 17 08";
    QTest::newRow("23 slave event") << record<EVADTSSlaveEvent>([](EVADTSSlaveEvent &r) { r.dataLength = 270; })
                                    << "00 17 09 01 0e";
    QTest::newRow("23 master config") << record<EVADTSMasterConfig>([](EVADTSMasterConfig &r) {
        r.setMode(EVADTSMasterConfig::RS232);
    }) << "00 17 0a 02";
    // The default status is 1. In the next row -1 is written as ff, which the decoder reads back
    // as -1 because the byte is signed.
    QTest::newRow("23 slave event end") << record<EVADTSSlaveEventEnd>() << "00 17 0b 01";
    QTest::newRow("23 slave event end, negative")
        << record<EVADTSSlaveEventEnd>([](EVADTSSlaveEventEnd &r) { r.status = -1; }) << "00 17 0b ff";
    // The name is put into capitals and centred in 16 characters: "rq snak" has 7, which leaves 9
    // spaces, 4 before and 5 after. Mode and type become two letters each, 53 36 and 53 46.
    QTest::newRow("26") << record<GetMachineOnCanReply>([](GetMachineOnCanReply &r) {
        r.setAddress(1313);
        r.setName("rq snak");
        r.setMode(MachineModeSlaveRQ6XX);
        r.setType(MachineTypeSnackAndFood);
    }) << "00 1a 00 00 05 21 20 20 20 20 52 51 20 53 4e 41 4b 20 20 20 20 20 53 36 53 46 00";
    QTest::newRow("27") << record<GetMachineOnCanRequest>() << "00 1b";
    QTest::newRow("28") << record<SlaveStartUp>() << "00 1c";
    QTest::newRow("31") << record<WriteGrafRemote>([](WriteGrafRemote &r) { r.appendRow(rowOf(1, 7, 1000, "HELLO")); })
                        << "00 1f 01 01 07 03 e8 48 45 4c 4c 4f 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    // The row, the parameter and the command at the top of their ranges turn into four ff bytes.
    // The empty text still takes its 22 bytes, all zero, so the row keeps its 26.
    QTest::newRow("31 widest values") << record<WriteGrafRemote>(
        [](WriteGrafRemote &r) { r.appendRow(rowOf(255, 255, 65535, "")); })
                                      << "00 1f 01 ff ff ff ff 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                         " 00 00 00";
    // 127 is the most that seven bits can hold, and the decoder reads no more than seven from the
    // length byte. One more byte of data is refused.
    QTest::newRow("23 data frame of 127 bytes") << record<EVADTSDataFrame>([](EVADTSDataFrame &r) {
        r.frameNumber = 65535;
        r.data = QByteArray(127, '\x11');
    }) << "00 17 04 7f ff ff" + QString(" 11").repeated(127);
    QTest::newRow("31 widest values") << record<WriteGrafRemote>(
        [](WriteGrafRemote &r) { r.appendRow(rowOf(255, 255, 65535, "")); })
                                      << "00 1f 01 ff ff ff ff 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                         " 00 00 00";
    QTest::newRow("23 data frame of 127 bytes") << record<EVADTSDataFrame>([](EVADTSDataFrame &r) {
        r.frameNumber = 65535;
        r.data = QByteArray(127, '\x11');
    }) << "00 17 04 7f ff ff" + QString(" 11").repeated(127);
    QTest::newRow("31 no rows") << record<WriteGrafRemote>() << "00 1f 00";
    // The length 4 is sent as a field and doesn't shorten the text, which again takes 22 bytes: 41
    // 42 and 20 zeros.
    QTest::newRow("32") << record<WritePrgGrafRemote>(
        [](WritePrgGrafRemote &r) { r.appendRow(rowOf(0, 9, 6000, "AB", 20, 4)); })
                        << "00 20 01 00 14 04 09 17 70 41 42 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                           " 00 00";
    QTest::newRow("33") << record<SlaveSoftwareRevisionRequest>() << "00 21";
    // The six characters are followed by 14 zeros to fill 20 bytes, and the word in front of the
    // text is written as 0.
    QTest::newRow("34") << record<SlaveSoftwareRevisionReply>([](SlaveSoftwareRevisionReply &r) {
        r.setRevision("V1.2.3");
    }) << "00 22 00 00 56 31 2e 32 2e 33 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    QTest::newRow("38") << record<OpenDataTransmission>([](OpenDataTransmission &r) {
        r.setDataDescription(ReceivePricesZeroBandOnCan);
        r.setDataToSendLenght(140);
    }) << "00 26 00 08 00 8c";
    // The word 00 03 is the size of the data in bytes, filled in by the encoder.
    QTest::newRow("39") << record<DataTransmission>([](DataTransmission &r) { r.setData(hex("01 02 03")); })
                        << "00 27 00 03 01 02 03";
    QTest::newRow("40") << record<CloseDataTransmission>() << "00 28";
    QTest::newRow("45 all bits") << record<BankMode>([](BankMode &r) {
        r.setTouchPatternMode(BankMode::TouchPatternAll);
        r.setMasterImediateChange(true);
    }) << "00 2d ff ff 00 01";
    QTest::newRow("45 default") << record<BankMode>() << "00 2d 00 00 00 00";
    QTest::newRow("46") << record<Master4xx6xxSlavesTypesRequest>() << "00 2e";
    QTest::newRow("47") << record<Master4xx6xxSlavesTypesReply>([](Master4xx6xxSlavesTypesReply &r) {
        r.setSelectionType(BaseSlaveMachine::SlaveSelectionType6XX);
    }) << "00 2f 00 02";
    QTest::newRow("53") << record<ErogateSelectionDirect>([](ErogateSelectionDirect &r) { r.setSelection(15); })
                        << "00 35 00 0f";
    QTest::newRow("54") << record<UploadSelectionsStatusRequest>() << "00 36";
    QTest::newRow("55") << record<UploadSelectionsStatusReply>() << "00 37";
    // The master's form carries the promotion flag.
    QTest::newRow("56") << record<CheckSelectionForSuperMasterBank>([](CheckSelectionForSuperMasterBank &r) {
        r.setSelection(16);
        r.setIsPromotion(true);
    }) << "00 38 00 10 00 01";
    QTest::newRow("62") << record<RemoteTemperatureRequest>() << "00 3e";
    // Encoded as the bare envelope, whereas the decoder takes nine bytes for this sub-command.
    QTest::newRow("63") << record<RemoteTemperature>() << "00 3f";
    // Works in this direction alone: on reception 71 has no decoder, as the table of unhandled
    // frames shows.
    QTest::newRow("71") << record<ForceExitFromEnergySaving>() << "00 47";
}

void TestMultiMachinesFrames::encodeEveryFrame()
{
    QFETCH(Record, record);
    QFETCH(QString, payload);

    LogCatcher catcher;
    std::unique_ptr<CanMessage> message(MultiMachinesProtocol::encodeMultiMachineCommand(*record));
    // Comes before the message is dereferenced: a refused record gives null, whose text is "null",
    // and the failed comparison then leaves the function in time.
    QCOMPARE(payloadOf(message.get()), payload);
    QCOMPARE(message->command(), 90);
    // The encoder knows no addresses and leaves -1 in both; whoever sends the message has to fill
    // in the destination.
    QCOMPARE(message->destinationAddress(), -1);
    QCOMPARE(message->sourceAddress(), -1);
    QCOMPARE(catcher.lines.size(), 0);
}

void TestMultiMachinesFrames::encodeUnhandled()
{
    LogCatcher catcher;
    // 0 and 6 stand for numbers that no record class is encoded for. The result is null with a
    // warning, and the number is in the text.
    QVERIFY(!MultiMachinesProtocol::encodeMultiMachineCommand(MultiMachineCommand(0)));
    QCOMPARE(catcher.count("Unhandled command 0", LogLevel::Warning), 1);
    QVERIFY(!MultiMachinesProtocol::encodeMultiMachineCommand(MultiMachineCommand(6)));
    QCOMPARE(catcher.count("Unhandled command 6", LogLevel::Warning), 1);
    // A record of another class than its id's is refused, not misread.
    QVERIFY(!MultiMachinesProtocol::encodeMultiMachineCommand(MultiMachineCommand(CanZt::BANK_VEND_APPROVED)));
    // The id 3 promises a VendApproved, but the object is a plain base record. Reading selection
    // and price from it would be undefined behaviour, so the encoder checks the class first and
    // logs an error, not a warning.
    QCOMPARE(catcher.count("static CanMessage* MultiMachines::MultiMachinesProtocol::encodeMultiMachineCommand(const "
                           "MultiMachines::Commands::MultiMachineCommand&) Record is not of the class of its command 3",
                 LogLevel::Error),
        1);
    // The bare envelope is the same for every record.
    std::unique_ptr<CanMessage> bare(MultiMachinesProtocol::encodeMultiMachineCommandBase(MultiMachineCommand(6)));
    QCOMPARE(payloadOf(bare.get()), QStringLiteral("00 06"));
}

// Each refusal of a frame decoder: the received bytes, the level and the text after the signature.
void TestMultiMachinesFrames::refusals_data()
{
    QTest::addColumn<QString>("decoder");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    // The decoders don't agree on a level: a wrong size is a warning for a discovery reply and an
    // error for a vend request. The level is therefore a column of its own, and changing it in a
    // decoder means changing the row.
    int const E = LogLevel::Error;
    int const W = LogLevel::Warning;
    // Fixes the types of the four cells in one place. The order of the shift operators must match
    // the columns declared above, or Qt Test stops on the type mismatch.
    auto row = [](char const *name, char const *decoder, QByteArray const &data, int level, QString const &text) {
        QTest::newRow(name) << decoder << data << level << text;
    };
    // The frame has 8 bytes where a vend request needs 10, yet the complaint is about the
    // sub-command: that is checked before the size.
    row("another sub-command", "VendRequest", hex("00 06 00 03 00 0b 01 2c"), E,
        "Given message is not a BankVendRequest");
    // Three bytes hold no sub-command, so the comparison with the expected one fails and the
    // message reads as if another frame had been given.
    row("too short for a sub-command", "VendApproved", hex("00 01 00"), E, "Given message is not a BankVendApproved");
    row("vend request of 8", "VendRequest", hex("00 06 00 01 00 0a 00 00"), E,
        "Invalid message size, expected 10 bytes, got 8");
    // The size has to match exactly for this frame; two surplus bytes are refused just like
    // missing ones.
    row("vend approved of 10", "VendApproved", hex("00 08 00 03 00 0b 01 2c 00 00"), E,
        "Invalid message size, expected 8 bytes, got 10");
    row("vend denied of 6", "VendDenied", hex("00 04 00 02 00 0b"), E, "Invalid message size, expected 8 bytes, got 6");
    row("vend success status 1", "VendSuccess", hex("00 0a 00 04 00 0d 00 64 00 00 00 01"), E,
        "Invalid selection status 1");
    row("vend failure status 2", "VendFailure", hex("00 0a 00 05 00 0d 00 64 00 00 00 02"), E,
        "Invalid selection status 2");
    row("vend failure of 10", "VendFailure", hex("00 08 00 05 00 0d 00 64 00 00"), E,
        "Invalid message size, expected 12 bytes, got 10");
    // Success and failure frames have the same layout, and 128 is accepted in both, so the
    // sub-command alone tells them apart.
    row("vend failure as success", "VendSuccess", hex("00 0a 00 05 00 0d 00 64 00 00 00 80"), E,
        "Given message is not a BankVendSuccess");
    // The states 0, 1 and 2 decode; 3 is the first beyond them.
    row("dispensing state 3", "SelectionState", hex("00 06 00 09 00 0e 00 03"), E, "Invalid dispensing state 3");
    row("selection state of 6", "SelectionState", hex("00 04 00 09 00 0e"), E,
        "Invalid message size, expected 8 bytes, got 6");
    row("erogate direct of 8", "ErogateSelectionDirect", hex("00 06 00 35 00 0f 00 00"), E,
        "Invalid message size, expected 6 bytes, got 8");
    // The master's own eight-byte form is refused.
    row("check selection of 8", "CheckSelectionForSuperMasterBank", hex("00 06 00 38 00 10 00 01"), E,
        "Invalid message size, expected 6 bytes, got 8");
    row("statuses request as reply", "UploadSelectionsStatusReply", hex("00 02 00 36"), E,
        "Given message is not a BankUploadSelectionStatusReply");
    // One space of padding is missing, which makes 28 bytes. Without the size check the mode and
    // the type would be read one byte off.
    row("discovery reply of 28", "GetMachineOnCanReply",
        hex("00 1a 00 1a 00 00 05 21 20 20 20 20 52 51 20 53 4e 41 4b 20 20 20 20 53 36 53 46 00"), W,
        "Invalid BANK_GET_MACHINE_ON_CAN. Expected 29 bytes of data, got 28 bytes");
    // 53 31 is 0x5331 = 21297, one of the letter pairs that isn't a known mode; S6, 21302, is
    // accepted.
    row("discovery mode S1", "GetMachineOnCanReply",
        hex("00 1b 00 1a 00 00 05 21 20 20 20 20 52 51 20 53 4e 41 4b 20 20 20 20 20 53 31 53 46 00"), W,
        "Invalid mode 21297");
    // 48 44 is 0x4844 = 18500, next to the accepted pair 48 43 = 18499. The check is on known
    // values, not on the letters being printable.
    row("discovery type HD", "GetMachineOnCanReply",
        hex("00 1b 00 1a 00 00 05 21 20 20 20 20 52 51 20 53 4e 41 4b 20 20 20 20 20 53 36 48 44 00"), W,
        "Invalid type 18500");
    row("discovery request as start-up", "SlaveStartUp", hex("00 02 00 1b"), E,
        "Given message is not a BankSlaveStartup");
    row("bank mode of 6", "BankMode", hex("00 04 00 2d ff ff"), E, "Invalid message size, expected 8 bytes, got 6");
    // The touch pattern is checked first.
    row("touch pattern 3", "BankMode", hex("00 06 00 2d 00 03 00 02"), E, "Invalid touch pattern 3");
    // The flag is a whole word on the wire, but only 0 and 1 count as values; 2 isn't taken as
    // true.
    row("immediate change 2", "BankMode", hex("00 06 00 2d ff ff 00 02"), E, "Invalid imediate change value : 2");
    row("layout 0", "Master4xx6xxSlavesTypesReply", hex("00 04 00 2f 00 00"), W, "Invalid Slave type 0");
    row("layout 4", "Master4xx6xxSlavesTypesReply", hex("00 04 00 2f 00 04"), W, "Invalid Slave type 4");
    row("layout reply of 8", "Master4xx6xxSlavesTypesReply", hex("00 06 00 2f 00 01 00 00"), W,
        "Invalid BANK_MASTER_4XX_6XX_SLAVES_TYPES. Expected 6 bytes of data, got 8 bytes");
    row("layout request as reply", "Master4xx6xxSlavesTypesReply", hex("00 02 00 2e"), E,
        "Given message is not a BankMaster4XX6XXSlavesTypesReply");
    row("revision of 25", "SlaveSoftwareRevisionReply",
        hex("00 17 00 22 00 00 56 31 2e 32 2e 33 00 00 00 00 00 00 00 00 00 00 00 00 00"), E,
        "Invalid data size. Expected 26 bytes, got 25");
    row("revision request as reply", "SlaveSoftwareRevisionReply", hex("00 02 00 21"), E,
        "Given message is not a BankSlaveSwRevReply");
    row("configuration of 6", "ConfigurationSlave", hex("00 04 00 0d 05 21"), E,
        "Invalid data size. Expected 8 bytes, got 6");
    // The sub-command is the sole thing checked for this frame, since its size is free, so it is
    // the one refusal listed for it.
    row("comm parameter of another id", "CommParameter", hex("00 04 00 13 00 01"), E,
        "Given message is not a BankCommParameter");
    row("pay type of 8", "SlavePayType", hex("00 06 00 13 00 03 00 00"), E,
        "Invalid message size, expected 6 bytes, got 8");
    row("strings enabled 2", "EnableStringsOnCan", hex("00 06 00 0e 00 02 04 ae"), E,
        "Invalid enabled field value. Got 2 expected true or false");
    row("strings of 6", "EnableStringsOnCan", hex("00 04 00 0e 00 01"), E,
        "Invalid message size, expected 8 bytes, got 6");
    row("open of 10", "OpenDataTransmission", hex("00 08 00 26 00 07 00 46 00 00"), W,
        "Invalid BANK_OPEN_DATA_TRANSMISSION command. Expected 8 bytes of data, got 10 bytes");
    row("data as open", "OpenDataTransmission", hex("00 06 00 27 00 07 00 46"), E,
        "Given message is not a BankOpenDataTransmission");
    row("close as data", "DataTransmission", hex("00 02 00 28"), E, "Given message is not a BankDataTransmission");
    row("data as close", "CloseDataTransmission", hex("00 02 00 27"), E,
        "Given message is not a BankCloseDataTransmission");
    // The type byte is missing, so there is nothing to choose a record by. This check comes before
    // the type is read.
    row("evadts of 4", "EVADTSCommand", hex("00 02 00 17"), E,
        "Invalid message size, expected at least 5 bytes, got 4");
    row("evadts type 13", "EVADTSCommand", hex("00 03 00 17 0d"), E, "Invalid command's type 13");
    // The type is read as a signed byte: 0xf0 is 240, and 240 - 256 = -16 is what the message
    // shows.
    row("evadts type 0xf0", "EVADTSCommand", hex("00 03 00 17 f0"), E, "Invalid command's type -16");
    // Types 2 and 12 have a name but no record here, which gives a warning with that name. Numbers
    // outside the known types, such as 13, give an error.
    row("evadts type 2", "EVADTSCommand", hex("00 03 00 17 02"), W, "Unhandled type 2 \"data ready\"");
    row("evadts type 12", "EVADTSCommand", hex("00 03 00 17 0c"), W, "Unhandled type 12 \"EVADTS commands\"");
    row("evadts configuration of 6", "EVADTSCommand", hex("00 04 00 17 00 00"), E,
        "Invalid message size, expected 5 bytes, got 6");
    // The form this system sends.
    row("evadts data request of 8", "EVADTSCommand", hex("00 06 00 17 03 00 00 00"), E,
        "Invalid message size, expected 7 bytes, got 8");
    // The size is right at 7 bytes, but both bytes after the type have to be 0.
    row("evadts data request 0 1", "EVADTSCommand", hex("00 05 00 17 03 00 01"), E,
        "Invalid DataRequest EVA-DTS command, expected data and frame number be 0");
    // 2 + 2 + 1 + 1 + 2 = 8 bytes come before the data, so the minimum of 9 means that a data
    // frame with no data is refused.
    row("evadts data frame of 8", "EVADTSCommand", hex("00 06 00 17 04 00 00 01"), E,
        "Invalid message size, expected at least 9 bytes, got 8");
    // The length byte promises 4 and 3 bytes follow. The announced length is compared with what
    // arrived, in contrast to the length word of a data transmission, which is ignored.
    row("evadts data frame length 4, 3 bytes", "EVADTSCommand", hex("00 09 00 17 04 04 00 02 41 42 43"), W,
        "Invalid data size. Expected 4 , got 3");
    row("evadts slave event of 6", "EVADTSCommand", hex("00 04 00 17 09 01"), E,
        "Invalid message size, expected 7 bytes, got 6");
    row("evadts master config of 7", "EVADTSCommand", hex("00 05 00 17 0a 01 00"), E,
        "Invalid message size, expected 6 bytes, got 7");
    row("evadts event end of 5", "EVADTSCommand", hex("00 03 00 17 0b"), E,
        "Invalid message size, expected 6 bytes, got 5");
    // 5 + 51 = 56 bytes, one short of the 57 that two rows need. A partly filled last row makes
    // the decoder refuse the whole frame.
    row("display of 56 for two rows", "WriteGrafRemote", hex("00 36 00 1f 02") + QByteArray(51, '\0'), E,
        "Invalid size. Expected 26 x 2 + 5 bytes =  57 to describe 2 rows. Got 56");
    // Without a count byte the frame is judged as one of 0 rows, which would need 5 bytes and has
    // 4.
    row("display without row count", "WriteGrafRemote", hex("00 02 00 1f"), E,
        "Invalid size. Expected 26 x 0 + 5 bytes =  5 to describe 0 rows. Got 4");
    // 5 + 28 = 33 bytes are one complete programming row, but the count says two and 61 are
    // needed. The row that did arrive isn't returned.
    row("programming display of 33 for two rows", "WritePrgGrafRemote", hex("00 1f 00 20 02") + QByteArray(28, '\0'), E,
        "Invalid size. Expected 28 x 2 + 5 bytes =  61 to describe 2 rows. Got 33");
    row("plain as programming", "WritePrgGrafRemote", hex("00 03 00 1f 00"), E,
        "Given message is not a BankWritePrgGrafRemote");
    // 12 and 89 lie between accepted codes: 11 and 90 are used by other rows. The valid keys are a
    // set with gaps, so a check of the lowest and highest code wouldn't do.
    row("key 12", "SendKey", hex("00 04 00 0c 00 0c"), E, "Invalid key code 12");
    row("key 89", "SendKey", hex("00 04 00 0c 00 59"), E, "Invalid key code 89");
    row("key 0xffff", "SendKey", hex("00 04 00 0c ff ff"), E, "Invalid key code 65535");
    row("key frame of 8", "SendKey", hex("00 06 00 0c 00 01 00 00"), E,
        "Invalid message size, expected 6 bytes, got 8");
    // The temperature takes exactly five bytes after the sub-command, 9 in all; a shorter text
    // isn't padded by the decoder.
    row("temperature of 8", "RemoteTemperature", hex("00 06 00 3f 2d 31 32 2e"), E,
        "Invalid message size, expected 9 bytes, got 8");
    row("temperature as request", "RemoteTemperatureRequest", hex("00 07 00 3f 2d 31 32 2e 35"), E,
        "Given message is not a BankRemoteTemperatureRequest");
}

void TestMultiMachinesFrames::refusals()
{
    QFETCH(QString, decoder);
    QFETCH(QByteArray, data);
    QFETCH(int, level);
    QFETCH(QString, text);

    // A misspelt name would make value() return an empty function, and calling that throws. This
    // check turns it into an ordinary failure.
    QVERIFY(decoders().contains(decoder));
    LogCatcher catcher;
    QScopedPointer<MultiMachineCommand const> decoded(decoders().value(decoder)(received(data)));
    QCOMPARE(describe(decoded.data()), QStringLiteral("null"));
    QCOMPARE(catcher.count(text, level), 1);
    // The refusal is the last line: for a message that is too short, the warning about its length
    // comes first.
    LogLineCatcher::Line const &line = catcher.lines.last();
    QCOMPARE(int(line.level), level);
    QVERIFY(line.modules.contains(Log::MultiMachines));
    // After the decoder's signature.
    QVERIFY2(
        line.message.startsWith(QStringLiteral("static const MultiMachines::Commands::")), qPrintable(line.message));
    // The name from the table must appear in the signature, which proves that the line was written
    // by the decoder under test and not by a helper it calls.
    QVERIFY2(line.message.contains(QStringLiteral("MultiMachines::MultiMachinesProtocol::decode") + decoder),
        qPrintable(line.message));
    // Only a message too short for its sub-command also has the envelope's warning.
    int const envelope = data.size() < 4 ? 1 : 0;
    QCOMPARE(lineCount(catcher, LogLevel::Error) + lineCount(catcher, LogLevel::Warning), 1 + envelope);
}

// A value its field on the wire cannot hold is refused, never written wrapped.
void TestMultiMachinesFrames::fieldsOutOfRange_data()
{
    QTest::addColumn<Record>("record");
    QTest::addColumn<QString>("text");
    // 65536 is 0x10000. Cut to the two bytes of the field it would go out as 00 00, a price of
    // zero.
    QTest::newRow("price 65536") << record<VendApproved>([](VendApproved &r) {
        r.setSelectionNumber(10);
        r.setPrice(65536);
    }) << "Value of field \"price\" out of range: 65536";
    // The price is left unset, and its default of -1 doesn't fit an unsigned word. This is how a
    // forgotten field gets noticed; as ff ff it would pass for 65535.
    QTest::newRow("price -1") << record<VendDenied>([](VendDenied &r) { r.setSelectionNumber(10); })
                              << "Value of field \"price\" out of range: -1";
    QTest::newRow("selection -1") << record<VendApproved>([](VendApproved &r) { r.setPrice(10); })
                                  << "Value of field \"selectionNumber\" out of range: -1";
    QTest::newRow("vend request selection 65536")
        << record<VendRequest>([](VendRequest &r) { r.setSelectionNumber(65536); })
        << "Value of field \"selectionNumber\" out of range: 65536";
    // The cast puts a number into the enum that none of its names has, to show that the encoder
    // checks the value and doesn't rely on the type.
    QTest::newRow("success status 65536") << record<VendSuccess>([](VendSuccess &r) {
        r.setSelectionNumber(1);
        r.setPrice(1);
        r.setStatus(SelectionStatus(65536));
    }) << "Value of field \"status\" out of range: 65536";
    QTest::newRow("state -1") << record<SelectionState>([](SelectionState &r) {
        r.setSelectionNumber(1);
        r.setState(SelectionDispensingState(-1));
    }) << "Value of field \"state\" out of range: -1";
    QTest::newRow("erogate selection 70000")
        << record<ErogateSelectionDirect>([](ErogateSelectionDirect &r) { r.setSelection(70000); })
        << "Value of field \"selection\" out of range: 70000";
    // Nothing is filled in, so the selection is still -1.
    QTest::newRow("check selection -1") << record<CheckSelectionForSuperMasterBank>()
                                        << "Value of field \"selection\" out of range: -1";
    QTest::newRow("slave address -1") << record<ConfigurationSlave>([](ConfigurationSlave &r) {
        r.setMasterAddress(1198);
    }) << "Value of field \"slaveAddress\" out of range: -1";
    QTest::newRow("master address 65536") << record<ConfigurationSlave>([](ConfigurationSlave &r) {
        r.setSlaveAddress(1313);
        r.setMasterAddress(65536);
    }) << "Value of field \"masterAddress\" out of range: 65536";
    // A key record starts with the invalid key -1, which has to be replaced before it can be sent.
    QTest::newRow("invalid key") << record<SendKey>() << "Value of field \"keyCode\" out of range: -1";
    QTest::newRow("parameter 65536") << record<CommParameter>([](CommParameter &r) {
        r.setPaymentSystemParameter(CommParameter::PaymentSystemParameter(65536));
    }) << "Value of field \"paymentSystemParameter\" out of range: 65536";
    QTest::newRow("pay type -1") << record<SlavePayType>([](SlavePayType &r) {
        r.setPaymentSystemType(PaymentSystemType(-1));
    }) << "Value of field \"paymentSystemType\" out of range: -1";
    // The type is set and the mode is not, and the next row has it the other way round. One of the
    // two isn't enough for a discovery reply, while the address may stay at its default.
    QTest::newRow("discovery mode unset")
        << record<GetMachineOnCanReply>([](GetMachineOnCanReply &r) { r.setType(MachineTypeHotAndCold); })
        << "Value of field \"mode\" out of range: -1";
    QTest::newRow("discovery type unset")
        << record<GetMachineOnCanReply>([](GetMachineOnCanReply &r) { r.setMode(MachineModeMaster); })
        << "Value of field \"type\" out of range: -1";
    // Bit 16 is the first one beyond the field; dropping it would leave a pattern with no bits
    // set.
    QTest::newRow("touch pattern 0x10000")
        << record<BankMode>([](BankMode &r) { r.setTouchPatternMode(BankMode::TouchPatternModes(0x10000)); })
        << "Value of field \"touchPatternMode\" out of range: 65536";
    QTest::newRow("open description -1") << record<OpenDataTransmission>([](OpenDataTransmission &r) {
        r.setDataToSendLenght(10);
    }) << "Value of field \"dataDescription\" out of range: -1";
    QTest::newRow("open length 65536") << record<OpenDataTransmission>([](OpenDataTransmission &r) {
        r.setDataDescription(1);
        r.setDataToSendLenght(65536);
    }) << "Value of field \"dataToSendLenght\" out of range: 65536";
    // The limit comes from the length word, which can say 65535 at most; 65536 would be written as
    // 0 in front of 65536 bytes.
    QTest::newRow("data of 65536 bytes") << record<DataTransmission>([](DataTransmission &r) {
        r.setData(QByteArray(65536, 'x'));
    }) << "Value of field \"dataLenght\" out of range: 65536";
    // With seven usable bits in the length byte, 128 (0x80) would be read as length 0.
    QTest::newRow("evadts data of 128 bytes") << record<EVADTSDataFrame>([](EVADTSDataFrame &r) {
        r.frameNumber = 1;
        r.data = QByteArray(128, 'x');
    }) << "Value of field \"data\" out of range: 128";
    QTest::newRow("evadts frame number unset")
        << record<EVADTSDataFrame>() << "Value of field \"frameNumber\" out of range: -1";
    // The mode has one byte, in which 256 would become 0.
    QTest::newRow("evadts mode 256") << record<EVADTSMasterConfig>([](EVADTSMasterConfig &r) {
        r.setMode(EVADTSMasterConfig::Mode(256));
    }) << "Value of field \"mode\" out of range: 256";
    // A signed byte ranges from -128 to 127. Written anyway, 128 would be read back as -128, and
    // -129 in the next row as 127.
    QTest::newRow("evadts status 128") << record<EVADTSSlaveEventEnd>([](EVADTSSlaveEventEnd &r) { r.status = 128; })
                                       << "Value of field \"status\" out of range: 128";
    QTest::newRow("evadts status -129") << record<EVADTSSlaveEventEnd>([](EVADTSSlaveEventEnd &r) { r.status = -129; })
                                        << "Value of field \"status\" out of range: -129";
    QTest::newRow("row parameter 256") << record<WriteGrafRemote>([](WriteGrafRemote &r) {
        r.appendRow(rowOf(0, 256, 1000, "A"));
    }) << "Value of field \"parameter\" out of range: 256";
    QTest::newRow("row parameter -1") << record<WritePrgGrafRemote>([](WritePrgGrafRemote &r) {
        r.appendRow(rowOf(0, -1, 6000, "A"));
    }) << "Value of field \"parameter\" out of range: -1";
    QTest::newRow("row command 65536") << record<WriteGrafRemote>([](WriteGrafRemote &r) {
        r.appendRow(rowOf(0, 0, 65536, "A"));
    }) << "Value of field \"lcdCommand\" out of range: 65536";
    QTest::newRow("key 65536") << record<SendKey>([](SendKey &r) { r.setKeyCode(RemoteDisplay::KeyCode(65536)); })
                               << "Value of field \"keyCode\" out of range: 65536";
    QTest::newRow("open description 65536") << record<OpenDataTransmission>([](OpenDataTransmission &r) {
        r.setDataDescription(65536);
        r.setDataToSendLenght(10);
    }) << "Value of field \"dataDescription\" out of range: 65536";
    QTest::newRow("open length -1") << record<OpenDataTransmission>([](OpenDataTransmission &r) {
        r.setDataDescription(1);
    }) << "Value of field \"dataToSendLenght\" out of range: -1";
    QTest::newRow("touch pattern -1") << record<BankMode>([](BankMode &r) {
        r.setTouchPatternMode(BankMode::TouchPatternModes(-1));
    }) << "Value of field \"touchPatternMode\" out of range: -1";
    QTest::newRow("discovery mode 65536") << record<GetMachineOnCanReply>([](GetMachineOnCanReply &r) {
        r.setMode(MachineMode(65536));
        r.setType(MachineTypeHotAndCold);
    }) << "Value of field \"mode\" out of range: 65536";
    QTest::newRow("evadts frame number 65536")
        << record<EVADTSDataFrame>([](EVADTSDataFrame &r) { r.frameNumber = 65536; })
        << "Value of field \"frameNumber\" out of range: 65536";
    QTest::newRow("evadts mode -1") << record<EVADTSMasterConfig>([](EVADTSMasterConfig &r) {
        r.setMode(EVADTSMasterConfig::Mode(-1));
    }) << "Value of field \"mode\" out of range: -1";
    QTest::newRow("row command -1") << record<WriteGrafRemote>([](WriteGrafRemote &r) {
        r.appendRow(rowOf(0, 0, -1, "A"));
    }) << "Value of field \"lcdCommand\" out of range: -1";
    // The text field has 22 bytes, and a display text that is longer is refused. Names and
    // revisions are cut to their width instead.
    QTest::newRow("row text of 23") << record<WriteGrafRemote>([](WriteGrafRemote &r) {
        r.appendRow(rowOf(0, 0, 1000, QString(23, 'a')));
    }) << "Value of field \"text\" out of range: 23";
}

void TestMultiMachinesFrames::fieldsOutOfRange()
{
    QFETCH(Record, record);
    QFETCH(QString, text);

    LogCatcher catcher;
    std::unique_ptr<CanMessage> message(MultiMachinesProtocol::encodeMultiMachineCommand(*record));
    // Out of range means no message at all, so a caller has to expect null from the encoder.
    QCOMPARE(payloadOf(message.get()), QStringLiteral("null"));
    QCOMPARE(catcher.count(text, LogLevel::Error), 1);
    // One line for one bad field, with no second report from the general encoder that was called.
    QCOMPARE(catcher.lines.size(), 1);
    QVERIFY(catcher.lines.first().modules.contains(Log::MultiMachines));
    // The prefix ends at "encode" because the rest of the name differs from record to record.
    QVERIFY(
        catcher.lines.first().message.startsWith("static CanMessage* MultiMachines::MultiMachinesProtocol::encode"));
}

// Texts of fixed width in the slave's 8-bit code: one byte per character, the width kept.
void TestMultiMachinesFrames::fixedWidthTexts_data()
{
    QTest::addColumn<Record>("record");
    QTest::addColumn<QString>("payload");
    // Makes the discovery records that differ in nothing but the name. The address isn't set and
    // goes out as zeros, which is why the head below ends in four 00 bytes.
    auto discovery = [](QString const &name) {
        return record<GetMachineOnCanReply>([name](GetMachineOnCanReply &r) {
            r.setName(name);
            r.setMode(MachineModeMaster);
            r.setType(MachineTypeHotAndCold);
        });
    };
    QString const head = QStringLiteral("00 1a 00 00 00 00 ");
    // The mode of a master is two spaces, 20 20, so it looks like more padding after the name. The
    // type 48 43 and the closing 0 follow.
    QString const tail = QStringLiteral(" 20 20 48 43 00");
    // 16 - 10 leaves 6 spaces, 3 on either side. In the next row 11 characters leave 5, and the
    // odd one goes to the right: 2 before, 3 after.
    QTest::newRow("name of 10: 3 and 3") << discovery("abcdefghij")
                                         << head + "20 20 20 41 42 43 44 45 46 47 48 49 4a 20 20 20" + tail;
    QTest::newRow("name of 11: 2 and 3") << discovery("abcdefghijk")
                                         << head + "20 20 41 42 43 44 45 46 47 48 49 4a 4b 20 20 20" + tail;
    // The first 16 characters are kept and the other 4 dropped. This happens without a log line,
    // since the test allows none.
    QTest::newRow("name of 20 cut") << discovery("abcdefghijklmnopqrst")
                                    << head + "41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50" + tail;
    QTest::newRow("empty name") << discovery("") << head + "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20" + tail;
    // Capitals apply to accented letters as well: U+00E9 becomes U+00C9, the byte c9.
    QTest::newRow("accented name") << discovery(QStringLiteral("caf\u00e9"))
                                   << head + "20 20 20 20 20 20 43 41 46 c9 20 20 20 20 20 20" + tail;
    // Full Unicode upper-casing would turn this letter into two, SS, and shift what follows. It
    // stays the single byte df, so 6 characters leave 5 spaces on each side.
    QTest::newRow("sharp s keeps its width")
        << discovery(QStringLiteral("stra\u00dfe")) << head + "20 20 20 20 20 53 54 52 41 df 45 20 20 20 20 20" + tail;
    QTest::newRow("euro and pound signs") << discovery(QStringLiteral("\u20acuro\u20a4"))
                                          << head + "20 20 20 20 20 80 55 52 4f 7f 20 20 20 20 20 20" + tail;
    // Characters with no code of their own become 3f, a question mark, one for one. Two characters
    // still take two places, with 7 spaces on each side.
    QTest::newRow("outside Latin-1") << discovery(QStringLiteral("\u65e5\u672c"))
                                     << head + "20 20 20 20 20 20 20 3f 3f 20 20 20 20 20 20 20" + tail;
    auto revision = [](QString const &text) {
        return record<SlaveSoftwareRevisionReply>([text](SlaveSoftwareRevisionReply &r) { r.setRevision(text); });
    };
    // A revision keeps its small letters, starts at the left and is filled up with zeros, whereas
    // a name is put into capitals and centred between spaces.
    QTest::newRow("revision accented") << revision(QStringLiteral("r\u00e9v \u20ac"))
                                       << "00 22 00 00 72 e9 76 20 80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    // 20 characters fill the field exactly. That is no reason for a warning; one appears from the
    // first character that has to be dropped.
    QTest::newRow("revision of 20") << revision("ABCDEFGHIJKLMNOPQRST")
                                    << "00 22 00 00 41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50 51 52 53 54";
    auto display = [](QString const &text) {
        return record<WriteGrafRemote>([text](WriteGrafRemote &r) { r.appendRow(rowOf(2, 0, 1000, text)); });
    };
    // The euro sign becomes 80, U+00FC stays fc, U+20A4 becomes 7f and the Cyrillic letter 3f. The
    // 12 characters take 12 bytes, and 10 zeros follow.
    QTest::newRow("display text with signs") << display(QStringLiteral("Prix 2\u20ac \u00fc\u20a4\u0416"))
                                             << "00 1f 01 02 00 03 e8 50 72 69 78 20 32 80 20 fc 7f 3f 00 00 00 00 00 "
                                                "00 00 00 00 00 00";
    // The encoder fills the field to its last byte with no closing 0, while the decoder keeps at
    // most 21 characters, so a text of this length doesn't come back whole.
    QTest::newRow("display text of 22") << display(QString(22, 'z'))
                                        << "00 1f 01 02 00 03 e8 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a "
                                           "7a 7a 7a 7a";
}

void TestMultiMachinesFrames::fixedWidthTexts()
{
    QFETCH(Record, record);
    QFETCH(QString, payload);

    LogCatcher catcher;
    std::unique_ptr<CanMessage> message(MultiMachinesProtocol::encodeMultiMachineCommand(*record));
    QCOMPARE(payloadOf(message.get()), payload);
    // Replaced characters and shortened names leave no trace in the log.
    QCOMPARE(catcher.lines.size(), 0);
}

// A frame may announce more rows than the record takes. The surplus is dropped with a warning,
// provided that the size fits the announced count; the rest of the frame is still used.
void TestMultiMachinesFrames::displayRowsBeyondTheLimit()
{
    QByteArray rows;
    // The row number serves as position, parameter and text, so a shifted or missing row can be
    // recognised in the result.
    for (int row = 0; row < 9; ++row)
        rows += plainRow(row, row, 1000, QByteArray("row ") + QByteArray::number(row));
    // 9 rows: 5 + 9 x 26 = 239 bytes, 237 in the length word.
    QByteArray const data = hex("00 ed 00 1f 09") + rows;
    // Guards the arithmetic of the test itself: with another size the decoder would refuse the
    // frame and the limit would never be reached.
    QCOMPARE(data.size(), 239);

    LogCatcher catcher;
    // Calls the decoder directly, because its own return type gives access to the rows.
    QScopedPointer<WriteGrafRemote const> decoded(MultiMachinesProtocol::decodeWriteGrafRemote(received(data)));
    QVERIFY(decoded);
    QCOMPARE(catcher.count("More than 8 lines are discribed. Only the first 8 will be handled.", LogLevel::Warning), 1);
    QCOMPARE(decoded->rowCount(), 8);
    // The last one left is row 7, so the first eight are kept in order and the ninth is the one
    // dropped.
    QCOMPARE(decoded->rows().last().text, QStringLiteral("row 7"));
    QCOMPARE(decoded->rows().last().parameter, 7);

    // Eight rows are the most a display has: no warning.
    catcher.clear();
    QByteArray const eight = hex("00 d3 00 20 08") + QByteArray(8 * 28, 'a');
    QScopedPointer<WritePrgGrafRemote const> programmed(
        MultiMachinesProtocol::decodeWritePrgGrafRemote(received(eight)));
    QVERIFY(programmed);
    QCOMPARE(programmed->rowCount(), 8);
    // The 22 text bytes hold no 0, and again 21 characters come out, as with the plain rows.
    QCOMPARE(programmed->rows().first().text, QString(21, 'a'));
    // Counts the second decoding alone, since the catcher was emptied after the first.
    QCOMPARE(catcher.lines.size(), 0);
}

// A revision that is too long is still sent: the encoder warns, cuts and returns a message. This
// differs from a display text, which is refused.
void TestMultiMachinesFrames::revisionCutWithWarning()
{
    SlaveSoftwareRevisionReply reply;
    reply.setRevision("ABCDEFGHIJKLMNOPQRSTUVWXY");
    LogCatcher catcher;
    std::unique_ptr<CanMessage> message(MultiMachinesProtocol::encodeSlaveSoftwareRevisionReply(reply));
    // Of the 25 letters the first 20, A to T, remain, so the last byte is 54.
    QCOMPARE(payloadOf(message.get()),
        QStringLiteral("00 22 00 00 41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50 51 52 53 54"));
    QCOMPARE(catcher.count("Revision' size is more than 20 chars. Revision will be troncated !", LogLevel::Warning), 1);
}

// The mapping from text to the slave's bytes, taken by itself. The names, revisions and display
// texts in the tables above show the same codes.
void TestMultiMachinesFrames::slaveCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ASCII") << "Cola 33cl" << QByteArray("Cola 33cl");
    // Characters up to U+00FF keep their number as the byte, so these three become e0, e9 and ff.
    QTest::newRow("accented") << QStringLiteral("\u00e0\u00e9\u00ff") << hex("e0 e9 ff");
    // The euro sign lies outside Latin-1 and has the byte 80 set aside for it, as the lira sign
    // has 7f; neither falls back to a question mark.
    QTest::newRow("euro") << QStringLiteral("\u20ac") << hex("80");
    QTest::newRow("lira") << QStringLiteral("\u20a4") << hex("7f");
    QTest::newRow("outside Latin-1") << QStringLiteral("\u0416\u2603") << hex("3f 3f");
    // One byte per UTF-16 unit, so the width in the map is the width on the wire.
    QTest::newRow("beyond the plane") << QStringLiteral("a\U0001F600b") << hex("61 3f 3f 62");
}

void TestMultiMachinesFrames::slaveCharacters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(MultiMachinesProtocol::toSlaveCharacters(text), bytes);
    // Centring and cutting to a fixed width count characters, which gives the right number of
    // bytes only while one character gives one byte.
    QCOMPARE(MultiMachinesProtocol::toSlaveCharacters(text).size(), text.size());
}

// A core application is enough, as nothing here opens a window. The include after it brings in the
// meta-object code for the test class, which is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestMultiMachinesFrames)
#include "tst_multimachinesframes.moc"
