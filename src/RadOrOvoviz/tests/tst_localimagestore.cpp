/*
 * Tests the image store, which turns Base64 pictures from the group's database or the GUI
 * customization into PNG files and returns their paths. A test asks for an image, then compares
 * the path with one worked out from the fixed test clock and has libpng decode the file. The
 * environment and the ids of usable records are set up once; the clock is set before and the store
 * cleared after a test or data row, so that no cached path carries over. Tests that alter the
 * database, folders or served configuration put them back, mostly before judging, because a failed
 * check leaves the function at once. The last test needs a process that dies, for which main() has
 * a second way of running.
 */
#include "BridgeTestEnvironment.h"
#include "ConfigurationGroupFixture.h"
#include "DeathTest.h"
#include "FileSystemFixture.h"
#include "LogCatcher.h"
#include "SqliteShell.h"
#include "TestClock.h"

#include "LogLevel.h"
#include "Path.h"
#include "bridge/localimagestore/LocalImageStore.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "guicustomization/GuiCustomization.h"
#include "guienvironment/GuiEnvironment.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <png.h>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

using bridge::LocalImageStore;

// Lets a data column hold a callable. It has to stand outside any namespace and ahead of the first
// use in addColumn or QFETCH.
Q_DECLARE_METATYPE(std::function<QString()>)

namespace localimagestore {

// libpng's verdict on a file: the PNG signature and a complete decode; the size of the picture.
bool judgePng(QString const &path, QSize *size, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open ") + path;
        return false;
    }
    QByteArray const bytes = file.readAll();
    // The length is checked first, since the signature comparison reads eight bytes and a shorter
    // file does not have them.
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.constData()), 0, 8) != 0) {
        *error = QStringLiteral("no PNG signature");
        return false;
    }
    png_image image {};
    // libpng's simplified reader accepts only a zeroed structure that carries this version;
    // otherwise the next call fails.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.constData(), static_cast<std::size_t>(bytes.size()))) {
        *error = QString::fromLatin1(image.message);
        return false;
    }
    // Must be set before the buffer is measured, because PNG_IMAGE_SIZE depends on the format.
    // RGBA takes four bytes a pixel, so a picture of 10 by 10 needs 400 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    // The pixels are decoded only here, so a file with a good header but cut off or damaged data
    // fails at this point. A row stride of 0 means closely packed rows, which is what the buffer
    // was measured for.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        *error = QString::fromLatin1(image.message);
        png_image_free(&image);
        return false;
    }
    *size = QSize(static_cast<int>(image.width), static_cast<int>(image.height));
    return true;
}

QString picture(int index) { return ConfigurationGroupFixture::pictureBase64(index); }

// The expected size, decoded by Qt from the stored text and so independent of the file the store
// wrote.
QSize pictureSize(QByteArray const &base64) { return QImage::fromData(QByteArray::fromBase64(base64)).size(); }

// The files of a folder, hidden ones included.
QStringList filesIn(QString const &folder)
{
    // Hidden and system entries are listed so that a leftover temporary file or a broken link
    // shows as well. Sorting by name makes two listings comparable, and a missing folder gives an
    // empty list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QString rooted(QString const &folder) { return LocalImageStore::rootedFolder(folder); }

} // namespace localimagestore

using namespace localimagestore;

// The image store on the bridge's environment: files below the test's system root, named by the test clock,
// judged by libpng.
class TestLocalImageStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void folderConstants_data();
    void folderConstants();
    void getters_data();
    void getters();
    void repeatedRequestWritesNothing();
    void changedTextReplacesTheFile();
    void emptyTextKeepsTheFile();
    void categoryAndCupTypeApart();
    void guiCustomizationImage();
    void guiImageNames_data();
    void guiImageNames();
    void vanishedFileWrittenAgain();
    void configurationChangeClears();
    void destroyedConfigurationClears();
    void noImageLeavesNoFile();
    void unsafeFolders_data();
    void unsafeFolders();
    void folderWithoutSlashEndsTheProcess();

