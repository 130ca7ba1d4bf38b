/*
 * Translates between the kio playlist interface and the core's playlists and medias, reading from
 * and writing to the configuration that is loaded at the moment of each call. Reads turn core
 * objects into plain values. Writes check or convert their input, change the core objects in
 * memory, then ask for the store, and a refused store is followed by undoing the change in memory
 * or reading it again. Two sets of playlists are involved: those of the configuration and the
 * working copies in PlaylistSettings. A change stored through the first is followed by init() or
 * save() on the second, so that both describe the same playlists.
 */
#include "bridge/interface/Playlists.h"

#include "bridge/interface/PlaylistsConverters.h"
#include "bridge/utils/Reports.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/ScreenSaverSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationLoader.h"
#include "guienvironment/GuiEnvironment.h"
#include "media/PlaylistMedia.h"
#include "media/PlaylistSettings.h"
#include "media/VideoPlaylist.h"
#include "settings/GuiSettings.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QTime>

#include <memory>

namespace bridge {
namespace interface {

namespace {

// The answer of a creation that did not happen: the identifier conversion of -1, which no stored row has.
constexpr std::uint32_t NoIdentifier = 0xFFFFFFFFu;

// A showing time is kept as a time of day.
constexpr std::int64_t SecondsPerDay = 24 * 3600;

// The flags fromCore tests one by one to fill the usages of a playlist. A type missing from this
// list would not be reported there, so a new playlist type needs an entry here as well as in the
// converter.
VideoPlaylist::PlaylistType const UsageOrder[] = { VideoPlaylist::Screensaver, VideoPlaylist::Dispensing,
    VideoPlaylist::BreakingNewsP1, VideoPlaylist::BreakingNewsP2, VideoPlaylist::BreakingNewsP3,
    VideoPlaylist::HomePage, VideoPlaylist::DisabilityUI };

// The signature is the caller's Q_FUNC_INFO, handed down so that the log names the public method
// that failed and not this helper.
void playlistError(char const *signature, QString const &text)
{
    LogFormatter(LogLevel::Error).log(Log::Global) << signature << text;
}

// What a media value writes into a core media, checked whole before anything is written.
struct MediaValues
{
    PlaylistMedia::Type type = PlaylistMedia::Video;
    QString source;
    int seconds = 0;
    // Empty means the media has no uuid, and writeMedia then clears the one the target had.
    std::optional<QString> uuid;
};

// Converts the type, the duration and the file without touching any core object. A refusal is
// logged here and comes back as an empty optional, so callers need only stop. An unknown type
// leaves through the converter's exception instead.
nonstd::optional_lite::optional<MediaValues> checkedMedia(
    char const *signature, kio::interface::Playlists::Media const &media)
{
    MediaValues values;
    values.type = MediaTypeConverter::toInternalOrThrow(media.type);
    // A missing duration counts as 0 seconds, which passes the check. The range is 0 to 86399:
    // 86399 is accepted, 86400 is refused because it would be a whole day.
    std::int64_t const seconds = media.duration ? *media.duration : 0;
    if (seconds < 0 || seconds >= SecondsPerDay) {
        playlistError(signature, QStringLiteral("Media duration out of range: %1 s").arg(seconds));
        return nonstd::nullopt;
    }
    // The value is below 86400 here, so narrowing it from 64 bits loses nothing.
    values.seconds = int(seconds);
    QString const file = media.file.absoluteFilePath();
    // The folder depends on the converted type, so the type has to be known first. The same file
    // can be accepted for one media type and refused for another.
    std::optional<QString> const source = VideoPlaylist::relativeSource(file, PlaylistMedia::mediaFolder(values.type));
    if (!source) {
        playlistError(signature, QStringLiteral("Media file refused, not in the media folder of its type: ") + file);
        return nonstd::nullopt;
    }
    values.source = *source;
    // The interface and the core use different optional types, so the value is unwrapped and
    // wrapped again by hand.
    if (media.uuid)
        values.uuid = *media.uuid;
    return values;
}

// What fromKio writes into a playlist, to put back when the playlist is not stored.
struct PlaylistValues
{
    // Must be taken before fromKio runs. The media list is a list of pointers: restoring it brings
    // back which medias the playlist has and their order, not earlier contents of the medias
    // themselves.
    explicit PlaylistValues(VideoPlaylist const &playlist)
        : name(playlist.name())
        , mode(playlist.mode())
        , isRandom(playlist.isRandom())
        , option(playlist.managementOption())
        , uuid(playlist.uuid())
        , medias(playlist.playlistMedias())
        , type(playlist.type())
        , orbixId(playlist.orbixId())
    {
    }

