/*
 * Builds the widgets for one conversation entry: a question bubble, said text, an answer card or a
 * waiting card. makeStreamEntry picks between them from the entry's state and adds the understood
 * line above and the dislike reasons below. The builders read the entry and the chat parts once
 * and hand back a widget tree; taps go back through copied callbacks from the parts, with the
 * entry held weakly. A card's steps pass through streamStepsOf, which splits them into one main
 * button and a row of follow chips. A step with an empty tap callback counts as locked, and that
 * is how a busy chat reaches the buttons.
 */
#include "shell/chat/stream/stream_entries.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/stream_texts.h"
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
#include "shell/chat/stream/stream_paint.h"
#include "shell/conversation/oracle_thread.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/smooth_painter.h"
#include "theme/stream_style.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/paced_loops.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/scenery/neon_glyph.h"

namespace quandrel {
namespace {

namespace streamTx = stream_texts;
const StreamEntryStyle& entryLook = style::streamEntry;

// The ground's shadows reach past its edge; the widget keeps this room for them.
constexpr int kGroundRoom = 8;

// Two separate reasons to lock: the whole chat is busy, or just this entry is. The result is read
// once while the widgets are built, so an entry must be built again for its steps to lock or
// unlock.
bool streamLocked(const ChatParts& parts, const OracleEntry& entry) { return parts.busy || entry.isBusy(); }

// The question bubble: cyan at a low opacity, every corner round but the bottom right one.
class StreamBubble final : public QWidget {
public:
    explicit StreamBubble(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.fillPath(stream_paint::bubblePath(QRectF(rect()), entryLook.askedRadius, entryLook.askedTail),
                   withOpacity(QColor::fromRgba(tone::cyan), entryLook.askedOpacity));
    }
};

// The dark rounded ground of a card, with its coloured glow and a drop shadow.
class StreamGround final : public QWidget {
public:
    // The padding is set as the widget's own contents margins, so that whoever lays out the card
    // can read it back, pass it to the layout and then clear it here.
    StreamGround(QColor glow, ChatScale scale, QWidget* parent) : QWidget(parent), _glow(glow) {
        setObjectName(QStringLiteral("stream-ground"));
        // The class is local to this source, so a dynamic property lets other code read the glow
        // colour without knowing the type.
        setProperty("glow", glow);
        // The shadow room is added to the padding because paintEvent draws the ground that far
        // inside the widget. With a side padding of 16, contents start 24 px from the widget's
        // edge and 16 px from the visible ground.
        const int r = kGroundRoom;
        if (scale.handheld)
            setContentsMargins(r + entryLook.padSideHandheld, r + entryLook.padTopHandheld, r + entryLook.padSideHandheld,
                               r + entryLook.padBottomHandheld);
        else
            setContentsMargins(r + entryLook.padSide, r + entryLook.padTop, r + entryLook.padSide, r + entryLook.padBottom);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        // The visible ground is the widget less the shadow room on all four sides: a widget of 316
        // by 116 shows a ground of 300 by 100 at (8, 8). Both shadows are painted before the
        // ground, which then covers their inner part.
        const QRectF box = QRectF(rect()).adjusted(kGroundRoom, kGroundRoom, -kGroundRoom, -kGroundRoom);
        const qreal radius = entryLook.groundRadius;
        stream_paint::softShadow(p, box, radius, withOpacity(_glow, entryLook.glowOpacity), entryLook.glowBlur, entryLook.glowSpread);
        stream_paint::softShadow(p, box, radius, QColor::fromRgba(entryLook.shadow), entryLook.shadowBlur, 0, entryLook.shadowDown);
        QLinearGradient g(box.topLeft(), box.bottomLeft());
        g.setColorAt(0, QColor::fromRgba(entryLook.groundTop));
        g.setColorAt(1, QColor::fromRgba(entryLook.groundBottom));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(box, radius, radius);
    }

private:
    QColor _glow;
};

// The circle of the accent at a low opacity that holds the card's sign.
class StreamGlyphDisc final : public QWidget {
public:
    StreamGlyphDisc(const QString& glyph, QColor accent, QWidget* parent) : QWidget(parent), _accent(accent) {
        setFixedSize(entryLook.glyphCircle, entryLook.glyphCircle);
        auto* centre = flushRow(this);
        QWidget* sign = nullptr;
        // A name with no neon path falls back to the auto_awesome icon, so the disc is not left
        // empty by an unknown or missing glyph.
        if (neonGlyphPath(glyph)) {
            auto* neon = new NeonGlyph(glyph, accent, entryLook.glyph, this);
            neon->setOverhang(false);
            sign = neon;
        } else {
            sign = new IconView(QStringLiteral("auto_awesome"), entryLook.glyph, accent, this);
        }
        sign->setObjectName(QStringLiteral("stream-card-sign"));
        centre->addWidget(sign, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(_accent, entryLook.glyphFill));
        p.drawEllipse(QRectF(rect()));
    }

private:
    QColor _accent;
};

// The understood line's tappable area.
class StreamUnderstood final : public QAbstractButton {
public:
    StreamUnderstood(const QString& words, ChatScale scale, std::function<void()> onTap, QWidget* parent)
        : QAbstractButton(parent) {
        setObjectName(QStringLiteral("stream-understood"));
        setCursor(Qt::PointingHandCursor);
        setToolTip(tx(streamTx::understoodTip));
        DelayedTip::attach(this, entryLook.understoodTipMs);
        setMinimumHeight(int(scale.pick(entryLook.understoodMin)));
        // paintEvent does not draw this text; the SpanText children show the words. It remains the
        // button's own text, which Qt offers to accessibility tools as its name.
        setText(words);
        auto* row = rowLayout(this,
                              QMargins(entryLook.understoodPadH, entryLook.understoodPadV, entryLook.understoodPadH, entryLook.understoodPadV),
                              0);
        const QColor cyan = QColor::fromRgba(tone::cyan);
        auto* sparkle = new IconView(QStringLiteral("auto_awesome"), entryLook.sparkle, cyan, this);
        row->addWidget(sparkle, 0, Qt::AlignVCenter);
        row->addSpacing(entryLook.sparkleGap);
        const qreal size = scale.pick(entryLook.understoodText);
        // "Понял: " then the words in bold and bright, on one line cut with an ellipsis.
        Spans spans;
        spans.append(StyledSpan{tx(streamTx::understood), {}, {}});
        spans.append(StyledSpan{words, SpanStyle{}.withWeight(700).withColor(tone::lightText), {}});
        const SpanStyle base = SpanStyle{}.withSize(size).withColor(tone::grey);
        // This text gets the row's stretch while the fix word and the pencil get none, so a long
        // question is cut here and those two keep their place at the end.
        auto* text = new SpanText(spans, base, 1, this);
        text->setObjectName(QStringLiteral("stream-understood-text"));
        row->addWidget(text, 1, Qt::AlignVCenter);
        row->addSpacing(entryLook.fixGap);
        auto* fix = new SpanText(Spans{StyledSpan{tx(streamTx::fix), {}, {}}}, SpanStyle{}.withSize(size).withWeight(700).withColor(tone::cyan), 1, this);
        fix->setObjectName(QStringLiteral("stream-understood-fix"));
        row->addWidget(fix, 0, Qt::AlignVCenter);
        row->addSpacing(entryLook.pencilGap);
        row->addWidget(new IconView(QStringLiteral("edit"), entryLook.pencil, cyan, this), 0, Qt::AlignVCenter);
        // Presses must land on the button whichever child lies under the pointer. The search
        // covers the children that exist now, so it has to stay after the last one is created; a
        // child added later would not get the attribute.
        for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
            if (onTap) onTap();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // At rest nothing is painted and the line looks like plain text. The wash shows under the
        // pointer and is twice as strong, 0.1 against 0.05, while pressed.
        if (!underMouse() && !isDown()) return;
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(Qt::white, isDown() ? 0.1 : 0.05));
        p.drawRoundedRect(QRectF(rect()), entryLook.understoodRadius, entryLook.understoodRadius);
    }
};

// The row under an answer: the thumbs when it may be rated, then speak and copy.
QWidget* streamMarks(const ChatParts& parts, const OracleEntryPtr& entry, const std::optional<QString>& plain, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("stream-marks"));
    auto* layout = flushRow(row, 0);
    if (ChatParts::ratable(*entry)) {
        // The callback holds the entry weakly, so a widget still on screen does not keep a removed
        // entry alive. A tap after the entry is gone fails to lock and does nothing. The step and
        // reason callbacks follow the same pattern.
        const std::weak_ptr<OracleEntry> held = entry;
        // The function is copied out of the parts because they arrive by reference and may be gone
        // by the time of a tap. An empty function is checked for, since calling one would throw.
        auto* thumbs = new Thumbs(entry->thumb(), [thumb = parts.thumb, held](bool good) {
            if (const OracleEntryPtr e = held.lock(); e && thumb) thumb(e, good);
        }, row);
        layout->addWidget(thumbs);
    }
    // Added whether or not there are thumbs, so speak and copy stay at the right end even for an
    // entry that can't be rated.
    layout->addStretch(1);
    // Without plain text there is nothing to read out or copy, and the row holds the thumbs at
    // most.
    if (plain) {
        layout->addWidget(new SpeakButton(row));
        auto* copy = new CopyButton(*plain);
        copy->setObjectName(QStringLiteral("stream-copy"));
        layout->addWidget(new CsTouchTarget(copy, Qt::AlignCenter, entryLook.touch, row));
    }
    return row;
}

