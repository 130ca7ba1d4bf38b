/*
 * Runs the loader's duplicateCurrentConfiguration() and duplicateUserAccessForAllConfigs() on a
 * configuration group file and checks the outcome with SQL. The duplication tests go through
 * duplicate(), which looks up the ids of the source's settings rows, calls the loader and returns
 * the new configuration's id or -1. value(), rows() and dump() read through m_fixture, which
 * init() sets: a new fixture for most tests, a shared and already duplicated one for the rows of
 * copiedTables(). Success is judged by comparing the copy's rows with the source's, failure by a
 * dump identical to the one taken before.
 */
#include "ConfigurationGroupFixture.h"
#include "LoaderFixture.h"
#include "LogCatcher.h"
#include "TestCoreEnvironment.h"
#include "TestDatabase.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>

#include <memory>

// A whole configuration copied inside its group file (every copied table, offsets, banners, the cup-dispenser
// document, failures at each stage) and one configuration's access rights given to the others.
class TestLoaderDuplication : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void copiedTables_data();
    void copiedTables();
    void configurationRowAndOthersKept();
    void offsetsAndBanners();
    void cupDispenser_data();
    void cupDispenser();
    void failureLeavesFileAsBefore_data();
    void failureLeavesFileAsBefore();
    void userAccess_data();
    void userAccess();

private:
    // The configuration that is copied, and in userAccess() the one whose rights are given to the
    // others.
    static constexpr int Source = ConfigurationGroupFixture::FirstConfigurationId;
    // A second configuration in the same file. It lends a cup type that is not the source's to
    // cupDispenser() and receives rights in userAccess().
    static constexpr int Other = ConfigurationGroupFixture::SecondConfigurationId;

    // Reads through m_fixture, as rows() and dump() do, so these work only between init() and
    // cleanup().
    QString value(QString const &statement) const { return m_fixture->value(statement); }
    QStringList rows(QString const &statement) const { return m_fixture->rows(statement); }
    // Every statement of the file's dump (schema and rows).
    QStringList dump() const { return m_fixture->rows(QStringLiteral(".dump")); }
    // Duplicates the source configuration with the ids of its settings rows read from the file; the id of
    // the new configuration, -1 when the duplication failed.
    int duplicate(int cleaningId = -1);

    // The fixture of the running test: its own, or for the copied tables one duplicated once, whose state
    // before the duplication is kept in a copy of its file.
    LoaderFixture *m_fixture = nullptr;
    // Owns the fixture of a test that changes its file; made anew for each run and dropped in
    // cleanup().
    std::unique_ptr<LoaderFixture> m_own;
    // Survives cleanup() so that the data rows of copiedTables() can share it; cleanupTestCase()
    // frees it.
    std::unique_ptr<LoaderFixture> m_duplicated;
    QString m_beforeFile;
    // Id of the configuration created in the shared fixture. It stays -1 when that duplication
    // failed, and init() then fails each row of copiedTables().
    int m_copy = -1;
};

// QTest calls this for each data row. copiedTables() only reads, so its rows can share one fixture
// duplicated once; the other tests change the file and need one of their own.
void TestLoaderDuplication::init()
{
    // currentTestFunction() gives the function's name without the data tag, so one comparison
    // covers all rows of copiedTables().
    if (qstrcmp(QTest::currentTestFunction(), "copiedTables") != 0) {
        m_own = std::make_unique<LoaderFixture>();
        m_fixture = m_own.get();
        QVERIFY2(m_fixture->isReady(), qPrintable(m_fixture->error()));
        return;
    }
    // Entered for the first row alone. If a check inside fails, m_duplicated is already set while
    // m_copy is still -1, so later rows pass over this block and stop at the last check instead of
    // trying again.
    if (!m_duplicated) {
        m_duplicated = std::make_unique<LoaderFixture>();
        QVERIFY2(m_duplicated->isReady(), qPrintable(m_duplicated->error()));
        m_beforeFile = m_duplicated->folder() + QStringLiteral("/before.sqlite");
        // Has to be taken before the duplication: this file is the reference for what the source
        // held originally.
        sqliteCli(m_duplicated->file(), QStringLiteral(".backup '%1'").arg(m_beforeFile));
        QVERIFY(QFile::exists(m_beforeFile));
        // duplicate() reads and writes through m_fixture, so the pointer must be set before the
        // call.
        m_fixture = m_duplicated.get();
        m_copy = duplicate();
    }
    m_fixture = m_duplicated.get();
    QVERIFY(m_copy > 0);
}

void TestLoaderDuplication::cleanup()
{
    // Only the pointer is cleared for the shared fixture, which lives on for the next data row; a
    // test's own fixture is destroyed.
    m_fixture = nullptr;
    m_own.reset();
}

