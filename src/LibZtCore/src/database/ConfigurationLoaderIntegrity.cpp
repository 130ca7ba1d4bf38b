// Link checks of ConfigurationLoader, run before a configuration loads. They only read.
#include "database/ConfigurationLoader.h"

#include "product/ConfigurationLoadLogic.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "product/NutritionalInformation.h"

#include "HardwareEnvironment.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>

#include <functional>
#include <initializer_list>

namespace db = configdb;

namespace {

// Checks that the rows of a configuration database fit together, mostly by comparing counts taken
// by SQL. checkIntegrity runs the link checks in a fixed order and stops at the first one that
// fails. Base tables are tested for exactly one specialisation per row, and the recipe links by
// comparing how many rows exist with how many survive a join. The last method is not part of that
// run: it completes a caller's list from the nutritional catalogue. A database that is not ready
// fails these checks.
QString const LinkTable = QLatin1String(db::Recipe_link_Preparation);

// Runs a counting statement; false (with the failure line) when it cannot be executed. A statement that
// yields no row counts 0.
bool countOf(ZtSqlQuery &query, QString const &statement, char const *failure, QVariant *result)
{
    // Running a new statement discards the previous result, which lets callers use one query
    // object for a whole series of counts.
    if (!query.exec(statement)) {
        LogFormatter(LogLevel::Error).log(Log::Configuration) << failure;
        return false;
    }
    *result = query.first() ? query.value(0) : QVariant(0);
    return true;
}

// Whether every row of a base table has exactly one specialisation row, counted by one statement over all
// specialisation tables; a table that is missing or lacks the key column counts no row. The first row of
// another count, in the base table's own row order, is logged with the message (its id, its count).
bool hasOneKindEach(QSqlDatabase const &database, ZtSqlQuery &query, char const *signature, char const *base,
    char const *key, std::initializer_list<char const *> kinds, char const *message)
{
    QStringList selections;
    for (char const *table : kinds) {
        // Qt returns an empty record for a table that does not exist, so this one test covers both
        // a missing table and a missing key column.
        if (database.record(QLatin1String(table)).contains(QLatin1String(key)))
            selections.append(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(key), QLatin1String(table)));
    }
    QString statement;
    if (selections.isEmpty()) {
        // With no usable table each base row gets the count 0: an empty base table passes, any row
        // in it is reported.
        statement = QStringLiteral("SELECT %1, 0 FROM %2").arg(QLatin1String(key), QLatin1String(base));
    } else {
        // UNION ALL keeps duplicates, which is the point: id 7 present in two tables appears twice
        // and gets n = 2, where a plain UNION would merge it to 1. The LEFT JOIN keeps base rows
        // that have no specialisation, and COALESCE turns their NULL into 0.
        statement = QStringLiteral("SELECT b.%1, COALESCE(s.n, 0) FROM %2 b LEFT JOIN "
                                   "(SELECT %1, COUNT(*) AS n FROM (%3) GROUP BY %1) s ON s.%1 = b.%1")
                        .arg(QLatin1String(key), QLatin1String(base), selections.join(QStringLiteral(" UNION ALL ")));
    }
    if (!query.exec(statement))
        return false;
    while (query.next()) {
        int const count = query.value(1).toInt();
        // Both directions are errors: 0 means that the row has no specialisation, 2 or more that
        // it has several.
        if (count != 1) {
            LogFormatter(LogLevel::Error).log(Log::Configuration)
                << signature
                << QString::fromLatin1(message).arg(query.value(0).toInt()).arg(count).toUtf8().constData();
            return false;
        }
    }
    return true;
}

// Writes the line for a broken link and always returns false, so a check can report and leave in
// one statement.
bool reportBroken(char const *signature, char const *kind, char const *end = "but does not exists")
{
    LogFormatter(LogLevel::Error).log(Log::Configuration) << signature << kind << LinkTable << end;
    return false;
}

} // namespace

