#pragma once

#include "database/ZtSqlQuery.h"
#include "translation/TypedString.h"
#include "ztcore_export.h"

#include <QList>
#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// Brings a configuration-group database to the current schema by running, in release order, one upgrade step
// per release. Every step finds out for itself what is still to be done, so an up-to-date file passes
// unchanged. The caller (the database layer) holds the transaction and rolls it back when a step fails.
class ZTCORE_EXPORT ConfigurationUpgrader
{
public:
    // One row of the chain: the step's name ("1.35.03"), the line logged when it fails and the step itself.
    struct Step
    {
        QString name;
        QString failureText;
        std::function<bool(ZtSqlQuery &, int)> run;
    };

    // The 44 steps, 1.13 to 1.56, in the order they run.
    static QList<Step> const &steps();

    // The chain, then, for a file stamped older than the current schema, the check that it now holds every table
    // and column of that schema.
    static bool upgradeDatabase(ZtSqlQuery &query, int version);
    // What the database lacks of the tables and columns of the current schema (ConfigurationSchema), as SQLite
    // names it with the table concerned ("Customization (no such column: hundred_percent_index)"); empty when
    // it lacks none. Declared types, constraints, column order and further tables or columns are not judged.
    static QString missingFromSchema(ZtSqlQuery &query);
    // The driver's loop over a given table of steps.
    static bool runSteps(ZtSqlQuery &query, int version, QList<Step> const &steps);

    // One row of the old price table, read by step 1.15 before it writes the per-payment-type prices.
    struct OldPrice
    {
        int id_configuration;
        int id_beverage;
        int standard_coin;
        int user_group_cashless1;
        int user_group_cashless2;
    };

    static bool upgradeDatabaseTo113(ZtSqlQuery &query, int version);
    static bool upgradeDatabaseTo114(ZtSqlQuery &query, int version);
    static bool upgradeDatabaseTo115(ZtSqlQuery &query, int version);
    static bool upgradeDatabaseTo116(ZtSqlQuery &query, int version);

    // The technician-menu actions the steps grant, numbered as the menu's own actions.
    enum MenuAction
    {
        ActionShowBevergeEdition = 30,
        ActionDrinkSettingsDisplayItem = 97,
        ActionDrinkSettingsBeveragesItem = 98,
        ActionDrinkSettingsBeveragesDisplayedItem = 99,
        ActionDrinkSettingsBeveragesAvailableItem = 100,
        ActionDrinkSettingsBeveragesUnavailableItem = 101,
        ActionDrinkSettingsRecipesItem = 102,
        ActionDrinkSettingsRecipesDisplayedItem = 103,
        ActionDrinkSettingsRecipesAvailableItem = 104,
        ActionDrinkSettingsRecipesUnavailableItem = 105,
        ActionDrinkSettingsIngredientsItem = 106,
        ActionDrinkSettingsPhysicalLayoutItem = 139,
        ActionConnectivity = 161,
        ActionEmailAlerts = 162,
        ActionMilkSettings = 173,
        ActionGrindingRegulationSettings = 177,
        ActionGrindingRegulationTest = 178,
        ActionCupDispenserSettings = 179,
        ActionBranchPipeSettings = 180,
        ActionGrinderRegulation = 186,
        ActionInactivitySettings = 189
    };

