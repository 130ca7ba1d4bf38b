#include "UpdaterStatus.h"

#include "LogFormatter.h"

#include <QDebug>
#include <QRegularExpression>

namespace {

// The fields of one message, split at runs of white space; missing numbers read as 0, missing texts as empty.
class FieldReader
{
public:
    explicit FieldReader(QByteArray const &data)
        : m_fields(QString::fromUtf8(data).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    {
    }

    QString text() { return m_next < m_fields.size() ? m_fields.at(m_next++) : QString(); }
    int number()
    {
        bool ok = false;
        int const value = text().toInt(&ok, 10);
        return ok ? value : 0;
    }

private:
    QStringList m_fields;
    int m_next = 0;
};

// One message: the type, each field preceded by one blank, one further blank and the line feed.
class LineWriter
{
public:
    explicit LineWriter(int type)
        : m_line(QByteArray::number(type))
    {
    }

    LineWriter &operator<<(int value)
    {
        m_line += ' ' + QByteArray::number(value);
        return *this;
    }
    LineWriter &operator<<(QString const &text)
    {
        m_line += ' ' + text.toLocal8Bit();
        return *this;
    }
    QByteArray line() const { return m_line + " \n"; }

private:
    QByteArray m_line;
};

// Warns, under the decoder's signature, about an empty message.
bool hasData(QByteArray const &data, char const *signature)
{
    if (data.isEmpty())
        qWarning() << signature << ": No data to read";
    return !data.isEmpty();
}

// One part of a dotted version: its leading digits without their leading zeros, and the rest.
struct VersionPart
{
    explicit VersionPart(QString const &part)
    {
        int digits = 0;
        while (digits < part.size() && part.at(digits) >= QLatin1Char('0') && part.at(digits) <= QLatin1Char('9'))
            ++digits;
        int first = 0;
        while (first < digits && part.at(first) == QLatin1Char('0'))
            ++first;
        number = part.mid(first, digits - first);
        rest = part.mid(digits);
    }

    // Numbers of any length: the longer one is the greater, else the text order of their digits.
    int compare(VersionPart const &other) const
    {
        if (number.size() != other.number.size())
            return number.size() < other.number.size() ? -1 : 1;
        if (int const digits = QString::compare(number, other.number))
            return digits;
        return QString::compare(rest, other.rest);
    }