    // Covers the same fields fromKio writes. A field added there has to be added here too, or a
    // refused store would leave it changed in memory.
    void restore(VideoPlaylist &playlist) const
    {
        playlist.setName(name);
        playlist.setMode(mode);
        playlist.setIsRandom(isRandom);
        playlist.setManagementOption(option);
        playlist.setUuid(uuid);
        playlist.setPlaylistMediasList(medias);
        playlist.setType(type);
        // Comes last, after the media list and the type, so that no earlier setter has the final
        // word on the identifier.
        playlist.setOrbixId(orbixId);
    }

    QString name;
    VideoPlaylist::Mode mode;
    bool isRandom;
    PlaylistSettings::PlaylistManagementOption option;
    std::optional<QString> uuid;
    QList<PlaylistMedia *> medias;
    VideoPlaylist::PlaylistType type;
    QString orbixId;
};

// Moves a role from one playlist to another and names the new one in the general settings, in one transaction:
// on a refusal memory goes back to what the file holds.
[[nodiscard]] bool storeRole(Configuration *configuration, int previousId, int newId, VideoPlaylist::PlaylistType role,
    void (GeneralSettings::*name)(int))
{
    // Works on the settings' working copies. The state before the move is kept in had, index for
    // index with copies, because the move can change flags on more than one playlist.
    GeneralSettings *const general = configuration->generalSettings();
    QList<VideoPlaylist *> const copies = general->playlistSettings()->playlists();
    QList<bool> had;
    for (VideoPlaylist const *copy : copies)
        had.append(copy->hasTypeFlag(role));
    ConfigurationLoader *const loader = configuration->loader();
    // If a transaction is already open, this call joins it and leaves the finishing to whoever
    // opened it. Finishing it here would end the outer work too early.
    bool const ownTransaction = !loader->sharedTransactionActive();
    if (ownTransaction)
        loader->startSharedTransaction();
    general->updatePlaylistType(previousId, newId, role);
    // A flag whose store was refused is put back by the move: then the role did not move.
    bool moved = true;
    // Checks the outcome on the flags themselves. For a move from 4 to 7, playlist 7 must now have
    // the role and playlist 4 must not. When both identifiers are 4 the second test is skipped,
    // since that playlist is meant to keep the role.
    for (VideoPlaylist const *copy : copies) {
        if (copy->dbId() == newId && !copy->hasTypeFlag(role))
            moved = false;
        else if (copy->dbId() == previousId && previousId != newId && copy->hasTypeFlag(role))
            moved = false;
    }
    (general->*name)(newId);
    // After a failed move the general settings are not saved at all, and the transaction below is
    // finished with false.
    bool stored = moved && configuration->saveGeneralSettings();
    // The answer of the finish replaces the earlier result, so a transaction that fails at its end
    // counts as not stored and memory is put back below.
    if (ownTransaction)
        stored = loader->finishSharedTransaction(stored);
    if (stored)
        return true;
    // Compares each copy with its remembered flag and touches just those that differ. If playlist
    // 4 had the role and lost it to 7, then 4 gets the flag back and 7 loses it.
    for (int index = 0; index < copies.size(); ++index) {
        if (copies.at(index)->hasTypeFlag(role) == had.at(index))
            continue;
        if (had.at(index))
            copies.at(index)->addTypeFlag(role);
        else
            copies.at(index)->removeTypeFlag(role);
    }
    (general->*name)(previousId);
    return false;
}

// Serves both directions: createMedia and updateMedia write checked values with it, and
// updateMedia also writes the previous values back after a refused store.
void writeMedia(PlaylistMedia *target, MediaValues const &values)
{
    target->setType(values.type);
    target->setSource(values.source);
    target->setTimeInSec(values.seconds);
    // The uuid is set just when it differs, so writing the same values again does not call its
    // setter.
    if (target->uuid() != values.uuid)
        target->setUuid(values.uuid);
}

} // namespace

// Passes the configuration's playlistsChanged on as this object's own signal. The core environment
// and its configuration are looked up once, here; if either is null, no connection is made.
Playlists::Playlists(QObject *parent)
    : kio::interface::Playlists(parent)
{
    if (Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr)
        connect(configuration, &Configuration::playlistsChanged, this, &Playlists::playlistsChanged);
}

// Reports the roles in two ways: usages collects every flag of UsageOrder that is set, while usage
// holds the single type() and stays empty for None. A playlist with the flags Screensaver and
// Dispensing therefore gets both in usages. An empty Orbix identifier becomes an absent one.
Playlists::Playlist Playlists::fromCore(VideoPlaylist const &playlist)
{
    Playlist result;
    result.name = playlist.name();
    result.mode = PlaylistModeConverter::toExternalOrThrow(playlist.mode());
    for (VideoPlaylist::PlaylistType const usage : UsageOrder) {
        if (playlist.hasTypeFlag(usage))
            result.usages.insert(PlaylistUsageConverter::toExternalOrThrow(usage));
    }
    if (playlist.type() != VideoPlaylist::None)
        result.usage = PlaylistUsageConverter::toExternalOrThrow(playlist.type());
    if (!playlist.orbixId().isEmpty())
        result.orbixId = playlist.orbixId();
    result.isRandom = playlist.isRandom();
    result.managementOption = ManagementOptionConverter::toExternalOrThrow(playlist.managementOption());
    if (playlist.uuid())
        result.uuid = *playlist.uuid();
    // The identifiers follow the playlist's media order, which is what lets fromKio rebuild the
    // same order from them.
    for (PlaylistMedia const *media : playlist.playlistMedias())
        result.mediaIds.push_back(utils::idFromCore<kio::PlaylistMediaDbId>(media->dbId()));
    return result;
}

// Writes every field of the value into the target but stores nothing; that is up to the caller.
// The three conversions come before the first setter because they can throw, and a throw must
// leave the target as it was.
void Playlists::fromKio(VideoPlaylist *target, Playlist const &playlist, bool updateOrbixId)
{
    VideoPlaylist::Mode const mode = PlaylistModeConverter::toInternalOrThrow(playlist.mode);
    PlaylistSettings::PlaylistManagementOption const option
        = ManagementOptionConverter::toInternalOrThrow(playlist.managementOption);
    VideoPlaylist::PlaylistType const type
        = playlist.usage ? PlaylistUsageConverter::toInternalOrThrow(*playlist.usage) : VideoPlaylist::None;

    target->setName(playlist.name);
    target->setMode(mode);
    target->setIsRandom(playlist.isRandom);
    target->setManagementOption(option);
    if (!playlist.uuid)
        target->setUuid(std::nullopt);
    else if (target->uuid() != std::optional<QString>(*playlist.uuid))
        target->setUuid(*playlist.uuid);
    // Medias are named by identifier and looked up in all playlists of the configuration. Unknown
    // identifiers are dropped: 5, 9, 6 with no media 9 gives the list 5, 6.
    QList<PlaylistMedia *> medias;
    for (kio::PlaylistMediaDbId const id : playlist.mediaIds) {
        if (PlaylistMedia *const media = findMedia(id).first)
            medias.append(media);
    }
    target->setPlaylistMediasList(medias);
    target->setType(type);
    // The identifier is kept just when the caller asks for it and the value has one. In the other
    // cases it is emptied, so an update with updateOrbixId false also removes the identifier the
    // playlist had.
    target->setOrbixId(updateOrbixId && playlist.orbixId ? *playlist.orbixId : QString());
}

// Returns the media with its position in its playlist, counted from 1, or a null pointer with -1
// when there is no configuration or no match. The first media of a playlist gives 1, the numbering
// createMedia uses for the order it stores. The pointer belongs to the configuration's playlist
// and must not be kept across a reload.
std::pair<PlaylistMedia *, int> Playlists::findMedia(kio::PlaylistMediaDbId id)
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return { nullptr, -1 };
    for (VideoPlaylist *playlist : configuration->playlists()) {
        QList<PlaylistMedia *> const medias = playlist->playlistMedias();
        for (int index = 0; index < medias.size(); ++index) {
            if (medias.at(index)->dbId() == static_cast<int>(id.get()))
                return { medias.at(index), index + 1 };
        }
    }
    return { nullptr, -1 };
}

nonstd::optional_lite::optional<Playlists::Playlist> Playlists::playlist(kio::PlaylistDbId id) const
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nonstd::nullopt;
    VideoPlaylist const *const found = configuration->playlistForId(static_cast<int>(id.get()));
    if (!found)
        return nonstd::nullopt;
    return fromCore(*found);
}

