#include "media/PlaylistSettings.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationLoader.h"
#include "media/PlaylistMedia.h"
#include "media/VideoPlaylist.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <algorithm>

namespace playlistsettings {

int playlist_count(QQmlListProperty<VideoPlaylist> *list)
{
    return static_cast<QList<VideoPlaylist *> *>(list->data)->size();
}

VideoPlaylist *playlist_at(QQmlListProperty<VideoPlaylist> *list, int index)
{
    return static_cast<QList<VideoPlaylist *> *>(list->data)->value(index);
}

QString translated(char const *text) { return QCoreApplication::translate("PlaylistSettings", text); }

} // namespace playlistsettings

QMap<PlaylistSettings::PlaylistManagementOption, char const *> const PlaylistSettings::m_managementOptionsModel {
    { NOT_CONFIGURED, QT_TRANSLATE_NOOP("PlaylistSettings", "Playlist not enabled") },
    { NO_INTERRUPTIONS,
        QT_TRANSLATE_NOOP("PlaylistSettings", "Playlist displayed without any interruption (always ON)") },
    { DISPENSING_STOP, QT_TRANSLATE_NOOP("PlaylistSettings", "Playlist interrupted during dispensing") },
};

PlaylistSettings::PlaylistSettings(QObject *parent)
    : QObject(parent)
{
    if (!gCoreEnv)
        return;
    connect(
        gCoreEnv->translator(), &Translator::languageChanged, this, &PlaylistSettings::managementOptionsModelChanged);
    if (ConfigurationManager *manager = gCoreEnv->configurationManager())
        connect(manager, &ConfigurationManager::configurationChanged, this, &PlaylistSettings::init);
}

PlaylistSettings::~PlaylistSettings() = default;

QQmlListProperty<VideoPlaylist> PlaylistSettings::playlistsProperty()
{
    return QQmlListProperty<VideoPlaylist>(
        this, &m_playlists, &playlistsettings::playlist_count, &playlistsettings::playlist_at);
}

void PlaylistSettings::setPlaylists(QList<VideoPlaylist *> const &playlists)
{
    m_playlists = playlists;
    m_callersPlaylists = playlists;
}

void PlaylistSettings::setIsInitialState(bool initialState)
{
    if (m_isInitialState == initialState)
        return;
    m_isInitialState = initialState;
    emit isInitialStateChanged(initialState);
}

void PlaylistSettings::setManagementOption(PlaylistManagementOption option)
{
    if (m_managementOption == option)
        return;
    m_managementOption = option;
    for (VideoPlaylist *playlist : qAsConst(m_playlists))
        playlist->setManagementOption(option);
    emit managementOptionChanged();
}

QVariantList PlaylistSettings::managementOptionsModel() const
{
    QVariantList model;
    for (auto it = m_managementOptionsModel.cbegin(); it != m_managementOptionsModel.cend(); ++it) {
        model.append(QVariantMap { { QStringLiteral("value"), int(it.key()) },
            { QStringLiteral("text"), playlistsettings::translated(it.value()) } });
    }
    return model;
}

QString PlaylistSettings::managementOptionToString(PlaylistManagementOption option) const
{
    char const *text = m_managementOptionsModel.value(option, nullptr);
    return playlistsettings::translated(
        text ? text : QT_TRANSLATE_NOOP("PlaylistSettings", "Playlist Option not Valid"));
}

bool PlaylistSettings::isNameUnique(QString const &name, VideoPlaylist *currentPlaylist) const
{
    for (VideoPlaylist *playlist : m_playlists) {
        if (playlist != currentPlaylist && playlist->name() == name)
            return false;
    }
    return true;
}

QString PlaylistSettings::getUniqueName(QString const &name) const
{
    if (isNameUnique(name))
        return name;
    for (int number = 1;; ++number) {
        QString const candidate = QStringLiteral("%1_%2").arg(name).arg(number);
        if (isNameUnique(candidate))
            return candidate;
    }
}

VideoPlaylist *PlaylistSettings::playlist(QString const &orbixId) const
{
    for (VideoPlaylist *playlist : m_playlists) {
        if (playlist->orbixId() == orbixId)
            return playlist;
    }
    return nullptr;
}

void PlaylistSettings::addPlaylist(QString const &name)
{
    auto *playlist = new VideoPlaylist(this);
    playlist->setName(name);
    playlist->setManagementOption(m_managementOption);
    addPlaylist(playlist);
}

void PlaylistSettings::addPlaylist(VideoPlaylist *playlist)
{
    if (!playlist) {
        playlist = new VideoPlaylist(this);
        playlist->setName(getUniqueName(tr("Playlist")));
        // The option is the same for every playlist of the set.
        playlist->setManagementOption(m_managementOption);
    }
    m_playlists.append(playlist);
    emit playlistsChanged();
    connect(playlist, &VideoPlaylist::dataChanged, this, &PlaylistSettings::checkInitialState, Qt::UniqueConnection);
    checkInitialState();
}

