/*
 * Tests a list model that holds pointers to items and offers them to Qt views by row and role. The
 * tests fill a model with small items, change it, and compare its rows, its selection and the
 * exact sequence of signals, which a recorder turns into text. Each step that matters is preceded
 * by emptying that record, so a comparison covers just the last change. Ownership is followed with
 * QPointers; since deletion is deferred, pending deletions have to be run before an item can be
 * seen to be gone. The last test puts the same model behind QML views and a sorting proxy.
 */
#include "GuiTestMain.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "QmlWarningCollector.h"

#include "LogNode.h"

#include "datamodels/AbstractListItem.h"
#include "datamodels/ListModel.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>

#include <memory>

namespace {

// A row with a name (role 0) and a rank (role 1), so that a proxy can sort on the column of a role.
class Fruit : public AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    // The numbers serve as columns too: sorting a proxy by RankRole means column 1. They must
    // therefore stay below the column count, which is 2 for this item.
    enum Roles
    {
        NameRole = 0,
        RankRole = 1
    };

    // The id is what setSelectedId() looks for. The default of -1 is also what selectedId() gives
    // when no id is selected.
    explicit Fruit(QString const &name, int rank = 0, int dbId = -1)
        : m_name(name)
        , m_rank(rank)
    {
        setDbId(dbId);
    }

    QString name() const { return m_name; }
    // Changes the item without going through the model, so the model learns of it by the signal
    // alone.
    void setRank(int rank)
    {
        m_rank = rank;
        emit dataChanged(RankRole);
    }

    QVariant data(int role) const override
    {
        switch (role) {
        case NameRole:
            return m_name;
        case RankRole:
            return m_rank;
        default:
            return QVariant();
        }
    }
    // Raises no signal, unlike setRank(), so a dataChanged seen after a write through the model
    // was announced by the model. The name is refused, which gives the tests a role that can be
    // read but not written.
    bool setData(QVariant const &value, int role) override
    {
        if (role != RankRole)
            return false;
        m_rank = value.toInt();
        return true;
    }
    QHash<int, QByteArray> roleNames() const override { return { { NameRole, "name" }, { RankRole, "rank" } }; }
    QString toString() const override { return m_name; }

private:
    QString m_name;
    int m_rank;
};

// An item with whatever roles a case needs.
class RolesItem : public AbstractListItem
{
public:
    explicit RolesItem(QHash<int, QByteArray> roles)
        : m_roles(std::move(roles))
    {
    }
    // Neither reading nor writing matters for these items: they are used as prototypes, from which
    // the model takes the role names.
    QVariant data(int) const override { return QVariant(); }
    bool setData(QVariant const &, int) override { return false; }
    QHash<int, QByteArray> roleNames() const override { return m_roles; }

private:
    QHash<int, QByteArray> m_roles;
};

// Goes through index() and data() as a view does, so it needs a model that has at least one
// column.
QStringList names(ListModel const &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.data(model.index(row), Fruit::NameRole).toString());
    return result;
}

// The new items have no owner yet. Whoever receives the list takes them over, usually the model in
// appendRows().
QList<AbstractListItem *> fruits(QStringList const &names)
{
    QList<AbstractListItem *> items;
    for (QString const &name : names)
        items.append(new Fruit(name));
    return items;
}

// The model's selection signals and row announcements, in order; its connections end with it.
struct ModelSignals : QObject
{
    // The recorder is the context of its connections, so it can be destroyed before the model
    // without leaving a slot behind.
    explicit ModelSignals(ListModel &model)
    {
        // These signals share one signature, so their pointers fit one list. The capture name =
        // name makes a copy, because C++17 does not allow a lambda to capture a structured binding
        // as such.
        for (auto [signal, name] : { std::pair { &ListModel::selectedIndexChanged, "selectedIndexChanged" },
                 std::pair { &ListModel::selectedIdChanged, "selectedIdChanged" },
                 std::pair { &ListModel::selectedItemChanged, "selectedItemChanged" },
                 std::pair { &ListModel::rowCountChanged, "rowCountChanged" },
                 std::pair { &ListModel::invalidateProxies, "invalidateProxies" } }) {
            QObject::connect(&model, signal, this, [this, name = name] { names.append(name); });
        }
        // The about-to signals are recorded, so an "insert" or "remove" entry stands at the start
        // of its change, ahead of rowCountChanged.
        QObject::connect(
            &model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](QModelIndex const &, int first, int last) {
                names.append(QStringLiteral("insert %1..%2").arg(first).arg(last));
            });
        QObject::connect(
            &model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](QModelIndex const &, int first, int last) {
                names.append(QStringLiteral("remove %1..%2").arg(first).arg(last));
            });
        // Qt states the destination as the row before which the moved rows land, counted before
        // the move. Moving row 0 to the end of three rows is therefore recorded as "move 0..0 to
        // 3".
        QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeMoved, this,
            [this](QModelIndex const &, int first, int last, QModelIndex const &, int destination) {
                names.append(QStringLiteral("move %1..%2 to %3").arg(first).arg(last).arg(destination));
            });
        // The model has a rowsMoved signal of its own beside the inherited one, and qOverload
        // picks it. It names the final row, so the same move gives "rowsMoved(0, 2)".
        QObject::connect(&model, qOverload<int, int>(&ListModel::rowsMoved), this,
            [this](int from, int to) { names.append(QStringLiteral("rowsMoved(%1, %2)").arg(from).arg(to)); });
        QObject::connect(&model, &QAbstractItemModel::modelReset, this, [this] { names.append("reset"); });
        // Writes the roles in brackets: a new rank in row 3 becomes "dataChanged 3..3 [1]".
        QObject::connect(&model, &QAbstractItemModel::dataChanged, this,
            [this](QModelIndex const &topLeft, QModelIndex const &bottomRight, QVector<int> const &roles) {
                QStringList roleTexts;
                for (int role : roles)
                    roleTexts.append(QString::number(role));
                names.append(QStringLiteral("dataChanged %1..%2 [%3]")
                                 .arg(topLeft.row())
                                 .arg(bottomRight.row())
                                 .arg(roleTexts.join(',')));
            });
    }
    // Hands out the record and empties it in one step, so the next comparison starts from nothing.
    QStringList take() { return std::exchange(names, {}); }
    QStringList names;
};

