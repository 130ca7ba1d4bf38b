/*
 * Switches one slider step between its selected and unselected look and tells bound views which
 * values to read again.
 */
#include "product/CustomizationChoice.h"

CustomizationChoice::CustomizationChoice(
    float value, Position position, QString const &selectedIcon, QString const &unselectedIcon, QObject *parent)
    : QObject(parent)
    , m_value(value)
    , m_position(position)
    , m_selectedIcon(selectedIcon)
    , m_unselectedIcon(unselectedIcon)
{
}

QString CustomizationChoice::backgroundSource() const
{
    return m_isSelected ? QStringLiteral("qrc:/customBackgroundCenter_on")
                        : QStringLiteral("qrc:/customBackgroundCenter");
}

void CustomizationChoice::setPosition(Position position)
{
    if (m_position == position)
        return;
    m_position = position;
    emit positionChanged();
}

// Emits even when the value is unchanged. Icon and background are computed from m_isSelected, so
// their signals have to follow the assignment.
void CustomizationChoice::setIsSelected(bool selected)
{
    m_isSelected = selected;
    emit isSelectedChanged();
    emit iconSourceChanged();
    emit backgroundSourceChanged();
}
