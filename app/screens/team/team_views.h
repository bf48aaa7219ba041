#pragma once
// What the team room's pages and panels share: the time texts, the colours of task kinds and
// feed events, the text of a refused team call and opening the team's web pages.
#include <QDateTime>
#include <QRgb>
#include <QString>
#include <optional>

#include "models/app_user.h"

class QWidget;

namespace quandrel {

class ApiException;

// The team pages' palette.
namespace teamtone {
inline constexpr QRgb primary = 0xFFE8F0FA;
inline constexpr QRgb secondary = 0xFFC5D0DF;
inline constexpr QRgb muted = 0xFFA3B0C2;
inline constexpr QRgb cyan = 0xFF2EE6F0;
inline constexpr QRgb violet = 0xFF9D7BFF;
inline constexpr QRgb yellow = 0xFFF2E35C;
inline constexpr QRgb green = 0xFF45E89A;
inline constexpr QRgb red = 0xFFFF4F73;
}  // namespace teamtone

// "только что", "5 мин назад", "3 ч назад", "2 дня назад", past 30 days the date; "" for none.
[[nodiscard]] QString teamAge(const std::optional<QDateTime>& time,
                              const QDateTime& now = QDateTime::currentDateTime());
// "HH:mm" of a local time; "" for none.
[[nodiscard]] QString teamClock(const std::optional<QDateTime>& time);
// A feed entry's day: "Сегодня"/"Today", "Вчера"/"Yesterday" by calendar day, else the date; "—" for none.
[[nodiscard]] QString feedDay(const QWidget* context, const std::optional<QDateTime>& time,
                              const QDateTime& now = QDateTime::currentDateTime());
// The colour of a task kind ("баг", "идея", …); muted grey for any other or none.
[[nodiscard]] QRgb kindColor(const std::optional<QString>& kind);
// The colour of a feed event kind.
[[nodiscard]] QRgb eventColor(const QString& kind);
// The text of a failed team call: the sign-in request for "no_team_account", else its message.
[[nodiscard]] QString teamErrorText(const ApiException& error, const std::optional<AppUser>& user);
// Opens a web page in the system browser; anything else, or a browser that fails, gives the
// notice «Не удалось открыть » + the address (none when no address was given).
void openTeamUrl(const QWidget* context, const std::optional<QString>& url);

}  // namespace quandrel
