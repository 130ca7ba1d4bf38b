#include "PlatformChild.h"

#include "ConfigurationGroupFixture.h"
#include "LogNode.h"
#include "Path.h"
#include "PlatformEnvVars.h"
#include "SecoB40/SecoHardwareController.h"
#include "StagedPlatformRoot.h"
#include "TestFonts.h"
#include "TestHardware.h"
#include "machine/abstractfailuremanagerandconverter/BaseFailureManagerAndConverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

// The generic failure conversions only.
class BaseConverter : public BaseFailureManagerAndConverter
{
public:
    void onEventConfigurationChanged() override { }
};

} // namespace

TestPlatformSettings::TestPlatformSettings(QByteArray const &modelSettings)
{
    setSettings(modelSettings);
    modelName = QStringLiteral("newfenzo");
}

AbstractFailureManagerAndConverter *TestPlatformSettings::createFailureManagerAndConverter() const
{
    return new BaseConverter;
}

AbstractHardwareController *TestPlatformSettings::createHardwareController() const
{
    return new SecoHardwareController(brightnessPath(), maxBrightnessPath());
}

PlatformChild::PlatformChild(PlatformChildOptions const &options)
{
    m_logs = QObject::connect(
        LogNode::instance(), &LogNode::logged, LogNode::instance(),
        [](LogLevel::Level level, LogModules const &, QString const &message) {
            QString line = message;
            while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char(' ')))
                line.chop(1);
            line.replace(QLatin1Char('\n'), QLatin1Char(' '));
            StagedPlatformRoot::report(QStringLiteral("LOG"), QStringLiteral("%1 %2").arg(int(level)).arg(line));
        },
        Qt::DirectConnection);
    StagedPlatformRoot::initChildPaths();
    ztstandardplatform::envvars::init();
    QString const application = Path::instance()->applicationPath();
    QDir().mkpath(application + QStringLiteral("/plugins"));
    QDir().mkpath(Path::instance()->guiPackagesPath());
    installTestFont(QStringLiteral("DejaVuSans.ttf"));
    QString const style = application + QStringLiteral("/TechnicalStyle.qml");
    QFile styleFile(style);
    if (styleFile.open(QIODevice::WriteOnly))
        styleFile.write("import QtQuick 2.15\nQtObject { property real fontScaleFactor: 1.5 }\n");
    styleFile.close();
    QByteArray const settings = QByteArrayLiteral(R"({ "hardware": { "usbPath": "/run/media", "paymentSerialPath": ")")
        + options.paymentSerialPath.toUtf8()
        + QByteArrayLiteral(
            R"(" }, "core": { "specificTranslationsPrefix": "ZT-Test_" }, "gui": { "technicalStylePath": ")")
        + QUrl::fromLocalFile(style).toEncoded() + QByteArrayLiteral(R"(", "layoutFile": ")")
        + options.layoutFile.toUtf8()
        + QByteArrayLiteral(R"(", "fonts": [ { "font": "DejaVuSans.ttf", "isDefaultFont": true } ] } })");
    m_settings = std::make_unique<TestPlatformSettings>(settings);
    m_environment = std::make_unique<TestPlatformEnvironment>(*qGuiApp, options.model, m_settings.get());
}

PlatformChild::~PlatformChild() { QObject::disconnect(m_logs); }

bool PlatformChild::stageLastConfiguration()
{
    QString const folder = Path::instance()->configurationsPath();
    QDir().mkpath(folder);
    ConfigurationGroupFixture group;
    group.modelName = QStringLiteral("newfenzo");
    group.loadable = true;
    QString error;
    // The application reads enciphered groups unless its switch says otherwise.
    ConfigurationGroupFixture::Files const files = group.build(folder, QStringLiteral("Cafe"), true, &error);
    if (files.enciphered.isEmpty()) {
        StagedPlatformRoot::report(QStringLiteral("ERROR"), error);
        return false;
    }
    QFile::remove(files.plain);
    QFile::remove(files.factory);
    QFile init(folder + QStringLiteral("/init.ini"));
    if (!init.open(QIODevice::WriteOnly))
        return false;
    init.write(
        "[General]\nconfigurationGroup=" + QFileInfo(files.enciphered).fileName().toUtf8() + "\nconfigurationId=7\n");
    return true;
}
