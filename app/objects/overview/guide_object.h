#pragma once
// The newcomer guide as an object: 21 numbered steps from knowing nothing about skins to the
// first purchase the bot sells, each opening in place with its explanation, outside pages and
// short clips; the nine lessons of the trading course with the lesson reached; and the full
// guide on the maker's site. It reads nothing from the server and keeps nothing of its own: it
// is drawn afresh from the language of its surroundings, the course progress and its host.
#include <QString>
#include <QWidget>

#include "objects/framework/desk_object.h"
#include "screens/home/guide_steps.h"

namespace quandrel {

// "en" when the locale the view stands in is English, else "ru": the nearest parent that was
// given a locale, else the app's default.
[[nodiscard]] QString guideLanguageOf(const QWidget* view);

class GuideObject final : public FramedPanel {
    Q_OBJECT
public:
    explicit GuideObject(QWidget* parent = nullptr);
    // Draws the panel again from what it reads.
    void render();
    // Opens the address in the system browser; one the browser does not take is copied.
    static void go(QWidget* view, const QString& address);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
};

}  // namespace quandrel
