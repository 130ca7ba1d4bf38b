/*
 * Requests images from the database, QR code and video preview providers and compares them with
 * pictures obtained by another route. initTestCase() loads the fixture group, records real row ids
 * in m_ids and alters selected rows, so the database tests depend on it having run.
 * databaseImage_data() writes ids with placeholders such as %P, which databaseImage() swaps for
 * the recorded ids before the request. The QR code and video tests do not touch the loaded group
 * and build their input themselves. Several tests start the output size at -7 x -7, an impossible
 * value that shows whether a provider wrote to it.
 */
#include "ConfigurationGroupFixture.h"
#include "GuiTestMain.h"
#include "LoadedGroupFixture.h"
#include "LogTestHelpers.h"
#include "QrCodeReader.h"
#include "SqliteShell.h"

#include "DatabaseImageProviderModel.h"
#include "Path.h"
#include "imageprovider/DatabaseImageProvider.h"
#include "imageprovider/QrCodeImageProvider.h"
#include "imageprovider/VideoImageProvider.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QThread>

#include <atomic>

#include <memory>

// The image providers on a loaded configuration of the fixture group, whose stored pictures are read back
// by the outside SQLite judge; QR codes read back by zbarimg; previews in the resources folder of the
// temporary application.
class TestImageProviders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void databaseImage_data();
    void databaseImage();
    void databaseImageWithoutConfiguration();
    void databaseImageFromLoaderThread();
    void qrCodeSuffix_data();
    void qrCodeSuffix();
    void qrCodeScaling_data();
    void qrCodeScaling();
    void qrCodeEmptyText();
    void qrCodeTooLong();
    void qrCodeReadBack_data();
    void qrCodeReadBack();
    void videoPreview_data();
    void videoPreview();

private:
    // Every pixel fully transparent.
    static bool isTransparent(QImage const &image);
    static QByteArray png(QColor const &colour);

    // Shared by the tests from initTestCase() to cleanupTestCase(), so a test that changes the
    // current configuration must put it back before it can return.
    std::unique_ptr<LoadedGroupFixture> m_group;
    // %P is the lowest product id, %C and %B the lowest and highest category ids, %E the highest
    // filter id, all kept as text for direct replacement.
    QHash<QString, QString> m_ids; // placeholders of the table rows
};

bool TestImageProviders::isTransparent(QImage const &image)
{
    // A format without an alpha channel converts to alpha 255, so an opaque picture fails on its
    // first pixel.
    QImage const argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) != 0)
                return false;
        }
    }
    // A null image has no pixels and passes the loop untouched; without this check a failed load
    // would count as transparent.
    return !argb.isNull();
}

