/*
 * Checks the spiral groups on their own and then the vending manager's handling of a rotation
 * list. A rotation vend starts with a list of spiral ids, and the reported outcome either records
 * the spiral in its group, asks for a retry or ends the vend. Tests observe this through signals,
 * the group's last executed spiral and captured log lines. Log lines and group texts show a spiral
 * as its id plus 10, so id 3 appears as 13.
 */
#include "LogCatcher.h"
#include "TestCoffeeToGo.h"
#include "coffeetogo/CoffeeToGoSpiralsGroup.h"

#include <QSignalSpy>
#include <QTest>

using namespace CoffeeToGoMachine;

// Spiral groups and the rotation bookkeeping that every vending manager shares.
class TestCoffeeToGoSpirals : public QObject
{
    Q_OBJECT

private slots:
    void groupContents();
    void groupText_data();
    void groupText();
    void lastSpiralExecuted();
    void setters();
    void plainOutcomes();
    void rotationOutcomes_data();
    void rotationOutcomes();
};

void TestCoffeeToGoSpirals::groupContents()
{
    CoffeeToGoSpiralsGroup group;
    group.addSpiral(12);
    group.addSpiral(3);
    // The second 12 is ignored, and the order of insertion is kept: {12, 3}, not sorted.
    group.addSpiral(12);
    QCOMPARE(group.spirals(), (QList<int> { 12, 3 }));
    QVERIFY(group.containSpiral(3));
    QVERIFY(!group.containSpiral(4));
    // Removing an id the group does not hold leaves it unchanged.
    group.removeSpiral(4);
    QCOMPARE(group.spirals(), (QList<int> { 12, 3 }));
    group.removeSpiral(12);
    QCOMPARE(group.spirals(), QList<int> { 3 });
    QVERIFY(!group.containSpiral(12));
}

// The column after holds the group's ids once the text has been produced, as that call also
// changes their order.
void TestCoffeeToGoSpirals::groupText_data()
{
    QTest::addColumn<QList<int>>("spirals");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("after");

    QTest::newRow("empty") << QList<int>() << QString() << QList<int>();
    QTest::newRow("one") << QList<int> { 0 } << "10" << QList<int> { 0 };
    QTest::newRow("sorted as a side effect") << QList<int> { 12, 3 } << "13, 22" << QList<int> { 3, 12 };
    // Sorting is by number: 61, 20, 1 becomes 1, 20, 61 and is shown as 11, 30, 71.
    QTest::newRow("three trays") << QList<int> { 61, 20, 1 } << "11, 30, 71" << QList<int> { 1, 20, 61 };
}

void TestCoffeeToGoSpirals::groupText()
{
    QFETCH(QList<int>, spirals);
    QFETCH(QString, text);
    QFETCH(QList<int>, after);

    CoffeeToGoSpiralsGroup group;
    for (int id : spirals)
        group.addSpiral(id);
    // The text has to be asked for first. Sorting happens in that call, so spirals() read earlier
    // would still give the order of insertion.
    QCOMPARE(group.spiralsInGroupToString(), text);
    QCOMPARE(group.spirals(), after);
}

void TestCoffeeToGoSpirals::lastSpiralExecuted()
{
    CoffeeToGoSpiralsGroup group;
    // -1 stands for no spiral executed yet; 0 cannot, since it is a valid spiral id.
    QCOMPARE(group.lastSpiralExecuted(), -1);
    QSignalSpy changed(&group, &CoffeeToGoSpiralsGroup::lastSpiralExecutedChanged);
    group.setLastSpiralExecuted(11);
    group.setLastSpiralExecuted(11);
    QCOMPARE(changed.count(), 1);
    // Going back to -1 is a change like any other and is announced, while the repeated 11 above
    // was not.
    group.setLastSpiralExecuted(-1);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(group.lastSpiralExecuted(), -1);
}

// The Info lines, and the lid rule: selection and rotation setters are ignored during a lid vend.
void TestCoffeeToGoSpirals::setters()
{
    TestCoffeeToGoVendingManager manager;
    CoffeeToGoSpiralsGroup group;
    LogCatcher log;
    manager.setIdSelection(2);
    QCOMPARE(manager.idSelection(), 2);
    QVERIFY(log.contains(QStringLiteral("Set id selection for CoffeeToGo standard selection to  12"), LogLevel::Info));
    // A rotation list changes what setIdSelection logs: the wording above was for a standard
    // selection, the next one is for rotation selections.
    manager.setIdSpiralsForRotationSelections({ 2, 3 });
    manager.setSpiralsGroupForRotationSelections(&group);
    manager.setIdSelection(3);
    QVERIFY(log.contains(QStringLiteral("Set id spiral for CoffeeToGo rotation selections to  13"), LogLevel::Info));

    // The list, group and selection must be set before this call, because their setters do nothing
    // while the lid flag is on.
    manager.setIsLid(true);
    QVERIFY(log.contains(QStringLiteral("Set is lid 1"), LogLevel::Info));
    QVERIFY(manager.isLid());
    // The number of lines so far shows that the ignored setters do not even log, besides leaving
    // their values alone.
    int const lines = log.lines.size();
    manager.setIdSelection(21);
    manager.setIdSpiralsForRotationSelections({});
    manager.setSpiralsGroupForRotationSelections(nullptr);
    QCOMPARE(log.lines.size(), lines);
    QCOMPARE(manager.idSelection(), 3);
    QCOMPARE(manager.idSpiralsForRotationSelections(), (QList<int> { 2, 3 }));
    QCOMPARE(manager.spiralsGroupForRotationSelections(), &group);
    // The settling time is outside the lid rule and is still accepted.
    manager.setSettlingTimeCurrentSelection(4);
    QCOMPARE(manager.settlingTimeCurrentSelection(), 4);
    manager.setIsLid(false);
    QVERIFY(log.contains(QStringLiteral("Set is lid 0"), LogLevel::Info));
}

