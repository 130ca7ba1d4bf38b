#pragma once

#include "TestConsoleResource.h"
#include "ztconnectivity_export.h"

#include <QStringList>

namespace connectivity {
class Environment;
} // namespace connectivity

namespace kio {
namespace products {
class Customizations;
} // namespace products
} // namespace kio

namespace testconsole {

class Connector;

namespace resources {
namespace products {

// The console's commands on customisations and their dose adjustments.
class ZTCONNECTIVITY_EXPORT TestConsoleCustomizations : public TestConsoleResource
{
    Q_OBJECT

public:
    TestConsoleCustomizations(connectivity::Environment &environment, testconsole::Connector &connector);

    void showCustomization(QStringList const &arguments);
    void showAdjustment(QStringList const &arguments);
    void createCustomization(QStringList const &arguments);
    void createPowderAdjustment(QStringList const &arguments);
    void createWaterAdjustment(QStringList const &arguments);
    void deleteCustomization(QStringList const &arguments);
    void deleteAdjustment(QStringList const &arguments);

private:
    kio::products::Customizations *m_customizations;
};

} // namespace products
} // namespace resources
} // namespace testconsole