// The left margin is space that even a long question leaves free. The stretch inside the row takes
// up the rest, which pushes a short bubble to the right.
QWidget* streamAsked(const QString& question, ChatScale scale, QWidget* parent) {
    auto* item = new QWidget(parent);
    item->setObjectName(QStringLiteral("stream-asked"));
    auto* row = rowLayout(item, QMargins(int(scale.pick(entryLook.askedFree)), 0, 0, entryLook.askedBelow));
    row->addStretch(1);
    auto* bubble = new StreamBubble(item);
    auto* in = columnLayout(bubble,
                            QMargins(entryLook.askedPadH, entryLook.askedPadV, entryLook.askedPadH, entryLook.askedPadV));
    auto* text = new FoldedText(question, AppTheme::textFont(scale.pick(entryLook.askedText), 600),
                                QColor::fromRgba(tone::lightText), bubble);
    text->setObjectName(QStringLiteral("stream-asked-text"));
    in->addWidget(text);
    row->addWidget(bubble, 0);
    return item;
}

// The said text with its notes, steps and marks.
QWidget* streamWords(const ChatParts& parts, const OracleEntryPtr& entry, ChatScale scale, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("stream-words"));
    auto* column = columnLayout(box, QMargins(entryLook.wordsSide, 0, entryLook.wordsSide, 0), 6);
    // Text still arriving goes to a different widget than finished text, and gets no marks below.
    // Once the stream ends the entry has to be built again to become rich text with its marks.
    const bool streaming = isStreaming(*entry);
    const QString text = streamedText(*entry);
    QWidget* words = nullptr;
    if (streaming) {
        words = new StreamingWords(text, scale.pick(entryLook.words), QColor::fromRgba(tone::lightText), box);
        words->setObjectName(QStringLiteral("stream-streaming"));
    } else {
        words = new RichSaid(text, scale.pick(entryLook.words), tone::lightText, box);
        words->setObjectName(QStringLiteral("stream-said"));
    }
    column->addWidget(words);
    if (!entry->footnotes().empty()) column->addWidget(new FootnotesLine(entry->footnotes(), scale, box));
    if (!entry->steps().isEmpty()) {
        const std::weak_ptr<OracleEntry> held = entry;
        // The steps are shown even when locked; the lock is passed on to relatedSteps, unlike the
        // card, where it is expressed by an empty callback.
        column->addWidget(relatedSteps(entry->steps(), streamLocked(parts, *entry),
                                       [step = parts.step, held](const IntentStep& s) {
                                           if (const OracleEntryPtr e = held.lock(); e && step) step(e, s);
                                       },
                                       scale, box));
    }
    const QString trimmed = text.trimmed();
    // Marks need a finished text that answers a question or comes from the model, and something
    // left after trimming: a text of spaces and line breaks gets none. The trimmed text is also
    // what the copy button receives.
    if (!streaming && (entry->question() || entry->isModel()) && !trimmed.isEmpty())
        column->addWidget(streamMarks(parts, entry, trimmed, box));
    return box;
}

