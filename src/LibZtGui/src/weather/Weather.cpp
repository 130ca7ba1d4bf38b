#include "weather/Weather.h"

Weather::Weather(QObject *parent)
    : QObject(parent)
{
}

void Weather::load() { }

void Weather::setIsActive(bool active)
{
    if (m_isActive == active)
        return;
    m_isActive = active;
    emit isActiveChanged();
}