void TestLoaderDuplication::cleanupTestCase() { m_duplicated.reset(); }

// Collects the ids that the loader expects from its caller, runs the duplication and finds the new
// configuration afterwards. A cleaningId of 0 or more replaces the one looked up, which lets a
// test name a row that does not exist.
int TestLoaderDuplication::duplicate(int cleaningId)
{
    // Used as a subquery: espresso, cleaning or lights rows belong to the source's
    // Machine_Settings row and do not name the configuration themselves.
    QString const machine = QStringLiteral("(SELECT id_machine_settings FROM Machine_Settings WHERE "
                                           "id_configuration = %1)")
                                .arg(Source);
    QString const settings
        = QStringLiteral("(SELECT id_settings FROM General_Settings WHERE id_configuration = %1)").arg(Source);
    // Builds statements such as SELECT id_espresso_settings FROM Espresso_Settings WHERE
    // id_machine_settings = (SELECT ...). If no row is found the text is empty and toInt() makes
    // it 0.
    auto id = [&](QString const &column, QString const &table, QString const &owner, QString const &parent) {
        return value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(column, table, owner, parent)).toInt();
    };
    // The new configuration is recognised by an id above the highest one present before the call.
    int const before = value(QStringLiteral("SELECT MAX(id_configuration) FROM Configuration")).toInt();
    // The apostrophe in the label would end an SQL string literal if it were pasted in unescaped;
    // configurationRowAndOthersKept() checks that label and description arrive intact.
    bool const done = m_fixture->loader()->duplicateCurrentConfiguration(QStringLiteral("Copie d'été"),
        QStringLiteral("Copied \"twice\""), Source,
        id(QStringLiteral("id_physical_machine"), QStringLiteral("Physical_Machine"),
            QStringLiteral("id_configuration"), QString::number(Source)),
        id(QStringLiteral("id_settings"), QStringLiteral("General_Settings"), QStringLiteral("id_configuration"),
            QString::number(Source)),
        id(QStringLiteral("id_espresso_settings"), QStringLiteral("Espresso_Settings"),
            QStringLiteral("id_machine_settings"), machine),
        id(QStringLiteral("id_energy_saving_settings"), QStringLiteral("Energy_Saving_Settings"),
            QStringLiteral("id_machine_settings"), machine),
        cleaningId >= 0 ? cleaningId
                        : id(QStringLiteral("id_cleaning_settings"), QStringLiteral("Cleaning_Settings"),
                            QStringLiteral("id_machine_settings"), machine),
        id(QStringLiteral("id_lights_settings"), QStringLiteral("Lights"), QStringLiteral("id_machine_settings"),
            machine),
        id(QStringLiteral("tea_brewer_settings_id"), QStringLiteral("Tea_Brewer_Settings"),
            QStringLiteral("id_machine_settings"), machine),
        id(QStringLiteral("instant_settings_id"), QStringLiteral("instant_settings"),
            QStringLiteral("id_machine_settings"), machine),
        id(QStringLiteral("id_ScreenSaver"), QStringLiteral("ScreenSaver"), QStringLiteral("id_settings"), settings));
    if (!done)
        return -1;
    int const created = value(QStringLiteral("SELECT MAX(id_configuration) FROM Configuration")).toInt();
    // A success reported by the loader without a new configuration row counts as a failure too.
    return created > before ? created : -1;
}

