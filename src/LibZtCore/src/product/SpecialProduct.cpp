/*
 * Implements a product whose only own data are a kind and the cup turret to drop from. Edits
 * arrive through the typed setters or through setData(), which forwards to them, and a real change
 * marks the product Modified before listeners are told. The failures that concern the product are
 * worked out at each call from the machine's present cup equipment, not stored. Configuration and
 * machine are reached through the global core environment, and most lookups fall back to a plain
 * answer when it does not exist.
 */
#include "product/SpecialProduct.h"

#include "configuration/Configuration.h"
#include "configuration/CupType.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"

#include <tuple>

namespace {

// Null while there is no core environment, so callers test the result before using it.
Configuration *currentConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

} // namespace

QUrl const SpecialProduct::DefaultImage(QStringLiteral("qrc:/com/zt/beverageseditor/gfx/default_specialProduct.png"));

SpecialProduct::SpecialProduct(QObject *parent)
    : Product(parent)
{
    init();
}

SpecialProduct::SpecialProduct(QString const &name, QUrl const &image, QUrl const &dispensingImage, QObject *parent)
    : Product(name, image, dispensingImage, parent)
{
    init();
}

SpecialProduct::SpecialProduct(SpecialProduct const *other, QObject *parent)
    : Product(parent)
{
    init();
    std::ignore = copy(other); // a null source leaves the object as constructed
}

void SpecialProduct::init()
{
    m_specialProductType = DispenseJustCup;
    setImage(DefaultImage);
    setDispensingImage(DefaultImage);
}

// Answers the two roles of this class and leaves the rest to Product; setData() divides the roles
// in the same way, so a new role needs a case in both and a name in roleNames().
QVariant SpecialProduct::data(int role) const
{
    switch (role) {
    case SpecialProductsTypeRole:
        return m_specialProductType;
    case SpecialProductsCupDropFromTurretRole:
        return m_cupUnit;
    default:
        return Product::data(role);
    }
}

bool SpecialProduct::setData(QVariant const &value, int role)
{
    switch (role) {
    case SpecialProductsTypeRole:
        // toInt() gives 0 for a value that cannot be converted, and 0 is DispenseJustCup.
        return setSpecialProductType(value.toInt());
    case SpecialProductsCupDropFromTurretRole:
        return setCupUnit(value.toInt());
    default:
        return Product::setData(value, role);
    }
}

QHash<int, QByteArray> SpecialProduct::roleNames() const
{
    QHash<int, QByteArray> names = Product::roleNames();
    names.insert(SpecialProductsTypeRole, "specialProductsType");
    names.insert(SpecialProductsCupDropFromTurretRole, "specialProductsCupDropFromTurretRole");
    return names;
}

bool SpecialProduct::setSpecialProductType(int type)
{
    // The comparison keeps an equal value from marking the product Modified and from sending
    // signals. The result is true in both cases, so true means accepted, not changed.
    if (m_specialProductType != type) {
        m_specialProductType = type;
        setStatus(Modified);
        emit dataChanged(SpecialProductsTypeRole);
        emit specialProductTypeChanged(m_specialProductType);
    }
    return true;
}

bool SpecialProduct::setSpecialProductType(QString const &type)
{
    return setSpecialProductType(specialProductTypeFromString(type));
}

bool SpecialProduct::setCupUnit(int cupUnit)
{
    if (m_cupUnit != cupUnit) {
        m_cupUnit = cupUnit;
        // The status is set before the signals go out, so a slot that reads the product already
        // finds it Modified.
        setStatus(Modified);
        emit dataChanged(SpecialProductsCupDropFromTurretRole);
        emit cupUnitChanged();
    }
    return true;
}

bool SpecialProduct::hasDualCup()
{
    Configuration *configuration = currentConfiguration();
    return configuration && configuration->physicalMachine()->hasDualCup();
}

int SpecialProduct::expectedCupUnit() const
{
    // With a single turret there is nothing to choose between, and the stored unit is returned
    // unchanged.
    if (!hasDualCup())
        return m_cupUnit;
    return processCupToDrop(static_cast<CupToDropFromTurretEnum>(m_cupUnit));
}

QList<FailureCommonList::FailureID> SpecialProduct::possibleFailures() const
{
    // A kind other than DispenseJustCup drops no cup, so no cup failure applies to it.
    if (!isValid())
        return {};
    // With two turrets the failures depend on the turret that would be used now, so the list can
    // change between calls without any edit of the product. Without a machine or a converter the
    // list is empty.
    if (hasDualCup()) {
        Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
        AbstractFailureManagerAndConverter *converter = machine ? machine->failureManagerAndConverter() : nullptr;
        return converter ? converter->failuresForDualCupTurret(expectedCupUnit())
                         : QList<FailureCommonList::FailureID>();
    }
    return { FailureCommonList::FailureNoCups7oz, FailureCommonList::FailureReleaseCup7oz,
        FailureCommonList::FailureNoCups7ozCheck, FailureCommonList::FailureDropCup7oz };
}

bool SpecialProduct::possibleFailuresContainsThisId(FailureCommonList::FailureID id) const
{
    // Builds the list anew for each question, so the answer follows the same turret choice.
    return possibleFailures().contains(id);
}

bool SpecialProduct::copy(SpecialProduct const *other)
{
    if (!other)
        return false;
    // The base part goes first; if it fails, the kind and the cup unit are left untouched.
    if (!Product::copy(other))
        return false;
    // Going through the setters means that only values that differ are announced.
    setSpecialProductType(other->m_specialProductType);
    setCupUnit(other->m_cupUnit);
    return true;
}

QString SpecialProduct::specialProductTypeToString(int type)
{
    // Any other number gives an empty text, yet reading that text back yields DispenseJustCup, so
    // the conversion does not round-trip for unknown kinds.
    return type == DispenseJustCup ? QStringLiteral("Dispense Only Cup") : QString();
}

// Only one kind exists: every text names it.
int SpecialProduct::specialProductTypeFromString(QString const &) { return DispenseJustCup; }

QString SpecialProduct::cupToDropToString(int cupUnit)
{
    // Values other than the two turrets have no text of their own.
    if (cupUnit != CupFromTurret1 && cupUnit != CupFromTurret2)
        return QString();
    bool const first = cupUnit == CupFromTurret1;
    QString name;
    if (Configuration *configuration = currentConfiguration()) {
        CupType const *cupType
            = configuration->cupTypeInTurret(configuration->machineSettings()->cupTypeIdInTurretN(first));
        if (cupType)
            name = cupType->name();
    }
    // The name stays empty when there is no configuration or no cup type for the turret, so turret
    // 2 then reads "Cup Turret 2 ()".
    return QStringLiteral("Cup Turret %1 (%2)").arg(first ? 1 : 2).arg(name);
}
