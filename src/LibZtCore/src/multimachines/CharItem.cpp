#include "multimachines/CharItem.h"

namespace MultiMachines {

CharItem::CharItem(QObject *parent)
    : AbstractListItem(parent)
{
}

CharItem::CharItem(QChar character, RemoteDisplay::LCDCommand command, QObject *parent)
    : AbstractListItem(parent)
    , m_character(character)
    , m_command(command)
{
}

QVariant CharItem::data(int role) const
{
    switch (role) {
    case CharacterRole:
        return QVariant::fromValue(QString(m_character));
    case CommandRole:
        return int(m_command);
    default:
        return QVariant();
    }
}

bool CharItem::setData(QVariant const &value, int role)
{
    switch (role) {
    case CharacterRole: {
        QString const text = value.toString();
        return setCharacter(text.isEmpty() ? QChar(QLatin1Char(' ')) : text.at(0));
    }
    case CommandRole:
        return setCommand(RemoteDisplay::LCDCommand(value.toInt()));
    default:
        return false;
    }
}

QHash<int, QByteArray> CharItem::roleNames() const
{
    return { { CharacterRole, QByteArrayLiteral("character") }, { CommandRole, QByteArrayLiteral("command") } };
}

bool CharItem::setCharacter(QChar character)
{
    if (character == m_character)
        return false;
    m_character = character;
    emit characterChanged(character);
    return true;
}

bool CharItem::setCommand(RemoteDisplay::LCDCommand command)
{
    if (command == m_command)
        return false;
    m_command = command;
    emit commandChanged(command);
    return true;
}

} // namespace MultiMachines
