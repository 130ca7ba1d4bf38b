#include "statistics/Evadts.h"

#include "product/Product.h"
#include "statistics/Statistics.h"

// The EVA-DTS data dictionary: every element the machine reports or shows, built once by the library's static
// initialisation, array after array in the order of the declarations.

namespace evadtsdictionary {

using Mode = BaseEvadtsCustomizationSettings::EvadtsCustomizationMode;
constexpr Mode Off = BaseEvadtsCustomizationSettings::Off;

// A count or value of the machine's vends of one kind, from the rows of every product type.
EvadtsExtr salesEntry(
    char const *name, char const *column, Statistics::VendType type, bool resettable, char const *description)
{
    return EvadtsExtr(QLatin1String(name), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Global_Vends"),
        QLatin1String(column),
        EvadtsReq(QStringLiteral("Type"), int(type), QStringLiteral("ProductType"), int(Product::AnyType),
            QStringLiteral("Resettable"), resettable ? 1 : 0),
        QString(QLatin1String(description)), 8, Off);
}

// A count or value of one product's vends of one kind; the walk adds the product's identifier.
EvadtsExtr productEntry(
    char const *name, char const *column, Statistics::VendType type, bool resettable, char const *description)
{
    return EvadtsExtr(QLatin1String(name), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Beverages"),
        QLatin1String(column),
        EvadtsReq(QStringLiteral("Type"), int(type), QStringLiteral("Resettable"), resettable ? 1 : 0),
        QString(QLatin1String(description)), 8, Off);
}

} // namespace evadtsdictionary

using namespace evadtsdictionary;

