#pragma once

#include "ztkio_export.h"

#include <QDateTime>
#include <QObject>

#include <cstdint>

namespace kio {
namespace interface {

// The customer screen's options in the configuration.
class ZTKIO_EXPORT UIOptions : public QObject
{
    Q_OBJECT

public:
    enum class SelectionModeSetup : std::int32_t
    {
        CategoryOnly = 0,
        DirectOnly = 1,
        Mixed = 2
    };

    struct DisabilityUI
    {
        bool disabilityUIAllowed = false;
        bool disabilityUIIsDefault = false;
    };

    struct Informations
    {
        bool showNutritionalInfo = false;
        bool showRecipeNutritionalInfo = false;
        bool showTime = false;
        bool quickSelectionEnabled = false;
        QDateTime quickSelectionWarningEndDate; // invalid when no warning was started
        bool soundEnabled = false;
        bool showCountersPowerOn = false;
    };

    struct SetupUI
    {
        SelectionModeSetup selectionModeSetup = SelectionModeSetup::CategoryOnly;
        bool useSugarPreselection = false;
        bool chooseWhereDelivery = false;
    };

    explicit UIOptions(QObject *parent)
        : QObject(parent)
    {
    }

    virtual DisabilityUI disabilityUI() const = 0;
    virtual Informations informations() const = 0;
    virtual SetupUI setupUI() const = 0;

signals:
    void disabilityUIChanged();
    void informationsChanged();
};

} // namespace interface
} // namespace kio
