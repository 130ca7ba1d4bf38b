#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

class InputsCheck;

// One row of the machine's input list: the input's kind, its English name, where its value comes from and
// which bit of that value it shows.
class ZTCORE_EXPORT InputsReferenceTable : public QObject
{
    Q_OBJECT

public:
    using Getter = int (InputsCheck::*)() const;
    // A bit of 16 or more: the row shows the getter's whole value.
    static constexpr int WholeValue = 16;

    explicit InputsReferenceTable(QObject *parent = nullptr);
    InputsReferenceTable(int type, QString name, Getter getter, int bit, QObject *parent = nullptr);

    int type() const { return m_type; }
    QString const &name() const { return m_name; }
    Getter getter() const { return m_getter; }
    int bit() const { return m_bit; }

private:
    int m_type = 0;
    QString m_name;
    Getter m_getter = nullptr;
    int m_bit = WholeValue;
};
