/*
 * Draws the desk look of the conversation: a card for one entry and the row of offer chips that a
 * press turns into a question. A card is built once from its entry, either as a structured answer
 * with figures, lines and steps or as plain words, and later redraws reach it through setParts,
 * which swaps the callbacks and the dimming but lays nothing out again. Steps meet in
 * DeskCard::press, which checks the lock at the moment of the press and then calls the step
 * callback of the latest parts. The chips work the other way round: they are remade when the
 * offers differ from those shown, and their handlers look the callbacks up at press time. The
 * small painted widgets at the top measure their own text, so their size hints and their painting
 * have to agree.
 */
#include "shell/chat/desk/desk_card.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QHash>
#include <QtMath>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/desk_card_texts.h"
#include "shell/answers/talk/talk_answers.h"
#include "shell/cards/answer_footnotes.h"
#include "shell/cards/marked_text.h"
#include "shell/chat/desk/desk_panel.h"
#include "shell/chat/desk/desk_rows.h"
#include "shell/chat/kit/answer_lines.h"
#include "shell/chat/kit/chat_kit_functions.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/chat/kit/compact_objects.h"
#include "shell/chat/kit/conversation_views.h"
#include "shell/chat/kit/dislike_reason_line.h"
#include "theme/app_theme.h"
#include "theme/desk_card_style.h"
#include "theme/icons.h"
#include "theme/smooth_painter.h"
#include "utils/ru_plural.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/scenery/neon_glyph.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

namespace deskCardTx = desk_card_texts;
const DeskAnswerStyle& deskCardSty() { return deskAnswerSt; }

// fromRgb drops whatever alpha the number carries and gives an opaque colour, so the opacity
// passed here is the only one that counts: 0.5 gives half transparent for any rgb.
QColor deskToneAt(QRgb rgb, qreal opacity) {
    QColor c = QColor::fromRgb(rgb);
    c.setAlphaF(opacity);
    return c;
}

// A painted press of the desk: fill, label of up to `maxLines` lines, optional icons before and
// after. Without a press action it still shows (the locked look is the owner's to set).
class DeskCardPress final : public QAbstractButton {
public:
    // Painting and measuring go by the widget's own font, not by labelSize, so whoever fills this
    // in must also pass the size through setFont; otherwise the press keeps the inherited font.
    struct Look {
        QColor fill;
        QColor ink;
        qreal labelSize = 14;
        int weight = 700;
        int minHeight = 44;
        int maxLines = 2;
        int maxLabelWidth = 0;  // 0: no limit, else one line cut with an ellipsis
        QString leading;        // icon before the label
        QColor leadingInk;
        QString trailing;       // icon after the label
        int iconSize = 15;
        bool centred = false;
        bool fullWidth = false;
    };
    // Sizes itself from the look once: a full width press grows with its row, the others may be
    // narrower than their hint but not wider. The height is fixed in the layout's eyes and follows
    // heightForWidth.
    DeskCardPress(QString label, Look look, QWidget* parent) : QAbstractButton(parent), _look(std::move(look)) {
        setText(std::move(label));
        setCursor(Qt::PointingHandCursor);
        // Reached by Tab; a press by the pointer leaves the keys where they were.
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(_look.fullWidth ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    // Changes only how the press is painted. A dimmed press still emits clicked, so the handler
    // has to check the lock itself.
    void setDim(qreal opacity) {
        _opacity = opacity;
        update();
    }
    [[nodiscard]] qreal dim() const { return _opacity; }
    // Asks for the label on one line plus padding and icons. A text 79.4 wide counts as 80 + 2 =
    // 82, and with 14 of padding on both sides and one icon of 15 + 6 the hint is 82 + 28 + 21 =
    // 131.
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics fm(font());
        int w = labelWidth(fm, 10000) + 2 * kPad + iconRoom();
        if (_look.maxLabelWidth > 0) w = std::min(w, _look.maxLabelWidth + 2 * kPad + iconRoom());
        return {w, heightForWidth(w)};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return {_look.minHeight, _look.minHeight}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // Wraps the text in the width left after padding and icons, then clamps the line count to
    // maxLines before adding 16 of vertical room. With a line spacing of 17 and maxLines 2, a text
    // wrapping to three lines gets 2 * 17 + 16 = 50, while a one-line text gives 33 and is raised
    // to the minimum of 44.
    [[nodiscard]] int heightForWidth(int w) const override {
        const QFontMetrics fm(font());
        const int room = std::max(1, w - 2 * kPad - iconRoom());
        const QRect r = fm.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, text());
        const int lines = std::clamp(r.height() / std::max(1, fm.lineSpacing()), 1, std::max(1, _look.maxLines));
        return std::max(_look.minHeight, lines * fm.lineSpacing() + 16);
    }

protected:
    // Return and Enter without a modifier press it like Space does; the rest goes to the base
    // class, which keeps its own key handling.
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(e);
    }
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setOpacity(_opacity);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), deskCardSty().radius, deskCardSty().radius);
        p.fillPath(path, _look.fill);
        p.setFont(font());
        const QFontMetrics fm(font());
        // The inset takes 12 of the 16 that heightForWidth adds, so the counted lines fit with a
        // little to spare.
        QRect box = rect().adjusted(kPad, 6, -kPad, -6);
        const int lead = _look.leading.isEmpty() ? 0 : _look.iconSize + 6;
        const int trail = _look.trailing.isEmpty() ? 0 : _look.iconSize + 6;
        // The label width comes from the same measure as the size hint, which keeps a label that
        // was given its hinted width from being cut or wrapped here.
        const int textW = std::min(box.width() - lead - trail, labelWidth(fm, box.width() - lead - trail));
        // A centred press centres the icons and the label as one group. In a box 300 wide, a label
        // of 120 with a trailing icon of 21 starts (300 - 120 - 21) / 2 = 79 in from the left.
        int x = _look.centred ? box.left() + (box.width() - textW - lead - trail) / 2 : box.left();
        if (lead) {
            drawIcon(p, _look.leading, QPointF(x, box.center().y() - _look.iconSize / 2.0), _look.leadingInk);
            x += lead;
        }
        p.setPen(_look.ink);
        const QRect textBox(x, box.top(), textW, box.height());
        // Only a one-line press ends its text with an ellipsis; with more lines the text wraps
        // inside the box instead.
        if (_look.maxLines <= 1) {
            p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, fm.elidedText(text(), Qt::ElideRight, textW));
        } else {
            p.drawText(textBox, Qt::AlignVCenter | Qt::TextWordWrap | (_look.centred ? Qt::AlignHCenter : Qt::AlignLeft),
                       text());
        }
        if (trail)
            drawIcon(p, _look.trailing, QPointF(x + textW + 6, box.center().y() - _look.iconSize / 2.0), _look.ink);
    }

