/*
 * Checks DodivevavProtocol in both directions: the builders must give exact bytes, and
 * decodeData() must turn bytes into signals. A frame is a5, a command, a length, the data and a
 * checksum, except that ACK and NACK carry the acknowledged command in place of length and data.
 * Decoded records the signals as text, so one list comparison covers their kind, values and order,
 * while a log catcher shows what was reported or kept quiet. Much of the work is on recovery:
 * after noise, a bad checksum or a false length, the decoder must find the next valid frame in
 * bytes it has already taken in.
 */
#include "LogLineCount.h"
#include "dodivevav/DodivevavProtocol.h"

#include <QSignalSpy>
#include <QTest>

// Collects every signal of a protocol, in emission order, as readable text.
class Decoded : public QObject
{
public:
    // Must be constructed before the first decodeData() call, because signals are emitted during
    // that call and earlier ones are lost. The connections are direct, so the list is complete
    // when decodeData() returns.
    explicit Decoded(DodivevavProtocol &protocol)
    {
        // Commands are printed in hex with a minimum width of 2, padded with a space and not a
        // zero: 0xff gives "ACK ff", but 0x05 would give "ACK  5".
        connect(&protocol, &DodivevavProtocol::ACK, this,
            [this](DodivevavProtocol::CommandId c) { add(QStringLiteral("ACK %1").arg(int(c), 2, 16)); });
        connect(&protocol, &DodivevavProtocol::NACK, this,
            [this](DodivevavProtocol::CommandId c) { add(QStringLiteral("NACK %1").arg(int(c), 2, 16)); });
        // Event ids and statuses are printed in decimal, so id bytes 01 00 read as 256. In the
        // termination text the id is hex and the status decimal.
        connect(&protocol, &DodivevavProtocol::dodivevavEvent, this,
            [this](ushort id, uchar status) { add(QStringLiteral("event %1 %2").arg(id).arg(status)); });
        connect(&protocol, &DodivevavProtocol::lastCommandTerminationStatus, this,
            [this](uchar id, uchar status) { add(QStringLiteral("termination %1 %2").arg(id, 2, 16).arg(status)); });
        connect(&protocol, &DodivevavProtocol::digitalInputsValue, this, [this](QByteArray const &data) {
            add(QStringLiteral("inputs %1").arg(QString::fromLatin1(data.toHex())));
        });
        connect(&protocol, &DodivevavProtocol::softwareVersionReceived, this,
            [this](int major, int minor) { add(QStringLiteral("version %1 %2").arg(major).arg(minor)); });
        connect(&protocol, &DodivevavProtocol::motorStatus, this,
            [this](uchar id, uchar status) { add(QStringLiteral("motor %1 %2").arg(id).arg(status)); });
    }
    // Filled in emission order and never cleared, so a test that decodes several times compares
    // the accumulated list.
    QStringList items;

private:
    void add(QString const &item) { items.append(item); }
};

class TestDodivevavProtocol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void builders_data();
    void builders();
    void checksumIsByteSum();
    void decodesEveryFrameKind_data();
    void decodesEveryFrameKind();
    void decodesAcrossAnySplit();
    void badChecksumDropsSilently();
    void lengthErrors_data();
    void lengthErrors();
    void longFrameCompletesAfterItsLength();
    void corruptLengthRecovers_data();
    void corruptLengthRecovers();
    void decodeFrameChecksItsFrame();

private:
    // fromHex() skips characters that are not hex digits, so a typo in a literal changes the bytes
    // without any error.
    static QByteArray hex(char const *text) { return QByteArray::fromHex(text); }
};

// Static, so it holds for every protocol object here. It is kept short because one recovery case
// has to wait for it to run out.
void TestDodivevavProtocol::initTestCase() { DodivevavProtocol::setPartialFrameTimeout(50); }

