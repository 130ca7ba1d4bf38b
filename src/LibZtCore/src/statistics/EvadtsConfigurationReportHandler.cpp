#include "statistics/EvadtsConfigurationReportHandler.h"

#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "evadts/EvadtsReport.h"
#include "machine/Machine.h"
#include "payment/devices/Token.h"
#include "product/BeveragePrice.h"
#include "product/Product.h"
#include "qrcode/QrCode.h"
#include "statistics/EvadtsCustomizationSettings.h"
#include "statistics/Statistics.h"

#include <QFile>

#include <memory>

namespace evadtsconfigurationreport {

QString sourceText(EvadtsConfigurationReportHandler::Source source)
{
    return source == EvadtsConfigurationReportHandler::SourceFile ? QStringLiteral("file")
                                                                  : QStringLiteral("audit link");
}

QString elementText(EvadtsBlock const *block, int id)
{
    EvadtsDataElement const *element = block->findDataElement(id);
    return element ? element->toString() : QString();
}

QString elementName(EvadtsBlock const *block, int id)
{
    return block->name() + QString::number(block->number()) + QString::number(id).rightJustified(2, QLatin1Char('0'));
}

// Reads a whole base-10 number; a text that is none (a decimal point, an empty field) or, where refused, a
// negative value refuses the block: read as 0 it would make a product free.
bool readNumber(EvadtsBlock *block, int id, bool allowNegative, int *value, char const *signature)
{
    bool ok = false;
    QString const text = elementText(block, id);
    int const number = text.toInt(&ok, 10);
    if (!ok || (!allowNegative && number < 0)) {
        LogFormatter(LogLevel::Error).log(Log::Statistics).noquote()
            << signature << "Invalid number in data element" << elementName(block, id)
            << "of block :" << block->toString();
        return false;
    }
    *value = number;
    return true;
}

void logApplied(EvadtsConfigurationReportHandler::Source source, EvadtsBlock *block, QString const &change)
{
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::ConfigurationEvent).noquote()
        << "EVA-DTS configuration report from" << sourceText(source) << ":" << block->toString() << ":" << change;
}

Configuration *configuration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

} // namespace evadtsconfigurationreport

namespace ecr = evadtsconfigurationreport;

bool EvadtsConfigurationReportHandler::handleReportFile(QString filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        LogFormatter(LogLevel::Error).log(Log::Statistics).noquote()
            << Q_FUNC_INFO << "Could not open file" << filePath;
        return false;
    }
    auto report = std::make_unique<EvadtsReport>();
    report->parseReport(file.readAll());
    return handleReport(*report, SourceFile);
}

bool EvadtsConfigurationReportHandler::handleReportText(QString const &text)
{
    m_lastReport = text;
    ++m_handled;
    EvadtsReport report;
    report.parseReport(text.toUtf8());
    bool const applied = handleReport(report, SourceAuditLink);
    LogFormatter(applied ? LogLevel::Info : LogLevel::Error).log(Log::Statistics)
        << Q_FUNC_INFO << "Configuration report from the audit link applied:" << applied;
    emit reportHandled();
    return applied;
}

bool EvadtsConfigurationReportHandler::handleReport(EvadtsReport const &report, Source source)
{
    if (!gCoreEnv || !gCoreEnv->hasConfiguration()) {
        LogFormatter(LogLevel::Error).log(Log::Statistics)
            << Q_FUNC_INFO << "No configuration loaded, cannot handle configuration report";
        return false;
    }
    // Every handler runs, whatever the ones before it returned.
    bool result = handleSD1Block(report, source);
    result = handlePC1Blocks(report, source) && result;
    result = handlePC6Blocks(report, source) && result;
    result = handlePC7Blocks(report, source) && result;
    result = handleLC1Blocks(report, source) && result;
    result = handleTC10Blocks(report, source) && result;
    result = handleMC5Blocks(report, source) && result;
    return result;
}

