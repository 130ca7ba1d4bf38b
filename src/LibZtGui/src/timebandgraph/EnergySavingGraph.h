#pragma once

#include "ztgui_export.h"

#include <QObject>

// The energy-saving time bands drawn as a graph.
class ZTGUI_EXPORT EnergySavingGraph : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};
