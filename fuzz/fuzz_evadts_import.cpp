// links: ZtCore1
// sources: ../src/LibZtCore/tests/common/ConfigurationManagerFixture.cpp
// sources: ../src/LibZtCore/tests/common/ConfigurationGroupFixture.cpp
// sources: ../src/LibZtCore/tests/common/TestCoreEnvironment.cpp
// sources: ../src/LibZtCore/tests/common/TestCoreSettings.cpp
// sources: ../src/LibZtTools/tests/common/LogLineCatcher.cpp
// sources: ../src/LibZtHardware/tests/common/TestHardware.cpp
// sources: ../src/LibZtPayment/tests/common/MdbTokenLists.cpp
// max_len: 4096
// dict: evadts_text.dict
// An EVA-DTS configuration report (SD1, PC1, PC6, PC7, LC1, TC10, MC5 and any other lines) applied by
// EvadtsConfigurationReportHandler, on a configuration of the test fixture loaded through the configuration
// manager, with the payment object enabled and a coin changer whose coin types (vend tokens among them) reach
// the payment settings, so that token lines find their tokens. One input in four (its length a multiple of 4)
// is imported from a file (handleReportFile); the others arrive as the audit link's text (handleReportText),
// which spares the file's write and read. The group's file is not synced: no input needs it on the disk; its
// statements are kept for the whole run.
//
// Input: the bytes of the report.
// Checks: a document of which no block was applied (no change logged as an Event line) leaves every price and
// every name of the configuration's products as they were; a document that changed a price or a name logged
// the change; a document without a single block of the seven kinds succeeds.
//
// ZT_FUZZ_WRITE_SEEDS=<folder> writes the seed inputs (the unit tests' reports) and exits.

#include "FuzzSupport.h"

#include "ConfigurationManagerFixture.h"
#include "LogLineCatcher.h"
#include "MdbTokenLists.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/PaymentSettings.h"
#include "database/StatementCache.h"
#include "evadts/EvadtsReport.h"
#include "payment/Payment.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/Token.h"
#include "product/Product.h"
#include "statistics/EvadtsConfigurationReportHandler.h"

#include <QList>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

FUZZ_WITHOUT_ALLOCATION_STACKS()

namespace {

struct State
{
    QStringList names;
    QList<QList<quint64>> prices;

    bool operator==(State const &other) const { return names == other.names && prices == other.prices; }
};

State snapshot(Configuration *configuration)
{
    State state;
    for (Product *product : configuration->usedProducts()) {
        state.names.append(product->name());
        QList<quint64> prices;
        for (BeveragePrice::Price const &entry : product->editablePrices()->prices()) {
            prices.append((quint64(entry.paymentType) << 56) | (quint64(entry.userGroup) << 48)
                | (quint64(entry.priceList) << 40) | (quint64(entry.timesBand) << 32) | entry.price);
        }
        std::sort(prices.begin(), prices.end());
        state.prices.append(prices);
    }
    return state;
}

struct Target
{
    ConfigurationManagerFixture fixture;
    EvadtsConfigurationReportHandler handler;
    QString path;

    Target()
    {
        ConfigurationManager *manager = fixture.manager();
        FUZZ_CHECK(manager->setConfigurationGroup(fixture.folder() + fixture.addGroup(QStringLiteral("Cafe"))),
            "fixture group opens");
        FUZZ_CHECK(
            manager->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId), "fixture configuration loads");
        ChangeGiverDevice *changer = fixture.environment()->payment()->changeGiverDevice();
        FUZZ_CHECK(changer, "the payment object has a coin changer");
        changer->setCoinsFromMDB(mdbtokens::coinTypes(0));
        changer->setOperational(true);
        path = fuzz::scratchDir() + QStringLiteral("/report.txt");
        // Each stored price or token would otherwise wait for the disk.
        QSqlQuery pragma(manager->configurationGroup()->database()->db());
        FUZZ_CHECK(pragma.exec(QStringLiteral("PRAGMA synchronous=OFF")), "the group's file is not synced");
        // Each TC10 line stores the payment settings in transactions of their own, and each transaction's end
        // drops the statements it prepared: the group stays open for the whole run, so its statements are kept
        // for the run instead of being parsed again for every line.
        StatementCache::open(manager->configurationGroup()->database()->db().driver());
    }

