/*
 * Stores the texts of a news item trimmed, with zone names cut from the date, and signals only
 * when the cleaned value differs from the stored one.
 */
#include "Feed.h"

#include <QLatin1String>

Feed::Feed(QObject *parent)
    : QObject(parent)
{
}

Feed::Feed(QString const &title, QObject *parent)
    : QObject(parent)
{
    setTitle(title);
}

// The copy keeps the row id, so both items stand for the same stored row. A null source leaves an
// empty item with id -1.
Feed::Feed(Feed const *other, QObject *parent)
    : QObject(parent)
{
    if (!other)
        return;
    m_dbId = other->m_dbId;
    setTitle(other->m_title);
    setDescription(other->m_description);
    setDate(other->m_date);
}

void Feed::setDbId(int id) { m_dbId = id; }

void Feed::setTitle(QString const &title)
{
    QString const trimmed = title.trimmed();
    if (trimmed == m_title)
        return;
    m_title = trimmed;
    emit titleChanged();
}

void Feed::setDescription(QString const &description)
{
    QString const trimmed = description.trimmed();
    if (trimmed == m_description)
        return;
    m_description = trimmed;
    emit descriptionChanged();
}

void Feed::setDate(QString const &date)
{
    // Zone names go wherever they stand, one after the other, in any letter case.
    QString cleaned = date;
    // "10:00 EST" becomes "10:00 " here, and the trim below takes the blank left behind.
    for (char const *zone : { "GMT", "EDT", "EST", "+0000" })
        cleaned.remove(QLatin1String(zone), Qt::CaseInsensitive);
    cleaned = cleaned.trimmed();
    if (cleaned == m_date)
        return;
    m_date = cleaned;
    emit dateChanged();
}
