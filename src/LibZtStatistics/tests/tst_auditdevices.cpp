/*
 * Drives EvadtsAuditDevice through whole, chunked and event read-outs and checks its buffer, its
 * progress signals, its warnings and the generator's lock. The generator lives on a thread of its
 * own: a read-out with chunk size 0 walks on the calling thread, while any other size posts the
 * walk to the generator's thread and needs this thread's event loop to see the progress. A
 * Recorder copies the buffer at each signal, so the tests can compare the states in between with
 * the finished report. Finished reports are also gathered for one check at the end.
 */
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "ReportChecker.h"
#include "TestMachineInterface.h"

#include "LogNode.h"
#include "devices/EmptyMachineInterface.h"
#include "devices/EvadtsAuditDevice.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <cstring>

namespace {

// What the device's buffer held at each of its progress signals.
struct Snapshot
{
    bool terminated;
    int length;
    QByteArray bytes;
    // Also false when the device had no buffer at the signal.
    bool zeroBehind;
};

class Recorder : public QObject
{
public:
    explicit Recorder(AbstractEvadtsAuditDevice *device)
    {
        // With this as context the connection ends with the recorder. The tests declare the
        // recorder after its device, so it goes first and the captured pointer stays valid for
        // each call.
        connect(device, &AbstractAuditDevice::dataGenerationProgressChanged, this,
            [this, device](bool terminated, int length) {
                char const *buffer = device->dataBuffer();
                // The bytes are copied at once, because the device goes on writing to its buffer
                // and may replace it in the next read-out.
                snapshots.append({ terminated, length, QByteArray(buffer, device->dataLen()),
                    buffer && buffer[device->dataLen()] == '\0' });
            });
    }
    int terminatedCount() const
    {
        int count = 0;
        for (Snapshot const &snapshot : snapshots)
            count += snapshot.terminated ? 1 : 0;
        return count;
    }

    QList<Snapshot> snapshots;
};

// A generator whose chunked generation never starts.
class RefusingEvadts : public TestEvadts
{
public:
    using TestEvadts::generate;
    // Declaring this overload alone would hide the one-argument generate(); the using line above
    // keeps it callable.
    bool generate(QObject *, int) override { return false; }
};

QStringList products(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("Product %1").arg(i));
    return names;
}

} // namespace

class tst_AuditDevices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LogNode::instance(); }
    void init();
    void cleanup();
    void readOutLists_data();
    void readOutLists();
    void chunked_data();
    void chunked();
    void successiveReadOuts();
    void lockedByAnother();
    void generationDoesNotStart();
    void eventReport();
    void noStatistics();
    void withoutGenerator();
    void releaseTwice();
    // Has to stay the last slot: Qt Test runs slots in the order of their declaration, and this
    // one needs the reports added by those before it.
    void outsideChecker();

private:
    std::unique_ptr<EvadtsThread> m_thread;
    // Not owned here. The object is deleted on its thread when m_thread ends, so the pointer is
    // valid only between init() and cleanup().
    TestEvadts *m_evadts = nullptr;
    std::unique_ptr<TestMachineInterface> m_machine;
    // Left alone by init() and cleanup(), so it collects reports over all tests and rows.
    ReportChecker m_checker;
};

void tst_AuditDevices::init()
{
    // The thread comes first: the generator is moved to it, and the machine keeps a plain pointer
    // to it.
    m_thread = std::make_unique<EvadtsThread>();
    m_evadts = m_thread->createEvadts();
    m_machine = std::make_unique<TestMachineInterface>(m_thread.get());
}

void tst_AuditDevices::cleanup()
{
    // The generators are deleted on their thread when it ends.
    m_thread.reset();
    // The thread has been joined by now, so the old pointer would dangle.
    m_evadts = nullptr;
    m_machine.reset();
}

void tst_AuditDevices::readOutLists_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("1") << 1 << true;
    QTest::newRow("2") << 2 << true;
    // 0 and 3 are the neighbours just outside the accepted lists 1 and 2.
    QTest::newRow("3") << 3 << false;
    QTest::newRow("0") << 0 << false;
}