void TestLoaderDuplication::copiedTables_data()
{
    // The rows of a configuration in each copied table, as a condition on %1, its id; the column that points
    // to the parent; the columns the copy does not write (given their default).
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("ofConfiguration");
    QTest::addColumn<QString>("parentColumn");
    QTest::addColumn<QStringList>("leftOut");

    // The %1 in these conditions stays open until copiedTables() fills in the id of the source or
    // of the copy.
    QString const byConfiguration = QStringLiteral("id_configuration = %1");
    QString const byMachine = QStringLiteral(
        "id_machine_settings IN (SELECT id_machine_settings FROM Machine_Settings WHERE id_configuration = %1)");
    // Follows two parents: the row names its cleaning settings, these name their machine settings,
    // and those name the configuration.
    QString const byCleaning = QStringLiteral(
        "id_cleaning_settings IN (SELECT id_cleaning_settings FROM Cleaning_Settings WHERE id_machine_settings IN "
        "(SELECT id_machine_settings FROM Machine_Settings WHERE id_configuration = %1))");
    QString const byEnergy = QStringLiteral(
        "id_energy_saving_settings IN (SELECT id_energy_saving_settings FROM Energy_Saving_Settings WHERE "
        "id_machine_settings IN (SELECT id_machine_settings FROM Machine_Settings WHERE id_configuration = %1))");
    QString const bySettings
        = QStringLiteral("id_settings IN (SELECT id_settings FROM General_Settings WHERE id_configuration = %1)");
    QString const byPayment = QStringLiteral(
        "id_payment_settings IN (SELECT id_payment_settings FROM Payment_Settings WHERE id_configuration = %1)");
    QString const byMachineLayout = QStringLiteral(
        "id_physical_machine IN (SELECT id_physical_machine FROM Physical_Machine WHERE id_configuration = %1)");
    QString const configuration = QStringLiteral("id_configuration");

    struct Row
    {
        char const *table;
        QString where;
        QString parent;
        QStringList leftOut;
    };
    // For a table reached through a parent the condition tests the link as well: a copied child
    // still pointing at the source's parent would be missing from the copy's rows and counted
    // among the source's.
    QList<Row> const tables {
        { "Configuration_link_Beverage_link_Recipe", byConfiguration, configuration, {} },
        { "Configuration_link_Beverage_link_Upselling", byConfiguration, configuration, {} },
        { "Cup_Type", byConfiguration, configuration, {} },
        { "Cup_Type_Settings", byConfiguration, configuration, {} },
        { "Machine_Settings", byConfiguration, configuration, {} },
        { "Espresso_Settings", byMachine, QStringLiteral("id_machine_settings"), {} },
        { "instant_settings", byMachine, QStringLiteral("id_machine_settings"), {} },
        { "Cleaning_Settings", byMachine, QStringLiteral("id_machine_settings"), {} },
        { "Time_Cleaning", byCleaning, QStringLiteral("id_cleaning_settings"), {} },
        { "Warning_Cleaning", byCleaning, QStringLiteral("id_cleaning_settings"), {} },
        { "Lights", byMachine, QStringLiteral("id_machine_settings"), {} },
        { "Energy_Saving_Settings", byMachine, QStringLiteral("id_machine_settings"),
            { QStringLiteral("wake_up_time") } },
        // The row's own id is not copied: another configuration's row keeps it.
        { "Energy_Saving_State", byEnergy, QStringLiteral("id_energy_saving_settings"),
            { QStringLiteral("id_time_energy") } },
        { "Tea_Brewer_Settings", byMachine, QStringLiteral("id_machine_settings"), {} },
        { "General_Settings", byConfiguration, configuration,
            { QStringLiteral("bluered_manager_enabled"), QStringLiteral("enable_orbix") } },
        { "Operator_Info", bySettings, QStringLiteral("id_settings"), {} },
        { "ScreenSaver", bySettings, QStringLiteral("id_settings"), {} },
        { "Feed", bySettings, QStringLiteral("id_settings"), {} },
        { "DirectSelection_Settings", bySettings, QStringLiteral("id_settings"), {} },
        { "Orbix_Settings", bySettings, QStringLiteral("id_settings"), {} },
        { "Technical_Menu_Favorite", byConfiguration, configuration, {} },
        { "User_Access", byConfiguration, configuration, {} },
        { "Users_Settings", byConfiguration, configuration, {} },
        { "Product_Price", byConfiguration, configuration, {} },
        { "Payment_Settings", byConfiguration, configuration, {} },
        { "Payment_Saving_State", byPayment, QStringLiteral("id_payment_settings"), {} },
        { "Payment_Cash_Settings", byConfiguration, configuration, {} },
        { "Stats_Audit_Settings", byConfiguration, configuration, {} },
        { "Physical_Machine", byConfiguration, configuration,
            { QStringLiteral("door_type"), QStringLiteral("has_cup_light_always_on") } },
        { "Canister", byMachineLayout, QStringLiteral("id_physical_machine"), { QStringLiteral("brand_img") } },
        { "Pump", byMachineLayout, QStringLiteral("id_physical_machine"), {} },
        { "Webviews_Urls", byConfiguration, configuration, {} },
        { "QuickSelection_Settings", bySettings, QStringLiteral("id_settings"), {} },
        { "Product_Filter", byConfiguration, configuration, {} },
        { "Dadd_Settings", byConfiguration, configuration, {} },
        { "Loyalty_Settings", byConfiguration, configuration, {} },
        // The global prices document is rewritten for the copy's own price rows.
        { "Json_Persistent_Settings", QStringLiteral("id_configuration = %1 AND module != 'Database:GlobalPrices'"),
            configuration, {} },
    };
    // The table name doubles as the data tag, so a failure names its table and one table can be
    // run alone.
    for (Row const &row : tables)
        QTest::newRow(row.table) << QString::fromLatin1(row.table) << row.where << row.parent << row.leftOut;
}

