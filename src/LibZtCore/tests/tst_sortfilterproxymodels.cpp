/*
 * Drives a sorting and filtering proxy and its bit-mask variant over two kinds of source: a
 * standard item model and a list model whose rows are objects. Factories build a fresh source for
 * a test, the proxy is configured from C++ or from a QML scene, and the rows are then read back
 * through the proxy, the view or both. Changes made in the source afterwards show whether order,
 * filter, count and row conversions follow. Sources are declared before the proxies and scenes
 * that use them, so they are destroyed later. QML tests keep a warning collector outside the block
 * holding the scene, so warnings from its teardown are checked as well.
 */
#include "GuiTestMain.h"
#include "ListViewTexts.h"
#include "QmlEvaluate.h"
#include "QmlWarningCollector.h"
#include "datamodels/AbstractListItem.h"
#include "datamodels/ListModel.h"
#include "datamodels/ZTSortFilterProxyModel.h"
#include "network/MaskSortFilterProxyModel.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

namespace {

// These roles belong to the standard model and start at Qt::UserRole + 1. ProductItem has its own
// NameRole with value 0, so the two constants of that name must not be mixed up.
int const NameRole = Qt::UserRole + 1;
int const KindRole = Qt::UserRole + 2;
int const FiltersRole = Qt::UserRole + 3;

// Products with a name, a kind and the bits of their filter attributes.
struct Row
{
    QString name;
    int kind;
    // Bits that the mask proxy tests: 0b0011 passes the masks 1, 2 and 3 but not 4.
    qint64 filters;
};

// The kind 13 of water is there for the text filter, which finds "3" in both 3 and 13. Its filter
// value 0 passes no mask other than 0.
QList<Row> const Rows { { QStringLiteral("espresso"), 1, 0b0001 }, { QStringLiteral("cappuccino"), 1, 0b0011 },
    { QStringLiteral("latte"), 2, 0b0111 }, { QStringLiteral("tea"), 3, 0b0100 }, { QStringLiteral("water"), 13, 0 } };

std::unique_ptr<QStandardItemModel> products()
{
    auto model = std::make_unique<QStandardItemModel>();
    model->setItemRoleNames({ { NameRole, "name" }, { KindRole, "kind" }, { FiltersRole, "filters" } });
    for (Row const &row : Rows) {
        // The item gets no display text, so a proxy must be given one of the three roles before
        // its filter can find anything.
        auto *item = new QStandardItem;
        item->setData(row.name, NameRole);
        item->setData(row.kind, KindRole);
        item->setData(row.filters, FiltersRole);
        // The model takes ownership of the item here, and the caller owns the model through the
        // returned pointer.
        model->appendRow(item);
    }
    return model;
}

// Reads through the model's own index and data calls, so for a proxy the result shows its filtered
// and sorted rows. The default role suits the standard model; productNames() passes the one for
// the list model.
QStringList names(QAbstractItemModel const &model, int role = NameRole)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.data(model.index(row, 0), role).toString());
    return result;
}

// A list-model row with a name.
class NamedItem : public AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    explicit NamedItem(QString const &name)
        : m_name(name)
    {
    }
    QString name() const { return m_name; }
    // Role 0 is the only one with a value, which is why getListItem() sets the filter role to 0.
    QVariant data(int role) const override { return role == 0 ? QVariant(m_name) : QVariant(); }
    // The item is read-only and refuses each change.
    bool setData(QVariant const &, int) override { return false; }
    QHash<int, QByteArray> roleNames() const override { return { { 0, "name" } }; }

private:
    QString m_name;
};

// The product types and attributes of the customer's snack pages, as flags.
enum ProductType
{
    // The types are separate bits, so snackSplit() can use SnackType as a mask: 2 & 2 is 2 for a
    // snack and 1 & 2 is 0 for a coffee. The text proxy matches the same value as "2".
    CoffeeType = 1,
    SnackType = 2
};
// Attributes are combined with a bitwise or: Sweet | Vegan is 1 | 4 = 5, which passes the mask
// Sweet but not the mask Salty.
enum Attribute
{
    Sweet = 1,
    Salty = 2,
    Vegan = 4
};

// A product of the list model: four roles, the name on the display role.
class ProductItem : public AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    // The values are also the positions in m_values, so their order must match the order in which
    // the constructor fills it.
    enum Role
    {
        NameRole = 0,
        TypeRole,
        AttributesRole,
        PositionRole,
        // One past the last role. It bounds the accesses below and serves sortRole() as a role
        // without data.
        RoleCount
    };

    ProductItem(QString const &name, QVariant const &type, QVariant const &attributes, int position)
        : m_values { name, type, attributes, position }
    {
    }
    QString name() const { return m_values.at(NameRole).toString(); }
    // A role outside the range gives an invalid variant instead of reading past the vector. The
    // proxies may ask for such a role when sorting.
    QVariant data(int role) const override { return role >= 0 && role < RoleCount ? m_values.at(role) : QVariant(); }
    // Stores the value and reports success even if it is the same as before. The item itself emits
    // no signal here.
    bool setData(QVariant const &value, int role) override
    {
        if (role < 0 || role >= RoleCount)
            return false;
        m_values[role] = value;
        return true;
    }
    // QML delegates and bindings use these names, such as "name" and "position" in the view of
    // viewFollowsTheSource().
    QHash<int, QByteArray> roleNames() const override
    {
        return { { NameRole, "name" }, { TypeRole, "productType" }, { AttributesRole, "attributes" },
            { PositionRole, "position" } };
    }
    // A change the model is not told of, as code makes before it asks the proxies to filter again.
    void setQuietly(int role, QVariant const &value) { m_values[role] = value; }

private:
    // One value per role, indexed by Role. Variants allow a text or an empty value where a number
    // is expected, as maskValues() needs.
    QVector<QVariant> m_values;
};

// Plain description of an item, from which newProduct() can build any number of independent
// objects.
struct Product
{
    char const *name;
    QVariant type;
    QVariant attributes;
    int position;
};

// Coffees and snacks in their stored order.
QList<Product> const Catalogue { { "espresso", CoffeeType, 0, 3 }, { "brownie", SnackType, Sweet | Vegan, 1 },
    { "crisps", SnackType, Salty, 5 }, { "mocha", CoffeeType, Sweet, 2 }, { "pretzel", SnackType, Salty | Vegan, 4 },
    { "wafer", SnackType, Sweet, 0 } };

