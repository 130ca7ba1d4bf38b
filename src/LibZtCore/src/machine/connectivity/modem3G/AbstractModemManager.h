#pragma once

#include "ztcore_export.h"

#include <QObject>

// What the modem connection state machine knows of the modem manager: the requests it follows and the two
// questions it asks before acting on one.
class ZTCORE_EXPORT AbstractModemManager : public QObject
{
    Q_OBJECT

public:
    explicit AbstractModemManager(QObject *parent = nullptr);
    ~AbstractModemManager() override;

    // True while the modem job last started is running.
    virtual bool isModemBusy() const = 0;
    // The modem settings' switch.
    virtual bool isModemEnabled() const = 0;

signals:
    void executeNextAction();
    void checkSimRequest();
    void checkConnectionRequest();
    void modemSettingsChanged();
    void resetModemRequest();
    void startInternetConnectionRequest();
    void stopInternetConnectionRequest();
};