// Goes through the playlists in the configuration's order, and the first one with this identifier
// wins.
nonstd::optional_lite::optional<kio::PlaylistDbId> Playlists::playlistForOrbixId(kio::OrbixId id) const
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nonstd::nullopt;
    for (VideoPlaylist const *playlist : configuration->playlists()) {
        if (playlist->orbixId() == id.get())
            return utils::idFromCore<kio::PlaylistDbId>(playlist->dbId());
    }
    return nonstd::nullopt;
}

std::map<kio::PlaylistDbId, Playlists::Playlist> Playlists::allPlaylists() const
{
    std::map<kio::PlaylistDbId, Playlist> result;
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return result;
    for (VideoPlaylist const *playlist : configuration->playlists()) {
        kio::PlaylistDbId const id = utils::idFromCore<kio::PlaylistDbId>(playlist->dbId());
        // The first playlist with an identifier wins. emplace alone would also keep the first, but
        // the search spares the conversion of a duplicate.
        if (result.find(id) == result.end())
            result.emplace(id, fromCore(*playlist));
    }
    return result;
}

// Answers for three usages: home page and disability by the identifier in the general settings,
// screensaver by the playlist the screen saver settings point to. Any other usage gives an empty
// answer, as does a role whose playlist is not found.
nonstd::optional_lite::optional<kio::PlaylistDbId> Playlists::playlistByUsage(Usage usage) const
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nonstd::nullopt;
    GeneralSettings *const general = configuration->generalSettings();
    VideoPlaylist const *found = nullptr;
    if (usage == Usage::HomePage)
        found = configuration->playlistForId(general->homePagePlaylistId());
    else if (usage == Usage::DisabilityUI)
        found = configuration->playlistForId(general->disabledModePlaylistId());
    else if (usage == Usage::Screensaver)
        found = general->screenSaverSettings()->playlist();
    if (!found)
        return nonstd::nullopt;
    return utils::idFromCore<kio::PlaylistDbId>(found->dbId());
}

