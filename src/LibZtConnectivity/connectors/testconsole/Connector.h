#pragma once

#include "TestConsoleApi.h"
#include "TestConsoleInterface.h"
#include "common/Connector.h"
#include "ztconnectivity_export.h"

#include <memory>

namespace testconsole {

namespace resources {
namespace products {
class TestConsoleRecipes;
class TestConsoleBeverages;
class TestConsoleCustomizations;
class TestConsoleCategories;
} // namespace products
namespace tavlo {
class TestConsoleTavlo;
} // namespace tavlo
} // namespace resources

// The plain-text test console: runs only when KIO_ENABLE_TEST_CONSOLE is exactly "1".
class ZTCONNECTIVITY_EXPORT Connector : public connectivity::Connector
{
    Q_OBJECT

public:
    Connector(connectivity::Environment &environment, QObject *parent);
    ~Connector() override;

    TestConsoleApi &api() { return m_api; }
    TestConsoleInterface &interface() { return m_interface; }

protected:
    bool doActivate() override;
    bool doDeactivate() override;

private slots:
    void onConfigurationChanged();

private:
    TestConsoleApi m_api;
    TestConsoleInterface m_interface;
    // Created on the first activation and kept: activating again only listens again.
    bool m_resourcesCreated = false;
    bool m_listening = false;
    std::unique_ptr<resources::products::TestConsoleRecipes> m_recipes;
    std::unique_ptr<resources::products::TestConsoleBeverages> m_beverages;
    std::unique_ptr<resources::products::TestConsoleCustomizations> m_customizations;
    std::unique_ptr<resources::products::TestConsoleCategories> m_categories;
    std::unique_ptr<resources::tavlo::TestConsoleTavlo> m_tavlo;
};

} // namespace testconsole
