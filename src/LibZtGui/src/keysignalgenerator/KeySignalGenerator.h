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

public slots:
    // A press and then a release of the key, sent at once to the receiver, or to the application without one.
    void pressKey(Qt::Key key);
    // Forgets the receiver; the receiver belongs to whoever made it (the QML engine for the root window).
    void resetReceiver();

signals:
    void receiverChanged();

private:
    QPointer<QObject> m_pReceiver;
};
