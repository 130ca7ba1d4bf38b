#pragma once

#include "TechnicalUser.h"
#include "menu/FakeMenuItem.h"
#include "menu/MenuTree.h"
#include "ztgui_export.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QQmlListProperty>
#include <QStringList>

class Configuration;

// The favourites' order: by hierarchy index, part by part as numbers, a prefix before its extensions.
ZTGUI_EXPORT bool treeMenuLessThan(const MenuItem *s1, const MenuItem *s2);

// The technician menu's tree: browser-like history, the logged-in user's favourites, per-user access rights
// loaded from and saved to the configuration, log-in, the guards that keep a page from being left and a check
// for duplicated actions.
class ZTGUI_EXPORT ServiceMenuTree : public MenuTree
{
    Q_OBJECT
    Q_PROPERTY(QString previous READ previous NOTIFY historyChanged)
    Q_PROPERTY(QString next READ next NOTIFY historyChanged)
    Q_PROPERTY(TechnicalUser *currentUser READ currentUser NOTIFY currentUserChanged)
    Q_PROPERTY(QQmlListProperty<MenuItem> favoriteList READ favoriteList NOTIFY favoriteListChanged)
    Q_PROPERTY(int maxFavoriteCount READ maxFavoriteCount WRITE setMaxFavoriteCount NOTIFY maxFavoriteCountChanged)
    Q_PROPERTY(QQmlListProperty<MenuItem> userAccessMenuList READ userAccessMenuList NOTIFY userAccessMenuChanged)
    Q_PROPERTY(bool isResetNeed READ isResetNeed WRITE setIsResetNeed NOTIFY isResetNeedChanged)
    // Keeps the technician on the current page, whatever page it is; the message (translation context
    // "ServiceMenuTree") is shown to whoever tries to leave.
    Q_PROPERTY(QString lockMessage READ lockMessage WRITE setLockMessage NOTIFY lockMessageChanged)
    Q_PROPERTY(bool isLockedOnCurrentPage READ isLockedOnCurrentPage WRITE setIsLockedOnCurrentPage NOTIFY
            isLockedOnCurrentPageChanged)
    Q_PROPERTY(bool checkActions READ checkActions WRITE setCheckActions NOTIFY checkActionsChanged)
    Q_PROPERTY(bool isEditorChildrenVisible READ isEditorChildrenVisible WRITE setIsEditorChildrenVisible NOTIFY
            isEditorChildrenVisibleChanged)
    Q_PROPERTY(MenuItem *itemAll READ itemAll CONSTANT)
    Q_PROPERTY(bool isEditorDisplayAvailable READ isEditorDisplayAvailable NOTIFY isEditorDisplayAvailableChanged)
    Q_PROPERTY(bool isEditorBeveragesAvailable READ isEditorBeveragesAvailable NOTIFY isEditorBeveragesAvailableChanged)
    Q_PROPERTY(bool isEditorBeveragesDisplayedAvailable READ isEditorBeveragesDisplayedAvailable NOTIFY
            isEditorBeveragesDisplayedAvailableChanged)
    Q_PROPERTY(bool isEditorBeveragesAvailableAvailable READ isEditorBeveragesAvailableAvailable NOTIFY
            isEditorBeveragesAvailableAvailableChanged)
    Q_PROPERTY(bool isEditorBeveragesUnavailableAvailable READ isEditorBeveragesUnavailableAvailable NOTIFY
            isEditorBeveragesUnavailableChanged)
    Q_PROPERTY(bool isEditorRecipesAvailable READ isEditorRecipesAvailable NOTIFY isEditorRecipesAvailableChanged)
    Q_PROPERTY(bool isEditorRecipesDisplayedAvailable READ isEditorRecipesDisplayedAvailable NOTIFY
            isEditorRecipesDisplayedAvailableChanged)
    Q_PROPERTY(bool isEditorRecipesAvailableAvailable READ isEditorRecipesAvailableAvailable NOTIFY
            isEditorRecipesAvailableAvailableChanged)
    Q_PROPERTY(bool isEditorRecipesUnavailableAvailable READ isEditorRecipesUnavailableAvailable NOTIFY
            isEditorRecipesUnavailableChanged)
    Q_PROPERTY(
        bool isEditorIngredientsAvailable READ isEditorIngredientsAvailable NOTIFY isEditorIngredientsAvailableChanged)
    Q_PROPERTY(bool isEditorPhysicalLayoutAvailable READ isEditorPhysicalLayoutAvailable NOTIFY
            isEditorPhysicalLayoutAvailableChanged)
    Q_PROPERTY(bool isEditorCupTypeAvailable READ isEditorCupTypeAvailable NOTIFY isEditorCupTypeAvailableChanged)

public:
    explicit ServiceMenuTree(QQuickItem *parent = nullptr);
    ~ServiceMenuTree() override;

