#include "menu/ServiceMenuTree.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogFormatter.h"
#include "LogManager.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "configuration/TechnicalSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiManager.h"
#include "menu/MenuPage.h"
#include "settings/GuiSettings.h"

#include <QCoreApplication>
#include <QMetaEnum>

#include <algorithm>

namespace {

Configuration *currentConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

int actionCount() { return QMetaEnum::fromType<MenuItem::Action>().keyCount(); }

} // namespace

bool treeMenuLessThan(const MenuItem *s1, const MenuItem *s2)
{
    QString const first = s1->hierarchyIndex();
    QString const second = s2->hierarchyIndex();
    LogFormatter(LogLevel::Debug).log(Log::Datamodel)
        << Q_FUNC_INFO << "s1->hierarchy():" << first << "s2->hierarchy():" << second;
    QStringList const list1 = first.split(QLatin1Char('.'));
    QStringList const list2 = second.split(QLatin1Char('.'));
    int const common = std::min(list1.size(), list2.size());
    bool result = false;
    bool decided = false;
    for (int i = 0; i < common && !decided; ++i) {
        int const part1 = list1.at(i).toInt();
        int const part2 = list2.at(i).toInt();
        if (part1 != part2) {
            result = part1 < part2;
            decided = true;
        } else if (i == common - 1) {
            LogFormatter(LogLevel::Debug).log(Log::Datamodel) << "check";
        }
    }
    if (!decided)
        result = common > 0 && list1.size() < list2.size();
    LogFormatter(LogLevel::Debug).log(Log::Datamodel)
        << Q_FUNC_INFO << "s1->hierarchy():" << first << "s2->hierarchy():" << second << " sizelist1:" << list1.size()
        << "sizelist2" << list2.size() << "firstLessThanSecond:" << result;
    return result;
}

ServiceMenuTree::ServiceMenuTree(QQuickItem *parent)
    : MenuTree(parent)
{
    if (gCoreEnv) {
        if (ConfigurationManager *manager = gCoreEnv->configurationManager())
            connect(
                manager, &ConfigurationManager::configurationChanged, this, &ServiceMenuTree::onConfigurationChanged);
        connect(gCoreEnv->translator(), &Translator::languageChanged, this, &ServiceMenuTree::init);
    }
    if (GuiManager *manager = gGuiEnv ? gGuiEnv->guiManager() : nullptr)
        manager->serviceMenuModule()->registerMenuTree(this);
}

ServiceMenuTree::~ServiceMenuTree()
{
    if (GuiManager *manager = gGuiEnv ? gGuiEnv->guiManager() : nullptr)
        manager->serviceMenuModule()->unregisterMenuTree(this);
}

QString ServiceMenuTree::previous() const
{
    return m_historyIndex >= 1 && m_historyIndex - 1 < m_history.size() ? m_history.at(m_historyIndex - 1) : QString();
}

QString ServiceMenuTree::next() const
{
    return m_historyIndex < m_history.size() - 1 ? m_history.at(m_historyIndex + 1) : QString();
}

QQmlListProperty<MenuItem> ServiceMenuTree::favoriteList()
{
    return QQmlListProperty<MenuItem>(this, &m_favorites, &MenuTree::itemListCount, &MenuTree::itemListAt);
}

QQmlListProperty<MenuItem> ServiceMenuTree::userAccessMenuList()
{
    m_userAccessMenu = createUserAccessMenuList();
    return QQmlListProperty<MenuItem>(this, &m_userAccessMenu, &MenuTree::itemListCount, &MenuTree::itemListAt);
}

int ServiceMenuTree::loggedInUserRank() const { return m_pCurrentUser ? m_pCurrentUser->id() : NoLoggedInUser; }

void ServiceMenuTree::init()
{
    loadUserAccess();
    if (m_lastUserId == 0)
        m_lastUserId = TechnicalUser::User;
    logInUser(m_lastUserId);
    if (m_checkActions)
        doCheckActions();
}

QMap<int, QList<int>> ServiceMenuTree::loadUserAccessFromDb()
{
    QMap<int, QList<int>> access;
    if (Configuration *configuration = currentConfiguration())
        access = configuration->loadTechnicalUserAccess();
    int const count = actionCount();
    for (int action = 0; action < count; ++action) {
        if (access.value(action).isEmpty())
            access.insert(action, { TechnicalUser::Factory, TechnicalUser::Technician });
    }
    return access;
}

