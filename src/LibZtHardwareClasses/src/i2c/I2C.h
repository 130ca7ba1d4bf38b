#pragma once

#include "zthardwareclasses_export.h"

#include <QList>
#include <QObject>
#include <QString>

class I2CInterface;

// Hands out one I2CInterface per device path; owns the interfaces it registered.
class ZTHARDWARECLASSES_EXPORT I2C : public QObject
{
    Q_OBJECT

public:
    explicit I2C(QObject *parent = nullptr);
    ~I2C() override;

    // The registered interface of path, or a newly opened and registered one; null when opening fails.
    I2CInterface *interfaceForPath(QString path);

    QList<I2CInterface *> const &interfaces() const { return m_interfaces; }

private:
    QList<I2CInterface *> m_interfaces;
};
