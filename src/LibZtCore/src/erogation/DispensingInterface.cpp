/*
 * Passes the optional initial state and the parent on to StateMachine, nothing more.
 */
#include "erogation/DispensingInterface.h"

DispensingInterface::DispensingInterface(QObject *parent)
    : StateMachine(parent)
{
}

DispensingInterface::DispensingInterface(int initialState, QObject *parent)
    : StateMachine(initialState, parent)
{
}
