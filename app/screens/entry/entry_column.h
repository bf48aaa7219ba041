#pragma once
// Pieces the entry forms share: the frame (title bar over the glow background, with a centred
// column that scrolls when the window is small), a label that follows the theme, and the brand line.
#include <QLabel>
#include <QWidget>
#include <optional>

#include "l10n/app_localizations.h"
#include "widgets/kit/plain_label.h"

class QScrollArea;
class QVariantAnimation;
class QVBoxLayout;

namespace quandrel {

class AppBar;

struct ScrollColumn {
    QScrollArea* scroll = nullptr;
    QWidget* body = nullptr;       // the column's widget, at most maxWidth wide
    QVBoxLayout* column = nullptr;  // its rows go here
};

// A scrolling page (no frame, no sideways scroll, its background showing through) that holds one
// column at most maxWidth wide, centred across the page.
ScrollColumn centredScrollColumn(int maxWidth, const QMargins& margins, int spacing);

struct EntryFrame {
    QVBoxLayout* column = nullptr;  // the form's rows go here
    QScrollArea* scroll = nullptr;
};

// Lays out `screen`: the bar on top, then the scrolling column at most maxWidth wide.
EntryFrame buildEntryFrame(QWidget* screen, AppBar* bar, int maxWidth = 380, bool centredVertically = true);

// A plain-text, wrapping label whose font and colour come from the theme. Error and warning
// labels are the form's error lines: the column grows below them and never re-centres for them.
// Its sizes are shared with every label of the same text and font.
class ToneLabel final : public PlainLabel {
public:
    enum class Tone { heading, body, muted, error, warning };
    explicit ToneLabel(Tone tone, std::optional<Text> text = std::nullopt, QWidget* parent = nullptr);
    void setTextPair(std::optional<Text> text);
    void setPointSize(qreal px, int weight);

    // An error line's state after an attempt: the text, or none. While `busy` the line keeps
    // its room (hidden), so the controls under it stay put during the attempt; a text shown
    // again after an attempt fades in, so a repeated failure is seen to be new.
    void showAfterAttempt(const std::optional<QString>& text, bool busy);
    // Fades the text in from transparent.
    void emphasise();

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    void retranslate();
    Tone _tone;
    std::optional<Text> _text;
    std::optional<std::pair<qreal, int>> _size;
    qreal _opacity = 1;
    QVariantAnimation* _fade = nullptr;
};

// Marks a widget as an error line of an entry form (see ToneLabel); the text field's error
// view carries the mark too.
void markErrorLine(QWidget* line);

// The brand icon and the product's wordmark, side by side.
[[nodiscard]] QWidget* brandLine(QWidget* parent = nullptr, int iconSide = 40, qreal wordmarkSize = 22);

}  // namespace quandrel
