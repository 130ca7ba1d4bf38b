/*
 * Exercises a playlist through its public calls and checks the results in three places: the
 * sources of its items, the signals it emits in order, and the JSON record that holds the remote
 * id. Many tests start from the same prefilled playlist, whose known id makes an unwanted clearing
 * visible. The signal recorder is attached after the setup, so its list covers the calls under
 * test. Table-driven cases fetch their rows from the matching data slot, and two of them turn text
 * tokens into calls or paths. Tests that reach for media folders first point the paths at
 * temporary directories.
 */
#include "FileSystemFixture.h"
#include "LogTestHelpers.h"
#include "QmlWarningCollector.h"

#include "media/PlaylistMedia.h"
#include "media/PlaylistSettings.h"
#include "media/VideoPlaylist.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The signals of a playlist in the order they came.
class SignalOrder : public QObject
{
public:
    // The lambdas run directly within the emitting call, since sender and receiver live in one
    // thread, so the list order is the emission order. Passing this as the context ends the
    // connections when the recorder is destroyed.
    explicit SignalOrder(VideoPlaylist *playlist)
    {
        connect(playlist, &VideoPlaylist::playlistChanged, this, [this] { names.append("playlist"); });
        connect(playlist, &VideoPlaylist::nameChanged, this, [this] { names.append("name"); });
        connect(playlist, &VideoPlaylist::dataChanged, this, [this] { names.append("data"); });
        connect(playlist, &VideoPlaylist::dbIdChanged, this, [this] { names.append("dbId"); });
        connect(playlist, &VideoPlaylist::isRandomChanged, this, [this] { names.append("random"); });
        connect(playlist, &VideoPlaylist::typeChanged, this, [this] { names.append("type"); });
        connect(playlist, &VideoPlaylist::managementOptionChanged, this, [this] { names.append("option"); });
    }

    // Grows over the recorder's lifetime and is not reset between steps, so a test compares
    // everything seen since construction.
    QList<QByteArray> names;
};

// The parent owns the new item, but the item is not yet in the playlist's list: the caller still
// has to pass it to addMedia or setPlaylistMediasList.
PlaylistMedia *item(VideoPlaylist *parent, QString const &source, PlaylistMedia::Type type, int seconds = 5)
{
    auto *media = new PlaylistMedia(parent);
    media->setType(type);
    media->setSource(source);
    media->setTimeInSec(seconds);
    return media;
}

// A playlist of a video and two images, added as the loader adds them, with a remote id.
struct FilledPlaylist
{
    // The order matters: the record comes first, then the items under the loading mark. Without
    // the mark the first addMedia would clear "remote-7".
    FilledPlaylist()
    {
        playlist.setData(R"({"id":"remote-7","isActive":true,"mode":1,"type":4})");
        playlist.setLoading(true);
        playlist.addMedia(item(&playlist, QStringLiteral("a.mp4"), PlaylistMedia::Video, 10));
        playlist.addMedia(item(&playlist, QStringLiteral("b.png"), PlaylistMedia::Image));
        // The folder in this source lets tests tell a file name, c.png, from a whole source,
        // sub/c.png.
        playlist.addMedia(item(&playlist, QStringLiteral("sub/c.png"), PlaylistMedia::Image));
        // With the mark off again, changes made by a test count as content changes and clear the
        // remote id.
        playlist.setLoading(false);
    }

    // Keeps the list order, so a comparison with it detects moves as well as additions and
    // deletions.
    QStringList sources() const
    {
        QStringList list;
        for (PlaylistMedia const *media : playlist.playlistMedias())
            list.append(media->source());
        return list;
    }

    // Parent of the three items, which are therefore deleted along with it.
    VideoPlaylist playlist;
};

// The media tool's runs.
QStringList toolRuns(SystemRootFixture const &system) { return system.commandLines(QStringLiteral("ffmpeg")); }

// What a playlist writes when its record holds nothing but defaults, in the compact form with
// sorted keys that data() returns.
QByteArray const c_emptyRecord = R"({"id":"","isActive":false,"mode":0,"type":0})";

} // namespace

// Playlists: their record, flags, content changes and their signals, queries, comparison and copies.
class TestVideoPlaylist : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name. This one runs once before the tests, and a slot ending in
    // _data fills the table for the test of the same name, which then runs once per row.
    void initTestCase();

    void defaults();
    void dataRecord_data();
    void dataRecord();
    void typeTexts_data();
    void typeTexts();
    void typeFlags_data();
    void typeFlags();
    void settersAndTheirSignals();

    void contentChanges_data();
    void contentChanges();
    void movesOutOfRange_data();
    void movesOutOfRange();
    void mediaListReplaced();
    void foreignDeletionChangesNothing();
    void addsOutsideTheirFolderRefused_data();
    void addsOutsideTheirFolderRefused();
    void addedVideoTakesItsDuration();

    void queries();
    void mediaMissing_data();
    void mediaMissing();
    void equality_data();
    void equality();
    void copies_data();
    void copies();
    void readFromQml();
};

