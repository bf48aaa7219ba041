/*
 * Builds the buying board's controls in one of four arrangements and keeps them in step with the
 * shared BuyBoardState. The constructor runs only the build methods its arrangement needs, so the
 * pointers to the other controls stay null and sync() tests them before use. Data goes one way
 * round: a tap or an edit calls a method of the state, the state emits changed, and sync() writes
 * the new fields back into the chips, texts and visibility. Chips therefore report a wish and
 * light up only when sync() tells them to. BuyChip draws itself into a kept pixmap, and a small
 * event filter makes the pill line draggable without pressing the pills.
 */
#include "screens/buy/buy_board_filters.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/buy_board_texts.h"
#include "screens/buy/buy_board_body.h"
#include "screens/buy/buy_board_state.h"
#include "screens/buy/buy_board_venues.h"
#include "screens/buy/buy_deal_kinds.h"
#include "screens/buy/buy_row_facts.h"
#include "shell/words/intent_query.h"
#include "theme/app_theme.h"
#include "theme/buy_board_style.h"
#include "theme/icons.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kept_text.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/scroll_setups.h"
#include "widgets/kit/wrap_layout.h"
#include "widgets/item_icon.h"
#include "widgets/skin_badges.h"

namespace quandrel {

using namespace Qt::StringLiterals;
namespace bbt = buyBoardTexts;
namespace bbs = buyBoardStyle;
using bbt::s;

namespace {

// Also the fixed height of the pill strip, so the pills fill that line exactly. At 30 px the 16 px
// icon starts at y = 7.
constexpr int kBbfChipH = 30;
constexpr int kBbfFieldW = 124;
constexpr int kBbfFieldH = 36;

// The key is the name the state keeps in its sorts and the tail of the chip's object name. The
// icon is a glyph name handed to the chip.
struct BbfSort {
    const char* key;
    QString label;
    const char* icon;
    QRgb colour;
};

// The order here is both the order of the sort chips and the order in which chosen sorts are named
// on the order pill. The list is built on each call, so its elements live only as long as the
// caller's copy or loop.
QList<BbfSort> bbfSorts() {
    return {{"best", s(bbt::kSortBest), "auto_awesome", bbs::kYellow},
            {"percent", s(bbt::kSortPercentRu, bbt::kSortPercentEn), "percent", bbs::kGreen},
            {"per_copy", s(bbt::kSortPerCopyRu, bbt::kSortPerCopyEn), "payments", bbs::kCyan},
            {"weekly", s(bbt::kSortWeeklyRu, bbt::kSortWeeklyEn), "calendar_view_week", bbs::kViolet},
            {"fastest", s(bbt::kSortFastestRu, bbt::kSortFastestEn), "bolt", 0xFFFF3DA8}};
}

// The venues as the pill lists them.
const QStringList& bbfPillVenueOrder() {
    // A chosen venue is named on the pill only if its id stands in this list, so a new venue needs
    // an entry here as well.
    static const QStringList order{u"waxpeer"_s, u"lis-skins"_s, u"aim-market"_s, u"tradeit"_s, u"avan"_s};
    return order;
}

// Lets any pointer drag a sideways strip: a press that moves past a few pixels scrolls the strip
// instead of pressing what it started on, and its release then presses nothing.
class BbfDragStrip final : public QObject {
public:
    // The scroll area becomes the parent, so the filter lives as long as the strip and nobody else
    // has to delete it.
    BbfDragStrip(QScrollArea* area) : QObject(area), _area(area) {}
    void watch(QWidget* w) { w->installEventFilter(this); }

protected:
    // A press is noted but passed on, so a plain click still works. Once the pointer has moved far
    // enough, the moves and the release are swallowed here and the watched widget no longer sees
    // them.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The bar is read only for the pointer's own events: the strips' pieces still get events
        // while the area is being taken down, when it is no longer a scroll area.
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* e = static_cast<QMouseEvent*>(event);
                if (e->button() != Qt::LeftButton) break;
                // The position is taken in global coordinates because the pills move with the
                // scrolling: a local x would shift under the pointer and feed back into the
                // distance.
                _pressX = e->globalPosition().x();
                _pressValue = _area->horizontalScrollBar()->value();
                _dragging = false;
                break;
            }
            case QEvent::MouseMove: {
                auto* e = static_cast<QMouseEvent*>(event);
                if (!(e->buttons() & Qt::LeftButton)) break;
                const qreal dx = e->globalPosition().x() - _pressX;
                // Below the threshold the move goes on to the widget. A hand that shakes by 5 px
                // still clicks, while 6 px starts a drag, and from then on moving back towards the
                // start does not end it.
                if (!_dragging && std::abs(dx) < kBbfDragStart) break;
                if (!_dragging) {
                    _dragging = true;
                    // Raises the button that took the press, so it does not look held down during
                    // the drag.
                    if (auto* button = qobject_cast<QAbstractButton*>(watched)) button->setDown(false);
                }
                // Counted from the values at the press, not from the last move, so rounding does
                // not add up. Pressed at x = 200 with the bar at 40, a pointer at 188 gives dx =
                // -12 and a bar value of 52; the bar itself limits the value to its range.
                _area->horizontalScrollBar()->setValue(_pressValue - int(std::lround(dx)));
                // Swallowing the move matters: a pressed button that got it would set itself down
                // again while the pointer is over it.
                return true;
            }
            case QEvent::MouseButtonRelease:
                if (_dragging) {
                    _dragging = false;
                    if (auto* button = qobject_cast<QAbstractButton*>(watched)) button->setDown(false);
                    // The button does not get this release, so it emits no click for a drag.
                    return true;
                }
                break;
            default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Distance in pixels along x between a click and a drag; vertical movement does not count.
    static constexpr int kBbfDragStart = 6;
    QScrollArea* _area;
    qreal _pressX = 0;
    // The bar's value at the press, the fixed base for each move of the same drag.
    int _pressValue = 0;
    bool _dragging = false;
};

}  // namespace

