#include "CanisterGroup.h"

#include "HardwareSettings.h"
#include "LogFormatter.h"
#include "configuration/CoreSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"

#include <QMetaEnum>

#include <algorithm>

namespace {

// The kinds no powder canister takes.
bool isNotPowder(Canister::LogicalCanisterId logicalId)
{
    switch (logicalId) {
    case Canister::CanisterCount:
    case Canister::NoCanister:
    case Canister::EspressoCanister:
    case Canister::RoastAndGroundCanister:
    case Canister::Espresso2Canister:
    case Canister::RoastAndGround2Canister:
    case Canister::SyrupVanillaCanister:
    case Canister::SyrupCaramelCanister:
    case Canister::SyrupHazelnutCanister:
    case Canister::EspressoTSICanister:
    case Canister::ToppingVermicellyCanister:
    case Canister::ToppingOreoCanister:
    case Canister::UpsellingAccessory1Canister:
    case Canister::UpsellingAccessory2Canister:
    case Canister::UpsellingAccessory3Canister:
    case Canister::UpsellingLidCanister:
    case Canister::SyrupGeneric1Canister:
    case Canister::SyrupGeneric2Canister:
    case Canister::BiscottoCanister:
    case Canister::CioccolatinoCanister:
    case Canister::MadeleinCanister:
    case Canister::SugarCanister:
        return true;
    default:
        return false;
    }
}

QStringList readable(QList<Canister::LogicalCanisterId> const &logicalIds)
{
    QStringList names;
    for (Canister::LogicalCanisterId logicalId : logicalIds)
        names.append(Canister::LogicalIdToString(logicalId));
    return names;
}

} // namespace

CanisterGroup::CanisterGroup(QObject *parent)
    : QObject(parent)
{
}

CanisterGroup::CanisterGroup(GroupType type, QObject *parent)
    : QObject(parent)
    , m_type(type)
{
}

CanisterGroup::~CanisterGroup() = default;

QQmlListProperty<Canister> CanisterGroup::canisters() { return QQmlListProperty<Canister>(this, &m_canisters); }

QStringList CanisterGroup::canisterLogicalIds() const { return readable(allPossibleCanisterLogicalIds()); }

QStringList CanisterGroup::canisterNames() const
{
    QStringList names;
    for (Canister const *canister : m_canisters)
        names.append(canister->name());
    return names;
}

QString CanisterGroup::canisterGroupName() const
{
    switch (m_type) {
    case EspressoGroup:
        return QStringLiteral("espresso");
    case PowderGroup:
        return QStringLiteral("powder");
    case OtherGroup:
        return QStringLiteral("sugar");
    case SyrupGroup:
        return QStringLiteral("syrup");
    case TeaBrewerGroup:
        return QStringLiteral("tea");
    default:
        return QStringLiteral("unknown");
    }
}

bool CanisterGroup::addCanister(Canister *canister)
{
    m_canisters.append(canister);
    if (m_type == PowderGroup)
        std::stable_sort(m_canisters.begin(), m_canisters.end(), &PhysicalMachine::sortCanisterView);
    LogFormatter(LogLevel::Debug).log(Log::Configuration)
        << Q_FUNC_INFO << "canister->physicalOutput :" << (canister ? int(canister->physicalOutput()) : -1)
        << " m_type:" << int(m_type);
    if (canister)
        connect(canister, &Canister::logicalIdChanged, this, &CanisterGroup::canisterLogicalIdsChanged);
    emit canistersChanged();
    return true;
}

bool CanisterGroup::removeCanister(Canister *canister)
{
    m_canisters.removeAll(canister);
    emit canistersChanged();
    return true;
}

bool CanisterGroup::selectCanister(int index)
{
    if (index < 0 || index >= m_canisters.size())
        return false;
    m_selectedCanister = m_canisters.at(index);
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
        << Q_FUNC_INFO << (m_selectedCanister ? m_selectedCanister->name() : QString());
    emit selectedCanisterChanged();
    return true;
}

bool CanisterGroup::clear()
{
    m_selectedCanister = nullptr;
    emit selectedCanisterChanged();
    m_canisters.clear();
    emit canistersChanged();
    return true;
}

Canister *CanisterGroup::canister(Canister::LogicalCanisterId logicalId) const
{
    for (Canister *canister : m_canisters) {
        if (canister && canister->logicalId() == logicalId)
            return canister;
    }
    return nullptr;
}

bool CanisterGroup::hasCanister(Canister::LogicalCanisterId logicalId) const { return canister(logicalId); }

