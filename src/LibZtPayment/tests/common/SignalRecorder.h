#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Records every signal an object emits (its own class and its bases below QObject), in order, with the
// arguments: one spy over all signals where the order of several matters. Connected directly, so it records
// on the emitting thread; use it where the signals are emitted on the recorder's thread.
class SignalRecorder : public QObject
{
public:
    struct Emission
    {
        QString name;
        QVariantList arguments;
    };

    explicit SignalRecorder(QObject *sender);

    QList<Emission> emissions;

    // The names of the recorded signals, in order.
    QStringList names() const;
    // The emissions of one signal.
    QList<QVariantList> of(QString const &name) const;
    void clear() { emissions.clear(); }

    int qt_metacall(QMetaObject::Call call, int methodId, void **arguments) override;

private:
    QList<int> m_signalIndexes;
    QObject *m_sender;
};
