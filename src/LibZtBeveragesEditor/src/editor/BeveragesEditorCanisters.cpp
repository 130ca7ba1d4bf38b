// The edited machine's canisters in their groups, their saving and the saving of the whole physical layout.
#include "BeveragesEditor.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/CoreSettings.h"
#include "configuration/EspressoSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/Db.h"
#include "recipes/AbstractIngredient.h"

// Strictly greater, so equal outputs count as equivalent and the function can serve as a sort
// predicate; the highest physicalOutput comes first.
bool physicalOutputPumpFromRightToLeft(Canister const *first, Canister const *second)
{
    return first->physicalOutput() > second->physicalOutput();
}

// The case numbers are those of the canister's own group value, not of CanisterGroup::GroupType: 4
// leads to the tea brewer group here, while GroupType gives 4 to FakeGroup and 5 to
// TeaBrewerGroup. A value outside 1 to 4 falls to the espresso group, and m_fakeGroup is never
// returned.
CanisterGroup *BeveragesEditor::groupForCanister(Canister const *canister) const
{
    switch (int(canister->canisterGroup())) {
    case 1:
        return m_powderGroup;
    case 2:
        return m_otherGroup;
    case 3:
        return m_syrupGroup;
    case 4:
        return m_teaBrewerGroup;
    default:
        return m_espressoGroup;
    }
}

// Empties the groups but leaves m_canisters alone, so a caller has to fill the groups again from
// that list, as loadCanisters() does.
void BeveragesEditor::canisterGroupsClean()
{
    for (CanisterGroup *group :
        { m_espressoGroup, m_powderGroup, m_otherGroup, m_syrupGroup, m_fakeGroup, m_teaBrewerGroup })
        group->clear();
}

// The result of selectCanister() is ignored, so a group that refuses index 0 does not keep the
// later ones from being selected.
void BeveragesEditor::canisterGroupsSelectFirstCanister()
{
    for (CanisterGroup *group :
        { m_espressoGroup, m_powderGroup, m_otherGroup, m_syrupGroup, m_fakeGroup, m_teaBrewerGroup })
        group->selectCanister(0);
}

// Rebuilds the canister list and the groups from the physical machine. It can be called again at
// will, because the groups are emptied before the canisters are added. The result is always true.
bool BeveragesEditor::loadCanisters()
{
    QList<Canister *> const stored = physicalMachine()->canistersByLogicalId();
    if (stored != m_canisters)
        m_canisters = stored;
    m_canisters = physicalMachine()->sortCanisterList(m_canisters);
    canisterGroupsClean();
    LogFormatter(LogLevel::Debug).log(Log::Configuration) << Q_FUNC_INFO << "canisters.size() :" << m_canisters.size();
    CoreSettings const *settings = coreSettings();
    // Missing settings count as having no ingredients menu, so the texts are loaded in that case
    // too.
    bool const ingredientTexts = !settings || !settings->hasIngredientsMenu();
    for (Canister *canister : qAsConst(m_canisters)) {
        m_loader.loadNutritionalInformation(canister);
        if (ingredientTexts)
            m_loader.loadIngredientsAndAllergenic(canister);
        groupForCanister(canister)->addCanister(canister);
    }
    // During the editor's own loading the signal is held back; at other times it goes out once,
    // after the groups are complete.
    if (!m_loading)
        emit canisterGroupsChanged();
    canisterGroupsSelectFirstCanister();
    // Has to come after m_canisters is replaced: the ingredients are linked to canisters looked up
    // in that list.
    updateBeveragesAvailable();
    return true;
}

