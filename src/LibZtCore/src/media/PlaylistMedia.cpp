/*
 * Describes one image or video of a playlist and gets its duration, size and preview picture by
 * running ffmpeg. The stored source is relative to the media folder of its type; validity and
 * reading the duration depend on the file lying inside that folder. Tool runs go through
 * toolInvocation and runTool and share one time limit. They block the caller, and their failures
 * are logged and answered with partial information or a placeholder picture instead of an error.
 */
#include "media/PlaylistMedia.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "WindowsTools.h"
#include "coreenvironment/CoreEnvironment.h"
#include "filesystemutility/FileSystemUtility.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <atomic>

// Used both for the text given to setShowingTime and for the duration ffmpeg prints, so a change
// affects both.
QString const PlaylistMedia::ShowingTimeFormat = QStringLiteral("hh:mm:ss.z");
QString const PlaylistMedia::MissingVideoPicture = QStringLiteral("qrc:/popup_BloackingFailure.png");
QString const PlaylistMedia::NoFramePicture = QStringLiteral("qrc:/Zt/ServiceMenu/images/icon_image_not_found.png");

namespace playlistmedia {

// Atomic, so one thread can change the limit while another prepares a run.
std::atomic<int> s_toolTimeLimitMs { 10 * 1000 };

QString const c_tool = QStringLiteral("ffmpeg");

// Falls back to the hardware environment's own answer while there is no core environment.
HardwareEnvironment::OperatingSystem operatingSystem()
{
    return gCoreEnv ? gCoreEnv->operatingSystem() : HardwareEnvironment::getOperatingSystemVariable();
}

// For log messages only: arguments with blanks are not quoted, so the text is not a command to
// run.
QString commandText(WindowsTools::Invocation const &invocation)
{
    return (QStringList { invocation.program } + invocation.arguments).join(QLatin1Char(' '));
}

WindowsTools::Outcome runTool(WindowsTools::Invocation const &invocation) { return WindowsTools::execute(invocation); }

// The time limit is read for each run, so a change applies to the next one. Standard error is
// captured when asked for, because ffmpeg writes its report on a file there.
WindowsTools::Invocation toolInvocation(QStringList const &arguments, bool readError)
{
    WindowsTools::Invocation invocation;
    invocation.program = c_tool;
    invocation.arguments = arguments;
    invocation.captureError = readError;
    invocation.timeoutMs = PlaylistMedia::toolTimeLimit();
    return invocation;
}

// A run killed at its time limit counts as crashed.
bool crashed(WindowsTools::Outcome const &outcome) { return outcome.started && (outcome.crashed || outcome.timedOut); }

// The folders beside whose videos a preview may be written: the media folders and the stick's folder.
QStringList frameFolders()
{
    QStringList folders { Path::instance()->videosFolderPath(), Path::instance()->imagesFolderPath() };
    if (gCoreEnv && gCoreEnv->fileSystemUtility())
        folders.append(gCoreEnv->fileSystemUtility()->folderPath(FileSystemUtility::USBFolder));
    return folders;
}

bool frameAllowed(QString const &video, QString const &preview)
{
    // Writing to a link would change the file it points to, so such a preview is refused.
    if (QFileInfo(preview).isSymLink())
        return false;
    // The preview may not exist yet, so its folder is checked in its place. Video and preview have
    // to lie in the same one of the allowed folders.
    QString const previewFolder = QFileInfo(preview).absolutePath();
    for (QString const &folder : frameFolders()) {
        if (FileSystemUtility::isInFolder(video, folder) && FileSystemUtility::isInFolder(previewFolder, folder))
            return true;
    }
    return false;
}

// Width and height of the first usable "WxH" piece of a stream line; both 0 when none.
void readResolution(QString const &line, int &width, int &height)
{
    // The piece " 1920x1080 [SAR 1:1 DAR 16:9]" loses its first blank, is cut at the next one and
    // splits into 1920 and 1080. Pieces without two numbers around the x give 0 and the search
    // goes on.
    for (QString piece : line.split(QLatin1Char(','))) {
        width = 0;
        height = 0;
        // Drops the blank after the comma; with it in place, the cut at the first blank would
        // leave nothing.
        piece.remove(0, 1);
        int const blank = piece.indexOf(QLatin1Char(' '));
        if (blank >= 0)
            piece.truncate(blank);
        if (piece.contains(QLatin1Char('x'))) {
            QStringList const sides = piece.split(QLatin1Char('x'));
            width = sides.value(0, QStringLiteral("0")).toInt();
            height = sides.value(1, QStringLiteral("0")).toInt();
        }
        if (width != 0 && height != 0)
            return;
    }
}

} // namespace playlistmedia

PlaylistMedia::PlaylistMedia(QObject *parent)
    : QObject(parent)
{
}

// Without the id the copy counts as not stored, with -1. The played count, the error flag and the
// uuid are not taken over.
PlaylistMedia::PlaylistMedia(PlaylistMedia const &other, bool withId, QObject *parent)
    : QObject(parent)
    , m_source(other.m_source)
    , m_showingTime(other.m_showingTime)
    , m_type(other.m_type)
    , m_dbId(withId ? other.m_dbId : -1)
{
}

