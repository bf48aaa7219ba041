/*
 * Draws a chat's answers as rows of a list and as chips of a scrolling ribbon, with the label and
 * figure each one shows. The views hold answers but do not change the list themselves: a tap, drag
 * or removal goes out through the callbacks handed to the constructors. Rows and chips share one
 * press scheme, in which a single-shot timer started on press marks a long press, and the release
 * that follows it is then no tap. A long press asks through a bottom sheet before removing, while
 * the row's close button, its middle click and a chip's upward flick remove at once. A change of
 * the current answer repaints the existing views through setCurrent and needs no rebuild.
 */
#include "shell/chat/desk/desk_rows.h"

#include <QDateTime>
#include <QApplication>
#include <QDrag>
#include <QGraphicsEffect>
#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/desk_chat_texts.h"
#include "platform/launcher.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "shell/chat/kit/chat_kit_functions.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/chat/kit/compact_objects.h"
#include "shell/chat/kit/drag_scroll.h"
#include "shell/chat/desk/desk_wide.h"
#include "theme/app_theme.h"
#include "theme/desk_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/paced_loops.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/scenery/neon_glyph.h"
#include "widgets/kit/scroll_setups.h"

namespace quandrel {
namespace {

namespace rowWords = desk_chat_texts;
const DeskChatStyle& rowLook = style::deskChat;

// The given alpha, from 0 to 1, replaces whatever alpha the rgb value carries.
QColor washOf(QRgb rgb, qreal alpha) {
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(alpha);
    return c;
}

// The sign at a row's or chip's start: spinner, notes, or the card's section sign.
QWidget* leadOf(const OracleEntry& entry, int size, bool hourglass, QWidget* parent) {
    // Without a card the answer is either still pending or plain text. Chips ask for the still
    // hourglass, rows for the turning spinner.
    if (!entry.card()) {
        if (entry.isPending()) {
            if (hourglass) return new IconView(QStringLiteral("hourglass_empty"), size, QColor::fromRgba(rowLook.dim), parent);
            return new PacedSpinner(12, QColor::fromRgba(rowLook.planSpend), 2, parent);
        }
        return new IconView(QStringLiteral("notes"), size, QColor::fromRgba(rowLook.dim), parent);
    }
    const IntentAnswer& card = *entry.card();
    // A glyph name that yields no path must not reach NeonGlyph, so it falls through to the notes
    // sign below, still in the card's accent.
    if (!card.glyph.isEmpty() && neonGlyphPath(card.glyph)) {
        auto* neon = new NeonGlyph(card.glyph, QColor::fromRgba(card.accent), size, parent);
        neon->setOverhang(false);
        neon->setAnimate(false);
        return neon;
    }
    return new IconView(QStringLiteral("notes"), size, QColor::fromRgba(card.accent), parent);
}

}  // namespace

// ---- the ribbon's edge fade ----

StripFade::StripFade(qreal share, QObject* parent) : QGraphicsEffect(parent), _share(share) {}

// Called on every scroll step, so an unchanged pair returns before it costs a repaint of the whole
// strip.
void StripFade::setEdges(bool left, bool right) {
    if (_left == left && _right == right) return;
    _left = left;
    _right = right;
    update();
}

// Renders the strip into a pixmap, lowers the alpha at the edges that fade and paints the result
// in place of the source. With no edge fading, the source is drawn directly and the extra pixmap
// is spared.
void StripFade::draw(QPainter* painter) {
    if (!_left && !_right) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    // The offset says where the pixmap lies in the painter's logical coordinates; the final
    // drawPixmap needs it to put the strip back where it was.
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull()) return;
    QPixmap faded(source.size());
    faded.setDevicePixelRatio(source.devicePixelRatio());
    faded.fill(Qt::transparent);
    {
        QPainter p(&faded);
        p.drawPixmap(0, 0, source);
        // DestinationIn keeps the pixels already drawn and multiplies them by the alpha of the
        // mask: black keeps a pixel, transparent clears it, and the colour of the mask itself
        // never shows.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        // The pixmap's size is in device pixels while this painter works in logical ones, hence
        // the division: 600 device pixels at a ratio of 2 make a width of 300. With a share of 0.1
        // the left band then runs from 0 to 30 and the right one from 270 to 300.
        const qreal width = source.width() / source.devicePixelRatio();
        QLinearGradient mask(0, 0, width, 0);
        mask.setColorAt(0, _left ? Qt::transparent : Qt::black);
        mask.setColorAt(_share, Qt::black);
        mask.setColorAt(1 - _share, Qt::black);
        mask.setColorAt(1, _right ? Qt::transparent : Qt::black);
            // Only the edges change: the middle is kept as it is.
        const qreal height = source.height() / source.devicePixelRatio();
        if (_left) p.fillRect(QRectF(0, 0, width * _share, height), mask);
        if (_right) p.fillRect(QRectF(width * (1 - _share), 0, width * _share, height), mask);
    }
    painter->drawPixmap(offset, faded);
}

