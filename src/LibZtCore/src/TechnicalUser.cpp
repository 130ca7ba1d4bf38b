/*
 * Keeps one menu user's data and decides whom that user may manage and whether a typed code
 * matches. The setters signal real changes only, and both constructors connect to the translator
 * so that the displayed name follows the interface language. checkPassword leaves the comparison
 * itself to sameCode.
 */
#include "TechnicalUser.h"

#include "coreenvironment/CoreEnvironment.h"
#include "translation/Translator.h"

#include <QCoreApplication>

#include <algorithm>

TechnicalUser::TechnicalUser(QObject *parent)
    : QObject(parent)
{
    followLanguage();
}

TechnicalUser::TechnicalUser(int id, QString const &name, QString const &password, QObject *parent)
    : QObject(parent)
    , m_id(id)
    , m_name(name)
    , m_password(password)
{
    followLanguage();
}

void TechnicalUser::followLanguage()
{
    // Without a core environment the name is still translated at each read; only the notification
    // of a language switch is absent.
    if (gCoreEnv)
        connect(gCoreEnv->translator(), &Translator::languageChanged, this, &TechnicalUser::translatedNameChanged);
}

void TechnicalUser::setId(int id)
{
    if (id == m_id)
        return;
    m_id = id;
    emit idChanged(id);
}

void TechnicalUser::setName(QString const &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged(name);
    // The translated name is computed from m_name, so its bindings must re-read as well.
    emit translatedNameChanged();
}

QString TechnicalUser::translatedName() const
{
    return QCoreApplication::translate("TechnicalUser", m_name.toLocal8Bit().constData(), "$User:TechnicalUser");
}

void TechnicalUser::setPassword(QString const &password)
{
    if (password == m_password)
        return;
    m_password = password;
    emit passwordChanged(password);
}

bool TechnicalUser::canManage(TechnicalUser *user) const
{
    // For a Technician (2) the levels 2 to 5 pass the whole test, while 1 and 6 fail.
    auto const known = [](int id) { return id >= Factory && id <= User; };
    // An unset user (id -1) manages nobody and is managed by nobody.
    return user && known(m_id) && known(user->id()) && user->id() >= m_id;
}

bool TechnicalUser::checkPassword(QString const &typedCode) const
{
    // An empty entry is refused first, because it would equal an empty stored code.
    return !typedCode.isEmpty() && sameCode(typedCode, m_password);
}

bool TechnicalUser::sameCode(QString const &typed, QString const &stored)
{
    QByteArray const a = typed.toUtf8();
    QByteArray const b = stored.toUtf8();
    // Every byte is compared whatever the first difference.
    unsigned difference = unsigned(a.size() ^ b.size());
    int const length = std::max(a.size(), b.size());
    for (int i = 0; i < length; ++i) {
        // The shorter code is padded with zero bytes. The sizes mixed in above keep a two-byte
        // code from matching the same code plus a zero byte: 2 ^ 3 = 1.
        unsigned char const x = i < a.size() ? uchar(a.at(i)) : 0;
        unsigned char const y = i < b.size() ? uchar(b.at(i)) : 0;
        difference |= unsigned(x ^ y);
    }
    return difference == 0;
}

void TechnicalUser::toggleFavorite(int favoriteAction, bool isFavorite)
{
    if (isFavorite)
        m_favorites.append(favoriteAction);
    else
        m_favorites.removeAll(favoriteAction);
}
