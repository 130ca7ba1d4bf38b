/*
 * Tests how FileSystemUtility reports media formats and copies media, page files and backup
 * folders, all inside temporary folders. Table-driven tests pair a function that fills rows with
 * one that fetches them, and each row works on a new FileSystemFixture. A typical test mounts the
 * stick, writes the source files, calls a copy and then compares names and bytes on disk, because
 * the returned flag alone would not show what was written. Several failing cases also look at the
 * log to tell which check refused them. Audio removal runs a shell script in place of ffmpeg, so
 * its arguments and failures can be checked.
 */
#include "FileSystemFixture.h"
#include "LogTestHelpers.h"

#include "Path.h"
#include "filesystemutility/FileSystemUtility.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

enum FakeFfmpeg
{
    // Output is written and the exit code is 0: the one case in which the copy ends up without
    // audio.
    FfmpegWritesOutput,
    // The exit code is 0 but no file appears, so the exit code alone must not count as success.
    FfmpegWritesNothing,
    // A file appears but the exit code is 1, so the file must be dropped and not used.
    FfmpegFailsAfterWriting
};

// A stand-in for "ffmpeg" that writes "video only" to its last argument, writes nothing, or fails.
QString writeFakeFfmpeg(QTemporaryDir const &folder, FakeFfmpeg mode)
{
    QString const name = folder.filePath(QStringLiteral("ffmpeg"));
    // The loop leaves the last argument in "output". For "-i in.mp4 -y out.mp4" that is out.mp4,
    // the place of the output file in the command line checked below.
    QByteArray script("#!/bin/sh\nfor argument; do output=\"$argument\"; done\n");
    // Writing and exit code are chosen separately: only FfmpegWritesNothing skips the printf, and
    // only FfmpegFailsAfterWriting exits with 1.
    if (mode != FfmpegWritesNothing)
        script += "printf 'video only' > \"$output\"\n";
    script += mode == FfmpegFailsAfterWriting ? "exit 1\n" : "exit 0\n";
    FileSystemFixture::writeFile(name, script);
    // Without the execute bit the script could not be started, and each row would look like a
    // failing ffmpeg.
    QFile(name).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return name;
}

} // namespace

// Accepted media formats, the verified copy under every media copy, video names and audio removal,
// folder-tree copies, the web-UI configuration clean-up and the folder copy of backup restores.
class TestMediaCopy : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the rows of a test by name, so a function and its "_data" partner have to be
    // renamed together.
    void formatsPerModel_data();
    void formatsPerModel();
    void filteredFormatsKeepTableOrder();

    void verifiedCopyStaysInItsFolders_data();
    void verifiedCopyStaysInItsFolders();
    void copiesPerPage_data();
    void copiesPerPage();
    void unsupportedMediaType();

    void videoImportRemovesAudio_data();
    void videoImportRemovesAudio();
    void videoWithoutAudioRemoval_data();
    void videoWithoutAudioRemoval();

    void mediaFolderTree();
    void webuiConfigurationLosesConnectivityId();
    void backupFolderCopy();
};

// The patterns are compared in order. Descriptions are counted separately from patterns: Tamber
// has four patterns but three lines, the other two models have three patterns but one line.
void TestMediaCopy::formatsPerModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("videoPatterns");
    QTest::addColumn<int>("descriptionLines");

    QTest::newRow("Tamber") << int(HardwareEnvironment::Tamber) << QStringList { "*.mp4", "*.webm", "*.ogg", "*.ogv" }
                            << 3;
    QTest::newRow("NewFenzo") << int(HardwareEnvironment::NewFenzo) << QStringList { "*.mp4", "*.mov", "*.avi" } << 1;
    QTest::newRow("VeltaMiravel") << int(HardwareEnvironment::VeltaMiravel) << QStringList { "*.mp4", "*.mov", "*.avi" }
                                  << 1;
}

