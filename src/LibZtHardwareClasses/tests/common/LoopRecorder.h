#pragma once

#include "AbstractHardwareInterface.h"

#include <QList>
#include <QObject>

// Receives the reception-loop signals of one interface in the thread that created the recorder (they are
// emitted on pool threads) and keeps them in order.
class LoopRecorder : public QObject
{
public:
    enum Report
    {
        DataReady,
        Timeout,
        Error
    };

    explicit LoopRecorder(AbstractHardwareInterface *interface);

    QList<Report> const &reports() const { return m_reports; }
    int count(Report report) const { return static_cast<int>(m_reports.count(report)); }
    int total() const { return static_cast<int>(m_reports.size()); }
    void clear() { m_reports.clear(); }

private:
    QList<Report> m_reports;
};
