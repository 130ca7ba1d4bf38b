/*
 * Tests the bridge accessors for playlists and for the screen saver against a real group file.
 * Before each test the group is unloaded, its file is replaced by an untouched copy and it is
 * loaded again, so changes to rows and live objects do not carry over. Most checks compare several
 * views of the same data: what the accessor returns, the live Configuration objects, the working
 * copies in the playlist settings and the rows read through the SQLite shell. Refused saves are
 * produced with triggers that abort chosen statements, and log lines are matched by the function
 * signature they start with.
 */
#include "BridgeTestEnvironment.h"
#include "GuiTestMain.h"
#include "LogLineCatcher.h"
#include "SqliteShell.h"

#include "Log.h"
#include "LogLevel.h"
#include "Path.h"
#include "bridge/interface/Playlists.h"
#include "bridge/interface/Screensaver.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "configuration/ScreenSaverSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guienvironment/GuiEnvironment.h"
#include "media/PlaylistMedia.h"
#include "media/PlaylistSettings.h"
#include "media/VideoPlaylist.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

using KioPlaylists = kio::interface::Playlists;
using KioScreensaver = kio::interface::Screensaver;
using Usage = KioPlaylists::Usage;

Q_DECLARE_METATYPE(KioPlaylists::MediaType)

namespace interfaceplaylists {

// The largest 32-bit value. createPlaylist and createMedia return it in place of an id when
// nothing was created.
constexpr std::uint32_t NoId = 0xFFFFFFFFu;

// Picks the messages of one level from the Global module that begin with the given text. Most
// callers pass a function signature, so a changed signature has to be changed in the tests too. A
// null start matches everything, which withoutConfiguration uses to collect all such warnings.
QStringList linesOf(LogLineCatcher const &log, LogLevel::Level level, QString const &start)
{
    QStringList result;
    for (LogLineCatcher::Line const &line : log.lines) {
        if (line.level == level && line.modules.contains(Log::Global) && line.message.startsWith(start))
            result.append(line.message);
    }
    return result;
}

// Creates the parent folders, replaces an existing file and returns true when the whole content
// was taken. The default content is just the word media, neither picture nor film; the accepted
// rows of createMedia therefore also show that the content is not examined.
bool writeFile(QString const &path, QByteArray const &content = QByteArrayLiteral("media"))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace interfaceplaylists

using namespace interfaceplaylists;

// The playlists and screen-saver accessors on the fixture's group: a dispensing playlist (home page) and a
// screen-saver playlist (accessibility), each with a video and an image.
class TestInterfacePlaylists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void readsTheFixturePlaylists();
    void playlistByUsage_data();
    void playlistByUsage();
    void orbixIdentifierAndUuid();
    void createPlaylist();
    void createPlaylistRefusesBadValuesBeforeWriting();
    void updatePlaylistOrbixFlag_data();
    void updatePlaylistOrbixFlag();
    void deletePlaylist_data();
    void deletePlaylist();
    void refusedSaveKeepsThePlaylists_data();
    void refusedSaveKeepsThePlaylists();
    void createMedia_data();
    void createMedia();
    void updateAndDeleteMedia();
    void refusedMediaAndRoles_data();
    void refusedMediaAndRoles();
    void homePageAndAccessibilityMoveTheFlags();
    void withoutConfiguration();

    void screensaverSettings_data();
    void screensaverSettings();
    void screensaverStoreRefused_data();
    void screensaverStoreRefused();
    void screensaverWithoutConfiguration();

private:
    Configuration *configuration() const { return m_environment->gui().configuration(); }
    // The cast is unchecked and relies on the environment having installed a TestGuiSettings
    // object.
    static TestGuiSettings *guiSettings() { return static_cast<TestGuiSettings *>(gGuiEnv->guiSettings()); }
    // Reads the group file through the SQLite shell and not through the objects under test.
    // Columns come back joined by a vertical bar, and the trim removes the line end so that
    // results can be compared with plain literals.
    QString stored(QString const &statement) const
    {
        return sqliteshell::run(m_environment->gui().groupFile(), statement).trimmed();
    }
    // Looks up the position in the live list at every call. After the first playlist is deleted
    // this would give the id of the other one, so a test that deletes has to keep the id
    // beforehand.
    int firstId() const { return configuration()->playlists().at(0)->dbId(); }
    // The second of the fixture's two playlists. It is the last one just as long as no third
    // playlist has been added.
    int lastId() const { return configuration()->playlists().at(1)->dbId(); }
    // The tests append a relative name directly to this path and to the videos path, so both have
    // to end with a separator.
    QString images() const { return Path::instance()->imagesFolderPath(); }
    QString videos() const { return Path::instance()->videosFolderPath(); }

    std::unique_ptr<BridgeTestEnvironment> m_environment;
    // Holds the untouched group file that init copies back, and also serves as a place outside the
    // media folders for files that must be refused.
    QTemporaryDir m_outside;
};

void TestInterfacePlaylists::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    QVERIFY(m_outside.isValid());
    // The group is unloaded before its file is copied, so the copy is taken while the
    // configuration is not in use. It stays unloaded here; init does the loading.
    QVERIFY(m_environment->unloadGroup());
    QVERIFY(QFile::copy(m_environment->gui().groupFile(), m_outside.filePath(QStringLiteral("group.sqlite"))));
}

void TestInterfacePlaylists::init()
{
    // Each case starts from the fixture's group as written.
    QVERIFY(m_environment->unloadGroup());
    QString const group = m_environment->gui().groupFile();
    QVERIFY(QFile::remove(group));
    QVERIFY(QFile::copy(m_outside.filePath(QStringLiteral("group.sqlite")), group));
    QVERIFY(m_environment->loadFirstGroup());
    QVERIFY(configuration());
    // firstId and lastId index this list without a check, so the tests depend on exactly two
    // playlists.
    QCOMPARE(configuration()->playlists().size(), 2);
    // These settings are not part of the group file, so reloading the group does not restore them.
    // deletePlaylist switches the permission off in one of its rows.
    guiSettings()->deletePlaylistsRemotely = true;
}

