/*
 * Switches a hardware output on and off, timing each queued beep by sleeping on the calling
 * thread.
 */
#include "Buzzer.h"

#include "HardwareEnvironment.h"

#include <QThread>

Buzzer::Buzzer(QObject *parent)
    : SoundEmitter(parent)
{
}

Buzzer::~Buzzer() { stopWorker(); }

void Buzzer::setOutput(bool on)
{
    if (gHardwareEnv)
        gHardwareEnv->setDeviceEnabled(HardwareEnvironment::OutputBuzzer, on);
}

void Buzzer::play() { setOutput(true); }

void Buzzer::stop() { setOutput(false); }

void Buzzer::play(SoundEmitter::Sound const &sound)
{
    // A period of 0 skips the beep whole, including its duration and its pause.
    if (sound.period == 0)
        return;
    setPeriod(sound.period);
    setOutput(true);
    QThread::msleep(sound.duration);
    setOutput(false);
    if (sound.pause != 0)
        QThread::msleep(sound.pause);
}
