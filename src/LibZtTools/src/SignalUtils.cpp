#include "SignalUtils.h"

#include <QMetaObject>
#include <QObject>

namespace {

QString signature(char const *signal)
{
    QString text = QString::fromLatin1(signal);
    if (text.startsWith(QLatin1Char('2')))
        text.remove(0, 1);
    return text;
}

} // namespace

namespace zttools::signalutils {

bool classContainsSignal(QObject *obj, char const *signal)
{
    if (!obj || !signal)
        return false;
    return obj->metaObject()->indexOfSignal(signature(signal).toLatin1().constData()) >= 0;
}

QString classAndSignalName(QObject *obj, char const *signal, bool withoutNamespace)
{
    QString className = obj ? QString::fromLatin1(obj->metaObject()->className()) : QString();
    int const separator = className.lastIndexOf(QLatin1String("::"));
    if (withoutNamespace && separator >= 0)
        className = className.mid(separator + 2);
    return QStringLiteral("%1::%2").arg(className, signal ? signature(signal) : QString());
}

} // namespace zttools::signalutils
