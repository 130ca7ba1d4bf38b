#pragma once

// Keys of the hardware section of the model settings file.
namespace HardwareSettingsKeys {

inline constexpr char IsWifiAvailable[] = "hardware/isWifiAvailable";
inline constexpr char IsEthernetAvailable[] = "hardware/isEthernetAvailable";
inline constexpr char UsbPath[] = "hardware/usbPath";
inline constexpr char StatisticsSerialPath[] = "hardware/statisticsSerialPath";
inline constexpr char PaymentSerialPath[] = "hardware/paymentSerialPath";
inline constexpr char QrcodeModemSerialPath[] = "hardware/qrcodeModemSerialPath";
inline constexpr char Vl6180xI2cDev[] = "hardware/vl6180x_i2cdev";
inline constexpr char CapKeysKbPath[] = "hardware/capKeysKbPath";
inline constexpr char CapKeysLedEnablePath[] = "hardware/capKeysLedEnablePath";
inline constexpr char HasRotatedTargetDisplay[] = "hardware/hasRotatedTargetDisplay";

} // namespace HardwareSettingsKeys
