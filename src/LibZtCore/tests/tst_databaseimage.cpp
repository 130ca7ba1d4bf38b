#include "LogCatcher.h"
#include "QmlWarningCollector.h"

#include "DatabaseImage.h"
#include "DatabaseImageProviderModel.h"
#include "Log.h"
#include "LogNode.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Accessor = DatabaseImageProviderModel const &(*)();
using Type = DatabaseImageProviderModel::ImageType;

// Qt needs these declarations before the two types can serve as table columns, and they must stand
// outside any namespace or class.
Q_DECLARE_METATYPE(Accessor)
Q_DECLARE_METATYPE(DatabaseImageProviderModel::ImageType)

class TestDatabaseImage : public QObject
{
    Q_OBJECT

private slots:
    // Refused texts are logged and setUrlRefusesText reads those lines, so the log node is fetched
    // before the first test.
    void initTestCase() { LogNode::instance(); }

    void descriptors_data();
    void descriptors();
    void addresses();
    void empty_data();
    void empty();
    void setUrl();
    void setUrlRefusesText_data();
    void setUrlRefusesText();
    void clear();
    void titleAndOptional_data();
    void titleAndOptional();
    void updateData();
    void qml();
};

void TestDatabaseImage::descriptors_data()
{
    // The column holds the address of a static accessor, so the test itself calls it and can call
    // it more than once.
    QTest::addColumn<Accessor>("accessor");
    // name, table, image column, hash column, id column
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<Type>("type");

    using M = DatabaseImageProviderModel;
    QTest::newRow("product") << &M::productImageProviderModel
                             << QStringList { "beveragesimage", "Product", "source", "source_hash", "id_product" }
                             << M::ProductImage;
    QTest::newRow("dispensing") << &M::productDispensingImageProviderModel
                                << QStringList { "beveragedispensingimage", "Product", "source_custom", "",
                                       "id_product" }
                                << M::ErogationImage;
    QTest::newRow("additional") << &M::productAdditionalImageProviderModel
                                << QStringList { "beverageadditionalimage", "Product", "second_source_image", "",
                                       "id_product" }
                                << M::AdditionalImage;
    QTest::newRow("category") << &M::categoryImageProviderModel
                              << QStringList { "categoryimage", "Product_Category", "image", "image_hash",
                                     "product_category_id" }
                              << M::CategoryImage;
    QTest::newRow("category logo") << &M::categoryLogoProviderModel
                                   << QStringList { "categorylogo", "Product_Category", "logo", "",
                                          "product_category_id" }
                                   << M::CategoryLogoImage;
    // The image type doesn't follow the table: ingredients and cup types use ProductImage as well,
    // and therefore share its title.
    QTest::newRow("ingredient") << &M::ingredientImageProviderModel
                                << QStringList { "ingredientsimage", "Canister_Product", "brand", "",
                                       "id_canister_product" }
                                << M::ProductImage;
    QTest::newRow("nutritional") << &M::nutritionalImageProviderModel
                                 << QStringList { "nutritionalsimage", "Product", "source_nutritional", "",
                                        "id_product" }
                                 << M::NutritionalImage;
    QTest::newRow("canister") << &M::canisterImageProviderModel
                              << QStringList { "canistersimage", "Canister", "brand_source", "", "id_canister" }
                              << M::CanisterImage;
    // Both canister pictures have the same table, id column and type; the provider name and the
    // image column tell them apart.
    QTest::newRow("canister second") << &M::canisterSecondImageProviderModel
                                     << QStringList { "canisterssecondimage", "Canister", "second_image_source", "",
                                            "id_canister" }
                                     << M::CanisterImage;
    QTest::newRow("cup type") << &M::cuptypeImageProviderModel
                              << QStringList { "cuptypesimage", "Cup_Type", "icon_source", "", "id_cup_type" }
                              << M::ProductImage;
    // Reads the same table and column as the "additional" row, but under a provider name of its
    // own, so its addresses differ.
    QTest::newRow("upselling") << &M::upsellingImageProviderModel
                               << QStringList { "upsellingsimage", "Product", "second_source_image", "", "id_product" }
                               << M::AdditionalImage;
    QTest::newRow("product filter") << &M::productFilterImageProviderModel
                                    << QStringList { "productfilterimage", "Product_Filter", "image", "", "id" }
                                    << M::ProductFilterImage;
    QTest::newRow("banner entity") << &M::bannerEntityImageProviderModel
                                   << QStringList { "bannerentityimage", "Banner_Entity", "image", "", "id_entity" }
                                   << M::BannerEntityImage;
}

