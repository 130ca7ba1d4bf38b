#pragma once

#include "TestConsoleResource.h"
#include "ztconnectivity_export.h"

#include <QStringList>

namespace connectivity {
class Environment;
} // namespace connectivity

namespace kio {
namespace products {
class Categories;
class Products;
} // namespace products
} // namespace kio

namespace testconsole {

class Connector;

namespace resources {
namespace products {

// The console's commands on categories and the category layout.
class ZTCONNECTIVITY_EXPORT TestConsoleCategories : public TestConsoleResource
{
    Q_OBJECT

public:
    TestConsoleCategories(connectivity::Environment &environment, testconsole::Connector &connector);

    void showCategoriesConfig(QStringList const &arguments);
    void updateCategoriesConfig(QStringList const &arguments);
    void setDisplayedCategories(QStringList const &arguments);
    void showCategories(QStringList const &arguments);
    void createCategory(QStringList const &arguments);
    void updateCategory(QStringList const &arguments);
    void deleteCategory(QStringList const &arguments);
    void setCategoryImage(QStringList const &arguments);

private:
    kio::products::Categories *m_categories;
    kio::products::Products *m_products;
    connectivity::Environment &m_environment;
};

} // namespace products
} // namespace resources
} // namespace testconsole
