#pragma once

#include "optional.h"
#include "zttools_export.h"

#include <QMap>
#include <QObject>
#include <QRegularExpression>
#include <QStringList>

namespace zttools {
namespace system {

// Which optional system packages (NTP daemon, zone database, systemd time synchronisation) the board's image
// carries, and network time switched on or off with the tools of the package found. Files are looked up
// below the system root.
class ZTTOOLS_EXPORT PackagesManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ntpAvailable READ ntpAvailable CONSTANT)
    Q_PROPERTY(bool ntpEnabled READ ntpEnabled WRITE setNtpEnabled NOTIFY ntpEnabledChanged)

public:
    enum Package
    {
        Ntp = 0,
        Tzdata = 1,
        TimeSync = 2
    };
    Q_ENUM(Package)

    struct PackageInspectionData
    {
        QString name;
        QStringList files;
        // Configuration files whose contents must match the expression.
        QMap<QString, QRegularExpression> patterns;
        optional<QString> initScript;
        optional<QString> serviceName;
    };

    static QMap<Package, PackageInspectionData> const packageInspectionData;
    static constexpr int timedatectlTimeoutMs = 30000;

    explicit PackagesManager(QObject *parent = nullptr);

    static PackagesManager *instance();

    // Uncached inspection of the files named by the data.
    static bool packageAvailable(PackageInspectionData const &data);
    // Inspected once per process.
    Q_INVOKABLE static bool packageAvailable(zttools::system::PackagesManager::Package package);
    // Forgets the inspections, for a new system root.
    static void clearAvailabilityCache();

    optional<Package> ntpPackage() const;
    bool ntpAvailable() const { return ntpPackage().has_value(); }
    bool ntpEnabled() const;
    void setNtpEnabled(bool on);

signals:
    void ntpEnabledChanged();
};

} // namespace system
} // namespace zttools
