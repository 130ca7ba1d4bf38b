#include "envvarui/EnvVarStoreUi.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "envvar/EnvVarStore.h"

#include <QPair>
#include <QVector>

#include <algorithm>
#include <stdexcept>

namespace ztgui {
namespace envvarui {

using zttools::envvar::EnvVar;
using zttools::envvar::EnvVarStore;
using zttools::envvar::SaveResult;
using ValueType = EnvVar::ValueType;

namespace envvarstoreui {

int entryCount(QQmlListProperty<EnvVarUi> *list) { return static_cast<QList<EnvVarUi *> *>(list->data)->size(); }

EnvVarUi *entryAt(QQmlListProperty<EnvVarUi> *list, int index)
{
    auto const *entries = static_cast<QList<EnvVarUi *> *>(list->data);
    return index >= 0 && index < entries->size() ? entries->at(index) : nullptr;
}

} // namespace envvarstoreui

EnvVarStoreUi::EnvVarStoreUi(QObject *parent)
    : QObject(parent)
{
    EnvVarStore *store = EnvVarStore::instance();
    QVector<EnvVar *> const envVars = store->envVars();
    for (EnvVar *envVar : envVars)
        addEntry(*envVar);
    sortEntries();
    connect(store, &EnvVarStore::envVarAdded, this, &EnvVarStoreUi::onEnvVarAdded);
    // An entry must not outlive its variable.
    connect(store, &EnvVarStore::unregisterEnvVar, this, &EnvVarStoreUi::onEnvVarRemoved);
}

QQmlListProperty<EnvVarUi> EnvVarStoreUi::envVarsList()
{
    return QQmlListProperty<EnvVarUi>(this, &m_envVars, &envvarstoreui::entryCount, &envvarstoreui::entryAt);
}

bool EnvVarStoreUi::modified() const
{
    return std::any_of(m_envVars.cbegin(), m_envVars.cend(), [](EnvVarUi const *entry) { return entry->isModified(); });
}

bool EnvVarStoreUi::modifiedVarsNeedRestart() const
{
    return std::any_of(m_envVars.cbegin(), m_envVars.cend(),
        [](EnvVarUi const *entry) { return entry->isModified() && entry->needsRestart(); });
}

EnvVarUi *EnvVarStoreUi::envVarByName(QString const &name) const
{
    for (EnvVarUi *entry : m_envVars) {
        if (entry->name() == name)
            return entry;
    }
    return nullptr;
}

void EnvVarStoreUi::setSaveError(QString const &error)
{
    if (m_saveError == error)
        return;
    m_saveError = error;
    emit saveErrorChanged();
}

bool EnvVarStoreUi::isEnvVarEnabled(QString varName) const
{
    EnvVarUi const *entry = envVarByName(varName);
    return entry && entry->enabled();
}

bool EnvVarStoreUi::setEnvVarEnabled(QString varName, bool enabled)
{
    EnvVarUi *entry = envVarByName(varName);
    return entry && entry->setEnabled(enabled);
}

bool EnvVarStoreUi::saveChanges()
{
    // What the edited variables held, so that a failed save can take the edits back.
    QVector<QPair<EnvVar *, optional<QString>>> previous;
    for (EnvVarUi *entry : qAsConst(m_envVars)) {
        if (!entry->isModified())
            continue;
        previous.append({ &entry->envVar(), entry->envVar().stringValueOpt(ValueType::Env) });
        entry->applyNewStringValueEnv();
    }

    EnvVarStore *store = EnvVarStore::instance();
    QString const file = Path::instance()->launcherEnvironmentFile();
    SaveResult const result = store->save(file);
    if (!result.success) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Saving the environment failed:" << result.errorMessage.value_or(QString());
        // Variables the file does not name would otherwise keep the edit.
        for (auto it = previous.crbegin(); it != previous.crend(); ++it) {
            try {
                it->first->setStringValueOpt(ValueType::Env, it->second);
            } catch (std::invalid_argument const &error) {
                LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << QString::fromUtf8(error.what());
            }
        }
        store->load(file);
    }
    setSaveError(result.errorMessage.value_or(QString()));
    return result.success;
}

void EnvVarStoreUi::discardChanges()
{
    for (EnvVarUi *entry : qAsConst(m_envVars))
        entry->discardNewStringValueEnv();
}

void EnvVarStoreUi::onEnvVarAdded(EnvVar &envVar)
{
    addEntry(envVar);
    sortEntries();
    emit envVarsChanged();
}

void EnvVarStoreUi::onEnvVarRemoved(EnvVar *envVar)
{
    for (int index = 0; index < m_envVars.size(); ++index) {
        EnvVarUi *entry = m_envVars.at(index);
        if (&entry->envVar() != envVar)
            continue;
        bool const wasModified = entry->isModified();
        m_envVars.removeAt(index);
        // At once: the variable is half destroyed already.
        delete entry;
        emit envVarsChanged();
        if (wasModified)
            emit modifiedChanged();
        return;
    }
}

void EnvVarStoreUi::addEntry(EnvVar &envVar)
{
    auto *entry = new EnvVarUi(envVar, this);
    connect(entry, &EnvVarUi::changed, this, &EnvVarStoreUi::modifiedChanged);
    m_envVars.append(entry);
}

void EnvVarStoreUi::sortEntries()
{
    std::stable_sort(m_envVars.begin(), m_envVars.end(), [](EnvVarUi const *a, EnvVarUi const *b) { return *a < *b; });
}

} // namespace envvarui
} // namespace ztgui
