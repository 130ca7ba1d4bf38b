/*
 * Fills the static tables of Evadts, in which each row ties an element identifier such as VA101 to
 * the way its value is obtained. A method row names a method as text, a constant row holds the
 * value itself, a JSON row gives a group, a key and a default, and the remaining rows name a
 * database table, a column and the conditions on its rows. Nothing is read or computed here: the
 * rows are data for the code that walks the tables. Method, table and column names are plain
 * strings, so renaming one elsewhere does not fail at compile time and has to be followed here by
 * hand.
 */
#include "statistics/Evadts.h"

#include "product/Product.h"
#include "statistics/Statistics.h"

// The EVA-DTS data dictionary: every element the machine reports or shows, built once by the library's static
// initialisation from literals, array after array in the order below, each row by one constructor call.
// Descriptions are marked for translation in context "Evadts" and translated when they are read.

namespace evadtsdictionary {

using Mode = BaseEvadtsCustomizationSettings::EvadtsCustomizationMode;
// The short name ends almost every row below. As a constexpr value it is fixed at compile time, so
// it is ready before the constructors of the tables run.
constexpr Mode Off = BaseEvadtsCustomizationSettings::Off;
// Marks the MA501 to MA503 rows of the header table, which report the last cleaning. The
// satisfaction table has rows with the same three identifiers under Off, so an identifier alone
// does not point to one row: the table or the mode has to be known too.
constexpr Mode Hallvik = BaseEvadtsCustomizationSettings::Hallvik;

// A count or value of one product's vends of one kind; the walk adds the product's identifier.
EvadtsExtr productEntry(
    char const *name, char const *column, Statistics::VendType type, bool resettable, char const *description)
{
    // Makes the twelve PA2, PA3 and PA4 rows uniform: they differ in identifier, column, vend type
    // and reset flag, and share the table and the last two arguments. PA203, for example, reads
    // Count from Evadts_Beverages where Type is the number of VendPaid and Resettable is 1, the
    // count since the last reset; PA201 asks for Resettable 0, the count since initialisation. The
    // texts arrive as pointers, so they are converted through QLatin1String, as QStringLiteral
    // accepts literals only; they must therefore stay within Latin-1.
    return EvadtsExtr(QLatin1String(name), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Beverages"),
        QLatin1String(column),
        EvadtsReq(QStringLiteral("Type"), int(type), QStringLiteral("Resettable"), resettable ? 1 : 0),
        QString(QLatin1String(description)), 8, Off);
}

} // namespace evadtsdictionary

using namespace evadtsdictionary;