void TestMediaCopy::formatsPerModel()
{
    QFETCH(int, model);
    QFETCH(QStringList, videoPatterns);
    QFETCH(int, descriptionLines);
    FileSystemHost host;
    host.model = HardwareEnvironment::MachineModel(model);
    FileSystemFixture fixture(host);
    FileSystemUtility *utility = fixture.utility();
    QStringList const imagePatterns { "*.jpeg", "*.jpg", "*.png", "*.bmp", "*.gif" };

    // Each list is read through its property name and again through mediaFileFilters(), so the two
    // ways have to agree. A type value outside the known ones gives an empty list.
    QCOMPARE(utility->property("supportedVideoFiles").toStringList(), videoPatterns);
    QCOMPARE(utility->property("supportedImageFiles").toStringList(), imagePatterns);
    QCOMPARE(utility->mediaFileFilters(FileSystemUtility::VideoFile), videoPatterns);
    QCOMPARE(utility->mediaFileFilters(FileSystemUtility::ImageFile), imagePatterns);
    QCOMPARE(utility->mediaFileFilters(FileSystemUtility::MediaFileType(7)), QStringList());

    // The text is a heading plus one line per description: 1 + 3 = 4 parts for Tamber, 1 + 1 = 2
    // for the others. A line break at the end would add an empty part and fail the count.
    QStringList const videoInfo = utility->supportedVideoFormatsInfo().split(QLatin1Char('\n'));
    QCOMPARE(videoInfo.size(), 1 + descriptionLines);
    QCOMPARE(videoInfo.at(0), QStringLiteral("Supported video formats (all 25 FPS): "));
    QCOMPARE(videoInfo.at(1), QStringLiteral("MPEG 4 files with H264 video codec and AAC audio codec"));
    // Index 3 exists only in the four-part text; with two parts at(3) would be out of range.
    if (descriptionLines == 3)
        QCOMPARE(videoInfo.at(3), QStringLiteral("Ogg files with Theora video codec and Vorbis audio codec"));
    QCOMPARE(utility->supportedImageFormatsInfo(),
        QStringLiteral("Supported images formats: \n *.jpeg *.jpg *.png *.bmp *.gif "));
}

// The codes go in as Avi, Mp4 and the formats come back as Mp4, Avi, so the argument only filters
// and does not set the order. An empty filter selects nothing rather than everything.
void TestMediaCopy::filteredFormatsKeepTableOrder()
{
    QList<FileSystemUtility::MediaFormat const *> const formats
        = FileSystemUtility::filteredVideoFormats({ FileSystemUtility::AviFormat, FileSystemUtility::Mp4Format });
    QCOMPARE(formats.size(), 2);
    QCOMPARE(formats.at(0)->code, FileSystemUtility::Mp4Format);
    QCOMPARE(formats.at(1)->code, FileSystemUtility::AviFormat);
    QVERIFY(FileSystemUtility::filteredVideoFormats({}).isEmpty());
}

// An import goes from the stick to the images folder, an export the other way. Each failing row
// breaks a single condition, so no other check can hide a missing one.
void TestMediaCopy::verifiedCopyStaysInItsFolders_data()
{
    QTest::addColumn<bool>("stickKnown");
    QTest::addColumn<bool>("isImport");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("copied");

    // <stick>, <images> and <outside> stand for the folders of the fixture.
    QTest::newRow("import") << true << true << "<stick>/a.png"
                            << "<images>a.png" << true;
    QTest::newRow("import replaces an existing file") << true << true << "<stick>/a.png"
                                                      << "<images>old.png" << true;
    QTest::newRow("export") << true << false << "<images>old.png"
                            << "<stick>/b.png" << true;
    QTest::newRow("import from outside the stick") << true << true << "<outside>/a.png"
                                                   << "<images>c.png" << false;
    // This path starts with the images folder but leaves it through "..", so comparing the
    // beginning of the text is not enough to accept it.
    QTest::newRow("import out of the images folder") << true << true << "<stick>/a.png"
                                                     << "<images>../a.png" << false;
    QTest::newRow("export to outside the stick") << true << false << "<images>old.png"
                                                 << "<outside>/b.png" << false;
    QTest::newRow("no stick known") << false << true << "<stick>/a.png"
                                    << "<images>d.png" << false;
}

