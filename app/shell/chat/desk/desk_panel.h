#pragma once
// A live panel of an answer as the desk shows it (a section opened in a page or a pane). The
// panel is built under `InlineLive` once its page is first shown, when the host and the page's
// seen flag are above it: an off-screen page then holds back live rebuilds and catches up with
// one when it is seen again.
#include <QPointer>
#include <QWidget>

#include "shell/cards/intent_answer.h"
#include "shell/chat/inline/inline_kit.h"

namespace quandrel {

class DeskPanel final : public QWidget {
    Q_OBJECT
public:
    explicit DeskPanel(InlineViewLine line, QWidget* parent = nullptr);
    // The live wrapper, none until the page was first shown.
    [[nodiscard]] InlineLive* live() const { return _live; }
    [[nodiscard]] const QString& kind() const { return _line.id; }

protected:
    bool event(QEvent* event) override;

private:
    void build();
    InlineViewLine _line;
    QPointer<InlineLive> _live;
};

// The view of a panel line on a desk page.
[[nodiscard]] QWidget* deskPanelOf(const InlineViewLine& line, QWidget* parent = nullptr);

}  // namespace quandrel
