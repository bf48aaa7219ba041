/*
 * Shows SkinBoardRow records in two forms, a stacked panel (SkinRow) and a table of equal lines
 * (SkinTable), with the texts, tones and small controls they share. Both forms make their widgets
 * once and refill them for other rows; they refuse when the busy state or the operator form
 * differs, and then a new view is needed. The table keeps pointers to rows it does not own, turns
 * them into entries with a stamp for LazyRows, and answers its callbacks by making a line or by
 * filling a spare one. Clicks leave through handler functions, which look up the row shown at that
 * moment.
 */
#include "screens/skins/skin_rows.h"

#include <QClipboard>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <QStyle>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "l10n/skin_kit_texts.h"
#include "l10n/skins_board_texts.h"
#include "models/row_marks.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "screens/skins/skin_state_label.h"
#include "state/skin_data_watch.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/skins_board_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"
#include "utils/skin_name.h"
#include "widgets/item_icon.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/hovered.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/kit_switch.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/mark_views.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/rarity_look.h"
#include "widgets/kit/wrap_layout.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_services.h"
#include "widgets/skin_story/sales_chart_sheet.h"

namespace quandrel {
namespace {

namespace sbt = skinsBoardTexts;
namespace sbs = skinsBoardStyle;

QString srU8(const char* text) { return QString::fromUtf8(text); }
QColor srTone(QRgb argb) { return AppTheme::current().shown(argb); }

// A band of the table: the dark look's faint dark tint; on the light look a dark tint would sink
// the inks below reading, so the band lightens the ground by as much instead.
QColor srBand(QRgb dark) {
    if (AppTheme::current().isDark) return QColor::fromRgba(dark);
    // Three times the opacity of the dark tint, capped at 1.0: an alpha of 51 out of 255 (0.2)
    // becomes white at 0.6, and from 85 upwards the white is solid.
    return withAlpha(QColor(Qt::white), std::min(1.0, 3.0 * qAlpha(dark) / 255.0));
}

// A one-line cell of plain text. Its text is laid out once and kept: a board repaints dozens of
// them on every scroll, search and sort, and a label shapes its text anew at each paint. Its sizes
// are the kit label's, shared by every cell of the same words.
class SrCell final : public PlainLabel {
public:
    SrCell(const QString& text, QWidget* parent) : PlainLabel(text, parent) {
        // Plain format keeps angle brackets in a name or note from being read as markup, and
        // together with the missing wrap it lets paintEvent take its cached path.
        setTextFormat(Qt::PlainText);
        setWordWrap(false);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        // The cached path draws one plain line. A cell that was later switched to wrapping or to
        // rich text is left to QLabel, as is an empty one.
        if (wordWrap() || text().isEmpty() || textFormat() != Qt::PlainText) {
            QLabel::paintEvent(e);
            return;
        }
        // Text and font are the whole key of the cache. The colour is not part of it, since the
        // pen is read from the palette at each paint, so a new tone costs no new layout.
        if (_laid.text() != text() || _laidFont != font()) {
            _laid = QStaticText(text());
            _laid.setTextFormat(Qt::PlainText);
            _laid.setPerformanceHint(QStaticText::AggressiveCaching);
            // Lays the text out now for an unscaled painter in this font; without it the work
            // would fall into the first drawStaticText.
            _laid.prepare(QTransform(), font());
            _laidFont = font();
        }
        QPainter p(this);
        const QRect cr = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const QSize size(int(std::ceil(_laid.size().width())), int(std::ceil(_laid.size().height())));
        // Swaps left and right for a right-to-left layout, as QLabel does, before the flags are
        // tested.
        const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), alignment());
        int x = cr.left();
        // QRect::right() is the last pixel inside, hence the + 1: in a cell from 0 with a width of
        // 100, a text of 30 starts at 99 + 1 - 30 = 70.
        if (a & Qt::AlignRight) x = cr.right() + 1 - size.width();
        else if (a & Qt::AlignHCenter) x = cr.left() + (cr.width() - size.width()) / 2;
        // Centred unless the alignment asks for top or bottom, so callers may give a horizontal
        // flag alone.
        int y = cr.top() + (cr.height() - size.height()) / 2;
        if (a & Qt::AlignTop) y = cr.top();
        else if (a & Qt::AlignBottom) y = cr.bottom() + 1 - size.height();
        p.setFont(font());
        p.setPen(palette().color(foregroundRole()));
        p.drawStaticText(QPoint(x, y), _laid);
    }

private:
    QStaticText _laid;
    QFont _laidFont;
};

// Without a parent the label belongs to the caller until a layout or setParent takes it over.
QLabel* srText(const QString& text, qreal size, int weight, QRgb tone, bool figures = false, QWidget* parent = nullptr) {
    auto* l = new SrCell(text, parent);
    l->setFont(figures ? AppTheme::figureFont(size, weight) : AppTheme::textFont(size, weight));
    inkLabel(l, srTone(tone));
    return l;
}

// A label, then the amount in the venue's colour; tappable, the tooltip after the usual wait.
class SrFigureButton final : public Hovered<QAbstractButton> {
public:
    SrFigureButton(QString label, QString amount, QRgb tone, bool hasAmount, qreal size, QWidget* parent = nullptr)
        : Hovered(parent), _label(std::move(label)), _amount(std::move(amount)), _tone(tone), _has(hasAmount),
          _size(size) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }
    // The layouts ask for the size many times a pass: the texts are measured once per font.
    [[nodiscard]] QSize sizeHint() const override {
        const QFont lf = AppTheme::textFont(_size), ff = figureFont();
        if (_hint.isValid() && lf == _hintLabelFont && ff == _hintFigureFont) return _hint;
        const QFontMetrics a(lf), b(ff);
        // The label is measured with its trailing space because paintEvent draws that same string
        // and starts the amount behind it. Were the two to differ, a button of exactly this size
        // would cut its amount.
        const int w = (_label.isEmpty() ? 0 : a.horizontalAdvance(_label + QLatin1Char(' '))) + b.horizontalAdvance(_amount);
        _hint = {w + 2, std::max(a.height(), b.height()) + 4};
        _hintLabelFont = lf;
        _hintFigureFont = ff;
        return _hint;
    }
    // Equal to the hint, so a layout short of room does not squeeze the button and elide the
    // amount.
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }
    [[nodiscard]] QString amountText() const { return _amount; }
    // Another record's amount in the same button (a line shown again).
    void setAmount(const QString& amount, bool hasAmount) {
        if (amount == _amount && hasAmount == _has) return;
        _amount = amount;
        _has = hasAmount;
        // Must be emptied before updateGeometry makes the layouts ask again: when just the digits
        // change, both fonts stay equal and sizeHint would return the old width.
        _hint = QSize();
        updateGeometry();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QFont lf = AppTheme::textFont(_size);
        QRect r = rect();
        if (underMouse()) {
            QColor glow = srTone(_tone);
            glow.setAlphaF(0.12f);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawRoundedRect(rect(), 4, 4);
        }
        if (!_label.isEmpty()) {
            p.setFont(lf);
            p.setPen(srTone(sbs::kGrey));
            const QString head = _label + QLatin1Char(' ');
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, head);
            // The amount gets what the label leaves over and is elided into that, so the two never
            // overlap.
            r.setLeft(r.left() + QFontMetrics(lf).horizontalAdvance(head));
        }
        p.setFont(figureFont());
        p.setPen(srTone(_has ? _tone : sbs::kGrey));
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(figureFont()).elidedText(_amount, Qt::ElideRight, r.width()));
    }

private:
    // The weight depends on _has, so a button that gains or loses its amount also changes its font
    // and with it its width.
    [[nodiscard]] QFont figureFont() const { return AppTheme::figureFont(_size, _has ? 700 : 400); }
    QString _label, _amount;
    QRgb _tone;
    // Picks the look of the amount: weight 700 in _tone when there is one, weight 400 in grey when
    // the text merely stands for none.
    bool _has;
    qreal _size;
    // Mutable because sizeHint is const and fills the cache; the two fonts below record what the
    // hint was measured with, so a change of the theme's fonts renews it.
    mutable QSize _hint;
    mutable QFont _hintLabelFont, _hintFigureFont;
};

