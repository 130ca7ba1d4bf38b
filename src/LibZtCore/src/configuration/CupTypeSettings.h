/*
 * Publishes a small set of display choices to QML, with two values derived on reading and not
 * stored. visibleInCustomizationScreen is the OR of the icon and name flags, and
 * currentUnitToString is the text for the current unit. Each derived property therefore relies on
 * the setters of its sources to emit its signal. Choosing a unit changes a label here and converts
 * no quantity.
 */
#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>
#include <QStringList>

// How cup types are shown on the customisation screen and the unit their quantities are shown in.
class ZTCORE_EXPORT CupTypeSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int dbId READ dbId WRITE setDbId NOTIFY dbIdChanged)
    Q_PROPERTY(bool iconVisible READ iconVisible WRITE setIconVisible NOTIFY iconVisibleChanged)
    Q_PROPERTY(bool nameVisible READ nameVisible WRITE setNameVisible NOTIFY nameVisibleChanged)
    Q_PROPERTY(CupTypeSettings::Unit unit READ unit WRITE setUnit NOTIFY unitChanged)
    Q_PROPERTY(
        bool visibleInCustomizationScreen READ visibleInCustomizationScreen NOTIFY visibleInCustomizationScreenChanged)
    Q_PROPERTY(QString currentUnitToString READ currentUnitToString NOTIFY unitChanged)
    Q_PROPERTY(QStringList units READ units CONSTANT)

public:
    enum Unit : int
    {
        // Explicit numbers keep the values fixed if the order of the names changes.
        oz = 0,
        ml = 1
    };
    Q_ENUM(Unit)

    explicit CupTypeSettings(QObject *parent = nullptr);

    int dbId() const { return m_dbId; }
    bool iconVisible() const { return m_iconVisible; }
    bool nameVisible() const { return m_nameVisible; }
    Unit unit() const { return m_unit; }
    bool visibleInCustomizationScreen() const { return m_iconVisible || m_nameVisible; }
    QString currentUnitToString() const { return unitToString(m_unit); }
    QStringList units() const;

public slots:
    void setDbId(int dbId);
    void setIconVisible(bool visible);
    void setNameVisible(bool visible);
    // The enum is written with its class name because moc records slot argument types as text.
    void setUnit(CupTypeSettings::Unit unit);
    // Not translated: "oz", "ml", empty for any other value.
    QString unitToString(CupTypeSettings::Unit unit) const;

signals:
    void dbIdChanged();
    void iconVisibleChanged();
    void nameVisibleChanged();
    void unitChanged();
    void visibleInCustomizationScreenChanged();

private:
    // -1 until setDbId() is called.
    int m_dbId = -1;
    bool m_iconVisible = false;
    bool m_nameVisible = false;
    Unit m_unit = oz;
};
