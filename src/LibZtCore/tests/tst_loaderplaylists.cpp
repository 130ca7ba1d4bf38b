/*
 * Checks that playlists and their ordered media survive the trip between the group database and
 * the objects built from it. Each test gets a fresh loader fixture with both playlist tables
 * emptied. It then inserts rows with SQL and compares the loaded objects, or saves objects and
 * compares the raw rows. Database ids link the two sides: a negative id marks an object without a
 * row, and a successful save fills it in. The remaining tests cover a save that fails halfway, a
 * group file that is closed and reopened, and media paths that lead out of the media folder.
 */
#include "LoaderFixture.h"
#include "LogCatcher.h"

#include "LogLevel.h"
#include "media/PlaylistMedia.h"
#include "media/VideoPlaylist.h"

#include "FileSystemFixture.h"
#include "LogTestHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Playlists with their media loaded and saved by the configuration loader.
class TestLoaderPlaylists : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and again for every data row, so no test sees
    // rows left by another.
    void init();
    void cleanup();

    void loadInStoredOrder();
    void loadingKeepsCloudIdentifier();
    void saveNewAndExisting();
    void removedMediumDeletedOnNextSave();
    void failingMediumSavesNothing();
    void singleMediumReachesEncipheredFile();
    void storedSourceOutsideMediaFolder_data();
    void storedSourceOutsideMediaFolder();

private:
    QStringList mediaRows(int playlistId) const;

    // Owned here rather than in each test so that cleanup() closes the database even when a check
    // returns early from the test.
    std::unique_ptr<LoaderFixture> m_loader;
};

// Yields one string per row with the columns joined by a bar, for example
// "1|0|one.mp4|00:00:12.500|none". IFNULL turns a missing uuid into the word none, which keeps
// NULL visible in the comparison.
QStringList TestLoaderPlaylists::mediaRows(int playlistId) const
{
    return m_loader->rows(QStringLiteral("SELECT order_media, type, source, time, IFNULL(uuid, 'none') FROM "
                                         "Playlist_Media WHERE id_playlist = %1 ORDER BY order_media")
                              .arg(playlistId));
}

void TestLoaderPlaylists::init()
{
    m_loader = std::make_unique<LoaderFixture>();
    QVERIFY2(m_loader->isReady(), qPrintable(m_loader->error()));
    // Media rows go before the playlists they refer to. Later checks count whole tables or expect
    // an exact number of loaded playlists, so rows already present in the fixture would break
    // them.
    QVERIFY(m_loader->run({ QStringLiteral("DELETE FROM Playlist_Media"), QStringLiteral("DELETE FROM Playlist") }));
}

void TestLoaderPlaylists::cleanup() { m_loader.reset(); }

