#include "erogation/AbstractLocalVirtualDatabase.h"

#include "LogFormatter.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"

namespace {

constexpr int SetParameterCommand = 3;

Machine *machine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

QString quotedName(int parameter) { return QStringLiteral("\"%1\"").arg(CanZt::vdbToString(parameter)); }

} // namespace

AbstractLocalVirtualDatabase::AbstractLocalVirtualDatabase()
    : QObject(nullptr)
{
}

bool AbstractLocalVirtualDatabase::sendSetParameterMessage(VirtualDB::VDB_Parameter parameter, int value)
{
    Machine *hub = machine();
    if (!gCoreEnv || !gCoreEnv->hasConfiguration() || !hub)
        return false;
    auto *message = new CanMessage(CanZt::Address::actuatorBoard(), SetParameterCommand);
    message->appendDataUnsignedShort(static_cast<unsigned short>(parameter & 0xFFFF));
    message->appendDataUnsignedShort(static_cast<unsigned short>(value & 0xFFFF));
    return hub->erogationManager()->sendCanMessagesToAb(QList<CanMessage *> { message });
}

int AbstractLocalVirtualDatabase::readLocalValue(VirtualDB::VDB_Parameter parameter)
{
    if (parameter < VirtualDB::VdbFailureOffset) {
        LogFormatter(LogLevel::Error).log(Log::Erogation).noquote()
            << Q_FUNC_INFO << "AB Requested unknown/unsupported vdb message " << int(parameter)
            << quotedName(parameter);
        return 0;
    }
    // A failure number is read as the failure itself, never converted.
    auto const id = static_cast<FailureCommonList::FailureID>(parameter);
    Machine *hub = machine();
    Failure const *failure = hub ? hub->failure(id) : nullptr;
    if (!failure) {
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << Q_FUNC_INFO << "AB Requested unknown vdb error" << int(parameter);
        return 0;
    }
    bool const active = failure->isActive();
    LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::CanBus | Log::Failure)
        << Q_FUNC_INFO << " failure_num:" << int(parameter) << " return:" << (active ? "true" : "false");
    return active ? 1 : 0;
}

void AbstractLocalVirtualDatabase::storeLocalValue(VirtualDB::VDB_Parameter parameter, int value)
{
    if (parameter < VirtualDB::VdbFailureOffset) {
        LogFormatter(LogLevel::Error).log(Log::Erogation).noquote()
            << Q_FUNC_INFO << "Received AB unknown/unsupported vdb message " << int(parameter) << quotedName(parameter);
        return;
    }
    Machine *hub = machine();
    AbstractFailureManagerAndConverter *converter = hub ? hub->failureManagerAndConverter() : nullptr;
    if (!converter) {
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << Q_FUNC_INFO << "Received AB vdb error without a failure converter" << int(parameter);
        return;
    }
    auto const reported = static_cast<FailureCommonList::FailureID>(parameter);
    QList<FailureCommonList::FailureID> const ids = converter->convertFromABFailure(reported, value);
    for (FailureCommonList::FailureID id : ids) {
        if (id == FailureCommonList::FailureMaxUUID || !hub->failure(id)) {
            LogFormatter(LogLevel::Error).log(Log::Erogation)
                << Q_FUNC_INFO << "Received AB unknown vdb error" << int(parameter) << "value" << value
                << "coverted To " << int(id);
            continue;
        }
        LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::CanBus)
            << Q_FUNC_INFO << "emit failure change  failure_num:" << int(id) << " value:" << value;
        hub->setFailureState(id, value, true);
        if (!converter->setMotorError(id, value)) {
            // The reset may need no board message at all.
            QList<CanMessage *> const reset = hub->resetSingleFailure(id, true);
            if (!reset.isEmpty() && !hub->erogationManager()->sendMessagesList(reset))
                LogFormatter(LogLevel::Error).log(Log::Erogation)
                    << Q_FUNC_INFO << "Failed To send reset TO AB" << int(parameter);
        }
    }
}

QString AbstractLocalVirtualDatabase::actuatorBoardStateToString(int state)
{
    switch (state) {
    case 0:
        return QStringLiteral("Init Install check Procedure");
    case 1:
        return QStringLiteral("Check Installation of Boilers");
    case 2:
        return QStringLiteral("Installation finished correctly");
    case 3:
        return QStringLiteral("Start Installation process");
    case 4:
        return QStringLiteral("Boiler must be manually installed");
    case 5:
        return QStringLiteral("Boiler/s is/are heating");
    case 6:
        return QStringLiteral("Boiler/s is/are in temperature");
    case 7:
        return QStringLiteral("Boiler Espresso is heating");
    case 8:
        return QStringLiteral("Boiler instant is heating");
    default:
        return QString();
    }
}
