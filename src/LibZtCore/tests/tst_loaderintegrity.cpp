/*
 * Makes faults in a loader database and checks what ConfigurationLoader's integrity checks return
 * and log. The structure test runs a list of SQL faults per data row and expects either a pass or
 * one named failure, which also pins down the order of the checks. The notReady test uses a loader
 * that was given no database, and sqliteChecks looks at the extra SQLite reports of debug mode,
 * which do not change the result. Both tests that work on a database compare a dump taken before
 * the check with one taken after it.
 */
#include "LoaderFixture.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "TestCoreEnvironment.h"

#include "LogLevel.h"
#include "LogManager.h"

#include <QTest>

// The check run before a configuration loads: one kind per step and ingredient, the link checks in their
// order, SQLite's own checks reported in debug mode, nothing written.
class TestLoaderIntegrity : public QObject
{
    Q_OBJECT

private slots:
    void structure_data();
    void structure();
    void notReady();
    void sqliteChecks_data();
    void sqliteChecks();
};

namespace {

// These prefixes tell which method logged a message, so a failure reported by checkIntegrity() can
// be told from the detail reported by the step or ingredient check. Each ends in a space, which is
// part of the text compared.
QString const StepSignature = QStringLiteral("bool ConfigurationLoader::checkPreparationStepIntegrity() ");
QString const IngredientSignature = QStringLiteral("bool ConfigurationLoader::checkIngredientIntegrity() ");
QString const CheckSignature = QStringLiteral("bool ConfigurationLoader::checkIntegrity() ");

// Builds the full text expected for a faulty step. For id 99001 and count 0 it reads "Preparation
// step #99001 have 0 specialization(s) ..." after the signature, so both the id and the count must
// be right.
QString stepMessage(QString const &id, int count)
{
    return StepSignature
        + QStringLiteral("Preparation step #%1 have %2 specialization(s) [Espresso/Instant/DrySugar/WaterOnly] instead "
                         "of 1")
              .arg(id)
              .arg(count);
}

QString ingredientMessage(QString const &id, int count)
{
    return IngredientSignature
        + QStringLiteral("Ingredient #%1 have %2 specialization(s) [Espresso/Instant/DrySugar] instead of 1")
              .arg(id)
              .arg(count);
}

// The fixture's milk-steam step has no row in the tables counted: it is made a sugar step, so that the fixture
// passes the check.
QString const MilkSteamAsSugar = QStringLiteral(
    "INSERT INTO Dry_Sugar_Preparation_Step (id_preparation) SELECT id_preparation FROM MilkSteam_Preparation_Step");

// These queries serve in two ways: run alone they give the id a report must name, and placed
// inside an INSERT or DELETE they pick the same row for the fault.
QString const FirstEspressoStep = QStringLiteral("SELECT MIN(id_preparation) FROM Espresso_Preparation_Step");
QString const FirstInstantStep = QStringLiteral("SELECT MIN(id_preparation) FROM Instant_Preparation_Step");
QString const FirstEspressoIngredient = QStringLiteral("SELECT MIN(id_ingredient) FROM Espresso_Ingredient");

} // namespace

