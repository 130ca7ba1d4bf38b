/*
 * Checks the stores for file downloads, object downloads and remote requests against a real SQLite
 * group file. Data usually goes in through a store and is read back twice: through the store's own
 * queries, and through the sqlite command line on the same file, which pins the exact column
 * values. Other tests take the opposite path and write raw SQL that the store then has to read,
 * tolerate or refuse. One environment with its loaded group is shared by the whole run, so init()
 * restores the first group and empties its three tables before each test. Refused writes are
 * produced with triggers, whose names must follow the pattern that init() drops.
 */
#include "BridgeTestEnvironment.h"
#include "ConfigurationGroupFixture.h"
#include "GuiTestMain.h"
#include "LogCatcher.h"
#include "RawFile.h"
#include "SqliteShell.h"
#include "TestDatabase.h"

#include "bridge/Bridge.h"
#include "bridge/persistence/FileDownloadsLog.h"
#include "bridge/persistence/Logs.h"
#include "bridge/persistence/ObjectDownloadsLog.h"
#include "bridge/persistence/RemoteRequests.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "envvar/EnvVars.h"
#include "kio/Interfaces.h"

#include <QFile>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using KFile = kio::persistence::FileDownloadsLog;
using KObject = kio::persistence::ObjectDownloadsLog;
using KRequests = kio::persistence::RemoteRequests;
using BFile = bridge::persistence::FileDownloadsLog;
using BObject = bridge::persistence::ObjectDownloadsLog;
using BRequests = bridge::persistence::RemoteRequests;

namespace persistencestorage {

// These names go into the SQL text, into the names of the refusing triggers and into the test
// data, where addRow() and the write tests compare them to choose a store.
constexpr char FileTable[] = "Connectivity_File_Download";
constexpr char ObjectTable[] = "Connectivity_Object_Download";
constexpr char RequestsTable[] = "Connectivity_Requests";

// Tail of the message thrown when a file type has no counterpart. It is a function signature in
// the form GCC prints, with "[with ...]", so renaming the enums or the converter, or building with
// a compiler that prints signatures differently, changes the expected text.
QString const FileConverter = QStringLiteral(
    "(static const char* kuvim::SecureEnumConverter<InternalType, ExternalType, Tag>::converter() [with "
    "InternalType = bridge::persistence::FileDownloadsLog::DbFileType; ExternalType = "
    "kio::persistence::FileDownloadsLog::FileType; Tag = void])");
// The object type has its own converter text, so a test can tell which of the two conversions
// refused a value. A bad file type inside an object's constituents is reported with the file text
// above, not with this one.
QString const ObjectConverter = QStringLiteral(
    "(static const char* kuvim::SecureEnumConverter<InternalType, ExternalType, Tag>::converter() [with "
    "InternalType = bridge::persistence::ObjectDownloadsLog::DbType; ExternalType = "
    "kio::persistence::ObjectDownloadsLog::Type; Tag = void])");

// Times are stored as milliseconds since the epoch, so utc(1767225600123) ends up as that very
// number in the column. utc(0) is special: 0 is also the stored form of an absent time.
QDateTime utc(qint64 milliseconds) { return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC); }

