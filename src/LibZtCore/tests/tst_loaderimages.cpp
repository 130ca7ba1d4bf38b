/*
 * Drives ConfigurationLoader::saveImage with product pictures and checks four things: its return
 * value, the column values it hands back, the stored row and the log. The saveImage test runs
 * through accepted sources and one provider URL that is refused, while refusedFiles runs through
 * files and URLs that must be turned down with a given reason. Before each data row, init makes a
 * new core environment, announces a temporary folder as the USB stick and picks two products;
 * cleanup undoes this. The two temporary folders live as long as the test object.
 */
#include "FileSystemFixture.h"
#include "LoaderFixture.h"
#include "LogCatcher.h"
#include "TestCoreEnvironment.h"

#include "LogLevel.h"
#include "Path.h"
#include "database/ImageFileSource.h"
#include "product/Product.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Images stored in their object's row: every branch of saveImage, and the rule for image files.
class TestLoaderImages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveImage_data();
    void saveImage();
    void refusedFiles_data();
    void refusedFiles();

private:
    QByteArray pngBytes(QColor color) const;
    QString writeFile(QString const &path, QByteArray const &bytes) const;

    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<LoaderFixture> m_loader;
    // Holds the picture that the refused rows point at, so it must lie under none of the folders
    // saveImage accepts.
    QTemporaryDir m_outside;
    QTemporaryDir m_stick;
    // Ids of the product whose image is saved and of a second one to copy from; both are -1 until
    // init has read them.
    int m_target = -1;
    int m_other = -1;
};

// Encodes a one-colour picture of 4 by 3 pixels as PNG in memory. The result is a complete file,
// so the tests can write it to disk, hash it or take its size as a limit.
QByteArray TestLoaderImages::pngBytes(QColor color) const
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Returns the path so that the call can stand inside a URL expression. A failed write gives a null
// string and so an empty URL, which saveImage() catches before it goes on.
QString TestLoaderImages::writeFile(QString const &path, QByteArray const &bytes) const
{
    return FileSystemFixture::writeFile(path, bytes) ? path : QString();
}

void TestLoaderImages::init()
{
    m_core = std::make_unique<CoreEnvironmentFixture>();
    // The mount output has to be set before updateUsbPath() is called, or the stick's folder would
    // not be found as the USB path and the "usb" row would be refused.
    m_core->system()->setOutput(
        QStringLiteral("mount -t vfat"), FileSystemFixture::mountLine(QStringLiteral("/dev/sdb1"), m_stick.path()));
    gCoreEnv->fileSystemUtility()->updateUsbPath();
    m_loader = std::make_unique<LoaderFixture>();
    QVERIFY2(m_loader->isReady(), qPrintable(m_loader->error()));
    QStringList const products = m_loader->rows(QStringLiteral("SELECT id_product FROM Product ORDER BY id_product"));
    // One product receives the image and the other supplies the stored picture for the copy case,
    // so a single row is not enough.
    QVERIFY(products.size() >= 2);
    m_target = products.at(0).toInt();
    m_other = products.at(1).toInt();
}

void TestLoaderImages::cleanup()
{
    // The "large" row of refusedFiles sets this limit. Qt Test calls cleanup after each data row,
    // even a failed one, so the tiny cap cannot reach the rows that follow.
    qunsetenv(ImageFileSource::MaxFileBytesName);
    m_loader.reset();
    m_core.reset();
}

// The valuesFrom column says what the caller's map must hold afterwards: "none" leaves it empty,
// "empty" clears the source, "file" carries the encoded content. The revision is 1 where a file
// was taken in and 0 elsewhere.
void TestLoaderImages::saveImage_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("valuesFrom"); // "none", "empty", "file"
    QTest::addColumn<int>("revision");
    QTest::addColumn<bool>("copiedFromOther");
    QTest::newRow("own stored image") << "own" << true << "none" << 0 << false;
    QTest::newRow("own image at another revision") << "own:7" << true << "none" << 0 << false;
    QTest::newRow("removed: empty URL") << "" << true << "empty" << 0 << false;
    QTest::newRow("removed: empty-image URL") << "://" << true << "empty" << 0 << false;
    QTest::newRow("file in the res folder") << "res" << true << "file" << 1 << false;
    QTest::newRow("file URL in the temporary folder") << "temp" << true << "file" << 1 << false;
    QTest::newRow("file on the USB stick") << "usb" << true << "file" << 1 << false;
    QTest::newRow("Qt resource") << "qrc" << true << "file" << 1 << false;
    // Here the map stays empty although the call succeeds, because the picture is copied straight
    // into the target's row.
    QTest::newRow("stored image of another row") << "other" << true << "none" << 0 << true;
    QTest::newRow("provider URL naming no row") << "image://beveragesimage/abc" << false << "none" << 0 << false;
}