// Encodes a 12 x 8 picture of one colour. Its size differs from both the 50 x 50 that
// videoPreview() asks for and the 160 x 80 placeholder, so the result's size alone tells which one
// came back.
QByteArray TestImageProviders::png(QColor const &colour)
{
    QImage image(12, 8, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void TestImageProviders::initTestCase()
{
    m_group = std::make_unique<LoadedGroupFixture>();
    QVERIFY2(m_group->isReady(), qPrintable(m_group->error()));
    m_group->makeCurrent(m_group->configuration());
    QString const file = m_group->filePath();
    // Reads through the outside shell; trimming drops the line end, which would otherwise end up
    // inside the ids and statements built from the answer.
    auto const value = [&file](QString const &statement) { return sqliteshell::run(file, statement).trimmed(); };
    m_ids.insert(QStringLiteral("%P"), value(QStringLiteral("SELECT MIN(id_product) FROM Product")));
    m_ids.insert(QStringLiteral("%C"), value(QStringLiteral("SELECT MIN(product_category_id) FROM Product_Category")));
    m_ids.insert(QStringLiteral("%B"), value(QStringLiteral("SELECT MAX(product_category_id) FROM Product_Category")));
    m_ids.insert(QStringLiteral("%E"), value(QStringLiteral("SELECT MAX(id) FROM Product_Filter")));
    // An empty answer converts to 0, so a table without rows stops the run here instead of
    // confusing a later test.
    for (QString const &id : qAsConst(m_ids))
        QVERIFY(id.toInt() > 0);
    // %B loses its readable picture below while %C has to keep one, so they may not be the same
    // row.
    QVERIFY(m_ids.value("%C") != m_ids.value("%B"));
    // The ids were read before these changes. The lowest filter moves to id 0 with a known
    // picture, the highest filter gets an empty text, and the highest category gets valid base64
    // whose bytes are no picture, so that its failure comes from decoding the picture and not from
    // the base64.
    QVERIFY2(m_group->execute({
                 // Record 0 is what a text asks for.
                 QStringLiteral("UPDATE Product_Filter SET id = 0, image = '%1' WHERE id = (SELECT MIN(id) FROM "
                                "Product_Filter)")
                     .arg(ConfigurationGroupFixture::pictureBase64(1)),
                 QStringLiteral("UPDATE Product_Filter SET image = '' WHERE id = %1").arg(m_ids.value("%E")),
                 QStringLiteral("UPDATE Product_Category SET image = '%1' WHERE product_category_id = %2")
                     .arg(QString::fromLatin1(QByteArray("not a picture").toBase64()), m_ids.value("%B")),
             }),
        qPrintable(m_group->error()));
}

void TestImageProviders::cleanupTestCase() { m_group.reset(); }

void TestImageProviders::databaseImage_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("stored"); // the statement of the stored text; empty for the transparent pixmap

    QString const product = QStringLiteral("SELECT source FROM Product WHERE id_product = %P");
    QString const category = QStringLiteral("SELECT image FROM Product_Category WHERE product_category_id = %C");
    // The record stands before the dot and the revision after it. The expected statement ignores
    // the revision, so 3, 12 or none at all must give the same product picture.
    QTest::newRow("record and revision") << "beveragesimage"
                                         << "%P.3" << product;
    QTest::newRow("record without revision") << "beveragesimage"
                                             << "%P" << product;
    // Leading folders are ignored: the part after the last slash names the record.
    QTest::newRow("path segments") << "beveragesimage"
                                   << "products/large/%P.12" << product;
    QTest::newRow("category") << "categoryimage"
                              << "%C.1" << category;
    // "first" is not a number, and the row expects the filter that initTestCase() moved to id 0.
    QTest::newRow("text as record") << "productfilterimage"
                                    << "first.2"
                                    << "SELECT image FROM Product_Filter WHERE id = 0";
    // This row and the two after it fail at different stages, with no text, with bytes that are no
    // picture and with no row at all, yet share one result: the transparent pixmap.
    QTest::newRow("empty stored text") << "productfilterimage"
                                       << "%E.1"
                                       << "";
    QTest::newRow("stored text not a picture") << "categoryimage"
                                               << "%B.4"
                                               << "";
    QTest::newRow("no such record") << "beveragesimage"
                                    << "999999.1"
                                    << "";
}

// The stored picture at its stored size, whatever size is asked for; the size argument is only written on
// success.
void TestImageProviders::databaseImage()
{
    QFETCH(QString, provider);
    QFETCH(QString, id);
    QFETCH(QString, stored);
    // With a lowest product id of 5, "%P.3" becomes "5.3" and the statement ends in "id_product =
    // 5". The hash has no fixed order, which does no harm because the values are plain numbers and
    // hold no placeholder.
    for (auto placeholder = m_ids.cbegin(); placeholder != m_ids.cend(); ++placeholder) {
        id.replace(placeholder.key(), placeholder.value());
        stored.replace(placeholder.key(), placeholder.value());
    }

    DatabaseImageProviderModel const *model = nullptr;
    for (DatabaseImageProviderModel const *candidate : DatabaseImageProviderModel::all()) {
        if (candidate->name == provider)
            model = candidate;
    }
    // A provider name that matches no model ends the row here, before the pointer is dereferenced.
    QVERIFY(model);
    DatabaseImageProvider images(*model);
    QCOMPARE(images.imageType(), QQuickImageProvider::Pixmap);
    QSize size(-7, -7);
    // The 3 x 3 request must have no effect; a provider that scaled to it would fail the size
    // comparisons below.
    QPixmap const pixmap = images.requestPixmap(id, &size, QSize(3, 3));
    // An empty statement marks a failure row: a 10 x 10 transparent pixmap, with the size argument
    // left at its starting value.
    if (stored.isEmpty()) {
        QCOMPARE(pixmap.size(), QSize(10, 10));
        QVERIFY(isTransparent(pixmap.toImage()));
        QCOMPARE(size, QSize(-7, -7));
        return;
    }
    // The expected picture is decoded from the text that the shell reads from the file, so it does
    // not pass through the provider.
    QImage const expected
        = QImage::fromData(QByteArray::fromBase64(sqliteshell::run(m_group->filePath(), stored).trimmed().toLatin1()));
    // Guards the expectation itself: two null images would compare equal and hide a statement that
    // found nothing.
    QVERIFY(!expected.isNull());
    QCOMPARE(pixmap.size(), expected.size());
    QCOMPARE(size, expected.size());
    QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
}

void TestImageProviders::databaseImageWithoutConfiguration()
{
    DatabaseImageProvider images(DatabaseImageProviderModel::productImageProviderModel());
    QSize size(-7, -7);
    // The provider is built before the configuration goes away, so it has to look up the current
    // one at each request.
    m_group->makeCurrent(nullptr);
    QPixmap const pixmap = images.requestPixmap(m_ids.value("%P") + QStringLiteral(".1"), &size, QSize());
    // Put back before the first check, because a failing QCOMPARE returns at once and would leave
    // later tests without a configuration.
    m_group->makeCurrent(m_group->configuration());
    QCOMPARE(pixmap.size(), QSize(10, 10));
    QVERIFY(isTransparent(pixmap.toImage()));
    QCOMPARE(size, QSize(-7, -7));
    // The same id with the configuration back.
    QVERIFY(!isTransparent(images.requestPixmap(m_ids.value("%P") + QStringLiteral(".1"), &size, QSize()).toImage()));
}

// Asynchronous images are asked for on another thread; the configuration's connection is only used on
// the main thread, so the answer waits for the main thread's events.
void TestImageProviders::databaseImageFromLoaderThread()
{
    DatabaseImageProvider images(DatabaseImageProviderModel::productImageProviderModel());
    QString const id = m_ids.value("%P") + QStringLiteral(".1");
    // Taken on the main thread as the reference; a null size pointer has to be accepted as well.
    QImage const expected = images.requestPixmap(id, nullptr, QSize()).toImage();
    QVERIFY(!isTransparent(expected));

    QImage fromThread;
    std::atomic_bool finished { false };
    // The image is stored before the flag is set, so whoever sees finished as true also sees the
    // complete image. The lambda works on locals by reference, which is why the thread has to end
    // before this function does.
    std::unique_ptr<QThread> loader(QThread::create([&] {
        fromThread = images.requestPixmap(id, nullptr, QSize()).toImage();
        finished = true;
    }));
    loader->start();
    QThread::msleep(200); // no events: the loader thread cannot have read the database
    QVERIFY(!finished);
    // QTRY_VERIFY runs the event loop while it polls, which lets the main thread serve the waiting
    // request. A plain blocking wait here would leave both threads waiting for each other.
    QTRY_VERIFY(finished);
    // The flag is set inside the lambda, a moment before the thread itself ends; destroying a
    // QThread that still runs aborts the program.
    loader->wait();
    QCOMPARE(fromThread, expected);
}

void TestImageProviders::qrCodeSuffix_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inverted");
    QTest::newRow("text") << "HELLO"
                          << "HELLO" << false;
    QTest::newRow("inverted") << "HELLO?inverted"
                              << "HELLO" << true;
    // The suffix is matched by exact letter case, so this one stays part of the encoded text.
    QTest::newRow("suffix in other letter case") << "HELLO?Inverted"
                                                 << "HELLO?Inverted" << false;
    QTest::newRow("other suffix") << "https://pay.example/?m=42"
                                  << "https://pay.example/?m=42" << false;
    // Just the final "?inverted" is cut off; the earlier question mark belongs to the address and
    // must survive.
    QTest::newRow("address inverted") << "https://pay.example/?m=42?inverted"
                                      << "https://pay.example/?m=42" << true;
    // With nothing in front of it the suffix counts as text, so the id is encoded whole and not as
    // an inverted empty code.
    QTest::newRow("mark at the start") << "?inverted"
                                       << "?inverted" << false;
}