    // Steps 1.17 to 1.20, and the technician-menu actions they grant besides ActionConnectivity and
    // ActionEmailAlerts.
    enum MenuActionOf117To120
    {
        ActionImageImportExport = 141,
        ActionTestMachineAllOutputs = 142,
        ActionPaymentFreeVendCode = 143,
        ActionPaymentExecutiveSettings = 144,
        ActionPaymentTimeBands = 145,
        ActionFirewallSettings = 146,
        ActionTeaBrewerSettings = 147,
        ActionTestTouchScreen = 148,
        ActionCashlessKeyVerification = 149,
        ActionDrinkSettingsCupTypeItem = 150,
        ActionColdWaterCalibration = 151,
        ActionEnvironmentVariable = 152,
        ActionCleaningWarningSettings = 153,
        ActionCleaningWarningRemaining = 154,
        ActionExportMachineDatabase = 155,
        ActionPumpCalibration = 156,
        ActionDrinkSettingsCategoryItem = 157,
        ActionFreshMilkCalibration = 158,
        ActionBeverageItemNumber = 159,
        ActionEvadtsCustomization = 160,
        ActionEmailGeneralSettings = 163,
        ActionEmailEventSettings = 164,
        ActionEmailFailureSettings = 165,
        ActionEmailEvadtsSettings = 166,
        ActionValidatorLineValues = 167,
        ActionEnvironmentImportExport = 168,
        ActionDevelopmentExport = 169
    };
    static bool upgradeDatabaseTo117(ZtSqlQuery &query, int version);
    static bool upgradeDatabaseTo118(ZtSqlQuery &query, int version);
    static bool upgradeDatabaseTo119(ZtSqlQuery &query, int version);
    static bool upgradeDatabaseTo120(ZtSqlQuery &query, int version);
    static bool upgradeDatabaseTo121(ZtSqlQuery &query, int version);
    static bool upgradeDatabaseTo12104_Mursa_AddMilkPwmAndDose(int version, ZtSqlQuery &query);
    static bool upgradeDatabaseTo12105_Mursa_AddFanDuration(int version, ZtSqlQuery &query);
    static bool upgradeDatabaseTo122(ZtSqlQuery &query, int version);
    static bool upgradeDatabaseTo123(ZtSqlQuery &query, int version);
    static bool upgradeDatabaseTo124(ZtSqlQuery &query);
    static bool upgradeDatabaseTo125(ZtSqlQuery &query);
    static bool upgradeDatabaseTo126(ZtSqlQuery &query);
    static bool upgradeDatabaseTo127(ZtSqlQuery &query);
    static bool upgradeDatabaseTo128(ZtSqlQuery &query);
    static bool upgradeDatabaseTo129(ZtSqlQuery &query);
    static bool upgradeDatabaseTo130(ZtSqlQuery &query);
    static bool upgradeDatabaseTo131(ZtSqlQuery &query);
    static bool upgradeDatabaseTo132(ZtSqlQuery &query);
    static bool upgradeDatabaseTo133(ZtSqlQuery &query);
    static bool upgradeDatabaseTo134(ZtSqlQuery &query);
    static bool upgradeDatabaseTo135(ZtSqlQuery &query);
    static bool upgradeDatabaseTo13503(ZtSqlQuery &query);
    static bool upgradeDatabaseTo13504(ZtSqlQuery &query);
    static bool upgradeDatabaseTo136(ZtSqlQuery &query);
    static bool upgradeDatabaseTo139(ZtSqlQuery &query);
    static bool upgradeDatabaseTo140(ZtSqlQuery &query);
    static bool upgradeDatabaseTo141(ZtSqlQuery &query);
    static bool upgradeDatabaseTo142(ZtSqlQuery &query);
    static bool upgradeDatabaseTo143(ZtSqlQuery &query);
    static bool upgradeDatabaseTo144(ZtSqlQuery &query);
    static bool upgradeDatabaseTo145(ZtSqlQuery &query);
    static bool upgradeDatabaseTo146(ZtSqlQuery &query);
    static bool upgradeDatabaseTo147(ZtSqlQuery &query);
    static bool upgradeDatabaseTo148(ZtSqlQuery &query);
    static bool upgradeDatabaseTo149(ZtSqlQuery &query);
    static bool upgradeDatabaseTo150(ZtSqlQuery &query);
    static bool upgradeDatabaseTo151(ZtSqlQuery &query);
    static bool upgradeDatabaseTo152(ZtSqlQuery &query);
    static bool upgradeDatabaseTo153(ZtSqlQuery &query);
    static bool upgradeDatabaseTo154(ZtSqlQuery &query);
    static bool upgradeDatabaseTo155(ZtSqlQuery &query);
    static bool upgradeDatabaseTo156(ZtSqlQuery &query);

    // The five column definitions of the product table.
    static QStringList productTableColumns();
    // Inserts a translatable text and its translations, in ascending order of the language.
    [[nodiscard]] static bool insertTranslation(ZtSqlQuery &query, TypedString::StringType type, QString const &text,
        QMap<QLocale::Language, QString> const &translations);
    // Grants an action to the users in every configuration of the file.
    [[nodiscard]] static bool updateUserAccess(ZtSqlQuery &query, int action, QString const &users);
    // The folder of the data files an update imports: the database-resources folder, "/" and the id.
    static QString resourcesPath4dbVersion(int id);

    // Whether one of the customer editions is built (either edition switch on).
    static bool isCustomerEdition();
};
