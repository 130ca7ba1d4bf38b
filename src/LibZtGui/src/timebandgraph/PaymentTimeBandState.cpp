/*
 * Gives a schedule box its price-band look. Colours are fixed per band, but the label is read from
 * the configuration's payment settings each time it is asked for, so it is not stored in the box.
 */
#include "timebandgraph/PaymentTimeBandState.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"

PaymentTimeBandState::PaymentTimeBandState(QQuickItem *parent)
    : AbstractTimeBandState(parent)
{
}

PaymentTimeBandState::PaymentTimeBandState(PaymentTimeBandState const &other, QQuickItem *parent)
    : AbstractTimeBandState(other, parent)
{
}

// Used for header boxes, which show the band's label, so the 00:00 does not appear.
PaymentTimeBandState::PaymentTimeBandState(PaymentSettings::TimeBandEnum mode, QQuickItem *parent)
    : PaymentTimeBandState(mode, QTime(0, 0), parent)
{
}

PaymentTimeBandState::PaymentTimeBandState(PaymentSettings::TimeBandEnum mode, QTime time, QQuickItem *parent)
    : AbstractTimeBandState(mode, time, parent)
{
    // The base constructor cannot do this, as defaultColor has no implementation at that point.
    setColor(defaultColor(mode));
}

QString PaymentTimeBandState::readableState() const
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    // TIME_BAND_ALL is accepted here although defaultColor has no case of its own for it. A mode
    // outside the range gives an empty label.
    if (!configuration || mode() < PaymentSettings::TIME_BAND_STANDARD || mode() > PaymentSettings::TIME_BAND_ALL)
        return QString();
    return configuration->paymentSettings()->timeBandEnumModel().value(mode());
}

QColor PaymentTimeBandState::defaultColor(int mode) const
{
    switch (mode) {
    case PaymentSettings::TIME_BAND_STANDARD:
        return QColor(QStringLiteral("darkGreen"));
    case PaymentSettings::TIME_BAND1:
        return QColor(QStringLiteral("darkRed"));
    case PaymentSettings::TIME_BAND2:
        return QColor(QStringLiteral("darkMagenta"));
    case PaymentSettings::TIME_BAND3:
        return QColor(QStringLiteral("darkCyan"));
    default:
        return QColor(QStringLiteral("red"));
    }
}

AbstractTimeBandState *PaymentTimeBandState::clone(QQuickPaintedItem *parent)
{
    return new PaymentTimeBandState(*this, parent);
}
