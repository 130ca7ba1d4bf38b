#include "bridge/maintenance/Failures.h"

#include "bridge/maintenance/FailureIdConverter.h"
#include "bridge/maintenance/FailuresConverter.h"
#include "bridge/maintenance/ResetMessageConverter.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Failure.h"
#include "machine/Machine.h"

#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"

namespace bridge {
namespace maintenance {

namespace {

char const FailuresHeader[] = "../../../src/RadOrOvoviz/src/bridge/maintenance/failures";

Failure *coreFailure(FailureCommonList::FailureID id)
{
    Machine *const hub = utils::currentMachine();
    return hub ? hub->failure(id) : nullptr;
}

} // namespace

Failures::Failures(QObject *parent)
    : kio::maintenance::Failures(parent)
{
    Machine *const hub = utils::currentMachine();
    if (hub) {
        connect(hub, &Machine::activeFailuresListChanged, this, &Failures::activeFailureChanged);
        // A failure object the machine lacks is skipped.
        if (Failure *const noCups7 = hub->failure(FailureCommonList::FailureNoCups7oz))
            connect(noCups7, &Failure::activeChanged, this, &Failures::cupFailuresChanged);
        if (Failure *const noCups12 = hub->failure(FailureCommonList::FailureNoCups12oz))
            connect(noCups12, &Failure::activeChanged, this, &Failures::cupFailuresChanged);
        if (Failure *const filter = hub->failure(FailureCommonList::FailureCloggedFilter))
            connect(filter, &Failure::activeChanged, this, &Failures::cloggedFilterFailureChanged);
        connect(hub, &Machine::cupPositionOkChanged, this, &Failures::cupPositionOkChanged);
        for (FailureCommonList::FailureID const id :
            { FailureCommonList::FailureNoCups7oz, FailureCommonList::FailureReleaseCup7oz,
                FailureCommonList::FailureNoCups7ozCheck, FailureCommonList::FailureDropCup7oz,
                FailureCommonList::FailureVuotoBic2, FailureCommonList::FailureSgancioBic2 }) {
            if (Failure *const cups = hub->failure(id))
                connect(cups, &Failure::activeChanged, this, [this](bool) { emit cupFailuresChanged(); });
        }
    }
    updateFailureConnection();
}

std::map<kio::maintenance::FailureId, Failures::FailureInfo> Failures::activeFailures() const
{
    std::map<kio::maintenance::FailureId, FailureInfo> result;
    Machine *const hub = utils::currentMachine();
    if (!hub)
        return result;
    for (Failure *const failure : hub->activeFailureObjects()) {
        if (!failure)
            continue;
        auto const id = FailureIdConverter::toExternalOpt(failure->id());
        if (!id) {
            // One failure without an interface number must not hide the others.
            LogFormatter(LogLevel::Error).log(Log::Global)
                << Q_FUNC_INFO << "Active failure without interface identifier left out:" << int(failure->id());
            continue;
        }
        result[*id] = FailuresConverter::coreFailureToKioFailureData(*failure);
    }
    return result;
}

Failures::ResetMessage Failures::resetUserFailures() { return resetFailures(true, Q_FUNC_INFO); }

Failures::ResetMessage Failures::resetAllFailures() { return resetFailures(false, Q_FUNC_INFO); }

Failures::ResetMessage Failures::resetFailures(bool byUser, char const *signature)
{
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration || !configuration->generalSettings()->remoteResetFailuresEnabled()) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << signature << "Remote failure reset refused: remoteResetFailuresEnabled is off. Nothing reset.";
        return ResetMessage::ShowFailed;
    }
    Machine *const hub = utils::currentMachine();
    if (!hub)
        return ResetMessage::ShowFailed;
    return ResetMessageConverter::toExternalOrThrow(hub->resetFailures(byUser));
}

bool Failures::anyCupsAvailable() const
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return false;
    Machine *const hub = utils::currentMachine();
    if (!hub)
        return false;
    if (!hub->isInErrorCupTurret1())
        return true;
    if (configuration->physicalMachine()->hasDualCup())
        return !hub->isInErrorCupTurret2();
    return false;
}

bool Failures::isCloggedFilterFailureActive() const
{
    Failure const *const failure = coreFailure(FailureCommonList::FailureCloggedFilter);
    return failure && failure->isActive();
}

std::vector<Failures::FailureHistory> Failures::failuresHistory() const
{
    utils::warnNotProvided("virtual std::vector<kio::maintenance::Failures::FailureHistory> "
                           "bridge::maintenance::Failures::failuresHistory() const",
        FailuresHeader, 21);
    return {};
}

Failures::FailureInfo Failures::failureInfo(kio::maintenance::FailureId id) const
{
    FailureCommonList::FailureID const coreId = FailureIdConverter::toInternalOrThrow(id);
    Failure const *const failure = coreFailure(coreId);
    if (!failure) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "The machine has no failure object for identifier" << int(coreId);
        return FailureInfo();
    }
    return FailuresConverter::coreFailureToKioFailureData(*failure);
}

bool Failures::failureActive(kio::maintenance::FailureId id) const
{
    Failure const *const failure = coreFailure(FailureIdConverter::toInternalOrThrow(id));
    return failure && failure->isActive();
}

void Failures::onNotifyTelemetryEvent(
    QString const &, bool bIsActive, QString const &userData1, QString const &userData2)
{
    auto *const failure = qobject_cast<Failure *>(sender());
    if (!failure) {
        printAssertMsg("failure", "Sender of notifyTelemetryEvent can only be a failure",
            "..\\..\\..\\src\\RadOrOvoviz\\src\\bridge\\maintenance\\failures", 106);
        return;
    }
    auto const id = FailureIdConverter::toExternalOpt(failure->id());
    if (!id)
        return;
    Notification notification;
    notification.id = *id;
    notification.info = FailuresConverter::coreFailureToKioFailureData(*failure);
    notification.active = bIsActive;
    notification.userDefined1 = userData1;
    notification.userDefined2 = userData2;
    emit telemetryNotification(notification);
}

void Failures::updateFailureConnection()
{
    Machine *const hub = utils::currentMachine();
    if (!hub)
        return;
    for (Failure *const failure : hub->failures()) {
        if (!failure)
            continue;
        connect(failure, &Failure::notifyTelemetryEvent, this, &Failures::onNotifyTelemetryEvent);
        auto const id = FailureIdConverter::toExternalOpt(failure->id());
        auto const emitActivity = [this, id]() {
            if (id)
                emit failureActivityChanged(*id);
        };
        connect(failure, &Failure::activeChanged, this, emitActivity);
        connect(failure, &Failure::nameChanged, this, emitActivity);
    }
}

} // namespace maintenance
} // namespace bridge
