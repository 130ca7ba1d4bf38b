/*
 * Runs ConfigurationLoader against a database fixture built anew for each data row, then compares
 * the loader's objects with what direct SQL reads back. A test usually edits rows through the
 * fixture, calls the loader, and checks both the returned objects and the tables. The category ids
 * read in init() are shared by the category tests, which name them by index and use -1 for the
 * default category. Loaded objects belong to a local parent, so they go away when the test
 * function returns.
 */
#include "LoaderFixture.h"
#include "LogCatcher.h"
#include "TestDatabase.h"

#include "product/Category.h"
#include "product/ProductFilter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <memory>

// Categories read from a configuration's display document and the shared category rows, their details
// saved and deleted, and the product filters kept in step with the edited list.
class TestLoaderCategories : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fullList_data();
    void fullList();
    void displayedList_data();
    void displayedList();
    void typeAndReload();
    void saveCategory_data();
    void saveCategory();
    void deleteCategory();

    void loadFilters();
    void saveFilters_data();
    void saveFilters();

private:
    // The display document with the given elements ({id, displayed}), categories on or off.
    static QString document(QList<QPair<int, bool>> const &elements, bool enabled);
    // Writes the text unescaped between single quotes, so it must hold no quote and no percent
    // marker; the JSON from document() has neither. A null variant is stored as SQL NULL.
    bool setDocument(int configurationId, QVariant const &text);
    // One row as text, its fields joined by '|'. IFNULL spells out NULL for the redirect id and
    // the uuid, so NULL and empty text stay apart in comparisons.
    QString categoryRow(int id) const;

    // Lives for one data row: made in init(), dropped in cleanup().
    std::unique_ptr<LoaderFixture> m_fixture;
    // Ids in ascending order, so index 0 is the lowest id throughout the tests.
    QList<int> m_categories;
};

void TestLoaderCategories::init()
{
    m_fixture = std::make_unique<LoaderFixture>();
    QVERIFY2(m_fixture->isReady(), qPrintable(m_fixture->error()));
    // The test object outlives its functions. Without the clear, the second run would hold six ids
    // and fail the size check below.
    m_categories.clear();
    for (QString const &id :
        m_fixture->rows(QStringLiteral("SELECT product_category_id FROM Product_Category ORDER BY 1")))
        m_categories.append(id.toInt());
    // The tests use indexes 0 to 2 without checking the range themselves.
    QCOMPARE(m_categories.size(), 3);
}

// Destroys the old fixture before init() makes the next one. The assignment there would otherwise
// build the new fixture while the old one still existed.
void TestLoaderCategories::cleanup() { m_fixture.reset(); }

// The elements all get a grid of 5 by 6, while the page gets 2 by 3. A loader that mixed up the
// two levels would therefore fail the row and column checks.
QString TestLoaderCategories::document(QList<QPair<int, bool>> const &elements, bool enabled)
{
    QJsonArray categories;
    for (auto const &element : elements) {
        categories.append(
            QJsonObject { { QStringLiteral("id"), element.first }, { QStringLiteral("displayed"), element.second },
                { QStringLiteral("rows"), 5 }, { QStringLiteral("columns"), 6 }, { QStringLiteral("type"), 2 },
                { QStringLiteral("beverages"), QJsonArray() } });
    }
    QJsonObject const page { { QStringLiteral("categories"), categories }, { QStringLiteral("rows"), 2 },
        { QStringLiteral("columns"), 3 }, { QStringLiteral("enabled"), enabled } };
    return QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Compact));
}

bool TestLoaderCategories::setDocument(int configurationId, QVariant const &text)
{
    QString const value = text.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(text.toString());
    return m_fixture->run(
        { QStringLiteral("UPDATE Configuration SET categories_displayed = %1 WHERE id_configuration = %2")
                .arg(value)
                .arg(configurationId) });
}

