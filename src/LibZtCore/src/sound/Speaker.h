#pragma once

#include "sound/SoundEmitter.h"
#include "ztcore_export.h"

#include <QThread>

#include <atomic>

class QMediaPlayer;
class QMediaPlaylist;

// Beeps as the looping sound "qrc:/speaker.wav", played through a media player on an idle-priority thread
// for the length of each beep.
class ZTCORE_EXPORT Speaker : public SoundEmitter
{
    Q_OBJECT

public:
    explicit Speaker(QObject *parent = nullptr);
    ~Speaker() override;

    void play() override;
    void stop() override;
    void play(SoundEmitter::Sound const &sound) override;

private:
    QThread m_playerThread;
    QMediaPlayer *m_pPlayer = nullptr;
    QMediaPlaylist *m_pPlaylist = nullptr;
    // A machine without audio output reports the same error on every beep: it is logged once.
    std::atomic<bool> m_playerErrorLogged { false };
};
