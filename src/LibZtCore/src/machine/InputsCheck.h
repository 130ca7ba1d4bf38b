/*
 * Declares the store of machine input values together with the identifiers, display types and
 * intervals that go with it. One macro list generates both the identifier enum and the map of
 * English texts, which keeps the two in step. Setters take in new values and signal changes,
 * getters of one common signature hand them out, and the rows of the input list point at those
 * getters. The refresh slots do their work according to the reading mode, while a single timer
 * sets the pace. The list is empty until init() has run, and the methods that take an index need a
 * valid one.
 */
#pragma once

#include "dadd/DoorDeviceTypes.h"
#include "machine/InputStatus.h"
#include "ztcore_export.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QTimer>
#include <QVariant>

// A declaration is enough, since the class stores and returns pointers to rows and does not look
// inside them here.
class InputsReferenceTable;

namespace hardware {
namespace dadd {
class DoorDeviceProtocol;
} // namespace dadd
} // namespace hardware

// Every machine input: its identifier and its English text, in identifier order (0 to 62).
#define ZT_MACHINE_INPUTS(X)                                                                                           \
    X(InputAirBreak, "Air Break")                                                                                      \
    X(InputBoilerSteamAnalogLevel, "Boiler steam analog level")                                                        \
    X(InputBoilerSteamTemperature, "Boiler steam Temperature")                                                         \
    X(InputBoilerWaterLevelSensor, "Boiler water level sensor")                                                        \
    X(InputBucketFull, "Bucket full")                                                                                  \
    X(InputConnectivityDoorSwitch, "Connectivity door switch")                                                         \
    X(InputCounterFanFlowSensor, "Counter Fan Flow Sensor")                                                            \
    X(InputCounterGrinder1, "Counter Grinder 1")                                                                       \
    X(InputCounterGrinder2, "Counter Grinder 2")                                                                       \
    X(InputCpuTemperature, "CPU Temperature")                                                                          \
    X(InputCupPresence, "Cup presence")                                                                                \
    X(InputCupSensor, "Cup sensor")                                                                                    \
    X(InputCupSensorLeft, "Cup sensor left")                                                                           \
    X(InputCupSensorRight, "Cup sensor right")                                                                         \
    X(InputDecafSwitchClose, "Decaf switch close")                                                                     \
    X(InputDoor, "Door")                                                                                               \
    X(InputDosePresence, "Dose presence")                                                                              \
    X(InputDosePresenceLeft, "Dose presence left")                                                                     \
    X(InputDosePresenceRight, "Dose presence right")                                                                   \
    X(InputDripTrayFull, "Drip Tray full")                                                                             \
    X(InputDripTrayLevel, "Drip Tray Level")                                                                           \
    X(InputDripTrayPresence, "Drip Tray presence")                                                                     \
    X(InputEsBoilerTemperature, "ES Boiler Temperature")                                                               \
    X(InputEspressoCanisterPresence, "Espresso canister presence")                                                     \
    X(InputEspressoEncoder, "Espresso Encoder")                                                                        \
    X(InputEspressoPresence, "Espresso presence")                                                                      \
    X(InputEspressoSwitch, "Espresso Switch")                                                                          \
    X(InputInBoilerTemperature, "IN Boiler Temperature")                                                               \
    X(InputIser1, "Iser 1")                                                                                            \
    X(InputIser2, "Iser 2")                                                                                            \
    X(InputKeyFreeVend, "Key Free Vend")                                                                               \
    X(InputKeyJug, "Key Jug")                                                                                          \
    X(InputMilkEncoder, "Milk encoder")                                                                                \
    X(InputMilkPresence, "Milk presence")                                                                              \
    X(InputPowderSensor1, "Powder Sensor 1")                                                                           \
    X(InputPowderSensor2, "Powder Sensor 2")                                                                           \
    X(InputPowderSensor3, "Powder Sensor 3")                                                                           \
    X(InputPowderSensor4, "Powder Sensor 4")                                                                           \
    X(InputPip, "PIP")                                                                                                 \
    X(InputPl, "PL")                                                                                                   \
    X(InputPpo, "PPO")                                                                                                 \
    X(InputPst, "PST")                                                                                                 \
    X(InputPtb, "PTB")                                                                                                 \
    X(InputPts, "PTS")                                                                                                 \
    X(InputSolidWastePresent, "Solid Waste present")                                                                   \
    X(InputSolubleCanisterPresence, "Soluble canister presence")                                                       \
    X(InputVolumDoser1CoffePresence, "Volum. doser 1 coffe presence")                                                  \
    X(InputVolumDoser2CoffePresence, "Volum. doser 2 coffe presence")                                                  \
    X(InputStirrerPresence, "Stirrer presence")                                                                        \
    X(InputCup2Presence, "Cup 2 presence")                                                                             \
    X(InputDaddUpperMicroswitch, "Dadd upper microswitch")                                                             \
    X(InputDaddLowerMicroswitch, "Dadd lower microswitch")                                                             \
    X(InputCupCarrierASignal, "Cup carrier A signal")                                                                  \
    X(InputCupCarrierBSignal, "Cup carrier B signal")                                                                  \
    X(InputPresenceCapsuleMicroswitch, "Presence capsule microswitch")                                                 \
    X(InputCapsulesCanisterMicroswitch, "Capsules Canister microswitch")                                               \
    X(InputCupReleaseCam, "Cup release cam")                                                                           \
    X(InputStirrerReleaseCam, "Stirrer release cam")                                                                   \
    X(InputQ6100Input, "Q6100 input")                                                                                  \
    X(InputMovableNozzleHomePositionMicroswitch, "Movable nozzle home position microswitch")                           \
    X(InputVacuumPressure, "Vacuum pressure")                                                                          \
    X(InputVacuumPressureStatus, "Vacuum pressure status")                                                             \
    X(InputVacuumFirstPressurizationStatus, "Vacuum first pressurization status")