QString TestLoaderCategories::categoryRow(int id) const
{
    return m_fixture->value(QStringLiteral("SELECT title, description, icon, banner_type, IFNULL(banner_redirect_id, "
                                           "'NULL'), IFNULL(uuid, 'NULL') FROM Product_Category WHERE "
                                           "product_category_id = %1")
                                .arg(id));
}

void TestLoaderCategories::fullList_data()
{
    // Documents name the fixture's categories by index (0 to 2); 9 names a category without a row.
    QTest::addColumn<QString>("layout"); // "fixture", "empty", "null", "duplicate", "missing", "no row"
    QTest::addColumn<QList<int>>("expected"); // indexes of the categories kept, -1 the default one
    // The page's grid, not that of a single category. An empty or NULL document is expected to
    // give 1 by 4 with categories off.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("document of the fixture") << "fixture" << QList<int> { -1, 0, 1, 2 } << 1 << 4 << true;
    QTest::newRow("empty document") << "empty" << QList<int> { -1, 0, 1, 2 } << 1 << 4 << false;
    QTest::newRow("NULL document") << "null" << QList<int> { -1, 0, 1, 2 } << 1 << 4 << false;
    // The document lists only the first category, yet all three and the default one are expected:
    // categories that the document leaves out are still returned.
    QTest::newRow("same id twice") << "duplicate" << QList<int> { -1, 0, 1, 2 } << 2 << 3 << true;
    QTest::newRow("category without a row") << "missing" << QList<int> { -1, 0, 1, 2 } << 2 << 3 << true;
    // Without a configuration row the list is empty, not even holding the default category, and
    // the 77s set by the test must survive.
    QTest::newRow("configuration without a row") << "no row" << QList<int>() << 77 << 77 << false;
}

void TestLoaderCategories::fullList()
{
    QFETCH(QString, layout);
    QFETCH(QList<int>, expected);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(bool, enabled);

    int const first = m_categories.at(0);
    // The "fixture" layout matches no branch below, so the configuration keeps the document it was
    // created with.
    int configuration = ConfigurationGroupFixture::FirstConfigurationId;
    if (layout == QLatin1String("empty"))
        QVERIFY(setDocument(configuration, QString()));
    else if (layout == QLatin1String("null"))
        QVERIFY(setDocument(configuration, QVariant()));
    else if (layout == QLatin1String("duplicate"))
        QVERIFY(setDocument(configuration, document({ { first, false }, { first, true } }, true)));
    else if (layout == QLatin1String("missing"))
        QVERIFY(setDocument(configuration, document({ { 999999, true }, { first, true } }, true)));
    else if (layout == QLatin1String("no row"))
        configuration = 99;

    QObject parent;
    // No layout uses 77 as a size, so finding it afterwards shows that the loader did not write to
    // the variable.
    int gotRows = 77;
    int gotColumns = 77;
    bool gotEnabled = false;
    QList<Category *> const categories
        = m_fixture->loader()->loadBeverageCategories(configuration, &parent, &gotRows, &gotColumns, &gotEnabled);
    QList<int> ids;
    for (Category *category : categories) {
        QCOMPARE(category->parent(), &parent);
        // indexOf also gives -1 for an id outside m_categories. Beside the default category that
        // makes a second -1, as in {-1, -1, 0, 1, 2}, and the comparison fails.
        ids.append(category->isDefault() ? -1 : m_categories.indexOf(category->dbId()));
    }
    // Sorting leaves the loader's order out of the check and puts the default category's -1 in
    // front, as the expected lists have it.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, expected);
    QCOMPARE(gotRows, rows);
    QCOMPARE(gotColumns, columns);
    QCOMPARE(gotEnabled, enabled);

    // Details come from the shared rows; the later of two equal elements is the one kept.
    for (Category *category : categories) {
        // The default category has no row whose title or image address could be compared.
        if (category->isDefault())
            continue;
        QCOMPARE(category->title(),
            m_fixture->value(QStringLiteral("SELECT title FROM Product_Category WHERE "
                                            "product_category_id = %1")
                                 .arg(category->dbId())));
        QCOMPARE(
            category->imageSource().toString(), QStringLiteral("image://categoryimage/%1.0").arg(category->dbId()));
        // The document gives the first category as hidden and then as displayed, so a displayed
        // result proves that the second element won.
        if (layout == QLatin1String("duplicate") && category->dbId() == first)
            QVERIFY(category->isDisplayed());
    }
}

