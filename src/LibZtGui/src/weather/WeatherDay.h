#pragma once

#include "ztgui_export.h"

#include <QObject>

// One day of the weather forecast.
class ZTGUI_EXPORT WeatherDay : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};
