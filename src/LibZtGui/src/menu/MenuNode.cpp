/*
 * Keeps a menu level in step with its Qt Quick child items and lets callers walk the tree by
 * index. itemChange() feeds onMenuItemAdded() and onMenuItemRemoved(), which maintain
 * m_menuChildren and report each change upwards through menuChildrenChanged. Navigation takes a
 * list of indices: each level consumes the first one, selects the matching child and hands the
 * rest down. Selection drives visibility, since selectItem() marks the child and goTo() swaps it
 * with m_currentChild. An entry has to be registered and numbered before a path can reach it.
 */
#include "menu/MenuNode.h"

#include "menu/MenuPage.h"

#include "LogFormatter.h"

MenuNode::MenuNode(QQuickItem *parent)
    : MenuItem(parent)
{
}

void MenuNode::itemChange(ItemChange change, ItemChangeData const &value)
{
    if (change == ItemChildAddedChange) {
        if (auto *entry = qobject_cast<MenuItem *>(value.item))
            onMenuItemAdded(entry);
    } else if (change == ItemChildRemovedChange) {
        if (auto *entry = qobject_cast<MenuItem *>(value.item))
            onMenuItemRemoved(entry);
    }
    MenuItem::itemChange(change, value);
}

void MenuNode::onMenuItemAdded(MenuItem *item)
{
    if (!item)
        return;
    // An item that a child node already holds is not taken over here, so it keeps that node as its
    // parent menu. The two signals at the end go out in either case.
    bool present = false;
    for (MenuItem *child : qAsConst(m_menuChildren)) {
        auto *node = qobject_cast<MenuNode *>(child);
        if (node ? node->m_menuChildren.contains(item) : child == item) {
            present = true;
            break;
        }
    }
    if (!present) {
        if (item->action() == ActionUndefined) {
            LogFormatter(LogLevel::Error).log(Log::Global)
                << "virtual void MenuNode::onMenuItemAdded(MenuItem*)"
                << "Menu item with title" << item->title() << "has no value for property 'action'";
            // The title may still be unset when the entry is added, so the error is logged again
            // on each title change, when it can name the entry.
            connect(
                item, &MenuItem::titleChanged, this, &MenuNode::onTitleChangeWithMissingAction, Qt::UniqueConnection);
        }
        // -1 means that no index was given. Counting starts from 0, so the first such entry gets
        // 1; beside children 1 and 4 a new one gets 5.
        if (item->menuIndex() == -1) {
            int largest = 0;
            for (MenuItem *child : qAsConst(m_menuChildren))
                largest = qMax(largest, child->menuIndex());
            item->setMenuIndex(largest + 1);
        }
        item->setParentMenu(this);
        if (auto *node = qobject_cast<MenuNode *>(item)) {
            // A change deep in the tree climbs level by level, because each node emits its own
            // menuChildrenChanged in answer to a child's.
            connect(node, &MenuNode::menuChildrenChanged, this, &MenuNode::onChildMenuChildrenChanged,
                Qt::UniqueConnection);
        }
        m_menuChildren.append(item);
        item->setSelected(false);
    }
    emit itemAdded(item);
    emit menuChildrenChanged();
}

void MenuNode::onMenuItemRemoved(MenuItem *item)
{
    if (item && m_menuChildren.contains(item)) {
        // Cuts both connections made on adding, so a removed entry no longer triggers slots here.
        disconnect(item, nullptr, this, nullptr);
        m_menuChildren.removeAll(item);
    }
    emit itemRemoved(item);
    emit menuChildrenChanged();
}

// Compares pointers only and never calls into the entry, which may be half destroyed.
void MenuNode::forgetDestroyedEntry(MenuItem *item) { m_menuChildren.removeAll(item); }

void MenuNode::onTitleChangeWithMissingAction()
{
    auto *entry = qobject_cast<MenuItem *>(sender());
    if (!entry)
        return;
    LogFormatter(LogLevel::Error).log(Log::Global)
        << "void MenuNode::onTitleChangeWithMissingAction()" << entry->title() << "Menu is missing action"
        << static_cast<int>(entry->action());
}

void MenuNode::onChildMenuChildrenChanged() { emit menuChildrenChanged(); }

MenuItem *MenuNode::menuItem(int index) const
{
    for (MenuItem *child : m_menuChildren) {
        if (child->menuIndex() == index)
            return child;
    }
    return nullptr;
}

