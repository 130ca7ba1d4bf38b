#pragma once

#include "system/DateTimeManager.h"
#include "zttools_export.h"

#include <QElapsedTimer>

namespace zttools {
namespace simulationinterface {
class SimulationInterface;
}

namespace system {

// Desktop variant: a simulated clock that a simulator sets over the simulation link; dates and times to be
// written to the real-time clock go to the simulator.
class ZTTOOLS_EXPORT SimulatedDateTimeManager : public DateTimeManager
{
    Q_OBJECT

public:
    SimulatedDateTimeManager(QString const &simulationAddress, QObject *parent = nullptr);

    QDateTime currentDateTime() const override;
    void setCurrentDateTime(QDateTime const &dateTime);
    void sendDateTime(QDateTime const &dateTime);

    static QString dateFormat() { return QStringLiteral("yyyy/MM/dd"); }
    static QString timeFormat() { return QStringLiteral("hh:mm:ss"); }
    static QString dateTimeFormat() { return QStringLiteral("%1 %2").arg(dateFormat(), timeFormat()); }

    simulationinterface::SimulationInterface *simulationInterface() const { return m_interface; }

private slots:
    void processIncomingData(QByteArray const &data);

private:
    simulationinterface::SimulationInterface *m_interface = nullptr;
    QDateTime m_referenceDateTime;
    QElapsedTimer m_elapsedTimer;
};

} // namespace system
} // namespace zttools
