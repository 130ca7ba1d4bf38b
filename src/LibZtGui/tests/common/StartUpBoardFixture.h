#pragma once

#include "BoardBench.h"
#include "GuiManagerFixture.h"

#include <memory>

class ErogationManager;
class InitLoadingModule;
class InitModule;
class Machine;
class TestErogationProtocol;

// The GUI manager over the real core (GuiManagerFixture) with the dispensing manager on the fake actuator
// board (BoardBench) and the test protocol (three start-up parameters, a fixed power-on), the machine database
// loaded from the fixture's machine folder, and the start-up module connected to the machine and the
// configuration manager as the GUI environment connects it. Delays of the whole process at a tenth
// while it lives. One at a time.
class StartUpBoardFixture
{
public:
    static constexpr int PowerOnCommand = 0;
    static constexpr int SetParameterCommand = 3;
    static constexpr double Scale = 0.1;

    // With subtypes, the model answers the subtypes of VeltaMiravelPlus (3) and VeltaMiravelPlus500 (7), -1 for
    // the other circuits.
    explicit StartUpBoardFixture(bool subtypes = false);
    ~StartUpBoardFixture();
    StartUpBoardFixture(StartUpBoardFixture const &) = delete;
    StartUpBoardFixture &operator=(StartUpBoardFixture const &) = delete;

    bool isReady() const { return m_ready; }
    GuiManagerFixture *gui() const { return m_gui.get(); }
    Machine *machine() const;
    ErogationManager *manager() const;
    TestErogationProtocol *protocol() const;
    InitLoadingModule *module() const;
    InitModule *wizard() const;
    // The machine database file, read by the outside judge.
    QString machineDatabaseFile() const;

    static int acceptedVersion();
    // Restarts the board start-up, as a configuration event does, and waits for the first power-on wait.
    bool restart();
    // Answers the CPU's next power-on (after those already answered) with the board's own of that version.
    bool answerPowerOn(int version);
    // Waits for the board start-up to be in the state, and out of any transition.
    bool waitForState(int state, int timeout = 10000);

    BoardBench bench;

private:
    std::unique_ptr<GuiManagerFixture> m_gui;
    int m_powerOnsAnswered = 0;
    bool m_ready = false;
};
