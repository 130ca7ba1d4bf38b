// links: ZtCore1 ZtCore1TestCommon ZtTools1TestCommon
#include "LoadedGroupFixture.h"
#include "QtBenchmarkMain.h"

#include "Path.h"
#include "banner/BannerEntity.h"
#include "banner/BannerManager.h"
#include "banner/BannerModel.h"
#include "banner/BannerTextField.h"
#include "configuration/Configuration.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace benchbannertree {

int const Slides = 20;
int const TextsPerSlide = 10;
// Models, slides and texts of one tree.
int nodes(int slides) { return 3 * (1 + slides * (1 + TextsPerSlide)); }

// Three models of slides slides with TextsPerSlide texts each. A stored tree takes made-up ids and database
// picture addresses; a new one has no ids and the picture file on every slide.
void buildTree(core::banner::BannerManager &manager, bool stored, QUrl const &picture = QUrl(), int slides = Slides)
{
    using core::banner::BannerEntity;
    using core::banner::BannerManager;
    using core::banner::BannerModel;
    using core::banner::BannerTextField;
    int id = 1;
    QList<BannerModel *> models;
    for (BannerManager::Configuration conf : { BannerManager::CAPSULES, BannerManager::GRAINS, BannerManager::BIO }) {
        auto *model = new BannerModel(stored ? id++ : -1, conf, {}, &manager);
        for (int s = 0; s < slides; ++s) {
            BannerEntity *entity = nullptr;
            if (stored) {
                entity = new BannerEntity(id++, model);
                entity->setImage(QUrl(QStringLiteral("image://bannerentityimage/%1.0").arg(entity->dbId())));
            } else {
                entity = new BannerEntity(picture, model);
            }
            for (int t = 0; t < TextsPerSlide; ++t) {
                entity->addTextField(new BannerTextField(stored ? id++ : -1,
                    QStringLiteral("Slide %1 text %2").arg(s).arg(t), QColor(20 * t, 10 * s, 90), t % 2 == 0, 18 + t,
                    240, QPoint(12 * t, 8 * s), t % 3 == 0, QString(), entity));
            }
            model->append(entity);
        }
        models.append(model);
    }
    manager.loadData(models);
}

// A small slide picture inside the pictures folder of the fixture's environment.
QUrl writePicture()
{
    QString const file = Path::instance()->resFolderPath() + QStringLiteral("/images/bannerbench.png");
    QDir().mkpath(QFileInfo(file).absolutePath());
    QImage image(320, 120, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image.save(file, "PNG") ? QUrl::fromLocalFile(file) : QUrl();
}

} // namespace benchbannertree

using core::banner::BannerManager;

// Switching tracking on over a stored tree: a working copy and the connections of every node.
static void BM_BannerTrackingOn(benchmark::State &state)
{
    BannerManager manager;
    benchbannertree::buildTree(manager, true);
    for (auto _ : state) {
        manager.setModificationTracking(true);
        state.PauseTiming();
        manager.setModificationTracking(false);
        state.ResumeTiming();
    }
    state.counters["nodes"] = benchbannertree::nodes(benchbannertree::Slides);
}
BENCHMARK(BM_BannerTrackingOn)->Unit(benchmark::kMicrosecond);

// One text changed and set back in turn, so that every change flips modified up to the model.
static void BM_BannerTextChange(benchmark::State &state)
{
    BannerManager manager;
    benchbannertree::buildTree(manager, true);
    manager.setModificationTracking(true);
    core::banner::BannerModel *model = manager.models().last();
    core::banner::BannerTextField *field = model->getEntity(model->length() - 1)->textFields().last();
    QString const saved = field->text();
    QString const edited = saved + QStringLiteral(" edited");
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        field->setText(flip ? edited : saved);
    }
    if (manager.modified() != flip)
        state.SkipWithError("modified did not follow the edit");
    manager.setModificationTracking(false);
}
BENCHMARK(BM_BannerTextChange)->Unit(benchmark::kMicrosecond);

// A wholly new tree of range(1) slides per model saved into the group file, plain (range(0) 0) or enciphered
// (1): the manager's one transaction around the rows, the picture of every slide stored.
static void BM_BannerSaveNewTree(benchmark::State &state)
{
    bool const enciphered = state.range(0) != 0;
    int const slides = int(state.range(1));
    LoadedGroupFixture::Options options;
    options.enciphered = enciphered;
    LoadedGroupFixture fixture(options);
    Configuration *configuration = fixture.isReady() ? fixture.configuration() : nullptr;
    if (!configuration || !configuration->load()) {
        state.SkipWithError("no loadable fixture");
        return;
    }
    fixture.makeCurrent(configuration);
    QUrl const picture = benchbannertree::writePicture();
    if (picture.isEmpty()) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // One model per kind and configuration: the tree of the last round goes first.
        if (!fixture.execute({ QStringLiteral("DELETE FROM Banner_TextField"),
                QStringLiteral("DELETE FROM Banner_Entity"), QStringLiteral("DELETE FROM Banner_Model") })) {
            state.ResumeTiming();
            state.SkipWithError("cannot empty the banner tables");
            break;
        }
        auto manager = std::make_unique<BannerManager>();
        benchbannertree::buildTree(*manager, false, picture, slides);
        manager->setModificationTracking(true);
        state.ResumeTiming();
        bool const saved = manager->saveAll();
        state.PauseTiming();
        if (!saved || manager->modified()) {
            state.ResumeTiming();
            state.SkipWithError(saved ? "tree still modified after its save" : "save failed");
            break;
        }
        manager.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    fixture.makeCurrent(nullptr);
    state.counters["rows"] = benchbannertree::nodes(slides);
    state.SetLabel(enciphered ? "enciphered" : "plain");
}
BENCHMARK(BM_BannerSaveNewTree)
    ->Args({ 0, benchbannertree::Slides })
    ->Args({ 1, benchbannertree::Slides })
    ->Args({ 0, benchbannertree::Slides / 2 })
    ->Args({ 1, benchbannertree::Slides / 2 })
    ->Unit(benchmark::kMillisecond);

// Discarding, on each model, a removed slide, an added slide and a changed text on every slide.
static void BM_BannerDiscard(benchmark::State &state)
{
    BannerManager manager;
    benchbannertree::buildTree(manager, true);
    manager.setModificationTracking(true);
    QUrl const picture(QStringLiteral("file:///tmp/bannerbench-added.png"));
    for (auto _ : state) {
        state.PauseTiming();
        for (core::banner::BannerModel *model : manager.models()) {
            model->removeEntity(model->getEntity(0));
            for (core::banner::BannerEntity *entity : model->entities())
                entity->textFields().first()->setText(QStringLiteral("changed"));
            model->newEntity(picture);
        }
        state.ResumeTiming();
        manager.discardAll();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    if (manager.modified())
        state.SkipWithError("discard left changes");
    manager.setModificationTracking(false);
}
BENCHMARK(BM_BannerDiscard)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
