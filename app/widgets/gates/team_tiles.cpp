#include "widgets/gates/team_tiles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include "l10n/banner_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/system_browser.h"
#include "platform/tied_to.h"
#include "theme/app_theme.h"
#include "theme/clicks.h"
#include "theme/hover_glow.h"
#include "theme/metrics.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/segmented_choice.h"

namespace quandrel {
namespace {

namespace bt = bannerTexts;

// The segments' values, in order; "none" stands for no role.
const char* const kRoleValues[] = {"none", "member", "developer"};
constexpr qreal kTileRadius = 12;

int segmentOf(const std::optional<QString>& role) {
    if (role == QLatin1String("member")) return 1;
    if (role == QLatin1String("developer")) return 2;
    return 0;
}

std::optional<QString> roleOfSegment(int index) {
    if (index <= 0) return std::nullopt;
    return QString::fromLatin1(kRoleValues[index]);
}

}  // namespace

// ---------------------------------------------------------------- role choice

TeamRoleChoice::TeamRoleChoice(QString email, std::optional<QString> role, std::optional<QString> login, bool busy,
                               Change onChange, QWidget* parent)
    : QWidget(parent), _email(std::move(email)), _role(std::move(role)), _login(std::move(login)), _busy(busy),
      _onChange(std::move(onChange)) {
    setObjectName(QStringLiteral("team-role-choice"));
    const auto& t = AppTheme::current();
    auto* column = flushColumn(this, space::xs);
    column->addWidget(plainLabel(tx(bt::teamHeading), t.titleSmall));
    _status = plainLabel(QString(), t.bodySmall);
    _status->setObjectName(QStringLiteral("team-role-status"));
    column->addWidget(_status);
    _choice = new SegmentedChoice({{bt::teamNone, QString()}, {bt::teamMember, QString()}, {bt::teamDeveloper, QString()}},
                                  [this](int index) { pick(index); });
    _choice->setObjectName(QStringLiteral("team-role-segments"));
    _choice->setCheckMarks(false);
    // The control always draws the role it is given; a pick only asks.
    _choice->setFollowsPick(false);
    _choice->setMinimumHeight(44);
    column->addWidget(_choice);
    redraw();
}

void TeamRoleChoice::setBusy(bool busy) {
    _busy = busy;
    redraw();
}

QString TeamRoleChoice::statusText() const {
    const QString as = _login ? tx(bt::teamAs) + *_login : QString();
    if (_role == QLatin1String("developer")) return tx(bt::teamDeveloperBefore) + as + tx(bt::teamDeveloperAfter);
    if (_role == QLatin1String("member")) return tx(bt::teamMemberBefore) + as + tx(bt::teamMemberAfter);
    return tx(bt::teamNoAccess);
}

void TeamRoleChoice::redraw() {
    _status->setText(statusText());
    _choice->setChosen(segmentOf(_role));
    _choice->setEnabled(!_busy);
    _choice->setAccessibleName(tx(bt::teamRoleOf) + _email);
}

TeamRoleChoice::Ask TeamRoleChoice::askFor(const std::optional<QString>& newRole) const {
    if (newRole == QLatin1String("developer"))
        return {tx(bt::teamMakeDeveloperTitle), _email + tx(bt::teamMakeDeveloperText), tx(bt::teamMakeDeveloper)};
    if (newRole == QLatin1String("member")) {
        QString text = _email + u' ' + tx(_role ? bt::teamMemberStays : bt::teamMemberJoins) + tx(bt::teamMakeMemberText);
        if (_role == QLatin1String("developer")) text += tx(bt::teamWriteCloses);
        return {tx(bt::teamMakeMemberTitle), text, tx(bt::teamMakeMember)};
    }
    return {tx(bt::teamRemoveTitle), _email + tx(bt::teamRemoveText), tx(bt::teamRemove), true};
}

void TeamRoleChoice::pick(int index) {
    if (_busy || _asking) return;
    const std::optional<QString> next = roleOfSegment(index);
    if (next == _role) return;
    launch(confirm(next));
}

QCoro::Task<> TeamRoleChoice::confirm(std::optional<QString> newRole) {
    const Ask ask = askFor(newRole);
    ConfirmAsk sheet{ask.title, ask.text, tx(bt::teamCancel), ask.action,
                     ask.removes ? std::optional<QRgb>(tone::red) : std::nullopt, QStringLiteral("team-role-confirm")};
    _asking = true;
    auto asking = confirmSheet(std::move(sheet));
    const bool confirmed = co_await tiedTo(this, std::move(asking));
    _asking = false;
    if (confirmed && _onChange) _onChange(newRole);
}

// ---------------------------------------------------------------- development tile

TeamDevelopmentTile::TeamDevelopmentTile(std::optional<AppUser> user, QWidget* parent)
    : QWidget(parent), _user(std::move(user)) {
    setObjectName(QStringLiteral("team-development-tile"));
    setFocusPolicy(Qt::StrongFocus);
    const auto& t = AppTheme::current();
    auto* row = rowLayout(this, QMargins(space::l, space::m, space::l, space::m), space::m);
    row->addWidget(new IconView(QStringLiteral("code"), 22, QColor::fromRgba(tone::cyan)), 0, Qt::AlignVCenter);
    auto* column = flushColumn(nullptr, space::hair);
    _title = plainLabel(QString(), t.titleSmall);
    column->addWidget(_title);
    _subtitle = plainLabel(QString(), t.bodySmall);
    _subtitle->setObjectName(QStringLiteral("team-tile-subtitle"));
    column->addWidget(_subtitle);
    row->addLayout(column, 1);
    _openSign = new IconView(QStringLiteral("open_in_new"), 18);
    row->addWidget(_openSign, 0, Qt::AlignVCenter);
    new HoverGlow(this, 0, kTileRadius);
    redraw();
}

bool TeamDevelopmentTile::visibleFor(const std::optional<AppUser>& user) {
    if (!user) return false;
    return user->developer || user->isOperator || user->inTeam();
}

void TeamDevelopmentTile::setUser(std::optional<AppUser> user) {
    _user = std::move(user);
    redraw();
}

QString TeamDevelopmentTile::subtitle() const {
    if (!_user || !_user->teamUrl || _user->teamUrl->isEmpty()) return tx(bannerTexts::tileNoUrl);
    const QString name = _user->teamName.trimmed().isEmpty() ? QStringLiteral("Rivud") : _user->teamName;
    return tx(bt::tileUrlBefore) + name + tx(bt::tileUrlMiddle) + *_user->teamUrl + tx(bt::tileUrlAfter);
}

void TeamDevelopmentTile::redraw() {
    _title->setText(tx(bt::tileTitle));
    _subtitle->setText(subtitle());
    const bool hasUrl = _user && _user->teamUrl && !_user->teamUrl->isEmpty();
    _openSign->setVisible(hasUrl);
    setCursor(hasUrl ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TeamDevelopmentTile::open(const QString& address) {
    const QUrl link(address, QUrl::StrictMode);
    const QString scheme = link.scheme().toLower();
    if (link.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")) &&
        !link.host().isEmpty() && SystemBrowser::open(link))
        return;
    Notices::show(tx(bt::tileCannotOpen) + address);
}

void TeamDevelopmentTile::paintEvent(QPaintEvent*) { paintLinkTileFace(*this, kTileRadius); }

void TeamDevelopmentTile::mouseReleaseEvent(QMouseEvent* event) {
    if (!isLeftClickInside(*this, *event)) return;
    if (_user && _user->teamUrl && !_user->teamUrl->isEmpty()) open(*_user->teamUrl);
}

void TeamDevelopmentTile::keyPressEvent(QKeyEvent* event) {
    const bool press = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (press && _user && _user->teamUrl && !_user->teamUrl->isEmpty()) open(*_user->teamUrl);
    else QWidget::keyPressEvent(event);
}

void TeamDevelopmentTile::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) redraw();
}

}  // namespace quandrel