// ---- the chip ----

BuyChip::BuyChip(QRgb colour, QString icon, QString label, QWidget* parent)
    : QAbstractButton(parent), _colour(colour), _icon(std::move(icon)) {
    setText(label);
    setToolTip(label);
    setCursor(Qt::PointingHandCursor);
    // The size hint is the upper limit in width: a layout may squeeze the chip, and paintEvent
    // then cuts the text, but it does not stretch the chip.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The chip asks for the opposite state and leaves _chosen alone. It changes when the owner
    // calls setChosen, so a tap that the state does not accept leaves the chip as it was.
    connect(this, &QAbstractButton::clicked, this, [this] { Q_EMIT tappedTo(!_chosen); });
}

// sync() calls this for the chips on every change of the state, so an unchanged value returns
// before any layout or painting.
void BuyChip::setChosen(bool chosen) {
    if (_chosen == chosen) return;
    _chosen = chosen;
    // The label is bold while chosen and so has another width; the kept hint must go before
    // updateGeometry makes the layout ask again.
    _hint = QSize();
    updateGeometry();
    update();
}

// Text, tip and hint change together. The early return keeps a repeated sync() from laying out the
// row again.
void BuyChip::setLabel(const QString& label) {
    if (text() == label) return;
    setText(label);
    setToolTip(label);
    _hint = QSize();
    updateGeometry();
    update();
}

QSize BuyChip::sizeHint() const {
    // Layouts ask often; the text is measured again only when the label or its weight changes.
    if (_hint.isValid()) return _hint;
    QFont f = AppTheme::current().labelLarge.font();
    f.setWeight(_chosen ? QFont::Bold : QFont::Medium);
    const int textW = QFontMetrics(f).horizontalAdvance(text());
    // Margin, 16 px icon, gap, text, margin. The text box in paintEvent starts at iconBox.right(),
    // which is one pixel less than left plus width, and ends space::s before the edge, so at this
    // width it is textW + space::m - space::s + 1 wide.
    _hint = QSize(space::m + 16 + space::xs + textW + space::m, kBbfChipH);
    return _hint;
}

QColor buyInkOnTint(const QColor& tone, const QColor& tintedGround) {
    const AppTheme& t = AppTheme::current();
    // The contrast is measured against the ground after the tint has been laid on it, so the
    // caller must pass the mixed colour and not the bare surface.
    return AppColors::contrast(tone, tintedGround) >= kBodyContrast ? tone : t.role(t.onSurface);
}