// Adds the playlist to the settings' working copies and stores them through the settings.
// NoIdentifier tells the caller that nothing was created.
kio::PlaylistDbId Playlists::createPlaylist(Playlist const &playlist)
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return kio::PlaylistDbId(NoIdentifier);
    // Held by the smart pointer while fromKio runs, because a conversion there can throw and the
    // new playlist has no other owner yet.
    auto created = std::make_unique<VideoPlaylist>();
    fromKio(created.get(), playlist, true);
    PlaylistSettings *const settings = configuration->generalSettings()->playlistSettings();
    VideoPlaylist *const added = created.release();
    // The settings own the new playlist from here on; their reload releases it by deferred deletion.
    settings->addPlaylist(added);
    if (!settings->save()) {
        playlistError(Q_FUNC_INFO, QStringLiteral("The playlist was not stored: ") + playlist.name);
        // Reading the settings again drops the playlist that was added but not stored, so added
        // must not be used after this.
        settings->init();
        return kio::PlaylistDbId(NoIdentifier);
    }
    // The identifier is read after the successful save, not before, since a new playlist has no
    // stored row until then.
    return utils::idFromCore<kio::PlaylistDbId>(added->dbId());
}

// Edits the configuration's own playlist in place, so the old values are copied first and put back
// if the store is refused. An unknown identifier ends the call without a change.
void Playlists::updatePlaylist(kio::PlaylistDbId id, Playlist const &playlist, bool updateOrbixId)
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    VideoPlaylist *const found = configuration->playlistForId(static_cast<int>(id.get()));
    if (!found)
        return;
    PlaylistValues const before(*found);
    fromKio(found, playlist, updateOrbixId);
    if (!configuration->savePlaylist(found)) {
        before.restore(*found);
        playlistError(Q_FUNC_INFO, QStringLiteral("The playlist was not stored: %1").arg(id.get()));
        return;
    }
    // The settings hold their own copies, which still have the old values; init() reads them
    // again. Without it a later save of the settings would work from outdated playlists.
    configuration->generalSettings()->playlistSettings()->init();
}