void TestMediaCopy::verifiedCopyStaysInItsFolders()
{
    QFETCH(bool, stickKnown);
    QFETCH(bool, isImport);
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(bool, copied);
    FileSystemFixture fixture;
    QTemporaryDir outside;
    if (stickKnown)
        fixture.mountStick();
    // The rows put no slash after <images> because images() already ends with one, while the other
    // two folders need it. With images() as "/m/images/", "<images>../a.png" becomes
    // "/m/images/../a.png".
    auto const place = [&](QString text) {
        return text.replace(QStringLiteral("<stick>"), fixture.stick())
            .replace(QStringLiteral("<images>"), fixture.images())
            .replace(QStringLiteral("<outside>"), outside.path());
    };
    source = place(source);
    destination = place(destination);
    // All three sources are written in every row, even when the stick is not mounted, so a refusal
    // cannot come from a missing source file.
    QVERIFY(FileSystemFixture::writeFile(fixture.stick() + QStringLiteral("/a.png"), "stick image"));
    QVERIFY(FileSystemFixture::writeFile(outside.filePath(QStringLiteral("a.png")), "outside image"));
    QVERIFY(FileSystemFixture::writeFile(fixture.images() + QStringLiteral("old.png"), "machine image"));
    // Both files are read before the copy, since a successful one overwrites the destination. In
    // the replacing row "before" is "machine image" and "expected" is "stick image".
    QByteArray const before = FileSystemFixture::readFile(destination);
    QByteArray const expected = FileSystemFixture::readFile(source);

    QCOMPARE(fixture.utility()->mediaFileCopy(source, destination, isImport, FileSystemUtility::ImageFile), copied);
    // A refused copy must also leave the destination as it was.
    QCOMPARE(FileSystemFixture::readFile(destination), copied ? expected : before);
}

void TestMediaCopy::copiesPerPage_data()
{
    QTest::addColumn<QString>("operation");

    QTest::newRow("translation") << "translationCopy";
    QTest::newRow("touch simulator") << "simulatorScriptsCopy";
    QTest::newRow("web-UI configuration") << "copyWebuiCustomConfigFile";
}

void TestMediaCopy::copiesPerPage()
{
    QFETCH(QString, operation);
    FileSystemFixture fixture;
    // The last branch takes every name not matched before it, so a new row needs its own branch or
    // it is tested against the web-UI folder.
    QString const machineFolder = operation == QLatin1String("translationCopy") ? path->translationsPath()
        : operation == QLatin1String("simulatorScriptsCopy")                    ? path->simulatorScriptsPath()
                                                                                : path->webuiCustomConfigPath();
    fixture.mountStick();
    QVERIFY(QDir().mkpath(machineFolder));
    QString const onStick = fixture.stick() + QStringLiteral("/file.json");
    QString const inMachine = machineFolder + QStringLiteral("file.json");
    // There is no connectivityId in this JSON, so the web-UI copy has to keep the bytes too.
    QVERIFY(FileSystemFixture::writeFile(onStick, "{\"a\": 1}"));
    // Calling by name lets one test body serve all three operations. A name that does not resolve
    // leaves result at false and looks like a refused copy, so the two successful copies come
    // first and prove the call works before the refusal is tested.
    auto const copy = [&](QString const &source, QString const &destination, bool isImport) {
        bool result = false;
        QMetaObject::invokeMethod(fixture.utility(), operation.toLatin1().constData(), Qt::DirectConnection,
            Q_RETURN_ARG(bool, result), Q_ARG(QString, source), Q_ARG(QString, destination), Q_ARG(bool, isImport));
        return result;
    };

    QVERIFY(copy(onStick, inMachine, true));
    QCOMPARE(FileSystemFixture::readFile(inMachine), QByteArray("{\"a\": 1}"));
    QVERIFY(copy(inMachine, fixture.stick() + QStringLiteral("/back.json"), false));
    QVERIFY(QFileInfo::exists(fixture.stick() + QStringLiteral("/back.json")));
    // The images folder is not the page's folder.
    QVERIFY(!copy(onStick, fixture.images() + QStringLiteral("file.json"), true));
    QVERIFY(!QFileInfo::exists(fixture.images() + QStringLiteral("file.json")));
}

