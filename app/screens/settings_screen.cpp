/*
 * Builds the settings page and the segmented control it uses for theme and language. A choice
 * travels from a control's callback to auth(), and the shown values come back from the holders:
 * when one reports a change, redraw() reads them all again. SegmentedChoice::setChosen() only
 * repaints and never runs the callback, so redraw() can set a choice without sending it out once
 * more. The server address works differently: it is read once and sent only on request.
 */
#include "screens/settings_screen.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/entry_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "platform/notices.h"
#include "platform/state_scope.h"
#include "screens/entry_column.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "widgets/switch_row.h"
#include "theme/metrics.h"
#include "widgets/app_bar.h"
#include "widgets/gates/message_kinds.h"
#include "widgets/kit_buttons.h"
#include "widgets/text_field.h"

namespace quandrel {
namespace T = entry_texts;
namespace {
constexpr int kSegmentHeight = 44;
constexpr qreal kLabelPx = textSize::regular;
constexpr qreal kLabelMinPx = textSize::micro;
// Both limits are compared with the window's width, not the control's. At 400 the chosen segment
// gets its check mark and the others show text alone; from 480 on, the others show their icons
// too.
constexpr int kIconsFromWidth = 480;
constexpr int kCheckFromWidth = 360;

// The position in this list is the segment's index, so it must keep the order of the segments
// given to _theme. The callback indexes it directly, and redraw() searches it to go the other way.
constexpr ThemeMode kThemeOrder[] = {ThemeMode::dark, ThemeMode::light, ThemeMode::system};
// Indexed by the language segments in the same way; redraw() relies on "en" being at 1.
const char* const kLanguages[] = {"ru", "en"};


int windowWidth(const QWidget* w) { return w->window() ? w->window()->width() : w->width(); }

QWidget* heading(Text text) {
    auto* label = new ToneLabel(ToneLabel::Tone::muted, text);
    label->setPointSize(textSize::body, QFont::DemiBold);
    return label;
}
}  // namespace

// ---------------------------------------------------------------- segmented choice

SegmentedChoice::SegmentedChoice(std::vector<Segment> segments, std::function<void(int)> onChoose, QWidget* parent)
    : QWidget(parent), _segments(std::move(segments)), _onChoose(std::move(onChoose)) {
    // Strong focus lets the control be reached by Tab as well as by a click, which the arrow keys
    // need.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Changes the display only. Callers that act for the user run _onChoose themselves, while redraw()
// leaves it out.
void SegmentedChoice::setChosen(int index) {
    if (index == _chosen) return;
    _chosen = index;
    update();
}

// Three segments ask for 360 pixels and can shrink to 168; the height is the same in both hints.
QSize SegmentedChoice::sizeHint() const { return {int(_segments.size()) * 120, kSegmentHeight}; }
QSize SegmentedChoice::minimumSizeHint() const { return {int(_segments.size()) * 56, kSegmentHeight}; }

bool SegmentedChoice::showsIcons() const { return windowWidth(this) >= kIconsFromWidth; }
bool SegmentedChoice::showsCheck() const { return windowWidth(this) >= kCheckFromWidth; }

QRect SegmentedChoice::segmentRect(int index) const {
    // At least 1, so a control without segments doesn't divide by zero.
    const int n = std::max<int>(1, int(_segments.size()));
    // Both edges come from the same formula, so neighbours meet exactly and the rounding is spread
    // out. A width of 100 in three parts gives edges 0, 33, 66 and 100, hence widths of 33, 33 and
    // 34.
    const int x0 = index * width() / n;
    const int x1 = (index + 1) * width() / n;
    return {x0, 0, x1 - x0, height()};
}

void SegmentedChoice::paintEvent(QPaintEvent*) {
    const AppTheme& t = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moving in by half a pixel centres the one-pixel outline on whole pixels, so it is drawn
    // sharp and isn't cut off at the widget's edge.
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = outline.height() / 2;
    QPainterPath shape;
    shape.addRoundedRect(outline, radius, radius);
    // The clip keeps the fill of the first and last segments inside the rounded ends.
    p.setClipPath(shape);
    const QColor accent = t.shown(t.primary);
    const bool icons = showsIcons();
    const bool check = showsCheck();
    for (int i = 0; i < int(_segments.size()); ++i) {
        const QRectF r = segmentRect(i);
        const bool on = i == _chosen;
        if (on) p.fillRect(r, withOpacity(accent, t.isDark ? 0.22 : 0.16));
        if (i > 0) {
            p.setPen(QPen(t.role(t.outline), 1));
            p.drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));
        }
        const QColor ink = on ? t.role(t.onSurface) : t.role(t.onSurfaceVariant);
        QString glyph;
        // The check mark takes the place of the chosen segment's own icon, so the two never
        // compete for room. The language segments have an empty icon and show a glyph only when
        // chosen.
        if (on && check) glyph = QStringLiteral("check");
        else if (icons) glyph = _segments[std::size_t(i)].icon;
        const qreal iconSize = glyph.isEmpty() ? 0 : 18;
        const qreal gap = glyph.isEmpty() ? 0 : 6;
        const QString label = tx(_segments[std::size_t(i)].label);
        // The label stays on one line and shrinks until it fits its segment.
        const qreal room = r.width() - 16 - iconSize - gap;
        qreal px = kLabelPx;
        QFont f = AppTheme::textFont(px, on ? QFont::DemiBold : QFont::Medium);
        // Measured in the weight it will be drawn in, as the bolder chosen label is wider. Each
        // round takes half a pixel off the font; a label still too long at the smallest size is
        // cut with an ellipsis when drawn.
        while (px > kLabelMinPx && QFontMetricsF(f).horizontalAdvance(label) > room) {
            px -= 0.5;
            f = AppTheme::textFont(px, on ? QFont::DemiBold : QFont::Medium);
        }
        const qreal textW = std::min(room, QFontMetricsF(f).horizontalAdvance(label));
        const qreal total = iconSize + gap + textW;
        // Centres glyph, gap and label as one group. With a label of 40 in a segment of 120, the
        // group is 64 wide and starts 28 from the left edge.
        qreal x = r.center().x() - total / 2;
        if (!glyph.isEmpty()) {
            paintIcon(p, QRectF(x, r.center().y() - iconSize / 2, iconSize, iconSize), glyph, on ? accent : ink);
            x += iconSize + gap;
        }
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRectF(x, r.top(), textW + 1, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(f).elidedText(label, Qt::ElideRight, textW + 1));
    }
    // The outline is drawn without the clip, which would otherwise shave the outer half of its
    // stroke.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(t.role(t.outline), 1));
    p.drawRoundedRect(outline, radius, radius);
    if (hasFocus()) {
        QPainterPath ring;
        const QRectF inner = outline.adjusted(0.5, 0.5, -0.5, -0.5);
        ring.addRoundedRect(inner, inner.height() / 2, inner.height() / 2);
        paintFocusRing(p, ring);
    }
}

