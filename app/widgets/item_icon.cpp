/*
 * Draws a skin's picture, the free space in each inventory and an outside reference price.
 * ItemIcon runs in a loop: refresh() looks up the address, askLater() requests an unknown one,
 * load() and loadPicture() fetch a new one, and iconChanged leads back into refresh(). A
 * generation counter ties each picture to the load that asked for it, and paintEvent() draws the
 * state that resulted. InventoryRoomLine is built once from its list, while ExternalPriceHint
 * rereads its price on every pricesChanged.
 */
#include "widgets/item_icon.h"
#include "theme/smooth_painter.h"
#include "utils/strings.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/skin_kit_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "utils/money_text.h"
#include "theme/metrics.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {
// The picture at an address, or none when it does not load: a broken picture shows the
// placeholder, never an error.
QCoro::Task<std::optional<QImage>> pictureOrNone(SkinServices& services, QUrl address, int width) {
    try {
        co_return co_await services.loadImage(std::move(address), width);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}
}  // namespace

ItemIcon::ItemIcon(const AppContext& context, const QString& marketName, int size, QWidget* parent)
    : QWidget(parent), _ctx(context), _name(marketName), _size(size) {
    setFixedSize(size, size);
    // The signal carries a name, so an icon reacts only to news about its own skin; _name is read
    // when it fires and so follows setMarketName().
    connect(&skinServices(_ctx), &SkinServices::iconChanged, this, [this](const QString& name) {
        if (name == _name) refresh();
    });
    refresh();
}

void ItemIcon::setMarketName(const QString& marketName) {
    if (marketName == _name) return;
    _name = marketName;
    // a picture still on its way is the old skin's: its answer is dropped by the generation
    ++_generation;
    // The placeholder state and the cleared address both make refresh() load again, even when the
    // new skin has the same address as the old one.
    _state = State::placeholder;
    _image = QImage();
    _address.clear();
    refresh();
}

// An unknown address is asked for, a known but empty one keeps the glyph without asking, and any
// other is loaded if it changed or the state is still placeholder. A failed load keeps its
// address, so a refresh with the same one does not retry it.
void ItemIcon::refresh() {
    const auto known = skinServices(_ctx).iconAddress(_name);
    const QString address = known.address.value_or(QString());
    if (!known.isKnown) {
        _state = State::placeholder;
        askLater();
    } else if (address.isEmpty()) {
        _state = State::placeholder;
    } else if (address != _address || _state == State::placeholder) {
        load(address);
    }
    _address = address;
    update();
}

void ItemIcon::askLater() {
    // Asked once the current build has finished, and only while the view still exists.
    if (_askQueued) return;
    _askQueued = true;
    // The zero timer fires from the event loop, and a list row may have switched skins by then:
    // the lambda reads _name at that moment, so only the last skin is requested. The address is
    // checked again because it may have arrived in between.
    QTimer::singleShot(0, this, [this] {
        _askQueued = false;
        SkinServices& services = skinServices(_ctx);
        if (!services.iconAddress(_name).isKnown) services.requestIcon(_name);
    });
}

void ItemIcon::load(const QString& address) {
    _state = State::loading;
    _image = QImage();
    const qreal dpr = devicePixelRatioF();
    // The width is in device pixels, rounded up: size 33 at a ratio of 1.25 gives 41.25 and asks
    // for 42. Raising the generation here outdates any load still running.
    launch(loadPicture(address, int(std::ceil(_size * dpr)), ++_generation));
}

QCoro::Task<> ItemIcon::loadPicture(QString address, int width, int generation) {
    auto picture = pictureOrNone(skinServices(_ctx), QUrl(address), width);
    const std::optional<QImage> image = co_await tiedTo(this, std::move(picture));
    // A newer load() or a changed skin has raised the counter, and this late answer must leave the
    // image and state alone.
    if (_generation != generation) co_return;
    _image = image.value_or(QImage());
    _state = image ? State::image : State::failed;
    update();
}

