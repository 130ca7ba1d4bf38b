#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// One news-feed item: its text.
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
    {
    }

    QString text() const { return m_text; }

private:
    QString m_text;
};