// The report's envelope and the machine's identification, read-out, installation, maintenance and cleaning
// values; the methods are the generator's own.
EvadtsExtr Evadts::evadtsHeaderExtractors[38] = {
    { QStringLiteral("DXS01"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("communicationId"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("DXS02"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("VA"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("DXS03"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("V0/6"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("DXS04"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("1"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("ST01"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("001"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("ST02"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("0001"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("ID101"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("machineSerialNumber"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("ID102"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("machineModelNumber"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("ID103"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("machineBuildStandard"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("ID104"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("machineLocation"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("ID106"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("machineAssetNumber"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("ID107"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("6"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("ID108"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("2"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("ID401"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("decimalPointPosition"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("ID402"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("numericCurrencyCode"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("ID403"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("alphabeticCurrencyCode"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("ID501"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("systemDate"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("ID502"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("systemTime"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("ID504"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("OFF"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("CB103"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("machineBuildStandard"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("EA301"), AbstractEvadtsExtr::ExtractorTypeJson,
        AbstractEvadtsExtr::_JsonValueDesc {
            QStringLiteral("evadtsReadStatistics"), QStringLiteral("nbReadsWithReset"), QVariant(0) },
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("EA302"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("systemDate"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("EA303"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("systemTime"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("EA304"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("readoutTerminalId"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("EA305"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("machineLastReadoutDate"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("EA306"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("machineLastReadoutTime"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("EA307"), AbstractEvadtsExtr::ExtractorTypeJson,
        AbstractEvadtsExtr::_JsonValueDesc { QStringLiteral("evadtsReadStatistics"),
            QStringLiteral("lastReadoutTerminalId"), QVariant(QStringLiteral("0000")) },
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("EA310"), AbstractEvadtsExtr::ExtractorTypeJson,
        AbstractEvadtsExtr::_JsonValueDesc {
            QStringLiteral("evadtsReadStatistics"), QStringLiteral("nbResets"), QVariant(0) },
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("EA401"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("machineInstallationDate"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("EA402"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("machineInstallationTime"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("EA601"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("machineMaintenanceDate"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("EA602"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("machineMaintenanceTime"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("MA101"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("machineSerialNumber"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("MA102"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("singleOrMultiVend"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("MA201"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("machineSerialNumber"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("MA501"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("LAST CLEANED"),
        QString(QLatin1String("")), 0, Hallvik },
    { QStringLiteral("MA502"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("lastCleanedDate"),
        QString(QLatin1String("")), 0, Hallvik },
    { QStringLiteral("MA503"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("lastCleanedHour"),
        QString(QLatin1String("")), 0, Hallvik },
};
// The machine's paid (1), test (2) and free (3) vends, since initialisation (0) and since the last reset (1).
EvadtsExtr Evadts::evadtsSalesExtractors[12] = {
    { QStringLiteral("VA101"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Global_Vends"),
        QStringLiteral("Value"), EvadtsReq(QStringLiteral("Type"), 1, QStringLiteral("Resettable"), 0),
        QT_TRANSLATE_NOOP3("Evadts", "Value of all paid vends since initialization", "VA101 evadts description"), 0,
        Off },
    { QStringLiteral("VA102"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Global_Vends"),
        QStringLiteral("Count"), EvadtsReq(QStringLiteral("Type"), 1, QStringLiteral("Resettable"), 0),
        QT_TRANSLATE_NOOP3("Evadts", "Number of all paid vends since initialization", "VA102 evadts description"), 0,
        Off },
    { QStringLiteral("VA103"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Global_Vends"),
        QStringLiteral("Value"), EvadtsReq(QStringLiteral("Type"), 1, QStringLiteral("Resettable"), 1),
        QT_TRANSLATE_NOOP3("Evadts", "Value of all paid vends since last reset", "VA103 evadts description"), 0, Off },
    { QStringLiteral("VA104"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Global_Vends"),
        QStringLiteral("Count"), EvadtsReq(QStringLiteral("Type"), 1, QStringLiteral("Resettable"), 1),
        QT_TRANSLATE_NOOP3("Evadts", "Number of all paid vends since last reset", "VA104 evadts description"), 0, Off },
    { QStringLiteral("VA201"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Global_Vends"),
        QStringLiteral("Value"), EvadtsReq(QStringLiteral("Type"), 2, QStringLiteral("Resettable"), 0),
        QT_TRANSLATE_NOOP3("Evadts", "Value of test vends since initialization", "VA201 evadts description"), 0, Off },
    { QStringLiteral("VA202"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Global_Vends"),
        QStringLiteral("Count"), EvadtsReq(QStringLiteral("Type"), 2, QStringLiteral("Resettable"), 0),
        QT_TRANSLATE_NOOP3("Evadts", "Number of test vends since initialisation", "VA202 evadts description"), 0, Off },
    { QStringLiteral("VA203"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Global_Vends"),
        QStringLiteral("Value"), EvadtsReq(QStringLiteral("Type"), 2, QStringLiteral("Resettable"), 1),
        QT_TRANSLATE_NOOP3("Evadts", "Value of test vends since last reset", "VA203 evadts description"), 0, Off },
    { QStringLiteral("VA204"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Global_Vends"),
        QStringLiteral("Count"), EvadtsReq(QStringLiteral("Type"), 2, QStringLiteral("Resettable"), 1),
        QT_TRANSLATE_NOOP3("Evadts", "Number of test vends since last reset", "VA204 evadts description"), 0, Off },
    { QStringLiteral("VA301"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Global_Vends"),
        QStringLiteral("Value"), EvadtsReq(QStringLiteral("Type"), 3, QStringLiteral("Resettable"), 0),
        QT_TRANSLATE_NOOP3("Evadts", "Value of free vends since initialisation", "VA301 evadts description"), 0, Off },
    { QStringLiteral("VA302"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Global_Vends"),
        QStringLiteral("Count"), EvadtsReq(QStringLiteral("Type"), 3, QStringLiteral("Resettable"), 0),
        QT_TRANSLATE_NOOP3("Evadts", "Number of free vends since initialisation", "VA302 evadts description"), 0, Off },
    { QStringLiteral("VA303"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Global_Vends"),
        QStringLiteral("Value"), EvadtsReq(QStringLiteral("Type"), 3, QStringLiteral("Resettable"), 1),
        QT_TRANSLATE_NOOP3("Evadts", "Value of free vends since last reset", "VA303 evadts description"), 0, Off },
    { QStringLiteral("VA304"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Global_Vends"),
        QStringLiteral("Count"), EvadtsReq(QStringLiteral("Type"), 3, QStringLiteral("Resettable"), 1),
        QT_TRANSLATE_NOOP3("Evadts", "Number of free vends since last reset", "VA304 evadts description"), 0, Off },
};
// Defined by its size alone, so the default constructor of EvadtsExtr makes each of the 37
// entries. The definition also gives the static member its storage, which the declaration in the
// class does not. A bound stated in the class must equal the one here, so a change of size is made
// in both places.
EvadtsExtr Evadts::evadtsCashExtractors[37];
EvadtsExtr Evadts::evadtsCashCoinsExtractors[20];
EvadtsExtr Evadts::evadtsCoinsManualInventExtractors[5];
// The tables of this source file are constructed in the order in which they stand. The order
// relative to static objects of other source files is not set by the language, so a static
// initialiser elsewhere must not count on finding these entries constructed.
EvadtsExtr Evadts::evadtsVendTokenVendsExtractors[12];
EvadtsExtr Evadts::evadtsVendTokenAcceptedExtractors[3];
EvadtsExtr Evadts::evadtsVendTokenIdentificationExtractors[2];
EvadtsExtr Evadts::evadtsBillsExtractors[3];
// This table and the next have 19 entries each but are separate objects: a change to a row of one
// does not reach the other.
EvadtsExtr Evadts::evadtsCashlessDAExtractors[19];
EvadtsExtr Evadts::evadtsCashlessDBExtractors[19];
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
// The bound limits the rows in a braced list: more rows than the bound do not compile, while fewer
// leave the remaining entries to the default constructor without a message. Whoever adds or
// removes a row therefore has to check the number in the brackets too.
EvadtsExtr Evadts::evadtsBeverageSaleExtractors[8];
EvadtsExtr Evadts::evadtsCustomizationExtractors[8];
EvadtsExtr Evadts::evadtsUpsellingsExtractors[8];
EvadtsExtr Evadts::evadtsIngredientExtractors[3];
// The MDB audit device's identification.
EvadtsExtr Evadts::evadtsAuditDeviceExtractors[3] = {
    { QStringLiteral("AM101"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("serialNumberWithPrefix"),
        QT_TRANSLATE_NOOP3("Evadts", "Audit device serial number", "AM101 evadts description"), 0, Off },
    { QStringLiteral("AM102"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("modelNumber"),
        QT_TRANSLATE_NOOP3("Evadts", "Audit device model number", "AM102 evadts description"), 0, Off },
    { QStringLiteral("AM103"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("softwareVersion"),
        QT_TRANSLATE_NOOP3("Evadts", "Audit device software revision number", "AM103 evadts description"), 0, Off },
};
// One telemetry event: the walk binds the event record and adds the event's name as the row filter.
EvadtsExtr Evadts::evadtsEventsExtractors[12] = {
    { QStringLiteral("EA101"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("eventName"),
        QT_TRANSLATE_NOOP3("Evadts", "Event name", "EA101 evadts description"), 0, Off },
    { QStringLiteral("EA102"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("eventDate"),
        QT_TRANSLATE_NOOP3("Evadts", "Event occurence data", "EA102 evadts description"), 0, Off },
    { QStringLiteral("EA103"), AbstractEvadtsExtr::TypeDefault, QStringLiteral("Evadts_Telemetry"),
        QStringLiteral("Time"), EvadtsReq(),
        QT_TRANSLATE_NOOP3("Evadts", "Event occurence time", "EA103 evadts description"), 0, Off },
    { QStringLiteral("EA104"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Telemetry"),
        QStringLiteral("DurationMins"), EvadtsReq(),
        QT_TRANSLATE_NOOP3("Evadts", "Event duration in minutes", "EA104 evadts description"), 0, Off },
    { QStringLiteral("EA105"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Telemetry"),
        QStringLiteral("DurationMs"), EvadtsReq(),
        QT_TRANSLATE_NOOP3("Evadts", "Event duration in milliseconds", "EA105 evadts description"), 12, Off },
    { QStringLiteral("EA106"), AbstractEvadtsExtr::TypeDefault, QStringLiteral("Evadts_Telemetry"),
        QStringLiteral("UserDefined1"), EvadtsReq(),
        QT_TRANSLATE_NOOP3("Evadts", "Event user defined data", "EA106 evadts description"), 0, Off },
    { QStringLiteral("EA201"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("eventName"),
        QT_TRANSLATE_NOOP3("Evadts", "Event name", "EA201 evadts description"), 0, Off },
    { QStringLiteral("EA202"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Telemetry"),
        QStringLiteral("CountLastReset"), EvadtsReq(),
        QT_TRANSLATE_NOOP3("Evadts", "Event occurences since last reset", "EA202 evadts description"), 0, Off },
    { QStringLiteral("EA203"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Telemetry"),
        QStringLiteral("CountSinceInit"), EvadtsReq(),
        QT_TRANSLATE_NOOP3("Evadts", "Event occurences since initialization", "EA203 evadts description"), 0, Off },
    { QStringLiteral("EA204"), AbstractEvadtsExtr::TypeDefault, QStringLiteral("Evadts_Telemetry"),
        QStringLiteral("UserDefined2"), EvadtsReq(),
        QT_TRANSLATE_NOOP3("Evadts", "Event user defined data", "EA204 evadts description"), 0, Off },
    { QStringLiteral("EA205"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("eventActivity"),
        QT_TRANSLATE_NOOP3("Evadts", "Event activity", "EA205 evadts description"), 0, Off },
    { QStringLiteral("EA206"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Telemetry"),
        QStringLiteral("TotalDurationMins"), EvadtsReq(),
        QT_TRANSLATE_NOOP3("Evadts", "Event state 2 duration in minutes", "EA206 evadts description"), 0, Off },
};
// The report's closing segments; the methods are the generator base's.
EvadtsExtr Evadts::evadtsTrailerExtractors[5] = {
    { QStringLiteral("G8501"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("checksum"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("SE01"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("dataBlocksCount"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("SE02"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("0001"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("DXE01"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("1"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("DXE02"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("1"),
        AbstractEvadtsExtr::Description(), 0, Off },
};
// With 41 entries this is the largest table here. Its entries are default-constructed too, so they
// take neither an identifier nor a mode from a row in this file.
EvadtsExtr Evadts::evadtsCustomExtractors[41];
// The answers of the customer satisfaction questionnaire.
EvadtsExtr Evadts::evadtsSatisfactionExtractors[6] = {
    { QStringLiteral("MA501"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("SATISFACTION"),
        AbstractEvadtsExtr::Description(), 0, Off },
    { QStringLiteral("MA502"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("answerVeryHappyCount"),
        QT_TRANSLATE_NOOP3(
            "Evadts", "Number of questionnaires responded with Very Happy answer", "MA502 evadts description"),
        0, Off },
    { QStringLiteral("MA503"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("answerHappyCount"),
        QT_TRANSLATE_NOOP3(
            "Evadts", "Number of questionnaires responded with Happy answer", "MA503 evadts description"),
        0, Off },
    { QStringLiteral("MA504"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("answerUnhappyCount"),
        QT_TRANSLATE_NOOP3(
            "Evadts", "Number of questionnaires responded with Unhappy answer", "MA504 evadts description"),
        0, Off },
    { QStringLiteral("MA505"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("answerVeryUnhappyCount"),
        QT_TRANSLATE_NOOP3(
            "Evadts", "Number of questionnaires responded with Very Unhappy answer", "MA505 evadts description"),
        0, Off },
    { QStringLiteral("MA506"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("answerNoAnswerCount"),
        QT_TRANSLATE_NOOP3("Evadts", "Number of not answered quetionnnaires", "MA506 evadts description"), 0, Off },
};
// The twelve tables from here to the end have five entries each. Each is a static member of its
// own, so code that needs all of them has to name each one.
EvadtsExtr Evadts::evadtsBeverageSalesAsLACoinExtractors[5];
// The four tables from here on differ in name by quarter, first to fourth, and have equal bounds.
EvadtsExtr Evadts::evadtsBeverageSalesAsLACashlessFirstQuarterExtractors[5];
EvadtsExtr Evadts::evadtsBeverageSalesAsLACashlessSecondQuarterExtractors[5];
EvadtsExtr Evadts::evadtsBeverageSalesAsLACashlessThirdQuarterExtractors[5];
EvadtsExtr Evadts::evadtsBeverageSalesAsLACashlessFourthQuarterExtractors[5];
EvadtsExtr Evadts::evadtsBeverageSalesAsLADuplicateCoinExtractors[5];
// The Cashless1 and Cashless2 tables cover three quarters each, not four as the Cashless tables
// above do, so a loop over quarters cannot use the same count for both groups.
EvadtsExtr Evadts::evadtsBeverageSalesAsLACashless1FirstQuarterExtractors[5];
EvadtsExtr Evadts::evadtsBeverageSalesAsLACashless1SecondQuarterExtractors[5];
EvadtsExtr Evadts::evadtsBeverageSalesAsLACashless1ThirdQuarterExtractors[5];
EvadtsExtr Evadts::evadtsBeverageSalesAsLACashless2FirstQuarterExtractors[5];
EvadtsExtr Evadts::evadtsBeverageSalesAsLACashless2SecondQuarterExtractors[5];
EvadtsExtr Evadts::evadtsBeverageSalesAsLACashless2ThirdQuarterExtractors[5];