bool EvadtsConfigurationReportHandler::setPrices(Configuration *configuration, Product *product,
    QList<int> const &paymentTypes, QList<int> const &priceLists, int price, int *merged)
{
    bool result = true;
    *merged = 0;
    for (int paymentType : paymentTypes) {
        auto const type = static_cast<BeveragePrice::Price::PaymentType>(paymentType);
        for (int userGroup = PaymentSettings::USER_GROUP1; userGroup <= PaymentSettings::USER_GROUP5; ++userGroup) {
            for (int priceList : priceLists) {
                for (int timeBand = PaymentSettings::TIME_BAND_STANDARD; timeBand <= PaymentSettings::TIME_BAND3;
                     ++timeBand) {
                    int const line = product->executiveLine(type, userGroup, priceList, timeBand);
                    product->addCandidatePrice(price, line, paymentType, userGroup, priceList, timeBand);
                    if (product->mergeCandidatePriceWithPrice()) {
                        ++*merged;
                    } else {
                        LogFormatter(LogLevel::Error).log(Log::Statistics)
                            << Q_FUNC_INFO << "Failed to set prices for product " << product->name();
                        result = false;
                    }
                }
            }
        }
    }
    if (!configuration->saveProductPrice(product)) {
        LogFormatter(LogLevel::Error).log(Log::Statistics)
            << Q_FUNC_INFO << "Failed to save prices for product " << product->name();
        result = false;
    }
    return result;
}

bool EvadtsConfigurationReportHandler::handleSD1Block(EvadtsReport const &report, Source source)
{
    QList<EvadtsBlock *> const blocks = report.getBlocks(QStringLiteral("SD1"));
    if (blocks.isEmpty())
        return true;
    EvadtsBlock *block = blocks.first();
    EvadtsDataElement const *element = block->findDataElement(5);
    if (!element) {
        LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "Couldn't find SD105 in SD1 block";
        return false;
    }
    QString const value = element->toString();
    if (value.isEmpty())
        return true;
    EvadtsCustomizationSettings *settings = ecr::configuration()->evadtsCustomizationSettings();
    if (value == QLatin1String("AUTO")) {
        settings->setEvadtsResetMode(BaseEvadtsCustomizationSettings::AutoResetMode);
        ecr::logApplied(source, block, QStringLiteral("EVA-DTS reset mode AUTO"));
    } else if (value == QLatin1String("SAVE")) {
        settings->setEvadtsResetMode(BaseEvadtsCustomizationSettings::SaveMode);
        ecr::logApplied(source, block, QStringLiteral("EVA-DTS reset mode SAVE"));
    } else if (value == QLatin1String("RESET")) {
        if (Machine *machine = gCoreEnv->machine()) {
            machine->clearEvadtsStatistics(Statistics::ResetAll, false);
            ecr::logApplied(source, block, QStringLiteral("EVA-DTS statistics cleared"));
        }
    } else {
        LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "Unhandled SD105 value : " << value;
        return false;
    }
    return true;
}

bool EvadtsConfigurationReportHandler::handlePC1Blocks(EvadtsReport const &report, Source source)
{
    QList<EvadtsBlock *> const blocks = report.getBlocks(QStringLiteral("PC1"));
    if (blocks.isEmpty())
        return true;
    Configuration *configuration = ecr::configuration();
    bool result = true;
    for (EvadtsBlock *block : blocks) {
        if (block->elements().size() < 2) {
            LogFormatter(LogLevel::Error).log(Log::Statistics).noquote()
                << Q_FUNC_INFO << "Wrong count of data element in PC1 block : " << block->toString();
            result = false;
            continue;
        }
        int itemNumber = 0;
        int price = 0;
        if (!ecr::readNumber(block, 1, true, &itemNumber, Q_FUNC_INFO)
            || !ecr::readNumber(block, 2, false, &price, Q_FUNC_INFO)) {
            result = false;
            continue;
        }
        Product *product = configuration->productFromItemNumber(itemNumber);
        if (!product) {
            LogFormatter(LogLevel::Error).log(Log::Statistics)
                << Q_FUNC_INFO << "Can't find product for item number : " << itemNumber;
            result = false;
            continue;
        }
        int merged = 0;
        bool const applied = setPrices(configuration, product, { 0, 1, 2, 3 }, { 0, 1, 2, 3 }, price, &merged);
        result = applied && result;
        if (merged > 0)
            ecr::logApplied(source, block,
                QStringLiteral("price %1 of product %2 (item number %3) for every combination%4")
                    .arg(price)
                    .arg(product->name())
                    .arg(itemNumber)
                    .arg(applied ? QString() : QStringLiteral(", not all stored")));
    }
    emit pricesChanged();
    return result;
}