void BuyChip::paintEvent(QPaintEvent*) {
    const AppTheme& t = AppTheme::current();
    QPainter p(this);
    const QColor tone = t.shown(_colour);
    QColor fill = tone;
    fill.setAlphaF(_chosen ? 0.22f : 0.08f);
    // Hovering adds to the alpha: 0.08 becomes 0.16 on a plain chip and 0.22 becomes 0.30 on a
    // chosen one. The ink is chosen after this, so it is judged on the hovered tint.
    if (underMouse()) fill.setAlphaF(fill.alphaF() + 0.08f);
    // A chosen chip letters in its tone where that reads on its tint over the surface it lies
    // on (the dark look); else in the surface's text role, the tint and the check telling the choice.
    const QColor ground = over(fill, palette().color(QPalette::Window));
    const QColor ink = _chosen ? buyInkOnTint(tone, ground) : t.role(t.onSurface);
    const QRect iconBox(space::m, (height() - 16) / 2, 16, 16);
    const QRect textBox = rect().adjusted(iconBox.right() + space::xs, 0, -space::s, 0);
    QFont f = t.labelLarge.font();
    f.setWeight(_chosen ? QFont::Bold : QFont::Medium);
    // A chip narrower than its text (a thin filter column) cuts it; the tip holds it whole. The
    // cut text is worked out again only when the width, the weight or the text changed.
    if (_elidedWidth != textBox.width() || _elidedBold != _chosen || _elidedFrom != text()) {
        _elidedWidth = textBox.width();
        _elidedBold = _chosen;
        _elidedFrom = text();
        // The same font and weight as in the painting must be used here, or the cut would not
        // match the drawn width.
        _elided = QFontMetrics(f).elidedText(_elidedFrom, Qt::ElideRight, textBox.width());
    }
    // The chip is drawn once per look: the chips of a column that moves (a line shown above
    // them) are put back as pictures, not filled and lettered again.
    const qreal dpr = devicePixelRatio();
    // Whatever the picture depends on has to be in this key, or a stale picture stays on screen.
    // Hover is covered by the fill's alpha and a change of look by the colours and the font.
    const PictureKey key{size(), fill.rgba(), ink.rgba(), tone.rgba(), _chosen, dpr, _elided, fontKeyOf(f)};
    if (!(key == _pictureKey) || _picture.isNull()) {
        _pictureKey = key;
        // The pixmap is made in device pixels and then told its ratio, so the drawing below stays
        // in the widget's own units. A chip of 100 by 30 at a ratio of 2 gets 200 by 60 pixels.
        _picture = QPixmap(size() * dpr);
        _picture.setDevicePixelRatio(dpr);
        _picture.fill(Qt::transparent);
        SmoothPainter q(&_picture);
        QPainterPath path;
        // Half a pixel in on each side keeps the rounded edge inside the widget; half the box's
        // height as the radius makes the ends full half circles.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        path.addRoundedRect(box, box.height() / 2, box.height() / 2);
        q.fillPath(path, fill);
        q.setPen(tone);
        // The check mark takes the place of the chip's own icon, so choosing a chip changes its
        // width only through the bold text.
        paintKeptText(q, iconBox, Qt::AlignCenter, false, iconGlyph(_chosen ? u"check"_s : _icon), iconFont(16));
        q.setPen(ink);
        paintKeptText(q, textBox, Qt::AlignVCenter | Qt::AlignLeft, false, _elided, f);
    }
    p.drawPixmap(0, 0, _picture);
    // The ring is drawn over the picture and is not part of the key, so gaining or losing focus
    // does not make the picture again.
    if (hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        path.addRoundedRect(box, box.height() / 2, box.height() / 2);
        paintFocusRing(p, path);
    }
}

// ---- the controls ----

BuyBoardControls::BuyBoardControls(BuyBoardState& state, Arrangement arrangement, QWidget* extra, QWidget* parent,
                                   const QString& focus)
    : QWidget(parent), _state(state), _arrangement(arrangement) {
    setObjectName(u"arbitrage-controls"_s);
    // A line shown or hidden further down (the clearing, the room) leaves what stands above it unpainted.
    setAttribute(Qt::WA_StaticContents);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(arrangement == Arrangement::column ? space::s : space::l, space::s, space::l, space::s);
    column->setSpacing(space::s);
    // Which parts are built depends on two facts, sheet and whole. A sheet with a focus gets no
    // numbers, room, forecast line or clear button, and their pointers stay null.
    const bool sheet = arrangement == Arrangement::sheet;
    // A sheet opened on the order or the venues shows only that part.
    const bool whole = !sheet || focus.isEmpty();
    if (!sheet) buildSearch(column);
    if (arrangement == Arrangement::folded) {
        buildPills(column);
    } else {
        if (whole || focus == u"order"_s) buildSorts(column);
        // With the focus "order" both flags are false and this adds nothing; with "venue" it adds
        // the venues without the toggles.
        buildToggles(column, whole, whole || focus == u"venue"_s);
        // The layout makes this widget a child of the controls, which then own it.
        if (extra) column->addWidget(extra);
        if (whole) buildNumbers(column);
    }
    if (sheet && whole) buildSheetFacts(column);
    // The inventories' room: under the venue cards in the filter row, last in the folded header.
    if (arrangement == Arrangement::row) column->insertWidget(column->indexOf(_venueCards) + 1, buildRoom());
    if (arrangement == Arrangement::folded) column->addWidget(buildRoom());
    // The forecast's line stands with the full controls, not in the folded header; the column
    // puts the clearing and the inventories' room above it.
    if (arrangement != Arrangement::folded && whole) {
        _score = plainLabel(QString(), AppTheme::current().bodySmall, std::nullopt, this);
        _clear = new KitButton(ButtonKind::text, Text{bbt::kClearFiltersRu, bbt::kClearFiltersEn}, this);
        _clear->setObjectName(u"arbitrage-clear"_s);
        _clear->setIconName(u"close"_s);
        connect(_clear, &QPushButton::clicked, this, [this] { _state.clearFilters(); });
        if (arrangement == Arrangement::column) {
            column->addWidget(_clear, 0, Qt::AlignLeft);
            column->addWidget(buildRoom());
            column->addWidget(_score);
        } else {
            column->addWidget(_score);
            column->addWidget(_clear, 0, Qt::AlignLeft);
        }
    }
    // Takes up the spare height, so the controls stay together at the top of a tall column.
    if (arrangement == Arrangement::column) column->addStretch(1);
    // Connected with this as context, so the connection ends with the controls even if the state
    // lives on.
    connect(&_state, &BuyBoardState::changed, this, [this] { sync(); });
    // The builders leave headings, pills and the status empty; this first call fills them and
    // settles what is visible, so it must come after all of them.
    sync();
}

