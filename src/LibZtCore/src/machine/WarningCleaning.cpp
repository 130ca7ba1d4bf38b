#include "machine/WarningCleaning.h"

#include "ZtAssert.h"
#include "configuration/StoreIfChanged.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Failure.h"
#include "machine/Machine.h"

WarningCleaning::WarningCleaning(QObject *parent)
    : QObject(parent)
{
}

WarningCleaning::WarningCleaning(WarningCleaning const *other, QObject *parent)
    : QObject(parent)
{
    clone(other);
}

void WarningCleaning::setDbId(int id)
{
    if (storeIfChanged(m_dbId, id))
        emit dbIdchanged();
}

void WarningCleaning::setEnable(bool enable)
{
    if (!storeIfChanged(m_enable, enable))
        return;
    emit enabledChanged();
    if (!enable)
        clearFailure();
}

void WarningCleaning::setDeltaTime(int time)
{
    if (storeIfChanged(m_deltaTime, time))
        emit deltaTimeChanged();
}

void WarningCleaning::setDeltaCup(int cups)
{
    if (storeIfChanged(m_deltaCup, cups))
        emit deltaCupChanged();
}

void WarningCleaning::setMachineBlock(bool block)
{
    if (!storeIfChanged(m_machineBlock, block))
        return;
    emit machineBlockChanged();
    if (!block)
        clearFailure();
}

void WarningCleaning::clearFailure() const
{
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    FailureCommonList::FailureID const id = failureID();
    if (!machine || id == FailureCommonList::FailureMaxUUID)
        return;
    Failure const *failure = machine->failure(id);
    if (failure && failure->isActive())
        machine->setFailureState(id, 0, true);
}

void WarningCleaning::setModule(CleaningSettings::RinsingType module)
{
    if (storeIfChanged(m_module, module))
        emit moduleChanged();
}

void WarningCleaning::clone(WarningCleaning const *other)
{
    if (!other)
        return;
    setDbId(other->m_dbId);
    setEnable(other->m_enable);
    setDeltaTime(other->m_deltaTime);
    setDeltaCup(other->m_deltaCup);
    setMachineBlock(other->m_machineBlock);
    setModule(other->m_module);
}

bool WarningCleaning::operator==(WarningCleaning const &other) const
{
    return m_dbId == other.m_dbId && m_enable == other.m_enable && m_deltaTime == other.m_deltaTime
        && m_deltaCup == other.m_deltaCup && m_machineBlock == other.m_machineBlock && m_module == other.m_module;
}

FailureCommonList::FailureID WarningCleaning::failureID() const
{
    switch (m_module) {
    case CleaningSettings::RinsingCompleteMachine:
        return FailureCommonList::FailureMustClean;
    case CleaningSettings::RinsingBrewer:
    case CleaningSettings::RinsingTossaniBrewer:
        return FailureCommonList::FailureEsMustClean;
    case CleaningSettings::RinsingBrewerWithTablet:
        return FailureCommonList::FailureNeedTabletRinsing;
    case CleaningSettings::RinsingTeaBrewer:
    case CleaningSettings::RinsingTeaUmount:
        return FailureCommonList::FailureTeaBrewerMustClean;
    case CleaningSettings::RinsingMulticup:
        return FailureCommonList::FailureMulticupMustClean;
    default:
        return FailureCommonList::FailureMaxUUID;
    }
}

QString WarningCleaning::warningMessage() const
{
    switch (m_module) {
    case CleaningSettings::RinsingCompleteMachine:
        return tr("A Complete Machine Rinsing is needed");
    case CleaningSettings::RinsingMixer:
        return tr("Mixer Rinse should be performed");
    case CleaningSettings::RinsingBrewer:
        return tr("Espresso Rinse should be performed");
    case CleaningSettings::RinsingHotWater:
        return tr("Hot water Rinse should be performed");
    case CleaningSettings::RinsingBrewerWithTablet:
        return tr("Espresso Cleaning with tablet should be performed");
    case CleaningSettings::RinsingColdWater:
        return tr("Cold water Rinse should be performed");
    case CleaningSettings::RinsingTeaBrewer:
        return tr("Please perform a Tea Brewer Rinsing Cycle");
    case CleaningSettings::RinsingTeaUmount:
        return tr("Tea Brewer should be unmounted and manually cleaned!") + QLatin1Char('\n')
            + tr(" Please perform the Remove and Clean operation and confirm");
    case CleaningSettings::RinsingTossaniBrewer:
        return tr("Tossani Espresso Rinse should be performed");
    case CleaningSettings::RinsingMulticup:
        return tr("Multicup should be manually cleaned!") + QLatin1Char('\n')
            + tr("Please perform the Clean operation and confirm");
    default:
        printAssertMsg("warningMessage", "Invalid cleaning warning", __FILE__, __LINE__);
        return QString();
    }
}
