#pragma once

#include "banner/BannerManager.h"
#include "hierarchical/HierarchicalDbObject.h"
#include "ztcore_export.h"

#include <QList>

#include <initializer_list>

namespace core {
namespace banner {

class BannerEntity;

// One banner of the configuration: its kind and its pictures, in display order.
class ZTCORE_EXPORT BannerModel : public tools::HierarchicalDbObject
{
    Q_OBJECT

public:
    BannerModel(int dbId, BannerManager::Configuration conf, std::initializer_list<BannerEntity *> entities,
        BannerManager *parent);

    BannerManager::Configuration getConf() const { return m_conf; }
    QList<BannerEntity *> entities() const { return m_entities; }
    void append(BannerEntity *entity);

    void enableModificationTracking(bool) override { }
    void disableModificationTracking(bool) override { }

protected:
    void addEmptyQMLChild() override { }
    int saveCurrentDbObject() override { return dbId(); }
    void deleteCurrentDbObject() override { }
    QSet<tools::HierarchicalDbObject *> currentlyVisibleChildren() const override;
    bool differentThanCopy() const override { return false; }
    void restoreRemovedChildren(QSet<tools::HierarchicalDbObject *> const &) override { }
    void removeUnregisteredChildren(QSet<tools::HierarchicalDbObject *> const &) override { }
    void resetCopy() override { }
    void loadDbSavedValues() override { }

private:
    BannerManager::Configuration m_conf;
    QList<BannerEntity *> m_entities;
};

} // namespace banner
} // namespace core