// With categories on, the displayed ones are expected without the default category. With
// categories off, the default one is all that remains, even though the three are flagged as
// displayed.
void TestLoaderCategories::displayedList_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QList<bool>>("shown"); // displayed flags of the fixture's three categories
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("categories on") << true << QList<bool> { true, true, true } << QList<int> { 0, 1, 2 };
    QTest::newRow("categories on, one hidden") << true << QList<bool> { true, false, true } << QList<int> { 0, 2 };
    QTest::newRow("categories off") << false << QList<bool> { true, true, true } << QList<int> { -1 };
}

void TestLoaderCategories::displayedList()
{
    QFETCH(bool, enabled);
    QFETCH(QList<bool>, shown);
    QFETCH(QList<int>, expected);

    QList<QPair<int, bool>> elements;
    for (int i = 0; i < m_categories.size(); ++i)
        elements.append({ m_categories.at(i), shown.at(i) });
    QVERIFY(setDocument(ConfigurationGroupFixture::FirstConfigurationId, document(elements, enabled)));

    QObject parent;
    // Starts as the opposite of the expected value, so a loader that never sets it fails the
    // check.
    bool gotEnabled = !enabled;
    // The row and column outputs are passed as null: a caller that needs only the flag may leave
    // them out.
    QList<Category *> const categories = m_fixture->loader()->loadDisplayedBeverageCategories(
        ConfigurationGroupFixture::FirstConfigurationId, &parent, nullptr, nullptr, &gotEnabled);
    QCOMPARE(gotEnabled, enabled);
    QList<int> ids;
    for (Category *category : categories)
        ids.append(category->isDefault() ? -1 : m_categories.indexOf(category->dbId()));
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, expected);
    // The removed ones are scheduled for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No event loop runs here, so the deferred deletions had to be sent by hand. Without that,
    // hidden categories would still count as children: with one hidden, more than the two
    // expected.
    QCOMPARE(parent.findChildren<Category *>(QString(), Qt::FindDirectChildrenOnly).size(), expected.size());
}

void TestLoaderCategories::typeAndReload()
{
    ConfigurationLoader *loader = m_fixture->loader();
    int const first = m_categories.at(0);
    QCOMPARE(loader->loadCategoryType(first), 1);
    // An id without a category row gives -1, which differs from the 0 checked at the end for a
    // missing configuration.
    QCOMPARE(loader->loadCategoryType(999999), -1);

    // The layout of the other configuration, and nothing for an id it does not hold.
    Category category;
    category.setDbId(first);
    QVERIFY(loader->loadCategoryDisplay(ConfigurationGroupFixture::SecondConfigurationId, &category));
    QCOMPARE(category.rows(), 3);
    QCOMPARE(category.columns(), 3);
    Category unknown;
    // The same object is used again further down, where loading its details must turn it into the
    // default category.
    unknown.setDbId(999999);
    QVERIFY(!loader->loadCategoryDisplay(ConfigurationGroupFixture::SecondConfigurationId, &unknown));
    QVERIFY(!loader->loadCategoryDisplay(ConfigurationGroupFixture::SecondConfigurationId, nullptr));

    // Details thrown away, and an id without a row taken as the default category.
    category.setTitle(QStringLiteral("edited"));
    // This value must be gone after the reload. The row's uuid is set to empty text next, and
    // empty text has to come back as no uuid at all.
    category.setUuid(QStringLiteral("stale"));
    QVERIFY(m_fixture->run(
        { QStringLiteral("UPDATE Product_Category SET uuid = '' WHERE product_category_id = %1").arg(first) }));
    QVERIFY(loader->loadBeverageCategoryInformations(&category));
    QCOMPARE(category.title(),
        m_fixture->value(
            QStringLiteral("SELECT title FROM Product_Category WHERE product_category_id = %1").arg(first)));
    QVERIFY(!category.uuid());
    QCOMPARE(category.categoryType(), 1);
    // A missing row still counts as success here, unlike in loadCategoryDisplay() above.
    QVERIFY(loader->loadBeverageCategoryInformations(&unknown));
    QVERIFY(unknown.isDefault());
    QCOMPARE(unknown.categoryType(), -1);

    // A configuration without a row gives type 0.
    loader->setConfigurationId(99);
    QCOMPARE(loader->loadCategoryType(first), 0);
}

