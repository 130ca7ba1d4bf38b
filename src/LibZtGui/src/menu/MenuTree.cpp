/*
 * Drives the whole menu from its root: a flat list of entries for QML, the current index, the
 * search text and the recently visited pages. Registering or removing an entry here rebuilds the
 * flat list and then its visibility flags. Navigation by index or by action ends in
 * goToWithHierarchy(), which puts a page into the loaded list, selects along the path and
 * refreshes the flags. updateVisualMenu() derives these flags from selection, index and search
 * text, so it has to run after those have changed.
 */
#include "menu/MenuTree.h"

#include "LogFormatter.h"
#include "System.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

// Depth first, an entry before its children, so the first match in list order wins. The descent
// matters for lists handed in by a caller; m_menu already contains the deeper entries.
MenuItem *findByHierarchy(QString const &hierarchy, QList<MenuItem *> const &items)
{
    for (MenuItem *item : items) {
        if (item->hierarchyIndex() == hierarchy)
            return item;
        if (auto *node = qobject_cast<MenuNode *>(item)) {
            if (MenuItem *found = findByHierarchy(hierarchy, node->menuChildren()))
                return found;
        }
    }
    return nullptr;
}

// Same walk as findByHierarchy(). If several entries share an action, the first one found is the
// navigation target.
MenuItem *findByAction(MenuItem::Action action, QList<MenuItem *> const &items)
{
    for (MenuItem *item : items) {
        if (item->action() == action)
            return item;
        if (auto *node = qobject_cast<MenuNode *>(item)) {
            if (MenuItem *found = findByAction(action, node->menuChildren()))
                return found;
        }
    }
    return nullptr;
}

} // namespace

MenuTree::MenuTree(QQuickItem *parent)
    : MenuNode(parent)
{
    // Entries start invisible; the tree itself is shown.
    setVisible(true);
}

QQmlListProperty<MenuItem> MenuTree::menu()
{
    // Only count and at functions are supplied, so QML can read the list but not append to it or
    // clear it.
    return QQmlListProperty<MenuItem>(this, &m_menu, &MenuTree::itemListCount, &MenuTree::itemListAt);
}

int MenuTree::itemListCount(QQmlListProperty<MenuItem> *list)
{
    return static_cast<QList<MenuItem *> *>(list->data)->size();
}

MenuItem *MenuTree::itemListAt(QQmlListProperty<MenuItem> *list, int index)
{
    auto const *items = static_cast<QList<MenuItem *> *>(list->data);
    // QML may ask with an index from before the list shrank; it then gets null instead of an
    // out-of-range access.
    return index >= 0 && index < items->size() ? items->at(index) : nullptr;
}

// Looked up anew from the stored index on each call, so no pointer to a destroyed entry is kept.
MenuItem *MenuTree::currentItem() const { return itemFromHierarchy(m_currentHierarchy); }

MenuPage *MenuTree::currentPage() const
{
    MenuItem *item = currentItem();
    return item && item->isMenuPage() ? qobject_cast<MenuPage *>(item) : nullptr;
}

QList<MenuPage *> MenuTree::loadedPages() const
{
    // Most recently visited first. A page destroyed in the meantime appears as a null pointer, so
    // callers have to check each element.
    QList<MenuPage *> pages;
    for (QPointer<MenuPage> const &page : m_loadedPages)
        pages.append(page.data());
    return pages;
}

void MenuTree::setMenuRoot(QObject *root)
{
    if (!root) {
        LogFormatter(LogLevel::Debug).log(Log::Global) << "void MenuTree::setMenuRoot(QObject*)"
                                                       << "Menu root reset";
        m_menuRoot = nullptr;
    } else if (auto *item = qobject_cast<QQuickItem *>(root)) {
        m_menuRoot = item;
        // The root may be an item other than this tree, whose children cause no itemChange() here.
        // Those present now are registered by hand; this call does not watch for later ones.
        QList<QQuickItem *> const children = item->childItems();
        for (QQuickItem *child : children) {
            if (auto *entry = qobject_cast<MenuItem *>(child))
                onMenuItemAdded(entry);
        }
    } else {
        m_menuRoot = nullptr;
        LogFormatter(LogLevel::Error).log(Log::Global) << "void MenuTree::setMenuRoot(QObject*)"
                                                       << "Menu root it not a QtQuick item";
    }
    emit menuRootChanged();
}

