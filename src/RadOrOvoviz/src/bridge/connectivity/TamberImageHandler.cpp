#include "bridge/connectivity/TamberImageHandler.h"

#include "Log.h"
#include "LogFormatter.h"
#include "bridge/localimagestore/LocalImageStore.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"

#include <stdexcept>

namespace bridge {
namespace connectivity {

TamberImageHandler *TamberImageHandler::getInstatnce()
{
    static TamberImageHandler handler;
    return &handler;
}

TamberImageHandler::TamberImageHandler()
    : QObject(nullptr)
{
    utils::connectToConfiguration(
        &Configuration::usedProductsChanged, this, &TamberImageHandler::onUsedProductsChanged);
    saveProductsImage();
}

void TamberImageHandler::saveProductsImage() const
{
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration)
        return;
    LocalImageStore const &store = LocalImageStore::instance();
    for (Product const *product : configuration->usedProducts()) {
        try {
            store.getBeverageImage(QStringLiteral("source"), product->dbId());
        } catch (std::exception const &error) {
            // Runs in the delivery of a configuration signal: nothing may leave it.
            LogFormatter(LogLevel::Error).log(Log::Global)
                << Q_FUNC_INFO << error.what() << "product" << product->dbId();
        }
    }
}

void TamberImageHandler::onUsedProductsChanged() { saveProductsImage(); }

} // namespace connectivity
} // namespace bridge
