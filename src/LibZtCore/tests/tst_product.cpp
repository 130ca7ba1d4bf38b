/*
 * Checks Product through its setters, its role interface and its signals, then through a QML list
 * view. The table-driven tests take their rows from the matching _data slot, while the others walk
 * one or two products through a sequence of steps in which later checks build on earlier state.
 * Signal spies and a log catcher record the side effects, so a test can tell a refused change from
 * a silent one. Tests that depend on settings or on the machine create a RecipeFixture first and
 * set up its configuration before asking the product for a result.
 */
#include "GuiTestMain.h"
#include "ListItemTestHelpers.h"
#include "ListViewTexts.h"
#include "LogCatcher.h"
#include "QmlWarningCollector.h"
#include "RecipeFixture.h"

#include "configuration/CupDispenserSettings.h"
#include "configuration/CupType.h"
#include "configuration/GeneralSettings.h"
#include "configuration/SerializedSetting.h"
#include "datamodels/ListModel.h"
#include "machine/Machine.h"
#include "media/VideoPlaylist.h"
#include "product/Product.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// A product of a kind that can fail: its possible failures are chosen by the test, one may be ignored.
class FailingProduct : public Product
{
public:
    using Product::Product;
    // The order of this list is the test's own choice, which lets activeFailures() show that the
    // reported order does not follow it.
    QList<FailureCommonList::FailureID> possibleFailures() const override { return possible; }
    bool ignoreFailure(FailureCommonList::FailureID id) const override { return id == ignored; }

    QList<FailureCommonList::FailureID> possible;
    // The default matches none of the failures the test raises, so nothing is ignored until the
    // test assigns an id.
    FailureCommonList::FailureID ignored = FailureCommonList::FailureMaxUUID;
};

} // namespace

// Qt Test calls the private slots by itself and runs a slot once per row of its _data partner.
// Each run builds its own products, so no state is carried from one row to the next through this
// class, which has no fields.
class tst_Product : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void data_data();
    void data();
    void setData_data();
    void setData();
    void unsupportedRoles();
    void statusTracking();
    void forceNewStatus();
    void translatedName();
    void images();
    void availabilityUnderQrCodeModes_data();
    void availabilityUnderQrCodeModes();
    void pa6IdSettles_data();
    void pa6IdSettles();
    void attributes_data();
    void attributes();
    void playlists();
    void linkRecord();
    void activeFailures();
    void cupTurretChoice_data();
    void cupTurretChoice();
    void copyAndClear();
    void listModelInQml();
};

// Pins the starting values that the other tests rely on, such as -1 for unset ids, available but
// not displayed, and a status that is already Modified.
void tst_Product::construction()
{
    Product product(QStringLiteral("Espresso"), QUrl("qrc:/a.png"), QUrl("qrc:/b.png"));
    QCOMPARE(product.name(), QStringLiteral("Espresso"));
    QCOMPARE(product.image(), QUrl("qrc:/a.png"));
    QCOMPARE(product.dispensingImage(), QUrl("qrc:/b.png"));
    // The additional image is no constructor argument, yet its handler exists from the start and
    // holds an empty URL, so callers can use the pointer at once.
    QCOMPARE(product.additionalImage()->url(), QUrl());
    QCOMPARE(product.dbId(), -1);
    // A product counts as fake while its database id is -1; statusTracking() shows the switch once
    // an id is set.
    QVERIFY(product.isFake());
    QCOMPARE(product.itemNumber(), -1);
    QCOMPARE(product.selectionNumber(), -1);
    QCOMPARE(product.menuIds(), (QVector<int> { -1, -1, -1 }));
    QCOMPARE(product.firstProductId(), -1);
    QVERIFY(product.isAvailable());
    QVERIFY(!product.isDisplayed());
    // The name set after the change tracking is connected makes it Modified.
    QCOMPARE(product.status(), DatabaseObject::Modified);

    // Without arguments the texts and URLs are empty, and the lookups for videos, failures and
    // invalid strings must answer false instead of relying on data being there.
    Product bare;
    QCOMPARE(bare.name(), QString());
    QCOMPARE(bare.image(), QUrl());
    QCOMPARE(bare.translationRule(), QStringLiteral("$User:Beverage"));
    QCOMPARE(bare.erogationTime(), 10);
    QVERIFY(!bare.hasVideos(QStringLiteral("any")));
    QVERIFY(!bare.possibleFailuresContainsThisId(FailureCommonList::FailureNoCups7oz));
    QVERIFY(!bare.findInvalidString());
    QCOMPARE(bare.itemNumberOffset(), -1);
}

