/*
 * Keeps a drink recipe as a tree of preparation steps, edits that tree, checks it against the
 * machine and applies the customer's choices to its doses. Each entry in m_sequence points to the
 * entry it follows; entries that share the same predecessor run in parallel. updateStepList
 * flattens the tree into m_steps, which most queries read, so a change of links has to end with
 * that call. Setters funnel through setStatus and dataChanged, which is how models and the saved
 * state learn of an edit. Customized doses are computed from a second, unchanged recipe passed to
 * applyCustomizations. The machine and configuration come from the global gCoreEnv, which can be
 * null.
 */
#include "recipes/Recipe.h"

#include "HardwareSettings.h"
#include "LogFormatter.h"
#include "ZtAssert.h"
#include "configuration/Configuration.h"
#include "configuration/CoreSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"
#include "product/CanisterProduct.h"
#include "product/NutritionalInformation.h"
#include "product/RecipeCustomization.h"
#include "recipes/AbstractCustomizationAdjustment.h"
#include "recipes/DrySugarPreparationStep.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/PowderDosageAdjustment.h"
#include "recipes/PreparationStepAdjustment.h"
#include "recipes/Pump.h"
#include "recipes/SyrupPreparationStep.h"
#include "recipes/TeapreparationStep.h"
#include "recipes/TotalQuantityAdjustment.h"
#include "recipes/WaterDosageAdjustment.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Count callback for QML lists. The data pointer is the QList handed over in readOnlyList, and the
// cast must name exactly that list type, because a void pointer carries no type to check.
template <typename T> int listCount(QQmlListProperty<T> *property)
{
    return static_cast<QList<T *> *>(property->data)->count();
}

// Element callback, the partner of listCount. QList::at checks the index only through an assertion
// in debug builds, so the index must stay below the count.
template <typename T> T *listAt(QQmlListProperty<T> *property, int index)
{
    return static_cast<QList<T *> *>(property->data)->at(index);
}

// Passing just the count and element callbacks leaves QML without a way to append or clear. The
// property keeps the address of the list, not a copy, so the list must be a member that lives as
// long as the owner; a local list would leave a dangling pointer.
template <typename T> QQmlListProperty<T> readOnlyList(QObject *owner, QList<T *> *list)
{
    return QQmlListProperty<T>(owner, list, &listCount<T>, &listAt<T>);
}

// Shared by possibleCupFailures and possibleCustomizationFailures, so both react to the same set
// of ids.
QList<FailureCommonList::FailureID> singleTurretCupFailures()
{
    return { FailureCommonList::FailureNoCups7oz, FailureCommonList::FailureReleaseCup7oz,
        FailureCommonList::FailureNoCups7ozCheck, FailureCommonList::FailureDropCup7oz };
}

// Null as long as there is no core environment, so callers test the result before using it.
Machine *coreMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

// A multicup machine whose manager has a column to serve the customisation's alternative column.
bool hasNextMulticupColumn(PhysicalMachine const *physical, RecipeCustomization const *customization)
{
    Machine const *machine = coreMachine();
    if (!physical || !physical->hasMulticup() || !machine)
        return false;
    // The customization stores a column id; the manager turns it into a column and then looks for
    // the next one it can use from there. Null means that the alternative cannot be served at
    // present.
    multicup::MulticupManager const *manager = machine->multicupManager();
    return manager->nextColumnToUse(manager->columnFromId(customization->alternativeColumn())) != nullptr;
}

// Without an environment the answer is false, so timing and step limits fall back to those of the
// other models.
bool isTamber() { return gCoreEnv && gCoreEnv->machineModel() == HardwareEnvironment::Tamber; }

} // namespace

// Leaves the recipe with the defaults from init: no name, no steps, id -1 and status New.
Recipe::Recipe(QObject *parent)
    : ProductListItem(parent)
{
    init();
}

// Calls init first and then overwrites the fields directly instead of through the setters. That
// keeps the status at New and sends no signals, whereas each setter that sees a change would mark
// the recipe Modified.
Recipe::Recipe(QString const &name, bool hasCup, bool hasStirrer, int dripTimeCS, CupTypeEnum cupType,
    Product::CupToDropFromTurretEnum cupDropFromTurret, bool ownCup, QObject *parent)
    : ProductListItem(parent)
{
    init();
    ProductListItem::setName(name);
    m_hasCup = hasCup;
    m_hasStirrer = hasStirrer;
    m_dripTimeCS = dripTimeCS;
    m_cupType = cupType;
    m_cupDropFromTurret = cupDropFromTurret;
    m_ownCup = ownCup;
}

// Takes over the plain properties, including database id and status, but not the steps,
// customizations or adjustments; copy() is the way to get those. A null source leaves the defaults
// from init.
Recipe::Recipe(Recipe const *other, QObject *parent)
    : ProductListItem(parent)
{
    init();
    if (!other)
        return;
    ProductListItem::setName(other->name());
    setDbId(other->dbId());
    m_hasCup = other->m_hasCup;
    m_hasStirrer = other->m_hasStirrer;
    m_cupType = other->m_cupType;
    m_cupDropFromTurret = other->m_cupDropFromTurret;
    m_dripTimeCS = other->m_dripTimeCS;
    // Stored directly because setStatus would apply the force flag first and could replace the
    // copied value.
    storeStatus(other->status());
    setForceNewStatus(other->forceNewStatus());
    m_isUsed = other->m_isUsed;
    m_logoUrl = other->m_logoUrl;
    m_hasToMoveCupHolder = other->m_hasToMoveCupHolder;
    m_hasToDropDrySugar = other->m_hasToDropDrySugar;
    m_canisterProductAllergenics = other->m_canisterProductAllergenics;
    m_canisterProductIngredients = other->m_canisterProductIngredients;
    m_ownCup = other->m_ownCup;
    m_avoidCrossContamination = other->m_avoidCrossContamination;
}

// The sequence entries are plain structs that nobody else frees, so they are deleted by hand here.
// The steps they point to are QObjects and follow the parent rule explained below.
Recipe::~Recipe()
{
    // Own children go with this object in ~QObject; a deferred deletion would only be taken back there, each child
    // walking the whole posted-event queue, which grows over a loop of temporary recipes. Others wait for the loop.
    for (SequenceStep *entry : qAsConst(m_sequence)) {
        if (entry->step && entry->step->parent() != this)
            entry->step->deleteLater();
        delete entry;
    }
    m_sequence.clear();
    m_steps.clear();
    for (AbstractCustomizationAdjustment *adjustment : qAsConst(m_adjustments)) {
        if (adjustment->parent() != this)
            adjustment->deleteLater();
    }
    // Both lists are emptied before the signal, so a listener that reads them in response finds
    // nothing instead of pointers to objects on their way out.
    m_adjustments.clear();
    m_displayedAdjustments.clear();
    emit adjustmentsChanged();
    // These objects are created without a parent in addNutritionalValue, so the recipe has to free
    // them itself.
    qDeleteAll(m_nutritionalInformation);
}

// Common start of the three constructors. It sets the defaults and subscribes to the environment;
// without an environment it stops after the defaults and the recipe gets no validity updates.
void Recipe::init()
{
    ProductListItem::setName(QString());
    setDbId(-1);
    m_hasCup = false;
    m_hasStirrer = false;
    m_cupType = SmallCup;
    m_cupDropFromTurret = Product::CupFromTurret1;
    // The default differs from the one clear() uses, which is 0. erogationTime starts its sum with
    // this value and multiplies the sum by ten at the end.
    m_dripTimeCS = 500;
    storeStatus(New);
    setForceNewStatus(false);
    m_isUsed = false;
    m_hasToMoveCupHolder = true;
    m_hasToDropDrySugar = true;
    m_ownCup = false;
    m_avoidCrossContamination = false;
    if (!gCoreEnv)
        return;
    // The validity of a recipe depends on the machine settings, so a change there has to be
    // announced for each recipe.
    if (Configuration *configuration = gCoreEnv->configuration())
        connect(configuration, &Configuration::physicalMachineSettingsChanged, this, &Recipe::invalidateIsValid);
    // The connection above is tied to the present configuration object. When the environment
    // switches to another one, onConfigurationChanged subscribes to the new object.
    connect(gCoreEnv, &CoreEnvironment::configurationChanged, this, &Recipe::onConfigurationChanged);
}

