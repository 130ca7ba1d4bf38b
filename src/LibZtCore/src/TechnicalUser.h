#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QString>

// A user of the technician menu: its level (the id), its name, its access code and its favourite menu
// actions. The code stays in C++: QML checks a typed code through checkPassword, and nothing logs it.
class ZTCORE_EXPORT TechnicalUser : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    // The name in the interface language (the stored name is the translation's source text).
    Q_PROPERTY(QString translatedName READ translatedName NOTIFY translatedNameChanged)
    Q_PROPERTY(bool visible READ isVisible CONSTANT)

public:
    // A lower level has more rights.
    enum UserID
    {
        Factory = 1,
        Technician = 2,
        Distributor = 3,
        Filler = 4,
        User = 5
    };
    Q_ENUM(UserID)

    explicit TechnicalUser(QObject *parent = nullptr);
    TechnicalUser(int id, QString const &name, QString const &password, QObject *parent = nullptr);

    int id() const { return m_id; }
    void setId(int id);
    QString name() const { return m_name; }
    void setName(QString const &name);
    QString translatedName() const;
    QString password() const { return m_password; }
    void setPassword(QString const &password);

    // Every user is listed.
    bool isVisible() const { return true; }

    // Duplicates are kept.
    QList<int> favoritesList() const { return m_favorites; }
    void appendFavoritesList(int action) { m_favorites.append(action); }
    void clearAllFavorites() { m_favorites.clear(); }

    // Whether this user may manage the other: both of a known level, the other's level this one's or below.
    Q_INVOKABLE bool canManage(TechnicalUser *user) const;
    // Whether a typed code is this user's.
    Q_INVOKABLE bool checkPassword(QString const &typedCode) const;

    // Compares two access codes in a time that does not tell how much of them matched.
    static bool sameCode(QString const &typed, QString const &stored);

public slots:
    // True appends the action, false removes each of its occurrences.
    void toggleFavorite(int favoriteAction, bool isFavorite);

signals:
    void idChanged(int id);
    void nameChanged(QString const &name);
    void translatedNameChanged();
    void passwordChanged(QString const &password);

private:
    void followLanguage();

    int m_id = -1;
    QString m_name;
    QString m_password;
    QList<int> m_favorites;
};