// The returned item has no owner yet. Each caller hands it to a list model, which then owns it.
ProductItem *newProduct(Product const &product)
{
    return new ProductItem(QString::fromLatin1(product.name), product.type, product.attributes, product.position);
}

// A list model of products; the model owns its items.
std::unique_ptr<ListModel> productList(QList<Product> const &products = Catalogue)
{
    // The blank item given to the constructor is not a row: a list built from the catalogue counts
    // six.
    auto list = std::make_unique<ListModel>(new ProductItem(QString(), 0, 0, 0));
    QList<AbstractListItem *> items;
    for (Product const &product : products)
        items.append(newProduct(product));
    list->appendRows(items);
    return list;
}

QStringList productNames(QAbstractItemModel const &model) { return names(model, ProductItem::NameRole); }

// Qt's own judge of every notification against the model's state; a fault ends the test.
void judge(QAbstractItemModel *model)
{
    // The tester is a child of the model it watches and is deleted with it. It sees only what
    // happens after this call, so several tests call it before setting the source to have that
    // step judged too.
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal, model);
}

// One QML scene built from a text; the warnings of the engine are collected while it lives.
class Scene
{
public:
    // Context properties are set before load(), so bindings in the scene find them on their first
    // evaluation.
    explicit Scene(QVariantMap const &contextProperties = {})
    {
        for (auto it = contextProperties.cbegin(); it != contextProperties.cend(); ++it)
            m_engine.rootContext()->setContextProperty(it.key(), it.value());
    }
    // Builds the scene from the text and returns false if that fails, after printing the errors of
    // the component. The component may go out of scope because the created object no longer needs
    // it. Calling it again would replace the previous root.
    bool load(QByteArray const &qml)
    {
        QQmlComponent component(&m_engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/ProxyScene.qml")));
        m_root.reset(component.create());
        if (!m_root)
            qWarning("%s", qPrintable(component.errorString()));
        return m_root != nullptr;
    }
    QObject *root() const { return m_root.get(); }
    // Searches by objectName and not by QML id, so an element needed from C++ must set both if QML
    // refers to it too. The result is null if name or type does not match.
    template <typename T> T *child(char const *name) const { return m_root->findChild<T *>(QString::fromLatin1(name)); }
    // Returns the visible texts from top to bottom. Empty ones are removed, so rows without a
    // delegate do not count. The default of 12 leaves room above the longest list compared here,
    // which has seven rows.
    QStringList texts(char const *view, int rows = 12) const
    {
        QStringList result = listViewTexts(child<QQuickItem>(view), rows);
        result.removeAll(QString());
        return result;
    }
    // In the scene's own context, where its ids are known.
    QVariant evaluate(QString const &text) const { return evaluateQml(qmlContext(m_root.get()), text, m_root.get()); }

private:
    // Declared before m_root because members are destroyed in reverse order: the objects of the
    // scene have to go before their engine.
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_root;
};

} // namespace

// The sort and filter proxies of the QML pages over a standard model and the list model.
class TestSortFilterProxyModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fixedString_data();
    void fixedString();
    void sorting();
    void sortRole_data();
    void sortRole();
    void indexToSource_data();
    void indexToSource();
    void rowConversions();
    void withoutSource();
    void getRoles();
    void getListItem();
    void countFollowsTheSource();
    void invalidateProxiesFiltersAgain();
    void viewFollowsTheSource();
    void fromQml();
    void mask_data();
    void mask();
    void maskValues_data();
    void maskValues();
    void maskChange();
    void maskCount();
    void snackSplit();
};

// Runs once before the other slots. The scenes import com.zt 1.0, so both proxy types have to be
// registered by then.
void TestSortFilterProxyModels::initTestCase()
{
    // For the spies on the layout notifications.
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    qmlRegisterType<ZTSortFilterProxyModel>("com.zt", 1, 0, "ZTSortFilterProxyModel");
    qmlRegisterType<MaskSortFilterProxyModel>("com.zt", 1, 0, "MaskSortFilterProxyModel");
}

void TestSortFilterProxyModels::fixedString_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QStringList const all { QStringLiteral("espresso"), QStringLiteral("cappuccino"), QStringLiteral("latte"),
        QStringLiteral("tea"), QStringLiteral("water") };
    QTest::newRow("none") << NameRole << QString() << all;
    // The text may stand anywhere in the name: at the end of latte, at the start of tea and in the
    // middle of water.
    QTest::newRow("part of a name") << NameRole << QStringLiteral("te") << QStringList { "latte", "tea", "water" };
    QTest::newRow("kind") << KindRole << QStringLiteral("2") << QStringList { "latte" };
    // Numbers are compared as text, so "3" also finds the kind 13 of water.
    QTest::newRow("kind as text") << KindRole << QStringLiteral("3") << QStringList { "tea", "water" };
    QTest::newRow("no match") << NameRole << QStringLiteral("mocha") << QStringList();
    // As a pattern "t.a" would match tea. The text is taken literally, so no row is left.
    QTest::newRow("a dot is no pattern") << NameRole << QStringLiteral("t.a") << QStringList();
}

void TestSortFilterProxyModels::fixedString()
{
    QFETCH(int, role);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    auto const source = products();
    ZTSortFilterProxyModel proxy;
    proxy.setSourceModel(source.get());
    QSignalSpy changes(&proxy, &ZTSortFilterProxyModel::filterFixedStringChanged);
    proxy.setFilterRole(role);
    // Goes through the property system once, as QML does, and later through the setter, so both
    // ways are covered.
    proxy.setProperty("filterFixedString", text);
    // The filter text starts empty, so setting an empty text is no change and sends no signal.
    QCOMPARE(changes.count(), text.isEmpty() ? 0 : 1);
    QCOMPARE(proxy.filterFixedString(), text);
    QCOMPARE(names(proxy), expected);
    proxy.setFilterFixedString(text);
    QCOMPARE(changes.count(), text.isEmpty() ? 0 : 1);
    // Clearing the text shows every row again.
    proxy.setFilterFixedString(QString());
    QCOMPARE(proxy.rowCount(), Rows.size());
}

