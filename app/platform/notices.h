#pragma once
// The short notice at the bottom of the window: one at a time, a new one replaces the one
// shown, with an optional action. The queued form waits until the shown one has gone.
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

class Notices final {
public:
    static constexpr int kDefaultMs = 4000;

    static void show(const QString& text, std::optional<NoticeAction> action = std::nullopt, int durationMs = kDefaultMs);
    static void enqueue(const QString& text, int durationMs = kDefaultMs);
    static void hide();
    // The text shown now, or empty (tests and the screen trail).
    [[nodiscard]] static QString currentText();
};

}  // namespace quandrel
