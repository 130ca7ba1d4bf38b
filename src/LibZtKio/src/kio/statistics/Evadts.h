/*
 * Offers the audit report as one text, the single identification values as separate texts, and
 * telemetry events through a signal. The report can be unavailable, so its caller tests the
 * optional before use; an empty optional is not the same as an empty text.
 */
#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <cstdint>

namespace kio {
namespace statistics {

// The EVA-DTS audit report, its identification texts and its telemetry events.
class ZTKIO_EXPORT Evadts : public QObject
{
    Q_OBJECT

public:
    struct Event
    {
        QString name;
        bool active = false;
        QString userDefined1;
        QString userDefined2;
        QDateTime dateTime;
        std::uint32_t countSinceInit = 0;
        std::uint32_t countSinceReset = 0;
        std::uint64_t durationMs = 0;
        std::uint64_t totalDurationMs = 0;
    };

    explicit Evadts(QObject *parent)
        : QObject(parent)
    {
    }

    // Empty while another user holds the audit data.
    virtual nonstd::optional_lite::optional<QString> report() = 0;
    virtual QString getMachineSerialNumber() const = 0;
    virtual QString getMachineBuildStandard() const = 0;
    virtual QString getMachineModelNumber() const = 0;
    virtual QString getDecimalPointPosition() const = 0;
    virtual QString getNumericCurrencyCode() const = 0;
    virtual QString getAlphabeticCurrencyCode() const = 0;
    virtual QString getSystemDate() const = 0;
    virtual QString getSystemTime() const = 0;

signals:
    // Shares its name with QObject::event(QEvent *) but takes another parameter: it hides that
    // function in this class and does not override it, so Qt's event delivery still reaches
    // QObject's.
    void event(Event const &event);
};

} // namespace statistics
} // namespace kio
