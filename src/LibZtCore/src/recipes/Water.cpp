/*
 * Holds a dose and a speed, accepts any integer without a range check, and emits a change signal
 * only when a setter receives a different value.
 */
#include "recipes/Water.h"

Water::Water(QObject *parent)
    : QObject(parent)
{
}

Water::Water(int dose, int speed, QObject *parent)
    : QObject(parent)
    , m_dose(dose)
    , m_speed(speed)
{
}

void Water::setDose(int dose)
{
    if (m_dose == dose)
        return;
    m_dose = dose;
    emit doseChanged();
}

void Water::setSpeed(int speed)
{
    if (m_speed == speed)
        return;
    m_speed = speed;
    emit speedChanged();
}

void Water::reset()
{
    m_dose = 0;
    m_speed = 0;
}