// The kinds differ in the id given to the category: -1 must get a fresh id, an existing id must
// update its row, and an unused id must be inserted as given.
void TestLoaderCategories::saveCategory_data()
{
    QTest::addColumn<QString>("kind"); // "new", "stored", "valid id without a row"
    QTest::newRow("new category") << "new";
    QTest::newRow("stored category") << "stored";
    QTest::newRow("valid id without a row") << "no row";
}

void TestLoaderCategories::saveCategory()
{
    QFETCH(QString, kind);
    int const first = m_categories.at(0);
    int const second = m_categories.at(1);
    int id = -1;
    if (kind == QLatin1String("stored"))
        id = first;
    else if (kind == QLatin1String("no row"))
        id = 4242;

    Category category;
    category.setDbId(id);
    // Both kinds of quote and accented letters must reach the row unchanged; a title pasted raw
    // into the SQL would break the statement.
    category.setTitle(QStringLiteral("Tisanes \"d'été\""));
    category.setDescription(QStringLiteral("Hot herbs"));
    category.setIconSource(QUrl(QStringLiteral("qrc:/icons/tea.png")));
    category.setBannerType(core::banner::BannerManager::GRAINS);
    // A redirect of -1 means none and is expected as NULL in the row, not as -1.
    category.setBannerRedirectCategoryId(-1);
    category.setUuid(QStringLiteral("4a7c"));
    // The stored image of another row: copied into the category's own row.
    category.setImageSource(QUrl(QStringLiteral("image://categoryimage/%1.3").arg(second)), false);
    // A category that already has an id points to its own row's logo, even for 4242, where no such
    // row exists yet. A new one has no id to build an address from.
    category.setLogoSource(id >= 0 ? category.logoHandler()->urlFromDatabaseProvider(id) : QUrl());

    QString const firstBefore = categoryRow(first);
    QVERIFY(m_fixture->loader()->saveCategoryInfos(&category));
    if (kind == QLatin1String("new")) {
        // Saving writes the new id back into the object, which lets the second save below update
        // the same row instead of adding another.
        QVERIFY(category.dbId() > 0);
        QVERIFY(!m_categories.contains(category.dbId()));
    } else {
        QCOMPARE(category.dbId(), id);
    }
    QCOMPARE(
        categoryRow(category.dbId()), QStringLiteral("Tisanes \"d'été\"|Hot herbs|qrc:/icons/tea.png|2|NULL|4a7c"));
    // The hash must be copied along with the image, so both are compared as one value.
    QString const picture = QStringLiteral("SELECT image || '|' || image_hash FROM Product_Category WHERE "
                                           "product_category_id = %1");
    QCOMPARE(m_fixture->value(picture.arg(category.dbId())), m_fixture->value(picture.arg(second)));
    // Saving another category must leave the first row alone. The "stored" case is left out
    // because it edits that very row.
    if (kind != QLatin1String("stored"))
        QCOMPARE(categoryRow(first), firstBefore);
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT COUNT(*) FROM Product_Category")),
        QString::number(kind == QLatin1String("stored") ? 3 : 4));

    // A redirect id is stored as it is.
    category.setBannerRedirectCategoryId(second);
    QVERIFY(m_fixture->loader()->saveCategoryInfos(&category));
    // Fields count from 0, so 4 is the redirect id, which was NULL after the first save.
    QCOMPARE(categoryRow(category.dbId()).section(QLatin1Char('|'), 4, 4), QString::number(second));
}

