/*
 * Exercises the EVA DTS report generator through its public calls: ownership, the walk that builds
 * the blocks, rendering to text, the checksum, file output and the receive buffer. A typical test
 * locks a generator for a local QObject, calls generate with a chunk length (0 for a whole walk),
 * compares the text or bytes, then unlocks. The threaded tests run the generator on its own thread
 * and wait in the event loop for its signals. Several tests also store their report in one shared
 * checker, which the last slot runs, so the order of the slots matters.
 */
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "ReportChecker.h"
#include "TestMachineInterface.h"

#include "LogNode.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The test generator whose data blocks are given by the test: one (identifier, element, value) per append.
class ScriptedEvadts : public TestEvadts
{
    Q_OBJECT

public:
    // The member order is part of the use: tests fill it by position, so { "PA", 1, 1, "7" } means
    // block PA1, element 1, value 7.
    struct Step
    {
        QString block;
        int number;
        int element;
        QString value;
    };

    using TestEvadts::generate;
    // Replaces the walk of the base class with the scripted steps, and turns a non-owner away
    // before any block changes. Declaring this overload would hide the inherited generate(owner,
    // length), hence the using line above.
    bool generate(QObject *pOwner) override
    {
        if (!checkIsOwner(pOwner))
            return false;
        // Each walk has to start from an empty report. The header call does that itself, as
        // frame() checks; without a frame clear() must do it, or a second walk would add to the
        // first.
        if (frame)
            generateTelemetryHeader();
        else
            clear();
        for (Step const &step : qAsConst(steps))
            append(step.value, step.block, step.number, step.element, QStringLiteral("0"));
        if (frame)
            generateTrailer();
        // A chunked walk has to be closed explicitly once the last block is in. A whole walk skips
        // this and, as progressSignals() checks, emits nothing.
        if (isChunkedGeneration())
            finishChunkedGeneration();
        return true;
    }
    QVector<AbstractEvadtsExtr *> headerExtractors() override
    {
        // A header element without a value gets "0".
        QVector<AbstractEvadtsExtr *> header = TestEvadts::headerExtractors();
        // Index 4 makes this the fifth DXS element, so the inherited list must already hold at
        // least four entries. The list gets a plain pointer; m_noValue keeps the ownership, so the
        // list must not be used after this object is gone.
        header.insert(4, m_noValue.get());
        return header;
    }

    QList<Step> steps;
    // With the header and trailer around the steps.
    bool frame = true;

private:
    std::unique_ptr<TestExtractor> m_noValue = requestExtractor(QStringLiteral("DXS05"), {});
};

} // namespace

// Qt Test runs the private slots in the order of their declaration and pairs each test with the
// _data slot of the same name. A new test that stores a report must therefore stand before
// outsideChecker().
class tst_EvadtsGenerator : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so the log singleton exists before any generator is made.
    void initTestCase() { LogNode::instance(); }
    void ownerLock_data();
    void ownerLock();
    void generateThreads();
    void appendBlocks();
    void progressSignals();
    void renderingIsIncremental();
    void frame();
    void checksumSpan();
    void checksumWithoutTransactionSet();
    void computeCrc16_data();
    void computeCrc16();
    void firstBlockLength();
    void receivedReport();
    void extractorsByName();
    void writeToFile();
    void writeToFileRefused();
    void byteForm_data();
    void byteForm();
    // Last: every report kept by the tests above goes to the outside checker.
    void outsideChecker();

private:
    // One test object serves all slots, so reports added in one test are still here in the later
    // ones.
    ReportChecker m_checker;
};