bool EvadtsConfigurationReportHandler::handlePC6Blocks(EvadtsReport const &report, Source source)
{
    QList<EvadtsBlock *> const blocks = report.getBlocks(QStringLiteral("PC6"));
    if (blocks.isEmpty())
        return true;
    Configuration *configuration = ecr::configuration();
    bool result = true;
    for (EvadtsBlock *block : blocks) {
        if (block->elements().size() < 2) {
            LogFormatter(LogLevel::Error).log(Log::Statistics).noquote()
                << Q_FUNC_INFO << "Wrong count of data element in PC6 block : " << block->toString();
            result = false;
            continue;
        }
        int itemNumber = 0;
        if (!ecr::readNumber(block, 1, true, &itemNumber, Q_FUNC_INFO)) {
            result = false;
            continue;
        }
        Product *product = configuration->productFromItemNumber(itemNumber);
        if (!product) {
            LogFormatter(LogLevel::Error).log(Log::Statistics)
                << Q_FUNC_INFO << "Can't find product for item number : " << itemNumber;
            result = false;
            continue;
        }
        QString const name = ecr::elementText(block, 2);
        product->setName(name);
        // The product's own save writes its row, with the name, and its price table.
        if (!configuration->saveProduct(product)) {
            LogFormatter(LogLevel::Error).log(Log::Statistics)
                << Q_FUNC_INFO << "Failed to save prices for product " << product->name();
            result = false;
            continue;
        }
        ecr::logApplied(source, block, QStringLiteral("name of item number %1 set to %2").arg(itemNumber).arg(name));
    }
    emit pricesChanged();
    return result;
}

bool EvadtsConfigurationReportHandler::handlePC7Blocks(EvadtsReport const &report, Source source)
{
    QList<EvadtsBlock *> const blocks = report.getBlocks(QStringLiteral("PC7"));
    if (blocks.isEmpty())
        return true;
    Configuration *configuration = ecr::configuration();
    bool result = true;
    for (EvadtsBlock *block : blocks) {
        if (block->elements().size() != 4) {
            LogFormatter(LogLevel::Error).log(Log::Statistics).noquote()
                << Q_FUNC_INFO << "Wrong count of data element in PC7 block : " << block->toString();
            result = false;
            continue;
        }
        QString const device = ecr::elementText(block, 2);
        int const paymentType = BeveragePrice::deviceNameToPaymentType(device);
        if (paymentType < BeveragePrice::Price::Coin || paymentType > BeveragePrice::Price::CashLess2) {
            LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "Unhandled device name : " << device;
            result = false;
            continue;
        }
        int itemNumber = 0;
        int priceList = 0;
        int price = 0;
        if (!ecr::readNumber(block, 1, true, &itemNumber, Q_FUNC_INFO)
            || !ecr::readNumber(block, 3, true, &priceList, Q_FUNC_INFO)
            || !ecr::readNumber(block, 4, false, &price, Q_FUNC_INFO)) {
            result = false;
            continue;
        }
        Product *product = configuration->productFromItemNumber(itemNumber);
        if (!product) {
            LogFormatter(LogLevel::Error).log(Log::Statistics)
                << Q_FUNC_INFO << "Can't find product for item number : " << itemNumber;
            result = false;
            continue;
        }
        QList<int> const types = paymentType == BeveragePrice::Price::Coin
            ? QList<int> { BeveragePrice::Price::Coin, BeveragePrice::Price::Executive }
            : QList<int> { paymentType };
        int merged = 0;
        bool const applied = setPrices(configuration, product, types, { priceList }, price, &merged);
        result = applied && result;
        if (merged > 0)
            ecr::logApplied(source, block,
                QStringLiteral("price %1 of product %2 (item number %3) for device %4 in price list %5%6")
                    .arg(price)
                    .arg(product->name())
                    .arg(itemNumber)
                    .arg(device)
                    .arg(priceList)
                    .arg(applied ? QString() : QStringLiteral(", not all stored")));
    }
    emit pricesChanged();
    return result;
}

