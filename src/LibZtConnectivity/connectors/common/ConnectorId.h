#pragma once

namespace connectivity {

// The keys of the connectors. Only the test console exists; 0 and 5 may not run together.
enum class ConnectorId : int
{
    Reserved0 = 0,
    Reserved1 = 1,
    Reserved2 = 2,
    Reserved3 = 3,
    Reserved4 = 4,
    Reserved5 = 5,
    Reserved6 = 6,
    Reserved7 = 7,
    Reserved8 = 8,
    TestConsole = 9
};

} // namespace connectivity