// The first plan summary line decides: it gives exactly three figures in the order spend, profit,
// forecast, and its index goes into shown. Only a card without such a line falls back to its
// headline. rowFigureOf relies on this order.
AnswerFigures deskFiguresOf(const IntentAnswer& card) {
    AnswerFigures out;
    for (int i = 0; i < card.lines.size(); ++i) {
        const auto* plan = std::get_if<PlanSummaryLine>(&card.lines[i]);
        if (!plan) continue;
        QString profitLabel = tx(rowWords::actualProfit);
        if (plan->profitPercent) profitLabel += QStringLiteral(" · ") + *plan->profitPercent;
        out.figures << DeskFigure{rowLook.planSpend, tx(rowWords::spend), plan->spend}
                    << DeskFigure{rowLook.planProfit, profitLabel, plan->profit}
                    << DeskFigure{rowLook.planProfit, tx(rowWords::forecast), plan->forecast};
        out.shown.insert(i);
        return out;
    }
    const Headline headline = headlineOf(card);
    for (const HeadlineFigure& f : headline.figures) out.figures << DeskFigure{f.color, f.label, f.value};
    out.shown = headline.used;
    return out;
}

// Moves the first primary step to the front and keeps the others in their order. Steps A, B, C
// with B and C primary become B, A, C; with no primary step first stays 0 and the order is
// unchanged.
QList<IntentStep> orderedSteps(const IntentAnswer& card) {
    QList<IntentStep> out;
    if (card.steps.isEmpty()) return out;
    qsizetype first = 0;
    for (qsizetype i = 0; i < card.steps.size(); ++i) {
        if (card.steps[i].primary) {
            first = i;
            break;
        }
    }
    out << card.steps[first];
    for (qsizetype i = 0; i < card.steps.size(); ++i)
        if (i != first) out << card.steps[i];
    return out;
}

// The one figure a row has room for; none while the answer has no card.
std::optional<RowFigure> rowFigureOf(const OracleEntry& entry) {
    if (!entry.card()) return std::nullopt;
    const AnswerFigures figures = deskFiguresOf(*entry.card());
    if (!figures.figures.isEmpty()) {
        // The second figure is preferred, which for a plan is the profit and not the spend. A lone
        // figure is taken as it is.
        const DeskFigure& f = figures.figures.size() >= 2 ? figures.figures[1] : figures.figures.first();
        return RowFigure{f.color, f.value};
    }
    if (const std::optional<LeadObject> lead = leadObjectOf(*entry.card()); lead && lead->figure)
        return RowFigure{rowLook.planProfit, *lead->figure};
    return std::nullopt;
}

// Tries the sources from the most to the least specific: the trimmed question, the gathering text
// while pending, the card's title, then the spoken text. The result can still be empty when none
// of them holds words.
QString deskLabelOf(const OracleEntry& entry) {
    if (entry.question()) {
        const QString q = entry.question()->trimmed();
        if (!q.isEmpty()) return q;
    }
    if (entry.isPending()) return tx(rowWords::gathering);
    if (entry.card() && !entry.card()->title.isEmpty()) return entry.card()->title;
    // simplified() turns line breaks and runs of spaces into single spaces, so the text fits a
    // one-line label. A text of 81 characters is cut to 79 plus the ellipsis, 80 in all; one of
    // exactly 80 stays whole.
    QString said = entry.saidText().value_or(QString()).simplified();
    if (said.size() > 80) said = said.left(79) + QChar(0x2026);
    return said;
}

