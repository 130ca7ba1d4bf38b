/*
 * Keeps the latest readings of the machine's inputs and turns them into signals and into a list
 * that QML can show. Values arrive through setters, from the door device's signals, and on the
 * board platform from a timer that reads kernel files and then asks the actuator board for its
 * digital inputs. The reading mode and the timer are separate state: the start methods set both,
 * and each tick checks the mode again before it does any work. The list is built by init() as two
 * parallel lists, rows that say where a value comes from and cells that show it, so an index must
 * mean the same input in both. destroy() empties the two together, and init() calls it before it
 * rebuilds.
 */
#include "machine/InputsCheck.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "dadd/DoorDeviceFactory.h"
#include "dadd/DoorDeviceProtocol.h"
#include "erogation/ErogationManager.h"
#include "machine/CpuStateMachine.h"
#include "machine/InputStatus.h"
#include "machine/InputsReferenceTable.h"
#include "machine/Machine.h"
#include "system/SystemRoot.h"

#include <QFile>

namespace {

// These are absolute names as the kernel publishes them; readKernelValue() maps each one through
// SystemRoot::path() before it opens the file.
QString const CpuTemperatureFile = QStringLiteral("/sys/devices/virtual/thermal/thermal_zone0/temp");
QString const TripPointFile = QStringLiteral("/sys/class/thermal/thermal_zone0/trip_point_0_temp");
QString const CpuFrequencyFile = QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq");

// The flag is set this far below the trip point and cleared only further below it (thousandths of °C).
constexpr int NearTripPointSetMargin = 5000;
// Must stay larger than the set margin. The gap of 10000 between the two is what stops the flag
// from flickering when the temperature hovers around one threshold.
constexpr int NearTripPointClearMargin = 15000;

// Start value for the ES boiler when the platform is not the board; a later setter call replaces
// it.
constexpr int DesktopEspressoTemperature = 955;

// Bit 0 is the lowest. For word 36 (binary 100100) bits 2 and 5 give 1 and the others give 0; the
// mask keeps the result to 0 or 1 even for a negative word.
int bitOf(int word, int bit) { return (word >> bit) & 1; }

// A null configuration counts as not reloading, so both refresh methods test for null themselves
// before they rely on this answer.
bool isReloadingAfterEditor(Configuration const *configuration)
{
    return configuration && configuration->isReloadingPostEditor();
}

} // namespace

// Expands one entry of the shared input list into a map pair. The enum in the header is generated
// from the same list, so an identifier cannot exist without its text.
#define ZT_MACHINE_INPUT_ENTRY(name, text) { InputsCheck::name, QStringLiteral(text) },
QMap<InputsCheck::MachineInputs, QString> InputsCheck::initMachineInputsMap()
{
    return { ZT_MACHINE_INPUTS(ZT_MACHINE_INPUT_ENTRY) };
}
#undef ZT_MACHINE_INPUT_ENTRY

// Filled during static initialisation, so static initialisers in other translation units must not
// read it: their order relative to this one is not defined.
QMap<InputsCheck::MachineInputs, QString> const InputsCheck::machineInputsMap = InputsCheck::initMachineInputsMap();

