/*
 * Pins the public shape of the persistence interfaces, partly while compiling and partly at run
 * time. Static assertions fix the member types of the value structs, several aliases and the
 * argument order of the factory, so a mismatch stops the build before a test can start. The two
 * test slots then compare what moc recorded for the interfaces (class names, signals,
 * enumerations) and the numbers behind selected enumerators. No concrete log is created: the
 * interfaces are abstract and are read through their static meta-objects.
 */
#include "kio/Interfaces.h"
#include "kio/persistence/FileDownloadsLog.h"
#include "kio/persistence/Logs.h"
#include "kio/persistence/ObjectDownloadsLog.h"
#include "kio/persistence/RemoteRequests.h"

#include <QMetaMethod>
#include <QTest>

#include <type_traits>

using kio::persistence::FileDownloadsLog;
using kio::persistence::Logs;
using kio::persistence::ObjectDownloadsLog;
using kio::persistence::RemoteRequests;

namespace kiopersistence {

// Exact type identity: a difference in const, reference or signedness makes it false, so two types
// that merely convert to each other do not pass.
template <typename T, typename U> constexpr bool same = std::is_same<T, U>::value;

// The members of each value type, in declaration order, through structured bindings.
void memberOrder()
{
    Logs::CustomLogConfig config;
    // A structured binding needs exactly as many names as the struct has members, so adding or
    // removing a member breaks the build here. For a bound name, decltype gives the member's
    // declared type without a reference, which is why the assertions can compare against plain
    // types.
    auto &[maximumSize, file, secondaryFileCount, openMode] = config;
    static_assert(
        same<decltype(maximumSize),
            std::
                uint32_t> && same<decltype(file), QFileInfo> && same<decltype(secondaryFileCount), std::uint8_t> && same<decltype(openMode), QIODevice::OpenMode>,
        "");

    FileDownloadsLog::ChunkState chunk;
    auto &[count, flag] = chunk;
    static_assert(same<decltype(count), std::uint8_t> && same<decltype(flag), bool>, "");

    FileDownloadsLog::FileDownload download;
    // Names bind by position and need not match the member names; fourteen names demand fourteen
    // members.
    auto &[uuid, fileUuid, fileUrl, fileSize, fileType, fileDestination, status, source, consumedCredits, creditSize,
        start, end, chunkSize, chunksStates]
        = download;
    // Neighbours of the same type, such as consumedCredits and creditSize or start and end, can
    // trade places without failing this assertion, so take extra care when reordering them.
    static_assert(
        same<decltype(uuid),
            nonstd::optional_lite::optional<
                QString>> && same<decltype(fileUuid), QString> && same<decltype(fileUrl), QUrl> && same<decltype(fileSize), nonstd::optional_lite::optional<std::uint64_t>> && same<decltype(fileType), FileDownloadsLog::FileType> && same<decltype(fileDestination), QFileInfo> && same<decltype(status), FileDownloadsLog::Status> && same<decltype(source), FileDownloadsLog::Source> && same<decltype(consumedCredits), std::uint64_t> && same<decltype(creditSize), std::uint64_t> && same<decltype(start), nonstd::optional_lite::optional<QDateTime>> && same<decltype(end), nonstd::optional_lite::optional<QDateTime>> && same<decltype(chunkSize), std::uint64_t> && same<decltype(chunksStates), std::vector<FileDownloadsLog::ChunkState>>,
        "");

    ObjectDownloadsLog::ConstituentFile constituent;
    auto &[url, destination, fileId, constituentType, constituentSize, data] = constituent;
    static_assert(
        same<decltype(url),
            QUrl> && same<decltype(destination), QFileInfo> && same<decltype(fileId), QString> && same<decltype(constituentType), FileDownloadsLog::FileType> && same<decltype(constituentSize), nonstd::optional_lite::optional<std::uint64_t>> && same<decltype(data), QJsonObject>,
        "");

    ObjectDownloadsLog::Constituents constituents;
    auto &[files, objects] = constituents;
    static_assert(
        same<decltype(files),
            std::vector<ObjectDownloadsLog::
                    ConstituentFile>> && same<decltype(objects), std::vector<ObjectDownloadsLog::ConstituentObject>>,
        "");

    ObjectDownloadsLog::ObjectDownload object;
    auto &[objectStatus, objectSource, objectUuid, objectType, objectData, objectConstituents] = object;
    static_assert(
        same<decltype(objectStatus),
            ObjectDownloadsLog::
                Status> && same<decltype(objectSource), FileDownloadsLog::Source> && same<decltype(objectUuid), QString> && same<decltype(objectType), ObjectDownloadsLog::Type> && same<decltype(objectData), QJsonObject> && same<decltype(objectConstituents), ObjectDownloadsLog::Constituents>,
        "");

    RemoteRequests::RemoteRequest request;
    auto &[deliveryId, requestStatus, requestType] = request;
    static_assert(same<decltype(deliveryId),
                      QString> && same<decltype(requestStatus), std::int32_t> && same<decltype(requestType), QString>,
        "");
}

// The id is an untyped pointer. Any pointer to a non-const object converts to it implicitly, so
// the compiler will not reject a wrong one.
static_assert(same<Logs::RotatingLogId, void *>, "");
static_assert(same<ObjectDownloadsLog::Source, FileDownloadsLog::Source>, "");
// The default comparator is part of the type, so iteration runs in ascending order of
// ObjectDownloadId, and the id type must provide that ordering.
static_assert(
    same<ObjectDownloadsLog::ObjectDownloadsMap, std::map<kio::ObjectDownloadId, ObjectDownloadsLog::ObjectDownload>>,
    "");
static_assert(same<ObjectDownloadsLog::IdsSet, std::set<kio::ObjectDownloadId>>, "");
static_assert(std::is_abstract<Logs>::value && std::is_abstract<FileDownloadsLog>::value
        && std::is_abstract<ObjectDownloadsLog>::value && std::is_abstract<RemoteRequests>::value,
    "");
// Argument order belongs to the type: swapping ObjectDownloadsLog and FileDownloadsLog in the
// factory would fail here even though the same four interfaces were listed.
static_assert(same<kio::persistence::Factory,
                  kio::priv::AbstractFactory<Logs, ObjectDownloadsLog, FileDownloadsLog, RemoteRequests>>,
    "");

// Lists the signals a class declares itself, as normalised signatures in the order moc recorded
// them. The callers compare whole lists, so a reordered signal fails just as a missing one does.
QStringList ownSignals(QMetaObject const &meta)
{
    QStringList result;
    // Starting at methodOffset() skips inherited methods; from index 0, QObject's own signals such
    // as destroyed() would appear in the result.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).methodType() == QMetaMethod::Signal)
            result.append(QString::fromLatin1(meta.method(i).methodSignature()));
    }
    return result;
}

} // namespace kiopersistence

