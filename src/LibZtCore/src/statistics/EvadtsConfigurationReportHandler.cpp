/*
 * Applies a parsed EVA-DTS report to the active configuration and the machine, one block kind
 * after another. The file and text entry points both parse into an EvadtsReport and hand it to
 * handleReport, which checks that a configuration is loaded; the block handlers rely on that check
 * and use the configuration pointer without testing it. The price kinds describe their layout in a
 * PriceBlockKind and share one loop and one transaction, while the other kinds change and store
 * their objects themselves. A refused save puts the old value back in memory, so that memory and
 * file agree. A false result means that something was refused, not that nothing was applied.
 */
#include "statistics/EvadtsConfigurationReportHandler.h"

#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationLoader.h"
#include "evadts/EvadtsReport.h"
#include "machine/Machine.h"
#include "payment/devices/Token.h"
#include "product/BeveragePrice.h"
#include "product/Product.h"
#include "qrcode/QrCode.h"
#include "statistics/EvadtsCustomizationSettings.h"
#include "statistics/Statistics.h"

#include <QFile>
#include <QHash>
#include <QVector>

#include <functional>
#include <memory>

namespace evadtsconfigurationreport {

// Whatever is not SourceFile reads as the audit link, so a new Source value needs its own text
// here.
QString sourceText(EvadtsConfigurationReportHandler::Source source)
{
    return source == EvadtsConfigurationReportHandler::SourceFile ? QStringLiteral("file")
                                                                  : QStringLiteral("audit link");
}

QString elementText(EvadtsBlock const *block, int id)
{
    // An absent element and an empty one both give an empty text, so a caller that must tell them
    // apart has to call findDataElement itself, as handleSD1Block does.
    EvadtsDataElement const *element = block->findDataElement(id);
    return element ? element->toString() : QString();
}

QString elementName(EvadtsBlock const *block, int id)
{
    // Joins the block's name, its number and the element number padded to two digits: name PC,
    // number 1 and element 2 give PC102, while element 10 is appended as it is.
    return block->name() + QString::number(block->number()) + QString::number(id).rightJustified(2, QLatin1Char('0'));
}

// Reads a whole base-10 number; a text that is none (a decimal point, an empty field) or, where refused, a
// negative value refuses the block: read as 0 it would make a product free.
bool readNumber(EvadtsBlock *block, int id, bool allowNegative, int *value, char const *signature)
{
    // toInt also clears ok for a number too large for an int, so an overflowing field is refused
    // like a text. The caller's value is written only on success and keeps its former content on a
    // refusal.
    bool ok = false;
    QString const text = elementText(block, id);
    int const number = text.toInt(&ok, 10);
    // Prices and token values are read with allowNegative false, item numbers, list numbers and
    // token lines with true. A field of -5 is thus refused as a price, but passes as an item
    // number and is left to the product lookup.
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
    // Successful changes go to the event log under ConfigurationEvent, unlike the refusals, which
    // go to the Statistics log. The change text completes the line, after the source and the block
    // as received.
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::ConfigurationEvent).noquote()
        << "EVA-DTS configuration report from" << sourceText(source) << ":" << block->toString() << ":" << change;
}

// Null without a core environment. The handlers use the result directly, which holds because
// handleReport returns before calling them when no configuration is loaded.
Configuration *configuration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

// The product's table as it was (copied as a vector: the product's own list is not shared, so not copied, while
// it changes).
void putPricesBack(Product *product, QVector<BeveragePrice::Price> const &entries)
{
    // Builds a new table from the entries in their order and replaces the product's whole table
    // with it, so combinations added since the copy disappear too. This changes memory alone; it
    // is called after the file has refused the change and so needs no save.
    BeveragePrice prices;
    for (BeveragePrice::Price const &entry : entries)
        prices.appendPriceList(entry);
    product->setPrices(prices);
}

} // namespace evadtsconfigurationreport

namespace ecr = evadtsconfigurationreport;

// Reads the whole file, parses it and applies it at once. It leaves lastReport and handledCount as
// they are and does not emit reportHandled, which belong to reports received as text.
bool EvadtsConfigurationReportHandler::handleReportFile(QString filePath)
{
    QFile file(filePath);
    // A file that cannot be opened ends here, before any part of the configuration is touched.
    if (!file.open(QIODevice::ReadOnly)) {
        LogFormatter(LogLevel::Error).log(Log::Statistics).noquote()
            << Q_FUNC_INFO << "Could not open file" << filePath;
        return false;
    }
    // The report lives until this method returns, which is long enough: handleReport works through
    // its blocks before it returns and keeps no pointer to them.
    auto report = std::make_unique<EvadtsReport>();
    report->parseReport(file.readAll());
    return handleReport(*report, SourceFile);
}

