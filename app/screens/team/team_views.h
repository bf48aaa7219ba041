#pragma once
// What the team room's pages and panels share: the time texts, the colours of task kinds and
// feed events, the text of a refused team call and opening the team's web pages.
#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "l10n/app_localizations.h"
#include "models/app_user.h"
#include "models/team_records.h"

class QLabel;
class QPlainTextEdit;
class QHBoxLayout;
class QLayout;
class QVBoxLayout;

namespace quandrel {

class ApiException;
class AppBar;
class AppContext;
class KitButton;
enum class ButtonKind;
class PullRefreshScroll;
class TeamReplyBox;
struct KeptPart;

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

// The mark (a Material icon name) of a feed event kind.
[[nodiscard]] QString eventIcon(const QString& kind);
// Colour and mark of a discussion entry by its kind and state (exact, case-sensitive).
[[nodiscard]] QRgb timelineColor(const TimelineItem& item);
[[nodiscard]] QString timelineIcon(const TimelineItem& item);
// Narrower than 600 px: the handheld scale, or a window below 600.
[[nodiscard]] bool teamPhone(const QWidget* context);
// The whole first user-perceived character of the trimmed name, upper-cased; "?" for a blank name.
[[nodiscard]] QString teamInitial(const QString& shownName);
// A team colour as the current look shows it.
[[nodiscard]] QColor teamInk(QRgb argb);

// A one-field text dialog: the confirmed text, trimmed; none when cancelled. With `required` a text
// of fewer than two characters is refused in place.
[[nodiscard]] QCoro::Task<std::optional<QString>> askTeamText(QWidget* context, Text confirm, Text hint, QString title,
                                                              bool danger = false,
                                                              std::optional<QString> note = std::nullopt,
                                                              bool required = true);

// The section heading with an optional note at the right.
class TeamHeading final : public QWidget {
    Q_OBJECT
public:
    explicit TeamHeading(const QString& title, std::optional<QString> note = std::nullopt, QWidget* parent = nullptr);
};

// A failure text after a red mark on a red tint ("team-error").
class TeamErrorLine final : public QWidget {
    Q_OBJECT
public:
    explicit TeamErrorLine(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* _label;
};

// Loads the picture at an address decoded about that many pixels wide; throws when it cannot.
using TeamImageLoad = std::function<QCoro::Task<QImage>(QUrl, int)>;
// The most bytes a picture of a person or a preview may carry.
inline constexpr qint64 kTeamPictureBytes = 8 * 1024 * 1024;
// Pictures of people and previews: https, or plain http on the loopback hosts, at most
// kTeamPictureBytes, decoded at about the width asked for (0: whole); in demo mode the demo's own.
[[nodiscard]] TeamImageLoad teamImageLoader(const AppContext& context);

// A 36 px violet circle with the person's initial; the picture over it once it has loaded.
class TeamAvatar final : public QWidget {
    Q_OBJECT
public:
    explicit TeamAvatar(const QString& shownName, std::optional<QString> avatarUrl = std::nullopt,
                        TeamImageLoad load = {}, QWidget* parent = nullptr);
    [[nodiscard]] const QString& initial() const { return _initial; }
    [[nodiscard]] bool showsPicture() const { return !_picture.isNull(); }
    [[nodiscard]] QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QCoro::Task<> loadPicture(QUrl address, TeamImageLoad load);
    QString _initial;
    QImage _picture;
};

// One pill of a TeamPills row ("team-pill-" + label).
class TeamPill final : public QAbstractButton {
    Q_OBJECT
public:
    TeamPill(const QString& label, std::optional<qint64> count, bool selected, QColor accent, QWidget* parent = nullptr);
    [[nodiscard]] bool selected() const { return _selected; }
    [[nodiscard]] bool showsCount() const { return _count && *_count > 0; }
    [[nodiscard]] const std::optional<qint64>& count() const { return _count; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _label;
    std::optional<qint64> _count;
    bool _selected;
    QColor _accent;
};

// A sideways-scrolling row of pills; a tap calls pick with the pill's value.
struct TeamPillItem {
    int value = 0;
    QString label;
    std::optional<qint64> count;
};
class TeamPills final : public QWidget {
    Q_OBJECT
public:
    TeamPills(std::vector<TeamPillItem> items, int selected, std::function<void(int)> pick, QRgb accent,
              QWidget* parent = nullptr);
    [[nodiscard]] TeamPill* pill(const QString& label) const;
};

// The 8 px status dot; muted grey reads as "no state" (faint, no glow).
class TeamDot final : public QWidget {
    Q_OBJECT
public:
    explicit TeamDot(QRgb color, QWidget* parent = nullptr);
    [[nodiscard]] QRgb color() const { return _color; }
    [[nodiscard]] QSize sizeHint() const override { return {14, 14}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRgb _color;
};

// A discussion, oldest first as given.
class TeamTimeline final : public QWidget {
    Q_OBJECT
public:
    explicit TeamTimeline(const std::vector<TimelineItem>& items, const QDateTime& now = QDateTime::currentDateTime(),
                          QWidget* parent = nullptr);
};

// The reply field and its send button: one send at a time; a refused send keeps the text.
class TeamReplyBox final : public QWidget {
    Q_OBJECT
public:
    using Send = std::function<QCoro::Task<bool>(QString)>;
    explicit TeamReplyBox(Send send, QWidget* parent = nullptr);
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] QPlainTextEdit* field() const { return _field; }
    QCoro::Task<> send();

private:
    void showBusy();
    Send _send;
    bool _busy = false;
    QPlainTextEdit* _field;
    QAbstractButton* _button;
    QWidget* _spinner;
};

// The frame of a task's or a proposal's page: the bar with the team's git page and a refresh,
// over a scroll that a pull reads again. The git button is hidden by the page while it has no
// address to open.
struct TeamDetailFrame {
    AppBar* bar = nullptr;
    PullRefreshScroll* scroll = nullptr;
    QAbstractButton* git = nullptr;
};
[[nodiscard]] TeamDetailFrame teamDetailFrame(QWidget* page, const QString& title, const QString& key,
                                              std::function<QCoro::Task<>()> read,
                                              std::function<std::optional<QString>()> gitUrl);

// A tab's note that it has nothing to show: muted and centred.
[[nodiscard]] QLabel* teamEmptyNote(Text text, const QString& name);
// A page's spinner beside its actions while one runs.
void addTeamBusy(QLayout* row, const QString& name);
// A tab's list: a pull reads the room again through `refresh` (none: a pull only ends its spinner).
[[nodiscard]] PullRefreshScroll* teamTabList(QObject* owner, const QString& name, std::function<QCoro::Task<>()> refresh);

// The column of a task's or a proposal's page: readable insets for its width, narrower on a phone.
[[nodiscard]] QMargins teamDetailInsets(const QWidget* page);
// Such a page before it has anything to show: a spinner, or the failure (with `retry` under it
// when given).
[[nodiscard]] QWidget* teamDetailWaiting(const QWidget* page, const QString& name, const std::optional<QString>& error,
                                         KitButton* retry = nullptr);

// One of a page's action buttons, added to its row; the row's buttons rest while an action runs.
KitButton* addTeamAction(QLayout* row, ButtonKind kind, Text text, const char* icon, const char* key, bool enabled,
                         QObject* context, std::function<void()> run);

// The description's panel: the author's text, selectable, or the note that they wrote nothing.
[[nodiscard]] QWidget* teamDescription(const QString& body, const QString& name);

// The discussion under a page, as parts of its kept body: its heading, the timeline and the reply
// box. The box is made once and lifted out of its part before the part goes (`teamPartDropper`),
// so that a send under way, a refused text and the focus outlive any change of the page.
void addTeamDiscussion(QList<KeptPart>& parts, const std::vector<TimelineItem>& timeline, QPointer<TeamReplyBox>& reply,
                       std::function<QCoro::Task<bool>(QString)> send);
// What a page's kept body does with a part it drops: it lifts the reply box out, and takes the part
// off the page at once, so that whoever looks through the page meets only what it shows.
[[nodiscard]] std::function<void(QWidget*)> teamPartDropper(const QPointer<TeamReplyBox>& reply);

}  // namespace quandrel
