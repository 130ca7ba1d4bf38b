#include "daylightsaving/SummerTimeGeneral.h"

#include "coreenvironment/CoreEnvironment.h"

#include <QDate>

namespace {

// The value whose display name equals the text: "---" and unknown names give -1.
template <typename Names> int valueFromString(QString const &text, int count, Names names)
{
    for (int value = 0; value < count; ++value) {
        if (names(value) == text)
            return value;
    }
    return -1;
}

} // namespace

SummerTimeGeneral::SummerTimeGeneral(QObject *parent)
    : QObject(parent)
{
    if (gCoreEnv)
        connect(gCoreEnv->translator(), &Translator::languageChanged, this, &SummerTimeGeneral::dayChanged);
}

void SummerTimeGeneral::setWeek(WeekNumber week)
{
    if (week == m_week)
        return;
    m_week = week;
    emit weekChanged();
}

void SummerTimeGeneral::setDay(DayNumber day)
{
    if (day == m_day)
        return;
    m_day = day;
    emit dayChanged();
}

void SummerTimeGeneral::setMonth(MonthNumber month)
{
    if (month == m_month)
        return;
    m_month = month;
    emit monthChanged();
}

void SummerTimeGeneral::setWeek(QString const &week) { setWeek(weekFromString(week)); }

void SummerTimeGeneral::setDay(QString const &day) { setDay(dayFromString(day)); }

void SummerTimeGeneral::setMonth(QString const &month) { setMonth(monthFromString(month)); }

void SummerTimeGeneral::setHour(int hour)
{
    m_time = QTime(hour, m_time.minute());
    emit timeChanged();
}

void SummerTimeGeneral::setMinute(int minute)
{
    m_time = QTime(m_time.hour(), minute);
    emit timeChanged();
}

QString SummerTimeGeneral::readNo() { return QStringLiteral("---"); }

QString SummerTimeGeneral::weekStringFromInt(int week)
{
    switch (week) {
    case NoWeek:
        return readNo();
    case First:
        return tr("First");
    case Second:
        return tr("Second");
    case Third:
        return tr("Third");
    case Last:
        return tr("Last");
    default:
        return QString();
    }
}

QString SummerTimeGeneral::dayStringFromInt(int day)
{
    switch (day) {
    case NoDay:
        return readNo();
    case Saturday:
        return tr("Saturday");
    case Sunday:
        return tr("Sunday");
    default:
        return QString();
    }
}

QString SummerTimeGeneral::monthStringFromInt(int month)
{
    switch (month) {
    case NoMonth:
        return readNo();
    case March:
        return tr("March");
    case April:
        return tr("April");
    case October:
        return tr("October");
    case November:
        return tr("November");
    default:
        return QString();
    }
}

SummerTimeGeneral::WeekNumber SummerTimeGeneral::weekFromString(QString const &week)
{
    return WeekNumber(valueFromString(week, Last + 1, weekStringFromInt));
}

SummerTimeGeneral::DayNumber SummerTimeGeneral::dayFromString(QString const &day)
{
    return DayNumber(valueFromString(day, Sunday + 1, dayStringFromInt));
}

SummerTimeGeneral::MonthNumber SummerTimeGeneral::monthFromString(QString const &month)
{
    return MonthNumber(valueFromString(month, November + 1, monthStringFromInt));
}

int SummerTimeGeneral::conversionMonth(int month)
{
    switch (month) {
    case March:
        return 3;
    case April:
        return 4;
    case October:
        return 10;
    case November:
        return 11;
    default:
        return -1;
    }
}

QDateTime SummerTimeGeneral::dayXOfTheMonthY(int year) const
{
    int const month = conversionMonth(m_month);
    if (month < 0 || (m_day != Saturday && m_day != Sunday))
        return QDateTime();
    int const weekday = conversionDay(m_day);
    auto const atTime = [this](QDate const &date) { return QDateTime(date, m_time, Qt::LocalTime); };

    if (m_week == Last) {
        for (int n = 31; n >= 1; --n) {
            QDate const date(year, month, n);
            if (date.isValid() && date.dayOfWeek() == weekday)
                return atTime(date);
        }
        return QDateTime();
    }
    int count = 0;
    for (int n = 1; n <= 31; ++n) {
        QDate const date(year, month, n);
        if (!date.isValid() || date.dayOfWeek() != weekday)
            continue;
        if (count == m_week)
            return atTime(date);
        ++count;
    }
    return QDateTime();
}
