/*
 * Runs a clock as a reference time plus the time elapsed since it was set, without changing the
 * computer's clock. The constructor opens a TCP link chosen by the address. Text arriving there
 * passes through processIncomingData to setCurrentDateTime, while writeDateTimeToRtc leads to
 * sendDateTime. Both directions use the text form of dateTimeFormat.
 */
#include "system/SimulatedDateTimeManager.h"

#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"
#include "simulationinterface/SimulationInterfaceAddress.h"
#include "simulationinterface/TcpClientSimulationInterface.h"
#include "simulationinterface/TcpServerSimulationInterface.h"

#include <cstdlib>

namespace zttools {
namespace system {

using namespace simulationinterface;

SimulatedDateTimeManager::SimulatedDateTimeManager(QString const &simulationAddress, QObject *parent)
    : DateTimeManager(parent)
{
    // Any other address type leaves m_interface null and ends in the exit below.
    SimulationInterfaceAddress const address(simulationAddress);
    if (address.type == SimulationInterfaceType::TcpServer)
        m_interface = new TcpServerSimulationInterface(address, this);
    else if (address.type == SimulationInterfaceType::TcpClient)
        m_interface = new TcpClientSimulationInterface(address, this);
    // A rejected address is treated like an unknown type. Past the exit below the pointer is not
    // null, and sendDateTime relies on that without a check.
    if (m_interface && !m_interface->isAddressValid()) {
        delete m_interface;
        m_interface = nullptr;
    }
    if (!m_interface) {
        printReleaseAssertMsg("m_interface != nullptr",
            QStringLiteral("Failed creating simulation interface, address %1").arg(simulationAddress), __FILE__,
            __LINE__);
        std::exit(EXIT_FAILURE);
    }
    connect(m_interface, &SimulationInterface::dataReceived, this, &SimulatedDateTimeManager::processIncomingData);
    connect(this, &DateTimeManager::writeDateTimeToRtc, this, &SimulatedDateTimeManager::sendDateTime);
    // The clock shows the computer's time until the first message arrives.
    setCurrentDateTime(QDateTime::currentDateTime());
}

QDateTime SimulatedDateTimeManager::currentDateTime() const
{
    // With a reference of 12:00:00 and 1500 ms elapsed this gives 12:00:01.500.
    return m_referenceDateTime.addMSecs(m_elapsedTimer.isValid() ? m_elapsedTimer.elapsed() : 0);
}

void SimulatedDateTimeManager::setCurrentDateTime(QDateTime const &dateTime)
{
    // Reference and elapsed time must both be renewed before the minute timer is armed, because
    // arming it reads currentDateTime().
    m_referenceDateTime = dateTime;
    m_elapsedTimer.restart();
    restartMinuteTimer();
    emit dateTimeChanged();
}

void SimulatedDateTimeManager::sendDateTime(QDateTime const &dateTime)
{
    // Without a connection the time is dropped, not queued for later.
    if (!m_interface->connected())
        return;
    if (!m_interface->write(dateTime.toString(dateTimeFormat()).toLatin1()))
        LogFormatter(LogLevel::Warning).log(Log::Simulation)
            << "void zttools::system::SimulatedDateTimeManager::sendDateTime(const QDateTime&)"
            << ": The date/time was not sent to the simulator" << dateTime.toString(Qt::ISODate);
}

void SimulatedDateTimeManager::processIncomingData(QByteArray const &data)
{
    LogFormatter(LogLevel::Info).log(Log::Simulation)
        << "void zttools::system::SimulatedDateTimeManager::processIncomingData(const QByteArray&)"
        << "Received date/time" << data;
    int const zero = data.indexOf('\0');
    QString const text = QString::fromLatin1(zero < 0 ? data : data.left(zero));
    QDateTime dateTime = QDateTime::fromString(text, dateTimeFormat());
    // The text carries no zone, so its fields are taken as local time, like the reference set in
    // the constructor.
    dateTime.setTimeSpec(Qt::LocalTime);
    // A broken message must not stop the clock.
    if (!dateTime.isValid()) {
        LogFormatter(LogLevel::Warning).log(Log::Simulation)
            << "void zttools::system::SimulatedDateTimeManager::processIncomingData(const QByteArray&)"
            << "Invalid date/time ignored:" << text;
        return;
    }
    setCurrentDateTime(dateTime);
}

} // namespace system
} // namespace zttools
