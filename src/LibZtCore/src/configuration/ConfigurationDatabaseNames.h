/*
 * Gives code that works with the configuration database compile-time names for tables, columns,
 * JSON members and serialized settings, so a misspelt constant stops the build instead of failing
 * to match at run time. There is no logic and no mutable state here: each entry is a constant
 * character array that carries one stored text. The groups are not self-contained, because a table
 * may use names declared in an earlier group, and an edit to a shared text therefore reaches each
 * table that lists it. The arrays are constant-initialized, so other static initializers can use
 * them without any order of calls.
 */
#pragma once

// Tables and columns of the configuration database, the JSON members stored in Product.data, and the
// serialized settings declared with them (module prefix "Database", per configuration). A text used by
// several tables is declared once, where it first appears; each comment lists a table's names in order.
// Odd spellings ("settling Time", keys ending in blanks, "thresold") are the stored ones.

namespace configdb {

// Product: id_product, type, data, source, source_custom, source_nutritional, source_hash, second_source_image,
// selection_number, uuid
inline constexpr char Product[] = "Product";
// The inline keyword lets many source files include this header while the program holds one array
// per name; with constexpr alone each source file would get its own copy. It needs C++17. The
// constant is an array and not a pointer, so its type carries the length: sizeof(id_product) is
// 11, ten characters plus the terminating zero.
inline constexpr char id_product[] = "id_product";
// Shared by Product, the upselling object, Preparation_Step, Canister_Product, Playlist_Media,
// Playlist, Connectivity_Requests and QuickSelection_ProductCustomization. A query that joins two
// of these tables has to qualify the column with its table, since the bare text is ambiguous
// there.
inline constexpr char type[] = "type";
// Also listed for Canister_Product, Playlist, Connectivity_Object_Download and UserManual_QRCodes.
// In code that has using-directives for both std and configdb, a bare data is ambiguous with
// std::data, so write configdb::data there.
inline constexpr char data[] = "data";
// Also a column of Playlist_Media, Connectivity_File_Download and Connectivity_Object_Download.
// Compare the whole text and never just a prefix: a test on the first six characters would match
// four columns of Product, namely this one, source_custom, source_nutritional and source_hash.
inline constexpr char source[] = "source";
inline constexpr char source_custom[] = "source_custom";
inline constexpr char source_nutritional[] = "source_nutritional";
// A separate literal from image_hash, which Product_Category uses, so a helper that handles hashes
// for both tables has to be told which column to address.
inline constexpr char source_hash[] = "source_hash";
// The Canister table has second_image_source, with the last two words swapped. Both constants
// compile anywhere a column name is expected, so a mix-up shows only when the statement runs.
inline constexpr char second_source_image[] = "second_source_image";
// Listed twice for the same row: as a column of Product and as a member of the product object
// inside Product.data. The constant does not tell the two apart; whether it goes into an SQL
// statement or into a JSON lookup does.
inline constexpr char selection_number[] = "selection_number";
// The most widely spread column after name and type: it is also listed for Recipe, the ingredient
// tables, Preparation_Step, Customization, the adjustment tables, Playlist_Media, Playlist,
// Product_Category and Connectivity_File_Download.
inline constexpr char uuid[] = "uuid";

// JSON object product in Product.data: name, stop_feature, product_attribute, selection_number
inline constexpr char product[] = "product";
// The object that owns this member is keyed product, which differs from the table Product only in
// its first letter. JSON member names are case-sensitive, so the two constants cannot stand in for
// each other. The text itself is reused as a column by Product_Filter, Recipe, Pump, Canister,
// Nutritional_information, Playlist and both cup type tables, among others.
inline constexpr char name[] = "name";
inline constexpr char stop_feature[] = "stop_feature";
inline constexpr char product_attribute[] = "product_attribute";

// JSON object beverage in Product.data: jug_enabled, jug_default_value, jug_min_number_of_cycles,
// jug_max_number_of_cycles, jug_default_number_of_cycles, upselling_enabled, dispense_lid, lid_id,
// drink_quantity_display_mode, forced_drink_quantity
inline constexpr char beverage[] = "beverage";
inline constexpr char jug_enabled[] = "jug_enabled";
inline constexpr char jug_default_value[] = "jug_default_value";
// This header fixes names and checks no values. A relation such as minimum <= default <= maximum
// between the three cycle counts has to be kept by the code that writes them.
inline constexpr char jug_min_number_of_cycles[] = "jug_min_number_of_cycles";
inline constexpr char jug_max_number_of_cycles[] = "jug_max_number_of_cycles";
// A different member from jug_default_value, although both contain jug_default. Writing one leaves
// the other as it was.
inline constexpr char jug_default_number_of_cycles[] = "jug_default_number_of_cycles";
inline constexpr char upselling_enabled[] = "upselling_enabled";
// Lid settings are spelled in several ways across the groups: dispense_lid and lid_id here, isLid
// and lidType in coffeeToGo, isCTGLid in upselling and lidDisabled in CoffeeToGoSettings. A text
// search for them has to ignore case.
inline constexpr char dispense_lid[] = "dispense_lid";
inline constexpr char lid_id[] = "lid_id";
inline constexpr char drink_quantity_display_mode[] = "drink_quantity_display_mode";
inline constexpr char forced_drink_quantity[] = "forced_drink_quantity";

// JSON object snack in Product.data: id, code, label, bar_code, product_line, erogation_time, ingredients, allergenics,
// nutritional_id, nutritional_value, nutritional_information, slave_machine_number
inline constexpr char snack[] = "snack";
// Plain id serves the snack and coffeeToGo objects, Product_Filter, the three Connectivity tables,
// the two Multicup tables, Webviews_Urls and InactivitySettings. Many other tables have a key text
// of their own, such as id_product or id_recipe, so a generic helper must take the key column as
// an argument and not assume this one.
inline constexpr char id[] = "id";
// A snack and a coffeeToGo object have nine members in common: id, code, bar_code, erogation_time,
// ingredients, allergenics and the three nutritional ones. One routine can read those for both
// kinds, while label, product_line and slave_machine_number are listed for snack alone.
inline constexpr char code[] = "code";
// Reused as a column of Configuration, ConfigurationGroup_Infos and Customization, so a change
// made for the snack object would also alter the statements for those tables.
inline constexpr char label[] = "label";
inline constexpr char bar_code[] = "bar_code";
inline constexpr char product_line[] = "product_line";
inline constexpr char erogation_time[] = "erogation_time";
// Plural and lower case, and not related by text to the Ingredient table or its key id_ingredient.
// Canister_Product lists this same member.
inline constexpr char ingredients[] = "ingredients";
// The stored word is allergenics here and in Canister_Product, whereas General_Settings has
// global_allergens_info. Neither text can be derived from the other.
inline constexpr char allergenics[] = "allergenics";
// Word order matters: the objects that describe a product use nutritional_id, while the key of the
// Nutritional_information table is id_nutritional. Code that matches the one against the other
// needs both constants.
inline constexpr char nutritional_id[] = "nutritional_id";
inline constexpr char nutritional_value[] = "nutritional_value";
// Differs from the table constant Nutritional_information by one capital letter. C++ treats them
// as two identifiers and both are character arrays, so the compiler accepts either one in the
// place of the other.
inline constexpr char nutritional_information[] = "nutritional_information";
inline constexpr char slave_machine_number[] = "slave_machine_number";

// JSON object coffeeToGo in Product.data: id, isLid, lidType, code, bar_code, erogation_time, ingredients, allergenics,
// nutritional_id, nutritional_value, nutritional_information, settling Time
inline constexpr char coffeeToGo[] = "coffeeToGo";
inline constexpr char isLid[] = "isLid";
inline constexpr char lidType[] = "lidType";
// Stored with a blank and a capital T.
inline constexpr char settling_Time[] = "settling Time";

// JSON object specialProduct in Product.data: specialproduct_type, specialproduct_cup_drop_from_turret
inline constexpr char specialProduct[] = "specialProduct";
// The prefix is entirely lower case although the enclosing object is keyed specialProduct.
// Building the member from the object key would give specialProduct_type, which does not match
// this text.
inline constexpr char specialproduct_type[] = "specialproduct_type";
inline constexpr char specialproduct_cup_drop_from_turret[] = "specialproduct_cup_drop_from_turret";

// JSON object promotion in Product.data: first_product_id, second_product_id, third_product_id, first_product_type,
// second_product_type, third_product_type
inline constexpr char promotion[] = "promotion";
// The six members form three pairs joined by their ordinal, so first_product_id goes with
// first_product_type, and so on. The ordinals are words and not digits, which means a loop over
// the three products needs a small table of constants and cannot append an index.
inline constexpr char first_product_id[] = "first_product_id";
inline constexpr char second_product_id[] = "second_product_id";
inline constexpr char third_product_id[] = "third_product_id";
inline constexpr char first_product_type[] = "first_product_type";
inline constexpr char second_product_type[] = "second_product_type";
inline constexpr char third_product_type[] = "third_product_type";

// JSON object upselling in Product.data: type, executive_line_variation, dose, canister_id, canister_logical_id,
// productID, isCTGLid
inline constexpr char upselling[] = "upselling";
// Not to be confused with executive_line, a column of Product_Price, or with line_cost_variation
// in Customization. The three share words but are separate texts in separate places.
inline constexpr char executive_line_variation[] = "executive_line_variation";
// Shared with the ingredient tables and with the serialized settings InactivitySettings and
// CleaningDoseSettings. The more specific water_dose, low_pressure_dose and milk_filling_dose are
// independent literals and do not follow a change made here.
inline constexpr char dose[] = "dose";
// The upselling object puts the noun first, in canister_id and canister_logical_id. The Canister
// table itself uses id_canister and logical_id, so the texts on the two sides differ for both
// values.
inline constexpr char canister_id[] = "canister_id";
inline constexpr char canister_logical_id[] = "canister_logical_id";
// Has no underscore and ends in a capital ID, whereas Product uses id_product and the promotion
// object uses texts such as first_product_id. A lookup with any of the other spellings does not
// find this member.
inline constexpr char productID[] = "productID";
inline constexpr char isCTGLid[] = "isCTGLid";

// Product_Filter: id, name, image, is_available, displayed, position, property
inline constexpr char Product_Filter[] = "Product_Filter";
// Used by Product_Filter, Product_Category and Banner_Entity. Canister has brand_img instead, with
// the word shortened.
inline constexpr char image[] = "image";
inline constexpr char is_available[] = "is_available";
inline constexpr char displayed[] = "displayed";
// POSITION is also the name of a standard SQL function. Whether the column needs quotes in a
// hand-written statement depends on the database engine.
inline constexpr char position[] = "position";
inline constexpr char property[] = "property";

// Serialized setting ProductFilterSettings: ProductFilters
inline constexpr char ProductFilterSettings[] = "ProductFilterSettings";
// Three similar texts meet here: Product_Filter is a table, ProductFilterSettings is a serialized
// setting, and ProductFilters is a name inside that setting. The underscore and the plural are
// what separate them.
inline constexpr char ProductFilters[] = "ProductFilters";

// Global_Price: (no columns of its own)
inline constexpr char Global_Price[] = "Global_Price";

// Product_Price: id_price, price, payment_type, user_group, price_list, time_band, executive_line
inline constexpr char Product_Price[] = "Product_Price";
// The key text is id_price and not id_product_price, so it cannot be worked out from the table
// name as it can for id_recipe or id_pump.
inline constexpr char id_price[] = "id_price";
// Occurs inside id_price, price_list and show_beverages_price, so a substring search or an
// unanchored replacement over statement text would hit those columns as well.
inline constexpr char price[] = "price";
inline constexpr char payment_type[] = "payment_type";
inline constexpr char user_group[] = "user_group";
inline constexpr char price_list[] = "price_list";
// Only the end of id_payment_time_band, the key of Payment_Saving_State, repeats this text. The
// two literals are independent.
inline constexpr char time_band[] = "time_band";
inline constexpr char executive_line[] = "executive_line";

// Recipe: id_recipe, name, has_cup, has_stirrer, cup_type, drip_time, cup_drop_turret, own_cup, multicup_column, uuid,
// avoid_cross_contamination
inline constexpr char Recipe[] = "Recipe";
// The link table Configuration_link_Beverage_link_Recipe uses id_recipes_list, with a plural and a
// suffix, in addition to this key.
inline constexpr char id_recipe[] = "id_recipe";
// The has_ prefix does not identify the table. Recipe uses it for this column and has_stirrer, the
// ingredient tables for has_volume_counter, Espresso_Settings for its auto adjustment columns, and
// Physical_Machine for a long run of its own columns.
inline constexpr char has_cup[] = "has_cup";
inline constexpr char has_stirrer[] = "has_stirrer";
// Lower-case column text; the capitalized Cup_Type is a table whose key is id_cup_type. Where
// identifiers are compared without regard to case, as SQL does for unquoted ones, the column and
// the table have the same name and only their place in the statement separates them.
inline constexpr char cup_type[] = "cup_type";
inline constexpr char drip_time[] = "drip_time";
inline constexpr char cup_drop_turret[] = "cup_drop_turret";
inline constexpr char own_cup[] = "own_cup";
// The same pairing by case as with cup_type: this is a column of Recipe, while Multicup_Column is
// a table with columns of its own.
inline constexpr char multicup_column[] = "multicup_column";
inline constexpr char avoid_cross_contamination[] = "avoid_cross_contamination";

// Ingredient / Dry_Sugar_Ingredient / Espresso_Ingredient / Instant_Ingredient / Syrup_Ingredient: id_ingredient, dose,
// has_volume_counter, powder_cycle, powder_step, powder_speed, powder_delay, uuid
inline constexpr char Ingredient[] = "Ingredient";
inline constexpr char Dry_Sugar_Ingredient[] = "Dry_Sugar_Ingredient";
inline constexpr char Espresso_Ingredient[] = "Espresso_Ingredient";
inline constexpr char Instant_Ingredient[] = "Instant_Ingredient";
inline constexpr char Syrup_Ingredient[] = "Syrup_Ingredient";
// One set of columns serves five ingredient tables. None of these constants says which table is
// meant, so code that builds a statement must carry the table name along with the column.
inline constexpr char id_ingredient[] = "id_ingredient";
// Physical_Machine has the similar has_volumetric_counter. One text belongs to an ingredient and
// the other to the machine, and they differ only in the middle word.
inline constexpr char has_volume_counter[] = "has_volume_counter";
inline constexpr char powder_cycle[] = "powder_cycle";
inline constexpr char powder_step[] = "powder_step";
inline constexpr char powder_speed[] = "powder_speed";
inline constexpr char powder_delay[] = "powder_delay";

// Preparation_Step: id_preparation, description, type, water_type, water_initial_delay, water_dose, water_speed,
// is_enabled, uuid
inline constexpr char Preparation_Step[] = "Preparation_Step";
// The text is id_preparation and not id_preparation_step, although the table is Preparation_Step.
// The longer form is not declared anywhere in this header.
inline constexpr char id_preparation[] = "id_preparation";
// Also listed for Configuration, ConfigurationGroup_Infos and Product_Category, so the text is not
// specific to preparation steps.
inline constexpr char description[] = "description";
// Stands in the same table as the plain type column. Code that reads a row by column name must ask
// for the full text, because a match on the ending _type or on type alone would mix up the two.
inline constexpr char water_type[] = "water_type";
inline constexpr char water_initial_delay[] = "water_initial_delay";
inline constexpr char water_dose[] = "water_dose";
inline constexpr char water_speed[] = "water_speed";
// The database has three spellings for this kind of flag: is_enabled here, enabled in a few
// settings, and enable in others. Each is a stored text of its own, so the right one has to be
// taken from the group that owns it.
inline constexpr char is_enabled[] = "is_enabled";

// Instant_Preparation_Step: mixer_delay, mixer_absolute_mix_time, mixer_time, mixer_speed, water_queue
inline constexpr char Instant_Preparation_Step[] = "Instant_Preparation_Step";
// None of the names in this group appears in the list for Preparation_Step. Code that needs, for
// example, both water_dose and mixer_speed of a step works with names from the two groups.
inline constexpr char mixer_delay[] = "mixer_delay";
inline constexpr char mixer_absolute_mix_time[] = "mixer_absolute_mix_time";
// A separate column from mixer_absolute_mix_time. The texts give no unit for either value, so the
// unit has to be taken from the code that reads them.
inline constexpr char mixer_time[] = "mixer_time";
inline constexpr char mixer_speed[] = "mixer_speed";
inline constexpr char water_queue[] = "water_queue";

// Espresso_Preparation_Step: squeeze_enabled, squeeze_pwm_down, squeeze_pwm_rest, k_pression, k_pression_duty,
// k_pression_period, preinfusion_period, preinfusion_time, limit_tacho_val, current_profile, current_press,
// percent_squeeze_start, k_fb_pressure_factor, k_fb_pressure_period, low_pressure_dose, isDoubleShot
inline constexpr char Espresso_Preparation_Step[] = "Espresso_Preparation_Step";
inline constexpr char squeeze_enabled[] = "squeeze_enabled";
inline constexpr char squeeze_pwm_down[] = "squeeze_pwm_down";
inline constexpr char squeeze_pwm_rest[] = "squeeze_pwm_rest";
// This text is also the start of k_pression_duty and k_pression_period, so it has to be matched as
// a whole. The same table spells the word pressure in k_fb_pressure_factor and low_pressure_dose,
// and both spellings are needed as they stand.
inline constexpr char k_pression[] = "k_pression";
inline constexpr char k_pression_duty[] = "k_pression_duty";
inline constexpr char k_pression_period[] = "k_pression_period";
inline constexpr char preinfusion_period[] = "preinfusion_period";
inline constexpr char preinfusion_time[] = "preinfusion_time";
inline constexpr char limit_tacho_val[] = "limit_tacho_val";
inline constexpr char current_profile[] = "current_profile";
inline constexpr char current_press[] = "current_press";
// The prefix changes within the squeeze columns: three of them start with squeeze_, while this one
// starts with percent_. Selecting them by prefix would leave it out.
inline constexpr char percent_squeeze_start[] = "percent_squeeze_start";
inline constexpr char k_fb_pressure_factor[] = "k_fb_pressure_factor";
inline constexpr char k_fb_pressure_period[] = "k_fb_pressure_period";
inline constexpr char low_pressure_dose[] = "low_pressure_dose";
// Written in camel case among columns that use underscores. A rule that converts names from one
// style to the other would not reproduce this table's texts.
inline constexpr char isDoubleShot[] = "isDoubleShot";

// Tossani_Preparation_Step / Dry_Sugar_Preparation_Step / Only_Water_Preparation_Step / Syrup_Preparation_Step: (no
// columns of its own)
inline constexpr char Tossani_Preparation_Step[] = "Tossani_Preparation_Step";
inline constexpr char Dry_Sugar_Preparation_Step[] = "Dry_Sugar_Preparation_Step";
inline constexpr char Only_Water_Preparation_Step[] = "Only_Water_Preparation_Step";
inline constexpr char Syrup_Preparation_Step[] = "Syrup_Preparation_Step";

// Recipe_link_Preparation: previous_id_preparation
inline constexpr char Recipe_link_Preparation[] = "Recipe_link_Preparation";
// Contains the text of id_preparation, but the literals are not composed from one another. If the
// column text of id_preparation ever changes, this one has to be edited separately.
inline constexpr char previous_id_preparation[] = "previous_id_preparation";

// Pump: id_pump, logical_id, name, pump_output, mixer_physical_output, calibration_min, calibration_max, boiler,
// nozzle, cycle
inline constexpr char Pump[] = "Pump";
inline constexpr char id_pump[] = "id_pump";
// Listed for both Pump and Canister, so a statement that joins the two must qualify it. Canister
// also has logical_pump_id and logical_cold_pump_id, which are different columns again.
inline constexpr char logical_id[] = "logical_id";
inline constexpr char pump_output[] = "pump_output";
inline constexpr char mixer_physical_output[] = "mixer_physical_output";
// Pump, Canister and Canister_Product_Calibration share this text and calibration_max. A join of
// the last two returns two columns called calibration_min, and reading by name needs an alias to
// tell which table the value came from.
inline constexpr char calibration_min[] = "calibration_min";
inline constexpr char calibration_max[] = "calibration_max";
inline constexpr char boiler[] = "boiler";
// Physical_Machine has has_nozzle, which contains this text but is a different column in a
// different table.
inline constexpr char nozzle[] = "nozzle";
inline constexpr char cycle[] = "cycle";

// Canister: id_canister, logical_id, name, output, calibration_min, calibration_max, brand_img,
// pl_level_sensor_enabled, pl_empty_check_enabled, pl_weight_when_full, pl_empty_threshold,
// pl_erogations_allowed_after_threshold, logical_pump_id, canister_group, color, id_canister_product, brand_source,
// calibration_speed_min, calibration_speed_max, motor_type, logical_cold_pump_id, second_image_source
inline constexpr char Canister[] = "Canister";
inline constexpr char id_canister[] = "id_canister";
// Canister uses the bare word, while the matching column of Pump is pump_output and Pump also has
// mixer_physical_output. A substring search for output finds all three.
inline constexpr char output[] = "output";
inline constexpr char brand_img[] = "brand_img";
// The five pl_ columns stand together only in Canister. Two of them end in _enabled and the others
// hold a weight, a threshold and a number by their texts, so they cannot be read as one uniform
// type.
inline constexpr char pl_level_sensor_enabled[] = "pl_level_sensor_enabled";
inline constexpr char pl_empty_check_enabled[] = "pl_empty_check_enabled";
inline constexpr char pl_weight_when_full[] = "pl_weight_when_full";
inline constexpr char pl_empty_threshold[] = "pl_empty_threshold";
inline constexpr char pl_erogations_allowed_after_threshold[] = "pl_erogations_allowed_after_threshold";
// Canister also has logical_cold_pump_id, in which the extra word sits in the middle. A search for
// logical_pump_id therefore does not find the cold variant.
inline constexpr char logical_pump_id[] = "logical_pump_id";
inline constexpr char canister_group[] = "canister_group";
// Reused by Banner_TextField, so this constant serves the canister table and the banner text at
// once.
inline constexpr char color[] = "color";
// Three constants differ only in prefix and case: id_canister_product is this column,
// canister_product is a name listed for the Canister_Product table, and Canister_Product is that
// table.
inline constexpr char id_canister_product[] = "id_canister_product";
inline constexpr char brand_source[] = "brand_source";
// Only Canister has the speed pair. Canister_Product_Calibration lists calibration_min and
// calibration_max without it, so code that copies calibration values between the tables has no
// matching column for this one there.
inline constexpr char calibration_speed_min[] = "calibration_speed_min";
inline constexpr char calibration_speed_max[] = "calibration_speed_max";
inline constexpr char motor_type[] = "motor_type";
inline constexpr char logical_cold_pump_id[] = "logical_cold_pump_id";
inline constexpr char second_image_source[] = "second_image_source";

// Canister_Product_Calibration: calibration_min, calibration_max
inline constexpr char Canister_Product_Calibration[] = "Canister_Product_Calibration";

// Physical_Machine: id_physical_machine, cup_catcher, has_moving_cup_holder_arm, has_cup_7oz, has_cup_12oz,
// has_brewer1, has_brewer2, has_tea_brewer, has_fresh_milk, has_roast_and_ground_doser1, has_roast_and_ground_doser2,
// door_type, has_cold_unit, has_jug, has_volumetric_counter, calibration_flow_meter_k_input,
// instant_low_speed_dose_calibration, instant_low_medium_pwm, instant_high_speed_dose_calibration,
// instant_high_medium_pwm, milk_low_speed_dose_calibration, milk_low_medium_pwm, milk_high_speed_dose_calibration,
// milk_high_medium_pwm, has_cup_light_always_on, has_espresso_boiler, has_instant_boiler, has_stream_boiler, has_coin,
// has_q6100horeca, k_espresso_cal_factor, has_2nd_hotwater, has_cold_water_co2, has_cold_water_still, cold_unit_can_id,
// cup_sensor, has_decaf_switch, has_milk_level, has_espresso_for_instant_boiler, has_air_break, has_dual_cup,
// has_nozzle, has_dual_stirrer, has_syrup, has_tossani_brewer, has_multicup, has_newfenzo_stirrer, is_semiautomatic,
// has_vacuum
inline constexpr char Physical_Machine[] = "Physical_Machine";
inline constexpr char id_physical_machine[] = "id_physical_machine";
inline constexpr char cup_catcher[] = "cup_catcher";
inline constexpr char has_moving_cup_holder_arm[] = "has_moving_cup_holder_arm";
// The two cup sizes are separate columns, not one size value. Two independent flags allow four
// combinations, including both set and neither set, and a reader has to handle each of them.
inline constexpr char has_cup_7oz[] = "has_cup_7oz";
inline constexpr char has_cup_12oz[] = "has_cup_12oz";
// The digit follows the word without an underscore, here as in has_brewer2 and the two doser
// columns. Appending _1 to has_brewer would give a text that is not declared.
inline constexpr char has_brewer1[] = "has_brewer1";
inline constexpr char has_brewer2[] = "has_brewer2";
inline constexpr char has_tea_brewer[] = "has_tea_brewer";
inline constexpr char has_fresh_milk[] = "has_fresh_milk";
inline constexpr char has_roast_and_ground_doser1[] = "has_roast_and_ground_doser1";
inline constexpr char has_roast_and_ground_doser2[] = "has_roast_and_ground_doser2";
// Not a has_ column, although it stands in a run of them. Others in this table, such as
// cup_catcher, cold_unit_can_id and k_espresso_cal_factor, are not either, so a loop over the
// table's columns cannot treat them all as flags.
inline constexpr char door_type[] = "door_type";
inline constexpr char has_cold_unit[] = "has_cold_unit";
inline constexpr char has_jug[] = "has_jug";
inline constexpr char has_volumetric_counter[] = "has_volumetric_counter";
inline constexpr char calibration_flow_meter_k_input[] = "calibration_flow_meter_k_input";
// The eight calibration columns follow a grid: instant or milk, then low or high, then
// speed_dose_calibration or medium_pwm. For example, milk with high and medium_pwm gives
// milk_high_medium_pwm. Two times two times two gives exactly the eight names declared here.
inline constexpr char instant_low_speed_dose_calibration[] = "instant_low_speed_dose_calibration";
inline constexpr char instant_low_medium_pwm[] = "instant_low_medium_pwm";
inline constexpr char instant_high_speed_dose_calibration[] = "instant_high_speed_dose_calibration";
inline constexpr char instant_high_medium_pwm[] = "instant_high_medium_pwm";
inline constexpr char milk_low_speed_dose_calibration[] = "milk_low_speed_dose_calibration";
inline constexpr char milk_low_medium_pwm[] = "milk_low_medium_pwm";
inline constexpr char milk_high_speed_dose_calibration[] = "milk_high_speed_dose_calibration";
inline constexpr char milk_high_medium_pwm[] = "milk_high_medium_pwm";
inline constexpr char has_cup_light_always_on[] = "has_cup_light_always_on";
inline constexpr char has_espresso_boiler[] = "has_espresso_boiler";
inline constexpr char has_instant_boiler[] = "has_instant_boiler";
// The stored word is stream here and in the boiler_stream_ columns of Machine_Settings, whereas
// Energy_Saving_Settings and MilkSteam_Preparation_Step use steam. Searching for one word finds
// only part of the related columns.
inline constexpr char has_stream_boiler[] = "has_stream_boiler";
inline constexpr char has_coin[] = "has_coin";
// The model text is lower case here and in q6100_configuration_flags, but has a capital Q in
// calibration_Q6100_1 and calibration_Q6100_2.
inline constexpr char has_q6100horeca[] = "has_q6100horeca";
inline constexpr char k_espresso_cal_factor[] = "k_espresso_cal_factor";
inline constexpr char has_2nd_hotwater[] = "has_2nd_hotwater";
inline constexpr char has_cold_water_co2[] = "has_cold_water_co2";
inline constexpr char has_cold_water_still[] = "has_cold_water_still";
inline constexpr char cold_unit_can_id[] = "cold_unit_can_id";
inline constexpr char cup_sensor[] = "cup_sensor";
inline constexpr char has_decaf_switch[] = "has_decaf_switch";
inline constexpr char has_milk_level[] = "has_milk_level";
inline constexpr char has_espresso_for_instant_boiler[] = "has_espresso_for_instant_boiler";
inline constexpr char has_air_break[] = "has_air_break";
inline constexpr char has_dual_cup[] = "has_dual_cup";
inline constexpr char has_nozzle[] = "has_nozzle";
inline constexpr char has_dual_stirrer[] = "has_dual_stirrer";
inline constexpr char has_syrup[] = "has_syrup";
inline constexpr char has_tossani_brewer[] = "has_tossani_brewer";
inline constexpr char has_multicup[] = "has_multicup";
inline constexpr char has_newfenzo_stirrer[] = "has_newfenzo_stirrer";
// The one column of Physical_Machine that starts with is_. Code that collects the machine's flags
// by the has_ prefix does not pick it up.
inline constexpr char is_semiautomatic[] = "is_semiautomatic";
inline constexpr char has_vacuum[] = "has_vacuum";

// Machine_Settings: id_machine_settings, cup_carousel_adjustment_time, boiler_temperature, boiler_min_temperature,
// idle_time_before_max_temperature, boiler_max_temperature, cup_carousel_adjustment_time_2, waste_bucket_full,
// waste_bucket_warning, fan_mode, tank, boiler_stream_temperature, boiler_stream_min, boiler_stream_max, time_to_max_T,
// auto_rising, next_maintenance_count, next_maintenance_time, mixer_unpack, cup_sensor_sensibility, backlight,
// contrast, cpu_fan_manage, maintenance_enable, fan_duration, milk_filling_dose, thresold_esTlow_failure_solved,
// boiler_boost_type, cup_dispenser_waiting_time, boiler_boost_instant_type, boost_espresso_vdose, boost_espresso_water,
// maintenance_tossani_enable, next_maintenance_tossani_count, boost_tossani, speaker_volume, installation_in_quote,
// capsule_type
inline constexpr char Machine_Settings[] = "Machine_Settings";
// The key is id_machine_settings, with the table name in lower case after id_. Not all settings
// tables follow this pattern: General_Settings, for one, has id_settings.
inline constexpr char id_machine_settings[] = "id_machine_settings";
// The first value has no number and the second ends in _2. Numbering from one would produce
// cup_carousel_adjustment_time_1, which is not declared.
inline constexpr char cup_carousel_adjustment_time[] = "cup_carousel_adjustment_time";
// The limits put the extra word in the middle, as in boiler_min_temperature, so they cannot be
// formed by adding a suffix. For the stream boiler the pattern changes again:
// boiler_stream_temperature has the limits boiler_stream_min and boiler_stream_max.
inline constexpr char boiler_temperature[] = "boiler_temperature";
inline constexpr char boiler_min_temperature[] = "boiler_min_temperature";
inline constexpr char idle_time_before_max_temperature[] = "idle_time_before_max_temperature";
inline constexpr char boiler_max_temperature[] = "boiler_max_temperature";
inline constexpr char cup_carousel_adjustment_time_2[] = "cup_carousel_adjustment_time_2";
inline constexpr char waste_bucket_full[] = "waste_bucket_full";
inline constexpr char waste_bucket_warning[] = "waste_bucket_warning";
inline constexpr char fan_mode[] = "fan_mode";
inline constexpr char tank[] = "tank";
inline constexpr char boiler_stream_temperature[] = "boiler_stream_temperature";
inline constexpr char boiler_stream_min[] = "boiler_stream_min";
inline constexpr char boiler_stream_max[] = "boiler_stream_max";
// Ends in a capital T, while boiler_instant_delta_t in instant_settings ends in a small one. A
// JSON lookup or a case-sensitive comparison needs the exact letter.
inline constexpr char time_to_max_T[] = "time_to_max_T";
inline constexpr char auto_rising[] = "auto_rising";
// The counter for the other brewer is next_maintenance_tossani_count, with the word inserted
// before the last part. There is no matching next_maintenance_tossani_time among the constants.
inline constexpr char next_maintenance_count[] = "next_maintenance_count";
inline constexpr char next_maintenance_time[] = "next_maintenance_time";
inline constexpr char mixer_unpack[] = "mixer_unpack";
inline constexpr char cup_sensor_sensibility[] = "cup_sensor_sensibility";
inline constexpr char backlight[] = "backlight";
inline constexpr char contrast[] = "contrast";
inline constexpr char cpu_fan_manage[] = "cpu_fan_manage";
// Ends in _enable, as does maintenance_tossani_enable, while General_Settings mostly uses _enabled
// for its switches.
inline constexpr char maintenance_enable[] = "maintenance_enable";
inline constexpr char fan_duration[] = "fan_duration";
inline constexpr char milk_filling_dose[] = "milk_filling_dose";
// The identifier and the text share this spelling, and so does
// thresold_instant_Tlow_failure_solved. A search for threshold finds pl_empty_threshold and the
// tea brewer columns, but neither of these two.
inline constexpr char thresold_esTlow_failure_solved[] = "thresold_esTlow_failure_solved";
inline constexpr char boiler_boost_type[] = "boiler_boost_type";
inline constexpr char cup_dispenser_waiting_time[] = "cup_dispenser_waiting_time";
// The instant variant has its word in the middle, so boiler_boost_type is not a prefix of it. Each
// has to be addressed through its own constant.
inline constexpr char boiler_boost_instant_type[] = "boiler_boost_instant_type";
inline constexpr char boost_espresso_vdose[] = "boost_espresso_vdose";
inline constexpr char boost_espresso_water[] = "boost_espresso_water";
inline constexpr char maintenance_tossani_enable[] = "maintenance_tossani_enable";
inline constexpr char next_maintenance_tossani_count[] = "next_maintenance_tossani_count";
inline constexpr char boost_tossani[] = "boost_tossani";
inline constexpr char speaker_volume[] = "speaker_volume";
inline constexpr char installation_in_quote[] = "installation_in_quote";
inline constexpr char capsule_type[] = "capsule_type";

// General_Settings: id_settings, default_language, default_language_Technical_UI, language_list, show_time,
// show_boiler_temperature, use_rss_feed, url_fixed_1_feed, url_fixed_2_feed, url_user_feed, url_fixed_1_weather,
// url_fixed_2_weather, url_user_weather, url_index_feed, url_index_weather, url_city_weather, show_counters_power_on,
// show_beverages_price, customization_file, weather_enabled, user_access_management_enabled, gui_package,
// is_videos_visible, is_news_visible, is_weather_visible, is_options_visible, automaticSummerTime,
// is_fast_action_dialog_enabled, force_erogation_no_cup, buzzer_on_end_erogation, language_choice_available,
// self_service_mode, access_in_menu_with_logo, user_ui_lock_enabled, user_ui_lock_password, user_ui_unlock_password,
// user_ui_locked, is_webviews_enabled, is_webviews_show_on_all_erogation, is_webviews_screensaver_enabled,
// is_webview_url_screensaver, is_rssfeeds_show_on_all_erogation, show_nutritional_info, show_recipe_nutritional_info,
// show_tossani_footer_logo, homepage_playlist_id, disabled_mode_playlist_id, disabilityUIAllowed,
// disabilityUIIsDefault, webui_customization_file, webui_appimage_file, qrcode_mode, default_customization_file,
// global_allergens_info, deliveries_before_showing_questionnaire, price_ui_visibility, product_name_mode,
// webcam_enabled, ntp_enabled, bluered_manager_enabled, exit_menu_timer_timeout, tossani_filters_button_displayed
inline constexpr char General_Settings[] = "General_Settings";
// The key of General_Settings is plain id_settings, without the word general. In a join with
// another settings table it is therefore easy to read as belonging to the wrong side.
inline constexpr char id_settings[] = "id_settings";
inline constexpr char default_language[] = "default_language";
// Begins with the full text of default_language and adds a part with capitals. A prefix test would
// take it for the general default.
inline constexpr char default_language_Technical_UI[] = "default_language_Technical_UI";
inline constexpr char language_list[] = "language_list";
inline constexpr char show_time[] = "show_time";
inline constexpr char show_boiler_temperature[] = "show_boiler_temperature";
inline constexpr char use_rss_feed[] = "use_rss_feed";
// Feed and weather have parallel columns: fixed_1, fixed_2, user and index exist for both, which
// makes eight. The city column exists for weather only, so a loop over both subjects cannot assume
// a url_city_feed.
inline constexpr char url_fixed_1_feed[] = "url_fixed_1_feed";
inline constexpr char url_fixed_2_feed[] = "url_fixed_2_feed";
inline constexpr char url_user_feed[] = "url_user_feed";
inline constexpr char url_fixed_1_weather[] = "url_fixed_1_weather";
inline constexpr char url_fixed_2_weather[] = "url_fixed_2_weather";
inline constexpr char url_user_weather[] = "url_user_weather";
inline constexpr char url_index_feed[] = "url_index_feed";
inline constexpr char url_index_weather[] = "url_index_weather";
inline constexpr char url_city_weather[] = "url_city_weather";
inline constexpr char show_counters_power_on[] = "show_counters_power_on";
inline constexpr char show_beverages_price[] = "show_beverages_price";
// Also the ending of webui_customization_file and default_customization_file. A suffix match would
// return three columns of this same table.
inline constexpr char customization_file[] = "customization_file";
inline constexpr char weather_enabled[] = "weather_enabled";
inline constexpr char user_access_management_enabled[] = "user_access_management_enabled";
inline constexpr char gui_package[] = "gui_package";
inline constexpr char is_videos_visible[] = "is_videos_visible";
inline constexpr char is_news_visible[] = "is_news_visible";
inline constexpr char is_weather_visible[] = "is_weather_visible";
inline constexpr char is_options_visible[] = "is_options_visible";
// One of the camel case columns in a table that otherwise uses underscores; disabilityUIAllowed
// and disabilityUIIsDefault are others. Their exact capitals have to be kept.
inline constexpr char automaticSummerTime[] = "automaticSummerTime";
inline constexpr char is_fast_action_dialog_enabled[] = "is_fast_action_dialog_enabled";
inline constexpr char force_erogation_no_cup[] = "force_erogation_no_cup";
inline constexpr char buzzer_on_end_erogation[] = "buzzer_on_end_erogation";
inline constexpr char language_choice_available[] = "language_choice_available";
inline constexpr char self_service_mode[] = "self_service_mode";
inline constexpr char access_in_menu_with_logo[] = "access_in_menu_with_logo";
inline constexpr char user_ui_lock_enabled[] = "user_ui_lock_enabled";
inline constexpr char user_ui_lock_password[] = "user_ui_lock_password";
inline constexpr char user_ui_unlock_password[] = "user_ui_unlock_password";
// Separate from user_ui_lock_enabled, although the two texts share a long prefix. Setting one
// column does not by itself change the other.
inline constexpr char user_ui_locked[] = "user_ui_locked";
inline constexpr char is_webviews_enabled[] = "is_webviews_enabled";
inline constexpr char is_webviews_show_on_all_erogation[] = "is_webviews_show_on_all_erogation";
inline constexpr char is_webviews_screensaver_enabled[] = "is_webviews_screensaver_enabled";
// Uses webview in the singular, while the three columns before it use webviews. A search for
// is_webviews_ does not find it.
inline constexpr char is_webview_url_screensaver[] = "is_webview_url_screensaver";
inline constexpr char is_rssfeeds_show_on_all_erogation[] = "is_rssfeeds_show_on_all_erogation";
inline constexpr char show_nutritional_info[] = "show_nutritional_info";
inline constexpr char show_recipe_nutritional_info[] = "show_recipe_nutritional_info";
inline constexpr char show_tossani_footer_logo[] = "show_tossani_footer_logo";
// The key of Playlist is id_playlist, while this column and disabled_mode_playlist_id end in
// playlist_id. A statement that relates them to Playlist needs both spellings.
inline constexpr char homepage_playlist_id[] = "homepage_playlist_id";
inline constexpr char disabled_mode_playlist_id[] = "disabled_mode_playlist_id";
inline constexpr char disabilityUIAllowed[] = "disabilityUIAllowed";
inline constexpr char disabilityUIIsDefault[] = "disabilityUIIsDefault";
inline constexpr char webui_customization_file[] = "webui_customization_file";
inline constexpr char webui_appimage_file[] = "webui_appimage_file";
inline constexpr char qrcode_mode[] = "qrcode_mode";
inline constexpr char default_customization_file[] = "default_customization_file";
inline constexpr char global_allergens_info[] = "global_allergens_info";
inline constexpr char deliveries_before_showing_questionnaire[] = "deliveries_before_showing_questionnaire";
inline constexpr char price_ui_visibility[] = "price_ui_visibility";
inline constexpr char product_name_mode[] = "product_name_mode";
inline constexpr char webcam_enabled[] = "webcam_enabled";
inline constexpr char ntp_enabled[] = "ntp_enabled";
inline constexpr char bluered_manager_enabled[] = "bluered_manager_enabled";
// Carries no unit in its text, unlike columns such as auto_close_timeout_in_seconds in
// Dadd_Settings. The unit has to come from the code that uses the value.
inline constexpr char exit_menu_timer_timeout[] = "exit_menu_timer_timeout";
inline constexpr char tossani_filters_button_displayed[] = "tossani_filters_button_displayed";

// Serialized setting SlaveMachinesSettings: slave_machine, enabled, second_slave_machine, skip_customization,
// slave_machine_name, second_slave_machine_name
inline constexpr char SlaveMachinesSettings[] = "SlaveMachinesSettings";
// The first machine has no ordinal, while the second has the prefix second_, for both the machine
// and its name. A substring search for slave_machine matches all of these, and
// slave_machine_number of the snack object too.
inline constexpr char slave_machine[] = "slave_machine";
// Declared here and reused by Loyalty_Settings and CoffeeToGoSettings. It is one letter longer
// than enable, and since both are valid constants, choosing the wrong one compiles and then simply
// does not match the stored text.
inline constexpr char enabled[] = "enabled";
inline constexpr char second_slave_machine[] = "second_slave_machine";
inline constexpr char skip_customization[] = "skip_customization";
inline constexpr char slave_machine_name[] = "slave_machine_name";
inline constexpr char second_slave_machine_name[] = "second_slave_machine_name";

// Orbix_Settings: enable_orbix, remote_app_reboot_enabled, remote_machine_reboot_enabled, remote_reset_failures_enabled
inline constexpr char Orbix_Settings[] = "Orbix_Settings";
// The switch has its verb in front, as in enable_orbix, while the three remote_ columns end in
// _enabled.
inline constexpr char enable_orbix[] = "enable_orbix";
inline constexpr char remote_app_reboot_enabled[] = "remote_app_reboot_enabled";
inline constexpr char remote_machine_reboot_enabled[] = "remote_machine_reboot_enabled";
inline constexpr char remote_reset_failures_enabled[] = "remote_reset_failures_enabled";

// Operator_Info: id_operator_info, service_number, technician_name, show_number_on_blocking_failures,
// show_number_on_not_blocking_failures, show_number_on_all_blocking_failures, show_tech_name_on_blocking_failures,
// show_tech_name_on_not_blocking_failures, show_tech_name_on_all_blocking_failures
inline constexpr char Operator_Info[] = "Operator_Info";
inline constexpr char id_operator_info[] = "id_operator_info";
inline constexpr char service_number[] = "service_number";
inline constexpr char technician_name[] = "technician_name";
// Six columns form a grid of number or tech_name with blocking, not_blocking or all_blocking. The
// second item is shortened to tech_name here, although the column that holds the value is
// technician_name, so that part cannot be copied from the column name.
inline constexpr char show_number_on_blocking_failures[] = "show_number_on_blocking_failures";
inline constexpr char show_number_on_not_blocking_failures[] = "show_number_on_not_blocking_failures";
inline constexpr char show_number_on_all_blocking_failures[] = "show_number_on_all_blocking_failures";
inline constexpr char show_tech_name_on_blocking_failures[] = "show_tech_name_on_blocking_failures";
inline constexpr char show_tech_name_on_not_blocking_failures[] = "show_tech_name_on_not_blocking_failures";
inline constexpr char show_tech_name_on_all_blocking_failures[] = "show_tech_name_on_all_blocking_failures";

// Serialized setting operatorGlobalSettings: societyName, "societyNameOnBlockingFailures   ",
// societyNameOnNotBlockingFailures, societyNameOnAllBlockingFailures, societyAddress, "societyAddressOnBlockingFailures
// ", societyAddressOnNotBlockingFailures, societyAddressOnAllBlockingFailures
inline constexpr char operatorGlobalSettings[] = "operatorGlobalSettings";
// The society name and the society address each have one text member and three members for the
// kinds of failure, eight in all. These are members of a serialized setting and not columns of
// Operator_Info.
inline constexpr char societyName[] = "societyName";
// Stored with three trailing blanks.
inline constexpr char societyNameOnBlockingFailures[] = "societyNameOnBlockingFailures   ";
// All three societyNameOn keys are 32 characters long: this one and the All variant by their
// letters, and the plain Blocking one as 29 letters plus its three blanks. A length check cannot
// tell them apart, and trimming keys before the lookup would break the match for the padded one.
inline constexpr char societyNameOnNotBlockingFailures[] = "societyNameOnNotBlockingFailures";
inline constexpr char societyNameOnAllBlockingFailures[] = "societyNameOnAllBlockingFailures";
inline constexpr char societyAddress[] = "societyAddress";
// Stored with three trailing blanks.
inline constexpr char societyAddressOnBlockingFailures[] = "societyAddressOnBlockingFailures   ";
// The address keys line up in the same way at 35 characters, the plain Blocking one being 32
// letters plus three blanks. A C++ identifier cannot contain blanks, so turning the identifier
// into text with a macro would not yield the stored key either.
inline constexpr char societyAddressOnNotBlockingFailures[] = "societyAddressOnNotBlockingFailures";
inline constexpr char societyAddressOnAllBlockingFailures[] = "societyAddressOnAllBlockingFailures";

// Espresso_Settings: id_espresso_settings, calibration_Q6100_1, calibration_Q6100_2, calibration_grinder_1,
// calibration_grinder_2, has_auto_adj_grinder1, has_auto_adj_grinder2, infusion_time_grinder1, infusion_time_grinder2,
// infusion_dose_grinder1, infusion_dose_grinder2, infusion_powderdose_grinder1, infusion_powderdose_grinder2,
// infusion_current_grinder1, infusion_current_grinder2, grams_adj_grinder1, grams_adj_grinder2,
// erogation_count_adj_grinder1, erogation_count_adj_grinder2, tacho_movement, wait_cup_before_es_sel,
// empty_check_coffee, init_group_on_door_open, grinder_sensor, q6100_configuration_flags, position_for_grinder1,
// position_for_grinder2, pregrinding, brewer_init_on_boot, dose_variation, drop_coffee_on_brewer_rinse,
// espresso_brewer_type, grinder_sensor_advanced
inline constexpr char Espresso_Settings[] = "Espresso_Settings";
inline constexpr char id_espresso_settings[] = "id_espresso_settings";
// The number follows an underscore in the four calibration_ columns, but directly follows the word
// in columns such as infusion_time_grinder1. A helper that adds an index has to know which of the
// two forms applies.
inline constexpr char calibration_Q6100_1[] = "calibration_Q6100_1";
inline constexpr char calibration_Q6100_2[] = "calibration_Q6100_2";
inline constexpr char calibration_grinder_1[] = "calibration_grinder_1";
inline constexpr char calibration_grinder_2[] = "calibration_grinder_2";
inline constexpr char has_auto_adj_grinder1[] = "has_auto_adj_grinder1";
inline constexpr char has_auto_adj_grinder2[] = "has_auto_adj_grinder2";
// The infusion columns combine time, dose, powderdose or current with grinder1 or grinder2, which
// gives eight. The text infusion_time without a suffix is a different column, listed for
// Tea_Brewer_Preparation_Step.
inline constexpr char infusion_time_grinder1[] = "infusion_time_grinder1";
inline constexpr char infusion_time_grinder2[] = "infusion_time_grinder2";
inline constexpr char infusion_dose_grinder1[] = "infusion_dose_grinder1";
inline constexpr char infusion_dose_grinder2[] = "infusion_dose_grinder2";
inline constexpr char infusion_powderdose_grinder1[] = "infusion_powderdose_grinder1";
inline constexpr char infusion_powderdose_grinder2[] = "infusion_powderdose_grinder2";
inline constexpr char infusion_current_grinder1[] = "infusion_current_grinder1";
inline constexpr char infusion_current_grinder2[] = "infusion_current_grinder2";
// Here the quantity comes first and adj stands before the grinder, as in
// erogation_count_adj_grinder1. The on and off columns use the order has_auto_adj_grinder1
// instead.
inline constexpr char grams_adj_grinder1[] = "grams_adj_grinder1";
inline constexpr char grams_adj_grinder2[] = "grams_adj_grinder2";
inline constexpr char erogation_count_adj_grinder1[] = "erogation_count_adj_grinder1";
inline constexpr char erogation_count_adj_grinder2[] = "erogation_count_adj_grinder2";
inline constexpr char tacho_movement[] = "tacho_movement";
inline constexpr char wait_cup_before_es_sel[] = "wait_cup_before_es_sel";
inline constexpr char empty_check_coffee[] = "empty_check_coffee";
inline constexpr char init_group_on_door_open[] = "init_group_on_door_open";
// This text is also the start of grinder_sensor_advanced in the same table, so only a comparison
// of the whole name is reliable.
inline constexpr char grinder_sensor[] = "grinder_sensor";
inline constexpr char q6100_configuration_flags[] = "q6100_configuration_flags";
inline constexpr char position_for_grinder1[] = "position_for_grinder1";
inline constexpr char position_for_grinder2[] = "position_for_grinder2";
inline constexpr char pregrinding[] = "pregrinding";
inline constexpr char brewer_init_on_boot[] = "brewer_init_on_boot";
inline constexpr char dose_variation[] = "dose_variation";
inline constexpr char drop_coffee_on_brewer_rinse[] = "drop_coffee_on_brewer_rinse";
inline constexpr char espresso_brewer_type[] = "espresso_brewer_type";
inline constexpr char grinder_sensor_advanced[] = "grinder_sensor_advanced";

// Energy_Saving_Settings: id_energy_saving_settings, enable, wake_up_time, wake_up_time_from_soft,
// boiler_temperature_soft_mode, boiler_temperature_soft_mode_instant, boiler_temperature_soft_mode_steam,
// time_to_soft_mode, light_enable_soft_mode, boiler_temperature_deep_mode, boiler_temperature_deep_mode_instant,
// boiler_temperature_deep_mode_steam, light_enable_deep_mode, limit_of_selections_self_learning_mode,
// light_enable_off_mode, wake_up_time_from_deep, display_contrast_value_soft, display_contrast_value_deep,
// display_contrast_value_off, wake_up_time_from_off, Switch_off_the_boiler, Switch_off_the_fan
inline constexpr char Energy_Saving_Settings[] = "Energy_Saving_Settings";
inline constexpr char id_energy_saving_settings[] = "id_energy_saving_settings";
// Spelled without a final d and shared with Warning_Cleaning and InactivitySettings.
// CoffeeToGoSettings, SlaveMachinesSettings and Loyalty_Settings use enabled instead, so code that
// handles several settings cannot use one constant for all of them.
inline constexpr char enable[] = "enable";
// The start of wake_up_time_from_soft, wake_up_time_from_deep and wake_up_time_from_off, and a
// column in its own right. A prefix test would return four columns.
inline constexpr char wake_up_time[] = "wake_up_time";
inline constexpr char wake_up_time_from_soft[] = "wake_up_time_from_soft";
// Soft and deep mode each have a plain boiler temperature, one ending in _instant and one ending
// in _steam, six columns in all. No such column is declared for off mode, so a loop over the three
// modes has to leave it out here.
inline constexpr char boiler_temperature_soft_mode[] = "boiler_temperature_soft_mode";
inline constexpr char boiler_temperature_soft_mode_instant[] = "boiler_temperature_soft_mode_instant";
inline constexpr char boiler_temperature_soft_mode_steam[] = "boiler_temperature_soft_mode_steam";
inline constexpr char time_to_soft_mode[] = "time_to_soft_mode";
// The light columns exist for soft, deep and off mode, and each ends in _mode.
inline constexpr char light_enable_soft_mode[] = "light_enable_soft_mode";
inline constexpr char boiler_temperature_deep_mode[] = "boiler_temperature_deep_mode";
inline constexpr char boiler_temperature_deep_mode_instant[] = "boiler_temperature_deep_mode_instant";
inline constexpr char boiler_temperature_deep_mode_steam[] = "boiler_temperature_deep_mode_steam";
inline constexpr char light_enable_deep_mode[] = "light_enable_deep_mode";
inline constexpr char limit_of_selections_self_learning_mode[] = "limit_of_selections_self_learning_mode";
inline constexpr char light_enable_off_mode[] = "light_enable_off_mode";
inline constexpr char wake_up_time_from_deep[] = "wake_up_time_from_deep";
// The contrast columns end in the bare word soft, deep or off, without the _mode that the light
// and boiler columns add. The mode part therefore has to be built differently for each set.
inline constexpr char display_contrast_value_soft[] = "display_contrast_value_soft";
inline constexpr char display_contrast_value_deep[] = "display_contrast_value_deep";
inline constexpr char display_contrast_value_off[] = "display_contrast_value_off";
inline constexpr char wake_up_time_from_off[] = "wake_up_time_from_off";
// This column and Switch_off_the_fan begin with a capital, unlike the rest of the table. SQL
// ignores case in unquoted identifiers, but a comparison in C++ does not.
inline constexpr char Switch_off_the_boiler[] = "Switch_off_the_boiler";
inline constexpr char Switch_off_the_fan[] = "Switch_off_the_fan";

// Energy_Saving_State: id_time_energy, time, day, energy_mode
inline constexpr char Energy_Saving_State[] = "Energy_Saving_State";
inline constexpr char id_time_energy[] = "id_time_energy";
// Also listed for Payment_Saving_State, Playlist_Media and InactivitySettings. With a
// using-directive for configdb, a bare time can clash with the C library function of the same
// name, so keep the qualification in files that include the time header.
inline constexpr char time[] = "time";
// Singular here and in Payment_Saving_State, while Time_Cleaning has days. The two differ by one
// letter and both compile. DAY and TIME are also SQL keywords, which some engines want quoted when
// they serve as column names.
inline constexpr char day[] = "day";
// Payment_Saving_State has the same layout of key, time and day, but calls its last column mode.
// Code shared by the two tables needs that name as a parameter.
inline constexpr char energy_mode[] = "energy_mode";

// Cleaning_Settings: id_cleaning_settings, enable_automatic_cleaning
inline constexpr char Cleaning_Settings[] = "Cleaning_Settings";
inline constexpr char id_cleaning_settings[] = "id_cleaning_settings";
inline constexpr char enable_automatic_cleaning[] = "enable_automatic_cleaning";

// Time_Cleaning: id_time_cleaning, start, days, cleaning_mode, enabled_mixers
inline constexpr char Time_Cleaning[] = "Time_Cleaning";
inline constexpr char id_time_cleaning[] = "id_time_cleaning";
// Reused by Connectivity_File_Download, where it stands next to end. Time_Cleaning lists no end.
inline constexpr char start[] = "start";
inline constexpr char days[] = "days";
inline constexpr char cleaning_mode[] = "cleaning_mode";
inline constexpr char enabled_mixers[] = "enabled_mixers";

// Warning_Cleaning: id_warning, enable, delta_time, delta_cup, machine_block, module_cleaning
inline constexpr char Warning_Cleaning[] = "Warning_Cleaning";
inline constexpr char id_warning[] = "id_warning";
inline constexpr char delta_time[] = "delta_time";
// Separate from delta_time, so a warning row has room for both a time and a cup value at once. How
// they combine is not expressed by the names.
inline constexpr char delta_cup[] = "delta_cup";
inline constexpr char machine_block[] = "machine_block";
// Contains the word module, but the plain module constant belongs to InactivitySettings and
// CleaningDoseSettings. The two are not interchangeable.
inline constexpr char module_cleaning[] = "module_cleaning";

// Payment_Settings: id_payment_settings, immediateChange, decimalPoint, reservationTime, multivend, obligationToBuy,
// currency, maximumCredit, maximumCashCredit, maximumCashlessCredit, overpayReset, overpayTimeout,
// exactChangeAlgorithm, maximumChange, alternativePayout, coinTubeLevelA, coinTubeLevelB, coinTubeLevelC,
// coinTubeLevelD, coinTubeLevelE, coinTubeLevelF, cashlessPrivate, cashlessSaleManagement, cashlessSale,
// cashlessRevalue, cashlessFirstPriceListId, cashlessNumOfRows, cashlessMinMsgDelay, cashlessSecondDevice,
// cashlessAcceptUndefCredit, validatorEnabled, ProtocolSelection, billRevalueOnly, billEscrowPosition, executiveType,
// executiveAlignmentType, freevend_code_enabled, freevend_single_code, freevend_code, always_idle_cashless1,
// always_idle_cashless2, fake_always_idle_cashless1, fake_always_idle_cashless2,
// close_session_on_vend_denied_cashless1, close_session_on_vend_denied_cashless2, remote_sel_cashless1,
// remote_sel_cashless2, own_cup_discount, own_cup_line_discount, always_send_mdb_cashsale, audit_device_enabled,
// receipt_qrcode_enabled, receipt_qrcode_wait_time, receipt_qrcode_show_time, cashless_default_price_list,
// cashless2_default_price_list, cashless_update_price_list
inline constexpr char Payment_Settings[] = "Payment_Settings";
inline constexpr char id_payment_settings[] = "id_payment_settings";
// Payment_Settings mixes two styles. The columns from here to executiveAlignmentType are mostly
// camel case, while those from freevend_code_enabled to the end use underscores, so the style has
// to be checked for each column.
inline constexpr char immediateChange[] = "immediateChange";
inline constexpr char decimalPoint[] = "decimalPoint";
inline constexpr char reservationTime[] = "reservationTime";
inline constexpr char multivend[] = "multivend";
inline constexpr char obligationToBuy[] = "obligationToBuy";
inline constexpr char currency[] = "currency";
// Three limits stand side by side: an overall one, one for cash and one for cashless. The extra
// word sits in the middle, so maximumCredit is not a prefix of the other two.
inline constexpr char maximumCredit[] = "maximumCredit";
inline constexpr char maximumCashCredit[] = "maximumCashCredit";
inline constexpr char maximumCashlessCredit[] = "maximumCashlessCredit";
inline constexpr char overpayReset[] = "overpayReset";
inline constexpr char overpayTimeout[] = "overpayTimeout";
inline constexpr char exactChangeAlgorithm[] = "exactChangeAlgorithm";
inline constexpr char maximumChange[] = "maximumChange";
inline constexpr char alternativePayout[] = "alternativePayout";
// The six tube columns differ only in their last letter, A to F. An index from 0 to 5 maps to it
// by adding the index to the letter A, so index 2 gives coinTubeLevelC; an index of 6 would leave
// the declared range.
inline constexpr char coinTubeLevelA[] = "coinTubeLevelA";
inline constexpr char coinTubeLevelB[] = "coinTubeLevelB";
inline constexpr char coinTubeLevelC[] = "coinTubeLevelC";
inline constexpr char coinTubeLevelD[] = "coinTubeLevelD";
inline constexpr char coinTubeLevelE[] = "coinTubeLevelE";
inline constexpr char coinTubeLevelF[] = "coinTubeLevelF";
inline constexpr char cashlessPrivate[] = "cashlessPrivate";
inline constexpr char cashlessSaleManagement[] = "cashlessSaleManagement";
inline constexpr char cashlessSale[] = "cashlessSale";
inline constexpr char cashlessRevalue[] = "cashlessRevalue";
inline constexpr char cashlessFirstPriceListId[] = "cashlessFirstPriceListId";
inline constexpr char cashlessNumOfRows[] = "cashlessNumOfRows";
inline constexpr char cashlessMinMsgDelay[] = "cashlessMinMsgDelay";
// This column belongs to the camel case part of the table, while settings for single devices
// appear further down with the digits 1 and 2, as in always_idle_cashless1.
inline constexpr char cashlessSecondDevice[] = "cashlessSecondDevice";
inline constexpr char cashlessAcceptUndefCredit[] = "cashlessAcceptUndefCredit";
inline constexpr char validatorEnabled[] = "validatorEnabled";
// Starts with a capital, in contrast to its camel case neighbours. Lowering the first letter to
// match them would change the text that a case-sensitive lookup compares.
inline constexpr char ProtocolSelection[] = "ProtocolSelection";
inline constexpr char billRevalueOnly[] = "billRevalueOnly";
inline constexpr char billEscrowPosition[] = "billEscrowPosition";
inline constexpr char executiveType[] = "executiveType";
inline constexpr char executiveAlignmentType[] = "executiveAlignmentType";
inline constexpr char freevend_code_enabled[] = "freevend_code_enabled";
// The word single stands in the middle, so this is not a variant formed by suffix from
// freevend_code. The switch freevend_code_enabled, in contrast, does begin with that whole text.
inline constexpr char freevend_single_code[] = "freevend_single_code";
inline constexpr char freevend_code[] = "freevend_code";
inline constexpr char always_idle_cashless1[] = "always_idle_cashless1";
inline constexpr char always_idle_cashless2[] = "always_idle_cashless2";
// Contains the entire text of always_idle_cashless1 after its prefix. A substring search for the
// plain column also returns the fake one, for both devices.
inline constexpr char fake_always_idle_cashless1[] = "fake_always_idle_cashless1";
inline constexpr char fake_always_idle_cashless2[] = "fake_always_idle_cashless2";
inline constexpr char close_session_on_vend_denied_cashless1[] = "close_session_on_vend_denied_cashless1";
inline constexpr char close_session_on_vend_denied_cashless2[] = "close_session_on_vend_denied_cashless2";
inline constexpr char remote_sel_cashless1[] = "remote_sel_cashless1";
inline constexpr char remote_sel_cashless2[] = "remote_sel_cashless2";
inline constexpr char own_cup_discount[] = "own_cup_discount";
inline constexpr char own_cup_line_discount[] = "own_cup_line_discount";
inline constexpr char always_send_mdb_cashsale[] = "always_send_mdb_cashsale";
inline constexpr char audit_device_enabled[] = "audit_device_enabled";
inline constexpr char receipt_qrcode_enabled[] = "receipt_qrcode_enabled";
inline constexpr char receipt_qrcode_wait_time[] = "receipt_qrcode_wait_time";
inline constexpr char receipt_qrcode_show_time[] = "receipt_qrcode_show_time";
// The first device has no digit here, while the second is written cashless2. Elsewhere in this
// table the first device is cashless1, at the end of the text. No cashless2 counterpart is
// declared for cashless_update_price_list.
inline constexpr char cashless_default_price_list[] = "cashless_default_price_list";
inline constexpr char cashless2_default_price_list[] = "cashless2_default_price_list";
inline constexpr char cashless_update_price_list[] = "cashless_update_price_list";

// Payment_Saving_State: id_payment_time_band, time, day, mode
inline constexpr char Payment_Saving_State[] = "Payment_Saving_State";
// The key text names a payment time band and not the table, which is Payment_Saving_State.
// Deriving it from the table name would give a column that is not declared.
inline constexpr char id_payment_time_band[] = "id_payment_time_band";
// A very general word that is used by one table here. Cleaning_mode, energy_mode and qrcode_mode
// contain it but are separate texts.
inline constexpr char mode[] = "mode";

// Payment_Cash_Settings: id_payment_cash_settings, tokenId, tokenType, tokenValue, tokenAccepted, tokenReturned,
// tokenLevel, tokenExactChange, tavloEnabled
inline constexpr char Payment_Cash_Settings[] = "Payment_Cash_Settings";
inline constexpr char id_payment_cash_settings[] = "id_payment_cash_settings";
// The token columns are camel case throughout, while the key of the same table,
// id_payment_cash_settings, uses underscores.
inline constexpr char tokenId[] = "tokenId";
inline constexpr char tokenType[] = "tokenType";
inline constexpr char tokenValue[] = "tokenValue";
inline constexpr char tokenAccepted[] = "tokenAccepted";
inline constexpr char tokenReturned[] = "tokenReturned";
inline constexpr char tokenLevel[] = "tokenLevel";
inline constexpr char tokenExactChange[] = "tokenExactChange";
inline constexpr char tavloEnabled[] = "tavloEnabled";

// Technical_Menu_Favorite: action
inline constexpr char Technical_Menu_Favorite[] = "Technical_Menu_Favorite";
// Shared by Technical_Menu_Favorite and User_Access. The adjustment tables have action_type, which
// is a different column.
inline constexpr char action[] = "action";

// User_Access: users, action
inline constexpr char User_Access[] = "User_Access";
// Plural, and held in User_Access. The table Users_Settings has its own key, id_user, and neither
// text leads to the other.
inline constexpr char users[] = "users";

// Configuration: id_configuration, label, description, categories_displayed
inline constexpr char Configuration[] = "Configuration";
// The two Multicup tables use configuration_id instead, with the words reversed. A statement that
// relates them to Configuration needs one constant for each side.
inline constexpr char id_configuration[] = "id_configuration";
// Ends with the text of the displayed column of Product_Filter, but is listed for Configuration. A
// search by suffix would confuse them.
inline constexpr char categories_displayed[] = "categories_displayed";

// Feed: id_feed, fixed_string
inline constexpr char Feed[] = "Feed";
inline constexpr char id_feed[] = "id_feed";
inline constexpr char fixed_string[] = "fixed_string";

// Configuration_link_Beverage_link_Recipe: id_recipes_list, item_number, pa6_custom_product_id
inline constexpr char Configuration_link_Beverage_link_Recipe[] = "Configuration_link_Beverage_link_Recipe";
// The plural form with _list differs from id_recipe, so a statement that involves both tables
// needs both constants and cannot join on one common name.
inline constexpr char id_recipes_list[] = "id_recipes_list";
inline constexpr char item_number[] = "item_number";
inline constexpr char pa6_custom_product_id[] = "pa6_custom_product_id";

// Configuration_link_Beverage_link_Upselling: id_upselling_list, pos_upselling_list
inline constexpr char Configuration_link_Beverage_link_Upselling[] = "Configuration_link_Beverage_link_Upselling";
// QuickSelection_ProductCustomization has upselling_id and upselling_pos for similar words. Here
// the short word comes first and _list is added, in id_upselling_list and pos_upselling_list.
inline constexpr char id_upselling_list[] = "id_upselling_list";
inline constexpr char pos_upselling_list[] = "pos_upselling_list";

// ConfigurationGroup_Infos: label, description, ZTSignature, last_config_id, model_name, connectivity_id
inline constexpr char ConfigurationGroup_Infos[] = "ConfigurationGroup_Infos";
inline constexpr char ZTSignature[] = "ZTSignature";
// Uses the short form config, while the key of the Configuration table is id_configuration.
inline constexpr char last_config_id[] = "last_config_id";
inline constexpr char model_name[] = "model_name";
inline constexpr char connectivity_id[] = "connectivity_id";

// Serialized setting ConfigurationGroup: modelSubtype
inline constexpr char ConfigurationGroup[] = "ConfigurationGroup";
// Belongs to the serialized setting ConfigurationGroup, whose name is also the start of the table
// name ConfigurationGroup_Infos. The two are separate stores, and model_name is found only in the
// table.
inline constexpr char modelSubtype[] = "modelSubtype";

// Customization: id_customization, label, needAdjustment, value_type, parameter, default_value, hundred_percent_index,
// step_count, cost_variation, is_horizontal, icon_type, line_cost_variation, syrupDose, slider_type,
// alternative_column, uuid
inline constexpr char Customization[] = "Customization";
inline constexpr char id_customization[] = "id_customization";
// Customization has this column and syrupDose in camel case, while its other columns use
// underscores.
inline constexpr char needAdjustment[] = "needAdjustment";
inline constexpr char value_type[] = "value_type";
inline constexpr char parameter[] = "parameter";
inline constexpr char default_value[] = "default_value";
inline constexpr char hundred_percent_index[] = "hundred_percent_index";
// QuickSelection_ProductCustomization has steps_count, with an extra s. Both constants exist, so
// the compiler does not catch a swap.
inline constexpr char step_count[] = "step_count";
// Also the ending of line_cost_variation in the same table. Reading a row by full column name
// keeps the two amounts apart.
inline constexpr char cost_variation[] = "cost_variation";
inline constexpr char is_horizontal[] = "is_horizontal";
inline constexpr char icon_type[] = "icon_type";
inline constexpr char line_cost_variation[] = "line_cost_variation";
inline constexpr char syrupDose[] = "syrupDose";
inline constexpr char slider_type[] = "slider_type";
inline constexpr char alternative_column[] = "alternative_column";

// ScreenSaver: id_ScreenSaver, enableScreenSaver, timeScreenSaver
inline constexpr char ScreenSaver[] = "ScreenSaver";
// The capitals of ScreenSaver are kept inside each column of this table, including the key, which
// makes id_ScreenSaver differ from the all lower-case keys of most tables.
inline constexpr char id_ScreenSaver[] = "id_ScreenSaver";
inline constexpr char enableScreenSaver[] = "enableScreenSaver";
inline constexpr char timeScreenSaver[] = "timeScreenSaver";

// Customization_Adjustment / Preparation_Step_Adjustment / Water_Dosage_Adjustment / Powder_Dosage_Adjustment /
// Total_Quantity_Adjustment: id_customization_adjustment, preparation_step_type, water_delta_min, water_delta_max,
// ingredient_type, powder_delta_min, powder_delta_max, action_type, add_position, quantity_variation, extreme, uuid
inline constexpr char Customization_Adjustment[] = "Customization_Adjustment";
inline constexpr char Preparation_Step_Adjustment[] = "Preparation_Step_Adjustment";
inline constexpr char Water_Dosage_Adjustment[] = "Water_Dosage_Adjustment";
inline constexpr char Powder_Dosage_Adjustment[] = "Powder_Dosage_Adjustment";
inline constexpr char Total_Quantity_Adjustment[] = "Total_Quantity_Adjustment";
// Five adjustment tables are listed with this one set of columns. The constants do not say which
// of the five a column belongs to, so the table has to be chosen by the caller.
inline constexpr char id_customization_adjustment[] = "id_customization_adjustment";
inline constexpr char preparation_step_type[] = "preparation_step_type";
// Water and powder each have a minimum and a maximum delta. This header does not tie them
// together, so keeping the minimum at or below the maximum is up to the code that writes the row.
inline constexpr char water_delta_min[] = "water_delta_min";
inline constexpr char water_delta_max[] = "water_delta_max";
// Contains the word ingredient, but it is a column of the adjustment tables and is not listed for
// Ingredient itself. The same holds for preparation_step_type and Preparation_Step.
inline constexpr char ingredient_type[] = "ingredient_type";
inline constexpr char powder_delta_min[] = "powder_delta_min";
inline constexpr char powder_delta_max[] = "powder_delta_max";
inline constexpr char action_type[] = "action_type";
inline constexpr char add_position[] = "add_position";
inline constexpr char quantity_variation[] = "quantity_variation";
inline constexpr char extreme[] = "extreme";

// Customization_link_Recipe: (no columns of its own)
inline constexpr char Customization_link_Recipe[] = "Customization_link_Recipe";

// Lights: id_lights_settings, coffee_canister_light_state, door_light_state, cup_light_state,
// cup_light_on_delay_after_dispensing, door_light_state_in_out_of_service, uvc_light_state
inline constexpr char Lights[] = "Lights";
// The key includes the word settings although the table is just Lights, so id_lights would not
// match.
inline constexpr char id_lights_settings[] = "id_lights_settings";
inline constexpr char coffee_canister_light_state[] = "coffee_canister_light_state";
// Also the start of door_light_state_in_out_of_service, which is a column of its own. The cup and
// canister lights have no such second state column.
inline constexpr char door_light_state[] = "door_light_state";
inline constexpr char cup_light_state[] = "cup_light_state";
// By its text this is a delay and not a state, unlike the other cup light column. Code that treats
// each light column as an on or off value has to leave it out.
inline constexpr char cup_light_on_delay_after_dispensing[] = "cup_light_on_delay_after_dispensing";
inline constexpr char door_light_state_in_out_of_service[] = "door_light_state_in_out_of_service";
inline constexpr char uvc_light_state[] = "uvc_light_state";

// Users_Settings: id_user, user_label, user_password
inline constexpr char Users_Settings[] = "Users_Settings";
inline constexpr char id_user[] = "id_user";
inline constexpr char user_label[] = "user_label";
inline constexpr char user_password[] = "user_password";

// Canister_Product: data, type, name, brand, ingredients, allergenics, canister_product, name, type, ingredients,
// allergenics, nutritional_id, nutritional_value, nutritional_information
inline constexpr char Canister_Product[] = "Canister_Product";
// Canister has brand_img and brand_source, which begin with the same word. The bare text belongs
// to Canister_Product.
inline constexpr char brand[] = "brand";
// In the list for this table the word stands between two runs of names, and name, type,
// ingredients and allergenics occur on both sides of it. The same constants therefore address two
// places, and the reader has to know which level it is working on.
inline constexpr char canister_product[] = "canister_product";

// Nutritional_information: id_nutritional, name, unit, display_index, editable
inline constexpr char Nutritional_information[] = "Nutritional_information";
inline constexpr char id_nutritional[] = "id_nutritional";
// Reused by Cup_Type_Settings, so the text does not point to a nutritional value by itself.
inline constexpr char unit[] = "unit";
// SQL returns rows in no guaranteed order without an ORDER BY clause. Code that wants rows
// arranged by this index has to sort on it explicitly.
inline constexpr char display_index[] = "display_index";
inline constexpr char editable[] = "editable";

// Canister_Product_link_Nutritional: value
inline constexpr char Canister_Product_link_Nutritional[] = "Canister_Product_link_Nutritional";
// A general word, listed as the one column of this link table. VALUE is a reserved word in
// standard SQL, and whether it needs quoting depends on the engine.
inline constexpr char value[] = "value";

// Typed_Strings: id_typed_strings, typed_strings
inline constexpr char Typed_Strings[] = "Typed_Strings";
inline constexpr char id_typed_strings[] = "id_typed_strings";
// Equal to the table name Typed_Strings apart from case. SQL treats unquoted identifiers without
// regard to case, so qualifying the column keeps a statement readable.
inline constexpr char typed_strings[] = "typed_strings";

// Typed_Strings_Translations: typed_strings_translation, string_type, language_id
inline constexpr char Typed_Strings_Translations[] = "Typed_Strings_Translations";
// Singular, while the table Typed_Strings_Translations is plural. Lowering the case of the table
// name is not enough to get this column.
inline constexpr char typed_strings_translation[] = "typed_strings_translation";
inline constexpr char string_type[] = "string_type";
inline constexpr char language_id[] = "language_id";

// Tea_Brewer_Settings: tea_brewer_settings_id, opening_speed, closing_speed, closing_dispensing_speed,
// k_drink_speed_loss, k_grams_speed_loss, low_pass_filter_tau, piston_time, current_threshold_opening_end,
// current_threshold_closing_end, current_threshold_opening, current_threshold_closing, powder_threshold_grams,
// water_loss_in_cake, scraper_delay, splash_pause, empty_speed, second_scraper_enable, anti_splash_enable,
// auto_adjust_enable, write_warnings_enable, sustain_opening_enable, tea_brewer_rest_position
inline constexpr char Tea_Brewer_Settings[] = "Tea_Brewer_Settings";
// The key has id at the end, as in stats_audit_settings_id, instant_settings_id and
// product_category_id. Many other tables put it in front, so the position cannot be assumed.
inline constexpr char tea_brewer_settings_id[] = "tea_brewer_settings_id";
inline constexpr char opening_speed[] = "opening_speed";
inline constexpr char closing_speed[] = "closing_speed";
// Not a variant of closing_speed by suffix: the extra word is in the middle, and the two are
// stored independently.
inline constexpr char closing_dispensing_speed[] = "closing_dispensing_speed";
inline constexpr char k_drink_speed_loss[] = "k_drink_speed_loss";
inline constexpr char k_grams_speed_loss[] = "k_grams_speed_loss";
inline constexpr char low_pass_filter_tau[] = "low_pass_filter_tau";
inline constexpr char piston_time[] = "piston_time";
inline constexpr char current_threshold_opening_end[] = "current_threshold_opening_end";
inline constexpr char current_threshold_closing_end[] = "current_threshold_closing_end";
// The current thresholds exist for opening and closing, each in a plain form and one ending in
// _end, four in all. The plain text is a prefix of the longer one, so match the complete name.
inline constexpr char current_threshold_opening[] = "current_threshold_opening";
inline constexpr char current_threshold_closing[] = "current_threshold_closing";
inline constexpr char powder_threshold_grams[] = "powder_threshold_grams";
inline constexpr char water_loss_in_cake[] = "water_loss_in_cake";
inline constexpr char scraper_delay[] = "scraper_delay";
inline constexpr char splash_pause[] = "splash_pause";
inline constexpr char empty_speed[] = "empty_speed";
// The switches of this table end in _enable, and there are five of them in a row from here. None
// takes the final d that the steam and air switches of MilkSteam_Preparation_Step have.
inline constexpr char second_scraper_enable[] = "second_scraper_enable";
inline constexpr char anti_splash_enable[] = "anti_splash_enable";
inline constexpr char auto_adjust_enable[] = "auto_adjust_enable";
inline constexpr char write_warnings_enable[] = "write_warnings_enable";
inline constexpr char sustain_opening_enable[] = "sustain_opening_enable";
inline constexpr char tea_brewer_rest_position[] = "tea_brewer_rest_position";

// Tea_Brewer_Preparation_Step: infusion_time
inline constexpr char Tea_Brewer_Preparation_Step[] = "Tea_Brewer_Preparation_Step";
// The start of infusion_time_grinder1 and infusion_time_grinder2 as well, which belong to
// Espresso_Settings and not to a preparation step.
inline constexpr char infusion_time[] = "infusion_time";

// MilkSteam_Preparation_Step: trigger_time, steam_enabled, steam_delay, steam_queue, air_enabled, air_delay, air_queue,
// time_start_cleaning, cleaning_time, time_to_empty_boiler
inline constexpr char MilkSteam_Preparation_Step[] = "MilkSteam_Preparation_Step";
inline constexpr char trigger_time[] = "trigger_time";
// Steam and air have the same three columns each: enabled, delay and queue. Replacing the first
// word is enough to get from one set to the other, for example from steam_queue to air_queue.
inline constexpr char steam_enabled[] = "steam_enabled";
inline constexpr char steam_delay[] = "steam_delay";
inline constexpr char steam_queue[] = "steam_queue";
inline constexpr char air_enabled[] = "air_enabled";
inline constexpr char air_delay[] = "air_delay";
inline constexpr char air_queue[] = "air_queue";
// Separate from cleaning_time, which comes next. By its text one marks when cleaning starts and
// the other gives a time for the cleaning itself, so they must not be swapped.
inline constexpr char time_start_cleaning[] = "time_start_cleaning";
inline constexpr char cleaning_time[] = "cleaning_time";
inline constexpr char time_to_empty_boiler[] = "time_to_empty_boiler";

// Stats_Audit_Settings: stats_audit_settings_id, slave_protocol, evadts_mode, baudrate, passcode, secucode,
// use_select_flag, limit_block_size, synchronize_date, extend_ack_timeout, master_protocol, master_evadts_mode,
// master_baudrate, master_passcode, master_secucode, master_use_select_flag
inline constexpr char Stats_Audit_Settings[] = "Stats_Audit_Settings";
inline constexpr char stats_audit_settings_id[] = "stats_audit_settings_id";
// The slave side has the prefix on this column only; its other columns are plain, as in
// evadts_mode and baudrate. The master side has the prefix on each of its columns, so replacing
// slave_ by master_ works for the protocol alone.
inline constexpr char slave_protocol[] = "slave_protocol";
inline constexpr char evadts_mode[] = "evadts_mode";
inline constexpr char baudrate[] = "baudrate";
inline constexpr char passcode[] = "passcode";
inline constexpr char secucode[] = "secucode";
inline constexpr char use_select_flag[] = "use_select_flag";
// This column, synchronize_date and extend_ack_timeout have no master_ counterpart, so code that
// handles both sides in one loop must leave them out for the master.
inline constexpr char limit_block_size[] = "limit_block_size";
inline constexpr char synchronize_date[] = "synchronize_date";
inline constexpr char extend_ack_timeout[] = "extend_ack_timeout";
inline constexpr char master_protocol[] = "master_protocol";
inline constexpr char master_evadts_mode[] = "master_evadts_mode";
inline constexpr char master_baudrate[] = "master_baudrate";
inline constexpr char master_passcode[] = "master_passcode";
inline constexpr char master_secucode[] = "master_secucode";
inline constexpr char master_use_select_flag[] = "master_use_select_flag";

// Playlist_Media: id_playlist_media, type, time, source, order_media, uuid
inline constexpr char Playlist_Media[] = "Playlist_Media";
inline constexpr char id_playlist_media[] = "id_playlist_media";
// Rows read without ORDER BY may come in any order. A reader that depends on the sequence stored
// here has to sort by this column.
inline constexpr char order_media[] = "order_media";

// Playlist: id_playlist, name, random, data, type, active, type_flag, management_option, uuid
inline constexpr char Playlist[] = "Playlist";
inline constexpr char id_playlist[] = "id_playlist";
// POSIX systems declare a function with this name in the global namespace. A using-directive for
// configdb makes a bare random ambiguous there, so keep the qualified form.
inline constexpr char random[] = "random";
inline constexpr char active[] = "active";
// Playlist has both type and type_flag. They are separate columns, and the first is a prefix of
// the second.
inline constexpr char type_flag[] = "type_flag";
inline constexpr char management_option[] = "management_option";

// Cup_Type: id_cup_type, name, quantity, icon_source
inline constexpr char Cup_Type[] = "Cup_Type";
// The cup type is keyed by id_cup_type here, while the separate Multicup_Cup_Type table has a
// plain id. The key of Cup_Type_Settings, id_cup_type_settings, begins with this text.
inline constexpr char id_cup_type[] = "id_cup_type";
inline constexpr char quantity[] = "quantity";
inline constexpr char icon_source[] = "icon_source";

// Cup_Type_Settings: id_cup_type_settings, show_name, show_icon, show_in_customization_screen, unit
inline constexpr char Cup_Type_Settings[] = "Cup_Type_Settings";
inline constexpr char id_cup_type_settings[] = "id_cup_type_settings";
inline constexpr char show_name[] = "show_name";
inline constexpr char show_icon[] = "show_icon";
inline constexpr char show_in_customization_screen[] = "show_in_customization_screen";

// instant_settings: instant_settings_id, boiler_instant_temperature, boiler_instant_delta_t,
// delivery_low_limit_temperature, time_for_delta_circ, circulation_time, recirculation_speed,
// time_for_minor_water_leakage, time_for_serious_water_leakage, extra_recirculation_time,
// thresold_instant_Tlow_failure_solved
inline constexpr char instant_settings[] = "instant_settings";
// The table instant_settings is the one database table here whose name starts with a small letter.
// The key follows it exactly, with _id added.
inline constexpr char instant_settings_id[] = "instant_settings_id";
// The word instant stands in the middle here, but at the end in the energy saving columns such as
// boiler_temperature_soft_mode_instant.
inline constexpr char boiler_instant_temperature[] = "boiler_instant_temperature";
inline constexpr char boiler_instant_delta_t[] = "boiler_instant_delta_t";
inline constexpr char delivery_low_limit_temperature[] = "delivery_low_limit_temperature";
inline constexpr char time_for_delta_circ[] = "time_for_delta_circ";
inline constexpr char circulation_time[] = "circulation_time";
inline constexpr char recirculation_speed[] = "recirculation_speed";
// There are two separate times for minor and serious leakage. This header does not state which
// must be longer, so any such order is for the code that sets them to keep.
inline constexpr char time_for_minor_water_leakage[] = "time_for_minor_water_leakage";
inline constexpr char time_for_serious_water_leakage[] = "time_for_serious_water_leakage";
inline constexpr char extra_recirculation_time[] = "extra_recirculation_time";
inline constexpr char thresold_instant_Tlow_failure_solved[] = "thresold_instant_Tlow_failure_solved";

// Product_Category: product_category_id, title, description, icon, image, logo, image_hash, banner_type,
// banner_redirect_id, uuid
inline constexpr char Product_Category[] = "Product_Category";
inline constexpr char product_category_id[] = "product_category_id";
// Also listed for UserManual_QRCodes, a table that needs no column constants of its own because
// title and data are both declared earlier.
inline constexpr char title[] = "title";
inline constexpr char icon[] = "icon";
inline constexpr char logo[] = "logo";
// Belongs with image in the same table. This table also has icon and logo, for which no hash
// column is declared.
inline constexpr char image_hash[] = "image_hash";
inline constexpr char banner_type[] = "banner_type";
inline constexpr char banner_redirect_id[] = "banner_redirect_id";

// Connectivity_File_Download: id, uuid, status, source, start, end, file_uuid, file_url, file_destination, file_size,
// file_type, chunk_size, chunks_states, consumed_credits, credit_size
inline constexpr char Connectivity_File_Download[] = "Connectivity_File_Download";
// Shared by the three Connectivity tables. The constant says nothing about the values, so a status
// from one table should not be taken to have the same meaning in another.
inline constexpr char status[] = "status";
// END is a reserved word in standard SQL, so some engines need it quoted as a column name. In C++
// a bare end is ambiguous with std::end when using-directives for both namespaces are active.
inline constexpr char end[] = "end";
// Stands in the same table as uuid. One row therefore has two such columns, and the prefix is what
// separates them.
inline constexpr char file_uuid[] = "file_uuid";
inline constexpr char file_url[] = "file_url";
inline constexpr char file_destination[] = "file_destination";
inline constexpr char file_size[] = "file_size";
inline constexpr char file_type[] = "file_type";
// Singular here, but plural in chunks_states. Forming the second text from the first by replacing
// only the ending would give chunk_states, which is not declared.
inline constexpr char chunk_size[] = "chunk_size";
inline constexpr char chunks_states[] = "chunks_states";
inline constexpr char consumed_credits[] = "consumed_credits";
inline constexpr char credit_size[] = "credit_size";

// Connectivity_Object_Download: id, status, source, object_uuid, object_type, files, data
inline constexpr char Connectivity_Object_Download[] = "Connectivity_Object_Download";
inline constexpr char object_uuid[] = "object_uuid";
inline constexpr char object_type[] = "object_type";
// Plural, and listed for the object table only. The file_ columns above belong to
// Connectivity_File_Download.
inline constexpr char files[] = "files";

// Connectivity_Requests: id, delivery_id, status, type
inline constexpr char Connectivity_Requests[] = "Connectivity_Requests";
inline constexpr char delivery_id[] = "delivery_id";

// Multicup_Cup_Type: id, name, gripper_position, configuration_id, read_only
inline constexpr char Multicup_Cup_Type[] = "Multicup_Cup_Type";
inline constexpr char gripper_position[] = "gripper_position";
// Shared by both Multicup tables, so joining them requires a qualifier. The text is the reverse of
// id_configuration, the key of the Configuration table.
inline constexpr char configuration_id[] = "configuration_id";
inline constexpr char read_only[] = "read_only";

// Multicup_Column: id, column_number, cup_id, connections, configuration_id, use_electromagnet
inline constexpr char Multicup_Column[] = "Multicup_Column";
inline constexpr char column_number[] = "column_number";
// The key in Multicup_Cup_Type is the plain id, so a statement that relates the two tables
// compares differently named columns.
inline constexpr char cup_id[] = "cup_id";
inline constexpr char connections[] = "connections";
inline constexpr char use_electromagnet[] = "use_electromagnet";

// Webviews_Urls: id, protocol, path
inline constexpr char Webviews_Urls[] = "Webviews_Urls";
// Listed with path as two separate columns, and no column of this table is named for a complete
// address. Other groups have slave_protocol, master_protocol and ProtocolSelection, which are
// unrelated texts.
inline constexpr char protocol[] = "protocol";
inline constexpr char path[] = "path";

// QuickSelection_ProductOffset: id_product_offset, offset, state
inline constexpr char QuickSelection_ProductOffset[] = "QuickSelection_ProductOffset";
inline constexpr char id_product_offset[] = "id_product_offset";
// OFFSET is an SQL keyword, so some engines want the column quoted. It is also part of
// next_free_offset and offsets_modification_date, which belong to QuickSelection_Settings and not
// to this table.
inline constexpr char offset[] = "offset";
inline constexpr char state[] = "state";

// QuickSelection_ProductCustomization: id_product_customization, category, type, upselling_pos, upselling_id,
// steps_count
inline constexpr char QuickSelection_ProductCustomization[] = "QuickSelection_ProductCustomization";
inline constexpr char id_product_customization[] = "id_product_customization";
inline constexpr char category[] = "category";
// The words are in the order upselling_pos and upselling_id, the reverse of the link table's
// pos_upselling_list and id_upselling_list.
inline constexpr char upselling_pos[] = "upselling_pos";
inline constexpr char upselling_id[] = "upselling_id";
inline constexpr char steps_count[] = "steps_count";

// QuickSelection_Settings: quickselection_enabled, quickselection_warning_delay, next_free_offset,
// offsets_modification_date
inline constexpr char QuickSelection_Settings[] = "QuickSelection_Settings";
// The column prefix quickselection_ is written in small letters as one word, while the table names
// use QuickSelection_. The last two columns of this table carry no such prefix.
inline constexpr char quickselection_enabled[] = "quickselection_enabled";
inline constexpr char quickselection_warning_delay[] = "quickselection_warning_delay";
inline constexpr char next_free_offset[] = "next_free_offset";
inline constexpr char offsets_modification_date[] = "offsets_modification_date";

// DirectSelection_Settings: selection_mode_setup, use_sugar_preselection, default_sugar_preselection,
// return_to_direct_selection_time_minutes
inline constexpr char DirectSelection_Settings[] = "DirectSelection_Settings";
inline constexpr char selection_mode_setup[] = "selection_mode_setup";
inline constexpr char use_sugar_preselection[] = "use_sugar_preselection";
inline constexpr char default_sugar_preselection[] = "default_sugar_preselection";
// The unit is part of the stored text here, minutes. Dadd_Settings uses seconds and milliseconds,
// so values cannot be copied between the two groups without conversion: 2 minutes correspond to
// 120 seconds.
inline constexpr char return_to_direct_selection_time_minutes[] = "return_to_direct_selection_time_minutes";

// Dadd_Settings: dadd_enabled, always_show_open_button, auto_close_timeout_in_seconds,
// auto_close_with_cup_sensor_timeout_in_seconds, move_after_upper_micro_time_in_milliseconds,
// move_after_lower_micro_time_in_milliseconds, device_model, auto_close_antiplay_timeout_in_seconds
inline constexpr char Dadd_Settings[] = "Dadd_Settings";
inline constexpr char dadd_enabled[] = "dadd_enabled";
inline constexpr char always_show_open_button[] = "always_show_open_button";
// The timeouts of this table are named in seconds, while the two move_after_ columns are named in
// milliseconds. A stored 2 in the first kind equals 2000 in the second, so shared timer code has
// to convert one of them.
inline constexpr char auto_close_timeout_in_seconds[] = "auto_close_timeout_in_seconds";
// A separate timeout from auto_close_timeout_in_seconds, with the extra words in the middle.
// Neither text is a prefix of the other, so each is found only by its own constant.
inline constexpr char auto_close_with_cup_sensor_timeout_in_seconds[] = "auto_close_with_cup_sensor_timeout_in_seconds";
inline constexpr char move_after_upper_micro_time_in_milliseconds[] = "move_after_upper_micro_time_in_milliseconds";
inline constexpr char move_after_lower_micro_time_in_milliseconds[] = "move_after_lower_micro_time_in_milliseconds";
inline constexpr char device_model[] = "device_model";
inline constexpr char auto_close_antiplay_timeout_in_seconds[] = "auto_close_antiplay_timeout_in_seconds";

// UserManual_QRCodes: data, title
inline constexpr char UserManual_QRCodes[] = "UserManual_QRCodes";

// Banner_Model: id_banner_model, banner_conf
inline constexpr char Banner_Model[] = "Banner_Model";
inline constexpr char id_banner_model[] = "id_banner_model";
inline constexpr char banner_conf[] = "banner_conf";

// Banner_Entity: id_entity, image
inline constexpr char Banner_Entity[] = "Banner_Entity";
// The key leaves out the word banner, as does id_text_field, while Banner_Model uses
// id_banner_model. The three banner tables therefore do not share one rule for their keys.
inline constexpr char id_entity[] = "id_entity";

// Banner_TextField: id_text_field, text, color, bold, font_size, text_width, position_x, position_y, align_h_center,
// font_family_name
inline constexpr char Banner_TextField[] = "Banner_TextField";
inline constexpr char id_text_field[] = "id_text_field";
// Also the start of text_width in the same table, so it has to be matched as a whole.
inline constexpr char text[] = "text";
inline constexpr char bold[] = "bold";
inline constexpr char font_size[] = "font_size";
inline constexpr char text_width[] = "text_width";
// The coordinates have their own columns here. The plain position constant belongs to
// Product_Filter.
inline constexpr char position_x[] = "position_x";
inline constexpr char position_y[] = "position_y";
inline constexpr char align_h_center[] = "align_h_center";
inline constexpr char font_family_name[] = "font_family_name";

// Loyalty_Settings: enabled, enabled_for_grains, use_test_env, first_loyalty_date, second_loyalty_date,
// loyalty_validity_text, loyalty_info_text
inline constexpr char Loyalty_Settings[] = "Loyalty_Settings";
// Begins with the text of enabled, which this table also uses and which is declared with
// SlaveMachinesSettings. The two are independent switches in storage.
inline constexpr char enabled_for_grains[] = "enabled_for_grains";
inline constexpr char use_test_env[] = "use_test_env";
// As with the promotion members, the ordinals are words, so an index cannot be appended to reach
// the second date.
inline constexpr char first_loyalty_date[] = "first_loyalty_date";
inline constexpr char second_loyalty_date[] = "second_loyalty_date";
inline constexpr char loyalty_validity_text[] = "loyalty_validity_text";
inline constexpr char loyalty_info_text[] = "loyalty_info_text";

// Serialized setting InactivitySettings: InactivityCleaning, id, module, enable, dose, time
inline constexpr char InactivitySettings[] = "InactivitySettings";
// A name inside the setting InactivitySettings, where the members id, module, enable, dose and
// time are also listed. All of those except module come from earlier groups, and changing their
// text would affect tables as well.
inline constexpr char InactivityCleaning[] = "InactivityCleaning";
// Shared with CleaningDoseSettings. Since C++20 the word module has a special meaning in a module
// declaration, but here it follows a type and is an ordinary identifier.
inline constexpr char module[] = "module";

// Serialized setting CleaningDoseSettings: CleaningDose, module, dose
inline constexpr char CleaningDoseSettings[] = "CleaningDoseSettings";
// The setting CleaningDoseSettings starts with this same text, so a prefix comparison cannot
// separate the setting from the name inside it. The plain dose member is a third, lower-case text.
inline constexpr char CleaningDose[] = "CleaningDose";

// Serialized setting CoffeeToGoSettings: enabled, fanTime, openDoorTime, rotationSelectionEnabled, spiralsGroups,
// lidDisabled
inline constexpr char CoffeeToGoSettings[] = "CoffeeToGoSettings";
// The names of this setting are camel case, so the similar fan_duration column of Machine_Settings
// is unrelated by text. The setting itself is CoffeeToGoSettings, with a capital, while the
// product object is coffeeToGo.
inline constexpr char fanTime[] = "fanTime";
inline constexpr char openDoorTime[] = "openDoorTime";
inline constexpr char rotationSelectionEnabled[] = "rotationSelectionEnabled";
inline constexpr char spiralsGroups[] = "spiralsGroups";
// By its text this flag is negative: true would mean that lids are off. It stands in the same
// setting as enabled, which has the opposite sense, so a routine that reads both must not treat
// them alike.
inline constexpr char lidDisabled[] = "lidDisabled";

} // namespace configdb
