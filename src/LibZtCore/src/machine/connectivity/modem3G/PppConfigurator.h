#pragma once

#include "machine/connectivity/modem3G/Modem3GNamespace.h"
#include "ztcore_export.h"

#include <QObject>
#include <QString>

// The pppd peer options file and the chat script of the modem's data link: their texts, the comparison with
// the files on disk and the rewriting of a file whose text differs. Only static functions.
class ZTCORE_EXPORT PppConfigurator : public QObject
{
    Q_OBJECT

public:
    // The board's names of the two files; on other builds they lie below the system root.
    static QString const PppdConfigFile;
    static QString const ChatScriptFile;

    // Empty when the user name or the password would break the file's quoting.
    static QString getPppdConfig(QString device, QString user, QString password);
    // Empty when the APN would break the script's quoting; a type outside 0 to 6 ends the process.
    static QString getChatScript(modem3Gnamespace::Modems modemType, QString apn);

    static bool isPppdConfigEqualToLast(QString const &text);
    static bool isChatScriptEqualToLast(QString const &text);

    [[nodiscard]] static bool updatePppd(QString const &text);
    [[nodiscard]] static bool updateChat(QString const &text);
    // Replaces the file by the text unless it holds it already; false for an empty text or when not every
    // byte reached the file, which then keeps its old content.
    [[nodiscard]] static bool updateFile(QString const &filePath, QString const &text);

private:
    PppConfigurator() = delete;
};