QLabel* BuyBoardControls::hint(const QString& text) {
    // The muted text role: an outline is a line's colour and does not read as text.
    QLabel* l = plainLabel(text, AppTheme::current().bodySmall, AppTheme::current().role(AppTheme::current().onSurfaceVariant), this);
    return l;
}

void BuyBoardControls::buildSearch(QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    _search = new QLineEdit(this);
    _search->setObjectName(u"arbitrage-search"_s);
    _search->setClearButtonEnabled(true);
    _search->setMinimumHeight(kBbfFieldH);
    const char* hintText = bbt::kSearchHint;
    if (_arrangement == Arrangement::folded) hintText = bbt::kSearchHintFolded;
    if (_arrangement == Arrangement::column) hintText = bbt::kSearchHintColumn;
    _search->setPlaceholderText(s(hintText));
    _search->setToolTip(s(bbt::kClearSearch));
    _search->setText(_state.fields().searchText);
    // textEdited fires for the user's typing only. When sync() puts text into the box with
    // setText, nothing is sent back to the state, which would otherwise loop.
    connect(_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.isEmpty())
            _state.clearSearch();
        else
            _state.typeSearch(text);
    });
    row->addWidget(_search, 1);
    if (_arrangement == Arrangement::folded) {
        _filterButton = new KitButton(ButtonKind::outlined, QString(), this);
        _filterButton->setObjectName(u"arbitrage-filters"_s);
        _filterButton->setIconName(u"tune"_s);
        _filterButton->setFixedSize(44, 44);
        // An empty focus asks for the whole sheet, while the pills below ask for one part.
        connect(_filterButton, &QPushButton::clicked, this, [this] { Q_EMIT sheetAsked(QString()); });
        row->addWidget(_filterButton);
    }
    column->addLayout(row);
    // The folded header carries the status line; the other arrangements leave it to the board.
    if (_arrangement == Arrangement::folded) {
        _status = plainLabel(QString(), AppTheme::current().bodySmall.withSize(11.5),
                             AppTheme::current().role(AppTheme::current().onSurfaceVariant), this);
        _status->setObjectName(u"arbitrage-status"_s);
        _status->setWordWrap(true);
        column->addWidget(_status);
    }
    // Built in every arrangement that has a search box; sync() shows it only while the state has
    // an ask.
    _askRow = new QWidget(this);
    auto* ask = flushRow(_askRow);
    _askChip = plainLabel(QString(), AppTheme::current().labelLarge, AppTheme::current().shown(bbs::kYellow), _askRow);
    _askChip->setToolTip(s(bbt::kAskTip));
    ask->addWidget(_askChip, 1);
    _askDrop = new KitButton(ButtonKind::text, QString(), _askRow);
    _askDrop->setIconName(u"close"_s);
    _askDrop->setToolTip(s(bbt::kAskDrop));
    connect(_askDrop, &QPushButton::clicked, this, [this] { _state.dropAsk(); });
    ask->addWidget(_askDrop);
    column->addWidget(_askRow);
}

void BuyBoardControls::buildSorts(QVBoxLayout* column) {
    _sortHeading = hint(QString());
    column->addWidget(_sortHeading);
    auto* sortsHost = new QWidget(this);
    auto* sorts = new WrapLayout(space::xs, space::xs, sortsHost);
    for (const BbfSort& o : bbfSorts()) {
        auto* chip = new BuyChip(o.colour, QString::fromLatin1(o.icon), o.label, sortsHost);
        // A copy of the key is needed: the list being looped over is a temporary and is gone when
        // the chip is tapped.
        const QString key = QString::fromLatin1(o.key);
        chip->setObjectName(u"arbitrage-sort-"_s + key);
        connect(chip, &BuyChip::tappedTo, this, [this, key](bool on) { _state.tapSort(key, on); });
        sorts->addWidget(chip);
        // The pairs let sync() find the chip for a key without reading object names.
        _sortChips.append({key, chip});
    }
    column->addWidget(sortsHost);
    _kindsHeading = hint(QString());
    column->addWidget(_kindsHeading);
    auto* kindsHost = new QWidget(this);
    auto* kinds = new WrapLayout(space::xs, space::xs, kindsHost);
    for (const DealKind& k : dealKinds()) {
        auto* chip = new BuyChip(k.colour, k.icon, k.label, kindsHost);
        chip->setObjectName(u"arbitrage-kind-"_s + k.id);
        const QString key = k.id;
        connect(chip, &BuyChip::tappedTo, this, [this, key](bool on) { _state.tapKind(key, on); });
        kinds->addWidget(chip);
        // Filled here or in buildPills, not in both: the folded header makes its kind chips as
        // pills, the other arrangements make them here.
        _kindChips.append({key, chip});
    }
    column->addWidget(kindsHost);
}

