#include "shell/chat/desk/desk_templates.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "l10n/desk_template_texts.h"
#include "platform/launcher.h"
#include "platform/paced_animation.h"
#include "platform/sheets.h"
#include <QCoro/QCoroSignal>
#include "shell/cards/chat_scale.h"
#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "theme/app_theme.h"
#include "theme/desk_templates_style.h"
#include "theme/icons.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/paced_loops.h"
#include "widgets/kit/scroll_setups.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {

namespace {

namespace T = desk_template_texts;
constexpr const DeskTemplatesStyle& tplStyle = style::deskTemplates;
const QString kRecentPrefix = QStringLiteral("recent:");

Preferences* templatesStore() {
    StateScope* scope = StateScope::installed();
    return scope ? &scope->get<Preferences>() : nullptr;
}

QString userPart(const std::optional<QString>& user) {
    return user && !user->isEmpty() ? *user : QStringLiteral("-");
}

QColor tplTone(QRgb rgba) { return QColor::fromRgba(rgba); }

QFont tplFont(qreal px, int weight) { return AppTheme::textFont(px, weight); }

// One of the panel's painted buttons: a chip, the pin star, the ask button or the close cross.
class TplButton final : public QAbstractButton {
public:
    enum class Kind { chip, pin, ask, close };
    TplButton(Kind kind, QString text, QWidget* parent) : QAbstractButton(parent), _kind(kind) {
        setText(std::move(text));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }
    void setOn(bool on) {
        _on = on;
        setProperty("quandrel.on", on);
        update();
    }
    void setRowHeight(int h) { _height = h; }
    [[nodiscard]] bool isOn() const { return _on; }
    [[nodiscard]] QSize sizeHint() const override {
        const int touch = tplStyle.touch;
        switch (_kind) {
        case Kind::pin:
        case Kind::close: return {touch, touch};
        case Kind::chip: {
            const QFontMetrics fm(tplFont(tplStyle.chipText, 700));
            return {std::max(touch, fm.horizontalAdvance(text()) + 28), _height};
        }
        case Kind::ask: {
            const QFontMetrics fm(tplFont(tplStyle.askText, 800));
            return {fm.horizontalAdvance(text()) + int(tplStyle.askIcon) + 40, touch};
        }
        }
        return {touch, touch};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        switch (_kind) {
        case Kind::chip: {
            p.setPen(Qt::NoPen);
            p.setBrush(tplTone(_on ? tplStyle.chipOn : tplStyle.chipFill));
            p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
            p.setFont(tplFont(tplStyle.chipText, 700));
            p.setPen(tplTone(_on ? tplStyle.accent : tplStyle.text));
            p.drawText(r, Qt::AlignCenter, text());
            break;
        }
        case Kind::pin: {
            const QRectF box(width() / 2.0 - 10, height() / 2.0 - 10, 20, 20);
            paintIcon(p, box, _on ? QStringLiteral("star") : QStringLiteral("star_border"),
                      tplTone(_on ? tplStyle.figure : tplStyle.muted));
            break;
        }
        case Kind::close: {
            if (underMouse()) {
                p.setPen(Qt::NoPen);
                p.setBrush(tplTone(tplStyle.chipFill));
                p.drawEllipse(r.adjusted(4, 4, -4, -4));
            }
            const QRectF box(width() / 2.0 - 11, height() / 2.0 - 11, 22, 22);
            paintIcon(p, box, QStringLiteral("close"), tplTone(tplStyle.muted));
            break;
        }
        case Kind::ask: {
            p.setPen(Qt::NoPen);
            p.setBrush(tplTone(tplStyle.accent));
            p.drawRoundedRect(r, 12, 12);
            const QFont f = tplFont(tplStyle.askText, 800);
            const int tw = QFontMetrics(f).horizontalAdvance(text());
            const qreal total = tw + 6 + tplStyle.askIcon;
            const qreal x = (width() - total) / 2;
            p.setFont(f);
            p.setPen(tplTone(tplStyle.ink));
            p.drawText(QRectF(x, 0, tw + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
            paintIcon(p, QRectF(x + tw + 6, (height() - tplStyle.askIcon) / 2, tplStyle.askIcon, tplStyle.askIcon),
                      QStringLiteral("arrow_upward"), tplTone(tplStyle.ink));
            break;
        }
        }
    }

private:
    Kind _kind;
    bool _on = false;
    int _height = 36;
};

// A row of the list: its fill, its icon and what sits in it; a tap presses it.
class TplRowView final : public QWidget {
public:
    TplRowView(QString icon, std::function<void()> onPress, QWidget* parent)
        : QWidget(parent), _icon(std::move(icon)), _onPress(std::move(onPress)) {
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(tplStyle.touch);
    }
    void setLook(bool highlighted, bool open) {
        if (highlighted == _highlighted && open == _open) return;
        _highlighted = highlighted;
        _open = open;
        setProperty("quandrel.highlighted", highlighted);
        update();
    }
    [[nodiscard]] bool highlighted() const { return _highlighted; }
    int iconTop = 13;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onPress) {
            auto press = _onPress;  // the row may go with the rebuild the press starts
            press();
        }
    }
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        if (_open || _highlighted) {
            p.setPen(Qt::NoPen);
            p.setBrush(tplTone(_open ? tplStyle.openFill : tplStyle.highlightFill));
            p.drawRoundedRect(QRectF(rect()), tplStyle.rowRadius, tplStyle.rowRadius);
        }
        const QRectF box(tplStyle.rowPadding, iconTop, tplStyle.rowIcon, tplStyle.rowIcon);
        paintIcon(p, box, _icon, tplTone(_open || _highlighted ? tplStyle.accent : tplStyle.muted));
    }

private:
    QString _icon;
    std::function<void()> _onPress;
    bool _highlighted = false;
    bool _open = false;
};


