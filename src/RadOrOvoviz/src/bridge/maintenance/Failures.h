#pragma once

#include "kio/maintenance/Failures.h"
#include "ztbridge_export.h"

#include <QString>

namespace bridge {
namespace maintenance {

// The machine's failures in the interface's numbering: the active ones, any one's description, the remote
// resets the operator allows, the cup and filter questions and every failure change.
class ZTBRIDGE_EXPORT Failures : public kio::maintenance::Failures
{
    Q_OBJECT

public:
    explicit Failures(QObject *parent);

    std::map<kio::maintenance::FailureId, FailureInfo> activeFailures() const override;
    ResetMessage resetUserFailures() override;
    ResetMessage resetAllFailures() override;
    bool anyCupsAvailable() const override;
    bool isCloggedFilterFailureActive() const override;
    std::vector<FailureHistory> failuresHistory() const override;
    FailureInfo failureInfo(kio::maintenance::FailureId id) const override;
    bool failureActive(kio::maintenance::FailureId id) const override;

private:
    void onNotifyTelemetryEvent(
        QString const &name, bool bIsActive, QString const &userData1, QString const &userData2);
    void updateFailureConnection();
    ResetMessage resetFailures(bool byUser, char const *signature);
};

} // namespace maintenance
} // namespace bridge
