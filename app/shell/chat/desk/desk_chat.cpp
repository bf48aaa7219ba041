#include "shell/chat/desk/desk_chat.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "l10n/desk_texts.h"
#include "shell/cards/chart_view.h"
#include "shell/cards/marked_text.h"
#include "shell/chat/desk/section_list.h"
#include "shell/chat/kit/answer_lines.h"
#include "shell/chat/kit/chat_kit_functions.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/chat/kit/compact_objects.h"
#include "shell/chat/kit/conversation_views.h"
#include "shell/chat/kit/dislike_reason_line.h"
#include "theme/app_theme.h"
#include "theme/desk_chat_tones.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/scenery/neon_glyph.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

namespace dt = desk_texts;

constexpr int kDeskColumnMax = 860;

// A rounded dark panel with a thin accent edge on its left.
class DeskCardFrame final : public QWidget {
public:
    DeskCardFrame(QRgb fill, std::optional<QColor> accent, QWidget* parent)
        : QWidget(parent), _fill(fill), _accent(accent) {
        setAttribute(Qt::WA_StyledBackground, false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(r, 16, 16);
        p.fillPath(path, QColor::fromRgba(_fill));
        p.setPen(QPen(QColor::fromRgba(deskTone::cardEdge), 1));
        p.drawPath(path);
        if (_accent) {
            p.save();
            p.setClipPath(path);
            QLinearGradient fade(r.topLeft(), r.topLeft() + QPointF(90, 0));
            QColor a = *_accent;
            a.setAlphaF(0.2);
            fade.setColorAt(0, a);
            a.setAlphaF(0);
            fade.setColorAt(1, a);
            p.fillRect(QRectF(r.left(), r.top(), 90, r.height()), fade);
            p.fillRect(QRectF(r.left(), r.top(), 3, r.height()), *_accent);
            p.restore();
        }
    }

private:
    QRgb _fill;
    std::optional<QColor> _accent;
};

QLabel* deskText(const QString& text, qreal size, int weight, QRgb color, QWidget* parent) {
    QLabel* label = plainLabel(text, AppTheme::textFont(size, weight), QColor::fromRgba(color), parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

DeskChat::DeskChat(DeskChatSetup setup, QWidget* parent)
    : QWidget(parent),
      _setup(std::move(setup)),
      _scroll(new QScrollArea(this)),
      _column(new QWidget),
      _entries(new QVBoxLayout(_column)),
      _input(new QLineEdit(this)),
      _signs(new KitButton(ButtonKind::outlined, dt::signs, this)),
      _corner(new ChatCorner(this)),
      _keys(new ChatKeys(this, false)) {
    setObjectName(QStringLiteral("desk-chat"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 0, 12, 12);
    outer->setSpacing(10);

    _scroll->setObjectName(QStringLiteral("oracle-entries"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    _scroll->setAutoFillBackground(false);
    _column->setAutoFillBackground(false);
    _column->setMaximumWidth(kDeskColumnMax);
    _column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    _entries->setContentsMargins(0, 8, 0, 8);
    _entries->setSpacing(10);
    _entries->addStretch(1);
    auto* holder = new QWidget;
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addStretch(0);
    centre->addWidget(_column, 1);
    centre->addStretch(0);
    _scroll->setWidget(holder);
    holder->setAutoFillBackground(false);  // setWidget turns it on: the backdrop shows through
    QScrollBar* entriesBar = _scroll->verticalScrollBar();
    connect(entriesBar, &QScrollBar::valueChanged, this,
            [this, entriesBar](int value) { _followEnd = value >= entriesBar->maximum() - 4; });
    connect(entriesBar, &QScrollBar::rangeChanged, this, [this, entriesBar](int, int maximum) {
        if (_followEnd) entriesBar->setValue(maximum);
    });
    outer->addWidget(_scroll, 1);

    auto* bar = new QWidget(this);
    bar->setMaximumWidth(kDeskColumnMax);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    _input->setObjectName(QStringLiteral("oracle-ask"));
    _input->setMinimumHeight(44);
    _input->setFont(AppTheme::textFont(15));
    QPalette pal = _input->palette();
    pal.setColor(QPalette::Base, QColor::fromRgba(deskTone::input));
    pal.setColor(QPalette::Text, QColor::fromRgba(deskTone::text));
    pal.setColor(QPalette::PlaceholderText, QColor::fromRgba(deskTone::muted));
    _input->setPalette(pal);
    _signs->setObjectName(QStringLiteral("oracle-signs"));
    _signs->setIconName(QStringLiteral("grain"));
    _signs->setOnDarkSurface(true);
    row->addWidget(_input, 1);
    row->addWidget(_signs);
    _corner->setShowSections(&SectionList::show);
    row->addWidget(_corner, 0, Qt::AlignVCenter);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* barRow = new QHBoxLayout;
    barRow->addStretch(0);
    barRow->addWidget(bar, 1);
    barRow->addStretch(0);
    outer->addLayout(barRow);

    connect(_input, &QLineEdit::returnPressed, this, &DeskChat::submit);
    connect(_signs, &QPushButton::clicked, this, [this] {
        if (_setup.signs) _setup.signs();
    });
    retranslate();
}

void DeskChat::draw(const ChatParts& parts) {
    _parts = parts;
    _keys->setParts(parts);
    _corner->setParts(parts);
    sync();
}

void DeskChat::toEnd(bool jump) {
    _followEnd = true;
    QScrollBar* bar = _scroll->verticalScrollBar();
    if (jump) bar->setValue(bar->maximum());
    QTimer::singleShot(0, this, [this] { _scroll->verticalScrollBar()->setValue(_scroll->verticalScrollBar()->maximum()); });
}

void DeskChat::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void DeskChat::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool handheld = ChatScale::of(this).handheld;
    if (handheld == _handheld) return;
    _handheld = handheld;
    for (QWidget* view : std::as_const(_views)) {
        _entries->removeWidget(view);
        view->hide();
        view->deleteLater();
    }
    _views.clear();
    _revisions.clear();
    sync();
}

void DeskChat::retranslate() { _input->setPlaceholderText(tx(dt::askPlaceholder)); }

void DeskChat::submit() {
    const QString text = _input->text();
    if (text.trimmed().isEmpty()) return;
    _input->clear();
    if (_parts && _parts->ask) _parts->ask(text);
}

void DeskChat::sync() {
    if (!_parts || !_parts->thread) return;
    const QList<OracleEntryPtr>& entries = _parts->thread->entries();
    QHash<const OracleEntry*, QWidget*> kept;
    QHash<const OracleEntry*, int> revisions;
    bool grew = false;
    // Widgets of entries gone, or changed since they were made, go; the rest stay as they are.
    // Typing redraws too, so this stays one pass over the thread.
    QHash<const OracleEntry*, int> current;
    current.reserve(entries.size());
    for (const OracleEntryPtr& e : entries) current.insert(e.get(), e->revision());
    for (auto it = _views.begin(); it != _views.end(); ++it) {
        const auto now = current.constFind(it.key());
        const bool same = now != current.constEnd() && *now == _revisions.value(it.key(), -1);
        if (same) {
            kept.insert(it.key(), it.value());
        } else {
            it.value()->deleteLater();
        }
    }
    int index = 0;
    for (const OracleEntryPtr& entry : entries) {
        QWidget* view = kept.value(entry.get());
        if (!view) {
            view = makeEntry(entry);
            kept.insert(entry.get(), view);
            grew = true;
        }
        revisions.insert(entry.get(), entry->revision());
        QLayoutItem* placed = _entries->itemAt(index);
        if (!placed || placed->widget() != view) {
            if (_entries->indexOf(view) >= 0) _entries->removeWidget(view);
            _entries->insertWidget(index, view);
        }
        ++index;
    }
    _views = kept;
    _revisions = revisions;
    if (grew) toEnd(false);
}

QWidget* DeskChat::makeEntry(const OracleEntryPtr& entry) {
    QWidget* view = makeEntryBody(entry);
    const bool disliked = entry->thumb() == false && entry->question().has_value();
    const bool rates = ChatParts::ratable(*entry) && !entry->isPending();
    if (!rates && !disliked) return view;
    // The rating under a rated-able answer, and the reason chips once it was rated down.
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("oracle-rated"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(view);
    const std::weak_ptr<OracleEntry> held = entry;
    if (rates) {
        auto* marks = new QHBoxLayout;
        marks->setContentsMargins(0, 0, 0, 0);
        auto* thumbs = new Thumbs(entry->thumb(), [this, held](bool good) {
            const OracleEntryPtr e = held.lock();
            if (e && _parts && _parts->thumb) _parts->thumb(e, good);
        }, box);
        marks->addWidget(thumbs);
        marks->addStretch(1);
        column->addLayout(marks);
    }
    if (disliked) {
        auto* reasons = new DislikeReasonLine(entry->reason(), [this, held](const QString& reason) {
            const OracleEntryPtr e = held.lock();
            if (e && _parts && _parts->reason) _parts->reason(e, reason);
        }, ChatScale::of(this), box);
        column->addWidget(reasons);
    }
    return box;
}

QWidget* DeskChat::makeEntryBody(const OracleEntryPtr& entry) {
    if (const std::optional<IntentAnswer>& card = entry->card()) {
        // A card with neither a title nor a line has nothing to say: it takes no room.
        if (card->title.isEmpty() && card->lines.isEmpty()) {
            auto* none = new QWidget;
            none->setObjectName(QStringLiteral("oracle-empty"));
            none->hide();
            return none;
        }
        return makeCard(entry, *card);
    }
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    if (entry->asked() && !entry->isPending()) {
        box->setObjectName(QStringLiteral("oracle-asked"));
        auto* bubble = new DeskCardFrame(deskTone::asked, std::nullopt, box);
        auto* in = new QVBoxLayout(bubble);
        in->setContentsMargins(14, 10, 14, 10);
        in->addWidget(deskText(*entry->asked(), 15, 500, deskTone::text, bubble));
        bubble->setMaximumWidth(560);
        row->addStretch(1);
        row->addWidget(bubble);
        return box;
    }
    if (entry->isPending()) {
        box->setObjectName(QStringLiteral("oracle-pending"));
        // "Думаю…" and "Собираю факты…" as the wait grows, as every look shows a pending answer.
        row->addWidget(new Thinking(entry->at(), entry->isDeep(), {}, box));
        row->addStretch(1);
        return box;
    }
    box->setObjectName(QStringLiteral("oracle-said"));
    // Model text carries light markup; it is drawn by it, never read as Qt's rich text.
    auto* said = new RichSaid(entry->saidText().value_or(QString()), ChatScale::of(this).said(), deskTone::muted, box);
    said->setObjectName(QStringLiteral("oracle-said-text"));
    row->addWidget(said, 1);
    return box;
}

QString DeskChat::iconOf(const std::optional<QString>& glyph) const {
    if (glyph) {
        for (const ShellApp& app : _parts->apps) {
            if (app.id == *glyph) return app.icon;
        }
        for (const ShellApp& app : _parts->apps) {
            if (app.glyph == glyph) return app.icon;
        }
    }
    return QStringLiteral("help_outline");
}

std::optional<QString> DeskChat::signOf(const QString& glyph) const {
    if (neonGlyphPath(glyph)) return glyph;
    for (const ShellApp& app : _parts->apps) {
        if (app.id == glyph && app.glyph && neonGlyphPath(*app.glyph)) return app.glyph;
    }
    return std::nullopt;
}

QWidget* DeskChat::makeCard(const OracleEntryPtr& entry, const IntentAnswer& card) {
    const std::optional<QColor> accent = QColor::fromRgba(card.accent);
    auto* frame = new DeskCardFrame(deskTone::card, accent, nullptr);
    frame->setObjectName(QStringLiteral("oracle-card"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(18, 14, 18, 14);
    column->setSpacing(8);

    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    // The card's own sign when the glyph names one, whatever sections the view knows; else the
    // section's icon.
    QWidget* sign = nullptr;
    if (const std::optional<QString> neonId = signOf(card.glyph)) {
        auto* neon = new NeonGlyph(*neonId, *accent, 26, frame);
        neon->setOverhang(false);
        sign = neon;
    } else {
        sign = new IconView(iconOf(card.glyph), 26, *accent, frame);
    }
    sign->setObjectName(QStringLiteral("oracle-card-sign"));
    head->addWidget(sign, 0, Qt::AlignTop);
    if (!card.title.isEmpty()) {
        QLabel* title = deskText(card.title, 17, 700, deskTone::text, frame);
        title->setObjectName(QStringLiteral("oracle-card-title"));
        head->addWidget(title, 1);
    } else {
        head->addStretch(1);
    }
    column->addLayout(head);

    const ChatScale scale = ChatScale::of(this);
    _handheld = scale.handheld;
    AnswerLineContext lines{scale, false, [open = _parts->openPage](const QString& url, const QString& title) {
                                if (open) open(url, title);
                            },
                            explainsAnswer(card, scale)};
    // The headline figures stand as a strip before the lines, which then leave them out.
    const Headline headline = headlineOf(card);
    if (!headline.isEmpty()) {
        auto* strip = new FigureStrip(headline.figures, scale.handheld ? 28 : 34, scale.handheld ? 120 : 180, frame);
        strip->setObjectName(QStringLiteral("oracle-card-figures"));
        column->addWidget(strip);
    }
    QList<AnswerLine> body;
    for (int i = 0; i < card.lines.size(); ++i)
        if (!headline.used.contains(i)) body << card.lines[i];
    // A venue opens only while nothing runs: neither the conversation nor one of this card's steps.
    // Kept by a folded run and called when it opens: it holds copies of all it needs.
    const bool opens = !_parts->busy && !entry->isBusy();
    const OpenPage page = [openPage = _parts->openPage](const QString& url, const QString& title) {
        if (openPage) openPage(url, title);
    };
    const std::function<QWidget*(const AnswerLine&)> compactOf = [card, lines, opens, page, scale](const AnswerLine& line) -> QWidget* {
        if (const auto* buy = std::get_if<BuyLine>(&line)) {
            CompactBuy::Open tap;
            if (opens) tap = [buyLine = *buy, card, page](const BuyVenueRow& row) { openBuyVenue(row, buyLine, card, page); };
            return new CompactBuy(*buy, std::move(tap), 0.045, nullptr, scale);
        }
        if (const auto* deal = std::get_if<DealRowLine>(&line)) return new CompactDeal(*deal, nullptr, scale);
        return answerLineOf(line, card, lines);
    };
    for (const KitLine& kitLine : foldRuns(body)) {
        if (const auto* run = std::get_if<FoldedRun>(&kitLine)) {
            auto* holder = new QWidget(frame);
            holder->setObjectName(QStringLiteral("oracle-card-line"));
            auto* hl = new QVBoxLayout(holder);
            hl->setContentsMargins(0, 0, 0, 0);
            hl->addWidget(new RunFold(*run, compactOf, holder));
            column->addWidget(holder);
            continue;
        }
        const AnswerLine& line = std::get<AnswerLine>(kitLine);
        QWidget* inner = compactOf(line);
        if (!inner) continue;
        if (std::holds_alternative<InlineViewLine>(line)) {
            inner->setParent(frame);
            inner->setObjectName(inner->objectName().isEmpty() ? QStringLiteral("oracle-card-view") : inner->objectName());
            // A panel gets room to show something; a row that will not grow keeps its own height.
            if (inner->sizePolicy().verticalPolicy() & QSizePolicy::GrowFlag)
                inner->setMinimumHeight(std::max(inner->minimumHeight(), 120));
            column->addWidget(inner, 1);
            continue;
        }
        if (std::holds_alternative<ChartLine>(line)) {
            inner->setObjectName(QStringLiteral("oracle-card-chart"));
            column->addWidget(inner);
            continue;
        }
        auto* holder = new QWidget(frame);
        holder->setObjectName(QStringLiteral("oracle-card-line"));
        auto* hl = new QVBoxLayout(holder);
        hl->setContentsMargins(0, 0, 0, 0);
        hl->addWidget(inner);
        column->addWidget(holder);
    }

    QList<IntentStep> steps;
    for (const IntentStep& step : card.steps) {
        if (!_setup.runs || _setup.runs(step)) steps.append(step);
    }
    if (!steps.isEmpty() || (entry->question() && _setup.pin)) {
        auto* buttons = new QWidget(frame);
        auto* flow = new WrapLayout(8, 8, buttons);
        for (const IntentStep& step : steps) {
            auto* b = new KitButton(step.primary ? ButtonKind::filled : ButtonKind::outlined, step.label, buttons);
            b->setObjectName(QStringLiteral("oracle-step"));
            b->setOnDarkSurface(true);  // the conversation is dark in every look
            const std::weak_ptr<OracleEntry> pressed = entry;
            connect(b, &QPushButton::clicked, this, [this, pressed, step] {
                const OracleEntryPtr e = pressed.lock();
                if (e && _parts && _parts->step) _parts->step(e, step);
            });
            flow->addWidget(b);
        }
        if (const auto& question = entry->question(); question && _setup.pin) {
            auto* b = new KitButton(ButtonKind::text, dt::pinQuestion, buttons);
            b->setObjectName(QStringLiteral("oracle-pin"));
            b->setOnDarkSurface(true);
            b->setIconName(QStringLiteral("bookmark"));
            connect(b, &QPushButton::clicked, this, [this, q = *question] { _setup.pin(q); });
            flow->addWidget(b);
        }
        column->addWidget(buttons);
    }
    return frame;
}

}  // namespace quandrel
