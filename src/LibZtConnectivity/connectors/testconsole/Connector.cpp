#include "Connector.h"

#include "common/GLogs.h"
#include "resources/products/TestConsoleBeverages.h"
#include "resources/products/TestConsoleCategories.h"
#include "resources/products/TestConsoleCustomizations.h"
#include "resources/products/TestConsoleRecipes.h"
#include "resources/tavlo/TestConsoleTavlo.h"

#include "kio/persistence/Logs.h"

namespace testconsole {

Connector::Connector(connectivity::Environment &environment, QObject *parent)
    : connectivity::Connector(environment, parent)
    , m_api(environment)
    , m_interface(nullptr)
{
    connect(&m_interface, &TestConsoleInterface::commandReceived, &m_api, &TestConsoleApi::onCommandReceived,
        Qt::DirectConnection);
    connect(
        &m_api, &TestConsoleApi::notifyString, &m_interface, &TestConsoleInterface::sendString, Qt::DirectConnection);
    connect(
        &m_api, &TestConsoleApi::notifyResult, &m_interface, &TestConsoleInterface::sendResult, Qt::DirectConnection);
}

Connector::~Connector() = default;

bool Connector::doActivate()
{
    if (qEnvironmentVariable("KIO_ENABLE_TEST_CONSOLE", QStringLiteral("0")) != QLatin1String("1") || m_listening)
        return false;
    if (!m_interface.startListening())
        return false;
    m_listening = true;
    connectivity::gLogs->push(kio::persistence::Logs::Level::Warning, kio::persistence::Logs::Module::Global,
        QLatin1String(Q_FUNC_INFO)
            + QStringLiteral(" The unauthenticated test console listens on 127.0.0.1:5133: any local process can "
                             "change the catalogue"));
    if (!m_resourcesCreated) {
        m_recipes = std::make_unique<resources::products::TestConsoleRecipes>(environment(), *this);
        m_beverages = std::make_unique<resources::products::TestConsoleBeverages>(environment(), *this);
        m_customizations = std::make_unique<resources::products::TestConsoleCustomizations>(environment(), *this);
        m_categories = std::make_unique<resources::products::TestConsoleCategories>(environment(), *this);
        m_tavlo = std::make_unique<resources::tavlo::TestConsoleTavlo>(environment(), *this);
        m_resourcesCreated = true;
    }
    return true;
}

bool Connector::doDeactivate()
{
    bool const wasListening = m_listening;
    if (m_listening) {
        m_interface.stopListening();
        m_listening = false;
    }
    return wasListening;
}

void Connector::onConfigurationChanged() { }

} // namespace testconsole
