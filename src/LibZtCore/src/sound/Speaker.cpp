/*
 * Plays beeps by starting and stopping a looping media player that lives on its own thread. The
 * emitter's worker emits playSound, sleeps for the beep and emits stopSound, and queued
 * connections carry both to the player. Teardown ends the worker first, then the player, then the
 * player's thread.
 */
#include "Speaker.h"

#include "LogFormatter.h"

#include <QMediaPlayer>
#include <QMediaPlaylist>
#include <QUrl>

Speaker::Speaker(QObject *parent)
    : SoundEmitter(parent)
{
    m_playerThread.setObjectName(QStringLiteral("SpeakerPlayer"));
    m_playerThread.start(QThread::InheritPriority);
    // setPriority has an effect only on a running thread, so it must follow start.
    m_playerThread.setPriority(QThread::IdlePriority);

    m_pPlaylist = new QMediaPlaylist(this);
    m_pPlaylist->addMedia(QUrl(QStringLiteral("qrc:/speaker.wav")));
    m_pPlaylist->setPlaybackMode(QMediaPlaylist::CurrentItemInLoop);
    // Created without a parent, because moveToThread refuses an object that has one.
    m_pPlayer = new QMediaPlayer();
    m_pPlayer->setPlaylist(m_pPlaylist);
    m_pPlayer->moveToThread(&m_playerThread);

    QMediaPlayer *player = m_pPlayer;
    // The player as context object ties the handler to the player's life and runs it on the
    // player's thread.
    connect(player, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), player,
        [this, player](QMediaPlayer::Error error) {
            if (!m_playerErrorLogged.exchange(true)) {
                LogFormatter(LogLevel::Warning).log(Log::InputOutput)
                    << "void Speaker::play()"
                    << ": Sound player error" << int(error) << player->errorString();
            }
        });
    connect(this, &SoundEmitter::playSound, m_pPlayer, &QMediaPlayer::play, Qt::QueuedConnection);
    connect(this, &SoundEmitter::stopSound, m_pPlayer, &QMediaPlayer::stop, Qt::QueuedConnection);
}

Speaker::~Speaker()
{
    stopWorker();
    // The player goes on its own thread, before that thread ends.
    m_pPlayer->deleteLater();
    m_playerThread.quit();
    m_playerThread.wait();
}

void Speaker::play() { emit playSound(); }

void Speaker::stop() { emit stopSound(); }

void Speaker::play(SoundEmitter::Sound const &sound)
{
    emit playSound();
    QThread::msleep(sound.duration);
    emit stopSound();
    if (sound.pause != 0)
        QThread::msleep(sound.pause);
}
