/*
 * Pins down the behaviour of two kinds of list item, one that holds a value and one that wraps a
 * QObject: selection, access by role, conversion to and from maps, comparison and signals. What
 * both kinds share is tested by table, and the rows carry factories instead of items. The test
 * function thus builds a fresh item for its row and owns it through a pointer to the base class.
 * The other tests deal with the roles, texts and signal order of one kind.
 */
#include "datamodels/QObjectItem.h"
#include "datamodels/SimpleListItem.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using ItemFactory = std::function<AbstractListItem *(QObject *wrapped)>;

// The selection and data signals an item raises, in order, with their arguments.
struct ItemSignals
{
    // The item is the context of both connections, so they end with it. The lambdas keep the
    // address of this recorder, so it must stay in place as long as the item raises signals.
    explicit ItemSignals(AbstractListItem &item)
    {
        // arg() writes a bool as a number, so a selection is recorded as "isSelectedChanged(1)".
        QObject::connect(&item, &AbstractListItem::isSelectedChanged, &item,
            [this](bool selected) { names.append(QStringLiteral("isSelectedChanged(%1)").arg(selected)); });
        QObject::connect(&item, &AbstractListItem::dataChanged, &item,
            [this](int role) { names.append(QStringLiteral("dataChanged(%1)").arg(role)); });
    }
    QStringList names;
};

} // namespace

// QTest keeps table values in QVariants, and a std::function can be stored there only once its
// type is declared as a metatype.
Q_DECLARE_METATYPE(ItemFactory)

class TestListItems : public QObject
{
    Q_OBJECT

private slots:
    void selection_data();
    void selection();
    void simpleItemValue();
    void simpleItemToString();
    void fromMap_data();
    void fromMap();
    void equality_data();
    void equality();
    void objectItem();

private:
    // Two objects with nothing in them: the items hold their addresses, and the second one serves
    // to tell "same object" from "other object". As members they outlive the items of all rows.
    QObject m_wrapped;
    QObject m_otherWrapped;
};

void TestListItems::selection_data()
{
    QTest::addColumn<ItemFactory>("make");
    // Ignores the object it is given, so that both kinds of item fit one factory signature.
    QTest::newRow("simple item") << ItemFactory([](QObject *) { return new SimpleListItem(3); });
    QTest::newRow("object item") << ItemFactory([](QObject *object) { return new QObjectItem(object); });
}

void TestListItems::selection()
{
    QFETCH(ItemFactory, make);
    std::unique_ptr<AbstractListItem> item(make(&m_wrapped));
    ItemSignals recorded(*item);

    QVERIFY(!item->isSelected());
    // Setting the state the item already has must raise nothing.
    item->setIsSelected(false);
    QVERIFY(recorded.names.isEmpty());

    item->setIsSelected(true);
    QVERIFY(item->isSelected());
    QVERIFY(item->property("isSelected").toBool());
    // Both kinds announce a selection with the argument 0, after isSelectedChanged. It is not the
    // number of a selection role: QObjectItem lists isSelected as role 1.
    QCOMPARE(recorded.names, (QStringList { "isSelectedChanged(1)", "dataChanged(0)" }));

    item->setIsSelected(true);
    item->setProperty("isSelected", false);
    // The repeated true added nothing; the write through the property raised the same pair of
    // signals as the setter does.
    QCOMPARE(recorded.names,
        (QStringList { "isSelectedChanged(1)", "dataChanged(0)", "isSelectedChanged(0)", "dataChanged(0)" }));
}