void TestLoaderCategories::deleteCategory()
{
    int const last = m_categories.at(2);
    QString const documents = QStringLiteral("SELECT categories_displayed FROM Configuration ORDER BY 1");
    QStringList const before = m_fixture->rows(documents);
    // Created before the delete, so that its statement is among the caught messages.
    LogCatcher log;
    QVERIFY(m_fixture->loader()->deleteBeverageCategory(last));
    QVERIFY(log.contains(QStringLiteral("DELETE FROM Product_Category WHERE product_category_id = %1").arg(last)));
    QCOMPARE(m_fixture->rows(QStringLiteral("SELECT product_category_id FROM Product_Category ORDER BY 1")),
        (QStringList { QString::number(m_categories.at(0)), QString::number(m_categories.at(1)) }));
    // Deleting a category leaves the display documents as they were, so a document may go on
    // naming an id without a row. The full list test covers loading such a document.
    QCOMPARE(m_fixture->rows(documents), before);
    QCOMPARE(sqliteCli(m_fixture->file(), QStringLiteral("PRAGMA foreign_key_check")), QStringList());

    // Comes last because the loader has no database from here on. The delete must then return
    // false and log the reason.
    m_fixture->loader()->setDatabase(nullptr);
    QVERIFY(!m_fixture->loader()->deleteBeverageCategory(m_categories.at(0)));
    QVERIFY(log.contains(QStringLiteral(" NOT ready!")));
}

void TestLoaderCategories::loadFilters()
{
    // Takes the image from the filter with the highest id, so the loop below meets one filter
    // without an image.
    QVERIFY(m_fixture->run({ QStringLiteral("UPDATE Product_Filter SET image = NULL WHERE id = (SELECT MAX(id) FROM "
                                            "Product_Filter WHERE id_configuration = 7)") }));
    // The last column is 1 for a NULL image. Rows are ordered by id and compared index by index,
    // so the loader must return its filters in that order too.
    QStringList const stored = m_fixture->rows(QStringLiteral("SELECT id, name, position, property, is_available, "
                                                              "displayed, image IS NULL FROM Product_Filter WHERE "
                                                              "id_configuration = 7 ORDER BY id"));
    QObject parent;
    QList<ProductFilter *> const filters = m_fixture->loader()->loadProductFilters(&parent);
    QCOMPARE(filters.size(), stored.size());
    for (int i = 0; i < filters.size(); ++i) {
        ProductFilter const *filter = filters.at(i);
        bool const noImage = stored.at(i).endsWith(QLatin1String("|1"));
        // The last field is taken from the stored row itself and only completes the text; the
        // image is really checked after this.
        QCOMPARE(QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                     .arg(filter->dbId())
                     .arg(filter->name())
                     .arg(filter->filterPosition())
                     .arg(filter->property())
                     .arg(int(filter->isAvailable()))
                     .arg(int(filter->displayed()))
                     .arg(int(noImage)),
            stored.at(i));
        // A filter without a stored image must look like a newly constructed one; the others must
        // point to their database image.
        QCOMPARE(filter->image(), noImage ? ProductFilter().image() : filter->imageFromDatabaseUrl());
        // Filling the fields while loading must not leave the filter marked as edited.
        QCOMPARE(filter->status(), DatabaseObject::NotModified);
        QCOMPARE(filter->parent(), &parent);
    }
}

