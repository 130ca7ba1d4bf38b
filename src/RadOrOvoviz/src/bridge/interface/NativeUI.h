#pragma once

#include "kio/interface/NativeUI.h"
#include "ztbridge_export.h"

namespace bridge {
namespace interface {

// The machine's own screens through the GUI manager: module visibility, the technician menu, the message,
// user activity, ending the application and the customer screen's selection mode.
class ZTBRIDGE_EXPORT NativeUI : public kio::interface::NativeUI
{
    Q_OBJECT

public:
    explicit NativeUI(QObject *parent);

    ModulesVisibility modulesVisibility() const override;
    void leaveServiceMenu() const override;
    void showMessage(QString const &message) override;
    void showCreditMessage(kio::ProductDbId id) override;
    void showCupPositionMessage() override;
    void setUserActivityDetected() override;
    void terminateApp() override;
    SelectionMode selectionMode() const override;
    void setSelectionMode(SelectionMode mode) override;
};

} // namespace interface
} // namespace bridge
