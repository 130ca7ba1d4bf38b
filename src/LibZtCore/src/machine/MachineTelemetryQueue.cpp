// The connectivity telemetry events wait for the Televend service: passed on at once while Televend is off or
// connected, otherwise queued (at most TelevendQueueLimit, the oldest dropped first).

#include "machine/Machine.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"

void Machine::enqueueTelevendEvent(Statistics::ConnectivityTelemetryEvent const &event)
{
    if (m_televendEvents.size() >= TelevendQueueLimit) {
        // Only the oldest event gives way, so that a long disconnection does not lose the whole queue.
        LogFormatter(LogLevel::Warning).log(Log::Machine) << "Connectivity queue is too big, emptying events";
        m_televendEvents.removeFirst();
    }
    m_televendEvents.append(event);
    processTelevendEvents();
}

void Machine::processTelevendEvents()
{
    if (!gCoreEnv || !gCoreEnv->hasConfiguration())
        return;
    Configuration *configuration = gCoreEnv->configuration();
    if (configuration->televendSettings()->enabled() && !m_televendCloudConnected)
        return;
    while (!m_televendEvents.isEmpty())
        m_statistics.emitConnectivityEvent(m_televendEvents.takeFirst());
}

void Machine::setTelevendCloudConnected(bool connected)
{
    if (m_televendCloudConnected == connected)
        return;
    m_televendCloudConnected = connected;
    processTelevendEvents();
}
