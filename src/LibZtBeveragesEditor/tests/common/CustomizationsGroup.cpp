/*
 * Describes a group whose recipes and customisations are reshaped by SQL, and runs single
 * statements on a database file. The reshaping finds rows by rank, the number of smaller ids, so
 * it does not depend on the actual id values. group() only fills in the description; the
 * statements in it take effect when they are run, in list order.
 */
#include "CustomizationsGroup.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace customizationsgroup {

namespace {

// The rank of the row's recipe, by id.
QString const RecipeRank
    = QStringLiteral("(SELECT COUNT(*) FROM Recipe r WHERE r.id_recipe < Customization_link_Recipe.id_recipe)");
// The DELETE in group() reads this type, so the value types have to be assigned before it runs.
QString const LinkedType = QStringLiteral("(SELECT value_type FROM Customization c WHERE c.id_customization = "
                                          "Customization_link_Recipe.id_customization)");

} // namespace

ConfigurationGroupFixture group(int products)
{
    ConfigurationGroupFixture group;
    group.recipes = 5;
    group.products = products;
    // Customisations of rank 0, 1, 2 and above take the value types 2, 5, 4 and 23. The DELETE
    // then keeps every link of recipe rank 0, only type 4 for rank 1 and only type 2 for rank 3;
    // all other links go. Ranks count ids, which these statements leave alone, so they stay stable
    // while rows are rewritten.
    group.statements = QStringList {
        QStringLiteral("UPDATE Customization SET value_type = CASE (SELECT COUNT(*) FROM Customization other WHERE "
                       "other.id_customization < Customization.id_customization) WHEN 0 THEN 2 WHEN 1 THEN 5 "
                       "WHEN 2 THEN 4 ELSE 23 END"),
        QStringLiteral("DELETE FROM Customization_link_Recipe WHERE NOT (%1 = 0 OR (%1 = 1 AND %2 = 4) OR "
                       "(%1 = 3 AND %2 = 2))")
            .arg(RecipeRank, LinkedType),
        // Few choices, so that the quick-selection codes of the recipes' beverages stay within their limit.
        QStringLiteral("UPDATE Customization SET step_count = 3"),
        QStringLiteral("UPDATE Powder_Dosage_Adjustment SET powder_delta_min = 90, powder_delta_max = 110"),
        QStringLiteral("UPDATE Ingredient SET id_canister = 7 WHERE id_ingredient IN "
                       "(SELECT id_ingredient FROM Dry_Sugar_Ingredient)"),
        QStringLiteral("CREATE TABLE written_recipes (id INTEGER)"),
        QStringLiteral("CREATE TRIGGER record_recipe_updates AFTER UPDATE ON Recipe BEGIN "
                       "INSERT INTO written_recipes VALUES (NEW.id_recipe); END"),
    };
    return group;
}

bool execute(QString const &file, QString const &statement)
{
    QString const name = QStringLiteral("customizationsgroup");
    // Stays false when the file cannot be opened; only a failed statement prints a warning.
    bool done = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(file);
        if (database.open()) {
            QSqlQuery query(database);
            done = query.exec(statement);
            if (!done)
                qWarning("%s", qPrintable(query.lastError().text()));
        }
        database.close();
    }
    // The block above has ended, so the query and the database handle are gone; removing a
    // connection that is still referenced makes Qt warn and leaves the query unusable.
    QSqlDatabase::removeDatabase(name);
    return done;
}

} // namespace customizationsgroup
