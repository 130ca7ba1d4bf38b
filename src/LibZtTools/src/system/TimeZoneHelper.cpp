/*
 * Lists the zones that Qt knows and that have a file in the zone folder, and reads and changes the
 * system's zone. areas and locations build the list anew through timeZones on each call and take
 * the names apart with splitZone. setCurrentTimeZone checks the package, the name and the file
 * before it changes anything. It then runs timedatectl if the TimeSync package is there, or else
 * calls applyWithFiles, which undoes its work when it cannot finish.
 */
#include "system/TimeZoneHelper.h"

#include "Log.h"
#include "LogFormatter.h"
#include "System.h"
#include "WindowsTools.h"
#include "system/PackagesManager.h"
#include "system/SystemRoot.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QSet>
#include <QTimeZone>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace zttools {
namespace system {

namespace {

char const setSignature[] = "void zttools::system::TimeZoneHelper::setCurrentTimeZone(const QString&)";

// Area and location of a two-part name; nothing for any other name.
bool splitZone(QString const &zone, QString *area, QString *location)
{
    // "Europe/Berlin" is split; "UTC" with one part and "America/Argentina/Salta" with three are
    // refused, and the output strings then stay as they were.
    QStringList const parts = zone.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return false;
    *area = parts.at(0);
    *location = parts.at(1);
    return true;
}

} // namespace

TimeZoneHelper::TimeZoneHelper(QObject *parent)
    : QObject(parent)
{
}

QString TimeZoneHelper::zoneDirectory() { return SystemRoot::path(QStringLiteral("/usr/share/zoneinfo")); }

QStringList TimeZoneHelper::timeZones()
{
    QMap<QString, QSet<QString>> locationsByArea;
    for (QByteArray const &id : QTimeZone::availableTimeZoneIds()) {
        // Of a longer name only the first two parts are kept: "America/Argentina/Salta" files
        // "Argentina" under "America". That is a folder, so the file check below drops it. Names
        // without a slash are gathered under the empty area.
        QStringList const parts = QString::fromUtf8(id).split(QLatin1Char('/'), Qt::KeepEmptyParts);
        if (parts.size() == 1)
            locationsByArea[QString()].insert(parts.at(0));
        else
            locationsByArea[parts.at(0)].insert(parts.at(1));
    }
    QStringList zones;
    for (auto it = locationsByArea.cbegin(); it != locationsByArea.cend(); ++it) {
        QString const folder = it.key().isEmpty() ? zoneDirectory() + QLatin1Char('/')
                                                  : QStringLiteral("%1/%2").arg(zoneDirectory(), it.key());
        // One listing per area serves all its locations, instead of a disk lookup for each zone.
        QStringList const files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (QString const &location : it.value()) {
            if (!files.contains(location))
                continue;
            zones.append(it.key().isEmpty() ? location : it.key() + QLatin1Char('/') + location);
        }
    }
    // The order within a QSet is unspecified; sorting gives areas() and locations() a stable order
    // too.
    std::sort(zones.begin(), zones.end());
    return zones;
}

QString TimeZoneHelper::currentTimeZone() const
{
    QByteArray const id = QTimeZone::systemTimeZoneId();
    // Cutting at a zero byte matters for the comparison in setCurrentTimeZone, where hidden
    // trailing bytes would make equal names differ.
    int const zero = id.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? id : id.left(zero));
}

// The offset is the one in force now, daylight saving included, in whole hours cut towards zero:
// 19800 s (+5:30) gives 5 and -12600 s (-3:30) gives -3.
std::chrono::hours TimeZoneHelper::timeZoneOffset() const
{
    return std::chrono::hours(QDateTime::currentDateTime().offsetFromUtc() / 3600);
}

QStringList TimeZoneHelper::areas() const
{
    QStringList result;
    for (QString const &zone : timeZones()) {
        QString zoneArea;
        QString zoneLocation;
        // Zones without exactly two parts, such as "UTC", add no area.
        if (splitZone(zone, &zoneArea, &zoneLocation) && !result.contains(zoneArea))
            result.append(zoneArea);
    }
    return result;
}

