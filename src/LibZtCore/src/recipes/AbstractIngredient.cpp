/*
 * Resolves which canister an ingredient draws from and which dose counts for it. A canister that
 * was set explicitly wins; otherwise each call searches the loaded configuration again, so nothing
 * found is cached. The effective dose, the validity and the 220 V check build on this search. The
 * value setters signal only when the value differs, and a step that holds the ingredient listens
 * to these signals.
 */
#include "recipes/AbstractIngredient.h"

#include "ChangeValue.h"
#include "ZtAssert.h"
#include "configuration/Configuration.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"
#include "recipes/RecipeEnvironment.h"

#include <QCoreApplication>

namespace {

// Indexed by the number of the IngredientType, so the order must match the enum: Syrup is 5 and
// stands sixth. typeFromString turns the index back into the type.
char const *const s_typeTexts[] = { "NoIngredient", "Invalid", "DrySugar", "Espresso", "InstantPowder", "Syrup" };
int const s_typeCount = sizeof(s_typeTexts) / sizeof(s_typeTexts[0]);

} // namespace

AbstractIngredient::AbstractIngredient(IngredientType type, QObject *parent)
    : DatabaseObject(parent)
    , m_type(type)
{
}

AbstractIngredient::AbstractIngredient(
    IngredientType type, Canister::LogicalCanisterId canisterId, int dose, QObject *parent)
    : DatabaseObject(parent)
    , m_canisterId(canisterId)
    , m_dose(dose)
    , m_type(type)
{
}

// Because the found canister becomes the explicit one, the copy no longer searches the
// configuration while that canister lives.
AbstractIngredient::AbstractIngredient(AbstractIngredient const *other, QObject *parent)
    : DatabaseObject(parent)
    , m_pCanister(other->canister())
    , m_productId(other->m_productId)
    , m_canisterId(other->m_canisterId)
    , m_dose(other->dose())
    , m_blocksSelection(other->m_blocksSelection)
    , m_type(other->m_type)
{
    setDbId(other->dbId());
}

AbstractIngredient::~AbstractIngredient() = default;

QString AbstractIngredient::typeToString(IngredientType type)
{
    // A number outside the enum reads as Invalid instead of indexing past the table.
    if (type < 0 || type >= s_typeCount)
        return QString::fromLatin1(s_typeTexts[Invalid]);
    return QString::fromLatin1(s_typeTexts[type]);
}

AbstractIngredient::IngredientType AbstractIngredient::typeFromString(QString const &text)
{
    for (int i = 0; i < s_typeCount; ++i) {
        if (text == QLatin1String(s_typeTexts[i]))
            return static_cast<IngredientType>(i);
    }
    return Invalid;
}

Canister *AbstractIngredient::canister() const
{
    // The guarded pointer turns null when the canister is destroyed, and the search below then
    // takes over.
    if (m_pCanister)
        return m_pCanister;
    Configuration *configuration = recipeenv::loadedConfiguration();
    if (!configuration)
        return nullptr;
    if (Canister *byProduct = configuration->canisterByProduct(m_productId))
        return byProduct;
    return configuration->canisterByType(m_canisterId);
}

int AbstractIngredient::dose() const
{
    if (m_type != Espresso)
        return m_dose;
    Configuration *configuration = recipeenv::configuration();
    if (!configuration || !configuration->physicalMachine()->hasVolumetricDoser()
        || configuration->espressoSettings()->espressoBrewerType() != EspressoSettings::BrewerQ6100SmallType)
        return m_dose;
    Canister const *found = canister();
    if (!found)
        return m_dose;
    // On a volumetric doser the canister's calibration is the dose; coffee beans count it in tenths.
    if (found->canisterGroup() == Canister::EspressoGroup
        && (found->logicalId() == Canister::EspressoCanister || found->logicalId() == Canister::Espresso2Canister))
        return found->calibrationMin() / 10;
    // A calibration of 85 gives 85 here, but 8 for the two espresso canisters above, as the
    // integer division drops the rest.
    return found->calibrationMin();
}

QString AbstractIngredient::name() const
{
    // Only an explicit canister gives its own name. One that canister() would find by search is
    // not asked, and the text of the logical id stands in.
    if (m_pCanister)
        return m_pCanister->name();
    return Canister::LogicalIdToString(m_canisterId);
}

QString AbstractIngredient::translatedName() const
{
    // The name itself is the translation key; without a matching translation it comes back
    // untranslated.
    return QCoreApplication::translate("AbstractIngredient", name().toLocal8Bit().constData(), "$User:Canisters");
}

void AbstractIngredient::setType(IngredientType type)
{
    if (!changeValue(m_type, type))
        return;
    setStatus(Modified);
    emit typeChanged();
}

void AbstractIngredient::setDose(int dose)
{
    if (!changeValue(m_dose, dose))
        return;
    setStatus(Modified);
    emit doseChanged();
}

void AbstractIngredient::setCanisterId(Canister::LogicalCanisterId canisterId)
{
    if (!changeValue(m_canisterId, canisterId))
        return;
    // Without an explicit canister the name is derived from the id, so both signals are needed.
    emit nameChanged();
    emit canisterIdChanged();
}

void AbstractIngredient::setProductId(int productId)
{
    if (!changeValue(m_productId, productId))
        return;
    emit productIdChanged();
}

void AbstractIngredient::setCanister(Canister *canister)
{
    // Null is accepted and returns the ingredient to searching the configuration. The signal is
    // sent even when the pointer stays the same.
    m_pCanister = canister;
    emit isValidChanged();
}

bool AbstractIngredient::is220canister() const
{
    Canister const *found = canister();
    if (!found) {
        printAssertMsg(
            "canister()", "Canister pointer is null", "src/LibZtCore/src/recipes/abstractingredient", __LINE__);
        return false;
    }
    return found->motorType() == Canister::MotorType220V;
}

// The base kind ignores both arguments and returns the effective dose unscaled.
float AbstractIngredient::doseToDg(float, int) const { return static_cast<float>(dose()); }

QList<FailureCommonList::FailureID> AbstractIngredient::possibleFailures() const { return {}; }

QList<FailureCommonList::FailureID> AbstractIngredient::outputFailures(Canister const *canister)
{
    QList<FailureCommonList::FailureID> failures;
    Machine *machine = recipeenv::machine();
    if (!canister || !machine)
        return failures;
    AbstractFailureManagerAndConverter const *converter = machine->failureManagerAndConverter();
    FailureCommonList::FailureID const ioFailure = converter->convertIOfailure(canister->physicalOutput());
    // FailureMaxUUID means that no failure belongs to the output. The empty failure is then not
    // asked for either, so the list holds none, one or two ids.
    if (ioFailure == FailureCommonList::FailureMaxUUID)
        return failures;
    failures.append(ioFailure);
    FailureCommonList::FailureID const emptyFailure = converter->convertEmptyfailure(canister->physicalOutput());
    if (emptyFailure != FailureCommonList::FailureMaxUUID)
        failures.append(emptyFailure);
    return failures;
}
