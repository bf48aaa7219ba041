/*
 * Shows a skin's name and its links to the trading venues, and carries out what the user does with
 * them. A click on a name copies it, while a right click or a long press opens a menu whose
 * entries end in runAction(); a link opens its page on a click and has a smaller menu. Addresses
 * come from the skin services when they hold a link for the name, and are otherwise built from the
 * name, which is why the views ask for the links ahead of time. Broken lines and text widths are
 * kept in tables shared between names, so a long list does not shape the same text over and over.
 * Mouse handling relies on order: press starts a timer, movement or release stops it, and the
 * release asks whether it was still running.
 */
#include "widgets/skin_actions.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/plain_label.h"
#include "utils/strings.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>
#include <QTextLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <cmath>
#include <memory>
#include <vector>

#include "l10n/skin_kit_texts.h"
#include "platform/notices.h"
#include "platform/shown_caches.h"
#include "state/dorudod_ask.h"
#include "state/skin_data_watch.h"
#include "theme/clicks.h"
#include "theme/hover_glow.h"
#include "theme/icons.h"
#include "utils/server_hosts.h"
#include "theme/kit_style.h"
#include "theme/metrics.h"
#include "platform/tied_to.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/rarity_look.h"
#include "widgets/skin_services.h"
#include "widgets/kit/width_heights.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {
// Read at the moment of a press, by names and venue links alike, so a new value counts from the
// next press.
int gLongPressMs = 500;
constexpr int kNoticeMs = 2000;

// A name as a query value: "AK-47 | Redline" becomes "AK-47+%7C+Redline". A plus in the name
// itself is already %2B by the time the spaces are replaced, so the two cannot be confused.
QString queryValue(const QString& name) {
    return QString::fromLatin1(QUrl::toPercentEncoding(name)).replace(QStringLiteral("%20"), QStringLiteral("+"));
}


QMenu* makeMenu(QWidget* anchor) {
    auto* menu = new QMenu(anchor);
    // The menus are shown with popup(), which returns at once, so no caller is left to delete
    // them; closing does it. A pointer to such a menu must not be kept past that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    KitStyle::markMenu(menu);
    return menu;
}

// The menu's first row: the skin's name, elided, in the look's secondary text colour.
class MenuHeader final : public QWidget {
public:
    // The style is held by reference and has to outlive the header; the default is a shared
    // constant. The name is cut to headerWidth once, here, and not again at painting.
    explicit MenuHeader(const QString& name, const MenuStyle& st = style::menu) : _st(st) {
        _font = AppTheme::textFont(st.headerSize);
        _text = QFontMetricsF(_font).elidedText(name, Qt::ElideRight, st.headerWidth);
        setFixedHeight(st.headerHeight);
    }
    [[nodiscard]] QSize sizeHint() const override {
        return {QFontMetrics(_font).horizontalAdvance(_text) + 2 * _st.headerPadding, _st.headerHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppTheme& t = AppTheme::current();
        QPainter p(this);
        p.setFont(_font);
        p.setPen(t.role(t.onSurfaceVariant));
        p.drawText(rect().adjusted(_st.headerPadding, 0, -_st.headerPadding, 0), Qt::AlignLeft | Qt::AlignVCenter, _text);
    }

private:
    const MenuStyle& _st;
    QFont _font;
    QString _text;
};

// The clipboard write runs no event loop: the view that asked for it is still there after it.
void copyText(const QString& text) {
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(text);
}

// A name's lines by width, line limit, font and text, and its advance by font and text, shared by
// every name shown: a list of rows names the same few skins, and each row would shape them again.
struct SkinNameLinesTag;
// The two tag types are empty on purpose: they give each shared table a type of its own.
struct SkinNameAdvancesTag;
shown_caches::AgedTable<QList<QString>>& skinNameLines() { return shown_caches::sharedTable<SkinNameLinesTag, QList<QString>>(); }
shown_caches::AgedTable<qreal>& skinNameAdvances() { return shown_caches::sharedTable<SkinNameAdvancesTag, qreal>(); }

// Opens the Lis-skins page over the anchor while it is there, else with none.
std::function<void()> lisOpener(const AppContext& context, QWidget* anchor, const QString& name) {
    return [context, at = QPointer<QWidget>(anchor), name] { openLisSkins(context, at, name); };
}
}  // namespace

