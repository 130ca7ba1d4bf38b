#pragma once

#include "ztgui_export.h"

#include <QObject>

// The price time bands drawn as a graph.
class ZTGUI_EXPORT PaymentTimeBandGraph : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};