// The aggressive chip: yellow on a yellow tint when on, grey on grey otherwise.
class SrZeroChip final : public Hovered<QAbstractButton> {
public:
    SrZeroChip(bool on, QWidget* parent = nullptr) : Hovered(parent), _on(on) {
        setCursor(Qt::PointingHandCursor);
        setText(srU8(sbt::kZero));
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics fm(AppTheme::textFont(textSize::tiny, 700));
        return {fm.horizontalAdvance(text()) + 2 * space::xs, fm.height() + space::xxs};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }
    void setOn(bool on) {
        if (on == _on) return;
        _on = on;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        const QColor ink = srTone(_on ? sbs::kYellow : sbs::kGrey);
        QColor fill = ink;
        // Under the pointer the tint is 1.8 times as strong. An alpha may not exceed 1, so
        // kChipTint has to stay below about 0.55.
        fill.setAlphaF(float(underMouse() ? sbs::kChipTint * 1.8 : sbs::kChipTint));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        // A radius of half the height makes the ends full half circles at whatever height the font
        // gives.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
        p.setFont(AppTheme::textFont(textSize::tiny, 700));
        p.setPen(ink);
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool _on;
};

// A small chip with a text: the wear code and the counts beside the state badge.
QLabel* srChip(const QString& text, QRgb tone) {
    QLabel* l = srText(text, textSize::tiny, 600, tone);
    // Copied from the label after srText has inked it, so the text colour survives when the
    // background is added. Both are fixed here; filling a chip later changes its text alone.
    QPalette pal = l->palette();
    QColor fill = srTone(tone);
    fill.setAlphaF(float(sbs::kChipTint));
    pal.setColor(QPalette::Window, fill);
    l->setPalette(pal);
    // A child widget does not paint its palette's Window colour by itself; without this flag the
    // tint would not show.
    l->setAutoFillBackground(true);
    l->setContentsMargins(space::xs, 1, space::xs, 1);
    return l;
}

const char* srHeading(SkinSortCol col) {
    switch (col) {
        case SkinSortCol::name: return sbt::kColSkin;
        case SkinSortCol::wear: return sbt::kColWear;
        case SkinSortCol::held: return sbt::kColHeld;
        case SkinSortCol::listed: return sbt::kColListed;
        case SkinSortCol::locked: return sbt::kColLocked;
        case SkinSortCol::sold: return sbt::kColSold;
        case SkinSortCol::lis: return sbt::kColLis;
        case SkinSortCol::steam: return sbt::kColSteam;
        case SkinSortCol::ours: return sbt::kColOurs;
        case SkinSortCol::rival: return sbt::kColRival;
        case SkinSortCol::floor: return sbt::kColFloor;
        case SkinSortCol::profit: return sbt::kColProfit;
        case SkinSortCol::selling: return sbt::kColSelling;
    }
    // Reached just by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new column lacks its heading.
    return "";
}

// Null for name, wear, our price and selling, which have no tip of their own; SrHead then shows
// the sort tip alone.
const char* srHeadTip(SkinSortCol col) {
    switch (col) {
        case SkinSortCol::held: return sbt::kColHeldTip;
        case SkinSortCol::listed: return sbt::kColListedTip;
        case SkinSortCol::locked: return sbt::kColLockedTip;
        case SkinSortCol::sold: return sbt::kColSoldTip;
        case SkinSortCol::lis: return sbt::kColLisTip;
        case SkinSortCol::steam: return sbt::kColSteamTip;
        case SkinSortCol::rival: return sbt::kColRivalTip;
        case SkinSortCol::floor: return sbt::kColFloorTip;
        case SkinSortCol::profit: return sbt::kColProfitTip;
        default: return nullptr;
    }
}

// The width of a column, or -1 for the name, which takes the remaining room. Heads and lines both
// ask here, and that is what keeps them in line under each other. The selling column depends on
// the operator flag because an operator's line holds a tappable chip there.
int srWidth(SkinSortCol col, bool isOperator) {
    switch (col) {
        case SkinSortCol::name: return -1;
        case SkinSortCol::wear: return sbs::kColWear;
        case SkinSortCol::held:
        case SkinSortCol::listed:
        case SkinSortCol::locked: return sbs::kColCount;
        case SkinSortCol::sold: return sbs::kColSold;
        case SkinSortCol::profit: return sbs::kColProfit;
        case SkinSortCol::selling: return isOperator ? sbs::kColSellingOperator : sbs::kColSelling;
        default: return sbs::kColPrice;
    }
}

// One head of the table: the heading, cyan with its arrow on the sort column.
class SrHead final : public QAbstractButton {
public:
    SrHead(SkinSortCol col, const SkinSort& sort, QWidget* parent = nullptr) : QAbstractButton(parent), _col(col) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        // Fixed when the head is made: a new sort does not reach an existing head, so the table
        // builds its heads anew.
        _on = sort.col == col;
        QString t = srU8(srHeading(col));
        if (_on) t += sort.ascending ? QStringLiteral(" ↑") : QStringLiteral(" ↓");
        setText(t);
        const char* tip = srHeadTip(col);
        const QString sortTip = srU8(sbt::kSortTip);
        setToolTip(tip ? srU8(tip) + QStringLiteral(". ") + sortTip : sortTip);
        DelayedTip::attach(this, sbs::kHeadTipMs);
        setObjectName(QStringLiteral("skins-head-") + QString::number(int(col)));
    }
    [[nodiscard]] SkinSortCol column() const { return _col; }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics fm(AppTheme::textFont(textSize::caption, 700));
        return {fm.horizontalAdvance(text()) + 2, fm.height() + space::s};
    }
    // A width of 0 lets the heading be narrower than its text; paintEvent elides it then instead
    // of the head pushing the table wider.
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(AppTheme::textFont(textSize::caption, 700));
        p.setPen(srTone(_on ? sbs::kCyan : sbs::kGrey));
        // Name and wear start at the left and the other headings end at the right, matching the
        // alignment of the cells that line() makes below them.
        const bool start = _col == SkinSortCol::name || _col == SkinSortCol::wear;
        p.drawText(rect(), (start ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                   QFontMetrics(p.font()).elidedText(text(), Qt::ElideRight, width()));
    }

private:
    SkinSortCol _col;
    bool _on = false;
};

// One line of the table: a dark band, the two shades taking turns, faintly cyan under the
// pointer; a tap outside its controls opens the skin. Its parts are made once for the columns
// and the operator flag and show whichever row they are given: a line that a sort or a scroll
// moves away shows the row arriving in its stead instead of a new line being made.
class SrLine final : public QWidget {
public:
    using Open = std::function<void(const SkinBoardRow&)>;
    explicit SrLine(Open open, QWidget* parent = nullptr) : QWidget(parent), _open(std::move(open)) {
        // Without this attribute the widget gets no HoverEnter and HoverLeave events, and event()
        // would not repaint it under the pointer.
        setAttribute(Qt::WA_Hover);
        // odd() divides by this height and refill reports it for each entry, so the three must use
        // the same constant.
        setFixedHeight(sbs::kLine);
        setCursor(Qt::PointingHandCursor);
    }

    // The row shown now; taps read it when they come.
    SkinBoardRow row;
    // What the parts were made for: only a line of the same build shows another row.
    QList<SkinSortCol> columns;
    // Together with columns and busy this is fixed in SkinTable::line and compared in showInLine;
    // changing it on a finished line would not change the parts.
    bool forOperator = false;
    bool busy = false;
    // How many rows this line has shown since it was made.
    int shown = 0;

    // The parts are child widgets of the line, which deletes them. One that its columns or
    // operator flag do not call for stays null: zeroChip belongs to an operator's line and
    // zeroText to the others, so at most one of them is set.
    ItemIcon* icon = nullptr;
    QGraphicsOpacityEffect* fade = nullptr;
    SkinChartTap* tap = nullptr;
    SkinTitle* title = nullptr;
    QHBoxLayout* under = nullptr;
    QWidget* badge = nullptr;
    // The state the badge shows at present, so that a row in the same state leaves it untouched.
    std::optional<SkinState> badgeState;
    QList<QWidget*> pills;
    // The ids of the marks now standing as pills, in order; an equal list for the next row keeps
    // the pills.
    QStringList pillIds;
    QLabel* note = nullptr;
    // The text cells by column.
    std::array<QLabel*, 16> cells{};
    // One of the two is visible at a time: the button when the venue has an amount, the plain text
    // when it has none.
    struct Venue {
        SrFigureButton* button = nullptr;
        QLabel* none = nullptr;
    };
    Venue lis, steam;
    SrZeroChip* zeroChip = nullptr;
    QLabel* zeroText = nullptr;
    SkinSellSwitch* sell = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const AppTheme& t = AppTheme::current();
        // Worked out from the position at each paint and not stored, so a line that is moved needs
        // no more than a repaint.
        p.fillRect(rect(), srBand(odd() ? sbs::kBandOdd : sbs::kBandEven));
        if (underMouse()) p.fillRect(rect(), t.isDark ? QColor::fromRgba(sbs::kLineHover) : withAlpha(t.shown(sbs::kCyan), 0.05));
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) update();
        return QWidget::event(e);
    }
    // A line kept through a new order or search moves; its band follows its new place.
    void moveEvent(QMoveEvent* e) override {
        // Only a change between odd and even needs a repaint: from the third place to the fifth
        // the band stays, from the third to the fourth it turns.
        if ((e->oldPos().y() / sbs::kLine) % 2 != (e->pos().y() / sbs::kLine) % 2) update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Presses on the title, the buttons and the switch are taken by those widgets and do not
        // arrive here. The handler is given a reference to the line's own record, which the next
        // srShowRow overwrites, so work that continues later needs its own copy.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _open) _open(row);
    }

private:
    // The lines lie one under another from the top, all of one height: the place tells the band.
    [[nodiscard]] bool odd() const { return (y() / sbs::kLine) % 2 == 1; }
    Open _open;
};

