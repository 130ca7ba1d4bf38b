/*
 * Runs the picture export from start to final state and checks the files on the stick, the log
 * lines and the reported states, counts and indexes. init() gives each case an empty export
 * folder, no stored pictures and no resources; the case then adds the sources it needs.
 * runToTheEnd() waits on this thread while a worker writes on another, and judgedFiles() reads the
 * result back. Problems met inside those two helpers gather in m_judgement, which cleanup() turns
 * into a failure.
 */
#include "ActiveConfigurationFixture.h"
#include "FileSystemFixture.h"
#include "LogCatcher.h"
#include "TestCoreSettings.h"

#include "DatabaseImageProviderModel.h"
#include "LogLevel.h"
#include "Path.h"
#include "System.h"
#include "filesystemutility/FileSystemUtility.h"
#include "tavlo/ImageToExport.h"
#include "tavlo/TavloImagesExport.h"
#include "tavlo/Worker.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using tavlo::TavloImagesExport;

namespace {

// The display sizes of the shipped machine.
class ShippedDisplaySettings : public TestCoreSettings
{
public:
    // The box for image types without a case of their own below. The sizes expected in
    // filePictures_data() are worked out from this box and the three others, so changing one means
    // working out that table again.
    QSize maxImageSize() const override { return QSize(322, 198); }
    QSize maxImageSize(DatabaseImageProviderModel::ImageType type) const override
    {
        switch (type) {
        case DatabaseImageProviderModel::ErogationImage:
            return QSize(730, 398);
        case DatabaseImageProviderModel::NutritionalImage:
            return QSize(600, 600);
        case DatabaseImageProviderModel::CategoryImage:
            return QSize(489, 626);
        default:
            return maxImageSize();
        }
    }
};

// A picture of its own colours per seed, so no two pictures of a test share their bytes.
QByteArray pictureBytes(int width, int height, QByteArray const &format, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Red runs with x, green with y, and blue is flat. The top left pixel is (37, 91, 53) for seed
    // 1 and (74, 182, 106) for seed 2.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x + seed * 37) % 256, (y + seed * 91) % 256, (seed * 53) % 256));
    }
    QByteArray bytes;
    // The buffer writes straight into bytes. A format that Qt cannot write leaves the array empty,
    // which filePictures() checks for.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format.constData());
    return bytes;
}

QString sizeText(QSize const &size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

// A file as found on the stick after a run: its name without the folder, and its content read
// back.
struct ExportedFile
{
    QString name;
    QByteArray bytes;
};

// What failingPicture() prepares before the run. The first three spoil a source picture; the last
// two put a folder where the export wants to write a file.
enum class Fault
{
    TextNamedLikeAPicture,
    TruncatedLargePicture,
    TruncatedSmallPicture,
    DatabaseDestinationIsAFolder,
    ResourceDestinationIsAFolder
};

// A run whose pictures are written but do not all reach the stick, or whose stored pictures cannot be read.
enum class Unfinished
{
    // The first two refuse the sync of a single file through the hook of System; the third renames
    // a table that the export has to read.
    DatabasePictureNotFlushed,
    StickNotSynced,
    StoredPicturesNotRead
};

// Three ways to leave the run without a folder to write to: nothing mounted, a mount point that
// does not exist, and a plain file in the folder's place.
enum class NoFolder
{
    NoStick,
    StickFolderGone,
    ExportFolderIsAFile
};

} // namespace

// The enums travel through QVariant in addColumn() and QFETCH, which needs these declarations.
// They specialise a template of the global namespace and so have to stand outside the unnamed one,
// ahead of the first use.
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(NoFolder)
Q_DECLARE_METATYPE(Unfinished)

// The Tavlo picture export on its thread: the image folder of a temporary path table, the pictures of a real
// configuration-group file read by the real loader, the category-selection resources of this test, a temporary
// stick announced by "mount", and sha256sum judging the written names.
class TestTavloImagesExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void noPicturesAtAll();
    void filePictures_data();
    void filePictures();
    void databasePictures_data();
    void databasePictures();
    void resourcePictures();
    void wholeRunInOrder();
    void failingPicture_data();
    void failingPicture();
    void unfinishedRun_data();
    void unfinishedRun();
    void cancel_data();
    void cancel();
    void startWhileRunningIsRefused();
    void restartFromTheFinalState();
    void secondRunRewritesTheSameNames();
    void noUsableFolder_data();
    void noUsableFolder();
    void destroyedDuringARun();

private:
    // Must name the same folder that the export derives from the mounted stick, or the tests would
    // look in the wrong place.
    QString exportFolder() const { return m_stick.path() + QStringLiteral("/tavlo-pictures"); }
    void mountStick(QString const &folder);
    void setResources(bool registered);
    // Writes a picture below the image folder and answers its bytes.
    QByteArray writePicture(QString const &name, int width, int height, QByteArray const &format, int seed);
    // Stores the given values (null: SQL NULL) as the pictures of the products and of the categories.
    void storePictures(QList<QByteArray> const &products, QList<QByteArray> const &categories);
    // One run to its final state.
    TavloImagesExport::State runToTheEnd(TavloImagesExport &exporter);
    // The files of the export folder, sorted; checks every name against sha256sum of the file's bytes.
    QList<ExportedFile> judgedFiles();
    static QByteArray resource(QString const &name);

    std::unique_ptr<ActiveConfigurationFixture> m_fixture;
    std::unique_ptr<LogCatcher> m_log;
    // One folder serves as the stick for all cases of the test object, which is why init() and
    // cleanup() both clear the export folder.
    QTemporaryDir m_stick;
    // The names in the system's temporary folder before the run. Whatever is there later and not
    // in this list is taken to come from the run.
    QStringList m_temporaryEntries;
    // What sha256sum found wrong with the written names.
    QStringList m_judgement;
};