QList<Canister::LogicalCanisterId> CanisterGroup::allPossibleCanisterLogicalIds() const
{
    QList<Canister::LogicalCanisterId> logicalIds { Canister::NoCanister };
    switch (m_type) {
    case EspressoGroup: {
        HardwareSettings const *hardware = hardwareSettings();
        CoreSettings const *core = coreSettings();
        bool const roastAndGround = hardware && hardware->hasRoastAndGroundSupport();
        logicalIds.append(Canister::EspressoCanister);
        if (!core || !core->hasIngredientsMenu()) {
            logicalIds.append(Canister::Espresso2Canister);
            if (roastAndGround)
                logicalIds << Canister::RoastAndGroundCanister << Canister::RoastAndGround2Canister;
        } else if (roastAndGround) {
            logicalIds.append(Canister::RoastAndGroundCanister);
        }
        break;
    }
    case OtherGroup:
        logicalIds.append(Canister::SugarCanister);
        break;
    case SyrupGroup:
        logicalIds << Canister::SyrupGeneric1Canister << Canister::SyrupGeneric2Canister
                   << Canister::SyrupVanillaCanister << Canister::SyrupCaramelCanister
                   << Canister::SyrupHazelnutCanister;
        break;
    default: {
        QMetaEnum const kinds = QMetaEnum::fromType<Canister::LogicalCanisterId>();
        for (int i = 0; i < kinds.keyCount(); ++i) {
            auto const logicalId = Canister::LogicalCanisterId(kinds.value(i));
            if (!isNotPowder(logicalId))
                logicalIds.append(logicalId);
        }
        break;
    }
    }
    return logicalIds;
}

QList<Canister::LogicalCanisterId> CanisterGroup::restrictedPossibleCanisterLogicalIds() const
{
    QList<Canister::LogicalCanisterId> logicalIds;
    for (Canister::LogicalCanisterId logicalId : allPossibleCanisterLogicalIds()) {
        if (logicalId == Canister::NoCanister || !hasCanister(logicalId))
            logicalIds.append(logicalId);
    }
    return logicalIds;
}

QList<Canister::LogicalCanisterId> CanisterGroup::canisterLogicalIdsWithActual(Canister *actual) const
{
    QList<Canister::LogicalCanisterId> logicalIds;
    for (Canister::LogicalCanisterId logicalId : allPossibleCanisterLogicalIds()) {
        bool const taken = std::any_of(m_canisters.cbegin(), m_canisters.cend(), [&](Canister const *canister) {
            return canister && canister != actual && canister->logicalId() == logicalId;
        });
        if (!taken)
            logicalIds.append(logicalId);
    }
    return logicalIds;
}

QStringList CanisterGroup::canisterLogicalIdsWithActualReadable(Canister *actual)
{
    return readable(canisterLogicalIdsWithActual(actual));
}

int CanisterGroup::logicalIdIndex()
{
    if (!m_selectedCanister)
        return -1;
    return int(allPossibleCanisterLogicalIds().indexOf(m_selectedCanister->logicalId()));
}

bool CanisterGroup::isLogicalIdIndexAlreadyUsed(int index)
{
    QList<Canister::LogicalCanisterId> const logicalIds = allPossibleCanisterLogicalIds();
    if (!m_selectedCanister || index < 0 || index >= logicalIds.size())
        return false;
    Canister::LogicalCanisterId const logicalId = logicalIds.at(index);
    return std::any_of(m_canisters.cbegin(), m_canisters.cend(), [&](Canister const *canister) {
        return canister && canister != m_selectedCanister && canister->logicalId() == logicalId;
    });
}

bool CanisterGroup::setSelectedCanisterLogicalIdIndex(int index, bool allowSameId)
{
    QList<Canister::LogicalCanisterId> const logicalIds = allPossibleCanisterLogicalIds();
    if (!m_selectedCanister || index < 0 || index >= logicalIds.size())
        return false;
    Canister::LogicalCanisterId const logicalId = logicalIds.at(index);
    if (isLogicalIdIndexAlreadyUsed(index) && !allowSameId) {
        Canister *other = nullptr;
        for (Canister *canister : qAsConst(m_canisters)) {
            if (canister && canister != m_selectedCanister && canister->logicalId() == logicalId) {
                other = canister;
                break;
            }
        }
        if (other) {
            Canister *selected = m_selectedCanister;
            other->setLogicalId(selected->logicalId(), false);
            QString const name = other->name();
            QString const color = other->color();
            int const productId = other->productId();
            int const calibrationMax = other->calibrationMax();
            int const calibrationMin = other->calibrationMin();
            other->setName(selected->name());
            other->setColor(selected->color());
            other->setProductId(selected->productId());
            other->setCalibrationMax(selected->calibrationMax());
            other->setCalibrationMin(selected->calibrationMin());
            selected->setName(name);
            selected->setColor(color);
            selected->setProductId(productId);
            selected->setCalibrationMax(calibrationMax);
            selected->setCalibrationMin(calibrationMin);
        }
    }
    m_selectedCanister->setLogicalId(logicalId, false);
    emit canistersChanged();
    return true;
}
