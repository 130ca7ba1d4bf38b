/*
 * Runs PlaylistSettings against a fixture that holds a configuration with two stored playlists. A
 * test typically starts a working set, changes it through the same calls a caller would use, and
 * then checks the lists, the signals, the initial-state flag or the rows in the database. The
 * fixture is built anew before every test function and data row, so changes to the database don't
 * carry over. Playlists in the working set are separate objects from those of the configuration;
 * the two sides meet at init(), which copies, and at save(), which writes and reloads. Switching
 * the active configuration also restarts or empties a working set, and several tests use that to
 * reach the state without a configuration.
 */
#include "ActiveConfigurationFixture.h"
#include "QmlEvaluate.h"
#include "QmlWarningCollector.h"

#include "LogTestHelpers.h"
#include "configuration/Configuration.h"
#include "media/PlaylistMedia.h"
#include "media/PlaylistSettings.h"
#include "media/VideoPlaylist.h"
#include "translation/Translator.h"

#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <QtQml>

#include <functional>
#include <memory>

using PlaylistChange = std::function<void(PlaylistSettings &)>;
// Qt Test keeps the values of data columns by meta type, so the function type has to be declared
// before addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(PlaylistChange)

// A translator that marks every text of the playlist settings, to show which texts are read translated.
class MarkingTranslator : public QTranslator
{
public:
    // A QTranslator with no loaded file reports itself empty; answering false presents this one as
    // having texts.
    bool isEmpty() const override { return false; }
    QString translate(char const *context, char const *sourceText, char const *, int) const override
    {
        // A null string means "no translation here", so texts of other contexts fall through to
        // the next translator or to their source text.
        if (qstrcmp(context, "PlaylistSettings") != 0)
            return QString();
        return QStringLiteral("it:") + QString::fromUtf8(sourceText);
    }
};

// The technician's working set over the configuration's playlists, on a real configuration-group file.
class TestPlaylistSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function and, for functions with a _data
    // slot, around each of their rows.
    void init();
    void cleanup();

    void startsFromTheConfiguration_data();
    void startsFromTheConfiguration();
    void followsTheCurrentConfiguration();
    void initialStateAfterChanges_data();
    void initialStateAfterChanges();
    void namesStayUnique();
    void duplicateAndRemove();
    void removeMediaTouchesTheFirstHolderOnly();
    void saveReloadsAndStartsAgain();
    void failedSaveLeavesTheFileAsItWas_data();
    void failedSaveLeavesTheFileAsItWas();
    void saveWithoutConfiguration();
    void optionTextsAndModel_data();
    void optionTextsAndModel();
    void qmlReadsTheWorkingSet();

private:
    // Valid only between init() and cleanup(), while the fixture exists.
    Configuration *configuration() { return m_fixture->configuration(); }
    // A working set started from the active configuration.
    std::unique_ptr<PlaylistSettings> startedSettings();
    QStringList names(PlaylistSettings const &settings) const;

    std::unique_ptr<ActiveConfigurationFixture> m_fixture;
};

void TestPlaylistSettings::init()
{
    // Building a new fixture here gives the test its own database. A failed check in init() makes
    // Qt Test skip the test function, so the tests can index playlists 0 and 1 without checking
    // the size again.
    m_fixture = std::make_unique<ActiveConfigurationFixture>();
    QVERIFY(m_fixture->isReady());
    QVERIFY(configuration()->loadPlaylists());
    QCOMPARE(configuration()->playlists().size(), 2);
}

void TestPlaylistSettings::cleanup() { m_fixture.reset(); }

// Construction alone leaves the list empty; init() does the copying, so a configuration has to be
// active at the time of the call. The caller owns the result, and the playlists in it are its
// children.
std::unique_ptr<PlaylistSettings> TestPlaylistSettings::startedSettings()
{
    auto settings = std::make_unique<PlaylistSettings>();
    settings->init();
    return settings;
}

