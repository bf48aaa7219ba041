#pragma once
// A one-choice selector of a few segments; the chosen one is filled. The settings screen's
// theme and language selectors and the team role choice use it.
#include <QWidget>
#include <functional>
#include <vector>

#include "l10n/app_localizations.h"

namespace quandrel {

class SegmentedChoice final : public QWidget {
    Q_OBJECT
public:
    struct Segment {
        Text label;
        QString icon;
    };
    SegmentedChoice(std::vector<Segment> segments, std::function<void(int)> onChoose, QWidget* parent = nullptr);
    void setChosen(int index);
    [[nodiscard]] int chosen() const { return _chosen; }
    [[nodiscard]] int count() const { return int(_segments.size()); }
    [[nodiscard]] QRect segmentRect(int index) const;
    // The box a segment's label is painted in: its letters' line, right of the icon when one is
    // drawn.
    [[nodiscard]] QRectF labelRect(int index) const;
    [[nodiscard]] QString labelText(int index) const;
    // The window width decides whether icons (480) and the check mark (360) are drawn.
    [[nodiscard]] bool showsIcons() const;
    [[nodiscard]] bool showsCheck() const;
    // Off: the chosen segment never shows the check mark, whatever the width.
    void setCheckMarks(bool on);
    // Off: a pick only tells onChoose; the chosen segment stays until setChosen moves it (for
    // a choice that follows what the server or a dialog decides).
    void setFollowsPick(bool on) { _followsPick = on; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    struct Layout {
        QString glyph;
        QRectF icon, label;
        QFont font;
    };
    [[nodiscard]] Layout layoutOf(int index) const;
    void pick(int index);
    std::vector<Segment> _segments;
    std::function<void(int)> _onChoose;
    int _chosen = 0;
    bool _checkMarks = true;
    bool _followsPick = true;
};

}  // namespace quandrel
