/*
 * Turns the server's team data into what the team pages show. Plain functions map kinds, states
 * and times to colours, icons and short texts, and the widgets and page helpers below draw with
 * them, taking most colours through teamInk so that one tone suits both looks. The coroutines
 * fetch pictures, ask for text and send replies; where one waits on behalf of a widget, the wait
 * is tied to that widget and OwnerGone is passed on. The discussion helpers at the end work as a
 * pair: addTeamDiscussion keeps one reply box over many rebuilds, and teamPartDropper lifts it out
 * before its part is dropped.
 */
#include "screens/team/team_views.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "l10n/team_screen_texts.h"
#include "l10n/team_view_texts.h"
#include "platform/launcher.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "screens/funds/funds_dialog.h"
#include "shell/cards/chat_scale.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kept_column.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/media_scope.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "platform/notices.h"
#include "platform/system_browser.h"
#include "services/api_exception.h"
#include "utils/ru_plural.h"
#include "services/demo_server.h"
#include "widgets/skin_services.h"
#include "widgets/web_image.h"
#include "platform/app_context.h"

#include <QTimer>
#include <map>

namespace quandrel {

namespace tvt = teamViewTexts;
namespace tst = teamScreenTexts;

namespace {

QString teamDate(const QDateTime& time) { return time.toString(QStringLiteral("dd.MM.yyyy")); }

}  // namespace

// Each unit is cut down to whole numbers: 5400 s is 90 minutes, too many for the minutes branch,
// and so reads as 1 hour. A time ahead of now gives negative minutes and reads as just now. A
// missing or invalid time gives an empty string.
QString teamAge(const std::optional<QDateTime>& time, const QDateTime& now) {
    if (!time || !time->isValid()) return {};
    const qint64 seconds = time->secsTo(now);
    const qint64 minutes = seconds / 60;
    if (minutes < 1) return tvt::tv(tvt::kJustNow);
    if (minutes < 60) return QString::number(minutes) + tvt::tv(tvt::kMinutesAgo);
    const qint64 hours = seconds / 3600;
    if (hours < 24) return QString::number(hours) + tvt::tv(tvt::kHoursAgo);
    const qint64 days = seconds / 86400;
    // Exactly 30 days is still counted in days; from 31 on the local date is shown. These are
    // spans of 24 hours, not calendar days as in feedDay.
    if (days > 30) return teamDate(time->toLocalTime());
    return QString::number(days) + QLatin1Char(' ') +
           ruPlural(days, tvt::tv(tvt::kDay), tvt::tv(tvt::kDays2), tvt::tv(tvt::kDays5)) + tvt::tv(tvt::kAgo);
}

QString teamClock(const std::optional<QDateTime>& time) {
    if (!time || !time->isValid()) return {};
    return time->toLocalTime().toString(QStringLiteral("HH:mm"));
}

QString feedDay(const QWidget*, const std::optional<QDateTime>& time, const QDateTime& now) {
    if (!time || !time->isValid()) return QString::fromUtf8(tvt::kNoDay);
    // Compares calendar dates in local time, not hours passed: 23:50 and 00:10 are 20 minutes
    // apart yet one day apart here, so the earlier reads as yesterday. A date after today gives a
    // negative count and falls through to the written date.
    const qint64 days = time->toLocalTime().date().daysTo(now.toLocalTime().date());
    if (days == 0) return tx(tvt::kToday);
    if (days == 1) return tx(tvt::kYesterday);
    return teamDate(time->toLocalTime());
}

// The kind is matched exactly, case included; one that matches nothing gets the same muted tone as
// a missing one.
QRgb kindColor(const std::optional<QString>& kind) {
    if (!kind) return teamtone::muted;
    if (*kind == QStringLiteral("баг")) return teamtone::red;
    if (*kind == QStringLiteral("идея")) return teamtone::yellow;
    if (*kind == QStringLiteral("оптимизация")) return teamtone::green;
    if (*kind == QStringLiteral("интерфейс")) return teamtone::violet;
    if (*kind == QStringLiteral("zirudorа")) return teamtone::cyan;
    return teamtone::muted;
}

// Kinds with no tone of their own, such as comment and proposal_opened, take the secondary tone,
// as does a kind not known here.
QRgb eventColor(const QString& kind) {
    if (kind == QLatin1String("accepted") || kind == QLatin1String("deployed")) return teamtone::green;
    if (kind == QLatin1String("rejected")) return teamtone::red;
    if (kind == QLatin1String("review")) return teamtone::violet;
    if (kind == QLatin1String("task_opened") || kind == QLatin1String("task_moved")) return teamtone::yellow;
    if (kind == QLatin1String("check")) return teamtone::cyan;
    return teamtone::secondary;
}

QString teamErrorText(const ApiException& error, const std::optional<AppUser>& user) {
    const auto* coded = dynamic_cast<const ApiCodedException*>(&error);
    // Only this one code is reworded into advice to sign in; other errors, coded or not, keep
    // their own message. The cast gives null for an uncoded one, so it has to be tested before
    // errorCode is read.
    if (!coded || coded->errorCode() != QLatin1String("no_team_account")) return error.message();
    // A name of nothing but spaces counts as missing and gives way to the default. Trimming serves
    // the test alone: the name is shown as it came.
    const QString team = user && !user->teamName.trimmed().isEmpty() ? user->teamName : tvt::tv(tvt::kDefaultTeam);
    const QString url = user && user->teamUrl ? *user->teamUrl : QString();
    if (!url.isEmpty()) return tvt::tv(tvt::kSignInFirst) + team + tvt::tv(tvt::kOnceAt) + url;
    return tvt::tv(tvt::kSignInFirst) + team + tvt::tv(tvt::kOnceInGit);
}

// A missing or empty address is passed over in silence, while one that cannot be opened is named
// in a notice.
void openTeamUrl(const QWidget*, const std::optional<QString>& url) {
    if (!url || url->isEmpty()) return;
    // Only what the server names as a web page goes to the browser: never a file or a command.
    const QUrl address(*url, QUrl::StrictMode);
    // The order matters: the browser is reached only after both checks have passed. When it
    // reports failure, control falls through to the notice below.
    if (address.isValid() && isWebPage(address) && SystemBrowser::open(address)) return;
    Notices::show(tvt::tv(tvt::kCannotOpen) + *url);
}

QString eventIcon(const QString& kind) {
    // Built once, on the first call, and then shared. Two kinds may share an icon: proposal_opened
    // and accepted both use call_merge, and eventColor tells them apart by secondary and green.
    static const std::map<QString, QString> marks = {
        {QStringLiteral("proposal_opened"), QStringLiteral("call_merge")},
        {QStringLiteral("proposal_updated"), QStringLiteral("adjust")},
        {QStringLiteral("review"), QStringLiteral("fact_check")},
        {QStringLiteral("comment"), QStringLiteral("forum")},
        {QStringLiteral("task_opened"), QStringLiteral("add_box")},
        {QStringLiteral("task_moved"), QStringLiteral("swap_horiz")},
        {QStringLiteral("accepted"), QStringLiteral("call_merge")},
        {QStringLiteral("rejected"), QStringLiteral("do_not_disturb_on")},
        {QStringLiteral("deployed"), QStringLiteral("rocket_launch")},
        {QStringLiteral("check"), QStringLiteral("checklist")},
    };
    // The map is const, so a kind is looked up with find, and an unknown one gets the plain
    // circle.
    const auto it = marks.find(kind);
    return it == marks.end() ? QStringLiteral("radio_button_unchecked") : it->second;
}

// Review states are accepted in two spellings, lower case and capitals. A review with no state or
// another one is violet, and a status with an unknown state is muted. The branches mirror those of
// timelineIcon, so a new review spelling has to go into both or icon and colour will disagree.
QRgb timelineColor(const TimelineItem& item) {
    const QString state = item.state.value_or(QString());
    if (item.kind == QLatin1String("review")) {
        if (state == QLatin1String("approved") || state == QLatin1String("APPROVED")) return teamtone::green;
        if (state == QLatin1String("changes_requested") || state == QLatin1String("REQUEST_CHANGES") ||
            state == QLatin1String("CHANGES_REQUESTED"))
            return teamtone::yellow;
        return teamtone::violet;
    }
    if (item.kind == QLatin1String("commit")) return teamtone::cyan;
    if (item.kind == QLatin1String("status")) {
        if (state == QLatin1String("success")) return teamtone::green;
        if (state == QLatin1String("failure") || state == QLatin1String("error")) return teamtone::red;
        if (state == QLatin1String("pending")) return teamtone::yellow;
        return teamtone::muted;
    }
    return teamtone::secondary;
}

QString timelineIcon(const TimelineItem& item) {
    const QString state = item.state.value_or(QString());
    if (item.kind == QLatin1String("review")) {
        if (state == QLatin1String("approved") || state == QLatin1String("APPROVED")) return QStringLiteral("verified");
        if (state == QLatin1String("changes_requested") || state == QLatin1String("REQUEST_CHANGES") ||
            state == QLatin1String("CHANGES_REQUESTED"))
            return QStringLiteral("edit");
        return QStringLiteral("fact_check");
    }
    if (item.kind == QLatin1String("commit")) return QStringLiteral("adjust");
    // A status has one icon whatever its state; the colour from timelineColor is what tells
    // success from failure.
    if (item.kind == QLatin1String("status")) return QStringLiteral("circle");
    return QStringLiteral("forum");
}

// A handheld counts as a phone at any width. Otherwise the width decides: 599 is a phone, 600 is
// not, and a width of 0 is taken as not known and so not a phone. Without a widget the answer is
// false.
bool teamPhone(const QWidget* context) {
    if (!context) return false;
    if (ChatScale::of(context).isHandheld()) return true;
    const int width = mediaWidth(context);
    return width > 0 && width < 600;
}

QString teamInitial(const QString& shownName) {
    const QString name = shownName.trimmed();
    if (name.isEmpty()) return QStringLiteral("?");
    // Cuts by grapheme, not by QChar, so an emoji of two UTF-16 units or a letter with a combining
    // mark stays whole. Should no boundary be found, the call gives -1 and one unit is taken
    // instead.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = graphemes.toNextBoundary();
    return name.left(end > 0 ? end : 1).toUpper();
}

// The look is read at the time of the call, and a colour already handed out does not change with
// it. Widgets that call this inside paintEvent therefore follow a new look at their next repaint.
QColor teamInk(QRgb argb) {
    const auto& t = AppTheme::current();
    // The two text tones are the dark look's; on the light look they are its own text roles.
    if (!t.isDark && argb == teamtone::primary) return t.role(t.onSurface);
    if (!t.isDark && argb == teamtone::secondary) return t.role(t.onSurfaceVariant);
    return t.shown(argb);
}

// Gives nullopt when the dialog ends without an answer, and the trimmed text otherwise. With
// required false that text may be empty, so callers must tell an empty answer from none.
QCoro::Task<std::optional<QString>> askTeamText(QWidget* context, Text confirm, Text hint, QString title, bool danger,
                                                std::optional<QString> note, bool required) {
    const auto& t = AppTheme::current();
    auto* card = new FundsDialogCard(title, QStringLiteral("team-dialog"), confirm);
    // Leaves 32 px of the window free up to a limit of 460: a window 400 wide gives 368, one 1000
    // wide gives 460. With no window to measure, 460 is used.
    card->setMinimumWidth(std::min(460, context && context->window() ? context->window()->width() - 32 : 460));
    if (note) card->body()->addWidget(plainLabel(*note, t.bodyMedium, teamInk(teamtone::muted)));
    auto* field = new QPlainTextEdit;
    field->setObjectName(QStringLiteral("team-dialog-text"));
    field->setPlaceholderText(tx(hint));
    const int line = field->fontMetrics().lineSpacing();
    // Room for three to eight lines: at a line spacing of 20 the field is between 72 and 172 high.
    field->setMinimumHeight(line * 3 + 12);
    field->setMaximumHeight(line * 8 + 12);
    card->body()->addWidget(field);
    card->actionButton()->setObjectName(QStringLiteral("team-dialog-ok"));
    if (danger) card->actionButton()->setAccent(teamInk(teamtone::red));
    auto* sheet = new ModalSheet(card);
    // The invalid QVariant is the mark of a cancelled dialog, which the check after the wait turns
    // into nullopt.
    QObject::connect(card->cancelButton(), &QPushButton::clicked, sheet, [sheet] { sheet->finish(QVariant()); });
    QObject::connect(card->actionButton(), &QPushButton::clicked, sheet, [sheet, card, field, required] {
        const QString text = field->toPlainText().trimmed();
        // Too short a text sets the error and leaves the sheet open with what was typed. The
        // length is taken after trimming, so a single letter among spaces is refused and two
        // letters pass.
        if (required && text.size() < 2) {
            card->setError(tx(tst::kFewWords));
            return;
        }
        // A QVariant holding an empty string is still valid, which keeps an empty answer apart
        // from a cancel.
        sheet->finish(QVariant(text));
    });
    // Waits one turn of the event loop, so focus is asked for after the sheet has been handed to
    // present below. With the field as context, the call is dropped if the field is gone by then.
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
    auto asking = ModalSheet::present(sheet, context);
    const QVariant answer = co_await std::move(asking);
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.toString();
}

TeamHeading::TeamHeading(const QString& title, std::optional<QString> note, QWidget* parent) : QWidget(parent) {
    auto* row = rowLayout(this, QMargins(0, 14, 0, 8));
    // The title takes all the spare width, which pushes the note to the right edge.
    row->addWidget(new KitSectionHeader(title), 1);
    if (note) {
        QLabel* n = plainLabel(*note, AppTheme::current().bodySmall, teamInk(teamtone::muted));
        n->setObjectName(QStringLiteral("team-heading-note"));
        row->addWidget(n, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
}

TeamErrorLine::TeamErrorLine(const QString& text, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("team-error"));
    auto* row = rowLayout(this, QMargins(space::m, space::sm, space::m, space::sm), space::s);
    // Aligned to the top so that the icon stays beside the first line when the text runs over
    // several.
    row->addWidget(new IconView(QStringLiteral("error_outline"), 18, teamInk(teamtone::red)), 0, Qt::AlignTop);
    _label = plainLabel(text, AppTheme::textFont(textSize::body), teamInk(teamtone::primary));
    _label->setObjectName(QStringLiteral("team-error-text"));
    row->addWidget(_label, 1);
}

void TeamErrorLine::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    QColor tint = QColor::fromRgba(teamtone::red);
    tint.setAlphaF(0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRoundedRect(QRectF(rect()), radius::control, radius::control);
}

TeamImageLoad teamImageLoader(const AppContext&) {
    // The lambda is a coroutine and captures nothing on purpose to be kept: captures live in the
    // closure, not in the coroutine's frame, and could be gone after a wait. Its parameters are
    // taken by value and live in the frame.
    return [](QUrl address, int width) -> QCoro::Task<QImage> {
        // The demo shows its own pictures and never reaches the web for one.
        if (const auto demo = DemoServer::installed()) {
            std::optional<QByteArray> bytes = demo->picture(address);
            if (!bytes) throw std::runtime_error("no such picture in the demo");
            auto decoding = decodeWebImageAside(std::move(*bytes), width);
            QImage image = co_await std::move(decoding);
            // An undecodable picture becomes an exception, so a caller has one way to learn of
            // failure; TeamAvatar answers it by keeping the initial.
            if (image.isNull()) throw std::runtime_error("picture does not decode");
            co_return image;
        }
        auto loading = fetchWebImage(std::move(address), width, WebImageRules{kTeamPictureBytes, true});
        co_return co_await std::move(loading);
    };
}

TeamAvatar::TeamAvatar(const QString& shownName, std::optional<QString> avatarUrl, TeamImageLoad load, QWidget* parent)
    : QWidget(parent), _initial(teamInitial(shownName)) {
    setFixedSize(36, 36);
    setAccessibleName(shownName);
    // The initial stands until the picture has come; a picture that does not come leaves it.
    if (avatarUrl && load) launch(loadPicture(QUrl(*avatarUrl, QUrl::StrictMode), std::move(load)));
}

// An address that does not parse strictly ends the load at once, with the initial still showing.
QCoro::Task<> TeamAvatar::loadPicture(QUrl address, TeamImageLoad load) {
    if (!address.isValid()) co_return;
    // The picture is asked for in device pixels: 36 at a ratio of 1, 45 at 1.25 and 72 at 2. The
    // ratio is read once, when the load starts.
    const int width = int(std::lround(devicePixelRatioF() * 36));
    try {
        auto loading = load(std::move(address), width);
        QImage image = co_await tiedTo(this, std::move(loading));
        _picture = std::move(image);
        update();
    } catch (const OwnerGone&) {
        // OwnerGone goes on to whoever launched the load, while any other failure ends in the
        // empty handler below. Neither path touches a member, which matters here since the avatar
        // may no longer exist.
        throw;
    } catch (...) {
    }
}

void TeamAvatar::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    QColor tint = QColor::fromRgba(teamtone::violet);
    tint.setAlphaF(0.22);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawEllipse(QRectF(rect()));
    if (!_picture.isNull()) {
        // Cropped to cover the circle.
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        p.setClipPath(circle);
        // Scales by the shorter side so that no gap is left: a 100 by 50 picture becomes 72 by 36
        // and is placed at x = -18, so the clip cuts an equal strip from both sides.
        const QSize cover = _picture.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(QPoint((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover);
        p.drawImage(target, _picture);
        return;
    }
    QFont f = AppTheme::textFont(15.12, QFont::Bold);
    p.setFont(f);
    p.setPen(teamInk(teamtone::primary));
    p.drawText(rect(), Qt::AlignCenter, _initial);
}

// The object name carries the label, and TeamPills::pill finds the pill by it, so the prefix must
// stay the same in both places. Size and paint go by _selected, not by the button's checked state.
TeamPill::TeamPill(const QString& label, std::optional<qint64> count, bool selected, QColor accent, QWidget* parent)
    : QAbstractButton(parent), _label(label), _count(count), _selected(selected), _accent(accent) {
    setObjectName(QStringLiteral("team-pill-") + label);
    setCheckable(true);
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
    setMinimumHeight(44);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Must use the same fonts and gaps as paintEvent, since the fixed size policy makes this the real
// size. A label 60 wide with a count 12 wide gives 60 + 28 + 6 + 12 = 106, where 28 is the 14 of
// padding on each side. Rounding up keeps the last glyph from being cut.
QSize TeamPill::sizeHint() const {
    const QFontMetricsF label(AppTheme::textFont(textSize::medium, _selected ? 700 : 500));
    qreal w = label.horizontalAdvance(_label) + 28;
    if (showsCount()) w += 6 + QFontMetricsF(monoStyle(AppTheme::textFont(textSize::small, 700)))
                                  .horizontalAdvance(QString::number(*_count));
    return {int(std::ceil(w)), 44};
}

void TeamPill::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    // The drawn pill is 34 high within the 44 high button, so the area that takes a click is
    // larger than the shape.
    const QRectF box = QRectF(rect()).adjusted(0, 5, 0, -5);
    QColor fill = _selected ? t.shown(_accent) : t.onSurface;
    fill.setAlphaF(_selected ? 0.20 : 0.06);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QFont lf = AppTheme::textFont(textSize::medium, _selected ? 700 : 500);
    p.setFont(lf);
    p.setPen(teamInk(_selected ? teamtone::primary : teamtone::secondary));
    const qreal lw = QFontMetricsF(lf).horizontalAdvance(_label);
    QRectF textBox = box.adjusted(14, 0, -14, 0);
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, _label);
    if (showsCount()) {
        const QFont cf = monoStyle(AppTheme::textFont(textSize::small, 700));
        p.setFont(cf);
        p.setPen(_selected ? t.shown(_accent) : teamInk(teamtone::muted));
        // The count starts 6 px after the measured label, so a label 60 wide puts it 80 px from
        // the left edge.
        p.drawText(textBox.adjusted(lw + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::number(*_count));
    }
}

TeamPills::TeamPills(std::vector<TeamPillItem> items, int selected, std::function<void(int)> pick, QRgb accent,
                     QWidget* parent)
    : QWidget(parent) {
    auto* outer = flushRow(this);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the strip grow to the full width, where the stretch at its end keeps the pills to the
    // left. When they need more room than there is, the strip scrolls sideways.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* strip = new QWidget;
    strip->setAutoFillBackground(false);
    auto* row = flushRow(strip, 6);
    // All pills share one copy of the callback, and each passes its own item's value, not its
    // position in the row. With an empty callback a click does nothing.
    auto shared = std::make_shared<std::function<void(int)>>(std::move(pick));
    for (const TeamPillItem& item : items) {
        auto* pill = new TeamPill(item.label, item.count, item.value == selected, QColor::fromRgba(accent));
        const int value = item.value;
        connect(pill, &QAbstractButton::clicked, this, [shared, value] {
            if (*shared) (*shared)(value);
        });
        row->addWidget(pill);
    }
    row->addStretch(1);
    scroll->setWidget(strip);
    // Room for the scroll bar is kept even while it is hidden, so the pills are not squeezed when
    // it appears. A bar 14 high gives 44 + 14 + 4 = 62.
    scroll->setFixedHeight(44 + scroll->horizontalScrollBar()->sizeHint().height() + 4);
    outer->addWidget(scroll);
}

// Gives null when no pill has that label, so the result needs a check.
TeamPill* TeamPills::pill(const QString& label) const { return findChild<TeamPill*>(QStringLiteral("team-pill-") + label); }

TeamDot::TeamDot(QRgb color, QWidget* parent) : QWidget(parent), _color(color) { setFixedSize(14, 14); }

void TeamDot::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const QPointF c = QRectF(rect()).center();
    const QColor ink = teamInk(_color);
    // Compares the raw tone, not the ink, because teamInk may give another colour for the look. A
    // muted dot gets no halo and is drawn faint; the others get a halo of alpha 0.22 and radius
    // 6.5, which just fits the 14 px square.
    if (_color == teamtone::muted) {
        p.setOpacity(0.45);
    } else {
        QColor glow = ink;
        glow.setAlphaF(0.55 * 0.4);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(c, 6.5, 6.5);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(c, 4, 4);
}

// The ages are measured from the moment passed in, so all rows agree with one another and with the
// look that addTeamDiscussion worked out from the same moment.
TeamTimeline::TeamTimeline(const std::vector<TimelineItem>& items, const QDateTime& now, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("team-timeline"));
    const auto& t = AppTheme::current();
    auto* column = flushColumn(this, space::m);
    if (items.empty()) {
        QLabel* none = plainLabel(tx(tst::kNobodyWrote), t.bodyMedium, teamInk(teamtone::muted));
        none->setObjectName(QStringLiteral("team-timeline-empty"));
        column->addWidget(none);
        return;
    }
    for (const TimelineItem& item : items) {
        // These layouts start without a parent. The widgets put into them become children of the
        // timeline only when the finished row is added to the column at the end of the loop.
        auto* row = flushRow(nullptr, space::s);
        row->addWidget(new IconView(timelineIcon(item), 17, teamInk(timelineColor(item))), 0, Qt::AlignTop);
        auto* texts = flushColumn(nullptr, space::xxs);
        auto* head = flushRow(nullptr, space::s);
        // An item without an author is signed with the pipeline's name.
        const QString who = item.author ? item.author->shown() : tvt::tv(tst::kPipeline);
        QLabel* name = plainLabel(who, AppTheme::textFont(textSize::body, 700), teamInk(teamtone::primary));
        name->setObjectName(QStringLiteral("team-timeline-author"));
        name->setWordWrap(false);
        head->addWidget(name);
        head->addWidget(plainLabel(teamAge(item.at, now), AppTheme::textFont(textSize::caption),
                                   teamInk(teamtone::muted)));
        head->addStretch(1);
        texts->addLayout(head);
        const QString body = item.body.trimmed();
        if (!body.isEmpty()) {
            const bool commit = item.kind == QLatin1String("commit");
            // A commit shows only the first line of its message, in monospace: a subject followed
            // by a blank line and details leaves just the subject. Other items show their whole
            // text, which can be selected.
            QLabel* text = commit ? plainLabel(body.section(QLatin1Char('\n'), 0, 0).trimmed(),
                                               monoStyle(AppTheme::textFont(textSize::small)),
                                               teamInk(teamtone::secondary))
                                  : plainLabel(body, AppTheme::textFont(textSize::medium), teamInk(teamtone::secondary));
            text->setObjectName(QStringLiteral("team-timeline-body"));
            if (!commit) text->setTextInteractionFlags(Qt::TextSelectableByMouse);
            texts->addWidget(text);
        }
        row->addLayout(texts, 1);
        column->addLayout(row);
    }
}

namespace {

// Enter inside the reply field makes a new line; only the button sends.
class TeamReplyField final : public QPlainTextEdit {
public:
    TeamReplyField() {
        setObjectName(QStringLiteral("team-reply"));
        setPlaceholderText(tx(tst::kReplyHint));
        // Tab moves on to the send button instead of typing a tab, so the keyboard alone can reach
        // it.
        setTabChangesFocus(true);
        // One line at first, growing with the text to six.
        connect(document(), &QTextDocument::contentsChanged, this, [this] { fit(); });
        fit();
    }

private:
    void fit() {
        // A QPlainTextEdit's document gives its height in lines, not pixels. At a line spacing of
        // 20, three lines make the field 76 high, and ten are held to six, 136 high, with the rest
        // scrolled.
        const int lines = std::clamp(int(document()->size().height()), 1, 6);
        setFixedHeight(fontMetrics().lineSpacing() * lines + 16);
    }
};

}  // namespace

TeamReplyBox::TeamReplyBox(Send send, QWidget* parent) : QWidget(parent), _send(std::move(send)) {
    auto* row = flushRow(this, space::s);
    _field = new TeamReplyField;
    row->addWidget(_field, 1);
    auto* button = new IconButton(QStringLiteral("send"), tst::kSend);
    button->setObjectName(QStringLiteral("team-reply-send"));
    button->setFixedSize(48, 48);
    _button = button;
    // The this-> is needed: the constructor's parameter send hides the method of the same name.
    connect(button, &QAbstractButton::clicked, this, [this] { launch(this->send()); });
    row->addWidget(button, 0, Qt::AlignBottom);
    auto* spinner = new Spinner(18);
    spinner->setObjectName(QStringLiteral("team-reply-busy"));
    spinner->hide();
    _spinner = spinner;
    row->addWidget(spinner, 0, Qt::AlignVCenter);
}

// Puts the button and the spinner in step with _busy, so it has to be called after each change of
// that flag.
void TeamReplyBox::showBusy() {
    _button->setEnabled(!_busy);
    _button->setVisible(!_busy);
    _spinner->setVisible(_busy);
}

QCoro::Task<> TeamReplyBox::send() {
    const QString text = _field->toPlainText().trimmed();
    // The _busy test drops a second send while one runs. It holds because the flag is set below
    // before the first wait.
    if (text.isEmpty() || _busy || !_send) co_return;
    _busy = true;
    showBusy();
    bool sent = false;
    try {
        auto sending = _send(text);
        sent = co_await tiedTo(this, std::move(sending));
    } catch (const OwnerGone&) {
        // The box may be gone here, so neither the flag nor the widgets may be touched, unlike in
        // the handler that follows.
        throw;
    } catch (...) {
        // Brings the button back before the error goes on to the caller; the text stays in the
        // field for another try.
        _busy = false;
        showBusy();
        throw;
    }
    _busy = false;
    showBusy();
    // An answer of false is a send that did not go through, so the text is kept as after an
    // exception.
    if (sent) _field->clear();
}

// The key prefixes the object names: task gives task-detail, task-git and task-refresh. The read
// function is copied to both the pull gesture and the refresh button, so the two do the same. The
// page is the context of both clicks, which end with it.
TeamDetailFrame teamDetailFrame(QWidget* page, const QString& title, const QString& key,
                                std::function<QCoro::Task<>()> read, std::function<std::optional<QString>()> gitUrl) {
    TeamDetailFrame f;
    auto* column = flushColumn(page, 0);
    f.bar = new AppBar;
    f.bar->setPlainTitle(title);
    f.scroll = PullRefreshScroll::rereading(page, key + QStringLiteral("-detail"), read);
    auto* git = new IconButton(QStringLiteral("open_in_new"), tst::kTeamGit);
    git->setObjectName(key + QStringLiteral("-git"));
    QObject::connect(git, &QAbstractButton::clicked, page, [page, gitUrl] {
        // The address is asked for at the click, not when the frame is built, so one that arrives
        // with a later read is used. While there is none, the click does nothing.
        if (const std::optional<QString> url = gitUrl()) openTeamUrl(page, url);
    });
    f.git = git;
    auto* refresh = new IconButton(QStringLiteral("refresh"), tst::kRefresh);
    refresh->setObjectName(key + QStringLiteral("-refresh"));
    QObject::connect(refresh, &QAbstractButton::clicked, page, [read] { launch(read()); });
    f.bar->addAction(git);
    f.bar->addAction(refresh);
    column->addWidget(f.bar);
    column->addWidget(f.scroll, 1);
    return f;
}

QLabel* teamEmptyNote(Text text, const QString& name) {
    QLabel* none = plainLabel(tx(text), AppTheme::textFont(textSize::body), teamInk(teamtone::muted));
    none->setObjectName(name);
    none->setAlignment(Qt::AlignCenter);
    return none;
}

void addTeamBusy(QLayout* row, const QString& name) {
    auto* spinner = new Spinner(18);
    spinner->setObjectName(name);
    row->addWidget(spinner);
}

PullRefreshScroll* teamTabList(QObject* owner, const QString& name, std::function<QCoro::Task<>()> refresh) {
    // Has to be worked out in a statement of its own before the move below: the order in which
    // arguments are evaluated is not fixed, and a moved-from function no longer tells whether it
    // was set. Without a refresh the predicate answers false.
    const bool reads = bool(refresh);
    return PullRefreshScroll::rereading(owner, name, std::move(refresh), [reads] { return reads; });
}

QMargins teamDetailInsets(const QWidget* page) {
    const int side = teamPhone(page) ? 10 : 16;
    return readableInsets(page, QMargins(side, 12, side, 28));
}

// One widget serves both states: a spinner while there is no error, otherwise the error line with
// the retry button under it. The stretches above and below keep either in the middle of the
// height.
QWidget* teamDetailWaiting(const QWidget* page, const QString& name, const std::optional<QString>& error,
                           KitButton* retry) {
    auto* body = new QWidget;
    body->setObjectName(name);
    QVBoxLayout* column = columnLayout(body, teamDetailInsets(page), space::sm);
    column->addStretch(1);
    if (error) column->addWidget(new TeamErrorLine(*error));
    else column->addWidget(new Spinner(28), 0, Qt::AlignCenter);
    // The button is taken into the body only together with an error; in the other case it stays
    // with the caller.
    if (error && retry) column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return body;
}

// The context bounds the life of the click handler: once that object is destroyed, run is no
// longer called, so it may use what the context owns.
KitButton* addTeamAction(QLayout* row, ButtonKind kind, Text text, const char* icon, const char* key, bool enabled,
                         QObject* context, std::function<void()> run) {
    auto* b = new KitButton(kind, text);
    b->setIconName(QString::fromLatin1(icon));
    b->setObjectName(QString::fromLatin1(key));
    b->setMinimumHeight(44);
    b->setEnabled(enabled);
    QObject::connect(b, &QPushButton::clicked, context, std::move(run));
    row->addWidget(b);
    return b;
}

QWidget* teamDescription(const QString& body, const QString& name) {
    const AppTheme& t = AppTheme::current();
    const QString text = body.trimmed();
    QLabel* label = text.isEmpty() ? plainLabel(tx(tst::kAuthorWroteNothing), t.bodyMedium, teamInk(teamtone::muted))
                                   : plainLabel(text, AppTheme::textFont(textSize::medium), teamInk(teamtone::secondary));
    label->setObjectName(name);
    // Only the author's own words can be selected, not the note that stands in for an empty
    // description.
    if (!text.isEmpty()) label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return new KitPanel(label);
}

void addTeamDiscussion(QList<KeptPart>& parts, const std::vector<TimelineItem>& timeline, QPointer<TeamReplyBox>& reply,
                       std::function<QCoro::Task<bool>(QString)> send) {
    // One moment serves both the look and the widget, so the ages compared are the ages drawn.
    const QDateTime now = QDateTime::currentDateTime();
    // Gathers what a row is drawn from, ages included: an item going from 5 to 6 minutes old
    // changes the list though its data is the same. The marks keep cases apart, as a missing
    // author gives an empty entry and an author with an empty name gives a lone @.
    QStringList shown;
    for (const TimelineItem& i : timeline)
        shown << i.kind << (i.author ? QLatin1Char('@') + i.author->shown() : QString()) << i.body
              << (i.state ? QLatin1Char('=') + *i.state : QString()) << teamAge(i.at, now);
    // The constant look of 0 says that this part does not depend on the data; the reply part below
    // does the same.
    parts.append({QStringLiteral("discussion-head"), 0, [] { return new TeamHeading(tx(tst::kDiscussion)); }});
    parts.append({QStringLiteral("timeline"), lookOf(shown), [timeline, now] { return new TeamTimeline(timeline, now); }});
    // The box is made once and kept, so a half-written reply outlives a reread of the page. On
    // later calls the send passed in is not used: the box keeps its first one, which therefore
    // must not rely on data of a single read.
    if (!reply) reply = new TeamReplyBox(std::move(send));
    // The builder holds a plain pointer, so it must run while the box is alive. Adding the box to
    // the holder's layout makes the holder its parent, and deleting the holder would then delete
    // the box too.
    parts.append({QStringLiteral("reply"), 0, [box = reply.data()] {
                      auto* holder = new QWidget;
                      flushColumn(holder)->addWidget(box);
                      // Qt hides a widget when its parent changes, so a box moved from an old
                      // holder has to be shown again.
                      box->show();
                      return holder;
                  }});
}

// The returned function keeps a reference to the caller's pointer, not a copy. It thus sees a box
// made later, but the pointer must outlive the function.
std::function<void(QWidget*)> teamPartDropper(const QPointer<TeamReplyBox>& reply) {
    return [&reply](QWidget* part) {
        // Frees the box before its holder goes; left inside, it would be deleted with the holder,
        // and the unsent text with it. It then has no parent until the next reply part takes it
        // in.
        if (reply && part->isAncestorOf(reply)) reply->setParent(nullptr);
        // Only detaches the part; deleting it is left to the caller.
        part->setParent(nullptr);
    };
}

}  // namespace quandrel
