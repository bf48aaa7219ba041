/*
 * Turns one conversation entry into widgets of the console look. The entry view chooses its form
 * once, in its constructor: an echoed question, a waiting line, plain text or a card panel. The
 * answer forms share a translucent frame and, where they apply, a source chip, step buttons and
 * marks. State such as the lock, the thumb and the text is read while building, so a changed entry
 * needs a new view. Taps go back through callbacks copied from the chat parts, paired with a weak
 * pointer to the entry: a view does not keep its entry alive, and a tap after the entry is gone
 * does nothing.
 */
#include "shell/chat/console/console_entries.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "shell/answers/talk/talk_answers.h"
#include "shell/cards/answer_footnotes.h"
#include "shell/cards/marked_text.h"
#include "shell/chat/current/answer_card.h"
#include "shell/chat/kit/answer_lines.h"
#include "shell/chat/kit/chat_kit_functions.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/chat/kit/compact_objects.h"
#include "shell/chat/kit/conversation_views.h"
#include "shell/chat/kit/dislike_reason_line.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/scenery/neon_glyph.h"
#include "theme/app_theme.h"
#include "theme/console_style.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/paced_loops.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

const ConsoleStyle& cs() { return style::console; }

QColor consoleTint(QRgb rgb, qreal opacity) { return withOpacity(QColor::fromRgba(rgb), opacity); }

// Rounds to the nearest whole pixel with halves away from zero, so 12.5 gives 13 where a plain
// cast would give 12.
int consoleRound(qreal v) { return int(std::lround(v)); }

// Hands back two things: the box as the result and its layout through `out`, which must not be
// null. With a null parent the box is free until a layout or another widget takes it.
QWidget* consoleBareColumn(QWidget* parent, int spacing, QVBoxLayout** out) {
    auto* box = new QWidget(parent);
    auto* column = flushColumn(box, spacing);
    *out = column;
    return box;
}

// The accent-tinted plate of an echoed question.
class ConsoleEchoPlate final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(consoleTint(cs().accent, cs().echoTint));
        // The same corner radius as the answer panels, so that question and answer look like one
        // family.
        p.drawRoundedRect(QRectF(rect()), cs().toneRadius, cs().toneRadius);
    }
};

// The source chip's plate: the chip colour at a tenth.
class ConsoleSourcePlate final : public QWidget {
public:
    ConsoleSourcePlate(QColor color, QWidget* parent) : QWidget(parent), _color(color) {}

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(_color, cs().sourcePlate));
        // Half the height as radius makes the ends full half circles whatever the text size.
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }

private:
    QColor _color;
};

}  // namespace

// ---- scan bar ----

std::optional<QRectF> consoleScanBeam(qreal width, qreal height, qreal t) {
    // The beam travels from wholly outside the left edge to wholly outside the right one, so the
    // path is the bar's width plus the beam's. With a width of 100 and a beam of 30, t = 0 puts x
    // at -30, t = 0.5 at 35 and t = 1 at 100.
    const qreal beam = cs().scanBeam * width;
    const qreal x = (width + beam) * t - beam;
    // Cuts the beam to the bar. In the same example t = 0.1 gives x = -17, so the visible part
    // runs from 0 to 13; at t = 0 and t = 1 nothing is left and the result is empty.
    const qreal left = std::max<qreal>(0, x);
    const qreal right = std::min(width, x + beam);
    // Rounding leaves a sliver at the ends of the pass: less than a thousandth of a pixel is none.
    if (right - left < 1e-3 || height <= 0) return std::nullopt;
    // The rectangle is relative to the bar's own corner, so a caller that paints elsewhere has to
    // shift it.
    return QRectF(left, 0, right - left, height);
}