void ServiceMenuTree::initializeAccess(MenuItem *item, QMap<int, QList<int>> const &access)
{
    if (!item)
        return;
    QList<TechnicalUser::UserID> users;
    for (int id : access.value(item->action()))
        users.append(TechnicalUser::UserID(id));
    if (!users.contains(TechnicalUser::Factory))
        users.append(TechnicalUser::Factory);
    item->setAuthorizedUsers(users);
    if (auto *node = qobject_cast<MenuNode *>(item)) {
        for (MenuItem *child : node->menuChildren())
            initializeAccess(child, access);
    }
}

void ServiceMenuTree::loadUserAccess()
{
    QMap<int, QList<int>> const access = loadUserAccessFromDb();
    for (MenuItem *item : menuChildren())
        initializeAccess(item, access);
    emit userAccessMenuChanged();
}

bool ServiceMenuTree::isMenuItemInitialState(MenuItem *menuItem, QMap<int, QList<int>> &access)
{
    if (auto *node = qobject_cast<MenuNode *>(menuItem)) {
        for (MenuItem *child : node->menuChildren()) {
            if (!isMenuItemInitialState(child, access))
                return false;
        }
    }
    // Loading always allows the factory user (setAuthorizedUsers adds it), so a stored list without it loads
    // unchanged.
    QList<int> stored = access.value(menuItem->action());
    if (!stored.contains(int(TechnicalUser::Factory)))
        stored.append(int(TechnicalUser::Factory));
    QList<TechnicalUser::UserID> const authorized = menuItem->authorizedUsers();
    if (stored.size() != authorized.size())
        return false;
    return std::all_of(stored.cbegin(), stored.cend(),
        [&authorized](int id) { return authorized.contains(TechnicalUser::UserID(id)); });
}

bool ServiceMenuTree::isInitialState()
{
    if (!currentConfiguration())
        return false;
    QMap<int, QList<int>> access = loadUserAccessFromDb();
    for (MenuItem *item : menuChildren()) {
        if (!isMenuItemInitialState(item, access))
            return false;
    }
    return true;
}

bool ServiceMenuTree::saveMenuTreeAccess()
{
    QMap<int, QList<int>> access;
    for (MenuItem *item : menuList()) {
        if (!item || item->action() == m_itemAll.action())
            continue;
        QList<int> users;
        for (TechnicalUser::UserID id : item->authorizedUsers())
            users.append(int(id));
        access.insert(item->action(), users);
    }
    Configuration *configuration = currentConfiguration();
    // Nothing stored is no success.
    return configuration && configuration->saveUserAccess(access);
}

QList<MenuItem *> ServiceMenuTree::createUserAccessMenuList() const
{
    QList<MenuItem *> items { const_cast<FakeMenuItem *>(&m_itemAll) };
    items.append(menuList());
    return items;
}

void ServiceMenuTree::changeAccessForAllItems(bool isAvailable, int UserId)
{
    int const current = loggedInUserRank();
    for (MenuItem *item : m_userAccessMenu) {
        if (item->action() != m_itemAll.action())
            item->setUserAccess(current, UserId, isAvailable);
    }
}

int ServiceMenuTree::getAllStateForUser(int userId)
{
    int listing = 0;
    int total = 0;
    for (MenuItem *item : menuList()) {
        if (item->action() == m_itemAll.action())
            continue;
        ++total;
        if (item->authorizedUsers().contains(TechnicalUser::UserID(userId)))
            ++listing;
    }
    if (listing == 0)
        return 0;
    return listing == total ? 1 : 2;
}

void ServiceMenuTree::hideAllItems()
{
    QList<int> topLevel;
    for (MenuItem *item : menuChildren())
        topLevel.append(item->action());
    for (MenuItem *item : m_userAccessMenu) {
        item->setIsVisibleInSettings(item == &m_itemAll || topLevel.contains(item->action()));
        if (auto *node = qobject_cast<MenuNode *>(item))
            node->setIsChildrenVisibleInSettings(false);
    }
    if (m_isEditorChildrenVisible)
        setIsEditorChildrenVisible(false);
}

void ServiceMenuTree::showAllItems()
{
    for (MenuItem *item : m_userAccessMenu) {
        item->setIsVisibleInSettings(true);
        if (auto *node = qobject_cast<MenuNode *>(item))
            node->setIsChildrenVisibleInSettings(true);
    }
    if (!m_isEditorChildrenVisible)
        setIsEditorChildrenVisible(true);
}