// The data dictionary: the header and trailer entries; the other entries are unnamed until they are written.
EvadtsExtr Evadts::evadtsHeaderExtractors[38] = {
    { QStringLiteral("DXS01"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("communicationId"),
        QStringLiteral("Communication ID"), 10, Off },
    { QStringLiteral("DXS02"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("VA"),
        QStringLiteral("Functional identifier"), 2, Off },
    { QStringLiteral("DXS03"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("V0/6"),
        QStringLiteral("Version"), 4, Off },
    { QStringLiteral("DXS04"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("1"),
        QStringLiteral("Transmission control number"), 1, Off },
    { QStringLiteral("ST01"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("001"),
        QStringLiteral("Transaction set header"), 3, Off },
    { QStringLiteral("ST02"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("0001"),
        QStringLiteral("Transaction set control number"), 4, Off },
    { QStringLiteral("ID101"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("machineSerialNumber"),
        QStringLiteral("Machine serial number"), 20, Off },
    { QStringLiteral("ID102"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("machineModelNumber"),
        QStringLiteral("Machine model number"), 20, Off },
    { QStringLiteral("ID103"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("machineBuildStandard"),
        QStringLiteral("Machine build standard"), 4, Off },
    { QStringLiteral("ID104"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("machineLocation"),
        QStringLiteral("Machine location"), 30, Off },
    { QStringLiteral("ID106"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("machineAssetNumber"),
        QStringLiteral("Machine asset number"), 20, Off },
    { QStringLiteral("ID401"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("decimalPointPosition"),
        QStringLiteral("Decimal point position"), 1, Off },
    { QStringLiteral("ID402"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("numericCurrencyCode"),
        QStringLiteral("Numeric currency code"), 3, Off },
    { QStringLiteral("ID403"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("alphabeticCurrencyCode"),
        QStringLiteral("Alphabetic currency code"), 3, Off },
    { QStringLiteral("ID501"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("systemDate"),
        QStringLiteral("Date"), 6, Off },
    // Hours and minutes of the time.
    { QStringLiteral("ID502"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("systemTime"),
        QStringLiteral("Time"), 4, Off },
};
// The machine's totals: paid, test and free vends of every product type, since the start (the rows that are
// never reset) and since the last reset.
EvadtsExtr Evadts::evadtsSalesExtractors[12] = {
    salesEntry("VA101", "Value", Statistics::VendPaid, false, "Value of all paid vend sales since initialisation"),
    salesEntry("VA102", "Count", Statistics::VendPaid, false, "Number of all paid vend sales since initialisation"),
    salesEntry("VA103", "Value", Statistics::VendPaid, true, "Value of all paid vend sales since last reset"),
    salesEntry("VA104", "Count", Statistics::VendPaid, true, "Number of all paid vend sales since last reset"),
    salesEntry("VA201", "Count", Statistics::VendTest, false, "Number of test vends since initialisation"),
    salesEntry("VA202", "Value", Statistics::VendTest, false, "Value of test vends since initialisation"),
    salesEntry("VA203", "Count", Statistics::VendTest, true, "Number of test vends since last reset"),
    salesEntry("VA204", "Value", Statistics::VendTest, true, "Value of test vends since last reset"),
    salesEntry("VA301", "Count", Statistics::VendFree, false, "Number of free vends since initialisation"),
    salesEntry("VA302", "Value", Statistics::VendFree, false, "Value of free vends since initialisation"),
    salesEntry("VA303", "Count", Statistics::VendFree, true, "Number of free vends since last reset"),
    salesEntry("VA304", "Value", Statistics::VendFree, true, "Value of free vends since last reset"),
};
EvadtsExtr Evadts::evadtsCashExtractors[37];
EvadtsExtr Evadts::evadtsCashCoinsExtractors[20];
EvadtsExtr Evadts::evadtsCoinsManualInventExtractors[5];
EvadtsExtr Evadts::evadtsVendTokenVendsExtractors[12];
EvadtsExtr Evadts::evadtsVendTokenAcceptedExtractors[3];
EvadtsExtr Evadts::evadtsVendTokenIdentificationExtractors[2];
EvadtsExtr Evadts::evadtsCashlessDAExtractors[19];
EvadtsExtr Evadts::evadtsCashlessDBExtractors[19];
EvadtsExtr Evadts::evadtsBillsExtractors[3];
// One product: its number and price, its paid, test and free vends since the start and since the last reset, and
// the date and time of its last sale. The walk binds each entry to the product and its identifier.
EvadtsExtr Evadts::evadtsBeverageExtractors[25] = {
    { QStringLiteral("PA101"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("itemNumberString"),
        QStringLiteral("Product number"), 8, Off },
    { QStringLiteral("PA102"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("normalVendPrice"),
        QStringLiteral("Price"), 8, Off },
    productEntry("PA201", "Count", Statistics::VendPaid, false, "Number of paid products vended since initialisation"),
    productEntry("PA202", "Value", Statistics::VendPaid, false, "Value of paid products vended since initialisation"),
    productEntry("PA203", "Count", Statistics::VendPaid, true, "Number of paid products vended since last reset"),
    productEntry("PA204", "Value", Statistics::VendPaid, true, "Value of paid products vended since last reset"),
    productEntry("PA301", "Count", Statistics::VendTest, false, "Number of test vends since initialisation"),
    productEntry("PA302", "Value", Statistics::VendTest, false, "Value of test vends since initialisation"),
    productEntry("PA303", "Count", Statistics::VendTest, true, "Number of test vends since last reset"),
    productEntry("PA304", "Value", Statistics::VendTest, true, "Value of test vends since last reset"),
    productEntry("PA401", "Count", Statistics::VendFree, false, "Number of free vends since initialisation"),
    productEntry("PA402", "Value", Statistics::VendFree, false, "Value of free vends since initialisation"),
    productEntry("PA403", "Count", Statistics::VendFree, true, "Number of free vends since last reset"),
    productEntry("PA404", "Value", Statistics::VendFree, true, "Value of free vends since last reset"),
    // Every row of the product holds the time of its latest sale.
    { QStringLiteral("PA501"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Beverages"),
        QStringLiteral("LVDate"), EvadtsReq(QStringLiteral("Resettable"), 0), QStringLiteral("Date of last sale"), 6,
        Off },
    { QStringLiteral("PA502"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Beverages"),
        QStringLiteral("LVTime"), EvadtsReq(QStringLiteral("Resettable"), 0), QStringLiteral("Time of last sale"), 6,
        Off },
};
EvadtsExtr Evadts::evadtsBeverageSaleExtractors[8];
EvadtsExtr Evadts::evadtsCustomizationExtractors[8];
EvadtsExtr Evadts::evadtsUpsellingsExtractors[8];
EvadtsExtr Evadts::evadtsIngredientExtractors[3];
EvadtsExtr Evadts::evadtsAuditDeviceExtractors[3];
EvadtsExtr Evadts::evadtsEventsExtractors[12];
EvadtsExtr Evadts::evadtsSatisfactionExtractors[6];
EvadtsExtr Evadts::evadtsBeverageSalesAsLACoinExtractors[5];
EvadtsExtr Evadts::evadtsBeverageSalesAsLACashlessFirstQuarterExtractors[5];
EvadtsExtr Evadts::evadtsBeverageSalesAsLACashlessSecondQuarterExtractors[5];
EvadtsExtr Evadts::evadtsBeverageSalesAsLACashlessThirdQuarterExtractors[5];
EvadtsExtr Evadts::evadtsBeverageSalesAsLACashlessFourthQuarterExtractors[5];
EvadtsExtr Evadts::evadtsBeverageSalesAsLADuplicateCoinExtractors[5];
EvadtsExtr Evadts::evadtsBeverageSalesAsLACashless1FirstQuarterExtractors[5];
EvadtsExtr Evadts::evadtsBeverageSalesAsLACashless1SecondQuarterExtractors[5];
EvadtsExtr Evadts::evadtsBeverageSalesAsLACashless1ThirdQuarterExtractors[5];
EvadtsExtr Evadts::evadtsBeverageSalesAsLACashless2FirstQuarterExtractors[5];
EvadtsExtr Evadts::evadtsBeverageSalesAsLACashless2SecondQuarterExtractors[5];
EvadtsExtr Evadts::evadtsBeverageSalesAsLACashless2ThirdQuarterExtractors[5];
EvadtsExtr Evadts::evadtsTrailerExtractors[5] = {
    { QStringLiteral("G8501"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("checksum"),
        QStringLiteral("CRC"), 4, Off },
    { QStringLiteral("SE01"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("dataBlocksCount"),
        QStringLiteral("Number of included segments"), 10, Off },
    { QStringLiteral("SE02"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("0001"),
        QStringLiteral("Transaction set control number"), 4, Off },
    { QStringLiteral("DXE01"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("1"),
        QStringLiteral("Transmission control number"), 1, Off },
    { QStringLiteral("DXE02"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("1"),
        QStringLiteral("Number of included sets"), 1, Off },
};
EvadtsExtr Evadts::evadtsCustomExtractors[41];
