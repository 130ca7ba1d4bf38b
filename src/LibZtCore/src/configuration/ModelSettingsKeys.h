#pragma once

#include "HardwareSettingsKeys.h"

// Paths into the model settings document: parts separated by "/" name nested objects, the last part
// the member. The hardware keys are those of the hardware library.
namespace modelsettingskeys {

inline constexpr auto &IsWifiAvailable = HardwareSettingsKeys::IsWifiAvailable;
inline constexpr auto &UsbPath = HardwareSettingsKeys::UsbPath;
inline constexpr auto &StatisticsSerialPath = HardwareSettingsKeys::StatisticsSerialPath;
inline constexpr auto &PaymentSerialPath = HardwareSettingsKeys::PaymentSerialPath;
inline constexpr auto &QrcodeModemSerialPath = HardwareSettingsKeys::QrcodeModemSerialPath;
inline constexpr auto &Vl6180xI2cDev = HardwareSettingsKeys::Vl6180xI2cDev;
inline constexpr auto &CapKeysKbPath = HardwareSettingsKeys::CapKeysKbPath;
inline constexpr auto &CapKeysLedEnablePath = HardwareSettingsKeys::CapKeysLedEnablePath;
inline constexpr auto &HasRotatedTargetDisplay = HardwareSettingsKeys::HasRotatedTargetDisplay;

inline constexpr char SpecificTranslationsPrefix[] = "core/specificTranslationsPrefix";
inline constexpr char IsCanisterSensorPresent[] = "core/isCanisterSensorPresent";
inline constexpr char IsCanisterCounterEnableForEspresso[] = "core/isCanisterCounterEnableForEspresso";
inline constexpr char EvadtsModelName[] = "core/statistics/evadtsModelName";
// Array of objects, each with the members id (a customisation mode) and available (boolean).
inline constexpr char EvadtsCustomizationModesAvailability[] = "core/statistics/evadtsCustomizationModesAvailability";
inline constexpr char id[] = "id";
inline constexpr char available[] = "available";
inline constexpr char SupplierIdCode[] = "core/statistics/supplierIdCode";

} // namespace modelsettingskeys
