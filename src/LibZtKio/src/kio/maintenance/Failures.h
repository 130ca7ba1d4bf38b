#pragma once

#include "kio/Types.h"
#include "kio/maintenance/FailureId.h"
#include "ztkio_export.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace kio {
namespace maintenance {

// The machine's failures, their resets and the telemetry events they raise.
class ZTKIO_EXPORT Failures : public QObject
{
    Q_OBJECT

public:
    // What the machine shows after a reset; 2 stands for nothing on this machine.
    enum class ResetMessage : std::int32_t
    {
        ShowFailed = 0,
        ShowSuccess = 1,
        ShowNothing = 3
    };

    struct FailureInfo
    {
        QString name;
        std::vector<kio::Translation> translations;
        bool solvedByUser = false;
        bool resetAtStart = false;
        bool resettable = false;
        bool blocking = false;
        QDateTime dateTime;
    };

    struct Notification
    {
        FailureId id = FailureId::ActuatorBoard;
        FailureInfo info;
        bool active = false;
        QString userDefined1;
        QString userDefined2;
    };

    // One past failure; nothing fills it yet.
    struct FailureHistory
    {
        FailureId id = FailureId::ActuatorBoard;
        QDateTime dateTime;
    };

    explicit Failures(QObject *parent)
        : QObject(parent)
    {
    }

    virtual std::map<FailureId, FailureInfo> activeFailures() const = 0;
    virtual ResetMessage resetUserFailures() = 0;
    virtual ResetMessage resetAllFailures() = 0;
    virtual bool anyCupsAvailable() const = 0;
    virtual bool isCloggedFilterFailureActive() const = 0;
    virtual std::vector<FailureHistory> failuresHistory() const = 0;
    virtual FailureInfo failureInfo(FailureId id) const = 0;
    virtual bool failureActive(FailureId id) const = 0;

signals:
    void activeFailureChanged();
    void cupFailuresChanged();
    void cloggedFilterFailureChanged(bool isActive);
    void cupPositionOkChanged();
    void telemetryNotification(Notification notification);
    void failureActivityChanged(FailureId failureId);
};

} // namespace maintenance
} // namespace kio
