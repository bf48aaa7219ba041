/*
 * Lays out an answer as a card: a head row, the answer's lines, an optional note, then the steps
 * with the thumb and copy marks. The constructor builds all of it from the fields and the scale.
 * On a handheld the steps go to StepGrid, which pairs short pills and places them by hand;
 * otherwise pills and marks share one wrapping flow. StepGrid takes both its height and its
 * children's places from place(), so the two agree. Locked steps keep their pills but get no tap
 * callback, and relatedSteps() follows the same rule for its own labelled row.
 */
#include "shell/chat/current/answer_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "l10n/classic_chat_texts.h"
#include "shell/chat/current/classic_pieces.h"
#include "theme/answer_card_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/scenery/neon_glyph.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

namespace cardTexts = classic_chat_texts;
const AnswerCardStyle& cardLook = style::answerCard;
const StepPillStyle& cardPill = style::stepPill;

// A row of marks that keeps to its own width.
QWidget* cardMarkRow(const QList<QWidget*>& marks, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("answer-marks"));
    auto* layout = flushRow(row, 0);
    for (QWidget* mark : marks) {
        // The marks arrive as children of another widget and move here, so that they are placed
        // and destroyed with the row.
        mark->setParent(row);
        layout->addWidget(mark);
    }
    row->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return row;
}

// StepGrid measures labels with this font, so its pairing holds only while the pills draw their
// labels in the same one.
QFont cardStepFont(ChatScale scale) { return AppTheme::textFont(scale.pick(cardPill.text), cardPill.weight); }

}  // namespace

// ---- the card ----

