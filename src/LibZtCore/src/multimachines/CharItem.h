#pragma once

#include "datamodels/AbstractListItem.h"
#include "multimachines/RemoteDisplay.h"
#include "ztcore_export.h"

#include <QChar>
#include <QHash>
#include <QVariant>

namespace MultiMachines {

// One cell of a remote display: its character and the LCD command that last wrote it.
class ZTCORE_EXPORT CharItem : public AbstractListItem
{
    Q_OBJECT

public:
    enum Roles : int
    {
        CharacterRole = 0,
        CommandRole = 1
    };

    explicit CharItem(QObject *parent = nullptr);
    CharItem(QChar character, RemoteDisplay::LCDCommand command, QObject *parent = nullptr);

    QVariant data(int role) const override;
    bool setData(QVariant const &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    QChar character() const { return m_character; }
    bool setCharacter(QChar character);
    RemoteDisplay::LCDCommand command() const { return m_command; }
    bool setCommand(RemoteDisplay::LCDCommand command);

signals:
    void characterChanged(QChar character);
    void commandChanged(MultiMachines::RemoteDisplay::LCDCommand command);

private:
    QChar m_character = QLatin1Char(' ');
    // A cell never written holds the command of a cleared display.
    RemoteDisplay::LCDCommand m_command = RemoteDisplay::CmdClearDisplay;
};

} // namespace MultiMachines