void tst_AuditDevices::readOutLists()
{
    QFETCH(int, list);
    QFETCH(bool, accepted);

    EvadtsAuditDevice device(m_machine.get(), nullptr);
    device.setEvadts(m_evadts);
    Recorder recorder(&device);
    LogLineCatcher catcher;
    // A whole read-out: the single signal comes before setupDataBuffer returns.
    QCOMPARE(device.setupDataBuffer(list, 0), accepted);
    if (!accepted) {
        QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Warning),
            QStringLiteral("virtual bool EvadtsAuditDevice::setupDataBuffer(int, int) list number %1 not implemented !")
                .arg(list)));
        // A refused list leaves no trace: no signal, no buffer, state 0 and a generator free for
        // others.
        QVERIFY(recorder.snapshots.isEmpty());
        QCOMPARE(device.dataState(), 0);
        QVERIFY(!device.dataBuffer());
        QCOMPARE(m_evadts->owner(), nullptr);
        return;
    }
    QCOMPARE(recorder.snapshots.size(), 1);
    QVERIFY(recorder.snapshots.first().terminated);
    QCOMPARE(recorder.snapshots.first().length, device.dataLen());
    QVERIFY(recorder.snapshots.first().zeroBehind);
    // The states met in these tests are 0 without a buffer, 1 for a list read-out and 2 for an
    // event report.
    QCOMPARE(device.dataState(), 1);
    QCOMPARE(device.listNumber(), list);
    QVERIFY(device.isComplete());
    QCOMPARE(m_evadts->owner(), nullptr);
    QByteArray const bytes(device.dataBuffer(), device.dataLen());
    QVERIFY(bytes.startsWith("DXS*"));
    QVERIFY(bytes.endsWith("DXE*1*1\r\n"));
    // Run on this thread.
    QCOMPARE(m_evadts->walkThreads(), QList<QThread *> { QThread::currentThread() });
    m_checker.add(QStringLiteral("list%1").arg(list), bytes);
}

void tst_AuditDevices::chunked_data()
{
    QTest::addColumn<int>("chunkSize");
    QTest::addColumn<int>("productCount");
    QTest::addColumn<QString>("name");

    QTest::newRow("31") << 31 << 40 << "";
    QTest::newRow("243") << 243 << 40 << "";
    // No whole chunk is ever filled here, so the end of the report has to be signalled by itself.
    QTest::newRow("larger than the report") << 100000 << 2 << "";
    // Each accented letter takes two bytes in the UTF-8 literal but one in the Latin-1 report, so
    // this row fails if lengths are counted in UTF-8 bytes.
    QTest::newRow("31 accented") << 31 << 10 << QString::fromUtf8("Caf\xc3\xa9 cr\xc3\xa8me");
}

void tst_AuditDevices::chunked()
{
    QFETCH(int, chunkSize);
    QFETCH(int, productCount);
    QFETCH(QString, name);

    QStringList names = products(productCount);
    if (!name.isEmpty())
        names.first() = name;
    m_evadts->setProducts(names);
    EvadtsAuditDevice device(m_machine.get(), nullptr);
    device.setEvadts(m_evadts);
    Recorder recorder(&device);
    // The counter keeps running over the generator's life, so only its growth from here is judged.
    qint64 const writtenBefore = m_evadts->copiedCharacters();
    QVERIFY(device.setupDataBuffer(1, chunkSize));
    QCOMPARE(device.dataState(), 1);
    // No event loop has run on this thread since the call, so progress queued from the generator's
    // thread has not been delivered yet.
    QVERIFY(!device.isComplete());
    QTRY_COMPARE_WITH_TIMEOUT(recorder.terminatedCount(), 1, 20000);
    QCOMPARE(m_evadts->walkThreads(), QList<QThread *> { m_thread->thread() });

    // The report as the generator made it; every signal leaves its beginning in the buffer.
    m_evadts->lockSafeString();
    // The text is converted to a separate byte array while it is locked, so the comparisons below
    // need no lock.
    QByteArray const report = m_evadts->safeString().toLatin1();
    m_evadts->unlockSafeString();
    QList<Snapshot> const &snapshots = recorder.snapshots;
    int previous = 0;
    for (int i = 0; i < snapshots.size(); ++i) {
        Snapshot const &snapshot = snapshots.at(i);
        // Exactly one signal ends the read-out, and nothing follows it.
        QCOMPARE(snapshot.terminated, i == snapshots.size() - 1);
        QCOMPARE(snapshot.bytes.size(), snapshot.length);
        // Holds for each intermediate state too: bytes already announced must not change as the
        // buffer grows.
        QCOMPARE(snapshot.bytes, report.left(snapshot.length));
        QVERIFY(snapshot.zeroBehind);
        // With chunks of 31, a signal at 40 after none passes (40 / 31 = 1 against 0). One at 60
        // after that would fail, as 60 / 31 is still 1, while one at 62 passes with 2. The last
        // signal is exempt, since the rest may be shorter than a chunk.
        if (!snapshot.terminated) {
            // Sent when a whole further chunk is ready.
            QVERIFY(snapshot.length / chunkSize > previous / chunkSize);
            previous = snapshot.length;
        }
    }
    QCOMPARE(snapshots.last().length, report.size());
    // The condition spares short reports, such as the row with chunks of 100000, where a single
    // signal may carry everything.
    if (report.size() > 2 * chunkSize)
        QVERIFY(snapshots.size() > 2);
    QVERIFY(device.isComplete());
    QCOMPARE(QByteArray(device.dataBuffer(), device.dataLen()), report);
    // However many chunks: each character written once into the text and once into its safe copy, each byte
    // once into the buffer.
    qint64 const written = m_evadts->copiedCharacters() - writtenBefore;
    // The bound does not depend on the chunk size. A report of 1000 characters may cost 2000;
    // copying the whole beginning again for each chunk of 31 would cost about 16000.
    QVERIFY2(written <= 2 * report.size(),
        qPrintable(QStringLiteral("%1 characters written for a report of %2").arg(written).arg(report.size())));
    QCOMPARE(device.copiedBytes(), qint64(report.size()));
    // The lock is given back with the last chunk.
    QTRY_COMPARE(m_evadts->owner(), nullptr);
    if (!name.isEmpty())
        QVERIFY(report.contains("Caf\xe9 cr\xe8me"));
    m_checker.add(QStringLiteral("chunked%1").arg(chunkSize), report);
}