AnswerCard::AnswerCard(AnswerCardFields fields, ChatScale scale, QWidget* parent)
    : QWidget(parent), _fields(std::move(fields)), _scale(scale), _shown(classic::shownAnswer(_fields.answer, scale)) {
    // _shown is what shownAnswer() gives for this scale, and the head, the steps and the copied
    // text come from it. The lines are made from _fields.answer instead.
    setObjectName(QStringLiteral("answer-card"));
    auto* column = new QVBoxLayout(this);
    if (scale.handheld)
        column->setContentsMargins(cardLook.padLeft, cardLook.padTop, cardLook.padRight, cardLook.padBottom);
    else
        column->setContentsMargins(cardLook.padH, cardLook.padV, cardLook.padH, cardLook.padV);
    column->setSpacing(0);

    // Head row: the sign, the title typed in, and the pin.
    auto* head = flushRow(nullptr, cardLook.glyphGap);
    const qreal glyphSide = scale.glyph();
    // head has no widget behind it yet, so its items are given the card as parent here;
    // addLayout() below hands the row itself to the column.
    auto* glyph = new NeonGlyph(_shown.glyph, QColor::fromRgba(_shown.accent), glyphSide, this);
    glyph->setObjectName(QStringLiteral("answer-glyph"));
    glyph->setFixedSize(int(glyphSide), int(glyphSide));
    head->addWidget(glyph, 0, Qt::AlignVCenter);
    QWidget* title = classic::typeIn(_shown.title, AppTheme::textFont(scale.title(), cardLook.titleWeight),
                                     QColor::fromRgba(tone::lightText), this);
    // Takes the width the sign and the pin leave, which keeps the pin at the right edge.
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    head->addWidget(title, 1, Qt::AlignVCenter);
    if (_fields.onPin) {
        // The ink circle spans the ink radius; the touch target keeps at least 44 around it.
        const qreal icon = scale.pick(cardLook.pinIcon);
        // Pads the icon out to the circle's diameter: an icon of 20 with a radius of 18 gives 8 on
        // each side, 36 in all.
        const int pad = int(std::round(scale.pick(cardLook.inkRadius) - icon / 2));
        auto* pin = new classic::IconMark(QStringLiteral("push_pin"), icon, QColor::fromRgba(tone::muted), pad);
        pin->setObjectName(QStringLiteral("answer-pin"));
        pin->setToolTip(tx(cardTexts::pin));
        connect(pin, &QAbstractButton::clicked, this, [this] {
            if (_fields.onPin) _fields.onPin();
        });
        head->addWidget(new CsTouchTarget(pin, Qt::AlignCenter, cardLook.touchTarget, this), 0, Qt::AlignVCenter);
    }
    column->addLayout(head);

    // The lines, drawn from the card itself: its handheld copy differs only in its steps.
    if (!_fields.answer.lines.isEmpty()) {
        column->addSpacing(cardLook.linesAbove);
        const AnswerLineContext context{scale, _fields.stepsLocked, _fields.openPage, explainsAnswer(_fields.answer, scale)};
        for (const AnswerLine& line : _fields.answer.lines) {
            QWidget* view = answerLineOf(line, _fields.answer, context);
            // A line may have no view; it then takes no room in the column.
            if (!view) continue;
            view->setParent(this);
            column->addWidget(view);
        }
    }

    const QString note = _fields.note.trimmed();
    // A note of nothing but spaces counts as none and adds neither a gap nor an icon.
    if (!note.isEmpty()) {
        column->addSpacing(cardLook.noteAbove);
        auto* row = flushRow(nullptr, cardLook.noteGap);
        auto* icon = new classic::IconMark(QStringLiteral("translate"), scale.pick(cardLook.noteIcon), QColor::fromRgba(tone::cyan), 0,
                                           this);
        // The same class makes the clickable pin, so here the mouse is let through and the arrow
        // kept, to show a plain sign.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        icon->setCursor(Qt::ArrowCursor);
        row->addWidget(icon, 0, Qt::AlignTop);
        QFont font = AppTheme::textFont(scale.pick(cardLook.noteText));
        font.setItalic(true);
        QLabel* text = plainLabel(note, font, QColor::fromRgba(tone::lightText), this);
        text->setObjectName(QStringLiteral("answer-note"));
        row->addWidget(text, 1);
        column->addLayout(row);
    }

    // Steps and marks.
    const bool finished = !_shown.later;
    // Makes new widgets at every call, parented to the card, so call it only where the list is
    // then placed; otherwise they would lie loose in the card's corner. The count is of buttons,
    // not widgets: the thumbs are one widget but two buttons, so with the copy button it is 3.
    // StepGrid reserves width by it.
    auto marks = [&] {
        QList<QWidget*> list;
        int buttons = 0;
        if (_fields.onThumb) {
            list << classic::thumbs(_fields.thumb, _fields.onThumb, scale, this);
            buttons += 2;
        }
        if (finished) {
            list << classic::copyButton(copyText(), scale, this);
            buttons += 1;
        }
        return std::pair{list, buttons};
    };
    // Captures the card, which as the pills' ancestor outlives them. The lock is checked here as
    // well as where the pills get their callbacks.
    const auto onStep = [this](const IntentStep& step) {
        if (!_fields.stepsLocked && _fields.onStep) _fields.onStep(step);
    };
    if (!_shown.steps.isEmpty() && scale.handheld) {
        column->addSpacing(cardLook.stepsAbove);
        auto [list, buttons] = marks();
        column->addWidget(new StepGrid(_shown.steps, _fields.stepsLocked, onStep, list, buttons, scale, this));
    } else if (_shown.steps.isEmpty()) {
        // Without steps, an answer still to be finished or without a title shows no marks at all,
        // not even thumbs.
        if (finished && !_shown.title.isEmpty()) {
            auto [list, buttons] = marks();
            column->addWidget(cardMarkRow(list, this), 0, Qt::AlignRight | Qt::AlignBottom);
        }
    } else {
        column->addSpacing(cardLook.stepsAbove);
        auto* wrap = new QWidget(this);
        wrap->setObjectName(QStringLiteral("answer-steps"));
        auto* flow = new WrapLayout(cardLook.stepGap, cardLook.stepGap, wrap);
        for (const IntentStep& step : _shown.steps) {
            classic::PillFields pill{step.label, step.primary, step.danger, {}, {}, {}, false};
            if (!_fields.stepsLocked) pill.onTap = [onStep, step] { onStep(step); };
            flow->addWidget(classic::askPill(std::move(pill), scale, wrap));
        }
        auto [list, buttons] = marks();
        // The marks join the pills' flow after the last step, so they sit beside it or wrap below
        // with the rest.
        for (QWidget* mark : list) {
            mark->setParent(wrap);
            flow->addWidget(mark);
        }
        column->addWidget(wrap);
    }
}

