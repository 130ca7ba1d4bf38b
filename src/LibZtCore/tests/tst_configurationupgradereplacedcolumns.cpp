/*
 * Builds configuration databases as older releases left them, opens them so that they are
 * upgraded, and checks that the values in four cases of replaced columns come through unchanged.
 * Each data row supplies a starting release, extra SQL statements, a query, the rows it must give,
 * and the journal entries expected for the column. The same query runs before and after the
 * opening, so one list of values serves both as a check of the prepared file and as the expected
 * result. The inherited test case supplies the file copy, the opening and the queries.
 */
#include "OlderConfigurationGroup.h"
#include "UpgradeRows.h"
#include "UpgradeTestCase.h"

#include "LogNode.h"

#include <QTest>

namespace {

using Older = OlderConfigurationGroup;

// A file of release 1.44: the audit-device switch of update 14402 and the application image of update 14206
// hold values, on two rows each.
int const Release144 = 14400;

QString row(int release, QString const &table, QMap<QString, QString> const &values)
{
    return Older::insertRow(release, table, values);
}

// The order matters: both rows with id 9 exist before the columns are added, and each UPDATE needs
// its column. The audit switch starts as false on each row and only row 9 is set to 1, so the two
// rows differ, and a step that refilled the column with one default would be noticed. Both data
// rows for this release use the whole list.
QStringList release144Values()
{
    return { row(Release144, QStringLiteral("Payment_Settings"),
                 { { "id_payment_settings", "9" }, { "id_configuration", QString::number(upgraderows::Second) } }),
        row(Release144, QStringLiteral("General_Settings"),
            { { "id_settings", "9" }, { "id_configuration", QString::number(upgraderows::Second) } }),
        QStringLiteral("ALTER TABLE Payment_Settings ADD COLUMN audit_device_enabled BOOLEAN DEFAULT false"),
        QStringLiteral("UPDATE Payment_Settings SET audit_device_enabled = 1 WHERE id_payment_settings = 9"),
        QStringLiteral("ALTER TABLE General_Settings ADD COLUMN webui_appimage_file VARCHAR(50)"),
        QStringLiteral("UPDATE General_Settings SET webui_appimage_file = CASE id_settings WHEN 5 THEN "
                       "'kiosk.AppImage' ELSE 'menu.AppImage' END") };
}

} // namespace

// The upgrade steps that add a column again keep what a file holds in it: the values stored there before the
// opening are there after it, row by row, in the column as the 1.56 definition has it.
class TestConfigurationUpgradeReplacedColumns : public UpgradeTestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void valuesKept_data();
    void valuesKept();
};

void TestConfigurationUpgradeReplacedColumns::initTestCase() { LogNode::instance(); }

void TestConfigurationUpgradeReplacedColumns::init() { setUpFunction(); }

void TestConfigurationUpgradeReplacedColumns::cleanup() { tearDownFunction(); }

void TestConfigurationUpgradeReplacedColumns::valuesKept_data()
{
    // The values streamed into each data row must follow this order and these types.
    QTest::addColumn<int>("release");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("journal"); // the journal rows that name the column

    int const release135 = Older::Release135;
    QString const second = QString::number(upgraderows::Second);
    // Row 4 is inserted here, while row 1 must already be in the copy. The CASE gives 9 to row 1
    // and -3 to row 4, hence "1|9" and "4|-3". The empty last list means that no journal row may
    // name this column.
    QTest::newRow("13601 line cost variation")
        << release135
        << QStringList({ row(release135, QStringLiteral("Customization"), { { "id_customization", "4" } }),
               QStringLiteral("ALTER TABLE Customization ADD COLUMN line_cost_variation INTEGER"),
               QStringLiteral("UPDATE Customization SET line_cost_variation = CASE id_customization WHEN 1 THEN 9 "
                              "ELSE -3 END") })
        << "SELECT id_customization, line_cost_variation FROM Customization ORDER BY 1"
        << QStringList({ "1|9", "4|-3" }) << "line_cost_variation" << QStringList();
    // Each comparison yields 1 or 0, so row 1 gets 1 and 0 while row 9 gets 0 and 1; swapped
    // columns would show. The column text is the common prefix, so the journal check covers both
    // columns.
    QTest::newRow("13607 fake idle cashless")
        << release135
        << QStringList({ row(release135, QStringLiteral("Payment_Settings"),
                             { { "id_payment_settings", "9" }, { "id_configuration", second } }),
               QStringLiteral("ALTER TABLE Payment_Settings ADD COLUMN fake_always_idle_cashless1 BOOLEAN"),
               QStringLiteral("ALTER TABLE Payment_Settings ADD COLUMN fake_always_idle_cashless2 BOOLEAN"),
               QStringLiteral("UPDATE Payment_Settings SET fake_always_idle_cashless1 = (id_payment_settings = 1), "
                              "fake_always_idle_cashless2 = (id_payment_settings = 9)") })
        << "SELECT id_payment_settings, fake_always_idle_cashless1, fake_always_idle_cashless2 FROM "
           "Payment_Settings ORDER BY 1"
        << QStringList({ "1|1|0", "9|0|1" }) << "fake_always_idle_cashless" << QStringList();
    QTest::newRow("14504 audit device") << Release144 << release144Values()
                                        << "SELECT id_payment_settings, audit_device_enabled FROM Payment_Settings "
                                           "ORDER BY 1"
                                        << QStringList({ "1|0", "9|1" }) << "audit_device_enabled"
                                        << QStringList({ "14504|Drop,Column,Payment_Settings,audit_device_enabled",
                                               "14504|Add,Column,Payment_Settings,audit_device_enabled" });
    QTest::newRow("14505 application image")
        << Release144 << release144Values()
        << "SELECT id_settings, webui_appimage_file FROM General_Settings ORDER BY 1"
        << QStringList({ "5|kiosk.AppImage", "9|menu.AppImage" }) << "webui_appimage_file"
        << QStringList({ "14505|Drop,Column,General_Settings,webui_appimage_file",
               "14505|Add,Column,General_Settings,webui_appimage_file" });
}

void TestConfigurationUpgradeReplacedColumns::valuesKept()
{
    QFETCH(int, release);
    QFETCH(QStringList, extra);
    QFETCH(QString, select);
    QFETCH(QStringList, values);
    QFETCH(QString, column);
    QFETCH(QStringList, journal);

    QString const plain = olderCopy(release, upgraderows::rows(release), extra);
    QVERIFY(!plain.isEmpty());
    // Confirms that the prepared file really holds the values, so that the later comparison proves
    // something.
    QCOMPARE(rows(plain, select), values);
    openToExpectedFlags(plain, false);
    // A failed check inside a called function returns only from that function, so the test has to
    // stop here itself.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(rows(plain, select), values);
    // Recorded as a replaced column is, and nothing else about it.
    QCOMPARE(rows(plain,
                 QStringLiteral("SELECT new_version || '|' || modification FROM Modifications WHERE modification "
                                "LIKE '%%1%' ORDER BY rowid")
                     .arg(column)),
        journal);
}

QTEST_GUILESS_MAIN(TestConfigurationUpgradeReplacedColumns)
#include "tst_configurationupgradereplacedcolumns.moc"
