// links: ZtCore1 ZtCore1TestCommon
#include "QtBenchmarkMain.h"

#include "ConfigurationGroupFixture.h"
#include "LoaderFixture.h"

#include <QSqlQuery>

namespace {

// Times the copying of a configuration and the integrity check of a group database, both on rows
// written by SQL before the timed loop. The copy is made by duplicate(), which returns the id of
// the new configuration so that the caller can delete it while the clock is paused. The two check
// benchmarks fill their databases through the same writeSteps(), so the loader's own check and the
// row-by-row counting work on equal data. A database that cannot be filled ends its benchmark
// before anything is timed.
int const Source = ConfigurationGroupFixture::FirstConfigurationId;

int idOf(LoaderFixture &fixture, QString const &statement) { return fixture.value(statement).toInt(); }

// Duplicates the first configuration of the fixture with the ids of its settings rows.
int duplicate(LoaderFixture &fixture)
{
    // Both texts carry their own parentheses, so they can stand as a subquery behind an equals
    // sign. Where the settings id itself is wanted, mid(1, size - 2) cuts the parentheses off and
    // the rest runs as a plain statement.
    QString const machine
        = QStringLiteral("(SELECT id_machine_settings FROM Machine_Settings WHERE id_configuration = %1)").arg(Source);
    QString const settings
        = QStringLiteral("(SELECT id_settings FROM General_Settings WHERE id_configuration = %1)").arg(Source);
    // Kept for the whole process: the nine lookups fall into the first call only, and later calls
    // time the duplication without them. A later fixture gets the ids read from the first one, so
    // every fixture must hold the same settings ids for this configuration.
    static QList<int> ids;
    if (ids.isEmpty()) {
        // The order is that of the arguments below, at(0) to at(8). All nine are plain integers,
        // so two swapped entries would still compile and would pass the wrong settings row.
        ids = { idOf(fixture,
                    QStringLiteral("SELECT id_physical_machine FROM Physical_Machine WHERE id_configuration = %1")
                        .arg(Source)),
            idOf(fixture, settings.mid(1, settings.size() - 2)),
            idOf(fixture,
                QStringLiteral("SELECT id_espresso_settings FROM Espresso_Settings WHERE "
                               "id_machine_settings = %1")
                    .arg(machine)),
            idOf(fixture,
                QStringLiteral("SELECT id_energy_saving_settings FROM Energy_Saving_Settings WHERE "
                               "id_machine_settings = %1")
                    .arg(machine)),
            idOf(fixture,
                QStringLiteral("SELECT id_cleaning_settings FROM Cleaning_Settings WHERE "
                               "id_machine_settings = %1")
                    .arg(machine)),
            idOf(fixture,
                QStringLiteral("SELECT id_lights_settings FROM Lights WHERE id_machine_settings = %1").arg(machine)),
            idOf(fixture,
                QStringLiteral("SELECT tea_brewer_settings_id FROM Tea_Brewer_Settings WHERE "
                               "id_machine_settings = %1")
                    .arg(machine)),
            idOf(fixture,
                QStringLiteral("SELECT instant_settings_id FROM instant_settings WHERE id_machine_settings "
                               "= %1")
                    .arg(machine)),
            idOf(fixture,
                QStringLiteral("SELECT id_ScreenSaver FROM ScreenSaver WHERE id_settings = %1").arg(settings)) };
    }
    if (!fixture.loader()->duplicateCurrentConfiguration(QStringLiteral("copy"), QStringLiteral("benchmark"), Source,
            ids.at(0), ids.at(1), ids.at(2), ids.at(3), ids.at(4), ids.at(5), ids.at(6), ids.at(7), ids.at(8)))
        return -1;
    QSqlQuery last(fixture.database()->db());
    // The copy is taken to be the row with the highest id, which holds while a new configuration
    // is numbered above the existing ones. The caller reads -1 as failure, whether the duplication
    // or this query failed.
    last.exec(QStringLiteral("SELECT MAX(id_configuration) FROM Configuration"));
    return last.next() ? last.value(0).toInt() : -1;
}

} // namespace

