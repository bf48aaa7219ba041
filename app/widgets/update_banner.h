#pragma once
// The two thin bars above every screen: the self-update's state (an outcome notice, the download
// under way, a newer version waiting) and the bar that brings a minimised venue page back. Each
// takes no space while it has nothing to show.
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace quandrel {

class AppUpdateController;
class IconButton;
class KitButton;
class UpdateProgressLine;
class VenueSession;

class UpdateBanner final : public QWidget {
    Q_OBJECT
public:
    explicit UpdateBanner(AppUpdateController& controller, QWidget* parent = nullptr);

    enum class Shows { nothing, notice, progress, available };
    [[nodiscard]] Shows shows() const { return _shows; }
    [[nodiscard]] QString text() const;
    // The line's value while a download runs; none while it runs endless (at 0) or shows nothing.
    [[nodiscard]] std::optional<double> progressShown() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    void redraw();
    [[nodiscard]] QColor colour() const;

    AppUpdateController& _controller;
    Shows _shows = Shows::nothing;
    QString _iconName;
    QWidget* _icon;
    QLabel* _text;
    IconButton* _close;
    KitButton* _update;
    UpdateProgressLine* _line;
};

class VenueResumeBar final : public QWidget {
    Q_OBJECT
public:
    // Makes the browser page that takes the kept page over; the bar pushes it onto the root
    // navigator. The builder comes from above the widget layer, where the browser lives.
    using PageBuilder = std::function<QWidget*(const VenueSession&)>;

    VenueResumeBar(VenueSession& session, PageBuilder resumePage, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const;
    // What a tap does: the page pushed, or nothing without a root navigator or a kept page.
    void resume();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    VenueSession& _session;
    PageBuilder _resumePage;
    QString _full;
    QWidget* _icon;
    QLabel* _text;
    IconButton* _close;
};

}  // namespace quandrel
