/*
 * Checks how image files become base64 text in a row's values, and how oversized pictures are
 * reduced on the way. init() builds new paths, settings and a GuiEnvironment before each data row,
 * and cleanup() takes them down again. The tests then call
 * ConfigurationLoader::saveImageFileToDatabase() or GuiEnvironment::resizeImage() and decode the
 * result to compare its size, format or bytes. Refused input must leave the values as they were
 * and log an error.
 */
#include "FileSystemFixture.h"
#include "LogCatcher.h"
#include "TestGuiSettings.h"

#include "LogLevel.h"
#include "LogTestHelpers.h"
#include "Path.h"
#include "database/ConfigurationLoader.h"
#include "guienvironment/GuiEnvironment.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Image files stored in a row's values by the loader, scaled by the GUI level of the environment.
class TestImageStorage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storedImage_data();
    void storedImage();
    void refusedImage_data();
    void refusedImage();
    void resizeImage_data();
    void resizeImage();

private:
    static QByteArray encoded(QSize size, char const *format);
    static QString sha1sum(QString const &file);

    QTemporaryDir m_root;
    QTemporaryDir m_outside;
    // Kept from init() to cleanup(), since the environment installs its own handler in between.
    QtMessageHandler m_previousHandler = nullptr;
    // The environment receives a plain pointer to the settings, so they are created before it and
    // released after it.
    std::unique_ptr<TestGuiSettings> m_settings;
    std::unique_ptr<GuiEnvironment> m_environment;
};

