/*
 * Drives a PagedProxyModel over small source models and checks its row arithmetic, its page rules,
 * the exact order of its signals and what a live GridView shows. The proxy's rows begin at the
 * page's offset and run on to the end of the source, so page 2 of 25 rows at 10 a page has 15
 * rows, not 10. The tests of changes share one path: build the source, set source, page size and
 * page in that order, attach a ProductGrid and then a Notifications recorder, make the change, and
 * compare signals, page and cells. QML warnings are read after the engine is gone.
 */
#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "QmlEvaluate.h"
#include "QmlWarningCollector.h"

#include "Log.h"
#include "LogNode.h"

#include "datamodels/ListModel.h"
#include "datamodels/PagedProxyModel.h"
#include "datamodels/SimpleListItem.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

namespace {

int const ValueRole = SimpleListItem::ValueRole;
// 25 rows at 10 a page give a first page, a middle one and a last one of only 5 rows, so one setup
// covers all three positions.
int const SourceRows = 25;
int const PageSize = 10;

// Pads to two digits, so 3 becomes "p03" and 13 becomes "p13"; the digits name the source row the
// text started in.
QString productName(int number) { return QStringLiteral("p%1").arg(number, 2, 10, QLatin1Char('0')); }

// Rows "p00", "p01", ... of a list model.
std::unique_ptr<ListModel> products(int count = SourceRows)
{
    auto model = std::make_unique<ListModel>(new SimpleListItem);
    QList<AbstractListItem *> items;
    for (int number = 0; number < count; ++number)
        items.append(new SimpleListItem(productName(number)));
    model->appendRows(items);
    return model;
}

// The range is not clamped here; callers pass rows that the model has.
QStringList values(QAbstractItemModel const &model, int first, int count)
{
    QStringList result;
    for (int row = first; row < first + count; ++row)
        result.append(model.data(model.index(row, 0), ValueRole).toString());
    return result;
}

QStringList allValues(QAbstractItemModel const &model) { return values(model, 0, model.rowCount()); }

// Every notification of the proxy, in order, with the rows it names.
class Notifications : public QObject
{
public:
    // Each helper below builds a slot that appends one line of text to names. The connections are
    // direct, so the list keeps the order of emission. The recorder is the context object of every
    // connection, which ends them when it is destroyed. Only the name's pointer is captured, so
    // callers must pass string literals or other text that lives as long as the connection.
    explicit Notifications(PagedProxyModel &proxy)
    {
        using Model = QAbstractItemModel;
        auto const rows = [this](char const *name) {
            return [this, name](QModelIndex const &, int first, int last) {
                names.append(QStringLiteral("%1(%2,%3)").arg(QLatin1String(name)).arg(first).arg(last));
            };
        };
        // The destination is the row before which the moved row lands, counted before it is taken
        // out. Moving row 2 to row 5 is therefore recorded as (2,2,6), while moving row 7 up to
        // row 1 gives (7,7,1).
        auto const moves = [this](char const *name) {
            return [this, name](QModelIndex const &, int first, int last, QModelIndex const &, int destination) {
                names.append(
                    QStringLiteral("%1(%2,%3,%4)").arg(QLatin1String(name)).arg(first).arg(last).arg(destination));
            };
        };
        // Also serves signals that do carry arguments, such as layoutChanged; a slot may take
        // fewer arguments than the signal sends.
        auto const plain = [this](char const *name) { return [this, name] { names.append(QLatin1String(name)); }; };
        auto const number = [this](char const *name) {
            return
                [this, name](int value) { names.append(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(value)); };
        };
        connect(&proxy, &Model::rowsAboutToBeInserted, this, rows("rowsAboutToBeInserted"));
        connect(&proxy, &Model::rowsInserted, this, rows("rowsInserted"));
        connect(&proxy, &Model::rowsAboutToBeRemoved, this, rows("rowsAboutToBeRemoved"));
        connect(&proxy, &Model::rowsRemoved, this, rows("rowsRemoved"));
        connect(&proxy, &Model::rowsAboutToBeMoved, this, moves("rowsAboutToBeMoved"));
        connect(&proxy, &Model::rowsMoved, this, moves("rowsMoved"));
        connect(&proxy, &Model::dataChanged, this, [this](QModelIndex const &topLeft, QModelIndex const &bottomRight) {
            names.append(QStringLiteral("dataChanged(%1,%2)").arg(topLeft.row()).arg(bottomRight.row()));
        });
        // The orientation is recorded as its number, 2 for Qt::Vertical, so
        // "headerDataChanged(2,0,0)" is a vertical change of section 0.
        connect(&proxy, &Model::headerDataChanged, this, [this](Qt::Orientation orientation, int first, int last) {
            names.append(QStringLiteral("headerDataChanged(%1,%2,%3)").arg(orientation).arg(first).arg(last));
        });
        connect(&proxy, &Model::layoutAboutToBeChanged, this, plain("layoutAboutToBeChanged"));
        connect(&proxy, &Model::layoutChanged, this, plain("layoutChanged"));
        connect(&proxy, &Model::modelAboutToBeReset, this, plain("modelAboutToBeReset"));
        connect(&proxy, &Model::modelReset, this, plain("modelReset"));
        connect(&proxy, &PagedProxyModel::itemsPerPageChanged, this, number("itemsPerPageChanged"));
        connect(&proxy, &PagedProxyModel::pagesCountChanged, this, plain("pagesCountChanged"));
        connect(&proxy, &PagedProxyModel::pageChanged, this, number("pageChanged"));
        connect(&proxy, &PagedProxyModel::offsetChanged, this, plain("offsetChanged"));
    }