private:
    QString sql(QString const &statement) const
    {
        // Trimmed, so that ids convert to numbers and pictures compare without surrounding white
        // space.
        return sqliteshell::run(m_environment->gui().groupFile(), statement).trimmed();
    }
    // Writes into the group's database through a connection of the test's own.
    bool write(QString const &statement);
    // The call itself can have an effect: configurationChangeClears() calls it without using the
    // result, just to let the store notice another configuration.
    LocalImageStore &store() { return LocalImageStore::instance(); }

    std::unique_ptr<BridgeTestEnvironment> m_environment;
    TestClock m_clock;
    // Appears in the file names as 20240502140309, that is year, month, day, hour, minute and
    // second without separators.
    QDateTime const m_instant { QDate(2024, 5, 2), QTime(14, 3, 9) };
    // The ids are -1 until initTestCase() has looked them up. Qt Test runs that before it calls a
    // data function, so getters_data() may build its rows from them.
    int m_product = -1;
    int m_canister = -1;
    int m_category = -1;
    int m_filter = -1;
    int m_cupType = -1;
    int m_canisterProduct = -1;
};

// Runs one statement on the group's file without going through the application, so the store is
// not told of the change. False means that either opening or executing failed.
bool TestLocalImageStore::write(QString const &statement)
{
    bool done = false;
    {
        // The braces end the life of the connection object and its query before removeDatabase()
        // is called; a connection still in use there makes Qt warn and breaks its remaining
        // queries.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("judge"));
        database.setDatabaseName(m_environment->gui().groupFile());
        done = database.open() && QSqlQuery(database).exec(statement);
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("judge"));
    return done;
}

void TestLocalImageStore::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    QVERIFY(m_environment->loadFirstGroup());
    // The smallest id whose record has a picture. Without such a record min() yields NULL, which
    // arrives as empty text and becomes 0, and the check at the end of this function stops the
    // run.
    m_product = sql("SELECT min(id_product) FROM Product WHERE source IS NOT NULL AND source != ''").toInt();
    m_canister = sql("SELECT min(id_canister) FROM Canister WHERE brand_source != ''").toInt();
    m_category = sql("SELECT min(product_category_id) FROM Product_Category WHERE image != ''").toInt();
    m_filter = sql("SELECT min(id) FROM Product_Filter WHERE image != ''").toInt();
    m_cupType = sql("SELECT min(id_cup_type) FROM Cup_Type WHERE icon_source != ''").toInt();
    m_canisterProduct = sql("SELECT min(id_canister_product) FROM Canister_Product WHERE brand != ''").toInt();
    for (int const id : { m_product, m_canister, m_category, m_filter, m_cupType, m_canisterProduct })
        QVERIFY(id > 0);
}

void TestLocalImageStore::cleanupTestCase()
{
    // The store is cleared while the environment it works on still exists.
    store().clear();
    m_environment.reset();
}

// Tests move the clock forward, so it is set back each time; the expected file names depend on it.
void TestLocalImageStore::init() { m_clock.set(m_instant); }

// Also runs after a failed test, so the next one does not meet a cached path.
void TestLocalImageStore::cleanup() { store().clear(); }

void TestLocalImageStore::folderConstants_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    using S = LocalImageStore;
    // The expected folders are written out here instead of being joined from the store's
    // constants, so a changed constant is noticed.
    QString const images = QStringLiteral("/tmp/tamber/images/");
    QTest::newRow("TamberFolder") << S::TamberFolder << "/tmp/tamber/";
    QTest::newRow("ImageFolder") << S::ImageFolder << images;
    QTest::newRow("NutritionalFolder") << S::NutritionalFolder << images + "nutritional/";
    QTest::newRow("CanisterProductFolder") << S::CanisterProductFolder << images + "canister_product/";
    QTest::newRow("BeverageFolder") << S::BeverageFolder << images + "beverage/";
    QTest::newRow("CanisterFolder") << S::CanisterFolder << images + "canister/";
    QTest::newRow("CupTypeFolder") << S::CupTypeFolder << images + "cup_type/";
    QTest::newRow("CategoryFolder") << S::CategoryFolder << images + "category/";
    QTest::newRow("ProductFilterFolder") << S::ProductFilterFolder << images + "product_filter/";
}