void TestLoaderImages::saveImage()
{
    QFETCH(QString, source);
    QFETCH(bool, saved);
    QFETCH(QString, valuesFrom);
    QFETCH(int, revision);
    QFETCH(bool, copiedFromOther);

    Path *paths = Path::instance();
    QByteArray content = pngBytes(Qt::red);
    Product product;
    product.setDbId(m_target);
    DatabaseImage *image = product.mainImageHandler();
    QUrl url;
    // Ids and folders are known only once init has run, so the table holds short names that become
    // URLs here. "res" is given as a bare path without a scheme, "temp" and "usb" as file URLs; a
    // name not listed is parsed as the URL itself.
    if (source == QLatin1String("own"))
        url = image->urlFromDatabaseProvider(m_target);
    else if (source == QLatin1String("own:7"))
        url = QUrl(QStringLiteral("image://beveragesimage/%1.7").arg(m_target));
    else if (source == QLatin1String("res"))
        url = QUrl(writeFile(paths->resFolderPath() + QStringLiteral("/images/red.png"), content));
    else if (source == QLatin1String("temp"))
        url = QUrl::fromLocalFile(writeFile(paths->tempPath() + QStringLiteral("/red.png"), content));
    else if (source == QLatin1String("usb"))
        url = QUrl::fromLocalFile(writeFile(m_stick.filePath(QStringLiteral("pictures/red.png")), content));
    else if (source == QLatin1String("qrc")) {
        url = QUrl(QStringLiteral("qrc:/loader/logo.png"));
        // The expected content becomes the bytes of the resource, since the red picture is not
        // what this row saves.
        QFile resource(QStringLiteral(":/loader/logo.png"));
        QVERIFY(resource.open(QIODevice::ReadOnly));
        content = resource.readAll();
    } else if (source == QLatin1String("other"))
        url = QUrl(QStringLiteral("image://beveragesimage/%1.3").arg(m_other));
    else
        url = QUrl(source, QUrl::TolerantMode);
    // Only the row with an empty source may have an empty URL. For the others an empty one means
    // that writing the file failed, and the row would then test image removal by mistake.
    QVERIFY(source.isEmpty() || !url.isEmpty());
    image->setUrl(url);

    // In SQL, joining a text with NULL gives NULL, so a missing hash is replaced by a word to keep
    // the source comparable.
    QString const pictureOf = QStringLiteral("SELECT source || '|' || IFNULL(source_hash, 'NULL') FROM Product WHERE "
                                             "id_product = %1");
    QString const targetBefore = m_loader->value(pictureOf.arg(m_target));
    QString const otherStored = m_loader->value(pictureOf.arg(m_other));
    QVERIFY(!otherStored.isEmpty());

    ConfigurationLoader *loader = m_loader->loader();
    loader->startSharedTransaction();
    ZtSqlQuery query(m_loader->database()->db(), "test");
    QVariantMap values;
    LogCatcher log;
    QCOMPARE(loader->saveImage(query, product, m_target, values, image), saved);
    // The shared transaction is finished before the row is read back, so the comparison below sees
    // the final state.
    QVERIFY(loader->finishSharedTransaction(true));

    QCOMPARE(image->revision(), revision);
    if (valuesFrom == QLatin1String("none")) {
        QVERIFY(values.isEmpty());
    } else if (valuesFrom == QLatin1String("empty")) {
        QCOMPARE(values, QVariantMap({ { QStringLiteral("source"), QString(QLatin1String("")) } }));
        // QCOMPARE treats a null and an empty QString as equal, so the difference is checked
        // separately: Qt binds a null string as SQL NULL, not as empty text.
        QVERIFY(!values.value(QStringLiteral("source")).toString().isNull());
    } else {
        // The picture travels as Base64 text, but the SHA-1 hash is taken over the raw bytes and
        // not over that text.
        QCOMPARE(values.value(QStringLiteral("source")).toString(), QString::fromLatin1(content.toBase64()));
        QCOMPARE(values.value(QStringLiteral("source_hash")).toString(),
            QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex()));
    }
    // For a file, saveImage only fills the map and leaves the row as it was. The copy from the
    // other product is the one case that changes it, and the hash must come along with the source.
    QCOMPARE(m_loader->value(pictureOf.arg(m_target)), copiedFromOther ? otherStored : targetBefore);
    QCOMPARE(log.contains(QStringLiteral(": Invalid image source "), LogLevel::Error), !saved);
}