QString AnswerCard::copyText() const { return classic::plainTextOf(_shown, _fields.note); }

void AnswerCard::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QPainterPath path = classic::tailedPath(r, cardLook.radius, cardLook.tailRadius, true);
    // The faint accent glow: a few widening strokes, fainter outwards.
    QColor glow = QColor::fromRgba(tone::cyan);
    // Widest first: widths 6, 4 and 2 at a third, a half and all of glowOpacity. The strokes
    // overlap, so the glow gathers towards the edge, and the fill painted last goes over their
    // inner halves.
    for (int i = 3; i >= 1; --i) {
        glow.setAlphaF(cardLook.glowOpacity / i);
        p.setPen(QPen(glow, i * 2.0));
        p.drawPath(path);
    }
    p.fillPath(path, QColor::fromRgba(cardLook.fill));
}

// ---- the step grid ----

struct StepGrid::Placed {
    // A child and its place within the grid. place() only lists these and moves nothing, so a
    // height can be worked out for a width the grid does not have.
    QWidget* view = nullptr;
    QRect box;
};

StepGrid::StepGrid(QList<IntentStep> steps, bool stepsLocked, std::function<void(const IntentStep&)> onStep,
                   QList<QWidget*> marks, int markButtons, ChatScale scale, QWidget* parent)
    : QWidget(parent), _steps(std::move(steps)), _markButtons(markButtons), _scale(scale) {
    setObjectName(QStringLiteral("answer-step-grid"));
    heightFollowsWidth(this, QSizePolicy::Expanding, QSizePolicy::Preferred);
    for (const IntentStep& step : _steps) {
        classic::PillFields pill{step.label, step.primary, step.danger, {}, {}, {}, true};
        // Copies both the callback and the step, so a tap does not depend on _steps.
        if (!stepsLocked && onStep) pill.onTap = [onStep, step] { onStep(step); };
        _pills << classic::askPill(std::move(pill), scale, this);
    }
    // With no marks there is no row, and place() leaves out its room.
    if (!marks.isEmpty()) _marks = cardMarkRow(marks, this);
}

qreal StepGrid::labelWidth(int index) const {
    return QFontMetricsF(cardStepFont(_scale)).horizontalAdvance(_steps.at(index).label);
}

QList<QList<int>> StepGrid::groupsFor(const QList<qreal>& labelWidths, qreal width) {
    // Pairs neighbours from the top and keeps their order; both labels must fit half the width.
    // With width 300, gap 10 and labelRoom 40, half is 145 and labels up to 105 fit: 90, 100, 120,
    // 80 become {0, 1}, {2}, {3}.
    const qreal half = (width - cardPill.gap) / 2;
    const auto fits = [](qreal label, qreal w) { return label + cardPill.labelRoom <= w; };
    QList<QList<int>> groups;
    for (int i = 0; i < labelWidths.size();) {
        if (i + 1 < labelWidths.size() && fits(labelWidths[i], half) && fits(labelWidths[i + 1], half)) {
            groups.append(QList<int>{i, i + 1});
            i += 2;
        } else {
            groups.append(QList<int>{i});
            i += 1;
        }
    }
    return groups;
}

bool StepGrid::marksFitBeside(qreal labelWidth, qreal width, int markButtons, ChatScale scale) {
    // An icon of 18 with a pad of 8 makes 34 per button. Three buttons and a gap of 10 leave 188
    // of 300, so with a labelRoom of 40 the label may be up to 148 wide.
    const qreal each = scale.markIcon() + 2 * scale.markPad();
    return labelWidth + cardPill.labelRoom <= width - markButtons * each - cardPill.gap;
}