// A cell's text in its font and tone; what is already so is left alone (a change of font or
// colour sends events through the cell).
void srSetCell(QLabel* l, const QString& text, qreal size, int weight, QRgb tone, bool figures = false) {
    const QFont f = figures ? AppTheme::figureFont(size, weight) : AppTheme::textFont(size, weight);
    if (l->font() != f) l->setFont(f);
    inkLabel(l, srTone(tone));
    if (l->text() != text) l->setText(text);
}

void srSetCount(QLabel* l, qint64 n) {
    // A count of zero is shown as the grey placeholder, so the figures that matter stand out from
    // the empty ones.
    if (n == 0)
        srSetCell(l, noAmountText(), textSize::body, 400, sbs::kGrey, true);
    else
        srSetCell(l, QString::number(n), textSize::body, 400, sbs::kPriceInk, true);
}

// The placeholder for a price that is none has weight 400 whatever weight was asked for.
void srSetPrice(QLabel* l, const std::optional<qint64>& minor, const QString& currency, QRgb tone, int weight) {
    if (minor)
        srSetCell(l, priceText(*minor, currency), textSize::body, weight, tone, true);
    else
        srSetCell(l, noAmountText(), textSize::body, 400, sbs::kGrey, true);
}

// A state badge made by skinStateBadge shows another state.
void srShowState(QWidget* badge, SkinState state) {
    const SkinStateLook look = skinStateLook(state);
    const QString label = stateLabel(l10n().localeName(), state);
    // The cast relies on the badge having come from skinStateBadge, which makes a KitBadge
    // although it returns a plain QWidget.
    static_cast<KitBadge*>(badge)->setLook(label, srTone(look.tone), look.icon);
    badge->setAccessibleName(label);
}

// Shows a row in a line's parts: every text, tone, tooltip, mark and state comes from the row.
void srShowRow(SrLine& line, const AppContext& ctx, const SkinBoardRow& row, const QString& currency, const QDateTime& now) {
    // The line takes its own copy, since the click handlers set up in line() read line.row when
    // they fire, possibly after the table has been given other rows.
    line.row = row;
    ++line.shown;
    skinServices(ctx).prefetchVenueLinks(row.marketHashName);
    const bool dimmed = !row.selling;
    if (line.icon) {
        line.icon->setMarketName(row.marketHashName);
        // The effect was made with its opacity fixed; showing a row that is not selling is just a
        // matter of switching it on.
        line.fade->setEnabled(dimmed);
        line.tap->setMarketName(row.marketHashName);
    }
    if (line.title) line.title->setName(row.marketHashName, dimmed);
    if (line.under) {
        if (!line.badge) {
            line.badge = skinStateBadge(row.state);
            line.badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            // A new line's layout holds nothing but the note, so the badge is made with the first
            // row and put in front of it. Later rows restyle this same badge.
            line.under->insertWidget(0, line.badge);
        } else if (line.badgeState != row.state) {
            srShowState(line.badge, row.state);
        }
        line.badgeState = row.state;
        const QList<RowMark> marks = marksOnRow(boardRowMarks(row));
        QStringList ids;
        for (const RowMark& m : marks) ids << m.id;
        // Pills are compared by id and order alone, so an id has to stand for everything its pill
        // shows.
        if (ids != line.pillIds) {
            // Deleting a widget takes it out of its layout at once, so the positions computed
            // below start again from the badge at 0.
            qDeleteAll(line.pills);
            line.pills.clear();
            for (const RowMark& mark : marks) {
                auto* pill = new MarkPill(mark, false);
                pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
                // The badge holds place 0, so pills go to 1, 2 and on, and the note moves behind
                // them: with two marks the note ends up at 3.
                line.under->insertWidget(int(line.pills.size()) + 1, pill);
                // added to a shown line, a part would show only on a later turn of the loop
                pill->show();
                line.pills << pill;
            }
            line.pillIds = ids;
        }
        srSetCell(line.note, row.note, textSize::caption, 400, sbs::kGrey);
        line.note->setToolTip(row.note.isEmpty() ? QString() : plainToolTip(row.note));
    }
    for (SkinSortCol col : std::as_const(line.columns)) {
        // Null for name, lis, steam and selling, whose cases use parts of their own and do not
        // touch it.
        QLabel* cell = line.cells[size_t(col)];
        switch (col) {
            case SkinSortCol::name: break;
            case SkinSortCol::wear: {
                const std::optional<QString> code = wearCode(row.marketHashName);
                if (code)
                    srSetCell(cell, *code, 12.5, 800, sbs::kPriceInk);
                else
                    srSetCell(cell, noAmountText(), 12.5, 400, sbs::kGrey);
                break;
            }
            case SkinSortCol::held: srSetCount(cell, row.held); break;
            case SkinSortCol::listed: srSetCount(cell, row.listed); break;
            case SkinSortCol::locked:
                srSetCount(cell, row.locked);
                // The line may have shown a locked skin before, so the tooltip is emptied as well
                // as set. The same holds for the other parts of a reused line: what one row turns
                // on, the next has to turn off.
                cell->setToolTip(row.locked != 0 ? skinLockedText(row, now) : QString());
                break;
            case SkinSortCol::sold: srSetCount(cell, row.soldMonth); break;
            case SkinSortCol::lis:
            case SkinSortCol::steam: {
                const bool lis = col == SkinSortCol::lis;
                const std::optional<qint64> amount = lis ? row.lisPriceMinor : row.steamPriceMinor;
                SrLine::Venue& v = lis ? line.lis : line.steam;
                // Without an amount the button keeps its former text, which does no harm while it
                // is hidden below.
                if (amount) v.button->setAmount(moneyText(*amount, currency), true);
                v.button->setVisible(amount.has_value());
                v.none->setVisible(!amount);
                break;
            }
            case SkinSortCol::ours: srSetPrice(cell, row.ourPriceMinor, currency, sbs::kTitleInk, 700); break;
            case SkinSortCol::rival: srSetPrice(cell, row.rivalPriceMinor, currency, sbs::kPriceInk, 400); break;
            case SkinSortCol::floor:
                // A floor of 0 stands for none and is shown as the placeholder instead of as a
                // price of zero.
                srSetPrice(cell, row.floorMinor == 0 ? std::nullopt : std::optional<qint64>(row.floorMinor), currency,
                           sbs::kPriceInk, 400);
                break;
            case SkinSortCol::profit: {
                const SkinProfitLook look = skinProfitLook(row, currency);
                srSetCell(cell, look.text, textSize::body, 700, look.tone, true);
                break;
            }
            case SkinSortCol::selling:
                if (line.zeroChip) {
                    line.zeroChip->setOn(row.aggressive);
                    line.zeroChip->setToolTip(srU8(row.aggressive ? sbt::kZeroOnTip : sbt::kZeroOffTip));
                }
                if (line.zeroText) line.zeroText->setVisible(row.aggressive);
                // A busy line holds a spinner in place of the switch, so there is nothing to set.
                if (line.sell && !line.busy) line.sell->setSelling(row.selling);
                break;
        }
    }
}

}  // namespace

// ---- texts ----

QString skinSigned(qint64 minor, const QString& currency) {
    // Zero gets a plus too; for a negative amount the sign is left to moneyText.
    return minor >= 0 ? QStringLiteral("+") + moneyText(minor, currency) : moneyText(minor, currency);
}

// The moment is passed in, so the lines filled after one setRows count their waiting time from the
// same instant.
QString skinLockedText(const SkinBoardRow& row, const QDateTime& now) {
    return tx(sbt::kLockedHead) + QString::number(row.locked) + tx(sbt::kLockedMid) + skinUnlockIn(row.nextUnlockAt, now);
}

QString skinSweepLineText(const MarketSweep& sweep, const QString& currency) {
    return srU8(sbt::kSweepA) + QString::number(sweep.copies) + srU8(sbt::kSweepB) + moneyText(sweep.costMinor, currency) +
           QStringLiteral(" → ") + skinSigned(sweep.profitMinor, currency) + QStringLiteral(" (") +
           percentText(sweep.percent, 0, true) + QStringLiteral(")");
}

QString skinSweepText(const MarketSweep& sweep, const QString& currency) {
    QString t = srU8(sbt::kSweepTextA) + QString::number(sweep.copies) + srU8(sbt::kSweepTextB) +
                moneyText(sweep.costMinor, currency) + srU8(sbt::kSweepTextC) + moneyText(sweep.profitMinor, currency) +
                QStringLiteral(" (") + percentText(sweep.percent, 0, true) + srU8(sbt::kSweepTextD);
    // Below ten days one decimal is kept and from ten on none: 9.4 keeps its fraction, 12.6 is
    // written as a whole number. Without a figure the clause is left out and the closing words
    // follow directly.
    if (sweep.daysWithout)
        t += srU8(sbt::kSweepTextE) + decimalText(*sweep.daysWithout, *sweep.daysWithout < 10 ? 1 : 0) +
             srU8(sbt::kSweepTextF);
    return t + srU8(sbt::kSweepTextG);
}

