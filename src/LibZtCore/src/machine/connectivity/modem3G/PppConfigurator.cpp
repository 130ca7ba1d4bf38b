#include "machine/connectivity/modem3G/PppConfigurator.h"

#include "LogFormatter.h"
#include "System.h"
#include "ZtAssert.h"
#include "filesystemutility/FileSystemUtility.h"
#include "system/SystemRoot.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace pppconfigurator {

QFileDevice::Permissions const OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString const PppdTemplate = QStringLiteral(
    "%1\n115200\nusepeerdns\ncrtscts\nlocal\npersist\nmodem\nnopcomp\nnovjccomp\nnobsdcomp\nnodeflate\nnoaccomp\n"
    "ipcp-accept-local\nipcp-accept-remote\nnoipdefault\ndefaultroute\nnoipdefault\n%2\nuser '%3'\n"
    "password '%4'\nconnect '/usr/sbin/chat -v -V -f %5'\n");

QString const ScriptA = QStringLiteral("ABORT BUSY\n"
                                       "ABORT 'NO CARRIER'\n"
                                       "ABORT VOICE\n"
                                       "ABORT 'NO DIALTONE'\n"
                                       "ABORT 'NO DIAL TONE'\n"
                                       "ABORT 'NO ANSWER'\n"
                                       "ABORT DELAYED\n"
                                       "REPORT CONNECT\n"
                                       "'' ATZ\n"
                                       "OK 'ATQ0 V1 E1 S0=0 &C1 &D2 +FCLASS=0'\n"
                                       "OK 'AT+CGDCONT=1,\"IP\",\"%1\"'\n"
                                       "OK-AT-OK \"ATDT*99#\"\n"
                                       "CONNECT \\d\\c\n");

QString const ScriptB = QStringLiteral("'' AT\n"
                                       "OK ''\n"
                                       "ABORT BUSY\n"
                                       "ABORT 'NO CARRIER'\n"
                                       "ABORT VOICE\n"
                                       "ABORT 'NO DIALTONE'\n"
                                       "ABORT 'NO DIAL TONE'\n"
                                       "ABORT 'NO ANSWER'\n"
                                       "ABORT DELAYED\n"
                                       "ABORT ERROR\n"
                                       "REPORT CONNECT\n"
                                       "'' AT\n"
                                       "OK AT+COPS=2\n"
                                       "OK ATZ\n"
                                       "OK AT+CMEE=2\n"
                                       "OK AT+COPS?\n"
                                       "OK AT+GTFMODE=1\n"
                                       "OK AT+CGACT=0,2\n"
                                       "OK 'AT+CGDCONT=2,\"IP\",\"%1\"'\n"
                                       "OK AT+CGDATA=ppp,2\n"
                                       "CONNECT \\d\\c\n");

// Line 10 holds the carriage return itself.
QString const ScriptC = QStringLiteral("ABORT BUSY\n"
                                       "ABORT 'NO CARRIER'\n"
                                       "ABORT VOICE\n"
                                       "ABORT 'NO DIALTONE'\n"
                                       "ABORT 'NO DIAL TONE'\n"
                                       "ABORT 'NO ANSWER'\n"
                                       "ABORT DELAYED\n"
                                       "ABORT ERROR\n"
                                       "REPORT CONNECT\n"
                                       "'' \rAT\n"
                                       "OK ATS0=0\n"
                                       "OK ATE0V1\n"
                                       "OK 'AT+CGDCONT=1,\"IP\",\"%1\"'\n"
                                       "OK ATDT*99***1#\n"
                                       "CONNECT \\d\\c\n");