void TestListItems::simpleItemValue()
{
    SimpleListItem item(3);
    QCOMPARE(item.roleNames(), (QHash<int, QByteArray> { { Qt::UserRole + 1, "value" } }));
    // Fixes the number as well, since the calls below use 257 directly.
    QCOMPARE(Qt::UserRole + 1, 257);
    QCOMPARE(item.data(257), QVariant(3));
    QVERIFY(!item.data(0).isValid());
    QCOMPARE(item.toMap(), (QVariantMap { { "value", 3 } }));
    QVERIFY(!SimpleListItem().value().isValid());

    QStringList order;
    connect(&item, &SimpleListItem::valueChanged, this, [&order] { order << "valueChanged"; });
    // dataChanged exists with and without an argument, so qOverload has to pick one. A changed
    // value raises the one without, after valueChanged; the one with a role stays silent.
    connect(&item, qOverload<>(&SimpleListItem::dataChanged), this, [&order] { order << "dataChanged()"; });
    connect(&item, qOverload<int>(&AbstractListItem::dataChanged), this,
        [&order](int role) { order << QStringLiteral("dataChanged(%1)").arg(role); });

    // setData answers for the role, setValue for a change.
    QVERIFY(item.setData(4, 257));
    // The same 4 again: the role is known, so the answer is true, but no signal is added to the
    // order.
    QVERIFY(item.setData(4, 257));
    QVERIFY(!item.setValue(4));
    QCOMPARE(item.value(), QVariant(4));
    QCOMPARE(order, (QStringList { "valueChanged", "dataChanged()" }));

    // Role 0 is not a role of this item, so the 5 is refused and the value stays 4.
    QVERIFY(!item.setData(5, 0));
    QVERIFY(item.setValue(QStringLiteral("text")));
    QCOMPARE(item.property("value"), QVariant(QStringLiteral("text")));
    QCOMPARE(order, (QStringList { "valueChanged", "dataChanged()", "valueChanged", "dataChanged()" }));
}

void TestListItems::simpleItemToString()
{
    SimpleListItem item(42);
    item.setObjectName(QStringLiteral("answer"));
    QCOMPARE(item.toString(), QStringLiteral("SimpleListItem answer :\r\n\t\tvalue = 42\r\n"));
    // A value that looks like a placeholder stays as it is.
    item.setValue(QStringLiteral("%2"));
    QCOMPARE(item.toString(), QStringLiteral("SimpleListItem answer :\r\n\t\tvalue = %2\r\n"));
    QCOMPARE(QObjectItem(&m_wrapped).toString(), QString());
}

void TestListItems::fromMap_data()
{
    QTest::addColumn<ItemFactory>("make");
    QTest::addColumn<QVariantMap>("map");
    QTest::addColumn<bool>("accepted");
    // The whole map of the item after the call, so that a partly applied map would show.
    QTest::addColumn<QVariantMap>("after");

    ItemFactory const simple = [](QObject *) { return new SimpleListItem(3); };
    ItemFactory const object = [](QObject *wrapped) { return new QObjectItem(wrapped); };
    QVariantMap const simpleUnchanged { { "value", 3 } };
    // The variant holds the pointer, so two maps agree on "object" when they name the same object.
    QVariant const wrapped = QVariant::fromValue(&m_wrapped);

    QTest::newRow("value") << simple << QVariantMap { { "value", 5 } } << true << QVariantMap { { "value", 5 } };
    // With no key there is nothing to refuse, so the answer is true and the value stays 3.
    QTest::newRow("empty map") << simple << QVariantMap() << true << simpleUnchanged;
    // The value stays 3 although the map offers 5 under a valid key.
    QTest::newRow("one unknown key refuses all")
        << simple << QVariantMap { { "value", 5 }, { "other", 1 } } << false << simpleUnchanged;
    QTest::newRow("names are case-sensitive") << simple << QVariantMap { { "Value", 5 } } << false << simpleUnchanged;
    QTest::newRow("selection through a map") << object << QVariantMap { { "isSelected", true } } << true
                                             << QVariantMap { { "isSelected", true }, { "object", wrapped } };
    // Keys go in order: the selection is set before the object is refused, and stays set.
    QTest::newRow("refused role after an accepted one")
        << object << QVariantMap { { "isSelected", true }, { "object", QVariant::fromValue(&m_otherWrapped) } } << false
        << QVariantMap { { "isSelected", true }, { "object", wrapped } };
}

void TestListItems::fromMap()
{
    QFETCH(ItemFactory, make);
    QFETCH(QVariantMap, map);
    QFETCH(bool, accepted);
    QFETCH(QVariantMap, after);

    std::unique_ptr<AbstractListItem> item(make(&m_wrapped));
    QCOMPARE(item->fromMap(map), accepted);
    // Compared after a refusal too, because the rows state what a refused map leaves behind.
    QCOMPARE(item->toMap(), after);
}

