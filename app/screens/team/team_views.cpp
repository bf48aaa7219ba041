#include "screens/team/team_views.h"

#include <QUrl>
#include <QWidget>

#include "l10n/team_view_texts.h"
#include "platform/notices.h"
#include "platform/system_browser.h"
#include "services/api_exception.h"
#include "utils/ru_plural.h"
#include "widgets/skin_services.h"

namespace quandrel {

namespace tvt = teamViewTexts;

namespace {

QString teamDate(const QDateTime& time) { return time.toString(QStringLiteral("dd.MM.yyyy")); }

}  // namespace

QString teamAge(const std::optional<QDateTime>& time, const QDateTime& now) {
    if (!time || !time->isValid()) return {};
    const qint64 seconds = time->secsTo(now);
    const qint64 minutes = seconds / 60;
    if (minutes < 1) return tvt::tv(tvt::kJustNow);
    if (minutes < 60) return QString::number(minutes) + tvt::tv(tvt::kMinutesAgo);
    const qint64 hours = seconds / 3600;
    if (hours < 24) return QString::number(hours) + tvt::tv(tvt::kHoursAgo);
    const qint64 days = seconds / 86400;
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
    const qint64 days = time->toLocalTime().date().daysTo(now.toLocalTime().date());
    if (days == 0) return tx(tvt::kToday);
    if (days == 1) return tx(tvt::kYesterday);
    return teamDate(time->toLocalTime());
}

QRgb kindColor(const std::optional<QString>& kind) {
    if (!kind) return teamtone::muted;
    if (*kind == QStringLiteral("баг")) return teamtone::red;
    if (*kind == QStringLiteral("идея")) return teamtone::yellow;
    if (*kind == QStringLiteral("оптимизация")) return teamtone::green;
    if (*kind == QStringLiteral("интерфейс")) return teamtone::violet;
    if (*kind == QStringLiteral("zirudorа")) return teamtone::cyan;
    return teamtone::muted;
}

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
    if (!coded || coded->errorCode() != QLatin1String("no_team_account")) return error.message();
    const QString team = user && !user->teamName.trimmed().isEmpty() ? user->teamName : tvt::tv(tvt::kDefaultTeam);
    const QString url = user && user->teamUrl ? *user->teamUrl : QString();
    if (!url.isEmpty()) return tvt::tv(tvt::kSignInFirst) + team + tvt::tv(tvt::kOnceAt) + url;
    return tvt::tv(tvt::kSignInFirst) + team + tvt::tv(tvt::kOnceInGit);
}

void openTeamUrl(const QWidget*, const std::optional<QString>& url) {
    if (!url || url->isEmpty()) return;
    // Only what the server names as a web page goes to the browser: never a file or a command.
    const QUrl address(*url, QUrl::StrictMode);
    if (address.isValid() && isWebPage(address) && SystemBrowser::open(address)) return;
    Notices::show(tvt::tv(tvt::kCannotOpen) + *url);
}

}  // namespace quandrel