// Needs the machine's capability for remote deletion; a missing GUI environment or missing GUI
// settings count as not allowed. The removal is done on the settings' working copies, not on the
// configuration's list.
void Playlists::deletePlaylist(kio::PlaylistDbId id)
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    GuiSettings const *const gui = gGuiEnv ? gGuiEnv->guiSettings() : nullptr;
    if (!gui || !gui->hasDeletePlaylistsRemotelyCapabilities()) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Deleting playlists remotely is not allowed on this machine";
        return;
    }
    PlaylistSettings *const settings = configuration->generalSettings()->playlistSettings();
    VideoPlaylist *victim = nullptr;
    // The search runs over the settings' copies because removePlaylist and restoreRemovedPlaylist
    // need the object from that list. The configuration can have another object with the same
    // identifier.
    for (VideoPlaylist *copy : settings->playlists()) {
        if (copy->dbId() == static_cast<int>(id.get())) {
            victim = copy;
            break;
        }
    }
    // Has to be read before the removal: it is the place the playlist returns to if the save is
    // refused.
    int const index = int(settings->playlists().indexOf(victim));
    settings->removePlaylist(victim);
    if (settings->save())
        return;
    // The refused save rolled the group back; the working copies take the playlist back too.
    settings->restoreRemovedPlaylist(victim, index);
    playlistError(Q_FUNC_INFO, QStringLiteral("The playlists were not stored, playlist %1 kept").arg(id.get()));
}

// The duration is filled in even when it is 0, so a media created without a duration comes back
// with 0 seconds and not with an absent value. The file is given as an absolute path, while the
// core keeps the source relative to the media folder.
nonstd::optional_lite::optional<Playlists::Media> Playlists::media(kio::PlaylistMediaDbId id) const
{
    PlaylistMedia const *const found = findMedia(id).first;
    if (!found)
        return nonstd::nullopt;
    Media result;
    result.type = MediaTypeConverter::toExternalOrThrow(found->type());
    result.name = found->name();
    result.file = QFileInfo(found->absoluteSource());
    result.duration = std::int64_t(found->timeInSec());
    if (found->uuid())
        result.uuid = *found->uuid();
    return result;
}

// Appends the media to the playlist; the last parameter has no influence on the place. Everything
// that can be refused beforehand is checked before the media object exists. Once the media is
// stored its identifier is returned, even if the settings' save fails afterwards.
kio::PlaylistMediaDbId Playlists::createMedia(Media const &media, kio::PlaylistDbId playlist, std::uint8_t)
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return kio::PlaylistMediaDbId(NoIdentifier);
    nonstd::optional_lite::optional<MediaValues> const values = checkedMedia(Q_FUNC_INFO, media);
    if (!values)
        return kio::PlaylistMediaDbId(NoIdentifier);
    VideoPlaylist *const target = configuration->playlistForId(static_cast<int>(playlist.get()));
    if (!target) {
        playlistError(Q_FUNC_INFO, QStringLiteral("No playlist with the identifier %1").arg(playlist.get()));
        return kio::PlaylistMediaDbId(NoIdentifier);
    }
    // The playlist owns its media: the media goes with it when the configuration reloads its playlists.
    auto *const created = new PlaylistMedia(target);
    writeMedia(created, *values);
    // Counted before the media is added, from 1 as in findMedia: a playlist with two medias gives
    // the new one order 3.
    int const order = target->mediaCount() + 1;
    // Adding a media drops the playlist's Orbix identifier; a refused insert gives it back.
    QString const orbixId = target->orbixId();
    target->addMedia(created);
    if (!configuration->saveMedia(created, order, target->dbId())) {
        playlistError(Q_FUNC_INFO, QStringLiteral("The media was not stored: ") + media.file.absoluteFilePath());
        // The media is taken out of the list before it is deleted, so the playlist keeps no
        // pointer to a deleted object. The Orbix identifier is set after the list has been
        // changed.
        QList<PlaylistMedia *> medias = target->playlistMedias();
        medias.removeAll(created);
        target->setPlaylistMediasList(medias);
        target->setOrbixId(orbixId);
        delete created;
        return kio::PlaylistMediaDbId(NoIdentifier);
    }
    // Taken before the settings are saved or read again, because created lives just as long as its
    // playlist and is not touched after this line.
    kio::PlaylistMediaDbId const id = utils::idFromCore<kio::PlaylistMediaDbId>(created->dbId());
    PlaylistSettings *const settings = configuration->generalSettings()->playlistSettings();
    if (!settings->save()) {
        // The media itself is stored: only the settings' copies are read again from the configuration.
        playlistError(Q_FUNC_INFO, QStringLiteral("The playlist settings were not stored"));
        settings->init();
    }
    return id;
}

