#pragma once

#include "DatabaseImage.h"
#include "datamodels/AbstractListItem.h"
#include "ztcore_export.h"

#include <QString>
#include <QUrl>

// A tile of the customer page that filters products by one attribute: its picture, its position, and
// whether it is shown, usable and checked.
class ZTCORE_EXPORT ProductFilter : public AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString translatedName READ translatedName NOTIFY nameChanged)
    Q_PROPERTY(QUrl image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(int filterPosition READ filterPosition WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(bool isAvailable READ isAvailable WRITE setIsAvailable NOTIFY isAvailableChanged)
    Q_PROPERTY(bool checked READ checked WRITE setChecked NOTIFY checkedChanged)
    Q_PROPERTY(bool displayed READ displayed WRITE setDisplayed NOTIFY displayedChanged)

public:
    enum Roles
    {
        DbIdRole = 0,
        NameRole,
        TranslatedNameRole,
        ImageRole,
        PropertyRole,
        PositionRole,
        IsAvailableRole,
        CheckedRole,
        DisplayedRole
    };
    Q_ENUM(Roles)

    explicit ProductFilter(QObject *parent = nullptr);
    ProductFilter(QString const &name, QUrl const &image, QObject *parent = nullptr);

    QVariant data(int role) const override;
    bool setData(QVariant const &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    QString name() const { return m_name; }
    QString translatedName() const;
    QUrl image() const { return m_image.url(); }
    int filterPosition() const { return m_filterPosition; }
    bool isAvailable() const { return m_isAvailable; }
    bool checked() const { return m_checked; }
    bool displayed() const { return m_displayed; }
    QUrl imageFromDatabaseUrl() const;
    DatabaseImage *imageHandler() { return &m_image; }

    bool setName(QString const &name);
    bool setImage(QUrl const &url);
    // The attribute's bit number; stored without a signal.
    void setProperty(int property) { m_property = property; }
    using QObject::setProperty;
    Q_INVOKABLE int property() const { return m_property; }
    using QObject::property;
    void emitTranslatedNameChanged();

public slots:
    bool setIsAvailable(bool available);
    bool setDisplayed(bool displayed);
    bool setChecked(bool checked);
    bool setPosition(int position);

signals:
    void nameChanged(QString name);
    void imageChanged(QUrl url);
    void isAvailableChanged(bool available);
    void displayedChanged(bool displayed);
    void checkedChanged(bool checked);
    void positionChanged(int position);

private:
    // Stores a differing value, announces it and its role, and marks the filter modified.
    template <typename T, typename Signal> bool assign(T &member, T const &value, Signal signal, Roles role);

    QString m_name = QStringLiteral("No name");
    DatabaseImage m_image;
    int m_property = -1;
    int m_filterPosition = -1;
    bool m_isAvailable = true;
    bool m_displayed = true;
    bool m_checked = false;
};