// Prepares the sources but leaves the timer stopped and the list empty; reading begins with one of
// the start methods and the rows appear with init().
InputsCheck::InputsCheck(QObject *parent)
    : QObject(parent)
{
    // The member keeps the unscaled interval and the timer gets the scaled one, as in
    // startInputRefreshTimer().
    m_refreshTimer.setInterval(TimerScale::scaled(m_refreshInterval));
    m_pDoorDeviceProtocol = core::dadd::DoorDeviceProtocolFactory::getDoorDeviceProtocol();
    if (isBoardPlatform()) {
        m_cpuTemperatureFile = CpuTemperatureFile;
        m_tripPointFile = TripPointFile;
        m_cpuFrequencyFile = CpuFrequencyFile;
        // Each tick reads the CPU before it asks the board.
        connect(&m_refreshTimer, &QTimer::timeout, this, &InputsCheck::refreshCpuInputs);
        // Qt calls the slots of one signal in the order they were connected, so swapping these two
        // connects would swap the order of the work in a tick.
        connect(&m_refreshTimer, &QTimer::timeout, this, &InputsCheck::refreshABInputs);
    } else {
        // Without the board platform the timer has no slots connected here, so the temperatures
        // get start values through the setters. The signals this emits reach no outside receiver,
        // because the object is still being constructed.
        setESBoilerMeasuredTemp(DesktopEspressoTemperature);
        setSteamBoilerMeasuredTemp(0);
    }
    // The factory's result may be null; both microswitch values then stay at 0 and their rows
    // still exist in the list.
    if (m_pDoorDeviceProtocol) {
        connect(m_pDoorDeviceProtocol, &hardware::dadd::DoorDeviceProtocol::upperMicroswitchStatusChanged, this,
            [this](hardware::dadd::MicroswitchStatus status) {
                // The status is stored before the signal goes out, so a receiver that reads the
                // list again sees the new value.
                m_daddUpperMicroswitch = status;
                emit inputStatusListChanged();
            });
        connect(m_pDoorDeviceProtocol, &hardware::dadd::DoorDeviceProtocol::lowerMicroswitchStatusChanged, this,
            [this](hardware::dadd::MicroswitchStatus status) {
                m_daddLowerMicroswitch = status;
                emit inputStatusListChanged();
            });
        // Asked only after both handlers are connected, so that a status signalled in response is
        // not missed.
        m_pDoorDeviceProtocol->microswitchesStatus();
    }
}

// The rows are created without a parent being passed, so destroy() is what releases them.
InputsCheck::~InputsCheck() { destroy(); }

bool InputsCheck::isBoardPlatform()
{
    return gHardwareEnv && gHardwareEnv->platform() == HardwareEnvironment::PlatformBoard;
}

// Gives the number in a kernel file and, on request, its raw text for the log. An unopened file
// leaves the content empty, and toInt() then yields 0, so a caller cannot tell a failed read from
// a real 0. A content of "48312" with a line end gives 48312, because the text is trimmed before
// it is converted.
int InputsCheck::readKernelValue(QString const &absoluteName, QByteArray *text)
{
    QFile file(zttools::system::SystemRoot::path(absoluteName));
    QByteArray content;
    if (file.open(QIODevice::ReadOnly)) {
        content = file.readAll();
        file.close();
    }
    // Anything from the first NUL byte on is dropped, since trailing bytes after it would make
    // toInt() fail and return 0.
    int const end = content.indexOf('\0');
    if (end >= 0)
        content.truncate(end);
    // Copied before trimming, so the caller's text may still end in a line break.
    if (text)
        *text = content;
    return content.trimmed().toInt(nullptr, 10);
}

// Returns 0 when the settings say there is no bucket, whatever the board's word holds. Otherwise
// the bit depends on the subtype: with word0 equal to 4, subtype 2 reads bit 2 and gets 1, while
// subtype 3 reads bit 5 and gets 0.
int InputsCheck::wasteBucketFull() const
{
    HardwareSettings const *settings = gHardwareEnv ? gHardwareEnv->hardwareSettings() : nullptr;
    if (!settings || !settings->hasWasteBucket())
        return 0;
    int const subtype = gHardwareEnv->modelSubtype();
    return bitOf(m_singleBitsABInputs.word0, subtype == 2 || subtype == 6 ? 2 : 5);
}

// Reads the same bit 5 of word0 that wasteBucketFull() uses for most subtypes; the hardware
// settings decide whether it is reported as a tray.
int InputsCheck::dripTrayFull() const
{
    HardwareSettings const *settings = gHardwareEnv ? gHardwareEnv->hardwareSettings() : nullptr;
    if (!settings || !settings->hasDripTray())
        return 0;
    return bitOf(m_singleBitsABInputs.word0, 5);
}

// The bit is returned as it stands, so 1 means the bit is set. A machine without a drip tray
// reports 0, the same as a tray whose bit is clear.
int InputsCheck::dripTrayPresent() const
{
    HardwareSettings const *settings = gHardwareEnv ? gHardwareEnv->hardwareSettings() : nullptr;
    if (!settings || !settings->hasDripTray())
        return 0;
    return bitOf(m_singleBitsABInputs.word1, 4);
}