// Keeps the order of the working set, so comparisons also pin where a playlist was inserted.
QStringList TestPlaylistSettings::names(PlaylistSettings const &settings) const
{
    QStringList found;
    for (VideoPlaylist const *playlist : settings.playlists())
        found.append(playlist->name());
    return found;
}

void TestPlaylistSettings::startsFromTheConfiguration_data()
{
    // Only the values below and equal to zero steer the test: -1 deactivates the configuration, 0
    // deletes the stored rows. The 2 just tells that the fixture's own playlists stay.
    QTest::addColumn<int>("stored"); // -1: no current configuration
    QTest::addColumn<int>("firstOption");
    QTest::addColumn<bool>("initial");
    QTest::addColumn<int>("option");

    QTest::newRow("no configuration") << -1 << 0 << false << int(PlaylistSettings::NOT_CONFIGURED);
    // An empty stored list still counts as the initial state, unlike the row above, where there is
    // nothing to compare with.
    QTest::newRow("no playlist") << 0 << 0 << true << int(PlaylistSettings::NOT_CONFIGURED);
    QTest::newRow("several, option of the first") << 2 << 2 << true << int(PlaylistSettings::DISPENSING_STOP);
    // 238 matches no option, so the working set and its copies must come up as NOT_CONFIGURED,
    // while the state still counts as initial.
    QTest::newRow("several, stored number of no option") << 2 << 238 << true << int(PlaylistSettings::NOT_CONFIGURED);
}

void TestPlaylistSettings::startsFromTheConfiguration()
{
    QFETCH(int, stored);
    QFETCH(int, firstOption);
    QFETCH(bool, initial);
    QFETCH(int, option);

    // The media rows go first because they refer to the playlists by id.
    if (stored == 0)
        QVERIFY(
            m_fixture->run({ QStringLiteral("DELETE FROM Playlist_Media"), QStringLiteral("DELETE FROM Playlist") }));
    // There is no WHERE clause, so every stored playlist gets the same number; with the table
    // emptied above, the statement changes nothing.
    QVERIFY(m_fixture->run({ QStringLiteral("UPDATE Playlist SET management_option = %1").arg(firstOption) }));
    // init() has already loaded the playlists into memory, so the edited rows count only after a
    // reload.
    QVERIFY(configuration()->reloadPlaylists());
    if (stored < 0)
        m_fixture->activate(nullptr);

    PlaylistSettings settings;
    // Filled before init() to show that starting replaces an earlier working set instead of adding
    // to it. The QPointer turns null once that playlist is destroyed.
    settings.addPlaylist(QStringLiteral("left over"));
    QPointer<VideoPlaylist> const leftOver = settings.playlists().constFirst();
    QSignalSpy listed(&settings, &PlaylistSettings::playlistsChanged);
    settings.init();

    // Only a lower bound: how often the list is announced while it is replaced is left open.
    QVERIFY(listed.count() >= 1);
    QCOMPARE(settings.isInitialState(), initial);
    QCOMPARE(int(settings.managementOption()), option);
    QList<VideoPlaylist *> const storedPlaylists = stored < 0 ? QList<VideoPlaylist *>() : configuration()->playlists();
    QCOMPARE(settings.playlists().size(), storedPlaylists.size());
    for (int i = 0; i < storedPlaylists.size(); ++i) {
        VideoPlaylist const *copy = settings.playlists().at(i);
        // The copy must be another object, owned by the settings, yet carry the same database id,
        // which ties it to its stored row.
        QVERIFY(copy != storedPlaylists.at(i));
        QCOMPARE(copy->parent(), &settings);
        QCOMPARE(copy->dbId(), storedPlaylists.at(i)->dbId());
        QVERIFY(copy->isEqual(storedPlaylists.at(i)));
        QCOMPARE(int(copy->managementOption()), option);
    }
    // The earlier working copy goes with the event loop.
    QTRY_VERIFY(leftOver.isNull());
}

