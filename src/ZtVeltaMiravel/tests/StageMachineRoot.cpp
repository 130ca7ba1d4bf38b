// Stages the desktop program's root as a machine past its first start, for scripts/run.sh and the screen scenarios:
//   ZtStageMachineRoot <root>            with the program model's factory configuration group as the last
//                                        configuration (the group the build installs in the root's factory folder)
//                                        and the model's factory theme as the root's customisation file
//   ZtStageMachineRoot <root> --fixture  with the tests' fixture group instead (the machine-state screens)
#include "FactoryGroupRoot.h"
#include "PastFirstStartRoot.h"

#include "Path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace {

// The theme the model's settings name ("gui/defaultGuiCustomization") and the factory group's configuration uses.
char const ThemeName[] = "veltamiravel.json";

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    bool const fixture = argc == 3 && std::strcmp(argv[2], "--fixture") == 0;
    if (argc != 2 && !fixture) {
        std::fprintf(stderr, "usage: %s <program root> [--fixture]\n", argv[0]);
        return 2;
    }
    QString const root = QFile::decodeName(argv[1]);
    QString error;
    if (!PastFirstStartRoot::stage(root, fixture, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (fixture)
        return 0;
    FactoryGroupRoot group;
    if (!group.stage(root, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // The theme the configuration names, as the machine leaves the factory with it: the model's factory file as it
    // is, in the plain form the program reads (its GUI package hands over no file-cipher key).
    QString const themes = Path::instance()->customizationFolderPath();
    QString const theme = QDir(themes).filePath(QString::fromLatin1(ThemeName));
    QString const factoryTheme = Path::instance()->customizationFactoryPath() + ThemeName + QStringLiteral(".factory");
    if (!QFileInfo::exists(theme) && QFileInfo(factoryTheme).isFile()) {
        if (!QDir().mkpath(themes) || !QFile::copy(factoryTheme, theme)) {
            std::fprintf(stderr, "cannot copy %s to %s\n", qPrintable(factoryTheme), qPrintable(theme));
            return 1;
        }
    }
    if (!group.groupFile().isEmpty()) {
        std::printf(
            "Configuration group %s, configuration %d\n", qPrintable(group.groupFile()), group.configurationId());
    }
    return 0;
}
