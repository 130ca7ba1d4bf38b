#pragma once

#include "ztcore_export.h"

#include <QObject>

// The speaker volume of a configuration, first taken from the hardware's current volume.
class ZTCORE_EXPORT SpeakerSetup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int minVolume READ minVolume CONSTANT)
    Q_PROPERTY(int maxVolume READ maxVolume CONSTANT)
    Q_PROPERTY(int volume READ volume WRITE setVolume NOTIFY volumeChanged)

public:
    explicit SpeakerSetup(QObject *parent = nullptr);

    // The bounds of the hardware's speaker-volume scale.
    int minVolume() const;
    int maxVolume() const;
    int volume() const { return m_volume; }
    // Applies a new volume within the scale to the hardware, then stores it; other values are ignored.
    void setVolume(int volume);

signals:
    void volumeChanged();

private:
    int m_volume = 0;
};