bool EvadtsConfigurationReportHandler::handleReportText(QString const &text)
{
    // Text and count are recorded before the report is applied, so a refused report is counted as
    // well, and a slot called during the work already sees the new text.
    m_lastReport = text;
    ++m_handled;
    EvadtsReport report;
    report.parseReport(text.toUtf8());
    // False as soon as one block was refused, even when the others were applied; the log line
    // below then has level Error rather than Info.
    bool const applied = handleReport(report, SourceAuditLink);
    LogFormatter(applied ? LogLevel::Info : LogLevel::Error).log(Log::Statistics)
        << Q_FUNC_INFO << "Configuration report from the audit link applied:" << applied;
    // Emitted for applied and refused reports alike, after the work is done, so a listener reads
    // the final configuration.
    emit reportHandled();
    return applied;
}

bool EvadtsConfigurationReportHandler::handleReport(EvadtsReport const &report, Source source)
{
    // The one place that checks for the environment and the configuration. Calling a block handler
    // without passing here could dereference a null pointer.
    if (!gCoreEnv || !gCoreEnv->hasConfiguration()) {
        LogFormatter(LogLevel::Error).log(Log::Statistics)
            << Q_FUNC_INFO << "No configuration loaded, cannot handle configuration report";
        return false;
    }
    // Every handler runs, whatever the ones before it returned.
    bool result = handleSD1Block(report, source);
    // The call stands to the left of && on purpose: with result first, a failure in one handler
    // would skip the calls after it.
    result = handlePC1Blocks(report, source) && result;
    result = handlePC6Blocks(report, source) && result;
    // The order matters where kinds overlap, since a later price replaces an earlier one. PC1
    // writes one price for every combination, PC7 then narrows it to a device and a list. With PC1
    // at 100 and PC7 at 80 for list 1, that device keeps 80 in list 1; run the other way round,
    // PC1 would put 100 back everywhere.
    result = handlePC7Blocks(report, source) && result;
    result = handleLC1Blocks(report, source) && result;
    result = handleTC10Blocks(report, source) && result;
    result = handleMC5Blocks(report, source) && result;
    return result;
}

// Changes the table in memory first and then saves it against the copy taken at the start. The
// result is false when a combination failed to merge or the save was refused; stored tells the two
// apart, as a table with some failed merges can still be stored. Both output pointers must be
// valid.
bool EvadtsConfigurationReportHandler::setPrices(Configuration *configuration, Product *product,
    QList<int> const &paymentTypes, QList<int> const &priceLists, int price, int *merged, bool *stored)
{
    bool result = true;
    *merged = 0;
    // The table as the file holds it: only what differs from it is written.
    QList<BeveragePrice::Price> const &entries = product->editablePrices()->prices();
    // The copy has two uses: the save compares the new table with it, and it is what goes back
    // into the product when the save is refused. It must be taken before the first price is
    // changed.
    QVector<BeveragePrice::Price> const before(entries.cbegin(), entries.cend());
    // The concrete combinations in one step; a list of ALL (or out of range) goes through the candidates.
    QVector<Product::PriceCombination> concrete;
    // An empty list of types or price lists makes no combination; the table is then saved
    // unchanged and merged stays 0.
    for (int paymentType : paymentTypes) {
        // executiveLine takes the enumeration type while the combinations and candidates take
        // plain numbers, so both forms are kept.
        auto const type = static_cast<BeveragePrice::Price::PaymentType>(paymentType);
        for (int userGroup = PaymentSettings::USER_GROUP1; userGroup <= PaymentSettings::USER_GROUP5; ++userGroup) {
            for (int priceList : priceLists) {
                for (int timeBand = PaymentSettings::TIME_BAND_STANDARD; timeBand <= PaymentSettings::TIME_BAND3;
                     ++timeBand) {
                    // Lists from PRICE_LIST1 to PRICE_LIST4 are collected and set together after
                    // the loops. The continue keeps them off the candidate path, so that a
                    // combination is neither set nor counted twice.
                    if (priceList >= PaymentSettings::PRICE_LIST1 && priceList <= PaymentSettings::PRICE_LIST4) {
                        concrete.append({ paymentType, userGroup, priceList, timeBand });
                        continue;
                    }
                    // These three calls belong together for each combination: the line is looked
                    // up, the candidate is added with it, and the merge, which takes no argument,
                    // then works on the candidate just added.
                    int const line = product->executiveLine(type, userGroup, priceList, timeBand);
                    product->addCandidatePrice(price, line, paymentType, userGroup, priceList, timeBand);
                    if (product->mergeCandidatePriceWithPrice()) {
                        // The increment applies to the caller's counter, not to the pointer.
                        ++*merged;
                    } else {
                        // One failed merge does not stop the loops: the remaining combinations are
                        // still tried and what was taken is still saved.
                        LogFormatter(LogLevel::Error).log(Log::Statistics)
                            << Q_FUNC_INFO << "Failed to set prices for product " << product->name();
                        result = false;
                    }
                }
            }
        }
    }
    *merged += product->setPriceOfCombinations(price, concrete);
    *stored = configuration->saveProductPriceChanges(product, before);
    // merged keeps its count although the prices go back, so the caller still logs the block, with
    // the remark that not all was stored.
    if (!*stored) {
        // The block's rows were given back: so are its prices in memory.
        ecr::putPricesBack(product, before);
        LogFormatter(LogLevel::Error).log(Log::Statistics)
            << Q_FUNC_INFO << "Failed to save prices for product " << product->name();
        result = false;
    }
    return result;
}