// A configuration with 1,000 quick-selection offsets (two customisations each) and 100 banner entities (one
// text field each) duplicated; the copy is deleted again outside the timing.
static void BM_DuplicateConfiguration(benchmark::State &state)
{
    LoaderFixture fixture;
    QStringList setup {
        QStringLiteral("INSERT INTO Banner_Model (id_configuration, banner_conf) VALUES (%1, 7777)").arg(Source)
    };
    for (int i = 0; i < 1000; ++i) {
        // Every offset belongs to the product with the lowest id; the offset values run from 10000
        // to 10999, so no two of the added rows share one.
        setup << QStringLiteral(
            "INSERT INTO QuickSelection_ProductOffset (id_product, id_configuration, offset, state) "
            "SELECT MIN(id_product), %1, %2, 1 FROM Product")
                     .arg(Source)
                     .arg(10000 + i);
        for (int c = 0; c < 2; ++c) {
            // MAX(id_product_offset) finds the offset inserted just before, so these two
            // statements must directly follow their parent. Collected in a separate loop
            // afterwards, all 2,000 customisations would hang on the last offset.
            setup << QStringLiteral("INSERT INTO QuickSelection_ProductCustomization (id_product_offset, category, "
                                    "type, steps_count, upselling_pos, upselling_id) SELECT MAX(id_product_offset), "
                                    "%1, 1, 2, 3, 4 FROM QuickSelection_ProductOffset")
                         .arg(c);
        }
    }
    for (int i = 0; i < 100; ++i) {
        // The same chaining by MAX: the entity goes to the newest banner model, written first in
        // the setup, and the text field to the entity just inserted.
        setup << QStringLiteral("INSERT INTO Banner_Entity (id_banner_model, image) SELECT MAX(id_banner_model), "
                                "'image-%1' FROM Banner_Model")
                     .arg(i)
              << QStringLiteral("INSERT INTO Banner_TextField (id_entity, text, color, bold, font_size, text_width, "
                                "position_x, position_y, align_h_center, font_family_name) SELECT MAX(id_entity), "
                                "'text', '#000000', 0, 10, 100, 1, 2, 0, 'Sans' FROM Banner_Entity");
    }
    if (!fixture.isReady() || !fixture.run(setup)) {
        state.SkipWithError("fixture not written");
        return;
    }
    for (auto _ : state) {
        int const copy = duplicate(fixture);
        // Deleting the copy stays out of the measure, and it keeps the tables at the same size, so
        // a late pass does not work on a larger database than the first.
        state.PauseTiming();
        if (copy < 0 || !fixture.loader()->deleteConfiguration(copy)) {
            state.SkipWithError("duplication failed");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DuplicateConfiguration)->Unit(benchmark::kMillisecond);

namespace {

// A group file with 5,000 more preparation steps and 2,000 more ingredients, each of one kind.
bool writeSteps(LoaderFixture &fixture)
{
    // Gives the steps listed in the milk-steam table a dry-sugar row too. The row-by-row count
    // below does not look into the milk-steam table and accepts exactly one match per step, so a
    // step known only there would count 0 and stop the benchmark.
    QStringList setup { QStringLiteral("INSERT INTO Dry_Sugar_Preparation_Step (id_preparation) SELECT id_preparation "
                                       "FROM MilkSteam_Preparation_Step"),
        QStringLiteral("BEGIN") };
    for (int i = 0; i < 5000; ++i) {
        // Base row and specialisation row share one id, which gives each added step exactly one
        // kind. Numbering starts at 100000 to stay clear of the fixture's own rows, which must lie
        // below it.
        setup << QStringLiteral("INSERT INTO Preparation_Step (id_preparation) VALUES (%1)").arg(100000 + i)
              << QStringLiteral("INSERT INTO Dry_Sugar_Preparation_Step (id_preparation) VALUES (%1)").arg(100000 + i);
    }
    for (int i = 0; i < 2000; ++i) {
        // The same id range as the steps does not clash, since ingredients have their own tables.
        setup << QStringLiteral("INSERT INTO Ingredient (id_ingredient) VALUES (%1)").arg(100000 + i)
              << QStringLiteral("INSERT INTO Dry_Sugar_Ingredient (id_ingredient) VALUES (%1)").arg(100000 + i);
    }
    // Closes the BEGIN above: the 14,000 inserts (2 x 5,000 and 2 x 2,000) are committed once
    // instead of one by one.
    setup << QStringLiteral("COMMIT");
    return fixture.isReady() && fixture.run(setup);
}

} // namespace

// The whole check as built: one statement per base table.
static void BM_IntegrityCheck(benchmark::State &state)
{
    LoaderFixture fixture;
    if (!writeSteps(fixture)) {
        state.SkipWithError("fixture not written");
        return;
    }
    for (auto _ : state) {
        if (!fixture.loader()->checkIntegrity()) {
            state.SkipWithError("check failed");
            break;
        }
    }
}
BENCHMARK(BM_IntegrityCheck)->Unit(benchmark::kMillisecond);

// The same specialisation counts made row by row: one select per base row and specialisation table.
static void BM_SpecialisationCountsRowByRow(benchmark::State &state)
{
    LoaderFixture fixture;
    if (!writeSteps(fixture)) {
        state.SkipWithError("fixture not written");
        return;
    }
    // A base table, the key column it shares with its specialisation tables, and the names of
    // those tables.
    struct Base
    {
        QString table;
        QString key;
        QStringList kinds;
    };
    // Sets the amount of work: seven selects for each step and four for each ingredient, so the
    // added rows alone cost 5,000 x 7 + 2,000 x 4 = 43,000 selects a pass.
    QList<Base> const bases {
        { QStringLiteral("Preparation_Step"), QStringLiteral("id_preparation"),
            { QStringLiteral("Espresso_Preparation_Step"), QStringLiteral("Instant_Preparation_Step"),
                QStringLiteral("Dry_Sugar_Preparation_Step"), QStringLiteral("Only_Water_Preparation_Step"),
                QStringLiteral("Tea_Brewer_Preparation_Step"), QStringLiteral("Syrup_Preparation_Step"),
                QStringLiteral("Tossani_Preparation_Step") } },
        { QStringLiteral("Ingredient"), QStringLiteral("id_ingredient"),
            { QStringLiteral("Espresso_Ingredient"), QStringLiteral("Instant_Ingredient"),
                QStringLiteral("Dry_Sugar_Ingredient"), QStringLiteral("Syrup_Ingredient") } },
    };
    for (auto _ : state) {
        for (Base const &base : bases) {
            // Two query objects are needed, because the outer result is still being walked while
            // the inner one is executed again for each table.
            QSqlQuery rows(fixture.database()->db());
            QSqlQuery count(fixture.database()->db());
            rows.exec(QStringLiteral("SELECT * FROM %1").arg(base.table));
            while (rows.next()) {
                int const id = rows.value(base.key).toInt();
                int found = 0;
                for (QString const &kind : base.kinds) {
                    // Prepared again for each table, as a table or column name cannot be a bound
                    // value; only the id is bound.
                    count.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = :id").arg(kind, base.key));
                    count.bindValue(QStringLiteral(":id"), id);
                    count.exec();
                    while (count.next())
                        ++found;
                }
                // Both 0 (no kind) and 2 or more (several kinds, or a repeated row) break the rule
                // of one specialisation per base row.
                if (found != 1) {
                    state.SkipWithError("wrong count");
                    return;
                }
            }
        }
    }
}
BENCHMARK(BM_SpecialisationCountsRowByRow)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