void TestLoaderDuplication::copiedTables()
{
    QFETCH(QString, table);
    QFETCH(QString, ofConfiguration);
    QFETCH(QString, parentColumn);
    QFETCH(QStringList, leftOut);

    // The own key: the one primary-key column, unless the key is the parent's id.
    QStringList const keyColumns
        = rows(QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE pk > 0").arg(table));
    // Physical_Machine, with the key id_physical_machine and the parent column id_configuration,
    // has an own key. A table keyed by its parent's id alone or by several columns has none; the
    // other columns of a compound key are then compared like data.
    QString const ownKey
        = keyColumns.size() == 1 && keyColumns.first() != parentColumn ? keyColumns.first() : QString();
    // The columns come from the schema and not from a list, so a column added to a table is
    // compared as well unless leftOut names it.
    QStringList compared;
    for (QString const &name : rows(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table))) {
        if (name != ownKey && name != parentColumn && !leftOut.contains(name))
            compared.append(name);
    }
    QVERIFY(!compared.isEmpty());
    // This arg() fills its three places in one pass, so the %1 inside ofConfiguration survives and
    // takes the configuration id in the next arg(). Ordering by rowid means that the rows must
    // have been copied in the source's order.
    QString const listing = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid")
                                .arg(compared.join(QLatin1Char(',')), table, ofConfiguration);
    QString const keys = QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid").arg(table, ofConfiguration);
    QStringList const source = sqliteCli(m_beforeFile, listing.arg(Source));
    // Selects the key columns too, unlike the listing above, because the source's own rows must
    // stay exactly as they were.
    QString const sourceRows = QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, ofConfiguration).arg(Source);
    // Two empty lists would compare as equal, so a table without source rows has to fail here
    // rather than pass untested.
    QVERIFY2(!source.isEmpty(), "the fixture has rows to copy");
    int const copy = m_copy;

    // Every column equal, row by row, the copies found through the copied parents.
    QCOMPARE(rows(listing.arg(copy)), source);
    // The source keeps its rows, and the copies have keys of their own.
    QCOMPARE(rows(sourceRows), sqliteCli(m_beforeFile, sourceRows));
    // The rowid identifies a row even in a table for which no own key was found.
    QStringList const copiedKeys = rows(keys.arg(copy));
    QCOMPARE(copiedKeys.size(), source.size());
    for (QString const &key : rows(keys.arg(Source)))
        QVERIFY(!copiedKeys.contains(key));
    if (!ownKey.isEmpty()) {
        // Counts the copied rows whose key value also occurs among the source's rows; one reused
        // key is enough to fail.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND %3 IN (SELECT %3 FROM %1 WHERE %4)")
                           .arg(table, ofConfiguration.arg(copy), ownKey, ofConfiguration.arg(Source))),
            QStringLiteral("0"));
    }
    // The one written as NULL whatever the source holds.
    for (QString const &column : leftOut.filter(QStringLiteral("bluered"))) {
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND %3 IS NOT NULL")
                           .arg(table, ofConfiguration.arg(copy), column)),
            QStringLiteral("0"));
        // The source must hold a value in this column, or the NULL check above would also pass for
        // a plain copy.
        QVERIFY(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND %3 IS NOT NULL")
                          .arg(table, ofConfiguration.arg(Source), column))
                    .toInt()
            > 0);
    }
}

void TestLoaderDuplication::configurationRowAndOthersKept()
{
    QStringList const before = dump();
    int const first = duplicate();
    QVERIFY(first > 0);
    // The third part is an SQL comparison that gives 1 when the copy has the same categories as
    // the source; the first two are the texts passed in duplicate().
    QCOMPARE(value(QStringLiteral("SELECT label || '|' || description || '|' || (categories_displayed = (SELECT "
                                  "categories_displayed FROM Configuration WHERE id_configuration = %1)) FROM "
                                  "Configuration WHERE id_configuration = %2")
                       .arg(Source)
                       .arg(first)),
        QStringLiteral("Copie d'été|Copied \"twice\"|1"));

    // Every row that was there is still there, unchanged: rows are only added.
    QStringList const after = dump();
    // Each line of the earlier dump is looked up here, which a set answers without searching the
    // whole list again.
    QSet<QString> const present(after.cbegin(), after.cend());
    for (QString const &line : before) {
        // Inserting rows moves the counters kept in sqlite_sequence, so lines with that name may
        // change and are exempt.
        if (!line.contains(QLatin1String("sqlite_sequence")))
            QVERIFY2(present.contains(line), qPrintable(line));
    }
    QVERIFY(after.size() > before.size());

    // A second copy of the same source is a configuration of its own.
    int const second = duplicate();
    QVERIFY(second > first);
    // Joins the number of price rows and the number of canisters, found through their machine,
    // into one text. Checking the first copy again after the second duplication shows that nothing
    // was added to it.
    QString const owned = QStringLiteral("SELECT (SELECT COUNT(*) FROM Product_Price WHERE id_configuration = %1) || "
                                         "'|' || (SELECT COUNT(*) FROM Canister c JOIN Physical_Machine m USING "
                                         "(id_physical_machine) WHERE m.id_configuration = %1)");
    QCOMPARE(value(owned.arg(second)), value(owned.arg(Source)));
    QCOMPARE(value(owned.arg(first)), value(owned.arg(Source)));
    // integrity_check answers with the single row "ok" when it finds no problem, foreign_key_check
    // with no row at all.
    QCOMPARE(sqliteCli(m_fixture->file(), QStringLiteral("PRAGMA integrity_check")), QStringList { "ok" });
    QCOMPARE(sqliteCli(m_fixture->file(), QStringLiteral("PRAGMA foreign_key_check")), QStringList());
}