// The answer card on its ground.
QWidget* streamCard(const ChatParts& parts, const OracleEntryPtr& entry, ChatScale scale, QWidget* parent) {
    // The card is dereferenced unchecked, so the entry must have one; makeStreamEntry calls this
    // after testing for it. From here on the adapted answer is used instead of the entry's card,
    // apart from the later flag read near the end.
    const IntentAnswer answer = answerForDevice(scale, *entry->card());
    const bool locked = streamLocked(parts, *entry);
    const QColor accent = QColor::fromRgba(answer.accent);
    auto* ground = new StreamGround(accent, scale, parent);
    ground->setObjectName(QStringLiteral("stream-card"));
    // The ground's margins move to the column, and only then are cleared on the widget. A Qt
    // layout works inside its widget's contents margins, so leaving both would count the padding
    // twice; clearing first would lose it.
    auto* column = columnLayout(ground, ground->contentsMargins(), 0);
    ground->setContentsMargins(0, 0, 0, 0);

    // Made without a parent widget because the ground already has its column layout; addLayout
    // below gives this row its owner.
    auto* head = flushRow(nullptr, entryLook.glyphGap);
    head->addWidget(new StreamGlyphDisc(answer.glyph, accent, ground), 0, Qt::AlignTop);
    auto* title = new ClampedText(answer.title, AppTheme::textFont(scale.pick(entryLook.title), 800),
                                  [] { return QColor::fromRgba(tone::lightText); }, 6, ground);
    title->setLineHeight(entryLook.titleLineHeight);
    title->setObjectName(QStringLiteral("stream-card-title"));
    title->setContentsMargins(0, entryLook.titleDrop, 0, 0);
    head->addWidget(title, 1, Qt::AlignTop);
    column->addLayout(head);

    // No headline over a plan: its summary line carries the figures itself.
    const bool plan = std::any_of(answer.lines.begin(), answer.lines.end(),
                                  [](const AnswerLine& l) { return std::holds_alternative<PlanSummaryLine>(l); });
    // With a plan the headline stays empty, so its used indexes are empty too and every line goes
    // on to the list below.
    const Headline headline = plan ? Headline{} : headlineOf(answer);
    if (!headline.isEmpty()) {
        column->addSpacing(entryLook.stripAbove);
        auto* strip = new FigureStrip(headline.figures, scale.pick(entryLook.stripSize), scale.pick(entryLook.stripWidth), ground);
        strip->setObjectName(QStringLiteral("stream-figures"));
        column->addWidget(strip);
        column->addSpacing(entryLook.stripBelow);
    }
    const bool explains = explainsAnswer(answer, scale);
    if (!answer.lines.isEmpty()) column->addSpacing(entryLook.linesAbove);
    // The context carries what the line builders need: the scale, the lock, a way to open pages
    // and whether the answer explains itself. The open callback is copied from the parts and
    // tolerates being empty.
    AnswerLineContext context{scale, locked, [open = parts.openPage](const QString& url, const QString& label) {
                                  if (open) open(url, label);
                              },
                              explains};
    QList<AnswerLine> rest;
    for (int i = 0; i < answer.lines.size(); ++i)
        if (!headline.used.contains(i)) rest << answer.lines[i];
    // The answer and context are captured by value, so this builder is still valid if a fold calls
    // it after this function has returned.
    const auto lineOf = [answer, context](const AnswerLine& line) { return answerLineOf(line, answer, context); };
    // Each folded item is either a run of lines, which gets one RunFold that builds its lines
    // through lineOf, or a single line built at once.
    for (const KitLine& line : foldRuns(rest)) {
        QWidget* view = nullptr;
        if (const auto* run = std::get_if<FoldedRun>(&line)) view = new RunFold(*run, lineOf);
        else view = lineOf(std::get<AnswerLine>(line));
        // lineOf may return null for a line that has nothing to show here; it is passed over and
        // takes no room in the column.
        if (!view) continue;
        // The views are made without a parent. Giving them to the ground ties their lifetime to
        // the card.
        view->setParent(ground);
        column->addWidget(view);
    }
    // A missing summary and one of blanks alone both end up empty here, and then neither the icon
    // nor the spacing is added.
    const QString summary = entry->summary().value_or(QString()).trimmed();
    if (!summary.isEmpty()) {
        column->addSpacing(entryLook.summaryAbove);
        auto* row = new QHBoxLayout;
        row->setSpacing(entryLook.summaryGap);
        auto* icon = new IconView(QStringLiteral("translate"), entryLook.summaryIcon, QColor::fromRgba(tone::cyan), ground);
        icon->setContentsMargins(0, 1, 0, 0);
        row->addWidget(icon, 0, Qt::AlignTop);
        QFont font = AppTheme::textFont(scale.pick(entryLook.summaryText));
        font.setItalic(true);
        auto* note = new ClampedText(summary, font, [] { return QColor::fromRgba(tone::lightText); }, 100, ground);
        note->setLineHeight(entryLook.summaryLineHeight);
        note->setObjectName(QStringLiteral("stream-summary"));
        row->addWidget(note, 1);
        column->addLayout(row);
    }
    const StreamSteps steps = streamStepsOf(answer.steps);
    const std::weak_ptr<OracleEntry> held = entry;
    // Captures by reference, which is fine because it is called only during this function; the
    // function it returns outlives the call and so holds copies of the step and the callback. When
    // locked it returns an empty function, which the buttons read as having no action.
    auto tapOf = [&](const IntentStep& s) -> std::function<void()> {
        if (locked) return {};
        return [step = parts.step, held, s] {
            if (const OracleEntryPtr e = held.lock(); e && step) step(e, s);
        };
    };
    if (steps.main) {
        column->addSpacing(entryLook.mainAbove);
        auto* main = new StreamMainAction(*steps.main, tapOf(*steps.main), scale, ground);
        column->addWidget(main);
    }
    if (!steps.follow.isEmpty()) {
        column->addSpacing(entryLook.followAbove);
        QList<QWidget*> chips;
        // Built without a parent and handed to the swipe row as a list.
        for (const IntentStep& s : steps.follow) chips << new StreamFollow(s, tapOf(s), scale);
        auto* row = new SwipeRow(chips, entryLook.followHeight, entryLook.followGap, {}, ground);
        row->setObjectName(QStringLiteral("stream-follow-row"));
        if (QWidget* strip = row->strip()->widget()) strip->setAutoFillBackground(false);  // the card shows through
        column->addWidget(row);
    }
    column->addSpacing(entryLook.marksAbove);
    std::optional<QString> plain;
    // A card marked later gets no plain text, so its marks show neither speak nor copy, while the
    // thumbs still depend on ratable alone. The trimming above affects the shown summary only; the
    // untrimmed one goes in here.
    if (!entry->card()->later) plain = answerPlainText(answer, entry->summary());
    column->addWidget(streamMarks(parts, entry, plain, ground));
    // The mark wraps the ground and is what the caller gets back. Callers must place this widget
    // and not the ground, which is now its content.
    auto* marked = new ChatCardMark(ground, parent);
    marked->setObjectName(QStringLiteral("stream-card-mark"));
    return marked;
}

