/*
 * Checks ProductFilter as a list item: its defaults, its access by role, and the signals and
 * status that follow a change. The tests rely on one rule throughout: a setter or setData()
 * returns true, signals and marks the object Modified only when the value really changes. Tests
 * that look at the status first set it to NotModified, because a new filter starts as New.
 */
#include "LogCatcher.h"

#include "product/ProductFilter.h"

#include <QSignalSpy>
#include <QTest>

class tst_ProductFilter : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void roles_data();
    void roles();
    void readOnlyAndUnknownRoles();
    void image();
    void translatedName();
};

void tst_ProductFilter::construction()
{
    ProductFilter filter;
    QCOMPARE(filter.name(), QStringLiteral("No name"));
    QCOMPARE(filter.image(), QUrl("qrc:/Zt/ServiceMenu/images/EmptyRecipe.png"));
    QCOMPARE(filter.property(), -1);
    QCOMPARE(filter.filterPosition(), -1);
    QVERIFY(filter.isAvailable());
    QVERIFY(filter.displayed());
    QVERIFY(!filter.checked());
    QCOMPARE(filter.dbId(), -1);
    QCOMPARE(filter.status(), DatabaseObject::New);

    // Passing a name and an image still gives a New object; only the texts differ from the
    // defaults.
    ProductFilter named(QStringLiteral("Vegan"), QUrl("qrc:/v.png"));
    QCOMPARE(named.name(), QStringLiteral("Vegan"));
    QCOMPARE(named.image(), QUrl("qrc:/v.png"));
    QCOMPARE(named.status(), DatabaseObject::New);
    named.setDbId(6);
    // The URL is built from the database id, so the id has to be set first: 6 gives the path 6.0.
    QCOMPARE(named.imageFromDatabaseUrl().toString(), QStringLiteral("image://productfilterimage/6.0"));
}

// Each value differs from the filter's default, for example false for isAvailable, which starts as
// true. A default value here would make setData() return false and fail the test.
void tst_ProductFilter::roles_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("name") << int(ProductFilter::NameRole) << QByteArray("name") << QVariant("Gluten free");
    QTest::newRow("image") << int(ProductFilter::ImageRole) << QByteArray("image") << QVariant(QUrl("qrc:/g.png"));
    QTest::newRow("position") << int(ProductFilter::PositionRole) << QByteArray("position") << QVariant(3);
    QTest::newRow("isAvailable") << int(ProductFilter::IsAvailableRole) << QByteArray("isAvailable") << QVariant(false);
    QTest::newRow("checked") << int(ProductFilter::CheckedRole) << QByteArray("checked") << QVariant(true);
    QTest::newRow("displayed") << int(ProductFilter::DisplayedRole) << QByteArray("displayed") << QVariant(false);
}

void tst_ProductFilter::roles()
{
    QFETCH(int, role);
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    ProductFilter filter;
    filter.setStatus(DatabaseObject::NotModified);
    QCOMPARE(filter.roleNames().value(role), name);
    QSignalSpy roles(&filter, &AbstractListItem::dataChanged);
    QVERIFY(filter.setData(value, role));
    QCOMPARE(filter.data(role), value);
    QCOMPARE(roles.count(), 1);
    // The first argument of dataChanged is the role that changed.
    QCOMPARE(roles.at(0).at(0).toInt(), role);
    QCOMPARE(filter.status(), DatabaseObject::Modified);
    // Writing the same value again is refused, and the signal count stays at 1.
    QVERIFY(!filter.setData(value, role));
    QCOMPARE(roles.count(), 1);
}

// The property and the id can be read by role but written only through their own setters. A write
// to PropertyRole is logged, while one to DbIdRole is refused silently, which is why the log is
// cleared in between.
void tst_ProductFilter::readOnlyAndUnknownRoles()
{
    ProductFilter filter;
    filter.setProperty(4);
    filter.setDbId(9);
    QCOMPARE(filter.data(ProductFilter::PropertyRole).toInt(), 4);
    QCOMPARE(filter.roleNames().value(ProductFilter::PropertyRole), QByteArray("productAttribute"));
    QCOMPARE(filter.data(ProductFilter::DbIdRole).toInt(), 9);
    LogCatcher log;
    QVERIFY(!filter.setData(7, ProductFilter::PropertyRole));
    QCOMPARE(filter.property(), 4);
    QVERIFY(log.contains(QStringLiteral("Unsupported role, or readonly role 4")));
    log.clear();
    QVERIFY(!filter.setData(3, ProductFilter::DbIdRole));
    QVERIFY(log.messages().isEmpty());
    // The 9 is a role number here, not the id set above. An unknown role gives an invalid QVariant
    // and a log entry.
    QVERIFY(!filter.data(9).isValid());
    QVERIFY(log.contains(QStringLiteral("Unsupported role 9")));
}

void tst_ProductFilter::image()
{
    ProductFilter filter(QStringLiteral("Vegan"), QUrl("qrc:/v.png"));
    filter.setStatus(DatabaseObject::NotModified);
    QSignalSpy images(&filter, &ProductFilter::imageChanged);
    // Setting the URL it already has changes nothing: no signal, and the status stays NotModified.
    QVERIFY(!filter.setImage(QUrl("qrc:/v.png")));
    QCOMPARE(images.count(), 0);
    QCOMPARE(filter.status(), DatabaseObject::NotModified);
    QVERIFY(filter.setImage(QUrl("qrc:/w.png")));
    QCOMPARE(images.at(0).at(0).toUrl(), QUrl("qrc:/w.png"));

    QSignalSpy checked(&filter, &ProductFilter::checkedChanged);
    QVERIFY(filter.setChecked(true));
    QCOMPARE(checked.at(0).at(0).toBool(), true);
    QCOMPARE(filter.status(), DatabaseObject::Modified);
}

// Without a translation the plain name is used. emitTranslatedNameChanged() announces it both as a
// role change and through nameChanged, although nothing was modified.
void tst_ProductFilter::translatedName()
{
    ProductFilter filter(QStringLiteral("Vegan"), QUrl());
    QCOMPARE(filter.translatedName(), QStringLiteral("Vegan"));
    QSignalSpy roles(&filter, &AbstractListItem::dataChanged);
    QSignalSpy names(&filter, &ProductFilter::nameChanged);
    filter.emitTranslatedNameChanged();
    QCOMPARE(roles.at(0).at(0).toInt(), int(ProductFilter::TranslatedNameRole));
    QCOMPARE(names.at(0).at(0).toString(), QStringLiteral("Vegan"));
}

QTEST_GUILESS_MAIN(tst_ProductFilter)
#include "tst_productfilter.moc"