SkinProfitLook skinProfitLook(const SkinBoardRow& row, const QString& currency) {
    // A range is shown when both ends are known and differ. Its colour follows the better end: -50
    // … +20 is green, -50 … -10 is red. Equal ends or a single one fall through to the profit per
    // sale.
    if (row.profitMinMinor && row.profitMaxMinor && *row.profitMinMinor != *row.profitMaxMinor) {
        return {skinSigned(*row.profitMinMinor, currency) + QStringLiteral(" … ") + skinSigned(*row.profitMaxMinor, currency),
                *row.profitMaxMinor < 0 ? sbs::kRed : sbs::kGreen};
    }
    if (!row.profitPerSaleMinor) return {noAmountText(), sbs::kGrey};
    // Breaking even counts as green: red begins below zero.
    return {skinSigned(*row.profitPerSaleMinor, currency), *row.profitPerSaleMinor < 0 ? sbs::kRed : sbs::kGreen};
}

SkinStateLook skinStateLook(SkinState state) {
    switch (state) {
        case SkinState::paused: return {sbs::kViolet, QStringLiteral("pause")};
        case SkinState::blocked: return {sbs::kRed, QStringLiteral("block")};
        case SkinState::noStock: return {sbs::kGrey, QStringLiteral("remove_shopping_cart")};
        case SkinState::undercut: return {sbs::kYellow, QStringLiteral("trending_down")};
        case SkinState::stuck: return {sbs::kYellow, QStringLiteral("ac_unit")};
        case SkinState::unknown: return {sbs::kGrey, QStringLiteral("hourglass_empty")};
        case SkinState::leading: return {sbs::kGreen, QStringLiteral("trending_up")};
    }
    // A value outside the enumerators gets the same look as the unknown state.
    return {sbs::kGrey, QStringLiteral("hourglass_empty")};
}

QWidget* skinStateBadge(SkinState state, QWidget* parent) {
    const SkinStateLook look = skinStateLook(state);
    const QString label = stateLabel(l10n().localeName(), state);
    auto* badge = new KitBadge(label, srTone(look.tone), look.icon, parent);
    badge->setObjectName(QStringLiteral("skin-state"));
    // Painted text: the name is what reads it out.
    badge->setAccessibleName(label);
    return badge;
}

// The lower of our price and the rival's, as both are offers on the same venue: 1200 and 1150 give
// 1150. With one of them known it is that one, and with neither the last line returns the empty
// rival price.
std::optional<qint64> skinMarketFigure(const SkinBoardRow& row) {
    if (row.ourPriceMinor && row.rivalPriceMinor) return std::min(*row.ourPriceMinor, *row.rivalPriceMinor);
    return row.ourPriceMinor ? row.ourPriceMinor : row.rivalPriceMinor;
}

std::optional<QColor> skinRarityTone(const AppContext& context, const QString& marketName) {
    const std::optional<SkinRarity> r = rarityOfSkin(context.get<SkinDataWatch>().rarities(), marketName);
    if (!r) return std::nullopt;
    return AppTheme::current().shown(rarityColor(*r));
}

// A digest of what a view shows of the row. Something newly shown should be mixed in here, since
// the table's entries carry this number as the sign that a row has changed.
quint64 skinRowStamp(const SkinBoardRow& r) {
    size_t h = qHashMulti(0, r.marketHashName, r.selling, r.aggressive, r.listed, r.held, r.locked,
                          r.ourPriceMinor.value_or(-1), r.rivalPriceMinor.value_or(-1), r.lisPriceMinor.value_or(-1),
                          r.steamPriceMinor.value_or(-1), r.floorMinor, r.soldMonth);
    // The hash so far goes in as the seed of the next call, which chains the calls into one result
    // that depends on the order of the fields.
    h = qHashMulti(h, r.profitPerSaleMinor.value_or(-1), r.profitMinMinor.value_or(-1), r.profitMaxMinor.value_or(-1),
                   int(r.state), r.note, r.buyOrderText.value_or(QString()), r.sweep.has_value(),
                   r.nextUnlockAt ? r.nextUnlockAt->toMSecsSinceEpoch() : -1);
    if (r.sweep) h = qHashMulti(h, r.sweep->copies, r.sweep->costMinor, r.sweep->profitMinor, r.sweep->percent);
    h = qHashMulti(h, boardRowMarks(r).size());
    return quint64(h);
}

// ---- the title ----

SkinTitle::SkinTitle(const AppContext& context, QString marketName, qreal size, int lines, bool dimmed, QWidget* parent)
    : QWidget(parent), _ctx(context), _name(std::move(marketName)), _size(size), _lines(std::max(1, lines)),
      _dimmed(dimmed), _hold(new QTimer(this)) {
    setObjectName(QStringLiteral("skin-title"));
    // Just the first part of the split name is drawn; the full market name stays in _name for the
    // tooltip, the clipboard, the rarity and the menu.
    _text = splitSkinName(_name).first;
    setCursor(Qt::DragCopyCursor);
    setMinimumHeight(24);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // A one-line title elides and keeps its height; with more lines allowed the height depends on
    // how the name wraps at the width given.
    sp.setHeightForWidth(_lines > 1);
    setSizePolicy(sp);
    setToolTip(plainToolTip(_name + QLatin1Char('\n') + srU8(sbt::kTitleTip)));
    DelayedTip::attach(this, sbs::kTitleTipMs);
    _hold->setSingleShot(true);
    _hold->setInterval(500);
    connect(_hold, &QTimer::timeout, this, [this] {
        // Set before the menu opens, so that the release ending this long press is not taken for a
        // click that copies the name.
        _held = true;
        showActions(QCursor::pos());
    });
}

// Hides QWidget::font within this class: measuring, wrapping and painting all take the theme's
// font, so they stay in step and follow a change of theme.
QFont SkinTitle::font() const { return AppTheme::textFont(_size, 700); }

QColor SkinTitle::textColor() const {
    // Looked up at each paint and not kept, so a rarity that becomes known later colours the title
    // at its next repaint.
    QColor c = skinRarityTone(_ctx, _name).value_or(srTone(sbs::kTitleInk));
    if (_dimmed) c.setAlphaF(float(c.alphaF() * sbs::kTitleDimmed));
    return c;
}

QStringList SkinTitle::lines(int width) const {
    const QFont f = font();
    // Remembers a single width. The name is not compared, so setName has to set _cutWidth to -1;
    // trial widths from heightForWidth replace the entry, and the next paint then wraps again for
    // the real width.
    if (width != _cutWidth || f != _cutFont) {
        _cut = wrap(width, f);
        _cutWidth = width;
        _cutFont = f;
    }
    return _cut;
}