// The fixed folders, each the one before it followed by its own name, with no other separator.
void TestLocalImageStore::folderConstants()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(folder, expected);
    QVERIFY(folder.startsWith(LocalImageStore::TamberFolder));
    // A doubled slash would mean that one of the joined parts brought a separator too many.
    QVERIFY(!folder.contains(QStringLiteral("//")));
}

// Each row holds a request, the folder and file name it must produce and the query for the stored
// picture. The lambdas run in getters(), not while the rows are built, so the clock and the cache
// are those of the test.
void TestLocalImageStore::getters_data()
{
    QTest::addColumn<std::function<QString()>>("request");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("source");

    auto const p = QString::number(m_product);
    auto const c = QString::number(m_canister);
    // The time stamp of m_instant, between the record's id and the extension. For product 7 the
    // first row expects source_7_20240502140309.PNG.
    auto const stamp = QStringLiteral("_20240502140309.PNG");
    QTest::newRow("beverage source") << std::function<QString()>([this] {
        return store().getBeverageImage(QStringLiteral("source"), m_product);
    }) << LocalImageStore::BeverageFolder
                                     << "source_" + p + stamp << "SELECT source FROM Product WHERE id_product = " + p;
    QTest::newRow("beverage second image") << std::function<QString()>([this] {
        return store().getBeverageImage(QStringLiteral("second_source_image"), m_product);
    }) << LocalImageStore::BeverageFolder << "second_source_image_" + p + stamp
                                           << "SELECT second_source_image FROM Product WHERE id_product = " + p;
    QTest::newRow("nutritional") << std::function<QString()>(
        [this] { return store().getNutritionalImage(QStringLiteral("source_nutritional"), m_product); })
                                 << LocalImageStore::NutritionalFolder << "source_nutritional_" + p + stamp
                                 << "SELECT source_nutritional FROM Product WHERE id_product = " + p;
    QTest::newRow("canister brand") << std::function<QString()>(
        [this] { return store().getCanisterImage(QStringLiteral("brand"), m_canister); })
                                    << LocalImageStore::CanisterFolder << "brand_" + c + stamp
                                    << "SELECT brand_source FROM Canister WHERE id_canister = " + c;
    // The image name passed to the store is not the column's name for canisters: "image" is read
    // from second_image_source and "brand" from brand_source. The file is named after the
    // argument, not after the column.
    QTest::newRow("canister second image")
        << std::function<QString()>([this] { return store().getCanisterImage(QStringLiteral("image"), m_canister); })
        << LocalImageStore::CanisterFolder << "image_" + c + stamp
        << "SELECT second_image_source FROM Canister WHERE id_canister = " + c;
    QTest::newRow("canister product") << std::function<QString()>([this] {
        return store().getCanisterProductImage(QStringLiteral("brand"), m_canisterProduct);
    }) << LocalImageStore::CanisterProductFolder
                                      << "brand_" + QString::number(m_canisterProduct) + stamp
                                      << "SELECT brand FROM Canister_Product WHERE id_canister_product = "
            + QString::number(m_canisterProduct);
    // Cup types, categories and product filters have a single picture, so the file name starts
    // with the id. Two kinds with the same id then differ only in their folder, which
    // categoryAndCupTypeApart() examines.
    QTest::newRow("cup type") << std::function<QString()>([this] { return store().getCupTypeImage(m_cupType); })
                              << LocalImageStore::CupTypeFolder << QString::number(m_cupType) + stamp
                              << "SELECT icon_source FROM Cup_Type WHERE id_cup_type = " + QString::number(m_cupType);
    QTest::newRow("category") << std::function<QString()>([this] { return store().getCategoryImage(m_category); })
                              << LocalImageStore::CategoryFolder << QString::number(m_category) + stamp
                              << "SELECT image FROM Product_Category WHERE product_category_id = "
            + QString::number(m_category);
    QTest::newRow("product filter") << std::function<QString()>(
        [this] { return store().getProductFilterImage(m_filter); })
                                    << LocalImageStore::ProductFilterFolder << QString::number(m_filter) + stamp
                                    << "SELECT image FROM Product_Filter WHERE id = " + QString::number(m_filter);
}

