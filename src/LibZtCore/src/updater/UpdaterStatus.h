#pragma once

#include "ztcore_export.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <vector>

// The update state shared with the updater process (location, FTP parameters, versions and available updates
// per target, progress, last result) and the one-line messages of the updater link. The same class serves both
// ends: every encoder is available on every object; decode acts only on the messages the other end sends.
class ZTCORE_EXPORT UpdaterStatus : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ftpUpdateUrl READ ftpUpdateUrl WRITE setFtpUpdateUrl NOTIFY _updateParametersChanged)
    Q_PROPERTY(int ftpPort READ ftpPort WRITE setFtpPort NOTIFY _updateParametersChanged)
    Q_PROPERTY(QUrl localUpdateUrl READ localUpdateUrl WRITE setLocalUpdateUrl NOTIFY _updateParametersChanged)
    Q_PROPERTY(UpdateLocationType updateLocationType READ updateLocationType WRITE setUpdateLocationType NOTIFY
            _updateParametersChanged)
    Q_PROPERTY(QString ftpLogin READ ftpLogin WRITE setFtpLogin NOTIFY _updateParametersChanged)
    Q_PROPERTY(QString ftpPassword READ ftpPassword WRITE setFtpPassword NOTIFY _updateParametersChanged)
    Q_PROPERTY(bool applicationUpdateAvailable READ applicationUpdateAvailable NOTIFY updatesInfoChanged)
    Q_PROPERTY(bool updaterUpdateAvailable READ updaterUpdateAvailable NOTIFY updatesInfoChanged)
    Q_PROPERTY(bool translationsUpdateAvailable READ translationsUpdateAvailable NOTIFY updatesInfoChanged)
    Q_PROPERTY(QString applicationUpdateVersion READ applicationUpdateVersion NOTIFY updatesInfoChanged)
    Q_PROPERTY(QString updaterUpdateVersion READ updaterUpdateVersion NOTIFY updatesInfoChanged)
    Q_PROPERTY(QString translationsUpdateVersion READ translationsUpdateVersion NOTIFY updatesInfoChanged)
    Q_PROPERTY(QString applicationCurrentVersion READ applicationCurrentVersion NOTIFY updatesInfoChanged)
    Q_PROPERTY(QString updaterCurrentVersion READ updaterCurrentVersion NOTIFY updatesInfoChanged)
    Q_PROPERTY(QString translationsCurrentVersion READ translationsCurrentVersion NOTIFY updatesInfoChanged)
    Q_PROPERTY(bool applicationUpdateIsDowngrade READ applicationUpdateIsDowngrade NOTIFY updatesInfoChanged)
    Q_PROPERTY(int updatingProgress READ updatingProgress NOTIFY updatingValueChanged)
    Q_PROPERTY(UpdateState updatingState READ updatingState NOTIFY updatingValueChanged)
    Q_PROPERTY(int lastResult READ lastResult NOTIFY newUpdateResultReceived)