// The bit is inverted: a clear bit 1 of word1 gives 1 and a set one gives 0. On a Tamber the
// result is therefore 1 while word1 still has its initial 0; other models get 0.
int InputsCheck::stirrerMicro() const
{
    if (!gHardwareEnv || gHardwareEnv->machineModel() != HardwareEnvironment::Tamber)
        return 0;
    return bitOf(m_singleBitsABInputs.word1, 1) == 0 ? 1 : 0;
}

// Two signals with different meaning: the changed signal follows the stored value, while the
// sample signal goes out on every call, so a receiver that counts or averages samples also gets
// repeated readings. Setting 900 twice gives one change and two samples.
void InputsCheck::setSteamBoilerMeasuredTemp(int temperature)
{
    if (m_steamBoilerMeasuredTemp != temperature) {
        m_steamBoilerMeasuredTemp = temperature;
        emit steamBoilerMeasuredTempChanged();
    }
    emit newSTTemperatureSampleReady(temperature);
}

// Works like the steam boiler's setter and also logs each sample, including unchanged ones.
void InputsCheck::setESBoilerMeasuredTemp(int temperature)
{
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO << " eSBoilerMeasuredTemp: " << temperature;
    if (m_eSBoilerMeasuredTemp != temperature) {
        m_eSBoilerMeasuredTemp = temperature;
        emit eSBoilerMeasuredTempChanged();
    }
    emit newESTemperatureSampleReady(temperature);
}

void InputsCheck::setINBoilerMeasuredTemp(int temperature)
{
    if (m_iNBoilerMeasuredTemp != temperature) {
        m_iNBoilerMeasuredTemp = temperature;
        emit iNBoilerMeasuredTempChanged();
    }
    emit newINTemperatureSampleReady(temperature);
}

// An unchanged pressure is dropped without a signal; unlike the boiler setters there is no
// separate signal for each sample.
void InputsCheck::setVacuumPressure(int pressure)
{
    if (m_vacuumPressure == pressure)
        return;
    m_vacuumPressure = pressure;
    emit vacuumPressureChanged(pressure);
}

// The comparison uses the full status, but the signal carries only whether it is non-zero. Going
// from 1 to 2 therefore emits true a second time, and going from 2 to 0 emits false.
void InputsCheck::setVacuumPressureStatus(int status)
{
    if (m_vacuumPressureStatus == status)
        return;
    m_vacuumPressureStatus = status;
    emit vacuumPressureStatusChanged(status != 0);
}

void InputsCheck::setFirstPressurizzationStatus(int status)
{
    if (m_vacuumFirstPressurizationStatus == status)
        return;
    m_vacuumFirstPressurizationStatus = status;
    emit vacuumFirstPressurizationStatusChanged(status != 0);
}

// The presence is kept as an int so that cupSensor() fits the Getter type the rows use.
void InputsCheck::setCupSensor(bool present)
{
    int const value = present ? 1 : 0;
    if (m_cupSensor == value)
        return;
    m_cupSensor = value;
    emit cupSensorChanged();
}

// Filters the lines first, then stores and announces real changes, with the value stored before
// the signal.
void InputsCheck::setGpioCurrentVal(int line, int value)
{
    switch (line) {
    case ConnectivitySwitchGpio:
    case 504:
    case 505:
    case 506:
    case 507:
    case 508:
    case 509:
    case 510:
        break;
    default:
        return;
    }
    if (m_gpioValues.contains(line) ? m_gpioValues.value(line) == value : value == 0)
        return;
    m_gpioValues.insert(line, value);
    emit gpioChanged(line, value);
}

void InputsCheck::setCPUTemperature(int const &temperature)
{
    if (m_CPUTemperature == temperature)
        return;
    m_CPUTemperature = temperature;
    emit CPUTempChanged();
}

void InputsCheck::setCPUFreq(int const &frequency)
{
    if (m_cpuFreq == frequency)
        return;
    m_cpuFreq = frequency;
    emit cpuFreqChanged();
}