// The waiting card: what the assistant is doing and for how long, over three moving bars.
QWidget* streamSkeleton(const OracleEntryPtr& entry, ChatScale scale, QWidget* parent) {
    auto* ground = new StreamGround(QColor::fromRgba(tone::cyan), scale, parent);
    ground->setObjectName(QStringLiteral("stream-skeleton"));
    auto* column = columnLayout(ground, ground->contentsMargins(), 0);
    // Same move of the padding from widget to column as for the answer card, and in the same
    // order.
    ground->setContentsMargins(0, 0, 0, 0);
    const bool deep = entry->isDeep();
    const qreal wordsSize = scale.pick(entryLook.thinkingText), tookSize = scale.pick(entryLook.tookText);
    // The clock counts from the entry's own time, so rebuilding the card does not start the wait
    // from zero. The builder returns a whole new row for a given elapsed time, and captures plain
    // values so that it needs neither the entry nor the scale later.
    auto* clock = new ThinkingClock(entry->at(), std::chrono::milliseconds(entryLook.clockEveryMs),
                                    [deep, wordsSize, tookSize](std::chrono::milliseconds gone) -> QWidget* {
                                        auto* row = new QWidget;
                                        auto* layout = flushRow(row, 0);
                                        layout->addWidget(new IconView(QStringLiteral("auto_awesome"), entryLook.skeletonSparkle,
                                                                       QColor::fromRgba(tone::cyan), row));
                                        layout->addSpacing(entryLook.skeletonSparkleGap);
                                        QLabel* words = plainLabel(thinkingWords(gone, deep), AppTheme::textFont(wordsSize, 700),
                                                                   QColor::fromRgba(tone::grey), row);
                                        words->setObjectName(QStringLiteral("stream-thinking"));
                                        layout->addWidget(words, 1);
                                        QLabel* took = plainLabel(tookText(gone), AppTheme::figureFont(tookSize),
                                                                  QColor::fromRgba(tone::muted), row);
                                        took->setObjectName(QStringLiteral("stream-took"));
                                        layout->addWidget(took);
                                        return row;
                                    },
                                    {}, ground);
    clock->setObjectName(QStringLiteral("stream-clock"));
    column->addWidget(clock);
    column->addSpacing(entryLook.barsAbove);
    column->addWidget(new StreamBars(ground));
    return ground;
}

}  // namespace

