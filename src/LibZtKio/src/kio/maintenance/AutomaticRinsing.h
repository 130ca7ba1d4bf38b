#pragma once

#include "kio/Optional.h"
#include "kio/maintenance/Rinsing.h"
#include "ztkio_export.h"

#include <QObject>
#include <QTime>

#include <vector>

namespace kio {
namespace maintenance {

// The calendar programs of automatic cleaning.
class ZTKIO_EXPORT AutomaticRinsing : public QObject
{
    Q_OBJECT

public:
    struct Rinsing
    {
        RinsingType type = RinsingType::CompleteMachine;
        RinsingDays days = RinsingDays::Monday;
        QTime time;
    };

    explicit AutomaticRinsing(QObject *parent)
        : QObject(parent)
    {
    }

    // Empty while automatic cleaning is off.
    virtual nonstd::optional_lite::optional<std::vector<Rinsing>> rinsingData() const = 0;
    virtual bool setRinsingData(nonstd::optional_lite::optional<std::vector<Rinsing>> const &rinsings) = 0;

signals:
    void automaticCleaningsUpdated();
};

} // namespace maintenance
} // namespace kio
