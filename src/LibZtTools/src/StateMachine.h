#pragma once

#include "zttools_export.h"

#include <QDebug>
#include <QList>
#include <QMetaMethod>
#include <QObject>
#include <QPointer>

// Base of the hand-written sequencers. States are small non-negative integers of the derived machine.
// A transition begins at once (stateExit) and completes on the next pass of the event loop (stateEnter);
// signals received in between are queued and delivered, in arrival order, once the next state has begun.
class ZTTOOLS_EXPORT StateMachine : public QObject
{
    Q_OBJECT

public:
    enum ReservedState
    {
        InvalidState = -1,
        TransitionState = -2
    };

    struct SignalReception
    {
        QPointer<QObject> sender;
        QMetaMethod method;
        bool duringTransition = false;
    };

    explicit StateMachine(QObject *parent = nullptr);
    explicit StateMachine(int initialState, QObject *parent = nullptr);
    ~StateMachine() override;

    bool setInitialState(int state);
    bool setState(int state, bool force = false);
    // Leaves and re-enters the current state.
    bool setStateAgain();

    using QObject::connect;
    // Routes the sender's signal, in SIGNAL() text form, to onSignal.
    bool connect(QObject const *sender, char const *signal);

    int state() const { return m_state; }
    int previousState() const { return m_previousState; }
    int nextState() const { return m_nextState; }
    bool inTransition() const { return m_inTransition; }

    // Whether the method is the given signal, for example &MyMachine::screensaverExited.
    template <typename T> static bool isSignal(QMetaMethod const &method, T signal)
    {
        QMetaMethod const wanted = QMetaMethod::fromSignal(signal);
        if (!wanted.isValid())
            qDebug() << "Invalid QMetaMethod compared to " << method.name();
        return wanted.isValid() && method == wanted;
    }

    virtual QString stateToString(int state) const;

signals:
    void stateExit();
    void stateEnter();

protected:
    virtual void onSignal(QObject const *sender, QMetaMethod const &method, bool duringTransition);

    int m_previousState = InvalidState;
    int m_state = InvalidState;
    int m_nextState = InvalidState;
    bool m_inTransition = false;
    QList<SignalReception> m_pendingReceptions;
    QMetaMethod m_currentSignal;

private slots:
    void goToNextState();
    void handleSignal();

private:
    void handleSignal(SignalReception const &reception);
};