// The registration has to precede the creation of the QML component in readFromQml, whose import
// and enumeration names, such as PlaylistMedia.Video, resolve through it.
void TestVideoPlaylist::initTestCase()
{
    qmlRegisterType<PlaylistMedia>("com.zt", 1, 0, "PlaylistMedia");
    qmlRegisterType<VideoPlaylist>("com.zt", 1, 0, "VideoPlaylist");
    qmlRegisterType<PlaylistSettings>("com.zt", 1, 0, "PlaylistSettings");
}

void TestVideoPlaylist::defaults()
{
    VideoPlaylist playlist;
    QVERIFY(playlist.isRandom());
    QCOMPARE(playlist.dbId(), -1);
    QCOMPARE(playlist.name(), QString());
    QCOMPARE(playlist.managementOption(), PlaylistSettings::NOT_CONFIGURED);
    // With no items there is no video either, so an empty playlist counts as images only.
    QVERIFY(playlist.onlyImages());
    QCOMPARE(playlist.typeFlags(), 0);
    QCOMPARE(playlist.currentVideoIndex(), -1);
    QVERIFY(!playlist.isLoading());
    // No uuid has been set yet, so the returned value tests as false.
    QVERIFY(!playlist.uuid());
    QCOMPARE(playlist.data(), c_emptyRecord);

    // The constructor takes a mask of flags: 2 for Screensaver and 64 for HomePage give 66, in
    // which the Dispensing bit, 4, is clear.
    VideoPlaylist const masked(VideoPlaylist::Screensaver | VideoPlaylist::HomePage);
    QCOMPARE(masked.typeFlags(), 66);
    QVERIFY(masked.hasTypeFlag(VideoPlaylist::HomePage));
    QVERIFY(!masked.hasTypeFlag(VideoPlaylist::Dispensing));
}

void TestVideoPlaylist::dataRecord_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("active");

    // The keys stand in another order than the written form, so this row covers both reading in
    // any order and sorting on output.
    QTest::newRow("whole record") << QByteArray(R"({ "type": 8, "id": "abc", "isActive": true, "mode": 1 })") << "abc"
                                  << 8 << 1 << true;
    // Input that does not parse as a JSON object is no error to the caller: it resets the whole
    // record to defaults.
    QTest::newRow("not JSON") << QByteArray("id=abc") << "" << 0 << 0 << false;
    QTest::newRow("an array") << QByteArray(R"([{"id":"abc"}])") << "" << 0 << 0 << false;
    QTest::newRow("empty") << QByteArray() << "" << 0 << 0 << false;
    // A member of the wrong type is not converted: the text "8" does not become 8, nor does the
    // number 1 become true. Each falls back to its default.
    QTest::newRow("members of other types")
        << QByteArray(R"({"id":12,"type":"8","mode":true,"isActive":1})") << "" << 0 << 0 << false;
    // Members that are absent go back to their defaults instead of keeping the previous values,
    // and unknown members are dropped on writing.
    QTest::newRow("some members") << QByteArray(R"({"mode":1,"other":"x"})") << "" << 0 << 1 << false;
    // Type and mode are not checked against the enumerators, so 1024 and -3 survive reading and
    // writing unchanged.
    QTest::newRow("numbers the enumerations do not name")
        << QByteArray(R"({"id":"x","type":1024,"mode":-3})") << "x" << 1024 << -3 << false;
}

void TestVideoPlaylist::dataRecord()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, id);
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(bool, active);
    VideoPlaylist playlist;
    // Each member starts with a value other than its default, so anything left over from the old
    // record would show up in the comparisons below.
    playlist.setData(R"({"id":"old","isActive":true,"mode":1,"type":2})");
    SignalOrder order(&playlist);

    playlist.setData(record);
    QCOMPARE(playlist.orbixId(), id);
    QCOMPARE(int(playlist.type()), type);
    QCOMPARE(int(playlist.mode()), mode);
    QCOMPARE(playlist.isActive(), active);
    // Replacing the record is silent: none of the seven recorded signals is emitted, even though
    // id, type, mode and active flag may all have changed.
    QCOMPARE(order.names, QList<QByteArray>());
    // Written back compact, keys sorted.
    QByteArray const expected = QByteArray(R"({"id":")") + id.toUtf8() + R"(","isActive":)"
        + (active ? "true" : "false") + R"(,"mode":)" + QByteArray::number(mode) + R"(,"type":)"
        + QByteArray::number(type) + "}";
    // For the row "some members" this is {"id":"","isActive":false,"mode":1,"type":0}: the given
    // mode, defaults for the rest, and no trace of "other".
    QCOMPARE(playlist.data(), expected);
    // The written form has to be stable: read into a fresh playlist and written again, it gives
    // the same bytes.
    VideoPlaylist again;
    again.setData(playlist.data());
    QCOMPARE(again.data(), expected);
}

