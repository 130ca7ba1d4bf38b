#pragma once

#include "sound/SoundEmitter.h"
#include "ztcore_export.h"

// Beeps on the hardware environment's buzzer output, switched on for the length of each beep.
class ZTCORE_EXPORT Buzzer : public SoundEmitter
{
    Q_OBJECT

public:
    explicit Buzzer(QObject *parent = nullptr);
    ~Buzzer() override;

    void play() override;
    void stop() override;
    void play(SoundEmitter::Sound const &sound) override;

private:
    static void setOutput(bool on);
};