void ServiceMenuTree::setIsEditorChildrenVisible(bool arg)
{
    if (arg == m_isEditorChildrenVisible)
        return;
    m_isEditorChildrenVisible = arg;
    for (FakeMenuItem *item : { &m_editorDisplayItem, &m_editorBeveragesItem, &m_editorRecipesItem,
             &m_editorIngredientsItem, &m_editorPhysicalLayoutItem, &m_editorCupTypeItem })
        item->setIsVisibleInSettings(arg);
    if (!arg) {
        m_editorBeveragesItem.setIsChildrenVisibleInSettings(false);
        m_editorRecipesItem.setIsChildrenVisibleInSettings(false);
    }
    emit isEditorChildrenVisibleChanged();
}

void ServiceMenuTree::goToWithHierarchy(QString const &hierarchyIndex)
{
    if (hierarchyIndex.isEmpty())
        return;
    if (!canExitCurrentPage(true))
        return;
    MenuItem *item = itemFromHierarchy(hierarchyIndex);
    if (!item) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "No item found at index" << hierarchyIndex;
        return;
    }
    // Checked whether or not the menu shows; the information page is where every user enters.
    if (!item->isAvailable() && item->action() != MenuItem::ActionSelect && hierarchyIndex != QLatin1String("0")) {
        if (isVisible())
            displayToast(QCoreApplication::translate("ServiceMenuTree", "You don't have access to this functionnality.",
                "Toast explaining that user don't have rights to show page"));
        return;
    }
    setSearchText(QString());
    privateGoTo(hierarchyIndex, item->isInHistory());
}

void ServiceMenuTree::goToWithAction(int action) { goToWithHierarchy(hierarchyFromAction(action)); }

bool ServiceMenuTree::goPrevious()
{
    if (m_historyIndex < 1 || m_historyIndex > m_history.size() || !canExitCurrentPage(true))
        return false;
    --m_historyIndex;
    privateGoTo(m_history.at(m_historyIndex), false);
    emit historyChanged();
    return true;
}

bool ServiceMenuTree::goNext()
{
    if (m_historyIndex + 1 >= m_history.size() || !canExitCurrentPage(true))
        return false;
    ++m_historyIndex;
    privateGoTo(m_history.at(m_historyIndex), false);
    emit historyChanged();
    return true;
}

void ServiceMenuTree::clearHistory()
{
    m_history.clear();
    m_historyIndex = 0;
    emit historyChanged();
}

void ServiceMenuTree::privateGoTo(QString const &hierarchyIndex, bool saveInHistory)
{
    bool record = saveInHistory;
    GuiSettings const *settings = qobject_cast<GuiSettings const *>(hardwareSettings());
    if (record && settings && settings->historyLogOnlyMenuPages()) {
        MenuItem const *item = menuItem(hierarchyIndex);
        record = item && item->isMenuPage();
    }
    if (record) {
        if (!currentHierarchy().isEmpty()) {
            while (m_historyIndex + 1 < m_history.size())
                m_history.removeLast();
            if (!m_history.isEmpty())
                ++m_historyIndex;
        }
        m_history.append(hierarchyIndex);
        emit historyChanged();
    }
    for (MenuItem *item : menuList()) {
        item->setSelected(false);
        item->setVisibleInMenu(false);
        item->setInCurrentMenu(false);
    }
    MenuTree::goToWithHierarchy(hierarchyIndex);
}

void ServiceMenuTree::setCurrentUser(TechnicalUser *user)
{
    if (!user || user == m_pCurrentUser)
        return;
    if (m_pCurrentUser || user->name() != QLatin1String("User"))
        LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuAccess).noquote() << user->name();
    m_pCurrentUser = user;
    m_lastUserId = user->id();
    emit currentUserChanged();
    LogManager::instance()->setEventUser(user->name());
    for (MenuItem *item : createUserAccessMenuList())
        updateAccess(item);
    updateFavoriteList();
}

void ServiceMenuTree::updateAccess(MenuItem *item)
{
    bool const available = m_pCurrentUser
        && (m_pCurrentUser->id() == TechnicalUser::Factory
            || item->authorizedUsers().contains(TechnicalUser::UserID(m_pCurrentUser->id())));
    item->setAvailableToUser(available);
    if (auto *node = qobject_cast<MenuNode *>(item)) {
        for (MenuItem *child : node->menuChildren())
            updateAccess(child);
    }
}

bool ServiceMenuTree::logWithPassword(QString const &pass)
{
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return false;
    TechnicalUser *found = nullptr;
    // Every code is compared, the first stored match wins.
    for (TechnicalUser *user : configuration->technicalSettings()->users()) {
        if (user->checkPassword(pass) && !found)
            found = user;
    }
    if (!found)
        return false;
    setCurrentUser(found);
    return true;
}

