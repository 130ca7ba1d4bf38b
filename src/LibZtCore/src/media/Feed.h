#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// One news item: a title (for a fixed text, the text itself), a description, a publication date without zone
// names and, for a stored item, its row id.
class ZTCORE_EXPORT Feed : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString date READ date NOTIFY dateChanged)

public:
    explicit Feed(QObject *parent = nullptr);
    // An item with its title set through setTitle.
    explicit Feed(QString const &title, QObject *parent = nullptr);
    // A copy of another item under a new parent: the id as it is, the texts through the setters.
    Feed(Feed const *other, QObject *parent);

    int dbId() const { return m_dbId; }
    QString title() const { return m_title; }
    QString description() const { return m_description; }
    QString date() const { return m_date; }

signals:
    void titleChanged();
    void descriptionChanged();
    void dateChanged();

public slots:
    void setDbId(int id);
    void setTitle(QString const &title);
    void setDescription(QString const &description);
    void setDate(QString const &date);

private:
    int m_dbId = -1;
    QString m_title;
    QString m_description;
    QString m_date;
};
