/*
 * Sets a machine up on a fake actuator board, sends one power-on request, lets the traffic settle
 * and then empties the board's record, so that a test begins with nothing sent. Later messages
 * pile up in that record, from which sent() builds its lists of numbers without emptying it.
 */
#include "VeltaMiravelBoardFixture.h"

#include "erogation/ErogationManager.h"
#include "machine/Machine.h"

#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"

#include <QTest>

#include <memory>

VeltaMiravelBoardFixture::VeltaMiravelBoardFixture()
    : VeltaMiravelBoardFixture(Options())
{
}

VeltaMiravelBoardFixture::VeltaMiravelBoardFixture(Options const &options)
    : bench(CanZt::Address::actuatorBoard(options.model, options.subtype))
    , fixture(options.model, options.subtype, true)
{
    machine()->setLocalVirtualDatabase(std::make_unique<NumberedDatabase>());
    if (options.prepare)
        options.prepare(*this);
    // The returned message is owned here and read only for its command, by which sent() later
    // recognises power-on requests.
    std::unique_ptr<CanMessage> powerOn(fixture.managed()->sendPowerOnMessage());
    powerOnCommand = powerOn->command();
    if (options.configured)
        manager()->setActuatorBoardConfigured(true);
    // Waiting runs the event loop, so that setup messages arrive before the record is cleared.
    QTest::qWait(50);
    bench.board().clear();
}

ErogationManager *VeltaMiravelBoardFixture::manager() const { return machine()->erogationManager(); }

QList<QList<int>> VeltaMiravelBoardFixture::sent() const
{
    QList<QList<int>> words;
    for (FakeCanBoard::Message const &message : bench.board().messages()) {
        if (message.command == 1 || message.command == 2 || message.command == powerOnCommand)
            continue;
        words.append(QList<int> { message.command } + BoardBench::bytesToWords(message.data));
    }
    return words;
}
