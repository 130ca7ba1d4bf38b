/*
 * Checks how ConfigurationLoader moves pictures between image files and the image columns of the
 * database. Product and banner pictures are written as base64 text, canister product images are
 * cleared, and whole columns are read back by table and column name. init() and cleanup() rebuild
 * the core environment and the loader fixture around each data row, and the tests reach the
 * database through that fixture. The expected column content is computed from the same file whose
 * URL was handed to the product or entity.
 */
#include "FileSystemFixture.h"
#include "LoaderFixture.h"
#include "LogCatcher.h"
#include "TestCoreEnvironment.h"

#include "LogLevel.h"
#include "Path.h"
#include "banner/BannerEntity.h"
#include "banner/BannerManager.h"
#include "banner/BannerModel.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Product.h"
#include "product/Snack.h"
#include "product/SyrupUpsellingItem.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

#include <memory>

// Images of products, canister products and banner entities in their rows, and image columns read whole.
class TestLoaderStoredImages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this pair around each data row, not just once per test function, so a trigger
    // or update made by one row is followed by new fixtures for the next.
    void init();
    void cleanup();

    void productImages_data();
    void productImages();
    void brandImageCleared_data();
    void brandImageCleared();
    void imageColumns_data();
    void imageColumns();
    void bannerEntity();

private:
    // A small picture of the colour in the res folder, as a URL.
    QUrl picture(QString const &name, QColor color) const;

    // Declared before m_loader, so default destruction also drops the loader fixture first, the
    // same order cleanup() uses.
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<LoaderFixture> m_loader;
};

// Encodes the picture as PNG in memory, then writes it to images/<name>.png under the resource
// folder. Gives an empty URL if the file can't be written. Each picture within one test needs a
// name of its own, since the name alone decides the file.
QUrl TestLoaderStoredImages::picture(QString const &name, QColor color) const
{
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    // The buffer writes into bytes without owning it, so bytes is declared first and outlives it;
    // save() needs the buffer open for writing.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QString const file = Path::instance()->resFolderPath() + QStringLiteral("/images/") + name + QStringLiteral(".png");
    return FileSystemFixture::writeFile(file, bytes) ? QUrl::fromLocalFile(file) : QUrl();
}

void TestLoaderStoredImages::init()
{
    // The core environment comes up before the loader fixture and goes down after it.
    m_core = std::make_unique<CoreEnvironmentFixture>();
    m_loader = std::make_unique<LoaderFixture>();
    // A failure here makes Qt Test skip the test function for this row, so the tests can use
    // m_loader without checking it again.
    QVERIFY2(m_loader->isReady(), qPrintable(m_loader->error()));
}

void TestLoaderStoredImages::cleanup()
{
    m_loader.reset();
    m_core.reset();
}

void TestLoaderStoredImages::productImages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("extraReadable");
    QTest::addColumn<QStringList>("columns");
    // Listed alphabetically because the test compares with QVariantMap::keys(), which is sorted.
    // "source_nutritional" sorts after "source_hash", so it can simply be appended.
    QStringList const common { "second_source_image", "source", "source_custom", "source_hash" };
    QTest::newRow("beverage") << int(Product::BeverageType) << true << common;
    QTest::newRow("snack") << int(Product::SnackType) << true << (common + QStringList { "source_nutritional" });
    QTest::newRow("coffee to go") << int(Product::CoffeeToGoType) << true
                                  << (common + QStringList { "source_nutritional" });
    QTest::newRow("upselling item") << int(Product::UpsellingType) << true << common;
    // One unreadable picture costs only its own column: the four common ones are still expected.
    QTest::newRow("snack, nutritional image unreadable") << int(Product::SnackType) << false << common;
}

