#pragma once

#include "menu/MenuNode.h"
#include "menu/MenuPage.h"
#include "ztgui_export.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QString>

// The root of a technician-menu tree: takes its top-level entries from the item QML builds, keeps the flat
// list of every entry for the menu buttons, navigates with a bounded set of loaded pages and dumps the menu.
class ZTGUI_EXPORT MenuTree : public MenuNode
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<MenuItem> menu READ menu NOTIFY menuChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(MenuItem *currentItem READ currentItem NOTIFY currentItemChanged)
    Q_PROPERTY(MenuPage *currentPage READ currentPage NOTIFY currentItemChanged)
    Q_PROPERTY(QObject *menuRoot READ menuRoot WRITE setMenuRoot NOTIFY menuRootChanged)
    Q_PROPERTY(bool isAllItemVisible READ isAllItemVisible WRITE setIsAllItemVisible NOTIFY isAllItemVisibleChanged)
    Q_PROPERTY(int maxPagesLoaded READ maxPagesLoaded WRITE setMaxPagesLoaded NOTIFY maxPagesLoadedChanged)

public:
    // loggedInUserRank() of a tree that has no technical users.
    static int const NoLoggedInUser = -1;

    explicit MenuTree(QQuickItem *parent = nullptr);

    QQmlListProperty<MenuItem> menu();
    QList<MenuItem *> menuList() const { return m_menu; }
    QString searchText() const { return m_searchText; }
    MenuItem *currentItem() const;
    MenuPage *currentPage() const;
    QString currentHierarchy() const { return m_currentHierarchy; }
    QObject *menuRoot() const { return m_menuRoot.data(); }
    void setMenuRoot(QObject *root);
    bool isAllItemVisible() const { return m_isAllItemVisible; }
    int maxPagesLoaded() const { return m_maxPagesLoaded; }
    // The pages whose content stays loaded, most recently visited first; a destroyed page reads null.
    QList<MenuPage *> loadedPages() const;

    void updateVisualMenu();
    void createVisualMenu();
    void addChildrenToMenu(MenuNode *node);

    bool isRoot() const override { return true; }
    QString toString() const override;
    void forgetDestroyedEntry(MenuItem *item) override;

    // The rank (TechnicalUser::UserID) of the logged-in technical user, or NoLoggedInUser. Entries refuse
    // access changes asked in the name of a higher rank.
    virtual int loggedInUserRank() const { return NoLoggedInUser; }
    // The navigation an entry's show() asks for.
    virtual void navigate(QString const &hierarchyIndex) { goToWithHierarchy(hierarchyIndex); }

    // List-property access over a list of entries, for the list properties of derived trees.
    static int itemListCount(QQmlListProperty<MenuItem> *list);
    static MenuItem *itemListAt(QQmlListProperty<MenuItem> *list, int index);
    // Whether the entry is the other one or lies below it. Follows the visual parents, which stay readable
    // while a node is being destroyed.
    static bool isWithin(MenuItem const *entry, MenuItem const *top);

public slots:
    void goToWithHierarchy(QString const &hierarchyIndex);
    void goToWithAction(int action);
    MenuItem *itemFromHierarchy(QString const &hierarchy) const;
    MenuItem *itemFromHierarchy(QString const &hierarchy, QVector<MenuItem *> items) const;
    MenuItem *itemFromAction(MenuItem::Action action) const;
    MenuItem *itemFromAction(MenuItem::Action action, QVector<MenuItem *> items) const;
    QString hierarchyFromAction(int action) const;
    QString hierarchyFromAction(MenuItem::Action action, QVector<MenuItem *> items) const;
    void setSearchText(QString const &search);
    void updateSearch();
    bool toFile(QString const &fileExtension);
    bool toFile(QString const &exportFolder, QString const &fileExtension);
    void setIsAllItemVisible(bool visible);
    void setMaxPagesLoaded(int maxPagesLoaded);

    void onMenuItemAdded(MenuItem *item) override;
    void onMenuItemRemoved(MenuItem *item) override;

signals:
    void menuChanged();
    void searchTextChanged(QString arg);
    void currentItemChanged();
    void menuRootChanged();
    void isAllItemVisibleChanged(bool isAllItemVisible);
    void maxPagesLoadedChanged();

protected:
    void itemChange(ItemChange change, ItemChangeData const &value) override;

private slots:
    void onMenuChildrenChanged();

private:
    void listVisitedPage(MenuPage *page);

    int m_maxPagesLoaded = 4;
    QList<QPointer<MenuPage>> m_loadedPages;
    QString m_currentHierarchy;
    QList<MenuItem *> m_menu;
    QString m_searchText;
    QPointer<QQuickItem> m_menuRoot;
    bool m_isAllItemVisible = false;
};