void TestListItems::equality_data()
{
    QTest::addColumn<ItemFactory>("makeLeft");
    QTest::addColumn<ItemFactory>("makeRight");
    QTest::addColumn<bool>("equal");

    // The value is captured by copy, so the factory still works after equality_data() has
    // returned.
    auto simple = [](QVariant value) { return ItemFactory([value](QObject *) { return new SimpleListItem(value); }); };
    // Brings its own object and ignores the argument, which lets one row compare items that wrap
    // different objects.
    auto object = [](QObject *wrapped, bool selected) {
        return ItemFactory([wrapped, selected](QObject *) {
            auto *item = new QObjectItem(wrapped);
            item->setIsSelected(selected);
            return item;
        });
    };

    QTest::newRow("equal values") << simple(3) << simple(3) << true;
    QTest::newRow("different values") << simple(3) << simple(4) << false;
    // The comparison converts between types, so the number 3 and the text "3" count as equal.
    QTest::newRow("equal across types") << simple(3) << simple(QStringLiteral("3")) << true;
    QTest::newRow("no values") << simple(QVariant()) << simple(QVariant()) << true;
    QTest::newRow("different kinds") << simple(3) << object(&m_wrapped, false) << false;
    QTest::newRow("same object") << object(&m_wrapped, false) << object(&m_wrapped, false) << true;
    QTest::newRow("other object") << object(&m_wrapped, false) << object(&m_otherWrapped, false) << false;
    // For object items the selection is part of equality, even if both wrap the same object.
    QTest::newRow("other selection") << object(&m_wrapped, true) << object(&m_wrapped, false) << false;
}

void TestListItems::equality()
{
    QFETCH(ItemFactory, makeLeft);
    QFETCH(ItemFactory, makeRight);
    QFETCH(bool, equal);

    // The factories of this table carry their own data, so they need no object from here.
    std::unique_ptr<AbstractListItem> left(makeLeft(nullptr));
    std::unique_ptr<AbstractListItem> right(makeRight(nullptr));
    // The operators take a pointer on the right side. Both directions are asked, because equality
    // has to hold the same way round for items of different kinds.
    QCOMPARE(*left == right.get(), equal);
    QCOMPARE(*right == left.get(), equal);
    QCOMPARE(left->equals(right.get()), equal);
    QCOMPARE(*left != right.get(), !equal);
    QVERIFY(*left == left.get());
}

void TestListItems::objectItem()
{
    // A plain pointer, because the test deletes the item by hand before the object it wraps.
    auto *item = new QObjectItem(nullptr);
    QSignalSpy objectChanged(item, &QObjectItem::objectChanged);
    QCOMPARE(item->roleNames(), (QHash<int, QByteArray> { { 0, "object" }, { 1, "isSelected" } }));
    // Without an object, role 0 still gives a valid variant that holds a null QObject pointer. An
    // unknown role such as 2 gives an invalid one.
    QCOMPARE(item->data(0).userType(), int(QMetaType::QObjectStar));
    QCOMPARE(item->data(0).value<QObject *>(), nullptr);
    QCOMPARE(item->data(1), QVariant(false));
    QVERIFY(!item->data(2).isValid());

    item->setObject(&m_wrapped);
    item->setObject(&m_wrapped);
    // The second call set the same object and so announced nothing.
    QCOMPARE(objectChanged.count(), 1);
    QCOMPARE(item->property("object").value<QObject *>(), &m_wrapped);

    // The object cannot be replaced through a model; the selection can.
    QVERIFY(!item->setData(QVariant::fromValue(&m_otherWrapped), 0));
    QVERIFY(!item->setData(true, 2));
    QCOMPARE(item->object(), &m_wrapped);
    QVERIFY(item->setData(true, 1));
    QVERIFY(item->isSelected());
    QCOMPARE(item->data(1), QVariant(true));

    // The wrapped object outlives the item.
    auto *wrapped = new QObject;
    // A QPointer becomes null when its object is destroyed, so it shows whether deleting the item
    // took the object along.
    QPointer<QObject> watch(wrapped);
    item->setObject(wrapped);
    delete item;
    QVERIFY(watch);
    delete wrapped;
}

QTEST_GUILESS_MAIN(TestListItems)

#include "tst_listitems.moc"