void TestVideoPlaylist::typeTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");

    QTest::newRow("None") << 0 << "unknown";
    QTest::newRow("1") << 1 << "unknown";
    QTest::newRow("Screensaver") << 2 << "screensaver";
    QTest::newRow("3") << 3 << "unknown";
    QTest::newRow("Dispensing") << 4 << "dispensing";
    QTest::newRow("BreakingNewsP1") << 8 << "breaking_news_high";
    QTest::newRow("BreakingNewsP2") << 16 << "breaking_news_medium";
    QTest::newRow("BreakingNewsP3") << 32 << "breakingnews_low";
    QTest::newRow("HomePage") << 64 << "homepage";
    QTest::newRow("DisabilityUI") << 128 << "disabilityui";
    // 6 combines Screensaver, 2, and Dispensing, 4. The text exists for single flags, so a
    // combination has no name of its own.
    QTest::newRow("two flags") << 6 << "unknown";
}

void TestVideoPlaylist::typeTexts()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    // The cast lets through numbers that match no enumerator, such as 1 and 3, which the function
    // has to answer with "unknown".
    QCOMPARE(VideoPlaylist::typeString(VideoPlaylist::PlaylistType(type)), text);
}

// Masks are sums of flags: adding 4 to 2 gives 6, and removing 4 from 6 leaves 2. Adding and
// removing differ in when they signal.
void TestVideoPlaylist::typeFlags_data()
{
    QTest::addColumn<unsigned>("mask");
    QTest::addColumn<bool>("add");
    QTest::addColumn<int>("flag");
    QTest::addColumn<unsigned>("result");
    QTest::addColumn<bool>("signalled");

    QTest::newRow("add a new flag") << 2u << true << 4 << 6u << true;
    // Adding does not compare with the old mask: the result stays 6 and typeChanged is still
    // emitted.
    QTest::newRow("add a flag already set still signals") << 6u << true << 4 << 6u << true;
    // Removing does look first: bit 4 is not in 2, so the mask stays as it is and no signal
    // follows.
    QTest::newRow("remove a flag not set") << 2u << false << 4 << 2u << false;
    QTest::newRow("remove one of two") << 6u << false << 4 << 2u << true;
    QTest::newRow("remove the only flag") << 64u << false << 64 << 0u << true;
}

void TestVideoPlaylist::typeFlags()
{
    QFETCH(unsigned, mask);
    QFETCH(bool, add);
    QFETCH(int, flag);
    QFETCH(unsigned, result);
    QFETCH(bool, signalled);
    // The mask goes in through the constructor, before the spy exists, so the count covers the one
    // call under test.
    VideoPlaylist playlist(mask);
    QSignalSpy changed(&playlist, &VideoPlaylist::typeChanged);
    if (add)
        playlist.addTypeFlag(VideoPlaylist::PlaylistType(flag));
    else
        playlist.removeTypeFlag(VideoPlaylist::PlaylistType(flag));
    QCOMPARE(unsigned(playlist.typeFlags()), result);
    QCOMPARE(changed.count(), signalled ? 1 : 0);
}

void TestVideoPlaylist::settersAndTheirSignals()
{
    FilledPlaylist filled;
    VideoPlaylist &playlist = filled.playlist;
    SignalOrder order(&playlist);
    QSignalSpy named(&playlist, &VideoPlaylist::nameChanged);

    // The second round sets the same values again. The expected list holds the signals of one
    // round, which shows that these four setters stay silent when nothing changes.
    for (int round = 0; round < 2; ++round) {
        playlist.setName(QStringLiteral("Morning"));
        playlist.setIsRandom(false);
        playlist.setDbId(5);
        playlist.setManagementOption(PlaylistSettings::DISPENSING_STOP);
    }
    QCOMPARE(order.names, (QList<QByteArray> { "name", "data", "playlist", "random", "data", "dbId", "option" }));
    // The signal carries the new name as its first argument.
    QCOMPARE(named.first().first().toString(), QStringLiteral("Morning"));
    // Reads through the meta-object, the way QML does, where the enumeration has to convert to its
    // number.
    QCOMPARE(playlist.property("managementOption").toInt(), int(PlaylistSettings::DISPENSING_STOP));

    // Neither a rename nor the record's setters are content changes.
    playlist.setOrbixId(QStringLiteral("remote-8"));
    playlist.setType(VideoPlaylist::HomePage);
    playlist.setMode(VideoPlaylist::Mode0);
    playlist.setActive(false);
    // Comes after the remote id was set, so an id cleared by the rename would show in the two
    // comparisons that follow.
    playlist.setName(QStringLiteral("Evening"));
    QCOMPARE(playlist.orbixId(), QStringLiteral("remote-8"));
    // setType writes the record's type, here 64 for HomePage. That is a separate value from the
    // mask behind typeFlags().
    QCOMPARE(playlist.data(), QByteArray(R"({"id":"remote-8","isActive":false,"mode":0,"type":64})"));
}

