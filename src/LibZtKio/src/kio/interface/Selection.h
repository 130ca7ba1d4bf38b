#pragma once

#include "kio/Optional.h"
#include "kio/QRCodeData.h"
#include "kio/Types.h"
#include "kio/products/Customizations.h"
#include "ztkio_export.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

namespace kio {
namespace interface {

// The product the customer has chosen, its customisations and its delivery.
class ZTKIO_EXPORT Selection : public QObject
{
    Q_OBJECT

public:
    using QuickCodeId = kio::priv::NewType<kio::priv::tag::QuickCodeId, std::uint32_t>;

    enum class SelectionResult : std::int32_t
    {
        Success = 0,
        SelectionFailed = 1,
        CustomizationFailed = 2,
        ProductNotAvailable = 3,
        InvalidQuickCode = 4
    };

    // The reserved members stay empty.
    struct CurrentSelection
    {
        kio::ProductDbId productId { 0u };
        nonstd::optional_lite::optional<kio::QRCodeData> qrCode;
        nonstd::optional_lite::optional<std::int32_t> reserved1;
        nonstd::optional_lite::optional<std::int32_t> reserved2;
        nonstd::optional_lite::optional<std::int32_t> reserved3;
    };

    explicit Selection(QObject *parent)
        : QObject(parent)
    {
    }

    virtual nonstd::optional_lite::optional<CurrentSelection> selection() const = 0;
    virtual std::vector<kio::products::Customizations::Customization> selectionCustomizations() const = 0;
    virtual nonstd::optional_lite::optional<kio::ProductDbId> currentDispensedProduct() const = 0;
    virtual void setSelectionQRCode(kio::QRCodeData const &data) = 0;
    virtual SelectionResult quickCodeSelectionAvailable(QuickCodeId const &code) const = 0;
    virtual void setSelectionFromQuickCode(QuickCodeId const &code) = 0;
    virtual void setSelectionCustomizationsFromQuickCode(QuickCodeId const &code) = 0;
    virtual QuickCodeId getQuickCodeForSelection() const = 0;
    virtual bool quickSelectionAvailableForProduct(kio::ProductDbId id) const = 0;
    virtual void updateSelectionRecipe() = 0;
    virtual bool setSelection(nonstd::optional_lite::optional<kio::ProductDbId> id) = 0;
    virtual bool setSelectionUpdateUI(nonstd::optional_lite::optional<kio::ProductDbId> id) = 0;
    virtual void startDelivery() = 0;
    virtual bool waitingForCup() const = 0;
    virtual nonstd::optional_lite::optional<QString> resultMessage(SelectionResult result) const = 0;

signals:
    void selectionChanged();
    void selectionPriceChanged();
    void selectionDiscountsChanged();
    void invalidCupCarrierPosition();
    void batchAvailabilityUpdateStarted();
    void batchAvailabilityUpdateFinished();
    void waitingForCupChanged();
    // Its argument type is not registered: direct connections only.
    void unavailableSelection(kio::ProductDbId id);
};

} // namespace interface
} // namespace kio