// Each getter's folder, file name and picture; the file is a complete PNG of the stored picture's size.
void TestLocalImageStore::getters()
{
    QFETCH(std::function<QString()>, request);
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    QFETCH(QString, source);
    QByteArray const stored = sql(source).toLatin1();
    // Guards the test itself: a record without a picture would leave nothing to compare the file
    // with.
    QVERIFY(!stored.isEmpty());

    QString const path = request();
    QCOMPARE(path, rooted(folder) + fileName);
    QVERIFY(path.startsWith(zttools::system::SystemRoot::root() + QStringLiteral("/tmp/tamber/images/")));
    QSize size;
    QString error;
    QVERIFY2(judgePng(path, &size, &error), qPrintable(error));
    // The decode above proves that the file is complete, and the size ties it to this record's
    // picture.
    QCOMPARE(size, pictureSize(stored));
    // Other users may neither read nor write the file.
    QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    for (QString const &each : { LocalImageStore::TamberFolder, LocalImageStore::ImageFolder, folder }) {
        // The keyword struct is needed, because the function of the same name hides the type.
        struct stat status
        {
        };
        QCOMPARE(::lstat(QFile::encodeName(rooted(each)).constData(), &status), 0);
        // The mask leaves the nine permission bits, which must give the owner full access and
        // group and others none, from the top folder down to the image's own.
        QCOMPARE(status.st_mode & 0777, 0700u);
    }
}

void TestLocalImageStore::repeatedRequestWritesNothing()
{
    QString const first = store().getBeverageImage(QStringLiteral("source"), m_product);
    QVERIFY(QFileInfo::exists(first));
    struct stat before
    {
    };
    QCOMPARE(::stat(QFile::encodeName(first).constData(), &before), 0);
    QStringList const files = filesIn(rooted(LocalImageStore::BeverageFolder));
    // Five seconds later, a file written anew would be stamped 20240502140314, so the unchanged
    // path shows that the cached one was returned.
    m_clock.set(m_instant.addSecs(5));

    QCOMPARE(store().getBeverageImage(QStringLiteral("source"), m_product), first);
    struct stat after
    {
    };
    QCOMPARE(::stat(QFile::encodeName(first).constData(), &after), 0);
    // The same inode rules out that the file was replaced by another one under the same name.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(filesIn(rooted(LocalImageStore::BeverageFolder)), files);
}

void TestLocalImageStore::changedTextReplacesTheFile()
{
    QString const p = QString::number(m_product);
    QString const original = sql("SELECT source FROM Product WHERE id_product = " + p);
    QString const first = store().getBeverageImage(QStringLiteral("source"), m_product);
    QVERIFY(QFileInfo::exists(first));

    // The replacement must differ from the stored text, or the store would rightly keep its file;
    // if picture 1 is already the product's, picture 2 is taken.
    QString const other = picture(1) == original ? picture(2) : picture(1);
    QVERIFY(write(QStringLiteral("UPDATE Product SET source = '%1' WHERE id_product = %2").arg(other, p)));
    // 61 seconds after 14:03:09 is 14:04:10, which gives the stamp 20240502140410 expected below.
    m_clock.set(m_instant.addSecs(61));
    QString const second = store().getBeverageImage(QStringLiteral("source"), m_product);
    // The original picture goes back before anything is judged, since a failed comparison would
    // leave the other tests with the changed database.
    QVERIFY(write(QStringLiteral("UPDATE Product SET source = '%1' WHERE id_product = %2").arg(original, p)));

    QCOMPARE(QFileInfo(second).fileName(), "source_" + p + "_20240502140410.PNG");
    // A changed text replaces the file instead of adding one: the old path must be gone once the
    // new one is returned.
    QVERIFY(!QFileInfo::exists(first));
    QSize size;
    QString error;
    QVERIFY2(judgePng(second, &size, &error), qPrintable(error));
    QCOMPARE(size, pictureSize(other.toLatin1()));
}