// The text in the first column selects the call that contentChanges makes, and the sources are the
// expected list after it.
void TestVideoPlaylist::contentChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QList<QByteArray>>("signalsSeen");

    QList<QByteArray> const content { "playlist", "data" };
    // The five changes run once with the loading mark off and once with it on. Sources and signals
    // are expected to be the same in both; just the remote id differs.
    for (bool loading : { false, true }) {
        QByteArray const mark = loading ? " while loading" : "";
        QTest::newRow("addMedia" + mark) << "addMedia" << loading
                                         << QStringList { "a.mp4", "b.png", "sub/c.png", "d.png" } << content;
        QTest::newRow("addImage" + mark) << "addImage" << loading
                                         << QStringList { "a.mp4", "b.png", "sub/c.png", "e.png" } << content;
        QTest::newRow("deleteMedia" + mark)
            << "deleteMedia" << loading << QStringList { "a.mp4", "sub/c.png" } << content;
        // The item at 0 is taken out and ends at index 2, so b.png and sub/c.png each move up by
        // one place.
        QTest::newRow("moveMedia" + mark)
            << "moveMedia" << loading << QStringList { "b.png", "sub/c.png", "a.mp4" } << content;
        // A change inside an item reports a changed playlist but, unlike the changes to the list
        // itself, no "data" signal.
        QTest::newRow("showing time of an added item" + mark)
            << "showingTime" << loading << QStringList { "a.mp4", "b.png", "sub/c.png" }
            << QList<QByteArray> { "playlist" };
    }
}

// Each content change clears the remote id, unless the loading mark is set, with the Part's signal order.
void TestVideoPlaylist::contentChanges()
{
    QFETCH(QString, change);
    QFETCH(bool, loading);
    QFETCH(QStringList, sources);
    QFETCH(QList<QByteArray>, signalsSeen);
    QTemporaryDir root;
    // Has to come before the addImage row asks Path for the images folder.
    initTestPaths(root);
    FilledPlaylist filled;
    VideoPlaylist &playlist = filled.playlist;
    // The fixture leaves the mark off, so the row's value is set here, before the recorder is
    // attached.
    playlist.setLoading(loading);
    SignalOrder order(&playlist);

    if (change == QLatin1String("addMedia"))
        playlist.addMedia(item(&playlist, QStringLiteral("d.png"), PlaylistMedia::Image));
    else if (change == QLatin1String("addImage"))
        playlist.addImage(Path::instance()->imagesFolderPath() + QStringLiteral("e.png"), 7);
    else if (change == QLatin1String("deleteMedia"))
        playlist.deleteMedia(playlist.playlistMedias().at(1));
    else if (change == QLatin1String("moveMedia"))
        playlist.moveMedia(0, 2);
    else
        playlist.playlistMedias().at(0)->setTimeInSec(42);

    QCOMPARE(filled.sources(), sources);
    QCOMPARE(order.names, signalsSeen);
    // Adding d.png, for example, leaves an empty id with the mark off and "remote-7" with it on.
    QCOMPARE(playlist.orbixId(), loading ? QStringLiteral("remote-7") : QString());
    // a.mp4 remains in the list in all the rows, so the playlist never turns into one of images
    // only.
    QCOMPARE(playlist.onlyImages(), false);
    // addImage builds the item itself: it sets the type, turns the 7 seconds into a showing time
    // and makes the playlist the owner. This test writes no e.png, so the call does not depend on
    // the file's presence.
    if (change == QLatin1String("addImage")) {
        PlaylistMedia const *added = playlist.playlistMedias().constLast();
        QCOMPARE(added->type(), PlaylistMedia::Image);
        QCOMPARE(added->showingTime(), QTime(0, 0, 7));
        QCOMPARE(added->parent(), &playlist);
    }
    // The deleted item leaves the list but stays alive in deletedMedias(), where its source can
    // still be read.
    if (change == QLatin1String("deleteMedia"))
        QCOMPARE(playlist.deletedMedias().constFirst()->source(), QStringLiteral("b.png"));
}

// Three items give valid indexes 0 to 2. The rows put each argument just past either end, while
// the other one stays valid.
void TestVideoPlaylist::movesOutOfRange_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    QTest::newRow("from the count") << 3 << 0;
    QTest::newRow("to the count") << 0 << 3;
    QTest::newRow("negative from") << -1 << 1;
    QTest::newRow("negative to") << 1 << -1;
}

void TestVideoPlaylist::movesOutOfRange()
{
    QFETCH(int, from);
    QFETCH(int, to);
    FilledPlaylist filled;
    // The loading mark is off here, so a move that went through would emit signals and clear the
    // remote id. The comparisons below show neither.
    SignalOrder order(&filled.playlist);
    filled.playlist.moveMedia(from, to);
    QCOMPARE(filled.sources(), (QStringList { "a.mp4", "b.png", "sub/c.png" }));
    QCOMPARE(order.names, QList<QByteArray>());
    QCOMPARE(filled.playlist.orbixId(), QStringLiteral("remote-7"));
}