QWidget* BuyBoardControls::buildRoom() {
    _roomHost = new QWidget(this);
    _roomHost->setObjectName(u"arbitrage-room"_s);
    auto* room = flushColumn(_roomHost);
    // Must start hidden. _roomFor starts as null, so while there is no result sync() sees no
    // difference and does not call syncRoom, which would otherwise hide it.
    _roomHost->hide();
    return _roomHost;
}

void BuyBoardControls::buildSheetFacts(QVBoxLayout* column) {
    column->addWidget(buildRoom());
    _sheetFacts = hint(QString());
    _sheetFacts->setObjectName(u"arbitrage-sheet-facts"_s);
    column->addWidget(_sheetFacts);
}

void BuyBoardControls::buildToggles(QVBoxLayout* column, bool toggles, bool venues) {
    if (toggles) buildToggleChips(column);
    if (venues) buildVenues(column);
}

void BuyBoardControls::buildToggleChips(QVBoxLayout* column) {
    if (_arrangement != Arrangement::row) column->addWidget(hint(s(bbt::kHeadShow)));
    auto* host = new QWidget(this);
    auto* wrap = new WrapLayout(space::xs, space::xs, host);
    // The pointer to member says which flag of the fields the chip stands for, so one lambda
    // serves all four. The inner lambda copies it because the connection outlives this call.
    const auto toggle = [&](QRgb colour, const char* icon, const QString& label, bool BuyBoardFields::*field,
                            const char* name) {
        auto* chip = new BuyChip(colour, QString::fromLatin1(icon), label, host);
        chip->setObjectName(QString::fromLatin1(name));
        connect(chip, &BuyChip::tappedTo, this, [this, field](bool on) { _state.setToggle(field, on); });
        wrap->addWidget(chip);
        return chip;
    };
    _spikedChip = toggle(bbs::kYellow, "warning", s(bbt::kToggleSpiked), &BuyBoardFields::excludeSpiked, "arbitrage-spiked");
    _risingChip = toggle(bbs::kGreen, "trending_up", s(bbt::kToggleRisingRu, bbt::kToggleRisingEn),
                         &BuyBoardFields::onlyRising, "arbitrage-rising");
    _trackedChip = toggle(0xFFB7C6E6, "visibility_off", s(bbt::kToggleTrackedRu, bbt::kToggleTrackedEn),
                          &BuyBoardFields::excludeTracked, "arbitrage-tracked");
    _watchedChip = toggle(bbs::kYellow, "star", s(bbt::kToggleWatched), &BuyBoardFields::onlyWatched, "arbitrage-watched");
    column->addWidget(host);
}

void BuyBoardControls::buildVenues(QVBoxLayout* column) {
    // The venues: none chosen means all of them. The filter row shows their cards first, on one
    // line that scrolls sideways; the sheet reads the accounts once.
    if (_arrangement != Arrangement::row) column->addWidget(hint(s(bbt::kHeadVenues)));
    BuyVenueCardsOptions options;
    options.strip = _arrangement == Arrangement::row;
    options.column = _arrangement == Arrangement::column;
    options.watch = _arrangement != Arrangement::sheet;
    _venueCards = new BuyVenueCards(_state, options, this);
    // The sorts and toggles are already in the layout by now, so the filter row has to insert at 0
    // to get the cards first.
    if (_arrangement == Arrangement::row) column->insertWidget(0, _venueCards);
    else column->addWidget(_venueCards);
}

