#include "screens/entry/pending/team_door.h"

#include <QVBoxLayout>

#include "l10n/pending_texts.h"
#include "screens/entry/pending/pending_kit.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "theme/metrics.h"

namespace quandrel {

namespace pt = pendingTexts;

TeamDoor::TeamDoor(const QString& teamName, std::function<void()> onOpen, QWidget* parent) : QWidget(parent) {
    const auto& t = AppTheme::current();
    auto* inner = new QWidget;
    auto* column = flushColumn(inner, space::sm);
    auto* title = plainLabel(tx(pt::teamIn) + teamName + QStringLiteral("»"), t.titleSmall);
    title->setObjectName(QStringLiteral("pending-team-name"));
    column->addLayout(iconTitleRow(QStringLiteral("groups"), 24, QColor::fromRgba(tone::yellow), title));
    column->addWidget(plainLabel(tx(pt::teamText), t.bodyMedium));
    auto* open = new KitButton(ButtonKind::filled, pt::openTeam);
    open->setObjectName(QStringLiteral("pending-open-team"));
    open->setIconName(QStringLiteral("arrow_forward"));
    open->setFixedHeight(44);
    connect(open, &QPushButton::clicked, this, [onOpen = std::move(onOpen)] {
        if (onOpen) onOpen();
    });
    column->addWidget(open, 0, Qt::AlignLeft);

    auto* panel = new KitPanel(inner, inset::panel, {}, QColor::fromRgba(tone::yellow));
    panel->setObjectName(QStringLiteral("pending-team-door"));
    auto* l = flushColumn(this);
    l->addWidget(panel);
}

}  // namespace quandrel