// The remote service's list replaces the items without touching the remote id or the items' parents.
void TestVideoPlaylist::mediaListReplaced()
{
    FilledPlaylist filled;
    VideoPlaylist &playlist = filled.playlist;
    SignalOrder order(&playlist);
    // Setting the list it already holds counts as no change and emits nothing.
    playlist.setPlaylistMediasList(playlist.playlistMedias());
    QCOMPARE(order.names, QList<QByteArray>());

    VideoPlaylist other;
    PlaylistMedia *foreign = item(&other, QStringLiteral("x.png"), PlaylistMedia::Image);
    // Keeps one item of its own and takes one that belongs to another playlist, so the new list
    // differs in both length and content.
    QList<PlaylistMedia *> const reversed { playlist.playlistMedias().at(2), foreign };
    playlist.setPlaylistMediasList(reversed);
    QCOMPARE(playlist.playlistMedias(), reversed);
    // In contrast to adding or moving items, replacing the list emits no "data" signal.
    QCOMPARE(order.names, QList<QByteArray> { "playlist" });
    QCOMPARE(playlist.orbixId(), QStringLiteral("remote-7"));
    // Listing an item does not take ownership: the other playlist is still the one that deletes
    // it.
    QCOMPARE(foreign->parent(), &other);
}

// An item of another playlist is no row of this one: deleting it changes nothing, so the next save deletes
// nothing of the other playlist.
void TestVideoPlaylist::foreignDeletionChangesNothing()
{
    FilledPlaylist filled;
    VideoPlaylist &playlist = filled.playlist;
    VideoPlaylist other;
    // Has the same source as an item of the first playlist, so a deletion that matched by source
    // instead of by object would wrongly remove that item.
    PlaylistMedia *foreign = item(&other, QStringLiteral("b.png"), PlaylistMedia::Image);
    other.addMedia(foreign);
    SignalOrder order(&playlist);

    playlist.deleteMedia(foreign);
    // Null is accepted and ignored in the same way.
    playlist.deleteMedia(nullptr);
    QCOMPARE(playlist.deletedMedias(), QList<PlaylistMedia *>());
    QCOMPARE(order.names, QList<QByteArray>());
    QCOMPARE(playlist.orbixId(), QStringLiteral("remote-7"));

    // An item held twice goes entirely and is recorded once.
    PlaylistMedia *twice = playlist.playlistMedias().at(0);
    // The list may hold the same object more than once: it is now a.mp4, b.png, sub/c.png, a.mp4,
    // and one deletion removes both the first and the last entry.
    playlist.addMedia(twice);
    playlist.deleteMedia(twice);
    QCOMPARE(filled.sources(), (QStringList { "b.png", "sub/c.png" }));
    QCOMPARE(playlist.deletedMedias(), QList<PlaylistMedia *> { twice });
    playlist.clearDeletedMedias();
    QCOMPARE(playlist.deletedMedias(), QList<PlaylistMedia *>());
}

// The text before the colon names a place, the rest is the file below it. The test builds the real
// path from the two.
void TestVideoPlaylist::addsOutsideTheirFolderRefused_data()
{
    QTest::addColumn<bool>("video");
    QTest::addColumn<QString>("file");

    QTest::newRow("an image in the videos folder") << false << "videos:a.png";
    QTest::newRow("a video in the images folder") << true << "images:a.mp4";
    QTest::newRow("a video on the stick") << true << "stick:a.mp4";
    // The name is empty, so the path is the images folder: being equal to the folder is not being
    // in it.
    QTest::newRow("the folder itself") << false << "images:";
    // As plain text this path begins with the images folder, so the check has to resolve the ".."
    // parts before comparing.
    QTest::newRow("climbing out of the folder") << false << "images:../../outside.png";
    // The folder's name begins like that of the videos folder, so a comparison of prefixes without
    // the closing slash would accept it.
    QTest::newRow("a folder of a similar name") << true << "videos-old:a.mp4";
}

