/*
 * Declares one step of a customisation slider as QML sees it. The value, position and both icons
 * are set at construction, while the icon and background in use are not stored but chosen from the
 * selection flag on each read. Changing the selection therefore has to announce both of them as
 * well.
 */
#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// One step of a customisation's slider: its value, its place in the row and its icons.
class ZTCORE_EXPORT CustomizationChoice : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float value READ value NOTIFY valueChanged)
    Q_PROPERTY(Position position READ position NOTIFY positionChanged)
    Q_PROPERTY(QString backgroundSource READ backgroundSource NOTIFY backgroundSourceChanged)
    Q_PROPERTY(QString iconSource READ iconSource NOTIFY iconSourceChanged)
    Q_PROPERTY(bool isSelected READ isSelected NOTIFY isSelectedChanged)

public:
    // Tells a view whether the step sits at an end of the row or between the ends; the numbers are
    // visible to QML through Q_ENUM.
    enum Position : int
    {
        First = 0,
        Middle = 1,
        Last = 2
    };
    Q_ENUM(Position)

    CustomizationChoice(float value, Position position, QString const &selectedIcon, QString const &unselectedIcon,
        QObject *parent = nullptr);
    // A first choice of value 0 without icons, as QML declares one.
    explicit CustomizationChoice(QObject *parent = nullptr)
        : CustomizationChoice(0.0f, First, QString(), QString(), parent)
    {
    }

    float value() const { return m_value; }
    Position position() const { return m_position; }
    bool isSelected() const { return m_isSelected; }
    // Either icon may be empty, as with the default constructor, and is then returned as an empty
    // string.
    QString iconSource() const { return m_isSelected ? m_selectedIcon : m_unselectedIcon; }
    QString backgroundSource() const;

    void setValue(float value) { m_value = value; }
    void setPosition(Position position);
    void setIsSelected(bool selected);

signals:
    void positionChanged();
    void valueChanged();
    void isSelectedChanged();
    void backgroundSourceChanged();
    void iconSourceChanged();

private:
    float m_value;
    Position m_position;
    bool m_isSelected = false;
    QString m_selectedIcon;
    QString m_unselectedIcon;
};
