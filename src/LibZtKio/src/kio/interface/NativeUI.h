#pragma once

#include "kio/Types.h"
#include "ztkio_export.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace kio {
namespace interface {

// The machine's own screens.
class ZTKIO_EXPORT NativeUI : public QObject
{
    Q_OBJECT

public:
    enum class SelectionMode : std::int32_t
    {
        Category = 0,
        Direct = 1
    };

    struct ModulesVisibility
    {
        bool serviceMenu = false;
        bool initLoading = false;
        bool screensaver = false;
    };

    explicit NativeUI(QObject *parent)
        : QObject(parent)
    {
    }

    virtual ModulesVisibility modulesVisibility() const = 0;
    virtual void leaveServiceMenu() const = 0;
    virtual void showMessage(QString const &message) = 0;
    virtual void showCreditMessage(kio::ProductDbId id) = 0;
    virtual void showCupPositionMessage() = 0;
    virtual void setUserActivityDetected() = 0;
    virtual void terminateApp() = 0;
    virtual SelectionMode selectionMode() const = 0;
    virtual void setSelectionMode(SelectionMode mode) = 0;

signals:
    void serviceMenuVisibilityChanged();
    void initLoadingVisibilityChanged();
    void screensaverInactivityDetected();
    void screenSaverExited();
    void selectionModeChanged();
};

} // namespace interface
} // namespace kio
