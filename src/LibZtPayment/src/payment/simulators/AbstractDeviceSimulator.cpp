#include "payment/simulators/AbstractDeviceSimulator.h"

AbstractDeviceSimulator::AbstractDeviceSimulator(QObject *parent)
    : QObject(parent)
{
}

void AbstractDeviceSimulator::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    onSetEnabled(enabled);
}

bool AbstractDeviceSimulator::handleCommand(MdbMessage const &frame, bool *decoding)
{
    if (isCommTimeoutActive())
        return true;
    return onCommand(frame, decoding);
}

void AbstractDeviceSimulator::handleMdbSignalization(MdbByte byte) { onMdbSignalization(byte); }

void AbstractDeviceSimulator::clearAnswer()
{
    m_answer.clear();
    m_dataAnswer = false;
}

bool AbstractDeviceSimulator::simulateCommTimeout(int durationMs)
{
    m_commTimeoutMs = durationMs;
    m_commTimeout.start();
    return true;
}

bool AbstractDeviceSimulator::isCommTimeoutActive() const
{
    return m_commTimeout.isValid() && m_commTimeout.elapsed() < m_commTimeoutMs;
}

bool AbstractDeviceSimulator::onCommand(MdbMessage const &, bool *)
{
    // Takes the frame and prepares no answer.
    return true;
}

void AbstractDeviceSimulator::onMdbSignalization(MdbByte) { }

void AbstractDeviceSimulator::onSetEnabled(bool) { }

void AbstractDeviceSimulator::setAnswer(MdbMessage const &answer, bool dataAnswer)
{
    m_answer = answer;
    m_dataAnswer = dataAnswer;
}