// Changes the media in place and keeps the position findMedia found, so an update does not reorder
// the playlist. The media is looked up and the new values are checked before the first write;
// either failure leaves everything as it was.
void Playlists::updateMedia(kio::PlaylistMediaDbId id, Media const &media, kio::PlaylistDbId playlist)
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    std::pair<PlaylistMedia *, int> const found = findMedia(id);
    if (!found.first) {
        playlistError(Q_FUNC_INFO, QStringLiteral("No media with the identifier %1").arg(id.get()));
        return;
    }
    nonstd::optional_lite::optional<MediaValues> const values = checkedMedia(Q_FUNC_INFO, media);
    if (!values)
        return;
    // The old state is gathered in the same type as the new one so that writeMedia can put it
    // back. It uses source(), the form setSource takes, and not the absolute path.
    MediaValues previous;
    previous.type = found.first->type();
    previous.source = found.first->source();
    previous.seconds = found.first->timeInSec();
    previous.uuid = found.first->uuid();
    writeMedia(found.first, *values);
    if (!configuration->saveMedia(found.first, found.second, static_cast<int>(playlist.get()))) {
        writeMedia(found.first, previous); // memory and file agree again
        playlistError(Q_FUNC_INFO, QStringLiteral("The media %1 was not stored").arg(id.get()));
        return;
    }
    configuration->generalSettings()->playlistSettings()->init();
}

// Removes the media from the first playlist that has it and stores that playlist. An identifier
// found in no playlist changes nothing.
void Playlists::deleteMedia(kio::PlaylistMediaDbId id)
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    for (VideoPlaylist *playlist : configuration->playlists()) {
        for (PlaylistMedia *media : playlist->playlistMedias()) {
            if (media->dbId() != static_cast<int>(id.get()))
                continue;
            // Three things are remembered before deleteMedia, which changes the playlist: the
            // media order, the list of deleted medias and the Orbix identifier. All three are
            // needed to undo a refused store.
            QList<PlaylistMedia *> const medias = playlist->playlistMedias();
            QList<PlaylistMedia *> const deleted = playlist->deletedMedias();
            QString const orbixId = playlist->orbixId();
            playlist->deleteMedia(media);
            if (!configuration->savePlaylist(playlist)) {
                // The playlist keeps its media, in its place, as the file does.
                playlist->addMedia(media);
                // Whatever place addMedia gave the media, the remembered list puts it back where
                // it was.
                playlist->setPlaylistMediasList(medias);
                playlist->restoreDeletedMedias(deleted);
                // Must follow addMedia, which drops the identifier.
                playlist->setOrbixId(orbixId);
                playlistError(Q_FUNC_INFO, QStringLiteral("The media %1 was not deleted").arg(id.get()));
                return;
            }
            configuration->generalSettings()->playlistSettings()->init();
            // Leaving here matters: the playlists were changed and the settings read again, so the
            // loops must not go on.
            return;
        }
    }
}

// Moves the home page role through storeRole, which also undoes a refused move. Its last argument
// is the setter for the identifier in the general settings, used both to name the new playlist and
// to go back to the previous one.
void Playlists::setHomePagePlaylist(kio::PlaylistDbId id)
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    GeneralSettings *const general = configuration->generalSettings();
    int const newId = static_cast<int>(id.get());
    // Read before storeRole, which overwrites this value with the new identifier.
    int const previousId = general->homePagePlaylistId();
    if (!storeRole(configuration, previousId, newId, VideoPlaylist::HomePage, &GeneralSettings::setHomePagePlaylistId))
        playlistError(Q_FUNC_INFO, QStringLiteral("The home page playlist %1 was not stored").arg(newId));
}

// Follows the same path as setHomePagePlaylist, with the DisabilityUI flag and the identifier of
// the disabled mode. Flag and setter have to name the same role, since storeRole changes both
// together.
void Playlists::setDisabilityUIPlaylist(kio::PlaylistDbId id)
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    GeneralSettings *const general = configuration->generalSettings();
    int const newId = static_cast<int>(id.get());
    int const previousId = general->disabledModePlaylistId();
    if (!storeRole(
            configuration, previousId, newId, VideoPlaylist::DisabilityUI, &GeneralSettings::setDisabledModePlaylistId))
        playlistError(Q_FUNC_INFO, QStringLiteral("The disability playlist %1 was not stored").arg(newId));
}

} // namespace interface
} // namespace bridge