void TestImageProviders::qrCodeSuffix()
{
    QFETCH(QString, id);
    QFETCH(QString, text);
    QFETCH(bool, inverted);

    QrCodeImageProvider codes;
    QCOMPARE(codes.imageType(), QQuickImageProvider::Image);
    QSize size;
    // A size of -1 x -1 means no scaling, which allows an exact comparison with generateImage().
    QImage const image = codes.requestImage(id, &size, QSize(-1, -1));
    QCOMPARE(size, image.size());
    QCOMPARE(image, QrCodeImageProvider::generateImage(text, inverted));
    // Checks inversion without relying on the inverted flag: the plain code with its pixels
    // swapped must look the same. Converting to RGB32 compares visible colours instead of bits and
    // colour tables.
    QImage plain = QrCodeImageProvider::generateImage(text, false);
    if (inverted)
        plain.invertPixels();
    QCOMPARE(image.convertToFormat(QImage::Format_RGB32), plain.convertToFormat(QImage::Format_RGB32));
}

void TestImageProviders::qrCodeScaling_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expected"); // an empty size for the image as generated
    QTest::newRow("no size asked") << QSize(-1, -1) << QSize();
    // One missing side is enough to leave the code as generated.
    QTest::newRow("width only") << QSize(300, -1) << QSize();
    QTest::newRow("square") << QSize(300, 300) << QSize(300, 300);
    // The code stays square and takes the shorter side: 300 x 200 gives 200 x 200, and 90 x 400
    // gives 90 x 90.
    QTest::newRow("wide") << QSize(300, 200) << QSize(200, 200);
    QTest::newRow("tall") << QSize(90, 400) << QSize(90, 90);
}