// Each row names a role, its QML name and the value it must return after the setup in data(). Most
// values therefore mirror a setter call there, and a change on one side needs the same change on
// the other.
void tst_Product::data_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("dbId") << int(Product::DbIdRole) << QByteArray("dbId") << QVariant(7);
    QTest::newRow("name") << int(Product::NameRole) << QByteArray("name") << QVariant("Latte");
    // No translator is installed during this test, so the translated name falls back to the plain
    // one.
    QTest::newRow("translatedName") << int(Product::TranslatedNameRole) << QByteArray("translatedName")
                                    << QVariant("Latte");
    QTest::newRow("image") << int(Product::ImageRole) << QByteArray("image") << QVariant(QUrl("qrc:/m.png"));
    QTest::newRow("dispensingImage") << int(Product::DispensingImageRole) << QByteArray("dispensingImage")
                                     << QVariant(QUrl("qrc:/d.png"));
    // data() leaves this image unset, so the role must return an empty URL and not an invalid
    // variant.
    QTest::newRow("additionalImage") << int(Product::AdditionalImageRole) << QByteArray("additionalImage")
                                     << QVariant(QUrl());
    // False because data() gives the product the database id 7.
    QTest::newRow("isFake") << int(Product::IsFakeRole) << QByteArray("isFake") << QVariant(false);
    QTest::newRow("isDisplayed") << int(Product::IsDisplayedRole) << QByteArray("isDisplayed") << QVariant(true);
    QTest::newRow("isAvailable") << int(Product::IsAvailableRole) << QByteArray("isAvailable") << QVariant(false);
    QTest::newRow("isValid") << int(Product::IsValidRole) << QByteArray("isValid") << QVariant(true);
    QTest::newRow("isInvalidString") << int(Product::IsInvalidStringRole) << QByteArray("isInvalidString")
                                     << QVariant("broken");
    QTest::newRow("hasStopFeature") << int(Product::HasStopFeatureRole) << QByteArray("hasStopFeature")
                                    << QVariant(true);
    QTest::newRow("productAttribute") << int(Product::ProductAttributeRole) << QByteArray("productAttribute")
                                      << QVariant(Product::GlutenFree | Product::Vegetarian);
    QTest::newRow("type") << int(Product::ProductTypeRole) << QByteArray("type") << QVariant(int(Product::AnyType));
}

void tst_Product::data()
{
    QFETCH(int, role);
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    Product product(QStringLiteral("Latte"), QUrl("qrc:/m.png"), QUrl("qrc:/d.png"));
    product.setDbId(7);
    product.setIsDisplayed(true);
    product.setIsAvailable(false);
    product.setIsInvalidString(QStringLiteral("broken"));
    product.setHasStopFeature(true);
    product.setProductAttributeRole(Product::GlutenFree | Product::Vegetarian);
    QCOMPARE(product.roleNames().value(role), name);
    QCOMPARE(product.data(role), value);
    // The exact count makes a newly added or dropped role fail here until the number and, ideally,
    // the rows above are adapted.
    QCOMPARE(product.roleNames().size(), 17);
    QVERIFY(!product.roleNames().contains(Product::IsEnabledRole));
}

// Lists what a write through setData() must return and which roles it must announce, in the order
// of the signals. An empty list means that no dataChanged signal may be sent at all.
void tst_Product::setData_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QList<int>>("emitted");
    // One write announces two roles, because the translated name is derived from the name. The
    // derived role comes first, and the comparison in setData() depends on that order.
    QTest::newRow("name") << int(Product::NameRole) << QVariant("Mocha") << true
                          << QList<int> { Product::TranslatedNameRole, Product::NameRole };
    QTest::newRow("same name") << int(Product::NameRole) << QVariant("Latte") << false << QList<int> {};
    QTest::newRow("image") << int(Product::ImageRole) << QVariant(QUrl("qrc:/x.png")) << true
                           << QList<int> { Product::ImageRole };
    QTest::newRow("dispensing image") << int(Product::DispensingImageRole) << QVariant(QUrl("qrc:/y.png")) << true
                                      << QList<int> { Product::DispensingImageRole };
    // The value is passed as a string but read back as a URL, which is why setData() converts it
    // before comparing.
    QTest::newRow("additional image") << int(Product::AdditionalImageRole) << QVariant("qrc:/z.png") << true
                                      << QList<int> { Product::AdditionalImageRole };
    // The bracket of the IPv6 host is never closed, so QUrl treats the text as invalid. The write
    // must then return false and leave both the signals and the status untouched.
    QTest::newRow("additional image, invalid url")
        << int(Product::AdditionalImageRole) << QVariant("http://[::1") << false << QList<int> {};
    QTest::newRow("stop feature") << int(Product::HasStopFeatureRole) << QVariant(true) << true
                                  << QList<int> { Product::HasStopFeatureRole };
    QTest::newRow("db id refused") << int(Product::DbIdRole) << QVariant(3) << false << QList<int> {};
    QTest::newRow("translated name refused")
        << int(Product::TranslatedNameRole) << QVariant("x") << false << QList<int> {};
}