void TestLoaderIntegrity::structure_data()
{
    // The faults made; the id the report names, read before the faults are made; the count reported, or the
    // failure of a later check (0 for none); whether the report is about an ingredient.
    QTest::addColumn<QStringList>("faults");
    // Holds a query, not an id. It stays empty where no step or ingredient is to be named.
    QTest::addColumn<QString>("culprit");
    // Compared only when the failure is about a step or an ingredient; in the other rows the 1 is
    // a filler.
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("failure");

    QString const stepFailure = QStringLiteral("check preparation step integrity failed");
    QString const ingredientFailure = QStringLiteral("check ingredient integrity failed");
    // The ids from 99001 up are chosen by the test for rows that it adds, or that it refers to
    // without adding them.
    QString const bareStep = QStringLiteral("INSERT INTO Preparation_Step (id_preparation) VALUES (99001)");
    QString const bareIngredient = QStringLiteral("INSERT INTO Ingredient (id_ingredient) VALUES (99101)");
    // The first espresso step gets a sugar row as well and keeps its espresso row, which makes the
    // count 2.
    QString const secondKind
        = QStringLiteral("INSERT INTO Dry_Sugar_Preparation_Step (id_preparation) %1").arg(FirstEspressoStep);
    // Links an existing recipe to step 99999, which is not there.
    QString const brokenStepLink = QStringLiteral("INSERT INTO Recipe_link_Preparation (id_recipe, id_preparation) "
                                                  "SELECT MIN(id_recipe), 99999 FROM Recipe");

    QTest::newRow("fixture") << QStringList() << QString() << 1 << QString();
    // With no steps and no ingredients there is no row to count, and the check passes. The recipe
    // links are deleted too, because a link to a missing step would fail the later link check.
    QTest::newRow("empty step and ingredient tables") << QStringList {
        QStringLiteral("DELETE FROM Espresso_Ingredient"), QStringLiteral("DELETE FROM Instant_Ingredient"),
        QStringLiteral("DELETE FROM Dry_Sugar_Ingredient"), QStringLiteral("DELETE FROM Syrup_Ingredient"),
        QStringLiteral("DELETE FROM Ingredient"), QStringLiteral("DELETE FROM Espresso_Preparation_Step"),
        QStringLiteral("DELETE FROM Instant_Preparation_Step"),
        QStringLiteral("DELETE FROM Dry_Sugar_Preparation_Step"),
        QStringLiteral("DELETE FROM Only_Water_Preparation_Step"),
        QStringLiteral("DELETE FROM Tea_Brewer_Preparation_Step"), QStringLiteral("DELETE FROM Syrup_Preparation_Step"),
        QStringLiteral("DELETE FROM Tossani_Preparation_Step"), QStringLiteral("DELETE FROM Recipe_link_Preparation"),
        QStringLiteral("DELETE FROM Preparation_Step")
    } << QString() << 1 << QString();
    // The steps of the dropped table are first entered as sugar steps, so each still counts 1. The
    // row passes only if a missing table adds 0 to the count and is not taken as an error.
    QTest::newRow("a specialisation table missing counts nothing")
        << QStringList { QStringLiteral("INSERT INTO Dry_Sugar_Preparation_Step (id_preparation) SELECT id_preparation "
                                        "FROM Tossani_Preparation_Step"),
               QStringLiteral("DROP TABLE Tossani_Preparation_Step") }
        << QString() << 1 << QString();
    QTest::newRow("step of no kind") << QStringList { bareStep } << QStringLiteral("SELECT 99001") << 0 << stepFailure;
    // Takes back the sugar rows that structure() adds for the milk-steam steps, so their count
    // falls to 0: a row in MilkSteam_Preparation_Step does not count as a specialisation.
    QTest::newRow("milk-steam step: a kind not counted")
        << QStringList { QStringLiteral("DELETE FROM Dry_Sugar_Preparation_Step WHERE id_preparation IN (SELECT "
                                        "id_preparation FROM MilkSteam_Preparation_Step)") }
        << QStringLiteral("SELECT MIN(id_preparation) FROM MilkSteam_Preparation_Step") << 0 << stepFailure;
    QTest::newRow("step of two kinds") << QStringList { secondKind } << FirstEspressoStep << 2 << stepFailure;
    // Rows are counted, not kinds: two sugar rows for one step give 2 even though only one table
    // is involved. The instant row is deleted last, because both inserts and the delete itself
    // find the step through that table.
    QTest::newRow("step twice in one kind") << QStringList {
        QStringLiteral("INSERT INTO Dry_Sugar_Preparation_Step (id_preparation) %1").arg(FirstInstantStep),
        QStringLiteral("INSERT INTO Dry_Sugar_Preparation_Step (id_preparation) %1").arg(FirstInstantStep),
        QStringLiteral("DELETE FROM Instant_Preparation_Step WHERE id_preparation = (%1)").arg(FirstInstantStep)
    } << FirstInstantStep << 2 << stepFailure;
    // The row met first is reported: the fixture's step comes before the one added.
    QTest::newRow("first faulty step in row order")
        << QStringList { bareStep, secondKind } << FirstEspressoStep << 2 << stepFailure;
    QTest::newRow("ingredient of no kind")
        << QStringList { bareIngredient } << QStringLiteral("SELECT 99101") << 0 << ingredientFailure;
    QTest::newRow("ingredient of two kinds") << QStringList {
        QStringLiteral("INSERT INTO Syrup_Ingredient (id_ingredient) %1").arg(FirstEspressoIngredient)
    } << FirstEspressoIngredient << 2 << ingredientFailure;
    // Each check runs only after the ones before it passed.
    QTest::newRow("steps before ingredients")
        << QStringList { bareIngredient, bareStep } << QStringLiteral("SELECT 99001") << 0 << stepFailure;
    // The broken link would fail the check by itself, but the ingredient check comes earlier and
    // stops the run.
    QTest::newRow("ingredients before links")
        << QStringList { brokenStepLink, bareIngredient } << QStringLiteral("SELECT 99101") << 0 << ingredientFailure;
    QTest::newRow("recipe and step links") << QStringList { brokenStepLink } << QString() << 1
                                           << QStringLiteral("check link between recipe and step integrity failed");
    // The product 99999 does not exist. Steps, ingredients and recipe links are left intact so
    // that the run gets as far as this last link check.
    QTest::newRow("beverage and recipe links")
        << QStringList { QStringLiteral("INSERT INTO Configuration_link_Beverage_link_Recipe (id_configuration, "
                                        "id_product, id_playlist) VALUES (7, 99999, -1)") }
        << QString() << 1 << QStringLiteral("check link between beverage and recipe integrity failed");
}