// Shows a bottom sheet with a single choice and runs remove only after that choice was clicked. It
// returns at once, while the question is still open; a null widget does nothing.
void offerDeskRemove(QWidget* over, std::function<void()> remove) {
    if (!over) return;
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("desk-remove-sheet"));
    card->setMaximumWidth(rowLook.sheetMaxWidth);
    auto* column = columnLayout(card, QMargins(16, 16, 16, 16));
    auto* choice = new QPushButton(card);
    choice->setObjectName(QStringLiteral("desk-remove"));
    choice->setFlat(true);
    choice->setMinimumHeight(rowLook.sheetChoiceHeight);
    auto* row = rowLayout(choice, QMargins(12, 6, 12, 6));
    row->addWidget(new IconView(QStringLiteral("close"), 22, QColor::fromRgba(rowLook.accent), choice));
    auto* words = flushColumn(nullptr, 2);
    words->addWidget(plainLabel(tx(rowWords::removeTitle), AppTheme::textFont(15, 700), QColor::fromRgba(rowLook.text), choice));
    words->addWidget(plainLabel(tx(rowWords::removeNote), AppTheme::textFont(12.5), QColor::fromRgba(rowLook.dim), choice));
    row->addLayout(words, 1);
    column->addWidget(choice);
    auto* sheet = new ModalSheet(card, ModalSheet::Placement::bottom);
    QObject::connect(choice, &QPushButton::clicked, sheet, [sheet] { sheet->finish(true); });
    // The row or chip can be destroyed while the sheet is open. The guard then turns null and
    // remove is not called.
    QPointer<QWidget> guard = over;
    // The lambda captures nothing and takes all it needs as parameters, since these are copied
    // into the coroutine's frame. Captures would live in the lambda object, which is gone once
    // this function returns, while the coroutine still waits.
    auto ask = [](ModalSheet* sheet, QWidget* window, QPointer<QWidget> guard, std::function<void()> remove) -> QCoro::Task<> {
        const QVariant yes = co_await ModalSheet::present(sheet, window);
        // A sheet that ends without a result gives an invalid QVariant, which counts as no.
        if (guard && yes.isValid() && yes.toBool() && remove) remove();
    };
    launch(ask(sheet, over->window(), guard, std::move(remove)));
}

// ---- the turn row ----

