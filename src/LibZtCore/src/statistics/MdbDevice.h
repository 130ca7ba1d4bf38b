#pragma once

#include "ztcore_export.h"

#include <QObject>

// The MDB audit device of the statistics: serves the EVA-DTS file to the payment's audit requests.
class ZTCORE_EXPORT MdbDevice : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    void onPaymentRequestEvadtsFile();
};
