/*
 * Holds the schema of the configuration database as flat rows and turns them into tables and
 * CREATE TABLE statements. The column rows and constraint rows are grouped by table name into one
 * list, built on first use and then shared. The lookups search that list and return pointers into
 * it, while the statements are assembled from it on each call. The update ids and the name
 * exceptions are separate fixed lists, cached in the same way. A column's row decides its
 * definition, its place in the table and, if it is the table's first, the step the table is
 * counted from.
 */
#include "configurationupgrader/ConfigurationSchema.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/EarlierConfigurationNames.h"
#include "database/AbstractDatabase.h"

#include <QHash>

#include <string_view>

namespace db = configdb;

namespace {

using Column = ConfigurationSchema::Column;
using Table = ConfigurationSchema::Table;
using Origin = ConfigurationSchema::Origin;

// The form in which buildTables compares and stores the base file's step; rows marked
// ChosenForBaseFile end up with this text too. Like the reference strings further down, it is
// constructed during the initialisation of the program's static objects. The first call of
// tables() must therefore not come from a static initialiser in another source file, where these
// strings may not exist yet.
QString const BaseFile = ConfigurationSchema::SinceBaseFile;
// Compared through string_view so that the characters count and not two addresses, and at compile
// time so that a mismatch cannot reach a running program. If the constant changed while the rows
// kept their literal text, buildTables would no longer recognise them: a table whose first row
// says "base file" would be given Origin::Chain.
static_assert(std::string_view(ConfigurationSchema::SinceBaseFile) == "base file",
    "the column table writes the base file's since as text");

// The since of a base-file column whose definition the chain does not give: the definition beside it is the one
// chosen for the base file, in the chain's own style.
char const ChosenForBaseFile[] = "chosen";

// One column of the schema: its table, its name, its definition and the step that added it ("base file" for the
// base file's own, ChosenForBaseFile where the definition is chosen).
struct ColumnRow
{
    // The key by which buildTables groups the rows. It is compared case-sensitively, so two
    // spellings of one name would give two tables here, although SQLite treats them as the same
    // name and refuses the second.
    QString table;
    // Goes into the CREATE TABLE text unquoted, so it has to be a name that SQLite accepts bare.
    // Two rows with the same table and column are not merged: both would be written, and SQLite
    // refuses a duplicate column name.
    QString column;
    // All that follows the name in the CREATE TABLE text: type, default, key and reference. It may
    // be empty, which declares a column without a type, as for db::offsets_modification_date.
    // SQLite derives only an affinity from the type, so varchar(50) does not limit a text to 50
    // characters.
    QString definition;
    // Takes one of four forms: empty for the database layer's own tables, "base file", "chosen",
    // or a step such as "1.40.01" that sinceOrder can rank. A mistyped text is not caught here:
    // buildTables would pass it on as a step of the chain, and sinceOrder would answer -1 for it.
    QString since;
};

// Builds a table-level foreign key that deletes the child rows with their parent unless the caller
// names another action. SQLite carries the action out only on connections with foreign key
// enforcement switched on, and it wants the referenced column to be a primary key or unique in its
// table. With SET NULL the referring column has to allow NULL, as db::cup_id does with its
// definition INTEGER DEFAULT(NULL).
QString foreignKey(QString const &column, QString const &table, QString const &referenced,
    QString const &action = QStringLiteral("CASCADE"))
{
    // The four texts go in with a single arg call, so a percent sign inside one of them is not
    // taken for a further placeholder. A column c, a table T, a referenced column r and the
    // default action give FOREIGN KEY(c) REFERENCES T(r) ON DELETE CASCADE. The action is pasted
    // in unchecked, so a misspelt one shows up only when SQLite reads the statement.
    return QStringLiteral("FOREIGN KEY(%1) REFERENCES %2(%3) ON DELETE %4").arg(column, table, referenced, action);
}

// The short form for a column that has the same name in both tables, such as
// db::id_machine_settings in Lights and in Machine_Settings. Where the names differ the longer
// form is needed: db::configuration_id of the multicup tables refers to db::id_configuration. The
// delete action is CASCADE here and cannot be chosen.
QString foreignKey(QString const &column, QString const &table) { return foreignKey(column, table, column); }

// A column reference of the chain, its placeholders filled with the table and the column referred to.
QString referenceClause(char const *clause, char const *table, char const *column)
{
    // Both names are substituted in one call, the table for %1 and the column for %2, so a clause
    // passed in needs both placeholders. RequiredReference with a table T and a column c, for
    // example, gives INTEGER NOT NULL REFERENCES T(c) ON DELETE CASCADE. The names are read as
    // Latin-1, which covers plain ASCII identifiers.
    return QString::fromLatin1(clause).arg(QLatin1String(table), QLatin1String(column));
}

// For a child row that must have a parent and is deleted with it, while one parent may have many
// such children. It serves the references to products, product offsets, banner models and banner
// entities and, through RequiredConfiguration, some of those to the configuration.
char const RequiredReference[] = "INTEGER NOT NULL REFERENCES %1(%2) ON DELETE CASCADE";
// Makes the reference itself the primary key, so a parent has at most one such row. The type has
// to stay exactly INTEGER, because only INTEGER PRIMARY KEY is SQLite's alias for the rowid.
// Through that alias an insert that leaves the column out gets a generated number, which need not
// be the id of any parent, so the parent's id has to be written explicitly.
char const PrimaryKeyReference[] = "INTEGER PRIMARY KEY NOT NULL REFERENCES %1(%2) ON DELETE CASCADE";
// Means the same to SQLite as RequiredReference: integer (10) has integer affinity too, and NOT
// NULL may stand before or after the reference. The spelling still matters to anything that
// compares schema text, because SQLite keeps the column part of a CREATE TABLE statement as it was
// written.
char const LinkReference[] = "integer (10) REFERENCES %1 ( %2) ON DELETE CASCADE NOT NULL";

// Column definitions of the chain that refer to another table.
QString const ConfigurationReference = referenceClause(
    "INTEGER REFERENCES %1 ( %2) ON DELETE CASCADE NOT NULL", db::Configuration, db::id_configuration);
// Uses the configuration's id as the row's own key. Dadd_Settings and Loyalty_Settings therefore
// hold at most one row for a configuration, and that row goes when the configuration is deleted.
QString const ConfigurationKey = referenceClause(PrimaryKeyReference, db::Configuration, db::id_configuration);
// The same scheme one level down, with the id of a General_Settings row as the key of
// QuickSelection_Settings, DirectSelection_Settings and Orbix_Settings. General_Settings in turn
// cascades from Configuration through its table constraint, so deleting a configuration reaches
// these three tables in two steps.
QString const SettingsKey = referenceClause(PrimaryKeyReference, db::General_Settings, db::id_settings);
// Used where several rows may belong to one configuration: Banner_Model, Product_Filter and
// QuickSelection_ProductOffset. Those tables have an AUTOINCREMENT id of their own beside it,
// unlike the ones that use ConfigurationKey.
QString const RequiredConfiguration = referenceClause(RequiredReference, db::Configuration, db::id_configuration);
// Has no NOT NULL, so a row of Cup_Type or Cup_Type_Settings can stand without a configuration.
// Such a row is outside the cascade: SQLite does not check a NULL reference, and deleting a
// configuration leaves the row in place.
QString const OptionalConfiguration
    = referenceClause("INTEGER(10) REFERENCES %1( %2 ) ON DELETE CASCADE", db::Configuration, db::id_configuration);
// Differs from OptionalConfiguration only in the case of the type name, which means nothing to
// SQLite. The column is also one half of its table's primary key, the other being the module, so a
// module can have one row for each configuration.
QString const SerializedSettingsConfiguration
    = referenceClause("Integer(10) REFERENCES %1( %2 ) ON DELETE CASCADE", db::Configuration, db::id_configuration);
// Names no column after the table, so SQLite refers to the primary key of Configuration, which is
// db::id_configuration. The clause has a single placeholder and is therefore filled directly and
// not by referenceClause, which passes two names. Global_Price is the table that uses it.
QString const PriceConfiguration
    = QStringLiteral("INTEGER NOT NULL REFERENCES %1 ON DELETE CASCADE").arg(QLatin1String(db::Configuration));
// Together with UpsellingProduct this ties a row of the upselling link table to both of its
// parents, so deleting either the configuration or the product removes the row. The table has
// neither a key nor a table constraint, so the same pair may occur in several rows.
QString const UpsellingConfiguration = referenceClause(LinkReference, db::Configuration, db::id_configuration);
// The type is integer (10) and not INTEGER PRIMARY KEY, so a product may appear here as often as
// it is linked.
QString const UpsellingProduct = referenceClause(LinkReference, db::Product, db::id_product);
// Lets the quick selection offsets of a product go when the product is deleted. The same table
// also refers to the configuration through RequiredConfiguration, so an offset disappears with
// whichever of the two parents is deleted first.
QString const ProductReference = referenceClause(RequiredReference, db::Product, db::id_product);
// Continues the cascade that ProductReference begins: deleting a product removes its offsets, and
// each removed offset removes its rows of QuickSelection_ProductCustomization. Those rows have no
// direct reference to the product.
QString const ProductOffsetReference
    = referenceClause(RequiredReference, db::QuickSelection_ProductOffset, db::id_product_offset);
// Refers from Product_Category to itself, for db::banner_redirect_id. It allows NULL and names no
// delete action, so with enforcement on SQLite refuses to delete a category while another one
// still points to it. The pointing rows have to be changed or deleted beforehand.
QString const CategoryReference
    = referenceClause("INTEGER REFERENCES %1(%2)", db::Product_Category, db::product_category_id);
// The middle link of the banner cascade: an entity cannot exist without its model, and the model
// cannot exist without its configuration.
QString const BannerModelReference = referenceClause(RequiredReference, db::Banner_Model, db::id_banner_model);
// The last link of the banner cascade. Deleting a configuration removes its banner models, these
// remove their entities, and the entities remove their text fields.
QString const BannerEntityReference = referenceClause(RequiredReference, db::Banner_Entity, db::id_entity);

// A table constraint of the schema.
struct ConstraintRow
{
    // Has to be the table of at least one column row as well, spelled in the same way, since
    // buildTables creates tables from the column rows alone.
    QString table;
    // One complete constraint without a comma at either end, because createStatement puts in the
    // separators. A table with several constraints has one row for each, as Multicup_Column does
    // with its two foreign keys.
    QString constraint;
};

// The table constraints, in the order of their tables.
QList<ConstraintRow> constraintTable()
{
    // Rows are attached to their table by name, so only the order among rows of one table reaches
    // the CREATE TABLE text. The foreign keys form chains: deleting a configuration removes its
    // Machine_Settings, these their Energy_Saving_Settings, and those their Energy_Saving_State
    // rows. Two rows use SET NULL, so that a multicup column outlives its cup type and an
    // adjustment outlives the preparation step it names. A primary key may be given here only for
    // a table whose columns declare none, as SQLite allows one for each table.
    return {
        // Configuration, settings, payment, media, banner and connectivity tables.
        { AbstractDatabase::TableJsonSerializedSettings,
            QStringLiteral("Primary Key (%1, %2)")
                .arg(AbstractDatabase::ColumnModuleSerializedSettings, QLatin1String(db::id_configuration)) },
        { db::Typed_Strings_Translations, foreignKey(db::id_typed_strings, db::Typed_Strings) },
        { db::General_Settings, foreignKey(db::id_configuration, db::Configuration) },
        { db::Feed, foreignKey(db::id_settings, db::General_Settings) },
        { db::ScreenSaver, foreignKey(db::id_settings, db::General_Settings) },
        { db::Operator_Info, foreignKey(db::id_settings, db::General_Settings) },
        { db::User_Access, foreignKey(db::id_configuration, db::Configuration) },
        { db::Users_Settings, foreignKey(db::id_configuration, db::Configuration) },
        { db::Technical_Menu_Favorite, foreignKey(db::id_configuration, db::Configuration) },
        { db::Machine_Settings, foreignKey(db::id_configuration, db::Configuration) },
        { db::Physical_Machine, foreignKey(db::id_configuration, db::Configuration) },
        { db::Espresso_Settings, foreignKey(db::id_machine_settings, db::Machine_Settings) },
        { db::Energy_Saving_Settings, foreignKey(db::id_machine_settings, db::Machine_Settings) },
        { db::Energy_Saving_State, foreignKey(db::id_energy_saving_settings, db::Energy_Saving_Settings) },
        { db::Cleaning_Settings, foreignKey(db::id_machine_settings, db::Machine_Settings) },
        { db::Time_Cleaning, foreignKey(db::id_cleaning_settings, db::Cleaning_Settings) },
        { db::Warning_Cleaning, foreignKey(db::id_cleaning_settings, db::Cleaning_Settings) },
        { db::Lights, foreignKey(db::id_machine_settings, db::Machine_Settings) },
        { db::instant_settings, foreignKey(db::id_machine_settings, db::Machine_Settings) },
        { db::Tea_Brewer_Settings, foreignKey(db::id_machine_settings, db::Machine_Settings) },
        { db::Multicup_Cup_Type, foreignKey(db::configuration_id, db::Configuration, db::id_configuration) },
        { db::Multicup_Column, foreignKey(db::cup_id, db::Multicup_Cup_Type, db::id, QStringLiteral("SET NULL")) },
        { db::Multicup_Column, foreignKey(db::configuration_id, db::Configuration, db::id_configuration) },
        { db::Payment_Saving_State, foreignKey(db::id_payment_settings, db::Payment_Settings) },
        { db::Playlist_Media, foreignKey(db::id_playlist, db::Playlist) },
        { db::Banner_Model,
            QStringLiteral("UNIQUE(%1, %2)").arg(QLatin1String(db::id_configuration), QLatin1String(db::banner_conf)) },
        // Product, price, recipe, ingredient, canister and customisation tables.
        { db::Product_Price, foreignKey(db::id_product, db::Product) },
        { db::Configuration_link_Beverage_link_Recipe, foreignKey(db::id_configuration, db::Configuration) },
        { db::Configuration_link_Beverage_link_Recipe, foreignKey(db::id_product, db::Product) },
        { db::QuickSelection_ProductCustomization,
            QStringLiteral("UNIQUE(%1, %2, %3, %4, %5)")
                .arg(QLatin1String(db::id_product_offset), QLatin1String(db::category), QLatin1String(db::type),
                    QLatin1String(db::steps_count), QLatin1String(db::upselling_pos)) },
        // None for Beverage: its foreign key on id_recipe names a column that the table no longer has, and SQLite
        // refuses it.
        // Its foreign key names the table itself, as the chain's rebuild left it.
        { db::Preparation_Step, foreignKey(db::id_preparation, db::Preparation_Step) },
        { db::Espresso_Preparation_Step, foreignKey(db::id_preparation, db::Preparation_Step) },
        { db::Instant_Preparation_Step, foreignKey(db::id_preparation, db::Preparation_Step) },
        { db::Dry_Sugar_Preparation_Step, foreignKey(db::id_preparation, db::Preparation_Step) },
        { db::Only_Water_Preparation_Step, foreignKey(db::id_preparation, db::Preparation_Step) },
        { db::Syrup_Preparation_Step, foreignKey(db::id_preparation, db::Preparation_Step) },
        { db::MilkSteam_Preparation_Step, foreignKey(db::id_preparation, db::Preparation_Step) },
        { db::Tea_Brewer_Preparation_Step, foreignKey(db::id_preparation, db::Preparation_Step) },
        { db::Tossani_Preparation_Step, foreignKey(db::id_preparation, db::Preparation_Step) },
        { db::Espresso_Ingredient, foreignKey(db::id_ingredient, db::Ingredient) },
        { db::Instant_Ingredient, foreignKey(db::id_ingredient, db::Ingredient) },
        { db::Dry_Sugar_Ingredient, foreignKey(db::id_ingredient, db::Ingredient) },
        { db::Syrup_Ingredient, foreignKey(db::id_ingredient, db::Ingredient) },
        { db::Canister, foreignKey(db::id_physical_machine, db::Physical_Machine) },
        { db::Pump, foreignKey(db::id_physical_machine, db::Physical_Machine) },
        { db::Canister_Product_link_Nutritional, foreignKey(db::id_canister_product, db::Canister_Product) },
        { db::Canister_Product_link_Nutritional, foreignKey(db::id_nutritional, db::Nutritional_information) },
        { db::Customization_link_Recipe,
            QStringLiteral("PRIMARY KEY(%1,%2)")
                .arg(QLatin1String(db::id_recipe), QLatin1String(db::id_customization)) },
        { db::Customization_link_Recipe, foreignKey(db::id_recipe, db::Recipe) },
        { db::Customization_link_Recipe, foreignKey(db::id_customization, db::Customization) },
        { db::Customization_Adjustment, foreignKey(db::id_customization, db::Customization) },
        { db::Preparation_Step_Adjustment, foreignKey(db::id_customization_adjustment, db::Customization_Adjustment) },
        { db::Preparation_Step_Adjustment,
            foreignKey(db::id_preparation, db::Preparation_Step, db::id_preparation, QStringLiteral("SET NULL")) },
        { db::Water_Dosage_Adjustment, foreignKey(db::id_customization_adjustment, db::Customization_Adjustment) },
        { db::Powder_Dosage_Adjustment, foreignKey(db::id_customization_adjustment, db::Customization_Adjustment) },
        { db::Total_Quantity_Adjustment, foreignKey(db::id_customization_adjustment, db::Customization_Adjustment) },
    };
}

// Every column of every table, in its table's order: the schema as one table.
QList<ColumnRow> columnTable()
{
    // Names the table of three rows below: the module, its data and the configuration they belong
    // to. Their common primary key is not in these rows but in constraintTable.
    QString const serializedSettings = AbstractDatabase::TableJsonSerializedSettings;
    // Row order is column order, which matters to an INSERT without column names. The first row of
    // a table also sets the table's origin and step, so a column added later must not be put
    // first; further down it may stand anywhere, as the "1.17" column among the "1.15" ones of
    // Product_Price. SQLite accepts AUTOINCREMENT only after exactly INTEGER PRIMARY KEY. An
    // integer(10) PRIMARY KEY is an ordinary key, for which SQLite generates no number.
    return {
        // The database layer's own tables.
        { AbstractDatabase::TableInfos, "Name", "varchar(20) NOT NULL UNIQUE", {} },
        { AbstractDatabase::TableInfos, "Value", "varchar(250)", {} },
        { AbstractDatabase::TableModifications, AbstractDatabase::ColumnPrecedentVersion, "varchar(10)", {} },
        { AbstractDatabase::TableModifications, AbstractDatabase::ColumnNewVersion, "varchar(10)", {} },
        { AbstractDatabase::TableModifications, AbstractDatabase::ColumnModification, "varchar(255)", {} },
        // Configuration, settings, payment, media, banner and connectivity tables.
        { db::Configuration, db::id_configuration, "INTEGER PRIMARY KEY AUTOINCREMENT", "base file" },
        { db::Configuration, db::label, "varchar(55) NOT NULL", "base file" },
        { db::Configuration, db::description, "varchar(255) NOT NULL", "base file" },
        { db::Configuration, db::categories_displayed, "VARCHAR(1024)", "1.20" },
        { db::ConfigurationGroup_Infos, db::label, "varchar(55)", "chosen" },
        { db::ConfigurationGroup_Infos, db::description, "varchar(255)", "chosen" },
        { db::ConfigurationGroup_Infos, db::ZTSignature, "TEXT", "chosen" },
        { db::ConfigurationGroup_Infos, db::last_config_id, "INTEGER", "1.18" },
        { db::ConfigurationGroup_Infos, db::model_name, "VARCHAR(50)", "1.19" },
        { db::ConfigurationGroup_Infos, db::connectivity_id, "VARCHAR(50)", "1.49" },
        { serializedSettings, AbstractDatabase::ColumnModuleSerializedSettings, "Varchar(50)", "1.20" },
        { serializedSettings, AbstractDatabase::ColumnDataSerializedSettings, "Varchar(255)", "1.20" },
        { serializedSettings, db::id_configuration, SerializedSettingsConfiguration, "1.20" },
        { db::Typed_Strings, db::id_typed_strings, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.13" },
        { db::Typed_Strings, db::typed_strings, "varchar(50) NOT NULL", "1.13" },
        { db::Typed_Strings, db::string_type, "integer(10) NOT NULL", "1.13" },
        { db::Typed_Strings_Translations, db::id_typed_strings, "integer(10) NOT NULL", "1.13" },
        { db::Typed_Strings_Translations, db::language_id, "integer(10) NOT NULL", "1.13" },
        { db::Typed_Strings_Translations, db::typed_strings_translation, "varchar(50) NOT NULL", "1.13" },
        { db::General_Settings, db::id_settings, "INTEGER PRIMARY KEY AUTOINCREMENT", "chosen" },
        { db::General_Settings, db::default_language, "integer(10)", "chosen" },
        { db::General_Settings, db::language_list, "varchar(255)", "chosen" },
        { db::General_Settings, db::show_time, "BOOLEAN", "chosen" },
        { db::General_Settings, db::show_boiler_temperature, "BOOLEAN", "chosen" },
        { db::General_Settings, db::use_rss_feed, "BOOLEAN", "chosen" },
        { db::General_Settings, db::url_fixed_1_feed, "varchar(255)", "chosen" },
        { db::General_Settings, db::url_fixed_2_feed, "varchar(255)", "chosen" },
        { db::General_Settings, db::url_user_feed, "varchar(255)", "chosen" },
        { db::General_Settings, db::url_fixed_1_weather, "varchar(255)", "chosen" },
        { db::General_Settings, db::url_fixed_2_weather, "varchar(255)", "chosen" },
        { db::General_Settings, db::url_user_weather, "varchar(255)", "chosen" },
        { db::General_Settings, db::url_index_feed, "integer(10)", "chosen" },
        { db::General_Settings, db::url_index_weather, "integer(10)", "chosen" },
        { db::General_Settings, db::url_city_weather, "varchar(255)", "chosen" },
        { db::General_Settings, db::show_counters_power_on, "BOOLEAN", "chosen" },
        { db::General_Settings, db::show_beverages_price, "BOOLEAN", "chosen" },
        { db::General_Settings, db::customization_file, "varchar(50)", "chosen" },
        { db::General_Settings, db::weather_enabled, "integer(1)", "1.13" },
        { db::General_Settings, db::id_configuration, "integer(10)", "1.13" },
        { db::General_Settings, db::default_language_Technical_UI, "integer(10)", "1.14" },
        { db::General_Settings, db::user_access_management_enabled, "integer(1) DEFAULT 1", "1.14" },
        { db::General_Settings, db::gui_package, "varchar(50)", "1.15" },
        { db::General_Settings, db::is_videos_visible, "integer(1)", "1.17" },
        { db::General_Settings, db::is_weather_visible, "integer(1)", "1.17" },
        { db::General_Settings, db::is_news_visible, "integer(1)", "1.17" },
        { db::General_Settings, db::is_options_visible, "integer(1)", "1.17" },
        { db::General_Settings, db::automaticSummerTime, "BOOLEAN", "1.18" },
        { db::General_Settings, db::is_fast_action_dialog_enabled, "integer(1)", "1.19" },
        { db::General_Settings, db::force_erogation_no_cup, "integer(1)", "1.19" },
        { db::General_Settings, db::buzzer_on_end_erogation, "integer(1)", "1.19" },
        { db::General_Settings, db::access_in_menu_with_logo, "BOOLEAN", "1.21" },
        { db::General_Settings, db::user_ui_lock_enabled, "BOOLEAN(1)", "1.31" },
        { db::General_Settings, db::user_ui_lock_password, "varchar(20)", "1.31" },
        { db::General_Settings, db::user_ui_unlock_password, "varchar(20)", "1.31" },
        { db::General_Settings, db::user_ui_locked, "varchar(20)", "1.31" },
        { db::General_Settings, db::language_choice_available, "integer(1)", "1.32" },
        { db::General_Settings, db::self_service_mode, "integer(1)", "1.32" },
        { db::General_Settings, db::show_nutritional_info, "BOOLEAN", "1.36" },
        { db::General_Settings, db::show_recipe_nutritional_info, "BOOL", "1.39" },
        { db::General_Settings, db::default_customization_file, "varchar(50)", "1.39" },
        { db::General_Settings, db::show_tossani_footer_logo, "BOOL", "1.39" },
        { db::General_Settings, db::global_allergens_info, "TEXT", "1.39" },
        { db::General_Settings, db::homepage_playlist_id, "INTEGER DEFAULT(-1)", "1.40.01" },
        { db::General_Settings, db::disabilityUIAllowed, "BOOL DEFAULT(0)", "1.40.01" },
        { db::General_Settings, db::disabilityUIIsDefault, "BOOL DEFAULT(0)", "1.40.01" },
        { db::General_Settings, db::disabled_mode_playlist_id, "INTEGER DEFAULT(-1)", "1.40.01" },
        { db::General_Settings, db::webui_customization_file, "VARCHAR(50)", "1.40.01" },
        { db::General_Settings, db::qrcode_mode, "INTEGER DEFAULT 0", "1.41" },
        { db::General_Settings, db::is_webviews_enabled, "BOOLEAN", "1.41" },
        { db::General_Settings, db::is_webviews_show_on_all_erogation, "BOOLEAN", "1.41" },
        { db::General_Settings, db::is_webviews_screensaver_enabled, "BOOLEAN", "1.41" },
        { db::General_Settings, db::is_webview_url_screensaver, "TEXT", "1.41" },
        { db::General_Settings, db::is_rssfeeds_show_on_all_erogation, "BOOLEAN", "1.41" },
        { db::General_Settings, db::deliveries_before_showing_questionnaire, "INTEGER", "1.42" },
        { db::General_Settings, db::enable_orbix, "BOOL DEFAULT(0)", "1.42" },
        { db::General_Settings, db::price_ui_visibility, "INTEGER DEFAULT(0)", "1.45" },
        { db::General_Settings, db::product_name_mode, "INTEGER", "1.45" },
        { db::General_Settings, db::webui_appimage_file, "VARCHAR(50)", "1.45" },
        { db::General_Settings, db::webcam_enabled, "BOOLEAN DEFAULT false", "1.46" },
        { db::General_Settings, db::ntp_enabled, "BOOLEAN DEFAULT false", "1.46" },
        { db::General_Settings, db::bluered_manager_enabled, "BOOLEAN(0)", "1.49" },
        { db::General_Settings, db::exit_menu_timer_timeout, "INTEGER", "1.54" },
        { db::General_Settings, db::tossani_filters_button_displayed, "BOOL DEFAULT(1)", "1.55" },
        { db::Feed, db::id_feed, "INTEGER PRIMARY KEY AUTOINCREMENT", "chosen" },
        { db::Feed, db::id_settings, "integer(10)", "chosen" },
        { db::Feed, db::fixed_string, "varchar(255)", "chosen" },
        { db::ScreenSaver, db::id_ScreenSaver, "INTEGER PRIMARY KEY AUTOINCREMENT", "chosen" },
        { db::ScreenSaver, db::id_settings, "integer(10)", "chosen" },
        { db::ScreenSaver, db::enableScreenSaver, "BOOLEAN", "chosen" },
        { db::ScreenSaver, db::timeScreenSaver, "integer(10)", "chosen" },
        { db::ScreenSaver, db::id_playlist, "integer(10)", "1.17" },
        { db::Operator_Info, db::id_operator_info, "INTEGER PRIMARY KEY AUTOINCREMENT", "chosen" },
        { db::Operator_Info, db::id_settings, "integer(10)", "chosen" },
        { db::Operator_Info, db::service_number, "varchar(50)", "chosen" },
        { db::Operator_Info, db::technician_name, "varchar(50)", "chosen" },
        { db::Operator_Info, db::show_number_on_blocking_failures, "BOOLEAN", "chosen" },
        { db::Operator_Info, db::show_number_on_not_blocking_failures, "BOOLEAN", "chosen" },
        { db::Operator_Info, db::show_tech_name_on_blocking_failures, "BOOLEAN", "chosen" },
        { db::Operator_Info, db::show_tech_name_on_not_blocking_failures, "BOOLEAN", "chosen" },
        { db::Operator_Info, db::show_number_on_all_blocking_failures, "BOOLEAN", "1.17" },
        { db::Operator_Info, db::show_tech_name_on_all_blocking_failures, "BOOLEAN", "1.17" },
        { db::User_Access, db::users, "varchar(50)", "chosen" },
        { db::User_Access, db::action, "integer(10)", "chosen" },
        { db::User_Access, db::id_configuration, "integer(10)", "chosen" },
        { db::Users_Settings, db::id_user, "integer(10)", "chosen" },
        { db::Users_Settings, db::user_label, "varchar(50)", "chosen" },
        { db::Users_Settings, db::user_password, "varchar(50)", "chosen" },
        { db::Users_Settings, db::id_configuration, "integer(10)", "chosen" },
        { db::Technical_Menu_Favorite, db::id_user, "integer(10)", "chosen" },
        { db::Technical_Menu_Favorite, db::id_configuration, "integer(10)", "chosen" },
        { db::Technical_Menu_Favorite, db::action, "integer(10)", "1.13" },
        { db::Machine_Settings, db::id_machine_settings, "INTEGER PRIMARY KEY AUTOINCREMENT", "base file" },
        { db::Machine_Settings, db::boiler_temperature, "integer(10) NOT NULL", "base file" },
        { db::Machine_Settings, db::boiler_min_temperature, "integer(10) NOT NULL", "base file" },
        { db::Machine_Settings, db::idle_time_before_max_temperature, "integer(10) NOT NULL", "base file" },
        { db::Machine_Settings, db::boiler_max_temperature, "integer(10) NOT NULL", "base file" },
        { db::Machine_Settings, db::waste_bucket_full, "integer(10) NOT NULL", "base file" },
        { db::Machine_Settings, db::waste_bucket_warning, "integer(10) NOT NULL", "base file" },
        { db::Machine_Settings, db::fan_mode, "integer(1) NOT NULL", "base file" },
        { db::Machine_Settings, db::tank, "integer(10) NOT NULL", "base file" },
        { db::Machine_Settings, db::boiler_stream_temperature, "integer(10) NOT NULL", "base file" },
        { db::Machine_Settings, db::boiler_stream_min, "integer(10) NOT NULL", "base file" },
        { db::Machine_Settings, db::boiler_stream_max, "integer(10) NOT NULL", "base file" },
        { db::Machine_Settings, db::time_to_max_T, "integer(10) NOT NULL", "base file" },
        { db::Machine_Settings, db::next_maintenance_count, "integer(10) NOT NULL", "base file" },
        { db::Machine_Settings, db::next_maintenance_time, "integer(10) NOT NULL", "base file" },
        { db::Machine_Settings, db::mixer_unpack, "integer(10)", "base file" },
        { db::Machine_Settings, db::cup_sensor_sensibility, "integer(10)", "base file" },
        { db::Machine_Settings, db::backlight, "integer(10)", "1.13" },
        { db::Machine_Settings, db::id_configuration, "integer(10)", "1.13" },
        { db::Machine_Settings, db::cpu_fan_manage, "BOOLEAN", "1.16" },
        { db::Machine_Settings, db::maintenance_enable, "BOOLEAN", "1.18" },
        { db::Machine_Settings, db::milk_filling_dose, "INTEGER", "1.21" },
        { db::Machine_Settings, db::thresold_esTlow_failure_solved, "INTEGER", "1.21" },
        { db::Machine_Settings, db::fan_duration, "INTEGER", "1.21.05" },
        { db::Machine_Settings, db::boiler_boost_type, "INTEGER", "1.22" },
        { db::Machine_Settings, db::cup_dispenser_waiting_time, "INTEGER", "1.22" },
        { db::Machine_Settings, db::boiler_boost_instant_type, "INTEGER", "1.23" },
        { db::Machine_Settings, db::boost_espresso_vdose, "BOOLEAN", "1.28" },
        { db::Machine_Settings, db::boost_espresso_water, "BOOLEAN", "1.28" },
        { db::Machine_Settings, db::maintenance_tossani_enable, "BOOLEAN", "1.39" },
        { db::Machine_Settings, db::next_maintenance_tossani_count, "INTEGER", "1.39" },
        { db::Machine_Settings, db::boost_tossani, "BOOLEAN", "1.39" },
        { db::Machine_Settings, db::contrast, "INTEGER(3)", "1.43" },
        { db::Machine_Settings, db::speaker_volume, "INTEGER DEFAULT(-1)", "1.49" },
        { db::Machine_Settings, db::installation_in_quote, "BOOLEAN", "1.51" },
        { db::Machine_Settings, db::capsule_type, "INTEGER", "1.52" },
        { db::Physical_Machine, db::id_physical_machine, "INTEGER PRIMARY KEY AUTOINCREMENT", "chosen" },
        { db::Physical_Machine, db::cup_catcher, "BOOLEAN", "chosen" },
        { db::Physical_Machine, db::has_moving_cup_holder_arm, "BOOLEAN", "chosen" },
        { db::Physical_Machine, db::has_cup_7oz, "BOOLEAN", "chosen" },
        { db::Physical_Machine, db::has_cup_12oz, "BOOLEAN", "chosen" },
        { db::Physical_Machine, db::has_brewer1, "BOOLEAN", "chosen" },
        { db::Physical_Machine, db::has_brewer2, "BOOLEAN", "chosen" },
        { db::Physical_Machine, db::has_tea_brewer, "BOOLEAN", "chosen" },
        { db::Physical_Machine, db::has_fresh_milk, "BOOLEAN", "chosen" },
        { db::Physical_Machine, db::has_roast_and_ground_doser1, "BOOLEAN", "chosen" },
        { db::Physical_Machine, db::has_roast_and_ground_doser2, "BOOLEAN", "chosen" },
        { db::Physical_Machine, db::door_type, "integer(10)", "chosen" },
        { db::Physical_Machine, db::has_cold_unit, "BOOLEAN", "chosen" },
        { db::Physical_Machine, db::has_jug, "BOOLEAN", "chosen" },
        { db::Physical_Machine, db::has_volumetric_counter, "BOOLEAN", "chosen" },
        { db::Physical_Machine, db::calibration_flow_meter_k_input, "integer(10)", "chosen" },
        { db::Physical_Machine, db::has_cup_light_always_on, "BOOLEAN", "chosen" },
        { db::Physical_Machine, db::has_espresso_boiler, "BOOLEAN", "chosen" },
        { db::Physical_Machine, db::has_instant_boiler, "BOOLEAN", "chosen" },
        { db::Physical_Machine, db::has_stream_boiler, "BOOLEAN", "chosen" },
        { db::Physical_Machine, db::has_coin, "BOOLEAN", "chosen" },
        { db::Physical_Machine, db::id_configuration, "integer(10)", "1.13" },
        { db::Physical_Machine, db::has_q6100horeca, "integer(10)", "1.13" },
        { db::Physical_Machine, db::k_espresso_cal_factor, "integer(10)", "1.13" },
        { db::Physical_Machine, db::has_2nd_hotwater, "BOOLEAN", "1.18" },
        { db::Physical_Machine, db::has_cold_water_co2, "BOOLEAN", "1.18" },
        { db::Physical_Machine, db::has_cold_water_still, "BOOLEAN", "1.18" },
        { db::Physical_Machine, db::cold_unit_can_id, "INTEGER", "1.19" },
        { db::Physical_Machine, db::cup_sensor, "integer(10)", "1.20" },
        { db::Physical_Machine, db::instant_low_speed_dose_calibration, "INTEGER", "1.20" },
        { db::Physical_Machine, db::instant_low_medium_pwm, "INTEGER", "1.20" },
        { db::Physical_Machine, db::instant_high_speed_dose_calibration, "INTEGER", "1.20" },
        { db::Physical_Machine, db::instant_high_medium_pwm, "INTEGER", "1.20" },
        { db::Physical_Machine, db::has_decaf_switch, "BOOLEAN", "1.21" },
        { db::Physical_Machine, db::milk_low_speed_dose_calibration, "INTEGER", "1.21.04" },
        { db::Physical_Machine, db::milk_low_medium_pwm, "INTEGER", "1.21.04" },
        { db::Physical_Machine, db::milk_high_speed_dose_calibration, "INTEGER", "1.21.04" },
        { db::Physical_Machine, db::milk_high_medium_pwm, "INTEGER", "1.21.04" },
        { db::Physical_Machine, db::has_milk_level, "BOOLEAN", "1.23" },
        { db::Physical_Machine, db::has_espresso_for_instant_boiler, "BOOLEAN", "1.30" },
        { db::Physical_Machine, db::has_air_break, "BOOLEAN", "1.32" },
        { db::Physical_Machine, db::has_dual_cup, "BOOLEAN", "1.33" },
        { db::Physical_Machine, db::has_nozzle, "INTEGER", "1.33" },
        { db::Physical_Machine, db::has_dual_stirrer, "BOOLEAN", "1.34" },
        { db::Physical_Machine, db::has_syrup, "INTEGER", "1.35" },
        { db::Physical_Machine, db::has_tossani_brewer, "BOOLEAN", "1.39" },
        { db::Physical_Machine, db::has_multicup, "BOOL DEFAULT(0)", "1.46" },
        { db::Physical_Machine, db::has_newfenzo_stirrer, "BOOL DEFAULT(1)", "1.54" },
        { db::Physical_Machine, db::is_semiautomatic, "BOOL DEFAULT(0)", "1.56" },
        { db::Physical_Machine, db::has_vacuum, "BOOL DEFAULT(0)", "1.56" },
        { db::Espresso_Settings, db::id_espresso_settings, "INTEGER PRIMARY KEY AUTOINCREMENT", "chosen" },
        { db::Espresso_Settings, db::calibration_Q6100_1, "integer(10)", "chosen" },
        { db::Espresso_Settings, db::calibration_Q6100_2, "integer(10)", "chosen" },
        { db::Espresso_Settings, db::calibration_grinder_1, "integer(10)", "chosen" },
        { db::Espresso_Settings, db::calibration_grinder_2, "integer(10)", "chosen" },
        { db::Espresso_Settings, db::has_auto_adj_grinder1, "BOOLEAN", "chosen" },
        { db::Espresso_Settings, db::has_auto_adj_grinder2, "BOOLEAN", "chosen" },
        { db::Espresso_Settings, db::infusion_time_grinder1, "integer(10)", "chosen" },
        { db::Espresso_Settings, db::infusion_time_grinder2, "integer(10)", "chosen" },
        { db::Espresso_Settings, db::infusion_dose_grinder1, "integer(10)", "chosen" },
        { db::Espresso_Settings, db::infusion_dose_grinder2, "integer(10)", "chosen" },
        { db::Espresso_Settings, db::tacho_movement, "integer(10)", "chosen" },
        { db::Espresso_Settings, db::wait_cup_before_es_sel, "BOOLEAN", "chosen" },
        { db::Espresso_Settings, db::empty_check_coffee, "BOOLEAN", "chosen" },
        { db::Espresso_Settings, db::init_group_on_door_open, "BOOLEAN", "chosen" },
        { db::Espresso_Settings, db::grinder_sensor, "BOOLEAN", "chosen" },
        { db::Espresso_Settings, db::q6100_configuration_flags, "integer(10)", "chosen" },
        { db::Espresso_Settings, db::position_for_grinder1, "integer(10)", "chosen" },
        { db::Espresso_Settings, db::position_for_grinder2, "integer(10)", "chosen" },
        { db::Espresso_Settings, db::id_machine_settings, "integer(10)", "1.13" },
        { db::Espresso_Settings, db::pregrinding, "BOOLEAN", "1.16" },
        { db::Espresso_Settings, db::brewer_init_on_boot, "BOOLEAN", "1.23" },
        { db::Espresso_Settings, db::dose_variation, "BOOLEAN", "1.23" },
        { db::Espresso_Settings, db::drop_coffee_on_brewer_rinse, "BOOLEAN", "1.32" },
        { db::Espresso_Settings, db::espresso_brewer_type, "INTEGER", "1.32" },
        { db::Espresso_Settings, db::grinder_sensor_advanced, "BOOLEAN", "1.39" },
        { db::Espresso_Settings, db::infusion_powderdose_grinder1, "INTEGER", "1.42" },
        { db::Espresso_Settings, db::infusion_powderdose_grinder2, "INTEGER", "1.42" },
        { db::Espresso_Settings, db::infusion_current_grinder1, "INTEGER", "1.42" },
        { db::Espresso_Settings, db::infusion_current_grinder2, "INTEGER", "1.42" },
        { db::Energy_Saving_Settings, db::id_energy_saving_settings, "INTEGER PRIMARY KEY AUTOINCREMENT", "chosen" },
        { db::Energy_Saving_Settings, db::enable, "BOOLEAN", "chosen" },
        { db::Energy_Saving_Settings, db::wake_up_time, "integer(10)", "chosen" },
        { db::Energy_Saving_Settings, db::wake_up_time_from_soft, "integer(10)", "chosen" },
        { db::Energy_Saving_Settings, db::boiler_temperature_soft_mode, "integer(10)", "chosen" },
        { db::Energy_Saving_Settings, db::time_to_soft_mode, "integer(10)", "chosen" },
        { db::Energy_Saving_Settings, db::light_enable_soft_mode, "BOOLEAN", "chosen" },
        { db::Energy_Saving_Settings, db::boiler_temperature_deep_mode, "integer(10)", "chosen" },
        { db::Energy_Saving_Settings, db::light_enable_deep_mode, "BOOLEAN", "chosen" },
        { db::Energy_Saving_Settings, db::limit_of_selections_self_learning_mode, "integer(10)", "chosen" },
        { db::Energy_Saving_Settings, db::light_enable_off_mode, "BOOLEAN", "chosen" },
        { db::Energy_Saving_Settings, db::wake_up_time_from_deep, "integer(10)", "chosen" },
        { db::Energy_Saving_Settings, db::display_contrast_value_soft, "integer(10)", "chosen" },
        { db::Energy_Saving_Settings, db::display_contrast_value_deep, "integer(10)", "chosen" },
        { db::Energy_Saving_Settings, db::display_contrast_value_off, "integer(10)", "chosen" },
        { db::Energy_Saving_Settings, db::wake_up_time_from_off, "integer(10)", "chosen" },
        { db::Energy_Saving_Settings, db::id_machine_settings, "integer(10)", "1.13" },
        { db::Energy_Saving_Settings, db::boiler_temperature_soft_mode_instant, "INTEGER", "1.21" },
        { db::Energy_Saving_Settings, db::boiler_temperature_soft_mode_steam, "INTEGER", "1.21" },
        { db::Energy_Saving_Settings, db::boiler_temperature_deep_mode_instant, "INTEGER", "1.21" },
        { db::Energy_Saving_Settings, db::boiler_temperature_deep_mode_steam, "INTEGER", "1.21" },
        { db::Energy_Saving_Settings, db::Switch_off_the_boiler, "BOOLEAN", "1.32" },
        { db::Energy_Saving_Settings, db::Switch_off_the_fan, "BOOLEAN DEFAULT FALSE", "1.56" },
        // The time bands' own id is no key: the loaders never take it from an insert.
        { db::Energy_Saving_State, db::id_time_energy, "integer(10)", "chosen" },
        { db::Energy_Saving_State, db::id_energy_saving_settings, "integer(10)", "chosen" },
        { db::Energy_Saving_State, db::time, "integer(10)", "chosen" },
        { db::Energy_Saving_State, db::day, "varchar(255)", "chosen" },
        { db::Energy_Saving_State, db::energy_mode, "integer(10)", "chosen" },
        { db::Cleaning_Settings, db::id_cleaning_settings, "INTEGER PRIMARY KEY AUTOINCREMENT", "chosen" },
        { db::Cleaning_Settings, db::enable_automatic_cleaning, "BOOLEAN", "chosen" },
        { db::Cleaning_Settings, db::id_machine_settings, "integer(10)", "1.13" },
        { db::Time_Cleaning, db::id_time_cleaning, "INTEGER PRIMARY KEY AUTOINCREMENT", "chosen" },
        { db::Time_Cleaning, db::id_cleaning_settings, "integer(10)", "chosen" },
        { db::Time_Cleaning, db::start, "integer(10)", "chosen" },
        { db::Time_Cleaning, db::days, "varchar(255)", "chosen" },
        { db::Time_Cleaning, db::cleaning_mode, "integer(10)", "chosen" },
        { db::Time_Cleaning, db::enabled_mixers, "INTEGER", "1.39" },
        { db::Warning_Cleaning, db::id_warning, "INTEGER PRIMARY KEY AUTOINCREMENT", "chosen" },
        { db::Warning_Cleaning, db::id_cleaning_settings, "integer(10)", "chosen" },
        { db::Warning_Cleaning, db::enable, "BOOLEAN", "chosen" },
        { db::Warning_Cleaning, db::delta_time, "integer(10)", "chosen" },
        { db::Warning_Cleaning, db::delta_cup, "integer(10)", "chosen" },
        { db::Warning_Cleaning, db::machine_block, "BOOLEAN", "chosen" },
        { db::Warning_Cleaning, db::module_cleaning, "integer(10)", "chosen" },
        { db::Lights, db::id_lights_settings, "INTEGER PRIMARY KEY AUTOINCREMENT", "chosen" },
        { db::Lights, db::id_machine_settings, "integer(10)", "chosen" },
        { db::Lights, db::coffee_canister_light_state, "BOOLEAN", "chosen" },
        { db::Lights, db::door_light_state, "BOOLEAN", "chosen" },
        { db::Lights, db::cup_light_state, "BOOLEAN", "chosen" },
        { db::Lights, db::cup_light_on_delay_after_dispensing, "integer(10)", "chosen" },
        { db::Lights, db::door_light_state_in_out_of_service, "BOOLEAN", "1.23" },
        { db::Lights, db::uvc_light_state, "BOOLEAN", "1.56" },
        { db::instant_settings, db::instant_settings_id, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.19" },
        { db::instant_settings, db::boiler_instant_temperature, "INTEGER", "1.19" },
        { db::instant_settings, db::boiler_instant_delta_t, "INTEGER", "1.19" },
        { db::instant_settings, db::delivery_low_limit_temperature, "INTEGER", "1.19" },
        { db::instant_settings, db::time_for_delta_circ, "INTEGER", "1.19" },
        { db::instant_settings, db::circulation_time, "INTEGER", "1.19" },
        { db::instant_settings, db::recirculation_speed, "INTEGER", "1.19" },
        { db::instant_settings, db::time_for_minor_water_leakage, "INTEGER", "1.19" },
        { db::instant_settings, db::time_for_serious_water_leakage, "INTEGER", "1.19" },
        { db::instant_settings, db::id_machine_settings, "INTEGER NOT NULL", "1.19" },
        { db::instant_settings, db::extra_recirculation_time, "INTEGER", "1.19" },
        { db::instant_settings, db::thresold_instant_Tlow_failure_solved, "INTEGER", "1.21" },
        { db::Tea_Brewer_Settings, db::tea_brewer_settings_id, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.16" },
        { db::Tea_Brewer_Settings, db::opening_speed, "INTEGER NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::closing_speed, "INTEGER NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::closing_dispensing_speed, "INTEGER NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::k_drink_speed_loss, "INTEGER NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::k_grams_speed_loss, "INTEGER NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::low_pass_filter_tau, "INTEGER NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::piston_time, "INTEGER NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::current_threshold_opening_end, "INTEGER NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::current_threshold_closing_end, "INTEGER NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::current_threshold_opening, "INTEGER NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::current_threshold_closing, "INTEGER NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::powder_threshold_grams, "INTEGER NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::water_loss_in_cake, "INTEGER NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::scraper_delay, "INTEGER NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::splash_pause, "INTEGER NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::empty_speed, "INTEGER NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::second_scraper_enable, "INTEGER(1) NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::anti_splash_enable, "INTEGER(1) NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::auto_adjust_enable, "INTEGER(1) NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::write_warnings_enable, "INTEGER(1) NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::sustain_opening_enable, "INTEGER(1) NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::id_machine_settings, "INTEGER NOT NULL", "1.16" },
        { db::Tea_Brewer_Settings, db::tea_brewer_rest_position, "INTEGER DEFAULT(0)", "1.40.01" },
        { db::Stats_Audit_Settings, db::stats_audit_settings_id, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.16" },
        { db::Stats_Audit_Settings, db::id_configuration, ConfigurationReference, "1.16" },
        { db::Stats_Audit_Settings, db::slave_protocol, "INTEGER NOT NULL DEFAULT 0", "1.16" },
        { db::Stats_Audit_Settings, db::evadts_mode, "INTEGER", "1.17" },
        { db::Stats_Audit_Settings, db::baudrate, "INTEGER", "1.17" },
        { db::Stats_Audit_Settings, db::passcode, "INTEGER", "1.17" },
        { db::Stats_Audit_Settings, db::secucode, "INTEGER", "1.17" },
        { db::Stats_Audit_Settings, db::use_select_flag, "BOOLEAN", "1.17" },
        { db::Stats_Audit_Settings, db::master_protocol, "INTEGER", "1.17" },
        { db::Stats_Audit_Settings, db::master_evadts_mode, "INTEGER", "1.17" },
        { db::Stats_Audit_Settings, db::master_baudrate, "INTEGER", "1.17" },
        { db::Stats_Audit_Settings, db::master_passcode, "INTEGER", "1.17" },
        { db::Stats_Audit_Settings, db::master_secucode, "INTEGER", "1.17" },
        { db::Stats_Audit_Settings, db::master_use_select_flag, "BOOLEAN", "1.17" },
        { db::Stats_Audit_Settings, db::limit_block_size, "BOOLEAN", "1.19" },
        { db::Stats_Audit_Settings, db::extend_ack_timeout, "BOOLEAN", "1.20" },
        { db::Stats_Audit_Settings, db::synchronize_date, "BOOLEAN", "1.21" },
        { db::Cup_Type, db::id_cup_type, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.19" },
        { db::Cup_Type, db::name, "varchar(50)", "1.19" },
        { db::Cup_Type, db::quantity, "INTEGER(10)", "1.19" },
        { db::Cup_Type, db::icon_source, "BLOB", "1.19" },
        { db::Cup_Type, db::id_configuration, OptionalConfiguration, "1.19" },
        { db::Cup_Type_Settings, db::id_cup_type_settings, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.19" },
        { db::Cup_Type_Settings, db::show_icon, "INTEGER(1)", "1.19" },
        { db::Cup_Type_Settings, db::show_name, "INTEGER(1)", "1.19" },
        { db::Cup_Type_Settings, db::show_in_customization_screen, "INTEGER(1)", "1.19" },
        { db::Cup_Type_Settings, db::unit, "INTEGER(10)", "1.19" },
        { db::Cup_Type_Settings, db::id_configuration, OptionalConfiguration, "1.19" },
        { db::Multicup_Cup_Type, db::id, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.46" },
        { db::Multicup_Cup_Type, db::name, "VARCHAR NOT NULL", "1.46" },
        { db::Multicup_Cup_Type, db::gripper_position, "INTEGER NOT NULL", "1.46" },
        { db::Multicup_Cup_Type, db::configuration_id, "INTEGER NOT NULL", "1.46" },
        { db::Multicup_Cup_Type, db::read_only, "BOOL DEFAULT(0)", "1.46" },
        { db::Multicup_Column, db::id, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.46" },
        { db::Multicup_Column, db::column_number, "INTEGER NOT NULL", "1.46" },
        { db::Multicup_Column, db::cup_id, "INTEGER DEFAULT(NULL)", "1.46" },
        { db::Multicup_Column, db::connections, "VARCHAR(51)", "1.46" },
        { db::Multicup_Column, db::configuration_id, "INTEGER NOT NULL", "1.46" },
        { db::Multicup_Column, db::use_electromagnet, "BOOL DEFAULT(1)", "1.46" },
        { db::QuickSelection_Settings, db::id_settings, SettingsKey, "1.46" },
        { db::QuickSelection_Settings, db::quickselection_enabled, "BOOL DEFAULT(0)", "1.46" },
        { db::QuickSelection_Settings, db::quickselection_warning_delay, "INTEGER DEFAULT(3)", "1.46" },
        { db::QuickSelection_Settings, db::next_free_offset, "INTEGER DEFAULT(0)", "1.46" },
        { db::QuickSelection_Settings, db::offsets_modification_date, QString(), "1.46" },
        { db::DirectSelection_Settings, db::id_settings, SettingsKey, "1.46" },
        { db::DirectSelection_Settings, db::selection_mode_setup, "INTEGER DEFAULT(0)", "1.46" },
        { db::DirectSelection_Settings, db::use_sugar_preselection, "BOOL DEFAULT(0)", "1.46" },
        { db::DirectSelection_Settings, db::default_sugar_preselection, "INTEGER DEFAULT(-1)", "1.46" },
        { db::DirectSelection_Settings, db::return_to_direct_selection_time_minutes, "INTEGER DEFAULT(0)", "1.46" },
        { db::Orbix_Settings, db::id_settings, SettingsKey, "1.48" },
        { db::Orbix_Settings, db::enable_orbix, "BOOL DEFAULT(0)", "1.48" },
        { db::Orbix_Settings, db::remote_app_reboot_enabled, "BOOL DEFAULT(0)", "1.48" },
        { db::Orbix_Settings, db::remote_machine_reboot_enabled, "BOOL DEFAULT(0)", "1.48" },
        { db::Orbix_Settings, db::remote_reset_failures_enabled, "BOOL DEFAULT(0)", "1.48" },
        { db::Dadd_Settings, db::id_configuration, ConfigurationKey, "1.48" },
        { db::Dadd_Settings, db::dadd_enabled, "BOOL DEFAULT(0)", "1.48" },
        { db::Dadd_Settings, db::auto_close_timeout_in_seconds, "INTEGER DEFAULT(15)", "1.48" },
        { db::Dadd_Settings, db::auto_close_with_cup_sensor_timeout_in_seconds, "INTEGER DEFAULT(3)", "1.48" },
        { db::Dadd_Settings, db::move_after_upper_micro_time_in_milliseconds, "INTEGER DEFAULT(0)", "1.49" },
        { db::Dadd_Settings, db::move_after_lower_micro_time_in_milliseconds, "INTEGER DEFAULT(0)", "1.49" },
        { db::Dadd_Settings, db::auto_close_antiplay_timeout_in_seconds, "INTEGER DEFAULT(30)", "1.49" },
        { db::Dadd_Settings, db::device_model, "INTEGER DEFAULT(2)", "1.51" },
        { db::Dadd_Settings, db::always_show_open_button, "BOOL DEFAULT(0)", "1.51" },
        { db::Loyalty_Settings, db::id_configuration, ConfigurationKey, "1.51" },
        { db::Loyalty_Settings, db::enabled, "BOOL DEFAULT(0)", "1.51" },
        { db::Loyalty_Settings, db::enabled_for_grains, "BOOL DEFAULT(0)", "1.51" },
        { db::Loyalty_Settings, db::use_test_env, "BOOL DEFAULT(1)", "1.51" },
        { db::Loyalty_Settings, db::first_loyalty_date, "UNSIGNED BIG INT DEFAULT 0", "1.51" },
        { db::Loyalty_Settings, db::second_loyalty_date, "UNSIGNED BIG INT DEFAULT 0", "1.51" },
        { db::Loyalty_Settings, db::loyalty_validity_text, "TEXT", "1.51" },
        { db::Loyalty_Settings, db::loyalty_info_text, "TEXT", "1.51" },
        { db::Payment_Settings, db::id_payment_settings, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.14" },
        { db::Payment_Settings, db::id_configuration, ConfigurationReference, "1.14" },
        { db::Payment_Settings, db::immediateChange, "BOOLEAN NOT NULL", "1.14" },
        { db::Payment_Settings, db::decimalPoint, "INTEGER NOT NULL", "1.14" },
        { db::Payment_Settings, db::reservationTime, "INTEGER NOT NULL", "1.14" },
        { db::Payment_Settings, db::multivend, "BOOLEAN NOT NULL", "1.14" },
        { db::Payment_Settings, db::obligationToBuy, "BOOLEAN NOT NULL", "1.14" },
        { db::Payment_Settings, db::currency, "VARCHAR NOT NULL", "1.14" },
        { db::Payment_Settings, db::overpayReset, "BOOLEAN NOT NULL", "1.14" },
        { db::Payment_Settings, db::overpayTimeout, "NOT NULL", "1.14" },
        { db::Payment_Settings, db::exactChangeAlgorithm, "INTEGER NOT NULL", "1.14" },
        { db::Payment_Settings, db::maximumChange, "INTEGER", "1.14" },
        { db::Payment_Settings, db::coinTubeLevelA, "INTEGER", "1.14" },
        { db::Payment_Settings, db::coinTubeLevelB, "INTEGER", "1.14" },
        { db::Payment_Settings, db::coinTubeLevelC, "INTEGER", "1.14" },
        { db::Payment_Settings, db::cashlessPrivate, "BOOLEAN", "1.15" },
        { db::Payment_Settings, db::cashlessSaleManagement, "BOOLEAN", "1.15" },
        { db::Payment_Settings, db::cashlessSale, "integer(10)", "1.15" },
        { db::Payment_Settings, db::cashlessRevalue, "BOOLEAN", "1.15" },
        { db::Payment_Settings, db::cashlessFirstPriceListId, "integer(10)", "1.15" },
        { db::Payment_Settings, db::cashlessSecondDevice, "BOOLEAN", "1.15" },
        { db::Payment_Settings, db::validatorEnabled, "BOOLEAN", "1.15" },
        { db::Payment_Settings, db::ProtocolSelection, "varchar(50)", "1.15" },
        { db::Payment_Settings, db::billRevalueOnly, "BOOLEAN", "1.16" },
        { db::Payment_Settings, db::billEscrowPosition, "BOOLEAN", "1.16" },
        { db::Payment_Settings, db::freevend_code_enabled, "BOOLEAN", "1.18" },
        { db::Payment_Settings, db::freevend_single_code, "varchar(20)", "1.18" },
        { db::Payment_Settings, db::freevend_code, "varchar(20)", "1.18" },
        { db::Payment_Settings, db::executiveType, "INTEGER", "1.18" },
        { db::Payment_Settings, db::executiveAlignmentType, "INTEGER", "1.18" },
        { db::Payment_Settings, db::cashlessAcceptUndefCredit, "BOOLEAN", "1.18" },
        { db::Payment_Settings, db::always_idle_cashless1, "BOOLEAN", "1.26" },
        { db::Payment_Settings, db::always_idle_cashless2, "BOOLEAN", "1.26" },
        { db::Payment_Settings, db::alternativePayout, "BOOLEAN", "1.26" },
        { db::Payment_Settings, db::own_cup_discount, "INTEGER", "1.36" },
        { db::Payment_Settings, db::own_cup_line_discount, "INTEGER", "1.36" },
        { db::Payment_Settings, db::cashlessNumOfRows, "integer(1)", "1.36" },
        { db::Payment_Settings, db::fake_always_idle_cashless1, "BOOLEAN", "1.36" },
        { db::Payment_Settings, db::fake_always_idle_cashless2, "BOOLEAN", "1.36" },
        { db::Payment_Settings, db::cashlessMinMsgDelay, "integer", "1.36" },
        { db::Payment_Settings, db::close_session_on_vend_denied_cashless1, "BOOLEAN", "1.39" },
        { db::Payment_Settings, db::close_session_on_vend_denied_cashless2, "BOOLEAN", "1.39" },
        { db::Payment_Settings, db::always_send_mdb_cashsale, "BOOLEAN", "1.42" },
        { db::Payment_Settings, db::audit_device_enabled, "BOOLEAN DEFAULT false", "1.45" },
        { db::Payment_Settings, db::tavloEnabled, "BOOLEAN DEFAULT false", "1.48" },
        { db::Payment_Settings, db::receipt_qrcode_enabled, "BOOLEAN DEFAULT(0)", "1.48" },
        { db::Payment_Settings, db::receipt_qrcode_show_time, "INTEGER(10) DEFAULT(5)", "1.48" },
        { db::Payment_Settings, db::receipt_qrcode_wait_time, "INTEGER(10) DEFAULT(5)", "1.48" },
        { db::Payment_Settings, db::cashless_default_price_list, "INTEGER DEFAULT(0)", "1.50" },
        { db::Payment_Settings, db::cashless2_default_price_list, "INTEGER DEFAULT(0)", "1.50" },
        { db::Payment_Settings, db::cashless_update_price_list, "BOOLEAN DEFAULT(1)", "1.50" },
        { db::Payment_Settings, db::remote_sel_cashless1, "BOOLEAN DEFAULT(0)", "1.52" },
        { db::Payment_Settings, db::remote_sel_cashless2, "BOOLEAN DEFAULT(0)", "1.52" },
        { db::Payment_Settings, db::coinTubeLevelD, "INTEGER", "1.56" },
        { db::Payment_Settings, db::coinTubeLevelE, "INTEGER", "1.56" },
        { db::Payment_Settings, db::coinTubeLevelF, "INTEGER", "1.56" },
        { db::Payment_Settings, db::maximumCashCredit, "INTEGER DEFAULT 3000", "1.56" },
        { db::Payment_Settings, db::maximumCashlessCredit, "INTEGER DEFAULT 3000", "1.56" },
        { db::Payment_Cash_Settings, db::id_payment_cash_settings, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.14" },
        { db::Payment_Cash_Settings, db::id_configuration, ConfigurationReference, "1.14" },
        { db::Payment_Cash_Settings, db::tokenType, "INTEGER NOT NULL", "1.14" },
        { db::Payment_Cash_Settings, db::tokenId, "INTEGER NOT NULL", "1.14" },
        { db::Payment_Cash_Settings, db::tokenValue, "INTEGER NOT NULL", "1.14" },
        { db::Payment_Cash_Settings, db::tokenAccepted, "BOOLEAN NOT NULL", "1.14" },
        { db::Payment_Cash_Settings, db::tokenReturned, "BOOLEAN NOT NULL", "1.14" },
        { db::Payment_Cash_Settings, db::tokenLevel, "INTEGER NOT NULL", "1.14" },
        { db::Payment_Cash_Settings, db::tokenExactChange, "BOOLEAN NOT NULL", "1.14" },
        { db::Payment_Saving_State, db::id_payment_time_band, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.18" },
        { db::Payment_Saving_State, db::time, "integer(10)", "1.18" },
        { db::Payment_Saving_State, db::day, "varchar(255)", "1.18" },
        { db::Payment_Saving_State, db::mode, "integer(10)", "1.18" },
        { db::Payment_Saving_State, db::id_payment_settings, "integer(10)", "1.18" },
        { db::Playlist, db::id_playlist, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.17" },
        { db::Playlist, db::name, "VARCHAR(50)", "1.17" },
        { db::Playlist, db::random, "BOOLEAN", "1.17" },
        { db::Playlist, db::active, "BOOLEAN DEFAULT(0)", "1.40.01" },
        { db::Playlist, db::type_flag, "INTEGER DEFAULT(0)", "1.40.01" },
        { db::Playlist, db::management_option, "INTEGER DEFAULT(0)", "1.40.01" },
        { db::Playlist, db::data, "TEXT", "1.41" },
        { db::Playlist, db::uuid, "VARCHAR(50)", "1.56" },
        { db::Playlist_Media, db::id_playlist_media, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.17" },
        { db::Playlist_Media, db::type, "integer(10)", "1.17" },
        { db::Playlist_Media, db::time, "integer(10)", "1.17" },
        { db::Playlist_Media, db::source, "varchar(255)", "1.17" },
        { db::Playlist_Media, db::id_playlist, "integer(10)", "1.17" },
        { db::Playlist_Media, db::order_media, "INTEGER(10)", "1.17" },
        { db::Playlist_Media, db::uuid, "VARCHAR(50)", "1.56" },
        { db::Banner_Model, db::id_banner_model, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.51" },
        { db::Banner_Model, db::id_configuration, RequiredConfiguration, "1.51" },
        { db::Banner_Model, db::banner_conf, "INTEGER", "1.51" },
        { db::Banner_Entity, db::id_entity, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.51" },
        { db::Banner_Entity, db::id_banner_model, BannerModelReference, "1.51" },
        { db::Banner_Entity, db::image, "BLOB", "1.51" },
        { db::Banner_TextField, db::id_text_field, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.51" },
        { db::Banner_TextField, db::id_entity, BannerEntityReference, "1.51" },
        { db::Banner_TextField, db::text, "VARCHAR(50) NOT NULL", "1.51" },
        { db::Banner_TextField, db::color, "VARCHAR(7) NOT NULL", "1.51" },
        { db::Banner_TextField, db::bold, "BOOL NOT NULL", "1.51" },
        { db::Banner_TextField, db::font_size, "INTEGER NOT NULL", "1.51" },
        { db::Banner_TextField, db::text_width, "INTEGER NOT NULL", "1.51" },
        { db::Banner_TextField, db::position_x, "INTEGER NOT NULL", "1.51" },
        { db::Banner_TextField, db::position_y, "INTEGER NOT NULL", "1.51" },
        { db::Banner_TextField, db::align_h_center, "BOOL DEFAULT(1)", "1.51" },
        { db::Banner_TextField, db::font_family_name, "VARCHAR(50)", "1.51" },
        { db::UserManual_QRCodes, db::title, "VARCHAR(255)", "1.51" },
        { db::UserManual_QRCodes, db::data, "TEXT", "1.51" },
        { db::Webviews_Urls, db::id, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.41" },
        { db::Webviews_Urls, db::id_configuration, ConfigurationReference, "1.41" },
        { db::Webviews_Urls, db::protocol, "INTEGER NOT NULL", "1.41" },
        { db::Webviews_Urls, db::path, "TEXT", "1.41" },
        { db::Connectivity_File_Download, db::id, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.41" },
        { db::Connectivity_File_Download, db::uuid, "VARCHAR(36)", "1.41" },
        { db::Connectivity_File_Download, db::status, "INTEGER NOT NULL", "1.41" },
        { db::Connectivity_File_Download, db::source, "INTEGER NOT NULL", "1.41" },
        { db::Connectivity_File_Download, db::start, "INTEGER NOT NULL", "1.41" },
        { db::Connectivity_File_Download, db::end, "INTEGER NOT NULL", "1.41" },
        { db::Connectivity_File_Download, db::file_uuid, "VARCHAR(36) NOT NULL", "1.41" },
        { db::Connectivity_File_Download, db::file_url, "TEXT NOT NULL", "1.41" },
        { db::Connectivity_File_Download, db::file_destination, "TEXT NOT NULL", "1.41" },
        { db::Connectivity_File_Download, db::file_size, "INTEGER NOT NULL", "1.41" },
        { db::Connectivity_File_Download, db::file_type, "INTEGER NOT NULL", "1.41" },
        { db::Connectivity_File_Download, db::chunk_size, "INTEGER NOT NULL", "1.41" },
        { db::Connectivity_File_Download, db::chunks_states, "TEXT NOT NULL", "1.41" },
        { db::Connectivity_File_Download, db::consumed_credits, "INTEGER NOT NULL", "1.41" },
        { db::Connectivity_File_Download, db::credit_size, "INTEGER NOT NULL", "1.41" },
        { db::Connectivity_Object_Download, db::id, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.41" },
        { db::Connectivity_Object_Download, db::status, "INTEGER NOT NULL", "1.41" },
        { db::Connectivity_Object_Download, db::source, "INTEGER NOT NULL", "1.41" },
        { db::Connectivity_Object_Download, db::object_uuid, "VARCHAR(36) NOT NULL", "1.41" },
        { db::Connectivity_Object_Download, db::object_type, "INTEGER NOT NULL", "1.41" },
        { db::Connectivity_Object_Download, db::files, "TEXT NOT NULL", "1.41" },
        { db::Connectivity_Object_Download, db::data, "TEXT NOT NULL", "1.41" },
        { db::Connectivity_Requests, db::id, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.48" },
        { db::Connectivity_Requests, db::delivery_id, "VARCHAR(36) NOT NULL", "1.48" },
        { db::Connectivity_Requests, db::status, "INTEGER NOT NULL", "1.48" },
        { db::Connectivity_Requests, db::type, "VARCHAR(36) NOT NULL", "1.48" },
        // Product, price, recipe, ingredient, canister and customisation tables.
        { db::Product, db::id_product, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.21" },
        { db::Product, db::type, "INTEGER NOT NULL", "1.21" },
        { db::Product, db::data, "TEXT", "1.21" },
        { db::Product, db::source, "BLOB", "1.21" },
        { db::Product, db::source_custom, "BLOB", "1.21" },
        { db::Product, db::source_nutritional, "BLOB", "1.23" },
        { db::Product, db::second_source_image, "BLOB", "1.40.01" },
        { db::Product, db::selection_number, "INTEGER DEFAULT(-1)", "1.45" },
        { db::Product, db::source_hash, "VARCHAR(36)", "1.46" },
        { db::Product, db::uuid, "VARCHAR(50)", "1.56" },
        { db::Product_Category, db::product_category_id, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.20" },
        { db::Product_Category, db::title, "Varchar(50)", "1.20" },
        { db::Product_Category, db::description, "Varchar(255)", "1.20" },
        { db::Product_Category, db::icon, "Varchar(50)", "1.20" },
        { db::Product_Category, db::image, "BLOB", "1.20" },
        { db::Product_Category, db::image_hash, "VARCHAR(36)", "1.46" },
        { db::Product_Category, db::banner_type, "INTEGER DEFAULT 0", "1.51" },
        { db::Product_Category, db::banner_redirect_id, CategoryReference, "1.51" },
        { db::Product_Category, db::logo, "BLOB", "1.51" },
        { db::Product_Category, db::uuid, "VARCHAR(50)", "1.56" },
        { db::Product_Filter, db::id, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.49" },
        { db::Product_Filter, db::id_configuration, RequiredConfiguration, "1.49" },
        { db::Product_Filter, db::name, "VARCHAR(50) NOT NULL", "1.49" },
        { db::Product_Filter, db::image, "BLOB", "1.49" },
        { db::Product_Filter, db::is_available, "BOOL DEFAULT(0)", "1.49" },
        { db::Product_Filter, db::displayed, "BOOL DEFAULT(0)", "1.49" },
        { db::Product_Filter, db::position, "INTEGER DEFAULT(-1)", "1.49" },
        { db::Product_Filter, db::property, "INTEGER DEFAULT(-1)", "1.49" },
        // Rebuilt by the chain: its id columns carry no REFERENCES clause.
        { db::Product_Price, db::id_price, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.15" },
        { db::Product_Price, db::id_configuration, "INTEGER NOT NULL", "1.15" },
        { db::Product_Price, db::id_product, "INTEGER NOT NULL", "1.15" },
        { db::Product_Price, db::price, "INTEGER NOT NULL", "1.15" },
        { db::Product_Price, db::payment_type, "INTEGER NOT NULL", "1.15" },
        { db::Product_Price, db::user_group, "INTEGER NOT NULL", "1.15" },
        { db::Product_Price, db::price_list, "INTEGER NOT NULL", "1.17" },
        { db::Product_Price, db::time_band, "INTEGER NOT NULL", "1.15" },
        { db::Product_Price, db::executive_line, "INTEGER", "1.18" },
        { db::Global_Price, db::id_price, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.15" },
        { db::Global_Price, db::id_configuration, PriceConfiguration, "1.15" },
        { db::Global_Price, db::price, "INTEGER NOT NULL", "1.15" },
        { db::Global_Price, db::payment_type, "INTEGER NOT NULL", "1.15" },
        { db::Global_Price, db::user_group, "INTEGER NOT NULL", "1.15" },
        { db::Global_Price, db::price_list, "INTEGER NOT NULL", "1.17" },
        { db::Global_Price, db::time_band, "INTEGER NOT NULL", "1.15" },
        { db::Global_Price, db::executive_line, "INTEGER", "1.18" },
        { db::Configuration_link_Beverage_link_Recipe, db::id_configuration, "integer (10) NOT NULL", "1.14" },
        { db::Configuration_link_Beverage_link_Recipe, db::id_product, "integer (10) NOT NULL", "1.14" },
        { db::Configuration_link_Beverage_link_Recipe, db::id_playlist, "integer(10)", "1.17" },
        { db::Configuration_link_Beverage_link_Recipe, db::id_recipes_list, "Varchar(50)", "1.20" },
        { db::Configuration_link_Beverage_link_Recipe, db::item_number, "INTEGER", "1.20" },
        { db::Configuration_link_Beverage_link_Recipe, db::pa6_custom_product_id, "INTEGER", "1.20" },
        { db::Configuration_link_Beverage_link_Upselling, db::id_configuration, UpsellingConfiguration, "1.39" },
        { db::Configuration_link_Beverage_link_Upselling, db::id_product, UpsellingProduct, "1.39" },
        { db::Configuration_link_Beverage_link_Upselling, db::id_upselling_list, "integer (10)", "1.39" },
        { db::Configuration_link_Beverage_link_Upselling, db::pos_upselling_list, QString(), "1.39" },
        { db::QuickSelection_ProductOffset, db::id_product_offset, "INTEGER PRIMARY KEY AUTOINCREMENT", "1.46" },
        { db::QuickSelection_ProductOffset, db::id_product, ProductReference, "1.46" },
        { db::QuickSelection_ProductOffset, db::id_configuration, RequiredConfiguration, "1.46" },
        { db::QuickSelection_ProductOffset, db::offset, "INTEGER DEFAULT(-1) NOT NULL", "1.46" },
        { db::QuickSelection_ProductOffset, db::state, "INTEGER DEFAULT(1) NOT NULL", "1.46" },
        { db::QuickSelection_ProductCustomization, db::id_product_customization, "INTEGER PRIMARY KEY AUTOINCREMENT",
            "1.46" },
        { db::QuickSelection_ProductCustomization, db::id_product_offset, ProductOffsetReference, "1.46" },
        { db::QuickSelection_ProductCustomization, db::category, "INTEGER NOT NULL", "1.46" },
        { db::QuickSelection_ProductCustomization, db::type, "INTEGER NOT NULL", "1.46" },
        { db::QuickSelection_ProductCustomization, db::steps_count, "INTEGER NOT NULL", "1.46" },
        { db::QuickSelection_ProductCustomization, db::upselling_pos, "INTEGER NOT NULL", "1.46" },
        { db::QuickSelection_ProductCustomization, db::upselling_id, "INTEGER NOT NULL", "1.46" },
        { earlierconfigdb::Beverage, earlierconfigdb::id_beverage, "INTEGER PRIMARY KEY AUTOINCREMENT", "chosen" },
        { earlierconfigdb::Beverage, earlierconfigdb::name, "varchar(50)", "chosen" },
        { earlierconfigdb::Beverage, earlierconfigdb::source, "BLOB", "chosen" },
        { earlierconfigdb::Beverage, earlierconfigdb::source_custom, "BLOB", "chosen" },
        { earlierconfigdb::Beverage, db::jug_enabled, "integer(1)", "1.19" },
        { earlierconfigdb::Beverage, db::jug_max_number_of_cycles, "integer(10)", "1.19" },
        { earlierconfigdb::Beverage, db::jug_min_number_of_cycles, "integer(10)", "1.19" },
        { earlierconfigdb::Beverage, db::jug_default_number_of_cycles, "integer(10)", "1.19" },
        { earlierconfigdb::Beverage, db::stop_feature, "integer(1)", "1.19" },
        { earlierconfigdb::Beverage, db::jug_default_value, "BOOLEAN", "1.20" },
        { db::Recipe, db::id_recipe, "INTEGER PRIMARY KEY AUTOINCREMENT", "chosen" },
        { db::Recipe, db::name, "varchar(50)", "chosen" },
        { db::Recipe, db::has_cup, "BOOLEAN", "chosen" },
        { db::Recipe, db::has_stirrer, "BOOLEAN", "chosen" },
        { db::Recipe, db::cup_type, "integer(10)", "chosen" },
        { db::Recipe, db::drip_time, "integer(10)", "chosen" },
        { db::Recipe, db::cup_drop_turret, "INTEGER", "1.33" },
        { db::Recipe, db::own_cup, "BOOLEAN DEFAULT 0", "1.43" },
        { db::Recipe, db::multicup_column, "INTEGER DEFAULT(-1)", "1.46" },
        { db::Recipe, db::avoid_cross_contamination, "BOOL DEFAULT(0)", "1.55" },
        { db::Recipe, db::uuid, "VARCHAR(50)", "1.56" },
        // Neither key nor foreign key: the chain's second rebuild of it left none.
        { db::Recipe_link_Preparation, db::id_recipe, "integer(10)", "chosen" },
        { db::Recipe_link_Preparation, db::id_preparation, "integer(10)", "chosen" },
        { db::Recipe_link_Preparation, db::previous_id_preparation, "integer(10)", "chosen" },
        { db::Preparation_Step, db::id_preparation, "INTEGER PRIMARY KEY AUTOINCREMENT", "chosen" },
        { db::Preparation_Step, db::description, "varchar(255)", "chosen" },
        { db::Preparation_Step, db::type, "integer(10)", "chosen" },
        { db::Preparation_Step, db::water_type, "integer(10)", "chosen" },
        { db::Preparation_Step, db::water_initial_delay, "integer(10)", "chosen" },
        { db::Preparation_Step, db::water_dose, "integer(10)", "chosen" },
        { db::Preparation_Step, db::water_speed, "integer(10)", "chosen" },
        { db::Preparation_Step, db::is_enabled, "BOOLEAN", "chosen" },
        { db::Preparation_Step, db::uuid, "VARCHAR(50)", "1.56" },
        { db::Espresso_Preparation_Step, db::id_preparation, "integer(10) NOT NULL", "chosen" },
        { db::Espresso_Preparation_Step, db::squeeze_enabled, "BOOLEAN", "chosen" },
        { db::Espresso_Preparation_Step, db::squeeze_pwm_down, "integer(10)", "chosen" },
        { db::Espresso_Preparation_Step, db::squeeze_pwm_rest, "integer(10)", "chosen" },
        { db::Espresso_Preparation_Step, db::k_pression, "integer(10)", "chosen" },
        { db::Espresso_Preparation_Step, db::k_pression_duty, "integer(10)", "chosen" },
        { db::Espresso_Preparation_Step, db::k_pression_period, "integer(10)", "chosen" },
        { db::Espresso_Preparation_Step, db::preinfusion_period, "integer(10)", "chosen" },
        { db::Espresso_Preparation_Step, db::preinfusion_time, "integer(10)", "chosen" },
        { db::Espresso_Preparation_Step, db::limit_tacho_val, "integer(10)", "chosen" },
        { db::Espresso_Preparation_Step, db::current_profile, "integer(10)", "chosen" },
        { db::Espresso_Preparation_Step, db::current_press, "integer(10)", "chosen" },
        { db::Espresso_Preparation_Step, db::percent_squeeze_start, "integer(10)", "chosen" },
        { db::Espresso_Preparation_Step, db::k_fb_pressure_factor, "integer(10)", "chosen" },
        { db::Espresso_Preparation_Step, db::k_fb_pressure_period, "integer(10)", "chosen" },
        { db::Espresso_Preparation_Step, db::low_pressure_dose, "INTEGER", "1.27" },
        { db::Espresso_Preparation_Step, db::isDoubleShot, "BOOL DEFAULT(0)", "1.40.01" },
        { db::Instant_Preparation_Step, db::id_preparation, "integer(10) NOT NULL", "chosen" },
        { db::Instant_Preparation_Step, db::mixer_delay, "integer(10)", "chosen" },
        { db::Instant_Preparation_Step, db::mixer_absolute_mix_time, "integer(10)", "chosen" },
        { db::Instant_Preparation_Step, db::mixer_time, "integer(10)", "chosen" },
        { db::Instant_Preparation_Step, db::mixer_speed, "integer(10)", "chosen" },
        { db::Instant_Preparation_Step, db::water_queue, "integer(10)", "chosen" },
        { db::Dry_Sugar_Preparation_Step, db::id_preparation, "integer(10) NOT NULL", "chosen" },
        { db::Only_Water_Preparation_Step, db::id_preparation, "integer(10) NOT NULL", "chosen" },
        { db::Only_Water_Preparation_Step, db::logical_id, "integer(10)", "1.18" },
        { db::Syrup_Preparation_Step, db::id_preparation, "INTEGER NOT NULL", "1.35" },
        { db::MilkSteam_Preparation_Step, db::trigger_time, "INTEGER", "1.20" },
        { db::MilkSteam_Preparation_Step, db::steam_enabled, "integer(1)", "1.20" },
        { db::MilkSteam_Preparation_Step, db::steam_delay, "INTEGER", "1.20" },
        { db::MilkSteam_Preparation_Step, db::steam_queue, "INTEGER", "1.20" },
        { db::MilkSteam_Preparation_Step, db::air_enabled, "integer(1)", "1.20" },
        { db::MilkSteam_Preparation_Step, db::air_delay, "INTEGER", "1.20" },
        { db::MilkSteam_Preparation_Step, db::air_queue, "INTEGER", "1.20" },
        { db::MilkSteam_Preparation_Step, db::time_start_cleaning, "INTEGER", "1.20" },
        { db::MilkSteam_Preparation_Step, db::cleaning_time, "INTEGER", "1.20" },
        { db::MilkSteam_Preparation_Step, db::time_to_empty_boiler, "INTEGER", "1.20" },
        { db::MilkSteam_Preparation_Step, db::id_preparation, "INTEGER NOT NULL", "1.20" },
        { db::Tea_Brewer_Preparation_Step, db::infusion_time, "INTEGER NOT NULL", "1.16" },
        { db::Tea_Brewer_Preparation_Step, db::id_preparation, "INTEGER NOT NULL", "1.16" },
        { db::Tossani_Preparation_Step, db::id_preparation, "INTEGER NOT NULL", "1.39" },
        { db::Ingredient, db::id_ingredient, "INTEGER PRIMARY KEY AUTOINCREMENT", "chosen" },
        { db::Ingredient, db::id_preparation, "integer(10)", "chosen" },
        { db::Ingredient, db::dose, "integer(10)", "chosen" },
        { db::Ingredient, db::id_canister, "integer(10)", "chosen" },
        { db::Ingredient, db::has_volume_counter, "BOOLEAN", "chosen" },
        { db::Ingredient, db::id_canister_product, "INTEGER NOT NULL DEFAULT -1", "1.16" },
        { db::Ingredient, db::uuid, "VARCHAR(50)", "1.56" },
        { db::Espresso_Ingredient, db::id_ingredient, "integer(10) NOT NULL", "chosen" },
        { db::Instant_Ingredient, db::id_ingredient, "integer(10) NOT NULL", "chosen" },
        { db::Instant_Ingredient, db::powder_cycle, "integer(10)", "chosen" },
        { db::Instant_Ingredient, db::powder_step, "integer(10)", "chosen" },
        { db::Instant_Ingredient, db::powder_speed, "integer(10)", "chosen" },
        { db::Instant_Ingredient, db::powder_delay, "integer(10)", "chosen" },
        { db::Dry_Sugar_Ingredient, db::id_ingredient, "integer(10) NOT NULL", "chosen" },
        { db::Syrup_Ingredient, db::id_ingredient, "INTEGER NOT NULL", "1.35" },
        { db::Canister, db::id_canister, "INTEGER PRIMARY KEY AUTOINCREMENT", "chosen" },
        { db::Canister, db::id_physical_machine, "integer(10)", "chosen" },
        { db::Canister, db::logical_id, "integer(10)", "chosen" },
        { db::Canister, db::name, "varchar(50)", "chosen" },
        { db::Canister, db::output, "integer(10)", "chosen" },
        { db::Canister, db::calibration_min, "integer(10)", "chosen" },
        { db::Canister, db::calibration_max, "integer(10)", "chosen" },
        { db::Canister, db::brand_img, "BLOB", "chosen" },
        { db::Canister, db::pl_level_sensor_enabled, "BOOLEAN", "chosen" },
        { db::Canister, db::pl_empty_check_enabled, "BOOLEAN", "chosen" },
        { db::Canister, db::pl_weight_when_full, "integer(10)", "chosen" },
        { db::Canister, db::pl_empty_threshold, "integer(10)", "chosen" },
        { db::Canister, db::pl_erogations_allowed_after_threshold, "integer(10)", "chosen" },
        { db::Canister, db::logical_pump_id, "integer(10)", "chosen" },
        { db::Canister, db::canister_group, "integer(10)", "chosen" },
        { db::Canister, db::color, "varchar(50)", "chosen" },
        { db::Canister, db::id_canister_product, "integer(10)", "chosen" },
        { db::Canister, db::brand_source, "BLOB", "chosen" },
        { db::Canister, db::calibration_speed_min, "INTEGER", "1.19" },
        { db::Canister, db::calibration_speed_max, "INTEGER", "1.19" },
        { db::Canister, db::motor_type, "INTEGER", "1.22" },
        { db::Canister, db::logical_cold_pump_id, "INTEGER", "1.32" },
        { db::Canister, db::second_image_source, "INTEGER", "1.39" },
        { db::Pump, db::id_pump, "INTEGER PRIMARY KEY AUTOINCREMENT", "chosen" },
        { db::Pump, db::id_physical_machine, "integer(10)", "chosen" },
        { db::Pump, db::logical_id, "integer(10)", "chosen" },
        { db::Pump, db::name, "varchar(50)", "chosen" },
        { db::Pump, db::pump_output, "integer(10)", "chosen" },
        { db::Pump, db::mixer_physical_output, "integer(10)", "chosen" },
        { db::Pump, db::calibration_min, "integer(10)", "chosen" },
        { db::Pump, db::calibration_max, "integer(10)", "chosen" },
        { db::Pump, db::boiler, "integer(10)", "chosen" },
        { db::Pump, db::nozzle, "integer(10)", "chosen" },
        { db::Pump, db::cycle, "integer(10)", "chosen" },
        { db::Canister_Product, db::id_canister_product, "INTEGER PRIMARY KEY AUTOINCREMENT", "chosen" },
        { db::Canister_Product, db::name, "varchar(50)", "chosen" },
        { db::Canister_Product, db::type, "integer(10)", "chosen" },
        { db::Canister_Product, db::ingredients, "TEXT", "chosen" },
        { db::Canister_Product, db::allergenics, "TEXT", "chosen" },
        { db::Canister_Product, db::brand, "BLOB", "chosen" },
        { db::Canister_Product, db::data, "TEXT", "1.21" },
        { db::Canister_Product_Calibration, db::id_canister_product, "integer(10) PRIMARY KEY NOT NULL", "chosen" },
        { db::Canister_Product_Calibration, db::calibration_min, "integer(10)", "chosen" },
        { db::Canister_Product_Calibration, db::calibration_max, "integer(10)", "chosen" },
        { db::Canister_Product_link_Nutritional, db::id_canister_product, "integer(10) NOT NULL", "chosen" },
        { db::Canister_Product_link_Nutritional, db::id_nutritional, "integer(10) NOT NULL", "chosen" },
        { db::Canister_Product_link_Nutritional, db::value, "double(10)", "base file" },
        // Its ids are written by the application, never taken from an insert.
        { db::Nutritional_information, db::id_nutritional, "integer(10) PRIMARY KEY NOT NULL", "chosen" },
        { db::Nutritional_information, db::name, "varchar(50)", "chosen" },
        { db::Nutritional_information, db::unit, "varchar(20)", "chosen" },
        { db::Nutritional_information, db::display_index, "integer(10)", "1.13" },
        { db::Nutritional_information, db::editable, "boolean default 1", "1.35.03" },
        { db::Customization, db::id_customization, "INTEGER PRIMARY KEY AUTOINCREMENT", "chosen" },
        { db::Customization, db::label, "varchar(50)", "chosen" },
        { db::Customization, db::needAdjustment, "BOOLEAN", "chosen" },
        { db::Customization, db::value_type, "integer(10)", "chosen" },
        { db::Customization, db::parameter, "integer(10)", "chosen" },
        { db::Customization, db::default_value, "integer(10)", "chosen" },
        { db::Customization, db::step_count, "integer(10)", "chosen" },
        { db::Customization, db::cost_variation, "integer(10)", "chosen" },
        { db::Customization, db::is_horizontal, "BOOLEAN", "1.16" },
        { db::Customization, db::icon_type, "INTEGER", "1.18" },
        { db::Customization, db::hundred_percent_index, "INTEGER", "1.24" },
        { db::Customization, db::line_cost_variation, "INTEGER", "1.36" },
        { db::Customization, db::syrupDose, "int", "1.39" },
        { db::Customization, db::slider_type, "INTEGER DEFAULT(0)", "1.46" },
        { db::Customization, db::alternative_column, "INTEGER DEFAULT(0)", "1.46" },
        { db::Customization, db::uuid, "VARCHAR(50)", "1.56" },
        { db::Customization_link_Recipe, db::id_recipe, "integer(10)", "chosen" },
        { db::Customization_link_Recipe, db::id_customization, "integer(10)", "chosen" },
        { db::Customization_Adjustment, db::id_customization_adjustment, "INTEGER PRIMARY KEY AUTOINCREMENT",
            "chosen" },
        { db::Customization_Adjustment, db::id_customization, "integer(10)", "chosen" },
        { db::Customization_Adjustment, db::id_recipe, "integer(10)", "chosen" },
        { db::Customization_Adjustment, db::uuid, "VARCHAR(50)", "1.56" },
        { db::Preparation_Step_Adjustment, db::id_customization_adjustment, "integer(10) NOT NULL", "chosen" },
        { db::Preparation_Step_Adjustment, db::id_preparation, "integer(10)", "chosen" },
        { db::Preparation_Step_Adjustment, db::add_position, "integer(10)", "chosen" },
        { db::Preparation_Step_Adjustment, db::action_type, "integer(10)", "chosen" },
        { db::Water_Dosage_Adjustment, db::id_customization_adjustment, "integer(10) NOT NULL", "chosen" },
        { db::Water_Dosage_Adjustment, db::preparation_step_type, "integer(10)", "chosen" },
        { db::Water_Dosage_Adjustment, db::water_delta_min, "integer(10)", "chosen" },
        { db::Water_Dosage_Adjustment, db::water_delta_max, "integer(10)", "chosen" },
        { db::Powder_Dosage_Adjustment, db::id_customization_adjustment, "integer(10) NOT NULL", "chosen" },
        { db::Powder_Dosage_Adjustment, db::ingredient_type, "integer(10)", "chosen" },
        { db::Powder_Dosage_Adjustment, db::preparation_step_type, "integer(10)", "chosen" },
        { db::Powder_Dosage_Adjustment, db::powder_delta_min, "integer(10)", "chosen" },
        { db::Powder_Dosage_Adjustment, db::powder_delta_max, "integer(10)", "chosen" },
        { db::Total_Quantity_Adjustment, db::id_customization_adjustment, "integer(10) NOT NULL", "chosen" },
        { db::Total_Quantity_Adjustment, db::quantity_variation, "integer(10)", "chosen" },
        { db::Total_Quantity_Adjustment, db::extreme, "INTEGER", "1.53" },
    };
}

// Groups the flat rows in two passes: the columns first, which create the tables, then the
// constraints, which only attach to tables already there. A table takes its place from its first
// column row. The first five rows, for example, give two tables without a step, one with two
// columns and one with three; the sixth row then opens Configuration at index 2.
QList<Table> buildTables()
{
    // Filled in the order in which table names first appear, and this is also the order of
    // createStatements.
    QList<Table> all;
    // Maps a table name to its index in the list. An index stays valid while the list grows,
    // whereas a pointer or reference to a Table could dangle as soon as an append moves the
    // elements.
    QHash<QString, int> positions;
    // Since each row finds its table by name, the rows of one table need not stand next to each
    // other; only their order among themselves counts.
    for (ColumnRow const &row : columnTable()) {
        // Has to be worked out from the row's own text, because in the Column built next a chosen
        // definition and one known from the base file both carry the step "base file".
        bool const chosen = row.since == QLatin1String(ChosenForBaseFile);
        // Turns the marker into a flag and a real step. A row with "chosen" becomes a column with
        // the flag set and the step "base file", while "1.13" passes unchanged with the flag
        // clear. The marker text therefore never reaches a Column, and the origin test further
        // down treats chosen columns as the base file's.
        Column const column { row.column, row.definition, chosen, chosen ? BaseFile : row.since };
        // Not const, because for a new table it is replaced by the iterator that insert returns.
        // In both cases it refers to the table's entry by the time the column is appended.
        auto position = positions.constFind(row.table);
        // Entered once for each table name. Rows that follow do not alter the origin or the step:
        // General_Settings stays a base-file table although it has columns up to "1.55", while
        // Typed_Strings, whose first row says "1.13", belongs to the chain from that step on.
        if (position == positions.constEnd()) {
            // A table comes with its first column: the step that created the table added it.
            Origin const origin = column.since.isEmpty() ? Origin::DatabaseLayer
                : column.since == BaseFile               ? Origin::BaseFile
                                                         : Origin::Chain;
            // The size before the append is the index the new table is about to get, so this line
            // has to stay ahead of the append. The other way round, each index would be one too
            // high.
            position = positions.insert(row.table, all.size());
            // The two lists start empty. The column that opened the table is added after this
            // block like the ones that follow it; putting it in here as well would declare it
            // twice.
            all.append({ row.table, origin, column.since, {}, {} });
        }
        // Serves new and known tables alike. The hash is not changed between finding the position
        // and using it here, which matters because a later insert may invalidate iterators into
        // it.
        all[position.value()].columns.append(column);
    }
    // Needs the finished hash: run ahead of the column pass, it would not find a single table.
    for (ConstraintRow const &row : constraintTable()) {
        // A const lookup, so a name that is missing is not inserted; the subscript operator of a
        // non-const QHash would add it with index 0 and attach the constraint to the first table.
        auto const position = positions.constFind(row.table);
        // Stops a debug build and prints the table's name when a constraint row names a table
        // without column rows, for instance after a table was taken out of columnTable only. In a
        // release build the macro normally expands to nothing.
        Q_ASSERT_X(position != positions.constEnd(), "buildTables", qPrintable(row.table));
        // Repeats the asserted condition for builds without assertions, where reading the value of
        // the end iterator would be undefined behaviour. The constraint is then left out and the
        // rest of the schema is still built.
        if (position != positions.constEnd())
            all[position.value()].constraints.append(row.constraint);
    }
    // Has one entry for each distinct table name, and each entry has at least one column, which
    // CREATE TABLE requires.
    return all;
}

// Collects the update ids as text, the single ones first and then the runs, 156 in all. They are
// written in ascending order without duplicates, but nothing here sorts or checks them, so a new
// id has to be put in its place by hand. As the ids all have five digits, ascending text and
// ascending number are the same order.
QStringList buildUpdateIds()
{
    // Fourteen ids given one by one. A missing number is simply not part of the list: 12802 is
    // absent although both of its neighbours are there.
    QStringList ids = { QStringLiteral("12113"), QStringLiteral("12205"), QStringLiteral("12401"),
        QStringLiteral("12501"), QStringLiteral("12601"), QStringLiteral("12602"), QStringLiteral("12701"),
        QStringLiteral("12702"), QStringLiteral("12801"), QStringLiteral("12803"), QStringLiteral("12804"),
        QStringLiteral("12901"), QStringLiteral("13002"), QStringLiteral("13101") };
    // Runs of consecutive ids within one step.
    auto run = [&ids](int first, int last) {
        // Both ends are included, so equal bounds give one id, and a last below first gives none.
        // The lambda holds the list by reference and appends at its end, so the order of the calls
        // is the order of the ids.
        for (int id = first; id <= last; ++id)
            ids.append(QString::number(id));
    };
    // Appends ten ids, "13201" to "13210". The first three digits stay the same from one end of a
    // run to the other, here and in the runs that follow.
    run(13201, 13210);
    run(13301, 13303);
    // Equal bounds, so this adds the single id "13401".
    run(13401, 13401);
    run(13501, 13504);
    run(13601, 13604);
    // Resumes after a gap. 13605 is in neither of the two runs that begin with 136, so joining
    // them into one would add an id that the list does not have.
    run(13606, 13608);
    run(13901, 13913);
    // The same kind of gap: the run before ends at 13913 and this one begins at 13915, which
    // leaves 13914 out.
    run(13915, 13923);
    run(14001, 14010);
    // Begins at 00, where the other runs begin at 01 or later, and so has six ids although its
    // last one ends in 05.
    run(14100, 14105);
    run(14201, 14206);
    run(14301, 14305);
    run(14401, 14402);
    run(14501, 14505);
    // Adds nine ids, "14601" to "14609", since the upper bound belongs to the run.
    run(14601, 14609);
    run(14701, 14701);
    run(14801, 14806);
    run(14901, 14907);
    run(15001, 15001);
    // The longest run, with 18 ids from "15101" to "15118".
    run(15101, 15118);
    run(15201, 15202);
    run(15301, 15301);
    run(15401, 15402);
    run(15501, 15502);
    // Ends the list with "15612". A higher id goes after this call, or raises its upper bound if
    // it directly continues the run.
    run(15601, 15612);
    return ids;
}

// Lists pairs of a table and a name that is not among that table's column rows, each with the
// reason as text. There are fifteen entries. If one of the names becomes a column of its table,
// its entry has to go, because the list and the column rows would otherwise contradict each other.
QList<ConfigurationSchema::NameException> buildNameExceptions()
{
    // The reason texts are created once and shared by the entries that use them, as copies of a
    // QString share their characters. This one covers columns that the rows no longer have:
    // Payment_Settings, for example, has db::maximumCashCredit and db::maximumCashlessCredit, but
    // no db::maximumCredit.
    QString const dropped = QStringLiteral("column dropped by an upgrade step");
    // Used for four grinder columns of Espresso_Settings. An entry gives only the name that is
    // gone from the table; it does not say which column took its place.
    QString const renamed = QStringLiteral("column renamed by an upgrade step");
    // For a name that the schema has, but not in the table of the entry: db::tavloEnabled is a
    // column of Payment_Settings and not of Payment_Cash_Settings, and db::string_type belongs to
    // Typed_Strings and not to its translations.
    QString const elsewhere = QStringLiteral("column of another table");
    // For names that occur inside stored JSON text and are no columns at all in their table. The
    // four entries with this reason belong to Canister_Product.
    QString const member = QStringLiteral("member of a JSON document");
    // An entry holds for its own table alone. db::type, for example, is an exception for Playlist,
    // while Playlist_Media and Product do have a column of that name. The table therefore has to
    // be compared together with the name.
    QList<ConfigurationSchema::NameException> exceptions = {
        { db::Machine_Settings, db::cup_carousel_adjustment_time, dropped },
        { db::Machine_Settings, db::cup_carousel_adjustment_time_2, dropped },
        { db::Machine_Settings, db::auto_rising, dropped },
        { db::Espresso_Settings, db::grams_adj_grinder1, renamed },
        { db::Espresso_Settings, db::grams_adj_grinder2, renamed },
        { db::Espresso_Settings, db::erogation_count_adj_grinder1, renamed },
        { db::Espresso_Settings, db::erogation_count_adj_grinder2, renamed },
        { db::Payment_Settings, db::maximumCredit, dropped },
        { db::Playlist, db::type, dropped },
        { db::Payment_Cash_Settings, db::tavloEnabled, elsewhere },
        { db::Typed_Strings_Translations, db::string_type, elsewhere },
        { db::Canister_Product, db::canister_product, member },
        { db::Canister_Product, db::nutritional_id, member },
        { db::Canister_Product, db::nutritional_value, member },
        { db::Canister_Product, db::nutritional_information, member },
    };
    return exceptions;
}

} // namespace

// Turns a step into a number that sorts as the steps do: the minor part times 100 plus the
// sub-version. "1.22" gives 2200, "1.21.05" gives 2105 and "1.40.01" gives 4001, so valid results
// lie between 0 and 9999. Comparing the texts would not do, since "1.9" sorts after "1.10"
// although 900 is below 1000. Text that is no step gives -1, and this includes "base file" and the
// empty step of the database layer, so both rank below the steps of the chain.
int ConfigurationSchema::sinceOrder(QString const &since)
{
    // "1" "." minor [ "." sub-version ], each part two digits at most.
    QStringList const parts = since.split(QLatin1Char('.'));
    if (parts.size() < 2 || parts.size() > 3 || parts.first() != QLatin1String("1"))
        return -1;
    // Does not include the leading 1, which is the same for all accepted steps and would not
    // change their order.
    int order = 0;
    // Runs twice whatever the number of parts, so that a missing sub-version still moves the minor
    // part up by two digits. Without this "1.20" would give 20 and rank below "1.19.01" with 1901.
    for (int i = 1; i < 3; ++i) {
        // True beforehand because toInt is not called for a missing part, which then counts as a
        // valid 0.
        bool ok = true;
        // An empty part, such as the one after the dot in "1.", makes toInt report failure. Since
        // a missing sub-version counts as 0, "1.21" and "1.21.00" both give 2100, and since
        // leading zeros do not change a value, "1.5" and "1.05" both give 500.
        int const value = i < parts.size() ? parts.at(i).toInt(&ok) : 0;
        // The length test refuses "1.005", whose value 5 would be within the range. It is made
        // only for a part that exists, as at() must not be given an index past the end. The test
        // for a negative value is needed beside it, because "-5" is only two characters long and
        // converts without an error.
        if (!ok || value < 0 || value > 99 || (i < parts.size() && parts.at(i).size() > 2))
            return -1;
        // Gives each part two decimal digits: for "1.40.01" the order goes from 0 to 40 and then
        // to 40 * 100 + 1 = 4001. A part above 99 would spill into the digits of the one before
        // it, which the range check prevents.
        order = order * 100 + value;
    }
    return order;
}

// Gives the names in the order in which the CREATE TABLE statement declares them. The list is
// built anew on each call and is independent of the Table, so it may be kept or changed by the
// caller.
QStringList ConfigurationSchema::Table::columnNames() const
{
    QStringList names;
    // The member is const inside this method, so the loop reads the shared list without detaching
    // it into a copy.
    for (Column const &column : columns)
        names.append(column.name);
    return names;
}

// Looks a column up by its exact, case-sensitive name and returns null when the table has none, so
// the result has to be tested before use. The pointer leads into this table's own list and is
// valid only while that Table exists unchanged; the caller does not own it.
ConfigurationSchema::Column const *ConfigurationSchema::Table::column(QString const &columnName) const
{
    // Goes through the columns by reference, which is necessary because the address of the match
    // is returned. The address of a copy made for the loop would dangle as soon as the loop moved
    // on or the function returned.
    for (Column const &candidate : columns) {
        if (candidate.name == columnName)
            return &candidate;
    }
    return nullptr;
}

// Puts the columns in order and the table constraints behind them. A table T with a column a
// defined as INTEGER, a column b without a definition and the constraint UNIQUE(a, b) gives CREATE
// TABLE T (a INTEGER, b, UNIQUE(a, b)). There is no IF NOT EXISTS, so SQLite reports an error when
// the table is already there, and no closing semicolon.
QString ConfigurationSchema::Table::createStatement() const
{
    // Gathers columns and constraints alike, because both are separated by the same comma in the
    // statement.
    QStringList pieces;
    // An empty definition leaves the bare name without a space behind it. SQLite takes this as a
    // column without a type and stores values in it without converting them;
    // db::pos_upselling_list is declared in this way.
    for (Column const &candidate : columns)
        pieces.append(
            candidate.definition.isEmpty() ? candidate.name : candidate.name + QLatin1Char(' ') + candidate.definition);
    // Has to follow the loop, as SQLite's grammar wants table constraints after the last column.
    // An empty list adds nothing, and since the commas come from the join, no stray one is left
    // for a table without constraints.
    pieces += constraints;
    // Both texts are filled in by one arg call. With two calls in a row the second would search
    // the text inserted by the first, and a percent sign followed by a digit in a definition could
    // be taken for a placeholder.
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(name, pieces.join(QStringLiteral(", ")));
}

// Gives out the one schema list that the lookups and the statements share. The reference is valid
// until static objects are destroyed at program exit, and so are the pointers that table() takes
// from this list.
QList<ConfigurationSchema::Table> const &ConfigurationSchema::tables()
{
    // Built by the first call and only once even when several threads arrive together, as C++
    // guarantees for local statics. Building it here and not at namespace scope gives the
    // reference strings at the top of the file time to be constructed, provided the first call
    // comes after static initialisation. The list is const, so no caller can change what the
    // others see.
    static QList<Table> const all = buildTables();
    return all;
}

// Returns null for an unknown name, and otherwise a pointer into the shared list that the caller
// must not delete. The name has to be spelled as in the rows, including its case. Since
// buildTables merges rows by table name, at most one table can match.
ConfigurationSchema::Table const *ConfigurationSchema::table(QString const &tableName)
{
    // Loops over the static list itself and by reference, so the address returned below still
    // points to a living Table after the call.
    for (Table const &candidate : tables()) {
        if (candidate.name == tableName)
            return &candidate;
    }
    return nullptr;
}

// Gives one statement for each table in the order of tables(), the two tables of the database
// layer included. A child table may come ahead of its parent: Canister_Product_link_Nutritional is
// listed before Nutritional_information. SQLite accepts that, because it looks for the referenced
// table only when rows are changed and not when the child table is created.
QStringList ConfigurationSchema::createStatements()
{
    QStringList statements;
    // The statements are assembled again on each call; only the tables behind them are cached.
    // Each string holds a single statement and so can be executed by itself.
    for (Table const &candidate : tables())
        statements.append(candidate.createStatement());
    return statements;
}

// Serves the exceptions from a list that is built once, so the returned reference may be kept. The
// entries are not removed from or marked in tables(); a check of names against the schema has to
// consult both.
QList<ConfigurationSchema::NameException> const &ConfigurationSchema::nameExceptions()
{
    // A local static for the same reason as in tables(): it is built when first asked for, and
    // once only.
    static QList<NameException> const exceptions = buildNameExceptions();
    return exceptions;
}

// Gives the ids in ascending order as text. A search in the list compares strings, so an id has to
// be passed as its five digits; a step written like "1.56" is not found here.
QStringList const &ConfigurationSchema::updateIds()
{
    // Kept after the first call, so the runs are expanded and converted to text only once.
    static QStringList const ids = buildUpdateIds();
    return ids;
}