void TestDatabaseImage::descriptors()
{
    QFETCH(Accessor, accessor);
    QFETCH(QStringList, fields);
    QFETCH(Type, type);

    DatabaseImageProviderModel const &model = accessor();
    // Comparing addresses shows that repeated calls return one shared object and not an equal
    // copy.
    QCOMPARE(&accessor(), &model);
    QString const &name = fields[0];
    QCOMPARE(model.name, name);
    QCOMPARE(model.prefix, QStringLiteral("image://%1/").arg(name));
    // The pattern is the prefix with its slashes escaped for use in a regular expression.
    QCOMPARE(model.prefixPattern, QStringLiteral("image:\\/\\/%1\\/").arg(name));
    QCOMPARE((QStringList { model.name, model.table, model.imageColumn, model.hashColumn, model.idColumn }), fields);
    QCOMPARE(model.imageType, type);

    // The loader recognises another row of the same provider by the pattern and takes its id.
    QRegularExpression const otherRow(QRegularExpression::anchoredPattern(model.prefixPattern + "(\\d+)\\.\\d+"));
    QRegularExpressionMatch const hit = otherRow.match(model.prefix + "12.3");
    QVERIFY(hit.hasMatch());
    QCOMPARE(hit.captured(1), QStringLiteral("12"));
    // The provider name is part of the pattern, so the same id and revision under another name
    // don't match.
    QVERIFY(!otherRow.match(QStringLiteral("image://other/12.3")).hasMatch());
}

void TestDatabaseImage::addresses()
{
    DatabaseImage image(DatabaseImageProviderModel::productImageProviderModel(), nullptr);
    QVERIFY(image.url().isEmpty());
    QVERIFY(image.empty());
    QCOMPARE(image.revision(), 0);
    QCOMPARE(image.urlFromDatabaseProvider(12), QUrl("image://beveragesimage/12.0"));
    // A negative id isn't turned away; it is written into the address as it stands.
    QCOMPARE(image.urlFromDatabaseProvider(-1).toString(), QStringLiteral("image://beveragesimage/-1.0"));

    // Each stored file makes a new address for the same row.
    image.incrementRevision();
    image.incrementRevision();
    // Two increments turn 12.0 into 12.2. Building the address doesn't store it: url() changes
    // with updateUrlBasedOnDbId below.
    QCOMPARE(image.urlFromDatabaseProvider(12).toString(), QStringLiteral("image://beveragesimage/12.2"));

    QSignalSpy changed(&image, &DatabaseImage::imageChanged);
    image.updateUrlBasedOnDbId(7);
    // Same id and same revision give the same address, so this second call sends no signal.
    image.updateUrlBasedOnDbId(7);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(image.url().toString(), QStringLiteral("image://beveragesimage/7.2"));
    QVERIFY(!image.empty());
}

void TestDatabaseImage::empty_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("empty");

    // Two different values count as no picture: a default QUrl and the emptyUrl sentinel, the
    // latter also when parsed afresh from its text.
    QTest::newRow("empty url") << QUrl() << true;
    QTest::newRow("sentinel") << DatabaseImage::emptyUrl << true;
    QTest::newRow("sentinel parsed again") << QUrl("://", QUrl::TolerantMode) << true;
    QTest::newRow("stored picture") << QUrl("image://categoryimage/3.0") << false;
    QTest::newRow("short address") << QUrl("image://cuptypesimage/7") << false;
    // A file just chosen counts as a picture although it has no database address yet.
    QTest::newRow("local file") << QUrl("file:///media/usb/picture.png") << false;
}