// The base record for most tests, with every optional member set and values picked near the limits
// of their storage. Tests change single members of the returned copy. storedColumnsVerbatim()
// spells these values out again as column text, so a change here has to be repeated there.
KFile::FileDownload fullDownload()
{
    KFile::FileDownload download;
    download.uuid = QStringLiteral("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
    download.fileUuid = QStringLiteral("file-uuid-1");
    // The escaped space and the query part test the URL's text form: the column holds "recipe
    // set.zip?v=2" with a plain space, and reading it back must give an equal URL.
    download.fileUrl = QUrl(QStringLiteral("https://cloud.example.org/files/recipe%20set.zip?v=2"));
    // Larger than 4294967295, so a size cut to 32 bits anywhere on the way would show up.
    download.fileSize = 123456789012ull;
    download.fileType = KFile::FileType::Software;
    download.fileDestination = QFileInfo(QStringLiteral("/var/zt/downloads/recipe set.zip"));
    download.status = KFile::Status::InProgress;
    download.source = KFile::Source::Local;
    // The largest 64-bit value. SQLite integers are signed, so the column shows -1, and reading
    // must turn that back into the same large number.
    download.consumedCredits = 18446744073709551615ull;
    download.creditSize = 4096;
    download.start = utc(1767225600123);
    download.end = utc(1767225700456);
    download.chunkSize = 65536;
    // Each state is stored as one signed number, with the flag as the sign: these three become
    // [3,-200,255]. Counts of 200 and 255 also show that the count is an unsigned 8-bit value,
    // since a signed one would end at 127.
    download.chunksStates = { { 3, true }, { 200, false }, { 255, true } };
    return download;
}

// A failing QCOMPARE returns from this helper only. The test is marked as failed, but the calling
// function goes on with its next line.
void compareDownloads(KFile::FileDownload const &actual, KFile::FileDownload const &expected)
{
    QCOMPARE(actual.uuid, expected.uuid);
    QCOMPARE(actual.fileUuid, expected.fileUuid);
    QCOMPARE(actual.fileUrl, expected.fileUrl);
    QCOMPARE(actual.fileSize, expected.fileSize);
    // Enums are compared as int so that a failure prints both numbers.
    QCOMPARE(int(actual.fileType), int(expected.fileType));
    QCOMPARE(actual.fileDestination.absoluteFilePath(), expected.fileDestination.absoluteFilePath());
    QCOMPARE(int(actual.status), int(expected.status));
    QCOMPARE(int(actual.source), int(expected.source));
    QCOMPARE(actual.consumedCredits, expected.consumedCredits);
    QCOMPARE(actual.creditSize, expected.creditSize);
    QCOMPARE(actual.start, expected.start);
    QCOMPARE(actual.end, expected.end);
    QCOMPARE(actual.chunkSize, expected.chunkSize);
    // The sizes must be compared before the loop, because the loop runs over the actual states and
    // indexes the expected ones with the same i. A mismatch returns here, before any read past the
    // end.
    QCOMPARE(actual.chunksStates.size(), expected.chunksStates.size());
    for (std::size_t i = 0; i < actual.chunksStates.size(); ++i) {
        QCOMPARE(actual.chunksStates[i].count, expected.chunksStates[i].count);
        QCOMPARE(actual.chunksStates[i].flag, expected.chunksStates[i].flag);
    }
}

// Derives URL, destination and hash from the id, so a mix-up between two constituents shows in
// several members at once. An empty size is allowed and is stored as -1.
KObject::ConstituentFile constituentFile(QString const &id, nonstd::optional_lite::optional<std::uint64_t> size)
{
    KObject::ConstituentFile file;
    file.url = QUrl(QStringLiteral("https://cloud.example.org/objects/%1.bin").arg(id));
    file.destination = QFileInfo(QStringLiteral("/var/zt/objects/%1.bin").arg(id));
    file.fileId = id;
    file.fileType = KFile::FileType::Image;
    file.fileSize = size;
    file.data = QJsonObject { { "hash", id + QStringLiteral("-hash") } };
    return file;
}

// Leaves the constituents empty and uses the Telemetry source. Tests that need another source or
// constituents set them on the result. The uuid is also put into the data as "label", so the JSON
// column can be matched to its row.
KObject::ObjectDownload objectDownload(KObject::Status status, KObject::Type type, QString const &uuid)
{
    KObject::ObjectDownload download;
    download.status = status;
    download.source = KFile::Source::Telemetry;
    download.objectUuid = uuid;
    download.type = type;
    download.data = QJsonObject { { "label", uuid }, { "n", 3 } };
    return download;
}

// Keeps the map's iteration order. The expected lists are written in order of creation, so
// comparing against them checks the order as well as the set of ids.
template <typename Map> QList<std::uint32_t> idsOf(Map const &map)
{
    QList<std::uint32_t> ids;
    for (auto const &entry : map)
        ids.append(entry.first.get());
    return ids;
}

// Returns the message of the exception, or a null string when nothing was thrown, which then fails
// the comparison with the expected text. Any other exception type passes through and is not
// mistaken for the expected one.
template <typename Call> QString invalidArgument(Call call)
{
    try {
        call();
    } catch (std::invalid_argument const &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

// Same scheme for failed writes. std::invalid_argument derives from std::logic_error, so a refused
// enum value is not caught here and cannot pass for a failed write.
template <typename Call> QString runtimeError(Call call)
{
    try {
        call();
    } catch (std::runtime_error const &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

} // namespace persistencestorage

using namespace persistencestorage;

// Qt Test finds the cases through the private slots and runs them in the order declared. A slot
// ending in _data supplies the rows for the slot of the same name without that ending, and the
// test slot then runs once per row.
class TestPersistenceStorage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these three by name: the first once before all cases, the second once after
    // them, and init() before each case and before each data row.
    void initTestCase();
    void cleanupTestCase();
    void init();

    void accessorsFromTheFactory();
    void fileDownloadRoundTrip_data();
    void fileDownloadRoundTrip();
    void storedColumnsVerbatim();
    void chunkStates_data();
    void chunkStates();
    void damagedChunkStates();
    void storedFileTypes_data();
    void storedFileTypes();
    void storedFileTypeReadManyToOne();
    void invalidStoredFileTypeThrows();
    void endAndStatusConditions();
    void changedOnEveryAccessor();

    void constituentsBothOrders();
    void constituentElementsWithoutOrOtherType();
    void constituentFileWithoutSize();
    void storedObjectTypes();
    void objectQueries();

    void remoteRequests();

    void failedWriteThrowsAndLeavesNoRow_data();
    void failedWriteThrowsAndLeavesNoRow();
    void updateOfUnknownIdFails_data();
    void updateOfUnknownIdFails();
    void writesReachAnEncipheredFile();
    void withoutGroup();
    void groupSwitch();

private:
    // Asks for the path on each call, so run() and cli() follow a group switch and act on
    // whichever group is loaded at that moment.
    QString file() const { return m_environment->currentGroupFile(); }
    // runOnFile() gives back an empty result on success, so true here means that the statements
    // went through.
    bool run(QStringList const &statements) { return runOnFile(file(), statements).isEmpty(); }
    // Gives one string per result row, with the columns joined by '|'. The expected values in the
    // tests are written in that form.
    QStringList cli(QString const &statement) { return sqliteCli(file(), statement); }

    // Holds the bridge and the loaded group for the whole run. It is built in initTestCase(), so
    // nothing may use it in a constructor of the test class.
    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

void TestPersistenceStorage::initTestCase()
{
    // If this reports an error, Qt Test skips the cases, so the others can rely on a working
    // environment without checking again.
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
}

// Takes the bridge down here, as part of the test run, instead of leaving it to the destructor of
// the test object.
void TestPersistenceStorage::cleanupTestCase() { m_environment.reset(); }

void TestPersistenceStorage::init()
{
    // This must come before the statements below, because run() works on the current group's file.
    // After a test that ended in another group, the wrong tables would be cleaned.
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    // Both triggers are dropped for each table, whether or not the last test made one. A left-over
    // trigger such as refuse_Connectivity_Requests_INSERT would refuse the rows of the tests that
    // follow. IF EXISTS keeps the usual case, with no trigger present, from being an error.
    QStringList statements;
    for (char const *table : { FileTable, ObjectTable, RequestsTable }) {
        for (char const *event : { "INSERT", "UPDATE" })
            statements.append(QStringLiteral("DROP TRIGGER IF EXISTS refuse_%1_%2").arg(table, event));
        statements.append(QStringLiteral("DELETE FROM %1").arg(table));
    }
    QVERIFY(run(statements));
}

void TestPersistenceStorage::accessorsFromTheFactory()
{
    kio::persistence::Factory &factory = *m_environment->bridge().persistenceFactory;
    QObject parent;
    // The null pointers carry only a type: it selects the createImp() overload, and with it the
    // kind of accessor. The results are children of parent, which deletes them when the test ends.
    QObject *const made[] = { factory.createImp(static_cast<kio::persistence::Logs *>(nullptr), &parent),
        factory.createImp(static_cast<KObject *>(nullptr), &parent),
        factory.createImp(static_cast<KFile *>(nullptr), &parent),
        factory.createImp(static_cast<KRequests *>(nullptr), &parent) };
    char const *const names[] = { "bridge::persistence::Logs", "bridge::persistence::ObjectDownloadsLog",
        "bridge::persistence::FileDownloadsLog", "bridge::persistence::RemoteRequests" };
    for (int i = 0; i < 4; ++i) {
        QVERIFY(made[i]);
        // className() comes from the object's own meta-object, so it names the concrete class
        // although the array only holds QObject pointers.
        QCOMPARE(made[i]->metaObject()->className(), names[i]);
        QCOMPARE(made[i]->parent(), &parent);
    }
    // The change notice of a log reaches the accessors the factory made.
    QSignalSpy spy(made[2], SIGNAL(changed()));
    emit BFile::SharedChanged.signal();
    QCOMPARE(spy.count(), 1);
}

void TestPersistenceStorage::fileDownloadRoundTrip_data()
{
    QTest::addColumn<bool>("full");
    // "every member" starts from a full record and saves a mostly default one over it. "absent
    // members" goes the other way, so both directions of each optional column are covered.
    QTest::newRow("every member") << true;
    QTest::newRow("absent members") << false;
}

void TestPersistenceStorage::fileDownloadRoundTrip()
{
    QFETCH(bool, full);
    KFile::FileDownload download = fullDownload();
    // Pending keeps the second variant in the result of getNonFinishedDownloads(), so the same
    // query serves both rows of data.
    if (!full) {
        download.uuid = nonstd::nullopt;
        download.fileSize = nonstd::nullopt;
        download.start = nonstd::nullopt;
        download.end = nonstd::nullopt;
        download.chunksStates.clear();
        download.status = KFile::Status::Pending;
    }
    BFile log(nullptr);
    kio::FileDownloadId const id = log.create(download);
    KFile::FileDownloadsMap all = log.getAllDownloadsForTypeAndSource(download.fileType, download.source);
    QCOMPARE(idsOf(all), QList<std::uint32_t> { id.get() });
    compareDownloads(all.at(id), download);
    KFile::FileDownloadsMap const open = log.getNonFinishedDownloads();
    QCOMPARE(idsOf(open), QList<std::uint32_t> { id.get() });
    compareDownloads(open.at(id), download);
    KFile::FileDownloadsMap const newer = log.getDownloadsNewerThan(utc(0));
    // A download without an end time is stored with end 0. The query asks for end later than 0, so
    // that row is left out, while the full record with its real end time is found.
    QCOMPARE(idsOf(newer), full ? QList<std::uint32_t> { id.get() } : QList<std::uint32_t>());

    // Saved the other way round: present members become absent and the reverse.
    KFile::FileDownload changed = full ? KFile::FileDownload() : fullDownload();
    // Type and source change too, so the query below finds the row only if save() rewrote the
    // columns used for the search as well.
    changed.fileUuid = QStringLiteral("file-uuid-2");
    changed.fileType = KFile::FileType::Other;
    changed.source = KFile::Source::Cloud;
    changed.status = KFile::Status::Pending;
    log.save(id, changed);
    all = log.getAllDownloadsForTypeAndSource(KFile::FileType::Other, KFile::Source::Cloud);
    QCOMPARE(idsOf(all), QList<std::uint32_t> { id.get() });
    compareDownloads(all.at(id), changed);
}

void TestPersistenceStorage::storedColumnsVerbatim()
{
    BFile log(nullptr);
    KFile::FileDownload download = fullDownload();
    kio::FileDownloadId const full = log.create(download);
    // This second row covers the special stored values: no uuid becomes NULL, the largest size and
    // the absent size share -1, and both utc(0) and an absent end give 0.
    download.uuid = nonstd::nullopt;
    download.fileSize = std::numeric_limits<std::uint64_t>::max();
    download.start = utc(0);
    download.end = nonstd::nullopt;
    kio::FileDownloadId const markers = log.create(download);
    // An empty uuid that is present, unlike nullopt. The column gets '' for it and not NULL, yet
    // reading reports it as absent, so the difference exists only in the database.
    download.uuid = QString(QStringLiteral(""));
    kio::FileDownloadId const emptyUuid = log.create(download);
    // quote() makes NULL and '' distinguishable in the shell's output, where both would otherwise
    // be blank. "end" needs its quotes because END is an SQL keyword, and the cast makes the chunk
    // states print as text.
    QString const select = QStringLiteral(
        "SELECT quote(uuid), status, source, start, \"end\", file_uuid, file_url, file_destination, file_size, "
        "file_type, chunk_size, CAST(chunks_states AS TEXT), consumed_credits, credit_size FROM "
        "Connectivity_File_Download WHERE id = %1");
    QCOMPARE(cli(select.arg(full.get())),
        QStringList { "'0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0'|1|2|1767225600123|1767225700456|file-uuid-1|"
                      "https://cloud.example.org/files/recipe set.zip?v=2|/var/zt/downloads/recipe set.zip|"
                      "123456789012|9|65536|[3,-200,255]|-1|4096" });
    QCOMPARE(cli(select.arg(markers.get())),
        QStringList { "NULL|1|2|0|0|file-uuid-1|https://cloud.example.org/files/recipe set.zip?v=2|"
                      "/var/zt/downloads/recipe set.zip|-1|9|65536|[3,-200,255]|-1|4096" });
    QCOMPARE(cli(select.arg(emptyUuid.get())).value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("''"));
    // The markers read back absent.
    KFile::FileDownloadsMap const read = log.getNonFinishedDownloads();
    // Some values are lost on purpose of the format: the row was created with the largest size and
    // a start at the epoch, and both come back as absent because they equal the markers.
    QVERIFY(!read.at(markers).uuid && !read.at(markers).fileSize && !read.at(markers).start && !read.at(markers).end);
    QVERIFY(!read.at(emptyUuid).uuid);
    // Credits have no marker for an absent value, so here the stored -1 stands for
    // 18446744073709551615 and nothing else.
    QCOMPARE(read.at(full).consumedCredits, std::numeric_limits<std::uint64_t>::max());
}

void TestPersistenceStorage::chunkStates_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QList<bool>>("flags");
    // Only numbers above 0 give a true flag. A count of 0 has no sign to carry it, so { 0, true }
    // is written as 0 and comes back as { 0, false }.
    QTest::newRow("signs") << QByteArray("[3,-3,0]") << QList<int> { 3, 3, 0 } << QList<bool> { true, false, false };
    // The sign is taken from the full number and the count from its low 8 bits: 257 is 256 + 1,
    // giving 1 and true, while -513 has the magnitude 2 * 256 + 1, giving 1 and false.
    QTest::newRow("reduced to 8 bits") << QByteArray("[257,-513]") << QList<int> { 1, 1 }
                                       << QList<bool> { true, false };
    // Elements that are not numbers keep their place with count 0, so the states after them do not
    // move to another chunk index.
    QTest::newRow("non-numeric element counts as 0")
        << QByteArray("[\"x\",null,7]") << QList<int> { 0, 0, 7 } << QList<bool> { false, false, true };
    // Valid JSON of the wrong kind gives no states at all. Text that is not valid JSON is the
    // subject of damagedChunkStates().
    QTest::newRow("not an array") << QByteArray("{\"a\":1}") << QList<int>() << QList<bool>();
}

void TestPersistenceStorage::chunkStates()
{
    QFETCH(QByteArray, stored);
    QFETCH(QList<int>, counts);
    QFETCH(QList<bool>, flags);
    // Written by the log, through the database.
    BFile log(nullptr);
    KFile::FileDownload download = fullDownload();
    download.chunksStates = { { 3, true }, { 3, false }, { 0, true } };
    kio::FileDownloadId const id = log.create(download);
    // json_valid and json_array_length let SQLite judge the text independently of the parser used
    // by the log: the text, then 1 for valid, then 3 elements.
    QCOMPARE(cli(QStringLiteral("SELECT CAST(chunks_states AS TEXT), json_valid(CAST(chunks_states AS TEXT)), "
                                "json_array_length(CAST(chunks_states AS TEXT)) FROM Connectivity_File_Download "
                                "WHERE id = %1")
                     .arg(id.get())),
        QStringList { "[3,-3,0]|1|3" });
    // Stored directly, read by the log.
    QVERIFY(run({ QStringLiteral("UPDATE Connectivity_File_Download SET chunks_states = '%1' WHERE id = %2")
                      .arg(QString::fromLatin1(stored), QString::number(id.get())) }));
    // Taken by value, because the map returned by the query is a temporary that is gone at the end
    // of this statement.
    std::vector<KFile::ChunkState> const states = log.getNonFinishedDownloads().at(id).chunksStates;
    QCOMPARE(int(states.size()), counts.size());
    for (int i = 0; i < counts.size(); ++i) {
        QCOMPARE(int(states[std::size_t(i)].count), counts.at(i));
        QCOMPARE(states[std::size_t(i)].flag, flags.at(i));
    }
}

void TestPersistenceStorage::damagedChunkStates()
{
    BFile log(nullptr);
    kio::FileDownloadId const id = log.create(fullDownload());
    // The array is cut off after its first comma, so the text cannot be parsed.
    QVERIFY(run(
        { QStringLiteral("UPDATE Connectivity_File_Download SET chunks_states = '[3,' WHERE id = %1").arg(id.get()) }));
    // Created after the row is damaged and before the query, so that it is listening when the read
    // logs its warning.
    LogCatcher catcher;
    KFile::FileDownloadsMap const read = log.getNonFinishedDownloads();
    // Damage in this one column costs the chunk states only; the download itself is still
    // returned. A stored file type without counterpart is treated more strictly and makes the
    // whole query throw.
    QCOMPARE(idsOf(read), QList<std::uint32_t> { id.get() });
    QVERIFY(read.at(id).chunksStates.empty());
    QString const line = QStringLiteral(
        "static std::vector<kio::persistence::FileDownloadsLog::ChunkState> "
        "bridge::persistence::FileDownloadsLog::deserializeChunksStates(const QByteArray&) Failed to parse chunks "
        "description");
    // The log line may arrive later than the call returns, so the check polls for up to 30
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(catcher.contains(line, LogLevel::Warning), 30000);
}

void TestPersistenceStorage::storedFileTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("stored");
    // The index is the interface value and the element is the number in the database, so type 0 is
    // stored as 6 and type 9 as 0. The stored number 3 is missing: it can be read but is never the
    // result of one of these writes.
    int const stored[] = { 6, 5, 1, 2, 4, 7, 8, 9, 10, 0 };
    for (int type = 0; type < 10; ++type)
        QTest::addRow("type %d", type) << type << stored[type];
}

void TestPersistenceStorage::storedFileTypes()
{
    QFETCH(int, type);
    QFETCH(int, stored);
    BFile log(nullptr);
    KFile::FileDownload download = fullDownload();
    // Beside it, a row of every other type and one of the same type from another source.
    for (int other = 0; other < 10; ++other) {
        KFile::FileDownload decoy = fullDownload();
        decoy.fileType = KFile::FileType(other);
        if (other == type)
            decoy.source = download.source == KFile::Source::Cloud ? KFile::Source::Local : KFile::Source::Cloud;
        log.create(decoy);
    }
    download.fileType = KFile::FileType(type);
    kio::FileDownloadId const id = log.create(download);
    QCOMPARE(cli(QStringLiteral("SELECT file_type FROM Connectivity_File_Download WHERE id = %1").arg(id.get())),
        QStringList { QString::number(stored) });
    // Shows that no two of the ten interface values share a stored number, which would make the
    // query by type return foreign rows.
    QCOMPARE(
        cli(QStringLiteral("SELECT count(DISTINCT file_type) FROM Connectivity_File_Download")), QStringList { "10" });
    KFile::FileDownloadsMap const found = log.getAllDownloadsForTypeAndSource(KFile::FileType(type), download.source);
    QCOMPARE(idsOf(found), QList<std::uint32_t> { id.get() });
    QCOMPARE(int(found.at(id).fileType), type);
}

void TestPersistenceStorage::storedFileTypeReadManyToOne()
{
    BFile log(nullptr);
    kio::FileDownloadId const id = log.create(fullDownload());
    // 3 is accepted when reading and gives type 0, the same as the stored 6. The way back is fixed
    // to 6, so loading and saving such a row unchanged still rewrites its file_type.
    QVERIFY(run({ QStringLiteral("UPDATE Connectivity_File_Download SET file_type = 3 WHERE id = %1").arg(id.get()) }));
    KFile::FileDownloadsMap const read = log.getNonFinishedDownloads();
    QCOMPARE(int(read.at(id).fileType), 0);
    log.save(id, read.at(id));
    QCOMPARE(cli(QStringLiteral("SELECT file_type FROM Connectivity_File_Download WHERE id = %1").arg(id.get())),
        QStringList { "6" });
    // Invalid interface values throw before any query.
    QCOMPARE(
        invalidArgument([&log] { log.getAllDownloadsForTypeAndSource(KFile::FileType(10), KFile::Source::Cloud); }),
        QStringLiteral("Invalid external enum value 10 ") + FileConverter);
}

void TestPersistenceStorage::invalidStoredFileTypeThrows()
{
    BFile log(nullptr);
    // Only the first of the two rows is made unreadable. The query still throws instead of
    // returning the good one, so a single bad row blocks the whole result.
    kio::FileDownloadId const first = log.create(fullDownload());
    log.create(fullDownload());
    QVERIFY(
        run({ QStringLiteral("UPDATE Connectivity_File_Download SET file_type = 11 WHERE id = %1").arg(first.get()) }));
    QCOMPARE(invalidArgument([&log] { log.getNonFinishedDownloads(); }),
        QStringLiteral("Invalid internal enum value 11 ") + FileConverter);
}

void TestPersistenceStorage::endAndStatusConditions()
{
    BFile log(nullptr);
    // The limit for the end times below, which lie one millisecond before it, on it and one after
    // it, to show exactly where the comparison turns.
    qint64 const at = 1767225700000;
    QMap<QString, std::uint32_t> ids;
    struct Case
    {
        char const *name;
        nonstd::optional_lite::optional<QDateTime> end;
        KFile::Status status;
    };
    // Each entry has its own end and its own status, so one set of four rows serves both the time
    // query and the status query.
    Case const cases[] = { { "before", utc(at - 1), KFile::Status::Pending },
        { "equal", utc(at), KFile::Status::InProgress }, { "after", utc(at + 1), KFile::Status::Succeeded },
        { "absent", nonstd::nullopt, KFile::Status::Failed } };
    for (Case const &entry : cases) {
        KFile::FileDownload download = fullDownload();
        download.end = entry.end;
        download.status = entry.status;
        ids.insert(QLatin1String(entry.name), log.create(download).get());
    }
    // The comparison is strict: an end equal to the limit is not newer, so only at + 1 remains.
    QCOMPARE(idsOf(log.getDownloadsNewerThan(utc(at))), QList<std::uint32_t> { ids.value("after") });
    // "absent" is missing because its end is stored as 0, and 0 is not greater than 0. The status
    // plays no part in this query: pending, running and succeeded downloads are all in it.
    QCOMPARE(idsOf(log.getDownloadsNewerThan(utc(0))),
        (QList<std::uint32_t> { ids.value("before"), ids.value("equal"), ids.value("after") }));
    // Pending and InProgress count as not finished. Both rows have an end time, so the query goes
    // by the status and not by whether an end is set.
    QCOMPARE(idsOf(log.getNonFinishedDownloads()), (QList<std::uint32_t> { ids.value("before"), ids.value("equal") }));
}

void TestPersistenceStorage::changedOnEveryAccessor()
{
    // Two separate accessors on the same table: a write through one has to be announced by both,
    // since each may have a reader with a view of the data.
    BFile first(nullptr);
    BFile second(nullptr);
    BObject objects(nullptr);
    QSignalSpy firstSpy(&first, &KFile::changed);
    QSignalSpy secondSpy(&second, &KFile::changed);
    QSignalSpy objectSpy(&objects, &KObject::changed);
    kio::FileDownloadId const id = first.create(fullDownload());
    QCOMPARE(firstSpy.count(), 1);
    QCOMPARE(secondSpy.count(), 1);
    QCOMPARE(idsOf(second.getNonFinishedDownloads()), QList<std::uint32_t> { id.get() });
    second.save(id, fullDownload());
    // An identifier without row stores nothing: a failure, without notice.
    QCOMPARE(runtimeError([&second, &id] { second.save(kio::FileDownloadId(id.get() + 1000), fullDownload()); }),
        QStringLiteral("Failed to save download state"));
    QCOMPARE(firstSpy.count(), 2);
    QCOMPARE(secondSpy.count(), 2);
    QCOMPARE(cli(QStringLiteral("SELECT count(*) FROM Connectivity_File_Download")), QStringList { "1" });
    // The file and object logs have separate notices. Two successful file writes so far have not
    // reached the object log.
    QCOMPARE(objectSpy.count(), 0);
    kio::ObjectDownloadId const object
        = objects.create(objectDownload(KObject::Status::Pending, KObject::Type::Media, "o"));
    // Created after the first object write, so its spy sees only the save below: 1 against the 2
    // of the older accessor.
    BObject otherObjects(nullptr);
    QSignalSpy otherObjectSpy(&otherObjects, &KObject::changed);
    objects.save(object, objectDownload(KObject::Status::InProgress, KObject::Type::Media, "o"));
    QCOMPARE(objectSpy.count(), 2);
    QCOMPARE(otherObjectSpy.count(), 1);
    // A failed write sends none.
    QVERIFY(run({ QStringLiteral("CREATE TRIGGER refuse_%1_INSERT BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, "
                                 "'refused'); END")
                      .arg(FileTable) }));
    QCOMPARE(runtimeError([&first] { first.create(fullDownload()); }), QStringLiteral("Failed to save download state"));
    QCOMPARE(firstSpy.count(), 2);
    QCOMPARE(secondSpy.count(), 2);
    QCOMPARE(objectSpy.count(), 2);
    // Only UPDATE is refused this time, so the row created earlier remains and the save fails on
    // the statement, not on a missing row.
    QVERIFY(run({ QStringLiteral("CREATE TRIGGER refuse_%1_UPDATE BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, "
                                 "'refused'); END")
                      .arg(ObjectTable) }));
    QCOMPARE(runtimeError(
                 [&] { objects.save(object, objectDownload(KObject::Status::Succeeded, KObject::Type::Media, "o")); }),
        QStringLiteral("Failed to save download state"));
    QCOMPARE(objectSpy.count(), 2);
    QCOMPARE(otherObjectSpy.count(), 1);
    // Also shows that the object writes in between did not trigger the notice of the file logs.
    QCOMPARE(firstSpy.count(), 2);
}

void TestPersistenceStorage::constituentsBothOrders()
{
    BObject log(nullptr);
    KObject::ObjectDownload download = objectDownload(KObject::Status::Pending, KObject::Type::Package, "pkg");
    download.constituents.files = { constituentFile("a", 10), constituentFile("b", 20) };
    // No row with id 77 exists. A constituent object is a plain reference, stored and read back
    // without a lookup.
    download.constituents.objects = { KObject::ConstituentObject { kio::ObjectDownloadId(77u) } };
    kio::ObjectDownloadId const id = log.create(download);
    // The expression is used many times in the statement, and arg() replaces each %1 with it in
    // one go, before the second arg() fills in the row id.
    QString const files = QStringLiteral("CAST(files AS TEXT)");
    // Files are written before objects into one array: elements 0 and 1 are a and b, element 2 is
    // the object with its id under "download". The Image type appears with its stored number 2, as
    // it does in the file table.
    QCOMPARE(cli(QStringLiteral("SELECT json_valid(%1), json_array_length(%1), json_extract(%1, '$[0].type'), "
                                "json_extract(%1, '$[0].file-id'), json_extract(%1, '$[1].file-id'), "
                                "json_extract(%1, '$[1].file-type'), json_extract(%1, '$[2].type'), "
                                "json_extract(%1, '$[2].download'), json_extract(%1, '$[0].url'), "
                                "json_extract(%1, '$[0].data.hash'), json_extract(CAST(data AS TEXT), '$.label') "
                                "FROM Connectivity_Object_Download WHERE id = %2")
                     .arg(files)
                     .arg(id.get())),
        QStringList { "1|3|file|a|b|2|object|77|https://cloud.example.org/objects/a.bin|a-hash|pkg" });
    // The object first in the stored array: the same constituents.
    QVERIFY(run({ QStringLiteral("UPDATE Connectivity_Object_Download SET files = json_array(json_extract(files, "
                                 "'$[2]'), json_extract(files, '$[0]'), json_extract(files, '$[1]')) WHERE id = %1")
                      .arg(id.get()) }));
    KObject::ObjectDownload const read = log.getDownloadsByIds({ id }).at(id);
    // Reading sorts the elements into two lists by their type and keeps the order within each, so
    // a is still before b although both moved up one place in the array.
    QCOMPARE(read.constituents.files.size(), std::size_t(2));
    QCOMPARE(read.constituents.files[0].fileId, QStringLiteral("a"));
    QCOMPARE(read.constituents.files[1].fileId, QStringLiteral("b"));
    QCOMPARE(read.constituents.files[1].url, QUrl(QStringLiteral("https://cloud.example.org/objects/b.bin")));
    QCOMPARE(read.constituents.files[1].destination.absoluteFilePath(), QStringLiteral("/var/zt/objects/b.bin"));
    QCOMPARE(int(read.constituents.files[1].fileType), int(KFile::FileType::Image));
    QCOMPARE(read.constituents.files[1].fileSize, nonstd::make_optional<std::uint64_t>(20));
    QCOMPARE(read.constituents.files[1].data, (QJsonObject { { "hash", "b-hash" } }));
    QCOMPARE(read.constituents.objects.size(), std::size_t(1));
    QCOMPARE(read.constituents.objects[0].download.get(), 77u);
    QCOMPARE(read.data, download.data);
    QCOMPARE(read.objectUuid, QStringLiteral("pkg"));
}

void TestPersistenceStorage::constituentElementsWithoutOrOtherType()
{
    BObject log(nullptr);
    kio::ObjectDownloadId const id = log.create(objectDownload(KObject::Status::Pending, KObject::Type::Media, "m"));
    // Five elements that the log would not write itself. An element counts as an object only if
    // its type is a string other than "file"; a missing or numeric type makes it a file. That
    // gives the files "untyped", "numeric" and the bare 42, and the objects with 5 and 4294967297.
    QVERIFY(run({ QStringLiteral("UPDATE Connectivity_Object_Download SET files = '[{\"file-id\":\"untyped\","
                                 "\"file-type\":0},{\"type\":\"bundle\",\"download\":5},{\"type\":7,\"file-id\":"
                                 "\"numeric\",\"file-type\":6},42,{\"type\":\"object\",\"download\":4294967297}]', "
                                 "data = 'not json' WHERE id = %1")
                      .arg(id.get()) }));
    KObject::ObjectDownload const read = log.getNonFinishedDownloads().at(id);
    QCOMPARE(read.constituents.files.size(), std::size_t(3));
    QCOMPARE(read.constituents.files[0].fileId, QStringLiteral("untyped"));
    // The stored numbers pass through the same table as the file log's column: 0 is Other and 6 is
    // Configuration.
    QCOMPARE(int(read.constituents.files[0].fileType), int(KFile::FileType::Other));
    QCOMPARE(read.constituents.files[1].fileId, QStringLiteral("numeric"));
    QCOMPARE(int(read.constituents.files[1].fileType), int(KFile::FileType::Configuration));
    // A non-object element is an empty file, whose missing size reads as 0.
    QCOMPARE(read.constituents.files[2].fileId, QString());
    // A missing size and an absent size are different things in this JSON: a missing key gives 0,
    // while a stored -1 gives no size, as constituentFileWithoutSize() shows.
    QCOMPARE(read.constituents.files[2].fileSize, nonstd::make_optional<std::uint64_t>(0));
    QCOMPARE(read.constituents.objects.size(), std::size_t(2));
    QCOMPARE(read.constituents.objects[0].download.get(), 5u);
    // Ids have 32 bits and the upper part is dropped: 4294967297 is 2^32 + 1, which leaves 1.
    QCOMPARE(read.constituents.objects[1].download.get(), 1u);
    // The data column held text that is not JSON. It reads as an empty object and does not stop
    // the row from being returned.
    QVERIFY(read.data.isEmpty());
    // A stored file type without counterpart makes the query throw; damaged text only warns.
    QVERIFY(run({ QStringLiteral("UPDATE Connectivity_Object_Download SET files = '[{\"file-type\":11}]' WHERE id = %1")
                      .arg(id.get()) }));
    QCOMPARE(invalidArgument([&log] { log.getNonFinishedDownloads(); }),
        QStringLiteral("Invalid internal enum value 11 ") + FileConverter);
    QVERIFY(
        run({ QStringLiteral("UPDATE Connectivity_Object_Download SET files = '[{' WHERE id = %1").arg(id.get()) }));
    LogCatcher catcher;
    QVERIFY(log.getNonFinishedDownloads().at(id).constituents.files.empty());
    QTRY_VERIFY_WITH_TIMEOUT(
        catcher.contains(QStringLiteral("static kio::persistence::ObjectDownloadsLog::Constituents "
                                        "bridge::persistence::ObjectDownloadsLog::deserializeConstituents(const "
                                        "QByteArray&) Failed to parse files description"),
            LogLevel::Warning),
        30000);
    // An object naming a key twice, also through an escape, is refused the same way, the parse never reached.
    QVERIFY(run({ QStringLiteral("UPDATE Connectivity_Object_Download SET files = "
                                 "'[{\"data\":{\"a\":1},\"d\\u0061ta\":{\"b\":2},\"file-id\":\"twice\"}]' "
                                 "WHERE id = %1")
                      .arg(id.get()) }));
    // A new catcher is needed because the first one already holds the same warning from the step
    // before and would satisfy the check at once.
    LogCatcher twice;
    QVERIFY(log.getNonFinishedDownloads().at(id).constituents.files.empty());
    QTRY_VERIFY_WITH_TIMEOUT(
        twice.contains(QStringLiteral("static kio::persistence::ObjectDownloadsLog::Constituents "
                                      "bridge::persistence::ObjectDownloadsLog::deserializeConstituents(const "
                                      "QByteArray&) Failed to parse files description"),
            LogLevel::Warning),
        30000);
}

void TestPersistenceStorage::constituentFileWithoutSize()
{
    BObject log(nullptr);
    KObject::ObjectDownload download = objectDownload(KObject::Status::Pending, KObject::Type::Firmware, "fw");
    download.constituents.files = { constituentFile("nosize", nonstd::nullopt) };
    kio::ObjectDownloadId const id = log.create(download);
    // The key is written even without a size, with -1 as its value. Leaving it out would not do,
    // because a missing key is read as a size of 0.
    QCOMPARE(cli(QStringLiteral("SELECT json_extract(CAST(files AS TEXT), '$[0].file-size') FROM "
                                "Connectivity_Object_Download WHERE id = %1")
                     .arg(id.get())),
        QStringList { "-1" });
    QVERIFY(!log.getNonFinishedDownloads().at(id).constituents.files.at(0).fileSize);
}

void TestPersistenceStorage::storedObjectTypes()
{
    BObject log(nullptr);
    // Indexed by the interface value, as for the file types: type 0 is stored as 3 and type 1,
    // Media, as 8.
    int const stored[] = { 3, 8, 5, 6, 9, 10 };
    for (int type = 0; type < 6; ++type) {
        kio::ObjectDownloadId const id = log.create(
            objectDownload(KObject::Status::Pending, KObject::Type(type), QStringLiteral("t%1").arg(type)));
        QCOMPARE(
            cli(QStringLiteral("SELECT object_type FROM Connectivity_Object_Download WHERE id = %1").arg(id.get())),
            QStringList { QString::number(stored[type]) });
        // Rows of the earlier types stay in the table, so by the last round the query has to pick
        // one row out of six.
        QCOMPARE(idsOf(log.getAllDownloadsForTypeAndSource(KObject::Type(type), KFile::Source::Telemetry)),
            QList<std::uint32_t> { id.get() });
    }
    // The steps below update and select without a WHERE clause, so the table may hold only the one
    // row created next.
    QVERIFY(run({ QStringLiteral("DELETE FROM Connectivity_Object_Download") }));
    kio::ObjectDownloadId const id = log.create(objectDownload(KObject::Status::Pending, KObject::Type::Media, "m"));
    // All four numbers read as type 1, which is stored as 8. Saving the record as it was read
    // therefore moves the row to 8, and the next round sets another number again.
    for (int legacy : { 1, 2, 4, 7 }) {
        QVERIFY(run({ QStringLiteral("UPDATE Connectivity_Object_Download SET object_type = %1").arg(legacy) }));
        KObject::ObjectDownload const read = log.getNonFinishedDownloads().at(id);
        QCOMPARE(int(read.type), 1);
        log.save(id, read);
        QCOMPARE(cli(QStringLiteral("SELECT object_type FROM Connectivity_Object_Download")), QStringList { "8" });
    }
    QVERIFY(run({ QStringLiteral("UPDATE Connectivity_Object_Download SET object_type = 0") }));
    // An empty list of ids selects all rows, so this call does reach the row with the type 0 that
    // cannot be converted.
    QCOMPARE(invalidArgument([&log] { log.getDownloadsByIds({}); }),
        QStringLiteral("Invalid internal enum value 0 ") + ObjectConverter);
    QCOMPARE(invalidArgument([&log] { log.getAllDownloadsForTypeAndSource(KObject::Type(6), KFile::Source::Cloud); }),
        QStringLiteral("Invalid external enum value 6 ") + ObjectConverter);
}

void TestPersistenceStorage::objectQueries()
{
    BObject log(nullptr);
    QList<std::uint32_t> ids;
    // One row per status value from 0 to 9, so ids.at(n) is the row with status n. Every query on
    // the status can then be checked against the complete range.
    for (int status = 0; status < 10; ++status) {
        ids.append(
            log.create(objectDownload(KObject::Status(status), KObject::Type::Software, QStringLiteral("uuid"))).get());
    }
    // Differs from the others only in letter case and must not be found under "uuid": the
    // comparison of the string id is case-sensitive.
    std::uint32_t const otherUuid
        = log.create(objectDownload(KObject::Status::Succeeded, KObject::Type::Software, QStringLiteral("UUID"))).get();
    // Matches in type, string id and status but not in source, so it shows that the search for
    // successful downloads also looks at the source.
    KObject::ObjectDownload fromCloud = objectDownload(KObject::Status::Succeeded, KObject::Type::Software, "uuid");
    fromCloud.source = KFile::Source::Cloud;
    std::uint32_t const cloud = log.create(fromCloud).get();
    QCOMPARE(idsOf(log.getNonFinishedDownloads()), (QList<std::uint32_t> { ids.at(0), ids.at(1) }));
    // Status 2 is Succeeded. Of the twelve rows it is the only one left once the type, the exact
    // string id and the source are applied as well.
    QCOMPARE(idsOf(log.getSuccessfulDownloadsForTypeAndStringIdAndSource(
                 KObject::Type::Software, QStringLiteral("uuid"), KFile::Source::Telemetry)),
        QList<std::uint32_t> { ids.at(2) });
    QCOMPARE(idsOf(log.getSuccessfulDownloadsForTypeAndStringIdAndSource(
                 KObject::Type::Media, QStringLiteral("uuid"), KFile::Source::Telemetry)),
        QList<std::uint32_t>());
    QCOMPARE(idsOf(log.getAllDownloadsForTypeAndSource(KObject::Type::Software, KFile::Source::Cloud)),
        QList<std::uint32_t> { cloud });
    QList<std::uint32_t> all = ids;
    all << otherUuid << cloud;
    // No ids means no restriction. A caller that builds a list and ends up with an empty one gets
    // the whole table, not an empty result.
    QCOMPARE(idsOf(log.getDownloadsByIds({})), all);
    // The middle id has no row. It is left out of the result silently, so the map may be smaller
    // than the list asked for.
    QCOMPARE(idsOf(log.getDownloadsByIds({ kio::ObjectDownloadId(ids.at(3)), kio::ObjectDownloadId(cloud + 1000),
                 kio::ObjectDownloadId(cloud) })),
        (QList<std::uint32_t> { ids.at(3), cloud }));
}

void TestPersistenceStorage::remoteRequests()
{
    BRequests requests(nullptr);
    QMap<int, std::uint32_t> ids;
    // The status is a plain int without conversion or range check, so -1 is stored as it is.
    for (int status : { -1, 0, 1, 2, 3 })
        ids.insert(status,
            requests.add({ QStringLiteral("delivery-%1").arg(status), status, QStringLiteral("reboot") }).get());
    QCOMPARE(cli(QStringLiteral("SELECT delivery_id, status, type FROM Connectivity_Requests WHERE id = %1")
                     .arg(ids.value(-1))),
        QStringList { "delivery--1|-1|reboot" });
    KRequests::RemoteRequestsMap const open = requests.getUnfinishedRequests();
    // Only 1 and 2 count as finished. Any other of these values, including -1 and 3, keeps the
    // request in the open list.
    QCOMPARE(idsOf(open), (QList<std::uint32_t> { ids.value(-1), ids.value(0), ids.value(3) }));
    QCOMPARE(open.at(kio::RemoteRequestId(ids.value(3))).deliveryId, QStringLiteral("delivery-3"));
    QCOMPARE(open.at(kio::RemoteRequestId(ids.value(3))).type, QStringLiteral("reboot"));
    // Going from 0 to 2 finishes the request, so it drops out of the open list while the other two
    // stay.
    requests.update(kio::RemoteRequestId(ids.value(0)), { QStringLiteral("delivery-0"), 2, QStringLiteral("done") });
    QCOMPARE(idsOf(requests.getUnfinishedRequests()), (QList<std::uint32_t> { ids.value(-1), ids.value(3) }));
    // An unknown identifier: updateOfUnknownIdFails.
}

void TestPersistenceStorage::failedWriteThrowsAndLeavesNoRow_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("event");
    // The signature is the part of the log line that names the failing method. It has to match the
    // method's declaration to the letter, parameter types included.
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("text");
    QString const download = QStringLiteral("Failed to save download state");
    QString const request = QStringLiteral("Failed to save remote request");
    // The event names the statement that the trigger refuses: creating and adding use INSERT,
    // saving and updating use UPDATE.
    QTest::newRow("file create") << FileTable << "INSERT"
                                 << "virtual kio::FileDownloadId bridge::persistence::FileDownloadsLog::create(const "
                                    "kio::persistence::FileDownloadsLog::FileDownload&)"
                                 << download;
    QTest::newRow("file save") << FileTable << "UPDATE"
                               << "virtual void bridge::persistence::FileDownloadsLog::save(kio::FileDownloadId, const "
                                  "kio::persistence::FileDownloadsLog::FileDownload&)"
                               << download;
    QTest::newRow("object create") << ObjectTable << "INSERT"
                                   << "virtual kio::ObjectDownloadId bridge::persistence::ObjectDownloadsLog::create("
                                      "const kio::persistence::ObjectDownloadsLog::ObjectDownload&)"
                                   << download;
    QTest::newRow("object save") << ObjectTable << "UPDATE"
                                 << "virtual void bridge::persistence::ObjectDownloadsLog::save(kio::ObjectDownloadId, "
                                    "const kio::persistence::ObjectDownloadsLog::ObjectDownload&)"
                                 << download;
    QTest::newRow("request add") << RequestsTable << "INSERT"
                                 << "virtual kio::RemoteRequestId bridge::persistence::RemoteRequests::add(const "
                                    "kio::persistence::RemoteRequests::RemoteRequest&)"
                                 << request;
    QTest::newRow("request update") << RequestsTable << "UPDATE"
                                    << "virtual void bridge::persistence::RemoteRequests::update(kio::RemoteRequestId, "
                                       "const kio::persistence::RemoteRequests::RemoteRequest&)"
                                    << request;
}

namespace {

// One row of the table, through its store; its id.
std::uint32_t addRow(QString const &table, BFile &files, BObject &objects, BRequests &requests)
{
    // Picks the store by table name; anything that is not the file or the object table goes to the
    // requests. This has to run before a refusing trigger is set up, or the insert itself fails.
    if (table == QLatin1String(FileTable))
        return files.create(fullDownload()).get();
    if (table == QLatin1String(ObjectTable))
        return objects.create(objectDownload(KObject::Status::Pending, KObject::Type::Media, "m")).get();
    return requests.add({ QStringLiteral("d"), 0, QStringLiteral("t") }).get();
}

} // namespace

void TestPersistenceStorage::failedWriteThrowsAndLeavesNoRow()
{
    QFETCH(QString, table);
    QFETCH(QString, event);
    QFETCH(QString, signature);
    QFETCH(QString, text);
    BFile files(nullptr);
    BObject objects(nullptr);
    BRequests requests(nullptr);
    // One row to update.
    std::uint32_t const id = addRow(table, files, objects, requests);
    QStringList const before = cli(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table));
    QVERIFY(
        run({ QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                  .arg(table, event) }));
    LogCatcher catcher;
    bool const insert = event == QLatin1String("INSERT");
    QString const thrown = runtimeError([&] {
        if (table == QLatin1String(FileTable)) {
            KFile::FileDownload changed = fullDownload();
            changed.fileUuid = QStringLiteral("changed");
            // Both branches of the conditional must have the same type. save() returns nothing, so
            // the id returned by create() is cast to void.
            insert ? void(files.create(changed)) : files.save(kio::FileDownloadId(id), changed);
        } else if (table == QLatin1String(ObjectTable)) {
            KObject::ObjectDownload changed = objectDownload(KObject::Status::Failed, KObject::Type::Media, "x");
            insert ? void(objects.create(changed)) : objects.save(kio::ObjectDownloadId(id), changed);
        } else {
            KRequests::RemoteRequest const changed { QStringLiteral("changed"), 2, QStringLiteral("t") };
            insert ? void(requests.add(changed)) : requests.update(kio::RemoteRequestId(id), changed);
        }
    });
    QCOMPARE(thrown, text);
    // The whole table is compared, so this catches an added row as well as a row that was changed
    // only in part.
    QCOMPARE(cli(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table)), before);
    // Signature and text may be joined by " : " or by ": ", and either form is accepted.
    QTRY_VERIFY_WITH_TIMEOUT(catcher.contains(signature + QStringLiteral(" : ") + text, LogLevel::Error)
            || catcher.contains(signature + QStringLiteral(": ") + text, LogLevel::Error),
        30000);
}

