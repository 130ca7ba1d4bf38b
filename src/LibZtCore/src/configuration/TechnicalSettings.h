#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QObject>

class TechnicalUser;

// The technician-menu users of a configuration, which it keeps, and their favourite actions.
class ZTCORE_EXPORT TechnicalSettings : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~TechnicalSettings() override;

    QList<TechnicalUser *> users() const { return m_users; }
    QList<TechnicalUser *> visibleUsers() const { return m_visibleUsers; }
    // Schedules every user for deletion and empties both lists.
    void clearListUsers();
    // Keeps the user.
    void addUser(TechnicalUser *user);
    // Appends the action to the favourites of a user of the list; logs an error for any other user.
    void addFavoriteItem(TechnicalUser *user, int action);

    // The first user (lowest id) whose access code is exactly the given text; null when none.
    Q_INVOKABLE TechnicalUser *getUserFromPassword(QString const &password) const;
    Q_INVOKABLE bool isPasswordValid(QString const &password) const { return getUserFromPassword(password); }
    // Refuses (false, nothing changed) a code that another user holds; stores nothing.
    Q_INVOKABLE bool setPasswordForUser(TechnicalUser *user, QString const &password);

signals:
    void usersChanged();

private:
    QList<TechnicalUser *> m_users;
    QList<TechnicalUser *> m_visibleUsers;
};