void TestSortFilterProxyModels::sorting()
{
    auto const source = products();
    ZTSortFilterProxyModel proxy;
    proxy.setSourceModel(source.get());
    proxy.setSortRole(NameRole);
    proxy.setDynamicSortFilter(true);
    // Sorting is started explicitly on column 0 here. rowConversions() sets only a sort role and
    // gets sorted rows as well.
    proxy.sort(0);
    QCOMPARE(names(proxy), (QStringList { "cappuccino", "espresso", "latte", "tea", "water" }));
    auto *item = new QStandardItem;
    item->setData(QStringLiteral("americano"), NameRole);
    source->appendRow(item);
    // The appended row moves to the front without another call to sort(), because the dynamic sort
    // filter is on.
    QCOMPARE(names(proxy).first(), QStringLiteral("americano"));
    // Shown first but stored last: americano is source row 5, and cappuccino behind it is source
    // row 1.
    QCOMPARE(proxy.indexToSource(0), 5);
    QCOMPARE(proxy.indexToSource(1), 1);
}

// The third column is the order after fudge was appended with attributes 1 | 2 = 3 and position
// -1. By attributes it lands between crisps with 2 and brownie with 5, and by position it comes
// before wafer with 0.
void TestSortFilterProxyModels::sortRole_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("afterInsertion");

    QStringList const stored { "espresso", "brownie", "crisps", "mocha", "pretzel", "wafer" };
    QTest::newRow("name") << int(ProductItem::NameRole)
                          << QStringList { "brownie", "crisps", "espresso", "mocha", "pretzel", "wafer" }
                          << QStringList { "brownie", "crisps", "espresso", "fudge", "mocha", "pretzel", "wafer" };
    // Equal values keep the stored order.
    QTest::newRow("attributes") << int(ProductItem::AttributesRole)
                                << QStringList { "espresso", "mocha", "wafer", "crisps", "brownie", "pretzel" }
                                << QStringList { "espresso", "mocha", "wafer", "crisps", "fudge", "brownie",
                                       "pretzel" };
    QTest::newRow("position") << int(ProductItem::PositionRole)
                              << QStringList { "wafer", "brownie", "mocha", "espresso", "pretzel", "crisps" }
                              << QStringList { "fudge", "wafer", "brownie", "mocha", "espresso", "pretzel", "crisps" };
    // The role lies just past the item's roles, so each value is invalid and nothing can be
    // ordered. The rows keep the stored order and a new one goes to the end.
    QTest::newRow("the number of roles") << int(ProductItem::RoleCount) << stored << (QStringList(stored) << "fudge");
    QTest::newRow("a user role") << int(Qt::UserRole + 1) << stored << (QStringList(stored) << "fudge");
}

void TestSortFilterProxyModels::sortRole()
{
    QFETCH(int, role);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, afterInsertion);

    // The collector lives outside the block, so it also records warnings given while the scene is
    // taken down.
    QmlWarningCollector warnings;
    {
        auto const list = productList();
        // The list is passed as a plain QObject pointer, the form in which a context property can
        // be assigned to sourceModel.
        Scene scene({ { QStringLiteral("products"), QVariant::fromValue<QObject *>(list.get()) } });
        QVERIFY(scene.load(QStringLiteral(R"(
            import QtQuick 2.15
            import com.zt 1.0
            Item {
                ZTSortFilterProxyModel { objectName: "proxy"; id: proxy; sourceModel: products; sortRole: %1 }
                ListView {
                    objectName: "view"
                    width: 100; height: 400
                    model: proxy
                    delegate: Text { height: 20; text: name }
                }
            })")
                               .arg(role)
                               .toUtf8()));
        auto *proxy = scene.child<ZTSortFilterProxyModel>("proxy");
        judge(proxy);
        // The role is kept as given, even if the items have no data for it.
        QCOMPARE(proxy->sortRole(), role);
        // The order is checked in the proxy and in the view, since a wrong notification could
        // leave the view behind while the proxy is right.
        QCOMPARE(productNames(*proxy), expected);
        QCOMPARE(scene.texts("view"), expected);

        // The order follows the source.
        list->appendRow(newProduct({ "fudge", SnackType, Sweet | Salty, -1 }));
        QCOMPARE(productNames(*proxy), afterInsertion);
        QCOMPARE(scene.texts("view"), afterInsertion);
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestSortFilterProxyModels::indexToSource_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("sourceRow");

    // Filtered on the letter "t": latte, tea, water.
    QTest::newRow("first") << 0 << 2;
    QTest::newRow("last") << 2 << 4;
    // Three rows pass the filter, so 3 is the first row outside. It gives -1 although the source
    // itself has a row 3.
    QTest::newRow("past the end") << 3 << -1;
    QTest::newRow("negative") << -1 << -1;
}

void TestSortFilterProxyModels::indexToSource()
{
    QFETCH(int, row);
    QFETCH(int, sourceRow);

    auto const source = products();
    ZTSortFilterProxyModel proxy;
    proxy.setSourceModel(source.get());
    proxy.setFilterRole(NameRole);
    proxy.setFilterFixedString(QStringLiteral("t"));
    QCOMPARE(proxy.indexToSource(row), sourceRow);
    // The way back is tested only for rows that exist: latte is source row 2 and proxy row 0.
    if (sourceRow >= 0)
        QCOMPARE(proxy.sourceToIndex(sourceRow), row);
}

