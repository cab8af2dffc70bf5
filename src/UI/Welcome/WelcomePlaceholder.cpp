#include "UI/Welcome/WelcomePlaceholder.h"

#include "Model/Localization.h"
#include "Session/ScanModel.h"
#include "UI/Style/GhostButton.h"
#include "UI/Style/TextLine.h"

#include <QFile>
#include <QVBoxLayout>

WelcomePlaceholder::WelcomePlaceholder(ScanModel& model, std::function<void()> onPick, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , title_(new TextLine(24, QFont::DemiBold, TextLine::Tone::text, this))
    , prompt_(new TextLine(13, QFont::Normal, TextLine::Tone::dim, this))
    , pick_(new GhostButton({}, QStringLiteral("folder.badge.plus"), this))
    , recentColumn_(new QVBoxLayout)
{
    auto* column = new QVBoxLayout(this);
    column->setSpacing(10);
    column->addStretch(1);
    for (TextLine* line : {title_, prompt_}) {
        line->setAlignment(Qt::AlignCenter);
        column->addWidget(line);
    }
    column->addSpacing(14);
    column->addWidget(pick_, 0, Qt::AlignHCenter);
    column->addSpacing(14);
    recentColumn_->setSpacing(6);
    column->addLayout(recentColumn_);
    column->addStretch(1);
    connect(pick_, &GhostButton::clicked, this, [onPick = std::move(onPick)] { onPick(); });

    connect(&model, &ScanModel::recentsChanged, this, &WelcomePlaceholder::refresh);
    connect(&Localizer::shared(), &Localizer::languageChanged, this, &WelcomePlaceholder::refresh);
    refresh();
}

void WelcomePlaceholder::refresh()
{
    title_->setText(translated(QStringLiteral("Où passe votre espace disque ?")));
    prompt_->setText(translated(QStringLiteral("Choisissez un point de départ.")));
    pick_->setText(translated(QStringLiteral("Choisir un autre dossier…")));

    // A button's own click can bring this about: it goes once its click is over.
    for (GhostButton* button : recents_) {
        recentColumn_->removeWidget(button);
        button->hide();
        button->deleteLater();
    }
    recents_.clear();
    for (const RecentFolder& recent : model_.recents()) {
        auto* button = new GhostButton(recent.name, QStringLiteral("clock.arrow.circlepath"), this);
        button->setToolTip(recent.path);
        connect(button, &GhostButton::clicked, this,
                [this, path = QFile::encodeName(recent.path).toStdString()] { model_.start(path); });
        recentColumn_->addWidget(button, 0, Qt::AlignHCenter);
        recents_.push_back(button);
    }
}