QStringList SkinTitle::wrap(int width, const QFont& f) const {
    const QFontMetricsF fm(f);
    // With no room or no text there is nothing to wrap; one line is returned so that callers can
    // count on a list that is not empty.
    if (width <= 0 || _text.isEmpty()) return {_text};
    if (_lines == 1) return {fm.horizontalAdvance(_text) <= width ? _text : fm.elidedText(_text, Qt::ElideRight, width)};
    QStringList out;
    QTextLayout layout(_text, f);
    QTextOption opt;
    // Breaks between words where it can, but also inside a word that is wider than the line.
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // The line has no text length until it is given a width, so this must come before
        // textLength is read.
        line.setLineWidth(width);
        // The last line allowed takes all the text that is left and elides it, whatever the layout
        // would have put there. With two lines the second createLine ends the loop; a rest that
        // fits comes back from elidedText unchanged.
        if (out.size() == _lines - 1) {
            out << fm.elidedText(_text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        // Trimming drops the space at which the line was broken.
        out << _text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out.isEmpty() ? QStringList{_text} : out;
}

void SkinTitle::setName(const QString& marketName, bool dimmed) {
    if (marketName == _name && dimmed == _dimmed) return;
    const bool renamed = marketName != _name;
    _name = marketName;
    _dimmed = dimmed;
    // Dimming changes nothing but the colour, so the caches of size and wrapping survive it. A new
    // name must drop all three of them, as none includes the text in its key.
    if (renamed) {
        _text = splitSkinName(_name).first;
        setToolTip(plainToolTip(_name + QLatin1Char('\n') + srU8(sbt::kTitleTip)));
        _cutWidth = -1;
        _hint = QSize();
        _countAt.clear();
        if (_actions) {
            // The menu was built for the old name. deleteLater lets a call that is still running
            // inside it return first, and the null makes showActions build a new one.
            _actions->deleteLater();
            _actions = nullptr;
        }
        updateGeometry();
    }
    update();
}

QSize SkinTitle::sizeHint() const {
    // Asked many times a layout pass; the shaping of the name is the dear part.
    const QFont f = font();
    if (_hint.isValid() && f == _hintFont) return _hint;
    const QFontMetricsF fm(f);
    // The factor 1.2 is the line pitch that heightForWidth and paintEvent also use, with a floor
    // of 24: a font height of 18 gives 21.6, rounded up to 22 and lifted to 24; 22 gives 26.4 and
    // so 27.
    _hint = {int(std::ceil(fm.horizontalAdvance(_text))) + 2, std::max(24, int(std::ceil(fm.height() * 1.2)))};
    _hintFont = f;
    return _hint;
}

// Narrower than the hint, so that a long name elides or wraps instead of widening its row.
QSize SkinTitle::minimumSizeHint() const { return {40, sizeHint().height()}; }

int SkinTitle::heightForWidth(int w) const {
    const QFont f = font();
    // The layouts try several widths a pass; how many lines each takes is kept by width.
    if (f != _countFont || _countAt.size() > 16) {
        // Besides a change of font, more than 16 remembered widths empty the map, which keeps it
        // small while a window is being resized.
        _countAt.clear();
        _countFont = f;
    }
    auto it = _countAt.constFind(w);
    if (it == _countAt.cend()) it = _countAt.insert(w, int(lines(w).size()));
    const QFontMetricsF fm(f);
    // Two lines at a font height of 18 need 2 * 18 * 1.2 = 43.2, rounded up to 44.
    return std::max(24, int(std::ceil(*it * fm.height() * 1.2)));
}

void SkinTitle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(textColor());
    const QFontMetricsF fm(font());
    const qreal step = fm.height() * 1.2;
    const QStringList shown = lines(width());
    // The prepared texts are kept as long as the wrapped lines and the font are equal, so a
    // repaint after a mere change of colour lays nothing out.
    if (_laidFrom != shown || _laidFont != p.font()) {
        _laid.clear();
        for (const QString& line : shown) {
            QStaticText st(line);
            st.setTextFormat(Qt::PlainText);
            st.setPerformanceHint(QStaticText::AggressiveCaching);
            st.prepare(QTransform(), p.font());
            _laid.push_back(std::move(st));
        }
        _laidFrom = shown;
        _laidFont = p.font();
    }
    // Centres the block of lines, but never starts above the top edge: two lines of pitch 20 in a
    // height of 60 start at 10, and a block that is too tall is cut at the bottom.
    qreal y = std::max<qreal>(0, (height() - shown.size() * step) / 2);
    for (const QStaticText& line : _laid) {
        p.drawStaticText(QPointF(0, y + (step - line.size().height()) / 2), line);
        y += step;
    }
}

void SkinTitle::mousePressEvent(QMouseEvent* e) {
    _held = false;
    if (e->button() == Qt::LeftButton) _hold->start();
    // Accepted here and on release so that the events do not travel up to the row or line, which
    // would open the skin.
    e->accept();
}

void SkinTitle::mouseReleaseEvent(QMouseEvent* e) {
    // Read before stop, which clears it. A running timer means that the left button went down on
    // this title less than the hold time ago.
    const bool holding = _hold->isActive();
    _hold->stop();
    if (e->button() == Qt::RightButton) {
        // The right button opens the menu on release; it starts no timer, so it cannot also end in
        // a copy.
        showActions(e->globalPosition().toPoint());
    } else if (e->button() == Qt::LeftButton && holding && !_held && rect().contains(e->position().toPoint())) {
        copyName();
    }
    e->accept();
}

void SkinTitle::copyName() {
    // The full market name is copied, not the shortened text on screen.
    if (QClipboard* board = QGuiApplication::clipboard()) board->setText(_name);
    Notices::show(tx(skin_kit_texts::copied) + _name, std::nullopt, sbs::kCopiedMs);
}

void SkinTitle::showActions(const QPoint& globalPos) {
    // The menu and its actions are the copyable name's; it is made the first time it is asked.
    if (!_actions) {
        _actions = new CopyableSkinName(_ctx, _name, {}, this);
        _actions->hide();
    }
    // The helper object is never shown; it lends its menu, opened at the given point of the
    // screen.
    _actions->showSkinActions(globalPos);
}

// ---- the switch, the mark, the figures, the sweep ----

SkinSellSwitch::SkinSellSwitch(bool selling, bool busy, std::function<void(bool)> onChange, QWidget* parent)
    : QWidget(parent), _busy(busy) {
    setObjectName(QStringLiteral("skin-selling"));
    auto* box = flushRow(this);
    setFixedHeight(isTouchPlatform() ? sbs::kSwitchBoxTouch : sbs::kSwitchBox);
    // A busy switch is just a spinner, and the early return leaves it without a KitSwitch. It
    // cannot be turned into a working one later, which is why rows and lines made busy are
    // replaced and not refilled.
    if (busy) {
        auto* spin = new Spinner(sbs::kSpinner, 2, this);
        spin->setObjectName(QStringLiteral("skin-selling-busy"));
        box->addWidget(spin, 0, Qt::AlignCenter);
        return;
    }
    auto* sw = new KitSwitch(selling, srTone(sbs::kGreen), this);
    sw->setObjectName(QStringLiteral("skin-selling-switch"));
    sw->setToolTip(srU8(selling ? sbt::kSwitchOnTip : sbt::kSwitchOffTip));
    sw->setCursor(Qt::PointingHandCursor);
    sw->setFixedSize(40, 24);
    _selling = selling;
    // A click asks for the opposite of the value last shown and leaves _selling alone; the outcome
    // comes back through setSelling, so a request that was not carried out leaves the next click
    // asking for the same thing.
    connect(sw, &QAbstractButton::clicked, this, [this, onChange = std::move(onChange)] {
        if (onChange) onChange(!_selling);
    });
    _switch = sw;
    box->addWidget(sw, 0, Qt::AlignCenter);
}

void SkinSellSwitch::setSelling(bool selling) {
    // Does nothing on a busy switch. It changes the look and the tooltip and does not call
    // onChange, so showing another row sends no request.
    if (selling == _selling || !_switch) return;
    _selling = selling;
    static_cast<KitSwitch*>(_switch)->setShownOn(selling);
    _switch->setToolTip(srU8(selling ? sbt::kSwitchOnTip : sbt::kSwitchOffTip));
}

QWidget* skinAggressiveMark(const SkinBoardRow& row, std::function<void()> onTap, QWidget* parent) {
    if (!onTap) {
        // Without a tap handler there is no mark at all for a row that is not aggressive, so such
        // callers must expect null. With a handler the result is a widget in either state.
        if (!row.aggressive) return nullptr;
        QLabel* l = srText(srU8(sbt::kZero), textSize::tiny, 700, sbs::kYellow, false, parent);
        l->setObjectName(QStringLiteral("skin-zero"));
        return l;
    }
    auto* chip = new SrZeroChip(row.aggressive);
    // SkinRow and SkinTable look the chip up by this name inside the touch target; under another
    // name they would hold no chip to update.
    chip->setObjectName(QStringLiteral("skin-zero-chip"));
    chip->setToolTip(srU8(row.aggressive ? sbt::kZeroOnTip : sbt::kZeroOffTip));
    QObject::connect(chip, &QAbstractButton::clicked, chip, [onTap = std::move(onTap)] { onTap(); });
    auto* target = new KitTouchTarget(chip, Qt::AlignCenter, sbs::kTouchTarget, parent);
    target->setObjectName(QStringLiteral("skin-zero"));
    return target;
}

SkinVenueFigures::SkinVenueFigures(const AppContext& context, const SkinBoardRow& row, const QString& currency,
                                   QWidget* parent)
    : QWidget(parent), _ctx(context), _name(row.marketHashName) {
    setObjectName(QStringLiteral("skin-venues"));
    skinServices(context).prefetchVenueLinks(row.marketHashName);
    auto* wrap = new WrapLayout(space::xxs, space::hair, this);
    // The taps read the name shown then: the figures may show another row later.
    const auto add = [&](const char* label, const std::optional<qint64>& amount, QRgb tone, const QString& tip,
                         std::function<void()> open, const char* key) {
        auto* b = new SrFigureButton(srU8(label), amount ? moneyText(*amount, currency) : noAmountText(), tone,
                                     amount.has_value(), textSize::small, this);
        b->setObjectName(QStringLiteral("skin-venue-") + QString::fromLatin1(key));
        b->setToolTip(tip);
        connect(b, &QAbstractButton::clicked, b, std::move(open));
        // The order of these calls is a contract with showRow, which fills by index: 0 lis, 1
        // market, 2 steam.
        _figures << b;
        wrap->addWidget(new KitTouchTarget(b, Qt::AlignCenter, sbs::kTouchTarget));
    };
    add(sbt::kVenueLis, row.lisPriceMinor, sbs::kGreen, tx(sbt::kOpenLis),
        [this] { openLisSkins(_ctx, this, _name); }, "lis");
    add(sbt::kVenueMarket, skinMarketFigure(row), sbs::kCyan, tx(sbt::kOpenMarket) + kMarketHost,
        [this] { openMarketCsgo(_ctx, _name); }, "market");
    add(sbt::kVenueSteam, row.steamPriceMinor, sbs::kViolet, srU8(sbt::kOpenSteam), [this] { openSteam(_ctx, _name); },
        "steam");
}

void SkinVenueFigures::showRow(const SkinBoardRow& row, const QString& currency) {
    _name = row.marketHashName;
    skinServices(_ctx).prefetchVenueLinks(row.marketHashName);
    // Must stay in the order in which the constructor added the buttons. The cast below holds
    // because _figures takes nothing but the SrFigureButton objects made there.
    const std::optional<qint64> amounts[] = {row.lisPriceMinor, skinMarketFigure(row), row.steamPriceMinor};
    for (int i = 0; i < _figures.size() && i < 3; ++i) {
        const std::optional<qint64>& a = amounts[i];
        static_cast<SrFigureButton*>(_figures[i])->setAmount(a ? moneyText(*a, currency) : noAmountText(), a.has_value());
    }
}

SkinSweepLine::SkinSweepLine(const AppContext& context, const SkinBoardRow& row, const QString& currency, QWidget* parent)
    : QAbstractButton(parent) {
    setObjectName(QStringLiteral("skin-sweep"));
    setCursor(Qt::PointingHandCursor);
    showRow(row, currency);
    // Captured by value: the parameter is a reference that may be gone by the time of a click,
    // whereas _name is read from the object then.
    const AppContext ctx = context;
    connect(this, &QAbstractButton::clicked, this, [this, ctx] { openMarketCsgo(ctx, _name); });
}

void SkinSweepLine::showRow(const SkinBoardRow& row, const QString& currency) {
    _name = row.marketHashName;
    // A row without a sweep empties the text and tooltip; hiding the line is left to its owner, as
    // SkinRow::fill does.
    setText(row.sweep ? skinSweepLineText(*row.sweep, currency) : QString());
    setToolTip(row.sweep ? skinSweepText(*row.sweep, currency) : QString());
}

QSize SkinSweepLine::sizeHint() const {
    const QFontMetrics fm(AppTheme::textFont(textSize::small, 600));
    return {fm.horizontalAdvance(text()) + 2 * space::s + 18, fm.height() + space::xs};
}

// May shrink to 60 px, as paintEvent elides the text into the width it finds.
QSize SkinSweepLine::minimumSizeHint() const { return {60, sizeHint().height()}; }

void SkinSweepLine::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const QColor ink = srTone(sbs::kCyan);
    QColor fill = ink;
    fill.setAlphaF(float(sbs::kChipTint));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.setPen(ink);
    p.setFont(AppTheme::textFont(textSize::small, 600));
    const QRect r = rect().adjusted(space::s, 0, -space::s, 0);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("🛒 "));
    // The sign is drawn by itself and measured, so the text starts right behind it and is elided
    // into the remaining width.
    const int lead = QFontMetrics(p.font()).horizontalAdvance(QStringLiteral("🛒 "));
    p.drawText(r.adjusted(lead, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(p.font()).elidedText(text(), Qt::ElideRight, r.width() - lead));
}

