/*
 * Exercises PlaylistMedia and PreviewHelper against a shell script that plays the part of ffmpeg.
 * FakeTool writes the script, the report it prints and the frame it copies, then registers it
 * under the name ffmpeg with the fixture's system root, which records the runs. A test places a
 * media file in a fixture folder, asks for information or a preview, and compares the result, the
 * recorded command lines and the caught log lines. The fixture and the tool therefore have to
 * exist before the call, and the log catcher is created just ahead of the calls whose messages
 * count. The tool's time limit is static state, changed only through a guard that puts it back.
 */
#include "FileSystemFixture.h"
#include "LogTestHelpers.h"

#include "media/PlaylistMedia.h"
#include "media/PreviewHelper.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// How the stand-in for "ffmpeg" behaves.
enum ToolMode
{
    ToolReports, // prints report.txt on the standard error and copies frame.png to its last argument
    ToolWritesNoFrame, // prints the report, writes nothing
    // Prints one partial line on the standard error and then ends by a signal.
    ToolCrashes,
    ToolSilent, // prints nothing at all
    ToolHangs // outlives any time limit
};

// The report of a real run on a 10.5 s full-HD clip.
QByteArray const c_report = "ffmpeg version 4.4.2 Copyright (c) 2000-2021 the FFmpeg developers\n"
                            "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'clip.mp4':\n"
                            "  Duration: 00:00:10.50, start: 0.000000, bitrate: 1200 kb/s\n"
                            "    Stream #0:0(und): Video: h264 (High) (avc1 / 0x31637661), yuv420p, 1920x1080 "
                            "[SAR 1:1 DAR 16:9], 25 fps, 25 tbr, 12800 tbn (default)\n"
                            "    Stream #0:1(und): Audio: aac (LC) (mp4a / 0x6134706D), 48000 Hz, stereo\n"
                            "At least one output file must be specified\n";

// A fake "ffmpeg" in its own folder, with the report it prints and the frame it writes beside it.
class FakeTool
{
public:
    // Writes the script for the mode, its report and its frame, and registers the script as
    // ffmpeg. The files live in m_folder and vanish with this object, so it must outlive every run
    // that a test triggers.
    FakeTool(SystemRootFixture &system, ToolMode mode, QByteArray const &report = c_report)
    {
        QString const script = m_folder.filePath(QStringLiteral("ffmpeg"));
        // The loop walks the positional parameters and leaves the final one in last, which is
        // where a frame request names its output file.
        QByteArray text("#!/bin/sh\nfor argument; do last=\"$argument\"; done\n");
        switch (mode) {
        case ToolReports:
            text += "cat '" + reportFile().toLocal8Bit() + "' >&2\n";
            // The copy happens only for a last argument ending in .png, so asking about an .mp4
            // just prints the report. The script exits with 1 even on success, as the real tool
            // does when it is given no output file, so callers cannot take the exit code as a
            // verdict.
            text += "case \"$last\" in *.png) cp '" + frameFile().toLocal8Bit() + "' \"$last\";; esac\nexit 1\n";
            break;
        case ToolWritesNoFrame:
            text += "cat '" + reportFile().toLocal8Bit() + "' >&2\nexit 0\n";
            break;
        case ToolCrashes:
            // The shell sends the signal to itself, so the caller sees a crashed process rather
            // than an ordinary exit code. The word printed before must not pass for a usable
            // report.
            text += "echo partial >&2\nkill -SEGV $$\n";
            break;
        case ToolSilent:
            text += "exit 1\n";
            break;
        case ToolHangs:
            // With exec the sleep replaces the shell, so killing the process at the time limit
            // ends the sleep too and leaves no child holding the output pipes open.
            text += "exec sleep 60\n";
            break;
        }
        FileSystemFixture::writeFile(script, text);
        // The script is started as a program, so it needs the execute bit, which writing the text
        // alone does not give it.
        QFile(script).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        FileSystemFixture::writeFile(reportFile(), report);
        // The size of 16 by 9 and the plain green are what frameWrittenOnce looks for in the
        // preview, proving that the picture came from this tool.
        QImage frame(16, 9, QImage::Format_RGB32);
        frame.fill(Qt::green);
        frame.save(frameFile());
        system.setRealProgram(QStringLiteral("ffmpeg"), script);
    }

    QString reportFile() const { return m_folder.filePath(QStringLiteral("report.txt")); }
    QString frameFile() const { return m_folder.filePath(QStringLiteral("frame.png")); }

private:
    QTemporaryDir m_folder;
};

// The media tool's runs.
QStringList toolRuns(SystemRootFixture const &system) { return system.commandLines(QStringLiteral("ffmpeg")); }

// The time limit of the tool for one test.
class ToolTimeLimit
{
public:
    // Reads the current limit before changing it, and the destructor restores it. This also works
    // when a failing check returns early from a test, so a short limit cannot leak into the tests
    // that follow.
    explicit ToolTimeLimit(int milliseconds)
        : m_previous(PlaylistMedia::toolTimeLimit())
    {
        PlaylistMedia::setToolTimeLimit(milliseconds);
    }
    ~ToolTimeLimit() { PlaylistMedia::setToolTimeLimit(m_previous); }

private:
    int m_previous;
};

