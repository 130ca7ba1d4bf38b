#pragma once

#include "datamodels/ListModel.h"
#include "ztcore_export.h"

#include <QObject>
#include <QPointer>

class CanisterProduct;

// The technician's editor of canister products: their list, the selected one, adding, duplicating, deleting
// and lookups by name and id.
class ZTCORE_EXPORT CanisterProductManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ListModel *canisterProducts READ canisterProducts CONSTANT)
    Q_PROPERTY(
        CanisterProduct *selectedCanisterProduct READ selectedCanisterProduct NOTIFY selectedCanisterProductChanged)

public:
    explicit CanisterProductManager(QObject *parent = nullptr);

    ListModel *canisterProducts() { return &m_canisterProducts; }
    CanisterProduct *selectedCanisterProduct() const { return m_pSelected; }
    Q_INVOKABLE bool setSelectedCanisterProduct(CanisterProduct *product);
    Q_INVOKABLE void unloadSelectedCanisterProduct();

    Q_INVOKABLE bool addNewCanisterProduct();
    Q_INVOKABLE CanisterProduct *duplicateCanisterProduct(CanisterProduct *product);
    Q_INVOKABLE bool duplicateSelectedCanisterProduct();
    [[nodiscard]] Q_INVOKABLE bool deleteCanisterProduct(int row);
    Q_INVOKABLE int findIndexOfCanisterProductToDelete() const;
    Q_INVOKABLE bool checkCanisterProductDuplicateName(QString const &name) const;
    Q_INVOKABLE QString canisterProductNameFromId(int id) const;
    Q_INVOKABLE QString canisterProductReadableTypeFromId(int id) const;

signals:
    void selectedCanisterProductChanged();

private:
    // The value of the role of the first item whose database id is the id; null when none.
    QString valueForId(int id, int role) const;

    ListModel m_canisterProducts;
    QPointer<CanisterProduct> m_pSelected;
};