bool ConfigurationLoader::checkIntegrity()
{
    // SQLite's own checks run in debug mode only, and only on a database that is ready.
    if (gHardwareEnv && gHardwareEnv->isDebugMode() && isReady()) {
        // SQLite's own checks are only reported; they do not decide the result.
        ZtSqlQuery pragma = query(Q_FUNC_INFO);
        if (pragma.exec(QStringLiteral("PRAGMA integrity_check"))) {
            int row = 0;
            while (pragma.next()) {
                QString const text = pragma.value(0).toString();
                // SQLite answers integrity_check with the single row "ok" or with one row per
                // problem, so "ok" counts only as the first row.
                if (++row == 1 && text == QLatin1String("ok")) {
                    LogFormatter(LogLevel::Debug).log(Log::Database) << "Integrity check: OK";
                    break;
                }
                if (row == 1)
                    LogFormatter(LogLevel::Error).log(Log::Database) << "Integrity check: FAILED";
                LogFormatter(LogLevel::Error).log(Log::Database) << "    " << row << "  " << text;
            }
        }
        if (pragma.exec(QStringLiteral("PRAGMA foreign_key_check"))) {
            int row = 0;
            while (pragma.next()) {
                if (++row == 1)
                    LogFormatter(LogLevel::Error).log(Log::Database) << "Foreign key check: FAILED";
                LogFormatter(LogLevel::Error).log(Log::Database)
                    << "    " << row << "  In table" << pragma.value(0).toString() << "row id"
                    << pragma.value(1).toLongLong() << "refers invalid" << pragma.value(2).toString();
            }
            if (row == 0)
                LogFormatter(LogLevel::Debug).log(Log::Database) << "Foreign key check: OK";
        }
    }

    struct Check
    {
        bool (ConfigurationLoader::*run)();
        char const *failure;
    };
    // To add a check, write a member function without parameters that returns bool and list it
    // here. The order decides which failure is reported when several checks would fail.
    static Check const checks[] = {
        { &ConfigurationLoader::checkPreparationStepIntegrity, "check preparation step integrity failed" },
        { &ConfigurationLoader::checkIngredientIntegrity, "check ingredient integrity failed" },
        { &ConfigurationLoader::checkLinkBetweenRecipeAndStepIntegrity,
            "check link between recipe and step integrity failed" },
        { &ConfigurationLoader::checkLinkBetweenBeverageAndRecipeIntegrity,
            "check link between beverage and recipe integrity failed" },
        { &ConfigurationLoader::checkPhysicalMachineLinksIntegrity, "check physical machine links integrity failed" },
    };
    for (Check const &check : checks) {
        // The first failure ends the run, so later checks do not report anything.
        if (!(this->*check.run)()) {
            LogFormatter(LogLevel::Error).log(Log::Configuration) << Q_FUNC_INFO << check.failure;
            return false;
        }
    }
    return true;
}

// A new kind of preparation step needs its table in this list; otherwise its rows count 0
// specialisations and the check fails.
bool ConfigurationLoader::checkPreparationStepIntegrity()
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    ZtSqlQuery steps = query(Q_FUNC_INFO);
    return hasOneKindEach(m_database->dbConst(), steps, Q_FUNC_INFO, db::Preparation_Step, db::id_preparation,
        { db::Espresso_Preparation_Step, db::Instant_Preparation_Step, db::Dry_Sugar_Preparation_Step,
            db::Only_Water_Preparation_Step, db::Tea_Brewer_Preparation_Step, db::Syrup_Preparation_Step,
            db::Tossani_Preparation_Step },
        "Preparation step #%1 have %2 specialization(s) [Espresso/Instant/DrySugar/WaterOnly] instead of 1");
}

// Same method as for the preparation steps, over the ingredient tables.
bool ConfigurationLoader::checkIngredientIntegrity()
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    ZtSqlQuery ingredients = query(Q_FUNC_INFO);
    return hasOneKindEach(m_database->dbConst(), ingredients, Q_FUNC_INFO, db::Ingredient, db::id_ingredient,
        { db::Espresso_Ingredient, db::Instant_Ingredient, db::Dry_Sugar_Ingredient, db::Syrup_Ingredient },
        "Ingredient #%1 have %2 specialization(s) [Espresso/Instant/DrySugar] instead of 1");
}

