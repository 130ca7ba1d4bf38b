/*
 * Checks how file types, object types and sources are turned into the numbers stored in the
 * download tables, first on the converters alone and then through the queries that use them. The
 * converter test compares whole tables and the exact text of a refusal. The query tests drop the
 * download tables, so that a statement which does run shows up as Error lines in the log catcher.
 * One of them expects no such lines, because the refusal comes before the statement; the other
 * expects them.
 */
#include "ActiveConfigurationFixture.h"
#include "LogLineCatcher.h"

#include "LogLevel.h"
#include "bridge/persistence/FileDownloadsLog.h"
#include "bridge/persistence/ObjectDownloadsLog.h"
#include "bridge/persistence/Util.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <set>
#include <stdexcept>

using KFile = kio::persistence::FileDownloadsLog;
using KObject = kio::persistence::ObjectDownloadsLog;
using FileTypes = bridge::persistence::FileDownloadsLog::FileTypeConverter;
using ObjectTypes = bridge::persistence::ObjectDownloadsLog::TypeConverter;
using Sources = bridge::persistence::util::SourceConverter;

namespace persistenceconversions {

// %1 takes the stored type and %2 the interface type. The result is compared character by
// character with the exception text.
QString const Signature = QStringLiteral(
    "(static const char* kuvim::SecureEnumConverter<InternalType, ExternalType, Tag>::converter() [with "
    "InternalType = bridge::persistence::%1; ExternalType = kio::persistence::%2; Tag = void])");

// Runs the call and returns the text of its std::invalid_argument. Without an exception it returns
// a fixed text, so that a comparison fails with a readable message; an exception of another type
// passes through to the caller.
template <typename Call> QString thrown(Call call)
{
    try {
        call();
    } catch (std::invalid_argument const &error) {
        return QString::fromLatin1(error.what());
    }
    return QStringLiteral("nothing thrown");
}

// The stored value of each interface value from 0 on.
template <typename Converter, typename External> QList<int> table(int count)
{
    // The count must stay within the values that have a counterpart, because toInternalOrThrow
    // throws for the first one beyond them.
    QList<int> result;
    for (int value = 0; value < count; ++value)
        result.append(int(Converter::toInternalOrThrow(External(value))));
    return result;
}

} // namespace persistenceconversions

// The download logs' conversions of query values; a value without counterpart throws, and nothing is logged.
class TestPersistenceConversions : public QObject
{
    Q_OBJECT

private slots:
    void tables_data();
    void tables();
    void refusedValueThrowsUnlogged_data();
    void refusedValueThrowsUnlogged();
    void failedQueryIsReported();
};

void TestPersistenceConversions::tables_data()
{
    // Selects the converter in tables(): 0 for file types, 1 for object types, 2 for sources.
    QTest::addColumn<int>("which");
    QTest::addColumn<QList<int>>("stored"); // by interface value 0, 1, ...
    QTest::addColumn<QList<int>>("internals"); // every stored value that converts to the interface
    // Interface value 0 is stored as 6 and value 9 as 0. The stored value 3 can be read but is
    // absent from the first list, so no interface value is written as 3.
    QTest::newRow("file type") << 0 << QList<int> { 6, 5, 1, 2, 4, 7, 8, 9, 10, 0 }
                               << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
    // Ten stored values map onto six interface values: 1, 2, 4 and 7 are accepted when reading but
    // never written. 0 is not convertible here.
    QTest::newRow("object type") << 1 << QList<int> { 3, 8, 5, 6, 9, 10 }
                                 << QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
    QTest::newRow("source") << 2 << QList<int> { 0, 1, 2 } << QList<int> { 0, 1, 2 };
}

void TestPersistenceConversions::tables()
{
    QFETCH(int, which);
    QFETCH(QList<int>, stored);
    QFETCH(QList<int>, internals);
    using namespace persistenceconversions;
    QList<int> externals;
    QList<int> internalSet;
    QString refusal;
    if (which == 0) {
        // The inner parentheses keep the comma of the template arguments from splitting the
        // macro's arguments.
        QCOMPARE((table<FileTypes, KFile::FileType>(stored.size())), stored);
        for (auto value : FileTypes::convertibleExternalValues())
            externals.append(int(value));
        for (auto value : FileTypes::convertibleInternalValues())
            internalSet.append(int(value));
        // With ten entries in the table, 10 is the first interface value without a counterpart.
        // The other branches use 6 and 3 for the same reason.
        refusal = thrown([] { FileTypes::toInternalOrThrow(KFile::FileType(10)); });
        QCOMPARE(refusal,
            "Invalid external enum value 10 "
                + Signature.arg("FileDownloadsLog::DbFileType", "FileDownloadsLog::FileType"));
    } else if (which == 1) {
        QCOMPARE((table<ObjectTypes, KObject::Type>(stored.size())), stored);
        for (auto value : ObjectTypes::convertibleExternalValues())
            externals.append(int(value));
        for (auto value : ObjectTypes::convertibleInternalValues())
            internalSet.append(int(value));
        refusal = thrown([] { ObjectTypes::toInternalOrThrow(KObject::Type(6)); });
        QCOMPARE(refusal,
            "Invalid external enum value 6 " + Signature.arg("ObjectDownloadsLog::DbType", "ObjectDownloadsLog::Type"));
    } else {
        QCOMPARE((table<Sources, KFile::Source>(stored.size())), stored);
        for (auto value : Sources::convertibleExternalValues())
            externals.append(int(value));
        for (auto value : Sources::convertibleInternalValues())
            internalSet.append(int(value));
        refusal = thrown([] { Sources::toInternalOrThrow(KFile::Source(3)); });
        QCOMPARE(
            refusal, "Invalid external enum value 3 " + Signature.arg("util::DbSource", "FileDownloadsLog::Source"));
    }
    // The converter must list exactly 0 to size - 1, in rising order, since the list comparison
    // also checks the order. For sources that is 0, 1, 2.
    QList<int> everyExternal;
    for (int value = 0; value < stored.size(); ++value)
        everyExternal.append(value);
    QCOMPARE(externals, everyExternal);
    QCOMPARE(internalSet, internals);
}