void TestLoaderPlaylists::loadInStoredOrder()
{
    QObject owner;
    // Confirms the empty starting point: whatever the second load returns must come from the rows
    // inserted below.
    QVERIFY(m_loader->loader()->loadPlaylists(&owner).isEmpty());

    // Ids and positions disagree on purpose. Rows 20, 21 and 22 have positions 3, 1 and 2, so
    // loading by position gives 21, 22, 20, while loading by id would give 20, 21, 22.
    QVERIFY(m_loader->run({
        QStringLiteral("INSERT INTO Playlist (id_playlist, name, random, data, type_flag, management_option, uuid, "
                       "active) VALUES (7, 'news', 1, '{\"id\":\"r-7\",\"mode\":1,\"type\":8}', 10, 2, 'p-7', 1)"),
        QStringLiteral("INSERT INTO Playlist (id_playlist, name, random, data, type_flag, management_option, uuid, "
                       "active) VALUES (3, 'saver', 0, '', 2, 0, '', 0)"),
        QStringLiteral("INSERT INTO Playlist_Media (id_playlist_media, id_playlist, order_media, type, source, time, "
                       "uuid) VALUES (20, 7, 3, 0, 'c.mp4', '00:00:30.000', 'm-20')"),
        QStringLiteral("INSERT INTO Playlist_Media (id_playlist_media, id_playlist, order_media, type, source, time) "
                       "VALUES (21, 7, 1, 1, 'a.png', '00:01:05.250')"),
        QStringLiteral("INSERT INTO Playlist_Media (id_playlist_media, id_playlist, order_media, type, source, time) "
                       "VALUES (22, 7, 2, 0, 'b.mp4', 'not a time')"),
    }));
    QList<VideoPlaylist *> const playlists = m_loader->loader()->loadPlaylists(&owner);
    QCOMPARE(playlists.size(), 2);
    // The order of the playlists themselves is not part of the check, so each one is found by its
    // database id.
    VideoPlaylist *news = playlists.at(0)->dbId() == 7 ? playlists.at(0) : playlists.at(1);
    VideoPlaylist *saver = news == playlists.at(0) ? playlists.at(1) : playlists.at(0);
    QCOMPARE(news->parent(), &owner);
    QCOMPARE(news->name(), QStringLiteral("news"));
    QVERIFY(news->isRandom());
    // The record as written back: compact, keys sorted, "isActive" from the column "active".
    QCOMPARE(news->data(), QByteArray("{\"id\":\"r-7\",\"isActive\":true,\"mode\":1,\"type\":8}"));
    // This identifier has no column of its own in the insert; it comes from the "id" key inside
    // the data record.
    QCOMPARE(news->orbixId(), QStringLiteral("r-7"));
    QCOMPARE(news->typeFlags(), 10);
    QCOMPARE(news->managementOption(), PlaylistSettings::DISPENSING_STOP);
    QVERIFY(news->isActive());
    QCOMPARE(news->uuid(), std::optional<QString>(QStringLiteral("p-7")));
    QCOMPARE(saver->uuid(), std::optional<QString>());
    QVERIFY(!saver->isActive());
    QCOMPARE(saver->mediaCount(), 0);

    QList<PlaylistMedia *> const media = news->playlistMedias();
    QCOMPARE(media.size(), 3);
    QCOMPARE(media.at(0)->dbId(), 21);
    QCOMPARE(media.at(1)->dbId(), 22);
    QCOMPARE(media.at(2)->dbId(), 20);
    QCOMPARE(media.at(0)->parent(), news);
    QCOMPARE(media.at(0)->type(), PlaylistMedia::Image);
    QCOMPARE(media.at(0)->source(), QStringLiteral("a.png"));
    QCOMPARE(media.at(0)->showingTime(), QTime(0, 1, 5, 250));
    // A stored time that does not parse takes the file's duration, unknown for a missing file.
    QVERIFY(!media.at(1)->showingTime().isValid());
    QCOMPARE(media.at(2)->uuid(), std::optional<QString>(QStringLiteral("m-20")));
    QCOMPARE(media.at(0)->uuid(), std::optional<QString>());
    // The loading state must be over once the loader returns, because changes to the media made
    // during loading do not clear the cloud identifier.
    QVERIFY(!news->isLoading());
}

void TestLoaderPlaylists::loadingKeepsCloudIdentifier()
{
    VideoPlaylist playlist(VideoPlaylist::Screensaver);
    playlist.setOrbixId(QStringLiteral("cloud-1"));
    // While loading is on, adding a medium only rebuilds what is already stored, so the identifier
    // stays. After it is switched off, adding or deleting a medium counts as a real change and
    // clears the identifier.
    playlist.setLoading(true);
    playlist.addMedia(new PlaylistMedia(&playlist));
    QCOMPARE(playlist.orbixId(), QStringLiteral("cloud-1"));
    playlist.setLoading(false);
    auto *added = new PlaylistMedia(&playlist);
    playlist.addMedia(added);
    QCOMPARE(playlist.orbixId(), QString());
    // Set again because the addition has just cleared it; otherwise the check after the deletion
    // would pass without proving anything.
    playlist.setOrbixId(QStringLiteral("cloud-2"));
    playlist.deleteMedia(added);
    QCOMPARE(playlist.orbixId(), QString());
    QCOMPARE(playlist.deletedMedias(), QList<PlaylistMedia *>({ added }));
}

