#pragma once

#include "hierarchical/HierarchicalDbObject.h"

#include <QSet>
#include <QVector>

#include <memory>

namespace tools {

// Comparison side of the edit cycle for a node type T deriving from this template with itself as argument.
// While tracking is on the node keeps a working copy of its saved values and re-evaluates modified on every
// tracked signal of T.
//
// T supplies a copy constructor (database id and persisted values, no parent), the change signals and
//     static QVector<void (T::*)()> makeDbPropertyChangedSignals();
// which lists them; it is read once, on first use.
template <typename T> class MutableHierarchicalDbObject : public HierarchicalDbObject
{
public:
    using ChangeSignal = void (T::*)();

    using HierarchicalDbObject::HierarchicalDbObject;
    ~MutableHierarchicalDbObject() override = default;

    // Shared by all objects of T, built once and never changed afterwards.
    static QVector<ChangeSignal> const &dbPropertyChangedSignals()
    {
        static QVector<ChangeSignal> const signalList = T::makeDbPropertyChangedSignals();
        return signalList;
    }

    void enableModificationTracking(bool recursive = false) override
    {
        if (m_trackingEnabled)
            return;
        resetCopy();
        T *self = static_cast<T *>(this);
        for (ChangeSignal signal : dbPropertyChangedSignals())
            QObject::connect(self, signal, self, &HierarchicalDbObject::updateModified, Qt::UniqueConnection);
        m_trackingEnabled = true;
        if (recursive)
            enableChildrenModificationTracking();
    }

    void disableModificationTracking(bool recursive = false) override
    {
        if (!m_trackingEnabled)
            return;
        if (recursive)
            disableChildrenModificationTracking();
        T *self = static_cast<T *>(this);
        for (ChangeSignal signal : dbPropertyChangedSignals())
            QObject::disconnect(self, signal, self, &HierarchicalDbObject::updateModified);
        m_copy.reset();
        m_trackingEnabled = false;
    }

    // The working copy; null while tracking is off.
    T const *dbCopy() const { return m_copy.get(); }

protected:
    virtual bool hasEqualDbValues(T const &other) const = 0;
    virtual void loadDbSavedValues(T const &other) = 0;
    virtual std::unique_ptr<T> localDbValuesCopyObject() const = 0;

    void resetCopy() override
    {
        std::unique_ptr<T> copy = localDbValuesCopyObject();
        m_copy.swap(copy);
    }

    std::unique_ptr<HierarchicalDbObject> releaseCopy() override
    {
        return std::unique_ptr<HierarchicalDbObject>(m_copy.release());
    }

    void restoreCopy(std::unique_ptr<HierarchicalDbObject> copy) override
    {
        m_copy.reset(static_cast<T *>(copy.release()));
    }

    void loadDbSavedValues() override
    {
        // Without a copy there is no saved state to restore.
        if (m_copy)
            loadDbSavedValues(*m_copy);
    }

    bool differentThanCopy() const override
    {
        // Without a copy nothing proves the node equal to its saved state.
        if (!m_copy)
            return true;
        // A node whose row was never written differs from any saved state, even when a failed first save
        // already took its copy.
        if (isNewObject())
            return true;
        if (!hasEqualDbValues(*m_copy))
            return true;
        return !hasEqualChildrenDbValues();
    }

    bool hasEqualChildrenDbValues() const
    {
        if (m_registeredChildren != currentlyVisibleChildren())
            return false;
        for (HierarchicalDbObject *child : m_registeredChildren) {
            if (ChildAccess::differs(child))
                return false;
        }
        return true;
    }

private:
    // Reaches the protected comparison of another node of the tree.
    struct ChildAccess : HierarchicalDbObject
    {
        static bool differs(HierarchicalDbObject const *node) { return (node->*(&ChildAccess::differentThanCopy))(); }
    };

    std::unique_ptr<T> m_copy;
};

} // namespace tools