class TestKioPersistence : public QObject
{
    Q_OBJECT

private slots:
    void classNamesAndSignals();
    void enumerationNumbers();
};

// The call to memberOrder() adds no run-time check, since its assertions are settled by the
// compiler; it keeps the function in use and default-constructs each value once.
void TestKioPersistence::classNamesAndSignals()
{
    kiopersistence::memberOrder();
    // For C strings QCOMPARE compares the text, not the pointers. The name includes the
    // namespaces, so moving a class to another namespace fails.
    QCOMPARE(Logs::staticMetaObject.className(), "kio::persistence::Logs");
    QCOMPARE(FileDownloadsLog::staticMetaObject.className(), "kio::persistence::FileDownloadsLog");
    QCOMPARE(ObjectDownloadsLog::staticMetaObject.className(), "kio::persistence::ObjectDownloadsLog");
    QCOMPARE(RemoteRequests::staticMetaObject.className(), "kio::persistence::RemoteRequests");
    QCOMPARE(kiopersistence::ownSignals(Logs::staticMetaObject), QStringList());
    QCOMPARE(kiopersistence::ownSignals(FileDownloadsLog::staticMetaObject), QStringList { "changed()" });
    QCOMPARE(kiopersistence::ownSignals(ObjectDownloadsLog::staticMetaObject), QStringList { "changed()" });
    QCOMPARE(kiopersistence::ownSignals(RemoteRequests::staticMetaObject), QStringList());
    // No enumeration of the group is registered with the meta-object system.
    for (QMetaObject const *meta : { &Logs::staticMetaObject, &FileDownloadsLog::staticMetaObject,
             &ObjectDownloadsLog::staticMetaObject, &RemoteRequests::staticMetaObject })
        QCOMPARE(meta->enumeratorCount() - meta->enumeratorOffset(), 0);
}

void TestKioPersistence::enumerationNumbers()
{
    QCOMPARE(int(Logs::Level::Debug), 0);
    QCOMPARE(int(Logs::Level::Critical), 4);
    // The outer parentheses keep the commas inside the braces from being read as extra macro
    // arguments. Customization is 7 although it would sort near the front by name, so the
    // enumerators must not be put in alphabetical order.
    QCOMPARE((QList<int> { int(Logs::Module::Configuration), int(Logs::Module::Database), int(Logs::Module::Global),
                 int(Logs::Module::InputOutput), int(Logs::Module::Payment), int(Logs::Module::Playlist),
                 int(Logs::Module::Product), int(Logs::Module::Customization) }),
        (QList<int> { 0, 1, 2, 3, 4, 5, 6, 7 }));
    QCOMPARE(int(Logs::LinesOrder::OldestFirst), 0);
    QCOMPARE(int(Logs::LinesOrder::NewestFirst), 1);
    QCOMPARE((QList<int> { int(Logs::Level::Info), int(Logs::Level::Warning), int(Logs::Level::Error) }),
        (QList<int> { 1, 2, 3 }));
    QCOMPARE(int(FileDownloadsLog::Status::Succeeded), 2);
    QCOMPARE(int(FileDownloadsLog::FileType::Other), 9);
    QCOMPARE(int(FileDownloadsLog::Source::Local), 2);
    QCOMPARE(int(ObjectDownloadsLog::Status::Superseded), 9);
    QCOMPARE(int(ObjectDownloadsLog::Type::Package), 5);
}

// Generates main(), which runs the private slots in declaration order. The .moc include after it
// is needed because the Q_OBJECT class lives in a .cpp file; without it the meta-object code would
// be missing at link time.
QTEST_MAIN(TestKioPersistence)
#include "tst_kiopersistence.moc"
