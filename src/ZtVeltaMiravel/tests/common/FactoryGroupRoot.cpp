#include "FactoryGroupRoot.h"

#include "Path.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/SerializedSetting.h"
#include "database/AbstractDatabase.h"
#include "database/ConfigurationGroupDatabase.h"
#include "envvar/EnvVars.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>

namespace EnvVars = zttools::envvar::EnvVars;

namespace {

QString const FactorySuffix = QStringLiteral(".factory");
QString const PlainSuffix = QStringLiteral("sqlite");

bool failed(QString *error, QString const &text)
{
    if (error)
        *error = text;
    return false;
}

struct FactoryGroup
{
    QString modelName;
    int modelSubtype = -1;
    int firstConfigurationId = -1;
};

// The model, its subtype and the first configuration of a factory copy, read on a scratch copy: opening a group may
// upgrade it. An enciphered group opens under its own suffix, with enciphered groups switched on meanwhile.
bool readFactoryGroup(QString const &factoryFile, FactoryGroup *read, QString *error)
{
    QString const stored = QFileInfo(factoryFile).fileName().chopped(FactorySuffix.size());
    QTemporaryDir scratch;
    QString const copy = scratch.filePath(stored);
    if (!scratch.isValid() || !QFile::copy(factoryFile, copy))
        return failed(error, QStringLiteral("cannot copy %1 to a scratch folder").arg(factoryFile));
    QString const suffix = QFileInfo(stored).suffix();
    bool const enciphered = suffix != PlainSuffix;
    bool const wasEnciphered = EnvVars::EncryptedConfig();
    QString const previousSuffix = ConfigurationGroup::EncryptedFileSuffix;
    EnvVars::EncryptedConfig.set(enciphered);
    if (enciphered)
        ConfigurationGroup::setEncryptedExtension(suffix);
    bool loaded = false;
    {
        ConfigurationGroup group;
        loaded = group.open(copy, AbstractDatabase::MustExist) && group.load();
        if (loaded) {
            read->modelName = group.modelName();
            ConfigurationGroupDatabase *database = group.database();
            database->loadSerializedSettings(-1);
            if (SerializedSetting const *setting = database->serializedSetting(configdb::ConfigurationGroup))
                read->modelSubtype = setting->value(configdb::modelSubtype, -1).toInt();
            QList<int> ids;
            for (Configuration const *configuration : group.configurations())
                ids.append(configuration->id());
            std::sort(ids.begin(), ids.end());
            read->firstConfigurationId = ids.isEmpty() ? -1 : ids.first();
        }
        group.database()->close();
    }
    EnvVars::EncryptedConfig.set(wasEnciphered);
    ConfigurationGroup::setEncryptedExtension(previousSuffix);
    return loaded || failed(error, QStringLiteral("cannot open the configuration group of %1").arg(factoryFile));
}

// A byte copy that replaces the target in one rename.
bool copyWhole(QString const &source, QString const &target, QString *error)
{
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly))
        return failed(error, QStringLiteral("cannot read %1: %2").arg(source, in.errorString()));
    if (!out.open(QIODevice::WriteOnly))
        return failed(error, QStringLiteral("cannot write %1: %2").arg(target, out.errorString()));
    QByteArray const bytes = in.readAll();
    if (out.write(bytes) != bytes.size() || !out.commit())
        return failed(error, QStringLiteral("cannot write %1: %2").arg(target, out.errorString()));
    return true;
}

} // namespace

bool FactoryGroupRoot::stage(QString const &root, QString *error)
{
    m_groupFile.clear();
    m_configurationId = -1;
    Path::instance()->init(QDir(root).filePath(QStringLiteral("app/bin")), QStringLiteral("default"), QString());
    QString const factoryFolder = QDir::cleanPath(Path::instance()->configurationsFactoryPath()) + QLatin1Char('/');
    QString const configurations = QDir::cleanPath(Path::instance()->configurationsPath()) + QLatin1Char('/');
    QString const initFile = configurations + QStringLiteral("init.ini");
    if (QFileInfo::exists(initFile))
        return true;

    QStringList const factoryFiles
        = QDir(factoryFolder).entryList({ QStringLiteral("*") + FactorySuffix }, QDir::Files, QDir::Name);
    QStringList models;
    QString chosen;
    FactoryGroup group;
    for (QString const &name : factoryFiles) {
        FactoryGroup read;
        QString reason;
        if (!readFactoryGroup(factoryFolder + name, &read, &reason)) {
            models.append(name + QStringLiteral(": ") + reason);
            continue;
        }
        models.append(QStringLiteral("%1: model %2, subtype %3").arg(name, read.modelName).arg(read.modelSubtype));
        if (read.modelName != modelName || read.firstConfigurationId < 0)
            continue;
        if (read.modelSubtype == int(modelSubtype)) {
            chosen = name;
            group = read;
            break;
        }
        if (read.modelSubtype < 0 && chosen.isEmpty()) {
            chosen = name;
            group = read;
        }
    }
    if (chosen.isEmpty()) {
        return failed(error,
            QStringLiteral("no factory configuration group of the model %1, subtype %2 in %3 (%4)")
                .arg(modelName)
                .arg(int(modelSubtype))
                .arg(factoryFolder,
                    models.isEmpty() ? QStringLiteral("no factory file") : models.join(QStringLiteral("; "))));
    }

    QString const stored = chosen.chopped(FactorySuffix.size());
    if (!QDir().mkpath(configurations))
        return failed(error, QStringLiteral("cannot make %1").arg(configurations));
    if (!copyWhole(factoryFolder + chosen, configurations + stored, error))
        return false;
    // The keys the configuration manager writes when the group and then its configuration are chosen.
    QSettings init(initFile, QSettings::IniFormat);
    init.setValue(ConfigurationManager::ConfigurationGroupSetting, stored);
    init.setValue(ConfigurationManager::ConfigurationIdSetting, group.firstConfigurationId);
    init.sync();
    if (init.status() != QSettings::NoError)
        return failed(error, QStringLiteral("cannot write %1").arg(initFile));
    m_groupFile = configurations + stored;
    m_configurationId = group.firstConfigurationId;
    return true;
}