void TestTavloImagesExport::init()
{
    m_fixture = std::make_unique<ActiveConfigurationFixture>(
        CoreEnvironmentOptions(), std::make_unique<ShippedDisplaySettings>());
    // QVERIFY leaves init() on failure, so the lines below can use the environment without testing
    // it again.
    QVERIFY(m_fixture->isReady());
    QVERIFY(m_fixture->environment()->fileSystemUtility());
    QVERIFY(m_stick.isValid());
    m_judgement.clear();
    // Both removals are needed: the path may hold a plain file, as noUsableFolder() creates, or a
    // folder from an earlier run. Each call leaves the other kind alone.
    QFile::remove(exportFolder());
    QDir(exportFolder()).removeRecursively();
    QDir().mkpath(path->imagesFolderPath());
    mountStick(m_stick.path());
    // No database pictures unless a test stores some.
    m_fixture->activate(nullptr);
    // Resources linked into the program register themselves at its start. Left in, they would add
    // two pictures to the count of each run that does not ask for them.
    setResources(false);
    // Created after the setup, so the counts of log lines in the tests do not include lines logged
    // by the setup.
    m_log = std::make_unique<LogCatcher>();
    // Taken last, so that temporary folders which the setup itself made, such as the stick, are
    // already in the list.
    m_temporaryEntries = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

void TestTavloImagesExport::cleanup()
{
    // The helpers that return values cannot use QVERIFY, which expands to a plain return; what
    // they noted is reported here, one problem per line.
    QVERIFY2(m_judgement.isEmpty(), qPrintable(m_judgement.join(QLatin1Char('\n'))));
    // The runs leave nothing in the system's temporary folder.
    QCOMPARE(
        QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), m_temporaryEntries);
    // Undone in the reverse order of init(): the log, the resources, then the environment.
    m_log.reset();
    setResources(true);
    m_fixture.reset();
    QDir(exportFolder()).removeRecursively();
}

void TestTavloImagesExport::mountStick(QString const &folder)
{
    // The order matters: updateUsbPath() has to find the new mount output already in place.
    // Calling this again within a test moves the stick, as noUsableFolder() does.
    m_fixture->core().system()->setOutput(
        QStringLiteral("mount -t vfat"), FileSystemFixture::mountLine(QStringLiteral("/dev/sdb1"), folder));
    m_fixture->environment()->fileSystemUtility()->updateUsbPath();
}

void TestTavloImagesExport::setResources(bool registered)
{
    // The macros take the base name of the resource file and declare a function for it, which does
    // not work inside a namespace. Here, in a member of a global class, it does.
    if (registered)
        Q_INIT_RESOURCE(tavloimages);
    else
        Q_CLEANUP_RESOURCE(tavloimages);
}

QByteArray TestTavloImagesExport::writePicture(
    QString const &name, int width, int height, QByteArray const &format, int seed)
{
    // The name is joined to the folder without a separator, so the folder path has to end in one.
    // The name may hold sub-folders, such as deep/er/b.jpg. An empty answer means the file was not
    // written.
    QByteArray const bytes = pictureBytes(width, height, format, seed);
    if (!FileSystemFixture::writeFile(path->imagesFolderPath() + name, bytes))
        return QByteArray();
    return bytes;
}

void TestTavloImagesExport::storePictures(QList<QByteArray> const &products, QList<QByteArray> const &categories)
{
    // A null array becomes SQL NULL, while an empty one becomes an empty text, so a test can store
    // either. The values are base64 text, which has no quotes to escape.
    auto value = [](QList<QByteArray> const &values, int index) {
        if (values.at(index).isNull())
            return QStringLiteral("NULL");
        return QStringLiteral("'%1'").arg(QString::fromLatin1(values.at(index)));
    };
    // Replaces the activation without a configuration from init(); without it there would be no
    // database to fill.
    m_fixture->activate(m_fixture->configuration());
    // Rows of other tables may still refer to the products and categories deleted below; enforced
    // foreign keys could refuse the deletion.
    QStringList statements { QStringLiteral("PRAGMA foreign_keys = OFF") };
    QStringList const productIds = m_fixture->rows(QStringLiteral("SELECT id_product FROM Product ORDER BY rowid"));
    // Rows beyond the values are taken out.
    for (int i = 0; i < productIds.size(); ++i) {
        // The outer arg() fills the lowest placeholder left. In the UPDATE text %1 is already
        // replaced by the value, so the id goes to %2; in the DELETE text it goes to %1. Base64
        // has no percent sign, so a value cannot bring in a placeholder of its own.
        statements << (i < products.size()
                ? QStringLiteral("UPDATE Product SET source = %1 WHERE id_product = %2").arg(value(products, i))
                : QStringLiteral("DELETE FROM Product WHERE id_product = %1"))
                          .arg(productIds.at(i));
    }
    QStringList const categoryIds
        = m_fixture->rows(QStringLiteral("SELECT product_category_id FROM Product_Category ORDER BY rowid"));
    for (int i = 0; i < categoryIds.size(); ++i) {
        statements << (i < categories.size()
                ? QStringLiteral("UPDATE Product_Category SET image = %1 WHERE product_category_id = %2")
                      .arg(value(categories, i))
                : QStringLiteral("DELETE FROM Product_Category WHERE product_category_id = %1"))
                          .arg(categoryIds.at(i));
    }
    // The loops run over the rows, so a value beyond the last row would be dropped without a word.
    // Too long a list fails here, before the database is changed.
    QVERIFY(products.size() <= productIds.size() && categories.size() <= categoryIds.size());
    QVERIFY(m_fixture->run(statements));
}

