#pragma once

#include "ztcore_export.h"

#include <QObject>

// The maintenance reminder and automatic-cleaning schedule the technician pages edit. Only the object exists
// for now; its values, loading and saving are filled in later.
class ZTCORE_EXPORT Maintenance : public QObject
{
    Q_OBJECT

public:
    explicit Maintenance(QObject *parent = nullptr);
};
