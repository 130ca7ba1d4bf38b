#include "HierarchicalDbObject.h"

#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"

namespace tools {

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

    int const id = saveCurrentDbObject();
    if (id == -1)
        return false;
    resetCopy();
    setDbId(id);

    QSet<HierarchicalDbObject *> const visible = currentlyVisibleChildren();
    for (HierarchicalDbObject *child : m_registeredChildren - visible) {
        child->deleteCurrentDbObject();
        unregisterChild(child);
        child->deleteLater();
    }
    for (HierarchicalDbObject *child : QSet<HierarchicalDbObject *>(m_registeredChildren)) {
        if (child->modified() && !child->saveAll())
            return false;
    }
    bool stored = true;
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