TavloImagesExport::State TestTavloImagesExport::runToTheEnd(TavloImagesExport &exporter)
{
    // When the start answers false there is no run to wait for, and the state is returned as it
    // stands.
    if (!exporter.startExport())
        return exporter.state();
    // qWaitFor() turns the event loop while it polls, so signals queued from the export thread are
    // delivered to objects of this one. After 30 seconds it gives up and the run is noted as not
    // ended.
    bool const ended = QTest::qWaitFor([&] { return exporter.state() != TavloImagesExport::Running; }, 30000);
    if (!ended)
        m_judgement << QStringLiteral("the run did not end");
    // The last lines of the export thread.
    QCoreApplication::processEvents();
    return exporter.state();
}

QList<ExportedFile> TestTavloImagesExport::judgedFiles()
{
    QList<ExportedFile> files;
    QStringList const names = QDir(exportFolder()).entryList(QDir::Files, QDir::Name);
    // Without file arguments sha256sum would read its standard input and the wait below would have
    // no end.
    if (names.isEmpty())
        return files;
    QProcess judge;
    judge.setWorkingDirectory(exportFolder());
    // The double dash ends the options, so a name beginning with a dash would still be read as a
    // file.
    judge.start(QStringLiteral("sha256sum"), QStringList { QStringLiteral("--") } + names);
    if (!judge.waitForFinished(-1) || judge.exitCode() != 0) {
        m_judgement << QStringLiteral("sha256sum failed");
        return files;
    }
    QStringList const lines
        = QString::fromLocal8Bit(judge.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() != names.size())
        m_judgement << QStringLiteral("sha256sum answered for %1 of %2 files").arg(lines.size()).arg(names.size());
    for (QString const &line : lines) {
        // A line is the digest, two characters of separator and mode, then the name; skipping the
        // digest's length plus two leaves the name alone.
        QString const digest = line.section(QLatin1Char(' '), 0, 0);
        QString const name = line.mid(digest.size() + 2);
        // The rule for names: the first 12 hex digits of the content's SHA-256, a dot and the
        // suffix. The suffix is taken from the name itself, so this judges the stem; the tests
        // check the suffix where it matters.
        if (name != digest.left(12) + QLatin1Char('.') + QFileInfo(name).suffix())
            m_judgement << QStringLiteral("name not made of the digest: ") + line;
        files.append({ name, FileSystemFixture::readFile(exportFolder() + QLatin1Char('/') + name) });
    }
    return files;
}

QByteArray TestTavloImagesExport::resource(QString const &name)
{
    // The macro has to expand to a string literal, because it is joined with the text behind it at
    // compile time. The answer is the source file on disk, against which the exported resource is
    // compared.
    return FileSystemFixture::readFile(QStringLiteral(ZT_TEST_DATA_DIR "/tavlo/") + name);
}

namespace {

QStringList names(QList<ExportedFile> const &files)
{
    QStringList list;
    for (ExportedFile const &file : files)
        list << file.name;
    return list;
}

// Sorted by content, so lists compare equal whatever the files are called. Doubles are kept, so
// one file too many shows as well as one missing.
QList<QByteArray> contents(QList<ExportedFile> const &files)
{
    QList<QByteArray> list;
    for (ExportedFile const &file : files)
        list << file.bytes;
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

void TestTavloImagesExport::noPicturesAtAll()
{
    TavloImagesExport exporter;
    QSignalSpy states(&exporter, &TavloImagesExport::stateChanged);
    QCOMPARE(exporter.state(), TavloImagesExport::Idle);
    QCOMPARE(runToTheEnd(exporter), TavloImagesExport::Success);
    // One change to Running and one to Success; a run without pictures passes through the same
    // states as any other.
    QCOMPARE(states.count(), 2);
    QCOMPARE(exporter.imagesCount(), 0);
    QCOMPARE(exporter.currentImageIndex(), 0);
    // The folder is made even when there is nothing to put into it.
    QVERIFY(QFileInfo(exportFolder()).isDir());
    QVERIFY(judgedFiles().isEmpty());
    QVERIFY(m_log->contains(QStringLiteral("Exporting 0 tavlo images to \"%1\"").arg(exportFolder()), LogLevel::Info));
    QVERIFY(m_log->contains(QStringLiteral("Done, success: true"), LogLevel::Info));
}

void TestTavloImagesExport::filePictures_data()
{
    // Files below the image folder: name, width, height, format; the sizes of the shrunk copies expected.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("shrunk");

    // 800x600 is fitted into each of the four boxes with its shape kept and fractions cut. The box
    // 322x198 gives 800 * 198 / 600 = 264 by 198; the box 489x626 gives 489 by 600 * 489 / 800 =
    // 366.75, so 366.
    QTest::newRow("larger than every display size")
        << QStringList { "big.png:800x600:PNG" } << QStringList { "264x198", "489x366", "530x398", "600x450" };
    QTest::newRow("smaller than every display size") << QStringList { "small.png:300x150:PNG" } << QStringList();
    QTest::newRow("a JPEG in a sub-folder") << QStringList { "defaultImages/photo.jpg:700x500:JPG" }
                                            << QStringList { "277x198", "489x349", "557x398", "600x428" };
    QTest::newRow("upper-case suffix") << QStringList { "TALL.PNG:400x700:PNG" }
                                       << QStringList { "113x198", "227x398", "342x600", "357x626" };
    // 489x398 just fits the width of 489x626 and the height of 730x398, and being equal asks for
    // no copy. Only 322x198 is too small: 489 * 198 / 398 gives 243.
    QTest::newRow("as large as a size in one direction only")
        << QStringList { "wide.png:489x398:PNG" } << QStringList { "243x198" };
    // The BMP is a real picture and the text file is none; neither suffix is picked up, so the run
    // counts no pictures.
    QTest::newRow("other files are no pictures")
        << QStringList { "icon.bmp:50x50:BMP", "notes.txt:0x0:" } << QStringList();
    // a.png is too wide for the box of 322 only, and c.png too high for the one of 198 only: 250
    // becomes 198 and 200 becomes 158. b.jpg fits everywhere and is only copied.
    QTest::newRow("several files") << QStringList { "a.png:330x100:PNG", "deep/er/b.jpg:100x100:JPG",
        "c.png:200x250:PNG" } << QStringList { "322x97", "158x198" };
}

void TestTavloImagesExport::filePictures()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, shrunk);