void TestPersistenceConversions::refusedValueThrowsUnlogged_data()
{
    // The number picks the call in the switch of the test; 5 is handled by its default branch.
    QTest::addColumn<int>("query");
    QTest::newRow("files by type") << 0;
    QTest::newRow("files by source") << 1;
    QTest::newRow("objects by type") << 2;
    QTest::newRow("objects by source") << 3;
    QTest::newRow("successful objects by type") << 4;
    QTest::newRow("successful objects by source") << 5;
}

void TestPersistenceConversions::refusedValueThrowsUnlogged()
{
    QFETCH(int, query);
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    bridge::persistence::FileDownloadsLog files(nullptr);
    bridge::persistence::ObjectDownloadsLog objects(nullptr);
    // Without the download tables any statement fails: a refusal that let one run would leave its Error lines.
    QSqlDatabase database;
    QVERIFY(bridge::persistence::util::currentDatabase(&database));
    for (char const *table : { "Connectivity_File_Download", "Connectivity_Object_Download" }) {
        QSqlQuery drop(database);
        QVERIFY2(
            drop.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table))), qPrintable(drop.lastError().text()));
    }
    // Created after the drops, so that it collects just the lines of the refused call.
    LogLineCatcher log;
    // Each call passes one value without a counterpart next to a valid one, such as type 12 with
    // Cloud, so the refusal can be put down to that one argument.
    QString const refusal = persistenceconversions::thrown([&] {
        switch (query) {
        case 0:
            files.getAllDownloadsForTypeAndSource(KFile::FileType(12), KFile::Source::Cloud);
            break;
        case 1:
            files.getAllDownloadsForTypeAndSource(KFile::FileType(0), KFile::Source(-1));
            break;
        case 2:
            objects.getAllDownloadsForTypeAndSource(KObject::Type(6), KFile::Source::Cloud);
            break;
        case 3:
            objects.getAllDownloadsForTypeAndSource(KObject::Type(0), KFile::Source(3));
            break;
        case 4:
            objects.getSuccessfulDownloadsForTypeAndStringIdAndSource(
                KObject::Type(-1), QStringLiteral("u"), KFile::Source::Local);
            break;
        default:
            objects.getSuccessfulDownloadsForTypeAndStringIdAndSource(
                KObject::Type(1), QStringLiteral("u"), KFile::Source(7));
        }
    });
    QVERIFY2(refusal.startsWith(QStringLiteral("Invalid external enum value ")), qPrintable(refusal));
    // Levels are compared by rank: lines below Warning are tolerated, Warning and anything higher
    // fails the test.
    for (LogLineCatcher::Line const &line : log.lines)
        QVERIFY2(line.level < LogLevel::Warning, qPrintable(line.message));
}

void TestPersistenceConversions::failedQueryIsReported()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    bridge::persistence::FileDownloadsLog files(nullptr);
    // The table still exists here, so this empty answer stands for "no rows".
    QVERIFY(files.getAllDownloadsForTypeAndSource(KFile::FileType(0), KFile::Source::Cloud).empty());
    QSqlDatabase database;
    QVERIFY(bridge::persistence::util::currentDatabase(&database));
    QSqlQuery drop(database);
    QVERIFY2(drop.exec(QStringLiteral("DROP TABLE Connectivity_File_Download")), qPrintable(drop.lastError().text()));
    LogLineCatcher log;
    // The answer stays empty, and the failure is told apart from "no rows" by its Error lines.
    QVERIFY(files.getAllDownloadsForTypeAndSource(KFile::FileType(0), KFile::Source::Cloud).empty());
    // The signature and the database's message may be in different Error lines, so they are joined
    // before the search.
    QStringList errors;
    for (LogLineCatcher::Line const &line : log.lines) {
        if (line.level == LogLevel::Error)
            errors.append(line.message);
    }
    QString const all = errors.join(QLatin1Char('\n'));
    QVERIFY2(all.contains(
                 QStringLiteral("SQL Query error for \"virtual kio::persistence::FileDownloadsLog::FileDownloadsMap "
                                "bridge::persistence::FileDownloadsLog::getAllDownloadsForTypeAndSource(")),
        qPrintable(all));
    // The type asked for is interface value 0, stored as 6, which is why the last check searches
    // for "= 6".
    QVERIFY2(all.contains(QStringLiteral("no such table: Connectivity_File_Download")), qPrintable(all));
    // The stored values travel as bound parameters, never inside the statement's text.
    QVERIFY2(all.contains(QStringLiteral("WHERE")) && !all.contains(QStringLiteral("= 6")), qPrintable(all));
}

QTEST_GUILESS_MAIN(TestPersistenceConversions)

#include "tst_persistenceconversions.moc"