void TestLoaderCategories::saveFilters_data()
{
    QTest::addColumn<QString>("edit"); // "drop first", "empty", "new with other image", "shared transaction"
    QTest::newRow("a filter dropped from the list") << "drop first";
    QTest::newRow("an empty list") << "empty";
    QTest::newRow("a new filter with another row's image") << "new with other image";
    QTest::newRow("inside the shared transaction, rolled back") << "shared transaction";
}

// The saved list is the whole truth for configuration 7: rows missing from it are deleted, known
// ones updated and new ones inserted. The rows of configuration 12 must stay identical.
void TestLoaderCategories::saveFilters()
{
    QFETCH(QString, edit);
    ConfigurationLoader *loader = m_fixture->loader();
    QString const otherConfiguration = QStringLiteral("SELECT * FROM Product_Filter WHERE id_configuration = 12");
    QString const ownFilters = QStringLiteral("SELECT id FROM Product_Filter WHERE id_configuration = 7 ORDER BY id");
    QStringList const otherBefore = m_fixture->rows(otherConfiguration);
    QStringList const ownBefore = m_fixture->rows(ownFilters);

    QObject parent;
    QList<ProductFilter *> filters = loader->loadProductFilters(&parent);
    QCOMPARE(filters.size(), 2);
    QStringList expected;
    if (edit == QLatin1String("drop first")) {
        // Only the pointer leaves the list; the object stays with its parent. Its absence alone
        // must make the save delete the row.
        filters.removeFirst();
        filters.first()->setName(QStringLiteral("Végétarien"));
        expected = QStringList { QString::number(filters.first()->dbId()) };
    } else if (edit == QLatin1String("empty")) {
        filters.clear();
    } else {
        auto *added = new ProductFilter(&parent);
        added->setName(QStringLiteral("Bio"));
        // Points to the second filter's stored image, which the save must copy into the new row.
        added->setImage(QUrl(QStringLiteral("image://productfilterimage/%1.0").arg(filters.at(1)->dbId())));
        filters.append(added);
    }

    if (edit == QLatin1String("shared transaction")) {
        loader->startSharedTransaction();
        QVERIFY(loader->saveProductFilters(filters));
        QVERIFY(filters.last()->dbId() > 0);
        // Passing false rolls back, and the call then returns false as well, so that is the
        // expected result here.
        QVERIFY(!loader->finishSharedTransaction(false));
        // The id given during the save must be taken back too, or the object would name a row that
        // no longer exists.
        QCOMPARE(filters.last()->dbId(), -1);
        QCOMPARE(m_fixture->rows(ownFilters), ownBefore);
        return;
    }
    QVERIFY(loader->saveProductFilters(filters));
    QCOMPARE(m_fixture->rows(otherConfiguration), otherBefore);
    if (edit == QLatin1String("new with other image")) {
        ProductFilter const *added = filters.last();
        QVERIFY(added->dbId() > 0);
        // The rows are read in id order, so this expects the new id to be higher than the existing
        // ones.
        expected = ownBefore + QStringList { QString::number(added->dbId()) };
        QString const image = QStringLiteral("SELECT image FROM Product_Filter WHERE id = %1");
        QCOMPARE(m_fixture->value(image.arg(added->dbId())), m_fixture->value(image.arg(filters.at(1)->dbId())));
        QCOMPARE(m_fixture->value(QStringLiteral("SELECT name FROM Product_Filter WHERE id = %1").arg(added->dbId())),
            QStringLiteral("Bio"));
    }
    // For the empty list, expected was never filled, so configuration 7 must have no filters left.
    QCOMPARE(m_fixture->rows(ownFilters), expected);
    if (edit == QLatin1String("drop first"))
        QCOMPARE(
            m_fixture->value(QStringLiteral("SELECT name FROM Product_Filter WHERE id = %1").arg(expected.first())),
            QStringLiteral("Végétarien"));
}

// Runs on a QCoreApplication without a GUI, which is enough for the posted events sent above. The
// moc include after it is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLoaderCategories)
#include "tst_loadercategories.moc"
