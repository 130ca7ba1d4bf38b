#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

namespace core {
namespace banner {

class BannerModel;

// The banner models of the configuration.
class ZTCORE_EXPORT BannerManager : public QObject
{
    Q_OBJECT

public:
    // The banner configuration of a category; stored values outside the list are kept as they are.
    enum Configuration : int
    {
        NONE = 0,
        CAPSULES = 1,
        GRAINS = 2,
        BIO = 3
    };
    Q_ENUM(Configuration)

    using QObject::QObject;

    // Replaces the models; the previous ones that are not kept are released.
    void loadData(QList<BannerModel *> const &models);
    QList<BannerModel *> models() const { return m_models; }
    // The texts over the pictures of the banner model of that configuration; none without such a model.
    QSet<QString> textBasenames(Configuration configuration) const;

private:
    QList<BannerModel *> m_models;
};

} // namespace banner
} // namespace core