// The results column has one digit per step, 1 for a call that returned true. The owner column
// names who holds the lock after the last step, empty for nobody.
void tst_EvadtsGenerator::ownerLock_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("results");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<int>("infos");
    QTest::addColumn<int>("warnings");

    // Steps: l = lock, u = unlock, followed by the caller a or b.
    QTest::newRow("free") << "la"
                          << "1"
                          << "a" << 0 << 0;
    // Locking again as the owner succeeds, but with a warning; the single unlock at the end of
    // ownerLock() is all that follows it.
    QTest::newRow("same owner") << "la la"
                                << "11"
                                << "a" << 0 << 1;
    // The refused lock is logged as information, not as a warning, and leaves the first owner in
    // place.
    QTest::newRow("another owner") << "la lb"
                                   << "10"
                                   << "a" << 1 << 0;
    QTest::newRow("unlock by non-owner") << "la ub"
                                         << "10"
                                         << "a" << 0 << 0;
    QTest::newRow("unlock when free") << "ua"
                                      << "0"
                                      << "" << 0 << 0;
    QTest::newRow("unlock then another") << "la ua lb"
                                         << "111"
                                         << "b" << 0 << 0;
    QTest::newRow("unlock twice") << "la ua ua"
                                  << "110"
                                  << "" << 0 << 0;
}

// Plays the steps one by one and collects the return values: "la lb" locks for a, then fails for
// b, giving "10" with a still the owner.
void tst_EvadtsGenerator::ownerLock()
{
    QFETCH(QString, steps);
    QFETCH(QString, results);
    QFETCH(QString, owner);
    QFETCH(int, infos);
    QFETCH(int, warnings);

    TestEvadts evadts;
    QObject a;
    QObject b;
    // Has to exist before the steps run, since the messages checked below are logged by them.
    LogLineCatcher catcher;
    QString got;
    for (QString const &step : steps.split(' ')) {
        QObject *caller = step.at(1) == 'a' ? &a : &b;
        bool const result = step.at(0) == 'l' ? evadts.lock(caller) : evadts.unlock(caller);
        got += result ? '1' : '0';
    }
    QCOMPARE(got, results);
    QObject *expected = owner == "a" ? &a : owner == "b" ? &b : nullptr;
    QCOMPARE(evadts.owner(), expected);
    QCOMPARE(evadts.checkIsOwner(&a), expected == &a);
    // Holds for a free generator too: there owner() is null, yet a null caller must not pass as
    // the owner.
    QCOMPARE(evadts.checkIsOwner(nullptr), false);
    QStringList const info = caughtMessages(catcher, LogLevel::Info);
    QStringList const warning = caughtMessages(catcher, LogLevel::Warning);
    QCOMPARE(info.size(), infos);
    QCOMPARE(warning.size(), warnings);
    // The text is looked at only when a message is expected, because first() needs a non-empty
    // list.
    if (infos)
        QVERIFY(info.first().contains("bool AbstractEvadts::lock(QObject*) Already locked !"));
    if (warnings)
        QVERIFY(warning.first().contains("bool AbstractEvadts::lock(QObject*) Caller is already the owner !"));
    // Free it for the destructor of a locked mutex.
    if (expected)
        QVERIFY(evadts.unlock(expected));
}

// Shows that the chunk length picks the thread: 31 sends the walk to the generator's thread, 0
// keeps it on the caller's.
void tst_EvadtsGenerator::generateThreads()
{
    EvadtsThread thread;
    TestEvadts *evadts = thread.createEvadts();
    QObject owner;
    QObject other;
    QVERIFY(evadts->lock(&owner));
    // Received on this thread.
    QList<QVariantList> progress;
    // As context object it makes the lambda run on this thread, through the event loop, so
    // progress needs no mutex. Declared after progress, it is destroyed first, which cuts the
    // connection before the captured list goes away.
    QObject receiver;
    connect(evadts, &AbstractEvadts::generationProgressChanged, &receiver, [&progress](bool terminated, int length) {
        progress.append({ terminated, length });
    });

    // By a non-owner: refused, nothing posted.
    LogLineCatcher catcher;
    QVERIFY(!evadts->generate(&other, 31));
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Warning),
        "virtual bool AbstractEvadts::generate(QObject*, int) Trying to use generate while not the owner !"));

    // Chunked by the owner: posted to the generator's thread.
    QVERIFY(evadts->generate(&owner, 31));
    // Spins the event loop, without which the queued signals would not arrive, until the last one
    // carries the terminated flag.
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toBool(), 10000);
    // One entry per walk made: the refused call of the non-owner has left none.
    QCOMPARE(evadts->walkThreads(), QList<QThread *> { thread.thread() });
    // Whole: on the caller's thread, with no progress signal.
    int const signalsBefore = progress.count();
    QVERIFY(evadts->generate(&owner, 0));
    QCOMPARE(evadts->walkThreads(), (QList<QThread *> { thread.thread(), QThread::currentThread() }));
    QCOMPARE(progress.count(), signalsBefore);
    m_checker.add("threads", evadts->toBytes());
    QVERIFY(evadts->unlock(&owner));
}