ConsoleScan::ConsoleScan(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("console-scan"));
    const QSize size(cs().scanWidth, cs().scanHeight);
    _paint = new PacedPaint(size, cs().scanPeriodMs, cs().scanRest, [](QPainter& p, const QRectF& box, qreal t) {
        const QColor accent = QColor::fromRgba(cs().accent);
        p.setPen(Qt::NoPen);
        // The track is painted before the early return below, so the bar stays visible while the
        // beam is outside it.
        p.setBrush(withOpacity(accent, cs().scanTrack));
        p.drawRoundedRect(box, cs().scanRadius, cs().scanRadius);
        const std::optional<QRectF> cut = consoleScanBeam(box.width(), box.height(), t);
        if (!cut) return;
        // Repeats the position formula of consoleScanBeam, because the gradient must span the
        // whole beam and not its visible part. Spread over the cut, the glow would be squeezed at
        // both ends of the pass. A change to the formula has to be made in both places.
        const qreal beam = cs().scanBeam * box.width();
        const qreal x = (box.width() + beam) * t - beam;
        QLinearGradient glow(QPointF(box.left() + x, 0), QPointF(box.left() + x + beam, 0));
        glow.setColorAt(0, withOpacity(accent, 0));
        glow.setColorAt(0.5, accent);
        glow.setColorAt(1, QColor::fromRgba(cs().scanGlint));
        p.setBrush(glow);
        // Shifts the cut from bar coordinates to those of the painter's box, as the gradient's
        // points already are.
        p.drawRoundedRect(cut->translated(box.topLeft()), cs().scanRadius, cs().scanRadius);
    }, this);
    auto* row = flushRow(this);
    row->addWidget(_paint, 0, Qt::AlignVCenter);
    setFixedWidth(cs().scanWidth);
}

// ---- panel frame ----

ConsoleTone::ConsoleTone(QWidget* child, QMargins padding, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("console-tone"));
    // The layout makes the child a child of this frame, which is why callers can build the body
    // without a parent. A null child leaves an empty frame.
    auto* box = columnLayout(this, padding, 0);
    if (child) box->addWidget(child);
}

// Equal on all four sides. The plain text answer does not use it and passes its own uneven
// margins.
QMargins ConsoleTone::padding(ChatScale scale) {
    const int side = consoleRound(scale.pick(cs().tonePad));
    return {side, side, side, side};
}

void ConsoleTone::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    // Half a pixel inwards, so the one-pixel outline covers whole pixels and is not cut off at the
    // widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, cs().toneRadius, cs().toneRadius);
    // Dark and a little translucent, lighter at the top left, so the stage's light shows through.
    QLinearGradient fill(r.topLeft(), r.bottomRight());
    fill.setColorAt(0, QColor::fromRgba(cs().toneTop));
    fill.setColorAt(1, QColor::fromRgba(cs().toneBottom));
    p.fillPath(path, fill);
    p.setPen(QPen(consoleTint(cs().accent, 0.16), 1));
    p.drawPath(path);
}

// ---- command button ----

