// links: ZtTools1
// max_len: 512
// The launcher's environment file loader (EnvVarStore::load), on any file content, with the system's
// variables plus an integer and a text variable of its own registered.
// Checks: LD_ names and names or values holding a line break or NUL never reach the process environment;
// every other pair does; a variable only takes a value of its file line (or "0" from an exclusive group);
// saving the variables and loading that file gives them back unchanged. The process environment and the
// variables are restored after each input.

#include "FuzzSupport.h"

#include "envvar/EnvVar.h"
#include "envvar/EnvVarInt.h"
#include "envvar/EnvVarStore.h"
#include "envvar/EnvVarString.h"
#include "envvar/LauncherEnvironment.h"
#include "keyvaluefile.h"

#include <QMap>
#include <QStringList>
#include <QVector>

using namespace zttools::envvar;

namespace {

bool holdsLineBreakOrNul(QString const &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) || text.contains(QChar(0));
}

QVector<optional<QString>> envValues(QVector<EnvVar *> const &vars)
{
    QVector<optional<QString>> values;
    for (EnvVar *var : vars)
        values.append(var->stringValueOpt(EnvVar::ValueType::Env));
    return values;
}

void restore(QVector<EnvVar *> const &vars, QVector<optional<QString>> const &values)
{
    // Unset first, then set: switching a member of an exclusive group on switches the others off.
    for (int i = 0; i < vars.size(); ++i)
        vars[i]->setStringValueOpt(EnvVar::ValueType::Env, {});
    for (int i = 0; i < vars.size(); ++i) {
        if (values[i])
            vars[i]->setStringValueOpt(EnvVar::ValueType::Env, values[i]);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    static EnvVarInt number("FZ_INT", "fuzzed integer", Category::Test, Flags(), nullptr);
    static EnvVarString text("FZ_TEXT", "fuzzed text", Category::Test, Flags(), nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    static QString const path = fuzz::scratchDir() + QStringLiteral("/environment");
    static QString const savedPath = fuzz::scratchDir() + QStringLiteral("/environment.saved");
    EnvVarStore *const store = EnvVarStore::instance();
    QVector<EnvVar *> const vars = store->envVars();
    QVector<optional<QString>> const before = envValues(vars);

    fuzz::writeFile(path, QByteArray(reinterpret_cast<char const *>(data), int(size)));
    auto const pairs = zttools::keyvaluefile::load(path, true);
    FUZZ_CHECK(pairs.has_value(), "the file reads");
    // The process environment of every name the loads below may set.
    QStringList names = pairs->keys();
    for (EnvVar *var : vars)
        names.append(var->name());
    QMap<QByteArray, optional<QByteArray>> processBefore;
    for (QString const &name : qAsConst(names)) {
        QByteArray const key = name.toUtf8();
        processBefore.insert(key,
            qEnvironmentVariableIsSet(key.constData()) ? optional<QByteArray>(qgetenv(key.constData()))
                                                       : optional<QByteArray>());
    }

    FUZZ_CHECK(store->load(path), "an existing file loads");

    for (auto it = pairs->cbegin(); it != pairs->cend(); ++it) {
        QString const &name = it.key();
        QByteArray const key = name.toUtf8();
        if (name.isEmpty() || key.contains('\0'))
            continue;
        bool const refused = holdsLineBreakOrNul(name) || holdsLineBreakOrNul(it.value())
            || zttools::envvar::isRefusedProcessVariable(name);
        if (refused) {
            optional<QByteArray> const old = processBefore.value(key);
            FUZZ_CHECK(qEnvironmentVariableIsSet(key.constData()) == old.has_value(),
                "a refused pair leaves the process environment alone");
        } else {
            FUZZ_CHECK(qgetenv(key.constData()) == it.value().toUtf8(), "an accepted pair is in the environment");
        }
    }
    for (int i = 0; i < vars.size(); ++i) {
        optional<QString> const now = vars[i]->stringValueOpt(EnvVar::ValueType::Env);
        if (now == before[i])
            continue;
        FUZZ_CHECK(now.has_value(), "loading never unsets a variable");
        bool const fromFile = pairs->contains(vars[i]->name()) && pairs->value(vars[i]->name()) == *now;
        FUZZ_CHECK(fromFile || *now == QLatin1String("0"), "a variable takes only its own line's value");
    }

    QVector<optional<QString>> const loaded = envValues(vars);
    SaveResult const saved = store->save(savedPath);
    FUZZ_CHECK(saved.success, "loaded values save");
    restore(vars, before);
    FUZZ_CHECK(store->load(savedPath), "the saved file loads");
    FUZZ_CHECK(envValues(vars) == loaded, "saved values load back unchanged");

    restore(vars, before);
    FUZZ_CHECK(envValues(vars) == before, "variables restored");
    for (auto it = processBefore.cbegin(); it != processBefore.cend(); ++it) {
        if (it.key().isEmpty() || it.key().contains('\0'))
            continue;
        if (it.value())
            qputenv(it.key().constData(), *it.value());
        else
            qunsetenv(it.key().constData());
    }
    return 0;
}
