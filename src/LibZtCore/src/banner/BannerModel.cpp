#include "banner/BannerModel.h"

#include "banner/BannerEntity.h"

namespace core {
namespace banner {

BannerModel::BannerModel(
    int dbId, BannerManager::Configuration conf, std::initializer_list<BannerEntity *> entities, BannerManager *parent)
    : BannerDbObject(dbId, parent)
    , m_conf(conf)
{
    for (BannerEntity *entity : entities)
        append(entity);
}

void BannerModel::append(BannerEntity *entity)
{
    if (!entity || m_entities.contains(entity))
        return;
    m_entities.append(entity);
}

BannerEntity *BannerModel::getEntity(int index) const
{
    return index >= 0 && index < m_entities.size() ? m_entities.at(index) : nullptr;
}

QSet<tools::HierarchicalDbObject *> BannerModel::currentlyVisibleChildren() const
{
    QSet<tools::HierarchicalDbObject *> children;
    for (BannerEntity *entity : m_entities)
        children.insert(entity);
    return children;
}

} // namespace banner
} // namespace core
