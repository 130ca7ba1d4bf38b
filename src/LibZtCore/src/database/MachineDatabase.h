#pragma once

#include "FailureCommonList.h"
#include "database/AbstractPhysicalDatabase.h"
#include "ztcore_export.h"

#include <QDateTime>
#include <QString>

class Canister;
class CleaningWarningTimer;
class Configuration;
class EmailGeneralSettings;
class Machine;
class ModemParameters;
class NetworkManager;
class NimbexSettings;
class TelevendSettings;

// One answer of the user questionnaire.
struct UserExperienceQuality
{
    QString questionText;
    int satisfactionLevel = 0;
};

// The database of the physical machine: identity, counters, failures, cleaning, calibrations,
// energy-saving counters, questionnaire answers and connection settings. Stored enciphered in
// "machine.machinedb" while the "ENCRYPTED_MACHINE" switch is on.
class ZTCORE_EXPORT MachineDatabase : public AbstractPhysicalDatabase
{
    Q_OBJECT

public:
    static QString const EncryptedFileExtension;

    explicit MachineDatabase(QObject *parent = nullptr);
    ~MachineDatabase() override;

    bool isValid() const override;
    int latestVersion() const override;
    bool onCreateTables(ZtSqlQuery &query) override;
    bool onUpdateTables(ZtSqlQuery &query, int version) override;

public slots:
    [[nodiscard]] bool queryExecuted() override;

public:
    [[nodiscard]] bool exportDB(
        QDir const &folder, QString const &fileName, unsigned long long key, QString *errorText = nullptr) override;
    using AbstractPhysicalDatabase::exportDB;
    virtual bool open(QString const &path, AbstractDatabase::FileCreationRule rule,
        AbstractPhysicalDatabase::OpenDatabaseError *error = nullptr, bool *tablesCreated = nullptr);

    // Machine state records.
    bool load(Machine *machine);
    bool loadGeneralInformation(Machine *machine);
    [[nodiscard]] bool saveGeneralInformation(Machine *machine);
    QDateTime loadLastMaintenanceTime(ZtSqlQuery const &query, Machine *machine);
    bool loadFailures(Machine *machine);
    [[nodiscard]] bool saveFailure(Machine *machine, FailureCommonList::FailureID id);
    [[nodiscard]] bool saveFailures(Machine *machine);
    [[nodiscard]] bool deleteFailuresHistory();
    bool loadCleaningStatistics(Machine *machine);
    [[nodiscard]] bool saveCleaningStatistics(Machine *machine);
    bool loadCleaningWarning(CleaningWarningTimer *timer);
    [[nodiscard]] bool saveCleaningWarning(CleaningWarningTimer *timer);
    bool loadSolidWaste(Machine *machine);
    [[nodiscard]] bool saveSolidWaste(Machine *machine);
    bool loadTossaniCounter(Machine *machine);
    [[nodiscard]] bool saveTossaniCounter(Machine *machine);
    bool loadInstallationStatistics(Machine *machine);
    [[nodiscard]] bool saveInstallationStatistics(Machine *machine);
    bool loadCanisterLevel(Canister *canister);
    [[nodiscard]] bool saveCanisterLevel(Canister *canister);
    bool loadCanistersLevel();
    [[nodiscard]] bool saveCanistersLevel();
    [[nodiscard]] bool deleteCanistersLevel();
    bool loadCanisterCalibration(Canister *canister);
    [[nodiscard]] bool saveCanisterCalibration(Canister *canister);
    bool loadCanistersCalibration();
    [[nodiscard]] bool saveCanistersCalibration();
    bool loadWaterCalibration();
    [[nodiscard]] bool saveWaterCalibration();
    bool loadGrinderStatistics(Machine *machine);
    [[nodiscard]] bool saveGrinderStatistics(Machine *machine);
    QDateTime loadSyrupTime(bool firstPump);
    [[nodiscard]] bool saveSyrupTime(bool firstPump, QDateTime const &time);
    bool loadSelfLearningEnergySavingTable(Machine *machine);
    [[nodiscard]] bool updateSelfLearningEnergySavingTable(int id, int count);
    [[nodiscard]] bool updateSelfLearningEnergySavingSlotsOfLastDay(int day);
    bool loadSelfLearningEnergySavingSlotShiftLatestDay(Machine *machine);
    [[nodiscard]] bool saveSelfLearningEnergySavingSlotShiftLatestDay(int day);
    [[nodiscard]] bool saveUserExperienceQuality(UserExperienceQuality const &answer);

    // Stored service settings.
    [[nodiscard]] bool saveEmailSettings(EmailGeneralSettings *settings);
    bool loadEmailSettings(EmailGeneralSettings *settings);
    [[nodiscard]] bool saveModemSettings(ModemParameters *parameters);
    bool loadModemSettings(ModemParameters *parameters);
    [[nodiscard]] bool saveApplicationVersion(QString const &version);
    QString loadApplicationVersion();
    [[nodiscard]] bool saveTelevendSettings(TelevendSettings const &settings);
    void loadTelevendSettings(TelevendSettings &settings);
    [[nodiscard]] bool saveNimbexSettings(NimbexSettings const &settings);
    void loadNimbexSettings(NimbexSettings &settings);
    // Writes the columns of the sides given (NetworkManager::Side flags, both by default), never those of a
    // side the manager holds (refused at load).
    [[nodiscard]] bool saveNetworkSettings(NetworkManager *manager, int sides = 0x3);
    bool loadNetworkSettings(NetworkManager *manager);
    [[nodiscard]] bool saveFirewallSettings(NetworkManager *manager);
    bool loadFirewallSettings(NetworkManager *manager);

private slots:
    void onConfigurationChanged(Configuration const *configuration);
    void onBeverageDeleted(int id);

private:
    bool mergeBillAcceptorCounters(ZtSqlQuery &query);
    bool runNamedUpdates(ZtSqlQuery &query);
    // The machine that owns this database, null when it has another parent.
    Machine *machine() const;
};
