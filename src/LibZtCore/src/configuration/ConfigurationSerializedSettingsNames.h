#pragma once

// Serialized settings kept per configuration in the configuration database (module prefix "Database")
// and their JSON keys. A key is looked up only inside its own setting.

namespace configsettings {

// Serialized setting emailGlobalSettings: isEmailActive, preset, recipients
inline constexpr char emailGlobalSettings[] = "emailGlobalSettings";
inline constexpr char isEmailActive[] = "isEmailActive";
inline constexpr char preset[] = "preset";
inline constexpr char recipients[] = "recipients";

// Serialized setting emailEventSettings: enabledEvents, slaveMachinesEnabled
inline constexpr char emailEventSettings[] = "emailEventSettings";
inline constexpr char enabledEvents[] = "enabledEvents";
inline constexpr char slaveMachinesEnabled[] = "slaveMachinesEnabled";

// Serialized setting emailFailureSettings: enabledFailures
inline constexpr char emailFailureSettings[] = "emailFailureSettings";
inline constexpr char enabledFailures[] = "enabledFailures";

// Serialized setting emailEvadtsSettings: emailEvadtsTime
inline constexpr char emailEvadtsSettings[] = "emailEvadtsSettings";
inline constexpr char emailEvadtsTime[] = "emailEvadtsTime";

// Serialized setting rebootSystemSettings: rebootSystemTime
inline constexpr char rebootSystemSettings[] = "rebootSystemSettings";
inline constexpr char rebootSystemTime[] = "rebootSystemTime";

// Serialized setting evadtsCustomization: CustomizationMode, ResetMode
inline constexpr char evadtsCustomization[] = "evadtsCustomization";
inline constexpr char CustomizationMode[] = "CustomizationMode";
inline constexpr char ResetMode[] = "ResetMode";

// Serialized setting dstGeneralSettings: dstZone, dstStartWeek, dstStartDay, dstStartMonth, dstStartHour,
// dstStartMinute, dstEndWeek, dstEndDay, dstEndMonth, dstEndHour, dstEndMinute
inline constexpr char dstGeneralSettings[] = "dstGeneralSettings";
inline constexpr char dstZone[] = "dstZone";
inline constexpr char dstStartWeek[] = "dstStartWeek";
inline constexpr char dstStartDay[] = "dstStartDay";
inline constexpr char dstStartMonth[] = "dstStartMonth";
inline constexpr char dstStartHour[] = "dstStartHour";
inline constexpr char dstStartMinute[] = "dstStartMinute";
inline constexpr char dstEndWeek[] = "dstEndWeek";
inline constexpr char dstEndDay[] = "dstEndDay";
inline constexpr char dstEndMonth[] = "dstEndMonth";
inline constexpr char dstEndHour[] = "dstEndHour";
inline constexpr char dstEndMinute[] = "dstEndMinute";

// Serialized setting cupDispenserSettings: cupDispenserSettlingTime, cupDispenserWaitingCupPresenceTime,
// cupDispenserOwnCup, cup2DispenserSettlingTime, cupCarrierTimeFirst, cupCarrierTimeSecond, cup2CarrierTime, cupSwitch,
// crossContamination, chooseWhereDelivery, cupTypeTurret1, cupTypeTurret2, ownCupMandatory, cupConstraints
inline constexpr char cupDispenserSettings[] = "cupDispenserSettings";
inline constexpr char cupDispenserSettlingTime[] = "cupDispenserSettlingTime";
inline constexpr char cupDispenserWaitingCupPresenceTime[] = "cupDispenserWaitingCupPresenceTime";
inline constexpr char cupDispenserOwnCup[] = "cupDispenserOwnCup";
inline constexpr char cup2DispenserSettlingTime[] = "cup2DispenserSettlingTime";
inline constexpr char cupCarrierTimeFirst[] = "cupCarrierTimeFirst";
inline constexpr char cupCarrierTimeSecond[] = "cupCarrierTimeSecond";
inline constexpr char cup2CarrierTime[] = "cup2CarrierTime";
inline constexpr char cupSwitch[] = "cupSwitch";
inline constexpr char crossContamination[] = "crossContamination";
inline constexpr char chooseWhereDelivery[] = "chooseWhereDelivery";
inline constexpr char cupTypeTurret1[] = "cupTypeTurret1";
inline constexpr char cupTypeTurret2[] = "cupTypeTurret2";
inline constexpr char ownCupMandatory[] = "ownCupMandatory";
inline constexpr char cupConstraints[] = "cupConstraints";

// Serialized setting syrupSettings: syrupFrequency, syrupPrimingTime
inline constexpr char syrupSettings[] = "syrupSettings";
inline constexpr char syrupFrequency[] = "syrupFrequency";
inline constexpr char syrupPrimingTime[] = "syrupPrimingTime";

// Serialized setting branchPipeSettings: branchPipePositionForColdWater, branchPipePositionForHotWater,
// branchReturnToHomeAfterDrink
inline constexpr char branchPipeSettings[] = "branchPipeSettings";
inline constexpr char branchPipePositionForColdWater[] = "branchPipePositionForColdWater";
inline constexpr char branchPipePositionForHotWater[] = "branchPipePositionForHotWater";
inline constexpr char branchReturnToHomeAfterDrink[] = "branchReturnToHomeAfterDrink";

// Serialized setting cupCarrierSettings: cupCarrierCupDropPosTimeAdj, cupCarrierDispensingVanePosTimeAdj
inline constexpr char cupCarrierSettings[] = "cupCarrierSettings";
inline constexpr char cupCarrierCupDropPosTimeAdj[] = "cupCarrierCupDropPosTimeAdj";
inline constexpr char cupCarrierDispensingVanePosTimeAdj[] = "cupCarrierDispensingVanePosTimeAdj";

// Serialized setting espressoSettings: brewerInitAfterDoorHasBeenClosed, firstCoffeeBoostTime
inline constexpr char espressoSettings[] = "espressoSettings";
inline constexpr char brewerInitAfterDoorHasBeenClosed[] = "brewerInitAfterDoorHasBeenClosed";
inline constexpr char firstCoffeeBoostTime[] = "firstCoffeeBoostTime";

// Serialized setting PreDeliveringSettings: hotWaterRinse, whipperRinse, hotWaterHeating, coldWaterCooling,
// espressoWaterHeating, espressoBrewer1StartBoostTime, espressoBrewer2StartBoostTime
inline constexpr char PreDeliveringSettings[] = "PreDeliveringSettings";
inline constexpr char hotWaterRinse[] = "hotWaterRinse";
inline constexpr char whipperRinse[] = "whipperRinse";
inline constexpr char hotWaterHeating[] = "hotWaterHeating";
inline constexpr char coldWaterCooling[] = "coldWaterCooling";
inline constexpr char espressoWaterHeating[] = "espressoWaterHeating";
inline constexpr char espressoBrewer1StartBoostTime[] = "espressoBrewer1StartBoostTime";
inline constexpr char espressoBrewer2StartBoostTime[] = "espressoBrewer2StartBoostTime";

// Serialized setting GlobalPrices: prices, id, productType
inline constexpr char GlobalPrices[] = "GlobalPrices";
inline constexpr char prices[] = "prices";
inline constexpr char id[] = "id";
inline constexpr char productType[] = "productType";

// Serialized setting ModemSettings: Enabled, APN, Username, Password, PIN, Roaming
inline constexpr char ModemSettings[] = "ModemSettings";
inline constexpr char Enabled[] = "Enabled";
inline constexpr char APN[] = "APN";
inline constexpr char Username[] = "Username";
inline constexpr char Password[] = "Password";
inline constexpr char PIN[] = "PIN";
inline constexpr char Roaming[] = "Roaming";

// Serialized setting setLayout: Nation
inline constexpr char setLayout[] = "setLayout";
inline constexpr char Nation[] = "Nation";

// Serialized setting stirrer: dualManagement
inline constexpr char stirrer[] = "stirrer";
inline constexpr char dualManagement[] = "dualManagement";

// Serialized setting MulticupSettings: timeAfterRemoveCup, useCupSensor, blockOnMulticupFailure, cupCatcherDisabled
inline constexpr char MulticupSettings[] = "MulticupSettings";
inline constexpr char timeAfterRemoveCup[] = "timeAfterRemoveCup";
inline constexpr char useCupSensor[] = "useCupSensor";
inline constexpr char blockOnMulticupFailure[] = "blockOnMulticupFailure";
inline constexpr char cupCatcherDisabled[] = "cupCatcherDisabled";

// Serialized setting timeZoneSettings: timeZoneOffset
inline constexpr char timeZoneSettings[] = "timeZoneSettings";
inline constexpr char timeZoneOffset[] = "timeZoneOffset";

} // namespace configsettings