void TestLoaderStoredImages::productImages()
{
    QFETCH(int, type);
    QFETCH(bool, extraReadable);
    QFETCH(QStringList, columns);

    std::unique_ptr<Product> product;
    // No picture is written under the name none.png, so this URL stands for a file that can't be
    // read.
    QUrl const extra = extraReadable ? picture(QStringLiteral("extra"), Qt::yellow)
                                     : QUrl::fromLocalFile(Path::instance()->resFolderPath() + "/images/none.png");
    // The extra picture goes to the handler the type offers: the nutritional image for snack and
    // coffee to go, the second image for the upselling item. A plain Product takes none, so the
    // beverage row leaves it unused.
    if (type == Product::SnackType) {
        auto *snack = new Snack;
        snack->nutritionalImageHandler()->setUrl(extra);
        product.reset(snack);
    } else if (type == Product::CoffeeToGoType) {
        auto *coffeeToGo = new CoffeeToGoProduct;
        coffeeToGo->nutritionalImageHandler()->setUrl(extra);
        product.reset(coffeeToGo);
    } else if (type == Product::UpsellingType) {
        auto *item = new SyrupUpsellingItem;
        item->secondImage()->setUrl(extra);
        product.reset(item);
    } else {
        product = std::make_unique<Product>();
    }
    QUrl const additional = picture(QStringLiteral("additional"), Qt::blue);
    product->setImage(picture(QStringLiteral("main"), Qt::red));
    product->setDispensingImage(picture(QStringLiteral("dispensing"), Qt::green));
    product->additionalImage()->setUrl(additional);

    ZtSqlQuery query(m_loader->database()->db(), "test");
    QVariantMap values;
    LogCatcher log;
    // values starts empty, so its keys afterwards are exactly the columns this call filled. The
    // return value and the error line must both follow extraReadable.
    QCOMPARE(ConfigurationLoader::saveProductImages(query, product.get(), values, -1), extraReadable);
    QCOMPARE(values.keys(), columns);
    QCOMPARE(log.contains(QStringLiteral("Failed to copy product image at url"), LogLevel::Error), !extraReadable);
    // The upselling item's second image comes last and takes the additional image's column.
    QUrl const lastInSecondColumn = type == Product::UpsellingType ? extra : additional;
    // The column must hold the base64 of the file's bytes as they are, not of a re-encoded
    // picture. The additional picture is blue and the extra one yellow, so the comparison also
    // tells which of the two was stored.
    QFile file(lastInSecondColumn.toLocalFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(values.value(QStringLiteral("second_source_image")).toByteArray(), file.readAll().toBase64());
}

void TestLoaderStoredImages::brandImageCleared_data()
{
    // The value is pasted unquoted into an UPDATE, so text carries its own quotes and NULL does
    // not. An empty brand means that no row is prepared; an empty "after" or "line" means that
    // this check is left out.
    QTest::addColumn<QString>("brand"); // SQL value
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("line");
    QTest::newRow("image") << "'aGVsbG8='" << true << "none"
                           << "";
    QTest::newRow("already null") << "NULL" << true << "none"
                                  << "Image already null in the database for canister product";
    // The four letters count as already cleared: the call succeeds with the same message as for a
    // real NULL, and the text stays in the row.
    QTest::newRow("the text NULL") << "'NULL'" << true << "NULL"
                                   << "Image already null in the database for canister product";
    QTest::newRow("no such row") << "" << false << ""
                                 << "Failed to retrieve query value for canister product";
    QTest::newRow("update refused") << "'refuse'" << false << "refuse"
                                    << "Failed execute to remove the image from canister product";
}

void TestLoaderStoredImages::brandImageCleared()
{
    QFETCH(QString, brand);
    QFETCH(bool, result);
    QFETCH(QString, after);
    QFETCH(QString, line);
    // For the missing row, 100000 is added to the lowest id to get one that is not in the table.
    int id = m_loader->value(QStringLiteral("SELECT MIN(id_canister_product) FROM Canister_Product")).toInt();
    if (brand.isEmpty())
        id += 100000;
    else
        QVERIFY(m_loader->run({ QStringLiteral("UPDATE Canister_Product SET brand = %1 WHERE id_canister_product = %2")
                                    .arg(brand)
                                    .arg(id) }));
    // The condition looks at the old value, so only a row already holding 'refuse' is blocked and
    // the other data rows can still be cleared. ABORT undoes the statement, which is why 'refuse'
    // is still there afterwards.
    QVERIFY(m_loader->run({ QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Canister_Product WHEN "
                                           "OLD.brand = 'refuse' BEGIN SELECT RAISE(ABORT, 'refused'); END") }));
    ZtSqlQuery query(m_loader->database()->db(), "test");
    LogCatcher log;
    QCOMPARE(ConfigurationLoader::removeImageFromDb(query, id), result);
    // IFNULL turns a real NULL into 'none', which keeps it apart from the stored text 'NULL'.
    if (!after.isEmpty())
        QCOMPARE(m_loader->value(QStringLiteral("SELECT IFNULL(brand, 'none') FROM Canister_Product WHERE "
                                                "id_canister_product = %1")
                                     .arg(id)),
            after);
    // The message ends with the id asked for. An image that was already null is reported as Info,
    // a failed call as Error.
    if (!line.isEmpty())
        QVERIFY(log.contains(QStringLiteral("%1 %2").arg(line).arg(id), result ? LogLevel::Info : LogLevel::Error));
}