    QList<QByteArray> originals;
    int seed = 1;
    for (QString const &file : files) {
        // An entry such as big.png:800x600:PNG splits into name, size and format. An empty format
        // stands for plain text, written further down instead of a picture.
        QStringList const parts = file.split(QLatin1Char(':'));
        QStringList const size = parts.at(1).split(QLatin1Char('x'));
        QByteArray const bytes = parts.at(2).isEmpty()
            ? QByteArray("not a picture")
            : writePicture(parts.at(0), size.at(0).toInt(), size.at(1).toInt(), parts.at(2).toLatin1(), seed++);
        if (parts.at(2).isEmpty())
            QVERIFY(FileSystemFixture::writeFile(path->imagesFolderPath() + parts.at(0), bytes));
        QVERIFY(!bytes.isEmpty());
        if (parts.at(2) == QLatin1String("PNG") || parts.at(2) == QLatin1String("JPG"))
            originals << bytes;
    }

    // The private folder of the run, seen from the export thread after the first picture.
    QStringList privateFolders;
    TavloImagesExport exporter;
    // A functor connected without a receiver object runs in the emitting thread. So the look at
    // the temporary folder happens on the export thread while the run is still under way, and the
    // list is read here only after the run has ended.
    connect(exporter.worker(), &tavlo::Worker::currentImageIndexChanged, [&](int index) {
        if (index != 1)
            return;
        for (QFileInfo const &entry : QDir(QDir::tempPath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (!m_temporaryEntries.contains(entry.fileName())) {
                // A single permission bit for group or others is enough to call the folder shared.
                QFileDevice::Permissions const others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
                privateFolders << ((entry.permissions() & others) ? QStringLiteral("shared")
                                                                  : QStringLiteral("private"));
            }
        }
    });
    QCOMPARE(runToTheEnd(exporter), TavloImagesExport::Success);
    QCOMPARE(exporter.imagesCount(), originals.size());
    QCOMPARE(exporter.currentImageIndex(), originals.size());
    // Exactly one new folder, and closed to others. Without pictures index 1 is not reported and
    // nothing was recorded, hence the condition.
    if (!originals.isEmpty())
        QCOMPARE(privateFolders, QStringList { QStringLiteral("private") });

    QList<ExportedFile> const exported = judgedFiles();
    // Every written file keeps the suffix of a picture of the folder.
    QSet<QString> suffixes;
    // Suffixes keep their case here, so copies made from TALL.PNG must end in PNG, not png.
    for (QString const &file : files)
        suffixes.insert(QFileInfo(file.section(QLatin1Char(':'), 0, 0)).suffix());
    QStringList sizes;
    QList<QByteArray> copies;
    for (ExportedFile const &file : exported) {
        QVERIFY2(suffixes.contains(QFileInfo(file.name).suffix()), qPrintable(file.name));
        // Files that equal an original byte for byte are the plain copies. The rest must be shrunk
        // ones, so they have to decode and are compared by size.
        if (originals.contains(file.bytes)) {
            copies << file.bytes;
            continue;
        }
        QImage const image = QImage::fromData(file.bytes);
        QVERIFY2(!image.isNull(), qPrintable(file.name));
        sizes << sizeText(image.size());
    }
    std::sort(copies.begin(), copies.end());
    std::sort(originals.begin(), originals.end());
    QCOMPARE(copies, originals);
    sizes.sort();
    shrunk.sort();
    QCOMPARE(sizes, shrunk);
}

void TestTavloImagesExport::databasePictures_data()
{
    QTest::addColumn<QList<QByteArray>>("products");
    QTest::addColumn<QList<QByteArray>>("categories");
    // Decoded contents of the expected files, and the number of pictures of the run.
    QTest::addColumn<QList<QByteArray>>("expected");
    // The count may exceed the number of files. In the first row the products give 4 pictures
    // (png, the empty one, jpeg, other) and the categories 2 (png, category), 6 in all; png is
    // written twice under the same name, which leaves 5 files.
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("configured");

    QByteArray const png = pictureBytes(6, 4, "PNG", 1);
    QByteArray const other = pictureBytes(5, 5, "PNG", 2);
    QByteArray const jpeg = pictureBytes(8, 8, "JPG", 3);
    QByteArray const category = pictureBytes(3, 7, "PNG", 4);

    // Within one column each value counts once; a value of the other column is taken again; empty and NULL
    // values are the same empty picture.
    QTest::newRow("stored pictures") << QList<QByteArray> { png.toBase64(), png.toBase64(), QByteArray(""),
        QByteArray(), jpeg.toBase64(), other.toBase64() }
                                     << QList<QByteArray> { png.toBase64(), category.toBase64(), category.toBase64() }
                                     << QList<QByteArray> { png, QByteArray(), jpeg, other, category } << 6 << true;
    // Empty lists delete all products and categories, so there is a database but nothing in it to
    // export. The next row has no active configuration at all.
    QTest::newRow("no rows") << QList<QByteArray>() << QList<QByteArray>() << QList<QByteArray>() << 0 << true;
    QTest::newRow("no configuration") << QList<QByteArray>() << QList<QByteArray>() << QList<QByteArray>() << 0
                                      << false;
}

void TestTavloImagesExport::databasePictures()
{
    QFETCH(QList<QByteArray>, products);
    QFETCH(QList<QByteArray>, categories);
    QFETCH(QList<QByteArray>, expected);
    QFETCH(int, count);
    QFETCH(bool, configured);

    if (configured)
        storePictures(products, categories);

    TavloImagesExport exporter;
    QCOMPARE(runToTheEnd(exporter), TavloImagesExport::Success);
    QCOMPARE(exporter.imagesCount(), count);
    QList<ExportedFile> const exported = judgedFiles();
    // Stored pictures get the suffix png whatever they hold, the JPEG of the first row included.
    for (ExportedFile const &file : exported)
        QVERIFY2(file.name.endsWith(QStringLiteral(".png")), qPrintable(file.name));
    std::sort(expected.begin(), expected.end());
    QCOMPARE(contents(exported), expected);
    // The name that goes with the SHA-256 of no bytes: the empty picture is written as a file of
    // its own, not skipped.
    if (!expected.isEmpty())
        QVERIFY(names(exported).contains(QStringLiteral("e3b0c44298fc.png")));
}

void TestTavloImagesExport::resourcePictures()
{
    setResources(true);
    TavloImagesExport exporter;
    QCOMPARE(runToTheEnd(exporter), TavloImagesExport::Success);
    QCOMPARE(exporter.imagesCount(), 2);
    QList<ExportedFile> const exported = judgedFiles();
    QCOMPARE(exported.size(), 2);
    // Read from the source files, so equality below shows that the export neither re-encodes the
    // resources nor adds to them.
    QByteArray const png = resource(QStringLiteral("hot.png"));
    QByteArray const jpeg = resource(QStringLiteral("cold.jpg"));
    for (ExportedFile const &file : exported) {
        QByteArray const &expected = file.name.endsWith(QStringLiteral(".jpg")) ? jpeg : png;
        QCOMPARE(file.bytes, expected);
    }
    // The loop above would accept the same picture twice; comparing both lists as a whole makes
    // sure that each is there once.
    QList<QByteArray> expected { png, jpeg };
    std::sort(expected.begin(), expected.end());
    QCOMPARE(contents(exported), expected);
    QCOMPARE(names(exported).filter(QStringLiteral(".jpg")).size(), 1);
}

void TestTavloImagesExport::wholeRunInOrder()
{
    setResources(true);
    // 100x80 fits all four boxes and gives one file. 900x300 is too wide for each of them and
    // gives five: itself and copies 322, 489, 600 and 730 wide.
    writePicture(QStringLiteral("small.png"), 100, 80, "PNG", 1);
    writePicture(QStringLiteral("big.png"), 900, 300, "PNG", 2);
    QByteArray const stored = pictureBytes(4, 4, "PNG", 3);
    // The same picture in both tables counts as two pictures but leads to one name.
    storePictures({ stored.toBase64() }, { stored.toBase64() });

    TavloImagesExport exporter;
    QStringList events;
    // States are noted as numbers; the list expected below relies on Running being 1 and Success
    // being 2.
    connect(&exporter, &TavloImagesExport::stateChanged,
        [&] { events << QStringLiteral("state %1").arg(exporter.state()); });
    connect(&exporter, &TavloImagesExport::imagesCountChanged,
        [&] { events << QStringLiteral("count %1").arg(exporter.imagesCount()); });
    connect(&exporter, &TavloImagesExport::currentImageIndexChanged,
        [&] { events << QStringLiteral("index %1").arg(exporter.currentImageIndex()); });
    // Files, then database, then resources: the kind of each picture as the export thread meets it.
    QStringList order;
    int lastFiles = 0;
    // Runs on the export thread. An index is reported when that many pictures are done, so the
    // growth in files since the last report is what the latest picture wrote. Index 0 comes before
    // the first picture and only sets the starting number.
    connect(exporter.worker(), &tavlo::Worker::currentImageIndexChanged, [&](int index) {
        int const files = QDir(exportFolder()).entryList(QDir::Files).size();
        if (index > 0)
            order << QString::number(files - lastFiles);
        lastFiles = files;
    });
    // No index 0 is expected among the events, because the exporter already stands at 0 and
    // signals changes only. In secondRunRewritesTheSameNames() the same reset does show.
    QCOMPARE(runToTheEnd(exporter), TavloImagesExport::Success);
    // 2 files, 2 database pictures of one content (one file), 2 resources.
    QCOMPARE(events,
        (QStringList {
            "state 1", "count 6", "index 1", "index 2", "index 3", "index 4", "index 5", "index 6", "state 2" }));
    // The small file alone, the big one with its four shrunk copies (in either order), one database file, the
    // same name again, then one file per resource.
    QStringList filesOrder = order.mid(0, 2);
    filesOrder.sort();
    QCOMPARE(filesOrder, (QStringList { "1", "5" }));
    QCOMPARE(order.mid(2), (QStringList { "1", "0", "1", "1" }));
    // 1 + 5 for the file pictures, 1 + 0 for the stored ones and 1 + 1 for the resources.
    QCOMPARE(judgedFiles().size(), 9);
    QVERIFY(m_log->contains(QStringLiteral("Exporting 6 tavlo images to"), LogLevel::Info));
}

void TestTavloImagesExport::failingPicture_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("line");
    // Pictures done before the failing one, and the files left.
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("files");