void tst_EvadtsGenerator::appendBlocks()
{
    TestEvadts evadts;
    LogLineCatcher catcher;
    // Without a current block the value is dropped: the call returns false, logs an error and
    // creates no block.
    QVERIFY(!evadts.setDataElement(1, QStringLiteral("lost")));
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Error),
        "bool AbstractEvadts::setDataElement(int, QString) No block selected, can't add data"));
    QVERIFY(evadts.blocks().isEmpty());

    // The next three calls share name and number, so they fill one block. The null value of
    // element 2 takes the default "0", the empty value of element 4 stays empty, and the skipped
    // element 3 is rendered empty: PA1*a*0**.
    evadts.append(QStringLiteral("a"), QStringLiteral("PA"), 1, 1, QStringLiteral("0"));
    evadts.append(QString(), QStringLiteral("PA"), 1, 2, QStringLiteral("0"));
    evadts.append(QStringLiteral(""), QStringLiteral("PA"), 1, 4, QStringLiteral("0"));
    // Same name, another number: a new block.
    evadts.append(QStringLiteral("b"), QStringLiteral("PA"), 2, 1, QStringLiteral("0"));
    // Same number, another name.
    evadts.append(QString(), QStringLiteral("CA"), 2, 1, QString());
    // Lands in CA2, which the last append left current even though value and default were both
    // null. Elements 1 and 2 come out empty, giving CA2***7.
    QVERIFY(evadts.setDataElement(3, 7));
    QCOMPARE(evadts.blocks().size(), 3);
    QCOMPARE(evadts.toString(), QStringLiteral("PA1*a*0**\r\nPA2*b\r\nCA2***7\r\n"));

    // addBlock does not make the block current; closeBlock leaves none.
    EvadtsBlock *extra = evadts.addBlock("VA", 1);
    QCOMPARE(evadts.currentBlock()->name(), QStringLiteral("CA"));
    // Set through the returned pointer, since setDataElement on the generator would still write to
    // CA2.
    extra->setDataElement(1, QStringLiteral("9"));
    evadts.closeBlock();
    QCOMPARE(evadts.currentBlock(), nullptr);
    QCOMPARE(evadts.toString(), QStringLiteral("PA1*a*0**\r\nPA2*b\r\nCA2***7\r\nVA1*9\r\n"));

    evadts.clear();
    QVERIFY(evadts.blocks().isEmpty());
    QCOMPARE(evadts.toString(), QString());
    QCOMPARE(evadts.cStringLength(), 0);
}

