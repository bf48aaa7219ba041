#pragma once
// The title bar of a page: a back arrow while the page lies above another, the title (shrunk
// to fit), and actions at the right end.
#include <QWidget>
#include <optional>

#include "l10n/app_localizations.h"

class QHBoxLayout;
class QLabel;

namespace quandrel {

class IconButton;

class AppBar final : public QWidget {
    Q_OBJECT
public:
    explicit AppBar(std::optional<Text> title = std::nullopt, QWidget* parent = nullptr);

    void setTitle(std::optional<Text> title);
    void setPlainTitle(const QString& title);
    // Shown by default when the page was pushed over another; hidden for root screens.
    void setBackVisible(bool visible);
    // A bar inside another page (an embedded screen) never shows the back arrow.
    void setBackAllowed(bool allowed);
    // A widget before the title (a status dot).
    void setLeading(QWidget* leading);
    void addAction(QWidget* action);
    [[nodiscard]] IconButton* backButton() const { return _back; }
    [[nodiscard]] QString titleText() const;

    // The page this bar belongs to: the ancestor that is a route of a navigator.
    [[nodiscard]] QWidget* page() const;
    // Whether that page lies above another route of its navigator.
    [[nodiscard]] bool pageLiesAbove() const;
    // Whether the page's title is this bar's to show: on a page pushed above another, and in a
    // desk window, whose frame draws no title. A page opened in place (a card, a tab) leaves it
    // to what holds it.
    [[nodiscard]] bool showsPageTitle() const;
    // The bar shows, each time the screen shows, only where it shows the page's title.
    void showOnPushedPage(QWidget* screen);

Q_SIGNALS:
    // Emitted before the page closes by the back arrow.
    void backPressed();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    void fitTitle();
    std::optional<Text> _title;
    QString _plainTitle;
    std::optional<bool> _backVisible;
    bool _backAllowed = true;
    IconButton* _back;
    QLabel* _titleView;
    QHBoxLayout* _actions;
    QWidget* _pushedOnly = nullptr;
};

}  // namespace quandrel
