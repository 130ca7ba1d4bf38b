/*
 * Copies each .qm file of the build's catalogue folder into the environment's translations folder,
 * creating that folder if needed and stopping at the first failure.
 */
#include "TestCatalogues.h"

#include "coreenvironment/CoreEnvironment.h"

#include <QDir>
#include <QFile>

bool installTestCatalogues(CoreEnvironment &environment)
{
    QDir const catalogues(QStringLiteral(ZT_TEST_CATALOGUE_DIR));
    QDir const folder(environment.getApplicationTranslationFolderPath());
    if (!QDir().mkpath(folder.path()))
        return false;
    for (QString const &name : catalogues.entryList({ QStringLiteral("*.qm") }, QDir::Files)) {
        // QFile::copy never overwrites, so an earlier copy has to go first.
        QFile::remove(folder.filePath(name));
        if (!QFile::copy(catalogues.filePath(name), folder.filePath(name)))
            return false;
    }
    return true;
}
