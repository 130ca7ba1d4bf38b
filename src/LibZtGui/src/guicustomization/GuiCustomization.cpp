#include "guicustomization/GuiCustomization.h"

GuiCustomization::GuiCustomization(QObject *parent)
    : QObject(parent)
{
}

void GuiCustomization::setEncryptionKey(unsigned long long key) { m_encryptionKey = key; }

void GuiCustomization::onConfigurationChanged(Configuration const *) { }

void GuiCustomization::reload(bool, bool) { }