// A row's text in at most two lines, ended with an ellipsis when longer; a template's blanks
// stand out in the figure tone. Plain text only: account labels come from the server.
struct TitleRun {
    QString text;
    bool blank = false;
};

class TplTitle final : public QWidget {
public:
    TplTitle(QFont font, QWidget* parent) : QWidget(parent), _font(std::move(font)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        heightFollowsWidth(this, QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    void setRuns(QList<TitleRun> runs) {
        _runs = std::move(runs);
        QString plain;
        for (const TitleRun& r : _runs) plain += r.text;
        setAccessibleName(plain);
        updateGeometry();
        update();
    }
    [[nodiscard]] QString plainText() const { return accessibleName(); }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override {
        const int lines = std::min(2, laidOut(std::max(40, w))->lineCount());
        return std::max(tplStyle.touch, lines * QFontMetrics(_font).lineSpacing() + 16);
    }
    [[nodiscard]] QSize sizeHint() const override { return {240, heightForWidth(240)}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {40, tplStyle.touch}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QTextLayout layout(plainText(), _font);
        layout.setFormats(formats());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        const QFontMetrics fm(_font);
        QList<QTextLine> lines;
        while (lines.size() < 3) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(width());
            lines << line;
        }
        layout.endLayout();
        const int shown = std::min(2, int(lines.size()));
        const qreal height = shown * fm.lineSpacing();
        const qreal top = (this->height() - height) / 2;
        p.setPen(tplTone(tplStyle.text));
        if (lines.size() <= 2) {
            for (int i = 0; i < shown; ++i) lines[i].setPosition(QPointF(0, i * fm.lineSpacing()));
            layout.draw(&p, QPointF(0, top));
            return;
        }
        // Three lines or more: the first as laid out, the rest elided into the second.
        lines[0].setPosition(QPointF(0, 0));
        lines[0].draw(&p, QPointF(0, top));
        const QString rest = plainText().mid(lines[1].textStart()).simplified();
        p.setFont(_font);
        p.drawText(QPointF(0, top + fm.lineSpacing() + fm.ascent()), fm.elidedText(rest, Qt::ElideRight, width()));
    }

private:
    [[nodiscard]] QList<QTextLayout::FormatRange> formats() const {
        QList<QTextLayout::FormatRange> out;
        int at = 0;
        for (const TitleRun& r : _runs) {
            if (r.blank) {
                QTextCharFormat f;
                f.setForeground(tplTone(tplStyle.figure));
                f.setFontWeight(800);
                out.append({at, int(r.text.size()), f});
            }
            at += int(r.text.size());
        }
        return out;
    }
    [[nodiscard]] std::unique_ptr<QTextLayout> laidOut(int w) const {
        auto layout = std::make_unique<QTextLayout>(plainText(), _font);
        layout->setFormats(formats());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        layout->beginLayout();
        for (int i = 0; i < 3; ++i) {
            QTextLine line = layout->createLine();
            if (!line.isValid()) break;
            line.setLineWidth(w);
        }
        layout->endLayout();
        return layout;
    }

    QFont _font;
    QList<TitleRun> _runs;
};

}  // namespace

