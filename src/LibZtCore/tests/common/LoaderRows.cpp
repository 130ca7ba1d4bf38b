/*
 * Rows are written through the fixture's open connection, and each successful write is followed by
 * queryExecuted() so that the file itself holds it. step() and ingredient() spread one logical
 * object over a common row and a row in a type table, joined by the id the first insert returns.
 * linkCheckFailures() then reads the file back through a second database and the command line
 * tool. Clearing and checking share the same lists of type tables, so a table added to a list
 * affects both.
 */
#include "LoaderRows.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/ConfigurationLoader.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// MilkSteam_Preparation_Step is not in this list, so clearRecipes() names it separately.
QStringList const StepTypeTables { QStringLiteral("Instant_Preparation_Step"),
    QStringLiteral("Dry_Sugar_Preparation_Step"), QStringLiteral("Only_Water_Preparation_Step"),
    QStringLiteral("Tea_Brewer_Preparation_Step"), QStringLiteral("Syrup_Preparation_Step"),
    QStringLiteral("Espresso_Preparation_Step"), QStringLiteral("Tossani_Preparation_Step") };

QStringList const IngredientTypeTables { QStringLiteral("Instant_Ingredient"), QStringLiteral("Dry_Sugar_Ingredient"),
    QStringLiteral("Syrup_Ingredient"), QStringLiteral("Espresso_Ingredient") };

// The rows of the table whose key has a row in other than exactly one of the type tables.
QString oneTypeRowRule(QString const &table, QString const &key, QStringList const &typeTables)
{
    // Each type table contributes one counting subquery, and their sum must be 1. A step with a
    // row in two tables gives 1 + 1 = 2 and one with no type row gives 0; both are selected.
    QStringList counts;
    for (QString const &typeTable : typeTables)
        counts << QStringLiteral("(SELECT COUNT(*) FROM %1 t WHERE t.%2 = r.%2)").arg(typeTable, key);
    return QStringLiteral("SELECT r.%1 FROM %2 r WHERE %3 != 1").arg(key, table, counts.join(QLatin1String(" + ")));
}

} // namespace

bool LoaderRows::clearRecipes()
{
    // Rows that refer to others are deleted before the rows they refer to: links and adjustments,
    // then type rows, then ingredients, steps and recipes.
    QStringList statements;
    for (QString const &table :
        { QStringLiteral("Recipe_link_Preparation"), QStringLiteral("Customization_link_Recipe"),
            QStringLiteral("Preparation_Step_Adjustment"), QStringLiteral("Water_Dosage_Adjustment"),
            QStringLiteral("Powder_Dosage_Adjustment"), QStringLiteral("Total_Quantity_Adjustment"),
            QStringLiteral("Customization_Adjustment"), QStringLiteral("Customization") })
        statements << QStringLiteral("DELETE FROM %1").arg(table);
    for (QString const &table : IngredientTypeTables + StepTypeTables)
        statements << QStringLiteral("DELETE FROM %1").arg(table);
    statements << QStringLiteral("DELETE FROM MilkSteam_Preparation_Step") << QStringLiteral("DELETE FROM Ingredient")
               << QStringLiteral("DELETE FROM Preparation_Step") << QStringLiteral("DELETE FROM Recipe");
    return m_fixture.run(statements);
}

int LoaderRows::insert(QString const &table, QVariantMap const &values)
{
    QSqlQuery query(m_fixture.database()->db());
    if (!AbstractDatabase::prepareINSERTQuery(query, table, values) || !query.exec()) {
        qWarning() << "insert into" << table << "failed:" << query.lastError().text();
        return -1;
    }
    // The row reaches an enciphered file as a commit's would.
    if (!m_fixture.database()->queryExecuted()) {
        qWarning() << "insert into" << table << "not stored";
        return -1;
    }
    // The callers use this id as the key that joins the rows they write next.
    return query.lastInsertId().toInt();
}

