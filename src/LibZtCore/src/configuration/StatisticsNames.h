#pragma once

// Names of the statistics (EVA-DTS) tables that the statistics plug-in keeps in the machine database,
// of its serialized settings (module prefix "Statistics", global) with their JSON keys, and the prefixes
// of telemetry event names. A text listed twice is declared once.

namespace statsdb {

// Tables
inline constexpr char Evadts_Global_Vends[] = "Evadts_Global_Vends";
inline constexpr char Evadts_Cash[] = "Evadts_Cash";
inline constexpr char Evadts_Beverages[] = "Evadts_Beverages";
inline constexpr char Evadts_Beverages_Vends[] = "Evadts_Beverages_Vends";
inline constexpr char Evadts_Telemetry[] = "Evadts_Telemetry";
inline constexpr char Evadts_Count_Coins_Manual_Invent[] = "Evadts_Count_Coins_Manual_Invent";

// Columns
inline constexpr char Type[] = "Type";
inline constexpr char ProductType[] = "ProductType";
inline constexpr char Count[] = "Count";
inline constexpr char Value[] = "Value";
inline constexpr char Id[] = "Id";
inline constexpr char Name[] = "Name";
inline constexpr char Price[] = "Price";
inline constexpr char Resettable[] = "Resettable";
inline constexpr char CashOpType[] = "CashOpType";
inline constexpr char CountCoinsInsertedManualInvent[] = "CountCoinsInsertedManualInvent";
inline constexpr char CountCoinsDispensedManualInvent[] = "CountCoinsDispensedManualInvent";
inline constexpr char LVDate[] = "LVDate";
inline constexpr char LVTime[] = "LVTime";
inline constexpr char SODate[] = "SODate";
inline constexpr char SOTime[] = "SOTime";
inline constexpr char SOCount[] = "SOCount";
inline constexpr char PaymentDevice[] = "PaymentDevice";
inline constexpr char PriceListNumber[] = "PriceListNumber";
inline constexpr char Date[] = "Date";
inline constexpr char Time[] = "Time";
inline constexpr char TimeWithMs[] = "TimeWithMs";
inline constexpr char DurationMs[] = "DurationMs";
inline constexpr char DurationMins[] = "DurationMins";
inline constexpr char TotalDurationMs[] = "TotalDurationMs";
inline constexpr char TotalDurationMins[] = "TotalDurationMins";
inline constexpr char CountLastReset[] = "CountLastReset";
inline constexpr char CountSinceInit[] = "CountSinceInit";
inline constexpr char Activity[] = "Activity";
inline constexpr char UserDefined1[] = "UserDefined1";
inline constexpr char UserDefined2[] = "UserDefined2";
inline constexpr char IsSlaveEvent[] = "IsSlaveEvent";

// Serialized setting ingredientStatistics: Id, array, ResettableCount, Count, ResettableValue, Value, LogicalId, Name
inline constexpr char ingredientStatistics[] = "ingredientStatistics";
inline constexpr char array[] = "array";
inline constexpr char ResettableCount[] = "ResettableCount";
inline constexpr char ResettableValue[] = "ResettableValue";
inline constexpr char LogicalId[] = "LogicalId";

// Serialized setting evadtsReadStatistics: nbReadsWithReset, nbResets, lastReadoutTerminalId
inline constexpr char evadtsReadStatistics[] = "evadtsReadStatistics";
inline constexpr char nbReadsWithReset[] = "nbReadsWithReset";
inline constexpr char nbResets[] = "nbResets";
inline constexpr char lastReadoutTerminalId[] = "lastReadoutTerminalId";

// Serialized setting discountStatistics: CL1_DiscountCount, CL1_DiscountValue, CL1_DiscountCountResettable,
// CL1_DiscountValueResettable, CL1_SurchargeCount, CL1_SurchargeValue, CL1_SurchargeCountResettable,
// CL1_SurchargeValueResettable, CL2_DiscountCount, CL2_DiscountValue, CL2_DiscountCountResettable,
// CL2_DiscountValueResettable, CL2_SurchargeCount, CL2_SurchargeValue, CL2_SurchargeCountResettable,
// CL2_SurchargeValueResettable
inline constexpr char discountStatistics[] = "discountStatistics";
inline constexpr char CL1_DiscountCount[] = "CL1_DiscountCount";
inline constexpr char CL1_DiscountValue[] = "CL1_DiscountValue";
inline constexpr char CL1_DiscountCountResettable[] = "CL1_DiscountCountResettable";
inline constexpr char CL1_DiscountValueResettable[] = "CL1_DiscountValueResettable";
inline constexpr char CL1_SurchargeCount[] = "CL1_SurchargeCount";
inline constexpr char CL1_SurchargeValue[] = "CL1_SurchargeValue";
inline constexpr char CL1_SurchargeCountResettable[] = "CL1_SurchargeCountResettable";
inline constexpr char CL1_SurchargeValueResettable[] = "CL1_SurchargeValueResettable";
inline constexpr char CL2_DiscountCount[] = "CL2_DiscountCount";
inline constexpr char CL2_DiscountValue[] = "CL2_DiscountValue";
inline constexpr char CL2_DiscountCountResettable[] = "CL2_DiscountCountResettable";
inline constexpr char CL2_DiscountValueResettable[] = "CL2_DiscountValueResettable";
inline constexpr char CL2_SurchargeCount[] = "CL2_SurchargeCount";
inline constexpr char CL2_SurchargeValue[] = "CL2_SurchargeValue";
inline constexpr char CL2_SurchargeCountResettable[] = "CL2_SurchargeCountResettable";
inline constexpr char CL2_SurchargeValueResettable[] = "CL2_SurchargeValueResettable";

// Serialized setting vendTokenStatistics: array, Id, Count, ResettableCount
inline constexpr char vendTokenStatistics[] = "vendTokenStatistics";

// Serialized setting satisfactionStatistics: satisfaction, deliveriesSinceLastQuestionnaire, answers, value, count
inline constexpr char satisfactionStatistics[] = "satisfactionStatistics";
inline constexpr char satisfaction[] = "satisfaction";
inline constexpr char deliveriesSinceLastQuestionnaire[] = "deliveriesSinceLastQuestionnaire";
inline constexpr char answers[] = "answers";
inline constexpr char value[] = "value";
inline constexpr char count[] = "count";

// Prefixes of telemetry event names: a prefix followed by a decimal number
inline constexpr char PuxEventPrefix[] = "PUX_";
inline constexpr char IraEventPrefix[] = "IRA_";

} // namespace statsdb