    QString previous() const;
    QString next() const;
    QStringList history() const { return m_history; }
    int historyIndex() const { return m_historyIndex; }
    TechnicalUser *currentUser() const { return m_pCurrentUser; }
    int lastUserId() const { return m_lastUserId; }
    QQmlListProperty<MenuItem> favoriteList();
    QList<MenuItem *> favorites() const { return m_favorites; }
    int maxFavoriteCount() const { return m_maxFavoriteCount; }
    // Rebuilt at every read.
    QQmlListProperty<MenuItem> userAccessMenuList();
    bool isResetNeed() const { return m_isResetNeed; }
    QString lockMessage() const { return m_lockMessage; }
    bool isLockedOnCurrentPage() const { return m_isLockedOnCurrentPage; }
    bool checkActions() const { return m_checkActions; }
    bool isEditorChildrenVisible() const { return m_isEditorChildrenVisible; }
    MenuItem *itemAll() { return &m_itemAll; }

    bool isEditorDisplayAvailable() const { return m_editorDisplayItem.isAvailableToCurrentUser(); }
    bool isEditorBeveragesAvailable() const { return m_editorBeveragesItem.isAvailableToCurrentUser(); }
    bool isEditorBeveragesDisplayedAvailable() const
    {
        return m_editorBeveragesDisplayedItem.isAvailableToCurrentUser();
    }
    bool isEditorBeveragesAvailableAvailable() const
    {
        return m_editorBeveragesAvailableItem.isAvailableToCurrentUser();
    }
    bool isEditorBeveragesUnavailableAvailable() const
    {
        return m_editorBeveragesUnavailableItem.isAvailableToCurrentUser();
    }
    bool isEditorRecipesAvailable() const { return m_editorRecipesItem.isAvailableToCurrentUser(); }
    bool isEditorRecipesDisplayedAvailable() const { return m_editorRecipesDisplayedItem.isAvailableToCurrentUser(); }
    bool isEditorRecipesAvailableAvailable() const { return m_editorRecipesAvailableItem.isAvailableToCurrentUser(); }
    bool isEditorRecipesUnavailableAvailable() const
    {
        return m_editorRecipesUnavailableItem.isAvailableToCurrentUser();
    }
    bool isEditorIngredientsAvailable() const { return m_editorIngredientsItem.isAvailableToCurrentUser(); }
    bool isEditorPhysicalLayoutAvailable() const { return m_editorPhysicalLayoutItem.isAvailableToCurrentUser(); }
    bool isEditorCupTypeAvailable() const { return m_editorCupTypeItem.isAvailableToCurrentUser(); }

    int loggedInUserRank() const override;
    void navigate(QString const &hierarchyIndex) override { goToWithHierarchy(hierarchyIndex); }
    // A destroyed entry leaves the favourites and the access list, with the entries below it.
    void forgetDestroyedEntry(MenuItem *item) override;