// ---- stored lists ----

QString TemplatePins::key(const std::optional<QString>& user) {
    return QStringLiteral("desk.templates.pinned.") + userPart(user);
}

QCoro::Task<QStringList> TemplatePins::load(std::optional<QString> user) {
    try {
        if (Preferences* prefs = templatesStore())
            if (auto stored = prefs->stringList(key(user))) co_return *stored;
    } catch (...) {
        // an unreadable store reads as no pins
    }
    co_return QStringList{};
}

QCoro::Task<> TemplatePins::save(std::optional<QString> user, QStringList pins) {
    try {
        if (Preferences* prefs = templatesStore()) prefs->setStringList(key(user), pins);
    } catch (...) {
        // the panel keeps its pins while open
    }
    co_return;
}

QCoro::Task<QStringList> recentQuestions(std::optional<QString> user) {
    QStringList out;
    try {
        if (Preferences* prefs = templatesStore())
            if (auto stored = prefs->stringList(QStringLiteral("ask.history.") + userPart(user)))
                for (const QString& item : *stored) {
                    if (item.trimmed().isEmpty()) continue;
                    out << item;
                    if (out.size() == 5) break;
                }
    } catch (...) {
        out.clear();
    }
    co_return out;
}

TemplatesPopoverPlace templatesPopoverPlace(QSize screen, std::optional<QRect> anchor) {
    const auto& s = tplStyle;
    const int right = std::max(s.popoverEdge, screen.width() - s.popoverWidth - s.popoverEdge);
    const int left = std::clamp(anchor ? anchor->left() : s.popoverLeftAlone, s.popoverEdge, right);
    const int top = anchor ? anchor->y() + anchor->height() + s.popoverGap : s.popoverTopAlone;
    const int height = std::clamp(screen.height() - top - s.popoverEdge, s.popoverMinHeight, s.popoverMaxHeight);
    return {left, top, height};
}

// ---- the panel ----

