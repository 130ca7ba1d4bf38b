#pragma once

#include "ztcore_export.h"

#include <QObject>

// One Wi-Fi access point found by a scan.
class ZTCORE_EXPORT AccessPoint : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};