void TestDatabaseImage::empty()
{
    QFETCH(QUrl, url);
    QFETCH(bool, empty);

    DatabaseImage image(DatabaseImageProviderModel::categoryImageProviderModel(), nullptr);
    // Starts from a real address. A new image is already empty, so without this the empty rows
    // would pass even if setUrl did nothing.
    image.setUrl(QUrl("image://categoryimage/1.0"));
    image.setUrl(url);
    QCOMPARE(image.empty(), empty);
    // QML reads the property and not the method, so both must agree.
    QCOMPARE(image.property("empty").toBool(), empty);
}

void TestDatabaseImage::setUrl()
{
    DatabaseImage image(DatabaseImageProviderModel::productImageProviderModel(), nullptr);
    QSignalSpy changed(&image, &DatabaseImage::imageChanged);

    QVERIFY(image.setUrl(QUrl("image://beveragesimage/1.0")));
    // The result tells whether the address changed, not whether it is valid: a good address that
    // is already set gives false.
    QVERIFY(!image.setUrl(QUrl("image://beveragesimage/1.0")));
    QCOMPARE(changed.count(), 1);

    // The editor hands over the file chosen in its dialog as text.
    QVERIFY(image.setUrl(QStringLiteral("file:///media/usb/new picture.png")));
    // The blank in the file name survives the parsing, and the result equals the address Qt makes
    // from the local path.
    QCOMPARE(image.url(), QUrl::fromLocalFile("/media/usb/new picture.png"));
    QVERIFY(!image.setUrl(QStringLiteral("file:///media/usb/new picture.png")));
    QCOMPARE(changed.count(), 2);

    // Writing the property also sends imageChanged, which brings the count to 3.
    QVERIFY(image.setProperty("url", QUrl("qrc:/images/EmptyRecipe.png")));
    QCOMPARE(image.url(), QUrl("qrc:/images/EmptyRecipe.png"));
    QCOMPARE(changed.count(), 3);
}

void TestDatabaseImage::setUrlRefusesText_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    // A blank makes a host invalid, while setUrl above accepts one in a file name.
    QTest::newRow("blank in the host") << QStringLiteral("http://exa mple.com/a.png");
    // Port numbers end at 65535.
    QTest::newRow("port out of range") << QStringLiteral("http://host:99999/a.png");
    // A percent sign must be followed by two hexadecimal digits, and zz isn't that.
    QTest::newRow("bad escape in the host") << QStringLiteral("http://a%zzb/");
    // The sentinel is accepted as a QUrl, as the empty test shows, but not as text; clear() is the
    // way to remove a picture.
    QTest::newRow("the sentinel's text") << QStringLiteral("://");
}

void TestDatabaseImage::setUrlRefusesText()
{
    QFETCH(QString, text);

    DatabaseImage image(DatabaseImageProviderModel::productImageProviderModel(), nullptr);
    // Gives the image a known address, so that the test can tell a refusal from a reset. The spy
    // comes afterwards and doesn't count this change.
    image.updateUrlBasedOnDbId(4);
    QSignalSpy changed(&image, &DatabaseImage::imageChanged);
    LogCatcher log;

    QVERIFY(!image.setUrl(text));
    QCOMPARE(image.url().toString(), QStringLiteral("image://beveragesimage/4.0"));
    QCOMPARE(changed.count(), 0);
    // A refusal leaves exactly one line, an error under the Beverage module.
    QCOMPARE(log.lines.size(), 1);
    QCOMPARE(log.lines[0].level, LogLevel::Error);
    QVERIFY(log.lines[0].modules.contains(Log::Beverage));
    // The whole message is compared, including the blank after the closing quote.
    QCOMPARE(log.lines[0].message,
        QStringLiteral("bool DatabaseImage::setUrl(const QString&) Wrong url format: \"%1\" ").arg(text));
}