// The first primary step becomes the main one, or the first step of all when none is primary; the
// rest follow in their old order. For steps a, b, c with b and c primary, main is b and follow is
// a, c. An empty list leaves main unset and follow empty.
StreamSteps streamStepsOf(const QList<IntentStep>& steps) {
    StreamSteps out;
    qsizetype main = -1;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (steps[i].primary) {
            main = i;
            break;
        }
    }
    // The size check matters: index 0 of an empty list would name a step that does not exist.
    if (main < 0 && !steps.isEmpty()) main = 0;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (i == main) out.main = steps[i];
        else out.follow << steps[i];
    }
    return out;
}

// Gives the start and end of the light band as alignments, where -1 is the bar's left end and 1
// its right. The band is always 1 long, half the bar. Phase 0 gives -1.6 to -0.6, phase 0.5 gives
// 0 to 1, and towards phase 1 it reaches 1.6 to 2.6, wholly past the right end.
QPair<qreal, qreal> streamBarBand(qreal phase) { return {3.2 * phase - 1.6, 3.2 * phase - 0.6}; }

// Each bar runs a fixed step ahead of the one above, and the remainder wraps it into the next
// round: a sum of 1.3 becomes phase 0.3. For sums that are not negative the result is at least 0
// and below 1.
qreal streamBarPhase(int bar, qreal value) { return std::fmod(bar * entryLook.barStep + value, 1.0); }

