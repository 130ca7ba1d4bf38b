/*
 * Keeps the state of a menu entry, announces its changes, works out its address and decides which
 * user ranks hold rights to it. Setters store the value before they emit, so handlers read the new
 * state. The address comes from the visual parents, while the way to the tree goes through the
 * chain of parent menus; navigation needs both. Access changes pass one check of the acting rank
 * and then cascade to neighbouring ranks, where a smaller number means a higher rank.
 */
#include "menu/MenuItem.h"

#include "menu/MenuNode.h"
#include "menu/MenuTree.h"

#include "LogFormatter.h"

namespace {

// The rank number at which the loop that withdraws access ends. It is an int so that the loop
// counter compares with it directly.
int const s_lowestRank = TechnicalUser::User;

} // namespace

MenuItem::MenuItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Only the entries on the path to the current entry are shown, by their nodes.
    setVisible(false);
}

MenuItem::~MenuItem()
{
    // Leave the visual parent while still an entry, so that a node sees the removal of a whole entry.
    setParentItem(nullptr);
    // Lists of the node and the tree must not keep a destroyed entry.
    if (MenuNode *node = m_parentMenu.data())
        node->forgetDestroyedEntry(this);
    if (MenuTree *tree = menuTree())
        tree->forgetDestroyedEntry(this);
}

// Generates a setter that ignores an unchanged value, stores a new one and then emits. The signal
// call is passed in whole as the last argument, so it may carry the value or nothing.
#define ZT_MENU_SETTER(setter, member, type, ...)                                                                      \
    void MenuItem::setter(type value)                                                                                  \
    {                                                                                                                  \
        if (member == value)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        emit __VA_ARGS__;                                                                                              \
    }

// The three availability setters share one signal because isAvailable is computed from all three
// fields: it can change although the caller set just one of them.
ZT_MENU_SETTER(setAction, m_action, Action, actionChanged(value))
ZT_MENU_SETTER(setTitle, m_title, QString const &, titleChanged(value))
ZT_MENU_SETTER(setContextTitle, m_contextTitle, QString const &, contextTitleChanged())
ZT_MENU_SETTER(setSubtitle, m_subtitle, QString const &, subtitleChanged(value))
ZT_MENU_SETTER(setDescription, m_description, QString const &, descriptionChanged(value))
ZT_MENU_SETTER(setMenuIndex, m_menuIndex, int, menuIndexChanged(value))
ZT_MENU_SETTER(setIconSource, m_iconSource, QUrl const &, iconSourceChanged(value))
ZT_MENU_SETTER(setVisibleInMenu, m_visibleInMenu, bool, visibleInMenuChanged(value))
ZT_MENU_SETTER(setInCurrentMenu, m_inCurrentMenu, bool, inCurrentMenuChanged(value))
ZT_MENU_SETTER(setAvailableToUser, m_availableToUser, bool, availableChanged())
ZT_MENU_SETTER(setAvailableToAllUsers, m_availableToAllUsers, bool, availableChanged())
ZT_MENU_SETTER(setAvailabilityConditionValue, m_availabilityCondition, bool, availableChanged())
ZT_MENU_SETTER(setIsVisibleInSettings, m_isVisibleInSettings, bool, isVisibleInSettingsChanged(value))
ZT_MENU_SETTER(setPageHeight, m_pageHeight, int, pageHeightChanged())
ZT_MENU_SETTER(setIsStatusBarVisible, m_statusBarVisible, bool, isStatusBarVisibleChanged())
ZT_MENU_SETTER(setRootItem, m_isRootItem, bool, isRootItemChanged())
ZT_MENU_SETTER(setCanBeFavorite, m_canBeFavorite, bool, canBeFavoriteChanged())
ZT_MENU_SETTER(setInHistory, m_isInHistory, bool, isInHistoryChanged())
ZT_MENU_SETTER(setCapKeysVisibleButtons, m_capKeysVisibleButtons, unsigned int, capKeysVisibleButtonsChanged())
ZT_MENU_SETTER(setCapKeysEnabledButtons, m_capKeysEnabledButtons, unsigned int, capKeysEnabledButtonsChanged())

#undef ZT_MENU_SETTER

void MenuItem::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    onSelectedChanged(selected);
    emit selectedChanged(selected);
}

void MenuItem::onSelectedChanged(bool selected) { Q_UNUSED(selected) }

bool MenuItem::setIsFavorite(bool isFavorite)
{
    if (m_isFavorite != isFavorite) {
        m_isFavorite = isFavorite;
        emit isFavoriteChanged();
    }
    return true;
}

MenuNode *MenuItem::parentMenu() const { return m_parentMenu.data(); }

// Sets the link and nothing else: neither the visual parent nor a list of the node is touched. If
// the former node has been destroyed, the link is already null and setting null emits nothing.
void MenuItem::setParentMenu(MenuNode *parentMenu)
{
    if (m_parentMenu == parentMenu)
        return;
    m_parentMenu = parentMenu;
    emit parentMenuChanged();
}

