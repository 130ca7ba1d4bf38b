#pragma once

#include "multimachines/RemoteDisplay.h"
#include "multimachines/commands/MultiMachineCommand.h"
#include "ztcore_export.h"

#include <QString>
#include <QVector>

// Records of the remote display: the key the master presses on a slave and the rows a slave writes.

namespace MultiMachines {
namespace Commands {

// Id 12.
class ZTCORE_EXPORT SendKey : public MultiMachineCommand
{
public:
    SendKey();

    RemoteDisplay::KeyCode keyCode() const { return m_keyCode; }
    void setKeyCode(RemoteDisplay::KeyCode keyCode) { m_keyCode = keyCode; }
    QString keyCodeToString() const;

private:
    RemoteDisplay::KeyCode m_keyCode = RemoteDisplay::InvalidKey;
};

// One row written on a slave's display.
struct ZTCORE_EXPORT RowDescription
{
    quint8 row = 255;
    // At most 22 characters travel in a frame.
    QString text;
    // A RemoteDisplay::LCDCommand.
    int lcdCommand = 0;
    // Travels with the row; the display does not use it.
    int parameter = 0;
    // The programming form writes length characters from column onward.
    quint8 column = 0;
    quint8 length = 22;
};

// The rows of a display write, at most s_maxRowCount of them.
class ZTCORE_EXPORT GrafRemoteBase : public MultiMachineCommand
{
public:
    static const quint8 s_maxRowCount;

    explicit GrafRemoteBase(int command);

    int rowCount() const { return m_rows.size(); }
    QVector<RowDescription> rows() const { return m_rows; }
    // False, with a soft assertion, when the list is full or the index is outside 0 to rowCount().
    [[nodiscard]] bool insertRow(const RowDescription &row, int index);
    bool appendRow(const RowDescription &row) { return insertRow(row, rowCount()); }

private:
    QVector<RowDescription> m_rows;
};

// Id 31: whole rows.
class ZTCORE_EXPORT WriteGrafRemote : public GrafRemoteBase
{
public:
    WriteGrafRemote();
};

// Id 32: parts of rows, from column for length characters.
class ZTCORE_EXPORT WritePrgGrafRemote : public GrafRemoteBase
{
public:
    WritePrgGrafRemote();
};

} // namespace Commands
} // namespace MultiMachines
