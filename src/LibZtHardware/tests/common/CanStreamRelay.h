#pragma once

#include "FakeCanBoard.h"
#include "FakeDodivevavBoard.h"

#include "canbus/CanFrame.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

// The far side of a Dodivevav board's CAN channel: every frame of the byte stream (identifier, most
// significant byte first, length byte, data) goes to each attached board, which keeps what is addressed to it
// or broadcast; the boards' frames go back the same way. Several boards share the one stream, as boards
// share a bus.
class CanStreamRelay : public QObject
{
    Q_OBJECT

public:
    explicit CanStreamRelay(FakeDodivevavBoard &dodivevav, QObject *parent = nullptr);

    // The board stays the caller's; it is dropped when destroyed.
    void attach(FakeCanBoard *board);
    void detach(FakeCanBoard *board);

    // Frames taken from the stream, and frames put on it.
    int framesIn() const { return m_framesIn; }
    int framesOut() const { return m_framesOut; }

    void write(CanFrame const &frame);

    // The stream form of one frame.
    static QByteArray streamBytes(CanFrame const &frame);

signals:
    void frameFromSystem(CanFrame frame);

private:
    void onData(Dodivevav::Interface channel, QByteArray const &data);

    FakeDodivevavBoard &m_dodivevav;
    QList<QPointer<FakeCanBoard>> m_boards;
    QByteArray m_buffer;
    int m_framesIn = 0;
    int m_framesOut = 0;
};