void SegmentedChoice::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    for (int i = 0; i < int(_segments.size()); ++i) {
        if (!segmentRect(i).contains(e->position().toPoint())) continue;
        // A click on the chosen segment does nothing, so the callback runs only for a real change.
        // A release outside every segment is ignored as well.
        if (i != _chosen) {
            setChosen(i);
            if (_onChoose) _onChoose(i);
        }
        return;
    }
}

// The arrows move by one and stop at the ends without wrapping: Right on the last segment changes
// nothing and runs no callback. Other keys go to the base class, so the parent can still handle
// them.
void SegmentedChoice::keyPressEvent(QKeyEvent* e) {
    int next = _chosen;
    if (e->key() == Qt::Key_Left) next = std::max(0, _chosen - 1);
    else if (e->key() == Qt::Key_Right) next = std::min(int(_segments.size()) - 1, _chosen + 1);
    else return QWidget::keyPressEvent(e);
    if (next == _chosen) return;
    setChosen(next);
    if (_onChoose) _onChoose(next);
}

void SegmentedChoice::changeEvent(QEvent* e) {
    // Labels are translated and colours looked up while painting, so a repaint is enough to pick
    // up a new language or palette.
    if (e->type() == QEvent::LanguageChange || e->type() == QEvent::PaletteChange) update();
    QWidget::changeEvent(e);
}

// ---------------------------------------------------------------- switch row

namespace {
// Handed to the switch row as a function and not as a finished look, because each call reads the
// theme that is current then.
SwitchRowLook settingsRowLook() {
    const auto& t = AppTheme::current();
    return {space::m, AppTheme::textFont(textSize::large, QFont::Medium), AppTheme::textFont(textSize::note), t.shown(t.primary), true};
}
}  // namespace

// ---------------------------------------------------------------- the screen