// Signals come at the first block start past each multiple of 31: 40 is past 31 and 70 is past 62.
// As 70 is only 30 characters after 40, a count restarted at each signal would have missed it. The
// last signal gives the full length, 76.
void tst_EvadtsGenerator::progressSignals()
{
    // Text lengths 20, 40 and 70 at the starts of the second, third and fourth blocks; chunks of 31 characters.
    ScriptedEvadts evadts;
    evadts.frame = false;
    // Builds a step whose rendered line has exactly the given length. Block number 0 adds no
    // digit, so two letters, the star and CR LF take 5 characters: length 20 leaves 15 for the
    // value.
    auto line = [](char const *block, int length) {
        // The block, "*", the value and CR LF.
        return ScriptedEvadts::Step { QString::fromLatin1(block), 0, 1, QString(length - 5, QLatin1Char('x')) };
    };
    evadts.steps = { line("AA", 20), line("BB", 20), line("CC", 30), line("DD", 6) };
    QObject owner;
    QVERIFY(evadts.lock(&owner));
    QSignalSpy progress(&evadts, &AbstractEvadts::generationProgressChanged);
    QVERIFY(evadts.generate(&owner, 31));
    // The chunked walk is only posted by generate, even on the same thread. Nothing has been
    // emitted until QTRY_COMPARE below runs the event loop.
    QVERIFY(progress.isEmpty());
    QTRY_COMPARE(progress.size(), 3);
    QCOMPARE(progress.at(0), (QVariantList { false, 40 }));
    QCOMPARE(progress.at(1), (QVariantList { false, 70 }));
    QCOMPARE(progress.at(2), (QVariantList { true, 76 }));
    QCOMPARE(evadts.toString().size(), 76);
    QCOMPARE(evadts.generatedBlocksCount(), 2);

    // The flag ends with the walk: a whole walk afterwards emits nothing.
    QVERIFY(evadts.generate(&owner, 0));
    QCOMPARE(progress.size(), 3);
    QVERIFY(evadts.unlock(&owner));
}

// Pins down that toString() keeps its text and adds only blocks not rendered before. Elements must
// therefore be complete before the first rendering of their block.
void tst_EvadtsGenerator::renderingIsIncremental()
{
    TestEvadts evadts;
    evadts.setBlock("ST");
    evadts.setDataElement(1, QStringLiteral("001"));
    QString const first = evadts.toString();
    QCOMPARE(evadts.toString(), first);
    // The safe copy is read between lockSafeString() and unlockSafeString(); it holds the text of
    // the last rendering.
    evadts.lockSafeString();
    QCOMPARE(evadts.safeString(), first);
    evadts.unlockSafeString();

    // A block added between two renderings shows once, at the end.
    evadts.setBlock("PA", 1);
    evadts.setDataElement(1, QStringLiteral("5"));
    QCOMPARE(evadts.toString(), first + QStringLiteral("PA1*5\r\n"));
    // Rendered blocks keep their text.
    evadts.setDataElement(2, QStringLiteral("late"));
    QCOMPARE(evadts.toString(), first + QStringLiteral("PA1*5\r\n"));
    // A block rendered before it was added is left out.
    auto rendered = std::make_unique<EvadtsBlock>("EA", 1);
    // Rendering it here marks the block as done, so the generator's next toString() passes it
    // over.
    rendered->toString();
    evadts.appendBlock(rendered.release());
    evadts.appendBlock(std::make_unique<EvadtsBlock>("EA", 2).release());
    // EA1 is missing as intended. EA2 has no elements, yet still shows its separator.
    QCOMPARE(evadts.toString(), first + QStringLiteral("PA1*5\r\nEA2*\r\n"));
    // ST, PA1, EA1 and EA2: the block left out of the text still counts as a block.
    QCOMPARE(evadts.blocks().size(), 4);

    // clear() empties the text; the safe copy keeps the old one until the next rendering.
    QString const before = evadts.toString();
    evadts.clear();
    evadts.lockSafeString();
    QCOMPARE(evadts.safeString(), before);
    evadts.unlockSafeString();
    QCOMPARE(evadts.toString(), QString());
    evadts.lockSafeString();
    QCOMPARE(evadts.safeString(), QString());
    evadts.unlockSafeString();
    // The next report's safe copy holds its own text only.
    evadts.setBlock("VA", 1);
    evadts.setDataElement(1, QStringLiteral("3"));
    // VA1*3 and CR LF make 7. No toString() comes between this and the safe copy read below, so
    // asking for the length has to render the report.
    QCOMPARE(evadts.cStringLength(), 7);
    evadts.lockSafeString();
    QCOMPARE(evadts.safeString(), QStringLiteral("VA1*3\r\n"));
    evadts.unlockSafeString();
}