void TestMediaCopy::unsupportedMediaType()
{
    FileSystemFixture fixture;
    fixture.mountStick();
    // No source file is written here, so a false result alone would not tell the reason. The
    // assertion count and the log line show that the type was refused.
    LogLineCatcher catcher;
    QVERIFY(!fixture.utility()->mediaFileCopy(fixture.stick() + QStringLiteral("/a"),
        fixture.images() + QStringLiteral("a"), true, FileSystemUtility::MediaFileType(5)));
    QCOMPARE(fixture.assertions(), 1);
    QVERIFY(caughtMessages(catcher, LogLevel::Error)
                .join(QString())
                .contains(QLatin1String("Not supported media file type: ")));
}

void TestMediaCopy::videoImportRemovesAudio_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("sourceName");
    QTest::addColumn<QString>("destinationName");
    QTest::addColumn<QString>("temporaryName");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("audio removed, blanks normalised") << int(FfmpegWritesOutput) << "my clip.mp4"
                                                      << "in folder/my clip.mp4"
                                                      << "in folder/my_cliptmp.mp4" << true << QByteArray("video only");
    QTest::newRow("name without a dot") << int(FfmpegWritesOutput) << "clip"
                                        << "clip"
                                        << "cliptmp" << true << QByteArray("video only");
    // The result is false although a copy exists: the import reports the failed audio removal but
    // keeps the video.
    QTest::newRow("no output: the copy keeps its audio") << int(FfmpegWritesNothing) << "clip.mov"
                                                         << "clip.mov"
                                                         << "cliptmp.mov" << false << QByteArray("with audio");
    QTest::newRow("failure: the copy keeps its audio") << int(FfmpegFailsAfterWriting) << "clip.avi"
                                                       << "clip.avi"
                                                       << "cliptmp.avi" << false << QByteArray("with audio");
}

void TestMediaCopy::videoImportRemovesAudio()
{
    QFETCH(int, mode);
    QFETCH(QString, sourceName);
    QFETCH(QString, destinationName);
    QFETCH(QString, temporaryName);
    QFETCH(bool, succeeded);
    QFETCH(QByteArray, content);
    FileSystemFixture fixture;
    QTemporaryDir programs;
    // The script lives in "programs", which deletes its folder when it is destroyed, so that
    // object has to outlive the copy.
    fixture.system.setRealProgram(QStringLiteral("ffmpeg"), writeFakeFfmpeg(programs, FakeFfmpeg(mode)));
    fixture.mountStick();
    QString const source = fixture.stick() + QLatin1Char('/') + sourceName;
    QVERIFY(FileSystemFixture::writeFile(source, "with audio"));
    // cleanPath() drops the slash at the end, so the paths joined below match the recorded
    // arguments character for character.
    QString const videos = QDir::cleanPath(fixture.videos());
    QVERIFY(QDir().mkpath(videos + QStringLiteral("/in folder")));
    QString const destination = videos + QLatin1Char('/') + destinationName;
    // Blanks are replaced in the file name only: "in folder/my clip.mp4" becomes "in
    // folder/my_clip.mp4". A replacement over the whole path would point to a folder that does not
    // exist.
    QString const normalised = QFileInfo(destination).path() + QLatin1Char('/')
        + QFileInfo(destination).fileName().replace(QLatin1Char(' '), QLatin1Char('_'));
    // Calls made during the setup are dropped, so the count of 1 below is ffmpeg alone.
    fixture.system.clearCalls();

    QCOMPARE(fixture.utility()->mediaFileCopy(source, destination, true, FileSystemUtility::VideoFile), succeeded);

    QCOMPARE(fixture.system.calls().size(), 1);
    // ffmpeg works on the copy in the machine and not on the stick, and writes to a second name
    // because it cannot edit a file in place. "-c:v copy" keeps the video stream, "-an" drops the
    // audio and "-y" overwrites without asking.
    QCOMPARE(fixture.system.calls().constFirst().arguments,
        QStringList({ "-i", normalised, "-c:v", "copy", "-an", "-y", videos + QLatin1Char('/') + temporaryName }));
    QCOMPARE(FileSystemFixture::readFile(normalised), content);
    QVERIFY(!QFileInfo::exists(videos + QLatin1Char('/') + temporaryName));
    if (normalised != destination)
        QVERIFY(!QFileInfo::exists(destination));
    // filesBelow() gives names relative to the folder, so a "tmp" in the path of the folder itself
    // does not match.
    QCOMPARE(FileSystemFixture::filesBelow(videos).filter(QStringLiteral("tmp")), QStringList());
}