// Without a rotation list the two check functions give the plain outcomes; with one, the rotation outcomes.
void TestCoffeeToGoSpirals::plainOutcomes()
{
    TestCoffeeToGoVendingManager manager;
    QSignalSpy succeeded(&manager, &AbstractCoffeeToGoVendingManager::vendSucceeded);
    QSignalSpy failed(&manager, &AbstractCoffeeToGoVendingManager::vendFailed);
    QSignalSpy rotationSucceeded(&manager, &AbstractCoffeeToGoVendingManager::rotationSelectionsVendSucceded);
    QSignalSpy rotationFailed(&manager, &AbstractCoffeeToGoVendingManager::rotationSelectionsVendFailed);
    // The rotation list is still empty, so both calls take the plain path.
    manager.checkRotationSelectionsActiveAndEmitVendSucceded();
    manager.checkRotationSelectionsActiveAndEmitVendFailed();
    QCOMPARE(succeeded.count(), 1);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(rotationSucceeded.count() + rotationFailed.count(), 0);
    // One entry is enough to switch paths. The plain counters must then stay at 1 while each
    // rotation signal fires once.
    manager.setIdSpiralsForRotationSelections({ 1 });
    manager.checkRotationSelectionsActiveAndEmitVendSucceded();
    manager.checkRotationSelectionsActiveAndEmitVendFailed();
    QCOMPARE(succeeded.count(), 1);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(rotationSucceeded.count(), 1);
    QCOMPARE(rotationFailed.count(), 1);
}

// Each row gives the rotation list, whether a group is attached and the reported result, followed
// by the expected log line, last executed spiral and outcome.
void TestCoffeeToGoSpirals::rotationOutcomes_data()
{
    QTest::addColumn<QList<int>>("rotation");
    QTest::addColumn<bool>("withGroup");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("lastExecuted");
    QTest::addColumn<QString>("outcome");

    // The head of the list is the spiral in use: id 3 is stored in the group and logged as 13.
    QTest::newRow("success records the spiral") << QList<int> { 3, 12, 21 } << true << true << "Set spiral 13 as used"
                                                << int(LogLevel::Info) << 3 << "succeeded";
    // A missing group is logged as an error, but the vend still counts as succeeded; there is just
    // nowhere to record the spiral.
    QTest::newRow("success without a group")
        << QList<int> { 3 } << false << true << "m_spiralsGroupForRotationSelections is NULL" << int(LogLevel::Error)
        << -1 << "succeeded";
    // The failed spiral leaves the list, so of 3, 12 and 21 two remain and the vend goes on.
    // Nothing is recorded in the group.
    QTest::newRow("failure with spirals left retries")
        << QList<int> { 3, 12, 21 } << true << false
        << "The size of spirals available for rotation selections is 2 retry with next" << int(LogLevel::Info) << -1
        << "retried";
    // With 21 as the only entry nothing is left to try, so the vend fails; the line shows the
    // spiral as 31.
    QTest::newRow("failure of the last spiral fails")
        << QList<int> { 21 } << true << false << "No more spirals available for erogating 31 selection"
        << int(LogLevel::Info) << -1 << "failed";
}

void TestCoffeeToGoSpirals::rotationOutcomes()
{
    QFETCH(QList<int>, rotation);
    QFETCH(bool, withGroup);
    QFETCH(bool, delivered);
    QFETCH(QString, line);
    QFETCH(int, level);
    QFETCH(int, lastExecuted);
    QFETCH(QString, outcome);

    CoffeeToGoSpiralsGroup group;
    for (int id : rotation)
        group.addSpiral(id);
    TestCoffeeToGoVendingManager manager;
    // Gives the manager its rotation list, with the head as the selection. It runs before the
    // spies and the log catcher exist, so whatever the start emits or logs is not counted.
    QVERIFY(manager.startVendSequence(false, LidErogationNone, AbstractCoffeeToGo::LidUndefined, rotation.first(), 2, 5,
        withGroup ? &group : nullptr, rotation));
    QSignalSpy succeeded(&manager, &AbstractCoffeeToGoVendingManager::vendSucceeded);
    QSignalSpy failed(&manager, &AbstractCoffeeToGoVendingManager::vendFailed);
    QSignalSpy retried(&manager, &AbstractCoffeeToGoVendingManager::vendRetried);
    LogCatcher log;
    if (delivered)
        manager.onErogationRotationSelectionsSucceeded();
    else
        manager.onErogationRotationSelectionsFailed();
    // On failure the captured messages are printed, which shows a changed wording at once.
    QVERIFY2(log.contains(line, level), qPrintable(log.messages().join('\n')));
    QCOMPARE(group.lastSpiralExecuted(), lastExecuted);
    // Exactly one of the three signals may fire, once, in every row.
    QCOMPARE(succeeded.count(), outcome == "succeeded" ? 1 : 0);
    QCOMPARE(failed.count(), outcome == "failed" ? 1 : 0);
    QCOMPARE(retried.count(), outcome == "retried" ? 1 : 0);
    // The retry signal carries the spiral that has just failed, 3 in that row, and not the next
    // one, 12. The condition also keeps first() from running on an empty spy.
    if (outcome == "retried")
        QCOMPARE(retried.first().first().toInt(), rotation.first());
}

// The Q_OBJECT class is defined in this source file, so its moc output is included below.
QTEST_GUILESS_MAIN(TestCoffeeToGoSpirals)
#include "tst_coffeetogospirals.moc"
