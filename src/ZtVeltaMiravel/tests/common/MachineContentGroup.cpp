/*
 * Builds the SQL statements that turn the editor pages' group into one with a fully equipped
 * machine. The options decide which pump and canister rows exist, and apply turns those rows into
 * statements appended to the group. Products come first, then the machine's flags, pumps and
 * canisters, because later statements look up rows that earlier ones write. Ids are mostly found
 * by subqueries when a statement runs, so the code needs no knowledge of the numbers the database
 * gave. The row lists are also open to tests, which can compare the pages with the same data.
 */
#include "MachineContentGroup.h"

#include "ConfigurationGroupFixture.h"
#include "EditorPagesGroup.h"

#include "InputsOutputs.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"

namespace MachineContentGroup {

namespace {

using IO = InputsOutputs;

// The type is the key that ties a product to the canister of the same logical id. Lookups take the
// first match, so each type may appear once in the table.
struct ProductRow
{
    int type;
    char const *name;
    char const *ingredients;
    char const *allergenics;
};

// The fixture's three canister products become the first three; the others are added.
ProductRow const Products[] = { { Canister::MilkCanister, "Milk topping", "skimmed milk powder", "milk" },
    { Canister::ChocolateCanister, "Chocolate", "cocoa, sugar", "milk, soya" },
    { Canister::InstantCoffeeCanister, "Instant coffee", "soluble coffee", "" },
    { Canister::EspressoCanister, "Espresso beans", "arabica beans", "" },
    { Canister::Espresso2Canister, "Decaffeinated beans", "decaffeinated beans", "" },
    { Canister::EspressoTSICanister, "Capsule coffee", "ground coffee", "" },
    { Canister::TeaCanister, "Lemon tea", "black tea, lemon", "" },
    { Canister::SoupCanister, "Vegetable soup", "dried vegetables", "celery" },
    { Canister::SugarCanister, "Sugar", "cane sugar", "" },
    { Canister::SyrupVanillaCanister, "Vanilla syrup", "vanilla flavour", "" },
    { Canister::SyrupCaramelCanister, "Caramel syrup", "caramel", "milk" } };
// The first three rows overwrite existing products and keep their ids, so whatever refers to those
// ids stays linked. The order of the table therefore matters: moving a row across this border
// changes it from an update to an insert.
int const BaseProducts = 3;

// Gives an SQL text literal with its quotes, doubling an apostrophe inside: it's becomes 'it''s'.
// An empty text becomes an empty literal, not NULL.
QString quoted(char const *text) { return QStringLiteral("'%1'").arg(QString::fromUtf8(text).replace('\'', "''")); }

// Returns a subquery, not an id. It is resolved when the enclosing statement runs, so the product
// must have been written by then; without a match it yields NULL. The lowest id wins if several
// products share the type.
QString productId(int logicalId)
{
    return QStringLiteral("(SELECT id_canister_product FROM Canister_Product WHERE type = %1 ORDER BY "
                          "id_canister_product LIMIT 1)")
        .arg(logicalId);
}

// A picture of the fixture, as its pictures columns hold them.
QString picture()
{
    // The product with the lowest id is one of those updated in place, and that update leaves its
    // brand column alone, so the subquery finds the fixture's picture before and after the product
    // statements.
    return QStringLiteral("(SELECT brand FROM Canister_Product ORDER BY id_canister_product LIMIT 1)");
}

// The order is fixed: product rows, then their nutritional links, then the documents made from
// both.
QStringList productStatements()
{
    QStringList statements;
    int const count = int(sizeof(Products) / sizeof(Products[0]));
    for (int p = 0; p < count; ++p) {
        ProductRow const &product = Products[p];
        if (p < BaseProducts) {
            // The offset counts products by id, and the updates run before the inserts, so row 0
            // goes to the oldest id, row 1 to the next and row 2 to the third. A base group with
            // fewer products would leave the surplus updates without effect.
            statements << QStringLiteral("UPDATE Canister_Product SET name = %1, type = %2, ingredients = %3, "
                                         "allergenics = %4 WHERE id_canister_product = (SELECT id_canister_product "
                                         "FROM Canister_Product ORDER BY id_canister_product LIMIT 1 OFFSET %5)")
                              .arg(quoted(product.name))
                              .arg(product.type)
                              .arg(quoted(product.ingredients), quoted(product.allergenics))
                              .arg(p);
            continue;
        }
        statements << QStringLiteral("INSERT INTO Canister_Product (name, type, ingredients, allergenics, brand) "
                                     "VALUES (%1, %2, %3, %4, %5)")
                          .arg(quoted(product.name))
                          .arg(product.type)
                          .arg(quoted(product.ingredients), quoted(product.allergenics), picture());
        // The range follows the row's place in the table: row 3 gets 83 to 123 and row 10 gets 90
        // to 130, which tells the products apart. The three updated products keep the calibration
        // they had.
        statements << QStringLiteral("INSERT INTO Canister_Product_Calibration (id_canister_product, "
                                     "calibration_min, calibration_max) VALUES (%1, %2, %3)")
                          .arg(productId(product.type))
                          .arg(80 + p)
                          .arg(120 + p);
    }
    // One value per catalogue entry, in the link table and in the product's document.
    statements << QStringLiteral("DELETE FROM Canister_Product_link_Nutritional");
    // The join has no condition, so it pairs each product with each catalogue entry. Entry 3 of a
    // product of type 4 would hold 34. The old links are deleted first so that no pair is stored
    // twice.
    statements << QStringLiteral("INSERT INTO Canister_Product_link_Nutritional (id_canister_product, id_nutritional, "
                                 "value) SELECT p.id_canister_product, n.id_nutritional, 10 * n.id_nutritional + "
                                 "p.type FROM Canister_Product p, Nutritional_information n");
    // Replaces the whole document from the columns and link rows, so it must come after them. The
    // inner json() makes the list go in as an array; plain text would be stored as one quoted
    // string.
    statements << QStringLiteral(
        "UPDATE Canister_Product SET data = json_object('canister_product', json_object('allergenics', allergenics, "
        "'ingredients', ingredients, 'name', name, 'nutritional_information', json((SELECT "
        "json_group_array(json_object('nutritional_id', l.id_nutritional, 'nutritional_value', l.value)) FROM "
        "Canister_Product_link_Nutritional l WHERE l.id_canister_product = Canister_Product.id_canister_product)), "
        "'type', type))");
    return statements;
}

} // namespace

// The fake pump is present whatever the options, because the dry sugar and the syrups refer to it.
// The mixer pumps also stay when the canisters that use them are switched off.
QList<PumpRow> pumps(Options const &options)
{
    QList<PumpRow> rows { { IO::NoPump, "fakeDrySugar", IO::NoInput, IO::NoInput, Pump::Invalid, Pump::Magenta },
        { IO::EspressoPump, "Espresso", IO::IOValveBoilerEspresso, IO::NoInput, Pump::EspressoCycle, Pump::White },
        { IO::Instant1Pump, "Mixer A", IO::IOValveMixer1, IO::IOMixer1, Pump::SolubWithEspressoBoilerCycle,
            Pump::Magenta },
        { IO::Instant2Pump, "Mixer B", IO::IOValveMixer2, IO::IOMixer2, Pump::SolubWithEspressoBoilerCycle,
            Pump::Orange },
        { IO::Instant3Pump, "Mixer C", IO::IOValveMixer3, IO::IOMixer3, Pump::SolubWithEspressoBoilerCycle,
            Pump::Magenta_x2 },
        { IO::TeaBrewerPump, "Tea Brewer", IO::IOValveTeaBrewerInput, IO::NoInput, Pump::TeaBrewerCycle,
            Pump::TeaBrewerNozzle } };
    if (options.hotWaterPump) {
        rows.append({ IO::HotWaterPump, "Hot Water", IO::IOValveBoilerWater, IO::NoInput,
            Pump::HotWaterWithExpBoilerCycle, Pump::White });
    }
    // The cold pumps have valves of their own but share mixer outputs: still water uses that of
    // Mixer A and sparkling water that of Mixer C.
    if (options.coldUnit) {
        rows.append({ IO::ColdWaterStill1, "Cold still water", IO::IOValveColdWaterStill1, IO::IOMixer1,
            Pump::ColdCycle, Pump::Orange_x2 });
        rows.append({ IO::ColdWaterCO2, "Sparkling water", IO::IOValveColdWaterCO2, IO::IOMixer3, Pump::ColdCycle,
            Pump::WhiteVeltaMiravel });
    }
    if (options.customerCanister) {
        rows.append({ IO::TossaniEspressoPump, "Capsules", IO::IOValveBoilerTossani, IO::NoInput, Pump::EspressoCycle,
            Pump::ZodezArevNozzle });
    }
    return rows;
}

// Rows name their pumps by logical id, so the options must be the ones given to pumps(). Otherwise
// a canister could point at a capsule or cold pump that was not written.
QList<CanisterRow> canisters(Options const &options)
{
    // Without the cold unit both ids become 0, the mark for no cold pump. The milk and instant
    // coffee canisters remain, on their main pumps alone.
    int const cold = options.coldUnit ? int(IO::ColdWaterStill1) : 0;
    int const sparkling = options.coldUnit ? int(IO::ColdWaterCO2) : 0;
    QList<CanisterRow> rows { { Canister::EspressoCanister, "Espresso beans", IO::IOEspresso1Output, IO::EspressoPump,
                                  0, 0, Canister::NoMotorType, "#6d4c41", true, false, 60, 120, 1000 },
        { Canister::Espresso2Canister, "Decaf beans", IO::IOEspresso2Output, IO::EspressoPump, 0, 0,
            Canister::NoMotorType, "#8d6e63", false, false, 70, 130, 1000 } };
    if (options.customerCanister) {
        rows.append({ Canister::EspressoTSICanister, "Capsules", IO::IOZodezArevSXOutput, IO::TossaniEspressoPump, 0, 0,
            Canister::NoMotorType, "#3e2723", true, true, 0, 0, 0 });
    }
    rows.append({ Canister::MilkCanister, "Milk", IO::IOSoluble1Output, IO::Instant1Pump, cold, 1,
        Canister::MotorTypePwm, "#eceff1", true, false, 80, 240, 1200 });
    rows.append({ Canister::ChocolateCanister, "Chocolate", IO::IOSoluble2Output, IO::Instant2Pump, 0, 1,
        Canister::MotorType220V, "#4e342e", false, false, 90, 250, 1800 });
    rows.append({ Canister::InstantCoffeeCanister, "Instant coffee", IO::IOSoluble3Output, IO::Instant2Pump, sparkling,
        1, Canister::MotorTypePwm, "#795548", false, false, 100, 260, 600 });
    rows.append({ Canister::TeaCanister, "Lemon tea", IO::IOSoluble4Output, IO::TeaBrewerPump, 0, 4,
        Canister::MotorTypePwm, "#f9a825", false, false, 110, 270, 900 });
    if (options.doorCanister) {
        rows.append({ Canister::SoupCanister, "Soup", IO::IOSoluble6Output, IO::Instant3Pump, 0, 1,
            Canister::MotorTypePwm, "#ff7043", false, false, 120, 280, 700 });
    }
    rows.append({ Canister::SugarCanister, "Dry Sugar", IO::IOSoluble9Output, IO::NoPump, 0, 2, Canister::MotorTypePwm,
        "#ffff00", false, false, 600, 450, 1500 });
    // The two tests build on each other: mode 0 adds no syrup, mode 1 only vanilla, mode 2 vanilla
    // and then caramel.
    if (options.syrup >= 1) {
        rows.append({ Canister::SyrupVanillaCanister, "Vanilla syrup", IO::IOSyrup1Output, IO::NoPump, 0, 3,
            Canister::MotorTypePwm, "#fff3e0", true, true, 0, 0, 0 });
    }
    if (options.syrup >= 2) {
        rows.append({ Canister::SyrupCaramelCanister, "Caramel syrup", IO::IOSyrup2Output, IO::NoPump, 0, 3,
            Canister::MotorTypePwm, "#d7a86e", false, true, 0, 0, 0 });
    }
    return rows;
}

// Searches the product table by type and gives a null string for a kind that has no product.
QString canisterProductName(int logicalId)
{
    for (ProductRow const &product : Products) {
        if (product.type == logicalId)
            return QString::fromUtf8(product.name);
    }
    return QString();
}

// The position counts: the first name goes to a configuration's first cup type and the second to
// the next.
QStringList cupTypeNames() { return { QStringLiteral("Small cup"), QStringLiteral("Large cup") }; }

// Listed in the order of the snacks' product ids, one id for each snack to be changed.
QList<int> planogramIds() { return { 101, 102, 103 }; }

// Only appends statements to the group and runs none itself. The editor's group is applied first
// because the statements that follow rewrite its rows.
void apply(ConfigurationGroupFixture &group, Options const &options)
{
    EditorPagesGroup::apply(group);
    group.statements << productStatements();

    // There is no WHERE clause, so the machines of both configurations get the same equipment.
    // Marker %2 stands three times and a single arg call fills them together, which keeps the cold
    // unit and its two waters in step. The syrup value is a mode from 0 to 2, while the other
    // options are written as 0 or 1.
    group.statements << QStringLiteral(
        "UPDATE Physical_Machine SET has_espresso_boiler = 1, has_instant_boiler = %1, "
        "has_espresso_for_instant_boiler = 0, has_stream_boiler = 0, has_cold_unit = %2, has_cold_water_still = %2, "
        "has_cold_water_co2 = %2, has_dual_cup = %3, has_nozzle = 1, has_syrup = %4, has_tea_brewer = 1, "
        "has_tossani_brewer = %5, has_volumetric_counter = %6, has_q6100horeca = 0, is_semiautomatic = 0, "
        "has_multicup = 0, has_2nd_hotwater = 0, has_fresh_milk = 0, has_brewer1 = 1, has_brewer2 = 0, "
        "has_roast_and_ground_doser1 = 0, has_roast_and_ground_doser2 = 0, has_vacuum = 0, cup_sensor = 0")
                            .arg(options.instantBoiler ? 1 : 0)
                            .arg(options.coldUnit ? 1 : 0)
                            .arg(options.dualCup ? 1 : 0)
                            .arg(options.syrup)
                            .arg(options.customerCanister ? 1 : 0)
                            .arg(options.volumetricGrinders ? 1 : 0);

    // The old pumps go first, so that the list alone decides what the machine has. Each insert
    // then selects from Physical_Machine and thus writes one row per machine, two for the two
    // configurations.
    group.statements << QStringLiteral("DELETE FROM Pump");
    for (PumpRow const &pump : pumps(options)) {
        // The fake pump moves no water, so its calibration is 0 to 0, where the real ones get 100
        // to 140.
        bool const fake = pump.logicalId == IO::NoPump;
        group.statements << QStringLiteral("INSERT INTO Pump (id_physical_machine, logical_id, name, pump_output, "
                                           "mixer_physical_output, calibration_min, calibration_max, boiler, nozzle, "
                                           "cycle) SELECT id_physical_machine, %1, %2, %3, %4, %5, %6, %7, %8, %9 "
                                           "FROM Physical_Machine")
                                .arg(pump.logicalId)
                                .arg(quoted(pump.name))
                                .arg(pump.output)
                                .arg(pump.mixerOutput)
                                .arg(fake ? 0 : 100)
                                .arg(fake ? 0 : 140)
                                .arg(int(IO::EspressoBoiler))
                                .arg(pump.nozzle)
                                .arg(pump.cycle);
    }

    // The inserts below find their product by type, so they need the product statements to have
    // run already.
    group.statements << QStringLiteral("DELETE FROM Canister");
    for (CanisterRow const &canister : canisters(options)) {
        // The arg calls fill the lowest marker left, so their order must follow the numbers %1 to
        // %15, not the order in which the fields are declared. The empty threshold is a fifth of
        // the full weight: 1000 gives 200, and a canister with weight 0 gets 0. Pictures are
        // subqueries or the bare word NULL, which is why they are not quoted.
        group.statements << QStringLiteral(
            "INSERT INTO Canister (id_physical_machine, logical_id, name, output, calibration_min, calibration_max, "
            "brand_img, pl_level_sensor_enabled, pl_empty_check_enabled, pl_weight_when_full, pl_empty_threshold, "
            "pl_erogations_allowed_after_threshold, logical_pump_id, canister_group, color, id_canister_product, "
            "brand_source, calibration_speed_min, calibration_speed_max, motor_type, logical_cold_pump_id, "
            "second_image_source) SELECT id_physical_machine, %1, %2, %3, %4, %5, NULL, 0, 0, %6, %7, 3, %8, %9, "
            "%10, %11, %12, 150, 600, %13, %14, %15 FROM Physical_Machine")
                                .arg(canister.logicalId)
                                .arg(quoted(canister.name))
                                .arg(canister.output)
                                .arg(canister.calibrationMin)
                                .arg(canister.calibrationMax)
                                .arg(canister.weightWhenFull)
                                .arg(canister.weightWhenFull / 5)
                                .arg(canister.pump)
                                .arg(canister.group)
                                .arg(quoted(canister.color), productId(canister.logicalId),
                                    canister.brand ? picture() : QStringLiteral("NULL"))
                                .arg(canister.motor)
                                .arg(canister.coldPump)
                                .arg(canister.image ? picture() : QStringLiteral("NULL"));
    }
    // The ingredients of the recipe the editor's group makes valid name the canister of their product.
    group.statements << QStringLiteral("UPDATE Ingredient SET id_canister = (SELECT c.logical_id FROM Canister c JOIN "
                                       "Physical_Machine m ON m.id_physical_machine = c.id_physical_machine WHERE "
                                       "m.id_configuration = %1 AND c.id_canister_product = "
                                       "Ingredient.id_canister_product LIMIT 1) WHERE id_canister_product IN (SELECT "
                                       "id_canister_product FROM Canister)")
                            .arg(ConfigurationGroupFixture::FirstConfigurationId);

    QStringList const cups = cupTypeNames();
    for (int c = 0; c < cups.size(); ++c) {
        // The inner query counts cup types within the row's own configuration, so each
        // configuration gets a small cup of 100 and a large one of 200. Further cup types keep
        // their name and quantity. The names are set between quotes directly, without quoted(), so
        // they must hold no apostrophe.
        group.statements << QStringLiteral("UPDATE Cup_Type SET name = '%1', quantity = %2 WHERE id_cup_type IN "
                                           "(SELECT t.id_cup_type FROM Cup_Type t WHERE t.id_configuration = "
                                           "Cup_Type.id_configuration ORDER BY t.id_cup_type LIMIT 1 OFFSET %3)")
                                .arg(cups.at(c))
                                .arg(100 * (c + 1))
                                .arg(c);
    }

    QList<int> const planograms = planogramIds();
    for (int s = 0; s < planograms.size(); ++s) {
        // Products of type 2 are the snacks. Offset 0 gives the lowest product id planogram 101,
        // offset 1 gives the next 102, and offset 2 gives 103. json_set changes just that one
        // value and keeps the rest of the document. With fewer than three snacks the subquery
        // finds no row and the update changes nothing.
        group.statements << QStringLiteral("UPDATE Product SET data = json_set(data, '$.snack.id', %1) WHERE "
                                           "id_product = (SELECT id_product FROM Product WHERE type = 2 ORDER BY "
                                           "id_product LIMIT 1 OFFSET %2)")
                                .arg(planograms.at(s))
                                .arg(s);
    }
}

} // namespace MachineContentGroup