void tst_EvadtsGenerator::frame()
{
    // DXS, ST, one data block, G85, SE and DXE: SE01 counts ST, the data block and G85.
    ScriptedEvadts evadts;
    evadts.steps = { { "PA", 1, 1, "7" } };
    QObject owner;
    QVERIFY(evadts.lock(&owner));
    QVERIFY(evadts.generate(&owner, 0));
    QStringList const lines = evadts.toString().split("\r\n");
    // Six segments, plus the empty piece that split() yields after the last CR LF. Checked first
    // because the at() calls below need all seven.
    QVERIFY2(lines.size() == 7, qPrintable(lines.join('|')));
    QCOMPARE(lines.at(0), QStringLiteral("DXS*ZTT0000001*VA*V0/6*1*0"));
    QCOMPARE(lines.at(1), QStringLiteral("ST*001*0001"));
    QCOMPARE(lines.at(2), QStringLiteral("PA1*7"));
    // Only the form is checked here, four lower-case hex digits; checksumSpan() and byteForm()
    // check the value.
    QVERIFY(QRegularExpression("^G85\\*[0-9a-f]{4}$").match(lines.at(3)).hasMatch());
    QCOMPARE(lines.at(4), QStringLiteral("SE*3*0001"));
    QCOMPARE(lines.at(5), QStringLiteral("DXE*1*1"));
    QCOMPARE(lines.at(6), QString());
    m_checker.add("frame", evadts.toBytes());

    // The telemetry header takes the DXS and ST blocks only, whatever else the header holds.
    evadts.generateTelemetryHeader();
    QCOMPARE(evadts.toString(), QStringLiteral("DXS*ZTT0000001*VA*V0/6*1*0\r\nST*001*0001\r\n"));

    // The full walk of the test generator: identification blocks, products, the one-customisation element left
    // out.
    TestEvadts full;
    QVERIFY(full.lock(&owner));
    QVERIFY(full.generate(&owner, 0));
    QString const text = full.toString();
    QVERIFY(text.contains("\r\nID1*ZT000042*TEST\r\n"));
    // Product 1 has its price in element 2 and its name in element 4; the empty element 3 keeps
    // its star. PA2 likewise has its count in element 3 behind two empty ones.
    QVERIFY(text.contains("\r\nPA1*1*105**Espresso\r\nPA2***3\r\n"));
    QVERIFY(text.contains("\r\nPA1*2*110**Cappuccino\r\nPA2***6\r\n"));
    QVERIFY(text.contains("\r\nCA15*42\r\nVA1*55\r\nEA3*7\r\n"));
    QVERIFY(!text.contains("HV"));
    m_checker.add("full", full.toBytes());
    QVERIFY(full.unlock(&owner));
    QVERIFY(evadts.unlock(&owner));
}

