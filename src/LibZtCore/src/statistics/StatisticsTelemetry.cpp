#include "statistics/Statistics.h"

void Statistics::logTelemetryEvent(TelemetryEvent const &event)
{
    m_loggedTelemetryEvents.append(event);
    emit telemetryEventLogged(event);
}

void Statistics::emitConnectivityEvent(ConnectivityTelemetryEvent const &event)
{
    emit connectivityEventEmitted(event);
}