// Sets the EVA-DTS reset mode or clears the statistics, depending on the text in element 5. AUTO
// and SAVE change a setting that lasts, whereas RESET acts once and leaves the mode as it was.
bool EvadtsConfigurationReportHandler::handleSD1Block(EvadtsReport const &report, Source source)
{
    QList<EvadtsBlock *> const blocks = report.getBlocks(QStringLiteral("SD1"));
    if (blocks.isEmpty())
        return true;
    // The first SD1 block decides; further ones in the same report are not looked at.
    EvadtsBlock *block = blocks.first();
    // An absent element is a refusal, while one that is present but empty asks for no change and
    // succeeds below. That is why the element is fetched here rather than through elementText.
    EvadtsDataElement const *element = block->findDataElement(5);
    if (!element) {
        LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "Couldn't find SD105 in SD1 block";
        return false;
    }
    QString const value = element->toString();
    if (value.isEmpty())
        return true;
    EvadtsCustomizationSettings *settings = ecr::configuration()->evadtsCustomizationSettings();
    // The comparisons are exact, case included: a value of auto matches none of them and ends in
    // the refusal at the bottom.
    if (value == QLatin1String("AUTO")) {
        settings->setEvadtsResetMode(BaseEvadtsCustomizationSettings::AutoResetMode);
        ecr::logApplied(source, block, QStringLiteral("EVA-DTS reset mode AUTO"));
    } else if (value == QLatin1String("SAVE")) {
        settings->setEvadtsResetMode(BaseEvadtsCustomizationSettings::SaveMode);
        ecr::logApplied(source, block, QStringLiteral("EVA-DTS reset mode SAVE"));
    } else if (value == QLatin1String("RESET")) {
        if (Machine *machine = gCoreEnv->machine()) {
            // A refused reset cleared nothing: the block fails rather than report it done.
            if (!machine->clearEvadtsStatistics(Statistics::ResetAll, false)) {
                LogFormatter(LogLevel::Error).log(Log::Statistics)
                    << Q_FUNC_INFO << "Failed to clear EVA-DTS statistics";
                return false;
            }
            ecr::logApplied(source, block, QStringLiteral("EVA-DTS statistics cleared"));
        }
    } else {
        // An unknown value fails the block without changing the mode or the statistics.
        LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "Unhandled SD105 value : " << value;
        return false;
    }
    return true;
}

// The combinations one price block writes. The shared loop makes a new one for each block, so
// nothing carries over from the block before.
struct EvadtsConfigurationReportHandler::PriceTargets
{
    // Payment types as plain numbers, which setPrices casts to the enumeration.
    QList<int> types;
    // A number outside PRICE_LIST1 to PRICE_LIST4 is allowed here: setPrices sends it through the
    // candidate prices.
    QList<int> lists;
    // How the Event line names the combinations written.
    QString scope;
};

