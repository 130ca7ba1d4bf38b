// Configuration: the technician-menu users, their favourites and the access map of the menu's actions.
#include "configuration/Configuration.h"

#include "TechnicalUser.h"
#include "database/DatabaseSecrets.h"

#include <QCoreApplication>

namespace {

// The names of the default users, by user id 1 to 5.
char const *const defaultUserNames[5] = { QT_TRANSLATE_NOOP("Configuration", "Factory"),
    QT_TRANSLATE_NOOP("Configuration", "Technician"), QT_TRANSLATE_NOOP("Configuration", "Distributor"),
    QT_TRANSLATE_NOOP("Configuration", "Filler"), QT_TRANSLATE_NOOP("Configuration", "User") };

} // namespace

void Configuration::checkUsersSettings()
{
    QList<TechnicalUser *> const users = m_technicalSettings.users();
    for (int id = TechnicalUser::Factory; id <= TechnicalUser::User; ++id) {
        bool const present
            = std::any_of(users.begin(), users.end(), [id](TechnicalUser const *user) { return user->id() == id; });
        if (present)
            continue;
        auto *user = new TechnicalUser(this);
        user->setId(id);
        user->setName(QCoreApplication::translate("Configuration", defaultUserNames[id - 1]));
        user->setPassword(dbsecrets::defaultAccessCode(id));
        m_technicalSettings.addUser(user);
    }
}

bool Configuration::saveUsersSettings(int settingId)
{
    return m_loader.saveUsersSettings(settingId, &m_technicalSettings);
}

bool Configuration::duplicateUserAccessForOthersConfigurations()
{
    return m_loader.duplicateUserAccessForAllConfigs(dbId());
}

QMap<int, QList<int>> Configuration::loadTechnicalUserAccess()
{
    m_userAccess = m_loader.loadUserAccess(m_id);
    // An empty list is stored as a single blank, which the loader reads as user 0: no user.
    for (QList<int> &users : m_userAccess)
        users.removeAll(0);
    return m_userAccess;
}

bool Configuration::saveUserAccess(QMap<int, QList<int>> const &access)
{
    m_userAccess = access;
    return m_loader.saveUserAccess(access, m_id);
}

bool Configuration::saveTechMenuFavoriteItems(int action, bool favorite, int userId)
{
    return m_loader.saveTechMenuFavoriteItem(action, favorite, userId);
}

bool Configuration::clearMenuFavoriteItems(int userId) { return m_loader.deleteFavoritesForUser(m_id, userId); }