void TestVideoPlaylist::addsOutsideTheirFolderRefused()
{
    QFETCH(bool, video);
    QFETCH(QString, file);
    FileSystemFixture fixture;
    // Splits at the first colon: "images:../../outside.png" gives the place "images" and the name
    // "../../outside.png".
    QString const place = file.section(QLatin1Char(':'), 0, 0);
    QString const name = file.section(QLatin1Char(':'), 1);
    QString path;
    if (place == QLatin1String("videos"))
        path = fixture.videos() + name;
    else if (place == QLatin1String("images"))
        path = fixture.images() + name;
    else if (place == QLatin1String("stick"))
        path = fixture.stick() + QLatin1Char('/') + name;
    else
        path = QDir::cleanPath(fixture.videos()) + QStringLiteral("-old/") + name;
    // Written beforehand so that, where the path names a file, the refusal is due to its place and
    // not to its absence.
    FileSystemFixture::writeFile(path, "media");
    FilledPlaylist filled;
    SignalOrder order(&filled.playlist);
    // Has to exist before the add, because the warning is logged during that call.
    LogLineCatcher log;

    if (video)
        filled.playlist.addVideo(path);
    else
        filled.playlist.addImage(path, 5);
    QCOMPARE(filled.sources(), (QStringList { "a.mp4", "b.png", "sub/c.png" }));
    QCOMPARE(order.names, QList<QByteArray>());
    QCOMPARE(filled.playlist.orbixId(), QStringLiteral("remote-7"));
    QStringList const warnings = trimmedMessages(log, LogLevel::Warning);
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.constFirst().contains(QStringLiteral("is not in the media folder")),
        qPrintable(warnings.constFirst()));
    // No run of the tool means that the folder is checked before any duration is read.
    QCOMPARE(toolRuns(fixture.system), QStringList());
}

// An added video below the videos folder gets its path relative to it and the duration the tool reads.
void TestVideoPlaylist::addedVideoTakesItsDuration()
{
    FileSystemFixture fixture;
    QTemporaryDir programs;
    QString const tool = programs.filePath(QStringLiteral("ffmpeg"));
    // Stands in for the media tool: it prints the duration to standard error and ends with code 1.
    // The duration therefore has to be taken from that stream in spite of the failing exit code.
    FileSystemFixture::writeFile(tool,
        "#!/bin/sh\nprintf '  Duration: 00:01:05.20, start: 0.0\\n    Stream #0:0: Video: h264, 640x360\\n' >&2\n"
        "exit 1\n");
    // The script needs the owner's execute permission to be started as a program.
    QFile(tool).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    fixture.system.setRealProgram(QStringLiteral("ffmpeg"), tool);
    QString const file = fixture.videos() + QStringLiteral("news/clip.mp4");
    QVERIFY(FileSystemFixture::writeFile(file, "video"));
    VideoPlaylist playlist;
    SignalOrder order(&playlist);

    playlist.addVideo(file);
    QCOMPARE(playlist.mediaCount(), 1);
    PlaylistMedia const *added = playlist.playlistMedias().constFirst();
    // The path of the videos folder is cut off the front, and the subfolder news stays part of the
    // source.
    QCOMPARE(added->source(), QStringLiteral("news/clip.mp4"));
    QCOMPARE(added->type(), PlaylistMedia::Video);
    // The fraction is in hundredths of a second: 00:01:05.20 is one minute, five seconds and 200
    // milliseconds.
    QCOMPARE(added->showingTime(), QTime(0, 1, 5, 200));
    QCOMPARE(added->parent(), &playlist);
    QCOMPARE(added->absoluteSource(), fixture.videos() + QStringLiteral("news/clip.mp4"));
    QCOMPARE(order.names, (QList<QByteArray> { "playlist", "data" }));
    QVERIFY(!playlist.onlyImages());
    QCOMPARE(playlist.countVideos(), 1);
    // Its showing time is no content change of the playlist: no connection was made for it.
    playlist.setOrbixId(QStringLiteral("r"));
    // The id was set to "r" just before because that of a new playlist is empty, and clearing an
    // empty id could not be noticed.
    playlist.playlistMedias().constFirst()->setTimeInSec(3);
    QCOMPARE(playlist.orbixId(), QStringLiteral("r"));
}

void TestVideoPlaylist::queries()
{
    FilledPlaylist filled;
    VideoPlaylist &playlist = filled.playlist;
    QCOMPARE(playlist.countVideos(), 1);
    QCOMPARE(playlist.countImages(), 2);
    QCOMPARE(playlist.mediaCount(), 3);
    QVERIFY(!playlist.onlyImages());
    // The search compares file names with regard to letter case: c.png finds sub/c.png at index 2,
    // while the whole source and B.png find nothing and give -1.
    QCOMPARE(playlist.index(QStringLiteral("c.png")), 2);
    QCOMPARE(playlist.index(QStringLiteral("sub/c.png")), -1);
    QCOMPARE(playlist.index(QStringLiteral("B.png")), -1);
    // Removes the one video, so the answer follows the current items and is not fixed when they
    // are added.
    playlist.deleteMedia(playlist.playlistMedias().at(0));
    QVERIFY(playlist.onlyImages());
}

