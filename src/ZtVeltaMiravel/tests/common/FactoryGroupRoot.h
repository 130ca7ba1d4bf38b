#pragma once

#include "HardwareSettings.h"

#include <QString>

// The factory configuration group of a machine model made the last configuration of a program root, as the
// recovery screen leaves it after the first start: the factory copy of the model's group (a "*.factory" file of
// the root's factory folder whose group names that model and the machine's subtype; a group that names no subtype
// takes the machine's when it opens) restored into the configuration-groups folder as the
// stored group file (the factory copy's name without ".factory", a byte copy), and "init.ini" naming that file
// and the group's first configuration. That configuration gets the attached machines on: both positions typed
// as the desktop's simulated slaves, a planogram of snacks on each at coin prices, and the snack and food group
// among its categories. A root that has its "init.ini" already is left as it is. The path table is left on the
// root.
class FactoryGroupRoot
{
public:
    // The program's model, as its model settings name it, and the subtype of the staged machine's hydraulic circuit
    // (PastFirstStartMachine's standard circuit).
    QString modelName = QStringLiteral("newfenzo");
    HardwareSettings::MachineModelSubtype modelSubtype = HardwareSettings::SubtypeNewFenzoStd;

    // False, with the reason in error, when the root has no factory group of the model or a file is not written.
    bool stage(QString const &root, QString *error = nullptr);
    // The stored group file that stage restored, empty when it restored none.
    QString groupFile() const { return m_groupFile; }
    int configurationId() const { return m_configurationId; }

private:
    QString m_groupFile;
    int m_configurationId = -1;
};
