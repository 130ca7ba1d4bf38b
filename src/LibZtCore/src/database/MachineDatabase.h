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
    void queryExecuted() override;

public:
    bool exportDB(
        QDir const &folder, QString const &fileName, unsigned long long key, QString *errorText = nullptr) override;
    using AbstractPhysicalDatabase::exportDB;
    virtual bool open(QString const &path, AbstractDatabase::FileCreationRule rule,
        AbstractPhysicalDatabase::OpenDatabaseError *error = nullptr, bool *tablesCreated = nullptr);

    // Machine state records.
    bool load(Machine *machine);
    bool loadGeneralInformation(Machine *machine);
    bool saveGeneralInformation(Machine *machine);
    QDateTime loadLastMaintenanceTime(ZtSqlQuery const &query, Machine *machine);
    bool loadFailures(Machine *machine);
    bool saveFailure(Machine *machine, FailureCommonList::FailureID id);
    bool saveFailures(Machine *machine);
    bool deleteFailuresHistory();
    bool loadCleaningStatistics(Machine *machine);
    bool saveCleaningStatistics(Machine *machine);
    bool loadCleaningWarning(CleaningWarningTimer *timer);
    bool saveCleaningWarning(CleaningWarningTimer *timer);
    bool loadSolidWaste(Machine *machine);
    bool saveSolidWaste(Machine *machine);
    bool loadTossaniCounter(Machine *machine);
    bool saveTossaniCounter(Machine *machine);
    bool loadInstallationStatistics(Machine *machine);
    bool saveInstallationStatistics(Machine *machine);
    bool loadCanisterLevel(Canister *canister);
    bool saveCanisterLevel(Canister *canister);
    bool loadCanistersLevel();
    bool saveCanistersLevel();
    bool deleteCanistersLevel();
    bool loadCanisterCalibration(Canister *canister);
    bool saveCanisterCalibration(Canister *canister);
    bool loadCanistersCalibration();
    bool saveCanistersCalibration();
    bool loadWaterCalibration();
    bool saveWaterCalibration();
    bool loadGrinderStatistics(Machine *machine);
    bool saveGrinderStatistics(Machine *machine);
    QDateTime loadSyrupTime(bool firstPump);
    bool saveSyrupTime(bool firstPump, QDateTime const &time);
    bool loadSelfLearningEnergySavingTable(Machine *machine);
    bool updateSelfLearningEnergySavingTable(int id, int count);
    bool updateSelfLearningEnergySavingSlotsOfLastDay(int day);
    bool loadSelfLearningEnergySavingSlotShiftLatestDay(Machine *machine);
    bool saveSelfLearningEnergySavingSlotShiftLatestDay(int day);
    bool saveUserExperienceQuality(UserExperienceQuality const &answer);

    // Stored service settings.
    bool saveEmailSettings(EmailGeneralSettings *settings);
    bool loadEmailSettings(EmailGeneralSettings *settings);
    bool saveModemSettings(ModemParameters *parameters);
    bool loadModemSettings(ModemParameters *parameters);
    bool saveApplicationVersion(QString const &version);
    QString loadApplicationVersion();
    bool saveTelevendSettings(TelevendSettings const &settings);
    void loadTelevendSettings(TelevendSettings &settings);
    bool saveNimbexSettings(NimbexSettings const &settings);
    void loadNimbexSettings(NimbexSettings &settings);
    // Writes the columns of the sides given (NetworkManager::Side flags, both by default), never those of a
    // side the manager holds (refused at load).
    bool saveNetworkSettings(NetworkManager *manager, int sides = 0x3);
    bool loadNetworkSettings(NetworkManager *manager);
    bool saveFirewallSettings(NetworkManager *manager);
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