// Can be null, both without an environment and while the environment has no configuration.
Configuration *Recipe::activeConfiguration() const { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

// ---- List item ----

QVariant Recipe::data(int role) const
{
    // Enum values are converted to int so that models and QML get plain numbers. Several roles are
    // computed on each call (validity, volume, erogation time, ingredient text), so reading them
    // costs a walk over the steps. An unknown role gives an invalid QVariant.
    switch (role) {
    case IdRole:
        return dbId();
    case NameRole:
        return name();
    case TranslatedNameRole:
        return translatedName();
    case HasCupRole:
        return m_hasCup;
    case CupTypeRole:
        return int(m_cupType);
    case HasStirrerRole:
        return m_hasStirrer;
    case IsValidRole:
        return isValid();
    case IsValidForLayoutRole:
        return isValidForLayout();
    case DripTimeCSRole:
        return m_dripTimeCS;
    case VolumeRole:
        return volume();
    case CanAddStepRole:
        return canAddNewStep(maxPreparationSteps());
    case IsUsedRole:
        return m_isUsed;
    case IngredientsListStringRole:
        return ingredientsListString();
    case IngredientsRole:
        return m_ingredientList;
    case ErogationTimeRole:
        return erogationTime();
    case StatusRole:
        return int(status());
    case ReadableStatusRole:
        return readableStatus();
    case ContainsFBStepRole:
        return containsEspressoStepFB();
    case CupDropFromTurretRole:
        return int(m_cupDropFromTurret);
    case OwnCupRole:
        return m_ownCup;
    case MulticupColumnRole:
        return m_multicupColumn;
    default:
        return QVariant();
    }
}

bool Recipe::setData(QVariant const &value, int role)
{
    // Each writable role goes through its setter, which decides whether anything changes and sends
    // the signals. The result is therefore true for a writable role even if the value was the same
    // as before. Integers are cast to the enum types without a range check, so the caller must
    // pass a valid value.
    switch (role) {
    case NameRole:
        setName(value.toString());
        return true;
    case HasCupRole:
        setHasCup(value.toBool());
        return true;
    case CupTypeRole:
        setCupType(static_cast<CupTypeEnum>(value.toInt()));
        return true;
    case HasStirrerRole:
        setHasStirrer(value.toBool());
        return true;
    case DripTimeCSRole:
        setDripTimeCS(value.toInt());
        return true;
    case CupDropFromTurretRole:
        setCupDropFromTurret(static_cast<Product::CupToDropFromTurretEnum>(value.toInt()));
        return true;
    case OwnCupRole:
        setOwnCup(value.toBool());
        return true;
    case MulticupColumnRole:
        setMulticupColumn(value.toInt());
        return true;
    case IsUsedRole:
        setIsUsed(value.toBool());
        return true;
    case StatusRole:
        setStatus(static_cast<DatabaseObject::Status>(value.toInt()));
        return true;
    // These roles are computed or managed elsewhere in the class, so a write is refused with a
    // warning.
    case IdRole:
    case TranslatedNameRole:
    case IsValidRole:
    case IsValidForLayoutRole:
    case CanAddStepRole:
    case IngredientsListStringRole:
    case ReadableStatusRole:
    case ContainsFBStepRole:
        LogFormatter(LogLevel::Warning).log(Log::Recipe) << Q_FUNC_INFO << "Property is read-only";
        return false;
    default:
        LogFormatter(LogLevel::Warning).log(Log::Recipe) << Q_FUNC_INFO << "Unknown role" << role;
        return false;
    }
}

QHash<int, QByteArray> Recipe::roleNames() const
{
    // QML delegates refer to these names as text, so renaming one breaks bindings without a
    // compile error. A new role needs an entry here as well as a case in data().
    return { { IdRole, "dbId" }, { NameRole, "name" }, { TranslatedNameRole, "translatedName" },
        { HasCupRole, "hasCup" }, { CupTypeRole, "cupType" }, { HasStirrerRole, "hasStirrer" },
        { IsValidRole, "isValid" }, { IsValidForLayoutRole, "isValidForLayout" }, { DripTimeCSRole, "dripTimeCS" },
        { VolumeRole, "volume" }, { CanAddStepRole, "canAddStep" }, { IsUsedRole, "isUsed" },
        { IngredientsListStringRole, "ingredientsListString" }, { IngredientsRole, "ingredientList" },
        { ErogationTimeRole, "erogationTime" }, { StatusRole, "status" }, { ReadableStatusRole, "readableStatus" },
        { ContainsFBStepRole, "containsEspressoStepFB" }, { CupDropFromTurretRole, "cupDropFromTurret" },
        { OwnCupRole, "ownCup" }, { MulticupColumnRole, "multicupColumn" } };
}

bool Recipe::setName(QString const &name)
{
    // The base class stores the name and reports whether it differs. When it does not, the recipe
    // keeps its status and no signal goes out.
    if (!ProductListItem::setName(name))
        return false;
    setStatus(Modified);
    emit dataChanged(NameRole);
    return true;
}

// ---- Setters ----

bool Recipe::setHasCup(bool value)
{
    // The early return matters because storing an equal value would still mark the recipe
    // Modified. On a real change the field is written first, then the status, then the signals go
    // out, so a listener already reads the new state. The setters below follow the same pattern.
    if (m_hasCup == value)
        return false;
    m_hasCup = value;
    setStatus(Modified);
    emit dataChanged(HasCupRole);
    emit hasCupChanged();
    return true;
}

bool Recipe::setCupType(CupTypeEnum value)
{
    if (m_cupType == value)
        return false;
    m_cupType = value;
    setStatus(Modified);
    emit dataChanged(CupTypeRole);
    emit cupTypeChanged();
    return true;
}

bool Recipe::setCupDropFromTurret(Product::CupToDropFromTurretEnum value)
{
    if (m_cupDropFromTurret == value)
        return false;
    m_cupDropFromTurret = value;
    setStatus(Modified);
    emit dataChanged(CupDropFromTurretRole);
    emit cupDropFromTurretChanged();
    return true;
}

bool Recipe::setHasStirrer(bool value)
{
    if (m_hasStirrer == value)
        return false;
    m_hasStirrer = value;
    setStatus(Modified);
    emit dataChanged(HasStirrerRole);
    emit hasStirrerChanged();
    return true;
}

bool Recipe::setDripTimeCS(int value)
{
    if (m_dripTimeCS == value)
        return false;
    m_dripTimeCS = value;
    setStatus(Modified);
    emit dripTimeCSChanged();
    emit dataChanged(DripTimeCSRole);
    return true;
}

bool Recipe::setOwnCup(bool value)
{
    if (m_ownCup == value)
        return false;
    m_ownCup = value;
    setStatus(Modified);
    emit ownCupChanged();
    emit dataChanged(OwnCupRole);
    return true;
}

bool Recipe::setMulticupColumn(int value)
{
    if (m_multicupColumn == value)
        return false;
    // There are two column fields: m_multicupColumn is the recipe's own column,
    // m_currentMulticupColumn the one in use. A new own column resets both; totalQuantityFactor
    // may later move the second to an alternative column.
    m_multicupColumn = value;
    m_currentMulticupColumn = value;
    setStatus(Modified);
    emit dataChanged(MulticupColumnRole);
    emit multicupColumnChanged();
    return true;
}

bool Recipe::setAvoidCrossContamination(bool value)
{
    if (m_avoidCrossContamination == value)
        return false;
    m_avoidCrossContamination = value;
    setStatus(Modified);
    // This property has no model role, so its own signal is the only notice.
    emit avoidCrossContaminationChanged(value);
    return true;
}

bool Recipe::setIsUsed(bool value)
{
    if (m_isUsed == value)
        return false;
    // Being used is not part of the recipe's content, so the status stays as it is and the recipe
    // does not become Modified.
    m_isUsed = value;
    emit dataChanged(IsUsedRole);
    emit isUsedChanged();
    return true;
}

void Recipe::setLogoUrlList(QList<QUrl> const &urls)
{
    // Changes the list without a signal and without touching the status.
    if (m_logoUrlList != urls)
        m_logoUrlList = urls;
}

// Turning the flag on also moves the status to New at once. Turning it off only drops the flag;
// the current status stays until the next change.
void Recipe::setForceStatusToNew(bool value)
{
    if (forceNewStatus() == value)
        return;
    setForceNewStatus(value);
    if (value)
        setStatus(New);
}

void Recipe::setStatus(DatabaseObject::Status status)
{
    // With the force flag in effect the requested status is dropped: it is neither stored here nor
    // passed to the steps, and listeners are just told to read the status again.
    if (applyForcedNewStatus()) {
        emit dataChanged(StatusRole);
        return;
    }
    if (this->status() == status)
        return;
    // Must be stored before the steps are told. A step that answers with statusChanged(Modified)
    // comes back here through onStepStatusChanged, finds the status equal and stops; in the other
    // order the calls could go round in circles.
    storeStatus(status);
    for (AbstractPreparationStep *step : qAsConst(m_steps))
        step->setStatus(status);
    emit dataChanged(StatusRole);
}

// ---- Slots ----

void Recipe::onStepStatusChanged(DatabaseObject::Status status)
{
    // Only an edit travels upwards. A step that becomes New or gets any other status says nothing
    // about the recipe as a whole.
    if (status == Modified)
        setStatus(Modified);
}

void Recipe::onStepVolumeChanged()
{
    // The volume is summed up on each read, so it is enough to announce the change. The status is
    // left alone here; an edited step reports that through its own statusChanged.
    emit dataChanged(VolumeRole);
    emit volumeChanged();
}

void Recipe::onStepIngredientsChanged()
{
    // The ingredient text is built from the steps on each read, so it needs its own signal besides
    // the one for the list.
    setStatus(Modified);
    emit ingredientsChanged();
    emit ingredientsListStringChanged();
}

// Connected to dataChanged of customizations and adjustments alike, so an edit to either one marks
// the recipe as Modified.
void Recipe::onCustomizationChanged() { setStatus(Modified); }

// Validity is not cached: isValid works it out on each call. This function therefore resets
// nothing and only tells views to ask again, for general and layout validity.
void Recipe::invalidateIsValid()
{
    emit isValidChanged();
    emit dataChanged(IsValidRole);
    emit dataChanged(IsValidForLayoutRole);
}

void Recipe::onConfigurationChanged()
{
    // Qt::UniqueConnection refuses a second identical connection, so an environment that announces
    // the same configuration twice does not double the calls to invalidateIsValid.
    if (Configuration *configuration = activeConfiguration())
        connect(configuration, &Configuration::physicalMachineSettingsChanged, this, &Recipe::invalidateIsValid,
            Qt::UniqueConnection);
}

// ---- Whole object ----

bool Recipe::copy(Recipe const *other, bool keepIds)
{
    // A null source leaves this recipe as it was.
    if (!other)
        return false;
    // A refused copy must not cost this recipe its steps: check the other's sequence first.
    if (!stepsCopyable(other)) {
        LogFormatter(LogLevel::Error).log(Log::Recipe) << Q_FUNC_INFO << "Failed to process copySteps";
        return false;
    }

    // From here on the old content is gone. If copySteps fails below, the recipe keeps the copied
    // properties together with the steps added up to then, and the caller sees false.
    clear();
    setName(other->name());
    setHasCup(other->m_hasCup);
    setCupType(other->m_cupType);
    setHasStirrer(other->m_hasStirrer);
    setDripTimeCS(other->m_dripTimeCS);
    m_logoUrl = other->m_logoUrl;
    setLogoUrlList(other->m_logoUrlList);
    setCupDropFromTurret(other->m_cupDropFromTurret);
    setOwnCup(other->m_ownCup);
    setMulticupColumn(other->m_multicupColumn);
    setAvoidCrossContamination(other->m_avoidCrossContamination);

    // The steps have to come first. addCustomizationAdjustment checks adjustments against m_steps,
    // and with no steps there yet it would disable customizations whose powder or water adjustment
    // finds no match.
    bool const copied = copySteps(other, keepIds);
    if (copied) {
        copyCustomizationsAndAdjustments(other, keepIds);
        // With kept ids the result stands for the same database record. Otherwise it gets the
        // status New, and that status is passed on to the steps.
        if (keepIds)
            setDbId(other->dbId());
        else
            setStatus(New);
        emit dataChanged(IngredientsListStringRole);
    } else {
        LogFormatter(LogLevel::Error).log(Log::Recipe) << Q_FUNC_INFO << "Failed to process copySteps";
    }
    return copied;
}

void Recipe::clear()
{
    // Uses the setters, so each property that really changes is announced and the recipe ends up
    // Modified. Own cup, multicup column and cross-contamination setting are not reset here;
    // copy() sets them itself.
    setName(QString());
    setHasCup(false);
    setCupType(SmallCup);
    setHasStirrer(false);
    setDripTimeCS(0);
    setCupDropFromTurret(Product::CupFromTurret1);
    m_deletedStepIds.clear();
    m_canisterProductAllergenics.clear();
    m_canisterProductIngredients.clear();
    // The lists of removed objects are just emptied; the objects they point to are not deleted by
    // this.
    m_removedCustomizations.clear();
    m_removedAdjustments.clear();
    emit customizationsChanged();
    deleteSequence();
    deleteCustomizations();
    deleteAdjustments();
    deleteNutritionalInformation();
}

void Recipe::clearRemovals()
{
    // Forgets which steps, ingredients, customizations and adjustments were removed. Call it only
    // when that record is no longer needed, because the ids of deleted steps cannot be recovered
    // afterwards.
    m_deletedStepIds.clear();
    for (AbstractPreparationStep *step : qAsConst(m_steps))
        step->clearIngredientsIdsToRemove();
    m_removedAdjustments.clear();
    m_removedCustomizations.clear();
}

void Recipe::deleteSequence()
{
    // The step is deleted later, from the event loop, because a slot higher up the call stack may
    // still be working with it. The entry is freed at once, so a SequenceStep pointer must not be
    // kept across this call. No stepsChanged is sent here; copySteps sends it at its end through
    // updateStepList.
    for (SequenceStep *entry : qAsConst(m_sequence)) {
        if (entry->step)
            entry->step->deleteLater();
        delete entry;
    }
    m_sequence.clear();
    m_steps.clear();
}

void Recipe::deleteCustomizations()
{
    for (RecipeCustomization *customization : qAsConst(m_customizations))
        customization->deleteLater();
    m_customizations.clear();
    // The enabled list holds the same pointers and backs the QML property, so it must be emptied
    // together with the main list.
    m_enabledCustomizations.clear();
    emit customizationsChanged();
}

void Recipe::deleteAdjustments()
{
    for (AbstractCustomizationAdjustment *adjustment : qAsConst(m_adjustments))
        adjustment->deleteLater();
    m_adjustments.clear();
    // Holds a selection of the same pointers and has to go with them, before the signal makes
    // views read it again.
    m_displayedAdjustments.clear();
    emit adjustmentsChanged();
}

void Recipe::deleteNutritionalInformation()
{
    for (NutritionalInformation *information : qAsConst(m_nutritionalInformation))
        information->deleteLater();
    m_nutritionalInformation.clear();
    // The texts are part of the same result. formatRecipeIngredients and formatRecipeAllergenics
    // append to what is there, so without this reset a second calculation would repeat all names.
    m_ingredientList.clear();
    m_allergenics.clear();
    m_canisterProductIngredients.clear();
    m_canisterProductAllergenics.clear();
}

// ---- Sequence queries ----

SequenceStep const *Recipe::sequenceStep(AbstractPreparationStep const *step) const
{
    return sequenceStepNonConst(step);
}

SequenceStep *Recipe::sequenceStepNonConst(AbstractPreparationStep const *step) const
{
    // Without this test a null argument could match an entry whose step is null.
    if (!step)
        return nullptr;
    for (SequenceStep *entry : m_sequence) {
        if (entry->step == step)
            return entry;
    }
    return nullptr;
}

// The index is a depth: the number of predecessors up to the start. Parallel steps therefore share
// an index. With S1 first, S2 and S3 both after S1, and S4 after S2, the results are 0, 1, 1 and
// 2. A step that is not in the sequence gives -1.
int Recipe::sequenceIndexOf(AbstractPreparationStep const *step) const
{
    SequenceStep const *entry = sequenceStep(step);
    if (!entry)
        return -1;
    int depth = 0;
    // The walk is bounded by the entry count, so a damaged sequence cannot loop.
    for (SequenceStep const *e = entry->previous; e && depth <= m_sequence.count(); e = e->previous)
        ++depth;
    return depth;
}

SequenceStep const *Recipe::sequenceStep(int index) const
{
    // Returns the first entry found at that depth, in the order of addition. Of two parallel steps
    // only the one added earlier can be reached this way.
    for (SequenceStep const *entry : m_sequence) {
        if (sequenceIndexOf(entry->step) == index)
            return entry;
    }
    return nullptr;
}

SequenceStep const *Recipe::sequenceStepWithStep(int stepDbId) const
{
    // Searches by database id. Steps not yet saved all carry -1, so the id is useful for finding a
    // particular step only while the ids are distinct, as they are during copySteps.
    for (SequenceStep const *entry : m_sequence) {
        if (entry->step && entry->step->dbId() == stepDbId)
            return entry;
    }
    return nullptr;
}

QList<SequenceStep *> Recipe::childrenOf(SequenceStep const *entry) const
{
    // With a null argument this returns the entries that follow nothing, which are the steps that
    // start the recipe. Several callers rely on that to begin a walk.
    QList<SequenceStep *> children;
    for (SequenceStep *e : m_sequence) {
        if (e->previous == entry)
            children.append(e);
    }
    return children;
}

QList<SequenceStep *> Recipe::sequenceStepChildren(AbstractPreparationStep const *step) const
{
    // A null step, or one that is not in the sequence, becomes a null entry, and the answer is
    // then the starting steps.
    return childrenOf(sequenceStep(step));
}

QList<SequenceStep *> Recipe::parallelSteps(AbstractPreparationStep const *step) const
{
    SequenceStep const *entry = sequenceStep(step);
    if (!entry) {
        LogFormatter(LogLevel::Error).log(Log::Recipe) << Q_FUNC_INFO << "Parameter is incorrect";
        return {};
    }
    // The result contains the step itself, since it is one of the children of its own predecessor.
    return childrenOf(entry->previous);
}

bool Recipe::hasParallelStep(AbstractPreparationStep const *step) const
{
    SequenceStep const *entry = sequenceStep(step);
    // More than one, because the step is counted in its own group.
    return entry && childrenOf(entry->previous).count() > 1;
}

// Numbers the entries level by level from the start and returns the number of the given one, or
// -1. With S1 first, S2 and S3 parallel after it, and S4 after S2, the numbers are 0, 1, 2 and 3.
// Unlike sequenceIndexOf, parallel steps get different numbers.
int Recipe::sequenceParallelIndexOf(SequenceStep const *entry) const
{
    QList<SequenceStep *> level = childrenOf(nullptr);
    int counter = 0;
    int levels = 0;
    // The level counter ends the walk even if the links form a loop.
    while (!level.isEmpty() && levels++ <= m_sequence.count()) {
        QList<SequenceStep *> next;
        bool childrenFound = false;
        for (SequenceStep *e : qAsConst(level)) {
            if (e == entry)
                return counter;
            QList<SequenceStep *> const children = childrenOf(e);
            if (!children.isEmpty()) {
                // A level is expected to continue from one entry only. If a second entry has
                // followers too, an error is logged and those followers replace the earlier ones,
                // so the replaced branch is not numbered.
                if (childrenFound)
                    LogFormatter(LogLevel::Error).log(Log::Recipe)
                        << Q_FUNC_INFO << "Found children in several parallel sequence steps";
                childrenFound = true;
                next = children;
            }
            ++counter;
        }
        level = next;
    }
    return -1;
}

void Recipe::fillSequenceOrdered(SequenceStep *entry, QList<SequenceStep *> &ordered) const
{
    // Stops both repeated entries and endless recursion if the links should form a loop.
    if (ordered.contains(entry))
        return;
    ordered.append(entry);
    for (SequenceStep *child : childrenOf(entry))
        fillSequenceOrdered(child, ordered);
}

// Lists an entry, then everything that follows it, and only then its parallel neighbour. With S1
// first, S2 and S3 after S1, and S4 after S2, the order is S1, S2, S4, S3. This order becomes
// m_steps, so the last element there need not be the deepest step.
QList<SequenceStep *> Recipe::sequenceOrdered() const
{
    QList<SequenceStep *> ordered;
    for (SequenceStep *entry : childrenOf(nullptr))
        fillSequenceOrdered(entry, ordered);
    return ordered;
}

QStringList Recipe::stepNames() const
{
    QStringList names;
    for (AbstractPreparationStep const *step : m_steps)
        names.append(step->description());
    return names;
}

AbstractPreparationStep *Recipe::preparationStep(int id)
{
    // Gives the first step with this id in flattened order, or null.
    for (AbstractPreparationStep *step : qAsConst(m_steps)) {
        if (step->dbId() == id)
            return step;
    }
    return nullptr;
}

AbstractPreparationStep const *Recipe::preparationStepConst(int id) const
{
    for (AbstractPreparationStep const *step : m_steps) {
        if (step->dbId() == id)
            return step;
    }
    return nullptr;
}

// ---- Finders ----

AbstractPreparationStep *Recipe::firstStepOfType(AbstractPreparationStep::PreparationStepType type) const
{
    for (AbstractPreparationStep *step : m_steps) {
        if (step->type() == type)
            return step;
    }
    return nullptr;
}

AbstractPreparationStep *Recipe::espressoStep() const
{
    // The order of the types decides, not the position in the recipe: a plain espresso step is
    // returned even if an FB step comes before it.
    for (auto type : { AbstractPreparationStep::EspressoPreparation,
             AbstractPreparationStep::EspressoTossaniPreparation, AbstractPreparationStep::EspressoFBPreparation }) {
        if (AbstractPreparationStep *step = firstStepOfType(type))
            return step;
    }
    return nullptr;
}

bool Recipe::lastStepIsEspresso() const
{
    // Looks at the last step in flattened order and accepts just the plain espresso type, not the
    // Tossani or FB variants that espressoStep also finds.
    return !m_steps.isEmpty() && m_steps.last()->type() == AbstractPreparationStep::EspressoPreparation;
}

QList<InstantPreparationStep *> Recipe::instantPreparationSteps() const
{
    QList<InstantPreparationStep *> steps;
    for (AbstractPreparationStep *step : m_steps) {
        if (step->type() == AbstractPreparationStep::InstantPreparation) {
            // The type value and the C++ class are separate facts, so the cast is checked before
            // the pointer is used.
            if (auto *instant = qobject_cast<InstantPreparationStep *>(step))
                steps.append(instant);
        }
    }
    return steps;
}

QList<AbstractIngredient *> Recipe::ingredients() const
{
    // Collects the pointers of all steps in flattened order; the list is new on each call, but the
    // ingredients still belong to their steps.
    QList<AbstractIngredient *> all;
    for (AbstractPreparationStep const *step : m_steps)
        all.append(step->ingredients());
    return all;
}

AbstractIngredient *Recipe::firstIngredientOfType(AbstractIngredient::IngredientType type) const
{
    for (AbstractIngredient *ingredient : ingredients()) {
        if (ingredient->type() == type)
            return ingredient;
    }
    return nullptr;
}

AbstractIngredient *Recipe::firstIngredientOfType(Canister::LogicalCanisterId canisterId) const
{
    for (AbstractIngredient *ingredient : ingredients()) {
        // An ingredient can carry a canister id without having a canister assigned. Such an
        // ingredient is passed over here, even if the id matches.
        if (ingredient->canister() && ingredient->canisterId() == canisterId)
            return ingredient;
    }
    return nullptr;
}

AbstractPreparationStep *Recipe::stepForCanister(Canister::LogicalCanisterId canisterId) const
{
    for (AbstractPreparationStep *step : m_steps) {
        for (AbstractIngredient const *ingredient : step->ingredients()) {
            // Same rule as in the ingredient search: the id counts only when a canister is really
            // assigned.
            if (ingredient->canister() && ingredient->canisterId() == canisterId)
                return step;
        }
    }
    return nullptr;
}

bool Recipe::hasDryPowder() const
{
    for (SequenceStep const *entry : m_sequence) {
        // The presence of a dry sugar step is not enough: m_hasToDropDrySugar can switch it off
        // for the recipe. dryPowder applies the same rule, so it returns null exactly when this
        // returns false.
        if (entry->step->type() == AbstractPreparationStep::DrySugarPreparation)
            return m_hasToDropDrySugar;
    }
    return false;
}

AbstractPreparationStep *Recipe::dryPowder() const
{
    for (SequenceStep const *entry : m_sequence) {
        if (entry->step->type() == AbstractPreparationStep::DrySugarPreparation)
            return m_hasToDropDrySugar ? entry->step : nullptr;
    }
    return nullptr;
}

// ---- Sequence editing ----

void Recipe::connectStep(AbstractPreparationStep *step)
{
    // Water is an object of its own, so its dose and speed signals are connected besides those of
    // the step. Unique connections make it harmless that copySequenceStep has already connected
    // some of these signals for the same step.
    connect(step->water(), &Water::doseChanged, this, &Recipe::onStepVolumeChanged, Qt::UniqueConnection);
    connect(step->water(), &Water::speedChanged, this, &Recipe::onStepVolumeChanged, Qt::UniqueConnection);
    connect(step, &AbstractPreparationStep::volumeChanged, this, &Recipe::onStepVolumeChanged, Qt::UniqueConnection);
    connect(step, &AbstractPreparationStep::statusChanged, this, &Recipe::onStepStatusChanged, Qt::UniqueConnection);
    connect(step, &AbstractPreparationStep::ingredientsChanged, this, &Recipe::onStepIngredientsChanged,
        Qt::UniqueConnection);
}

// Without a predecessor the step goes to the end of the sequence.
bool Recipe::addPreparationStep(AbstractPreparationStep *step) { return addPreparationStep(step, nullptr, true); }

bool Recipe::addPreparationStep(AbstractPreparationStep *step, AbstractPreparationStep *previous)
{
    return addPreparationStep(step, previous, true);
}

// With a predecessor the new step follows it. Without one, the flag decides: true puts the step
// behind the deepest entry, false makes it a further starting step, parallel to those already
// there. On false nothing was changed and the step still belongs to the caller; on success the
// recipe becomes its parent.
bool Recipe::addPreparationStep(
    AbstractPreparationStep *step, AbstractPreparationStep *previous, bool forceAtEndIfPreviousNull)
{
    static char const *const signature
        = "bool Recipe::addPreparationStep(AbstractPreparationStep*, AbstractPreparationStep*, bool)";
    if (!step)
        return false;
    // Seven is the limit when no hardware settings are available.
    int const limit = hardwareSettings() ? hardwareSettings()->maxStepsPerRecipe : 7;
    // This refuses not only at the limit. Unless the hardware settings allow it, a recipe made of
    // water steps alone accepts no further step either.
    if (!canAddNewStep(limit)) {
        LogFormatter(LogLevel::Error).log(Log::Beverage)
            << signature << ": Maximum preparation step count reached(" << limit << "). Step ignored.";
        return false;
    }
    // Compares the object, not the database id. The same object twice would make every lookup by
    // step ambiguous.
    if (sequenceStep(step)) {
        LogFormatter(LogLevel::Error).log(Log::Beverage)
            << signature << ": Preparation step object at address" << static_cast<void const *>(step) << "("
            << AbstractPreparationStep::typeToString(step->type()) << ")"
            << "already exists in recipe. Step ignored.";
        return false;
    }
    SequenceStep *previousEntry = nullptr;
    if (previous) {
        previousEntry = sequenceStepNonConst(previous);
        if (!previousEntry) {
            LogFormatter(LogLevel::Error).log(Log::Beverage)
                << signature << ": Previous preparation step" << previous->description()
                << "not found in sequence. Step ignored.";
            return false;
        }
    } else if (forceAtEndIfPreviousNull && !m_sequence.isEmpty()) {
        // Starts at -1 so that depth 0 already qualifies. The comparison includes equality, so
        // among equally deep entries the one added last is taken: with depths 0, 1 and 1 the new
        // step follows the third entry.
        int deepest = -1;
        for (SequenceStep *entry : qAsConst(m_sequence)) {
            int const depth = sequenceIndexOf(entry->step);
            if (depth >= deepest) {
                deepest = depth;
                previousEntry = entry;
            }
        }
    }

    step->setParent(this);
    connectStep(step);
    auto *entry = new SequenceStep { step, previousEntry };
    m_sequence.append(entry);
    updateStepList();
    // Dry sugar has to be the first step. A sugar step that landed further back is moved in front
    // of the first entry; swapPreparationSteps leaves things alone if that entry is itself dry
    // sugar at the start.
    if (step->type() == AbstractPreparationStep::DrySugarPreparation && sequenceIndexOf(step) != 0)
        swapPreparationSteps(step, m_sequence.first()->step);
    updateStepList();
    setStatus(Modified);
    emit ingredientsListStringChanged();
    invalidateIsValid();
    return true;
}

// A working copy of the links. The editing functions change this table and hand it to applyLinks,
// so a move that turns out to be impossible has not touched the real entries.
QHash<SequenceStep *, SequenceStep *> Recipe::currentLinks() const
{
    QHash<SequenceStep *, SequenceStep *> links;
    for (SequenceStep *entry : m_sequence)
        links.insert(entry, entry->previous);
    return links;
}

// Checks the whole table before writing any of it, so false means that nothing has changed. An
// entry missing from the table is treated as a starting step.
bool Recipe::applyLinks(QHash<SequenceStep *, SequenceStep *> const &links)
{
    // A step that would follow itself, directly or through its followers, refuses the whole move.
    for (SequenceStep *entry : qAsConst(m_sequence)) {
        int guard = 0;
        for (SequenceStep *e = links.value(entry); e; e = links.value(e)) {
            // The first test finds a loop through this very entry. The counter catches a walk that
            // runs into a loop further on, which would never come back to the entry.
            if (e == entry || ++guard > m_sequence.count())
                return false;
        }
    }
    for (SequenceStep *entry : qAsConst(m_sequence))
        entry->previous = links.value(entry);
    updateStepList();
    setStatus(Modified);
    return true;
}

// Moves a rather than exchanging two places. In the chain S1, S2, S3, moving S1 towards S3 gives
// S2, S3, S1, and moving S3 towards S1 gives S3, S1, S2. If b is not in the sequence, a goes to
// the very front. Steps parallel to a move along with it. The result is false only if the new
// links would form a loop.
bool Recipe::swapPreparationSteps(AbstractPreparationStep const *a, AbstractPreparationStep const *b)
{
    int const ia = sequenceIndexOf(a);
    int const ib = sequenceIndexOf(b);
    // Nothing to do counts as success: a is unknown, or one of the two is the dry sugar at the
    // start, which has to stay first.
    if (ia < 0 || (ia == 0 && a->type() == AbstractPreparationStep::DrySugarPreparation)
        || (ib == 0 && b->type() == AbstractPreparationStep::DrySugarPreparation))
        return true;
    SequenceStep *entryA = sequenceStepNonConst(a);
    SequenceStep *entryB = ib < 0 ? nullptr : sequenceStepNonConst(b);
    if (entryA == entryB)
        return true;
    // Read before the links are changed, so the whole parallel group of a is known and can be
    // moved together.
    QList<SequenceStep *> const groupA = childrenOf(entryA->previous);
    QHash<SequenceStep *, SequenceStep *> links = currentLinks();
    // What followed a now follows the predecessor of a, which closes the gap that a leaves.
    for (SequenceStep *child : childrenOf(entryA))
        links[child] = entryA->previous;
    // Covers a move backwards behind b, and the move to the front when b is unknown and entryB is
    // null.
    if (ib < 0 || ib >= ia) {
        for (SequenceStep *entry : qAsConst(m_sequence)) {
            // Compares with the edited table, not with entry->previous, so the followers of a that
            // were linked anew above are seen in their new place.
            if (links.value(entry) == entryB)
                links[entry] = entryA;
        }
        for (SequenceStep *member : groupA)
            links[member] = entryB;
    } else {
        // A move forwards: the group of a takes over the predecessor of b, and the group of b then
        // follows a.
        QList<SequenceStep *> const groupB = childrenOf(entryB->previous);
        for (SequenceStep *member : groupA)
            links[member] = entryB->previous;
        for (SequenceStep *member : groupB)
            links[member] = entryA;
    }
    if (!applyLinks(links)) {
        LogFormatter(LogLevel::Error).log(Log::Recipe) << Q_FUNC_INFO << ": the swap would make a step follow itself";
        return false;
    }
    return true;
}

// Places a next to b. In the chain S1, S2, S3, calling it with S3 and S2 makes both follow S1.
// Steps that followed a close up to its old predecessor.
void Recipe::parallelizePreparationSteps(AbstractPreparationStep const *a, AbstractPreparationStep const *b)
{
    SequenceStep *entryA = sequenceStepNonConst(a);
    SequenceStep *entryB = sequenceStepNonConst(b);
    bool applied = false;
    if (entryA && entryB) {
        QHash<SequenceStep *, SequenceStep *> links = currentLinks();
        for (SequenceStep *child : childrenOf(entryA))
            links[child] = entryA->previous;
        // Taken from the table, which the loop above may have changed. If b directly followed a,
        // its link already points past a; the old link would make a follow itself.
        links[entryA] = links.value(entryB);
        applied = applyLinks(links);
    }
    if (!applied)
        LogFormatter(LogLevel::Error).log(Log::Recipe) << Q_FUNC_INFO << "Parameter is incorrect";
}

// Puts a directly behind b and in front of everything that followed b. With S2 and S3 parallel
// after S1, and S4 after S3, calling it with S2 and S3 gives S1, S3, S2, S4.
void Recipe::unparallelizePreparationSteps(AbstractPreparationStep const *a, AbstractPreparationStep const *b)
{
    SequenceStep *entryA = sequenceStepNonConst(a);
    SequenceStep *entryB = sequenceStepNonConst(b);
    bool applied = false;
    if (entryA && entryB) {
        QHash<SequenceStep *, SequenceStep *> links = currentLinks();
        for (SequenceStep *child : childrenOf(entryB))
            links[child] = entryA;
        // Set after the loop, because a may itself be among the followers of b and would otherwise
        // stay linked to itself.
        links[entryA] = entryB;
        applied = applyLinks(links);
    }
    if (!applied)
        LogFormatter(LogLevel::Error).log(Log::Recipe) << Q_FUNC_INFO << "Parameter is incorrect";
}

// Takes the step out and hands its followers to an heir: a parallel neighbour if there is one,
// otherwise the predecessor. With S2 and S3 parallel after S1, and S4 after S2, deleting S2 lets
// S4 follow S3, so S4 still waits for a step at the same depth.
bool Recipe::deletePreparationStep(AbstractPreparationStep *step)
{
    SequenceStep *entry = sequenceStepNonConst(step);
    if (!entry)
        return false;
    SequenceStep *heir = entry->previous;
    for (SequenceStep *member : childrenOf(entry->previous)) {
        if (member != entry) {
            heir = member;
            break;
        }
    }
    for (SequenceStep *child : childrenOf(entry))
        child->previous = heir;
    // The entry leaves the list and m_steps is rebuilt before the entry is freed, so slots that
    // run on stepsChanged no longer meet it.
    m_sequence.removeOne(entry);
    updateStepList();
    delete entry;
    step->deleteLater();
    // The step can still be read here because deleteLater only schedules the deletion. The id is
    // kept until clear or clearRemovals empties the list.
    m_deletedStepIds.append(step->dbId());
    setStatus(Modified);
    invalidateIsValid();
    return true;
}

bool Recipe::deletePreparationStepAt(int index)
{
    // The index refers to m_steps, the flattened order, and not to the depth that
    // sequenceStep(int) uses.
    return index >= 0 && index < m_steps.size() && deletePreparationStep(m_steps.at(index));
}

bool Recipe::deleteAllPreparationStepofType(int type)
{
    bool deleted = false;
    // Works on a copy, because each deletion rebuilds m_steps while the loop is running.
    QList<AbstractPreparationStep *> const steps = m_steps;
    for (AbstractPreparationStep *step : steps) {
        // The deletion stands on the left of the "or", so it still runs after an earlier step has
        // set the result to true.
        if (step->type() == type)
            deleted = deletePreparationStep(step) || deleted;
    }
    return deleted;
}

void Recipe::cleanSyrupSteps()
{
    auto clean = [this](AbstractPreparationStep *step) {
        LogFormatter(LogLevel::Warning).log(Log::Recipe)
            << Q_FUNC_INFO << "removing syrup preparation step due to lack of pump";
        if (!deletePreparationStep(step))
            LogFormatter(LogLevel::Error).log(Log::Recipe)
                << Q_FUNC_INFO << "the syrup preparation step is not in the sequence" << step->dbId();
    };
    // A copy again, since clean() changes m_steps. Only syrup steps without a pump are removed;
    // other steps without a pump stay.
    QList<AbstractPreparationStep *> const steps = m_steps;
    for (AbstractPreparationStep *step : steps) {
        if (step->isSyrup() && !step->pump())
            clean(step);
    }
}

// Rebuilds m_steps from the links and tells views about steps, volume and ingredient text. It has
// to run after each change of links or entries, or the queries keep reading the old order. An
// entry that cannot be reached from a starting step does not appear in the result.
void Recipe::updateStepList()
{
    m_steps.clear();
    for (SequenceStep const *entry : sequenceOrdered())
        m_steps.append(entry->step);
    emit stepsChanged();
    emit volumeChanged();
    emit ingredientsListStringChanged();
}

// Finds the step whose water can be shared out among the others: it holds the instant sugar
// canister as its single ingredient, and the sugar customization stands at choice 0. Null if any
// condition fails. The demand for at least two steps also keeps the divisor in
// applyWetSugarVariation above zero.
AbstractPreparationStep *Recipe::getWetSugarStepToRedistribiute() const
{
    if (m_steps.count() <= 1)
        return nullptr;
    AbstractPreparationStep *step = stepForCanister(Canister::InstantSugarCanister);
    if (!step || step->ingredientsCount() != 1)
        return nullptr;
    RecipeCustomization const *sugar = customizationByType(RecipeCustomization::Sugar);
    if (!sugar || sugar->currentChoiceIndex() != 0)
        return nullptr;
    return step;
}

// Removes the wet sugar step once it is disabled, which is the state applyWetSugarVariation leaves
// it in after giving its water to the other steps.
void Recipe::updateWetSugarStepAvailability()
{
    AbstractPreparationStep *step = getWetSugarStepToRedistribiute();
    if (step && !step->isEnabled() && !deletePreparationStep(step))
        LogFormatter(LogLevel::Error).log(Log::Recipe)
            << Q_FUNC_INFO << "the wet sugar step is not in the sequence" << step->dbId();
}

// A test run for copySteps that changes nothing. The source needs at least one step, each of a
// type that can be copied, and no database id may occur twice, because copySteps finds the copied
// predecessor by that id. Two steps that both carry -1 therefore refuse the copy.
bool Recipe::stepsCopyable(Recipe const *other) const
{
    if (!other || other->m_sequence.isEmpty())
        return false;
    QSet<int> ids;
    for (SequenceStep const *entry : qAsConst(other->m_sequence)) {
        AbstractPreparationStep const *step = entry->step;
        if (!step || !isCopyableStep(step))
            return false;
        if (ids.contains(step->dbId())) {
            LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
                << "bool Recipe::copySteps(const Recipe*, bool)"
                << ": Step" << step->description() << "(#" << step->dbId() << ") exists more than once in recipe";
            LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << "       Failed to set steps";
            return false;
        }
        ids.insert(step->dbId());
    }
    return true;
}

// Must accept the same types and classes as copyStepByType. If it let one more through, copy()
// would clear the recipe and then fail halfway.
bool Recipe::isCopyableStep(AbstractPreparationStep const *step)
{
    switch (step->type()) {
    case AbstractPreparationStep::DrySugarPreparation:
        return qobject_cast<DrySugarPreparationStep const *>(step) != nullptr;
    case AbstractPreparationStep::InstantPreparation:
        return qobject_cast<InstantPreparationStep const *>(step) != nullptr;
    case AbstractPreparationStep::WaterOnlyPreparation:
        // No cast is needed, because the copy of a water step is built from the base class.
        return true;
    case AbstractPreparationStep::TeaBrewerPreparation:
        return qobject_cast<TeapreparationStep const *>(step) != nullptr;
    case AbstractPreparationStep::SyrupPreparation:
        return qobject_cast<SyrupPreparationStep const *>(step) != nullptr;
    case AbstractPreparationStep::EspressoPreparation:
    case AbstractPreparationStep::EspressoFBPreparation:
    case AbstractPreparationStep::EspressoTossaniPreparation:
        return qobject_cast<EspressoPreparationStep const *>(step) != nullptr;
    default:
        return false;
    }
}

// Copies the tree in passes, since an entry can be added only after its predecessor. If the source
// lists S2 (after S1) before S1, the first pass skips S2 and copies S1, and the second copies S2.
bool Recipe::copySteps(Recipe const *other, bool keepIds)
{
    static char const *const signature = "bool Recipe::copySteps(const Recipe*, bool)";
    if (!stepsCopyable(other))
        return false;

    deleteSequence();
    QList<SequenceStep const *> pending;
    for (SequenceStep const *entry : qAsConst(other->m_sequence))
        pending.append(entry);
    bool complete = true;
    while (!pending.isEmpty() && complete) {
        int const before = pending.count();
        // Walks the source list and not the pending one, so entries can be taken off the pending
        // list inside the loop.
        for (SequenceStep const *entry : qAsConst(other->m_sequence)) {
            if (!pending.contains(entry))
                continue;
            // The predecessor has not been copied yet, so this entry waits for a later pass.
            if (entry->previous && !sequenceStepWithStep(entry->previous->step->dbId()))
                continue;
            // The ids are kept for now even if the caller wants new ones, because the search for
            // copied predecessors depends on them.
            if (!copySequenceStep(entry, true)) {
                LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
                    << signature << ": Failed to add step" << entry->step->description() << "(#" << entry->step->dbId()
                    << ") to recipe";
                complete = false;
                break;
            }
            pending.removeOne(entry);
        }
        // A pass that copies nothing cannot be followed by one that does.
        if (complete && pending.count() == before) {
            LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
                << signature << ": Failed to add step" << pending.first()->step->description() << "(#"
                << pending.first()->step->dbId() << ") to recipe";
            complete = false;
        }
    }
    // Only now, with all links in place, can the ids be dropped. From here on the steps and
    // ingredients count as unsaved.
    if (!keepIds) {
        for (SequenceStep const *entry : qAsConst(m_sequence)) {
            entry->step->setDbId(-1);
            for (AbstractIngredient *ingredient : entry->step->ingredients())
                ingredient->setDbId(-1);
        }
    }
    updateStepList();
    return complete;
}

// Creates a step of the same class with this recipe as parent. The result is null if the type
// cannot be copied or the object is not of the class its type promises; both cases are logged.
AbstractPreparationStep *Recipe::copyStepByType(AbstractPreparationStep const *step)
{
    static char const *const signature = "bool Recipe::copySequenceStep(const SequenceStep*, bool)";
    switch (step->type()) {
    case AbstractPreparationStep::DrySugarPreparation:
        if (auto const *s = qobject_cast<DrySugarPreparationStep const *>(step))
            return new DrySugarPreparationStep(s, this);
        break;
    case AbstractPreparationStep::InstantPreparation:
        if (auto const *s = qobject_cast<InstantPreparationStep const *>(step))
            return new InstantPreparationStep(s, this);
        break;
    case AbstractPreparationStep::WaterOnlyPreparation:
        return new WaterOnlyPreparationStep(step, this);
    case AbstractPreparationStep::TeaBrewerPreparation:
        if (auto const *s = qobject_cast<TeapreparationStep const *>(step))
            return new TeapreparationStep(s, this);
        break;
    case AbstractPreparationStep::SyrupPreparation:
        if (auto const *s = qobject_cast<SyrupPreparationStep const *>(step))
            return new SyrupPreparationStep(s, this);
        break;
    case AbstractPreparationStep::EspressoPreparation:
    case AbstractPreparationStep::EspressoFBPreparation:
    case AbstractPreparationStep::EspressoTossaniPreparation:
        if (auto const *s = qobject_cast<EspressoPreparationStep const *>(step))
            return new EspressoPreparationStep(s, this);
        break;
    case AbstractPreparationStep::InvalidPreparation:
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << signature << ": Preparation step is invalid";
        break;
    default:
        break;
    }
    LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << signature << ": Preparation step not created";
    return nullptr;
}

bool Recipe::copySequenceStep(SequenceStep const *entry, bool keepIds)
{
    // Copies one entry including its place in the tree. It refuses when the copied predecessor
    // cannot be found or when a step with the same id is already present, since both would leave
    // the links ambiguous.
    if (!entry) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << ": Null sequence step";
        return false;
    }
    if (!entry->step) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << ": Null step inside sequence element";
        return false;
    }
    SequenceStep const *previous = nullptr;
    if (entry->previous) {
        previous = entry->previous->step ? sequenceStepWithStep(entry->previous->step->dbId()) : nullptr;
        if (!previous) {
            LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
                << Q_FUNC_INFO << ": Previous preparation step not found, failed to add step";
            return false;
        }
    }
    if (sequenceStepWithStep(entry->step->dbId())) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << ": Sequence step ignored, as same preparation is already present in recipe";
        return false;
    }
    AbstractPreparationStep *copy = copyStepByType(entry->step);
    if (!copy)
        return false;
    // An id of -1 marks step and ingredients as not stored yet.
    if (!keepIds) {
        copy->setDbId(-1);
        for (AbstractIngredient *ingredient : copy->ingredients())
            ingredient->setDbId(-1);
    }
    // Connected before the step is added. addPreparationStep connects statusChanged and
    // ingredientsChanged again, but as unique connections, which Qt refuses when the same one
    // exists, so the slots run once per signal.
    connect(copy, &AbstractPreparationStep::statusChanged, this, &Recipe::onStepStatusChanged);
    connect(copy, &AbstractPreparationStep::ingredientsChanged, this, &Recipe::onStepIngredientsChanged);
    connect(copy, &AbstractPreparationStep::volumeChanged, this, &Recipe::volumeChanged);
    connect(copy, &AbstractPreparationStep::isValidChanged, this, &Recipe::invalidateIsValid);
    // Without support for parallel steps, a step without a predecessor is forced to the end, which
    // turns the recipe into a single chain. With support it stays a starting step next to the
    // others.
    bool const parallel = hardwareSettings() && hardwareSettings()->hasParallelStepSupport();
    bool const added = addPreparationStep(copy, previous ? previous->step : nullptr, !parallel);
    if (!added) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "Failed to add preparation step";
        // A refused step is not in the sequence and nobody else holds it, so it is freed directly.
        delete copy;
    }
    return added;
}