void TestLocalImageStore::emptyTextKeepsTheFile()
{
    // getImage() takes its cache as an argument, so this test has one of its own and leaves the
    // store's alone.
    LocalImageStore::CacheMap cache;
    QByteArray text = picture(0).toLatin1();
    // Captures the text by reference, so emptying the variable below changes what the second
    // request loads.
    auto const loader = [&text](LocalImageStore::Key const &) { return text; };
    LocalImageStore::Key const key { QStringLiteral("source"), 5 };
    QString const path
        = LocalImageStore::getImage(cache, key, QStringLiteral("kept"), LocalImageStore::BeverageFolder, loader);
    QVERIFY(QFileInfo::exists(path));

    text.clear();
    QCOMPARE(LocalImageStore::getImage(cache, key, QStringLiteral("kept"), LocalImageStore::BeverageFolder, loader),
        QString());
    // An empty text gives an empty path but is not treated as a change: both the file and its
    // cache entry stay.
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(cache.value(key).path, path);
    // Removed by hand, because cleanup() clears the store's cache, and this file is known only to
    // the local one.
    QFile::remove(path);
}

void TestLocalImageStore::categoryAndCupTypeApart()
{
    // A cup type under the category's id, with another picture.
    QString const id = QString::number(m_category);
    // The id must be free among the cup types, as the record inserted next is deleted again by
    // that id alone.
    QVERIFY(!sql("SELECT id_cup_type FROM Cup_Type WHERE id_cup_type = " + id).size());
    QVERIFY(
        write(QStringLiteral("INSERT INTO Cup_Type (id_cup_type, icon_source) VALUES (%1, '%2')").arg(id, picture(2))));
    QString const category = store().getCategoryImage(m_category);
    QString const cupType = store().getCupTypeImage(m_category);
    // Asked a second time after the cup type. If the two kinds shared a cache entry under the same
    // id, the cup type's picture would have displaced the category's by now.
    QString const categoryAgain = store().getCategoryImage(m_category);
    QVERIFY(write("DELETE FROM Cup_Type WHERE id_cup_type = " + id));

    QCOMPARE(category, rooted(LocalImageStore::CategoryFolder) + id + "_20240502140309.PNG");
    QCOMPARE(cupType, rooted(LocalImageStore::CupTypeFolder) + id + "_20240502140309.PNG");
    QCOMPARE(categoryAgain, category);
    QVERIFY(QFileInfo::exists(category));
    QVERIFY(QFileInfo::exists(cupType));
}