// Whether the value can stand between the quotes of its file: no backslash, no control character (line
// breaks included) and none of the given quotes.
bool quotable(QString const &value, QString const &quotes)
{
    for (QChar const character : value) {
        if (character == QLatin1Char('\\') || quotes.contains(character)
            || character.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// The setting is named; its value never reaches the log.
void refuse(char const *function, char const *setting)
{
    LogFormatter(LogLevel::Warning).log(Log::Global)
        << function << ": Refusing the" << setting << "setting: it holds a quote, a backslash or a control character";
}

bool fileHolds(QString const &filePath, QString const &text)
{
    return FileSystemUtility::readFileToString(filePath) == text;
}

// An options file left readable by others (an earlier version wrote it so) loses those rights.
bool narrowOptionsFile(char const *function, QString const &filePath)
{
    QFileDevice::Permissions const wider = QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QFile file(filePath);
    if ((file.permissions() & wider) == 0)
        return true;
    if (file.setPermissions(OwnerOnly))
        return true;
    LogFormatter(LogLevel::Warning).log(Log::Global) << function << ": Cannot narrow the permissions of" << filePath;
    return false;
}

// A new file beside the target: owner read and write only for the options file, from its creation on; the
// process's default permissions for the chat script.
std::unique_ptr<QFile> createTemporary(QString const &filePath, bool ownerOnly)
{
    QFileInfo const info(filePath);
    QString const stem = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.');
    if (ownerOnly) {
        auto temporary = std::make_unique<QTemporaryFile>(stem + QStringLiteral("XXXXXX"));
        temporary->setAutoRemove(false);
        if (!temporary->open())
            return nullptr;
        return temporary;
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        auto file = std::make_unique<QFile>(stem + QString::number(QRandomGenerator::global()->generate64(), 36));
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file;
        if (!file->exists())
            return nullptr;
    }
    return nullptr;
}

void cantWrite(QString const &filePath)
{
    LogFormatter(LogLevel::Error).log(Log::Global)
        << "static bool PppConfigurator::updateFile(const QString&, const QString&)"
        << QStringLiteral("can't write on ") + filePath + QStringLiteral(" file.");
}

} // namespace pppconfigurator

QString const PppConfigurator::PppdConfigFile = QStringLiteral("/etc/ppp/peers/provider");
QString const PppConfigurator::ChatScriptFile = QStringLiteral("/etc/ppp/connection.chat");

QString PppConfigurator::getPppdConfig(QString device, QString user, QString password)
{
    if (!pppconfigurator::quotable(user, QStringLiteral("'"))) {
        pppconfigurator::refuse(Q_FUNC_INFO, "user name");
        return QString();
    }
    if (!pppconfigurator::quotable(password, QStringLiteral("'"))) {
        pppconfigurator::refuse(Q_FUNC_INFO, "password");
        return QString();
    }
    QString const authentication = user.isEmpty() ? QStringLiteral("noauth") : QString();
    // One pass: a value holding "%1" is not filled in again.
    return pppconfigurator::PppdTemplate.arg(device, authentication, user, password, ChatScriptFile);
}

QString PppConfigurator::getChatScript(modem3Gnamespace::Modems modemType, QString apn)
{
    QString const *script = nullptr;
    switch (modemType) {
    case modem3Gnamespace::TelitHE910D:
    case modem3Gnamespace::FibocomH380GL:
    case modem3Gnamespace::QuectelEG25G:
    case modem3Gnamespace::GenericModem:
    case modem3Gnamespace::NoModem:
        script = &pppconfigurator::ScriptA;
        break;
    case modem3Gnamespace::FibocomNL668:
        script = &pppconfigurator::ScriptC;
        break;
    case modem3Gnamespace::FibocomL830EB11:
        script = &pppconfigurator::ScriptB;
        break;
    }
    if (!script) {
        printReleaseAssertMsg("", "case not handled", __FILE__, __LINE__);
        std::exit(1);
    }
    if (!pppconfigurator::quotable(apn, QStringLiteral("'\""))) {
        pppconfigurator::refuse(Q_FUNC_INFO, "APN");
        return QString();
    }
    return script->arg(apn);
}

bool PppConfigurator::isPppdConfigEqualToLast(QString const &text)
{
    QString const filePath = zttools::system::SystemRoot::path(PppdConfigFile);
    if (!pppconfigurator::fileHolds(filePath, text))
        return false;
    // The file stays as it is; only rights it should never have had are taken away.
    if (zttools::system::SystemRoot::systemFilesReachable() && QFileInfo::exists(filePath))
        pppconfigurator::narrowOptionsFile(Q_FUNC_INFO, filePath);
    return true;
}

bool PppConfigurator::isChatScriptEqualToLast(QString const &text)
{
    return pppconfigurator::fileHolds(zttools::system::SystemRoot::path(ChatScriptFile), text);
}

bool PppConfigurator::updatePppd(QString const &text)
{
    return updateFile(zttools::system::SystemRoot::path(PppdConfigFile), text);
}

bool PppConfigurator::updateChat(QString const &text)
{
    return updateFile(zttools::system::SystemRoot::path(ChatScriptFile), text);
}

bool PppConfigurator::updateFile(QString const &filePath, QString const &text)
{
    if (text.isEmpty())
        return false;
    if (!zttools::system::SystemRoot::systemFilesReachable()) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << ": No system root on this build, not writing" << filePath;
        return false;
    }
    bool const optionsFile = filePath == zttools::system::SystemRoot::path(PppdConfigFile);
    QByteArray const bytes = text.toUtf8();
    {
        QFile current(filePath);
        if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes) {
            current.close();
            return !optionsFile || pppconfigurator::narrowOptionsFile(Q_FUNC_INFO, filePath);
        }
    }

    // Written beside the file and renamed over it, so that the file is always whole, old or new.
    std::unique_ptr<QFile> temporary = pppconfigurator::createTemporary(filePath, optionsFile);
    if (!temporary) {
        pppconfigurator::cantWrite(filePath);
        return false;
    }
    bool const written = temporary->write(bytes) == bytes.size();
    bool const flushed = temporary->flush();
    bool const synced = System::syncFile(*temporary);
    temporary->close();
    if (!written || !flushed || !synced) {
        temporary->remove();
        return false;
    }
    if (std::rename(QFile::encodeName(temporary->fileName()).constData(), QFile::encodeName(filePath).constData())
        != 0) {
        temporary->remove();
        pppconfigurator::cantWrite(filePath);
        return false;
    }
    return true;
}
