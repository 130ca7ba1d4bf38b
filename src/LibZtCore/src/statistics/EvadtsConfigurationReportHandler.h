#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

class EvadtsReport;

// Takes the configuration reports (list 64) a terminal writes to the machine. It records the last one; no
// configuration change is applied from a report yet.
class ZTCORE_EXPORT EvadtsConfigurationReportHandler : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void handleReport(EvadtsReport const *report);
    void handleReportText(QString const &text);

    QString lastReport() const { return m_lastReport; }
    int handledCount() const { return m_handled; }

signals:
    void reportHandled();

private:
    QString m_lastReport;
    int m_handled = 0;
};