// Scaled without smoothing: only black and white pixels.
void TestImageProviders::qrCodeScaling()
{
    QFETCH(QSize, requested);
    QFETCH(QSize, expected);

    QString const text = QStringLiteral("https://pay.example/?m=42");
    QImage const generated = QrCodeImageProvider::generateImage(text, false);
    QrCodeImageProvider codes;
    QSize size;
    QImage const image = codes.requestImage(text, &size, requested);
    // QSize() is -1 x -1 and therefore counts as empty, which selects the generated size as the
    // expectation.
    QCOMPARE(image.size(), expected.isEmpty() ? generated.size() : expected);
    QCOMPARE(size, image.size());
    QImage const rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            // The mask drops the alpha byte, leaving 0 for black and 0xffffff for white. Smooth
            // scaling would put greys along the module edges and fail here.
            QRgb const pixel = rgb.pixel(x, y) & 0xffffff;
            if (pixel != 0 && pixel != 0xffffff)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(pixel, 6, 16)));
        }
    }
}

// One light pixel (dark when inverted), scaled like any code.
void TestImageProviders::qrCodeEmptyText()
{
    QImage const light = QrCodeImageProvider::generateImage(QString(), false);
    QImage const dark = QrCodeImageProvider::generateImage(QString(), true);
    QCOMPARE(light.size(), QSize(1, 1));
    QCOMPARE(light.format(), QImage::Format_Mono);
    // In this one-bit image index 1 is the light colour and index 0 the dark one; the colour table
    // must agree with that, hence the checks of both index and colour.
    QCOMPARE(light.pixelIndex(0, 0), 1);
    QCOMPARE(light.pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(dark.pixelIndex(0, 0), 0);
    QCOMPARE(dark.pixel(0, 0), qRgb(0, 0, 0));

    QrCodeImageProvider codes;
    QSize size;
    QImage const scaled = codes.requestImage(QString(), &size, QSize(40, 30));
    QCOMPARE(size, QSize(30, 30));
    // The far corner of the 30 x 30 result shows that the single pixel was stretched over the
    // whole area.
    QCOMPARE(scaled.convertToFormat(QImage::Format_RGB32).pixel(29, 29), qRgb(255, 255, 255));
}

// More than the largest symbol holds.
void TestImageProviders::qrCodeTooLong()
{
    QrCodeImageProvider codes;
    QSize size(-7, -7);
    LogLineCatcher log;
    // Each x takes one byte, so 3000 characters exceed the 2953 bytes that the largest QR symbol
    // holds at its lowest error correction. The size argument is written even on this failure, as
    // 0 x 0, unlike in the database provider.
    QImage const image = codes.requestImage(QString(3000, QLatin1Char('x')), &size, QSize(400, 400));
    QVERIFY(image.isNull());
    QCOMPARE(size, QSize(0, 0));
    // The expected line includes the full signature of generateImage(), so changing its parameters
    // or return type changes this text too.
    QCOMPARE(trimmedMessages(log, LogLevel::Warning),
        QStringList { "static QImage QrCodeImageProvider::generateImage(const QString&, bool) : Cannot encode a QR "
                      "code of 3000 bytes" });
}

void TestImageProviders::qrCodeReadBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inverted");
    QTest::newRow("words") << "HELLO WORLD" << false;
    QTest::newRow("digits") << "0123456789012345" << false;
    QTest::newRow("address") << "https://pay.example/vend?machine=42&amount=1.50" << false;
    QTest::newRow("accents and symbols") << QStringLiteral("Caffè lungo – 2,50 €") << false;
    // 25 characters repeated 12 times give 300, ending in a space that must also survive the
    // reading.
    QTest::newRow("long text") << QString(QStringLiteral("Velta Miravel 0123456789 ")).repeated(12) << false;
    QTest::newRow("inverted") << "https://pay.example/vend?machine=7" << true;
}