MenuTree *MenuItem::menuTree() const
{
    MenuNode *top = m_parentMenu.data();
    if (!top)
        return nullptr;
    while (MenuNode *above = top->parentMenu())
        top = above;
    return qobject_cast<MenuTree *>(top);
}

void MenuItem::setHidden(bool hidden)
{
    if (m_hidden == hidden)
        return;
    m_hidden = hidden;
    // Hiding spreads down through the child entries; showing does not, so children hidden this way
    // stay hidden until they are shown themselves.
    if (hidden) {
        for (QQuickItem *child : childItems()) {
            if (auto *entry = qobject_cast<MenuItem *>(child))
                entry->setHidden(true);
        }
    }
    emit hiddenChanged();
}

void MenuItem::setCapKeysButtonsTexts(QStringList const &texts)
{
    m_capKeysButtonsTexts = texts;
    emit capKeysButtonsTextsChanged();
}

bool MenuItem::isUserAuthorized(int id) const
{
    return m_availableToAllUsers || m_authorizedUsers.contains(static_cast<TechnicalUser::UserID>(id));
}

bool MenuItem::isAccessModifiable(int currentUser, int targetUserID) const
{
    // A user may change the rights of lower ranks only, and only on an entry open to himself: user
    // 2 may change user 4, but neither user 2 nor user 1.
    if (currentUser >= targetUserID || !isUserAuthorized(currentUser))
        return false;
    // The rank comes from the caller: it may not claim more than the logged-in user has.
    if (MenuTree *tree = menuTree()) {
        int const loggedIn = tree->loggedInUserRank();
        if (loggedIn != MenuTree::NoLoggedInUser && currentUser < loggedIn)
            return false;
    }
    return true;
}

bool MenuItem::setUserAccess(int currentUser, int targetUserID, bool isAccess)
{
    LogFormatter(LogLevel::Debug).log(Log::Database)
        << "bool MenuItem::setUserAccess(int, int, bool)"
        << "currentUser:" << currentUser << " targetUser:" << targetUserID << " haveAccess:" << isAccess;
    if (!isAccessModifiable(currentUser, targetUserID))
        return false;
    auto const target = static_cast<TechnicalUser::UserID>(targetUserID);
    // Granting 5 as user 2 also adds 4 and 3, so no rank in between is left out. The inner calls
    // repeat the check and some of the work, but an id already listed is not added twice.
    if (isAccess) {
        if (!m_authorizedUsers.contains(target)) {
            m_authorizedUsers.append(target);
            emit accessChanged();
            emit availableChanged();
        }
        // Everyone ranked between the current user and the target gets it too.
        for (int k = targetUserID - 1; k > currentUser; --k)
            MenuItem::setUserAccess(currentUser, k, true);
        return true;
    }
    if (m_authorizedUsers.contains(target)) {
        // Factory keeps its right, and returning here also spares the ranks below it.
        if (target == TechnicalUser::Factory)
            return false;
        // A list given to setAuthorizedUsers may hold an id twice, so all its occurrences are
        // removed.
        m_authorizedUsers.removeAll(target);
        emit accessChanged();
        emit availableChanged();
    }
    // Everyone ranked below the target loses it too.
    for (int k = targetUserID + 1; k <= s_lowestRank; ++k)
        MenuItem::setUserAccess(currentUser, k, false);
    return true;
}

bool MenuItem::setAuthorizedUsers(QList<TechnicalUser::UserID> users)
{
    LogFormatter(LogLevel::Debug).log(Log::Database)
        << "bool MenuItem::setAuthorizedUsers(QList<TechnicalUser::UserID>)";
    m_authorizedUsers = users;
    if (!m_authorizedUsers.contains(TechnicalUser::Factory))
        m_authorizedUsers.append(TechnicalUser::Factory);
    return true;
}

void MenuItem::availabilityError() { emit availabilityErrorTriggered(); }

// Does nothing for an entry that has no parent menu or whose chain has no tree on top.
void MenuItem::show()
{
    if (!m_parentMenu)
        return;
    if (MenuTree *tree = menuTree())
        tree->navigate(hierarchyIndex());
}

QString MenuItem::hierarchyIndex() const
{
    QString index = QString::number(m_menuIndex);
    // Parts are put in front while climbing: index 2 inside entry 3 directly under the root gives
    // "3.2". The root adds no part, and a parent that is no menu entry ends the climb.
    for (QQuickItem *above = parentItem(); above; above = above->parentItem()) {
        auto *entry = qobject_cast<MenuItem *>(above);
        if (!entry || entry->isRoot())
            break;
        index.prepend(QString::number(entry->menuIndex()) + QLatin1Char('.'));
    }
    return index;
}

void MenuItem::goTo(QList<int> path) { Q_UNUSED(path) }

void MenuItem::goTo(MenuItem *item) { Q_UNUSED(item) }

QString MenuItem::toString() const
{
    QString const index = hierarchyIndex();
    // One tab per dot indents the line by depth: "3.2" gets one tab, "3" none.
    QString line(index.count(QLatin1Char('.')), QLatin1Char('\t'));
    line += index + QLatin1Char(' ') + m_title + QLatin1Char('\n');
    return line;
}

#include "moc_MenuItem.cpp"