ConsoleCommand::ConsoleCommand(const QString& label, Kind kind, std::optional<QString> badge,
                               std::function<void()> onTap, ChatScale scale, QWidget* parent)
    : QWidget(parent), _label(label), _kind(kind), _badge(std::move(badge)), _onTap(std::move(onTap)), _scale(scale) {
    setObjectName(QStringLiteral("console-cmd"));
    const QColor text = textColor();
    // The colour is fixed here by value, since the kind of a button does not change after
    // construction.
    _text = new ClampedText(label, AppTheme::textFont(scale.pick(cs().cmdText), 700), [text] { return text; }, 2, this);
    // Without this the label would take the presses that land on it, and the button would react
    // only around its text.
    _text->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Reads the member, not the parameter, which has been moved from by now. A button without a
    // callback keeps the arrow and ignores presses.
    setCursor(_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The hint is the widest the button gets: a layout may squeeze it down to minimumSizeHint but
    // does not stretch it.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

// Danger is tested before primary, so a step marked as both looks dangerous. textColor and the
// badge plate follow the same precedence; changing one alone would put the wrong text on the fill.
QColor ConsoleCommand::fill() const {
    if (_kind.danger) return consoleTint(cs().danger, cs().dangerFill);
    if (_kind.primary) return QColor::fromRgba(cs().accent);
    return withOpacity(Qt::white, cs().otherFill);
}

QColor ConsoleCommand::textColor() const {
    if (_kind.danger) return QColor::fromRgba(cs().dangerText);
    if (_kind.primary) return QColor::fromRgba(cs().ink);
    return QColor::fromRgba(cs().light);
}

// Limits a button to the window's width less a fixed margin, so a long label wraps rather than
// runs off the side. With a margin of 40, a window of 400 gives 360; a window of 40 or less gives
// no limit, which avoids a zero or negative width.
int ConsoleCommand::maxWidth() const {
    const QWidget* w = window();
    const int windowWidth = w ? w->width() : 0;
    return windowWidth > cs().cmdWindowLess ? windowWidth - cs().cmdWindowLess : QWIDGETSIZE_MAX;
}

// The room the badge takes before the label: a figure 30 wide takes 30 + 10 + 6 = 46, and no badge
// takes nothing. The 10 must match the plate drawn in paintEvent, or the label would overlap the
// plate or drift from it.
int ConsoleCommand::badgeWidth() const {
    if (!_badge) return 0;
    const QFontMetrics fm(AppTheme::figureFont(cs().badgeText, 800));
    return fm.horizontalAdvance(*_badge) + 10 + 6;  // the plate's own margin, then the gap to the label
}

// Measures the label on one line, then asks the wrapped text how high it gets in the width that is
// left. With sides of 12, no badge and a label of 100, the width is 24 + 102 = 126 and the text
// gets 102. Capped at 90, the text gets 66 and the button grows in height instead. The fonts here
// must be those of the label and the badge.
QSize ConsoleCommand::sizeHint() const {
    const QFontMetrics fm(AppTheme::textFont(_scale.pick(cs().cmdText), 700));
    const int textWidth = fm.horizontalAdvance(_label) + 2;
    const int width = std::min(maxWidth(), 2 * cs().cmdSide + badgeWidth() + textWidth);
    // At least one pixel, because a long badge in a narrow window could otherwise leave the text a
    // negative width.
    const int inner = std::max(1, width - 2 * cs().cmdSide - badgeWidth());
    const int textHeight = _text->heightForWidth(inner);
    // The text keeps 12 pixels of height to spare, about 6 above and 6 below, once it outgrows the
    // normal button height.
    const int height = std::max(consoleRound(_scale.pick(cs().cmdHeight)), textHeight + 12);
    return {width, height};
}

// Allows squeezing down to the sides, the badge and 24 pixels of text. A button that is naturally
// narrower keeps its own width as the minimum.
QSize ConsoleCommand::minimumSizeHint() const {
    const QSize hint = sizeHint();
    return {std::min(hint.width(), 2 * cs().cmdSide + badgeWidth() + 24), hint.height()};
}

// Places the label by hand, as the button has no layout. The inner width is derived as in
// sizeHint, so at the hinted size the text wraps exactly as it was measured.
void ConsoleCommand::resizeEvent(QResizeEvent*) {
    const int left = cs().cmdSide + badgeWidth();
    const int inner = std::max(1, width() - left - cs().cmdSide);
    const int h = _text->heightForWidth(inner);
    _text->setGeometry(left, (height() - h) / 2, inner, h);
}

void ConsoleCommand::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    QColor shade = fill();
    if (_down) shade = shade.lighter(115);
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(rect()), cs().cmdRadius, cs().cmdRadius);
    // Everything below belongs to the badge; the label is a child widget and paints itself.
    if (!_badge) return;
    const QFont font = AppTheme::figureFont(cs().badgeText, 800);
    const QFontMetrics fm(font);
    const QRectF plate(cs().cmdSide, (height() - fm.height() - 4) / 2.0, fm.horizontalAdvance(*_badge) + 10,
                       fm.height() + 4);
    // A dark plate shows on the accent fill, a light one on the others. Danger is excluded so that
    // a step that is both primary and dangerous gets the plate matching its danger fill.
    p.setBrush(_kind.primary && !_kind.danger ? withOpacity(Qt::black, cs().badgePlateOnPrimary)
                                              : withOpacity(Qt::white, cs().badgePlate));
    p.drawRoundedRect(plate, 5, 5);
    p.setFont(font);
    p.setPen(textColor());
    p.drawText(plate, Qt::AlignCenter, *_badge);
}