void TestLocalImageStore::guiCustomizationImage()
{
    GuiCustomization *const customization = gGuiEnv->guiCustomization();
    QString const fileName = QStringLiteral("store.json");
    m_environment->gui().configuration()->generalSettings()->setCustomizationFile(fileName);
    customization->setCustomizationFileName(fileName);
    customization->setEncryptionKey(0);
    // The layout of a customization file as used here: the JSON text, the line #EndJson, and then
    // for a picture one line with its name followed by one with its Base64 text.
    QByteArray const file
        = "{\n    \"name\": \"Store\"\n}\n#EndJson\n{\"name\":\"logo.png\"}\n" + picture(1).toLatin1() + "\n";
    // The file has to be on disk before reload(), which reads the picture that the store is asked
    // for afterwards.
    QVERIFY(FileSystemFixture::writeFile(QDir(Path::instance()->customizationFolderPath()).filePath(fileName), file));
    QVERIFY(customization->reload(true, true));

    QString const path = store().getGuiCustomizationImage(QStringLiteral("logo.png"));
    // Pictures from the customization get no time stamp, and the extension is appended to the full
    // name, so logo.png becomes logo.png.PNG directly in the image folder.
    QCOMPARE(path, rooted(LocalImageStore::ImageFolder) + QStringLiteral("logo.png.PNG"));
    QSize size;
    QString error;
    QVERIFY2(judgePng(path, &size, &error), qPrintable(error));
    QCOMPARE(size, pictureSize(picture(1).toLatin1()));
    QCOMPARE(store().getGuiCustomizationImage(QStringLiteral("logo.png")), path);
    QDir(Path::instance()->customizationFolderPath()).removeRecursively();
}

// Names that are not a plain file name: empty, pointing to another folder, or containing a
// separator of either kind.
void TestLocalImageStore::guiImageNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("folder") << QStringLiteral("../../outside");
    QTest::newRow("parent") << QStringLiteral("..");
    QTest::newRow("absolute") << QStringLiteral("/etc/logo.png");
    QTest::newRow("backslash") << QStringLiteral("a\\b.png");
    // A QString can hold a NUL in the middle, whereas a path handed to the system ends there, so
    // this name would be shortened to "logo".
    QTest::newRow("NUL") << QStringLiteral("logo") + QChar(0) + QStringLiteral("x");
}

void TestLocalImageStore::guiImageNames()
{
    QFETCH(QString, name);
    // Listed before and after the request, to show that a refused name leaves no file in the image
    // folder.
    QStringList const before = filesIn(rooted(LocalImageStore::ImageFolder));
    LogCatcher log;
    QCOMPARE(store().getGuiCustomizationImage(name), QString());
    // Refusing must be reported once, as a warning; the caller itself sees only the empty path.
    QCOMPARE(log.count(QStringLiteral("Refusing image name that is not a plain file name"), int(LogLevel::Warning)), 1);
    QCOMPARE(filesIn(rooted(LocalImageStore::ImageFolder)), before);
}

void TestLocalImageStore::vanishedFileWrittenAgain()
{
    QString const path = store().getCategoryImage(m_category);
    // The file disappears without the store's knowledge while its cache entry remains. The next
    // request has to look at the disk and write the picture again; with the clock unchanged the
    // path is the same.
    QVERIFY(QFile::remove(path));
    QCOMPARE(store().getCategoryImage(m_category), path);
    QSize size;
    QString error;
    QVERIFY2(judgePng(path, &size, &error), qPrintable(error));
}

void TestLocalImageStore::configurationChangeClears()
{
    QString const path = store().getBeverageImage(QStringLiteral("source"), m_product);
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(m_environment->loadSecondGroup());
    // Loading the group does not have to remove the files by itself; it is enough that they are
    // gone after the store has been asked for the next time.
    store();
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(m_environment->loadFirstGroup());
    // The same id under the same clock gives the same path, so the check that follows shows that
    // the file was really written again.
    QCOMPARE(store().getBeverageImage(QStringLiteral("source"), m_product), path);
    QVERIFY(QFileInfo::exists(path));
}

// A configuration built where the served one was destroyed is another configuration.
void TestLocalImageStore::destroyedConfigurationClears()
{
    // Storage for two configurations one after the other at the same address. A store that
    // compared only pointers would take the second for the first and go on serving the old files.
    alignas(Configuration) unsigned char place[sizeof(Configuration)];
    Configuration *const first = new (place) Configuration();
    first->setDatabase(gCoreEnv->configurationGroup());
    LocalImageStore &served = store();
    served.setConfiguration(first);
    QString const path = served.getCategoryImage(m_category);
    QVERIFY(QFileInfo::exists(path));
    // Called explicitly, because an object created by placement new is not destroyed by leaving
    // the scope; the storage stays for the second one.
    first->~Configuration();

    Configuration *const second = new (place) Configuration();
    // The test means something only if both configurations really had the same address.
    QCOMPARE(static_cast<void *>(second), static_cast<void *>(place));
    served.setConfiguration(second);
    QVERIFY(!QFileInfo::exists(path));
    // The store must be back on the environment's configuration before the second one is destroyed
    // and its storage leaves the stack with this function.
    served.setConfiguration(gCoreEnv->configuration());
    second->~Configuration();
}