// Saves each canister of the group and, for espresso canisters, the grinder calibration as well. A
// failure is logged and remembered while the remaining canisters are still written, so false means
// that at least one part was not stored, not that nothing was.
bool BeveragesEditor::saveCanisterGroup(CanisterGroup *group)
{
    if (!group)
        return false;
    bool result = true;
    for (Canister *canister : group->canisterList()) {
        if (!canister) {
            LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
                << Q_FUNC_INFO << "Null canister in group->canistersList()";
            result = false;
            continue;
        }
        Pump const *main = canister->pumpOfType(Canister::MainPump);
        Pump const *cold = canister->pumpOfType(Canister::ColdPump);
        // A canister without a main or cold pump is stored with 0 in place of that pump's logical
        // id.
        int const pumpId = main ? int(main->logicalId()) : 0;
        int const coldPumpId = cold ? int(cold->logicalId()) : 0;
        if (!m_loader.saveCanister(canister, pumpId, coldPumpId, physicalMachine()->dbId)) {
            LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
                << Q_FUNC_INFO << "failed to save" << canister->name();
            result = false;
            continue;
        }
        InputsOutputs::InputsOutputsUUID const output = canister->physicalOutput();
        Configuration *current = configuration();
        // Only espresso canisters on one of these two outputs have a grinder calibration to store
        // in the espresso settings. The canister itself is already saved at this point and stays
        // so if the calibration fails.
        if (canister->canisterGroup() == Canister::EspressoGroup
            && (output == InputsOutputs::IOEspresso1Output || output == InputsOutputs::IOEspresso2Output)) {
            EspressoSettings *espresso = current ? current->espressoSettings() : nullptr;
            bool const first = output == InputsOutputs::IOEspresso1Output;
            // Read before the setters below overwrite it, for the way back. With grinder 2 at 35
            // and a calibrationMin of 40, the settings go to 40, and return to 35 if saving fails.
            int const previous = !espresso ? 0
                : first                    ? espresso->calibrationGrinder1()
                                           : espresso->calibrationGrinder2();
            if (espresso) {
                if (first)
                    espresso->setCalibrationGrinder1(canister->calibrationMin());
                else
                    espresso->setCalibrationGrinder2(canister->calibrationMin());
            }
            // Missing espresso settings take the failure branch too, where the null checks skip
            // the restoring.
            if (espresso && m_loader.saveEspressoSettings(espresso)) {
                LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO << "save" << canister->name();
            } else {
                // Not stored: the running settings keep the calibration the file holds.
                if (espresso && first)
                    espresso->setCalibrationGrinder1(previous);
                else if (espresso)
                    espresso->setCalibrationGrinder2(previous);
                LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
                    << Q_FUNC_INFO << "failed to save calibrations in Espresso Settings" << canister->name();
                result = false;
            }
            continue;
        }
        LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO << "save" << canister->name();
    }
    updateBeveragesAvailable();
    return result;
}

bool BeveragesEditor::saveCanisters()
{
    // Every group is written even after a failure; the page learns whether all of them were.
    bool result = true;
    for (CanisterGroup *group : canisterGroups()) {
        if (!saveCanisterGroup(group))
            result = false;
    }
    updateBeveragesAvailable();
    return result;
}

// Reloads the canisters in place, so the groups keep the same objects and their selection. A
// canister that fails to load does not stop the others.
bool BeveragesEditor::discardCanistersChanges()
{
    bool result = true;
    for (CanisterGroup *group : canisterGroups()) {
        for (Canister *canister : group->canisterList()) {
            if (!m_loader.loadCanister(canister, physicalMachine()))
                result = false;
        }
    }
    // The reload can change a canister's product or pumps, on which the recipe links depend.
    updateBeveragesAvailable();
    return result;
}

bool BeveragesEditor::updateVisibleCanister()
{
    // Must precede the group passes: they only ever raise the flag, so it ends up true as soon as
    // one group has a canister that can be added.
    m_stepWizardHelper.setCanAddIngredient(false);
    updateVisibleCanisterForGroup(m_espressoGroup, AbstractPreparationStep::EspressoPreparation);
    updateVisibleCanisterForGroup(m_powderGroup, AbstractPreparationStep::InstantPreparation);
    updateVisibleCanisterForGroup(m_otherGroup, AbstractPreparationStep::DrySugarPreparation);
    updateVisibleCanisterForGroup(m_syrupGroup, AbstractPreparationStep::SyrupPreparation);
    updateVisibleCanisterForGroup(m_teaBrewerGroup, AbstractPreparationStep::TeaBrewerPreparation);
    return true;
}

// Without a current step the canisters are shown but the add flag is not raised. For a new step
// they are all offered. For an existing step a canister has to pass three tests: its product is
// not yet in the step, the step has the group's type, and the pump fits.
bool BeveragesEditor::updateVisibleCanisterForGroup(
    CanisterGroup *group, AbstractPreparationStep::PreparationStepType stepType)
{
    if (!group)
        return true;
    AbstractPreparationStep const *step = m_stepWizardHelper.step();
    for (Canister *canister : group->canisterList()) {
        canister->setIsVisible(true);
        if (!step)
            continue;
        if (m_stepWizardHelper.mode() == StepWizardHelper::NewStepMode) {
            m_stepWizardHelper.setCanAddIngredient(true);
            continue;
        }
        bool visible = true;
        for (AbstractIngredient const *ingredient : step->ingredients()) {
            Canister const *used = ingredient->canister();
            // Compared by product and not by canister: if the step already uses product 12, two
            // canisters that both hold product 12 are hidden.
            if (used && used->productId() == canister->productId()) {
                visible = false;
                break;
            }
        }
        if (visible && step->type() != stepType)
            visible = false;
        // A step that has a pump accepts only canisters fed by that same Pump object, as main or
        // cold pump; a step without one sets no limit here.
        if (visible && step->pump()) {
            Pump const *stepPump = step->pump();
            if (canister->pumpOfType(Canister::MainPump) != stepPump
                && canister->pumpOfType(Canister::ColdPump) != stepPump)
                visible = false;
        }
        canister->setIsVisible(visible);
        if (visible)
            m_stepWizardHelper.setCanAddIngredient(true);
    }
    return true;
}