// Carries out pending deleteLater() calls at once, without an event loop. The null receiver stands
// for all objects.
void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

using Roles = QHash<int, QByteArray>;

class TestListModel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void rolesFromPrototypes_data();
    void rolesFromPrototypes();
    void indexes();
    void readAndWriteThroughItems();
    void itemChangesReachViews();

    void selectIndex_data();
    void selectIndex();
    void selectById();
    void selectItemAndReset();
    void selectionIsPositional();

    void findAndFindAll();
    void match_data();
    void match();

    void appendPrependInsert();
    void maximumSize_data();
    void maximumSize();
    void moveRow_data();
    void moveRow();
    void removeAndTake();
    void clear_data();
    void clear();
    void destructionDeletesPrototypesAndItems();

    void qmlViewAndSortingProxy();

private:
    // a, b, c, d, e with ranks 0..4 and database ids 10..14.
    std::unique_ptr<ListModel> fiveFruits();
};

// Models that end with a test function leave deferred deletions behind. Running them here keeps
// them from happening in the middle of the next test.
void TestListModel::cleanup() { runDeferredDeletes(); }

std::unique_ptr<ListModel> TestListModel::fiveFruits()
{
    // The prototype supplies the roles and with them the columns; it is not a row, so the model is
    // still empty here.
    auto model = std::make_unique<ListModel>(new Fruit(QString()));
    QList<AbstractListItem *> items;
    int rank = 0;
    for (char const *name : { "a", "b", "c", "d", "e" }) {
        // The id is the rank plus ten, so c stands in row 2 with rank 2 and id 12. The selection
        // tests count on that.
        items.append(new Fruit(name, rank, 10 + rank));
        ++rank;
    }
    model->appendRows(items);
    return model;
}

void TestListModel::rolesFromPrototypes_data()
{
    // The order of the inner hashes matters, because a later prototype renames a role it shares
    // with an earlier one.
    QTest::addColumn<QList<Roles>>("prototypes");
    QTest::addColumn<Roles>("expected");

    Roles const first { { 0, "zero" }, { 1, "one" } };
    QTest::newRow("none") << QList<Roles>() << Roles();
    QTest::newRow("one") << QList<Roles> { first } << first;
    // Role 1 is "one" in the first and "uno" in the second prototype. The merged set has three
    // roles, so the model has three columns.
    QTest::newRow("two, the later names a shared role") << QList<Roles> { first, Roles { { 1, "uno" }, { 2, "due" } } }
                                                        << Roles { { 0, "zero" }, { 1, "uno" }, { 2, "due" } };
    QTest::newRow("three") << QList<Roles> { first, Roles { { 2, "two" } }, Roles { { 0, "nil" }, { 300, "x" } } }
                           << Roles { { 0, "nil" }, { 1, "one" }, { 2, "two" }, { 300, "x" } };
    QTest::newRow("four, the last wins") << QList<Roles> { first, Roles { { 1, "b" } }, Roles { { 1, "c" } },
        Roles { { 1, "d" }, { 4, "four" } } }
                                         << Roles { { 0, "zero" }, { 1, "d" }, { 4, "four" } };
}

void TestListModel::rolesFromPrototypes()
{
    QFETCH(QList<Roles>, prototypes);
    QFETCH(Roles, expected);

    QList<AbstractListItem *> items;
    for (Roles const &roles : prototypes)
        items.append(new RolesItem(roles));
    std::unique_ptr<ListModel> model;
    // Prototypes are separate constructor arguments, from none to four, so each number of them
    // needs its own call.
    switch (items.size()) {
    case 0:
        model = std::make_unique<ListModel>();
        break;
    case 1:
        model = std::make_unique<ListModel>(items[0]);
        break;
    case 2:
        model = std::make_unique<ListModel>(items[0], items[1]);
        break;
    case 3:
        model = std::make_unique<ListModel>(items[0], items[1], items[2]);
        break;
    default:
        model = std::make_unique<ListModel>(items[0], items[1], items[2], items[3]);
        break;
    }
    QCOMPARE(model->roleNames(), expected);
    QCOMPARE(model->columnCount(), expected.size());
    // The model has no rows here, so index(0) is invalid and stands for the root, like the default
    // argument.
    QCOMPARE(model->columnCount(model->index(0)), expected.size());
}

void TestListModel::indexes()
{
    std::unique_ptr<ListModel> model = fiveFruits();
    QCOMPARE(model->rowCount(), 5);
    QCOMPARE(model->count(), 5);
    QCOMPARE(model->property("size").toInt(), 5);
    QCOMPARE(model->columnCount(), 2);

    QModelIndex const inside = model->index(4, 1);
    QVERIFY(inside.isValid());
    // The index carries the item itself, in column 1 as in column 0, so an index leads to its item
    // without a search.
    QCOMPARE(inside.internalPointer(), model->at(4));
    QVERIFY(!model->parent(inside).isValid());
    // One step outside on each side: with five rows and two columns, rows 0 to 4 and columns 0 and
    // 1 are valid.
    for (auto [row, column] : { std::pair { 5, 0 }, { -1, 0 }, { 0, 2 }, { 0, -1 } })
        QVERIFY2(!model->index(row, column).isValid(), qPrintable(QStringLiteral("%1,%2").arg(row).arg(column)));
    QVERIFY(!model->at(-1));
    QVERIFY(!model->at(5));
    QVERIFY(!model->get(5));
    QCOMPARE(model->get(2), model->at(2));
    QVERIFY(!model->data(QModelIndex(), Fruit::NameRole).isValid());

    // Without prototypes there are no columns, so no row can be reached.
    ListModel bare;
    bare.appendRows(fruits({ "x" }));
    QCOMPARE(bare.rowCount(), 1);
    QVERIFY(!bare.index(0).isValid());
    QVERIFY(!bare.selectItem(bare.at(0)));
    QVERIFY(!bare.contains(bare.at(0)));
}