void TestLoaderPlaylists::saveNewAndExisting()
{
    ConfigurationLoader *loader = m_loader->loader();
    VideoPlaylist playlist(VideoPlaylist::Dispensing | VideoPlaylist::HomePage);
    playlist.setName(QStringLiteral("home"));
    playlist.setData("{\"mode\":0}");
    playlist.setIsRandom(false);
    playlist.setManagementOption(PlaylistSettings::DISPENSING_PAUSE);
    auto *first = new PlaylistMedia(&playlist);
    first->setType(PlaylistMedia::Video);
    first->setSource(QStringLiteral("one.mp4"));
    first->setShowingTime(QTime(0, 0, 12, 500));
    auto *second = new PlaylistMedia(&playlist);
    second->setType(PlaylistMedia::Image);
    second->setSource(QStringLiteral("two.png"));
    second->setUuid(QStringLiteral("m-2"));
    playlist.addMedia(first);
    playlist.addMedia(second);

    QVERIFY(loader->savePlaylist(&playlist));
    QVERIFY(playlist.dbId() >= 0);
    // The ids rise with the list order, which shows that the media are inserted one after another
    // as they stand in the playlist.
    QVERIFY(first->dbId() >= 0 && second->dbId() > first->dbId());
    QString const emptyRecord = QStringLiteral("{\"id\":\"\",\"isActive\":false,\"mode\":0,\"type\":0}");
    QString const row = QStringLiteral("SELECT name, random, data, type_flag, management_option, IFNULL(uuid, "
                                       "'none'), active FROM Playlist WHERE id_playlist = %1")
                            .arg(playlist.dbId());
    // The type flag 68 is the two constructor flags combined, and 3 is the stored form of
    // DISPENSING_PAUSE. The record set as only a mode comes back with the other keys filled in.
    QCOMPARE(m_loader->rows(row), QStringList({ "home|0|" + emptyRecord + "|68|3|none|0" }));
    QCOMPARE(
        mediaRows(playlist.dbId()), QStringList({ "1|0|one.mp4|00:00:12.500|none", "2|1|two.png|00:00:00.000|m-2" }));

    // An existing playlist: stored columns it does not write stay, media change places.
    int const id = playlist.dbId();
    QVERIFY(m_loader->run(
        { QStringLiteral("UPDATE Playlist SET active = 1, uuid = 'kept' WHERE id_playlist = %1").arg(id) }));
    playlist.setName(QStringLiteral("renamed"));
    // Deleting and adding again moves the medium to the end, so the order one, two becomes two,
    // one.
    playlist.deleteMedia(first);
    playlist.addMedia(first);
    // A save removes the rows of media on the deleted list. This medium has only moved, so the
    // list is emptied before saving.
    playlist.clearDeletedMedias();
    QVERIFY(loader->savePlaylist(&playlist));
    QCOMPARE(playlist.dbId(), id);
    QCOMPARE(m_loader->rows(row), QStringList({ "renamed|0|" + emptyRecord + "|68|3|kept|1" }));
    QCOMPARE(mediaRows(id), QStringList({ "1|1|two.png|00:00:00.000|m-2", "2|0|one.mp4|00:00:12.500|none" }));
    // Counts the whole table, so a second save that left the earlier rows behind would show up as
    // more than two.
    QCOMPARE(m_loader->value(QStringLiteral("SELECT COUNT(*) FROM Playlist_Media")), QStringLiteral("2"));
}