// The machine's view of its physical inputs: what the actuator board reports when asked, what other parts of
// the machine push in, and on the board platform the CPU's temperature and frequency. It also owns the list
// of inputs the technician menu's input page shows.
class ZTCORE_EXPORT InputsCheck : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int CPUTemperature READ CPUTemperature NOTIFY CPUTempChanged)
    Q_PROPERTY(int cpuFreq READ cpuFreq NOTIFY cpuFreqChanged)
    Q_PROPERTY(int cupSensor READ cupSensor NOTIFY cupSensorChanged)
    Q_PROPERTY(int eSBoilerMeasuredTemp READ eSBoilerMeasuredTemp NOTIFY eSBoilerMeasuredTempChanged)
    Q_PROPERTY(int iNBoilerMeasuredTemp READ iNBoilerMeasuredTemp NOTIFY iNBoilerMeasuredTempChanged)
    Q_PROPERTY(int steamBoilerMeasuredTemp READ steamBoilerMeasuredTemp NOTIFY steamBoilerMeasuredTempChanged)
    Q_PROPERTY(int vacuumPressure READ vacuumPressure NOTIFY vacuumPressureChanged)
    Q_PROPERTY(int vacuumPressureStatus READ vacuumPressureStatus NOTIFY vacuumPressureStatusChanged)
    Q_PROPERTY(int vacuumFirstPressurizationStatus READ vacuumFirstPressurizationStatus NOTIFY
            vacuumFirstPressurizationStatusChanged)
    Q_PROPERTY(QQmlListProperty<InputStatus> inputStatusList READ inputStatusList NOTIFY inputStatusListChanged)

public:
    // Tells the refresh slots what to do when they run; it does not start or stop the timer by
    // itself.
    enum InputsReadingMode
    {
        // Both refresh slots return without reading.
        NoReading = 0,
        // The CPU is read and the board is asked. The refresh slots treat this mode like
        // AllInputs; the start methods give the two different intervals.
        OnlyTemperatures = 1,
        AllInputs = 2,
        // The CPU is read but the board is left alone.
        OnlyCpuTemperatures = 3
    };
    Q_ENUM(InputsReadingMode)

    // How an input's cell shows its value.
    enum InputType
    {
        TypeEncoderTacho = 0,
        TypeSteamInputLevel = 1,
        TypeSteamBoilerMeasuredTemp = 2,
        TypeCounterFanFlowSensor = 3,
        TypeCounterGrinder1 = 4,
        TypeCounterGrinder2 = 5,
        TypeDripTrayMeasuredLevel = 6,
        TypeESBoilerMeasuredTemp = 7,
        TypeINBoilerMeasuredTemp = 8,
        TypeGenericTrueFalse = 9,
        // Given for instance to the stirrer presence row, whose bit stirrerMicro() also reads as
        // active when clear.
        TypeGenericFalseTrue = 10,
        TypeGenericEmptyFull = 11,
        TypeGenericFullEmpty = 12,
        TypeDOOR = 13,
        TypeFOTOC_RX = 14,
        TypeFOTOC_RX1 = 15,
        TypeCPUMeasuredTemp = 16,
        TypeCupSensorLeft = 17,
        TypeCupSensorRight = 18,
        TypeVacuumMeasuredPressure = 19,
        TypeVacuumPressureStatus = 20,
        TypeVacuumFirstPressurizationStatus = 21,
        // One more than the highest type, 21; it has to grow with each added type and is not
        // itself a way to show a value.
        InputTypeMaxNumber = 22
    };
    Q_ENUM(InputType)