// The checksum runs from the S of ST up to and including the CR LF before G85, or to the end of
// the text while there is no G85.
void tst_EvadtsGenerator::checksumSpan()
{
    TestEvadts evadts;
    // A line before ST is needed: the start is searched behind a line end, as the next test shows.
    // The DXS line itself is not covered.
    evadts.setBlock("DXS");
    evadts.setDataElement(1, QStringLiteral("X"));
    evadts.setBlock("ST");
    evadts.setDataElement(1, QStringLiteral("001"));
    evadts.setBlock("PA", 1);
    // A value whose CRC has leading zero digits.
    QByteArray const prefix = "ST*001\r\nPA1*";
    int value = 0;
    // Tries 0, 1, 2 and so on until the CRC is below 0x100. Written with four digits it then
    // begins with "00", so a checksum without zero padding would fail the comparison.
    while (AbstractEvadts::computeCrc16((prefix + QByteArray::number(value) + "\r\n").constData(),
               static_cast<unsigned>(prefix.size() + QByteArray::number(value).size() + 2))
        >= 0x100)
        ++value;
    evadts.setDataElement(1, QString::number(value));
    QByteArray const covered = prefix + QByteArray::number(value) + "\r\n";
    QString const expected = QString::asprintf(
        "%04x", unsigned(AbstractEvadts::computeCrc16(covered.constData(), unsigned(covered.size()))));
    QVERIFY(expected.startsWith("00"));
    QString const crc = evadts.checksum();
    QCOMPARE(crc, expected);

    // Once G85 is written, the span stops before it.
    evadts.setBlock("G", 85);
    evadts.setDataElement(1, crc);
    evadts.setBlock("SE");
    evadts.setDataElement(1, QStringLiteral("3"));
    // G85 and SE are in the text now, and the result must not change.
    QCOMPARE(evadts.checksum(), crc);
}

void tst_EvadtsGenerator::checksumWithoutTransactionSet()
{
    TestEvadts evadts;
    // ST on the first line has no line end before it.
    evadts.setBlock("ST");
    evadts.setDataElement(1, QStringLiteral("001"));
    LogLineCatcher catcher;
    QString const crc = evadts.checksum();
    QVERIFY(crc.isEmpty());
    // Empty and null are different results here: append() gives a null value the default but keeps
    // an empty one.
    QVERIFY(!crc.isNull());
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Error),
        "const QString AbstractEvadts::checksum() can't compute checksum, no transaction set was found !"));
}

void tst_EvadtsGenerator::computeCrc16_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("crc");

    // Check values of python3-crcmod's "crc-16" (CRC-16/ARC).
    QTest::newRow("check input") << QByteArray("123456789") << 0xbb3d;
    QTest::newRow("empty") << QByteArray() << 0x0000;
    // Bytes from 0x80 up are negative where char is signed; this row and the last two would show a
    // sign extension in the calculation.
    QTest::newRow("ones") << QByteArray(4, '\xff') << 0x9401;
    QTest::newRow("segment") << QByteArray("ST*001*0001\r\n") << 0xccfc;
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    // Begins with a zero byte, so the calculation has to go by the given length and not stop at a
    // terminator.
    QTest::newRow("every byte") << all << 0xbad3;
    QTest::newRow("Latin-1") << QByteArray("Caf\xe9") << 0x74ae;
}

void tst_EvadtsGenerator::computeCrc16()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, crc);
    QCOMPARE(int(AbstractEvadts::computeCrc16(bytes.constData(), unsigned(bytes.size()))), crc);
}

// The length includes the line end: "DXS*1" and CR LF make 7. Without a CR followed by LF there is
// no complete block, and the result is 0, as for an empty or null buffer.
void tst_EvadtsGenerator::firstBlockLength()
{
    QCOMPARE(AbstractEvadts::firstEvadtsBlockLengthInBuffer("DXS*1\r\nST*001\r\n"), 7);
    QCOMPARE(AbstractEvadts::firstEvadtsBlockLengthInBuffer("\r\n"), 2);
    QCOMPARE(AbstractEvadts::firstEvadtsBlockLengthInBuffer("DXS*1\n\r"), 0);
    QCOMPARE(AbstractEvadts::firstEvadtsBlockLengthInBuffer(""), 0);
    QCOMPARE(AbstractEvadts::firstEvadtsBlockLengthInBuffer(nullptr), 0);
}

