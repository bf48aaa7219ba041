/*
 * Shows buying advice for one item as a rounded panel: the name, how much to buy, the venues, the
 * sold-out notes and the expected figures. BuyBlock owns the data and rebuilds its whole content
 * when its width or the window's width crosses a layout threshold. It hands a Form to VenueTable
 * and to MoreVenues, which creates a second VenueTable only while it is unfolded. A tap on a venue
 * row goes through the VenueTap callback passed down from BuyBlock. FadedText draws the
 * single-line cells, so narrow columns fade out instead of wrapping.
 */
#include "shell/cards/buy_block.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "l10n/answer_line_texts.h"
#include "theme/app_theme.h"
#include "theme/smooth_painter.h"
#include "utils/ru_plural.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/venue_buttons.h"
#include "widgets/kit/wrap_layout.h"
#include "widgets/skin_story/sales_chart_sheet.h"

namespace quandrel {
namespace {

namespace lt = lineTexts;
const AnswerPalette& kBP = style::answerPalette;
const BuyBlockStyle& kB = style::buyBlock;

QString u(const char* text) { return QString::fromUtf8(text); }

// Replaces the colour's own alpha with the opacity rather than multiplying the two.
QColor buyTint(QRgb c, qreal opacity) {
    QColor out = QColor::fromRgba(c);
    out.setAlphaF(float(opacity));
    return out;
}

// A table cell of fixed width or a share of the rest.
void addCell(QHBoxLayout* row, QWidget* cell, int fixedWidth, int stretch, Qt::Alignment align = {}) {
    if (fixedWidth > 0) cell->setFixedWidth(fixedWidth);
    else cell->setMinimumWidth(0);
    // An ignored width hint leaves the sharing to the stretch factors alone, so a long text in one
    // row cannot shift its columns against the rows above.
    if (fixedWidth <= 0) cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(cell, stretch, align | Qt::AlignVCenter);
}

SpanText* buyWords(const Spans& spans, const SpanStyle& root, int lines = 0) { return new SpanText(spans, root, lines); }

}  // namespace

// An unknown count and an inexact one read differently: the first gives a fixed placeholder, the
// second its number behind the "at least" mark.
QString lotsText(const BuyVenueRow& row) {
    if (!row.lots) return u(lt::kNoCount);
    return (row.lotsExact ? QString() : u(lt::kAtLeastMark)) + QString::number(*row.lots);
}

// None means that no line is shown under the venue, which is different from a count of zero, which
// is written out.
std::optional<QString> toLimitText(const BuyVenueRow& row) {
    if (!row.upToLimit) return std::nullopt;
    return u(lt::kToLimit) + (row.upToLimitExact ? QString() : u(lt::kAtLeastMark)) + QString::number(*row.upToLimit) +
           u(lt::kCopiesUnit);
}

QString moreVenuesLabel(int count) {
    return u(lt::kMoreVenues) + QString::number(count) + QLatin1Char(' ') +
           ruPlural(count, u(lt::kVenueOne), u(lt::kVenueFew), u(lt::kVenueMany)) + u(lt::kDearer);
}

SpanStyle _labelOf(ChatScale scale) {
    SpanStyle s;
    s.color = kBP.body;
    s.size = scale.pick(kB.label);
    s.weight = 600;
    s.lineHeight = 1.25;
    return s;
}

// ---- FadedText ----

FadedText::FadedText(QString text, QFont font, QRgb color, Qt::Alignment align, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _font(std::move(font)), _color(color), _align(align) {
    // One line only: a line feed in outside text would break the row.
    _text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Bounds the cost of measuring and painting outside text; only the first 400 units are kept.
    if (_text.size() > 400) _text.truncate(400);
    // Lets clicks through to the row or toggle behind the text, which is what handles them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The text is painted by hand, so the accessible name is what lets a screen reader find it. It
    // is set after the cleaning above.
    setAccessibleName(_text);
}

// The width asked for is capped at 600 for long texts, and the extra pixel keeps rounding from
// making a text that fits look too wide and fade.
QSize FadedText::sizeHint() const {
    const QFontMetricsF fm(_font);
    return {int(std::ceil(std::min<qreal>(textAdvance(_font, _text), 600))) + 1, int(std::ceil(fm.height()))};
}

// A zero minimum width lets the layout squeeze the cell below its text; paintEvent then fades the
// end.
QSize FadedText::minimumSizeHint() const { return {0, sizeHint().height()}; }

// Draws into a transparent image first, because the fade works by erasing alpha; done directly on
// the widget, it would also erase the panel behind the text.
void FadedText::paintEvent(QPaintEvent*) {
    const qreal need = textAdvance(_font, _text);
    const qreal dpr = devicePixelRatioF();
    // Sized in device pixels with the matching ratio, so the text stays sharp on scaled screens
    // while the drawing below uses logical units.
    QImage layer(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(_font);
        p.setPen(QColor::fromRgba(_color));
        const bool fits = need <= width();
        // Text that is too wide is drawn from the left whatever its alignment, so its beginning
        // stays visible and only the end is lost.
        const Qt::Alignment h = fits ? (_align & Qt::AlignHorizontal_Mask) : Qt::AlignLeft;
        p.drawText(QRectF(0, 0, std::max<qreal>(width(), need), height()), int(h | Qt::AlignVCenter), _text);
        if (!fits) {
            // The fade takes a third of the width, up to 24 pixels: a cell of 60 fades over 20,
            // one of 120 over 24.
            const qreal fade = std::min<qreal>(24, width() / 3.0);
            QLinearGradient g(width() - fade, 0, width(), 0);
            g.setColorAt(0, Qt::black);
            g.setColorAt(1, Qt::transparent);
            // DestinationIn keeps the drawn text in proportion to the gradient's alpha: full at
            // the left edge of the strip, nothing at the right. Pixels outside the filled strip
            // are untouched.
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.fillRect(QRectF(width() - fade, 0, fade, height()), g);
        }
    }
    // The image's painter has ended with its scope, so the finished layer is drawn here.
    QPainter p(this);
    p.drawImage(0, 0, layer);
}

// ---- BuyFigure ----

BuyFigure::BuyFigure(const QString& label, const QString& value, QRgb color, qreal valueSize, ChatScale scale,
                     QWidget* parent)
    : QWidget(parent), _label(label), _value(value) {
    setObjectName(QStringLiteral("answer-buy-figure"));
    auto* l = flushColumn(this, 1);
    const SpanStyle ls = _labelOf(scale);
    l->addWidget(new SpanText({{label, {}, {}}}, ls, 1));
    auto* v = new FadedText(value, AppTheme::figureFont(valueSize, 800), color);
    // With the width hint ignored, a long value fades inside its grid cell instead of widening the
    // column.
    v->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    l->addWidget(v);
}

// ---- VenueTable ----

std::array<int, 3> VenueTable::columns(const Form& f) {
    // The widths are for venue, lots and icon; the limit and pay columns share the rest. Wide wins
    // over the other forms, and narrow is tested before compact, so a form that is both gets the
    // smaller columns.
    if (f.wide) return {116, f.handheld ? 64 : 60, f.handheld ? 26 : 22};
    if (f.narrow()) return {74, 46, 22};
    if (f.compact()) return {86, 64, 26};
    return {88, 60, 22};
}

VenueTable::VenueTable(QList<VenueRow> rows, Form form, VenueTap tap, QWidget* parent)
    : QWidget(parent), _form(form) {
    setObjectName(QStringLiteral("answer-venue-table"));
    setMaximumWidth(kB.tableMax);
    const ChatScale scale{form.handheld};
    // The header and the rows take their widths from the same call, which keeps them aligned
    // without a grid.
    const auto [venueW, lotsW, iconW] = columns(form);
    auto* column = flushColumn(this, kB.rowGap);
    const QFont headFont = AppTheme::textFont(scale.pick(kB.header), 600);
    const int padH = 10;
    // The header is left out in compact form, where words inside the rows replace it, and in a
    // continuation, which goes on from a table above.
    if (!form.compact() && !form.continuation) {
        _header = new QWidget;
        _header->setObjectName(QStringLiteral("answer-venue-header"));
        auto* h = rowLayout(_header, QMargins(padH, 0, padH, 0), 6);
        addCell(h, new FadedText(u(lt::kWhereToBuy), headFont, kBP.body), venueW, 0);
        // Limit and pay share the free width 5 to 4 in wide form: 180 spare pixels become 100 and
        // 80. The same factors must be used in the rows below.
        addCell(h, new FadedText(u(lt::kLimitHead), headFont, kBP.body), 0, 5);
        if (form.wide) addCell(h, new FadedText(u(lt::kPayHead), headFont, kBP.body), 0, 4);
        addCell(h, new FadedText(u(lt::kLotsHead), headFont, kBP.body, Qt::AlignRight), lotsW, 0);
        // An empty cell holds the place of the icon column, so the headings stay above their
        // figures.
        addCell(h, new QWidget, iconW, 0);
        column->addWidget(_header);
    }
    const qreal textSize = scale.pick(kB.header) + 1.5;
    const int pad = int(scale.pick(kB.rowPad));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const BuyVenueRow& row = venueRowOf(rows.at(i));
        auto* body = new QWidget;
        auto* h = rowLayout(body, QMargins(padH, pad, padH, pad), 6);
        addCell(h, new FadedText(row.venue, AppTheme::textFont(textSize, 800), kBP.accent), venueW, 0);
        QWidget* limit = nullptr;
        if (form.compact()) {
            // Without a header the limit needs a word in front of it; screens below limitWordFrom
            // get the other wording.
            const QString before = form.screenWidth >= kB.limitWordFrom ? u(lt::kLimitInline) : u(lt::kAtMost);
            SpanStyle root;
            root.size = textSize;
            root.lineHeight = 1.2;
            root.color = kBP.body;
            SpanStyle money;
            money.color = kBP.money;
            money.weight = 800;
            money.tabular = true;
            limit = new SpanText({{QString(), {}, {{before, {}, {}}, {row.limit, money, {}}}}}, root, 1);
        } else {
            limit = new FadedText(row.limit, AppTheme::figureFont(textSize, 800), kBP.money);
        }
        limit->setObjectName(QStringLiteral("answer-venue-limit"));
        addCell(h, limit, 0, 5);
        if (form.wide) addCell(h, new FadedText(row.pay, AppTheme::figureFont(textSize), kBP.body), 0, 4);
        QString lots = lotsText(row);
        SpanStyle lotsRoot;
        lotsRoot.size = textSize;
        lotsRoot.color = kBP.bright;
        lotsRoot.weight = 700;
        lotsRoot.lineHeight = 1.2;
        Spans lotsSpans{{lots, {}, {}}};
        // The unit is added only where there is no header to explain the number and the form is
        // not narrow. An unknown count gets no unit.
        if (form.compact() && !form.narrow() && row.lots) {
            SpanStyle unit;
            unit.color = kBP.body;
            unit.weight = 400;
            lotsSpans.append({u(lt::kPieces), unit, {}});
        }
        auto* lotsView = new SpanText(lotsSpans, lotsRoot, 1);
        lotsView->setAlignment(Qt::AlignRight);
        lotsView->setObjectName(QStringLiteral("answer-venue-lots"));
        addCell(h, lotsView, lotsW, 0);
        auto* icon = new IconView(QStringLiteral("open_in_new"), kB.icon, QColor::fromRgba(kBP.accent));
        auto* iconCell = new QWidget;
        auto* il = flushRow(iconCell);
        il->addStretch(1);
        il->addWidget(icon);
        addCell(h, iconCell, iconW, 0);

        std::function<void()> onTap;
        // The row is copied into the callback, because the list it refers to ends with the
        // constructor while the tap comes later.
        if (tap) onTap = [tap, row] { tap(row); };
        const QString tip = tap ? u(lt::kOpenVenue) + row.venue : QString();
        // The first argument is true only for the top row of a table that is not a continuation,
        // so the unfolded dearer venues never get a second such row.
        auto* patch = new VenuePatch(!form.continuation && i == 0, onTap, tip, body, kB.venueRadius);
        auto* pl = flushColumn(patch);
        pl->addWidget(body);
        patch->setObjectName(QStringLiteral("answer-venue-row"));
        if (tap) DelayedTip::attach(patch, 600);
        _buttons << patch;

        const auto limitLine = toLimitText(row);
        // A row with nothing to explain goes straight into the column; otherwise the row and its
        // lines are grouped with a smaller gap, so they read as one venue.
        if (!row.take && !limitLine && !row.note) {
            column->addWidget(patch);
            continue;
        }
        auto* group = new QWidget;
        auto* gl = flushColumn(group, 2);
        gl->addWidget(patch);
        SpanStyle under;
        under.size = scale.pick(kB.under);
        under.color = kBP.body;
        under.lineHeight = 1.3;
        const QMargins in(padH, 0, padH, 0);
        // The holder repeats the row's side padding, so the explanation starts level with the
        // venue name.
        auto addUnder = [&](SpanText* t) {
            auto* holder = new QWidget;
            auto* hl = rowLayout(holder, in);
            hl->addWidget(t);
            gl->addWidget(holder);
        };
        if (limitLine) addUnder(buyWords({{*limitLine, {}, {}}}, under, 1));
        if (row.note) addUnder(buyWords({{*row.note, under.withColor(kBP.money).withWeight(600), {}}}, under, 2));
        if (row.take) {
            QString take = *row.take;
            // Swaps the ordinary spaces for no-break ones, so a wrap cannot separate the count
            // from its unit and price.
            take.replace(QStringLiteral(" шт. по "), QStringLiteral("\u00A0шт.\u00A0по\u00A0"));
            Spans parts{{u(lt::kTake), {}, {}}, {take, under.withColor(kBP.bright).withWeight(700), {}}};
            // The payment is part of the take sentence, so without a take it is not shown here.
            if (row.takePay) {
                parts.append({u(lt::kTakePayInline), {}, {}});
                parts.append({*row.takePay, under.withColor(kBP.money).withWeight(700), {}});
            }
            addUnder(buyWords({{QString(), {}, parts}}, under, 3));
        }
        column->addWidget(group);
    }
}

// ---- MoreVenues ----

MoreVenues::MoreVenues(QList<VenueRow> rows, VenueTable::Form form, VenueTap tap, QWidget* parent)
    : QWidget(parent), _rows(std::move(rows)), _form(form), _tap(std::move(tap)) {
    setObjectName(QStringLiteral("answer-more-venues"));
    setMaximumWidth(kB.tableMax);
    auto* column = flushColumn(this, kB.rowGap);
    _toggle = new QWidget;
    _toggle->setObjectName(QStringLiteral("answer-more-toggle"));
    _toggle->setCursor(Qt::PointingHandCursor);
    auto* row = rowLayout(_toggle, QMargins(4, 0, 0, 0), 4);
    _icon = new IconView(QStringLiteral("expand_more"), kB.toggleIcon, QColor::fromRgba(kBP.body));
    row->addWidget(_icon);
    row->addWidget(new FadedText(moreVenuesLabel(int(_rows.size())),
                                 AppTheme::textFont(ChatScale{form.handheld}.pick(kB.header) + 1.5, 600), kBP.body),
                   1);
    _toggle->setMinimumHeight(int(csTouchSize(this, 30)));
    // The toggle is a plain QWidget without a click signal, so its mouse events are caught in
    // eventFilter.
    _toggle->installEventFilter(this);
    column->addWidget(_toggle);
}

// Unfolding creates a new table and folding destroys it, so no state of the table survives a fold.
void MoreVenues::toggle() {
    if (_table) {
        // Deletion is left to the event loop, while the pointer is cleared at once, so that the
        // next tap unfolds a new table instead of touching the old one.
        _table->deleteLater();
        _table = nullptr;
        _icon->setIconName(QStringLiteral("expand_more"));
    } else {
        VenueTable::Form f = _form;
        // Set on a copy, so the stored form stays as given; it suppresses the header and the mark
        // of the top row.
        f.continuation = true;
        _table = new VenueTable(_rows, f, _tap);
        // The cast relies on the constructor having installed a vertical box layout. Adding the
        // table also gives it this widget as its parent.
        static_cast<QVBoxLayout*>(layout())->addWidget(_table);
        _icon->setIconName(QStringLiteral("expand_less"));
    }
    updateGeometry();
}

bool MoreVenues::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _toggle && event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        // A click counts only if the left button is released inside the toggle, so dragging off
        // cancels it. Releases on the toggle are consumed in either case.
        if (e->button() == Qt::LeftButton && _toggle->rect().contains(e->position().toPoint())) toggle();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- BuyBlock ----

BuyBlock::BuyBlock(BuyLine line, ChatScale scale, VenueTap tap, QWidget* parent)
    : QWidget(parent), _line(std::move(line)), _scale(scale), _tap(std::move(tap)), _layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("answer-buy-block"));
    _layout->setContentsMargins(kB.margin, kB.margin, kB.margin, kB.margin);
    // The size is not known yet, so the content starts in its narrow form, and the first resize
    // corrects it if needed.
    rebuild(false, 0);
}

