#pragma once

#include "ztcore_export.h"

#include <QObject>

// The user manual's QR codes.
class ZTCORE_EXPORT UserManual : public QObject
{
    Q_OBJECT

public:
    explicit UserManual(QObject *parent = nullptr);
    ~UserManual() override;
};