void TestDodivevavProtocol::builders_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("expected");

    DodivevavProtocol p;
    DodivevavProtocol::MotorStartPlusParams motor;
    motor.motorId = 1;
    motor.direction = 0;
    motor.profile1 = 100;
    // Negative profiles go out as 16-bit two's complement, high byte first: -100 becomes ff9c and
    // -1 becomes ffff.
    motor.profile2 = -100;
    motor.profile3 = 0x7FFF;
    motor.profile4 = -1;

    // Sums worked out by hand: the low byte of the sum of every byte before the checksum.
    QTest::newRow("keep-alive") << p.keepAlive() << hex("a5ff00a4");
    QTest::newRow("software release request") << p.softwareReleaseRequest() << hex("a54500ea");
    QTest::newRow("inputs read") << p.digitalInputsReadMessage() << hex("a53100d6");
    // The first word selects outputs and the second gives their values; output 6 is bit 6, 0x40.
    // The sum a5+32+08+40+40 is 0x15f, which leaves 5f.
    QTest::newRow("output 6 on") << p.digitalOutputSetMessage(0x40, 0x40)
                                 << hex("a53208000000400000004"
                                        "05f");
    // Every output is selected and every value is 0. With the mask left at 0 the frame would
    // select nothing.
    QTest::newRow("all outputs off") << p.digitalOutputSetMessage(0xFFFFFFFF, 0) << hex("a53208ffffffff00000000db");
    // Output 3 is bit 3, mask 8. Both times are 800, sent as 0320.
    QTest::newRow("pwm output 3 off") << p.digitalPWMOutputSetMessage(8, 0, 800, 800)
                                      << hex("a5490c000000080000000003200320"
                                             "48");
    // Times are cut to 16 bits, not clamped: 0x12345 is sent as 2345 and 0xFFFF0001 as 0001.
    QTest::newRow("pwm times keep low 16 bits") << p.digitalPWMOutputSetMessage(1, 1, 0x12345, 0xFFFF0001)
                                                << hex("a5490c000000010000000123450001"
                                                       "65");
    // The port takes two bytes (4000 is 0fa0) and the baud rate three (9600 is 002580).
    QTest::newRow("serial payment 9600 8 bits") << p.serialSetParametersMessage(4000, DodivevavProtocol::BaudRate9600,
        DodivevavProtocol::DataBits8, DodivevavProtocol::ParityEnabled, DodivevavProtocol::MDBModeOff)
                                                << hex("a530090fa0002580080101003c");
    // 115200 is 0x1c200 and needs the third baud rate byte. Parity shows in the second to last
    // data byte, 01 in the row above and 00 here.
    QTest::newRow("serial evadts 115200") << p.serialSetParametersMessage(3000, DodivevavProtocol::BaudRate115200,
        DodivevavProtocol::DataBits8, DodivevavProtocol::ParityNone, DodivevavProtocol::MDBModeOff)
                                          << hex("a530090bb801c2000801000"
                                                 "06d");
    QTest::newRow("event 7 status 1") << p.event(7, 1) << hex("a54403000701f4");
    QTest::newRow("event 0x1234 status 0xff") << p.event(0x1234, 0xFF) << hex("a544031234ff31");
    QTest::newRow("motor status 1") << p.motorStatusMessage(1) << hex("a5350101dc");
    QTest::newRow("motor stop 2") << p.motorStopMessage(2) << hex("a5360102de");
    QTest::newRow("motor start plus") << p.motorStartPlusMessage(motor) << hex("a54a0a01000064ff9c7fffffff75");
    QTest::newRow("set parameter") << p.setParameterMessage(0x0102, 0x0304) << hex("a54b0401020304fe");
}

void TestDodivevavProtocol::builders()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, expected);
    // Compared as spaced hex so that a failure shows readable bytes.
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));
}

void TestDodivevavProtocol::checksumIsByteSum()
{
    DodivevavProtocol p;
    QCOMPARE(p.checksum(QByteArray()), uchar(0));
    QCOMPARE(p.checksum(hex("a5ff00")), uchar(0xA4));
    // 256 times 0xFF is 0xFF00, whose low byte is 0. In the next check three times 0x80 is 0x180,
    // which leaves 80.
    QCOMPARE(p.checksum(QByteArray(256, char(0xFF))), uchar(0x00));
    QCOMPARE(p.checksum(QByteArray(3, char(0x80))), uchar(0x80));
}

