#include "erogation/AbstractErogationProtocol.h"

#include "LogFormatter.h"

AbstractErogationProtocol::AbstractErogationProtocol(QObject *parent)
    : QObject(parent)
{
}

AbstractErogationProtocol::~AbstractErogationProtocol() = default;

void AbstractErogationProtocol::setHeatingOrCoolingPending(bool pending)
{
    if (pending && !m_heatingOrCoolingPending)
        LogFormatter(LogLevel::Info).log(Log::Erogation) << "Machine should execute cooling or heating";
    m_heatingOrCoolingPending = pending;
}
