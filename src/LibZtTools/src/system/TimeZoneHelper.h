#pragma once

#include "zttools_export.h"

#include <QObject>
#include <QStringList>

#include <chrono>

namespace zttools {
namespace system {

// The time zones the machine can use (those whose zone file is installed), split into area and location for
// two-level pickers, and the system's zone, read from the platform and set through the board's tools.
class ZTTOOLS_EXPORT TimeZoneHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList timeZones READ timeZones CONSTANT)
    Q_PROPERTY(QString currentTimeZone READ currentTimeZone WRITE setCurrentTimeZone NOTIFY currentTimeZoneChanged)

public:
    explicit TimeZoneHelper(QObject *parent = nullptr);

    // The zone database folder below the system root.
    static QString zoneDirectory();
    static QStringList timeZones();

    QString currentTimeZone() const;
    void setCurrentTimeZone(QString const &zone);

    Q_INVOKABLE std::chrono::hours timeZoneOffset() const;
    Q_INVOKABLE QStringList areas() const;
    Q_INVOKABLE QStringList locations(QString const &area) const;
    Q_INVOKABLE static QString area(QString const &timeZone);
    Q_INVOKABLE static QString location(QString const &timeZone);

    // A zone name made of ASCII letters, digits and "./_+-" only, without a ".." component.
    static bool isSafeZoneName(QString const &zone);

signals:
    void currentTimeZoneChanged();

private:
    static bool isInsideZoneDirectory(QString const &zoneFile);
    [[nodiscard]] bool applyWithFiles(QString const &zone, QString const &zoneFile);
};

} // namespace system
} // namespace zttools