    // The line of the first vend token or coupon of the payment settings; -1 when there is none.
    int tokenLine() const
    {
        for (Token *token : fixture.manager()->configuration()->paymentSettings()->coins()) {
            if (token && (token->type() == Token::TokenTypeCoupon || token->type() == Token::TokenTypeVendToken))
                return token->line();
        }
        return -1;
    }
};

void writeSeeds(QString const &folder)
{
    Target target;
    QList<Product *> const products = target.fixture.manager()->configuration()->usedProducts();
    QString const item = QString::number(products.isEmpty() ? 1 : products.first()->itemNumber());
    QString const line = QString::number(target.tokenLine());
    QStringList const seeds { QStringLiteral("PC1*%1*150\r\nLC1*2*%1*170"), QStringLiteral("PC1*%1*1.5"),
        QStringLiteral("PC6*%1*Espresso doppio\r\nPC6*%1*Ristretto"), QStringLiteral("PC7*%1*CA*0*100"),
        QStringLiteral("PC7*%1*BA*0*100\r\nPC7*%1*DB*9*100"), QStringLiteral("LC1*3*%1*95\r\nLC1*9*%1*100"),
        QStringLiteral("SD1*A*B*C*D*AUTO\r\nMC5*QRCR*https://example.test/r\r\nTC10*%2*50"),
        QStringLiteral("DXS*TERM000001*VA*V0/6*1\r\nID1*123*AB\r\nDXE*1*1"),
        QStringLiteral("PC7*%1*DA*4*130\r\nPC7*%1*DB*2*120\r\nPC7*%1*CA*one*100"),
        QStringLiteral("TC10*%2*0.5\r\nTC10*%2*-50\r\nTC10*77*50\r\nTC10*%2*50*1"),
        QStringLiteral("PC1*%1*150\r\nPC6*%1*Renamed\r\nPC7*%1*DA*1*111\r\nLC1*0*%1*99\r\nSD1*A*B*C*D*SAVE") };
    for (int i = 0; i < seeds.size(); ++i)
        fuzz::writeFile(folder + QStringLiteral("/seed%1").arg(i),
            QString(seeds.at(i)).replace(QLatin1String("%1"), item).replace(QLatin1String("%2"), line).toUtf8());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    fuzz::initialise();
    fuzz::writeSeedsIfAsked(writeSeeds);
    static Target *target = new Target; // lives as long as the process
    Configuration *configuration = target->fixture.manager()->configuration();
    FUZZ_CHECK(configuration, "configuration stays loaded");

    QByteArray const bytes(reinterpret_cast<char const *>(data), int(size));
    bool const fromFile = size % 4 == 0;
    // The text path parses the text's UTF-8 again, as its handler does.
    QString const text = fromFile ? QString() : QString::fromUtf8(bytes);
    if (fromFile)
        fuzz::writeFile(target->path, bytes);
    State const before = snapshot(configuration);
    LogLineCatcher log;
    bool const result
        = fromFile ? target->handler.handleReportFile(target->path) : target->handler.handleReportText(text);
    bool applied = false;
    for (LogLineCatcher::Line const &line : log.lines)
        applied = applied
            || (line.level == LogLevel::Event
                && line.message.contains(QLatin1String("EVA-DTS configuration report from")));
    State const after = snapshot(configuration);
    if (!applied)
        FUZZ_CHECK(before == after, "a document of which no block was applied changes no price and no name");

    EvadtsReport report;
    report.parseReport(fromFile ? bytes : text.toUtf8());
    bool any = false;
    for (char const *kind : { "SD1", "PC1", "PC6", "PC7", "LC1", "TC10", "MC5" })
        any = any || !report.getBlocks(QLatin1String(kind)).isEmpty();
    if (!any)
        FUZZ_CHECK(result, "a document without configuration blocks succeeds");
    return 0;
}
