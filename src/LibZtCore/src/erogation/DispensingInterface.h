#pragma once

#include "StateMachine.h"
#include "ztcore_export.h"

// What every unit that dispenses for the machine shares: the outcome signals, the slots through which a unit
// hears its own source's outcomes (they do nothing here), and the two operations each unit provides.
class ZTCORE_EXPORT DispensingInterface : public StateMachine
{
    Q_OBJECT

public:
    explicit DispensingInterface(QObject *parent = nullptr);
    DispensingInterface(int initialState, QObject *parent);

    virtual bool isErogating() const = 0;
    // Wires the unit to the source of its outcomes, through the virtual slots below.
    virtual void makeConnections() = 0;

signals:
    void erogationTakeCup();
    void erogationStopped();
    void erogationDone();
    void erogationFailed();
    void erogationStarted();
    void isErogatingChanged();

private slots:
    virtual void onErogationTakeCup() { }
    virtual void onErogationStopped() { }
    virtual void onErogationDone() { }
    virtual void onErogationFailed() { }
    virtual void onErogationStarted() { }
};