void MenuTree::onMenuItemAdded(MenuItem *item)
{
    // The base class goes first because the rebuild below reads the children it has just updated.
    MenuNode::onMenuItemAdded(item);
    onMenuChildrenChanged();
    emit menuChanged();
}

void MenuTree::onMenuItemRemoved(MenuItem *item)
{
    MenuNode::onMenuItemRemoved(item);
    onMenuChildrenChanged();
    emit menuChanged();
}

bool MenuTree::isWithin(MenuItem const *entry, MenuItem const *top)
{
    // Follows the visual parents upwards and counts an entry as lying within itself.
    for (QQuickItem const *above = entry; above; above = above->parentItem()) {
        if (above == top)
            return true;
    }
    return false;
}

void MenuTree::forgetDestroyedEntry(MenuItem *item)
{
    // The base class drops the item from the direct children only, while m_menu holds entries of
    // all depths.
    MenuNode::forgetDestroyedEntry(item);
    // The entries below it go too: they are destroyed after it, when they no longer reach the tree.
    m_menu.erase(std::remove_if(m_menu.begin(), m_menu.end(),
                     [item](MenuItem const *entry) { return isWithin(entry, item); }),
        m_menu.end());
}

void MenuTree::addChildrenToMenu(MenuNode *node)
{
    QList<MenuItem *> const children = node->menuChildren();
    for (MenuItem *child : children) {
        // Parents come before their children, for example 1, 1.1, 1.2, 2. updateVisualMenu()
        // depends on this order.
        m_menu.append(child);
        child->setVisibleInMenu(false);
        if (auto *childNode = qobject_cast<MenuNode *>(child))
            addChildrenToMenu(childNode);
    }
}

void MenuTree::createVisualMenu()
{
    // Drops pointers only; the entries themselves live on.
    m_menu.clear();
    addChildrenToMenu(this);
}

void MenuTree::onMenuChildrenChanged()
{
    createVisualMenu();
    updateVisualMenu();
}

MenuItem *MenuTree::itemFromHierarchy(QString const &hierarchy) const { return findByHierarchy(hierarchy, m_menu); }

MenuItem *MenuTree::itemFromHierarchy(QString const &hierarchy, QVector<MenuItem *> items) const
{
    return findByHierarchy(hierarchy, items.toList());
}

MenuItem *MenuTree::itemFromAction(MenuItem::Action action) const { return findByAction(action, m_menu); }

MenuItem *MenuTree::itemFromAction(MenuItem::Action action, QVector<MenuItem *> items) const
{
    return findByAction(action, items.toList());
}

QString MenuTree::hierarchyFromAction(int action) const
{
    MenuItem *item = findByAction(static_cast<MenuItem::Action>(action), m_menu);
    return item ? item->hierarchyIndex() : QString();
}

QString MenuTree::hierarchyFromAction(MenuItem::Action action, QVector<MenuItem *> items) const
{
    MenuItem *item = findByAction(action, items.toList());
    return item ? item->hierarchyIndex() : QString();
}