// The stored flag is also an input to the next decision in refreshCpuInputs(), which picks its
// threshold by it.
void InputsCheck::setIsCPUTempNearTripPoint(bool near)
{
    if (m_isCPUTempNearTripPoint == near)
        return;
    m_isCPUTempNearTripPoint = near;
    emit isCPUTempNearTripPointChanged();
}

// The board's words are stored without a signal, so this pass is how cells that show single bits
// get to notice a change.
void InputsCheck::refreshNotifyChangedSignals()
{
    for (InputStatus *status : qAsConst(m_inputStatusList))
        status->checkIfValueChanged();
}

// Runs on each timer tick and can also be called directly as a slot, which is why it checks the
// platform again. It works in every mode except NoReading, and pauses while the configuration is
// being reloaded.
void InputsCheck::refreshCpuInputs()
{
    if (!isBoardPlatform() || !gCoreEnv)
        return;
    Configuration const *configuration = gCoreEnv->configuration();
    if (!configuration || isReloadingAfterEditor(configuration) || m_inputsReadingMode == NoReading)
        return;

    QByteArray temperatureText;
    int const temperature = readKernelValue(m_cpuTemperatureFile, &temperatureText);
    // The kernel gives thousandths of a degree and the property holds tenths: 48312 becomes 483.
    // The trip point comparison below uses the unrounded value.
    setCPUTemperature(temperature / 100);

    // The trip point is read once and kept. A value of 0 means it has not been obtained yet, so a
    // failed read is tried again on the next call.
    if (m_TripPointValue == 0) {
        QByteArray tripText;
        m_TripPointValue = readKernelValue(m_tripPointFile, &tripText);
        LogFormatter(LogLevel::Debug).log(Log::InputOutput)
            << Q_FUNC_INFO << "tripString " << QString::fromUtf8(tripText) << " m_TripPointValue " << m_TripPointValue;
    }

    // With a trip point of 85000 the flag turns on at 80000 or more and, once on, stays on until
    // the temperature is below 70000. At 75000 it therefore keeps whatever state it had.
    bool const near = m_isCPUTempNearTripPoint ? temperature >= m_TripPointValue - NearTripPointClearMargin
                                               : temperature >= m_TripPointValue - NearTripPointSetMargin;
    LogFormatter(LogLevel::Debug).log(Log::InputOutput)
        << Q_FUNC_INFO << "CPU Temperature : " << QString::fromUtf8(temperatureText) << "isNearTripPoint " << near
        << "m_TripPointValue " << m_TripPointValue;
    setIsCPUTempNearTripPoint(near);

    // The kernel reports kHz and the property holds MHz: 1200000 becomes 1200. An unreadable file
    // gives 0.
    setCPUFreq(readKernelValue(m_cpuFrequencyFile) / 1000);
}

// Only sends the request; the answer comes back through setSingleBitsABInputs() and the other
// setters. It is skipped for a simulated board, during a configuration reload and in the modes
// that do not need the board.
void InputsCheck::refreshABInputs()
{
    if (!gCoreEnv)
        return;
    Configuration const *configuration = gCoreEnv->configuration();
    if (!configuration || isReloadingAfterEditor(configuration) || gCoreEnv->isSimulatingActuatorBoard()
        || !isBoardPlatform())
        return;
    Machine *machine = gCoreEnv->machine();
    if (!machine || (m_inputsReadingMode != OnlyTemperatures && m_inputsReadingMode != AllInputs))
        return;
    ErogationManager *manager = machine->erogationManager();
    // The board counts as free when nothing is being dispensed, no board failure is active and the
    // manager has finished its initialisation. The heating state further down permits a request
    // even when this is false.
    bool const boardFree = !manager->isErogating() && !machine->isFailureActuatorBoardActive()
        && manager->state() == ErogationManager::StateInitializationDone;
    // The next refresh asks again.
    if ((boardFree || machine->cpuStateMachine()->state() == CpuStateMachine::StateHeating)
        && !manager->sendTestGetDigitalInputsMessage())
        LogFormatter(LogLevel::Error).log(Log::Hardware) << Q_FUNC_INFO << ": the digital inputs were not asked for";
}

