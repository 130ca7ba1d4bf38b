#pragma once

#include "envvar/EnvVarTypes.h"
#include "optional.h"
#include "zttools_export.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

namespace zttools::envvar {

// A named, typed run-time switch. Its value comes from the build definition or from the environment
// (the process environment at construction, a loaded environment file, or a set call); the environment
// wins. Every variable registers itself in the process-wide store when it is constructed.
class ZTTOOLS_EXPORT EnvVar : public QObject
{
    Q_OBJECT

public:
    enum class ValueType : int
    {
        Define = 0,
        Env = 1
    };

    ~EnvVar() override;

    QString const &name() const { return m_name; }
    QString const &description() const { return m_description; }
    Category category() const { return m_category; }
    Flags flags() const;

    // Raises changed() also when the bit already had that state.
    void setFlag(Flag flag, bool on);

    optional<QString> stringValueOpt(ValueType valueType) const;
    // The environment value, else the build value, else empty.
    optional<QString> stringValueOpt() const;

    // Stores or (when empty) removes the value of one origin, then raises changed(). A value the type
    // refuses, or one holding a carriage return, line feed or NUL, throws std::invalid_argument and
    // changes nothing.
    void setStringValueOpt(ValueType valueType, optional<QString> const &value);

    // Takes the build value from buildText (none when null or equal to the name) and the environment
    // value from the process environment; a refused process-environment value is not taken.
    void update(char const *buildText);

    // "<name padded to nameWidth> <origin label> <value>", for listings.
    QString toString(int nameWidth) const;

    virtual Type type() const = 0;
    virtual bool isStringValueValid(QString const &text) const = 0;

    // True when the text holds a carriage return, line feed or NUL character.
    static bool holdsLineBreakOrNul(QString const &text);

signals:
    void changed();

protected:
    // The type is handed on so that the store can name it when refusing a duplicate name.
    EnvVar(char const *name, char const *description, Category category, Flags flags, Type type);

private:
    friend class EnvVarStore;

    void storeValue(ValueType valueType, optional<QString> const &value);

    QString m_name;
    QString m_description;
    Category m_category;
    Flags m_flags;
    // type() is not callable while the base is being constructed; the store reads this instead.
    Type m_declaredType;
    QMap<ValueType, QString> m_values;
    // Values are changed on the main thread and read from any thread.
    mutable QMutex m_mutex;
};

} // namespace zttools::envvar