// init() is not called here: activating a configuration is enough to fill an existing working set,
// and deactivating it empties the set again.
void TestPlaylistSettings::followsTheCurrentConfiguration()
{
    PlaylistSettings settings;
    QVERIFY(settings.playlists().isEmpty());
    m_fixture->activate(nullptr);
    // The second configuration has to live as long as it is active, so it is deactivated below
    // before the pointer goes out of scope.
    std::unique_ptr<Configuration> other = m_fixture->sameConfiguration();
    m_fixture->activate(other.get());
    QCOMPARE(settings.playlists().size(), other->playlists().size());
    QVERIFY(settings.isInitialState());
    m_fixture->activate(nullptr);
    QVERIFY(settings.playlists().isEmpty());
    // Empty because no configuration is active, which is not an initial state; an active
    // configuration without playlists would give true.
    QVERIFY(!settings.isInitialState());
}

// Each row carries a change to run on a freshly started working set and the state expected
// afterwards. Rows that call checkInitialState() force a comparison; the others show what the
// change triggers by itself.
void TestPlaylistSettings::initialStateAfterChanges_data()
{
    using Change = PlaylistChange;
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("initial");

    QTest::newRow("rename") << Change([](PlaylistSettings &s) { s.playlists().at(0)->setName(QStringLiteral("x")); })
                            << false;
    // The state comes from comparing contents, not from a flag set on the first edit, so going
    // back to the stored name restores it.
    QTest::newRow("rename back") << Change([](PlaylistSettings &s) {
        VideoPlaylist *playlist = s.playlists().at(0);
        QString const stored = playlist->name();
        playlist->setName(QStringLiteral("x"));
        playlist->setName(stored);
    }) << true;
    QTest::newRow("random flag") << Change([](PlaylistSettings &s) {
        VideoPlaylist *playlist = s.playlists().at(0);
        playlist->setIsRandom(!playlist->isRandom());
    }) << false;
    QTest::newRow("medium added") << Change([](PlaylistSettings &s) {
        VideoPlaylist *playlist = s.playlists().at(0);
        // The new medium is a child of the playlist, which therefore frees it.
        auto *media = new PlaylistMedia(playlist);
        media->setSource(QStringLiteral("added.png"));
        playlist->addMedia(media);
    }) << false;
    QTest::newRow("medium removed") << Change([](PlaylistSettings &s) {
        s.removeMedia(s.playlists().at(0)->playlistMedias().value(0));
    }) << false;
    QTest::newRow("playlist added") << Change([](PlaylistSettings &s) { s.addPlaylist(); }) << false;
    QTest::newRow("playlist removed") << Change([](PlaylistSettings &s) { s.removePlaylist(s.playlists().at(1)); })
                                      << false;
    QTest::newRow("playlist duplicated") << Change([](PlaylistSettings &s) {
        s.duplicatePlaylist(s.playlists().at(0));
    }) << false;
    // Without the explicit check, true could merely mean that nothing was recomputed; with it, the
    // row shows that type flags are left out of the comparison.
    QTest::newRow("usage flags are not compared") << Change([](PlaylistSettings &s) {
        s.playlists().at(0)->addTypeFlag(VideoPlaylist::BreakingNewsP1);
        s.checkInitialState();
    }) << true;
    // Neither recomputes: the technician menu marks these itself.
    QTest::newRow("option without recomputing")
        << Change([](PlaylistSettings &s) { s.setManagementOption(PlaylistSettings::NO_INTERRUPTIONS); }) << true;
    // The same change as in the row above, but with a comparison afterwards: the option does
    // count, it just doesn't trigger the check.
    QTest::newRow("option, recomputed") << Change([](PlaylistSettings &s) {
        s.setManagementOption(PlaylistSettings::NO_INTERRUPTIONS);
        s.checkInitialState();
    }) << false;
    // No check is forced here, so the row pins only that setting the time leaves the state as it
    // was.
    QTest::newRow("showing time") << Change([](PlaylistSettings &s) {
        s.playlists().at(0)->playlistMedias().value(0)->setTimeInSec(77);
    }) << true;
}

