#pragma once

#include "guipackage/GuiPackageInterface.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVector>

// The customer interface of this machine family as a GUI package: its pages, pictures and fonts as resources
// and its native QML types, both registered as long as the package object lives.
class VeltaMiravelGuiPackage : public QObject, public GuiPackageInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.zt.veltamiravelguipackage" FILE "VeltaMiravelGuiPackage.json")
    Q_INTERFACES(GuiPackageInterface)

public:
    explicit VeltaMiravelGuiPackage(QObject *parent = nullptr);
    ~VeltaMiravelGuiPackage() override;

    QString name() const override;
    QString description() const override;
    QUrl mainUrl() const override;

private:
    void registerQmlTypes();
    // The registry must not keep types whose code goes with the library: the package list loads and unloads
    // every package.
    void unregisterQmlTypes();

    QVector<int> m_typeIds;
};