// ---- Validity, volume and time ----

bool Recipe::isValid() const
{
    // A recipe without a database id is still being put together and counts as valid without
    // further checks.
    if (dbId() < 0)
        return true;
    // Logs the reason and returns false, so that each check below fits into one return statement.
    auto refuse = [this](QString const &why) {
        LogFormatter(LogLevel::Debug).log(Log::Recipe) << "bool Recipe::isValid() const"
                                                       << ": Recipe" << name() << why;
        return false;
    };
    if (m_sequence.isEmpty())
        return refuse(QStringLiteral("is invalid because it has no steps"));
    if (!isValidForLayout())
        return refuse(QStringLiteral("is invalid because it invalid for layout"));
    for (SequenceStep const *entry : m_sequence) {
        AbstractPreparationStep const *step = entry->step;
        if (!step->isValid())
            return refuse(
                QStringLiteral(" is invalid (water, quantities, ...) due preparation step ") + step->description());
        // The comparison below matters only for a step that has a pump and a parallel neighbour.
        if (!hasParallelStep(step) || !step->pump())
            continue;
        for (SequenceStep const *other : childrenOf(entry->previous)) {
            if (other == entry || !other->step->pump())
                continue;
            // Parallel steps run at the same time, so two of them cannot share one logical pump.
            if (other->step->pump()->logicalId() == step->pump()->logicalId())
                return refuse(QStringLiteral(" with parallel step ") + other->step->description()
                    + QStringLiteral(" because is sharing the same mixer as parent step ") + step->description());
        }
    }
    // With the ingredients menu, names and nutrition come from the product linked to the canister,
    // so each ingredient needs a canister that is itself valid.
    if (CoreSettings const *settings = coreSettings(); settings && settings->hasIngredientsMenu()) {
        for (AbstractPreparationStep const *step : m_steps) {
            for (AbstractIngredient const *ingredient : step->ingredients()) {
                Canister const *canister = ingredient->canister();
                if (!canister)
                    return refuse(QStringLiteral(" is invalid no Canister set on ingredient ") + ingredient->name());
                if (!canister->isValid())
                    return refuse(QStringLiteral(" is invalid due to Canister ") + canister->name()
                        + QStringLiteral(" No Canister Product linked"));
            }
        }
    }
    Configuration *configuration = activeConfiguration();
    if (configuration && containsEspressoStepFB() && configuration->physicalMachine()->hasQ6100Horeca())
        return refuse(QStringLiteral(" is invalid because of FB step"));
    // Columns count from 1 here, so 0 and below mean that none was chosen.
    if (configuration && configuration->physicalMachine()->hasMulticup() && m_multicupColumn <= 0)
        return refuse(QStringLiteral(" is invalid because column is not set"));
    return true;
}