// The media folders of the fixture's path table, cleaned as absolute paths are.
QString videosOf(FileSystemFixture const &fixture) { return QDir::cleanPath(fixture.videos()) + QLatin1Char('/'); }
QString imagesOf(FileSystemFixture const &fixture) { return QDir::cleanPath(fixture.images()) + QLatin1Char('/'); }

// Caught log lines are compared in full and begin with these texts, so they must match the logged
// signatures letter for letter.
char const *const c_readSignature
    = "static PlaylistMedia::MediaInformation PlaylistMedia::readMediaInformation(const QString&)";
char const *const c_frameSignature = "static QString PlaylistMedia::generateVideoFrameAt(const QString&, const QTime&)";

} // namespace

// Playlist items: their values and signals, the media information and the preview frames read through the tool.
class TestPlaylistMedia : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAndCopies();
    void settersSignalOnChange();
    void derivedValues_data();
    void derivedValues();
    void showingTimes_data();
    void showingTimes();
    void unparsableTimeTakesTheFileDuration();
    void equality_data();
    void equality();

    void mediaInformation_data();
    void mediaInformation();
    void informationFailures_data();
    void informationFailures();
    void informationOnAnotherSystem();
    void fileSizeRounding_data();
    void fileSizeRounding();

    void frameWrittenOnce();
    void frameFailures_data();
    void frameFailures();
    void frameOutsideTheFoldersRefused_data();
    void frameOutsideTheFoldersRefused();
    void frameBesideAVideoOfTheStick();
    void previewsOfAnItem();
    void previewHelperFilledFromAFile();
};

// Covers the starting values and the copy constructor with its flag. Source, type and showing time
// are carried over, while the play count, the error and the uuid start afresh. The id is kept only
// when the flag asks for it and is -1 otherwise.
void TestPlaylistMedia::defaultsAndCopies()
{
    PlaylistMedia media;
    QCOMPARE(media.type(), PlaylistMedia::Image);
    QCOMPARE(media.source(), QString());
    // The default is midnight, a valid time of zero length, which differs from the invalid
    // QTime().
    QCOMPARE(media.showingTime(), QTime(0, 0));
    QCOMPARE(media.playedCount(), 0);
    QCOMPARE(media.dbId(), -1);
    QVERIFY(!media.error());
    QVERIFY(!media.uuid());

    media.setSource(QStringLiteral("a/clip.mp4"));
    media.setType(PlaylistMedia::Video);
    media.setShowingTime(QTime(0, 2, 3, 40));
    media.setPlayedCount(7);
    media.setError(true);
    media.setDbId(12);
    media.setUuid(QStringLiteral("u-1"));
    for (bool withId : { true, false }) {
        PlaylistMedia const copy(media, withId);
        QCOMPARE(copy.source(), media.source());
        QCOMPARE(copy.type(), PlaylistMedia::Video);
        QCOMPARE(copy.showingTime(), QTime(0, 2, 3, 40));
        QCOMPARE(copy.playedCount(), 0);
        QVERIFY(!copy.error());
        QCOMPARE(copy.dbId(), withId ? 12 : -1);
        QVERIFY(!copy.uuid());
        // The id takes part in the comparison, so a copy without it is not equal. The lost error
        // flag and play count make no difference.
        QCOMPARE(copy.isEqual(&media), withId);
    }
    media.setUuid(std::nullopt);
    QVERIFY(!media.uuid());
}

// Applies the same values twice and counts the signals, so that a setter which signals without a
// change shows up as a count that is too high.
void TestPlaylistMedia::settersSignalOnChange()
{
    QTemporaryDir root;
    initTestPaths(root);
    PlaylistMedia media;
    QSignalSpy source(&media, &PlaylistMedia::sourceChanged);
    QSignalSpy valid(&media, &PlaylistMedia::isValidChanged);
    QSignalSpy time(&media, &PlaylistMedia::showingTimeChanged);
    QSignalSpy type(&media, &PlaylistMedia::typeChanged);
    QSignalSpy played(&media, &PlaylistMedia::playedCountChanged);
    QSignalSpy id(&media, &PlaylistMedia::dbIdChanged);
    // The value signals come first, then validity.
    QList<QByteArray> order;
    connect(&media, &PlaylistMedia::sourceChanged, this, [&order] { order.append("source"); });
    connect(&media, &PlaylistMedia::isValidChanged, this, [&order] { order.append("valid"); });

    // The second round repeats every value of the first and must add nothing to the counts below.
    for (int round = 0; round < 2; ++round) {
        media.setSource(QStringLiteral("a.png"));
        media.setShowingTime(QTime(0, 0, 5));
        media.setType(PlaylistMedia::Video);
        media.setPlayedCount(3);
        media.setError(true);
        media.setDbId(4);
    }
    QCOMPARE(source.count(), 1);
    QCOMPARE(source.first().first().toString(), QStringLiteral("a.png"));
    // One comes from setSource and one from setError. The file a.png is not there, so the item is
    // invalid both before and after setError: the signal asks listeners to look again and does not
    // promise a different answer.
    QCOMPARE(valid.count(), 2);
    QCOMPARE(order, (QList<QByteArray> { "source", "valid", "valid" }));
    QCOMPARE(time.count(), 1);
    QCOMPARE(time.first().first().toTime(), QTime(0, 0, 5));
    QCOMPARE(type.count(), 1);
    QCOMPARE(type.first().first().value<PlaylistMedia::Type>(), PlaylistMedia::Video);
    QCOMPARE(played.count(), 1);
    QCOMPARE(id.count(), 1);
    QCOMPARE(id.first().first().toInt(), 4);

    media.incrementPlayedCount();
    // The increment has already raised the count from 3 to 4, so setting 4 again is silent and the
    // total stays at 2.
    media.setPlayedCount(4);
    QCOMPARE(played.count(), 2);
    media.incrementPlayedCount();
    QCOMPARE(played.count(), 3);
    QCOMPARE(played.last().first().toInt(), 5);
}

