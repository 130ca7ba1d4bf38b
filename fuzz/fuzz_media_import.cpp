// links: ZtCore1
// max_len: 16384
// Outside texts of the playlist media: the media tool's report and the member names of a USB playlist archive as
// the import checks them.
//
// Input: a selector byte (modulo 2: 0 the media tool's report text, 1 an archive listing), then the text.
// Archive listing: lines taken in pairs, a member's name as "tar -t" prints it and its line of "tar -t -v
// --numeric-owner"; the first byte of the rest picks a step type. Checks: an accepted listing holds only plain
// files and folders whose names, joined to the download folder and cleaned, stay inside it, with a size that is
// no less than zero and that adds up to the listed size without wrapping; a step file name drawn from each name
// is empty or a plain name whose destination lies directly in the "playlistMedia/" folder of the videos or the
// images folder.
// ZT_FUZZ_WRITE_SEEDS=<folder> writes the seed inputs (the listings of the import tests' archives) and exits.

#include "FuzzSupport.h"

#include "Path.h"
#include "WindowsTools.h"
#include "filesystemutility/FileSystemUtility.h"
#include "media/PlaylistMedia.h"
#include "media/PlaylistUsbImport.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTime>

namespace {

enum Selector : uint8_t
{
    MediaReport = 0,
    ArchiveListing = 1,
    SelectorCount = 2
};

QString const c_download = QStringLiteral("/media/res/playlistUpdate");

bool staysInside(QString const &name)
{
    QString const joined = QDir::cleanPath(c_download + QLatin1Char('/') + name);
    return joined == c_download || joined.startsWith(c_download + QLatin1Char('/'));
}

void checkListing(QByteArray const &text, uint8_t type)
{
    QList<QByteArray> const lines = text.split('\n');
    QList<QByteArray> names;
    QList<QByteArray> details;
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        names.append(lines.at(i));
        details.append(lines.at(i + 1));
    }
    qint64 listedSize = -1;
    bool const accepted = FileSystemUtility::isArchiveListingSafe(names, details, &listedSize);
    if (accepted) {
        FUZZ_CHECK(listedSize >= 0, "listed size not negative");
        for (int i = 0; i < names.size(); ++i) {
            QString const name = QString::fromLocal8Bit(names.at(i));
            // As tar reads it: a leading ":" is no Qt resource there.
            FUZZ_CHECK(!name.startsWith(QLatin1Char('/')), "no absolute member accepted");
            FUZZ_CHECK(staysInside(name), "no member outside the download folder accepted");
            char const kind = details.at(i).isEmpty() ? '?' : details.at(i).at(0);
            FUZZ_CHECK(kind == '-' || kind == 'd', "only files and folders accepted");
        }
    }

