/*
 * Builds SQLite configuration group files from the schema definition and fills every table with
 * predictable rows. ConfigurationGroupFixture::writePlain() opens a connection and hands it to a
 * Writer, which creates the tables, inserts the shared catalogue and then the configurations that
 * point into it, all in one transaction. Values a writer does not give come from a counter, so
 * equal settings lead to equal contents, and a finished file is kept to be copied for the next
 * fixture with the same settings. build() adds the enciphered file and its factory copy on top of
 * the plain one, and stageLastConfiguration() adds the init.ini that names the group. Keys flow
 * from the catalogue writers to the later ones through the lists in Writer, so the order of the
 * write calls matters.
 */
#include "ConfigurationGroupFixture.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/DatabaseFileNames.h"
#include "configurationupgrader/ConfigurationSchema.h"
#include "configurationupgrader/SchemaComparison.h"
#include "database/AbstractDatabase.h"
#include "database/AbstractPhysicalDatabase.h"
#include "database/DatabaseSecrets.h"
#include "database/ZtSqlQuery.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariant>

namespace db = configdb;

namespace {

using Values = AbstractDatabase::Values;
using Column = ConfigurationSchema::Column;

// Pictures are picked by their position here, so a change of order changes which picture each row
// holds. pictureCount() follows the length of this list.
QStringList const PictureFiles = { QStringLiteral("espresso.png"), QStringLiteral("milk.png"),
    QStringLiteral("banner.png"), QStringLiteral("logo.png") };

// Answers the raw bytes of a picture. Any index from 0 up is accepted because it wraps around:
// with four files, index 5 is milk.png again. Callers can therefore count pictures upwards without
// a limit.
QByteArray pictureBytes(int index)
{
    // The files are read once per process, on the first call; later changes on disk are not seen.
    static QList<QByteArray> const pictures = [] {
        QList<QByteArray> read;
        for (QString const &name : PictureFiles) {
            // ZT_FIXTURE_DATA_DIR has to be a string literal given by the build, as it is joined
            // with the folder name at compile time.
            QFile file(QStringLiteral(ZT_FIXTURE_DATA_DIR "/configurationgroup/") + name);
            // A file that cannot be opened keeps its place as an empty entry, so the positions
            // still match PictureFiles. writePlain() looks for such entries and refuses to write a
            // group with them.
            read.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        return read;
    }();
    return pictures.at(index % pictures.size());
}

// QJsonObject keeps its keys sorted, so the text depends on the contents alone and not on the
// order in which the keys were inserted.
QString json(QJsonObject const &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Product kinds of the catalogue, in the order they are dealt out.
enum ProductKind
{
    // These numbers are stored in Product.type and are read back by the statements in
    // WithinPickerRanges: type = 2 finds the snacks, and a CASE over 1 to 5 picks the item number
    // range. Renumbering a kind means changing those statements too.
    BeverageKind = 1,
    SnackKind = 2,
    SpecialKind = 3,
    PromotionKind = 4,
    CoffeeToGoKind = 5,
    UpsellingKind = 6
};

// The kinds of preparation step, each with its own table.
QStringList const StepTables
    = { QLatin1String(db::Espresso_Preparation_Step), QLatin1String(db::Instant_Preparation_Step),
          QLatin1String(db::Dry_Sugar_Preparation_Step), QLatin1String(db::Only_Water_Preparation_Step),
          QLatin1String(db::Syrup_Preparation_Step), QLatin1String(db::MilkSteam_Preparation_Step),
          QLatin1String(db::Tea_Brewer_Preparation_Step), QLatin1String(db::Tossani_Preparation_Step) };

// The ingredient table that goes with a step table; empty for steps without ingredient.
QString ingredientTable(QString const &stepTable)
{
    if (stepTable == QLatin1String(db::Espresso_Preparation_Step))
        return QLatin1String(db::Espresso_Ingredient);
    if (stepTable == QLatin1String(db::Instant_Preparation_Step))
        return QLatin1String(db::Instant_Ingredient);
    if (stepTable == QLatin1String(db::Dry_Sugar_Preparation_Step))
        return QLatin1String(db::Dry_Sugar_Ingredient);
    if (stepTable == QLatin1String(db::Syrup_Preparation_Step))
        return QLatin1String(db::Syrup_Ingredient);
    // The empty name tells writeRecipes() to write neither an Ingredient row nor a row in a
    // special ingredient table for this step.
    return QString();
}

// writeCustomizations() makes one customization for each entry. The preparation step table stands
// first, so its adjustment gets the first step of the first recipe, the recipe that the adjustment
// row names as well.
QStringList const AdjustmentTables
    = { QLatin1String(db::Preparation_Step_Adjustment), QLatin1String(db::Water_Dosage_Adjustment),
          QLatin1String(db::Powder_Dosage_Adjustment), QLatin1String(db::Total_Quantity_Adjustment) };

// The integrity check counts seven kinds of step specialisation; the fixture's milk-steam steps are none of
// them, so a loadable copy goes without them (each recipe's step chain closed over the removed step).
QStringList const WithoutMilkSteamSteps {
    QStringLiteral(
        "UPDATE Recipe_link_Preparation SET previous_id_preparation = (SELECT removed.previous_id_preparation "
        "FROM Recipe_link_Preparation removed WHERE removed.id_preparation = "
        "Recipe_link_Preparation.previous_id_preparation) WHERE previous_id_preparation IN "
        "(SELECT id_preparation FROM MilkSteam_Preparation_Step)"),
    QStringLiteral("DELETE FROM Recipe_link_Preparation WHERE id_preparation IN "
                   "(SELECT id_preparation FROM MilkSteam_Preparation_Step)"),
    QStringLiteral("DELETE FROM Preparation_Step WHERE id_preparation IN "
                   "(SELECT id_preparation FROM MilkSteam_Preparation_Step)"),
    QStringLiteral("DELETE FROM MilkSteam_Preparation_Step"),
};

// The fixture numbers every column: the pumps get real logical ids (two per machine), the canisters hang on
// the first one, the second canister also on the second; columns read as enumerations get their first value.
QStringList const RealPumps {
    QStringLiteral("UPDATE Pump SET logical_id = CASE WHEN id_pump = (SELECT MIN(id_pump) FROM Pump p "
                   "WHERE p.id_physical_machine = Pump.id_physical_machine) THEN 2 ELSE 3 END"),
    QStringLiteral("UPDATE Canister SET logical_pump_id = 2, logical_cold_pump_id = 0"),
    QStringLiteral("UPDATE Canister SET logical_cold_pump_id = 3 WHERE id_canister IN (SELECT id_canister "
                   "FROM Canister c WHERE c.id_physical_machine = Canister.id_physical_machine "
                   "ORDER BY id_canister LIMIT 1 OFFSET 1)"),
    QStringLiteral("UPDATE Warning_Cleaning SET module_cleaning = 0"),
    QStringLiteral("UPDATE Time_Cleaning SET cleaning_mode = 0"),
    QStringLiteral("UPDATE DirectSelection_Settings SET selection_mode_setup = 0"),
};

// The counter fills the columns with numbers beyond what the technician pages' pickers offer; these values lie
// within those ranges. Item numbers follow their product kind's range: beverages 1 to 99, snacks of the first
// slave machine 101 to 199, promotions 301 to 399, coffee-to-go products 401 to 499, special products 501 to 599.
QStringList const WithinPickerRanges {
    QStringLiteral("UPDATE Espresso_Settings SET position_for_grinder1 = 12, position_for_grinder2 = 14, "
                   "infusion_dose_grinder1 = 60, infusion_dose_grinder2 = 60, infusion_time_grinder1 = 1000, "
                   "infusion_time_grinder2 = 1000, infusion_powderdose_grinder1 = 80, "
                   "infusion_powderdose_grinder2 = 80"),
    QStringLiteral("UPDATE DirectSelection_Settings SET default_sugar_preselection = 1, "
                   "return_to_direct_selection_time_minutes = 5"),
    QStringLiteral("UPDATE General_Settings SET deliveries_before_showing_questionnaire = 5, "
                   "exit_menu_timer_timeout = 120"),
    QStringLiteral("UPDATE Machine_Settings SET boiler_temperature = 900, cup_dispenser_waiting_time = 20, "
                   "next_maintenance_time = 30, backlight = 80, contrast = 60, fan_duration = 600, mixer_unpack = 8"),
    QStringLiteral("UPDATE instant_settings SET boiler_instant_temperature = 900"),
    QStringLiteral("UPDATE Dadd_Settings SET auto_close_timeout_in_seconds = 15, "
                   "auto_close_with_cup_sensor_timeout_in_seconds = 3, "
                   "move_after_upper_micro_time_in_milliseconds = 50, "
                   "move_after_lower_micro_time_in_milliseconds = 50, auto_close_antiplay_timeout_in_seconds = 30"),
    QStringLiteral("UPDATE ScreenSaver SET timeScreenSaver = 10"),
    QStringLiteral("UPDATE QuickSelection_Settings SET quickselection_warning_delay = 3"),
    QStringLiteral("UPDATE Json_Persistent_Settings SET data = json_set(data, '$.fanTime', 10, '$.openDoorTime', 20) "
                   "WHERE module = 'Database:CoffeeToGoSettings'"),
    // The snacks' planogram codes from 10 on.
    QStringLiteral("UPDATE Product SET data = json_set(data, '$.snack.id', 10 + (SELECT COUNT(*) FROM Product o "
                   "WHERE o.type = 2 AND o.id_product < Product.id_product)) WHERE type = 2"),
    // Energy saving below the boilers' 90.0 degrees, the deep mode below the soft one.
    QStringLiteral("UPDATE Energy_Saving_Settings SET time_to_soft_mode = 20, boiler_temperature_soft_mode = 850, "
                   "boiler_temperature_soft_mode_instant = 840, boiler_temperature_deep_mode = 760, "
                   "boiler_temperature_deep_mode_instant = 750, wake_up_time_from_deep = 12, "
                   "wake_up_time_from_off = 10, limit_of_selections_self_learning_mode = 9"),
    QStringLiteral("UPDATE Payment_Settings SET decimalPoint = 2, cashlessSale = 1, reservationTime = 30, "
                   "overpayTimeout = 60, coinTubeLevelA = 5, coinTubeLevelB = 5, coinTubeLevelC = 5, "
                   "coinTubeLevelD = 5, coinTubeLevelE = 5, coinTubeLevelF = 5, cashlessFirstPriceListId = 0, "
                   "cashlessMinMsgDelay = 10, own_cup_discount = 10, own_cup_line_discount = 0, "
                   "receipt_qrcode_show_time = 5, receipt_qrcode_wait_time = 5"),
    // A booth kit on the third address above its base (896).
    QStringLiteral("UPDATE Physical_Machine SET cold_unit_can_id = 899"),
    QStringLiteral(
        "UPDATE Configuration_link_Beverage_link_Recipe SET item_number = (SELECT CASE p.type WHEN 1 THEN 0 WHEN 2 "
        "THEN 100 WHEN 3 THEN 500 WHEN 4 THEN 300 WHEN 5 THEN 400 END FROM Product p WHERE p.id_product = "
        "Configuration_link_Beverage_link_Recipe.id_product) + 1 + (SELECT COUNT(*) FROM "
        "Configuration_link_Beverage_link_Recipe o WHERE o.id_configuration = "
        "Configuration_link_Beverage_link_Recipe.id_configuration AND o.id_product < "
        "Configuration_link_Beverage_link_Recipe.id_product) WHERE (SELECT p.type FROM Product p WHERE p.id_product "
        "= Configuration_link_Beverage_link_Recipe.id_product) BETWEEN 1 AND 5"),
};

// Fills one open, empty database in a single run of write(). The first failure is kept in m_error
// and turns every later insert() and exec() into a no-op, so the writers in between need no checks
// of their own and the reported error is the one that started the trouble.
class Writer
{
public:
    Writer(QSqlDatabase const &connection, ConfigurationGroupFixture const &fixture)
        : m_db(connection)
        , m_fixture(fixture)
        , m_query(connection, "ConfigurationGroupFixture")
    {
    }

    bool write();
    QString error() const { return m_error; }

private:
    // The counter moves in steps of three from 100, so the first value is 103, then 106 and 109.
    // No number is handed out twice, which makes a value read from the wrong column or row stand
    // out in a comparison.
    int next() { return m_counter += 3; }
    QVariant generated(Column const &column, int parity);
    // Inserts a row: the given values, every other column generated from its definition. Answers the
    // row's key (its first column when that is an autoincrement key), 0 for a table without one, and -1
    // after a failure.
    int insert(QString const &table, Values values, int parity = 0);
    bool exec(QString const &statement);

    void writeCatalogue();
    void writeRecipes();
    void writeCustomizations();
    void writeProducts();
    void writeConfiguration(int index, int id);
    void writeMachineSettings(int index, int id);
    void writeGeneralSettings(int index, int id);
    void writeHardware(int index, int id);
    void writePayment(int index, int id);
    void writeProductLinks(int index, int id);
    bool stamp();

    QString pictureColumn(int index) const { return ConfigurationGroupFixture::pictureBase64(index); }

    // A handle on the caller's connection, not a connection of its own. The Writer has to be gone
    // before that connection is removed.
    QSqlDatabase m_db;
    // Only a reference is held, so the fixture must outlive the Writer.
    ConfigurationGroupFixture const &m_fixture;
    ZtSqlQuery m_query;
    QString m_error;
    int m_counter = 100;
    // Index of the next picture. It grows with each picture written, and pictureBytes() wraps it
    // around the available files.
    int m_pictures = 0;

    // Keys of the rows inserted so far, in the order of insertion. Later writers choose from these
    // lists by position, and several of them call first() or at() without asking for the size, so
    // the writer that fills a list has to run before the one that reads it.
    QList<int> m_nutritionals;
    QList<int> m_canisterProducts;
    QList<int> m_playlists;
    QList<int> m_recipes;
    QList<int> m_steps;
    QList<int> m_customizations;
    QList<int> m_products;
    // Runs parallel to m_products: the entry at a position is the kind of the product at the same
    // position. Both lists must be appended to together.
    QList<int> m_productKinds;
    QList<int> m_categories;
};

// Chooses a value from the declared type of the column. Booleans follow the parity, BLOB columns
// take the next picture as base64 text, and text columns carry their own name with a number, such
// as label-103. Whatever matches none of the tests gets a plain counter value.
QVariant Writer::generated(Column const &column, int parity)
{
    QString const type = column.definition.toUpper();
    // The closing bracket belongs to the test: INTEGER(1) is read as a boolean, while INTEGER(10)
    // goes on to the counter. This test has to come before the final return, which would otherwise
    // treat INTEGER(1) as an ordinary number.
    if (type.startsWith(QLatin1String("BOOL")) || type.startsWith(QLatin1String("INTEGER(1)")))
        return parity % 2 == 0;
    if (type.startsWith(QLatin1String("BLOB")))
        return pictureColumn(m_pictures++);
    if (type.startsWith(QLatin1String("DOUBLE")))
        return next() + 0.25;
    if (type.startsWith(QLatin1String("VARCHAR")) || type.startsWith(QLatin1String("TEXT")))
        return QStringLiteral("%1-%2").arg(column.name).arg(next());
    // Integers, and the columns declared without a type.
    return next();
}

// Completes the given values with generated ones in the order of the table definition, so the
// numbers drawn from the counter are the same in each run. The parity argument is usually the
// row's index, which gives neighbouring rows opposite booleans.
int Writer::insert(QString const &table, Values values, int parity)
{
    // After a failure the callers go on with -1 as a key. That does no harm, since nothing is
    // written any more and write() ends in a rollback.
    if (!m_error.isEmpty())
        return -1;
    ConfigurationSchema::Table const *definition = ConfigurationSchema::table(table);
    if (!definition) {
        m_error = QStringLiteral("no table %1 in the definition").arg(table);
        return -1;
    }
    int column = 0;
    for (Column const &candidate : definition->columns) {
        // Given columns are counted as well, so a boolean depends on the position of its column
        // and not on which values the caller supplied. With parity 0 the first column would be
        // false, the second true and the third false; parity 1 turns them round.
        ++column;
        if (!values.contains(candidate.name))
            values.insert(candidate.name, generated(candidate, parity + column));
    }
    m_query.clear();
    if (!AbstractDatabase::prepareINSERTQuery(m_query, table, values) || !m_query.exec()) {
        m_error = QStringLiteral("insert into %1 failed: %2").arg(table, m_query.lastError().text());
        return -1;
    }
    Column const &first = definition->columns.first();
    // The key can be read from the values instead of being asked from SQLite, because the loop
    // above has filled every column, the key column included. Keys therefore come from the caller
    // or the counter and not from SQLite's own numbering.
    if (first.definition.contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive))
        return values.value(first.name).toInt();
    return 0;
}

// Runs one statement without bound values, under the same rule as insert(): once an error is
// stored, nothing is executed and the answer is false.
bool Writer::exec(QString const &statement)
{
    if (!m_error.isEmpty())
        return false;
    m_query.clear();
    if (!m_query.exec(statement)) {
        m_error = QStringLiteral("%1 failed: %2").arg(statement, m_query.lastError().text());
        return false;
    }
    return true;
}

// Writes what both configurations share. Each block needs the keys of earlier ones: canister
// products refer to the nutritional rows, recipes to the canister products, customizations to
// recipes and steps, and snacks to a nutritional row again.
void Writer::writeCatalogue()
{
    for (int i = 0; i < 3; ++i)
        m_nutritionals.append(insert(db::Nutritional_information, {}, i));

    for (int i = 0; i < 3; ++i) {
        // The values are drawn up front because they are stored twice, in the columns and in the
        // JSON document of the data column. Left to insert(), the columns would get numbers that
        // the document does not hold.
        Values canister = { { db::id_canister_product, next() }, { db::name, QStringLiteral("Powder %1").arg(next()) },
            { db::type, next() }, { db::ingredients, QStringLiteral("ingredients-%1").arg(next()) },
            { db::allergenics, QStringLiteral("allergenics-%1").arg(next()) } };
        QJsonArray nutritionalValues;
        QList<int> values;
        // values and m_nutritionals run in step: the number at position n belongs to the
        // nutritional row at position n. The loop over the link rows below relies on this to
        // repeat the numbers of the document.
        for (int nutritional : qAsConst(m_nutritionals)) {
            values.append(next());
            nutritionalValues.append(
                QJsonObject { { db::nutritional_id, nutritional }, { db::nutritional_value, values.last() } });
        }
        QJsonObject const document { { db::canister_product,
            QJsonObject { { db::allergenics, canister.value(db::allergenics).toString() },
                { db::ingredients, canister.value(db::ingredients).toString() },
                { db::name, canister.value(db::name).toString() }, { db::nutritional_information, nutritionalValues },
                { db::type, canister.value(db::type).toInt() } } } };
        canister.insert(db::data, json(document));
        int const id = insert(db::Canister_Product, canister, i);
        m_canisterProducts.append(id);
        insert(db::Canister_Product_Calibration, { { db::id_canister_product, id } }, i);
        for (int n = 0; n < m_nutritionals.size(); ++n) {
            insert(db::Canister_Product_link_Nutritional,
                { { db::id_canister_product, id }, { db::id_nutritional, m_nutritionals.at(n) },
                    { db::value, values.at(n) } });
        }
    }

    // A dispensing playlist and a screen-saver one, with the roles the chain writes into their data.
    int const roles[] = { 4, 2 };
    for (int i = 0; i < 2; ++i) {
        QJsonObject const data { { QStringLiteral("id"), QString() }, { QStringLiteral("isActive"), i == 0 },
            { QStringLiteral("mode"), 0 }, { QStringLiteral("type"), roles[i] } };
        // The role goes into the type_flag column and into the type field of the data, so the two
        // places agree. The dispensing playlist comes first and the screen-saver one last, which
        // is how writeGeneralSettings() and writeProductLinks() find them.
        int const playlist = insert(db::Playlist, { { db::type_flag, roles[i] }, { db::data, json(data) } }, i);
        m_playlists.append(playlist);
        for (int media = 0; media < 2; ++media) {
            insert(db::Playlist_Media,
                { { db::id_playlist, playlist }, { db::type, media },
                    { db::source, QStringLiteral("defaultVideos/clip-%1.mp4").arg(next()) } },
                media);
        }
    }

    for (int i = 0; i < 2; ++i)
        insert(db::UserManual_QRCodes, {}, i);

    // Typed strings: customisation names (5) and payment names (21), translated into English and Italian.
    for (int i = 0; i < 3; ++i) {
        // The first two strings get type 5 and the third gets 21.
        int const id = insert(db::Typed_Strings, { { db::string_type, i == 2 ? 21 : 5 } }, i);
        insert(db::Typed_Strings_Translations, { { db::id_typed_strings, id }, { db::language_id, 31 } });
        insert(db::Typed_Strings_Translations, { { db::id_typed_strings, id }, { db::language_id, 58 } });
    }

    writeRecipes();
    writeCustomizations();
    writeProducts();
}

// Writes the recipes and the chain of steps of each. At least one recipe is made even when the
// fixture asks for none, since the customizations and the beverages' recipe lists need one.
void Writer::writeRecipes()
{
    int const recipes = qMax(1, m_fixture.recipes);
    // Counts on across the recipes, so the step tables are dealt out in turn. The first recipe
    // uses kinds 0 to 7, the second 8 and 9, which are the espresso and instant tables again, and
    // the third goes on with dry sugar and water.
    int kind = 0;
    for (int r = 0; r < recipes; ++r) {
        int const recipe = insert(db::Recipe, {}, r);
        m_recipes.append(recipe);
        // The first recipe holds a step of every kind, the others two steps each.
        int const steps = r == 0 ? StepTables.size() : 2;
        // Null for the first step of a recipe, which marks the head of its chain. Each further
        // link row names the step before it.
        QVariant previous;
        for (int s = 0; s < steps; ++s, ++kind) {
            QString const stepTable = StepTables.at(kind % StepTables.size());
            // The stored type is the position in StepTables plus one, from 1 to 8, so the order of
            // that list decides the types.
            int const step = insert(db::Preparation_Step, { { db::type, kind % StepTables.size() + 1 } }, s);
            m_steps.append(step);
            insert(stepTable, { { db::id_preparation, step } }, s);
            insert(db::Recipe_link_Preparation,
                { { db::id_recipe, recipe }, { db::id_preparation, step }, { db::previous_id_preparation, previous } });
            previous = step;
            QString const ingredients = ingredientTable(stepTable);
            // Leaving here still advances s and kind, as both are counted in the loop header, and
            // previous has already been set. The chain has no gap at a step without ingredient.
            if (ingredients.isEmpty())
                continue;
            // The canister product is chosen by the same running kind. With three products, the
            // steps of kinds 0, 1, 2 and 4 in the first recipe use products 0, 1, 2 and 1.
            int const ingredient = insert(db::Ingredient,
                { { db::id_preparation, step },
                    { db::id_canister_product, m_canisterProducts.at(kind % m_canisterProducts.size()) } },
                s);
            insert(ingredients, { { db::id_ingredient, ingredient } }, s);
        }
    }
}

// Links each customization to all recipes, but gives it an adjustment row for the first recipe
// only. The special adjustment row then shares the key of the general one.
void Writer::writeCustomizations()
{
    for (int i = 0; i < AdjustmentTables.size(); ++i) {
        // A step count the editor offers; a counter would make every beverage overflow the quick-selection codes.
        int const customization = insert(db::Customization, { { db::step_count, 3 } }, i);
        m_customizations.append(customization);
        for (int recipe : qAsConst(m_recipes))
            insert(
                db::Customization_link_Recipe, { { db::id_recipe, recipe }, { db::id_customization, customization } });
        int const adjustment = insert(db::Customization_Adjustment,
            { { db::id_customization, customization }, { db::id_recipe, m_recipes.first() } }, i);
        Values values = { { db::id_customization_adjustment, adjustment } };
        // Only this table refers to a step. The recipe of the adjustment is the first one, whose
        // eight steps stand at the front of m_steps, so the step chosen by i belongs to that
        // recipe.
        if (AdjustmentTables.at(i) == QLatin1String(db::Preparation_Step_Adjustment))
            values.insert(db::id_preparation, m_steps.at(i % m_steps.size()));
        insert(AdjustmentTables.at(i), values, i);
    }
}

// Deals the six kinds out in turn and writes each product as a JSON document with a common part
// and a part for its kind. Six products cover all kinds once; with fewer, the last kinds are
// missing.
void Writer::writeProducts()
{
    static ProductKind const kinds[]
        = { BeverageKind, SnackKind, SpecialKind, PromotionKind, CoffeeToGoKind, UpsellingKind };
    int const products = qMax(1, m_fixture.products);
    bool lidWritten = false;
    for (int p = 0; p < products; ++p) {
        ProductKind const kind = kinds[p % 6];
        // Kept in a variable because the number is written both into the document and into the
        // selection_number column, and the two have to match.
        int const selection = next();
        QJsonObject const product { { db::name, QStringLiteral("Product %1").arg(next()) },
            { db::product_attribute, next() }, { db::selection_number, selection }, { db::stop_feature, p % 2 == 0 } };
        QJsonObject document { { db::product, product } };
        switch (kind) {
        case BeverageKind:
            document.insert(db::beverage,
                QJsonObject { { db::jug_default_number_of_cycles, next() }, { db::jug_default_value, true },
                    { db::jug_enabled, p % 2 == 0 }, { db::jug_max_number_of_cycles, next() },
                    { db::jug_min_number_of_cycles, next() } });
            break;
        case SnackKind:
            document.insert(db::snack,
                QJsonObject { { db::allergenics, QStringLiteral("allergenics-%1").arg(next()) },
                    { db::bar_code, QStringLiteral("bar-%1").arg(next()) }, { db::code, next() },
                    { db::erogation_time, next() }, { db::id, next() },
                    { db::ingredients, QStringLiteral("ingredients-%1").arg(next()) },
                    { db::label, QStringLiteral("label-%1").arg(next()) },
                    { db::nutritional_information,
                        QJsonArray { QJsonObject {
                            { db::nutritional_id, m_nutritionals.first() }, { db::nutritional_value, next() } } } },
                    { db::product_line, next() }, { db::slave_machine_number, 1 } });
            break;
        case SpecialKind:
            document.insert(db::specialProduct,
                QJsonObject { { db::specialproduct_cup_drop_from_turret, true }, { db::specialproduct_type, next() } });
            break;
        case PromotionKind:
            // The first promotion is the fourth product, so the three products before it already
            // have keys and kinds. Later promotions name the same three, a beverage, a snack and a
            // special product.
            document.insert(db::promotion,
                QJsonObject { { db::first_product_id, m_products.value(0) },
                    { db::first_product_type, m_productKinds.value(0) }, { db::second_product_id, m_products.value(1) },
                    { db::second_product_type, m_productKinds.value(1) }, { db::third_product_id, m_products.value(2) },
                    { db::third_product_type, m_productKinds.value(2) } });
            break;
        case CoffeeToGoKind: {
            // The first coffee-to-go product is a lid.
            bool const lid = !lidWritten;
            lidWritten = true;
            // The id depends on the position: the coffee-to-go product at position 4 gets 10, the
            // one at 10 gets 12 and the one at 16 gets 10 again.
            document.insert(db::coffeeToGo,
                QJsonObject { { db::id, 10 + p % 4 }, { db::isLid, lid }, { db::lidType, lid ? 1 : 0 },
                    { db::settling_Time, next() } });
            break;
        }
        case UpsellingKind:
            // Points to the first product, which is a beverage since the kinds start with that
            // one.
            document.insert(db::upselling,
                QJsonObject { { db::canister_id, next() }, { db::canister_logical_id, next() }, { db::dose, next() },
                    { db::executive_line_variation, next() }, { db::isCTGLid, false },
                    { db::productID, m_products.value(0) }, { db::type, 1 } });
            break;
        }
        // Taken once, so that the base64 text and the hash in the row describe the same picture.
        int const picture = m_pictures++;
        int const id = insert(db::Product,
            { { db::type, int(kind) }, { db::data, json(document) }, { db::selection_number, selection },
                { db::source, pictureColumn(picture) },
                { db::source_hash, ConfigurationGroupFixture::pictureSha1(picture) } },
            p);
        m_products.append(id);
        m_productKinds.append(int(kind));
    }

    int const categories = qMax(1, m_fixture.categories);
    for (int c = 0; c < categories; ++c) {
        int const picture = m_pictures++;
        // The first category redirects nowhere and the others redirect to the first. The test on c
        // also keeps first() from being called while the list is still empty.
        m_categories.append(insert(db::Product_Category,
            { { db::image, pictureColumn(picture) },
                { db::image_hash, ConfigurationGroupFixture::pictureSha1(picture) },
                { db::banner_redirect_id, c == 0 ? QVariant() : QVariant(m_categories.first()) } },
            c));
    }
}

// Writes one configuration with everything that belongs to it. index is 0 or 1 and makes the two
// differ in labels, switches and numbers, while id is the key that the dependent rows carry. The
// Configuration row goes in before them, as foreign keys are being enforced.
void Writer::writeConfiguration(int index, int id)
{
    QJsonArray categories;
    for (int c = 0; c < m_categories.size(); ++c) {
        // The two configurations show the categories in opposite orders.
        int const category = index == 0 ? m_categories.at(c) : m_categories.at(m_categories.size() - 1 - c);
        QJsonArray beverages;
        // Deals all products, whatever their kind, over the category positions. With three
        // categories and seven products, position 0 holds products 0, 3 and 6, position 1 holds 1
        // and 4, and position 2 holds 2 and 5. Since the second configuration reverses the
        // category ids but not the positions, a category can show other products there.
        for (int p = c; p < m_products.size(); p += m_categories.size())
            beverages.append(QJsonObject { { QStringLiteral("id"), m_products.at(p) } });
        categories.append(QJsonObject { { QStringLiteral("beverages"), beverages },
            { QStringLiteral("columns"), 2 + index }, { QStringLiteral("displayed"), true },
            { QStringLiteral("id"), category }, { QStringLiteral("rows"), 3 }, { QStringLiteral("type"), 1 } });
    }
    QJsonObject const page { { QStringLiteral("categories"), categories }, { QStringLiteral("columns"), 4 },
        { QStringLiteral("enabled"), index == 0 }, { QStringLiteral("rows"), 1 + index } };
    insert(db::Configuration,
        { { db::id_configuration, id },
            { db::label, index == 0 ? QStringLiteral("Morning") : QStringLiteral("Evening") },
            { db::description, QStringLiteral("Configuration %1 of the fixture").arg(id) },
            { db::categories_displayed, json(page) } });

    // Serialized settings of the configuration.
    QJsonObject const coffeeToGo { { QStringLiteral("enabled"), index == 0 }, { QStringLiteral("fanTime"), next() },
        { QStringLiteral("lidDisabled"), index != 0 }, { QStringLiteral("openDoorTime"), next() },
        { QStringLiteral("rotationSelectionEnabled"), index == 0 },
        { QStringLiteral("spiralsGroups"),
            index == 0 ? QJsonArray { QJsonArray { QJsonObject { { QStringLiteral("id"), 0 } },
                                          QJsonObject { { QStringLiteral("id"), 10 } } },
                QJsonArray { QJsonObject { { QStringLiteral("id"), 3 } } } }
                       : QJsonArray() } };
    QJsonObject const filters { { db::ProductFilters, QJsonArray { next(), next() } } };
    // The statement in WithinPickerRanges looks for the full module name
    // Database:CoffeeToGoSettings. Prefix, separator and name have to give exactly that text, or
    // the update matches no row and the counter values stay.
    QString const prefix = QStringLiteral("Database") + AbstractDatabase::SerializedSettingNameSeparator;
    insert(AbstractDatabase::TableJsonSerializedSettings,
        { { AbstractDatabase::ColumnModuleSerializedSettings, prefix + QStringLiteral("CoffeeToGoSettings") },
            { AbstractDatabase::ColumnDataSerializedSettings, json(coffeeToGo) }, { db::id_configuration, id } });
    insert(AbstractDatabase::TableJsonSerializedSettings,
        { { AbstractDatabase::ColumnModuleSerializedSettings, prefix + QLatin1String(db::ProductFilterSettings) },
            { AbstractDatabase::ColumnDataSerializedSettings, json(filters) }, { db::id_configuration, id } });

    writeMachineSettings(index, id);
    writeGeneralSettings(index, id);
    writeHardware(index, id);
    writePayment(index, id);
    writeProductLinks(index, id);
}

// Inserts the Machine_Settings row first and passes its key on to the dependent tables as owner.
// Energy saving and cleaning have a further level below them, so their keys are kept for the state
// and band rows.
void Writer::writeMachineSettings(int index, int id)
{
    int const machine = insert(db::Machine_Settings, { { db::id_configuration, id } }, index);
    Values const owner = { { db::id_machine_settings, machine } };
    insert(db::Espresso_Settings, owner, index);
    insert(db::Lights, owner, index);
    insert(db::instant_settings, owner, index);
    insert(db::Tea_Brewer_Settings, owner, index);
    int const energy = insert(db::Energy_Saving_Settings, owner, index);
    for (int band = 0; band < 2; ++band) {
        // The days of the two configurations do not overlap: the first gets 1 and 2, the second 4
        // and 5.
        insert(db::Energy_Saving_State,
            { { db::id_energy_saving_settings, energy }, { db::day, QString::number(band + 1 + 3 * index) } }, band);
    }
    int const cleaning = insert(db::Cleaning_Settings, owner, index);
    for (int band = 0; band < 2; ++band) {
        // One day later than the energy saving bands: 2 and 3 in the first configuration, 5 and 6
        // in the second.
        insert(db::Time_Cleaning,
            { { db::id_cleaning_settings, cleaning }, { db::days, QString::number(band + 2 + 3 * index) } }, band);
        insert(db::Warning_Cleaning, { { db::id_cleaning_settings, cleaning } }, band);
    }
}

// Some of these tables hang on the General_Settings row and others directly on the configuration,
// hence the two sets of owner values, owner and configuration.
void Writer::writeGeneralSettings(int index, int id)
{
    // The default language is one of the two in the language list, 31 in the first configuration
    // and 58 in the second.
    int const settings = insert(db::General_Settings,
        { { db::id_configuration, id }, { db::homepage_playlist_id, m_playlists.first() },
            { db::disabled_mode_playlist_id, m_playlists.last() }, { db::language_list, QStringLiteral("31;58;") },
            { db::default_language, index == 0 ? 31 : 58 } },
        index);
    Values const owner = { { db::id_settings, settings } };
    for (int feed = 0; feed < 2; ++feed)
        insert(db::Feed, owner, feed);
    insert(db::ScreenSaver, { { db::id_settings, settings }, { db::id_playlist, m_playlists.last() } }, index);
    insert(db::Operator_Info, owner, index);
    // arg() replaces both places of %1 with the same digit, 3 for the first configuration and 4
    // for the second, so month and day change together and the text remains a valid date.
    insert(db::QuickSelection_Settings,
        { { db::id_settings, settings },
            { db::offsets_modification_date, QStringLiteral("2026-0%1-1%1T08:30:00").arg(index + 3) } },
        index);
    insert(db::DirectSelection_Settings, owner, index);
    insert(db::Orbix_Settings, owner, index);

    Values const configuration = { { db::id_configuration, id } };
    for (int action = 0; action < 2; ++action)
        insert(db::User_Access, { { db::id_configuration, id }, { db::users, QStringLiteral("1;2") } }, action);
    // Technical users and favourites only in the first configuration.
    if (index == 0) {
        for (int user = 1; user <= 2; ++user) {
            insert(db::Users_Settings, { { db::id_configuration, id }, { db::id_user, user } }, user);
            insert(db::Technical_Menu_Favorite, { { db::id_configuration, id }, { db::id_user, user } }, user);
        }
    }
    insert(db::Stats_Audit_Settings, configuration, index);
    insert(db::Cup_Type_Settings, configuration, index);
    // The door model this desktop machine supports (Gear); any other stored model is refused at loading.
    insert(db::Dadd_Settings, { { db::id_configuration, id }, { db::device_model, 2 } }, index);
    insert(db::Loyalty_Settings, configuration, index);
    insert(db::Webviews_Urls, configuration, index);
    for (int cup = 0; cup < 2; ++cup)
        insert(db::Cup_Type, configuration, cup);
    // The cup types are written before the columns, because each column refers to the cup type at
    // its own position. Both loops therefore have to run equally often.
    QList<int> multicupTypes;
    for (int cup = 0; cup < 2; ++cup)
        multicupTypes.append(insert(db::Multicup_Cup_Type, { { db::configuration_id, id } }, cup));
    for (int column = 0; column < 2; ++column) {
        insert(db::Multicup_Column,
            { { db::configuration_id, id }, { db::cup_id, multicupTypes.at(column) },
                { db::connections, QStringLiteral("%1;%2").arg(next()).arg(next()) } },
            column);
    }
    for (int filter = 0; filter < 2; ++filter)
        insert(db::Product_Filter, configuration, filter);

    int const model = insert(db::Banner_Model, configuration, index);
    int const entity = insert(db::Banner_Entity, { { db::id_banner_model, model } }, index);
    // A generated text such as color-103 would not be a colour, so a counter value is spread over
    // six hexadecimal digits. The value 1000, for example, gives 4099000, which is 3e8bb8. The
    // remainder keeps the result within six digits and the fill character pads short ones.
    insert(db::Banner_TextField,
        { { db::id_entity, entity },
            { db::color, QStringLiteral("#%1").arg(next() * 4099 % 0x1000000, 6, 16, QLatin1Char('0')) } },
        index);
}

// Writes the physical machine with one canister for each canister product and two pumps. The
// counter only grows, so the pump inserted first has the smaller key; RealPumps uses this to give
// it logical id 2 and the other one 3.
void Writer::writeHardware(int index, int id)
{
    int const machine = insert(db::Physical_Machine, { { db::id_configuration, id } }, index);
    for (int c = 0; c < m_canisterProducts.size(); ++c) {
        int const picture = m_pictures++;
        insert(db::Canister,
            { { db::id_physical_machine, machine }, { db::id_canister_product, m_canisterProducts.at(c) },
                { db::second_image_source, pictureColumn(picture) }, { db::color, QStringLiteral("#%1").arg(c + 1) } },
            c + index);
    }
    for (int pump = 0; pump < 2; ++pump)
        insert(db::Pump, { { db::id_physical_machine, machine } }, pump + index);
}

// Writes the payment settings and the rows around them. The saving bands hang on the
// Payment_Settings row, while cash settings and global prices hang on the configuration itself.
void Writer::writePayment(int index, int id)
{
    int const payment = insert(db::Payment_Settings, { { db::id_configuration, id } }, index);
    for (int band = 0; band < 2; ++band) {
        // As with energy saving, the days are 1 and 2 in the first configuration and 4 and 5 in
        // the second.
        insert(db::Payment_Saving_State,
            { { db::id_payment_settings, payment }, { db::day, QString::number(band + 1 + 3 * index) } }, band);
    }
    for (int token = 0; token < 2; ++token)
        insert(db::Payment_Cash_Settings, { { db::id_configuration, id } }, token + index);
    for (int price = 0; price < 2; ++price)
        insert(db::Global_Price, { { db::id_configuration, id } }, price);
}

// Connects every product with the configuration and gives it a price. Only beverages get a recipe
// and an upselling entry. The recipe is picked by the product's position, so with four recipes the
// beverage at position 6 uses the recipe at position 2.
void Writer::writeProductLinks(int index, int id)
{
    for (int p = 0; p < m_products.size(); ++p) {
        int const product = m_products.at(p);
        bool const beverage = m_productKinds.at(p) == BeverageKind;
        insert(db::Configuration_link_Beverage_link_Recipe,
            { { db::id_configuration, id }, { db::id_product, product },
                { db::id_recipes_list, beverage ? QString::number(m_recipes.at(p % m_recipes.size())) : QString() },
                { db::id_playlist, p % 2 == 0 ? m_playlists.first() : -1 } },
            p + index);
        insert(db::Product_Price, { { db::id_configuration, id }, { db::id_product, product } }, p);
        // One upselling item in one slot: the position list holds one entry per id of the id list.
        if (beverage) {
            // With complete rounds of six products, the product five places after a beverage is
            // the upselling product of the same round: position 0 leads to 5 and position 6 to 11.
            // The remainder keeps the position inside the list when the last round is shorter, and
            // the product found can then be of another kind.
            insert(db::Configuration_link_Beverage_link_Upselling,
                { { db::id_configuration, id }, { db::id_product, product },
                    { db::id_upselling_list, m_products.at((p + 5) % m_products.size()) },
                    { db::pos_upselling_list, QString::number(index) } },
                p);
        }
    }
    // The first configuration has its offset on the first product and the second on the second
    // one. If there is just one product, the remainder leads both to it.
    int const offset = insert(db::QuickSelection_ProductOffset,
        { { db::id_configuration, id }, { db::id_product, m_products.at(index % m_products.size()) } }, index);
    for (int customization = 0; customization < 2; ++customization)
        insert(db::QuickSelection_ProductCustomization, { { db::id_product_offset, offset } }, customization);
}

// Marks the file as being at the version of the schema definition, with all its updates applied.
// This fits because the tables were created straight from that definition and have nothing left to
// upgrade.
bool Writer::stamp()
{
    m_query.clear();
    AbstractDatabase::Values const version = { { QStringLiteral("Name"), QStringLiteral("Version") },
        { QStringLiteral("Value"), ConfigurationSchema::Version } };
    if (!AbstractDatabase::prepareINSERTQuery(m_query, AbstractDatabase::TableInfos, version) || !m_query.exec()) {
        m_error = QStringLiteral("cannot write the version: %1").arg(m_query.lastError().text());
        return false;
    }
    // Every update id at once: the list flagging them one by one would store.
    m_query.clear();
    if (!AbstractDatabase::saveUpdateList(m_query, ConfigurationSchema::updateIds())) {
        m_error = QStringLiteral("cannot flag the updates as applied");
        return false;
    }
    return true;
}

// Runs the whole job inside one transaction, so a failure at any point leaves none of the rows or
// tables behind. The order is tables, group information, catalogue, configurations, adjusting
// statements and version stamp.
bool Writer::write()
{
    if (!exec(QStringLiteral("PRAGMA foreign_keys=ON")) || !m_db.transaction()) {
        m_error = QStringLiteral("cannot begin: %1").arg(m_db.lastError().text());
        return false;
    }
    // The result needs no check: after a failed statement exec() skips the remaining ones, and the
    // stored error is found at the end.
    for (QString const &statement : ConfigurationSchema::createStatements())
        exec(statement);

    insert(db::ConfigurationGroup_Infos,
        { { db::label, m_fixture.label }, { db::description, m_fixture.description },
            { db::ZTSignature, m_fixture.signature },
            { db::last_config_id, ConfigurationGroupFixture::SecondConfigurationId },
            { db::model_name, m_fixture.modelName } });
    writeCatalogue();
    QList<int> const ids = ConfigurationGroupFixture::configurationIds();
    for (int index = 0; index < ids.size(); ++index)
        writeConfiguration(index, ids.at(index));
    if (m_fixture.loadable) {
        // The order of the milk-steam statements counts. The links are closed over the removed
        // step while its own link row still exists, and the milk-steam table is emptied last
        // because the statements before it find the steps there. One pass is enough, as the kinds
        // are dealt out in turn and two milk-steam steps never follow each other.
        for (QString const &statement : WithoutMilkSteamSteps + RealPumps)
            exec(statement);
    }
    if (m_fixture.pickerRanges) {
        // The item number is the base of the kind plus one plus the number of linked products with
        // a smaller key, whatever their kind. Six products get 1 for the beverage, 102 for the
        // snack, 503 for the special product, 304 for the promotion and 405 for the coffee-to-go
        // product; the upselling product keeps its generated number. Up to 99 products, the
        // numbers stay within their ranges.
        for (QString const &statement : WithinPickerRanges)
            exec(statement);
    }
    // The fixture's own statements come after both built-in sets, so a value set here wins over
    // the one given there.
    for (QString const &statement : m_fixture.statements)
        exec(statement);
    // A stamp after an earlier failure would replace the first error with its own, as stamp() runs
    // its queries without asking for a stored one.
    if (m_error.isEmpty())
        stamp();

    // Lets go of the last statement before the commit, and before writePlain() closes the
    // connection while the Writer still exists.
    m_query.clear();
    if (m_error.isEmpty() && m_db.commit())
        return true;
    // An error that is already stored says more than the state of the connection, so the commit is
    // blamed only when nothing else failed.
    if (m_error.isEmpty())
        m_error = QStringLiteral("commit failed: %1").arg(m_db.lastError().text());
    m_db.rollback();
    return false;
}

// The files this process wrote, by their settings: a later group with the same settings is a copy.
struct WrittenGroups
{
    // Lives as long as the process, since it sits in a static object, and takes the kept copies
    // with it when it is destroyed.
    QTemporaryDir folder;
    QHash<QString, QString> files;
};

WrittenGroups &writtenGroups()
{
    static WrittenGroups groups;
    return groups;
}

} // namespace

// Identifies the contents of a group by its settings. Every setting that influences the file has
// to be part of the key; one left out would make writePlain() hand out a copy made for other
// settings.
QString ConfigurationGroupFixture::settingsKey() const
{
    // The separator keeps neighbouring texts apart: without it, the label ab with description c
    // and the label a with description bc would give the same key. The statements stand last
    // because their number varies.
    return (QStringList { label, description, signature, modelName, QString::number(products), QString::number(recipes),
                QString::number(categories), QString::number(loadable), QString::number(pickerRanges) }
        + statements)
        .join(QChar(0x1f));
}

// Writes the group to a path that must not exist yet. An empty failure text means that all went
// well so far, and each stage runs only in that case. When error is given it is set in every case,
// to an empty text after success.
bool ConfigurationGroupFixture::writePlain(QString const &path, QString *error) const
{
    QString failure;
    // A file that is already there is refused and left untouched; the removal further down is
    // reached only for a file this call began to write.
    if (QFileInfo::exists(path))
        failure = QStringLiteral("%1 exists already").arg(path);
    for (int i = 0; failure.isEmpty() && i < pictureCount(); ++i) {
        if (pictureBytes(i).isEmpty())
            failure = QStringLiteral("picture %1 cannot be read").arg(PictureFiles.at(i));
    }
    WrittenGroups &written = writtenGroups();
    QString const key = settingsKey();
    if (failure.isEmpty() && written.files.contains(key)) {
        // The new file is a copy of its own, so a caller may change or delete it without spoiling
        // the kept one.
        if (!QFile::copy(written.files.value(key), path))
            failure = QStringLiteral("cannot copy the group to %1").arg(path);
        if (error)
            *error = failure;
        return failure.isEmpty();
    }
    if (failure.isEmpty()) {
        // Connection names are shared by the whole process, and adding one that exists would
        // replace it. A fresh unique name keeps this connection apart from the others.
        QString const connection = QStringLiteral("fixture-") + QUuid::createUuid().toString();
        {
            // The inner block ends the life of the handle and of the Writer before
            // removeDatabase() is called. Qt expects no handle or query on a connection when it is
            // removed.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(path);
            if (!db.open()) {
                failure = QStringLiteral("cannot open %1: %2").arg(path, db.lastError().text());
            } else {
                Writer writer(db, *this);
                if (!writer.write())
                    failure = writer.error();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(connection);
        if (!failure.isEmpty()) {
            // After a failure no half-written file stays at the path, so the caller can try again
            // with the same name.
            QFile::remove(path);
        } else if (written.folder.isValid()) {
            // The number of files kept so far serves as name, so the copies are called 0, 1, 2 and
            // so on. A copy that fails is no error: the key is not entered and the next fixture
            // with these settings is written in full.
            QString const copy = written.folder.filePath(QString::number(written.files.size()));
            if (QFile::copy(path, copy))
                written.files.insert(key, copy);
        }
    }
    if (error)
        *error = failure;
    return failure.isEmpty();
}

// Writes the plain file and, if asked, an enciphered one with a factory copy beside it. After a
// failure all paths in the result are empty, so callers can test the path they need and read the
// reason from error.
ConfigurationGroupFixture::Files ConfigurationGroupFixture::build(
    QString const &folder, QString const &name, bool enciphered, QString *error) const
{
    Files files;
    QDir const dir(folder);
    QString const plain = dir.filePath(name + QLatin1String(dbfile::DatabaseFileSuffix));
    if (!writePlain(plain, error))
        return files;
    files.plain = plain;
    // The plain path alone is filled in, and the two others stay empty.
    if (!enciphered)
        return files;
    QString const cipher = dir.filePath(name + QLatin1Char('.') + ConfigurationGroup::EncryptedFileSuffix);
    // The suffix is appended to the complete name of the enciphered file, so both lie side by side
    // in the folder.
    QString const factory = cipher + QStringLiteral(".factory");
    QString failure;
    if (!AbstractPhysicalDatabase::writeEnciphered(plain, cipher, dbsecrets::configurationGroupKey(), &failure)) {
        failure = QStringLiteral("cannot encipher %1: %2").arg(plain, failure);
    } else if (!QFile::copy(cipher, factory)) {
        // QFile::copy() does not overwrite, so a factory file left in the folder from before leads
        // here too.
        failure = QStringLiteral("cannot copy %1 to %2").arg(cipher, factory);
    }
    if (!failure.isEmpty()) {
        // Without its factory copy the enciphered file is of no use to the caller, so the pair is
        // given up together.
        QFile::remove(cipher);
        if (error)
            *error = failure;
        return Files();
    }
    files.enciphered = cipher;
    files.factory = factory;
    return files;
}

// Prepares a folder as if a group had been in use: one enciphered group file and an init.ini that
// names it and a configuration. The folder is created when it is missing.
bool ConfigurationGroupFixture::stageLastConfiguration(QString const &folder, QString *error) const
{
    QDir().mkpath(folder);
    Files const files = build(folder, QStringLiteral("Cafe"), true, error);
    if (files.enciphered.isEmpty())
        return false;
    // Only the enciphered file is to stay beside the init.ini. Removing the other two also lets a
    // later call use the same names, since writePlain() and the factory copy both refuse an
    // existing file.
    QFile::remove(files.plain);
    QFile::remove(files.factory);
    QFile init(folder + QStringLiteral("/init.ini"));
    if (!init.open(QIODevice::WriteOnly)) {
        if (error)
            *error = init.errorString();
        return false;
    }
    // The file is named without its folder. The configuration id is written out as 7 and not taken
    // from configurationIds(), so a change of the ids there has to be repeated here.
    init.write(
        "[General]\nconfigurationGroup=" + QFileInfo(files.enciphered).fileName().toUtf8() + "\nconfigurationId=7\n");
    return true;
}

// Lists the definition's statements as text lines, each ended with a semicolon. They are sorted
// because the order of creation says nothing about the schema, so a dump to be compared with them
// has to be sorted in the same way.
QStringList ConfigurationGroupFixture::definitionSchemaDump()
{
    QStringList lines;
    for (QString const &statement : ConfigurationSchema::createStatements())
        lines.append(statement + QLatin1Char(';'));
    // SQLite's own table of the autoincrement keys.
    lines.append(QStringLiteral("CREATE TABLE sqlite_sequence(name,seq);"));
    lines.sort();
    return lines;
}

// Opens the file on a connection of its own and answers one text for each difference from the
// definition. An empty list means that the schema matches.
QStringList ConfigurationGroupFixture::differencesFromDefinition(QString const &path)
{
    QString const connection = QStringLiteral("fixture-compare-") + QUuid::createUuid().toString();
    QStringList texts;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // The existence is tested first, because SQLite would create an empty database when it
        // opens a missing file. The single entry added here keeps such a file from looking like
        // one without differences.
        if (!QFileInfo::exists(path) || !db.open()) {
            texts.append(QStringLiteral("cannot open"));
        } else {
            for (SchemaComparison::Difference const &difference : SchemaComparison::compareWithDefinition(db))
                texts.append(difference.text());
            db.close();
        }
    }
    // The handle went out of scope with the block above, and the texts collected there are plain
    // strings that do not need the connection.
    QSqlDatabase::removeDatabase(connection);
    return texts;
}

// Gives the text that the picture columns hold, so an expected value can be worked out from the
// index alone. The index wraps around as in pictureBytes().
QString ConfigurationGroupFixture::pictureBase64(int index)
{
    return QString::fromLatin1(pictureBytes(index).toBase64());
}

// The hash is taken over the raw bytes of the picture and not over the base64 text stored next to
// it. It is written as 40 lowercase hexadecimal digits.
QString ConfigurationGroupFixture::pictureSha1(int index)
{
    return QString::fromLatin1(QCryptographicHash::hash(pictureBytes(index), QCryptographicHash::Sha1).toHex());
}

int ConfigurationGroupFixture::pictureCount() { return PictureFiles.size(); }
