/*
 * Checks the page position flags, the change signals and the parent of PaginationHelper. The flag
 * test runs once per data row on a fresh helper, while the signal test carries one helper through
 * a sequence of writes, so its expected counts are cumulative. The last test gets its helper from
 * a UserSelectionManager instead.
 */
#include "PaginationHelper.h"
#include "userselection/UserSelectionManager.h"

#include <QSignalSpy>
#include <QTest>

class TestPaginationHelper : public QObject
{
    Q_OBJECT

private slots:
    void pageFlags_data();
    void pageFlags();
    void changesAreAnnounced();
    void ownedByTheUserSelection();
};

void TestPaginationHelper::pageFlags_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("last");
    QTest::newRow("3 pages, first") << 3 << 0 << true << false;
    QTest::newRow("3 pages, middle") << 3 << 1 << false << false;
    QTest::newRow("3 pages, last") << 3 << 2 << false << true;
    QTest::newRow("1 page") << 1 << 0 << true << true;
    // With 0 pages, index 0 still counts as first but not as last, unlike the single page above.
    QTest::newRow("no pages") << 0 << 0 << true << false;
}

void TestPaginationHelper::pageFlags()
{
    QFETCH(int, pages);
    QFETCH(int, index);
    PaginationHelper helper;
    helper.setPagesNumber(pages);
    helper.setSelectedPageIndex(index);
    QTEST(helper.firstPage(), "first");
    // Read by name too, since a misspelt or missing property would give an invalid QVariant, which
    // toBool() turns into false.
    QTEST(helper.property("firstPage").toBool(), "first");
    QTEST(helper.lastPage(), "last");
    QTEST(helper.property("lastPage").toBool(), "last");
}

void TestPaginationHelper::changesAreAnnounced()
{
    PaginationHelper helper;
    QCOMPARE(helper.pagesNumber(), 0);
    QCOMPARE(helper.selectedPageIndex(), 0);
    QSignalSpy pages(&helper, &PaginationHelper::pagesNumberChanged);
    QSignalSpy index(&helper, &PaginationHelper::selectedPageIndexChanged);

    helper.setPagesNumber(4);
    helper.setPagesNumber(4);
    QCOMPARE(pages.count(), 1);

    // The property write goes through the same setter.
    QVERIFY(helper.setProperty("selectedPageIndex", 2));
    // Index 2 is already set, so this repeat must stay silent.
    helper.setSelectedPageIndex(2);
    QCOMPARE(index.count(), 1);
    QCOMPARE(helper.selectedPageIndex(), 2);

    // The user-selection manager's refresh on a new category: bindings re-read even without a change.
    helper.setSelectedPageIndex(0);
    helper.updatePageIndex();
    // Three signals in total: the write of 2, the write of 0, then the refresh with 0 unchanged.
    QCOMPARE(index.count(), 3);
}

void TestPaginationHelper::ownedByTheUserSelection()
{
    UserSelectionManager manager;
    // The cast gives null if the property is missing or of another type, so it is verified before
    // helper is dereferenced.
    auto *helper = manager.property("paginationHelper").value<PaginationHelper *>();
    QVERIFY(helper);
    QCOMPARE(helper, manager.paginationHelper());
    QCOMPARE(helper->parent(), &manager);
}

QTEST_GUILESS_MAIN(TestPaginationHelper)
#include "tst_paginationhelper.moc"
