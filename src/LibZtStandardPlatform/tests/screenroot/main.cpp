#include "ConfigurationGroupFixture.h"
#include "Path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

// Stages the configurations of an application root for one screen of scripts/screens.sh:
//   zt_screen_root <root> <scenario>
// "recovery": a last group that cannot be opened, with the fixture group as a factory file beside it;
// any other scenario: the fixture group as the last configuration.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QStringList const arguments = application.arguments();
    QTextStream err(stderr);
    if (arguments.size() != 3) {
        err << "usage: zt_screen_root <root> <scenario>\n";
        return 2;
    }
    QString const root = QDir(arguments.at(1)).absolutePath();
    QString const scenario = arguments.at(2);
    Path::instance()->init(root + QStringLiteral("/app/bin"), QStringLiteral("default"), QString());
    Path const *paths = Path::instance();

    ConfigurationGroupFixture group;
    group.modelName = QStringLiteral("newfenzo");
    group.loadable = true;
    QString error;
    if (scenario != QLatin1String("recovery")) {
        if (!group.stageLastConfiguration(paths->configurationsPath(), &error)) {
            err << "staging failed: " << error << '\n';
            return 1;
        }
        return 0;
    }

    QString const factory = paths->configurationsFactoryPath();
    QDir().mkpath(factory);
    ConfigurationGroupFixture::Files const files = group.build(factory, QStringLiteral("Cafe"), true, &error);
    if (files.factory.isEmpty()) {
        err << "staging failed: " << error << '\n';
        return 1;
    }
    QFile::remove(files.plain);
    QFile::remove(files.enciphered);

    QString const folder = paths->configurationsPath();
    QDir().mkpath(folder);
    QString const lastGroup = QFileInfo(files.enciphered).fileName();
    QFile corrupt(folder + lastGroup);
    QFile init(folder + QStringLiteral("init.ini"));
    if (!corrupt.open(QIODevice::WriteOnly) || !init.open(QIODevice::WriteOnly)) {
        err << "staging failed: " << corrupt.errorString() << init.errorString() << '\n';
        return 1;
    }
    corrupt.write(QByteArray(4096, '\x5a'));
    init.write("[General]\nconfigurationGroup=" + lastGroup.toUtf8() + "\nconfigurationId=7\n");
    return 0;
}
