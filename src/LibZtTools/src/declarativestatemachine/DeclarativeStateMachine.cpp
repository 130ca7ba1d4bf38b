#include "DeclarativeStateMachine.h"

#include "DelayedTransition.h"
#include "GuardedSignalTransition.h"
#include "LogFormatter.h"
#include "LogModule.h"
#include "SignalUtils.h"
#include "ZtAssert.h"

#include <QFinalState>
#include <QHash>
#include <QState>
#include <QTimer>

#include <cstdlib>

namespace zttools::declarativestatemachine {

namespace {

[[noreturn]] void failDescription(char const *condition, QString const &message, int line)
{
    printReleaseAssertMsg(condition, message, __FILE__, line);
    std::exit(1);
}

void debugLine(LogModule const &module, QString const &text)
{
    LogFormatter(LogLevel::Debug).log(module).noquote() << text;
}

} // namespace

DeclarativeStateMachine::DeclarativeStateMachine(LogModule const &logModule, QObject *parent)
    : QObject(parent)
    , m_logModule(logModule)
{
    connect(&m_machine, &QStateMachine::runningChanged, this, [this] {
        LogFormatter(LogLevel::Debug).log(m_logModule).noquote()
            << "State machine" << (m_machine.isRunning() ? "Started" : "Stopped");
        emit runningChanged();
    });
}

DeclarativeStateMachine::~DeclarativeStateMachine() = default;

void DeclarativeStateMachine::setDescription(StateMachineDescription const &description)
{
    QHash<QString, QAbstractState *> states;
    LogModule const &logModule = m_logModule;

    for (int i = 0; i < description.states.size(); ++i) {
        StateDescription const &sd = description.states.at(i);
        QAbstractState *state = nullptr;
        if (i == 0) {
            auto *initial = new QState(&m_machine);
            m_machine.setInitialState(initial);
            state = initial;
        } else if (i == description.states.size() - 1) {
            state = new QFinalState(&m_machine);
        } else {
            state = new QState(&m_machine);
        }
        connect(
            state, &QAbstractState::entered, state,
            [sd, &logModule] {
                debugLine(logModule, QStringLiteral("> %1").arg(sd.name));
                if (sd.onEntry)
                    sd.onEntry();
            },
            Qt::DirectConnection);
        connect(
            state, &QAbstractState::exited, state,
            [sd, &logModule] {
                debugLine(logModule, QStringLiteral("< %1").arg(sd.name));
                if (sd.onExit)
                    sd.onExit();
            },
            Qt::DirectConnection);
        states[sd.name] = state;
    }

    for (int i = 0; i < description.states.size(); ++i) {
        StateDescription const &sd = description.states.at(i);
        if (i == description.states.size() - 1) {
            if (!sd.transitions.isEmpty())
                failDescription("stateDescription.transitions.size() == 0",
                    QStringLiteral("Attempting to add transitions from final state %1").arg(sd.name), __LINE__);
            break;
        }
        auto *source = qobject_cast<QState *>(states.value(sd.name));
        for (TransitionDescription const &td : sd.transitions) {
            QAbstractState *targetState = states.value(td.target);
            if (targetState == nullptr)
                failDescription("targetState != nullptr",
                    QStringLiteral("Attempting to set a transition to undefined state %1").arg(td.target), __LINE__);

            QAbstractTransition *transition = nullptr;
            QString text;
            switch (td.kind) {
            case Delayed:
                transition = new DelayedTransition(source, td.delay);
                text = QStringLiteral(" ^ Transition from %1 to %2 trigerred (timeout %3ms)")
                           .arg(sd.name, td.target)
                           .arg(td.delay.count());
                break;
            case Signal:
                if (!signalutils::classContainsSignal(td.obj, td.signal))
                    failDescription("zttools::signalutils::classContainsSignal(transitionDescription.obj, "
                                    "transitionDescription.signal)",
                        QStringLiteral("Signal %1 does not exist")
                            .arg(signalutils::classAndSignalName(td.obj, td.signal, false)),
                        __LINE__);
                transition = new GuardedSignalTransition(td.obj, td.signal, source, td.guard);
                text = QStringLiteral(" ^ Transition from %1 to %2 triggered, signal %3")
                           .arg(sd.name, td.target, signalutils::classAndSignalName(td.obj, td.signal, true));
                break;
            case Direct:
                transition = new GuardedSignalTransition(source, "2entered()", source, td.guard);
                text = QStringLiteral(" ^ Transition from %1 to %2 triggered (direct)").arg(sd.name, td.target);
                break;
            default:
                failDescription("transitionDescription.kind <= TransitionKind::Signal",
                    QStringLiteral("Unknown transition kind %1 from state %2").arg(int(td.kind)).arg(sd.name),
                    __LINE__);
            }
            if (!td.comment.isNull())
                text += QStringLiteral(" - ") + td.comment;
            transition->setTargetState(targetState);
            source->addTransition(transition);
            connect(
                transition, &QAbstractTransition::triggered, transition,
                [text, &logModule] { debugLine(logModule, text); }, Qt::DirectConnection);
        }
    }
}

void DeclarativeStateMachine::start() { m_machine.start(); }

void DeclarativeStateMachine::restart()
{
    m_machine.stop();
    QTimer::singleShot(100, this, [this] { m_machine.start(); });
}

} // namespace zttools::declarativestatemachine