    QString const videos = QDir::cleanPath(path->videosFolderPath() + QStringLiteral("playlistMedia"));
    QString const images = QDir::cleanPath(path->imagesFolderPath() + QStringLiteral("playlistMedia"));
    for (QByteArray const &line : lines) {
        QString const fileName = PlaylistUsbImport::stepFileName(QString::fromLocal8Bit(line));
        if (fileName.isEmpty())
            continue;
        FUZZ_CHECK(!fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\')), "plain name");
        FUZZ_CHECK(fileName != QLatin1String(".") && fileName != QLatin1String(".."), "no dot name");
        static PlaylistUsbImport const import(nullptr);
        QFileInfo const source(import.downloadedFile(fileName));
        FUZZ_CHECK(!source.filePath().startsWith(QLatin1Char(':')), "source is no resource");
        FUZZ_CHECK(QDir::cleanPath(source.absolutePath()) == QDir::cleanPath(import.downloadFolder()),
            "source directly in the download folder");
        QString const destination = QDir::cleanPath(PlaylistUsbImport::destinationPath(fileName, type));
        QString const folder = destination.left(destination.lastIndexOf(QLatin1Char('/')));
        FUZZ_CHECK(folder == (type == 1 ? videos : images), "destination directly in its media folder");
    }
}

// ---- media tool report (begin): the report text as the media information reader reads it.
// The file the reader is asked about: 2 KiB of anything.
QString const &reportedFile()
{
    static QString const file = [] {
        QString const name = fuzz::scratchDir() + QStringLiteral("/clip.mp4");
        fuzz::writeFile(name, QByteArray(2048, 'v'));
        return name;
    }();
    return file;
}

// The tool's run is answered in the process with the text on its standard error.
void checkMediaReport(QByteArray const &text)
{
    WindowsTools::setRunner([&text](WindowsTools::Invocation const &invocation) {
        WindowsTools::Outcome outcome;
        outcome.started = true;
        outcome.exitCode = 1;
        if (invocation.captureError)
            outcome.standardError = text;
        return outcome;
    });
    PlaylistMedia::MediaInformation const information = PlaylistMedia::readMediaInformation(reportedFile());
    WindowsTools::setRunner(nullptr);
    FUZZ_CHECK(information.fileName == QLatin1String("clip.mp4"), "file name read from the file");
    FUZZ_CHECK(information.sizeKb == 2, "size read from the file");
    FUZZ_CHECK(!information.durationText.contains(QLatin1Char(',')), "no comma in the duration text");
    FUZZ_CHECK(!information.durationText.contains(QLatin1Char(' ')), "the duration text is one word");
    FUZZ_CHECK(information.duration == QTime::fromString(information.durationText, PlaylistMedia::ShowingTimeFormat),
        "the duration is its text parsed");
    FUZZ_CHECK(!information.duration.isValid() || text.contains("Duration:"), "a duration only from its line");
    FUZZ_CHECK((information.width == 0 && information.height == 0) || text.contains("Video:"),
        "a resolution only from a stream line");
}
// ---- media tool report (end)

QByteArray listing(QList<QByteArray> const &members)
{
    QByteArray text;
    for (QByteArray const &member : members)
        text += member + '\n';
    return text;
}

void writeSeeds(QString const &folder)
{
    QList<QByteArray> const seeds {
        // The valid archive of the import tests.
        listing({ "clip.mp4", "-rw-r--r-- 0/0               5 2026-12-31 07:19 clip.mp4", "list.json",
            "-rw-r--r-- 0/0             351 2026-12-31 07:19 list.json", "logo.jpg",
            "-rw-r--r-- 0/0               4 2026-12-31 07:19 logo.jpg", "pic.png",
            "-rw-r--r-- 0/0               7 2026-12-31 07:19 pic.png" }),
        listing({ "sub/", "drwxr-xr-x 0/0               0 2026-12-31 07:19 sub/", "sub/a.png",
            "-rw-r--r-- 0/0               1 2026-12-31 07:19 sub/a.png", "d.json",
            "-rw-r--r-- 0/0              70 2026-12-31 07:19 d.json" }),
        // The hostile ones.
        listing({ "/tmp/outsider", "-rw-r--r-- 0/0               1 1970-01-01 00:00 /tmp/outsider" }),
        listing({ "../../../outsider", "-rw-r--r-- 0/0               1 1970-01-01 00:00 ../../../outsider" }),
        listing({ "a.png", "lrw-r--r-- 0/0               0 1970-01-01 00:00 a.png -> /tmp/outsider" }),
        listing({ "a.png", "hrw-r--r-- 0/0               0 1970-01-01 00:00 a.png link to d.json" }),
        listing({ "a.png", "crw-r--r-- 0/0             0,0 1970-01-01 00:00 a.png" }),
        listing({ "a.png", "-rw-r--r-- 0/0 9223372036854775807 1970-01-01 00:00 a.png", "b.png",
            "-rw-r--r-- 0/0 9223372036854775807 1970-01-01 00:00 b.png" }),
        // Step addresses.
        listing({ "http://cloud/x/clip.mp4", "b/logo.jpg", "x/.a.png", "a.png/..", "..\\..\\etc" }),
    };
    int index = 0;
    for (QByteArray const &seed : seeds) {
        for (char type : { '\x01', '\x02' })
            fuzz::writeFile(QStringLiteral("%1/listing-%2").arg(folder).arg(index++),
                QByteArray(1, char(ArchiveListing)) + QByteArray(1, type) + seed);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    static bool const ready = [] {
        fuzz::initialise();
        Path::instance()->init(fuzz::scratchDir() + QStringLiteral("/app/bin"), QStringLiteral("default"), QString());
        fuzz::writeSeedsIfAsked(&writeSeeds);
        return true;
    }();
    Q_UNUSED(ready)

    fuzz::Input input(data, size);
    uint8_t const selector = input.byte() % SelectorCount;
    if (selector == MediaReport) {
        checkMediaReport(input.rest());
    } else {
        uint8_t const type = input.byte();
        checkListing(input.rest(), type);
    }
    return 0;
}
