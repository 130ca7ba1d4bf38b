/*
 * Registers the beverage commands and creates a beverage together with the product data that
 * carries its name. The constructor obtains both data model objects from the factory and binds the
 * command to this object. createBeverage first stores the beverage, then uses the id it receives
 * to store the basics, so the two steps cannot be swapped.
 */
#include "TestConsoleBeverages.h"

#include "common/Environment.h"
#include "testconsole/Connector.h"
#include "testconsole/resources/priv/ArgParser.h"

#include "kio/Factories.h"
#include "kio/products/Beverages.h"
#include "kio/products/Products.h"

namespace testconsole {
namespace resources {
namespace products {

TestConsoleBeverages::TestConsoleBeverages(connectivity::Environment &environment, testconsole::Connector &connector)
    : TestConsoleResource(connector)
    , m_beverages(
          environment.factories().productsFactory->createImp(static_cast<kio::products::Beverages *>(nullptr), this))
    , m_products(
          environment.factories().productsFactory->createImp(static_cast<kio::products::Products *>(nullptr), this))
{
    TestConsoleApi &api = connector.api();

    // Registered for their syntax only: they do nothing and answer nothing.
    api.registerCommand(
        QStringLiteral("showBeverages"), [](QStringList const &) {}, 0, QStringLiteral("print all beverages"));
    // The handler captures this object, so the command must not be dispatched once the object is
    // gone. The count of 2 matches the two words that createBeverage takes.
    api.registerCommand(
        QStringLiteral("createBeverage"), [this](QStringList const &arguments) { createBeverage(arguments); }, 2,
        QStringLiteral("<name> <recipeId>\ncreated a beverage with jug disabled"));
    api.registerCommand(
        QStringLiteral("createBeverageJug"), [](QStringList const &) {}, 6,
        QStringLiteral("<name> <recipeId> <jugByDefault> <jugMin> <jugMax> <jugDefault>\ncreated a beverage with jug "
                       "enabled and given jug parameters"));
}

void TestConsoleBeverages::createBeverage(QStringList const &arguments)
{
    resources::priv::ArgParser parser(arguments);
    QString const name = parser.word();
    kio::products::Beverages::Beverage beverage;
    // The parser hands out words in order, so the name has to be read before the recipe id. A
    // recipe id that is not a number becomes 0.
    beverage.recipe = kio::RecipeDbId(parser.number());
    auto const id = m_beverages->create(beverage);
    if (!id) {
        emit notifyResult(false);
        return;
    }
    // The name belongs to the product, not to the beverage: "Mocha" is stored as such, with
    // "Mocha-fr" and "Mocha-it" as its translations.
    kio::products::Products::BasicProduct product;
    product.name = name;
    kio::Translation french;
    french.language = QLocale::French;
    french.text = name + QStringLiteral("-fr");
    kio::Translation italian;
    italian.language = QLocale::Italian;
    italian.text = name + QStringLiteral("-it");
    product.translations = { french, italian };
    product.isValid = true;
    product.isAvailable = true;
    m_products->setBasics(*id, product);
    // The client needs the new id to refer to the beverage later, so it is part of the answer.
    emit notifyResult(true, id->get());
}

} // namespace products
} // namespace resources
} // namespace testconsole