void BuyBoardControls::buildNumbers(QVBoxLayout* column) {
    if (_arrangement == Arrangement::row) {
        _foldSwitch = new KitButton(ButtonKind::text, QString(), this);
        _foldSwitch->setObjectName(u"arbitrage-fold"_s);
        _foldSwitch->setAccent(AppTheme::current().shown(bbs::kCyan));
        // Only flips the flag in the state. The block is shown or hidden by sync(), which the
        // change brings about.
        connect(_foldSwitch, &QPushButton::clicked, this,
                [this] { _state.change([](BuyBoardFields& f) { f.filtersOpen = !f.filtersOpen; }); });
        column->addWidget(_foldSwitch, 0, Qt::AlignLeft);
    }
    _numbersBlock = new QWidget(this);
    auto* block = flushColumn(_numbersBlock);
    if (_arrangement != Arrangement::row) block->addWidget(hint(s(bbt::kHeadQuality)));
    // The bar and the state use different set types, so the choice is copied element by element,
    // here on the way in and in the callback on the way out.
    RaritySet chosen;
    for (SkinRarity r : _state.fields().rarities) chosen.insert(r);
    block->addWidget(new RarityFilterBar(
        chosen,
        [this](RaritySet set) {
            QSet<SkinRarity> next;
            for (SkinRarity r : set) next.insert(r);
            _state.setRarities(next);
        },
        true, _numbersBlock));
    if (_arrangement != Arrangement::row) block->addWidget(hint(s(bbt::kHeadNumbers)));
    block->addWidget(hint(s(bbt::kMarketNoteRu, bbt::kMarketNoteEn)));
    auto* fieldsHost = new QWidget(_numbersBlock);
    auto* fields = new WrapLayout(space::s, space::s, fieldsHost);
    // One pointer to member ties the field to its text in the state for the first fill, for typing
    // and for the later comparison in sync(). The label is repeated as a tip because a placeholder
    // disappears once something is typed.
    const auto field = [&](const char* label, QString BuyBoardFields::*text, const char* name) {
        auto* edit = new QLineEdit(fieldsHost);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setPlaceholderText(s(label));
        edit->setToolTip(s(label));
        edit->setFixedSize(kBbfFieldW, kBbfFieldH);
        // Only a hint to on-screen keyboards and no check: a hardware keyboard can still enter
        // letters, so typeNumber may receive any text.
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        edit->setText(_state.fields().*text);
        connect(edit, &QLineEdit::textEdited, this, [this, text](const QString& t) { _state.typeNumber(text, t); });
        fields->addWidget(edit);
        _numberFields.append({text, edit});
    };
    field(bbt::kFieldMinPrice, &BuyBoardFields::minPriceText, "arbitrage-min-price");
    field(bbt::kFieldMaxPrice, &BuyBoardFields::maxPriceText, "arbitrage-max-price");
    field(bbt::kFieldMinSales, &BuyBoardFields::minSalesText, "arbitrage-min-sales");
    field(bbt::kFieldMinPerCopy, &BuyBoardFields::minPerCopyText, "arbitrage-min-per-copy");
    field(bbt::kFieldMinPercent, &BuyBoardFields::minPercentText, "arbitrage-min-percent");
    block->addWidget(fieldsHost);
    column->addWidget(_numbersBlock);
}

void BuyBoardControls::buildPills(QVBoxLayout* column) {
    // One line of pills that scrolls sideways, dragged by any pointer, with no scroll bar.
    auto* strip = new QScrollArea(this);
    strip->setObjectName(u"arbitrage-pill-strip"_s);
    asStripScroll(strip);
    strip->setFixedHeight(kBbfChipH);
    // Made without a parent; setWidget hands it to the scroll area, which then owns it.
    auto* host = new QWidget;
    host->setAutoFillBackground(false);
    auto* wrap = flushRow(host, space::xs);
    strip->setWidget(host);
    auto* drag = new BbfDragStrip(strip);
    // The viewport and the host are watched as well as the pills, so a drag may also start in the
    // gaps between them.
    drag->watch(strip->viewport());
    drag->watch(host);
    _orderPill = new BuyChip(bbs::kYellow, u"expand_more"_s, QString(), host);
    _orderPill->setObjectName(u"arbitrage-order"_s);
    // Uses clicked and not tappedTo, because this pill opens a sheet and has no chosen state to
    // flip.
    connect(_orderPill, &QAbstractButton::clicked, this, [this] { Q_EMIT sheetAsked(u"order"_s); });
    wrap->addWidget(_orderPill);
    _venuePill = new BuyChip(bbs::kCyan, u"expand_more"_s, QString(), host);
    _venuePill->setObjectName(u"arbitrage-venue"_s);
    connect(_venuePill, &QAbstractButton::clicked, this, [this] { Q_EMIT sheetAsked(u"venue"_s); });
    wrap->addWidget(_venuePill);
    for (const DealKind& k : dealKinds()) {
        auto* chip = new BuyChip(k.colour, k.icon, k.label, host);
        chip->setObjectName(u"arbitrage-kind-"_s + k.id);
        const QString key = k.id;
        connect(chip, &BuyChip::tappedTo, this, [this, key](bool on) { _state.tapKind(key, on); });
        wrap->addWidget(chip);
        _kindChips.append({key, chip});
    }
    _watchedChip = new BuyChip(bbs::kYellow, u"star"_s, s(bbt::kToggleWatched), host);
    _watchedChip->setObjectName(u"arbitrage-watched"_s);
    connect(_watchedChip, &BuyChip::tappedTo, this,
            [this](bool on) { _state.setToggle(&BuyBoardFields::onlyWatched, on); });
    wrap->addWidget(_watchedChip);
    // When the line is wider than its pills, the spare room gathers at the right end.
    wrap->addStretch(1);
    // Must run after the last pill has been added: a pill put in later would be neither fixed in
    // width nor draggable.
    for (QAbstractButton* pill : host->findChildren<QAbstractButton*>()) {
        // Whole pills: the line scrolls rather than cut them.
        pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        drag->watch(pill);
    }
    column->addWidget(strip);
}