void TestLocalImageStore::noImageLeavesNoFile()
{
    LocalImageStore::CacheMap cache;
    QString const folder = LocalImageStore::CategoryFolder;
    QStringList const before = filesIn(rooted(folder));
    auto const loader = [](LocalImageStore::Key const &) { return QByteArrayLiteral("bm90IGFuIGltYWdl"); };
    try {
        // The key's name part is optional and left out here, as for kinds with a single picture.
        // The file name is used as given, without a time stamp, so the path in the exception ends
        // in broken.PNG.
        LocalImageStore::getImage(cache, { std::nullopt, 9 }, QStringLiteral("broken"), folder, loader);
        QFAIL("no exception");
    } catch (std::runtime_error const &error) {
        QCOMPARE(QString::fromStdString(error.what()), "Could not save " + rooted(folder) + "broken.PNG");
    }
    // A failed save must leave neither a partial file nor, as checked next, a cache entry that
    // would pass for a stored image.
    QCOMPARE(filesIn(rooted(folder)), before);
    QVERIFY(!cache.contains({ std::nullopt, 9 }));
}

void TestLocalImageStore::unsafeFolders_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("link") << QStringLiteral("link");
    QTest::newRow("open to the group") << QStringLiteral("group");
    QTest::newRow("open to others") << QStringLiteral("others");
    QTest::newRow("top folder open") << QStringLiteral("top");
    QTest::newRow("foreign owner") << QStringLiteral("owner");
}