// ---- the main button ----

StreamStepPress::StreamStepPress(const IntentStep& step, std::function<void()> onTap, ChatScale scale,
                                 const QString& name, QWidget* parent)
    : QAbstractButton(parent), _label(step.label), _danger(step.danger), _onTap(std::move(onTap)), _scale(scale) {
    setObjectName(name);
    setText(step.label);
    // Reads the member, because the parameter of the same meaning was moved from in the
    // initialiser list and can no longer be trusted to hold the callback. A locked step keeps the
    // plain arrow; the button itself stays enabled and its click does nothing.
    setCursor(_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (_onTap) _onTap();
    });
}

StreamMainAction::StreamMainAction(const IntentStep& step, std::function<void()> onTap, ChatScale scale, QWidget* parent)
    : StreamStepPress(step, std::move(onTap), scale, QStringLiteral("stream-main-action"), parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QColor StreamMainAction::fill() const {
    QColor c = QColor::fromRgba(_danger ? tone::red : tone::cyan);
    // An empty callback is the sign of a locked step, so the button dims without a separate flag.
    if (!_onTap) c = withOpacity(c, entryLook.lockedOpacity);
    return c;
}

// The height depends on the width through line wrapping, so the hint has to assume one: 200 px.
QSize StreamMainAction::sizeHint() const { return {200, heightForWidth(200)}; }

// Wraps the label exactly as paintEvent does, with the same font, room and limit of two lines. The
// two must change together, or the painted text would no longer fit the height reserved here.
int StreamMainAction::heightForWidth(int width) const {
    const QFont font = AppTheme::textFont(_scale.pick(entryLook.mainText), 800);
    // The arrow and its gap are taken off along with the padding, as the arrow stands beside the
    // text. On a very narrow button this can drop below zero, hence the floor of 10 px in the next
    // step.
    const qreal room = width - 2 * entryLook.mainPadH - entryLook.mainArrowGap - entryLook.mainArrow;
    const QStringList lines = ClampedText::clampLines(_label, font, int(std::max<qreal>(room, 10)), 2);
    // An empty label still counts as one line. The sum is rounded up so no part of a line is lost:
    // two lines of 20.4 px need 41 px.
    const int textH = int(std::ceil(std::max<qsizetype>(1, lines.size()) * QFontMetricsF(font).lineSpacing()));
    return std::max<int>(int(_scale.pick(entryLook.mainMin)), textH + 2 * entryLook.mainPadV);
}

void StreamMainAction::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(fill());
    p.drawRoundedRect(QRectF(rect()), entryLook.mainRadius, entryLook.mainRadius);
    const QFont font = AppTheme::textFont(_scale.pick(entryLook.mainText), 800);
    const QFontMetricsF fm(font);
    const qreal room = width() - 2 * entryLook.mainPadH - entryLook.mainArrowGap - entryLook.mainArrow;
    const QStringList lines = ClampedText::clampLines(_label, font, int(std::max<qreal>(room, 10)), 2);
    qreal widest = 0;
    for (const QString& l : lines) widest = std::max(widest, fm.horizontalAdvance(l));
    // Text and arrow are centred as one group, measured by the widest line. On a button 300 px
    // wide, a widest line of 120, a gap of 8 and an arrow of 20 make 148, so the text starts at
    // 76.
    const qreal whole = widest + entryLook.mainArrowGap + entryLook.mainArrow;
    const qreal x = (width() - whole) / 2;
    const qreal textH = lines.size() * fm.lineSpacing();
    qreal y = (height() - textH) / 2;
    QColor ink = QColor::fromRgba(entryLook.ink);
    p.setFont(font);
    p.setPen(ink);
    for (const QString& l : lines) {
        p.drawText(QRectF(x, y, widest, fm.lineSpacing()), Qt::AlignHCenter | Qt::AlignVCenter, l);
        y += fm.lineSpacing();
    }
    const qreal a = entryLook.mainArrow;
    // The arrow is centred on the button's height and not on a line, so with two lines it stands
    // between them.
    paintIcon(p, QRectF(x + widest + entryLook.mainArrowGap, (height() - a) / 2, a, a), QStringLiteral("arrow_forward"), ink);
}