// ---- the row panel ----

// The parts of a row panel that show a row; made once, filled for each row shown.
struct SkinRow::Parts {
    // Holds plain pointers: the widgets are deleted by their Qt parents, not by this struct.
    explicit Parts(const AppContext& context) : ctx(context) {}
    AppContext ctx;
    // This flag and the next describe what the constructor built and do not change afterwards;
    // fitsRows compares a new row's needs with them.
    bool busy = false;
    bool forOperator = false;
    ItemIcon* icon = nullptr;
    QGraphicsOpacityEffect* fade = nullptr;
    SkinChartTap* tap = nullptr;
    SkinTitle* title = nullptr;
    WrapLayout* chips = nullptr;
    QLabel* wear = nullptr;
    QWidget* badge = nullptr;
    std::optional<SkinState> badgeState;
    QLabel* listed = nullptr;
    QLabel* locked = nullptr;
    QList<QWidget*> pills;
    QStringList pillIds;
    QLabel* note = nullptr;
    QLabel* order = nullptr;
    SkinSweepLine* sweep = nullptr;
    QLabel* price = nullptr;
    QLabel* profit = nullptr;
    SrZeroChip* zeroChip = nullptr;
    QLabel* zeroText = nullptr;
    SkinVenueFigures* venues = nullptr;
    KitPanel* panel = nullptr;
};

SkinRow::SkinRow(const AppContext& context, const SkinBoardRow& row, const QString& currency, bool busy,
                 SkinRowHandlers handlers, const QDateTime& now, QWidget* parent)
    : QWidget(parent), _name(row.marketHashName), _handlers(std::move(handlers)), _parts(std::make_unique<Parts>(context)) {
    setObjectName(QStringLiteral("skin-row"));
    Parts& p = *_parts;
    p.busy = busy;
    // Having a handler for the aggressive mark is what makes this an operator's row; there is no
    // separate flag to pass.
    p.forOperator = bool(_handlers.aggressive);
    auto* body = new QWidget;
    auto* column = flushColumn(body, space::xs);
    auto* top = flushRow(nullptr, space::s);
    column->addLayout(top);
    p.icon = new ItemIcon(context, row.marketHashName, sbs::kRowIcon);
    p.fade = new QGraphicsOpacityEffect(p.icon);
    p.fade->setOpacity(sbs::kDimmed);
    // Off until fill finds a row that is not selling.
    p.fade->setEnabled(false);
    p.icon->setGraphicsEffect(p.fade);
    p.tap = new SkinChartTap(row.marketHashName, p.icon, context);
    top->addWidget(p.tap, 0, Qt::AlignTop);

    auto* middle = flushColumn(nullptr, space::xxs);
    // The title in a panel is not dimmed for a paused skin, unlike in the table; here the icon
    // alone fades.
    p.title = new SkinTitle(context, row.marketHashName, textSize::regular, 2, false);
    middle->addWidget(p.title);
    p.chips = new WrapLayout(sbs::kChipGap, space::xxs);
    // The three chips start empty with their tones fixed; fill sets the texts and hides those with
    // nothing to say.
    p.wear = srChip(QString(), sbs::kGrey);
    p.listed = srChip(QString(), sbs::kCyan);
    p.locked = srChip(QString(), sbs::kPaleBlue);
    p.locked->setObjectName(QStringLiteral("skin-locked"));
    // Parented at once: shown before the layout takes them, a parentless chip would open as a
    // window of its own and take the activation from the app's.
    for (QLabel* chip : {p.wear, p.listed, p.locked}) chip->setParent(body);
    middle->addLayout(p.chips);
    p.note = plainLabel(QString(), AppTheme::textFont(textSize::small), srTone(sbs::kGrey));
    p.note->setObjectName(QStringLiteral("skin-note"));
    p.note->setWordWrap(true);
    // Room for two lines of the note; longer text is cut there so that one row cannot push the
    // others away.
    p.note->setMaximumHeight(QFontMetrics(p.note->font()).lineSpacing() * 2 + 2);
    middle->addWidget(p.note);
    p.order = srText(QString(), textSize::caption, 400, sbs::kGrey);
    p.order->setObjectName(QStringLiteral("skin-order"));
    p.order->setTextFormat(Qt::PlainText);
    p.order->setMinimumWidth(0);
    // An ignored width keeps a long order text from widening the whole row.
    p.order->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    middle->addWidget(p.order);
    p.sweep = new SkinSweepLine(context, row, currency);
    middle->addWidget(p.sweep, 0, Qt::AlignLeft);
    top->addLayout(middle, 1);

    auto* end = flushColumn(nullptr, space::xxs);
    p.price = srText(QString(), textSize::large, 800, sbs::kTitleInk, true);
    p.price->setObjectName(QStringLiteral("skin-price"));
    end->addWidget(p.price, 0, Qt::AlignRight);
    p.profit = srText(QString(), textSize::small, 700, sbs::kGrey, true);
    p.profit->setObjectName(QStringLiteral("skin-profit"));
    end->addWidget(p.profit, 0, Qt::AlignRight);
    auto* controls = flushRow(nullptr, 0);
    controls->addStretch(1);
    // The mark's taps and the switch's go to the handlers of the row shown then.
    QWidget* zero = nullptr;
    if (p.forOperator) {
        // A blank row carrying just the flag is enough, since skinAggressiveMark reads nothing
        // else from it. Whether the handler is set is tested at the click, because showRow may
        // have exchanged the handlers.
        SkinBoardRow probe;
        probe.aggressive = row.aggressive;
        zero = skinAggressiveMark(probe, [this] {
            if (_handlers.aggressive) _handlers.aggressive();
        });
        p.zeroChip = static_cast<SrZeroChip*>(zero->findChild<QAbstractButton*>(QStringLiteral("skin-zero-chip")));
    } else {
        p.zeroText = srText(srU8(sbt::kZero), textSize::tiny, 700, sbs::kYellow);
        p.zeroText->setObjectName(QStringLiteral("skin-zero"));
        zero = p.zeroText;
    }
    controls->addWidget(zero);
    controls->addSpacing(space::xxs);
    // Goes through _handlers at the time of the click, so that after showRow the switch acts on
    // the row now shown.
    _switch = new SkinSellSwitch(row.selling, busy, [this](bool on) {
        if (_handlers.selling) _handlers.selling(on);
    });
    controls->addWidget(_switch);
    end->addLayout(controls);
    end->addStretch(1);
    top->addLayout(end);

    p.venues = new SkinVenueFigures(context, row, currency);
    p.venues->setContentsMargins(sbs::kRowIndent, 0, 0, 0);
    column->addWidget(p.venues);

    // The accent given here is provisional: fill ends by putting the rarity's colour in its place
    // where one is known.
    p.panel = new KitPanel(body, inset::compactPanel, [this] {
        if (_handlers.open) _handlers.open();
    }, srTone(skinStateLook(row.state).tone), this);
    auto* outer = flushColumn(this);
    outer->addWidget(p.panel);
    // Comes last because fill writes to all the parts, the switch and the panel.
    fill(row, currency, now);
}

