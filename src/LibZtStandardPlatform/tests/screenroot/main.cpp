#include "ConfigurationGroupFixture.h"
#include "InputsOutputs.h"
#include "MachineContentGroup.h"
#include "PastFirstStartMachine.h"
#include "Path.h"
#include "RecipePagesGroup.h"
#include "configuration/CleaningSettings.h"
#include "product/RecipeCustomization.h"
#include "recipes/Pump.h"

#include <QColor>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>

namespace {

// The loopback port of the page that scripts/screens.sh serves to the web area.
constexpr int WebPort = 18391;
// The first free quick-selection code, a few short of the limit of 9800.
constexpr int QuickCodesNearLimit = 9795;
// The model's limit of steps in a recipe.
constexpr int MaxStepsPerRecipe = 4;

// What a customer machine of a scenario differs by.
struct CustomerMachine
{
    // Coins accepted; free vend without.
    bool paid = true;
    // The beverages drop a cup and the customer chooses where it goes.
    bool cupChoice = false;
    // Without it the recipes keep the fixture's steps that this machine cannot make: no category is available, as
    // the heating dialog needs.
    bool sellable = true;
    // The complete machine's rinsing, wanted every day, was last done two days ago: its warning is due from start.
    bool overdueRinsing = false;
    // The last pump of each physical machine feeds the tea brewer, whose rinsing then has a step.
    bool teaBrewerPump = false;
    // The quick-selection codes on and used up to a few codes short of their limit: a beverage change that adds
    // combinations overflows it.
    bool quickCodesNearLimit = false;
    // The machine-content pages' machine: canisters of every group with their products, the pumps with their
    // nozzles (the hot-water pump on valve "D", the mixers' pumps on the other three), the cold unit, the cup types
    // and the snacks' planogram ids.
    bool machineContent = false;
    // On that machine, the third mixer's pump removed (with the door canister it feeds): its valve "C" is free for
    // the hot-water kit.
    bool freeKitValve = false;
    // On that machine, the level of every canister counted against its full weight.
    bool countedCanisters = false;
    // Energy saving on, with no time band of a reduced mode and a long inactivity before the soft mode: the
    // settings page shows its rows while the machine stays in its normal mode.
    bool energySavingOn = false;
    // The recipe editor's machine: the machine-content pages' machine with the recipe pages' recipes, each step
    // with its ingredient on the machine's canisters, and their customisations as written; the sugar of the dry
    // sugar recipe costs 0.10 a step.
    bool recipePages = false;
    // Automatic rinsing on, with one mixer rinsing of the first and third mixers two days from now.
    bool mixerRinsing = false;
    // Inactivity rinsings of the complete machine and of the tea brewer.
    bool inactivityRinsing = false;
    // The MDB payment pages' settings: plain values of their ranges, no QR-code mode, every coin and bill as the
    // simulated devices report it, one vend token priced.
    bool mdbPages = false;
    // The Executive protocol in its price-holding alignment variant, aligned on the machine.
    bool executive = false;
    // The parallel coin validator's lines A to D, worth 0.10, 0.20, 0.50 and 1.00.
    bool validatorLines = false;
    // A reservation time within its limits on the payment's general page.
    bool paymentGeneral = false;
    // Two replay scripts and a folder in the touch simulator's folder.
    bool touchScripts = false;
    // The program's own GUI customisation, which the start takes from its factory copy.
    bool programTheme = false;
    // The first playlist, "Morning", with three pictures of the images folder.
    bool playlistPictures = false;
    // The questionnaire shown every 5 deliveries.
    bool questionnaire = false;
};

// Writes a file, its folder made first.
bool writeText(QString const &name, QByteArray const &contents, QString *error)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size()) {
        *error = name + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

// Pictures of the images folder, one plain colour each, as the playlist page shows them.
bool writePictures(QStringList const &names, QString *error)
{
    QString const folder = Path::instance()->imagesFolderPath();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot make ") + folder;
        return false;
    }
    for (int i = 0; i < names.size(); ++i) {
        QImage picture(640, 360, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(20 + 40 * i, 150, 210));
        if (!picture.save(folder + names.at(i))) {
            *error = QStringLiteral("cannot write ") + folder + names.at(i);
            return false;
        }
    }
    return true;
}