void TestDatabaseImage::clear()
{
    DatabaseImage image(DatabaseImageProviderModel::productAdditionalImageProviderModel(), nullptr);
    image.updateUrlBasedOnDbId(3);
    QSignalSpy changed(&image, &DatabaseImage::imageChanged);

    image.clear();
    QCOMPARE(changed.count(), 1);
    // Clearing stores the sentinel and not a default QUrl; the two are different values although
    // empty() is true for both.
    QCOMPARE(image.url(), DatabaseImage::emptyUrl);
    QVERIFY(image.empty());
    // The sentinel is already set, so clearing again sends no signal.
    image.clear();
    QCOMPARE(changed.count(), 1);
}

void TestDatabaseImage::titleAndOptional_data()
{
    QTest::addColumn<Accessor>("accessor");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("optional");

    using M = DatabaseImageProviderModel;
    // The title goes by the descriptor's image type, which is why the three ProductImage providers
    // share one.
    QTest::newRow("product") << &M::productImageProviderModel << "Product Image" << false;
    QTest::newRow("ingredient") << &M::ingredientImageProviderModel << "Product Image" << false;
    QTest::newRow("cup type") << &M::cuptypeImageProviderModel << "Product Image" << false;
    QTest::newRow("dispensing") << &M::productDispensingImageProviderModel << "Erogation Image" << false;
    // Of the types listed, AdditionalImage alone is optional, and both providers that use it say
    // so.
    QTest::newRow("additional") << &M::productAdditionalImageProviderModel << "Additional Image" << true;
    QTest::newRow("upselling") << &M::upsellingImageProviderModel << "Additional Image" << true;
    // Types without a title of their own fall back to plain "Image".
    QTest::newRow("category") << &M::categoryImageProviderModel << "Image" << false;
    QTest::newRow("category logo") << &M::categoryLogoProviderModel << "Image" << false;
    QTest::newRow("canister") << &M::canisterImageProviderModel << "Image" << false;
    QTest::newRow("canister second") << &M::canisterSecondImageProviderModel << "Image" << false;
    QTest::newRow("nutritional") << &M::nutritionalImageProviderModel << "Image" << false;
    QTest::newRow("product filter") << &M::productFilterImageProviderModel << "Image" << false;
    QTest::newRow("banner entity") << &M::bannerEntityImageProviderModel << "Image" << false;
}

void TestDatabaseImage::titleAndOptional()
{
    QFETCH(Accessor, accessor);
    QFETCH(QString, title);
    QFETCH(bool, optional);

    DatabaseImage image(accessor(), nullptr);
    QCOMPARE(image.imageTitle(), title);
    QCOMPARE(image.optional(), optional);
}

void TestDatabaseImage::updateData()
{
    DatabaseImage original(DatabaseImageProviderModel::productImageProviderModel(), nullptr);
    original.incrementRevision();
    original.incrementRevision();
    // The address is built after the increments, so it ends in 5.2.
    original.updateUrlBasedOnDbId(5);

    DatabaseImage copy(DatabaseImageProviderModel::productImageProviderModel(), nullptr);
    QSignalSpy changed(&copy, &DatabaseImage::imageChanged);
    copy.updateData(original);
    QCOMPARE(copy.url(), original.url());
    QCOMPARE(copy.revision(), 2);
    QCOMPARE(changed.count(), 1);
    // The copied revision takes part in the copy's next address, giving 9.2 and not 9.0.
    QCOMPARE(copy.urlFromDatabaseProvider(9).toString(), QStringLiteral("image://beveragesimage/9.2"));

    // The revision is taken even when the address stays.
    original.incrementRevision();
    // The increment raises the original's revision to 3 but leaves its stored address at 5.2. The
    // copy therefore takes the 3 without a change of address, and no signal is sent.
    copy.updateData(original);
    QCOMPARE(copy.revision(), 3);
    QCOMPARE(changed.count(), 1);
}

