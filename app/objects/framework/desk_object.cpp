#include "objects/framework/desk_object.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/chat/inline/inline_sections.h"
#include "shell/core/object_panels.h"
#include "theme/app_theme.h"
#include "theme/desk_object_style.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

QLabel* objectText(const QString& text, qreal size, int weight, QRgb color, QWidget* parent) {
    QLabel* label = plainLabel(text, AppTheme::textFont(size, weight), QColor::fromRgba(color), parent);
    label->setWordWrap(true);
    return label;
}

KitButton* actionButton(const ObjAct& act, ButtonKind kind, QWidget* parent) {
    auto* b = new KitButton(kind, act.label, parent);
    if (!act.key.isEmpty()) b->setObjectName(act.key);
    if (!act.icon.isEmpty()) b->setIconName(act.icon);
    if (act.danger) b->setAccent(QColor::fromRgba(tone::red));
    if (!act.hint.isEmpty()) b->setToolTip(act.hint);
    b->setEnabled(act.enabled());
    if (act.run) QObject::connect(b, &QPushButton::clicked, b, [run = act.run] { run(); });
    return b;
}

}  // namespace

DeskObjectView::DeskObjectView(DeskObject object, QWidget* parent) : QWidget(parent), _object(std::move(object)) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void DeskObjectView::setObject(DeskObject object) {
    _object = std::move(object);
    rebuild();
}

void DeskObjectView::rebuild() {
    const DeskObjectStyle& s = style::deskObject;
    delete _body;
    _body = new QWidget(this);
    setObjectName(QStringLiteral("object-") + _object.kind);
    auto* box = new QVBoxLayout(_body);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(s.spacing);
    if (!_object.title.isEmpty()) box->addWidget(objectText(_object.title, s.titleSize, 600, s.title, _body));
    if (!_object.figures.isEmpty()) {
        auto* grid = new QGridLayout();
        grid->setHorizontalSpacing(s.figureSpacing);
        int column = 0;
        for (const auto& [label, value] : _object.figures) {
            grid->addWidget(objectText(label, s.figureLabelSize, 400, s.label, _body), 0, column);
            grid->addWidget(objectText(value, s.figureValueSize, 600, s.value, _body), 1, column);
            ++column;
        }
        box->addLayout(grid);
    }
    for (const auto& section : _object.sections) {
        if (QWidget* w = section ? section() : nullptr) box->addWidget(w);
    }
    if (_object.primary || !_object.more.isEmpty()) {
        auto* actions = new QHBoxLayout();
        if (_object.primary) actions->addWidget(actionButton(*_object.primary, ButtonKind::filled, _body));
        for (const ObjAct& a : _object.more) actions->addWidget(actionButton(a, ButtonKind::outlined, _body));
        actions->addStretch(1);
        box->addLayout(actions);
    }
    _body->setEnabled(!_object.busy);
    layout()->addWidget(_body);
}

QWidget* objNoteView(const ObjNote& note, QWidget* parent) {
    const DeskObjectStyle& s = style::deskObject;
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(s.spacing);
    if (!note.icon.isEmpty()) {
        row->addWidget(new IconView(note.icon, s.noteIconSize, QColor::fromRgba(note.color), w), 0, Qt::AlignTop);
    }
    row->addWidget(objectText(note.text, s.noteSize, 400, note.color, w), 1);
    return w;
}

PendingSectionObject::PendingSectionObject(QString sectionId, QString title, QWidget* parent)
    : QWidget(parent), _sectionId(std::move(sectionId)), _panel(pendingSectionPanel(title)) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(_panel);
}

QUANDREL_OBJECT_PANEL(sectionPending, "section-pending", [](const ObjectPanelAsk& ask) -> QWidget* {
    return new PendingSectionObject(ask.args.value(QStringLiteral("section")).toString(),
                                    ask.args.value(QStringLiteral("title")).toString());
});

}  // namespace quandrel