void TestPlaylistMedia::derivedValues_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("videosFolder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("previewName");

    QTest::newRow("video") << int(PlaylistMedia::Video) << "clip.mp4" << true << "clip.mp4"
                           << "clip.png";
    QTest::newRow("image below a folder") << int(PlaylistMedia::Image) << "sub/pic.jpeg" << false << "pic.jpeg"
                                          << "pic.png";
    // The preview name ends at the first dot, not the last: my.clip.v2.mp4 gives my.png, while the
    // item's own name keeps all its dots.
    QTest::newRow("name of several dots") << int(PlaylistMedia::Video) << "my.clip.v2.mp4" << true << "my.clip.v2.mp4"
                                          << "my.png";
    // The value 7 is neither Image nor Video, which shows that only the video type leads to the
    // videos folder.
    QTest::newRow("any other type takes the images") << 7 << "x.png" << false << "x.png"
                                                     << "x.png";
}

void TestPlaylistMedia::derivedValues()
{
    QFETCH(int, type);
    QFETCH(QString, source);
    QFETCH(bool, videosFolder);
    QFETCH(QString, name);
    QFETCH(QString, previewName);
    QTemporaryDir root;
    initTestPaths(root);
    QString const folder = videosFolder ? Path::instance()->videosFolderPath() : Path::instance()->imagesFolderPath();
    // Sources are joined to the folder as plain text, so the folder has to bring its own
    // separator.
    QVERIFY(folder.endsWith(QLatin1Char('/')));

    PlaylistMedia media;
    media.setType(PlaylistMedia::Type(type));
    media.setSource(source);
    QCOMPARE(media.absoluteSource(), folder + source);
    QCOMPARE(media.fileSource(), QUrl::fromLocalFile(folder + source));
    // The property named source yields the file URL, whereas the C++ getter source() returns the
    // relative text that was set.
    QCOMPARE(media.property("source").toUrl(), media.fileSource());
    QCOMPARE(media.name(), name);
    QCOMPARE(media.previewName(), previewName);

    // Validity needs both an existing file and a clear error flag. The item is checked before the
    // file exists, with it, and then with the error set.
    QVERIFY(!media.isValid());
    QVERIFY(FileSystemFixture::writeFile(folder + source, "x"));
    QVERIFY(media.isValid());
    media.setError(true);
    QVERIFY(!media.isValid());
}

void TestPlaylistMedia::showingTimes_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("readable");
    QTest::addColumn<int>("timeInSec");

    QTest::newRow("15 s") << 15 << QString() << QTime(0, 0, 15) << "00:15" << 15;
    // The readable text holds minutes and seconds only: 3725 s is 1 h 2 min 5 s and reads 02:05,
    // while timeInSec still counts the hour.
    QTest::newRow("more than an hour counts the hours") << 3725 << QString() << QTime(1, 2, 5) << "02:05" << 3725;
    // QTime covers one day, so 86405 - 86400 leaves 5 seconds.
    QTest::newRow("wraps at 24 hours") << 86405 << QString() << QTime(0, 0, 5) << "00:05" << 5;
    // One digit after the point means tenths, so .5 becomes 500 ms; timeInSec drops the fraction
    // and gives 90. The -1 in the seconds column is not used when a text is given.
    QTest::newRow("text with a fraction of a second") << -1 << "00:01:30.5" << QTime(0, 1, 30, 500) << "01:30" << 90;
    QTest::newRow("text of three digits") << -1 << "02:00:01.250" << QTime(2, 0, 1, 250) << "00:01" << 7201;
}

void TestPlaylistMedia::showingTimes()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QFETCH(QTime, time);
    QFETCH(QString, readable);
    QFETCH(int, timeInSec);
    PlaylistMedia media;
    // An empty text marks the rows that go through the setter for seconds; the others use the
    // setter that parses text.
    if (text.isEmpty())
        media.setTimeInSec(seconds);
    else
        media.setShowingTime(text);
    QCOMPARE(media.showingTime(), time);
    QCOMPARE(media.readableTime(), readable);
    QCOMPARE(media.timeInSec(), timeInSec);
    QCOMPARE(media.property("timeInSec").toInt(), timeInSec);
}