void TestListModel::readAndWriteThroughItems()
{
    std::unique_ptr<ListModel> model = fiveFruits();
    ModelSignals recorded(*model);

    QCOMPARE(model->data(model->index(1, 0), Fruit::RankRole), QVariant(1));
    // The column is not read: every column of a row answers every role.
    QCOMPARE(model->data(model->index(1, 1), Fruit::NameRole), QVariant("b"));
    QVERIFY(!model->data(model->index(1), 77).isValid());

    // The one entry expected below belongs to this write, because Fruit::setData() raises nothing
    // itself. The two writes after it are refused, the first by the item and the second because
    // there is no row 9, and announce nothing.
    QVERIFY(model->setData(model->index(3), 30, Fruit::RankRole));
    QCOMPARE(model->at(3)->data(Fruit::RankRole), QVariant(30));
    QVERIFY(!model->setData(model->index(3), "z", Fruit::NameRole));
    QVERIFY(!model->setData(model->index(9), 1, Fruit::RankRole));
    QCOMPARE(recorded.take(), (QStringList { "dataChanged 3..3 [1]" }));
}

void TestListModel::itemChangesReachViews()
{
    std::unique_ptr<ListModel> model = fiveFruits();
    // With this off the model deletes no items, so the test can keep those that leave it and go on
    // changing them.
    model->ownsItems = false;
    ModelSignals recorded(*model);
    auto *c = static_cast<Fruit *>(model->at(2));
    auto *d = static_cast<Fruit *>(model->at(3));
    auto *e = static_cast<Fruit *>(model->at(4));
    // These two stay in the model until clearNoDelete(), but the test owns them from here on,
    // since the model will not delete them.
    std::unique_ptr<AbstractListItem> a(model->at(0));
    std::unique_ptr<AbstractListItem> b(model->at(1));

    c->setRank(20);
    c->setIsSelected(true);
    // The rank arrives with its role 1. The selection arrives with 0, the argument items use to
    // announce it.
    QCOMPARE(recorded.take(), (QStringList { "dataChanged 2..2 [1]", "dataChanged 2..2 [0]" }));

    // Items that left the model are no longer heard, whichever way they left.
    std::unique_ptr<AbstractListItem> taken(model->takeRow(2));
    // Row 2 once more: taking c out moved d up from row 3.
    QVERIFY(model->removeRow(2)); // d
    std::unique_ptr<Fruit> removed(d);
    // Drops what the take and the removal announced, so that the next check sees only the rank
    // changes.
    recorded.take();
    c->setRank(21);
    d->setRank(31);
    QCOMPARE(recorded.take(), QStringList());

    // After a clear the item is still connected, finds no row and announces nothing.
    model->clearNoDelete();
    std::unique_ptr<Fruit> cleared(e);
    recorded.take();
    LogCatcher log;
    e->setRank(41);
    QCOMPARE(recorded.take(), QStringList());
    // The failed search for the row is logged, and that message is what shows that the item is
    // still connected.
    QCOMPARE(log.count(QStringLiteral("item not found"), LogLevel::Debug), 1);
    QVERIFY(log.messages().first().startsWith(
        QStringLiteral("QModelIndex ListModel::indexFromItem(const AbstractListItem*) const : 0x")));
}

void TestListModel::selectIndex_data()
{
    // The row selected before the recorder is attached; -1 means none.
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("selectedName");

    QTest::newRow("a row") << -1 << 2 << true << "c";
    QTest::newRow("another row") << 1 << 2 << true << "c";
    QTest::newRow("the selected row") << 2 << 2 << false << "c";
    QTest::newRow("none") << 2 << -1 << true << "";
    QTest::newRow("past the end") << 2 << 5 << true << "";
}

void TestListModel::selectIndex()
{
    QFETCH(int, before);
    QFETCH(int, row);
    QFETCH(bool, changed);
    QFETCH(QString, selectedName);

    std::unique_ptr<ListModel> model = fiveFruits();
    model->selectIndex(before);
    ModelSignals recorded(*model);

    QCOMPARE(model->selectIndex(row), changed);
    // The number is kept as given, even 5 in a model of five rows. selectedItem() is then null and
    // no item is marked.
    QCOMPARE(model->selectedIndex(), row);
    // Selecting by row does not take over the id of the item: c has the id 12, yet the selected id
    // stays -1.
    QCOMPARE(model->selectedId(), -1);
    QStringList selected;
    // Looks at all rows, so an old selection that was not taken back would show as a second name.
    for (int i = 0; i < model->rowCount(); ++i) {
        if (model->at(i)->isSelected())
            selected.append(model->data(model->index(i), Fruit::NameRole).toString());
    }
    QCOMPARE(selected, selectedName.isEmpty() ? QStringList() : QStringList { selectedName });
    auto *item = static_cast<Fruit *>(model->selectedItem());
    QCOMPARE(item ? item->name() : QString(), selectedName);
    QCOMPARE(model->selectedObject(), item);
    QCOMPARE(model->property("selectedObject").value<QObject *>(), item);

    // Marking and unmarking items raises dataChanged as well. The filter drops those entries and
    // keeps the signals of the selection itself.
    QStringList const selectionSignals = recorded.take().filter(QRegularExpression(QStringLiteral("^selected")));
    QStringList const expectedSignals { "selectedIndexChanged", "selectedItemChanged" };
    QCOMPARE(selectionSignals, changed ? expectedSignals : QStringList());
}