// Feeds a report in pieces to a generator on its own thread. Calls queued from one thread to one
// object run in the order posted, so the reset comes before the data and the parsing after it.
void tst_EvadtsGenerator::receivedReport()
{
    EvadtsThread thread;
    TestEvadts *evadts = thread.createEvadts();
    int handled = 0;
    QObject receiver;
    connect(evadts, &TestEvadts::receivedReportHandled, &receiver, [&handled] { ++handled; });
    // As the protocols' signals reach it: queued, on its thread.
    QVERIFY(QMetaObject::invokeMethod(evadts, "resetReceiveBuffer", Qt::QueuedConnection, Q_ARG(int, 64)));
    QVERIFY(QMetaObject::invokeMethod(
        evadts, "appendToReceiveBuffer", Qt::QueuedConnection, Q_ARG(QByteArray, QByteArray("DXS*A*VA\r\nST*0"))));
    // The data is cut inside the ST segment: "ST*0" and "01" must join to 001, so segments may be
    // split only once the whole buffer is parsed.
    QVERIFY(QMetaObject::invokeMethod(
        evadts, "appendToReceiveBuffer", Qt::QueuedConnection, Q_ARG(QByteArray, QByteArray("01\r\nPA1*3\r\n"))));
    QVERIFY(QMetaObject::invokeMethod(evadts, "parseReceiveBuffer", Qt::QueuedConnection));
    // Waiting for the handled signal also makes the reads below possible from this thread, because
    // nothing further is queued for the generator by then.
    QTRY_COMPARE(handled, 1);
    QCOMPARE(evadts->listNumber(), 64);
    // DXS is reported as DX, and the empty entry is what follows the last CR LF. The second report
    // ends without a line end and so has no such entry.
    QCOMPARE(evadts->receivedIdentifiers(), (QStringList { "DX", "ST", "PA1", "" }));
    QCOMPARE(evadts->receivedReport().getBlocks("ST").first()->findDataElement(1)->toString(), QStringLiteral("001"));

    // A new report starts from an empty buffer.
    QVERIFY(QMetaObject::invokeMethod(evadts, "resetReceiveBuffer", Qt::QueuedConnection, Q_ARG(int, 1)));
    QVERIFY(QMetaObject::invokeMethod(
        evadts, "appendToReceiveBuffer", Qt::QueuedConnection, Q_ARG(QByteArray, QByteArray("SE*1"))));
    QVERIFY(QMetaObject::invokeMethod(evadts, "parseReceiveBuffer", Qt::QueuedConnection));
    QTRY_COMPARE(handled, 2);
    QCOMPARE(evadts->receivedIdentifiers(), QStringList { "SE" });
}

void tst_EvadtsGenerator::extractorsByName()
{
    TestEvadts evadts;
    AbstractEvadtsExtr *st = evadts.getExtractor(QStringLiteral("ST02"));
    QVERIFY(st);
    QCOMPARE(st->toString(), QStringLiteral("0001"));
    LogLineCatcher catcher;
    // An unknown name gives a null pointer and an error in the log, so callers have to test the
    // result.
    QCOMPARE(evadts.getExtractor(QStringLiteral("XX01")), nullptr);
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Error),
        "AbstractEvadtsExtr* AbstractEvadts::getExtractor(QString) : Extractor with name \"XX01\" not found !"));

    // Every extractor gets the source object.
    QObject source;
    evadts.setupExtractors(&source);
    for (AbstractEvadtsExtr *extractor : evadts.allExtractors())
        QCOMPARE(extractor->source(), &source);
}

