#pragma once

#include "TestConsoleResource.h"
#include "ztconnectivity_export.h"

#include <QStringList>

namespace connectivity {
class Environment;
} // namespace connectivity

namespace kio {
namespace products {
class Beverages;
class Products;
} // namespace products
} // namespace kio

namespace testconsole {

class Connector;

namespace resources {
namespace products {

// The console's commands on beverages: only createBeverage acts.
class ZTCONNECTIVITY_EXPORT TestConsoleBeverages : public TestConsoleResource
{
    Q_OBJECT

public:
    TestConsoleBeverages(connectivity::Environment &environment, testconsole::Connector &connector);

    void createBeverage(QStringList const &arguments);

private:
    kio::products::Beverages *m_beverages;
    kio::products::Products *m_products;
};

} // namespace products
} // namespace resources
} // namespace testconsole
