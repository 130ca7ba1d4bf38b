#pragma once

#include "guimodule/GuiModule.h"
#include "ztgui_export.h"

#include <QList>

class CanisterProduct;
class Category;
class CoffeeToGoProduct;
class ListModel;
class Product;
class Snack;

// Screen module of the customer interface: every displayed product, those outside direct selection and the
// canister products as list models that follow the configuration and the availability of snacks and
// coffee-to-go products; forwards the customer's choice to the user-selection manager.
class ZTGUI_EXPORT UserSelectionModule : public GuiModule
{
    Q_OBJECT
    Q_PROPERTY(ListModel *productsModel READ productsModel CONSTANT)
    Q_PROPERTY(ListModel *noDirectSelectionProductsModel READ noDirectSelectionProductsModel CONSTANT)
    Q_PROPERTY(ListModel *canisterProductsModel READ canisterProductsModel CONSTANT)

public:
    explicit UserSelectionModule(QObject *parent = nullptr);
    ~UserSelectionModule() override;

    ListModel *productsModel() const { return m_pProductsModel; }
    ListModel *noDirectSelectionProductsModel() const { return m_pNoDirectSelectionProductsModel; }
    ListModel *canisterProductsModel() const { return m_pCanisterProductsModel; }

    // Hiding (also a repeated hiding) disables the user selection.
    void setVisible(bool visible) override;

    Q_INVOKABLE bool hasAnyProductFilterParameters() const;

signals:
    void selectedItemChanged(Product *product);

private slots:
    void setProductsModel(QList<Category *> categories);
    void setCanisterProductsModel(QList<CanisterProduct *> products);
    void onSelectionChanged();
    void updateSnackAndFoodAvailability(QList<Snack *> snacks);
    void updateCoffeeToGoAvailability(QList<CoffeeToGoProduct *> coffeeToGoProducts);

private:
    template <typename Kind> void updateAvailability(QList<Kind *> const &products);

    ListModel *m_pProductsModel;
    ListModel *m_pNoDirectSelectionProductsModel;
    ListModel *m_pCanisterProductsModel;
};
