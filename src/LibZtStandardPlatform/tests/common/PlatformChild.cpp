/*
 * Builds a platform environment inside a child test process. The constructor first turns log
 * messages into tagged report lines, then sets up the paths, the font and a style file, composes
 * the settings document, and last creates the settings and the environment that points to them.
 * The settings object also acts as a factory, handing out the test controller, converter and
 * layout helper. stageLastConfiguration() is static but writes below the shared Path instance, so
 * the paths have to be set before it is called.
 */
#include "PlatformChild.h"

#include "AbstractPhysicalLayoutHelper.h"

#include "ConfigurationGroupFixture.h"
#include "LogNode.h"
#include "Path.h"
#include "PlatformEnvVars.h"
#include "StagedPlatformRoot.h"
#include "TestFonts.h"
#include "TestHardware.h"
#include "gpio/BoardDigitalIO.h"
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

TestBoardController::TestBoardController(
    bool boardInputs, QString const &brightnessFile, QString const &maxBrightnessFile)
    : SecoHardwareController(brightnessFile, maxBrightnessFile)
    , m_boardInputs(boardInputs)
{
}

void TestBoardController::createBoardDigitalIOController()
{
    // A second call keeps the first controller, so pointers to it stay valid.
    if (!m_boardInputs || m_pBoardDigitalIO)
        return;
    m_pBoardDigitalIO = new BoardDigitalIO;
    m_pBoardDigitalIO->setHardwareController(this);
}

bool TestBoardController::setParallelCoinValidatorDeviceEnabled(bool enabled)
{
    // Calls are kept in order, repeats included, and the base class is not called, so no enable
    // line is driven from here.
    validatorEnables << enabled;
    return true;
}

TestPlatformSettings::TestPlatformSettings(QByteArray const &modelSettings)
{
    // The name is assigned after the document is taken in, so this value is the one that stays.
    // stageLastConfiguration() gives its group the same name.
    setSettings(modelSettings);
    modelName = QStringLiteral("newfenzo");
}

AbstractFailureManagerAndConverter *TestPlatformSettings::createFailureManagerAndConverter() const
{
    return new BaseConverter;
}

AbstractPhysicalLayoutHelper *TestPlatformSettings::createPhysicalLayoutHelper() const
{
    auto *helper = new AbstractPhysicalLayoutHelper;
    helper->setObjectName(QStringLiteral("model helper"));
    return helper;
}

AbstractHardwareController *TestPlatformSettings::createHardwareController() const
{
    // boardInputs is read here, so a test has to set it before the controller is requested; a
    // controller already built keeps its value.
    return new TestBoardController(boardInputs, brightnessPath(), maxBrightnessPath());
}

PlatformChild::PlatformChild(PlatformChildOptions const &options)
{
    m_logs = QObject::connect(
        LogNode::instance(), &LogNode::logged, LogNode::instance(),
        [](LogLevel::Level level, LogModules const &, QString const &message) {
            QString line = message;
            // One message must give one report line: "a\nb \n" at level 2 is reported as "2 a b".
            while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char(' ')))
                line.chop(1);
            line.replace(QLatin1Char('\n'), QLatin1Char(' '));
            // The level is filled in before the message, so a "%1" inside the message is not taken
            // for a placeholder.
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
    // The pieces are joined as plain text with no JSON escaping, so the serial path and the layout
    // file must not contain quotes or backslashes.
    QByteArray const settings = QByteArrayLiteral(R"({ "hardware": { "usbPath": "/run/media", "paymentSerialPath": ")")
        + options.paymentSerialPath.toUtf8()
        + QByteArrayLiteral(
            R"(" }, "core": { "specificTranslationsPrefix": "ZT-Test_" }, "gui": { "technicalStylePath": ")")
        + QUrl::fromLocalFile(style).toEncoded() + QByteArrayLiteral(R"(", "layoutFile": ")")
        + options.layoutFile.toUtf8()
        + QByteArrayLiteral(R"(", "fonts": [ { "font": "DejaVuSans.ttf", "isDefaultFont": true } ] } })");
    m_settings = std::make_unique<TestPlatformSettings>(settings);
    // The environment gets a plain pointer to the settings. It is declared after them in the
    // class, so it is destroyed first.
    m_environment = std::make_unique<TestPlatformEnvironment>(*qGuiApp, options.model, m_settings.get());
}

PlatformChild::~PlatformChild() { QObject::disconnect(m_logs); }

bool PlatformChild::stageLastConfiguration()
{
    ConfigurationGroupFixture group;
    group.modelName = QStringLiteral("newfenzo");
    group.loadable = true;
    QString error;
    // The application reads enciphered groups unless its switch says otherwise.
    if (group.stageLastConfiguration(Path::instance()->configurationsPath(), &error))
        return true;
    StagedPlatformRoot::report(QStringLiteral("ERROR"), error);
    return false;
}