void tst_Product::setData()
{
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(bool, changed);
    QFETCH(QList<int>, emitted);
    Product product(QStringLiteral("Latte"), QUrl("qrc:/m.png"), QUrl("qrc:/d.png"));
    // Construction leaves the product Modified, so without this reset the status check below could
    // not show whether the write changed anything.
    product.setStatus(DatabaseObject::NotModified);
    QSignalSpy roles(&product, &AbstractListItem::dataChanged);
    LogCatcher log;
    QCOMPARE(product.setData(value, role), changed);
    QCOMPARE(rolesOf(roles), emitted);
    if (changed)
        QCOMPARE(product.data(role), role == Product::AdditionalImageRole ? QVariant(value.toUrl()) : value);
    QCOMPARE(product.status(), changed ? DatabaseObject::Modified : DatabaseObject::NotModified);
    // These two roles are refused quietly, unlike the ones in unsupportedRoles(), which leave a
    // message in the log.
    if (role == Product::DbIdRole || role == Product::TranslatedNameRole)
        QVERIFY(!log.contains(QStringLiteral("Unsupported role")));
}

// Reading and writing log different messages. IsEnabledRole, number 17, fails both ways, whereas
// IsDisplayedRole, number 7, can be read through data() but is changed only by its own setter and
// not by setData().
void tst_Product::unsupportedRoles()
{
    Product product;
    LogCatcher log;
    QVERIFY(!product.data(Product::IsEnabledRole).isValid());
    QVERIFY(log.contains(QStringLiteral("Unsupported role 17")));
    log.clear();
    QVERIFY(!product.setData(true, Product::IsEnabledRole));
    QVERIFY(log.contains(QStringLiteral("Unsupported role, or readonly role 17")));
    log.clear();
    QVERIFY(!product.setData(true, Product::IsDisplayedRole));
    QVERIFY(log.contains(QStringLiteral("Unsupported role, or readonly role 7")));
}

// Separates the changes that mark a product for saving from those that do not. The status is set
// back to NotModified before each group, since a Modified left over from the previous step would
// make the next check pass without proof.
void tst_Product::statusTracking()
{
    Product product;
    // Even the empty name differs from the default one.
    QCOMPARE(product.status(), DatabaseObject::Modified);
    product.setStatus(DatabaseObject::NotModified);
    QSignalSpy fake(&product, &Product::isFakeChanged);
    // Going from -1 to 4 ends the fake state and signals it once. The status is not reset
    // afterwards, so the NotModified check below also shows that setting the id is not counted as
    // a change.
    product.setDbId(4);
    QCOMPARE(fake.count(), 1);
    QVERIFY(!product.isFake());

    // Display does not count as a change; availability, prices and attributes do.
    QVERIFY(product.setIsDisplayed(true));
    // The setters return whether the value really changed, so the same value a second time gives
    // false.
    QVERIFY(!product.setIsDisplayed(true));
    QCOMPARE(product.status(), DatabaseObject::NotModified);
    QVERIFY(product.setIsAvailable(false));
    QCOMPARE(product.status(), DatabaseObject::Modified);

    product.setStatus(DatabaseObject::NotModified);
    product.setOrAddPrice(BeveragePrice::Price::Coin, 0, 0, 0, 120, 1);
    QCOMPARE(product.status(), DatabaseObject::Modified);

    product.setStatus(DatabaseObject::NotModified);
    QVERIFY(product.setProductAttributeRole(Product::Biologic));
    QCOMPARE(product.status(), DatabaseObject::Modified);

    // Item and selection numbers are no roles.
    product.setStatus(DatabaseObject::NotModified);
    QVERIFY(product.setItemNumber(12));
    QVERIFY(!product.setItemNumber(12));
    QVERIFY(product.setSelectionNumber(3));
    QCOMPARE(product.status(), DatabaseObject::NotModified);
    // The spy starts after the item and selection numbers were set, so the list below holds the
    // second product id alone.
    QSignalSpy roles(&product, &AbstractListItem::dataChanged);
    QVERIFY(product.setSecondProductId(9));
    QCOMPARE(rolesOf(roles), (QList<int> { Product::SecondProductRole }));
    QCOMPARE(product.secondProductId(), 9);
}