    QString number;
    QString rest;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

} // namespace

UpdaterStatus::UpdaterStatus(QObject *parent)
    : UpdaterStatus(ApplicationSide, parent)
{
}

UpdaterStatus::UpdaterStatus(Side side, QObject *parent)
    : QObject(parent)
    , m_side(side)
{
    for (UpdateTarget target : { Application, Updater }) {
        m_updateInfos.push_back(std::make_unique<UpdateInfo>());
        m_updateInfos.back()->target = target;
    }
}

UpdaterStatus::~UpdaterStatus() = default;

bool UpdaterStatus::sendableText(QString const &text, char const *parameter) const
{
    for (QChar c : text) {
        if (c.isSpace()) {
            // The value itself is not logged: it may be the password.
            LogFormatter(LogLevel::Warning).log(Log::Updater)
                << Q_FUNC_INFO << ": White space cannot travel in an update parameter, value refused:" << parameter;
            return false;
        }
    }
    return true;
}

void UpdaterStatus::setFtpUpdateUrl(QString const &url)
{
    if (url == m_ftpUpdateUrl || !sendableText(url, "ftpUpdateUrl"))
        return;
    m_ftpUpdateUrl = url;
    onUpdateParametersChanged();
}

void UpdaterStatus::setFtpPort(int port)
{
    if (port == m_ftpPort)
        return;
    m_ftpPort = port;
    onUpdateParametersChanged();
}

void UpdaterStatus::setLocalUpdateUrl(QUrl const &url)
{
    if (url == m_localUpdateUrl || !sendableText(url.path(QUrl::FullyDecoded), "localUpdateUrl"))
        return;
    m_localUpdateUrl = url;
    onUpdateParametersChanged();
}

void UpdaterStatus::setUpdateLocationType(UpdateLocationType type)
{
    if (type == m_updateLocationType)
        return;
    m_updateLocationType = type;
    onUpdateParametersChanged();
}

void UpdaterStatus::setFtpLogin(QString const &login)
{
    if (login == m_ftpLogin || !sendableText(login, "ftpLogin"))
        return;
    m_ftpLogin = login;
    onUpdateParametersChanged();
}

void UpdaterStatus::setFtpPassword(QString const &password)
{
    if (password == m_ftpPassword || !sendableText(password, "ftpPassword"))
        return;
    m_ftpPassword = password;
    onUpdateParametersChanged();
}

void UpdaterStatus::onUpdateParametersChanged()
{
    m_updateParametersChanged = true;
    emit _updateParametersChanged();
}

int UpdaterStatus::compareVersions(QString const &left, QString const &right)
{
    QStringList const leftParts = left.trimmed().split(QLatin1Char('.'));
    QStringList const rightParts = right.trimmed().split(QLatin1Char('.'));
    for (int i = 0; i < qMax(leftParts.size(), rightParts.size()); ++i) {
        int const order = VersionPart(leftParts.value(i)).compare(VersionPart(rightParts.value(i)));
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
    return 0;
}

UpdaterStatus::UpdateTarget UpdaterStatus::target(QString const &name)
{
    for (UpdateTarget target : { Application, Updater, Translations }) {
        if (name == targetName(target))
            return target;
    }
    qWarning() << Q_FUNC_INFO << "Unknown update target" << name;
    return NoTarget;
}

QString UpdaterStatus::targetName(UpdateTarget target)
{
    switch (target) {
    case Application:
        return QStringLiteral("application");
    case Updater:
        return QStringLiteral("updater");
    case Translations:
        return QStringLiteral("translations");
    default:
        return QString();
    }
}

UpdaterStatus::UpdateInfo *UpdaterStatus::updateInfo(UpdateTarget target) const
{
    for (auto const &info : m_updateInfos) {
        if (info->target == target)
            return info.get();
    }
    return nullptr;
}

UpdaterStatus::UpdateInfo *UpdaterStatus::updateInfo(QString const &name)
{
    for (auto const &info : m_updateInfos) {
        if (info->target == target(name))
            return info.get();
    }
    return nullptr;
}

QList<UpdaterStatus::UpdateInfo *> UpdaterStatus::updateInfoList() const
{
    QList<UpdateInfo *> list;
    for (auto const &info : m_updateInfos)
        list.append(info.get());
    return list;
}

bool UpdaterStatus::updateAvailable(UpdateTarget target) const
{
    UpdateInfo const *info = updateInfo(target);
    return info && info->updateAvailable != 0;
}

QString UpdaterStatus::updateVersion(UpdateTarget target) const
{
    UpdateInfo const *info = updateInfo(target);
    return info ? info->updateVersion : QString();
}

QString UpdaterStatus::currentVersion(UpdateTarget target) const
{
    UpdateInfo const *info = updateInfo(target);
    return info ? info->currentVersion : QString();
}

QByteArray UpdaterStatus::encodeStatus() const
{
    QByteArray lines;
    for (auto const &info : m_updateInfos) {
        lines += (LineWriter(1) << info->target << info->updateAvailable << info->extraValue << info->extraText
                                << info->updateVersion)
                     .line();
    }
    return lines;
}

QByteArray UpdaterStatus::encodeUpdateParameters() const
{
    QString path = m_localUpdateUrl.path(QUrl::FullyDecoded);
    if (path.isEmpty())
        path = QStringLiteral("-");
    return (LineWriter(2) << int(m_updateLocationType) << path << m_ftpUpdateUrl << m_ftpPort << m_ftpLogin
                          << m_ftpPassword)
        .line();
}

QByteArray UpdaterStatus::encodeCommandCheckRemoteUpdates() const { return (LineWriter(3) << 1).line(); }

QByteArray UpdaterStatus::encodeCommandCheckLocalUpdates() const { return (LineWriter(3) << 2).line(); }

QByteArray UpdaterStatus::encodeCommandStartUpdate(int target) const { return (LineWriter(3) << 3 << target).line(); }

QByteArray UpdaterStatus::encodeUpdateResult(int result, int target) const
{
    return (LineWriter(4) << target << result).line();
}

QByteArray UpdaterStatus::encodeApplicationVersion(QString const &version) const
{
    return (LineWriter(5) << version).line();
}

QByteArray UpdaterStatus::encodeUpdatingState(int state, int progress) const
{
    return (LineWriter(6) << state << progress).line();
}

QByteArray UpdaterStatus::encodeVersion(QString const &applicationVersion, QString const &updaterVersion) const
{
    return (LineWriter(7) << applicationVersion << updaterVersion).line();
}

bool UpdaterStatus::acceptsType(int type) const
{
    bool const fromUpdater = type == 1 || type == 4 || type == 6 || type == 7;
    return m_side == ApplicationSide ? fromUpdater : !fromUpdater;
}

void UpdaterStatus::decode(QByteArray message)
{
    if (!hasData(message, Q_FUNC_INFO))
        return;
    m_pendingLine += message;
    int const end = m_pendingLine.lastIndexOf('\n');
    if (end < 0)
        return;
    QByteArray const lines = m_pendingLine.left(end + 1);
    m_pendingLine.remove(0, end + 1);
    decodeLines(lines);
}

void UpdaterStatus::decodeLines(QByteArray const &lines)
{
    int pos = 0;
    int const size = lines.size();
    while (pos < size) {
        while (pos < size && isBlank(lines.at(pos)))
            ++pos;
        // A token that is not a number reads as 0 and stays part of the line.
        int type = 0;
        int digits = pos;
        if (digits < size && (lines.at(digits) == '-' || lines.at(digits) == '+'))
            ++digits;
        int const firstDigit = digits;
        while (digits < size && lines.at(digits) >= '0' && lines.at(digits) <= '9')
            ++digits;
        if (digits > firstDigit) {
            bool ok = false;
            type = lines.mid(pos, digits - pos).toInt(&ok);
            if (!ok)
                type = 0;
            pos = digits;
        }
        int lineEnd = lines.indexOf('\n', pos);
        if (lineEnd < 0)
            lineEnd = size;
        QByteArray rest = lines.mid(pos, lineEnd - pos);
        if (rest.endsWith('\r'))
            rest.chop(1);
        rest = QString::fromLocal8Bit(rest).toUtf8();
        pos = lineEnd + 1;

        if (type >= 1 && type <= 7 && !acceptsType(type)) {
            LogFormatter(LogLevel::Warning).log(Log::Updater)
                << Q_FUNC_INFO << ": Message type" << type << "is not accepted from this end of the link, ignored";
            continue;
        }
        switch (type) {
        case 1:
            decodeStatusLine(rest);
            break;
        case 2:
            decodeUpdateParameters(rest);
            break;
        case 3:
            emit commandMessageReceived(rest);
            break;
        case 4:
            decodeResult(rest);
            break;
        case 5:
            decodeApplicationVersion(rest);
            break;
        case 6:
            decodeUpdating(rest);
            break;
        case 7:
            decodeVersions(rest);
            break;
        default:
            qWarning() << "void UpdaterStatus::decode(QByteArray)"
                       << "Unknown message type" << type;
            break;
        }
    }
}

void UpdaterStatus::decodeApplicationVersion(QByteArray data)
{
    if (!hasData(data, Q_FUNC_INFO))
        return;
    FieldReader reader(data);
    emit applicationVersionChanged(reader.text());
}

void UpdaterStatus::decodeUpdateParameters(QByteArray data)
{
    if (!hasData(data, Q_FUNC_INFO))
        return;
    m_updateParametersChanged = false;
    FieldReader reader(data);
    auto const locationType = UpdateLocationType(reader.number());
    QString const localPath = reader.text();
    QString const ftpUrl = reader.text();
    QString const port = reader.text();
    QString const login = reader.text();
    QString const password = reader.text();

    setUpdateLocationType(locationType);
    setLocalUpdateUrl(QUrl(localPath, QUrl::TolerantMode));
    setFtpUpdateUrl(ftpUrl);
    setFtpLogin(login);
    setFtpPassword(password);
    bool ok = false;
    int portNumber = port.toInt(&ok, 10);
    setFtpPort(ok ? portNumber : 0);

    if (m_updateParametersChanged)
        emit newUpdateParametersReceived();
}

void UpdaterStatus::decodeStatusLine(QByteArray data)
{
    if (!hasData(data, Q_FUNC_INFO))
        return;
    FieldReader reader(data);
    int const target = reader.number();
    UpdateInfo *info = updateInfo(UpdateTarget(target));
    if (!info) {
        m_updateInfos.push_back(std::make_unique<UpdateInfo>());
        info = m_updateInfos.back().get();
        info->target = target;
    }
    info->updateAvailable = reader.number();
    info->extraValue = reader.number();
    info->extraText = reader.text();
    info->updateVersion = reader.text();
    emit updatesInfoChanged();
}

void UpdaterStatus::decodeResult(QByteArray data)
{
    if (!hasData(data, Q_FUNC_INFO))
        return;
    FieldReader reader(data);
    int const target = reader.number();
    m_lastResult = reader.number();
    m_updatingState = NoneAvailable;
    emit updatingValueChanged();
    emit newUpdateResultReceived(target, m_lastResult);
}

void UpdaterStatus::decodeUpdating(QByteArray data)
{
    if (!hasData(data, Q_FUNC_INFO))
        return;
    FieldReader reader(data);
    m_updatingState = UpdateState(reader.number());
    m_updatingProgress = reader.number();
    emit updatingValueChanged();
}

void UpdaterStatus::decodeVersions(QByteArray data)
{
    if (!hasData(data, Q_FUNC_INFO))
        return;
    FieldReader reader(data);
    QString const applicationVersion = reader.text();
    QString const updaterVersion = reader.text();
    if (UpdateInfo *info = updateInfo(Updater))
        info->currentVersion = updaterVersion;
    if (UpdateInfo *info = updateInfo(Application))
        info->currentVersion = applicationVersion;
    emit updatesInfoChanged();
}