void TestVideoPlaylist::mediaMissing_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("missing");

    // The item a.mp4 strikes out one of its two mentions and b.png strikes out its own. What is
    // left, a.mp4 and d.png, keeps the order given.
    QTest::newRow("one occurrence removed per item")
        << QStringList { "a.mp4", "a.mp4", "d.png", "b.png" } << QStringList { "a.mp4", "d.png" };
    // The item sub/c.png is known by its name, so it strikes out "c.png", and the mention with the
    // folder remains as missing.
    QTest::newRow("the name, not the path") << QStringList { "c.png", "sub/c.png" } << QStringList { "sub/c.png" };
    QTest::newRow("none given") << QStringList() << QStringList();
    QTest::newRow("all present") << QStringList { "b.png", "a.mp4" } << QStringList();
}

void TestVideoPlaylist::mediaMissing()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, missing);
    VideoPlaylist playlist;
    playlist.addMedia(item(&playlist, QStringLiteral("a.mp4"), PlaylistMedia::Video));
    playlist.addMedia(item(&playlist, QStringLiteral("sub/c.png"), PlaylistMedia::Image));
    playlist.addMedia(item(&playlist, QStringLiteral("b.png"), PlaylistMedia::Image));
    QCOMPARE(playlist.mediaMissing(names), missing);
}

void TestVideoPlaylist::equality_data()
{
    QTest::addColumn<QString>("difference");
    QTest::addColumn<bool>("equal");

    QTest::newRow("same") << "" << true;
    // Covers what isEqual leaves out: two playlists with the same name, random flag and items are
    // equal whatever these other values are.
    QTest::newRow("flags, record, option, id and uuid are not compared") << "unseen" << true;
    QTest::newRow("name") << "name" << false;
    QTest::newRow("letter case of the name") << "case" << false;
    QTest::newRow("random flag") << "random" << false;
    QTest::newRow("one item more") << "count" << false;
    QTest::newRow("order of the items") << "order" << false;
    QTest::newRow("an item's showing time") << "time" << false;
}

void TestVideoPlaylist::equality()
{
    QFETCH(QString, difference);
    QFETCH(bool, equal);
    FilledPlaylist first;
    first.playlist.setName(QStringLiteral("Main"));
    // Filled exactly like the first, so the two differ just by what the row changes below.
    FilledPlaylist second;
    VideoPlaylist &other = second.playlist;
    other.setName(difference == QLatin1String("name") ? QStringLiteral("Other")
            : difference == QLatin1String("case")     ? QStringLiteral("main")
                                                      : QStringLiteral("Main"));
    if (difference == QLatin1String("unseen")) {
        other.addTypeFlag(VideoPlaylist::Dispensing);
        other.setData(c_emptyRecord);
        other.setManagementOption(PlaylistSettings::NO_INTERRUPTIONS);
        other.setDbId(99);
        other.setUuid(QStringLiteral("u"));
    } else if (difference == QLatin1String("random")) {
        other.setIsRandom(false);
    } else if (difference == QLatin1String("count")) {
        other.addMedia(item(&other, QStringLiteral("d.png"), PlaylistMedia::Image));
    } else if (difference == QLatin1String("order")) {
        // Swaps the two images: both playlists hold the same items, and the difference lies in
        // their positions alone.
        other.moveMedia(1, 2);
    } else if (difference == QLatin1String("time")) {
        // The image was created with the default of 5 seconds, so one second is enough to make the
        // playlists unequal.
        other.playlistMedias().at(2)->setTimeInSec(6);
    }
    QCOMPARE(first.playlist.isEqual(&other), equal);
    // Asked from both sides, because the answer must not depend on which playlist does the
    // comparing.
    QCOMPARE(other.isEqual(&first.playlist), equal);
    QVERIFY(!other.isEqual(nullptr));
}

void TestVideoPlaylist::copies_data()
{
    QTest::addColumn<bool>("withIds");

    QTest::newRow("with ids") << true;
    QTest::newRow("without ids") << false;
}