// Answers false until a configuration group exists and the configuration is loaded. During
// start-up, saved recipes are therefore invalid until loading ends and views ask again.
bool Recipe::isValidForLayout() const
{
    if (!gCoreEnv || !gCoreEnv->configurationGroup())
        return false;
    Configuration const *configuration = gCoreEnv->configuration();
    if (!configuration || !configuration->isLoaded())
        return false;
    for (SequenceStep const *entry : m_sequence) {
        if (!entry->step->isValidForLayout()) {
            LogFormatter(LogLevel::Debug).log(Log::Recipe)
                << Q_FUNC_INFO << ": Recipe" << translatedName() << " invalid for layout, due to preparation step"
                << entry->step->description();
            return false;
        }
    }
    return true;
}

// Compares the summed doses of each step with a percentage of the step's maximum. With a maximum
// of 120 and a threshold of 110 the bound is 12 * 110 / 100 = 13.2: a sum of 130 gives 13.0 and
// passes, 135 gives 13.5 and fails.
bool Recipe::isDosageValid(int thresholdPercentage) const
{
    for (AbstractPreparationStep const *step : m_steps) {
        double sum = 0;
        for (AbstractIngredient const *ingredient : step->ingredients())
            sum += ingredient->dose();
        if (sum / 10.0 > step->maxIngredientDose() / 10.0 * thresholdPercentage / 100.0)
            return false;
    }
    return true;
}