void TestSortFilterProxyModels::rowConversions()
{
    auto const list = productList();
    ZTSortFilterProxyModel proxy;
    // Watches the proxy while it is still empty, so the notifications for the new source and the
    // filter are judged too.
    judge(&proxy);
    proxy.setSourceModel(list.get());
    // The snacks by name: brownie, crisps, pretzel, wafer; the coffees (rows 0 and 3) are filtered out.
    proxy.setFilterRole(ProductItem::TypeRole);
    // The type is filtered as the text "2", which does not occur in the coffees' "1".
    proxy.setFilterFixedString(QString::number(SnackType));
    proxy.setSortRole(ProductItem::NameRole);
    QCOMPARE(productNames(proxy), (QStringList { "brownie", "crisps", "pretzel", "wafer" }));

    // Source rows in the order of the names: brownie 1, crisps 2, pretzel 4, wafer 5.
    QList<int> const sourceRows { 1, 2, 4, 5 };
    for (int row = 0; row < proxy.rowCount(); ++row) {
        int const sourceRow = proxy.indexToSource(row);
        QCOMPARE(sourceRow, sourceRows.at(row));
        QCOMPARE(proxy.sourceToIndex(sourceRow), row);
        // The item is the source's, and the QML engine never takes it over.
        AbstractListItem *item = list->at(sourceRow);
        // The item is first given to the JavaScript side. If get() left it there, the garbage
        // collector could delete an object that the list still owns.
        QQmlEngine::setObjectOwnership(item, QQmlEngine::JavaScriptOwnership);
        QCOMPARE(proxy.get(row), list->get(sourceRow));
        // Set again so that the check below depends on the following proxy.get() alone and not on
        // the two calls to get() before it.
        QQmlEngine::setObjectOwnership(item, QQmlEngine::JavaScriptOwnership);
        QCOMPARE(proxy.get(row), item);
        QCOMPARE(QQmlEngine::objectOwnership(item), QQmlEngine::CppOwnership);
    }
    // Coffees exist in the source but not in the proxy, so they have no proxy row.
    for (int hidden : { 0, 3 })
        QCOMPARE(proxy.sourceToIndex(hidden), -1);
    // The source has rows 0 to 5, so -1 and 6 lie just outside on either side.
    for (int outside : { -1, 6 })
        QCOMPARE(proxy.sourceToIndex(outside), -1);
    // The proxy has four rows, so 4 is outside even though the source has a row 4.
    for (int outside : { -1, 4 }) {
        QCOMPARE(proxy.indexToSource(outside), -1);
        QCOMPARE(proxy.get(outside), nullptr);
    }
}

void TestSortFilterProxyModels::withoutSource()
{
    ZTSortFilterProxyModel plain;
    MaskSortFilterProxyModel mask;
    // Role and mask are set before a source exists and must take effect once it arrives.
    mask.setFilterRole(ProductItem::AttributesRole);
    mask.setFilterFixedMask(Sweet);
    // One loop checks both classes through the base type. Wafer has position 0 and is sweet, so it
    // comes first with and without the mask.
    for (ZTSortFilterProxyModel *proxy : { &plain, static_cast<ZTSortFilterProxyModel *>(&mask) }) {
        QCOMPARE(proxy->count(), 0);
        QCOMPARE(proxy->rowCount(), 0);
        QCOMPARE(proxy->sourceToIndex(0), -1);
        QCOMPARE(proxy->indexToSource(0), -1);
        QCOMPARE(proxy->get(0), nullptr);
        // A sort role without a source is kept for the source to come.
        proxy->setSortRole(ProductItem::PositionRole);
        auto const list = productList();
        proxy->setSourceModel(list.get());
        QCOMPARE(proxy->get(0)->property("name").toString(), QStringLiteral("wafer"));
        // Taking the source away has to bring back the empty state from the start of the loop.
        proxy->setSourceModel(nullptr);
        QCOMPARE(proxy->count(), 0);
        QCOMPARE(proxy->get(0), nullptr);
    }
}

void TestSortFilterProxyModels::getRoles()
{
    // A standard model's rows carry no item: get answers null, the view reads the roles.
    auto const source = products();
    ZTSortFilterProxyModel proxy;
    proxy.setSourceModel(source.get());
    proxy.setFilterRole(KindRole);
    // Only latte has a "2" in its kind, as the others are 1, 3 and 13.
    proxy.setFilterFixedString(QStringLiteral("2"));
    QCOMPARE(proxy.rowCount(), 1);
    QCOMPARE(proxy.get(0), nullptr);
    QCOMPARE(proxy.data(proxy.index(0, 0), NameRole).toString(), QStringLiteral("latte"));
    QCOMPARE(proxy.data(proxy.index(0, 0), FiltersRole).toLongLong(), qint64(0b0111));
    ZTSortFilterProxyModel empty;
    QVERIFY(!empty.get(0));
}

void TestSortFilterProxyModels::getListItem()
{
    ListModel list(new NamedItem(QString()));
    auto *first = new NamedItem(QStringLiteral("first"));
    auto *second = new NamedItem(QStringLiteral("second"));
    list.appendRows({ first, second });
    ZTSortFilterProxyModel proxy;
    proxy.setSourceModel(&list);
    proxy.setFilterRole(0);
    // Only the second item contains "sec", so source row 1 becomes proxy row 0.
    proxy.setFilterFixedString(QStringLiteral("sec"));
    QCOMPARE(proxy.rowCount(), 1);
    QCOMPARE(proxy.get(0), second);
    // Through a second proxy the item is still the list's.
    ZTSortFilterProxyModel outer;
    outer.setSourceModel(&proxy);
    // The outer proxy's source is itself a proxy, so the row is converted twice before the item is
    // found.
    QCOMPARE(outer.get(0), second);
    QCOMPARE(outer.get(1), nullptr);
}