void TestLoaderIntegrity::structure()
{
    QFETCH(QStringList, faults);
    QFETCH(QString, culprit);
    QFETCH(int, count);
    QFETCH(QString, failure);

    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // The id is read before the faults because they can change the answer: once the first instant
    // step has lost its instant row, the same query would give another step or none.
    QString const id = culprit.isEmpty() ? QString() : fixture.value(culprit);
    // Foreign keys are switched off first, or SQLite could refuse the dangling rows and the
    // deletes. The milk-steam repair comes before the faults, since one data row undoes it.
    QVERIFY(fixture.run(QStringList { QStringLiteral("PRAGMA foreign_keys = OFF"), MilkSteamAsSugar } + faults));
    QStringList const before = fixture.rows(QStringLiteral(".dump"));

    LogCatcher log;
    QCOMPARE(fixture.loader()->checkIntegrity(), failure.isEmpty());

    QStringList const errors = log.messages();
    if (failure.isEmpty()) {
        QVERIFY2(log.count(QString(), LogLevel::Error) == 0, qPrintable(errors.join(QLatin1Char('\n'))));
    } else {
        QVERIFY2(log.contains(CheckSignature + failure, LogLevel::Error), qPrintable(errors.join(QLatin1Char('\n'))));
        // One message from checkIntegrity() itself means that it stopped at the first check that
        // failed.
        QCOMPARE(log.count(CheckSignature), 1);
    }
    // The link failures start with "check link", so both flags are false for them and no
    // specialisation report is expected.
    bool const aboutStep = failure.startsWith(QLatin1String("check preparation"));
    bool const aboutIngredient = failure.startsWith(QLatin1String("check ingredient"));
    if (aboutStep)
        QVERIFY2(log.contains(stepMessage(id, count), LogLevel::Error), qPrintable(errors.join(QLatin1Char('\n'))));
    if (aboutIngredient) {
        QVERIFY2(
            log.contains(ingredientMessage(id, count), LogLevel::Error), qPrintable(errors.join(QLatin1Char('\n'))));
    }
    // A step or ingredient check reports one faulty row and no further ones, even where two were
    // made, as in the row with a bare step and a step of two kinds.
    QCOMPARE(log.count(QStringLiteral("specialization(s)")), aboutStep || aboutIngredient ? 1 : 0);
    // Debug mode is off: SQLite's own checks are not run.
    QVERIFY(!log.contains(QStringLiteral("Integrity check:")));
    QVERIFY(!log.contains(QStringLiteral("Foreign key check:")));

    // The check only reads.
    QCOMPARE(fixture.rows(QStringLiteral(".dump")), before);
}

