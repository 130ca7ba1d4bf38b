#pragma once

// Tables and columns of the machine database and its serialized settings (module prefix "Database",
// global) with their JSON keys. Odd spellings are the stored ones and stay as they are.

namespace machinedb {

// Machine_Status: unique_constrain, machine_id, machine_serial_number, machine_asset_number, machine_name,
// last_maintenance, last_readout, beverages_erogation_count, is_first_start, supply_voltage, hydraulic_circuit
inline constexpr char Machine_Status[] = "Machine_Status";
inline constexpr char unique_constrain[] = "unique_constrain";
inline constexpr char machine_id[] = "machine_id";
inline constexpr char machine_serial_number[] = "machine_serial_number";
inline constexpr char machine_asset_number[] = "machine_asset_number";
inline constexpr char machine_name[] = "machine_name";
inline constexpr char last_maintenance[] = "last_maintenance";
inline constexpr char last_readout[] = "last_readout";
inline constexpr char beverages_erogation_count[] = "beverages_erogation_count";
inline constexpr char is_first_start[] = "is_first_start";
inline constexpr char supply_voltage[] = "supply_voltage";
inline constexpr char hydraulic_circuit[] = "hydraulic_circuit";

// Failures_State: id_failure, state
inline constexpr char Failures_State[] = "Failures_State";
inline constexpr char id_failure[] = "id_failure";
inline constexpr char state[] = "state";

// Failures_History: history_index, history_state, event_datetime, event_details
inline constexpr char Failures_History[] = "Failures_History";
inline constexpr char history_index[] = "history_index";
inline constexpr char history_state[] = "history_state";
inline constexpr char event_datetime[] = "event_datetime";
inline constexpr char event_details[] = "event_details";

// Cleaning_Statistics: datetime_recent_cleaning, number_of_cycle_tablet, number_of_cycle_teabrewer
inline constexpr char Cleaning_Statistics[] = "Cleaning_Statistics";
inline constexpr char datetime_recent_cleaning[] = "datetime_recent_cleaning";
inline constexpr char number_of_cycle_tablet[] = "number_of_cycle_tablet";
inline constexpr char number_of_cycle_teabrewer[] = "number_of_cycle_teabrewer";

// Canister_Level: Canister_ID, Canister_dGrams, Selection_Do_In_Treshold
inline constexpr char Canister_Level[] = "Canister_Level";
inline constexpr char Canister_ID[] = "Canister_ID";
inline constexpr char Canister_dGrams[] = "Canister_dGrams";
inline constexpr char Selection_Do_In_Treshold[] = "Selection_Do_In_Treshold";

// Solid_Waste_Level: Waste_Count
inline constexpr char Solid_Waste_Level[] = "Solid_Waste_Level";
inline constexpr char Waste_Count[] = "Waste_Count";

// tossani_table: tossani_selections_count
inline constexpr char tossani_table[] = "tossani_table";
inline constexpr char tossani_selections_count[] = "tossani_selections_count";

// Installation_Statistics: installation_date
inline constexpr char Installation_Statistics[] = "Installation_Statistics";
inline constexpr char installation_date[] = "installation_date";

// Operator_Info: technician_name, phone_number
inline constexpr char Operator_Info[] = "Operator_Info";
inline constexpr char technician_name[] = "technician_name";
inline constexpr char phone_number[] = "phone_number";

// Network_Informations: is_enabled, is_dhcp, ip_adress, mask_ip_adress, gateway_ip_adress, dns_ip_adress,
// wifi_is_enabled, wifi_is_dhcp, wifi_ip_address, wifi_mask_ip_adress, wifi_gateway_ip_adress, wifi_dns_ip_adress,
// wifi_ssid, wifi_pass, wifi_encryption, wifi_authentication, wifi_inner_auth, wifi_username, bluetooth_is_enabled,
// bluetooth_name, bluetooth_is_discoverable, bluetooth_is_pin_enabled, bluetooth_pin, firewall_enabled,
// bluetooth_is_enabled_deprecated
inline constexpr char Network_Informations[] = "Network_Informations";
inline constexpr char is_enabled[] = "is_enabled";
inline constexpr char is_dhcp[] = "is_dhcp";
inline constexpr char ip_adress[] = "ip_adress";
inline constexpr char mask_ip_adress[] = "mask_ip_adress";
inline constexpr char gateway_ip_adress[] = "gateway_ip_adress";
inline constexpr char dns_ip_adress[] = "dns_ip_adress";
inline constexpr char wifi_is_enabled[] = "wifi_is_enabled";
inline constexpr char wifi_is_dhcp[] = "wifi_is_dhcp";
inline constexpr char wifi_ip_address[] = "wifi_ip_address";
inline constexpr char wifi_mask_ip_adress[] = "wifi_mask_ip_adress";
inline constexpr char wifi_gateway_ip_adress[] = "wifi_gateway_ip_adress";
inline constexpr char wifi_dns_ip_adress[] = "wifi_dns_ip_adress";
inline constexpr char wifi_ssid[] = "wifi_ssid";
inline constexpr char wifi_pass[] = "wifi_pass";
inline constexpr char wifi_encryption[] = "wifi_encryption";
inline constexpr char wifi_authentication[] = "wifi_authentication";
inline constexpr char wifi_inner_auth[] = "wifi_inner_auth";
inline constexpr char wifi_username[] = "wifi_username";
inline constexpr char bluetooth_is_enabled[] = "bluetooth_is_enabled";
inline constexpr char bluetooth_name[] = "bluetooth_name";
inline constexpr char bluetooth_is_discoverable[] = "bluetooth_is_discoverable";
inline constexpr char bluetooth_is_pin_enabled[] = "bluetooth_is_pin_enabled";
inline constexpr char bluetooth_pin[] = "bluetooth_pin";
inline constexpr char firewall_enabled[] = "firewall_enabled";
inline constexpr char bluetooth_is_enabled_deprecated[] = "bluetooth_is_enabled_deprecated";

// Cleaning_Warning: cleaning_id, cleaning_module_type, datetime_last_cleaning, erogation_done
inline constexpr char Cleaning_Warning[] = "Cleaning_Warning";
inline constexpr char cleaning_id[] = "cleaning_id";
inline constexpr char cleaning_module_type[] = "cleaning_module_type";
inline constexpr char datetime_last_cleaning[] = "datetime_last_cleaning";
inline constexpr char erogation_done[] = "erogation_done";

// Water_Calibration: flow_meter_calibration, instant_low_speed_dose_calibration, instant_low_medium_pwm,
// instant_high_speed_dose_calibration, instant_high_medium_pwm, milk_low_speed_dose_calibration, milk_low_medium_pwm,
// milk_high_speed_dose_calibration, milk_high_medium_pwm
inline constexpr char Water_Calibration[] = "Water_Calibration";
inline constexpr char flow_meter_calibration[] = "flow_meter_calibration";
inline constexpr char instant_low_speed_dose_calibration[] = "instant_low_speed_dose_calibration";
inline constexpr char instant_low_medium_pwm[] = "instant_low_medium_pwm";
inline constexpr char instant_high_speed_dose_calibration[] = "instant_high_speed_dose_calibration";
inline constexpr char instant_high_medium_pwm[] = "instant_high_medium_pwm";
inline constexpr char milk_low_speed_dose_calibration[] = "milk_low_speed_dose_calibration";
inline constexpr char milk_low_medium_pwm[] = "milk_low_medium_pwm";
inline constexpr char milk_high_speed_dose_calibration[] = "milk_high_speed_dose_calibration";
inline constexpr char milk_high_medium_pwm[] = "milk_high_medium_pwm";

// Canister_Calibration: logical_id, product_id, calibration_min, calibration_max
inline constexpr char Canister_Calibration[] = "Canister_Calibration";
inline constexpr char logical_id[] = "logical_id";
inline constexpr char product_id[] = "product_id";
inline constexpr char calibration_min[] = "calibration_min";
inline constexpr char calibration_max[] = "calibration_max";

// User_Experience_Quality: user_experience_quality_id, question_text, satisfaction_level, date
inline constexpr char User_Experience_Quality[] = "User_Experience_Quality";
inline constexpr char user_experience_quality_id[] = "user_experience_quality_id";
inline constexpr char question_text[] = "question_text";
inline constexpr char satisfaction_level[] = "satisfaction_level";
inline constexpr char date[] = "date";

// Serialized setting emailGlobalSettings: senderAddress, smtpAddr, smtpPort, isAuthRequest, smtpUser, smtpPassword,
// isSmtpSecure
inline constexpr char emailGlobalSettings[] = "emailGlobalSettings";
inline constexpr char senderAddress[] = "senderAddress";
inline constexpr char smtpAddr[] = "smtpAddr";
inline constexpr char smtpPort[] = "smtpPort";
inline constexpr char isAuthRequest[] = "isAuthRequest";
inline constexpr char smtpUser[] = "smtpUser";
inline constexpr char smtpPassword[] = "smtpPassword";
inline constexpr char isSmtpSecure[] = "isSmtpSecure";

// Serialized setting grinderRegulation: array, id, infusionTime, reg, history, compensation, grinderTime, oldError,
// failure
inline constexpr char grinderRegulation[] = "grinderRegulation";
inline constexpr char array[] = "array";
inline constexpr char id[] = "id";
inline constexpr char infusionTime[] = "infusionTime";
inline constexpr char reg[] = "reg";
inline constexpr char history[] = "history";
inline constexpr char compensation[] = "compensation";
inline constexpr char grinderTime[] = "grinderTime";
inline constexpr char oldError[] = "oldError";
inline constexpr char failure[] = "failure";

// Serialized setting syrupTime: syrupOneTimeMoved, syrupTwoTimeMoved
inline constexpr char syrupTime[] = "syrupTime";
inline constexpr char syrupOneTimeMoved[] = "syrupOneTimeMoved";
inline constexpr char syrupTwoTimeMoved[] = "syrupTwoTimeMoved";

// Serialized setting televendSettings: enabled
inline constexpr char televendSettings[] = "televendSettings";
inline constexpr char enabled[] = "enabled";

// Serialized setting nimbexSettings: enabled, credentialsSecret, nimbex_credentialsSecret, verboseLogsEnabled,
// deviceId
inline constexpr char nimbexSettings[] = "nimbexSettings";
inline constexpr char credentialsSecret[] = "credentialsSecret";
inline constexpr char nimbex_credentialsSecret[] = "nimbex_credentialsSecret";
inline constexpr char verboseLogsEnabled[] = "verboseLogsEnabled";
inline constexpr char deviceId[] = "deviceId";

// Serialized setting ApplicationVersion: application
inline constexpr char ApplicationVersion[] = "ApplicationVersion";
inline constexpr char application[] = "application";

// Self_Learning_Energy_Saving: id_self_learning_energy_saving, number_of_beverages_sold
inline constexpr char Self_Learning_Energy_Saving[] = "Self_Learning_Energy_Saving";
inline constexpr char id_self_learning_energy_saving[] = "id_self_learning_energy_saving";
inline constexpr char number_of_beverages_sold[] = "number_of_beverages_sold";

// Self_Learning_Energy_Saving_Latest_Day: slots_shift_latest_day
inline constexpr char Self_Learning_Energy_Saving_Latest_Day[] = "Self_Learning_Energy_Saving_Latest_Day";
inline constexpr char slots_shift_latest_day[] = "slots_shift_latest_day";

} // namespace machinedb
