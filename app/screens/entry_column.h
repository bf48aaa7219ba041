#pragma once
// Pieces the entry forms share: the frame (title bar over the glow background, with a centred
// column that scrolls when the window is small), a label that follows the theme, and the brand line.
#include <QLabel>
#include <QWidget>
#include <optional>

#include "l10n/app_localizations.h"

class QScrollArea;
class QVBoxLayout;

namespace quandrel {

class AppBar;

struct EntryFrame {
    QVBoxLayout* column = nullptr;  // the form's rows go here
    QScrollArea* scroll = nullptr;
};

// Lays out `screen`: the bar on top, then the scrolling column at most maxWidth wide.
EntryFrame buildEntryFrame(QWidget* screen, AppBar* bar, int maxWidth = 380, bool centredVertically = true);

// A plain-text, wrapping label whose font and colour come from the theme.
class ToneLabel final : public QLabel {
public:
    enum class Tone { heading, body, muted, error, warning };
    explicit ToneLabel(Tone tone, std::optional<Text> text = std::nullopt, QWidget* parent = nullptr);
    void setTextPair(std::optional<Text> text);
    void setTone(Tone tone);
    void setPointSize(qreal px, int weight);

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    void retranslate();
    Tone _tone;
    std::optional<Text> _text;
    std::optional<std::pair<qreal, int>> _size;
};

// The brand icon and the product's wordmark, side by side.
[[nodiscard]] QWidget* brandLine(QWidget* parent = nullptr);

}  // namespace quandrel