    void updateFavoriteList();
    void updateAccess(MenuItem *item);
    void connectToFavoriteChanged(MenuItem *item);
    void initializeAccess(MenuItem *item, QMap<int, QList<int>> const &access);
    QList<MenuItem *> createUserAccessMenuList() const;
    void doCheckActions();

public slots:
    void init();
    QMap<int, QList<int>> loadUserAccessFromDb();
    void loadUserAccess();
    bool isInitialState();
    bool isMenuItemInitialState(MenuItem *menuItem, QMap<int, QList<int>> &access);
    [[nodiscard]] bool saveMenuTreeAccess();
    void changeAccessForAllItems(bool isAvailable, int UserId);
    int getAllStateForUser(int userId);
    void hideAllItems();
    void showAllItems();
    void setIsEditorChildrenVisible(bool arg);
    void goToWithHierarchy(QString const &hierarchyIndex);
    void goToWithAction(int action);
    bool goPrevious();
    bool goNext();
    void clearHistory();
    void setCurrentUser(TechnicalUser *user);
    bool logWithPassword(QString const &pass);
    // Only User, and Factory while user-access management is off or in debug mode.
    bool logWithUserId(TechnicalUser::UserID userId);
    bool logWithUserId(int userId);
    void onFavoriteChanged();
    bool clearAllFavorites();
    bool canExitCurrentPage(bool displayToast);
    bool canExitCurrentPage() { return canExitCurrentPage(true); }
    void setIsResetNeed(bool reset);
    void setLockMessage(QString const &message);
    void setIsLockedOnCurrentPage(bool locked);
    void setCheckActions(bool doCheckActions);
    void setMaxFavoriteCount(int maxFavoriteCount);
    void onMenuItemAdded(MenuItem *menuItem) override;
    void onMenuItemRemoved(MenuItem *menuItem) override;

signals:
    void historyChanged();
    void currentUserChanged();
    void favoriteListChanged();
    void maxFavoriteCountChanged(int maxFavoriteCount);
    void userAccessMenuChanged();
    void isResetNeedChanged();
    void lockMessageChanged();
    void isLockedOnCurrentPageChanged();
    void checkActionsChanged();
    void isEditorChildrenVisibleChanged();
    void usersChanged();
    void isEditorDisplayAvailableChanged();
    void isEditorBeveragesAvailableChanged();
    void isEditorBeveragesDisplayedAvailableChanged();
    void isEditorBeveragesAvailableAvailableChanged();
    void isEditorBeveragesUnavailableChanged();
    void isEditorRecipesAvailableChanged();
    void isEditorRecipesDisplayedAvailableChanged();
    void isEditorRecipesAvailableAvailableChanged();
    void isEditorRecipesUnavailableChanged();
    void isEditorIngredientsAvailableChanged();
    void isEditorPhysicalLayoutAvailableChanged();
    void isEditorCupTypeAvailableChanged();

private slots:
    void onConfigurationChanged(const Configuration *configuration);

private:
    void privateGoTo(QString const &hierarchyIndex, bool saveInHistory = false);
    // Any user id, for the re-login of init(); QML cannot reach it.
    bool logInUser(int userId);
    void disconnectFromTree(MenuItem *item);
    // Drops the entry and the entries below it from the favourites and the access list.
    void forgetEntry(MenuItem *item);
    void displayToast(QString const &text) const;

    QStringList m_history;
    QList<MenuItem *> m_favorites;
    bool m_updatingFavorites = false;
    int m_historyIndex = 0;
    QPointer<TechnicalUser> m_pCurrentUser;
    int m_lastUserId = TechnicalUser::User;
    bool m_isResetNeed = false;
    QString m_lockMessage;
    bool m_isLockedOnCurrentPage = false;
    bool m_checkActions = true;
    QList<MenuItem *> m_userAccessMenu;
    FakeMenuItem m_itemAll;
    FakeMenuItem m_editorDisplayItem;
    FakeMenuItem m_editorBeveragesItem;
    FakeMenuItem m_editorBeveragesDisplayedItem;
    FakeMenuItem m_editorBeveragesAvailableItem;
    FakeMenuItem m_editorBeveragesUnavailableItem;
    FakeMenuItem m_editorRecipesItem;
    FakeMenuItem m_editorRecipesDisplayedItem;
    FakeMenuItem m_editorRecipesAvailableItem;
    FakeMenuItem m_editorRecipesUnavailableItem;
    FakeMenuItem m_editorIngredientsItem;
    FakeMenuItem m_editorPhysicalLayoutItem;
    FakeMenuItem m_editorCupTypeItem;
    bool m_isEditorChildrenVisible = false;
    int m_maxFavoriteCount = 0;
};