    QStringList names;
};

// The technician's product grid: five columns and two rows of cells over the proxy, in an offscreen engine.
class ProductGrid
{
public:
    explicit ProductGrid(PagedProxyModel *proxy)
    {
        // Has to come before create(), which evaluates the binding of the grid's model to this
        // name.
        m_engine.rootContext()->setContextProperty(QStringLiteral("pagedModel"), proxy);
        QQmlComponent component(&m_engine);
        // 200 / 40 gives five columns and 40 / 20 two rows, exactly the 10 cells of a page. With
        // no cache buffer and no flicking, the view stays at the top and makes no delegates for
        // the proxy's rows beyond those cells. A change of PageSize needs a change of these sizes.
        component.setData(R"(
            import QtQuick 2.15
            GridView {
                width: 200; height: 40
                cellWidth: 40; cellHeight: 20
                cacheBuffer: 0
                interactive: false
                model: pagedModel
                delegate: Text { width: 40; height: 20; text: value }
                // Drops what the page handed out, for the engine to collect.
                function touch(row) { return pagedModel.get(row) !== null; }
            })",
            QUrl(QStringLiteral("qrc:/ProductGrid.qml")));
        // The caller owns what create() returns. On a QML error the root stays null and the reason
        // is logged; the tests check root() first, since count() dereferences it.
        m_root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!m_root)
            qWarning("%s", qPrintable(component.errorString()));
    }

    QQmlEngine &engine() { return m_engine; }
    QQuickItem *root() const { return m_root.get(); }

    // The texts of the first cells; empty for a cell without a delegate.
    QStringList texts(int cells) const
    {
        // The grid sits in no window, so no frame comes along to carry out its pending layout.
        // Without this call the cells could still be those from before the change.
        QMetaObject::invokeMethod(m_root.get(), "forceLayout");
        QStringList result;
        for (int cell = 0; cell < cells; ++cell) {
            // Starts as null, so a call that does not go through reads as an empty cell.
            QQuickItem *item = nullptr;
            QMetaObject::invokeMethod(m_root.get(), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, cell));
            result.append(item ? item->property("text").toString() : QString());
        }
        return result;
    }

    // What the cells must show: the source's rows from the page's first row, no delegate past the rows.
    static QStringList expected(PagedProxyModel const &proxy)
    {
        // Takes only the row count and the offset from the proxy and reads the texts straight from
        // the source, so an error in the proxy's data mapping shows up as a difference. On page 3
        // of 25 rows the offset is 20 and the row count 5: cells 0 to 4 expect rows 20 to 24, and
        // cells 5 to 9 expect empty texts.
        QStringList result;
        for (int cell = 0; cell < PageSize; ++cell) {
            result.append(cell < proxy.rowCount()
                    ? proxy.sourceModel()
                          ->data(proxy.sourceModel()->index(proxy.offset() + cell, 0), ValueRole)
                          .toString()
                    : QString());
        }
        return result;
    }

    // The number of rows as the view has tracked it through the proxy's signals. It drifts from
    // rowCount() if an insertion, removal or reset is announced wrongly.
    int count() const { return m_root->property("count").toInt(); }

private:
    // Declared before the root, so it is destroyed after it: the grid must go while its engine is
    // still alive.
    QQmlEngine m_engine;
    std::unique_ptr<QQuickItem> m_root;
};

// Objects given to deleteLater() wait for an event loop that a test function does not return to.
// Sending these events by hand makes such deletions, and any warnings they cause, happen inside
// the running test.
void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

// The paged proxy over a list model, as the technician's product grid shows it.
class TestPagedProxyModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void paging_data();
    void paging();
    void pageChanges_data();
    void pageChanges();
    void mapping();
    void withoutSource();
    void sourceChanges_data();
    void sourceChanges();
    void ownMoves_data();
    void ownMoves();
    void sourceReplaced();
    void otherSourceModel();
};

void TestPagedProxyModel::initTestCase() { LogNode::instance(); }