void TestDodivevavProtocol::decodesEveryFrameKind_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    // ACK has no length byte: ff is the acknowledged command and a4 the checksum of a5+00+ff.
    // Reading ff as a length would leave the decoder waiting for 255 data bytes.
    QTest::newRow("ack keep-alive") << hex("a500ffa4") << QStringList { "ACK ff" };
    QTest::newRow("nack output set") << hex("a50132d8") << QStringList { "NACK 32" };
    // The same bytes that the builder test expects from event(7, 1), so both directions agree on
    // the layout.
    QTest::newRow("event 7 status 1") << hex("a54403000701f4") << QStringList { "event 7 1" };
    QTest::newRow("event id high byte") << hex("a54403010002ef") << QStringList { "event 256 2" };
    QTest::newRow("version 2.10") << hex("a54602020af9") << QStringList { "version 2 10" };
    // Version bytes are read as signed, so 81 becomes -127.
    QTest::newRow("version bytes are signed") << hex("a5460281006e") << QStringList { "version -127 0" };
    QTest::newRow("termination") << hex("a540023000"
                                        "17")
                                 << QStringList { "termination 30 0" };
    QTest::newRow("inputs") << hex("a541080102030405060708"
                                   "12")
                            << QStringList { "inputs 0102030405060708" };
    QTest::newRow("motor status") << hex("a5430201ff"
                                         "ea")
                                  << QStringList { "motor 1 255" };
    // The frame is well formed, so an unknown command must cause neither a signal nor a log line.
    QTest::newRow("unknown command ignored") << hex("a55000f5") << QStringList {};
    QTest::newRow("bytes before the start ignored") << hex("0011ff42a500ffa4") << QStringList { "ACK ff" };
    QTest::newRow("two frames in one call") << hex("a50132d8a54403000701f4") << QStringList { "NACK 32", "event 7 1" };
}

void TestDodivevavProtocol::decodesEveryFrameKind()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    DodivevavProtocol p;
    Decoded decoded(p);
    LogLineCatcher log;
    p.decodeData(bytes);
    QCOMPARE(decoded.items, expected);
    // Noise and unknown commands are normal input here and must not be logged.
    QCOMPARE(log.lines.size(), 0);
}

void TestDodivevavProtocol::decodesAcrossAnySplit()
{
    // Noise, then every frame kind back to back.
    QByteArray const stream = hex("13a5"
                                  "00" // a stray start byte that becomes part of nothing valid
                                  "a500ffa4"
                                  "a50132d8"
                                  "a54403000701f4"
                                  "a541080102030405060708"
                                  "12"
                                  "a5460281006e"
                                  "a5430201ffea");
    // The stray a5 00 first reads as an ACK of a5 with checksum 00, but a5+00+a5 leaves 4a. The
    // decoder has to go back to the second a5, which starts the real ACK of ff.
    QStringList const expected { "ACK ff", "NACK 32", "event 7 1", "inputs 0102030405060708", "version -127 0",
        "motor 1 255" };

    // Every chunk size, then every single cut into two pieces.
    for (int chunk = 1; chunk <= stream.size(); ++chunk) {
        // A new protocol for each chunk size, so no partial frame is left over from the previous
        // round. No event loop runs between the pieces, so the partial-frame timeout cannot
        // interfere.
        DodivevavProtocol p;
        Decoded decoded(p);
        for (int i = 0; i < stream.size(); i += chunk)
            p.decodeData(stream.mid(i, chunk));
        QVERIFY2(decoded.items == expected,
            qPrintable(QStringLiteral("chunk %1: %2").arg(chunk).arg(decoded.items.join(", "))));
    }
    // Cuts 0 and stream.size() make one of the two calls empty, which must change nothing.
    for (int cut = 0; cut <= stream.size(); ++cut) {
        DodivevavProtocol p;
        Decoded decoded(p);
        p.decodeData(stream.left(cut));
        p.decodeData(stream.mid(cut));
        QVERIFY2(
            decoded.items == expected, qPrintable(QStringLiteral("cut %1: %2").arg(cut).arg(decoded.items.join(", "))));
    }
}

