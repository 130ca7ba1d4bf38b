/*
 * Decides from files below the system root whether an optional package is present, keeps the
 * answers in a cache for the whole process, and switches network time with the tools of the
 * package found. The cached overload of packageAvailable hands an entry of a constant table to the
 * uncached one. ntpPackage builds on it, and ntpEnabled and setNtpEnabled choose their tool by its
 * result. An installed package or a new system root is therefore noticed only after
 * clearAvailabilityCache.
 */
#include "system/PackagesManager.h"

#include "Log.h"
#include "LogFormatter.h"
#include "System.h"
#include "WindowsTools.h"
#include "system/SystemRoot.h"

#include <QFile>
#include <QMetaType>
#include <QProcess>

namespace zttools {
namespace system {

namespace {

// Only numbered servers of the public pool count as a working NTP configuration.
QString const poolDomain = QStringLiteral("pool[.]ntp[.]org");

// The map is built on first use, so it also works for a caller that runs during static
// initialisation. It has no lock, so calls must not overlap between threads.
QMap<PackagesManager::Package, bool> &availabilityCache()
{
    static QMap<PackagesManager::Package, bool> cache;
    return cache;
}

// Latin-1 turns each byte into one character, so odd bytes cannot make the conversion fail.
// "ab\0cd" gives "ab"; without a zero byte everything is kept.
QString untilFirstZero(QByteArray const &bytes)
{
    int const zero = bytes.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? bytes : bytes.left(zero));
}

char const inspectSignature[] = "static bool "
                                "zttools::system::PackagesManager::packageAvailable(const "
                                "zttools::system::PackagesManager::PackageInspectionData&)";

void logMissing(QString const &path)
{
    LogFormatter(LogLevel::Info).log(Log::SystemPackagesManager)
        << inspectSignature << "File" << path << "does not exist";
}

} // namespace

// The fields are name, files, patterns, init script and service name. "server 0.pool.ntp.org"
// matches at the start of a line or after blanks; "server pool.ntp.org" and "#server
// 0.pool.ntp.org" do not. poolDomain has to stay defined above this table, because statics of one
// source file are initialised in order of definition.
QMap<PackagesManager::Package, PackagesManager::PackageInspectionData> const PackagesManager::packageInspectionData {
    { PackagesManager::Ntp,
        { QStringLiteral("ntp"), {},
            { { QStringLiteral("/etc/ntp.conf"),
                QRegularExpression(QStringLiteral("^\\s*server\\s+\\d[.]") + poolDomain,
                    QRegularExpression::MultilineOption) } },
            QStringLiteral("/etc/init.d/ntpd"), QStringLiteral("ntpd") } },
    { PackagesManager::Tzdata, { QStringLiteral("tzdata"), { QStringLiteral("/etc/localtime") }, {}, {}, {} } },
    { PackagesManager::TimeSync,
        { QStringLiteral("systemd-timesyncd"), { QStringLiteral("/etc/systemd/timesyncd.conf") }, {}, {}, {} } },
};

PackagesManager::PackagesManager(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<Package>("Package");
}

PackagesManager *PackagesManager::instance()
{
    static PackagesManager manager;
    return &manager;
}

// The first missing, unreadable or unmatched file ends the inspection with false. Data that names
// no file, pattern or script passes as available.
bool PackagesManager::packageAvailable(PackageInspectionData const &data)
{
    QStringList paths = data.files;
    // The init script counts as a required file, because setNtpEnabled later runs it.
    if (data.initScript)
        paths.append(*data.initScript);
    for (QString const &name : qAsConst(paths)) {
        QString const path = SystemRoot::path(name);
        if (!System::fileExists(path)) {
            logMissing(path);
            return false;
        }
    }
    for (auto it = data.patterns.cbegin(); it != data.patterns.cend(); ++it) {
        QString const path = SystemRoot::path(it.key());
        if (!System::fileExists(path)) {
            logMissing(path);
            return false;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            LogFormatter(LogLevel::Warning).log(Log::SystemPackagesManager)
                << inspectSignature << "Could not open configuration file: " << path;
            return false;
        }
        // One match anywhere in the file is enough.
        if (!it.value().match(untilFirstZero(file.readAll())).hasMatch()) {
            LogFormatter(LogLevel::Info).log(Log::SystemPackagesManager)
                << inspectSignature << "Configuration file" << path << "did not match requirements";
            return false;
        }
    }
    return true;
}

bool PackagesManager::packageAvailable(Package package)
{
    auto const cached = availabilityCache().constFind(package);
    // Looking for the entry, not just its value, tells a cached "false" from a package not yet
    // inspected.
    if (cached != availabilityCache().constEnd())
        return cached.value();
    PackageInspectionData const data = packageInspectionData.value(package);
    // Reachability is tested first, so no file is looked up when system files are out of bounds.
    // That "false" is cached like any other result.
    bool const available = SystemRoot::systemFilesReachable() && packageAvailable(data);
    availabilityCache().insert(package, available);
    LogFormatter(LogLevel::Info).log(Log::SystemPackagesManager)
        << "static bool zttools::system::PackagesManager::packageAvailable(zttools::system::PackagesManager::Package)"
        << "Package" << data.name << "availability checked:" << available;
    return available;
}

void PackagesManager::clearAvailabilityCache() { availabilityCache().clear(); }

// The NTP daemon wins when both packages are present. An empty result means that neither was
// found.
optional<PackagesManager::Package> PackagesManager::ntpPackage() const
{
    if (packageAvailable(Ntp))
        return Ntp;
    if (packageAvailable(TimeSync))
        return TimeSync;
    return {};
}

bool PackagesManager::ntpEnabled() const
{
    optional<Package> const package = ntpPackage();
    if (!package)
        return false;
    // For the daemon, the start link of runlevel 2 is the mark: it tells whether ntpd starts at
    // boot, not whether it is running now.
    if (*package == Ntp)
        return System::fileExists(SystemRoot::path(QStringLiteral("/etc/rc2.d/S20ntpd")));

    // The call blocks its thread: up to 30 s for the start, 30 s for the end and, after a kill,
    // another 30 s.
    QProcess process;
    process.start(QStringLiteral("timedatectl"), { QStringLiteral("status") }, QIODevice::ReadOnly);
    if (!process.waitForStarted(timedatectlTimeoutMs))
        return false;
    if (!process.waitForFinished(timedatectlTimeoutMs)) {
        process.kill();
        process.waitForFinished(timedatectlTimeoutMs);
    }
    // "NTP service: inactive" does not contain this text, since "inactive" follows the blank
    // there.
    return untilFirstZero(process.readAllStandardOutput()).contains(QStringLiteral("NTP service: active"));
}

void PackagesManager::setNtpEnabled(bool on)
{
    optional<Package> const package = ntpPackage();
    if (!package)
        return;
    if (*package == Ntp) {
        // The const map's operator[] returns a copy, whose life the reference extends to the end
        // of the block. The optionals are dereferenced unchecked, so the Ntp entry must keep both
        // its script and its service name.
        PackageInspectionData const &data = packageInspectionData[Ntp];
        // update-rc.d changes only the boot links, so the script is run as well to start or stop
        // the daemon now. "-f" lets the links be removed while the script still exists.
        WindowsTools::runProgram(QStringLiteral("update-rc.d"),
            { QStringLiteral("-f"), *data.serviceName, on ? QStringLiteral("defaults") : QStringLiteral("remove") });
        WindowsTools::runProgram(
            SystemRoot::path(*data.initScript), { on ? QStringLiteral("start") : QStringLiteral("stop") });
    } else {
        WindowsTools::runProgram(QStringLiteral("timedatectl"),
            { QStringLiteral("set-ntp"), on ? QStringLiteral("1") : QStringLiteral("0") });
    }
    // Sent after each attempt, also when the state stays the same, so receivers should read
    // ntpEnabled again.
    emit ntpEnabledChanged();
}

} // namespace system
} // namespace zttools