VenueTable* BuyBlock::venueTable() const {
    // Limited to direct children because an unfolded MoreVenues holds a table with the same object
    // name one level deeper.
    return _content ? _content->findChild<VenueTable*>(QStringLiteral("answer-venue-table"), Qt::FindDirectChildrenOnly)
                    : nullptr;
}

MoreVenues* BuyBlock::moreVenues() const { return _content ? _content->findChild<MoreVenues*>() : nullptr; }

void BuyBlock::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Measures the width inside both margins, since that is what the content gets.
    const bool wide = width() - 2 * kB.margin >= kB.wideFrom;
    const int screen = window() ? window()->width() : 0;
    // Sorts window widths into three classes by the two thresholds that change the wording or
    // columns. Only a change of class causes a rebuild, so dragging a window edge does not
    // recreate the widgets at each pixel.
    const auto screenClass = [](int w) { return w < kB.narrowScreen ? 0 : w < kB.limitWordFrom ? 1 : 2; };
    if (wide != _wide || screenClass(screen) != screenClass(_screenWidth)) rebuild(wide, screen);
}

void BuyBlock::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kB.radius, kB.radius);
    p.fillPath(path, buyTint(kBP.white, kB.panelFill));
}

// Replaces the whole content with widgets for the given form. Unfolded dearer venues fold again,
// and pointers got from venueTable or moreVenues before this call must not be kept.
void BuyBlock::rebuild(bool wide, int screenWidth) {
    _wide = wide;
    _screenWidth = screenWidth;
    if (_content) {
        _layout->removeWidget(_content);
        // The old content lives until the event loop deletes it, so it is hidden now to keep it
        // from showing through the new one.
        _content->hide();
        _content->deleteLater();
    }
    _content = new QWidget(this);
    _figureLabels.clear();
    auto* column = flushColumn(_content, kB.gap);
    const BuyLine& l = _line;
    if (l.name) {
        SpanStyle name;
        name.color = l.nameColor.value_or(kBP.bright);
        name.weight = 800;
        name.size = _scale.buyName();
        name.lineHeight = 1.25;
        auto* tap = new SkinChartTap(*l.name, new SpanText({{*l.name, {}, {}}}, name, 2));
        tap->setObjectName(QStringLiteral("answer-buy-name"));
        column->addWidget(tap);
    }
    // Cleared first, so that a line with neither copies nor outlay does not keep the sentence of
    // an earlier build.
    _buyText.clear();
    // Either half of the sentence may be missing; the lead words appear if at least one is there.
    if (l.copies || l.outlay) {
        SpanStyle root;
        root.color = kBP.body;
        root.size = _scale.buyText();
        root.lineHeight = 1.35;
        Spans parts{{u(lt::kBuyLead), {}, {}}};
        if (l.copies) {
            SpanStyle count;
            count.color = kBP.bright;
            count.weight = 800;
            count.tabular = true;
            parts.append({QString::number(*l.copies), count, {}});
            SpanStyle unit = count;
            unit.tabular = false;
            parts.append({u(lt::kCopiesUnit), unit, {}});
        }
        if (l.outlay) {
            SpanStyle money;
            money.color = kBP.money;
            money.weight = 800;
            money.tabular = true;
            parts.append({u(lt::kOutlayOn), {}, {}});
            parts.append({*l.outlay, money, {}});
        }
        auto* t = new SpanText({{QString(), {}, parts}}, root);
        t->setObjectName(QStringLiteral("answer-buy-text"));
        _buyText = t->text();
        column->addWidget(t);
    }
    // The final false marks the main table; MoreVenues sets it to true on its own copy when it
    // unfolds.
    const VenueTable::Form form{wide, _scale.handheld, screenWidth, false};
    if (!l.venues.isEmpty()) column->addWidget(new VenueTable(l.venues, form, _tap));
    if (!l.dearer.isEmpty()) column->addWidget(new MoreVenues(l.dearer, form, _tap));
    for (const QString& gone : l.gone) {
        SpanStyle g;
        g.color = kBP.money;
        g.weight = 500;
        g.size = _scale.pick(kB.gone);
        g.lineHeight = 1.3;
        column->addWidget(new SpanText({{gone, {}, {}}}, g, 3));
    }
    // Each figure carries two labels, one for the grid and one for the running line, so a single
    // list serves both layouts.
    struct Fig {
        QString label;
        QString inlineLabel;
        QString value;
        QRgb color;
    };
    QList<Fig> figs;
    if (l.sale) figs.append({u(lt::kSell), u(lt::kSell), *l.sale, kBP.money});
    if (l.profitEach) figs.append({u(lt::kEach), u(lt::kEachInline), *l.profitEach, kBP.gain});
    // The total takes another label when a forecast stands beside it, so the two sums can be told
    // apart.
    if (l.profitTotal)
        figs.append({l.forecast ? u(lt::kFact) : u(lt::kTwoWeeks), l.forecast ? u(lt::kFactInline) : u(lt::kTwoWeeksInline),
                     *l.profitTotal, kBP.gain});
    if (l.forecast) figs.append({u(lt::kForecast), u(lt::kForecastInline), *l.forecast, kBP.gain});
    // Added without a condition, so the list is never empty and this date always comes last.
    figs.append({u(lt::kSellFrom), u(lt::kSellFromInline), l.sellableFrom, kBP.bright});
    // Only a handheld that is not wide gets the running line; the other cases use the grid.
    if (!_scale.handheld || wide) {
        // Wide form has room for all figures in one row: at most five with a forecast and four
        // without. Otherwise they go two to a row.
        _gridColumns = wide ? (l.forecast ? 5 : 4) : 2;
        auto* grid = new QWidget;
        grid->setObjectName(QStringLiteral("answer-buy-grid"));
        auto* g = new QGridLayout(grid);
        g->setContentsMargins(0, 2, 0, 0);
        g->setHorizontalSpacing(10);
        g->setVerticalSpacing(kB.gridRowGap);
        for (int c = 0; c < _gridColumns; ++c) g->setColumnStretch(c, 1);
        for (qsizetype i = 0; i < figs.size(); ++i) {
            const Fig& f = figs.at(i);
            auto* cell = new BuyFigure(f.label, f.value, f.color, _scale.buyFigure(), _scale);
            // Equal stretch with ignored width hints makes the columns the same width whatever the
            // length of the values.
            cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            // Fills row by row: with two columns, index 3 lands in row 1, column 1.
            g->addWidget(cell, int(i) / _gridColumns, int(i) % _gridColumns);
            _figureLabels << f.label;
        }
        column->addWidget(grid);
    } else {
        // Zero tells that the figures are laid out as a running line and not as a grid.
        _gridColumns = 0;
        auto* flow = new QWidget;
        flow->setObjectName(QStringLiteral("answer-buy-inline"));
        auto* w = new WrapLayout(kB.inlineGap, kB.inlineRunGap, flow);
        w->setContentsMargins(0, 2, 0, 0);
        for (const Fig& f : figs) {
            SpanStyle root = _labelOf(_scale).withSize(_scale.pick(kB.inlineLabel));
            SpanStyle value;
            value.color = f.color;
            value.size = _scale.pick(kB.inlineValue);
            value.weight = 800;
            value.tabular = true;
            auto* t = new SpanText({{QString(), {}, {{f.inlineLabel + QLatin1Char(' '), {}, {}}, {f.value, value, {}}}}},
                                   root, 1);
            // Each pair takes just its natural width, so the wrap layout can place several in a
            // run; 360 pixels is the limit for a long one.
            t->setFixedWidth(std::min(t->naturalWidth(), 360));
            w->addWidget(t);
            _figureLabels << f.inlineLabel;
        }
        column->addWidget(flow);
    }
    if (l.note) {
        const SpanStyle note = _labelOf(_scale).withWeight(500).withSize(_scale.buyNote());
        column->addWidget(new SpanText({{*l.note, {}, {}}}, note, 6));
    }
    _layout->addWidget(_content);
    // Needed when the block is already on screen, because a child added to a visible parent does
    // not appear at once by itself.
    _content->show();
}

}  // namespace quandrel