    // The text file is copied before it fails to decode.
    QTest::newRow("text named like a picture")
        << Fault::TextNamedLikeAPicture << "Failed loading image from data, src image" << 0 << 1;
    // A readable header over cut-off lines, above the display sizes (only shrunk copies are decoded) and within
    // them (nothing to shrink).
    QTest::newRow("cut-off picture to shrink")
        << Fault::TruncatedLargePicture << "Failed loading image from data, src image" << 0 << 1;
    QTest::newRow("cut-off picture within the sizes")
        << Fault::TruncatedSmallPicture << "Failed loading image from data, src image" << 0 << 1;
    // The good file picture stays; the resources after the failing database picture are not written.
    QTest::newRow("database picture cannot be written")
        << Fault::DatabaseDestinationIsAFolder << "Failed opening output file" << 1 << 1;
    QTest::newRow("resource picture cannot be copied")
        << Fault::ResourceDestinationIsAFolder << "Failed copying" << 2 << 2;
}

void TestTavloImagesExport::failingPicture()
{
    QFETCH(Fault, fault);
    QFETCH(QString, line);
    QFETCH(int, done);
    QFETCH(int, files);

    QByteArray const stored = pictureBytes(4, 4, "PNG", 3);
    QString blocked;
    switch (fault) {
    case Fault::TextNamedLikeAPicture:
        QVERIFY(FileSystemFixture::writeFile(path->imagesFolderPath() + QStringLiteral("notes.png"), "some notes"));
        // A good stored picture comes after the bad file. That it is missing from the stick in the
        // end shows that the run stops at the first failure.
        storePictures({ stored.toBase64() }, {});
        break;
    case Fault::TruncatedLargePicture:
    case Fault::TruncatedSmallPicture: {
        QByteArray const picture = fault == Fault::TruncatedLargePicture ? pictureBytes(800, 600, "PNG", 2)
                                                                         : pictureBytes(300, 150, "PNG", 2);
        // Half of the bytes still hold the PNG header with the size but not all of the picture
        // lines.
        QByteArray cut = picture.left(picture.size() / 2);
        QBuffer header(&cut);
        // Makes sure that the size can still be read, so the failure tested is the one of decoding
        // and not of finding out the size.
        QVERIFY(QImageReader(&header).size().isValid());
        QVERIFY(FileSystemFixture::writeFile(path->imagesFolderPath() + QStringLiteral("cut.png"), cut));
        storePictures({ stored.toBase64() }, {});
        break;
    }
    case Fault::DatabaseDestinationIsAFolder:
        writePicture(QStringLiteral("small.png"), 100, 80, "PNG", 1);
        storePictures({ stored.toBase64() }, {});
        setResources(true);
        // The name comes from the decoded bytes, not from the base64 text in the database, since
        // those are what is written.
        blocked = tavlo::ImageToExport::computeDstFileName(exportFolder(), stored, QStringLiteral("png"));
        break;
    case Fault::ResourceDestinationIsAFolder:
        storePictures({ stored.toBase64() }, {});
        setResources(true);
        blocked = tavlo::ImageToExport::computeDstFileName(exportFolder(), resource("cold.jpg"), QStringLiteral("jpg"));
        writePicture(QStringLiteral("small.png"), 100, 80, "PNG", 1);
        break;
    }
    // The folder gets a folder inside it, so it cannot be cleared away like an empty one. This
    // also creates the export folder ahead of the run, which must cope with that.
    if (!blocked.isEmpty())
        QVERIFY(QDir().mkpath(blocked + QStringLiteral("/inside")));

    TavloImagesExport exporter;
    QCOMPARE(runToTheEnd(exporter), TavloImagesExport::Failed);
    QVERIFY(m_log->contains(line, LogLevel::Warning));
    QVERIFY(m_log->contains(QStringLiteral("Done, success: false"), LogLevel::Info));
    // The pictures done and the failing one were all counted before the work began.
    QVERIFY(exporter.imagesCount() >= done + 1);
    if (fault == Fault::ResourceDestinationIsAFolder) {
        // The resources come in the walk's order: the JPEG may be the first or the second of them.
        QVERIFY(exporter.currentImageIndex() == done || exporter.currentImageIndex() == done + 1);
        // File and stored picture make 2. If the JPEG comes first the index stays at 2, otherwise
        // the PNG is written and it is 3; each picture done left one file, and the blocking folder
        // is not listed as a file.
        QVERIFY(judgedFiles().size() == exporter.currentImageIndex());
    } else {
        // The index counts finished pictures only. A cut-off file picture has already been copied
        // when it fails, which gives index 0 but one file.
        QCOMPARE(exporter.currentImageIndex(), done);
        QCOMPARE(judgedFiles().size(), files);
    }
}