// Returns early when the timer already runs at this interval, because a restart would begin the
// wait again and repeated calls could keep a tick from ever coming. The active check matters too:
// the stored interval starts at 2000, so comparing intervals alone would leave a stopped timer
// stopped.
void InputsCheck::startInputRefreshTimer(int interval)
{
    if (m_refreshTimer.isActive() && m_refreshInterval == interval)
        return;
    m_refreshInterval = interval;
    m_refreshTimer.setInterval(TimerScale::scaled(interval));
    m_refreshTimer.start();
}

// An interval of 0 or less falls back to the default; otherwise a 0 would make the timer fire on
// every pass of the event loop.
void InputsCheck::startReadingOnlyTemperatures(int interval)
{
    m_inputsReadingMode = OnlyTemperatures;
    startInputRefreshTimer(interval > 0 ? interval : DefaultTemperaturesInterval);
}

void InputsCheck::startReadingOnlyTemperatures() { startReadingOnlyTemperatures(DefaultTemperaturesInterval); }

// The mode is set before the timer starts, so the first tick already works with it.
void InputsCheck::startReadingAllInputs()
{
    m_inputsReadingMode = AllInputs;
    startInputRefreshTimer(AllInputsInterval);
}

// Setting the mode as well makes a direct call of either refresh slot do nothing, not just the
// ticks.
void InputsCheck::stopReadingTimer()
{
    m_inputsReadingMode = NoReading;
    m_refreshTimer.stop();
}

// Uses the same timer and slots as the other modes; refreshABInputs() returns early for this mode,
// so the board is not asked.
void InputsCheck::startReadingOnlyCPUTemperature()
{
    m_inputsReadingMode = OnlyCpuTemperatures;
    startInputRefreshTimer(CpuTemperatureInterval);
}

// Unlike startReadingOnlyCPUTemperature(), this leaves the timer alone: a running one keeps its
// pace and a stopped one stays stopped.
void InputsCheck::setReadingModeOnlyCpuTemperature() { m_inputsReadingMode = OnlyCpuTemperatures; }

int InputsCheck::inputs_count(QQmlListProperty<InputStatus> *list)
{
    return static_cast<InputsCheck *>(list->object)->m_inputStatusList.size();
}

// An index outside the list gives null, so a view that still holds an old count after a rebuild
// does not read past the end.
InputStatus *InputsCheck::inputs_at(QQmlListProperty<InputStatus> *list, int index)
{
    QList<InputStatus *> const &statuses = static_cast<InputsCheck *>(list->object)->m_inputStatusList;
    return index >= 0 && index < statuses.size() ? statuses.at(index) : nullptr;
}

// Passes this as the list's object, which is what the two callbacks cast back. With no append or
// clear function given, QML can read the list but not alter it.
QQmlListProperty<InputStatus> InputsCheck::inputStatusList()
{
    return QQmlListProperty<InputStatus>(this, nullptr, &InputsCheck::inputs_count, &InputsCheck::inputs_at);
}

// Calls the row's member function pointer on this object and returns its whole result, for example
// all of word0; picking out the row's bit is not done here. The index must be valid.
int InputsCheck::refTableGetterFunction(int index) const
{
    return (this->*(m_inputsReferenceTable.at(index)->getter()))();
}

// Looks the row up by its text and returns the value of the cell at the same index, which relies
// on the two lists staying parallel. The first matching row wins.
QVariant InputsCheck::getInputStatusValue(MachineInputs input)
{
    // The rows keep the untranslated names; the cells' names follow the language.
    QString const name = machineInputsMap.value(input);
    for (int i = 0; i < m_inputsReferenceTable.size(); ++i) {
        if (m_inputsReferenceTable.at(i)->name() == name)
            return m_inputStatusList.at(i)->value();
    }
    return QVariant();
}

// Adds a row only; init() makes the matching cells once all rows are in place.
void InputsCheck::addInput(MachineInputs input, InputType type, Getter getter, int bit)
{
    m_inputsReferenceTable.append(new InputsReferenceTable(type, machineInputsMap.value(input), getter, bit));
}