// Defined here, where Parts is complete; a unique_ptr to it could not be destroyed where the
// struct is merely declared.
SkinRow::~SkinRow() = default;

bool SkinRow::fitsRows(bool forOperator) const { return !_parts->busy && forOperator == _parts->forOperator; }

bool SkinRow::showRow(const SkinBoardRow& row, const QString& currency, bool busy, SkinRowHandlers handlers,
                      const QDateTime& now) {
    // Refuses before anything has been changed, so on false the view still shows its former row
    // and the caller has to build a new one.
    if (busy || !fitsRows(bool(handlers.aggressive))) return false;
    _name = row.marketHashName;
    _handlers = std::move(handlers);
    _parts->venues->showRow(row, currency);
    _parts->sweep->showRow(row, currency);
    fill(row, currency, now);
    return true;
}

// Runs for the first row and for each later one, so a part that depends on the row is set both
// ways, shown or hidden, text or empty. Otherwise something of the former row would remain.
void SkinRow::fill(const SkinBoardRow& row, const QString& currency, const QDateTime& now) {
    Parts& p = *_parts;
    p.icon->setMarketName(row.marketHashName);
    p.fade->setEnabled(!row.selling);
    p.tap->setMarketName(row.marketHashName);
    p.title->setName(row.marketHashName, false);

    // The chips in their order: wear, state, on sale, locked, then the marks.
    const std::optional<QString> wear = wearCode(row.marketHashName);
    if (wear) p.wear->setText(*wear);
    // A hidden chip keeps its place in the layout, so a change from one row to the next needs no
    // new arrangement for it.
    p.wear->setVisible(wear.has_value());
    if (!p.badge)
        p.badge = skinStateBadge(row.state);
    else if (p.badgeState != row.state)
        srShowState(p.badge, row.state);
    p.badgeState = row.state;
    p.listed->setText(row.listed > 0 ? QString::number(row.listed) + tx(sbt::kOnSale) : QString());
    p.listed->setVisible(row.listed > 0);
    p.locked->setText(row.locked > 0 ? skinLockedText(row, now) : QString());
    p.locked->setVisible(row.locked > 0);
    const QList<RowMark> marks = marksOnRow(boardRowMarks(row));
    QStringList ids;
    for (const RowMark& m : marks) ids << m.id;
    if (ids != p.pillIds) {
        // The old pills leave the layout as they are deleted, which is one of the ways the count
        // below comes to differ.
        qDeleteAll(p.pills);
        p.pills.clear();
        for (const RowMark& mark : marks) p.pills << new MarkPill(mark, false);
        p.pillIds = ids;
    }
    // The arrangement wanted now, to be compared with what the layout holds. At the first fill the
    // layout is empty and at least these four are added.
    QList<QWidget*> chips{p.wear, p.badge, p.listed, p.locked};
    chips << p.pills;
    bool sameChips = p.chips->count() == chips.size();
    // An equal count is not enough: new pills may have replaced as many old ones, so the widgets
    // are compared place by place.
    for (int i = 0; sameChips && i < chips.size(); ++i) sameChips = p.chips->itemAt(i)->widget() == chips[i];
    if (!sameChips) {
        while (QLayoutItem* item = p.chips->takeAt(0)) delete item;
        // The loop above deleted the layout's items and not the widgets, so the same chips can be
        // added again in their new order.
        for (QWidget* chip : std::as_const(chips)) p.chips->addWidget(chip);
        // added to a shown row, a new chip would show only on a later turn of the loop
        for (QWidget* pill : std::as_const(p.pills)) pill->show();
    }

    p.note->setText(row.note);
    p.note->setVisible(!row.note.isEmpty());
    p.order->setText(row.buyOrderText.value_or(QString()));
    p.order->setVisible(row.buyOrderText.has_value());
    p.sweep->setVisible(row.sweep.has_value());

    if (row.ourPriceMinor)
        srSetCell(p.price, moneyText(*row.ourPriceMinor, currency), textSize::large, 800, sbs::kTitleInk, true);
    else
        srSetCell(p.price, noAmountText(), textSize::large, 800, sbs::kGrey, true);
    const SkinProfitLook profit = skinProfitLook(row, currency);
    srSetCell(p.profit, profit.text, textSize::small, 700, profit.tone, true);
    if (p.zeroChip) {
        p.zeroChip->setOn(row.aggressive);
        p.zeroChip->setToolTip(srU8(row.aggressive ? sbt::kZeroOnTip : sbt::kZeroOffTip));
    }
    if (p.zeroText) p.zeroText->setVisible(row.aggressive);
    if (!p.busy) _switch->setSelling(row.selling);
    // The rarity colours the panel where it is known; otherwise the tone of the state does.
    p.panel->setAccent(skinRarityTone(p.ctx, row.marketHashName).value_or(srTone(skinStateLook(row.state).tone)));
}

// ---- the table ----

QList<SkinSortCol> skinTableColumns(int width) {
    // A narrow table has ten columns and a wide one thirteen. The three extra ones stand between
    // the locked count and our price, and the order of this list is the order on screen.
    QList<SkinSortCol> cols{SkinSortCol::name, SkinSortCol::wear, SkinSortCol::held, SkinSortCol::listed, SkinSortCol::locked};
    if (width >= sbs::kAllColumnsFrom) cols << SkinSortCol::sold << SkinSortCol::lis << SkinSortCol::steam;
    cols << SkinSortCol::ours << SkinSortCol::rival << SkinSortCol::floor << SkinSortCol::profit << SkinSortCol::selling;
    return cols;
}

SkinTable::SkinTable(const AppContext& context, QWidget* header, SkinTableHandlers handlers, QWidget* parent)
    : QWidget(parent), _ctx(context), _header(header), _handlers(std::move(handlers)) {
    setObjectName(QStringLiteral("skins-table"));
    auto* column = flushColumn(this, 0);
    if (header) {
        auto* holder = new QWidget(this);
        auto* h = columnLayout(holder, QMargins(sbs::kTableSide, 0, sbs::kTableSide, space::s));
        h->addWidget(header);
        column->addWidget(holder);
        // The holder has margins of its own; left visible around a hidden header it would leave an
        // empty strip above the heads.
        if (header->isHidden()) holder->hide();
    }
    _heads = new QWidget(this);
    _heads->setObjectName(QStringLiteral("skins-heads"));
    _heads->setAutoFillBackground(true);
    QPalette band = _heads->palette();
    band.setColor(QPalette::Window, srBand(sbs::kHeadBand));
    _heads->setPalette(band);
    new QHBoxLayout(_heads);
    column->addWidget(_heads);
    // LazyRows asks by index. line makes a new view, while showInLine below tries to give an
    // existing one another row and says whether it could.
    _lines = new LazyRows(tiedTo(this, [this](int index) -> QWidget* { return line(index); }), this);
    _lines->setReuse(tiedTo(this, [this](QWidget* view, int index) { return showInLine(view, index); }));
    _lines->setObjectName(QStringLiteral("skins-lines"));
    connect(_lines, &LazyRows::refreshRequested, this, &SkinTable::refreshRequested);
    column->addWidget(_lines, 1);
    _none = plainLabel(srU8(sbt::kNothingFound), AppTheme::textFont(textSize::body), srTone(sbs::kGrey), this);
    _none->setObjectName(QStringLiteral("skins-none"));
    _none->setAlignment(Qt::AlignCenter);
    _none->setContentsMargins(0, space::huge, 0, space::huge);
    _none->hide();
    column->addWidget(_none);
    // A first guess from the width before any layout; resizeEvent corrects it.
    _columns = skinTableColumns(width());
}

// The pointers are kept and read again whenever a line is made or refilled, for instance on
// scrolling. The caller must keep the records alive and in place until the next call.
void SkinTable::setRows(QList<const SkinBoardRow*> rows, const QString& currency, SkinSort sort, QSet<QString> busy,
                        bool isOperator, QDateTime now, QList<quint64> stamps) {
    // Stamps are matched to the rows by index, so a list of another length is dropped and refill
    // computes them itself.
    _stamps = stamps.size() == rows.size() ? std::move(stamps) : QList<quint64>{};
    // Compared before the members are overwritten below; afterwards the values would be equal and
    // the heads would keep their old arrow and widths.
    const bool look = sort != _sort || isOperator != _operator || currency != _currency;
    _rows = std::move(rows);
    _currency = currency;
    _sort = sort;
    _busy = std::move(busy);
    _operator = isOperator;
    _now = std::move(now);
    if (look || _heads->layout()->count() == 0) rebuildHeads();
    refill();
}

void SkinTable::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QList<SkinSortCol> cols = skinTableColumns(width());
    // Most steps of a resize end here; heads and lines are rebuilt when the width crosses the
    // limit for the extra columns.
    if (cols == _columns) return;
    _columns = cols;
    rebuildHeads();
    refill();
}

