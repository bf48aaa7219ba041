#pragma once
// Where the figures of a model answer come from: "Откуда числа" and one line per footnote,
// folded to its heading line until tapped.
#include <QWidget>
#include <vector>

#include "models/oracle_records.h"
#include "shell/cards/chat_scale.h"
#include "shell/cards/marked_text.h"

namespace quandrel {

// The styled text of the footnotes block.
[[nodiscard]] Spans footnoteSpans(const std::vector<Footnote>& notes, ChatScale scale);

class FootnotesLine final : public QWidget {
    Q_OBJECT
public:
    FootnotesLine(const std::vector<Footnote>& notes, ChatScale scale, QWidget* parent = nullptr);
    [[nodiscard]] FoldedSpan* fold() const { return _fold; }

private:
    FoldedSpan* _fold;
};

}  // namespace quandrel
