/*
 * Holds the settings of one pump and offers them to QML and C++ through Qt properties. Readers are
 * cheap inline getters on the private fields; the writers named in the property list are slots
 * that return bool, and each of those properties has a change signal for bindings. isColdPump and
 * isSolubleOrHotWater hang on logicalIdChanged, so a new logical id is what makes QML read them
 * again. The commonValue getters look up static tables by the current nozzle, so their result
 * changes with setNozzle and is separate from the calibration stored in the pump.
 */
#pragma once

#include "InputsOutputs.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

// The forward declaration is enough because this header only handles pointers to canisters; code
// that calls into one has to include the full class.
class Canister;

// One water line of the machine: its pump and mixer outputs, water cycle, boiler, nozzle, calibration and
// the canisters whose powder it mixes (not owned), with the per-nozzle default calibration values.
class ZTCORE_EXPORT Pump : public QObject
{
    Q_OBJECT
    Q_PROPERTY(InputsOutputs::LogicalPumpId logicalId READ logicalId WRITE setLogicalId NOTIFY logicalIdChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(InputsOutputs::InputsOutputsUUID output READ output WRITE setPumpPhysicalOutput NOTIFY outputChanged)
    Q_PROPERTY(InputsOutputs::InputsOutputsUUID mixerPhysicalOutput READ mixerPhysicalOutput WRITE
            setMixerPhysicalOutput NOTIFY mixerPhysicalOutputChanged)
    Q_PROPERTY(int calibrationMin READ calibrationMin WRITE setCalibrationMin NOTIFY calibrationMinChanged)
    Q_PROPERTY(int calibrationMax READ calibrationMax WRITE setCalibrationMax NOTIFY calibrationMaxChanged)
    Q_PROPERTY(int boiler READ boiler WRITE setBoiler NOTIFY boilerChanged)
    Q_PROPERTY(Nozzle nozzle READ nozzle WRITE setNozzle NOTIFY nozzleChanged)
    Q_PROPERTY(WaterCycle cycle READ cycle WRITE setCycle NOTIFY cycleChanged)
    Q_PROPERTY(QString color READ color NOTIFY canistersChanged)
    Q_PROPERTY(bool isColdPump READ isColdPump NOTIFY logicalIdChanged)
    Q_PROPERTY(bool isSolubleOrHotWater READ isSolubleOrHotWater NOTIFY logicalIdChanged)

public:
    // The values are written out and have a gap between 15 and 255, so do not loop over them or
    // use them as an array index. Invalid (0) is what a default-built pump starts with and is a
    // different value from NoCycle (255).
    enum WaterCycle : int
    {
        Invalid = 0,
        EspressoCycle = 1,
        SolubWithSolubBoilerCycle = 2,
        ColdCycle = 3,
        FlavoursNozzlesCycle = 4,
        SolubWithEspressoBoilerCycle = 5,
        EspressoStepCycle = 6,
        ExtraEspressoStepCycle = 7,
        MilkerCycle = 8,
        SolubWithEspresso2BoilerCycle = 9,
        Espresso2StepCycle = 10,
        ExtraEspresso2Step = 11,
        TeaBrewerCycle = 12,
        HotWaterWithExpBoilerCycle = 13,
        HotWaterWithInstBoilerCycle = 14,
        EspressoQ5100Cycle = 15,
        NoCycle = 255
    };
    // Registers the enum with the meta-object system, which lets QML use the names and debug
    // output print them instead of bare numbers.
    Q_ENUM(WaterCycle)

    enum Nozzle : int
    {
        Magenta = 0,
        Orange = 1,
        Magenta_x2 = 2,
        Orange_x2 = 3,
        White = 4,
        ZodezArevNozzle = 5,
        TeaBrewerNozzle = 6,
        WhiteVeltaMiravel = 7,
        // Sizes the six default tables, so it must stay one above the highest nozzle. A new nozzle
        // would take 8 and move this to 9, and each table then needs a ninth entry, or its last
        // element is silently 0.
        NozzleCount = 8
    };
    Q_ENUM(Nozzle)

    enum SpeedPumpCalibration : int
    {
        LowCalibrationSpeed = 0,
        HighCalibrationSpeed = 1,
        NoMoreCalibrationsSpeed = 2
    };
    Q_ENUM(SpeedPumpCalibration)

    // Default calibration values per nozzle, indexed by Nozzle.
    static int const cmnValueCalibrationMinNozzle[NozzleCount];
    static int const cmnValueCalibrationMaxNozzle[NozzleCount];
    static int const cmnValueCalibrationMinSpeedEv[NozzleCount];
    static int const cmnValueCalibrationMaxSpeedEv[NozzleCount];
    static int const cmnValueMinSpeed[NozzleCount];
    static int const cmnValueMaxSpeed[NozzleCount];

    // The explicit keyword keeps a bare QObject pointer from being turned into a Pump by an
    // implicit conversion.
    explicit Pump(QObject *parent = nullptr);
    Pump(InputsOutputs::LogicalPumpId logicalId, QString const &name, InputsOutputs::InputsOutputsUUID output,
        WaterCycle cycle, InputsOutputs::InputsOutputsUUID mixerOutput, int calibrationMin, int calibrationMax,
        int boiler, Nozzle nozzle, QObject *parent = nullptr);

    int dbId() const { return m_dbId; }
    InputsOutputs::LogicalPumpId logicalId() const { return m_logicalId; }
    QString name() const { return m_name; }
    InputsOutputs::InputsOutputsUUID output() const { return m_output; }
    InputsOutputs::InputsOutputsUUID mixerPhysicalOutput() const { return m_mixerPhysicalOutput; }
    int calibrationMin() const { return m_calibrationMin; }
    int calibrationMax() const { return m_calibrationMax; }
    int boiler() const { return m_boiler; }
    Nozzle nozzle() const { return m_nozzle; }
    WaterCycle cycle() const { return m_cycle; }

    static QString LogicalIdToString(InputsOutputs::LogicalPumpId logicalId);
    QString humanReadableLogicalId() const { return LogicalIdToString(m_logicalId); }
    static QString speedCalibrationTosTring(SpeedPumpCalibration speed);
    QString color() const;
    bool isColdPump() const;
    bool isHotWater() const;
    bool isSoluble() const;
    bool isSolubleOrHotWater() const;
    bool isTeaBrewer() const { return m_logicalId == InputsOutputs::TeaBrewerPump; }
    bool isRightOutletPump() const;
    bool isAvailable() const;

    // The canisters still alive, in the order of addition.
    QList<Canister const *> constCanisters() const;
    bool addCanister(Canister *canister);
    // Leaves the canister's own pump pointer alone (see Canister::resetPumpPointer).
    [[nodiscard]] bool deleteCanister(Canister *canister);

public slots:
    // Unlike the other setters it returns nothing and sends no signal; the database id is not a
    // property, so QML is not told of a change.
    void setDbId(int dbId) { m_dbId = dbId; }
    bool setLogicalId(InputsOutputs::LogicalPumpId logicalId);
    bool setName(QString const &name);
    bool setPumpPhysicalOutput(InputsOutputs::InputsOutputsUUID output);
    bool setMixerPhysicalOutput(InputsOutputs::InputsOutputsUUID output);
    bool setCycle(WaterCycle cycle);
    bool setCalibrationMin(int value);
    bool setCalibrationMax(int value);
    bool setBoiler(int boiler);
    bool setNozzle(Nozzle nozzle);

    // Default for the current nozzle, not this pump's own setting: calibrationMin() returns what
    // was stored, this returns the table entry for m_nozzle. The five getters below differ only in
    // the table they pass.
    int commonValueCalibrationMinNozzle() const { return commonValue(cmnValueCalibrationMinNozzle); }
    int commonValueCalibrationMaxNozzle() const { return commonValue(cmnValueCalibrationMaxNozzle); }
    int commonValueCalibrationMinSpeedEv() const { return commonValue(cmnValueCalibrationMinSpeedEv); }
    int commonValueCalibrationMaxSpeedEv() const { return commonValue(cmnValueCalibrationMaxSpeedEv); }
    int commonValueMinSpeed() const { return commonValue(cmnValueMinSpeed); }
    int commonValueMaxSpeed() const { return commonValue(cmnValueMaxSpeed); }

signals:
    void logicalIdChanged();
    void nameChanged();
    void outputChanged();
    void mixerPhysicalOutputChanged();
    void calibrationMinChanged();
    void calibrationMaxChanged();
    void boilerChanged();
    void nozzleChanged();
    void cycleChanged();
    void canistersChanged();

private:
    // 0 for a nozzle without an entry.
    int commonValue(int const (&table)[NozzleCount]) const;

    // Stays -1 until setDbId is called.
    int m_dbId = -1;
    InputsOutputs::LogicalPumpId m_logicalId = InputsOutputs::NoPump;
    QString m_name = QStringLiteral("EmptyPhysicalPump");
    InputsOutputs::InputsOutputsUUID m_output = InputsOutputs::NoInput;
    InputsOutputs::InputsOutputsUUID m_mixerPhysicalOutput = InputsOutputs::NoInput;
    int m_calibrationMin = 0;
    int m_calibrationMax = 0;
    // Kept as a plain int, although the default is an InputsOutputs constant.
    int m_boiler = InputsOutputs::InstantBoiler;
    Nozzle m_nozzle = Magenta;
    WaterCycle m_cycle = Invalid;
    // The pump does not own these canisters. A QPointer turns null when its canister is destroyed,
    // but the entry itself stays in the list, so code that walks the list must test each entry
    // before use.
    QList<QPointer<Canister>> m_canisters;
};
