#pragma once

#include "ztgui_export.h"

#include <QLocale>
#include <QObject>
#include <QString>

// One language of the customer screens or the technician menu as QML shows it: name, flag image and the
// virtual keyboard's layout.
class ZTGUI_EXPORT GuiLanguage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QLocale::Language language READ language NOTIFY languageChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString sourceImg READ source NOTIFY sourceChanged)
    Q_PROPERTY(int value READ value NOTIFY languageChanged)
    Q_PROPERTY(QString keyboardLayout READ keyboardLayout NOTIFY keyboardLayoutChanged)

public:
    explicit GuiLanguage(QObject *parent = nullptr);

    QLocale::Language language() const { return m_language; }
    QString name() const { return m_name; }
    QString source() const { return m_source; }
    int value() const { return static_cast<int>(m_language); }
    QString keyboardLayout() const { return m_keyboardLayout; }

public slots:
    void setLanguage(QLocale::Language language);
    void setName(QString newname);
    void setSource(QString newname);
    void setKeyboardLanguage(QString newKeyboardLayout);

signals:
    void languageChanged(QLocale::Language language);
    void nameChanged(QString name);
    void sourceChanged(QString source);
    void keyboardLayoutChanged(QString keyboardLayout);

private:
    QLocale::Language m_language = static_cast<QLocale::Language>(0);
    QString m_name;
    QString m_source;
    QString m_keyboardLayout { QStringLiteral("QWERTY") };
};
