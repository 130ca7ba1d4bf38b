// clang-format off
// links: ZtBridge1 ZtBridge1TestCommon ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
// clang-format on
#include "BridgeTestEnvironment.h"
#include "GuiBenchmarkMain.h"

#include "bridge/SecureEnumConverter.h"
#include "bridge/utils/Utils.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "guimodule/GuiManager.h"
#include "translation/TranslationsManager.h"

#include <QCoreApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>

// Every allocation of the process through the plain forms of new, counted.
namespace benchbridgeutils {
std::atomic<long> s_allocations { 0 };
} // namespace benchbridgeutils

void *operator new(std::size_t size)
{
    ++benchbridgeutils::s_allocations;
    if (void *memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
void *operator new[](std::size_t size) { return operator new(size); }
void *operator new(std::size_t size, std::nothrow_t const &) noexcept
{
    ++benchbridgeutils::s_allocations;
    return std::malloc(size ? size : 1);
}
void *operator new[](std::size_t size, std::nothrow_t const &tag) noexcept { return operator new(size, tag); }
void operator delete(void *memory) noexcept { std::free(memory); }
void operator delete[](void *memory) noexcept { std::free(memory); }
void operator delete(void *memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void *memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void *memory, std::nothrow_t const &) noexcept { std::free(memory); }
void operator delete[](void *memory, std::nothrow_t const &) noexcept { std::free(memory); }

namespace benchbridgeutils {

enum CoreLevel : int
{
    Transition = -1,
    Low = 0,
    Middle = 1,
    High = 2,
    Hidden = 3
};

enum class OutsideLevel : std::int32_t
{
    Undefined = 0,
    Low = 1,
    Middle = 2,
    High = 3
};

} // namespace benchbridgeutils

template <> struct kuvim::SecureEnumTable<benchbridgeutils::CoreLevel, benchbridgeutils::OutsideLevel, void>
{
    static constexpr EnumPair<benchbridgeutils::CoreLevel, benchbridgeutils::OutsideLevel> pairs[] = {
        { benchbridgeutils::Transition, benchbridgeutils::OutsideLevel::Undefined },
        { benchbridgeutils::Low, benchbridgeutils::OutsideLevel::Low },
        { benchbridgeutils::Middle, benchbridgeutils::OutsideLevel::Middle },
        { benchbridgeutils::High, benchbridgeutils::OutsideLevel::High },
    };
};

namespace benchbridgeutils {

using Converter = kuvim::SecureEnumConverter<CoreLevel, OutsideLevel>;

// One conversion each way that succeeds; "allocations" is per iteration (expected 0).
void BM_ConversionSuccess(benchmark::State &state)
{
    long const before = s_allocations.load();
    CoreLevel level = High;
    for (auto _ : state) {
        OutsideLevel const outside = Converter::toExternalOrThrow(level);
        level = Converter::toInternalOrThrow(outside);
        benchmark::DoNotOptimize(level);
        benchmark::DoNotOptimize(&Converter::convertibleInternalValues());
    }
    state.counters["allocations"]
        = benchmark::Counter(double(s_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ConversionSuccess);

// One refused value: the message is built and thrown.
void BM_ConversionFailure(benchmark::State &state)
{
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(Converter::toExternalOrThrow(Hidden));
        } catch (std::invalid_argument const &error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
}
BENCHMARK(BM_ConversionFailure);

int const TypedStrings = 2000;
TypedString::StringType const Kind = TypedString::BeveragesNames;

QString nameOf(int index) { return QStringLiteral("Beverage %1").arg(index); }

kio::Translation translation(QLocale::Language language, QString const &text)
{
    return kio::Translation { language, nonstd::nullopt, text, nonstd::nullopt };
}

// The bridge over the real GUI and core with its first group current, three languages offered and 2000 typed
// strings of one kind with three translations each, stored once; built once.
BridgeTestEnvironment *environment()
{
    static BridgeTestEnvironment *const built = keptUntilExit([]() -> std::unique_ptr<BridgeTestEnvironment> {
        auto made = std::make_unique<BridgeTestEnvironment>();
        if (!made->error().isEmpty() || !made->loadFirstGroup())
            return nullptr;
        made->gui().setLanguages({ 31, 37, 42 }, 31, 31);
        TranslationsManager *manager = made->gui().configurationManager()->configurationGroup()->translationsManager();
        for (int i = 0; i < TypedStrings; ++i) {
            manager->addTranslation(nameOf(i), Kind, QLocale::English, nameOf(i) + QStringLiteral(" EN"), false);
            manager->addTranslation(nameOf(i), Kind, QLocale::French, nameOf(i) + QStringLiteral(" FR"), false);
            manager->addTranslation(nameOf(i), Kind, QLocale::Italian, nameOf(i) + QStringLiteral(" IT"), false);
        }
        if (!manager->save())
            return nullptr;
        return made;
    }());
    return built;
}

// Makes the manager hold the first count of the strings, the others taken out of memory only (the stored rows
// stay as they are).
void holdStrings(int count)
{
    TranslationsManager *manager
        = environment()->gui().configurationManager()->configurationGroup()->translationsManager();
    for (int i = 0; i < TypedStrings; ++i) {
        bool const held = !manager->translate(nameOf(i), QLocale::English, Kind).isNull();
        if (i < count && !held) {
            manager->addTranslation(nameOf(i), Kind, QLocale::English, nameOf(i) + QStringLiteral(" EN"), false);
            manager->addTranslation(nameOf(i), Kind, QLocale::French, nameOf(i) + QStringLiteral(" FR"), false);
            manager->addTranslation(nameOf(i), Kind, QLocale::Italian, nameOf(i) + QStringLiteral(" IT"), false);
        } else if (i >= count && held) {
            manager->removeTranslations(nameOf(i), Kind, false);
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One string's translations with the manager holding as many strings as the argument, taken in turn.
void BM_Translations(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    int const count = int(state.range(0));
    holdStrings(count);
    int index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bridge::utils::translations(nameOf(index), Kind));
        index = (index + 1) % count;
    }
    holdStrings(TypedStrings);
}
BENCHMARK(BM_Translations)->Arg(200)->Arg(TypedStrings)->Unit(benchmark::kMicrosecond);

// The part of one look-up spent in the translations manager: its list of one type, filtered and sorted on
// each call.
void BM_TypedStringsOfType(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    TranslationsManager const *manager
        = environment()->gui().configurationManager()->configurationGroup()->translationsManager();
    for (auto _ : state)
        benchmark::DoNotOptimize(manager->typedStringsFromType(Kind));
}
BENCHMARK(BM_TypedStringsOfType)->Unit(benchmark::kMicrosecond);

// The stored list given again in another order: compared, nothing written.
void BM_UpdateTranslationsEqual(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    QString const name = nameOf(TypedStrings / 2);
    std::vector<kio::Translation> const same { translation(QLocale::Italian, name + QStringLiteral(" IT")),
        translation(QLocale::French, name + QStringLiteral(" FR")),
        translation(QLocale::English, name + QStringLiteral(" EN")) };
    for (auto _ : state)
        bridge::utils::updateTranslations(name, Kind, same);
}
BENCHMARK(BM_UpdateTranslationsEqual)->Unit(benchmark::kMicrosecond);

// Two lists in turn, each different from the stored one: replaced and stored every time.
void BM_UpdateTranslationsDifferent(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    QString const name = nameOf(TypedStrings / 3);
    std::vector<kio::Translation> const lists[2] = {
        { translation(QLocale::English, QStringLiteral("First")), translation(QLocale::French, QStringLiteral("Un")) },
        { translation(QLocale::English, QStringLiteral("Second")) },
    };
    int turn = 0;
    for (auto _ : state) {
        bridge::utils::updateTranslations(name, Kind, lists[turn]);
        turn = 1 - turn;
    }
}
BENCHMARK(BM_UpdateTranslationsDifferent)->Unit(benchmark::kMillisecond);

} // namespace benchbridgeutils

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