void TestLoaderPlaylists::removedMediumDeletedOnNextSave()
{
    ConfigurationLoader *loader = m_loader->loader();
    VideoPlaylist playlist;
    auto *kept = new PlaylistMedia(&playlist);
    kept->setType(PlaylistMedia::Video);
    kept->setSource(QStringLiteral("kept.mp4"));
    auto *removed = new PlaylistMedia(&playlist);
    removed->setType(PlaylistMedia::Video);
    removed->setSource(QStringLiteral("removed.mp4"));
    playlist.addMedia(kept);
    playlist.addMedia(removed);
    QVERIFY(loader->savePlaylist(&playlist));
    // Taken before the removal, so the query below does not have to touch the medium after the
    // save that empties the deleted list.
    int const removedId = removed->dbId();

    playlist.deleteMedia(removed);
    QVERIFY(loader->savePlaylist(&playlist));
    QVERIFY(playlist.deletedMedias().isEmpty());
    QCOMPARE(m_loader->value(
                 QStringLiteral("SELECT COUNT(*) FROM Playlist_Media WHERE id_playlist_media = %1").arg(removedId)),
        QStringLiteral("0"));
    QCOMPARE(mediaRows(playlist.dbId()), QStringList({ "1|0|kept.mp4|00:00:00.000|none" }));
}

void TestLoaderPlaylists::failingMediumSavesNothing()
{
    ConfigurationLoader *loader = m_loader->loader();
    // In SQLite, ABORT undoes only the failing statement and leaves earlier ones in the
    // transaction standing. The empty tables expected below therefore depend on the loader rolling
    // back the playlist and the first medium itself.
    QVERIFY(m_loader->run({ QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Playlist_Media WHEN "
                                           "NEW.source = 'bad.mp4' BEGIN SELECT RAISE(ABORT, 'refused'); END") }));
    VideoPlaylist playlist;
    auto *good = new PlaylistMedia(&playlist);
    good->setType(PlaylistMedia::Video);
    good->setSource(QStringLiteral("good.mp4"));
    auto *bad = new PlaylistMedia(&playlist);
    bad->setType(PlaylistMedia::Video);
    bad->setSource(QStringLiteral("bad.mp4"));
    // The accepted medium comes first, so a row has already been written when the second one is
    // refused.
    playlist.addMedia(good);
    playlist.addMedia(bad);

    LogCatcher log;
    QVERIFY(!loader->savePlaylist(&playlist));
    QVERIFY(log.contains(QStringLiteral(": Failed to save playlist media"), LogLevel::Error));
    QCOMPARE(m_loader->value(QStringLiteral("SELECT COUNT(*) FROM Playlist")), QStringLiteral("0"));
    QCOMPARE(m_loader->value(QStringLiteral("SELECT COUNT(*) FROM Playlist_Media")), QStringLiteral("0"));
    // Ids handed out during the failed attempt must be taken back, since they would name rows that
    // no longer exist and the retry could not insert the objects as new.
    QCOMPARE(playlist.dbId(), -1);
    QCOMPARE(good->dbId(), -1);
    QCOMPARE(bad->dbId(), -1);

    // Once the cause is gone the same objects are saved as new.
    QVERIFY(m_loader->run({ QStringLiteral("DROP TRIGGER refuse") }));
    QVERIFY(loader->savePlaylist(&playlist));
    QCOMPARE(
        mediaRows(playlist.dbId()), QStringList({ "1|0|good.mp4|00:00:00.000|none", "2|0|bad.mp4|00:00:00.000|none" }));
}

void TestLoaderPlaylists::singleMediumReachesEncipheredFile()
{
    // One group file open at a time.
    m_loader.reset();
    // Assigning without the reset would build the new fixture before destroying the old one,
    // leaving two open for a moment.
    m_loader = std::make_unique<LoaderFixture>(true);
    QVERIFY2(m_loader->isReady(), qPrintable(m_loader->error()));
    PlaylistMedia medium;
    medium.setSource(QStringLiteral("alone.mp4"));
    medium.setUuid(QStringLiteral("m-9"));
    // The deletes in init() ran on the previous fixture, so the lowest playlist id found in this
    // one serves as the owner.
    int const playlist = m_loader->value(QStringLiteral("SELECT MIN(id_playlist) FROM Playlist")).toInt();
    QVERIFY(m_loader->loader()->savePlaylistMedia(&medium, 4, playlist));
    QVERIFY(medium.dbId() >= 0);
    // Reopening before the query makes the row come from what was stored, not from the state of
    // the connection that wrote it.
    QVERIFY(m_loader->reopen());
    QCOMPARE(m_loader->rows(QStringLiteral("SELECT id_playlist, order_media, source, uuid FROM Playlist_Media "
                                           "WHERE id_playlist_media = %1")
                                .arg(medium.dbId())),
        QStringList({ QStringLiteral("%1|4|alone.mp4|m-9").arg(playlist) }));
}

