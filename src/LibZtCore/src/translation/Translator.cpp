#include "translation/Translator.h"

#include <QCoreApplication>

Translator::Translator(QObject *parent)
    : QObject(parent)
{
}

Translator::~Translator()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
}

void Translator::install()
{
    if (m_installed || !QCoreApplication::instance())
        return;
    // An empty catalogue is installed too, though the call then answers false.
    QCoreApplication::installTranslator(&m_translator);
    m_installed = true;
}