// Either condition is enough to keep the audio: the Tamber model on an import, or an export on
// another model.
void TestMediaCopy::videoWithoutAudioRemoval_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("isImport");

    QTest::newRow("Tamber import") << int(HardwareEnvironment::Tamber) << true;
    QTest::newRow("export") << int(HardwareEnvironment::NewFenzo) << false;
}

void TestMediaCopy::videoWithoutAudioRemoval()
{
    QFETCH(int, model);
    QFETCH(bool, isImport);
    FileSystemHost host;
    host.model = HardwareEnvironment::MachineModel(model);
    FileSystemFixture fixture(host);
    fixture.mountStick();
    QString const onStick = fixture.stick() + QStringLiteral("/my clip.mp4");
    QString const inMachine = fixture.videos() + QStringLiteral("my_clip.mp4");
    QVERIFY(FileSystemFixture::writeFile(isImport ? onStick : inMachine, "with audio"));
    fixture.system.clearCalls();

    // Blanks are replaced without audio removal too: the export asks for "out clip.mp4" and the
    // file is found as "out_clip.mp4".
    QVERIFY(fixture.utility()->mediaFileCopy(isImport ? onStick : inMachine,
        isImport ? inMachine : fixture.stick() + QStringLiteral("/out clip.mp4"), isImport,
        FileSystemUtility::VideoFile));
    QCOMPARE(fixture.system.calls().size(), 0);
    QCOMPARE(FileSystemFixture::readFile(isImport ? inMachine : fixture.stick() + QStringLiteral("/out_clip.mp4")),
        QByteArray("with audio"));
}

void TestMediaCopy::mediaFolderTree()
{
    FileSystemFixture fixture;
    fixture.mountStick();
    QString const tree = fixture.stick() + QStringLiteral("/pictures");
    // Each file holds its own relative name, so the content shows later whether it landed in the
    // right place. The last three must stay behind: a text file, a hidden image and a video.
    for (char const *name :
        { "a.png", "sub/b.jpg", "sub/deeper/c.gif", "sub/notes.txt", ".hidden.png", "sub/clip.mp4" })
        QVERIFY(FileSystemFixture::writeFile(tree + QLatin1Char('/') + QLatin1String(name), name));

    QString const destination = fixture.images() + QStringLiteral("imported");
    QVERIFY(fixture.utility()->copyMediaDirectory(
        tree, QStringLiteral("file://") + destination, true, FileSystemUtility::ImageFile));
    QCOMPARE(FileSystemFixture::filesBelow(destination), QStringList({ "a.png", "sub/b.jpg", "sub/deeper/c.gif" }));
    QCOMPARE(
        FileSystemFixture::readFile(destination + QStringLiteral("/sub/deeper/c.gif")), QByteArray("sub/deeper/c.gif"));

    LogLineCatcher catcher;
    QVERIFY(!fixture.utility()->copyMediaDirectory(
        tree + QStringLiteral("/missing"), destination, true, FileSystemUtility::ImageFile));
    QVERIFY(caughtMessages(catcher, LogLevel::Error).join(QString()).contains(QLatin1String("No source directory: ")));
    // A destination outside the images folder stops at the first file.
    QTemporaryDir outside;
    QVERIFY(!fixture.utility()->copyMediaDirectory(tree, outside.path(), true, FileSystemUtility::ImageFile));
    QVERIFY(caughtMessages(catcher, LogLevel::Error).join(QString()).contains(QLatin1String("Failed to copy ")));
    QCOMPARE(FileSystemFixture::filesBelow(outside.path()), QStringList());
}

