// links: ZtCore1 ZtCore1TestCommon ZtTools1TestCommon
#include "LoaderFixture.h"
#include "LoaderRows.h"
#include "LogTestHelpers.h"
#include "QtBenchmarkMain.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <memory>

namespace {

// With the kinds dealt in turn over six, 200 products give 34 each of kinds 1 and 2 and 33 each of
// kinds 3 to 6.
int const Products = 200;
// Four columns of a row hold this text, so a row has 1,228,800 characters of it and the 200 rows
// about 234 MiB at one byte each. As a QString the text takes twice that, at two bytes a
// character.
int const ImageBytes = 300 * 1024;

QTemporaryDir &root()
{
    // Created on first use, from inside the initialiser of the static in catalogue(). It is thus
    // complete before the fixture is, and is removed after the fixture at exit.
    static QTemporaryDir dir;
    return dir;
}

// 200 products of every kind, each image column holding 300 KB of text, written once per run.
LoaderFixture *catalogue()
{
    // The lambda runs once per process and its result is kept even when it is null, so a failed
    // set-up is not tried again and each later call reports it too.
    static std::unique_ptr<LoaderFixture> fixture = [] {
        initTestPaths(root());
        auto created = std::make_unique<LoaderFixture>();
        // The tables that refer to products are emptied before Product itself. The closing BEGIN
        // puts all the inserts below into one transaction, ended by the COMMIT after the loop.
        if (!created->isReady()
            || !created->run({ QStringLiteral("DELETE FROM Configuration_link_Beverage_link_Upselling"),
                QStringLiteral("DELETE FROM Configuration_link_Beverage_link_Recipe"),
                QStringLiteral("DELETE FROM Product_Price"),
                QStringLiteral("DELETE FROM QuickSelection_ProductCustomization"),
                QStringLiteral("DELETE FROM QuickSelection_ProductOffset"), QStringLiteral("DELETE FROM Product"),
                QStringLiteral("BEGIN") }))
            return std::unique_ptr<LoaderFixture>();
        LoaderRows rows(*created);
        QString const image(ImageBytes, QLatin1Char('A'));
        char const *const members[] = { "beverage", "snack", "specialProduct", "promotion", "coffeeToGo", "upselling" };
        for (int p = 0; p < Products; ++p) {
            // Kinds count from 1 and the names array from 0. Product 7 gets kind 2 and so the
            // member "snack".
            int const kind = 1 + p % 6;
            QJsonObject const document { { QStringLiteral("product"),
                                             QJsonObject { { QStringLiteral("name"), QStringLiteral("P%1").arg(p) } } },
                { QLatin1String(members[kind - 1]), QJsonObject { { QStringLiteral("type"), 0 } } } };
            rows.insert(QStringLiteral("Product"),
                { { QStringLiteral("type"), kind },
                    { QStringLiteral("data"), QString::fromUtf8(QJsonDocument(document).toJson()) },
                    { QStringLiteral("source"), image }, { QStringLiteral("source_custom"), image },
                    { QStringLiteral("second_source_image"), image },
                    { QStringLiteral("source_nutritional"), image } });
        }
        if (!created->run({ QStringLiteral("COMMIT") }))
            return std::unique_ptr<LoaderFixture>();
        return created;
    }();
    return fixture.get();
}

long peakKilobytes()
{
    // On Linux ru_maxrss is in kilobytes and is a high-water mark: it never falls when memory is
    // given back.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

// The configuration's read of its whole catalogue; the peak resident size of the process is reported.
static void BM_LoadProducts(benchmark::State &state)
{
    LoaderFixture *fixture = catalogue();
    if (!fixture) {
        state.SkipWithError("no catalogue");
        return;
    }
    // Read after catalogue(), so the memory used to build the rows is already in the peak. The
    // growth stays 0 if loading never rises above that earlier mark.
    long const before = peakKilobytes();
    for (auto _ : state) {
        ConfigurationLoader::ProductElements elements = fixture->loader()->loadProducts({}, -1);
        int count = 0;
        for (auto const &list : qAsConst(elements)) {
            count += list.size();
            for (auto *element : list)
                element->clear();
        }
        ConfigurationLoader::deleteProductElements(elements);
        // Objects released with deleteLater go only when this event is delivered, and no event
        // loop turns between iterations. Without this line any such objects would pile up and
        // raise the reported peak.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Checked in every iteration, so a partial load cannot pass as a fast one.
        if (count != Products)
            state.SkipWithError("catalogue not loaded whole");
    }
    state.counters["peak_kB"] = double(peakKilobytes());
    state.counters["peak_growth_kB"] = double(peakKilobytes() - before);
}
BENCHMARK(BM_LoadProducts)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
