/*
 * Builds the sugar pre-selection on load and hands it out by type until unload. Replaced and
 * unloaded entries go through release(), which defers their deletion, while the destructor deletes
 * directly. The loaded flag gates preselection(), so load() fills the map before it sets the flag.
 */
#include "preselection/PreselectionRepo.h"

#include "preselection/Preselection.h"

#include "configuration/Configuration.h"
#include "configuration/CoreSettings.h"
#include "configuration/CustomizationSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "recipes/Canister.h"
#include "recipes/PowderDosageAdjustment.h"

PreselectionRepo *PreselectionRepo::getInstance()
{
    // Built on the first call and destroyed at process exit, when the destructor runs.
    static PreselectionRepo repository;
    return &repository;
}

PreselectionRepo::~PreselectionRepo()
{
    for (Preselection *preselection : qAsConst(m_preselections)) {
        // The parts go first, since they are reached through the pre-selection.
        qDeleteAll(preselection->adjustments());
        delete preselection->customization();
        delete preselection;
    }
}

void PreselectionRepo::load()
{
    CoreSettings const *settings = coreSettings();
    // Without settings the default-constructed values are used, so load() still creates an entry.
    CustomizationSettings const values = settings ? settings->customizationSettings() : CustomizationSettings();
    // Neither this object nor the adjustment gets a parent, which leaves their deletion to the
    // repository.
    auto *customization = new RecipeCustomization(RecipeCustomization::Sugar,
        RecipeCustomization::typeToString(RecipeCustomization::Sugar), values.sugarStepCount, values.sugarDefaultValue,
        1, 0.0f, 0, RecipeCustomization::DosageAdjustment, RecipeCustomization::IconStrength, 0, 0, nullptr);
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    bool const wetSugar
        = configuration && configuration->physicalMachine() && configuration->physicalMachine()->hasWetSugarCanister();
    auto *adjustment = new PowderDosageAdjustment(
        customization, wetSugar ? Canister::InstantSugarCanister : Canister::SugarCanister, 0, 150, nullptr);
    // A second load replaces the entry: the one it held goes, so the repository never holds more.
    release(m_preselections.value(RecipeCustomization::Sugar));
    m_preselections.insert(RecipeCustomization::Sugar, new Preselection(customization, { adjustment }, nullptr));
    setLoaded(true);
}

void PreselectionRepo::unload()
{
    for (Preselection *preselection : qAsConst(m_preselections))
        release(preselection);
    // Cleared before the signal, so a slot of loadedChanged finds no entry.
    m_preselections.clear();
    setLoaded(false);
}

Preselection *PreselectionRepo::preselection(RecipeCustomization::CustomizationType type) const
{
    return m_loaded ? m_preselections.value(type) : nullptr;
}

void PreselectionRepo::setLoaded(bool loaded)
{
    // A repeated load() or unload() sends no second signal.
    if (m_loaded == loaded)
        return;
    m_loaded = loaded;
    emit loadedChanged();
}

void PreselectionRepo::release(Preselection *preselection)
{
    if (!preselection)
        return;
    if (RecipeCustomization *customization = preselection->customization())
        customization->deleteLater();
    for (AbstractCustomizationAdjustment *adjustment : preselection->adjustments())
        adjustment->deleteLater();
    preselection->deleteLater();
}
