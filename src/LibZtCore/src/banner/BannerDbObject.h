#pragma once

#include "hierarchical/HierarchicalDbObject.h"
#include "ztcore_export.h"

namespace core {
namespace banner {

// Base of the banner classes: a stored banner object with no copy to compare with and nothing to store
// beyond what the configuration loader writes.
class ZTCORE_EXPORT BannerDbObject : public tools::HierarchicalDbObject
{
    Q_OBJECT

public:
    using tools::HierarchicalDbObject::HierarchicalDbObject;

    void enableModificationTracking(bool) override { }
    void disableModificationTracking(bool) override { }

protected:
    void addEmptyQMLChild() override { }
    int saveCurrentDbObject() override { return dbId(); }
    void deleteCurrentDbObject() override { }
    QSet<tools::HierarchicalDbObject *> currentlyVisibleChildren() const override { return {}; }
    bool differentThanCopy() const override { return false; }
    void restoreRemovedChildren(QSet<tools::HierarchicalDbObject *> const &) override { }
    void removeUnregisteredChildren(QSet<tools::HierarchicalDbObject *> const &) override { }
    void resetCopy() override { }
    void loadDbSavedValues() override { }
};

} // namespace banner
} // namespace core