// While the flag is on, every requested status ends up as New and is signalled even if nothing
// changed. Once it is off, the usual rule returns and a repeated status is silent.
void tst_Product::forceNewStatus()
{
    Product product;
    product.setForceNewStatus(true);
    QSignalSpy status(&product, &DatabaseObject::statusChanged);
    product.setStatus(DatabaseObject::NotModified);
    product.setStatus(DatabaseObject::NotModified);
    QCOMPARE(product.status(), DatabaseObject::New);
    // Two calls give two signals although the status is New after the first one already.
    QCOMPARE(status.count(), 2);
    // The signal has to carry the status that was stored, New, and not the NotModified that was
    // asked for.
    for (QList<QVariant> const &arguments : status)
        QCOMPARE(arguments.at(0).value<DatabaseObject::Status>(), DatabaseObject::New);
    // A name change would normally turn the status into Modified, so this shows that the flag also
    // holds against the product's own change tracking.
    product.setName(QStringLiteral("Changed"));
    QCOMPARE(product.status(), DatabaseObject::New);

    product.setForceNewStatus(false);
    // Drops the signals collected so far, so the count below covers just the two calls that
    // follow: the first moves New to NotModified, the second changes nothing.
    status.clear();
    product.setStatus(DatabaseObject::NotModified);
    product.setStatus(DatabaseObject::NotModified);
    QCOMPARE(status.count(), 1);
}

void tst_Product::translatedName()
{
    // The translation context is ProductListItem, the rule its disambiguation.
    class Translation : public QTranslator
    {
    public:
        QString translate(char const *context, char const *source, char const *disambiguation, int) const override
        {
            // The prefix is added only if both context and disambiguation match, so a result
            // starting with T: proves that the product passed exactly these two to the lookup.
            if (QByteArray(context) == "ProductListItem" && QByteArray(disambiguation) == "$User:Beverage")
                return QStringLiteral("T:") + QString::fromUtf8(source);
            // A null string tells Qt that there is no translation here, and the lookup goes on to
            // the source text.
            return {};
        }
        // The base class reports itself empty as long as no translation file is loaded. The texts
        // here come from code, so it has to say otherwise.
        bool isEmpty() const override { return false; }
    } translation;
    QCoreApplication::installTranslator(&translation);
    Product product(QStringLiteral("Cappuccino"), QUrl(), QUrl());
    QCOMPARE(product.translatedJustName(), QStringLiteral("T:Cappuccino"));
    QCOMPARE(product.translatedName(), QStringLiteral("T:Cappuccino"));
    QCOMPARE(product.data(Product::TranslatedNameRole).toString(), QStringLiteral("T:Cappuccino"));
    // Translators are shared by the whole application, so this one must go before other tests
    // compare names. The same product then returns its plain name, which shows that the
    // translation is looked up per call and not kept.
    QCoreApplication::removeTranslator(&translation);
    QCOMPARE(product.translatedName(), QStringLiteral("Cappuccino"));
}

void tst_Product::images()
{
    Product product;
    QSignalSpy image(&product, &Product::imageChanged);
    QSignalSpy dispensing(&product, &Product::dispensingImageChanged);
    QSignalSpy additional(&product, &Product::additionalImageChanged);
    product.setImage(QUrl("qrc:/one.png"));
    // The same URL again must not signal, which keeps the count below at one.
    product.setImage(QUrl("qrc:/one.png"));
    QCOMPARE(image.count(), 1);
    QCOMPARE(image.at(0).at(0).toUrl(), QUrl("qrc:/one.png"));
    product.setDispensingImage(QUrl("qrc:/two.png"));
    QCOMPARE(dispensing.count(), 1);
    // The URL is set on the handler, not on the product, and the product must still pass the
    // change on as its own signal.
    product.additionalImage()->setUrl(QStringLiteral("qrc:/three.png"));
    QCOMPARE(additional.count(), 1);
    QCOMPARE(product.mainImageHandler()->url(), QUrl("qrc:/one.png"));
    // The addresses are compared, so each handler must use the very provider model shared for its
    // kind of image and not merely an equal one.
    QCOMPARE(&product.mainImageHandler()->model(), &DatabaseImageProviderModel::productImageProviderModel());
    QCOMPARE(
        &product.dispensingImageHandler()->model(), &DatabaseImageProviderModel::productDispensingImageProviderModel());
    QCOMPARE(&product.additionalImage()->model(), &DatabaseImageProviderModel::productAdditionalImageProviderModel());
    product.setImageHash(QStringLiteral("abc"));
    QCOMPARE(product.imageHash(), QStringLiteral("abc"));
}

// Builds all twelve combinations of three modes, two availability values and two QR code values.
void tst_Product::availabilityUnderQrCodeModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("enabledForQr");
    QTest::addColumn<bool>("expected");
    for (int mode : { int(GeneralSettings::QRCodeOff), int(GeneralSettings::QRCodeOn),
             int(GeneralSettings::QRCodeFreevendModem) }) {
        for (bool available : { true, false }) {
            for (bool enabled : { true, false }) {
                // With QR codes off, only the availability counts; in the other two modes both
                // flags are needed. For example, available but not enabled for QR codes gives true
                // in QRCodeOff and false in QRCodeOn.
                bool const expected = mode == GeneralSettings::QRCodeOff ? available : available && enabled;
                QTest::addRow("mode %d, available %d, qr %d", mode, available, enabled)
                    << mode << available << enabled << expected;
            }
        }
    }
}

