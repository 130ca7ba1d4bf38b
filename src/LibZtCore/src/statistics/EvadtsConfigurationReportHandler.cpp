#include "statistics/EvadtsConfigurationReportHandler.h"

#include "LogFormatter.h"
#include "evadts/EvadtsReport.h"

void EvadtsConfigurationReportHandler::handleReport(EvadtsReport const *report)
{
    if (!report)
        return;
    handleReportText(report->toString());
}

void EvadtsConfigurationReportHandler::handleReportText(QString const &text)
{
    m_lastReport = text;
    ++m_handled;
    LogFormatter(LogLevel::Info).log(Log::Statistics)
        << Q_FUNC_INFO << "Configuration report received, no change applied";
    emit reportHandled();
}
