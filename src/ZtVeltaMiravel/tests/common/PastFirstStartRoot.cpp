#include "PastFirstStartRoot.h"

#include "ConfigurationGroupFixture.h"
#include "PastFirstStartMachine.h"

#include "Path.h"

#include <QDir>
#include <QFileInfo>

bool PastFirstStartRoot::stage(QString const &root, bool configuration, QString *error)
{
    QDir const folder(root);
    QString const machineFolder = folder.filePath(QStringLiteral("share/databases/machine"));
    if (!QFileInfo::exists(machineFolder + QStringLiteral("/factorySettings.ini"))
        && !PastFirstStartMachine().stage(machineFolder, error))
        return false;
    Path::instance()->init(folder.filePath(QStringLiteral("app/bin")), QStringLiteral("default"), QString());
    QString const configurations = Path::instance()->configurationsPath();
    if (!configuration || QFileInfo::exists(configurations + QStringLiteral("init.ini")))
        return true;
    ConfigurationGroupFixture group;
    group.modelName = QStringLiteral("newfenzo");
    group.loadable = true;
    // The program's own theme, which the first start takes from its factory copy.
    group.statements
        = QStringList { QStringLiteral("UPDATE Physical_Machine SET has_espresso_boiler = 1, has_instant_boiler = 0, "
                                       "has_espresso_for_instant_boiler = 0"),
              QStringLiteral("UPDATE General_Settings SET customization_file = 'veltamiravel.json', "
                             "default_customization_file = ''") };
    return group.stageLastConfiguration(configurations, error);
}
