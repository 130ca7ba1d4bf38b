#pragma once

#include "FakeDodivevavBoard.h"

#include "dodivevav/Dodivevav.h"

class TestCoreEnvironment;

// A Dodivevav client on the fake board in place of the environment's own while it lives; the platform and the
// environment's client are put back when it goes, whatever the test's outcome.
class DodivevavLink
{
public:
    explicit DodivevavLink(TestCoreEnvironment *environment);
    ~DodivevavLink();
    DodivevavLink(DodivevavLink const &) = delete;
    DodivevavLink &operator=(DodivevavLink const &) = delete;

    // Waits for the client's server connection.
    bool connected();

private:
    TestCoreEnvironment *m_pEnvironment;
    Dodivevav *m_pPrevious;
    bool m_started = false;

public:
    FakeDodivevavBoard board;
    Dodivevav client;
};