void TestPersistenceStorage::updateOfUnknownIdFails_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("text");
    QTest::newRow("file save") << FileTable << "Failed to save download state";
    QTest::newRow("object save") << ObjectTable << "Failed to save download state";
    QTest::newRow("request update") << RequestsTable << "Failed to save remote request";
}

// An identifier that names no row stores nothing: a failure, as a refused statement is.
void TestPersistenceStorage::updateOfUnknownIdFails()
{
    QFETCH(QString, table);
    QFETCH(QString, text);
    BFile files(nullptr);
    BObject objects(nullptr);
    BRequests requests(nullptr);
    std::uint32_t const id = addRow(table, files, objects, requests);
    // Taken after the row was added, so that it shows the table with that one row and any later
    // change is a difference.
    QStringList const before = cli(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table));
    // The spies start after addRow(), whose own write would otherwise be counted as a notice.
    QSignalSpy fileChanged(&files, &KFile::changed);
    QSignalSpy objectChanged(&objects, &KObject::changed);
    LogCatcher catcher;
    // The table was emptied in init() and holds one row, so this id cannot exist.
    std::uint32_t const unknown = id + 1000;
    // For SQL an UPDATE that matches no row is a success with zero rows changed. The exception
    // therefore has to come from the store looking at the number of rows, not from an error of the
    // database.
    QString const thrown = runtimeError([&] {
        if (table == QLatin1String(FileTable))
            files.save(kio::FileDownloadId(unknown), fullDownload());
        else if (table == QLatin1String(ObjectTable))
            objects.save(
                kio::ObjectDownloadId(unknown), objectDownload(KObject::Status::Failed, KObject::Type::Media, "x"));
        else
            requests.update(kio::RemoteRequestId(unknown), { QStringLiteral("x"), 0, QStringLiteral("y") });
    });
    QCOMPARE(thrown, text);
    QCOMPARE(cli(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table)), before);
    QCOMPARE(fileChanged.count() + objectChanged.count(), 0);
    // Exactly one error line is expected, so the failure must not be logged a second time on its
    // way up.
    QTRY_COMPARE_WITH_TIMEOUT(catcher.count(text, LogLevel::Error), 1, 30000);
}