void TestPagedProxyModel::paging_data()
{
    QTest::addColumn<int>("sourceRows"); // -1: no source
    QTest::addColumn<int>("itemsPerPage");
    QTest::addColumn<int>("page");
    // Rows then removed from the end of the source.
    QTest::addColumn<int>("removed");
    // From here on the columns hold expected results, read by name through QTEST; the ones before
    // are the setup.
    QTest::addColumn<int>("pagesCount");
    QTest::addColumn<int>("pageAfter");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("itemsPerPageAfter");

    // The pages are the rows divided by the page size, rounded up: 25 / 10 gives 3. The row count
    // is the source's rows less the offset, so pages 1, 2 and 3 have 25, 15 and 5 rows.
    QTest::newRow("25 rows, 10 a page, page 1") << 25 << 10 << 1 << 0 << 3 << 1 << 25 << 0 << 10;
    QTest::newRow("25 rows, 10 a page, page 2") << 25 << 10 << 2 << 0 << 3 << 2 << 15 << 10 << 10;
    QTest::newRow("25 rows, 10 a page, last page") << 25 << 10 << 3 << 0 << 3 << 3 << 5 << 20 << 10;
    // The page is checked against a range of 1 to 3 here, and a refused page leaves the current
    // one in place instead of being clamped to the nearest.
    QTest::newRow("page past the last ignored") << 25 << 10 << 4 << 0 << 3 << 1 << 25 << 0 << 10;
    QTest::newRow("page 0 ignored") << 25 << 10 << 0 << 0 << 3 << 1 << 25 << 0 << 10;
    QTest::newRow("negative page ignored") << 25 << 10 << -2 << 0 << 3 << 1 << 25 << 0 << 10;
    // An exact division must not add an empty page: 20 / 10 is 2, and page 2 still has its 10
    // rows.
    QTest::newRow("full last page") << 20 << 10 << 2 << 0 << 2 << 2 << 10 << 10 << 10;
    QTest::newRow("fewer rows than a page") << 5 << 10 << 1 << 0 << 1 << 1 << 5 << 0 << 10;
    // With no rows there are no pages, yet the current page stays 1 and the offset 0.
    QTest::newRow("empty source") << 0 << 10 << 1 << 0 << 0 << 1 << 0 << 0 << 10;
    // Size 0 turns paging off: a single page with offset 0 that holds every row.
    QTest::newRow("page size 0: one page") << 25 << 0 << 1 << 0 << 1 << 1 << 25 << 0 << 0;
    QTest::newRow("page size 0, page 2 ignored") << 25 << 0 << 2 << 0 << 1 << 1 << 25 << 0 << 0;
    // The request for -1 is resolved when it is set, so the getter answers 7 and not -1.
    QTest::newRow("page size -1 takes the source's rows") << 7 << -1 << 1 << 0 << 1 << 1 << 7 << 0 << 7;
    // Here -1 resolves to 0, which then counts as paging turned off. That is why an empty source
    // has one page in this row but none at a page size of 10.
    QTest::newRow("page size -1 over an empty source") << 0 << -1 << 1 << 0 << 1 << 1 << 0 << 0 << 0;
    QTest::newRow("no source") << -1 << 10 << 1 << 0 << 0 << 1 << 0 << 0 << 10;
    // Without a source the page count is 0 whatever the size, even though -1 again resolves to 0.
    QTest::newRow("no source, page size -1") << -1 << -1 << 1 << 0 << 0 << 1 << 0 << 0 << 0;
    // Removals leave the page where it was.
    QTest::newRow("page beyond the pages after removals") << 25 << 10 << 3 << 10 << 2 << 3 << 10 << 20 << 10;
    // The page stays 3 and the offset 20 although only 5 rows are left. Rows less offset would be
    // negative here, so the expected count follows the rows that remain: 5 in this row, and 10 in
    // the one above, where 15 remain.
    QTest::newRow("fewer rows than a page after removals") << 25 << 10 << 3 << 20 << 1 << 3 << 5 << 20 << 10;
}

void TestPagedProxyModel::paging()
{
    QFETCH(int, sourceRows);
    QFETCH(int, itemsPerPage);
    QFETCH(int, page);
    QFETCH(int, removed);

    // A null source stands for the proxy without a model. The rows of the table that use it remove
    // nothing, so the pointer is not dereferenced below.
    std::unique_ptr<ListModel> source = sourceRows >= 0 ? products(sourceRows) : nullptr;
    PagedProxyModel proxy;
    // The order matters: a page is accepted only if it lies within the page count, which needs the
    // source and the page size, and a size of -1 is resolved from the source's rows.
    proxy.setSourceModel(source.get());
    proxy.setItemsPerPage(itemsPerPage);
    proxy.setPage(page);
    if (removed > 0)
        QVERIFY(source->removeRows(sourceRows - removed, removed));

    QTEST(proxy.pagesCount(), "pagesCount");
    QTEST(proxy.page(), "pageAfter");
    QTEST(proxy.rowCount(), "rowCount");
    QTEST(proxy.offset(), "offset");
    QTEST(proxy.itemsPerPage(), "itemsPerPageAfter");
    // The proxy reports no columns, yet index(row, 0) gives indexes that work, as mapping() relies
    // on.
    QCOMPARE(proxy.columnCount(), 0);
    QCOMPARE(proxy.property("pagesCount").toInt(), proxy.pagesCount());
    QCOMPARE(proxy.property("offset").toInt(), proxy.offset());

    // The source goes while the proxy still exists, so the proxy's reaction to losing it,
    // including deletions put off until later, is run through in every row that has a source.
    source.reset();
    runDeferredDeletes();
}

void TestPagedProxyModel::pageChanges_data()
{
    QTest::addColumn<int>("startPage");
    // "page N", "next", "previous" or "size N".
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("notifications");
    QTest::addColumn<int>("pageAfter");

    // A page change is announced as a layout change, with the page and then the offset reported
    // between its two signals. Changing this order changes what a listener can read at each step.
    QStringList const toPage2 { "layoutAboutToBeChanged", "pageChanged(2)", "offsetChanged", "layoutChanged" };
    QStringList const toPage1 { "layoutAboutToBeChanged", "pageChanged(1)", "offsetChanged", "layoutChanged" };
    QTest::newRow("page 2") << 1 << "page 2" << toPage2 << 2;
    QTest::newRow("same page") << 2 << "page 2" << QStringList() << 2;
    QTest::newRow("page past the last") << 2 << "page 4" << QStringList() << 2;
    QTest::newRow("next") << 1 << "next" << toPage2 << 2;
    QTest::newRow("next on the last page") << 3 << "next" << QStringList() << 3;
    QTest::newRow("previous") << 2 << "previous" << toPage1 << 1;
    QTest::newRow("previous on the first page") << 1 << "previous" << QStringList() << 1;
    // A new size also leads back to page 1, and that step brings its own complete layout pair
    // nested in the outer one. offsetChanged therefore appears twice.
    QTest::newRow("page size from page 2")
        << 2 << "size 5"
        << QStringList { "layoutAboutToBeChanged", "itemsPerPageChanged(5)", "pagesCountChanged", "offsetChanged" }
            + toPage1 + QStringList { "layoutChanged" }
        << 1;
    // Already on page 1, so there is no nested page change. offsetChanged is still emitted
    // although the offset stays 0.
    QTest::newRow("page size on page 1") << 1 << "size 4"
                                         << QStringList { "layoutAboutToBeChanged", "itemsPerPageChanged(4)",
                                                "pagesCountChanged", "offsetChanged", "layoutChanged" }
                                         << 1;
    QTest::newRow("same page size") << 2 << "size 10" << QStringList() << 2;
    // The signal carries the resolved size, 25, rather than the -1 that was asked for.
    QTest::newRow("page size -1: every row")
        << 3 << "size -1"
        << QStringList { "layoutAboutToBeChanged", "itemsPerPageChanged(25)", "pagesCountChanged", "offsetChanged" }
            + toPage1 + QStringList { "layoutChanged" }
        << 1;
}