QList<StepGrid::Placed> StepGrid::place(int width) const {
    QList<qreal> widths;
    for (int i = 0; i < _steps.size(); ++i) widths << labelWidth(i);
    const QList<QList<int>> groups = groupsFor(widths, width);
    // Only a last step that stands alone can share its row with the marks; after a pair, or with
    // no steps, they get a row of their own.
    const bool beside = _marks && !groups.isEmpty() && groups.last().size() == 1 &&
                        marksFitBeside(widths.at(groups.last().first()), width, _markButtons, _scale);
    QList<Placed> placed;
    int y = 0;
    const int half = (width - cardPill.gap) / 2;
    for (int g = 0; g < groups.size(); ++g) {
        if (g > 0) y += cardPill.gap;
        const QList<int>& group = groups[g];
        int rowHeight = 0;
        if (group.size() == 2) {
            QWidget* a = _pills[group[0]];
            QWidget* b = _pills[group[1]];
            rowHeight = std::max(a->heightForWidth(half), b->heightForWidth(half));
            placed.append({a, QRect(0, y, half, rowHeight)});
            // Set from the right edge, so an odd pixel goes into the gap: width 301 with a gap of
            // 10 gives halves of 145 and a second pill at 156.
            placed.append({b, QRect(width - half, y, half, rowHeight)});
        } else if (beside && g == groups.size() - 1) {
            const QSize marks = _marks->sizeHint();
            const int pillWidth = width - marks.width() - cardPill.gap;
            QWidget* pill = _pills[group[0]];
            // The row is as tall as its taller part; the marks are centred in it while the pill
            // fills it.
            rowHeight = std::max(pill->heightForWidth(pillWidth), marks.height());
            placed.append({pill, QRect(0, y, pillWidth, rowHeight)});
            placed.append({_marks, QRect(width - marks.width(), y + (rowHeight - marks.height()) / 2, marks.width(), marks.height())});
        } else {
            QWidget* pill = _pills[group[0]];
            rowHeight = pill->heightForWidth(width);
            placed.append({pill, QRect(0, y, width, rowHeight)});
        }
        y += rowHeight;
    }
    if (_marks && !beside) {
        const QSize marks = _marks->sizeHint();
        y += cardPill.marksBelow;
        placed.append({_marks, QRect(width - marks.width(), y, marks.width(), marks.height())});
    }
    return placed;
}

int StepGrid::heightForWidth(int width) const {
    int bottom = 0;
    // QRect::bottom() is the last row inside the box, hence the 1: a box at y 50 that is 40 high
    // ends at 89 and needs 90. With nothing placed the height is 0.
    for (const Placed& p : place(std::max(width, 1))) bottom = std::max(bottom, p.box.bottom() + 1);
    return bottom;
}

QSize StepGrid::sizeHint() const {
    // The height needs a width to start from. The floor of 320 keeps a grid not laid out yet from
    // asking for the height of a very narrow one.
    const int w = std::max(width(), 320);
    return {w, heightForWidth(w)};
}

// No least height is claimed here, as the real one depends on the width and comes from
// heightForWidth().
QSize StepGrid::minimumSizeHint() const { return {80, 0}; }

void StepGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The grid has no layout of its own, so this is where its children get their places.
    for (const Placed& p : place(width())) p.view->setGeometry(p.box);
}

// ---- related steps ----

QWidget* relatedSteps(const QList<IntentStep>& steps, bool stepsLocked, std::function<void(const IntentStep&)> onStep,
                      ChatScale scale, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("related-steps"));
    auto* column = columnLayout(box, QMargins(0, cardLook.stepsAbove, 0, 0));
    auto* wrap = new QWidget(box);
    auto* flow = new WrapLayout(cardLook.stepGap, cardLook.stepGap, wrap);
    // The label is the first item of the flow, so the pills start beside it and wrap under it.
    flow->addWidget(plainLabel(tx(cardTexts::related), AppTheme::textFont(scale.pick(ScaledSize{13.5, 12.5}), 600),
                               QColor::fromRgba(tone::muted), wrap));
    for (const IntentStep& step : steps) {
        // The step's own primary and danger flags are not passed on: related steps look alike
        // whatever they do.
        classic::PillFields pill{step.label, false, false, {}, {}, {}, false};
        if (!stepsLocked && onStep) pill.onTap = [onStep, step] { onStep(step); };
        flow->addWidget(classic::askPill(std::move(pill), scale, wrap));
    }
    column->addWidget(wrap);
    return box;
}

}  // namespace quandrel
