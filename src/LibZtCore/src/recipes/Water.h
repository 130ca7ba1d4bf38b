#pragma once

#include "ztcore_export.h"

#include <QObject>

// The water of a preparation step: a dose in the step's dose unit and a speed in tenths of a millilitre per
// second.
class ZTCORE_EXPORT Water : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int dose READ dose WRITE setDose NOTIFY doseChanged)
    Q_PROPERTY(int speed READ speed WRITE setSpeed NOTIFY speedChanged)

public:
    explicit Water(QObject *parent = nullptr);
    Water(int dose, int speed, QObject *parent = nullptr);

    int dose() const { return m_dose; }
    int speed() const { return m_speed; }

    void setDose(int dose);
    void setSpeed(int speed);
    // Both back to 0, silently.
    void reset();

signals:
    void doseChanged();
    void speedChanged();

private:
    int m_dose = 0;
    int m_speed = 0;
};
