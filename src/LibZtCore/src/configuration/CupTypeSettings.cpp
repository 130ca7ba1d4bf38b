/*
 * Setters store and signal only on a real change, and the two visibility setters also announce the
 * combined flag derived from them.
 */
#include "configuration/CupTypeSettings.h"

CupTypeSettings::CupTypeSettings(QObject *parent)
    : QObject(parent)
{
}

QStringList CupTypeSettings::units() const { return { unitToString(oz), unitToString(ml) }; }

void CupTypeSettings::setDbId(int dbId)
{
    if (m_dbId == dbId)
        return;
    m_dbId = dbId;
    emit dbIdChanged();
}

void CupTypeSettings::setIconVisible(bool visible)
{
    if (m_iconVisible == visible)
        return;
    m_iconVisible = visible;
    emit iconVisibleChanged();
    // May fire while the combined value stays true, for example when the icon is shown although
    // the name already is; listeners should just read it again.
    emit visibleInCustomizationScreenChanged();
}

void CupTypeSettings::setNameVisible(bool visible)
{
    if (m_nameVisible == visible)
        return;
    m_nameVisible = visible;
    emit nameVisibleChanged();
    emit visibleInCustomizationScreenChanged();
}

void CupTypeSettings::setUnit(Unit unit)
{
    if (m_unit == unit)
        return;
    m_unit = unit;
    emit unitChanged();
}

QString CupTypeSettings::unitToString(Unit unit) const
{
    switch (unit) {
    case oz:
        return QStringLiteral("oz");
    case ml:
        return QStringLiteral("ml");
    }
    // Reached by a number cast to Unit that matches neither enumerator.
    return QString();
}