void TestPagedProxyModel::pageChanges()
{
    QFETCH(int, startPage);
    QFETCH(QString, change);
    QFETCH(int, pageAfter);

    QmlWarningCollector warnings;
    {
        std::unique_ptr<ListModel> source = products();
        PagedProxyModel proxy;
        proxy.setSourceModel(source.get());
        proxy.setItemsPerPage(PageSize);
        proxy.setPage(startPage);
        // A page out of range is ignored without an error, so this confirms that the row's
        // starting point was really reached.
        QCOMPARE(proxy.page(), startPage);
        ProductGrid grid(&proxy);
        QVERIFY(grid.root());
        // Retries while events are processed, because delegates may appear only after the call
        // that caused them.
        QTRY_COMPARE(grid.texts(PageSize), ProductGrid::expected(proxy));

        // Attached only now, so that the signals of the setup above are not recorded.
        Notifications notifications(proxy);
        QStringList const words = change.split(QLatin1Char(' '));
        // Properties and methods are reached by name, as QML does, which also checks that they are
        // exposed to the meta-object system.
        if (words.first() == QLatin1String("page"))
            proxy.setProperty("page", words.last().toInt());
        else if (words.first() == QLatin1String("size"))
            proxy.setProperty("itemsPerPage", words.last().toInt());
        else if (words.first() == QLatin1String("next"))
            QMetaObject::invokeMethod(&proxy, "incrementPage");
        else
            QMetaObject::invokeMethod(&proxy, "decrementPage");

        // Compared without processing events first: the signals must have been emitted during the
        // call itself.
        QTEST(notifications.names, "notifications");
        QCOMPARE(proxy.page(), pageAfter);
        QCOMPARE(grid.count(), proxy.rowCount());
        QTRY_COMPARE(grid.texts(PageSize), ProductGrid::expected(proxy));
    }
    // Runs before the warnings are read, so that those caused by late deletions count as well.
    runDeferredDeletes();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestPagedProxyModel::mapping()
{
    QmlWarningCollector warnings;
    {
        std::unique_ptr<ListModel> source = products();
        PagedProxyModel proxy;
        proxy.setSourceModel(source.get());
        proxy.setItemsPerPage(PageSize);
        // Page 2 has offset 10, so throughout this test proxy row n stands for source row n + 10.
        proxy.setPage(2);

        QCOMPARE(proxy.roleNames(), source->roleNames());
        QVERIFY(!proxy.parent(proxy.index(3, 0)).isValid());
        QModelIndex const third = proxy.index(3, 0);
        QCOMPARE(third.model(), &proxy);
        // An index of the proxy carries the source row's item as its internal pointer, not a
        // pointer of the proxy's own.
        QCOMPARE(third.internalPointer(), static_cast<void *>(source->at(13)));
        QCOMPARE(proxy.mapToSource(third), source->index(13));
        QCOMPARE(proxy.indexToSource(3), 13);
        // The bounds are those of the source: 14 + 10 is its last row, 24, while 15 + 10 is one
        // past the end. -11 is used below because the offset brings it to -1, just before the
        // first row.
        QCOMPARE(proxy.indexToSource(14), 24);
        QCOMPARE(proxy.indexToSource(15), -1);
        QCOMPARE(proxy.indexToSource(-11), -1);
        QCOMPARE(proxy.data(third, ValueRole).toString(), QStringLiteral("p13"));
        QCOMPARE(proxy.data(3, ValueRole).toString(), QStringLiteral("p13"));
        QVERIFY(!proxy.data(15, ValueRole).isValid());
        QVERIFY(!proxy.mapToSource(QModelIndex()).isValid());

        // Source rows before the page map to no row of this one, those after it shifted by the offset.
        QModelIndex const fromSource = proxy.mapFromSource(source->index(15));
        QCOMPARE(fromSource.row(), 5);
        QCOMPARE(fromSource.column(), 0);
        QCOMPARE(fromSource.model(), &proxy);
        QCOMPARE(fromSource.internalPointer(), static_cast<void *>(source->at(15)));
        QVERIFY(!proxy.mapFromSource(source->index(4)).isValid());
        // Row 12 lies outside the ten cells shown, yet it is a valid row of the proxy because its
        // rows go on to the end of the source.
        QCOMPARE(proxy.mapFromSource(source->index(22)).row(), 12);
        QVERIFY(!proxy.mapFromSource(QModelIndex()).isValid());

        QCOMPARE(proxy.get(3), source->at(13));
        QCOMPARE(proxy.get(14), source->at(24));
        QCOMPARE(proxy.get(15), nullptr);
        QCOMPARE(proxy.get(-11), nullptr);

        // Writes go to the source row, and come back as a change of this model's row.
        Notifications notifications(proxy);
        QVERIFY(proxy.setData(4, QStringLiteral("changed"), ValueRole));
        QCOMPARE(source->data(source->index(14), ValueRole).toString(), QStringLiteral("changed"));
        // Exactly one signal, in the proxy's numbering: source row 14 less the offset of 10. A
        // second entry would mean that the write is announced twice.
        QCOMPARE(notifications.names, QStringList { "dataChanged(4,4)" });
        QVERIFY(!proxy.setData(20, QStringLiteral("nowhere"), ValueRole));

        // The same from QML, whose engine never takes the handed-out items.
        ProductGrid grid(&proxy);
        QVERIFY(grid.root());
        QQmlContext *context = grid.engine().rootContext();
        QCOMPARE(evaluateQml(context, "pagedModel.indexToSource(3)").toInt(), 13);
        // 257 is the value role written out, as the C++ constant is not visible in the QML
        // context.
        QCOMPARE(evaluateQml(context, "pagedModel.data(3, 257)").toString(), QStringLiteral("p13"));
        QCOMPARE(evaluateQml(context, "pagedModel.get(3).value").toString(), QStringLiteral("p13"));
        QCOMPARE(evaluateQml(context, "pagedModel.get(20)").value<QObject *>(), nullptr);
        QVERIFY(evaluateQml(context, "pagedModel.setData(5, 'from qml', 257)").toBool());
        QCOMPARE(source->data(source->index(15), ValueRole).toString(), QStringLiteral("from qml"));
        QTRY_COMPARE(grid.texts(PageSize), ProductGrid::expected(proxy));

        // A QPointer turns null when its object is deleted, which makes it possible to ask
        // afterwards whether the engine destroyed an item.
        QList<QPointer<AbstractListItem>> handedOut;
        for (int row = 0; row < PageSize; ++row) {
            handedOut.append(source->at(10 + row));
            QVariant touched;
            // An object without a parent that an invokable method returns to QML normally becomes
            // the engine's to delete. touch() drops its reference at once, so the collection below
            // would be free to delete such an item. The engine does so through deleteLater(),
            // hence the deferred deletes before the check.
            QMetaObject::invokeMethod(grid.root(), "touch", Q_RETURN_ARG(QVariant, touched), Q_ARG(QVariant, row));
            QVERIFY(touched.toBool());
        }
        grid.engine().collectGarbage();
        runDeferredDeletes();
        for (QPointer<AbstractListItem> const &item : handedOut)
            QVERIFY(item);
    }
    runDeferredDeletes();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestPagedProxyModel::withoutSource()
{
    PagedProxyModel proxy;
    proxy.setItemsPerPage(PageSize);
    QCOMPARE(proxy.rowCount(), 0);
    QCOMPARE(proxy.pagesCount(), 0);
    QVERIFY(proxy.roleNames().isEmpty());
    QVERIFY(!proxy.mapToSource(proxy.index(0, 0)).isValid());
    QCOMPARE(proxy.indexToSource(0), -1);
    QVERIFY(!proxy.data(0, ValueRole).isValid());
    QCOMPARE(proxy.get(0), nullptr);
    // Both ways of counting rows, by page and by source, have to refuse when there is nothing to
    // move.
    QVERIFY(!proxy.moveRow(0, 1));
    QVERIFY(!proxy.moveRow(0, 1, false));
    // With no pages, neither call may move the proxy away from page 1.
    proxy.setPage(1);
    proxy.incrementPage();
    QCOMPARE(proxy.page(), 1);
}

void TestPagedProxyModel::sourceChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("notifications");
    QTest::addColumn<int>("pageAfter");

    // On page 2 of 10 rows each, over 25 rows.
    QTest::newRow("rows inserted at 12 and 13")
        << "insert"
        << QStringList { "rowsAboutToBeInserted(2,2)", "rowsInserted(2,2)", "pagesCountChanged",
               "rowsAboutToBeInserted(3,3)", "rowsInserted(3,3)", "pagesCountChanged" }
        << 2;
    // Rows before the page have no row here.
    QTest::newRow("row inserted before the page")
        << "insert 3" << QStringList { "layoutAboutToBeChanged", "layoutChanged", "pagesCountChanged" } << 2;
    // Every row of the page now shows the text of the row after it, which no single removal in the
    // proxy's numbering describes. The change is therefore announced as a new layout, and rows
    // inserted before the page are treated alike.
    QTest::newRow("row removed before the page")
        << "remove 3 1" << QStringList { "layoutAboutToBeChanged", "layoutChanged", "pagesCountChanged" } << 2;
    // Source rows 8 to 11 go: two before the page and two on it. No partial removal is announced
    // for rows 10 and 11; the whole change is one new layout.
    QTest::newRow("rows removed across the page's start")
        << "remove 8 4" << QStringList { "layoutAboutToBeChanged", "layoutChanged", "pagesCountChanged" } << 2;
    // Source rows 25 and 26 become 15 and 16 after the offset of 10. pagesCountChanged follows
    // although 27 rows still make 3 pages: it is tied to the change of rows, not to a new number.
    QTest::newRow("rows appended") << "append"
                                   << QStringList { "rowsAboutToBeInserted(15,16)", "rowsInserted(15,16)",
                                          "pagesCountChanged" }
                                   << 2;
    QTest::newRow("row 15 removed") << "remove"
                                    << QStringList { "rowsAboutToBeRemoved(5,5)", "rowsRemoved(5,5)",
                                           "pagesCountChanged" }
                                    << 2;
    // These rows belong to page 3 but are rows 10 to 14 of the proxy on page 2, so their removal
    // has to be announced here too.
    QTest::newRow("last page removed") << "remove last"
                                       << QStringList { "rowsAboutToBeRemoved(10,14)", "rowsRemoved(10,14)",
                                              "pagesCountChanged" }
                                       << 2;
    QTest::newRow("data of row 14") << "data" << QStringList { "dataChanged(4,4)" } << 2;
    // The source reports vertical sections 14 to 15; the proxy passes on the orientation but names
    // section 0 only.
    QTest::newRow("header data") << "header" << QStringList { "headerDataChanged(2,0,0)" } << 2;
    // The return to page 1 takes place between the two reset signals, with its usual layout pair.
    // The page count is reported only after the reset has ended.
    QTest::newRow("reset") << "reset"
                           << QStringList { "modelAboutToBeReset", "layoutAboutToBeChanged", "pageChanged(1)",
                                  "offsetChanged", "layoutChanged", "modelReset", "pagesCountChanged" }
                           << 1;
    QTest::newRow("invalidateProxies") << "invalidate" << QStringList { "layoutAboutToBeChanged", "layoutChanged" }
                                       << 2;
    // A move started by the source is wrapped in a layout pair when both ends lie on the page.
    // Moves made through the proxy, in ownMoves_data(), have no such wrapping.
    QTest::newRow("the source moves a row inside the page")
        << "move 12 15"
        << QStringList { "layoutAboutToBeChanged", "rowsAboutToBeMoved(2,2,6)", "rowsMoved(2,2,6)", "layoutChanged" }
        << 2;
    // Moving up, the destination is the target row itself: source row 10 is proxy row 0.
    QTest::newRow("the source moves a row up inside the page")
        << "move 18 10"
        << QStringList { "layoutAboutToBeChanged", "rowsAboutToBeMoved(8,8,0)", "rowsMoved(8,8,0)", "layoutChanged" }
        << 2;
    // With one end before the page there is no pair of proxy rows to name, so only a layout change
    // is announced, in either direction.
    QTest::newRow("the source moves a row from an earlier page")
        << "move 3 14" << QStringList { "layoutAboutToBeChanged", "layoutChanged" } << 2;
    QTest::newRow("the source moves a row to an earlier page")
        << "move 14 3" << QStringList { "layoutAboutToBeChanged", "layoutChanged" } << 2;
}

void TestPagedProxyModel::sourceChanges()
{
    QFETCH(QString, change);
    QFETCH(int, pageAfter);

    QmlWarningCollector warnings;
    {
        std::unique_ptr<ListModel> source = products();
        PagedProxyModel proxy;
        proxy.setSourceModel(source.get());
        proxy.setItemsPerPage(PageSize);
        proxy.setPage(2);
        ProductGrid grid(&proxy);
        QVERIFY(grid.root());
        QTRY_COMPARE(grid.texts(PageSize), ProductGrid::expected(proxy));

        Notifications notifications(proxy);
        QStringList const words = change.split(QLatin1Char(' '));
        QString const &kind = words.first();
        // Compares the whole text, not just its first word, and must come before the general
        // branch: "insert" alone has no row number for words.at(1) to read. "remove" and "remove
        // last" are placed before the general removal for the same reason.
        if (change == QLatin1String("insert")) {
            source->insertRow(12, new SimpleListItem(QStringLiteral("new12")));
            source->insertRow(13, new SimpleListItem(QStringLiteral("new13")));
        } else if (kind == QLatin1String("insert")) {
            source->insertRow(words.at(1).toInt(), new SimpleListItem(QStringLiteral("new")));
        } else if (kind == QLatin1String("append")) {
            source->appendRows(
                { new SimpleListItem(QStringLiteral("new25")), new SimpleListItem(QStringLiteral("new26")) });
        } else if (change == QLatin1String("remove")) {
            QVERIFY(source->removeRow(15));
        } else if (change == QLatin1String("remove last")) {
            QVERIFY(source->removeRows(20, 5));
        } else if (kind == QLatin1String("remove")) {
            QVERIFY(source->removeRows(words.at(1).toInt(), words.at(2).toInt()));
        } else if (kind == QLatin1String("data")) {
            QVERIFY(source->setData(source->index(14), QStringLiteral("changed"), ValueRole));
        } else if (kind == QLatin1String("header")) {
            // Emits the source's signal directly, since only the forwarding is under test and no
            // header has to change.
            emit source->headerDataChanged(Qt::Vertical, 14, 15);
        } else if (kind == QLatin1String("reset")) {
            // A row is put in after the clearing, so the test also shows that insertions are
            // followed again after a reset.
            source->clear();
            source->appendRows({ new SimpleListItem(QStringLiteral("only")) });
        } else if (kind == QLatin1String("invalidate")) {
            source->emitInvalidateProxies();
        } else {
            QVERIFY(source->moveRow(words.at(1).toInt(), words.at(2).toInt()));
        }

        // Holds what was recorded, in spite of its name, and is the side that QTEST compares with
        // the column. For a reset, the three signals of the later insertion are taken off the end
        // first, last one first.
        QStringList expected = notifications.names;
        if (kind == QLatin1String("reset")) {
            // The rows put in after the reset.
            QCOMPARE(expected.takeLast(), QStringLiteral("pagesCountChanged"));
            QCOMPARE(expected.takeLast(), QStringLiteral("rowsInserted(0,0)"));
            QCOMPARE(expected.takeLast(), QStringLiteral("rowsAboutToBeInserted(0,0)"));
        }
        QTEST(expected, "notifications");
        QCOMPARE(proxy.page(), pageAfter);
        QCOMPARE(grid.count(), proxy.rowCount());
        QTRY_COMPARE(grid.texts(PageSize), ProductGrid::expected(proxy));
    }
    runDeferredDeletes();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestPagedProxyModel::ownMoves_data()
{
    QTest::addColumn<int>("startPage");
    // "move" (rows of the page), "source" (rows of the source), "next" or "previous" (with the first row only).
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("answer");
    // The source's move, -1 for none.
    QTest::addColumn<int>("sourceFrom");
    QTest::addColumn<int>("sourceTo");
    QTest::addColumn<QStringList>("notifications");
    QTest::addColumn<int>("pageAfter");
    QTest::addColumn<QString>("warning");

    // Building blocks for the rows below; a move to another page is its own signals followed by
    // one of the page changes.
    QStringList const toPage2 { "layoutAboutToBeChanged", "pageChanged(2)", "offsetChanged", "layoutChanged" };
    QStringList const toPage3 { "layoutAboutToBeChanged", "pageChanged(3)", "offsetChanged", "layoutChanged" };
    QStringList const layout { "layoutAboutToBeChanged", "layoutChanged" };
    QString const none;

    QTest::newRow("down inside page 1") << 1 << "move" << 2 << 5 << true << 2 << 5
                                        << QStringList { "rowsAboutToBeMoved(2,2,6)", "rowsMoved(2,2,6)" } << 1 << none;
    // On page 2 the offset of 10 turns rows 7 and 1 into source rows 17 and 11, while the signals
    // keep the proxy's numbering.
    QTest::newRow("up inside page 2") << 2 << "move" << 7 << 1 << true << 17 << 11
                                      << QStringList { "rowsAboutToBeMoved(7,7,1)", "rowsMoved(7,7,1)" } << 2 << none;
    // The last page has 5 rows, so a move to its end names destination 5, one past the last row.
    QTest::newRow("to the last row of the last page")
        << 3 << "move" << 0 << 4 << true << 20 << 24 << QStringList { "rowsAboutToBeMoved(0,0,5)", "rowsMoved(0,0,5)" }
        << 3 << none;
    // Counts as success, but neither the source nor any listener hears of it.
    QTest::newRow("same row") << 2 << "move" << 3 << 3 << true << -1 << -1 << QStringList() << 2 << none;
    // Row 5 of page 3 would be source row 25, one past the end, so the move is refused before
    // anything is announced.
    QTest::newRow("past the source") << 3 << "move" << 4 << 5 << false << -1 << -1 << QStringList() << 3 << none;
    QTest::newRow("from before the rows") << 1 << "move" << -1 << 2 << false << -1 << -1 << QStringList() << 1 << none;
    QTest::newRow("to before the rows") << 1 << "move" << 2 << -1 << false << -1 << -1 << QStringList() << 1 << none;
    QTest::newRow("source rows: from past the source")
        << 1 << "source" << 25 << 2 << false << -1 << -1 << QStringList() << 1 << none;
    // Row 12 is on page 2 for the user but still a row of the proxy on page 1, so this is an
    // ordinary row move and the page does not change.
    QTest::newRow("source rows: to a later page")
        << 1 << "source" << 2 << 12 << true << 2 << 12
        << QStringList { "rowsAboutToBeMoved(2,2,13)", "rowsMoved(2,2,13)" } << 1 << none;
    // Source row 3 lies before the offset of 10 and has no proxy row, so only the layout pair can
    // report the move.
    QTest::newRow("source rows: to an earlier page")
        << 2 << "source" << 15 << 3 << true << 15 << 3 << layout << 2 << none;
    QTest::newRow("source rows: from an earlier page")
        << 2 << "source" << 3 << 15 << true << 3 << 15 << layout << 2 << none;
    // Row 4 of page 2 is source row 14, and page 3 starts at source row 20. Seen from page 2 that
    // start is row 10, hence destination 11. The move is announced in full before the page
    // changes, so its row numbers still refer to the old offset.
    QTest::newRow("next page") << 2 << "next" << 4 << 0 << true << 14 << 20
                               << QStringList { "rowsAboutToBeMoved(4,4,11)", "rowsMoved(4,4,11)" } + toPage3 << 3
                               << none;
    QTest::newRow("next page from the first")
        << 1 << "next" << 0 << 0 << true << 0 << 10
        << QStringList { "rowsAboutToBeMoved(0,0,11)", "rowsMoved(0,0,11)" } + toPage2 << 2 << none;
    // Source row 24 goes to row 10, the start of page 2. That lies before the offset of 20, so a
    // layout pair takes the place of the row move.
    QTest::newRow("previous page") << 3 << "previous" << 4 << 0 << true << 24 << 10 << layout + toPage2 << 2 << none;
    QTest::newRow("next page of a row past the source")
        << 2 << "next" << 15 << 0 << false << -1 << -1 << QStringList() << 2 << none;
    // Refused with a warning and without signals. The text is compared in full, function signature
    // included, so renaming the method changes this row.
    QTest::newRow("next page refused on the last")
        << 3 << "next" << 1 << 0 << false << -1 << -1 << QStringList() << 3
        << "bool PagedProxyModel::moveRowToNextPage(int) currently on last page, can't proceed the move !";
    QTest::newRow("previous page refused on the first")
        << 1 << "previous" << 1 << 0 << false << -1 << -1 << QStringList() << 1
        << "bool PagedProxyModel::moveRowToPrevPage(int) currently first page, can't proceed the move !";
}

void TestPagedProxyModel::ownMoves()
{
    QFETCH(int, startPage);
    QFETCH(QString, kind);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, sourceFrom);
    QFETCH(int, sourceTo);
    QFETCH(int, pageAfter);
    QFETCH(QString, warning);

    QmlWarningCollector warnings;
    {
        std::unique_ptr<ListModel> source = products();
        // A copy of the texts before the move. The same move is later repeated on this plain list,
        // which gives the expected order without using the models.
        QStringList order = allValues(*source);
        PagedProxyModel proxy;
        proxy.setSourceModel(source.get());
        proxy.setItemsPerPage(PageSize);
        proxy.setPage(startPage);
        ProductGrid grid(&proxy);
        QVERIFY(grid.root());
        QTRY_COMPARE(grid.texts(PageSize), ProductGrid::expected(proxy));

        Notifications notifications(proxy);
        // Starts listening only now, so it holds just the lines that the move itself logs.
        LogLineCatcher log;
        bool answer = false;
        // Called by name with two arguments, so the third keeps its default and the rows count
        // from the page's start. The branch below passes false, which makes them rows of the
        // source.
        if (kind == QLatin1String("move"))
            QMetaObject::invokeMethod(&proxy, "moveRow", Q_RETURN_ARG(bool, answer), Q_ARG(int, from), Q_ARG(int, to));
        else if (kind == QLatin1String("source"))
            answer = proxy.moveRow(from, to, false);
        else if (kind == QLatin1String("next"))
            answer = proxy.moveRowToNextPage(from);
        else
            answer = proxy.moveRowToPrevPage(from);

        QTEST(answer, "answer");
        // -1 marks a row whose move must not reach the source; the order then has to be unchanged.
        if (sourceFrom >= 0)
            order.move(sourceFrom, sourceTo);
        QCOMPARE(allValues(*source), order);
        QTEST(notifications.names, "notifications");
        QCOMPARE(proxy.page(), pageAfter);
        QStringList const expectedWarnings = warning.isEmpty() ? QStringList() : QStringList { warning };
        QCOMPARE(trimmedMessages(log, LogLevel::Warning), expectedWarnings);
        // Applies to lines of every level, not only to the warnings compared above.
        for (LogLineCatcher::Line const &line : qAsConst(log.lines))
            QVERIFY(line.modules.contains(Log::Datamodel));

        // The cells show the source's rows of the page, each once.
        QCOMPARE(grid.count(), proxy.rowCount());
        QTRY_COMPARE(grid.texts(PageSize), ProductGrid::expected(proxy));
    }
    runDeferredDeletes();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestPagedProxyModel::sourceReplaced()
{
    QmlWarningCollector warnings;
    {
        std::unique_ptr<ListModel> first = products();
        auto second = std::make_unique<ListModel>(new SimpleListItem);
        // 12 rows make two pages, so page 2 still exists after the exchange.
        for (int number = 0; number < 12; ++number)
            second->appendRow(new SimpleListItem(QStringLiteral("q%1").arg(number)));
        PagedProxyModel proxy;
        proxy.setSourceModel(first.get());
        proxy.setItemsPerPage(PageSize);
        proxy.setPage(2);
        ProductGrid grid(&proxy);
        QVERIFY(grid.root());
        QTRY_COMPARE(grid.texts(PageSize), ProductGrid::expected(proxy));

        Notifications notifications(proxy);
        proxy.setSourceModel(second.get());
        // Exchanging the source is one reset and keeps page 2, unlike a reset of the source
        // itself, which leads back to page 1.
        QCOMPARE(notifications.names, (QStringList { "modelAboutToBeReset", "modelReset", "pagesCountChanged" }));
        QCOMPARE(proxy.pagesCount(), 2);
        QCOMPARE(proxy.page(), 2);
        QCOMPARE(proxy.roleNames(), second->roleNames());
        QTRY_COMPARE(grid.texts(PageSize), ProductGrid::expected(proxy));

        // The previous source is no longer followed.
        notifications.names.clear();
        // Each of these four changes would add at least one entry if a connection to the first
        // source were left.
        first->appendRows({ new SimpleListItem(QStringLiteral("late")) });
        first->emitInvalidateProxies();
        QVERIFY(first->moveRow(0, 1));
        first->clear();
        QCOMPARE(notifications.names, QStringList());

        // The new text goes to source row 12, which is row 2 after the offset; this shows that the
        // new source is the one being followed.
        second->appendRows({ new SimpleListItem(QStringLiteral("q12")) });
        QCOMPARE(notifications.names,
            (QStringList { "rowsAboutToBeInserted(2,2)", "rowsInserted(2,2)", "pagesCountChanged" }));
        QTRY_COMPARE(grid.texts(PageSize), ProductGrid::expected(proxy));

        proxy.setSourceModel(nullptr);
        QCOMPARE(proxy.rowCount(), 0);
        QCOMPARE(proxy.pagesCount(), 0);
        QVERIFY(proxy.roleNames().isEmpty());
        // The grid has to empty itself too, not just the proxy's own counters.
        QTRY_COMPARE(grid.count(), 0);
    }
    runDeferredDeletes();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// A source that is no list model: its rows carry no item, and it may refuse to move them.
void TestPagedProxyModel::otherSourceModel()
{
    QStandardItemModel source;
    for (int number = 0; number < SourceRows; ++number) {
        auto *item = new QStandardItem;
        item->setData(productName(number), ValueRole);
        // The model takes ownership of the item, so it is not deleted here.
        source.appendRow(item);
    }
    PagedProxyModel proxy;
    proxy.setSourceModel(&source);
    proxy.setItemsPerPage(PageSize);
    proxy.setPage(2);
    QCOMPARE(proxy.data(3, ValueRole).toString(), QStringLiteral("p13"));
    // The data comes through by role, but there is no AbstractListItem behind the row to hand out.
    QCOMPARE(proxy.get(3), nullptr);

    Notifications notifications(proxy);
    // QStandardItemModel does not implement moving rows, so the inherited moveRows() refuses
    // although both rows are valid.
    QVERIFY(!proxy.moveRow(1, 4));
    QCOMPARE(allValues(source), values(source, 0, SourceRows));
    QCOMPARE(proxy.data(1, ValueRole).toString(), QStringLiteral("p11"));
    // The proxy announces the move before it asks the source. After a refusal it must still close
    // the pair it opened, and the layout change that follows makes views read the unmoved rows
    // again.
    QCOMPARE(notifications.names,
        (QStringList { "rowsAboutToBeMoved(1,1,5)", "rowsMoved(1,1,5)", "layoutAboutToBeChanged", "layoutChanged" }));
}

// The grid's Quick items need a GUI application, so a main function without one would not do here.
ZT_GUI_TEST_MAIN(TestPagedProxyModel)

#include "tst_pagedproxymodel.moc"