void SkinTable::rebuildHeads() {
    auto* line = static_cast<QHBoxLayout*>(_heads->layout());
    // The old heads go later and not at once: a click on a head can lead through the sort handler
    // into setRows and back here while that head is still emitting its signal.
    emptyBox(line, Emptied::later);
    line->setContentsMargins(sbs::kTableSide, space::xs, sbs::kTableSide, space::xs);
    line->setSpacing(sbs::kCellGap);
    for (SkinSortCol col : std::as_const(_columns)) {
        auto* head = new SrHead(col, _sort);
        connect(head, &QAbstractButton::clicked, this, [this, col] {
            if (_handlers.sort) _handlers.sort(col);
        });
        const int w = srWidth(col, _operator);
        // The name's head stretches as its cell does in the lines; the others get the fixed widths
        // of their cells.
        if (w < 0) {
            head->setMinimumWidth(sbs::kTableIcon);
            line->addWidget(head, 1);
        } else {
            head->setFixedWidth(w);
            line->addWidget(head);
        }
    }
}

void SkinTable::refill() {
    std::vector<LazyRows::Entry> entries;
    entries.reserve(size_t(_rows.size()));
    // The look of a line follows its record, its busy mark, its band, the columns and the
    // operator flag.
    const quint64 look = quint64(qHashMulti(0, _columns.size(), _operator, _currency));
    for (int i = 0; i < _rows.size(); ++i) {
        const SkinBoardRow& r = *_rows[i];
        const quint64 own = _stamps.isEmpty() ? skinRowStamp(r) : _stamps[i];
        // Mixes the row's own stamp with what the whole table shares and with its busy mark, so a
        // skin becoming busy changes the stamp and its line is replaced by one with a spinner. The
        // number of columns is enough to tell the column sets apart, as there are just two, of ten
        // and thirteen.
        const quint64 stamp = own ^ (look * 31) ^ (_busy.contains(r.marketHashName) ? 0x9e37u : 0u);
        entries.push_back({r.marketHashName, stamp, sbs::kLine});
    }
    _lines->setEntries(std::move(entries));
    _none->setVisible(_rows.isEmpty());
    // Either the lines or the notice that nothing was found is visible, never both.
    _lines->setVisible(!_rows.isEmpty());
}

bool SkinTable::showInLine(QWidget* view, int index) {
    auto* l = dynamic_cast<SrLine*>(view);
    // False tells LazyRows that this view was not filled and a new one is needed.
    if (!l || index < 0 || index >= _rows.size()) return false;
    // A spinner's line, or one of other columns or another operator flag, shows no row of this
    // table again: it goes rather than keep a spare's place.
    if (l->busy || l->columns != _columns || l->forOperator != _operator) {
        view->deleteLater();
        return false;
    }
    const SkinBoardRow& row = *_rows[index];
    // The line is sound but a busy row needs a spinner, which it cannot grow. It is refused
    // without being deleted, as it can still serve another row.
    if (_busy.contains(row.marketHashName)) return false;
    srShowRow(*l, _ctx, row, _currency, _now);
    return true;
}

QWidget* SkinTable::line(int index) {
    if (index < 0 || index >= _rows.size()) return nullptr;
    const SkinBoardRow& row = *_rows[index];
    auto* l = new SrLine(tiedTo(this, [this](const SkinBoardRow& shown) {
        if (_handlers.open) _handlers.open(shown);
    }));
    l->setObjectName(QStringLiteral("skin-line"));
    l->columns = _columns;
    l->forOperator = _operator;
    // Taken from the set at this moment. When the skin stops being busy its entry's stamp changes,
    // and this line is not filled again.
    l->busy = _busy.contains(row.marketHashName);
    auto* h = rowLayout(l, QMargins(sbs::kTableSide, 0, sbs::kTableSide, 0), sbs::kCellGap);
    const AppContext ctx = _ctx;
    for (SkinSortCol col : std::as_const(_columns)) {
        const int w = srWidth(col, _operator);
        switch (col) {
            case SkinSortCol::name: {
                auto* cell = new QWidget;
                auto* ch = flushRow(cell, space::s);
                l->icon = new ItemIcon(_ctx, row.marketHashName, sbs::kTableIcon);
                l->fade = new QGraphicsOpacityEffect(l->icon);
                l->fade->setOpacity(sbs::kDimmed);
                l->fade->setEnabled(false);
                l->icon->setGraphicsEffect(l->fade);
                l->tap = new SkinChartTap(row.marketHashName, l->icon, _ctx);
                ch->addWidget(l->tap);
                auto* names = flushColumn(nullptr, 1);
                l->title = new SkinTitle(_ctx, row.marketHashName, textSize::medium, 1, !row.selling);
                names->addWidget(l->title);
                // The chips keep their size; what the cell cannot hold is cut at its edge.
                auto* chips = new QWidget;
                // The strip's own width is ignored, so many marks do not widen the name column
                // beyond what the table gives it.
                chips->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                l->under = new QHBoxLayout(chips);
                l->under->setContentsMargins(0, 0, 0, 0);
                l->under->setSpacing(sbs::kChipGap);
                l->note = srText(QString(), textSize::caption, 400, sbs::kGrey);
                l->note->setObjectName(QStringLiteral("skin-note"));
                l->note->setTextFormat(Qt::PlainText);
                l->note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                // The note stretches over the room left; srShowRow later inserts the badge and the
                // pills in front of it.
                l->under->addWidget(l->note, 1);
                names->addWidget(chips);
                ch->addLayout(names, 1);
                h->addWidget(cell, 1);
                break;
            }
            case SkinSortCol::lis:
            case SkinSortCol::steam: {
                const bool lis = col == SkinSortCol::lis;
                SrLine::Venue& v = lis ? l->lis : l->steam;
                // Starts empty and counted as having an amount, since the button is shown for rows
                // that have one; srShowRow picks between it and the text below.
                v.button = new SrFigureButton(QString(), QString(), lis ? sbs::kGreen : sbs::kViolet, true, textSize::body);
                v.button->setObjectName(lis ? QStringLiteral("skin-venue-lis") : QStringLiteral("skin-venue-steam"));
                v.button->setToolTip(lis ? tx(sbt::kOpenLis) : srU8(sbt::kOpenSteam));
                // The handlers hold the line itself and read its row at the click. The button is a
                // descendant of the line, so it does not outlive what it points to.
                if (lis)
                    connect(v.button, &QAbstractButton::clicked, v.button,
                            [ctx, l] { openLisSkins(ctx, l, l->row.marketHashName); });
                else
                    connect(v.button, &QAbstractButton::clicked, v.button, [ctx, l] { openSteam(ctx, l->row.marketHashName); });
                v.none = srText(noAmountText(), textSize::body, 400, sbs::kGrey, true);
                v.none->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                auto* holder = new QWidget;
                holder->setFixedWidth(w);
                auto* hl = flushRow(holder);
                hl->addStretch(1);
                hl->addWidget(v.button);
                hl->addWidget(v.none);
                h->addWidget(holder);
                break;
            }
            case SkinSortCol::selling: {
                auto* cell = new QWidget;
                cell->setFixedWidth(w);
                auto* sh = flushRow(cell, 0);
                sh->addStretch(1);
                if (_operator) {
                    // The chip and its touch target as the shared mark makes them; the tap reads
                    // the row the line shows then.
                    SkinBoardRow probe;
                    probe.aggressive = row.aggressive;
                    QWidget* zero = skinAggressiveMark(probe, tiedTo(this, [this, l] {
                        if (_handlers.aggressive) _handlers.aggressive(l->row);
                    }));
                    // Kept so that srShowRow can restyle the chip; the touch target around it is
                    // what goes into the layout.
                    l->zeroChip = static_cast<SrZeroChip*>(zero->findChild<QAbstractButton*>(QStringLiteral("skin-zero-chip")));
                    sh->addWidget(zero);
                } else {
                    l->zeroText = srText(srU8(sbt::kZero), textSize::tiny, 700, sbs::kYellow);
                    l->zeroText->setObjectName(QStringLiteral("skin-zero"));
                    sh->addWidget(l->zeroText);
                }
                sh->addSpacing(space::xxs);
                // The line is passed on with the row it shows at the click, together with the
                // value asked for.
                l->sell = new SkinSellSwitch(row.selling, l->busy, tiedTo(this, [this, l](bool on) {
                    if (_handlers.selling) _handlers.selling(l->row, on);
                }));
                sh->addWidget(l->sell);
                h->addWidget(cell);
                break;
            }
            default: {
                // Wear is a text code, set in the text font and aligned left; the other columns
                // that come here are figures, set in the figure font and aligned right.
                QLabel* cell = srText(QString(), textSize::body, 400, sbs::kPriceInk, col != SkinSortCol::wear);
                if (col != SkinSortCol::wear) cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (col == SkinSortCol::locked) cell->setObjectName(QStringLiteral("skin-locked"));
                if (col == SkinSortCol::profit) cell->setObjectName(QStringLiteral("skin-profit"));
                cell->setFixedWidth(w);
                // srShowRow finds the cell by the same number of the column, so a column that
                // reaches this case needs a number below the array's size of 16.
                l->cells[size_t(col)] = cell;
                h->addWidget(cell);
                break;
            }
        }
    }
    // Fills the parts once all of them exist, by the same path that a reused line takes, so a new
    // line and a refilled one look alike.
    srShowRow(*l, _ctx, row, _currency, _now);
    return l;
}

}  // namespace quandrel