// Same bound as isDosageValid, but for one ingredient alone and not for the sum of its step. An
// ingredient that belongs to no step is accepted. The const_cast only serves the pointer
// comparison in contains; nothing is changed through it.
bool Recipe::isIngredientDosageValid(AbstractIngredient const *ingredient, int thresholdPercentage) const
{
    for (AbstractPreparationStep const *step : m_steps) {
        if (step->ingredients().contains(const_cast<AbstractIngredient *>(ingredient)))
            return ingredient->dose() / 10.0 <= step->maxIngredientDose() / 10.0 * thresholdPercentage / 100.0;
    }
    return true;
}

// Used for the CanAddStep role. addPreparationStep takes its own limit from the hardware settings,
// so the two numbers need not agree.
int Recipe::maxPreparationSteps() const { return isTamber() ? 6 : 4; }

bool Recipe::canAddNewStep(int limit) const
{
    // The count is taken from the entries, and parallel steps count one by one.
    bool const below = m_sequence.count() < limit;
    if (hardwareSettings() && hardwareSettings()->allowHotWaterWithAnyStep())
        return below;
    return below && !isHotWaterRecipe();
}

int Recipe::syrupStepInRecipe() const
{
    return int(std::count_if(m_steps.begin(), m_steps.end(),
        [](AbstractPreparationStep const *s) { return s->type() == AbstractPreparationStep::SyrupPreparation; }));
}

bool Recipe::containsEspressoStepFB() const
{
    // The first plain or FB espresso step decides; later ones are not looked at.
    AbstractPreparationStep const *found = nullptr;
    for (AbstractPreparationStep const *step : m_steps) {
        if (step->type() == AbstractPreparationStep::EspressoPreparation
            || step->type() == AbstractPreparationStep::EspressoFBPreparation) {
            found = step;
            break;
        }
    }
    if (!found)
        return false;
    HardwareSettings const *settings = hardwareSettings();
    // The type of the step alone does not settle it: the hardware must support FB and its current
    // espresso mode must be above 2. The step must then also use profile 0.
    if (!settings || !settings->hasFBSupport() || settings->espressoCurrentMode <= 2)
        return false;
    auto const *espresso = qobject_cast<EspressoPreparationStep const *>(found);
    return espresso && espresso->currentProfile() == 0;
}

int Recipe::volume() const
{
    // Summed as float and cut to an integer once at the end. Two steps of 33.6 give 67; cutting
    // each of them first would give 66.
    float sum = 0;
    for (AbstractPreparationStep const *step : m_steps)
        sum += step->volume();
    return int(sum);
}

bool Recipe::isHotWaterRecipe() const
{
    // std::all_of is true for an empty range, hence the separate test: a recipe without steps is
    // not a hot water recipe. The other recipe tests below do the same.
    return !m_steps.isEmpty() && std::all_of(m_steps.begin(), m_steps.end(), [](AbstractPreparationStep const *s) {
        return s->type() == AbstractPreparationStep::WaterOnlyPreparation && s->pump();
    });
}

bool Recipe::isOnlyInstantRecipe() const
{
    return !m_steps.isEmpty() && std::all_of(m_steps.begin(), m_steps.end(), [](AbstractPreparationStep const *s) {
        return s->type() == AbstractPreparationStep::InstantPreparation;
    });
}

bool Recipe::isColdWaterRecipe() const
{
    return !m_steps.isEmpty() && std::all_of(m_steps.begin(), m_steps.end(), [](AbstractPreparationStep const *s) {
        // Dry sugar needs no pump and is accepted beside cold water. Without a pump a water step
        // cannot be judged and makes the answer false.
        return s->type() == AbstractPreparationStep::DrySugarPreparation
            || (s->type() == AbstractPreparationStep::WaterOnlyPreparation && s->pump() && s->pump()->isColdPump());
    });
}

bool Recipe::isRecipeWithColdWaterPreparationSteps() const
{
    return !m_steps.isEmpty() && std::all_of(m_steps.begin(), m_steps.end(), [](AbstractPreparationStep const *s) {
        // The counterpart of isColdWaterRecipe for instant steps: powder mixed with water from a
        // cold pump, with dry sugar allowed as well.
        return s->type() == AbstractPreparationStep::DrySugarPreparation
            || (s->type() == AbstractPreparationStep::InstantPreparation && s->pump() && s->pump()->isColdPump());
    });
}

bool Recipe::isRightOutletRecipe() const
{
    return std::any_of(m_steps.begin(), m_steps.end(),
        [](AbstractPreparationStep const *s) { return s->pump() && s->pump()->isRightOutletPump(); });
}

int Recipe::minDrippingTime() const
{
    // Only recipes made wholly of instant or of water steps have a minimum; for all others, and
    // without hardware settings, it is 0.
    if ((isOnlyInstantRecipe() || isHotWaterRecipe()) && hardwareSettings())
        return hardwareSettings()->minDrippingTimeHotWater();
    return 0;
}

int Recipe::erogationTime() const
{
    // Estimates how long the drink takes. The sum runs in the unit of m_dripTimeCS and is
    // multiplied by ten on return. On a model other than Tamber, with no cup, a drip time of 500,
    // a pumping allowance of 20 and one instant step of 800 without powder time, the sum is 1320
    // and the result 13200.
    LogFormatter(LogLevel::Debug).log(Log::Beverage) << Q_FUNC_INFO;
    HardwareSettings const *settings = hardwareSettings();
    int const prePost = settings ? settings->prePostPumpingTime() : 0;
    int const postEspresso = settings ? settings->postEspressoTime() : 0;
    Machine const *machine = coreMachine();
    Configuration *configuration = activeConfiguration();
    bool const tamber = isTamber();

    int total = m_dripTimeCS;
    // The circulation time is stored in a unit ten times finer than this sum, hence the division.
    if (machine && machine->hydraulicCircuit() == Machine::VeltaMiravelPlusFullInstant && configuration
        && configuration->physicalMachine()->hasInstantBoiler())
        total += configuration->machineSettings()->instantSettings()->circulationTime() / 10;

    // Stays 0 except on Tamber, so that the time can be taken back below when the first espresso
    // step overlaps with the cup.
    int cupTime = 0;
    if (m_hasCup) {
        if (tamber) {
            AbstractCupSensor *sensor = gCoreEnv->cupSensor();
            // The shorter time applies if there is no cup sensor, if a cup already stands there,
            // or if the cup comes from turret 1.
            bool const shortCup
                = !sensor || sensor->isAnyCupPresent(false) || m_cupDropFromTurret == Product::CupFromTurret1;
            cupTime = shortCup ? 1050 : 1350;
            total += cupTime;
        } else {
            total += 200;
        }
    }

    bool const hasEspresso = espressoStep() != nullptr;
    // Duration of the step before. Espresso steps use it to work out how much of their preparation
    // already happened during that time.
    int previous = 0;
    for (AbstractPreparationStep const *s : m_steps) {
        total += prePost;
        // Kept apart from total because a step may begin later or earlier than the end of the one
        // before, depending on the corrections below.
        int start = total;
        auto const *espresso = qobject_cast<EspressoPreparationStep const *>(s);
        // A double shot runs its water twice. Just the plain espresso type counts here, while the
        // shot flag further down also holds for FB steps.
        bool const doubleShot
            = espresso && s->type() == AbstractPreparationStep::EspressoPreparation && espresso->isDoubleShot();
        int w = s->initialDelay() + (doubleShot ? 2 * s->waterDuration() : s->waterDuration());
        if (tamber && s->type() == AbstractPreparationStep::InstantPreparation) {
            if (auto const *instant = qobject_cast<InstantPreparationStep const *>(s))
                w += instant->queueFromDose();
            AbstractErogationProtocol const *protocol = machine ? machine->erogationProtocol() : nullptr;
            // Waiting for heating or cooling delays an instant step, but only in recipes without
            // espresso.
            if (!hasEspresso && protocol && protocol->isHeatingOrCoolingPending())
                start += 350;
        }
        int stepTime = 0;
        // Beside an espresso step, only delay and water time of the dry sugar count; its powder
        // time is left out.
        if (hasEspresso && s->type() == AbstractPreparationStep::DrySugarPreparation) {
            stepTime = w;
        } else {
            int p = s->powderDuration();
            if (s->type() == AbstractPreparationStep::EspressoPreparation
                || s->type() == AbstractPreparationStep::EspressoFBPreparation) {
                bool const shot = espresso && espresso->isDoubleShot();
                LogFormatter(LogLevel::Debug).log(Log::Beverage) << "step " << s->description() << w;
                if (espresso)
                    w += espresso->preInfusionTime() * (shot ? 20 : 10);
                LogFormatter(LogLevel::Debug).log(Log::Beverage) << "+preifusion " << w;
                int const squeeze = espresso && espresso->squeezeEnabled() ? (shot ? 500 : 250) : 0;
                int const base = w + squeeze;
                int x = base + 150;
                LogFormatter(LogLevel::Debug).log(Log::Beverage) << "+squize " << x;
                // Powder can be prepared while the previous step still runs. With a powder time of
                // 400 and a previous step of 1000, the 750 fit in and nothing is added. With a
                // previous step of 600, 400 + 300 - 600 = 100 remains, and with no previous step
                // the full 700 counts.
                if (p + 350 < previous) {
                    LogFormatter(LogLevel::Debug).log(Log::Beverage) << "NO POWDER TIME" << x;
                    p = 0;
                } else {
                    p = p + 300 - previous;
                    LogFormatter(LogLevel::Debug).log(Log::Beverage) << "+move " << x;
                }
                // A group that is not ready needs 2150 in place of the usual 150. If the previous
                // step took more than 2000, its duration is taken off again, since the group can
                // get ready in the meantime.
                if (machine && machine->q6100Phase() != Machine::Q6100_READY) {
                    x = base + 2150;
                    LogFormatter(LogLevel::Debug).log(Log::Beverage) << "+init group time " << x;
                    if (previous > 2000)
                        x -= previous;
                }
                // With no time spent before it, the espresso step starts while the cup is still
                // being placed, so the cup time added at the top is taken back.
                if (tamber && previous == 0 && m_hasCup)
                    start -= cupTime;
                start += postEspresso;
                // A double shot of the plain type also needs its powder twice.
                stepTime = (s->type() == AbstractPreparationStep::EspressoPreparation && shot) ? x + 2 * p : x + p;
            } else if (s->type() == AbstractPreparationStep::TeaBrewerPreparation) {
                if (auto const *tea = qobject_cast<TeapreparationStep const *>(s))
                    w += tea->infusionTime() + tea->getMovementTime();
                else
                    printAssertMsg("qobject_cast<TeapreparationStep const *>(s)", "Cast failed.",
                        "src/LibZtCore/src/recipes/recipe", __LINE__);
                stepTime = w + p;
            } else {
                stepTime = w + p;
            }
        }
        LogFormatter(LogLevel::Debug).log(Log::Beverage)
            << "step " << s->description() << " + " << stepTime << " total " << start + stepTime;
        // The next step begins where this one ends, including any shift made to the start.
        total = start + stepTime;
        previous = stepTime;
    }
    LogFormatter(LogLevel::Debug).log(Log::Beverage) << Q_FUNC_INFO << total;
    return total * 10;
}

void Recipe::updatePossibleFailures()
{
    // Built from scratch on each call, so ids added by appendPossibleFailures are lost here. An
    // invalid recipe ends with an empty list.
    m_possibleFailures.clear();
    if (!isValid())
        return;
    m_possibleFailures.append(possibleCupFailures());
    for (SequenceStep const *entry : qAsConst(m_sequence)) {
        // The failures of a single step always count, since without it there is no drink. With two
        // or more steps, only those that block the selection contribute.
        if (m_sequence.count() < 2 || entry->step->isBlockingForSelection())
            m_possibleFailures.append(entry->step->possibleFailures());
    }
}

QList<FailureCommonList::FailureID> Recipe::possibleCupFailures() const
{
    Configuration *configuration = activeConfiguration();
    if (!m_hasCup || !configuration)
        return {};
    Machine const *machine = coreMachine();
    AbstractFailureManagerAndConverter const *converter = machine ? machine->failureManagerAndConverter() : nullptr;
    // The cup system decides which ids matter, and multicup is tested first: it takes the failures
    // of the recipe's own column, dual cup those of the chosen turret, and any other machine the
    // fixed set for one turret. Without a converter the first two give an empty list.
    if (configuration->physicalMachine()->hasMulticup())
        return converter ? converter->failuresForMulticupColumn(m_multicupColumn)
                         : QList<FailureCommonList::FailureID>();
    if (configuration->physicalMachine()->hasDualCup())
        return converter ? converter->failuresForDualCupTurret(Product::processCupToDrop(m_cupDropFromTurret))
                         : QList<FailureCommonList::FailureID>();
    return singleTurretCupFailures();
}

