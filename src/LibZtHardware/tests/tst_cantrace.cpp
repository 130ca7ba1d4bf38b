/*
 * Checks the trace lines AbstractCanInterface makes of CAN frames, where they are logged, which
 * frames are dropped and how a list of frames is written. traceLine() is tested on its own with
 * fixed texts, and its results then serve as the expected content of canBus.txt.
 * RecordingInterface stands in for the hardware by keeping written frames in a list. The trace
 * file and the log node are shared by all the tests, so initTestCase() sets up the paths before
 * the node is created and cleanup() removes the file after each test.
 */
#include "LogLineCatcher.h"
#include "LogNode.h"
#include "LogTestHelpers.h"
#include "canbus/AbstractCanInterface.h"
#include "canbus/ZTCanFrame.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds the identifier through the ZTCanFrame setters and returns the plain CanFrame part, which
// is enough because the addresses and the index are all held in the identifier.
CanFrame frameOf(int source, int destination, int index, QByteArray const &bytes)
{
    ZTCanFrame frame;
    frame.setSourceAddress(source);
    frame.setDestinationAddress(destination);
    frame.setFrameIndex(index);
    frame.data = bytes;
    return frame;
}

// An interface that records what it writes and fails the write of one chosen frame.
class RecordingInterface : public AbstractCanInterface
{
public:
    RecordingInterface()
        : AbstractCanInterface(nullptr, false)
    {
    }

    bool openInterface(QString const &) override { return true; }
    bool closeInterface() override { return true; }
    bool isOpen() const override { return true; }
    // The number of frames recorded so far is the index of the current one. With failAt = 2 the
    // frames 0 and 1 are kept and the third is refused; as nothing is recorded then, later writes
    // fail too until failAt or the list is changed.
    bool writeToCan(CanFrame const &frame) override
    {
        if (written.size() == failAt)
            return false;
        written.append(frame);
        return true;
    }
    using AbstractCanInterface::writeToCan;

    QList<CanFrame> written;
    // -1 never equals the size of a list, so no write fails.
    int failAt = -1;
};

} // namespace

class TestCanTrace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void traceLine_data();
    void traceLine();
    void traceGoesToCanBusFile();
    void noTraceWhenLogInFileIsOff();
    void filteredAddressIsDropped();
    void writeListStopsAtFirstFailure();

private:
    QString tracePath() const { return Path::instance()->debugLogsPath() + QStringLiteral("canBus.txt"); }

    QTemporaryDir m_root;
};

// The order matters: the paths must point into the temporary directory, and the log folder must
// exist, before the log node is first created.
void TestCanTrace::initTestCase()
{
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    QDir().mkpath(Path::instance()->debugLogsPath());
    LogNode::instance();
}

// The tests count lines in this file or expect it to be empty, so nothing may be left over from
// the one before.
void TestCanTrace::cleanup() { QFile::remove(tracePath()); }

