#pragma once

#include "SmtpReplyParser.h"
#include "ztsmtpclient_export.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class MimeMessage;
class QDeadlineTimer;
class QHostAddress;
class QSslSocket;

// A blocking SMTP client: every call runs on the calling thread and is bounded by the reply timeout.
class ZTSMTPCLIENT_EXPORT SmtpClient : public QObject
{
    Q_OBJECT
public:
    enum AuthMethod
    {
        AuthPlain = 0,
        AuthLogin = 1
    };
    Q_ENUM(AuthMethod)
    // Tcp: plain, upgraded with STARTTLS before credentials when offered; Ssl: implicit TLS; Tls: STARTTLS required.
    enum ConnectionType
    {
        TcpConnection = 0,
        SslConnection = 1,
        TlsConnection = 2
    };
    Q_ENUM(ConnectionType)

    // Named settings, read from the process environment when a client is made; each setter overrides its own.
    // The bound of each step in seconds (30 when not set, or not a positive number).
    static const char *const TimeoutSettingName;
    // A PEM file of CA certificates trusted beside the system's store.
    static const char *const CaFileSettingName;
    // "1" lets credentials go over an unencrypted connection; anything else keeps them back.
    static const char *const ClearTextAuthSettingName;
    static constexpr int DefaultTimeoutMs = 30000;

    // A recipient the server refused during the last sendMail, with the reply it gave.
    struct Refusal
    {
        QString address;
        int code { 0 };
        QString reply;
    };

    explicit SmtpClient(const QString &host = QStringLiteral("localhost"), int port = 25,
        ConnectionType connectionType = TcpConnection, QObject *parent = nullptr);
    ~SmtpClient() override;

    QString getHost() const { return m_host; }
    void setHost(const QString &host) { m_host = host; }
    int getPort() const { return m_port; }
    void setPort(int port) { m_port = port; }
    ConnectionType getConnectionType() const { return m_connectionType; }
    void setConnectionType(ConnectionType type) { m_connectionType = type; }
    void setConnectionType(int type) { m_connectionType = static_cast<ConnectionType>(type); }
    QString getUser() const { return m_user; }
    void setUser(const QString &user) { m_user = user; }
    void setPassword(const QString &password) { m_password = password; }
    AuthMethod getAuthMethod() const { return m_authMethod; }
    void setAuthMethod(AuthMethod method) { m_authMethod = method; }
    void setAuthMethod(int method) { m_authMethod = static_cast<AuthMethod>(method); }
    // The name this client gives in EHLO.
    QString getName() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // Bound of connecting, of each reply and of each stretch of the data transfer without progress, in ms.
    int getResponseTimeout() const { return m_timeoutMs; }
    void setResponseTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    // A CA file trusted beside the system's store (PEM).
    void setCaCertificatesFile(const QString &path) { m_caFile = path; }
    QString getCaCertificatesFile() const { return m_caFile; }
    // Off by default: credentials are never sent over an unencrypted connection.
    void setClearTextAuthAllowed(bool allowed) { m_clearTextAuthAllowed = allowed; }
    bool isClearTextAuthAllowed() const { return m_clearTextAuthAllowed; }

    bool connectToHost();
    bool login();
    // Offers every recipient; the message goes to those the server accepts, and fails only when none was
    // accepted (the last reply kept). The refused ones stay readable until the next sendMail.
    [[nodiscard]] bool sendMail(const MimeMessage &message);
    void quit();

    // The server's last reply (or the reason the client gave up), never a credential.
    QString getResponseText() const { return m_responseText; }
    int getResponseCode() const { return m_responseCode; }
    bool isEncrypted() const;
    QStringList getExtensions() const { return m_extensions; }
    QList<Refusal> getRefusedRecipients() const { return m_refusals; }

private:
    bool fail(const QString &reason, int code = 0);
    bool connectionLost();
    bool resolve(QList<QHostAddress> &addresses, const QDeadlineTimer &deadline);
    [[nodiscard]] bool sendCommand(const QByteArray &command);
    bool readReply();
    bool expect(const QByteArray &command, int code);
    bool greet();
    bool startTls();
    bool hasExtension(const QString &name) const;
    [[nodiscard]] bool writeAll(const QByteArray &data);

    QString m_host;
    int m_port;
    ConnectionType m_connectionType;
    QString m_user;
    QString m_password;
    AuthMethod m_authMethod { AuthPlain };
    QString m_name { QStringLiteral("localhost") };
    int m_timeoutMs { DefaultTimeoutMs };
    QString m_caFile;
    bool m_clearTextAuthAllowed { false };

    std::unique_ptr<QSslSocket> m_pSocket;
    SmtpReplyParser m_parser;
    QStringList m_extensions;
    QStringList m_replyLines;
    QString m_responseText;
    int m_responseCode { 0 };
    QList<Refusal> m_refusals;
};
