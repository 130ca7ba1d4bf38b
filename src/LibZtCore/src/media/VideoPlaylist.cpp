/*
 * Keeps an ordered list of media pointers and tells QML and the storage code when it changes.
 * Edits made through addMedia(), addVideo(), addImage(), deleteMedia() and moveMedia() pass
 * through togglePlaylistChanged(), which drops the remote id unless the loading mark is set, and
 * then emit dataChanged(). Removed media move to a second list instead of being destroyed. The
 * remote record travels as a small JSON object between data() and setData().
 */
#include "media/VideoPlaylist.h"

#include "JsonText.h"
#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "filesystemutility/FileSystemUtility.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonValue>

namespace videoplaylist {

// The object pointer is the playlist that playlistMediasProperty() passed in, which is what makes
// the cast valid.
int medias_count(QQmlListProperty<PlaylistMedia> *list)
{
    return static_cast<VideoPlaylist *>(list->object)->mediaCount();
}

PlaylistMedia *media_at(QQmlListProperty<PlaylistMedia> *list, int index)
{
    // value() yields a null pointer for an index outside the list, where at() would assert or read
    // past the end.
    return static_cast<VideoPlaylist *>(list->object)->playlistMedias().value(index);
}

} // namespace videoplaylist

VideoPlaylist::VideoPlaylist(QObject *parent)
    : QObject(parent)
{
}

VideoPlaylist::VideoPlaylist(unsigned typeMask, QObject *parent)
    : QObject(parent)
    , m_typeFlags(typeMask)
{
}

// Without ids the copy gets -1 and counts as not yet stored. The uuid, the player's position and
// the list of deleted media are not taken over.
VideoPlaylist::VideoPlaylist(VideoPlaylist const &other, bool withIds, QObject *parent)
    : QObject(parent)
    , m_dbId(withIds ? other.m_dbId : -1)
    , m_name(other.m_name)
    , m_isRandom(other.m_isRandom)
    , m_typeFlags(other.m_typeFlags)
    , m_managementOption(other.m_managementOption)
{
    // The trip through JSON carries the remote id, mode, type and active mark in one step. It must
    // come before the media are added under the loading mark, which keeps the id from being
    // cleared.
    setData(other.data());
    // The copied media are the other's content: the remote id stays.
    m_isLoading = true;
    for (PlaylistMedia const *media : other.m_playlistMedias)
        addMedia(new PlaylistMedia(*media, withIds, this));
    m_isLoading = false;
}

QJsonObject VideoPlaylist::formatObjectData(QString const &id, Mode mode, PlaylistType type, bool active)
{
    return { { QStringLiteral("id"), id }, { QStringLiteral("mode"), static_cast<int>(mode) },
        { QStringLiteral("type"), static_cast<int>(type) }, { QStringLiteral("isActive"), active } };
}

// Names a single type. A combination such as 6, Screensaver with Dispensing, matches no case and
// reads "unknown".
QString VideoPlaylist::typeString(PlaylistType type)
{
    switch (type) {
    case Screensaver:
        return QStringLiteral("screensaver");
    case Dispensing:
        return QStringLiteral("dispensing");
    case BreakingNewsP1:
        return QStringLiteral("breaking_news_high");
    case BreakingNewsP2:
        return QStringLiteral("breaking_news_medium");
    case BreakingNewsP3:
        return QStringLiteral("breakingnews_low");
    case HomePage:
        return QStringLiteral("homepage");
    case DisabilityUI:
        return QStringLiteral("disabilityui");
    case None:
        break;
    }
    return QStringLiteral("unknown");
}

void VideoPlaylist::setDbId(int id)
{
    if (m_dbId == id)
        return;
    m_dbId = id;
    emit dbIdChanged();
}

void VideoPlaylist::setName(QString const &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged(m_name);
    emit dataChanged();
    emit playlistChanged();
}

void VideoPlaylist::setIsRandom(bool random)
{
    if (m_isRandom == random)
        return;
    m_isRandom = random;
    emit isRandomChanged();
    emit dataChanged();
}

void VideoPlaylist::addTypeFlag(PlaylistType type)
{
    m_typeFlags |= unsigned(type);
    emit typeChanged();
}

void VideoPlaylist::removeTypeFlag(PlaylistType type)
{
    if ((m_typeFlags & unsigned(type)) == 0)
        return;
    // The exclusive or clears a bit only because the test above found it set; on a clear bit it
    // would set it. A mask of 6 less Dispensing (4) leaves 2.
    m_typeFlags ^= unsigned(type);
    emit typeChanged();
}

QByteArray VideoPlaylist::data() const
{
    return QJsonDocument(formatObjectData(m_orbixId, m_mode, m_type, m_isActive)).toJson(QJsonDocument::Compact);
}

// Fields that are missing or of another JSON type fall back to an empty id, None, Mode0 and
// inactive, so old values never survive a call. No signal is emitted.
void VideoPlaylist::setData(QByteArray const &data)
{
    QJsonObject const record = JsonText::parse(data).object();
    QJsonValue const id = record.value(QStringLiteral("id"));
    QJsonValue const type = record.value(QStringLiteral("type"));
    QJsonValue const mode = record.value(QStringLiteral("mode"));
    QJsonValue const active = record.value(QStringLiteral("isActive"));
    m_orbixId = id.isString() ? id.toString() : QString();
    m_type = static_cast<PlaylistType>(type.isDouble() ? type.toInt() : 0);
    m_mode = static_cast<Mode>(mode.isDouble() ? mode.toInt() : 0);
    m_isActive = active.isBool() && active.toBool();
}

void VideoPlaylist::setManagementOption(PlaylistSettings::PlaylistManagementOption option)
{
    if (m_managementOption == option)
        return;
    m_managementOption = option;
    emit managementOptionChanged();
}

