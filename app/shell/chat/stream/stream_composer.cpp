/*
 * Builds and paints the input area of the stream look: the bar around the text field, the chips
 * and the question tiles. The content comes from a ChatParts value whose callbacks are copied into
 * the click handlers, so a button keeps calling the ones it was made with until it is replaced.
 * StreamComposer keeps its field and remakes the buttons around it on every sync, while
 * streamSuggestions and StreamTiles make new widgets from the lists they get. The text sets the
 * bar's corner radius and the focus flag its glow; sync moves both together and paintEvent draws
 * whatever values they have reached.
 */
#include "shell/chat/stream/stream_composer.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "l10n/stream_texts.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/chat/stream/stream_paint.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/smooth_painter.h"
#include "theme/stream_style.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/paced_loops.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

const StreamComposerStyle& composerLook = style::streamComposer;
const StreamChipStyle& chipLook = style::streamChip;
const StreamTileStyle& tileLook = style::streamTile;

// The bar's shadows reach this far past its edge; the widget keeps room for them.
constexpr int kComposerShadowRoom = 12;
// How long the left button must stay down on a chip before the chip is forgotten instead of
// tapped.
constexpr int kChipHoldMs = 500;

// A tile: the icon and two lines of text on a soft white panel; a tap asks.
class StreamTile final : public QAbstractButton {
public:
    StreamTile(const QString& text, const QString& icon, ChatScale scale, std::function<void()> onTap, QWidget* parent)
        : QAbstractButton(parent) {
        setObjectName(QStringLiteral("stream-tile"));
        setCursor(Qt::PointingHandCursor);
        setProperty("tileIcon", icon);
        setText(text);
        auto* row = rowLayout(this, QMargins(tileLook.padLeft, tileLook.padV, tileLook.padRight, tileLook.padV),
                              tileLook.iconGap);
        auto* mark = new IconView(icon, tileLook.icon, QColor::fromRgba(tone::cyan), this);
        row->addWidget(mark, 0, Qt::AlignVCenter);
        auto* words = new ClampedText(text, AppTheme::textFont(scale.pick(tileLook.text), 700),
                                      [] { return QColor::fromRgba(tone::lightText); }, 2, this);
        words->setLineHeight(tileLook.lineHeight);
        // Mouse events over the words go to the tile beneath, so hover, press and release are
        // handled by the button.
        words->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(words, 1, Qt::AlignVCenter);
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
            if (onTap) onTap();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(Qt::white, tileLook.fill + (underMouse() ? 0.03 : 0)));
        p.drawRoundedRect(QRectF(rect()), tileLook.radius, tileLook.radius);
    }
};

}  // namespace

// A line break makes the bar tall at any length. Without one the text must be longer than
// tallFrom, so a text of exactly that length still gets the low shape.
bool streamComposerTall(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.size() > composerLook.tallFrom;
}

qreal streamComposerRadius(const QString& text) {
    return streamComposerTall(text) ? composerLook.tallRadius : composerLook.radius;
}

// Word stems are looked up in the lowercased text and the first match wins, so the order of the
// tests matters: "Продажа аккаунта" holds two stems and gets person_outline, because the account
// test comes before the sales one. A text with no known stem gets the arrow.
QString streamTileIcon(const QString& text) {
    const QString t = text.toLower();
    if (t.contains(QStringLiteral("аккаунт"))) return QStringLiteral("person_outline");
    if (t.contains(QStringLiteral("продаж"))) return QStringLiteral("show_chart");
    if (t.contains(QStringLiteral("сделк")) || t.contains(QStringLiteral("нож"))) return QStringLiteral("local_offer");
    if (t.contains(QStringLiteral("денег")) || t.contains(QStringLiteral("вывест")))
        return QStringLiteral("account_balance_wallet");
    return QStringLiteral("north_east");
}

// The gaps lie only between columns, so there is one fewer than columns: with a gap of 8, two
// columns in 400 are (400 - 8) / 2 = 196 wide each. A column count below 1 is taken as 1, which
// also keeps the division valid.
qreal streamTileWidth(qreal width, int columns) {
    const int c = std::max(1, columns);
    return (width - tileLook.gap * (c - 1)) / c;
}

// ---- round buttons ----