// The inserts depend on their order: MAX(id_product_offset), MAX(id_banner_model) and
// MAX(id_entity) attach a child to the parent inserted last, so a statement moved elsewhere would
// end up under another parent.
void TestLoaderDuplication::offsetsAndBanners()
{
    // A second offset with three customisations, a third without any; a second banner model with an entity
    // without text fields and one with two.
    QVERIFY(m_fixture->run({
        QStringLiteral("INSERT INTO QuickSelection_ProductOffset (id_product, id_configuration, offset, state) SELECT "
                       "MIN(id_product), %1, 4321, 0 FROM Product")
            .arg(Source),
        QStringLiteral("INSERT INTO QuickSelection_ProductCustomization (id_product_offset, category, type, "
                       "steps_count, upselling_pos, upselling_id) SELECT MAX(id_product_offset), 71, 72, 73, 74, 75 "
                       "FROM QuickSelection_ProductOffset"),
        QStringLiteral("INSERT INTO QuickSelection_ProductCustomization (id_product_offset, category, type, "
                       "steps_count, upselling_pos, upselling_id) SELECT MAX(id_product_offset), 81, 82, 83, 84, 85 "
                       "FROM QuickSelection_ProductOffset"),
        QStringLiteral("INSERT INTO QuickSelection_ProductCustomization (id_product_offset, category, type, "
                       "steps_count, upselling_pos, upselling_id) SELECT MAX(id_product_offset), 91, 92, 93, 94, 95 "
                       "FROM QuickSelection_ProductOffset"),
        QStringLiteral("INSERT INTO QuickSelection_ProductOffset (id_product, id_configuration, offset, state) SELECT "
                       "MAX(id_product), %1, 5432, 1 FROM Product")
            .arg(Source),
        QStringLiteral("INSERT INTO Banner_Model (id_configuration, banner_conf) VALUES (%1, 6543)").arg(Source),
        QStringLiteral("INSERT INTO Banner_Entity (id_banner_model, image) SELECT MAX(id_banner_model), 'bare' FROM "
                       "Banner_Model"),
        QStringLiteral("INSERT INTO Banner_Entity (id_banner_model, image) SELECT MAX(id_banner_model), 'titled' FROM "
                       "Banner_Model"),
        QStringLiteral("INSERT INTO Banner_TextField (id_entity, text, color, bold, font_size, text_width, position_x, "
                       "position_y, align_h_center, font_family_name) SELECT MAX(id_entity), 'first', '#010203', 1, "
                       "11, 12, 13, 14, 0, 'Sans' FROM Banner_Entity"),
        QStringLiteral("INSERT INTO Banner_TextField (id_entity, text, color, bold, font_size, text_width, position_x, "
                       "position_y, align_h_center, font_family_name) SELECT MAX(id_entity), 'second', '#040506', 0, "
                       "21, 22, 23, 24, 1, 'Serif' FROM Banner_Entity"),
    }));
    // The ids are used for ordering only, since they differ between the configurations. The LEFT
    // JOIN keeps an offset without customisations as one row with empty columns; an inner join
    // would hide whether it was copied.
    QString const offsets = QStringLiteral(
        "SELECT o.id_product, o.offset, o.state, c.category, c.type, c.steps_count, c.upselling_pos, c.upselling_id "
        "FROM QuickSelection_ProductOffset o LEFT JOIN QuickSelection_ProductCustomization c USING "
        "(id_product_offset) WHERE o.id_configuration = %1 ORDER BY o.id_product_offset, c.id_product_customization");
    // Here the LEFT JOIN does the same for the entity without text fields, which has to appear as
    // a row of its own.
    QString const banners = QStringLiteral(
        "SELECT m.banner_conf, e.image, t.text, t.color, t.bold, t.font_size, t.text_width, t.position_x, "
        "t.position_y, t.align_h_center, t.font_family_name FROM Banner_Model m JOIN Banner_Entity e USING "
        "(id_banner_model) LEFT JOIN Banner_TextField t USING (id_entity) WHERE m.id_configuration = %1 ORDER BY "
        "m.id_banner_model, e.id_entity, t.id_text_field");
    QStringList const sourceOffsets = rows(offsets.arg(Source));
    QStringList const sourceBanners = rows(banners.arg(Source));
    // Two rows come with the fixture, three belong to offset 4321 and one to offset 5432, which
    // has no customisation.
    QCOMPARE(sourceOffsets.size(), 2 + 3 + 1);
    // One row comes with the fixture, one is the entity "bare" and two are the text fields of
    // "titled".
    QCOMPARE(sourceBanners.size(), 1 + 1 + 2);

    int const copy = duplicate();
    QVERIFY(copy > 0);
    QCOMPARE(rows(offsets.arg(copy)), sourceOffsets);
    QCOMPARE(rows(banners.arg(copy)), sourceBanners);
    // The source is read again because copying must not move its offsets or banners over to the
    // new configuration.
    QCOMPARE(rows(offsets.arg(Source)), sourceOffsets);
    QCOMPARE(rows(banners.arg(Source)), sourceBanners);
    // No customisation or text field is shared between the two configurations.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM QuickSelection_ProductCustomization c JOIN "
                                  "QuickSelection_ProductOffset o USING (id_product_offset) WHERE o.id_configuration "
                                  "IN (%1, %2)")
                       .arg(Source)
                       .arg(copy)),
        QString::number(2 * (2 + 3)));
    // Inner joins count real text fields alone: one from the fixture and two of "titled" in each
    // configuration, 6 together. Fields handed over instead of copied would leave the total at 3.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Banner_TextField t JOIN Banner_Entity e USING (id_entity) "
                                  "JOIN Banner_Model m USING (id_banner_model) WHERE m.id_configuration IN (%1, %2)")
                       .arg(Source)
                       .arg(copy)),
        QString::number(2 * 3));
}