DeskRowLabel::DeskRowLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    // Questions are free text: as plain text, a tag typed in one is shown and not read as markup.
    setTextFormat(Qt::PlainText);
    setText(text);
    setWordWrap(true);
    heightFollowsWidth(this, QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// Hands out the cache of wrapped lines, emptied first if the text or font has changed or too many
// widths have gathered. Layouts ask for heights again and again, so the wrapping is kept per
// width. An advance of -1 means not measured yet.
DeskRowLabel::Shown& DeskRowLabel::shown() const {
    constexpr qsizetype kWidthsKept = 8;  // a resize drag asks many: the oldest go at once
    if (_shown.text != text() || _shown.font != font() || _shown.lines.size() > kWidthsKept)
        _shown = Shown{font(), text(), {}, -1};
    return _shown;
}

// The single source of the wrapped lines: both the height and the painting go through here, so the
// label never paints more lines than it reserved room for. Widths below 1 are treated as 1.
QStringList DeskRowLabel::shownLines(int width) const {
    width = std::max(1, width);
    Shown& held = shown();
    if (const auto it = held.lines.constFind(width); it != held.lines.constEnd()) return *it;
    return *held.lines.insert(width, ClampedText::clampLines(text(), font(), width, rowLook.rowLabelLines));
}

// The distance from one line to the next, never less than the font's own height. With a font
// height of 17, a pixel size of 14 and a factor of 1.3, the larger of 17 and 18.2 is rounded up to
// 19.
int DeskRowLabel::lineStep() const {
    const QFontMetricsF fm(font());
    return static_cast<int>(std::ceil(std::max(fm.height(), font().pixelSize() * rowLook.rowLabelLineHeight)));
}

// An empty text still takes the height of one line, so its row does not collapse.
int DeskRowLabel::heightForWidth(int width) const {
    return static_cast<int>(std::max<qsizetype>(1, shownLines(width).size())) * lineStep();
}

QSize DeskRowLabel::sizeHint() const {
    Shown& held = shown();
    // held stays a valid reference even if heightForWidth below resets the cache, and the braces
    // are evaluated from left to right, so advance is read before that can happen.
    if (held.advance < 0) held.advance = fontMetrics().horizontalAdvance(text());
    return {held.advance, heightForWidth(std::max(1, width()))};
}

// A minimum width of 0 lets the row squeeze the label as far as it must; the text then wraps or is
// clamped.
QSize DeskRowLabel::minimumSizeHint() const { return {0, lineStep()}; }

// Replaces QLabel's own painting. The colour comes from the palette, which is how
// DeskTurnRow::setCurrent changes the ink.
void DeskRowLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const int step = lineStep();
    int y = 0;
    for (const QString& line : shownLines(width())) {
        p.drawText(QRect(0, y, width(), step), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += step;
    }
}

// The entry in the setup must not be null, as it is dereferenced here and again when a drag
// starts. The callbacks may be empty; each is tested before use.
DeskTurnRow::DeskTurnRow(TurnRowSetup setup, QWidget* parent) : QWidget(parent), _setup(std::move(setup)) {
    setObjectName(QStringLiteral("desk-row"));
    setMinimumHeight(rowLook.rowMinHeight);
    setMouseTracking(true);
    auto* row = rowLayout(this, QMargins(10, 8, 8, 8), 10);
    const OracleEntry& entry = *_setup.entry;
    auto* lead = new QWidget(this);
    lead->setFixedWidth(rowLook.rowLead);
    auto* leadRow = columnLayout(lead, QMargins(0, 2, 0, 0));
    leadRow->addWidget(leadOf(entry, rowLook.rowSign, false, lead), 0, Qt::AlignTop | Qt::AlignHCenter);
    leadRow->addStretch(1);
    row->addWidget(lead, 0, Qt::AlignTop);
    auto* label = new DeskRowLabel(deskLabelOf(entry), this);
    label->setFont(AppTheme::textFont(rowLook.rowLabelSize, _setup.current ? 700 : 500));
    QPalette labelInk = label->palette();
    labelInk.setColor(QPalette::WindowText, QColor::fromRgba(_setup.current ? rowLook.text : rowLook.dim));
    label->setPalette(labelInk);
    label->setObjectName(QStringLiteral("desk-row-label"));
    _label = label;
    row->addWidget(label, 1, Qt::AlignTop);
    // The dot marks an answer that stands in a pane without being the current one; the current row
    // has its wash instead.
    if (_setup.inPane && !_setup.current) {
        auto* dot = new QWidget(this);
        dot->setObjectName(QStringLiteral("desk-row-in-pane"));
        dot->setFixedSize(rowLook.rowDot, rowLook.rowDot);
        QPalette pal = dot->palette();
        pal.setColor(QPalette::Window, QColor::fromRgba(rowLook.accent));
        dot->setPalette(pal);
        dot->setAutoFillBackground(true);
        row->addWidget(dot, 0, Qt::AlignVCenter);
    }
    // _figure stays null when the answer has no figure, so setHover has to test it.
    if (const std::optional<RowFigure> figure = rowFigureOf(entry)) {
        QFont font = AppTheme::textFont(rowLook.rowFigureSize, 800);
        _figure = plainLabel(figure->value, font, QColor::fromRgba(figure->color), this);
        _figure->setObjectName(QStringLiteral("desk-row-figure"));
        row->addWidget(_figure, 0, Qt::AlignTop);
    }
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("desk-row-close"));
    close->setFlat(true);
    close->setFixedSize(rowLook.rowClose);
    close->setToolTip(tx(rowWords::removeTip));
    DelayedTip::attach(close, rowLook.tipWaitMs);
    auto* icon = flushRow(close);
    icon->addWidget(new IconView(QStringLiteral("close"), rowLook.rowCloseIcon, QColor::fromRgba(rowLook.dim), close), 0, Qt::AlignCenter);
    connect(close, &QPushButton::clicked, this, [this] {
        if (_setup.onClose) _setup.onClose();
    });
    // Hidden until the pointer enters the row, when setHover swaps it for the figure.
    close->hide();
    _close = close;
    row->addWidget(close, 0, Qt::AlignTop);
    _long = new QTimer(this);
    _long->setSingleShot(true);
    _long->setInterval(kLongPressMs);
    connect(_long, &QTimer::timeout, this, [this] {
        // Set before the sheet opens, so that the release ending this long press is not taken for
        // a tap.
        _longFired = true;
        offerDeskRemove(this, _setup.onClose);
    });
}

