/*
 * Checks that two operations end the process with a release assertion. For each row the test
 * passes a case name to runDeathCase, deathCase performs the matching call in a child process, and
 * the test then examines the child's exit code and output. The names in the data rows must
 * therefore match the names that deathCase compares with.
 */
#include "DeathTest.h"

#include "bridge/interface/Selection.h"
#include "bridge/payment/Payments.h"

#include <QTest>

namespace selectionpaymentsunprovided {

// Each child builds its accessor alone (no core is needed) and calls the operation that must end it.
void deathCase(QString const &name)
{
    // The accessors are built on a null parent and not deleted, as the call on them is expected to
    // end the process. A name that matches neither branch simply returns.
    if (name == QLatin1String("updateSelectionRecipe"))
        (new bridge::interface::Selection(nullptr))->updateSelectionRecipe();
    else if (name == QLatin1String("canPay"))
        (new bridge::payment::Payments(nullptr))->canPay(100);
}

} // namespace selectionpaymentsunprovided

// The selection and payment operations that are not provided end the process with their assertion line.
class TestSelectionPaymentsUnprovided : public QObject
{
    Q_OBJECT

private slots:
    void endsTheProcess_data();
    void endsTheProcess();
};

void TestSelectionPaymentsUnprovided::endsTheProcess_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("line");
    // The line number is part of the expected output, so moving the assertion within its source
    // means updating the row.
    QTest::newRow("updateSelectionRecipe") << "updateSelectionRecipe"
                                           << "virtual void bridge::interface::Selection::updateSelectionRecipe()"
                                           << "../../../src/RadOrOvoviz/src/bridge/interface/selection" << 27;
    QTest::newRow("canPay") << "canPay"
                            << "virtual bool bridge::payment::Payments::canPay(int) const"
                            << "../../../src/RadOrOvoviz/src/bridge/payment/payments" << 47;
}

void TestSelectionPaymentsUnprovided::endsTheProcess()
{
    QFETCH(QString, caseName);
    QFETCH(QString, signature);
    QFETCH(QString, path);
    QFETCH(int, line);
    DeathResult const result = runDeathCase(caseName);
    // Checked before the exit code, which says nothing about a child that didn't finish.
    QVERIFY2(result.finished, qPrintable(result.output));
    QCOMPARE(result.exitCode, 1);
    // The two-argument arg() fills %1 and %2 in one pass, so a percent sign in the signature
    // couldn't be taken for a placeholder. The line number then fills %3.
    QString const expected = QStringLiteral("RELEASE ASSERT failure: %1is not implemented. (  ), file %2 , line %3")
                                 .arg(signature, path)
                                 .arg(line);
    QVERIFY2(result.output.contains(expected), qPrintable(expected + QLatin1String("\n---\n") + result.output));
}

ZT_DEATH_TEST_MAIN(TestSelectionPaymentsUnprovided, selectionpaymentsunprovided::deathCase)
#include "tst_selectionpaymentsunprovided.moc"