DeskTemplatesPanel::DeskTemplatesPanel(const LiveFigures* live, std::optional<QString> user, bool hasPlan, bool sheet,
                                       QStringList recents, QStringList pins, QWidget* parent)
    : QWidget(parent), _live(live), _user(std::move(user)), _hasPlan(hasPlan), _sheet(sheet),
      _recents(std::move(recents)), _pins(std::move(pins)) {
    setObjectName(QStringLiteral("desk-templates-panel"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    const auto& s = tplStyle;
    auto* outer = columnLayout(this, QMargins(s.padding, s.padding - 4, s.padding - 6, s.padding), s.sectionGap);

    auto* head = flushRow(nullptr, 8);
    auto* words = flushColumn(nullptr, 2);
    auto* title = new QLabel(tx(T::title), this);
    title->setTextFormat(Qt::PlainText);
    title->setFont(tplFont(_sheet ? s.titleSheet : s.titlePopover, 800));
    QPalette tp = title->palette();
    tp.setColor(QPalette::WindowText, tplTone(s.text));
    title->setPalette(tp);
    auto* subtitle = new QLabel(tx(_sheet ? T::subtitle : T::subtitleKeys), this);
    subtitle->setTextFormat(Qt::PlainText);
    subtitle->setFont(tplFont(_sheet ? s.captionSheet : s.captionPopover, 400));
    QPalette sp = subtitle->palette();
    sp.setColor(QPalette::WindowText, tplTone(s.muted));
    subtitle->setPalette(sp);
    words->addWidget(title);
    words->addWidget(subtitle);
    head->addLayout(words, 1);
    auto* closeButton = new TplButton(TplButton::Kind::close, QString(), this);
    closeButton->setObjectName(QStringLiteral("desk-templates-close"));
    closeButton->setToolTip(tx(T::close));
    closeButton->setAccessibleName(tx(T::close));
    connect(closeButton, &QAbstractButton::clicked, this, [this] { close(std::nullopt); });
    head->addWidget(closeButton, 0, Qt::AlignTop);
    outer->addLayout(head);

    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("desk-templates"));
    asColumnScroll(_scroll);
    _scroll->setFocusPolicy(Qt::NoFocus);
    _scroll->setAutoFillBackground(false);
    outer->addWidget(_scroll, 1);
    rebuild();
}

DeskTemplatesPanel::~DeskTemplatesPanel() {
    if (_sumField) _sumField->removeEventFilter(this);
}

QList<DeskTemplate> DeskTemplatesPanel::templates() const { return templatesFor(_live, _hasPlan); }

QMap<QString, QString> DeskTemplatesPanel::valuesOf(const QString& templateId) {
    auto it = _values.find(templateId);
    if (it != _values.end()) return *it;
    QMap<QString, QString> values;
    if (const DeskTemplate* tpl = deskTemplateById(templateId))
        for (const QString& blank : tpl->blanks()) values.insert(blank, templateDefault(*tpl, blank, _live));
    _values.insert(templateId, values);
    return values;
}

QList<DeskTemplatesPanel::Section> DeskTemplatesPanel::sections() {
    const QList<DeskTemplate> offered = templates();
    QList<Section> out;
    auto add = [&out](const QString& name, QStringList items) {
        if (!items.isEmpty()) out.append({name, std::move(items)});
    };
    auto group = [&](const QString& name) {
        QStringList items;
        for (const DeskTemplate& t : offered)
            if (t.group == name && !_pins.contains(t.id)) items << t.id;
        add(name, items);
    };
    QStringList pinned;
    for (const QString& id : _pins)
        for (const DeskTemplate& t : offered)
            if (t.id == id && !pinned.contains(id)) pinned << id;
    add(tx(T::pinned), pinned);
    group(templateGroup::accounts);
    group(templateGroup::settings);
    if (!_recents.isEmpty()) {
        QSet<QString> asked;
        for (const DeskTemplate& t : offered) asked.insert(t.question(valuesOf(t.id)).toLower());
        QStringList items;
        for (const QString& text : _recents)
            if (!asked.contains(text.toLower())) items << kRecentPrefix + text;
        add(tx(T::recent), items);
    }
    group(templateGroup::buying);
    group(templateGroup::deals);
    group(templateGroup::money);
    return out;
}

QStringList DeskTemplatesPanel::flat() {
    QStringList out;
    for (const Section& s : sections()) out << s.items;
    return out;
}

namespace {

// The label a blank shows for its value: its choice's label, else the value (a typed sum).
QString blankLabel(const QString& blank, const QString& value, const QList<TemplateChoice>& choices) {
    for (const TemplateChoice& c : choices)
        if (c.value == value) {
            QString label = c.label;
            if (blank == QLatin1String("percent")) label.remove(QLatin1Char('%'));
            return label;
        }
    return value;
}

}  // namespace

QString DeskTemplatesPanel::rowText(const QString& itemId) {
    if (itemId.startsWith(kRecentPrefix)) return itemId.mid(kRecentPrefix.size());
    const DeskTemplate* tpl = deskTemplateById(itemId);
    if (!tpl) return {};
    const auto values = valuesOf(tpl->id);
    QString out;
    qsizetype at = 0;
    auto it = DeskTemplate::blankPattern().globalMatch(tpl->title);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString blank = m.captured(1);
        out += tpl->title.mid(at, m.capturedStart() - at);
        out += blankLabel(blank, values.value(blank), templateChoices(blank, _live));
        at = m.capturedEnd();
    }
    return out + tpl->title.mid(at);
}

namespace {

// A template's title with each blank shown by its value's label.
QList<TitleRun> titleRunsOf(const DeskTemplate& tpl, const QMap<QString, QString>& values, const LiveFigures* live) {
    QList<TitleRun> out;
    qsizetype at = 0;
    auto it = DeskTemplate::blankPattern().globalMatch(tpl.title);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString blank = m.captured(1);
        if (m.capturedStart() > at) out.append({tpl.title.mid(at, m.capturedStart() - at), false});
        // A choice's hyphen ("Lis-skins") must not break the line.
        QString label = blankLabel(blank, values.value(blank), templateChoices(blank, live));
        label.replace(QLatin1Char('-'), QChar(0x2011));
        out.append({label, true});
        at = m.capturedEnd();
    }
    if (at < tpl.title.size()) out.append({tpl.title.mid(at), false});
    return out;
}

}  // namespace

