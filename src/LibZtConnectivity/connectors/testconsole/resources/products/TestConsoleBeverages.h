#pragma once

#include "kio/Optional.h"
#include "ztconnectivity_export.h"

#include <QObject>
#include <QStringList>

#include <cstdint>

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
class ZTCONNECTIVITY_EXPORT TestConsoleBeverages : public QObject
{
    Q_OBJECT

public:
    TestConsoleBeverages(connectivity::Environment &environment, testconsole::Connector &connector);

    void createBeverage(QStringList const &arguments);
signals:
    void notifyString(QString const &response);
    void notifyResult(bool success, nonstd::optional<std::uint32_t> result = nonstd::nullopt);

private:
    kio::products::Beverages *m_beverages;
    kio::products::Products *m_products;
};

} // namespace products
} // namespace resources
} // namespace testconsole