// Describes one kind of price block to handlePriceBlocks: how many elements it has, where its
// numbers stand and which combinations its price applies to. A handler fills one on its stack for
// a single call. targets must be set, because the loop calls it without testing it; check may stay
// empty.
struct EvadtsConfigurationReportHandler::PriceBlockKind
{
    // The element count a block needs (or at least, when atLeast); silent: others are skipped without failing.
    int elementCount = 0;
    // With elementCount 2, as for PC1, blocks of two or three elements pass when this is true.
    // When it is false, as for PC7 with 4, three and five elements are both refused.
    bool atLeast = false;
    // Skips a block of another size without a log line and without making the result false.
    bool silent = false;
    // Used when a block of the wrong size is reported, so a silent kind can leave it empty.
    char const *countMessage = "";
    // Element numbers of the item number, the price and the price list or list index (0: none).
    int itemElement = 0;
    // Elements are counted from 1, so a position of 0 matches none and the number keeps its
    // starting value of 0. PC1 leaves listElement at 0 in this way.
    int priceElement = 0;
    int listElement = 0;
    // Changes the severity of the log line alone: a block with an unknown product fails in either
    // case.
    LogLevel::Level unknownProductLevel = LogLevel::Error;
    // A check of the block before its numbers are read (PC7's device); false refuses it, its reason logged.
    std::function<bool(EvadtsBlock *block)> check;
    // The combinations a block writes, from its price list or list index.
    std::function<void(int list, PriceTargets *targets)> targets;
};

// Runs the blocks of one kind in two passes. The first checks each block and sets its prices, and
// the second logs the changes once it is known whether the transaction was kept. A refused block
// makes the result false, but the loop goes on with the next one.
bool EvadtsConfigurationReportHandler::handlePriceBlocks(
    EvadtsReport const &report, QString const &id, Source source, char const *signature, PriceBlockKind const &kind)
{
    QList<EvadtsBlock *> const blocks = report.getBlocks(id);
    // Returns before a transaction is started, and without pricesChanged, since nothing can have
    // changed.
    if (blocks.isEmpty())
        return true;
    Configuration *configuration = ecr::configuration();
    // The kind's blocks in one transaction, written to the file once: each block's table is a step of it,
    // kept or given back alone, so that a refused block leaves the others stored.
    ConfigurationLoader *loader = configuration->loader();
    // When a shared transaction is already running, its owner finishes it and this method neither
    // starts nor ends one. The same holds when the loader is not ready.
    bool const ownTransaction = loader->isReady() && !loader->sharedTransactionActive();
    if (ownTransaction)
        loader->startSharedTransaction();
    // The changes, logged once the transaction holds them.
    struct Applied
    {
        // What the second pass needs to know about one block. The block pointer comes from the
        // report, which outlives this call.
        EvadtsBlock *block;
        // True when at least one combination took the price; a block without any gets no event
        // line.
        bool merged;
        QString change;
        // Names the product in the error line when the transaction as a whole is refused.
        QString productName;
        // The result of setPrices: every combination was taken and the table was stored.
        bool complete;
        // True when the block's own step was stored. If the whole transaction then fails, these
        // are the blocks that still need an error line, as setPrices has already logged the
        // others.
        bool stored;
    };
    QList<Applied> applied;
    // Each product's table before the kind's first block, put back when the transaction is refused.
    QHash<Product *, QVector<BeveragePrice::Price>> previous;
    bool result = true;
    for (EvadtsBlock *block : blocks) {
        int const count = block->elements().size();
        // PC1 accepts two or more elements, PC7 exactly four and both LC1 kinds exactly three.
        if (kind.atLeast ? count < kind.elementCount : count != kind.elementCount) {
            if (kind.silent)
                continue;
            LogFormatter(LogLevel::Error).log(Log::Statistics).noquote()
                << signature << kind.countMessage << block->toString();
            result = false;
            continue;
        }
        // The function is tested first because calling an empty std::function throws. The check
        // runs before the numbers are read and may keep values for the targets function of the
        // same block.
        if (kind.check && !kind.check(block)) {
            result = false;
            continue;
        }
        // The numbers in the order of their elements, so the first one refused is the one named.
        int itemNumber = 0;
        int price = 0;
        int list = 0;
        bool read = true;
        // The loop ends at the first number that cannot be read. For PC7 it reads the item number
        // at 1, passes over the device at 2 and reads the list at 3 and the price at 4; for LC1
        // the order is list, item number, price.
        for (int element = 1; read && element <= count; ++element) {
            if (element == kind.itemElement)
                read = ecr::readNumber(block, element, true, &itemNumber, signature);
            else if (element == kind.priceElement)
                read = ecr::readNumber(block, element, false, &price, signature);
            else if (element == kind.listElement)
                read = ecr::readNumber(block, element, true, &list, signature);
        }
        // Nothing has been changed for this block yet, so skipping it needs no undoing.
        if (!read) {
            result = false;
            continue;
        }
        Product *product = configuration->productFromItemNumber(itemNumber);
        if (!product) {
            LogFormatter(kind.unknownProductLevel).log(Log::Statistics)
                << signature << "Can't find product for item number : " << itemNumber;
            result = false;
            continue;
        }
        PriceTargets targets;
        kind.targets(list, &targets);
        // Kept at the first block of each product only. With two blocks for one product, a copy
        // taken at the second would already hold the first one's price and could not restore the
        // table from before the transaction.
        if (ownTransaction && !previous.contains(product)) {
            QList<BeveragePrice::Price> const &entries = product->editablePrices()->prices();
            previous.insert(product, QVector<BeveragePrice::Price>(entries.cbegin(), entries.cend()));
        }
        int merged = 0;
        bool stored = false;
        // The price is set in memory and stored as one step; merged and stored come back
        // separately, because a block can be taken in part.
        bool const complete = setPrices(configuration, product, targets.types, targets.lists, price, &merged, &stored);
        result = complete && result;
        // Added even when no combination was taken: the second pass decides by the flags what to
        // log.
        applied.append({ block, merged > 0,
            QStringLiteral("price %1 of product %2 (item number %3) %4")
                .arg(price)
                .arg(product->name())
                .arg(itemNumber)
                .arg(targets.scope),
            product->name(), complete, stored });
    }
    // Without a transaction of its own, the method counts as committed and leaves finishing to the
    // owner. The refusal of single blocks plays no part here, so the stored ones are kept.
    bool const committed = !ownTransaction || loader->finishSharedTransaction(true);
    if (!committed) {
        // The file kept none of this kind's prices, so every product touched gets back the table
        // it had before the first block.
        for (auto entry = previous.cbegin(); entry != previous.cend(); ++entry)
            ecr::putPricesBack(entry.key(), entry.value());
    }
    for (Applied const &entry : qAsConst(applied)) {
        // Blocks whose own step failed are left out, as setPrices has logged them already.
        if (!committed && entry.stored)
            LogFormatter(LogLevel::Error).log(Log::Statistics)
                << signature << "Failed to save prices for product " << entry.productName;
        if (entry.merged)
            ecr::logApplied(source, entry.block,
                entry.change + (entry.complete && committed ? QString() : QStringLiteral(", not all stored")));
    }
    // Emitted after prices may have been put back, so listeners read the final tables. It is sent
    // once for the kind, even when every block was refused.
    emit pricesChanged();
    return committed && result;
}

