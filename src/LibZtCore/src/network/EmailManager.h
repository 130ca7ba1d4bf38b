#pragma once

#include "ztcore_export.h"

#include <QObject>

// The e-mail report service of the machine.
class ZTCORE_EXPORT EmailManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    // Re-arms the EVA-DTS report e-mails from the current configuration's schedule.
    void updateEmailEvadtsTimers() { }
    // Re-wires the service to the current configuration's e-mail settings.
    void updateConnections() { }
};
