#pragma once

#include "AbstractEvadts.h"
#include "ztcore_export.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVector>

class Statistics;

// The machine's EVA-DTS report generator over the statistics hub. Its data dictionary is not filled yet: the
// walk writes the header and the trailer of the report.
class ZTCORE_EXPORT Evadts : public AbstractEvadts
{
    Q_OBJECT

public:
    explicit Evadts(Statistics *statistics);
    ~Evadts() override;

    using AbstractEvadts::generate;
    bool generate(QObject *pOwner) override;
    QVector<AbstractEvadtsExtr *> headerExtractors() override;
    QVector<AbstractEvadtsExtr *> trailerExtractors() override;
    void handleReceivedReport() override;

    Statistics *statistics() const { return m_pStatistics; }

protected slots:
    void onTransmitAuditReportDone(QDateTime dateTime, QString terminalId) override;

private:
    Statistics *m_pStatistics;
};