// Requested at a readable size; an inverted code is read once its colours are swapped back. The
// unscaled code keeps a light quiet zone of four modules.
void TestImageProviders::qrCodeReadBack()
{
    QFETCH(QString, text);
    QFETCH(bool, inverted);

    QrCodeImageProvider codes;
    QSize size;
    QImage image = codes.requestImage(inverted ? text + QStringLiteral("?inverted") : text, &size, QSize(400, 400));
    QCOMPARE(image.size(), QSize(400, 400));
    if (inverted)
        image.invertPixels();
    QCOMPARE(readQrCode(image), text);

    QImage const code = QrCodeImageProvider::generateImage(text, false).convertToFormat(QImage::Format_RGB32);
    // The quiet zone takes four modules on both sides. A QR symbol starts at 21 modules and grows
    // in steps of 4, so an image 33 pixels wide holds 25 modules, and (25 - 21) % 4 is 0.
    int const modules = code.width() - 8;
    QVERIFY(modules >= 21 && (modules - 21) % 4 == 0);
    // Walks four rings deep along all four edges; the corners are visited more than once, which is
    // harmless.
    for (int i = 0; i < code.width(); ++i) {
        for (int border = 0; border < 4; ++border) {
            for (QPoint const point : { QPoint(i, border), QPoint(border, i), QPoint(i, code.height() - 1 - border),
                     QPoint(code.width() - 1 - border, i) }) {
                if (code.pixel(point) != qRgb(255, 255, 255))
                    QFAIL("dark pixel in the quiet zone");
            }
        }
    }
    // The finder pattern's corner is dark.
    QCOMPARE(code.pixel(4, 4), qRgb(0, 0, 0));
}

