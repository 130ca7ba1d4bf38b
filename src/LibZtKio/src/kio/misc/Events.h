#pragma once

#include "ztkio_export.h"

#include <QObject>
#include <QStringList>

namespace kio {
namespace misc {

// The machine's notification feed; nothing implements it yet.
class ZTKIO_EXPORT Events : public QObject
{
    Q_OBJECT

public:
    explicit Events(QObject *parent)
        : QObject(parent)
    {
    }

    // The notifications announced by notificationsAvailable.
    virtual QStringList notifications() const = 0;

signals:
    void notificationsAvailable();
};

} // namespace misc
} // namespace kio