void ItemIcon::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    shape.addRoundedRect(rect(), 8, 8);
    p.fillPath(shape, withOpacity(t.role(t.surfaceContainerHighest), 0.6));
    p.setClipPath(shape);
    const QColor muted = t.role(t.onSurfaceVariant);
    if (_state == State::image && !_image.isNull()) {
        // Fits the whole picture inside the square and centres it: 400 by 300 in a 40 px icon
        // becomes 40 by 30, with 5 px free above and below.
        const QSizeF s = QSizeF(_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        p.drawImage(QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s), _image);
        return;
    }
    if (_state == State::loading) {
        const qreal d = 0.3 * _size;
        p.setPen(QPen(t.shown(tone::cyan), 2, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this
        // starts at the top and runs clockwise for three quarters of a circle.
        p.drawArc(QRectF((width() - d) / 2, (height() - d) / 2, d, d), 90 * 16, -270 * 16);
        return;
    }
    const qreal g = _size / 2.0;
    paintIcon(p, QRectF((width() - g) / 2, (height() - g) / 2, g, g), QStringLiteral("inventory_2"), muted);
}

// ---- inventory room ----

QString roomTooltip(const InventoryRoom& r) {
    return QString::number(r.count()) + u8(skin_kit_texts::roomOf) + QString::number(r.cap()) +
           u8(skin_kit_texts::roomItems) + (r.source() == QLatin1String("steam") ? u8(skin_kit_texts::roomBySteam) : u8(skin_kit_texts::roomByRecords));
}

// Full rooms take over the message: with one room full and another nearly full with 5 free, only
// the full one is named. With none full, each nearly full room is listed with its free count.
// *isFull is written before the early return, so a caller gets false as well as true.
std::optional<QString> roomWarning(const QList<InventoryRoom>& rooms, bool* isFull) {
    QList<InventoryRoom> near, full;
    for (const auto& r : rooms)
        if (r.nearlyFull()) {
            near << r;
            if (r.full()) full << r;
        }
    if (isFull) *isFull = !full.isEmpty();
    if (near.isEmpty()) return std::nullopt;
    QStringList names;
    if (!full.isEmpty()) {
        for (const auto& r : full) names << QStringLiteral("«") + r.label() + QStringLiteral("»");
        return u8(skin_kit_texts::roomFullHead) + names.join(QStringLiteral(", ")) + u8(skin_kit_texts::roomFullTail);
    }
    for (const auto& r : near)
        names << QStringLiteral("«") + r.label() + QStringLiteral("» (") + QString::number(r.free()) + QLatin1Char(')');
    return u8(skin_kit_texts::roomNearHead) + names.join(QStringLiteral(", ")) + u8(skin_kit_texts::roomNearTail);
}

InventoryRoomLine::InventoryRoomLine(const QList<InventoryRoom>& rooms, QWidget* parent) : QWidget(parent) {
    auto* l = columnLayout(this, QMargins(0, space::s, 0, 0), space::xxs);
    if (rooms.isEmpty()) {
        l->setContentsMargins(0, 0, 0, 0);
        setFixedHeight(0);
        return;
    }
    const auto& t = AppTheme::current();
    auto label = [&](const QString& text, qreal size, QColor colour, const char* name) {
        // In a text style: the colour is the tone's in every later look.
        auto* q = plainLabel(text, TextStyle{.size = size}, colour);
        q->setObjectName(QString::fromLatin1(name));
        return q;
    };
    l->addWidget(label(u8(skin_kit_texts::roomHead) + QString::number(rooms.first().cap()) + QStringLiteral("):"), 12,
                       t.shown(tone::muted), "room-head"));
    auto* badges = new QWidget;
    auto* bl = new WrapLayout(space::xs, space::xs, badges);
    for (const auto& r : rooms) {
        // full() is tested first: a full room may be nearly full as well and must come out red.
        const QRgb c = r.full() ? tone::red : r.nearlyFull() ? tone::yellow : tone::green;
        auto* b = new KitBadge(r.label() + QStringLiteral(": ") + QString::number(r.free()), QColor::fromRgba(c),
                              r.nearlyFull() ? std::optional<QString>(QStringLiteral("inventory_2")) : std::nullopt);
        b->setToolTip(plainToolTip(roomTooltip(r)));
        bl->addWidget(b);
    }
    heightFollowsWidth(badges, QSizePolicy::Preferred, QSizePolicy::Preferred);
    l->addWidget(badges);
    bool full = false;
    if (const auto warning = roomWarning(rooms, &full))
        l->addWidget(label(*warning, 11.5, t.shown(full ? tone::red : tone::yellow), "room-warning"));
}

// ---- outside price ----

QString externalPriceText(qint64 priceUsdMinor) {
    // 350 minor units read as "lis-skins: $3.50".
    return QStringLiteral("lis-skins: $") + minorToPlain(priceUsdMinor, QStringLiteral("USD"));
}

ExternalPriceHint::ExternalPriceHint(const AppContext& context, const QString& marketName, QWidget* parent)
    : QWidget(parent), _ctx(context), _name(marketName) {
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(&skinServices(_ctx), &SkinServices::pricesChanged, this, &ExternalPriceHint::refresh);
    refresh();
}

void ExternalPriceHint::setMarketName(const QString& marketName) {
    if (marketName == _name) return;
    _name = marketName;
    refresh();
}

void ExternalPriceHint::refresh() {
    const auto price = skinServices(_ctx).externalPrice(_name);
    // A price too large for minor units shows nothing rather than a wrong figure.
    const auto minor = price ? majorToMinorUnits(price->priceUsd(), QStringLiteral("USD")) : std::nullopt;
    _text = minor ? externalPriceText(*minor) : QString();
    // sizeHint() depends on the text, so the layout must be told to ask again; repainting alone
    // would keep the old width.
    updateGeometry();
    update();
}

QSize ExternalPriceHint::sizeHint() const {
    if (_text.isEmpty()) return {0, 0};
    const QFontMetricsF fm(AppTheme::current().bodySmall.withSize(textSize::tiny).font());
    // Rounds up and then adds 2 px to the width: an advance of 61.3 gives 64.
    return {int(std::ceil(fm.horizontalAdvance(_text))) + 2, int(std::ceil(fm.height()))};
}

void ExternalPriceHint::paintEvent(QPaintEvent*) {
    if (_text.isEmpty()) return;
    const auto& t = AppTheme::current();
    QPainter p(this);
    p.setFont(t.bodySmall.withSize(textSize::tiny).font());
    p.setPen(t.role(t.outline));
    p.drawText(rect().adjusted(0, 0, 4, 0), Qt::AlignLeft | Qt::AlignVCenter, _text);
}

}  // namespace quandrel
