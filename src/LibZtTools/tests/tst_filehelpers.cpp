/*
 * Exercises small helpers of the library: file checks and syncing, text file reading, image
 * address validation, temperature conversion and scoped deletion of objects. Tests that touch the
 * disk work in a temporary directory that init() builds anew for each test and data row, with an
 * empty file, a folder and a link to the file. Failures of the sync functions are observed through
 * the messages that the log node emits.
 */
#include "Dimensions.h"
#include "FileReader.h"
#include "ImageValidator.h"
#include "Log.h"
#include "LogNode.h"
#include "QObjectDeleter.h"
#include "System.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <thread>
#include <vector>

class TestFileHelpers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void existence_data();
    void existence();
    void filenameAlreadyExists();
    void syncFileNeverCreatesMissingFile();
    void syncFileOpenFileAndFailure();
    void syncRefusedByStorage();
    void fileReader();
    void imageValidator_data();
    void imageValidator();
    void dimensionsSingleInstance();
    void celsiusToFahrenheit_data();
    void celsiusToFahrenheit();
    void objectDeleter();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Replacing the pointer destroys the previous QTemporaryDir, which removes its directory, so files
// made by one test do not reach the next.
void TestFileHelpers::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    QFile file(m_dir->filePath("file.txt"));
    // Opening for writing is what creates the empty file that the link below points to.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(QFile::link(m_dir->filePath("file.txt"), m_dir->filePath("link.txt")));
}

void TestFileHelpers::existence_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isFile");
    QTest::addColumn<bool>("isFolder");
    QTest::newRow("file") << "file.txt" << true << false;
    QTest::newRow("folder") << "folder" << false << true;
    QTest::newRow("link to file") << "link.txt" << true << false;
    QTest::newRow("missing") << "missing" << false << false;
    // A null name marks the row in which the helpers receive an empty path.
    QTest::newRow("empty path") << QString() << false << false;
}

void TestFileHelpers::existence()
{
    QFETCH(QString, name);
    QFETCH(bool, isFile);
    QFETCH(bool, isFolder);
    // Joining an empty name would give the temporary directory itself, which exists as a folder,
    // so the null name is passed on unjoined.
    QString const path = name.isNull() ? QString() : m_dir->filePath(name);
    QCOMPARE(System::fileExists(path), isFile);
    QCOMPARE(System::folderExists(path), isFolder);
}

void TestFileHelpers::filenameAlreadyExists()
{
    QVERIFY(System::filenameAlreadyExists("file.txt", m_dir->path()));
    // A folder of that name does not count; the entry has to be a file.
    QVERIFY(!System::filenameAlreadyExists("folder", m_dir->path()));
    // The name comes first and the folder second; swapped arguments find nothing.
    QVERIFY(!System::filenameAlreadyExists(m_dir->path(), "file.txt"));
}

void TestFileHelpers::syncFileNeverCreatesMissingFile()
{
    QString const path = m_dir->filePath("new.txt");
    // Opening a file for writing normally creates it, so the failed sync must also leave no new
    // file behind.
    QVERIFY(!System::syncFile(path));
    QVERIFY(!QFileInfo::exists(path));
}

void TestFileHelpers::syncFileOpenFileAndFailure()
{
    QFile open(m_dir->filePath("open.txt"));
    QVERIFY(open.open(QIODevice::WriteOnly));
    open.write("abc");
    QVERIFY(System::syncFile(open));
    QVERIFY(open.isOpen());
    // The size is read by name while the file is still open, so the three bytes count only if the
    // sync has pushed them out of the write buffer.
    QCOMPARE(QFileInfo(open.fileName()).size(), 3);

    QStringList messages;
    QList<LogLevel::Level> levels;
    auto connection = connect(LogNode::instance(), &LogNode::logged,
        [&](LogLevel::Level level, LogModules const &modules, QString const &message) {
            // A failed check here leaves the lambda, not the test function, so that message is not
            // recorded and the comparisons below fail too.
            QVERIFY(modules.contains(Log::Global));
            levels.append(level);
            messages.append(message);
        });
    QString const unreachable = m_dir->filePath("no/folder/file.txt");
    QVERIFY(!System::syncFile(unreachable));
    disconnect(connection);
    QVERIFY(!QFile::exists(unreachable));
    QCOMPARE(levels, QList<LogLevel::Level> { LogLevel::Error });
    // The message names the overload taking a QFile, although the call passed a path: the path
    // version relies on the other one for opening and reporting.
    QCOMPARE(messages,
        QStringList {
            QStringLiteral("bool System::syncFile(QFile&) : Failed to open file \"%1\" for sync ").arg(unreachable) });

    // Flushing operations do nothing on the desktop but must be callable.
    System::syncFileSystem();
    System::clearRAMmemory();
    System::FileSystemSyncer syncer;
}

