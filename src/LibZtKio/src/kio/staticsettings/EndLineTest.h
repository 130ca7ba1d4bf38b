#pragma once

#include "ztkio_export.h"

#include <QObject>

namespace kio {
namespace staticsettings {

// The end-of-line test mode of a new machine.
class ZTKIO_EXPORT EndLineTest : public QObject
{
    Q_OBJECT

public:
    explicit EndLineTest(QObject *parent)
        : QObject(parent)
    {
    }

    virtual void setEndLineTestEnabled(bool enabled) = 0;
    virtual bool endLineTestEnabled() const = 0;

signals:
    bool endLineTestEnabledChanged(bool enabled);
};

} // namespace staticsettings
} // namespace kio