void TestLoaderStoredImages::imageColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("product pictures") << "Product"
                                      << "source" << true;
    QTest::newRow("category logos") << "Product_Category"
                                    << "logo" << true;
    QTest::newRow("not an image column") << "Product"
                                         << "name" << false;
    // The whole text has to be turned down as a table name. The product count compared in
    // imageColumns() shows that the second statement was not run.
    QTest::newRow("statement in the table name") << "Product; DELETE FROM Product"
                                                 << "source" << false;
}

void TestLoaderStoredImages::imageColumns()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, accepted);
    QString const count = QStringLiteral("SELECT COUNT(*) FROM Product");
    QString const before = m_loader->value(count);
    // Makes sure that at least one product has no picture, so the NULL case is met whatever the
    // configuration holds.
    QVERIFY(m_loader->run({ QStringLiteral("UPDATE Product SET source = NULL WHERE id_product = (SELECT "
                                           "MIN(id_product) FROM Product)") }));
    LogCatcher log;
    QVector<QByteArray> const images = m_loader->loader()->loadImagesFromDb(table, column);
    QCOMPARE(m_loader->value(count), before);
    if (!accepted) {
        QVERIFY(images.isEmpty());
        QVERIFY(log.contains(QStringLiteral(": Not an image column:"), LogLevel::Warning));
        return;
    }
    // Neither the order nor the gaps may change: image i belongs to row i, and a NULL gives an
    // empty array rather than being left out. '-' can mark NULL because it is not in the standard
    // base64 alphabet.
    QStringList const stored = m_loader->rows(QStringLiteral("SELECT IFNULL(%1, '-') FROM %2").arg(column, table));
    QCOMPARE(images.size(), stored.size());
    for (int i = 0; i < images.size(); ++i)
        QCOMPARE(QString::fromLatin1(images.at(i)), stored.at(i) == QLatin1String("-") ? QString() : stored.at(i));
    if (table == QLatin1String("Product"))
        QVERIFY(images.contains(QByteArray()));
}

void TestLoaderStoredImages::bannerEntity()
{
    ConfigurationLoader *loader = m_loader->loader();
    QString const entities = QStringLiteral("SELECT COUNT(*) FROM Banner_Entity");
    QString const before = m_loader->value(entities);
    core::banner::BannerManager manager;
    // A model with id -1 has no row to refer to, so saving its entity must give -1, log an error
    // and leave the table as it was.
    auto *unsaved = new core::banner::BannerModel(-1, core::banner::BannerManager::CAPSULES, {}, &manager);
    auto *orphan = new core::banner::BannerEntity(-1, unsaved);
    LogCatcher log;
    QCOMPARE(loader->saveBannerEntity(orphan), -1);
    QVERIFY(log.contains(QStringLiteral("Cannot save BannerEntity - no parent dbId!"), LogLevel::Error));
    QCOMPARE(m_loader->value(entities), before);

    int const modelId = m_loader->value(QStringLiteral("SELECT MIN(id_banner_model) FROM Banner_Model")).toInt();
    auto *model = new core::banner::BannerModel(modelId, core::banner::BannerManager::GRAINS, {}, &manager);
    auto *entity = new core::banner::BannerEntity(-1, model);
    QUrl const url = picture(QStringLiteral("banner"), Qt::magenta);
    entity->setImage(url);
    // The new row's id comes back only as the return value; the entity itself keeps -1.
    int const id = loader->saveBannerEntity(entity);
    QVERIFY(id >= 0);
    QCOMPARE(entity->dbId(), -1);
    QFile file(url.toLocalFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString const row = QStringLiteral("SELECT id_banner_model, image FROM Banner_Entity WHERE id_entity = %1").arg(id);
    // rows() joins the columns with '|', so the expected text is the model id, a bar and the
    // base64 of the picture file.
    QCOMPARE(m_loader->rows(row),
        QStringList({ QStringLiteral("%1|%2").arg(modelId).arg(QString::fromLatin1(file.readAll().toBase64())) }));

    // A stored entity keeps its row and its own picture.
    auto *stored = new core::banner::BannerEntity(id, model);
    // The picture's URL now names the entity's own database row instead of a file. Saving must
    // neither lose that picture nor add a row: the final count is one higher than at the start,
    // from the single insert above.
    stored->setImage(stored->image()->urlFromDatabaseProvider(id));
    QStringList const kept = m_loader->rows(row);
    QCOMPARE(loader->saveBannerEntity(stored), id);
    QCOMPARE(m_loader->rows(row), kept);
    QCOMPARE(m_loader->value(entities).toInt(), before.toInt() + 1);
}

QTEST_GUILESS_MAIN(TestLoaderStoredImages)
#include "tst_loaderstoredimages.moc"
