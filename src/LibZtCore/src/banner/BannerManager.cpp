#include "banner/BannerManager.h"

#include "banner/BannerModel.h"

namespace core {
namespace banner {

void BannerManager::loadData(QList<BannerModel *> const &models)
{
    for (BannerModel *model : qAsConst(m_models)) {
        if (model && !models.contains(model))
            model->deleteLater();
    }
    m_models = models;
}

} // namespace banner
} // namespace core