void tst_Product::availabilityUnderQrCodeModes()
{
    QFETCH(int, mode);
    QFETCH(bool, available);
    QFETCH(bool, enabledForQr);
    QFETCH(bool, expected);
    RecipeFixture fixture(CoreEnvironment::NoCoreModule);
    // The mode is part of the shared configuration and has to be set before the product works out
    // its availability.
    fixture.configuration()->generalSettings()->setQrcodeMode(GeneralSettings::QRCodeMode(mode));
    Product product;
    QSignalSpy changed(&product, &Product::isAvailableChanged);
    // Both flags start as true, so each setter reports a change exactly when the row passes false.
    QCOMPARE(product.setIsAvailable(available), !available);
    QCOMPARE(product.setIsEnabledForQrCode(enabledForQr), !enabledForQr);
    QCOMPARE(product.isAvailable(), expected);
    QCOMPARE(product.data(Product::IsAvailableRole).toBool(), expected);
    // The status text is filled whenever the product is unavailable, whether its own flag or the
    // QR code flag is the cause.
    QCOMPARE(product.statusInfo().isEmpty(), expected);
    // Rows that leave both flags true may send no signal. If there is one, the last must carry the
    // combined result and not the raw flag that was set.
    if (!changed.isEmpty())
        QCOMPARE(changed.last().at(0).toBool(), expected);
}

// Text and number are kept in step: the number is read from the text, and the text is then
// rewritten with leading zeros up to eight digits. Eight is a minimum width, so the nine digits of
// 123456789 are not cut.
void tst_Product::pa6IdSettles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("settled");
    QTest::newRow("short") << "12" << 12 << "00000012";
    QTest::newRow("padded") << "00000012" << 12 << "00000012";
    QTest::newRow("wider than eight") << "123456789" << 123456789 << "123456789";
    // The id read from it does not differ from 0, so the text stays as typed.
    QTest::newRow("no number") << "abc" << 0 << "abc";
}

void tst_Product::pa6IdSettles()
{
    QFETCH(QString, text);
    QFETCH(int, id);
    QFETCH(QString, settled);
    Product product;
    product.setStatus(DatabaseObject::NotModified);
    product.setPA6CustomProductIdString(text);
    QCOMPARE(product.PA6CustomProductId(), id);
    QCOMPARE(product.PA6CustomProductIdString(), settled);
    // Holds for the row without a number too: the id stays 0 there, but the new text alone counts
    // as a change.
    QCOMPARE(product.status(), DatabaseObject::Modified);

    Product byId;
    QSignalSpy texts(&byId, &Product::PA6CustomProductIdStringChanged);
    // Now the other way round, from number to text. An id of 0 equals the starting value, so that
    // row expects no signal and an empty text, while 12 gives 00000012 and one signal.
    byId.setPA6CustomProductId(id);
    QCOMPARE(byId.PA6CustomProductIdString(), id == 0 ? QString() : settled);
    QCOMPARE(texts.count(), id == 0 ? 0 : 1);
}