SettingsScreen::SettingsScreen(const AppContext& context, bool signedIn, bool showServer, QWidget* parent)
    : QWidget(parent), _ctx(context), _signedIn(signedIn), _showServer(showServer) {
    setObjectName(QStringLiteral("SettingsScreen"));
    const EntryFrame frame = buildEntryFrame(this, new AppBar(T::kSettingsTitle), 760, false);
    QVBoxLayout* col = frame.column;
    col->setSpacing(space::sm);

    // The server block is always built, so redraw() can show or hide it when the signed-in user
    // changes.
    _serverBlock = new QWidget;
    auto* server = new QVBoxLayout(_serverBlock);
    server->setContentsMargins(0, 0, 0, space::lx);
    server->setSpacing(space::sm);
    server->addWidget(heading(T::kServerHeading));
    _url = new TextField(T::kServerField);
    _url->setObjectName(QStringLiteral("settings-server-url"));
    _url->setText(_ctx.get<ServerUrlHolder>().get());  // once; not refreshed afterwards
    // Submitting the field and clicking the button both lead to saveUrl().
    connect(_url, &TextField::submitted, this, [this] { launch(saveUrl()); });
    server->addWidget(_url);
    auto* save = new KitButton(ButtonKind::filled, T::kSave);
    save->setObjectName(QStringLiteral("settings-server-save"));
    connect(save, &KitButton::clicked, this, [this] { launch(saveUrl()); });
    server->addWidget(save, 0, Qt::AlignLeft);
    col->addWidget(_serverBlock);

    col->addWidget(heading(T::kThemeHeading));
    _theme = new SegmentedChoice({{T::kThemeDark, QStringLiteral("dark_mode")},
                                  {T::kThemeLight, QStringLiteral("light_mode")},
                                  {T::kThemeSystem, QStringLiteral("brightness_auto")}},
                                 [](int i) { launch(auth().setThemeMode(kThemeOrder[i])); });
    _theme->setObjectName(QStringLiteral("settings-theme"));
    col->addWidget(_theme);
    col->addSpacing(space::lx);

    col->addWidget(heading(T::kLanguageHeading));
    _language = new SegmentedChoice({{Text{"Русский", "Русский"}, QString()}, {Text{"English", "English"}, QString()}},
                                    [](int i) { launch(auth().setLocale(QString::fromLatin1(kLanguages[i]))); });
    _language->setObjectName(QStringLiteral("settings-language"));
    col->addWidget(_language);
    col->addSpacing(space::lx);

    col->addWidget(heading(T::kFeedbackHeading));
    _haptics = new SwitchRow(T::kHapticsTitle, T::kHapticsSub, settingsRowLook,
                             [](bool on) { launch(auth().setHapticsEnabled(on)); });
    _haptics->setObjectName(QStringLiteral("settings-haptics"));
    col->addWidget(_haptics);

    // Which messages the service sends: the signed-in settings only.
    if (_signedIn) {
        col->addSpacing(space::lx);
        auto* kinds = new MessageKindsSection(_ctx);
        col->addWidget(kinds);
    }

    // auth() is among the sources because the server block depends on the user's operator flag;
    // the other three hold the values shown by the controls.
    for (Holder* h : std::initializer_list<Holder*>{&auth(), &_ctx.get<ThemeModeHolder>(), &_ctx.get<LocaleHolder>(),
                                                    &_ctx.get<HapticsHolder>()})
        connect(h, &Holder::changed, this, &SettingsScreen::redraw);
    // The connections report only later changes, so the first values are read here.
    redraw();
}

void SettingsScreen::redraw() {
    const auto& user = auth().state().user;
    // With no user signed in this is false, and _showServer alone decides.
    const bool operatorUser = user && user->isOperator;
    _serverBlock->setVisible(_showServer || operatorUser);
    const ThemeMode mode = _ctx.get<ThemeModeHolder>().get();
    for (int i = 0; i < 3; ++i) {
        if (kThemeOrder[i] == mode) _theme->setChosen(i);
    }
    // Any language other than English is shown as the first segment.
    _language->setChosen(AppLocalizations::tag(_ctx.get<LocaleHolder>().get()) == QLatin1String("en") ? 1 : 0);
    _haptics->setOn(_ctx.get<HapticsHolder>().get());
}

QCoro::Task<> SettingsScreen::saveUrl() {
    const std::optional<QString> refused =
        co_await tiedTo(this, _ctx.get<AuthController>().setServerUrl(_url->text().trimmed()));
    // A refused address stays in the field with the reason under it.
    _url->setError(refused);
    if (!refused) Notices::show(tx(T::kServerSaved));
}

}  // namespace quandrel
