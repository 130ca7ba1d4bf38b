#pragma once

#include "kio/statistics/Evadts.h"
#include "statistics/Statistics.h"
#include "ztbridge_export.h"

namespace bridge {
namespace statistics {

// The machine's complete EVA-DTS audit report, its header values and every telemetry event of the statistics.
class ZTBRIDGE_EXPORT Evadts : public kio::statistics::Evadts
{
    Q_OBJECT

public:
    explicit Evadts(QObject *parent);

    // Empty while another owner holds the generator, or when the generation failed.
    nonstd::optional_lite::optional<QString> report() override;
    QString getMachineSerialNumber() const override;
    QString getMachineBuildStandard() const override;
    QString getMachineModelNumber() const override;
    QString getDecimalPointPosition() const override;
    QString getNumericCurrencyCode() const override;
    QString getAlphabeticCurrencyCode() const override;
    QString getSystemDate() const override;
    QString getSystemTime() const override;

private slots:
    void onStatisticsEvent(Statistics::ConnectivityTelemetryEvent telemetry);
};

} // namespace statistics
} // namespace bridge