void TestTavloImagesExport::unfinishedRun_data()
{
    QTest::addColumn<Unfinished>("fault");
    QTest::addColumn<QString>("line");
    // Pictures counted and done, and the files left.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("files");

    // The file picture is written, the database picture's bytes do not reach the stick.
    QTest::newRow("database picture not flushed")
        << Unfinished::DatabasePictureNotFlushed << "Failed writing to" << 2 << 1 << 2;
    // Every picture written, one of them not synced at the end.
    QTest::newRow("stick not synced") << Unfinished::StickNotSynced << "Failed syncing" << 2 << 2 << 2;
    // Nothing goes to the stick without the stored pictures.
    QTest::newRow("stored pictures not read")
        << Unfinished::StoredPicturesNotRead << "Failed reading the stored pictures" << 0 << 0 << 0;
}

void TestTavloImagesExport::unfinishedRun()
{
    QFETCH(Unfinished, fault);
    QFETCH(QString, line);
    QFETCH(int, count);
    QFETCH(int, done);
    QFETCH(int, files);

    QByteArray const file = writePicture(QStringLiteral("small.png"), 100, 80, "PNG", 1);
    QByteArray const stored = pictureBytes(4, 4, "PNG", 3);
    storePictures({ stored.toBase64() }, {});
    QString refused;
    switch (fault) {
    case Unfinished::DatabasePictureNotFlushed:
        refused = tavlo::ImageToExport::computeDstFileName(exportFolder(), stored, QStringLiteral("png"));
        break;
    case Unfinished::StickNotSynced:
        refused = tavlo::ImageToExport::computeDstFileName(exportFolder(), file, QStringLiteral("png"));
        break;
    case Unfinished::StoredPicturesNotRead:
        // Takes away the table of the categories, so that reading the stored pictures fails before
        // anything is counted.
        QVERIFY(m_fixture->run({ QStringLiteral("ALTER TABLE Product_Category RENAME TO Product_Category_gone") }));
        break;
    }
    QString const refusedName = QFileInfo(refused).fileName();
    // The hook answers false for the one refused file and true for others. It compares names
    // without folders, so it does not matter by which path the file is synced.
    System::setSyncHook([refusedName](QString const &name) { return QFileInfo(name).fileName() != refusedName; });
    // The hook belongs to System and not to this test, and a failing check returns early; the
    // guard removes it either way. It is declared before the exporter, so it acts only after the
    // exporter is gone.
    auto const restore = qScopeGuard([] { System::setSyncHook(nullptr); });

    TavloImagesExport exporter;
    QCOMPARE(runToTheEnd(exporter), TavloImagesExport::Failed);
    QVERIFY2(m_log->contains(line, LogLevel::Warning), qPrintable(m_log->messages().join(QLatin1Char('\n'))));
    QVERIFY(m_log->contains(QStringLiteral("Done, success: false"), LogLevel::Info));
    QCOMPARE(exporter.imagesCount(), count);
    QCOMPARE(exporter.currentImageIndex(), done);
    QCOMPARE(judgedFiles().size(), files);
}

