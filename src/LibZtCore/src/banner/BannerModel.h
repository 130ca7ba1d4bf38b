#pragma once

#include "banner/BannerDbObject.h"
#include "banner/BannerManager.h"
#include "ztcore_export.h"

#include <QList>

#include <initializer_list>

namespace core {
namespace banner {

class BannerEntity;

// One banner of the configuration: its kind and its pictures, in display order.
class ZTCORE_EXPORT BannerModel : public BannerDbObject
{
    Q_OBJECT

public:
    BannerModel(int dbId, BannerManager::Configuration conf, std::initializer_list<BannerEntity *> entities,
        BannerManager *parent);

    BannerManager::Configuration getConf() const { return m_conf; }
    QList<BannerEntity *> entities() const { return m_entities; }
    void append(BannerEntity *entity);
    int length() const { return m_entities.size(); }
    // Null for an index below 0 or not below the length.
    BannerEntity *getEntity(int index) const;

protected:
    QSet<tools::HierarchicalDbObject *> currentlyVisibleChildren() const override;

private:
    BannerManager::Configuration m_conf;
    QList<BannerEntity *> m_entities;
};

} // namespace banner
} // namespace core