void TestPlaylistSettings::initialStateAfterChanges()
{
    using Change = PlaylistChange;
    QFETCH(Change, change);
    QFETCH(bool, initial);

    std::unique_ptr<PlaylistSettings> settings = startedSettings();
    QVERIFY(settings->isInitialState());
    // Several rows take the first medium with value(0), which would yield null on an empty list,
    // and removing null changes nothing.
    QVERIFY(!settings->playlists().at(0)->playlistMedias().isEmpty());
    // Created after the start, so it records only the signals caused by the change.
    QSignalSpy spy(settings.get(), &PlaylistSettings::isInitialStateChanged);
    change(*settings);
    QCOMPARE(settings->isInitialState(), initial);
    // A row ending at true may have signalled nothing, or have gone to false and back as "rename
    // back" does, so only the last signal counts. A row ending at false must have signalled, since
    // the state began as true.
    if (initial)
        QVERIFY(spy.isEmpty() || spy.constLast().at(0).toBool());
    else
        QCOMPARE(spy.constLast().at(0).toBool(), false);
}

void TestPlaylistSettings::namesStayUnique()
{
    // Without a configuration the list starts empty, so only the names given here can collide.
    m_fixture->activate(nullptr);
    PlaylistSettings settings;
    // Set before any playlist exists, to show that added playlists take over the current option.
    settings.setManagementOption(PlaylistSettings::DISPENSING_STOP);
    settings.addPlaylist();
    settings.addPlaylist();
    settings.addPlaylist(QStringLiteral("Playlist_3"));
    settings.addPlaylist();
    // The lowest free number is taken: "Playlist" is used, so the second becomes "Playlist_1";
    // after the explicit "Playlist_3", the last call finds _1 taken and settles on _2.
    QCOMPARE(names(settings),
        (QStringList { QStringLiteral("Playlist"), QStringLiteral("Playlist_1"), QStringLiteral("Playlist_3"),
            QStringLiteral("Playlist_2") }));
    for (VideoPlaylist const *playlist : settings.playlists()) {
        QCOMPARE(playlist->parent(), &settings);
        QCOMPARE(playlist->managementOption(), PlaylistSettings::DISPENSING_STOP);
    }
    // A later name that follows the pattern is never handed out twice.
    settings.playlists().at(1)->setName(QStringLiteral("Playlist_4"));
    // The rename freed "Playlist_1", and the search begins at the low numbers again, so that gap
    // is filled before "Playlist_5". A base name nobody uses comes back without a number.
    QCOMPARE(settings.getUniqueName(QStringLiteral("Playlist")), QStringLiteral("Playlist_1"));
    QCOMPARE(settings.getUniqueName(QStringLiteral("Other")), QStringLiteral("Other"));

    VideoPlaylist *first = settings.playlists().at(0);
    VideoPlaylist *second = settings.playlists().at(1);
    // The second argument is the playlist being edited, which doesn't collide with its own name.
    // The comparison is case-sensitive, so "playlist" is free although "Playlist" is taken.
    QVERIFY(settings.isNameUnique(QStringLiteral("Playlist"), first));
    QVERIFY(!settings.isNameUnique(QStringLiteral("Playlist"), second));
    QVERIFY(!settings.isNameUnique(QStringLiteral("Playlist")));
    QVERIFY(settings.isNameUnique(QStringLiteral("playlist")));
}

