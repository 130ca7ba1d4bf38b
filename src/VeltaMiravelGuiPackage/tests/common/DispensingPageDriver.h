#pragma once

#include "recipes/Pump.h"
#include "recipes/Recipe.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class Beverage;
class CoffeeToGoProduct;
class Configuration;
class CustomerPackageFixture;
class Machine;
class Product;
class Promotion;
class QQuickItem;
class Snack;

// The dispensing page of a started customer package, pushed as the purchase dispatcher pushes it, with the sale
// kinds it follows: products added to the loaded configuration (owned by it) and selected in the user-selection
// manager. Destroy it after the package: the configuration's beverage uses its recipe to the end.
class DispensingPageDriver
{
public:
    explicit DispensingPageDriver(CustomerPackageFixture &package);

    // A beverage of one instant step at that price in every band.
    Beverage *addBeverage(int dbId, QString const &name, int price);
    Snack *addSnack(int dbId, QString const &name);
    CoffeeToGoProduct *addCoffeeToGo(int dbId, QString const &name, bool lid);
    // A promotion of those products (two or three); the first product's type is the promotion's.
    Promotion *addPromotion(int dbId, QString const &name, QList<Product *> const &products);

    // Selects the product and pushes the dispensing page above the first page; the page, null when it did not
    // come.
    QQuickItem *open(Product *product);
    // The dispensing page when it is the stack's top page, else null.
    QQuickItem *page() const;
    // Back to the first page with the selection reset.
    bool close();
    // Whether the stack stands on its first page again.
    bool onFirstPage() const;

    QVariant property(char const *name) const;
    void setProperty(char const *name, QVariant const &value) const;
    QVariant call(char const *function, QVariantList const &arguments = QVariantList()) const;
    // The page's item of that object name, null when none.
    QQuickItem *item(QString const &objectName) const;
    bool isShown(QString const &objectName) const;
    // A QML expression evaluated in the page's scope, or in the shell's.
    QVariant evaluate(QString const &expression) const;
    QVariant evaluateInShell(QString const &expression) const;

    // Emits the machine's dispensing signals of the steps in order: "start", "take", "done", "removed", "stop",
    // "fail", "cold", "outOfService"; false at an unknown step.
    bool emitSignals(QStringList const &steps) const;

    Machine *machine() const;
    Configuration *configuration() const;

private:
    CustomerPackageFixture &m_package;
    std::unique_ptr<Pump> m_pump;
    std::unique_ptr<Recipe> m_recipe;
};
