#pragma once

#include "TechnicalUser.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>

// The technician-menu users of a configuration, which it keeps, and their favourite actions.
class ZTCORE_EXPORT TechnicalSettings : public QObject
{
    Q_OBJECT
    // Read-only lists for QML: count and element access only.
    Q_PROPERTY(QQmlListProperty<TechnicalUser> users READ usersProperty NOTIFY usersChanged)
    Q_PROPERTY(QQmlListProperty<TechnicalUser> visibleUsers READ visibleUsersProperty NOTIFY usersChanged)
    Q_PROPERTY(int maxUserLabelLenght READ maxUserLabelLenght CONSTANT)
    Q_PROPERTY(int minUserLabelLenght READ minUserLabelLenght CONSTANT)
    Q_PROPERTY(int maxUserPasswordLenght READ maxUserPasswordLenght CONSTANT)
    Q_PROPERTY(int minUserPasswordLenght READ minUserPasswordLenght CONSTANT)

public:
    static constexpr int MaxUserLabelLength = 10;
    static constexpr int MinUserLabelLength = 1;
    static constexpr int MaxUserPasswordLength = 10;
    static constexpr int MinUserPasswordLength = 4;

    using QObject::QObject;
    ~TechnicalSettings() override;

    QQmlListProperty<TechnicalUser> usersProperty();
    QQmlListProperty<TechnicalUser> visibleUsersProperty();
    int maxUserLabelLenght() const { return MaxUserLabelLength; }
    int minUserLabelLenght() const { return MinUserLabelLength; }
    int maxUserPasswordLenght() const { return MaxUserPasswordLength; }
    int minUserPasswordLenght() const { return MinUserPasswordLength; }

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
