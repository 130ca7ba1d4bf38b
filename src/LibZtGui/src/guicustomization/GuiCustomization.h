#pragma once

#include "ztgui_export.h"

#include <QObject>

class Configuration;

// The customer interface's theme.
class ZTGUI_EXPORT GuiCustomization : public QObject
{
    Q_OBJECT

public:
    explicit GuiCustomization(QObject *parent = nullptr);

    unsigned long long encryptionKey() const { return m_encryptionKey; }

public slots:
    // Key of the customisation files.
    void setEncryptionKey(unsigned long long key);
    void onConfigurationChanged(Configuration const *configuration);
    void reload(bool force, bool restart);

signals:
    void webuiRestartRequired();

private:
    unsigned long long m_encryptionKey = 0;
};