namespace {

// What the room line shows, as one text: a reload with the same rooms keeps the line it made.
QString bbfRoomKey(const QList<InventoryRoom>& rooms) {
    // Control characters close the label and each entry, so neighbouring values do not run
    // together. A nearly full room with 950 used, 50 free and a cap of 1000 gives its label, then
    // "950/50/1000n-", then its source. A value newly shown in the line must be added here, or its
    // change would go unseen.
    QString key;
    for (const InventoryRoom& r : rooms)
        key += r.label() + u'\x1f' + QString::number(r.count()) + u'/' + QString::number(r.free()) + u'/' +
               QString::number(r.cap()) + (r.nearlyFull() ? u'n' : u'-') + (r.full() ? u'f' : u'-') + r.source() + u'\x1e';
    return key;
}

}  // namespace

void BuyBoardControls::syncRoom() {
    const BuyBoardFields& f = _state.fields();
    // Remembers which result was handled. The pointer is only compared, not followed, so it may
    // outlive the object.
    _roomFor = f.result.get();
    const QList<InventoryRoom> rooms = f.result ? f.result->inventoryRoom : QList<InventoryRoom>{};
    // The folded header tells of the room only while an inventory is nearly full.
    const bool shown = f.result && !rooms.isEmpty() &&
                       (_arrangement != Arrangement::folded ||
                        std::any_of(rooms.begin(), rooms.end(), [](const InventoryRoom& r) { return r.nearlyFull(); }));
    // A hidden line has the empty key, so going from shown to hidden counts as a change and
    // removes the old line.
    const QString key = shown ? bbfRoomKey(rooms) : QString();
    if (key != _roomKey) {
        _roomKey = key;
        for (QWidget* old : _roomHost->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // deleteLater waits for the event loop, so the old line is hidden first; otherwise it
            // would stand beside the new one until then.
            old->hide();
            old->deleteLater();
        }
        if (shown) {
            auto* line = new InventoryRoomLine(rooms, _roomHost);
            line->setObjectName(u"arbitrage-room-line"_s);
            _roomHost->layout()->addWidget(line);
        }
    }
    _roomHost->setVisible(shown);
}