private:
    static constexpr int kPad = 14;
    // Room for the icons that are set, each with a gap of 6 to the label. Hint, height and
    // painting must reserve the same amount, so a change of the gap has to be made in paintEvent
    // too.
    [[nodiscard]] int iconRoom() const {
        return (_look.leading.isEmpty() ? 0 : _look.iconSize + 6) + (_look.trailing.isEmpty() ? 0 : _look.iconSize + 6);
    }
    [[nodiscard]] int labelWidth(const QFontMetrics& fm, int room) const {
        // Fractional sizes measure a little short in whole pixels: a spare pixel or two keeps a
        // label that fits from wrapping or being cut.
        const int whole = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()))) + 2;
        int w = std::min(whole, std::max(1, room));
        if (_look.maxLabelWidth > 0) w = std::min(w, _look.maxLabelWidth);
        return w;
    }
    void drawIcon(QPainter& p, const QString& name, QPointF at, const QColor& ink) const {
        p.save();
        p.setFont(iconFont(_look.iconSize));
        p.setPen(ink);
        p.drawText(QRectF(at, QSizeF(_look.iconSize, _look.iconSize)), Qt::AlignCenter, iconGlyph(name));
        p.restore();
    }
    Look _look;
    qreal _opacity = 1.0;
};

// A wrapped label that measures each width once: a page's layouts ask the same widths over and
// over, and a wrapped label lays its text out anew on every ask.
class DeskCardLabel final : public QLabel {
public:
    using QLabel::QLabel;
    // A wrapped label works its hints out by laying its text out three times; the advances of
    // the whole text and of its widest word give the same widths from the shared measure.
    [[nodiscard]] QSize sizeHint() const override {
        const QMargins m = contentsMargins();
        // As a wrapped label does: a long text asks for no more than about eighty characters.
        const int natural = qCeil(textAdvance(font(), text())) + 1;
        // With an average character 7 wide the limit is 560. A text 300.2 wide asks for 301 + 1 =
        // 302 and stays on one line; one 900 wide asks for 560 and takes its height from
        // heightForWidth.
        const int w = std::min(natural, fontMetrics().averageCharWidth() * 80);
        // At its natural width the text is one line.
        const int h = w == natural && !text().contains(QLatin1Char('\n')) ? fontMetrics().lineSpacing() + m.top() + m.bottom()
                                                                         : heightForWidth(w + m.left() + m.right());
        return {w + m.left() + m.right(), h};
    }
    // The narrowest width is that of the widest word, so a layout that squeezes the label does not
    // have to break inside a word. Only spaces split the text here.
    [[nodiscard]] QSize minimumSizeHint() const override {
        const QMargins m = contentsMargins();
        qreal widest = 0;
        for (const QString& word : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = std::max(widest, textAdvance(font(), word));
        return {qCeil(widest) + 1 + m.left() + m.right(), fontMetrics().lineSpacing() + m.top() + m.bottom()};
    }
    // The cache is keyed by width alone, so text, margins and word wrap must be settled before the
    // first layout asks. Setting another text later would not clear it, as changeEvent reacts only
    // to the font and the style.
    [[nodiscard]] int heightForWidth(int width) const override {
        if (const auto it = _heights.constFind(width); it != _heights.cend()) return *it;
        const int h = QLabel::heightForWidth(width);
        _heights.insert(width, h);
        return h;
    }

protected:
    void changeEvent(QEvent* event) override {
        // A new font or style changes the line heights, so the stored ones are dropped before the
        // base class handles the event and can ask for a fresh layout.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) _heights.clear();
        QLabel::changeEvent(event);
    }

private:
    mutable QHash<int, int> _heights;
};

// A plain text label in the card's tones; its text is set once.
QLabel* deskCardText(const QString& text, qreal size, int weight, QRgb color, QWidget* parent) {
    // The format is set to plain before the text arrives, so marks such as < in an answer are
    // shown as typed and not taken for rich text.
    auto* label = new DeskCardLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(AppTheme::textFont(size, weight));
    QPalette ink = label->palette();
    ink.setColor(QPalette::WindowText, QColor::fromRgb(color));
    label->setPalette(ink);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The understood line: one line, cut at its end, a tap hands the question back.
class DeskUnderstoodLine final : public QWidget {
public:
    DeskUnderstoodLine(const QString& what, std::function<void()> onTap, qreal size, int minHeight, QWidget* parent)
        : QWidget(parent), _what(what), _onTap(std::move(onTap)), _size(size) {
        setObjectName(QStringLiteral("desk-understood"));
        setMinimumHeight(minHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
        setToolTip(tx(deskCardTx::understoodTip));
        DelayedTip::attach(this, deskCardSty().understoodTipMs);
    }
    // The full line as text, without the cut that painting may make in the middle part.
    [[nodiscard]] QString shownText() const { return tx(deskCardTx::understood) + _what + tx(deskCardTx::fix); }
    [[nodiscard]] QSize sizeHint() const override { return {200, minimumHeight()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QFont lead = AppTheme::textFont(_size, 400);
        const QFont what = AppTheme::textFont(_size, 600);
        const QFont fix = AppTheme::textFont(_size, 700);
        const QString a = tx(deskCardTx::understood), c = tx(deskCardTx::fix);
        const int wa = QFontMetrics(lead).horizontalAdvance(a);
        const int wc = QFontMetrics(fix).horizontalAdvance(c);
        // The lead and the closing word keep their full width and only the question is shortened.
        // At a width of 400 with 80 and 70 taken by the two ends, 250 is left for it; when the
        // ends alone are wider than the line, the room stops at 0.
        const int room = std::max(0, width() - wa - wc);
        const QString b = QFontMetrics(what).elidedText(_what, Qt::ElideRight, room);
        const int wb = QFontMetrics(what).horizontalAdvance(b);
        const QRect r = rect();
        p.setFont(lead);
        p.setPen(QColor::fromRgb(deskCardSty().muted));
        p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, a);
        p.setFont(what);
        p.setPen(QColor::fromRgb(deskCardSty().soft));
        p.drawText(r.adjusted(wa, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, b);
        p.setFont(fix);
        p.setPen(QColor::fromRgb(deskCardSty().accent));
        // Placed right after the drawn width of the middle text, so the closing word follows a
        // short question directly instead of standing at the far edge.
        p.drawText(r.adjusted(wa + wb, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, c);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release outside the line does nothing, which lets the user slide off to cancel the
        // tap.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onTap) _onTap();
    }

private:
    QString _what;
    std::function<void()> _onTap;
    qreal _size;
};

// An offer chip: a press runs its action; a past question also forgets on a long press or a
// right click.
class DeskOfferChip final : public QWidget {
public:
    // Takes the press over as its child. The event filter and the hold timer exist only when there
    // is something to forget, so a chip without it behaves like a bare press.
    DeskOfferChip(QWidget* press, std::function<void()> forget, QWidget* parent) : QWidget(parent), _forget(std::move(forget)) {
        auto* l = flushRow(this);
        press->setParent(this);
        l->addWidget(press);
        if (_forget) {
            press->installEventFilter(this);
            _hold = new QTimer(this);
            _hold->setSingleShot(true);
            _hold->setInterval(500);
            connect(_hold, &QTimer::timeout, this, [this] {
                _held = true;
                if (_forget) _forget();
            });
        }
    }
    [[nodiscard]] bool forgets() const { return static_cast<bool>(_forget); }

protected:
    // Sees the events of the press before the press does, and returning true keeps them from it. A
    // left press passes through and starts the 500 ms hold; if the release comes first the timer
    // is stopped and the button clicks as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu) {
            if (_forget) _forget();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::RightButton) {
                if (_forget) _forget();
                return true;
            }
            // Cleared at the start of a press, or a long press made earlier would swallow the
            // release of this one.
            _held = false;
            if (_hold) _hold->start();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            if (_hold) _hold->stop();
            // A long press forgot the question: the release is not a press of the chip.
            if (_held) return true;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    std::function<void()> _forget;
    QTimer* _hold = nullptr;
    bool _held = false;
};

// The icon of the section a glyph names, by id first, then by glyph.
QString deskSectionIcon(const QList<ShellApp>& apps, const QString& glyph) {
    // An empty glyph goes straight to the fallback, so it cannot match a section whose own id or
    // glyph is empty. The ids are searched through the whole list before the glyphs, so an id
    // match later in the list still wins over an earlier glyph match.
    if (!glyph.isEmpty()) {
        for (const ShellApp& app : apps)
            if (app.id == glyph) return app.icon;
        for (const ShellApp& app : apps)
            if (app.glyph == glyph) return app.icon;
    }
    return QStringLiteral("help_outline");
}

// A further step of a card: a filled press, in the danger ink for a step that deletes.
DeskCardPress* deskStepPress(const IntentStep& step, const ChatScale& scale, QWidget* parent) {
    DeskCardPress::Look look;
    look.fill = QColor::fromRgb(deskCardSty().stepFill);
    look.ink = QColor::fromRgb(step.danger ? deskCardSty().danger : deskCardSty().light);
    look.labelSize = scale.pick(deskCardSty().stepLabel);
    look.minHeight = int(scale.pick(deskCardSty().stepHeight));
    auto* b = new DeskCardPress(step.label, look, parent);
    b->setFont(AppTheme::textFont(look.labelSize, 700));
    return b;
}

}  // namespace

// Two separate reasons lock a card: the conversation as a whole is busy, or this entry has a step
// at work.
bool deskLocked(const ChatParts& parts, const OracleEntry& entry) { return parts.busy || entry.isBusy(); }

QString deskMoreTip(int extraSteps) {
    // The mark can stand without extra steps, when it is there for the text to copy or for
    // closing, so a count of zero needs a tip of its own.
    if (extraSteps <= 0) return tx(deskCardTx::moreNone);
    const QString word = ruPlural(extraSteps, tx(deskCardTx::actionOne), tx(deskCardTx::actionFew), tx(deskCardTx::actionMany));
    // The app's one plural rule: 21 reads "действие", 12 "действий".
    return tx(deskCardTx::moreBefore) + QString::number(extraSteps) + QLatin1Char(' ') + word + tx(deskCardTx::moreAfter);
}

// Takes the source mark off a question before it returns to the input line: "цена · Telegram"
// becomes "цена". Only a mark at the very end is removed, and only once.
QString deskEditedQuestion(const QString& question) {
    static const QString telegram = QStringLiteral(" · Telegram");
    return question.endsWith(telegram) ? question.left(question.size() - telegram.size()) : question;
}

// These strings are both the label of a chip and the request sent when it is pressed, so rewording
// one changes what is asked.
QStringList deskPlanEdits() {
    return {QStringLiteral("добавь нож"), QStringLiteral("побыстрее"), QStringLiteral("по одной копии"),
            QStringLiteral("на 50к"), QStringLiteral("верни как было")};
}

// ---- DeskCard ----

DeskCard::DeskCard(const ChatParts& parts, OracleEntryPtr entry, DeskCardSetup setup, QWidget* parent)
    : QWidget(parent), _parts(parts), _entry(std::move(entry)), _setup(std::move(setup)) {
    setObjectName(QStringLiteral("desk-card"));
    build();
    applyLock();
}

// Redraws come through here without a rebuild. The callbacks that read _parts at press time see
// the new ones; whatever buildCard copied into its line views stays as it was.
void DeskCard::setParts(const ChatParts& parts) {
    _parts = parts;
    applyLock();
}

bool DeskCard::locked() const { return _entry && deskLocked(_parts, *_entry); }

void DeskCard::press(const IntentStep& step) {
    // Read at press time: the parts of the latest redraw tell whether anything runs now.
    if (!_entry || locked() || !_parts.step) return;
    _parts.step(_entry, step);
}

// _main may only ever hold a DeskCardPress, or the cast would be wrong; it stays null for an entry
// of plain words or a card without steps. The other steps are not dimmed, but press refuses them
// while the card is locked.
void DeskCard::applyLock() {
    if (auto* main = static_cast<DeskCardPress*>(_main)) main->setDim(locked() ? deskCardSty().dimmed : 1.0);
}

// The mark around the body must be in place before buildCard or buildWords runs, as both find the
// body and its column through it. Without an entry the card stays an empty frame.
void DeskCard::build() {
    auto* outer = flushColumn(this);
    auto* body = new QWidget;
    auto* column = flushColumn(body, deskCardSty().gap);
    outer->addWidget(new ChatCardMark(body, this));
    if (!_entry) return;
    if (_entry->card()) buildCard(*_entry->card());
    else buildWords();
}

QWidget* DeskCard::understood() {
    // There is a line only when the entry has a question and something was understood from it. The
    // tap hands back the question itself, not the understood wording shown.
    if (!_entry->question()) return nullptr;
    const std::optional<QString> what = understoodOf(*_entry);
    if (!what) return nullptr;
    const ChatScale scale = ChatScale::of(this);
    return new DeskUnderstoodLine(*what, [this] {
        if (_entry && _entry->question()) _parts.edit(deskEditedQuestion(*_entry->question()));
    }, scale.pick(deskCardSty().understood), int(scale.pick(deskCardSty().understoodHeight)), nullptr);
}

// One row serves three places: the head of a card asks for the mark alone, its bottom for the
// thumbs alone, and an entry of words for both. It returns null when nothing would stand in it, so
// callers add no empty row.
QWidget* DeskCard::foot(const QList<IntentStep>& extra, const std::optional<QString>& copyText, bool showMore,
                        bool showThumbs) {
    const bool thumbs = showThumbs && ChatParts::ratable(*_entry);
    // The mark needs something to offer: extra steps, a text to copy or a way to close.
    const bool mark = showMore && (!extra.isEmpty() || copyText.has_value() || static_cast<bool>(_setup.onClose));
    if (!thumbs && !mark) return nullptr;
    const ChatScale scale = ChatScale::of(this);
    auto* row = new QWidget;
    row->setObjectName(thumbs ? QStringLiteral("desk-foot") : QStringLiteral("desk-foot-head"));
    auto* l = flushRow(row, 6);
    if (thumbs) {
        l->addWidget(deskCardText(tx(deskCardTx::useful), scale.pick(deskCardSty().footText), 400, deskCardSty().muted, row));
        const std::weak_ptr<OracleEntry> held = _entry;
        l->addWidget(new Thumbs(_entry->thumb(), [this, held](bool good) {
            const OracleEntryPtr e = held.lock();
            if (e && _parts.thumb) _parts.thumb(e, good);
        }, row));
        l->addStretch(1);
    }
    if (mark) {
        // The mark stands at the end of the row, after the thumbs or alone.
        if (!thumbs) l->addStretch(1);
        HeadMarkOptions o;
        o.icon = QStringLiteral("more_horiz");
        o.iconSize = deskCardSty().moreIcon;
        o.tooltip = deskMoreTip(int(extra.size()));
        o.key = QStringLiteral("desk-more");
        // The steps and the text are copied when the row is built, while the lock and the parts
        // are read when the mark is tapped, so the owner gets the state of that moment.
        o.onTap = [this, extra, copyText] {
            if (!_entry) return;
            if (_setup.more) _setup.more(locked(), copyText, _entry, _setup.onClose, _parts, extra);
        };
        _more = new HeadMark(std::move(o), row);
        l->addWidget(_more);
    }
    return row;
}

void DeskCard::buildCard(const IntentAnswer& given) {
    // The column is reached through the mark that build has just added; its layout is the one
    // flushColumn set on the body.
    auto* column = static_cast<QVBoxLayout*>(findChild<ChatCardMark*>()->child()->layout());
    QWidget* body = findChild<ChatCardMark*>()->child();
    const ChatScale scale = ChatScale::of(this);
    const IntentAnswer card = answerForDevice(scale, given);
    QList<IntentStep> ordered;
    // A step the host would not carry out is dropped before the counting, so it takes none of the
    // six places. Without a runs callback all steps stay.
    for (const IntentStep& step : orderedSteps(card))
        if (!_setup.runs || _setup.runs(step)) ordered << step;
    // The first step becomes the main press, the next five stand below it, and the rest go behind
    // the mark in the head. Nine steps that run give 1 + 5 on the card and 3 in _extra.
    _shown = ordered.mid(0, 6);
    _extra = ordered.mid(6);
    const AnswerFigures figures = deskFiguresOf(card);

    if (QWidget* u = understood()) column->addWidget(u);

    if (!_setup.headless) {
        auto* head = flushRow(nullptr, 10);
        const QColor accent = QColor::fromRgba(card.accent);
        // The card's own sign when its glyph names one, else its section's; a section without
        // a sign shows its icon.
        QString sign = neonGlyphPath(card.glyph) ? card.glyph : QString();
        // The search stops having effect once a sign is found: the card's own wins, then the first
        // section with this id whose glyph can be drawn. If neither exists, the icon branch below
        // is taken.
        for (const ShellApp& app : _parts.apps)
            if (sign.isEmpty() && app.id == card.glyph && app.glyph && neonGlyphPath(*app.glyph)) sign = *app.glyph;
        QWidget* signView = nullptr;
        if (!sign.isEmpty()) {
            auto* neon = new NeonGlyph(sign, accent, scale.pick(deskCardSty().sign), body);
            neon->setOverhang(false);
            signView = neon;
        } else {
            signView = new IconView(deskSectionIcon(_parts.apps, card.glyph), scale.pick(deskCardSty().sign), accent, body);
        }
        signView->setObjectName(QStringLiteral("desk-card-sign"));
        head->addWidget(signView, 0, Qt::AlignTop);
        QLabel* title = deskCardText(card.title, scale.pick(deskCardSty().title), deskCardSty().titleWeight, deskCardSty().light, body);
        title->setObjectName(QStringLiteral("desk-card-title"));
        head->addWidget(title, 1);
        const bool deferred = static_cast<bool>(card.later);
        std::optional<QString> copy;
        // A deferred card gives no text to copy, so its mark appears only for extra steps or for
        // closing.
        if (!deferred) copy = answerPlainText(card);
        if (QWidget* f = foot(_extra, copy, true, false)) head->addWidget(f, 0, Qt::AlignTop);
        column->addLayout(head);
    }

    if (!figures.figures.isEmpty()) {
        QList<HeadlineFigure> strip;
        for (const DeskFigure& f : figures.figures) strip << HeadlineFigure{f.color, f.label, f.value};
        auto* stripView = new FigureStrip(strip, scale.pick(deskCardSty().figureHeight), scale.pick(deskCardSty().figureWidth), body);
        stripView->setObjectName(QStringLiteral("oracle-card-figures"));
        column->addWidget(stripView);
    }

    QList<AnswerLine> lines;
    bool planLine = false;
    for (int i = 0; i < card.lines.size(); ++i) {
        // Looked at before the skip below, so a plan summary brings the plan edits even when its
        // figures have moved into the strip.
        if (std::holds_alternative<PlanSummaryLine>(card.lines[i])) planLine = true;
        if (!figures.shown.contains(i)) lines << card.lines[i];
    }
    auto* lineColumn = new QWidget(body);
    lineColumn->setObjectName(QStringLiteral("desk-card-lines"));
    auto* lc = flushColumn(lineColumn, 6);
    const bool lockedNow = locked();
    // Holds a copy of the callback as it is now, so the page opener does not touch the card when a
    // line calls it later.
    const OpenPage page = [openPage = _parts.openPage](const QString& url, const QString& title) {
        if (openPage) openPage(url, title);
    };
    const AnswerLineContext context{scale, lockedNow, page, true};
    const QPointer<DeskCard> self(this);
    // Captures by value, because the taps it sets up run long after the locals of this method are
    // gone. The same function serves the single lines and the rows inside a folded run, so both
    // look alike.
    const std::function<QWidget*(const AnswerLine&)> lineOf = [card, context, page, scale, self, lockedNow](const AnswerLine& line) -> QWidget* {
        if (const auto* buy = std::get_if<BuyLine>(&line)) {
            // Locked: the venues show no press at all (a step starting or ending draws the card anew).
            CompactBuy::Open tap;
            if (!lockedNow)
                tap = [buyLine = *buy, card, page, self](const BuyVenueRow& row) {
                    // The lock is asked again at the tap, as the card may have become busy since
                    // it was built; the pointer guards against a card already deleted.
                    if (self && !self->locked()) openBuyVenue(row, buyLine, card, page);
                };
            return new CompactBuy(*buy, std::move(tap), 0.045, nullptr, scale);
        }
        if (const auto* deal = std::get_if<DealRowLine>(&line)) return new CompactDeal(*deal, nullptr, scale);
        // A live panel waits for its page to be shown and holds back while the page is off screen.
        if (const auto* panel = std::get_if<InlineViewLine>(&line)) return deskPanelOf(*panel);
        return answerLineOf(line, card, context);
    };
    for (const KitLine& kitLine : foldRuns(lines)) {
        QWidget* view = nullptr;
        if (const auto* run = std::get_if<FoldedRun>(&kitLine)) view = new RunFold(*run, lineOf, lineColumn);
        else view = lineOf(std::get<AnswerLine>(kitLine));
        // A line may yield no view; it is left out rather than added to the column as null.
        if (!view) continue;
        view->setParent(lineColumn);
        lc->addWidget(view);
    }
    column->addWidget(lineColumn);

    // Either sign of a plan is enough: the card's own plan or a summary line among its lines.
    if (card.plan || planLine) {
        auto* edits = new QWidget(body);
        edits->setObjectName(QStringLiteral("desk-plan-edits"));
        auto* el = flushColumn(edits, 6);
        el->addWidget(deskCardText(tx(deskCardTx::planEdits), scale.pick(deskCardSty().footText), 700, deskCardSty().soft, edits));
        QList<QWidget*> chips;
        for (const QString& text : deskPlanEdits()) {
            DeskCardPress::Look look;
            look.fill = deskToneAt(deskCardSty().faintInk, deskCardSty().faintFill);
            look.ink = QColor::fromRgb(deskCardSty().light);
            look.labelSize = scale.pick(deskCardSty().editLabel);
            look.minHeight = deskCardSty().editHeight;
            look.maxLines = 1;
            auto* chip = new DeskCardPress(text, look, nullptr);
            chip->setFont(AppTheme::textFont(look.labelSize, 700));
            chip->setObjectName(QStringLiteral("desk-edit-") + text);
            // The request goes out on this entry, so it is taken as a change to this plan and not
            // as a new question.
            connect(chip, &QAbstractButton::clicked, this, [this, text] {
                // The chips follow the busy flag alone.
                if (_entry && !_parts.busy) _parts.askOn(_entry, text);
            });
            chips << chip;
        }
        el->addWidget(new SwipeRow(chips, deskCardSty().editHeight, deskCardSty().offerGap, {}, edits));
        column->addWidget(edits);
    }

    if (!_shown.isEmpty()) {
        const IntentStep& first = _shown.first();
        DeskCardPress::Look look;
        look.fill = QColor::fromRgb(first.danger ? deskCardSty().danger : deskCardSty().accent);
        look.ink = QColor::fromRgb(deskCardSty().ink);
        look.labelSize = scale.pick(deskCardSty().mainLabel);
        look.minHeight = int(scale.pick(deskCardSty().mainHeight));
        look.trailing = QStringLiteral("arrow_forward");
        look.iconSize = deskCardSty().mainArrow;
        look.centred = true;
        look.fullWidth = true;
        auto* main = new DeskCardPress(first.label, look, body);
        main->setFont(AppTheme::textFont(look.labelSize, 800));
        main->setObjectName(QStringLiteral("desk-main-action"));
        // The step is captured by value although first is a reference into _shown, so the handler
        // does not depend on that list staying unchanged.
        connect(main, &QAbstractButton::clicked, this, [this, first] { press(first); });
        // Kept so that applyLock can dim it; the constructor calls that right after build, which
        // gives a card made during a busy moment its dimmed look at once.
        _main = main;
        column->addWidget(main);
    }
    if (_shown.size() > 1) {
        auto* more = new QWidget(body);
        more->setObjectName(QStringLiteral("desk-more-actions"));
        auto* flow = new WrapLayout(deskCardSty().stepGap, deskCardSty().stepGap, more);
        // Starts at 1 because step 0 is already the main press, so the object names run from
        // desk-step-1 to desk-step-5 at most.
        for (int n = 1; n < _shown.size(); ++n) {
            const IntentStep step = _shown[n];
            auto* b = deskStepPress(step, scale, more);
            b->setObjectName(QStringLiteral("desk-step-%1").arg(n));
            connect(b, &QAbstractButton::clicked, this, [this, step] { press(step); });
            flow->addWidget(b);
        }
        column->addWidget(more);
    }
    // Thumbs only: the mark with the extra steps already belongs to the head.
    if (QWidget* f = foot({}, std::nullopt, false, true)) column->addWidget(f);
    if (QWidget* reason = dislikeReason(scale, body)) column->addWidget(reason);
}

QWidget* DeskCard::dislikeReason(const ChatScale& scale, QWidget* body) {
    // Only a thumb equal to false, a dislike, passes. True differs from false, and so does an
    // optional without a value, so neither a like nor a missing vote asks for a reason. An entry
    // without a question is not asked either.
    if (_entry->thumb() != false || !_entry->question()) return nullptr;
    const std::weak_ptr<OracleEntry> held = _entry;
    return new DislikeReasonLine(_entry->reason(), [this, held](const QString& reason) {
        const OracleEntryPtr e = held.lock();
        if (e && _parts.reason) _parts.reason(e, reason);
    }, scale, body);
}

// Lays out an entry without a card. Its steps all stand in one wrapping row, with no main press
// and no limit of six, so _main, _shown and _extra are not filled here.
void DeskCard::buildWords() {
    QWidget* body = findChild<ChatCardMark*>()->child();
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    const ChatScale scale = ChatScale::of(this);
    if (QWidget* u = understood()) column->addWidget(u);
    const bool streaming = isStreaming(*_entry);
    if (streaming) {
        // While the answer is still arriving the words come from the streamed text; once it is
        // done the branch below shows the said text, with an empty string standing in for none.
        auto* words = new StreamingWords(streamedText(*_entry), scale.pick(deskCardSty().said), QColor::fromRgb(deskCardSty().light), body);
        words->setObjectName(QStringLiteral("desk-words"));
        column->addWidget(words);
    } else {
        auto* said = new RichSaid(_entry->saidText().value_or(QString()), scale.pick(deskCardSty().said), deskCardSty().light, body);
        said->setObjectName(QStringLiteral("oracle-said-text"));
        column->addWidget(said);
    }
    if (!_entry->footnotes().empty()) {
        auto* notes = new FootnotesLine(_entry->footnotes(), scale, body);
        notes->setMinimumHeight(44);
        column->addWidget(notes);
    }
    if (!_entry->steps().isEmpty()) {
        auto* related = new QWidget(body);
        related->setObjectName(QStringLiteral("desk-related"));
        auto* flow = new WrapLayout(deskCardSty().stepGap, deskCardSty().stepGap, related);
        for (const IntentStep& step : _entry->steps()) {
            // The same test as in a card, made here because these steps come straight from the
            // entry.
            if (_setup.runs && !_setup.runs(step)) continue;
            auto* b = deskStepPress(step, scale, related);
            connect(b, &QAbstractButton::clicked, this, [this, step] { press(step); });
            flow->addWidget(b);
        }
        column->addWidget(related);
    }
    // Thumbs and copying wait until the words are complete, so a half-arrived answer can be
    // neither rated nor copied from here.
    if (!streaming && (_entry->question() || _entry->isModel())) {
        // Prefers what was streamed and falls back on the said text. Both are trimmed, and an
        // empty result leaves copy unset, so the mark is not shown for the sake of an empty text.
        const QString text = streamedText(*_entry).isEmpty() ? _entry->saidText().value_or(QString()).trimmed()
                                                             : streamedText(*_entry).trimmed();
        std::optional<QString> copy;
        if (!text.isEmpty()) copy = text;
        if (QWidget* f = foot({}, copy, true, true)) column->addWidget(f);
    }
    if (QWidget* reason = dislikeReason(scale, body)) column->addWidget(reason);
}

// ---- DeskOffers ----

DeskOffers::DeskOffers(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("desk-offers"));
    auto* l = flushColumn(this);
    setFixedHeight(deskCardSty().offerEmptyGap);
}

void DeskOffers::setParts(const ChatParts& parts, bool fresh) {
    // Stored before the signature check below can return: the chips kept on screen read their
    // callbacks from _parts, and would go on calling the old ones otherwise.
    _parts = parts;
    // What the chips show; the same text keeps the chips as they are (typing redraws too).
    QStringList labels;
    QString sig;
    // Completions take the row over from suggestions, and they show even while foldHints is set,
    // which hides the suggestions alone.
    bool completions = !parts.completions.isEmpty();
    if (completions) {
        sig = QStringLiteral("c");
        for (const auto& [label, full] : parts.completions) {
            labels << label;
            // The separators keep different lists from giving one signature: without them the
            // labels "ab", "c" and "a", "bc" would both read "abc". The full text is included, so
            // a completion with the same label but another ending renews the chips.
            sig += QLatin1Char('\x1f') + label + QLatin1Char('\x1e') + full;
        }
    } else if (!parts.suggestions.isEmpty() && !parts.foldHints) {
        sig = QStringLiteral("s");
        // A fresh conversation shows at most offerFreshMax suggestions, any other at most ten: 14
        // suggestions give 10 chips, 4 give 4.
        const qsizetype count = fresh ? std::min<qsizetype>(deskCardSty().offerFreshMax, parts.suggestions.size())
                                      : std::min<qsizetype>(10, parts.suggestions.size());
        for (qsizetype i = 0; i < count; ++i) {
            labels << parts.suggestions[i].first;
            // The digit tells a past question from a suggested one. The same text changing from
            // one to the other must renew its chip, since the icon and the way to forget it change
            // too.
            sig += QLatin1Char('\x1f') + parts.suggestions[i].first + (parts.suggestions[i].second ? u"1" : u"0");
        }
    }
    if (sig == _signature) return;
    _signature = sig;
    _labels = labels;
    // Emptied before the row goes, so the list holds no pointers to chips about to be deleted.
    _chips.clear();
    if (_row) {
        _row->hide();
        // Deletion waits for the event loop, because a redraw may be set off by a chip whose own
        // handler is still running. Hiding the row first keeps it off the screen until then.
        _row->deleteLater();
        _row = nullptr;
    }
    if (labels.isEmpty()) {
        // The height goes back to the gap used without offers, the same one the constructor sets.
        setFixedHeight(deskCardSty().offerEmptyGap);
        return;
    }
    const QPointer<DeskOffers> self(this);
    QList<QWidget*> chips;
    // Builds one chip. Its reference capture is fine only because it is called within this method;
    // the handlers passed in outlive it and so carry their own copies and a guarded pointer.
    auto chipOf = [&](const QString& label, std::function<void()> onPress, const QString& icon, bool lit,
                      std::function<void()> forget) -> QWidget* {
        DeskCardPress::Look look;
        look.fill = lit ? deskToneAt(deskCardSty().accent, deskCardSty().litFill) : deskToneAt(deskCardSty().faintInk, deskCardSty().faintFill);
        look.ink = QColor::fromRgb(lit ? deskCardSty().accent : deskCardSty().light);
        look.labelSize = deskCardSty().offerLabel;
        look.minHeight = deskCardSty().offerHeight;
        look.maxLines = 1;
        look.maxLabelWidth = deskCardSty().offerLabelMax;
        look.leading = icon;
        look.leadingInk = QColor::fromRgb(lit ? deskCardSty().accent : deskCardSty().muted);
        look.iconSize = deskCardSty().offerIcon;
        auto* press = new DeskCardPress(label, look, nullptr);
        press->setFont(AppTheme::textFont(look.labelSize, 700));
        press->setObjectName(QStringLiteral("desk-offer"));
        connect(press, &QAbstractButton::clicked, this, std::move(onPress));
        auto* chip = new DeskOfferChip(press, std::move(forget), nullptr);
        if (chip->forgets()) {
            press->setToolTip(tx(deskCardTx::forgetTip));
            DelayedTip::attach(press, deskCardSty().forgetTipMs);
        }
        return chip;
    };
    if (completions) {
        for (int i = 0; i < parts.completions.size(); ++i) {
            // The chip shows the short label, but a press completes with the full text.
            const QString full = parts.completions[i].second;
            // The first completion is lit to stand out as the leading one. No forget callback is
            // given, so these chips have neither a hold timer nor a right-click action.
            chips << chipOf(parts.completions[i].first, [self, full] {
                if (self && self->_parts && self->_parts->complete) self->_parts->complete(full);
            }, QStringLiteral("keyboard_tab"), i == 0, {});
        }
    } else {
        for (int i = 0; i < labels.size(); ++i) {
            const QString text = labels[i];
            // labels was filled from the front of the suggestions in order, so the same index is
            // valid in both lists. Filtering one of them above would pair a text with the wrong
            // flag.
            const bool past = parts.suggestions[i].second;
            std::function<void()> forget;
            if (past) forget = [self, text] {
                if (self && self->_parts && self->_parts->forget) self->_parts->forget(text);
            };
            chips << chipOf(text, [self, text] {
                if (self && self->_parts && self->_parts->ask) self->_parts->ask(text);
            }, past ? QStringLiteral("history") : QString(), false, std::move(forget));
        }
    }
    _chips = chips;
    _row = new SwipeRow(chips, deskCardSty().offerHeight, deskCardSty().offerGap, {}, this);
    layout()->addWidget(_row);
    // The height is fixed by hand in both states, so the row does not change its size with the
    // labels, only between offers and none.
    setFixedHeight(deskCardSty().offerHeight);
}

}  // namespace quandrel