void TestListModel::selectById()
{
    std::unique_ptr<ListModel> model = fiveFruits();
    ModelSignals recorded(*model);
    auto selectionSignals
        = [&recorded] { return recorded.take().filter(QRegularExpression(QStringLiteral("^selected"))); };

    // The id 12 belongs to c in row 2. The new row and item are announced first and the id last.
    QVERIFY(model->setSelectedId(12));
    QCOMPARE(model->selectedIndex(), 2);
    QCOMPARE(model->selectedId(), 12);
    QCOMPARE(selectionSignals(), (QStringList { "selectedIndexChanged", "selectedItemChanged", "selectedIdChanged" }));
    QVERIFY(!model->setSelectedId(12));
    QCOMPARE(selectionSignals(), QStringList());

    // An unknown id is kept as the selected id, yet selects nothing and says nothing.
    QVERIFY(!model->setSelectedId(99));
    QCOMPARE(model->selectedId(), 99);
    QCOMPARE(model->selectedIndex(), 2);
    QVERIFY(model->at(2)->isSelected());
    QVERIFY(!model->setSelectedId(99));
    QCOMPARE(selectionSignals(), QStringList());

    // The id of the row already selected announces only the id.
    QVERIFY(model->setSelectedId(12));
    QCOMPARE(selectionSignals(), QStringList { "selectedIdChanged" });
    // Writing the property selects too: the id 14 belongs to the last row.
    model->setProperty("selectedId", 14);
    QCOMPARE(model->property("selectedIndex").toInt(), 4);
}

void TestListModel::selectItemAndReset()
{
    std::unique_ptr<ListModel> model = fiveFruits();
    ModelSignals recorded(*model);
    LogCatcher log;

    // A null item is turned down without a message here, while contains() below logs an error for
    // it.
    QVERIFY(!model->selectItem(nullptr));
    QCOMPARE(log.count(QStringLiteral("Item is null")), 0);
    // Never added to the model, so the search for its row fails and leaves a debug message.
    Fruit stranger(QStringLiteral("x"));
    QVERIFY(!model->selectItem(&stranger));
    QCOMPARE(log.count(QStringLiteral("item not found"), LogLevel::Debug), 1);
    QVERIFY(!model->contains(nullptr));
    QCOMPARE(log.count(QStringLiteral("Item is null"), LogLevel::Error), 1);

    QVERIFY(model->selectItem(model->at(3)));
    // The row is already selected, so false here means "nothing changed", not "not found".
    QVERIFY(!model->selectItem(model->at(3)));
    QCOMPARE(model->selectedIndex(), 3);
    // Selects row 1 by its id, so the reset below has both an id and a row to take back.
    model->setSelectedId(11);
    recorded.take();

    model->resetSelection();
    QCOMPARE(model->selectedIndex(), -1);
    QCOMPARE(model->selectedId(), -1);
    QVERIFY(!model->selectedItem());
    for (int row = 0; row < model->rowCount(); ++row)
        QVERIFY(!model->at(row)->isSelected());
    // The reset announces the id first, whereas setSelectedId() announces it last.
    QCOMPARE(recorded.take().filter(QRegularExpression(QStringLiteral("^selected"))),
        (QStringList { "selectedIdChanged", "selectedIndexChanged", "selectedItemChanged" }));
}

// The model remembers a row number and not an item. Inserting, moving, removing and clearing leave
// the number at 2, so the selected item is whichever stands in that row, and no selection signal
// is raised.
void TestListModel::selectionIsPositional()
{
    std::unique_ptr<ListModel> model = fiveFruits();
    model->setSelectedId(12);
    AbstractListItem *c = model->at(2);
    ModelSignals recorded(*model);

    auto selectedName = [&model] {
        auto *item = static_cast<Fruit *>(model->selectedItem());
        return item ? item->name() : QString();
    };

    // The rows are now x a b c d e, so b has moved into row 2. With y in front of them it is a.
    model->insertRow(0, new Fruit(QStringLiteral("x")));
    QCOMPARE(selectedName(), QStringLiteral("b"));
    model->prependRow(new Fruit(QStringLiteral("y")));
    QCOMPARE(selectedName(), QStringLiteral("a"));
    // From y x a b c d e, row 4 goes to the front and gives c y x a b d e. Removing row 2, the x,
    // then leaves c y a b d e.
    QVERIFY(model->moveRow(4, 0));
    QCOMPARE(selectedName(), QStringLiteral("x"));
    QVERIFY(model->removeRow(2));
    QCOMPARE(selectedName(), QStringLiteral("a"));
    // The mark on the item is separate from the row number: c is still marked in row 0, while
    // selectedItem() gives a.
    QVERIFY(c->isSelected());
    QCOMPARE(model->selectedIndex(), 2);
    QCOMPARE(model->selectedId(), 12);
    model->clear();
    // With no rows left, the kept number 2 points at nothing.
    QVERIFY(!model->selectedItem());
    QCOMPARE(model->selectedIndex(), 2);
    QCOMPARE(recorded.take().filter(QRegularExpression(QStringLiteral("^selected"))), QStringList());
}

void TestListModel::findAndFindAll()
{
    ListModel model(new Fruit(QString()));
    model.appendRows({ new Fruit("first", 7), new Fruit("second", 5), new Fruit("third", 7) });

    // Rank 7 stands in rows 0 and 2: find() gives the last hit, findAll() gives both in row order.
    QCOMPARE(model.find(7, Fruit::RankRole), model.at(2));
    QCOMPARE(model.findAll(7, Fruit::RankRole), (QList<QObject *> { model.at(0), model.at(2) }));
    // The text "7" finds the number 7, so the values are compared after conversion.
    QCOMPARE(model.find(QStringLiteral("7"), Fruit::RankRole), model.at(2));
    QCOMPARE(model.find(9, Fruit::RankRole), nullptr);
    QCOMPARE(model.findAll(9, Fruit::RankRole), QList<QObject *>());
    QCOMPARE(model.find(7, 55), nullptr);
}

