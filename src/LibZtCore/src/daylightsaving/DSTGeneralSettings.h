#pragma once

#include "daylightsaving/SummerTimeGeneral.h"
#include "ztcore_export.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

// The daylight-saving settings of one configuration: a time-zone preset and the two change rules, with the
// instants they give and the persistent block flag that keeps the hour repeated after the change back from
// being taken for summer time again.
class ZTCORE_EXPORT DSTGeneralSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SummerTimeGeneral *summerTimeGeneralStart READ summerTimeGeneralStart CONSTANT)
    Q_PROPERTY(SummerTimeGeneral *summerTimeGeneralEnd READ summerTimeGeneralEnd CONSTANT)
    Q_PROPERTY(TimeZone timeZone READ timeZone WRITE setTimeZone NOTIFY timeZoneChanged)
    Q_PROPERTY(QString readTimeZone READ readTimeZone WRITE setTimeZone NOTIFY timeZoneChanged)
    Q_PROPERTY(QString readNoZone READ readNoZone CONSTANT)
    Q_PROPERTY(QStringList weeks READ weeks NOTIFY weeksChanged)
    Q_PROPERTY(QStringList days READ days NOTIFY daysChanged)
    Q_PROPERTY(QStringList months READ months NOTIFY monthsChanged)
    Q_PROPERTY(QStringList hours READ hours CONSTANT)
    Q_PROPERTY(QStringList minutes READ minutes CONSTANT)
    Q_PROPERTY(QStringList listForAllTimeZone READ listForAllTimeZone CONSTANT)

public:
    // The preset only names the choice: the computations use the two rules.
    enum TimeZone
    {
        NoZone = 0,
        NorthAmerica = 1,
        EuropeGMT = 2,
        EuropeGMT_1 = 3,
        EuropeGMT_2 = 4,
        Australia = 5
    };
    Q_ENUM(TimeZone)

    // Reads the block flag from the time-settings file.
    explicit DSTGeneralSettings(QObject *parent = nullptr);

    SummerTimeGeneral *summerTimeGeneralStart() { return &m_start; }
    SummerTimeGeneral *summerTimeGeneralEnd() { return &m_end; }

    TimeZone timeZone() const { return m_timeZone; }
    void setTimeZone(TimeZone timeZone);
    void setTimeZone(QString const &timeZone);
    QString readTimeZone() const { return timeZoneStringFromInt(m_timeZone); }
    static QString readNoZone() { return timeZoneStringFromInt(NoZone); }
    // Empty outside the enumeration.
    static QString timeZoneStringFromInt(TimeZone timeZone);
    // NoZone for an unknown text.
    static TimeZone timeZoneIntFromString(QString const &timeZone);

    static QStringList weeks();
    static QStringList days();
    static QStringList months();
    static QStringList hours();
    static QStringList minutes();
    static QStringList listForAllTimeZone();

    // Bounds of the summer period that the year's computation refers to (a southern period spans two years).
    QDateTime startSummerTime(int year) const;
    QDateTime endSummerTime(int year) const;
    bool isDayLightActive() const;
    // Invalid while a rule is incomplete.
    QDateTime nextTimeChange() const;
    // The new clock time at a change, by the month of now; sets or clears the block flag.
    QDateTime setnewDST();

    bool isBlock() const { return m_block; }
    // A new value is written to the time-settings file and flushed to storage.
    void setBlock(bool block);

public slots:
    // Clears the block flag and saves the settings through the active configuration.
    [[nodiscard]] bool saveDSTGeneralSettings();

signals:
    void timeZoneChanged();
    void weeksChanged();
    void daysChanged();
    void monthsChanged();

private:
    bool isNorthern() const { return m_start.month() < m_end.month(); }

    SummerTimeGeneral m_start;
    SummerTimeGeneral m_end;
    TimeZone m_timeZone = NoZone;
    bool m_block = false;
    QString const m_blockKey = QStringLiteral("block");
};
