#include "UpgradeRows.h"

#include "OlderConfigurationGroup.h"

#include "configurationupgrader/ConfigurationSchema.h"

#include <QMap>

namespace upgraderows {

namespace {

QString n(int value) { return QString::number(value); }

} // namespace

QStringList rows(int release)
{
    auto row = [release](QString const &table, QMap<QString, QString> const &values) {
        return OlderConfigurationGroup::insertRow(release, table, values);
    };
    bool const split = release >= 12100;
    QString const canister = split ? QStringLiteral("Canister_Product") : QStringLiteral("Product");
    QString const canisterId = split ? QStringLiteral("id_canister_product") : QStringLiteral("id_product");
    QString const links
        = split ? QStringLiteral("Canister_Product_link_Nutritional") : QStringLiteral("Product_link_Nutritional");
    QString const prices = split ? QStringLiteral("Product_Price") : QStringLiteral("Beverage_Price");
    QString const priced = split ? QStringLiteral("id_product") : QStringLiteral("id_beverage");
    QString const grams
        = release >= 12110 ? QStringLiteral("infusion_dose_grinder") : QStringLiteral("grams_adj_grinder");
    QString const counts
        = release >= 12110 ? QStringLiteral("infusion_time_grinder") : QStringLiteral("erogation_count_adj_grinder");
    QStringList rows {
        row(QStringLiteral("Configuration"),
            { { "id_configuration", n(First) }, { "label", "'first'" }, { "description", "'one'" },
                { "categories_displayed",
                    sqlQuoted(QStringLiteral(
                        "{\"categories\":[{\"beverages\":[{\"id\":42}],\"columns\":4,\"displayed\":true,\"id\":0,"
                        "\"rows\":1,\"type\":0},{\"beverages\":[{\"id\":57}],\"columns\":4,\"displayed\":true,"
                        "\"id\":1,\"rows\":1,\"type\":0}],\"columns\":4,\"enabled\":true,\"rows\":1}")) } }),
        row(QStringLiteral("Configuration"),
            { { "id_configuration", n(Second) }, { "label", "'second'" }, { "description", "'two'" },
                { "categories_displayed", "'not json'" } }),
        row(QStringLiteral("General_Settings"), { { "id_settings", "5" }, { "id_configuration", n(First) } }),
        row(QStringLiteral("Payment_Settings"), { { "id_configuration", n(First) } }),
        row(QStringLiteral("Payment_Cash_Settings"),
            { { "id_configuration", n(First) }, { "tokenType", "4" }, { "tokenValue", "50" } }),
        row(QStringLiteral("Payment_Cash_Settings"),
            { { "id_configuration", n(First) }, { "tokenType", "0" }, { "tokenValue", "20" } }),
        row(QStringLiteral("Machine_Settings"),
            { { "id_machine_settings", "1" }, { "id_configuration", n(First) }, { "boiler_temperature", "960" },
                { "boiler_stream_temperature", "1200" }, { "waste_bucket_full", "40" },
                { "waste_bucket_warning", "35" } }),
        row(QStringLiteral("Machine_Settings"),
            { { "id_machine_settings", "2" }, { "id_configuration", n(Second) }, { "boiler_temperature", "970" },
                { "boiler_stream_temperature", "1300" } }),
        row(QStringLiteral("instant_settings"), { { "boiler_instant_temperature", "850" } }),
        release >= 12101 ? row(QStringLiteral("Energy_Saving_Settings"),
            { { "id_energy_saving_settings", "1" }, { "boiler_temperature_soft_mode", "950" },
                { "boiler_temperature_deep_mode", "990" }, { "boiler_temperature_soft_mode_instant", "880" },
                { "boiler_temperature_soft_mode_steam", "1000" }, { "boiler_temperature_deep_mode_instant", "880" },
                { "boiler_temperature_deep_mode_steam", "1000" } })
                         : row(QStringLiteral("Energy_Saving_Settings"),
                             { { "id_energy_saving_settings", "1" }, { "boiler_temperature_soft_mode", "950" },
                                 { "boiler_temperature_deep_mode", "990" } }),
        row(QStringLiteral("Espresso_Settings"),
            { { "id_espresso_settings", "1" }, { grams + "1", "11" }, { grams + "2", "12" }, { counts + "1", "13" },
                { counts + "2", "14" } }),
        row(QStringLiteral("Customization"), { { "id_customization", "1" }, { "default_value", "0" } }),
        // Two machines, the last read with an instant boiler; hot-water pumps on both.
        row(QStringLiteral("Physical_Machine"),
            { { "id_physical_machine", "4" }, { "id_configuration", n(First) }, { "has_instant_boiler", "0" } }),
        row(QStringLiteral("Physical_Machine"),
            { { "id_physical_machine", "6" }, { "id_configuration", n(Second) }, { "has_instant_boiler", "1" } }),
        row(QStringLiteral("Pump"), { { "id_physical_machine", "4" }, { "logical_id", "9" } }),
        row(QStringLiteral("Pump"), { { "id_physical_machine", "6" }, { "logical_id", "9" } }),
        row(QStringLiteral("Pump"), { { "id_physical_machine", "6" }, { "logical_id", "1" } }),
        row(QStringLiteral("Preparation_Step"), { { "id_preparation", "1" } }),
        row(QStringLiteral("Preparation_Step"), { { "id_preparation", "2" } }),
        row(QStringLiteral("Preparation_Step"), { { "id_preparation", "3" } }),
        row(QStringLiteral("Espresso_Preparation_Step"),
            { { "id_preparation", "1" }, { "squeeze_pwm_down", "75" }, { "squeeze_pwm_rest", "76" } }),
        row(QStringLiteral("Espresso_Preparation_Step"),
            { { "id_preparation", "2" }, { "squeeze_pwm_down", "100" }, { "squeeze_pwm_rest", "74" } }),
        row(QStringLiteral("Nutritional_information"), { { "id_nutritional", "1" } }),
        row(QStringLiteral("Nutritional_information"), { { "id_nutritional", "2" } }),
        row(QStringLiteral("Nutritional_information"), { { "id_nutritional", "3" } }),
        row(canister,
            { { canisterId, "7" }, { "name", "'Milk'" }, { "type", "2" }, { "ingredients", "'milk'" },
                { "allergenics", "'lactose'" } }),
        row(canister, { { canisterId, "9" }, { "name", "'Sugar'" }, { "type", "3" } }),
        row(links, { { canisterId, "7" }, { "id_nutritional", "1" }, { "value", "10" } }),
        row(links, { { canisterId, "7" }, { "id_nutritional", "2" }, { "value", "20" } }),
        row(links, { { canisterId, "7" }, { "id_nutritional", "3" }, { "value", "30" } }),
        // Every price value distinct, so that a swapped column shows.
        row(prices,
            { { "id_price", "11" }, { "id_configuration", n(First) }, { priced, "42" }, { "price", "150" },
                { "payment_type", "1" }, { "user_group", "2" }, { "time_band", "3" }, { "price_list", "4" },
                { "executive_line", "5" } }),
        row(prices,
            { { "id_price", "17" }, { "id_configuration", n(Second) }, { priced, "57" }, { "price", "250" },
                { "payment_type", "6" }, { "user_group", "7" }, { "time_band", "8" }, { "price_list", "9" },
                { "executive_line", "10" } }),
        row(QStringLiteral("Global_Price"),
            { { "id_price", "5" }, { "id_configuration", n(First) }, { "price", "80" }, { "payment_type", "12" },
                { "user_group", "13" }, { "time_band", "14" }, { "price_list", "15" }, { "executive_line", "16" } }),
    };
    if (split) {
        rows.append(row(QStringLiteral("Product"), { { "id_product", "42" }, { "type", "1" } }));
        rows.append(row(QStringLiteral("Product"), { { "id_product", "57" }, { "type", "1" } }));
    }
    rows.append(row(QStringLiteral("Beverage"),
        { { "id_beverage", "42" }, { "name", "'Espresso'" }, { "jug_enabled", "1" }, { "jug_default_value", "1" },
            { "jug_min_number_of_cycles", "2" }, { "jug_max_number_of_cycles", "10" },
            { "jug_default_number_of_cycles", "5" }, { "stop_feature", "1" }, { "source", "'pic42'" },
            { "source_custom", "'custom42'" } }));
    rows.append(row(QStringLiteral("Beverage"),
        { { "id_beverage", "57" }, { "name", "'Tea'" }, { "jug_enabled", "0" }, { "jug_default_value", "0" },
            { "jug_min_number_of_cycles", "1" }, { "jug_max_number_of_cycles", "3" },
            { "jug_default_number_of_cycles", "2" }, { "stop_feature", "0" } }));
    QString const link = QStringLiteral("Configuration_link_Beverage_link_Recipe");
    QString const linked = split ? QStringLiteral("id_product") : QStringLiteral("id_beverage");
    rows.append(row(link, { { "id_configuration", n(First) }, { linked, "42" }, { "id_playlist", "-1" } }));
    rows.append(row(link, { { "id_configuration", n(Second) }, { linked, "57" }, { "id_playlist", "-1" } }));
    return rows;
}

QStringList expectedFlags()
{
    QStringList expected = ConfigurationSchema::updateIds();
    for (char const *id : { "12701", "15107", "15109", "15112", "15114" })
        expected.removeAll(QLatin1String(id));
    return expected;
}

QStringList mursaColumnOrder(int release)
{
    if (release < 12104 || release > 12111)
        return {};
    return { QStringLiteral("Physical_Machine: column position"), QStringLiteral("Machine_Settings: column position") };
}

} // namespace upgraderows