// A folder on the way that is a link, another user's or open to others is refused, with its Error line.
void TestLocalImageStore::unsafeFolders()
{
    QFETCH(QString, kind);
    QString const folder = LocalImageStore::CategoryFolder;
    // The folder in which a file would land if the refusal did not work; for the link this is the
    // place it points to.
    QString target = rooted(folder);
    QTemporaryDir elsewhere;
    // The final slash is cut off, because renaming and linking work on the folder's own name:
    // category/ is moved aside as category.saved next to it.
    QString const saved = rooted(folder).chopped(1) + QStringLiteral(".saved");
    // The folder the log line must name. It is the category folder except in the "top" row, where
    // the fault lies further up.
    QString refused = rooted(folder);
    if (kind == QLatin1String("link")) {
        QVERIFY(QFile::rename(rooted(folder).chopped(1), saved));
        QVERIFY(QFile::link(elsewhere.path(), rooted(folder).chopped(1)));
        // Owner-only rights on the link's destination, so that the link itself is the one reason
        // left for refusing.
        QVERIFY(QFile::setPermissions(elsewhere.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        target = elsewhere.path() + QLatin1Char('/');
    } else if (kind == QLatin1String("group")) {
        // 0750 lets the group list and enter the folder, and 0703 below lets others write and
        // enter it; either is enough to be refused.
        QVERIFY(::chmod(QFile::encodeName(rooted(folder)).constData(), 0750) == 0);
    } else if (kind == QLatin1String("others")) {
        QVERIFY(::chmod(QFile::encodeName(rooted(folder)).constData(), 0703) == 0);
    } else if (kind == QLatin1String("top")) {
        refused = rooted(LocalImageStore::TamberFolder);
        // The category folder stays in order here, which shows that the folders above it are
        // examined as well.
        QVERIFY(::chmod(QFile::encodeName(refused).constData(), 0777) == 0);
    } else if (::geteuid() != 0) {
        // Skipped before anything has been altered, so there is nothing to put back.
        QSKIP("only root can give a folder to another user");
    } else {
        QVERIFY(::chown(QFile::encodeName(rooted(folder)).constData(), 65534, 65534) == 0);
    }
    QStringList const before = filesIn(target);

    LogCatcher log;
    // Only noted here and compared at the end, so that the folder is restored even if the wrong
    // exception text or none arrives.
    QString message;
    try {
        store().getCategoryImage(m_category);
    } catch (std::runtime_error const &error) {
        message = QString::fromStdString(error.what());
    }
    QStringList const after = filesIn(target);
    // Put back before judging.
    if (kind == QLatin1String("link")) {
        // Removes the link, not the folder it points to, and so frees the name for the original
        // folder.
        QFile::remove(rooted(folder).chopped(1));
        QVERIFY(QFile::rename(saved, rooted(folder).chopped(1)));
    } else if (kind == QLatin1String("owner")) {
        QVERIFY(::chown(QFile::encodeName(rooted(folder)).constData(), ::geteuid(), ::getegid()) == 0);
    } else {
        QVERIFY(::chmod(QFile::encodeName(refused).constData(), 0700) == 0);
    }

    // The exception names the image that could not be written, while the log line names the folder
    // that was refused. In the "top" row these are different folders, so both are needed to find
    // the cause.
    QCOMPARE(message, "Could not open " + rooted(folder) + QString::number(m_category) + "_20240502140309.PNG");
    QCOMPARE(after, before);
    QStringList const lines = log.messages().filter(QStringLiteral("Refusing image folder"));
    // One refusal, one line: the search for a usable folder must not report the same cause again.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(refused), qPrintable(lines.first()));
    QVERIFY(log.contains(QStringLiteral("Refusing image folder"), int(LogLevel::Error)));
    // Sound again: written.
    QVERIFY(QFileInfo::exists(store().getCategoryImage(m_category)));
}

// A folder without its final "/" is a programming error: the assertion report, then exit code 1.
void TestLocalImageStore::folderWithoutSlashEndsTheProcess()
{
    // The case runs in a process of its own, since the assertion would otherwise end the whole
    // test run.
    DeathResult const result = runDeathCase(QStringLiteral("noSlash"));
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    // The report must quote the failed condition as it is written in the store, followed by the
    // explanation, so rewording either one there has to be followed here.
    QVERIFY2(
        result.output.contains(QStringLiteral("directoryAbsolutePath.endsWith(\"/\")")), qPrintable(result.output));
    QVERIFY2(result.output.contains(
                 QStringLiteral(u"LocalImageStore::saveImage accepts only directory path ending with \u201c/\u201d.")),
        qPrintable(result.output));
}

namespace localimagestore {

// Runs in the process started for a death case. An unknown name does nothing and returns, which
// main() turns into an exit code the test does not accept.
void dispatch(QString const &caseName)
{
    // The call ends the process: its answer is never read.
    if (caseName == QLatin1String("noSlash"))
        std::ignore = LocalImageStore::saveImage(
            picture(0).toLatin1(), QStringLiteral("/tmp/tamber/images"), QStringLiteral("x"));
}

} // namespace localimagestore

// One program with two roles: with ZT_DEATH_CASE set it runs that single case and ends, otherwise
// it runs the tests. The variable is looked at first, so that a death case needs neither a GUI
// application nor the environment.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("ZT_DEATH_CASE")) {
        QCoreApplication app(argc, argv);
        localimagestore::dispatch(qEnvironmentVariable("ZT_DEATH_CASE"));
        // Reached only if the case did not end the process. 99 differs from the expected exit code
        // 1, so surviving cannot pass for the assertion.
        return 99;
    }
    QGuiApplication app(argc, argv);
    TestLocalImageStore test;
    // Tells Qt Test where the source lies, as its own main macros do; this main function replaces
    // them and has to do it itself.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_localimagestore.moc"
