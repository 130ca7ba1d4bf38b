#pragma once

#include "ztgui_export.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>

class QMouseEvent;
class QPainter;

// A painted label of one day of the week; a press on it emits clicked.
class ZTGUI_EXPORT TimeBandDayHeader : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(Qt::DayOfWeek day READ day WRITE setDay NOTIFY dayChanged)
    Q_PROPERTY(QString readableDay READ readableDay NOTIFY dayChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit TimeBandDayHeader(QQuickItem *parent = nullptr);
    explicit TimeBandDayHeader(Qt::DayOfWeek day, QQuickItem *parent = nullptr);
    TimeBandDayHeader(Qt::DayOfWeek day, QColor color, QQuickItem *parent = nullptr);

    Qt::DayOfWeek day() const { return m_day; }
    void setDay(Qt::DayOfWeek day);
    QString readableDay() const;
    QColor color() const { return m_color; }
    void setColor(QColor color);
    bool isToggled() const { return m_toggled; }
    void setToggled(bool toggled);

    void paint(QPainter *painter) override;

signals:
    void dayChanged();
    void colorChanged();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void init();

    Qt::DayOfWeek m_day = Qt::Monday;
    QColor m_color = QColor(QStringLiteral("orange"));
    bool m_toggled = false;
};
