#pragma once

#include "ztcore_export.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QString>

// A user of the technician menu: who it is, its access code and its favourite menu actions. The access code
// keeps its stored form and is never logged.
class ZTCORE_EXPORT TechnicalUser : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int id READ id NOTIFY idChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    // The name in the current language (the stored names are the translation keys).
    Q_PROPERTY(QString translatedName READ translatedName NOTIFY nameChanged)
    Q_PROPERTY(bool visible READ isVisible CONSTANT)

public:
    enum UserID
    {
        Factory = 1,
        Technician = 2,
        Distributor = 3,
        Filler = 4,
        User = 5
    };
    Q_ENUM(UserID)

    TechnicalUser(int id, QString const &name, QString const &password, QObject *parent = nullptr)
        : QObject(parent)
        , m_id(id)
        , m_name(name)
        , m_password(password)
    {
    }

    explicit TechnicalUser(QObject *parent = nullptr)
        : QObject(parent)
        , m_id(-1)
    {
    }

    int id() const { return m_id; }
    QString name() const { return m_name; }
    QString translatedName() const { return QCoreApplication::translate("TechnicalUser", m_name.toUtf8().constData()); }
    QString password() const { return m_password; }
    void setId(int id)
    {
        if (id != m_id) {
            m_id = id;
            emit idChanged();
        }
    }
    void setName(QString const &name)
    {
        if (name != m_name) {
            m_name = name;
            emit nameChanged();
        }
    }
    void setPassword(QString const &password)
    {
        if (password != m_password) {
            m_password = password;
            emit passwordChanged();
        }
    }
    bool isVisible() const { return true; }
    QList<int> favoritesList() const { return m_favorites; }
    // Duplicates are kept.
    void appendFavoritesList(int action) { m_favorites.append(action); }

    // For the technician menu: appends the action (true) or removes all its occurrences (false).
    void toggleFavorite(int favoriteAction, bool isFavorite)
    {
        if (isFavorite)
            m_favorites.append(favoriteAction);
        else
            m_favorites.removeAll(favoriteAction);
    }
    void clearAllFavorites() { m_favorites.clear(); }
    // A user manages the users of its own rank and below.
    bool canManage(TechnicalUser const *other) const { return other && other->id() >= m_id; }

signals:
    void idChanged();
    void nameChanged();
    void passwordChanged();

private:
    int m_id;
    QString m_name;
    QString m_password;
    QList<int> m_favorites;
};