int PlaylistMedia::toolTimeLimit() { return playlistmedia::s_toolTimeLimitMs; }

void PlaylistMedia::setToolTimeLimit(int milliseconds) { playlistmedia::s_toolTimeLimitMs = milliseconds; }

// A type other than Video leads to the images folder.
QString PlaylistMedia::mediaFolder(Type type)
{
    return type == Video ? Path::instance()->videosFolderPath() : Path::instance()->imagesFolderPath();
}

// Joined without a separator, so the folder path or the source has to bring the slash.
QString PlaylistMedia::absoluteSource() const { return mediaFolder(m_type) + m_source; }

QUrl PlaylistMedia::fileSource() const { return QUrl::fromLocalFile(absoluteSource()); }

QString PlaylistMedia::name() const { return QFileInfo(absoluteSource()).fileName(); }

// baseName stops at the first dot, so "clip.final.mp4" gives "clip.png". generateVideoFrameAt
// builds the same name, and the two have to agree.
QString PlaylistMedia::previewName() const { return QFileInfo(absoluteSource()).baseName() + QStringLiteral(".png"); }

QString PlaylistMedia::readableTime() const { return m_showingTime.toString(QStringLiteral("mm:ss")); }

int PlaylistMedia::timeInSec() const
{
    // No valid time gives a negative number, so -61 cannot be mistaken for a duration. A valid
    // 00:01:05.25 gives 65, without the fraction.
    if (!m_showingTime.isValid())
        return -61;
    return m_showingTime.hour() * 3600 + m_showingTime.minute() * 60 + m_showingTime.second();
}

// Every medium is a regular file of its media folder; a stored source may come from an imported group.
bool PlaylistMedia::isValid() const { return !m_error && liesInMediaFolder() && QFileInfo(absoluteSource()).isFile(); }

bool PlaylistMedia::liesInMediaFolder() const
{
    // An empty source would name the media folder itself.
    if (m_source.isEmpty())
        return false;
    QString const folder = mediaFolder(m_type);
    QString const file = QDir::cleanPath(QFileInfo(absoluteSource()).absoluteFilePath());
    // cleanPath resolves "..", so a source such as "../a.mp4" no longer starts with the folder.
    // The slash at the end keeps a neighbour folder like "videos2" from passing as "videos".
    QString const base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/');
    return file.size() > base.size() && file.startsWith(base)
        && FileSystemUtility::isInFolder(absoluteSource(), folder);
}

bool PlaylistMedia::isEqual(PlaylistMedia const *other) const
{
    // The row id counts too, so a copy made without the id differs from its stored original.
    return other && m_source == other->m_source && m_type == other->m_type && m_showingTime == other->m_showingTime
        && m_dbId == other->m_dbId;
}

// An image is its own preview. For a video without a preview yet, this call runs the tool and
// waits for it.
QString PlaylistMedia::preview() const
{
    if (m_type == Image)
        return fileSource().toString();
    return generateVideoThumbnail(absoluteSource());
}

QString PlaylistMedia::firstFrame() const { return generateVideoFirstFrame(absoluteSource()); }

void PlaylistMedia::setSource(QString const &source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged(m_source);
    // Validity depends on the source, so its readers have to ask again.
    emit isValidChanged();
}

void PlaylistMedia::setShowingTime(QTime const &time)
{
    if (m_showingTime == time)
        return;
    m_showingTime = time;
    emit showingTimeChanged(m_showingTime);
}

// Text that does not parse is replaced by the duration read from the file. Source and type
// therefore have to be set before the time.
void PlaylistMedia::setShowingTime(QString const &text)
{
    QTime const parsed = QTime::fromString(text, ShowingTimeFormat);
    // A file outside the media folder is not read.
    setShowingTime(parsed.isValid() || !liesInMediaFolder() ? parsed : readMediaInformation(absoluteSource()).duration);
}

// 90 gives 00:01:30. QTime wraps at midnight, so 86400 gives 00:00:00.
void PlaylistMedia::setTimeInSec(int seconds) { setShowingTime(QTime(0, 0).addSecs(seconds)); }

void PlaylistMedia::setType(Type type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged(m_type);
}

void PlaylistMedia::setPlayedCount(int count)
{
    if (m_playedCount == count)
        return;
    m_playedCount = count;
    emit playedCountChanged(m_playedCount);
}

void PlaylistMedia::incrementPlayedCount()
{
    ++m_playedCount;
    emit playedCountChanged(m_playedCount);
}

// While the flag is set, isValid answers false whatever the state of the file.
void PlaylistMedia::setError(bool error)
{
    if (m_error == error)
        return;
    m_error = error;
    emit isValidChanged();
}

void PlaylistMedia::setDbId(int id)
{
    if (m_dbId == id)
        return;
    m_dbId = id;
    emit dbIdChanged(m_dbId);
}

void PlaylistMedia::setUuid(std::optional<QString> const &uuid) { m_uuid = uuid; }

