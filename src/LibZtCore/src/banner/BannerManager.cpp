#include "banner/BannerManager.h"

#include "banner/BannerEntity.h"
#include "banner/BannerModel.h"
#include "banner/BannerTextField.h"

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

QSet<QString> BannerManager::textBasenames(Configuration configuration) const
{
    QSet<QString> texts;
    for (BannerModel const *model : m_models) {
        if (!model || model->getConf() != configuration)
            continue;
        for (BannerEntity const *entity : model->entities()) {
            for (BannerTextField const *field : entity->textFields()) {
                if (!field->text().isEmpty())
                    texts.insert(field->text());
            }
        }
    }
    return texts;
}

} // namespace banner
} // namespace core
