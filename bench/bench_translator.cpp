// links: ZtCore1 ZtCore1TestCommon Qt5::Qml
#include "QtBenchmarkMain.h"

#include "TestCatalogues.h"
#include "TestCoreEnvironment.h"
#include "translation/Translator.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

// A language switch (Italian and German in turn, both catalogues loaded) with a QML scene of 1,000 texts
// bound as qsTr(...) + tr.bind, every binding evaluated again.
static void BM_LanguageSwitch(benchmark::State &state)
{
    CoreEnvironmentFixture fixture;
    Translator *translator = fixture.environment()->translator();
    translator->setSpecificTranslationsPrefix(QString());
    if (!installTestCatalogues(*fixture.environment())) {
        state.SkipWithError("catalogues not installed");
        return;
    }

    // Even numbers give "Tea" and odd ones "Coffee", so text1, which the check at the end reads,
    // holds the translation of "Coffee".
    QByteArray qml = "import QtQml 2.15\nQtObject {\n";
    for (int i = 0; i < 1000; ++i)
        qml += "    property string text" + QByteArray::number(i) + ": qsTr(\"" + (i % 2 ? "Coffee" : "Tea")
            + "\") + tr.bind\n";
    qml += "}\n";
    QQmlEngine engine;
    // The name tr must exist before create(), because the bindings are first evaluated while the
    // scene is built.
    engine.rootContext()->setContextProperty(QStringLiteral("tr"), translator);
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/Main.qml")));
    // Declared after the engine and the component, so the scene is destroyed before both.
    std::unique_ptr<QObject> scene(component.create());
    if (!scene) {
        state.SkipWithError("scene not created");
        return;
    }
    bool italian = false;
    for (auto _ : state) {
        // Flipped before use: the first pass sets Italian, the second German, and no pass asks for
        // the language the previous one set.
        italian = !italian;
        translator->setLanguage(italian ? QLocale::Italian : QLocale::German, false);
    }
    // The loop ends on German after an even number of passes, so Italian is set once more to give
    // the check a single expected text.
    translator->setLanguage(QLocale::Italian, false);
    if (scene->property("text1").toString() != QStringLiteral("Caffè"))
        state.SkipWithError("texts not translated");
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