bool Recipe::canHandleFailure(FailureCommonList::FailureID id) const
{
    Configuration *configuration = activeConfiguration();
    Machine const *machine = coreMachine();
    // True only for a multicup failure in a recipe that uses a cup, when the manager says that
    // this column failure can be ignored.
    return m_hasCup && AbstractFailureManagerAndConverter::isMulticupFailure(id) && configuration
        && configuration->physicalMachine()->hasMulticup() && machine
        && machine->multicupManager()->canIgnoreColumnFailure(id);
}

int Recipe::getSmallCup() const
{
    Configuration *configuration = activeConfiguration();
    if (!configuration)
        return 2;
    // Tells which turret holds the smaller cups, by comparing the capacity of turret 1 (true) with
    // that of turret 2 (false). With 150 in turret 1 and 200 in turret 2 the small cup is in 1 and
    // the big one in 2. With equal sizes, or no configuration, both functions answer 2.
    return configuration->maximumQuantityCupInTurretN(true) < configuration->maximumQuantityCupInTurretN(false) ? 1 : 2;
}

int Recipe::getBigCup() const
{
    Configuration *configuration = activeConfiguration();
    if (!configuration)
        return 2;
    // The mirror image of getSmallCup, with the comparison turned round.
    return configuration->maximumQuantityCupInTurretN(false) < configuration->maximumQuantityCupInTurretN(true) ? 1 : 2;
}

bool Recipe::isSmallCupInError() const
{
    Machine const *machine = coreMachine();
    // Translates the cup size into a turret number first, then asks for the error of that turret.
    // Without a machine no error is reported.
    return machine && (getSmallCup() == 1 ? machine->isInErrorCupTurret1() : machine->isInErrorCupTurret2());
}

bool Recipe::isBigCupInError() const
{
    Machine const *machine = coreMachine();
    return machine && (getBigCup() == 1 ? machine->isInErrorCupTurret1() : machine->isInErrorCupTurret2());
}

CupType *Recipe::cupTypeByTurret() const
{
    Configuration *configuration = activeConfiguration();
    if (!configuration)
        return nullptr;
    // Any value other than CupFromTurret2 is read as turret 1.
    bool const turret1 = m_cupDropFromTurret != Product::CupFromTurret2;
    return configuration->cupTypeInTurret(configuration->machineSettings()->cupTypeIdInTurretN(turret1));
}

Product::CupToDropFromTurretEnum Recipe::checkSwitchCupAndSetCupForDrop() const
{
    return Product::processCupToDrop(m_cupDropFromTurret);
}

void Recipe::appendPossibleFailures(FailureCommonList::FailureID id)
{
    // Keeps ids added one by one from appearing twice. updatePossibleFailures appends whole lists
    // without this test, so duplicates can still occur there, which is why removal takes out all
    // matches.
    if (!m_possibleFailures.contains(id))
        m_possibleFailures.append(id);
}

void Recipe::removePossibleFailures(FailureCommonList::FailureID id) { m_possibleFailures.removeAll(id); }

// ---- Customisations ----

bool Recipe::addCustomization(RecipeCustomization *customization)
{
    if (!customization) {
        LogFormatter(LogLevel::Error).log(Log::Beverage | Log::Customization)
            << Q_FUNC_INFO << "Customization* is null";
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Beverage | Log::Customization)
        << Q_FUNC_INFO << name() << "=>"
        << " customization->name(): " << customization->name()
        << " isEnabled(): " << (customization->isEnabled() ? "true" : "false");
    // The recipe takes ownership on success. A null argument is the only one refused; the list is
    // not searched for an earlier entry of the same object.
    customization->setParent(this);
    m_customizations.append(customization);
    connect(
        customization, &RecipeCustomization::dataChanged, this, &Recipe::onCustomizationChanged, Qt::UniqueConnection);
    // The slider type decides how the quantity range of the cup type adjustment is read, so a
    // change must be carried over to that adjustment.
    connect(customization, &RecipeCustomization::sliderTypeChanged, this, &Recipe::updateCupTypeQuantityAdjustment,
        Qt::UniqueConnection);
    emit customizationsChanged();
    emit stepsChanged();
    setStatus(Modified);
    return true;
}

bool Recipe::removeCustomization(RecipeCustomization *customization)
{
    if (!customization) {
        LogFormatter(LogLevel::Error).log(Log::Beverage | Log::Customization) << Q_FUNC_INFO << "custo iS NULL";
        return false;
    }
    if (!m_customizations.contains(customization)) {
        LogFormatter(LogLevel::Error).log(Log::Beverage | Log::Customization)
            << Q_FUNC_INFO << "Can't remove" << customization->name() << " as it doesn't exist in Recipe";
        return false;
    }
    // The adjustments go first, as they point to the customization. The list in this loop is a
    // fresh copy, so m_adjustments may shrink meanwhile. If one cannot be deleted, the
    // customization stays.
    for (AbstractCustomizationAdjustment *adjustment : adjustmentsForCustomization(customization)) {
        if (!deleteCustomizationAdjustment(adjustment)) {
            LogFormatter(LogLevel::Error).log(Log::Beverage | Log::Customization)
                << Q_FUNC_INFO << "Fail il deleting adjustement customization" << adjustment->readableType();
            return false;
        }
    }
    m_customizations.removeAll(customization);
    // The object is not destroyed; it stays listed here until clear or clearRemovals empties the
    // list.
    m_removedCustomizations.append(customization);
    emit customizationsChanged();
    emit stepsChanged();
    setStatus(Modified);
    return true;
}

void Recipe::removeCustomizations(int type)
{
    while (RecipeCustomization *customization = customizationByType(type)) {
        // Without this break a customization that cannot be removed would be found again and
        // again.
        if (!removeCustomization(customization))
            break;
    }
}

void Recipe::attachCustomization(RecipeCustomization *customization)
{
    // Just the list entry, once: no change of parent, no connections, no signal and no new status.
    // addCustomization is the full version; detachCustomization below is the counterpart of this
    // one.
    if (!m_customizations.contains(customization))
        m_customizations.append(customization);
}

void Recipe::detachCustomization(RecipeCustomization *customization) { m_customizations.removeAll(customization); }

RecipeCustomization *Recipe::customizationByType(int type) const
{
    // Returns the first match, so a type that occurs twice hides the later one.
    for (RecipeCustomization *customization : m_customizations) {
        if (customization->type() == type)
            return customization;
    }
    return nullptr;
}

void Recipe::resetRecipeCustomizations()
{
    // Puts all customizations back to their default and makes them selectable. Limits set by
    // failures or by the machine return with the next updateAvailableCustomizations.
    for (RecipeCustomization *customization : qAsConst(m_customizations)) {
        customization->setValue(float(customization->defaultValuefromIndexToChoice()));
        customization->setIsAvailable(true);
        customization->setIsEnabled(true);
    }
}

void Recipe::addCustomizationAdjustment(AbstractCustomizationAdjustment *adjustment)
{
    if (!adjustment) {
        LogFormatter(LogLevel::Info).log(Log::Recipe) << Q_FUNC_INFO << "adjustment is null";
        return;
    }
    // The recipe becomes the parent, so the adjustment goes away with it.
    adjustment->setParent(this);
    m_adjustments.append(adjustment);
    connect(adjustment, &AbstractCustomizationAdjustment::dataChanged, this, &Recipe::onCustomizationChanged,
        Qt::UniqueConnection);
    // A new adjustment can make a customization unusable, so all of them are checked again. This
    // loop only switches off; updateAvailableCustomizations is the place that switches on again.
    // NoCup does not depend on adjustments and is skipped.
    for (RecipeCustomization *customization : qAsConst(m_customizations)) {
        if (customization->type() == RecipeCustomization::NoCup)
            continue;
        for (AbstractCustomizationAdjustment const *own : adjustmentsForCustomization(customization)) {
            if (!isAdjustementValid(own)) {
                customization->setIsEnabled(false);
                break;
            }
        }
    }
}

bool Recipe::deleteCustomizationAdjustment(AbstractCustomizationAdjustment *adjustment)
{
    if (!adjustment) {
        LogFormatter(LogLevel::Error).log(Log::Beverage | Log::Customization) << Q_FUNC_INFO << "adjustment is NULL";
        return false;
    }
    m_adjustments.removeAll(adjustment);
    // Like a removed customization, the adjustment is recorded and not destroyed.
    m_removedAdjustments.append(adjustment);
    // The list shown to QML may still hold the adjustment, so it is rebuilt for that
    // customization.
    if (adjustment->customization())
        updateDisplayedAdjustments(adjustment->customization());
    setStatus(Modified);
    return true;
}

QList<AbstractCustomizationAdjustment *> Recipe::adjustmentsForCustomization(
    RecipeCustomization const *customization) const
{
    QList<AbstractCustomizationAdjustment *> found;
    for (AbstractCustomizationAdjustment *adjustment : m_adjustments) {
        // Matches by object, not by type or id. The list is new on each call, so the caller may
        // change m_adjustments while walking through it.
        if (adjustment->customization() == customization)
            found.append(adjustment);
    }
    return found;
}

QList<PowderDosageAdjustment const *> Recipe::powderAdjustments() const
{
    QList<PowderDosageAdjustment const *> found;
    for (PowderDosageAdjustment *adjustment : powderAdjustmentsNonConst())
        found.append(adjustment);
    return found;
}

QList<PowderDosageAdjustment *> Recipe::powderAdjustmentsNonConst() const
{
    QList<PowderDosageAdjustment *> found;
    for (AbstractCustomizationAdjustment *adjustment : m_adjustments) {
        // Both the type value and the cast have to agree, so an object whose type does not fit its
        // class is left out rather than used through a null pointer.
        if (adjustment->type() == AbstractCustomizationAdjustment::PowderDosage)
            if (auto *powder = qobject_cast<PowderDosageAdjustment *>(adjustment))
                found.append(powder);
    }
    return found;
}

QList<WaterDosageAdjustment const *> Recipe::waterAdjustments() const
{
    QList<WaterDosageAdjustment const *> found;
    for (AbstractCustomizationAdjustment const *adjustment : m_adjustments) {
        if (adjustment->type() == AbstractCustomizationAdjustment::WaterDosage)
            if (auto const *water = qobject_cast<WaterDosageAdjustment const *>(adjustment))
                found.append(water);
    }
    return found;
}

QList<PreparationStepAdjustment const *> Recipe::preparationStepAdjustments() const
{
    QList<PreparationStepAdjustment const *> found;
    for (AbstractCustomizationAdjustment const *adjustment : m_adjustments) {
        if (adjustment->type() == AbstractCustomizationAdjustment::PreparationStep)
            if (auto const *step = qobject_cast<PreparationStepAdjustment const *>(adjustment))
                found.append(step);
    }
    return found;
}

void Recipe::updateDisplayedAdjustments(RecipeCustomization const *customization)
{
    if (!customization) {
        LogFormatter(LogLevel::Error).log(Log::Beverage | Log::Customization) << Q_FUNC_INFO << "customization is null";
        return;
    }
    // Replaces the selection shown in QML with the adjustments of this customization.
    m_displayedAdjustments = adjustmentsForCustomization(customization);
    emit displayedAdjustmentsChanged();
}

void Recipe::updateDisplayedAdjustmentsForCustomizationAt(int index)
{
    // An index out of range becomes null, which updateDisplayedAdjustments logs as an error while
    // leaving the displayed list as it was.
    updateDisplayedAdjustments(index >= 0 && index < m_customizations.count() ? m_customizations.at(index) : nullptr);
}

void Recipe::updateCupTypeQuantityAdjustment()
{
    RecipeCustomization const *cupType = customizationByType(RecipeCustomization::CupType);
    QList<AbstractCustomizationAdjustment *> const adjustments = adjustmentsForCustomization(cupType);
    // The cup type changes the total quantity and nothing else, so exactly one adjustment of that
    // kind is expected; anything else is logged and left unchanged.
    if (adjustments.count() != 1) {
        LogFormatter(LogLevel::Error).log(Log::Recipe) << "CupType customization should have only 1 adjustment!";
        return;
    }
    auto *quantity = qobject_cast<TotalQuantityAdjustment *>(adjustments.first());
    if (!quantity || quantity->type() != AbstractCustomizationAdjustment::TotalQuantity) {
        LogFormatter(LogLevel::Error).log(Log::Recipe)
            << "CupType customization should have only TotalQuantity adjustment!";
        return;
    }
    int const slider = cupType->sliderType();
    // Slider types 0 to 2 clear the range sign and BigSmall sets it. Any other type leaves the
    // present setting.
    if (slider >= 0 && slider <= 2)
        quantity->setRangeSign(false);
    else if (slider == RecipeCustomization::BigSmall)
        quantity->setRangeSign(true);
}

bool Recipe::isAdjustementValid(AbstractCustomizationAdjustment const *adjustment) const
{
    if (!adjustment)
        return false;
    RecipeCustomization const *customization = adjustment->customization();
    Configuration *configuration = activeConfiguration();
    if (auto const *powder = qobject_cast<PowderDosageAdjustment const *>(adjustment)) {
        for (AbstractPreparationStep const *step : m_steps) {
            for (AbstractIngredient const *ingredient : step->ingredients()) {
                // The first ingredient that uses the canister and really has it assigned decides
                // the matter. If none does, the code goes on to the cup checks at the end.
                if (ingredient->canisterId() != powder->canisterId() || !ingredient->canister())
                    continue;
                // Only one case needs a closer look: coffee strength on an espresso step, which
                // works just with the new grinder calibration.
                if (!configuration || !step->isEspresso() || !customization
                    || customization->type() != RecipeCustomization::CoffeeStrength)
                    return true;
                return configuration->physicalMachine()->useNewGrinderCalibration();
            }
        }
    } else if (auto const *water = qobject_cast<WaterDosageAdjustment const *>(adjustment)) {
        for (AbstractPreparationStep const *step : m_steps) {
            // A water adjustment needs at least one valid step of its type to act on.
            if (step->type() == water->stepType() && step->isValid())
                return true;
        }
    } else if (qobject_cast<PreparationStepAdjustment const *>(adjustment)) {
        return true;
    }
    if (!customization)
        return false;
    // Reached by adjustments that matched nothing above, such as those for the total quantity. A
    // choice of cup type makes sense only with multicup, and a choice of cup size only with two
    // turrets.
    if (customization->type() == RecipeCustomization::CupType)
        return configuration && configuration->physicalMachine()->hasMulticup();
    if (customization->type() == RecipeCustomization::CupSize)
        return configuration && configuration->physicalMachine()->hasDualCup();
    return false;
}