StreamRound::StreamRound(QString icon, const QString& tip, std::optional<QColor> color, QWidget* parent)
    : QAbstractButton(parent), _icon(std::move(icon)), _color(color.value_or(QColor::fromRgba(composerLook.roundIconColor))) {
    setCursor(Qt::PointingHandCursor);
    setToolTip(tip);
    DelayedTip::attach(this, composerLook.roundTipMs);
    setFixedSize(sizeHint());
}

QSize StreamRound::sizeHint() const { return {composerLook.round, composerLook.round}; }

void StreamRound::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    if (isDown() || underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(Qt::white, isDown() ? 0.12 : 0.06));
        p.drawEllipse(QRectF(rect()).center(), composerLook.round / 2.0, composerLook.round / 2.0);
    }
    const qreal s = composerLook.roundIcon;
    paintIcon(p, QRectF((width() - s) / 2, (height() - s) / 2, s, s), _icon, _color);
}

StreamSend::StreamSend(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("stream-send"));
    setCursor(Qt::PointingHandCursor);
    setToolTip(tx(stream_texts::send));
    DelayedTip::attach(this, composerLook.sendTipMs);
    setFixedSize(sizeHint());
}

QSize StreamSend::sizeHint() const { return {composerLook.send, composerLook.send}; }

void StreamSend::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(isDown() ? composerLook.sendDown : tone::cyan));
    p.drawEllipse(QRectF(rect()));
    const qreal s = composerLook.sendIcon;
    paintIcon(p, QRectF((width() - s) / 2, (height() - s) / 2, s, s), QStringLiteral("arrow_upward"),
              QColor::fromRgba(composerLook.ink));
}

// ---- chips ----

StreamChip::StreamChip(const QString& text, QString icon, bool lit, std::function<void()> onTap,
                       std::function<void()> onForget, QWidget* parent)
    : QAbstractButton(parent), _text(text), _icon(std::move(icon)), _lit(lit), _onTap(std::move(onTap)),
      _onForget(std::move(onForget)) {
    setObjectName(QStringLiteral("stream-chip"));
    setCursor(Qt::PointingHandCursor);
    setText(text);
    // Only a chip with a forget callback gets the tip and the hold timer; the mouse handlers test
    // _hold before using it.
    if (_onForget) {
        setToolTip(tx(stream_texts::forgetTip));
        DelayedTip::attach(this, chipLook.forgetTipMs);
        _hold = new QTimer(this);
        _hold->setSingleShot(true);
        _hold->setInterval(kChipHoldMs);
        connect(_hold, &QTimer::timeout, this, [this] {
            // The flag is set first so that the release still to come is swallowed. The callback
            // runs last, so nothing here touches the chip after it.
            _held = true;
            setDown(false);
            forget();
        });
    }
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (_onTap) _onTap();
    });
    setFixedHeight(chipLook.height);
}

void StreamChip::forget() {
    if (_onForget) _onForget();
}

QSize StreamChip::sizeHint() const {
    const QFontMetricsF fm(AppTheme::textFont(chipLook.text, 700));
    // The width is rounded up so that paintEvent has room for the whole text: with pads of 10 and
    // a text of 60.4 the chip is 81 wide and leaves 61, while rounding down would leave 60 and
    // elide it. The icon and its gap count only when there is an icon, as in paintEvent.
    qreal w = chipLook.pad * 2 + std::min<qreal>(fm.horizontalAdvance(_text), chipLook.textMax);
    if (!_icon.isEmpty()) w += chipLook.icon + chipLook.iconGap;
    return {int(std::ceil(w)), chipLook.height};
}