// Compares counts instead of walking the rows. With 10 links of which one names a missing step,
// the join returns 9 and the check fails. This relies on the ids being unique in the step and
// recipe tables, since a duplicate would raise the joined count. An empty link table passes, as
// all counts are 0.
bool ConfigurationLoader::checkLinkBetweenRecipeAndStepIntegrity()
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    ZtSqlQuery check = query(Q_FUNC_INFO);
    QVariant value;

    if (!countOf(check,
            QStringLiteral("SELECT COUNT(%1) as recipeSteps FROM %2").arg(QLatin1String(db::id_recipe), LinkTable),
            "Failed to get recipes counts !", &value))
        return false;
    // The reference number for the comparisons below. COUNT of a column skips rows in which it is
    // NULL.
    int const links = value.toInt();

    // NATURAL JOIN matches on all columns that share a name. Adding another common column to both
    // tables would narrow the join and make sound links look broken.
    if (!countOf(check,
            QStringLiteral("SELECT COUNT(%1.%2) FROM %1 NATURAL JOIN %3")
                .arg(LinkTable, QLatin1String(db::id_preparation), QLatin1String(db::Preparation_Step)),
            "Failed to count preparation steps !", &value))
        return false;
    if (value.toInt() != links)
        return reportBroken(Q_FUNC_INFO, ": A preparation step is referenced in table");

    // Links without a previous step must not count. A comparison with NULL is never true, so those
    // rows drop out, and so do rows holding the text 'NULL'.
    if (!countOf(check,
            QStringLiteral("SELECT COUNT(%1) FROM %2 WHERE %1!='NULL'")
                .arg(QLatin1String(db::previous_id_preparation), LinkTable),
            "Failed to count 'previous' preparations steps in recipe-link-preparation table !", &value))
        return false;
    int const previous = value.toInt();

    // The column names differ here, so the join condition is spelled out.
    if (!countOf(check,
            QStringLiteral("SELECT COUNT(%1) FROM %2 INNER JOIN %3 ON %2.%1 = %3.%4")
                .arg(QLatin1String(db::previous_id_preparation), LinkTable, QLatin1String(db::Preparation_Step),
                    QLatin1String(db::id_preparation)),
            "Failed to count 'previous' preparation steps that actually exist !", &value))
        return false;
    if (value.toInt() != previous)
        return reportBroken(Q_FUNC_INFO, ": A 'previous_step' is referenced in table");

    // Each step may belong to one link only: if 10 links use step 4 twice, there are 9 distinct
    // steps and the check fails.
    if (!countOf(check,
            QStringLiteral("SELECT COUNT( DISTINCT %1 ) FROM %2").arg(QLatin1String(db::id_preparation), LinkTable),
            "Failed to found distinct preparation steps !", &value))
        return false;
    if (value.toInt() != links)
        return reportBroken(Q_FUNC_INFO, ": A preparation step is used by more than one recipe (see table ", ")");

    // SQL does the comparison itself and returns 1 or 0. With an empty link table it is 0 = 0,
    // which is true.
    if (!countOf(check,
            QStringLiteral("SELECT COUNT( %1 ) = ( SELECT COUNT( %1 ) FROM %2 NATURAL JOIN %3 ) FROM %2")
                .arg(QLatin1String(db::id_recipe), LinkTable, QLatin1String(db::Recipe)),
            "Failed to test that all recipes exist !", &value))
        return false;
    if (!value.toBool())
        return reportBroken(Q_FUNC_INFO, ": A recipe is referenced in table");
    return true;
}

// Goes through the links of the current configuration only and asks for each one whether its
// product exists. No links at all is a success. A missing product returns false without a message
// of its own; the caller logs the failure.
bool ConfigurationLoader::checkLinkBetweenBeverageAndRecipeIntegrity()
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    ZtSqlQuery links = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions ofConfiguration;
    ofConfiguration.insert(QLatin1String(db::id_configuration), m_configurationId);
    if (!AbstractDatabase::prepareSELECTALLQuery(
            links, QLatin1String(db::Configuration_link_Beverage_link_Recipe), ofConfiguration)
        || !links.exec())
        return false;

    // A second query object is needed: running the count on the first would discard the links
    // still being read.
    ZtSqlQuery count = query(Q_FUNC_INFO);
    while (links.next()) {
        AbstractDatabase::Conditions product;
        product.insert(QLatin1String(db::id_product), links.value(QLatin1String(db::id_product)).toInt());
        // A count that fails with a negative result is treated like a missing product.
        if (!AbstractDatabase::prepareSELECTCOUNTQuery(count, QLatin1String(db::Product), product)
            || AbstractDatabase::execCount(count) <= 0)
            return false;
    }
    return true;
}

bool ConfigurationLoader::checkPhysicalMachineLinksIntegrity() { return checkReady(Q_FUNC_INFO); }

// Appends an entry for each catalogue row whose id the list does not have yet; entries already
// there are neither changed nor removed. Only an unready database, a missing list or a failing
// query gives false.
bool ConfigurationLoader::checkNutritionalInformation(QList<NutritionalInformation *> *list)
{
    if (!checkReady(Q_FUNC_INFO, list, "list"))
        return false;
    ZtSqlQuery catalogue = query(Q_FUNC_INFO);
    if (!catalogue.exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(db::Nutritional_information))))
        return false;
    while (catalogue.next()) {
        int const id = catalogue.value(QLatin1String(db::id_nutritional)).toInt();
        if (ConfigurationLoadLogic::containsNutritionalId(*list, id))
            continue;
        // Created without a parent and handed over through the list, so whoever owns the list has
        // to delete the entries.
        auto *entry = new NutritionalInformation();
        fillNutritionalEntry(entry, catalogue, true);
        list->append(entry);
    }
    return true;
}