void TestLoaderDuplication::cupDispenser_data()
{
    // The turret keys name the source's cup types by their position in it (1 and 2), or a cup type that is
    // not the source's (0), or are absent (-1); no document at all when stored is false.
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("turret1");
    QTest::addColumn<int>("turret2");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<bool>("repointed");

    // The turrets name the cup types crosswise, 2 and then 1, so a copy that merely assigned the
    // new cup types in ascending order would not match.
    QTest::newRow("Tamber: both turrets re-pointed")
        << int(HardwareEnvironment::Tamber) << true << 2 << 1 << true << true;
    QTest::newRow("Tamber: no stored document")
        << int(HardwareEnvironment::Tamber) << false << 1 << 2 << false << false;
    // A cup type outside the source has no counterpart among the copied ones, so the whole
    // duplication has to be refused.
    QTest::newRow("Tamber: first turret names another configuration's cup")
        << int(HardwareEnvironment::Tamber) << true << 0 << 2 << false << false;
    QTest::newRow("Tamber: second turret absent")
        << int(HardwareEnvironment::Tamber) << true << 1 << -1 << false << false;
    // On this model the ids in the document are expected unchanged, still naming the source's cup
    // types.
    QTest::newRow("other model: copied as stored")
        << int(HardwareEnvironment::NewFenzo) << true << 2 << 1 << true << false;
    QTest::newRow("other model: no document needed")
        << int(HardwareEnvironment::NewFenzo) << false << 1 << 2 << true << false;
}

