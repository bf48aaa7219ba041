#pragma once
// Small pieces the skin's chart, its dive and its copies list build from.
#include <QColor>
#include <QString>

#include "platform/app_context.h"

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QWidget;

namespace quandrel {

[[nodiscard]] inline QString storyText(const char* s) { return QString::fromUtf8(s); }

// A clock or date figure in two digits, zero first.
[[nodiscard]] QString twoDigits(int v);
// The Russian word for a count: one, few or many.
[[nodiscard]] QString ruCountWord(qint64 n, const char* one, const char* few, const char* many);

// A plain label in the colour the look of its place gives: the story's light and grey are the
// look's text roles, its tones shown as that look shows them; a switch of look reaches both.
[[nodiscard]] QLabel* storyLabel(const QString& text, qreal size, int weight, QRgb colour, QWidget* parent,
                                 bool wrapTinted = true);

// The skin's picture beside its copyable name of up to three lines.
[[nodiscard]] QHBoxLayout* storySkinHead(const AppContext& context, const QString& marketName, int iconSize,
                                         QWidget* parent);

// A sheet's column: a grab handle atop, then a frameless scroll area that takes the rest; the
// caller gives it what it scrolls.
struct StorySheetFrame {
    QWidget* handle;
    QScrollArea* scroll;
};
[[nodiscard]] StorySheetFrame storySheetFrame(QWidget* content);

}  // namespace quandrel