bool ServiceMenuTree::logWithUserId(TechnicalUser::UserID userId)
{
    bool allowed = userId == TechnicalUser::User;
    bool managementOff = false;
    if (userId == TechnicalUser::Factory) {
        Configuration *configuration = currentConfiguration();
        managementOff = configuration && !configuration->generalSettings()->userAccessManagementEnabled();
        allowed = managementOff || (gHardwareEnv && gHardwareEnv->isDebugMode());
    }
    if (!allowed) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "refused log-in without access code for user" << int(userId);
        return false;
    }
    if (!logInUser(userId))
        return false;
    // The factory user without a code is the menu's entry; the event history keeps why it was allowed.
    if (userId == TechnicalUser::Factory) {
        LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuAccess).noquote()
            << QStringLiteral("Menu opened without password as Factory user (%1)")
                   .arg(managementOff ? QStringLiteral("user access management disabled")
                                      : QStringLiteral("debug build"));
    }
    return true;
}

bool ServiceMenuTree::logWithUserId(int userId) { return logWithUserId(TechnicalUser::UserID(userId)); }

bool ServiceMenuTree::logInUser(int userId)
{
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return false;
    for (TechnicalUser *user : configuration->technicalSettings()->users()) {
        if (user->id() == userId) {
            setCurrentUser(user);
            return true;
        }
    }
    return false;
}

void ServiceMenuTree::updateFavoriteList()
{
    m_updatingFavorites = true;
    for (MenuItem *item : qAsConst(m_favorites))
        item->setIsFavorite(false);
    m_favorites.clear();
    if (currentConfiguration() && m_pCurrentUser) {
        for (int action : m_pCurrentUser->favoritesList()) {
            if (MenuItem *item = itemFromAction(MenuItem::Action(action))) {
                item->setIsFavorite(true);
                m_favorites.append(item);
            }
        }
    }
    std::sort(m_favorites.begin(), m_favorites.end(), treeMenuLessThan);
    emit favoriteListChanged();
    m_updatingFavorites = false;
}

void ServiceMenuTree::onFavoriteChanged()
{
    auto *item = qobject_cast<MenuItem *>(sender());
    if (m_updatingFavorites || !item)
        return;
    if (item->isFavorite()) {
        LogFormatter(LogLevel::Debug).log(Log::QML)
            << " favlist append:" << int(item->action()) << " " << item->title();
        m_favorites.append(item);
    } else {
        bool const listed = std::any_of(m_favorites.cbegin(), m_favorites.cend(),
            [item](MenuItem const *favorite) { return favorite->action() == item->action(); });
        if (listed) {
            LogFormatter(LogLevel::Debug).log(Log::QML)
                << " favlist remove:" << int(item->action()) << " " << item->title();
            m_favorites.removeAll(item);
        }
    }
    std::sort(m_favorites.begin(), m_favorites.end(), treeMenuLessThan);
    Configuration *configuration = currentConfiguration();
    if (configuration && m_pCurrentUser) {
        if (!configuration->saveTechMenuFavoriteItems(item->action(), item->isFavorite(), m_pCurrentUser->id())) {
            LogFormatter(LogLevel::Error).log(Log::QML)
                << Q_FUNC_INFO << ": Refused to store the favorite of action" << int(item->action());
            updateFavoriteList(); // the items and the list follow the user's stored favorites again
            return;
        }
        m_pCurrentUser->toggleFavorite(item->action(), item->isFavorite());
    }
    emit favoriteListChanged();
}

bool ServiceMenuTree::clearAllFavorites()
{
    Configuration *configuration = currentConfiguration();
    if (!configuration || !m_pCurrentUser)
        return false;
    if (!configuration->clearMenuFavoriteItems(m_pCurrentUser->id()))
        return false;
    m_pCurrentUser->clearAllFavorites();
    updateFavoriteList();
    return true;
}

bool ServiceMenuTree::canExitCurrentPage(bool displayToast)
{
    if (m_isResetNeed)
        return false;
    if (m_isLockedOnCurrentPage) {
        if (displayToast && !m_lockMessage.isEmpty())
            this->displayToast(QCoreApplication::translate("ServiceMenuTree", m_lockMessage.toUtf8().constData()));
        return false;
    }
    MenuPage *page = currentPage();
    if (!page)
        return true;
    if (page->pageModified() && !page->quitModifiedAllowed()) {
        QString const text
            = QCoreApplication::translate("ServiceMenuTree", "Please save or discard your changes first");
        if (displayToast && !text.isEmpty())
            this->displayToast(text);
        return false;
    }
    PageLock const lock = page->pageLock();
    if (lock.active()) {
        if (!lock.message().isEmpty()) {
            QString const text = QCoreApplication::translate("ServiceMenuTree", lock.message().toUtf8().constData());
            if (displayToast && !text.isEmpty())
                this->displayToast(text);
        }
        return false;
    }
    return true;
}

