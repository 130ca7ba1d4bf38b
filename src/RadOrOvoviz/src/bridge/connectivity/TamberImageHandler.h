#pragma once

#include "ztbridge_export.h"

#include <QObject>

namespace bridge {
namespace connectivity {

// Keeps the source image of every used product of the loaded configuration written in the local image store,
// following every rebuild of the used-product list. One for the process, built by the first Tamber accessor.
class ZTBRIDGE_EXPORT TamberImageHandler : public QObject
{
    Q_OBJECT

public:
    static TamberImageHandler *getInstatnce();

    // An image the store cannot write is logged and the next product still served.
    void saveProductsImage() const;

private slots:
    void onUsedProductsChanged();

private:
    TamberImageHandler();
};

} // namespace connectivity
} // namespace bridge