QStringList TimeZoneHelper::locations(QString const &wantedArea) const
{
    QStringList result;
    for (QString const &zone : timeZones()) {
        QString zoneArea;
        QString zoneLocation;
        // The comparison is exact and case-sensitive; an unknown area gives an empty list.
        if (splitZone(zone, &zoneArea, &zoneLocation) && zoneArea == wantedArea)
            result.append(zoneLocation);
    }
    return result;
}

QString TimeZoneHelper::area(QString const &timeZone)
{
    QString zoneArea;
    QString zoneLocation;
    return splitZone(timeZone, &zoneArea, &zoneLocation) ? zoneArea : QString();
}

QString TimeZoneHelper::location(QString const &timeZone)
{
    QString zoneArea;
    QString zoneLocation;
    return splitZone(timeZone, &zoneArea, &zoneLocation) ? zoneLocation : QString();
}

bool TimeZoneHelper::isSafeZoneName(QString const &zone)
{
    if (zone.isEmpty())
        return false;
    // The ranges are compared as code units, so letters outside ASCII are refused whatever the
    // locale.
    for (QChar const c : zone) {
        ushort const u = c.unicode();
        bool const allowed = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.'
            || u == '/' || u == '_' || u == '-' || u == '+';
        if (!allowed)
            return false;
    }
    // Whole components are compared: "a/../b" is refused, while "a..b" passes.
    return !zone.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

void TimeZoneHelper::setCurrentTimeZone(QString const &zone)
{
    // Choosing the current zone again does nothing and sends no signal.
    if (zone == currentTimeZone())
        return;
    QString const zoneFile = QStringLiteral("%1/%2").arg(zoneDirectory(), zone);
    if (!PackagesManager::packageAvailable(PackagesManager::Tzdata)) {
        LogFormatter(LogLevel::Error).log(Log::SystemTimeZoneHelper)
            << setSignature << "Missing tzdata package! SystemKey does not support timezones!";
        return;
    }
    // The order counts: a name with refused characters is not looked up on disk, and
    // isInsideZoneDirectory needs an existing file to resolve its path.
    if (!isSafeZoneName(zone) || !System::fileExists(zoneFile) || !isInsideZoneDirectory(zoneFile)) {
        LogFormatter(LogLevel::Error).log(Log::SystemTimeZoneHelper)
            << setSignature << "Not existing zone info file: " << zoneFile;
        return;
    }
    // The old offset and name are read before the change because the log message below reports
    // both.
    std::chrono::hours const oldOffset = timeZoneOffset();
    QString const oldZone = currentTimeZone();
    if (PackagesManager::packageAvailable(PackagesManager::TimeSync))
        WindowsTools::runProgram(QStringLiteral("timedatectl"), { QStringLiteral("set-timezone"), zone });
    else if (!applyWithFiles(zone, zoneFile))
        return; // logged; the previous zone's files are back
    std::chrono::hours const newOffset = timeZoneOffset();
    LogFormatter(LogLevel::Info).log(Log::SystemTimeZoneHelper)
        << setSignature << "Changed Timezone from" << oldZone << "offset:" << qint64(oldOffset.count()) << "into"
        << zone << "offset:" << qint64(newOffset.count());
    emit currentTimeZoneChanged();
}

// The zone file, links followed, stays below the zone folder and does not lead through /etc/localtime (a link
// to such a file would point /etc/localtime at itself).
bool TimeZoneHelper::isInsideZoneDirectory(QString const &zoneFile)
{
    // This is the path of the entry itself, not of its target, so that it can be compared with
    // each link on the way.
    QString const localtime = QFileInfo(SystemRoot::path(QStringLiteral("/etc/localtime"))).absoluteFilePath();
    QFileInfo step(zoneFile);
    // The links are followed singly because the final path alone would hide a detour: a zone file
    // linking to /etc/localtime, which links to Europe/Berlin, ends inside the folder, yet using
    // it would close a circle. The limit of 32 ends circular links, whose canonical path is then
    // empty and fails the last test.
    for (int hops = 0; step.isSymLink() && hops < 32; ++hops) {
        if (step.absoluteFilePath() == localtime)
            return false;
        step = QFileInfo(step.symLinkTarget());
    }
    // The loop does not compare the entry it stops at, for example when /etc/localtime is a plain
    // file.
    if (step.absoluteFilePath() == localtime)
        return false;
    QString const directory = QFileInfo(zoneDirectory()).canonicalFilePath();
    // The added slash keeps a neighbour such as "zoneinfo-x" from passing as "zoneinfo". A missing
    // folder has an empty canonical path, and the prefix "/" would then fit every absolute path.
    return !directory.isEmpty() && QFileInfo(zoneFile).canonicalFilePath().startsWith(directory + QLatin1Char('/'));
}

// /etc/localtime becomes a link to the zone file (replaced in one step), /etc/timezone holds the zone name. When the
// name cannot be written, the previous /etc/localtime is put back, so that the two files name the same zone.
bool TimeZoneHelper::applyWithFiles(QString const &zone, QString const &zoneFile)
{
    QString const localtime = SystemRoot::path(QStringLiteral("/etc/localtime"));
    // Both helper names lie beside /etc/localtime because hard links and renames work only within
    // one file system.
    QString const newLink = localtime + QStringLiteral(".new");
    QString const previous = localtime + QStringLiteral(".previous");
    QByteArray const localtimeName = QFile::encodeName(localtime);
    QByteArray const previousName = QFile::encodeName(previous);
    // Leftovers of an interrupted change.
    QFile::remove(newLink);
    // Creating a link fails when its name is taken, so both names must be free first.
    QFile::remove(previous);
    // A second name of the current entry (file or link, not followed) keeps it for the way back.
    bool const hadLocaltime = QFileInfo(localtime).isSymLink() || QFileInfo::exists(localtime);
    // A link whose target is gone counts as an entry too; exists() follows links and would miss
    // it. If keeping the entry fails, /etc/localtime is still unchanged.
    if (hadLocaltime && ::link(localtimeName.constData(), previousName.constData()) != 0) {
        LogFormatter(LogLevel::Error).log(Log::SystemTimeZoneHelper)
            << setSignature << "Failed keeping" << localtime << ":" << std::strerror(errno);
        return false;
    }
    // std::rename replaces an existing target, which QFile::rename refuses to do. Readers find
    // either the old entry or the new one.
    if (!QFile::link(zoneFile, newLink)
        || std::rename(QFile::encodeName(newLink).constData(), localtimeName.constData()) != 0) {
        // /etc/localtime still is the old entry here, so only the helper names need removing.
        QFile::remove(newLink);
        QFile::remove(previous);
        LogFormatter(LogLevel::Error).log(Log::SystemTimeZoneHelper)
            << setSignature << "Failed linking" << localtime << "to" << zoneFile;
        return false;
    }
    QSaveFile timezone(SystemRoot::path(QStringLiteral("/etc/timezone")));
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failure here
    // leaves the old /etc/timezone as it was.
    if (!timezone.open(QIODevice::WriteOnly) || timezone.write(zone.toUtf8() + '\n') < 0 || !timezone.commit()) {
        // Renaming the kept entry back overwrites the new link. If there was no entry before,
        // going back means removing the link.
        bool const restored = hadLocaltime ? std::rename(previousName.constData(), localtimeName.constData()) == 0
                                           : QFile::remove(localtime);
        LogFormatter(LogLevel::Error).log(Log::SystemTimeZoneHelper)
            << setSignature << "Failed writing" << timezone.fileName() << ":" << timezone.errorString()
            << (restored ? "(previous zone kept)" : "(previous zone lost)");
        return false;
    }
    // The way back is given up only after both files are in place.
    QFile::remove(previous);
    return true;
}

} // namespace system
} // namespace zttools