// PC1 gives one price per product, written for every payment type, user group, price list and time
// band.
bool EvadtsConfigurationReportHandler::handlePC1Blocks(EvadtsReport const &report, Source source)
{
    PriceBlockKind kind;
    kind.elementCount = 2;
    // Elements after the second are accepted and ignored.
    kind.atLeast = true;
    kind.countMessage = "Wrong count of data element in PC1 block : ";
    kind.itemElement = 1;
    kind.priceElement = 2;
    // The list argument has no name because PC1 sets no listElement, so it would be 0 for every
    // block.
    kind.targets = [](int, PriceTargets *targets) {
        targets->types = { 0, 1, 2, 3 };
        targets->lists = { 0, 1, 2, 3 };
        targets->scope = QStringLiteral("for every combination");
    };
    // Q_FUNC_INFO is taken here so that log lines from the shared loop name the PC1 handler.
    return handlePriceBlocks(report, QStringLiteral("PC1"), source, Q_FUNC_INFO, kind);
}

// Renames products. It has its own loop because it writes a name and no price, and it saves
// product by product, so a refused save leaves the names stored before it in place.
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
        // Kept before setName, as it is the one copy of the old name if the save is refused.
        QString const previous = product->name();
        product->setName(name);
        // The product's own save writes its row, with the name, and its price table. Refused, the name goes
        // back to the one the file keeps.
        if (!configuration->saveProduct(product)) {
            // Put back before the error is logged, so the log line shows the name that is still in
            // force.
            product->setName(previous);
            LogFormatter(LogLevel::Error).log(Log::Statistics)
                << Q_FUNC_INFO << "Failed to save prices for product " << product->name();
            result = false;
            continue;
        }
        // The name is filled in last, so a percent sign in it is not taken for a placeholder.
        ecr::logApplied(source, block, QStringLiteral("name of item number %1 set to %2").arg(itemNumber).arg(name));
    }
    // Sent once after all blocks, whether or not a name was changed.
    emit pricesChanged();
    return result;
}