// The same input can sit on different bits from one subtype to the next, so each case spells out
// its own wiring. The order of the calls is the order of the list.
void InputsCheck::addVeltaMiravelInputs(int subtype)
{
    Getter const word0 = &InputsCheck::singleBitABInput_DI_Word0;
    Getter const word1 = &InputsCheck::singleBitABInput_DI_Word1;
    Getter const word2 = &InputsCheck::singleBitABInput_DI_Word2;
    Getter const cup = &InputsCheck::cupSensor;
    Getter const connectivity = &InputsCheck::connectivitySwitch;
    switch (subtype) {
    case 3:
    case 7:
    case 14:
        addInput(InputDosePresenceLeft, TypeGenericTrueFalse, word0, 6);
        addInput(InputDosePresenceRight, TypeGenericTrueFalse, word0, 7);
        addInput(InputQ6100Input, TypeGenericTrueFalse, word1, 0);
        addInput(InputStirrerReleaseCam, TypeGenericFalseTrue, word2, 3);
        addInput(InputEsBoilerTemperature, TypeESBoilerMeasuredTemp, &InputsCheck::eSBoilerMeasuredTemp, WholeValue);
        addInput(InputMovableNozzleHomePositionMicroswitch, TypeGenericTrueFalse, word1, 2);
        addInput(InputBucketFull, TypeGenericFullEmpty, &InputsCheck::wasteBucketFull, WholeValue);
        addInput(InputInBoilerTemperature, TypeINBoilerMeasuredTemp, &InputsCheck::iNBoilerMeasuredTemp, WholeValue);
        addInput(InputAirBreak, TypeGenericFullEmpty, word0, 0);
        // The cup value is 0 or 1, so its bit 0 equals the whole value.
        addInput(InputCupSensor, TypeGenericTrueFalse, cup, 0);
        addInput(InputCupPresence, TypeGenericTrueFalse, word0, 1);
        addInput(InputConnectivityDoorSwitch, TypeGenericTrueFalse, connectivity, WholeValue);
        break;
    // The nozzle's home switch is on word2 bit 2 here, not on word1 bit 2 as in the case above,
    // and there is no row for the ES boiler.
    case 8:
        addInput(InputMovableNozzleHomePositionMicroswitch, TypeGenericTrueFalse, word2, 2);
        // Goes through wasteBucketFull() and not a raw word, so the row follows its check for a
        // fitted bucket and its choice of bit.
        addInput(InputBucketFull, TypeGenericFullEmpty, &InputsCheck::wasteBucketFull, WholeValue);
        addInput(InputInBoilerTemperature, TypeINBoilerMeasuredTemp, &InputsCheck::iNBoilerMeasuredTemp, WholeValue);
        addInput(InputAirBreak, TypeGenericFullEmpty, word0, 0);
        addInput(InputCupSensor, TypeGenericTrueFalse, cup, 0);
        addInput(InputCupPresence, TypeGenericTrueFalse, word0, 1);
        addInput(InputConnectivityDoorSwitch, TypeGenericTrueFalse, connectivity, WholeValue);
        break;
    // The only subtype in this method with the capsule switches, which take word0 bits 4 to 6.
    // wasteBucketFull() accordingly reads bit 2 for it, as bit 5 is the espresso switch.
    case 6:
        addInput(InputDosePresenceLeft, TypeGenericTrueFalse, word1, 0);
        addInput(InputQ6100Input, TypeGenericTrueFalse, word1, 5);
        addInput(InputStirrerReleaseCam, TypeGenericFalseTrue, word2, 0);
        addInput(InputBucketFull, TypeGenericFullEmpty, &InputsCheck::wasteBucketFull, WholeValue);
        addInput(InputEsBoilerTemperature, TypeESBoilerMeasuredTemp, &InputsCheck::eSBoilerMeasuredTemp, WholeValue);
        addInput(InputInBoilerTemperature, TypeINBoilerMeasuredTemp, &InputsCheck::iNBoilerMeasuredTemp, WholeValue);
        addInput(InputAirBreak, TypeGenericFullEmpty, word0, 3);
        addInput(InputEspressoSwitch, TypeGenericTrueFalse, word0, 5);
        addInput(InputPresenceCapsuleMicroswitch, TypeGenericTrueFalse, word0, 6);
        addInput(InputCapsulesCanisterMicroswitch, TypeGenericTrueFalse, word0, 4);
        addInput(InputCupSensor, TypeGenericTrueFalse, cup, 0);
        addInput(InputCupPresence, TypeGenericTrueFalse, word0, 1);
        addInput(InputMovableNozzleHomePositionMicroswitch, TypeGenericTrueFalse, word1, 7);
        addInput(InputConnectivityDoorSwitch, TypeGenericTrueFalse, connectivity, WholeValue);
        break;
    case 2:
        addInput(InputDosePresenceLeft, TypeGenericTrueFalse, word1, 0);
        addInput(InputDosePresenceRight, TypeGenericTrueFalse, word1, 1);
        addInput(InputQ6100Input, TypeGenericTrueFalse, word1, 5);
        addInput(InputStirrerReleaseCam, TypeGenericFalseTrue, word2, 0);
        addInput(InputBucketFull, TypeGenericFullEmpty, &InputsCheck::wasteBucketFull, WholeValue);
        addInput(InputEsBoilerTemperature, TypeESBoilerMeasuredTemp, &InputsCheck::eSBoilerMeasuredTemp, WholeValue);
        addInput(InputAirBreak, TypeGenericFullEmpty, word0, 3);
        addInput(InputCupSensor, TypeGenericTrueFalse, cup, 0);
        addInput(InputCupPresence, TypeGenericTrueFalse, word0, 1);
        addInput(InputMovableNozzleHomePositionMicroswitch, TypeGenericTrueFalse, word1, 7);
        addInput(InputConnectivityDoorSwitch, TypeGenericTrueFalse, connectivity, WholeValue);
        break;
    // An unknown subtype still gets the connectivity switch, which comes from a GPIO line and not
    // from the board's words.
    default:
        LogFormatter(LogLevel::Warning).log(Log::Hardware)
            << "void InputsCheck::init()"
            << "Unsupported machine model subtype while inputs initialization!";
        addInput(InputConnectivityDoorSwitch, TypeGenericTrueFalse, connectivity, WholeValue);
        break;
    }
}

