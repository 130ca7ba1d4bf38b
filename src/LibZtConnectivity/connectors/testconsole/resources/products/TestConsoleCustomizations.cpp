#include "TestConsoleCustomizations.h"

#include "CustomizationsHelper.h"
#include "common/Environment.h"
#include "testconsole/Connector.h"
#include "testconsole/resources/priv/ArgParser.h"
#include "testconsole/resources/priv/ResponseFormatter.h"

#include "kio/Factories.h"
#include "kio/products/Customizations.h"

namespace testconsole {
namespace resources {
namespace products {

namespace {

using kio::products::Customizations;
using resources::priv::ArgParser;
using resources::priv::ResponseFormatter;

} // namespace

TestConsoleCustomizations::TestConsoleCustomizations(
    connectivity::Environment &environment, testconsole::Connector &connector)
    : TestConsoleResource(connector)
    , m_customizations(environment.factories().productsFactory->createImp(static_cast<Customizations *>(nullptr), this))
{
    TestConsoleApi &api = connector.api();

    auto const bind = [this](void (TestConsoleCustomizations::*handler)(QStringList const &)) {
        return [this, handler](QStringList const &arguments) { (this->*handler)(arguments); };
    };
    api.registerCommand(QStringLiteral("showCustomization"), bind(&TestConsoleCustomizations::showCustomization), 1,
        QStringLiteral("<id> print customization"));
    api.registerCommand(QStringLiteral("showAdjustment"), bind(&TestConsoleCustomizations::showAdjustment), 1,
        QStringLiteral("<id> print adjustment"));
    api.registerCommand(QStringLiteral("createCustomization"), bind(&TestConsoleCustomizations::createCustomization), 8,
        QStringLiteral("<customizationType> <icon> <orientation> <name> <stepsCount> <defaultStep> <cupSize> "
                       "<recipeId> create a customization"));
    api.registerCommand(QStringLiteral("createPowderAdjustment"),
        bind(&TestConsoleCustomizations::createPowderAdjustment), 5,
        QStringLiteral("<customizationId> <recipeId> <ingredient> <percentMin> <percentMax> create a powder "
                       "adjustment"));
    api.registerCommand(QStringLiteral("createWaterAdjustment"),
        bind(&TestConsoleCustomizations::createWaterAdjustment), 5,
        QStringLiteral("<customizationId> <recipeId> <stepType> <percentMin> <percentMax> create a water adjustment"));
    api.registerCommand(QStringLiteral("deleteCustomization"), bind(&TestConsoleCustomizations::deleteCustomization), 1,
        QStringLiteral("<customizationId>"));
    api.registerCommand(QStringLiteral("deleteAdjustment"), bind(&TestConsoleCustomizations::deleteAdjustment), 1,
        QStringLiteral("<adjustmentId>"));
}

void TestConsoleCustomizations::showCustomization(QStringList const &arguments)
{
    ArgParser parser(arguments);
    kio::CustomizationDbId const id(parser.number());
    auto const customization = m_customizations->customization(id);
    if (!customization) {
        emit notifyResult(false);
        return;
    }
    ResponseFormatter formatter;
    priv::CustomizationsHelper::printCustomization(formatter, id, *customization, *m_customizations);
    emit notifyString(formatter.text());
}

void TestConsoleCustomizations::showAdjustment(QStringList const &arguments)
{
    ArgParser parser(arguments);
    kio::CustomizationAdjustmentDbId const id(parser.number());
    auto const adjustment = m_customizations->adjustment(id);
    if (!adjustment) {
        emit notifyResult(false);
        return;
    }
    ResponseFormatter formatter;
    priv::CustomizationsHelper::printAdjustment(formatter, id, *adjustment);
    emit notifyString(formatter.text());
}

void TestConsoleCustomizations::createCustomization(QStringList const &arguments)
{
    ArgParser parser(arguments);
    Customizations::Customization customization;
    customization.type = static_cast<Customizations::CustomizationType>(parser.number());
    customization.icon = static_cast<Customizations::Icon>(parser.number());
    customization.orientation = static_cast<std::int32_t>(parser.number());
    customization.name = parser.word();
    customization.stepsCount = parser.byte();
    customization.defaultStep = parser.byte();
    customization.hundredPercentStep = customization.defaultStep;
    customization.currentStep = customization.defaultStep;
    customization.cupSize = static_cast<std::int32_t>(parser.number());
    customization.isEnabled = true;
    customization.isAvailable = true;
    customization.extraFlag = true;
    customization.isAdjustmentRequired = true;
    kio::RecipeDbId const recipe(parser.number());
    auto const id = m_customizations->addCustomization(customization, recipe);
    if (id)
        emit notifyResult(true, id->get());
    else
        emit notifyResult(false);
}

void TestConsoleCustomizations::createPowderAdjustment(QStringList const &arguments)
{
    ArgParser parser(arguments);
    kio::CustomizationDbId const customization(parser.number());
    kio::RecipeDbId const recipe(parser.number());
    Customizations::Adjustment adjustment;
    adjustment.type = Customizations::AdjustmentType::PowderDosage;
    Customizations::Adjustment::Powder powder;
    powder.ingredient = static_cast<kio::products::Canisters::LogicalIngredient>(parser.number());
    powder.percentMin = static_cast<std::int32_t>(parser.number());
    powder.percentMax = static_cast<std::int32_t>(parser.number());
    adjustment.powder = powder;
    auto const id = m_customizations->addAdjustment(adjustment, customization, recipe);
    if (id)
        emit notifyResult(true, id->get());
    else
        emit notifyResult(false);
}

void TestConsoleCustomizations::createWaterAdjustment(QStringList const &arguments)
{
    ArgParser parser(arguments);
    kio::CustomizationDbId const customization(parser.number());
    kio::RecipeDbId const recipe(parser.number());
    Customizations::Adjustment adjustment;
    adjustment.type = Customizations::AdjustmentType::WaterDosage;
    Customizations::Adjustment::Water water;
    water.stepType = static_cast<kio::products::Recipes::StepType>(parser.number());
    water.percentMin = static_cast<std::int32_t>(parser.number());
    water.percentMax = static_cast<std::int32_t>(parser.number());
    adjustment.water = water;
    auto const id = m_customizations->addAdjustment(adjustment, customization, recipe);
    if (id)
        emit notifyResult(true, id->get());
    else
        emit notifyResult(false);
}

void TestConsoleCustomizations::deleteCustomization(QStringList const &arguments)
{
    ArgParser parser(arguments);
    m_customizations->deleteCustomization(kio::CustomizationDbId(parser.number()));
    emit notifyResult(true);
}

void TestConsoleCustomizations::deleteAdjustment(QStringList const &arguments)
{
    ArgParser parser(arguments);
    m_customizations->deleteAdjustment(kio::CustomizationAdjustmentDbId(parser.number()));
    emit notifyResult(true);
}

} // namespace products
} // namespace resources
} // namespace testconsole