#define ZT_MACHINE_INPUT_ENUMERATOR(name, text) name,
    enum MachineInputs
    {
        // Numbered from 0 in list order, so an entry put in the middle shifts every identifier
        // after it, while one added at the end leaves the existing numbers alone.
        ZT_MACHINE_INPUTS(ZT_MACHINE_INPUT_ENUMERATOR)
    };
#undef ZT_MACHINE_INPUT_ENUMERATOR

    // The actuator board's three digital-input words, in order.
    struct SingleBitsABInputsData
    {
        // All three words start at 0, so before the first answer is stored each bit reads as
        // clear, which for an inverted input means active.
        int word0 = 0;
        int word1 = 0;
        int word2 = 0;
    };

    // A source of an input row's value.
    using Getter = int (InputsCheck::*)() const;

    // Whole value of a row, in place of one bit.
    static constexpr int WholeValue = 16;
    // In ms, like the two below. It also replaces an interval of 0 or less and is the starting
    // value of the stored interval.
    static constexpr int DefaultTemperaturesInterval = 2000;
    // Shorter than the temperature interval, so changes of switches show up sooner.
    static constexpr int AllInputsInterval = 1200;
    static constexpr int CpuTemperatureInterval = 5000;
    // The GPIO lines kept; 95 is the connectivity door switch.
    static constexpr int ConnectivitySwitchGpio = 95;

    // Holds the untranslated texts. Rows are named from it and getInputStatusValue() searches by
    // it, so the texts must be distinct or a lookup would find the wrong row.
    static QMap<MachineInputs, QString> const machineInputsMap;
    static QMap<MachineInputs, QString> initMachineInputsMap();

    explicit InputsCheck(QObject *parent = nullptr);
    ~InputsCheck() override;

    // In tenths of a degree: 483 stands for 48.3 °C.
    int CPUTemperature() const { return m_CPUTemperature; }
    // In MHz.
    int cpuFreq() const { return m_cpuFreq; }
    // Has a change signal but is not a property, so C++ code has to call this getter.
    bool isCPUTempNearTripPoint() const { return m_isCPUTempNearTripPoint; }
    int steamBoilerMeasuredTemp() const { return m_steamBoilerMeasuredTemp; }
    int eSBoilerMeasuredTemp() const { return m_eSBoilerMeasuredTemp; }
    int iNBoilerMeasuredTemp() const { return m_iNBoilerMeasuredTemp; }
    int vacuumPressure() const { return m_vacuumPressure; }
    int vacuumPressureStatus() const { return m_vacuumPressureStatus; }
    int vacuumFirstPressurizationStatus() const { return m_vacuumFirstPressurizationStatus; }
    // An int holding 0 or 1, and not a bool, because a row's getter has to return int.
    int cupSensor() const { return m_cupSensor; }
    // Returns the complete word. Rows that show different bits share this getter and differ in
    // their bit number.
    int singleBitABInput_DI_Word0() const { return m_singleBitsABInputs.word0; }
    int singleBitABInput_DI_Word1() const { return m_singleBitsABInputs.word1; }
    int singleBitABInput_DI_Word2() const { return m_singleBitsABInputs.word2; }
    // Returns a copy, so a caller keeps a consistent set of three words even if a new answer is
    // stored later.
    SingleBitsABInputsData singleBitsABInputs() const { return m_singleBitsABInputs; }
    // Reads 0 as long as no change has been stored for the line.
    int connectivitySwitch() const { return m_gpioValues.value(ConnectivitySwitchGpio, 0); }
    // The door device's status kept as an int; 0 until the first report.
    int daddUpperMicroswitch() const { return m_daddUpperMicroswitch; }
    int daddLowerMicroswitch() const { return m_daddLowerMicroswitch; }
    // The last value (1 high, 0 low) of a kept GPIO line; 0 for the others and before the first edge.
    int gpioCurrentVal(int line) const { return m_gpioValues.value(line, 0); }

    // Conditions read from single bits; 0 or 1.
    int wasteBucketFull() const;
    // Gives 0 without a drip tray, so 0 alone does not prove that a tray is there and not full.
    int dripTrayFull() const;
    int dripTrayPresent() const;
    int stirrerMicro() const;

    // The refresh timer's interval in ms (before the timer scale) and whether it runs.
    int refreshTimerInterval() const { return m_refreshInterval; }
    bool isRefreshTimerActive() const { return m_refreshTimer.isActive(); }
    // Const access, so that others can inspect the timer or connect to it while starting and
    // stopping stay with the methods below.
    QTimer const &refreshTimer() const { return m_refreshTimer; }

    // Stores the three words and emits nothing; the cells look at them when
    // refreshNotifyChangedSignals() is called, so that call belongs after this one.
    void setSingleBitsABInputs(SingleBitsABInputsData const &inputs) { m_singleBitsABInputs = inputs; }
    // Emits a sample signal on every call and the changed signal only for a new value; the other
    // two boiler setters do the same.
    void setSteamBoilerMeasuredTemp(int temperature);
    void setESBoilerMeasuredTemp(int temperature);
    void setINBoilerMeasuredTemp(int temperature);
    void setVacuumPressure(int pressure);
    // The stored status keeps its value (0, 1 or 2); the signal says whether it is non-zero.
    void setVacuumPressureStatus(int status);
    // Follows the same rule as the pressure status: the int is stored and the signal carries a
    // bool.
    void setFirstPressurizzationStatus(int status);
    void setCupSensor(bool present);
    // Lines other than 95 and 504 to 510 are ignored.
    void setGpioCurrentVal(int line, int value);
    // Expects tenths of a degree, already converted from the kernel's value.
    void setCPUTemperature(int const &temperature);
    void setCPUFreq(int const &frequency);
    void setIsCPUTempNearTripPoint(bool near);
    // After each input answer of the board: every cell checks whether its value changed.
    void refreshNotifyChangedSignals();

    // The input list.
    QQmlListProperty<InputStatus> inputStatusList();
    // The raw result of the row's getter. For a single-bit row that is the whole word and not the
    // bit.
    int refTableGetterFunction(int index) const;
    // The row at a valid index of the current list.
    InputsReferenceTable const *inputReference(int index) const { return m_inputsReferenceTable.at(index); }
    // Counts the rows; init() creates one cell for each, so it is also the number of cells.
    int inputCount() const { return m_inputsReferenceTable.size(); }
    // The value of the listed input with this identifier; invalid when the list has none.
    QVariant getInputStatusValue(MachineInputs input);
    // Rebuilds the list for the machine's model and subtype; nothing happens without a configuration.
    void init();
    // Empties both lists; the objects go when the event loop next runs.
    void destroy();