// ---- follow chips ----

StreamFollow::StreamFollow(const IntentStep& step, std::function<void()> onTap, ChatScale scale, QWidget* parent)
    : StreamStepPress(step, std::move(onTap), scale, QStringLiteral("stream-follow"), parent) {
    setFixedHeight(entryLook.followHeight);
}

QSize StreamFollow::sizeHint() const {
    const QFontMetricsF fm(AppTheme::textFont(_scale.pick(entryLook.followText), 700));
    // The text width is rounded up so the label is not short of a fraction of a pixel. The label
    // is neither wrapped nor cut; the swipe row takes care of chips that don't fit.
    return {int(std::ceil(fm.horizontalAdvance(_label))) + 2 * entryLook.followPad, entryLook.followHeight};
}

void StreamFollow::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    // The colours depend on danger alone; a locked chip is painted like any other and differs in
    // its cursor and its dead tap.
    p.setBrush(_danger ? withOpacity(QColor::fromRgba(tone::red), entryLook.followDangerFill)
                       : withOpacity(Qt::white, entryLook.followFill));
    const QRectF r(rect());
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setFont(AppTheme::textFont(_scale.pick(entryLook.followText), 700));
    p.setPen(QColor::fromRgba(_danger ? entryLook.followDanger : tone::lightText));
    p.drawText(r.adjusted(entryLook.followPad, 0, -entryLook.followPad, 0), Qt::AlignCenter, _label);
}

