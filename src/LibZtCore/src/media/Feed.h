#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// One news-feed item: its text (the title of a fixed item) and, for a stored one, its row id.
class ZTCORE_EXPORT Feed : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text CONSTANT)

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
        , m_id(other ? other->m_id : -1)
    {
    }

    QString text() const { return m_text; }
    QString title() const { return m_text; }
    void setTitle(QString const &title) { m_text = title; }
    int id() const { return m_id; }
    void setId(int id) { m_id = id; }

private:
    QString m_text;
    int m_id = -1;
};
