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

}  // namespace quandrel