// The stirrer row shows bit 1 of word1 directly, the same bit stirrerMicro() inverts; a change of
// wiring has to be made in both places.
void InputsCheck::addTamberInputs()
{
    Getter const word0 = &InputsCheck::singleBitABInput_DI_Word0;
    Getter const word1 = &InputsCheck::singleBitABInput_DI_Word1;
    addInput(InputDosePresenceLeft, TypeGenericTrueFalse, word0, 6);
    addInput(InputDosePresenceRight, TypeGenericTrueFalse, word0, 7);
    addInput(InputBucketFull, TypeGenericFullEmpty, &InputsCheck::wasteBucketFull, WholeValue);
    addInput(InputEsBoilerTemperature, TypeESBoilerMeasuredTemp, &InputsCheck::eSBoilerMeasuredTemp, WholeValue);
    addInput(InputInBoilerTemperature, TypeINBoilerMeasuredTemp, &InputsCheck::iNBoilerMeasuredTemp, WholeValue);
    addInput(InputAirBreak, TypeGenericFullEmpty, word0, 0);
    addInput(InputCupSensor, TypeGenericTrueFalse, &InputsCheck::cupSensor, 0);
    addInput(InputCupPresence, TypeGenericTrueFalse, word0, 1);
    addInput(InputCup2Presence, TypeGenericTrueFalse, word1, 5);
    addInput(InputStirrerPresence, TypeGenericFalseTrue, word1, 1);
    addInput(InputConnectivityDoorSwitch, TypeGenericTrueFalse, &InputsCheck::connectivitySwitch, WholeValue);
}