void TestLoaderIntegrity::notReady()
{
    CoreEnvironmentOptions options;
    options.createModules = false;
    CoreEnvironmentFixture core(options);
    // Debug mode is on so that the missing "Integrity check:" message at the end shows that a
    // loader that is not ready does not get as far as SQLite's checks.
    core.environment()->setDebugMode(true);

    ConfigurationLoader loader;
    LogCatcher log;
    QVERIFY(!loader.checkIntegrity());
    QVERIFY(!loader.checkPreparationStepIntegrity());
    // Called directly, because checkIntegrity() already gave up at the steps. The ingredient
    // warning below comes from this call, while checkIntegrity() must not report an ingredient
    // failure.
    QVERIFY(!loader.checkIngredientIntegrity());
    QVERIFY(log.contains(StepSignature + QStringLiteral(" NOT ready!"), LogLevel::Warning));
    QVERIFY(log.contains(IngredientSignature + QStringLiteral(" NOT ready!"), LogLevel::Warning));
    QVERIFY(log.contains(CheckSignature + QStringLiteral("check preparation step integrity failed"), LogLevel::Error));
    QVERIFY(!log.contains(QStringLiteral("check ingredient integrity failed")));
    QVERIFY(!log.contains(QStringLiteral("Integrity check:")));
}

// The first row has dangling references but debug mode off, which shows that they go unreported
// then; the other two differ only in the references.
void TestLoaderIntegrity::sqliteChecks_data()
{
    QTest::addColumn<bool>("debugMode");
    QTest::addColumn<bool>("danglingReferences");
    QTest::newRow("debug mode off") << false << true;
    QTest::newRow("debug mode, sound file") << true << false;
    QTest::newRow("debug mode, two dangling references") << true << true;
}

void TestLoaderIntegrity::sqliteChecks()
{
    QFETCH(bool, debugMode);
    QFETCH(bool, danglingReferences);

    CoreEnvironmentOptions options;
    options.createModules = false;
    CoreEnvironmentFixture core(options);
    // Debug mode is set on the environment before the loader fixture is built and stays the same
    // for the whole test.
    core.environment()->setDebugMode(debugMode);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(fixture.run({ MilkSteamAsSugar }));
    if (danglingReferences) {
        // Two cleaning times point at settings 99998 and 99999, which do not exist. SQLite accepts
        // them only while foreign keys are not enforced.
        QVERIFY(fixture.run({ QStringLiteral("PRAGMA foreign_keys = OFF"),
            QStringLiteral("INSERT INTO Time_Cleaning (id_cleaning_settings, start) VALUES (99998, 1), (99999, 2)") }));
    }
    QStringList const before = fixture.rows(QStringLiteral(".dump"));

    // The success messages are logged at debug level for the database module, so they would be
    // missing from the log without this. It is switched off again right after the check, as
    // LogManager is shared by the whole process.
    LogManager::instance()->enableModuleDebugging(Log::Database);
    LogCatcher log;
    // The structural checks alone decide.
    QVERIFY(fixture.loader()->checkIntegrity());
    LogManager::instance()->disableModuleDebugging(Log::Database);

    // Expected in debug mode with or without the dangling rows, because SQLite's integrity check
    // does not look at foreign keys.
    QCOMPARE(log.contains(QStringLiteral("Integrity check: OK"), LogLevel::Debug), debugMode);
    QVERIFY(!log.contains(QStringLiteral("Integrity check: FAILED")));
    QCOMPARE(log.contains(QStringLiteral("Foreign key check: OK"), LogLevel::Debug), debugMode && !danglingReferences);
    QStringList const failed = caughtMessages(log, LogLevel::Error);
    if (debugMode && danglingReferences) {
        // One heading and one line for each of the two dangling rows.
        QCOMPARE(failed.size(), 3);
        QVERIFY(failed.at(0).contains(QLatin1String("Foreign key check: FAILED")));
        // Entry 0 is the heading, so the row number printed in a line equals its index: the entry
        // at 1 must contain "1   In table".
        for (int row = 1; row <= 2; ++row) {
            QString const line = failed.at(row);
            QVERIFY2(line.contains(QStringLiteral("    %1   In table").arg(row)), qPrintable(line));
            QVERIFY2(line.contains(QLatin1String("\"Time_Cleaning\"")), qPrintable(line));
            QVERIFY2(line.contains(QLatin1String("refers invalid \"Cleaning_Settings\"")), qPrintable(line));
        }
    } else {
        QCOMPARE(failed, QStringList());
    }
    QVERIFY(!log.contains(QStringLiteral("Foreign key check")) || debugMode);
    QCOMPARE(fixture.rows(QStringLiteral(".dump")), before);
}

QTEST_GUILESS_MAIN(TestLoaderIntegrity)
#include "tst_loaderintegrity.moc"
