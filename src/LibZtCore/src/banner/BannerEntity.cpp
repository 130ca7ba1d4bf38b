#include "banner/BannerEntity.h"

#include "banner/BannerModel.h"
#include "banner/BannerTextField.h"

namespace core {
namespace banner {

BannerEntity::BannerEntity(int dbId, BannerModel *parent)
    : BannerDbObject(dbId, parent)
    , m_image(DatabaseImageProviderModel::bannerEntityImageProviderModel(), this)
{
}

void BannerEntity::addTextField(BannerTextField *field)
{
    if (!field || m_textFields.contains(field))
        return;
    m_textFields.append(field);
}

QSet<tools::HierarchicalDbObject *> BannerEntity::currentlyVisibleChildren() const
{
    QSet<tools::HierarchicalDbObject *> children;
    for (BannerTextField *field : m_textFields)
        children.insert(field);
    return children;
}

} // namespace banner
} // namespace core