void MenuTree::goToWithHierarchy(QString const &hierarchyIndex)
{
    // Stored even if the lookup below fails. In that case selection and menu flags stay as they
    // were and no signal is sent.
    m_currentHierarchy = hierarchyIndex;
    QList<int> const path = indexPath(hierarchyIndex);
    MenuItem *target = menuItem(path);
    if (!target) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "void MenuTree::goToWithHierarchy(const QString&)"
                                                       << ": Node item found with index" << hierarchyIndex;
        return;
    }
    // The page has to be marked as kept before goTo() selects it, because selection can lead
    // straight to showContent(), which requests content only for kept pages.
    if (target->isMenuPage())
        listVisitedPage(qobject_cast<MenuPage *>(target));
    goTo(path);
    // Needs the selection made by goTo(), since the flags depend on isSelected().
    updateVisualMenu();
    emit currentItemChanged();
}

// Keeps the most recently visited pages loaded. With a limit of 2 and pages 1.2, 1.1 listed, a
// visit to 1.3 unloads 1.1 and leaves 1.3, 1.2. Going back to 1.2 then only reorders the list.
void MenuTree::listVisitedPage(MenuPage *page)
{
    for (int i = 0; i < m_loadedPages.size(); ++i) {
        if (m_loadedPages.at(i) == page) {
            m_loadedPages.move(i, 0);
            return;
        }
    }
    // The check for an empty list protects takeLast() when the limit is 0 or negative; the visited
    // page is listed even then.
    if (!m_loadedPages.isEmpty() && m_loadedPages.size() >= m_maxPagesLoaded) {
        QPointer<MenuPage> const dropped = m_loadedPages.takeLast();
        // Null if the page was destroyed while listed; its place is freed all the same.
        if (dropped) {
            LogFormatter(LogLevel::Debug).log(Log::Global) << "void MenuTree::goToWithHierarchy(const QString&)"
                                                           << "Unload page" << dropped->title();
            dropped->setKeepPageLoaded(false);
        }
    }
    page->setKeepPageLoaded(true);
    m_loadedPages.prepend(page);
}

void MenuTree::goToWithAction(int action) { goToWithHierarchy(hierarchyFromAction(action)); }

void MenuTree::setSearchText(QString const &search)
{
    if (search == m_searchText)
        return;
    m_searchText = search;
    // Refreshed before the signal, so that handlers already see the filtered menu.
    updateVisualMenu();
    emit searchTextChanged(search);
}

void MenuTree::updateSearch()
{
    // Without a search text the flags do not depend on titles or subtitles, so there is nothing to
    // redo.
    if (!m_searchText.isEmpty())
        updateVisualMenu();
}

void MenuTree::updateVisualMenu()
{
    // A search ignores the tree structure and tests all entries that are not hidden. Indices match
    // by substring: "2.1" finds 2.1 but also 2.1.3 and 12.1.
    if (!m_searchText.isEmpty()) {
        for (MenuItem *entry : qAsConst(m_menu)) {
            entry->setInCurrentMenu(false);
            bool const match = !entry->isHidden()
                && (entry->title().contains(m_searchText, Qt::CaseInsensitive)
                    || entry->subtitle().contains(m_searchText, Qt::CaseInsensitive)
                    || entry->hierarchyIndex().contains(m_searchText, Qt::CaseInsensitive));
            entry->setVisibleInMenu(match);
        }
        return;
    }

    MenuNode *currentMenu = nullptr;
    // A current node lists its own children, a current page lists its siblings. If nothing is
    // found, currentMenu stays null and equals no parent below.
    if (MenuItem *current = itemFromHierarchy(m_currentHierarchy)) {
        currentMenu = current->isMenuNode() ? qobject_cast<MenuNode *>(current) : current->parentMenu();
    }
    bool const atInformationPage = m_currentHierarchy == QLatin1String("0");

    // With page 2.1 current, the children of node 2 form the current menu, entry 2 stays visible
    // as the selected one above them, and entries 1 and 3 disappear.
    for (MenuItem *entry : qAsConst(m_menu)) {
        MenuNode *parent = entry->parentMenu();
        // Entry 0 comes before all other rules, so it shows even when hidden, and its
        // inCurrentMenu flag is left alone.
        if (entry->hierarchyIndex() == QLatin1String("0")) {
            entry->setVisibleInMenu(true);
        } else if (m_isAllItemVisible) {
            entry->setVisibleInMenu(true);
            entry->setInCurrentMenu(true);
        } else if (entry->isHidden() || !parent) {
            entry->setVisibleInMenu(false);
            entry->setInCurrentMenu(false);
        } else if (parent->isSelected() || parent->isRoot()) {
            if (parent == currentMenu) {
                entry->setVisibleInMenu(true);
                entry->setInCurrentMenu(true);
            } else {
                // On levels outside the current menu only the selected entry remains, except that
                // index 0 shows the whole top level.
                entry->setVisibleInMenu(entry->isSelected() || (parent->isRoot() && atInformationPage));
                entry->setInCurrentMenu(false);
            }
        } else if (parent->isFakeMenuNode() && parent->isVisibleInMenu()) {
            // Children of such a node appear together with it, without it being selected. Its own
            // flag is already up to date because parents precede children in m_menu.
            entry->setVisibleInMenu(true);
            entry->setInCurrentMenu(true);
        } else {
            entry->setVisibleInMenu(false);
            entry->setInCurrentMenu(false);
        }
    }
}