void TestTavloImagesExport::cancel_data()
{
    // The index whose report makes the export thread cancel (-1: cancel before the start), the final state and
    // the pictures done.
    QTest::addColumn<int>("cancelAt");
    QTest::addColumn<TavloImagesExport::State>("state");
    QTest::addColumn<int>("done");

    // A cancel before the start does not linger: the start clears it and all four pictures are
    // written.
    QTest::newRow("before the start is cleared") << -1 << TavloImagesExport::Success << 4;
    QTest::newRow("before the first picture") << 0 << TavloImagesExport::Cancelled << 0;
    QTest::newRow("between pictures") << 2 << TavloImagesExport::Cancelled << 2;
    // Index 4 is reported once the last picture is done, and no further look at the cancel request
    // follows, so the run ends in Success.
    QTest::newRow("during the last picture is not seen") << 4 << TavloImagesExport::Success << 4;
}

void TestTavloImagesExport::cancel()
{
    QFETCH(int, cancelAt);
    QFETCH(TavloImagesExport::State, state);
    QFETCH(int, done);

    // Four different pictures, so each one done leaves exactly one file and the number of files
    // can be compared with the index.
    storePictures({ pictureBytes(2, 2, "PNG", 1).toBase64(), pictureBytes(2, 2, "PNG", 2).toBase64(),
                      pictureBytes(2, 2, "PNG", 3).toBase64() },
        { pictureBytes(2, 2, "PNG", 4).toBase64() });
    TavloImagesExport exporter;
    if (cancelAt < 0)
        exporter.cancelExport();
    // Called directly on the export thread, so the request is in place before the worker goes on
    // to the next picture. From this thread the moment would be left to chance.
    connect(exporter.worker(), &tavlo::Worker::currentImageIndexChanged, [&](int index) {
        if (index == cancelAt)
            exporter.cancelExport();
    });
    QCOMPARE(runToTheEnd(exporter), state);
    // The count is fixed before the first picture and is not lowered by a cancel.
    QCOMPARE(exporter.imagesCount(), 4);
    QCOMPARE(exporter.currentImageIndex(), done);
    QCOMPARE(judgedFiles().size(), done);
    QCOMPARE(m_log->contains(QStringLiteral("Done, success: true")), state == TavloImagesExport::Success);
}

void TestTavloImagesExport::startWhileRunningIsRefused()
{
    storePictures({ pictureBytes(2, 2, "PNG", 1).toBase64() }, {});
    TavloImagesExport exporter;
    QSignalSpy states(&exporter, &TavloImagesExport::stateChanged);
    QVERIFY(exporter.startExport());
    // The event loop has not turned since the first start; the checks below rely on the state
    // still being Running.
    QVERIFY(!exporter.startExport());
    QCOMPARE(exporter.state(), TavloImagesExport::Running);
    // The refused start signals no change and leaves the run under way alone, which then ends
    // normally.
    QCOMPARE(states.count(), 1);
    QCOMPARE(m_log->count(QStringLiteral("Export is already in progress"), LogLevel::Error), 1);
    QTRY_COMPARE(exporter.state(), TavloImagesExport::Success);
    QCOMPARE(states.count(), 2);
    QCOMPARE(judgedFiles().size(), 1);
}

void TestTavloImagesExport::restartFromTheFinalState()
{
    storePictures({ pictureBytes(2, 2, "PNG", 1).toBase64() }, {});
    TavloImagesExport exporter;
    QList<TavloImagesExport::State> states;
    bool restarted = false;
    connect(&exporter, &TavloImagesExport::stateChanged, [&] {
        states << exporter.state();
        // Starts again from within the signal of the final state, so the exporter must accept a
        // start at that very moment. The flag keeps it to one restart. The nested Running change
        // is added to the list while this handler is still active, after Success, which gives the
        // order expected below.
        if (exporter.state() == TavloImagesExport::Success && !restarted)
            restarted = exporter.startExport();
    });
    QVERIFY(exporter.startExport());
    QTRY_COMPARE(states.size(), 4);
    QVERIFY(restarted);
    QCOMPARE(states,
        (QList<TavloImagesExport::State> { TavloImagesExport::Running, TavloImagesExport::Success,
            TavloImagesExport::Running, TavloImagesExport::Success }));
    QCOMPARE(m_log->count(QStringLiteral("Exporting 1 tavlo images")), 2);
}