QByteArray TestImageStorage::encoded(QSize size, char const *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // Sets a pixel in every seventh column along the diagonal. For 1000 x 500, x = 700 gives y =
    // 700 * 500 / 1000 = 350; y stays below the height because x stays below the width.
    for (int x = 0; x < size.width(); x += 7)
        image.setPixel(x, x * size.height() / size.width(), qRgb(x % 256, 40, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The digest as an outside program computes it.
QString TestImageStorage::sha1sum(QString const &file)
{
    QProcess program;
    program.start(QStringLiteral("sha1sum"), { file });
    // A missing program or a failed run gives an empty string, which cannot match a real digest.
    if (!program.waitForFinished() || program.exitCode() != 0)
        return QString();
    // The program prints the digest, blanks and the file name; the first field is the digest.
    return QString::fromLatin1(program.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0);
}

void TestImageStorage::init()
{
    // The environment replaces the message handler; the framework's comes back in cleanup.
    m_previousHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(m_previousHandler);
    // The paths come before the environment, so it is constructed with the temporary folders
    // already in place.
    initTestPaths(m_root);
    m_settings = std::make_unique<TestGuiSettings>();
    m_environment = std::make_unique<GuiEnvironment>(HardwareEnvironment::NewFenzo, m_settings.get());
}

void TestImageStorage::cleanup()
{
    // The environment goes first because it holds the settings pointer; the handler is restored
    // once nothing of the environment is left.
    m_environment.reset();
    m_settings.reset();
    qInstallMessageHandler(m_previousHandler);
}

void TestImageStorage::storedImage_data()
{
    QTest::addColumn<QString>("where"); // "res", "temp" or "qrc"
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("hashColumn");
    QTest::addColumn<bool>("scaled");
    // The general limit is 512 x 512, categories 489 x 626.
    QTest::newRow("PNG wider than the limit") << "res" << QSize(1000, 500) << QByteArray("PNG")
                                              << int(DatabaseImageProviderModel::ProductImage) << "source_hash" << true;
    // The height decides here: 900 shrinks to 626 and the width to 626 * 300 / 900 = 208, rounded
    // down.
    QTest::newRow("JPEG taller than the category limit")
        << "temp" << QSize(300, 900) << QByteArray("JPEG") << int(DatabaseImageProviderModel::CategoryImage)
        << "image_hash" << true;
    QTest::newRow("JPEG within the limit") << "temp" << QSize(320, 200) << QByteArray("JPEG")
                                           << int(DatabaseImageProviderModel::ProductImage) << "source_hash" << false;
    // The limit is inclusive, so exactly 512 x 512 is stored untouched. The empty column name
    // means that no hash is stored.
    QTest::newRow("PNG at the limit, no hash column") << "res" << QSize(512, 512) << QByteArray("PNG")
                                                      << int(DatabaseImageProviderModel::ErogationImage) << "" << false;
    QTest::newRow("resource") << "qrc" << QSize() << QByteArray() << int(DatabaseImageProviderModel::ProductImage)
                              << "source_hash" << false;
}

void TestImageStorage::storedImage()
{
    QFETCH(QString, where);
    QFETCH(QSize, size);
    QFETCH(QByteArray, format);
    QFETCH(int, kind);
    QFETCH(QString, hashColumn);
    QFETCH(bool, scaled);

    QUrl url;
    QString file;
    if (where == QLatin1String("qrc")) {
        url = QUrl(QStringLiteral("qrc:/imagestorage/logo.png"));
        // The disk copy of the resource supplies the expected bytes and digest, since the outside
        // program cannot open a qrc address.
        file = QStringLiteral(ZT_TEST_DATA_DIR "/../../../LibZtCore/tests/data/configurationgroup/logo.png");
    } else {
        QString const folder
            = where == QLatin1String("res") ? Path::instance()->resFolderPath() : Path::instance()->tempPath();
        file = folder + QStringLiteral("/pictures/picture.") + QString::fromLatin1(format).toLower();
        QVERIFY(FileSystemFixture::writeFile(file, encoded(size, format.constData())));
        url = QUrl::fromLocalFile(file);
    }
    QFile source(file);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray const bytes = source.readAll();

    // A value that is already present shows that the loader adds to the map instead of replacing
    // it.
    QVariantMap values { { QStringLiteral("name"), QStringLiteral("kept") } };
    auto const type = static_cast<DatabaseImageProviderModel::ImageType>(kind);
    QVERIFY(ConfigurationLoader::saveImageFileToDatabase(
        url, &values, type, QStringLiteral("image://beveragesimage/"), QStringLiteral("source"), hashColumn));

    QCOMPARE(values.value(QStringLiteral("name")).toString(), QStringLiteral("kept"));
    // The name and the picture make two entries, the hash a third.
    QCOMPARE(values.size(), hashColumn.isEmpty() ? 2 : 3);
    // The digest is that of the source file, even when a scaled picture is stored.
    if (!hashColumn.isEmpty())
        QCOMPARE(values.value(hashColumn).toString(), sha1sum(file));
    QByteArray const stored = QByteArray::fromBase64(values.value(QStringLiteral("source")).toByteArray());
    // Pictures within the limit are stored byte for byte, so a JPEG stays a JPEG; scaled ones are
    // expected as PNG whatever the source was.
    if (!scaled) {
        QCOMPARE(stored, bytes);
        return;
    }
    QBuffer buffer;
    buffer.setData(stored);
    QImageReader reader(&buffer);
    QCOMPARE(reader.format(), QByteArray("png"));
    // Taken from the settings for the same kind, so the check follows the limits if they change.
    QSize const limit = m_settings->maxImageSize(type);
    QCOMPARE(reader.size(), size.scaled(limit, Qt::KeepAspectRatio));
}

void TestImageStorage::refusedImage_data()
{
    QTest::addColumn<QString>("kind");
    // The address starts with the prefix passed to the loader, so it refers to a picture already
    // stored and there is no file to copy.
    QTest::newRow("stored image of the kind") << "stored";
    // The content decides, not the .png ending.
    QTest::newRow("text file named as an image") << "text";
    QTest::newRow("image outside the allowed folders") << "outside";
    QTest::newRow("missing resource") << "qrc";
}

void TestImageStorage::refusedImage()
{
    QFETCH(QString, kind);
    QUrl url;
    if (kind == QLatin1String("stored")) {
        url = QUrl(QStringLiteral("image://beveragesimage/3.1"));
    } else if (kind == QLatin1String("text")) {
        QString const file = Path::instance()->resFolderPath() + QStringLiteral("/pictures/notes.png");
        QVERIFY(FileSystemFixture::writeFile(file, "just some text, not a picture\n"));
        url = QUrl::fromLocalFile(file);
    } else if (kind == QLatin1String("outside")) {
        // A valid PNG, so its folder is the sole reason for the refusal.
        QString const file = m_outside.filePath(QStringLiteral("secret.png"));
        QVERIFY(FileSystemFixture::writeFile(file, encoded(QSize(20, 10), "PNG")));
        url = QUrl::fromLocalFile(file);
    } else {
        url = QUrl(QStringLiteral("qrc:/imagestorage/none.png"));
    }

    QVariantMap values { { QStringLiteral("name"), QStringLiteral("kept") } };
    LogCatcher log;
    QVERIFY(!ConfigurationLoader::saveImageFileToDatabase(url, &values, DatabaseImageProviderModel::ProductImage,
        QStringLiteral("image://beveragesimage/"), QStringLiteral("source"), QStringLiteral("source_hash")));
    // Neither the picture nor its hash may be left behind after a failure.
    QCOMPARE(values, QVariantMap({ { QStringLiteral("name"), QStringLiteral("kept") } }));
    QVERIFY(log.contains(
        QStringLiteral("Failed to copy product image at url \"%1\"").arg(url.toString()), LogLevel::Error));
}

void TestImageStorage::resizeImage_data()
{
    QTest::addColumn<QByteArray>("base64");
    QTest::addColumn<QSize>("expected"); // invalid: left unchanged
    QTest::newRow("wider") << encoded(QSize(1000, 500), "PNG").toBase64() << QSize(600, 300);
    // The height is the tighter side: 1200 to 600 halves the picture, so 300 becomes 150.
    QTest::newRow("taller") << encoded(QSize(300, 1200), "JPEG").toBase64() << QSize(150, 600);
    // Equal to the limit on both sides, which still counts as fitting.
    QTest::newRow("fits") << encoded(QSize(600, 600), "JPEG").toBase64() << QSize();
    QTest::newRow("not an image") << QByteArray("bm90IGFuIGltYWdl") << QSize();
}

void TestImageStorage::resizeImage()
{
    QFETCH(QByteArray, base64);
    QFETCH(QSize, expected);
    QByteArray text = base64;
    // resizeImage() works on the text in place and returns true only if it changed it, hence the
    // copy kept for comparison.
    QCOMPARE(m_environment->resizeImage(text, 600, 600), expected.isValid());
    if (!expected.isValid()) {
        QCOMPARE(text, base64);
        return;
    }
    // Naming the format makes decoding fail for anything but PNG, so the JPEG row also proves the
    // conversion.
    QImage const image = QImage::fromData(QByteArray::fromBase64(text), "PNG");
    QCOMPARE(image.size(), expected);
}

// Runs with a core application only, so code here must keep to QImage; QPixmap would need a GUI
// application.
QTEST_GUILESS_MAIN(TestImageStorage)
#include "tst_imagestorage.moc"
