#pragma once

#include "FailureCommonList.h"
#include "HardwareEnvironment.h"
#include "ztcore_export.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>

// One troubleshooting hint of a failure: a name, a description and an animation to show.
class ZTCORE_EXPORT Troubleshooting : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString sourceAnimation READ sourceAnimation WRITE setSourceAnimation NOTIFY sourceAnimationChanged)

public:
    explicit Troubleshooting(QObject *parent = nullptr);
    Troubleshooting(
        QString const &name, QString const &description, QString const &sourceAnimation, QObject *parent = nullptr);

    QString name() const { return m_name; }
    QString description() const { return m_description; }
    QString sourceAnimation() const { return m_sourceAnimation; }
    void setName(QString const &name);
    void setDescription(QString const &description);
    void setSourceAnimation(QString const &sourceAnimation);

    bool operator==(Troubleshooting const &other) const;
    // Copies the three texts through the setters, so that their change signals fire.
    Troubleshooting &operator=(Troubleshooting const &other);

signals:
    void nameChanged();
    void descriptionChanged();
    void sourceAnimationChanged();

private:
    QString m_name;
    QString m_description;
    QString m_sourceAnimation;
};

// One kind of fault or warning of the machine: its name, active state, flags, counters, troubleshooting
// hints and the history of its activations.
class ZTCORE_EXPORT Failure : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString translatedName READ translatedName NOTIFY nameChanged)
    Q_PROPERTY(QDateTime lastFailureTime READ lastFailureTime NOTIFY lastFailureTimeChanged)
    Q_PROPERTY(bool isBlocking READ isBlocker NOTIFY isBlockingChanged)
    Q_PROPERTY(QQmlListProperty<Troubleshooting> troubleshootingList READ troubleshootingList NOTIFY
            troubleshootingListChanged)
    Q_PROPERTY(int id READ id NOTIFY idChanged)
    Q_PROPERTY(bool isSolveByUser READ isSolveByUser NOTIFY isSolveByUserChanged)
    Q_PROPERTY(bool canBeResetByUser READ canBeResetByUser NOTIFY canBeResetByUserChanged)
    Q_PROPERTY(QDateTime lastEmailTime READ lastEmailTime NOTIFY lastEmailTimeChanged)
    Q_PROPERTY(bool isShowToUser READ isShowToUser NOTIFY isShowToUserChanged)
    Q_PROPERTY(bool isHidden READ isHidden NOTIFY isHiddenChanged)
    Q_PROPERTY(bool isShowDuringEmptyBoilerProcedure READ isShowDuringEmptyBoilerProcedure NOTIFY
            isShowDuringEmptyBoilerProcedureChanged)

public:
    struct FailureEvent
    {
        qint64 time = 0; // milliseconds since the epoch
        bool active = false;
        bool savedInDb = false;
        int value = 0;
    };

    // Saved events kept in memory; the machine database keeps as many history rows.
    static constexpr int MaxSavedHistoryEvents = 4000;

    explicit Failure(QObject *parent = nullptr);
    Failure(int id, QString const &name, bool isBlocker, bool resetAtStart,
        QList<HardwareEnvironment::MachineModel> const &models, QObject *parent = nullptr);

    FailureCommonList::FailureID id() const { return m_id; }
    QString name() const { return m_name; }
    QString evadtsName() const { return m_evadtsName; }
    QString userData1() const { return m_userData1; }
    QString userData2() const { return m_userData2; }
    // The name translated in the context "Machine", with its translation comment when it has one.
    QString translatedName() const;
    // The comment the name's source text is translated with (a static text); a new name has none.
    void setTranslationComment(char const *comment) { m_translationComment = comment; }
    bool isActive() const { return m_active; }
    long totalCounter() const { return m_totalCounter; }
    long partialCounter() const { return m_partialCounter; }
    QDateTime lastFailureTime() const { return m_lastFailureTime; }
    bool isBlocker() const { return m_blocker; }
    // Also true for a failure shared with a simulated actuator board.
    bool isResetAtStart() const;
    bool isSharedWithActuatorBoard() const { return m_sharedWithActuatorBoard; }
    bool isSolveByUser() const { return m_solveByUser; }
    bool canBeResetByUser() const { return m_canBeResetByUser; }
    QDateTime lastEmailTime() const { return m_lastEmailTime; }
    bool isResettable() const { return m_resettable; }
    QList<HardwareEnvironment::MachineModel> machineModels() const { return m_models; }
    bool isShowToUser() const { return m_showToUser; }
    bool isHidden() const { return m_hidden; }
    bool isShowDuringEmptyBoilerProcedure() const { return m_showDuringEmptyBoilerProcedure; }
    int activationValue() const { return m_activationValue; }
    // The model of the hardware environment is one of the failure's models.
    bool isAvailableForThisMachine() const;
    QList<FailureEvent> history() const { return m_history; }
    QList<Troubleshooting *> troubleshootings() const { return m_troubleshootings; }
    QQmlListProperty<Troubleshooting> troubleshootingList();
    static bool shouldLogInHistory(FailureCommonList::FailureID id);

    virtual QString detailsStr(int value) const;

    void setIsShowToUser(bool show);
    void setIsShowDuringEmptyBoilerProcedure(bool show);
    // The value of the report that changes the state next; stored with the history entry.
    void setActivationValue(int value) { m_activationValue = value; }
    void clearHistory()
    {
        m_history.clear();
        m_savedEvents = 0;
    }
    // Appends an unsaved event of now with the activation value.
    void addToHistory(bool active);
    // Appends an event read back from the machine database.
    void addToHistory(qint64 time, bool active, int value);
    // Marks event index as saved: its saved copy moves to the end of the history.
    void setIsSaveInDb(int index);