// PC7 sets the price of one product for one payment device in one price list. The device is a
// text, so the check function turns it into a payment type and the targets function uses the
// result.
bool EvadtsConfigurationReportHandler::handlePC7Blocks(EvadtsReport const &report, Source source)
{
    // Taken outside the lambdas, where Q_FUNC_INFO would name the lambda and not this handler.
    char const *signature = Q_FUNC_INFO;
    // The device is checked before the numbers and the product.
    int paymentType = -1;
    // device and paymentType are shared by the two lambdas, which hold them by reference. This
    // works because handlePriceBlocks calls check before targets for each block and returns before
    // these variables go out of scope.
    QString device;
    PriceBlockKind kind;
    kind.elementCount = 4;
    kind.countMessage = "Wrong count of data element in PC7 block : ";
    kind.itemElement = 1;
    kind.listElement = 3;
    kind.priceElement = 4;
    kind.check = [&](EvadtsBlock *block) {
        device = ecr::elementText(block, 2);
        paymentType = BeveragePrice::deviceNameToPaymentType(device);
        // The test takes everything from Coin to CashLess2, so it depends on the order of the
        // enumeration: a value inserted between them would be accepted as a device.
        if (paymentType >= BeveragePrice::Price::Coin && paymentType <= BeveragePrice::Price::CashLess2)
            return true;
        LogFormatter(LogLevel::Error).log(Log::Statistics) << signature << "Unhandled device name : " << device;
        return false;
    };
    kind.targets = [&](int list, PriceTargets *targets) {
        // A coin price is written for Executive as well, so the two stay equal after a PC7 block.
        // A cashless device changes its own type alone.
        targets->types = paymentType == BeveragePrice::Price::Coin
            ? QList<int> { BeveragePrice::Price::Coin, BeveragePrice::Price::Executive }
            : QList<int> { paymentType };
        // The number is used as it stands, without the subtraction the custom LC1 kind makes; a
        // number that is not one of the four lists takes the candidate path in setPrices.
        targets->lists = { list };
        targets->scope = QStringLiteral("for device %1 in price list %2").arg(device).arg(list);
    };
    return handlePriceBlocks(report, QStringLiteral("PC7"), source, signature, kind);
}

bool EvadtsConfigurationReportHandler::handleLC1Blocks(EvadtsReport const &report, Source source)
{
    // The customization mode decides how the LC1 blocks are read, and a report goes through one of
    // the two readings, not both. Modes other than Pa7ToLa1 take the standard one.
    if (ecr::configuration()->evadtsCustomizationSettings()->customizationMode()
        == BaseEvadtsCustomizationSettings::Pa7ToLa1)
        return handleLC1CustomBlocks(report, source);
    return handleLC1StdBlocks(report, source);
}

// In the standard reading, element 1 is the price list itself, and the price applies to all four
// payment types in that list.
bool EvadtsConfigurationReportHandler::handleLC1StdBlocks(EvadtsReport const &report, Source source)
{
    PriceBlockKind kind;
    kind.elementCount = 3;
    kind.countMessage = "Wrong count of data element in LC1 block : ";
    kind.listElement = 1;
    kind.itemElement = 2;
    kind.priceElement = 3;
    kind.targets = [](int list, PriceTargets *targets) {
        targets->types = { 0, 1, 2, 3 };
        // A list of 1 here means list number 1, while the custom reading turns an index of 1 into
        // list number 0.
        targets->lists = { list };
        targets->scope = QStringLiteral("in price list %1").arg(list);
    };
    return handlePriceBlocks(report, QStringLiteral("LC1"), source, Q_FUNC_INFO, kind);
}

