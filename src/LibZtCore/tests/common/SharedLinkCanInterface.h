#pragma once

#include "canbus/AbstractCanInterface.h"
#include "canbus/CanFrame.h"

#include <QList>
#include <QPointer>

class CanInterface_Dodivevav;
class Dodivevav;
class FakeCanBoard;

// The master's CAN interface on a Dodivevav link with fake boards of this process on the same bus: every frame
// the master writes goes on the link and reaches each board; a board's frames reach the master and go on the
// link, as on one wire.
class SharedLinkCanInterface : public AbstractCanInterface
{
    Q_OBJECT

public:
    explicit SharedLinkCanInterface(Dodivevav *client, QObject *parent = nullptr);

    // The board stays the caller's.
    void attach(FakeCanBoard *board);

    bool openInterface(QString const &name) override;
    bool closeInterface() override;
    bool isOpen() const override;
    bool writeToCan(CanFrame const &frame) override;
    using AbstractCanInterface::writeToCan;

private:
    CanInterface_Dodivevav *m_link = nullptr;
    QList<QPointer<FakeCanBoard>> m_boards;
};