void TestFileHelpers::syncRefusedByStorage()
{
    QString const refused = m_dir->filePath("file.txt");
    // The hook decides by name whether a sync succeeds, returning false for this one path.
    System::setSyncHook([&](QString const &name) { return name != refused; });
    // The guard clears the hook on any exit, including a failed QVERIFY. Left in place, it would
    // refer to a local that no longer exists and affect later tests.
    auto const restore = qScopeGuard([] { System::setSyncHook(nullptr); });
    QStringList messages;
    auto connection = connect(
        LogNode::instance(), &LogNode::logged, [&](LogLevel::Level level, LogModules const &, QString const &message) {
            if (level == LogLevel::Error)
                messages.append(message);
        });
    QVERIFY(!System::syncFile(refused));
    QFile open(refused);
    QVERIFY(open.open(QIODevice::WriteOnly));
    QVERIFY(!System::syncFile(open));
    // The link leads to the refused file but has another name, so it passes: the hook sees the
    // path as given, not the resolved target.
    QVERIFY(System::syncFile(m_dir->filePath("link.txt")));
    disconnect(connection);
    // One error for each of the two refused calls, by path and by open file; the link adds none.
    QCOMPARE(messages.size(), 2);
    QVERIFY(messages.first().contains(QStringLiteral("Failed to sync")));
}

void TestFileHelpers::fileReader()
{
    QFile file(m_dir->filePath("licence.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Licence \xc3\xa8\nline two\n");
    file.close();

    zttools::FileReader reader;
    // The two escaped bytes are one accented letter in UTF-8. Read in a single-byte encoding they
    // would become two characters and the comparison would fail.
    QCOMPARE(reader.fileContent(file.fileName()), QString::fromUtf8("Licence \xc3\xa8\nline two\n"));
    QCOMPARE(reader.fileContent(m_dir->filePath("missing.txt")), QString());
}

void TestFileHelpers::imageValidator_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QUrl>("expected");
    // This row needs the image to be built into the test's resources.
    QTest::newRow("existing resource") << "qrc:/images/logo.png" << QUrl("qrc:/images/logo.png");
    QTest::newRow("missing resource") << "qrc:/images/other.png" << QUrl();
    QTest::newRow("file address") << "file:/images/logo.png" << QUrl();
    QTest::newRow("resource path without scheme") << ":/images/logo.png" << QUrl();
    QTest::newRow("no dot after the first character") << "qrc:/images/logo" << QUrl();
    // QUrl itself turns the scheme into lower case while parsing, so this address is refused only
    // as long as the scheme is checked on the original text.
    QTest::newRow("upper-case scheme") << "QRC:/images/logo.png" << QUrl();
    QTest::newRow("empty") << "" << QUrl();
}

void TestFileHelpers::imageValidator()
{
    QFETCH(QString, address);
    QFETCH(QUrl, expected);
    ImageValidator validator;
    QCOMPARE(validator.validatedUrl(address), expected);
}

void TestFileHelpers::celsiusToFahrenheit_data()
{
    QTest::addColumn<double>("celsius");
    QTest::addColumn<double>("fahrenheit");
    // Results are rounded to one decimal: 0.05 * 1.8 + 32 = 32.09 becomes 32.1, and 36.6 gives
    // 97.88, which becomes 97.9.
    QTest::newRow("0.05") << 0.05 << 32.1;
    QTest::newRow("body") << 36.6 << 97.9;
    QTest::newRow("-40") << -40.0 << -40.0;
    QTest::newRow("boiling") << 100.0 << 212.0;
    // The exact result is -4.0. Rounding by adding one half to the tenths and truncating would
    // turn -40 into -39.5 and then -39, giving -3.9.
    QTest::newRow("negative rounding") << -20.0 << -4.0;
}

void TestFileHelpers::celsiusToFahrenheit()
{
    QFETCH(double, celsius);
    QFETCH(double, fahrenheit);
    QCOMPARE(zttools::Dimensions::get()->celsiusToFahrenheit(celsius), fahrenheit);
}

void TestFileHelpers::dimensionsSingleInstance()
{
    // First calls from several threads at once agree on one instance.
    std::vector<zttools::Dimensions *> seen(8, nullptr);
    std::vector<std::thread> threads;
    // The vector has its full size before the threads start, and each thread writes to its own
    // slot, so no lock is needed. The slots are read after all threads are joined.
    for (auto &slot : seen)
        threads.emplace_back([&slot] { slot = zttools::Dimensions::get(); });
    for (auto &thread : threads)
        thread.join();
    for (zttools::Dimensions *instance : seen)
        QCOMPARE(instance, zttools::Dimensions::get());
    // Without a parent, no other QObject can delete the shared instance along with its children.
    QVERIFY(zttools::Dimensions::get()->parent() == nullptr);
}

void TestFileHelpers::objectDeleter()
{
    QPointer<QObject> atOnce = new QObject;
    QPointer<QObject> later = new QObject;
    {
        // The flag chooses between deleting at the end of the scope and deferring to the event
        // loop. A null object is accepted.
        QObjectDeleter deleteNow(atOnce, false);
        QObjectDeleter deleteLater(later, true);
        QObjectDeleter nothing(nullptr, false);
    }
    QVERIFY(atOnce.isNull());
    // The deferred object is still alive because no events have been processed since the scope
    // ended; the QTRY_VERIFY below runs the event loop, which deletes it.
    QVERIFY(!later.isNull());
    QTRY_VERIFY(later.isNull());
}

QTEST_GUILESS_MAIN(TestFileHelpers)
#include "tst_filehelpers.moc"