public slots:
    void setName(QString const &name);
    void setEvadtsName(QString const &name) { m_evadtsName = name; }
    void setTotalCounter(long counter) { m_totalCounter = counter; }
    void setPartialCounter(long counter) { m_partialCounter = counter; }
    void resetPartialCounter() { m_partialCounter = 0; }
    void increaseCounters();
    void setLastFailureTime(QDateTime const &time);
    void setIsBlocker(bool blocker);
    void setIsHidden(bool hidden);
    void setResetToStart(bool reset) { m_resetToStart = reset; }
    void setIsSharedWithActuatorBoard(bool shared) { m_sharedWithActuatorBoard = shared; }
    void setIsResettable(bool resettable) { m_resettable = resettable; }
    void setIsSolveByUser(bool solve);
    void setCanBeResetByUser(bool canReset);
    void setLastEmailTime(QDateTime const &time);
    void appendTroubleShooting(QList<Troubleshooting *> const &list) { m_troubleshootings.append(list); }
    void appendTroubleShooting(Troubleshooting *entry) { m_troubleshootings.append(entry); }
    void clearTroubleShooting() { m_troubleshootings.clear(); }
    // Replaces the model list.
    void appendMachineModel(QList<HardwareEnvironment::MachineModel> const &models) { m_models = models; }
    void setIsActive(bool active);
    // Restores a stored state: no history entry, counter, time, telemetry event or e-mail.
    void loadFromDb(bool active);

signals:
    void nameChanged();
    void lastFailureTimeChanged();
    void isBlockingChanged();
    void troubleshootingListChanged();
    void idChanged();
    void isSolveByUserChanged();
    void canBeResetByUserChanged();
    void lastEmailTimeChanged();
    void isShowToUserChanged();
    void isHiddenChanged();
    void isShowDuringEmptyBoilerProcedureChanged();
    void notifyTelemetryEvent(QString name, bool bIsActive, QString userData1, QString userData2);
    void sendFailureEmail(QString name, bool bIsActive, QString userData1, QString userData2);
    void activeChanged(bool active);

private:
    void connectTranslator();
    void logStateChange(char const *signature, bool active, bool restored) const;
    void appendSaved(FailureEvent event);

    QString m_name;
    char const *m_translationComment = nullptr;
    QString m_evadtsName;
    QString m_userData1;
    QString m_userData2;
    bool m_active = false;
    long m_totalCounter = 0;
    long m_partialCounter = 0;
    QDateTime m_lastFailureTime;
    bool m_blocker = false;
    bool m_resetToStart = true;
    FailureCommonList::FailureID m_id = FailureCommonList::FailureMaxUUID;
    QList<Troubleshooting *> m_troubleshootings;
    QList<FailureEvent> m_history;
    int m_savedEvents = 0;
    bool m_sharedWithActuatorBoard = true;
    bool m_solveByUser = false;
    bool m_canBeResetByUser = false;
    QDateTime m_lastEmailTime;
    bool m_resettable = true;
    QList<HardwareEnvironment::MachineModel> m_models;
    bool m_showToUser = true;
    bool m_hidden = false;
    bool m_showDuringEmptyBoilerProcedure = false;
    int m_activationValue = 0;
};