// A machine past its first start whose group goes straight to the customer screens, paid or in free vend: one
// espresso boiler, no brewer prompt at start, energy saving and automatic cleaning off, more products than one
// page of a category holds, prices and nutritional information shown, the free-vend code and the receipt code on.
bool stageCustomerMachine(QString const &root, CustomerMachine const &options, QString *error)
{
    PastFirstStartMachine machine;
    if (options.overdueRinsing)
        machine.lastCompleteRinsing = QDateTime::currentDateTime().addDays(-2);
    if (!machine.stage(root + QStringLiteral("/share/databases/machine"), error))
        return false;
    Path::instance()->init(root + QStringLiteral("/app/bin"), QStringLiteral("default"), QString());
    ConfigurationGroupFixture group;
    group.modelName = QStringLiteral("newfenzo");
    group.loadable = true;
    group.products = 24;
    QStringList const sliders {
        // Sliders of five choices, the middle one by default, that leave the price alone.
        QStringLiteral("UPDATE Customization SET step_count = 5, default_value = 2, hundred_percent_index = 2, "
                       "cost_variation = 0, line_cost_variation = 0, slider_type = 0, icon_type = 0, parameter = 0"),
        // In their order: sugar, milk, chocolate and length.
        QStringLiteral("UPDATE Customization SET value_type = CASE (SELECT count(*) FROM Customization c WHERE "
                       "c.id_customization < Customization.id_customization) % 4 WHEN 0 THEN 4 WHEN 1 THEN 2 "
                       "WHEN 2 THEN 6 ELSE 5 END"),
    };
    if (options.recipePages) {
        // The fixture's own customisations take the sliders; the recipe pages' recipes keep theirs as written.
        group.statements << sliders;
        RecipePagesGroup::apply(group);
    } else if (options.machineContent) {
        MachineContentGroup::Options machine;
        machine.doorCanister = !options.freeKitValve;
        MachineContentGroup::apply(group, machine);
        if (options.freeKitValve)
            group.statements
                << QStringLiteral("DELETE FROM Pump WHERE logical_id = %1").arg(int(InputsOutputs::Instant3Pump));
        if (options.countedCanisters)
            group.statements << QStringLiteral("UPDATE Canister SET pl_empty_check_enabled = 1");
    }
    if (options.mdbPages) {
        group.statements
            << QStringLiteral("UPDATE General_Settings SET qrcode_mode = 0")
            << QStringLiteral("UPDATE Payment_Settings SET overpayReset = 1, overpayTimeout = 30, maximumCashCredit = "
                              "5000, maximumChange = 2500, alternativePayout = 0, cashlessPrivate = 0, "
                              "cashlessAcceptUndefCredit = 1, cashlessSaleManagement = 0, cashlessSale = 1, "
                              "cashlessRevalue = 0, cashlessFirstPriceListId = 1, cashlessNumOfRows = 2, "
                              "cashlessMinMsgDelay = 20, maximumCashlessCredit = 3000, cashlessSecondDevice = 0, "
                              "audit_device_enabled = 0, always_idle_cashless1 = 0, always_idle_cashless2 = 0, "
                              "fake_always_idle_cashless1 = 0, fake_always_idle_cashless2 = 0, remote_sel_cashless1 = "
                              "0, remote_sel_cashless2 = 0, close_session_on_vend_denied_cashless1 = 1, "
                              "close_session_on_vend_denied_cashless2 = 1")
            << QStringLiteral("DELETE FROM Payment_Cash_Settings")
            << QStringLiteral("INSERT INTO Payment_Cash_Settings (id_configuration, tokenType, tokenId, "
                              "tokenValue, tokenAccepted, tokenReturned, tokenLevel, tokenExactChange) "
                              "SELECT id_configuration, 4, 9, 150, 1, 1, 0, 1 FROM Configuration");
    }
    group.statements << QStringList {
        QStringLiteral("UPDATE Physical_Machine SET has_espresso_boiler = 1, has_instant_boiler = 0, "
                       "has_espresso_for_instant_boiler = 0, has_coin = %1")
            .arg(options.paid ? 1 : 0),
        QStringLiteral("UPDATE Espresso_Settings SET brewer_init_on_boot = 0"),
        QStringLiteral("UPDATE Energy_Saving_Settings SET enable = 0"),
        QStringLiteral("UPDATE Cleaning_Settings SET enable_automatic_cleaning = 0"),
        QStringLiteral("UPDATE General_Settings SET show_beverages_price = 1, show_nutritional_info = 1, "
                       "price_ui_visibility = 0"),
        QStringLiteral(
            "UPDATE Payment_Settings SET freevend_code_enabled = 1, receipt_qrcode_enabled = 1, "
            "receipt_qrcode_show_time = 60, receipt_qrcode_wait_time = 60, decimalPoint = 2, "
            "currency = 'EUR', ProtocolSelection = 'MDB', executiveAlignmentType = 0, own_cup_discount = -20, "
            "own_cup_line_discount = 0"),
        QStringLiteral("UPDATE Payment_Saving_State SET mode = 0"),
        // Codes the technician keypad can type: 1111 for the factory, 2222 for the technician.
        QStringLiteral("UPDATE Users_Settings SET user_password = substr('11112222', 4 * id_user - 3, 4), "
                       "user_label = CASE id_user WHEN 1 THEN 'Factory' ELSE 'Technician' END"),
        QStringLiteral("UPDATE Operator_Info SET technician_name = 'Ada Rossi', service_number = '+39 02 555 0100'"),
        // The web area's page from the script's page server on the loopback.
        QStringLiteral("UPDATE Webviews_Urls SET protocol = 1, path = '127.0.0.1:%1/index.html'").arg(WebPort),
        // Single cups: no jug offered.
        QStringLiteral("UPDATE Product SET data = json_set(data, '$.beverage.jug_enabled', json('false'), "
                       "'$.beverage.jug_default_value', json('false')) WHERE type = 1"),
    };
    if (!options.recipePages)
        group.statements << sliders;
    group.statements << QStringList {
        // One price, 1.50, for every payment kind, user group, price list and time band.
        QStringLiteral("DELETE FROM Product_Price"),
        QStringLiteral("WITH RECURSIVE n(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM n WHERE v < 4) "
                       "INSERT INTO Product_Price (id_configuration, id_product, price, payment_type, user_group, "
                       "price_list, time_band, executive_line) SELECT c.id_configuration, p.id_product, 150, t.v, "
                       "g.v, l.v, b.v, 0 FROM Configuration c, Product p, n t, n g, n l, n b "
                       "WHERE t.v < 4 AND l.v < 4 AND b.v < 4"),
        QStringLiteral("DELETE FROM Global_Price"),
        QStringLiteral("WITH RECURSIVE n(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM n WHERE v < 4) "
                       "INSERT INTO Global_Price (id_configuration, price, payment_type, user_group, price_list, "
                       "time_band, executive_line) SELECT c.id_configuration, 150, t.v, g.v, l.v, b.v, 0 "
                       "FROM Configuration c, n t, n g, n l, n b WHERE t.v < 4 AND l.v < 4 AND b.v < 4"),
        // The first configuration's category grid of two by two, its first category with every beverage on pages
        // of three, its third the product filters.
        QStringLiteral("UPDATE Configuration SET categories_displayed = json_set(categories_displayed, "
                       "'$.columns', 2, '$.rows', 2, '$.categories[0].columns', 3, '$.categories[0].rows', 1, "
                       "'$.categories[0].beverages', json((SELECT json_group_array(json_object('id', id_product)) "
                       "FROM Product WHERE type = 1)), '$.categories[2].type', 3) WHERE id_configuration = 7"),
    };
    // The recipe pages' recipes keep every step.
    if (options.sellable && !options.recipePages) {
        // Recipes without the steps this machine cannot make, so that the beverages are offered.
        group.statements << QStringLiteral("DELETE FROM Recipe_link_Preparation WHERE id_preparation IN "
                                           "(SELECT id_preparation FROM Preparation_Step WHERE type <> 2)")
                         << QStringLiteral(
                                "UPDATE Recipe_link_Preparation SET previous_id_preparation = NULL WHERE "
                                "previous_id_preparation NOT IN (SELECT id_preparation FROM Recipe_link_Preparation)");
    }
    if (options.energySavingOn) {
        group.statements << QStringLiteral("UPDATE Energy_Saving_Settings SET enable = 1, time_to_soft_mode = 120, "
                                           "Switch_off_the_boiler = 0, limit_of_selections_self_learning_mode = 6")
                         << QStringLiteral("DELETE FROM Energy_Saving_State");
    }
    if (options.overdueRinsing) {
        group.statements << QStringLiteral("UPDATE Warning_Cleaning SET enable = 0")
                         << QStringLiteral(
                                "UPDATE Warning_Cleaning SET enable = 1, delta_time = 24, delta_cup = 0, "
                                "machine_block = 0, module_cleaning = 0 WHERE id_warning IN (SELECT min(id_warning) "
                                "FROM Warning_Cleaning GROUP BY id_cleaning_settings)");
    }
    if (options.teaBrewerPump) {
        group.statements << QStringLiteral(
            "UPDATE Pump SET cycle = %1 WHERE id_pump = (SELECT max(id_pump) FROM Pump p "
            "WHERE p.id_physical_machine = Pump.id_physical_machine)")
                                .arg(int(Pump::TeaBrewerCycle));
    }
    if (options.quickCodesNearLimit) {
        group.statements
            << QStringLiteral("UPDATE QuickSelection_Settings SET quickselection_enabled = 1, "
                              "next_free_offset = %1")
                   .arg(QuickCodesNearLimit)
            << QStringLiteral("UPDATE QuickSelection_ProductOffset SET offset = %1").arg(QuickCodesNearLimit);
    }
    if (options.recipePages) {
        // The model's limit of four steps a recipe: the longer chains keep their first four.
        group.statements << QStringLiteral(
            "WITH RECURSIVE chain(id_recipe, id_preparation, position) AS (SELECT id_recipe, id_preparation, 1 FROM "
            "Recipe_link_Preparation WHERE previous_id_preparation IS NULL UNION ALL SELECT l.id_recipe, "
            "l.id_preparation, c.position + 1 FROM Recipe_link_Preparation l JOIN chain c ON l.id_recipe = "
            "c.id_recipe AND l.previous_id_preparation = c.id_preparation) DELETE FROM Recipe_link_Preparation "
            "WHERE (id_recipe, id_preparation) IN (SELECT id_recipe, id_preparation FROM chain WHERE position > %1)")
                                .arg(MaxStepsPerRecipe);
        group.statements << QStringLiteral(
            "UPDATE Customization SET cost_variation = 10, line_cost_variation = 10 WHERE value_type = %1 AND "
            "id_customization IN (SELECT l.id_customization FROM Customization_link_Recipe l JOIN Recipe r ON "
            "r.id_recipe = l.id_recipe WHERE r.name = '%2')")
                                .arg(int(RecipeCustomization::Sugar))
                                .arg(RecipePagesGroup::recipeWithStep(RecipePagesGroup::DrySugarStep));
    }
    if (options.mixerRinsing) {
        // 06:30, in milliseconds since midnight; the mixers as bits of the first six instant pumps.
        int const start = (6 * 60 + 30) * 60 * 1000;
        int const firstAndThirdMixers = 0x5;
        group.statements << QStringLiteral("UPDATE Cleaning_Settings SET enable_automatic_cleaning = 1")
                         << QStringLiteral("DELETE FROM Time_Cleaning")
                         << QStringLiteral("INSERT INTO Time_Cleaning (id_cleaning_settings, start, days, "
                                           "cleaning_mode, enabled_mixers) SELECT id_cleaning_settings, %1, '%2', "
                                           "%3, %4 FROM Cleaning_Settings")
                                .arg(start)
                                .arg(QDate::currentDate().addDays(2).dayOfWeek())
                                .arg(int(CleaningSettings::RinsingMixer))
                                .arg(firstAndThirdMixers);
    }
    if (options.inactivityRinsing) {
        group.statements << QStringLiteral(
            "DELETE FROM Json_Persistent_Settings WHERE module = 'Database:InactivitySettings'")
                         << QStringLiteral(
                                "INSERT INTO Json_Persistent_Settings (module, data, id_configuration) SELECT "
                                "'Database:InactivitySettings', '{\"InactivityCleaning\": [{\"enable\": true, "
                                "\"module\": %1, \"dose\": 150, \"time\": 180}, {\"enable\": true, \"module\": "
                                "%2, \"dose\": 50, \"time\": 120}]}', id_configuration FROM Configuration")
                                .arg(int(CleaningSettings::RinsingCompleteMachine))
                                .arg(int(CleaningSettings::RinsingTeaBrewer));
    }
    if (options.executive) {
        group.statements << QStringLiteral(
            "UPDATE Payment_Settings SET ProtocolSelection = 'EXE', executiveType = 2, executiveAlignmentType = 1");
    }
    if (options.validatorLines) {
        group.statements << QStringLiteral("DELETE FROM Payment_Cash_Settings WHERE tokenType = 3")
                         << QStringLiteral(
                                "WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 4) "
                                "INSERT INTO Payment_Cash_Settings (id_configuration, tokenType, tokenId, tokenValue, "
                                "tokenAccepted, tokenReturned, tokenLevel, tokenExactChange) SELECT "
                                "c.id_configuration, 3, n.v, CASE n.v WHEN 1 THEN 10 WHEN 2 THEN 20 WHEN 3 THEN 50 "
                                "ELSE 100 END, 1, 0, 0, 0 FROM Configuration c, n");
    }
    if (options.paymentGeneral)
        group.statements << QStringLiteral("UPDATE Payment_Settings SET reservationTime = 30");
    if (options.programTheme)
        group.statements << QStringLiteral(
            "UPDATE General_Settings SET customization_file = 'veltamiravel.json', default_customization_file = ''");
    if (options.questionnaire)
        group.statements << QStringLiteral("UPDATE General_Settings SET deliveries_before_showing_questionnaire = 5");
    if (options.playlistPictures) {
        QStringList const pictures { QStringLiteral("espresso.png"), QStringLiteral("cappuccino.png"),
            QStringLiteral("chocolate.png") };
        if (!writePictures(pictures, error))
            return false;
        QString const first = QStringLiteral("(SELECT min(id_playlist) FROM Playlist)");
        group.statements << QStringLiteral("UPDATE Playlist SET name = CASE id_playlist WHEN %1 THEN 'Morning' ELSE "
                                           "'Screen saver' END")
                                .arg(first)
                         << QStringLiteral("DELETE FROM Playlist_Media WHERE id_playlist = %1").arg(first);
        for (int i = 0; i < pictures.size(); ++i) {
            group.statements << QStringLiteral("INSERT INTO Playlist_Media (id_playlist, type, time, source, "
                                               "order_media) VALUES (%1, 1, '00:00:08.000', '%2', %3)")
                                    .arg(first, pictures.at(i))
                                    .arg(i + 1);
        }
    }
    if (options.cupChoice) {
        group.statements << QStringLiteral("UPDATE Recipe SET has_cup = 1, own_cup = 0")
                         << QStringLiteral(
                                "INSERT INTO Json_Persistent_Settings (module, data, id_configuration) "
                                "VALUES ('Database:cupDispenserSettings', '{\"chooseWhereDelivery\": true}', 7)");
    }
    if (options.touchScripts) {
        QDir const scripts(Path::instance()->simulatorScriptsPath());
        if (!QDir().mkpath(scripts.filePath(QStringLiteral("nightly")))
            || !writeText(scripts.filePath(QStringLiteral("espresso-grid.txt")), "* * PRINT \"espresso\"\n", error)
            || !writeText(scripts.filePath(QStringLiteral("menu-walk.txt")), "* * PRINT \"menu\"\n", error))
            return false;
    }
    return group.stageLastConfiguration(Path::instance()->configurationsPath(), error);
}