void TestDodivevavProtocol::badChecksumDropsSilently()
{
    DodivevavProtocol p;
    Decoded decoded(p);
    LogLineCatcher log;
    // The right checksum is f4, so this frame is off by one.
    p.decodeData(hex("a54403000701f5"));
    QCOMPARE(decoded.items, QStringList {});
    // The wrong checksum a5 has the value of a start byte, so a rescan may take it for one. The
    // good ACK behind it must still be found.
    p.decodeData(hex("a500ffa5"
                     "a500ffa4"));
    QCOMPARE(decoded.items, QStringList { "ACK ff" });
    QCOMPARE(log.lines.size(), 0);
}

void TestDodivevavProtocol::lengthErrors_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");

    DodivevavProtocol p;
    // Builds a frame with a correct checksum around any data, so the length is the only thing the
    // decoder can object to. The length is a single byte, which limits the data to 255 bytes.
    auto frame = [&p](quint8 command, QByteArray const &data) {
        QByteArray bytes = hex("a5");
        bytes.append(char(command));
        bytes.append(char(data.size()));
        bytes.append(data);
        bytes.append(char(p.checksum(bytes)));
        return bytes;
    };
    // QTest expects each value to have its column's type, and the level column is int.
    int const error = LogLevel::Error;
    QTest::newRow("termination 1 byte") << frame(0x40, hex("30")) << error
                                        << "Dodivevav last command termination message: length invalid";
    QTest::newRow("inputs 7 bytes") << frame(0x41, QByteArray(7, 0)) << error
                                    << "Dodivevav digital inputs value message: length invalid";
    QTest::newRow("inputs empty") << frame(0x41, {}) << error
                                  << "Dodivevav digital inputs value message: length invalid";
    QTest::newRow("motor status 3 bytes")
        << frame(0x43, hex("010203")) << error << "Dodivevav motor status message: length invalid";
    QTest::newRow("event 2 bytes") << frame(0x44, hex("0007")) << error << "Dodivevav event message: length invalid";
    // Written out in full: with no data the checksum follows the zero length directly, and
    // a5+44+00 is e9.
    QTest::newRow("event empty") << hex("a54400e9") << error << "Dodivevav event message: length invalid";
    // A version of the wrong length is logged as a warning, unlike the others, which are errors.
    QTest::newRow("version 3 bytes") << frame(0x46, hex("010203")) << int(LogLevel::Warning)
                                     << "Dodivevav software release command: length invalid";
}

void TestDodivevavProtocol::lengthErrors()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, level);
    QFETCH(QString, text);
    DodivevavProtocol p;
    Decoded decoded(p);
    LogLineCatcher log;
    p.decodeData(frame);
    QCOMPARE(decoded.items, QStringList {});
    // One line per rejected frame: the decoder must not report it again while looking for the next
    // start.
    QCOMPARE(log.lines.size(), 1);
    QCOMPARE(int(log.lines.first().level), level);
    QVERIFY2(log.lines.first().message.contains(": " + text), qPrintable(log.lines.first().message));
    // The decoder is ready for the next frame.
    p.decodeData(hex("a500ffa4"));
    QCOMPARE(decoded.items, QStringList { "ACK ff" });
}

