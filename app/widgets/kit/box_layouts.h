#pragma once
// The box layouts a composed widget starts with, made in one call with their margins and their
// spacing; a layout given no spacing keeps the style's.
#include <QHBoxLayout>
#include <QMargins>
#include <QVBoxLayout>
#include <optional>

namespace quandrel {

[[nodiscard]] QVBoxLayout* columnLayout(QWidget* parent, QMargins margins, std::optional<int> spacing = std::nullopt);
[[nodiscard]] QHBoxLayout* rowLayout(QWidget* parent, QMargins margins, std::optional<int> spacing = std::nullopt);

// Flush with the widget's edges: no margins of their own.
[[nodiscard]] QVBoxLayout* flushColumn(QWidget* parent, std::optional<int> spacing = std::nullopt);
[[nodiscard]] QHBoxLayout* flushRow(QWidget* parent, std::optional<int> spacing = std::nullopt);

// How a box's widgets go when it is emptied to be filled again.
enum class Emptied {
    later,        // at the next turn of the event loop: a slot of theirs may still be running
    hiddenLater,  // out of sight at once, gone at the next turn
    now,
};

// Drops every item of the box (a nested box with its item, its widgets left to their parent) and
// lets the widgets go as `how` says.
void emptyBox(QLayout* layout, Emptied how);

}  // namespace quandrel