void TestSortFilterProxyModels::countFollowsTheSource()
{
    QmlWarningCollector warnings;
    {
        auto const list = productList();
        // A second list with two products, to tell its count from the six of the first.
        auto const other = productList({ Catalogue.at(0), Catalogue.at(1) });
        ZTSortFilterProxyModel proxy;
        // The scene is declared after the proxy and is destroyed first, so its binding never
        // outlives the object it reads.
        Scene scene({ { QStringLiteral("proxy"), QVariant::fromValue<QObject *>(&proxy) } });
        QVERIFY(scene.load(R"(
            import QtQuick 2.15
            QtObject { property int shown: proxy.count })"));
        QSignalSpy counts(&proxy, &ZTSortFilterProxyModel::countChanged);
        // QSortFilterProxyModel emits layoutChanged when it is invalidated, so this spy counts how
        // often the proxy was asked to filter again.
        QSignalSpy layouts(&proxy, &QAbstractItemModel::layoutChanged);
        QCOMPARE(scene.root()->property("shown").toInt(), 0);

        proxy.setSourceModel(list.get());
        QCOMPARE(counts.count(), 1);
        QCOMPARE(scene.root()->property("shown").toInt(), 6);
        // Setting the source it already has changes nothing and sends no signal.
        proxy.setSourceModel(list.get());
        QCOMPARE(counts.count(), 1);

        // Rows come and go without a new count: a binding keeps the last one.
        list->appendRow(newProduct({ "fudge", SnackType, Sweet, 6 }));
        QVERIFY(list->removeRow(0));
        QVERIFY(list->removeRow(0));
        QCOMPARE(counts.count(), 1);
        // Six rows, one added and two removed make five. A direct call to count() is current,
        // while the binding below still shows 6. The mask proxy behaves differently and announces
        // such changes, as maskCount() shows.
        QCOMPARE(proxy.count(), 5);
        QCOMPARE(scene.root()->property("shown").toInt(), 6);

        // The list asks its proxies to filter again.
        list->emitInvalidateProxies();
        // Adding and removing rows caused no layout change, so the single one counted comes from
        // this request.
        QCOMPARE(layouts.count(), 1);

        proxy.setSourceModel(other.get());
        QCOMPARE(counts.count(), 2);
        QCOMPARE(scene.root()->property("shown").toInt(), 2);
        // The previous source no longer reaches the proxy; the new one does.
        layouts.clear();
        // The connection to the old list must be gone. Otherwise a list no longer in use would
        // keep making the proxy filter again.
        list->emitInvalidateProxies();
        QCOMPARE(layouts.count(), 0);
        other->emitInvalidateProxies();
        QCOMPARE(layouts.count(), 1);

        // An empty source counts as a change: the third signal takes the binding from 2 to 0.
        proxy.setSourceModel(nullptr);
        QCOMPARE(counts.count(), 3);
        QCOMPARE(scene.root()->property("shown").toInt(), 0);
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestSortFilterProxyModels::invalidateProxiesFiltersAgain()
{
    auto const list = productList();
    ZTSortFilterProxyModel proxy;
    judge(&proxy);
    proxy.setSourceModel(list.get());
    proxy.setFilterRole(ProductItem::TypeRole);
    // Passes the four snacks, which the sort role then puts in the order of their positions 0, 1,
    // 4 and 5.
    proxy.setFilterFixedString(QString::number(SnackType));
    proxy.setSortRole(ProductItem::PositionRole);
    QCOMPARE(productNames(proxy), (QStringList { "wafer", "brownie", "pretzel", "crisps" }));

    // Values changed behind the model's back show only once the list asks.
    static_cast<ProductItem *>(list->at(2))->setQuietly(ProductItem::TypeRole, CoffeeType); // crisps
    static_cast<ProductItem *>(list->at(3))->setQuietly(ProductItem::TypeRole, SnackType); // mocha
    static_cast<ProductItem *>(list->at(5))->setQuietly(ProductItem::PositionRole, 9); // wafer
    // No signal was sent, so the proxy still holds the mapping computed from the old values.
    QCOMPARE(productNames(proxy), (QStringList { "wafer", "brownie", "pretzel", "crisps" }));
    list->emitInvalidateProxies();
    // Crisps is a coffee now and leaves. Mocha enters with position 2, and wafer moves to the end
    // with 9, giving the positions 1, 2, 4 and 9.
    QCOMPARE(productNames(proxy), (QStringList { "brownie", "mocha", "pretzel", "wafer" }));
    QCOMPARE(proxy.sourceToIndex(2), -1);
    QCOMPARE(proxy.get(1), list->at(3));
}

void TestSortFilterProxyModels::viewFollowsTheSource()
{
    QmlWarningCollector warnings;
    {
        auto const list = productList();
        // The list is declared before the scene, so the proxy in the scene goes first and never
        // loses its source.
        Scene scene({ { QStringLiteral("products"), QVariant::fromValue<QObject *>(list.get()) } });
        // The technician's search: the rows whose name holds the typed text, by name.
        QVERIFY(scene.load(R"(
            import QtQuick 2.15
            import com.zt 1.0
            Item {
                property alias search: proxy.filterFixedString
                ZTSortFilterProxyModel {
                    objectName: "proxy"; id: proxy
                    sourceModel: products; filterRole: 0; filterFixedString: "e"; sortRole: 0
                }
                ListView {
                    objectName: "view"
                    width: 100; height: 400
                    model: proxy
                    delegate: Text { height: 20; text: name + "/" + position }
                }
            })"));
        auto *proxy = scene.child<ZTSortFilterProxyModel>("proxy");
        judge(proxy);
        // Crisps and mocha have no "e". The text of a row includes its position, so the view also
        // proves that a changed role reaches the delegate.
        QCOMPARE(scene.texts("view"), (QStringList { "brownie/1", "espresso/3", "pretzel/4", "wafer/0" }));

        // Insertions, matching or not.
        list->insertRow(0, newProduct({ "eclair", SnackType, Sweet, 7 }));
        // Toast, added next, has no "e" and must not appear, while eclair at the front and cookie
        // near the end are sorted into place.
        list->appendRow(newProduct({ "cookie", SnackType, Sweet, 8 }));
        list->appendRow(newProduct({ "toast", SnackType, Salty, 9 }));
        QCOMPARE(scene.texts("view"),
            (QStringList { "brownie/1", "cookie/8", "eclair/7", "espresso/3", "pretzel/4", "wafer/0" }));
        // A removal, and a change through the model: the renamed row leaves the filter, the other moves.
        QVERIFY(list->removeRow(2)); // brownie
        // The rows have shifted by now: with eclair in front and brownie gone, wafer is row 5 and
        // pretzel row 4. Their new names have no "e", so both leave. Eclair only changes its
        // position text from 7 to 11.
        QVERIFY(list->setData(list->index(5), QStringLiteral("biscuit"), ProductItem::NameRole)); // wafer
        QVERIFY(list->setData(list->index(4), QStringLiteral("prawn"), ProductItem::NameRole)); // pretzel
        QVERIFY(list->setData(list->index(0), 11, ProductItem::PositionRole)); // eclair
        QCOMPARE(scene.texts("view"), (QStringList { "cookie/8", "eclair/11", "espresso/3" }));
        // A move in the source leaves the sorted rows where they are.
        QVERIFY(list->moveRow(0, 7)); // eclair last
        // The first move took eclair from row 0 to row 7 and shifted the others up, so cookie is
        // found at row 5.
        QVERIFY(list->moveRow(5, 1)); // cookie second
        QCOMPARE(scene.texts("view"), (QStringList { "cookie/8", "eclair/11", "espresso/3" }));
        // The order on screen is the same, but the proxy must have updated its mapping: eclair is
        // proxy row 1 and now source row 7.
        QCOMPARE(proxy->get(1), list->at(7));
        // A new search from QML.
        scene.root()->setProperty("search", QStringLiteral("o"));
        // Sets the filter through the alias at the root. Eclair leaves because it has no "o", and
        // mocha and toast appear for the first time.
        QCOMPARE(scene.texts("view"), (QStringList { "cookie/8", "espresso/3", "mocha/2", "toast/9" }));
        // A reset, then new rows.
        list->clear();
        QCOMPARE(scene.texts("view"), QStringList());
        // Filter and sorting outlast the reset: tea is hidden for lack of an "o", and americano
        // comes before cocoa though it was added last.
        list->appendRows({ newProduct({ "cocoa", CoffeeType, Sweet, 1 }), newProduct({ "tea", CoffeeType, 0, 2 }),
            newProduct({ "americano", CoffeeType, 0, 3 }) });
        QCOMPARE(scene.texts("view"), (QStringList { "americano/3", "cocoa/1" }));
        QCOMPARE(proxy->count(), 2);
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestSortFilterProxyModels::fromQml()
{
    auto const list = productList();
    MaskSortFilterProxyModel proxy;
    proxy.setSourceModel(list.get());
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("proxy"), &proxy);
    engine.rootContext()->setContextProperty(QStringLiteral("products"), list.get());
    // Runs each text in the root context, where "proxy" and "products" are known. The engine is
    // captured by reference and must exist as long as the lambda is used.
    auto evaluate = [&engine](QString const &text) { return evaluateQml(engine.rootContext(), text); };

    QCOMPARE(evaluate(QStringLiteral("proxy.sourceModel === products")).toBool(), true);
    // The properties are set from one script, and the checks below read them back in C++.
    evaluate(QStringLiteral("proxy.filterRole = %1; proxy.filterFixedMask = %2; proxy.dynamicSortFilter = true; "
                            "proxy.sortRole = %3")
                 .arg(ProductItem::AttributesRole)
                 .arg(Sweet)
                 .arg(ProductItem::PositionRole));
    QCOMPARE(proxy.filterFixedMask(), int(Sweet));
    QCOMPARE(proxy.dynamicSortFilter(), true);
    QCOMPARE(proxy.sortRole(), int(ProductItem::PositionRole));
    // Sweet by position: wafer, brownie, mocha.
    QCOMPARE(evaluate(QStringLiteral("proxy.count")).toInt(), 3);
    // Brownie is proxy row 1 and source row 1. Mocha is proxy row 2 and source row 3, and espresso
    // is not sweet and has no proxy row.
    QCOMPARE(evaluate(QStringLiteral("proxy.indexToSource(1)")).toInt(), 1);
    QCOMPARE(evaluate(QStringLiteral("proxy.sourceToIndex(3)")).toInt(), 2);
    QCOMPARE(evaluate(QStringLiteral("proxy.sourceToIndex(0)")).toInt(), -1);
    QCOMPARE(evaluate(QStringLiteral("proxy.get(2).name")).toString(), QStringLiteral("mocha"));
    // A row past the end arrives in QML as null.
    QCOMPARE(evaluate(QStringLiteral("proxy.get(3)")).value<QObject *>(), nullptr);
    // Sorting on column 0, as the filter page does once it is built, keeps the sort role.
    evaluate(QStringLiteral("proxy.sort(0)"));
    QCOMPARE(evaluate(QStringLiteral("proxy.get(0).name")).toString(), QStringLiteral("wafer"));
    evaluate(QStringLiteral("proxy.sortRole = %1").arg(ProductItem::NameRole));
    // The three sweet products are now sorted by name, so brownie takes the first place from
    // wafer.
    QCOMPARE(evaluate(QStringLiteral("proxy.get(0).name")).toString(), QStringLiteral("brownie"));
    // The mask proxy keeps a text but does not filter on it.
    evaluate(QStringLiteral("proxy.filterFixedString = 'latte'"));
    QCOMPARE(evaluate(QStringLiteral("proxy.filterFixedString")).toString(), QStringLiteral("latte"));
    // No product contains "latte", so a text filter would leave nothing. All three sweet rows are
    // still there.
    QCOMPARE(proxy.rowCount(), 3);
}

// A row passes only if it has all bits of the mask, not just one of them: espresso with 0b0001
// passes 0b0001 but fails 0b0011. A mask of 0 asks for nothing and passes each row.
void TestSortFilterProxyModels::mask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("no mask") << 0 << QString() << QStringList { "espresso", "cappuccino", "latte", "tea", "water" };
    QTest::newRow("one bit") << 0b0001 << QString() << QStringList { "espresso", "cappuccino", "latte" };
    QTest::newRow("every bit of two") << 0b0011 << QString() << QStringList { "cappuccino", "latte" };
    QTest::newRow("another bit") << 0b0100 << QString() << QStringList { "latte", "tea" };
    QTest::newRow("a bit no one has") << 0b1000 << QString() << QStringList();
    // The mask leaves espresso, cappuccino and latte, and the text filter on top then keeps the
    // one with "pp".
    QTest::newRow("with the text filter") << 0b0001 << QStringLiteral("pp") << QStringList { "cappuccino" };
}

void TestSortFilterProxyModels::mask()
{
    QFETCH(int, mask);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    auto const source = products();
    MaskSortFilterProxyModel proxy;
    proxy.setSourceModel(source.get());
    proxy.setFilterRole(FiltersRole);
    proxy.setFilterFixedMask(mask);
    if (!text.isEmpty()) {
        // The text filter of a plain proxy over the mask proxy reads its own role.
        auto *names = new ZTSortFilterProxyModel(&proxy);
        // The second proxy is a child of the first and is deleted with it. Two proxies are needed
        // because each has a single filter role: the bits here and the name there.
        names->setSourceModel(&proxy);
        names->setFilterRole(NameRole);
        names->setFilterFixedString(text);
        // The local variable hides the function of the same name, so the call needs the leading
        // colons.
        QCOMPARE(::names(*names), expected);
        return;
    }
    QCOMPARE(names(proxy), expected);
}

// Covers values that are awkward as bits: a negative number, a number held as text and values
// without a number. The last two behave like 0 and pass only when nothing is asked for.
void TestSortFilterProxyModels::maskValues_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QStringList>("expected");

    // The rows are named after their values; "text" and "none" hold no number.
    QStringList const all { "0", "5", "7", "257", "-1", "3 as text", "text", "none" };
    QTest::newRow("mask 0") << 0 << all;
    // 7 & 3 is 3 and passes, while 5 & 3 and 257 & 3 are both 1 and fail. The text "3" is
    // converted and passes.
    QTest::newRow("shared bits") << 3 << QStringList { "7", "-1", "3 as text" };
    QTest::newRow("one bit") << 1 << QStringList { "5", "7", "257", "-1", "3 as text" };
    QTest::newRow("a bit only some have") << 4 << QStringList { "5", "7", "-1" };
    QTest::newRow("bit 7") << 0x80 << QStringList { "-1" };
    // Bit 8 takes no part in the comparison, so a mask of 256 acts like 0 and hides nothing.
    QTest::newRow("bit 8 alone counts for nothing") << 256 << all;
    // With bit 8 ignored, 257 acts like 1. The rows are therefore the same as for the mask 1,
    // including 5 and 7, which lack bit 8.
    QTest::newRow("bit 8 beside bit 0") << 257 << QStringList { "5", "7", "257", "-1", "3 as text" };
    // In -1 all bits are set, so it passes whatever the mask asks for.
    QTest::newRow("every bit") << -1 << QStringList { "-1" };
}

void TestSortFilterProxyModels::maskValues()
{
    QFETCH(int, mask);
    QFETCH(QStringList, expected);

    auto const list = productList({ { "0", SnackType, 0, 0 }, { "5", SnackType, 5, 0 }, { "7", SnackType, 7, 0 },
        { "257", SnackType, 257, 0 }, { "-1", SnackType, -1, 0 }, { "3 as text", SnackType, QStringLiteral("3"), 0 },
        { "text", SnackType, QStringLiteral("salty"), 0 }, { "none", SnackType, QVariant(), 0 } });
    MaskSortFilterProxyModel proxy;
    judge(&proxy);
    proxy.setSourceModel(list.get());
    proxy.setFilterRole(ProductItem::AttributesRole);
    QSignalSpy masks(&proxy, &MaskSortFilterProxyModel::filterFixedMaskChanged);
    proxy.setFilterFixedMask(mask);
    // The mask starts at 0, so setting 0 is no change and sends no signal.
    QCOMPARE(masks.count(), mask == 0 ? 0 : 1);
    // The property returns the mask as it was set, even for 256, whose only bit has no effect on
    // the filter.
    QCOMPARE(proxy.filterFixedMask(), mask);
    QCOMPARE(productNames(proxy), expected);
    QCOMPARE(proxy.count(), expected.size());
}

void TestSortFilterProxyModels::maskChange()
{
    auto const source = products();
    MaskSortFilterProxyModel proxy;
    proxy.setSourceModel(source.get());
    proxy.setFilterRole(FiltersRole);
    QSignalSpy changes(&proxy, &MaskSortFilterProxyModel::filterFixedMaskChanged);
    proxy.setProperty("filterFixedMask", 0b0011);
    QCOMPARE(changes.count(), 1);
    // Cappuccino and latte have both bits.
    QCOMPARE(proxy.rowCount(), 2);
    proxy.setFilterFixedMask(0b0011);
    QCOMPARE(changes.count(), 1);
    proxy.setFilterFixedMask(0);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(proxy.rowCount(), Rows.size());
    // A source row gaining the bits shows up: the filter is dynamic.
    proxy.setFilterFixedMask(0b1000);
    QCOMPARE(proxy.rowCount(), 0);
    // Row 4 is water, whose value goes from 0 to 0b1001 and now contains the 0b1000 asked for.
    // Nobody calls the proxy: the change signal of the source is enough.
    source->item(4)->setData(qint64(0b1001), FiltersRole);
    QCOMPARE(names(proxy), QStringList { "water" });
}

void TestSortFilterProxyModels::maskCount()
{
    auto const list = productList();
    MaskSortFilterProxyModel proxy;
    judge(&proxy);
    proxy.setFilterRole(ProductItem::AttributesRole);
    QSignalSpy counts(&proxy, &ZTSortFilterProxyModel::countChanged);
    QSignalSpy removals(&proxy, &QAbstractItemModel::rowsRemoved);
    QSignalSpy masks(&proxy, &MaskSortFilterProxyModel::filterFixedMaskChanged);
    // Runs one change and returns the new count, or -1 if countChanged was not sent. Clearing the
    // spy first keeps earlier signals out of the result. A QVERIFY inside a passed lambda leaves
    // only that lambda, though the failure is still recorded.
    auto countAfter = [&](auto change) {
        counts.clear();
        change();
        return counts.isEmpty() ? -1 : proxy.count();
    };

    QCOMPARE(countAfter([&] { proxy.setSourceModel(list.get()); }), 6);
    // Brownie, mocha and wafer are sweet, so six rows become three.
    QCOMPARE(countAfter([&] { proxy.setFilterFixedMask(Sweet); }), 3);
    // The same mask again filters nothing and tells nothing.
    removals.clear();
    QCOMPARE(countAfter([&] { proxy.setFilterFixedMask(Sweet); }), -1);
    // No rows were removed either, so the repeated mask did not start the filter at all.
    QCOMPARE(removals.count(), 0);
    QCOMPARE(masks.count(), 1);
    QCOMPARE(countAfter([&] { list->appendRow(newProduct({ "fudge", SnackType, Sweet, 6 })); }), 4);
    // Nuts is only salty and stays hidden. The number of shown rows is the same, so no count is
    // announced.
    QCOMPARE(countAfter([&] { list->appendRow(newProduct({ "nuts", SnackType, Salty, 7 })); }), -1);
    QCOMPARE(countAfter([&] { QVERIFY(list->removeRow(1)); }), 3); // brownie
    QCOMPARE(countAfter([&] { QVERIFY(list->removeRow(0)); }), -1); // espresso, not shown
    // With espresso and brownie gone, row 0 is crisps. Its new attributes 1 | 2 = 3 contain Sweet,
    // so it enters and makes four.
    QCOMPARE(countAfter([&] { list->setData(list->index(0), Sweet | Salty, ProductItem::AttributesRole); }), 4);
    QCOMPARE(countAfter([&] { list->clear(); }), 0);
    // The count was already 0 after the list was cleared, yet changing the source announces it
    // again.
    QCOMPARE(countAfter([&] { proxy.setSourceModel(nullptr); }), 0);
}

void TestSortFilterProxyModels::snackSplit()
{
    QmlWarningCollector warnings;
    {
        auto const list = productList();
        Scene scene({ { QStringLiteral("products"), QVariant::fromValue<QObject *>(list.get()) } });
        // The customer's snack pages: by attribute over the products, then by type over that.
        QVERIFY(scene.load(QStringLiteral(R"(
            import QtQuick 2.15
            import com.zt 1.0
            Item {
                property int sweetCount: sweetSnacks.count
                property int saltyCount: saltySnacks.count
                MaskSortFilterProxyModel {
                    objectName: "sweet"; id: sweet
                    sourceModel: products; filterRole: %1; filterFixedMask: %3
                }
                MaskSortFilterProxyModel {
                    objectName: "sweetSnacks"; id: sweetSnacks
                    sourceModel: sweet; filterRole: %2; filterFixedMask: %5
                }
                MaskSortFilterProxyModel {
                    objectName: "salty"; id: salty
                    sourceModel: products; filterRole: %1; filterFixedMask: %4
                }
                MaskSortFilterProxyModel {
                    objectName: "saltySnacks"; id: saltySnacks
                    sourceModel: salty; filterRole: %2; filterFixedMask: %5
                }
                ListView {
                    objectName: "sweetView"
                    width: 100; height: 400
                    model: sweetSnacks
                    delegate: Text { height: 20; text: name }
                }
                ListView {
                    objectName: "saltyView"
                    x: 100; width: 100; height: 400
                    model: saltySnacks
                    delegate: Text { height: 20; text: name }
                }
            })")
                               .arg(ProductItem::AttributesRole)
                               .arg(ProductItem::TypeRole)
                               .arg(Sweet)
                               .arg(Salty)
                               .arg(SnackType)
                               .toUtf8()));
        // All four proxies are watched, so a wrong notification is caught in the stage where it
        // arises and not only in the view.
        for (char const *name : { "sweet", "sweetSnacks", "salty", "saltySnacks" })
            judge(scene.child<MaskSortFilterProxyModel>(name));
        // Compares both views, both count bindings and the first sweet item with the expected
        // names. It returns a bool so that QVERIFY at the call reports the right step, and prints
        // both lists first if the views differ.
        auto check = [&scene](QStringList const &sweet, QStringList const &salty) {
            if (scene.texts("sweetView") != sweet || scene.texts("saltyView") != salty) {
                qWarning("sweet %s, salty %s", qPrintable(scene.texts("sweetView").join(QLatin1Char(','))),
                    qPrintable(scene.texts("saltyView").join(QLatin1Char(','))));
                return false;
            }
            // For an empty page, value(0) gives an empty string, which equals the '' that the QML
            // expression returns when the count is 0.
            return scene.root()->property("sweetCount").toInt() == sweet.size()
                && scene.root()->property("saltyCount").toInt() == salty.size()
                && scene.evaluate(QStringLiteral("sweetSnacks.count > 0 ? sweetSnacks.get(0).name : ''")).toString()
                == sweet.value(0);
        };
        QVERIFY(check({ "brownie", "wafer" }, { "crisps", "pretzel" }));
        // Wafer is the second sweet snack and source row 5. The object comes back through two
        // proxies and must be the very item of the list.
        QCOMPARE(scene.evaluate(QStringLiteral("sweetSnacks.get(1)")).value<QObject *>(), list->at(5));

        // A sweet coffee stays out; a sweet and salty snack goes to both pages.
        list->appendRow(newProduct({ "cocoa", CoffeeType, Sweet, 6 }));
        // The proxies have no sort role, so popcorn, inserted at the front of the list, also comes
        // first on both pages.
        list->insertRow(0, newProduct({ "popcorn", SnackType, Sweet | Salty, 7 }));
        QVERIFY(check({ "popcorn", "brownie", "wafer" }, { "popcorn", "crisps", "pretzel" }));
        // Removals.
        QVERIFY(list->removeRow(2)); // brownie
        // Brownie was taken out first, which leaves popcorn at row 0. In the other order the row
        // numbers would have to change.
        QVERIFY(list->removeRow(0)); // popcorn
        QVERIFY(check({ "wafer" }, { "crisps", "pretzel" }));
        // Changes of attribute and of type through the model.
        QVERIFY(list->setData(list->index(1), Sweet, ProductItem::AttributesRole)); // crisps
        // Crisps at row 1 has just gone from salty to sweet and changes pages. Mocha at row 2 was
        // already sweet and enters once it is a snack, while cocoa remains a coffee and stays out.
        QVERIFY(list->setData(list->index(2), SnackType, ProductItem::TypeRole)); // mocha
        QVERIFY(check({ "crisps", "mocha", "wafer" }, { "pretzel" }));
        // A reset, then a new catalogue.
        list->clear();
        // Both counts have to reach 0 through their bindings, and not only the views have to be
        // empty.
        QVERIFY(check({}, {}));
        list->appendRows(
            { newProduct({ "nuts", SnackType, Salty | Vegan, 1 }), newProduct({ "toffee", SnackType, Sweet, 2 }) });
        QVERIFY(check({ "toffee" }, { "nuts" }));
        // Moves in the source reorder both pages.
        list->appendRow(newProduct({ "crackers", SnackType, Salty, 3 }));
        QVERIFY(check({ "toffee" }, { "nuts", "crackers" }));
        // Crackers goes from source row 2 to row 0 and overtakes nuts. The sweet page has only
        // toffee and stays as it was.
        QVERIFY(list->moveRow(2, 0));
        QVERIFY(check({ "toffee" }, { "crackers", "nuts" }));
        list->appendRow(newProduct({ "meringue", SnackType, Sweet, 4 }));
        QVERIFY(list->moveRow(1, 3)); // nuts last
        // After nuts went to the end the list is crackers, toffee, meringue, nuts, so meringue is
        // taken from row 2. In front it also comes before toffee on the sweet page, while crackers
        // still precedes nuts.
        QVERIFY(list->moveRow(2, 0)); // meringue first
        QVERIFY(check({ "meringue", "toffee" }, { "crackers", "nuts" }));
    }
    // Checked after the block, when scene, engine and list are gone.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// The scenes create Qt Quick items, so a main for GUI tests is used here instead of one without a
// GUI.
ZT_GUI_TEST_MAIN(TestSortFilterProxyModels)
#include "tst_sortfilterproxymodels.moc"