void ConsoleCommand::mousePressEvent(QMouseEvent* e) {
    // An ignored press travels on to the parent widget, so an inert button does not swallow it.
    if (!_onTap || e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    _down = true;
    update();
}

void ConsoleCommand::mouseReleaseEvent(QMouseEvent* e) {
    if (!_onTap || !_down) {
        e->ignore();
        return;
    }
    _down = false;
    update();
    // Releasing outside the button cancels the tap. The callback comes last, after the pressed
    // look is cleared, so nothing of the button is touched once it has run.
    if (rect().contains(e->position().toPoint())) press();
}

void ConsoleCommand::press() {
    if (_onTap) _onTap();
}

// ---- command row ----

ConsoleCommands::ConsoleCommands(const QList<IntentStep>& steps, bool badges, OnStep onStep, QWidget* trailing,
                                 ChatScale scale, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("console-commands"));
    auto* flowBox = new QWidget(this);
    // A handheld centres each run of its one flow; a computer keeps the buttons to the left.
    auto* flow = new WrapLayout(cs().cmdGap, cs().cmdGap, flowBox);
    flow->setRunsCentred(scale.handheld);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const IntentStep& step = steps[i];
        std::optional<QString> badge;
        // Only the first nine steps can have a digit: index 0 shows "Alt 1", index 8 "Alt 9", and
        // a tenth step has no badge.
        if (badges && i < 9) badge = QStringLiteral("Alt ") + QString::number(i + 1);
        std::function<void()> tap;
        // The step is copied into the callback, since the list it comes from need not outlive the
        // row. Without onStep the tap stays empty and the button is inert, which is how a locked
        // card shows its steps.
        if (onStep) tap = [onStep, step] { onStep(step); };
        auto* button = new ConsoleCommand(step.label, {step.primary, step.danger}, badge, std::move(tap), scale, flowBox);
        flow->addWidget(button);
        // Kept in step order, so the button at index i is the one whose badge reads i + 1.
        _buttons << button;
    }
    if (scale.handheld) {
        // One centred flow: the buttons, then the marks.
        if (trailing) flow->addWidget(trailing);
        auto* column = flushColumn(this);
        column->addWidget(flowBox);
        return;
    }
    auto* row = flushRow(this, cs().cmdGap);
    // The buttons take all the spare width and the marks stay at the right. Both are aligned to
    // the bottom, so the marks sit beside the last run when the buttons wrap.
    row->addWidget(flowBox, 1, Qt::AlignBottom);
    if (trailing) row->addWidget(trailing, 0, Qt::AlignBottom | Qt::AlignRight);
}

// ---- marks ----

ConsoleMarks::ConsoleMarks(const ChatParts& parts, const OracleEntryPtr& entry, std::optional<QString> text,
                           QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("console-marks"));
    auto* row = flushRow(this, 2);
    // The two groups are independent: thumbs need a ratable entry, speech and copying need a text.
    // With neither, the widget is an empty row.
    if (entry && ChatParts::ratable(*entry)) {
        const std::weak_ptr<OracleEntry> held = entry;
        auto thumb = parts.thumb;
        auto* thumbs = new Thumbs(entry->thumb(), [held, thumb](bool good) {
            if (const OracleEntryPtr e = held.lock(); e && thumb) thumb(e, good);
        }, this);
        row->addWidget(thumbs);
    }
    if (text) {
        row->addWidget(new SpeakButton(this));
        auto* copy = new CopyButton(*text);
        row->addWidget(new CsTouchTarget(copy, Qt::AlignCenter, cs().markTarget, this));
    }
}