// Must apply the same weights and inks as the constructor, or a row switched later would look
// different from one built as current.
void DeskTurnRow::setCurrent(bool current) {
    if (_setup.current == current) return;
    _setup.current = current;
    _label->setFont(AppTheme::textFont(rowLook.rowLabelSize, current ? 700 : 500));
    QPalette pal = _label->palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgba(current ? rowLook.text : rowLook.dim));
    _label->setPalette(pal);
    update();
}

void DeskTurnRow::paintEvent(QPaintEvent*) {
    if (!_setup.current) return;
    SmoothPainter p(this);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), rowLook.rowRadius, rowLook.rowRadius);
    p.fillPath(path, washOf(rowLook.accent, rowLook.currentRowWash));
}

// The close button and the figure trade places, so the label keeps most of its room in both
// states.
void DeskTurnRow::setHover(bool hover) {
    if (_hover == hover) return;
    _hover = hover;
    _close->setVisible(hover);
    if (_figure) _figure->setVisible(!hover);
}

void DeskTurnRow::enterEvent(QEnterEvent* event) {
    setHover(true);
    QWidget::enterEvent(event);
}

void DeskTurnRow::leaveEvent(QEvent* event) {
    setHover(false);
    QWidget::leaveEvent(event);
}

// A left press only arms the row: it notes the place and starts the long-press timer. Whether it
// becomes a tap, a drag or a long press is settled by the handlers that follow.
void DeskTurnRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        // The middle button removes at once, without asking.
        if (_setup.onClose) _setup.onClose();
        // Nothing of the row is touched after onClose, which may have led to its removal.
        return;
    }
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    _pressed = true;
    _longFired = false;
    _pressAt = event->position().toPoint();
    _long->start();
}

void DeskTurnRow::mouseMoveEvent(QMouseEvent* event) {
    // Mouse tracking is on, so moves also arrive with no button held; only those after a left
    // press can begin a drag.
    if (!_pressed) return QWidget::mouseMoveEvent(event);
    if ((event->position().toPoint() - _pressAt).manhattanLength() < QApplication::startDragDistance()) return;
    // Past the drag distance the press is over even if the row has no onDrag: no long press fires
    // and the release is no tap.
    _long->stop();
    _pressed = false;
    if (_setup.onDrag) startDrag();
}

void DeskTurnRow::mouseReleaseEvent(QMouseEvent* event) {
    if (!_pressed || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    _pressed = false;
    _long->stop();
    if (_longFired) return;
    // Ctrl with a click opens the answer beside the others; a row without onBeside treats it as a
    // plain tap.
    if (_setup.onBeside && (event->modifiers() & Qt::ControlModifier)) _setup.onBeside();
    else if (_setup.onTap) _setup.onTap();
}

// Runs the whole drag and returns only when it has ended. mouseMoveEvent calls it only with onDrag
// set, which is called here without a test.
void DeskTurnRow::startDrag() {
    const QString label = deskLabelOf(*_setup.entry);
    const QFont font = AppTheme::textFont(rowLook.rowLabelSize, 700);
    const QFontMetrics fm(font);
    const QString line = fm.elidedText(label, Qt::ElideRight, rowLook.dragImageWidth - 24);
    const qreal dpr = devicePixelRatioF();
    const QSize size(std::min(rowLook.dragImageWidth, fm.horizontalAdvance(line) + 24), fm.height() + 16);
    // Allocated in device pixels and then given the ratio, so the painting below works in logical
    // units and stays sharp on dense screens.
    QPixmap image(size * dpr);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        SmoothPainter p(&image);
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 12, 12);
        p.fillPath(path, QColor::fromRgba(rowLook.dragFill));
        p.setFont(font);
        p.setPen(QColor::fromRgba(rowLook.text));
        p.drawText(QRect(QPoint(12, 8), size - QSize(24, 16)), Qt::AlignVCenter | Qt::AlignLeft, line);
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(deskAnswerMime(_setup.entry));
    drag->setPixmap(image);
    drag->setHotSpot(QPoint(size.width() / 2, size.height() / 2));
    // exec runs its own event loop, in which the row can be destroyed and _setup with it. The copy
    // of the callback outlives that, so each onDrag(true) still gets its onDrag(false).
    const std::function<void(bool)> onDrag = _setup.onDrag;
    QPointer<DeskTurnRow> self = this;
    onDrag(true);
    auto* dim = new QGraphicsOpacityEffect(this);
    dim->setOpacity(rowLook.dragOpacity);
    // The row takes ownership of the effect; setting nullptr after the drag deletes it and brings
    // back full opacity.
    setGraphicsEffect(dim);
    drag->exec(Qt::MoveAction);
    // Dropped or cancelled, the drag always ends; the row may be gone by now.
    if (self) self->setGraphicsEffect(nullptr);
    onDrag(false);
}

