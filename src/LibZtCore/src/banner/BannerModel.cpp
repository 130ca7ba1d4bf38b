/*
 * Keeps the ordered slides of one banner kind and passes changes on to the manager that lists the
 * model. Adding and removing slides alters the list and emits entitiesChanged, while the overrides
 * let the base class restore, release, save and delete them. The model has no editable value of
 * its own to compare, so its working copy carries only id and configuration. Database calls go
 * through the current loader and fail without one.
 */
#include "banner/BannerModel.h"

#include "banner/BannerEntity.h"
#include "banner/BannerStorage.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationLoader.h"
#include "translation/Translator.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QHash>
#include <QMap>
#include <QVariant>

namespace core {
namespace banner {

namespace bannermodel {

char const *nameOf(BannerManager::Configuration conf)
{
    static QHash<int, char const *> const table { { BannerManager::NONE, QT_TR_NOOP("None") },
        { BannerManager::CAPSULES, QT_TR_NOOP("Capsules") }, { BannerManager::GRAINS, QT_TR_NOOP("Grains") },
        { BannerManager::BIO, QT_TR_NOOP("Bio") } };
    // Null for a value outside the table; the caller must test for it before translating.
    return table.value(int(conf), nullptr);
}



} // namespace bannermodel

BannerModel::BannerModel(
    int dbId, BannerManager::Configuration conf, std::initializer_list<BannerEntity *> entities, BannerManager *parent)
    : MutableHierarchicalDbObject(dbId, static_cast<QObject *>(parent))
    , m_conf(conf)
{
    // append does not change an entity's parent, so whoever creates the entities settles their
    // ownership.
    for (BannerEntity *entity : entities)
        append(entity);
    // Connected after the initial slides are appended, so filling the list here does not reach the
    // manager as a modification. Later changes make its own modified property re-read.
    if (parent)
        connect(this, &HierarchicalDbObject::modifiedChanged, parent, &BannerManager::modifiedChanged);
    // The configuration name is translated at each read, so a language switch needs only this
    // notification.
    if (gCoreEnv)
        connect(gCoreEnv->translator(), &Translator::languageChanged, this,
            &BannerModel::translatedConfigurationNameChanged);
}

BannerModel::BannerModel(BannerModel const &other)
    : MutableHierarchicalDbObject(other.dbId(), static_cast<QObject *>(nullptr))
    , m_conf(other.m_conf)
{
}

BannerModel::~BannerModel() = default;

QVector<void (BannerModel::*)()> BannerModel::makeDbPropertyChangedSignals()
{
    return { &BannerModel::entitiesChanged };
}

QQmlListProperty<BannerEntity> BannerModel::entitiesProperty()
{
    // QML works on m_entities itself through this pointer, so the model must outlive the property.
    return QQmlListProperty<BannerEntity>(this, &m_entities);
}

void BannerModel::append(BannerEntity *entity)
{
    m_entities.append(entity);
    emit entitiesChanged();
}

BannerEntity *BannerModel::getEntity(int index) const
{
    // With three slides the indexes 0 to 2 are valid; -1 and 3 give null instead of reaching
    // QList::at, which requires a valid index.
    return index >= 0 && index < m_entities.size() ? m_entities.at(index) : nullptr;
}

// With this model as parent, the new slide takes its translation disambiguation from the model's
// configuration.
void BannerModel::newEntity(QUrl const &source) { append(new BannerEntity(source, this)); }

void BannerModel::removeEntity(BannerEntity *entity)
{
    if (!entity || !m_entities.contains(entity)) {
        LogFormatter(LogLevel::Warning).log(Log::Banner)
            << Q_FUNC_INFO
            << qPrintable(
                   QStringLiteral(": Entity not found! ") + (entity ? entity->toString() : QStringLiteral("null")));
        return;
    }
    // Only the list entry goes; the object stays alive, so restoreRemovedChildren can append it
    // again.
    m_entities.removeAll(entity);
    emit entitiesChanged();
}

QString BannerModel::translatedConfigurationName() const
{
    char const *name = bannermodel::nameOf(m_conf);
    // The table holds source texts, and tr() looks them up now, in the language currently set.
    return name ? tr(name) : QString();
}

QSet<QString> BannerModel::textTranslationBasenames() const
{
    QSet<QString> texts;
    // A text used on several slides appears once in the result, which BannerManager::textBasenames
    // passes on.
    for (BannerEntity const *entity : m_entities)
        texts.unite(entity->textTranslationBasenames());
    return texts;
}

// The slide starts with id -1 and no picture address; setImage supplies one later.
void BannerModel::addEmptyQMLChild() { append(new BannerEntity(-1, this)); }

QSet<tools::HierarchicalDbObject *> BannerModel::currentlyVisibleChildren() const
{
    QSet<tools::HierarchicalDbObject *> children;
    for (BannerEntity *entity : m_entities)
        children.insert(entity);
    return children;
}

void BannerModel::restoreRemovedChildren(QSet<tools::HierarchicalDbObject *> const &children)
{
    for (tools::HierarchicalDbObject *child : children) {
        // Going through append emits entitiesChanged for each slide put back, so bindings follow.
        if (auto *entity = qobject_cast<BannerEntity *>(child))
            append(entity);
    }
}

void BannerModel::removeUnregisteredChildren(QSet<tools::HierarchicalDbObject *> const &children)
{
    for (tools::HierarchicalDbObject *child : children) {
        if (auto *entity = qobject_cast<BannerEntity *>(child))
            m_entities.removeAll(entity);
        // Deletion is deferred to the event loop, after the list has dropped the pointer and the
        // signal below has been sent.
        child->deleteLater();
    }
    if (!children.isEmpty())
        emit entitiesChanged();
}

// The copy takes its configuration from this model, and slides are children, so there is no value
// left that could differ. For the same reason loadDbSavedValues has nothing to take back.
bool BannerModel::hasEqualDbValues(BannerModel const &) const { return true; }

void BannerModel::loadDbSavedValues(BannerModel const &) { }

std::unique_ptr<BannerModel> BannerModel::localDbValuesCopyObject() const
{
    return std::make_unique<BannerModel>(*this);
}

int BannerModel::saveCurrentDbObject()
{
    ConfigurationLoader *loader = storage::currentLoader(Q_FUNC_INFO);
    // Returns what the loader reports, or -1 as the failure value when there is no loader, as
    // BannerEntity does.
    return loader ? loader->saveBannerModel(this) : -1;
}

bool BannerModel::deleteCurrentDbObject()
{
    ConfigurationLoader *loader = storage::currentLoader(Q_FUNC_INFO);
    if (!loader)
        return false;
    // Removes the row with this model's id; true is returned only when deleteRow reports success.
    if (storage::deleteRow(loader, QStringLiteral("Banner_Model"), QStringLiteral("id_banner_model"), dbId()))
        return true;
    LogFormatter(LogLevel::Error).log(Log::Banner) << Q_FUNC_INFO << ": Cannot delete model " << dbId();
    return false;
}

} // namespace banner
} // namespace core