void tst_AuditDevices::successiveReadOuts()
{
    m_evadts->setProducts(products(10));
    EvadtsAuditDevice device(m_machine.get(), nullptr);
    device.setEvadts(m_evadts);
    Recorder recorder(&device);
    QVERIFY(device.setupDataBuffer(1, 31));
    QTRY_COMPARE(recorder.terminatedCount(), 1);
    // Taken as the measure for the second read-out, as the number of signals depends on the length
    // of the report.
    int const firstCount = recorder.snapshots.size();
    QByteArray const first(device.dataBuffer(), device.dataLen());

    // A buffer that was not released is replaced, with a Warning; the connection does not stack.
    LogLineCatcher catcher;
    QVERIFY(device.setupDataBuffer(2, 31));
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Warning),
        "virtual bool EvadtsAuditDevice::setupDataBuffer(int, int) data buffer is already set !"));
    QTRY_COMPARE(recorder.terminatedCount(), 2);
    // A second connection next to the first would double each signal of the second read-out and
    // give 3 * firstCount. The comparison also relies on lists 1 and 2 giving reports of the same
    // length.
    QCOMPARE(recorder.snapshots.size(), 2 * firstCount);
    QCOMPARE(QByteArray(device.dataBuffer(), device.dataLen()), first);
    // Index firstCount is the first signal of the second read-out: its buffer starts again from
    // the beginning of the report.
    QCOMPARE(recorder.snapshots.at(firstCount).bytes, first.left(recorder.snapshots.at(firstCount).length));

    // The generator's progress outside a read-out of this device does not reach it.
    QObject other;
    // The lock is taken for the other owner before generate() is called in its name.
    QVERIFY(m_evadts->lock(&other));
    QVERIFY(m_evadts->generate(&other, 31));
    // Two walks for the device's read-outs and one for the other owner.
    QTRY_COMPARE(m_evadts->walkThreads().size(), 3);
    // Runs the event loop a little longer, so that a stray signal still in the queue would be
    // recorded before the count is compared.
    QTest::qWait(50);
    QCOMPARE(recorder.snapshots.size(), 2 * firstCount);
    QVERIFY(m_evadts->unlock(&other));
}

void tst_AuditDevices::lockedByAnother()
{
    m_evadts->setProducts(products(20));
    EvadtsAuditDevice holder(m_machine.get(), nullptr);
    holder.setEvadts(m_evadts);
    EvadtsAuditDevice device(m_machine.get(), nullptr);
    device.setEvadts(m_evadts);
    Recorder holderRecorder(&holder);
    Recorder recorder(&device);

    // Returns with the generator still locked: the holder keeps it until its last chunk.
    QVERIFY(holder.setupDataBuffer(1, 31));
    LogLineCatcher catcher;
    QVERIFY(!device.setupDataBuffer(1, 31));
    // A whole read-out is refused just like a chunked one, although it would walk on this thread.
    QVERIFY(!device.setupDataBuffer(1, 0));
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning)
                 .filter("bool AbstractEvadtsAuditDevice::setupDataBufferAuditCollection(int, int) Failed locking "
                         "evadts !")
                 .size(),
        2);
    QCOMPARE(device.dataState(), 0);
    QVERIFY(!device.dataBuffer());

    // The holder's read-out goes on to its end; nothing reaches the refused device.
    QTRY_COMPARE(holderRecorder.terminatedCount(), 1);
    QVERIFY(holder.isComplete());
    // The two refused calls started no walk of their own.
    QCOMPARE(m_evadts->walkThreads().size(), 1);
    QVERIFY(recorder.snapshots.isEmpty());
    QCOMPARE(m_evadts->owner(), nullptr);
    // Then the other device may read.
    QVERIFY(device.setupDataBuffer(1, 0));
    // Whole and chunked read-outs must give the same bytes.
    QCOMPARE(QByteArray(device.dataBuffer(), device.dataLen()), QByteArray(holder.dataBuffer(), holder.dataLen()));
}