void tst_Product::attributes_data()
{
    QTest::addColumn<int>("attributes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("set");
    QTest::newRow("gluten free") << 128 << "GlutenFree" << true;
    QTest::newRow("vegetarian bit 0") << 1 << "Vegetarian" << true;
    // 127 has bits 0 to 6 set and lacks only bit 7, worth 128, so every flag except the one asked
    // for is present.
    QTest::newRow("other bit") << 127 << "GlutenFree" << false;
    // With all eight bits set, only the name can make the lookup fail, here because it is unknown
    // and in the next row because of its case.
    QTest::newRow("unknown name") << 0xFF << "Vegan" << false;
    QTest::newRow("case matters") << 0xFF << "glutenfree" << false;
}

void tst_Product::attributes()
{
    QFETCH(int, attributes);
    QFETCH(QString, name);
    QFETCH(bool, set);
    Product product;
    product.setProductAttributeRole(attributes);
    QCOMPARE(product.isProductAttributeSet(name), set);
    // The size is the same for every row, so the list does not shrink to the attributes that are
    // set.
    QCOMPARE(product.productAttributeStringList().size(), 8);
}

// Contrasts two ways to give a product videos. setVideoPlaylist() refers to the caller's list,
// whereas addVideoPlaylist() collects the media in a list that belongs to the product.
void tst_Product::playlists()
{
    VideoPlaylist configured;
    Product product;
    QSignalSpy videos(&product, &Product::videosChanged);
    QSignalSpy roles(&product, &AbstractListItem::dataChanged);
    QVERIFY(product.setVideoPlaylist(&configured));
    QVERIFY(!product.setVideoPlaylist(&configured));
    QVERIFY(configured.hasTypeFlag(VideoPlaylist::Dispensing));
    QCOMPARE(product.playlist(), &configured);
    QCOMPARE(product.data(Product::PlaylistRole).value<QObject *>(), &configured);
    QCOMPARE(videos.count(), 1);
    QCOMPARE(rolesOf(roles), (QList<int> { Product::PlaylistRole }));
    // The product takes no ownership of a list that was set, so the caller has to keep it alive;
    // here it is a local variable that must not be deleted by a parent.
    QVERIFY(configured.parent() == nullptr);

    // An empty playlist adds nothing; one with media creates the product's own list.
    Product other;
    QSignalSpy otherVideos(&other, &Product::videosChanged);
    VideoPlaylist empty(5);
    other.addVideoPlaylist(&empty);
    QVERIFY(!other.playlist());
    QCOMPARE(otherVideos.count(), 0);
    PlaylistMedia first;
    first.setSource(QStringLiteral("a.mp4"));
    PlaylistMedia second;
    second.setSource(QStringLiteral("b.mp4"));
    VideoPlaylist full(6);
    full.addMedia(&first);
    full.addMedia(&second);
    other.addVideoPlaylist(&full);
    // Adding the same list again appends its media once more. Duplicates are kept, giving first,
    // second, first, second, and each call sends its own signal.
    other.addVideoPlaylist(&full);
    QVERIFY(other.playlist());
    // The collected list is a child of the product and is deleted with it, but it holds the
    // caller's own media pointers, as the next comparison shows.
    QCOMPARE(other.playlist()->parent(), &other);
    QCOMPARE(other.playlist()->playlistMedias(), (QList<PlaylistMedia *> { &first, &second, &first, &second }));
    QCOMPARE(otherVideos.count(), 2);
}

void tst_Product::linkRecord()
{
    Product product(QStringLiteral("Tea"), QUrl(), QUrl());
    product.setDbId(3);
    LogCatcher log;
    // Without a record the update returns false and leaves a warning. The other two arguments do
    // not matter for this case.
    QVERIFY(!product.updateBasedOnBeverageLinkRecipe(nullptr, {}, {}));
    QVERIFY(log.contains(QStringLiteral("No BeverageLinkRecipe entry for Product!"), LogLevel::Warning));

    VideoPlaylist first;
    first.setDbId(1);
    VideoPlaylist second;
    second.setDbId(2);
    Product::BeverageLinkRecipe link;
    link.itemNumber = 40;
    link.pa6CustomProductId = 7;
    // The playlist is found by comparing this number with the database ids of the lists passed in,
    // so 2 selects the second one whatever its position.
    link.idPlaylist = 2;
    QSignalSpy items(&product, &Product::itemNumberChanged);
    QVERIFY(product.updateBasedOnBeverageLinkRecipe(&link, { &first, &second }, {}));
    QCOMPARE(product.itemNumber(), 40);
    QCOMPARE(items.count(), 1);
    QCOMPARE(product.PA6CustomProductIdString(), QStringLiteral("00000007"));
    QCOMPARE(product.playlist(), &second);

    // No list has the id 9. The update still succeeds, but it warns with the product's name and id
    // and keeps the playlist found earlier instead of clearing it.
    link.idPlaylist = 9;
    log.clear();
    QVERIFY(product.updateBasedOnBeverageLinkRecipe(&link, { &first }, {}));
    QVERIFY(log.contains(QStringLiteral("Could not match playlist id=9 for Product: Tea, id=3!"), LogLevel::Warning));
    QCOMPARE(product.playlist(), &second);
}

// A failure is reported only if the product is unavailable, the failure is raised on the machine,
// it is among the product's possible ones, and it is not ignored.
void tst_Product::activeFailures()
{
    RecipeFixture fixture(CoreEnvironment::MachineModule);
    Machine *machine = fixture.machine();
    QVERIFY(machine);
    using F = FailureCommonList;
    // The machine may know some of these failures already, so only the absent ones are added
    // before their states are set.
    for (auto id : { F::FailureNoCups7oz, F::FailureReleaseCup7oz, F::FailureDropCup7oz, F::FailureNoCups12oz })
        if (!machine->failure(id))
            machine->addFailure(id, QStringLiteral("F%1").arg(int(id)));
    // The 12 oz failure is left out on purpose of the case: it is possible for the product but not
    // raised. The release failure is the opposite, raised but not possible, so neither may appear
    // in the result.
    for (auto id : { F::FailureNoCups7oz, F::FailureReleaseCup7oz, F::FailureDropCup7oz })
        machine->setFailureState(id, 1, true);

    FailingProduct product;
    product.possible = { F::FailureDropCup7oz, F::FailureNoCups12oz, F::FailureNoCups7oz };
    // Available: nothing, even with matching failures.
    QVERIFY(product.activeFailures().isEmpty());
    QCOMPARE(product.failuresString(), QString());

    product.setIsAvailable(false);
    // The two matches come back with the missing cups first, although the product lists the drop
    // failure first.
    QCOMPARE(product.activeFailures(), (QList<F::FailureID> { F::FailureNoCups7oz, F::FailureDropCup7oz }));
    // The table's names, odd double blank included.
    QCOMPARE(product.failuresString(), QStringLiteral("No Cups-Fail in dropping  cup 7 oz"));
    // Ignoring one failure removes just that one, and the other is still reported.
    product.ignored = F::FailureNoCups7oz;
    QCOMPARE(product.activeFailures(), (QList<F::FailureID> { F::FailureDropCup7oz }));
}

// The other turret is chosen only if the requested one is in error, the other is not, the cup
// switch is on, and the other has a cup type at least as large. In any other case the request is
// returned unchanged.
void tst_Product::cupTurretChoice_data()
{
    QTest::addColumn<bool>("cupSwitch");
    QTest::addColumn<bool>("secondTurretTyped");
    QTest::addColumn<int>("requested");
    QTest::addColumn<bool>("firstInError");
    QTest::addColumn<bool>("secondInError");
    QTest::addColumn<int>("secondQuantity");
    QTest::addColumn<int>("expected");
    // The first turret holds 8 oz cups.
    int const one = Product::CupFromTurret1;
    int const two = Product::CupFromTurret2;
    // Equal sizes are enough, 8 against 8. In the next two rows 12 is accepted as larger, while 6
    // would be too small for the drink.
    QTest::newRow("switch to the other turret") << true << true << one << true << false << 8 << two;
    QTest::newRow("other turret larger") << true << true << one << true << false << 12 << two;
    QTest::newRow("other turret smaller") << true << true << one << true << false << 6 << one;
    QTest::newRow("cup switch off") << false << true << one << true << false << 8 << one;
    QTest::newRow("second turret without a cup type") << true << false << one << true << false << 8 << one;
    QTest::newRow("both in error") << true << true << one << true << true << 8 << one;
    QTest::newRow("requested not in error") << true << true << one << false << false << 8 << one;
    // The size rule also works in this direction: the second turret holds 8 and the first holds 8,
    // so the switch happens. In the next row the second holds 12, and the first with 8 is too
    // small.
    QTest::newRow("back to the first turret") << true << true << two << false << true << 8 << one;
    QTest::newRow("first turret smaller") << true << true << two << false << true << 12 << two;
}

void tst_Product::cupTurretChoice()
{
    QFETCH(bool, cupSwitch);
    QFETCH(bool, secondTurretTyped);
    QFETCH(int, requested);
    QFETCH(bool, firstInError);
    QFETCH(bool, secondInError);
    QFETCH(int, secondQuantity);
    QFETCH(int, expected);
    RecipeFixture fixture(CoreEnvironment::MachineModule);
    Configuration *configuration = fixture.configuration();
    CupType small(QStringLiteral("Small"), 8);
    small.setDbId(1);
    CupType other(QStringLiteral("Other"), secondQuantity);
    other.setDbId(2);
    configuration->setCupTypes({ &small, &other });
    SerializedSetting *cups = configuration->serializedSetting(QStringLiteral("cupDispenserSettings"));
    cups->setValue(QStringLiteral("cupTypeTurret1"), 1);
    // The id 3 belongs to none of the cup types configured above, which leaves the second turret
    // without a type.
    cups->setValue(QStringLiteral("cupTypeTurret2"), secondTurretTyped ? 2 : 3);
    configuration->machineSettings()->cupDispenserSettings()->setCupSwitch(cupSwitch);
    Machine *machine = fixture.machine();
    using F = FailureCommonList;
    for (auto id : { F::FailureReleaseCup7oz, F::FailureVuotoBic2 })
        if (!machine->failure(id))
            machine->addFailure(id, QStringLiteral("F%1").arg(int(id)));
    // One failure stands for each turret, and state 1 raises it while 0 clears it, so both are set
    // in every row.
    machine->setFailureState(F::FailureReleaseCup7oz, firstInError ? 1 : 0, true);
    machine->setFailureState(F::FailureVuotoBic2, secondInError ? 1 : 0, true);
    // Confirms first that the chosen failures really put the intended turrets in error. Otherwise
    // a row expecting no switch could pass for the wrong reason.
    QCOMPARE(machine->isInErrorCupTurret1(), firstInError);
    QCOMPARE(machine->isInErrorCupTurret2(), secondInError);
    // The call is static and gets only the requested turret, so sizes, switch and errors must all
    // come from the configuration and machine prepared above.
    QCOMPARE(int(Product::processCupToDrop(Product::CupToDropFromTurretEnum(requested))), expected);
}

// Fills nearly every field with a value other than its default, because a field left at its
// default could not show whether copy() or clear() had handled it.
void tst_Product::copyAndClear()
{
    VideoPlaylist playlist(3);
    Product source(QStringLiteral("Source"), QUrl("qrc:/s.png"), QUrl("qrc:/sd.png"));
    source.setDbId(11);
    source.setImageHash(QStringLiteral("hash"));
    source.additionalImage()->setUrl(QStringLiteral("qrc:/sa.png"));
    source.setVideoPlaylist(&playlist);
    source.setHasStopFeature(true);
    source.setPA6CustomProductId(77);
    source.setProductAttributeRole(Product::LowSalt);
    source.setOrAddPrice(BeveragePrice::Price::Coin, 0, 0, 0, 150, 2);
    source.setIsDisplayed(true);
    source.setItemNumber(5);

    Product copy;
    QVERIFY(!copy.copy(nullptr));
    QVERIFY(copy.copy(&source));
    // The database id is copied as well, so both products now refer to the same record.
    QCOMPARE(copy.dbId(), 11);
    QCOMPARE(copy.name(), QStringLiteral("Source"));
    QCOMPARE(copy.image(), QUrl("qrc:/s.png"));
    QCOMPARE(copy.dispensingImage(), QUrl("qrc:/sd.png"));
    QCOMPARE(copy.additionalImage()->url(), QUrl("qrc:/sa.png"));
    QCOMPARE(copy.imageHash(), QStringLiteral("hash"));
    // The playlist is shared by pointer and not duplicated, so it has to outlive both products.
    QCOMPARE(copy.playlist(), &playlist);
    QVERIFY(copy.hasStopFeature());
    QCOMPARE(copy.PA6CustomProductId(), 77);
    QCOMPARE(copy.productAttributeRole(), int(Product::LowSalt));
    QCOMPARE(copy.prices().count(), 1);
    // Flags and numbers stay.
    QVERIFY(!copy.isDisplayed());
    QCOMPARE(copy.itemNumber(), -1);

    QSignalSpy displayed(&source, &Product::isDisplayedChanged);
    // Made unavailable first so that the check after clear() can tell a restored default from a
    // value that was never touched.
    source.setIsAvailable(false);
    source.clear();
    QCOMPARE(source.dbId(), -1);
    QCOMPARE(source.name(), QString());
    QCOMPARE(source.image(), QUrl());
    QCOMPARE(source.dispensingImage(), QUrl());
    QVERIFY(source.additionalImage()->empty());
    QVERIFY(!source.isDisplayed());
    QCOMPARE(displayed.count(), 1);
    QVERIFY(source.isAvailable());
    QCOMPARE(source.prices().count(), 0);
    QCOMPARE(source.productAttributeRole(), 0);
}

void tst_Product::listModelInQml()
{
    RecipeFixture fixture(CoreEnvironment::NoCoreModule);
    // Declared outside the inner block so that warnings raised while the view, the engine and the
    // model are torn down are collected too.
    QmlWarningCollector warnings;
    {
        // This product is passed to the constructor and is not a row; the view shows only the two
        // appended below.
        ListModel products(new Product);
        Product *espresso = new Product(QStringLiteral("Espresso"), QUrl("qrc:/e.png"), QUrl());
        Product *tea = new Product(QStringLiteral("Tea"), QUrl("qrc:/t.png"), QUrl());
        tea->setIsAvailable(false);
        products.appendRow(espresso);
        products.appendRow(tea);
        // Created after the model and therefore destroyed before it, so no binding is left that
        // could read a model already gone.
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("products", &products);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick 2.15
            ListView {
                width: 200; height: 400
                model: products
                delegate: Text {
                    text: name + "|" + isAvailable + "|" + image + "|" + type + "|" + isFake + "|" + productAttribute
                }
            })",
            QUrl("qrc:/Products.qml"));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *view = qobject_cast<QQuickItem *>(root.get());
        auto rowTexts = [view] { return listViewTexts(view, 2); };
        // The fields follow the order in the delegate. Type 0 is AnyType, true marks a product
        // without a database id, and the last 0 means that no attributes are set.
        QCOMPARE(rowTexts(), (QStringList { "Espresso|true|qrc:/e.png|0|true|0", "Tea|false|qrc:/t.png|0|true|0" }));
        // The changes are made on the items and not on the model, so the new texts appear only if
        // the items' signals reach the delegates through the model.
        tea->setIsAvailable(true);
        espresso->setName(QStringLiteral("Ristretto"));
        espresso->setImage(QUrl("qrc:/r.png"));
        QCOMPARE(rowTexts(), (QStringList { "Ristretto|true|qrc:/r.png|0|true|0", "Tea|true|qrc:/t.png|0|true|0" }));
        // The view goes first, so the garbage collection that follows can also clear what its
        // delegates held while the warnings are still being recorded.
        root.reset();
        engine.collectGarbage();
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// The test class is declared in this source file and not in a header, so the moc output has to be
// included below for its meta-object code to be compiled.
ZT_GUI_TEST_MAIN(tst_Product)
#include "tst_product.moc"