void TestPlaylistSettings::duplicateAndRemove()
{
    std::unique_ptr<PlaylistSettings> settings = startedSettings();
    VideoPlaylist *original = settings->playlists().at(0);
    original->setName(QStringLiteral("Ads"));
    settings->duplicatePlaylist(original);
    settings->duplicatePlaylist(original);
    // Null adds nothing, hence the size below grows by two for three calls.
    settings->duplicatePlaylist(nullptr);
    QCOMPARE(settings->playlists().size(), configuration()->playlists().size() + 2);
    // Duplicates are appended, so the first of the two is next to last.
    VideoPlaylist *copy = settings->playlists().at(settings->playlists().size() - 2);
    QCOMPARE(copy->name(), QStringLiteral("Ads (copy)"));
    QCOMPARE(settings->playlists().constLast()->name(), QStringLiteral("Ads (copy)_1"));
    // -1 marks an object that has no row yet. The media of the copy need it too, or they would
    // still point at the rows of the original.
    QCOMPARE(copy->dbId(), -1);
    QCOMPARE(copy->parent(), settings.get());
    QCOMPARE(copy->playlistMedias().size(), original->playlistMedias().size());
    for (PlaylistMedia const *media : copy->playlistMedias())
        QCOMPARE(media->dbId(), -1);

    QSignalSpy listed(settings.get(), &PlaylistSettings::playlistsChanged);
    settings->removePlaylist(nullptr);
    QCOMPARE(listed.count(), 0);
    settings->removePlaylist(copy);
    QCOMPARE(listed.count(), 1);
    QVERIFY(!settings->playlists().contains(copy));
    // A removed playlist is remembered, since save() still has to delete its row.
    QCOMPARE(settings->removedPlaylists(), QList<VideoPlaylist *> { copy });
    // Alive until the next start of a working set.
    QPointer<VideoPlaylist> const removed = copy;
    // Carries out deletions already requested with deleteLater(), so a playlist that survives this
    // has not been scheduled for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!removed.isNull());
    // clear() also lets go of the removed playlists; the deletion itself happens once QTRY_VERIFY
    // runs the event loop.
    settings->clear();
    QTRY_VERIFY(removed.isNull());
    QVERIFY(settings->removedPlaylists().isEmpty());
}

void TestPlaylistSettings::removeMediaTouchesTheFirstHolderOnly()
{
    std::unique_ptr<PlaylistSettings> settings = startedSettings();
    VideoPlaylist *first = settings->playlists().at(0);
    VideoPlaylist *second = settings->playlists().at(1);
    PlaylistMedia *shared = second->playlistMedias().value(0);
    QVERIFY(shared);
    // The medium now sits once in the first playlist and twice in the second. Removal stops at the
    // first playlist that holds it, so the second keeps both entries and records no deletion.
    first->addMedia(shared);
    second->addMedia(shared);
    settings->removeMedia(shared);
    QVERIFY(!first->playlistMedias().contains(shared));
    QCOMPARE(first->deletedMedias(), QList<PlaylistMedia *> { shared });
    QCOMPARE(second->playlistMedias().count(shared), 2);
    QVERIFY(second->deletedMedias().isEmpty());

    // Held by no playlist, so removing it must leave both deletion lists alone; the settings own
    // it and free it.
    auto *foreign = new PlaylistMedia(settings.get());
    settings->removeMedia(foreign);
    settings->removeMedia(nullptr);
    QCOMPARE(first->deletedMedias(), QList<PlaylistMedia *> { shared });
    QVERIFY(second->deletedMedias().isEmpty());
}