void TestListModel::match_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    // The most rows to return; -1 asks for all hits and 0 for none.
    QTest::addColumn<int>("hits");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QList<int>>("rows");

    // The rows searched are Apple with rank 7, apricot with 5 and Banana with 7, numbered 0 to 2.
    int const name = Fruit::NameRole;
    int const rank = Fruit::RankRole;
    int const regExp = 4; // Qt::MatchRegExp, deprecated in favour of MatchRegularExpression (9)
    QTest::newRow("exact, one hit") << rank << QVariant(7) << 1 << int(Qt::MatchExactly) << QList<int> { 0 };
    QTest::newRow("exact, all hits") << rank << QVariant(7) << -1 << int(Qt::MatchExactly) << QList<int> { 0, 2 };
    QTest::newRow("exact compares variants")
        << rank << QVariant("7") << -1 << int(Qt::MatchExactly) << QList<int> { 0, 2 };
    QTest::newRow("contains as text") << rank << QVariant("7") << -1 << int(Qt::MatchContains) << QList<int> { 0, 2 };
    QTest::newRow("no hits asked") << rank << QVariant(7) << 0 << int(Qt::MatchExactly) << QList<int>();
    // Text is compared without regard to case unless MatchCaseSensitive is given: "ap" finds Apple
    // and apricot, and with the flag just apricot.
    QTest::newRow("starts with") << name << QVariant("ap") << -1 << int(Qt::MatchStartsWith) << QList<int> { 0, 1 };
    QTest::newRow("starts with, case") << name << QVariant("ap") << -1
                                       << int(Qt::MatchStartsWith | Qt::MatchCaseSensitive) << QList<int> { 1 };
    QTest::newRow("ends with") << name << QVariant("NA") << -1 << int(Qt::MatchEndsWith) << QList<int> { 2 };
    QTest::newRow("ends with, case") << name << QVariant("NA") << -1 << int(Qt::MatchEndsWith | Qt::MatchCaseSensitive)
                                     << QList<int>();
    // The expression has to cover the whole text, ignoring case. "a.*e" fits Apple from end to
    // end, whereas "pp" in the next row occurs inside it and finds nothing.
    QTest::newRow("regular expression, whole text") << name << QVariant("a.*e") << -1 << regExp << QList<int> { 0 };
    QTest::newRow("regular expression, part") << name << QVariant("pp") << -1 << regExp << QList<int>();
    QTest::newRow("wildcard") << name << QVariant("*an?na") << -1 << int(Qt::MatchWildcard) << QList<int> { 2 };
    QTest::newRow("wildcard, case") << name << QVariant("b*") << -1 << int(Qt::MatchWildcard | Qt::MatchCaseSensitive)
                                    << QList<int>();
    QTest::newRow("fixed string") << name << QVariant("APPLE") << -1 << int(Qt::MatchFixedString) << QList<int> { 0 };
    QTest::newRow("fixed string, case") << name << QVariant("APPLE") << -1
                                        << int(Qt::MatchFixedString | Qt::MatchCaseSensitive) << QList<int>();
    // All three names contain an a, so the limit of two is what leaves out row 2.
    QTest::newRow("contains, two hits") << name << QVariant("a") << 2 << int(Qt::MatchContains) << QList<int> { 0, 1 };
    QTest::newRow("other types contain") << name << QVariant("nan") << -1 << int(Qt::MatchRegularExpression)
                                         << QList<int> { 2 };
    // The search covers all rows from the first on, so wrapping round has none left to add, and
    // the rows of this list have no children to descend into.
    QTest::newRow("wrap and recursion add nothing")
        << rank << QVariant(7) << -1 << int(Qt::MatchExactly | Qt::MatchWrap | Qt::MatchRecursive)
        << QList<int> { 0, 2 };
}

void TestListModel::match()
{
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(int, hits);
    QFETCH(int, flags);
    QFETCH(QList<int>, rows);

    ListModel model(new Fruit(QString()));
    model.appendRows({ new Fruit("Apple", 7), new Fruit("apricot", 5), new Fruit("Banana", 7) });
    // The start is not used: the walk always begins at row 0.
    QModelIndexList const found = model.match(model.index(2), role, value, hits, Qt::MatchFlags(flags));
    QList<int> foundRows;
    for (QModelIndex const &index : found) {
        // Hits are given in column 0 whatever the role, for ranks as well as for names.
        QCOMPARE(index.column(), 0);
        foundRows.append(index.row());
    }
    QCOMPARE(foundRows, rows);
}

void TestListModel::appendPrependInsert()
{
    ListModel model(new Fruit(QString()));
    ModelSignals recorded(model);

    // An empty list announces nothing, neither rows nor a new count.
    model.appendRows({});
    model.prependRows({});
    QCOMPARE(recorded.take(), QStringList());

    model.appendRows(fruits({ "a", "b", "c" }));
    // The batch is announced as one insertion of three rows, but rowCountChanged comes once for
    // each item.
    QCOMPARE(recorded.take(), (QStringList { "insert 0..2", "rowCountChanged", "rowCountChanged", "rowCountChanged" }));
    model.prependRows(fruits({ "x", "y", "z" }));
    // Each item in turn is put at the front, so x, y, z end up as z, y, x.
    QCOMPARE(names(model), (QStringList { "z", "y", "x", "a", "b", "c" }));
    QCOMPARE(recorded.take(), (QStringList { "insert 0..2", "rowCountChanged", "rowCountChanged", "rowCountChanged" }));
    model.appendRow(new Fruit("d"));
    model.prependRow(new Fruit("w"));
    QCOMPARE(recorded.take(), (QStringList { "insert 6..6", "rowCountChanged", "insert 0..0", "rowCountChanged" }));

    // The row is clamped into 0..count.
    model.insertRow(-3, new Fruit("first"));
    model.insertRow(99, new Fruit("last"));
    model.insertRow(2, new Fruit("middle"));
    QCOMPARE(names(model), (QStringList { "first", "w", "middle", "z", "y", "x", "a", "b", "c", "d", "last" }));
    QCOMPARE(model.toString(), QStringLiteral("first\nw\nmiddle\nz\ny\nx\na\nb\nc\nd\nlast\n"));
    // After "first" the model has nine rows, so row 99 becomes 9, the place behind the last one.
    // Row -3 had become 0.
    QCOMPARE(recorded.take(),
        (QStringList {
            "insert 0..0", "rowCountChanged", "insert 9..9", "rowCountChanged", "insert 2..2", "rowCountChanged" }));

    // Inserted items are heard.
    static_cast<Fruit *>(model.at(2))->setRank(3);
    QCOMPARE(recorded.take(), QStringList { "dataChanged 2..2 [1]" });
}