// A text that is no time takes the duration the tool reads; when that is unknown too, the time is invalid.
void TestPlaylistMedia::unparsableTimeTakesTheFileDuration()
{
    FileSystemFixture fixture;
    FakeTool tool(fixture.system, ToolReports);
    PlaylistMedia media;
    media.setType(PlaylistMedia::Video);
    media.setSource(QStringLiteral("clip.mp4"));
    QVERIFY(FileSystemFixture::writeFile(media.absoluteSource(), "video"));
    QSignalSpy changed(&media, &PlaylistMedia::showingTimeChanged);

    media.setShowingTime(QStringLiteral("abc"));
    QCOMPARE(media.showingTime(), QTime(0, 0, 10, 500));
    // The fallback costs exactly one run, on the absolute path of the item's source.
    QCOMPARE(
        toolRuns(fixture.system), QStringList { "ffmpeg -i " + QFileInfo(media.absoluteSource()).absoluteFilePath() });
    QCOMPARE(changed.count(), 1);

    LogLineCatcher log;
    // The second half takes the file away as well. The missing file is logged and leaves no
    // duration to fall back on, so the item ends with an invalid time.
    media.setSource(QStringLiteral("missing.mp4"));
    media.setShowingTime(QString());
    QVERIFY(!media.showingTime().isValid());
    QCOMPARE(media.readableTime(), QString());
    // An invalid QTime returns -1 for its minute and its second, and -1 * 60 - 1 gives -61. The
    // hour adds nothing here, or the result would be -3661.
    QCOMPARE(media.timeInSec(), -61);
    QCOMPARE(trimmedMessages(log, LogLevel::Error),
        QStringList {
            QString::fromLatin1(c_readSignature) + " File \"" + media.absoluteSource() + "\" doesn't exists" });
}

void TestPlaylistMedia::equality_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("type");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("played");
    QTest::addColumn<bool>("equal");

    // Type 1 is the default type of the first item, so this row varies the play count alone and
    // must still be equal.
    QTest::newRow("only the play count differs") << "a.png" << 1 << QTime(0, 0, 5) << 3 << 9 << true;
    QTest::newRow("letter case of the source") << "A.png" << 1 << QTime(0, 0, 5) << 3 << 0 << false;
    QTest::newRow("type") << "a.png" << 0 << QTime(0, 0, 5) << 3 << 0 << false;
    QTest::newRow("showing time") << "a.png" << 1 << QTime(0, 0, 6) << 3 << 0 << false;
    QTest::newRow("id") << "a.png" << 1 << QTime(0, 0, 5) << 4 << 0 << false;
}

void TestPlaylistMedia::equality()
{
    QFETCH(QString, source);
    QFETCH(int, type);
    QFETCH(QTime, time);
    QFETCH(int, id);
    QFETCH(int, played);
    QFETCH(bool, equal);
    // The first item also has an error flag and a uuid that the second lacks. The equal row
    // therefore shows that neither of them counts.
    PlaylistMedia first;
    first.setSource(QStringLiteral("a.png"));
    first.setShowingTime(QTime(0, 0, 5));
    first.setDbId(3);
    first.setError(true);
    first.setUuid(QStringLiteral("one"));
    PlaylistMedia second;
    second.setSource(source);
    second.setType(PlaylistMedia::Type(type));
    second.setShowingTime(time);
    second.setDbId(id);
    second.setPlayedCount(played);
    QCOMPARE(first.isEqual(&second), equal);
    // Compared in both directions, because the answer must not depend on which item is asked.
    QCOMPARE(second.isEqual(&first), equal);
    QVERIFY(!first.isEqual(nullptr));
}

void TestPlaylistMedia::mediaInformation_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QString>("durationText");
    QTest::addColumn<QTime>("duration");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    // The codec tag 0x31637661 in this report also reads as digits, an x and digits, and must not
    // be taken for the resolution. The .50 of the duration stands for 500 ms.
    QTest::newRow("report of a clip") << c_report << "00:00:10.50" << QTime(0, 0, 10, 500) << 1920 << 1080;
    // The text is kept as printed even though it is no time; only the parsed duration is invalid,
    // and the resolution is still read.
    QTest::newRow("duration not available")
        << QByteArray("  Duration: N/A, bitrate: N/A\n    Stream #0:0: Video: mjpeg, yuvj420p, 640x480, 25 tbr\n")
        << "N/A" << QTime() << 640 << 480;
    // The embedded 320x240 picture wins over the 1280x720 stream because its video line comes
    // later. The .04 of the duration means hundredths, so it becomes 40 ms.
    QTest::newRow("several streams: the last video line decides")
        << QByteArray("  Duration: 01:02:03.04, start: 0\n"
                      "    Stream #0:0: Video: h264, yuv420p, 1280x720, 30 fps\n"
                      "    Stream #0:1: Audio: aac, 44100 Hz\n"
                      "    Stream #0:2: Video: png, rgba(pc), 320x240 [SAR 1:1], 90k tbr\n")
        << "01:02:03.04" << QTime(1, 2, 3, 40) << 320 << 240;
    // The last video line decides even when it has no size: the result is 0 by 0 and does not fall
    // back to the 1280x720 of the line before.
    QTest::newRow("a last video line without a usable resolution")
        << QByteArray("  Duration: 00:00:02.00, start: 0\n"
                      "    Stream #0:0: Video: h264, yuv420p, 1280x720, 30 fps\n"
                      "    Stream #0:1: Video: mjpeg, none, 25 tbr\n")
        << "00:00:02.00" << QTime(0, 0, 2) << 0 << 0;
    QTest::newRow("unparsable duration") << QByteArray("  Duration: 1:2:x, start\n") << "1:2:x" << QTime() << 0 << 0;
    // Nothing follows the colon, so the search for the end of the value must cope with the end of
    // the text.
    QTest::newRow("duration last in the text") << QByteArray("Duration:") << "" << QTime() << 0 << 0;
    // Each half is converted on its own: 640 is kept as the width, and the empty text after the x
    // gives a height of 0.
    QTest::newRow("a half resolution") << QByteArray("    Stream #0:0: Video: raw, 640x\n") << "" << QTime() << 640
                                       << 0;
    QTest::newRow("video line of other text") << QByteArray("Video: unknown\n") << "" << QTime() << 0 << 0;
}