void ServiceMenuTree::setIsResetNeed(bool reset)
{
    if (m_isResetNeed == reset)
        return;
    m_isResetNeed = reset;
    emit isResetNeedChanged();
}

void ServiceMenuTree::setLockMessage(QString const &message)
{
    if (m_lockMessage == message)
        return;
    m_lockMessage = message;
    emit lockMessageChanged();
}

void ServiceMenuTree::setIsLockedOnCurrentPage(bool locked)
{
    if (m_isLockedOnCurrentPage == locked)
        return;
    m_isLockedOnCurrentPage = locked;
    emit isLockedOnCurrentPageChanged();
}

void ServiceMenuTree::setCheckActions(bool doCheckActions)
{
    if (m_checkActions == doCheckActions)
        return;
    m_checkActions = doCheckActions;
    emit checkActionsChanged();
}

void ServiceMenuTree::setMaxFavoriteCount(int maxFavoriteCount)
{
    if (m_maxFavoriteCount == maxFavoriteCount)
        return;
    m_maxFavoriteCount = maxFavoriteCount;
    emit maxFavoriteCountChanged(maxFavoriteCount);
}

void ServiceMenuTree::onMenuItemAdded(MenuItem *menuItem)
{
    MenuTree::onMenuItemAdded(menuItem);
    if (auto *node = qobject_cast<MenuNode *>(menuItem)) {
        connect(node, &MenuNode::itemAdded, this, &ServiceMenuTree::onMenuItemAdded, Qt::UniqueConnection);
        connect(node, &MenuNode::itemRemoved, this, &ServiceMenuTree::onMenuItemRemoved, Qt::UniqueConnection);
    }
    connectToFavoriteChanged(menuItem);
}

void ServiceMenuTree::onMenuItemRemoved(MenuItem *menuItem)
{
    MenuTree::onMenuItemRemoved(menuItem);
    // A removed entry no longer reaches the tree; registered again, it is connected again once.
    disconnectFromTree(menuItem);
    forgetEntry(menuItem);
}

void ServiceMenuTree::forgetDestroyedEntry(MenuItem *item)
{
    forgetEntry(item);
    MenuTree::forgetDestroyedEntry(item);
}

void ServiceMenuTree::forgetEntry(MenuItem *item)
{
    auto const goesWith = [item](MenuItem const *entry) { return isWithin(entry, item); };
    m_favorites.erase(std::remove_if(m_favorites.begin(), m_favorites.end(), goesWith), m_favorites.end());
    m_userAccessMenu.erase(
        std::remove_if(m_userAccessMenu.begin(), m_userAccessMenu.end(), goesWith), m_userAccessMenu.end());
}

void ServiceMenuTree::connectToFavoriteChanged(MenuItem *item)
{
    if (auto *node = qobject_cast<MenuNode *>(item)) {
        for (MenuItem *child : node->menuChildren())
            connectToFavoriteChanged(child);
    }
    connect(item, &MenuItem::isFavoriteChanged, this, &ServiceMenuTree::onFavoriteChanged, Qt::UniqueConnection);
}

void ServiceMenuTree::disconnectFromTree(MenuItem *item)
{
    if (auto *node = qobject_cast<MenuNode *>(item)) {
        for (MenuItem *child : node->menuChildren())
            disconnectFromTree(child);
        disconnect(node, &MenuNode::itemAdded, this, &ServiceMenuTree::onMenuItemAdded);
        disconnect(node, &MenuNode::itemRemoved, this, &ServiceMenuTree::onMenuItemRemoved);
    }
    disconnect(item, &MenuItem::isFavoriteChanged, this, &ServiceMenuTree::onFavoriteChanged);
}

void ServiceMenuTree::doCheckActions()
{
    QList<int> seen;
    for (MenuItem *item : menuList()) {
        int const action = item->action();
        if (seen.contains(action)) {
            LogFormatter(LogLevel::Error).log(Log::Global)
                << "Menu item " << item->title() << " has a duplicated action member " << action
                << "Please create a new value of MenuItem::Action and assign it to this entry.";
        } else {
            seen.append(action);
        }
    }
}

void ServiceMenuTree::onConfigurationChanged(const Configuration *) { init(); }

void ServiceMenuTree::displayToast(QString const &text) const
{
    if (gCoreEnv)
        gCoreEnv->displayToast(text);
}