public slots:
    // Being slots, this and the following methods can be called by name through the meta-object
    // system, also from QML.
    InputsReadingMode inputsReadingMode() { return m_inputsReadingMode; }
    // The mode alone; the refresh timer is left as it is.
    void setInputsReadingMode(InputsReadingMode mode) { m_inputsReadingMode = mode; }
    bool isInputNoReading() { return m_inputsReadingMode == NoReading; }
    // Does one reading at once, with the same checks as a timer tick; it does not move the next
    // tick.
    void refreshCpuInputs();
    // Sends a request at most. New input values are not available when it returns unless the
    // answer has been delivered by then.
    void refreshABInputs();
    // The interval is in ms before the timer scale.
    void startReadingOnlyTemperatures(int interval);
    void startReadingOnlyTemperatures();
    void startReadingAllInputs();
    // Keeps the last values; only further reading ends.
    void stopReadingTimer();
    void startReadingOnlyCPUTemperature();
    // Changes the mode without touching the timer.
    void setReadingModeOnlyCpuTemperature();

signals:
    void CPUTempChanged();
    void cupSensorChanged();
    // Emitted when the door device reports a microswitch, so that bound views read the list again.
    void inputStatusListChanged();
    // For display: goes out when the stored temperature differs from the one before.
    void eSBoilerMeasuredTempChanged();
    void iNBoilerMeasuredTempChanged();
    void isCPUTempNearTripPointChanged();
    void steamBoilerMeasuredTempChanged();
    void cpuFreqChanged();
    // Carries the new value, for the accepted lines only and only when it differs from the last
    // one.
    void gpioChanged(int line, int value);
    // For processing: goes out for each reading, equal ones included, and after the changed signal
    // if there is one.
    void newESTemperatureSampleReady(int temperature);
    void newINTemperatureSampleReady(int temperature);
    void newSTTemperatureSampleReady(int temperature);
    void vacuumPressureChanged(int pressure);
    // The argument is reduced to zero or non-zero. A receiver that must tell 1 from 2 has to read
    // the property, which already holds the new status.
    void vacuumPressureStatusChanged(bool vacuumPressureStatus);
    void vacuumFirstPressurizationStatusChanged(bool vacuumFirstPressurizationStatus);