void TestPlaylistMedia::mediaInformation()
{
    QFETCH(QByteArray, report);
    QFETCH(QString, durationText);
    QFETCH(QTime, duration);
    QFETCH(int, width);
    QFETCH(int, height);
    FileSystemFixture fixture;
    FakeTool tool(fixture.system, ToolReports, report);
    // The space in the name matters: the recorded command line would look the same if the path
    // were split.
    QString const file = fixture.stick() + QStringLiteral("/clip one.mp4");
    QVERIFY(FileSystemFixture::writeFile(file, QByteArray(3000, 'v')));

    PlaylistMedia::MediaInformation const information = PlaylistMedia::readMediaInformation(file);
    QCOMPARE(toolRuns(fixture.system), QStringList { "ffmpeg -i " + file });
    // Checking the argument list rather than the joined line proves that the path with its space
    // travels as one argument.
    QCOMPARE(fixture.system.calls().constLast().arguments, (QStringList { "-i", file }));
    QCOMPARE(information.fileName, QStringLiteral("clip one.mp4"));
    QCOMPARE(information.fileUrl, QStringLiteral("file://") + file);
    // The size counts whole units of 1024 bytes, so 3000 bytes give 2.
    QCOMPARE(information.sizeKb, 2);
    QCOMPARE(information.durationText, durationText);
    QCOMPARE(information.duration, duration);
    QCOMPARE(information.width, width);
    QCOMPARE(information.height, height);
}

void TestPlaylistMedia::informationFailures_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("line");

    // The %1 is replaced with the file path in the test. The level differs by case: a missing file
    // and a failed run are errors, while an ordinary exit without output is only a warning.
    QTest::newRow("missing file") << int(ToolReports) << false << int(LogLevel::Error) << "File \"%1\" doesn't exists";
    QTest::newRow("crash") << int(ToolCrashes) << true << int(LogLevel::Error) << "Command failed:  \"ffmpeg -i %1\"";
    QTest::newRow("past the time limit") << int(ToolHangs) << true << int(LogLevel::Error)
                                         << "Command failed:  \"ffmpeg -i %1\"";
    QTest::newRow("empty output") << int(ToolSilent) << true << int(LogLevel::Warning)
                                  << "Command \"ffmpeg -i %1\" returned an empty string";
}

void TestPlaylistMedia::informationFailures()
{
    QFETCH(int, mode);
    QFETCH(bool, fileExists);
    QFETCH(int, level);
    QFETCH(QString, line);
    FileSystemFixture fixture;
    FakeTool tool(fixture.system, ToolMode(mode));
    // Half a second ends the hanging tool long before its sleep of 60 s is over.
    ToolTimeLimit limit(500);
    QString const file = QFileInfo(videosOf(fixture) + QStringLiteral("clip.mp4")).absoluteFilePath();
    if (fileExists)
        QVERIFY(FileSystemFixture::writeFile(file, QByteArray(1024, 'v')));
    LogLineCatcher log;

    PlaylistMedia::MediaInformation const information = PlaylistMedia::readMediaInformation(file);
    QCOMPARE(trimmedMessages(log, LogLevel::Level(level)),
        QStringList { QString::fromLatin1(c_readSignature) + QLatin1Char(' ') + line.arg(file) });
    // A missing file is noticed before the tool is started, so that row records no run.
    QCOMPARE(toolRuns(fixture.system).size(), fileExists ? 1 : 0);
    // Name and size come from the file itself and survive a failed run. What the report would have
    // supplied keeps its default values.
    QCOMPARE(information.fileName, fileExists ? QStringLiteral("clip.mp4") : QString());
    QCOMPARE(information.sizeKb, fileExists ? 1 : 0);
    QCOMPARE(information.durationText, QString());
    QVERIFY(!information.duration.isValid());
    QCOMPARE(information.width, 0);
    QCOMPARE(information.height, 0);
}

void TestPlaylistMedia::informationOnAnotherSystem()
{
    FileSystemHost host;
    host.operatingSystem = HardwareEnvironment::Windows;
    FileSystemFixture fixture(host);
    FakeTool tool(fixture.system, ToolReports);
    QString const file = videosOf(fixture) + QStringLiteral("clip.mp4");
    QVERIFY(FileSystemFixture::writeFile(file, QByteArray(4096, 'v')));

    PlaylistMedia::MediaInformation const information = PlaylistMedia::readMediaInformation(file);
    // With Windows as the operating system the tool is not started at all, yet the name, size and
    // URL are still filled from the file. The duration and resolution stay unset.
    QCOMPARE(toolRuns(fixture.system), QStringList());
    QCOMPARE(information.fileName, QStringLiteral("clip.mp4"));
    QCOMPARE(information.sizeKb, 4);
    QCOMPARE(information.fileUrl, QStringLiteral("file://") + QFileInfo(file).absoluteFilePath());
    QCOMPARE(information.durationText, QString());
    QCOMPARE(information.width, 0);
}

