#include "UI/Bars/TopBarPlaceholder.h"

#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Session/ScanModel.h"
#include "UI/Style/GhostButton.h"
#include "UI/Bars/PresentationButton.h"
#include "UI/Style/TextLine.h"

#include <QHBoxLayout>

TopBarPlaceholder::TopBarPlaceholder(ScanModel& model, std::function<void()> onPick, QWidget* parent)
    : BarSurface(Edge::bottom, parent)
    , model_(model)
    , home_(new GhostButton({}, QStringLiteral("circle.hexagongrid.fill"), this))
    , crumbRow_(new QHBoxLayout)
    , status_(new TextLine(11.5, QFont::Normal, TextLine::Tone::dim, this))
    , stop_(new GhostButton({}, {}, this))
    , rescan_(new GhostButton({}, QStringLiteral("arrow.clockwise"), this))
    , search_(new GhostButton({}, QStringLiteral("magnifyingglass"), this))
    , presentation_(new PresentationButton(this))
    , pick_(new GhostButton({}, QStringLiteral("folder"), this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    row->addWidget(home_);
    crumbRow_->setSpacing(3);
    row->addLayout(crumbRow_);
    row->addStretch(1);
    row->addWidget(status_);
    row->addWidget(stop_);
    row->addWidget(rescan_);
    row->addWidget(search_);
    row->addWidget(presentation_);
    row->addWidget(pick_);

    connect(home_, &GhostButton::clicked, &model, &ScanModel::goHome);
    connect(stop_, &GhostButton::clicked, &model, &ScanModel::cancel);
    connect(rescan_, &GhostButton::clicked, &model, &ScanModel::rescan);
    connect(search_, &GhostButton::clicked, this, [this] { model_.setSearchOpen(!model_.isSearchOpen()); });
    connect(pick_, &GhostButton::clicked, this, [onPick = std::move(onPick)] { onPick(); });

    for (auto signal : {&ScanModel::phaseChanged, &ScanModel::statsChanged, &ScanModel::lastScanDurationChanged})
        connect(&model, signal, this, &TopBarPlaceholder::refresh);
    connect(&model, &ScanModel::crumbsChanged, this, &TopBarPlaceholder::rebuildCrumbs);
    connect(&Localizer::shared(), &Localizer::languageChanged, this, &TopBarPlaceholder::refresh);
    rebuildCrumbs();
    refresh();
}

void TopBarPlaceholder::rebuildCrumbs()
{
    // A crumb's own click can bring this about: it goes once its click is over.
    for (GhostButton* button : crumbs_) {
        crumbRow_->removeWidget(button);
        button->hide();
        button->deleteLater();
    }
    crumbs_.clear();
    const auto& crumbs = model_.crumbs();
    for (size_t i = 0; i < crumbs.size(); ++i) {
        auto* button
            = new GhostButton(crumbs[i].name, i == 0 ? QString() : QStringLiteral("chevron.compact.right"), this);
        connect(button, &GhostButton::clicked, this, [this, i] { model_.goTo(int64_t(i)); });
        crumbRow_->addWidget(button);
        crumbs_.push_back(button);
    }
}

void TopBarPlaceholder::refresh()
{
    const ScanModel::Phase phase = model_.phase();
    const bool ready = phase == ScanModel::Phase::ready;
    home_->setText(translated(QStringLiteral("Korvex")));
    home_->setEnabled(ready);
    home_->setToolTip(ready ? translated(QStringLiteral("Revenir à l'écran de départ")) : QString());

    if (phase == ScanModel::Phase::scanning)
        status_->setText(fillPlaceholders(translated(QStringLiteral("%@ fichiers · %@")),
                                          {Fmt::count(model_.stats().files), Fmt::bytes(model_.stats().bytes)}));
    else
        status_->setText(ready ? model_.lastScanSummary() : QString());
    stop_->setText(translated(QStringLiteral("Arrêter")));
    stop_->setVisible(phase == ScanModel::Phase::scanning);
    rescan_->setText(translated(QStringLiteral("Réanalyser")));
    rescan_->setVisible(ready);
    search_->setToolTip(translated(QStringLiteral("Chercher un fichier ou un dossier (⌘F)")));
    search_->setVisible(ready);
    presentation_->setVisible(ready);
    pick_->setText(translated(QStringLiteral("Choisir un dossier")));
    pick_->setProminent(phase == ScanModel::Phase::idle);
    for (GhostButton* button : {home_, stop_, rescan_, pick_})
        button->updateGeometry();
}