// ---- source chip ----

QWidget* consoleSource(const OracleEntryPtr& entry, ChatScale scale, QWidget* parent) {
    // A null entry is accepted and treated like one without provenance.
    const std::optional<Provenance> source = entry ? provenanceOf(entry) : std::nullopt;
    if (!source) {
        // Returns an empty widget of no size rather than null, so callers can put the result into
        // a layout without a check.
        auto* none = new QWidget(parent);
        none->setObjectName(QStringLiteral("console-source-none"));
        none->setFixedSize(0, 0);
        return none;
    }
    // The choice of colour and icon rests on the visible label. If the wording of that label
    // changes elsewhere, this comparison must follow, or model answers will look like the others.
    const bool model = source->label == QStringLiteral("модель");
    const QColor color = QColor::fromRgba(model ? cs().model : cs().accent);
    auto* chip = new ConsoleSourcePlate(color, parent);
    chip->setObjectName(QStringLiteral("console-source"));
    auto* row = rowLayout(chip, QMargins(7, 2, 8, 2), 4);
    row->addWidget(new IconView(model ? QStringLiteral("memory") : QStringLiteral("bolt"), cs().sourceIcon, color, chip));
    QString text = source->label;
    // The time is optional: the label "правила" with "850 мс" reads "правила · 850 мс", and
    // without a time just "правила".
    if (source->took) text += QStringLiteral(" · ") + *source->took;
    QLabel* label = plainLabel(text, AppTheme::figureFont(scale.pick(cs().sourceText), 700), color, chip);
    label->setObjectName(QStringLiteral("console-source-text"));
    row->addWidget(label);
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

QString consoleThinkingText(std::chrono::milliseconds gone, bool deep) {
    return thinkingWords(gone, deep) + QStringLiteral("  ") + tookText(gone);
}

// ---- entry ----

ConsoleEntry::ConsoleEntry(const ChatParts& parts, const OracleEntryPtr& entry, bool latestCard, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("console-entry"));
    // Picked once and handed to all the parts, so a change of scale takes effect only in a newly
    // built entry.
    const ChatScale scale = ChatScale::of(this);
    auto* column = flushColumn(this, 6);
    // The order of the tests decides the form: a question wins over all, then pending, and a card
    // is looked at only once the answer is no longer pending. An echo returns early, without the
    // gap at the end, and so stays close to the answer below it.
    if (entry->asked()) {
        _kind = QStringLiteral("echo");
        column->addWidget(echo(*entry, scale));
        return;
    }
    if (entry->isPending()) {
        _kind = QStringLiteral("thinking");
        column->addWidget(thinking(*entry, scale));
    } else if (!entry->card()) {
        _kind = QStringLiteral("said");
        column->addWidget(said(parts, entry, scale));
    } else {
        _kind = QStringLiteral("panel");
        column->addWidget(panel(parts, entry, latestCard, scale));
    }
    // The line asking for a reason appears only for a disliked entry that has a question. It
    // stands under the frame, whichever of the answer forms was built.
    if (entry->thumb() == false && entry->question()) {
        const std::weak_ptr<OracleEntry> held = entry;
        auto give = parts.reason;
        auto* reasons = new DislikeReasonLine(entry->reason(), [held, give](const QString& why) {
            if (const OracleEntryPtr e = held.lock(); e && give) give(e, why);
        }, scale, this);
        column->addWidget(reasons);
    }
    column->addSpacing(cs().entryGap);
}

