#include "configuration/TechnicalSettings.h"

#include "TechnicalUser.h"

#include "Log.h"
#include "LogFormatter.h"

TechnicalSettings::~TechnicalSettings() { qDeleteAll(m_users); }

void TechnicalSettings::clearListUsers()
{
    for (TechnicalUser *user : qAsConst(m_users))
        user->deleteLater();
    m_users.clear();
    m_visibleUsers.clear();
    emit usersChanged();
}

void TechnicalSettings::addUser(TechnicalUser *user)
{
    if (!user)
        return;
    m_users.append(user);
    if (user->isVisible())
        m_visibleUsers.append(user);
    emit usersChanged();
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