// Runs on every change of the state, so it compares before it writes where a rewrite would cost
// something or disturb typing. It only reads the fields and must not change the state, since that
// would call it again.
void BuyBoardControls::sync() {
    const BuyBoardFields& f = _state.fields();
    // Read once, so the status, its tip and the sheet's freshness are all told for the same
    // moment.
    const QDateTime now = QDateTime::currentDateTime();
    // setText would move the cursor to the end, so the box is left alone while it has focus and
    // also when the text is already the same.
    if (_search && !_search->hasFocus() && _search->text() != f.searchText) _search->setText(f.searchText);
    if (_venueCards) _venueCards->sync();
    if (_status) {
        _status->setText(buyStatusText(f, now));
        _status->setToolTip(plainToolTip(buyStatusTip(f, now)));
        _status->setVisible(!_status->text().isEmpty());
    }
    if (_askRow) {
        _askRow->setVisible(f.hasAsk());
        QStringList ask;
        // The label and the order are both optional parts, joined by a dot when both are there. An
        // order other than the three named adds nothing.
        if (f.askLabel) ask << *f.askLabel;
        if (f.askOrder == u"cheap"_s) ask << s(bbt::kAskCheap);
        if (f.askOrder == u"dear"_s) ask << s(bbt::kAskDear);
        if (f.askOrder == u"popular"_s) ask << s(bbt::kAskPopular);
        _askChip->setText(u"✨ "_s + s(bbt::kAskPrefix) + ask.join(u" · "_s));
    }
    if (_sortHeading) {
        const QString few = _arrangement == Arrangement::sheet ? s(bbt::kHeadOrder) : s(bbt::kShowFirstRu, bbt::kShowFirstEn);
        // No sort or one sort gives the ordinary heading, worded differently on the sheet; from
        // two on it tells that several are combined.
        _sortHeading->setText(f.sorts.size() < 2 ? few : s(bbt::kSeveralRu, bbt::kSeveralEn));
    }
    if (_sheetFacts) {
        // The sheet tells how fresh the list is and how much of it matches.
        QStringList facts;
        if (f.result) {
            facts << f.result->freshnessText(now);
            if (const auto matched = buyMatchedText(*f.result, f.minSales)) facts << *matched;
        }
        // Without a result the list is empty and the label hides, so it leaves no blank line.
        _sheetFacts->setText(facts.join(u'\n'));
        _sheetFacts->setVisible(!facts.isEmpty());
    }
    // Only another result object, or its loss, makes the rooms be looked at again; typing and taps
    // leave the result alone and skip it.
    if (_roomHost && f.result.get() != _roomFor) syncRoom();
    if (_kindsHeading) _kindsHeading->setText(s(f.best() ? bbt::kKindsUnderBest : bbt::kKindsOther));
    for (const auto& [key, chip] : _sortChips) chip->setChosen(f.sorts.contains(key));
    for (const auto& [key, chip] : _kindChips) {
        // The kinds can stay in the state while another order is in force, but they are lit only
        // under the best order.
        chip->setChosen(f.best() && f.kinds.contains(key));
        // This one kind is offered on a condition; its chip is still made with the others and
        // merely hidden, so it can come back without rebuilding.
        chip->setVisible(key != u"pump"_s || f.pumpOffered());
    }
    // One test covers three chips, because buildToggleChips makes them together. The watched chip
    // is tested apart below, since the folded header has it without these.
    if (_spikedChip) {
        QString label = s(bbt::kToggleSpiked);
        // The count is added only while the filter is on and has hidden something: with 7 hidden
        // the label ends in "7", with 0 it stays plain.
        if (f.excludeSpiked && f.result && f.result->hiddenSpiked >= 1)
            label += s(bbt::kHiddenCount) + QString::number(f.result->hiddenSpiked);
        _spikedChip->setLabel(label);
        _spikedChip->setChosen(f.excludeSpiked);
        _risingChip->setChosen(f.onlyRising);
        _trackedChip->setChosen(f.excludeTracked);
    }
    if (_watchedChip) _watchedChip->setChosen(f.onlyWatched);
    if (_foldSwitch) {
        // The closed switch also tells when filters inside the fold are set, as their fields
        // cannot be seen then.
        _foldSwitch->setPlainText(f.filtersOpen ? s(bbt::kFoldOpen)
                                                : s(bbt::kFoldClosed) + (f.narrowed() ? s(bbt::kFoldSet) : QString()));
        _foldSwitch->setIconName(f.filtersOpen ? u"expand_less"_s : u"tune"_s);
    }
    // Only the filter row can fold; elsewhere the numbers show whatever the flag says.
    if (_numbersBlock) _numbersBlock->setVisible(_arrangement != Arrangement::row || f.filtersOpen);
    // A preset or the clearing writes the fields; what is being typed stays as typed.
    for (const auto& [text, edit] : _numberFields)
        if (!edit->hasFocus() && edit->text() != f.*text) edit->setText(f.*text);
    const int active = f.activeFilters();
    if (_clear) _clear->setVisible(active > 0 && _arrangement != Arrangement::row);
    if (_filterButton) {
        _filterButton->setToolTip(active > 0 ? s(bbt::kAllFiltersSet) + QString::number(active) : s(bbt::kAllFilters));
        // With no active filter the text is empty and the button shows just its icon.
        _filterButton->setPlainText(active > 0 ? QString::number(active) : QString());
    }
    if (_orderPill) {
        QStringList chosen;
        // Walks the fixed list and not the chosen set, so the names come in the same order however
        // they were tapped.
        for (const BbfSort& o : bbfSorts())
            if (f.sorts.contains(QString::fromLatin1(o.key)) && QLatin1String(o.key) != "best"_L1) chosen << o.label;
        _orderPill->setLabel(f.best() ? s(bbt::kOrderPillBest) : chosen.join(u" + "_s));
    }
    if (_venuePill) {
        QString label;
        if (f.venues.isEmpty()) {
            label = s(bbt::kAllVenues);
            // The order of these tests matters: front() may be called only on a list that is not
            // empty, and its currency is read only when present. The total itself comes as minor
            // units, so the first recommendation supplies the currency.
            if (f.result && f.result->venueGrandTotal && !f.result->recommendations.isEmpty() &&
                f.result->recommendations.front().currency)
                label += u" · "_s + moneyText(f.result->venueGrandTotal->profitMinor,
                                              *f.result->recommendations.front().currency, {.showSign = true});
        } else {
            QStringList names;
            // Goes through the fixed order, so the names do not change places between two calls of
            // sync().
            for (const QString& v : bbfPillVenueOrder())
                if (f.venues.contains(v)) names << buyVenueName(v);
            label = names.join(u", "_s);
        }
        _venuePill->setLabel(label);
    }
    if (_score) {
        const std::optional<QString> text = buyScoreText(f.forecast);
        _score->setVisible(text.has_value());
        if (text) {
            _score->setText(*text);
            // A share of 85 or more is green; 84, or no share at all, is yellow.
            const std::optional<qint64> share = buyScoreShare(f.forecast);
            // The line follows the look in its style's colour: the score's tone replaces that.
            inkFollowingLook(_score, AppTheme::current().shown(share && *share >= 85 ? bbs::kGreen : bbs::kYellow));
        }
    }
}

}  // namespace quandrel