// ---- addresses and openers ----

QString lisSkinsUrl(const AppContext& context, const QString& name) {
    // A link the services already hold is taken as it is. The search address is the fallback and
    // needs nothing but the name.
    if (auto l = skinServices(context).venueLink(name, VenueLinkKind::lis)) return *l;
    return kLisSkinsAddress + QStringLiteral("/market/csgo/?query=") + queryValue(name);
}

QString marketCsgoUrl(const AppContext& context, const QString& name) {
    if (auto l = skinServices(context).venueLink(name, VenueLinkKind::market)) return *l;
    return kMarketAddress + QStringLiteral("/ru/?search=") + queryValue(name);
}

QString steamUrl(const AppContext& context, const QString& name) {
    if (auto l = skinServices(context).venueLink(name, VenueLinkKind::steam)) return *l;
    // Here the name is part of the path, where a plus would stand for itself, so spaces stay %20:
    // "AK-47%20%7C%20Redline".
    return kSteamCommunityAddress + QStringLiteral("/market/listings/730/") +
           QString::fromLatin1(QUrl::toPercentEncoding(name));
}

void openLisSkins(const AppContext& context, QWidget* anchor, const QString& name) {
    copyText(name);  // the clipboard write is done before the page opens
    skinServices(context).openVenueInApp(anchor, QUrl(lisSkinsUrl(context, name)), name);
}

// Unlike openLisSkins(), this leaves the clipboard alone and needs no anchor, since the page opens
// in a tab.
void openMarketCsgo(const AppContext& context, const QString& name) {
    skinServices(context).openVenueTab(QUrl(marketCsgoUrl(context, name)));
}
void openSteam(const AppContext& context, const QString& name) {
    skinServices(context).openVenueTab(QUrl(steamUrl(context, name)));
}

// ---- the name ----

