#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// One message the user interfaces list: a failure's notification or one that other code added.
class ZTCORE_EXPORT Notification : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(QString dateTime READ dateTime WRITE setDateTime NOTIFY dateTimeChanged)
    Q_PROPERTY(NotificationType type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY iconChanged)
    Q_PROPERTY(int failureID READ failureID WRITE setFailureID NOTIFY failureIDChanged)

public:
    enum NotificationType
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
    QString icon() const { return m_icon; }
    // A FailureCommonList::FailureID, or any number for a notification that belongs to no failure.
    int failureID() const { return m_failureID; }

    void setTitle(QString const &title);
    void setMessage(QString const &message);
    void setDateTime(QString const &dateTime);
    void setType(NotificationType type);
    void setIcon(QString const &icon);
    void setFailureID(int id);

signals:
    void titleChanged();
    void messageChanged();
    void dateTimeChanged();
    void typeChanged();
    void iconChanged();
    void failureIDChanged();

private:
    QString m_title;
    QString m_message;
    QString m_dateTime;
    NotificationType m_type = Info;
    QString m_icon;
    int m_failureID = -1;
};
