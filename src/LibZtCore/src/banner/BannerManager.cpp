#include "banner/BannerManager.h"

#include "banner/BannerModel.h"
#include "banner/BannerStorage.h"
#include "database/ConfigurationLoader.h"
#include "database/Transaction.h"

#include "Log.h"
#include "LogFormatter.h"

#include <memory>

namespace core {
namespace banner {

namespace bannermanager {

QList<BannerManager::Configuration> const &listedConfigurations()
{
    static QList<BannerManager::Configuration> const list { BannerManager::CAPSULES, BannerManager::GRAINS,
        BannerManager::BIO };
    return list;
}

} // namespace bannermanager

BannerManager::BannerManager(QObject *parent)
    : QObject(parent)
{
}

BannerManager::~BannerManager() = default;

void BannerManager::setConfig(Configuration config)
{
    if (m_config == config)
        return;
    m_config = config;
    emit configChanged();
    emit modelChanged();
}

BannerModel *BannerManager::model() const
{
    return m_config == NONE ? nullptr : m_modelsByConfiguration.value(m_config, nullptr);
}

QQmlListProperty<BannerModel> BannerManager::modelsProperty() { return QQmlListProperty<BannerModel>(this, &m_models); }

bool BannerManager::modified() const
{
    for (BannerModel const *model : m_models) {
        if (model->modified())
            return true;
    }
    return false;
}

void BannerManager::setModificationTracking(bool on)
{
    if (m_modificationTracking == on)
        return;
    m_modificationTracking = on;
    if (on)
        enableModificationTracking();
    else
        disableModificationTracking();
    emit modificationTrackingChanged();
}

bool BannerManager::saveAll()
{
    bool anyModified = false;
    for (BannerModel const *model : qAsConst(m_models))
        anyModified = anyModified || model->modified();
    if (!anyModified)
        return true;
    // One transaction for the whole tree: an enciphered group file is written back once, not once a row. The
    // rows of the nodes saved before a failing one are committed all the same; only a failed commit loses
    // them, and then the journal gives the tree back as it was before the save.
    ConfigurationLoader *loader = storage::currentLoader();
    std::unique_ptr<Transaction> transaction;
    if (loader && loader->database())
        transaction = std::make_unique<Transaction>(loader->database());
    tools::HierarchicalDbObject::SaveJournal journal;
    bool saved = true;
    for (BannerModel *model : qAsConst(m_models)) {
        if (!model->modified() || model->saveAll())
            continue;
        saved = false;
        LogFormatter(LogLevel::Error).log(Log::Banner)
            << Q_FUNC_INFO << ": Cannot save banner model " << model->translatedConfigurationName();
    }
    if (transaction && !transaction->commit()) {
        journal.giveBack();
        LogFormatter(LogLevel::Error).log(Log::Banner)
            << Q_FUNC_INFO << ": Cannot save banner models, the transaction was not committed";
        return false;
    }
    journal.keep();
    return saved;
}

void BannerManager::discardAll()
{
    for (BannerModel *model : qAsConst(m_models)) {
        if (model->modified())
            model->discardAll();
    }
}

BannerModel *BannerManager::getModel(Configuration cfg) const
{
    for (BannerModel *model : m_models) {
        if (model->getConf() == cfg)
            return model;
    }
    return nullptr;
}

void BannerManager::enableModificationTracking()
{
    for (BannerModel *model : qAsConst(m_models))
        model->enableModificationTracking(true);
}

void BannerManager::disableModificationTracking()
{
    for (BannerModel *model : qAsConst(m_models))
        model->disableModificationTracking(true);
}

void BannerManager::loadData(QList<BannerModel *> const &models)
{
    QList<BannerModel *> previous = m_modelsByConfiguration.values();
    previous.append(m_models);

    m_modelsByConfiguration.clear();
    for (BannerModel *model : models) {
        if (model)
            m_modelsByConfiguration.insert(model->getConf(), model);
    }
    m_models.clear();
    for (Configuration conf : bannermanager::listedConfigurations()) {
        BannerModel *model = m_modelsByConfiguration.value(conf, nullptr);
        if (!model) {
            // A kind without stored data gets a new model, listed and found like the stored ones.
            model = new BannerModel(-1, conf, {}, this);
            m_modelsByConfiguration.insert(conf, model);
        }
        m_models.append(model);
    }
    // Models read at this load but replaced by a later one of the same kind are not kept either.
    for (BannerModel *model : models) {
        if (model && !m_modelsByConfiguration.values().contains(model))
            previous.append(model);
    }
    for (BannerModel *model : qAsConst(previous)) {
        if (!m_modelsByConfiguration.values().contains(model))
            model->deleteLater();
    }
    emit modelsChanged();
    emit modelChanged();
    emit modifiedChanged();
}

QSet<QString> BannerManager::textBasenames(Configuration cfg) const
{
    BannerModel const *model = getModel(cfg);
    return model ? model->textTranslationBasenames() : QSet<QString>();
}

} // namespace banner
} // namespace core
