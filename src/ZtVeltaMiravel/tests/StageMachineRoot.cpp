// Stages the desktop program's root as a machine past its first start, for scripts/run.sh and the screen scenarios:
//   ZtStageMachineRoot <root>            with the program model's factory configuration group as the last
//                                        configuration (the group the build installs in the root's factory folder)
//   ZtStageMachineRoot <root> --fixture  with the tests' fixture group instead (the machine-state screens)
#include "FactoryGroupRoot.h"
#include "PastFirstStartRoot.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstring>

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
    if (!group.groupFile().isEmpty()) {
        std::printf(
            "Configuration group %s, configuration %d\n", qPrintable(group.groupFile()), group.configurationId());
    }
    return 0;
}