// The two variants differ in a few rows only. The drip tray rows take their bits straight from the
// words, so dripTrayFull() and dripTrayPresent() must keep using the same positions.
void InputsCheck::addNewFenzoInputs(int subtype)
{
    Getter const word0 = &InputsCheck::singleBitABInput_DI_Word0;
    Getter const word1 = &InputsCheck::singleBitABInput_DI_Word1;
    Getter const word2 = &InputsCheck::singleBitABInput_DI_Word2;
    bool const tossani = subtype == HardwareSettings::SubtypeNewFenzoTossani;
    addInput(InputAirBreak, TypeGenericFullEmpty, word0, 0);
    addInput(InputCupSensor, TypeGenericTrueFalse, &InputsCheck::cupSensor, 0);
    addInput(InputStirrerReleaseCam, TypeGenericFalseTrue, word2, 3);
    addInput(InputDripTrayFull, TypeGenericTrueFalse, word0, 5);
    addInput(InputDripTrayPresence, TypeGenericFalseTrue, word1, 4);
    addInput(InputEsBoilerTemperature, TypeESBoilerMeasuredTemp, &InputsCheck::eSBoilerMeasuredTemp, WholeValue);
    addInput(InputConnectivityDoorSwitch, TypeGenericTrueFalse, &InputsCheck::connectivitySwitch, WholeValue);
    addInput(InputDoor, TypeGenericTrueFalse, word2, 6);
    addInput(InputCupCarrierASignal, TypeGenericTrueFalse, word1, 2);
    addInput(InputCupCarrierBSignal, TypeGenericTrueFalse, word1, 1);
    // Both variants use word1 bit 0; only the identifier, and with it the name and the lookup in
    // getInputStatusValue(), differs.
    addInput(tossani ? InputEspressoSwitch : InputQ6100Input, TypeGenericTrueFalse, word1, 0);
    if (tossani) {
        addInput(InputPresenceCapsuleMicroswitch, TypeGenericTrueFalse, word0, 6);
        addInput(InputCapsulesCanisterMicroswitch, TypeGenericTrueFalse, word2, 2);
    }
    addInput(InputVacuumPressure, TypeVacuumMeasuredPressure, &InputsCheck::vacuumPressure, WholeValue);
    addInput(InputVacuumPressureStatus, TypeVacuumPressureStatus, &InputsCheck::vacuumPressureStatus, WholeValue);
    addInput(InputVacuumFirstPressurizationStatus, TypeVacuumFirstPressurizationStatus,
        &InputsCheck::vacuumFirstPressurizationStatus, WholeValue);
}

// A return at the guard leaves an existing list as it was. Otherwise the old list is dropped
// first, so repeated calls do not pile up duplicate rows.
void InputsCheck::init()
{
    if (!gCoreEnv || !gCoreEnv->hasConfiguration())
        return;
    destroy();
    int const subtype = gHardwareEnv->modelSubtype();
    switch (gHardwareEnv->machineModel()) {
    case HardwareEnvironment::VeltaMiravel:
        addVeltaMiravelInputs(subtype);
        break;
    case HardwareEnvironment::Tamber:
        addTamberInputs();
        break;
    case HardwareEnvironment::NewFenzo:
        addNewFenzoInputs(subtype);
        break;
    // An unlisted model gets no rows of its own, but still the two door device rows added below.
    default:
        break;
    }
    addInput(InputDaddUpperMicroswitch, TypeGenericTrueFalse, &InputsCheck::daddUpperMicroswitch, WholeValue);
    addInput(InputDaddLowerMicroswitch, TypeGenericTrueFalse, &InputsCheck::daddLowerMicroswitch, WholeValue);
    // Cells are made after the last row is added, and each receives its row's index. That index is
    // how a value is fetched, so rows must not be inserted, removed or sorted afterwards.
    for (int i = 0; i < m_inputsReferenceTable.size(); ++i) {
        InputsReferenceTable const *row = m_inputsReferenceTable.at(i);
        m_inputStatusList.append(new InputStatus(this, row->type(), row->bit(), i));
    }
}

// Can be called repeatedly, as empty lists leave nothing to do.
void InputsCheck::destroy()
{
    Translator *translator = gCoreEnv ? gCoreEnv->translator() : nullptr;
    for (InputStatus *status : qAsConst(m_inputStatusList)) {
        // The cells live on until the event loop deletes them, so without this a language change
        // in between would still reach cells that are no longer in the list.
        if (translator)
            disconnect(translator, &Translator::languageChanged, status, &InputStatus::updateTranslation);
        status->deleteLater();
    }
    m_inputStatusList.clear();
    for (InputsReferenceTable *row : qAsConst(m_inputsReferenceTable))
        row->deleteLater();
    m_inputsReferenceTable.clear();
}
