#pragma once

// The modem families the detection tells apart; they choose the AT command variants and the chat script.
namespace modem3Gnamespace {

enum Modems
{
    TelitHE910D = 0,
    FibocomH380GL = 1,
    // Quectel EG25-G and Quectel EM05.
    QuectelEG25G = 2,
    // Fibocom NL668-EU and NL668-EAU.
    FibocomNL668 = 3,
    FibocomL830EB11 = 4,
    // A modem of no known family: the AT executor's value before it is told the detected one.
    GenericModem = 5,
    NoModem = 6
};

// The SIM's state as the answer to "AT+CPIN?" reports it.
enum SimStatus
{
    SimReady = 0,
    SimPin = 1,
    SimPin2 = 2,
    SimPuk = 3,
    SimPuk2 = 4,
    SimNotInserted = 5,
    SimStatusUnavailable = 6
};

} // namespace modem3Gnamespace
