/*
 * Keeps in one process-wide object both the answers the fakes give and the record of what was
 * asked of them. A test fills the maps and switches, runs the code under test, then reads the
 * calls, the last values and the counters. The two sides stay apart: neither call() nor created()
 * touches the maps, so an object created or updated through a fake can be read back only if the
 * test puts it in the map. resetData() separates one test from the next without cutting off the
 * fakes still alive.
 */
#pragma once

#include "kio/misc/States.h"
#include "kio/payment/Tavlo.h"
#include "kio/persistence/Logs.h"
#include "kio/products/Beverages.h"
#include "kio/products/Categories.h"
#include "kio/products/Customizations.h"
#include "kio/products/Products.h"
#include "kio/products/Recipes.h"

#include <QByteArray>
#include <QFileInfo>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

class FakeTavlo;
class FakeStates;
class FakeManagement;

// What the fakes of the interface API answer and what they were asked, shared by every fake of the process.
struct FakeCatalogue
{
    using Recipes = kio::products::Recipes;
    using Customizations = kio::products::Customizations;
    using Categories = kio::products::Categories;
    using Logs = kio::persistence::Logs;

    struct LogLine
    {
        Logs::Level level;
        Logs::Module module;
        QString text;
    };

    static FakeCatalogue &instance()
    {
        static FakeCatalogue catalogue;
        return catalogue;
    }

    // Everything but the live fake objects and the log lines back to empty.
    void resetData()
    {
        // The member initialisers supply the reset values: nextId returns to 42, state to Ready,
        // and throwOnCall goes off. A field added later is reset too unless it is copied over
        // here. The three pointers have to be copied, since the fakes publish themselves only in
        // their constructors.
        FakeCatalogue fresh;
        fresh.tavlo = tavlo;
        fresh.states = states;
        fresh.management = management;
        fresh.logLines = logLines;
        fresh.customLines = customLines;
        fresh.customConfig = customConfig;
        fresh.customLogsCreated = customLogsCreated;
        fresh.logsFolder = logsFolder;
        fresh.imagesFolder = imagesFolder;
        *this = fresh;
    }

    // Throws as the data model does for a value without counterpart, when asked.
    void call(QString const &what)
    {
        // Recorded before the throw, so a call that fails still shows in calls, while the lines
        // after it in the fake, which store the value, no longer run.
        calls.append(what);
        if (throwOnCall)
            throw std::invalid_argument("Invalid external enum value 99 in FakeConverter");
    }

    // Does not advance nextId: with 42 set, two creations in a row both answer 42 until the test
    // changes it.
    template <typename Id> nonstd::optional<Id> created()
    {
        if (!nextId)
            return nonstd::nullopt;
        return Id(*nextId);
    }

    // Searches logLines in the order they were pushed; text sent to a custom log sits in
    // customLines and is not found here.
    QStringList linesWith(QString const &part) const
    {
        QStringList found;
        for (LogLine const &line : logLines) {
            if (line.text.contains(part))
                found.append(line.text);
        }
        return found;
    }

    std::map<kio::RecipeDbId, Recipes::Recipe> recipes;
    std::map<kio::RecipeStepDbId, Recipes::Step> steps;
    std::map<kio::RecipeStepIngredientDbId, Recipes::Ingredient> ingredients;
    std::map<kio::RecipeStepDbId, QPair<std::int32_t, std::int32_t>> water;
    std::map<kio::CustomizationDbId, Customizations::Customization> customizations;
    std::map<kio::CustomizationAdjustmentDbId, Customizations::Adjustment> adjustments;
    std::map<kio::products::AnyCategoryId, Categories::Category> categories;
    Categories::Config config;
    std::map<kio::ProductDbId, kio::products::Products::BasicProduct> products;

    // The id every creation returns; none: the creation is refused.
    nonstd::optional<std::uint32_t> nextId = 42u;
    bool throwOnCall = false;
    QStringList calls;
    // Counts FakeProducts::products() alone; the other product lists leave it unchanged.
    int productFetches = 0;

    Recipes::Recipe lastRecipe;
    Recipes::Step lastStep;
    Recipes::Ingredient lastIngredient;
    Customizations::Customization lastCustomization;
    Customizations::Adjustment lastAdjustment;
    Categories::Category lastCategory;
    Categories::Config lastConfig;
    std::vector<kio::products::AnyCategoryId> lastDisplayed;
    kio::products::Beverages::Beverage lastBeverage;
    kio::products::Products::BasicProduct lastBasics;
    QFileInfo lastImage;

    std::vector<LogLine> logLines;
    QStringList customLines;
    Logs::CustomLogConfig customConfig;
    int customLogsCreated = 0;
    QString logsFolder = QStringLiteral("/fake/logs/");
    QString imagesFolder;

    kio::misc::States::State state = kio::misc::States::State::Ready;
    std::vector<std::pair<kio::payment::Tavlo::FileType, QByteArray>> sentFiles;
    std::vector<nonstd::optional<kio::ProductDbId>> selections;
    int deliveries = 0;

    FakeTavlo *tavlo = nullptr;
    FakeStates *states = nullptr;
    FakeManagement *management = nullptr;
    bool televendEnabled = false;
};