QList<FailureCommonList::FailureID> Recipe::possibleCustomizationFailures(
    AbstractCustomizationAdjustment const *adjustment) const
{
    QList<FailureCommonList::FailureID> failures;
    if (!adjustment)
        return failures;
    if (auto const *stepAdjustment = qobject_cast<PreparationStepAdjustment const *>(adjustment)) {
        // For an optional step, the failures of its ingredients are what can make the choice
        // impossible.
        if (AbstractPreparationStep const *step = stepAdjustment->preparationStep()) {
            for (AbstractIngredient const *ingredient : step->ingredients())
                failures.append(ingredient->possibleFailures());
        }
    } else if (auto const *powder = qobject_cast<PowderDosageAdjustment const *>(adjustment)) {
        for (AbstractPreparationStep const *step : m_steps) {
            // Powder of an invalid step cannot be dispensed anyway, so its failures are not
            // counted.
            if (!step->isValid())
                continue;
            for (AbstractIngredient const *ingredient : step->ingredients()) {
                if (ingredient->canisterId() == powder->canisterId())
                    failures.append(ingredient->possibleFailures());
            }
        }
    }
    // A choice of size needs both turrets, so the failures of the second one are added to those of
    // the first.
    if (adjustment->customization() && adjustment->customization()->type() == RecipeCustomization::CupSize) {
        failures.append(singleTurretCupFailures());
        failures.append({ FailureCommonList::FailureVuotoBic2, FailureCommonList::FailureSgancioBic2 });
    }
    return failures;
}

void Recipe::updateAvailableCustomizations(QList<FailureCommonList::FailureID> const &activeFailures)
{
    Configuration *configuration = activeConfiguration();
    PhysicalMachine const *physical = configuration ? configuration->physicalMachine() : nullptr;
    CoreSettings const *settings = coreSettings();
    for (RecipeCustomization *customization : qAsConst(m_customizations)) {
        // Starts from fully usable and then takes away, so a customization comes back by itself
        // once its failure has cleared.
        customization->setIsEnabled(true);
        customization->setIsAvailable(true);
        int const type = customization->type();
        if (customization->isAdjustmentRequired() && type != RecipeCustomization::NoCup) {
            for (AbstractCustomizationAdjustment const *adjustment : adjustmentsForCustomization(customization)) {
                // An adjustment that does not fit the machine or the steps disables the
                // customization, but leaves it marked as available.
                if (!isAdjustementValid(adjustment)) {
                    customization->setIsEnabled(false);
                    break;
                }
                for (FailureCommonList::FailureID failure : possibleCustomizationFailures(adjustment)) {
                    if (!activeFailures.contains(failure))
                        continue;
                    customization->setIsAvailable(false);
                    customization->setIsEnabled(false);
                    // The selected value has to leave the option that cannot be served. Where
                    // settings allow it, sugar drops to -1. For the cup size the choice goes to 1
                    // if the small cup is in error and to 0 otherwise, so the working turret is
                    // used.
                    if (settings && settings->hasNonBlockingFailuresOnCustomization()
                        && type == RecipeCustomization::Sugar)
                        customization->setValue(-1.0f);
                    else if (type == RecipeCustomization::CupSize)
                        customization->setValue(isSmallCupInError() ? 1.0f : 0.0f);
                    // Leaves the loop over failures only; the next adjustment of the same
                    // customization is still checked.
                    break;
                }
            }
        }
        // Mode 0 disables all four syrup customizations, mode 2 none of them. Any other mode keeps
        // the generic and vanilla ones and disables choice and caramel. Without a configuration
        // the mode counts as 0.
        int const syrupMode = physical ? int(physical->hasSyrupMode()) : 0;
        if ((type == RecipeCustomization::SyrupChoice || type == RecipeCustomization::SyrupCaramel) && syrupMode != 2)
            customization->setIsEnabled(false);
        if ((type == RecipeCustomization::SyrupGeneric || type == RecipeCustomization::SyrupVanilla) && syrupMode == 0)
            customization->setIsEnabled(false);
        if (type == RecipeCustomization::CupType && !hasNextMulticupColumn(physical, customization))
            customization->setIsEnabled(false);
    }
}

// Turns a slider value into a factor for the dose, with both deltas given as percentages of it.
// With 70 as minimum and 150 as maximum, 1 gives 1.5, 0.5 gives 1.25, 0 gives 1.0 and -1 gives
// 0.7.
double Recipe::customizationFactor(float value, int deltaMin, int deltaMax) const
{
    if (value > 0)
        return 1.0 + double(value) * (deltaMax / 100.0 - 1.0);
    return 1.0 + double(value) * (1.0 - deltaMin / 100.0);
}

// Gives the factor for one total quantity adjustment, and 1.0 for anything it does not handle. The
// water pass has a side effect too: it selects the cup turret or the column that fits the choice.
// The powder pass only reads.
double Recipe::totalQuantityFactor(AbstractCustomizationAdjustment const *adjustment, bool forWater)
{
    auto const *quantity = qobject_cast<TotalQuantityAdjustment const *>(adjustment);
    RecipeCustomization const *customization = adjustment->customization();
    if (!quantity || !customization)
        return 1.0;
    double const variation = quantity->quantityVariation() / 100.0;
    float const v = customization->value();
    Configuration *configuration = activeConfiguration();
    bool const multicup = configuration && configuration->physicalMachine()->hasMulticup();
    switch (customization->type()) {
    case RecipeCustomization::CupSize:
        if (forWater) {
            // The cup turret follows the chosen size.
            int const turret = customization->currentChoiceIndex() == 0 ? getSmallCup() : getBigCup();
            setCupDropFromTurret(static_cast<Product::CupToDropFromTurretEnum>(turret));
        }
        // The default size is the one the recipe was written for. Any other size is scaled by the
        // variation, which may be negative: 30 gives 1.3 and -30 gives 0.7.
        return customization->currentChoiceIndex() == customization->defaultValue() ? 1.0 : 1.0 + variation;
    case RecipeCustomization::CupType:
        if (!multicup) {
            LogFormatter(LogLevel::Info).log(Log::Erogation | Log::Customization)
                << (forWater ? "CupType customization is not managed calculating final water dose because Multicup "
                               "is not active"
                             : "CupType customization is not managed calculating final powder dose because Multicup "
                               "is not active");
            return 1.0;
        }
        // The alternative column is used only for a positive choice and only if one is set;
        // otherwise the recipe returns to its own column, which undoes an earlier choice.
        if (forWater)
            m_currentMulticupColumn = (v > 0 && customization->alternativeColumn() > 0)
                ? customization->alternativeColumn()
                : m_multicupColumn;
        // With a variation of 20 a positive value gives 1.2, a negative one 0.8 and zero 1.0.
        return v > 0 ? 1.0 + variation : (v < 0 ? 1.0 - variation : 1.0);
    default:
        return 1.0;
    }
}

void Recipe::applyCustomizations(Recipe const *source)
{
    // Steps are paired by position, so both recipes must have the same steps in the same order;
    // the count is all that is tested. If it differs, the doses stay as they are. The base doses
    // come from the source, so applying the choices twice does not multiply them twice.
    if (source && source->m_steps.count() == m_steps.count()) {
        for (int i = 0; i < m_steps.count(); ++i) {
            AbstractPreparationStep *s = m_steps.at(i);
            AbstractPreparationStep const *t = source->m_steps.at(i);
            applyWaterCustomizationOnStep(s, t->water()->dose());
            QList<AbstractIngredient *> const own = s->ingredients();
            QList<AbstractIngredient *> const base = t->ingredients();
            // Stops at the shorter list if one side has fewer ingredients.
            for (int j = 0; j < own.count() && j < base.count(); ++j)
                applyPowderCustomizationOnIngredient(own.at(j), s, base.at(j)->dose());
        }
        // Runs after the loop, because it adds water to doses that are already customized; the
        // loop would overwrite the additions.
        applyWetSugarVariation();
    }
    // Comes last, as it may add steps, and the pairing by position above would then no longer fit.
    applyStepAdjustmentsOnRecipe();
}

void Recipe::applyPowderCustomizationOnIngredient(
    AbstractIngredient *ingredient, AbstractPreparationStep const *step, int baseDose)
{
    Q_UNUSED(step)
    if (!ingredient)
        return;
    // Starts from the base dose and not from the ingredient's present one, so earlier calls leave
    // no trace.
    int dose = baseDose;
    for (PowderDosageAdjustment const *powder : powderAdjustments()) {
        if (powder->canisterId() != ingredient->canisterId() || !powder->customization())
            continue;
        double const factor
            = customizationFactor(powder->customization()->value(), powder->powderDeltaMin(), powder->powderDeltaMax());
        // Cut to an integer after each factor, so small losses add up: 75 with 1.25 gives 93, and
        // a further factor of 1.2 gives 111, where a single cut at the end would give 112.
        dose = int(dose * factor);
    }
    for (AbstractCustomizationAdjustment const *adjustment : qAsConst(m_adjustments)) {
        if (adjustment->type() == AbstractCustomizationAdjustment::TotalQuantity)
            dose = int(dose * totalQuantityFactor(adjustment, false));
    }
    LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::Customization)
        << "Powder adjustment from:" << baseDose << " to:" << dose;
    // A variation above 100 percent can turn the factor negative: 120 with a negative choice gives
    // 1 - 1.2 = -0.2. A dose below zero makes no sense, so it becomes 0.
    if (dose < 0) {
        LogFormatter(LogLevel::Warning).log(Log::Erogation | Log::Customization)
            << Q_FUNC_INFO << "Negative powder dose" << dose << "applied as 0";
        dose = 0;
    }
    ingredient->setDose(dose);
}

void Recipe::applyWaterCustomizationOnStep(AbstractPreparationStep *step, int baseWater)
{
    if (!step)
        return;
    // Unlike the powder dose, the water stays a float through all factors and is cut once at the
    // end.
    float water = float(baseWater);
    for (WaterDosageAdjustment const *adjustment : waterAdjustments()) {
        // Water adjustments are aimed at a type of step, so all steps of that type get the same
        // factor.
        if (adjustment->stepType() != step->type() || !adjustment->customization())
            continue;
        water = float(water
            * customizationFactor(
                adjustment->customization()->value(), adjustment->waterDeltaMin(), adjustment->waterDeltaMax()));
    }
    for (AbstractCustomizationAdjustment const *adjustment : qAsConst(m_adjustments)) {
        if (adjustment->type() == AbstractCustomizationAdjustment::TotalQuantity)
            water = float(water * totalQuantityFactor(adjustment, true));
    }
    LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::Customization)
        << "Water adjustment from:" << baseWater << " to:" << water;
    if (water < 0) {
        LogFormatter(LogLevel::Warning).log(Log::Erogation | Log::Customization)
            << Q_FUNC_INFO << "Negative water quantity" << water << "applied as 0";
        water = 0;
    }
    // The speed is handed over with the new dose and stays as it was, except that a value of zero
    // or less is raised to 1.
    int const speed = step->water()->speed();
    step->setWater(int(water), speed > 0 ? speed : 1);
}

void Recipe::applyWetSugarVariation()
{
    CoreSettings const *settings = coreSettings();
    if (!settings || !settings->hasWetSugarManagement())
        return;
    AbstractPreparationStep *wet = getWetSugarStepToRedistribiute();
    if (!wet)
        return;
    // The water of the sugar step is shared out equally among the other steps. A dose of 100 with
    // four steps gives each of the other three 33; the last unit is lost in the division.
    int remaining = wet->water()->dose();
    int const share = remaining / (m_steps.count() - 1);
    // Marks the step as not needed. updateWetSugarStepAvailability looks for this mark and then
    // deletes the step.
    wet->setEnabled(false);
    for (AbstractPreparationStep *s : qAsConst(m_steps)) {
        if (s == wet)
            continue;
        AbstractPreparationStep::WaterDoseUnity const unity = s->doseUnity();
        // In a step that counts pulses, each unit of water becomes 1.5 pulses, so a share of 33
        // adds 49.5 before the sum is cut to an integer. Steps with any other dose unit get
        // nothing.
        double const k = unity == AbstractPreparationStep::PulsesUnityDose ? 1.5 : 1.0;
        int const add
            = (unity == AbstractPreparationStep::SIUnityDose || unity == AbstractPreparationStep::PulsesUnityDose)
            ? std::min(share, remaining)
            : 0;
        LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::Customization)
            << Q_FUNC_INFO << "Actual step Water is" << s->water()->dose() << "we add" << add << "with k" << k;
        s->water()->setDose(int(s->water()->dose() + k * add));
        LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::Customization)
            << Q_FUNC_INFO << "Now step Water is " << s->water()->dose();
        // Reduced by the share and not by the pulses, because the rest is counted in the unit of
        // the sugar step.
        remaining -= add;
    }
}

void Recipe::applyStepAdjustmentsOnRecipe()
{
    Configuration *configuration = activeConfiguration();
    for (PreparationStepAdjustment const *adjustment : preparationStepAdjustments()) {
        // Only adjustments that add a step matter here, and they need a customization that tells
        // which syrup and how much.
        if (adjustment->actionType() != PreparationStepAdjustment::Add || !adjustment->customization())
            continue;
        auto *syrup = qobject_cast<SyrupPreparationStep *>(adjustment->preparationStep());
        float const value = adjustment->customization()->value();
        // A negative value means that no syrup is added; steps other than syrup are ignored.
        if (!syrup || value < 0)
            continue;
        syrup->setWater(adjustment->customization()->dose(), syrup->water()->speed() > 0 ? syrup->water()->speed() : 1);
        // Zero selects the first syrup output and a positive value the second.
        Canister *canister = configuration
            ? configuration->canisterByOutput(value > 0 ? InputsOutputs::IOSyrup2Output : InputsOutputs::IOSyrup1Output)
            : nullptr;
        if (!canister)
            continue;
        std::ignore = syrup->deleteIngredient(0); // a step without an ingredient has none to delete
        // Pump and ingredient are set anew for the chosen canister, as the step may still be set
        // up for the other syrup from an earlier call.
        syrup->setPump(canister->pumpOfType(Canister::MainPump));
        syrup->addIngredient();
        if (AbstractIngredient *ingredient = syrup->ingredients().value(0)) {
            ingredient->setCanister(canister);
            ingredient->setCanisterId(canister->logicalId());
            ingredient->setProductId(canister->productId());
        }
        // The recipe receives a copy. The original stays with the adjustment and serves as the
        // template for the next call.
        addPreparationStep(new SyrupPreparationStep(syrup), nullptr, true);
    }
}