void TestInterfacePlaylists::cleanupTestCase()
{
    QStringList const qmlWarnings = m_environment->gui().qmlWarnings().filter(QRegularExpression("qrc:|\\.qml"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    m_environment.reset();
}

void TestInterfacePlaylists::readsTheFixturePlaylists()
{
    bridge::interface::Playlists playlists(nullptr);
    // This map is a copy of the values. It is used again further down, after the live playlist has
    // been changed.
    std::map<kio::PlaylistDbId, KioPlaylists::Playlist> const all = playlists.allPlaylists();
    QCOMPARE(int(all.size()), 2);
    auto const first = all.find(kio::PlaylistDbId(std::uint32_t(firstId())));
    auto const last = all.find(kio::PlaylistDbId(std::uint32_t(lastId())));
    QVERIFY(first != all.end() && last != all.end());
    QVERIFY(first->second.usages == std::set<Usage>({ Usage::Dispensing }));
    QVERIFY(first->second.usage == Usage::Dispensing);
    QVERIFY(last->second.usages == std::set<Usage>({ Usage::Screensaver }));
    QVERIFY(last->second.usage == Usage::Screensaver);
    QVERIFY(!first->second.orbixId);
    QCOMPARE(int(first->second.mediaIds.size()), 2);
    QCOMPARE(
        int(first->second.mediaIds.at(0).get()), configuration()->playlists().at(0)->playlistMedias().at(0)->dbId());

    // A single type of None and a set of two flags.
    VideoPlaylist *const live = configuration()->playlists().at(0);
    // The single type and the set of flags are independent. Clearing the type empties usage, while
    // the Dispensing flag stays and HomePage joins it, which gives two usages. Nothing is saved,
    // so the next init discards the change.
    live->setType(VideoPlaylist::None);
    live->addTypeFlag(VideoPlaylist::HomePage);
    nonstd::optional_lite::optional<KioPlaylists::Playlist> const read
        = playlists.playlist(kio::PlaylistDbId(std::uint32_t(firstId())));
    QVERIFY(read);
    QVERIFY(!read->usage);
    QVERIFY(read->usages == std::set<Usage>({ Usage::Dispensing, Usage::HomePage }));
    QVERIFY(!playlists.playlist(kio::PlaylistDbId(9999)));

    // A combination as single type has no counterpart.
    live->setType(VideoPlaylist::PlaylistType(int(VideoPlaylist::HomePage) | int(VideoPlaylist::Screensaver)));
    // One playlist that cannot be converted makes the whole listing throw, even though the other
    // one is valid.
    QVERIFY_EXCEPTION_THROWN(playlists.allPlaylists(), std::invalid_argument);

    nonstd::optional_lite::optional<KioPlaylists::Media> const media = playlists.media(first->second.mediaIds.at(1));
    QVERIFY(media);
    PlaylistMedia const *const core = live->playlistMedias().at(1);
    QCOMPARE(int(media->type), int(core->type()));
    QCOMPARE(media->file.filePath(), core->absoluteSource());
    QCOMPARE(media->name, core->name());
    // The presence check comes first, so an empty duration fails the test and is not dereferenced.
    QVERIFY(media->duration && *media->duration == core->timeInSec());
    QVERIFY(!playlists.media(kio::PlaylistMediaDbId(9999)));
}

void TestInterfacePlaylists::playlistByUsage_data()
{
    QTest::addColumn<int>("usage");
    // Both columns travel as int, so the enumeration needs no registration with the test data;
    // playlistByUsage casts the number back to Usage.
    QTest::addColumn<int>("expected"); // 0 none, 1 first, 2 last
    // The fixture's first playlist carries the Dispensing usage alone and is still found for the
    // home page. The lookup therefore does not go by the usages that allPlaylists reports.
    QTest::newRow("home page") << int(Usage::HomePage) << 1;
    QTest::newRow("accessibility") << int(Usage::DisabilityUI) << 2;
    QTest::newRow("screen saver") << int(Usage::Screensaver) << 2;
    // The first playlist does have this usage, yet the expected answer is none: the lookup covers
    // the roles above and not dispensing.
    QTest::newRow("dispensing") << int(Usage::Dispensing) << 0;
    QTest::newRow("breaking news") << int(Usage::BreakingNewsP2) << 0;
}

void TestInterfacePlaylists::playlistByUsage()
{
    QFETCH(int, usage);
    QFETCH(int, expected);
    bridge::interface::Playlists playlists(nullptr);
    nonstd::optional_lite::optional<kio::PlaylistDbId> const found = playlists.playlistByUsage(Usage(usage));
    // Whether something was found is compared first, since the id may be read only when there is
    // one.
    QCOMPARE(bool(found), expected != 0);
    if (found)
        QCOMPARE(int(found->get()), expected == 1 ? firstId() : lastId());
}

void TestInterfacePlaylists::orbixIdentifierAndUuid()
{
    // Both values are set on the live playlist and not saved, so the accessor can find them only
    // in the live objects.
    configuration()->playlists().at(1)->setOrbixId(QStringLiteral("orb-7"));
    configuration()->playlists().at(1)->setUuid(QStringLiteral("u-1"));
    bridge::interface::Playlists playlists(nullptr);
    nonstd::optional_lite::optional<kio::PlaylistDbId> const found
        = playlists.playlistForOrbixId(kio::OrbixId(QStringLiteral("orb-7")));
    QVERIFY(found);
    QCOMPARE(int(found->get()), lastId());
    // The identifier is compared with case: orb-7 is found and ORB-7 is not.
    QVERIFY(!playlists.playlistForOrbixId(kio::OrbixId(QStringLiteral("ORB-7"))));
    nonstd::optional_lite::optional<KioPlaylists::Playlist> const read
        = playlists.playlist(kio::PlaylistDbId(std::uint32_t(lastId())));
    QVERIFY(read && read->orbixId == QStringLiteral("orb-7") && read->uuid == QStringLiteral("u-1"));
}

void TestInterfacePlaylists::createPlaylist()
{
    bridge::interface::Playlists playlists(nullptr);
    QSignalSpy changed(&playlists, &KioPlaylists::playlistsChanged);
    KioPlaylists::Playlist value;
    value.name = QStringLiteral("Morning");
    value.mode = KioPlaylists::Mode::Mode1;
    value.usage = Usage::Dispensing;
    // Differs from the single usage on purpose. The row is expected to hold type_flag 0, so
    // HomePage passed here does not become a stored role, while the live playlist gets the type
    // Dispensing.
    value.usages = { Usage::HomePage };
    value.orbixId = QStringLiteral("orb-new");
    value.isRandom = true;
    value.managementOption = KioPlaylists::ManagementOption::DispensingPause;
    value.uuid = QStringLiteral("uuid-new");
    value.mediaIds
        = { kio::PlaylistMediaDbId(std::uint32_t(configuration()->playlists().at(0)->playlistMedias().at(0)->dbId())) };
    kio::PlaylistDbId const id = playlists.createPlaylist(value);
    QVERIFY(id.get() != NoId);
    QCOMPARE(changed.count(), 1);
    // Columns in order: the name, random as 1, no role flags, DispensingPause stored as 3, and the
    // uuid.
    QCOMPARE(stored("SELECT name, random, type_flag, management_option, uuid FROM Playlist WHERE id_playlist = "
                 + QString::number(id.get())),
        QStringLiteral("Morning|1|0|3|uuid-new"));
    // The new playlist has to be reachable in the live configuration at once, without loading the
    // group again.
    VideoPlaylist const *const live = configuration()->playlistForId(int(id.get()));
    QVERIFY(live);
    QCOMPARE(live->orbixId(), QStringLiteral("orb-new"));
    QCOMPARE(live->type(), VideoPlaylist::Dispensing);
    QCOMPARE(live->mode(), VideoPlaylist::Mode1);
    QCOMPARE(configuration()->playlists().size(), 3);
}

void TestInterfacePlaylists::createPlaylistRefusesBadValuesBeforeWriting()
{
    bridge::interface::Playlists playlists(nullptr);
    VideoPlaylist *const live = configuration()->playlists().at(0);
    QString const name = live->name();
    KioPlaylists::Playlist value;
    value.name = QStringLiteral("Broken");
    // A number cast to the enumeration that the accessor has to refuse. The name Broken acts as a
    // marker: if it turned up on the live playlist or in a row, something was written before the
    // check.
    value.mode = KioPlaylists::Mode(5);
    QVERIFY_EXCEPTION_THROWN(playlists.createPlaylist(value), std::invalid_argument);
    QVERIFY_EXCEPTION_THROWN(
        playlists.updatePlaylist(kio::PlaylistDbId(std::uint32_t(firstId())), value, true), std::invalid_argument);
    // An update that copied the fields one by one and checked the mode afterwards would already
    // have changed the name here.
    QCOMPARE(live->name(), name);
    // The mode is made valid again, so that the next exception can come only from the management
    // option.
    value.mode = KioPlaylists::Mode::Mode0;
    value.managementOption = KioPlaylists::ManagementOption(9);
    QVERIFY_EXCEPTION_THROWN(
        playlists.updatePlaylist(kio::PlaylistDbId(std::uint32_t(firstId())), value, true), std::invalid_argument);
    QCOMPARE(live->name(), name);
    QCOMPARE(stored("SELECT count(*) FROM Playlist WHERE name = 'Broken'"), QStringLiteral("0"));
}

void TestInterfacePlaylists::updatePlaylistOrbixFlag_data()
{
    QTest::addColumn<bool>("flag");
    QTest::newRow("flag on keeps the value's identifier") << true;
    QTest::newRow("flag off clears it") << false;
}

void TestInterfacePlaylists::updatePlaylistOrbixFlag()
{
    QFETCH(bool, flag);
    configuration()->playlists().at(0)->setOrbixId(QStringLiteral("before"));
    bridge::interface::Playlists playlists(nullptr);
    QSignalSpy changed(&playlists, &KioPlaylists::playlistsChanged);
    // Starts from the values read back, so that the update changes just the name and the
    // identifier. The dereference relies on the first playlist being present, which init has
    // checked.
    KioPlaylists::Playlist value = *playlists.playlist(kio::PlaylistDbId(std::uint32_t(firstId())));
    value.name = QStringLiteral("Renamed");
    value.orbixId = QStringLiteral("after");
    playlists.updatePlaylist(kio::PlaylistDbId(std::uint32_t(firstId())), value, flag);
    // With the flag off the identifier ends up empty: neither the old value before nor the passed
    // value after remains.
    QCOMPARE(configuration()->playlists().at(0)->orbixId(), flag ? QStringLiteral("after") : QString());
    QCOMPARE(stored("SELECT name FROM Playlist WHERE id_playlist = " + QString::number(firstId())),
        QStringLiteral("Renamed"));
    // An update does not announce a changed list, unlike createPlaylist and an allowed
    // deletePlaylist.
    QCOMPARE(changed.count(), 0);
    // The working copies follow.
    PlaylistSettings const *const settings = configuration()->generalSettings()->playlistSettings();
    QVERIFY(std::any_of(settings->playlists().cbegin(), settings->playlists().cend(),
        [](VideoPlaylist const *copy) { return copy->name() == QLatin1String("Renamed"); }));
}

void TestInterfacePlaylists::deletePlaylist_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::newRow("allowed") << true;
    QTest::newRow("not allowed") << false;
}

void TestInterfacePlaylists::deletePlaylist()
{
    QFETCH(bool, allowed);
    guiSettings()->deletePlaylistsRemotely = allowed;
    bridge::interface::Playlists playlists(nullptr);
    QSignalSpy changed(&playlists, &KioPlaylists::playlistsChanged);
    // Kept before the call, because afterwards position 0 holds the other playlist.
    int const id = firstId();
    LogLineCatcher log;
    playlists.deletePlaylist(kio::PlaylistDbId(std::uint32_t(id)));
    QCOMPARE(stored("SELECT count(*) FROM Playlist WHERE id_playlist = " + QString::number(id)),
        allowed ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(configuration()->playlists().size(), allowed ? 1 : 2);
    QCOMPARE(changed.count(), allowed ? 1 : 0);
    // A deletion that is not permitted has to leave exactly one warning; a permitted one leaves
    // none.
    QCOMPARE(linesOf(log, LogLevel::Warning, "virtual void bridge::interface::Playlists::deletePlaylist").size(),
        allowed ? 0 : 1);
}

void TestInterfacePlaylists::refusedSaveKeepsThePlaylists_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("refused"); // the statement the trigger refuses on "Playlist"
    QTest::newRow("update") << "updatePlaylist"
                            << "UPDATE";
    QTest::newRow("delete") << "deletePlaylist"
                            << "DELETE";
}

// A save the group refuses leaves the live playlists, the working copies and the rows as they were, with one Error
// line; the next save of the working copies keeps the playlist.
void TestInterfacePlaylists::refusedSaveKeepsThePlaylists()
{
    QFETCH(QString, operation);
    QFETCH(QString, refused);
    // The pointer and the media list are compared again after the refused call. The live objects
    // have to be the same ones, not equal ones created anew.
    VideoPlaylist *const live = configuration()->playlists().at(0);
    int const id = live->dbId();
    // Set on the live playlist without saving. If the refused save were undone by reading the file
    // again, this value would be lost.
    live->setOrbixId(QStringLiteral("orb-kept"));
    QString const name = live->name();
    QList<PlaylistMedia *> const medias = live->playlistMedias();
    QString const rows = stored("SELECT id_playlist, name FROM Playlist ORDER BY id_playlist");
    PlaylistSettings *const settings = configuration()->generalSettings()->playlistSettings();
    // Returns the ids of the working copies in their order, so that a removed, added or moved copy
    // shows up in the comparison.
    auto copyIds = [settings] {
        QList<int> ids;
        for (VideoPlaylist const *copy : settings->playlists())
            ids.append(copy->dbId());
        return ids;
    };
    QList<int> const copies = copyIds();
    QVERIFY(copies.contains(id));

    bridge::interface::Playlists playlists(nullptr);
    KioPlaylists::Playlist value = *playlists.playlist(kio::PlaylistDbId(std::uint32_t(id)));
    value.name = QStringLiteral("Never stored");
    value.orbixId = QStringLiteral("orb-new");
    // Drops the first medium from the list, so a partly applied update would also show in the live
    // media list and not just in the name.
    value.mediaIds = { value.mediaIds.at(1) };
    // Uses the application's own database connection, so the trigger is in place for the save made
    // through it.
    QSqlQuery sql(gCoreEnv->configurationManager()->configurationGroup()->database()->db());
    // RAISE(ABORT) makes SQLite fail the statement and undo what it had done. The accessor then
    // sees an ordinary database error at the point of the UPDATE or DELETE.
    QVERIFY2(sql.exec(QStringLiteral("CREATE TRIGGER refuse_playlist BEFORE %1 ON Playlist BEGIN "
                                     "SELECT RAISE(ABORT, 'refused'); END")
                          .arg(refused)),
        qPrintable(sql.lastError().text()));
    // Created after the preparation, so that the lines counted below belong to the call under
    // test.
    LogLineCatcher log;
    if (operation == QLatin1String("updatePlaylist"))
        playlists.updatePlaylist(kio::PlaylistDbId(std::uint32_t(id)), value, true);
    else
        playlists.deletePlaylist(kio::PlaylistDbId(std::uint32_t(id)));
    // The trigger is removed before the comparisons, because the save further down has to succeed.
    QVERIFY2(sql.exec(QStringLiteral("DROP TRIGGER refuse_playlist")), qPrintable(sql.lastError().text()));

    QCOMPARE(
        linesOf(log, LogLevel::Error, QStringLiteral("virtual void bridge::interface::Playlists::") + operation).size(),
        1);
    QCOMPARE(stored("SELECT id_playlist, name FROM Playlist ORDER BY id_playlist"), rows);
    QCOMPARE(configuration()->playlists().size(), 2);
    // Compares the address: the playlist must be the same object at the same position.
    QCOMPARE(configuration()->playlists().at(0), live);
    QCOMPARE(live->name(), name);
    QCOMPARE(live->orbixId(), QStringLiteral("orb-kept"));
    QCOMPARE(live->playlistMedias(), medias);
    QCOMPARE(copyIds(), copies);
    // An entry left here after a refused deletion would make the next save delete the playlist
    // after all.
    QVERIFY(settings->removedPlaylists().isEmpty());
    // What the working copies hold is what a later save stores.
    QVERIFY(settings->save());
    QCOMPARE(stored("SELECT count(*) FROM Playlist WHERE id_playlist = " + QString::number(id)), QStringLiteral("1"));
}

void TestInterfacePlaylists::createMedia_data()
{
    QTest::addColumn<int>("type");
    // Names where createMedia puts the file. The value refused insert uses the images folder as
    // well, but lets the database reject the row.
    QTest::addColumn<QString>("place"); // images, videos, outside, link, refused insert (images)
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("missingPlaylist");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<bool>("accepted");
    // In the type column 1 stands for an image and 0 for a video.
    QTest::newRow("image directly in the images folder") << 1 << "images"
                                                         << "pic.png" << false << qint64(7) << true;
    // Folders below the images folder are accepted, and a duration of 0 is the lowest accepted
    // value.
    QTest::newRow("image in a subfolder") << 1 << "images"
                                          << "sub/pic.png" << false << qint64(0) << true;
    // 86399 seconds is 23:59:59, the longest accepted duration. The row named a day goes one
    // second further, to 86400, and is refused.
    QTest::newRow("video in the videos folder") << 0 << "videos"
                                                << "clip.mp4" << false << qint64(86399) << true;
    QTest::newRow("image in the videos folder") << 1 << "videos"
                                                << "pic.png" << false << qint64(5) << false;
    QTest::newRow("video in the images folder") << 0 << "images"
                                                << "clip.mp4" << false << qint64(5) << false;
    QTest::newRow("outside both folders") << 1 << "outside"
                                          << "pic.png" << false << qint64(5) << false;
    // The path begins with the images folder as text but leads out of it, so a plain comparison of
    // the beginning would accept it. The file is really created, so the refusal cannot come from
    // its absence.
    QTest::newRow("climbing out with ..") << 1 << "images"
                                          << "../../../pic.png" << false << qint64(5) << false;
    // The link lies in the images folder while its target lies outside, so the place has to be
    // judged after links are resolved.
    QTest::newRow("a link out of the folder") << 1 << "link"
                                              << "linked.png" << false << qint64(5) << false;
    QTest::newRow("a missing playlist") << 1 << "images"
                                        << "pic.png" << true << qint64(5) << false;
    QTest::newRow("a day") << 1 << "images"
                           << "pic.png" << false << qint64(86400) << false;
    QTest::newRow("negative") << 1 << "images"
                              << "pic.png" << false << qint64(-1) << false;
    QTest::newRow("a refused insert") << 1 << "refused insert"
                                      << "pic.png" << false << qint64(5) << false;
}

void TestInterfacePlaylists::createMedia()
{
    QFETCH(int, type);
    QFETCH(QString, place);
    QFETCH(QString, relative);
    QFETCH(bool, missingPlaylist);
    QFETCH(qint64, duration);
    QFETCH(bool, accepted);
    QString file;
    bool const refusedInsert = place == QLatin1String("refused insert");
    if (refusedInsert) {
        // From here on the row behaves like an ordinary image: file, type and duration are
        // acceptable, and the trigger alone causes the failure.
        place = QStringLiteral("images");
        QSqlQuery refuse(gCoreEnv->configurationManager()->configurationGroup()->database()->db());
        QVERIFY2(refuse.exec(QStringLiteral("CREATE TRIGGER refuse_media BEFORE INSERT ON Playlist_Media BEGIN "
                                            "SELECT RAISE(ABORT, 'refused'); END")),
            qPrintable(refuse.lastError().text()));
        // This identifier exists only in the live playlist. The lookup after the refused insert
        // still has to find it, which would fail if the playlists had been read again from the
        // file.
        configuration()->playlists().at(1)->setOrbixId(QStringLiteral("orb-9"));
    }
    if (place == QLatin1String("images"))
        file = images() + relative;
    else if (place == QLatin1String("videos"))
        file = videos() + relative;
    else if (place == QLatin1String("outside"))
        file = m_outside.filePath(relative);
    if (place == QLatin1String("link")) {
        QVERIFY(writeFile(m_outside.filePath(QStringLiteral("target.png"))));
        // The folder is created here because writeFile runs only for the target, which lies
        // elsewhere.
        QDir().mkpath(images());
        file = images() + relative;
        // The images folder is not reset between the rows, and QFile::link fails when the name is
        // already taken.
        QFile::remove(file);
        QVERIFY(QFile::link(m_outside.filePath(QStringLiteral("target.png")), file));
    } else {
        QVERIFY(writeFile(file));
    }

    bridge::interface::Playlists playlists(nullptr);
    QSignalSpy changed(&playlists, &KioPlaylists::playlistsChanged);
    // 4242 is an id that neither playlist of the fixture is expected to have.
    int const playlistId = missingPlaylist ? 4242 : lastId();
    // Counts the media of both playlists, so a row attached to the wrong playlist would be noticed
    // as well.
    QString const rowsBefore = stored("SELECT count(*) FROM Playlist_Media");
    KioPlaylists::Media media;
    media.type = KioPlaylists::MediaType(type);
    media.file = QFileInfo(file);
    media.duration = duration;
    media.uuid = QStringLiteral("m-uuid");
    LogLineCatcher log;
    // The 0 passed last does not become the stored position: the accepted rows expect order_media
    // 3, behind the two media of the fixture.
    kio::PlaylistMediaDbId const id = playlists.createMedia(media, kio::PlaylistDbId(std::uint32_t(playlistId)), 0);
    QStringList const errors
        = linesOf(log, LogLevel::Error, "virtual kio::PlaylistMediaDbId bridge::interface::Playlists::createMedia");
    if (!accepted) {
        QCOMPARE(id.get(), NoId);
        QCOMPARE(errors.size(), 1);
        // The error line has to name the file when the place, the type or the insert was the
        // reason. For an unknown playlist or a duration out of range just the single line is
        // required.
        if (!missingPlaylist && duration >= 0 && duration < 86400)
            QVERIFY2(errors.first().contains(QFileInfo(file).absoluteFilePath()), qPrintable(errors.first()));
        QCOMPARE(stored("SELECT count(*) FROM Playlist_Media"), rowsBefore);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(configuration()->playlists().at(1)->mediaCount(), 2);
        if (refusedInsert) {
            nonstd::optional_lite::optional<kio::PlaylistDbId> const found
                = playlists.playlistForOrbixId(kio::OrbixId(QStringLiteral("orb-9")));
            QVERIFY(found && int(found->get()) == playlistId);
        }
        return;
    }
    QVERIFY(id.get() != NoId);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QCOMPARE(changed.count(), 1);
    // The source is stored relative to the folder of its type. The image in a subfolder gives 1,
    // sub/pic.png, position 3, the playlist's id and m-uuid.
    QCOMPARE(stored("SELECT type, source, order_media, id_playlist, uuid FROM Playlist_Media WHERE "
                    "id_playlist_media = "
                 + QString::number(id.get())),
        QStringLiteral("%1|%2|3|%3|m-uuid").arg(type).arg(relative).arg(playlistId));
    // Read back from the reloaded playlists, whole.
    nonstd::optional_lite::optional<KioPlaylists::Media> const read = playlists.media(id);
    QVERIFY(read);
    // The relative source has to be joined with the right folder again, so the absolute path must
    // be the one that was passed in.
    QCOMPARE(read->file.absoluteFilePath(), QFileInfo(file).absoluteFilePath());
    QVERIFY(read->duration && *read->duration == duration);
    QCOMPARE(configuration()->playlists().at(1)->mediaCount(), 3);
}

void TestInterfacePlaylists::updateAndDeleteMedia()
{
    QString const file = images() + QStringLiteral("updated.png");
    QVERIFY(writeFile(file));
    bridge::interface::Playlists playlists(nullptr);
    QSignalSpy changed(&playlists, &KioPlaylists::playlistsChanged);
    // Kept to check that the update reaches the live medium itself.
    PlaylistMedia *const first = configuration()->playlists().at(0)->playlistMedias().at(0);
    int const mediaId = first->dbId();
    KioPlaylists::Media media;
    media.type = KioPlaylists::MediaType::Image;
    media.file = QFileInfo(file);
    // 3700 seconds is 1:01:40, so hours, minutes and seconds are all different from zero.
    media.duration = 3700;
    playlists.updateMedia(
        kio::PlaylistMediaDbId(std::uint32_t(mediaId)), media, kio::PlaylistDbId(std::uint32_t(firstId())));
    // The position stays 1: an update replaces type, source and duration but does not move the
    // medium.
    QCOMPARE(stored("SELECT type, source, order_media FROM Playlist_Media WHERE id_playlist_media = "
                 + QString::number(mediaId)),
        QStringLiteral("1|updated.png|1"));
    QCOMPARE(first->timeInSec(), 3700);

    // A refused file changes nothing.
    media.file = QFileInfo(m_outside.filePath(QStringLiteral("elsewhere.png")));
    // The file is created, so that its place is the only reason for the refusal.
    QVERIFY(writeFile(media.file.absoluteFilePath()));
    playlists.updateMedia(
        kio::PlaylistMediaDbId(std::uint32_t(mediaId)), media, kio::PlaylistDbId(std::uint32_t(firstId())));
    QCOMPARE(stored("SELECT source FROM Playlist_Media WHERE id_playlist_media = " + QString::number(mediaId)),
        QStringLiteral("updated.png"));

    // Created after the refused update, so that its lines do not disturb the check below.
    LogLineCatcher log;
    playlists.deleteMedia(kio::PlaylistMediaDbId(9999));
    // Deleting an unknown medium passes without a log line, unlike a refused update.
    QVERIFY(log.lines.isEmpty());
    playlists.deleteMedia(kio::PlaylistMediaDbId(std::uint32_t(mediaId)));
    QCOMPARE(stored("SELECT count(*) FROM Playlist_Media WHERE id_playlist_media = " + QString::number(mediaId)),
        QStringLiteral("0"));
    QCOMPARE(configuration()->playlists().at(0)->mediaCount(), 1);
    // Deleting a medium removes its row and leaves the file on disk.
    QVERIFY(QFile::exists(file));
    // Neither the updates nor the deletion announce a changed list; createMedia does.
    QCOMPARE(changed.count(), 0);
}

void TestInterfacePlaylists::refusedMediaAndRoles_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("operation");
    // The trigger column holds the part of CREATE TRIGGER between the name and BEGIN. A vertical
    // bar separates several triggers in one row.
    QTest::newRow("update media") << "BEFORE UPDATE ON Playlist_Media"
                                  << "updateMedia";
    QTest::newRow("delete media") << "BEFORE DELETE ON Playlist_Media"
                                  << "deleteMedia";
    QTest::newRow("home page") << "BEFORE UPDATE ON General_Settings"
                               << "setHomePagePlaylist";
    QTest::newRow("disability") << "BEFORE UPDATE ON General_Settings"
                                << "setDisabilityUIPlaylist";
    // The roles moved are not stored apart: nothing has to be taken back in the file, which refuses that too.
    // $home and $disability: the playlists that have the roles.
    QString const noRoleBack = QStringLiteral(
        "BEFORE UPDATE ON General_Settings|BEFORE UPDATE ON Playlist WHEN NEW.type_flag > OLD.type_flag AND "
        "OLD.id_playlist = %1");
    // The second trigger rejects a write only when it raises the flags of the playlist that has
    // the role. Taking the home page role off, 68 to 4, would pass, while writing 68 back would
    // abort. The file can therefore end up unchanged only if no separate correcting write is
    // needed.
    QTest::newRow("home page, the role not taken back") << noRoleBack.arg("$home") << "setHomePagePlaylist";
    QTest::newRow("disability, the role not taken back") << noRoleBack.arg("$disability") << "setDisabilityUIPlaylist";
}

