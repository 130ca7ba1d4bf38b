#pragma once

#include "ztkio_export.h"

#include <QObject>
#include <QString>

namespace kio {
namespace hardware {

// A code scanner.
class ZTKIO_EXPORT CodeScanner : public QObject
{
    Q_OBJECT

public:
    explicit CodeScanner(QObject *parent)
        : QObject(parent)
    {
    }

    virtual bool connected() const = 0;

signals:
    void scanned(QString data);
    void connectedChanged(bool connected);
};

} // namespace hardware
} // namespace kio