bool EvadtsConfigurationReportHandler::handleLC1Blocks(EvadtsReport const &report, Source source)
{
    if (ecr::configuration()->evadtsCustomizationSettings()->customizationMode()
        == BaseEvadtsCustomizationSettings::Pa7ToLa1)
        return handleLC1CustomBlocks(report, source);
    return handleLC1StdBlocks(report, source);
}

bool EvadtsConfigurationReportHandler::handleLC1StdBlocks(EvadtsReport const &report, Source source)
{
    QList<EvadtsBlock *> const blocks = report.getBlocks(QStringLiteral("LC1"));
    if (blocks.isEmpty())
        return true;
    Configuration *configuration = ecr::configuration();
    bool result = true;
    for (EvadtsBlock *block : blocks) {
        if (block->elements().size() != 3) {
            LogFormatter(LogLevel::Error).log(Log::Statistics).noquote()
                << Q_FUNC_INFO << "Wrong count of data element in LC1 block : " << block->toString();
            result = false;
            continue;
        }
        int priceList = 0;
        int itemNumber = 0;
        int price = 0;
        if (!ecr::readNumber(block, 1, true, &priceList, Q_FUNC_INFO)
            || !ecr::readNumber(block, 2, true, &itemNumber, Q_FUNC_INFO)
            || !ecr::readNumber(block, 3, false, &price, Q_FUNC_INFO)) {
            result = false;
            continue;
        }
        Product *product = configuration->productFromItemNumber(itemNumber);
        if (!product) {
            LogFormatter(LogLevel::Error).log(Log::Statistics)
                << Q_FUNC_INFO << "Can't find product for item number : " << itemNumber;
            result = false;
            continue;
        }
        int merged = 0;
        bool const applied = setPrices(configuration, product, { 0, 1, 2, 3 }, { priceList }, price, &merged);
        result = applied && result;
        if (merged > 0)
            ecr::logApplied(source, block,
                QStringLiteral("price %1 of product %2 (item number %3) in price list %4%5")
                    .arg(price)
                    .arg(product->name())
                    .arg(itemNumber)
                    .arg(priceList)
                    .arg(applied ? QString() : QStringLiteral(", not all stored")));
    }
    emit pricesChanged();
    return result;
}

bool EvadtsConfigurationReportHandler::handleLC1CustomBlocks(EvadtsReport const &report, Source source)
{
    QList<EvadtsBlock *> const blocks = report.getBlocks(QStringLiteral("LC1"));
    if (blocks.isEmpty())
        return true;
    Configuration *configuration = ecr::configuration();
    bool result = true;
    for (EvadtsBlock *block : blocks) {
        if (block->elements().size() != 3)
            continue;
        int index = 0;
        int itemNumber = 0;
        int price = 0;
        if (!ecr::readNumber(block, 1, true, &index, Q_FUNC_INFO)
            || !ecr::readNumber(block, 2, true, &itemNumber, Q_FUNC_INFO)
            || !ecr::readNumber(block, 3, false, &price, Q_FUNC_INFO)) {
            result = false;
            continue;
        }
        Product *product = configuration->productFromItemNumber(itemNumber);
        if (!product) {
            LogFormatter(LogLevel::Warning).log(Log::Statistics)
                << Q_FUNC_INFO << "Can't find product for item number : " << itemNumber;
            result = false;
            continue;
        }
        // Index 0 is the cash price of every list, 1 to 4 the lists of both cashless devices.
        QList<int> types { BeveragePrice::Price::Coin };
        QList<int> lists { PaymentSettings::PRICE_LIST1 };
        if (index == 0) {
            lists = { PaymentSettings::PRICE_LIST1, PaymentSettings::PRICE_LIST2, PaymentSettings::PRICE_LIST3,
                PaymentSettings::PRICE_LIST4 };
        } else if (index >= 1 && index <= 4) {
            types = { BeveragePrice::Price::CashLess1, BeveragePrice::Price::CashLess2 };
            lists = { index - 1 };
        }
        int merged = 0;
        bool const applied = setPrices(configuration, product, types, lists, price, &merged);
        result = applied && result;
        if (merged > 0)
            ecr::logApplied(source, block,
                QStringLiteral("price %1 of product %2 (item number %3) for list index %4%5")
                    .arg(price)
                    .arg(product->name())
                    .arg(itemNumber)
                    .arg(index)
                    .arg(applied ? QString() : QStringLiteral(", not all stored")));
    }
    emit pricesChanged();
    return result;
}