public:
    enum UpdateState : int
    {
        NoneAvailable = 0,
        Available = 1,
        Downloading = 2,
        Installing = 3
    };
    Q_ENUM(UpdateState)

    enum UpdateLocationType : int
    {
        NoLocation = 0,
        LocalFile = 1,
        Ftp = 2
    };
    Q_ENUM(UpdateLocationType)

    enum UpdateTarget : int
    {
        NoTarget = 0,
        Application = 1,
        Updater = 2,
        Translations = 3
    };

    // The end of the link an object serves; it chooses the message types that decode acts on.
    enum Side
    {
        ApplicationSide, // acts on types 1, 4, 6 and 7
        UpdaterSide // acts on types 2, 3 and 5
    };

    struct UpdateInfo
    {
        int target = NoTarget;
        int updateAvailable = 0;
        int extraValue = 0;
        int reservedValue = 0;
        QString extraText;
        QString currentVersion;
        QString updateVersion;
        QString reservedText;
    };

    explicit UpdaterStatus(QObject *parent = nullptr);
    explicit UpdaterStatus(Side side, QObject *parent = nullptr);
    ~UpdaterStatus() override;

    Side side() const { return m_side; }

    QString ftpUpdateUrl() const { return m_ftpUpdateUrl; }
    int ftpPort() const { return m_ftpPort; }
    QUrl localUpdateUrl() const { return m_localUpdateUrl; }
    UpdateLocationType updateLocationType() const { return m_updateLocationType; }
    QString ftpLogin() const { return m_ftpLogin; }
    QString ftpPassword() const { return m_ftpPassword; }

    // A text that holds white space cannot travel in one field: it is refused and the old value kept.
    void setFtpUpdateUrl(QString const &url);
    void setFtpPort(int port);
    void setLocalUpdateUrl(QUrl const &url);
    void setUpdateLocationType(UpdateLocationType type);
    void setFtpLogin(QString const &login);
    void setFtpPassword(QString const &password);
    void onUpdateParametersChanged();
    // Whether the last type 2 decoding (or a setter since) changed a parameter.
    bool updateParametersChanged() const { return m_updateParametersChanged; }

    bool applicationUpdateAvailable() const { return updateAvailable(Application); }
    bool updaterUpdateAvailable() const { return updateAvailable(Updater); }
    bool translationsUpdateAvailable() const { return updateAvailable(Translations); }
    QString applicationUpdateVersion() const { return updateVersion(Application); }
    QString updaterUpdateVersion() const { return updateVersion(Updater); }
    QString translationsUpdateVersion() const { return updateVersion(Translations); }
    QString applicationCurrentVersion() const { return currentVersion(Application); }
    QString updaterCurrentVersion() const { return currentVersion(Updater); }
    QString translationsCurrentVersion() const { return currentVersion(Translations); }
    // Whether the offered application version is older than the running one.
    bool applicationUpdateIsDowngrade() const
    {
        return compareVersions(applicationCurrentVersion(), applicationUpdateVersion()) > 0;
    }

    // Orders dotted versions part by part: the leading digits of a part as a number ("1.10" after "1.9"), the
    // rest of the part as text; a missing part counts as an empty one ("1.4" equals "1.4.0"). Negative, 0 or
    // positive as left is older than, the same as or newer than right.
    static int compareVersions(QString const &left, QString const &right);

    int updatingProgress() const { return m_updatingProgress; }
    UpdateState updatingState() const { return m_updatingState; }
    int lastResult() const { return m_lastResult; }

    // NoTarget, with a warning, for a name that matches none.
    UpdateTarget target(QString const &name);
    static QString targetName(UpdateTarget target);
    // Records stay owned by this object; null when there is none.
    UpdateInfo *updateInfo(UpdateTarget target) const;
    UpdateInfo *updateInfo(QString const &name);
    QList<UpdateInfo *> updateInfoList() const;
    bool updateAvailable(UpdateTarget target) const;
    QString updateVersion(UpdateTarget target) const;
    QString currentVersion(UpdateTarget target) const;

    // Type 1: one line per record, in list order.
    QByteArray encodeStatus() const;
    // Type 2.
    QByteArray encodeUpdateParameters() const;
    // Type 3.
    QByteArray encodeCommandCheckRemoteUpdates() const;
    QByteArray encodeCommandCheckLocalUpdates() const;
    QByteArray encodeCommandStartUpdate(int target) const;
    // Type 4: the target is written first.
    QByteArray encodeUpdateResult(int result, int target) const;
    // Type 5.
    QByteArray encodeApplicationVersion(QString const &version) const;
    // Type 6.
    QByteArray encodeUpdatingState(int state, int progress) const;
    // Type 7.
    QByteArray encodeVersion(QString const &applicationVersion, QString const &updaterVersion) const;

public slots:
    // A chunk of the byte stream; an unfinished last line waits for the rest of its bytes.
    void decode(QByteArray message);
    void decodeApplicationVersion(QByteArray data);
    void decodeUpdateParameters(QByteArray data);
    void decodeStatusLine(QByteArray data);
    void decodeResult(QByteArray data);
    void decodeUpdating(QByteArray data);
    void decodeVersions(QByteArray data);

signals:
    void _updateParametersChanged();
    void applicationVersionChanged(QString appVersion);
    void updatesInfoChanged();
    void commandMessageReceived(QByteArray commandMessage);
    void newUpdateParametersReceived();
    void newUpdateResultReceived(int target, int result);
    void updatingValueChanged();

private:
    bool acceptsType(int type) const;
    void decodeLines(QByteArray const &lines);
    bool sendableText(QString const &text, char const *parameter) const;

    UpdateLocationType m_updateLocationType = LocalFile;
    int m_updatingProgress = 0;
    UpdateState m_updatingState = NoneAvailable;
    std::vector<std::unique_ptr<UpdateInfo>> m_updateInfos;
    QUrl m_localUpdateUrl;
    QString m_ftpUpdateUrl;
    int m_ftpPort = 0;
    QString m_ftpLogin;
    QString m_ftpPassword;
    bool m_updateParametersChanged = false;
    int m_lastResult = 0;
    Side m_side = ApplicationSide;
    // The bytes of a line whose line feed has not arrived yet.
    QByteArray m_pendingLine;
};