void TestLoaderPlaylists::storedSourceOutsideMediaFolder_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("inside");

    QTest::newRow("in the folder") << "clip.mp4" << true;
    QTest::newRow("one folder up") << "../outside.mp4" << false;
    // Goes into sub, back to the media folder and then above it, ending at the same file as the
    // row before. A check of only the start of the path would miss it.
    QTest::newRow("down, then up and out") << "sub/../../outside.mp4" << false;
    // The name contains no step upwards, so only following the link reveals that the target lies
    // outside.
    QTest::newRow("a link out of the folder") << "link.mp4" << false;
}

// A group imported from elsewhere may name any file: such a medium loads, is never valid, and its playlist is named.
void TestLoaderPlaylists::storedSourceOutsideMediaFolder()
{
    QFETCH(QString, source);
    QFETCH(bool, inside);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The test paths have to point into the temporary directory before the media folder is asked
    // for, or the files below would be created elsewhere.
    initTestPaths(root);
    QString const folder = PlaylistMedia::mediaFolder(PlaylistMedia::Video);
    QVERIFY(QDir().mkpath(folder + QStringLiteral("sub")));
    QString const outside = QDir::cleanPath(folder + QStringLiteral("../outside.mp4"));
    // The outside file really exists, so a medium found invalid is refused for its location and
    // not for a missing file.
    QVERIFY(FileSystemFixture::writeFile(outside, "x"));
    QVERIFY(FileSystemFixture::writeFile(folder + QStringLiteral("clip.mp4"), "x"));
    QVERIFY(QFile::link(outside, folder + QStringLiteral("link.mp4")));
    QVERIFY(m_loader->run({
        QStringLiteral("INSERT INTO Playlist (id_playlist, name, random, data, type_flag, management_option, uuid, "
                       "active) VALUES (5, 'lobby', 0, '', 2, 0, '', 1)"),
        QStringLiteral("INSERT INTO Playlist_Media (id_playlist_media, id_playlist, order_media, type, source, time) "
                       "VALUES (30, 5, 1, 0, '%1', '00:00:10.000')")
            .arg(source),
    }));

    // Must exist before the load to catch the warning, which is expected exactly once for an
    // outside source and not at all for clip.mp4.
    LogCatcher log;
    QObject owner;
    QList<VideoPlaylist *> const playlists = m_loader->loader()->loadPlaylists(&owner);
    QCOMPARE(playlists.size(), 1);
    QCOMPARE(playlists.at(0)->mediaCount(), 1);
    PlaylistMedia const *medium = playlists.at(0)->playlistMedias().at(0);
    QCOMPARE(medium->source(), source);
    QCOMPARE(medium->isValid(), inside);
    QCOMPARE(log.count(QStringLiteral("of playlist \"lobby\" is not in the media folder"), LogLevel::Warning),
        inside ? 0 : 1);
    // The stored row stays as it came.
    QCOMPARE(mediaRows(5), QStringList({ QStringLiteral("1|0|%1|00:00:10.000|none").arg(source) }));
}

// Runs on a core application without a GUI. The moc include after it is needed because the
// Q_OBJECT class is declared in a source file, not a header.
QTEST_GUILESS_MAIN(TestLoaderPlaylists)
#include "tst_loaderplaylists.moc"