void TestVideoPlaylist::copies()
{
    QFETCH(bool, withIds);
    FilledPlaylist filled;
    // The original gets values other than the defaults, so that the checks can tell a copied value
    // from one that the copy starts with.
    VideoPlaylist &original = filled.playlist;
    original.setName(QStringLiteral("Main"));
    original.setIsRandom(false);
    original.setDbId(8);
    original.addTypeFlag(VideoPlaylist::Screensaver);
    original.setManagementOption(PlaylistSettings::DISPENSING_STOP);
    original.setUuid(QStringLiteral("uuid-1"));
    original.setCurrentVideoIndex(2);
    original.setLoading(true);
    for (int i = 0; i < original.mediaCount(); ++i)
        original.playlistMedias().at(i)->setDbId(20 + i);
    original.setLoading(false);
    // Leaves an entry in the original's deleted items, which the copy must not take over. It also
    // clears the remote id, which is why the id is set again next.
    original.deleteMedia(original.playlistMedias().at(2));
    original.setOrbixId(QStringLiteral("remote-7"));
    // Declared before the copy, so the copy is destroyed first and takes itself out of its parent.
    // In the reverse order the parent would delete an object on the stack.
    QObject owner;

    VideoPlaylist const copy(original, withIds, &owner);
    QCOMPARE(copy.parent(), &owner);
    QCOMPARE(copy.dbId(), withIds ? 8 : -1);
    QCOMPARE(copy.name(), QStringLiteral("Main"));
    QVERIFY(!copy.isRandom());
    QCOMPARE(copy.typeFlags(), int(VideoPlaylist::Screensaver));
    QCOMPARE(copy.managementOption(), PlaylistSettings::DISPENSING_STOP);
    // The position, the uuid and the loading mark belong to the original's current use and start
    // afresh in the copy.
    QCOMPARE(copy.currentVideoIndex(), -1);
    QVERIFY(!copy.uuid());
    QVERIFY(!copy.isLoading());
    // The record is copied whole, remote id included, even without ids: the flag concerns the
    // database ids. Its type 4 is independent of the flag mask, which is 2.
    QCOMPARE(copy.data(), QByteArray(R"({"id":"remote-7","isActive":true,"mode":1,"type":4})"));
    QCOMPARE(copy.deletedMedias(), QList<PlaylistMedia *>());
    QCOMPARE(copy.mediaCount(), 2);
    for (int i = 0; i < copy.mediaCount(); ++i) {
        PlaylistMedia const *media = copy.playlistMedias().at(i);
        // The items are new objects owned by the copy, so changing or deleting one does not reach
        // the original.
        QVERIFY(media != original.playlistMedias().at(i));
        QCOMPARE(media->parent(), &copy);
        QCOMPARE(media->source(), original.playlistMedias().at(i)->source());
        QCOMPARE(media->dbId(), withIds ? 20 + i : -1);
    }
    // The playlist's own database id is not compared, as the equality test shows. Without ids the
    // difference lies in the items: 20 and 21 in the original against -1 in the copy.
    QCOMPARE(copy.isEqual(&original), withIds);
    // The copy's items are its content: a change of their time clears the copy's remote id.
    copy.playlistMedias().at(0)->setTimeInSec(1);
    QCOMPARE(copy.orbixId(), QString());
    QCOMPARE(original.orbixId(), QStringLiteral("remote-7"));
}

void TestVideoPlaylist::readFromQml()
{
    QTemporaryDir root;
    initTestPaths(root);
    FilledPlaylist filled;
    filled.playlist.setName(QStringLiteral("Main"));
    QmlWarningCollector warnings;
    QQmlEngine engine;
    // The engine does not take ownership of the playlist, which therefore has to outlive it. It
    // does, being declared earlier in this function.
    engine.rootContext()->setContextProperty(QStringLiteral("playlist"), &filled.playlist);
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\nimport com.zt 1.0\nQtObject {\n"
                      "    property int count: playlist.playlistMedias.length\n"
                      "    property string second: playlist.playlistMedias[1].name\n"
                      "    property bool firstIsVideo: playlist.playlistMedias[0].type === PlaylistMedia.Video\n"
                      "    property string time: playlist.playlistMedias[0].readableTime\n"
                      "    property bool onlyImages: playlist.onlyImages\n"
                      "    property int mediaCount: playlist.mediaCount\n"
                      "    property bool random: playlist.isRandom\n"
                      "    property bool stopOption: playlist.managementOption === PlaylistSettings.DISPENSING_STOP\n"
                      "    property string name: playlist.name\n"
                      "    property bool screensaver: VideoPlaylist.Screensaver === 2\n"
                      "}\n",
        QUrl(QStringLiteral("qrc:/playlist.qml")));
    // Declared after the engine, so the object and its bindings are gone before the engine is
    // destroyed.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("count").toInt(), 3);
    QCOMPARE(object->property("second").toString(), QStringLiteral("b.png"));
    QVERIFY(object->property("firstIsVideo").toBool());
    // The video was added with 10 seconds, shown as minutes and seconds.
    QCOMPARE(object->property("time").toString(), QStringLiteral("00:10"));
    QVERIFY(!object->property("onlyImages").toBool());
    QVERIFY(object->property("screensaver").toBool());
    QCOMPARE(object->property("name").toString(), QStringLiteral("Main"));

    // The QML object is not created anew: the bindings have to follow the change signals. Removing
    // the video takes the count from 3 to 2 and makes onlyImages true.
    filled.playlist.deleteMedia(filled.playlist.playlistMedias().at(0));
    filled.playlist.setManagementOption(PlaylistSettings::DISPENSING_STOP);
    QCOMPARE(object->property("count").toInt(), 2);
    QCOMPARE(object->property("mediaCount").toInt(), 2);
    QVERIFY(object->property("onlyImages").toBool());
    QVERIFY(object->property("stopOption").toBool());
    // The binding to the item at index 1 is evaluated again too. With two items left it still
    // finds one, so no warning about an undefined value may appear.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// Provides main with a core application and no GUI. The moc output is included below because the
// class with Q_OBJECT is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestVideoPlaylist)
#include "tst_videoplaylist.moc"