// ---- bars ----

StreamBars::StreamBars(QWidget* parent) : QWidget(parent), _value(entryLook.barRest) {
    setObjectName(QStringLiteral("stream-bars"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Three bars, each with its gap below, the last one included. The count of 3 is repeated in
    // sizeHint and paintEvent, and barWidths must have an entry for each bar.
    setFixedHeight(3 * (entryLook.barHeight + entryLook.barBelow));
    _loop = new PacedLoop(this, entryLook.barPeriodMs, entryLook.barRest, [this](qreal v) {
        _value = v;
        update();
    });
}

QSize StreamBars::sizeHint() const { return {240, 3 * (entryLook.barHeight + entryLook.barBelow)}; }

void StreamBars::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    const QColor edge = withOpacity(Qt::white, entryLook.barEdge);
    const QColor band = withOpacity(QColor::fromRgba(tone::cyan), entryLook.barBand);
    for (int i = 0; i < 3; ++i) {
        const QRectF bar(0, i * (entryLook.barHeight + entryLook.barBelow), width() * entryLook.barWidths[i], entryLook.barHeight);
        const auto [from, to] = streamBarBand(streamBarPhase(i, _value));
        // Alignments -1..1 across the bar; the gradient pads beyond its ends.
        const auto at = [&bar](qreal a) { return bar.left() + (a + 1) / 2 * bar.width(); };
        // For a bar 200 px wide at phase 0.5 the gradient runs from 100 to 200 and is brightest at
        // 150. At phase 0 it runs from -60 to 40, so just the fading tail shows at the left end.
        QLinearGradient g(at(from), 0, at(to), 0);
        g.setColorAt(0, edge);
        g.setColorAt(0.5, band);
        g.setColorAt(1, edge);
        g.setSpread(QGradient::PadSpread);
        p.setBrush(g);
        p.drawRoundedRect(bar, entryLook.barRadius, entryLook.barRadius);
    }
}

// ---- the item ----

QWidget* makeStreamEntry(const ChatParts& parts, const OracleEntryPtr& entry, ChatScale scale, QWidget* parent) {
    // An asked entry is the bubble alone; it returns before the wrapper, so it has no understood
    // line, reasons or bottom margin of that wrapper.
    if (const std::optional<QString>& asked = entry->asked()) return streamAsked(*asked, scale, parent);
    auto* item = new QWidget(parent);
    item->setObjectName(QStringLiteral("stream-entry"));
    auto* column = columnLayout(item, QMargins(0, 0, 0, entryLook.below), 0);
    if (const std::optional<QString> understood = understoodOf(*entry)) {
        // Dereferenced unchecked: this relies on understoodOf giving words only for an entry that
        // has a question.
        const QString question = *entry->question();
        // The tap edits the original question, not the understood words shown on the line. Parts
        // and question are copied in, as the references may be gone when it comes.
        auto* line = new StreamUnderstood(*understood, scale, [parts, question] { parts.edit(question); }, item);
        auto* holder = rowLayout(nullptr, QMargins(2, 0, 0, 2));
        holder->addWidget(line, 0);
        // The stretch takes the spare width, so the tappable area need not span the whole row.
        holder->addStretch(1);
        column->addLayout(holder);
    }
    // The order matters: a pending entry shows the waiting card whatever else it holds, and the
    // test for a card must come before streamCard, which dereferences it.
    if (entry->isPending()) column->addWidget(streamSkeleton(entry, scale, item));
    else if (!entry->card()) column->addWidget(streamWords(parts, entry, scale, item));
    else column->addWidget(streamCard(parts, entry, scale, item));
    // The reasons stand under whichever body was built above, once the thumb is false and there is
    // a question the dislike belongs to.
    if (entry->thumb() == false && entry->question()) {
        const std::weak_ptr<OracleEntry> held = entry;
        auto* reasons = new DislikeReasonLine(entry->reason(), [reason = parts.reason, held](const QString& why) {
            if (const OracleEntryPtr e = held.lock(); e && reason) reason(e, why);
        }, scale, item);
        column->addWidget(reasons);
    }
    return item;
}

}  // namespace quandrel
