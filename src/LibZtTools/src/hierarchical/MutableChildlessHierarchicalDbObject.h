#pragma once

#include "hierarchical/MutableHierarchicalDbObject.h"

namespace tools {

// Leaf form of MutableHierarchicalDbObject: no children, so the node is modified exactly when its own values
// differ from the working copy.
template <typename T> class MutableChildlessHierarchicalDbObject : public MutableHierarchicalDbObject<T>
{
public:
    using MutableHierarchicalDbObject<T>::MutableHierarchicalDbObject;

protected:
    void addEmptyQMLChild() override { }
    QSet<HierarchicalDbObject *> currentlyVisibleChildren() const override { return {}; }
    void restoreRemovedChildren(QSet<HierarchicalDbObject *> const &) override { }
    void removeUnregisteredChildren(QSet<HierarchicalDbObject *> const &) override { }
};

} // namespace tools