int LoaderRows::step(QString const &typeTable, int type, QVariantMap const &values, int recipe, int previous)
{
    // These are defaults: an entry of the same name in values replaces them, even "type".
    QVariantMap common { { QStringLiteral("type"), type }, { QStringLiteral("description"), typeTable },
        { QStringLiteral("is_enabled"), true } };
    QVariantMap own;
    // Splits the values by column. With water_dose 50 and infusion_time 3, the first goes to
    // Preparation_Step and the second to the type table; a name missing from the shared list is
    // taken as a type table column.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        static QStringList const shared { QStringLiteral("description"), QStringLiteral("water_type"),
            QStringLiteral("water_initial_delay"), QStringLiteral("water_dose"), QStringLiteral("water_speed"),
            QStringLiteral("is_enabled"), QStringLiteral("uuid"), QStringLiteral("type") };
        (shared.contains(it.key()) ? common : own).insert(it.key(), it.value());
    }
    int const id = insert(QStringLiteral("Preparation_Step"), common);
    if (id < 0)
        return -1;
    // The type row needs the id of the common row, so the order of the two inserts is fixed. If a
    // later insert fails, the rows already written stay in the file.
    own.insert(QStringLiteral("id_preparation"), id);
    // A tea brewer row is given an infusion time of 0 unless the caller chose one.
    if (typeTable == QLatin1String("Tea_Brewer_Preparation_Step") && !own.contains(QStringLiteral("infusion_time")))
        own.insert(QStringLiteral("infusion_time"), 0);
    if (insert(typeTable, own) < 0)
        return -1;
    // A negative recipe id, as a failed insert() returns, also means no link, and the step's id is
    // still returned.
    if (recipe > 0) {
        QVariantMap link { { QStringLiteral("id_recipe"), recipe }, { QStringLiteral("id_preparation"), id } };
        // Without a previous step the column is left out of the insert rather than written as 0.
        if (previous > 0)
            link.insert(QStringLiteral("previous_id_preparation"), previous);
        if (insert(QStringLiteral("Recipe_link_Preparation"), link) < 0)
            return -1;
    }
    return id;
}

int LoaderRows::ingredient(QString const &typeTable, int step, int canister, int dose, QVariantMap const &values)
{
    QVariantMap common { { QStringLiteral("id_preparation"), step }, { QStringLiteral("id_canister"), canister },
        { QStringLiteral("dose"), dose } };
    QVariantMap own;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Just these two names go to the common row. A "dose" in values would go to the type table
        // and leave the dose argument as it is.
        bool const shared = it.key() == QLatin1String("uuid") || it.key() == QLatin1String("id_canister_product");
        (shared ? common : own).insert(it.key(), it.value());
    }
    int const id = insert(QStringLiteral("Ingredient"), common);
    if (id < 0)
        return -1;
    own.insert(QStringLiteral("id_ingredient"), id);
    return insert(typeTable, own) < 0 ? -1 : id;
}

QStringList LoaderRows::linkCheckFailures() const
{
    QStringList failures;
    // Declared before the loader that points to it, so it is destroyed after the loader.
    ConfigurationGroupDatabase database;
    if (!database.open(m_fixture.file(), AbstractDatabase::MustExist))
        return { QStringLiteral("cannot open %1").arg(m_fixture.file()) };
    ConfigurationLoader loader;
    loader.setDatabase(&database);
    // The checks run for the same configuration as the fixture's own loader.
    loader.setConfigurationId(m_fixture.loader()->configurationId());
    if (!loader.checkLinkBetweenRecipeAndStepIntegrity())
        failures << QStringLiteral("recipe and step links");
    if (!loader.checkLinkBetweenBeverageAndRecipeIntegrity())
        failures << QStringLiteral("beverage and recipe links");
    if (!loader.checkPhysicalMachineLinksIntegrity())
        failures << QStringLiteral("physical machine links");
    // Each row holds just the key, which goes into the message. If the file cannot be deciphered,
    // rows() returns its message as a row, so the result is still not empty.
    for (QString const &step : m_fixture.rows(
             oneTypeRowRule(QStringLiteral("Preparation_Step"), QStringLiteral("id_preparation"), StepTypeTables)))
        failures << QStringLiteral("step %1 without exactly one type row").arg(step);
    for (QString const &ingredient : m_fixture.rows(
             oneTypeRowRule(QStringLiteral("Ingredient"), QStringLiteral("id_ingredient"), IngredientTypeTables)))
        failures << QStringLiteral("ingredient %1 without exactly one type row").arg(ingredient);
    return failures;
}