void StreamChip::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(_lit ? withOpacity(QColor::fromRgba(tone::cyan), chipLook.litFill) : QColor::fromRgba(chipLook.fill));
    const QRectF r(rect());
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    qreal x = chipLook.pad;
    if (!_icon.isEmpty()) {
        paintIcon(p, QRectF(x, (r.height() - chipLook.icon) / 2, chipLook.icon, chipLook.icon), _icon,
                  QColor::fromRgba(_lit ? tone::cyan : tone::muted));
        x += chipLook.icon + chipLook.iconGap;
    }
    const QFont font = AppTheme::textFont(chipLook.text, 700);
    p.setFont(font);
    p.setPen(QColor::fromRgba(_lit ? tone::cyan : tone::lightText));
    // The same limits as in sizeHint, plus the width the chip really has: when a layout makes it
    // narrower than its hint, the text is elided instead of running into the right pad.
    const qreal room = std::min<qreal>(r.width() - x - chipLook.pad, chipLook.textMax);
    const QString shown = QFontMetricsF(font).elidedText(_text, Qt::ElideRight, room);
    p.drawText(QRectF(x, 0, room, r.height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
}

void StreamChip::mousePressEvent(QMouseEvent* event) {
    // A right press forgets at once and never reaches the base class, so it cannot turn into a
    // click.
    if (event->button() == Qt::RightButton && _onForget) {
        forget();
        event->accept();
        return;
    }
    // Every press that gets this far starts a new gesture, so a mark left by an earlier hold must
    // not swallow its release.
    _held = false;
    if (_hold && event->button() == Qt::LeftButton) _hold->start();
    QAbstractButton::mousePressEvent(event);
}

void StreamChip::mouseReleaseEvent(QMouseEvent* event) {
    // Stopping the timer first decides between tap and hold: a release after 300 ms goes on to the
    // base class and may click, while at 600 ms the timer has already fired and _held is set.
    if (_hold) _hold->stop();
    if (_held) {
        // The hold forgot it; the release is not a tap.
        _held = false;
        // The base class does not see this release, so the pressed state, which a mouse move may
        // have brought back after the timeout, is cleared here.
        setDown(false);
        event->accept();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

// Completions take the place of suggestions whenever there are any, even with the hints folded;
// suggestions show only when foldHints is off. The caller gets a widget in every case, with zero
// height when there is nothing to show.
QWidget* streamSuggestions(const ChatParts& parts, QWidget* parent) {
    QList<QWidget*> chips;
    if (!parts.completions.isEmpty()) {
        for (int i = 0; i < parts.completions.size(); ++i) {
            const QString inserted = parts.completions[i].second;
            // The chip shows the first string of the pair but passes on the second. The first
            // completion is the lit one, and the empty last argument means a completion cannot be
            // forgotten.
            chips << new StreamChip(parts.completions[i].first, QStringLiteral("keyboard_tab"), i == 0,
                                    [complete = parts.complete, inserted] {
                                        if (complete) complete(inserted);
                                    },
                                    {});
        }
    } else if (!parts.suggestions.isEmpty() && !parts.foldHints) {
        for (const auto& [text, past] : parts.suggestions) {
            // Stays empty for a suggestion that is not a past question, which leaves its chip
            // without hold, right press action and tip.
            std::function<void()> forget;
            if (past) forget = [f = parts.forget, text] {
                if (f) f(text);
            };
            chips << new StreamChip(text, past ? QStringLiteral("history") : QString(), false,
                                    [ask = parts.ask, text] {
                                        if (ask) ask(text);
                                    },
                                    std::move(forget));
        }
    }
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("stream-suggestions"));
    auto* column = columnLayout(box, QMargins(0, 0, 0, chips.isEmpty() ? 0 : chipLook.below), 0);
    if (chips.isEmpty()) {
        box->setFixedHeight(0);
        return box;
    }
    auto* row = new SwipeRow(chips, chipLook.height, chipLook.gap, {}, box);
    row->setObjectName(QStringLiteral("stream-chip-row"));
    if (QWidget* strip = row->strip()->widget()) strip->setAutoFillBackground(false);  // the list shows through
    column->addWidget(row);
    return box;
}

// ---- tiles ----

StreamTiles::StreamTiles(const ChatParts& parts, ChatScale scale, QWidget* parent)
    : QWidget(parent), _columns(scale.handheld ? tileLook.handheldColumns : tileLook.computerColumns) {
    setObjectName(QStringLiteral("stream-tiles"));
    const int count = scale.handheld ? tileLook.handheldCount : tileLook.computerCount;
    for (int i = 0; i < std::min<qsizetype>(count, parts.suggestions.size()); ++i) {
        const auto& [text, past] = parts.suggestions[i];
        // A past question is marked by the history icon whatever its words are; only the others
        // get an icon by their text.
        _tiles << new StreamTile(text, past ? QStringLiteral("history") : streamTileIcon(text), scale,
                                 [ask = parts.ask, text] {
                                     if (ask) ask(text);
                                 },
                                 this);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize StreamTiles::sizeHint() const { return {400, heightForWidth(400)}; }

int StreamTiles::heightForWidth(int width) const {
    // Without this return, zero rows would count as minus one gap and give a negative height.
    if (_tiles.isEmpty()) return 0;
    // The width is cut to a whole number exactly as in place(); the two must agree, or the height
    // reported here would not fit the rows laid out there.
    const int tileW = int(streamTileWidth(width, _columns));
    int rowH = 0;
    // The tallest tile sets the height of every row. A tile that gives no height for a width falls
    // back to its size hint.
    for (QWidget* t : _tiles) rowH = std::max(rowH, t->heightForWidth(tileW) > 0 ? t->heightForWidth(tileW) : t->sizeHint().height());
    // Division rounded up: five tiles in two columns are (5 + 2 - 1) / 2 = 3 rows, with two gaps
    // between them.
    const int rows = int((_tiles.size() + _columns - 1) / _columns);
    return rows * rowH + (rows - 1) * tileLook.gap;
}

void StreamTiles::resizeEvent(QResizeEvent*) { place(width()); }

void StreamTiles::place(int width) {
    const qreal tileW = streamTileWidth(width, _columns);
    int rowH = 0;
    for (QWidget* t : _tiles) rowH = std::max(rowH, t->heightForWidth(int(tileW)) > 0 ? t->heightForWidth(int(tileW)) : t->sizeHint().height());
    for (int i = 0; i < _tiles.size(); ++i) {
        // Tiles fill row by row: in two columns, index 3 lands in column 1 of row 1. Each position
        // is worked out from the unrounded width and rounded only at the end, so rounding errors
        // do not add up across a row.
        const int col = i % _columns, row = i / _columns;
        const qreal x = col * (tileW + tileLook.gap);
        _tiles[i]->setGeometry(QRectF(x, row * (rowH + tileLook.gap), tileW, rowH).toRect());
    }
}

// ---- the composer ----

StreamComposer::StreamComposer(QWidget* field, QWidget* parent)
    : QWidget(parent), _field(field), _row(new QHBoxLayout), _shape(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("chat-composer"));
    auto* outer = new QVBoxLayout(this);
    // The shadows are painted inside this widget, so the content is moved in by their room as well
    // as by the bar's own inset. paintEvent takes the same room off to find the bar.
    const int m = kComposerShadowRoom + composerLook.inset;
    outer->setContentsMargins(m, m, m, m);
    outer->addLayout(_row);
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(0);
    // The field becomes a child here but enters the row only in sync, which must therefore run
    // before the field is laid out.
    _field->setParent(this);
    _shape->setDuration(composerLook.shapeMs);
    // One animation carries both values, the radius in x and the glow in y, so they start and end
    // together.
    connect(_shape, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const QPointF at = v.toPointF();
        _radius = at.x();
        _glow = at.y();
        update();
    });
}

// Takes the old field out of the row and leaves its further life to the caller. The new one is
// placed by the next sync, which also makes a send button that reads from it.
void StreamComposer::setField(QWidget* field) {
    _row->removeWidget(_field);
    _field = field;
    _field->setParent(this);
}

void StreamComposer::sync(const ChatParts& parts, const QString& text, bool focused) {
    const qreal radius = streamComposerRadius(text);
    // Compared with the target and not with the value drawn now, so repeated syncs during the
    // animation, such as one per typed letter, do not restart it.
    if (radius != _target || focused != _focused) {
        _target = radius;
        _focused = focused;
        _shape->stop();
        const QPointF to(radius, focused ? 1 : 0);
        if (PacedLoop::mayMove() && isVisible()) {
            // Starts from what is drawn at this moment, so a change of focus halfway through turns
            // back without a jump.
            _shape->setStartValue(QPointF(_radius, _glow));
            _shape->setEndValue(to);
            _shape->start();
        } else {
            _radius = to.x();
            _glow = to.y();
            update();
        }
    }
    // Empties the row except for the field, which is only taken out and added again below.
    // Deleting a layout item does not delete its widget, so the old buttons are dropped
    // separately: hidden at once, and deleted later because a button's own click may have led here
    // through its callback.
    while (QLayoutItem* item = _row->takeAt(0)) {
        if (QWidget* w = item->widget(); w && w != _field) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    _shot = nullptr;
    _hints = nullptr;
    if (parts.shotsAvailable) {
        // While a shot is being taken a spinner stands in for the button, so no second one can be
        // started from here.
        if (parts.shooting) {
            auto* holder = new QWidget(this);
            auto* l = new QHBoxLayout(holder);
            const int pad = composerLook.shotSpinnerPad;
            l->setContentsMargins(pad, pad, pad, pad);
            l->addWidget(new PacedSpinner(composerLook.shotSpinner, QColor::fromRgba(tone::cyan), composerLook.shotSpinnerStroke, holder));
            _shot = holder;
        } else {
            auto* round = new StreamRound(QStringLiteral("add"), tx(stream_texts::shot), std::nullopt, this);
            connect(round, &QAbstractButton::clicked, this, [shoot = parts.attachShot] {
                if (shoot) shoot();
            });
            _shot = round;
        }
        _shot->setObjectName(QStringLiteral("oracle-attach-shot"));
        _row->addWidget(_shot, 0, Qt::AlignBottom);
    }
    _row->addSpacing(composerLook.fieldGap);
    // The field takes all the spare width. It and the buttons are aligned to the bottom, so the
    // buttons stay by the last line as the field grows.
    _row->addWidget(_field, 1, Qt::AlignBottom);
    // The bulb needs suggestions to show or hide. It is lit while the hints are open and plain
    // while they are folded.
    if ((parts.hintsOpen || parts.foldHints) && !parts.suggestions.isEmpty()) {
        _hints = parts.hintsOpen
                     ? new StreamRound(QStringLiteral("lightbulb"), tx(stream_texts::hintsHide), QColor::fromRgba(tone::cyan), this)
                     : new StreamRound(QStringLiteral("lightbulb_outline"), tx(stream_texts::hintsShow), std::nullopt, this);
        _hints->setObjectName(QStringLiteral("stream-hints"));
        connect(_hints, &QAbstractButton::clicked, this, [toggle = parts.toggleHints] {
            if (toggle) toggle();
        });
        _row->addWidget(_hints, 0, Qt::AlignBottom);
    }
    _send = new StreamSend(this);
    // The text is read from the field at the moment of the click, not taken from the sync
    // argument, so it is up to date. The guarded pointer turns the click into nothing if the field
    // is gone by then.
    connect(_send, &QAbstractButton::clicked, this, [ask = parts.ask, field = QPointer<QWidget>(_field)] {
        if (!ask || !field) return;
        ask(field->property("plainText").toString());
    });
    _row->addWidget(_send, 0, Qt::AlignBottom);
}

void StreamComposer::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const QRectF bar = QRectF(rect()).adjusted(kComposerShadowRoom, kComposerShadowRoom, -kComposerShadowRoom, -kComposerShadowRoom);
    // The radius is capped at half the height, which gives round ends on a low bar: a radius of 30
    // on a bar 48 high is drawn as 24.
    const qreal r = std::min(_radius, bar.height() / 2);
    QColor rest = Qt::black;
    // The resting shadow fades as the focus glow grows: at a glow of 0.25 it has 75% of its
    // opacity and the cyan one 25%. The drop shadow further down does not depend on focus. All
    // three come before the bar, whose fill must lie on top of them.
    rest.setAlphaF(composerLook.restShadowOpacity * (1 - _glow));
    stream_paint::softShadow(p, bar, r, rest, composerLook.restShadowBlur, composerLook.restShadowSpread);
    stream_paint::softShadow(p, bar, r, withOpacity(QColor::fromRgba(tone::cyan), composerLook.focusGlowOpacity * _glow),
                             composerLook.focusGlowBlur, composerLook.focusGlowSpread);
    stream_paint::softShadow(p, bar, r, QColor::fromRgba(composerLook.dropShadow), composerLook.dropBlur, 0, composerLook.dropDown);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(composerLook.fill));
    p.drawRoundedRect(bar, r, r);
}

}  // namespace quandrel
