#pragma once

#include "menu/MenuNode.h"
#include "ztgui_export.h"

// A built-in entry outside any QML tree that carries its own hierarchy index text.
class ZTGUI_EXPORT FakeMenuItem : public MenuNode
{
public:
    FakeMenuItem() = default;

    QString hierarchyIndex() const override { return m_ownHierarchyIndex; }
    void setHierarchyIndex(QString const &index) { m_ownHierarchyIndex = index; }

private:
    QString m_ownHierarchyIndex;
};