bool EvadtsConfigurationReportHandler::handleTC10Blocks(EvadtsReport const &report, Source source)
{
    QList<EvadtsBlock *> const blocks = report.getBlocks(QStringLiteral("TC10"));
    if (blocks.isEmpty())
        return true;
    Configuration *configuration = ecr::configuration();
    bool result = true;
    for (EvadtsBlock *block : blocks) {
        if (block->elements().size() != 2) {
            LogFormatter(LogLevel::Error).log(Log::Statistics).noquote()
                << Q_FUNC_INFO << "Wrong count of data element in TC10 block : " << block->toString();
            result = false;
            continue;
        }
        int line = 0;
        int value = 0;
        if (!ecr::readNumber(block, 1, true, &line, Q_FUNC_INFO)
            || !ecr::readNumber(block, 2, false, &value, Q_FUNC_INFO)) {
            result = false;
            continue;
        }
        Token *found = nullptr;
        for (Token *token : configuration->paymentSettings()->coins()) {
            if (token && token->line() == line
                && (token->type() == Token::TokenTypeCoupon || token->type() == Token::TokenTypeVendToken)) {
                found = token;
                break;
            }
        }
        if (!found) {
            LogFormatter(LogLevel::Error).log(Log::Statistics)
                << Q_FUNC_INFO << "Couldn't find vend token with id : " << line;
            result = false;
            continue;
        }
        found->setValue(value);
        if (!configuration->savePaymentSettings()) {
            LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "Couldn't save payment settings";
            result = false;
            continue;
        }
        ecr::logApplied(source, block, QStringLiteral("value %1 of the token on line %2").arg(value).arg(line));
    }
    return result;
}

bool EvadtsConfigurationReportHandler::handleMC5Blocks(EvadtsReport const &report, Source source)
{
    QList<EvadtsBlock *> const blocks = report.getBlocks(QStringLiteral("MC5"));
    if (blocks.isEmpty())
        return true;
    EvadtsBlock *block = blocks.first();
    if (block->elements().size() != 2) {
        LogFormatter(LogLevel::Error).log(Log::Statistics).noquote()
            << Q_FUNC_INFO << "Wrong count of data element in MC5 block : " << block->toString();
        return false;
    }
    if (ecr::elementText(block, 1) != QLatin1String("QRCR")) {
        LogFormatter(LogLevel::Error).log(Log::Statistics).noquote()
            << Q_FUNC_INFO << "unknown data element in MC5 block : " << block->toString();
        return false;
    }
    Machine *machine = gCoreEnv->machine();
    auto *code = machine ? qobject_cast<QrCode *>(machine->receiptQrCode()) : nullptr;
    if (!code) {
        LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "No receipt QR code to set";
        return false;
    }
    QString const data = ecr::elementText(block, 2);
    code->setData(data);
    ecr::logApplied(source, block, QStringLiteral("receipt QR code data %1").arg(data));
    return true;
}
