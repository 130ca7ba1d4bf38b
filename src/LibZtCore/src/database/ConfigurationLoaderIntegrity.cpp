// Link checks of ConfigurationLoader, run before a configuration loads. They only read.
#include "database/ConfigurationLoader.h"

#include "product/ConfigurationLoadLogic.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "product/NutritionalInformation.h"

#include "Log.h"
#include "LogFormatter.h"

#include <functional>

namespace db = configdb;

namespace {

QString const LinkTable = QLatin1String(db::Recipe_link_Preparation);

// Runs a counting statement; false (with the failure line) when it cannot be executed. A statement that
// yields no row counts 0.
bool countOf(ZtSqlQuery &query, QString const &statement, char const *failure, QVariant *result)
{
    if (!query.exec(statement)) {
        LogFormatter(LogLevel::Error).log(Log::Configuration) << failure;
        return false;
    }
    *result = query.first() ? query.value(0) : QVariant(0);
    return true;
}

bool reportBroken(char const *signature, char const *kind, char const *end = "but does not exists")
{
    LogFormatter(LogLevel::Error).log(Log::Configuration) << signature << kind << LinkTable << end;
    return false;
}

} // namespace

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
    int const links = value.toInt();

    if (!countOf(check,
            QStringLiteral("SELECT COUNT(%1.%2) FROM %1 NATURAL JOIN %3")
                .arg(LinkTable, QLatin1String(db::id_preparation), QLatin1String(db::Preparation_Step)),
            "Failed to count preparation steps !", &value))
        return false;
    if (value.toInt() != links)
        return reportBroken(Q_FUNC_INFO, ": A preparation step is referenced in table");

    if (!countOf(check,
            QStringLiteral("SELECT COUNT(%1) FROM %2 WHERE %1!='NULL'")
                .arg(QLatin1String(db::previous_id_preparation), LinkTable),
            "Failed to count 'previous' preparations steps in recipe-link-preparation table !", &value))
        return false;
    int const previous = value.toInt();

    if (!countOf(check,
            QStringLiteral("SELECT COUNT(%1) FROM %2 INNER JOIN %3 ON %2.%1 = %3.%4")
                .arg(QLatin1String(db::previous_id_preparation), LinkTable, QLatin1String(db::Preparation_Step),
                    QLatin1String(db::id_preparation)),
            "Failed to count 'previous' preparation steps that actually exist !", &value))
        return false;
    if (value.toInt() != previous)
        return reportBroken(Q_FUNC_INFO, ": A 'previous_step' is referenced in table");

    if (!countOf(check,
            QStringLiteral("SELECT COUNT( DISTINCT %1 ) FROM %2").arg(QLatin1String(db::id_preparation), LinkTable),
            "Failed to found distinct preparation steps !", &value))
        return false;
    if (value.toInt() != links)
        return reportBroken(Q_FUNC_INFO, ": A preparation step is used by more than one recipe (see table ", ")");

    if (!countOf(check,
            QStringLiteral("SELECT COUNT( %1 ) = ( SELECT COUNT( %1 ) FROM %2 NATURAL JOIN %3 ) FROM %2")
                .arg(QLatin1String(db::id_recipe), LinkTable, QLatin1String(db::Recipe)),
            "Failed to test that all recipes exist !", &value))
        return false;
    if (!value.toBool())
        return reportBroken(Q_FUNC_INFO, ": A recipe is referenced in table");
    return true;
}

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

    ZtSqlQuery count = query(Q_FUNC_INFO);
    while (links.next()) {
        AbstractDatabase::Conditions product;
        product.insert(QLatin1String(db::id_product), links.value(QLatin1String(db::id_product)).toInt());
        if (!AbstractDatabase::prepareSELECTCOUNTQuery(count, QLatin1String(db::Product), product)
            || AbstractDatabase::execCount(count) <= 0)
            return false;
    }
    return true;
}

bool ConfigurationLoader::checkPhysicalMachineLinksIntegrity() { return checkReady(Q_FUNC_INFO); }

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
        auto *entry = new NutritionalInformation();
        fillNutritionalEntry(entry, catalogue, true);
        list->append(entry);
    }
    return true;
}
