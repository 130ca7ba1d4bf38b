// Stages the desktop program's root as a machine past its first start with the fixture's configuration group, for
// scripts/run.sh: ZtStageMachineRoot <root>.
#include "PastFirstStartRoot.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <program root>\n", argv[0]);
        return 2;
    }
    QString error;
    if (!PastFirstStartRoot::stage(QFile::decodeName(argv[1]), true, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
