/*
 * Shows the pinned questions as a column of glass tiles that renew their answers by themselves and
 * can be dragged into another order. A tile asks in a coroutine, hands the answer to the store,
 * redraws itself and starts the timer for its next ask; a generation counter voids the result of
 * an ask that was overtaken. The column follows the store: taps on a tile's buttons and a finished
 * drag change the store, and its changed() signal brings the column back in line through
 * rebuild(). During a drag just the widget moves, and the store hears of it at the drop.
 */
#include "shell/desktop/frame/pinned_tile.h"

#include <QEasingCurve>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

#include "l10n/taskbar_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "shell/desktop/frame/pin_store.h"
#include "shell/desktop/frame/taskbar.h"
#include "shell/live/shell_live.h"
#include "shell/router/understand.h"
#include "theme/app_theme.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/scenery/neon_glyph.h"

namespace quandrel {
namespace {

// Bounds a chain of answers that each promise a later one.
constexpr int kMaxLaterSteps = 3;
// Shared by all tiles and read when an ask is scheduled, so a new value counts from the next
// scheduling on.
int gReaskMs = PinTile::kReaskMs;

QFont tileFont(qreal px, int weight, bool tabular = false) {
    const QFont f = AppTheme::textFont(px, weight);
    // Figures stand in the kit's monospaced face, so their digits line up as tabular ones.
    return tabular ? monoStyle(f) : f;
}

// One answer line of a tile: a price change, a text with its detail, or the line's text form.
class PinLineView final : public QWidget {
public:
    explicit PinLineView(const AnswerLine& line, const PinnedTileStyle& st, QWidget* parent = nullptr)
        : QWidget(parent), _st(st) {
        // The label leads and the figures follow, each only if present. A change that is not
        // falling, zero included, is green.
        if (const auto* gain = std::get_if<GainLine>(&line)) {
            _lead = gain->label;
            if (gain->move) _parts.push_back({*gain->move, tileFont(st.lineSize, 700, true), QColor::fromRgba(st.text)});
            if (gain->change)
                _parts.push_back({*gain->change, tileFont(st.lineSize, 800, true),
                                  QColor::fromRgba(gain->falling ? tone::red : tone::green)});
        } else if (const auto* detail = std::get_if<DetailLine>(&line)) {
            _lead = detail->text;
            if (detail->detail) _parts.push_back({*detail->detail, tileFont(st.lineSize, 700, true), QColor::fromRgba(st.text)});
        } else {
            _lead = lineText(line);
        }
        // The height comes from the font alone, so lines with and without figures are equally
        // tall.
        setFixedHeight(QFontMetrics(tileFont(st.lineSize, 400)).height() + 1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    [[nodiscard]] QString text() const {
        QStringList all{_lead};
        for (const Part& p : _parts) all << p.text;
        return all.join(QLatin1Char(' '));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Laid out backwards from the right edge. At a width of 200 with figures 50 and 40 wide,
        // the last one takes 160 to 200, the one before it 102 to 152, and the lead gets the 94
        // that remain after the gap of 8.
        int right = width();
        // The figures keep their room at the end; the leading text takes what is left.
        for (auto it = _parts.rbegin(); it != _parts.rend(); ++it) {
            const int w = QFontMetrics(it->font).horizontalAdvance(it->text);
            right -= w;
            p.setFont(it->font);
            p.setPen(it->color);
            p.drawText(QRect(right, 0, w, height()), Qt::AlignVCenter | Qt::AlignLeft, it->text);
            right -= 8;
        }
        const QFont lead = tileFont(_st.lineSize, 400);
        p.setFont(lead);
        // A lead standing alone is muted; beside figures it takes the full text colour.
        p.setPen(QColor::fromRgba(_parts.empty() ? _st.muted : _st.text));
        // Figures wider than the line would leave a negative width.
        const int room = std::max(0, right);
        p.drawText(QRect(0, 0, room, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(lead).elidedText(_lead, Qt::ElideRight, room));
    }

private:
    // Held by reference: the style has to outlive the line.
    const PinnedTileStyle& _st;
    struct Part {
        QString text;
        QFont font;
        QColor color;
    };
    QString _lead;
    std::vector<Part> _parts;
};

}  // namespace

// ---- asking ----

QCoro::Task<IntentAnswer> askPinned(QString question, ShellLive* live, QList<ShellApp> sections) {
    // The live store may be deleted while the coroutine waits; this pointer then turns null, where
    // `live` would dangle.
    const QPointer<ShellLive> store(live);
    IntentAnswer answer = understand(question, live, sections);
    // A question the local reading does not understand is put into other words by aiUnderstand and
    // read once more. The second answer counts only if it was understood; otherwise the first one
    // stands.
    if (answer.notUnderstood && store) {
        const std::optional<QString> command = co_await store->aiUnderstand(question);
        if (command && !command->trimmed().isEmpty()) {
            IntentAnswer second = understand(*command, store.data(), sections);
            if (!second.notUnderstood) answer = std::move(second);
        }
    }
    // At most three steps are awaited. If the third answer still promises another, it is returned
    // as it is.
    for (int i = 0; i < kMaxLaterSteps && answer.later; ++i) {
        // The copy stays in this coroutine's frame during the wait, and the old answer is replaced
        // only after the new one is complete.
        const auto later = answer.later;
        IntentAnswer finished = co_await later();
        answer = std::move(finished);
    }
    co_return answer;
}

PinAsk pinAskOver(ShellLive* live, QList<ShellApp> sections) {
    // A plain lambda calling the free coroutine with copies: nothing captured outlives it.
    return [live, sections](const QString& question) { return askPinned(question, live, sections); };
}

// Stands in for a first answer that could not be had; a tile that already has an answer keeps that
// one instead.
IntentAnswer pinAskFailedAnswer() {
    IntentAnswer a;
    a.glyph = QStringLiteral("health");
    a.accent = tone::red;
    a.title = tx(taskbarTexts::askFailedTitle);
    a.lines = {DetailLine{tx(taskbarTexts::askFailedLine), std::nullopt}};
    a.basis = AnswerBasis::figures;
    return a;
}

// ---- PinGlass ----

PinGlass::PinGlass(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    // PinnedTiles::setLift() restores this colour, offset and blur after a drag with the same
    // numbers, so change them together.
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(deskGlass::shadow));
    shadow->setOffset(0, 10);
    shadow->setBlurRadius(24);
    setGraphicsEffect(shadow);
}

void PinGlass::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, QColor(deskGlass::top));
    fill.setColorAt(1, QColor(deskGlass::bottom));
    p.setPen(QPen(QColor(deskGlass::edge), 1));
    p.setBrush(fill);
    // Half a pixel in from the edge, the 1 px pen falls on whole pixels and is not cut off by the
    // widget's border.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

void PinGlass::mousePressEvent(QMouseEvent* e) {
    _pressed = e->button() == Qt::LeftButton;
    e->ignore();  // the column sees it too, for a long press
}

void PinGlass::mouseReleaseEvent(QMouseEvent* e) {
    // A tap needs both the press and the release on the glass; sliding off before letting go
    // cancels it.
    const bool tap = _pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    _pressed = false;
    if (tap) Q_EMIT tapped();
}

// ---- PinTile ----

PinTile::PinTile(QString question, PinStore* store, ShellLive* live, PinAsk ask, bool expanded, QWidget* parent,
                 const PinnedTileStyle& st)
    : QWidget(parent), _st(st), _question(std::move(question)), _store(store), _live(live), _ask(std::move(ask)),
      _expanded(expanded), _timer(new QTimer(this)) {
    setObjectName(QStringLiteral("pin:") + _question);
    _timer->setSingleShot(true);
    connect(_timer, &QTimer::timeout, this, [this] { this->ask(); });

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _glass = new PinGlass(this);
    outer->addWidget(_glass);
    connect(_glass, &PinGlass::tapped, this, [this] { Q_EMIT openRequested(_question); });

    auto* column = new QVBoxLayout(_glass);
    column->setContentsMargins(_st.padding);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setSpacing(_st.headerGap);
    _sign = new NeonGlyph(QStringLiteral("overview"), QColor::fromRgba(tone::cyan), 22);
    // The sign, title and footer let the mouse through to the glass, so a tap on them opens the
    // question as well. The two buttons keep their own clicks.
    _sign->setAttribute(Qt::WA_TransparentForMouseEvents);
    header->addWidget(_sign, 0, Qt::AlignTop);
    _title = new ClampedText(QString(), tileFont(_st.titleSize, _st.titleWeight),
                             [this] { return QColor::fromRgba(_st.text); }, 2);
    _title->setLineHeight(1.25);
    _title->setAttribute(Qt::WA_TransparentForMouseEvents);
    _title->setObjectName(QStringLiteral("pin-title"));
    header->addWidget(_title, 1, Qt::AlignTop);
    _sizeToggle = new BarGlyph(QStringLiteral("unfold_more"), 17, QSize(24, 24), QString());
    _sizeToggle->setObjectName(QStringLiteral("pin-size"));
    _sizeToggle->setColor(QColor::fromRgba(_st.muted));
    DelayedTip::attach(_sizeToggle);
    connect(_sizeToggle, &BarGlyph::clicked, this, [this] { Q_EMIT sizeToggled(_question); });
    header->addWidget(_sizeToggle, 0, Qt::AlignTop);
    _unpin = new BarGlyph(QStringLiteral("close"), 15, QSize(24, 24), tx(taskbarTexts::unpin));
    _unpin->setObjectName(QStringLiteral("pin-unpin"));
    _unpin->setColor(QColor::fromRgba(_st.muted));
    connect(_unpin, &BarGlyph::clicked, this, [this] { Q_EMIT unpinRequested(_question); });
    header->addWidget(_unpin, 0, Qt::AlignTop);
    column->addLayout(header);
    _lines = new QVBoxLayout;
    _lines->setContentsMargins(_st.linesIndent, 0, 0, 0);
    _lines->setSpacing(_st.lineGap);
    column->addLayout(_lines);
    column->addSpacing(_st.footerGap);
    _footer = new ClampedText(QString(), tileFont(_st.footerSize, 400),
                              [this] { return QColor::fromRgba(_st.muted); }, 1);
    _footer->setAttribute(Qt::WA_TransparentForMouseEvents);
    _footer->setObjectName(QStringLiteral("pin-footer"));
    column->addWidget(_footer);

    // A remembered answer younger than the spacing shows at once; the next ask waits the rest.
    const std::optional<PinnedAnswer> kept = _store ? _store->answerOf(_question) : std::nullopt;
    // No kept answer gives -1. A negative age also comes from a clock that was set back; such an
    // answer is not reused, and the tile asks anew.
    const qint64 age = kept ? kept->at.msecsTo(PinStore::now()) : -1;
    if (kept && age >= 0 && age < gReaskMs) {
        _answer = kept->answer;
        _answeredAt = kept->at;
        refresh();
        // Were the spacing 60000 ms and the answer 45000 ms old, the next ask would come in 15000
        // ms. Tiles made again thus keep their rhythm.
        schedule(int(gReaskMs - age));
    } else {
        this->ask(true);
    }
}

PinTile::~PinTile() { dispose(); }

// May run more than once; the destructor calls it as well. Raising the generation makes an ask
// still under way drop its result when it returns.
void PinTile::dispose() {
    _timer->stop();
    ++_generation;
    if (_listening) disconnect(_liveListener);
    _listening = false;
}

void PinTile::setExpanded(bool expanded) {
    if (_expanded == expanded) return;
    _expanded = expanded;
    // Draws from the answer already held; a new size needs no new ask.
    refresh();
}

// Zero or less brings back the normal spacing.
void PinTile::setReaskMsForTests(int ms) { gReaskMs = ms > 0 ? ms : kReaskMs; }

int PinTile::nextAskMs() const { return _timer->isActive() ? _timer->remainingTime() : -1; }

void PinTile::ask(bool first) {
    // The timer rests while an ask runs and is started again by run(), so the spacing counts from
    // the end of an ask, not from its start.
    _timer->stop();
    const int generation = ++_generation;
    // Read before the ask starts: figures that arrive during it may not have gone into the answer.
    const bool withoutFigures = !_live || !_live->loaded();
    _busy = true;
    if (!first) refresh();
    // Set before the launch, because run() compares it once its answer is in.
    if (withoutFigures) _blindGeneration = generation;
    launch(run(generation));
}

QCoro::Task<> PinTile::run(int generation) {
    // Stays empty when there is no ask function or the ask throws; both are treated as a failure
    // below.
    std::optional<IntentAnswer> got;
    try {
        if (_ask) {
            auto asking = _ask(_question);
            got = co_await tiedTo(this, std::move(asking));
        }
    } catch (const OwnerGone&) {
        // Passed on instead of counted as a failure, so that nothing below runs and touches
        // members of the tile.
        throw;
    } catch (...) {
        got.reset();  // any failure counts as no answer
    }
    if (generation != _generation) co_return;  // a newer ask or the end of the tile
    if (got && _store) _store->remember(_question, *got);
    _busy = false;
    _failed = !got;
    // After a failure an earlier answer stays with its old time, and the footer adds that it was
    // not updated. Without one the failure answer is shown, and _answeredAt stays empty, so no
    // time appears.
    if (got) {
        _answer = std::move(got);
        _answeredAt = PinStore::now();
    } else if (!_answer) {
        _answer = pinAskFailedAnswer();
    }
    refresh();
    // Failures are scheduled too, so the tile tries again by itself.
    schedule(gReaskMs);
    // An answer made without figures is asked again once they first arrive.
    if (_blindGeneration == generation && !_listening && _live) {
        _listening = true;
        _liveListener = connect(_live.data(), &ShellLive::changed, this, [this] { onLive(); });
    }
}

void PinTile::schedule(int delayMs) {
    _timer->stop();
    _timer->start(std::max(0, delayMs));
}

// changed() may come several times before the figures are loaded, so the tile goes on listening
// until then. It disconnects before asking, which makes this one extra ask and not one per change.
void PinTile::onLive() {
    if (!_listening || !_live || !_live->loaded()) return;
    disconnect(_liveListener);
    _listening = false;
    ask();
}

// Local time with leading zeros: five past nine gives "09:05".
QString PinTile::clock(const QDateTime& time) {
    const QTime t = time.toLocalTime().time();
    return QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

QString PinTile::titleText() const {
    if (!_answer) return tx(taskbarTexts::asking);
    // An answer without a title shows the question in its place.
    return _answer->title.isEmpty() ? _question : _answer->title;
}

QString PinTile::footerText() const {
    // At rest the footer reads question and time. While a shown answer is being renewed, the
    // updating note replaces the time; after a failed renewal the time returns with the note that
    // it was not updated.
    QStringList parts{QStringLiteral("«") + _question + QStringLiteral("»")};
    if ((!_busy || !_answer) && _answeredAt) parts << clock(*_answeredAt);
    if (_busy && _answer) parts << tx(taskbarTexts::updating);
    if (_failed && _answeredAt && !_busy) parts << tx(taskbarTexts::notUpdated);
    return parts.join(QStringLiteral(" · "));
}

// No toggle when the collapsed tile already shows all lines.
bool PinTile::hasSizeToggle() const { return _answer && _answer->lines.size() > kCollapsedLines; }

int PinTile::shownLineCount() const {
    if (!_answer) return 0;
    return int(std::min<qsizetype>(_answer->lines.size(), _expanded ? kExpandedLines : kCollapsedLines));
}

void PinTile::refresh() {
    _sign->setGlyph(_answer ? _answer->glyph : QStringLiteral("overview"));
    _sign->setColor(QColor::fromRgba(_answer ? _answer->accent : tone::cyan));
    _title->setText(titleText());
    _sizeToggle->setVisible(hasSizeToggle());
    _sizeToggle->setToolTip(tx(_expanded ? taskbarTexts::collapseTile : taskbarTexts::expandTile));
    // Line views read their line once, in the constructor, so a new answer or size needs new
    // views.
    emptyBox(_lines, Emptied::now);
    const int count = shownLineCount();
    for (int i = 0; i < count; ++i) _lines->addWidget(new PinLineView(_answer->lines[i], _st));
    // Without lines the top margin goes too, so no gap is left under the header.
    _lines->setContentsMargins(_st.linesIndent, count > 0 ? _st.linesTop : 0, 0, 0);
    _footer->setText(footerText());
    update();
}

// ---- PinnedTiles ----

PinnedTiles::PinnedTiles(PinStore* store, ShellLive* live, QList<ShellApp> sections, PinAsk ask, QWidget* parent,
                         const PinnedTileStyle& st)
    : QWidget(parent), _st(st), _store(store), _live(live), _askFn(ask ? std::move(ask) : pinAskOver(live, std::move(sections))),
      _longPress(new QTimer(this)), _liftAnim(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("pinned-tiles"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(kGap);

    _heading = new QWidget(this);
    auto* head = new QHBoxLayout(_heading);
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(_st.headingGap);
    auto* title = new QLabel(tx(taskbarTexts::pinnedHeading));
    title->setFont(tileFont(_st.headingSize, _st.headingWeight));
    QPalette tp = title->palette();
    tp.setColor(QPalette::WindowText, QColor::fromRgba(_st.text));
    title->setPalette(tp);
    auto* glow = new QGraphicsDropShadowEffect(title);
    glow->setColor(Qt::black);
    glow->setOffset(0, 0);
    glow->setBlurRadius(8);
    title->setGraphicsEffect(glow);
    _count = new QLabel;
    _count->setObjectName(QStringLiteral("pinned-count"));
    _count->setFont(tileFont(_st.countSize, 400));
    QPalette cp = _count->palette();
    cp.setColor(QPalette::WindowText, QColor::fromRgba(_st.muted));
    _count->setPalette(cp);
    head->addWidget(title, 0, Qt::AlignBaseline);
    head->addWidget(_count, 0, Qt::AlignBaseline);
    head->addStretch(1);
    _column->addWidget(_heading);
    _column->addStretch(1);  // the column takes the height of its tiles, never more

    // Started by a press and stopped by a release or by moving off; if it runs out, the drag
    // begins.
    _longPress->setSingleShot(true);
    _longPress->setInterval(kLongPressMs);
    connect(_longPress, &QTimer::timeout, this, [this] { startDrag(); });
    _liftAnim->setDuration(200);
    _liftAnim->setEasingCurve(QEasingCurve::OutCubic);
    connect(_liftAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setLift(v.toReal()); });

    if (_store) connect(_store, &PinStore::changed, this, [this] { rebuild(); });
    rebuild();
}

// In the order shown. The heading and the closing stretch are no tiles and fall out at the cast.
// The indices used for a drop rely on this order being that of the store's pins.
QList<PinTile*> PinnedTiles::tiles() const {
    QList<PinTile*> out;
    for (int i = 0; i < _column->count(); ++i)
        if (auto* t = qobject_cast<PinTile*>(_column->itemAt(i)->widget())) out << t;
    return out;
}

void PinnedTiles::rebuild() {
    const QStringList pins = _store ? _store->pins() : QStringList();
    // A tile keeps its state while its question stays pinned, wherever it moves.
    for (auto it = _tiles.begin(); it != _tiles.end();) {
        if (!pins.contains(it->first)) {
            delete it->second;
            it = _tiles.erase(it);
        } else {
            ++it;
        }
    }
    // Takes the tiles out of the layout only; they live on with their answers and timers and are
    // put back in pin order below.
    for (PinTile* t : tiles()) _column->removeWidget(t);
    // Without a store the list is empty, so the unchecked uses of _store in this loop are not
    // reached.
    for (const QString& q : pins) {
        // A question not seen before gets a null entry, which the reference then fills with the
        // new tile.
        PinTile*& tile = _tiles[q];
        if (!tile) {
            tile = new PinTile(q, _store, _live, _askFn, _store->isExpanded(q), this, _st);
            tile->installEventFilter(this);
            // The glass fills the tile and receives the mouse first, so it is watched as well.
            tile->glass()->installEventFilter(this);
            connect(tile, &PinTile::openRequested, this, &PinnedTiles::openRequested);
            connect(tile, &PinTile::unpinRequested, this, [this](const QString& question) {
                if (_store) _store->unpin(question);
            });
            connect(tile, &PinTile::sizeToggled, this, [this](const QString& question) {
                if (_store) _store->toggleExpanded(question);
            });
        }
        tile->setExpanded(_store->isExpanded(q));
        // Goes in just before the closing stretch: with heading and stretch alone the count is 2,
        // so the first tile gets index 1 and the next one 2.
        _column->insertWidget(_column->count() - 1, tile);
        tile->show();
    }
    _count->setText(QString::number(pins.size()));
    setVisible(!pins.isEmpty());
}

// Counts the other tiles whose centre lies higher, which is the index after the move, as
// PinStore::move() expects it. With the others centred at 50 and 150, a drop at 120 gives 1.
int PinnedTiles::finalIndexAt(const PinTile* tile, qreal centreY) const {
    int index = 0;
    for (const PinTile* other : tiles()) {
        if (other == tile) continue;
        const QRect r = other == _drag ? _dragHome : other->geometry();
        if (r.center().y() < centreY) ++index;
    }
    return index;
}

bool PinnedTiles::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    PinTile* tile = qobject_cast<PinTile*>(watched);
    // An event on the glass belongs to the tile that is its parent.
    if (!tile && w) tile = qobject_cast<PinTile*>(w->parentWidget());
    if (!tile) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton && !_drag) {
            _pressed = tile;
            // Kept in the column's coordinates, which stay put while the tile itself moves.
            _pressAt = mapFromGlobal(e->globalPosition().toPoint());
            _longPress->start();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint at = mapFromGlobal(e->globalPosition().toPoint());
        if (_drag) {
            // Moves up and down only, held where it was gripped: with its top at 200 and a press
            // at 230 the offset is 30, so a pointer at 300 puts the top at 270.
            _drag->move(_dragHome.left(), at.y() - _dragOffset.y());
            _drag->raise();
            return true;
        }
        // Moving off before the long press is a plain gesture, not a drag.
        if (_longPress->isActive() && (at - _pressAt).manhattanLength() > 12) _longPress->stop();
        break;
    }
    case QEvent::MouseButtonRelease: {
        // Stopped first, so that a short press cannot turn into a drag after the button is up.
        _longPress->stop();
        _pressed = nullptr;
        if (_drag) {
            endDrag();
            return true;  // a drag is no tap
        }
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void PinnedTiles::startDrag() {
    if (!_pressed) return;
    _drag = _pressed;
    // The resting place is kept for the whole drag: it gives the left edge, the grip offset and
    // the size that the lift scales from.
    _dragHome = _drag->geometry();
    _dragOffset = _pressAt - _dragHome.topLeft();
    _drag->raise();
    _liftAnim->stop();
    _liftAnim->setStartValue(_lift);
    _liftAnim->setEndValue(1.0);
    _liftAnim->start();
}

void PinnedTiles::endDrag() {
    const QPointer<PinTile> tile = _drag;
    // Both indices are worked out before the layout puts the tile elsewhere. If the tile is gone,
    // indexOf() gives -1 and the store is left alone.
    const int from = tiles().indexOf(tile.data());
    const int to = tile ? finalIndexAt(tile, tile->geometry().center().y()) : from;
    // Cleared before setLift(0), which restores the resting shadow only when no tile is being
    // dragged.
    _drag = nullptr;
    _liftAnim->stop();
    setLift(0);
    if (tile && from >= 0 && to != from && _store) {
        _store->move(from, to);
    } else {
        // The order stayed the same, so no rebuild follows. The layout has to be forced to bring
        // the tile back to its place and size.
        _column->invalidate();
        _column->activate();
    }
}

void PinnedTiles::setLift(qreal lift) {
    _lift = lift;
    PinTile* tile = _drag;
    if (!tile) {
        for (PinTile* t : tiles()) {
            auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(t->glass()->graphicsEffect());
            // Tiles that already have the resting shadow are skipped, which spares them a repaint.
            if (shadow && shadow->color() != QColor(deskGlass::shadow)) {
                shadow->setColor(QColor(deskGlass::shadow));
                shadow->setOffset(0, 10);
                shadow->setBlurRadius(24);
            }
        }
        return;
    }
    // Lifted: 3 % larger around its centre, in a cyan glow.
    const qreal scale = 1 + 0.03 * lift;
    // The centre is the present one, as the pointer may have moved the tile, but the size comes
    // from the resting place, so the steps do not add up. A tile of 300 by 100 is 309 by 103 at
    // full lift.
    const QPoint centre = tile->geometry().center();
    const QSize size(qRound(_dragHome.width() * scale), qRound(_dragHome.height() * scale));
    tile->setGeometry(QRect(QPoint(centre.x() - size.width() / 2, centre.y() - size.height() / 2), size));
    if (auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(tile->glass()->graphicsEffect())) {
        QColor glow = QColor::fromRgba(tone::cyan);
        // The glow grows with the lift: an opacity of 0.14 halfway, 0.28 at the end.
        glow.setAlphaF(float(0.28 * lift));
        shadow->setColor(glow);
        shadow->setOffset(0, 0);
        shadow->setBlurRadius(26);
    }
}

}  // namespace quandrel