void TestLoaderDuplication::cupDispenser()
{
    QFETCH(int, model);
    QFETCH(bool, stored);
    QFETCH(int, turret1);
    QFETCH(int, turret2);
    QFETCH(bool, succeeds);
    QFETCH(bool, repointed);

    // The model is the only thing that differs between some of the data rows, so the environment
    // has to be in place before duplicate() runs and stay alive until the end of the test.
    CoreEnvironmentOptions options;
    options.model = HardwareEnvironment::MachineModel(model);
    options.createModules = false;
    CoreEnvironmentFixture core(options);

    // Ordered by id, so positions 1 and 2 of the data rows name the same cup types each time.
    QStringList const sourceCups
        = rows(QStringLiteral("SELECT id_cup_type FROM Cup_Type WHERE id_configuration = %1 ORDER BY id_cup_type")
                   .arg(Source));
    QCOMPARE(sourceCups.size(), 2);
    QString const otherCup
        = value(QStringLiteral("SELECT MIN(id_cup_type) FROM Cup_Type WHERE id_configuration = %1").arg(Other));
    // Maps 0 to the other configuration's cup type, and 1 and 2 to entries 0 and 1 of the list. A
    // position of -1 must not get here, as it would index entry -2; the inserts below test for it
    // first.
    auto cupOf = [&](int position) { return position == 0 ? otherCup.toInt() : sourceCups.at(position - 1).toInt(); };
    // A value that is not a cup id has to come through the rewriting untouched, which the 4 shows
    // at the end.
    QJsonObject document { { QStringLiteral("cupDispenserSettlingTime"), 4 } };
    if (turret1 >= 0)
        document.insert(QStringLiteral("cupTypeTurret1"), cupOf(turret1));
    if (turret2 >= 0)
        document.insert(QStringLiteral("cupTypeTurret2"), cupOf(turret2));
    // Compact JSON with these keys and numbers contains no apostrophe, so it fits into the SQL
    // literal below as it is. The text is kept to check the source's document at the end.
    QString const text = QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact));
    if (stored) {
        QVERIFY(m_fixture->run({ QStringLiteral("INSERT INTO Json_Persistent_Settings (module, data, id_configuration) "
                                                "VALUES ('Database:cupDispenserSettings', '%1', %2)")
                                     .arg(text)
                                     .arg(Source) }));
    }
    QStringList const before = dump();

    int const copy = duplicate();
    QCOMPARE(copy > 0, succeeds);
    // A refused duplication must leave no trace, so the whole dump is compared and not just the
    // document's table.
    if (!succeeds) {
        QCOMPARE(dump(), before);
        return;
    }
    QString const copied = value(QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE id_configuration = "
                                                "%1 AND module = 'Database:cupDispenserSettings'")
                                     .arg(copy));
    // Without a stored document a successful copy must not create one.
    if (!stored) {
        QVERIFY(copied.isEmpty());
        return;
    }
    QJsonObject const result = QJsonDocument::fromJson(copied.toUtf8()).object();
    QCOMPARE(result.value(QStringLiteral("cupDispenserSettlingTime")).toInt(), 4);
    // The copied cup types have new ids, so a cup is matched by its quantity. The condition on the
    // configuration matters as well: an id that still names the source's cup finds no row in the
    // copy, and the empty answer differs from the expected quantity.
    QString const quantity = QStringLiteral("SELECT quantity FROM Cup_Type WHERE id_cup_type = %1 AND "
                                            "id_configuration = %2");
    for (auto const &turret : { std::make_pair(QStringLiteral("cupTypeTurret1"), turret1),
             std::make_pair(QStringLiteral("cupTypeTurret2"), turret2) }) {
        int const cup = result.value(turret.first).toInt();
        if (repointed) {
            // When cupTypeTurret1 was stored with the source's second cup type, the id in the copy
            // has to name a cup type of the copy with that same quantity.
            QCOMPARE(value(quantity.arg(cup).arg(copy)), value(quantity.arg(cupOf(turret.second)).arg(Source)));
        } else {
            QCOMPARE(cup, cupOf(turret.second));
        }
    }
    // The source's document must remain exactly as it was stored, whether or not the copy's was
    // rewritten.
    QCOMPARE(value(QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE id_configuration = %1 AND module = "
                                  "'Database:cupDispenserSettings'")
                       .arg(Source)),
        text);
}

void TestLoaderDuplication::failureLeavesFileAsBefore_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<bool>("missingCleaning");

    // RAISE(ABORT) undoes the failing statement alone and leaves an open transaction with its
    // earlier inserts in place, so the dump matches again only if the loader rolls back.
    auto failing = [](QString const &table) {
        return QStringList { QStringLiteral("CREATE TRIGGER injected BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, "
                                            "'injected failure'); END")
                                 .arg(table) };
    };
    QTest::newRow("configuration row") << failing(QStringLiteral("Configuration")) << false;
    QTest::newRow("first copy") << failing(QStringLiteral("Configuration_link_Beverage_link_Recipe")) << false;
    QTest::newRow("parent copy") << failing(QStringLiteral("Payment_Settings")) << false;
    // duplicate() receives 987654 as the cleaning id, which is meant to match no row. Inserting
    // from an empty selection is no SQL error, so this fails only if the loader notices that no
    // parent row was made.
    QTest::newRow("parent copy inserting no row") << QStringList() << true;
    // Gives the source a second Physical_Machine: the row goes through a temporary table, its key
    // is set to NULL so that SQLite assigns a new one, and it is inserted again. The copy would
    // then have two new parents and no single id for its canisters and pumps.
    QTest::newRow("parent copy inserting two rows")
        << QStringList { QStringLiteral("CREATE TEMP TABLE twin AS SELECT * FROM Physical_Machine WHERE "
                                        "id_configuration = %1")
                             .arg(Source),
               QStringLiteral("UPDATE twin SET id_physical_machine = NULL"),
               QStringLiteral("INSERT INTO Physical_Machine SELECT * FROM twin"), QStringLiteral("DROP TABLE twin") }
        << false;
    QTest::newRow("offsets") << failing(QStringLiteral("QuickSelection_ProductCustomization")) << false;
    QTest::newRow("global prices") << failing(QStringLiteral("Global_Price")) << false;
    QTest::newRow("banner copy") << failing(QStringLiteral("Banner_TextField")) << false;
    // A deferred reference broken by the new configuration row fails only at the commit.
    QTest::newRow("commit") << QStringList { QStringLiteral("CREATE TABLE probe (id INTEGER REFERENCES "
                                                            "Configuration(id_configuration) DEFERRABLE INITIALLY "
                                                            "DEFERRED)"),
        QStringLiteral("CREATE TRIGGER injected AFTER INSERT ON Configuration BEGIN INSERT INTO probe VALUES (-5); "
                       "END") }
                            << false;
}