// A last group that cannot be opened, with the fixture group as a factory file beside it.
bool stageRecovery(Path const *paths, QString *error)
{
    ConfigurationGroupFixture group;
    group.modelName = QStringLiteral("newfenzo");
    group.loadable = true;
    QString const factory = paths->configurationsFactoryPath();
    QDir().mkpath(factory);
    ConfigurationGroupFixture::Files const files = group.build(factory, QStringLiteral("Cafe"), true, error);
    if (files.factory.isEmpty())
        return false;
    QFile::remove(files.plain);
    QFile::remove(files.enciphered);

    QString const folder = paths->configurationsPath();
    QDir().mkpath(folder);
    QString const lastGroup = QFileInfo(files.enciphered).fileName();
    QFile corrupt(folder + lastGroup);
    QFile init(folder + QStringLiteral("init.ini"));
    if (!corrupt.open(QIODevice::WriteOnly) || !init.open(QIODevice::WriteOnly)) {
        *error = corrupt.errorString() + init.errorString();
        return false;
    }
    corrupt.write(QByteArray(4096, '\x5a'));
    init.write("[General]\nconfigurationGroup=" + lastGroup.toUtf8() + "\nconfigurationId=7\n");
    return true;
}

} // namespace

// Stages the configurations of an application root for one screen of scripts/screens.sh:
//   zt_screen_root <root> <scenario>
// "firstuse": the fixture group as the last configuration of a machine at its first start; "recovery": a last
// group that cannot be opened; any other scenario: a machine past its first start showing the customer screens,
// with what that scenario's page needs (the options below, each named by its scenarios).
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QStringList const arguments = application.arguments();
    QTextStream err(stderr);
    if (arguments.size() != 3) {
        err << "usage: zt_screen_root <root> <scenario>\n";
        return 2;
    }
    QString const root = QDir(arguments.at(1)).absolutePath();
    QString const scenario = arguments.at(2);
    Path::instance()->init(root + QStringLiteral("/app/bin"), QStringLiteral("default"), QString());
    Path const *paths = Path::instance();

    QString error;
    bool staged = false;
    if (scenario == QLatin1String("recovery")) {
        staged = stageRecovery(paths, &error);
    } else if (scenario == QLatin1String("firstuse")) {
        ConfigurationGroupFixture group;
        group.modelName = QStringLiteral("newfenzo");
        group.loadable = true;
        staged = group.stageLastConfiguration(paths->configurationsPath(), &error);
    } else {
        // The dispensing screens follow a free sale: the machine without coin mechanism is in free vend.
        QStringList const free { QStringLiteral("dispensing"), QStringLiteral("takebeverage"),
            QStringLiteral("enddialog") };
        CustomerMachine options;
        options.paid = !free.contains(scenario);
        options.cupChoice = scenario == QLatin1String("cupchoice");
        options.sellable = scenario != QLatin1String("heating");
        options.overdueRinsing = scenario == QLatin1String("rootpage");
        options.teaBrewerPump = scenario == QLatin1String("cleaning");
        options.quickCodesNearLimit = scenario == QLatin1String("quickcodes");
        QStringList const machineContent { QStringLiteral("canisters"), QStringLiteral("physicallayout"),
            QStringLiteral("calibrations"), QStringLiteral("hotwaterkit"), QStringLiteral("nozzletypes"),
            QStringLiteral("coldproducts"), QStringLiteral("coldwatercalibration"), QStringLiteral("filling") };
        options.recipePages = QStringList { QStringLiteral("stepespresso"), QStringLiteral("stepinstant-program"),
            QStringLiteral("wizardingredient-program"), QStringLiteral("sugarcustomization") }
                                  .contains(scenario);
        options.mixerRinsing = scenario == QLatin1String("automaticrinsing-mixer");
        options.inactivityRinsing = scenario == QLatin1String("inactivityrinsing");
        options.machineContent = machineContent.contains(scenario) || options.mixerRinsing || options.inactivityRinsing
            || scenario == QLatin1String("syrup");
        options.freeKitValve = scenario == QLatin1String("hotwaterkit");
        options.countedCanisters = scenario == QLatin1String("filling");
        options.energySavingOn = scenario == QLatin1String("energysavingsettings");
        options.mdbPages = QStringList { QStringLiteral("coinmechanism"), QStringLiteral("coinattributes"),
            QStringLiteral("cashless"), QStringLiteral("cashlesskeys") }
                               .contains(scenario);
        options.executive = scenario == QLatin1String("executivesettings");
        options.validatorLines = scenario == QLatin1String("validatorlines");
        options.paymentGeneral = scenario == QLatin1String("payment-general");
        options.touchScripts = scenario == QLatin1String("touchsimulator-unlocked");
        options.programTheme
            = QStringList { QStringLiteral("guimodify"), QStringLiteral("guiselect") }.contains(scenario);
        options.playlistPictures = scenario == QLatin1String("playlist");
        options.questionnaire = scenario == QLatin1String("questionnaire");
        staged = stageCustomerMachine(root, options, &error);
    }
    if (!staged) {
        err << "staging failed: " << error << '\n';
        return 1;
    }
    return 0;
}