void tst_EvadtsGenerator::writeToFile()
{
    QTemporaryDir dir;
    QString const path = dir.filePath("report.txt");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Much longer than the report, so a write that did not replace the file would leave a tail
        // of these letters. The enclosing scope closes the file before the generator writes to it.
        old.write(QByteArray(100000, 'o'));
    }
    TestEvadts evadts;
    evadts.setProducts({ QString::fromUtf8("Caf\xc3\xa9 cr\xc3\xa8me") });
    QObject owner;
    QVERIFY(evadts.lock(&owner));
    QVERIFY(evadts.generate(&owner, 0));
    QVERIFY(evadts.writeToFile(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray const bytes = file.readAll();
    // The whole report replaces the old file, in its Latin-1 form.
    QCOMPARE(bytes, evadts.toBytes());
    QVERIFY(bytes.contains("Caf\xe9 cr\xe8me"));
    // Nothing but the report may remain in the directory, such as a temporary file used while
    // writing.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "report.txt" });
    m_checker.add("file", bytes);
    QVERIFY(evadts.unlock(&owner));
}

// The parent directory does not exist and must not be created. The failure gives two warnings, one
// with the path and one with the error, and the call returns false.
void tst_EvadtsGenerator::writeToFileRefused()
{
    QTemporaryDir dir;
    QString const path = dir.filePath("missing/report.txt");
    TestEvadts evadts;
    LogLineCatcher catcher;
    QVERIFY(!evadts.writeToFile(path));
    QStringList const warnings = caughtMessages(catcher, LogLevel::Warning);
    QCOMPARE(warnings.size(), 2);
    QVERIFY(warnings.at(0).contains(
        "bool AbstractEvadts::writeToFile(const QString&) Failed to open file \"" + path + "\" for writting"));
    QVERIFY(warnings.at(1).contains("        error :"));
    QVERIFY(!QFile::exists(path));
    QVERIFY(!QFile::exists(dir.filePath("missing")));
}

void tst_EvadtsGenerator::byteForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ASCII") << "Espresso" << QByteArray("Espresso");
    QTest::newRow("accented") << QString::fromUtf8("Caf\xc3\xa9 cr\xc3\xa8me") << QByteArray("Caf\xe9 cr\xe8me");
    // Two characters of three UTF-8 bytes each. Latin-1 has neither, so each becomes one question
    // mark.
    QTest::newRow("CJK") << QString::fromUtf8("\xe6\x8b\xbf\xe9\x93\x81") << QByteArray("??");
}

void tst_EvadtsGenerator::byteForm()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);

    // The CRC covers the bytes sent: the text as Latin-1.
    TestEvadts evadts;
    evadts.setProducts({ name });
    QObject owner;
    QVERIFY(evadts.lock(&owner));
    QVERIFY(evadts.generate(&owner, 0));
    QByteArray const report = evadts.toBytes();
    // Latin-1 has one byte per character, so the byte count equals the text length; with UTF-8 the
    // accented name would break this.
    QCOMPARE(report.size(), evadts.cStringLength());
    QVERIFY(report.contains("*" + bytes + "\r\nPA2*"));
    // Adding 2 steps over the CR LF found before ST, while for the end it takes in the CR LF that
    // closes the last block before G85.
    int const start = report.indexOf("\r\nST*") + 2;
    int const end = report.indexOf("\r\nG85*") + 2;
    quint16 const crc = AbstractEvadts::computeCrc16(report.constData() + start, unsigned(end - start));
    QVERIFY(report.contains("\r\nG85*" + QByteArray::number(crc, 16).rightJustified(4, '0') + "\r\n"));
    m_checker.add(QTest::currentDataTag(), report);
    QVERIFY(evadts.unlock(&owner));
}

void tst_EvadtsGenerator::outsideChecker()
{
    // One report each from generateThreads() and writeToFile(), two from frame() and three from
    // the rows of byteForm(). Run alone, this test finds none and fails here.
    QVERIFY(m_checker.count() >= 7);
    QString output;
    QVERIFY2(m_checker.check(&output), qPrintable(output));
    // SE01 leaves out the SE segment itself: the standard's count refuses these reports.
    QVERIFY(!m_checker.check(&output, false));
    // Makes sure that the refusal is about the segment count and not about some other part of the
    // reports.
    QVERIFY(output.contains("SE01"));
}

// Provides an application object without a GUI, whose event loop the queued calls and QTRY checks
// need. The moc file is included below because the Q_OBJECT classes are defined in this source
// file.
QTEST_GUILESS_MAIN(tst_EvadtsGenerator)

#include "tst_evadtsgenerator.moc"