// In the custom reading, element 1 is an index that selects payment type and price list together.
// The positions of the three elements are the same as in the standard reading.
bool EvadtsConfigurationReportHandler::handleLC1CustomBlocks(EvadtsReport const &report, Source source)
{
    PriceBlockKind kind;
    kind.elementCount = 3;
    // LC1 blocks with another number of elements are passed over without an error, so they do not
    // make the report fail.
    kind.silent = true;
    kind.listElement = 1;
    kind.itemElement = 2;
    kind.priceElement = 3;
    kind.unknownProductLevel = LogLevel::Warning;
    kind.targets = [](int index, PriceTargets *targets) {
        // Index 0 is the cash price of every list, 1 to 4 the lists of both cashless devices.
        targets->types = { BeveragePrice::Price::Coin };
        // Coin in the first list is what an index outside 0 to 4 gets; the branches below replace
        // it for the known ones.
        targets->lists = { PaymentSettings::PRICE_LIST1 };
        if (index == 0) {
            targets->lists = { PaymentSettings::PRICE_LIST1, PaymentSettings::PRICE_LIST2, PaymentSettings::PRICE_LIST3,
                PaymentSettings::PRICE_LIST4 };
        } else if (index >= 1 && index <= 4) {
            // Index 3, for example, writes the price for both cashless types in list number 2,
            // since the lists are counted from 0 and the indexes from 1.
            targets->types = { BeveragePrice::Price::CashLess1, BeveragePrice::Price::CashLess2 };
            targets->lists = { index - 1 };
        }
        targets->scope = QStringLiteral("for list index %1").arg(index);
    };
    return handlePriceBlocks(report, QStringLiteral("LC1"), source, Q_FUNC_INFO, kind);
}

// Sets the value of coupons and vend tokens, found by their line. Each block is saved on its own,
// so a refused one does not affect the others.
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
        // The line is read first, and a bad line stops the reading of the value, so one error is
        // logged per block. The value must not be negative.
        if (!ecr::readNumber(block, 1, true, &line, Q_FUNC_INFO)
            || !ecr::readNumber(block, 2, false, &value, Q_FUNC_INFO)) {
            result = false;
            continue;
        }
        // The save rebuilds the coin list from the changer: the token is looked up again after it.
        auto const findToken = [configuration, line]() -> Token * {
            // Compares the type as well as the line, so an ordinary coin on the same line is
            // passed over. The first match is taken, and empty entries in the list are skipped.
            for (Token *token : configuration->paymentSettings()->coins()) {
                if (token && token->line() == line
                    && (token->type() == Token::TokenTypeCoupon || token->type() == Token::TokenTypeVendToken))
                    return token;
            }
            return nullptr;
        };
        Token *found = findToken();
        if (!found) {
            LogFormatter(LogLevel::Error).log(Log::Statistics)
                << Q_FUNC_INFO << "Couldn't find vend token with id : " << line;
            result = false;
            continue;
        }
        // Kept as a number because the token found here may no longer exist after the save, when
        // the old value could not be asked of it.
        int const previous = found->value();
        found->setValue(value);
        // The value is set before this call because the save stores what is in memory. From here
        // on, the pointer in found must not be used.
        if (!configuration->savePaymentSettings()) {
            // Refused, the value goes back to the one the file keeps.
            if (Token *kept = findToken())
                kept->setValue(previous);
            LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "Couldn't save payment settings";
            result = false;
            continue;
        }
        // Reached after a successful save, so the event line reports a stored value.
        ecr::logApplied(source, block, QStringLiteral("value %1 of the token on line %2").arg(value).arg(line));
    }
    return result;
}

// Sets the data of the receipt QR code from the first MC5 block; later ones are not looked at.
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
    // Element 1 names what the block sets. QRCR is the one name handled, and any other fails the
    // block before the machine is asked for.
    if (ecr::elementText(block, 1) != QLatin1String("QRCR")) {
        LogFormatter(LogLevel::Error).log(Log::Statistics).noquote()
            << Q_FUNC_INFO << "unknown data element in MC5 block : " << block->toString();
        return false;
    }
    Machine *machine = gCoreEnv->machine();
    // One null test covers three cases: no machine, no receipt QR code, and an object of another
    // class, for which qobject_cast gives null.
    auto *code = machine ? qobject_cast<QrCode *>(machine->receiptQrCode()) : nullptr;
    if (!code) {
        LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "No receipt QR code to set";
        return false;
    }
    QString const data = ecr::elementText(block, 2);
    // The text is passed on unchanged, so an empty second element sets empty data.
    code->setData(data);
    ecr::logApplied(source, block, QStringLiteral("receipt QR code data %1").arg(data));
    return true;
}
