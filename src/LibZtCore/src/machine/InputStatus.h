#pragma once

#include "ztcore_export.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>

class InputsCheck;

// One cell of the technician menu's input page: the name of an input, its reading rendered as text with its
// unit and an indicator image, and whether the cell is highlighted when the value or the image changes.
class ZTCORE_EXPORT InputStatus : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value NOTIFY valueChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(bool showImage READ showImage NOTIFY showImageChanged)
    Q_PROPERTY(bool animationOnValueChange READ animationOnValueChange NOTIFY animationOnValueChangeChanged)
    Q_PROPERTY(
        bool animationOnImageSourceChange READ animationOnImageSourceChange NOTIFY animationOnImageSourceChangeChanged)
    Q_PROPERTY(QUrl imageSource READ imageSource NOTIFY imageSourceChanged)

public:
    enum AnimationMode
    {
        NoAnimation = 0,
        AnimationOnValueChange = 1,
        AnimationOnImageSourceChange = 2
    };
    Q_ENUM(AnimationMode)

    enum InputStatusStates
    {
        StatusFull = 0,
        StatusEmpty = 1,
        StatusOpened = 2,
        StatusClosed = 3,
        StatusFalse = 4,
        StatusTrue = 5
    };
    Q_ENUM(InputStatusStates)

    static QMap<InputStatusStates, QString> const inputStatusStatesMap;
    static QMap<InputStatusStates, QString> initInputStatusStatesMap();

    // Shows nothing useful: no monitor to read from.
    explicit InputStatus(QObject *parent = nullptr);
    // The cell of row index of the monitor's input list.
    InputStatus(InputsCheck *ownerCheck, int type, int bit, int index, QObject *parent = nullptr);

    // Renders the current reading; also sets the image.
    QVariant value();
    QString name() const { return m_name; }
    bool showImage() const { return m_showImage; }
    bool animationOnValueChange() const { return m_animationMode == AnimationOnValueChange; }
    bool animationOnImageSourceChange() const { return m_animationMode == AnimationOnImageSourceChange; }
    QUrl imageSource() const { return m_imageSource; }

    // Whether the page should translate the value: true for a text.
    Q_INVOKABLE bool isTranslatable(QVariant const &value) const;

    // Announces the value when it differs from the one announced last.
    void checkIfValueChanged();
    void setImageSource(QUrl const &source);
    void setShowImage(bool show);
    QVariant updateValueAndImageForGenericBoolInput(bool state, QString const &trueText, QString const &trueImage,
        QString const &falseText, QString const &falseImage);

public slots:
    void updateTranslation();

signals:
    void valueChanged();
    void nameChanged();
    void showImageChanged();
    void animationOnValueChangeChanged();
    void animationOnImageSourceChangeChanged();
    void imageSourceChanged(QUrl newsource);

private:
    void initInputProperties();
    QString rowName() const;
    QVariant renderGeneric(int type, int value);

    int m_type = 0;
    int m_bit = 0;
    int m_index = 0;
    // Cleared when the monitor goes, so a cell QML still holds renders nothing.
    QPointer<InputsCheck> m_ownerCheck;
    QString m_name;
    QVariant m_value { 0 };
    bool m_showImage = false;
    AnimationMode m_animationMode = AnimationOnValueChange;
    QUrl m_imageSource;
};