void MenuTree::itemChange(ItemChange change, ItemChangeData const &value)
{
    // Hiding the tree deselects its children. m_currentHierarchy is not cleared, so currentItem()
    // still refers to the last target.
    if (change == ItemVisibleHasChanged && !value.boolValue)
        reset();
    MenuNode::itemChange(change, value);
}

void MenuTree::setIsAllItemVisible(bool visible)
{
    if (m_isAllItemVisible == visible)
        return;
    m_isAllItemVisible = visible;
    emit isAllItemVisibleChanged(visible);
}

void MenuTree::setMaxPagesLoaded(int maxPagesLoaded)
{
    if (m_maxPagesLoaded == maxPagesLoaded)
        return;
    m_maxPagesLoaded = maxPagesLoaded;
    emit maxPagesLoadedChanged();
}

QString MenuTree::toString() const
{
    // Unlike the base version this leaves out the text of the tree itself and starts with its
    // children.
    QString text;
    QList<MenuItem *> const children = menuChildren();
    for (MenuItem *child : children)
        text += child->toString();
    return text;
}

bool MenuTree::toFile(QString const &fileExtension) { return toFile(QDir::homePath(), fileExtension); }

bool MenuTree::toFile(QString const &exportFolder, QString const &fileExtension)
{
    // The comparison is case-sensitive, so "TXT" is refused, and it happens before any file is
    // created.
    if (fileExtension != QLatin1String("txt") && fileExtension != QLatin1String("csv")) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "bool MenuTree::toFile(const QString&, const QString&)"
                                                       << ": bad file extension";
        return false;
    }
    // The time format ends in a dot, so the extension follows directly. Names differ by second; a
    // further export within the same second is appended to the same file.
    QString const fileName = exportFolder + QStringLiteral("/zt_treeMenu")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh_mm_ss.")) + fileExtension;
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "bool MenuTree::toFile(const QString&, const QString&)"
                                                       << ": error creating file:" << fileName;
        return false;
    }
    if (fileExtension == QLatin1String("txt")) {
        QByteArray const text = toString().toLocal8Bit();
        // Compared with the size in bytes after conversion to the local encoding, so a partial
        // write counts as a failure.
        if (file.write(text) != text.size()) {
            LogFormatter(LogLevel::Error).log(Log::Global) << "bool MenuTree::toFile(const QString&, const QString&)"
                                                           << ": error writing file:" << fileName;
            return false;
        }
    }
    // Empties the buffer of QFile first, so that the sync below covers all data written.
    file.flush();
    if (!System::syncFile(file)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "bool MenuTree::toFile(const QString&, const QString&)"
                                                       << ": error syncing file:" << fileName;
        return false;
    }
    file.close();
    return true;
}