void TestListModel::maximumSize_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("incoming");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("announced");
    // Names of the offered items that the model did not take over.
    QTest::addColumn<QStringList>("leftWithCaller");
    QTest::addColumn<bool>("warned");

    // The model holds a, b and allows three rows.
    QTest::newRow("append within the limit") << "append" << QStringList { "c" } << QStringList { "a", "b", "c" }
                                             << QStringList { "insert 2..2" } << QStringList() << false;
    // Two rows and two new ones are one too many for three, so a goes first. Then b is row 0 and
    // the new items enter as rows 1 and 2.
    QTest::newRow("append drops the oldest rows")
        << "append" << QStringList { "c", "d" } << QStringList { "b", "c", "d" }
        << QStringList { "remove 0..0", "insert 1..2" } << QStringList() << true;
    // Three of the four items fit, so both old rows go and w is passed over.
    QTest::newRow("append of more than the maximum keeps the list's last items")
        << "append" << QStringList { "w", "x", "y", "z" } << QStringList { "x", "y", "z" }
        << QStringList { "remove 0..1", "insert 0..2" } << QStringList { "w" } << true;
    // Room is made at the other end: b in row 1 goes, then c and d are put in front of a in
    // reverse order.
    QTest::newRow("prepend drops rows from the end")
        << "prepend" << QStringList { "c", "d" } << QStringList { "d", "c", "a" }
        << QStringList { "remove 1..1", "insert 0..1" } << QStringList() << true;
    // Here w, x and y are kept and arrive reversed, while z is passed over.
    QTest::newRow("prepend of more than the maximum keeps the list's first items")
        << "prepend" << QStringList { "w", "x", "y", "z" } << QStringList { "y", "x", "w" }
        << QStringList { "remove 0..1", "insert 0..2" } << QStringList { "z" } << true;
    // Inserting c at row 1 gives a c b, which fills the model. For d, row 0 is removed first,
    // leaving c b, and d then enters at row 1: c d b. No warning is logged on this path.
    QTest::newRow("insert at the limit drops row 0")
        << "insert" << QStringList { "c", "d" } << QStringList { "c", "d", "b" }
        << QStringList { "insert 1..1", "remove 0..0", "insert 1..1" } << QStringList() << false;
}

void TestListModel::maximumSize()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, incoming);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, announced);
    QFETCH(QStringList, leftWithCaller);
    QFETCH(bool, warned);

    ListModel model(new Fruit(QString()));
    model.appendRows(fruits({ "a", "b" }));
    int maxSize = 3;
    QVERIFY(model.setMaxSize(maxSize));
    // False, because the limit is already 3.
    QVERIFY(!model.setMaxSize(maxSize));
    ModelSignals recorded(model);
    LogCatcher log;

    QList<AbstractListItem *> const items = fruits(incoming);
    QList<QPointer<AbstractListItem>> watched;
    for (AbstractListItem *item : items)
        watched.append(item);
    if (operation == "append") {
        model.appendRows(items);
    } else if (operation == "prepend") {
        model.prependRows(items);
    } else {
        for (int i = 0; i < items.size(); ++i)
            model.insertRow(1, items[i]);
    }

    QCOMPARE(names(model), expected);
    QCOMPARE(recorded.take().filter(QRegularExpression(QStringLiteral("^(insert|remove)"))), announced);
    QCOMPARE(
        log.count(QStringLiteral("Model bigger than max size, deleting items"), LogLevel::Warning), warned ? 1 : 0);

    // Deletions ordered by the model happen here, so an item that is still watched afterwards has
    // really been spared.
    runDeferredDeletes();
    for (int i = 0; i < items.size(); ++i) {
        QString const name = incoming[i];
        if (leftWithCaller.contains(name)) {
            QVERIFY2(watched[i], qPrintable(name));
            QVERIFY(!model.contains(items[i]));
            // The model never took this item over, so nothing else would delete it.
            delete items[i];
        } else {
            // An item that was taken over must be alive: making room may cost older rows, not the
            // new ones.
            QVERIFY2(watched[i], qPrintable(name));
        }
    }
}

void TestListModel::moveRow_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("announced");

    QStringList const unchanged { "a", "b", "c" };
    // The second number is the row where the item ends up: moving a to row 2 gives b c a.
    QTest::newRow("down") << 0 << 2 << true << QStringList { "b", "c", "a" }
                          << QStringList { "move 0..0 to 3", "rowsMoved(0, 2)" };
    QTest::newRow("up") << 2 << 0 << true << QStringList { "c", "a", "b" }
                        << QStringList { "move 2..2 to 0", "rowsMoved(2, 0)" };
    QTest::newRow("one down") << 1 << 2 << true << QStringList { "a", "c", "b" }
                              << QStringList { "move 1..1 to 3", "rowsMoved(1, 2)" };
    // Moving a row onto itself counts as done, but nothing changes and nothing is announced.
    QTest::newRow("same row") << 1 << 1 << true << unchanged << QStringList();
    QTest::newRow("past the end") << 0 << 3 << false << unchanged << QStringList();
    QTest::newRow("from before the start") << -1 << 0 << false << unchanged << QStringList();
    QTest::newRow("from past the end") << 3 << 0 << false << unchanged << QStringList();
    QTest::newRow("to before the start") << 1 << -1 << false << unchanged << QStringList();
}

void TestListModel::moveRow()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, moved);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, announced);

    // The same cases go through moveRow() and through moveRows() with a count of 1, and both must
    // give the same result and signals. In both calls the target is the final row.
    for (bool throughFramework : { false, true }) {
        ListModel model(new Fruit(QString()));
        model.appendRows(fruits({ "a", "b", "c" }));
        // Counts the inherited rowsMoved, which views listen to. The recorder does not cover it,
        // since it notes the announcement before the move and the model's own signal.
        QSignalSpy frameworkMoved(&model, &QAbstractItemModel::rowsMoved);
        ModelSignals recorded(model);
        bool const result
            = throughFramework ? model.moveRows(QModelIndex(), from, 1, QModelIndex(), to) : model.moveRow(from, to);
        QCOMPARE(result, moved);
        QCOMPARE(names(model), expected);
        QCOMPARE(recorded.take(), announced);
        QCOMPARE(frameworkMoved.count(), announced.isEmpty() ? 0 : 1);
    }

    ListModel model(new Fruit(QString()));
    model.appendRows(fruits({ "a", "b", "c" }));
    LogCatcher log;
    // Moving more than one row at a time is refused with a warning, even if the range itself is
    // valid.
    QVERIFY(!model.moveRows(QModelIndex(), 0, 2, QModelIndex(), 3));
    QCOMPARE(log.count(QStringLiteral("not implemented"), LogLevel::Warning), 1);
    QCOMPARE(names(model), (QStringList { "a", "b", "c" }));
}