void TestDodivevavProtocol::longFrameCompletesAfterItsLength()
{
    DodivevavProtocol p;
    Decoded decoded(p);
    LogLineCatcher log;
    // The length c8 is 200, above 127, so it has to be read as unsigned; as a signed byte it would
    // be -56.
    QByteArray frame = hex("a541c8");
    frame.append(QByteArray(200, char(0xA5))); // data full of start bytes must not resynchronise
    frame.append(char(p.checksum(frame)));

    // The whole frame is 3+200+1 = 204 bytes. This call brings 202 of them, the next one the last
    // data byte, and the checksum comes later.
    p.decodeData(frame.left(frame.size() - 2));
    p.decodeData(frame.mid(frame.size() - 2, 1));
    // With all the data present but no checksum yet, the frame must not be judged.
    QCOMPARE(countLines(log, LogLevel::Error, "length invalid"), 0);
    // The checksum and a new ACK arrive in one call. The long frame ends exactly at its checksum
    // and is refused because inputs need 8 data bytes, then the ACK decodes normally.
    p.decodeData(frame.right(1) + hex("a500ffa4"));
    QCOMPARE(countLines(log, LogLevel::Error, "Dodivevav digital inputs value message: length invalid"), 1);
    QCOMPARE(decoded.items, QStringList { "ACK ff" });
}

void TestDodivevavProtocol::corruptLengthRecovers_data()
{
    QTest::addColumn<QByteArray>("garbage");
    QTest::addColumn<bool>("waitsForTimeout");

    // The false frame claims more bytes than ever come: given up after the partial-frame timeout.
    QTest::newRow("length longer than the stream") << hex("1122a541c8") << true;
    // The false frame completes inside the valid frames and fails its checksum: rescanned at once.
    QTest::newRow("length ending inside the next frame") << hex("a54105") << false;
    // The event's a5 is read as the acknowledged command and its 44 as the checksum, where 4a
    // would be needed.
    QTest::newRow("ack without checksum") << hex("a500") << false;
}

void TestDodivevavProtocol::corruptLengthRecovers()
{
    QFETCH(QByteArray, garbage);
    QFETCH(bool, waitsForTimeout);
    DodivevavProtocol p;
    Decoded decoded(p);
    QStringList const expected { "event 7 1", "ACK ff" };

    p.decodeData(garbage
        + hex("a54403000701f4"
              "a500ffa4"));
    if (waitsForTimeout) {
        // Nothing may come out yet, since the two valid frames are still held as data of the false
        // one.
        QCOMPARE(decoded.items, QStringList {});
        // No more bytes are fed, so the frames can only come from the timeout firing in the event
        // loop. The 5000 ms is just an upper limit.
        QTRY_COMPARE_WITH_TIMEOUT(decoded.items, expected, 5000);
    } else {
        QCOMPARE(decoded.items, expected);
    }
    // Back in step: the next frame decodes at once.
    p.decodeData(hex("a50132d8"));
    QCOMPARE(decoded.items.last(), QStringLiteral("NACK 32"));
}

// Passes ready-made frames to decodeFrame(), past the byte scanner, so the method has to do its
// own checks.
void TestDodivevavProtocol::decodeFrameChecksItsFrame()
{
    DodivevavProtocol p;
    Decoded decoded(p);
    DodivevavProtocol::Frame frame;
    frame.command = DodivevavProtocol::CommandAck;
    frame.ackedCommand = DodivevavProtocol::CommandDigitalOutputSet;
    // An ACK is summed over the acknowledged command with no length: a5+00+32 is d7.
    frame.checksum = 0xA5 + 0x00 + 0x32;
    p.decodeFrame(frame);
    frame.checksum = 0;
    p.decodeFrame(frame);
    // A frame whose data does not match its length is refused, not read past its end.
    DodivevavProtocol::Frame shortData;
    shortData.command = DodivevavProtocol::CommandEvent;
    shortData.length = 3;
    shortData.data = hex("00");
    // Summed over the one data byte really present, giving ec. The checksum therefore matches, and
    // the refusal comes from the length of 3 against 1 byte of data.
    shortData.checksum = p.checksum(hex("a5440300"));
    LogLineCatcher log;
    p.decodeFrame(shortData);
    // A single entry: the second ACK, with checksum 0, and the short event gave no signal.
    QCOMPARE(decoded.items, QStringList { "ACK 32" });
    QCOMPARE(countLines(log, LogLevel::Error, "Dodivevav event message: length invalid"), 1);
}

// The application object supplies the event loop that the partial-frame timeout needs.
QTEST_GUILESS_MAIN(TestDodivevavProtocol)
#include "tst_dodivevavprotocol.moc"