void TestPlaylistSettings::saveReloadsAndStartsAgain()
{
    std::unique_ptr<PlaylistSettings> settings = startedSettings();
    VideoPlaylist *kept = settings->playlists().at(0);
    VideoPlaylist *removed = settings->playlists().at(1);
    // The ids are read now because save() replaces the working set, after which these playlist and
    // medium pointers must not be followed.
    int const keptId = kept->dbId();
    int const removedId = removed->dbId();
    PlaylistMedia *dropped = kept->playlistMedias().value(0);
    int const droppedId = dropped->dbId();
    kept->setName(QStringLiteral("renamed"));
    settings->removeMedia(dropped);
    settings->removePlaylist(removed);
    settings->addPlaylist(QStringLiteral("fresh"));
    VideoPlaylist *fresh = settings->playlists().constLast();
    auto *image = new PlaylistMedia(fresh);
    image->setSource(QStringLiteral("fresh.png"));
    image->setTimeInSec(12);
    fresh->addMedia(image);
    settings->setManagementOption(PlaylistSettings::DISPENSING_STOP);
    // Kept only to compare addresses after the reload, not to read from the old objects.
    QList<VideoPlaylist *> const before = configuration()->playlists();

    LogLineCatcher catcher;
    QVERIFY(settings->save());
    QVERIFY(!anyContains(caughtMessages(catcher, LogLevel::Error), QStringLiteral("Could not")));

    // Columns are joined by '|'; the 2 is DISPENSING_STOP, which save() writes to the kept
    // playlist as well as to the new one.
    QCOMPARE(m_fixture->rows(QStringLiteral("SELECT name, management_option FROM Playlist ORDER BY id_playlist")),
        (QStringList { QStringLiteral("renamed|2"), QStringLiteral("fresh|2") }));
    QVERIFY(m_fixture->rows(QStringLiteral("SELECT 1 FROM Playlist WHERE id_playlist = %1").arg(removedId)).isEmpty());
    QVERIFY(m_fixture->rows(QStringLiteral("SELECT 1 FROM Playlist_Media WHERE id_playlist_media = %1").arg(droppedId))
                .isEmpty());
    // The 12 seconds set above are stored as a time of day text, 00:00:12.000.
    QCOMPARE(m_fixture->rows(QStringLiteral("SELECT source, time FROM Playlist_Media WHERE id_playlist = "
                                            "(SELECT id_playlist FROM Playlist WHERE name = 'fresh')")),
        QStringList { QStringLiteral("fresh.png|00:00:12.000") });

    // The configuration holds new objects read back, and the working set starts again from them.
    QList<VideoPlaylist *> const after = configuration()->playlists();
    QCOMPARE(after.size(), 2);
    for (VideoPlaylist *playlist : after)
        QVERIFY(!before.contains(playlist));
    // The same id shows that the kept playlist's row was updated rather than deleted and inserted
    // again.
    QCOMPARE(after.at(0)->dbId(), keptId);
    QCOMPARE(names(*settings), (QStringList { QStringLiteral("renamed"), QStringLiteral("fresh") }));
    QVERIFY(settings->removedPlaylists().isEmpty());
    QCOMPARE(settings->managementOption(), PlaylistSettings::DISPENSING_STOP);
    QVERIFY(settings->isInitialState());
    QVERIFY(settings->playlists().at(1)->dbId() > 0);
}

void TestPlaylistSettings::failedSaveLeavesTheFileAsItWas_data()
{
    // Names the tables on which all writes are refused; an empty list selects the narrower trigger
    // that the test creates itself.
    QTest::addColumn<QStringList>("triggers");
    QTest::addColumn<bool>("removeSecond");
    QTest::addColumn<QString>("logged");

    QTest::newRow("removal refused") << QStringList { QStringLiteral("Playlist") } << true
                                     << QStringLiteral("Could not remove playlist: ");
    // The stored playlists are written, the new one gets its id, then its medium is refused.
    QTest::newRow("new medium refused") << QStringList() << false << QStringLiteral("Could not save playlist: ");
}