class CopyableSkinName::NameText final : public QWidget {
public:
    explicit NameText(CopyableSkinName* owner) : _o(owner) {
        heightFollowsWidth(this, QSizePolicy::Preferred, QSizePolicy::Preferred);
        setCursor(Qt::DragCopyCursor);
        setToolTip(u8(skin_kit_texts::nameTip));
        _hold.setSingleShot(true);
        // The timer running out is the long press. It is single-shot, so one press opens one menu,
        // at the place where the button went down.
        connect(&_hold, &QTimer::timeout, this, [this] {
            _held = true;
            _o->showSkinActions(mapToGlobal(_pressAt));
        });
    }
    // The natural size is the whole text on one line. The width is measured once for a text and
    // font, first looked up in the shared table, and a negative _advance means it is not known
    // yet.
    [[nodiscard]] QSize sizeHint() const override {
        keepShaped();
        if (_advance < 0) {
            const QString key = _fontKey + QLatin1Char('|') + _shapedText;
            auto& advances = skinNameAdvances();
            if (const std::optional<qreal> found = advances.find(key)) {
                _advance = *found;
            } else {
                _advance = QFontMetricsF(_shapedFont).horizontalAdvance(_shapedText);
                advances.insert(key, _advance);
            }
        }
        // Rounded up with two pixels to spare, so that rounding does not break the text at its own
        // natural width: an advance of 120.3 gives 123.
        const int w = int(std::ceil(_advance)) + 2;
        return {w, heightForWidth(w)};
    }
    // The narrowest width is 24, and the height belongs to that width, so a name with several
    // lines allowed asks for more height here than at its natural size.
    [[nodiscard]] QSize minimumSizeHint() const override { return {24, heightForWidth(24)}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override {
        // One line at most is one line at any width: nothing to break (and shape) to know it.
        if (_o->_options.lineLimit <= 1) {
            keepShaped();
            return int(std::ceil(QFontMetricsF(_shapedFont).lineSpacing()));
        }
        const qsizetype lines = layoutLines(w).size();  // the font shaped is the one shown
        // The product is rounded up, not each line: two lines at 18.4 make 36.8 and so 37 pixels.
        return int(std::ceil(lines * QFontMetricsF(_shapedFont).lineSpacing()));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // This call has to come before the test below: through keepShaped() it notices a new text
        // or font and sets _paintedWidth to -1, which forces the glyphs to be prepared again.
        const QList<QString>& lines = layoutLines(width());
        p.setFont(_shapedFont);
        p.setPen(_o->textColor());
        const QFontMetricsF fm(_shapedFont);
        // Each line as its own rect's vertical centre would place it; the glyphs are kept
        // between paints, so a repaint of a scrolled list does not shape its names again.
        if (_paintedWidth != width() || qsizetype(_painted.size()) != lines.size()) {
            _painted.clear();
            for (const QString& line : lines) {
                QStaticText st(line);
                // Without it QStaticText guesses the format, and a name that looks like markup
                // would be read as such.
                st.setTextFormat(Qt::PlainText);
                st.setPerformanceHint(QStaticText::AggressiveCaching);
                st.prepare(QTransform(), _shapedFont);
                _painted.push_back(std::move(st));
            }
            _paintedWidth = width();
        }
        // drawStaticText() places the top of the text, so the leading is split by hand: a spacing
        // of 20 with ascent 13 and descent 4 moves each line down by 1.5.
        const qreal inset = (fm.lineSpacing() - (fm.ascent() + fm.descent())) / 2;
        qreal y = 0;
        for (const QStaticText& st : _painted) {
            p.drawStaticText(QPointF(0, y + inset), st);
            y += fm.lineSpacing();
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        _held = false;
        if (e->button() == Qt::LeftButton) {
            _pressAt = e->position().toPoint();
            _hold.start(gLongPressMs);
        }
        // Accepting keeps the press from reaching the widgets behind the name, such as a clickable
        // row.
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // The distance is the sum of both directions: 8 across and 5 down make 13 and end the
        // hold. The release then finds no running timer, so such a drag does not copy either.
        if (_hold.isActive() && (e->position().toPoint() - _pressAt).manhattanLength() > 12) _hold.stop();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Read before stop(), which would make it false in all cases. A timer still running means
        // a short click; one that has fired means the menu was opened, and the name is not copied
        // on top of it.
        const bool wasHolding = _hold.isActive();
        _hold.stop();
        if (e->button() == Qt::RightButton) {
            _o->showSkinActions(e->globalPosition().toPoint());
        } else if (wasHolding && !_held && isLeftClickInside(*this, *e)) {
            _o->copyName();
        }
        e->accept();
    }

private:
    // The text broken into at most lineLimit lines, the last one elided when more would follow.
    // Shaping is the costly part and a layout pass asks several widths, each again on every
    // paint: the last few widths' lines are kept for as long as the text and font stay, and
    // lines once broken are shared with every name of the same text, font and limit.
    void keepShaped() const {
        // Text and font are asked from the owner at each use rather than pushed in, so a new name
        // or theme is noticed here. Whatever was worked out from the old pair has to be dropped
        // together.
        const QString text = _o->shownText();
        const QFont f = _o->textFont();
        if (text != _shapedText || f != _shapedFont) {
            _shapedText = text;
            _shapedFont = f;
            _fontKey = fontKeyOf(f);
            _shaped.reset();
            _lines.clear();
            _advance = -1;
            _paintedWidth = -1;
        }
    }
    // Two stores are asked in turn: this widget's own recent widths, then the table shared by all
    // names. Only a miss in both breaks the text.
    [[nodiscard]] const QList<QString>& layoutLines(int width) const {
        keepShaped();
        return _lines.get(width, [this](int w) {
            // A limit of zero or less counts as one line; breakLines() does the same, so the key
            // and the result agree.
            const int limit = std::max(1, _o->_options.lineLimit);
            QString key = QString::number(w) + QLatin1Char(',') + QString::number(limit) + QLatin1Char('|') +
                          _fontKey + QLatin1Char('|') + _shapedText;
            // The key holds whatever changes the result: width, limit, font and text. A new option
            // that affects the breaking has to join it, or names would get each other's lines.
            auto& shared = skinNameLines();
            if (std::optional<QList<QString>> found = shared.find(key)) return *std::move(found);
            QList<QString> lines = breakLines(w);
            shared.insert(key, lines);
            return lines;
        });
    }
    [[nodiscard]] QList<QString> breakLines(int width) const {
        const QString& text = _shapedText;
        const int limit = std::max(1, _o->_options.lineLimit);
        QList<QString> out;
        // Without a width or text there is nothing to break; one line is still returned, so the
        // height never falls to zero.
        if (width <= 0 || text.isEmpty()) return {text};
        const QFontMetricsF fm(_shapedFont);
        // Built once for a text and font and then broken again for other widths; keepShaped()
        // drops it when either changes.
        if (!_shaped) {
            _shaped = std::make_unique<QTextLayout>(text, _shapedFont);
            QTextOption opt;
            // Breaks fall between words, and inside a word only when it is wider than the line.
            opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            _shaped->setTextOption(opt);
        }
        QTextLayout& layout = *_shaped;
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(width);
            // On the last line allowed, all the remaining text is taken and elided, not just what
            // this line would hold. With a limit of 2, the first line is a normal break and the
            // second gets the rest, with dots if it does not fit.
            if (out.size() == limit - 1) {
                out << fm.elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
                break;
            }
            // The space at which the line was broken belongs to it and is trimmed off.
            out << text.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        return out.isEmpty() ? QList<QString>{text} : out;
    }
    mutable QString _shapedText;
    mutable QFont _shapedFont;
    mutable QString _fontKey;
    mutable std::unique_ptr<QTextLayout> _shaped;  // made at the first width not shared yet
    mutable WidthKept<QList<QString>> _lines;
    mutable qreal _advance = -1;
    mutable int _paintedWidth = -1;
    mutable std::vector<QStaticText> _painted;
    CopyableSkinName* _o;
    QTimer _hold;
    QPoint _pressAt;
    bool _held = false;
};

// One value for the whole process; it changes the long press of the venue links too.
void CopyableSkinName::setLongPressMs(int ms) { gLongPressMs = ms; }

CopyableSkinName::CopyableSkinName(const AppContext& context, const QString& marketName, Options options,
                                   QWidget* parent)
    : QWidget(parent), _ctx(context), _name(marketName), _options(std::move(options)) {
    auto* l = flushColumn(this);
    _text = new NameText(this);
    auto* target = new KitTouchTarget(_text, Qt::AlignLeft | Qt::AlignVCenter, 24);
    l->addWidget(new OwnRightClick(target));
    heightFollowsWidth(this, QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The colour depends on rarity data that may arrive after the name is shown. textColor() asks
    // for it at each paint, so a repaint is enough to pick it up.
    connect(&_ctx.get<SkinDataWatch>(), &SkinDataWatch::changed, this, [this] {
        _text->update();
        updateGeometry();
    });
}

// Both this widget and the inner text report a new size, since the layout asks each of them. With
// a label set the visible text stays the same, but copying, menu and links follow the new name.
void CopyableSkinName::setMarketName(const QString& marketName) {
    if (marketName == _name) return;
    _name = marketName;
    _text->updateGeometry();
    _text->update();
    updateGeometry();
}

// The label changes what is seen and nothing else: the clipboard, the links and the rarity colour
// work with _name.
QString CopyableSkinName::shownText() const { return _options.label.value_or(_name); }

QFont CopyableSkinName::textFont() const {
    const auto& t = AppTheme::current();
    TextStyle s = _options.style.value_or(t.bodyMedium);
    s.size += 1.5;
    if (!_options.style || s.weight <= 0) s.weight = 600;
    return s.font();
}

// Rarity comes first, then a valid colour from the given style, then the theme's normal text
// colour. An explicit style colour therefore shows only where the rarity is unknown.
QColor CopyableSkinName::textColor() const {
    const auto& t = AppTheme::current();
    if (auto r = rarityOfSkin(_ctx.get<SkinDataWatch>().rarities(), _name)) return t.shown(rarityColor(*r));
    const QColor base = _options.style && _options.style->color.isValid() ? _options.style->color : t.onSurface;
    return t.role(base);
}

QSize CopyableSkinName::sizeHint() const { return layout()->sizeHint(); }
int CopyableSkinName::heightForWidth(int w) const { return layout()->totalHeightForWidth(w); }

// Decides which entries appear, not their order, which comes from the table in showSkinActions().
// The words here must match that table and runAction(): one missing from the table is left out
// silently.
QStringList CopyableSkinName::menuValues() const {
    QStringList v;
    if (_options.chartEntry) v << QStringLiteral("chart");
    if (_options.historyEntry) v << QStringLiteral("history");
    if (skinServices(_ctx).assistantAttached()) v << QStringLiteral("why");
    v << QStringLiteral("market") << QStringLiteral("lis") << QStringLiteral("steam") << QStringLiteral("copy");
    return v;
}

void CopyableSkinName::copyName() {
    copyText(_name);
    Notices::show(tx(skin_kit_texts::copied) + _name, std::nullopt, kNoticeMs);
}

QMenu* CopyableSkinName::showSkinActions(const QPoint& globalPos) {
    // Asked for before the menu is up, because an entry uses a venue link only if the services
    // have it at the moment of choice.
    skinServices(_ctx).prefetchVenueLinks(_name);
    if (!window() || !window()->isVisible()) return nullptr;  // nowhere to lay a menu over
    struct Entry {
        const char* value;
        const char* text;
        const char* icon;
        QRgb accent;
    };
    // The table fixes the order of the menu. Adding an entry takes three steps: a row here, its
    // word in menuValues() and a branch in runAction().
    static const Entry entries[] = {
        {"chart", skin_kit_texts::menuChart, "show_chart", tone::cyan},
        {"history", skin_kit_texts::menuHistory, "history", tone::cyan},
        {"why", skin_kit_texts::menuWhy, "help_outline", tone::violet},
        {"market", skin_kit_texts::menuMarket, "storefront", tone::cyan},
        {"lis", skin_kit_texts::menuLis, "shopping_cart", tone::green},
        {"steam", skin_kit_texts::menuSteam, "open_in_new", tone::violet},
        {"copy", skin_kit_texts::menuCopy, "content_copy", tone::muted},
    };
    QMenu* menu = makeMenu(this);
    auto* header = new MenuHeader(_name);
    auto* headerAction = new QWidgetAction(menu);
    headerAction->setDefaultWidget(header);
    // Disabled, so that the name at the top cannot be chosen like an entry.
    headerAction->setEnabled(false);
    menu->addAction(headerAction);
    const QStringList shown = menuValues();
    for (const Entry& e : entries) {
        const QString value = QString::fromLatin1(e.value);
        if (!shown.contains(value)) continue;
        QAction* a = menu->addAction(glyphIcon(QString::fromLatin1(e.icon), AppTheme::current().shown(e.accent), style::menu.iconSize, qApp->devicePixelRatio()), u8(e.text));
        // The entry's word travels with the action, so the handler below depends neither on the
        // translated text nor on the position.
        a->setData(value);
    }
    connect(menu, &QMenu::triggered, this, [this](QAction* a) {
        const QString value = a->data().toString();
        if (!value.isEmpty()) runAction(value);
    });
    // Does not wait for a choice: the caller gets the menu while it is open, and the choice
    // arrives later through the signal.
    menu->popup(globalPos);
    return menu;
}

// A word that matches no branch does nothing.
void CopyableSkinName::runAction(const QString& value) {
    SkinServices& services = skinServices(_ctx);
    if (value == QLatin1String("chart")) services.showSalesChart(this, _name);
    else if (value == QLatin1String("history")) services.showSkinDive(this, _name);
    else if (value == QLatin1String("why")) services.askAssistant(DorudodAsk::whyPriceOf(_name));
    else if (value == QLatin1String("market")) openMarketCsgo(_ctx, _name);
    else if (value == QLatin1String("lis")) openLisSkins(_ctx, this, _name);
    else if (value == QLatin1String("steam")) openSteam(_ctx, _name);
    else if (value == QLatin1String("copy")) copyName();
}

// ---- venue links ----

MarketLink::MarketLink(Inputs inputs, QWidget* parent) : QWidget(parent), _in(std::move(inputs)) {
    setToolTip(plainToolTip(_in.tip + u8(skin_kit_texts::linkTipTail)));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(_in.label);
    // The glow's corner radius repeats the one used in paintEvent(); the two have to change
    // together.
    new HoverGlow(this, 0, _in.look == MarketLinkLook::tile ? 8 : 6);
    _longPress.setSingleShot(true);
    connect(&_longPress, &QTimer::timeout, this, [this] {
        _longFired = true;
        showLinkMenu(mapToGlobal(_pressAt));
    });
    // Tiles share out the width of their row, while chips keep the size of their text.
    setSizePolicy(_in.look == MarketLinkLook::tile ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize MarketLink::sizeHint() const {
    if (_in.look == MarketLinkLook::tile) {
        const QFontMetricsF l(AppTheme::textFont(textSize::caption, 700)), pr(AppTheme::textFont(textSize::larger, 800));
        // A missing price is measured as the dash that is painted for it, so a tile without a
        // price is as tall as its neighbours. Advances of 60.2 and 71.5 give a width of 72 + 20 =
        // 92.
        const qreal w = std::max(l.horizontalAdvance(_in.label), pr.horizontalAdvance(_in.price.value_or(QStringLiteral("—"))));
        return {int(std::ceil(w)) + 20, std::max(52, int(std::ceil(l.height() + pr.height() + 12)))};
    }
    const qreal size = _in.price ? 12 : 11;
    qreal w = QFontMetricsF(AppTheme::textFont(size, 700)).horizontalAdvance(_in.label);
    // The two spaces before the price are the gap between it and the label; paintEvent() measures
    // and draws the same string.
    if (_in.price) w += QFontMetricsF(AppTheme::textFont(size, 600)).horizontalAdvance(QStringLiteral("  ") + *_in.price);
    const int minW = int(csTouchSize(this, 40));
    const int minH = _in.price ? int(csTouchSize(this, 34)) : 44;
    return {std::max(minW, int(std::ceil(w)) + 20), minH};
}

QSize MarketLink::minimumSizeHint() const {
    const QSize s = sizeHint();
    // A tile may be squeezed to 40 pixels because its text shrinks to fit; a chip's text does not,
    // so its smallest size is its full size.
    return _in.look == MarketLinkLook::tile ? QSize(40, s.height()) : s;
}

void MarketLink::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    const QColor accent = t.shown(_in.accent);
    const QColor ink = t.shown(AppColors::ink(_in.accent, 0.14));
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(accent, 0.14));
    const qreal radius = _in.look == MarketLinkLook::tile ? 8 : 6;
    p.drawRoundedRect(rect(), radius, radius);
    p.setPen(ink);
    // One line each, shrunk to fit the width when too long.
    auto fitted = [&](const QString& text, qreal size, int weight, const QRectF& box) {
        QFont f = AppTheme::textFont(size, weight);
        const qreal w = QFontMetricsF(f).horizontalAdvance(text);
        p.save();
        if (w > box.width() && w > 0) {
            // The scaling is about the middle of the box, so shrunk text stays centred: 120 pixels
            // of text in a box of 90 are drawn at 0.75.
            const qreal s = box.width() / w;
            p.translate(box.center());
            p.scale(s, s);
            p.translate(-box.center());
        }
        p.setFont(f);
        // The rectangle follows the unscaled text and not the box, since it is shrunk along with
        // the text; the box's own width would cut a long text off.
        p.drawText(QRectF(box.center().x() - w / 2 - 2, box.top(), w + 4, box.height()), Qt::AlignCenter, text);
        p.restore();
    };
    if (_in.look == MarketLinkLook::tile) {
        const QRectF inner = QRectF(rect()).adjusted(8, 6, -8, -6);
        const qreal lh = QFontMetricsF(AppTheme::textFont(textSize::caption, 700)).height();
        const qreal ph = QFontMetricsF(AppTheme::textFont(textSize::larger, 800)).height();
        // Label and price are centred as one block: with 40 pixels inside and lines of 14 and 20,
        // the label starts 3 pixels down.
        const qreal top = inner.top() + (inner.height() - lh - ph) / 2;
        fitted(_in.label, 11.5, 700, QRectF(inner.left(), top, inner.width(), lh));
        fitted(_in.price.value_or(QStringLiteral("—")), 15.5, 800, QRectF(inner.left(), top + lh, inner.width(), ph));
        return;
    }
    const qreal size = _in.price ? 12 : 11;
    const QFont lf = AppTheme::textFont(size, 700), pf = AppTheme::textFont(size, 600);
    const qreal lw = QFontMetricsF(lf).horizontalAdvance(_in.label);
    const qreal pw = _in.price ? QFontMetricsF(pf).horizontalAdvance(QStringLiteral("  ") + *_in.price) : 0;
    // Label and price are centred as one run: in a chip 100 wide with parts of 40 and 30, the
    // label starts at 15 and the price at 55.
    qreal x = (width() - lw - pw) / 2;
    p.setFont(lf);
    p.drawText(QRectF(x, 0, lw + 4, height()), Qt::AlignLeft | Qt::AlignVCenter, _in.label);
    if (_in.price) {
        p.setFont(pf);
        p.drawText(QRectF(x + lw, 0, pw + 4, height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("  ") + *_in.price);
    }
}

void MarketLink::mousePressEvent(QMouseEvent* e) {
    _longFired = false;
    if (e->button() == Qt::RightButton) {
        // The link's menu opens when the right button goes down; the name's menu opens when it
        // comes up.
        showLinkMenu(e->globalPosition().toPoint());
    } else if (e->button() == Qt::LeftButton) {
        _pressAt = e->position().toPoint();
        _longPress.start(gLongPressMs);
    }
    e->accept();
}

void MarketLink::mouseMoveEvent(QMouseEvent* e) {
    // The same limit as for the name: moving further than this ends both the long press and the
    // click.
    if (_longPress.isActive() && (e->position().toPoint() - _pressAt).manhattanLength() > 12) _longPress.stop();
}

void MarketLink::mouseReleaseEvent(QMouseEvent* e) {
    // Has to be read before stop(). After a long press the timer is no longer active, so letting
    // go does not open the page behind the menu.
    const bool holding = _longPress.isActive();
    _longPress.stop();
    if (holding && !_longFired && isLeftClickInside(*this, *e) && _in.onTap)
        _in.onTap();
    e->accept();
}

QMenu* MarketLink::showLinkMenu(const QPoint& globalPos) {
    if (!window() || !window()->isVisible()) return nullptr;
    QMenu* menu = makeMenu(this);
    QAction* open = menu->addAction(u8(skin_kit_texts::linkOpen));
    QAction* copy = menu->addAction(u8(skin_kit_texts::linkCopy));
    // The same step as a click on the link. The view is the connection's context, so nothing is
    // called once it is gone.
    connect(open, &QAction::triggered, this, [this] {
        if (_in.onTap) _in.onTap();
    });
    connect(copy, &QAction::triggered, this, &MarketLink::copyLink);
    menu->popup(globalPos);
    return menu;
}

void MarketLink::copyLink() {
    // Copies the address given when the link was made; the tap handler has its own way to the page
    // and does not read this field.
    copyText(_in.page);
    Notices::show(u8(skin_kit_texts::linkCopiedHead) + _in.label + u8(skin_kit_texts::linkCopiedTail), std::nullopt,
                  kNoticeMs);
}

// The links are made without a parent, so the caller has to put them into a layout at once, as
// SkinMarketLinks does. The anchor matters to the first one alone, whose page opens over a view.
QList<MarketLink*> marketButtons(const AppContext& context, QWidget* anchor, const QString& name) {
    QList<MarketLink*> out;
    out << new MarketLink({u8(skin_kit_texts::lisLabel), MarketLinkLook::chip, std::nullopt,
                           tx(skin_kit_texts::openOnLis), QColor::fromRgba(kLisAccent), lisSkinsUrl(context, name),
                           lisOpener(context, anchor, name)});
    out << new MarketLink({u8(skin_kit_texts::marketLabel), MarketLinkLook::chip, std::nullopt,
                           tx(skin_kit_texts::openOn) + kMarketHost, QColor::fromRgba(kMarketAccent),
                           marketCsgoUrl(context, name), [context, name] { openMarketCsgo(context, name); }});
    out << new MarketLink({u8(skin_kit_texts::steamLabel), MarketLinkLook::chip, std::nullopt,
                           u8(skin_kit_texts::openInSteam), QColor::fromRgba(kSteamAccent), steamUrl(context, name),
                           [context, name] { openSteam(context, name); }});
    return out;
}

SkinMarketLinks::SkinMarketLinks(const AppContext& context, const QString& name, QWidget* parent) : QWidget(parent) {
    // Comes before the links are made, as each of them asks for its address while being built.
    skinServices(context).prefetchVenueLinks(name);
    auto* l = new WrapLayout(space::xs, space::xs, this);
    for (MarketLink* m : marketButtons(context, this, name)) l->addWidget(m);
    heightFollowsWidth(this, QSizePolicy::Preferred, QSizePolicy::Preferred);
}

SkinVenuePrices::SkinVenuePrices(const AppContext& context, SkinVenuePricesInputs inputs, QWidget* parent)
    : QWidget(parent), _ctx(context), _in(std::move(inputs)) {
    const QString name = _in.marketName;
    skinServices(_ctx).prefetchVenueLinks(name);
    auto* l = rowLayout(this, QMargins(0, space::s, 0, 0), space::s);
    // The first tile has two forms. Without a page of its own it is the Lis-skins link; with one
    // it carries the caller's label, or a general word where none was given.
    const bool hasPage = _in.buyPage.has_value();
    const QString buyLabel = !hasPage ? u8(skin_kit_texts::lisLabel) : _in.buyLabel.value_or(u8(skin_kit_texts::buyWord));
    const QString buyTip = !hasPage ? tx(skin_kit_texts::openOnLis)
                                    : u8("Открыть на ") + _in.buyLabel.value_or(u8(skin_kit_texts::venueWord));
    // The tap goes through buy() and not straight to the page, so that beforeBuy gets its turn in
    // both forms.
    _tiles << new MarketLink({buyLabel, MarketLinkLook::tile, _in.buyPrice, buyTip, QColor::fromRgba(kLisAccent),
                              hasPage ? *_in.buyPage : lisSkinsUrl(context, name), tiedTo(this, [this] { buy(); })});
    _tiles << new MarketLink({u8(skin_kit_texts::marketLabel), MarketLinkLook::tile, _in.marketPrice,
                              tx(skin_kit_texts::openOn) + kMarketHost, QColor::fromRgba(kMarketAccent),
                              marketCsgoUrl(context, name), [context, name] { openMarketCsgo(context, name); }});
    _tiles << new MarketLink({u8(skin_kit_texts::steamLabel), MarketLinkLook::tile, _in.steamPrice,
                              u8(skin_kit_texts::openInSteam), QColor::fromRgba(kSteamAccent), steamUrl(context, name),
                              [context, name] { openSteam(context, name); }});
    // Equal stretch gives the tiles equal widths whatever their prices.
    for (MarketLink* t : _tiles) l->addWidget(t, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SkinVenuePrices::buy() {
    // The caller's step may close the view; the page opens only while the view is there.
    const auto open = tiedTo(this, [this] { openBuyPage(); });
    // Copied out of _in because the call may delete this view, and the function must not be
    // destroyed while it runs. After before() returns, nothing but the local open may be touched.
    const auto before = _in.beforeBuy;
    if (before) before();
    open();
}

void SkinVenuePrices::openBuyPage() {
    // Without a page the way is that of the plain Lis-skins link, which also copies the name; a
    // page from the caller leaves the clipboard as it was.
    if (!_in.buyPage) {
        openLisSkins(_ctx, this, _in.marketName);
        return;
    }
    // Strict parsing makes a malformed address invalid, where the default mode would try to repair
    // it and open something the caller did not write.
    const QUrl url(*_in.buyPage, QUrl::StrictMode);
    if (!url.isValid() || !isWebPage(url)) return;  // an address that is no web page opens nothing
    skinServices(_ctx).openVenueInApp(this, url, _in.buyLabel.value_or(u8(skin_kit_texts::purchaseTitle)));
}

SkinBuyButton::SkinBuyButton(const AppContext& context, const QString& name, const QString& label, QWidget* parent)
    : QWidget(parent) {
    skinServices(context).prefetchVenueLinks(name);
    auto* l = flushRow(this);
    // The caller chooses the label, but the chip leads to the Lis-skins page, with this button as
    // the view it opens over.
    _chip = new MarketLink({label, MarketLinkLook::chip, std::nullopt,
                            tx(skin_kit_texts::openOnLis) + u8(skin_kit_texts::skinPageTail),
                            QColor::fromRgba(kMarketAccent), lisSkinsUrl(context, name), lisOpener(context, this, name)});
    l->addWidget(_chip);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

}  // namespace quandrel