void VideoPlaylist::setPlaylistMediasList(QList<PlaylistMedia *> const &medias)
{
    // Compares the pointers, not the contents of the media.
    if (m_playlistMedias == medias)
        return;
    m_playlistMedias = medias;
    emit playlistChanged();
}

void VideoPlaylist::addMedia(PlaylistMedia *media)
{
    if (!media)
        return;
    // The unique connection keeps a media added twice from reporting each change of its showing
    // time twice.
    connect(
        media, &PlaylistMedia::showingTimeChanged, this, &VideoPlaylist::togglePlaylistChanged, Qt::UniqueConnection);
    m_playlistMedias.append(media);
    togglePlaylistChanged();
    emit dataChanged();
}

std::optional<QString> VideoPlaylist::relativeSource(QString const &filePath, QString const &folder)
{
    QString const file = QDir::cleanPath(QFileInfo(filePath).absoluteFilePath());
    QString const base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/');
    // The slash at the end of the base keeps sibling folders out: with the folder /m/videos,
    // /m/videos/a/b.mp4 gives "a/b.mp4", while /m/videos2/b.mp4 does not match. The size test
    // refuses the folder itself.
    if (file.size() > base.size() && file.startsWith(base) && FileSystemUtility::isInFolder(filePath, folder))
        return file.mid(base.size());
    LogFormatter(LogLevel::Warning).log(Log::Playlist)
        << Q_FUNC_INFO << "File" << filePath << "is not in the media folder" << folder;
    return std::nullopt;
}

void VideoPlaylist::addVideo(QString const &filePath)
{
    std::optional<QString> const source = relativeSource(filePath, PlaylistMedia::mediaFolder(PlaylistMedia::Video));
    if (!source)
        return;
    auto *media = new PlaylistMedia(this);
    media->setType(PlaylistMedia::Video);
    media->setSource(*source);
    media->setShowingTime(PlaylistMedia::readMediaInformation(filePath).durationText);
    m_playlistMedias.append(media);
    togglePlaylistChanged();
    emit dataChanged();
}

void VideoPlaylist::addImage(QString const &filePath, int seconds)
{
    std::optional<QString> const source = relativeSource(filePath, PlaylistMedia::mediaFolder(PlaylistMedia::Image));
    if (!source)
        return;
    auto *media = new PlaylistMedia(this);
    media->setType(PlaylistMedia::Image);
    media->setSource(*source);
    // The duration is held as a time of day counted from midnight, so 90 seconds become 00:01:30.
    media->setShowingTime(QTime(0, 0).addSecs(seconds));
    m_playlistMedias.append(media);
    togglePlaylistChanged();
    emit dataChanged();
}

// The object stays alive and is put on the deleted list, from which the loader later removes its
// row. The disconnect keeps later changes to it from clearing this playlist's remote id.
void VideoPlaylist::deleteMedia(PlaylistMedia *media)
{
    // An item of another playlist is none of this one's rows.
    if (!media || m_playlistMedias.removeAll(media) == 0)
        return;
    disconnect(media, nullptr, this, nullptr);
    if (!m_deletedMedias.contains(media))
        m_deletedMedias.append(media);
    togglePlaylistChanged();
    emit dataChanged();
}

void VideoPlaylist::moveMedia(int from, int to)
{
    int const count = mediaCount();
    if (from < 0 || to < 0 || from >= count || to >= count)
        return;
    // The target is the final position: moving 0 to 2 in A, B, C gives B, C, A.
    m_playlistMedias.move(from, to);
    togglePlaylistChanged();
    emit dataChanged();
}

void VideoPlaylist::togglePlaylistChanged()
{
    // A local edit makes the content differ from the remote copy, so its id no longer applies.
    // While loading, the media being added are that copy's own content.
    if (!m_isLoading)
        m_orbixId.clear();
    emit playlistChanged();
}

int VideoPlaylist::countOfType(PlaylistMedia::Type type) const
{
    int count = 0;
    for (PlaylistMedia const *media : m_playlistMedias) {
        if (media->type() == type)
            ++count;
    }
    return count;
}

int VideoPlaylist::countImages() const { return countOfType(PlaylistMedia::Image); }

int VideoPlaylist::countVideos() const { return countOfType(PlaylistMedia::Video); }

int VideoPlaylist::index(QString const &name) const
{
    for (int i = 0; i < m_playlistMedias.size(); ++i) {
        if (m_playlistMedias.at(i)->name() == name)
            return i;
    }
    return -1;
}

// Each media strikes out one entry only, so duplicates count: names a, a, b against a playlist
// with a single a leave a, b.
QStringList VideoPlaylist::mediaMissing(QStringList const &names) const
{
    QStringList missing = names;
    for (PlaylistMedia const *media : m_playlistMedias)
        missing.removeOne(media->name());
    return missing;
}

// Compares what the user sees: name, random mark and the media in order. Ids, type flags and the
// management option play no part.
bool VideoPlaylist::isEqual(VideoPlaylist const *other) const
{
    if (!other || m_name != other->m_name || m_isRandom != other->m_isRandom
        || m_playlistMedias.size() != other->m_playlistMedias.size())
        return false;
    for (int i = 0; i < m_playlistMedias.size(); ++i) {
        if (!m_playlistMedias.at(i)->isEqual(other->m_playlistMedias.at(i)))
            return false;
    }
    return true;
}

QQmlListProperty<PlaylistMedia> VideoPlaylist::playlistMediasProperty()
{
    return QQmlListProperty<PlaylistMedia>(this, nullptr, &videoplaylist::medias_count, &videoplaylist::media_at);
}
