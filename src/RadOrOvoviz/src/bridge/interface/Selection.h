#pragma once

#include "kio/interface/Selection.h"
#include "ztbridge_export.h"

#include <QPointer>

#include <memory>

class Product;

namespace bridge {
namespace interface {

// The customer's selection on the core's user-selection manager: selecting by identifier or quick code, the
// quick code of the current choice, the delivery start and the followed product's price and discounts.
class ZTBRIDGE_EXPORT Selection : public kio::interface::Selection
{
    Q_OBJECT

public:
    explicit Selection(QObject *parent);

    nonstd::optional_lite::optional<CurrentSelection> selection() const override;
    std::vector<kio::products::Customizations::Customization> selectionCustomizations() const override;
    nonstd::optional_lite::optional<kio::ProductDbId> currentDispensedProduct() const override;
    void setSelectionQRCode(kio::QRCodeData const &data) override;
    SelectionResult quickCodeSelectionAvailable(QuickCodeId const &code) const override;
    void setSelectionFromQuickCode(QuickCodeId const &code) override;
    void setSelectionCustomizationsFromQuickCode(QuickCodeId const &code) override;
    QuickCodeId getQuickCodeForSelection() const override;
    bool quickSelectionAvailableForProduct(kio::ProductDbId id) const override;
    void updateSelectionRecipe() override;
    bool setSelection(nonstd::optional_lite::optional<kio::ProductDbId> id) override;
    bool setSelectionUpdateUI(nonstd::optional_lite::optional<kio::ProductDbId> id) override;
    void startDelivery() override;
    bool waitingForCup() const override;
    nonstd::optional_lite::optional<QString> resultMessage(SelectionResult result) const override;

private slots:
    void onSelectionChanged(Product *product);
    void onUnavailableSelection(Product *product);

private:
    Product *coreProductByDbId(kio::ProductDbId id) const;
    Product *coreProductFromQuickCode(QuickCodeId const &code) const;
    void connectPromotionBeverage();
    void disconnectPromotionBeverage();
    // Payment's reservation of the selected product, from the purchase until the credit suffices: a change of
    // the selection is refused then, a new purchase of the same product (asked again once credit came) is not.
    enum class DuringReservation
    {
        Refused,
        Allowed
    };
    // True, after a Warning naming the operation, while a vend runs (and, as asked, while payment holds a
    // reservation).
    bool refusedWhileVending(char const *signature, DuringReservation reservation = DuringReservation::Refused) const;
    // Selects the product as a remote selection; true when it is then the selected one.
    bool selectRemotely(Product *product);

    QPointer<Product> m_followedProduct;
    // The handler waiting for the customer's cup, while one waits.
    std::shared_ptr<QMetaObject::Connection> m_pendingDelivery;
};

} // namespace interface
} // namespace bridge