void DeskTemplatesPanel::rebuild() {
    const bool sumFocused = _sumField && _sumField->hasFocus();
    const int caret = _sumField ? _sumField->cursorPosition() : 0;
    const int scrolled = _scroll->verticalScrollBar()->value();
    if (QWidget* old = _scroll->takeWidget()) {
        old->hide();
        old->deleteLater();  // the press that asked for the rebuild may still run inside it
    }
    _rows.clear();
    _titles.clear();
    _chips.clear();
    _sumField = nullptr;

    const auto& s = tplStyle;
    _list = new QWidget;
    _list->setAutoFillBackground(false);
    _listLayout = new QVBoxLayout(_list);
    _listLayout->setContentsMargins(0, 0, 10, 0);
    _listLayout->setSpacing(2);
    int index = 0;
    for (const Section& section : sections()) {
        auto* name = new QLabel(section.name, _list);
        name->setTextFormat(Qt::PlainText);
        name->setFont(tplFont(_sheet ? s.sectionSheet : s.sectionPopover, 700));
        QPalette np = name->palette();
        np.setColor(QPalette::WindowText, tplTone(s.soft));
        name->setPalette(np);
        name->setContentsMargins(s.rowPadding, index == 0 ? 0 : s.sectionGap, 0, 4);
        _listLayout->addWidget(name);
        for (const QString& id : section.items) _listLayout->addWidget(makeRow(id, index++));
    }
    _shownFlat = flat();
    _listLayout->addStretch(1);
    _scroll->setWidget(_list);
    _list->setAutoFillBackground(false);  // the scroll area fills its widget; the panel paints
    _list->show();
    _scroll->verticalScrollBar()->setValue(scrolled);
    if (sumFocused && _sumField) {
        _sumField->setFocus();
        _sumField->setCursorPosition(std::min(caret, int(_sumField->text().size())));
    }
    if (onContentChanged) onContentChanged();
}

QWidget* DeskTemplatesPanel::makeRow(const QString& itemId, int index) {
    const auto& s = tplStyle;
    const bool recent = itemId.startsWith(kRecentPrefix);
    const DeskTemplate* tpl = recent ? nullptr : deskTemplateById(itemId);
    const bool open = tpl && _open == tpl->id;
    auto* row = new TplRowView(tpl ? tpl->icon : QStringLiteral("history"), [this, itemId] { press(itemId); }, _list);
    row->setObjectName(recent ? QStringLiteral("desk-tpl-recent-") + itemId.mid(kRecentPrefix.size())
                              : QStringLiteral("desk-tpl-") + itemId);
    row->setLook(!_sheet && index == _cursor, open);
    auto* column = columnLayout(row, QMargins(s.rowPadding + int(s.rowIcon) + 10, 0, 0, open ? s.rowPadding : 0), 0);
    auto* line = flushRow(nullptr, 4);
    auto* text = new TplTitle(tplFont(_sheet ? s.rowSheet : s.rowPopover, 600), row);
    if (tpl) {
        text->setRuns(titleRunsOf(*tpl, valuesOf(tpl->id), _live));
        _titles.insert(tpl->id, text);
    } else {
        text->setRuns({{itemId.mid(kRecentPrefix.size()), false}});
    }
    row->iconTop = (s.touch - int(s.rowIcon)) / 2;
    line->addWidget(text, 1);
    if (tpl) {
        const bool pinned = _pins.contains(tpl->id);
        auto* star = new TplButton(TplButton::Kind::pin, QString(), row);
        star->setObjectName(QStringLiteral("desk-tpl-pin-") + tpl->id);
        star->setOn(pinned);
        star->setToolTip(tx(pinned ? T::unpin : T::pin));
        star->setAccessibleName(star->toolTip());
        const QString id = tpl->id;
        connect(star, &QAbstractButton::clicked, this, [this, id] { pin(id); });
        line->addWidget(star, 0, Qt::AlignTop);
    }
    column->addLayout(line);
    if (open) column->addWidget(makeBlanks(*tpl));
    _rows.insert(itemId, row);
    return row;
}

