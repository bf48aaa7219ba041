#include "screens/settings/settings_pieces.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "screens/entry/entry_column.h"
#include "platform/tied_to.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/clicks.h"
#include "theme/hover_glow.h"
#include "theme/icons.h"
#include "theme/metrics.h"
#include "theme/object_style.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "platform/look_change.h"

namespace quandrel {

SettingsBlock::SettingsBlock(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context), _column(new QVBoxLayout(this)) {
    redrawOnLookChange(this, [this] { refresh(); });
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(space::sm);
}

void SettingsBlock::changed() {
    refresh();
    Q_EMIT stateChanged();
}

QCoro::Task<bool> SettingsBlock::wentThrough(QCoro::Task<> call) {
    co_return !(co_await failureOf(this, std::move(call))).error;
}

KitButton* SettingsBlock::actionButton(ButtonKind kind, Text text, const char* name, std::function<void()> run) {
    auto* b = new KitButton(kind, text);
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &QPushButton::clicked, this, std::move(run));
    return b;
}

void SettingsBlock::addActionRow(std::initializer_list<KitButton*> buttons) {
    auto* row = flushRow(nullptr, space::s);
    for (KitButton* b : buttons) row->addWidget(b);
    row->addStretch(1);
    _column->addLayout(row);
}

std::shared_ptr<ApiClient> SettingsBlock::api() const { return _ctx.get<ApiClientHolder>().get(); }

QLabel* SettingsBlock::heading(Text text) {
    auto* label = new ToneLabel(ToneLabel::Tone::muted, text);
    label->setPointSize(textSize::body, QFont::DemiBold);
    return label;
}

QLabel* SettingsBlock::note(Text text) {
    auto* label = new ToneLabel(ToneLabel::Tone::muted, text);
    label->setPointSize(textSize::note, QFont::Normal);
    return label;
}

QLabel* SettingsBlock::errorLine(const char* name) {
    QLabel* line = plainLabel(QString(), AppTheme::textFont(textSize::note), AppTheme::current().shown(objtone::softRed));
    line->setObjectName(QString::fromLatin1(name));
    line->hide();
    return line;
}

void SettingsBlock::showError(QLabel* line, const std::optional<QString>& text) {
    line->setText(text.value_or(QString()));
    inkLabel(line, AppTheme::current().shown(objtone::softRed));
    line->setVisible(text.has_value() && !text->isEmpty());
}

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
    auto* row = flushRow(this, space::s);
    _icon = new QLabel;
    _icon->setFont(iconFont(20));
    _icon->setFixedSize(22, 22);
    _icon->setAlignment(Qt::AlignCenter);
    _text = new PlainLabel;
    _text->setTextFormat(Qt::PlainText);
    _text->setWordWrap(true);
    _text->setFont(AppTheme::textFont(textSize::body));
    row->addWidget(_icon, 0, Qt::AlignTop);
    row->addWidget(_text, 1);
}

void StatusLine::show(const QString& icon, QRgb iconTone, bool iconMuted, const QString& text) {
    const auto& t = AppTheme::current();
    _icon->setText(iconGlyph(icon));
    inkLabel(_icon, iconMuted ? t.mutedText : t.shown(iconTone));
    inkLabel(_text, t.text);
    _text->setText(text);
}

namespace {
constexpr qreal kLinkTileRadius = 12;
}  // namespace

SettingsLinkTile::SettingsLinkTile(const QString& icon, Text title, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _title(title), _onTap(std::move(onTap)) {
    redrawOnLookChange(this, [this] { redraw(); });
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    const auto& t = AppTheme::current();
    auto* row = rowLayout(this, QMargins(space::l, space::m, space::l, space::m), space::m);
    row->addWidget(new IconView(icon, 22, t.shown(objtone::accent)), 0, Qt::AlignVCenter);
    auto* column = flushColumn(nullptr, space::hair);
    _titleLabel = plainLabel(QString(), t.titleSmall);
    column->addWidget(_titleLabel);
    _subtitle = plainLabel(QString(), t.bodySmall);
    _subtitle->setObjectName(QStringLiteral("tile-subtitle"));
    _subtitle->setWordWrap(true);
    column->addWidget(_subtitle);
    row->addLayout(column, 1);
    row->addWidget(new IconView(QStringLiteral("chevron_right"), 20), 0, Qt::AlignVCenter);
    new HoverGlow(this, 0, kLinkTileRadius);
    redraw();
}

void SettingsLinkTile::setSubtitle(Text subtitle) {
    _subtitleText = subtitle;
    redraw();
}

QString SettingsLinkTile::subtitle() const { return _subtitle->text(); }

void SettingsLinkTile::redraw() {
    const auto& t = AppTheme::current();
    _titleLabel->setText(tx(_title));
    inkLabel(_titleLabel, t.text);
    _subtitle->setText(tx(_subtitleText));
    inkLabel(_subtitle, t.mutedText);
}

void SettingsLinkTile::paintEvent(QPaintEvent*) { paintLinkTileFace(*this, kLinkTileRadius); }

void SettingsLinkTile::mouseReleaseEvent(QMouseEvent* event) {
    if (isLeftClickInside(*this, *event) && _onTap) _onTap();
}

void SettingsLinkTile::keyPressEvent(QKeyEvent* event) {
    const bool press = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (press && _onTap) _onTap();
    else QWidget::keyPressEvent(event);
}

}  // namespace quandrel