// ---- the chip ----

DeskChip::DeskChip(OracleEntryPtr entry, bool current, std::function<void()> onTap, std::function<void()> onRemove,
                   QWidget* parent)
    : QWidget(parent), _entry(std::move(entry)), _current(current), _onTap(std::move(onTap)), _onRemove(std::move(onRemove)) {
    setObjectName(QStringLiteral("desk-chip"));
    setMinimumHeight(rowLook.chipMinHeight);
    setMaximumWidth(rowLook.chipMaxWidth);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* row = rowLayout(this, QMargins(12, 6, 12, 6), 6);
    row->addWidget(leadOf(*_entry, rowLook.chipIcon, true, this), 0, Qt::AlignVCenter);
    const QFont font = AppTheme::textFont(rowLook.chipLabelSize, 700);
    const QString label = deskLabelOf(*_entry);
    // Leaves room for the two margins of 12, the icon and the gap of 6: a maximum of 220 with an
    // icon of 16 gives the text 174. The tooltip carries the uncut label.
    const QString line = QFontMetrics(font).elidedText(label, Qt::ElideRight, rowLook.chipMaxWidth - 24 - rowLook.chipIcon - 6);
    QLabel* text = plainLabel(line, font, QColor::fromRgba(current ? rowLook.text : rowLook.dim), this);
    text->setObjectName(QStringLiteral("desk-chip-label"));
    text->setWordWrap(false);
    text->setToolTip(label);
    row->addWidget(text, 0, Qt::AlignVCenter);
    _label = text;
    _long = new QTimer(this);
    _long->setSingleShot(true);
    _long->setInterval(DeskTurnRow::kLongPressMs);
    connect(_long, &QTimer::timeout, this, [this] {
        _longFired = true;
        offerDeskRemove(this, _onRemove);
    });
}

// Only the colour changes, not the weight as in a row, so the line cut to fit in the constructor
// still fits.
void DeskChip::setCurrent(bool current) {
    if (_current == current) return;
    _current = current;
    QPalette pal = _label->palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgba(current ? rowLook.text : rowLook.dim));
    _label->setPalette(pal);
    update();
}

// For the ribbon, once its strip is being dragged. It reuses the long-press flag, which the next
// press clears.
void DeskChip::cancelPress() {
    _long->stop();
    _longFired = true;  // a stray release is no tap either
}

// The speed is in pixels per second and negative upwards. Only an upward flick faster than the
// limit removes; a slow or downward swipe does nothing.
void DeskChip::swipeEnded(qreal verticalSpeed) {
    if (verticalSpeed < -rowLook.flick && _onRemove) _onRemove();
}

void DeskChip::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), rowLook.chipRadius, rowLook.chipRadius);
    p.fillPath(path, _current ? washOf(rowLook.accent, rowLook.currentChipWash) : QColor::fromRgba(rowLook.chipFill));
}

void DeskChip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    _pressAt = event->position().toPoint();
    _pressMs = QDateTime::currentMSecsSinceEpoch();
    _longFired = false;
    _long->start();
}

// Sorts a release into nothing, swipe or tap. A swipe has to pass the drag distance and be more
// vertical than horizontal; even one that removes nothing is not a tap.
void DeskChip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    _long->stop();
    if (_longFired) return;
    const QPoint moved = event->position().toPoint() - _pressAt;
    if (std::abs(moved.y()) > QApplication::startDragDistance() && std::abs(moved.y()) > std::abs(moved.x())) {
        // At least 1 ms, since press and release can carry the same time and the clock can be set
        // back. A move of -60 pixels in 100 ms gives -600 pixels per second.
        const qint64 ms = std::max<qint64>(1, QDateTime::currentMSecsSinceEpoch() - _pressMs);
        swipeEnded(moved.y() * 1000.0 / static_cast<qreal>(ms));
        return;
    }
    if (_onTap) _onTap();
}

// ---- the ribbon ----