// An enciphered group's file is written back when a transaction commits: every write of the logs commits one.
void TestPersistenceStorage::writesReachAnEncipheredFile()
{
    QTemporaryDir folder;
    // The process deciphers every group it opens; the next case opens the plain group again.
    auto const plainAgain = qScopeGuard([] { zttools::envvar::EnvVars::EncryptedConfig.set(false); });
    QString const vault = m_environment->openEncipheredVault(folder);
    QVERIFY2(!vault.isEmpty(), qPrintable(m_environment->error()));

    BFile files(nullptr);
    BObject objects(nullptr);
    BRequests requests(nullptr);
    KFile::FileDownload download = fullDownload();
    // Each store writes twice, first a create and then a change. The final values can only be in
    // the file if the second write was carried over too.
    kio::FileDownloadId const file = files.create(download);
    download.fileUuid = QStringLiteral("saved-file");
    files.save(file, download);
    kio::ObjectDownloadId const object
        = objects.create(objectDownload(KObject::Status::Pending, KObject::Type::Media, "created-object"));
    objects.save(object, objectDownload(KObject::Status::Failed, KObject::Type::Media, "saved-object"));
    kio::RemoteRequestId const request = requests.add({ QStringLiteral("added"), 0, QStringLiteral("t") });
    requests.update(request, { QStringLiteral("updated"), 1, QStringLiteral("t") });

    // The rows as the enciphered file holds them, deciphered into a copy.
    auto const stored = [&](QString const &statement) {
        QString failure;
        QString const rows = sqliteshell::runOnConfigurationGroup(
            vault, folder.filePath(QStringLiteral("copy.sqlite")), statement, &failure);
        return failure.isEmpty() ? rows.trimmed() : QStringLiteral("error: ") + failure;
    };
    QCOMPARE(stored(QStringLiteral("SELECT file_uuid FROM %1 WHERE id = %2").arg(FileTable).arg(file.get())),
        QStringLiteral("saved-file"));
    QCOMPARE(stored(QStringLiteral("SELECT object_uuid FROM %1 WHERE id = %2").arg(ObjectTable).arg(object.get())),
        QStringLiteral("saved-object"));
    QCOMPARE(
        stored(
            QStringLiteral("SELECT delivery_id, status FROM %1 WHERE id = %2").arg(RequestsTable).arg(request.get())),
        QStringLiteral("updated|1"));
}

