#include "HierarchicalDbObject.h"

#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"

namespace tools {

HierarchicalDbObject::SaveJournal *HierarchicalDbObject::SaveJournal::s_active = nullptr;

HierarchicalDbObject::SaveJournal::SaveJournal()
{
    if (s_active)
        return;
    s_active = this;
    m_active = true;
}

HierarchicalDbObject::SaveJournal::~SaveJournal()
{
    if (!m_done)
        giveBack();
}

void HierarchicalDbObject::SaveJournal::keep()
{
    if (m_done || !m_active)
        return;
    m_done = true;
    s_active = nullptr;
    for (QPointer<HierarchicalDbObject> const &child : qAsConst(m_removed)) {
        if (child)
            child->deleteLater();
    }
    m_entries.clear();
}

void HierarchicalDbObject::SaveJournal::giveBack()
{
    if (m_done || !m_active)
        return;
    m_done = true;
    s_active = nullptr;
    // Latest first: a node saved twice ends with the state it had before the first save.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        Entry &entry = **it;
        HierarchicalDbObject *node = entry.node.data();
        if (!node)
            continue;
        for (HierarchicalDbObject *child : node->m_registeredChildren - entry.registered)
            node->unregisterChild(child);
        for (HierarchicalDbObject *child : entry.registered - node->m_registeredChildren)
            node->registerChild(child);
        if (entry.copyTaken)
            node->restoreCopy(std::move(entry.copy));
        node->setDbId(entry.dbId);
        if (!entry.tracking)
            node->disableModificationTracking(false);
    }
    // Children before their parents, once every node holds its former state again.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        HierarchicalDbObject *node = (*it)->node.data();
        if (node && node->m_trackingEnabled)
            node->updateModified();
    }
    m_entries.clear();
}

HierarchicalDbObject::HierarchicalDbObject(int dbId, QObject *parent)
    : QObject(parent)
    , m_dbId(dbId)
{
    if (dbId == -1)
        setModified(true);
}

HierarchicalDbObject::HierarchicalDbObject(int dbId, HierarchicalDbObject *parent)
    : QObject(parent)
    , m_parentObject(parent)
    , m_dbId(dbId)
{
    if (dbId == -1)
        setModified(true);
}

HierarchicalDbObject::~HierarchicalDbObject() = default;

bool HierarchicalDbObject::modified() const
{
    verifiedModificationTracking("bool tools::HierarchicalDbObject::modified() const");
    return m_modified;
}

void HierarchicalDbObject::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged();
}

void HierarchicalDbObject::setDbId(int dbId)
{
    if (m_dbId == dbId)
        return;
    m_dbId = dbId;
    emit dbIdChanged();
}

void HierarchicalDbObject::addChild() { addEmptyQMLChild(); }

bool HierarchicalDbObject::verifiedModificationTracking(char const *caller) const
{
    if (m_trackingEnabled)
        return true;
    LogFormatter(LogLevel::Error).log(Log::Hierarchic)
        << caller << ": Modification tracking has not been enabled, should not use modification related properties";
    return false;
}

void HierarchicalDbObject::updateModified()
{
    verifiedModificationTracking("void tools::HierarchicalDbObject::updateModified()");
    setModified(differentThanCopy());
}

void HierarchicalDbObject::registerChild(HierarchicalDbObject *child)
{
    if (!child || m_registeredChildren.contains(child))
        return;
    m_registeredChildren.insert(child);
    connect(child, &HierarchicalDbObject::modifiedChanged, this, &HierarchicalDbObject::updateModified,
        Qt::UniqueConnection);
    // A child destroyed elsewhere must not stay behind as a dangling entry.
    connect(child, &QObject::destroyed, this, [this, child] { m_registeredChildren.remove(child); });
}

void HierarchicalDbObject::unregisterChild(HierarchicalDbObject *child)
{
    m_registeredChildren.remove(child);
    disconnect(child, nullptr, this, nullptr);
}

void HierarchicalDbObject::enableChildrenModificationTracking()
{
    for (HierarchicalDbObject *child : currentlyVisibleChildren()) {
        registerChild(child);
        child->enableModificationTracking(true);
    }
}

void HierarchicalDbObject::disableChildrenModificationTracking()
{
    for (HierarchicalDbObject *child : currentlyVisibleChildren() | m_registeredChildren) {
        child->disableModificationTracking(true);
        unregisterChild(child);
    }
}

bool HierarchicalDbObject::saveAll()
{
    if (!verifiedModificationTracking("bool tools::HierarchicalDbObject::saveAll()"))
        printAssertMsg("verifiedModificationTracking(Q_FUNC_INFO)",
            "Cannot save object without modification tracking enabled", __FILE__, __LINE__);

    SaveJournal::Entry *noted = nullptr;
    if (SaveJournal *journal = SaveJournal::s_active) {
        auto entry = std::make_unique<SaveJournal::Entry>();
        entry->node = this;
        entry->dbId = m_dbId;
        entry->tracking = m_trackingEnabled;
        entry->registered = m_registeredChildren;
        noted = entry.get();
        journal->m_entries.push_back(std::move(entry));
    }
    int const id = saveCurrentDbObject();
    if (id == -1)
        return false;
    if (noted) {
        noted->copy = releaseCopy();
        noted->copyTaken = true;
    }
    resetCopy();
    setDbId(id);

    QSet<HierarchicalDbObject *> const visible = currentlyVisibleChildren();
    bool deleted = true;
    for (HierarchicalDbObject *child : m_registeredChildren - visible) {
        // A row still stored keeps its child registered: the node stays modified, the next save deletes it
        // again and a discard brings the child back.
        if (!child->deleteCurrentDbObject()) {
            deleted = false;
            continue;
        }
        unregisterChild(child);
        if (SaveJournal::s_active)
            SaveJournal::s_active->m_removed.append(child);
        else
            child->deleteLater();
    }
    for (HierarchicalDbObject *child : QSet<HierarchicalDbObject *>(m_registeredChildren)) {
        if (child->modified() && visible.contains(child) && !child->saveAll())
            return false;
    }
    bool stored = deleted;
    for (HierarchicalDbObject *child : visible - m_registeredChildren) {
        registerChild(child);
        child->enableModificationTracking(false);
        stored = child->saveAll() && stored;
    }
    updateModified();
    return stored;
}

void HierarchicalDbObject::discardAll()
{
    if (!modified()) {
        LogFormatter(LogLevel::Warning).log(Log::Hierarchic) << Q_FUNC_INFO << ": Not modified, nothing to discard";
        return;
    }
    if (!verifiedModificationTracking("void tools::HierarchicalDbObject::discardAll()"))
        printAssertMsg("verifiedModificationTracking(Q_FUNC_INFO)",
            "Cannot discard object without modification tracking enabled", __FILE__, __LINE__);

    QSet<HierarchicalDbObject *> const visible = currentlyVisibleChildren();
    restoreRemovedChildren(m_registeredChildren - visible);
    removeUnregisteredChildren(visible - m_registeredChildren);
    loadDbSavedValues();
    for (HierarchicalDbObject *child : QSet<HierarchicalDbObject *>(m_registeredChildren)) {
        if (child->modified())
            child->discardAll();
    }
}

QMap<int, HierarchicalDbObject *> HierarchicalDbObject::dbStoredChildrenMap() const
{
    QMap<int, HierarchicalDbObject *> stored;
    for (HierarchicalDbObject *child : m_registeredChildren) {
        if (child->m_dbId >= 0)
            stored.insert(child->m_dbId, child);
    }
    return stored;
}

} // namespace tools