// The data column is 40 characters wide, room for eight bytes of five characters each ("0x02 ");
// shorter data is padded so that the bar stays in place. For command 3 or 4 the word after the
// length is the parameter number, and the frame number printed is the index plus one.
void TestCanTrace::traceLine_data()
{
    QTest::addColumn<CanFrame>("frame");
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");

    QString const pad40 = QString(40, QLatin1Char(' '));
    // 1052 -> 1198, index 0: 1198 + 1052 * 2048 = 0x20e4ae.
    QTest::newRow("set parameter 0")
        << frameOf(1052, 1198, 0, QByteArray::fromHex("020003000400002c")) << true << "Received:"
        << ">>RX>  |id:0x000000000020e4ae|data(8):0x02 0x00 0x03 0x00 0x04 0x00 0x00 0x2c | Received: Received by "
           "CpuBoardVeltaMiravelTouch from 1052 commandId:SetParameter(3):VdbActuatorBoardPhase(0) frame num:1\r\n";
    // 1198 -> 1051, index 0: 1051 + 1198 * 2048 = 0x25741b; 1051 -> 1198: 1198 + 1051 * 2048 = 0x20dcae.
    QTest::newRow("get parameter 103, outgoing")
        << frameOf(1198, 1051, 0, QByteArray::fromHex("02000400020067")) << false << "Sending:"
        << " <TX<< |id:0x000000000025741b|data(7):0x02 0x00 0x04 0x00 0x02 0x00 0x67      | Sending: Received by "
           "ActuatorBoardVeltaMiravel_Touch from CpuBoardVeltaMiravelTouch "
           "commandId:GetParameter(4):VDBFanDuration(103)"
           " frame num:1\r\n";
    // The parameter word is 0x8005 and is shown without its top bit: 0x8005 - 0x8000 = 5.
    QTest::newRow("failure parameter")
        << frameOf(1052, 1198, 0, QByteArray::fromHex("0200030004800501")) << true << "Received:"
        << ">>RX>  |id:0x000000000020e4ae|data(8):0x02 0x00 0x03 0x00 0x04 0x80 0x05 0x01 | Received: Received by "
           "CpuBoardVeltaMiravelTouch from 1052 commandId:SetParameter(3):failure(5) frame num:1\r\n";
    // 0x012c is 300. It has no top bit set and is still shown as a failure.
    QTest::newRow("parameter 300 is a failure name")
        << frameOf(1052, 1198, 0, QByteArray::fromHex("0200030004012c00")) << true << "Received:"
        << ">>RX>  |id:0x000000000020e4ae|data(8):0x02 0x00 0x03 0x00 0x04 0x01 0x2c 0x00 | Received: Received by "
           "CpuBoardVeltaMiravelTouch from 1052 commandId:SetParameter(3):failure(300) frame num:1\r\n";
    // Only one byte follows the length word, half a parameter number, so the command is named
    // without a parameter.
    QTest::newRow("parameter message too short for its parameter")
        << frameOf(1052, 1198, 0, QByteArray::fromHex("020004000100")) << true << "Received:"
        << ">>RX>  |id:0x000000000020e4ae|data(6):" + QStringLiteral("0x02 0x00 0x04 0x00 0x01 0x00").leftJustified(40)
            + "| Received: Received by CpuBoardVeltaMiravelTouch from 1052 commandId:GetParameter(4) frame num:1\r\n";
    QTest::newRow("acknowledgement") << frameOf(1051, 1198, 0, QByteArray::fromHex("020001000300")) << true
                                     << "Received:"
                                     << ">>RX>  |id:0x000000000020dcae|data(6):"
            + QStringLiteral("0x02 0x00 0x01 0x00 0x03 0x00").leftJustified(40)
            + "| Received: Received by CpuBoardVeltaMiravelTouch from ActuatorBoardVeltaMiravel_Touch "
              "commandId:Ack(1) frame num:1\r\n";
    // Index 2: 0x25741b + 2 << 22 = 0xa5741b.
    QTest::newRow("third frame") << frameOf(1198, 1051, 2, QByteArray::fromHex("0506")) << false << "Sending:"
                                 << " <TX<< |id:0x0000000000a5741b|data(2):"
            + QStringLiteral("0x05 0x06").leftJustified(40) + "| Sending: frame num:3\r\n";
    QTest::newRow("identifier 0 has no note") << CanFrame(0, QByteArray::fromHex("0200030004")) << true << "Received:"
                                              << ">>RX>  |id:0x0000000000000000|data(5):"
            + QStringLiteral("0x02 0x00 0x03 0x00 0x04").leftJustified(40) + "| Received:\r\n";
    QTest::newRow("no data") << CanFrame(0, QByteArray()) << false << "x"
                             << " <TX<< |id:0x0000000000000000|data(0):" + pad40 + "| x\r\n";
}

void TestCanTrace::traceLine()
{
    QFETCH(CanFrame, frame);
    QFETCH(bool, incoming);
    QFETCH(QString, text);
    // QTEST compares with the "line" column directly, which is why that one is not fetched above.
    QTEST(AbstractCanInterface::traceLine(frame, incoming, text), "line");
}