void tst_AuditDevices::generationDoesNotStart()
{
    RefusingEvadts evadts;
    EvadtsAuditDevice device(m_machine.get(), nullptr);
    device.setEvadts(&evadts);
    Recorder recorder(&device);
    LogLineCatcher catcher;
    QVERIFY(!device.setupDataBuffer(1, 31));
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Warning),
        "bool AbstractEvadtsAuditDevice::setupDataBufferAuditCollection(int, int) failed in Evadts::generate (async) "
        "!"));
    // The lock was taken before generate() refused, so the failure path has to give it back;
    // otherwise no later read-out could start.
    QCOMPARE(evadts.owner(), nullptr);
    QCOMPARE(device.dataState(), 0);
    // Disconnected again.
    emit evadts.generationProgressChanged(true, 0);
    // Generator and device live on the same thread here, so an automatic connection still in place
    // would have delivered the signal before this line.
    QVERIFY(recorder.snapshots.isEmpty());
}

void tst_AuditDevices::eventReport()
{
    EvadtsAuditDevice device(m_machine.get(), nullptr);
    device.setEvadts(m_evadts);
    QObject other;
    // The device's own generator may be busy: the event report has a generator of its own.
    QVERIFY(m_evadts->lock(&other));
    QMap<QString, QVariant> const event { { "name", "EGS_1" }, { "date", "261217" }, { "time", "083005" },
        { "count", 4 }, { "active", true } };
    QVERIFY(device.setupDataBufferFromEvent(event));
    // The machine was asked for exactly one fresh generator, which is why the foreign lock on
    // m_evadts does not matter.
    QCOMPARE(m_machine->createdCount(), 1);
    QCOMPARE(device.dataState(), 2);
    QVERIFY(device.isComplete());
    QByteArray const bytes(device.dataBuffer(), device.dataLen());
    // strlen() stops at the first zero, so this shows both that one stands right behind the data
    // and that none lies inside it.
    QCOMPARE(int(std::strlen(device.dataBuffer())), device.dataLen());
    QStringList const lines = QString::fromLatin1(bytes).split("\r\n");
    // Seven lines, each closed by "\r\n", plus the empty piece that split() leaves after the last
    // one.
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines.at(0), QStringLiteral("DXS*ZTT0000001*VA*V0/6*1"));
    QCOMPARE(lines.at(1), QStringLiteral("ST*001*0001"));
    QCOMPARE(lines.at(2), QStringLiteral("EA1*EGS_1*261217*083005"));
    // Elements 3 and 4 were not set but keep their separators, so that the active flag stays
    // element 5.
    QCOMPARE(lines.at(3), QStringLiteral("EA2*EGS_1*4***1"));
    QVERIFY(lines.at(4).startsWith("G85*"));
    QCOMPARE(lines.at(5), QStringLiteral("SE*4*0001"));
    QCOMPARE(lines.at(6), QStringLiteral("DXE*1*1"));
    // The foreign lock is still held and m_evadts was never walked, so the event report did not
    // touch it.
    QCOMPARE(m_evadts->owner(), &other);
    QVERIFY(m_evadts->walkThreads().isEmpty());
    m_checker.add("event", bytes);
    QVERIFY(m_evadts->unlock(&other));
}

void tst_AuditDevices::noStatistics()
{
    EmptyMachineInterface empty;
    // Null and not merely empty: a null text is how a machine says that it has no serial number.
    QVERIFY(empty.machineSerialNumber().isNull());
    QVERIFY(!empty.isPlatformBoard());
    QVERIFY(!empty.setDateTime(2026, 12, 17, 8, 30, 0));
    QCOMPARE(empty.createEvadts(), nullptr);
    QVERIFY(empty.blocksFromEvent({ { "name", "EGS" } }).isEmpty());

    EvadtsAuditDevice device(&empty, nullptr);
    LogLineCatcher catcher;
    // createEvadts() gives a null pointer for this machine, so the device has to fail before it
    // creates a buffer.
    QVERIFY(!device.setupDataBufferFromEvent({ { "name", "EGS" } }));
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Warning), "Failed to get statistics !"));
    QCOMPARE(device.dataState(), 0);
    QVERIFY(!device.dataBuffer());
}