void TestPersistenceStorage::withoutGroup()
{
    // With no group there is no database to write to. Writes must report that with an exception,
    // while queries just give an empty result.
    QVERIFY(m_environment->unloadGroup());
    BFile files(nullptr);
    BObject objects(nullptr);
    BRequests requests(nullptr);
    QSignalSpy spy(&files, &KFile::changed);
    LogCatcher catcher;
    QCOMPARE(runtimeError([&files] { files.create(fullDownload()); }), QStringLiteral("Failed to save download state"));
    QCOMPARE(runtimeError([&objects] { objects.save(kio::ObjectDownloadId(1u), KObject::ObjectDownload()); }),
        QStringLiteral("Failed to save download state"));
    QCOMPARE(runtimeError([&requests] { requests.add(KRequests::RemoteRequest()); }),
        QStringLiteral("Failed to save remote request"));
    QCOMPARE(spy.count(), 0);
    QVERIFY(files.getNonFinishedDownloads().empty());
    QVERIFY(files.getDownloadsNewerThan(utc(0)).empty());
    QVERIFY(objects.getDownloadsByIds({}).empty());
    QVERIFY(requests.getUnfinishedRequests().empty());
    // One line for each of the three refused writes. The four queries must not add any, although
    // they found no database either.
    QTRY_COMPARE_WITH_TIMEOUT(catcher.count(QStringLiteral("Failed to save"), LogLevel::Error), 3, 30000);
    // Leaves a loaded group behind for the next case.
    QVERIFY(m_environment->loadFirstGroup());
}

