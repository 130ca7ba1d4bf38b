#pragma once

#include "ztkio_export.h"

#include <QObject>

namespace kio {
namespace staticsettings {

// The customer interface's customisation screen.
class ZTKIO_EXPORT Display : public QObject
{
    Q_OBJECT

public:
    explicit Display(QObject *parent)
        : QObject(parent)
    {
    }

    virtual bool customizationScreenEnabled() const = 0;

signals:
    bool customizationScreenEnabledChanged();
};

} // namespace staticsettings
} // namespace kio
