/*
 * Turns the signals of one object into a single ordered list without declaring any slot. The
 * constructor connects each signal below QObject to a method number that exists only in
 * qt_metacall(), which maps the number back to the signal and stores its name and arguments in
 * emissions. names() and of() then read that list.
 */
#include "SignalRecorder.h"

#include <QMetaMethod>
#include <QMetaObject>

SignalRecorder::SignalRecorder(QObject *sender)
    : m_sender(sender)
{
    QMetaObject const *meta = sender->metaObject();
    int const firstOwn = QObject::staticMetaObject.methodCount();
    for (int index = firstOwn; index < meta->methodCount(); ++index) {
        if (meta->method(index).methodType() != QMetaMethod::Signal)
            continue;
        // Each signal reaches qt_metacall with its own number past QObject's methods.
        QMetaObject::connect(sender, index, this, firstOwn + m_signalIndexes.size(), Qt::DirectConnection);
        m_signalIndexes.append(index);
    }
}

QStringList SignalRecorder::names() const
{
    QStringList result;
    for (Emission const &emission : emissions)
        result.append(emission.name);
    return result;
}

QList<QVariantList> SignalRecorder::of(QString const &name) const
{
    QList<QVariantList> result;
    for (Emission const &emission : emissions) {
        if (emission.name == name)
            result.append(emission.arguments);
    }
    return result;
}

int SignalRecorder::qt_metacall(QMetaObject::Call call, int methodId, void **arguments)
{
    // The base call takes QObject's own methods off the number, so what is left indexes
    // m_signalIndexes: the second connected signal arrives here as 1.
    methodId = QObject::qt_metacall(call, methodId, arguments);
    if (methodId < 0 || call != QMetaObject::InvokeMetaMethod)
        return methodId;
    if (methodId < m_signalIndexes.size()) {
        QMetaMethod const signal = m_sender->metaObject()->method(m_signalIndexes.at(methodId));
        Emission emission { QString::fromLatin1(signal.name()), {} };
        // arguments[0] is reserved for a return value, so parameter i sits at i + 1. QVariant
        // copies the value, as the pointers hold only during the emission.
        for (int i = 0; i < signal.parameterCount(); ++i)
            emission.arguments.append(QVariant(signal.parameterType(i), arguments[i + 1]));
        emissions.append(emission);
    }
    return methodId - m_signalIndexes.size();
}