QWidget* DeskTemplatesPanel::makeBlanks(const DeskTemplate& tpl) {
    const auto& s = tplStyle;
    auto* area = new QWidget;
    auto* column = columnLayout(area, QMargins(0, 2, s.rowPadding, 0), s.chipGap);
    const int chipHeight = _sheet ? s.touch : s.chipPopover;
    const auto values = valuesOf(tpl.id);
    const QString id = tpl.id;
    for (const QString& blank : tpl.blanks()) {
        auto* chips = new QWidget(area);
        auto* wrap = new WrapLayout(s.chipGap, s.chipGap, chips);
        const bool money = blank == QLatin1String("money");
        for (const TemplateChoice& choice : templateChoices(blank, _live)) {
            auto* chip = new TplButton(TplButton::Kind::chip, choice.label, chips);
            chip->setRowHeight(chipHeight);
            chip->setObjectName(QStringLiteral("desk-tpl-chip-") + blank + QLatin1Char('-') + choice.value);
            chip->setOn(values.value(blank) == choice.value);
            const QString value = choice.value;
            connect(chip, &QAbstractButton::clicked, this, [this, id, blank, value, money] {
                if (money) _sum.clear();
                setValue(id, blank, value);
            });
            wrap->addWidget(chip);
            _chips.append({blank, value, chip});
        }
        if (money) {
            auto* box = new QWidget(chips);
            box->setFixedSize(s.sumWidth, chipHeight);
            auto* boxLine = flushRow(box, 4);
            auto* field = new QLineEdit(box);
            field->setObjectName(QStringLiteral("desk-tpl-sum"));
            field->setPlaceholderText(tx(T::ownSum));
            field->setMaxLength(9);
            field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), field));
            field->setText(_sum);
            field->setFixedHeight(chipHeight);
            field->setFont(tplFont(s.chipText, 600));
            // The panel is dark in every look, so the field is too.
            QPalette fp = field->palette();
            fp.setColor(QPalette::Base, tplTone(s.fieldBase));
            fp.setColor(QPalette::Text, tplTone(s.text));
            fp.setColor(QPalette::PlaceholderText, tplTone(s.muted));
            field->setPalette(fp);
            field->installEventFilter(this);
            connect(field, &QLineEdit::textEdited, this, [this](const QString& text) { sumEdited(text); });
            connect(field, &QLineEdit::returnPressed, this, [this, id] { ask(deskTemplateById(id)->question(valuesOf(id))); });
            auto* sign = new QLabel(QStringLiteral("₽"), box);
            sign->setTextFormat(Qt::PlainText);
            QPalette sp = sign->palette();
            sp.setColor(QPalette::WindowText, tplTone(s.muted));
            sign->setPalette(sp);
            boxLine->addWidget(field, 1);
            boxLine->addWidget(sign);
            wrap->addWidget(box);
            _sumField = field;
        }
        column->addWidget(chips);
    }
    auto* askButton = new TplButton(TplButton::Kind::ask, tx(_sheet ? T::ask : T::askKeys), area);
    askButton->setObjectName(QStringLiteral("desk-tpl-ask"));
    connect(askButton, &QAbstractButton::clicked, this, [this, id] { ask(deskTemplateById(id)->question(valuesOf(id))); });
    column->addWidget(askButton, 0, Qt::AlignRight);
    return area;
}

void DeskTemplatesPanel::setValue(const QString& templateId, const QString& blank, const QString& value) {
    (void)valuesOf(templateId);  // made from the defaults before one is changed
    _values[templateId][blank] = value;
    refreshValues(templateId);
}

void DeskTemplatesPanel::refreshValues(const QString& templateId) {
    // A changed value may show or hide a recent question; otherwise only texts change, and the
    // sum field being typed in stays the same widget.
    if (flat() != _shownFlat) {
        rebuild();
        return;
    }
    if (const DeskTemplate* tpl = deskTemplateById(templateId))
        if (auto* title = static_cast<TplTitle*>(_titles.value(templateId)))
            title->setRuns(titleRunsOf(*tpl, valuesOf(templateId), _live));
    if (_open == templateId) {
        const auto values = valuesOf(templateId);
        for (const ShownChip& chip : _chips)
            if (chip.button) static_cast<TplButton*>(chip.button.data())->setOn(values.value(chip.blank) == chip.value);
        if (_sumField && _sumField->text() != _sum) _sumField->setText(_sum);
    }
}

void DeskTemplatesPanel::sumEdited(const QString& text) {
    _sum = text;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!_open || !ok || n <= 0) return;
    (void)valuesOf(*_open);
    _values[*_open][QStringLiteral("money")] = DeskTemplate::moneyText(n);
    refreshValues(*_open);
}

void DeskTemplatesPanel::press(const QString& itemId) {
    if (_asked || _closed) return;
    if (itemId.startsWith(kRecentPrefix)) {
        ask(itemId.mid(kRecentPrefix.size()));
        return;
    }
    const DeskTemplate* tpl = deskTemplateById(itemId);
    if (!tpl) return;
    if (tpl->blanks().isEmpty()) {
        ask(tpl->question({}));
        return;
    }
    if (_open == tpl->id) {
        ask(tpl->question(valuesOf(tpl->id)));
        return;
    }
    _open = tpl->id;
    _sum.clear();
    const int at = int(flat().indexOf(itemId));
    if (at >= 0) _cursor = at;
    rebuild();
    // Its blanks open under it: bring them into view once laid out.
    QTimer::singleShot(0, this, [this, itemId] {
        if (QWidget* row = _rows.value(itemId)) _scroll->ensureWidgetVisible(row, 0, 0);
    });
}

