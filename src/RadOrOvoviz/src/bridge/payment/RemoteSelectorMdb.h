#pragma once

#include "kio/payment/RemoteSelectorMdb.h"
#include "payment/protocol/mdb/Mdb.h"
#include "ztbridge_export.h"

class Product;

namespace bridge {
namespace payment {

// The MDB cashless reader's remote selections, passed on for a product that can be sold and denied otherwise.
class ZTBRIDGE_EXPORT RemoteSelectorMdb : public kio::payment::RemoteSelectorMdb
{
    Q_OBJECT

public:
    explicit RemoteSelectorMdb(QObject *parent);

private slots:
    void onRemoteSelectionMdb(const Mdb::SelectionRequest &request);

private:
    Product *coreProductByItemNumber(quint16 itemNumber) const;
};

} // namespace payment
} // namespace bridge