// Deletes one id after another without a shared transaction. The pending list is cleared only when
// all deletions have succeeded, so a failed call leaves the whole list pending.
bool BeveragesEditor::removeCanister()
{
    QList<int> const removed = m_physicalLayoutHelper->removedCanisterIds();
    for (int id : removed) {
        if (!m_loader.deleteCanister(id)) {
            LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "failed to removed old canister.";
            return false;
        }
    }
    m_physicalLayoutHelper->clearRemovedCanisterIds();
    return true;
}

bool BeveragesEditor::savePhysicalLayout(QString configurationName)
{
    Configuration *current = configuration();
    if (!current) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "failed to save physical Machine.";
        return false;
    }
    // Label, machine and deletions go together: a failure leaves the database and the lists as they were.
    QString const previousLabel = current->label();
    // From here on, each way out has to finish the shared transaction, which is why the steps
    // below record a failure instead of returning.
    m_loader.startSharedTransaction();
    // Serves as both flag and log text: the later stages run only while it is null, so the first
    // failure is the one reported.
    char const *failure = nullptr;
    current->setLabel(configurationName);
    if (!m_loader.saveConfiguration(current) || !m_loader.savePhysicalMachine(physicalMachine()))
        failure = "failed to save physical Machine.";
    if (!failure) {
        for (int id : m_physicalLayoutHelper->removedCanisterIds()) {
            if (!m_loader.deleteCanister(id)) {
                failure = "failed to removed old canister.";
                break;
            }
        }
    }
    if (!failure) {
        for (int id : m_physicalLayoutHelper->removedPumpIds()) {
            if (!m_loader.deletePump(id)) {
                failure = "failed to removed old pump.";
                break;
            }
        }
    }
    // Committing can fail as well, and is then handled like a failed write.
    if (!failure && !m_loader.finishSharedTransaction(true))
        failure = "failed to save physical Machine.";
    if (failure) {
        m_loader.finishSharedTransaction(false);
        // The rollback covers only the database; the label in memory has to be put back by hand.
        current->setLabel(previousLabel);
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << failure;
        return false;
    }
    // The removed ids are forgotten only after the commit, so a failed save can be tried again
    // with the same deletions.
    m_physicalLayoutHelper->clearRemovedIds();
    current->reloadPhysicalLayout();
    // Pumps come before canisters, because loadCanisters() ends by linking the recipe steps to
    // both.
    loadPumps();
    loadCanisters();
    return true;
}

bool BeveragesEditor::discardPhysicalLayout()
{
    // The editor lets go of its pumps and group members before the machine is filled again, then
    // rebuilds both from the refilled machine. The signal comes last, when the lists match the
    // machine again.
    clearPumps();
    canisterGroupsClean();
    m_loader.fillPhysicalMachine(physicalMachine());
    m_physicalLayoutHelper->clearRemovedIds();
    loadPumps();
    loadCanisters();
    emit m_physicalLayoutHelper->physicalLayoutChanged();
    return true;
}

// The first match in the order of m_canisters wins if two canisters share a logical id; null if
// there is none.
Canister *BeveragesEditor::canisterByType(int logicalId) const
{
    for (Canister *canister : m_canisters) {
        if (canister->logicalId() == logicalId)
            return canister;
    }
    return nullptr;
}

Canister *BeveragesEditor::canisterByProductId(int productId) const
{
    // An invalid id finds nothing, even if a canister carries that same value as its product id.
    if (!Db::isIdValid(productId))
        return nullptr;
    for (Canister *canister : m_canisters) {
        if (canister->productId() == productId)
            return canister;
    }
    return nullptr;
}

// An unknown logical id gives a null string.
QString BeveragesEditor::canisterNameFromLogicalId(int logicalId) const
{
    Canister const *canister = canisterByType(logicalId);
    return canister ? canister->name() : QString();
}

// First in the sorted order that loadCanisters() leaves; an empty list is logged as an error and
// gives null.
Canister *BeveragesEditor::firstCanister()
{
    if (m_canisters.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Not canister present !";
        return nullptr;
    }
    return m_canisters.first();
}

// Goes by actual membership, unlike groupForCanister(), which goes by the canister's group value.
// m_otherGroup is the fallback and is not searched, so a canister that is in no group also gives
// m_otherGroup.
CanisterGroup *BeveragesEditor::canisterGroup(Canister *canister) const
{
    for (CanisterGroup *group : { m_espressoGroup, m_powderGroup, m_syrupGroup, m_fakeGroup, m_teaBrewerGroup }) {
        if (group->canisterList().contains(canister))
            return group;
    }
    return m_otherGroup;
}