DeskRibbon::DeskRibbon(const QList<OracleEntryPtr>& answers, int current, std::function<void(int)> onPick,
                       std::function<void()> onWhole, std::function<void(const OracleEntryPtr&)> onClose, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("desk-ribbon"));
    setFixedHeight(rowLook.ribbonHeight);
    auto* row = flushRow(this, 6);
    HeadMarkOptions list;
    list.icon = QStringLiteral("view_agenda");
    list.tooltip = tx(rowWords::wholeRibbon);
    list.onTap = std::move(onWhole);
    list.key = QStringLiteral("chat-desk-list");
    _list = new HeadMark(list, this);
    row->addWidget(_list, 0, Qt::AlignVCenter);
    auto* strip = new QScrollArea(this);
    _strip = strip;
    strip->setObjectName(QStringLiteral("chat-strip"));
    asStripScroll(strip);
    auto* chips = new QWidget;
    chips->setAutoFillBackground(false);
    auto* flow = flushRow(chips, 6);
    // Laid out from the end: the newest stands at the right edge.
    flow->addStretch(1);
    // All chips share one copy of each callback through the pointer, in place of a copy per chip.
    const auto pick = std::make_shared<std::function<void(int)>>(std::move(onPick));
    const auto remove = std::make_shared<std::function<void(const OracleEntryPtr&)>>(std::move(onClose));
    for (int i = 0; i < answers.size(); ++i) {
        const OracleEntryPtr& entry = answers[i];
        // The index is fixed when the chip is built, so it refers to the answers as passed in
        // here. The remove callback holds the entry itself and does not depend on its position.
        auto* chip = new DeskChip(entry, i == current, [pick, i] { if (*pick) (*pick)(i); },
                                  [remove, entry] { if (*remove) (*remove)(entry); }, chips);
        flow->addWidget(chip);
        _chips << chip;
    }
    strip->setWidget(chips);
    // Needed a second time: QScrollArea::setWidget switches autoFillBackground on for the widget
    // it takes over.
    chips->setAutoFillBackground(false);
    row->addWidget(strip, 1);
    // Any pointer drags the strip, the mouse as well as a finger; the chip a drag started on
    // forgets its press, so no long press fires under a drag.
    DragScrollOptions drag;
    drag.started = [this] {
        for (DeskChip* chip : std::as_const(_chips)) chip->cancelPress();
    };
    auto* dragger = new DragScroll(strip, std::move(drag));
    for (DeskChip* chip : std::as_const(_chips)) dragger->watch(chip);
    _fade = new StripFade(rowLook.ribbonFade, strip->viewport());
    strip->viewport()->setGraphicsEffect(_fade);
    QScrollBar* bar = strip->horizontalScrollBar();
    // Both signals matter: the value changes on scrolling, the range when the strip or its chips
    // change size.
    connect(bar, &QScrollBar::valueChanged, this, &DeskRibbon::refade);
    connect(bar, &QScrollBar::rangeChanged, this, &DeskRibbon::refade);
    // Scrolls to the newest chip, but only from the event loop: within the constructor the layout
    // has not run and the bar's maximum is not yet known. With strip as context, the call is
    // dropped if the strip is gone by then.
    QTimer::singleShot(0, strip, [strip] { strip->horizontalScrollBar()->setValue(strip->horizontalScrollBar()->maximum()); });
}

bool DeskRibbon::fadesLeft() const { return _fade->left(); }
bool DeskRibbon::fadesRight() const { return _fade->right(); }

void DeskRibbon::refade() {
    // An edge fades only where more chips lie beyond it.
    const QScrollBar* bar = _strip->horizontalScrollBar();
    // With a range of 0 to 300, the value 300 fades only the left edge and 120 fades both. When
    // all chips fit, the range is empty and neither edge fades.
    _fade->setEdges(bar->value() > bar->minimum(), bar->value() < bar->maximum());
}

}  // namespace quandrel

namespace quandrel {

// An index outside the list, such as -1, leaves no chip current and does not scroll. Otherwise the
// chip is brought into view with 24 pixels to spare at the side, so part of its neighbour can
// show.
void DeskRibbon::setCurrent(int index) {
    for (int i = 0; i < _chips.size(); ++i) _chips[i]->setCurrent(i == index);
    if (index >= 0 && index < _chips.size()) _strip->ensureWidgetVisible(_chips[index], 24, 0);
}

}  // namespace quandrel