void TestLoaderDuplication::failureLeavesFileAsBefore()
{
    QFETCH(QStringList, setup);
    QFETCH(bool, missingCleaning);
    if (!setup.isEmpty())
        QVERIFY(m_fixture->run(setup));
    // Taken after the setup, so the injected trigger or the second machine row belongs to the
    // expected state.
    QStringList const before = dump();

    // 987654 replaces the cleaning id for the row that asks for it; -1 lets duplicate() look up
    // the real one.
    QCOMPARE(duplicate(missingCleaning ? 987654 : -1), -1);
    QCOMPARE(dump(), before);

    // The loader is usable afterwards: without the fault the copy succeeds.
    QVERIFY(m_fixture->run({ QStringLiteral("DROP TRIGGER IF EXISTS injected") }));
    // Setups of one or two statements are undone by dropping the trigger; the two of the commit
    // row also leave a table, but an empty one. The setup with four statements leaves its second
    // machine row in place, so no success is expected there.
    if (!missingCleaning && setup.size() < 3)
        QVERIFY(duplicate() > 0);
}

void TestLoaderDuplication::userAccess_data()
{
    QTest::addColumn<int>("configurations");
    QTest::addColumn<bool>("fails");
    QTest::newRow("two others") << 3 << false;
    QTest::newRow("single configuration") << 1 << false;
    QTest::newRow("failing copy") << 3 << true;
}

void TestLoaderDuplication::userAccess()
{
    QFETCH(int, configurations);
    QFETCH(bool, fails);

    QStringList setup;
    // Leaves the source as the only configuration. With nobody to receive the rights the call
    // still has to succeed, and the file must stay the same.
    if (configurations == 1)
        setup << QStringLiteral("DELETE FROM Configuration WHERE id_configuration = %1").arg(Other);
    if (configurations == 3) {
        // A third configuration without rights, and rights of the second for actions the source has none for.
        setup << QStringLiteral("INSERT INTO Configuration (id_configuration, label, description) VALUES (40, 'third', "
                                "'')")
              << QStringLiteral("INSERT INTO User_Access (id_configuration, action, users) VALUES (%1, 9901, '5'), "
                                "(%1, 9902, '4;5')")
                     .arg(Other)
              << QStringLiteral("UPDATE User_Access SET users = '3' WHERE id_configuration = %1 AND rowid = (SELECT "
                                "MIN(rowid) FROM User_Access WHERE id_configuration = %1)")
                     .arg(Source);
    }
    if (fails) {
        // The trigger strikes for configuration 40 alone, so a change already made to the rights
        // of the other configuration has to be undone as well.
        setup << QStringLiteral("CREATE TRIGGER injected BEFORE INSERT ON User_Access WHEN NEW.id_configuration = 40 "
                                "BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    }
    QVERIFY(m_fixture->run(setup));
    QStringList const before = dump();
    // Leaves out the configuration id, so the lists of two configurations can be compared
    // directly; the sorting makes the order of insertion irrelevant.
    QString const access = QStringLiteral("SELECT action, users FROM User_Access WHERE id_configuration = %1 ORDER BY "
                                          "action, users");
    QStringList const model = rows(access.arg(Source));
    // With an empty list, configurations that lost their rights would pass as correct copies.
    QVERIFY(!model.isEmpty());

    QCOMPARE(m_fixture->loader()->duplicateUserAccessForAllConfigs(Source), !fails);
    // For opposite reasons both cases end with an unchanged file: the failure has to be rolled
    // back, and a single configuration gives nothing to do.
    if (fails || configurations == 1) {
        QCOMPARE(dump(), before);
        return;
    }
    QCOMPARE(rows(access.arg(Source)), model);
    // This configuration had rights for the actions 9901 and 9902, which the source lacks. Equal
    // lists therefore show that a receiver's rights are replaced and not merged.
    QCOMPARE(rows(access.arg(Other)), model);
    QCOMPARE(rows(access.arg(40)), model);
    QCOMPARE(sqliteCli(m_fixture->file(), QStringLiteral("PRAGMA foreign_key_check")), QStringList());
}

// No GUI application is created, as the tests need just the file and the loader. The include that
// follows supplies the meta-object code for the class defined above.
QTEST_GUILESS_MAIN(TestLoaderDuplication)
#include "tst_loaderduplication.moc"
