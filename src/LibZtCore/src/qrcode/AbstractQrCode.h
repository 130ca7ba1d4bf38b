/*
 * Defines the interface through which QML reads a code's text and validity and clears it.
 * Subclasses supply the values and must emit both change signals themselves.
 */
#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// A text shown as a QR code.
class ZTCORE_EXPORT AbstractQrCode : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString data READ data NOTIFY dataChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged)

public:
    using QObject::QObject;

    virtual QString data() const = 0;
    virtual bool isValid() const = 0;

public slots:
    virtual void reset() = 0;

signals:
    void dataChanged(QString const &data);
    void isValidChanged(bool valid);
};