void TestPersistenceStorage::groupSwitch()
{
    // The same three stores are used through both switches. They must look up the current group on
    // each call and not hold on to the one that was loaded when they were made.
    BFile files(nullptr);
    BObject objects(nullptr);
    BRequests requests(nullptr);
    kio::FileDownloadId const firstFile = files.create(fullDownload());
    objects.create(objectDownload(KObject::Status::Pending, KObject::Type::Media, "first"));
    requests.add({ QStringLiteral("first"), 0, QStringLiteral("t") });
    QVERIFY(m_environment->loadSecondGroup());
    // init() cleans only the first group, so rows from an earlier run of this step could still be
    // here. run() already works on the second group's file at this point.
    QVERIFY(run({ QStringLiteral("DELETE FROM Connectivity_File_Download"),
        QStringLiteral("DELETE FROM Connectivity_Object_Download"),
        QStringLiteral("DELETE FROM Connectivity_Requests") }));
    QVERIFY(files.getNonFinishedDownloads().empty());
    QVERIFY(objects.getDownloadsByIds({}).empty());
    QVERIFY(requests.getUnfinishedRequests().empty());
    KObject::ObjectDownload second = objectDownload(KObject::Status::Pending, KObject::Type::Media, "second");
    kio::ObjectDownloadId const secondObject = objects.create(second);
    requests.add({ QStringLiteral("second"), 0, QStringLiteral("t") });
    // Checked by its uuid text, because each file numbers its own rows and the same id could exist
    // in both groups.
    QCOMPARE(objects.getDownloadsByIds({}).at(secondObject).objectUuid, QStringLiteral("second"));
    QVERIFY(m_environment->loadFirstGroup());
    // No file download was created in the second group, so finding this one again shows that
    // emptying the tables there did not touch the first file.
    QCOMPARE(idsOf(files.getNonFinishedDownloads()), QList<std::uint32_t> { firstFile.get() });
    KObject::ObjectDownloadsMap const back = objects.getDownloadsByIds({});
    // Exactly one row: the object written while the second group was loaded must not have ended up
    // here.
    QCOMPARE(back.size(), std::size_t(1));
    QCOMPARE(back.begin()->second.objectUuid, QStringLiteral("first"));
    KRequests::RemoteRequestsMap const backRequests = requests.getUnfinishedRequests();
    QCOMPARE(backRequests.size(), std::size_t(1));
    QCOMPARE(backRequests.begin()->second.deliveryId, QStringLiteral("first"));
}

// Supplies the main function for the test class. Because the class with Q_OBJECT is defined in a
// .cpp file, the moc output has to be included in this file, after the class.
ZT_GUI_TEST_MAIN(TestPersistenceStorage)
#include "tst_persistencestorage.moc"