void TestCanTrace::traceGoesToCanBusFile()
{
    RecordingInterface iface;
    iface.setLogInDebug(false);
    iface.setLogInFile(true);
    QSignalSpy received(&iface, &AbstractCanInterface::frameReceived);

    CanFrame const first = frameOf(1198, 1051, 0, QByteArray::fromHex("0200030004012c00"));
    CanFrame const second = frameOf(1198, 1051, 1, QByteArray::fromHex("052d"));
    QVERIFY(iface.writeToCan(QList<CanFrame> { first, second }));
    CanFrame const ack = frameOf(1051, 1198, 0, QByteArray::fromHex("020001000300"));
    iface.onFrameReceived(ack);
    QCOMPARE(received.size(), 1);

    QStringList const expected { AbstractCanInterface::traceLine(first, false, QStringLiteral("Sending:")),
        AbstractCanInterface::traceLine(second, false, QStringLiteral("Sending:")),
        AbstractCanInterface::traceLine(ack, true, QStringLiteral("Received:")) };
    // Each trace accounts for two newlines in the file, its own and one more, so three traces make
    // 6. The file is filled with a delay, hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(readTextFile(tracePath()).count(QLatin1Char('\n')) >= 6, 10000);
    QStringList lines = readTextFile(tracePath()).split(QLatin1Char('\n'));
    // The second newline of each trace leaves an empty entry when the text is split; these have to
    // go before the lines are counted.
    lines.removeAll(QString());
    QCOMPARE(lines.size(), 3);
    QRegularExpression const stamp(QLatin1Char('^') + timestampPattern() + QLatin1Char('|'));
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(lines.at(i).contains(stamp), qPrintable(lines.at(i)));
        // The first 24 characters are the time stamp and its bar. Splitting took away the newline
        // but left the carriage return, so only the newline is added back.
        QCOMPARE(lines.at(i).mid(24) + QLatin1Char('\n'), expected.at(i));
    }
}

void TestCanTrace::noTraceWhenLogInFileIsOff()
{
    RecordingInterface iface;
    // Logging to the file is not switched on here, so the test relies on it being off by default.
    iface.setLogInDebug(false);
    QSignalSpy received(&iface, &AbstractCanInterface::frameReceived);
    LogLineCatcher catcher;
    QVERIFY(iface.writeToCan(QList<CanFrame> { frameOf(1198, 1051, 0, QByteArray::fromHex("020001000300")) }));
    iface.onFrameReceived(frameOf(1051, 1198, 0, QByteArray::fromHex("020001000300")));
    QCOMPARE(iface.written.size(), 1);
    QCOMPARE(received.size(), 1);
    // Gives log work that is still queued a chance to run; without it the file could look empty
    // merely because it was checked too early.
    QCoreApplication::processEvents();
    QVERIFY(!QFile::exists(tracePath()) || readTextFile(tracePath()).isEmpty());
    for (auto const &line : catcher.lines) {
        QVERIFY2(!line.message.contains(QStringLiteral("Sending:")), qPrintable(line.message));
        QVERIFY2(!line.message.contains(QStringLiteral("Received:")), qPrintable(line.message));
    }
}

void TestCanTrace::filteredAddressIsDropped()
{
    RecordingInterface iface;
    // Both kinds of logging are on, so the missing log lines below can only come from the filter.
    iface.setLogInDebug(true);
    iface.setLogInFile(true);
    QSignalSpy received(&iface, &AbstractCanInterface::frameReceived);
    LogLineCatcher catcher;
    iface.onFrameReceived(frameOf(1051, 1797, 0, QByteArray::fromHex("020001000300")));
    // A later frame of the same message must be dropped as well, although it carries no command.
    iface.onFrameReceived(frameOf(1051, 1797, 3, QByteArray::fromHex("01")));
    QCOMPARE(received.size(), 0);
    QVERIFY(catcher.lines.isEmpty());

    // The broadcast address passes.
    iface.onFrameReceived(frameOf(1051, 769, 0, QByteArray::fromHex("020001000300")));
    QCOMPARE(received.size(), 1);
    QCOMPARE(caughtMessages(catcher, LogLevel::Info).size(), 1);
    QVERIFY(caughtMessages(catcher, LogLevel::Info).first().contains(QStringLiteral("| Received: Received by 769")));
}

void TestCanTrace::writeListStopsAtFirstFailure()
{
    RecordingInterface iface;
    iface.setLogInDebug(false);
    QList<CanFrame> frames;
    for (int index = 0; index < 4; ++index)
        frames.append(frameOf(1198, 1051, index, QByteArray(1, char(index))));
    // The frames 0 and 1 get through and the write of frame 2 fails. Frame 3 must not be tried,
    // since the receiver could do nothing with a message that has a gap.
    iface.failAt = 2;
    QVERIFY(!iface.writeToCan(frames));
    QCOMPARE(iface.written, frames.mid(0, 2));

    iface.written.clear();
    iface.failAt = -1;
    // An empty list counts as a success and writes nothing.
    QVERIFY(iface.writeToCan(QList<CanFrame>()));
    QVERIFY(iface.written.isEmpty());
    QVERIFY(iface.writeToCan(frames));
    QCOMPARE(iface.written, frames);
}

QTEST_GUILESS_MAIN(TestCanTrace)
#include "tst_cantrace.moc"