void TestPlaylistMedia::fileSizeRounding_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("sizeKb");

    // The size is cut down, not rounded to the nearest: 1023 bytes give 0 and 2049 give 2.
    QTest::newRow("1023 bytes") << 1023 << 0;
    QTest::newRow("2048 bytes") << 2048 << 2;
    QTest::newRow("2049 bytes") << 2049 << 2;
    QTest::newRow("empty file") << 0 << 0;
}

void TestPlaylistMedia::fileSizeRounding()
{
    QFETCH(int, bytes);
    QFETCH(int, sizeKb);
    FileSystemFixture fixture;
    FakeTool tool(fixture.system, ToolReports);
    // The name ends in .png, so a run of the fake tool copies its small frame over this file. The
    // expected sizes hold only for a size taken before such a run.
    QString const file = imagesOf(fixture) + QStringLiteral("pic.png");
    QVERIFY(FileSystemFixture::writeFile(file, QByteArray(bytes, 'p')));
    QCOMPARE(PlaylistMedia::readMediaInformation(file).sizeKb, sizeKb);
}

// The frame is written beside the video at the asked time, then reused whatever time is asked next.
void TestPlaylistMedia::frameWrittenOnce()
{
    FileSystemFixture fixture;
    FakeTool tool(fixture.system, ToolReports);
    // The extra dot checks that the preview is named after the part before the first dot, and sub
    // that it lands in the folder of the video and not in the top videos folder.
    QString const video = videosOf(fixture) + QStringLiteral("sub/clip.v1.mp4");
    QString const preview = videosOf(fixture) + QStringLiteral("sub/clip.png");
    QVERIFY(FileSystemFixture::writeFile(video, "video"));

    // This call takes a URL as text and asks for the time 00:00:00, whereas generateVideoThumbnail
    // below takes a plain path.
    QString const first = PlaylistMedia::generateVideoFirstFrame(QUrl::fromLocalFile(video).toString());
    QCOMPARE(first, QStringLiteral("file:///") + preview);
    QCOMPARE(fixture.system.calls().size(), 1);
    // The input is passed with its links resolved, while the output keeps the path next to the
    // video. The order of the arguments counts, as the fake tool takes the last one as its output.
    QCOMPARE(fixture.system.calls().constFirst().arguments,
        (QStringList { "-i", QFileInfo(video).canonicalFilePath(), "-ss", "00:00:00", "-vframes", "1", preview }));
    QImage const frame(QUrl(first).toLocalFile());
    QCOMPARE(frame.size(), QSize(16, 9));
    QCOMPARE(frame.pixelColor(3, 3), QColor(Qt::green));

    // An existing preview is taken as it is.
    QCOMPARE(PlaylistMedia::generateVideoThumbnail(video), first);
    // A thumbnail would be taken at 00:00:01, but the first frame is already on disk, so no second
    // run is made and both calls share one picture.
    QCOMPARE(fixture.system.calls().size(), 1);
}

void TestPlaylistMedia::frameFailures_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("videoExists");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("line");

    // A missing video has its own answer picture, distinct from the one for a failed run, and is
    // passed over without a log line.
    QTest::newRow("missing video: no run, no line")
        << int(ToolReports) << false << PlaylistMedia::MissingVideoPicture << QString();
    QTest::newRow("crash") << int(ToolCrashes) << true << PlaylistMedia::NoFramePicture
                           << "Failed to create preview for video \"%1\" with command \"%2\"";
    QTest::newRow("past the time limit") << int(ToolHangs) << true << PlaylistMedia::NoFramePicture
                                         << "Failed to create preview for video \"%1\" with command \"%2\"";
    // The tool ends normally with code 0 here, so the failure shows only by looking for the file
    // afterwards, and it has its own message.
    QTest::newRow("no frame written") << int(ToolWritesNoFrame) << true << PlaylistMedia::NoFramePicture
                                      << "Preview file not created(?) for video \"%1\" with command \"%2\"";
}

void TestPlaylistMedia::frameFailures()
{
    QFETCH(int, mode);
    QFETCH(bool, videoExists);
    QFETCH(QString, answer);
    QFETCH(QString, line);
    FileSystemFixture fixture;
    FakeTool tool(fixture.system, ToolMode(mode));
    ToolTimeLimit limit(500);
    QString const video = videosOf(fixture) + QStringLiteral("clip.mp4");
    QString const preview = videosOf(fixture) + QStringLiteral("clip.png");
    if (videoExists)
        QVERIFY(FileSystemFixture::writeFile(video, "video"));
    LogLineCatcher log;

    QCOMPARE(PlaylistMedia::generateVideoThumbnail(video), answer);
    QCOMPARE(toolRuns(fixture.system).size(), videoExists ? 1 : 0);
    // The canonical path is empty for a missing video, but that row expects no log line and does
    // not use this text.
    QString const command
        = QStringLiteral("ffmpeg -i %1 -ss 00:00:01 -vframes 1 %2").arg(QFileInfo(video).canonicalFilePath(), preview);
    QCOMPARE(trimmedMessages(log, LogLevel::Error),
        line.isEmpty()
            ? QStringList()
            : QStringList { QString::fromLatin1(c_frameSignature) + QLatin1Char(' ') + line.arg(video, command) });
    // Whatever went wrong, no preview may remain, because a later call would take an existing file
    // as the finished frame.
    QVERIFY(!QFileInfo::exists(preview));
}

