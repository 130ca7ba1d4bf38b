#pragma once

#include "ztgui_export.h"

#include <QObject>
#include <QPointer>

// Published to QML as "keyBinder"; the platform's window hands itself over as the receiver of the keys.
class ZTGUI_EXPORT KeySignalGenerator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *receiver READ receiver WRITE setReceiver NOTIFY receiverChanged)

public:
    explicit KeySignalGenerator(QObject *parent = nullptr);

    QObject *receiver() const { return m_pReceiver; }
    void setReceiver(QObject *receiver);

signals:
    void receiverChanged();

private:
    QPointer<QObject> m_pReceiver;
};