void Recipe::copyCustomizationsAndAdjustments(Recipe const *other, bool keepIds)
{
    if (!other)
        return;
    // One copy per source customisation, shared by the copies of all its adjustments.
    QHash<RecipeCustomization const *, RecipeCustomization *> copies;
    auto customizationCopy = [&](RecipeCustomization const *source) {
        RecipeCustomization *copy = copies.value(source);
        // A null source gives a null result, so an adjustment without a customization is copied
        // without one.
        if (!copy && source) {
            copy = new RecipeCustomization(source, this);
            if (!keepIds)
                copy->setDbId(-1);
            copies.insert(source, copy);
            addCustomization(copy);
        }
        return copy;
    };
    for (AbstractCustomizationAdjustment const *adjustment : other->m_adjustments) {
        AbstractCustomizationAdjustment *copy = nullptr;
        // Each class has its own copy constructor, so the chain finds out the real class first. A
        // class missing here is logged and skipped, and a new kind of adjustment has to be added
        // to this chain.
        if (auto const *a = qobject_cast<PreparationStepAdjustment const *>(adjustment))
            copy = new PreparationStepAdjustment(a, this);
        else if (auto const *a = qobject_cast<PowderDosageAdjustment const *>(adjustment))
            copy = new PowderDosageAdjustment(a, this);
        else if (auto const *a = qobject_cast<WaterDosageAdjustment const *>(adjustment))
            copy = new WaterDosageAdjustment(a, this);
        else if (auto const *a = qobject_cast<TotalQuantityAdjustment const *>(adjustment))
            copy = new TotalQuantityAdjustment(a, this);
        if (!copy) {
            LogFormatter(LogLevel::Error).log(Log::Beverage)
                << Q_FUNC_INFO << "Customization adjustment type" << adjustment->readableType() << "Not handled !";
            continue;
        }
        // Must be set before the adjustment is added: the validity check in
        // addCustomizationAdjustment finds adjustments through their customization.
        copy->setCustomization(customizationCopy(adjustment->customization()));
        if (!keepIds)
            copy->setDbId(-1);
        addCustomizationAdjustment(copy);
    }
    // So far a customization was copied only if an adjustment pointed to it. NoCup and NoStirrer
    // are copied even without one; the table of copies keeps them from being created twice.
    for (RecipeCustomization const *customization : other->m_customizations) {
        if (customization->type() == RecipeCustomization::NoCup
            || customization->type() == RecipeCustomization::NoStirrer)
            customizationCopy(customization);
    }
    emit customizationsChanged();
    emit adjustmentsChanged();
}

// ---- QML lists ----

QQmlListProperty<AbstractPreparationStep> Recipe::stepsListProperty() { return readOnlyList(this, &m_steps); }

QQmlListProperty<AbstractIngredient> Recipe::ingredientsListProperty()
{
    // The QML list keeps a pointer to its QList, so the collected ingredients need a member to
    // live in; the return value of ingredients() would be gone at the end of this function.
    m_ingredientsCache = ingredients();
    return readOnlyList(this, &m_ingredientsCache);
}

QQmlListProperty<RecipeCustomization> Recipe::customizationsListProperty()
{
    // Rebuilt on each read so that disabled customizations stay hidden from QML. A view sees a
    // changed enabled state only when it reads the property again.
    m_enabledCustomizations.clear();
    for (RecipeCustomization *customization : qAsConst(m_customizations)) {
        if (customization->isEnabled())
            m_enabledCustomizations.append(customization);
    }
    return readOnlyList(this, &m_enabledCustomizations);
}

QQmlListProperty<AbstractCustomizationAdjustment> Recipe::displayedAdjustmentsListProperty()
{
    return readOnlyList(this, &m_displayedAdjustments);
}

QQmlListProperty<NutritionalInformation> Recipe::nutritionalInformationListProperty()
{
    return readOnlyList(this, &m_nutritionalInformation);
}

// ---- Nutrition, ingredient and allergen texts ----

namespace {

// Adds up values per item id. The first value creates a copy of the item, since the original
// belongs to the product or canister and must keep its own value. The copy has no parent, so
// whoever receives the totals has to delete it.
void addNutritionalValue(QMap<int, NutritionalInformation *> &totals, NutritionalInformation const *item, float value)
{
    if (NutritionalInformation *total = totals.value(item->id())) {
        total->setValue(total->value().toFloat() + value);
        return;
    }
    auto *copy = new NutritionalInformation(item, nullptr);
    copy->setValue(value);
    totals.insert(item->id(), copy);
}

// A recipe without volume has no value per 100 ml.
float per100Ml(float value, int volume) { return volume > 0 ? value * 100.0f / float(volume) : 0.0f; }

// Keeps the first occurrence of each item and with it the original order. It compares each item
// with those kept, which is fine for short lists such as names.
template <typename T> void removeDuplicates(QList<T> &list)
{
    QList<T> kept;
    for (T const &item : qAsConst(list)) {
        if (!kept.contains(item))
            kept.append(item);
    }
    list = kept;
}

} // namespace

// Adds up nutrition, ingredients and allergens over all steps, by linked product with the
// ingredients menu and by canister without it. The texts are stored in members as a side effect,
// while the returned objects belong to the caller. An invalid recipe gives no totals.
QList<NutritionalInformation *> Recipe::computeNutritionalInformation(bool flag)
{
    QMap<int, NutritionalInformation *> totals;
    QMap<QString, int> ingredientDoses;
    QStringList ingredientNames;
    QStringList allergens;
    CoreSettings const *settings = coreSettings();
    bool const ingredientsMenu = settings && settings->hasIngredientsMenu();
    if (isValid()) {
        for (SequenceStep const *entry : qAsConst(m_sequence)) {
            for (AbstractIngredient const *ingredient : entry->step->ingredients()) {
                if (ingredientsMenu) {
                    computeNutritionalInformationUsingCanisterProduct(
                        ingredient, totals, ingredientNames, allergens, flag);
                } else {
                    computeNutritionalInformationUsingCanister(
                        ingredient, totals, ingredientDoses, allergens, flag, entry->step->water()->dose());
                }
            }
        }
    }
    removeDuplicates(allergens);
    if (ingredientsMenu) {
        removeDuplicates(ingredientNames);
        formatRecipeIngredients(ingredientNames);
        formatRecipeAllergenics(allergens);
    } else {
        // A map cannot be sorted by value, so the pairs are moved to a list first.
        QList<QPair<QString, int>> doses;
        for (auto it = ingredientDoses.cbegin(); it != ingredientDoses.cend(); ++it)
            doses.append({ it.key(), it.value() });
        // Largest dose first; the map's order (ascending text) stays for equal doses.
        std::stable_sort(doses.begin(), doses.end(),
            [](QPair<QString, int> const &a, QPair<QString, int> const &b) { return a.second > b.second; });
        // Water always stands first and is not part of the sorting by dose.
        m_ingredientList
            = QStringList { QCoreApplication::translate("Recipe", "water", "First ingredient in ingredients list") };
        for (QPair<QString, int> const &dose : qAsConst(doses))
            m_ingredientList.append(dose.first);
        m_allergenics = allergens;
    }

    // In ascending id: a display index already taken moves the item after the largest index used so far.
    QMap<int, NutritionalInformation *> byIndex;
    // Example with ids 1, 2 and 3 and display indices 5, 5 and 2: the first takes 5, the second
    // finds 5 taken and moves to 6, the third takes 2. The result is ordered 3, 1, 2. One above
    // the largest index is always free, so no item overwrites another.
    int largestIndex = 0;
    for (NutritionalInformation *total : qAsConst(totals)) {
        int index = total->displayIndex();
        if (byIndex.contains(index))
            index = largestIndex + 1;
        largestIndex = byIndex.isEmpty() ? index : std::max(largestIndex, index);
        byIndex.insert(index, total);
    }
    return byIndex.values();
}

void Recipe::computeNutritionalInformationUsingCanisterProduct(AbstractIngredient const *ingredient,
    QMap<int, NutritionalInformation *> &totals, QStringList &ingredientNames, QStringList &allergens, bool flag) const
{
    Canister const *canister = ingredient ? ingredient->canister() : nullptr;
    CanisterProduct const *product = canister ? canister->canisterProduct() : nullptr;
    // An ingredient without a canister or without a linked product adds nothing.
    if (!product)
        return;
    for (NutritionalInformation const *item : product->nutritionalInformationList()) {
        // The item's value is scaled by dose and divided by 1000: a dose of 120 with a value of 50
        // gives 6.
        float value = float(ingredient->dose()) * item->value().toFloat() / 1000.0f;
        if (!flag)
            value = per100Ml(value, volume());
        addNutritionalValue(totals, item, value);
    }
    ingredientNames.append(product->translatedName());
    QString const allergenics = product->allergenicsListString();
    // The text "Absents" stands for no allergens and must not appear as a name. Empty parts are
    // dropped and spaces trimmed, so "Milk, Soy," gives two clean names that removeDuplicates can
    // compare.
    if (!allergenics.isEmpty() && allergenics != QLatin1String("Absents")) {
        for (QString const &part : allergenics.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            QString const name = part.trimmed();
            if (!name.isEmpty())
                allergens.append(name);
        }
    }
}

void Recipe::computeNutritionalInformationUsingCanister(AbstractIngredient const *ingredient,
    QMap<int, NutritionalInformation *> &totals, QMap<QString, int> &ingredientDoses, QStringList &allergens, bool flag,
    int waterDose) const
{
    Canister const *canister = ingredient ? ingredient->canister() : nullptr;
    if (!canister)
        return;
    for (NutritionalInformation const *item : canister->nutritionalInformationList()) {
        // The dose is first converted with the canister's factor and the water of the step, since
        // this path has no product to take values from.
        float value
            = ingredient->doseToDg(canister->doseConversionFactor(), waterDose) * item->value().toFloat() / 1000.0f;
        if (flag)
            value = per100Ml(value, volume());
        addNutritionalValue(totals, item, value);
    }
    if (!canister->ingredient().isEmpty()) {
        QString const key = canister->translatedName() + QStringLiteral(": ") + canister->translatedIngredient();
        // A new key starts at 0 in the map, so doses from the same canister in several steps add
        // up under one name and count together when the list is sorted.
        ingredientDoses[key] += ingredient->dose();
    }
    if (!canister->allergenic().isEmpty())
        allergens.append(canister->translatedName() + QStringLiteral(": ") + canister->translatedAllergenic());
}

void Recipe::updateNutritionalInformation()
{
    // Has to come first: it frees the previous result and empties the texts to which the
    // calculation appends. The signals follow at the end, when all parts fit together again.
    deleteNutritionalInformation();
    m_nutritionalInformation = computeNutritionalInformation(false);
    emit nutritionalInformationChanged();
    emit allergenicsListStringChanged();
    emit ingredientStringListChanged();
    emit ingredientsChanged();
    emit allergenicsChanged();
}

void Recipe::formatRecipeIngredients(QStringList const &ingredients)
{
    for (QString const &text : ingredients) {
        // The separator is written before each name except the first. The text is continued and
        // not replaced, so it must have been emptied before, as deleteNutritionalInformation does.
        if (!m_canisterProductIngredients.isEmpty())
            m_canisterProductIngredients += QStringLiteral(", ");
        m_canisterProductIngredients += text;
    }
}

void Recipe::formatRecipeAllergenics(QStringList const &allergenics)
{
    for (QString const &text : allergenics) {
        if (!m_canisterProductAllergenics.isEmpty())
            m_canisterProductAllergenics += QStringLiteral(", ");
        m_canisterProductAllergenics += text;
    }
}

QString Recipe::ingredientsListString() const
{
    QString text;
    for (AbstractPreparationStep const *step : m_steps) {
        // A step without ingredients, such as plain water, is named by its description so that it
        // still shows up in the text.
        if (step->ingredients().isEmpty()) {
            text += step->description() + QStringLiteral(", ");
            continue;
        }
        for (AbstractIngredient const *ingredient : step->ingredients())
            text += ingredient->translatedName() + QStringLiteral(", ");
    }
    // Removes the last separator. On an empty text chop does nothing, so a recipe without steps
    // gives an empty string.
    text.chop(2);
    return text;
}

QList<Canister *> Recipe::instantCanistersNeeded() const
{
    QList<Canister *> canisters;
    for (AbstractPreparationStep const *step : m_steps) {
        if (step->type() != AbstractPreparationStep::InstantPreparation)
            continue;
        for (AbstractIngredient const *ingredient : step->ingredients()) {
            Canister *canister = ingredient->canister();
            // Each canister is listed once, in the order of first use, even if several instant
            // steps draw from it.
            if (canister && !canisters.contains(canister))
                canisters.append(canister);
        }
    }
    return canisters;
}

QList<int> Recipe::instantListLogicalIdOfCanistersNeeded() const
{
    QList<int> ids;
    // Same order as instantCanistersNeeded, so an index means the same canister here and in the
    // list of names below.
    for (Canister const *canister : instantCanistersNeeded())
        ids.append(canister->logicalId());
    return ids;
}

QStringList Recipe::instantListNameOfCanistersNeeded() const
{
    QStringList names;
    for (Canister const *canister : instantCanistersNeeded())
        names.append(canister->name());
    return names;
}

int Recipe::canisterLogicalIdFromIndex(int index) const
{
    // The index refers to the canisters of the instant steps, not to all canisters. Without any
    // such canister the answer is NoCanister without complaint; an index out of range is reported
    // first and then gives the same answer.
    QList<int> const ids = instantListLogicalIdOfCanistersNeeded();
    if (ids.isEmpty())
        return Canister::NoCanister;
    if (index < 0 || index >= ids.count()) {
        printAssertMsg("index >= 0 && index < ids.count()",
            QStringLiteral("Canister index %1 out of %2").arg(index).arg(ids.count()), __FILE__, __LINE__);
        return Canister::NoCanister;
    }
    return ids.at(index);
}

void Recipe::setLogoImage()
{
    m_logoUrlList.clear();
    for (AbstractPreparationStep const *step : m_steps) {
        for (AbstractIngredient const *ingredient : step->ingredients()) {
            Canister const *canister = ingredient->canister();
            if (!canister || canister->sourceBrand().isEmpty())
                continue;
            // Tested before the brand is appended, so the first brand found becomes the main logo.
            // If no canister has a brand, the main logo keeps its previous value while the list
            // ends up empty. The same brand can appear in the list more than once.
            if (m_logoUrlList.isEmpty())
                m_logoUrl = canister->sourceBrand();
            m_logoUrlList.append(canister->sourceBrand());
        }
    }
}