// A store the group refuses: the playlists, their media and roles stay as the file holds them, with one Error line.
void TestInterfacePlaylists::refusedMediaAndRoles()
{
    QFETCH(QString, trigger);
    QFETCH(QString, operation);
    QString const file = images() + QStringLiteral("refused.png");
    QVERIFY(writeFile(file));
    // The stored roles as the general settings name them: home page on the first, accessibility on the last.
    configuration()->generalSettings()->playlistSettings()->init();
    // The fixture's rows hold 4 and 2, without these roles. Saving the changed copies gives 68 and
    // 130, so that moving a role later has a flag to take away.
    for (VideoPlaylist *copy : configuration()->generalSettings()->playlistSettings()->playlists()) {
        copy->addTypeFlag(copy->dbId() == firstId() ? VideoPlaylist::HomePage : VideoPlaylist::DisabilityUI);
        QVERIFY(configuration()->savePlaylist(copy));
    }
    // Taken after the roles were saved, so the comparisons at the end refer to the objects in use
    // when the call under test starts.
    VideoPlaylist *const playlist = configuration()->playlists().at(0);
    QList<PlaylistMedia *> const medias = playlist->playlistMedias();
    PlaylistMedia *const first = medias.at(0);
    int const mediaId = first->dbId();
    QString const source = first->source();
    int const seconds = first->timeInSec();
    GeneralSettings const *const general = configuration()->generalSettings();
    int const homePage = general->homePagePlaylistId();
    int const disability = general->disabledModePlaylistId();
    // Two statements in one text: the media with their order and the playlists with their flags.
    // One comparison then covers both tables.
    QString const rows = QStringLiteral("SELECT id_playlist_media, type, source, order_media FROM Playlist_Media ORDER "
                                        "BY 1; SELECT id_playlist, type_flag FROM Playlist ORDER BY 1");
    QString const before = stored(rows);
    // Reads the flags from the working copies; the stored flags are covered by the query above.
    auto const roles = [this] {
        QList<int> flags;
        for (VideoPlaylist const *copy : configuration()->generalSettings()->playlistSettings()->playlists())
            flags.append(copy->typeFlags());
        return flags;
    };
    QList<int> const rolesBefore = roles();

    bridge::interface::Playlists playlists(nullptr);
    QSqlQuery sql(gCoreEnv->configurationManager()->configurationGroup()->database()->db());
    // The placeholders are filled in before the text is split, and a row without a bar gives a
    // list with a single trigger.
    QStringList const triggers = QString(trigger)
                                     .replace(QLatin1String("$home"), QString::number(homePage))
                                     .replace(QLatin1String("$disability"), QString::number(disability))
                                     .split(QLatin1Char('|'));
    // The index makes the trigger names distinct and lets the loop after the call drop the same
    // ones.
    for (int index = 0; index < triggers.size(); ++index) {
        QVERIFY2(sql.exec(QStringLiteral("CREATE TRIGGER refuse_media_%1 %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                              .arg(index)
                              .arg(triggers.at(index))),
            qPrintable(sql.lastError().text()));
    }
    LogLineCatcher log;
    if (operation == QLatin1String("updateMedia")) {
        KioPlaylists::Media media;
        media.type = KioPlaylists::MediaType::Image;
        media.file = QFileInfo(file);
        // One minute more than before, so a duration that stayed changed on the live medium would
        // be noticed.
        media.duration = seconds + 60;
        playlists.updateMedia(
            kio::PlaylistMediaDbId(std::uint32_t(mediaId)), media, kio::PlaylistDbId(std::uint32_t(firstId())));
    } else if (operation == QLatin1String("deleteMedia")) {
        playlists.deleteMedia(kio::PlaylistMediaDbId(std::uint32_t(mediaId)));
    } else if (operation == QLatin1String("setHomePagePlaylist")) {
        // Chooses the playlist that does not have the role. Setting the present holder again might
        // need no write, and then the trigger would not be reached.
        playlists.setHomePagePlaylist(kio::PlaylistDbId(std::uint32_t(homePage == firstId() ? lastId() : firstId())));
    } else {
        playlists.setDisabilityUIPlaylist(
            kio::PlaylistDbId(std::uint32_t(disability == firstId() ? lastId() : firstId())));
    }
    for (int index = 0; index < triggers.size(); ++index)
        QVERIFY2(
            sql.exec(QStringLiteral("DROP TRIGGER refuse_media_%1").arg(index)), qPrintable(sql.lastError().text()));

    QCOMPARE(
        linesOf(log, LogLevel::Error, QStringLiteral("virtual void bridge::interface::Playlists::") + operation).size(),
        1);
    QCOMPARE(stored(rows), before);
    QCOMPARE(playlist->playlistMedias(), medias);
    // A medium left in this list after the refused deletion would still be waiting to be deleted
    // by a later save.
    QVERIFY(playlist->deletedMedias().isEmpty());
    QCOMPARE(first->source(), source);
    QCOMPARE(first->timeInSec(), seconds);
    QCOMPARE(general->homePagePlaylistId(), homePage);
    QCOMPARE(general->disabledModePlaylistId(), disability);
    QCOMPARE(roles(), rolesBefore);
}

void TestInterfacePlaylists::homePageAndAccessibilityMoveTheFlags()
{
    bridge::interface::Playlists playlists(nullptr);
    QString const flags = QStringLiteral("SELECT type_flag FROM Playlist WHERE id_playlist = ");
    // Home page: first to last; accessibility: last to first.
    QVERIFY(m_environment->gui().configuration()->generalSettings()->homePagePlaylistId() == firstId());
    // The general settings already name these playlists, but the flags in the rows do not. The
    // loop brings the rows into line before a role is moved.
    configuration()->generalSettings()->playlistSettings()->init();
    for (VideoPlaylist *copy : configuration()->generalSettings()->playlistSettings()->playlists()) {
        if (copy->dbId() == firstId())
            copy->addTypeFlag(VideoPlaylist::HomePage);
        else
            copy->addTypeFlag(VideoPlaylist::DisabilityUI);
        QVERIFY(configuration()->savePlaylist(copy));
    }
    // 68 is 4 for the fixture's dispensing flag plus 64 for HomePage; 130 is 2 for the screen
    // saver plus 128 for DisabilityUI.
    QCOMPARE(stored(flags + QString::number(firstId())), QStringLiteral("68"));
    QCOMPARE(stored(flags + QString::number(lastId())), QStringLiteral("130"));
    // Moves 64 from one row to the other: 68 becomes 4 and 130 becomes 194. The other flags have
    // to stay as they are.
    playlists.setHomePagePlaylist(kio::PlaylistDbId(std::uint32_t(lastId())));
    QCOMPARE(stored(flags + QString::number(firstId())), QStringLiteral("4"));
    QCOMPARE(stored(flags + QString::number(lastId())), QStringLiteral("194"));
    // Moves 128 the other way: 194 becomes 66 and 4 becomes 132. Afterwards each role again has a
    // single holder.
    playlists.setDisabilityUIPlaylist(kio::PlaylistDbId(std::uint32_t(firstId())));
    QCOMPARE(stored(flags + QString::number(firstId())), QStringLiteral("132"));
    QCOMPARE(stored(flags + QString::number(lastId())), QStringLiteral("66"));
    // The ids in the general settings have to move together with the flags, since both record who
    // has a role.
    QCOMPARE(configuration()->generalSettings()->homePagePlaylistId(), lastId());
    QCOMPARE(configuration()->generalSettings()->disabledModePlaylistId(), firstId());
    QCOMPARE(int(playlists.playlistByUsage(Usage::HomePage)->get()), lastId());
}

void TestInterfacePlaylists::withoutConfiguration()
{
    // Created while the group is still loaded, so the accessor has to cope with the configuration
    // disappearing during its life.
    bridge::interface::Playlists playlists(nullptr);
    QVERIFY(m_environment->unloadGroup());
    LogLineCatcher log;
    QVERIFY(playlists.allPlaylists().empty());
    QVERIFY(!playlists.media(kio::PlaylistMediaDbId(1)));
    KioPlaylists::Media media;
    media.type = KioPlaylists::MediaType::Image;
    // Without a configuration the create calls return the marker id and log a warning; they do not
    // throw.
    QCOMPARE(playlists.createPlaylist({}).get(), NoId);
    QCOMPARE(playlists.createMedia(media, kio::PlaylistDbId(1), 0).get(), NoId);
    QString const refusal = QStringLiteral(" Configuration is not loaded. Operation canceled. ");
    QStringList const lines = linesOf(log, LogLevel::Warning, QString());
    // The spelling of the map type in the signature depends on the compiler and its library.
    // Either the complete line matches, or exactly one line contains the shorter end of it.
    QVERIFY(lines.contains("virtual std::map<kio::priv::NewType<kio::priv::tag::PlaylistDbId, unsigned int>, "
                           "kio::interface::Playlists::Playlist> bridge::interface::Playlists::allPlaylists() const"
                + refusal)
        || lines.filter("allPlaylists() const" + refusal).size() == 1);
    // The warning for media() carries the name of the helper findMedia, because the configuration
    // is checked there.
    QCOMPARE(lines
                 .filter("static std::pair<PlaylistMedia*, int> "
                         "bridge::interface::Playlists::findMedia(kio::PlaylistMediaDbId)"
                     + refusal)
                 .size(),
        1);
    QCOMPARE(lines.filter("createPlaylist(const kio::interface::Playlists::Playlist&)" + refusal).size(), 1);
    // The pattern leaves the parameter types open. The refusal text is escaped because its full
    // stops would otherwise match any character.
    QCOMPARE(lines.filter(QRegularExpression("createMedia\\(.*\\)" + QRegularExpression::escape(refusal))).size(), 1);
}

void TestInterfacePlaylists::screensaverStoreRefused_data()
{
    QTest::addColumn<QStringList>("triggers"); // $previous and $new: the playlists' ids
    // The words that the error line has to contain, naming the part of the store that failed.
    QTest::addColumn<QString>("refused");
    QTest::newRow("previous playlist") << QStringList { "BEFORE UPDATE ON Playlist WHEN OLD.id_playlist = $previous" }
                                       << "previous playlist";
    QTest::newRow("new playlist") << QStringList { "BEFORE UPDATE ON Playlist WHEN OLD.id_playlist = $new" }
                                  << "new playlist";
    // The conditions on the playlist id let a single step fail while the other playlist can still
    // be written; this row instead lets both playlists through and stops at the settings.
    QTest::newRow("general settings") << QStringList { "BEFORE UPDATE ON General_Settings" } << "general settings";
    // The previous playlist's role taken off is not stored apart: nothing has to be put back in the file.
    QTest::newRow("general settings, the previous role not taken back")
        << QStringList { "BEFORE UPDATE ON General_Settings",
               "BEFORE UPDATE ON Playlist WHEN OLD.id_playlist = $previous AND NEW.type_flag > OLD.type_flag" }
        << "general settings";
}

// A store the group refuses: the settings and both playlists' roles as the file holds them, with one Error line.
void TestInterfacePlaylists::screensaverStoreRefused()
{
    QFETCH(QStringList, triggers);
    QFETCH(QString, refused);
    bridge::interface::Screensaver screensaver(nullptr);
    ScreenSaverSettings *const core = configuration()->generalSettings()->screenSaverSettings();
    // Stores a known delay first, so that the 5 passed later differs from both the live and the
    // stored value.
    core->setTime(10);
    QVERIFY(configuration()->saveGeneralSettings());
    KioScreensaver::Settings const before = screensaver.settings();
    QVERIFY(before.playlistId && int(before.playlistId->get()) == lastId());
    // Takes whole ScreenSaver rows, so a change in a column that the accessor does not return is
    // noticed too.
    QString const rows = QStringLiteral("SELECT * FROM ScreenSaver ORDER BY rowid; SELECT id_playlist, type_flag FROM "
                                        "Playlist ORDER BY 1");
    QString const storedBefore = stored(rows);
    QList<int> const flagsBefore
        = { configuration()->playlists().at(0)->typeFlags(), configuration()->playlists().at(1)->typeFlags() };

    QSqlQuery sql(gCoreEnv->configurationManager()->configurationGroup()->database()->db());
    for (int index = 0; index < triggers.size(); ++index) {
        // In the fixture the screen saver belongs to the last playlist, so $previous is its id and
        // $new is the id of the first one.
        QVERIFY2(sql.exec(QStringLiteral("CREATE TRIGGER refuse_saver_%1 %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                              .arg(index)
                              .arg(QString(triggers.at(index))
                                       .replace(QLatin1String("$previous"), QString::number(lastId()))
                                       .replace(QLatin1String("$new"), QString::number(firstId())))),
            qPrintable(sql.lastError().text()));
    }
    KioScreensaver::Settings value;
    // Enabled, delay and playlist all differ from the present values, so whichever of them was
    // applied in part would show.
    value.enabled = !before.enabled;
    value.delay = 5;
    value.playlistId = kio::PlaylistDbId(std::uint32_t(firstId()));
    LogLineCatcher log;
    screensaver.setSettings(value);
    for (int index = 0; index < triggers.size(); ++index)
        QVERIFY2(
            sql.exec(QStringLiteral("DROP TRIGGER refuse_saver_%1").arg(index)), qPrintable(sql.lastError().text()));

    QStringList const errors = linesOf(log, LogLevel::Error,
        "virtual void bridge::interface::Screensaver::setSettings(const kio::interface::Screensaver::Settings&) : "
        "The screensaver settings were not stored");
    QCOMPARE(errors.size(), 1);
    // The line has to say which part was refused, so that the log tells the cases of the data
    // table apart.
    QVERIFY2(errors.first().contains(refused), qPrintable(errors.first()));
    KioScreensaver::Settings const after = screensaver.settings();
    QCOMPARE(after.enabled, before.enabled);
    QCOMPARE(after.delay, before.delay);
    // -1 stands for no playlist, so an emptied setting fails the comparison instead of being
    // dereferenced.
    QCOMPARE(after.playlistId ? int(after.playlistId->get()) : -1, lastId());
    QCOMPARE(QList<int>(
                 { configuration()->playlists().at(0)->typeFlags(), configuration()->playlists().at(1)->typeFlags() }),
        flagsBefore);
    QCOMPARE(stored(rows), storedBefore);
}

void TestInterfacePlaylists::screensaverSettings_data()
{
    // The codes become ids only in the test itself, because the data function has no need to look
    // into the loaded group.
    QTest::addColumn<int>("target"); // -1 none, 0 first, 1 last, 2 missing
    QTest::newRow("no playlist") << -1;
    QTest::newRow("the other playlist") << 0;
    QTest::newRow("the same playlist") << 1;
    QTest::newRow("a missing playlist") << 2;
}

void TestInterfacePlaylists::screensaverSettings()
{
    QFETCH(int, target);
    bridge::interface::Screensaver screensaver(nullptr);
    QSignalSpy changed(&screensaver, &KioScreensaver::changed);
    ScreenSaverSettings *const core = configuration()->generalSettings()->screenSaverSettings();
    core->setTime(10);
    QVERIFY(configuration()->saveGeneralSettings());
    // Drops signals that the preparation may have caused, so that the counts below concern
    // setSettings.
    changed.clear();
    KioScreensaver::Settings before = screensaver.settings();
    QVERIFY(before.playlistId && int(before.playlistId->get()) == lastId());
    QCOMPARE(before.delay, std::int64_t(10));
    QString const flags = QStringLiteral("SELECT type_flag FROM Playlist WHERE id_playlist = ");
    QString const rows = QStringLiteral("SELECT * FROM ScreenSaver ORDER BY rowid");
    QString const storedBefore = stored(rows);
    QList<int> const flagsBefore
        = { configuration()->playlists().at(0)->typeFlags(), configuration()->playlists().at(1)->typeFlags() };

    KioScreensaver::Settings value;
    value.enabled = !before.enabled;
    value.delay = 5;
    // 777 is an id that the fixture's two playlists are not expected to have. The warning has to
    // mention it.
    int const wanted = target == -1 ? -1 : target == 0 ? firstId() : target == 1 ? lastId() : 777;
    // For -1 the playlist stays unset, which asks for a screen saver without a playlist.
    if (wanted >= 0)
        value.playlistId = kio::PlaylistDbId(std::uint32_t(wanted));
    LogLineCatcher log;
    screensaver.setSettings(value);
    QStringList const refusals = linesOf(log, LogLevel::Warning,
        "virtual void bridge::interface::Screensaver::setSettings(const kio::interface::Screensaver::Settings&)");

    KioScreensaver::Settings const after = screensaver.settings();
    if (target == 2) {
        // A playlist the configuration lacks is refused: settings, flags and stored rows as they were.
        QCOMPARE(refusals.size(), 1);
        QVERIFY2(refusals.first().contains(QLatin1String("777")), qPrintable(refusals.first()));
        QCOMPARE(after.enabled, before.enabled);
        QCOMPARE(after.delay, before.delay);
        QCOMPARE(after.playlistId ? int(after.playlistId->get()) : -1, lastId());
        QCOMPARE(changed.count(), 0);
        // The settings object has to point at the same live playlist as before, not merely report
        // its id.
        QCOMPARE(core->playlist(), configuration()->playlists().at(1));
        QCOMPARE(QList<int>({ configuration()->playlists().at(0)->typeFlags(),
                     configuration()->playlists().at(1)->typeFlags() }),
            flagsBefore);
        QCOMPARE(stored(flags + QString::number(firstId())), QStringLiteral("4"));
        QCOMPARE(stored(flags + QString::number(lastId())), QStringLiteral("2"));
        QCOMPARE(stored(rows), storedBefore);
        return;
    }
    QCOMPARE(refusals.size(), 0);
    QCOMPARE(after.enabled, value.enabled);
    QCOMPARE(after.delay, std::int64_t(5));
    QCOMPARE(after.playlistId ? int(after.playlistId->get()) : -1, wanted);
    // Enabled and delay both change in all of these rows, so at least two signals are expected.
    // The exact number is left open because the playlist may add more.
    QVERIFY(changed.count() >= 2);
    // The screen-saver flag is 2. Moving it to the first playlist gives 4 + 2 = 6 and leaves 0 on
    // the last; keeping the playlist leaves 4 and 2; choosing none leaves 4 and 0.
    QCOMPARE(stored(flags + QString::number(firstId())), target == 0 ? QStringLiteral("6") : QStringLiteral("4"));
    QCOMPARE(stored(flags + QString::number(lastId())), target == 1 ? QStringLiteral("2") : QStringLiteral("0"));
    // The wanted id is also searched for when no playlist was chosen, so the row then has to hold
    // -1.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM ScreenSaver WHERE id_playlist = %1 AND timeScreenSaver = 5 "
                                   "AND enableScreenSaver = %2")
                        .arg(wanted)
                        .arg(int(value.enabled))),
        QStringLiteral("1"));
}