void TestTavloImagesExport::secondRunRewritesTheSameNames()
{
    setResources(true);
    writePicture(QStringLiteral("big.png"), 800, 600, "PNG", 1);
    storePictures({ pictureBytes(3, 3, "PNG", 2).toBase64() }, {});
    TavloImagesExport exporter;
    QCOMPARE(runToTheEnd(exporter), TavloImagesExport::Success);
    QList<ExportedFile> const first = judgedFiles();
    // Five files from the 800x600 picture, one stored picture and two resources.
    QCOMPARE(first.size(), 8);
    // A damaged file and a file of someone else's.
    for (ExportedFile const &file : { first.first(), first.last() })
        QVERIFY(FileSystemFixture::writeFile(exportFolder() + QLatin1Char('/') + file.name, "damaged"));
    // Must survive the second run: the export overwrites its own names but does not clear the
    // folder.
    QVERIFY(FileSystemFixture::writeFile(exportFolder() + QStringLiteral("/other.txt"), "kept"));

    QList<int> indexes;
    connect(&exporter, &TavloImagesExport::currentImageIndexChanged, [&] { indexes << exporter.currentImageIndex(); });
    QSignalSpy counts(&exporter, &TavloImagesExport::imagesCountChanged);
    QCOMPARE(runToTheEnd(exporter), TavloImagesExport::Success);
    // The second run uses the same exporter, so the index first falls from 4 to 0. The count stays
    // at 4 throughout and is not signalled.
    QCOMPARE(indexes, (QList<int> { 0, 1, 2, 3, 4 }));
    QCOMPARE(counts.count(), 0);
    QCOMPARE(FileSystemFixture::readFile(exportFolder() + QStringLiteral("/other.txt")), QByteArray("kept"));
    // Its name is not made of a digest, so judgedFiles() would report it.
    QVERIFY(QFile::remove(exportFolder() + QStringLiteral("/other.txt")));
    QList<ExportedFile> const second = judgedFiles();
    QCOMPARE(names(second), names(first));
    // The two damaged files hold their pictures again, so an existing name is written anew and not
    // taken as done.
    QCOMPARE(contents(second), contents(first));
}

void TestTavloImagesExport::noUsableFolder_data()
{
    QTest::addColumn<NoFolder>("cause");
    QTest::newRow("no stick") << NoFolder::NoStick;
    QTest::newRow("stick folder gone") << NoFolder::StickFolderGone;
    QTest::newRow("export folder cannot be created") << NoFolder::ExportFolderIsAFile;
}

void TestTavloImagesExport::noUsableFolder()
{
    QFETCH(NoFolder, cause);

    // There are pictures to export from both sources, so an empty stick afterwards is due to the
    // missing folder.
    storePictures({ pictureBytes(2, 2, "PNG", 1).toBase64() }, {});
    writePicture(QStringLiteral("big.png"), 800, 600, "PNG", 2);
    QString folder = exportFolder();
    QString const gone = m_stick.path() + QStringLiteral("/unplugged");
    switch (cause) {
    case NoFolder::NoStick:
        // An empty mount list stands for no stick. The folder expected in the warning is then
        // built on whatever path the utility gives without one.
        m_fixture->core().system()->setOutput(QStringLiteral("mount -t vfat"), QByteArray());
        m_fixture->environment()->fileSystemUtility()->updateUsbPath();
        folder
            = m_fixture->environment()->fileSystemUtility()->usbImportExportPath() + QStringLiteral("/tavlo-pictures");
        break;
    case NoFolder::StickFolderGone:
        // The mount line names a folder that was not created; the export must not create it
        // either, as the last check on it shows.
        mountStick(gone);
        folder = gone + QStringLiteral("/tavlo-pictures");
        break;
    case NoFolder::ExportFolderIsAFile:
        QVERIFY(FileSystemFixture::writeFile(exportFolder(), "a file"));
        break;
    }

    TavloImagesExport exporter;
    QCOMPARE(runToTheEnd(exporter), TavloImagesExport::Failed);
    QVERIFY(m_log->contains(QStringLiteral("Failed creating export directory \"%1\"").arg(folder), LogLevel::Warning));
    // The folder is prepared before the pictures are counted, so neither a count nor the Exporting
    // line appears.
    QCOMPARE(exporter.imagesCount(), 0);
    QVERIFY(!m_log->contains(QStringLiteral("Exporting")));
    // Nothing written anywhere: not on the stick, not below the working or the root folder.
    QCOMPARE(FileSystemFixture::filesBelow(m_stick.path()),
        cause == NoFolder::ExportFolderIsAFile ? QStringList { QStringLiteral("tavlo-pictures") } : QStringList());
    QVERIFY(!QFileInfo::exists(QStringLiteral("tavlo-pictures")));
    // Where an empty stick path joined with the folder name would lead.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tavlo-pictures")));
    QVERIFY(!QFileInfo::exists(gone));
    QFile::remove(exportFolder());
}

void TestTavloImagesExport::destroyedDuringARun()
{
    // Each picture is larger than the four boxes and makes five files, so plenty of work is left
    // when the exporter goes after the first one.
    for (int i = 0; i < 5; ++i)
        writePicture(QStringLiteral("p%1.png").arg(i), 900, 700, "PNG", i + 1);
    auto exporter = std::make_unique<TavloImagesExport>();
    QPointer<QObject> const guard(exporter.get());
    // The export thread waits after its first picture until the object is about to go.
    QSemaphore reached;
    // One semaphore tells this thread that the first picture is done, the other holds the export
    // thread until the exporter is about to be destroyed.
    QSemaphore proceed;
    connect(exporter->worker(), &tavlo::Worker::currentImageIndexChanged, [&](int index) {
        if (index == 1) {
            reached.release();
            proceed.acquire();
        }
    });
    QVERIFY(exporter->startExport());
    // Blocks without turning the event loop. This works because the functor above runs directly on
    // the export thread; queued to this one, it would not be called.
    reached.acquire();
    // Has to come before the reset: destroying the exporter waits for its thread, which could not
    // end while it waits here.
    proceed.release();
    exporter.reset();
    // The thread was joined: nothing writes any more.
    int const left = QDir(exportFolder()).entryList(QDir::Files).size();
    // Delivers what the thread may have queued before it ended, which must not reach the destroyed
    // exporter.
    QCoreApplication::processEvents();
    QCOMPARE(QDir(exportFolder()).entryList(QDir::Files).size(), left);
    QVERIFY(!guard);
}

QTEST_GUILESS_MAIN(TestTavloImagesExport)
#include "tst_tavloimagesexport.moc"