void TestListModel::removeAndTake()
{
    std::unique_ptr<ListModel> model = fiveFruits();
    ModelSignals recorded(*model);
    QPointer<AbstractListItem> b = model->at(1);

    QVERIFY(!model->removeRow(5));
    QVERIFY(!model->removeRow(-1));
    QVERIFY(model->removeRow(1));
    // The two calls with rows outside the model left no entry.
    QCOMPARE(recorded.take(), (QStringList { "remove 1..1", "rowCountChanged" }));
    // Deletion is deferred to the event loop.
    QVERIFY(b);
    // Polling handles events while it waits, so the deferred deletion is carried out.
    QTRY_VERIFY(!b);
    QCOMPARE(names(*model), (QStringList { "a", "c", "d", "e" }));

    // Bad ranges change nothing and say where they were.
    LogCatcher log;
    // Four rows are left. Rows 2 to 4 run past the end, -1 lies before the start, and a count of 0
    // is taken as a bad range too.
    QVERIFY(!model->removeRows(2, 3));
    QVERIFY(!model->removeRows(-1, 1));
    QVERIFY(!model->removeRows(1, 0));
    QCOMPARE(names(*model), (QStringList { "a", "c", "d", "e" }));
    QCOMPARE(recorded.take(), QStringList());
    QStringList const errors = log.messages();
    QCOMPARE(errors.size(), 3);
    QCOMPARE(log.count(QStringLiteral("BAD RANGE"), LogLevel::Error), 3);
    QVERIFY2(errors[0].endsWith(QStringLiteral(") BAD RANGE (from row 2 , count =  3 , size = 4 ) ")),
        qPrintable(errors[0]));

    QPointer<AbstractListItem> c = model->at(1);
    QPointer<AbstractListItem> d = model->at(2);
    QVERIFY(model->removeRows(1, 2));
    // A removal of several rows raises rowCountChanged once, unlike appendRows(), which raises it
    // for each item.
    QCOMPARE(recorded.take(), (QStringList { "remove 1..2", "rowCountChanged" }));
    QTRY_VERIFY(!c && !d);
    QCOMPARE(names(*model), (QStringList { "a", "e" }));

    // Taken items belong to the caller and are no longer heard.
    QCOMPARE(model->takeRow(2), nullptr);
    QCOMPARE(model->takeRow(-1), nullptr);
    QCOMPARE(recorded.take(), QStringList());
    std::unique_ptr<Fruit> e(static_cast<Fruit *>(model->takeRow(1)));
    QCOMPARE(e->name(), QStringLiteral("e"));
    QCOMPARE(recorded.take(), (QStringList { "remove 1..1", "rowCountChanged" }));
    // If takeRow() had ordered the deletion of e, it would happen here, before the item is used
    // again.
    runDeferredDeletes();
    e->setRank(9);
    QCOMPARE(recorded.take(), QStringList());
}

void TestListModel::clear_data()
{
    QTest::addColumn<bool>("ownsItems");
    QTest::addColumn<bool>("noDelete");
    QTest::addColumn<bool>("deleted");

    QTest::newRow("owned items") << true << false << true;
    QTest::newRow("items kept elsewhere") << false << false << false;
    // clearNoDelete() spares the items even though the model owns them.
    QTest::newRow("without deleting") << true << true << false;
}

void TestListModel::clear()
{
    QFETCH(bool, ownsItems);
    QFETCH(bool, noDelete);
    QFETCH(bool, deleted);

    std::unique_ptr<ListModel> model = fiveFruits();
    model->ownsItems = ownsItems;
    // Made before the clear, to show that the selected row number survives it.
    model->selectIndex(1);
    QList<QPointer<AbstractListItem>> items;
    for (int row = 0; row < model->rowCount(); ++row)
        items.append(model->at(row));
    ModelSignals recorded(*model);

    if (noDelete)
        model->clearNoDelete();
    else
        model->clear();
    QCOMPARE(model->rowCount(), 0);
    // A clear is announced by the reset alone, with neither a removal nor rowCountChanged.
    QCOMPARE(recorded.take(), QStringList { "reset" });
    QCOMPARE(model->selectedIndex(), 1);

    // Removing a row after the clear shows the same ownership.
    auto *extra = new Fruit("extra");
    QPointer<AbstractListItem> watchExtra(extra);
    model->appendRow(extra);
    QVERIFY(model->removeRow(0));

    runDeferredDeletes();
    for (QPointer<AbstractListItem> const &item : items)
        QCOMPARE(item.isNull(), deleted);
    QCOMPARE(watchExtra.isNull(), ownsItems);
    // What the model spared belongs to the test. The plain pointers are still good here, because
    // none of these items was deleted.
    if (!deleted) {
        for (QPointer<AbstractListItem> const &item : items)
            delete item.data();
    }
    if (!ownsItems)
        delete extra;
}

void TestListModel::destructionDeletesPrototypesAndItems()
{
    // The prototypes are deleted in both rounds; ownsItems decides about the rows alone.
    for (bool ownsItems : { true, false }) {
        auto *prototype1 = new Fruit(QString());
        auto *prototype2 = new RolesItem({ { 5, "five" } });
        QPointer<AbstractListItem> watch1(prototype1);
        QPointer<AbstractListItem> watch2(prototype2);
        auto *item = new Fruit("a");
        QPointer<AbstractListItem> watchItem(item);
        {
            ListModel model(prototype1, prototype2);
            model.ownsItems = ownsItems;
            model.appendRow(item);
        }
        // The model is gone, but its destructor has only ordered the deletions, so all three
        // objects still exist.
        QVERIFY(watch1 && watch2 && watchItem);
        runDeferredDeletes();
        QVERIFY(!watch1 && !watch2);
        QCOMPARE(watchItem.isNull(), ownsItems);
        // Frees the item in the round in which the model did not own it. In the other round the
        // pointer is null, and deleting null does nothing.
        delete watchItem.data();
    }
}

