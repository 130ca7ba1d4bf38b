#include "QmlEvaluate.h"
#include "datamodels/AbstractListItem.h"
#include "datamodels/ListModel.h"
#include "datamodels/ZTSortFilterProxyModel.h"
#include "network/MaskSortFilterProxyModel.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

namespace {

int const NameRole = Qt::UserRole + 1;
int const KindRole = Qt::UserRole + 2;
int const FiltersRole = Qt::UserRole + 3;

// Products with a name, a kind and the bits of their filter attributes.
struct Row
{
    QString name;
    int kind;
    qint64 filters;
};

QList<Row> const Rows { { QStringLiteral("espresso"), 1, 0b0001 }, { QStringLiteral("cappuccino"), 1, 0b0011 },
    { QStringLiteral("latte"), 2, 0b0111 }, { QStringLiteral("tea"), 3, 0b0100 }, { QStringLiteral("water"), 13, 0 } };

std::unique_ptr<QStandardItemModel> products()
{
    auto model = std::make_unique<QStandardItemModel>();
    model->setItemRoleNames({ { NameRole, "name" }, { KindRole, "kind" }, { FiltersRole, "filters" } });
    for (Row const &row : Rows) {
        auto *item = new QStandardItem;
        item->setData(row.name, NameRole);
        item->setData(row.kind, KindRole);
        item->setData(row.filters, FiltersRole);
        model->appendRow(item);
    }
    return model;
}

QStringList names(QAbstractItemModel const &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.data(model.index(row, 0), NameRole).toString());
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
    QVariant data(int role) const override { return role == 0 ? QVariant(m_name) : QVariant(); }
    bool setData(QVariant const &, int) override { return false; }
    QHash<int, QByteArray> roleNames() const override { return { { 0, "name" } }; }

private:
    QString m_name;
};

} // namespace

// The sort and filter proxies of the QML pages over a standard model and the list model.
class TestSortFilterProxyModels : public QObject
{
    Q_OBJECT

private slots:
    void fixedString_data();
    void fixedString();
    void sorting();
    void indexToSource_data();
    void indexToSource();
    void getRoles();
    void getListItem();
    void fromQml();
    void mask_data();
    void mask();
    void maskChange();
};

void TestSortFilterProxyModels::fixedString_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QStringList const all { QStringLiteral("espresso"), QStringLiteral("cappuccino"), QStringLiteral("latte"),
        QStringLiteral("tea"), QStringLiteral("water") };
    QTest::newRow("none") << NameRole << QString() << all;
    QTest::newRow("part of a name") << NameRole << QStringLiteral("te") << QStringList { "latte", "tea", "water" };
    QTest::newRow("kind") << KindRole << QStringLiteral("2") << QStringList { "latte" };
    QTest::newRow("kind as text") << KindRole << QStringLiteral("3") << QStringList { "tea", "water" };
    QTest::newRow("no match") << NameRole << QStringLiteral("mocha") << QStringList();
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
    proxy.setProperty("filterFixedString", text);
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
    proxy.sort(0);
    QCOMPARE(names(proxy), (QStringList { "cappuccino", "espresso", "latte", "tea", "water" }));
    auto *item = new QStandardItem;
    item->setData(QStringLiteral("americano"), NameRole);
    source->appendRow(item);
    QCOMPARE(names(proxy).first(), QStringLiteral("americano"));
    QCOMPARE(proxy.indexToSource(0), 5);
    QCOMPARE(proxy.indexToSource(1), 1);
}

void TestSortFilterProxyModels::indexToSource_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("sourceRow");

    // Filtered on the letter "t": latte, tea, water.
    QTest::newRow("first") << 0 << 2;
    QTest::newRow("last") << 2 << 4;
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
    QVariant const value = proxy.get(row);
    QCOMPARE(value.isValid(), sourceRow >= 0);
}

void TestSortFilterProxyModels::getRoles()
{
    auto const source = products();
    ZTSortFilterProxyModel proxy;
    proxy.setSourceModel(source.get());
    proxy.setFilterRole(KindRole);
    proxy.setFilterFixedString(QStringLiteral("2"));
    QVariantMap const values = proxy.get(0).toMap();
    QCOMPARE(values.value(QStringLiteral("name")).toString(), QStringLiteral("latte"));
    QCOMPARE(values.value(QStringLiteral("kind")).toInt(), 2);
    QCOMPARE(values.value(QStringLiteral("filters")).toLongLong(), qint64(0b0111));
    ZTSortFilterProxyModel empty;
    QVERIFY(!empty.get(0).isValid());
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
    proxy.setFilterFixedString(QStringLiteral("sec"));
    QCOMPARE(proxy.rowCount(), 1);
    QCOMPARE(proxy.get(0).value<QObject *>(), second);
}

