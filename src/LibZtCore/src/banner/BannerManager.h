#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QQmlListProperty>
#include <QSet>
#include <QString>

namespace core {
namespace banner {

class BannerModel;

// The banner models of one configuration, one per banner kind, with the edit switches of the banner page.
class ZTCORE_EXPORT BannerManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(core::banner::BannerManager::Configuration config READ config WRITE setConfig NOTIFY configChanged)
    Q_PROPERTY(core::banner::BannerModel *model READ model NOTIFY modelChanged)
    Q_PROPERTY(QQmlListProperty<core::banner::BannerModel> models READ modelsProperty NOTIFY modelsChanged)
    Q_PROPERTY(bool modified READ modified NOTIFY modifiedChanged)
    Q_PROPERTY(bool modificationTracking READ modificationTracking WRITE setModificationTracking NOTIFY
            modificationTrackingChanged)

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

    explicit BannerManager(QObject *parent = nullptr);
    ~BannerManager() override;

    Configuration config() const { return m_config; }
    void setConfig(Configuration config);
    // Null for NONE and for a kind with no model in the map.
    BannerModel *model() const;
    QList<BannerModel *> models() const { return m_models; }
    QQmlListProperty<BannerModel> modelsProperty();
    bool modified() const;
    bool modificationTracking() const { return m_modificationTracking; }
    void setModificationTracking(bool on);

    // Saves every modified model; false, with an error line each, when one failed.
    [[nodiscard]] Q_INVOKABLE bool saveAll();
    Q_INVOKABLE void discardAll();
    Q_INVOKABLE core::banner::BannerModel *getModel(core::banner::BannerManager::Configuration cfg) const;

    void enableModificationTracking();
    void disableModificationTracking();

    // Rebuilds from the models read from the database; models of the previous load are released.
    void loadData(QList<BannerModel *> const &models);
    // The texts over the pictures of the banner model of that configuration; none without such a model.
    QSet<QString> textBasenames(Configuration cfg) const;

signals:
    void configChanged();
    void modelChanged();
    void modelsChanged();
    void modifiedChanged();
    void modificationTrackingChanged();

private:
    Configuration m_config = NONE;
    QMap<Configuration, BannerModel *> m_modelsByConfiguration;
    QList<BannerModel *> m_models;
    bool m_modificationTracking = false;
};

} // namespace banner
} // namespace core