void TestMediaCopy::webuiConfigurationLosesConnectivityId()
{
    FileSystemFixture fixture;
    fixture.mountStick();
    QString const folder = path->webuiCustomConfigPath();
    QVERIFY(QDir().mkpath(folder));
    // The uneven blanks would be lost if the file were parsed and written again, so equal bytes
    // show that a file without the id is left alone.
    QByteArray const plain("{\"theme\":\"dark\",   \"size\": 3}");
    QByteArray const withId("{\"connectivityId\":\"abc-123\",\"theme\":\"dark\"}");
    QVERIFY(FileSystemFixture::writeFile(fixture.stick() + QStringLiteral("/plain.json"), plain));
    QVERIFY(FileSystemFixture::writeFile(fixture.stick() + QStringLiteral("/withId.json"), withId));
    // The word appears but the text is not JSON, so finding the word must not be enough to change
    // the file.
    QVERIFY(FileSystemFixture::writeFile(fixture.stick() + QStringLiteral("/notJson.json"), "connectivityId"));

    QVERIFY(fixture.utility()->copyWebuiCustomConfigFile(
        fixture.stick() + QStringLiteral("/plain.json"), folder + QStringLiteral("plain.json"), true));
    QCOMPARE(FileSystemFixture::readFile(folder + QStringLiteral("plain.json")), plain);

    QVERIFY(fixture.utility()->copyWebuiCustomConfigFile(
        fixture.stick() + QStringLiteral("/withId.json"), folder + QStringLiteral("withId.json"), true));
    QByteArray const cleaned = FileSystemFixture::readFile(folder + QStringLiteral("withId.json"));
    // Removing the id writes the document anew, so the one-line layout is not kept and the
    // expected bytes come from Qt's indented form.
    QCOMPARE(cleaned, QJsonDocument(QJsonObject { { "theme", "dark" } }).toJson(QJsonDocument::Indented));

    QVERIFY(fixture.utility()->copyWebuiCustomConfigFile(
        fixture.stick() + QStringLiteral("/notJson.json"), folder + QStringLiteral("notJson.json"), true));
    QCOMPARE(FileSystemFixture::readFile(folder + QStringLiteral("notJson.json")), QByteArray("connectivityId"));

    LogLineCatcher catcher;
    QVERIFY(!FileSystemUtility::removeConnectivityIdFromJson(folder + QStringLiteral("missing.json")));
    QVERIFY(caughtMessages(catcher, LogLevel::Error)
                .join(QString())
                .contains(QLatin1String("Can't open file in read only ")));
}

void TestMediaCopy::backupFolderCopy()
{
    QTemporaryDir work;
    QString const source = work.filePath(QStringLiteral("backup"));
    for (char const *name : { "a.db", "b.ini", "sub/c.db", "sub/deeper/d.db", ".hidden" })
        QVERIFY(FileSystemFixture::writeFile(source + QLatin1Char('/') + QLatin1String(name), name));
    // "flat/" does not exist yet and has to be made by the copy, while "deep/" gets an older a.db
    // that has to be replaced.
    QString const flat = work.filePath(QStringLiteral("flat/"));
    QString const deep = work.filePath(QStringLiteral("deep/"));
    QVERIFY(FileSystemFixture::writeFile(deep + QStringLiteral("a.db"), "older"));

    // The last argument includes subfolders: false brings a.db and b.ini, true also the two files
    // below "sub". The hidden file is left out both times.
    QVERIFY(FileSystemUtility::copyFilesInFolder(source, flat, false));
    QCOMPARE(FileSystemFixture::filesBelow(flat), QStringList({ "a.db", "b.ini" }));
    QVERIFY(FileSystemUtility::copyFilesInFolder(source, deep, true));
    QCOMPARE(FileSystemFixture::filesBelow(deep), QStringList({ "a.db", "b.ini", "sub/c.db", "sub/deeper/d.db" }));
    QCOMPARE(FileSystemFixture::readFile(deep + QStringLiteral("a.db")), QByteArray("a.db"));

    // A target that cannot be written: both error lines, false.
    QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("blocked/b.ini/x"))));
    LogLineCatcher catcher;
    QVERIFY(!FileSystemUtility::copyFilesInFolder(source, work.filePath(QStringLiteral("blocked/")), false));
    QString const errors = caughtMessages(catcher, LogLevel::Error).join(QLatin1Char('\n'));
    QVERIFY(errors.contains(QLatin1String("Failed to copy file : ")));
    QVERIFY(errors.contains(QLatin1String("   ERROR : ")));
}

// The generated main() uses QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestMediaCopy)
#include "tst_mediacopy.moc"
