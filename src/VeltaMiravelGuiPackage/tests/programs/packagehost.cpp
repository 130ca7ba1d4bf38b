// A host that loads the package and never unloads it: "packagehost <package file> <ending>".
// Endings: "return" returns from main, "exit" calls exit() inside the event loop, "unload" unloads the package
// after the application is gone and checks that its types went with it. Exit status 0 when all went well.
#include "GuiTestMain.h"

#include <QGuiApplication>
#include <QPluginLoader>
#include <QTimer>
#include <QtQml>

#include <cstdio>
#include <cstdlib>

namespace {

bool clockRegistered() { return qmlTypeId("Controls", 1, 0, "Clock") != -1; }

bool loadPackage(QPluginLoader &loader)
{
    if (loader.instance() && clockRegistered())
        return true;
    std::fprintf(stderr, "package not loaded: %s\n", qPrintable(loader.errorString()));
    return false;
}

void applicationComesAndGoes(int &argc, char **argv) { ZT_GUI_APPLICATION(app) }

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    QString const file = QString::fromLocal8Bit(argv[1]);
    QByteArray const ending = argv[2];
    if (ending == "unload") {
        applicationComesAndGoes(argc, argv);
        QPluginLoader loader(file);
        if (!loadPackage(loader))
            return 3;
        if (!loader.unload()) {
            std::fprintf(stderr, "package not unloaded: %s\n", qPrintable(loader.errorString()));
            return 4;
        }
        if (clockRegistered()) {
            std::fputs("the types outlived the package\n", stderr);
            return 5;
        }
        return 0;
    }

    ZT_GUI_APPLICATION(app)
    {
        // The loader goes at once, as in QPluginLoader(file).instance(): the process's end is then the
        // library's last user, which deletes the package object.
        QPluginLoader loader(file);
        if (!loadPackage(loader))
            return 3;
    }
    if (ending == "exit") {
        QTimer::singleShot(0, [] { std::exit(0); });
        return app.exec() == 0 ? 6 : 7;
    }
    return ending == "return" ? 0 : 2;
}