// Dereferences the asked text, so it may be called only for an entry that has one; the constructor
// checks this first.
QWidget* ConsoleEntry::echo(const OracleEntry& entry, ChatScale scale) {
    auto* plate = new ConsoleEchoPlate(this);
    plate->setObjectName(QStringLiteral("console-echo"));
    auto* row = new QHBoxLayout(plate);
    const int pad = consoleRound(scale.pick(cs().tonePad));
    row->setContentsMargins(pad - 4, 8, pad, 8);
    row->setSpacing(6);
    const QColor accent = QColor::fromRgba(cs().accent);
    row->addWidget(new IconView(QStringLiteral("chevron_right"), scale.pick(cs().echoText) + 4, accent, plate), 0,
                   Qt::AlignTop);
    auto* question = new FoldedText(*entry.asked(), AppTheme::textFont(scale.pick(cs().echoText), cs().echoWeight),
                                    QColor::fromRgba(cs().light), plate);
    question->setObjectName(QStringLiteral("console-echo-text"));
    row->addWidget(question, 1);
    QLabel* at = plainLabel(entry.at().toLocalTime().toString(QStringLiteral("HH:mm")),
                            AppTheme::figureFont(scale.pick(cs().timeText)), QColor::fromRgba(cs().grey), plate);
    at->setObjectName(QStringLiteral("console-echo-time"));
    // Keeps the time on one line when a long question presses on it.
    at->setWordWrap(false);
    row->addWidget(at, 0, Qt::AlignTop);
    return plate;
}

QWidget* ConsoleEntry::thinking(const OracleEntry& entry, ChatScale scale) {
    auto* body = new QWidget;
    auto* row = flushRow(body, 10);
    row->addWidget(new ConsoleScan(body), 0, Qt::AlignVCenter);
    const bool deep = entry.isDeep();
    const QFont font = AppTheme::figureFont(scale.pick(cs().thinkingText), 600);
    const QColor light = QColor::fromRgba(cs().light);
    // Takes the entry's own time and not the moment this view is built, so a redraw during a long
    // wait does not have to start counting from zero. The callback makes a fresh label for a given
    // elapsed time, and captures by value because it outlives this method.
    auto* clock = new ThinkingClock(entry.at(), std::chrono::milliseconds(cs().statusStepMs),
                                    [deep, font, light](std::chrono::milliseconds gone) -> QWidget* {
                                        QLabel* words = plainLabel(consoleThinkingText(gone, deep), font, light);
                                        words->setObjectName(QStringLiteral("console-thinking-text"));
                                        words->setWordWrap(false);
                                        return words;
                                    },
                                    {}, body);
    row->addWidget(clock, 1, Qt::AlignVCenter);
    auto* tone = new ConsoleTone(body, ConsoleTone::padding(scale), this);
    tone->setObjectName(QStringLiteral("console-thinking"));
    return tone;
}

QWidget* ConsoleEntry::said(const ChatParts& parts, const OracleEntryPtr& entry, ChatScale scale) {
    const bool streaming = isStreaming(*entry);
    const QString shown = streamedText(*entry);
    // Blank text does not count as finished, so an empty answer gets no speech and copy marks.
    const bool finished = !streaming && !shown.trimmed().isEmpty();
    // Tells an answer from other text of the conversation: it belongs to a question or comes from
    // the model. The source chip appears on answers even while they stream; the marks wait until
    // the text is complete.
    const bool answered = entry->question().has_value() || entry->isModel();
    QVBoxLayout* column = nullptr;
    QWidget* body = consoleBareColumn(nullptr, 8, &column);
    if (answered) column->addWidget(consoleSource(entry, scale, body), 0, Qt::AlignLeft);
    const qreal size = scale.pick(cs().saidText);
    if (streaming) {
        auto* words = new StreamingWords(shown, size, QColor::fromRgba(cs().light), body);
        words->setObjectName(QStringLiteral("console-streaming"));
        column->addWidget(words);
    } else {
        auto* text = new RichSaid(shown, size, cs().light, body);
        text->setObjectName(QStringLiteral("console-said-text"));
        column->addWidget(text);
    }
    if (!entry->footnotes().empty()) column->addWidget(new FootnotesLine(entry->footnotes(), scale, body));
    if (!entry->steps().isEmpty()) {
        // Two reasons to lock: the whole conversation is busy or this entry is.
        const bool locked = parts.busy || entry->isBusy();
        const std::weak_ptr<OracleEntry> held = entry;
        auto run = parts.step;
        column->addWidget(relatedSteps(entry->steps(), locked, [held, run](const IntentStep& step) {
            if (const OracleEntryPtr e = held.lock(); e && run) run(e, step);
        }, scale, body));
    }
    if (finished && answered) {
        column->addWidget(new ConsoleMarks(parts, entry, shown.trimmed(), body), 0, Qt::AlignRight);
    } else {
        // Takes the place of the marks, so the frame does not end right under the text.
        column->addSpacing(cs().saidGap);
    }
    const int pad = consoleRound(scale.pick(cs().saidPad));
    auto* tone = new ConsoleTone(body, QMargins(pad, pad - 2, pad, pad - 4), this);
    tone->setObjectName(QStringLiteral("console-said"));
    return tone;
}