void DeskTemplatesPanel::ask(const QString& text) {
    if (_asked || _closed) return;
    _asked = true;
    close(text);
}

void DeskTemplatesPanel::dismiss() { close(std::nullopt); }

void DeskTemplatesPanel::close(std::optional<QString> result) {
    if (_closed) return;
    _closed = true;
    Q_EMIT finished(std::move(result));
}

void DeskTemplatesPanel::pin(const QString& templateId) {
    if (_pins.contains(templateId))
        _pins.removeAll(templateId);
    else
        _pins.append(templateId);
    rebuild();
    launch(TemplatePins::save(_user, _pins));
}

void DeskTemplatesPanel::refreshHighlight() {
    const QStringList rows = flat();
    for (int i = 0; i < rows.size(); ++i)
        if (auto* row = static_cast<TplRowView*>(_rows.value(rows.at(i))))
            row->setLook(!_sheet && i == _cursor, _open && *_open == rows.at(i));
}

void DeskTemplatesPanel::move(int step) {
    const QStringList rows = flat();
    if (rows.isEmpty()) return;
    _cursor = std::clamp(_cursor + step, 0, int(rows.size()) - 1);
    refreshHighlight();
    const QString id = rows.at(_cursor);
    QTimer::singleShot(0, this, [this, id, step] {
        QWidget* row = _rows.value(id);
        if (!row) return;
        // Down keeps the row at the list's end edge, up at its start edge.
        QScrollBar* bar = _scroll->verticalScrollBar();
        const int top = row->mapTo(_list, QPoint(0, 0)).y();
        const int bottom = top + row->height();
        const int view = _scroll->viewport()->height();
        if (step > 0 && bottom > bar->value() + view) bar->setValue(bottom - view);
        if (step < 0 && top < bar->value()) bar->setValue(top);
    });
}

bool DeskTemplatesPanel::handleKey(QKeyEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        if (_open) {
            _open.reset();
            rebuild();
            setFocus();
        } else {
            close(std::nullopt);
        }
        return true;
    }
    switch (key) {
    case Qt::Key_Down: move(+1); return true;
    case Qt::Key_Up: move(-1); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QStringList rows = flat();
        if (!rows.isEmpty()) press(rows.at(std::clamp(_cursor, 0, int(rows.size()) - 1)));
        return true;
    }
    default: return false;
    }
}

void DeskTemplatesPanel::keyPressEvent(QKeyEvent* event) {
    if (handleKey(event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

bool DeskTemplatesPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _sumField && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) return handleKey(key);
        // Every other key stays with the field: what it ignores (the arrows) must not reach
        // the list and move its cursor.
        QPointer<QLineEdit> field = _sumField;
        static_cast<QObject*>(field.data())->event(event);
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DeskTemplatesPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QTimer::singleShot(0, this, [this] {
        if (!_sumField || !_sumField->hasFocus()) setFocus();
    });
}

void DeskTemplatesPanel::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    if (_sheet) {
        const qreal rad = tplStyle.sheetRadius;
        path.moveTo(r.left(), r.bottom());
        path.lineTo(r.left(), r.top() + rad);
        path.arcTo(QRectF(r.left(), r.top(), 2 * rad, 2 * rad), 180, -90);
        path.lineTo(r.right() - rad, r.top());
        path.arcTo(QRectF(r.right() - 2 * rad, r.top(), 2 * rad, 2 * rad), 90, -90);
        path.lineTo(r.right(), r.bottom());
        path.closeSubpath();
    } else {
        path.addRoundedRect(r, tplStyle.popoverRadius, tplStyle.popoverRadius);
    }
    p.fillPath(path, tplTone(tplStyle.fill));
    p.setPen(QPen(tplTone(tplStyle.edge), 1));
    p.drawPath(path);
}

int DeskTemplatesPanel::preferredHeight() const {
    const QMargins m = contentsMargins() + layout()->contentsMargins();
    int head = 0;
    if (auto* item = layout()->itemAt(0)) head = item->sizeHint().height();
    const int list = _list ? _list->sizeHint().height() : 0;
    return m.top() + m.bottom() + head + layout()->spacing() + list + 2;
}

