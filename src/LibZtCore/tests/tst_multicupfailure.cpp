/*
 * Checks that a multicup failure code becomes a readable details text, or a fallback that repeats
 * the number.
 */
#include "machine/multicup/ModuleFailure.h"

#include <QTest>

// The details text of the multi-cup module failure.
class TestMulticupFailure : public QObject
{
    Q_OBJECT

private slots:
    void details_data();
    void details();
};

void TestMulticupFailure::details_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // The last two digits are the error and the rest is the component: 221 gives 2.21, 401 gives
    // 4.01 with its zero kept, 27 gives 0.27.
    QTest::newRow("cup holder motor") << 221 << "2.21 (Cup Holder Motor error)";
    QTest::newRow("padded error") << 401 << "4.01 (Cup Column No communication)";
    QTest::newRow("board") << 27 << "0.27 (Board Position error)";
    QTest::newRow("unknown component") << 603 << "Unknown multicup failure: 603";
    QTest::newRow("unknown error") << 105 << "Unknown multicup failure: 105";
    // The sign is not dropped, or this would read as 221.
    QTest::newRow("negative") << -221 << "Unknown multicup failure: -221";
}

void TestMulticupFailure::details()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    multicup::ModuleFailure failure(FailureCommonList::FailureMCDModuleError, QStringLiteral("MCD"), false, false, {});
    QCOMPARE(failure.detailsStr(code), text);
}

QTEST_GUILESS_MAIN(TestMulticupFailure)
#include "tst_multicupfailure.moc"
