/*
 * Records toasts on their way to the real environment, and builds that environment on a temporary
 * application folder. The fixture sets up paths, font and settings before the environment that is
 * given them.
 */
#include "TestGuiEnvironment.h"

#include "LogTestHelpers.h"
#include "TestFonts.h"

#include <QDir>

void TestGuiEnvironment::displayToast(QString const &text)
{
    toasts.append(text);
    GuiEnvironment::displayToast(text);
}

void TestGuiEnvironment::displayToast(QString const &text, int duration)
{
    toasts.append(text);
    GuiEnvironment::displayToast(text, duration);
}

GuiEnvironmentFixture::GuiEnvironmentFixture(
    bool createModules, HardwareEnvironment::MachineModel model, QByteArray const &modelSettings)
    : m_previousHandler(qInstallMessageHandler(nullptr))
{
    // Installing null was only the way to read the current handler; it is put back at once.
    qInstallMessageHandler(m_previousHandler);
    initTestPaths(m_root);
    // The engine imports from the application's plug-in folder when there is one.
    QDir().mkpath(m_root.filePath(QStringLiteral("app/bin/plugins")));
    installTestFont(QStringLiteral("DejaVuSans.ttf"));
    m_settings = std::make_unique<TestGuiSettings>(modelSettings);
    m_environment = std::make_unique<TestGuiEnvironment>(model, m_settings.get());
    if (createModules) {
        m_environment->initialize();
        m_environment->instantiateModules();
    }
}

GuiEnvironmentFixture::~GuiEnvironmentFixture()
{
    // The environment holds a pointer to the settings and has replaced the message handler, so it
    // goes before either.
    m_environment.reset();
    qInstallMessageHandler(m_previousHandler);
}
