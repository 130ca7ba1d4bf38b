// links: ZtVeltaMiravelFamilyTestCommon ZtStandardPlatform1TestCommon ZtGui1TestCommon ZtCore1TestCommon
// The Edit Translations page of the NewFenzo technician menu in the started root window (offscreen, software scene
// graph) on a group whose translations hold 3,000 beverage texts, each translated into the page's two languages.
// BM_OpenEditTranslations: the page opened from the configuration selection until the window has drawn it (budget:
// 300 ms); every open adds the configuration's missing texts and sets both languages, as a technician's does. The
// menu keeps one page loaded, so that every open builds the page again; the way back is not timed.
// BM_SearchKeystroke: with the beverages section open on the texts that match "Bench text 12" (100 rows), one more
// typed character ("3", 10 rows) until the window has drawn the new list (budget: 16 ms, one frame); the step back
// to the 100 rows is not timed. Counters: the search and the rows filled before the frame, and a frame of the unchanged
// page (the software scene graph draws the whole window).
#include "TechnicianPagesBench.h"

#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "menu/MenuItem.h"
#include "translation/TranslationsManager.h"
#include "translation/TypedString.h"

#include <QElapsedTimer>
#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

RootWindowFixture *root = nullptr;

int const Texts = 3000;

TranslationsManager *translations(RootWindowFixture &window = *root)
{
    return window.environment()->configurationManager()->configurationGroup()->translationsManager();
}

// The 3,000 texts with their two translations, stored in the group; false when the languages are missing or the
// save failed.
bool storeTexts(RootWindowFixture &window)
{
    GuiManager *gui = window.guiManager();
    GuiLanguage *first = gui->firstNotDefaultlanguage();
    GuiLanguage *second = gui->currentLanguage();
    if (!first || !second || first == second)
        return false;
    TranslationsManager *manager = translations(window);
    for (int i = 0; i < Texts; ++i) {
        QString const number = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        QString const original = QStringLiteral("Bench text ") + number;
        manager->addTranslation(original, TypedString::BeveragesNames, QLocale::Language(first->language()),
            QStringLiteral("Texte ") + number, false);
        manager->addTranslation(original, TypedString::BeveragesNames, QLocale::Language(second->language()),
            QStringLiteral("Testo ") + number, i == Texts - 1);
    }
    return manager->save();
}

// The rows a section lists now.
int listedRows(QQuickItem *body)
{
    QQuickItem *section = TechnicalPagesHost::row(body, "section_beverages");
    return section ? section->property("texts").toList().size() : -1;
}

void BM_OpenEditTranslations(benchmark::State &state)
{
    auto pages = technicianPages(state, *root, TechnicalPagesHost::NewFenzo, true);
    if (!pages)
        return;
    translations()->setSearchString(QString());
    for (auto _ : state) {
        if (!leaveForOtherPage(state, *root, *pages, MenuItem::ActionSelect))
            return;
        QQuickItem *body = pages->open(MenuItem::ActionEditTranslations);
        if (!body || !TechnicalPagesHost::row(body, "extend_beverages") || body->property("firstLanguage").toInt() <= 0
            || !frameThenPause(state, *root, true))
            return;
        state.ResumeTiming();
    }
    state.counters["texts"] = translations()->typedStringsFromType(TypedString::BeveragesNames).size();
}
BENCHMARK(BM_OpenEditTranslations)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SearchKeystroke(benchmark::State &state)
{
    auto pages = technicianPages(state, *root, TechnicalPagesHost::NewFenzo, true);
    if (!pages)
        return;
    QQuickItem *body = pages->open(MenuItem::ActionEditTranslations);
    QQuickItem *extend = body ? TechnicalPagesHost::row(body, "extend_beverages") : nullptr;
    if (!extend) {
        state.SkipWithError("the page did not open");
        return;
    }
    extend->setProperty("expanded", true);
    TranslationsManager *manager = translations();
    int narrowed = 0;
    qint64 listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        manager->setSearchString(QStringLiteral("Bench text 12"));
        if (!root->waitForFrame() || listedRows(body) != 100) {
            state.SkipWithError("the search did not list the 100 texts");
            return;
        }
        state.ResumeTiming();
        QElapsedTimer listing;
        listing.start();
        manager->setSearchString(QStringLiteral("Bench text 123"));
        listed += listing.nsecsElapsed();
        if (!frameThenPause(state, *root, true))
            return;
        narrowed = listedRows(body);
        state.ResumeTiming();
    }
    // A frame of the same page with nothing changed, for comparison (ms).
    QElapsedTimer idle;
    idle.start();
    for (int i = 0; i < 10; ++i)
        root->waitForFrame();
    state.counters["idle_frame_ms"] = double(idle.nsecsElapsed()) / 1e6 / 10;
    manager->setSearchString(QString());
    state.counters["rows"] = narrowed;
    // The search and the rows filled with the new list, before the frame (ms per keystroke).
    state.counters["listing_ms"] = double(listed) / 1e6 / double(state.iterations());
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    return runTechnicianBenchmarks(argc, argv, root, {}, [](RootWindowFixture &window) {
        if (!storeTexts(window))
            fprintf(stderr, "the texts were not stored\n");
    });
}
