#pragma once
// The glass a section's page stands on, in a window and outside one (an answer card's panel):
// its fill and the palette its page takes, from the current look.
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace quandrel {

// Dark surfaces under the dark look; the light look keeps its own colours, so its dark text
// stays readable on a light glass. The window role is clear: the glass under it shows.
[[nodiscard]] QPalette pageGlassPalette();
// The glass tint laid over the page colour, opaque, so what lies under it never shows through.
[[nodiscard]] QColor pageGlassColor();

// A page on the glass outside a window: a page of either look reads on the desk's dark card,
// and a new look reaches it as it reaches a window's page.
class PageGlass final : public QWidget {
    Q_OBJECT
public:
    explicit PageGlass(QWidget* page, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* page() const { return _page; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* _host;
    QWidget* _page;
};

}  // namespace quandrel