// ---- showing it ----

namespace {

// Covers the window: holds the panel where it stands and closes it on a tap outside.
class TemplatesOverlay final : public QWidget {
public:
    TemplatesOverlay(QWidget* window, DeskTemplatesPanel* panel, std::optional<QRect> anchor)
        : QWidget(window), _panel(panel), _anchor(anchor) {
        setObjectName(QStringLiteral("desk-templates-overlay"));
        panel->setParent(this);
        window->installEventFilter(this);
        panel->onContentChanged = [this] { place(); };
        setGeometry(window->rect());
        place();
    }
    void place() {
        const QSize screen = size();
        const auto& s = tplStyle;
        if (_panel->isSheet()) {
            const int w = std::min(screen.width(), s.sheetMaxWidth);
            const int h = std::min(_panel->preferredHeight(), int(screen.height() * s.sheetMaxShare));
            _rest = QRect((screen.width() - w) / 2, screen.height() - h, w, h);
        } else {
            const TemplatesPopoverPlace at = templatesPopoverPlace(screen, _anchor);
            const int h = std::min(_panel->preferredHeight(), at.maxHeight);
            _rest = QRect(at.left, at.top, std::min(s.popoverWidth, screen.width()), h);
        }
        if (!_entering) _panel->setGeometry(_rest);
    }
    void enter() {
        show();
        raise();
        _panel->show();
        const bool moves = PacedLoop::mayMove() && !PacedAnimation::motionReduced();
        if (_panel->isSheet() || !moves) return;
        auto* fade = new QGraphicsOpacityEffect(_panel);
        fade->setOpacity(0);
        _panel->setGraphicsEffect(fade);
        auto* anim = new QVariantAnimation(this);
        anim->setDuration(tplStyle.entranceMs);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        _entering = true;
        _panel->setGeometry(_rest.translated(0, -int(std::round(_rest.height() * tplStyle.entranceRise))));
        connect(anim, &QVariantAnimation::valueChanged, this, [this, fade](const QVariant& v) {
            const qreal t = v.toReal();
            fade->setOpacity(t);
            const int rise = int(std::round(_rest.height() * tplStyle.entranceRise * (1 - t)));
            _panel->setGeometry(_rest.translated(0, -rise));
        });
        connect(anim, &QVariantAnimation::finished, this, [this] {
            _entering = false;
            _panel->setGraphicsEffect(nullptr);
            _panel->setGeometry(_rest);
        });
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            place();
        }
        return QWidget::eventFilter(watched, event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (!_panel->geometry().contains(event->position().toPoint())) _panel->dismiss();
    }
    void paintEvent(QPaintEvent*) override {
        if (!_panel->isSheet()) return;
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgba(tplStyle.sheetScrim));
    }

private:
    DeskTemplatesPanel* _panel;
    std::optional<QRect> _anchor;
    QRect _rest;
    bool _entering = false;
};

}  // namespace

QCoro::Task<std::optional<QString>> showDeskTemplates(QPointer<QWidget> context, std::optional<QRect> anchor,
                                                      bool hasPlan, const LiveFigures* live,
                                                      std::optional<QString> user) {
    QStringList recents = co_await recentQuestions(user);
    QStringList pins = co_await TemplatePins::load(user);
    if (!context) co_return std::nullopt;
    QWidget* window = context->window();
    const bool sheet = ChatScale::ofWidth(window->width()).isHandheld();
    QPointer<DeskTemplatesPanel> panel = new DeskTemplatesPanel(live, user, hasPlan, sheet, recents, pins);
    QPointer<TemplatesOverlay> overlay = new TemplatesOverlay(window, panel, anchor);
    overlay->enter();
    // The carrier outlives the panel, which may go with its window before a choice.
    auto* carrier = new SheetResult;
    QObject::connect(panel, &DeskTemplatesPanel::finished, carrier, [carrier](std::optional<QString> r) {
        carrier->complete(r ? QVariant(*r) : QVariant());
    });
    QObject::connect(panel, &QObject::destroyed, carrier, [carrier] { carrier->complete(QVariant()); });
    const QVariant chosen = co_await qCoro(carrier, &SheetResult::ready);
    carrier->deleteLater();
    if (overlay) overlay->deleteLater();
    std::optional<QString> result;
    if (chosen.isValid()) result = chosen.toString();
    co_return result;
}

}  // namespace quandrel
