#include "timebandgraph/TimeBandDayHeader.h"

#include "coreenvironment/CoreEnvironment.h"
#include "translation/Translator.h"

#include <QCoreApplication>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace timebanddayheader {
char const *const c_dayNames[] = { QT_TRANSLATE_NOOP("TimeBandDayHeader", "Monday"),
    QT_TRANSLATE_NOOP("TimeBandDayHeader", "Tuesday"), QT_TRANSLATE_NOOP("TimeBandDayHeader", "Wednesday"),
    QT_TRANSLATE_NOOP("TimeBandDayHeader", "Thursday"), QT_TRANSLATE_NOOP("TimeBandDayHeader", "Friday"),
    QT_TRANSLATE_NOOP("TimeBandDayHeader", "Saturday"), QT_TRANSLATE_NOOP("TimeBandDayHeader", "Sunday") };
} // namespace timebanddayheader

TimeBandDayHeader::TimeBandDayHeader(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    init();
}

TimeBandDayHeader::TimeBandDayHeader(Qt::DayOfWeek day, QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_day(day)
{
    init();
}

TimeBandDayHeader::TimeBandDayHeader(Qt::DayOfWeek day, QColor color, QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_day(day)
    , m_color(color)
{
    init();
}

void TimeBandDayHeader::init()
{
    setAcceptedMouseButtons(Qt::LeftButton);
    if (gCoreEnv)
        connect(gCoreEnv->translator(), &Translator::languageChanged, this, [this]() { update(); });
}

void TimeBandDayHeader::setDay(Qt::DayOfWeek day)
{
    if (day == m_day)
        return;
    m_day = day;
    emit dayChanged();
    update();
}

QString TimeBandDayHeader::readableDay() const
{
    int const day = static_cast<int>(m_day);
    if (day < Qt::Monday || day > Qt::Sunday)
        return QString();
    return QCoreApplication::translate("TimeBandDayHeader", timebanddayheader::c_dayNames[day - 1]);
}

void TimeBandDayHeader::setColor(QColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void TimeBandDayHeader::setToggled(bool toggled)
{
    if (toggled == m_toggled)
        return;
    m_toggled = toggled;
    update();
}

void TimeBandDayHeader::paint(QPainter *painter)
{
    QRectF const rect(0, 0, static_cast<int>(width() - 1), static_cast<int>(height() - 1));
    painter->setPen(QPen(m_toggled ? QColor(QStringLiteral("white")) : QColor(QStringLiteral("black"))));
    painter->setBrush(m_toggled ? QColor(QStringLiteral("gray")) : m_color);
    painter->drawRect(rect);
    QFont font;
    font.setPixelSize(m_toggled ? 24 : 20);
    font.setWeight(m_toggled ? QFont::Bold : QFont::Normal);
    painter->setFont(font);
    painter->drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, readableDay());
}

void TimeBandDayHeader::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit clicked();
}
