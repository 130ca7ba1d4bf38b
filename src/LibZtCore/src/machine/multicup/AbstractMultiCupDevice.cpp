/*
 * Holds what the parts of the multicup module share: a kind fixed at construction, the last status
 * set, the start-up parameters and access to the buzzer. A new status enters through setStatus,
 * which stores it and emits statusChanged. Nothing here connects that signal to
 * handleStatusChanged, so a subclass that wants to react must do so itself, as the claw does. The
 * machine objects are looked up through gCoreEnv at call time; without them the message list stays
 * empty and the buzzer is left alone.
 */
#include "machine/multicup/AbstractMultiCupDevice.h"

#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "machine/Machine.h"
#include "sound/SoundEmitter.h"

#include <QCoreApplication>

namespace multicup {

AbstractMultiCupDevice::AbstractMultiCupDevice(
    AbstractMultiCupDevicesType type, QList<VirtualDB::VDB_Parameter> parameters, QObject *parent)
    : QObject(parent)
    , m_type(type)
    , m_parameters(std::move(parameters))
{
}

void AbstractMultiCupDevice::setStatus(AbstractMultiCupDeviceStatus status)
{
    // A repeated status is dropped here, so it causes no second signal: starting from Undefined,
    // the calls Ready, Ready, Moving emit twice.
    if (status == m_status)
        return;
    // Stored before the signal goes out, because a slot such as the claw's reads status() instead
    // of taking the signal's arguments.
    m_status = status;
    emit statusChanged(m_type, m_status);
}

QString AbstractMultiCupDevice::name() const { return typeToString(m_type); }

QList<CanMessage *> AbstractMultiCupDevice::createInitParameters() const
{
    QList<CanMessage *> messages;
    // The environment, the machine or the protocol may be missing; the result is then an empty
    // list, which looks the same as that of a device without parameters.
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    AbstractErogationProtocol *protocol = machine ? machine->erogationManager()->erogationProtocol() : nullptr;
    if (!protocol)
        return messages;
    for (VirtualDB::VDB_Parameter parameter : m_parameters) {
        // A null message is skipped, so the list can be shorter than m_parameters and a position
        // in it doesn't identify the parameter.
        if (CanMessage *message = protocol->createSetParameterMessage(parameter))
            messages.append(message);
    }
    return messages;
}

QString AbstractMultiCupDevice::typeToString(int type)
{
    // A value that is no kind, including the end marker CupSubDevicesNumber (5), falls to the
    // default and gives an empty name.
    switch (type) {
    case MainDevice:
        return QCoreApplication::translate("AbstractMultiCupDevice", "MultiCup module",
            "name of main multicup module that deals intreaction between sub modules");
    case CupDrop:
        return QCoreApplication::translate(
            "AbstractMultiCupDevice", "Cup Drop module", "name of the module that deals with the cup drop");
    case CupClaw:
        return QCoreApplication::translate(
            "AbstractMultiCupDevice", "Cup Claw module", "name of the module that deals with the cup catch");
    case CupColumn:
        return QCoreApplication::translate(
            "AbstractMultiCupDevice", "Cup Columns module", "name of the module that deals with the cup columns");
    case BlockColumn:
        return QCoreApplication::translate("AbstractMultiCupDevice", "Cup Block Columns module",
            "name of the module that deals with the block of columns");
    default:
        return QString();
    }
}

QString AbstractMultiCupDevice::statusToString(int status) const
{
    // The text is translated at each call, so it follows the translators installed at that moment.
    // Numbers in the gaps of the enum, such as 3 or 15, give an empty string.
    switch (status) {
    case Undefined:
        return QCoreApplication::translate(
            "AbstractMultiCupDevice", "Undefined", "multicup submodule status is not known yet");
    case NotPresent:
        return QCoreApplication::translate("AbstractMultiCupDevice", "Not Present", "multicup submodule not connected");
    case NonConfigured:
        return QCoreApplication::translate(
            "AbstractMultiCupDevice", "Not Configured", "multicup submodule is not configured yet");
    case Ready:
        return QCoreApplication::translate("AbstractMultiCupDevice", "Ready", "multicup submodule is ready to work");
    case Moving:
        return QCoreApplication::translate("AbstractMultiCupDevice", "Moving", "multicup submodule is moving");
    case Error:
        return QCoreApplication::translate(
            "AbstractMultiCupDevice", "Error", "multicup submodule is in error (generic)");
    case ErrorMotor:
        return QCoreApplication::translate(
            "AbstractMultiCupDevice", "Motor Error", "multicup submodule motor is in error");
    case ErrorMotorOverCurrent:
        return QCoreApplication::translate(
            "AbstractMultiCupDevice", "Motor Over Current Error", "multicup submodule motor is in over current error");
    case ErrorMotorBlocked:
        return QCoreApplication::translate(
            "AbstractMultiCupDevice", "Motor Blocked", "multicup submodule motor is blocked");
    case ErrorEncoder:
        return QCoreApplication::translate(
            "AbstractMultiCupDevice", "Encoder Error", "multicup submodule encoder error");
    case ErrorTimeoutElapsed:
        return QCoreApplication::translate(
            "AbstractMultiCupDevice", "Timeout Error", "multicup submodule is in error for timeout");
    case ErrorHomeSwitch:
        return QCoreApplication::translate(
            "AbstractMultiCupDevice", "Home Switch Error", "multicup submodule Home position switch not working");
    case ErrorPositionSwitch:
        return QCoreApplication::translate(
            "AbstractMultiCupDevice", "Position Switch Error", "multicup submodule out position switch not working");
    default:
        return QString();
    }
}

void AbstractMultiCupDevice::handleStatusChanged() { handleBuzzerNotification(false); }

void AbstractMultiCupDevice::handleBuzzerNotification(bool on)
{
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    SoundEmitter *emitter = machine ? machine->soundEmitter() : nullptr;
    if (!emitter)
        return;
    // 60 beeps of 500 ms, each with 250 ms of silence, make 60 × 750 ms = 45 s of alert unless it
    // is cleared earlier.
    if (on)
        emitter->emitSound(500, 60, 250);
    else
        emitter->clear();
}

} // namespace multicup
