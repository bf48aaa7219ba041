#pragma once
// The short notice at the bottom of the window: one at a time, a new one replaces the one
// shown, with an optional action. The queued form waits until the shown one has gone.
#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;
class QWidget;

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
// A plain function, so the notice holds no state of the layer above.
using NoticeLookFn = NoticeLook (*)();

class Notices final {
public:
    static constexpr int kDefaultMs = 4000;

    static void show(const QString& text, std::optional<NoticeAction> action = std::nullopt, int durationMs = kDefaultMs);
    static void enqueue(const QString& text, int durationMs = kDefaultMs);
    static void hide();
    // The text shown now, or empty (tests and the screen trail).
    [[nodiscard]] static QString currentText();
    // Until a look is set, the notice takes the palette's tooltip colours.
    static void setLook(NoticeLookFn look);
    [[nodiscard]] static NoticeLook look();
};

}  // namespace quandrel