void TestImageProviders::videoPreview_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected"); // a colour name, "missing" or "null"
    QTest::addColumn<bool>("refused");
    // Ids name the video, while the picture comes from the .png of the same base name; .mp4 and
    // .mov are both replaced.
    QTest::newRow("mp4") << "videos/first.mp4"
                         << "#ff0000" << false;
    QTest::newRow("mov") << "videos/second.mov"
                         << "#00ff00" << false;
    QTest::newRow("capital extension") << "videos/third.MP4"
                                       << "#0000ff" << false;
    // A preview that exists but cannot be decoded gives a null pixmap, not the transparent
    // placeholder used for a missing one.
    QTest::newRow("not a picture") << "videos/broken.mp4"
                                   << "null" << false;
    QTest::newRow("missing") << "videos/none.mp4"
                             << "missing" << false;
    QTest::newRow("climbing out") << "../outside.mp4"
                                  << "missing" << true;
    // This path would end inside the folder again, yet it is refused because of the step upwards.
    QTest::newRow("climbing back in") << "videos/../videos/first.mp4"
                                      << "missing" << true;
    QTest::newRow("absolute") << "%OUTSIDE%"
                              << "missing" << true;
    QTest::newRow("link leaving the folder") << "videos/link.mp4"
                                             << "missing" << true;
}

// Previews under the resources folder; the missing preview is a transparent 160 x 80 pixmap.
void TestImageProviders::videoPreview()
{
    QFETCH(QString, id);
    QFETCH(QString, expected);
    QFETCH(bool, refused);

    // The folder names below are appended without a separator, so this path has to end with one.
    QString const res = Path::instance()->resFolderPath();
    QString const outside = QDir(res).absoluteFilePath(QStringLiteral("../outside.png"));
    QVERIFY(QDir().mkpath(res + QStringLiteral("videos")));
    auto const write = [](QString const &name, QByteArray const &bytes) {
        QFile file(name);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(write(res + QStringLiteral("videos/first.png"), png(Qt::red)));
    QVERIFY(write(res + QStringLiteral("videos/second.png"), png(Qt::green)));
    // Read as it is named: the extension in capitals is not replaced.
    QVERIFY(write(res + QStringLiteral("videos/third.MP4"), png(Qt::blue)));
    QVERIFY(write(res + QStringLiteral("videos/broken.png"), QByteArray("no picture")));
    // A real picture lies outside the folder, so a provider that followed one of the refused paths
    // to it would return yellow instead of the placeholder.
    QVERIFY(write(outside, png(Qt::yellow)));
    // The function runs once per row and QFile::link() does not replace an existing name, so the
    // link of the previous row has to go first.
    QFile::remove(res + QStringLiteral("videos/link.png"));
    QVERIFY(QFile::link(outside, res + QStringLiteral("videos/link.png")));
    id.replace(QStringLiteral("%OUTSIDE%"), QDir(res).absoluteFilePath(QStringLiteral("../outside.mp4")));

    VideoImageProvider previews;
    QCOMPARE(previews.imageType(), QQuickImageProvider::Pixmap);
    QSize size(-7, -7);
    LogLineCatcher log;
    QPixmap const pixmap = previews.requestPixmap(id, &size, QSize(50, 50));
    // Holds for successful rows too: this provider does not report a size through the argument.
    QCOMPARE(size, QSize(-7, -7));
    // Compared in both directions, so an ordinary missing file must not log a refusal either.
    QCOMPARE(anyContains(trimmedMessages(log, LogLevel::Warning), QStringLiteral("refused")), refused);
    if (expected == QLatin1String("missing")) {
        QCOMPARE(pixmap.size(), QSize(160, 80));
        QVERIFY(isTransparent(pixmap.toImage()));
    } else if (expected == QLatin1String("null")) {
        QVERIFY(pixmap.isNull());
    } else {
        QCOMPARE(pixmap.size(), QSize(12, 8));
        QCOMPARE(QColor(pixmap.toImage().pixel(5, 5)), QColor(expected));
    }
}

int main(int argc, char *argv[])
{
    // Pixmaps need a GUI application object, so it is created before the tests run.
    ZT_GUI_APPLICATION(app)
    TestImageProviders test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_imageproviders.moc"