// Prepares one change of each kind, makes the database refuse one of them, and expects the file,
// the configuration and the working set to look as they did before save().
void TestPlaylistSettings::failedSaveLeavesTheFileAsItWas()
{
    QFETCH(QStringList, triggers);
    QFETCH(bool, removeSecond);
    QFETCH(QString, logged);

    std::unique_ptr<PlaylistSettings> settings = startedSettings();
    VideoPlaylist *first = settings->playlists().at(0);
    PlaylistMedia *dropped = first->playlistMedias().value(0);
    settings->removeMedia(dropped);
    first->setName(QStringLiteral("renamed"));
    if (removeSecond)
        settings->removePlaylist(settings->playlists().at(1));
    settings->addPlaylist(QStringLiteral("fresh"));
    VideoPlaylist *fresh = settings->playlists().constLast();
    auto *image = new PlaylistMedia(fresh);
    image->setSource(QStringLiteral("fresh.png"));
    fresh->addMedia(image);

    for (QString const &table : triggers)
        QVERIFY(m_fixture->refuseWrites(table));
    // Only inserts into Playlist_Media are refused, so the save fails late, after other rows were
    // written. RAISE(ABORT) undoes just the failing statement, so an unchanged dump shows that
    // save() took back the earlier ones too.
    if (triggers.isEmpty()) {
        QVERIFY(m_fixture->run({ QStringLiteral("CREATE TRIGGER refuse_new_media BEFORE INSERT ON Playlist_Media "
                                                "BEGIN SELECT RAISE(ABORT, 'refused'); END") }));
    }
    // Taken after the triggers are created, because they are part of the dump as well.
    QStringList const dump = m_fixture->rows(QStringLiteral(".dump"));
    QVERIFY(!dump.isEmpty());
    // These are lists of pointers, so the comparisons below demand the very same objects, not
    // merely equal contents.
    QList<VideoPlaylist *> const stored = configuration()->playlists();
    QList<VideoPlaylist *> const working = settings->playlists();

    LogLineCatcher catcher;
    QVERIFY(!settings->save());

    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Error), logged));
    QCOMPARE(m_fixture->rows(QStringLiteral(".dump")), dump);
    // No reload, the working set kept, and what the save gave back.
    QCOMPARE(configuration()->playlists(), stored);
    QCOMPARE(settings->playlists(), working);
    QCOMPARE(first->name(), QStringLiteral("renamed"));
    // The pending deletion is kept, so a later save can still carry it out.
    QCOMPARE(first->deletedMedias(), QList<PlaylistMedia *> { dropped });
    // The new playlist had received an id before its medium was refused. It must return to -1, or
    // the object would claim a row that no longer exists.
    QCOMPARE(fresh->dbId(), -1);
    QCOMPARE(image->dbId(), -1);
    QVERIFY(!settings->isInitialState());
}

void TestPlaylistSettings::saveWithoutConfiguration()
{
    std::unique_ptr<PlaylistSettings> settings = startedSettings();
    settings->playlists().at(0)->setName(QStringLiteral("renamed"));
    // Dumped while the configuration is active, for comparison after the refused save.
    QStringList const dump = m_fixture->rows(QStringLiteral(".dump"));
    // This also empties the working set, so the renamed playlist must not be used from here on.
    m_fixture->activate(nullptr);
    LogLineCatcher catcher;
    QVERIFY(!settings->save());
    QVERIFY(anyContains(
        caughtMessages(catcher, LogLevel::Warning), QStringLiteral("No configuration! Failed to save the Playlist!")));
    QCOMPARE(m_fixture->rows(QStringLiteral(".dump")), dump);
}

void TestPlaylistSettings::optionTextsAndModel_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("text");

    QTest::newRow("not configured") << 0 << QStringLiteral("Playlist not enabled");
    QTest::newRow("no interruptions") << 1 << QStringLiteral("Playlist displayed without any interruption (always ON)");
    QTest::newRow("stop") << 2 << QStringLiteral("Playlist interrupted during dispensing");
    // A value of the enum that the model leaves out, so it gets the fallback text.
    QTest::newRow("pause, not offered") << 3 << QStringLiteral("Playlist Option not Valid");
}

