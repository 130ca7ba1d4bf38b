/*
 * Takes over the three texts at construction; nothing changes them later, which lets the
 * properties be constant.
 */
#include "guipackage/GuiPackageInfo.h"

#include <utility>

GuiPackageInfo::GuiPackageInfo(QObject *parent)
    : QObject(parent)
{
}

GuiPackageInfo::GuiPackageInfo(QString name, QString description, QString filename, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_description(std::move(description))
    , m_filename(std::move(filename))
{
}
