#pragma once

#include "ztkio_export.h"

#include <QObject>

namespace kio {
namespace hardware {

// The espresso brewer.
class ZTKIO_EXPORT Brewer : public QObject
{
    Q_OBJECT

public:
    explicit Brewer(QObject *parent)
        : QObject(parent)
    {
    }

    virtual void restartBrewer() = 0;
    virtual void skipRestart() = 0;
    virtual bool initAvailable() = 0;
};

} // namespace hardware
} // namespace kio
