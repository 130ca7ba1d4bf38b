/*
 * Gives a schedule box its energy-saving look: a translated label and a colour for each energy
 * mode. The base class asks for the label while painting and for the colour when the mode changes.
 */
#include "timebandgraph/EnergySavingState.h"

// Leaves the base defaults, mode 0 at 00:00 in white, without applying a mode's colour.
EnergySavingState::EnergySavingState(QQuickItem *parent)
    : AbstractTimeBandState(parent)
{
}

EnergySavingState::EnergySavingState(EnergySavingState const &other, QQuickItem *parent)
    : AbstractTimeBandState(other, parent)
{
}

EnergySavingState::EnergySavingState(EnergySavingSettings::EnergyMode mode, QQuickItem *parent)
    : EnergySavingState(mode, QTime(0, 0), parent)
{
}

EnergySavingState::EnergySavingState(EnergySavingSettings::EnergyMode mode, QTime time, QQuickItem *parent)
    : AbstractTimeBandState(mode, time, parent)
{
    // Done here because defaultColor is still pure virtual while the base constructor runs.
    setColor(defaultColor(mode));
}

QString EnergySavingState::readableState() const
{
    switch (mode()) {
    case EnergySavingSettings::OnMode:
        return tr("Normal Mode");
    case EnergySavingSettings::SoftMode:
        return tr("Soft");
    case EnergySavingSettings::DeepMode:
        return tr("Deep");
    case EnergySavingSettings::SelfMode:
        // The source text, including its trailing space, is the key for the translation lookup.
        return tr("Self Learning mode ");
    case EnergySavingSettings::OffMode:
        return tr("Machine Off");
    default:
        return tr("None");
    }
}

QColor EnergySavingState::defaultColor(int mode) const
{
    switch (mode) {
    case EnergySavingSettings::OnMode:
        return QColor(QStringLiteral("lightgreen"));
    case EnergySavingSettings::SoftMode:
        return QColor(QStringLiteral("yellow"));
    case EnergySavingSettings::DeepMode:
        return QColor(QStringLiteral("lightblue"));
    case EnergySavingSettings::SelfMode:
        return QColor(QStringLiteral("pink"));
    case EnergySavingSettings::OffMode:
        return QColor(QStringLiteral("lightgrey"));
    default:
        // Red stands out as the colour of a mode with no case here.
        return QColor(QStringLiteral("red"));
    }
}

AbstractTimeBandState *EnergySavingState::clone(QQuickPaintedItem *parent)
{
    return new EnergySavingState(*this, parent);
}