void PlaylistSettings::removePlaylist(VideoPlaylist *playlist)
{
    if (!playlist)
        return;
    m_playlists.removeAll(playlist);
    m_removedPlaylists.append(playlist);
    emit playlistsChanged();
    checkInitialState();
}

void PlaylistSettings::restoreRemovedPlaylist(VideoPlaylist *playlist, int index)
{
    if (!playlist || m_removedPlaylists.removeAll(playlist) == 0)
        return;
    m_playlists.insert(qBound(0, index, int(m_playlists.size())), playlist);
    emit playlistsChanged();
    checkInitialState();
}

void PlaylistSettings::duplicatePlaylist(VideoPlaylist *playlist)
{
    if (!playlist)
        return;
    auto *copy = new VideoPlaylist(*playlist, false, this);
    copy->setName(getUniqueName(QStringLiteral("%1 (%2)").arg(playlist->name(), tr("copy"))));
    addPlaylist(copy);
}

void PlaylistSettings::clear()
{
    for (VideoPlaylist *playlist : m_playlists + m_removedPlaylists) {
        if (!m_callersPlaylists.contains(playlist))
            playlist->deleteLater();
    }
    m_callersPlaylists.clear();
    m_playlists.clear();
    m_removedPlaylists.clear();
    emit playlistsChanged();
}

void PlaylistSettings::removeMedia(PlaylistMedia *media)
{
    for (VideoPlaylist *playlist : qAsConst(m_playlists)) {
        if (playlist->playlistMedias().contains(media)) {
            playlist->deleteMedia(media);
            return;
        }
    }
}

void PlaylistSettings::init()
{
    clear();
    Configuration const *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (configuration) {
        for (VideoPlaylist *stored : configuration->playlists())
            addPlaylist(new VideoPlaylist(*stored, true, this));
    }
    PlaylistManagementOption const option
        = m_playlists.isEmpty() ? NOT_CONFIGURED : m_playlists.constFirst()->managementOption();
    setManagementOption(option);
    checkInitialState();
}

void PlaylistSettings::checkInitialState()
{
    Configuration const *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    bool initial = configuration != nullptr;
    if (initial) {
        QList<VideoPlaylist *> const stored = configuration->playlists();
        initial = stored.size() == m_playlists.size();
        for (int i = 0; initial && i < stored.size(); ++i) {
            initial = std::any_of(m_playlists.cbegin(), m_playlists.cend(),
                [&stored, i](VideoPlaylist const *copy) { return copy->isEqual(stored.at(i)); });
        }
        initial = initial && (stored.isEmpty() || m_managementOption == stored.constFirst()->managementOption());
    }
    setIsInitialState(initial);
}

bool PlaylistSettings::save()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration) {
        LogFormatter(LogLevel::Warning).log(Log::Playlist)
            << Q_FUNC_INFO << "No configuration! Failed to save the Playlist!";
        return false;
    }
    // A nested playlist save empties the deleted media even when the shared transaction is rolled back.
    QList<QList<PlaylistMedia *>> deletedMedias;
    for (VideoPlaylist *playlist : qAsConst(m_playlists))
        deletedMedias.append(playlist->deletedMedias());
    ConfigurationLoader *loader = configuration->loader();
    loader->startSharedTransaction();
    auto failed = [&](char const *text, VideoPlaylist *playlist) {
        LogFormatter(LogLevel::Error).log(Log::Playlist) << Q_FUNC_INFO << text << playlist->dbId();
        loader->finishSharedTransaction(false);
        for (int i = 0; i < m_playlists.size(); ++i)
            m_playlists.at(i)->restoreDeletedMedias(deletedMedias.at(i));
        return false;
    };
    for (VideoPlaylist *playlist : qAsConst(m_removedPlaylists)) {
        if (!configuration->removePlaylist(playlist))
            return failed("Could not remove playlist: ", playlist);
    }
    for (VideoPlaylist *playlist : qAsConst(m_playlists)) {
        if (!configuration->savePlaylist(playlist))
            return failed("Could not save playlist: ", playlist);
    }
    if (!loader->finishSharedTransaction(true)) {
        LogFormatter(LogLevel::Error).log(Log::Playlist) << Q_FUNC_INFO << "Could not commit the playlists";
        for (int i = 0; i < m_playlists.size(); ++i)
            m_playlists.at(i)->restoreDeletedMedias(deletedMedias.at(i));
        return false;
    }
    configuration->reloadPlaylists();
    init();
    return true;
}