void TestInterfacePlaylists::screensaverWithoutConfiguration()
{
    bridge::interface::Screensaver screensaver(nullptr);
    QVERIFY(m_environment->unloadGroup());
    LogLineCatcher log;
    KioScreensaver::Settings const read = screensaver.settings();
    // Without a configuration the playlist id is present and 0. This differs from a loaded
    // configuration without a playlist, where the id is absent.
    QVERIFY(!read.enabled && read.playlistId && read.playlistId->get() == 0 && read.delay == 0);
    screensaver.setSettings({});
    // Reading and writing have to leave one warning each, under their own signatures.
    QCOMPARE(linesOf(log, LogLevel::Warning,
                 "virtual kio::interface::Screensaver::Settings bridge::interface::Screensaver::settings() const "
                 "Configuration is not loaded.")
                 .size(),
        1);
    QCOMPARE(linesOf(log, LogLevel::Warning,
                 "virtual void bridge::interface::Screensaver::setSettings(const "
                 "kio::interface::Screensaver::Settings&) Configuration is not loaded.")
                 .size(),
        1);
}

// The class with Q_OBJECT is declared in this source file, so the moc output is included after it.
ZT_GUI_TEST_MAIN(TestInterfacePlaylists)

#include "tst_interfaceplaylists.moc"
