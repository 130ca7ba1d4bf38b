#pragma once

#include "menu/MenuItem.h"
#include "ztgui_export.h"

#include <QList>
#include <QPointer>

class MenuPage;

// An entry with child entries. QML nesting registers the children; the node numbers them, shows one of
// them at a time and finds or navigates entries along an index path.
class ZTGUI_EXPORT MenuNode : public MenuItem
{
    Q_OBJECT
    Q_PROPERTY(bool hasChildren READ hasChildren NOTIFY menuChildrenChanged)
    Q_PROPERTY(bool isChildrenVisibleInSettings READ isChildrenVisibleInSettings WRITE setIsChildrenVisibleInSettings
            NOTIFY isChildrenVisibleInSettingsChanged)
    Q_PROPERTY(bool isFakeMenuNode READ isFakeMenuNode WRITE setIsFakeMenuNode NOTIFY isFakeMenuNodeChanged)

public:
    explicit MenuNode(QQuickItem *parent = nullptr);

    QList<MenuItem *> menuChildren() const { return m_menuChildren; }
    bool hasChildren() const { return !m_menuChildren.isEmpty(); }
    MenuItem *currentChild() const { return m_currentChild.data(); }
    bool isChildrenVisibleInSettings() const { return m_isChildrenVisibleInSettings; }
    bool isFakeMenuNode() const { return m_isFakeMenuNode; }

    bool isMenuNode() const override { return true; }
    void goTo(QList<int> path) override;
    void goTo(MenuItem *item) override;
    void reset() override;
    QString toString() const override;

    // Drops an entry that is being destroyed from the children, without any signal.
    virtual void forgetDestroyedEntry(MenuItem *item);

public slots:
    bool setUserAccess(int currentUser, int targetUserID, bool isAccess);
    void setIsChildrenVisibleInSettings(bool visible);
    void setIsFakeMenuNode(bool isFakeMenuNode);

    MenuItem *menuItem(int index) const;
    MenuItem *menuItem(QList<int> path) const;
    MenuItem *menuItem(QString const &path) const;
    MenuPage *firstPage() const;
    bool hasPages() const;
    void selectItem(MenuItem *item);
    void addItem(MenuItem *item);

    virtual void onMenuItemAdded(MenuItem *item);
    virtual void onMenuItemRemoved(MenuItem *item);

signals:
    void menuChildrenChanged();
    void itemAdded(MenuItem *item);
    void itemRemoved(MenuItem *item);
    void isChildrenVisibleInSettingsChanged(bool arg);
    void isFakeMenuNodeChanged(bool isFakeMenuNode);

protected:
    void itemChange(ItemChange change, ItemChangeData const &value) override;
    void onSelectedChanged(bool selected) override;

    // Splits a dotted index into numbers; an empty or non-numeric part counts as 0.
    static QList<int> indexPath(QString const &text);

private slots:
    void onTitleChangeWithMissingAction();
    void onChildMenuChildrenChanged();

private:
    QList<MenuItem *> m_menuChildren;
    QPointer<MenuItem> m_currentChild;
    bool m_isChildrenVisibleInSettings = false;
    bool m_isFakeMenuNode = false;
};
