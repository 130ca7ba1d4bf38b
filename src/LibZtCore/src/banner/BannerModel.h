#pragma once

#include "banner/BannerManager.h"
#include "hierarchical/MutableHierarchicalDbObject.h"
#include "ztcore_export.h"

#include <QList>
#include <QQmlListProperty>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QVector>

#include <initializer_list>
#include <memory>

namespace core {
namespace banner {

class BannerEntity;

// One banner of the configuration: its kind and its slides, in display order. The top of its tree.
class ZTCORE_EXPORT BannerModel : public tools::MutableHierarchicalDbObject<BannerModel>
{
    Q_OBJECT
    Q_PROPERTY(
        QString translatedConfigurationName READ translatedConfigurationName NOTIFY translatedConfigurationNameChanged)
    Q_PROPERTY(QQmlListProperty<core::banner::BannerEntity> entities READ entitiesProperty NOTIFY entitiesChanged)

public:
    BannerModel(int dbId, BannerManager::Configuration conf, std::initializer_list<BannerEntity *> entities,
        BannerManager *parent);
    // The working copy: id only, no parent, no slides.
    BannerModel(BannerModel const &other);
    ~BannerModel() override;

    static QVector<void (BannerModel::*)()> makeDbPropertyChangedSignals();

    Q_INVOKABLE core::banner::BannerManager::Configuration getConf() const { return m_conf; }
    QList<BannerEntity *> entities() const { return m_entities; }
    QQmlListProperty<BannerEntity> entitiesProperty();
    void append(BannerEntity *entity);
    int length() const { return m_entities.size(); }
    // Null for an index below 0 or not below the length.
    BannerEntity *getEntity(int index) const;
    Q_INVOKABLE void newEntity(QUrl const &source);
    // Out of the list only: a discard puts it back, a save deletes its row.
    Q_INVOKABLE void removeEntity(core::banner::BannerEntity *entity);

    QString translatedConfigurationName() const;
    QSet<QString> textTranslationBasenames() const;

signals:
    void entitiesChanged();
    void translatedConfigurationNameChanged();

protected:
    void addEmptyQMLChild() override;
    QSet<tools::HierarchicalDbObject *> currentlyVisibleChildren() const override;
    void restoreRemovedChildren(QSet<tools::HierarchicalDbObject *> const &children) override;
    void removeUnregisteredChildren(QSet<tools::HierarchicalDbObject *> const &children) override;
    bool hasEqualDbValues(BannerModel const &other) const override;
    void loadDbSavedValues(BannerModel const &other) override;
    std::unique_ptr<BannerModel> localDbValuesCopyObject() const override;
    [[nodiscard]] int saveCurrentDbObject() override;
    [[nodiscard]] bool deleteCurrentDbObject() override;

    using tools::MutableHierarchicalDbObject<BannerModel>::loadDbSavedValues;

private:
    BannerManager::Configuration m_conf;
    QList<BannerEntity *> m_entities;
};

} // namespace banner
} // namespace core