void tst_AuditDevices::withoutGenerator()
{
    EvadtsAuditDevice device(m_machine.get(), nullptr);
    Recorder recorder(&device);
    LogLineCatcher catcher;
    // No setEvadts() was called: each of these calls meets a null generator and has to return with
    // a warning or do nothing.
    QVERIFY(!device.setupDataBuffer(1, 31));
    device.onDataGenerationProgressChanged(true, 10);
    device.lockEvadts();
    device.unlockEvadts();
    QStringList const warnings = caughtMessages(catcher, LogLevel::Warning);
    QVERIFY(anyContains(warnings, "Failed locking evadts !"));
    QVERIFY(anyContains(warnings,
        "virtual void AbstractEvadtsAuditDevice::onDataGenerationProgressChanged(bool, int) Failed to get EVADTS "
        "pointer !"));
    // Even a final signal announcing 10 bytes is not passed on when there is no generator to read
    // them from.
    QVERIFY(recorder.snapshots.isEmpty());
    QCOMPARE(device.dataState(), 0);
}

void tst_AuditDevices::releaseTwice()
{
    EvadtsAuditDevice device(m_machine.get(), nullptr);
    device.setEvadts(m_evadts);
    QVERIFY(device.setupDataBuffer(1, 0));
    QVERIFY(device.dataBuffer());
    device.releaseDataBuffer();
    QVERIFY(!device.dataBuffer());
    QCOMPARE(device.dataLen(), 0);
    QCOMPARE(device.dataState(), 0);
    QVERIFY(!device.isComplete());
    LogLineCatcher catcher;
    device.releaseDataBuffer();
    // The generator's thread may log its own lines meanwhile: only this device's are counted.
    QStringList const warnings = caughtMessages(catcher, LogLevel::Warning)
                                     .filter(QStringLiteral("AbstractEvadtsAuditDevice::releaseDataBuffer()"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings.first().contains(
        "virtual void AbstractEvadtsAuditDevice::releaseDataBuffer() Data buffer is already NULL !"));
    QCOMPARE(device.dataState(), 0);
    // A device destroyed during its read-out gives the generator back; the walk posted for it is refused and
    // leaves no chunked generation behind.
    QSignalSpy progress(m_evadts, &AbstractEvadts::generationProgressChanged);
    {
        // The inner scope ends the device's life while its walk is still waiting in the queue.
        EvadtsAuditDevice gone(m_machine.get(), nullptr);
        gone.setEvadts(m_evadts);
        // Holds the generator's thread until the device is gone.
        QMetaObject::invokeMethod(m_evadts, [] { QThread::msleep(200); });
        // The walk is queued behind the sleeping call, so it cannot begin before the scope is
        // left.
        QVERIFY(gone.setupDataBuffer(1, 31));
        QCOMPARE(m_evadts->owner(), &gone);
    }
    // Compared without waiting: the device's destructor itself has to release the lock.
    QCOMPARE(m_evadts->owner(), nullptr);
    // Behind the refused walk on the generator's thread.
    std::atomic<bool> passed { false };
    // Calls posted to the same object run in order, so once passed is true the refused walk has
    // been dealt with.
    QMetaObject::invokeMethod(m_evadts, [&passed] { passed = true; });
    QTRY_VERIFY(passed);
    QObject owner;
    QVERIFY(m_evadts->lock(&owner));
    // Only the whole read-out at the start of the test counts; the refused walk added none.
    QCOMPARE(m_evadts->walkThreads().size(), 1);
    QVERIFY(m_evadts->generate(&owner, 0));
    // A whole generation sends no chunk progress. A chunk size left over from the refused walk
    // would show up here as a signal.
    QCOMPARE(progress.size(), 0);
    QVERIFY(m_evadts->unlock(&owner));
}

void tst_AuditDevices::outsideChecker()
{
    // The tests above add list1, list2, chunked31 (twice), chunked243, chunked100000 and event:
    // six different names. Running this test alone therefore fails here.
    QVERIFY(m_checker.count() >= 6);
    QString output;
    QVERIFY2(m_checker.check(&output), qPrintable(output));
}

// The tests need an event loop for queued signals but no GUI, so a core application is enough.
QTEST_GUILESS_MAIN(tst_AuditDevices)

#include "tst_auditdevices.moc"
