#pragma once

#include "zttools_export.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <memory>
#include <vector>

namespace tools {

// Base of database-backed objects that form a tree edited from QML and saved or discarded as a whole.
// It tracks the modified flag over the subtree and reconciles the children shown now with those registered
// at the last save. Derived classes keep the values, their saved copy and the visible children.
class ZTTOOLS_EXPORT HierarchicalDbObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool modified READ modified NOTIFY modifiedChanged)
    Q_PROPERTY(bool newObject READ isNewObject NOTIFY dbIdChanged)
    Q_PROPERTY(int dbId READ dbId NOTIFY dbIdChanged)

public:
    // Held by the caller of saves that run in one transaction of its own. While it lives, each saved node notes
    // its state first and removed children are destroyed only once kept: a failed commit gives the tree back
    // as it was (working copies, ids, registered children). Journals do not nest; a second one is inactive.
    // Main thread only, as the nodes.
    class ZTTOOLS_EXPORT SaveJournal
    {
    public:
        SaveJournal();
        // Gives back when neither kept nor given back.
        ~SaveJournal();
        SaveJournal(SaveJournal const &) = delete;
        SaveJournal &operator=(SaveJournal const &) = delete;

        void keep();
        void giveBack();

    private:
        friend class HierarchicalDbObject;
        struct Entry
        {
            QPointer<HierarchicalDbObject> node;
            int dbId = -1;
            bool tracking = false;
            QSet<HierarchicalDbObject *> registered;
            bool copyTaken = false;
            std::unique_ptr<HierarchicalDbObject> copy;
        };

        static SaveJournal *s_active;
        bool m_active = false;
        bool m_done = false;
        std::vector<std::unique_ptr<Entry>> m_entries;
        QList<QPointer<HierarchicalDbObject>> m_removed;
    };

    HierarchicalDbObject(int dbId, QObject *parent);
    HierarchicalDbObject(int dbId, HierarchicalDbObject *parent);
    ~HierarchicalDbObject() override;

    bool modified() const;
    bool isNewObject() const { return m_dbId == -1; }
    int dbId() const { return m_dbId; }
    HierarchicalDbObject *parentObject() const { return m_parentObject; }

    void setModified(bool modified);
    void setDbId(int dbId);

    // Stores the object and its modified descendants, deletes the rows of removed children. False when a
    // store or a delete failed; the tree then stays modified.
    [[nodiscard]] Q_INVOKABLE bool saveAll();
    Q_INVOKABLE void discardAll();
    Q_INVOKABLE void addChild();

    // Take a copy of the current values as the saved state and watch them; recursive covers the subtree.
    Q_INVOKABLE virtual void enableModificationTracking(bool recursive = false) = 0;
    Q_INVOKABLE virtual void disableModificationTracking(bool recursive = false) = 0;

    // Registered children that have been stored, by database id.
    QMap<int, HierarchicalDbObject *> dbStoredChildrenMap() const;

    // Recomputes the flag from differentThanCopy(); receiver of the registered children's modifiedChanged.
    void updateModified();

signals:
    void modifiedChanged();
    void dbIdChanged();

protected:
    virtual void addEmptyQMLChild() = 0;
    // Stores the object's own values; its database id, or -1 when storing failed.
    [[nodiscard]] virtual int saveCurrentDbObject() = 0;
    // Deletes the object's own row; false when that failed.
    [[nodiscard]] virtual bool deleteCurrentDbObject() = 0;
    virtual QSet<HierarchicalDbObject *> currentlyVisibleChildren() const = 0;
    virtual bool differentThanCopy() const = 0;
    virtual void restoreRemovedChildren(QSet<HierarchicalDbObject *> const &children) = 0;
    virtual void removeUnregisteredChildren(QSet<HierarchicalDbObject *> const &children) = 0;
    virtual void resetCopy() = 0;
    virtual void loadDbSavedValues() = 0;
    // The working copy handed to a save journal and taken back from it; none by default.
    virtual std::unique_ptr<HierarchicalDbObject> releaseCopy() { return nullptr; }
    virtual void restoreCopy(std::unique_ptr<HierarchicalDbObject> copy) { Q_UNUSED(copy) }

    // Logs an error when tracking is off; caller is the calling operation's signature.
    bool verifiedModificationTracking(char const *caller) const;
    void registerChild(HierarchicalDbObject *child);
    void unregisterChild(HierarchicalDbObject *child);
    void enableChildrenModificationTracking();
    void disableChildrenModificationTracking();

    bool m_trackingEnabled = false;
    QSet<HierarchicalDbObject *> m_registeredChildren;

private:
    HierarchicalDbObject *m_parentObject = nullptr;
    bool m_modified = false;
    int m_dbId;
};

} // namespace tools
