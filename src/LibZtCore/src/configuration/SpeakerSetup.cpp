#include "configuration/SpeakerSetup.h"

#include "HardwareEnvironment.h"

namespace {

HardwareEnvironment *environment() { return gHardwareEnv; }

} // namespace

SpeakerSetup::SpeakerSetup(QObject *parent)
    : QObject(parent)
{
    if (environment())
        m_volume = environment()->deviceSetting(HardwareEnvironment::DeviceSettingSpeakerVolume);
}

int SpeakerSetup::minVolume() const
{
    return environment() ? environment()->settingScale(HardwareEnvironment::DeviceSettingSpeakerVolume).first : 0;
}

int SpeakerSetup::maxVolume() const
{
    return environment() ? environment()->settingScale(HardwareEnvironment::DeviceSettingSpeakerVolume).second : 0;
}

void SpeakerSetup::setVolume(int volume)
{
    HardwareEnvironment *hardware = environment();
    if (!hardware || volume == m_volume)
        return;
    auto const scale = hardware->settingScale(HardwareEnvironment::DeviceSettingSpeakerVolume);
    if (volume < scale.first || volume > scale.second)
        return;
    hardware->setDeviceSetting(HardwareEnvironment::DeviceSettingSpeakerVolume, volume);
    m_volume = volume;
    emit volumeChanged();
}
