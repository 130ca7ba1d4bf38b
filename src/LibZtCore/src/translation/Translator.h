#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>
#include <QTranslator>

// The application's translator of interface texts, installed into the application once.
class ZTCORE_EXPORT Translator : public QObject
{
    Q_OBJECT

public:
    explicit Translator(QObject *parent = nullptr);
    ~Translator() override;

    void install();
    bool isInstalled() const { return m_installed; }

    // The model's prefix of its own translation catalogues.
    QString specificTranslationsPrefix() const { return m_specificTranslationsPrefix; }
    void setSpecificTranslationsPrefix(QString const &prefix) { m_specificTranslationsPrefix = prefix; }

private:
    QTranslator m_translator;
    bool m_installed = false;
    QString m_specificTranslationsPrefix;
};