void TestListModel::qmlViewAndSortingProxy()
{
    LogNode::instance();
    // Lives outside the inner block, so it also sees warnings raised while the views and the
    // engine are being destroyed.
    QmlWarningCollector warnings;
    {
        // Lets QML create a model of its own, as emptyModel below does. That one has no prototypes
        // and no rows.
        qmlRegisterType<ListModel>("com.zt", 1, 0, "ZTListModel");
        // Declared before the proxy and the engine, so it is destroyed after them and no view is
        // left with a model that is gone.
        ListModel model(new Fruit(QString()));
        model.appendRows({ new Fruit("cherry", 3), new Fruit("apple", 1), new Fruit("banana", 2) });
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.setSortRole(Fruit::RankRole);
        // Takes a column, which works because the roles of Fruit are numbered like the columns.
        proxy.sort(Fruit::RankRole);
        // With this the model can make the proxy sort and filter anew without knowing about it.
        connect(&model, &ListModel::invalidateProxies, &proxy, &QSortFilterProxyModel::invalidate);

        QQmlEngine engine;
        // Both names must be known before create(), because the bindings in the document look them
        // up.
        engine.rootContext()->setContextProperty("fruits", &model);
        engine.rootContext()->setContextProperty("sortedFruits", &proxy);
        QQmlComponent component(&engine);
        // texts() reads what the delegates show, so a comparison covers the whole way from item to
        // view. touchRows() fetches items from script, which gives the engine wrappers for them to
        // collect later.
        component.setData(R"(
            import QtQuick 2.15
            import com.zt 1.0
            Item {
                width: 200; height: 400
                property alias plain: plainView
                property alias sorted: sortedView
                property int emptyCount: emptyModel.count()
                property int emptySize: emptyModel.size
                property string selectedName: fruits.selectedObject ? fruits.selectedObject.name : ""
                ZTListModel { id: emptyModel }
                // Without a window nothing polishes the views: they lay out their rows when asked.
                function texts(view) {
                    view.forceLayout();
                    var result = [];
                    for (var i = 0; i < view.count; ++i)
                        result.push(view.itemAtIndex(i).text);
                    return result.join(",");
                }
                function touchRows() {
                    fruits.get(0);
                    fruits.find(2, 1);
                    fruits.findAll(3, 1);
                }
                ListView {
                    id: plainView
                    width: 100; height: 400
                    model: fruits
                    delegate: Text { text: name + ":" + rank }
                }
                ListView {
                    id: sortedView
                    x: 100; width: 100; height: 400
                    model: sortedFruits
                    delegate: Text { text: name }
                }
            })",
            QUrl("qrc:/FruitViews.qml"));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("emptyCount").toInt(), 0);
        QCOMPARE(root->property("emptySize").toInt(), 0);

        // Calls the QML function by name. Its parameter and its result are both passed as
        // QVariant, as QML functions expect.
        auto texts = [&root](char const *view) {
            QVariant result;
            QMetaObject::invokeMethod(
                root.get(), "texts", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, root->property(view)));
            return result.toString();
        };
        QTRY_COMPARE(texts("plain"), QStringLiteral("cherry:3,apple:1,banana:2"));
        QCOMPARE(texts("sorted"), QStringLiteral("apple,banana,cherry"));

        // A row change reaches the plain view; the proxy sorts again when asked.
        static_cast<Fruit *>(model.at(1))->setRank(9);
        QTRY_COMPARE(texts("plain"), QStringLiteral("cherry:3,apple:9,banana:2"));
        model.emitInvalidateProxies();
        QTRY_COMPARE(texts("sorted"), QStringLiteral("banana,cherry,apple"));

        model.appendRow(new Fruit("date", 0));
        model.emitInvalidateProxies();
        // Ranked 0, date comes first, before banana with 2, cherry with 3 and apple with 9.
        QTRY_COMPARE(texts("sorted"), QStringLiteral("date,banana,cherry,apple"));
        QVERIFY(model.moveRow(3, 0));
        QTRY_COMPARE(texts("plain"), QStringLiteral("date:0,cherry:3,apple:9,banana:2"));
        // After the move apple stands in row 2, behind date and cherry.
        QVERIFY(model.removeRow(2));
        QTRY_COMPARE(texts("plain"), QStringLiteral("date:0,cherry:3,banana:2"));
        QTRY_COMPARE(texts("sorted"), QStringLiteral("date,banana,cherry"));

        model.selectIndex(2);
        // Read without polling, because the binding is evaluated again as soon as the model
        // announces the new selection.
        QCOMPARE(root->property("selectedName").toString(), QStringLiteral("banana"));

        // Rows handed to QML stay with the model when the engine collects its garbage.
        QList<QPointer<AbstractListItem>> rows;
        for (int row = 0; row < model.rowCount(); ++row)
            rows.append(model.at(row));
        QMetaObject::invokeMethod(root.get(), "touchRows");
        // QML takes ownership of an object without a parent that a called method returns, and may
        // delete it when collecting, unless it is told that C++ keeps it. The rows must survive
        // the collection and the deferred deletions after it.
        engine.collectGarbage();
        runDeferredDeletes();
        for (QPointer<AbstractListItem> const &row : rows)
            QVERIFY(row);

        model.clear();
        QTRY_COMPARE(texts("plain"), QString());
        QTRY_COMPARE(texts("sorted"), QString());
        // Takes the views down while the engine, the proxy and the model still exist.
        root.reset();
    }
    // Runs what the end of the block has ordered to be deleted, so that warnings from it are
    // counted as well.
    runDeferredDeletes();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

ZT_GUI_TEST_MAIN(TestListModel)

#include "tst_listmodel.moc"
