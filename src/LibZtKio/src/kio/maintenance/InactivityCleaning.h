#pragma once

#include "kio/maintenance/Rinsing.h"
#include "ztkio_export.h"

#include <QObject>

#include <cstdint>
#include <vector>

namespace kio {
namespace maintenance {

// The programs that run after a time without dispensing.
class ZTKIO_EXPORT InactivityCleaning : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        RinsingType type = RinsingType::CompleteMachine;
        bool enabled = false;
        std::int32_t time = 0;
        std::int32_t dose = 0;
    };

    explicit InactivityCleaning(QObject *parent)
        : QObject(parent)
    {
    }

    virtual std::vector<Settings> cleanings() const = 0;

signals:
    void inactivitiyCleaningUpdated();
};

} // namespace maintenance
} // namespace kio
