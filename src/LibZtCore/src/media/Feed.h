#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// One news-feed item: its text (the title of a fixed item), its description and date, and, for a stored one,
// its row id.
class ZTCORE_EXPORT Feed : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY feedChanged)
    Q_PROPERTY(QString title READ title NOTIFY feedChanged)
    Q_PROPERTY(QString description READ description NOTIFY feedChanged)
    Q_PROPERTY(QString date READ date NOTIFY feedChanged)

public:
    explicit Feed(QString const &text = QString(), QObject *parent = nullptr)
        : QObject(parent)
        , m_text(text)
    {
    }
    // A copy of another feed under a new parent.
    Feed(Feed *other, QObject *parent)
        : QObject(parent)
        , m_text(other ? other->m_text : QString())
        , m_description(other ? other->m_description : QString())
        , m_date(other ? other->m_date : QString())
        , m_id(other ? other->m_id : -1)
    {
    }

    QString text() const { return m_text; }
    QString title() const { return m_text; }
    void setTitle(QString const &title) { set(m_text, title); }
    QString description() const { return m_description; }
    void setDescription(QString const &description) { set(m_description, description); }
    // The item's date as its source gives it.
    QString date() const { return m_date; }
    void setDate(QString const &date) { set(m_date, date); }
    int id() const { return m_id; }
    void setId(int id) { m_id = id; }

signals:
    void feedChanged();

private:
    void set(QString &field, QString const &value)
    {
        if (field == value)
            return;
        field = value;
        emit feedChanged();
    }

    QString m_text;
    QString m_description;
    QString m_date;
    int m_id = -1;
};