void TestPlaylistMedia::frameOutsideTheFoldersRefused_data()
{
    QTest::addColumn<QString>("place");

    QTest::newRow("another folder") << "other";
    QTest::newRow("climbing out of the videos") << "climb";
    QTest::newRow("a link in the videos to a video elsewhere") << "linked video";
    QTest::newRow("a link in the videos to another folder") << "linked folder";
    QTest::newRow("a dangling link as the preview") << "dangling preview";
    QTest::newRow("the stick while none is known") << "stick";
}

// Tries places that a frame must not be written to, some of which look as if they were inside the
// videos folder. In each case the refusal has to come before the tool is started, since the tool
// itself would write wherever it is told.
void TestPlaylistMedia::frameOutsideTheFoldersRefused()
{
    QFETCH(QString, place);
    FileSystemFixture fixture;
    FakeTool tool(fixture.system, ToolReports);
    QTemporaryDir elsewhere;
    QString const outside = elsewhere.filePath(QStringLiteral("clip.mp4"));
    QVERIFY(FileSystemFixture::writeFile(outside, "video"));
    QString video = outside;
    QString written = elsewhere.filePath(QStringLiteral("clip.png"));
    if (place == QLatin1String("climb")) {
        QVERIFY(QDir().mkpath(videosOf(fixture)));
        // The path begins with the videos folder and then climbs out with ../ steps, so comparing
        // the start of the text is not enough.
        video = videosOf(fixture) + QDir(videosOf(fixture)).relativeFilePath(outside);
    } else if (place == QLatin1String("linked video")) {
        QVERIFY(QDir().mkpath(videosOf(fixture)));
        video = videosOf(fixture) + QStringLiteral("clip.mp4");
        // QFile::link takes the target first and the link name second, so the videos folder gets a
        // clip.mp4 that leads to the file outside.
        QVERIFY(QFile::link(outside, video));
        written = videosOf(fixture) + QStringLiteral("clip.png");
    } else if (place == QLatin1String("linked folder")) {
        QVERIFY(QDir().mkpath(videosOf(fixture)));
        // Here the link is a folder in the middle of the path. The preview would end up beside the
        // real video, so the expected place stays the one outside.
        QVERIFY(QFile::link(elsewhere.path(), videosOf(fixture) + QStringLiteral("away")));
        video = videosOf(fixture) + QStringLiteral("away/clip.mp4");
    } else if (place == QLatin1String("dangling preview")) {
        video = videosOf(fixture) + QStringLiteral("clip.mp4");
        QVERIFY(FileSystemFixture::writeFile(video, "video"));
        // The link target does not exist, so an existence check on clip.png says no, although
        // writing to that name would create the file outside the folder.
        QVERIFY(QFile::link(written, videosOf(fixture) + QStringLiteral("clip.png")));
    } else if (place == QLatin1String("stick")) {
        // The fixture has a stick folder, but none has been announced as mounted, so the folder is
        // not among the allowed ones.
        video = fixture.stick() + QStringLiteral("/clip.mp4");
        QVERIFY(FileSystemFixture::writeFile(video, "video"));
        written = fixture.stick() + QStringLiteral("/clip.png");
    }
    LogLineCatcher log;

    QCOMPARE(PlaylistMedia::generateVideoThumbnail(video), PlaylistMedia::NoFramePicture);
    // No recorded run shows that the refusal came first, and not that a frame was written and then
    // removed.
    QCOMPARE(toolRuns(fixture.system), QStringList());
    QCOMPARE(trimmedMessages(log, LogLevel::Error),
        QStringList { QString::fromLatin1(c_frameSignature) + " Preview refused for video \"" + video
            + "\" outside the media folders" });
    QVERIFY(!QFileInfo::exists(written));
    QVERIFY(!QFileInfo::exists(elsewhere.filePath(QStringLiteral("clip.png"))));
}