void TestSortFilterProxyModels::fromQml()
{
    auto const source = products();
    MaskSortFilterProxyModel proxy;
    proxy.setSourceModel(source.get());
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("proxy"), &proxy);
    engine.rootContext()->setContextProperty(QStringLiteral("products"), source.get());
    auto evaluate = [&engine](QString const &text) { return evaluateQml(engine.rootContext(), text); };

    QCOMPARE(evaluate(QStringLiteral("proxy.sourceModel === products")).toBool(), true);
    evaluate(QStringLiteral("proxy.filterRole = %1; proxy.filterFixedMask = 2; proxy.dynamicSortFilter = true; "
                            "proxy.sortRole = %1")
                 .arg(FiltersRole));
    QCOMPARE(proxy.filterFixedMask(), qint64(2));
    QCOMPARE(proxy.dynamicSortFilter(), true);
    QCOMPARE(proxy.sortRole(), FiltersRole);
    QCOMPARE(evaluate(QStringLiteral("proxy.indexToSource(1)")).toInt(), 2);
    QCOMPARE(evaluate(QStringLiteral("proxy.get(1).name")).toString(), QStringLiteral("latte"));
    evaluate(QStringLiteral("proxy.filterRole = %1; proxy.filterFixedString = 'latte'").arg(NameRole));
    QCOMPARE(evaluate(QStringLiteral("proxy.filterFixedString")).toString(), QStringLiteral("latte"));
}

void TestSortFilterProxyModels::mask_data()
{
    QTest::addColumn<qint64>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("no mask") << qint64(0) << QString()
                             << QStringList { "espresso", "cappuccino", "latte", "tea", "water" };
    QTest::newRow("one bit") << qint64(0b0001) << QString() << QStringList { "espresso", "cappuccino", "latte" };
    QTest::newRow("every bit of two") << qint64(0b0011) << QString() << QStringList { "cappuccino", "latte" };
    QTest::newRow("another bit") << qint64(0b0100) << QString() << QStringList { "latte", "tea" };
    QTest::newRow("a bit no one has") << qint64(0b1000) << QString() << QStringList();
    QTest::newRow("with the text filter") << qint64(0b0001) << QStringLiteral("pp") << QStringList { "cappuccino" };
}

void TestSortFilterProxyModels::mask()
{
    QFETCH(qint64, mask);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    auto const source = products();
    MaskSortFilterProxyModel proxy;
    proxy.setSourceModel(source.get());
    proxy.setFilterRole(FiltersRole);
    proxy.setFilterFixedMask(mask);
    if (!text.isEmpty()) {
        // The text filter reads its own role.
        auto *names = new MaskSortFilterProxyModel(&proxy);
        names->setSourceModel(&proxy);
        names->setFilterRole(NameRole);
        names->setFilterFixedString(text);
        QCOMPARE(::names(*names), expected);
        return;
    }
    QCOMPARE(names(proxy), expected);
}

void TestSortFilterProxyModels::maskChange()
{
    auto const source = products();
    MaskSortFilterProxyModel proxy;
    proxy.setSourceModel(source.get());
    proxy.setFilterRole(FiltersRole);
    QSignalSpy changes(&proxy, &MaskSortFilterProxyModel::filterFixedMaskChanged);
    proxy.setProperty("filterFixedMask", qint64(0b0011));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(proxy.rowCount(), 2);
    proxy.setFilterFixedMask(0b0011);
    QCOMPARE(changes.count(), 1);
    proxy.setFilterFixedMask(0);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(proxy.rowCount(), Rows.size());
    // A source row gaining the bits shows up: the filter is dynamic.
    proxy.setFilterFixedMask(0b1000);
    QCOMPARE(proxy.rowCount(), 0);
    source->item(4)->setData(qint64(0b1001), FiltersRole);
    QCOMPARE(names(proxy), QStringList { "water" });
}

QTEST_GUILESS_MAIN(TestSortFilterProxyModels)
#include "tst_sortfilterproxymodels.moc"