void TestDatabaseImage::qml()
{
    // Declared outside the inner block, the collector outlives the engine and also catches
    // warnings raised while the QML objects are torn down.
    QmlWarningCollector warnings;
    {
        // Must come before a component that imports com.zt is loaded, or the import fails. The
        // text is what QML reports when someone tries to create the type.
        qmlRegisterUncreatableType<DatabaseImage>(
            "com.zt", 1, 0, "DatabaseImage", QStringLiteral("DatabaseImage cannot be created in QML"));
        // Declared before the engine and so destroyed after it. The context property below doesn't
        // take ownership, and the bindings need the image for as long as they live.
        DatabaseImage image(DatabaseImageProviderModel::productAdditionalImageProviderModel(), nullptr);
        image.updateUrlBasedOnDbId(8);

        QQmlEngine engine;
        // Set before the component is created, because the bindings look up "picture" as soon as
        // they are first evaluated.
        engine.rootContext()->setContextProperty("picture", &image);
        QQmlComponent component(&engine);
        // The QML is compiled from this string; the address given at the end serves as its name in
        // error messages.
        component.setData(R"QML(
            import QtQml 2.15
            import com.zt 1.0
            QtObject {
                // What the product editor shows of a picture slot.
                property string slotText: picture.imageTitle + (picture.empty ? " (none)" : " " + picture.url)
                property bool removable: picture.optional && !picture.empty
                function choose(file) { return picture.setUrl(file); }
                function remove() { picture.clear(); }
            })QML",
            QUrl("qrc:/PictureSlot.qml"));
        // create() hands the object to the caller. It gives null on an error, which the next line
        // reports with the component's own text.
        std::unique_ptr<QObject> slot(component.create());
        QVERIFY2(slot, qPrintable(component.errorString()));
        QCOMPARE(slot->property("slotText").toString(),
            QStringLiteral("Additional Image image://beverageadditionalimage/8.0"));
        QVERIFY(slot->property("removable").toBool());

        // Calls clear() through QML. Both bindings read properties of the picture and are
        // evaluated again when imageChanged arrives, so slotText and removable change without
        // being set.
        QMetaObject::invokeMethod(slot.get(), "remove");
        QCOMPARE(slot->property("slotText").toString(), QStringLiteral("Additional Image (none)"));
        QVERIFY(!slot->property("removable").toBool());

        QVariant chosen;
        // A QML function without declared types takes and returns QVariant, so the arguments must
        // be given as QVariant for the call to find it.
        QMetaObject::invokeMethod(
            slot.get(), "choose", Q_RETURN_ARG(QVariant, chosen), Q_ARG(QVariant, "file:///media/usb/cup.png"));
        QVERIFY(chosen.toBool());
        QCOMPARE(slot->property("slotText").toString(), QStringLiteral("Additional Image file:///media/usb/cup.png"));

        // The type is known to QML, yet only C++ makes one.
        QQmlComponent creator(&engine);
        creator.setData("import com.zt 1.0\nDatabaseImage {}", QUrl("qrc:/Creator.qml"));
        // The import works and the type is known, so the error must be the one registered for
        // creation, which the next check confirms.
        QVERIFY(creator.isError());
        QVERIFY2(creator.errorString().contains(QStringLiteral("DatabaseImage cannot be created in QML")),
            qPrintable(creator.errorString()));
    }
    // Runs after the engine is gone; the collected text becomes the failure message.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// QtObject needs no window, so the QML engine runs here under a plain QCoreApplication.
QTEST_GUILESS_MAIN(TestDatabaseImage)

#include "tst_databaseimage.moc"
