/*
 * Collects the table and column names that the schema upgrader needs to find data in older
 * databases. Each constant is spelled exactly like the string it holds, including capitals, so a
 * name in an SQL statement can be matched to its constant by a plain search. The strings describe
 * databases that already exist; changing one would make the upgrader look for something those
 * databases do not contain.
 */
#pragma once

// Tables and columns of earlier configuration-database versions, read only by the schema upgrader.

namespace earlierconfigdb {

// These are char arrays, not string objects: comparing two with == compares addresses, and sizeof
// counts the terminating zero. inline lets several source files include the header and share one
// object for each name.
inline constexpr char videos_playlist[] = "videos_playlist";
inline constexpr char stop_feature[] = "stop_feature";
inline constexpr char jug[] = "jug";
inline constexpr char has_cup_sensor[] = "has_cup_sensor";
inline constexpr char supply_voltage[] = "supply_voltage";
inline constexpr char boiler_instant_temperature[] = "boiler_instant_temperature";
inline constexpr char boiler_instant_min[] = "boiler_instant_min";
inline constexpr char boiler_instant_max[] = "boiler_instant_max";
inline constexpr char time_to_max_T_instant[] = "time_to_max_T_instant";
inline constexpr char display_rows[] = "display_rows";
inline constexpr char display_columns[] = "display_columns";
inline constexpr char Price[] = "Price";
inline constexpr char standard_coin[] = "standard_coin";
inline constexpr char user_group_cashless1[] = "user_group_cashless1";
inline constexpr char user_group_cashless2[] = "user_group_cashless2";
inline constexpr char powder_type[] = "powder_type";
inline constexpr char time_for_automatic_delta_circ[] = "time_for_automatic_delta_circ";
inline constexpr char Configuration_link_Beverage[] = "Configuration_link_Beverage";
inline constexpr char order_beverage[] = "order_beverage";
inline constexpr char erogation_time[] = "erogation_time";
inline constexpr char warning_message[] = "warning_message";
inline constexpr char hierarchy[] = "hierarchy";
inline constexpr char Beverage_Price[] = "Beverage_Price";
inline constexpr char Beverage_Category[] = "Beverage_Category";
inline constexpr char beverage_category_id[] = "beverage_category_id";
inline constexpr char title_beverage_category[] = "title_beverage_category";
inline constexpr char description_beverage_category[] = "description_beverage_category";
inline constexpr char icon_beverage_category[] = "icon_beverage_category";
inline constexpr char image_beverage_category[] = "image_beverage_category";
inline constexpr char Product[] = "Product";
// Beverage is also the start of Beverage_Price and Beverage_Category, so a search or replacement
// in SQL text has to match the whole name.
inline constexpr char Beverage[] = "Beverage";
inline constexpr char id_beverage[] = "id_beverage";
// General words such as name and source are usable as identifiers because the namespace encloses
// them.
inline constexpr char name[] = "name";
inline constexpr char source[] = "source";
inline constexpr char source_custom[] = "source_custom";
inline constexpr char jug_enabled[] = "jug_enabled";
inline constexpr char jug_default_value[] = "jug_default_value";
inline constexpr char jug_min_number_of_cycles[] = "jug_min_number_of_cycles";
inline constexpr char jug_max_number_of_cycles[] = "jug_max_number_of_cycles";
inline constexpr char jug_default_number_of_cycles[] = "jug_default_number_of_cycles";
inline constexpr char Product_Calibration[] = "Product_Calibration";
inline constexpr char Product_link_Nutritional[] = "Product_link_Nutritional";
inline constexpr char id_product[] = "id_product";
inline constexpr char limit_of_selection_mode[] = "limit_of_selection_mode";

} // namespace earlierconfigdb
