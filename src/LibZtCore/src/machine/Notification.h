#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>
#include <QUrl>

// One message the user interfaces list: a failure's notification or one that other code added.
class ZTCORE_EXPORT Notification : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(QString dateTime READ dateTime WRITE setDateTime NOTIFY dateTimeChanged)
    Q_PROPERTY(NotificationType type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QUrl icon READ icon NOTIFY typeChanged)

public:
    enum NotificationType : int
    {
        Info = 0,
        Warning = 1,
        Error = 2,
        Critical = 3
    };
    Q_ENUM(NotificationType)

    explicit Notification(QObject *parent = nullptr);

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QString dateTime() const { return m_dateTime; }
    NotificationType type() const { return m_type; }
    // The picture of the type; a type out of the list shows the warning's.
    QUrl icon() const;
    // A FailureCommonList::FailureID, or -1 for a notification that belongs to no failure.
    int failureID() const { return m_failureID; }

public slots:
    // Each change is announced with the new value.
    void setTitle(QString const &title);
    void setMessage(QString const &message);
    void setDateTime(QString const &dateTime);
    void setType(Notification::NotificationType type);
    void setFailureID(int id) { m_failureID = id; }

signals:
    void titleChanged(QString title);
    void messageChanged(QString message);
    void dateTimeChanged(QString dateTime);
    void typeChanged(Notification::NotificationType type);

private:
    QString m_title;
    QString m_message;
    QString m_dateTime;
    NotificationType m_type = Info;
    int m_failureID = -1;
};