// Fills the result step by step and returns what it has when a step fails: a missing file gives an
// empty result, a failed run only name, size and URL.
PlaylistMedia::MediaInformation PlaylistMedia::readMediaInformation(QString const &path)
{
    MediaInformation information;
    QFileInfo const file(path);
    if (!file.exists()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "File" << path << "doesn't exists";
        return information;
    }
    information.fileName = file.fileName();
    // Whole kilobytes, rounded down: a file of 1500 bytes counts as 1, one below 1024 bytes as 0.
    information.sizeKb = int(file.size() / 1024);
    QString const absolute = file.absoluteFilePath();
    // A path like "/a.mp4" brings the third slash itself; one like "C:/a.mp4" needs it added.
    information.fileUrl
        = (absolute.startsWith(QLatin1Char('/')) ? QStringLiteral("file://") : QStringLiteral("file:///")) + absolute;

    // On other systems the tool is not run, so duration and resolution keep their defaults.
    if (playlistmedia::operatingSystem() != HardwareEnvironment::Linux)
        return information;

    // Given an input and no output, ffmpeg prints its report and ends with an error code. For this
    // reason only a crash or a timeout counts as failure below.
    WindowsTools::Invocation const invocation = playlistmedia::toolInvocation({ QStringLiteral("-i"), absolute }, true);
    WindowsTools::Outcome const outcome = playlistmedia::runTool(invocation);
    if (playlistmedia::crashed(outcome)) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "Command failed: " << playlistmedia::commandText(invocation);
        return information;
    }
    QString const report = QString::fromLocal8Bit(outcome.standardError);
    if (report.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Command" << playlistmedia::commandText(invocation) << "returned an empty string";
        return information;
    }

    QStringList const words = report.split(QLatin1Char(' '));
    int const durationAt = words.indexOf(QStringLiteral("Duration:"));
    if (durationAt >= 0) {
        // In "Duration: 00:01:05.25, start:" the value is the next word, and its comma has to go
        // before parsing. If nothing follows, value gives an empty text and the duration is
        // invalid.
        information.durationText = words.value(durationAt + 1).remove(QLatin1Char(','));
        information.duration = QTime::fromString(information.durationText, ShowingTimeFormat);
    }

    for (QString const &line : report.split(QLatin1Char('\n'))) {
        // Each matching line overwrites the size, so with several video streams the last one
        // counts.
        if (line.contains(QLatin1String("Video:")))
            playlistmedia::readResolution(line, information.width, information.height);
    }
    return information;
}

QString PlaylistMedia::generateVideoFrameAt(QString const &path, QTime const &time)
{
    QString video = path;
    // Accepts a file URL as well as a plain path; the file checks below need the path.
    if (video.startsWith(QLatin1String("file://")))
        video = QUrl(video).toLocalFile();
    if (playlistmedia::operatingSystem() == HardwareEnvironment::Windows)
        video.replace(QLatin1Char('\\'), QLatin1Char('/'));

    QFileInfo const videoFile(video);
    QString const preview = videoFile.absolutePath() + QLatin1Char('/') + videoFile.baseName() + QStringLiteral(".png");
    if (!videoFile.exists())
        return MissingVideoPicture;
    // The tool writes beside the video: only beside one of the media folders or of the stick.
    if (!playlistmedia::frameAllowed(video, preview)) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "Preview refused for video" << path << "outside the media folders";
        return NoFramePicture;
    }

    // A preview already there is reused without running the tool.
    if (!QFileInfo::exists(preview)) {
        // ffmpeg applies options to the file named after them, so the time and the limit of one
        // frame have to stand between the input and the preview.
        WindowsTools::Invocation const invocation = playlistmedia::toolInvocation(
            { QStringLiteral("-i"), videoFile.canonicalFilePath(), QStringLiteral("-ss"),
                time.toString(QStringLiteral("hh:mm:ss")), QStringLiteral("-vframes"), QStringLiteral("1"), preview },
            false);
        WindowsTools::Outcome const outcome = playlistmedia::runTool(invocation);
        if (playlistmedia::crashed(outcome)) {
            LogFormatter(LogLevel::Error).log(Log::Global)
                << Q_FUNC_INFO << "Failed to create preview for video" << path << "with command"
                << playlistmedia::commandText(invocation);
            return NoFramePicture;
        }
        // A run can end normally without a picture, for example when the video is shorter than the
        // time asked for, so the file itself is the proof.
        if (!QFileInfo::exists(preview)) {
            LogFormatter(LogLevel::Error).log(Log::Global)
                << Q_FUNC_INFO << "Preview file not created(?) for video" << path << "with command"
                << playlistmedia::commandText(invocation);
            return NoFramePicture;
        }
    }
    return QStringLiteral("file:///") + preview;
}

QString PlaylistMedia::generateVideoThumbnail(QString const &path)
{
    return generateVideoFrameAt(path, QTime(0, 0, 1));
}

QString PlaylistMedia::generateVideoFirstFrame(QString const &path)
{
    return generateVideoFrameAt(path, QTime(0, 0, 0));
}