// Needs an entry with a card, as it dereferences it. Builds from top to bottom: head, main
// figures, the remaining lines, the summary and the commands with the marks.
QWidget* ConsoleEntry::panel(const ChatParts& parts, const OracleEntryPtr& entry, bool latestCard,
                             ChatScale scale) {
    // All that follows uses this copy adapted to the device, not the entry's card. The headline
    // must come from the same copy, because it names the lines it has used by their index.
    const IntentAnswer card = answerForDevice(scale, *entry->card());
    const Headline headline = headlineOf(card);
    const bool locked = parts.busy || entry->isBusy();
    QVBoxLayout* column = nullptr;
    QWidget* body = consoleBareColumn(nullptr, 10, &column);

    // Head: sign, title, source.
    auto* head = flushRow(nullptr, 10);
    const QColor accent = QColor::fromRgba(card.accent);
    // The card's own sign; a section named by the glyph lends its sign, else its icon.
    QString signId = card.glyph;
    QString icon = QStringLiteral("help_outline");
    // Runs only when the card's glyph cannot be drawn by itself. It is then read as a section's
    // id: a drawable glyph of that section replaces it, otherwise the section's icon is used. If
    // no section matches, the question mark icon stays.
    if (!neonGlyphPath(signId)) {
        for (const ShellApp& app : parts.apps) {
            if (app.id != card.glyph) continue;
            if (app.glyph && neonGlyphPath(*app.glyph)) signId = *app.glyph;
            icon = app.icon;
        }
    }
    QWidget* sign = nullptr;
    if (neonGlyphPath(signId)) {
        auto* neon = new NeonGlyph(signId, accent, cs().glyph, body);
        neon->setOverhang(false);
        sign = neon;
    } else {
        sign = new IconView(icon, cs().glyph, accent, body);
    }
    sign->setObjectName(QStringLiteral("console-panel-sign"));
    head->addWidget(sign, 0, Qt::AlignTop);
    const QColor light = QColor::fromRgba(cs().light);
    auto* title = new ClampedText(card.title, AppTheme::textFont(scale.pick(cs().titleText), cs().titleWeight),
                                  [light] { return light; }, 12, body);
    title->setLineHeight(cs().titleLineHeight);
    title->setObjectName(QStringLiteral("console-panel-title"));
    head->addWidget(title, 1, Qt::AlignTop);
    head->addWidget(consoleSource(entry, scale, body), 0, Qt::AlignTop | Qt::AlignRight);
    column->addLayout(head);

    if (!headline.isEmpty()) {
        auto* strip = new FigureStrip(headline.figures, scale.pick(cs().figureSize), scale.pick(cs().figureWidth), body);
        strip->setObjectName(QStringLiteral("console-figures"));
        column->addWidget(strip);
    }

    QList<AnswerLine> rest;
    for (qsizetype i = 0; i < card.lines.size(); ++i)
        if (!headline.used.contains(int(i))) rest << card.lines[i];
    // Wrapped so that the line views can call it without knowing whether the host gave a page
    // callback.
    const OpenPage open = [page = parts.openPage](const QString& url, const QString& label) {
        if (page) page(url, label);
    };
    const AnswerLineContext lines{scale, locked, open, explainsAnswer(card, scale)};
    // One rule for every line, also the ones a fold shows once opened.
    const auto lineOf = [card, lines, open, locked](const AnswerLine& line) -> QWidget* {
        if (const auto* deal = std::get_if<DealRowLine>(&line)) return new CompactDeal(*deal);
        if (const auto* buy = std::get_if<BuyLine>(&line)) {
            CompactBuy::Open venue;
            if (!locked) {
                // Copies the purchase out of the line, since `buy` points into a line that may not
                // live until the tap. When locked, the callback stays empty.
                venue = [buy = *buy, card, open](const BuyVenueRow& row) { openBuyVenue(row, buy, card, open); };
            }
            return new CompactBuy(*buy, std::move(venue), style::console.buyShade);
        }
        return answerLineOf(line, card, lines);
    };
    // Folding works on what the headline left over, so a figure shown above is not repeated inside
    // a fold.
    for (const KitLine& line : foldRuns(rest)) {
        QWidget* view = nullptr;
        if (const auto* run = std::get_if<FoldedRun>(&line)) {
            view = new RunFold(*run, lineOf);
        } else {
            view = lineOf(std::get<AnswerLine>(line));
        }
        // A line may have no view here; it is skipped and not counted.
        if (!view) continue;
        view->setParent(body);
        column->addWidget(view);
        // Counts the views placed, not the card's lines: two single lines and a fold of three make
        // 3.
        ++_lines;
    }

    if (const std::optional<QString>& summary = entry->summary(); summary && !summary->trimmed().isEmpty()) {
        auto* row = flushRow(nullptr, 6);
        row->addWidget(new IconView(QStringLiteral("translate"), scale.pick(cs().summaryText) + 2,
                                    QColor::fromRgba(cs().accent), body), 0, Qt::AlignTop);
        QFont italic = AppTheme::textFont(scale.pick(cs().summaryText));
        italic.setItalic(true);
        QLabel* note = plainLabel(summary->trimmed(), italic, QColor::fromRgba(cs().light), body);
        note->setObjectName(QStringLiteral("console-summary"));
        row->addWidget(note, 1);
        column->addLayout(row);
    }

    std::optional<QString> plain;
    // A card marked as later gets no text, and so no speech or copy marks, while its thumbs can
    // still appear.
    if (!card.later) plain = answerPlainText(card, entry->summary());
    auto* marks = new ConsoleMarks(parts, entry, plain, body);
    ConsoleCommands::OnStep onStep;
    // Left empty when locked, which makes the buttons inert but keeps them in view.
    if (!locked) {
        const std::weak_ptr<OracleEntry> held = entry;
        onStep = [held, run = parts.step](const IntentStep& step) {
            if (const OracleEntryPtr e = held.lock(); e && run) run(e, step);
        };
    }
    // Added even when the card has no steps, because this row also holds the marks. The Alt digits
    // appear only on the card passed as the latest and not on a handheld, so older cards do not
    // claim the same keys.
    column->addWidget(new ConsoleCommands(card.steps, latestCard && !scale.handheld, std::move(onStep), marks, scale,
                                          body));
    auto* tone = new ConsoleTone(body, ConsoleTone::padding(scale));
    tone->setObjectName(QStringLiteral("console-panel"));
    // The frame is made without a parent and handed to the mark, which is what the entry's column
    // receives; the other forms return the frame itself.
    auto* mark = new ChatCardMark(tone, this);
    return mark;
}

}  // namespace quandrel
