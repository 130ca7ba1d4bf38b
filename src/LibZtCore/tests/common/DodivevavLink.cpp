#include "DodivevavLink.h"

#include "TestCoreEnvironment.h"

#include <QTest>

DodivevavLink::DodivevavLink(TestCoreEnvironment *environment)
    : m_pEnvironment(environment)
    , m_pPrevious(environment->dodivevav())
    , client(QStringLiteral("127.0.0.1"), Dodivevav::ModeLocal)
{
    m_started = board.start();
    board.attach(client);
    client.init(false);
    environment->setDodivevav(&client);
}

DodivevavLink::~DodivevavLink()
{
    m_pEnvironment->setPlatform(HardwareEnvironment::PlatformDesktop);
    m_pEnvironment->setDodivevav(m_pPrevious);
}

bool DodivevavLink::connected()
{
    return m_started
        && QTest::qWaitFor([this] { return board.connectionCount(Dodivevav::InterfaceServer) > 0; }, 20000);
}