// The stick the file-system utility follows is a folder a frame may be written in, while it is mounted.
void TestPlaylistMedia::frameBesideAVideoOfTheStick()
{
    CoreEnvironmentFixture core;
    // Here the system root belongs to the environment fixture, so the fake tool and the mount
    // output must be registered with that one.
    SystemRootFixture &system = *core.system();
    FakeTool tool(system, ToolReports);
    QTemporaryDir stick;
    // The folder is made under the substitute root, not in the real /dev.
    QDir().mkpath(zttools::system::SystemRoot::path(QStringLiteral("/dev")));
    FileSystemUtility *utility = core.environment()->fileSystemUtility();
    QVERIFY(utility);
    // The stick becomes known through the output of the mount command, which updateUsbPath reads.
    // The temporary folder serves as the mount point.
    system.setOutput(
        QStringLiteral("mount -t vfat"), FileSystemFixture::mountLine(QStringLiteral("/dev/sdb1"), stick.path()));
    utility->updateUsbPath();
    QCOMPARE(utility->usbImportExportPath(), stick.path());
    QString const video = stick.filePath(QStringLiteral("clip.mp4"));
    QVERIFY(FileSystemFixture::writeFile(video, "video"));

    QString const preview = stick.filePath(QStringLiteral("clip.png"));
    QCOMPARE(PlaylistMedia::generateVideoThumbnail(video), QStringLiteral("file:///") + preview);
    QCOMPARE(toolRuns(system).size(), 1);
    // The preview has to go before the stick does; otherwise the last check for its absence could
    // not hold.
    QVERIFY(QFile::remove(preview));

    system.setOutput(QStringLiteral("mount -t vfat"), QByteArray());
    utility->updateUsbPath();
    QCOMPARE(utility->folderPath(FileSystemUtility::USBFolder), QString());
    // The video is still on disk and only the mount entry is gone, so the refusal depends on the
    // known stick and not on the file.
    QCOMPARE(PlaylistMedia::generateVideoThumbnail(video), PlaylistMedia::NoFramePicture);
    QCOMPARE(toolRuns(system).size(), 1);
    QVERIFY(!QFileInfo::exists(preview));
    // Without a stick, the working folder is none of the allowed ones.
    QTemporaryDir working(QDir::currentPath() + QStringLiteral("/frame-XXXXXX"));
    // The stick's path is now empty, and Qt treats an empty folder path as the current one. A
    // video in the working folder, named by a relative path, shows that this does not open it for
    // writing.
    QString const local = working.filePath(QStringLiteral("clip.mp4"));
    QVERIFY(FileSystemFixture::writeFile(local, "video"));
    QCOMPARE(
        PlaylistMedia::generateVideoThumbnail(QDir::current().relativeFilePath(local)), PlaylistMedia::NoFramePicture);
    // Still the single run from the time when the stick was mounted.
    QCOMPARE(toolRuns(system).size(), 1);
}

// preview and firstFrame of items: an image is its own preview, a video's frame comes from the tool.
void TestPlaylistMedia::previewsOfAnItem()
{
    FileSystemFixture fixture;
    FakeTool tool(fixture.system, ToolReports);
    PlaylistMedia image;
    image.setSource(QStringLiteral("pic.png"));
    QVERIFY(FileSystemFixture::writeFile(image.absoluteSource(), "png"));
    QCOMPARE(image.preview(), image.fileSource().toString());
    QCOMPARE(image.property("preview").toString(), image.fileSource().toString());
    // Its preview path is its own path: the image itself, no run.
    QCOMPARE(image.firstFrame(), QStringLiteral("file:///") + QFileInfo(image.absoluteSource()).absoluteFilePath());
    QCOMPARE(toolRuns(fixture.system), QStringList());

    PlaylistMedia video;
    video.setType(PlaylistMedia::Video);
    video.setSource(QStringLiteral("clip.mp4"));
    QVERIFY(FileSystemFixture::writeFile(video.absoluteSource(), "video"));
    // preview and firstFrame of a video use this same file name, so whichever is asked first
    // determines the picture that both return.
    QString const preview = videosOf(fixture) + video.previewName();
    // Asked first, the first frame decides the shared preview.
    QCOMPARE(video.property("firstFrame").toString(), QStringLiteral("file:///") + preview);
    QCOMPARE(video.preview(), QStringLiteral("file:///") + preview);
    QCOMPARE(toolRuns(fixture.system).size(), 1);
    QVERIFY(toolRuns(fixture.system).constFirst().contains(QStringLiteral("-ss 00:00:00")));
}

void TestPlaylistMedia::previewHelperFilledFromAFile()
{
    FileSystemFixture fixture;
    FakeTool tool(fixture.system, ToolReports);
    PreviewHelper helper;
    // The placeholder name applies only until the first read; after reading a missing file the
    // name is empty instead.
    QCOMPARE(helper.name(), QStringLiteral("no name"));
    QCOMPARE(helper.duration(), QString());
    QString const file = videosOf(fixture) + QStringLiteral("clip.mp4");
    // 5 * 1024 + 3 bytes, so the three extra bytes must not raise the size above 5.
    QVERIFY(FileSystemFixture::writeFile(file, QByteArray(5 * 1024 + 3, 'v')));
    QSignalSpy changed(&helper, &PreviewHelper::videoChanged);

    // Fills all the values in one step and sends videoChanged once for the lot, not once for each
    // property.
    QVERIFY(helper.updatePreviewInfos(file));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(helper.property("name").toString(), QStringLiteral("clip.mp4"));
    QCOMPARE(helper.property("filePath").toString(), QStringLiteral("file://") + QFileInfo(file).absoluteFilePath());
    QCOMPARE(helper.property("width").toInt(), 1920);
    QCOMPARE(helper.property("height").toInt(), 1080);
    QCOMPARE(helper.property("duration").toString(), QStringLiteral("00:00:10.50"));
    QCOMPARE(helper.property("size").toInt(), 5);
    QCOMPARE(helper.generateVideoThumbnail(file), QStringLiteral("file:///") + videosOf(fixture) + "clip.png");

    // A missing file leaves the not-read values.
    QVERIFY(helper.updatePreviewInfos(file + QStringLiteral(".gone")));
    // A failed read is announced like a good one, because the earlier values have been replaced.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(helper.name(), QString());
    QCOMPARE(helper.width(), 0);
    QCOMPARE(helper.size(), 0);
}

// Starts a QCoreApplication, so the tests need no display. QImage, used for the frames, works
// without one.
QTEST_GUILESS_MAIN(TestPlaylistMedia)
#include "tst_playlistmedia.moc"