void TestPlaylistSettings::optionTextsAndModel()
{
    QFETCH(int, option);
    QFETCH(QString, text);

    PlaylistSettings settings;
    auto const value = static_cast<PlaylistSettings::PlaylistManagementOption>(option);
    QCOMPARE(settings.managementOptionToString(value), text);

    QVariantList const model = settings.managementOptionsModel();
    QCOMPARE(model.size(), 3);
    // Each entry's value equals its position, which lets the check further down use the option as
    // an index.
    for (int i = 0; i < model.size(); ++i)
        QCOMPARE(model.at(i).toMap().value(QStringLiteral("value")).toInt(), i);

    QSignalSpy modelChanged(&settings, &PlaylistSettings::managementOptionsModelChanged);
    MarkingTranslator marking;
    QCoreApplication::installTranslator(&marking);
    // The settings listen to the environment's translator, so the signal is sent by hand after
    // installing the marking one; the model must be announced exactly once.
    emit m_fixture->environment()->translator()->languageChanged();
    QCOMPARE(modelChanged.count(), 1);
    QCOMPARE(settings.managementOptionToString(value), QStringLiteral("it:") + text);
    // The model has three entries, so option 3 has none to look up.
    if (option < model.size()) {
        QCOMPARE(settings.managementOptionsModel().at(option).toMap().value(QStringLiteral("text")).toString(),
            QStringLiteral("it:") + text);
    }
    // The translator lives on the stack and must not stay installed for the next row.
    QCoreApplication::removeTranslator(&marking);
}

void TestPlaylistSettings::qmlReadsTheWorkingSet()
{
    std::unique_ptr<PlaylistSettings> settings = startedSettings();
    settings->setManagementOption(PlaylistSettings::NO_INTERRUPTIONS);
    // As the GUI level registers them.
    qmlRegisterType<VideoPlaylist>("com.zt", 1, 0, "VideoPlaylist");
    // The types are registered before the engine evaluates anything, so the expressions can read
    // lists of playlists and media.
    qmlRegisterType<PlaylistMedia>("com.zt", 1, 0, "PlaylistMedia");
    qmlRegisterType<PlaylistSettings>("com.zt", 1, 0, "PlaylistSettings");
    QmlWarningCollector warnings;
    QQmlEngine engine;
    // A context property stays owned by the caller; the engine is declared after the settings and
    // is therefore destroyed first.
    engine.rootContext()->setContextProperty(QStringLiteral("settings"), settings.get());
    QQmlContext *context = engine.rootContext();
    QCOMPARE(evaluateQml(context, QStringLiteral("settings.playlists.length")).toInt(), settings->playlists().size());
    QCOMPARE(evaluateQml(context, QStringLiteral("settings.playlists[1].name")).toString(),
        settings->playlists().at(1)->name());
    QCOMPARE(evaluateQml(context, QStringLiteral("settings.playlists[0].playlistMedias.length")).toInt(),
        settings->playlists().at(0)->playlistMedias().size());
    QCOMPARE(evaluateQml(context, QStringLiteral("settings.managementOption")).toInt(), 1);
    QCOMPARE(evaluateQml(context,
                 QStringLiteral("settings.managementOptionsModel.map(function(o) { return o.value "
                                "+ ':' + o.text }).join('|')"))
                 .toString(),
        QStringLiteral("0:Playlist not enabled|1:Playlist displayed without any interruption (always ON)|2:Playlist "
                       "interrupted during dispensing"));
    // Still true although the option was changed above, since setting it doesn't trigger a
    // comparison.
    QVERIFY(evaluateQml(context, QStringLiteral("settings.isInitialState")).toBool());
    evaluateQml(context, QStringLiteral("settings.managementOption = 2"));
    QCOMPARE(settings->managementOption(), PlaylistSettings::DISPENSING_STOP);
    QCOMPARE(evaluateQml(context, QStringLiteral("settings.managementOptionToString(3)")).toString(),
        QStringLiteral("Playlist Option not Valid"));
    QVERIFY(evaluateQml(context, QStringLiteral("settings.isNameUnique('no such name')")).toBool());
    // Checked last, so that it covers every expression; on failure the collected warnings become
    // the message.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// Provides a QCoreApplication without a GUI, which is enough for the event loop, the translators
// and the QML engine used here.
QTEST_GUILESS_MAIN(TestPlaylistSettings)
#include "tst_playlistsettings.moc"
