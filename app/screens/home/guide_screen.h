#pragma once
// The newcomer guide: a fixed, read-only page of 21 numbered steps from knowing nothing about
// skins to the first sale, with the outside pages and short clips of each. It talks to no
// server; it opens addresses in the system browser and puts them on the clipboard.
#include <QWidget>

#include "screens/home/guide_steps.h"

class QScrollArea;

namespace quandrel {

class AppBar;

class GuideScreen final : public QWidget {
    Q_OBJECT
public:
    explicit GuideScreen(QWidget* parent = nullptr);
    [[nodiscard]] AppBar* bar() const { return _bar; }
    [[nodiscard]] QScrollArea* scroll() const { return _scroll; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    AppBar* _bar;
    QScrollArea* _scroll;
    QWidget* _body = nullptr;
};

// One step's panel: the number's badge and the title, a bullet per body line that is not blank,
// then its link rows ("guide-link-" + step + "-" + n) and video rows ("guide-video-" + clip id).
[[nodiscard]] QWidget* makeGuideStepPanel(int number, const GuideStep& step);

}  // namespace quandrel
