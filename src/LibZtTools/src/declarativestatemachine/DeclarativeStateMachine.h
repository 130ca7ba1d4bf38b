#pragma once

#include "StateMachineDescription.h"
#include "zttools_export.h"

#include <QObject>
#include <QStateMachine>

class LogModule;

namespace zttools::declarativestatemachine {

// A state machine built from a StateMachineDescription on the framework's engine. Entries, exits, fired
// transitions, start and stop are written as Debug lines to the owner's log module.
class ZTTOOLS_EXPORT DeclarativeStateMachine : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    DeclarativeStateMachine(LogModule const &logModule, QObject *parent = nullptr);
    ~DeclarativeStateMachine() override;

    // Meant to be called once, before start(). A description error ends the program with exit status 1.
    void setDescription(StateMachineDescription const &description);
    void start();
    // Stops, and starts again from the initial state 100 ms later.
    void restart();

    bool running() const { return m_machine.isRunning(); }

signals:
    void runningChanged();

private:
    QStateMachine m_machine;
    LogModule const &m_logModule;
};

} // namespace zttools::declarativestatemachine
