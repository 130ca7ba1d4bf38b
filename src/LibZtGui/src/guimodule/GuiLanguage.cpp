#include "guimodule/GuiLanguage.h"

GuiLanguage::GuiLanguage(QObject *parent)
    : QObject(parent)
{
}

void GuiLanguage::setLanguage(QLocale::Language language)
{
    if (language == m_language)
        return;
    m_language = language;
    emit languageChanged(language);
}

void GuiLanguage::setName(QString newname)
{
    if (newname == m_name)
        return;
    m_name = newname;
    emit nameChanged(newname);
}

void GuiLanguage::setSource(QString newname)
{
    if (newname == m_source)
        return;
    m_source = newname;
    emit sourceChanged(newname);
}

void GuiLanguage::setKeyboardLanguage(QString newKeyboardLayout)
{
    if (newKeyboardLayout == m_keyboardLayout)
        return;
    m_keyboardLayout = newKeyboardLayout;
    emit keyboardLayoutChanged(newKeyboardLayout);
}