private:
    // False as well when there is no hardware environment.
    static bool isBoardPlatform();
    // The integer in a kernel file below the system root; 0 when unreadable or not a number.
    static int readKernelValue(QString const &absoluteName, QByteArray *text = nullptr);
    // Static, because QQmlListProperty takes plain function pointers; the instance comes from the
    // list's object field.
    static int inputs_count(QQmlListProperty<InputStatus> *list);
    static InputStatus *inputs_at(QQmlListProperty<InputStatus> *list, int index);

    // Shared by the start methods, which set the mode themselves before they call it.
    void startInputRefreshTimer(int interval);
    // The bit is a position within the getter's word, or WholeValue. As WholeValue is 16, a row
    // cannot address bit 16.
    void addInput(MachineInputs input, InputType type, Getter getter, int bit);
    void addVeltaMiravelInputs(int subtype);
    void addTamberInputs();
    void addNewFenzoInputs(int subtype);

    // Nothing is read until a start method or the mode's setter changes this.
    InputsReadingMode m_inputsReadingMode = NoReading;
    // A member, not a heap object, so it ends with the class and cannot tick afterwards. All modes
    // share it, so starting one mode replaces the pace of another.
    QTimer m_refreshTimer;
    // The interval asked for, in ms. Comparisons use this one, not the timer's own, which has been
    // scaled.
    int m_refreshInterval = DefaultTemperaturesInterval;
    int m_CPUTemperature = 0;
    // In thousandths of a degree, unlike m_CPUTemperature; 0 means not read yet.
    int m_TripPointValue = 0;
    // Remembers which side of the two thresholds applies, so it must change only through the
    // evaluation in refreshCpuInputs() or its setter.
    bool m_isCPUTempNearTripPoint = false;
    int m_cpuFreq = 0;
    // This and the next two are set in the constructor on the board platform only;
    // refreshCpuInputs() returns before using them elsewhere.
    QString m_cpuTemperatureFile;
    QString m_tripPointFile;
    QString m_cpuFrequencyFile;
    int m_steamBoilerMeasuredTemp = 0;
    int m_eSBoilerMeasuredTemp = 0;
    int m_iNBoilerMeasuredTemp = 0;
    int m_vacuumPressure = 0;
    // Kept as the full status, because the reduction to a bool happens only in the signal.
    int m_vacuumPressureStatus = 0;
    int m_vacuumFirstPressurizationStatus = 0;
    // Replaced as a whole by each stored answer, so the three words belong to the same report.
    SingleBitsABInputsData m_singleBitsABInputs;
    int m_cupSensor = 0;
    // Keyed by line number. Entries appear with a line's first change away from 0, so a missing
    // key means 0.
    QMap<int, int> m_gpioValues;
    int m_daddUpperMicroswitch = 0;
    int m_daddLowerMicroswitch = 0;
    // Comes from the factory, may be null and is not deleted by this class.
    hardware::dadd::DoorDeviceProtocol *m_pDoorDeviceProtocol = nullptr;
    // The rows, owned here and released through destroy(). Row i describes cell i of the list
    // below.
    QList<InputsReferenceTable *> m_inputsReferenceTable;
    // The cells handed to QML. It must be filled and emptied together with the rows, as
    // getInputStatusValue() takes an index from one list and uses it in the other.
    QList<InputStatus *> m_inputStatusList;
};
