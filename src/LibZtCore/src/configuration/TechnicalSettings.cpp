#include "configuration/TechnicalSettings.h"

#include "TechnicalUser.h"

#include "Log.h"
#include "LogFormatter.h"

#include <algorithm>

TechnicalSettings::~TechnicalSettings() { qDeleteAll(m_users); }

void TechnicalSettings::clearListUsers()
{
    for (TechnicalUser *user : qAsConst(m_users))
        user->deleteLater();
    m_users.clear();
    m_visibleUsers.clear();
    emit usersChanged();
}

namespace {

int userCount(QQmlListProperty<TechnicalUser> *property)
{
    return static_cast<QList<TechnicalUser *> *>(property->data)->count();
}

TechnicalUser *userAt(QQmlListProperty<TechnicalUser> *property, int index)
{
    return static_cast<QList<TechnicalUser *> *>(property->data)->value(index);
}

void sortById(QList<TechnicalUser *> &users)
{
    std::stable_sort(users.begin(), users.end(),
        [](TechnicalUser const *left, TechnicalUser const *right) { return left->id() < right->id(); });
}

} // namespace

QQmlListProperty<TechnicalUser> TechnicalSettings::usersProperty()
{
    return QQmlListProperty<TechnicalUser>(this, &m_users, &userCount, &userAt);
}

QQmlListProperty<TechnicalUser> TechnicalSettings::visibleUsersProperty()
{
    return QQmlListProperty<TechnicalUser>(this, &m_visibleUsers, &userCount, &userAt);
}

void TechnicalSettings::addUser(TechnicalUser *user)
{
    if (!user)
        return;
    m_users.append(user);
    sortById(m_users);
    if (user->isVisible()) {
        m_visibleUsers.append(user);
        sortById(m_visibleUsers);
    }
    emit usersChanged();
}

TechnicalUser *TechnicalSettings::getUserFromPassword(QString const &password) const
{
    for (TechnicalUser *user : m_users) {
        if (user->password() == password)
            return user;
    }
    return nullptr;
}

// The refusal names no user: the code is held by someone else, and who that is stays unsaid.
bool TechnicalSettings::setPasswordForUser(TechnicalUser *user, QString const &password)
{
    if (!user)
        return false;
    for (TechnicalUser const *other : qAsConst(m_users)) {
        if (other != user && other->password() == password)
            return false;
    }
    user->setPassword(password);
    return true;
}

void TechnicalSettings::addFavoriteItem(TechnicalUser *user, int action)
{
    if (!user || !m_users.contains(user)) {
        LogFormatter(LogLevel::Error).log(Log::Configuration) << Q_FUNC_INFO << "Unkown user";
        return;
    }
    user->appendFavoritesList(action);
    emit usersChanged();
}
