#pragma once

#include "ztkio_export.h"

#include <QObject>

namespace kio {
namespace statistics {

// The statistics settings; nothing implements or calls them.
class ZTKIO_EXPORT Settings : public QObject
{
    Q_OBJECT

public:
    explicit Settings(QObject *parent)
        : QObject(parent)
    {
    }

    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool reset() = 0;
};

} // namespace statistics
} // namespace kio