// The reason is a fragment that must appear in an error message, so each row proves that the file
// was refused for its own fault and not for another one.
void TestLoaderImages::refusedFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("outside every root") << "outside"
                                        << "outside the allowed folders";
    QTest::newRow("link in the res folder to a file outside") << "link"
                                                              << "outside the allowed folders";
    QTest::newRow("path climbing out of the res folder") << "climb"
                                                         << "outside the allowed folders";
    QTest::newRow("another scheme") << "http"
                                    << "scheme";
    QTest::newRow("not an image") << "text"
                                  << "not an image";
    QTest::newRow("larger than the cap") << "large"
                                         << "larger than";
    QTest::newRow("missing resource") << "qrc"
                                      << "no such resource";
    QTest::newRow("missing file") << "missing"
                                  << "no such file";
}

void TestLoaderImages::refusedFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QString const res = Path::instance()->resFolderPath();
    QByteArray const picture = pngBytes(Qt::blue);
    QString const outsideFile = writeFile(m_outside.filePath(QStringLiteral("secret.png")), picture);
    QUrl url;
    if (kind == QLatin1String("outside")) {
        url = QUrl::fromLocalFile(outsideFile);
    } else if (kind == QLatin1String("link")) {
        // The link cannot be made without its folder. It sits inside an allowed folder while its
        // target does not, so a check of the link's own path alone would accept it.
        QDir().mkpath(res + QStringLiteral("/images"));
        QString const link = res + QStringLiteral("/images/link.png");
        QVERIFY(QFile::link(outsideFile, link));
        url = QUrl::fromLocalFile(link);
    } else if (kind == QLatin1String("climb")) {
        // The folder must exist for the ".." parts to be followed on disk. With images in
        // /a/res/images and the file at /b/secret.png, the path becomes
        // /a/res/images/../../../b/secret.png: it starts with an allowed folder but ends outside
        // it.
        QString const images = QDir::cleanPath(res + QStringLiteral("/images"));
        QDir().mkpath(images);
        QString const climbing = images + QLatin1Char('/') + QDir(images).relativeFilePath(outsideFile);
        QVERIFY(climbing.contains(QLatin1String("/../")));
        url = QUrl::fromLocalFile(climbing);
    } else if (kind == QLatin1String("http")) {
        url = QUrl(QStringLiteral("http://example.com/red.png"));
    } else if (kind == QLatin1String("text")) {
        // The name ends in .png but the content is text, so the content has to decide.
        url = QUrl::fromLocalFile(writeFile(res + QStringLiteral("/images/notes.png"), "just some text"));
    } else if (kind == QLatin1String("large")) {
        // The cap is one byte less than the picture, which makes this otherwise valid file just
        // too large.
        qputenv(ImageFileSource::MaxFileBytesName, QByteArray::number(picture.size() - 1));
        url = QUrl::fromLocalFile(writeFile(res + QStringLiteral("/images/big.png"), picture));
    } else if (kind == QLatin1String("qrc")) {
        url = QUrl(QStringLiteral("qrc:/loader/none.png"));
    } else {
        url = QUrl::fromLocalFile(res + QStringLiteral("/images/none.png"));
    }

    Product product;
    product.setDbId(m_target);
    DatabaseImage *image = product.mainImageHandler();
    image->setUrl(url);
    QString const stored
        = m_loader->value(QStringLiteral("SELECT source FROM Product WHERE id_product = %1").arg(m_target));

    ZtSqlQuery query(m_loader->database()->db(), "test");
    QVariantMap values;
    LogCatcher log;
    QVERIFY(!m_loader->loader()->saveImage(query, product, m_target, values, image));
    // A refusal must leave no trace: no values for the caller to write, no new revision, one error
    // message and an unchanged row.
    QVERIFY(values.isEmpty());
    QCOMPARE(image->revision(), 0);
    QCOMPARE(log.count(QStringLiteral("Failed to copy product image at url"), LogLevel::Error), 1);
    QVERIFY2(log.contains(reason, LogLevel::Error), qPrintable(log.messages().join(QLatin1Char('\n'))));
    QCOMPARE(m_loader->value(QStringLiteral("SELECT source FROM Product WHERE id_product = %1").arg(m_target)), stored);
}

// No GUI application is started; QImage can encode PNG without one.
QTEST_GUILESS_MAIN(TestLoaderImages)
#include "tst_loaderimages.moc"
