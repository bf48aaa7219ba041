#pragma once
// The short notice at the bottom of the window: one at a time, a new one replaces the one
// shown, with an optional action. The queued form waits until the shown one has gone.
#include <QColor>
#include <QMargins>
#include <QRect>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

namespace quandrel {

struct NoticeAction {
    QString label;
    std::function<void()> run;
};

// How the notice looks. The style layer supplies it (platform/ sits below the theme); it is read
// at every paint and palette change, so a switch of look shows at once.
struct NoticeLook {
    QColor background, text, action;
    qreal radius = 0;
    QMargins padding;
    int maxWidth = 0;  // 0: as wide as the window allows
    int sideGap = 0;
    int bottom = 0;
};
// Where a caller places one notice, instead of the look's place: `width` 0 stands between side
// margins of `side`, else that wide and centred; `bottom` from the window's foot. The key names the
// notice for the one who shows it (tests and the screen trail read it back).
struct NoticeSpot {
    QString key;
    int side = 0;
    int bottom = 0;
    int width = 0;
};

// A plain function, so the notice holds no state of the layer above.
using NoticeLookFn = NoticeLook (*)();

class Notices final {
public:
    static constexpr int kDefaultMs = 4000;

    static void show(const QString& text, std::optional<NoticeAction> action = std::nullopt, int durationMs = kDefaultMs);
    // Shown at the caller's place; it stays there (nothing moves it above the controls).
    static void show(const QString& text, std::optional<NoticeAction> action, int durationMs, NoticeSpot spot);
    static void enqueue(const QString& text, int durationMs = kDefaultMs);
    static void hide();
    // The text shown now, or empty (tests and the screen trail).
    [[nodiscard]] static QString currentText();
    // The key of the notice shown now (empty without one or when it has none), and its place.
    [[nodiscard]] static QString currentKey();
    [[nodiscard]] static QRect currentGeometry();
    // Until a look is set, the notice takes the palette's tooltip colours.
    static void setLook(NoticeLookFn look);
    [[nodiscard]] static NoticeLook look();
};

}  // namespace quandrel