MenuItem *MenuNode::menuItem(QList<int> path) const
{
    // Path [2, 1] looks up child 2 here and asks that child for [1]. The child has to be a node as
    // long as indices are left over.
    if (path.isEmpty())
        return nullptr;
    int const index = path.takeFirst();
    MenuItem *child = menuItem(index);
    if (!child) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "MenuItem* MenuNode::menuItem(QList<int>)"
                                                       << ": Couldn't find menu index" << index;
        return nullptr;
    }
    if (path.isEmpty())
        return child;
    if (auto *node = qobject_cast<MenuNode *>(child))
        return node->menuItem(path);
    LogFormatter(LogLevel::Error).log(Log::Global) << "MenuItem* MenuNode::menuItem(QList<int>)"
                                                   << ": Cannot access children of a page with index" << index;
    return nullptr;
}

MenuItem *MenuNode::menuItem(QString const &path) const { return menuItem(indexPath(path)); }

QList<int> MenuNode::indexPath(QString const &text)
{
    QList<int> path;
    // "2.1" becomes [2, 1]. toInt() reports no failure here, so a malformed part is looked up as
    // index 0.
    for (QStringRef const &part : text.splitRef(QLatin1Char('.')))
        path.append(part.toInt());
    return path;
}

MenuPage *MenuNode::firstPage() const
{
    // Looks at direct children in the order they were registered, not by menuIndex. A node that
    // holds only further nodes therefore has no first page.
    for (MenuItem *child : m_menuChildren) {
        if (child->isMenuPage())
            return qobject_cast<MenuPage *>(child);
    }
    return nullptr;
}

bool MenuNode::hasPages() const { return firstPage() != nullptr; }

void MenuNode::selectItem(MenuItem *item)
{
    // The loop runs over a copy, so handlers started by setSelected() may change m_menuChildren
    // without breaking it. With a null item no child matches and all are deselected.
    QList<MenuItem *> const children = m_menuChildren;
    for (MenuItem *child : children)
        child->setSelected(child == item);
    goTo(item);
}

void MenuNode::addItem(MenuItem *item) { m_menuChildren.append(item); }

void MenuNode::goTo(MenuItem *item)
{
    if (item == m_currentChild)
        return;
    // m_currentChild is a QPointer and turns null when its entry is destroyed, so no dead item is
    // hidden here.
    if (m_currentChild)
        m_currentChild->setVisible(false);
    m_currentChild = item;
    if (item)
        item->setVisible(true);
}

void MenuNode::goTo(QList<int> path)
{
    if (path.isEmpty())
        return;
    int const index = path.takeFirst();
    MenuItem *child = menuItem(index);
    if (!child) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "virtual void MenuNode::goTo(QList<int>)"
                                                       << ": Couldn't find menu index" << index;
        return;
    }
    // The child is selected before the descent, so a path that fails further down still leaves the
    // levels above it selected.
    selectItem(child);
    if (!path.isEmpty())
        child->goTo(path);
}

void MenuNode::reset() { selectItem(nullptr); }

void MenuNode::onSelectedChanged(bool selected)
{
    if (!selected)
        selectItem(nullptr);
}

bool MenuNode::setUserAccess(int currentUser, int targetUserID, bool isAccess)
{
    if (!MenuItem::setUserAccess(currentUser, targetUserID, isAccess))
        return false;
    // Granting climbs through the parents until there is none or the base call returns false.
    // Withdrawing goes down to the direct children instead.
    if (isAccess) {
        // The whole path from the root to the node becomes accessible.
        if (MenuNode *parent = parentMenu())
            parent->MenuNode::setUserAccess(currentUser, targetUserID, true);
    } else {
        QList<MenuItem *> const children = m_menuChildren;
        for (MenuItem *child : children)
            child->MenuItem::setUserAccess(currentUser, targetUserID, false);
    }
    return true;
}

void MenuNode::setIsChildrenVisibleInSettings(bool visible)
{
    if (m_isChildrenVisibleInSettings == visible)
        return;
    m_isChildrenVisibleInSettings = visible;
    QList<MenuItem *> const children = m_menuChildren;
    for (MenuItem *child : children) {
        child->setIsVisibleInSettings(visible);
        // Hiding reaches the nodes below as well, while showing touches the direct children only,
        // so deeper levels stay hidden until their own node is switched on.
        if (!visible) {
            if (auto *node = qobject_cast<MenuNode *>(child))
                node->setIsChildrenVisibleInSettings(false);
        }
    }
    emit isChildrenVisibleInSettingsChanged(visible);
}

void MenuNode::setIsFakeMenuNode(bool isFakeMenuNode)
{
    if (m_isFakeMenuNode == isFakeMenuNode)
        return;
    m_isFakeMenuNode = isFakeMenuNode;
    emit isFakeMenuNodeChanged(isFakeMenuNode);
}

QString MenuNode::toString() const
{
    QString text = MenuItem::toString();
    for (MenuItem *child : m_menuChildren)
        text += child->toString();
    return text;
}
